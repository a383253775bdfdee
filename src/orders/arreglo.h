#pragma once
// The in-memory array of text cells that the order list's grids are bound
// to: a heading per column, rows of texts, an alignment per column. The order
// grid may show one extra row under an order's row, where the lines of that
// order drop down.
//
// The texts of all the rows live in one buffer (TextosArreglo), so that an
// array of many rows is a few blocks of memory: it is filled without an
// allocation per cell, and the rows that a new search replaces are not freed
// cell by cell but kept, emptied, as the buffer that the next search fills
// (nuevasFilas).
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace orv {

// Rows of texts, `columnas` cells a row, filled cell by cell in row order.
class TextosArreglo {
public:
    explicit TextosArreglo(int columnas = 0) : m_columnas(qMax(0, columnas)) {}

    // Room for `filas` rows of `caracteres` characters in all.
    void reservar(qsizetype filas, qsizetype caracteres);
    // No rows, `columnas` cells a row, the room kept.
    void vaciar(int columnas);
    // The room taken, in bytes.
    qsizetype capacidad() const {
        return m_texto.capacity() * qsizetype(sizeof(QChar)) + m_fin.capacity() * qsizetype(sizeof(qsizetype));
    }
    // The next cell: the row's next column, or the first of a new row.
    void agregar(QStringView texto) {
        m_texto.append(texto);
        m_fin.append(m_texto.size());
    }
    int columnas() const { return m_columnas; }
    // The rows whose cells are all given.
    int filas() const { return m_columnas == 0 ? 0 : int(m_fin.size() / m_columnas); }
    // Empty outside the array.
    QStringView celda(int fila, int col) const;

private:
    int m_columnas;
    QString m_texto;           // every cell, one after the other
    QVector<qsizetype> m_fin;  // where each cell ends in m_texto
};

class ArregloModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setEncabezados(const QStringList& encabezados);
    // Replaces every row (and closes an open drop-down row). Rows are cut or
    // filled with empty texts to the headings' columns.
    void setFilas(const QVector<QStringList>& filas);
    // The same with rows already in one buffer. The old rows become the
    // buffer that nuevasFilas() gives, unless they took much more room than
    // the new ones: then they are freed (a few blocks).
    void setFilas(TextosArreglo filas);
    // An empty buffer for the next setFilas, with the room of the rows that
    // the last one replaced.
    TextosArreglo nuevasFilas(int columnas);
    int cantidad() const { return m_filas.filas(); }
    // The text of a cell of the array; empty outside it.
    QString texto(int filaArreglo, int col) const { return m_filas.celda(filaArreglo, col).toString(); }
    // A copy of every row, as lists of texts.
    QVector<QStringList> filas() const;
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
    TextosArreglo m_filas;
    TextosArreglo m_libres;  // the rows replaced last, emptied
    QVector<Qt::Alignment> m_alineacion;
    int m_hija = -1;
};

}  // namespace orv
