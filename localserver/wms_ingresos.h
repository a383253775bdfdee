#pragma once
// What the warehouse receipts family shares with the local purchases.
#include "localserver/server.h"

namespace localserver {

// The movements of an order's receipt: one per warehouse of its splits not
// yet in a movement, numbered per warehouse, not posted. `o` is the order's
// row with OC, TIPO, TIPOOC and USUARIO_AUTORIZA.
void CrearMovimientosIngreso(Llamada& ll, qint64 numero, const Recordset& o);

}  // namespace localserver
