#pragma once
// The permission check of the routine library.
#include <QString>

namespace orv {

// Asks the server (ruxPermisos) whether the user may use an option or
// special code. Refused and not silent (silencioso 0): shows
// "NO POSEE ACCESO A ESTA OPCION [code], CONSULTE CON EL ADMINISTRADOR DEL
// SISTEMA" (title "ERROR"). Callers pass UsuarioActual, 0 and an empty
// special code; the order windows pass the codes "OCA1", "OCA2", "OCA3".
bool TienePermiso(const QString& codigo, const QString& usuario, short silencioso, const QString& especial);

}  // namespace orv
