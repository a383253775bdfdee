/*
 * Runs a credit or petty-cash payment from the window that the issue list fills in. The
 * constructor builds read-only expense fields and an editable rate. Emitir recomputes the total,
 * asks the subclass whether the form is complete, finds the accounting store and checks that the
 * expense can still be paid. ContabilizarPago then packs the window's data into a PagoEnDiario for
 * PagarEnDiario and turns each Desenlace into a message and a close-or-stay decision. Subclasses
 * supply Registro, Opcion and, optionally, Completo.
 */
#include "payments/pagodiario.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "payments/conciliacion.h"
#include "payments/formulario.h"
#include "payments/pagoconta.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

// The paying-account column is kept as text for two uses: PagarEnDiario reads it from the answer,
// and the SinConfirmar message reads it again to show the account.
PagoDiario::PagoDiario(const QString& clase, const QString& caption, const char* cuentaPago,
                       const QString& sinCuentaPago)
    : Ventana(clase), m_columnaCuentaPago(QString::fromLatin1(cuentaPago)), m_sinCuentaPago(sinCuentaPago) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setEnterComoTab(true);

    Gasto = Control<QLineEdit>(this, QStringLiteral("Gasto"));
    Proveedor = Control<QLineEdit>(this, QStringLiteral("Proveedor"));
    Referencia = Control<QLineEdit>(this, QStringLiteral("Referencia"));
    Moneda = Control<QLineEdit>(this, QStringLiteral("Moneda"));
    Valor = Control<QLineEdit>(this, QStringLiteral("Valor"));
    Tasa = Control<QLineEdit>(this, QStringLiteral("Tasa"));
    Total = Control<QLineEdit>(this, QStringLiteral("Total"));
    // Tasa is left out of this list, so the rate is the only field the user can type in.
    for (QLineEdit* e : {Gasto, Proveedor, Referencia, Moneda, Valor, Total}) e->setReadOnly(true);
    for (QLineEdit* e : {Valor, Tasa, Total}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FiltrarTeclas(Tasa, {Filtro::Decimal});
    SeleccionarAlEnfocar(Tasa);
    // The buttons go under the last row, placed by each payment.
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Emitir"));
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"));

    FilasFormulario(this, {
        {QStringLiteral("Gasto:"), Gasto, 5400},
        {QStringLiteral("Proveedor:"), Proveedor, 5400},
        {QStringLiteral("Referencia:"), Referencia, 2000},
        {QStringLiteral("Moneda:"), Moneda, 2000},
        {QStringLiteral("Valor:"), Valor, 2000},
        {QStringLiteral("Tasa:"), Tasa, 2000},
        {QStringLiteral("Total:"), Total, 2000},
    });

    // Leaving the rate recomputes the total, so the total shown follows the rate while the user
    // edits.
    alDesenfocar(Tasa, [this] { RevisarTasa(); });
    on(btActualizar, &QPushButton::clicked, [this] { Emitir(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void PagoDiario::AlCerrar() {
    // This only hands control back when the issue list window is still loaded; otherwise closing
    // does nothing more.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_PagoGastosEmision"))) Devolver(lista);
}

// Tag holds the expense id that the issue list wrote into the window.
qint64 PagoDiario::IdGasto() const { return qint64(ValNumero(Tag)); }
double PagoDiario::TasaPago() const { return ValNumero(Tasa->text()); }

void PagoDiario::RevisarTasa() {
    // A rate read as 0 is replaced before the product is taken, so the total is never zeroed by an
    // empty rate. Example: Valor 100 with Tasa 17.5 gives 1750, passed through conta::Centavos and
    // shown in kFormatoMonto.
    if (TasaPago() == 0) Tasa->setText(QStringLiteral("1.00"));
    Total->setText(FormatoNumero(conta::Centavos(ValNumero(Valor->text()) * TasaPago()), kFormatoMonto));
}


void PagoDiario::Emitir() {
    // The total is recomputed here as well, so the amount sent always matches the rate on screen.
    RevisarTasa();
    // The default Completo returns true; a subclass that returns false shows its own message, and
    // nothing is sent.
    if (!Completo()) return;
    // The store is looked for before anything is sent.
    std::optional<conta::Conta> c = conta::Conta::Buscar();
    // Without the store, the window stays open and nothing is recorded anywhere.
    if (!c) {
        MsgError(QStringLiteral("NO SE ENCONTRO LA BASE DE DATOS CONTABLE (CONTA_DB, DB_PATH)"));
        return;
    }
    // Short-circuit order: the payment runs only when the expense is still payable, and the window
    // closes only when ContabilizarPago returns true.
    if (GastoPorPagar(IdGasto()) && ContabilizarPago(*c)) close();
}

bool PagoDiario::ContabilizarPago(conta::Conta& c) {
    // A single timestamp supplies both the voucher date and its header time, so the two cannot
    // fall on different days.
    const QDateTime ahora = QDateTime::currentDateTime();
    pagos::PagoEnDiario p;
    p.opcion = Opcion();
    p.idGasto = IdGasto();
    p.usuario = UsuarioActual;
    p.registro = Registro();
    p.columnaCuentaPago = m_columnaCuentaPago;
    p.sinCuentaPago = m_sinCuentaPago;
    p.fecha = ahora.date();
    p.hora = ahora;
    // Example: Referencia 4512, Gasto 88 and Tasa 1.00 give "OC: 4512, GASTO: 88, TASA: 1.00".
    p.razon = QStringLiteral("OC: ") + Referencia->text() + QStringLiteral(", GASTO: ") + Gasto->text() +
              QStringLiteral(", TASA: ") + Tasa->text();
    // The amount is read back from the Total text that RevisarTasa has just written.
    p.monto = ValNumero(Total->text());
    p.gasto = Gasto->text() + QStringLiteral(", OC ") + Referencia->text();
    const pagos::Resultado r = pagos::PagarEnDiario(c, p);
    const QString titulo = QString::fromLatin1(kTituloAplicacion);
    // Rechazado and Pendiente return false and keep the window open. SinPoliza and SinConfirmar
    // return true and close it, because the company database already holds the payment.
    switch (r.desenlace) {
    case pagos::Desenlace::Rechazado:
        MsgError(r.mensaje);
        return false;
    case pagos::Desenlace::Pendiente:
        MsgError(QStringLiteral("NO SE PUDO SABER SI EL SERVIDOR REGISTRO EL PAGO DEL GASTO %1 (%2). EL PAGO QUEDA "
                                "PENDIENTE Y SE CONCILIARA AL ABRIR DE NUEVO LOS PAGOS.")
                     .arg(p.idGasto)
                     .arg(r.mensaje));
        return false;
    case pagos::Desenlace::SinPoliza:
        MsgBox(r.mensaje, titulo, MsgIcon::Information);
        return true;
    case pagos::Desenlace::SinConfirmar:
        // An empty document means no voucher was written. A non-empty one means the voucher
        // exists, but the 'I' step or the confirmation did not finish.
        if (r.documento.isEmpty()) {
            // Recorded, and the voucher could not be written: what it will
            // carry. When the store kept the answer, the next opening of the
            // payments writes it; otherwise the accountants must.
            const Recordset& a = r.respuesta;
            // These values come from row 0 of the answer, the same columns the voucher would have
            // used.
            const QString datos = QStringLiteral("GRUPO %1, CUENTA DEL GASTO %2, CUENTA DE PAGO %3, MONTO %4")
                                      .arg(a.valor(0, "Poliza").str(), a.valor(0, "CuentaGasto").str(),
                                           a.valor(0, m_columnaCuentaPago).str(),
                                           FormatoNumero(a.valor(0, "Total").num(), kFormatoMonto));
            MsgError(QStringLiteral("EL PAGO QUEDO REGISTRADO EN EL SERVIDOR, PERO LA POLIZA NO SE PUDO ESCRIBIR EN LA "
                                    "CONTABILIDAD (%1)")
                         .arg(r.mensaje) +
                     (r.guardada ? QStringLiteral("; SE ESCRIBIRA AL ABRIR DE NUEVO LOS PAGOS: ")
                                 : QStringLiteral(". REGISTRELA: ")) +
                     datos + QLatin1Char('.'));
            return true;
        }
        // The voucher number is announced first, because the voucher does exist even though its
        // registration failed.
        MsgBox(QStringLiteral("Poliza ") + r.documento + QStringLiteral(" generada exitosamente"),
               QStringLiteral("Poliza"), MsgIcon::Information);
        MsgError(QStringLiteral("LA POLIZA %1 QUEDO ESCRITA, PERO SU REGISTRO NO SE PUDO TERMINAR (%2); SE TERMINARA "
                                "AL ABRIR DE NUEVO LOS PAGOS.")
                     .arg(r.documento, r.mensaje));
        return true;
    case pagos::Desenlace::Confirmado:
        break;
    }
    // Only Confirmado reaches this point.
    MsgBox(QStringLiteral("Poliza ") + r.documento + QStringLiteral(" generada exitosamente"), QStringLiteral("Poliza"),
           MsgIcon::Information);
    return true;
}

}  // namespace orv
