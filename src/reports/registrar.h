#pragma once

namespace orv {

// Registers the purchasing report windows.
void RegistrarVentanasReports();

}  // namespace orv
