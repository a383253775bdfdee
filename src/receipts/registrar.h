#pragma once

namespace orv {

// Registers the windows of the warehouse receipts.
void RegistrarVentanasReceipts();

}  // namespace orv
