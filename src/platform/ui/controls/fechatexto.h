#pragma once
// Dates as the controls show and read them: Spanish month abbreviations
// (ene feb mar abr may jun jul ago sep oct nov dic) and day-month-year order.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace orv {

// The short name of a month 1 to 12: "ene" ... "dic".
QString MesCorto(int mes);

// A date in a picture of d, dd, M, MM, MMM (Spanish abbreviation), MMMM,
// yy, yyyy and, for times, H, HH, h, hh, m, mm, s, ss, AP/ap; other
// characters print as they are. "MM" after an hour is still the month:
// write "mm" for minutes.
QString TextoFecha(const QDateTime& valor, const QString& formato);
inline QString TextoFecha(const QDate& valor, const QString& formato) {
    return TextoFecha(QDateTime(valor, QTime(0, 0)), formato);
}

// Reads a date typed or shown in day-month-year order: "15-ene-2024",
// "15-01-2024", "15/1/2024", "15012024", also "2024-01-15"; an optional time
// after a blank ("15-ene-2024 03:04:05 PM"). Invalid when it is no date.
QDateTime LeerFechaHora(const QString& texto);
inline QDate LeerFecha(const QString& texto) { return LeerFechaHora(texto).date(); }

}  // namespace orv
