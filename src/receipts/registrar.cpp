#include "receipts/registrar.h"

#include "receipts/frmMov_IngresosCheckList.h"
#include "receipts/frmMov_IngresosCon.h"
#include "receipts/frmMov_IngresosFiscal.h"
#include "receipts/frmMov_IngresosLotes.h"
#include "receipts/frmMov_IngresosTrans.h"

namespace orv {

void RegistrarVentanasReceipts() {
    ORV_VENTANA(frmMov_IngresosCon);
    ORV_VENTANA(frmMov_IngresosLotes);
    ORV_VENTANA(frmMov_IngresosFiscal);
    ORV_VENTANA(frmMov_IngresosTrans);
    ORV_VENTANA(frmMov_IngresosCheckList);
}

}  // namespace orv
