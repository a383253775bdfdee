#pragma once
// MaskedEdit: the masked input box of dates and account numbers.
//
// The mask is written as the windows give it: "#" is one digit, every other
// character a fixed separator ("##-##-####", "##/##/####", "#-#-##-##-###").
// Empty positions show the prompt character ("__-__-____").
//   Text()      the text with its separators, prompt characters where nothing
//               was typed; an empty text when no position holds a digit.
//   ClipText()  only the typed digits, without separators or prompts.
// setText() takes either the masked form ("12-03-2024") or the bare digits
// ("12032024"); digits fill the positions from the left.
// A date display format ("dd-MMM-yyyy") shows a valid date in that form while
// the box does not have the focus; Text() stays the masked text.
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QVector>

namespace orv {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(const QString& nombre = QString(), QWidget* parent = nullptr);

    void setMask(const QString& mascara);  // empty: a free text box
    QString Mask() const { return m_mascara; }
    void setPromptChar(QChar c);
    QChar PromptChar() const { return m_prompt; }

    QString Text() const;
    void setText(const QString& texto);
    QString ClipText() const;
    void Clear() { setText(QString()); }

    // The date in the box, read day-month-year from its digits (8 digits:
    // ddMMyyyy); invalid when incomplete or no date.
    QDate Fecha() const;
    void setFecha(const QDate& fecha);

    // Shown while the box has no focus, when its text is a valid date.
    void setFormatoFecha(const QString& formato);
    QString FormatoFecha() const { return m_formato; }

    // The mask in Qt's input-mask syntax ("00-00-0000;_").
    static QString MascaraQt(const QString& mascara, QChar prompt = QLatin1Char('_'));

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString textoEnmascarado() const;  // the masked display, prompts included
    void ponerEnmascarado(const QString& texto);
    void mostrarFormato(bool on);

    QString m_mascara;
    QChar m_prompt = QLatin1Char('_');
    QVector<bool> m_entrada;  // per position: true where a digit goes
    QString m_formato;
    bool m_mostrandoFormato = false;
    QString m_guardado;  // the masked text while the date format shows
};

}  // namespace orv
