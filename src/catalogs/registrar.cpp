#include "catalogs/registrar.h"

#include "catalogs/frmCat_AFiscal.h"
#include "catalogs/frmCat_ArticulosLotes.h"
#include "catalogs/frmCat_Documentos.h"
#include "catalogs/frmCat_Gastos.h"
#include "catalogs/frmCat_Proveedores.h"
#include "catalogs/frmCat_Requisitos.h"
#include "catalogs/frmCat_TC.h"
#include "catalogs/frmCat_TP.h"
#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasCatalogs() {
    ORV_VENTANA(frmCat_TCCon);
    ORV_VENTANA(frmCat_TCData);
    ORV_VENTANA(frmCat_TPCon);
    ORV_VENTANA(frmCat_TPData);
    ORV_VENTANA(frmCat_RequisitosCon);
    ORV_VENTANA(frmCat_RequisitosData);
    ORV_VENTANA(frmCat_DocumentosCon);
    ORV_VENTANA(frmCat_DocumentosData);
    ORV_VENTANA(frmCat_AFiscalCon);
    ORV_VENTANA(frmCat_AFiscalData);
    ORV_VENTANA(frmCat_ProveedoresNCon);
    ORV_VENTANA(frmCat_ProveedoresNData);
    ORV_VENTANA(frmCat_GastosCon);
    ORV_VENTANA(frmCat_GastosData);
    ORV_VENTANA(frmCat_GastosGrupos);
    ORV_VENTANA(frmCat_GastosGruposDet);
    ORV_VENTANA(frmCat_GastosGruposUsuarios);
    ORV_VENTANA(frmCat_ArticulosLotesData);
}

}  // namespace orv
