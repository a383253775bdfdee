#pragma once
namespace orv {
// Registers every window of the program (once).
void RegistrarTodasLasVentanas();
}  // namespace orv
