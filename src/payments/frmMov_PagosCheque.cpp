/*
 * Pays one expense by cheque on top of PagoBanco: the constructor adds the cheque controls under
 * the names that the issue list writes into, Cargar fills custodians, bank accounts and printers,
 * and choosing an account previews its next cheque number. Emitir checks the input and the
 * accounting accounts, builds a pagos::PagoEnBanco whose registro callback makes the 'H' record
 * for the number the posting assigns, and hands it to Pagar. Once Registrado accepts the result,
 * it prints the cheque and closes.
 */
#include "payments/frmMov_PagosCheque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <memory>

#include "core/datos.h"
#include "core/session.h"
#include "payments/conciliacion.h"
#include "payments/formulario.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "platform/ui/seam.h"
#include "platform/ui/seam_impresion.h"

namespace orv {

frmMov_PagosCheque::frmMov_PagosCheque()
    : PagoBanco(QStringLiteral("frmMov_PagosCheque"), QStringLiteral("Pagos Cheque"), true) {
    // Read-only because the issue list fills it from the row's payment form.
    Forma = Control<QLineEdit>(this, QStringLiteral("Forma"));
    Forma->setReadOnly(true);
    aNombreDe = Control<QLineEdit>(this, QStringLiteral("aNombreDe"));
    aNombreDe->setMaxLength(100);
    FiltrarTeclas(aNombreDe, {Filtro::Mayusculas});
    Comision_ = Control<QLineEdit>(this, QStringLiteral("Comision"));
    Comision_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FiltrarTeclas(Comision_, {Filtro::Decimal});
    // Cheque numbers take at most 11 characters; the transfer window allows 15.
    NumeroCheque->setMaxLength(11);
    Notas = Control<QLineEdit>(this, QStringLiteral("Notas"));
    Notas->setMaxLength(150);
    for (QLineEdit* e : {aNombreDe, Comision_, Notas}) SeleccionarAlEnfocar(e);
    Custodio = new DataCombo(QStringLiteral("Custodio"), this);
    Custodio->setSoloLista(true);
    nCustodio = Boton(this, QStringLiteral("nCustodio"), QStringLiteral("+"), {6840, 5320, 400, 315});
    nCustodio->setToolTip(QStringLiteral("Agregar Custodio"));
    Impresora = Nombrar(new QComboBox(this), QStringLiteral("Impresora"));
    Negociable = Colocar(Nombrar(new QCheckBox(QStringLiteral("No Negociable"), this), QStringLiteral("Negociable")),
                         {1920, 6120, 2400, 315});

    FilasFormulario(this, {
        {QStringLiteral("Gasto:"), Gasto, 5400},
        {QStringLiteral("Proveedor:"), Proveedor, 5400},
        {QStringLiteral("Forma de Pago:"), Forma, 3000},
        {QStringLiteral("Referencia:"), Referencia, 2000},
        {QStringLiteral("Moneda:"), Moneda, 2000},
        {QStringLiteral("Valor:"), Valor, 2000},
        {QStringLiteral("A Nombre de:"), aNombreDe, 5400},
        {QStringLiteral("Tasa:"), Tasa, 2000},
        {QStringLiteral("Comision:"), Comision_, 2000},
    });
    Rotulo(this, QStringLiteral("* En la moneda del banco seleccionado"), {4020, 3320, 3960, 315},
           QStringLiteral("lNotaComision"));
    // The second block starts at row 9, right after the nine rows of the first.
    FilasFormulario(this, {
        {QStringLiteral("Cuenta y Banco:"), Cuenta, 4800},
        {QStringLiteral("Monto Cheque:"), Monto, 2000},
        {QStringLiteral("No. de Cheque:"), NumeroCheque, 2000},
        {QStringLiteral("Notas:"), Notas, 5400},
        {QStringLiteral("Se entregara a:"), Custodio, 4800},
        {QStringLiteral("Imprimir en:"), Impresora, 4800},
    }, 9);
    Colocar(MonBanco, {6840, 3720, 600, 315});
    Colocar(btActualizar, {3960, 6640, 1500, 450});
    Colocar(btRegresar, {5640, 6640, 1500, 450});
    setFixedSize(tw(8100), tw(7300));

    // The chosen custodian's id, the row's second column, becomes its tag; Emitir refuses a tag of
    // 0.
    on(Custodio, &DataCombo::ItemChange, [this](int fila) { SetTag(Custodio, Custodio->Columns(fila, 1)); });
    alDesenfocar(Comision_, [this] { Comision_->setText(FormatoNumero(Numero(Comision_), QStringLiteral("##,##0.00"))); });
    on(nCustodio, &QPushButton::clicked, [this] { AgregarCustodio(); });
    on(btActualizar, &QPushButton::clicked, [this] { Emitir(); });
}

void frmMov_PagosCheque::Cargar() {
    CargarCustodios();
    CargarCuentasBancarias();
    CargarImpresoras();
}

double frmMov_PagosCheque::Comision() const { return ValNumero(Comision_->text()); }

void frmMov_PagosCheque::CargarCustodios() { LlenarCustodios(Custodio); }

void frmMov_PagosCheque::CargarImpresoras() {
    Impresora->clear();
    Impresora->addItems(SeamImpresion::instance().printers());
    // Index -1 leaves no printer chosen, so currentText is empty, which Emitir reads as "ask in
    // the printer dialog" for an account that prints cheques.
    Impresora->setCurrentIndex(-1);
}

void frmMov_PagosCheque::AplicarCuentaBancaria() {
    PagoBanco::AplicarCuentaBancaria();
    // The number preview runs only once an account is chosen.
    if (IdCuenta() != 0) SiguienteNumeroCheque();
}

// The number shown is a preview: "Emitir" takes it again inside the posting.
void frmMov_PagosCheque::SiguienteNumeroCheque() {
    std::optional<conta::Conta> c = conta::Conta::Buscar();
    // Without the accounting store, no number is previewed and no message shows.
    if (!c) return;
    const QString numero = conta::SiguienteCheque(*c, CodigoBanco());
    NumeroCheque->setText(numero);
    // The tag holds the number as an integer: "000123" becomes "123", and text that is not a
    // number becomes "0".
    SetTag(NumeroCheque, QString::number(numero.toLongLong()));
}

void frmMov_PagosCheque::AgregarCustodio() {
    PedirCustodio();
    // Reloaded so that a custodian just added can be chosen.
    CargarCustodios();
}

// Cheap checks on the form come first. Then the account is applied again, the amount computed, the
// accounting store and its three accounts checked, the expense confirmed as still payable and a
// printer asked for, all before anything is posted.
void frmMov_PagosCheque::Emitir() {
    if (IdCuenta() == 0) {
        MsgPlano(QStringLiteral("Debe seleccionar una cuenta y banco"));
        return;
    }
    if (aNombreDe->text().trimmed().isEmpty()) {
        MsgError(QStringLiteral("Debe ingresar a nombre de quien se emite el pago"));
        return;
    }
    const qint64 custodio = qint64(ValNumero(orv::Tag(Custodio)));
    if (custodio == 0) {
        MsgError(QStringLiteral("Debe seleccionar un responsable de recibir el dinero"));
        return;
    }
    AplicarCuentaBancaria();
    if (!CalcularMonto()) return;
    // The commission text is normalised here because ImprimirCheque prints the text, not the
    // number.
    Comision_->setText(FormatoNumero(Comision(), QStringLiteral("##,##0.00")));

    std::optional<conta::Conta> c = conta::Conta::Buscar();
    if (!c) {
        MsgError(QStringLiteral("NO SE ENCONTRO LA BASE DE DATOS CONTABLE (CONTA_DB, DB_PATH)"));
        return;
    }
    const std::optional<Contable> d = LeerContable(*c);
    if (!d) return;
    // The || chain stops at the first invalid account, so only that account's message is involved.
    if (!CuentaEnCatalogo(*c, CuentaBancoConta, NombreCuentaBanco,
                          QStringLiteral("Cuenta contable asignada al banco es invalida, consulte al administrador")) ||
        !CuentaEnCatalogo(*c, CuentaComisionConta, NombreCuentaComision,
                          QStringLiteral("Cuenta contable asignada a la comision bancaria es invalida, consulte al "
                                         "administrador")) ||
        !CuentaEnCatalogo(*c, CuentaGastoConta, NombreCuentaGasto,
                          QStringLiteral("Cuenta contable asignada al gasto es invalida, consulte al administrador")))
        return;

    if (!GastoPorPagar(IdGasto())) return;

    // A cheque that prints with no printer chosen asks for one before
    // anything is posted.
    std::unique_ptr<QPrinter> elegida;
    if (ImprimeCheques(long(IdCuenta())) && Impresora->currentText().trimmed().isEmpty()) {
        elegida = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Cancelling the dialog stops the payment with nothing posted.
        if (!Seam::instance().printDialog(*elegida)) return;
    }

    // One date for the whole payment: the posting and the cheque.
    const QDate fecha = FechaServidor().date();
    pagos::PagoEnBanco p;
    p.pago = Pago(*d, QString(), fecha);  // the account's next cheque number
    // The payee is trimmed and cut to 64 characters for the posting.
    p.pago.nombre = aNombreDe->text().trimmed().left(64);
    p.pago.noNegociable = Negociable->isChecked();
    // Notes "Pago" with reference "123" give the reason "Pago OC: 123".
    p.pago.razon = Notas->text() + QStringLiteral(" OC: ") + Referencia->text();
    p.opcion = QStringLiteral("H");
    p.gasto = DescripcionGasto();
    // These values are read into locals before the callback, which captures them by reference
    // along with this.
    const qint64 idCuenta = IdCuenta();
    const double comision = Comision();
    const double tasa = Numero(Tasa);
    p.registro = [&](const QString& numero) {
        return Command::proc(QStringLiteral("ruxSetSeguimientos"))
            .p(QStringLiteral("Opcion"), "H")
            .p(QStringLiteral("IdTabla"), IdGasto())
            .p(QStringLiteral("IdCustodio"), custodio)
            .p(QStringLiteral("IdUsuario"), UsuarioActual)
            .p(QStringLiteral("IdCuentaPago"), idCuenta)
            .p(QStringLiteral("Comision"), comision)
            .p(QStringLiteral("TasaPago"), tasa)
            .p(QStringLiteral("NumCheque"), numero);
    };
    // Copied before p is moved into Pagar, since the stub printed afterwards needs the posted
    // lines.
    const QVector<conta::LineaPoliza> lineas = p.pago.lineas;
    const pagos::Resultado r = Pagar(*c, std::move(p));
    // The number Pagar returns replaces the preview, and its tag is what ImprimirCheque prints, so
    // these lines must come before it.
    NumeroCheque->setText(r.documento);
    SetTag(NumeroCheque, QString::number(r.documento.toLongLong()));
    // A payment that was not registered prints nothing and leaves the window open.
    if (!Registrado(r)) return;
    ImprimirCheque(long(idCuenta), fecha, lineas, elegida.get());
    close();
}

void frmMov_PagosCheque::ImprimirCheque(long idCuenta, const QDate& fecha, const QVector<conta::LineaPoliza>& lineas,
                                        QPrinter* elegida) {
    DatosCheque d;
    d.numero = orv::Tag(NumeroCheque);
    d.noNegociable = Negociable->isChecked();
    d.monto = Numero(Monto);
    d.nombre = aNombreDe->text();
    d.notas = Notas->text();
    d.tasa = Tasa->text();
    d.comision = Comision_->text();
    d.orden = Referencia->text();
    d.usuario = UsuarioActual;
    d.fecha = fecha;
    // The stub shows the posted lines: expense, commission, bank.
    for (int i = 0; i < lineas.size(); ++i) {
        // The last line is the bank, shown with its amount negated; the first is the expense and
        // any in between take the commission name. With three lines, index 0 is the expense, 1 the
        // commission and 2 the bank; with two, index 1 is the bank.
        const bool banco = i == lineas.size() - 1;
        const QString& nombre = banco ? NombreCuentaBanco : i == 0 ? NombreCuentaGasto : NombreCuentaComision;
        d.lineas.append({lineas[i].cuenta, nombre, banco ? -lineas[i].monto : lineas[i].monto, banco});
    }
    const std::optional<report::Document> pagina = PaginaCheque(idCuenta, d);
    // When PaginaCheque returns no page, nothing prints and no message shows.
    if (!pagina) return;
    const bool impreso = elegida ? ImprimirEnElegida(*pagina, *elegida) : ImprimirEnNombrada(*pagina, Impresora->currentText());
    // The payment is already posted at this point, so a failed print only reports the number and
    // the printer that was used.
    if (!impreso)
        MsgError(QStringLiteral("No se pudo imprimir el cheque %1 en la impresora \"%2\". El pago quedo registrado.")
                     .arg(d.numero, elegida ? elegida->printerName() : Impresora->currentText()));
}

}  // namespace orv
