#pragma once
// The document counters (table Correlativos of families/core.sql): the next
// number of a kind of document, and which document already holds a number.
#include "localserver/server.h"

namespace localserver {

// The document of a kind ("REQ", "OC", "DocOc", "TACO") that already
// holds the number, as a message names it ("LA REQUISICION 307"); empty when
// none does or the kind is not one of these.
QString DocumentoConNumero(Llamada& ll, const QString& tipo, qint64 numero);

// Moves the counter of a kind on by one in the call's transaction (made at 0
// when missing) and gives the new number.
qint64 AvanzarCorrelativo(Llamada& ll, const QString& tipo);

// The refusal of a number that a document already holds: the call raises
// it, so nothing of the call is written.
DbError NumeroUsado(const QString& tipo, qint64 numero, const QString& documento);

}  // namespace localserver
