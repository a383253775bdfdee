/*
 * Turns values into text under format strings. A format is made of ";" sections, 0 and # places,
 * "," for grouping or scaling, "." and "%", quoted text, backslash escapes, runs of date and time
 * letters, AM/PM markers and a few named formats. Formatear reads a format once through compilar,
 * which keeps it in a bounded table. It then takes the number path (numeroCon, aplicarSeccion,
 * digitos) or the date path (fechaCon), chosen by the format's kind and the value's type, and
 * converts numbers and dates into each other as serial days from kBaseSerial. Month and day names,
 * AM/PM and true/false texts come from one shared Regional, while CotaNumero separately measures
 * the room a number takes under a plain format.
 */
#include "platform/base/formato.h"

#include <algorithm>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace orv {

namespace {

// Created on first use with the Spanish texts. EstablecerRegional assigns over this one instance,
// and fechaCon and TextoSimple read it on every call, so a change applies at once.
Regional& regional() {
    static Regional r = Regional::espanol();
    return r;
}

// ---------------------------------------------------------------- sections

// Splits a format into its ";" sections, ignoring ";" inside quotes or
// after a backslash.
QStringList secciones(const QString& f) {
    // The backslash is kept together with the character after it, so later readers still see the
    // escape. For example, 0.00;(0.00);"a;b" gives three sections, and the last one stays whole.
    QStringList out;
    QString cur;
    bool comillas = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\\' && !comillas && i + 1 < f.size()) {
            cur += c;
            cur += f[++i];
            continue;
        }
        if (c == u'"') comillas = !comillas;
        if (c == u';' && !comillas) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Names match after trimming and ignoring case. Anything else comes back untouched, untrimmed too.
QString nombrado(const QString& f) {
    const QString k = f.trimmed().toLower();
    if (k == u"general number") return QStringLiteral("0.##############");
    if (k == u"fixed") return QStringLiteral("0.00");
    if (k == u"standard") return QStringLiteral("#,##0.00");
    if (k == u"percent") return QStringLiteral("0.00%");
    if (k == u"currency") return QStringLiteral("\"$\"#,##0.00;(\"$\"#,##0.00)");
    if (k == u"short date") return QStringLiteral("dd/mm/yyyy");
    if (k == u"medium date") return QStringLiteral("dd-mmm-yy");
    if (k == u"long date") return QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy");
    if (k == u"short time") return QStringLiteral("hh:nn");
    if (k == u"long time") return QStringLiteral("hh:nn:ss AMPM");
    if (k == u"general date") return QStringLiteral("dd/mm/yyyy hh:nn:ss");
    return f;
}

// What a format asks for, judged outside quotes and escapes.
struct Clase {
    bool numero = false;  // has 0 or # places
    bool fecha = false;   // has date or time letters
};

// A 0 or # wins over letters: 0 dias is a number format even though d and s are date letters.
// Quoted text is skipped, and a backslash skips the character after it.
Clase clasificar(const QString& f) {
    Clase c;
    bool comillas = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar ch = f[i];
        if (ch == u'"') {
            comillas = !comillas;
            continue;
        }
        if (comillas) continue;
        if (ch == u'\\') {
            ++i;
            continue;
        }
        const char16_t l = ch.toLower().unicode();
        if (l == u'0' || l == u'#') c.numero = true;
        else if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' ||
                 l == u'q')
            c.fecha = true;
    }
    if (c.numero) c.fecha = false;
    return c;
}

// ----------------------------------------------------------------- numbers

// The digits of |v| rounded half away from zero to `dec` decimals, after
// reading v to 15 significant digits.
void digitos(double v, int dec, QString& entero, QString& fraccion) {
    char buf[64];
    // Rounds on decimal text. %.14e gives 15 significant digits, and the exponent says where the
    // point falls. Example, 9.96 with dec 1: the digits are 996..., punto is 1 and keep is 2. The
    // 6 rounds up, both 9s carry to 0 and a 1 is prepended, giving entero 10 and fraccion 0.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    QString m;
    m.reserve(24);
    int i = 0;
    for (; buf[i] && buf[i] != 'e'; ++i)
        if (buf[i] >= '0' && buf[i] <= '9') m += QLatin1Char(buf[i]);
    const int exp = buf[i] == 'e' ? std::atoi(buf + i + 1) : 0;
    int punto = exp + 1;  // digits before the decimal point
    // Values under 1 get leading zeros so the digits start at the point. For 0.05 the digits
    // become 05... with punto 0, and at dec 1 this rounds to fraccion 1 with entero 0.
    if (punto <= 0) {
        m.prepend(QString(-punto, u'0'));
        punto = 0;
    }
    if (punto > m.size()) m += QString(punto - m.size(), u'0');
    const int keep = punto + dec;
    if (keep < 0) {
        entero = QStringLiteral("0");
        fraccion = QString(dec, u'0');
        return;
    }
    if (keep < m.size()) {
        const bool sube = m[keep] >= u'5';
        m.truncate(keep);
        if (sube) {
            int k = keep - 1;
            while (k >= 0 && m[k] == u'9') m[k--] = u'0';
            if (k >= 0) m[k] = QChar(m[k].unicode() + 1);
            else {
                m.prepend(u'1');
                ++punto;
            }
        }
    } else {
        m += QString(keep - m.size(), u'0');
    }
    entero = m.left(punto);
    while (entero.size() > 1 && entero[0] == u'0') entero.remove(0, 1);
    if (entero.isEmpty()) entero = QStringLiteral("0");
    fraccion = m.mid(punto);
}

enum class TokN { Cero, Gato, Punto, Coma, Porciento, Literal };
struct TokenN {
    TokN t;
    QString lit;
};

// Quoted text becomes one literal, and a quote left open runs to the end. A backslash makes the
// next character literal, and a backslash at the very end is dropped. Any other character that is
// not a place, point, comma or percent becomes a one-character literal.
QVector<TokenN> tokensNumero(const QString& f) {
    QVector<TokenN> out;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            int j = f.indexOf(u'"', i + 1);
            if (j < 0) j = f.size();
            out.push_back({TokN::Literal, f.mid(i + 1, j - i - 1)});
            i = j;
        } else if (c == u'\\') {
            if (i + 1 < f.size()) out.push_back({TokN::Literal, QString(f[++i])});
        } else if (c == u'0') out.push_back({TokN::Cero, {}});
        else if (c == u'#') out.push_back({TokN::Gato, {}});
        else if (c == u'.') out.push_back({TokN::Punto, {}});
        else if (c == u',') out.push_back({TokN::Coma, {}});
        else if (c == u'%') out.push_back({TokN::Porciento, {}});
        else out.push_back({TokN::Literal, QString(c)});
    }
    return out;
}

bool esLugar(TokN t) { return t == TokN::Cero || t == TokN::Gato; }

// Always groups with "," in threes from the right: 1234567 gives 1,234,567.
QString agrupar(const QString& d) {
    QString out;
    const int n = d.size();
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += d[i];
    }
    return out;
}

// One section of a number format, read once.
struct SeccionN {
    QVector<TokenN> tk;
    // punto is the first point token, or -1 when there is none. finEntero is where the integer
    // part ends, and primerLugar and ultimoLugar are its first and last places. ceros counts its 0
    // places and lugares all its places. A comma between places sets grupos, while each comma
    // after the last integer place adds one to escala. dec counts the decimal places, and decCeros
    // is the position of the last 0 among them.
    int punto = -1, finEntero = 0, primerLugar = -1, ultimoLugar = -1, ceros = 0, lugares = 0;
    bool grupos = false;
    int escala = 0, dec = 0, decCeros = 0, porcientos = 0;
};

// Example, #,##0.0#: the point is token 5, the places are tokens 0 to 4 with one 0, and the comma
// groups; dec is 2 and decCeros is 1. In 0, the comma is trailing, so escala is 1 and the value is
// divided by 1000. A comma before the first place counts as neither.
SeccionN leerSeccion(const QString& seccion) {
    SeccionN s;
    s.tk = tokensNumero(seccion);
    const QVector<TokenN>& tk = s.tk;
    for (int i = 0; i < tk.size(); ++i)
        if (tk[i].t == TokN::Punto) {
            s.punto = i;
            break;
        }
    s.finEntero = s.punto < 0 ? tk.size() : s.punto;
    for (int i = 0; i < s.finEntero; ++i)
        if (esLugar(tk[i].t)) {
            if (s.primerLugar < 0) s.primerLugar = i;
            s.ultimoLugar = i;
            ++s.lugares;
            if (tk[i].t == TokN::Cero) ++s.ceros;
        }
    for (int i = 0; i < s.finEntero; ++i) {
        if (tk[i].t != TokN::Coma) continue;
        if (i > s.primerLugar && i < s.ultimoLugar) s.grupos = true;
        else if (i > s.ultimoLugar && s.ultimoLugar >= 0) ++s.escala;
    }
    for (int i = s.finEntero + 1; i < tk.size(); ++i)
        if (esLugar(tk[i].t)) {
            ++s.dec;
            if (tk[i].t == TokN::Cero) s.decCeros = s.dec;
        }
    for (const auto& t : tk)
        if (t.t == TokN::Porciento) ++s.porcientos;
    return s;
}

// One section applied to a value whose sign the caller has handled.
QString aplicarSeccion(double v, const SeccionN& sec, bool signo) {
    const QVector<TokenN>& tk = sec.tk;
    const int punto = sec.punto, finEntero = sec.finEntero, primerLugar = sec.primerLugar;
    const int ceros = sec.ceros, lugares = sec.lugares, dec = sec.dec, decCeros = sec.decCeros;
    const bool grupos = sec.grupos;
    for (int i = 0; i < sec.porcientos; ++i) v *= 100.0;
    for (int i = 0; i < sec.escala; ++i) v /= 1000.0;

    QString ent, frac;
    digitos(v, dec, ent, frac);
    // cero is true when the rounded value is all zeros. It keeps the sign off, so -0.001 under
    // 0.00 prints 0.00.
    bool cero = ent == u"0";
    for (QChar c : frac)
        if (c != u'0') cero = false;
    // Without any 0 place a zero integer part vanishes, so 0.5 under #.## prints .5. With more 0
    // places than digits the digits are padded, so 5 under 000 prints 005.
    if (ent == u"0" && ceros == 0) ent.clear();
    if (ent.size() < ceros) ent.prepend(QString(ceros - ent.size(), u'0'));
    // Trailing zeros in optional places are dropped.
    int usar = frac.size();
    while (usar > decCeros && frac[usar - 1] == u'0') --usar;

    QString out;
    out.reserve(ent.size() + ent.size() / 3 + frac.size() + 8);
    if (signo && !cero) out += u'-';
    if (primerLugar < 0) {
        // No integer places: the integer digits go where the point is, or
        // before the first literal that follows the integer part.
        for (int i = 0; i < finEntero; ++i)
            if (tk[i].t == TokN::Literal) out += tk[i].lit;
            else if (tk[i].t == TokN::Porciento) out += u'%';
        if (punto >= 0 || dec > 0 || lugares > 0) out += ent;
    } else if (grupos) {
        for (int i = 0; i < primerLugar; ++i)
            if (tk[i].t == TokN::Literal) out += tk[i].lit;
            else if (tk[i].t == TokN::Porciento) out += u'%';
        out += agrupar(ent);
        for (int i = primerLugar; i < finEntero; ++i)
            if (tk[i].t == TokN::Literal) out += tk[i].lit;
            else if (tk[i].t == TokN::Porciento) out += u'%';
    } else {
        // Digits fill the places from the right; the leftmost place takes
        // any extra digits.
        const int extra = ent.size() - lugares;
        // Example, 12345 under 0-00: there are three places and two extra digits, so the first
        // place prints 123, then - is printed, then 45, giving 123-45. When there are fewer digits
        // than places, the leading places print nothing.
        int n = 0;
        for (int i = 0; i < finEntero; ++i) {
            const TokN t = tk[i].t;
            if (t == TokN::Literal) out += tk[i].lit;
            else if (t == TokN::Porciento) out += u'%';
            else if (esLugar(t)) {
                if (n == 0 && extra > 0) out += ent.left(extra);
                const int idx = extra + n;
                if (idx >= 0) out += ent[idx];
                ++n;
            }
        }
    }
    if (punto >= 0) {
        out += u'.';
        int n = 0;
        for (int i = punto + 1; i < tk.size(); ++i) {
            const TokN t = tk[i].t;
            if (esLugar(t)) {
                if (n < usar) out += frac[n];
                ++n;
            } else if (t == TokN::Literal) out += tk[i].lit;
            else if (t == TokN::Porciento) out += u'%';
            else if (t == TokN::Coma) {
            }
        }
    }
    return out;
}

// ------------------------------------------------------------------- dates

enum class TokF { Letra, AmPm, Literal };
struct TokenF {
    TokF t;
    QChar letra;  // lower case
    int n = 0;    // repetitions
    QString lit;  // literal text, or the AM/PM form
};

// AM/PM and A/P keep the case they were written in, so am/pm prints am or pm, while AMPM takes the
// Regional texts. A run of one letter becomes one token with its length, so yyyy is y four times.
// Any other character is a one-character literal.
QVector<TokenF> tokensFecha(const QString& f) {
    QVector<TokenF> out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QString resto = f.mid(i, 5);
        if (resto.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            out.push_back({TokF::AmPm, {}, 0, f.mid(i, 5)});
            i += 5;
        } else if (resto.startsWith(u"AMPM", Qt::CaseInsensitive)) {
            out.push_back({TokF::AmPm, {}, 0, QStringLiteral("AMPM")});
            i += 4;
        } else if (resto.startsWith(u"A/P", Qt::CaseInsensitive)) {
            out.push_back({TokF::AmPm, {}, 0, f.mid(i, 3)});
            i += 3;
        } else if (c == u'"') {
            int j = f.indexOf(u'"', i + 1);
            if (j < 0) j = f.size();
            out.push_back({TokF::Literal, {}, 0, f.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c == u'\\') {
            if (i + 1 < f.size()) out.push_back({TokF::Literal, {}, 0, QString(f[i + 1])});
            i += 2;
        } else {
            const QChar l = c.toLower();
            if (QStringView(u"dmyhnsqw").contains(l)) {
                int j = i;
                while (j < f.size() && f[j].toLower() == l) ++j;
                out.push_back({TokF::Letra, l, j - i, {}});
                i = j;
            } else {
                out.push_back({TokF::Literal, {}, 0, QString(c)});
                ++i;
            }
        }
    }
    return out;
}

QString dos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A date and a time, apart: formatting needs no time zone.
struct Momento {
    QDate d;
    QTime t;
};

// Any AM/PM token anywhere in the format turns the hours to 1 to 12: hour 0 prints 12 and hour 13
// prints 1.
QString fechaCon(const Momento& m, const QVector<TokenF>& tk) {
    const Regional& rg = regional();
    bool doce = false;
    for (const auto& t : tk)
        if (t.t == TokF::AmPm) doce = true;
    // vecino finds the nearest letter token in one direction, skipping literals, so the colon in
    // hh:mm does not hide the h.
    auto vecino = [&](int i, int paso) -> const TokenF* {
        for (int j = i + paso; j >= 0 && j < tk.size(); j += paso)
            if (tk[j].t == TokF::Letra) return &tk[j];
        return nullptr;
    };
    const QDate& d = m.d;
    const QTime& t = m.t;
    QString out;
    for (int i = 0; i < tk.size(); ++i) {
        const TokenF& k = tk[i];
        if (k.t == TokF::Literal) {
            out += k.lit;
            continue;
        }
        if (k.t == TokF::AmPm) {
            const bool pm = t.hour() >= 12;
            if (k.lit == u"AMPM") out += pm ? rg.pm : rg.am;
            else if (k.lit.size() == 3) out += k.lit[pm ? 2 : 0];
            else out += pm ? k.lit.mid(3, 2) : k.lit.left(2);
            continue;
        }
        const int n = k.n;
        switch (k.letra.unicode()) {
        // d and dd print the day of the month. ddd prints the short weekday name, and dddd or
        // longer the long one. Since QDate counts Monday as 1, the Regional tables start on
        // Monday.
        case u'd':
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += dos(d.day());
            else if (n == 3) out += rg.diasCortos.value(d.dayOfWeek() - 1);
            else out += rg.diasLargos.value(d.dayOfWeek() - 1);
            break;
        case u'm': {
            const TokenF* antes = vecino(i, -1);
            const TokenF* despues = vecino(i, +1);
            // m and mm are minutes when the nearest letter before is h or the nearest after is s.
            // So hh:mm and mm:ss show minutes while dd/mm shows the month; mmm and longer are
            // always month names.
            const bool minuto = n <= 2 && ((antes && antes->letra == u'h') ||
                                           (despues && despues->letra == u's'));
            if (minuto) out += n == 1 ? QString::number(t.minute()) : dos(t.minute());
            else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += dos(d.month());
            else if (n == 3) out += rg.mesesCortos.value(d.month() - 1);
            else out += rg.mesesLargos.value(d.month() - 1);
            break;
        }
        case u'y':
            // A single y is the day of the year, yy the last two digits of the year, and three or
            // more the four-digit year.
            if (n == 1) out += QString::number(d.dayOfYear());
            else if (n == 2) out += dos(d.year() % 100);
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'h': {
            int h = t.hour();
            if (doce) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += n == 1 ? QString::number(h) : dos(h);
            break;
        }
        case u'n':
            out += n == 1 ? QString::number(t.minute()) : dos(t.minute());
            break;
        case u's':
            out += n == 1 ? QString::number(t.second()) : dos(t.second());
            break;
        case u'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case u'w':
            // A single w is the weekday counted with Sunday as 1, so Monday, which is 1 in QDate,
            // prints 2. ww or longer prints QDate's ISO week number.
            out += QString::number(n == 1 ? d.dayOfWeek() % 7 + 1 : d.weekNumber());
            break;
        default:
            break;
        }
    }
    return out;
}

// This is serial day 0. A time with no date is placed on this day, so its serial is just the
// fraction of the day.
const QDate kBaseSerial(1899, 12, 30);

// Qt date and time types convert directly. A string needs at least 8 characters and a leading
// digit. It is tried as ISO with milliseconds, then as two space-separated forms, then as a date
// alone at midnight. Any other type, or a string that fails, gives no value.
std::optional<Momento> comoFecha(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return Momento{dt.date(), dt.time()};
    }
    case QMetaType::QDate:
        return Momento{v.toDate(), QTime(0, 0)};
    case QMetaType::QTime:
        return Momento{kBaseSerial, v.toTime()};
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.size() < 8 || !s[0].isDigit()) return std::nullopt;
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) return Momento{dt.date(), dt.time()};
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) return Momento{d, QTime(0, 0)};
    }
    return std::nullopt;
}

std::optional<double> comoNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        // A number as the windows show it: "," between thousands.
        static const QRegularExpression mostrado(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
        QString t = v.toString().trimmed();
        if (mostrado.match(t).hasMatch()) t.remove(',');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok) return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A format read once: its named form resolved, its kind, its number
// sections and its date tokens.
struct Compilado {
    QString efectivo;
    Clase clase;
    bool vacio = false, mayusculas = false, minusculas = false;
    QVector<SeccionN> secciones;
    QVector<TokenF> fecha;
};

// Both the number sections and the date tokens are built for every format, because FormatearNumero
// and FormatearFecha use them whatever the kind.
Compilado construir(const QString& formato) {
    Compilado c;
    c.efectivo = nombrado(formato);
    c.vacio = c.efectivo.trimmed().isEmpty();
    c.mayusculas = c.efectivo == u">";
    c.minusculas = c.efectivo == u"<";
    c.clase = clasificar(c.efectivo);
    for (const QString& sec : secciones(c.efectivo)) c.secciones << leerSeccion(sec);
    c.fecha = tokensFecha(c.efectivo);
    return c;
}

// The formats read so far. Programs use a few dozen formats; a caller that
// builds a format per value (a currency sign joined in) must not make the
// table grow for ever, so it is emptied when it fills. A reference returned
// here is used before the next call.
constexpr std::size_t kFormatosGuardados = 256;

std::unordered_map<QString, Compilado>& cacheFormatos() {
    static std::unordered_map<QString, Compilado> cache;
    return cache;
}
QString ultimoFormato;
// This pointer stays valid while the table grows, because unordered_map keeps its elements in
// place. clear happens only inside compilar, just before the pointer is set again.
const Compilado* ultimoCompilado = nullptr;

// The same format twice in a row returns without a lookup. The 257th different format empties the
// table before it is added, and earlier formats are read again when next used.
const Compilado& compilar(const QString& formato) {
    if (ultimoCompilado && formato == ultimoFormato) return *ultimoCompilado;
    auto& cache = cacheFormatos();
    auto it = cache.find(formato);
    if (it == cache.end()) {
        if (cache.size() >= kFormatosGuardados) cache.clear();
        it = cache.emplace(formato, construir(formato)).first;
    }
    ultimoFormato = formato;
    ultimoCompilado = &it->second;
    return it->second;
}

QString numeroCon(double v, const Compilado& c) {
    if (!std::isfinite(v)) return {};
    const auto& s = c.secciones;
    // A negative uses a non-empty second section on its absolute value with no "-" added, so -5
    // under 0;(0) prints (5). Zero uses a non-empty third section. Otherwise the first section
    // prints the value, with "-" for negatives, as happens under 0;;.
    if (v < 0 && s.size() >= 2 && !s[1].tk.isEmpty()) return aplicarSeccion(-v, s[1], false);
    if (v == 0 && s.size() >= 3 && !s[2].tk.isEmpty()) return aplicarSeccion(0, s[2], false);
    return aplicarSeccion(std::fabs(v), s[0], v < 0);
}

// The serial numbers of 1-jan-100 and 31-dec-9999, the dates a number
// under a date format can name.
constexpr double kSerialMinimo = -657434.0;
constexpr double kSerialMaximo = 2958465.999999;

// Rounds to the millisecond, then splits into whole days and a time, flooring negatives toward
// earlier days. So -0.25 gives the day before the base at 18:00.
Momento deSerial(double dias) {
    const qint64 ms = std::llround(dias * 86400000.0);
    const qint64 d = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    return {kBaseSerial.addDays(d), QTime(0, 0).addMSecs(int(ms - d * 86400000))};
}

double aSerial(const Momento& m) {
    return double(kBaseSerial.daysTo(m.d)) + m.t.msecsSinceStartOfDay() / 86400000.0;
}

// A time of exactly midnight prints the date alone. Any other time is added in 24-hour form.
QString fechaSimple(const Momento& m) {
    static const Compilado corta = construir(QStringLiteral("dd/mm/yyyy"));
    static const Compilado larga = construir(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    return fechaCon(m, (m.t == QTime(0, 0) ? corta : larga).fecha);
}

}  // namespace

const Regional& Regional::espanol() {
    static const Regional r{
        {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
        {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
         "octubre", "noviembre", "diciembre"},
        {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"},
        {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"},
        QStringLiteral("AM"),
        QStringLiteral("PM"),
        QStringLiteral("Verdadero"),
        QStringLiteral("Falso")};
    return r;
}

const Regional& RegionalActual() { return regional(); }
void EstablecerRegional(const Regional& r) { regional() = r; }

// How many read formats are kept; for the tests, which declare it.
std::size_t FormatosGuardados();
std::size_t FormatosGuardados() { return cacheFormatos().size(); }

QString FormatearNumero(double valor, const QString& formato) {
    const Compilado& c = compilar(formato);
    // A blank format prints the double as TextoSimple does. Any other format goes through its
    // number sections, even a date format.
    if (c.vacio) return TextoSimple(valor);
    return numeroCon(valor, c);
}

QString FormatearFecha(const QDateTime& valor, const QString& formato) {
    const Compilado& c = compilar(formato);
    if (c.vacio) return TextoSimple(valor);
    // The date tokens are used whatever the format's kind.
    return fechaCon({valor.date(), valor.time()}, c.fecha);
}

bool EsNumerico(const QVariant& v) {
    const int t = v.typeId();
    // Strings and bools count as not numeric here even though comoNumero reads them.
    return t != QMetaType::QString && t != QMetaType::Bool && comoNumero(v).has_value();
}

QString TextoSimple(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? regional().verdadero : regional().falso;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d)) return {};
        if (d == 0) return QStringLiteral("0");
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return fechaSimple(*comoFecha(v));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

// The order of the checks decides the result. Under a date format, a real date prints through the
// tokens, a string that is not a date prints unchanged, and a number prints as the date of that
// serial. Under a number format, numbers, numeric strings and bools go through the sections: the
// string 12 under 0.00 gives 12.00, and true under 0 gives -1.
QString Formatear(const QVariant& valor, const QString& formato) {
    if (!valor.isValid() || valor.isNull()) return {};
    const Compilado& c = compilar(formato);
    if (c.vacio) return TextoSimple(valor);
    if (c.mayusculas) return TextoSimple(valor).toUpper();
    if (c.minusculas) return TextoSimple(valor).toLower();
    const bool texto = valor.typeId() == QMetaType::QString;
    if (c.clase.fecha) {
        if (auto m = comoFecha(valor)) return fechaCon(*m, c.fecha);
        if (texto) return valor.toString();
        // A number under a date format: days since 30-dec-1899.
        // A number past the dates it can name prints as the number.
        if (auto d = comoNumero(valor))
            return *d >= kSerialMinimo && *d <= kSerialMaximo ? fechaCon(deSerial(*d), c.fecha) : TextoSimple(valor);
        return TextoSimple(valor);
    }
    if (auto d = comoNumero(valor)) return numeroCon(*d, c);
    // A date under a number format prints its serial number.
    if (auto m = comoFecha(valor)) return numeroCon(aSerial(*m), c);
    // Texts print unchanged under a number format; a format made only of
    // literals prints its literals.
    if (!c.clase.numero && !texto) return numeroCon(0, c);
    return TextoSimple(valor);
}

// Decides on its own, apart from clasificar. It returns false at the first 0 or # outside quotes,
// even after date letters, and counts w as a date letter. On an unclosed quote it stops and keeps
// what it found so far. d "0" is a date pattern, since the 0 is quoted.
bool EsPatronFecha(const QString& pattern) {
    bool fecha = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"') {
            const int fin = pattern.indexOf('"', i + 1);
            if (fin < 0) break;
            i = fin;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '0' || c == '#') return false;
        switch (c.toLower().unicode()) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'q': case 'w':
            fecha = true;
            break;
        default:
            break;
        }
    }
    return fecha;
}

}  // namespace orv

namespace orv {

// Accepts only plain formats: 0, # and grouping commas before an optional single point, then only
// 0 and # after it. Literals, %, a second point, a scaling comma or no integer place give no
// value. Example, #,##0.0#: one required integer digit, grouping, a point, at most 2 decimals and
// at least 1.
std::optional<CotaNumero> CotaNumero::De(const QString& formato) {
    CotaNumero c;
    const int punto = formato.indexOf(u'.');
    if (punto >= 0 && formato.indexOf(u'.', punto + 1) >= 0) return std::nullopt;
    const int finEntero = punto < 0 ? formato.size() : punto;
    int primerLugar = -1, ultimoLugar = -1;
    for (int i = 0; i < finEntero; ++i) {
        const QChar ch = formato[i];
        if (ch == u'0' || ch == u'#') {
            if (primerLugar < 0) primerLugar = i;
            ultimoLugar = i;
            if (ch == u'0') ++c.m_enterosMin;
        } else if (ch != u',') {
            return std::nullopt;
        }
    }
    if (primerLugar < 0) return std::nullopt;
    // A comma outside the places scales the number: not a plain format.
    for (int i = 0; i < finEntero; ++i)
        if (formato[i] == u',') {
            if (i < primerLugar || i > ultimoLugar) return std::nullopt;
            c.m_miles = true;
        }
    if (punto >= 0) {
        c.m_punto = true;
        for (int i = punto + 1; i < formato.size(); ++i) {
            const QChar ch = formato[i];
            if (ch != u'0' && ch != u'#') return std::nullopt;
            ++c.m_decimalesMax;
            if (ch == u'0') c.m_decimalesMin = c.m_decimalesMax;
        }
    }
    return c;
}

// Counts the room a text takes once formatted. Leading zeros are not significant, and decimals
// count up to the last non-zero one. Commas are allowed only before the point, and only a leading
// "-" is read. Anything else, or no digit at all, gives no value.
std::optional<LargoNumero> CotaNumero::Largo(QStringView texto) const {
    texto = texto.trimmed();
    int i = 0;
    const bool negativo = !texto.isEmpty() && texto[0] == u'-';
    if (negativo) ++i;
    // The decimals that count are those up to the last one that is not 0.
    int enteros = 0, cifras = 0, leidos = 0, decimales = 0;
    bool enDecimales = false, significativo = false;
    for (; i < texto.size(); ++i) {
        const QChar ch = texto[i];
        if (ch >= u'0' && ch <= u'9') {
            ++cifras;
            if (enDecimales) {
                ++leidos;
                if (ch != u'0') decimales = leidos;
            } else if (ch != u'0' || significativo) {
                significativo = true;
                ++enteros;
            }
        } else if (ch == u'.' && !enDecimales) {
            enDecimales = true;
        } else if (ch != u',' || enDecimales) {
            return std::nullopt;
        }
    }
    if (cifras == 0) return std::nullopt;
    // Rounding to fewer places can carry into a new integer digit.
    const int acarreo = decimales > m_decimalesMax ? 1 : 0;
    LargoNumero l;
    const int ent = std::max(enteros + acarreo, m_enterosMin);
    l.cifras = ent + std::max(m_decimalesMin, std::min(decimales, m_decimalesMax));
    l.miles = m_miles && ent > 0 ? (ent - 1) / 3 : 0;
    l.puntos = m_punto ? 1 : 0;
    l.signos = negativo ? 1 : 0;
    return l;
}

}  // namespace orv
