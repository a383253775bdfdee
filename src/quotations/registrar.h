#pragma once

namespace orv {

// Registers the quotation and task windows.
void RegistrarVentanasQuotations();

}  // namespace orv
