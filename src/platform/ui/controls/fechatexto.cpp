/*
 * Formats and parses dates with Spanish month names. TextoFecha walks a picture in runs of one
 * repeated character, maps each run to a date or time field and copies other characters as they
 * stand. LeerFechaHora tries three date shapes in turn: year first with dashes, day-month-year
 * with a separator, or eight bare digits. It then reads an optional time with an optional AM/PM
 * marker. The month tables serve both, and mesDeNombre lets the parser take names.
 */
#include "platform/ui/controls/fechatexto.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

namespace {

const char* const kMeses[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                "jul", "ago", "sep", "oct", "nov", "dic"};
const char* const kMesesLargos[12] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

// The length of the run starting at i: "yyyy" at 0 gives 4.
int repeticiones(const QString& f, int i) {
    int n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// At least two digits: 5 gives "05", 123 stays "123".
QString conCero(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The month of a name or abbreviation (any case, "sept" too); 0 when none.
int mesDeNombre(const QString& s) {
    const QString t = s.toLower();
    // Fewer than three letters are refused, so "ma" cannot match either marzo or mayo.
    if (t.size() < 3) return 0;
    for (int i = 0; i < 12; ++i)
        if (QString::fromLatin1(kMesesLargos[i]).startsWith(t) || t.startsWith(QLatin1String(kMeses[i])))
            return i + 1;
    return 0;
}

}  // namespace

// Outside 1 to 12 gives an empty string.
QString MesCorto(int mes) { return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMeses[mes - 1]) : QString(); }

QString TextoFecha(const QDateTime& valor, const QString& formato) {
    if (!valor.isValid()) return QString();
    const QDate d = valor.date();
    const QTime t = valor.time();
    // An "AP" anywhere in the picture switches every hour field to 12-hour.
    const bool doceHoras = formato.contains(QLatin1String("AP"), Qt::CaseInsensitive);
    QString out;
    for (int i = 0; i < formato.size();) {
        const QChar c = formato[i];
        const int n = repeticiones(formato, i);
        switch (c.unicode()) {
        case 'd':
            out += n >= 2 ? conCero(d.day()) : QString::number(d.day());
            break;
        case 'M':
            if (n >= 4)
                out += QString::fromLatin1(kMesesLargos[d.month() - 1]);
            else if (n == 3)
                out += MesCorto(d.month());
            else
                out += n == 2 ? conCero(d.month()) : QString::number(d.month());
            break;
        case 'y':
            // A short year keeps two digits: 2024 gives "24", 2005 gives "05".
            out += n >= 4 ? QString::number(d.year()) : conCero(d.year() % 100);
            break;
        case 'H':
        case 'h': {
            int h = t.hour();
            // 0 gives 12, 13 gives 1, 12 stays 12.
            if (doceHoras) h = h % 12 == 0 ? 12 : h % 12;
            out += n >= 2 ? conCero(h) : QString::number(h);
            break;
        }
        case 'm':
            out += n >= 2 ? conCero(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out += n >= 2 ? conCero(t.second()) : QString::number(t.second());
            break;
        case 'A':
        case 'a':
            // An A or a followed by p becomes the marker and uses both characters; the case of the
            // first letter sets the marker's case.
            if (i + 1 < formato.size() && formato[i + 1].toLower() == QLatin1Char('p')) {
                const bool pm = t.hour() >= 12;
                const bool mayus = c == QLatin1Char('A');
                out += pm ? (mayus ? "PM" : "pm") : (mayus ? "AM" : "am");
                i += 2;
                continue;
            }
            out += QString(n, c);
            break;
        default:
            out += QString(n, c);
            break;
        }
        i += n;
    }
    return out;
}

QDateTime LeerFechaHora(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty()) return {};
    // Date part and an optional time part.
    static const QRegularExpression reIso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.*))?$"));
    static const QRegularExpression reDmy(
        QStringLiteral("^(\\d{1,2})[-/. ]([A-Za-z\\x{00F1}\\x{00D1}]+\\.?|\\d{1,2})[-/. ](\\d{4}|\\d{2})(?:\\s+(.*))?$"));
    static const QRegularExpression reDigitos(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    int dia = 0, mes = 0, anio = 0;
    QString hora;
    if (auto m = reIso.match(s); m.hasMatch()) {
        anio = m.captured(1).toInt();
        mes = m.captured(2).toInt();
        dia = m.captured(3).toInt();
        hora = m.captured(4);
    } else if (auto m2 = reDmy.match(s); m2.hasMatch()) {
        dia = m2.captured(1).toInt();
        QString ms = m2.captured(2);
        // "sep." is read as "sep".
        if (ms.endsWith(QLatin1Char('.'))) ms.chop(1);
        bool num = false;
        mes = ms.toInt(&num);
        // A month name that matches none leaves 0, which makes the date invalid below.
        if (!num) mes = mesDeNombre(ms);
        anio = m2.captured(3).toInt();
        // Two-digit years pivot at 30: 29 gives 2029, 30 gives 1930.
        if (m2.captured(3).size() == 2) anio += anio < 30 ? 2000 : 1900;
        hora = m2.captured(4);
    } else if (auto m3 = reDigitos.match(s); m3.hasMatch()) {
        dia = m3.captured(1).toInt();
        mes = m3.captured(2).toInt();
        anio = m3.captured(3).toInt();
    } else {
        return {};
    }
    const QDate d(anio, mes, dia);
    // Dates that do not exist, such as 31-02-2024, are refused.
    if (!d.isValid()) return {};
    QTime t(0, 0);
    hora = hora.trimmed();
    // With no time part the result stays at midnight.
    if (!hora.isEmpty()) {
        static const QRegularExpression reHora(
            QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp]\\.?\\s*[Mm]\\.?)?$"));
        const auto mh = reHora.match(hora);
        if (!mh.hasMatch()) return {};
        int h = mh.captured(1).toInt();
        const QString ap = mh.captured(4).toLower();
        if (!ap.isEmpty()) {
            // With a marker the hour must be 1 to 12.
            if (h < 1 || h > 12) return {};
            const bool pm = ap.startsWith(QLatin1Char('p'));
            // 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
            h = h % 12 + (pm ? 12 : 0);
        }
        // Missing seconds capture nothing, and toInt reads that as 0.
        t = QTime(h, mh.captured(2).toInt(), mh.captured(3).toInt());
        // Hours such as 25:00 make the whole text invalid.
        if (!t.isValid()) return {};
    }
    return QDateTime(d, t);
}

}  // namespace orv
