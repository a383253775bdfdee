// Start-up: the command line, the version comparison, the automatic login,
// the updater hand-off and the periodic version check.
#include <QTranslator>

#include "ayuda.h"
#include "core/arranque.h"
#include "core/session.h"
#include "core/version.h"
#include "core/zcommon.h"
#include "platform/base/paths.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <unistd.h>

using namespace orv;
using namespace orvtest;

// Command-line parsing and the version comparison are checked as tables; the other slots drive the
// real start-up, the login window and the version timer, then read back the queries sent, the
// windows loaded and the messages and programs the seam recorded.
class TestArranque : public QObject {
    Q_OBJECT
private slots:
    // Reading an empty line in init and cleanup clears UsuarioCmd, ClaveCmd, ConexionCmd and
    // IngresoAutomatico, so no test inherits another's switches.
    void init() { LeerLineaComandos(QString()); }
    void cleanup() { LeerLineaComandos(QString()); }

    void lineaComandos_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("conexion");
        QTest::addColumn<int>("automatico");
        // Switches are -u, -p and -c in either case, led by '-' or '/'; automatic login needs all
        // three with values.
        QTest::newRow("tres") << "-u ana -p ana123 -c 0" << "ana" << "ana123" << "0" << 1;
        QTest::newRow("mayusculas") << "-U Ana -P Ana123 -C 1" << "Ana" << "Ana123" << "1" << 1;
        QTest::newRow("barra") << "/u luis /P luis123 /c 0" << "luis" << "luis123" << "0" << 1;
        // A switch right after -u becomes its value: the user is "-c", the following "0" is a
        // stray word, and with no connection there is no automatic login.
        QTest::newRow("switch tras switch") << "-u -c 0 -p x" << "-c" << "x" << "" << 0;
        // A -c at the end has no value, so the connection stays empty.
        QTest::newRow("c al final") << "-u ana -p ana123 -c" << "ana" << "ana123" << "" << 0;
        QTest::newRow("dos blancos") << "-u ana  -p ana123  -c 0" << "ana" << "ana123" << "0" << 1;
        // A repeated switch keeps its last value.
        QTest::newRow("repetido") << "-u ana -u luis -p z -c 2" << "luis" << "z" << "2" << 1;
        // Stray words are ignored; without -p there is no automatic login.
        QTest::newRow("otros ignorados") << "xyz -u ana extra -c 0" << "ana" << "" << "0" << 0;
        QTest::newRow("vacia") << "" << "" << "" << "" << 0;
    }
    void lineaComandos() {
        QFETCH(QString, linea);
        LeerLineaComandos(linea);
        // QTEST compares each global with the column of that name in the current row.
        QTEST(UsuarioCmd, "usuario");
        QTEST(ClaveCmd, "clave");
        QTEST(ConexionCmd, "conexion");
        QTEST(int(IngresoAutomatico), "automatico");
    }

    void versionPosterior_data() {
        QTest::addColumn<QString>("almacenada");
        QTest::addColumn<bool>("posterior");
        QTest::newRow("igual") << "1.0.1.150" << false;
        QTest::newRow("prefijo") << "1.0.1.15" << false;
        QTest::newRow("vacia") << "" << false;
        QTest::newRow("151") << "1.0.1.151" << true;
        QTest::newRow("99 como texto") << "1.0.1.99" << true;
        QTest::newRow("2 como texto") << "1.0.1.2" << true;
        QTest::newRow("1.1") << "1.1" << true;
        QTest::newRow("1.0.1.100") << "1.0.1.100" << false;
    }
    void versionPosterior() {
        QFETCH(QString, almacenada);
        QTEST(VersionPosterior(almacenada, QStringLiteral("1.0.1.150")), "posterior");
    }

    // -u -p -c: the login window logs in by itself and the menu shows; the
    // user id keeps the case it was given with.
    void ingresoAutomatico() {
        Fixture f{QString()};
        // Starting with all three switches logs in with no typing.
        IniciarPrograma(QStringLiteral("-u Ana -p ana123 -c 0"));
        // QTRY_VERIFY keeps polling, since the login runs through the event loop after
        // IniciarPrograma returns.
        QTRY_VERIFY(Ventanas::cargada(QStringLiteral("frmMenu")));
        auto* menu = qobject_cast<frmMenu*>(Ventanas::cargada(QStringLiteral("frmMenu")));
        QVERIFY(menu);
        QVERIFY(esperarActiva(menu));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("fLogin")));
        // No message was shown during the automatic login.
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(UsuarioActual, QStringLiteral("Ana"));
        // The user id goes to the login query exactly as given on the command line.
        QVERIFY(f.comandos().contains(QStringLiteral(
            "Exec ruxGetUsuarios @Opcion='03', @IdUsuario='Ana', @Contrasena='ana123', @Modulo='QV'")));
        // The status bar holds the user's full name, the connection name and the program version
        // in panels 1 to 3.
        QCOMPARE(menu->SBMain->Panel(1), QStringLiteral("ANA LUCIA MORALES"));
        QCOMPARE(menu->SBMain->Panel(2), QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL)"));
        QCOMPARE(menu->SBMain->Panel(3), QStringLiteral("1.0.1.150"));
        QCOMPARE(Servidor, QStringLiteral("local:OrvantaOne"));
        QCOMPARE(NombreConexion, QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL)"));
        // The version check asked the server and set the timer from its answer.
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetVersion @IdModulo='QV', @Version='1.0.1.150'")));
        // 60000 ms is the interval the server gave in its answer.
        QVERIFY(zCommon::instancia()->timerVersion->Enabled());
        QCOMPARE(zCommon::instancia()->timerVersion->Interval(), 60000);
    }

    void tituloDelLogin() {
        Fixture f{QString()};
        IniciarPrograma(QString());
        auto* w = qobject_cast<fLogin*>(Ventanas::cargada(QStringLiteral("fLogin")));
        QVERIFY(w);
        // The title is the module name, 85 blanks, then the version and its date.
        QCOMPARE(w->windowTitle(), QStringLiteral("Orvanta Compras") + QString(85, ' ') +
                                       QStringLiteral("Version: 1.0.1.150 del 27-NOV-2024"));
        QCOMPARE(w->Modulo->text(), QStringLiteral("Orvanta Compras"));
        QCOMPARE(IdModulo, QStringLiteral("QV"));
        // With no command line the login waits and the menu is not loaded.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMenu")));
    }

    // A newer QVVER starts the updater with the login's values and ends the
    // program; with another copy running it only says so.
    void actualizador_data() {
        QTest::addColumn<QString>("qvver");
        QTest::addColumn<bool>("otraCopia");
        QTest::addColumn<bool>("actualiza");
        QTest::newRow("igual") << "1.0.1.150" << false << false;
        QTest::newRow("anterior") << "1.0.1.15" << false << false;
        QTest::newRow("posterior") << "1.0.1.2" << false << true;
        QTest::newRow("otra copia") << "1.1" << true << true;
    }
    void actualizador() {
        QFETCH(QString, qvver);
        QFETCH(bool, otraCopia);
        QFETCH(bool, actualiza);
        Fixture f{QString()};
        // The stored QVVER is set to the row's value before logging in.
        f.tabla(QStringLiteral("UPDATE SYSDATA SET QVVER = ?"), {qvver});
        f.seam.otraCopia = otraCopia;
        escribirYEntrar(abrirLogin(f), QStringLiteral("luis"), QStringLiteral("luis123"));
        if (!actualiza) {
            // finPrograma stays -1 when nothing ended the program; 0 is what the update and
            // refusal cases expect.
            QCOMPARE(f.seam.finPrograma, -1);
            QVERIFY(f.seam.programas.isEmpty());
            QVERIFY(Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
            return;
        }
        QCOMPARE(f.seam.finPrograma, 0);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
        // Once an update is due, the periodic version query is not sent.
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetVersion")).isEmpty());
        if (otraCopia) {
            // With another copy running, no program is started and a single error message without
            // icon is shown instead.
            QVERIFY(f.seam.programas.isEmpty());
            QCOMPARE(f.seam.mensajes.size(), 1);
            QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("Debe cerrar todas las ventanas de compras para actualizar"));
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
            QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::None);
        } else {
            QVERIFY(f.seam.mensajes.isEmpty());
            // The updater gets the server, user, password and connection from the login on its
            // command line, with the program folder as its path.
            QCOMPARE(f.seam.programas,
                     QStringList{f.carpeta() + QStringLiteral(
                                                   "/PelkUpdate /s local:OrvantaOne /m 1 /u luis /p luis123 /c 0")});
        }
    }

    void versionRechazadaAlIngresar() {
        Fixture f{QString()};
        // Raising the minimum above the running version makes login refuse it and end the program.
        f.tabla(QStringLiteral("UPDATE VersionesModulo SET VersionMinima = '1.0.2.0' WHERE IdModulo = 'QV'"));
        escribirYEntrar(abrirLogin(f), QStringLiteral("ana"), QStringLiteral("ana123"));
        QCOMPARE(f.seam.finPrograma, 0);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral(
                                      "La version 1.0.1.150 ya no esta autorizada. Debe actualizar el programa a la "
                                      "version 1.0.2.0 o posterior.")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        // The menu is loaded but never shown.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
    }

    // The timer repeats the check at the server's interval; 0 leaves it
    // enabled but silent; a refusal at a later tick ends the program; a
    // server out of reach is asked again at the next tick, silently.
    void chequeoPeriodico() {
        Fixture f{QString()};
        QVERIFY(ingresar(f, QStringLiteral("ana"), QStringLiteral("ana123")));
        Temporizador* t = zCommon::instancia()->timerVersion;
        // The server now answers with a zero interval.
        f.tabla(QStringLiteral("UPDATE VersionesModulo SET Timer = 0"));
        f.olvidarComandos();
        // Emitting Timer runs one tick at once instead of waiting for the interval.
        emit t->Timer();
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetVersion")).size(), 1);
        QVERIFY(t->Enabled());
        // The zero interval is taken from the answer while the timer stays enabled.
        QCOMPARE(t->Interval(), 0);

        // The connection string is saved so the unreachable one set next can be put back.
        const QString cadena = CadenaConexion;
        // A short interval makes the later real ticks come quickly.
        t->setInterval(50);
        CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), QStringLiteral("local:no valido"));
        // A failed check leaves the timer on, shows nothing and does not end the program.
        emit t->Timer();
        QVERIFY(t->Enabled());
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(f.seam.finPrograma, -1);
        CadenaConexion = cadena;

        f.tabla(QStringLiteral("UPDATE VersionesModulo SET VersionMinima = '9.0'"));
        // QTRY_COMPARE waits for a real tick to find the new minimum; the refusal ends the program
        // with one message.
        QTRY_COMPARE(f.seam.finPrograma, 0);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QVERIFY(f.seam.mensajes[0].texto.startsWith(QStringLiteral("La version 1.0.1.150 ya no esta autorizada")));
    }

    void timerDetenidoAlCargar() {
        Fixture f;
        Temporizador* t = zCommon::instancia()->timerVersion;
        // Loading leaves the version timer off, and 50 ms later no version query has been sent.
        QVERIFY(!t->Enabled());
        f.olvidarComandos();
        QTest::qWait(50);
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetVersion")).isEmpty());
    }

    // Qt's own dialogs speak Spanish beside the program's messages.
    void traduccionDeQt() {
        // Before the translation is loaded, Qt's own text is still English.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QTranslator* t = CargarTraduccionQt(*qApp);
        QVERIFY2(t, "qtbase_es is not installed (Debian: qt6-translations-l10n)");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
        // The translator is removed before it is deleted, so later tests see English again and the
        // application keeps no pointer to freed memory.
        QApplication::removeTranslator(t);
        delete t;
    }

    // A program folder that cannot be written: said once, not at every write.
    void aReadOnlyProgramFolderIsSaidOnce() {
        Fixture f("");
        // AvisarCarpetaSoloLectura returns whether it warned: true only the first time it finds
        // the folder unwritable.
        QVERIFY(!AvisarCarpetaSoloLectura());  // writable: nothing said
        QTemporaryDir dir;
        QString carpeta = dir.path();
        if (::geteuid() == 0)
            carpeta = "/proc/self";  // root writes anywhere else
        else
            QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EstablecerCarpetaPrograma(carpeta);
        const bool dicho = AvisarCarpetaSoloLectura();
        const bool otraVez = AvisarCarpetaSoloLectura();
        // The folder and its permissions are restored before any QVERIFY, since a failed QVERIFY
        // returns at once and would leave them changed.
        EstablecerCarpetaPrograma(f.carpeta());
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(dicho);
        QVERIFY(!otraVez);
        QCOMPARE(f.seam.mensajes.size(), 1);
        // The message names the folder with native separators and the ini file.
        QVERIFY(f.seam.mensajes[0].texto.contains(QDir::toNativeSeparators(carpeta)));
        QVERIFY(f.seam.mensajes[0].texto.contains("Pelk.ini"));
    }
};

ORV_TEST(TestArranque)
#include "test_arranque.moc"
