// The frame's windows on an X display, as the X server sees them: where a
// window opens when its opener's frame is still being made by the window
// manager, a window larger than the screen, and an opened window that names
// its opener to the window system. The display has no window manager: a
// test plays the first step of one where it needs it.
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <optional>
#include <xcb/xcb.h>

#include "platform/ui/consulta.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

xcb_connection_t* ConexionX() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RaizX() { return xcb_setup_roots_iterator(xcb_get_setup(ConexionX())).data->root; }

// Whether a window manager runs on the display (it names its own window in
// the root's _NET_SUPPORTING_WM_CHECK).
bool HayGestorDeVentanas() {
    xcb_connection_t* c = ConexionX();
    const char nombre[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_atom_t atomo = XCB_NONE;
    if (auto* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nombre - 1, nombre), nullptr)) {
        atomo = a->atom;
        free(a);
    }
    if (atomo == XCB_NONE) return false;
    bool hay = false;
    if (auto* p = xcb_get_property_reply(c, xcb_get_property(c, 0, RaizX(), atomo, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
        hay = xcb_get_property_value_length(p) >= 4;
        free(p);
    }
    return hay;
}

// The place and size of a window as the X server has it, in screen
// coordinates.
QRect GeometriaX(QWidget* w) {
    xcb_connection_t* c = ConexionX();
    const auto ventana = xcb_window_t(w->winId());
    QRect r;
    if (auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, ventana), nullptr)) {
        r.setSize(QSize(g->width, g->height));
        free(g);
    }
    if (auto* t = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, ventana, RaizX(), 0, 0), nullptr)) {
        r.moveTopLeft(QPoint(t->dst_x, t->dst_y));
        free(t);
    }
    return r;
}

// The window that WM_TRANSIENT_FOR of `w` names; 0 when none.
xcb_window_t TransitoriaDe(QWidget* w) {
    xcb_connection_t* c = ConexionX();
    xcb_window_t dueno = 0;
    auto cookie = xcb_get_property(c, 0, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    if (auto* p = xcb_get_property_reply(c, cookie, nullptr)) {
        if (p->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(p) >= 4)
            dueno = *static_cast<xcb_window_t*>(xcb_get_property_value(p));
        free(p);
    }
    return dueno;
}

// Where a window is in the stacking order of the screen (higher is above).
int NivelX(QWidget* w) {
    xcb_connection_t* c = ConexionX();
    int nivel = -1;
    if (auto* arbol = xcb_query_tree_reply(c, xcb_query_tree(c, RaizX()), nullptr)) {
        const xcb_window_t* hijas = xcb_query_tree_children(arbol);
        for (int i = 0; i < xcb_query_tree_children_length(arbol); ++i)
            if (hijas[i] == xcb_window_t(w->winId())) nivel = i;
        free(arbol);
    }
    return nivel;
}

// The first step of a window manager taking a window: a frame window, still
// 1x1, in the window's place, with the window put into it below a title bar
// 20 pixels high. Until the manager lays the frame out, Qt measures the
// window's frame from it.
class MarcoAMedias {
public:
    explicit MarcoAMedias(QWidget* w) {
        xcb_connection_t* c = ConexionX();
        const QRect g = w->geometry();
        m_marco = xcb_generate_id(c);
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_marco, s->root, int16_t(g.x()), int16_t(g.y()), 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, 0, nullptr);
        xcb_map_window(c, m_marco);
        xcb_reparent_window(c, xcb_window_t(w->winId()), m_marco, 0, 0);
        const uint32_t lugar[] = {0, 20};
        xcb_configure_window(c, xcb_window_t(w->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, lugar);
        xcb_flush(c);
    }
    ~MarcoAMedias() {
        xcb_destroy_window(ConexionX(), m_marco);
        xcb_flush(ConexionX());
    }

private:
    xcb_window_t m_marco = 0;
};

class frmX11Origen : public Ventana {
public:
    frmX11Origen() : Ventana(QStringLiteral("frmX11Origen")) {
        auto* l = new QVBoxLayout(this);
        Campo = new QLineEdit(this);
        l->addWidget(Campo);
        setFixedSize(500, 380);
    }
    QLineEdit* Campo;
};

class frmX11Hija : public Ventana {
public:
    frmX11Hija() : Ventana(QStringLiteral("frmX11Hija")) {
        auto* l = new QVBoxLayout(this);
        Salir = new QPushButton(QStringLiteral("Salir"), this);
        l->addWidget(Salir);
        setFixedSize(420, 320);
        on(Salir, &QPushButton::clicked, [this] { close(); });
    }
    QPushButton* Salir;

protected:
    void AlCerrar() override { Devolver(FormaOrigen); }
};

class frmX11Grande : public Ventana {
public:
    frmX11Grande() : Ventana(QStringLiteral("frmX11Grande")) { setFixedSize(1000, 760); }
};

QString Rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class TestVentanasX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!ConexionX()) QSKIP("needs an X display (xvfb-run)");
        if (HayGestorDeVentanas()) QSKIP("plays the window manager's part itself: needs a display without one");
        ORV_VENTANA(frmX11Origen);
        ORV_VENTANA(frmX11Hija);
        ORV_VENTANA(frmX11Grande);
    }

    // An opener whose frame the window manager has only begun to make (so
    // that its frame reads as 1x1) opens a window: the window lies on the
    // screen, wherever the opener is.
    void aWindowOpenedWhileItsOpenersFrameIsHalfMadeLiesOnTheScreen_data() {
        QTest::addColumn<QPoint>("lugar");
        QTest::newRow("abajo a la derecha") << QPoint(5000, 5000);
        QTest::newRow("arriba a la izquierda") << QPoint(-500, -500);
        QTest::newRow("al centro") << QPoint(150, 110);
    }
    void aWindowOpenedWhileItsOpenersFrameIsHalfMadeLiesOnTheScreen() {
        QFETCH(QPoint, lugar);
        std::optional<MarcoAMedias> marco;  // goes after the windows
        Fixture f;
        auto* origen = Ventanas::obtener<frmX11Origen>(QStringLiteral("frmX11Origen"));
        origen->move(lugar);
        origen->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(origen));
        const QRect area = origen->screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(GeometriaX(origen)), qPrintable(Rect(GeometriaX(origen))));
        marco.emplace(origen);
        QTRY_VERIFY2(origen->frameGeometry().width() < origen->width(), qPrintable(Rect(origen->frameGeometry())));
        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmX11Hija>(QStringLiteral("frmX11Hija"));
        origen->AbrirHija(hija);
        QVERIFY(QTest::qWaitForWindowExposed(hija));
        QTRY_VERIFY2(area.contains(GeometriaX(hija)), qPrintable(Rect(GeometriaX(hija))));
        QVERIFY2(area.contains(hija->frameGeometry()), qPrintable(Rect(hija->frameGeometry())));
    }

    // A window larger than the screen starts at the screen's top-left corner.
    void aWindowLargerThanTheScreenStartsAtItsTopLeft() {
        Fixture f;
        auto* v = Ventanas::obtener(QStringLiteral("frmX11Grande"));
        v->move(120, 90);
        v->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QRect area = v->screen()->availableGeometry();
        QTRY_COMPARE(GeometriaX(v).topLeft(), area.topLeft());
        QCOMPARE(v->frameGeometry().topLeft(), area.topLeft());
    }

    // The window system is told which window an opened one belongs to, so
    // that a window manager keeps the two together, the opened one above.
    // Without a window manager nothing raises a clicked window; the stacking
    // that can be seen is the one the program itself makes.
    void anOpenedWindowNamesItsOpenerToTheWindowSystem() {
        Fixture f;
        auto* origen = Ventanas::obtener<frmX11Origen>(QStringLiteral("frmX11Origen"));
        origen->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(origen));
        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmX11Hija>(QStringLiteral("frmX11Hija"));
        origen->AbrirHija(hija);
        QVERIFY(QTest::qWaitForWindowExposed(hija));
        QCOMPARE(TransitoriaDe(hija), xcb_window_t(origen->winId()));
        QCOMPARE(TransitoriaDe(origen), xcb_window_t(0));
        QTest::mouseClick(origen->Campo, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY2(NivelX(hija) > NivelX(origen), qPrintable(QStringLiteral("%1 %2").arg(NivelX(hija)).arg(NivelX(origen))));
        // A window manager activates the clicked opener: the opened window
        // takes the activation back, and the opener's own activation
        // routine does not run.
        const int activaciones = origen->activaciones();
        origen->activateWindow();
        QTest::qWait(300);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(hija));
        QCOMPARE(origen->activaciones(), activaciones);
        // Given back, the opener comes forward, and nothing stays above it.
        QTest::mouseClick(hija->Salir, Qt::LeftButton);
        QTRY_VERIFY(origen->isEnabled() && origen->isActiveWindow());
        auto* otra = Ventanas::obtener<frmX11Hija>(QStringLiteral("frmX11Hija"));
        FormaOrigen = nullptr;
        otra->Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(otra));
        QCOMPARE(TransitoriaDe(otra), xcb_window_t(0));
    }
};

ORV_TEST(TestVentanasX11)
#include "test_ventanas_x11.moc"
