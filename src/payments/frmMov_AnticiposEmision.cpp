/*
 * Lists the advances scheduled for the chosen currency (orders option "3") in an editable grid,
 * where ticks build a running total and references are saved as typed. Double-clicking a credit or
 * debit account cell opens the account chooser window, which calls CuentaElegida back to store the
 * pick. Printing issues each ticked row (option "V") and prints its letter, gathers the rows that
 * fail into one message, then reloads the grid. The chooser reads this window's currency and finds
 * it among the loaded windows. Closing this window sets m_cerrando and unloads the chooser first.
 */
#include "payments/frmMov_AnticiposEmision.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "payments/arAnticipos.h"
#include "payments/conta.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "platform/ui/seam_impresion.h"

namespace orv {

namespace {

// Amount format for the Monto column and the total label.
const QString kFormato = QStringLiteral("##,##0.00");

// Turns on background fill so that the palette colour shows, then sets that colour as the widget's
// window colour.
void Colorear(QWidget* w, quint32 bgr) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, vbColor(bgr));
    w->setPalette(pal);
}

}  // namespace

frmMov_AnticiposEmision::frmMov_AnticiposEmision() : Ventana(QStringLiteral("frmMov_AnticiposEmision")) {
    setWindowTitle(QStringLiteral("Emision de Anticipos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(11985), tw(6525));
    Colorear(this, 0x00C0FFC0);

    Rotulo(this, QStringLiteral("Moneda:"), {120, 180, 900, 315}, QStringLiteral("Label1"));
    Moneda = Control<QComboBox>(this, QStringLiteral("Moneda"), {1020, 120, 4500, 420});
    Moneda->setFont(QFont(QStringLiteral("Courier New"), 12));
    Rotulo(this, QStringLiteral("Total:"), {8400, 180, 700, 315}, QStringLiteral("Label2"));
    lTotal = Rotulo(this, QStringLiteral("0.00"), {9120, 180, 2700, 315}, QStringLiteral("lTotal"));
    lTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lTotal->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));

    vsData = Colocar(new Grid(QStringLiteral("vsData"), this), {120, 660, 11745, 4920});
    // Row 0 and column 0 are fixed, so data rows start at 1, which every row loop and row guard
    // below relies on.
    vsData->setCols(kColumnas);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setEditable(true);
    struct Columna {
        const char* titulo;
        int ancho;
    };
    // Titles and widths are in column order. The table needs kColumnas entries, indexed by the
    // same enum as the grid.
    static const Columna columnas[] = {{"", 105},           {"IdTabla", 960},     {"*", 315},          {"Fecha", 960},
                                       {"Autoriza", 1200},  {"IdProveedor", 960}, {"Proveedor", 3000}, {"OC", 960},
                                       {"Moneda", 960},     {"Monto", 960},       {"IdAcreditar", 960},
                                       {"Cuenta a Acreditar", 3000}, {"IdDebitar", 960}, {"Cuenta a Debitar", 3000},
                                       {"Referencia", 3000}};
    for (int c = 0; c < kColumnas; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(columnas[c].titulo));
        vsData->setColWidth(c, columnas[c].ancho);
    }
    vsData->setColDataType(kMarca, TipoDato::Booleano);
    vsData->setColAlignment(kMarca, Qt::AlignCenter);
    vsData->setColDataType(kFecha, TipoDato::Fecha);
    vsData->setColAlignment(kFecha, Qt::AlignCenter);
    vsData->setColDataType(kMonto, TipoDato::Moneda);
    vsData->setColFormat(kMonto, kFormato);
    vsData->setColAlignment(kMonto, Qt::AlignRight | Qt::AlignVCenter);
    // The id columns stay hidden, but they are read back for saving, choosing accounts and
    // issuing.
    for (int c : {kIdTabla, kIdProveedor, kIdAcreditar, kIdDebitar}) vsData->setColHidden(c, true);
    // Only the columns keyed "E" can be edited.
    vsData->setColKey(kMarca, QStringLiteral("E"));
    vsData->setColKey(kReferencia, QStringLiteral("E"));
    // BeforeEdit lets AntesDeEditar cancel an edit; AfterEdit saves the reference or updates the
    // total.
    on(vsData, &Grid::BeforeEdit, [this](int r, int c, bool& cancel) { AntesDeEditar(r, c, cancel); });
    on(vsData, &Grid::AfterEdit, [this](int r, int c) { DespuesDeEditar(r, c); });
    alDobleClic(vsData, [this] { DobleClic(); });

    Rotulo(this, QStringLiteral("Tasa Cambio:"), {120, 5760, 1200, 315}, QStringLiteral("Label3"));
    Tasa = Caja(this, QStringLiteral("Tasa"), {1380, 5730, 1300, 315}, 12);
    Tasa->setAlignment(Qt::AlignRight);
    FiltrarTeclas(Tasa, {Filtro::Decimal});
    Rotulo(this, QStringLiteral("Imprimir En:"), {2900, 5760, 1200, 315}, QStringLiteral("Label4"));
    Impresora = Control<QComboBox>(this, QStringLiteral("Impresora"), {4100, 5730, 4000, 315});

    cLlamadas = Boton(this, QStringLiteral("cLlamadas"), QStringLiteral("Imprimir"), {8880, 5700, 1455, 495});
    cRegresar = Boton(this, QStringLiteral("cRegresar"), QStringLiteral("Regresar"), {10410, 5700, 1455, 495});
    on(cLlamadas, &QPushButton::clicked, [this] { Imprimir(); });
    on(cRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_AnticiposEmision::Cargar() {
    m_total = 0;
    Tasa->setText(QStringLiteral("0.00"));
    CargarMonedas(Moneda);
    GetAnticiposProgramados();
    CargarImpresoras();
    // Connecting after the first load keeps the filling of the combo from firing extra reloads.
    on(Moneda, &QComboBox::currentIndexChanged, [this] { GetAnticiposProgramados(); });
}

// The currency id is the combo text's first five characters, trimmed; for example "USD   Dolares"
// gives "USD".
QString frmMov_AnticiposEmision::IdMoneda() const { return Moneda->currentText().left(5).trimmed(); }

void frmMov_AnticiposEmision::CargarImpresoras() {
    Impresora->clear();
    Impresora->addItems(SeamImpresion::instance().printers());
    // Index -1 leaves no printer chosen, which Imprimir rejects until one is picked.
    Impresora->setCurrentIndex(-1);
}

void frmMov_AnticiposEmision::GetAnticiposProgramados() {
    // The grid goes back to the header row alone and a zero total, since reloaded rows start
    // unticked.
    vsData->setRows(1);
    m_total = 0;
    lTotal->setText(QStringLiteral("0.00"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "3")
                                      .p(QStringLiteral("IdMoneda"), IdMoneda()));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Each record appends one row at the current row count, so the first record lands at row
        // 1.
        const int r = vsData->Rows();
        vsData->setRows(r + 1);
        const Campo fecha = rs.valor(i, "Fecha");
        vsData->setTextMatrix(r, kIdTabla, rs.valor(i, "IdTabla").str());
        // New rows start unticked, matching the zero total.
        vsData->setCellChecked(r, kMarca, false);
        vsData->setTextMatrix(r, kFecha,
                              fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")));
        const std::pair<int, const char*> textos[] = {
            {kAutoriza, "IdUsuario"}, {kIdProveedor, "IdProveedor"}, {kProveedor, "Proveedor"}, {kOC, "OC"},
            {kMoneda, "IdMoneda"},    {kIdAcreditar, "IdCuentaA"},   {kAcreditar, "CuentaA"},   {kIdDebitar, "IdCuentaD"},
            {kDebitar, "CuentaD"},    {kReferencia, "Referencia"}};
        for (const auto& [c, columna] : textos) vsData->setTextMatrix(r, c, rs.valor(i, columna).str());
        // Monto is stored as raw text; the column's Moneda type and format display it.
        vsData->setTextMatrix(r, kMonto, rs.valor(i, "Monto").str());
    }
}

void frmMov_AnticiposEmision::AntesDeEditar(int, int col, bool& cancel) {
    // The row is ignored; the column's key alone decides whether the edit goes ahead.
    if (vsData->ColKey(col) != QLatin1String("E")) cancel = true;
}

void frmMov_AnticiposEmision::DespuesDeEditar(int row, int col) {
    if (row < 1) return;
    if (col == kMarca) {
        const bool marcada = vsData->CellChecked(row, kMarca);
        const double monto = vsData->ValueMatrix(row, kMonto);
        // The row's colour follows its tick, and so does the total.
        if (marcada != vsData->RowData(row).toBool()) {
            vsData->setRowData(row, marcada);
            // The colour spans the columns from IdTabla through Referencia.
            vsData->setCell(PropCelda::BackColor, row, kIdTabla, row, kReferencia,
                            marcada ? vbColor(0xFFFFC0) : vbColor(0xFFFFFF));
            // RowData holds the state last counted, so the total changes only when the tick really
            // flips. Ticking a 1,250.00 row over a 300.00 total gives 1,550.00, and unticking it
            // returns to 300.00.
            m_total += marcada ? monto : -monto;
        }
        lTotal->setText(FormatoNumero(m_total, kFormato));
    } else if (col == kReferencia) {
        // A reference edit is saved at once (option "U"), cut to 200 characters and keyed by the
        // row's hidden id.
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("Opcion"), "U")
                     .p(QStringLiteral("Referencia"), vsData->TextMatrix(row, kReferencia).left(200))
                     .p(QStringLiteral("IdTabla"), qint64(ValNumero(vsData->TextMatrix(row, kIdTabla)))));
    }
}

void frmMov_AnticiposEmision::DobleClic() {
    const int r = vsData->Row();
    const int c = vsData->Col();
    // Only data rows and the two account columns open the chooser.
    if (r < 1 || (c != kAcreditar && c != kDebitar)) return;
    auto* cuentas = Ventanas::obtener<frmMov_AnticiposCuentas>(QStringLiteral("frmMov_AnticiposCuentas"));
    if (!cuentas) return;
    // The row id travels in the chooser's hidden label and comes back through CuentaElegida.
    cuentas->IdLinea->setText(vsData->TextMatrix(r, kIdTabla));
    if (c == kAcreditar) {
        // Tag "A" asks the chooser for the supplier's accounts, keyed by the provider id set as
        // the list's tag. Tag "D" asks for bank accounts in this window's currency.
        cuentas->Tag = QStringLiteral("A");
        SetTag(cuentas->lvData, vsData->TextMatrix(r, kIdProveedor));
    } else {
        cuentas->Tag = QStringLiteral("D");
    }
    // This window waits while an account is chosen.
    AbrirHija(cuentas);
}

void frmMov_AnticiposEmision::CuentaElegida(const QString& tipo, qint64 idLinea, const QString& id,
                                            const QString& cuenta) {
    // The row is found by id. If it is not found (r below 1), the choice is dropped and nothing is
    // saved.
    const int r = vsData->FindRow(QString::number(idLinea), kIdTabla);
    if (r < 1) return;
    const bool acreditar = tipo == QLatin1String("A");
    vsData->setTextMatrix(r, acreditar ? kIdAcreditar : kIdDebitar, id);
    vsData->setTextMatrix(r, acreditar ? kAcreditar : kDebitar, cuenta);
    // Option "S" stores the credit account and "T" the debit one; the grid shows the choice before
    // the save.
    Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                 .p(QStringLiteral("Opcion"), acreditar ? "S" : "T")
                 .p(QStringLiteral("IdCuenta"), qint64(ValNumero(id)))
                 .p(QStringLiteral("IdTabla"), idLinea));
}

void frmMov_AnticiposEmision::Imprimir() {
    // A currency other than MonedaVenta needs a non-zero rate; the sale currency forces the rate
    // to 1.00.
    if (IdMoneda() != MonedaVenta.trimmed()) {
        if (ValNumero(Tasa->text()) == 0) {
            MsgError(QStringLiteral("Debe Ingresar una tasa valida"));
            return;
        }
    } else {
        Tasa->setText(QStringLiteral("1.00"));
    }
    if (Impresora->currentIndex() < 0 || Impresora->currentText().isEmpty()) {
        MsgError(QStringLiteral("Seleccione una impresora valida"));
        return;
    }
    const QString impresora = Impresora->currentText();
    QStringList pendientes;
    // Each ticked row is handled on its own: a failure is noted and the loop moves on, so one bad
    // row does not stop the rest.
    for (int r = 1; r < vsData->Rows(); ++r) {
        if (!vsData->CellChecked(r, kMarca)) continue;
        const QString linea = vsData->TextMatrix(r, kOC) + QStringLiteral(" - ") + vsData->TextMatrix(r, kProveedor) +
                              QStringLiteral(" (") + FormatoNumero(vsData->ValueMatrix(r, kMonto), kFormato) +
                              QStringLiteral(")");
        // An account id that reads as zero counts as no account chosen.
        if (ValNumero(vsData->TextMatrix(r, kIdAcreditar)) == 0 || ValNumero(vsData->TextMatrix(r, kIdDebitar)) == 0) {
            pendientes << linea + QStringLiteral(": sin cuenta a acreditar o a debitar");
            continue;
        }
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                          .p(QStringLiteral("Opcion"), "V")
                                          .p(QStringLiteral("IdTabla"), qint64(ValNumero(vsData->TextMatrix(r, kIdTabla))))
                                          .p(QStringLiteral("IdUsuario"), UsuarioActual));
        // An advance counts as issued only when the reply has a row with a non-null IdAnticipo.
        if (rs.vacio() || !rs.tieneColumna(QStringLiteral("IdAnticipo")) || rs["IdAnticipo"].esNulo()) {
            pendientes << linea + QStringLiteral(": el anticipo no fue emitido");
            continue;
        }
        // A letter that fails to print leaves the advance issued; it is reported, not undone.
        if (!ImprimirCartaAnticipo(rs["IdAnticipo"].entero(), impresora))
            pendientes << linea + QStringLiteral(": emitido, la carta no se imprimio");
    }
    // Reloading after the loop shows the grid as the server now has it, with ticks and total
    // reset.
    GetAnticiposProgramados();
    // Each line reads like "OC - Proveedor (1,250.00): reason", one line per row.
    if (!pendientes.isEmpty())
        MsgError(QStringLiteral("No se completaron los siguientes anticipos:\n") + pendientes.join(QLatin1Char('\n')));
}

// Reads the advance (option "5") and posts it through conta with the current date and time.
// Nothing is posted if the read comes back empty.
void frmMov_AnticiposEmision::ContabilizarAnticipo(qint32 idAnticipo) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "5")
                                      .p(QStringLiteral("IdAnticipo"), idAnticipo));
    if (rs.vacio()) return;
    const QDateTime ahora = QDateTime::currentDateTime();
    conta::AnticipoConta a;
    a.codigoBanco = rs.valor(0, "CODIGO_BCT").str().trimmed();
    a.proveedor = rs.valor(0, "CODIGO").str().trimmed();
    a.documento = rs.valor(0, "StrAnticipo").str();
    a.monto = rs.valor(0, "MONTO").num();
    a.notas = rs.valor(0, "Notas").str();
    a.grupo = rs.valor(0, "Pol_Anticipo_E").str().trimmed();
    // The rate is read from the Tasa box as it stands when this runs.
    a.tasa = ValNumero(Tasa->text());
    a.fecha = ahora.date();
    a.hora = ahora.time();
    a.usuario = UsuarioActual;
    conta::Conta c = conta::Conta::Abrir();
    conta::ContabilizarAnticipo(c, a);
}

void frmMov_AnticiposEmision::AlCerrar() {
    // m_cerrando tells the chooser's AlCerrar not to hand control back to a window that is
    // closing.
    m_cerrando = true;
    if (Ventana* cuentas = Ventanas::cargada(QStringLiteral("frmMov_AnticiposCuentas"))) cuentas->Descargar();
    MostrarMenu();
}

// ---------------------------------------------------------------- accounts

frmMov_AnticiposCuentas::frmMov_AnticiposCuentas() : Ventana(QStringLiteral("frmMov_AnticiposCuentas")) {
    setWindowTitle(QStringLiteral("Seleccione Cuenta"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(6750), tw(4830));
    Colorear(this, 0x00FFC0C0);
    lvData = Colocar(new ListView(QStringLiteral("lvData"), this), {120, 120, 6510, 4590});
    // Width 0 hides the Id column; Elegir still reads it as the first subitem.
    lvData->AgregarColumna(QStringLiteral("Id"), 0);
    lvData->AgregarColumna(QStringLiteral("Cuenta"), 6200);
    IdLinea = new QLabel(this);
    IdLinea->setObjectName(QStringLiteral("IdLinea"));
    IdLinea->hide();
    alDobleClic(lvData, [this] { Elegir(); });
    // Enter picks an account and Escape closes, as in the confirmation list.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Elegir();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    });
}

// The list reloads each time the window activates, so it follows the Tag and the row that
// DobleClic set.
void frmMov_AnticiposCuentas::Activar() { GetCuentasAnticipo(); }

void frmMov_AnticiposCuentas::GetCuentasAnticipo() {
    lvData->Clear();
    if (Tag == QLatin1String("A")) {
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProveedores"))
                                          .p(QStringLiteral("Opcion"), "G")
                                          .p(QStringLiteral("IdProveedor"), orv::Tag(lvData)));
        for (int i = 0; i < rs.RecordCount(); ++i)
            lvData->AgregarItem(rs.valor(i, "IdTabla").str(), {rs.valor(i, "Banco").str()});
    } else {
        // With no emission window loaded, an empty currency is sent.
        auto* emision = Ventanas::cargada(QStringLiteral("frmMov_AnticiposEmision"));
        auto* e = dynamic_cast<frmMov_AnticiposEmision*>(emision);
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBancos"))
                                          .p(QStringLiteral("Opcion"), "B")
                                          .p(QStringLiteral("IdMoneda"), e ? e->IdMoneda() : QString()));
        for (int i = 0; i < rs.RecordCount(); ++i)
            lvData->AgregarItem(rs.valor(i, "IdTabla").str(),
                                {rs.valor(i, "Banco").str() + QLatin1Char(' ') + rs.valor(i, "Cuenta").str()});
    }
}

void frmMov_AnticiposCuentas::Elegir() {
    QTreeWidgetItem* item = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !item) return;
    // The pick goes back only if the emission window is loaded; the chooser closes either way.
    if (auto* e = dynamic_cast<frmMov_AnticiposEmision*>(Ventanas::cargada(QStringLiteral("frmMov_AnticiposEmision"))))
        e->CuentaElegida(Tag, qint64(ValNumero(IdLinea->text())), ListView::SubItem(item, 0),
                         ListView::SubItem(item, 1));
    close();
}

void frmMov_AnticiposCuentas::AlCerrar() {
    auto* e = dynamic_cast<frmMov_AnticiposEmision*>(Ventanas::cargada(QStringLiteral("frmMov_AnticiposEmision")));
    // Devolver returns to the emission window unless that window is the one closing.
    if (e && !e->cerrando()) Devolver(e);
}

}  // namespace orv
