/*
 * Registers the receipts module's window classes, one `ORV_VENTANA` per class, twelve in all.
 * Among them are `frmMov_OLOValidaData` and `frmMov_OLoValidaUSD`, which `frmMov_OLOValidaCon`
 * requests by these names through `Ventanas::obtener`.
 */
#include "receipts/registrar.h"

#include "receipts/frmMov_CargosFiscal.h"
#include "receipts/frmMov_IngresosCheckList.h"
#include "receipts/frmMov_IngresosCon.h"
#include "receipts/frmMov_IngresosFiscal.h"
#include "receipts/frmMov_IngresosLocal.h"
#include "receipts/frmMov_IngresosLotes.h"
#include "receipts/frmMov_OLOValida.h"
#include "receipts/frmMov_OLOValidaCon.h"
#include "receipts/frmMov_IngresosTrans.h"
#include "receipts/frmMov_LiquidacionFiscal.h"

namespace orv {

// Names requested by string, such as the two validation variants, have to appear in this list to
// be found.
void RegistrarVentanasReceipts() {
    ORV_VENTANA(frmMov_IngresosCon);
    ORV_VENTANA(frmMov_IngresosLotes);
    ORV_VENTANA(frmMov_IngresosFiscal);
    ORV_VENTANA(frmMov_IngresosTrans);
    ORV_VENTANA(frmMov_IngresosCheckList);
    ORV_VENTANA(frmMov_IngresosLocal);
    ORV_VENTANA(frmMov_IngresosLocalCxC);
    ORV_VENTANA(frmMov_OLOValidaCon);
    ORV_VENTANA(frmMov_OLOValidaData);
    ORV_VENTANA(frmMov_OLoValidaUSD);
    ORV_VENTANA(frmMov_CargosFiscal);
    ORV_VENTANA(frmMov_LiquidacionFiscal);
}

}  // namespace orv
