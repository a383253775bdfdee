/*
 * Converts and checks plain values for the rest of the program. Two private helpers support it: a
 * blank trimmer that AlinearTexto uses, and a 24-bit generator whose state g_semilla lasts for the
 * whole process and advances once on each Aleatorio call.
 */
#include "core/funciones.h"

#include <QStringList>
#include <cmath>

#include "platform/db/recordset.h"

namespace orv {

namespace {

bool esNulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Removes the blanks (spaces only) at both ends.
QString sinBlancos(const QString& s) {
    // Only the space character is trimmed, so a tab at either end stays in the text.
    int a = 0, b = int(s.size());
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

// The pseudo-random sequence of the platform the program was written for: a
// 24-bit linear congruential generator with its fixed starting seed.
quint32 g_semilla = 0x50000;

float siguienteAleatorio() {
    // The unsigned product wraps modulo 2^32. Because 2^24 divides 2^32, the mask gives the same
    // value as a 24-bit computation, and the state always stays below 16777216.
    g_semilla = (g_semilla * 16598013u + 12820163u) & 0xFFFFFFu;
    // Dividing by 2^24 gives a value from 0 up to just under 1.
    return float(g_semilla) / 16777216.0f;
}

}  // namespace

QVariant Nz(const QVariant& value, const QVariant& replacement) {
    return esNulo(value) ? replacement : value;
}

QVariant Nz(const Campo& field, const QVariant& replacement) {
    return field.esNulo() ? replacement : field.valor();
}

QString AlinearTexto(const QVariant& value, int width, const QString& side) {
    const QString texto = esNulo(value) ? QString() : sinBlancos(value.toString());
    // Example: value " ab " and width 5 give texto "ab" and n of 3. Side "D" then returns "ab"
    // followed by three blanks.
    const int n = width - int(texto.size());
    if (n <= 0) return texto;
    return side == QLatin1String("D") ? texto + QString(n, ' ') : QString(n, ' ') + texto;
}

bool EmailValido(const QString& address) {
    if (address.contains(' ')) return false;
    const qsizetype p = address.indexOf('@');
    if (p < 0 || address.lastIndexOf('@') != p) return false;
    if (address.contains(QLatin1String("@.")) || address.contains(QLatin1String(".@"))) return false;
    // From the second character after the "@" on (0-based p + 2).
    const qsizetype desde = p + 2;
    if (desde >= address.size()) return false;
    if (address.indexOf('.', desde) < 0) return false;
    if (address.indexOf(QLatin1String(".."), desde) >= 0) return false;
    return !address.endsWith('.');
}

bool EnListaComas(const QString& list, const QString& value) {
    const QStringList items = list.split(',');
    for (Contador = 0; Contador < items.size(); ++Contador)
        if (items[Contador] == value) return true;
    return false;
}

short Aleatorio(short lo, short hi) {
    const float r = siguienteAleatorio();
    const float x = float(int(hi) - int(lo) + 1) * r + float(lo);
    int v = int(std::floor(x));
    // When r is close to 1, the float product can round up to hi + 1, so the result is clamped.
    // When lo is above hi, no clamp is applied.
    if (lo <= hi) v = qBound(int(lo), v, int(hi));
    return short(v);
}

QString NombreMes(short month, bool spanish) {
    static const char* const es[12] = {"Enero     ", "Febrero   ", "Marzo     ", "Abril     ",
                                       "Mayo      ", "Junio     ", "Julio     ", "Agosto    ",
                                       "Septiembre", "Octubre  ",  "Noviembre ", "Diciembre "};
    static const char* const en[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
    // This is checked before indexing, so month 0 or 13 never reads outside the twelve entries.
    if (month < 1 || month > 12) return QString();
    return QString::fromLatin1(spanish ? es[month - 1] : en[month - 1]);
}

}  // namespace orv
