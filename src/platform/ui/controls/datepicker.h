#pragma once
// DatePicker: a date box with a drop-down calendar.
//
// The box shows its date in a custom format, "dd-MMM-yyyy" unless set, with
// Spanish month abbreviations ("05-ene-2024"); "dd-MM-yyyy" is the other
// format in use. The user types a date (day-month-year, a month as a number
// or a name) and confirms with Enter or by leaving the box; a text that is no
// date gives the previous date back. Up and Down step the day, month or year
// under the caret; F4 or Alt+Down opens the calendar.
// The value is always a date (today when created).
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QCalendarWidget;

namespace orv {

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(const QString& nombre = QString(), QWidget* parent = nullptr);
    ~DatePicker() override;

    QDate Value() const { return m_valor; }
    void setValue(const QDate& fecha);  // an invalid date is ignored

    QString CustomFormat() const { return m_formato; }
    void setCustomFormat(const QString& formato);

    // The text that the box shows.
    QString Text() const;

    QLineEdit* editor() const { return m_editor; }
    // Opens the drop-down calendar.
    void abrirCalendario();
    // The calendar while it is open (tests), else nullptr.
    QCalendarWidget* calendario() const;

signals:
    // The user changed the date (typing, stepping or the calendar).
    void Change();
    // The drop-down calendar closed.
    void CloseUp();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void mostrar();
    void confirmarTexto();
    void cambiarPorUsuario(const QDate& fecha);
    void paso(int delta);

    QDate m_valor;
    QString m_formato = QStringLiteral("dd-MMM-yyyy");
    QLineEdit* m_editor = nullptr;
    QToolButton* m_boton = nullptr;
    QPointer<QWidget> m_popup;
};

}  // namespace orv
