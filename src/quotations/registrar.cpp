/*
 * Lists one ORV_VENTANA entry per window class of the quotation module. A window declared in
 * tareas.h or cotizaciones.h but missing from this list is not handled by this function.
 */
#include "quotations/registrar.h"

#include "platform/ui/ventana.h"
#include "quotations/cotizaciones.h"
#include "quotations/tareas.h"

namespace orv {

void RegistrarVentanasQuotations() {
    ORV_VENTANA(frmMov_CotizacionesCon);
    ORV_VENTANA(frmMov_CotizacionesNew);
    ORV_VENTANA(frmMov_CotizacionesData);
    ORV_VENTANA(frmMov_CotArtCon);
    ORV_VENTANA(frmMov_CotArtData);
    ORV_VENTANA(frmMov_CotArtNew);
    ORV_VENTANA(frmCon_ArticulosCompras);
    ORV_VENTANA(frmTask_Cotizar);
    ORV_VENTANA(frmTask_Lista);
    ORV_VENTANA(frmTask_CotizarDetalle);
}

}  // namespace orv
