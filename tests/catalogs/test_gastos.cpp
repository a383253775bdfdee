// Purchasing expenses: the list read on search and handed to a workbook,
// the editor with its account, group and purchase-book type, and the
// expense-group windows.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "apoyo.h"
#include "catalogs/frmCat_Gastos.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/toolbar.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// The list's and the editor's window names are shared by the helpers and the checks that look the
// windows up.
const QString kListaGastos = QStringLiteral("frmCat_GastosCon");
const QString kEditorGastos = QStringLiteral("frmCat_GastosData");

// Buscar opens the list and runs one search with Return, since the list reads nothing before that.
frmCat_GastosCon* Buscar(Fixture& f, const QString& texto) {
    auto* w = f.abrir<frmCat_GastosCon>(kListaGastos);
    Escribir(w->Consulta, texto);
    QTest::keyClick(w->Consulta, Qt::Key_Return);
    return w;
}

// A row is selected only when an expense name is given; "N" needs no row.
frmCat_GastosData* Abrir(frmCat_GastosCon* w, const QString& clave, const QString& gasto = QString()) {
    if (!gasto.isEmpty()) w->vsData->Select(w->vsData->FindRow(gasto, 2), 2);
    w->Toolbar1->Pulsar(clave);
    return Activa<frmCat_GastosData>(kEditorGastos);
}

// findText must find the entry or the test fails; ItemChange is emitted by hand so the editor's
// handler for the choice runs.
void Elegir(DataCombo* c, const QString& texto) {
    const int fila = c->findText(texto);
    QVERIFY(fila >= 0);
    c->setCurrentRow(fila);
    emit c->ItemChange(fila);
}

// Only the writes are kept, so the rereads after a save do not enter comparisons.
QStringList Escrituras(Fixture& f) { return f.comandosCon(QStringLiteral("ruxSetGastosCompra")); }

}  // namespace

class TestGastos : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // The list reads only on Enter; the account in the installation's format;
    // "Excel" hands the whole grid, the fixed and hidden columns included, to
    // a workbook from A1 and leaves its text on the clipboard.
    void buscarYEntregar() {
        Fixture f;
        auto* w = f.abrir<frmCat_GastosCon>(kListaGastos);
        QCOMPARE(w->windowTitle(), QStringLiteral("Gastos"));
        QCOMPARE(w->vsData->Rows(), 1);
        QVERIFY(f.comandos().isEmpty());
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        // Return with an empty box lists every expense: 15 rows under the heading.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetGastosCompra @OPCION='04', @Consulta=''"});
        QCOMPARE(w->vsData->Rows(), 16);
        Escribir(w->Consulta, QStringLiteral("flete"));
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        // "flete" leaves three expenses.
        QCOMPARE(w->vsData->Rows(), 4);
        QVERIFY(w->vsData->ColHidden(1));
        const int r = w->vsData->FindRow(QStringLiteral("FLETE AEREO"), 2);
        QCOMPARE(w->vsData->TextMatrix(r, 1), QStringLiteral("2"));
        QCOMPARE(w->vsData->TextMatrix(r, 3), QStringLiteral("5-1-01-01-001"));
        QCOMPARE(w->vsData->TextMatrix(r, 4), QStringLiteral("FLETES SOBRE COMPRAS"));
        // The down arrow in the search box moves the focus to the grid.
        QTest::keyClick(w->Consulta, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->vsData));

        // "X" hands exactly one workbook to the seam.
        w->Toolbar1->Pulsar(QStringLiteral("X"));
        QCOMPARE(f.seam.documentos.size(), 1);
        const auto hoja = office::leerHoja(f.seam.documentos[0]);
        // The sheet starts at A1 with the heading, so its row index matches the grid's and r
        // points at the same expense.
        QCOMPARE(hoja.size(), 4);
        QVERIFY(hoja[0][0].toString().isEmpty());
        QCOMPARE(hoja[0][1].toString(), QStringLiteral("IdGasto"));
        QCOMPARE(hoja[0][4].toString(), QStringLiteral("Descripcion"));
        QCOMPARE(hoja[r][1].toInt(), 2);
        QCOMPARE(hoja[r][2].toString(), QStringLiteral("FLETE AEREO"));
        QCOMPARE(hoja[r][3].toString(), QStringLiteral("5-1-01-01-001"));
        // The clipboard holds the grid as tab-separated text, starting with the fixed column's
        // empty heading.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("\tIdGasto\tGasto\tCuenta\tDescripcion")));
        // The heading row is current after the export: "Modificar" opens nothing.
        w->Toolbar1->Pulsar(QStringLiteral("M"));
        // "E" on the heading row deletes nothing and opens no window either.
        w->Toolbar1->Pulsar(QStringLiteral("E"));
        QVERIFY(!Ventanas::cargada(kEditorGastos));
    }

    // A new expense: capitals, the checks, the write with every value in
    // order, the list searched again and the editor closed.
    void nuevoGasto() {
        Fixture f;
        auto* w = Buscar(f, QStringLiteral("comision"));
        auto* ed = Abrir(w, QStringLiteral("N"));
        QVERIFY(!w->isEnabled());
        // A new expense shows "Auto.." as its id, and typed digits are ignored.
        QCOMPARE(Caja(ed, "IdGasto")->text(), QStringLiteral("Auto.."));
        QTest::keyClicks(Caja(ed, "IdGasto"), QStringLiteral("77"));  // swallowed
        QCOMPARE(Caja(ed, "IdGasto")->text(), QStringLiteral("Auto.."));
        QCOMPARE(ed->IdGrupoGastos->ListCount(), 4);
        QCOMPARE(ed->TipoLC->ListCount(), 4);
        // A description of blanks only is refused before any command, and the box is left empty.
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("   "));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"DEBE INGRESAR UNA DESCRIPCION VALIDA"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QVERIFY(Caja(ed, "Descripcion")->text().isEmpty());
        QVERIFY(f.comandos().isEmpty());

        f.seam.limpiar();
        // The description is trimmed and capitalized before it is sent, and the initials are
        // capitalized as they are typed.
        Escribir(Caja(ed, "Descripcion"), QStringLiteral(" comision de envio "));
        Escribir(Caja(ed, "Iniciales"), QStringLiteral("ce"));
        QCOMPARE(Caja(ed, "Iniciales")->text(), QStringLiteral("CE"));
        // The checked chkTipo is sent as Tipo 'P', and the chosen group as its id.
        ed->chkTipo->setChecked(true);
        Elegir(ed->IdGrupoGastos, QStringLiteral("OTROS GASTOS"));
        Escribir(ed->IdCuenta, QStringLiteral("510101006"));
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        // No purchase-book type was chosen, so @TipoLC goes out empty.
        QCOMPARE(Escrituras(f), QStringList{"Exec ruxSetGastosCompra @Opcion='A', @Descripcion='COMISION DE ENVIO', "
                                            "@Iniciales='CE', @IdCuenta='510101006', @Tipo='P', @IdGrupoGastos=4, "
                                            "@IdUsuario='ana', @TipoLC=''"});
        QVERIFY(!Ventanas::cargada(kEditorGastos));
        QVERIFY(esperarActiva(w));
        // After the save, the list reruns its own search text, "comision".
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetGastosCompra @OPCION='04', @Consulta='comision'"));
        QVERIFY(w->vsData->FindRow(QStringLiteral("COMISION DE ENVIO"), 2) > 0);
        QCOMPARE(f.tabla(QStringLiteral("SELECT CUENTA FROM GASTOS_COMPRA WHERE DESCRIPCION = 'COMISION DE ENVIO'"))
                     .valor(0, 0).str(),
                 QStringLiteral("510101006"));

        // The same description again is refused by the server and keeps the editor.
        ed = Abrir(w, QStringLiteral("N"));
        // Typed in small letters, this becomes "FLETE AEREO" and so matches the stored expense.
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("flete aereo"));
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"Ya existe un gasto con esa descripcion"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(ed->isVisible());
    }

    // A stored expense read once, its combos' Tags and account set; saved
    // unchanged it sends what it was loaded with; an unknown account stops
    // the save.
    void modificarGasto() {
        Fixture f;
        auto* w = Buscar(f, QStringLiteral("seguro"));
        auto* ed = Abrir(w, QStringLiteral("M"), QStringLiteral("SEGURO DE TRANSPORTE"));
        QCOMPARE(Caja(ed, "IdGasto")->text(), QStringLiteral("4"));
        QCOMPARE(Caja(ed, "Iniciales")->text(), QStringLiteral("SEG"));
        QVERIFY(ed->chkTipo->isChecked());
        QCOMPARE(ed->IdGrupoGastos->Text(), QStringLiteral("FLETES Y SEGUROS"));
        QCOMPARE(ed->TipoLC->Text(), QStringLiteral("SERVICIOS"));
        // The stored account is shown with dashes, and its name in lblCuenta.
        QCOMPARE(ed->IdCuenta->Text(), QStringLiteral("5-1-01-01-002"));
        QCOMPARE(ed->lblCuenta->text(), QStringLiteral("SEGUROS SOBRE COMPRAS"));
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("N/A"));
        QCOMPARE(ed->FechaModifica->text(), QStringLiteral("N/A"));

        ed->IdCuenta->setText(QStringLiteral("510109999"));  // as the pick list writes it
        f.olvidarComandos();
        // The unknown account stops the save with a message, sends no write and puts the focus
        // back on the account.
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"La cuenta contable no existe"});
        QVERIFY(Escrituras(f).isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->IdCuenta));
        ed->IdCuenta->setText(QStringLiteral("510101002"));
        f.seam.limpiar();
        Clic(ed->btActualizar);
        // The modify write is option 'B' with @IdGasto; "SERVICIOS" goes out as 'S', and the group
        // as its stored id 1.
        QCOMPARE(Escrituras(f), QStringList{"Exec ruxSetGastosCompra @Opcion='B', @IdGasto=4, @Descripcion='SEGURO DE TRANSPORTE', "
                                            "@Iniciales='SEG', @IdCuenta='510101002', @Tipo='P', @IdGrupoGastos=1, "
                                            "@IdUsuario='ana', @TipoLC='S'"});
        QVERIFY(!Ventanas::cargada(kEditorGastos));
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdUsuarioModifica FROM GastosCompra WHERE IdGasto = 4")).valor(0, 0).str(),
                 QStringLiteral("ana"));
    }

    // The groups: a blank name does nothing, a new one is stored and listed;
    // its members are ticked from 'D', a tick sends 'E', an untick 'F'.
    void grupos() {
        Fixture f;
        auto* w = f.abrir<frmCat_GastosGrupos>(QStringLiteral("frmCat_GastosGrupos"));
        // Four groups under the heading row.
        QCOMPARE(w->vsData->Rows(), 5);
        f.olvidarComandos();
        // A name of blanks only shows the "Descripcion" prompt and sends nothing.
        f.seam.entradas.enqueue(QStringLiteral("   "));
        w->Toolbar1->Pulsar(QStringLiteral("N"));
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("Descripcion"));
        QVERIFY(f.comandos().isEmpty());
        f.seam.entradas.enqueue(QStringLiteral("Varios "));
        w->Toolbar1->Pulsar(QStringLiteral("N"));
        // The name is sent as typed, its trailing blank kept, and the list grows by one row.
        QCOMPARE(Escrituras(f), QStringList{"Exec ruxSetGastosCompra @Opcion='C', @Grupo='Varios ', @IdUsuario='ana'"});
        QCOMPARE(w->vsData->Rows(), 6);

        w->vsData->Select(w->vsData->FindRow(QStringLiteral("FLETES Y SEGUROS"), 2), 2);
        // "G" opens the members of the selected group, titled with its name, and disables the
        // list.
        w->Toolbar1->Pulsar(QStringLiteral("G"));
        auto* det = Activa<frmCat_GastosGruposDet>(QStringLiteral("frmCat_GastosGruposDet"));
        QVERIFY(det);
        QCOMPARE(det->windowTitle(), QStringLiteral("FLETES Y SEGUROS"));
        QVERIFY(!w->isEnabled());
        QStringList marcados;
        // List items are numbered from 1; the checked ones are the group's current members.
        for (int i = 1; i <= det->lvData->ListItems(); ++i)
            if (ListView::Checked(det->lvData->Item(i))) marcados << det->lvData->Item(i)->text(0);
        QCOMPARE(marcados, (QStringList{"FLETE AEREO", "FLETE MARITIMO", "FLETE TERRESTRE LOCAL", "SEGURO DE TRANSPORTE"}));
        f.olvidarComandos();
        QTreeWidgetItem* almacenaje = det->lvData->FindItem(QStringLiteral("ALMACENAJE FISCAL"));
        // Each tick change writes at once: a tick sends 'E', an untick 'F', both with the
        // expense's and the group's ids.
        almacenaje->setCheckState(0, Qt::Checked);
        almacenaje->setCheckState(0, Qt::Unchecked);
        QCOMPARE(Escrituras(f), (QStringList{"Exec ruxSetGastosCompra @Opcion='E', @IdGasto=8, @IdGrupoGastos=1, @IdUsuario='ana'",
                                             "Exec ruxSetGastosCompra @Opcion='F', @IdGasto=8, @IdGrupoGastos=1"}));
        // Escape closes the members window and the group list is enabled again.
        QTest::keyClick(det->lvData, Qt::Key_Escape);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
    }
};

ORV_TEST(TestGastos)
#include "test_gastos.moc"
