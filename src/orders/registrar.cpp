/*
 * Registers the order area's windows, one ORV_VENTANA call per class. They cover the order lists
 * and data, the log, the article queries, quota alerts, freight, verification, imports, warehouse
 * and notifications, each declared by an included header.
 */
#include "orders/registrar.h"

#include "orders/frmMov_OrdenesCon_ventanas.h"
#include "orders/frmMov_Notifica.h"
#include "orders/frmMov_OrdenesBodega.h"
#include "orders/frmMov_OrdenesData_ventanas.h"
#include "orders/frmMov_OrdenesImp.h"
#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasOrders() {
    // ORV_VENTANA(<window class>); for each window of this area.
    ORV_VENTANA(frmMov_OrdenesCon);
    ORV_VENTANA(frmMov_OrdenCompraLog);
    ORV_VENTANA(frmMov_OrdenesNew);
    ORV_VENTANA(frmMov_OrdenesData);
    ORV_VENTANA(frmMov_OcoArtCon);
    ORV_VENTANA(frmMov_OCoArtCon2);
    ORV_VENTANA(frmMov_OcoArtData);
    ORV_VENTANA(frmMov_OCAlertaCuota);
    ORV_VENTANA(frmMov_OrdenesFletes);
    ORV_VENTANA(frmMov_OrdenesVerifica);
    ORV_VENTANA(frmMov_OrdenesImp);
    ORV_VENTANA(frmMov_OrdenesBodega);
    ORV_VENTANA(frmMov_Notifica);
}

}  // namespace orv
