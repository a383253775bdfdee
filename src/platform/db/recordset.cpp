#include "platform/db/recordset.h"

#include "platform/base/valnumero.h"

namespace orv {

QString Campo::str() const { return esNulo() ? QString() : m_v.toString(); }

qint64 Campo::entero() const {
    if (esNulo()) return 0;
    bool ok = false;
    const qint64 v = m_v.toLongLong(&ok);
    if (ok) return v;
    return qint64(ValNumero(m_v));
}

double Campo::num() const {
    if (esNulo()) return 0;
    bool ok = false;
    const double v = m_v.toDouble(&ok);
    if (ok) return v;
    return ValNumero(m_v);
}

QDateTime Campo::fechaHora() const {
    if (esNulo()) return {};
    if (m_v.typeId() == QMetaType::QDateTime) return m_v.toDateTime();
    if (m_v.typeId() == QMetaType::QDate) return QDateTime(m_v.toDate(), QTime(0, 0));
    const QString s = m_v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

int Recordset::indice(const QString& column) const {
    // Results have few columns: a scan is cheaper than an index.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Campo Recordset::valor(int row, const QString& column) const {
    const int c = indice(column);
    if (c < 0)
        throw DbError(QStringLiteral("El resultado no tiene la columna '%1'.").arg(column));
    return valor(row, c);
}

Campo Recordset::valor(int row, int column) const {
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("No hay registro actual: el resultado está al final."));
    if (column < 0 || column >= m_rows[row].size())
        throw DbError(QStringLiteral("Columna fuera del resultado."));
    return Campo(m_rows[row][column]);
}

}  // namespace orv
