/*
 * Follows purchase requisitions after they are sent: a board lists them by state and, for the
 * chosen requisition, opens the product editor, the quotation entry or the quotation
 * authorization, while a picker adds products to the editor. Windows pass data through their Tag
 * (the requisition number, or "S" for the editor) and through the shared NuevoRegistro,
 * TipoConsulta and FormaOrigen. When a child window closes, it hands control back to its parent
 * with Devolver, and the parent's Activar reloads its data when it runs again. All reads go to
 * ruxGetRequisicionesCompra or ruxGetReqCot and all writes go to ruxSetRequisicionesCompra or
 * ruxSetReqCot, chosen by OPCION. When the server confirms an authorized quotation, the internal
 * order is printed and the authorization window closes.
 */
#include "requisitions/seguimiento.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "requisitions/arOCi.h"
#include "requisitions/comun.h"

namespace orv {

using requisiciones::FechaHora;
using requisiciones::kFormatoFecha;
using requisiciones::Texto;

namespace {

// Object names by which the windows are looked up with Ventanas::obtener and Ventanas::cargada;
// kAnchos is the file in which the board keeps its column widths.
const QString kTablero = QStringLiteral("frmMov_SegCon");
const QString kEditorFG = QStringLiteral("frmMov_ReqDataFG");
const QString kBusqueda = QStringLiteral("frmMov_ReqArtConFG");
const QString kCotizar = QStringLiteral("frmMov_SegCot");
const QString kAutorizar = QStringLiteral("frmMov_SegCotAu");
const QString kAnchos = QStringLiteral("QvConfig.Ini");

// The main Return key and the keypad Enter both count as Enter in every key handler here.
bool EsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// The product lines of a requisition into a grid: line id, product, quantity.
void LineasEnGrilla(Grid* g, const QString& numero) {
    // Appends one row per line after the rows already in the grid and never clears it, so callers
    // either reset the rows first (frmMov_SegCotAu::Activar) or call it only once
    // (frmMov_SegCot::Activar). Column 0 stays empty as the fixed column, and the hidden column 1
    // keeps the line id that the quotation calls send as IDSOURCE.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra"))
                                      .p(QStringLiteral("OPCION"), "I")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(numero))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        g->AddItem();
        // AddItem adds the row at the end, so Rows() - 1 is its index: with the header and two
        // lines already in, Rows() is 4 after AddItem and the new row is 3.
        const int f = g->Rows() - 1;
        g->setTextMatrix(f, 1, Texto(rs.valor(r, "IdTabla")));
        g->setTextMatrix(f, 2, Texto(rs.valor(r, "Producto")));
        g->setTextMatrix(f, 3, Texto(rs.valor(r, "Cantidad")));
    }
}

// Builds the grid shared by quotation entry and authorization: a fixed header row 0 and fixed
// column 0, a hidden id in column 1, the product in 2, the quantity in 3 and the price in 4.
// Callers then size the grid and either set up the price column or drop it.
Grid* GrillaLineas(QWidget* padre) {
    auto* g = new Grid(QStringLiteral("vsData"), padre);
    g->setCols(5);
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const QStringList enc{QString(), QStringLiteral("IdTabla"), QStringLiteral("Producto"), QStringLiteral("Cantidad"),
                          QStringLiteral("Precio")};
    for (int c = 0; c < enc.size(); ++c) g->setTextMatrix(0, c, enc[c]);
    g->setColWidth(0, 240);
    // The id stays in the grid for the calls that save or read prices, but it is never shown.
    g->setColHidden(1, true);
    g->setColWidth(2, 4200);
    g->setColWidth(3, 1200);
    g->setColFormat(3, QStringLiteral("#,###.##"));
    g->setColAlignment(3, Qt::AlignRight);
    return g;
}

// A label that acts when clicked.
class Pulsable : public QObject {
public:
    // Parented to the watched widget, so the filter is deleted together with the label.
    Pulsable(QWidget* w, std::function<void()> accion) : QObject(w), m_accion(std::move(accion)) {
        w->installEventFilter(this);
    }
    // Runs the action on button release through Ventana::guard and returns false, so the label
    // still receives the click as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) Ventana::guard(m_accion);
        return false;
    }

private:
    std::function<void()> m_accion;
};

}  // namespace

// ------------------------------------------------------------------- board

frmMov_SegCon::frmMov_SegCon() : Ventana(kTablero) {
    setWindowTitle(QStringLiteral("Seguimiento a Requisiciones"));
    setFixedSize(tw(11400), tw(6600));
    Rotulo(this, QStringLiteral("Estado:"), {120, 180, 900, 285});
    // Its states are added in Cargar; its current text decides which requisitions are listed.
    Filtro = Control<QComboBox>(this, QStringLiteral("Filtro"), {1080, 120, 3600, 315});
    lvData = new ListView(QStringLiteral("lvData"), this);
    // All six columns start at the same width, with keys C1 to C6; Cargar then applies the widths
    // the user saved.
    const char* const columnas[] = {"No.", "REQUERIDA POR:", "DIRIGIDA A:", "TIPO", "FECHA", "NOTAS"};
    for (int c = 0; c < 6; ++c)
        lvData->AgregarColumna(QString::fromLatin1(columnas[c]), 1440, QStringLiteral("C%1").arg(c + 1));
    lvData->setGeometry(tw(120), tw(540), tw(11160), tw(5280));
    cNuevo = Boton(this, QStringLiteral("cNuevo"), QStringLiteral("Cotizaciones"), {120, 5940, 1400, 495});
    cNuevo->setToolTip(QStringLiteral("Agregar una Cotizacion"));
    cSolicitar = Boton(this, QStringLiteral("cSolicitar"), QStringLiteral("Solicitar"), {1600, 5940, 1400, 495});
    cSolicitar->setToolTip(QStringLiteral("Solicitar Autorizacion de Cotizaciones"));
    cAutorizar = Boton(this, QStringLiteral("cAutorizar"), QStringLiteral("Autorizar"), {3080, 5940, 1400, 495});
    cEliminar = Boton(this, QStringLiteral("cEliminar"), QStringLiteral("Eliminar"), {4560, 5940, 1400, 495});
    cEliminar->hide();
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {9880, 5940, 1400, 495});

    // Changing the state reloads the list; Cargar blocks this signal while it fills the combo.
    on(Filtro, &QComboBox::currentIndexChanged, [this] { GetRequisiciones(); });
    on(cNuevo, &QPushButton::clicked, [this] { Cotizaciones(); });
    on(cSolicitar, &QPushButton::clicked, [this] { Solicitar(); });
    on(cAutorizar, &QPushButton::clicked, [this] { Autorizar(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    alDobleClic(lvData, [this] { AbrirProductos(); });
    // Enter in the list opens the requisition's products, like a double click, and is consumed;
    // other keys go on to the list.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (!EsEnter(e)) return false;
        AbrirProductos();
        return true;
    });
}

void frmMov_SegCon::Cargar() {
    // Widths are read from kAnchos under section "SRC" for the current user, and AlCerrar writes
    // them back.
    CargarAnchosColumnasEn(kAnchos, lvData, QStringLiteral("SRC"), UsuarioActual);
    // Blocks currentIndexChanged while the states are added and the first one is chosen, so the
    // list is queried once, by the explicit call below, and not a second time from the signal.
    const QSignalBlocker b(Filtro);
    Filtro->addItems({QStringLiteral("R - Recibida"), QStringLiteral("C - Cotizando"),
                      QStringLiteral("S - Solicitando Autorizacion"), QStringLiteral("A - Autorizada"),
                      QStringLiteral("D - Denegada"), QStringLiteral("N - Anulada")});
    Filtro->setCurrentIndex(0);
    GetRequisiciones();
}

// Every activation reloads the list, so returning from a child window shows what the child
// changed.
void frmMov_SegCon::Activar() { GetRequisiciones(); }

void frmMov_SegCon::GetRequisiciones() {
    lvData->Clear();
    // Lists the current user's requisitions in the chosen state; E2 is the first letter of the
    // combo text, so "S - Solicitando Autorizacion" sends "S".
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra"))
                                      .p(QStringLiteral("OPCION"), "L")
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                                      .p(QStringLiteral("E2"), Filtro->currentText().left(1)));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(Texto(rs.valor(r, "NUMERO")),
                            {Texto(rs.valor(r, "USUARIO")), Texto(rs.valor(r, "COMPRADOR")), Texto(rs.valor(r, "TIPO")),
                             FechaHora(rs.valor(r, "FECHA_INICIO")), Texto(rs.valor(r, "NOTAS"))});
}

// Returns the number in column 0 of the selected requisition, or an empty string when the list is
// empty or nothing is selected; every action below stops on an empty string.
QString frmMov_SegCon::Seleccionada() const {
    if (lvData->ListItems() == 0) return QString();
    QTreeWidgetItem* it = lvData->selectedItem();
    return it ? it->text(0) : QString();
}

void frmMov_SegCon::AbrirProductos() {
    const QString numero = Seleccionada();
    if (numero.isEmpty()) return;
    // -1 tells the editor's Activar to read the header again for the new number.
    NuevoRegistro = -1;
    auto* ed = Ventanas::obtener<frmMov_ReqDataFG>(kEditorFG);
    if (!ed) return;
    // The editor reads the number back from this label for every query it makes.
    ed->Numero->setText(numero);
    ed->Tag = QStringLiteral("S");
    AbrirHija(ed);
}

void frmMov_SegCon::Cotizaciones() {
    const QString numero = Seleccionada();
    if (numero.isEmpty()) return;
    // The quotation window receives the requisition number in Tag; when obtener gives null,
    // nothing opens.
    if (Ventana* w = Ventanas::obtener(kCotizar)) {
        w->Tag = numero;
        AbrirHija(w);
    }
}

void frmMov_SegCon::Solicitar() {
    const QString numero = Seleccionada();
    if (numero.isEmpty()) return;
    // OPCION J is applied to the requisition, and the list is reloaded right away for the current
    // filter.
    Ejecutar(Command::proc(QStringLiteral("ruxSetRequisicionesCompra"))
                 .p(QStringLiteral("OPCION"), "J")
                 .p(QStringLiteral("NUMERO"), numero.toLongLong()));
    GetRequisiciones();
}

void frmMov_SegCon::Autorizar() {
    const QString numero = Seleccionada();
    if (numero.isEmpty()) return;
    // Same hand-off as Cotizaciones, this time to the authorization window.
    if (Ventana* w = Ventanas::obtener(kAutorizar)) {
        w->Tag = numero;
        AbrirHija(w);
    }
}

void frmMov_SegCon::AlCerrar() {
    GuardarAnchosColumnasEn(kAnchos, lvData, QStringLiteral("SRC"), UsuarioActual);
    // Goes back to the main menu instead of to a parent window.
    MostrarMenu();
}

// ---------------------------------------------------------- product editor

frmMov_ReqDataFG::frmMov_ReqDataFG() : Ventana(kEditorFG) {
    setWindowTitle(QStringLiteral("Requisiciones de Producto"));
    setFixedSize(tw(9000), tw(6900));
    Rotulo(this, QStringLiteral("NUMERO:"), {120, 120, 1700, 285});
    Numero = Rotulo(this, QString(), {1900, 120, 2400, 285}, QStringLiteral("Numero"));
    Rotulo(this, QStringLiteral("FECHA:"), {4500, 120, 1200, 285});
    Fecha = Rotulo(this, QString(), {5700, 120, 3200, 285}, QStringLiteral("Fecha"));
    Rotulo(this, QStringLiteral("REQUERIDA POR:"), {120, 450, 1700, 285});
    Usuario = Rotulo(this, QString(), {1900, 450, 6900, 285}, QStringLiteral("Usuario"));
    Rotulo(this, QStringLiteral("DIRIGIDA A:"), {120, 780, 1700, 285});
    Comprador = Rotulo(this, QString(), {1900, 780, 6900, 285}, QStringLiteral("Comprador"));
    for (QLabel* l : {Numero, Fecha, Usuario, Comprador}) l->setStyleSheet(QStringLiteral("font-weight: bold"));
    lvData = new ListView(QStringLiteral("lvData"), this);
    // Width 0 keeps the line id in column 0 for delete and change without showing it.
    lvData->AgregarColumna(QStringLiteral("IDTABLA"), 0);
    lvData->AgregarColumna(QStringLiteral("ARTICULO"), 6000);
    lvData->AgregarColumna(QStringLiteral("CANTIDAD"), 1800, QString(), Qt::AlignRight);
    lvData->setGeometry(tw(120), tw(1140), tw(8760), tw(3800));
    Rotulo(this, QStringLiteral("INSTRUCCIONES: \"[ ]\" SIGNIFICA UNA TECLA DE SU TECLADO"), {120, 5040, 8000, 285});
    const char* const pistas[] = {" [Ins] o [Insert]  Agregar un artículo", " [Del] o [Supr]  Eliminar artículo",
                                  " [Enter]  Modificar Linea", " [Esc] o [Escape]  Salir", " [F10] Imprimir",
                                  " [F12] Actualizar Inventario"};
    // Two columns of three: three hints side by side do not fit the window
    // at the default font.
    for (int i = 0; i < 6; ++i) {
        // Hint i goes to column i / 3 and row i % 3, so hint 4 lands at x 120 + 4380 = 4500 and y
        // 5340 + 300 = 5640.
        auto* l = Rotulo(this, QString::fromUtf8(pistas[i]), {120 + (i / 3) * 4380, 5340 + (i % 3) * 300, 4320, 285});
        l->setObjectName(QStringLiteral("KeyMenu%1").arg(i));
        l->setCursor(Qt::PointingHandCursor);
        // A click on hint i runs Pista(i), the same action as its key.
        new Pulsable(l, [this, i] { Pista(i); });
        // KeyMenu keeps the six labels in hint order.
        KeyMenu << l;
    }
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {7665, 6240, 1215, 495});
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    // Delete is acted on in the Arriba phase and Enter in Presionada. Both keys are consumed even
    // when EnEdicion is false or the list is empty, so the list never handles them itself.
    alTecla(lvData, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Delete) return false;
        if (EnEdicion() && lvData->ListItems() > 0) Eliminar();
        return true;
    });
    alTecla(lvData, FaseTecla::Presionada, [this](QKeyEvent* e) {
        if (!EsEnter(e)) return false;
        if (EnEdicion() && lvData->ListItems() > 0) CambiarCantidad();
        return true;
    });
}

bool frmMov_ReqDataFG::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Insert is caught at window level, so it adds an article whatever control has focus; other
    // keys go to the base handling.
    if (fase == FaseTecla::Arriba && e->key() == Qt::Key_Insert) {
        if (EnEdicion()) Agregar();
        return true;
    }
    return Ventana::TeclaVentana(e, fase);
}

void frmMov_ReqDataFG::Activar() {
    // The header is read only when NuevoRegistro is -1 (set by the board and by Agregar) and then
    // marked 0, so later activations reload only the lines.
    if (NuevoRegistro == -1) {
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra"))
                                          .p(QStringLiteral("OPCION"), "B")
                                          .p(QStringLiteral("NUMERO"), qint64(ValNumero(Numero->text()))));
        // With no row, every header label is cleared instead of keeping the last requisition's
        // values.
        Fecha->setText(rs.EOF_() ? QString() : FechaHora(rs["FECHA_INICIO"]));
        Usuario->setText(rs.EOF_() ? QString() : Texto(rs["USUARIO"]));
        Comprador->setText(rs.EOF_() ? QString() : Texto(rs["COMPRADOR"]));
        NuevoRegistro = 0;
    }
    // The lines are reloaded on every activation, which shows a line the picker has just added.
    GetDetalleProductos();
}

void frmMov_ReqDataFG::GetDetalleProductos() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra"))
                                      .p(QStringLiteral("OPCION"), "I")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(Numero->text()))));
    // Column 0 gets the hidden IDTABLA, column 1 the product and column 2 the quantity, which
    // CambiarCantidad reads back as the default.
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(Texto(rs.valor(r, "IDTABLA")),
                            {Texto(rs.valor(r, "PRODUCTO")),
                             FormatoNumero(rs.valor(r, "CANTIDAD").num(), QStringLiteral("##,##0.00"))});
}

// Index order follows the hints array: 0 adds, 1 deletes, 2 changes the quantity; deleting and
// changing need at least one line.
void frmMov_ReqDataFG::Pista(int indice) {
    if (!EnEdicion()) return;
    if (indice == 0) Agregar();
    else if (indice == 1 && lvData->ListItems() > 0) Eliminar();
    else if (indice == 2 && lvData->ListItems() > 0) CambiarCantidad();
    // F10 and F12 (hints 4 and 5) have no action, nor has Esc (hint 3).
}

void frmMov_ReqDataFG::Agregar() {
    // -1 makes the header be read again the next time the editor's Activar runs, after the picker
    // closes.
    NuevoRegistro = -1;
    if (Ventana* b = Ventanas::obtener(kBusqueda)) AbrirHija(b);
}

void frmMov_ReqDataFG::Eliminar() {
    // The line is identified by the IDTABLA in column 0; nothing happens when no line is selected.
    QTreeWidgetItem* it = lvData->selectedItem();
    if (!it) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetRequisicionesCompra"))
                 .p(QStringLiteral("OPCION"), "D")
                 .p(QStringLiteral("IDTABLA"), it->text(0).toLongLong()));
    // The lines as the server keeps them, whatever it did.
    GetDetalleProductos();
}

void frmMov_ReqDataFG::CambiarCantidad() {
    QTreeWidgetItem* it = lvData->selectedItem();
    if (!it) return;
    // The box opens with the current quantity; any answer that ValNumero reads as zero or less
    // leaves the line as it is.
    const double cantidad = ValNumero(InputBox(QStringLiteral("Ingrese cantidad"), QStringLiteral("Cantidad"), it->text(2)));
    if (cantidad <= 0) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetRequisicionesCompra"))
                 .p(QStringLiteral("OPCION"), "I")
                 .p(QStringLiteral("IDTABLA"), it->text(0).toLongLong())
                 .p(QStringLiteral("CANTIDAD"), cantidad));
    GetDetalleProductos();
}

void frmMov_ReqDataFG::AlCerrar() {
    // Hands control back to the board only when the board is still loaded.
    if (Ventana* t = Ventanas::cargada(kTablero)) Devolver(t);
}

// ----------------------------------------------------------- product search

frmMov_ReqArtConFG::frmMov_ReqArtConFG() : Ventana(kBusqueda) {
    setWindowTitle(QStringLiteral("Agregar Articulos"));
    // A title bar without a close button, so the picker is left with Esc or by choosing a product.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(tw(7200), tw(5400));
    Rotulo(this, QStringLiteral("Producto:"), {120, 150, 1000, 285});
    Producto = Caja(this, QStringLiteral("Producto"), {1140, 120, 5940, 315}, 100);
    SeleccionarAlEnfocar(Producto);
    lvProductos = new ListView(QStringLiteral("lvProductos"), this);
    lvProductos->AgregarColumna(QStringLiteral("IdProducto"), 1100);
    lvProductos->AgregarColumna(QStringLiteral("Descripcion"), 5400);
    lvProductos->setGeometry(tw(120), tw(540), tw(6960), tw(4740));
    // In the search box, Enter runs the search and Esc closes the picker; both keys are consumed.
    alTecla(Producto, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            Buscar();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    });
    // The Down arrow moves focus from the search box into the results.
    alTecla(Producto, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down) return false;
        lvProductos->setFocus();
        return true;
    });
    // In the results, Esc goes back to the search box and Enter takes the selected product when
    // the list has one.
    alTecla(lvProductos, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            Producto->setFocus();
            return true;
        }
        if (!EsEnter(e)) return false;
        if (lvProductos->ListItems() > 0) Elegir();
        return true;
    });
}

void frmMov_ReqArtConFG::Buscar() {
    lvProductos->Clear();
    // OPCION J searches products by the typed text, sent as it is; each search replaces the list.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra"))
                                      .p(QStringLiteral("OPCION"), "J")
                                      .p(QStringLiteral("PRODUCTO"), Producto->text()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvProductos->AgregarItem(Texto(rs.valor(r, "IDPRODUCTO")), {Texto(rs.valor(r, "PRODUCTO"))});
}

void frmMov_ReqArtConFG::Elegir() {
    QTreeWidgetItem* it = lvProductos->selectedItem();
    if (!it) return;
    // A quantity that ValNumero reads as zero or less keeps the picker open and adds nothing.
    const double cantidad = ValNumero(InputBox(QStringLiteral("Ingrese cantidad a requerir:"), QStringLiteral("Cantidad")));
    if (cantidad <= 0) return;
    // The requisition number is taken from the Numero label of the loaded editor.
    auto* ed = Ventanas::cargada(kEditorFG);
    auto* editor = dynamic_cast<frmMov_ReqDataFG*>(ed);
    // OPCION H adds the product with its quantity to the requisition; closing then hands control
    // back to the editor through AlCerrar.
    Ejecutar(Command::proc(QStringLiteral("ruxSetRequisicionesCompra"))
                 .p(QStringLiteral("OPCION"), "H")
                 .p(QStringLiteral("NUMERO"), qint64(ValNumero(editor ? editor->Numero->text() : QString())))
                 .p(QStringLiteral("IDPRODUCTO"), it->text(0).toLongLong())
                 .p(QStringLiteral("CANTIDAD"), cantidad));
    close();
}

void frmMov_ReqArtConFG::AlCerrar() {
    if (Ventana* ed = Ventanas::cargada(kEditorFG)) Devolver(ed);
}

// --------------------------------------------------------- quotation entry

frmMov_SegCot::frmMov_SegCot() : Ventana(kCotizar) {
    setWindowTitle(QStringLiteral("Nueva Cotizacion"));
    setFixedSize(tw(9000), tw(7800));
    // Enter moves on to the next control, like Tab.
    setEnterComoTab(true);
    Rotulo(this, QStringLiteral("Proveedor:"), {120, 150, 1800, 285});
    IDPROVEEDOR = Caja(this, QStringLiteral("IDPROVEEDOR"), {1980, 120, 900, 315}, 5);
    // Typed supplier codes are filtered to upper case.
    FiltrarTeclas(IDPROVEEDOR, {orv::Filtro::Mayusculas});
    SeleccionarAlEnfocar(IDPROVEEDOR);
    NombreProveedor = Rotulo(this, QString(), {2940, 150, 5900, 285}, QStringLiteral("NombreProveedor"));
    Rotulo(this, QStringLiteral("Terminos de Pago:"), {120, 510, 1800, 285});
    IdTp = Caja(this, QStringLiteral("IdTp"), {1980, 480, 4000, 315});
    Rotulo(this, QStringLiteral("Moneda:"), {120, 870, 1800, 285});
    cbMoneda = Control<QComboBox>(this, QStringLiteral("cbMoneda"), {1980, 840, 4000, 315});
    Rotulo(this, QStringLiteral("Impuesto:"), {120, 1230, 1800, 285});
    Impuesto = Control<QComboBox>(this, QStringLiteral("Impuesto"), {1980, 1200, 4000, 315});
    Rotulo(this, QStringLiteral("Tiempo de Entrega:"), {120, 1590, 1800, 285});
    Entrega = Caja(this, QStringLiteral("Entrega"), {1980, 1560, 6880, 315}, 100);
    Rotulo(this, QStringLiteral("Observaciones:"), {120, 1950, 1800, 285});
    Observaciones = Control<QPlainTextEdit>(this, QStringLiteral("Observaciones"), {1980, 1920, 6880, 900});
    vsData = GrillaLineas(this);
    vsData->setGeometry(tw(120), tw(2940), tw(8760), tw(4020));
    // Price column 4 is the only cell users type into: it gets a width, a number format, an edit
    // mask and a double data type.
    vsData->setColWidth(4, 1400);
    vsData->setColFormat(4, QStringLiteral("#,###.##"));
    vsData->setColAlignment(4, Qt::AlignRight);
    vsData->setColEditMask(4, QStringLiteral("##########.##"));
    vsData->setColDataType(4, TipoDato::Doble);
    vsData->setEditable(true);
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {6360, 7140, 1215, 495});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {7665, 7140, 1215, 495});
    // Leaving with "Salir" never checks the supplier.
    btRegresar->setFocusPolicy(Qt::NoFocus);

    // An edit in any other column is cancelled, so only prices can change.
    connect(vsData, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != 4) cancel = true;
    });
    // Leaving the supplier box for another control checks it.
    alDesenfocar(IDPROVEEDOR, [this] {
        // Skipped while the window is closing (m_saliendo, set in PedirCierre) or hidden, so
        // leaving the window never triggers the supplier check.
        if (!m_saliendo && isVisible()) ValidarProveedor(IDPROVEEDOR, NombreProveedor);
    });
    // In both phases IdTp consumes every key except Tab, Backtab and F1, so its text cannot be
    // typed; it is filled from the lookup opened with F1 or a double click, and Grabar reads its
    // Tag.
    for (FaseTecla fase : {FaseTecla::Abajo, FaseTecla::Presionada})
        alTecla(IdTp, fase, [](QKeyEvent* e) {
            const int k = e->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_F1;
        });
    // F1 or a double click opens lookup 35 from the supplier box and lookup 36 from the payment
    // terms.
    alTecla(IDPROVEEDOR, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        Consulta(35);
        return true;
    });
    alTecla(IdTp, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        Consulta(36);
        return true;
    });
    alDobleClic(IDPROVEEDOR, [this] { Consulta(35); });
    alDobleClic(IdTp, [this] { Consulta(36); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_SegCot::Cargar() {
    // The grid is cut back to its header before Activar loads the lines.
    vsData->setRows(1);
    CargarMonedas(cbMoneda);
    Impuesto->addItems({QStringLiteral("I - Precios Incluyen Impuesto (IVA)"),
                        QStringLiteral("N - Precios No Incluyen Impuesto (IVA)")});
    Impuesto->setCurrentIndex(0);
}

void frmMov_SegCot::Activar() {
    // Lines are loaded only on the first activation, because LineasEnGrilla appends; loading again
    // after returning from a lookup would repeat every line.
    if (activaciones() == 1) GetProductosRequisicion();
}

void frmMov_SegCot::GetProductosRequisicion() { LineasEnGrilla(vsData, Tag); }

// The lookup window reads the shared TipoConsulta and FormaOrigen, so both are set just before it
// opens.
void frmMov_SegCot::Consulta(short codigo) {
    TipoConsulta = codigo;
    FormaOrigen = this;
    if (Ventana* c = Ventanas::obtener(QStringLiteral("frmConsultas"))) AbrirHija(c);
}

bool frmMov_SegCot::HayPrecios() const {
    // Row 0 is the header; returns true as soon as one line has a price above zero.
    for (int r = 1; r < vsData->Rows(); ++r)
        if (ValNumero(vsData->TextMatrix(r, 4)) > 0) return true;
    return false;
}

void frmMov_SegCot::Grabar() {
    QString falta;
    // Checks in order and reports only the first problem: the supplier, then the payment terms
    // (IdTp's Tag read as a number), then at least one price.
    if (IDPROVEEDOR->text().trimmed().isEmpty()) falta = QStringLiteral("Debe ingresar un proveedor valido");
    else if (ValNumero(orv::Tag(IdTp)) == 0) falta = QStringLiteral("Debe seleccionar un tipo de pago");
    else if (!HayPrecios()) falta = QStringLiteral("Debe ingresar el precio cotizado");
    if (!falta.isEmpty()) {
        MsgBox(falta, QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    // OPCION A saves the header and returns the new IDCOTIZACION. The requisition number comes
    // from Tag, the currency from the first five characters of the combo text, trimmed.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetReqCot"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("IDPROVEEDOR"), IDPROVEEDOR->text())
                                      .p(QStringLiteral("IDREQUISICION"), qint64(ValNumero(Tag)))
                                      .p(QStringLiteral("IDTP"), qint64(ValNumero(orv::Tag(IdTp))))
                                      .p(QStringLiteral("IDMONEDA"), cbMoneda->currentText().left(5).trimmed())
                                      .p(QStringLiteral("IMPUESTO"), Impuesto->currentText().left(1))
                                      .p(QStringLiteral("ENTREGA"), Entrega->text())
                                      .p(QStringLiteral("OBSERVACIONES"), Observaciones->toPlainText())
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    const qint64 cotizacion = rs.EOF_() ? 0 : rs["IDCOTIZACION"].entero();
    // No row, or an id of zero or less, stops the save before any line is written.
    if (cotizacion <= 0) {
        MsgBox(QStringLiteral("La cotizacion no fue grabada"), QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    // Only priced lines are saved: with prices 0, 12.5 and 0 on three lines, a single OPCION B
    // call goes out, for the second line's IdTabla.
    for (int r = 1; r < vsData->Rows(); ++r) {
        const double precio = ValNumero(vsData->TextMatrix(r, 4));
        if (precio <= 0) continue;
        Ejecutar(Command::proc(QStringLiteral("ruxSetReqCot"))
                     .p(QStringLiteral("OPCION"), "B")
                     .p(QStringLiteral("IDCOTIZACION"), cotizacion)
                     .p(QStringLiteral("IDSOURCE"), qint64(ValNumero(vsData->TextMatrix(r, 1))))
                     .p(QStringLiteral("PRECIO"), precio));
    }
    close();
}

// Set when closing is requested; the supplier box's focus-out handler checks it and then skips
// validation.
bool frmMov_SegCot::PedirCierre() {
    m_saliendo = true;
    return true;
}

void frmMov_SegCot::AlCerrar() {
    if (Ventana* t = Ventanas::cargada(kTablero)) Devolver(t);
}

// ---------------------------------------------------- quotation authorization

frmMov_SegCotAu::frmMov_SegCotAu() : Ventana(kAutorizar) {
    setWindowTitle(QStringLiteral("Autorizacion de Cotizaciones"));
    setFixedSize(tw(11400), tw(7800));
    // Captions, object names and label fields are kept in parallel arrays. Row i sits at y 120 + i
    // * 330, so the fifth label, Entrega, is at 1440, above the grid at 1860.
    const char* const rotulos[] = {"Proveedor:", "Terminos de Pago:", "Moneda:", "Impuesto:", "Tiempo de Entrega:"};
    const char* const nombres[] = {"Proveedor", "TP", "Moneda", "Impuesto", "Entrega"};
    QLabel** destinos[] = {&Proveedor, &TP, &Moneda, &Impuesto, &Entrega};
    for (int i = 0; i < 5; ++i) {
        Rotulo(this, QString::fromLatin1(rotulos[i]), {120, 120 + i * 330, 1900, 285});
        *destinos[i] = Rotulo(this, QString(), {2100, 120 + i * 330, 9100, 285}, QString::fromLatin1(nombres[i]));
        (*destinos[i])->setStyleSheet(QStringLiteral("font-weight: bold"));
    }
    vsData = GrillaLineas(this);
    // Four columns drop the price column that GrillaLineas adds; each quotation is then added as
    // its own column from column 4 on.
    vsData->setCols(4);
    vsData->setGeometry(tw(120), tw(1860), tw(11160), tw(5160));
    vsData->setEditable(false);
    cAutorizar = Boton(this, QStringLiteral("cAutorizar"), QStringLiteral("Autorizar"), {120, 7140, 1400, 495});
    cRechazar = Boton(this, QStringLiteral("cRechazar"), QStringLiteral("Rechazar"), {1600, 7140, 1400, 495});
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {9880, 7140, 1400, 495});
    // Moving to another cell shows the header of the quotation under the current column.
    on(vsData, &Grid::RowColChange, [this] { ElegirCotizacion(); });
    on(cAutorizar, &QPushButton::clicked, [this] { AutorizarCotizacion(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmMov_SegCotAu::Activar() {
    // Each activation forgets the chosen quotation, so Autorizar does nothing until a column is
    // picked again. The blocker keeps RowColChange from running ElegirCotizacion while the grid is
    // rebuilt from four columns.
    m_cotizacion = 0;
    const QSignalBlocker b(vsData);
    vsData->setRows(1);
    vsData->setCols(4);
    GetProductosRequisicion();
    GetCotizacionesRequisicion();
}

void frmMov_SegCotAu::GetProductosRequisicion() { LineasEnGrilla(vsData, Tag); }

void frmMov_SegCotAu::GetCotizacionesRequisicion() {
    // OPCION A lists the requisition's quotations; each one becomes a new column keyed by its
    // IDCOTIZACION.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetReqCot"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("IDREQUISICION"), qint64(ValNumero(Tag))));
    for (int q = 0; q < rs.RecordCount(); ++q) {
        const QString id = Texto(rs.valor(q, "IDCOTIZACION"));
        // With two quotations the grid grows from 4 to 6 columns: the first quotation goes in
        // column 4 and the second in column 5.
        const int c = vsData->Cols();
        vsData->setCols(c + 1);
        vsData->setColKey(c, id);
        vsData->setColWidth(c, 1200);
        vsData->setColFormat(c, QStringLiteral("#,##0.00"));
        vsData->setColAlignment(c, Qt::AlignRight);
        vsData->setTextMatrix(0, c, QString());
        // The family gives one line's price at a time: one call per line,
        // which the connection keeps prepared.
        for (int r = 1; r < vsData->Rows(); ++r) {
            const Recordset p = Ejecutar(Command::proc(QStringLiteral("ruxGetReqCot"))
                                             .p(QStringLiteral("OPCION"), "B")
                                             .p(QStringLiteral("IDSOURCE"), qint64(ValNumero(vsData->TextMatrix(r, 1))))
                                             .p(QStringLiteral("IDCOTIZACION"), id.toLongLong()));
            // No price for the line: an empty cell.
            vsData->setTextMatrix(r, c, p.EOF_() ? QString() : Texto(p["PRECIO"]));
        }
    }
}

void frmMov_SegCotAu::ElegirCotizacion() {
    const int c = vsData->Col();
    // Columns 0 to 3 are the fixed, id, product and quantity columns, not quotations.
    if (c < 4) return;
    // The key set in GetCotizacionesRequisicion; it is kept for AutorizarCotizacion and the
    // printed order.
    m_cotizacion = vsData->ColKey(c).toLongLong();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetReqCot"))
                                      .p(QStringLiteral("OPCION"), "C")
                                      .p(QStringLiteral("IDCOTIZACION"), m_cotizacion));
    // With no row, all five labels are cleared.
    Proveedor->setText(rs.EOF_() ? QString() : Texto(rs["Proveedor"]));
    TP->setText(rs.EOF_() ? QString() : Texto(rs["TP"]));
    Moneda->setText(rs.EOF_() ? QString() : Texto(rs["Moneda"]));
    Impuesto->setText(rs.EOF_() ? QString() : Texto(rs["Impuesto"]));
    Entrega->setText(rs.EOF_() ? QString() : Texto(rs["Entrega"]));
}

void frmMov_SegCotAu::AutorizarCotizacion() {
    // Nothing happens until a quotation column has been chosen, and nothing is sent if the user
    // declines.
    if (m_cotizacion == 0) return;
    if (!Preguntar(QStringLiteral("DESEA AUTORIZAR LA COTIZACION DE: ") + Proveedor->text(), QStringLiteral("AUTORIZAR?")))
        return;
    // OPCION C authorizes the chosen quotation for this requisition and the current user.
    Ejecutar(Command::proc(QStringLiteral("ruxSetReqCot"))
                 .p(QStringLiteral("OPCION"), "C")
                 .p(QStringLiteral("IDCOTIZACION"), m_cotizacion)
                 .p(QStringLiteral("IDREQUISICION"), qint64(ValNumero(Tag)))
                 .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    // Printed only when the server shows the quotation authorized.
    const Recordset filas = Ejecutar(Command::proc(QStringLiteral("ruxGetReqCot"))
                                         .p(QStringLiteral("OPCION"), "D")
                                         .p(QStringLiteral("IDCOTIZACION"), m_cotizacion));
    if (filas.EOF_() || Texto(filas["Usuario_Autoriza"]).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("La cotizacion no fue autorizada"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    ImprimirOrdenInterna();
}

void frmMov_SegCotAu::ImprimirOrdenInterna() {
    // The report reads the same OPCION D rows that confirmed the authorization; it carries the
    // common logo and the current user in lUsuario.
    auto* r = report::Report::fresh<arOCi>();
    r->picture(QStringLiteral("LogCorp")).picture = ImagenComun(LogoIndex).toImage();
    r->dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetReqCot"))
                                      .p(QStringLiteral("OPCION"), "D")
                                      .p(QStringLiteral("IDCOTIZACION"), m_cotizacion));
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    // The window stays disabled while the report is open. When the report unloads, the window is
    // enabled and closed; the QPointer makes the handler do nothing if the window is already gone.
    setEnabled(false);
    QPointer<frmMov_SegCotAu> yo(this);
    connect(r, &report::Report::unloaded, this, [yo] {
        if (!yo) return;
        yo->setEnabled(true);
        yo->close();
    });
    // If showing the report throws, it is unloaded before the exception goes on.
    try {
        r->show();
    } catch (...) {
        r->unload();
        throw;
    }
}

void frmMov_SegCotAu::AlCerrar() {
    if (Ventana* t = Ventanas::cargada(kTablero)) Devolver(t);
}

}  // namespace orv
