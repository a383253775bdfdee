// The printed authorization sheet of a batch: its page, header, the expenses
// on alternating bands, the total and the signature block, in the preview
// and in a PDF file.
#include <QTemporaryDir>

#include "core/session.h"
#include "core/sistema.h"
#include "payments/arMov_PagoGastos.h"
#include "platform/base/formato.h"
#include "platform/report/pagina.h"
#include "platform/report/salida.h"
#include "apoyo_pagos.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

// Drives the sheet of batch 5 from start to finish. The expected row count and total are read from
// the same Seguimientos_GD rows the report prints, so the checks follow the fixture data.
class TestHojaAutorizacion : public QObject {
    Q_OBJECT
private slots:
    void aBatchPrintsItsSheet() {
        Fixture f;
        // Count and sum come straight from the table. The sum is formatted with the #,##0.00 mask
        // so it can be compared as text with the printed total and the PDF text.
        const Recordset lote = f.tabla("SELECT COUNT(*), SUM(VALOR) FROM Seguimientos_GD "
                                       "WHERE IdAutorizacionGasto = 5");
        const int filas = lote.valor(0, 0).i();
        const QString suma = FormatoNumero(lote.valor(0, 1).num(), QStringLiteral("#,##0.00"));
        // The batch must hold at least six expenses; with fewer the band alternation and the
        // layout checks below would prove little.
        QVERIFY(filas >= 6);
        // Clears the recorded commands so the next comparison sees only what building the report
        // sends.
        f.olvidarComandos();
        arMov_PagoGastos* r = ImprimirAutorizacion(5);
        QVERIFY(r);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetSeguimientos @Opcion='I', @IdAutorizacionGasto=5"});
        const report::Document& doc = r->document();
        QCOMPARE(doc.setup.paper(), QSize(12240, 15840));
        // Only the sum of the four margins is pinned, at four times 720, so the margins may move
        // between sides without failing this check.
        QCOMPARE(doc.setup.marginLeft + doc.setup.marginRight + doc.setup.marginTop + doc.setup.marginBottom, 4 * 720);

        QCOMPARE(doc.texts(QStringLiteral("lTitulo")).value(0), QStringLiteral("AUTORIZACION DE PAGO DE GASTOS"));
        QCOMPARE(doc.texts(QStringLiteral("NomCorp")).value(0), NomCorp);
        QCOMPARE(doc.texts(QStringLiteral("fLote")).value(0), QStringLiteral("5"));
        // The sheet prints one fGasto text per counted row, across all pages.
        QCOMPARE(doc.texts(QStringLiteral("fGasto")).size(), filas);
        // Request dates with hours and minutes.
        const Recordset fecha = f.tabla("SELECT FechaSolicita FROM Seguimientos_GD WHERE IdAutorizacionGasto = 5 "
                                        "ORDER BY IDTABLA LIMIT 1");
        // The first fFechaSolicita text is compared with the row of lowest IDTABLA, so the sheet
        // must print in that order and keep hours and minutes in the dd-MMM-yyyy HH:mm mask.
        QCOMPARE(doc.texts(QStringLiteral("fFechaSolicita")).value(0),
                 FormatoFecha(fecha.valor(0, 0).fechaHora(), QStringLiteral("dd-MMM-yyyy HH:mm")));

        // The bands alternate silver and white, silver first.
        QList<QColor> fondos;
        // Band backgrounds are the Box items with no control in the detail section; boxes bound to
        // a control or in other sections are skipped, leaving one background per expense row,
        // collected over every page.
        for (const report::Page& p : doc.pages)
            for (const report::Item& it : p.items)
                if (it.kind == report::Item::Box && it.control.isEmpty() && it.section == r->detail().name())
                    fondos << it.back;
        QCOMPARE(fondos.size(), filas);
        // Even indices must be silver and odd ones white, counted across page breaks: row 0
        // silver, row 1 white, row 2 silver.
        for (int i = 0; i < fondos.size(); ++i)
            QCOMPARE(fondos[i], i % 2 == 0 ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));

        // The total and the signature block close the sheet.
        QCOMPARE(doc.texts(QStringLiteral("tValor")), QStringList{suma});
        // The signature field holds exactly one text, the authorizing user of the fixture.
        QCOMPARE(doc.texts(QStringLiteral("fAutoriza")), QStringList{"maria"});
        // The closing block is checked on the last page: the bottom fGasto there, then the total,
        // the signature and the validity notice must run top to bottom in that order.
        const report::Page& ultima = doc.pages.back();
        const QStringList gastos = ultima.texts(QStringLiteral("fGasto"));
        const report::Item* gasto = ultima.item(QStringLiteral("fGasto"), int(gastos.size()) - 1);
        const report::Item* total = ultima.item(QStringLiteral("tValor"));
        const report::Item* firma = ultima.item(QStringLiteral("fAutoriza"));
        const report::Item* valida = ultima.item(QStringLiteral("lValida"));
        QVERIFY(gasto && total && firma && valida);
        QVERIFY(gasto->rect.top() < total->rect.top() && total->rect.top() < firma->rect.top());
        QVERIFY(firma->rect.top() < valida->rect.top());
        QCOMPARE(valida->text,
                 QStringLiteral("ESTA AUTORIZACION NO ES VALIDA SIN LA FIRMA DEL RESPONSABLE DE AUTORIZAR!"));

        // The PDF goes into a QTemporaryDir, which deletes the folder and file when dir leaves
        // scope.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lote5.pdf"));
        QVERIFY(report::EscribirPdf(doc, pdf));
        // The text taken from the written file must hold each heading, the formatted sum and part
        // of the notice; QVERIFY2 names the missing string on failure.
        const QString texto = TextoPdf(pdf);
        for (const QString& t : {QStringLiteral("AUTORIZACION DE PAGO DE GASTOS"), QStringLiteral("DESGLOCE DE GASTOS"),
                                 QStringLiteral("TOTAL:"), suma, QStringLiteral("Autorizado Por:"),
                                 QStringLiteral("NO ES VALIDA SIN LA FIRMA")})
            QVERIFY2(texto.contains(t), qPrintable(t));
        // Closes a preview left visible by printing so it does not remain open.
        if (auto* previa = previaVisible()) previa->close();
    }
};

ORV_TEST(TestHojaAutorizacion)
#include "test_hoja.moc"
