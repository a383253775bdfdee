/*
 * Registers each of the eight windows of the import follow-up area through ORV_VENTANA, one call
 * per window class, so that all of them are declared in one place.
 */
#include "followup/registrar.h"

#include "followup/frmMov_SeguimientoCon.h"
#include "followup/frmMov_SeguimientoDocData.h"
#include "followup/frmMov_SeguimientoDocumentos.h"
#include "followup/frmMov_SeguimientoGastos.h"
#include "followup/frmMov_SeguimientoNotas.h"
#include "followup/frmMov_SeguimientosFactura.h"
#include "followup/frmMov_SeguimientosGD_Log.h"
#include "followup/frmMov_SeguimientosGData.h"

namespace orv {

void RegistrarVentanasFollowup() {
    // ORV_VENTANA(<window class>); for each window of this area.
    ORV_VENTANA(frmMov_SeguimientoCon);
    ORV_VENTANA(frmMov_SeguimientoNotas);
    ORV_VENTANA(frmMov_SeguimientoGastos);
    ORV_VENTANA(frmMov_SeguimientosGData);
    ORV_VENTANA(frmMov_SeguimientosGD_Log);
    ORV_VENTANA(frmMov_SeguimientoDocumentos);
    ORV_VENTANA(frmMov_SeguimientoDocData);
    ORV_VENTANA(frmMov_SeguimientosFactura);
}

}  // namespace orv
