#pragma once
namespace orv {
// Registers the windows of this area with the window registry.
void RegistrarVentanasOrders();
}  // namespace orv
