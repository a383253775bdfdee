/*
 * Registers the core library's windows by name with ORV_VENTANA, so that the registry can later
 * find or create each one by that name. zCommon is registered first; zCommon::instancia also
 * registers it on its own when this routine has not yet run.
 */
#include "core/registrar.h"

#include "core/conexiones.h"
#include "core/latentes.h"
#include "core/login.h"
#include "core/menu.h"
#include "core/password.h"
#include "core/zcommon.h"
#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasCore() {
    ORV_VENTANA(zCommon);
    ORV_VENTANA(fLogin);
    ORV_VENTANA(frmMenu);
    ORV_VENTANA(frmCat_Conexiones);
    ORV_VENTANA(frmCat_ConexionesData);
    ORV_VENTANA(frmSys_Password);
    // Windows that nothing in the program opens.
    ORV_VENTANA(frmLogin);
    ORV_VENTANA(frmCon_Usuarios);
    ORV_VENTANA(frmPermisosCon);
    ORV_VENTANA(zGenInfo);
    ORV_VENTANA(zXML);
}

}  // namespace orv
