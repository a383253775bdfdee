#pragma once
// The payments that a workstation left half done (stopped between the
// accounting store and the company database), settled when a payment window
// opens or pays; the user is told what became of each, and which still wait
// and why.

#include <QtGlobal>

namespace orv {

// Settles the pending payments that no workstation holds (those of one
// expense, when `gasto` is given) and lists them, settled or still waiting,
// in one message; does nothing when there are none, or when the accounting
// store is not there.
void ConciliarPagosPendientes(qint64 gasto = 0);

// Before an expense is paid: settles a payment of it that stopped halfway,
// then asks the company database whether it is still authorized and unpaid;
// false (with the message shown) when it is not. Nothing is written.
bool GastoPorPagar(qint64 gasto);

}  // namespace orv
