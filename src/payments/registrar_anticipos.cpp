/*
 * Registers the seven window classes of the advances and expense settlement area through
 * ORV_VENTANA, one call per class.
 */
#include "payments/registrar_anticipos.h"

#include "payments/frmMov_AnticiposConfirmacion.h"
#include "payments/frmMov_AnticiposEmision.h"
#include "payments/frmMov_LiquidacionGasto.h"
#include "payments/frmMov_OrdenesAnticipos.h"
#include "payments/frmMov_OrdenesAnticiposProg.h"

namespace orv {

void RegistrarVentanasAnticipos() {
    ORV_VENTANA(frmMov_OrdenesAnticipos);
    ORV_VENTANA(frmMov_OrdenesAnticiposProg);
    ORV_VENTANA(frmMov_OrdenesAnticiposCon);
    ORV_VENTANA(frmMov_AnticiposConfirmacion);
    ORV_VENTANA(frmMov_AnticiposEmision);
    ORV_VENTANA(frmMov_AnticiposCuentas);
    ORV_VENTANA(frmMov_LiquidacionGasto);
}

}  // namespace orv
