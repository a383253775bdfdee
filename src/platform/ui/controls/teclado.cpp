/*
 * Turns typed key events into Windows-1252 codes, runs them through a filter function, and
 * rewrites or cancels the event; it also selects a field's text when asked or on focus.
 * FiltrarTeclas installs one FiltroTeclado per field, on the widget at the end of its focus-proxy
 * chain. The filter is found again by object name, so a second call replaces the function instead
 * of adding a filter. The Filtro chain is a lambda over aplicar. SeleccionEnfoque is found and
 * installed the same way and calls SeleccionarTexto, which queues the selection so it follows the
 * focus event in hand.
 */
#include "platform/ui/controls/teclado.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <vector>

#include "platform/ui/foco.h"

namespace orv {

// ------------------------------------------------------------------ filters

void SoloNumerosDecimales(int& key) {
    const bool ok = (key >= 48 && key <= 57) || key == 46 || key == 8 || key == 13 || key == 27;
    if (!ok) key = 0;
}

void ValidarPuntoDecimal(const QString& text, int& key) {
    // Any '.' already in the field counts, so with "1.5" a second '.' is rejected.
    if (key == 46 && text.contains(QLatin1Char('.'))) key = 0;
}

void SoloEnteros(int& key) {
    if (!((key >= 48 && key <= 57) || key == 8)) key = 0;
}

void KeyMayusculas(int& key) {
    if (key >= 97 && key <= 122) key -= 32;
    if (key == 241) key = 209;
}

void KeyMinusculas(int& key) {
    if (key >= 65 && key <= 90) key += 32;
    if (key == 209) key = 241;
}

// -------------------------------------------------------------- code page

namespace {

// The characters of 0x80-0x9F in Windows-1252; 0 where the code is unused.
constexpr char16_t kAlto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

int CodigoAnsi(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] && kAlto[i] == u) return 0x80 + i;
    return u;
}

QChar CaracterAnsi(int code) {
    // An unused slot gives the control character of that code.
    if (code >= 0x80 && code < 0xA0) return kAlto[code - 0x80] ? QChar(kAlto[code - 0x80]) : QChar(code);
    return QChar(code);
}

QString TextoCampo(const QWidget* campo) {
    if (auto* le = qobject_cast<const QLineEdit*>(campo)) return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(campo)) return pe->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(campo)) return te->toPlainText();
    if (auto* cb = qobject_cast<const QComboBox*>(campo)) return cb->currentText();
    if (auto* sb = qobject_cast<const QAbstractSpinBox*>(campo)) return sb->text();
    // A composite field is read through its focus proxy.
    if (campo && campo->focusProxy()) return TextoCampo(campo->focusProxy());
    return QString();
}

// ------------------------------------------------------------ the glue

namespace {

// Write access to the text of a key event, so that the changed character
// travels on in the same event (every other handler sees it once).
struct AccesoTecla : QKeyEvent {
    // Inside a subclass the protected m_text can be named, and the resulting member pointer works
    // on any QKeyEvent.
    static QString QKeyEvent::*texto() { return &AccesoTecla::m_text; }
};

class FiltroTeclado : public QObject {
public:
    FiltroTeclado(QWidget* campo, FiltroTecla fn) : QObject(campo), m_campo(campo), m_fn(std::move(fn)) {
        setObjectName(QStringLiteral("orv_filtroTeclado"));
    }
    void cambiar(FiltroTecla fn) { m_fn = std::move(fn); }

    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !m_fn) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        // Shortcuts are left alone.
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        int controlCode = 0;
        switch (ke->key()) {
        case Qt::Key_Backspace: controlCode = 8; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: controlCode = 13; break;
        case Qt::Key_Escape: controlCode = 27; break;
        default: break;
        }
        // A filter may cancel these keys but not change them: any nonzero result lets the key
        // through as it was.
        if (controlCode) {
            int key = controlCode;
            m_fn(m_campo, key);
            return key == 0;  // these keys are cancelled or let through
        }
        const QString text = ke->text();
        if (text.isEmpty()) return false;
        QString nuevo;
        bool cambiado = false;
        for (QChar ch : text) {
            if (ch.unicode() < 32) {  // control characters other than the above
                nuevo += ch;
                continue;
            }
            const int original = CodigoAnsi(ch);
            int key = original;
            m_fn(m_campo, key);
            // An unchanged code keeps the original character, so a character outside the set that
            // no filter cancels passes untouched.
            if (key == original) {
                nuevo += ch;
            } else {
                cambiado = true;
                // A changed code of 0, or one outside 1-255, drops the character. With Entero, "x"
                // becomes 0 and is dropped; with Mayusculas, "a" (97) becomes 65 and is stored as
                // "A".
                if (key > 0 && key <= 255) nuevo += CaracterAnsi(key);
            }
        }
        // If nothing changed, the event goes on as it came.
        if (!cambiado) return false;
        // If every character was dropped, the event is consumed and the field sees no key.
        if (nuevo.isEmpty()) return true;
        // The rewritten text rides in the same event, which then goes on to the field.
        ke->*AccesoTecla::texto() = nuevo;
        Q_UNUSED(obj);
        return false;
    }

private:
    QWidget* m_campo;
    FiltroTecla m_fn;
};

// Key events go to the field itself; a composite that hands its focus to an
// inner editor is filtered there.
QWidget* receptor(QWidget* campo) {
    while (campo && campo->focusProxy()) campo = campo->focusProxy();
    return campo;
}

void aplicar(Filtro f, QWidget* campo, int& key) {
    switch (f) {
    case Filtro::Decimal:
        SoloNumerosDecimales(key);
        ValidarPuntoDecimal(TextoCampo(campo), key);
        break;
    case Filtro::Entero: SoloEnteros(key); break;
    case Filtro::Mayusculas: KeyMayusculas(key); break;
    case Filtro::Minusculas: KeyMinusculas(key); break;
    // This also cancels Backspace, Enter and Esc, which the event filter then consumes.
    case Filtro::Ninguna: key = 0; break;
    }
}

}  // namespace

void FiltrarTeclas(QWidget* campo, FiltroTecla filtro) {
    QWidget* w = receptor(campo);
    if (!w) return;
    // Direct children only, so a filter owned by an inner widget is not taken for this one's.
    auto* actual = w->findChild<FiltroTeclado*>(QStringLiteral("orv_filtroTeclado"), Qt::FindDirectChildrenOnly);
    if (!filtro) {
        if (actual) {
            w->removeEventFilter(actual);
            // Taken off the event path now and deleted once control returns to the event loop.
            actual->deleteLater();
        }
        return;
    }
    if (actual) {
        actual->cambiar(std::move(filtro));
        return;
    }
    // The field becomes the filter's parent, so the filter goes with the field.
    w->installEventFilter(new FiltroTeclado(w, std::move(filtro)));
}

void FiltrarTeclas(QWidget* campo, std::initializer_list<Filtro> filtros) {
    if (filtros.size() == 0) {
        FiltrarTeclas(campo, FiltroTecla());
        return;
    }
    // Copied, because the initializer list's storage ends with this call while the lambda outlives
    // it.
    std::vector<Filtro> cadena(filtros);
    FiltrarTeclas(campo, [cadena](QWidget* w, int& key) {
        for (Filtro f : cadena) {
            // A cancelled code stops the chain, so a later filter never receives 0.
            if (key == 0) return;
            aplicar(f, w, key);
        }
    });
}

// ------------------------------------------------------------ selection

namespace {

void seleccionarAhora(QWidget* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->selectAll();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = pe->textCursor();
        c.movePosition(QTextCursor::StartOfLine);
        c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        pe->setTextCursor(c);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        QTextCursor c = te->textCursor();
        c.movePosition(QTextCursor::StartOfLine);
        c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        te->setTextCursor(c);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // Only an editable combo box has text to select.
        if (cb->lineEdit()) cb->lineEdit()->selectAll();
    } else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) {
        sb->selectAll();
    }
}

class SeleccionEnfoque : public QObject {
public:
    explicit SeleccionEnfoque(QWidget* w) : QObject(w) { setObjectName(QStringLiteral("orv_seleccionEnfoque")); }
    bool eventFilter(QObject* obj, QEvent* e) override {
        // Not when the keyboard comes back with the window's activation.
        if (e->type() == QEvent::FocusIn && !FocoSinMover(static_cast<QWidget*>(obj), e))
            SeleccionarTexto(static_cast<QWidget*>(obj));
        // Never consumes the event; the field still gets its focus.
        return false;
    }
};

}  // namespace

void SeleccionarTexto(QWidget* campo) {
    QWidget* w = receptor(campo ? campo : QApplication::focusWidget());
    if (!w) return;
    QPointer<QWidget> p(w);
    // Queued with w as the context; the guard skips a field destroyed before the queue runs.
    QTimer::singleShot(0, w, [p] {
        if (p) seleccionarAhora(p);
    });
}

void SeleccionarAlEnfocar(QWidget* campo) {
    QWidget* w = receptor(campo);
    // At most one selection filter per field.
    if (!w || w->findChild<SeleccionEnfoque*>(QStringLiteral("orv_seleccionEnfoque"), Qt::FindDirectChildrenOnly))
        return;
    w->installEventFilter(new SeleccionEnfoque(w));
}

}  // namespace orv
