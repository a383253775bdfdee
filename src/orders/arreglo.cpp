#include "orders/arreglo.h"

namespace orv {

void ArregloModelo::setEncabezados(const QStringList& encabezados) {
    beginResetModel();
    m_encabezados = encabezados;
    m_alineacion.resize(encabezados.size());
    endResetModel();
}

void ArregloModelo::setFilas(QVector<QStringList> filas) {
    beginResetModel();
    m_filas = std::move(filas);
    m_hija = -1;
    endResetModel();
}

void ArregloModelo::setAlineacion(int columna, Qt::Alignment a) {
    if (columna >= 0 && columna < m_alineacion.size()) m_alineacion[columna] = a;
}

void ArregloModelo::setFilaHija(int filaArreglo) {
    if (filaArreglo >= m_filas.size()) filaArreglo = -1;
    if (filaArreglo == m_hija) return;
    if (m_hija >= 0) {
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
    if (m_hija >= 0 && filaVista > m_hija) return filaVista - 1;
    return filaVista < m_filas.size() ? filaVista : -1;
}

int ArregloModelo::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return int(m_filas.size()) + (m_hija >= 0 ? 1 : 0);
}

QVariant ArregloModelo::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() == filaVistaHija()) return {};
    const int r = filaArreglo(index.row());
    if (r < 0) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return m_filas[r].value(index.column());
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment a = m_alineacion.value(index.column());
        return int((a ? a : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant ArregloModelo::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return m_encabezados.value(section);
    if (section == filaVistaHija()) return QString();
    const int r = filaArreglo(section);
    return r < 0 ? QString() : (r == m_hija ? QStringLiteral("-") : QStringLiteral("+"));
}

}  // namespace orv
