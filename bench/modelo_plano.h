#pragma once
// The plain side of the list benchmarks: rows of texts in a plain Qt model,
// replaced whole, as a hand-written program would show them.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace orvbench {

class ModeloPlano : public QAbstractTableModel {
public:
    void setFilas(QVector<QStringList> filas, int columnas) {
        beginResetModel();
        m_filas = std::move(filas);
        m_columnas = columnas;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(m_filas.size()); }
    int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : m_columnas; }
    QVariant data(const QModelIndex& i, int rol) const override {
        if ((rol != Qt::DisplayRole && rol != Qt::EditRole) || !i.isValid()) return {};
        return m_filas[i.row()].value(i.column());
    }

private:
    QVector<QStringList> m_filas;
    int m_columnas = 0;
};

}  // namespace orvbench
