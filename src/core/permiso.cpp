/*
 * Asks the server, through ruxPermisos, whether the user may use one option, and on a refusal
 * shows the message unless the caller asked for silence.
 */
#include "core/permiso.h"

#include "platform/db/conexion.h"
#include "platform/ui/seam.h"

namespace orv {

bool TienePermiso(const QString& codigo, const QString& usuario, short silencioso, const QString& especial) {
    // The ERROR column acts as a grant flag: any nonzero value allows, and zero or an empty answer
    // refuses.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxPermisos"))
                                      .p(QStringLiteral("USUARIO"), usuario)
                                      .p(QStringLiteral("IDMENU"), codigo)
                                      .p(QStringLiteral("Especial"), especial));
    // An answer without a row counts as a refusal.
    if (!rs.vacio() && rs["ERROR"].entero() != 0) return true;
    // Any nonzero silencioso suppresses the message, not only 1.
    if (silencioso != 0) return false;
    MsgBox(QStringLiteral("NO POSEE ACCESO A ESTA OPCION [") + codigo +
               QStringLiteral("], CONSULTE CON EL ADMINISTRADOR DEL SISTEMA"),
           QStringLiteral("ERROR"), MsgIcon::Information, MsgButtons::Ok);
    return false;
}

}  // namespace orv
