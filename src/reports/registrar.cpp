/*
 * Registers each of the six purchasing report windows through ORV_VENTANA, one call per window
 * class.
 */
#include "reports/registrar.h"

#include "reports/reportes.h"

namespace orv {

void RegistrarVentanasReports() {
    ORV_VENTANA(frmRep_OrdenesCompra);
    ORV_VENTANA(frmRep_Arribos);
    ORV_VENTANA(frmRep_Importaciones);
    ORV_VENTANA(frmSys_Proveedores);
    ORV_VENTANA(frmRep_SinComprar);
    ORV_VENTANA(frmRep_IngresosCosteados);
}

}  // namespace orv
