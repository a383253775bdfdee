#pragma once
// "Pagos por medio de Transferencia": pays one authorized expense by bank
// transfer. The cheque payment without a cheque: the buyer types the bank's
// transfer number, and there is no payee, custodian, commission or print.
// "Emitir" posts the transfer pending into the accounting store, records it
// in the company database ('K') and confirms the posting (a refused one is
// removed, so that its number may be typed again); a number that any
// document of the account already holds is refused before anything is
// written.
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
