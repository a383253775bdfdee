#include "platform/ui/foco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace orv {

namespace {

// The controls that lost the keyboard without a move: their leave waits.
QList<QPointer<QWidget>>& enEspera() {
    static QList<QPointer<QWidget>> l;
    return l;
}

bool Esperando(const QWidget* w) {
    for (const QPointer<QWidget>& p : enEspera())
        if (p == w) return true;
    return false;
}

void DejarDeEsperar(const QWidget* w) {
    enEspera().removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
}

// A FocusOut that is no move: a popup opened, or the window stopped being
// the active one and no other working window of the program took the
// keyboard (the one that is active now, if any, is disabled).
bool SalidaSinMover(const QFocusEvent* e) {
    if (e->reason() == Qt::PopupFocusReason) return true;
    if (e->reason() != Qt::ActiveWindowFocusReason) return false;
    const QWidget* activa = QApplication::activeWindow();
    return !activa || !activa->isEnabled();
}

// The leave handling of one control.
class FiltroSalida : public QObject {
public:
    FiltroSalida(QWidget* control, std::function<void()> salida) : QObject(control), m_salida(std::move(salida)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && !FocoSinMover(static_cast<QWidget*>(o), e)) m_salida();
        return false;
    }
    void salir() { m_salida(); }

private:
    std::function<void()> m_salida;
};

// Runs the leave handling that waited for a control, now that the keyboard
// went to another one.
void Salir(QWidget* control) {
    QList<QPointer<FiltroSalida>> filtros;
    for (QObject* hijo : control->children())
        if (auto* f = dynamic_cast<FiltroSalida*>(hijo)) filtros << f;
    for (const QPointer<FiltroSalida>& f : filtros)
        if (f) f->salir();
}

// Sees every focus event of the program before the control and its handlers.
class VigiaFoco : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !o->isWidgetType()) return false;
        auto* control = static_cast<QWidget*>(o);
        const auto* fe = static_cast<const QFocusEvent*>(e);
        if (e->type() == QEvent::FocusOut) {
            if (!SalidaSinMover(fe))
                DejarDeEsperar(control);  // a move: its handlers run now
            else if (!Esperando(control))
                enEspera().append(control);
            return false;
        }
        // The keyboard went to another control (not into a popup, nor back
        // from one): those left without a move are left now, before this
        // control's enter handling runs.
        if (fe->reason() == Qt::PopupFocusReason) return false;
        QList<QPointer<QWidget>> dejados;
        for (const QPointer<QWidget>& p : enEspera())
            if (p && p != control) dejados << p;
        for (const QPointer<QWidget>& p : dejados) {
            if (!p || !Esperando(p)) continue;
            DejarDeEsperar(p);
            Salir(p);
        }
        return false;
    }
};

}  // namespace

void VigilarFoco() {
    static VigiaFoco* vigia = nullptr;
    if (vigia) return;
    vigia = new VigiaFoco;
    qApp->installEventFilter(vigia);
}

bool FocoSinMover(const QWidget* control, const QEvent* e) {
    if (e->type() == QEvent::FocusOut) return SalidaSinMover(static_cast<const QFocusEvent*>(e));
    // The keyboard comes back to a control it never really left.
    return e->type() == QEvent::FocusIn && Esperando(control);
}

void AlSalir(QWidget* control, std::function<void()> salida) { new FiltroSalida(control, std::move(salida)); }

}  // namespace orv
