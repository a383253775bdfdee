/*
 * A date box made of a line edit and an arrow button. It keeps its date in m_valor and shows it in
 * m_formato through mostrar. Typed text is read back by confirmarTexto when editing finishes. The
 * event filter sends Up and Down to paso and sends F4 or Alt+Down to abrirCalendario. Every user
 * change, typed, stepped or picked, passes through cambiarPorUsuario, which puts the old text back
 * on an invalid date and emits Change only when the date really differs.
 */
#include "platform/ui/controls/datepicker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/colocacion.h"
#include "platform/ui/controls/fechatexto.h"

namespace orv {

DatePicker::DatePicker(const QString& nombre, QWidget* parent) : QWidget(parent) {
    setObjectName(nombre);
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_boton = new QToolButton(this);
    m_boton->setArrowType(Qt::DownArrow);
    m_boton->setFocusPolicy(Qt::NoFocus);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_editor, 1);
    lay->addWidget(m_boton);
    // Focusing the widget focuses the editor, so tab order and setFocus reach the text.
    setFocusProxy(m_editor);
    setFocusPolicy(Qt::StrongFocus);
    // Key presses in the editor go first to eventFilter below, which takes Up, Down, F4 and
    // Alt+Down before the line edit sees them.
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::editingFinished, this, &DatePicker::confirmarTexto);
    connect(m_boton, &QToolButton::clicked, this, &DatePicker::abrirCalendario);
    m_valor = QDate::currentDate();
    mostrar();
}

// The popup is a child, so it is deleted after this destructor's body; without this its destroyed
// signal would run the CloseUp lambda on a widget already half torn down.
DatePicker::~DatePicker() {
    if (m_popup) m_popup->disconnect(this);
}

// Sets the value from code, so Change is never emitted from here.
void DatePicker::setValue(const QDate& fecha) {
    if (!fecha.isValid()) return;
    m_valor = fecha;
    mostrar();
}

void DatePicker::setCustomFormat(const QString& formato) {
    // An empty format falls back to the default picture rather than showing an empty box.
    m_formato = formato.isEmpty() ? QStringLiteral("dd-MMM-yyyy") : formato;
    mostrar();
}

QString DatePicker::Text() const { return TextoFecha(m_valor, m_formato); }

void DatePicker::mostrar() {
    const int pos = m_editor->cursorPosition();
    m_editor->setText(Text());
    // Keeps the caret where it was, clamped to the new text's length, so stepping a part leaves
    // the caret on that part.
    m_editor->setCursorPosition(qMin(pos, int(m_editor->text().size())));
}

void DatePicker::cambiarPorUsuario(const QDate& fecha) {
    if (!fecha.isValid()) {
        mostrar();
        return;
    }
    // Compared before setValue, which overwrites m_valor.
    const bool distinta = fecha != m_valor;
    setValue(fecha);
    if (distinta) emit Change();
}

void DatePicker::confirmarTexto() {
    // Text still equal to the shown date means nothing was typed, so it is not parsed again.
    if (m_editor->text() == Text()) return;
    cambiarPorUsuario(LeerFecha(m_editor->text()));
}

// Steps the part of the date under the caret.
void DatePicker::paso(int delta) {
    // Applies any typed text first, so the step starts from what the user sees.
    confirmarTexto();
    const int caret = m_editor->cursorPosition();
    QChar parte = QLatin1Char('d');
    int pos = 0;
    // Walks the format in runs of one character and measures each run by formatting the current
    // date with that run alone. For "dd-MMM-yyyy" and 05-ene-2024 the runs span 0–2, 2–3, 3–6, 6–7
    // and 7–11. A caret at 4 falls in MMM and steps the month. A caret at 2 touches both dd and
    // "-", and the first run wins.
    for (int i = 0; i < m_formato.size();) {
        const QChar c = m_formato[i];
        int n = 1;
        while (i + n < m_formato.size() && m_formato[i + n] == c) ++n;
        const int ancho = int(TextoFecha(m_valor, m_formato.mid(i, n)).size());
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && caret >= pos &&
            caret <= pos + ancho) {
            parte = c;
            break;
        }
        pos += ancho;
        i += n;
    }
    QDate f = m_valor;
    if (parte == QLatin1Char('M'))
        f = f.addMonths(delta);
    else if (parte == QLatin1Char('y'))
        f = f.addYears(delta);
    else
        f = f.addDays(delta);
    cambiarPorUsuario(f);
    m_editor->setCursorPosition(caret);
}

bool DatePicker::eventFilter(QObject* obj, QEvent* e) {
    if (obj == m_editor && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Alt+Down is tested before plain Down, since it is also Key_Down and would otherwise step
        // the date.
        if (ke->key() == Qt::Key_F4 || (ke->key() == Qt::Key_Down && (ke->modifiers() & Qt::AltModifier))) {
            abrirCalendario();
            return true;
        }
        if (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down) {
            paso(ke->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(obj, e);
}

void DatePicker::abrirCalendario() {
    // The calendar opens on the typed date, not on the stale one.
    confirmarTexto();
    if (m_popup) m_popup->deleteLater();
    auto* popup = new QWidget(this, Qt::Popup);
    // Closing deletes the popup; m_popup, a QPointer, then reads null and the destroyed signal
    // emits CloseUp.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(popup);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* cal = new QCalendarWidget(popup);
    cal->setLocale(QLocale(QLocale::Spanish));
    cal->setSelectedDate(m_valor);
    cal->setGridVisible(true);
    lay->addWidget(cal);
    connect(cal, &QCalendarWidget::clicked, this, [this, popup](const QDate& d) {
        // Closed before the change is applied, so Change handlers run with the popup already gone.
        popup->close();
        cambiarPorUsuario(d);
    });
    connect(cal, &QCalendarWidget::activated, this, [this, popup](const QDate& d) {
        popup->close();
        cambiarPorUsuario(d);
    });
    connect(popup, &QObject::destroyed, this, [this] { emit CloseUp(); });
    m_popup = popup;
    popup->adjustSize();
    // Under the field, or above it when the screen ends first; never past
    // the screen's sides.
    QPoint lugar = mapToGlobal(QPoint(0, height()));
    if (const QScreen* pantalla = screen()) {
        const QRect area = pantalla->availableGeometry();
        // Example: a field whose bottom is at y 1000, a popup 250 high and a screen bottom at
        // 1079: 1250 exceeds 1080, so the top 975 minus 250 gives 725, which is placed above if it
        // is not above the screen's top.
        if (lugar.y() + popup->height() > area.bottom() + 1) {
            const int arriba = mapToGlobal(QPoint(0, 0)).y() - popup->height();
            if (arriba >= area.top()) lugar.setY(arriba);
        }
        lugar = PosicionEnPantalla(area, popup->size(), QMargins(), lugar);
    }
    popup->setGeometry(QRect(lugar, popup->size()));  // a popup has no frame
    popup->show();
    // Keyboard navigation goes to the calendar straight away.
    cal->setFocus();
}

QCalendarWidget* DatePicker::calendario() const {
    // The calendar is found as a child of the open popup.
    return m_popup ? m_popup->findChild<QCalendarWidget*>() : nullptr;
}

}  // namespace orv
