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

namespace {

// The digits of s[i, i + n) as a number; -1 when any is not a digit.
int cifras(QStringView s, int i, int n) {
    int v = 0;
    for (int k = i; k < i + n; ++k) {
        const char16_t ch = s[k].unicode();
        if (ch < u'0' || ch > u'9') return -1;
        v = v * 10 + (ch - u'0');
    }
    return v;
}

// The fields of "yyyy-MM-dd", optionally followed by " HH:mm", ":ss" and
// ".z" to ".zzz" (or 'T' in place of the blank); false for any other text
// (a zone, other forms) and for fields out of range.
bool leerCampos(QStringView s, QDate& fecha, QTime& hora) {
    const int n = int(s.size());
    if (n < 10 || s[4] != u'-' || s[7] != u'-') return false;
    const int y = cifras(s, 0, 4), m = cifras(s, 5, 2), d = cifras(s, 8, 2);
    if (y < 0 || m < 0 || d < 0) return false;
    fecha = QDate(y, m, d);
    if (!fecha.isValid()) return false;
    hora = QTime(0, 0);
    if (n == 10) return true;
    if ((s[10] != u' ' && s[10] != u'T') || n < 16 || s[13] != u':') return false;
    const int h = cifras(s, 11, 2), mi = cifras(s, 14, 2);
    int seg = 0, ms = 0;
    if (h < 0 || mi < 0) return false;
    if (n > 16) {
        if (n < 19 || s[16] != u':' || (seg = cifras(s, 17, 2)) < 0) return false;
        if (n > 19) {
            const int decimales = n - 20;
            if (s[19] != u'.' || decimales < 1 || decimales > 3 || (ms = cifras(s, 20, decimales)) < 0) return false;
            for (int k = decimales; k < 3; ++k) ms *= 10;
        }
    }
    hora = QTime(h, mi, seg, ms);
    return hora.isValid();
}

// A local date and time. Building one asks the C library for the local
// time's rules, which reads the zone file's state each time: the values
// made are kept, so that a result's repeated dates ask once.
QDateTime local(QDate fecha, QTime hora) {
    thread_local QHash<qint64, QDateTime> hechas;
    const qint64 clave = fecha.toJulianDay() * 86400000LL + hora.msecsSinceStartOfDay();
    const auto it = hechas.constFind(clave);
    if (it != hechas.cend()) return it.value();
    if (hechas.size() >= 8192) hechas.clear();
    return hechas.insert(clave, QDateTime(fecha, hora)).value();
}

// What the other forms have always given: an ISO date and time (with its
// zone), the blank form, or the date of the first ten characters.
QDateTime otraForma(const QString& s) {
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) dt = local(d, QTime(0, 0));
    }
    return dt;
}

}  // namespace

QDateTime Campo::fechaHora() const {
    if (esNulo()) return {};
    if (m_v.typeId() == QMetaType::QDateTime) return m_v.toDateTime();
    if (m_v.typeId() == QMetaType::QDate) return local(m_v.toDate(), QTime(0, 0));
    const QString s = m_v.toString().trimmed();
    QDate d;
    QTime t;
    if (leerCampos(s, d, t)) return local(d, t);
    return otraForma(s);
}

QDate Campo::fecha() const {
    if (esNulo()) return {};
    if (m_v.typeId() == QMetaType::QDateTime) return m_v.toDateTime().date();
    if (m_v.typeId() == QMetaType::QDate) return m_v.toDate();
    const QString s = m_v.toString().trimmed();
    QDate d;
    QTime t;
    if (leerCampos(s, d, t)) return d;
    return otraForma(s).date();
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
