/*
 * Spells an amount in Spanish words. redondearCentavos rounds it to the cent, and MontoEnLetras
 * splits the whole part into millions and thousands. Centenas writes each three-digit group from
 * words that Cientos, DiezQuince, Decenas and Unidades take out of fixed-width texts. The cents
 * are the last two digits of the formatted amount, over 100.
 */
#include "core/montoenletras.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/formato.h"

namespace orv {

namespace {

// The word tables: one text of equal-width slots each; an entry is taken by
// its position and its trailing blanks trimmed.
constexpr char kCientos[] =
    "CIEN         DOSCIENTOS   TRESCIENTOS  CUATROCIENTOSQUINIENTOS   "
    "SEISCIENTOS  SETECIENTOS  OCHOCIENTOS  NOVECIENTOS  ";
constexpr char kDiezQuince[] = "DIEZ   ONCE   DOCE   TRECE  CATORCEQUINCE ";
constexpr char kDecenas[] =
    "DIEZ     VEINTE   TREINTA  CUARENTA CINCUENTASESENTA  SETENTA  OCHENTA  NOVENTA  ";
constexpr char kUnidades[] = "UN    DOS   TRES  CUATROCINCO SEIS  SIETE OCHO  NUEVE ";

// Each table's length must equal its entry count times its slot width, or entrada would read the
// wrong slots.
static_assert(sizeof(kCientos) - 1 == 9 * 13);
static_assert(sizeof(kDiezQuince) - 1 == 6 * 7);
static_assert(sizeof(kDecenas) - 1 == 9 * 9);
static_assert(sizeof(kUnidades) - 1 == 9 * 6);

// Entry i (from 1) of a table of slots of the given width.
QString entrada(const char* tabla, int ancho, int i) {
    // i must be from 1 to the table's entry count.
    QString s = QString::fromLatin1(tabla + (i - 1) * ancho, ancho);
    while (s.endsWith(' ')) s.chop(1);
    return s;
}

// The amount rounded to the cent, a half going to the even cent. The
// amount is read to 15 significant digits first, so that an amount written
// with a half cent (10.125, 2.675) is a half whatever its binary value.
double redondearCentavos(double v) {
    // Example: 10.125 prints as 1.01250000000000e+01; mant is the 15 digits 101250000000000,
    // enteros is 2, so ent is "10" and frac "1250000000000".
    const QString e = QString::number(std::fabs(v), 'e', 14);  // d.dddddddddddddde+XX
    const int pe = int(e.indexOf('e'));
    const QString mant = e.left(1) + e.mid(2, pe - 2);
    const int enteros = e.mid(pe + 1).toInt() + 1;
    QString ent, frac;
    // Below 0.1: 0.005 has exponent -3, so enteros is -2 and frac is "00" followed by mant.
    if (enteros <= 0) {
        frac = QString(-enteros, '0') + mant;
    } else if (enteros >= mant.size()) {
        ent = mant + QString(enteros - int(mant.size()), '0');
    } else {
        ent = mant.left(enteros);
        frac = mant.mid(enteros);
    }
    // The padding guarantees frac holds the two cent digits and at least one digit after them.
    frac += QStringLiteral("000");
    const QString resto = frac.mid(2);
    // In the 10.125 example c is 1012 and resto is a 5 then zeros: an exact half with an even
    // cent, so it stays 10.12; 10.375 gives odd 1037, which rises to 10.38.
    double c = (ent + frac.left(2)).toDouble();  // whole cents, rounded down
    const QChar primero = resto[0];
    bool sube = primero > '5';
    if (primero == '5') {
        bool masDeMedio = false;
        for (int i = 1; i < resto.size(); ++i)
            if (resto[i] != '0') masDeMedio = true;
        sube = masDeMedio || std::fmod(c, 2.0) != 0;
    }
    if (sube) c += 1;
    // The sign comes back from the input, since the digits came from the absolute value.
    return std::copysign(c / 100, v);
}

}  // namespace

QString Unidades(int u) { return u < 1 ? QString() : entrada(kUnidades, 6, u); }

QString Cientos(int h) { return h < 1 ? QString() : entrada(kCientos, 13, h); }

QString DiezQuince(int d) { return entrada(kDiezQuince, 7, d - 9); }

QString PalabraDecena(int t, int u) {
    switch (t) {
    case 0:
        return QString();
    case 1:
        // Joining forms take the unit with no space: 16 gives DIECISEIS, 21 gives VEINTIUN; from
        // 30 up the tens word is followed by " Y ", as in TREINTA Y CINCO.
        return u > 0 ? QStringLiteral("DIECI") : QStringLiteral("DIEZ");
    case 2:
        return u > 0 ? QStringLiteral("VEINTI") : QStringLiteral("VEINTE");
    default:
        return entrada(kDecenas, 9, t) + (u > 0 ? QStringLiteral(" Y ") : QString());
    }
}

QString Decenas(int t, int u) {
    QString s;
    if (t > 0) s = PalabraDecena(t, u);
    return s + Unidades(u);
}

QString Centenas(int k) {
    const int h = k / 100;
    const int d = k % 100;
    QString s = Cientos(h);
    // CIEN becomes CIENTO when tens or units follow: 101 reads CIENTO UN.
    if (h == 1 && d > 0) s += QStringLiteral("TO");
    if (h > 0 && d > 0) s += ' ';
    // 10 to 15 have their own words; 16 to 99 go through Decenas.
    if (d >= 10 && d <= 15)
        s += DiezQuince(d);
    else if (d > 0)
        s += Decenas(d / 10, d % 10);
    return s;
}

QString MontoEnLetras(double amount) {
    if (!std::isfinite(amount)) throw std::out_of_range("EL MONTO NO ES UN NUMERO: NO SE PUEDE ESCRIBIR EN LETRAS");
    const double monto = redondearCentavos(amount);
    const QString escrito = FormatoNumero(monto, QStringLiteral("##0.00"));
    const QString centavos = escrito.right(2);
    const double entero = std::floor(monto);
    if (entero > 999999999999.0)
        throw std::out_of_range("EL MONTO ES MAYOR QUE 999,999,999,999.99: NO SE PUEDE ESCRIBIR EN LETRAS");
    const qint64 n = entero <= 0 ? 0 : qint64(entero);

    QString letras;
    if (n <= 0) {
        letras = QStringLiteral("CERO");
    } else {
        // m is at most 999,999, given the cap above. Example 2,001,000: m is 2 and r is 1000,
        // giving DOS MILLONES UN MIL.
        const qint64 m = n / 1000000;
        const int r = int(n % 1000000);
        auto grupo = [&letras](int valor) {
            const int t = valor / 1000;
            const int u = valor % 1000;
            if (t > 0) letras += Centenas(t) + QStringLiteral(" MIL");
            if (t > 0 && u > 0) letras += ' ';
            if (u > 0) letras += Centenas(u);
        };
        if (m > 0) {
            grupo(int(m));
            // Singular only when the millions group is exactly 1: 1,500,000 reads UN MILLON
            // QUINIENTOS MIL.
            letras += m == 1 ? QStringLiteral(" MILLON") : QStringLiteral(" MILLONES");
        }
        if (m > 0 && r > 0) letras += ' ';
        if (r > 0) grupo(r);
    }
    return letras + QStringLiteral(" CON ") + centavos + QStringLiteral("/100");
}

}  // namespace orv
