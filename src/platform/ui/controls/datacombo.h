#pragma once
// DataCombo: the data combo of several columns of which only the first shows.
//
// Rows are added as "a;b;c" (AddItem) or as lists of columns (fill). The
// program may set Text() to any text, also one that is in no row; a text
// equal to a row's first column makes that row the chosen one. Columns(i)
// is column i of the chosen row (an empty text when no row is chosen).
// ItemChange(row) is sent only when the user picks a row; windows then copy
// the row's key column into the combo's Tag themselves.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orv {

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(const QString& nombre = QString(), QWidget* parent = nullptr);

    void AddItem(const QString& fila);  // columns separated by ";"
    void AddItem(const QStringList& columnas);
    // Starts afresh with these rows: the list, the text and the Tag are
    // emptied first, no row is chosen.
    void fill(const QVector<QStringList>& filas);
    // Empties the list and the text.
    void Clear();
    int ListCount() const { return count(); }

    QString Text() const { return currentText(); }
    void setText(const QString& texto);

    // The chosen row (0 to ListCount() - 1), or -1.
    int Row() const { return currentIndex(); }
    void setCurrentRow(int fila);  // -1 chooses none and empties the text

    QString Columns(int i) const { return Columns(currentIndex(), i); }
    QString Columns(int fila, int i) const;
    QStringList Fila(int fila) const;

    // The user only picks from the list: typing is refused.
    void setSoloLista(bool on);
    bool SoloLista() const { return m_soloLista; }

signals:
    void ItemChange(int fila);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    bool m_soloLista = false;
};

}  // namespace orv
