#pragma once

namespace orv {

// Registers the windows of the supplier payments.
void RegistrarVentanasPayments();

}  // namespace orv
