#pragma once
// Cell values and addresses shared by the workbook reader, patcher and writer.
//
// Rows and columns are counted from 0 everywhere in these services: row 0 is
// the sheet's row 1 and column 0 is column A.
#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QPair>
#include <initializer_list>
#include <optional>

namespace orv::office {

// Excel's own limits.
inline constexpr int kMaxFilas = 1048576;
inline constexpr int kMaxColumnas = 16384;
inline constexpr int kMaxTextoCelda = 32767;
// The digits that a number cell keeps exactly; a longer run of digits is a code.
inline constexpr int kDigitosNumero = 15;

// One row of a sheet as read: row[col]. Only the cells that hold a value are
// kept, so a cell far to the right costs no more than one at column A; an
// empty cell reads as a null QVariant. size() is one past the last cell with
// a value.
class Fila {
public:
    Fila() = default;
    Fila(std::initializer_list<QVariant> valores);
    Fila(const QVector<QVariant>& valores);  // NOLINT: a dense row compares with a read one

    qsizetype size() const { return celdas_.isEmpty() ? 0 : celdas_.back().first + 1; }
    bool isEmpty() const { return celdas_.isEmpty(); }
    QVariant operator[](qsizetype col) const;
    // Sets a cell; a null value empties it.
    void poner(int col, QVariant valor);
    // How many cells hold a value.
    qsizetype celdas() const { return celdas_.size(); }

    friend bool operator==(const Fila& a, const Fila& b) { return a.celdas_ == b.celdas_; }

private:
    QVector<QPair<int, QVariant>> celdas_;  // ascending columns, no null value
};

// The rows of a sheet as read: filas[row][col]. A number (and a date, as its
// serial number) is a double, a text a QString, TRUE/FALSE a bool, an error
// value (#N/A, #DIV/0!...) a ValorError, an empty cell a null QVariant. Only
// rows with a value are kept; size() is one past the last such row, and a row
// without values reads as an empty Fila.
class Filas {
public:
    Filas() = default;
    Filas(std::initializer_list<Fila> filas);

    qsizetype size() const { return filas_.isEmpty() ? 0 : filas_.back().first + 1; }
    bool isEmpty() const { return filas_.isEmpty(); }
    const Fila& operator[](qsizetype fila) const;
    void poner(int fila, int col, QVariant valor);

    friend bool operator==(const Filas& a, const Filas& b) { return a.filas_ == b.filas_; }

private:
    QVector<QPair<int, Fila>> filas_;  // ascending rows, none empty
};

// An error value of a cell, e.g. "#N/A".
struct ValorError {
    QString codigo;
    bool operator==(const ValorError&) const = default;
};

// The cell at (fila, col), null when the sheet holds nothing there.
QVariant celda(const Filas& filas, int fila, int col);

bool esError(const QVariant& v);

// A cell read as text, the way the spreadsheet shows a plain cell: a number in
// its shortest form (101 gives "101", 2.5 gives "2.5"), empty gives "". An
// error value gives its code.
QString textoCelda(const QVariant& v);

// A cell read as a number: empty gives 0, a number itself, TRUE -1 and FALSE 0,
// a text that reads as a number (blanks around it allowed, "." as the decimal
// point) that number. Nothing for any other text and for an error value.
std::optional<double> numeroCelda(const QVariant& v);

// A cell read as a 32-bit whole number, as numeroCelda and then rounded to
// the nearest (a half to the even one: 2.5 gives 2, 3.5 gives 4). Nothing
// when it is no number or lies outside the 32-bit range.
std::optional<qint32> enteroCelda(const QVariant& v);

// "A1" for (0, 0); "XFD1048576" for the last cell.
QString referenciaCelda(int fila, int col);
QString letrasColumna(int col);
// The inverse of referenciaCelda; false for a text that is not a cell address.
// "$" signs are allowed.
bool leerReferencia(QStringView ref, int* fila, int* col);
bool leerReferencia(QByteArrayView ref, int* fila, int* col);

// Serial numbers of the 1900 date system (1 = 1900-01-01, 60 = the day
// 1900-02-29 that the spreadsheet counts and that never was).
double serialDeFecha(const QDateTime& fecha);
double serialDeFecha(const QDate& fecha);
QDateTime fechaDeSerial(double serial);

// The colour of an index of the spreadsheet's default palette of 56 colours
// (1 black, 3 red, 43 light green...). Invalid for an index out of 1..56.
QColor colorPaleta(int indice);

}  // namespace orv::office

Q_DECLARE_METATYPE(orv::office::ValorError)
