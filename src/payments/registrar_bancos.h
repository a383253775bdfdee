#pragma once

namespace orv {

// Registers the payment windows by cheque and by transfer.
void RegistrarVentanasPagosBanco();

}  // namespace orv
