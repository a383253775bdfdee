/*
 * Builds the bank payment window that cheque and transfer payments share. The constructor finds
 * the named controls and wires the account, rate and amount events. Cargar fills the account list,
 * and choosing an account stores its id, currency and bank code as tags. CalcularMonto turns the
 * expense value into the account's money at the rate and adds any commission. On issue,
 * LeerContable and CuentaEnCatalogo check the ledger accounts, Pago builds the posting from the
 * fields LeerContable filled (so LeerContable must run first), and Pagar hands it to
 * pagos::PagarEnBanco and reports how it ended.
 */
#include "payments/pagobanco.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/session.h"
#include "payments/formulario.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {
// Rates are shown with five decimals, amounts with kFormatoMonto.
const QString kTasa = QStringLiteral("##,##0.00000");
}  // namespace

PagoBanco::PagoBanco(const QString& clase, const QString& caption, bool conComision)
    : Ventana(clase), m_conComision(conComision) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setEnterComoTab(true);

    // The controls every bank payment has; each payment places them on its
    // own rows.
    Gasto = Control<QLineEdit>(this, QStringLiteral("Gasto"));
    Proveedor = Control<QLineEdit>(this, QStringLiteral("Proveedor"));
    Referencia = Control<QLineEdit>(this, QStringLiteral("Referencia"));
    Moneda = Control<QLineEdit>(this, QStringLiteral("Moneda"));
    Valor = Control<QLineEdit>(this, QStringLiteral("Valor"));
    Tasa = Control<QLineEdit>(this, QStringLiteral("Tasa"));
    FiltrarTeclas(Tasa, {Filtro::Decimal});
    SeleccionarAlEnfocar(Tasa);
    Monto = Control<QLineEdit>(this, QStringLiteral("Monto"));
    NumeroCheque = Control<QLineEdit>(this, QStringLiteral("NumeroCheque"));
    // Among the line edits, only Tasa and NumeroCheque stay open to the user. The others are
    // written from outside the window or computed here.
    for (QLineEdit* e : {Gasto, Proveedor, Referencia, Moneda, Valor, Monto}) e->setReadOnly(true);
    for (QLineEdit* e : {Valor, Tasa, Monto, NumeroCheque}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Cuenta = new DataCombo(QStringLiteral("Cuenta"), this);
    Cuenta->setSoloLista(true);
    // A tag of "0" means no account is chosen: IdCuenta then reads 0 and CalcularMonto refuses to
    // go on.
    SetTag(Cuenta, QStringLiteral("0"));
    MonBanco = Control<QLabel>(this, QStringLiteral("MonBanco"));
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Emitir"));
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"));

    on(Cuenta, &DataCombo::ItemChange, [this](int fila) {
        m_filaCuenta = fila;
        AplicarCuentaBancaria();
    });
    // Leaving the rate normalises it, and entering Monto recomputes it, so the amount shown is
    // refreshed each time focus reaches it.
    alDesenfocar(Tasa, [this] { SalirTasa(); });
    alEnfocar(Monto, [this] { CalcularMonto(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void PagoBanco::Cargar() {
    CargarCuentasBancarias();
}

void PagoBanco::AlCerrar() {
    // Control passes back to the payment issue list only when that window is still loaded.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_PagoGastosEmision"))) Devolver(lista);
}

void PagoBanco::CargarCuentasBancarias() {
    Cuenta->Clear();
    SetTag(Cuenta, QStringLiteral("0"));
    // The tag and the row are reset with the list, so an account from an earlier load is never
    // kept.
    m_filaCuenta = -1;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBancos")).p(QStringLiteral("Opcion"), "C"));
    // Each row holds, in order, the bank, the account, the currency, IdTabla and Codigo_bct.
    // AplicarCuentaBancaria reads them by these positions.
    for (int i = 0; i < rs.RecordCount(); ++i)
        Cuenta->AddItem(QStringList{rs.valor(i, "Banco").str(), rs.valor(i, "Cuenta").str(),
                                    rs.valor(i, "Moneda").str(), rs.valor(i, "IdTabla").str(),
                                    rs.valor(i, "Codigo_bct").str()});
}

void PagoBanco::AplicarCuentaBancaria() {
    // A row outside the list leaves the previous account's tags untouched.
    if (m_filaCuenta < 0 || m_filaCuenta >= Cuenta->ListCount()) return;
    const QStringList c = Cuenta->Fila(m_filaCuenta);
    SetTag(Cuenta, c.value(3));
    MonBanco->setText(c.value(2));
    SetTag(MonBanco, c.value(4));
    // Keeps the combo's signals quiet while its index and text are set. With the row {"Banco
    // A","001","USD",...}, the shown text becomes "Banco A  [001]  (USD)".
    const QSignalBlocker b(Cuenta);
    Cuenta->setCurrentIndex(m_filaCuenta);
    Cuenta->setEditText(c.value(0) + QStringLiteral("  [") + c.value(1) + QStringLiteral("]  (") + c.value(2) +
                        QLatin1Char(')'));
}

void PagoBanco::SalirTasa() {
    double tasa = Numero(Tasa);
    // A rate that reads as 0 becomes 1, so an empty rate is shown as 1.00000.
    if (tasa == 0) tasa = 1;
    Tasa->setText(FormatoNumero(tasa, kTasa));
}

// Compares the account currency shown in MonBanco with the expense currency held in Moneda's tag,
// as plain strings.
bool PagoBanco::MonedasDistintas() const { return MonBanco->text() != orv::Tag(Moneda); }

bool PagoBanco::CalcularMonto() {
    if (IdCuenta() == 0) {
        MsgError(QStringLiteral("Debe selccionar una Cuenta"));
        Cuenta->setFocus();
        return false;
    }
    // An account of the expense's own currency pays at the rate 1.
    if (MonedasDistintas())
        SalirTasa();
    else
        Tasa->setText(FormatoNumero(1, kTasa));
    const double valor = Numero(Valor);
    // For example, a value of 100 at rate 7.50000 with a commission of 2 gives 752. Comision is 0
    // unless a subclass overrides it.
    double monto = MonedasDistintas() ? valor * Numero(Tasa) : valor;
    monto += Comision();
    Monto->setText(FormatoNumero(conta::Centavos(monto), kFormatoMonto));
    return true;
}

// Reads the window's own tag, which holds the expense id.
qint64 PagoBanco::IdGasto() const { return qint64(ValNumero(Tag)); }
qint64 PagoBanco::IdCuenta() const { return qint64(ValNumero(orv::Tag(Cuenta))); }
QString PagoBanco::CodigoBanco() const { return orv::Tag(MonBanco); }
double PagoBanco::Numero(const QLineEdit* e) const { return ValNumero(e->text()); }

std::optional<PagoBanco::Contable> PagoBanco::LeerContable(conta::Conta& c) {
    // Tells two cases apart: no value means the bank code is unknown to accounting, and an empty
    // string means it has no ledger account.
    const std::optional<QString> banco = conta::CuentaContableBanco(c, CodigoBanco());
    if (!banco) {
        MsgError(QStringLiteral("LA CUENTA BANCARIA %1 NO EXISTE EN CONTABILIDAD").arg(CodigoBanco()));
        return std::nullopt;
    }
    if (banco->isEmpty()) {
        MsgError(QStringLiteral("LA CUENTA BANCARIA %1 NO TIENE CUENTA CONTABLE EN CONTABILIDAD").arg(CodigoBanco()));
        return std::nullopt;
    }
    // Stored before the later checks, so a call that fails further on still leaves this field
    // updated.
    CuentaBancoConta = *banco;

    Contable d;
    const Recordset par = Ejecutar(Command::sql(QStringLiteral("SELECT CUENTACOMISIONES, POL_ANTICIPO_E FROM PARAMETROS_COMPRAS")));
    // An empty PARAMETROS_COMPRAS gives empty values, which then fail the checks below. The
    // commission account is only required when the window takes a commission.
    CuentaComisionConta = par.vacio() ? QString() : par.valor(0, "CUENTACOMISIONES").str().trimmed();
    d.grupo = par.vacio() ? QString() : par.valor(0, "POL_ANTICIPO_E").str().trimmed();
    if (m_conComision && CuentaComisionConta.isEmpty()) {
        MsgError(QStringLiteral("Debe definir una cuenta para comisiones bancarias"));
        return std::nullopt;
    }
    if (d.grupo.isEmpty()) {
        MsgError(QStringLiteral("Debe definir el grupo de polizas de los pagos bancarios (POL_ANTICIPO_E)"));
        return std::nullopt;
    }

    // The expense's ledger account is found through the Seguimientos_GD row whose IDTABLA is the
    // expense id. The supplier below is found the same way.
    const Recordset gasto = Ejecutar(Command::sql(
        QStringLiteral("SELECT CUENTA FROM GASTOS_COMPRA WHERE IDGASTO = (SELECT IDGASTO FROM Seguimientos_GD WHERE IDTABLA=?)"),
        {IdGasto()}));
    CuentaGastoConta = gasto.vacio() ? QString() : gasto.valor(0, "CUENTA").str().trimmed();
    if (CuentaGastoConta.isEmpty()) {
        MsgError(QStringLiteral("Debe definir una cuenta para el gasto"));
        return std::nullopt;
    }

    const Recordset prv = Ejecutar(Command::sql(
        QStringLiteral("SELECT CODIGO FROM PROVEEDORES_CONTA WHERE IDPROVEEDOR = (SELECT IDPROVEEDOR FROM "
                       "Seguimientos_GD WHERE IDTABLA=?)"),
        {IdGasto()}));
    d.proveedor = prv.vacio() ? QString() : prv.valor(0, "CODIGO").str().trimmed();
    if (d.proveedor.isEmpty()) {
        MsgBox(QStringLiteral("EL PROVEEDOR NO ESTA RELACIONADO CON LA CONTABILIDAD, NO SE PUEDE CONTINUAR"),
               QStringLiteral("ERROR"), MsgIcon::Information);
        return std::nullopt;
    }
    return d;
}

bool PagoBanco::CuentaEnCatalogo(conta::Conta& c, const QString& cuenta, QString& nombre, const QString& mensaje) {
    const std::optional<QString> n = conta::NombreCuenta(c, cuenta);
    if (!n) {
        MsgError(mensaje);
        return false;
    }
    // nombre is only written when the chart holds the account.
    nombre = *n;
    return true;
}

conta::PagoBancario PagoBanco::Pago(const Contable& d, const QString& documento, const QDate& fecha) const {
    conta::PagoBancario p;
    p.cuentaBanco = CodigoBanco();
    p.documento = documento;
    // For example, bank "B1" and document "1005" give "B11005". PagarEnBanco sets it again once it
    // has picked a document number.
    p.poliza = CodigoBanco() + documento;
    p.fechaBanco = fecha;
    p.fecha = fecha;
    p.hora = QTime::currentTime();
    p.grupo = d.grupo;
    // Stored negative, as money leaving the bank. PagarEnBanco negates it again for the pending
    // record.
    p.monto = -Numero(Monto);
    p.tasa = Numero(Tasa);
    p.proveedor = d.proveedor;
    p.hechoPor = UsuarioActual;
    p.grabo = UsuarioActual;
    const double valor = Numero(Valor);
    // The expense line is in local money, at value × rate. The rate is 1 when both currencies
    // match, provided CalcularMonto has run.
    p.lineas = {{CuentaGastoConta, valor * p.tasa}};
    // A commission typed in the bank's currency is already in local money
    // when that currency is not the expense's.
    const double comision = Comision();
    // A commission of 0 adds no line. With a commission of 2 at rate 7.5, the line is 2 when the
    // currencies differ and 2 × 7.5 = 15 when they match.
    if (comision > 0) p.lineas.append({CuentaComisionConta, MonedasDistintas() ? comision : comision * p.tasa});
    conta::CuadrarConBanco(p.lineas, CuentaBancoConta);
    // The payable amount stays in the expense's own currency, unconverted.
    p.montoCxP = valor;
    return p;
}

QString PagoBanco::DescripcionGasto() const { return Gasto->text() + QStringLiteral(", OC ") + Referencia->text(); }

pagos::Resultado PagoBanco::Pagar(conta::Conta& c, pagos::PagoEnBanco p) {
    // These three fields are set here, over whatever the caller put in them.
    p.idGasto = IdGasto();
    p.idCuentaPago = IdCuenta();
    p.usuario = UsuarioActual;
    const pagos::Resultado r = pagos::PagarEnBanco(c, std::move(p));
    switch (r.desenlace) {
    case pagos::Desenlace::Confirmado:
    case pagos::Desenlace::SinPoliza:  // only credit and petty cash
        break;
    case pagos::Desenlace::Rechazado:
        MsgError(r.mensaje);
        break;
    case pagos::Desenlace::Pendiente:
        MsgError(QStringLiteral("NO SE PUDO SABER SI EL SERVIDOR REGISTRO EL PAGO CON EL DOCUMENTO %1 (%2). EL PAGO "
                                "QUEDA PENDIENTE Y SE CONCILIARA AL ABRIR DE NUEVO LOS PAGOS.")
                     .arg(r.documento, r.mensaje));
        break;
    case pagos::Desenlace::SinConfirmar:
        MsgError(QStringLiteral("EL PAGO CON EL DOCUMENTO %1 QUEDO REGISTRADO, PERO LA CONTABILIDAD NO LO PUDO "
                                "CONFIRMAR (%2); SE CONFIRMARA AL ABRIR DE NUEVO LOS PAGOS.")
                     .arg(r.documento, r.mensaje));
        break;
    }
    return r;
}

bool PagoBanco::Registrado(const pagos::Resultado& r) {
    // Pendiente, Rechazado and SinPoliza all give false.
    return r.desenlace == pagos::Desenlace::Confirmado || r.desenlace == pagos::Desenlace::SinConfirmar;
}

}  // namespace orv
