/*
 * Registers each planning window class with ORV_VENTANA, one call for each of the seven declared
 * in planning.h.
 */
#include "planning/registrar.h"

#include "planning/planning.h"

namespace orv {

void RegistrarVentanasPlanning() {
    ORV_VENTANA(frmRep_ReordenGrabados);
    ORV_VENTANA(frmRep_ReordenBodegas);
    ORV_VENTANA(frmRep_Reorden);
    ORV_VENTANA(frmSys_Bodegas);
    ORV_VENTANA(frmRep_ReordenListas);
    ORV_VENTANA(frmRep_ReordenGrid);
    ORV_VENTANA(frmRep_ReordenDetalle);
}

}  // namespace orv
