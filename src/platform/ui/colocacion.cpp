#include "platform/ui/colocacion.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace orv {

namespace {

// No side of a real frame is larger: a title bar, even on a large screen,
// is a few dozen pixels high.
constexpr int kMarcoMayor = 128;

bool Creible(const QMargins& m) {
    for (int lado : {m.left(), m.top(), m.right(), m.bottom()})
        if (lado < 0 || lado > kMarcoMayor) return false;
    return true;
}

bool Enmarcable(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    return (tipo == Qt::Window || tipo == Qt::Dialog) && !(w->windowFlags() & Qt::FramelessWindowHint);
}

bool Extendida(const QWidget* w) {
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

// The frame's top-left corner that the program asked for with move(): a
// window moved before it was made keeps that corner as its position; one
// moved afterwards has it as its frame's corner when its frame was known.
QPoint EsquinaPedida(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    const QMargins medido(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    return Creible(medido) ? f.topLeft() : g.topLeft();
}

// The screen a window opens on: its opener's, else the one where it was
// asked to be, else its own.
QScreen* PantallaPara(const QWidget* w, std::optional<QPoint> pedida) {
    if (const QWindow* h = w->windowHandle(); h && h->transientParent() && h->transientParent()->screen())
        return h->transientParent()->screen();
    if (pedida)
        if (QScreen* s = QGuiApplication::screenAt(*pedida)) return s;
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// The size a window takes on an area: its own, shrunk to fit the area with
// its frame, never below its minimum size.
QSize TamanoQueCabe(const QWidget* w, const QRect& area, const QMargins& marco) {
    return w->size().boundedTo(area.size().shrunkBy(marco)).expandedTo(w->minimumSize());
}

class Colocador : public QObject {
public:
    explicit Colocador(QWidget* ventana) : QObject(ventana), m_ventana(ventana) {
        setObjectName(QStringLiteral("orv_colocador"));
        ventana->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_ventana) {
            switch (e->type()) {
            case QEvent::Show:
                if (e->spontaneous()) break;
                vigilarNativa();
                if (!m_colocada) {
                    colocar();
                } else {
                    m_asentada = false;
                    m_correcciones = 0;
                    mantener(true);
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                if (m_ajustando || !m_colocada || !m_ventana->isVisible()) break;
                if (!e->spontaneous()) {
                    mantener(false);  // the program moved or resized it: its size is kept
                } else if (!m_asentada && m_correcciones < 4) {
                    // The window manager placed it, before its frame was known.
                    ++m_correcciones;
                    mantener(true);
                }
                break;
            default:
                break;
            }
        } else if (o == m_nativa && e->type() == QEvent::Expose && !m_asentada) {
            // Shown on the screen: its frame is the window manager's now.
            QMetaObject::invokeMethod(
                this, [this] { if (m_ventana && m_ventana->isVisible() && !m_asentada) mantener(true); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void vigilarNativa() {
        QWindow* h = m_ventana->windowHandle();
        if (h == m_nativa) return;
        if (m_nativa) m_nativa->removeEventFilter(this);
        m_nativa = h;
        if (h) h->installEventFilter(this);
    }

    void colocar() {
        m_colocada = true;
        QWidget* w = m_ventana;
        if (Extendida(w)) return;
        std::optional<QPoint> pedida;
        if (w->testAttribute(Qt::WA_Moved)) pedida = EsquinaPedida(w);
        QScreen* pantalla = PantallaPara(w, pedida);
        if (!pantalla) return;
        m_marco = MarcoProbable(w);
        // Its place is set even when it is already there: the window
        // manager then keeps it.
        acomodar(pantalla->availableGeometry(), pedida, true, true);
    }

    // Keeps the window on the screen; `abriendo` while it opens (shown, and
    // its frame still being made), when it is also shrunk to fit.
    void mantener(bool abriendo) {
        QWidget* w = m_ventana;
        if (!w->isVisible() || Extendida(w) || !w->screen()) return;
        const std::optional<QMargins> propio = MarcoConocido(w);
        if (propio) {
            m_marco = *propio;
            m_asentada = true;
        }
        const QRect exterior = w->geometry().marginsAdded(m_marco);
        acomodar(w->screen()->availableGeometry(), exterior.topLeft(), abriendo, false);
    }

    // Puts the window on the area, its frame included, where it was asked to
    // be (centred when nowhere): moved in so that it fits, and, while it
    // opens, shrunk to fit. The client area's place is set: where the
    // window manager puts the frame around it does not depend on how it
    // reads a frame's corner.
    void acomodar(const QRect& area, std::optional<QPoint> pedida, bool abriendo, bool siempre) {
        QWidget* w = m_ventana;
        const QPoint esquina(m_marco.left(), m_marco.top());
        const QSize tamano = abriendo && !m_tamanoPropio ? TamanoQueCabe(w, area, m_marco) : w->size();
        const QRect lugar(PosicionEnPantalla(area, tamano, m_marco, pedida) + esquina, tamano);
        if (!siempre && lugar == w->geometry()) return;
        ajustar(lugar);
        if (w->size() == tamano) return;
        // A window that keeps a size of its own (its resize routine sets it
        // back) keeps it, at the corner where it fits best.
        m_tamanoPropio = true;
        ajustar(QRect(PosicionEnPantalla(area, w->size(), m_marco, pedida) + esquina, w->size()));
    }

    // The window's own moves and resizes that this causes are not seen.
    void ajustar(const QRect& lugar) {
        m_ajustando = true;
        m_ventana->setGeometry(lugar);
        m_ajustando = false;
    }

    QPointer<QWidget> m_ventana;
    QPointer<QWindow> m_nativa;
    QMargins m_marco;
    bool m_colocada = false;
    bool m_asentada = false;  // its own frame was known and it fitted
    bool m_ajustando = false;
    bool m_tamanoPropio = false;  // it refused to be shrunk
    int m_correcciones = 0;
};

}  // namespace

QPoint PosicionEnPantalla(const QRect& area, QSize tamano, const QMargins& marco, std::optional<QPoint> pedida) {
    const QSize exterior = tamano.grownBy(marco);
    QPoint p = pedida ? *pedida
                      : QPoint(area.left() + (area.width() - exterior.width()) / 2,
                               area.top() + (area.height() - exterior.height()) / 2);
    auto dentro = [](int v, int desde, int largo, int espacio) {
        if (largo >= espacio) return desde;
        return qBound(desde, v, desde + espacio - largo);
    };
    p.setX(dentro(p.x(), area.left(), exterior.width(), area.width()));
    p.setY(dentro(p.y(), area.top(), exterior.height(), area.height()));
    return p;
}

std::optional<QMargins> MarcoConocido(const QWidget* ventana) {
    const QWindow* h = ventana ? ventana->windowHandle() : nullptr;
    if (!h || !ventana->isVisible()) return std::nullopt;
    const QMargins m = h->frameMargins();
    if (!Creible(m)) return std::nullopt;
    // No frame before the window is on the screen means none is known yet.
    if (m.isNull() && !h->isExposed()) return std::nullopt;
    return m;
}

QMargins MarcoProbable(const QWidget* ventana) {
    if (!Enmarcable(ventana)) return {};
    if (const auto m = MarcoConocido(ventana)) return *m;
    for (const QWidget* otra : QApplication::topLevelWidgets()) {
        if (otra == ventana || !otra->isVisible() || !Enmarcable(otra)) continue;
        if (const auto m = MarcoConocido(otra)) return *m;
    }
    const int titulo = ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, ventana);
    return QMargins(4, titulo + 4, 4, 4);
}

QRect RectanguloExterior(const QWidget* ventana) { return ventana->geometry().marginsAdded(MarcoProbable(ventana)); }

void MantenerEnPantalla(QWidget* ventana) {
    if (!ventana || ventana->findChild<QObject*>(QStringLiteral("orv_colocador"), Qt::FindDirectChildrenOnly))
        return;
    new Colocador(ventana);
}

}  // namespace orv
