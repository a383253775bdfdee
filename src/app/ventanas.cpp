/*
 * Registers the windows of every program area, one area after another in a fixed sequence, behind
 * a static flag so that only the first call does any work.
 */
#include "app/ventanas.h"

#include "catalogs/registrar.h"
#include "costing/registrar.h"
#include "core/registrar.h"
#include "followup/registrar.h"
#include "lookup/registrar.h"
#include "orders/registrar.h"
#include "payments/registrar_anticipos.h"
#include "payments/registrar_bancos.h"
#include "requisitions/registrar.h"
#include "quotations/registrar.h"
#include "orders/query/registrar.h"
#include "payments/registrar.h"
#include "planning/registrar.h"
#include "receipts/registrar.h"
#include "reports/registrar.h"

namespace orv {

void RegistrarTodasLasVentanas() {
    // The flag is set before the registrations run, so a call made again from inside one of them
    // returns at once instead of registering twice.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    RegistrarVentanasCore();
    RegistrarVentanasLookup();
    RegistrarVentanasOrders();
    RegistrarVentanasRequisitions();
    RegistrarVentanasCatalogs();
    RegistrarVentanasQuotations();
    RegistrarVentanasFollowup();
    RegistrarVentanasOrdersQuery();
    RegistrarVentanasCosting();
    RegistrarVentanasPlanning();
    RegistrarVentanasReceipts();
    RegistrarVentanasPayments();
    RegistrarVentanasReports();
    RegistrarVentanasAnticipos();
    RegistrarVentanasPagosBanco();
}

}  // namespace orv
