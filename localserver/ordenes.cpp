// Procedures of this family written in C++ (the rest is SQL in families/ordenes.sql).
#include "localserver/server.h"

namespace localserver {

void RegistrarOrdenes() {}

}  // namespace localserver
