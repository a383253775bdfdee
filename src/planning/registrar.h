#pragma once

namespace orv {

// Registers the reorder-planning windows.
void RegistrarVentanasPlanning();

}  // namespace orv
