// The articles-not-bought report with its article picker, and the costed
// receipts report with its server costing.
#include <QLineEdit>
#include <cmath>

#include "apoyo.h"
#include "platform/base/formato.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datepicker.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Picks the first article whose search finds `texto` in the picker the
// dialog has opened.
void Escoger(Fixture&, frmRep_SinComprar* w, const QString& texto) {
    // The picker must already be loaded, with the report dialog disabled behind it. If the key
    // that should open it did not, the check fails here before any typing goes astray.
    auto* p = Ventanas::cargada("frmCat_ListasPreciosCliNew");
    QVERIFY(p && !w->isEnabled());
    esperarActiva(p);
    auto* caja = ctl<QLineEdit>(p, "cConsulta");
    // Return runs the search on the typed text. Down moves into the results. The last Return goes
    // to whatever widget then has focus, so the first match is the one taken.
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
    QTest::keyClick(caja, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Waits, retrying, until the dialog is enabled again, which happens only once the picker has
    // closed and handed its choice back.
    QTRY_VERIFY(w->isEnabled());
}

}  // namespace

class TestSinComprar : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Descargar(); }

    void theBoxesOpenThePickerByTheirOwnKeys() {
        Fixture f;
        auto* w = f.abrir<frmRep_SinComprar>("frmRep_SinComprar");
        // Defaults on opening: the start date is today and the code box holds at most 20
        // characters.
        QCOMPARE(w->Inicial->Value(), QDate::currentDate());
        QCOMPARE(w->cInicial->maxLength(), 20);
        // Up in the first box and F1 in the last open nothing.
        QTest::keyClick(w->cInicial, Qt::Key_Up);
        QTest::keyClick(w->cFinal, Qt::Key_F1);
        QVERIFY(!Ventanas::cargada("frmCat_ListasPreciosCliNew"));
        // F1 on the first box opens the picker, and the shared TipoConsultaListas reads 18. Up on
        // the last box gives 19. So each box opens the same picker with its own value.
        QTest::keyClick(w->cInicial, Qt::Key_F1);
        QCOMPARE(TipoConsultaListas, short(18));
        Escoger(f, w, "10001");
        QCOMPARE(w->cInicial->text(), QStringLiteral("10001"));
        // A pick for the first box leaves the last box untouched.
        QVERIFY(w->cFinal->text().isEmpty());
        QTest::keyClick(w->cFinal, Qt::Key_Up);
        QCOMPARE(TipoConsultaListas, short(19));
        Escoger(f, w, "10005");
        QCOMPARE(w->cFinal->text(), QStringLiteral("10005"));
        // The second pick fills only the last box and does not overwrite the first.
        QCOMPARE(w->cInicial->text(), QStringLiteral("10001"));
    }

    void listsTheArticlesOfTheRangeNotBoughtInThePeriod() {
        Fixture f;
        auto* w = f.abrir<frmRep_SinComprar>("frmRep_SinComprar");
        // Starting 60 days back gives the period some purchase orders, so the not-bought list is a
        // real subset of the articles.
        w->Inicial->setValue(QDate::currentDate().addDays(-60));
        // Clears the recorded commands so that command 0 is the print's own procedure call.
        f.olvidarComandos();
        Clic(w, "cImprimir");
        const QString d1 = w->Inicial->Value().toString("yyyy-MM-dd"), d2 = w->Final->Value().toString("yyyy-MM-dd");
        // With both code boxes blank, ARTDEL and ARTAL go out as empty strings.
        QCOMPARE(f.comandos().value(0), "Exec ruxRepSinCompra @Opcion='A', @FDEL='" + d1 + "', @FAL='" + d2 +
                                            "', @ARTDEL='', @ARTAL=''");
        // Articles on orders dated in the period, leaving out orders whose ESTADO is 'N'. The
        // expected counts below are computed from the tables, independently of the procedure.
        const QString compradas = "SELECT d.IDARTICULO FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO "
                                  "WHERE o.ESTADO <> 'N' AND date(o.FECHA) BETWEEN ? AND ?";
        const int todas = f.tabla("SELECT COUNT(*) FROM Articulos WHERE IdArticulo NOT IN (" + compradas + ")", {d1, d2})
                              .valor(0, 0).i();
        // Guards against a vacuous match: with zero articles the row count below would pass
        // trivially.
        QVERIFY(todas > 0);
        {
            const auto& doc = Vista();
            QCOMPARE(doc.texts("fIdArticulo").size(), todas);
            // The report header on the first page only, the headings on every page.
            QCOMPARE(doc.texts("lRango1").size(), 1);
            // One heading row per page, while lRango1 above appears once in the whole document.
            QCOMPARE(doc.texts("hCodigo").size(), doc.pageCount());
            // A list of 40 rows or more must spill onto a second page. For example, 55 rows on a
            // single page would fail.
            QVERIFY(doc.pageCount() > 1 || todas < 40);
            // The report's tools offer no Excel export.
            QVERIFY(!report::Report::instance<arRep_SinCompra>().tools().contains("Excel"));
        }

        // A range: codes compared as text, bounds included.
        w->cInicial->setText("10001");
        // Codes are compared as text, so '100010' lies between '10001' and '19999' and counts as
        // in range.
        w->cFinal->setText("19999");
        Clic(w, "cImprimir");
        const int rango = f.tabla("SELECT COUNT(*) FROM Articulos WHERE IdArticulo BETWEEN '10001' AND '19999' AND "
                                  "IdArticulo NOT IN (" + compradas + ")", {d1, d2}).valor(0, 0).i();
        const auto& doc = Vista();
        QCOMPARE(doc.texts("fIdArticulo").size(), rango);
        // QString comparison is lexicographic too, matching the SQL BETWEEN on text.
        for (const QString& c : doc.texts("fIdArticulo")) QVERIFY(c >= "10001" && c <= "19999");
        // Both headers use two spaces on each side of "AL".
        QCOMPARE(doc.texts("lRango1").value(0),
                 "RANGO DE FECHAS: " + reportes::Fecha(w->Inicial->Value()) + "  AL  " + reportes::Fecha(w->Final->Value()));
        QCOMPARE(doc.texts("lRango2").value(0), QStringLiteral("RANGO DE PRODUCTOS: 10001  AL  19999"));
        QCOMPARE(doc.texts("lTitulo").value(0), QStringLiteral("REPORTE DE PRODUCTOS NO COMPRADOS"));
    }
};

class TestIngresosCosteados : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Descargar(); }

    void costsTheReceiptsOfThePeriodWithBothTotals() {
        Fixture f;
        auto* w = f.abrir<frmRep_IngresosCosteados>("frmRep_IngresosCosteados");
        // Both dates default to today.
        QCOMPARE(w->De->Value(), QDate::currentDate());
        QCOMPARE(w->A->Value(), QDate::currentDate());
        w->De->setValue(QDate(2022, 1, 1));
        f.olvidarComandos();
        Clic(w, "cImprimir");
        // The dialog stays enabled after printing; no other window takes over.
        QVERIFY(w->isEnabled());
        QCOMPARE(f.comandos().value(0), "Exec ruxRepIngresosCosteados @FDEL='2022-01-01', @FAL='" +
                                            w->A->Value().toString("yyyy-MM-dd") + "'");
        // Runs the same procedure directly to get the rows the printed report was built from.
        const Recordset rs = Ejecutar(Command::proc("ruxRepIngresosCosteados").p("FDEL", QDate(2022, 1, 1)).p("FAL", w->A->Value()));
        // More than three rows, so the totals really sum several lines.
        QVERIFY(rs.RecordCount() > 3);
        double compra = 0, promedio = 0;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            compra += rs.valor(r, "Costo_Compra").num();
            promedio += rs.valor(r, "Costo_Promedio").num();
        }
        const auto& doc = Vista();
        QCOMPARE(doc.texts("fArticulo").size(), rs.RecordCount());
        QCOMPARE(doc.texts("fPresentacion").size(), rs.RecordCount());
        // Each total prints once, at the end, and must equal the column sum of the rows in the
        // same number format.
        QCOMPARE(doc.texts("fTotalCompra"), QStringList{Formato(compra, "#,##0.00")});
        QCOMPARE(doc.texts("fTotalPromedio"), QStringList{Formato(promedio, "#,##0.00")});
        QCOMPARE(doc.texts("lRangos").value(0), "DE: " + reportes::Fecha(QDate(2022, 1, 1)) + "  A: " + reportes::Fecha(w->A->Value()));
        QCOMPARE(doc.texts("lMoneda").value(0), QStringLiteral("DATOS EXPRESADOS EN MONEDA LOCAL"));
        QVERIFY(!report::Report::instance<arRep_IngresosCosteados>().tools().contains("Excel"));
    }

    void aLineCostsItsApportionmentElseItsPriceAndTheAverageRunsByArticle() {
        Fixture f;
        // The first two receipts of an article in two presentations: the first
        // costed by a closed apportionment, the second (a local order) at its price.
        const Recordset l = f.tabla(
            "SELECT d.IDSOURCE, d.CANTIDAD, od.PRECIO, od.NUMERO, p.Factor FROM MovInvDet d JOIN MovInv m ON "
            "m.IDMOVIMIENTO = d.IDMOVIMIENTO JOIN ORDEN_COMPRA_DET od ON od.IDTABLA = d.IDSOURCE JOIN Presentaciones p ON "
            "p.IdPresentacion = d.IDPRESENTACION WHERE d.IDARTICULO = '10004' ORDER BY m.FECHA_APLICA LIMIT 2");
        // Exactly two receipts, with different presentation factors. The average therefore has to
        // convert quantities to base units, not just add them.
        QCOMPARE(l.RecordCount(), 2);
        QVERIFY(l.valor(0, "Factor").num() != l.valor(1, "Factor").num());
        // The first receipt gets an apportionment cost of 111.5 per unit.
        f.tabla("UPDATE ProrrateosDet SET C_C = 111.5 WHERE IdOrigen = ?", {l.valor(0, "IDSOURCE").valor()});
        // A zero apportionment on the second receipt makes it fall back to its order price.
        f.tabla("UPDATE ProrrateosDet SET C_C = 0 WHERE IdOrigen = ?", {l.valor(1, "IDSOURCE").valor()});
        // Setting the second receipt's order to currency GTQ makes it the local order.
        f.tabla("UPDATE ORDEN_COMPRA SET IDMONEDA = 'GTQ' WHERE NUMERO = ?", {l.valor(1, "NUMERO").valor()});
        const Recordset rs =
            Ejecutar(Command::proc("ruxRepIngresosCosteados").p("FDEL", QDate(2000, 1, 1)).p("FAL", QDate::currentDate()));
        QList<int> filas;
        // Takes the article's first two rows, assuming the procedure lists them in the same date
        // order as the query above.
        for (int r = 0; r < rs.RecordCount() && filas.size() < 2; ++r)
            if (rs.valor(r, "Articulo").str() == QStringLiteral("ACEITE DE SOYA 1 LT")) filas << r;
        QCOMPARE(filas.size(), 2);
        const double q1 = l.valor(0, "CANTIDAD").num(), f1 = l.valor(0, "Factor").num();
        const double q2 = l.valor(1, "CANTIDAD").num(), f2 = l.valor(1, "Factor").num(), p2 = l.valor(1, "PRECIO").num();
        auto centavos = [](double v) { return std::round(v * 100) / 100; };
        // With nothing received earlier, the first line's purchase cost and average cost are both
        // q1 × 111.5, rounded to cents. For example, q1 = 10 gives 1115.00.
        QCOMPARE(rs.valor(filas[0], "Costo_Compra").num(), centavos(q1 * 111.5));
        QCOMPARE(rs.valor(filas[0], "Costo_Promedio").num(), centavos(q1 * 111.5));
        QCOMPARE(rs.valor(filas[1], "Costo_Compra").num(), centavos(q2 * p2));
        // The average is the running total cost over base units (quantity × factor), applied to
        // the second line's base units. For example, q1=10, f1=1, q2=2, f2=12, p2=100 gives 1315 /
        // 34 per base unit; times 24 that is 928.235, so 928.24.
        QCOMPARE(rs.valor(filas[1], "Costo_Promedio").num(), centavos(q2 * f2 * (q1 * 111.5 + q2 * p2) / (q1 * f1 + q2 * f2)));
        // Outside the range nothing is listed.
        QCOMPARE(Ejecutar(Command::proc("ruxRepIngresosCosteados").p("FDEL", QDate(2001, 1, 1)).p("FAL", QDate(2001, 12, 31)))
                     .RecordCount(),
                 0);
    }
};

ORV_TEST(TestSinComprar)
ORV_TEST(TestIngresosCosteados)
#include "test_sincompra_costeados.moc"
