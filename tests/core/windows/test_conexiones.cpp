// The connection-profile editor: the list of Pelk.ini's profiles, the
// detail's checks, and what reaches the file when the list closes.
#include <QCheckBox>
#include <QFile>

#include "ayuda.h"
#include "core/arranque.h"
#include "core/conexiones.h"
#include "core/session.h"
#include "platform/base/ini.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Three profiles; the second a web-service profile, the third with an odd mark.
void tresPerfiles() {
    // Removing the file first makes the three sections written below the only profiles it holds,
    // so every test built on this helper starts from the same list.
    QFile::remove(ArchivoINI);
    // Each row holds name, server, database and web-service mark. Row 1's "OtraBase" lets a later
    // test see DATABASE rewritten on save. Row 3's "si" is a mark that is neither "1" nor "0".
    const char* const datos[3][4] = {{"ORVANTA CENTRAL", "local:OrvantaOne", "OtraBase", "0"},
                                     {"ORVANTA WEB", "srv-web-01", "", "1"},
                                     {"AGENCIA NORTE", "local:Agencia02", "", "si"}};
    for (int k = 0; k < 3; ++k) {
        const QString s = QStringLiteral("CONEXION%1").arg(k + 1);
        EscribirINI(ArchivoINI, s, QStringLiteral("NOMBRE"), QLatin1String(datos[k][0]));
        EscribirINI(ArchivoINI, s, QStringLiteral("SERVER"), QLatin1String(datos[k][1]));
        EscribirINI(ArchivoINI, s, QStringLiteral("DATABASE"), QLatin1String(datos[k][2]));
        EscribirINI(ArchivoINI, s, QStringLiteral("WS1"), QStringLiteral("http://ws%1").arg(k + 1));
        EscribirINI(ArchivoINI, s, QStringLiteral("WEBSERVICE"), QLatin1String(datos[k][3]));
    }
    // The GENERAL count tells readers how many CONEXIONn sections form the list. Here 3 matches
    // the sections just written.
    EscribirINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"), QStringLiteral("3"));
}

// Reads one key of section CONEXIONk, passing "?" as the fallback so that a missing key can be
// told apart from an empty value.
QString leer(int k, const char* clave) {
    return LeerINI(ArchivoINI, QStringLiteral("CONEXION%1").arg(k), QLatin1String(clave), QStringLiteral("?"));
}

// The login window and, opened from it, the editor.
frmCat_Conexiones* abrirEditor(Fixture& f, fLogin** login = nullptr) {
    // Clicking cEmpresas on the login is what opens the editor. The editor is then found by name
    // in the window registry, not returned by the click.
    auto* l = abrirLogin(f);
    // The login pointer is optional. Tests that check the login being disabled and re-enabled pass
    // &login.
    if (login) *login = l;
    QTest::mouseClick(l->cEmpresas, Qt::LeftButton);
    // The cast yields null when no window of that name is loaded. The wait is then skipped and the
    // null is returned, so the caller's QVERIFY(e) reports the failure.
    auto* e = qobject_cast<frmCat_Conexiones*>(Ventanas::cargada(QStringLiteral("frmCat_Conexiones")));
    if (e) esperarActiva(e);
    return e;
}

frmCat_ConexionesData* detalle() {
    // Same lookup for the detail window that the toolbar opens. It returns null once the detail
    // has closed.
    auto* d = qobject_cast<frmCat_ConexionesData*>(Ventanas::cargada(QStringLiteral("frmCat_ConexionesData")));
    if (d) esperarActiva(d);
    return d;
}

void teclear(QLineEdit* e, const QString& t) {
    // Selecting everything first makes the typed text replace the field's content instead of being
    // inserted at the cursor.
    e->selectAll();
    QTest::keyClicks(e, t);
}

}  // namespace

class TestConexiones : public QObject {
    Q_OBJECT
private slots:
    // Clearing the command line before each test keeps switches such as the -u/-p/-c of
    // ingresoAutomaticoAlVolver from reaching the next test.
    void init() { LeerLineaComandos(QString()); }

    void lista() {
        Fixture f{QString()};
        tresPerfiles();
        fLogin* login = nullptr;
        auto* e = abrirEditor(f, &login);
        QVERIFY(e);
        // The login stays disabled while the editor is open. cerrarSinCambios shows it coming back
        // when the editor exits.
        QVERIFY(!login->isEnabled());
        QCOMPARE(e->windowTitle(), QStringLiteral("Empresas"));
        // Tag reads "N" while nothing has changed. The other tests see it turn "S" after an
        // accepted add or a move.
        QCOMPARE(e->Tag, QStringLiteral("N"));
        // 4 rows are the header plus three profiles. Of the 7 columns, Clip below reads 1 to 5,
        // and column 6 holds the web-service checkbox.
        QCOMPARE(e->vsData->Rows(), 4);
        QCOMPARE(e->vsData->Cols(), 7);
        // Clip(0, 1, 3, 5) copies rows 0 to 3 and columns 1 to 5 as tab-separated cells with
        // newline-separated rows. WS2 is empty because tresPerfiles never writes it.
        QCOMPARE(e->vsData->Clip(0, 1, 3, 5),
                 QStringLiteral("#\tEmpresa\tServidor\tWS1\tWS2\n"
                                "1\tORVANTA CENTRAL\tlocal:OrvantaOne\thttp://ws1\t\n"
                                "2\tORVANTA WEB\tsrv-web-01\thttp://ws2\t\n"
                                "3\tAGENCIA NORTE\tlocal:Agencia02\thttp://ws3\t"));
        QCOMPARE(e->vsData->TextMatrix(0, 6), QStringLiteral("WebService"));
        // Only the mark "1" gives a checked box: row 1 has "0" and row 3 has "si", and both show
        // unchecked.
        QVERIFY(!e->vsData->CellChecked(1, 6));
        QVERIFY(e->vsData->CellChecked(2, 6));
        QVERIFY(!e->vsData->CellChecked(3, 6));
        capturar(e, QStringLiteral("empresas"));
    }

    // Opening and closing without a change writes nothing; the login list is
    // reloaded and the login window comes back.
    void cerrarSinCambios() {
        Fixture f{QString()};
        tresPerfiles();
        // The file's bytes are captured before the editor opens and compared at the end, to prove
        // that closing unchanged writes nothing.
        QFile a(ArchivoINI);
        QVERIFY(a.open(QIODevice::ReadOnly));
        const QByteArray antes = a.readAll();
        a.close();
        fLogin* login = nullptr;
        auto* e = abrirEditor(f, &login);
        // Renaming a profile behind the editor's back shows two things: the login rereads Pelk.ini
        // when it gets control back, and the editor does not write its own copy over the file.
        EscribirINI(ArchivoINI, QStringLiteral("CONEXION1"), QStringLiteral("NOMBRE"), QStringLiteral("CAMBIADA AFUERA"));
        // "S" is the toolbar key that exits the editor.
        e->Toolbar1->Pulsar(QStringLiteral("S"));
        QVERIFY(login->isEnabled());
        QVERIFY(esperarActiva(login));
        QCOMPARE(login->IdConexion->Columns(0, 0), QStringLiteral("CAMBIADA AFUERA"));  // reloaded
        // DATABASE is still "OtraBase". In nuevaYModificarSeGraban, a close after changes rewrites
        // it to "OrvantaOne".
        QCOMPARE(leer(1, "DATABASE"), QStringLiteral("OtraBase"));
        // Putting the original name back leaves the outside edit as the only difference, so equal
        // bytes mean the editor wrote nothing.
        EscribirINI(ArchivoINI, QStringLiteral("CONEXION1"), QStringLiteral("NOMBRE"), QStringLiteral("ORVANTA CENTRAL"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), antes);
    }

    // The detail refuses a description or a server of 5 characters or fewer.
    void validaciones_data() {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("mensaje");
        // "12345" is 5 characters and is refused with the description message.
        QTest::newRow("descripcion 5") << "12345" << "servidor1" << "La descripcion debe ser mayor a 5 caracteres";
        // "  A   " is 6 characters only if blanks count, and it is accepted, so the length is
        // taken without trimming.
        QTest::newRow("blancos cuentan") << "  A   " << "servidor1" << "";
        // "srv01" is 5 characters and is refused with the server message, while the description
        // passes.
        QTest::newRow("servidor 5") << "EMPRESA NUEVA" << "srv01" << "El servidor debe contener mas de 5 caracteres";
        // Exactly 6 characters in both fields passes, so the limit is strictly more than 5.
        QTest::newRow("seis y seis") << "123456" << "srv-01" << "";
    }
    void validaciones() {
        QFETCH(QString, descripcion);
        QFETCH(QString, servidor);
        QFETCH(QString, mensaje);
        Fixture f{QString()};
        tresPerfiles();
        auto* e = abrirEditor(f);
        e->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* d = detalle();
        // A new profile is numbered one past the three already in the list.
        QCOMPARE(d->Correlativo->text(), QStringLiteral("4"));
        d->Descripcion->setText(descripcion);
        d->Servidor->setText(servidor);
        QTest::mouseClick(d->btActualizar, Qt::LeftButton);
        // On a refusal exactly one message is shown, the detail stays open, and the list is
        // untouched, with Tag still "N".
        if (!mensaje.isEmpty()) {
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QVERIFY(Ventanas::cargada(QStringLiteral("frmCat_ConexionesData")));
            QCOMPARE(e->Tag, QStringLiteral("N"));
            return;
        }
        QVERIFY(f.seam.mensajes.isEmpty());
        // The detail closes after the click has returned, so QTRY_VERIFY polls until it is gone.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ConexionesData")));
        // An accepted detail adds row 4 with number 4 and the typed description, and marks the
        // list changed.
        QCOMPARE(e->vsData->Rows(), 5);
        QCOMPARE(e->vsData->TextMatrix(4, 1), QStringLiteral("4"));
        QCOMPARE(e->vsData->TextMatrix(4, 2), descripcion);
        QCOMPARE(e->Tag, QStringLiteral("S"));
    }

    // A new profile typed in, one changed, then the list closed: every
    // profile is written back with "OrvantaOne", the marks as "1"/"0".
    void nuevaYModificarSeGraban() {
        Fixture f{QString()};
        tresPerfiles();
        fLogin* login = nullptr;
        auto* e = abrirEditor(f, &login);
        e->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* d = detalle();
        d->Descripcion->setFocus();
        teclear(d->Descripcion, QStringLiteral("AGENCIA SUR"));
        // Return in the description moves focus to the server field, which the next line checks.
        QTest::keyClick(d->Descripcion, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->Servidor);
        teclear(d->Servidor, QStringLiteral("192.168.10.5"));
        d->WebService->setChecked(true);
        QTest::mouseClick(d->btActualizar, Qt::LeftButton);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ConexionesData")));
        QVERIFY(esperarActiva(e));

        // Row 1 is ORVANTA CENTRAL. "M" opens the detail filled from the selected row, including
        // its WS1 and its unchecked mark.
        e->vsData->setRow(1);
        e->Toolbar1->Pulsar(QStringLiteral("M"));
        d = detalle();
        QCOMPARE(d->Descripcion->text(), QStringLiteral("ORVANTA CENTRAL"));
        QCOMPARE(d->WS1->text(), QStringLiteral("http://ws1"));
        QVERIFY(!d->WebService->isChecked());
        teclear(d->WS2, QStringLiteral("http://respaldo"));
        QTest::mouseClick(d->btActualizar, Qt::LeftButton);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ConexionesData")));
        QCOMPARE(e->vsData->Rows(), 5);

        // Closing the editor writes the list back. The count becomes 4, and DATABASE is set to
        // "OrvantaOne" on every profile, even the one that had "OtraBase".
        e->close();
        QCOMPARE(LeerINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES")), QStringLiteral("4"));
        QCOMPARE(leer(1, "WS2"), QStringLiteral("http://respaldo"));
        QCOMPARE(leer(1, "DATABASE"), QStringLiteral("OrvantaOne"));
        QCOMPARE(leer(2, "WEBSERVICE"), QStringLiteral("1"));
        // The "si" mark was shown unchecked, so it is saved as "0".
        QCOMPARE(leer(3, "WEBSERVICE"), QStringLiteral("0"));  // "si" was no "1"
        QCOMPARE(leer(4, "NOMBRE"), QStringLiteral("AGENCIA SUR"));
        QCOMPARE(leer(4, "SERVER"), QStringLiteral("192.168.10.5"));
        QCOMPARE(leer(4, "WEBSERVICE"), QStringLiteral("1"));
        QCOMPARE(leer(4, "DATABASE"), QStringLiteral("OrvantaOne"));
        // The login's list is reloaded with the new profile and the login is enabled again.
        QCOMPARE(login->IdConexion->ListCount(), 4);
        QVERIFY(login->isEnabled());
    }

    // Deleting the second of three: the former third becomes CONEXION2;
    // CONEXION3 stays in the file but is no profile any more.
    void eliminar() {
        Fixture f{QString()};
        tresPerfiles();
        fLogin* login = nullptr;
        auto* e = abrirEditor(f, &login);
        // Row 2 is ORVANTA WEB. The queued No answers only the first delete prompt, so that press
        // removes nothing and Tag stays "N".
        e->vsData->setRow(2);
        f.seam.respuestas.enqueue(MsgResult::No);
        e->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(e->vsData->Rows(), 4);
        QCOMPARE(e->Tag, QStringLiteral("N"));
        // The second press finds the answer queue empty, and the row is deleted.
        e->Toolbar1->Pulsar(QStringLiteral("E"));
        // Both presses asked the same question naming the profile, titled "Eliminar?" with Yes/No
        // buttons.
        QCOMPARE(f.seam.textos(), QStringList(2, QStringLiteral("Desea eliminar la conexion [ORVANTA WEB]?")));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Eliminar?"));
        QCOMPARE(f.seam.mensajes[0].botones, MsgButtons::YesNo);
        // Numbers are reassigned after a delete: AGENCIA NORTE moves up to row 2 and takes number
        // 2.
        QCOMPARE(e->vsData->TextMatrix(2, 1), QStringLiteral("2"));
        QCOMPARE(e->vsData->TextMatrix(2, 2), QStringLiteral("AGENCIA NORTE"));
        e->close();
        // The count drops to 2 and CONEXION2 now holds AGENCIA NORTE. CONEXION3 keeps its old
        // content but lies beyond the count.
        QCOMPARE(LeerINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES")), QStringLiteral("2"));
        QCOMPARE(leer(2, "NOMBRE"), QStringLiteral("AGENCIA NORTE"));
        QCOMPARE(leer(3, "NOMBRE"), QStringLiteral("AGENCIA NORTE"));
        QCOMPARE(login->IdConexion->ListCount(), 2);
    }

    // Started with the three switches, the login logs in again by itself
    // when the editor gives it back.
    void ingresoAutomaticoAlVolver() {
        Fixture f{QString()};
        auto* e = abrirEditor(f);
        // The switches are set after the editor is already open, so the login acts on them when
        // the editor hands control back, not at program start.
        LeerLineaComandos(QStringLiteral("-u ana -p ana123 -c 0"));
        e->Toolbar1->Pulsar(QStringLiteral("S"));
        // The menu appears after the exit has returned, so QTRY_VERIFY polls for it to be loaded
        // and visible.
        QTRY_VERIFY(Ventanas::cargada(QStringLiteral("frmMenu")) && Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
        QCOMPARE(UsuarioActual, QStringLiteral("ana"));
        LeerLineaComandos(QString());
    }

    // "Subir" on the first and "Bajar" on the last do nothing; a move keeps
    // the numbers in order and the moved row selected.
    void subirYBajar() {
        Fixture f{QString()};
        tresPerfiles();
        auto* e = abrirEditor(f);
        e->vsData->setRow(1);
        // "U" on the first row and, below, "B" on the last row change nothing, and Tag stays "N".
        e->Toolbar1->Pulsar(QStringLiteral("U"));
        e->vsData->setRow(3);
        e->Toolbar1->Pulsar(QStringLiteral("B"));
        QCOMPARE(e->Tag, QStringLiteral("N"));
        // Moving row 3 up swaps AGENCIA NORTE and ORVANTA WEB. The selection follows to row 2 and
        // the number column stays 1, 2, 3.
        e->Toolbar1->Pulsar(QStringLiteral("U"));
        QCOMPARE(e->vsData->Row(), 2);
        QCOMPARE(e->vsData->Clip(1, 1, 3, 2),
                 QStringLiteral("1\tORVANTA CENTRAL\n2\tAGENCIA NORTE\n3\tORVANTA WEB"));
        // The checkbox travels with ORVANTA WEB, now on row 3.
        QVERIFY(e->vsData->CellChecked(3, 6));
        e->Toolbar1->Pulsar(QStringLiteral("B"));
        QCOMPARE(e->vsData->Row(), 3);
        QCOMPARE(e->vsData->TextMatrix(3, 2), QStringLiteral("AGENCIA NORTE"));
        // The order is back to the original, yet Tag is "S": any move counts as a change.
        QCOMPARE(e->Tag, QStringLiteral("S"));
    }
};

ORV_TEST(TestConexiones)
#include "test_conexiones.moc"
