/*
 * Holds the order list's cells in one text buffer, with an array of end offsets, and serves them
 * to views through a table model. TextosArreglo appends cells in row order, and a cell's text is
 * the slice between the previous cell's end and its own. ArregloModelo swaps in a whole buffer per
 * search and keeps the replaced one to refill next time. It can insert one drop-down row after an
 * order, so every view row is mapped back to an array row before any cell is read.
 */
#include "orders/arreglo.h"

namespace orv {

void TextosArreglo::reservar(qsizetype filas, qsizetype caracteres) {
    // The end array is sized from the current m_columnas, so call this after the column count is
    // set; for example, 1000 rows of 5 columns reserve 5000 ends.
    m_fin.reserve(filas * m_columnas);
    m_texto.reserve(caracteres);
}

void TextosArreglo::vaciar(int columnas) {
    m_columnas = qMax(0, columnas);
    // resize(0) empties both arrays but keeps their allocated room for the next fill.
    m_texto.resize(0);  // keeps the room
    m_fin.resize(0);
}

QStringView TextosArreglo::celda(int fila, int col) const {
    // Any cell out of range, including any cell while there are no columns, gives an empty view.
    if (fila < 0 || col < 0 || col >= m_columnas || fila >= filas()) return {};
    const qsizetype i = qsizetype(fila) * m_columnas + col;
    // Cell i spans from the end of cell i-1 to its own end. With cells "ab", "" and "c" the ends
    // are 2, 2 and 3, so cell 1 is the empty slice [2,2) and cell 2 is [2,3).
    const qsizetype inicio = i == 0 ? 0 : m_fin[i - 1];
    return QStringView(m_texto).sliced(inicio, m_fin[i] - inicio);
}

void ArregloModelo::setEncabezados(const QStringList& encabezados) {
    beginResetModel();
    m_encabezados = encabezados;
    // New columns get no alignment, which data() shows as left.
    m_alineacion.resize(encabezados.size());
    endResetModel();
}

void ArregloModelo::setFilas(const QVector<QStringList>& filas) {
    // The column count comes from the headings, so setEncabezados must come first.
    const int columnas = int(m_encabezados.size());
    TextosArreglo t = nuevasFilas(columnas);
    qsizetype caracteres = 0;
    for (const QStringList& f : filas)
        for (const QString& s : f) caracteres += s.size();
    t.reservar(filas.size(), caracteres);
    for (const QStringList& f : filas)
        for (int c = 0; c < columnas; ++c) t.agregar(c < f.size() ? QStringView(f[c]) : QStringView());
    setFilas(std::move(t));
}

void ArregloModelo::setFilas(TextosArreglo filas) {
    beginResetModel();
    std::swap(m_filas, filas);
    m_hija = -1;
    endResetModel();
    // `filas` now holds the old rows: kept for the next search while they
    // are not much larger than the new ones (a smaller search after a large
    // one gives the room back).
    if (filas.capacidad() > 2 * m_filas.capacidad() + (1 << 16))
        m_libres = TextosArreglo();
    else
        m_libres = std::move(filas);
}

TextosArreglo ArregloModelo::nuevasFilas(int columnas) {
    TextosArreglo t = std::move(m_libres);
    // Reset explicitly so that m_libres is an empty buffer rather than a moved-from one.
    m_libres = TextosArreglo();
    t.vaciar(columnas);
    return t;
}

QVector<QStringList> ArregloModelo::filas() const {
    QVector<QStringList> out;
    out.reserve(cantidad());
    for (int r = 0; r < cantidad(); ++r) {
        QStringList f;
        f.reserve(m_filas.columnas());
        for (int c = 0; c < m_filas.columnas(); ++c) f << texto(r, c);
        out << f;
    }
    return out;
}

void ArregloModelo::setAlineacion(int columna, Qt::Alignment a) {
    if (columna >= 0 && columna < m_alineacion.size()) m_alineacion[columna] = a;
}

void ArregloModelo::setFilaHija(int filaArreglo) {
    // A row past the end closes the drop-down.
    if (filaArreglo >= cantidad()) filaArreglo = -1;
    if (filaArreglo == m_hija) return;
    if (m_hija >= 0) {
        // The old drop-down row is removed before the new one is inserted, so moving it sends two
        // separate change signals.
        beginRemoveRows(QModelIndex(), m_hija + 1, m_hija + 1);
        m_hija = -1;
        endRemoveRows();
    }
    if (filaArreglo >= 0) {
        beginInsertRows(QModelIndex(), filaArreglo + 1, filaArreglo + 1);
        m_hija = filaArreglo;
        endInsertRows();
    }
}

int ArregloModelo::filaArreglo(int filaVista) const {
    if (filaVista < 0) return -1;
    // For example, with the drop-down under array row 2, view row 3 (the drop-down) gives 2 and
    // view row 4 gives 3.
    if (m_hija >= 0 && filaVista > m_hija) return filaVista - 1;
    return filaVista < cantidad() ? filaVista : -1;
}

int ArregloModelo::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return cantidad() + (m_hija >= 0 ? 1 : 0);
}

QVariant ArregloModelo::data(const QModelIndex& index, int role) const {
    // The drop-down row carries no data of its own; the view draws the order's lines there.
    if (!index.isValid() || index.row() == filaVistaHija()) return {};
    const int r = filaArreglo(index.row());
    if (r < 0) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return texto(r, index.column());
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment a = m_alineacion.value(index.column());
        // Columns without an alignment are left-aligned; every cell is vertically centred.
        return int((a ? a : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant ArregloModelo::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return m_encabezados.value(section);
    if (section == filaVistaHija()) return QString();
    const int r = filaArreglo(section);
    // The vertical header shows "-" beside the open order, "+" beside the others and nothing on
    // the drop-down row.
    return r < 0 ? QString() : (r == m_hija ? QStringLiteral("-") : QStringLiteral("+"));
}

}  // namespace orv
