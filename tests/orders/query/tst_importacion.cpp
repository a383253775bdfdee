// The import of central invoices into the order open in the editor: the
// checks of the filter, the invoices in the order's currency, the check
// column as the only editable one, the line mode and the lots mode chosen by
// the exact text "S" of B2BLotes.
#include <QLabel>
#include <QPushButton>

#include "../print/apoyo_impresion.h"
#include "orders/query/frmMov_OrdenesImpFiltro.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "support/testmain.h"
#include "captura.h"

using namespace orv;
using namespace orvtest;
using namespace impresion;

namespace {

// Holds what Abrir returns: the new order's number, the editor that shows it and the import
// window. A test may reassign w when it reopens the window.
struct Apertura {
    qint64 numero;
    frmMov_OrdenesData* editor;
    frmMov_OrdenesImpFiltro* w;
};

// An order in process in quetzales, open in the editor, and its "Importar".
Apertura Abrir(Fixture& f) {
    // The order starts with one line: presentation 9, quantity 1, price 310. Lineas reads it back
    // as "9 x 1 @ 310", and the import tests expect it to stay the first line.
    const qint64 n = Orden(f, "02-9300", "L", "P", "P0001", "GTQ", {{9, 1, 310}});
    auto* ed = Editor(n);
    QTest::mouseClick(ctl<QPushButton>(ed, "cImportarCentral"), Qt::LeftButton);
    // dynamic_cast yields null if no window of that type is loaded, which is why filtro checks a.w
    // before using it.
    auto* w = dynamic_cast<frmMov_OrdenesImpFiltro*>(Ventanas::cargada("frmMov_OrdenesImpFiltro"));
    esperarActiva(w);
    return {n, ed, w};
}

// Picks a combo row the way a user would: it sets the row, then emits ItemChange with that same
// row so the window's reaction to a pick runs.
void Elegir(DataCombo* cb, int fila) {
    cb->setCurrentRow(fila);
    emit cb->ItemChange(fila);
}

// A negative empresa leaves the company combo untouched, which is how filtro reaches the "Debe
// seleccionar una empresa" check.
void Filtrar(frmMov_OrdenesImpFiltro* w, int empresa, const QString& del, const QString& al) {
    if (empresa >= 0) Elegir(ctl<DataCombo>(w, "IdEmpresa"), empresa);
    ctl<MaskedEdit>(w, "fInicial")->setText(del);
    ctl<MaskedEdit>(w, "fFinal")->setText(al);
    QTest::mouseClick(ctl<QPushButton>(w, "cFiltro"), Qt::LeftButton);
}

// Gives the ddMMyyyy text the masked date fields take, counted from today. Dia(-10) is ten days
// ago, which the window later sends as yyyy-MM-dd.
QString Dia(int dias) { return QDate::currentDate().addDays(dias).toString("ddMMyyyy"); }

// Reads the order's detail back in IDTABLA order as "presentation x quantity @ price", so appended
// lines show after the existing ones.
QStringList Lineas(Fixture& f, qint64 n) {
    QStringList out;
    const Recordset rs = f.tabla("SELECT IDPRESENTACION, CANTIDAD, PRECIO FROM ORDEN_COMPRA_DET WHERE NUMERO = ? ORDER BY IDTABLA", {n});
    for (int r = 0; r < rs.RecordCount(); ++r)
        out << QString("%1 x %2 @ %3").arg(rs.valor(r, 0).str()).arg(rs.valor(r, 1).num()).arg(rs.valor(r, 2).num());
    return out;
}

}  // namespace

class TestImportacionCentral : public QObject {
    Q_OBJECT
private slots:
    void filtro() {
        Fixture f;
        auto a = Abrir(f);
        QVERIFY(a.w && a.w->isVisible());
        QVERIFY(a.editor->isEnabled());
        QCOMPARE(ctl<QLabel>(a.w, "IdMoneda")->text(), QStringLiteral("GTQ"));
        QCOMPARE(ctl<DataCombo>(a.w, "IdEmpresa")->ListCount(), 2);
        QCOMPARE(ctl<DataCombo>(a.w, "IdBodega")->ListCount(), 3);  // the warehouses of ana
        // The warehouse combo is filled for the logged-in user, 'ana', with option 27.
        QVERIFY(f.comandos().contains("Exec ruxGetBodegas @Opcion=27, @IdUsuario='ana'"));

        // The checks, in their order.
        Filtrar(a.w, -1, Dia(-10), Dia(0));
        Filtrar(a.w, 0, "", Dia(0));
        // A date with the right length whose day does not exist in its month is still refused as a
        // start date.
        Filtrar(a.w, 0, "31022026", Dia(0));
        // A four-digit end text fails the end-date check.
        Filtrar(a.w, 0, Dia(-10), "1201");
        QCOMPARE(f.seam.textos(), QStringList({"Debe seleccionar una empresa", "Ingrese una fecha inicial valida",
                                               "Ingrese una fecha inicial valida", "Ingrese una fecha final valida"}));
        QCOMPARE(f.seam.mensajes.first().titulo, QStringLiteral("Error"));
        // After the last failure the focus is left on the field that failed.
        QCOMPARE(a.w->focusWidget(), ctl<MaskedEdit>(a.w, "fFinal"));
        // None of the failed filters reached the invoice query.
        QVERIFY(f.comandosCon("ruxGetB2B").isEmpty());

        // The company's invoices in the order's currency only.
        Filtrar(a.w, 0, Dia(-10), Dia(0));
        // Company row 0 is sent as 1. The order's currency goes in as @IdMoneda, and the dates are
        // converted from the field format to yyyy-MM-dd.
        QCOMPARE(f.comandosCon("ruxGetB2B"),
                 QStringList({"Exec ruxGetB2B @IdEmpresa=1, @FInicial='" + QDate::currentDate().addDays(-10).toString("yyyy-MM-dd") +
                              "', @FFinal='" + QDate::currentDate().toString("yyyy-MM-dd") + "', @IdMoneda='GTQ', @Modulo='01'"}));
        auto* g = a.w->grilla();
        // Three rows are the heading plus two invoices. Row 2 is invoice 1502, the one the lots
        // test imports.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("FC"));
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("1502"));
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("1,795.00"));
        Captura(a.w, "importacion");
        QVERIFY(!g->CellChecked(1, 1));
        // Only the check column takes changes.
        bool cancel = false;
        // Column 2 is refused through the cancel flag. Column 1, the check, is accepted below.
        emit g->BeforeEdit(1, 2, cancel);
        QVERIFY(cancel);
        cancel = false;
        emit g->BeforeEdit(1, 1, cancel);
        QVERIFY(!cancel);
    }

    // Line mode (any text but exactly "S"): each checked invoice's lines, in
    // grid order, become order lines at the invoice's final price; the
    // editor shows them when it is active again.
    void modoLineas_data() {
        QTest::addColumn<QString>("parametro");
        // A null string means the B2BLotes row is deleted, not stored empty.
        QTest::newRow("missing") << QString();
        QTest::newRow("lower case") << "s";
        QTest::newRow("blank after") << "S ";
    }
    void modoLineas() {
        QFETCH(QString, parametro);
        Fixture f;
        if (parametro.isNull())
            f.tabla("DELETE FROM Parametros WHERE Parametro = 'B2BLotes'");
        else
            f.tabla("INSERT OR REPLACE INTO Parametros VALUES ('B2BLotes', ?)", {parametro});
        auto a = Abrir(f);
        Filtrar(a.w, 0, Dia(-10), Dia(0));
        a.w->grilla()->setCellChecked(1, 1, true);
        a.w->grilla()->setCellChecked(2, 1, true);
        // Drops earlier commands so the comparison below sees only what the import sends.
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(a.w, "cmdImportar"), Qt::LeftButton);
        // Importing closes the window and hands activity back to the editor.
        QVERIFY(esperarActiva(a.editor));
        QVERIFY(!Ventanas::cargada("frmMov_OrdenesImpFiltro"));
        const QString n = QString::number(a.numero);
        // Grid order is kept: row 1's invoice gives articles 10001 and 10003, and row 2's invoice
        // (1502) gives 10002. Each line is sent with option '15' and the order number.
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra @OPCION='15'"),
                 QStringList({"Exec ruxSetOrdenesCompra @OPCION='15', @NUMERO=" + n +
                                  ", @IDARTICULO='10001', @IDPRESENTACION=1, @CANTIDAD=10, @PRECIO=95.5",
                              "Exec ruxSetOrdenesCompra @OPCION='15', @NUMERO=" + n +
                                  ", @IDARTICULO='10003', @IDPRESENTACION=3, @CANTIDAD=4, @PRECIO=210",
                              "Exec ruxSetOrdenesCompra @OPCION='15', @NUMERO=" + n +
                                  ", @IDARTICULO='10002', @IDPRESENTACION=2, @CANTIDAD=6, @PRECIO=180.25"}));
        QCOMPARE(Lineas(f, a.numero), QStringList({"9 x 1 @ 310", "1 x 10 @ 95.5", "3 x 4 @ 210", "2 x 6 @ 180.25"}));
        // The editor reloads its detail with option 'D' once it is active again.
        QVERIFY(f.comandos().contains("Exec ruxGetOrdenesCompra @OPCION='D', @NUMERO=" + n));
    }

    // Lots mode: without a warehouse each checked invoice is refused once and
    // the window closes; with one, '03' imports the whole invoice.
    void modoLotes() {
        Fixture f;
        f.tabla("INSERT OR REPLACE INTO Parametros VALUES ('B2BLotes', 'S')");
        auto a = Abrir(f);
        Filtrar(a.w, 0, Dia(-10), Dia(0));
        a.w->grilla()->setCellChecked(1, 1, true);
        a.w->grilla()->setCellChecked(2, 1, true);
        QTest::mouseClick(ctl<QPushButton>(a.w, "cmdImportar"), Qt::LeftButton);
        // With no warehouse chosen, each of the two checked invoices gets its own refusal.
        QCOMPARE(f.seam.textos(), QStringList({"Debe seleccionar una bodega", "Debe seleccionar una bodega"}));
        QVERIFY(!Ventanas::cargada("frmMov_OrdenesImpFiltro"));
        // No per-invoice lots request was sent for either refusal.
        QVERIFY(f.comandosCon("ruxGetB2B @IdEmpresa=1, @Serie").isEmpty());

        QTest::mouseClick(ctl<QPushButton>(a.editor, "cImportarCentral"), Qt::LeftButton);
        a.w = dynamic_cast<frmMov_OrdenesImpFiltro*>(Ventanas::cargada("frmMov_OrdenesImpFiltro"));
        esperarActiva(a.w);
        // The reopened window starts with only the heading row; no earlier filter or check is
        // kept.
        QCOMPARE(a.w->grilla()->Rows(), 1);  // afresh
        Filtrar(a.w, 0, Dia(-10), Dia(0));
        // Warehouse row 1 is the one sent as '104' below.
        Elegir(ctl<DataCombo>(a.w, "IdBodega"), 1);
        // Only invoice 1502 is checked this time.
        a.w->grilla()->setCellChecked(2, 1, true);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(a.w, "cmdImportar"), Qt::LeftButton);
        // One request with Modulo '03' carries the invoice's series and number, the order number
        // as @IdOC and the warehouse code.
        QCOMPARE(f.comandosCon("ruxGetB2B"),
                 QStringList({"Exec ruxGetB2B @IdEmpresa=1, @Serie='FC', @Numero=1502, @Modulo='03', @IdOC=" +
                              QString::number(a.numero) + ", @IdBodega='104'"}));
        QCOMPARE(Lineas(f, a.numero), QStringList({"9 x 1 @ 310", "2 x 6 @ 180.25"}));
        // The chosen warehouse is recorded against the invoice.
        QCOMPARE(f.tabla("SELECT IdBodega FROM B2BFacturas WHERE Numero = 1502").valor(0, 0).str(), QStringLiteral("104"));
    }
};

ORV_TEST(TestImportacionCentral)
#include "tst_importacion.moc"
