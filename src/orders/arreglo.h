#pragma once
// The in-memory array of text cells that the order list's grids are bound
// to: a heading per column, rows of texts, an alignment per column. The order
// grid may show one extra row under an order's row, where the lines of that
// order drop down.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace orv {

class ArregloModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setEncabezados(const QStringList& encabezados);
    // Replaces every row (and closes an open drop-down row).
    void setFilas(QVector<QStringList> filas);
    const QVector<QStringList>& filas() const { return m_filas; }
    int cantidad() const { return int(m_filas.size()); }
    void setAlineacion(int columna, Qt::Alignment a);

    // The drop-down row: shown right under the array row `filaArreglo`
    // (-1 closes it).
    void setFilaHija(int filaArreglo);
    int filaHija() const { return m_hija; }
    // The row of the view where the drop-down row stands; -1 when closed.
    int filaVistaHija() const { return m_hija < 0 ? -1 : m_hija + 1; }
    // The array row of a row of the view; the drop-down row gives the order
    // above it.
    int filaArreglo(int filaVista) const;
    int filaVista(int filaArreglo) const { return m_hija >= 0 && filaArreglo > m_hija ? filaArreglo + 1 : filaArreglo; }

    int rowCount(const QModelIndex& = QModelIndex()) const override;
    int columnCount(const QModelIndex& = QModelIndex()) const override { return int(m_encabezados.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList m_encabezados;
    QVector<QStringList> m_filas;
    QVector<Qt::Alignment> m_alineacion;
    int m_hija = -1;
};

}  // namespace orv
