/*
 * Keeps a digit mask on a QLineEdit by turning the mask into Qt's input-mask syntax, and while the
 * box has no focus it swaps the masked text for a formatted date. m_mascara and m_entrada describe
 * the positions. ponerEnmascarado lays any text into them, and ClipText, Text and Fecha read the
 * digits back. mostrarFormato moves between the two states and keeps the masked text in m_guardado
 * while the date shows, so reads go through textoEnmascarado. Calls that turn the date on block
 * signals, because the textChanged handler would otherwise take the shown date as a new value.
 */
#include "platform/ui/controls/maskededit.h"

#include <QFocusEvent>
#include <QSignalBlocker>

#include "platform/ui/controls/fechatexto.h"

namespace orv {

MaskedEdit::MaskedEdit(const QString& nombre, QWidget* parent) : QLineEdit(parent) {
    setObjectName(nombre);
    // A text written through QLineEdit::setText while the date format shows
    // is taken as a new value for the mask.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_mostrandoFormato) return;
        const QSignalBlocker b(this);
        m_mostrandoFormato = false;
        setInputMask(MascaraQt(m_mascara, m_prompt));
        ponerEnmascarado(t);
        if (!hasFocus()) mostrarFormato(true);
    });
}

QString MaskedEdit::MascaraQt(const QString& mascara, QChar prompt) {
    if (mascara.isEmpty()) return QString();
    static const QString kEspeciales = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString qt;
    for (QChar c : mascara) {
        if (c == QLatin1Char('#')) {
            qt += QLatin1Char('0');  // a digit, not required: a part-typed box still commits
        } else {
            // A separator that Qt reads as a mask code gets a backslash so that it stays literal.
            if (kEspeciales.contains(c)) qt += QLatin1Char('\\');
            qt += c;
        }
    }
    // Mask "##-##-####" with prompt '_' gives "00-00-0000;_".
    return qt + QLatin1Char(';') + prompt;
}

void MaskedEdit::setMask(const QString& mascara) {
    // Read before the mask changes, using the old positions, so the typed digits carry over into
    // the new mask.
    const QString previo = ClipText();
    m_mascara = mascara;
    m_entrada.clear();
    for (QChar c : mascara) m_entrada << (c == QLatin1Char('#'));
    m_mostrandoFormato = false;
    const QSignalBlocker b(this);
    setInputMask(MascaraQt(mascara, m_prompt));
    ponerEnmascarado(previo);
    mostrarFormato(!hasFocus());
}

void MaskedEdit::setPromptChar(QChar c) {
    m_prompt = c;
    if (!m_mascara.isEmpty()) setMask(m_mascara);
}

QString MaskedEdit::textoEnmascarado() const {
    if (m_mostrandoFormato) return m_guardado;
    return displayText();
}

QString MaskedEdit::Text() const {
    if (m_mascara.isEmpty()) return QLineEdit::text();
    const QString t = textoEnmascarado();
    return ClipText().isEmpty() ? QString() : t;
}

QString MaskedEdit::ClipText() const {
    if (m_mascara.isEmpty()) return QLineEdit::text();
    const QString t = textoEnmascarado();
    QString out;
    // Keeps digit positions only, and a prompt or a space there counts as empty, so "12-0_-____"
    // gives "120".
    for (int i = 0; i < t.size() && i < m_entrada.size(); ++i)
        if (m_entrada[i] && t[i] != m_prompt && t[i] != QLatin1Char(' ')) out += t[i];
    return out;
}

// Lays a text into the mask: the masked form as it stands, or its digits
// from the left.
void MaskedEdit::ponerEnmascarado(const QString& texto) {
    if (m_mascara.isEmpty()) {
        QLineEdit::setText(texto);
        return;
    }
    QString forma(m_mascara.size(), m_prompt);
    for (int i = 0; i < m_mascara.size(); ++i)
        if (!m_entrada[i]) forma[i] = m_mascara[i];
    // The masked form has the same length as the mask and every separator in its place.
    bool comoMascara = texto.size() == m_mascara.size();
    for (int i = 0; comoMascara && i < texto.size(); ++i)
        if (!m_entrada[i] && texto[i] != m_mascara[i]) comoMascara = false;
    if (comoMascara) {
        for (int i = 0; i < texto.size(); ++i)
            if (m_entrada[i] && texto[i].isDigit()) forma[i] = texto[i];
    } else {
        // Otherwise the digits fill the digit positions from the left and any extra digits are
        // dropped: "12/03/2024" for "##-##-####" fails the separator test and becomes
        // "12-03-2024".
        int pos = 0;
        for (QChar c : texto) {
            if (!c.isDigit()) continue;
            while (pos < m_entrada.size() && !m_entrada[pos]) ++pos;
            if (pos >= m_entrada.size()) break;
            forma[pos++] = c;
        }
    }
    // Qt reads blanks as the mask's blank character.
    QString paraQt = forma;
    QLineEdit::setText(paraQt);
    setCursorPosition(0);
}

void MaskedEdit::setText(const QString& texto) {
    // Leaves the date first so that the text is laid in under the mask.
    if (m_mostrandoFormato) {
        const QSignalBlocker b(this);
        mostrarFormato(false);
    }
    ponerEnmascarado(texto);
    if (!hasFocus()) {
        const QSignalBlocker b(this);
        mostrarFormato(true);
    }
}

QDate MaskedEdit::Fecha() const {
    const QString d = ClipText();
    if (d.size() != 8) return QDate();
    // Digits are read as ddMMyyyy, so "12032024" gives 12 March 2024, and an impossible day such
    // as "31022024" gives an invalid date.
    return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

void MaskedEdit::setFecha(const QDate& fecha) {
    setText(fecha.isValid() ? fecha.toString(QStringLiteral("ddMMyyyy")) : QString());
}

void MaskedEdit::setFormatoFecha(const QString& formato) {
    m_formato = formato;
    const QSignalBlocker b(this);
    // Off then on, so a date already shown is redrawn in the new format.
    mostrarFormato(false);
    mostrarFormato(!hasFocus());
}

// Switches between the masked text and the date shown in its display format.
void MaskedEdit::mostrarFormato(bool on) {
    if (on == m_mostrandoFormato) return;
    if (on) {
        if (m_formato.isEmpty() || m_mascara.isEmpty()) return;
        const QDate f = Fecha();
        if (!f.isValid()) return;
        // The masked text is read before the mask is dropped, and leaving the state lays it in
        // again in masked form.
        m_guardado = displayText();
        m_mostrandoFormato = true;
        setInputMask(QString());
        QLineEdit::setText(TextoFecha(f, m_formato));
    } else {
        m_mostrandoFormato = false;
        setInputMask(MascaraQt(m_mascara, m_prompt));
        ponerEnmascarado(m_guardado);
    }
}

void MaskedEdit::focusInEvent(QFocusEvent* e) {
    if (m_mostrandoFormato) {
        const QSignalBlocker b(this);
        mostrarFormato(false);
    }
    QLineEdit::focusInEvent(e);
}

void MaskedEdit::focusOutEvent(QFocusEvent* e) {
    // Base handler first; the date shows only when the mask holds a valid date.
    QLineEdit::focusOutEvent(e);
    if (!m_formato.isEmpty()) {
        const QSignalBlocker b(this);
        mostrarFormato(true);
    }
}

}  // namespace orv
