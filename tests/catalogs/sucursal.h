#pragma once
// A session logged in at the branch installation: the session's server is
// local:Agencia02 (agency "02") and its central server local:OrvantaOne, as
// the branch's installation row names it.
#include "core/session.h"
#include "core/sistema.h"
#include "platform/db/conexion.h"

namespace apoyo {

inline void SesionEnSucursal() {
    orv::Conexion.cerrar();
    orv::Servidor = QStringLiteral("local:Agencia02");
    orv::CadenaConexion = orv::ArmarCadenaConexion(QStringLiteral("OrvantaOne"), orv::Servidor);
    orv::CargarDatosSistema();
}

// The server a recorded command went to: "central" or "local" at a branch.
inline QString Lado(const QString& servidor) {
    return servidor.contains(QStringLiteral("Agencia02"), Qt::CaseInsensitive) ? QStringLiteral("local")
                                                                               : QStringLiteral("central");
}

}  // namespace apoyo
