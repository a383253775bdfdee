// The program on an X display with a window manager, driven as a buyer
// drives it: real clicks and keys through the XTEST extension, which the X
// server delivers to whatever lies under the pointer or has the keyboard
// when it gets them. The window manager is the one ORV_GESTOR names; the
// test starts it on its display.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "core/menu.h"
#include "core/windows/ayuda.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

// A client of the display of its own. The input it fakes reaches the
// program as the X server delivers it, and a window it makes is another
// program's.
class Escritorio {
public:
    Escritorio() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_raiz = s->root;
        m_visual = s->root_visual;
    }
    ~Escritorio() {
        if (m_otra) xcb_destroy_window(m_c, m_otra);
        xcb_disconnect(m_c);
    }
    Escritorio(const Escritorio&) = delete;

    bool valido() const { return !xcb_connection_has_error(m_c); }

    // Whether a window manager runs (it names its window in the root's
    // _NET_SUPPORTING_WM_CHECK).
    bool hayGestor() {
        bool hay = false;
        const xcb_atom_t atomo = this->atomo("_NET_SUPPORTING_WM_CHECK");
        auto cookie = xcb_get_property(m_c, 0, m_raiz, atomo, XCB_ATOM_WINDOW, 0, 1);
        if (auto* p = xcb_get_property_reply(m_c, cookie, nullptr)) {
            hay = xcb_get_property_value_length(p) >= 4;
            free(p);
        }
        return hay;
    }

    void clic(QPoint p) {
        mover(p);
        boton(true);
        boton(false);
    }
    void mover(QPoint p) { fingir(XCB_MOTION_NOTIFY, 0, p); }
    void boton(bool abajo) { fingir(abajo ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, {}); }
    // Keys without Shift: digits, Tab.
    void tecla(xcb_keysym_t simbolo) {
        const xcb_keycode_t codigo = codigoDe(simbolo);
        QVERIFY2(codigo != 0, "the keyboard has no such key");
        fingir(XCB_KEY_PRESS, codigo, {});
        fingir(XCB_KEY_RELEASE, codigo, {});
    }
    void escribir(const QString& texto) {
        for (const QChar c : texto) tecla(xcb_keysym_t(c.unicode()));
    }

    // The window manager's frame of a window: the window, or the ancestor of
    // it that is a child of the root, in screen coordinates.
    QRect marco(QWidget* w) {
        xcb_window_t actual = xcb_window_t(w->winId());
        for (;;) {
            auto* t = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, actual), nullptr);
            if (!t) break;
            const xcb_window_t padre = t->parent;
            free(t);
            if (padre == m_raiz || padre == XCB_NONE) break;
            actual = padre;
        }
        QRect r;
        if (auto* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, actual), nullptr)) {
            r = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
            free(g);
        }
        return r;
    }

    // A window of another program at the top-left corner of the screen.
    void abrirOtroPrograma(QRect lugar) {
        m_otra = xcb_generate_id(m_c);
        const uint32_t blanco[] = {0xffffff};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_otra, m_raiz, int16_t(lugar.x()), int16_t(lugar.y()),
                          uint16_t(lugar.width()), uint16_t(lugar.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          m_visual, XCB_CW_BACK_PIXEL, blanco);
        // Placed where it asks to be (USPosition, USSize).
        uint32_t pistas[18] = {};
        pistas[0] = 1 | 2;
        pistas[1] = uint32_t(lugar.x());
        pistas[2] = uint32_t(lugar.y());
        pistas[3] = uint32_t(lugar.width());
        pistas[4] = uint32_t(lugar.height());
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_otra, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                            18, pistas);
        const char titulo[] = "Correo";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_otra, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof titulo - 1, titulo);
        xcb_map_window(m_c, m_otra);
        sincronizar();
    }
    QRect otroPrograma() {
        if (!m_otra) return {};
        QRect r;
        auto cookie = xcb_translate_coordinates(m_c, m_otra, m_raiz, 0, 0);
        if (auto* t = xcb_translate_coordinates_reply(m_c, cookie, nullptr)) {
            r.moveTopLeft(QPoint(t->dst_x, t->dst_y));
            free(t);
        }
        if (auto* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, m_otra), nullptr)) {
            r.setSize(QSize(g->width, g->height));
            free(g);
        }
        return r;
    }

private:
    // A round trip: the server has handled every request sent before.
    void sincronizar() { free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    void fingir(uint8_t tipo, uint8_t detalle, QPoint p) {
        xcb_test_fake_input(m_c, tipo, detalle, XCB_CURRENT_TIME, tipo == XCB_MOTION_NOTIFY ? m_raiz : XCB_NONE,
                            int16_t(p.x()), int16_t(p.y()), 0);
        sincronizar();
    }

    xcb_atom_t atomo(const char* nombre) {
        xcb_atom_t a = XCB_NONE;
        auto cookie = xcb_intern_atom(m_c, 0, uint16_t(strlen(nombre)), nombre);
        if (auto* r = xcb_intern_atom_reply(m_c, cookie, nullptr)) {
            a = r->atom;
            free(r);
        }
        return a;
    }

    xcb_keycode_t codigoDe(xcb_keysym_t simbolo) {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const int cuantos = setup->max_keycode - setup->min_keycode + 1;
        auto cookie = xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(cuantos));
        xcb_keycode_t hallado = 0;
        if (auto* r = xcb_get_keyboard_mapping_reply(m_c, cookie, nullptr)) {
            const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(r);
            for (int k = 0; k < cuantos && !hallado; ++k)
                if (simbolos[k * r->keysyms_per_keycode] == simbolo) hallado = xcb_keycode_t(setup->min_keycode + k);
            free(r);
        }
        return hallado;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_raiz = 0;
    xcb_visualid_t m_visual = 0;
    xcb_window_t m_otra = 0;
};

namespace {

constexpr xcb_keysym_t kTab = 0xff09;

QPoint centroGlobal(QWidget* w, QRect r = {}) { return w->mapToGlobal((r.isNull() ? w->rect() : r).center()); }

// What the user has before them: the windows shown (by class) and the
// messages shown so far.
struct Vista {
    QStringList ventanas;
    QStringList mensajes;
};

Vista Mirar(const Fixture& f) {
    Vista v;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty()) v.ventanas << w->objectName();
    v.ventanas.sort();
    v.mensajes = f.seam.textos();
    return v;
}

QString Texto(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

}  // namespace

class TestEscritorio : public QObject {
    Q_OBJECT
    std::unique_ptr<Escritorio> m_esc;
    QProcess m_gestor;
    QTemporaryDir m_casa;  // the window manager's home: it touches nothing else
    int m_intervalo = 400;  // the desktop's longest interval of a double click

    // Lets the program handle what the X server delivered until nothing
    // more comes for a moment.
    static void asentar() {
        for (int i = 0; i < 6; ++i) QTest::qWait(50);
    }

    // The menu, with the group of an option chosen so that the option is in
    // sight; returns the option's place on the screen.
    QPoint prepararMenu(Fixture& f, const QString& codigo) {
        auto* m = f.abrir<frmMenu>(QStringLiteral("frmMenu"));
        if (!m || !QTest::qWaitForWindowExposed(m)) return {};
        QString grupo = QStringLiteral("EA");
        const Recordset rs = f.tabla(QStringLiteral("SELECT IdPadre FROM MenuOpciones WHERE IdModulo = 'QV' AND IdMenu = ?"),
                                     {codigo});
        if (!rs.vacio()) grupo = rs.valor(0, 0).str();
        QTreeWidgetItem* g = itemCon(m->lvMenu, grupo, 0);
        if (!g) return {};
        clicItem(m->lvMenu, g);
        QTreeWidgetItem* it = itemCon(m->lvOpciones, codigo, 1);
        if (!it) return {};
        m->lvOpciones->scrollToItem(it);
        return centroGlobal(m->lvOpciones->viewport(), m->lvOpciones->visualItemRect(it));
    }

    // Opens an option of the menu with a click of the left button, or with
    // a double click, as the window system delivers them: the first click
    // goes to the menu, and once the program has handled it (the option's
    // window is on the screen) the second press goes to whatever lies under
    // the pointer then. Qt's longest interval of a double click is made long
    // for the second press only, so that a slow opening still makes one.
    Vista abrirOpcion(Fixture& f, const QString& codigo, bool doble) {
        const QPoint punto = prepararMenu(f, codigo);
        if (punto.isNull()) return {};
        f.seam.limpiar();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
        m_esc->clic(punto);
        const DestinoMenu* destino = DestinoDe(codigo);
        const bool abierta = QTest::qWaitFor([&] {
            Ventana* v = destino ? Ventanas::cargada(destino->clase) : nullptr;
            return !f.seam.mensajes.isEmpty() || (v && v->isVisible() && v->windowHandle() && v->windowHandle()->isExposed());
        }, 20000);
        if (!abierta) return {};
        asentar();
        if (doble) {
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
            m_esc->boton(true);
            m_esc->boton(false);
            asentar();
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_intervalo);
        }
        return Mirar(f);
    }

    static void cerrarTodo() {
        Ventanas::descargarTodas();
        QTest::qWait(100);
    }

private slots:
    void initTestCase() {
        const QString gestor = qEnvironmentVariable("ORV_GESTOR");
        if (gestor.isEmpty()) QSKIP("needs ORV_GESTOR, a window manager to start on the display");
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X display (xvfb-run)");
        m_intervalo = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        m_esc = std::make_unique<Escritorio>();
        QVERIFY(m_esc->valido());
        QVERIFY2(!m_esc->hayGestor(), "the display has a window manager already");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.insert(QLatin1String(v), m_casa.path());
        m_gestor.setProcessEnvironment(env);
        m_gestor.setWorkingDirectory(m_casa.path());
        m_gestor.setProcessChannelMode(QProcess::MergedChannels);
        m_gestor.start(gestor, {});
        QVERIFY2(m_gestor.waitForStarted(10000), qPrintable(gestor));
        QVERIFY2(QTest::qWaitFor([this] { return m_esc->hayGestor(); }, 30000), qPrintable(m_gestor.readAll()));
        QTest::qWait(500);  // its panels, and the work area they leave
    }

    void cleanupTestCase() {
        if (m_gestor.state() == QProcess::NotRunning) return;
        m_gestor.terminate();
        if (!m_gestor.waitForFinished(5000)) m_gestor.kill();
        m_gestor.waitForFinished(5000);
    }

    void cleanup() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_intervalo); }

    // Every option of the menu opened with a single click, then with a
    // double click. The double click shows what the single click shows (the
    // option's window, and only the windows it opens by itself, with the
    // same messages): the second click that lands on the new window is a
    // single press there, never a double click of it that opens an editor.
    // Every window the option shows lies wholly on the screen, frame
    // included, also one designed larger than the screen.
    void aDoubleClickedOptionOpensItsWindowAlone_data() {
        QTest::addColumn<QString>("codigo");
        for (const DestinoMenu& d : TablaMenu()) QTest::newRow(qPrintable(d.codigo)) << d.codigo;
    }
    void aDoubleClickedOptionOpensItsWindowAlone() {
        QFETCH(QString, codigo);
        Fixture f;
        const Vista sencillo = abrirOpcion(f, codigo, false);
        QVERIFY2(!sencillo.ventanas.isEmpty(), "the option could not be opened");
        QVERIFY2(!sencillo.ventanas.contains(QStringLiteral("frmMenu")) || codigo == QLatin1String("CM13"),
                 qPrintable(sencillo.ventanas.join(' ')));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->objectName().isEmpty()) continue;
            const QRect marco = m_esc->marco(w);
            QVERIFY2(area.contains(marco), qPrintable(QStringLiteral("%1: %2 off %3")
                                                          .arg(w->objectName(), Texto(marco), Texto(area))));
        }
        cerrarTodo();

        const Vista doble = abrirOpcion(f, codigo, true);
        QCOMPARE(doble.ventanas, sencillo.ventanas);
        QCOMPARE(doble.mensajes, sencillo.mensajes);
        cerrarTodo();
    }

    // A code typed into a field whose check runs when the user leaves it
    // (the new order's supplier) stays when its window stops being the
    // active one: for the disabled list that waits for it (a click on the
    // list hands the activation straight back), or for another program.
    // Leaving the field with Tab then checks it as before: an unknown code
    // is emptied.
    void aTypedCodeSurvivesTheWindowLosingActivation_data() {
        QTest::addColumn<bool>("otroPrograma");
        QTest::newRow("la lista que espera") << false;
        QTest::newRow("otro programa") << true;
    }
    void aTypedCodeSurvivesTheWindowLosingActivation() {
        QFETCH(bool, otroPrograma);
        Fixture f;
        Ventana* lista = f.abrir(QStringLiteral("frmMov_OrdenesCon"));
        QVERIFY(lista && QTest::qWaitForWindowExposed(lista));
        asentar();
        m_esc->clic(centroGlobal(lista->control<QWidget>(QStringLiteral("cNuevo"))));
        Ventana* nueva = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((nueva = Ventanas::cargada(QStringLiteral("frmMov_OrdenesNew"))) &&
                                     nueva->isActiveWindow(),
                                 20000);
        QVERIFY(!lista->isEnabled());
        auto* codigo = nueva->control<QLineEdit>(QStringLiteral("IdProveedor"));
        asentar();
        m_esc->clic(centroGlobal(codigo));
        QTRY_VERIFY(codigo->hasFocus());
        m_esc->escribir(QStringLiteral("99999"));
        QTRY_COMPARE(codigo->text(), QStringLiteral("99999"));
        f.olvidarComandos();

        // The windows that the window system activates meanwhile.
        QList<QPointer<QWindow>> activadas;
        const QMetaObject::Connection c =
            connect(qApp, &QGuiApplication::focusWindowChanged, this, [&activadas](QWindow* w) { activadas << w; });
        if (otroPrograma) {
            m_esc->abrirOtroPrograma(QRect(0, 0, 120, 120));
            QTRY_VERIFY_WITH_TIMEOUT(m_esc->otroPrograma().isValid(), 10000);
            QVERIFY(!m_esc->marco(nueva).intersects(m_esc->otroPrograma()));
            m_esc->clic(m_esc->otroPrograma().center());
            QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::focusWindow(), 10000);
            asentar();
            QCOMPARE(codigo->text(), QStringLiteral("99999"));
            m_esc->clic(centroGlobal(codigo));
        } else {
            // A place of the list that the new order leaves in sight.
            const QRect tapado = m_esc->marco(nueva);
            QPoint punto;
            for (int y = 10; y < lista->height() && punto.isNull(); y += 20)
                for (int x = 10; x < lista->width() && punto.isNull(); x += 20)
                    if (!tapado.contains(lista->mapToGlobal(QPoint(x, y)))) punto = lista->mapToGlobal(QPoint(x, y));
            QVERIFY(!punto.isNull());
            m_esc->clic(punto);
            QTRY_VERIFY_WITH_TIMEOUT(activadas.contains(lista->windowHandle()), 10000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(nueva->isActiveWindow() && codigo->hasFocus(), 10000);
        asentar();
        disconnect(c);
        QCOMPARE(codigo->text(), QStringLiteral("99999"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetProveedores")).isEmpty());

        m_esc->tecla(kTab);
        QTRY_VERIFY(!codigo->hasFocus());
        QTRY_COMPARE(codigo->text(), QString());
        const QStringList consultas = f.comandosCon(QStringLiteral("ruxGetProveedores"));
        QCOMPARE(consultas.size(), 1);
        QVERIFY2(consultas[0].contains(QStringLiteral("'99999'")), qPrintable(consultas[0]));
    }
};

ORV_TEST(TestEscritorio)
#include "test_escritorio.moc"
