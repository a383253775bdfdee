#include "payments/frmMov_PagosCredito.h"

#include "core/session.h"

namespace orv {

frmMov_PagosCredito::frmMov_PagosCredito()
    : PagoDiario(QStringLiteral("frmMov_PagosCredito"), QStringLiteral("Registro de Pagos al Credito"), "CuentaCxPLocal",
                 QStringLiteral("No se contabilizara el pago por carecer de cuenta por pagar local")) {
    Terminar();
}

Command frmMov_PagosCredito::Registro() const {
    return Command::proc(QStringLiteral("ruxSetSeguimientos"))
        .p(QStringLiteral("Opcion"), "J")
        .p(QStringLiteral("IdTabla"), IdGasto())
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("TasaPago"), TasaPago());
}

Command frmMov_PagosCredito::Vista() const {
    return Command::proc(QStringLiteral("ruxGetSeguimientos"))
        .p(QStringLiteral("Opcion"), "C")
        .p(QStringLiteral("IdTabla"), IdGasto())
        .p(QStringLiteral("TasaPago"), TasaPago());
}

}  // namespace orv
