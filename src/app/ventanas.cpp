#include "app/ventanas.h"

#include "core/registrar.h"
#include "lookup/registrar.h"
#include "orders/registrar.h"
#include "quotations/registrar.h"

namespace orv {

void RegistrarTodasLasVentanas() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    RegistrarVentanasCore();
    RegistrarVentanasLookup();
    RegistrarVentanasOrders();
    RegistrarVentanasQuotations();
}

}  // namespace orv
