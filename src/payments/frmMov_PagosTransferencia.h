#pragma once
// "Pagos por medio de Transferencia": pays one authorized expense by bank
// transfer. The cheque payment without a cheque: the buyer types the bank's
// transfer number, and there is no payee, custodian, commission or print.
// "Emitir" posts the transfer into the accounting store and records it in
// the company database ('K'); a transfer number already posted on the
// account is refused.
#include "payments/pagobanco.h"

namespace orv {

class frmMov_PagosTransferencia : public PagoBanco {
    Q_OBJECT
public:
    frmMov_PagosTransferencia();

private:
    void Emitir();
};

}  // namespace orv
