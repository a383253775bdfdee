/*
 * Registers the windows of the order query area, one ORV_VENTANA call per window class. The
 * headers included above declare each class named here.
 */
#include "orders/query/registrar.h"

#include "orders/query/frmCon_OrdenesCon.h"
#include "orders/query/frmCon_OrdenesConDocs.h"
#include "orders/query/frmCon_OrdenesConVarias.h"
#include "orders/query/frmMov_Intercompany.h"
#include "orders/query/frmMov_OrdenesImpFiltro.h"
#include "orders/query/frmMov_OrdenesStat.h"
#include "orders/query/frmMov_PlantillaZandor.h"
#include "platform/ui/ventana.h"

namespace orv {

// Two classes come from some headers, such as the two status windows and the two intercompany
// windows.
void RegistrarVentanasOrdersQuery() {
    ORV_VENTANA(frmCon_OrdenesCon);
    ORV_VENTANA(frmCon_OrdenesConDocs);
    ORV_VENTANA(frmCon_OrdenesConVarias);
    ORV_VENTANA(frmMov_OrdenesStat);
    ORV_VENTANA(frmMov_OrdenesStatNew);
    ORV_VENTANA(frmMov_OrdenesImpFiltro);
    ORV_VENTANA(frmMov_IntercompanyCon);
    ORV_VENTANA(frmMov_IntercompanyDet);
    ORV_VENTANA(frmMov_PlantillaZandor);
}

}  // namespace orv
