// The password change as the menu opens it, and the forced change.
#include "ayuda.h"
#include "core/arranque.h"
#include "core/password.h"
#include "core/session.h"
#include "localserver/server.h"
#include "platform/ui/consulta.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The menu, hidden, and the password window opened from it as option "ZZZ".
frmSys_Password* abrirDesdeMenu(Fixture& f, frmMenu** menu = nullptr) {
    // Opens the menu hidden-free, then dispatches option "ZZZ" through AbrirOpcion exactly as a
    // click on the menu would, so the menu is hidden and the password window is loaded.
    auto* m = f.abrir<frmMenu>(QStringLiteral("frmMenu"));
    if (menu) *menu = m;
    m->AbrirOpcion(QStringLiteral("ZZZ"));
    // qobject_cast yields null when no window of that class is loaded, and then the wait is
    // skipped and null is returned.
    auto* p = qobject_cast<frmSys_Password*>(Ventanas::cargada(QStringLiteral("frmSys_Password")));
    // Waiting for activation lets later key clicks and focus checks land in the password window.
    if (p) esperarActiva(p);
    return p;
}

// The stored value is checked with localserver::VerificarClave rather than compared as text, since
// the table does not keep the password as typed.
bool claveGuardada(Fixture& f, const QString& usuario, const QString& clave) {
    const QString guardada =
        f.tabla(QStringLiteral("SELECT Clave FROM Usuarios WHERE IdUsuario = ?"), {usuario}).valor(0, 0).str();
    return localserver::VerificarClave(clave, guardada);
}

}  // namespace

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function; here it reads an empty command line first.
    void init() { LeerLineaComandos(QString()); }

    // The checks before the call, and what the call carries: the current
    // password as typed, the new one trimmed.
    void validaciones_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("repetida");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("comando");
        // " ana123 " trims to the current password, so the window refuses it locally and no
        // ruxSetUsuarios call is made.
        QTest::newRow("misma con blancos") << "ana123" << " ana123 " << "ana123" << "La clave no puede ser la misma que la actual" << "";
        // nueva1 and NUEVA1 differ, so the check stops before the call.
        QTest::newRow("no concuerda") << "ana123" << "nueva1" << "NUEVA1" << "LA NUEVA CLAVE NO CONCUERDA" << "";
        // The current password keeps its leading blank and the server rejects it, while the new
        // one loses its trailing blank.
        QTest::newRow("actual invalida") << " ana123" << "nueva1 " << "nueva1" << "CLAVE ACTUAL INVALIDA"
            << "Exec ruxSetUsuarios @IDUSUARIO='ana', @CLAVE=' ana123', @NUEVA='nueva1', @OPCION='02'";
        // An empty new password passes the local checks; the refusal comes from the server's
        // answer.
        QTest::newRow("vacia la decide el servidor") << "ana123" << "" << "" << "LA NUEVA CLAVE NO PUEDE QUEDAR EN BLANCO"
            << "Exec ruxSetUsuarios @IDUSUARIO='ana', @CLAVE='ana123', @NUEVA='', @OPCION='02'";
    }
    void validaciones() {
        QFETCH(QString, anterior);
        QFETCH(QString, nueva);
        QFETCH(QString, repetida);
        QFETCH(QString, mensaje);
        QFETCH(QString, comando);
        Fixture f;
        auto* p = abrirDesdeMenu(f);
        p->cAnterior->setText(anterior);
        p->cActual->setText(nueva);
        p->cActual2->setText(repetida);
        f.olvidarComandos();
        QTest::mouseClick(p->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        // Only the mismatch message carries the "OrvantaVentas" title; the other three use
        // "Error".
        QCOMPARE(f.seam.mensajes[0].titulo,
                 mensaje == QLatin1String("LA NUEVA CLAVE NO CONCUERDA") ? QStringLiteral("OrvantaVentas")
                                                                         : QStringLiteral("Error"));
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetUsuarios")), comando.isEmpty() ? QStringList() : QStringList{comando});
        // After any refusal the window stays loaded, the typed field is kept and ana's stored
        // password is unchanged.
        QVERIFY(Ventanas::cargada(QStringLiteral("frmSys_Password")));
        QCOMPARE(p->cAnterior->text(), anterior);
        QVERIFY(claveGuardada(f, QStringLiteral("ana"), QStringLiteral("ana123")));
    }

    // marta must change her password: typed capitals are lower-cased; the
    // change closes the window silently, clears the mark, brings the menu
    // back, and the new password opens the next login.
    void cambioForzado() {
        // An empty user name leaves nobody logged in, so ingresar runs the real login.
        Fixture f{QString()};
        auto* m = ingresar(f, QStringLiteral("marta"), QStringLiteral("marta123"));
        QVERIFY(m && ReiniciarClave);
        auto* p = abrirDesdeMenu(f);
        QVERIFY(m->isHidden());
        QTest::keyClicks(p->cAnterior, QStringLiteral("marta123"));
        QTest::keyClick(p->cAnterior, Qt::Key_Return);
        // Return in the current-password field moves the focus on to the new one.
        QCOMPARE(QApplication::focusWidget(), p->cActual);
        QTest::keyClicks(p->cActual, QStringLiteral("Compras2025"));
        QTest::keyClicks(p->cActual2, QStringLiteral("COMPRAS2025"));
        QCOMPARE(p->cActual->text(), QStringLiteral("compras2025"));
        capturar(p, QStringLiteral("password"));
        QTest::mouseClick(p->btActualizar, Qt::LeftButton);
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(!ReiniciarClave);
        // QTRY_VERIFY polls, since the window may unload only after the click has returned.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmSys_Password")));
        QVERIFY(m->isVisible());
        // -1 means the program was not ended; salir expects 0 when it ends.
        QCOMPARE(f.seam.finPrograma, -1);
        QVERIFY(claveGuardada(f, QStringLiteral("marta"), QStringLiteral("compras2025")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT ResetPassword FROM Usuarios WHERE IdUsuario = 'marta'")).valor(0, 0).i(), 0);
    }

    // "Salir": with the mark set the program ends; without it the menu comes back.
    void salir_data() {
        QTest::addColumn<bool>("reiniciar");
        QTest::newRow("con marca") << true;
        QTest::newRow("sin marca") << false;
    }
    void salir() {
        QFETCH(bool, reiniciar);
        Fixture f;
        frmMenu* m = nullptr;
        auto* p = abrirDesdeMenu(f, &m);
        // The mark is set after the window opens, so its value at the click decides the outcome.
        ReiniciarClave = reiniciar;
        QTest::mouseClick(p->btRegresar, Qt::LeftButton);
        if (reiniciar) {
            QCOMPARE(f.seam.finPrograma, 0);
            QVERIFY(m->isHidden());
        } else {
            QCOMPARE(f.seam.finPrograma, -1);
            QVERIFY(m->isVisible());
            QVERIFY(esperarActiva(m));
        }
    }
};

ORV_TEST(TestPassword)
#include "test_password.moc"
