// The arrivals report: the warehouse choice, the two options and the
// alternating order blocks.
#include <QCheckBox>

#include "apoyo.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestArribos : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls cleanup after every test function. Unloading the layouts and closing the
    // previews there keeps a layout or preview left by one test from changing the next test's
    // document, or from breaking the single-preview check in Vista.
    void cleanup() { Descargar(); }

    // The form opens with today's date and with two fixed entries ahead of the warehouses. With no
    // row chosen, printing shows one information message, sends no command and opens no preview.
    void aWarehouseMustBeChosenFirst() {
        Fixture f;
        auto* w = f.abrir<frmRep_Arribos>("frmRep_Arribos");
        QCOMPARE(w->De->Value(), QDate::currentDate());
        QCOMPARE(w->IdBodega->Fila(0), (QStringList{"TODAS LAS BODEGAS", "***"}));
        QCOMPARE(w->IdBodega->Fila(1), (QStringList{"SIN BODEGA SELECCIONADA", "..."}));
        // The two fixed rows fill positions 0 and 1, so the count is the server's warehouse rows
        // for option "05" plus two. For example, 5 warehouses give 7 entries.
        QCOMPARE(w->IdBodega->ListCount(),
                 2 + Ejecutar(Command::proc("ruxGetBodegas").p("Opcion", "05").p("Consulta", "")).RecordCount());
        // Row -1 means no entry is chosen, which is the state that makes the print button refuse.
        QCOMPARE(w->IdBodega->Row(), -1);
        f.olvidarComandos();
        Clic(w, "cImprimir");
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("SELECCIONE BODEGA DE LLEGADA"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(Previas().isEmpty());
    }

    void theRangeOrTheOrdersWithoutDateAtTheWarehouse() {
        Fixture f;
        auto* w = f.abrir<frmRep_Arribos>("frmRep_Arribos");
        // Every warehouse, over a wide range: three orders print white, grey, white.
        w->De->setValue(QDate::currentDate().addDays(-200));
        w->A->setValue(QDate::currentDate().addDays(60));
        Elegir(w->IdBodega, "TODAS LAS BODEGAS");
        // The comparison below expects only the command this click sends, so the earlier ones are
        // dropped first.
        f.olvidarComandos();
        Clic(w, "cImprimir");
        // With the option unticked, the command carries both dates, option 'A' and the '***' code
        // of the all-warehouses entry.
        QCOMPARE(f.comandosCon("ruxRepArribos"),
                 QStringList{"Exec ruxRepArribos @FECHA_INICIAL='" + w->De->Value().toString("yyyy-MM-dd") + "', @FECHA_FINAL='" +
                             w->A->Value().toString("yyyy-MM-dd") + "', @OPCION='A', @IDBODEGA='***'"});
        // The joins count only active orders that have a detail line and a follow-up arrival date
        // in the range. COUNT(DISTINCT) makes an order with many lines count once.
        const Recordset ordenes = f.tabla(
            "SELECT COUNT(DISTINCT o.NUMERO) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO "
            "JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO WHERE o.ESTADO = 'A' AND date(s.FDA) BETWEEN ? AND ?",
            {w->De->Value().toString("yyyy-MM-dd"), w->A->Value().toString("yyyy-MM-dd")});
        const int n = ordenes.valor(0, 0).i();
        // At least three orders are needed so the first three group bands can be compared below.
        QVERIFY(n >= 3);
        {
            const auto& doc = Vista();
            QStringList ocs = doc.texts("fOC");
            // fOC repeats on every line of an order, so duplicates are removed before counting
            // orders.
            ocs.removeDuplicates();
            QCOMPARE(ocs.size(), n);
            QCOMPARE(doc.texts("lMoneda").value(0),
                     "DE:  " + reportes::Fecha(w->De->Value()) + "  A:  " + reportes::Fecha(w->A->Value()));
            QCOMPARE(doc.texts("lTitulo").value(0), QStringLiteral("REPORTE DE ARRIBOS"));
            const QColor gris = report::ColorVB(0xE0E0E0);
            QCOMPARE(Fondos(doc, "ghOc").mid(0, 3), (QList<QColor>{Qt::white, gris, Qt::white}));
            // Each order's footer takes the opposite colour of its header. Header white, grey,
            // white therefore gives footer grey, white, grey.
            QCOMPARE(Fondos(doc, "gfOc").mid(0, 3), (QList<QColor>{gris, Qt::white, gris}));
            QCOMPARE(Fondos(doc, "Detail").value(0), QColor(Qt::white));
            // The logo, company and period head every page.
            QCOMPARE(doc.texts("lTitulo").size(), doc.pageCount());
        }
        // A second run starts white again.
        Clic(w, "cImprimir");
        // If the alternation carried over from the previous run, the first header of this run
        // could come out grey.
        QCOMPARE(Fondos(Vista(), "ghOc").value(0), QColor(Qt::white));

        // Without arrival date: the dates are not sent.
        w->chkNulos->setChecked(true);
        f.olvidarComandos();
        Clic(w, "cImprimir");
        // Ticking chkNulos switches to option 'B' and leaves both dates out of the command.
        QCOMPARE(f.comandosCon("ruxRepArribos"), QStringList{"Exec ruxRepArribos @OPCION='B', @IDBODEGA='***'"});
        const auto& doc = Vista();
        QCOMPARE(doc.texts("lMoneda").value(0), QStringLiteral("REPORTE DE ORDENES SIN FECHA DE ARRIBO"));
        const QString sinFecha = "SELECT COUNT(*) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO "
                                 "LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO WHERE o.ESTADO = 'A' "
                                 "AND s.FDA IS NULL";
        QVERIFY(f.tabla(sinFecha).valor(0, 0).i() > 0);
        // The LEFT JOIN also keeps orders with no follow-up row. Each of their detail lines prints
        // one fIdArticulo.
        QCOMPARE(doc.texts("fIdArticulo").size(), f.tabla(sinFecha).valor(0, 0).i());
        for (const QString& fecha : doc.texts("fFDA")) QVERIFY(fecha.isEmpty());
        // At no warehouse: an order that lost its warehouse.
        const qint64 numero = f.tabla("SELECT MIN(o.NUMERO) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_SEGUIMIENTO s ON "
                                      "s.NUMERO = o.NUMERO WHERE o.ESTADO = 'A' AND s.FDA IS NULL").valor(0, 0).entero();
        // Clearing the warehouse of the lowest-numbered order without an arrival date gives the
        // '...' entry exactly one order to find.
        f.tabla("UPDATE ORDEN_COMPRA_SEGUIMIENTO SET IDBODEGA = NULL WHERE NUMERO = ?", {numero});
        Elegir(w->IdBodega, "SIN BODEGA SELECCIONADA");
        f.olvidarComandos();
        Clic(w, "cImprimir");
        QCOMPARE(f.comandosCon("ruxRepArribos"), QStringList{"Exec ruxRepArribos @OPCION='B', @IDBODEGA='...'"});
        QCOMPARE(Vista().texts("fIdArticulo").size(),
                 f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_DET WHERE NUMERO = ?", {numero}).valor(0, 0).i());
        for (const QString& b : Vista().texts("fBodega")) QVERIFY(b.isEmpty());

        // One warehouse: only its orders.
        const Recordset bodega = f.tabla("SELECT s.IDBODEGA, b.Nombre, COUNT(*) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d "
                                         "ON d.NUMERO = o.NUMERO JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO "
                                         "JOIN Bodegas b ON b.IdBodega = s.IDBODEGA WHERE o.ESTADO = 'A' AND s.FDA IS NULL "
                                         "GROUP BY s.IDBODEGA ORDER BY s.IDBODEGA LIMIT 1");
        // The query picks the lowest warehouse id among those holding orders without an arrival
        // date. It returns the warehouse name to choose by and the line count to expect.
        Elegir(w->IdBodega, bodega.valor(0, 1).str());
        Clic(w, "cImprimir");
        QCOMPARE(Vista().texts("fIdArticulo").size(), bodega.valor(0, 2).i());
        for (const QString& b : Vista().texts("fBodega")) QCOMPARE(b, bodega.valor(0, 1).str());
    }
};

ORV_TEST(TestArribos)
#include "test_arribos.moc"
