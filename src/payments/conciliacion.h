#pragma once
// The payments that a workstation left half done (stopped between the
// accounting store and the company database), settled when a payment window
// opens; the user is told what became of each.

namespace orv {

// Settles the pending payments that no workstation holds and lists them in
// one message; does nothing when there are none, when the accounting store
// is not there, or when the company database cannot be asked (they are
// settled at a later opening).
void ConciliarPagosPendientes();

}  // namespace orv
