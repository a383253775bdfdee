#pragma once
#include <QString>
#include <QVariant>

namespace orv {

// Reads back a number that a window shows or a user typed: a null gives 0;
// every "," is removed; then the leading number is read, blanks skipped,
// "." as the decimal point, an optional exponent (E or D), or a "&H"/"&O"
// whole number. Text without a leading number gives 0.
double ValNumero(const QString& text);
double ValNumero(const QVariant& value);

}  // namespace orv
