#pragma once

namespace orv {

// Registers the requisition windows.
void RegistrarVentanasRequisitions();

}  // namespace orv
