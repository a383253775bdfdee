// The saved reorder runs, the warehouses of a run, the parameters of a new
// run and the warehouse selection stored under its report id.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "apoyo.h"
#include "core/session.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/datepicker.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Presses Nuevo and waits until the parameters window is active; returns null when that window did
// not load.
frmRep_Reorden* Nuevo(frmRep_ReordenGrabados* w) {
    w->tbPrincipal->Pulsar(QStringLiteral("Nuevo"));
    auto* p = dynamic_cast<frmRep_Reorden*>(Cargada(QStringLiteral("frmRep_Reorden")));
    if (p) esperarActiva(p);
    return p;
}

// Opens the warehouse picker with the cBodegas button; returns null when the picker did not load.
frmSys_Bodegas* Bodegas(frmRep_Reorden* p) {
    Clic(p, "cBodegas");
    auto* b = dynamic_cast<frmSys_Bodegas*>(Cargada(QStringLiteral("frmSys_Bodegas")));
    if (b) esperarActiva(b);
    return b;
}

// Lists items from index 1 to ListItems(), each as its first-column text with * when checked, for
// example 101* for a checked 101 and 102 for an unchecked one.
QStringList Listados(const ListView* lv) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems(); ++i)
        out << lv->Item(i)->text(0) + (ListView::Checked(lv->Item(i)) ? "*" : "");
    return out;
}

// Changing the check state makes the picker store the change, so each call here yields one
// ruxSetBodegas command: F to check, G to uncheck.
void Tildar(ListView* lv, const QString& bodega, bool on) {
    QTreeWidgetItem* it = lv->FindItem(bodega);
    QVERIFY(it);
    it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);  // as the user's click on the box
}

}  // namespace

class TestGrabados : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test so that a preview left open by one test is not counted by Previas() in
    // the next.
    void cleanup() { CerrarPrevias(); }

    void listsTheRunsAndDeletesOneByItsNumber() {
        Fixture f;
        auto* w = Grabados(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Generacion de Puntos de Reorden"));
        // Opening the list sends exactly one query, option 01.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxRep_Reorden @Opcion='01'"});
        // Four rows: the header plus the three fixture runs.
        QCOMPARE(w->vsData->Rows(), 4);
        const int r = FilaRun(w, 1);
        QCOMPARE(w->vsData->TextMatrix(r, 2), QStringLiteral("REORDEN GENERAL SEMESTRE"));
        QCOMPARE(w->vsData->TextMatrix(r, 4), QStringLiteral("ana"));
        QCOMPARE(w->vsData->TextMatrix(r, 9), QStringLiteral("N"));
        QCOMPARE(w->vsData->TextMatrix(r, 12), QStringLiteral("Visualizar"));

        // No keeps the run; Yes deletes the run the row shows.
        ElegirRun(w, 2);
        f.olvidarComandos();
        // Answers are queued before the button. The first confirmation gets No and nothing is
        // sent; the second gets Yes.
        f.seam.respuestas.enqueue(MsgResult::No);
        w->tbPrincipal->Pulsar(QStringLiteral("Eliminar"));
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Desea eliminar el punto de reorden: 2"));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Eliminar?"));
        QVERIFY(f.comandos().isEmpty());
        f.seam.respuestas.enqueue(MsgResult::Yes);
        w->tbPrincipal->Pulsar(QStringLiteral("Eliminar"));
        // Deletion is option 06 with the run number of the current row. The grid then drops to
        // three rows, FindRow gives -1 for run 2, and its ReordenDet rows are gone.
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxRep_Reorden @Opcion='06', @IdReorden=2"));
        QCOMPARE(w->vsData->Rows(), 3);
        QCOMPARE(FilaRun(w, 2), -1);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ReordenDet WHERE IdReorden = 2").valor(0, 0).entero(), 0);
    }

    void anEmptyListOnlyOffersNew() {
        Fixture f;
        // With Reorden emptied only the header row is left. Every button but Nuevo must then do
        // nothing: no command, no message, no grid window and no preview.
        f.tabla("DELETE FROM Reorden");
        auto* w = Grabados(f);
        QCOMPARE(w->vsData->Rows(), 1);
        f.olvidarComandos();
        for (const char* b : {"Grid", "Formulas", "Imprimir", "Eliminar"}) w->tbPrincipal->Pulsar(QString::fromLatin1(b));
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(!Cargada(QStringLiteral("frmRep_ReordenGrid")));
        QVERIFY(Previas().isEmpty());
        QVERIFY(Nuevo(w));
        // The list window stays disabled while the parameters window is open.
        QVERIFY(!w->isEnabled());
    }

    // Only column 12 opens the warehouses, read once per opening.
    void visualizarShowsTheWarehousesOfTheRun() {
        Fixture f;
        auto* w = Grabados(f);
        const int r = FilaRun(w, 1);
        // Clicks at the centre of a cell's visual rect, so the cell must be scrolled into view
        // first.
        auto clic = [&](int col) {
            const QRect rect = w->vsData->visualRect(w->vsData->model()->index(r, col));
            QTest::mouseClick(w->vsData->viewport(), Qt::LeftButton, {}, rect.center());
        };
        w->vsData->scrollTo(w->vsData->model()->index(r, 3));
        // Column 3 of the same row opens nothing.
        clic(3);
        QVERIFY(!Cargada(QStringLiteral("frmRep_ReordenBodegas")));
        w->vsData->scrollTo(w->vsData->model()->index(r, 12));
        clic(12);
        auto* b = dynamic_cast<frmRep_ReordenBodegas*>(Cargada(QStringLiteral("frmRep_ReordenBodegas")));
        QVERIFY(b);
        esperarActiva(b);
        // The window carries the run number as Tag and lists that run's warehouses, 101, 102 and
        // 105, all unchecked. The list window stays disabled until it closes.
        QCOMPARE(b->Tag, QStringLiteral("1"));
        QCOMPARE(Listados(b->lvData), QStringList({"101", "102", "105"}));
        QCOMPARE(b->lvData->Item(1)->text(1), QStringLiteral("BODEGA CENTRAL ZONA 12"));
        QVERIFY(!w->isEnabled());
        b->close();
        QTRY_VERIFY(w->isEnabled());
    }

    // The main road: warehouses checked, a saved list and a brand, stored and listed.
    void storesARunWithItsWarehousesListAndBrand() {
        Fixture f;
        auto* w = Grabados(f);
        auto* p = Nuevo(w);
        QVERIFY(p);
        // A new report id is CR1-, fourteen digits, a dash and the user id. It keys the temporary
        // warehouse selection.
        QVERIFY(QRegularExpression("^CR1-\\d{14}-ana$").match(p->IdReporte).hasMatch());
        QCOMPARE(p->Inicial->CustomFormat(), QStringLiteral("dd-MM-yyyy"));
        auto* lista = ctl<QComboBox>(p, "cbLista");
        QCOMPARE(lista->itemText(0), QStringLiteral("0 - Seleccion"));
        // Index 1 of the list combo is the list later sent as @IdListaReporte=1.
        QCOMPARE(lista->itemText(1), QStringLiteral("1 - ABARROTES BASICOS"));
        QVERIFY(p->Marca->findText("GOLDEN FIELDS") >= 0);

        auto* b = Bodegas(p);
        // The picker disables the parameters window, carries the report id as Tag and shows
        // REORDEN in Param1.
        QVERIFY(b && !p->isEnabled());
        QCOMPARE(b->Param1->text(), QStringLiteral("REORDEN"));
        QCOMPARE(b->Tag, p->IdReporte);
        f.olvidarComandos();
        // Each toggle is sent at once: 101 F, 102 F then G, 105 F, so the stored selection ends as
        // 101 and 105.
        Tildar(b->lvData, "101", true);
        Tildar(b->lvData, "102", true);
        Tildar(b->lvData, "102", false);
        Tildar(b->lvData, "105", true);
        QCOMPARE(f.comandos(), QStringList({
            "Exec ruxSetBodegas @OPCION='F', @IDREPORTE='" + p->IdReporte + "', @IDBODEGA='101'",
            "Exec ruxSetBodegas @OPCION='F', @IDREPORTE='" + p->IdReporte + "', @IDBODEGA='102'",
            "Exec ruxSetBodegas @OPCION='G', @IDREPORTE='" + p->IdReporte + "', @IDBODEGA='102'",
            "Exec ruxSetBodegas @OPCION='F', @IDREPORTE='" + p->IdReporte + "', @IDBODEGA='105'"}));
        // cAceptar closes the picker, and QTRY waits until the parameters window is enabled again.
        Clic(b, "cAceptar");
        QTRY_VERIFY(p->isEnabled());

        lista->setCurrentIndex(1);
        Elegir(p->Marca, "DEL CAMPO");
        p->chkInterno->setChecked(true);
        p->Inicial->setValue(QDate::currentDate().addMonths(-3));
        QTest::keyClicks(p->Descripcion, "BASI");
        f.olvidarComandos();
        Clic(p, "cActualizar");
        // BASI is refused with an Error title and no command. The next keystrokes append to it,
        // giving a description with an apostrophe, which the command doubles.
        QCOMPARE(f.seam.textos(), QStringList{"Debe ingresar una descripcion valida"});
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Error"));
        QVERIFY(f.comandos().isEmpty());

        QTest::keyClicks(p->Descripcion, "COS D'ANA");
        const QString id = p->IdReporte;
        Clic(p, "cActualizar");
        const QStringList c = f.comandos();
        // The run is option A with the report id and the start date three months back in
        // yyyy-MM-dd; the checked internal box sends INTERCOMPANY 'S'.
        QVERIFY2(c.value(0).startsWith("Exec ruxRep_Reorden @OPCION='A', @IDREPORTE='" + id + "', @FINICIAL='" +
                                       QDate::currentDate().addMonths(-3).toString("yyyy-MM-dd") + "'"),
                 qPrintable(c.value(0)));
        QVERIFY(c.value(0).contains("@INTERCOMPANY='S'"));
        QVERIFY(c.value(0).contains("@IdListaReporte=1, @IdUsuario='ana', @Descripcion='BASICOS D''ANA', @Marca='DEL CAMPO'"));
        // After the run, option A of ruxSetBodegas clears the report id's selection, the
        // parameters window closes and the list window is enabled again.
        QVERIFY(c.contains("Exec ruxSetBodegas @IDREPORTE='" + id + "', @OPCION='A'"));
        QVERIFY(!Cargada(QStringLiteral("frmRep_Reorden")));
        QTRY_VERIFY(w->isEnabled());

        // The new run is listed, with its warehouses and the list's articles of the brand.
        QCOMPARE(w->vsData->Rows(), 5);
        const Recordset run = f.tabla("SELECT IdReorden, Descripcion, ClienteInterno, Marca FROM Reorden ORDER BY IdReorden DESC");
        QCOMPARE(run.valor(0, "Descripcion").str(), QStringLiteral("BASICOS D'ANA"));
        QCOMPARE(run.valor(0, "Marca").str(), QStringLiteral("DEL CAMPO"));
        const int n = run.valor(0, "IdReorden").entero();
        QCOMPARE(w->vsData->TextMatrix(FilaRun(w, n), 2), QStringLiteral("BASICOS D'ANA"));
        // group_concat over an ordered subquery turns the warehouse list into one comparable
        // string, 101,105.
        QCOMPARE(f.tabla("SELECT group_concat(IdBodega) FROM (SELECT IdBodega FROM ReordenBodegas WHERE IdReorden = ? ORDER BY 1)",
                         {n}).valor(0, 0).str(), QStringLiteral("101,105"));
        // List 1 holds 10001, 10003, 10004 and 10005; 10004 is of another brand.
        QCOMPARE(f.tabla("SELECT group_concat(IDARTICULO) FROM (SELECT IDARTICULO FROM ReordenDet WHERE IdReorden = ? ORDER BY 1)",
                         {n}).valor(0, 0).str(), QStringLiteral("10001,10003,10005"));
        // The selection under the report id is gone with the window.
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ReportesBodegas WHERE IdReporte = ?", {id}).valor(0, 0).entero(), 0);
    }

    // The computation's rule over the checked warehouses, on one article.
    void theServerComputesTheRowsOfTheCheckedWarehouses() {
        // Calls the procedure directly on article 10001 with a hand-built selection of 101 and 102
        // under CR1-T, after clearing that article's sales and schedules.
        Fixture f;
        const QString id = "CR1-T";
        f.tabla("INSERT INTO ReportesBodegas VALUES ('CR1-T', '101'), ('CR1-T', '102')");
        f.tabla("DELETE FROM VentasArticulos WHERE IdArticulo = '10001'");
        f.tabla("DELETE FROM Programaciones WHERE IdArticulo = '10001'");
        // Of these sales, 100 in 101 and 50 in 102 always count; the internal 30 counts only with
        // INTERCOMPANY S; the 999 in 105 is outside the selection.
        f.tabla("INSERT INTO VentasArticulos (Fecha, IdArticulo, IdBodega, Cantidad, Interno) VALUES "
                "('2026-01-10', '10001', '101', 100, 0), ('2026-02-10', '10001', '102', 50, 0), "
                "('2026-03-05', '10001', '101', 30, 1), ('2026-03-06', '10001', '105', 999, 0)");
        f.tabla("INSERT INTO Programaciones (Fecha, IdArticulo, IdBodega, Cantidad) VALUES ('2026-04-02', '10001', '101', 20)");
        auto calcular = [&](const char* interno) {
            return Ejecutar(Command::proc("ruxRep_Reorden")
                                .p("OPCION", "A").p("IDREPORTE", id).p("FINICIAL", "2026-01-01").p("FFINAL", "2026-03-31")
                                .p("CINICIAL", "10001").p("CFINAL", "10001").p("INTERCOMPANY", interno)
                                .p("pInicial", "2026-04-01").p("pFinal", "2026-04-30").p("IdListaReporte", 0));
        };
        // With N, VENTAS is 100 + 50 = 150 and PROMEDIO is 50. DISPONIBLE is 550 - 35.5 - 20 =
        // 494.5.
        const Recordset n = calcular("N");
        QCOMPARE(n.RecordCount(), 1);
        QCOMPARE(n["VENTAS"].num(), 150.0);
        QCOMPARE(n["PROMEDIO"].num(), 50.0);  // three months
        // Stock of 10001 in 101 and 102: 350 + 120 + 80, reserved 20 + 15.5.
        QCOMPARE(n["EXISTENCIA"].num(), 550.0);
        QCOMPARE(n["RESERVADO"].num(), 35.5);
        QCOMPARE(n["PROGRAMADO"].num(), 20.0);
        QCOMPARE(n["DISPONIBLE"].num(), 494.5);
        QCOMPARE(n["SREAL"].num(), n["DISPONIBLE"].num() + n["PENDIENTE"].num());
        // ROTACION is SREAL over the average of 50, rounded to two decimals; COMPRAR is 1 only
        // when it is below 2.
        QCOMPARE(n["ROTACION"].num(), std::round(n["SREAL"].num() / 50.0 * 100) / 100);
        QCOMPARE(n["COMPRAR"].entero(), n["ROTACION"].num() < 2 ? 1 : 0);
        // With S the internal 30 is added: 150 + 30 = 180.
        QCOMPARE(calcular("S")["VENTAS"].num(), 180.0);  // internal customers count
        // Computing stores no run: Reorden still holds only the three fixture runs.
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM Reorden").valor(0, 0).entero(), 3);  // nothing stored
    }

    void closingWithoutRunningReleasesTheReportId() {
        Fixture f;
        auto* w = Grabados(f);
        auto* p = Nuevo(w);
        const QString id = p->IdReporte;
        f.olvidarComandos();
        // cSalida sends only the clearing of the report id's selection, option A, and the list
        // window comes back enabled.
        Clic(p, "cSalida");
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetBodegas @IDREPORTE='" + id + "', @OPCION='A'"});
        QTRY_VERIFY(w->isEnabled());
    }

    // "Activas" hides an inactive warehouse that stays stored; the filter is
    // kept per user; each bulk button sends one command per listed item.
    void warehouseFilterAndBulkButtons() {
        Fixture f;
        auto* w = Grabados(f);
        auto* p = Nuevo(w);
        // Warehouse 110 is put straight into the selection, so it shows checked under Todas, the
        // filter checked when the picker opens.
        f.tabla("INSERT INTO ReportesBodegas VALUES (?, '110')", {p->IdReporte});
        auto* b = Bodegas(p);
        QVERIFY(b->opTodas->isChecked());
        QVERIFY(Listados(b->lvData).contains("110*"));
        const int todas = b->lvData->ListItems();
        QTest::mouseClick(b->opActivas, Qt::LeftButton);
        // Activas writes 1 under the user's ListarBodegas key in Pelk.ini; 110 leaves the list but
        // stays stored.
        QCOMPARE(LeerINI(ArchivoPrograma("Pelk.ini"), "ana", "ListarBodegas"), QStringLiteral("1"));
        QVERIFY(!Listados(b->lvData).contains("110*"));
        const int activas = b->lvData->ListItems();
        QVERIFY(activas < todas);
        f.olvidarComandos();
        // cDesmarcar sends one G per listed item, so only the active warehouses are unchecked and
        // 110 remains the only stored one.
        Clic(b, "cDesmarcar");
        QCOMPARE(f.comandos().size(), activas);
        QVERIFY(f.comandos().first().startsWith("Exec ruxSetBodegas @OPCION='G'"));
        QCOMPARE(f.tabla("SELECT group_concat(IdBodega) FROM ReportesBodegas WHERE IdReporte = ?", {p->IdReporte}).valor(0, 0).str(),
                 QStringLiteral("110"));
        QTest::mouseClick(b->opTodas, Qt::LeftButton);
        f.olvidarComandos();
        // Under Todas, cActivas sends one command per listed item, including G for 110, leaving
        // 101 checked and 110 unchecked.
        Clic(b, "cActivas");
        QCOMPARE(f.comandos().size(), todas);
        QVERIFY(f.comandos().contains("Exec ruxSetBodegas @OPCION='G', @IDREPORTE='" + p->IdReporte + "', @IDBODEGA='110'"));
        QVERIFY(Listados(b->lvData).contains("101*"));
        QVERIFY(!Listados(b->lvData).contains("110*"));
        // The next opening starts with the filter last chosen.
        QTest::mouseClick(b->opActivas, Qt::LeftButton);
        // Activas is chosen before closing, so the next picker must open with Activas checked.
        b->close();
        auto* b2 = Bodegas(p);
        QVERIFY(b2->opActivas->isChecked());
    }
};

ORV_TEST(TestGrabados)
#include "tst_grabados.moc"
