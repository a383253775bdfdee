#include "payments/registrar.h"

#include "payments/frmMov_PagoGastos.h"
#include "payments/frmMov_PagoGastosData.h"
#include "payments/frmMov_PagoGastosEmision.h"
#include "payments/frmMov_Verificacion.h"

namespace orv {

void RegistrarVentanasPayments() {
    // ORV_VENTANA(<window class>); for each window of this area.
    ORV_VENTANA(frmMov_PagoGastos);
    ORV_VENTANA(frmMov_PagoGastosData);
    ORV_VENTANA(frmMov_PagoGastosEmision);
    ORV_VENTANA(frmMov_Verificacion);
}

}  // namespace orv
