/*
 * Hands every window class of landed-cost apportionment to ORV_VENTANA in a single call: the list,
 * the order selection, both rate windows, the price, customs and warehouse windows, and the editor
 * with its detail windows.
 */
#include "costing/registrar.h"

#include "costing/precios.h"
#include "costing/editor.h"
#include "costing/prorrateos.h"

namespace orv {

void RegistrarVentanasCosting() {
    // Sixteen classes in all, each named as it stands.
    ORV_VENTANA(frmMov_ProrrateosCon);
    ORV_VENTANA(frmMov_ProrrateosNew);
    ORV_VENTANA(frmMov_ProrrateosNew2);
    ORV_VENTANA(frmMov_LiquidacionFiscalTasas);
    ORV_VENTANA(frmMov_ProrrateosPre);
    ORV_VENTANA(frmMov_ProrrateosPre2);
    ORV_VENTANA(frmMov_ProrrateosCan);
    ORV_VENTANA(frmMov_ProrrateosBodega);
    ORV_VENTANA(frmMov_ProrrateosData);
    ORV_VENTANA(frmMov_ProrrateosDataPrecioOC);
    ORV_VENTANA(frmMov_ProrrateosGRData);
    ORV_VENTANA(frmMov_ProrrateosGGData);
    ORV_VENTANA(frmMov_ProrrateosGDData);
    ORV_VENTANA(frmMov_ProrrateosDocData);
    ORV_VENTANA(frmMov_ProrrateosLG);
    ORV_VENTANA(frmMov_ProrrateosSG);
}

}  // namespace orv
