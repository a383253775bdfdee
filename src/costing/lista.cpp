// The list of apportionments (option CM4) and the selection of the orders of
// a new apportionment.
#include <QHeaderView>
#include <QKeyEvent>

#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "costing/prorrateos.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// Runs two windows: a list of apportionments, filtered by a state combo and a search box, from
// which one can be opened, deleted or sent to a spreadsheet; and a selection window that lists
// purchase orders by a provider filter, shows the lines of the selected order and opens the rates
// window once any order is checked. Both windows read through stored procedures via Ejecutar and
// fill ListView rows from recordset fields by name. The list sets gProrrateoFiscal before opening
// the selection window or the editor. Column widths are loaded in Cargar and saved in AlCerrar,
// per user, in one settings file under a key per list.
const QString kLista = QStringLiteral("frmMov_ProrrateosCon");
const QString kSeleccion = QStringLiteral("frmMov_ProrrateosNew");
const QString kTasas = QStringLiteral("frmMov_ProrrateosNew2");
const QString kEditor = QStringLiteral("frmMov_ProrrateosData");
// Settings file for column widths; the keys "PCC", "PCNPE" and "PCNPD" keep each list's widths
// apart inside it.
const QString kAnchos = QStringLiteral("QvConfig.Ini");

// Height defaults to 255, so callers that pass only a width get one-line labels; all geometry goes
// through tw, as in boton and the inline controls.
QLabel* rotulo(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w, int h = 255) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return l;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w, int h) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return b;
}

// A null field gives an empty cell instead of a formatted null date.
QString fecha(const Campo& c) { return c.esNulo() ? QString() : FormatoFecha(c.fechaHora(), QStringLiteral("dd-MMM-yyyy")); }

// Enter in a search box searches.
void alEnter(Ventana* v, QWidget* caja, std::function<void()> buscar) {
    // Registered for the key-down phase; returning true for Return or Enter consumes the key,
    // while any other key returns false and typing goes on normally.
    v->alTecla(caja, FaseTecla::Abajo, [buscar = std::move(buscar)](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        buscar();
        return true;
    });
}

// A number kept as text, as the calls send it bare.
QVariant numeroBare(const QString& texto) { return QVariant(qint64(ValNumero(texto))); }

}  // namespace

// ---------------------------------------------------------------- list

frmMov_ProrrateosCon::frmMov_ProrrateosCon() : Ventana(kLista) {
    setWindowTitle(QStringLiteral("Prorrateo de Compras"));
    resize(tw(9855), tw(6480));
    // Esc does not close the list window; only Salida or a normal close does.
    setEscCierra(false);

    cNuevo = boton(this, QStringLiteral("cNuevo"), QStringLiteral("Nuevo"), 60, 60, 1000, 600);
    cModificar = boton(this, QStringLiteral("cModificar"), QStringLiteral("Modificar"), 1080, 60, 1000, 600);
    cEliminar = boton(this, QStringLiteral("cEliminar"), QStringLiteral("Eliminar"), 2100, 60, 1000, 600);
    cImprimir = boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), 3120, 60, 1000, 600);
    cExcel = boton(this, QStringLiteral("cExcel"), QStringLiteral("Excel"), 4140, 60, 1000, 600);
    cSalida = boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), 5160, 60, 1000, 600);

    Label2 = rotulo(this, QStringLiteral("Label2"), QStringLiteral(" Mostrar:"), 60, 780, 800);
    cbEstado = new QComboBox(this);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->setEditable(false);
    cbEstado->setGeometry(tw(900), tw(750), tw(2600), tw(315));
    // This button runs ExportarPdfs.
    Command1 = boton(this, QStringLiteral("Command1"), QStringLiteral("Command1"), 3600, 810, 1080, 195);
    Busqueda = new QLineEdit(this);
    Busqueda->setObjectName(QStringLiteral("Busqueda"));
    Busqueda->setMaxLength(20);
    Busqueda->setToolTip(QStringLiteral("Ingrese un numero de prorrateo o de orden de compra y presione enter."));
    Busqueda->setGeometry(tw(4700), tw(750), tw(3000), tw(315));

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Numero"), 1440, QStringLiteral("C1"));
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1440, QStringLiteral("C2"));
    lvData->AgregarColumna(QStringLiteral("Moneda"), 1440, QStringLiteral("C3"));
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1440, QStringLiteral("C4"));
    lvData->AgregarColumna(QStringLiteral("Ordenes"), 1440, QStringLiteral("C5"));
    lvData->AgregarColumna(QStringLiteral("Manejo"), 1440);

    // Off the visible area: it only carries the lines to the spreadsheet.
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setGeometry(tw(10200), tw(1200), tw(2000), tw(1500));
    // Starts at one row and two columns; Excel resizes it for each export.
    vsData->setRows(1);
    vsData->setCols(2);

    // Changing the state rereads the list; the Enter handler on Busqueda rereads it with the
    // search text.
    on(cbEstado, &QComboBox::currentIndexChanged, [this] { Leer(); });
    alEnter(this, Busqueda, [this] { Leer(); });
    on(cNuevo, &QPushButton::clicked, [this] { Nuevo(); });
    on(cModificar, &QPushButton::clicked, [this] { Modificar(); });
    on(lvData, &ListView::DblClick, [this] { Modificar(); });
    on(cEliminar, &QPushButton::clicked, [this] { Eliminar(); });
    on(cExcel, &QPushButton::clicked, [this] { Excel(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(Command1, &QPushButton::clicked, [this] { ExportarPdfs(); });
}

void frmMov_ProrrateosCon::Cargar() {
    // Widths are loaded before the combo is filled.
    CargarAnchosColumnasEn(kAnchos, lvData, QStringLiteral("PCC"), UsuarioActual);
    cbEstado->addItems({QStringLiteral("P - En Proceso"), QStringLiteral("T - Pre Costeado"),
                        QStringLiteral("C - Costeado"), QStringLiteral("F - Finalizado/Cerrado")});
    // Adding the first item already moves the index from -1 to 0 and fires Leer through the
    // connected signal, so this call leaves the index as it is.
    cbEstado->setCurrentIndex(0);
}

void frmMov_ProrrateosCon::Activar() { Leer(); }

void frmMov_ProrrateosCon::AlCerrar() {
    // Widths are saved before the menu is shown again.
    GuardarAnchosColumnasEn(kAnchos, lvData, QStringLiteral("PCC"), UsuarioActual);
    MostrarMenu();
}

void frmMov_ProrrateosCon::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    // The list fills the window below the top controls with a margin on each side; qMax keeps
    // width and height from going negative when the window is smaller than the margins.
    lvData->setGeometry(tw(60), tw(1200), qMax(0, width() - tw(120)), qMax(0, height() - tw(1260)));
}

void frmMov_ProrrateosCon::Leer() {
    // While the combo is still empty (index -1), nothing is queried.
    if (cbEstado->currentIndex() < 0) return;
    // ESTADO is the first letter of the combo text, e.g. "T - Pre Costeado" sends "T"; the search
    // text goes as typed, empty included.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("ESTADO"), cbEstado->currentText().left(1))
                                      .p(QStringLiteral("Busqueda"), Busqueda->text()));
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDPRORRATEO").str(),
                            {fecha(rs.valor(r, "FECHA")), rs.valor(r, "IDMONEDA").str(), rs.valor(r, "IDUSUARIO").str(),
                             rs.valor(r, "ORDENES").str(), rs.valor(r, "MANEJO").str()});
    // Items are 1-based, so Item(1) is the first row; selecting it after each reload gives
    // numeroSeleccionado a value.
    if (lvData->ListItems() > 0) lvData->setSelectedItem(lvData->Item(1));
}

// Returns the first-column number of the selected row, or an empty string when the list has no
// rows or nothing is selected; callers treat empty as nothing to do.
QString frmMov_ProrrateosCon::numeroSeleccionado() const {
    if (lvData->ListItems() == 0) return QString();
    const QTreeWidgetItem* it = lvData->selectedItem();
    return it ? ListView::SubItem(it, 0) : QString();
}

void frmMov_ProrrateosCon::Nuevo() {
    // FMode "F" gives -1, any other value 0; the selection window opened here and the windows
    // after it read this flag.
    gProrrateoFiscal = FMode == QLatin1String("F") ? -1 : 0;
    if (Ventana* v = Ventanas::obtener(kSeleccion)) AbrirHija(v);
}

// The editor is another window of this area: until it is registered the
// button does nothing.
void frmMov_ProrrateosCon::Modificar() {
    // With no row selected, or no editor registered, nothing happens.
    const QTreeWidgetItem* it = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    if (!it || !Ventanas::registrada(kEditor)) return;
    Ventana* ed = Ventanas::obtener(kEditor);
    if (!ed) return;
    // This window stays disabled after the method returns, while the editor is shown.
    setEnabled(false);
    // For the finalized state ("F - Finalizado/Cerrado") the editor's costing and apportion
    // buttons are disabled; a button not found is skipped.
    if (cbEstado->currentText().startsWith(QLatin1Char('F'))) {
        for (const char* n : {"cCosteo", "cProrratear"})
            if (QWidget* b = ed->control(QString::fromLatin1(n))) b->setEnabled(false);
    }
    // Each editor label takes the list column of the same name: the list's columns are Numero,
    // Fecha, Moneda, Usuario, Ordenes, Manejo, so "Ordenes" reads column 4 and "Usuario" column 3.
    const std::pair<const char*, int> captions[] = {{"Numero", 0}, {"Fecha", 1}, {"Moneda", 2}, {"Ordenes", 4}, {"Usuario", 3}};
    for (const auto& [nombre, col] : captions)
        if (auto* l = ed->control<QLabel>(QString::fromLatin1(nombre))) l->setText(ListView::SubItem(it, col));
    // The Manejo column (index 5) set to "F" marks the apportionment as fiscal for the editor.
    gProrrateoFiscal = ListView::SubItem(it, 5) == QLatin1String("F") ? -1 : 0;
    ed->Mostrar();
}

void frmMov_ProrrateosCon::Eliminar() {
    const QString numero = numeroSeleccionado();
    if (numero.isEmpty()) return;
    // Only on Yes is option "R" sent, with the number as an integer; a non-empty Error in the
    // first row is shown and the list is not reread.
    if (MsgBox(QStringLiteral("Desea eliminar el prorrateo ") + numero + QStringLiteral(" ?"), QStringLiteral("Eliminar?"),
               MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes) {
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                                          .p(QStringLiteral("Opcion"), "R")
                                          .p(QStringLiteral("IdProrrateo"), numeroBare(numero)));
        const QString error = rs.RecordCount() > 0 ? rs.valor(0, "Error").str() : QString();
        if (!error.isEmpty()) {
            MsgBox(error, QStringLiteral("Error"), MsgIcon::Critical, MsgButtons::Ok);
            return;
        }
    }
    // Reached after No or after a delete without error, so the list is refreshed in both cases.
    Leer();
}

// The lines as last spread, from the first data column on, to a new workbook.
void frmMov_ProrrateosCon::Excel() {
    const QString numero = numeroSeleccionado();
    if (numero.isEmpty()) return;
    // Option "H" runs first and its result is not read; option "B" then reads the lines for the
    // same number.
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), "H").p(QStringLiteral("NUMERO"), numeroBare(numero)));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "B")
                                      .p(QStringLiteral("NUMERO"), numeroBare(numero)));
    const QStringList columnas = rs.columnas();
    vsData->setRows(1);
    // The grid has one column more than the recordset: column 0 stays blank and the headers go
    // into row 0 from column 1. E.g. 5 recordset columns give 6 grid columns, and the data sits in
    // columns 1 to 5.
    vsData->setCols(int(columnas.size()) + 1);
    vsData->setTextMatrix(0, 0, QString());
    for (int c = 0; c < columnas.size(); ++c) vsData->setTextMatrix(0, c + 1, columnas[c]);
    vsData->setRows(rs.RecordCount() + 1);
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < columnas.size(); ++c) vsData->setTextMatrix(r + 1, c + 1, rs.valor(r, c).str());
    office::GridExport g;
    // The range runs from row 0, column 1 to the last cell, so the header row goes out and the
    // blank column 0 is left behind.
    g.cells = vsData->toRows(0, 1, vsData->Rows() - 1, vsData->Cols() - 1, true);
    try {
        office::EntregarGrilla(g);
    } catch (const office::ErrorLibro& e) {
        MsgError(e.mensaje());
    }
}

// ---------------------------------------------------------------- order selection

frmMov_ProrrateosNew::frmMov_ProrrateosNew() : Ventana(kSeleccion) {
    setWindowTitle(QStringLiteral("Seleccione Ordenes a Prorratear"));
    setFixedSize(tw(11000), tw(7600));
    Label1 = rotulo(this, QStringLiteral("Label1"), QStringLiteral("Seleccione las Ordenes a prorratear y presione Grabar"),
                    120, 120, 6000);
    Consulta = new QLineEdit(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Consulta->setMaxLength(100);
    Consulta->setGeometry(tw(120), tw(420), tw(6000), tw(315));
    // Typing in the provider filter is forced to upper case.
    FiltrarTeclas(Consulta, {Filtro::Mayusculas});

    lvCab = new ListView(QStringLiteral("lvCab"), this);
    // The checkboxes mark the orders to apportion; Grabar only checks that at least one is marked.
    lvCab->setCheckboxes(true);
    lvCab->AgregarColumna(QStringLiteral("Numero"), 1440, QStringLiteral("C1"));
    lvCab->AgregarColumna(QStringLiteral("Proveedor"), 1440, QStringLiteral("C2"));
    lvCab->AgregarColumna(QStringLiteral("Fecha"), 1440, QStringLiteral("C3"));
    lvCab->AgregarColumna(QStringLiteral("OC"), 1440, QStringLiteral("C4"));
    lvCab->AgregarColumna(QStringLiteral("Moneda"), 1440, QStringLiteral("C5"));
    lvCab->AgregarColumna(QStringLiteral("Total"), 1440, QString(), Qt::AlignRight);
    lvCab->AgregarColumna(QStringLiteral("Tipo"), 1440);
    lvCab->setGeometry(tw(120), tw(840), tw(10760), tw(2900));

    Label2 = rotulo(this, QStringLiteral("Label2"), QStringLiteral("Articulos"), 120, 3840, 3000);
    lvDet = new ListView(QStringLiteral("lvDet"), this);
    lvDet->AgregarColumna(QStringLiteral("Codigo"), 1440, QStringLiteral("C1"));
    lvDet->AgregarColumna(QStringLiteral("Articulo"), 1440, QStringLiteral("C2"));
    lvDet->AgregarColumna(QStringLiteral("Presentacion"), 1440, QStringLiteral("C3"));
    lvDet->AgregarColumna(QStringLiteral("Proveedor"), 1440, QStringLiteral("C04"));
    lvDet->AgregarColumna(QStringLiteral("Cantidad"), 1440, QStringLiteral("C4"), Qt::AlignRight);
    lvDet->AgregarColumna(QStringLiteral("Precio"), 1440, QStringLiteral("C5"), Qt::AlignRight);
    lvDet->setGeometry(tw(120), tw(4140), tw(10760), tw(2600));

    btActualizar = boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), 7800, 6900, 1400, 450);
    btRegresar = boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), 9360, 6900, 1400, 450);

    alEnter(this, Consulta, [this] { LeerOrdenes(); });
    on(lvCab, &ListView::ItemClick, [this] { MostrarLineas(); });
    // Checking a box also selects that row, so the lines shown belong to the order just checked.
    on(lvCab, &ListView::ItemCheck, [this](QTreeWidgetItem* it) {
        lvCab->setSelectedItem(it);
        MostrarLineas();
    });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_ProrrateosNew::Cargar() {
    CargarAnchosColumnasEn(kAnchos, lvCab, QStringLiteral("PCNPE"), UsuarioActual);
    CargarAnchosColumnasEn(kAnchos, lvDet, QStringLiteral("PCNPD"), UsuarioActual);
    // Widths load before the first read.
    LeerOrdenes();
}

// Each activation rebuilds the order list, which clears every checkbox set before.
void frmMov_ProrrateosNew::Activar() { LeerOrdenes(); }

void frmMov_ProrrateosNew::AlCerrar() {
    GuardarAnchosColumnasEn(kAnchos, lvCab, QStringLiteral("PCNPE"), UsuarioActual);
    GuardarAnchosColumnasEn(kAnchos, lvDet, QStringLiteral("PCNPD"), UsuarioActual);
    // Control goes back through Devolver to the list window as Ventanas::cargada finds it.
    Devolver(Ventanas::cargada(kLista));
}

void frmMov_ProrrateosNew::LeerOrdenes() {
    // Option "I" filters by provider name with the upper-cased filter text; an empty filter is
    // sent as is.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "I")
                                      .p(QStringLiteral("NOMPROV"), Consulta->text()));
    lvCab->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvCab->AgregarItem(rs.valor(r, "NUMERO").str(),
                           {rs.valor(r, "NOMBRE").str(), fecha(rs.valor(r, "FECHA")), rs.valor(r, "OC").str(),
                            rs.valor(r, "IDMONEDA").str(), FormatoNumero(rs.valor(r, "Total").num(), QStringLiteral("##,##0.00")),
                            FormatoNumero(rs.valor(r, "Tipo").num(), QStringLiteral("##,##0.00"))});
    if (lvCab->ListItems() > 0) lvCab->setSelectedItem(lvCab->Item(1));
    // Called after the reload, so the detail shows the first order's lines, or is emptied when
    // there are no orders.
    MostrarLineas();
}

void frmMov_ProrrateosNew::MostrarLineas() {
    // Cleared first, so a missing selection leaves the detail empty and not stale.
    lvDet->Clear();
    const QTreeWidgetItem* it = lvCab->ListItems() > 0 ? lvCab->selectedItem() : nullptr;
    if (!it) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "D")
                                      .p(QStringLiteral("NUMERO"), numeroBare(ListView::SubItem(it, 0))));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvDet->AgregarItem(rs.valor(r, "IDARTICULO").str(),
                           {rs.valor(r, "ARTICULO").str(), rs.valor(r, "PRESENTACION").str(), rs.valor(r, "PROVEEDOR").str(),
                            FormatoNumero(rs.valor(r, "CANTIDAD").num(), QStringLiteral("##,##0.00")),
                            FormatoNumero(rs.valor(r, "PRECIO").num(), QStringLiteral("##,##0.00"))});
}

void frmMov_ProrrateosNew::Grabar() {
    // Items are 1-based, up to ListItems inclusive; the first checked order opens the rates window
    // and ends the loop. Grabar passes nothing to that window.
    for (int i = 1; i <= lvCab->ListItems(); ++i) {
        if (ListView::Checked(lvCab->Item(i))) {
            if (Ventana* v = Ventanas::obtener(kTasas)) AbrirHija(v);
            return;
        }
    }
    // With no order checked, only this message is shown and no window opens.
    MsgBox(QStringLiteral("Debe seleccionar al menos una orden a prorratear"), QStringLiteral("ERROR"),
           MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace orv
