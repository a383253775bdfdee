#pragma once
// The preview of the purchase order behind an expense: the printed order of
// the order list, with English captions for an order from abroad and every
// amount with two decimals after the currency sign.
#include <QtGlobal>

namespace orv {

class arOC;

// Shows the order in the preview; nullptr (after telling the user) when the
// order is not found.
arOC* ImprimirOrdenGasto(qint64 numero);

}  // namespace orv
