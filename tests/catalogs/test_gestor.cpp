// Customs brokers: the list read on search, the broker saved in two steps
// with its contacts in between, and the contact editor.
#include "apoyo.h"
#include <QLabel>
#include "catalogs/frmCat_GestorAduanal.h"
#include "platform/base/formato.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/toolbar.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

}  // namespace

class TestGestor : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // Nothing is read until a search; Down goes into the list, Esc back;
    // "E" has no action; an edit does not read the list again.
    void buscar() {
        // Each test builds its own Fixture, which records every command sent; olvidarComandos
        // empties that record so the exact-list comparisons below see only the commands caused by
        // the next action.
        Fixture f;
        auto* l = f.abrir<frmCat_GestorAduanalCon>(QStringLiteral("frmCat_GestorAduanalCon"));
        // Opening the list sends no command and shows no rows; the first read waits for Return in
        // the search box.
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(l->lvData->ListItems(), 0);
        QVERIFY(!l->Toolbar1->BotonHabilitado(QStringLiteral("E")));
        l->Consulta->setFocus();
        // Return with an empty box sends option '01' with @Consulta='' and fills all five stored
        // brokers.
        QTest::keyClick(l->Consulta, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetComprasGestorAduanal @OPCION='01', @Consulta=''")});
        QCOMPARE(l->lvData->ListItems(), 5);
        f.olvidarComandos();
        Escribir(l->Consulta, QStringLiteral("aduan"));
        QTest::keyClick(l->Consulta, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetComprasGestorAduanal @OPCION='01', @Consulta='aduan'")});
        // The lowercase "aduan" still returns the same five rows as the empty search, so the match
        // ignores case.
        QCOMPARE(l->lvData->ListItems(), 5);  // any case
        // Down moves focus from the search box into the grid, and Esc in the grid returns it to
        // the box without closing the window.
        QTest::keyClick(l->Consulta, Qt::Key_Down);
        QVERIFY(l->lvData->hasFocus());
        QTest::keyClick(l->lvData, Qt::Key_Escape);
        QVERIFY(l->Consulta->hasFocus());
        QVERIFY(l->isVisible());

        // A stored broker: the audit with N/A for what was never set, its contacts.
        QVERIFY(Seleccionar(l->lvData, QStringLiteral("2"), 0));
        // The log is cleared so the two reads caused by "M" can be compared exactly.
        f.olvidarComandos();
        // "M" opens the editor for the selected row; the id 2 taken from column 0 drives two
        // reads, option '02' for the general fields and option '03' for the contacts.
        l->Toolbar1->Pulsar(QStringLiteral("M"));
        auto* ed = Activa<frmCat_GestorAduanalData>(QStringLiteral("frmCat_GestorAduanalData"));
        QVERIFY(ed);
        QCOMPARE(f.comandos(), (QStringList{QStringLiteral("Exec ruxGetComprasGestorAduanal @Opcion='02', @IdGestorAduanal=2"),
                                            QStringLiteral("Exec ruxGetComprasGestorAduanal @Opcion='03', @IdGestorAduanal=2")}));
        QCOMPARE(Caja(ed, "GestorAduanal")->text(), QStringLiteral("SERVICIOS ADUANALES DEL PACIFICO"));
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        // The expected text is built with the same FormatoFecha call and format string, so this
        // check depends on that format and not on a fixed literal.
        QCOMPARE(ed->FechaCrea->text(), FormatoFecha(QDateTime(QDate(2024, 1, 20), QTime(8, 30)), QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM")));
        // Audit fields that were never set show "N/A" rather than staying blank.
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("N/A"));
        QCOMPARE(ed->FechaModifica->text(), QStringLiteral("N/A"));
        // A stored broker shows the contacts tab at once; a new one only shows it after its first
        // save, as dosPasos checks.
        QVERIFY(ed->SSTab1->TabVisible(1));
        QCOMPARE(ColumnaGrid(ed->vsData, 3), QStringList{QStringLiteral("MIRNA AGUILAR")});
        Escribir(Caja(ed, "GestorAduanal"), QStringLiteral("SERVICIOS DEL PACIFICO"));
        f.olvidarComandos();
        // Saving a stored broker sends a single option '02' with every general field and the user,
        // and no contact command because no contact was touched.
        Clic(ed->btActualizar);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetComprasGestorAduanal @Opcion='02', @IdGestorAduanal=2,"
                                                          " @GestorAduanal='SERVICIOS DEL PACIFICO', @Direccion='Barrio El Puerto, Puerto Quetzal',"
                                                          " @Telefonos='7881-2200', @IdUsuario='ana'")});
        // The editor unloads after the click returns, so QTRY_VERIFY polls until it is gone.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_GestorAduanalData")));
        QVERIFY(esperarActiva(l));
        // The list still shows the old name, because the save does not run the search again.
        QVERIFY(Columna(l->lvData, 1).contains(QStringLiteral("SERVICIOS ADUANALES DEL PACIFICO")));  // as last searched
    }

    // New broker: the contacts tab appears after the first save, which
    // keeps the editor open with the id; contacts are added, refused,
    // deleted; typed general data survive the contact editor; the second
    // save updates and closes.
    void dosPasos() {
        Fixture f;
        auto* l = f.abrir<frmCat_GestorAduanalCon>(QStringLiteral("frmCat_GestorAduanalCon"));
        // "N" opens an empty editor whose id box shows "Auto.." and whose contacts tab stays
        // hidden until a save gives it an id.
        l->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* ed = Activa<frmCat_GestorAduanalData>(QStringLiteral("frmCat_GestorAduanalData"));
        QVERIFY(ed);
        QCOMPARE(Caja(ed, "IdGestorAduanal")->text(), QStringLiteral("Auto.."));
        QVERIFY(!ed->SSTab1->TabVisible(1));
        // A name made only of spaces is refused with a message, so the check looks at the name
        // without its surrounding spaces.
        Escribir(Caja(ed, "GestorAduanal"), QStringLiteral("   "));
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("El Nombre de Gestor es Obligatorio")});
        f.seam.limpiar();
        // The leading space survives into the command and the apostrophe is doubled inside the SQL
        // literal, giving ' Aduanas D''Paz'; an untouched Direccion goes out as ''.
        Escribir(Caja(ed, "GestorAduanal"), QStringLiteral(" Aduanas D'Paz"));
        Escribir(Caja(ed, "Telefonos"), QStringLiteral("2200-1100"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetComprasGestorAduanal @Opcion='01', @GestorAduanal=' Aduanas D''Paz',"
                                                       " @Direccion='', @Telefonos='2200-1100', @IdUsuario='ana'"));
        // Looking the row up by the name with its leading space proves the value was stored
        // exactly as typed.
        const QString id = f.tabla(QStringLiteral("SELECT IdGestorAduanal FROM GestoresAduanales WHERE GestorAduanal = ?"),
                                   {QStringLiteral(" Aduanas D'Paz")}).valor(0, 0).str();
        QVERIFY(!id.isEmpty());
        // After the first save the editor stays open with the new id, the creation audit and the
        // contacts tab; NuevoRegistro drops to 0, while a refused save leaves it at -1 as
        // nombreRepetido shows.
        QVERIFY(ed->isVisible());
        QCOMPARE(Caja(ed, "IdGestorAduanal")->text(), id);
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        QVERIFY(ed->FechaCrea->text().size() > 10);
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("N/A"));
        QVERIFY(ed->SSTab1->TabVisible(1));
        QCOMPARE(NuevoRegistro, short(0));

        // General data typed now stay through the contact editor.
        Escribir(Caja(ed, "Direccion"), QStringLiteral("Zona 1"));
        // With no contacts yet, cMod and cDel do nothing: no contact editor opens and no message
        // is shown.
        ed->SSTab1->setTab(1);
        Clic(ed->cMod);
        Clic(ed->cDel);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_GestorAduanalCto")));
        QVERIFY(f.seam.mensajes.isEmpty());
        // cAdd opens the contact editor with the broker id in Tag and "N" in Param1.
        Clic(ed->cAdd);
        auto* cto = Activa<frmCat_GestorAduanalCto>(QStringLiteral("frmCat_GestorAduanalCto"));
        QVERIFY(cto);
        QCOMPARE(cto->Tag, id);
        QCOMPARE(cto->Param1->text(), QStringLiteral("N"));
        Escribir(Caja(cto, "Contacto"), QStringLiteral("Tramites"));
        Escribir(Caja(cto, "Nombre"), QStringLiteral("Rosa Paz"));
        Escribir(Caja(cto, "eMail"), QStringLiteral("rosa@paz"));
        Clic(cto->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("El email es invalido")});
        f.seam.limpiar();
        Escribir(Caja(cto, "eMail"), QStringLiteral("Rosa@Paz.com"));
        f.olvidarComandos();
        Clic(cto->btActualizar);
        // Option '04' adds the contact under the broker id, with the untouched Movil and Telefono
        // sent as ''.
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetComprasGestorAduanal @Opcion='04', @IdGestorAduanal=%1, @Contacto='Tramites',"
                                                       " @Nombre='Rosa Paz', @Movil='', @Telefono='', @eMail='Rosa@Paz.com', @IdUsuario='ana'")
                                            .arg(id));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_GestorAduanalCto")));
        QVERIFY(esperarActiva(ed));
        // The address typed before opening the contact editor is still shown, and no option '02'
        // was sent, so returning from contacts re-reads only the grid and not the broker's general
        // fields.
        QCOMPARE(Caja(ed, "Direccion")->text(), QStringLiteral("Zona 1"));
        QCOMPARE(ColumnaGrid(ed->vsData, 3), QStringList{QStringLiteral("Rosa Paz")});
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='02'")).isEmpty());

        // Modify the contact with Enter, then delete it.
        ed->vsData->setFocus();
        // Row 1 is the single contact; after the deletion Rows() is 1, which leaves only the row
        // above it.
        ed->vsData->setRow(1);
        QTest::keyClick(ed->vsData, Qt::Key_Return);
        cto = Activa<frmCat_GestorAduanalCto>(QStringLiteral("frmCat_GestorAduanalCto"));
        QVERIFY(cto);
        // In modify mode Param1 is "M", the fields come loaded, and Tag holds the contact id that
        // options '05' and '03' send as @IdContacto.
        QCOMPARE(cto->Param1->text(), QStringLiteral("M"));
        QCOMPARE(Caja(cto, "eMail")->text(), QStringLiteral("Rosa@Paz.com"));
        const QString contacto = cto->Tag;
        Escribir(Caja(cto, "Movil"), QStringLiteral("5500-0000"));
        f.olvidarComandos();
        Clic(cto->btActualizar);
        QVERIFY(f.comandos().value(0).startsWith(
            QStringLiteral("Exec ruxSetComprasGestorAduanal @Opcion='05', @IdContacto=%1, @Contacto='Tramites'").arg(contacto)));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_GestorAduanalCto")));
        QVERIFY(esperarActiva(ed));
        // The grid was read again after the change, so column 4 now shows the new mobile number.
        QCOMPARE(ColumnaGrid(ed->vsData, 4), QStringList{QStringLiteral("5500-0000")});
        ed->vsData->setRow(1);
        f.olvidarComandos();
        // cDel first asks for confirmation under the title "Eliminar?"; the '03' command that
        // follows shows the question was answered yes.
        Clic(ed->cDel);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Desea eliminar el registro seleccionado?")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Eliminar?"));
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetComprasGestorAduanal @Opcion='03', @IdContacto=%1, @IdUsuario='ana'").arg(contacto));
        QCOMPARE(ed->vsData->Rows(), 1);

        f.olvidarComandos();
        // The second save sends option '02' with the id, an update and not a second insert, and
        // this time the editor closes; Direccion is stored as "Zona 1".
        Clic(ed->btActualizar);
        QVERIFY(f.comandos().value(0).startsWith(QStringLiteral("Exec ruxSetComprasGestorAduanal @Opcion='02', @IdGestorAduanal=%1,").arg(id)));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_GestorAduanalData")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT Direccion FROM GestoresAduanales WHERE IdGestorAduanal = ?"), {id}).valor(0, 0).str(),
                 QStringLiteral("Zona 1"));
    }

    // The server refuses a second broker of the same name; the editor stays new.
    void nombreRepetido() {
        Fixture f;
        auto* l = f.abrir<frmCat_GestorAduanalCon>(QStringLiteral("frmCat_GestorAduanalCon"));
        l->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* ed = Activa<frmCat_GestorAduanalData>(QStringLiteral("frmCat_GestorAduanalData"));
        // A lowercase copy of an existing broker's name is refused by the server under the title
        // "Error"; NuevoRegistro stays -1 and the contacts tab stays hidden, so the editor is
        // still in new mode.
        Escribir(Caja(ed, "GestorAduanal"), QStringLiteral("logistica y aduanas rodriguez"));
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Ya existe un gestor aduanal con ese nombre")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QCOMPARE(NuevoRegistro, short(-1));
        QVERIFY(!ed->SSTab1->TabVisible(1));
    }
};

ORV_TEST(TestGestor)
#include "test_gestor.moc"
