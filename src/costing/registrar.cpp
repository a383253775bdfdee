#include "costing/registrar.h"

#include "costing/prorrateos.h"

namespace orv {

void RegistrarVentanasCosting() {
    ORV_VENTANA(frmMov_ProrrateosCon);
    ORV_VENTANA(frmMov_ProrrateosNew);
    ORV_VENTANA(frmMov_ProrrateosNew2);
    ORV_VENTANA(frmMov_LiquidacionFiscalTasas);
}

}  // namespace orv
