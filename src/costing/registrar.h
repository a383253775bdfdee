#pragma once

namespace orv {

// Registers the windows of landed-cost apportionment.
void RegistrarVentanasCosting();

}  // namespace orv
