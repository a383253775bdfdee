#include "app/ventanas.h"

#include "core/registrar.h"
#include "lookup/registrar.h"
#include "orders/registrar.h"
#include "orders/query/registrar.h"

namespace orv {

void RegistrarTodasLasVentanas() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    RegistrarVentanasCore();
    RegistrarVentanasLookup();
    RegistrarVentanasOrders();
    RegistrarVentanasOrdersQuery();
}

}  // namespace orv
