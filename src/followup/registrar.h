#pragma once

namespace orv {

// Registers the windows of the import follow-up.
void RegistrarVentanasFollowup();

}  // namespace orv
