// Procedures of this family written in C++ (the rest is SQL in families/consultas.sql).
#include "localserver/server.h"

namespace localserver {

void RegistrarConsultas() {}

}  // namespace localserver
