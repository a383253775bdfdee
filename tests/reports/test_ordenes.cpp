// The purchase-order report: its filters, the five report types and their
// layouts, the supplier lookup, the Excel pages and a PDF.
#include <QLineEdit>
#include <QTemporaryDir>

#include "apoyo.h"
#include "platform/base/formato.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/datepicker.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Every test opens the same form through its fixture, and the fixture owns the window.
frmRep_OrdenesCompra* Abrir(Fixture& f) { return f.abrir<frmRep_OrdenesCompra>("frmRep_OrdenesCompra"); }

// Import orders in dollars of the last half year, every state.
void FiltroAmplio(frmRep_OrdenesCompra* w) {
    // Only the start moves back 200 days; the final date stays today. "USD" matches the entry
    // whose code is padded to five characters.
    w->Inicial->setValue(QDate::currentDate().addDays(-200));
    Elegir(w->cbMoneda, "USD");
}

}  // namespace

class TestOrdenesCompra : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Descargar(); }

    void opensWithTheMonthAndEveryFilterAtItsFirstEntry() {
        Fixture f;
        auto* w = Abrir(f);
        const QDate hoy = QDate::currentDate();
        // The range opens from the first day of the current month to today.
        QCOMPARE(w->Inicial->Value(), QDate(hoy.year(), hoy.month(), 1));
        QCOMPARE(w->Final->Value(), hoy);
        QCOMPARE(w->cbEstado->currentText(), QStringLiteral("T - Todas"));
        QCOMPARE(w->cbEstado->count(), 8);
        QCOMPARE(w->cbOrden->currentText(), QStringLiteral("E - DEL EXTERIOR"));
        QCOMPARE(w->cbTipo->currentText(), QStringLiteral("01 - RESUMIDO EN LISTADO"));
        QCOMPARE(w->cbTipo->count(), 5);
        QCOMPARE(w->cbMoneda->currentIndex(), 0);
        QVERIFY(w->idProveedor->text().isEmpty());
        QCOMPARE(w->NomProv->text(), QStringLiteral(" TODOS LOS PROVEEDORES"));
        // Enter and Esc move the focus when they are released.
        w->cbEstado->setFocus();
        // A key press alone leaves the focus where it is; only the release moves it forward to
        // cbMoneda.
        QTest::keyPress(w->cbEstado, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->cbEstado);
        QTest::keyRelease(w->cbEstado, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->cbMoneda);
        // Escape moves the focus back to the previous control.
        QTest::keyClick(w->cbMoneda, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->cbEstado);
    }

    void theSupplierComesFromTheLookupOrIsCheckedOnLeaving() {
        Fixture f;
        auto* w = Abrir(f);
        w->idProveedor->setFocus();
        // F1 in the supplier box opens the lookup window and disables the form until a row is
        // chosen.
        QTest::keyClick(w->idProveedor, Qt::Key_F1);
        auto* consulta = Ventanas::cargada("frmConsultas");
        QVERIFY(consulta && !w->isEnabled());
        esperarActiva(consulta);
        QCOMPARE(consulta->windowTitle(), QStringLiteral("Consulta de Proveedores"));
        auto* caja = ctl<QLineEdit>(consulta, "Consulta");
        QTest::keyClicks(caja, "GLOBAL");
        // Return runs the search for "GLOBAL", Down moves into the results, and Return on the
        // focused widget takes the row.
        QTest::keyClick(caja, Qt::Key_Return);
        QTest::keyClick(caja, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(w->isEnabled());
        // The test expects the row reached with Down to be the first match in name order.
        const Recordset p = f.tabla("SELECT IDPROVEEDOR, NOMBRE FROM Proveedores WHERE NOMBRE LIKE '%GLOBAL%' ORDER BY NOMBRE");
        QCOMPARE(w->idProveedor->text(), p.valor(0, "IDPROVEEDOR").str());
        QCOMPARE(w->NomProv->text(), p.valor(0, "NOMBRE").str());

        // Leaving the box: an unknown code means every supplier; a known one shows its name.
        esperarActiva(w);
        w->idProveedor->setFocus();
        w->idProveedor->setText("ZZ999");
        w->cbEstado->setFocus();
        // When focus leaves the box, an unknown code is cleared and the label returns to every
        // supplier.
        QVERIFY(w->idProveedor->text().isEmpty());
        QCOMPARE(w->NomProv->text(), QStringLiteral(" TODOS LOS PROVEEDORES"));
        w->idProveedor->setFocus();
        w->idProveedor->setText("P0003");
        w->cbEstado->setFocus();
        // A known code keeps its text, and the label shows the supplier's name from Proveedores.
        QCOMPARE(w->NomProv->text(), f.tabla("SELECT NOMBRE FROM Proveedores WHERE IDPROVEEDOR = 'P0003'").valor(0, 0).str());
    }

    // Each row pairs a type prefix with the option letter sent to the server and the title the
    // layout must print.
    void eachTypeSendsItsOptionAndFillsItsLayout_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("titulo");
        QTest::addRow("01") << "01" << "M" << "REPORTE DE ORDENES DE COMPRA";
        QTest::addRow("02") << "02" << "R" << "REPORTE DE ORDENES DE COMPRA";
        QTest::addRow("03") << "03" << "S" << "REPORTE DE ORDENES DE COMPRA";
        QTest::addRow("04") << "04" << "U" << "REPORTE DE ORDENES DE COMPRA PENDIENTES DE INGRESAR";
        QTest::addRow("05") << "05" << "8" << "REPORTE DE ORDENES DE COMPRA EN BODEGA, PENDIENTES DE INGRESAR";
    }
    void eachTypeSendsItsOptionAndFillsItsLayout() {
        QFETCH(QString, tipo);
        QFETCH(QString, opcion);
        QFETCH(QString, titulo);
        Fixture f;
        auto* w = Abrir(f);
        FiltroAmplio(w);
        Elegir(w->cbTipo, tipo);
        Elegir(w->cbEstado, "A - ");
        const QString moneda = w->cbMoneda->currentText();
        // The currency code is sent padded, as 'USD  ', exactly as the entry shows it.
        QCOMPARE(moneda.left(5), QStringLiteral("USD  "));  // the code padded to five characters
        f.olvidarComandos();
        Clic(w, "cImprimir");
        // After printing, the form is enabled again.
        QVERIFY(w->isEnabled());
        // Type 05 sends option '8' alone, with no dates, supplier, state or currency. Its range
        // label is therefore empty.
        const QString esperado =
            tipo == "05" ? QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='8'")
                         : "Exec ruxGetOrdenesCompra @FECHA_INICIAL='" + w->Inicial->Value().toString("yyyy-MM-dd") +
                               "', @FECHA_FINAL='" + w->Final->Value().toString("yyyy-MM-dd") + "', @OPCION='" + opcion +
                               "', @IDPROVEEDOR='', @ESTADO='A', @IDMONEDA='USD  ', @TIPO='E'";
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra"), QStringList{esperado});
        const auto& doc = Vista();
        QCOMPARE(doc.texts("lTitulo"), QStringList{titulo});
        QCOMPARE(doc.texts("lRangos").value(0),
                 tipo == "05" ? QString()
                              : "DE:  " + reportes::Fecha(w->Inicial->Value()) + "  A:  " + reportes::Fecha(w->Final->Value()) +
                                    "     MONEDA: " + moneda);
        // Type 01 prints no lRepo label, so that check is skipped for it.
        if (tipo != "01") QCOMPARE(doc.texts("lRepo"), QStringList{w->cbTipo->currentText()});
        QVERIFY2(!doc.texts("fOC").isEmpty(), "the demo has rows for every type");
        // fPaginas holds the page total on the first page. The last fPagina must equal the same
        // number.
        QCOMPARE(doc.texts("fPaginas").value(0), QString::number(doc.pageCount()));
        QCOMPARE(doc.texts("fPagina").last(), QString::number(doc.pageCount()));
        QCOMPARE(doc.texts("lUsuario").value(0), QStringLiteral("ana"));
    }

    void theSummaryGroupsBySupplierWithAlternatingLinesAndTotals() {
        Fixture f;
        auto* w = Abrir(f);
        FiltroAmplio(w);
        Clic(w, "cImprimir");
        // No state filter is applied because the default state entry 'T' covers every state. Each
        // row gives a supplier, its order count and its total.
        const Recordset esperado = f.tabla(
            "SELECT IDPROVEEDOR, COUNT(*), SUM(TOTAL) FROM ORDEN_COMPRA WHERE TIPO = 'E' AND IDMONEDA = 'USD' "
            "AND date(FECHA) BETWEEN ? AND ? GROUP BY IDPROVEEDOR ORDER BY IDPROVEEDOR",
            {w->Inicial->Value().toString("yyyy-MM-dd"), w->Final->Value().toString("yyyy-MM-dd")});
        QVERIFY(esperado.RecordCount() >= 2);
        const auto& doc = Vista();
        QCOMPARE(doc.texts("fTotalProveedor").size(), esperado.RecordCount());
        double total = 0;
        int lineas = 0;
        for (int r = 0; r < esperado.RecordCount(); ++r) {
            // A total is formatted with grouping and two decimals. For example, 12345.6 prints as
            // "12,345.60".
            QCOMPARE(doc.texts("fTotalProveedor")[r], Formato(esperado.valor(r, 2).num(), "#,##0.00"));
            total += esperado.valor(r, 2).num();
            // Each order prints one fOC line, so the expected line count is the sum of the
            // per-supplier order counts.
            lineas += esperado.valor(r, 1).entero();
        }
        QCOMPARE(doc.texts("fOC").size(), lineas);
        QCOMPARE(doc.texts("lTotalProveedor").value(0), QStringLiteral("TOTAL "));
        QCOMPARE(doc.texts("fTotalGeneral"), QStringList{Formato(total, "#,##0.00")});
        QCOMPARE(doc.texts("lTotalGeneral"), QStringList{"TOTAL GENERAL:"});
        // Headings repeat at least once per supplier, and more when a group spans pages.
        QVERIFY(doc.texts("hNumero").size() >= esperado.RecordCount());  // each supplier's headings
        // Grey, white, grey from the first line, and so again in the next run.
        const QColor gris = report::ColorVB(0xC0C0C0);
        auto fondos = Fondos(doc, "Detail");
        // Detail lines start grey and alternate.
        QCOMPARE(fondos.mid(0, 3), (QList<QColor>{gris, Qt::white, gris}));
        Clic(w, "cImprimir");
        fondos = Fondos(Vista(), "Detail");
        // The second run starts grey again instead of continuing from the last line of the first
        // run.
        QCOMPARE(fondos.mid(0, 3), (QList<QColor>{gris, Qt::white, gris}));
    }

    void theLinesBySupplierPrintEachOrderWithItsTotal() {
        Fixture f;
        auto* w = Abrir(f);
        FiltroAmplio(w);
        Elegir(w->cbTipo, "02");
        // A supplier with two orders or more in the period.
        const Recordset prov = f.tabla(
            "SELECT o.IDPROVEEDOR FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO WHERE o.TIPO = 'E' "
            "AND o.IDMONEDA = 'USD' AND date(o.FECHA) >= ? GROUP BY o.IDPROVEEDOR HAVING COUNT(DISTINCT o.NUMERO) >= 2 "
            "ORDER BY o.IDPROVEEDOR LIMIT 1",
            {w->Inicial->Value().toString("yyyy-MM-dd")});
        // The rest of the test needs a supplier with at least two orders in the period.
        QCOMPARE(prov.RecordCount(), 1);
        // Only the code is typed; the print reads the box's text as the supplier filter.
        w->idProveedor->setText(prov.valor(0, 0).str());
        Clic(w, "cImprimir");
        // Each order's expected total is the sum of quantity times price over its lines, in OC
        // order.
        const Recordset ordenes = f.tabla(
            "SELECT o.OC, SUM(d.CANTIDAD * d.PRECIO) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO "
            "WHERE o.IDPROVEEDOR = ? AND o.TIPO = 'E' AND o.IDMONEDA = 'USD' AND date(o.FECHA) BETWEEN ? AND ? "
            "GROUP BY o.OC ORDER BY o.OC",
            {prov.valor(0, 0).str(), w->Inicial->Value().toString("yyyy-MM-dd"), w->Final->Value().toString("yyyy-MM-dd")});
        const auto& doc = Vista();
        QStringList provs = doc.texts("fIdProveedor");
        provs.removeDuplicates();
        QCOMPARE(provs, QStringList{prov.valor(0, 0).str()});
        QVERIFY(doc.texts("h1").size() >= ordenes.RecordCount());  // a heading row per order
        QCOMPARE(doc.texts("fTotalOrden").size(), ordenes.RecordCount());
        double total = 0;
        for (int r = 0; r < ordenes.RecordCount(); ++r) {
            QCOMPARE(doc.texts("fTotalOrden")[r].toDouble(), ordenes.valor(r, 1).num());  // as the sum stands
            total += ordenes.valor(r, 1).num();
        }
        // With one supplier printed, its total and the grand total are the same sum.
        QCOMPARE(doc.texts("fTotalProveedor"), QStringList{Formato(total, "#,##0.00")});
        QCOMPARE(doc.texts("fGranTotal"), QStringList{Formato(total, "#,##0.00")});
        // Each order closes with its own gfOrdenes footer, so there is one footer per order.
        QCOMPARE(doc.sections().filter("gfOrdenes").size(), ordenes.RecordCount());
        // A first page wider than it is tall shows that the type 02 layout prints in landscape.
        QVERIFY(doc.pages[0].size.width() > doc.pages[0].size.height());
    }

    void theServerFiltersThePeriodStateCurrencyAndSupplier() {
        Fixture f;
        const QDate desde = QDate::currentDate().addDays(-200), hasta = QDate::currentDate();
        const QString d1 = desde.toString("yyyy-MM-dd"), d2 = hasta.toString("yyyy-MM-dd");
        // This calls the server procedure directly, without the form, so each filter can be
        // checked on its own.
        auto leer = [&](const char* opcion, const char* estado, const char* moneda, const char* proveedor) {
            return Ejecutar(Command::proc("ruxGetOrdenesCompra")
                                .p("FECHA_INICIAL", desde).p("FECHA_FINAL", hasta).p("OPCION", opcion)
                                .p("IDPROVEEDOR", proveedor).p("ESTADO", estado).p("IDMONEDA", moneda).p("TIPO", "E"));
        };
        // The padded 'USD  ' and the plain 'USD' in the table must match. 'T' keeps every state.
        const int todas = leer("M", "T", "USD  ", "").RecordCount();
        QCOMPARE(todas, f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE TIPO = 'E' AND IDMONEDA = 'USD' AND date(FECHA) "
                                "BETWEEN ? AND ?", {d1, d2}).valor(0, 0).i());
        const Recordset a = leer("M", "A", "USD", "");
        // State 'A' must keep some rows and drop others, which shows the filter actually narrowed
        // the result.
        QVERIFY(a.RecordCount() > 0 && a.RecordCount() < todas);
        for (int r = 0; r < a.RecordCount(); ++r) QCOMPARE(a.valor(r, "ESTADO").str(), QStringLiteral("A"));
        QVERIFY(!a["REPORTDATE"].esNulo());
        const Recordset uno = leer("M", "T", "USD", "P0003");
        for (int r = 0; r < uno.RecordCount(); ++r) QCOMPARE(uno.valor(r, "IdProveedor").str(), QStringLiteral("P0003"));
        QCOMPARE(leer("M", "T", "EUR", "").RecordCount(),
                 f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE TIPO = 'E' AND IDMONEDA = 'EUR' AND date(FECHA) BETWEEN ? AND ?",
                         {d1, d2}).valor(0, 0).i());
        // Still to receive: a partly received line shows what is left.
        const qint64 linea = f.tabla("SELECT MIN(d.IDTABLA) FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO "
                                     "WHERE o.TIPO = 'E' AND o.IDMONEDA = 'USD' AND o.ESTADO = 'A' AND date(o.FECHA) >= ?",
                                     {d1}).valor(0, 0).entero();
        // With 100 ordered and 40 received, option 'U' must report 60 still to receive on that
        // order.
        f.tabla("UPDATE ORDEN_COMPRA_DET SET CANTIDAD = 100, CANTIDAD_RECIBIDA = 40 WHERE IDTABLA = ?", {linea});
        const QString oc = f.tabla("SELECT o.OC FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO "
                                   "WHERE d.IDTABLA = ?", {linea}).valor(0, 0).str();
        const Recordset u = leer("U", "A", "USD", "");
        bool visto = false;
        for (int r = 0; r < u.RecordCount(); ++r) {
            // Every line returned by option 'U' has something left to receive.
            QVERIFY(u.valor(r, "CANTIDAD").num() > 0);
            if (u.valor(r, "OC").str() == oc && u.valor(r, "CANTIDAD").num() == 60) visto = true;
        }
        QVERIFY(visto);
        f.tabla("UPDATE ORDEN_COMPRA_DET SET CANTIDAD_RECIBIDA = 100 WHERE IDTABLA = ?", {linea});
        // Once the line is fully received it drops out, so the result has one row fewer.
        QCOMPARE(leer("U", "A", "USD", "").RecordCount(), u.RecordCount() - 1);
        // In the warehouse and not yet received: the released orders only.
        const Recordset b = Ejecutar(Command::proc("ruxGetOrdenesCompra").p("OPCION", "8"));
        // Option '8' expects the lines of released, active orders whose quantity exceeds what was
        // received, with no receipt counted as 0.
        QCOMPARE(b.RecordCount(), f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO "
                                          "WHERE o.LIBERADA = 'S' AND o.ESTADO = 'A' AND d.CANTIDAD > "
                                          "IFNULL(d.CANTIDAD_RECIBIDA, 0)").valor(0, 0).i());
        QVERIFY(b.RecordCount() > 0);
    }

    void theSummaryGoesToExcelWithItsGroupHeadingsAndToPdf() {
        Fixture f;
        auto* w = Abrir(f);
        FiltroAmplio(w);
        Clic(w, "cImprimir");
        auto& r = report::Report::instance<arRep_OrdenesCompra>();
        // The summary layout offers the Excel tool.
        QVERIFY(r.tools().contains("Excel"));

        // A PDF whose text reads back.
        const QString pdf = f.carpeta() + "/ordenes.pdf";
        // exportPdf reports success. TextoPdf then reads the text back to check the title, the
        // grand total and the page label.
        QVERIFY(r.exportPdf(pdf));
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains("REPORTE DE ORDENES DE COMPRA"));
        QVERIFY(texto.contains("TOTAL GENERAL:"));
        QVERIFY(texto.contains("PAGINA:"));

        // The base has no extension; the sheet is then read from base plus ".xlsx".
        const QString base = f.carpeta() + "/ordenes";
        f.seam.archivos.enqueue(base);
        r.clickTool("Excel");
        // The save dialog offers the report's name as the default file name.
        QCOMPARE(f.seam.dialogos.last().defaultName, QStringLiteral("Reporte de Ordenes de Compra"));
        // Exporting closes the preview, leaving none shown.
        QVERIFY(Previas().isEmpty());  // the layout unloaded
        QStringList textos;
        const auto hoja = office::leerHoja(base + ".xlsx");
        for (qsizetype i = 0; i < hoja.size(); ++i)
            for (qsizetype c = 0; c < hoja[i].size(); ++c) textos << hoja[i][c].toString();
        // The sheet keeps the column headings of each supplier group and the supplier totals.
        QVERIFY(textos.contains("NUMERO"));
        QVERIFY(textos.contains("COND. DE PAGO"));
        QVERIFY(textos.contains("TOTAL ") || textos.contains("TOTAL"));  // the supplier totals
        // The grand total, the page label and the title are not exported.
        QVERIFY(!textos.contains("TOTAL GENERAL:"));
        QVERIFY(!textos.contains("PAGINA:"));
        QVERIFY(!textos.contains("REPORTE DE ORDENES DE COMPRA"));
    }
};

ORV_TEST(TestOrdenesCompra)
#include "test_ordenes.moc"
