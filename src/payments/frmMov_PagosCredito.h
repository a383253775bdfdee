#pragma once
// "Registro de Pagos al Credito": pays one authorized expense on credit. The
// company database records it ('J') against the local payables account; the
// ledger voucher charges the expense's account and credits that one.
#include "payments/pagodiario.h"

namespace orv {

class frmMov_PagosCredito : public PagoDiario {
    Q_OBJECT
public:
    frmMov_PagosCredito();

protected:
    Command Registro() const override;
    QString Opcion() const override { return QStringLiteral("J"); }
};

}  // namespace orv
