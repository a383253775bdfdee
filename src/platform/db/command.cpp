/*
 * Builds commands and renders them as text. proc() and sql() start one of the two kinds; p()
 * appends named parameters in call order, and text() keeps that order when it writes "Exec name
 * @a=..., @b=...". Lookups by parameter name ignore letter case and take the first match.
 * literal() spells one value as SQL, and text() uses it for both kinds.
 */
#include "platform/db/command.h"

namespace orv {

Command Command::proc(const QString& name) {
    Command c;
    c.m_proc = true;
    c.m_name = name;
    return c;
}

Command Command::sql(const QString& text, const QVariantList& binds) {
    Command c;
    c.m_proc = false;
    c.m_sql = text;
    c.m_binds = binds;
    return c;
}

Command& Command::p(const QString& name, const QVariant& value) {
    QString n = name;
    // Only one leading '@' is dropped, so "@Id" and "Id" are stored alike and both match in
    // parametro().
    if (n.startsWith('@')) n.remove(0, 1);
    m_params.append({n, value});
    return *this;
}

QVariant Command::parametro(const QString& name) const {
    // When a name was added twice, the first entry wins; an invalid stored value comes back as an
    // invalid QVariant, the same as an absent one.
    for (const auto& p : m_params)
        if (p.nombre.compare(name, Qt::CaseInsensitive) == 0) return p.valor.isValid() ? p.valor : QVariant();
    return QVariant();
}

bool Command::tieneParametro(const QString& name) const {
    for (const auto& p : m_params)
        if (p.nombre.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Command::opcion() const {
    const QVariant v = parametro(QStringLiteral("OPCION"));
    // An absent parameter and a null value both give an empty text.
    return v.isNull() ? QString() : v.toString();
}

QString Command::literal(const QVariant& v) {
    // Invalid and null values become NULL before the type is looked at, so a null integer is not
    // rendered as 0.
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Fixed notation with ten decimals, then trailing zeros and a bare point are removed: 2.5
        // gives "2.5000000000" and then "2.5"; 3.0 gives "3".
        QString s = QString::number(d, 'f', 10);
        if (s.contains('.')) {
            while (s.endsWith('0')) s.chop(1);
            if (s.endsWith('.')) s.chop(1);
        }
        return s;
    }
    case QMetaType::QDate:
        return '\'' + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + '\'';
    case QMetaType::QDateTime:
        return '\'' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + '\'';
    default: {
        QString s = v.toString();
        // Any other type goes through toString() with each apostrophe doubled: it's becomes
        // 'it''s'.
        s.replace('\'', QStringLiteral("''"));
        return '\'' + s + '\'';
    }
    }
}

QString Command::text() const {
    if (m_proc) {
        QString out = QStringLiteral("Exec ") + m_name;
        for (int i = 0; i < m_params.size(); ++i) {
            out += i == 0 ? QStringLiteral(" @") : QStringLiteral(", @");
            out += m_params[i].nombre + '=' + literal(m_params[i].valor);
        }
        return out;
    }
    QString out;
    int b = 0;
    bool inQuote = false;
    for (QChar ch : m_sql) {
        // Each apostrophe toggles the quoted state, so a '?' inside quoted text stays as written;
        // a doubled apostrophe toggles twice and leaves the state unchanged.
        if (ch == '\'') inQuote = !inQuote;
        if (ch == '?' && !inQuote) {
            // Placeholders past the bound values print NULL, and extra bound values are ignored:
            // with binds {5}, "a=? and b=?" gives "a=5 and b=NULL".
            out += b < m_binds.size() ? literal(m_binds[b]) : QStringLiteral("NULL");
            ++b;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace orv
