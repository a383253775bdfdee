#include "platform/ui/ventana.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPushButton>
#include <QWindow>
#include <exception>

#include "platform/ui/consulta.h"
#include "platform/ui/foco.h"

namespace orv {

namespace {

bool g_terminado = false;
int g_guardDepth = 0;
QPointer<Ventana> g_ultimaActiva;

// Class names are registry keys without regard to letter case.
QString clave(const QString& clase) { return clase.toLower(); }

QHash<QString, Ventanas::Fabrica>& fabricas() {
    static QHash<QString, Ventanas::Fabrica> f;
    return f;
}

QHash<QString, QPointer<Ventana>>& instancias() {
    static QHash<QString, QPointer<Ventana>> i;
    return i;
}

// Every window the registry made that is still alive, also those that left
// the registry (Desligar) or are closed and not yet deleted.
QList<QPointer<Ventana>>& creadas() {
    static QList<QPointer<Ventana>> c;
    return c;
}

Ventana* ventanaDe(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w ? qobject_cast<Ventana*>(w->window()) : nullptr;
}

// A handler of one control's events.
class FiltroControl : public QObject {
public:
    FiltroControl(QObject* parent, QEvent::Type tipo, std::function<bool(QEvent*)> fn)
        : QObject(parent), m_tipo(tipo), m_fn(std::move(fn)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != m_tipo) return false;
        // While a window is being destroyed its controls still get focus
        // events; its handlers must not run on a half-destroyed window.
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !qobject_cast<Ventana*>(w->window())) return false;
        bool consumed = false;
        Ventana::guard([&] { consumed = m_fn(e); });
        return consumed;
    }

private:
    QEvent::Type m_tipo;
    std::function<bool(QEvent*)> m_fn;
};

// Window types that the window system keeps above the window they name.
bool TipoTransitorio(Qt::WindowType tipo) { return tipo == Qt::Dialog || tipo == Qt::Sheet || tipo == Qt::Tool; }

// The same window as a dialog, with the title bar it had: a window that
// chose none of its title bar's buttons had those of a plain window.
Qt::WindowFlags ComoDialogo(Qt::WindowFlags f) {
    const Qt::WindowFlags titulo = Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                   Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    if (!(f & titulo))
        f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return (f & ~Qt::WindowType_Mask) | Qt::Dialog;
}

// The window that waits, disabled, for `ventana` to show: the program's
// active window, else the one activated last, else the return window that
// the opener set. Never one that is itself transient for `ventana`.
Ventana* AbridorQueEspera(const QWidget* ventana) {
    const QWindow* propia = ventana->windowHandle();
    auto espera = [&](QWidget* w) -> Ventana* {
        auto* v = qobject_cast<Ventana*>(w);
        if (!v || v == ventana || !v->isVisible() || v->isEnabled() || v->isMinimized() || !v->windowHandle())
            return nullptr;
        for (const QWindow* p = v->windowHandle(); p; p = p->transientParent())
            if (propia && p == propia) return nullptr;
        return v;
    };
    for (QWidget* w : {QApplication::activeWindow(), static_cast<QWidget*>(g_ultimaActiva.data()),
                       static_cast<QWidget*>(FormaOrigen.data())})
        if (Ventana* v = espera(w)) return v;
    return nullptr;
}

// The shown window that `abridor` waits for: one transient for it, the one
// active last when there are several.
QWidget* QueLaEspera(const Ventana* abridor) {
    const QWindow* h = abridor->windowHandle();
    if (!h) return nullptr;
    QWidget* hallada = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == abridor || !w->isVisible() || !w->windowHandle() || w->windowHandle()->transientParent() != h)
            continue;
        if (!hallada || w == g_ultimaActiva) hallada = w;
    }
    return hallada;
}

// Windows that name `abridor` as their opener no longer do: all of them, or
// those no longer shown.
void Soltar(Ventana* abridor, bool todas) {
    const QWindow* h = abridor->windowHandle();
    if (!h) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == abridor || !w->windowHandle() || w->windowHandle()->transientParent() != h) continue;
        if (todas || !w->isVisible()) w->windowHandle()->setTransientParent(nullptr);
    }
}

// The flags a window had before it was made a dialog to be transient.
const char* const kFlagsPropias = "orv_flagsPropias";

}  // namespace

// Sees every key of every window first, once per key event.
class FiltroTeclas : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        // A key event that a widget ignored travels on to its parents; the
        // window saw it already at the first widget.
        if (e == m_evento && m_objeto) {
            for (QObject* p = m_objeto->parent(); p; p = p->parent())
                if (p == obj) return false;
        }
        m_evento = e;
        m_objeto = obj;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (pulsarBoton(obj, ke)) return true;
        Ventana* v = ventanaDe(obj);
        if (!v || !v->isEnabled()) return false;
        bool consumed = false;
        if (e->type() == QEvent::KeyPress) {
            consumed = v->procesarTecla(ke, FaseTecla::Abajo);
            if (!consumed && !ke->text().isEmpty()) consumed = v->procesarTecla(ke, FaseTecla::Presionada);
        } else {
            consumed = v->procesarTecla(ke, FaseTecla::Arriba);
        }
        return consumed;
    }

private:
    // Enter on a focused push button presses it, as on every desktop, before
    // the window's own keys (Enter as Tab) see it. The release of that Enter
    // is swallowed too: it belongs to the press, not to the window that the
    // button may have opened.
    bool pulsarBoton(QObject* obj, QKeyEvent* ke) {
        const bool enter = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
                           !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!enter) return false;
        if (ke->type() == QEvent::KeyRelease) {
            if (!m_enterDeBoton || ke->isAutoRepeat()) return m_enterDeBoton;
            m_enterDeBoton = false;
            return true;
        }
        if (!ke->isAutoRepeat()) m_enterDeBoton = false;
        auto* boton = qobject_cast<QPushButton*>(obj);
        Ventana* v = ventanaDe(obj);
        if (!boton || !v || !v->isEnabled() || !boton->hasFocus() || !boton->isEnabled() || !boton->isVisible())
            return false;
        m_enterDeBoton = true;
        if (!ke->isAutoRepeat()) boton->click();
        return true;
    }

    QEvent* m_evento = nullptr;
    QPointer<QObject> m_objeto;
    bool m_enterDeBoton = false;
};

// A double click belongs to the window that got both of its clicks. The
// window system makes one of two quick clicks at one place wherever they
// land, also when the first one opened the window that the second one
// reaches (an option of the menu opens its list under the pointer); such a
// second click reaches its window as the single press it is.
class FiltroDobleClic : public QObject {
public:
    explicit FiltroDobleClic(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (!obj->isWindowType()) return false;
        auto* ventana = static_cast<QWindow*>(obj);
        if (e->type() == QEvent::MouseButtonPress) {
            // The second press of a double click comes marked, before it.
            if (static_cast<QMouseEvent*>(e)->flags() & Qt::MouseEventCreatedDoubleClick) {
                m_ajeno = m_primerClic != ventana;
            } else {
                m_primerClic = ventana;
                m_ajeno = false;
            }
            return false;
        }
        if (e->type() != QEvent::MouseButtonDblClick || !m_ajeno) return false;
        m_ajeno = false;
        const auto* doble = static_cast<QMouseEvent*>(e);
        QMouseEvent pulsacion(QEvent::MouseButtonPress, doble->position(), doble->scenePosition(),
                              doble->globalPosition(), doble->button(), doble->buttons(), doble->modifiers(),
                              doble->pointingDevice());
        pulsacion.setTimestamp(doble->timestamp());
        QCoreApplication::sendEvent(ventana, &pulsacion);
        return true;
    }

private:
    QPointer<QWindow> m_primerClic;  // the window of the last press that began a click
    bool m_ajeno = false;            // the double click coming began in another window
};

bool ProgramaTerminado() { return g_terminado; }
void MarcarProgramaTerminado(bool on) { g_terminado = on; }

Ventana::Ventana(const QString& clase) : QWidget(nullptr), m_clase(clase) {
    setObjectName(clase);
    setAttribute(Qt::WA_DeleteOnClose, true);
    MantenerEnPantalla(this);
    static FiltroTeclas* filtro = nullptr;
    if (!filtro) {
        filtro = new FiltroTeclas;
        qApp->installEventFilter(filtro);
        qApp->installEventFilter(new FiltroDobleClic(filtro));
        VigilarFoco();
        // Each window remembers its control that had the keyboard last.
        QObject::connect(qApp, &QApplication::focusChanged, filtro, [](QWidget*, QWidget* ahora) {
            if (!ahora) return;
            if (auto* v = qobject_cast<Ventana*>(ahora->window()); v && v != ahora) v->m_ultimoControl = ahora;
        });
    }
}

Ventana::~Ventana() { Ventanas::olvidar(this); }

void Ventana::guard(const std::function<void()>& action) {
    if (g_terminado) return;
    ++g_guardDepth;
    try {
        action();
    } catch (const ProgramEnded&) {
        --g_guardDepth;
        g_terminado = true;
        if (g_guardDepth > 0) throw;
        return;
    } catch (const ConexionCerrada&) {
        // The routine that failed to open the connection has told the user.
    } catch (const DbError& e) {
        MsgError(e.texto());
    } catch (const std::exception& e) {
        // Any other failure of a handler stops that handler only.
        MsgError(QString::fromUtf8(e.what()));
    } catch (...) {
        MsgError(QStringLiteral("Error inesperado: la operacion no se completo."));
    }
    --g_guardDepth;
}

void Ventana::cargarUnaVez() {
    if (m_cargada) return;
    m_cargada = true;
    guard([this] { Cargar(); });
}

void Ventana::Mostrar() {
    cargarUnaVez();
    if (g_terminado) return;
    show();
    raise();
    activateWindow();
}

void Ventana::Descargar() { close(); }

void Ventana::setVisible(bool visible) {
    if (visible && !isVisible() && !g_terminado) LigarAlQueEspera(this);
    QWidget::setVisible(visible);
}

void LigarAlQueEspera(QWidget* ventana) {
    if (!ventana || !ventana->isWindow() || ventana->isVisible()) return;
    Ventana* abridor = AbridorQueEspera(ventana);
    if (!abridor) {
        if (QWindow* h = ventana->windowHandle()) h->setTransientParent(nullptr);
        const QVariant propias = ventana->property(kFlagsPropias);
        if (propias.isValid()) {
            ventana->setProperty(kFlagsPropias, QVariant());
            ventana->setWindowFlags(Qt::WindowFlags(propias.toInt()));
        }
        return;
    }
    // The window system keeps a window above the one it names only when it
    // is a dialog (WM_TRANSIENT_FOR on X11).
    if (!TipoTransitorio(ventana->windowType())) {
        ventana->setProperty(kFlagsPropias, int(ventana->windowFlags()));
        ventana->setWindowFlags(ComoDialogo(ventana->windowFlags()));
    }
    ventana->winId();  // made now, to name its opener before it shows
    ventana->windowHandle()->setTransientParent(abridor->windowHandle());
}

void Ventana::AbrirHija(Ventana* hija) {
    if (!hija) return;
    setEnabled(false);
    hija->Mostrar();
}

void Ventana::Devolver(Ventana* v, QWidget* foco) {
    if (!v || g_terminado) return;
    Soltar(v, false);  // a window that closed, or was hidden, waits on it no more
    v->setEnabled(true);
    if (v->isHidden()) v->show();
    v->raise();
    v->activateWindow();
    if (!foco || foco->window() != v) {
        foco = v->m_ultimoControl;
        if (foco && (foco->window() != v || !foco->isEnabled() || !foco->isVisible())) foco = nullptr;
    }
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
    else
        v->setFocus(Qt::OtherFocusReason);
}

QWidget* BuscarControl(const QWidget* raiz, const QString& nombre) {
    if (!raiz || nombre.isEmpty()) return nullptr;
    if (auto* exacto = raiz->findChild<QWidget*>(nombre)) return exacto;
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QWidget* Ventana::control(const QString& nombre) const { return BuscarControl(this, nombre); }

void Ventana::Desligar() { Ventanas::olvidar(this); }

bool Ventana::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    if (fase != FaseTecla::Abajo) return false;
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool esc = e->key() == Qt::Key_Escape;
    if (m_escCierra && esc) {
        close();
        return true;
    }
    if (m_enterComoTab && (enter || esc)) {
        focusNextPrevChild(enter);
        return true;
    }
    return false;
}

bool Ventana::procesarTecla(QKeyEvent* e, FaseTecla fase) {
    bool consumed = false;
    guard([&] { consumed = TeclaVentana(e, fase); });
    return consumed;
}

bool Ventana::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !g_terminado) {
        // A window that waits for the one it opened does not come forward: a
        // click on it (the window manager activates it) goes to that window.
        if (QWidget* espera = !isEnabled() ? QueLaEspera(this) : nullptr) {
            QPointer<QWidget> activar(espera);
            QMetaObject::invokeMethod(
                espera, [activar] { if (activar && activar->isVisible()) activar->activateWindow(); },
                Qt::QueuedConnection);
            return QWidget::event(e);
        }
        // Only coming from another window of this program is an activation.
        if (g_ultimaActiva != this) {
            g_ultimaActiva = this;
            ++m_activaciones;
            guard([this] { Activar(); });
        }
    }
    return QWidget::event(e);
}

void Ventana::closeEvent(QCloseEvent* e) {
    if (g_terminado || m_cerrando) {
        e->accept();
        Ventanas::olvidar(this);
        return;
    }
    // A closing routine that fails keeps the window open.
    bool ok = false;
    guard([&] { ok = PedirCierre(); });
    if (!ok || g_terminado) {
        if (g_terminado) {
            e->accept();
            Ventanas::olvidar(this);
        } else {
            e->ignore();
        }
        return;
    }
    m_cerrando = true;
    Ventanas::olvidar(this);
    // Neither this window nor any that waited on it names the other now;
    // those live on.
    if (QWindow* h = windowHandle()) h->setTransientParent(nullptr);
    Soltar(this, true);
    guard([this] { AlCerrar(); });
    e->accept();
}

void Ventana::alTecla(QWidget* w, FaseTecla fase, std::function<bool(QKeyEvent*)> handler) {
    const QEvent::Type tipo = fase == FaseTecla::Arriba ? QEvent::KeyRelease : QEvent::KeyPress;
    auto fn = [fase, handler = std::move(handler)](QEvent* e) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (fase == FaseTecla::Presionada && ke->text().isEmpty()) return false;
        return handler(ke);
    };
    w->installEventFilter(new FiltroControl(w, tipo, fn));
}

void Ventana::cajaBusqueda(QWidget* caja, std::function<void()> buscar) {
    alTecla(caja, FaseTecla::Abajo, [this, buscar = std::move(buscar)](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            buscar();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    });
}

void Ventana::alDobleClic(QWidget* w, std::function<void()> handler) {
    QWidget* target = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) target = area->viewport();
    target->installEventFilter(new FiltroControl(target, QEvent::MouseButtonDblClick, [handler](QEvent*) {
        handler();
        return false;
    }));
}

void Ventana::alEnfocar(QWidget* w, std::function<void()> handler) {
    w->installEventFilter(new FiltroControl(w, QEvent::FocusIn, [w, handler](QEvent* e) {
        // The keyboard coming back with the window's activation is no entry.
        if (!FocoSinMover(w, e)) handler();
        return false;
    }));
}

void Ventana::alDesenfocar(QWidget* w, std::function<void()> handler) {
    QPointer<QWidget> control(w);
    AlSalir(w, [control, handler] {
        // While a window is being destroyed its controls still get focus
        // events; its handlers must not run on a half-destroyed window.
        if (control && qobject_cast<Ventana*>(control->window())) guard(handler);
    });
}

Ventana* Ventana::ultimaActiva() { return g_ultimaActiva; }
void Ventana::olvidarActiva() { g_ultimaActiva = nullptr; }

// ---------------------------------------------------------------- registry

void Ventanas::registrar(const QString& clase, Fabrica fabrica) {
    fabricas().insert(clave(clase), std::move(fabrica));
}

bool Ventanas::registrada(const QString& clase) { return fabricas().contains(clave(clase)); }

QStringList Ventanas::clases() {
    QStringList c = fabricas().keys();
    c.sort();
    return c;
}

Ventana* Ventanas::obtener(const QString& clase) {
    auto& inst = instancias();
    auto it = inst.find(clave(clase));
    if (it != inst.end() && it.value()) return it.value();
    auto f = fabricas().find(clave(clase));
    if (f == fabricas().end()) return nullptr;
    Ventana* v = f.value()();
    inst.insert(clave(clase), v);
    creadas().removeIf([](const QPointer<Ventana>& p) { return p.isNull(); });
    creadas().append(v);
    v->cargarUnaVez();
    return v;
}

Ventana* Ventanas::cargada(const QString& clase) {
    auto it = instancias().find(clave(clase));
    return it != instancias().end() ? it.value().data() : nullptr;
}

void Ventanas::olvidar(Ventana* v) {
    auto& inst = instancias();
    auto it = inst.find(clave(v->clase()));
    if (it != inst.end() && (it.value() == v || !it.value())) inst.erase(it);
}

void Ventanas::descargarTodas() {
    QList<QPointer<Ventana>> all = instancias().values();
    all += creadas();
    instancias().clear();
    creadas().clear();
    for (const QPointer<Ventana>& v : all) {
        if (!v) continue;  // gone already, or deleted with an earlier one
        v->m_cerrando = true;
        delete v.data();
    }
    g_ultimaActiva = nullptr;
}

}  // namespace orv
