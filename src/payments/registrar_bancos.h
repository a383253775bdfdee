#pragma once

namespace orv {

// Registers the payment windows of the issue list: cheque, transfer, credit
// and petty cash.
void RegistrarVentanasPagosBanco();

}  // namespace orv
