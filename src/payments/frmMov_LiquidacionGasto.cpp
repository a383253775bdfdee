/*
 * Settles one supplier document against the expenses already paid to that supplier. Choosing a
 * supplier loads its paid expenses into the grid. Leaving the value box recomputes VAT and
 * withholdings. Each edit of the A Liquidar column re-totals the settled amount and splits every
 * row's difference between the Bancos and Cta. x Pagar figures. Grabar checks that the document is
 * settled in full, then posts each row through ruxSetSeguimientos and closes. Sums and comparisons
 * run in whole cents, so digits past the second decimal cannot make two totals disagree.
 */
#include "payments/frmMov_LiquidacionGasto.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "payments/conta.h"
#include "payments/formulario.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/fechatexto.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Turns a cent count back into money text, e.g. 123456 becomes 1,234.56. Paired with Centavos, it
// rounds any amount to two decimals.
QString Monto(qint64 centavos) { return FormatoNumero(double(centavos) / 100.0, kFormatoMonto); }

// A figure the form works out: right-aligned, read but not reached.
QLineEdit* Lectura(QLineEdit* c) {
    c->setAlignment(Qt::AlignRight);
    c->setReadOnly(true);
    // With no focus, Enter-as-Tab and the mouse both pass over these boxes, so they only show what
    // the code writes.
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

}  // namespace

frmMov_LiquidacionGasto::frmMov_LiquidacionGasto() : Ventana(QStringLiteral("frmMov_LiquidacionGasto")) {
    setWindowTitle(QStringLiteral("Liquidacion de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(12360), tw(7800));
    setEnterComoTab(true);

    Rotulo(this, QStringLiteral("Proveedor:"), {120, 150, 1100, 315});
    Proveedores = Colocar(new DataCombo(QStringLiteral("Proveedores"), this), {1260, 120, 5400, 315});
    Proveedores->setSoloLista(true);
    Rotulo(this, QStringLiteral("Documento:"), {6840, 150, 1100, 315});
    Documentos = Colocar(new DataCombo(QStringLiteral("Documentos"), this), {7980, 120, 4200, 315});
    Documentos->setSoloLista(true);

    Rotulo(this, QStringLiteral("Fecha:"), {120, 570, 1100, 315});
    Fecha = new MaskedEdit(QStringLiteral("Fecha"), this);
    Fecha->setMask(QStringLiteral("##/##/####"));
    Fecha->setPromptChar(QLatin1Char('_'));
    Fecha->setFormatoFecha(QStringLiteral("dd-MMM-yyyy"));
    Fecha->setGeometry(tw(1260), tw(540), tw(1500), tw(315));
    Rotulo(this, QStringLiteral("Serie:"), {2940, 570, 700, 315});
    Serie = Caja(this, QStringLiteral("Serie"), {3660, 540, 1200, 315}, 10);
    Rotulo(this, QStringLiteral("Numero:"), {5040, 570, 900, 315});
    Numero = Caja(this, QStringLiteral("Numero"), {5940, 540, 1800, 315}, 15);
    Rotulo(this, QStringLiteral("Valor"), {7920, 570, 700, 315});
    Valor = Caja(this, QStringLiteral("Valor"), {8640, 540, 1700, 315}, 15);
    Valor->setAlignment(Qt::AlignRight);

    Rotulo(this, QStringLiteral("Iva:"), {120, 990, 1100, 315});
    Iva = Lectura(Caja(this, QStringLiteral("Iva"), {1260, 960, 1500, 315}));
    Rotulo(this, QStringLiteral("Ret. Iva:"), {2940, 990, 1000, 315});
    RIva = Lectura(Caja(this, QStringLiteral("RIva"), {3960, 960, 1500, 315}));
    Rotulo(this, QStringLiteral("Ret. ISR:"), {5640, 990, 1000, 315});
    RIsr = Lectura(Caja(this, QStringLiteral("RIsr"), {6660, 960, 1500, 315}));
    cIva = Control<QLabel>(this, QStringLiteral("cIva"), {8400, 990, 300, 315});
    cIva->hide();

    vsData = Colocar(new Grid(QStringLiteral("vsData"), this), {120, 1440, 12120, 4200});
    // Column 0 is a fixed row-marker column, and row 0 is the header. Data rows always start at
    // row 1, which every loop below relies on.
    vsData->setCols(kColumnas);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setEditable(true);
    struct Columna {
        const char* titulo;
        int ancho;
    };
    // Entry 0 is the fixed column, and the rest follow the Col enum from kIdTabla to kDiferencia.
    // This table and the enum must keep the same order and a length of kColumnas.
    static const Columna columnas[] = {{"", 150},         {"IdTabla", 900},   {"OC", 1140},    {"Gasto", 1080},
                                       {"Ref No.", 1140}, {"Emisor", 1140},   {"Custodio", 1080}, {"Valor", 1140},
                                       {"Tasa", 1140},    {"Total", 1140},    {"A Liquidar", 1080},
                                       {"Diferencia", 1140}};
    for (int c = 0; c < kColumnas; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(columnas[c].titulo));
        vsData->setColWidth(c, columnas[c].ancho);
    }
    // IdTabla stays hidden. It is the key Grabar sends for each row, and a row reading 0 there is
    // skipped.
    vsData->setColHidden(kIdTabla, true);
    for (int c = kValor; c <= kDiferencia; ++c) vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // A Liquidar is the only column that AntesDeEditar lets the user edit.
    vsData->setColDataType(kALiquidar, TipoDato::Doble);
    on(vsData, &Grid::BeforeEdit, [this](int r, int c, bool& cancel) { AntesDeEditar(r, c, cancel); });
    on(vsData, &Grid::AfterEdit, [this](int r, int c) { DespuesDeEditar(r, c); });
    on(vsData, &Grid::KeyPressEdit, [](int, int, int& key) { SoloNumerosDecimales(key); });

    Rotulo(this, QStringLiteral("Total Liquidado:"), {120, 5820, 1500, 315});
    Liquidar = Lectura(Caja(this, QStringLiteral("Liquidar"), {1680, 5790, 1500, 315}));
    Rotulo(this, QStringLiteral("Cta. x Pagar:"), {3360, 5820, 1300, 315});
    CxP = Lectura(Caja(this, QStringLiteral("CxP"), {4680, 5790, 1500, 315}));
    Rotulo(this, QStringLiteral("Bancos:"), {6360, 5820, 900, 315});
    Cambio = Lectura(Caja(this, QStringLiteral("Cambio"), {7260, 5790, 1500, 315}));
    Rotulo(this, QStringLiteral("Deposito No."), {120, 6270, 1500, 315});
    Deposito = Caja(this, QStringLiteral("Deposito"), {1680, 6240, 1800, 315}, 15);
    Rotulo(this, QStringLiteral("Cta. y Banco:"), {3660, 6270, 1300, 315});
    Cuenta = Colocar(new DataCombo(QStringLiteral("Cuenta"), this), {4980, 6240, 5000, 315});
    Cuenta->setSoloLista(true);

    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {9240, 7080, 1455, 495});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {10800, 7080, 1455, 495});

    // Selecting the whole text on focus lets a new entry replace the old one.
    for (QLineEdit* c : {Serie, Numero, Valor}) SeleccionarAlEnfocar(c);
    SeleccionarAlEnfocar(Fecha);
    FiltrarTeclas(Valor, {Filtro::Decimal});
    FiltrarTeclas(Serie, {Filtro::Mayusculas});
    FiltrarTeclas(Numero, {Filtro::Mayusculas});
    // Leaving Valor runs ValidarValor, which recomputes the three tax figures and rewrites Valor
    // in money format.
    alDesenfocar(Valor, [this] { ValidarValor(); });

    // Picking a supplier stores IdProveedor as the combo's Tag for queries and Codigo in cIva's
    // Tag for the accounting lookup. It then reloads the grid, which discards any distribution
    // already typed.
    on(Proveedores, &DataCombo::ItemChange, [this](int fila) {
        SetTag(Proveedores, Proveedores->Columns(fila, 1));
        SetTag(cIva, Proveedores->Columns(fila, 2));
        GetPagosProveedor();
    });
    // The document's Impuesto flag goes into cIva's caption, and CalcularImpuestos only adds VAT
    // when it reads "S".
    on(Documentos, &DataCombo::ItemChange, [this](int fila) {
        SetTag(Documentos, Documentos->Columns(fila, 1));
        cIva->setText(Documentos->Columns(fila, 2));
    });
    // Column 3 of each account item is its IdTabla, so the Tag holds the account's id.
    on(Cuenta, &DataCombo::ItemChange, [this](int fila) { SetTag(Cuenta, Cuenta->Columns(fila, 3)); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_LiquidacionGasto::Cargar() {
    CargarProveedores();
    CargarDocumentos();
    CargarCuentasBancarias();
}

void frmMov_LiquidacionGasto::CargarProveedores() {
    Proveedores->Clear();
    // An empty Tag makes ValidarValor refuse to compute taxes until a supplier is picked.
    SetTag(Proveedores, QString());
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "T"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        Proveedores->AddItem(QStringList{rs.valor(i, "Nombre").str(), rs.valor(i, "IdProveedor").str(),
                                         rs.valor(i, "Codigo").str()});
}

void frmMov_LiquidacionGasto::CargarDocumentos() {
    Documentos->Clear();
    SetTag(Documentos, QString());
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "U"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        Documentos->AddItem(QStringList{rs.valor(i, "Descripcion").str(), rs.valor(i, "IdDocGasto").str(),
                                        rs.valor(i, "Impuesto").str()});
}

void frmMov_LiquidacionGasto::CargarCuentasBancarias() {
    Cuenta->Clear();
    // The Tag is "0" rather than empty, so Grabar's numeric check reads it as no account chosen.
    SetTag(Cuenta, QStringLiteral("0"));
    Cuenta->setText(QString());
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBancos")).p(QStringLiteral("Opcion"), "C"));
    // Deposits go to the accounts in the installation's own currency.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // The currency match ignores surrounding spaces and letter case.
        if (rs.valor(i, "Moneda").str().trimmed().compare(MonedaVenta.trimmed(), Qt::CaseInsensitive) != 0) continue;
        Cuenta->AddItem(QStringList{rs.valor(i, "Banco").str(), rs.valor(i, "Cuenta").str(), rs.valor(i, "Moneda").str(),
                                    rs.valor(i, "IdTabla").str(), rs.valor(i, "Codigo_bct").str()});
    }
}

void frmMov_LiquidacionGasto::GetPagosProveedor() {
    // Only the header row is kept, so rows from the previous supplier are removed before loading.
    vsData->setRows(1);
    // A new supplier starts the distribution afresh.
    Liquidar->setText(QStringLiteral("0.00"));
    Cambio->setText(QStringLiteral("0.00"));
    CxP->setText(QStringLiteral("0.00"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), "V")
                                      .p(QStringLiteral("IdProveedor"), orv::Tag(Proveedores)));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Each paid expense is appended below the last row, with A Liquidar and Diferencia
        // starting at 0.00. Tasa is shown with four decimals and the other amounts in money
        // format.
        const int r = vsData->Rows();
        vsData->setRows(r + 1);
        vsData->setTextMatrix(r, kIdTabla, rs.valor(i, "IdTabla").str());
        vsData->setTextMatrix(r, kOC, rs.valor(i, "OC").str());
        vsData->setTextMatrix(r, kGasto, rs.valor(i, "GASTO").str());
        vsData->setTextMatrix(r, kRef, rs.valor(i, "REFERENCIA").str());
        vsData->setTextMatrix(r, kEmisor, rs.valor(i, "EMISOR").str());
        vsData->setTextMatrix(r, kCustodio, rs.valor(i, "CUSTODIO").str());
        vsData->setTextMatrix(r, kValor, FormatoNumero(rs.valor(i, "VALOR").num(), kFormatoMonto));
        vsData->setTextMatrix(r, kTasa, FormatoNumero(rs.valor(i, "TASAPago").num(), QStringLiteral("##,##0.0000")));
        vsData->setTextMatrix(r, kTotal, FormatoNumero(rs.valor(i, "TOTAL").num(), kFormatoMonto));
        vsData->setTextMatrix(r, kALiquidar, QStringLiteral("0.00"));
        vsData->setTextMatrix(r, kDiferencia, QStringLiteral("0.00"));
    }
    // Only the text columns from OC to Custodio are fitted to their content.
    vsData->AutoSize(kOC, kCustodio);
}

void frmMov_LiquidacionGasto::ValidarValor() {
    // Both a supplier and a document must be chosen before any tax is computed. On failure the tax
    // boxes keep whatever they showed before.
    if (orv::Tag(Proveedores).isEmpty()) {
        MsgError(QStringLiteral("Debe seleccionar un Proveedor"));
        return;
    }
    // A document Tag that reads as zero counts as no document chosen.
    if (ValNumero(orv::Tag(Documentos)) == 0) {
        MsgError(QStringLiteral("Debe seleccionar el documento recibido"));
        return;
    }
    CalcularImpuestos();
}

void frmMov_LiquidacionGasto::CalcularImpuestos() {
    // All three figures start at 0.00, so every early return below leaves them at zero.
    const QString cero = QStringLiteral("0.00");
    Iva->setText(cero);
    RIva->setText(cero);
    RIsr->setText(cero);
    const QString codigo = orv::Tag(cIva);
    if (codigo.isEmpty()) {
        MsgBox(QStringLiteral("EL PROVEEDOR NO ESTA AMARRADO A CONTABILIDAD, NO SE PUEDE LIQUIDAR"),
               QStringLiteral("ERROR"), MsgIcon::Critical);
        return;
    }
    // The supplier's withholdings, from the accounting store.
    Recordset rs;
    // The accounting store is opened for each calculation. A DbError is shown, and the figures
    // stay at zero.
    try {
        conta::Conta c = conta::Conta::Abrir();
        rs = c.Ejecutar(QStringLiteral("SELECT PORISR_PRV, AGERETE_PRV FROM CC02 WHERE CODIGO_PRV = ?"), {codigo});
    } catch (const DbError& e) {
        MsgError(e.texto());
        return;
    }
    if (rs.vacio()) {
        MsgError(QStringLiteral("El proveedor ") + codigo + QStringLiteral(" no existe en contabilidad"));
        return;
    }
    const double v = ValNumero(Valor->text());
    // VAT applies only to documents flagged "S". Otherwise only Valor is reformatted.
    if (cIva->text() == QLatin1String("S")) {
        // VAT is the part of v above v / IvaFactor. Formatting the result and reading it back
        // rounds it to two decimals, so both withholdings start from the figure on screen.
        const double iva = ValNumero(FormatoNumero(v - v / IvaFactor, kFormatoMonto));
        Iva->setText(FormatoNumero(iva, kFormatoMonto));
        // PORISR_PRV only switches this withholding on; the rate is fixed at 0.05 of the value net
        // of VAT. For example, a net of 900.00 gives 45.00.
        if (rs.valor(0, "PORISR_PRV").num() != 0) RIsr->setText(FormatoNumero((v - iva) * 0.05, kFormatoMonto));
        // The VAT withholding is 15% of the VAT. It applies only when AGERETE_PRV is false and the
        // value is at least 250000 cents, which Monto shows as 2,500.00. For example, a VAT of
        // 300.00 gives 45.00.
        if (!rs.valor(0, "AGERETE_PRV").boolean() && Centavos(v) >= 250000)
            RIva->setText(FormatoNumero(iva * 0.15, kFormatoMonto));
    }
    Valor->setText(FormatoNumero(v, kFormatoMonto));
}

void frmMov_LiquidacionGasto::AntesDeEditar(int, int col, bool& cancel) {
    // A zero value cancels the edit after a warning. Every edit attempt also recomputes the taxes,
    // and only A Liquidar can be edited.
    if (ValNumero(Valor->text()) == 0) {
        MsgError(QStringLiteral("Debe ingresar un valor"));
        cancel = true;
    }
    ValidarValor();
    if (col != kALiquidar) cancel = true;
}

void frmMov_LiquidacionGasto::DespuesDeEditar(int row, int col) {
    // The header row and the other columns are ignored.
    if (row < 1 || col != kALiquidar) return;
    auto suma = [this] {
        qint64 s = 0;
        for (int i = 1; i < vsData->Rows(); ++i) s += Centavos(ValNumero(vsData->TextMatrix(i, kALiquidar)));
        return s;
    };
    // The typed amount is rounded to cents before it counts toward the sum.
    vsData->setTextMatrix(row, kALiquidar, Monto(Centavos(ValNumero(vsData->TextMatrix(row, kALiquidar)))));
    // For example, with Valor 1,000.00 and 700.00 already spread over other rows, typing 400.00
    // makes the sum 1,100.00. That row is then reset to 0.00.
    if (suma() > Centavos(ValNumero(Valor->text()))) {
        MsgError(QStringLiteral("No puede liquidar mas del valor del documento"));
        vsData->setTextMatrix(row, kALiquidar, QStringLiteral("0.00"));
    }
    // The total is taken after any reset, so Liquidar never shows more than Valor.
    Liquidar->setText(Monto(suma()));
    // Diferencia is Total minus A Liquidar. For example, a total of 500.00 with 350.00 settled
    // leaves 150.00.
    vsData->setTextMatrix(row, kDiferencia,
                          Monto(Centavos(ValNumero(vsData->TextMatrix(row, kTotal))) -
                                Centavos(ValNumero(vsData->TextMatrix(row, kALiquidar)))));
    CalcularSaldos();
}

// Positive differences add up to Bancos; negative ones add to Cta. x Pagar as a positive amount.
// For example, rows at +150.00 and -20.00 give 150.00 and 20.00.
void frmMov_LiquidacionGasto::CalcularSaldos() {
    qint64 cambio = 0, cxp = 0;
    for (int i = 1; i < vsData->Rows(); ++i) {
        const qint64 d = Centavos(ValNumero(vsData->TextMatrix(i, kDiferencia)));
        if (d > 0)
            cambio += d;
        else
            cxp -= d;
    }
    Cambio->setText(Monto(cambio));
    CxP->setText(Monto(cxp));
}

void frmMov_LiquidacionGasto::Grabar() {
    qint64 liquidado = 0;
    for (int i = 1; i < vsData->Rows(); ++i) liquidado += Centavos(ValNumero(vsData->TextMatrix(i, kALiquidar)));
    // The grid sum must equal both the document value and the Liquidar box, in cents. No record is
    // written until every check below passes.
    if (liquidado != Centavos(ValNumero(Valor->text())) || Centavos(ValNumero(Liquidar->text())) != liquidado) {
        MsgError(QStringLiteral("Debe liquidar el documento en su totalidad"));
        return;
    }
    const QDate fecha = Fecha->Fecha();
    if (!fecha.isValid()) {
        MsgError(QStringLiteral("Ingrese una fecha valida"));
        return;
    }
    const QString numero = Numero->text().trimmed();
    if (numero.isEmpty()) {
        MsgError(QStringLiteral("Ingrese un numero de documento"));
        return;
    }
    // The number must be a whole, non-negative integer, so an entry such as "A12" is refused here.
    // It is sent as an integer, and Serie carries any letters.
    bool entero = false;
    const qint64 nDocumento = numero.toLongLong(&entero);
    if (!entero || nDocumento < 0) {
        MsgError(QStringLiteral("Ingrese un numero de documento valido"));
        return;
    }
    // A deposit number and a bank account are demanded only when some amount is left for Bancos.
    if (Centavos(ValNumero(Cambio->text())) > 0) {
        if (Deposito->text().trimmed().isEmpty()) {
            MsgError(QStringLiteral("Debe seleccionar un numero de deposito"));
            return;
        }
        if (ValNumero(orv::Tag(Cuenta)) == 0) {
            MsgError(QStringLiteral("Debe seleccionar una cuenta a depositar"));
            return;
        }
    }
    // One call is made per row, with the shared document data. Rows left at 0.00 are still posted,
    // with a Total of 0.
    for (int i = 1; i < vsData->Rows(); ++i) {
        const qint64 id = qint64(ValNumero(vsData->TextMatrix(i, kIdTabla)));
        if (id == 0) continue;
        Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                     .p(QStringLiteral("Opcion"), "L")
                     .p(QStringLiteral("IdTabla"), id)
                     .p(QStringLiteral("Total"), double(Centavos(ValNumero(vsData->TextMatrix(i, kALiquidar)))) / 100.0)
                     .p(QStringLiteral("IdUsuario"), UsuarioActual)
                     .p(QStringLiteral("IdDocGasto"), qint64(ValNumero(orv::Tag(Documentos))))
                     .p(QStringLiteral("Numero"), nDocumento)
                     .p(QStringLiteral("Serie"), Serie->text())
                     .p(QStringLiteral("Fecha"), fecha));
    }
    // Closing runs AlCerrar, which brings the main menu back.
    close();
}

void frmMov_LiquidacionGasto::AlCerrar() { MostrarMenu(); }

}  // namespace orv
