/*
 * Credit payment window: PagoDiario builds the form and the posting with the "CuentaCxPLocal"
 * account, and this class only places the buttons and supplies the 'J' record.
 */
#include "payments/frmMov_PagosCredito.h"

#include <QPushButton>

#include "core/session.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_PagosCredito::frmMov_PagosCredito()
    : PagoDiario(QStringLiteral("frmMov_PagosCredito"), QStringLiteral("Registro de Pagos al Credito"), "CuentaCxPLocal",
                 QStringLiteral("No se contabilizara el pago por carecer de cuenta por pagar local")) {
    Colocar(btActualizar, {3960, 3040, 1500, 450});
    Colocar(btRegresar, {5640, 3040, 1500, 450});
    setFixedSize(tw(7560), tw(3700));
}

// Only the expense, the user and the rate are sent; there is no custodian or account.
Command frmMov_PagosCredito::Registro() const {
    return Command::proc(QStringLiteral("ruxSetSeguimientos"))
        .p(QStringLiteral("Opcion"), "J")
        .p(QStringLiteral("IdTabla"), IdGasto())
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("TasaPago"), TasaPago());
}

}  // namespace orv
