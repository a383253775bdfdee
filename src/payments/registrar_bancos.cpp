/*
 * Registers the four issue-list payment windows (cheque, transfer, credit, petty cash) through
 * ORV_VENTANA.
 */
#include "payments/registrar_bancos.h"

#include "payments/frmMov_PagosCheque.h"
#include "payments/frmMov_PagosCredito.h"
#include "payments/frmMov_PagosEfectivo.h"
#include "payments/frmMov_PagosTransferencia.h"

namespace orv {

void RegistrarVentanasPagosBanco() {
    ORV_VENTANA(frmMov_PagosCheque);
    ORV_VENTANA(frmMov_PagosTransferencia);
    ORV_VENTANA(frmMov_PagosCredito);
    ORV_VENTANA(frmMov_PagosEfectivo);
}

}  // namespace orv
