#include "costing/registrar.h"

#include "costing/precios.h"
#include "costing/prorrateos.h"

namespace orv {

void RegistrarVentanasCosting() {
    ORV_VENTANA(frmMov_ProrrateosCon);
    ORV_VENTANA(frmMov_ProrrateosNew);
    ORV_VENTANA(frmMov_ProrrateosNew2);
    ORV_VENTANA(frmMov_LiquidacionFiscalTasas);
    ORV_VENTANA(frmMov_ProrrateosPre);
    ORV_VENTANA(frmMov_ProrrateosPre2);
    ORV_VENTANA(frmMov_ProrrateosCan);
    ORV_VENTANA(frmMov_ProrrateosBodega);
}

}  // namespace orv
