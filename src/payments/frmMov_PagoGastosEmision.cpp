/*
 * Shows the expenses read by the 'Q' tracking query, filtered by supplier, currency and payment
 * form, and opens the payment window for the chosen one. Each filter combo stores the id of its
 * chosen row as its tag and reloads the list, and GetPagos sends the three tags as the query's
 * parameters. Cargar settles pending payments, restores the saved column widths, hides the three
 * helper columns and fills the filters. AbrirPago reads the handling code from a hidden column,
 * maps it to a window class and copies the row into that window's controls by name.
 */
#include "payments/frmMov_PagoGastosEmision.h"

#include <QLabel>
#include <QPushButton>

#include "core/menu.h"
#include "core/session.h"
#include "payments/conciliacion.h"
#include "payments/formulario.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Key for the list's column widths, used with the current user both to load them in Cargar and to
// save them in AlCerrar, so both calls must pass the same key.
const QString kAnchos = QStringLiteral("GEMIS");


// Text of a field, or the fallback when it is null: a row whose TipoPagoSG is null shows "N/A" in
// its payment form column.
QString OSi(const Campo& c, const QString& siNulo) { return c.esNulo() ? siNulo : c.str(); }

// Writes a text into the payment window's control of that name; a control
// the window does not have is left alone.
void Escribir(Ventana* v, const QString& nombre, const QString& texto) {
    QWidget* w = v->control(nombre);
    // A DataCombo takes the text through its own setText; any other widget takes it only when it
    // declares a "text" property, so a widget without one is skipped.
    if (auto* combo = qobject_cast<DataCombo*>(w))
        combo->setText(texto);
    else if (w && w->metaObject()->indexOfProperty("text") >= 0)
        w->setProperty("text", texto);
}

void EscribirTag(Ventana* v, const QString& nombre, const QString& tag) {
    if (QWidget* w = v->control(nombre)) SetTag(w, tag);
}

}  // namespace

frmMov_PagoGastosEmision::frmMov_PagoGastosEmision() : Ventana(QStringLiteral("frmMov_PagoGastosEmision")) {
    setWindowTitle(QStringLiteral("Emision de Pagos "));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(11280), tw(7320));

    struct Filtro {
        const char* etiqueta;
        const char* nombre;
        int x, ancho;
    };
    // Labels and combos are built in this order, so combos[0] is the supplier filter, combos[1]
    // the currency and combos[2] the payment form.
    const Filtro filtros[] = {{"Proveedores:", "Proveedores", 120, 4200},
                              {"Moneda:", "Moneda", 4440, 2640},
                              {"Forma de Pago:", "Pago", 7200, 3960}};
    DataCombo* combos[3] = {};
    int n = 0;
    for (const Filtro& f : filtros) {
        Rotulo(this, QString::fromLatin1(f.etiqueta), {f.x, 120, f.ancho, 255}, QStringLiteral("Label%1").arg(n + 1));
        auto* c = Colocar(new DataCombo(QString::fromLatin1(f.nombre), this), {f.x, 390, f.ancho, 330});
        c->setSoloLista(true);
        combos[n++] = c;
    }
    Proveedores = combos[0];
    Moneda = combos[1];
    Pago = combos[2];

    lvData = Colocar(new ListView(QStringLiteral("lvData"), this), {120, 870, 11040, 5640});
    struct Col {
        const char* encabezado;
        const char* tag;
        Qt::Alignment alineacion;
    };
    // The Columna enum indexes these entries by position, not by tag: kMoneda is 4, the fifth
    // entry, whose tag is C7. Adding or moving an entry means changing the enum, or AbrirPago
    // reads the wrong sub-item.
    const Col columnas[] = {{"ID", "C1", Qt::AlignLeft},         {"Proveedor", "C2", Qt::AlignLeft},
                            {"Gasto", "C3", Qt::AlignLeft},      {"Monto", "C4", Qt::AlignRight},
                            {"Moneda", "C7", Qt::AlignLeft},     {"Referencia", "C5", Qt::AlignLeft},
                            {"Forma Pago", "C6", Qt::AlignLeft}, {"Manejo", "C8", Qt::AlignLeft},
                            {"ANombreDe", "C9", Qt::AlignLeft},  {"IdMoneda", "C10", Qt::AlignLeft}};
    for (const Col& c : columnas)
        lvData->AgregarColumna(QString::fromLatin1(c.encabezado), 1440, QString::fromLatin1(c.tag), c.alineacion);

    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {9840, 6660, 1320, 495});

    // The tag is set from the row's second column, its id, before GetPagos runs, because GetPagos
    // reads the filters only from their tags.
    for (DataCombo* c : {Proveedores, Moneda, Pago})
        on(c, &DataCombo::ItemChange, [this, c](int fila) {
            SetTag(c, c->Columns(fila, 1));
            GetPagos();
        });
    on(lvData, &ListView::DblClick, [this] { AbrirPago(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

// The handling, payee and currency-id columns get zero width: they stay in each row as data for
// AbrirPago but are not shown.
void frmMov_PagoGastosEmision::OcultarColumnas() {
    for (int c : {kManejo, kANombreDe, kIdMoneda}) lvData->setAnchoColumna(c, 0);
}

void frmMov_PagoGastosEmision::Cargar() {
    // Payments left half done are settled before the list shows what is
    // still to pay.
    ConciliarPagosPendientes();
    // Saved widths are applied first and the helper columns hidden afterwards, so a saved width
    // cannot make them visible.
    CargarAnchosColumnas(lvData, kAnchos, UsuarioActual);
    OcultarColumnas();
    CargarProveedores();
    CargarMonedasFiltro();
    CargarTiposPago();
}

// The query runs again each time the window is activated.
void frmMov_PagoGastosEmision::Activar() { GetPagos(); }

namespace {
// Empties the combo, puts the entry meaning "all" first and chosen, then one
// entry per row of the read option.
void LlenarFiltro(DataCombo* c, const QString& todos, const QString& idTodos, const Recordset& rs,
                  const char* texto, const char* id) {
    // The "all" entry carries idTodos as its second column, so picking it again gives the filter
    // the same tag it starts with.
    c->Clear();
    c->AddItem(QStringList{todos, idTodos});
    for (int r = 0; r < rs.RecordCount(); ++r) c->AddItem(QStringList{rs.valor(r, texto).str(), rs.valor(r, id).str()});
    c->setCurrentRow(0);
    SetTag(c, idTodos);
}
}  // namespace

void frmMov_PagoGastosEmision::CargarProveedores() {
    LlenarFiltro(Proveedores, QStringLiteral("Todos"), QStringLiteral("*****"), Ejecutar(Seguimientos("N")), "Nombre",
                 "IdProveedor");
}

void frmMov_PagoGastosEmision::CargarMonedasFiltro() {
    LlenarFiltro(Moneda, QStringLiteral("Todas"), QStringLiteral("*****"), Ejecutar(Seguimientos("O")), "Descripcion",
                 "IdMoneda");
}

void frmMov_PagoGastosEmision::CargarTiposPago() {
    // The "all" id is "0" here instead of "*****" because GetPagos turns this tag into a number
    // with ValNumero; the other two tags go as text.
    LlenarFiltro(Pago, QStringLiteral("Todos"), QStringLiteral("0"), Ejecutar(Seguimientos("P")), "TipoPagoSG",
                 "IdTipoPagoSG");
}

void frmMov_PagoGastosEmision::GetPagos() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Seguimientos("Q")
                                      .p(QStringLiteral("IdProveedor"), orv::Tag(Proveedores))
                                      .p(QStringLiteral("IdMoneda"), orv::Tag(Moneda))
                                      .p(QStringLiteral("IdTipoPagoSG"), qint64(ValNumero(orv::Tag(Pago)))));
    const QString na = QStringLiteral("N/A");
    // Each row's IdTabla becomes the item's text, column kId. Nombre fills two columns: the
    // supplier, shown as "N/A" when null, and the hidden payee, empty when null; a null OC leaves
    // the reference empty.
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IdTabla").str(),
                            {OSi(rs.valor(r, "Nombre"), na), rs.valor(r, "Descripcion").str(),
                             FormatoNumero(rs.valor(r, "Valor").num(), QStringLiteral("##,##0.00")),
                             rs.valor(r, "Moneda").str(), OSi(rs.valor(r, "OC"), QString()),
                             OSi(rs.valor(r, "TipoPagoSG"), na), OSi(rs.valor(r, "TipoManejo"), na),
                             OSi(rs.valor(r, "Nombre"), QString()), rs.valor(r, "IdMoneda").str()});
}

// A null handling code is shown as "N/A" in the list, matches none of these codes and so returns
// empty, which makes AbrirPago open nothing.
QString frmMov_PagoGastosEmision::VentanaDePago(const QString& manejo) {
    if (manejo == QLatin1String("Cc")) return QStringLiteral("frmMov_PagosEfectivo");
    if (manejo == QLatin1String("Ch") || manejo == QLatin1String("Cx") || manejo == QLatin1String("Ck"))
        return QStringLiteral("frmMov_PagosCheque");
    if (manejo == QLatin1String("Tf")) return QStringLiteral("frmMov_PagosTransferencia");
    if (manejo == QLatin1String("Cr")) return QStringLiteral("frmMov_PagosCredito");
    return QString();
}

void frmMov_PagoGastosEmision::AbrirPago() {
    if (lvData->ListItems() == 0) return;
    // With no selected row, the row returned by Item(1) is used.
    QTreeWidgetItem* fila = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
    const QString clase = VentanaDePago(ListView::SubItem(fila, kManejo));
    // A payment window that is not part of the program yet opens nothing.
    if (clase.isEmpty() || !Ventanas::registrada(clase)) return;
    Ventana* pago = Ventanas::obtener(clase);  // the first write loads it
    if (!pago) return;
    // Cash and credit windows get only the five common fields below; the cheque window also gets
    // the payment form and payee, and the cheque and transfer windows get the currency id as the
    // Moneda control's tag.
    const bool cheque = clase == QLatin1String("frmMov_PagosCheque");
    const bool transferencia = clase == QLatin1String("frmMov_PagosTransferencia");
    Escribir(pago, QStringLiteral("Gasto"), ListView::SubItem(fila, kGasto));
    Escribir(pago, QStringLiteral("Proveedor"), ListView::SubItem(fila, kProveedor));
    Escribir(pago, QStringLiteral("Moneda"), ListView::SubItem(fila, kMoneda));
    Escribir(pago, QStringLiteral("Valor"), ListView::SubItem(fila, kMonto));
    Escribir(pago, QStringLiteral("Referencia"), ListView::SubItem(fila, kReferencia));
    if (cheque) {
        Escribir(pago, QStringLiteral("Forma"), ListView::SubItem(fila, kFormaPago));
        Escribir(pago, QStringLiteral("aNombreDe"), ListView::SubItem(fila, kANombreDe));
    }
    if (cheque || transferencia) EscribirTag(pago, QStringLiteral("Moneda"), ListView::SubItem(fila, kIdMoneda));
    // The expense id reaches the payment window in its Tag, set after its controls are filled.
    pago->Tag = ListView::SubItem(fila, kId);
    AbrirHija(pago);  // each payment window gives this list back by its name when it closes
}

// The helper columns are zeroed again before saving, so a width the user dragged open on them is
// not stored.
void frmMov_PagoGastosEmision::AlCerrar() {
    OcultarColumnas();
    GuardarAnchosColumnas(lvData, kAnchos, UsuarioActual);
    MostrarMenu();
}

}  // namespace orv
