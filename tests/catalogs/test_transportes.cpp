// Carriers: the list with its delete, the editor with its coverage and the
// agencies tab, and the agency and contact editors opened from it.
#include <QCheckBox>

#include "apoyo.h"
#include "catalogs/frmCat_Transportes.h"
#include "consulta_pais.h"
#include "platform/ui/controls/tabs.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Opens the carrier list through the fixture. An empty code clicks Nuevo. Any other code selects
// the row whose column 0 matches it and clicks Modificar. The result is the active data editor, or
// null when no row matches. When lista is given, it also receives the list window.
frmCat_TransportesData* Abrir(Fixture& f, const QString& codigo, frmCat_TransportesCon** lista = nullptr) {
    auto* l = f.abrir<frmCat_TransportesCon>(QStringLiteral("frmCat_TransportesCon"));
    if (lista) *lista = l;
    if (codigo.isEmpty()) {
        Clic(l->cNuevo);
    } else {
        if (!Seleccionar(l->lvData, codigo, 0)) return nullptr;
        Clic(l->cModificar);
    }
    return Activa<frmCat_TransportesData>(QStringLiteral("frmCat_TransportesData"));
}

// Clicks 8 pixels in from the left, halfway down, so the click lands on the check box itself
// rather than past the end of its label.
void Marcar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }

// Double-clicks the centre of the row's visual rectangle inside the viewport. Rows are counted
// from 1, as in Item(1) for the first row.
void DobleClic(ListView* lv, int fila) {
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->Item(fila)).center());
}

}  // namespace

class TestTransportes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so Instalacion runs again ahead of each one.
    void init() { Instalacion(); }

    // A new carrier is stored, becomes a stored one in place, and takes an
    // agency (country from the lookup) and a contact without leaving the
    // editor; header edits not yet saved survive the sub-editors.
    void nuevoConAgenciaYContacto() {
        Fixture f;
        frmCat_TransportesCon* lista = nullptr;
        // The empty code makes Abrir click Nuevo, and the list window is kept so its state can be
        // checked after the editor closes.
        auto* ed = Abrir(f, QString(), &lista);
        QVERIFY(ed);
        // Opening the list reads it once with option A, and clicking Nuevo sends nothing more.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetTransportesCompra @OPCION='A'")});
        // The list stays disabled while the editor is open. The agencies tab (1) stays hidden
        // until the carrier has been stored.
        QVERIFY(!lista->isEnabled());
        QVERIFY(!ed->cTab->TabVisible(1));
        // The code box upper-cases its input and takes five characters. Here "ex'p12" becomes
        // "EX'P1": the apostrophe is kept and the sixth character is dropped.
        Escribir(ed->IdTransporte, QStringLiteral("ex'p12"));
        QCOMPARE(ed->IdTransporte->text(), QStringLiteral("EX'P1"));
        Escribir(ed->Nombre, QStringLiteral("expreso o'neill"));
        Escribir(ed->WebSite, QStringLiteral("WWW.ONeill.com"));
        Escribir(ed->eMail, QStringLiteral("Carga@ONEILL.com"));
        // Ticked in the order 2 then 1, yet the saved TIPO is 'MT'. The order of the letters
        // therefore comes from the boxes, not from the order of the clicks.
        Marcar(ed->Tipo[2]);
        Marcar(ed->Tipo[1]);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        // In the insert, apostrophes are doubled and the name is upper-cased. E-mail and web site
        // are lower-cased, the ticked coverages are joined into one string, and the user is the
        // fixture's 'ana'.
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTransportesCompra @Opcion='A', @IDTRANSPORTE='EX''P1', @NOMBRE='EXPRESO O''NEILL',"
                                " @EMAIL='carga@oneill.com', @WEB_SITE='www.oneill.com', @TIPO='MT', @IDUSUARIO='ana'"));
        // NuevoRegistro is -1 while the carrier is new and unsaved (see comprobaciones) and
        // becomes 0 once the insert succeeds.
        QCOMPARE(NuevoRegistro, short(0));
        // After the first save the code is locked, and the agencies tab is shown and selected.
        // That selection is what triggers the option D read checked below.
        QVERIFY(!ed->IdTransporte->isEnabled());
        QVERIFY(ed->cTab->TabVisible(1));
        QCOMPARE(ed->cTab->Tab(), 1);
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetTransportesCompra @Opcion='D', @IdTransporte='EX''P1'")));
        // The row is read straight from the table, so the check does not depend on the editor's
        // own display.
        Recordset fila = f.tabla(QStringLiteral("SELECT Nombre, Tipo, WEB_SITE, Email FROM TransportesCompra WHERE IdTransporte = ?"),
                                 {QStringLiteral("EX'P1")});
        QCOMPARE(fila[QStringLiteral("Tipo")].str(), QStringLiteral("MT"));
        QCOMPARE(fila[QStringLiteral("WEB_SITE")].str(), QStringLiteral("www.oneill.com"));

        // A header edit not saved yet, then an agency.
        ed->cTab->setTab(0);
        Escribir(ed->Nombre, QStringLiteral("nombre sin grabar"));
        ed->cTab->setTab(1);
        Clic(ed->NuevaAgencia);
        auto* ag = Activa<EditorCatalogo>(QStringLiteral("frmCat_TransportesAg"));
        QVERIFY(ag);
        // The carrier editor is disabled while the agency editor is open.
        QVERIFY(!ed->isEnabled());
        QLineEdit* pais = Caja(ag, "IdPais");
        pais->setFocus();
        // Typed letters are refused, leaving the box empty, so the country can only be set through
        // the F1 lookup.
        QTest::keyClicks(pais, QStringLiteral("xx"));
        QVERIFY(pais->text().isEmpty());
        QTest::keyClick(pais, Qt::Key_F1);
        QVERIFY(Ventanas::cargada(QStringLiteral("zConsultas")));
        QVERIFY(ElegirPais(QStringLiteral("guate")));
        QVERIFY(esperarActiva(ag));
        // The lookup stores the country code in the box's Tag and shows the country's name as its
        // text.
        QCOMPARE(Tag(pais), QStringLiteral("GT"));
        QCOMPARE(pais->text(), QStringLiteral("GUATEMALA"));
        Escribir(Caja(ag, "Agencia"), QStringLiteral("Agencia O'Neill"));
        Escribir(Caja(ag, "Direccion"), QStringLiteral("Zona 4"));
        Escribir(Caja(ag, "Telefonos"), QStringLiteral("2222-0000 ext"));
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ag, QStringLiteral("cGrabar")));
        QVERIFY(f.seam.mensajes.isEmpty());
        // The agency insert uses option D. The untouched Fax goes as '', and the carrier code
        // comes from the header, again with its apostrophe doubled.
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTransportesCompra @Opcion='D', @Agencia='Agencia O''Neill', @Direccion='Zona 4',"
                                " @TelefonoS='2222-0000 ext', @Fax='', @IdPais='GT', @IdUsuario='ana', @IdTransporte='EX''P1'"));
        // Wait until the agency window is unloaded before checking that focus returned to the
        // carrier editor.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TransportesAg")));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->Nombre->text(), QStringLiteral("NOMBRE SIN GRABAR"));
        // Column 6 of the agencies list shows the country name, not its code.
        QCOMPARE(Columna(ed->lvAgencias, 6), QStringList{QStringLiteral("GUATEMALA")});
        // Column 0 holds the new IdAgencia. The query below checks that the row was filed under
        // EX'P1.
        const QString idAgencia = ListView::SubItem(ed->lvAgencias->Item(1), 0);
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdTransporte FROM TransportesAgencias WHERE IdAgencia = ?"), {idAgencia})
                     .valor(0, 0).str(),
                 QStringLiteral("EX'P1"));

        // A contact under the first agency, then its change.
        Clic(ed->NuevoContacto);
        // With one agency listed, NuevoContacto attaches the contact to it.
        auto* cn = Activa<EditorCatalogo>(QStringLiteral("frmCat_TransportesCN"));
        QVERIFY(cn);
        Escribir(Caja(cn, "Contacto"), QStringLiteral("maria nunez"));
        Escribir(Caja(cn, "Puesto"), QStringLiteral("ventas"));
        Escribir(Caja(cn, "Telefonos"), QStringLiteral("5555 ext a"));
        Escribir(Caja(cn, "eMail"), QStringLiteral("Maria@Carga.COM"));
        f.olvidarComandos();
        Clic(ctl<QPushButton>(cn, QStringLiteral("cGrabar")));
        // The contact insert uses option F, with IdAgencia unquoted. Name, position and phones are
        // upper-cased, the e-mail is lower-cased, and IdContacto=0 marks a new contact.
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTransportesCompra @Opcion='F', @IdAgencia=%1, @Contacto='MARIA NUNEZ', @Puesto='VENTAS',"
                                " @TelCon='5555 EXT A', @eMail='maria@carga.com', @IdUsuario='ana', @IdContacto=0")
                     .arg(idAgencia));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TransportesCN")));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(Columna(ed->lvContactos, 1), QStringList{QStringLiteral("MARIA NUNEZ")});
        // Column 0 of the contacts list is the stored IdContacto, used to match the change command
        // and the table row.
        const QString idContacto = ListView::SubItem(ed->lvContactos->Item(1), 0);

        // Double-clicking a contact opens it for change: Tag is "M" and the fields show the stored
        // values.
        DobleClic(ed->lvContactos, 1);
        cn = Activa<EditorCatalogo>(QStringLiteral("frmCat_TransportesCN"));
        QVERIFY(cn);
        QCOMPARE(cn->Tag, QStringLiteral("M"));
        QCOMPARE(Caja(cn, "eMail")->text(), QStringLiteral("maria@carga.com"));
        Escribir(Caja(cn, "Puesto"), QStringLiteral("gerente"));
        f.olvidarComandos();
        Clic(ctl<QPushButton>(cn, QStringLiteral("cGrabar")));
        // A change uses option G with the same agency and ends with the contact's own id instead
        // of 0.
        QVERIFY(f.comandos().value(0).startsWith(QStringLiteral("Exec ruxSetTransportesCompra @Opcion='G', @IdAgencia=%1,").arg(idAgencia)));
        QVERIFY(f.comandos().value(0).endsWith(QStringLiteral("@IdContacto=%1").arg(idContacto)));
        QCOMPARE(f.tabla(QStringLiteral("SELECT Puesto FROM TransportesContactos WHERE IdContacto = ?"), {idContacto}).valor(0, 0).str(),
                 QStringLiteral("GERENTE"));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TransportesCN")));

        // Cancelar refreshes nothing; the save then sends B and reads the header again.
        Clic(ed->NuevaAgencia);
        // Open the agency editor once more, this time only to cancel it.
        ag = Activa<EditorCatalogo>(QStringLiteral("frmCat_TransportesAg"));
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ag, QStringLiteral("cCancelar")));
        QVERIFY(esperarActiva(ed));
        // Cancelar sends no command, so the agencies are not read again.
        QVERIFY(f.comandos().isEmpty());
        // Now stored, the carrier is saved with option B (not A), and it carries the name edited
        // before the sub-editors opened.
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(f.comandos().value(0).startsWith(
            QStringLiteral("Exec ruxSetTransportesCompra @Opcion='B', @IDTRANSPORTE='EX''P1', @NOMBRE='NOMBRE SIN GRABAR'")));
        // Saving a stored carrier leaves the editor open.
        QVERIFY(ed->isVisible());
        // Regresar closes the editor, re-enables the list and rereads it, so the new name appears
        // in column 1.
        Clic(ed->btRegresar);
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        QVERIFY(Columna(lista->lvData, 1).contains(QStringLiteral("NOMBRE SIN GRABAR")));
    }

    // The first three rows fail checks made before any command is sent, titled "Error". Only the
    // code already in use, 5, is found by the server, titled "ERROR".
    void comprobaciones_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("cobertura");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        // A code of spaces only counts as blank, so it is trimmed before the check.
        QTest::newRow("codigo en blanco") << "   " << "UNO" << true << "El codigo de Transporte es un campo Obligatorio" << "Error";
        QTest::newRow("nombre en blanco") << "X1" << "  " << true << "El Nombre de Transporte es un campo Obligatorio" << "Error";
        QTest::newRow("sin cobertura") << "X1" << "UNO" << false << "Debe de seleccionar al menos una cobertura" << "Error";
        QTest::newRow("codigo en uso") << "5" << "OTRO" << true << "Ya existe un transporte con el codigo 5" << "ERROR";
    }
    void comprobaciones() {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(bool, cobertura);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        Fixture f;
        auto* ed = Abrir(f, QString());
        Escribir(ed->IdTransporte, codigo);
        Escribir(ed->Nombre, nombre);
        // One ticked coverage is enough, so Tipo[0] alone passes the coverage check.
        if (cobertura) Marcar(ed->Tipo[0]);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // Each case shows exactly one message, whose text is the row's mensaje.
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        QCOMPARE(f.seam.mensajes[0].titulo, titulo);
        // The title picks the icon: "ERROR" is Critical and "Error" is Information.
        QCOMPARE(f.seam.mensajes[0].icono, titulo == QLatin1String("ERROR") ? MsgIcon::Critical : MsgIcon::Information);
        // Only the duplicate case reaches the server, with a single command. The local checks send
        // nothing.
        QCOMPARE(f.comandos().size(), titulo == QLatin1String("ERROR") ? 1 : 0);
        // A failed save leaves the carrier new: NuevoRegistro stays -1 and the code stays
        // editable.
        QCOMPARE(NuevoRegistro, short(-1));
        QVERIFY(ed->IdTransporte->isEnabled());
        // The existing carrier 5 is untouched by the refused attempt.
        QCOMPARE(f.tabla(QStringLiteral("SELECT Nombre FROM TransportesCompra WHERE IdTransporte = '5'")).valor(0, 0).str(),
                 QStringLiteral("DHL GLOBAL FORWARDING"));
    }

    // A stored carrier opens on tab 0 with its coverage ticked from any
    // case; the agencies are read when the user moves to tab 1, a click on
    // an agency reads its contacts, Enter opens it.
    void transporteGuardado() {
        Fixture f;
        // Stores the coverage in lower case and out of order, to show the editor reads it
        // regardless of case.
        f.tabla(QStringLiteral("UPDATE TransportesCompra SET Tipo = 'tm' WHERE IdTransporte = '1'"));
        auto* ed = Abrir(f, QStringLiteral("1"));
        QVERIFY(ed);
        // Opening a stored carrier reads its header with option B and its code.
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetTransportesCompra @IDTRANSPORTE='1', @OPCION='B'"));
        QCOMPARE(ed->Nombre->text(), QStringLiteral("MAERSK GUATEMALA, S.A."));
        QCOMPARE(ed->WebSite->text(), QStringLiteral("www.maersk.com"));
        // 'tm' ticks boxes 1 and 2 and leaves box 0 clear.
        QVERIFY(!ed->Tipo[0]->isChecked());
        QVERIFY(ed->Tipo[1]->isChecked());
        QVERIFY(ed->Tipo[2]->isChecked());
        QVERIFY(!ed->IdTransporte->isEnabled());
        QCOMPARE(ed->cTab->Tab(), 0);
        // Agencies are not read while tab 0 is showing, so the list is empty and EliminarAgencia
        // is disabled.
        QCOMPARE(ed->lvAgencias->ListItems(), 0);
        QVERIFY(!ed->EliminarAgencia->isEnabled());

        f.olvidarComandos();
        // Moving to tab 1 reads the agencies with D, then the contacts of the first agency with E.
        // The first row is therefore selected without a click.
        ed->cTab->setTab(1);
        QCOMPARE(f.comandos(), (QStringList{QStringLiteral("Exec ruxGetTransportesCompra @Opcion='D', @IdTransporte='1'"),
                                            QStringLiteral("Exec ruxGetTransportesCompra @Opcion='E', @IdAgencia=1")}));
        QCOMPARE(Columna(ed->lvAgencias, 6), (QStringList{QStringLiteral("GUATEMALA"), QStringLiteral("ESTADOS UNIDOS")}));
        QCOMPARE(ed->lvContactos->ListItems(), 2);
        // A click on the second agency rereads the contacts, which now show only that agency's one
        // contact.
        QTest::mouseClick(ed->lvAgencias->viewport(), Qt::LeftButton, {},
                          ed->lvAgencias->visualItemRect(ed->lvAgencias->Item(2)).center());
        QCOMPARE(Columna(ed->lvContactos, 1), QStringList{QStringLiteral("JOHN MILLER")});
        ed->lvAgencias->setFocus();
        // Enter on the agencies list opens the selected agency for change. The Agencia box's Tag
        // holds its id 2 and the country box's Tag holds US.
        QTest::keyClick(ed->lvAgencias, Qt::Key_Return);
        auto* ag = Activa<EditorCatalogo>(QStringLiteral("frmCat_TransportesAg"));
        QVERIFY(ag);
        QCOMPARE(ag->Tag, QStringLiteral("M"));
        QCOMPARE(Tag(Caja(ag, "Agencia")), QStringLiteral("2"));
        QCOMPARE(Tag(Caja(ag, "IdPais")), QStringLiteral("US"));
        QCOMPARE(Caja(ag, "IdPais")->text(), QStringLiteral("ESTADOS UNIDOS"));
        Escribir(Caja(ag, "Fax"), QStringLiteral("305-000"));
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ag, QStringLiteral("cGrabar")));
        // An agency change uses option E with IdAgencia=2. The stored name is sent in the form the
        // editor loaded it.
        QVERIFY(f.comandos().value(0).startsWith(
            QStringLiteral("Exec ruxSetTransportesCompra @Opcion='E', @IdAgencia=2, @Agencia='MAERSK LINE MIAMI'")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT Fax FROM TransportesAgencias WHERE IdAgencia = 2")).valor(0, 0).str(),
                 QStringLiteral("305-000"));
        QVERIFY(esperarActiva(ed));
        // Changing an agency rereads no header, unlike the new-carrier path that saves with B.
        QVERIFY(!f.comandosCon(QStringLiteral("@OPCION='B'")).size());  // the header is not read again

        // A stored carrier's save shows nothing and keeps the editor open.
        f.olvidarComandos();
        // Saving a stored carrier shows no message.
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        // The stored 'tm' goes back upper-cased as 'MT'.
        QVERIFY(f.comandos().value(0).contains(QStringLiteral("@TIPO='MT'")));
        QVERIFY(ed->isVisible());
    }

    // A carrier without agencies takes no contact; one deleted meanwhile closes the editor.
    void sinAgenciasYBorrado() {
        Fixture f;
        // Carrier 8 has no agencies.
        auto* ed = Abrir(f, QStringLiteral("8"));
        QVERIFY(ed);
        ed->cTab->setTab(1);
        // NuevoContacto needs a selected agency. With none, it shows the message and opens no
        // contact editor.
        Clic(ed->NuevoContacto);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Debe seleccionar primero a que agencia pertenece el contacto")});
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TransportesCN")));
        // Regresar unloads the data editor but leaves the list loaded.
        Clic(ed->btRegresar);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TransportesData")));

        f.seam.limpiar();
        // The list window is still loaded; the seam was cleared so the next check sees only the
        // new message.
        auto* lista = dynamic_cast<frmCat_TransportesCon*>(Ventanas::cargada(QStringLiteral("frmCat_TransportesCon")));
        QVERIFY(esperarActiva(lista));
        // The carrier is deleted behind the list's back, so its row is still shown.
        f.tabla(QStringLiteral("DELETE FROM TransportesCompra WHERE IdTransporte = 'KN'"));
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("KN"), 0));
        // Modificar on a carrier that no longer exists shows "No se encontro", closes the editor
        // and rereads the list without KN.
        Clic(lista->cModificar);
        QTRY_COMPARE(f.seam.textos(), QStringList{QStringLiteral("No se encontro el transporte")});
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TransportesData")));
        QVERIFY(esperarActiva(lista));
        QVERIFY(!Columna(lista->lvData, 0).contains(QStringLiteral("KN")));
    }

    // Eliminar asks with the trimmed code and name, sends both as they
    // stand, shows the server's refusal and reads the list in every case.
    void eliminar() {
        Fixture f;
        auto* lista = f.abrir<frmCat_TransportesCon>(QStringLiteral("frmCat_TransportesCon"));
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("1"), 0));
        f.olvidarComandos();
        // The question joins trimmed code and name with "-". The server's refusal then comes as a
        // second, Critical message titled ERROR.
        Clic(lista->cEliminar);
        QCOMPARE(f.seam.mensajes.value(0).texto, QStringLiteral("DESEA ELIMINAR: 1-MAERSK GUATEMALA, S.A."));
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("ELIMINAR?"));
        QCOMPARE(f.seam.mensajes.value(1).texto,
                 QStringLiteral("El transporte 1 esta asignado a ordenes de compra y no se puede eliminar"));
        QCOMPARE(f.seam.mensajes.value(1).titulo, QStringLiteral("ERROR"));
        QCOMPARE(f.seam.mensajes.value(1).icono, MsgIcon::Critical);
        // The delete sends option C with code and name as shown, and the list is read again even
        // though the server refused.
        QCOMPARE(f.comandos(), (QStringList{QStringLiteral("Exec ruxSetTransportesCompra @IDTRANSPORTE='1', @NOMBRE='MAERSK GUATEMALA, S.A.',"
                                                           " @OPCION='C', @USUARIO='ana'"),
                                            QStringLiteral("Exec ruxGetTransportesCompra @OPCION='A'")}));

        f.seam.limpiar();
        f.olvidarComandos();
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("KN"), 0));
        // Answering No sends no delete, but the list is still read again.
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(lista->cEliminar);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetTransportesCompra @OPCION='A'")});

        f.seam.limpiar();
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("KN"), 0));
        // Without a queued answer the delete goes ahead. The single message is the question, since
        // success shows nothing.
        Clic(lista->cEliminar);
        QCOMPARE(f.seam.mensajes.size(), 1);  // the question only
        QVERIFY(!Columna(lista->lvData, 0).contains(QStringLiteral("KN")));
        // Deleting the carrier also removed its agencies and their contacts (agencies 6 and 7).
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM TransportesAgencias WHERE IdTransporte = 'KN'")).valor(0, 0).entero(), 0);
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM TransportesContactos WHERE IdAgencia IN (6, 7)")).valor(0, 0).entero(), 0);
    }
};

ORV_TEST(TestTransportes)
#include "test_transportes.moc"
