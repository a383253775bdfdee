#include "platform/base/formato.h"

#include <QLocale>
#include <QStringList>
#include <QVector>
#include <cmath>

namespace orv {

namespace {

const char* const kMesesCortos[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                      "jul", "ago", "sep", "oct", "nov", "dic"};
const char* const kMesesLargos[12] = {"enero", "febrero", "marzo",     "abril",   "mayo",      "junio",
                                      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
// Sunday first, as the day numbers of "w".
const char* const kDiasCortos[7] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
const char* const kDiasLargos[7] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};

const QDate kDiaCero(1899, 12, 30);

// ------------------------------------------------------------------ sections

// Cuts a pattern at each ";" that is neither quoted nor escaped.
QStringList secciones(const QString& pattern) {
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && !quoted && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        } else if (c == ';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// ------------------------------------------------------------------- numbers

struct TokNum {
    enum Tipo { Cero, Gato, Punto, Coma, Porcentaje, Literal } tipo;
    QString texto;
};

QVector<TokNum> tokensNumero(const QString& s) {
    QVector<TokNum> out;
    auto literal = [&](const QString& t) {
        if (!out.isEmpty() && out.last().tipo == TokNum::Literal)
            out.last().texto += t;
        else
            out.append(TokNum{TokNum::Literal, t});
    };
    bool punto = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '"') {
            const int fin = s.indexOf('"', i + 1);
            const int stop = fin < 0 ? int(s.size()) : fin;
            literal(s.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < s.size()) literal(QString(s[++i]));
        } else if (c == '0') {
            out.append(TokNum{TokNum::Cero, {}});
        } else if (c == '#') {
            out.append(TokNum{TokNum::Gato, {}});
        } else if (c == '.' && !punto) {
            punto = true;
            out.append(TokNum{TokNum::Punto, {}});
        } else if (c == ',') {
            out.append(TokNum{TokNum::Coma, {}});
        } else if (c == '%') {
            out.append(TokNum{TokNum::Porcentaje, {}});
        } else {
            literal(QString(c));
        }
    }
    return out;
}

bool esLugar(const TokNum& t) { return t.tipo == TokNum::Cero || t.tipo == TokNum::Gato; }

// Adds one to a text of decimal digits.
QString masUno(QString d) {
    int i = int(d.size()) - 1;
    for (; i >= 0; --i) {
        if (d[i] == '9') {
            d[i] = '0';
        } else {
            d[i] = QChar(d[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) d.prepend('1');
    return d;
}

// The digits of |v| rounded half away from zero to `decs` decimals, read to
// 15 significant digits: the whole part without leading zeros (empty for a
// zero whole part) and exactly `decs` decimals.
void digitos(double v, int decs, QString& entero, QString& fraccion) {
    v = std::fabs(v);
    entero.clear();
    fraccion.clear();
    if (v == 0) {
        fraccion = QString(decs, '0');
        return;
    }
    const QString e = QString::number(v, 'e', 14);  // d.dddddddddddddde+XX
    const int pe = int(e.indexOf('e'));
    const QString mant = e.left(1) + e.mid(2, pe - 2);
    const int enteros = e.mid(pe + 1).toInt() + 1;  // digits before the point
    if (enteros <= 0) {
        fraccion = QString(-enteros, '0') + mant;
    } else if (enteros >= mant.size()) {
        entero = mant + QString(enteros - int(mant.size()), '0');
    } else {
        entero = mant.left(enteros);
        fraccion = mant.mid(enteros);
    }
    if (fraccion.size() > decs) {
        const bool sube = fraccion[decs] >= '5';
        fraccion.truncate(decs);
        if (sube) {
            const QString todo = masUno(entero + fraccion);
            entero = todo.left(todo.size() - decs);
            fraccion = todo.right(decs);
        }
    } else {
        fraccion += QString(decs - int(fraccion.size()), '0');
    }
    int z = 0;
    while (z < entero.size() && entero[z] == '0') ++z;
    entero = entero.mid(z);
}

bool soloCeros(const QString& s) {
    for (QChar c : s)
        if (c != '0') return false;
    return true;
}

// One section applied to a value; `signo` prints the minus sign of a
// negative value.
QString aplicarSeccion(double v, const QString& seccion, bool signo) {
    const QVector<TokNum> toks = tokensNumero(seccion);
    int punto = -1;
    for (int i = 0; i < toks.size(); ++i)
        if (toks[i].tipo == TokNum::Punto) punto = i;
    const int finEntero = punto < 0 ? int(toks.size()) : punto;

    // Integer places, grouping and division by a thousand.
    int lugares = 0, primerCero = -1, ultimoLugarEntero = -1;
    for (int i = 0; i < finEntero; ++i) {
        if (!esLugar(toks[i])) continue;
        if (toks[i].tipo == TokNum::Cero && primerCero < 0) primerCero = lugares;
        ++lugares;
        ultimoLugarEntero = i;
    }
    bool agrupar = false;
    int escala = 0;
    for (int i = 0; i < finEntero; ++i) {
        if (toks[i].tipo != TokNum::Coma) continue;
        if (i < ultimoLugarEntero)
            agrupar = true;
        else if (ultimoLugarEntero >= 0)
            ++escala;
    }
    const int minEntero = primerCero < 0 ? 0 : lugares - primerCero;

    int maxDec = 0, minDec = 0;
    for (int i = finEntero + 1; i < toks.size(); ++i) {
        if (!esLugar(toks[i])) continue;
        ++maxDec;
        if (toks[i].tipo == TokNum::Cero) minDec = maxDec;
    }

    bool porcentaje = false;
    for (const TokNum& t : toks)
        if (t.tipo == TokNum::Porcentaje) porcentaje = true;
    double x = v;
    if (porcentaje) x *= 100;
    for (int k = 0; k < escala; ++k) x /= 1000;

    QString entero, fraccion;
    digitos(x, maxDec, entero, fraccion);
    const bool negativo = signo && v < 0 && !(entero.isEmpty() && soloCeros(fraccion));
    while (fraccion.size() > minDec && fraccion.endsWith('0')) fraccion.chop(1);
    if (entero.size() < minEntero) entero.prepend(QString(minEntero - int(entero.size()), '0'));

    // The whole digits go to the integer places from the right; the leftmost
    // place takes every digit left over.
    QVector<QString> salida(toks.size());
    const int n = int(entero.size());
    auto digitoEn = [&](int pos) {  // pos counted from the right, from 0
        QString d(entero[n - 1 - pos]);
        if (agrupar && pos > 0 && pos % 3 == 0) d += ',';
        return d;
    };
    if (lugares > 0) {
        int j = 0;  // place index from the right
        for (int i = finEntero - 1; i >= 0; --i) {
            if (!esLugar(toks[i])) continue;
            QString t;
            if (j == lugares - 1) {
                for (int pos = n - 1; pos >= j; --pos) t += digitoEn(pos);
            } else if (j < n) {
                t = digitoEn(j);
            }
            salida[i] = t;
            ++j;
        }
    }
    int k = 0;
    for (int i = finEntero + 1; i < toks.size(); ++i) {
        if (!esLugar(toks[i])) continue;
        if (k < fraccion.size()) salida[i] = QString(fraccion[k]);
        ++k;
    }

    QString out;
    if (negativo) out += '-';
    bool sinLugares = lugares == 0;
    for (int i = 0; i < toks.size(); ++i) {
        const TokNum& t = toks[i];
        if (i == finEntero && sinLugares) {
            // No integer place at all: the whole digits stand right before
            // the point.
            for (int pos = n - 1; pos >= 0; --pos) out += digitoEn(pos);
            sinLugares = false;
        }
        switch (t.tipo) {
        case TokNum::Cero:
        case TokNum::Gato:
            out += salida[i];
            break;
        case TokNum::Punto:
            out += '.';
            break;
        case TokNum::Coma:
            break;
        case TokNum::Porcentaje:
            out += '%';
            break;
        case TokNum::Literal:
            out += t.texto;
            break;
        }
    }
    // A pattern with decimal places but no point and no integer place
    // cannot occur; a pattern with no place at all prints its literals only.
    return out;
}

QString textoSimple(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// -------------------------------------------------------------------- dates

struct TokFecha {
    enum Tipo { Dia, Mes, Minuto, Anio, Hora, Segundo, Trimestre, DiaSemana, Semana, AmPm, Literal } tipo;
    int cuenta = 0;
    QString texto;  // literal, or the AM/PM form as written
};

QVector<TokFecha> tokensFecha(const QString& s) {
    QVector<TokFecha> out;
    auto literal = [&](const QString& t) {
        if (!out.isEmpty() && out.last().tipo == TokFecha::Literal)
            out.last().texto += t;
        else
            out.append(TokFecha{TokFecha::Literal, 0, t});
    };
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        const QChar l = c.toLower();
        if (c == '"') {
            const int fin = s.indexOf('"', i + 1);
            const int stop = fin < 0 ? int(s.size()) : fin;
            literal(s.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < s.size()) literal(QString(s[i + 1]));
            i += 2;
            continue;
        }
        if (s.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out.append(TokFecha{TokFecha::AmPm, 5, s.mid(i, 5)});
            i += 5;
            continue;
        }
        if (s.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            out.append(TokFecha{TokFecha::AmPm, 4, s.mid(i, 4)});
            i += 4;
            continue;
        }
        if (s.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out.append(TokFecha{TokFecha::AmPm, 3, s.mid(i, 3)});
            i += 3;
            continue;
        }
        TokFecha::Tipo tipo;
        switch (l.unicode()) {
        case 'd': tipo = TokFecha::Dia; break;
        case 'm': tipo = TokFecha::Mes; break;
        case 'y': tipo = TokFecha::Anio; break;
        case 'h': tipo = TokFecha::Hora; break;
        case 'n': tipo = TokFecha::Minuto; break;
        case 's': tipo = TokFecha::Segundo; break;
        case 'q': tipo = TokFecha::Trimestre; break;
        case 'w': tipo = TokFecha::DiaSemana; break;
        default:
            literal(QString(c));
            ++i;
            continue;
        }
        int j = i;
        while (j < s.size() && s[j].toLower() == l) ++j;
        int cuenta = j - i;
        if (tipo == TokFecha::DiaSemana && cuenta >= 2) {
            tipo = TokFecha::Semana;
            cuenta = 2;
        }
        out.append(TokFecha{tipo, cuenta, {}});
        i = j;
    }
    // "m" and "mm" right after an hour, or right before seconds, are minutes.
    for (int i = 0; i < out.size(); ++i) {
        if (out[i].tipo != TokFecha::Mes || out[i].cuenta > 2) continue;
        int a = i - 1;
        while (a >= 0 && out[a].tipo == TokFecha::Literal) --a;
        int b = i + 1;
        while (b < out.size() && out[b].tipo == TokFecha::Literal) ++b;
        if ((a >= 0 && out[a].tipo == TokFecha::Hora) || (b < out.size() && out[b].tipo == TokFecha::Segundo))
            out[i].tipo = TokFecha::Minuto;
    }
    return out;
}

QString dos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar('0')); }

QDateTime deSerie(double serie) {
    const double dias = std::floor(serie);
    const qint64 ms = qint64(std::llround((serie - dias) * 86400000.0));
    return QDateTime(kDiaCero.addDays(qint64(dias)), QTime(0, 0)).addMSecs(ms);
}

}  // namespace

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

QString FormatoNumero(double value, const QString& pattern) {
    if (!std::isfinite(value)) return QString::number(value);
    if (pattern.isEmpty()) return textoSimple(value);
    if (EsPatronFecha(pattern)) return FormatoFecha(deSerie(value), pattern);
    const QStringList sec = secciones(pattern);
    if (value < 0 && sec.size() >= 2 && !sec[1].isEmpty()) return aplicarSeccion(-value, sec[1], false);
    if (value == 0 && sec.size() >= 3 && !sec[2].isEmpty()) return aplicarSeccion(0, sec[2], false);
    if (sec[0].isEmpty()) return textoSimple(value);
    return aplicarSeccion(value, sec[0], true);
}

QString FormatoFecha(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    if (pattern.isEmpty()) {
        QString s = d.toString(QStringLiteral("dd/MM/yyyy"));
        if (t != QTime(0, 0)) s += ' ' + t.toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    const QVector<TokFecha> toks = tokensFecha(secciones(pattern).value(0));
    bool doce = false;
    for (const TokFecha& k : toks)
        if (k.tipo == TokFecha::AmPm) doce = true;
    const int dow = d.dayOfWeek() % 7;  // Sunday 0
    const bool pm = t.hour() >= 12;

    QString out;
    for (const TokFecha& k : toks) {
        switch (k.tipo) {
        case TokFecha::Literal:
            out += k.texto;
            break;
        case TokFecha::Dia:
            switch (k.cuenta) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += dos(d.day()); break;
            case 3: out += QString::fromUtf8(kDiasCortos[dow]); break;
            case 4: out += QString::fromUtf8(kDiasLargos[dow]); break;
            case 5: out += dos(d.day()) + '/' + dos(d.month()) + '/' + QString::number(d.year()); break;
            default:
                out += QString::fromUtf8(kDiasLargos[dow]) + QStringLiteral(", ") + dos(d.day()) +
                       QStringLiteral(" de ") + QString::fromUtf8(kMesesLargos[d.month() - 1]) +
                       QStringLiteral(" de ") + QString::number(d.year());
                break;
            }
            break;
        case TokFecha::Mes:
            switch (k.cuenta) {
            case 1: out += QString::number(d.month()); break;
            case 2: out += dos(d.month()); break;
            case 3: out += QString::fromUtf8(kMesesCortos[d.month() - 1]); break;
            default: out += QString::fromUtf8(kMesesLargos[d.month() - 1]); break;
            }
            break;
        case TokFecha::Anio:
            if (k.cuenta == 1)
                out += QString::number(d.dayOfYear());
            else if (k.cuenta == 2)
                out += dos(d.year() % 100);
            else
                out += QStringLiteral("%1").arg(d.year(), 4, 10, QChar('0'));
            break;
        case TokFecha::Hora: {
            int h = t.hour();
            if (doce) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += k.cuenta == 1 ? QString::number(h) : dos(h);
            break;
        }
        case TokFecha::Minuto:
            out += k.cuenta == 1 ? QString::number(t.minute()) : dos(t.minute());
            break;
        case TokFecha::Segundo:
            out += k.cuenta == 1 ? QString::number(t.second()) : dos(t.second());
            break;
        case TokFecha::Trimestre:
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case TokFecha::DiaSemana:
            out += QString::number(dow + 1);
            break;
        case TokFecha::Semana: {
            const int enero1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;
            out += QString::number((d.dayOfYear() - 1 + enero1) / 7 + 1);
            break;
        }
        case TokFecha::AmPm: {
            const QString& f = k.texto;
            if (k.cuenta == 4) {
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            } else if (k.cuenta == 5) {
                out += pm ? f.mid(3, 2) : f.left(2);
            } else {
                out += pm ? f.mid(2, 1) : f.left(1);
            }
            break;
        }
        }
    }
    return out;
}

QString Formato(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return FormatoFecha(value.toDateTime(), pattern);
    case QMetaType::QDate:
        return FormatoFecha(QDateTime(value.toDate(), QTime(0, 0)), pattern);
    case QMetaType::QTime:
        return FormatoFecha(QDateTime(kDiaCero, value.toTime()), pattern);
    case QMetaType::Bool:
        return FormatoNumero(value.toBool() ? -1 : 0, pattern);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatoNumero(value.toDouble(), pattern);
    default:
        break;
    }
    const QString s = value.toString();
    const QString limpio = s.trimmed();
    if (limpio.isEmpty()) return s;
    if (pattern.isEmpty()) return s;
    const bool patronFecha = EsPatronFecha(pattern);
    if (patronFecha) {
        QDateTime dt = QDateTime::fromString(limpio, Qt::ISODateWithMs);
        if (!dt.isValid()) dt = QDateTime::fromString(limpio, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(limpio, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
        if (dt.isValid()) return FormatoFecha(dt, pattern);
    }
    QString numero = limpio;
    numero.remove(',');
    bool ok = false;
    const double v = QLocale::c().toDouble(numero, &ok);
    if (ok) return FormatoNumero(v, pattern);
    return s;
}

}  // namespace orv
