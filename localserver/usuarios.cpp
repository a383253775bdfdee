// Procedures of this family written in C++ (the rest is SQL in families/usuarios.sql).
#include "localserver/server.h"

namespace localserver {

void RegistrarUsuarios() {}

}  // namespace localserver
