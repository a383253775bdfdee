#include "orders/registrar.h"

#include "platform/ui/ventana.h"

namespace orv {

void RegistrarVentanasOrders() {
    // ORV_VENTANA(<window class>); for each window of this area.
}

}  // namespace orv
