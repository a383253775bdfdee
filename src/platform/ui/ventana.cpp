#include "platform/ui/ventana.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <exception>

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

bool ProgramaTerminado() { return g_terminado; }
void MarcarProgramaTerminado(bool on) { g_terminado = on; }

Ventana::Ventana(const QString& clase) : QWidget(nullptr), m_clase(clase) {
    setObjectName(clase);
    setAttribute(Qt::WA_DeleteOnClose, true);
    static FiltroTeclas* filtro = nullptr;
    if (!filtro) {
        filtro = new FiltroTeclas;
        qApp->installEventFilter(filtro);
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

void Ventana::AbrirHija(Ventana* hija) {
    if (!hija) return;
    setEnabled(false);
    hija->Mostrar();
}

void Ventana::Devolver(Ventana* v, QWidget* foco) {
    if (!v || g_terminado) return;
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

void Ventana::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_colocada || e->spontaneous()) return;
    m_colocada = true;
    QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // The room of the window frame: as another window of the program has it,
    // else a title bar as the style draws it.
    QMargins marco;
    bool conocido = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || !qobject_cast<Ventana*>(w)) continue;
        const QRect f = w->frameGeometry(), g = w->geometry();
        marco = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        conocido = true;
        break;
    }
    if (!conocido) marco = QMargins(4, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4, 4, 4);
    std::optional<QPoint> pedida;
    if (testAttribute(Qt::WA_Moved)) pedida = pos();
    move(PosicionEnPantalla(pantalla->availableGeometry(), size(), marco, pedida));
}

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
    w->installEventFilter(new FiltroControl(w, QEvent::FocusIn, [handler](QEvent*) {
        handler();
        return false;
    }));
}

void Ventana::alDesenfocar(QWidget* w, std::function<void()> handler) {
    w->installEventFilter(new FiltroControl(w, QEvent::FocusOut, [handler](QEvent*) {
        handler();
        return false;
    }));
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
