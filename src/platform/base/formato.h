#pragma once
// The one formatter of the program: the picture formats of fields, grids and
// printed layouts: the number and date syntax that the
// layouts and their callers write, e.g. "#,##0.00", "0%", "dd-mmm-yyyy",
// "dd-MMM-yyyy   HH:MM:SS" or "\"$\" ##,##0.0000" (a quoted literal).
//
// Numbers always print with "," between thousands and "." before the
// decimals; rounding is half away from zero on the value read to 15
// significant digits, so 1.005 with "0.00" prints "1.01". Month and day
// names come from the regional settings (Spanish: ene feb mar ...).
//
// Number syntax: 0 (digit, always shown), # (digit, shown when needed),
// "." (decimal point), "," between digit places (thousands grouping) or right
// before the point or the end (divide by 1000), % (times 100), "text" and \c
// (literals), any other character printed as is; up to three sections
// "positive;negative;zero" (a negative section prints no minus sign itself).
// Named formats: "General Number", "Fixed", "Standard", "Percent",
// "Currency", "Short Date", "Medium Date", "Long Date", "Short Time",
// "Long Time", "General Date".
//
// Date syntax (letters in either case): d dd ddd dddd, m mm mmm mmmm (a
// minute when it follows an hour or comes before seconds), yy yyyy, h hh,
// n nn (minutes), s ss, q, AM/PM am/pm A/P a/p AMPM (12-hour clock), and
// literals as above.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>
#include <QStringList>
#include <QVariant>

namespace orv {

struct Regional {
    QStringList mesesCortos;  // 12: "ene" ...
    QStringList mesesLargos;  // 12: "enero" ...
    QStringList diasCortos;   // 7, Monday first: "lun" ...
    QStringList diasLargos;   // 7, Monday first: "lunes" ...
    QString am, pm;           // what AMPM prints
    QString verdadero, falso;

    static const Regional& espanol();
};

// The regional settings that formats follow (Spanish unless set).
const Regional& RegionalActual();
void EstablecerRegional(const Regional& regional);

// A value as its picture format prints it. A null value prints nothing; an
// empty format prints the value's plain text (see TextoSimple). A text that
// reads as a number takes a number format, an ISO date text a date format;
// any other text prints unchanged.
QString Formatear(const QVariant& valor, const QString& formato);
QString FormatearNumero(double valor, const QString& formato);
QString FormatearFecha(const QDateTime& valor, const QString& formato);

// The plain text of a value: numbers in their shortest form with "." as the
// decimal point and no grouping, dates "dd/mm/yyyy" (with "HH:MM:SS" when
// they carry a time), texts as they are.
QString TextoSimple(const QVariant& valor);

// True for a value that prints as a number (right-aligned by default).
bool EsNumerico(const QVariant& valor);

// The names the windows use.
inline QString Formato(const QVariant& value, const QString& pattern) { return Formatear(value, pattern); }
inline QString FormatoNumero(double value, const QString& pattern) { return FormatearNumero(value, pattern); }
inline QString FormatoFecha(const QDateTime& value, const QString& pattern) { return FormatearFecha(value, pattern); }
// True when the pattern formats dates and times (no digit placeholders).
bool EsPatronFecha(const QString& pattern);

// The characters a number prints with, counted by kind.
struct LargoNumero {
    int cifras = 0;
    int miles = 0;   // thousands separators
    int puntos = 0;  // decimal point
    int signos = 0;  // minus sign
};

// The most characters that a plain number format ("#,##0.00", "#,###.##",
// "0") can print for a number written plainly ("-1234.5", "70000"), without
// formatting it: what a column's width needs to know to pass over a number
// that cannot be its widest.
class CotaNumero {
public:
    // Nothing for a format that is not plain: digit placeholders, at most a
    // thousands separator and a decimal part, and nothing else.
    static std::optional<CotaNumero> De(const QString& formato);
    // Nothing for a text that is not a plain number.
    std::optional<LargoNumero> Largo(QStringView texto) const;

private:
    int m_enterosMin = 0;
    int m_decimalesMin = 0;
    int m_decimalesMax = 0;
    bool m_miles = false;
    bool m_punto = false;
};

}  // namespace orv
