#pragma once
namespace orv {
// Registers the windows of the order query, the status history and the imports.
void RegistrarVentanasOrdersQuery();
}  // namespace orv
