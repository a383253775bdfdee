#pragma once
// An amount of money in Spanish words, in capitals, with its cents as a
// fraction of 100, as cheques carry it: 1234.56 gives
// "UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100".
#include <QString>

namespace orv {

// The amount is first rounded to the cent, a half going to the even cent
// (10.125 gives 12 cents, 10.375 gives 38). A whole part of zero or less
// reads "CERO". Whole parts up to 999,999,999,999 are written; a larger
// amount (or one that is not a number) raises std::out_of_range with a text
// for the user, which the window frame's guard shows.
QString MontoEnLetras(double amount);

// The words of one group of three digits and their pieces.
QString Centenas(int k);                 // 0 to 999; empty for 0
QString Cientos(int h);                  // the hundreds word; empty below 1
QString DiezQuince(int d);               // 10 to 15
QString Decenas(int t, int u);           // tens and units
QString PalabraDecena(int t, int u);     // the tens word, joining form when u > 0
QString Unidades(int u);                 // the units word; empty below 1

}  // namespace orv
