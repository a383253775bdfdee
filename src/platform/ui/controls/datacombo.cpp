/*
 * A combo box in which each row carries a list of columns: the first column is the visible text,
 * and the whole list is stored as the item's data. Every change the code makes runs with signals
 * blocked, so ItemChange comes only from a user's choice through activated. In list-only mode the
 * text cannot be typed, and a click on it opens the list.
 */
#include "platform/ui/controls/datacombo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "platform/ui/medidas.h"

namespace orv {

namespace {
constexpr int kRolColumnas = Qt::UserRole;  // where addItem() keeps its data
}

DataCombo::DataCombo(const QString& nombre, QWidget* parent) : QComboBox(parent) {
    setObjectName(nombre);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(12);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int fila) { emit ItemChange(fila); });
}

// "a;b;c" becomes three columns, with "a" shown.
void DataCombo::AddItem(const QString& fila) { AddItem(fila.split(QLatin1Char(';'))); }

void DataCombo::AddItem(const QStringList& columnas) {
    const QString texto = columnas.value(0);
    const QSignalBlocker b(this);
    const QString actual = currentText();
    const int indice = currentIndex();
    addItem(texto, columnas);
    // Adding a row changes neither the chosen row nor the text.
    if (indice < 0) {
        setCurrentIndex(-1);
        setEditText(actual);
    }
}

void DataCombo::fill(const QVector<QStringList>& filas) {
    Clear();
    SetTag(this, QString());
    for (const QStringList& f : filas) AddItem(f);
}

void DataCombo::Clear() {
    const QSignalBlocker b(this);
    clear();
    setEditText(QString());
}

void DataCombo::setText(const QString& texto) {
    const QSignalBlocker b(this);
    // Text that is not in the list leaves no row chosen but is still shown.
    setCurrentIndex(findText(texto, Qt::MatchExactly));
    setEditText(texto);
}

void DataCombo::setCurrentRow(int fila) {
    const QSignalBlocker b(this);
    // An out-of-range row clears both the choice and the text.
    if (fila < 0 || fila >= count()) {
        setCurrentIndex(-1);
        setEditText(QString());
        return;
    }
    setCurrentIndex(fila);
}

QStringList DataCombo::Fila(int fila) const {
    return fila >= 0 && fila < count() ? itemData(fila, kRolColumnas).toStringList() : QStringList();
}

QString DataCombo::Columns(int fila, int i) const { return Fila(fila).value(i); }

void DataCombo::setSoloLista(bool on) {
    m_soloLista = on;
    lineEdit()->setReadOnly(on);
}

bool DataCombo::eventFilter(QObject* obj, QEvent* e) {
    // A press on the read-only text opens the list and is consumed.
    if (m_soloLista && obj == lineEdit() && e->type() == QEvent::MouseButtonPress && isEnabled()) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(obj, e);
}

}  // namespace orv
