#include "platform/base/valnumero.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace orv {

namespace {

// Blanks, tabs and line feeds are skipped; a carriage return ends the number.
bool esBlanco(QChar c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

double ValNumero(const QString& input) {
    // Built on the stack (no text is allocated): this runs for every cell
    // of a grid's totals.
    QVarLengthArray<QChar, 64> s;
    for (QChar c : input)
        if (c != ',' && !esBlanco(c)) s.append(c);  // blanks are skipped anywhere, as commas are dropped
    int i = 0;
    const int n = int(s.size());
    if (n == 0) return 0;
    if (s[0] == '&' && n > 1) {
        const QChar k = s[1].toUpper();
        int base = k == 'H' ? 16 : (k == 'O' ? 8 : 0);
        if (base == 0) return 0;
        // Read in double precision: any number of digits stays defined, and a
        // value past the range of a double reads as no number.
        double v = 0;
        bool any = false;
        for (i = 2; i < n; ++i) {
            const int d = s[i].isDigit() ? s[i].digitValue()
                          : (base == 16 && s[i].toUpper() >= 'A' && s[i].toUpper() <= 'F')
                              ? s[i].toUpper().unicode() - 'A' + 10
                              : -1;
            if (d < 0 || d >= base) break;
            v = v * base + d;
            any = true;
        }
        if (!any || !std::isfinite(v)) return 0;
        // A hexadecimal or octal value of 16 bits reads as a signed number.
        if (v <= 0xFFFF && v > 0x7FFF) v -= 0x10000;
        return v;
    }
    // The number's characters are ASCII: sign, digits, point, exponent.
    QVarLengthArray<char, 64> num;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') num.append('-');  // from_chars takes no '+'
        ++i;
    }
    bool digits = false, point = false;
    while (i < n) {
        if (s[i].isDigit() && s[i].unicode() < 128) {
            num.append(char(s[i++].unicode()));
            digits = true;
        } else if (s[i] == '.' && !point) {
            num.append('.');
            ++i;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (i < n && (s[i].toUpper() == 'E' || s[i].toUpper() == 'D')) {
        int j = i + 1;
        QVarLengthArray<char, 16> exp;
        exp.append('e');
        if (j < n && (s[j] == '+' || s[j] == '-')) exp.append(char(s[j++].unicode()));
        bool expDigits = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exp.append(char(s[j++].unicode()));
            expDigits = true;
        }
        if (expDigits) num.append(exp.constData(), exp.size());
    }
    // Read without regard to the locale; a value past the range of a double
    // (or too small for one) reads as no number.
    double v = 0;
    const auto [fin, error] = std::from_chars(num.constData(), num.constData() + num.size(), v);
    return error == std::errc() && fin == num.constData() + num.size() && std::isfinite(v) ? v : 0;
}

double ValNumero(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default:
        return ValNumero(value.toString());
    }
}

}  // namespace orv
