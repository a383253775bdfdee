// The login window as a user meets it: the profiles of Pelk.ini, the checks
// before the login, the server's answer and the session it leaves.
#include <QFile>
#include <QLineEdit>

#include "ayuda.h"
#include "core/arranque.h"
#include "core/session.h"
#include "platform/base/ini.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The DATABASE value is always "OtraBase". WEBSERVICE is written only for a non-null text, so a
// null QString leaves the key absent while "" writes it empty.
void escribirPerfil(const QString& ini, int k, const QString& nombre, const QString& servidor,
                    const QString& webService) {
    const QString s = QStringLiteral("CONEXION%1").arg(k);
    EscribirINI(ini, s, QStringLiteral("NOMBRE"), nombre);
    EscribirINI(ini, s, QStringLiteral("SERVER"), servidor);
    EscribirINI(ini, s, QStringLiteral("DATABASE"), QStringLiteral("OtraBase"));
    if (!webService.isNull()) EscribirINI(ini, s, QStringLiteral("WEBSERVICE"), webService);
}

}  // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init() { LeerLineaComandos(QString()); }

    // CONEXIONES = 2 with a third section in the file: two profiles, the
    // first one chosen, only the names shown.
    void perfiles() {
        Fixture f{QString()};
        // The fixture already supplies profile 1, the demo profile checked below. Section 3 is
        // written but lies outside the count of 2.
        escribirPerfil(ArchivoINI, 2, QStringLiteral("AGENCIA NORTE"), QStringLiteral("local:Agencia02"), "0");
        escribirPerfil(ArchivoINI, 3, QStringLiteral("SOBRANTE"), QStringLiteral("local:Otro"), "0");
        EscribirINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"), QStringLiteral("2"));
        auto* w = abrirLogin(f);
        QCOMPARE(w->IdConexion->ListCount(), 2);
        // The first profile is selected and the visible text is the name only.
        QCOMPARE(w->IdConexion->Row(), 0);
        QCOMPARE(w->IdConexion->Text(), QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL)"));
        // Fila(1) returns the whole row behind the name: server, database, two empty values and
        // the mark.
        QCOMPARE(w->IdConexion->Fila(1), (QStringList{QStringLiteral("AGENCIA NORTE"), QStringLiteral("local:Agencia02"),
                                                       QStringLiteral("OtraBase"), QString(), QString(),
                                                       QStringLiteral("0")}));
        capturar(w, QStringLiteral("login"));
    }

    // A damaged count lists the profiles the file holds, never empty ones.
    void cuentaDanada_data() {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<int>("perfiles");
        // Counts larger than the sections ("1e20", "2000" and a long hexadecimal) list only the 2
        // profiles the file holds.
        QTest::newRow("enorme") << QStringLiteral("1e20") << 2;
        QTest::newRow("mas que secciones") << QStringLiteral("2000") << 2;
        QTest::newRow("hexadecimal largo") << QStringLiteral("&HFFFFFFFFFFFFFFFFFF") << 2;
        // A negative count lists nothing.
        QTest::newRow("negativa") << QStringLiteral("-3") << 0;
        // "1.9" lists 1 profile, so the fraction is dropped, not rounded.
        QTest::newRow("menor") << QStringLiteral("1.9") << 1;
    }
    void cuentaDanada() {
        QFETCH(QString, cuenta);
        QFETCH(int, perfiles);
        Fixture f{QString()};
        escribirPerfil(ArchivoINI, 2, QStringLiteral("AGENCIA NORTE"), QStringLiteral("local:Agencia02"), "0");
        EscribirINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"), cuenta);
        auto* w = abrirLogin(f);
        QCOMPARE(w->IdConexion->ListCount(), perfiles);
    }

    void validaciones_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin usuario") << "" << "ana123" << "Ingrese codigo de usuario";
        QTest::newRow("sin clave") << "ana" << "" << "Ingrese su contraseña";
    }
    void validaciones() {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        Fixture f{QString()};
        auto* w = abrirLogin(f);
        escribirYEntrar(w, usuario, clave);
        QCOMPARE(f.seam.mensajes.size(), 1);
        // QTEST compares against the "mensaje" column of the current data row.
        QTEST(f.seam.textos().value(0), "mensaje");
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        // Each refusal is an Information box titled "Error", and no ruxGetUsuarios query runs.
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetUsuarios")).isEmpty());
        // Focus goes to the user field even when only the password was missing.
        QCOMPARE(QApplication::focusWidget(), w->tUsuario);
    }

    // A profile marked "1" never reaches the database; "0", "" or no key
    // log in through it.
    void perfilWebService_data() {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("baseDatos");
        // "1" gives the message "No implementado" and no command runs.
        QTest::newRow("1") << "1" << false;
        // "0", "" and a missing key all log in through the database.
        QTest::newRow("0") << "0" << true;
        QTest::newRow("vacio") << "" << true;
        QTest::newRow("sin clave") << QString() << true;
    }
    void perfilWebService() {
        QFETCH(QString, marca);
        QFETCH(bool, baseDatos);
        Fixture f{QString()};
        // Removing the file makes profile 1 the only one and its mark exactly the one written.
        QFile::remove(ArchivoINI);
        EscribirINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"), QStringLiteral("1"));
        escribirPerfil(ArchivoINI, 1, QStringLiteral("ORVANTA WEB"), QStringLiteral("local:OrvantaOne"), marca);
        escribirYEntrar(abrirLogin(f), QStringLiteral("ana"), QStringLiteral("ana123"));
        if (baseDatos) {
            QVERIFY(f.seam.mensajes.isEmpty());
            QCOMPARE(f.comandosCon(QStringLiteral("ruxGetUsuarios")).size(), 1);
            QVERIFY(Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
        } else {
            QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("No implementado")});
            QVERIFY(f.comandos().isEmpty());
            QVERIFY(Ventanas::cargada(QStringLiteral("fLogin")));
        }
    }

    // The server refuses: its text is shown, the window keeps its values and
    // nothing of the session is set. The same answer for an unknown user.
    void ingresoRechazado_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::newRow("clave") << "ana" << "otra";
        QTest::newRow("usuario") << "nadie" << "ana123";
        // Apostrophes in both fields get the same refusal. The Usuarios table still holds 3 rows
        // afterwards, so the typed text did not change it.
        QTest::newRow("apostrofe") << "o'brien" << "x'; drop table usuarios; --";
    }
    void ingresoRechazado() {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        Fixture f{QString()};
        auto* w = abrirLogin(f);
        w->tUsuario->setText(usuario);
        w->tClave->setText(clave);
        QTest::mouseClick(w->cLogIn, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Usuario o contraseña incorrectos")});
        QVERIFY(Ventanas::cargada(QStringLiteral("fLogin")));
        // The typed user is kept, no session user is set, no menu is loaded, and Conexion is left
        // closed.
        QCOMPARE(w->tUsuario->text(), usuario);
        QVERIFY(UsuarioActual.isEmpty());
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMenu")));
        QVERIFY(!Conexion.abierta());
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Usuarios")).valor(0, 0).i(), 3);
    }

    // Enter on the focused "Ingresar" logs in, as a click does.
    void enterEnIngresar() {
        Fixture f{QString()};
        auto* w = abrirLogin(f);
        QTest::keyClicks(w->tUsuario, QStringLiteral("ana"));
        QTest::keyClick(w->tUsuario, Qt::Key_Return);
        // The focus move may take effect after the key event returns, so QTRY_VERIFY polls for it.
        QTRY_VERIFY(w->tClave->hasFocus());
        QTest::keyClicks(w->tClave, QStringLiteral("ana123"));
        w->cLogIn->setFocus();
        QTRY_VERIFY(w->cLogIn->hasFocus());
        // Return on the focused button logs in as a click does.
        QTest::keyClick(w->cLogIn, Qt::Key_Return);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(UsuarioActual, QStringLiteral("ana"));
        QVERIFY(Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
    }

    void usuarioInactivo() {
        Fixture f{QString()};
        // With Activo set to 0, luis gets the inactive message even with his right password.
        f.tabla(QStringLiteral("UPDATE Usuarios SET Activo = 0 WHERE IdUsuario = 'luis'"));
        escribirYEntrar(abrirLogin(f), QStringLiteral("luis"), QStringLiteral("luis123"));
        QCOMPARE(f.seam.textos(),
                 QStringList{QStringLiteral("El usuario esta inactivo, consulte con el administrador del sistema")});
    }

    // Typed capitals arrive in lower case, in the user id and the password;
    // the login then sets the session and records the login time of that
    // user only.
    void ingresoTecleado() {
        Fixture f{QString()};
        auto* w = abrirLogin(f);
        // Typed capitals become lower case in both fields, as the next two checks show.
        QTest::keyClicks(w->tUsuario, QStringLiteral("MARTA"));
        QTest::keyClicks(w->tClave, QStringLiteral("Marta123"));
        QCOMPARE(w->tUsuario->text(), QStringLiteral("marta"));
        QCOMPARE(w->tClave->text(), QStringLiteral("marta123"));
        QTest::mouseClick(w->cLogIn, Qt::LeftButton);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(UsuarioActual, QStringLiteral("marta"));
        QCOMPARE(NombreUsuario, QStringLiteral("MARTA ELENA GIRON"));
        QVERIFY(ReiniciarClave);  // marta must change her password
        QVERIFY(Ventanas::cargada(QStringLiteral("frmMenu"))->isVisible());
        // The login window unloads after the click has returned, so its absence is polled.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("fLogin")));
        // Only marta has a LastLogin afterwards, so the login time is stamped on that user alone.
        const Recordset u = f.tabla(QStringLiteral("SELECT IdUsuario FROM Usuarios WHERE LastLogin IS NOT NULL"));
        QCOMPARE(u.RecordCount(), 1);
        QCOMPARE(u.valor(0, 0).str(), QStringLiteral("marta"));
        // finPrograma stays -1 here, unlike the 0 left by "Salir" in teclasYSalir.
        QCOMPARE(f.seam.finPrograma, -1);
    }

    // Enter and Esc move between the fields; "Salir" ends the program.
    void teclasYSalir() {
        Fixture f{QString()};
        auto* w = abrirLogin(f);
        w->tUsuario->setFocus();
        // Return moves forward to the password and Esc moves back to the user.
        QTest::keyClick(w->tUsuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->tClave);
        QTest::keyClick(w->tClave, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->tUsuario);
        QTest::mouseClick(w->cSalir, Qt::LeftButton);
        // "Salir" sets finPrograma to 0 and runs no command.
        QCOMPARE(f.seam.finPrograma, 0);
        QVERIFY(f.comandos().isEmpty());
    }

    // A -c row that is not in the list: the fields are filled, the user chooses.
    void conexionInexistente() {
        Fixture f{QString()};
        // Row 5 is not in the list. The user is filled in, but no login runs and no menu opens.
        IniciarPrograma(QStringLiteral("-u ana -p ana123 -c 5"));
        auto* w = qobject_cast<fLogin*>(Ventanas::cargada(QStringLiteral("fLogin")));
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->tUsuario->text(), QStringLiteral("ana"));
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMenu")));
    }
};

ORV_TEST(TestLogin)
#include "test_login.moc"
