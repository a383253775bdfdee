/*
 * Stores sparse sheet data and converts cell values and addresses. Fila and Filas each keep a
 * vector of (index, value) pairs sorted by index, and both look up entries through the shared
 * binary search buscar. Filas holds one Fila per row that has a value, so reading an absent row
 * gives an empty Fila and reading an absent cell gives a null QVariant. The free functions turn a
 * cell's QVariant into text, a double or a 32-bit integer. They also map between (row, column) and
 * "A1"-style addresses, between dates and 1900-system serial numbers, and from palette indexes to
 * colours.
 */
#include "platform/office/celda.h"

#include <algorithm>
#include <cmath>

namespace orv::office {

namespace {

// The place of `clave` in a list sorted by its first members: the index of
// the pair that holds it, or of the first pair after it.
template <typename V>
qsizetype buscar(const QVector<QPair<int, V>>& lista, qsizetype clave) {
    // Cells and rows mostly come in order: the end is the first guess.
    if (lista.isEmpty() || lista.back().first < clave) return lista.size();
    // Reached only when clave is at most the last key, so lower_bound lands on a pair whose key is
    // at least clave; callers still compare the key to tell a hit from an insertion point.
    const auto it = std::lower_bound(lista.begin(), lista.end(), clave,
                                     [](const QPair<int, V>& p, qsizetype k) { return p.first < k; });
    return it - lista.begin();
}

}  // namespace

Fila::Fila(std::initializer_list<QVariant> valores) {
    int col = 0;
    // Going through poner drops null values, so {1, QVariant(), 3} keeps cells 0 and 2 only, and
    // size() is 3.
    for (const QVariant& v : valores) poner(col++, v);
}

Fila::Fila(const QVector<QVariant>& valores) {
    for (int col = 0; col < valores.size(); ++col) poner(col, valores[col]);
}

QVariant Fila::operator[](qsizetype col) const {
    const qsizetype i = buscar(celdas_, col);
    return i < celdas_.size() && celdas_[i].first == col ? celdas_[i].second : QVariant();
}

void Fila::poner(int col, QVariant valor) {
    const qsizetype i = buscar(celdas_, col);
    const bool hay = i < celdas_.size() && celdas_[i].first == col;
    // A null or invalid value removes the pair, which keeps celdas_ free of null values; for an
    // absent cell it does nothing.
    if (!valor.isValid() || valor.isNull()) {
        if (hay) celdas_.remove(i);
    } else if (hay) {
        celdas_[i].second = std::move(valor);
    } else {
        celdas_.insert(i, {col, std::move(valor)});
    }
}

Filas::Filas(std::initializer_list<Fila> filas) {
    int r = 0;
    for (const Fila& f : filas) {
        // An empty Fila is left out but r still advances, so each row keeps its place: {Fila{1},
        // Fila(), Fila{2}} stores rows 0 and 2.
        if (!f.isEmpty()) filas_.append({r, f});
        ++r;
    }
}

const Fila& Filas::operator[](qsizetype fila) const {
    // An absent row returns a reference to one shared static empty Fila, so the reference stays
    // valid after the call.
    static const Fila vacia;
    const qsizetype i = buscar(filas_, fila);
    return i < filas_.size() && filas_[i].first == fila ? filas_[i].second : vacia;
}

void Filas::poner(int fila, int col, QVariant valor) {
    // A null value changes nothing here; returning before the insert keeps filas_ free of empty
    // rows.
    if (!valor.isValid() || valor.isNull()) return;
    qsizetype i = buscar(filas_, fila);
    if (i == filas_.size() || filas_[i].first != fila) filas_.insert(i, {fila, Fila()});
    filas_[i].second.poner(col, std::move(valor));
}

QVariant celda(const Filas& filas, int fila, int col) {
    if (fila < 0 || col < 0) return {};
    return filas[fila][col];
}

bool esError(const QVariant& v) { return v.metaType() == QMetaType::fromType<ValorError>(); }

QString textoCelda(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (esError(v)) return v.value<ValorError>().codigo;
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Fifteen significant digits, as the spreadsheet shows a General cell;
        // beyond that binary noise (0.1 + 0.2) would show.
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return v.toString();
    }
}

std::optional<double> numeroCelda(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    if (esError(v)) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return 0.0;
        bool ok = false;
        const double d = t.toDouble(&ok);  // C locale: "." is the decimal point
        // A text that does not parse, or that parses to an infinite or NaN value, is no number.
        if (!ok || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) return std::nullopt;
        return d;
    }
    }
}

std::optional<qint32> enteroCelda(const QVariant& v) {
    const std::optional<double> d = numeroCelda(v);
    if (!d) return std::nullopt;
    const double r = std::nearbyint(*d);  // the default rounding: half to even
    // The range is checked after rounding: 2147483647.4 gives 2147483647, but 2147483647.6 rounds
    // to 2147483648 and gives nothing.
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return qint32(r);
}

QString letrasColumna(int col) {
    QString s;
    int n = col + 1;
    while (n > 0) {
        // Bijective base 26, with no zero digit. For col 27, n = 28 gives r = 1 (B), then n = 1
        // gives r = 0 (A), so the result is "AB". A negative col gives an empty text.
        const int r = (n - 1) % 26;
        s.prepend(QChar(u'A' + r));
        n = (n - 1) / 26;
    }
    return s;
}

QString referenciaCelda(int fila, int col) { return letrasColumna(col) + QString::number(fila + 1); }

namespace {

// These overloads let one template read both UTF-16 and byte views; a byte above 127 never matches
// a letter or a digit.
char16_t unidad(QChar c) { return c.unicode(); }
char16_t unidad(char c) { return char16_t(uchar(c)); }

template <typename Vista>
bool leerRef(Vista ref, int* fila, int* col) {
    qsizetype i = 0;
    const qsizetype n = ref.size();
    if (i < n && unidad(ref[i]) == u'$') ++i;
    int c = 0;
    const qsizetype inicioLetras = i;
    while (i < n) {
        const char16_t ch = unidad(ref[i]);
        int v;
        if (ch >= u'A' && ch <= u'Z')
            v = ch - u'A' + 1;
        else if (ch >= u'a' && ch <= u'z')
            v = ch - u'a' + 1;
        else
            break;
        c = c * 26 + v;
        // Checking after each letter stops a long run of letters from overflowing c: "XFD" is
        // 16384 and passes, "XFE" is 16385 and fails.
        if (c > kMaxColumnas) return false;
        ++i;
    }
    if (i == inicioLetras) return false;
    if (i < n && unidad(ref[i]) == u'$') ++i;
    const qsizetype inicioDigitos = i;
    qint64 r = 0;
    while (i < n && unidad(ref[i]) >= u'0' && unidad(ref[i]) <= u'9') {
        r = r * 10 + (unidad(ref[i]) - u'0');
        if (r > kMaxFilas) return false;
        ++i;
    }
    // The whole text must be consumed and row 0 is not a sheet row, so "A0", "A" and "A1B" all
    // fail.
    if (i == inicioDigitos || i != n || r < 1) return false;
    if (fila) *fila = int(r - 1);
    if (col) *col = c - 1;
    return true;
}

}  // namespace

bool leerReferencia(QStringView ref, int* fila, int* col) { return leerRef(ref, fila, col); }
bool leerReferencia(QByteArrayView ref, int* fila, int* col) { return leerRef(ref, fila, col); }

namespace {
const QDate kBase1900(1899, 12, 30);
}

double serialDeFecha(const QDate& fecha) {
    // Counting from 1899-12-30 gives 1900-01-01 the value 2 before the shift below turns it into
    // 1, while 1900-03-01 stays 61; that leaves 60 for the false leap day.
    qint64 dias = kBase1900.daysTo(fecha);
    // Before 1 March 1900 the spreadsheet's count is one less: it believes in
    // a 29 February 1900.
    if (dias < 61) dias -= 1;
    return double(dias);
}

double serialDeFecha(const QDateTime& fecha) {
    const QTime t = fecha.time();
    return serialDeFecha(fecha.date()) + double(t.msecsSinceStartOfDay()) / 86400000.0;
}

QDateTime fechaDeSerial(double serial) {
    if (!std::isfinite(serial)) return {};
    double dias = std::floor(serial);
    // The fraction is rounded to whole milliseconds. A fraction that rounds up to a full day
    // carries into the next date, so 0.9999999999 gives 1900-01-01 00:00.
    qint64 ms = qint64(std::llround((serial - dias) * 86400000.0));
    if (ms >= 86400000) {
        dias += 1;
        ms -= 86400000;
    }
    qint64 d = qint64(dias);
    if (d < 61) d += 1;  // see serialDeFecha; 60 reads as 1 March
    return QDateTime(kBase1900.addDays(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QColor colorPaleta(int indice) {
    static const QRgb paleta[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
    };
    // Indexes start at 1; an index out of range gives a default-constructed, invalid QColor.
    if (indice < 1 || indice > 56) return {};
    return QColor::fromRgb(paleta[indice - 1]);
}

}  // namespace orv::office
