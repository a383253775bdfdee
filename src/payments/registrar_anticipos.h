#pragma once

namespace orv {

// Registers the windows of the advances and the expense settlement.
void RegistrarVentanasAnticipos();

}  // namespace orv
