#pragma once
// Small shared routines that turn values into other values: reading back
// numbers (ValNumero), database nulls, fixed-width texts, e-mail addresses,
// comma lists, random draws and month names. None touches the database.
#include <QString>
#include <QVariant>

#include "platform/base/valnumero.h"

namespace orv {

class Campo;

// The session-wide loop counter. FormatoCuenta and EnListaComas count with
// it and leave it changed, so no routine calls them inside its own loop on it.
inline int Contador = 0;

// The value itself, or the replacement when the value is a database null
// (an empty text is not a null).
QVariant Nz(const QVariant& value, const QVariant& replacement = QVariant(QString()));
QVariant Nz(const Campo& field, const QVariant& replacement = QVariant(QString()));

// The value's text without its leading and trailing blanks, padded with
// blanks to `width`: side "D" puts the blanks after the text (text at the
// left), any other side before it (text at the right). A text longer than
// the width comes back whole, without padding.
QString AlinearTexto(const QVariant& value, int width, const QString& side);

// The form of an e-mail address: no blank; exactly one "@"; neither "@."
// nor ".@"; a "." from the second character after the "@" on, but no ".."
// there; not ending in ".".
bool EmailValido(const QString& address);

// True when one item of the comma-separated list equals the value exactly
// (items are not trimmed; letter case counts; empty items count). Leaves
// Contador at the index of the item found, or at the number of items.
bool EnListaComas(const QString& list, const QString& value);

// A whole number from lo to hi, both included, drawn from the process's one
// pseudo-random sequence (never reseeded: every run draws the same numbers).
short Aleatorio(short lo, short hi);

// The month's name: Spanish filled with blanks to 10 characters ("Octubre"
// to 9), or English unfilled; an empty text for a month outside 1 to 12.
QString NombreMes(short month, bool spanish);

}  // namespace orv
