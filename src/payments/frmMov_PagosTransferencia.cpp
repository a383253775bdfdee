/*
 * Transfer payment window on PagoBanco: Emitir checks the account and the typed transfer number,
 * then builds a pagos::PagoEnBanco with that number and a 'K' record callback. It closes once
 * Registrado accepts Pagar's result.
 */
#include "payments/frmMov_PagosTransferencia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datos.h"
#include "core/session.h"
#include "payments/conciliacion.h"
#include "payments/formulario.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_PagosTransferencia::frmMov_PagosTransferencia()
    : PagoBanco(QStringLiteral("frmMov_PagosTransferencia"), QStringLiteral("Pagos por medio de Transferencia"),
                false) {
    // Transfer numbers take up to 15 characters, against 11 for cheques.
    NumeroCheque->setMaxLength(15);
    FilasFormulario(this, {
        {QStringLiteral("Gasto:"), Gasto, 5400},
        {QStringLiteral("Proveedor:"), Proveedor, 5400},
        {QStringLiteral("Referencia:"), Referencia, 2000},
        {QStringLiteral("Moneda:"), Moneda, 2000},
        {QStringLiteral("Valor:"), Valor, 2000},
        {QStringLiteral("Tasa:"), Tasa, 2000},
        {QStringLiteral("Total:"), Monto, 2000},
        {QStringLiteral("No. de Transf:"), NumeroCheque, 2000},
        {QStringLiteral("Cuenta y Banco:"), Cuenta, 4800},
    });
    Colocar(MonBanco, {6840, 3320, 600, 315});
    Colocar(btActualizar, {3960, 3840, 1500, 450});
    Colocar(btRegresar, {5640, 3840, 1500, 450});
    setFixedSize(tw(7560), tw(4500));
    on(btActualizar, &QPushButton::clicked, [this] { Emitir(); });
}

void frmMov_PagosTransferencia::Emitir() {
    if (IdCuenta() == 0) {
        MsgPlano(QStringLiteral("Debe seleccionar una cuenta y banco"));
        return;
    }
    const QString numero = NumeroCheque->text();
    if (numero.trimmed().isEmpty()) {
        MsgError(QStringLiteral("Debe ingresar el numero de transferencia"));
        return;
    }
    // The account is applied again so that its data is current before the amount is computed.
    AplicarCuentaBancaria();
    if (!CalcularMonto()) return;

    std::optional<conta::Conta> c = conta::Conta::Buscar();
    if (!c) {
        MsgError(QStringLiteral("NO SE ENCONTRO LA BASE DE DATOS CONTABLE (CONTA_DB, DB_PATH)"));
        return;
    }
    const std::optional<Contable> d = LeerContable(*c);
    if (!d || !GastoPorPagar(IdGasto())) return;

    const QDate fecha = FechaServidor().date();
    pagos::PagoEnBanco p;
    // Unlike the cheque window, the typed number goes into the payment instead of an empty one.
    p.pago = Pago(*d, numero, fecha);
    p.pago.nombre = QStringLiteral("TRANSFERENCIA BANCARIA");
    // The payee and motive are fixed; the reason is " OC: " followed by the reference.
    p.pago.motivo = conta::kMotivoTransferencia;
    p.pago.razon = QStringLiteral(" OC: ") + Referencia->text();
    p.opcion = QStringLiteral("K");
    p.gasto = DescripcionGasto();
    const qint64 idCuenta = IdCuenta();
    const double tasa = Numero(Tasa);
    // Transfers carry no commission, so 0 is recorded.
    p.registro = [&](const QString& documento) {
        return Command::proc(QStringLiteral("ruxSetSeguimientos"))
            .p(QStringLiteral("Opcion"), "K")
            .p(QStringLiteral("IdTabla"), IdGasto())
            .p(QStringLiteral("IdUsuario"), UsuarioActual)
            .p(QStringLiteral("IdCuentaPago"), idCuenta)
            .p(QStringLiteral("Comision"), qint64(0))
            .p(QStringLiteral("TasaPago"), tasa)
            .p(QStringLiteral("NumCheque"), documento);
    };
    // The window stays open when the payment is not registered.
    if (Registrado(Pagar(*c, std::move(p)))) close();
}

}  // namespace orv
