#include "lookup/registrar.h"

#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasLookup() {
    // ORV_VENTANA(<window class>); for each window of this area.
}

}  // namespace orv
