/*
 * Registers each catalog window class of the purchasing module through ORV_VENTANA, one entry per
 * class, grouped by catalog. Each catalog gives its list window (…Con) and its detail window
 * (…Data), and some add further windows.
 */
#include "catalogs/registrar.h"

#include "catalogs/frmCat_AFiscal.h"
#include "catalogs/frmCat_Aranceles.h"
#include "catalogs/frmCat_Cuotas.h"
#include "catalogs/frmCat_Duas.h"
#include "catalogs/frmCat_Status.h"
#include "catalogs/frmCat_Compradores.h"
#include "catalogs/frmCat_Documentos.h"
#include "catalogs/frmCat_GestorAduanal.h"
#include "catalogs/frmCat_PAF.h"
#include "catalogs/frmCat_ArticulosLotes.h"
#include "catalogs/frmCat_Documentos.h"
#include "catalogs/frmCat_Gastos.h"
#include "catalogs/frmCat_Proveedores.h"
#include "catalogs/frmCat_Requisitos.h"
#include "catalogs/frmCat_TC.h"
#include "catalogs/frmCat_TP.h"
#include "catalogs/frmCat_Transportes.h"
#include "platform/ui/ventana.h"

namespace orv {

// Each name passed to ORV_VENTANA is a class declared by one of the headers above. A window class
// left out of this list is not registered by this function. The function registers the windows and
// does nothing else.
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
    ORV_VENTANA(frmCat_DuasCon);
    ORV_VENTANA(frmCat_DuasData);
    // The Duas, Aranceles, Cuotas, Transportes, GestorAduanal, Compradores and Gastos catalogs add
    // windows beyond the list and detail pair, such as DuasTipos or the three Gastos group
    // windows.
    ORV_VENTANA(frmCat_DuasTipos);
    ORV_VENTANA(frmCat_ArancelCon);
    ORV_VENTANA(frmCat_ArancelesData);
    ORV_VENTANA(frmCat_ArancelArticulos);
    ORV_VENTANA(frmCat_ArticulosCuotasCon);
    ORV_VENTANA(frmCat_ArticulosCuotasData);
    ORV_VENTANA(frmCat_ArticulosCuotasArt);
    ORV_VENTANA(frmCat_StatusCon);
    ORV_VENTANA(frmCat_StatusData);
    ORV_VENTANA(frmCat_TransportesCon);
    ORV_VENTANA(frmCat_TransportesData);
    ORV_VENTANA(frmCat_TransportesAg);
    ORV_VENTANA(frmCat_TransportesCN);
    ORV_VENTANA(frmCat_PAFCon);
    ORV_VENTANA(frmCat_PAFData);
    ORV_VENTANA(frmCat_GestorAduanalCon);
    ORV_VENTANA(frmCat_GestorAduanalData);
    ORV_VENTANA(frmCat_GestorAduanalCto);
    ORV_VENTANA(frmCat_CompradoresCon);
    ORV_VENTANA(frmCat_CompradoresNew);
    ORV_VENTANA(frmCat_CompradoresData);
    ORV_VENTANA(frmCat_CompradoresNotificaciones);
    ORV_VENTANA(frmCat_ProveedoresNCon);
    ORV_VENTANA(frmCat_ProveedoresNData);
    ORV_VENTANA(frmCat_GastosCon);
    ORV_VENTANA(frmCat_GastosData);
    ORV_VENTANA(frmCat_GastosGrupos);
    ORV_VENTANA(frmCat_GastosGruposDet);
    ORV_VENTANA(frmCat_GastosGruposUsuarios);
    // Only the detail window of ArticulosLotes is registered; no list window for it appears here.
    ORV_VENTANA(frmCat_ArticulosLotesData);
}

}  // namespace orv
