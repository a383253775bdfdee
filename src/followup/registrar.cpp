#include "followup/registrar.h"

#include "followup/frmMov_SeguimientoCon.h"

namespace orv {

void RegistrarVentanasFollowup() {
    // ORV_VENTANA(<window class>); for each window of this area.
    ORV_VENTANA(frmMov_SeguimientoCon);
}

}  // namespace orv
