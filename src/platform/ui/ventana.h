#pragma once
// The one shape of every screen: a top-level window, a single instance known
// by its class name, created on first use, shown without waiting, unloaded
// (destroyed) when it closes. A window that opens a child disables itself;
// the child gives it back (enabled and focused) when it closes. A window
// shown while the program's active window waits for it, disabled, is
// transient for that window: the window system keeps it above its opener and
// raises the two together; it is not modal, and its life is its own. A
// window's
// activation routine runs when it becomes the active window coming from
// another window of this program; closing a message box or coming back from
// another program is no activation.
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/db/recordset.h"
#include "platform/ui/colocacion.h"
#include "platform/ui/medidas.h"
#include "platform/ui/seam.h"

namespace orv {

enum class FaseTecla { Abajo, Presionada, Arriba };  // key down, key press, key up

class Ventana : public QWidget {
    Q_OBJECT
public:
    // The class name is the window's object name and its registry key.
    explicit Ventana(const QString& clase);
    ~Ventana() override;

    const QString& clase() const { return m_clase; }

    // The window's Tag text.
    QString Tag;

    // Shows the window without waiting and makes it the active window.
    void Mostrar();
    // Closes the window (its closing routines run) and unloads it.
    void Descargar();
    // Hides the window without unloading it.
    void Ocultar() { hide(); }

    // Showing a hidden window first ties it to the window that waits for it
    // (see above), or unties it when none does.
    void setVisible(bool visible) override;

    // Opens a child: this window disables itself and the child is shown.
    void AbrirHija(Ventana* hija);
    // Gives a window back: enabled, shown, active and focused: on the control
    // given, or else on the control that had the keyboard last in it (a
    // window that disables itself loses its focused control), or else on
    // the window.
    static void Devolver(Ventana* ventana, QWidget* foco = nullptr);

    // A control of this window by its name, without regard to letter case;
    // nullptr when there is none.
    QWidget* control(const QString& nombre) const;
    template <class T>
    T* control(const QString& nombre) const {
        return dynamic_cast<T*>(control(nombre));
    }

    // Keyboard conventions: Enter becomes Tab and Esc Shift+Tab (data entry),
    // or Esc closes the window (lists and pick windows).
    void setEnterComoTab(bool on) { m_enterComoTab = on; }
    void setEscCierra(bool on) { m_escCierra = on; }

    // Connects a signal to a handler that runs under the frame's guard: a
    // database error stops the handler and shows its text with MsgError.
    template <class Sender, class Signal, class F>
    void on(Sender* sender, Signal signal, F&& handler) {
        connect(sender, signal, this, [h = std::forward<F>(handler)](auto&&... args) {
            guard([&] {
                if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                    h(std::forward<decltype(args)>(args)...);
                else
                    h();
            });
        });
    }
    // Runs an action under the frame's guard.
    static void guard(const std::function<void()>& action);

    // Key, double-click and focus handlers of one control, under the guard.
    // A key handler returns true when it consumed the key; it may change the
    // key by setting *key (0 discards it) in the Presionada phase.
    void alTecla(QWidget* w, FaseTecla fase, std::function<bool(QKeyEvent*)> handler);
    void alDobleClic(QWidget* w, std::function<void()> handler);
    // The search box of a pick list: Enter searches, Esc closes the window.
    void cajaBusqueda(QWidget* caja, std::function<void()> buscar);
    void alEnfocar(QWidget* w, std::function<void()> handler);
    void alDesenfocar(QWidget* w, std::function<void()> handler);

    // The window leaves the registry while it stays on the screen: the next
    // opening of its class creates a new instance.
    void Desligar();

    // True once the activation routine has run at least once.
    bool activada() const { return m_activaciones > 0; }
    int activaciones() const { return m_activaciones; }

    // The window whose activation routine ran last.
    static Ventana* ultimaActiva();
    // Forgets the last active window (tests).
    static void olvidarActiva();

protected:
    // Runs once, right after the window is created, before it shows.
    virtual void Cargar() {}
    // Runs when the window becomes the active window of the program.
    virtual void Activar() {}
    // Runs before the window closes; false keeps it open.
    virtual bool PedirCierre() { return true; }
    // Runs when the window closes, before it is unloaded.
    virtual void AlCerrar() {}
    // Sees every key of the window first; true consumes it.
    virtual bool TeclaVentana(QKeyEvent* e, FaseTecla fase);

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class Ventanas;
    friend class FiltroTeclas;
    void cargarUnaVez();
    bool procesarTecla(QKeyEvent* e, FaseTecla fase);

    QString m_clase;
    QPointer<QWidget> m_ultimoControl;  // the last control of this window with the keyboard
    bool m_cargada = false;
    bool m_cerrando = false;
    bool m_enterComoTab = false;
    bool m_escCierra = false;
    int m_activaciones = 0;
};

// A control under a widget by its name, without regard to letter case (an
// exact match first); nullptr when there is none.
QWidget* BuscarControl(const QWidget* raiz, const QString& nombre);

// The registry of single instances; class names without regard to case.
class Ventanas {
public:
    using Fabrica = std::function<Ventana*()>;
    static void registrar(const QString& clase, Fabrica fabrica);
    static bool registrada(const QString& clase);
    // Every registered class, in lower case, sorted.
    static QStringList clases();
    // The instance, created (and loaded) on first use; nullptr when no window
    // of that class exists in the program.
    static Ventana* obtener(const QString& clase);
    template <class T>
    static T* obtener(const QString& clase) {
        return dynamic_cast<T*>(obtener(clase));
    }
    // The instance when loaded, else nullptr (nothing is created).
    static Ventana* cargada(const QString& clase);
    // Unloads every window without running closing routines (tests).
    static void descargarTodas();

private:
    friend class Ventana;
    static void olvidar(Ventana* v);
};

// Registers a window class with its factory, at program start.
#define ORV_VENTANA(Clase) ::orv::Ventanas::registrar(QStringLiteral(#Clase), [] { return new Clase; })

// Ties a top-level window about to show to the window of the program that
// waits for it, disabled (the active window, else the one activated last,
// else FormaOrigen): the window becomes a dialog transient for it, so that
// the window system keeps it above and raises the two together. With none
// waiting it is untied and gets its own flags back. Every Ventana does this
// when it shows; another top-level window (the report preview) calls it
// before it shows.
void LigarAlQueEspera(QWidget* ventana);

// True once the program was ended (a test keeps running after it).
bool ProgramaTerminado();
void MarcarProgramaTerminado(bool);

}  // namespace orv
