#pragma once
// A command for the company database: either a stored-procedure call with
// named parameters in the order the caller gives them, or an inline statement
// with '?' placeholders and bound values. Values always travel bound; text()
// only renders the command as the database would read it, for logs and tests.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

struct Parametro {
    QString nombre;   // without '@', in the caller's spelling
    QVariant valor;   // QString, integer, double, QDate, QDateTime, bool, or null
};

class Command {
public:
    // "Exec <name> @p=..., ..."
    static Command proc(const QString& name);
    // An inline statement; each '?' takes the next bound value.
    static Command sql(const QString& text, const QVariantList& binds = {});

    // Adds a named parameter (order kept). A null QVariant sends NULL.
    Command& p(const QString& name, const QVariant& value);
    Command& p(const QString& name, const char* text) { return p(name, QString::fromUtf8(text)); }
    Command& p(const QString& name, const QString& text) { return p(name, QVariant(text)); }
    Command& p(const QString& name, int v) { return p(name, QVariant(v)); }
    Command& p(const QString& name, qint64 v) { return p(name, QVariant(v)); }
    Command& p(const QString& name, double v) { return p(name, QVariant(v)); }
    Command& p(const QString& name, const QDate& d) { return p(name, QVariant(d)); }
    Command& p(const QString& name, const QDateTime& d) { return p(name, QVariant(d)); }
    Command& nulo(const QString& name) { return p(name, QVariant()); }

    bool esProcedimiento() const { return m_proc; }
    const QString& nombre() const { return m_name; }          // procedure name
    const QList<Parametro>& parametros() const { return m_params; }
    const QString& sentencia() const { return m_sql; }        // inline statement
    const QVariantList& valores() const { return m_binds; }

    // The value of a parameter, matched without regard to letter case;
    // an invalid QVariant when absent.
    QVariant parametro(const QString& name) const;
    bool tieneParametro(const QString& name) const;
    // The @OPCION (any spelling) as text; empty when the call has none.
    QString opcion() const;

    // The command as text: texts quoted with an apostrophe doubled, numbers
    // bare, dates 'yyyy-MM-dd'. For display and tests only: never executed.
    QString text() const;

    // One value rendered as a literal.
    static QString literal(const QVariant& v);

private:
    bool m_proc = false;
    QString m_name;
    QList<Parametro> m_params;
    QString m_sql;
    QVariantList m_binds;
};

}  // namespace orv
