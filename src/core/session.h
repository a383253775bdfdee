#pragma once
// The session: who is logged in, on which server, with which program; set at
// start-up and login, read by every window.
#include <QString>

namespace orv {

// The program's identity within the suite.
inline QString IdModulo;        // "QV"
inline QString VersionModulo;   // "1.0.1.150"
inline QString FechaVersion;    // "27-NOV-2024"

// The command-line login.
inline QString UsuarioCmd;
inline QString ClaveCmd;
inline QString ConexionCmd;
inline short IngresoAutomatico = 0;

// Set at login.
inline QString UsuarioActual;
inline QString NombreUsuario;
inline QString Servidor;
inline QString NombreConexion;
inline bool ReiniciarClave = false;
inline QString ArchivoINI;

// The new-or-modify flag of data-entry dialogs (-1 new, 0 modify).
inline short NuevoRegistro = 0;

}  // namespace orv
