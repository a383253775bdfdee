/*
 * Registers the requisition module's windows. Each class, from the requisition list and editor to
 * the stock check and its two consultation windows, is passed to ORV_VENTANA once, and
 * InstalarSonidoBuzon is called after the last of them. The function keeps no state of its own.
 */
#include "requisitions/registrar.h"

#include "requisitions/buzon.h"
#include "requisitions/existencias.h"
#include "requisitions/requisiciones.h"
#include "requisitions/seguimiento.h"
#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasRequisitions() {
    ORV_VENTANA(frmMov_RequisicionesCon);
    ORV_VENTANA(frmMov_RequisicionesFiltro);
    ORV_VENTANA(frmMov_ReqNew);
    ORV_VENTANA(frmMov_ReqData);
    ORV_VENTANA(frmMov_ReqArtCon);
    ORV_VENTANA(frmMov_ReqArtData);
    ORV_VENTANA(frmMov_RequisicionesNotas);
    ORV_VENTANA(frmMov_RequisicionesExistencias);
    ORV_VENTANA(frmCon_Reservas);
    ORV_VENTANA(frmCon_ArtTransito);
    ORV_VENTANA(frmMov_SolicitudCompraCon);
    ORV_VENTANA(frmMov_SolicitudCompra);
    ORV_VENTANA(frmMov_SolicitudCompraData);
    ORV_VENTANA(frmMov_SegCon);
    ORV_VENTANA(frmMov_ReqDataFG);
    ORV_VENTANA(frmMov_ReqArtConFG);
    ORV_VENTANA(frmMov_SegCot);
    ORV_VENTANA(frmMov_SegCotAu);
    InstalarSonidoBuzon();
}

}  // namespace orv
