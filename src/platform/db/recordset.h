#pragma once
// A fully read result of one command: column names matched without regard to
// letter case, values that may be null. Being read at once, a routine may run
// another command while it walks this one.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <stdexcept>

namespace orv {

// A database error raised by the driver or the server; the operation that
// met it stops and the frame shows the text with MsgError.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Running a command on a connection that is not open. The routine that
// failed to open it has already told the user, so the frame shows nothing more.
class ConexionCerrada : public DbError {
public:
    ConexionCerrada() : DbError(QStringLiteral("La conexion no esta abierta.")) {}
};

// One value of a result, with the conversions the windows use.
class Campo {
public:
    Campo() = default;
    explicit Campo(QVariant v) : m_v(std::move(v)) {}
    bool esNulo() const { return !m_v.isValid() || m_v.isNull(); }
    const QVariant& valor() const { return m_v; }
    // Text; a null gives an empty text.
    QString str() const;
    // Whole number; a null or a non-number gives 0.
    qint64 entero() const;
    int i() const { return int(entero()); }
    // Floating point; a null gives 0.
    double num() const;
    bool boolean() const { return entero() != 0; }
    // Date and time from a date value or an ISO text; invalid when null.
    // A text without a zone ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss.zzz", also
    // with 'T') is a local date and time, read from its fields.
    QDateTime fechaHora() const;
    // The date alone, read without the local time's rules.
    QDate fecha() const;
    operator QString() const { return str(); }

private:
    QVariant m_v;
};

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<QVector<QVariant>> rows);

    const QStringList& columnas() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int RecordCount() const { return int(m_rows.size()); }
    bool vacio() const { return m_rows.isEmpty(); }
    bool tieneColumnas() const { return !m_columns.isEmpty(); }
    // -1 when the result has no such column.
    int indice(const QString& column) const;
    bool tieneColumna(const QString& column) const { return indice(column) >= 0; }

    // Cursor, as the windows walk a result.
    bool EOF_() const { return m_pos >= m_rows.size(); }
    void MoveFirst() { m_pos = 0; }
    void MoveNext() { ++m_pos; }
    int posicion() const { return m_pos; }

    // The field of the current row. A missing column raises DbError;
    // reading past the end too.
    Campo operator[](const QString& column) const { return valor(m_pos, column); }
    Campo valor(int row, const QString& column) const;
    Campo valor(int row, int column) const;
    const QVector<QVariant>& fila(int row) const { return m_rows[row]; }
    const QVector<QVector<QVariant>>& filas() const { return m_rows; }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

}  // namespace orv
