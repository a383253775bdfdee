#include "app/ventanas.h"

#include "core/registrar.h"
#include "followup/registrar.h"
#include "lookup/registrar.h"
#include "orders/registrar.h"

namespace orv {

void RegistrarTodasLasVentanas() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    RegistrarVentanasCore();
    RegistrarVentanasLookup();
    RegistrarVentanasOrders();
    RegistrarVentanasFollowup();
}

}  // namespace orv
