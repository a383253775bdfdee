/*
 * Passes each of the six lookup window classes to ORV_VENTANA, one call per class, all inside
 * RegistrarVentanasLookup.
 */
#include "lookup/registrar.h"

#include "lookup/frmconsultas.h"
#include "lookup/listasprecioscli.h"
#include "lookup/zconsultas.h"
#include "lookup/zconsultas2.h"
#include "lookup/zcuentasconta.h"
#include "lookup/zfiltro.h"
#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasLookup() {
    ORV_VENTANA(frmConsultas);
    ORV_VENTANA(zConsultas);
    ORV_VENTANA(zCuentasConta);
    ORV_VENTANA(zConsultas2);
    ORV_VENTANA(frmCat_ListasPreciosCliNew);
    ORV_VENTANA(zFiltro);
}

}  // namespace orv
