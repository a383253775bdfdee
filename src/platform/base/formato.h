#pragma once
// The one formatter of the number and date patterns that the windows write,
// in the syntax of the Format function they were designed with:
//
// Numbers: "##,##0.00", "##,##0.0000", "#,##0", "#,###.##", "0.00", "0%",
// "\"$\" ##,##0.0000" ...
//   0  a digit, always shown          #  a digit, shown only when needed
//   .  the decimal point (always ".") ,  thousands grouping (always ",")
//      when it stands between digit places; right before the point or the
//      end of the digits it divides by 1000 instead
//   %  multiplies by 100 and prints "%"
//   "text" and \c print as they are, as does any other character
//   up to three sections "positive;negative;zero"; a negative section
//   prints no minus sign of its own.
// Rounding is half away from zero on the value read to 15 significant
// digits, so 1.005 with "0.00" gives "1.01". A negative number that does
// not round to zero starts with "-". With "#" places only, a zero whole
// part prints no digit and a point with no decimals still prints: 0.5 with
// "#,###.##" gives ".5", and 5 gives "5.".
//
// Dates (letters in either case): d dd ddd dddd, m mm mmm mmmm, yy yyyy,
// h hh, n nn, s ss, q, w, ww, y (day of the year), AM/PM am/pm A/P a/p AMPM
// (12-hour clock). "m" and "mm" are minutes when they follow an hour or come
// right before seconds, so "HH:MM:SS" is hours, minutes, seconds. Month and
// day names are Spanish: "mmm"/"MMM" gives ene feb mar abr may jun jul ago
// sep oct nov dic. AMPM prints "AM" or "PM".
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace orv {

// A value as the pattern prints it. A null value, and an empty text, print
// nothing. Numbers (and texts that read as numbers) take number patterns;
// dates and times (and ISO date texts) take date patterns; a number under a
// date pattern is read as a day count from 30-Dec-1899. A text that is
// neither prints unchanged. An empty pattern prints the value's plain text.
QString Formato(const QVariant& value, const QString& pattern);
QString FormatoNumero(double value, const QString& pattern);
QString FormatoFecha(const QDateTime& value, const QString& pattern);

// True when the pattern is a date pattern (it holds date or time letters and
// no digit place "0" or "#").
bool EsPatronFecha(const QString& pattern);

}  // namespace orv
