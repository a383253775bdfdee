#pragma once

namespace orv {

// Registers the windows of the purchasing catalogs.
void RegistrarVentanasCatalogs();

}  // namespace orv
