/*
 * One pick window serves many codes. The shared TipoConsulta selects a ListaConsulta (title,
 * columns, command, fields) for loading and searching, and a DestinoConsulta that tells Elegir
 * which loaded window and control receive the chosen row. Callers set TipoConsulta before opening
 * the window. Cargar sets the title and the column widths, and Activar searches at once for lists
 * flagged alActivar; other lists search on Enter in the search box. Closing hands control back to
 * the window named in the destination.
 */
#include "lookup/frmconsultas.h"

#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

struct ColumnaConsulta {
    const char* titulo;
    // A hidden column still carries its value in the row's sub-items, where Elegir reads it for
    // the Tag.
    int ancho;  // twips; 0 keeps the column hidden
};

// The list of a group of codes.
struct ListaConsulta {
    QList<short> codigos;
    const char* caption;
    QList<ColumnaConsulta> columnas;
    const char* procedimiento;  // nullptr: the fixed statement of the expense documents
    const char* opcion;
    const char* pOpcion;        // parameter names as the commands spell them
    const char* pConsulta;
    QStringList campos;         // row text, sub-item 1, sub-item 2
    bool alActivar;             // searches every time the window becomes active
};

const QList<ListaConsulta>& listasConsulta() {
    // Each code appears in exactly one list here. The expense documents list has no procedure, so
    // it ignores the typed text and lists every row.
    static const QList<ListaConsulta> l = {
        {{1, 3, 14, 16, 19, 22, 35, 42}, "Consulta de Proveedores", {{"CODIGO", 1000}, {"NOMBRE", 5000}},
         "ruxGetProveedores", "B", "OPCION", "CONSULTA", {"IDPROVEEDOR", "NOMBRE"}, false},
        {{2, 4, 28}, "Tipo de Precio", {{"CODIGO", 0}, {"DESCRIPCION", 3500}, {"INICIALES", 1000}},
         "ruxGetTCCompra", "B", "OPCION", "CONSULTA", {"IDTC", "DESCRIPCION", "INICIALES"}, true},
        {{5, 29, 36, 37}, "Forma de Pago", {{"CODIGO", 0}, {"DESCRIPCION", 3500}, {"INICIALES", 1000}},
         "ruxGetTPCompra", "B", "OPCION", "CONSULTA", {"IDTP", "DESCRIPCION", "INICIALES"}, true},
        {{6, 30}, "Consulta de Paises", {{"CODIGO", 0}, {"PAIS", 3500}}, "ruxGetPaises", "C", "OPCION", "CONSULTA",
         {"IDPAIS", "NOMBRE"}, false},
        {{11, 43}, "Consulta de Documentos de Compra", {{"ID", 0}, {"DOCUMENTO", 5000}}, "ruxGetDocumentosCompra", "B",
         "OPCION", "CONSULTA", {"IDDOCUMENTO", "DESCRIPCION"}, true},
        {{17, 20, 23}, "Documento", {{"ID", 0}, {"Documento", 5000}}, nullptr, nullptr, nullptr, nullptr,
         {"IDDOCGASTO", "DESCRIPCION"}, true},
        {{38}, "Consulta de Empaques", {{"ID", 0}, {"EMPAQUE", 5000}}, "ruxGetEmpaques", "A", "OPCION", "CONSULTA",
         {"IDEMPAQUE", "DESCRIPCION"}, true},
        {{39}, "Consulta de Medidas", {{"ID", 0}, {"MEDIDA", 5000}}, "ruxGetMedidas", "A", "OPCION", "CONSULTA",
         {"IDMEDIDA", "DESCRIPCION"}, false},
        {{40}, "Consulta de Gastos", {{"ID", 0}, {"GASTOS", 5000}}, "ruxGetGastosCompra", "B", "OPCION", "CONSULTA",
         {"IDGASTO", "DESCRIPCION"}, true},
    };
    return l;
}

// Where the choice of a code lands: the opener, the field (Tag and text from
// columns, -1 leaves it), and a second control (a label's caption or a text
// box's text) that receives a column.
struct DestinoConsulta {
    short codigo;
    const char* ventana;
    const char* campo;
    int colTag;
    int colTexto;
    const char* segundo;
    int colSegundo;
};

const QList<DestinoConsulta>& destinos() {
    // Columns index the row as Llenar built it: 0 is the first field. e.g. code 40 puts IDGASTO in
    // the field's Tag and the description in its text. Codes with colTag -1 show the id itself and
    // put the name in a second control.
    static const QList<DestinoConsulta> d = {
        {1, "frmMov_CotizacionesNew", "IdProveedor", -1, 0, "ProveedorNombre", 1},
        {2, "frmMov_CotizacionesNew", "IdTc", 0, 2, nullptr, -1},
        {37, "frmMov_CotizacionesNew", "IdTp", 0, 1, nullptr, -1},
        {3, "frmMov_OrdenesNew", "IdProveedor", -1, 0, "NombreProveedor", 1},
        {4, "frmMov_OrdenesNew", "IdTC", 0, 2, nullptr, -1},
        {5, "frmMov_OrdenesNew", "IdTp", 0, 1, nullptr, -1},
        {6, "frmMov_OrdenesNew", "IdPais", 0, 1, nullptr, -1},
        {28, "frmMov_OrdenesData", "IdTC", 0, 2, nullptr, -1},
        {29, "frmMov_OrdenesData", "IdTp", 0, 1, nullptr, -1},
        {30, "frmMov_OrdenesData", "IdPais", 0, 1, nullptr, -1},
        {11, "frmMov_ProrrateosDocData", "Documento", 0, 1, nullptr, -1},
        {14, "frmRep_OrdenesCompra", "idProveedor", -1, 0, "NomProv", 1},
        {16, "frmMov_ProrrateosGDData", "IdProveedor", 0, 1, nullptr, -1},
        {17, "frmMov_ProrrateosGDData", "IdDocGasto", 0, 1, nullptr, -1},
        {19, "frmMov_ProrrateosGGData", "IdProveedor", 0, 1, nullptr, -1},
        {20, "frmMov_ProrrateosGGData", "IdDocGasto", 0, 1, nullptr, -1},
        {22, "frmMov_ProrrateosGRData", "IdProveedor", 0, 1, nullptr, -1},
        {23, "frmMov_ProrrateosGRData", "IdDocGasto", 0, 1, nullptr, -1},
        {38, "frmMov_CotArtData", "IdEmpaque", -1, 0, "EmpaqueDescripcion", 1},
        {39, "frmMov_CotArtData", "IdMedida", -1, 0, "MedidaDescripcion", 1},
        {40, "frmMov_SeguimientosGData", "IdGasto", 0, 1, nullptr, -1},
        {43, "frmMov_SeguimientoDocData", "Documento", 0, 1, nullptr, -1},
        {42, "frmMov_SeguimientosGData", "IdProveedor", 0, 1, nullptr, -1},
        {35, "frmMov_SegCot", "IDPROVEEDOR", -1, 0, "NombreProveedor", 1},
        {36, "frmMov_SegCot", "IdTp", 0, 1, nullptr, -1},
    };
    return d;
}

const ListaConsulta* listaConsulta(short codigo) {
    // The lists are scanned in order. An unknown code gives nullptr, and then Cargar, Activar and
    // BuscarConsulta do nothing.
    for (const ListaConsulta& l : listasConsulta())
        if (l.codigos.contains(codigo)) return &l;
    return nullptr;
}

const DestinoConsulta* destinoConsulta(short codigo) {
    for (const DestinoConsulta& d : destinos())
        if (d.codigo == codigo) return &d;
    return nullptr;
}

// All five columns start at width 0, that is hidden, until Cargar gives widths to the columns of
// the current list.
constexpr int kColumnasConsulta = 5;

}  // namespace

frmConsultas::frmConsultas() : VentanaLista(QStringLiteral("frmConsultas"), QStringLiteral("Consulta")) {
    setWindowTitle(QStringLiteral("Consulta de..."));
    Colocar(120, 120, 7095, 375, 600, 3975, QStringLiteral("Arial Narrow"), 9.75, 9);
    Consulta->setMaxLength(50);
    FiltrarTeclas(Consulta, {Filtro::Mayusculas});
    // A double click does not choose here; only Enter in the list does.
    m_dobleClicElige = false;
    for (int c = 0; c < kColumnasConsulta; ++c) lvData->AgregarColumna(QString(), 0);
    ColorDeFondo(this, vbColor(0x00FF8080));
}

void frmConsultas::Cargar() {
    const ListaConsulta* l = listaConsulta(TipoConsulta);
    if (!l) return;
    setWindowTitle(QString::fromUtf8(l->caption));
    for (int c = 0; c < l->columnas.size(); ++c) {
        lvData->setColumnHeading(c, QString::fromUtf8(l->columnas[c].titulo));
        lvData->setAnchoColumna(c, l->columnas[c].ancho);
    }
}

void frmConsultas::Activar() {
    const ListaConsulta* l = listaConsulta(TipoConsulta);
    // Lists not flagged with alActivar (suppliers, countries, measures) wait for a search from the
    // box.
    if (l && l->alActivar) BuscarConsulta();
}

void frmConsultas::BuscarConsulta() {
    const ListaConsulta* l = listaConsulta(TipoConsulta);
    if (!l) return;
    // e.g. code 40 runs ruxGetGastosCompra with OPCION "B" and CONSULTA set to the typed text.
    const Command cmd = l->procedimiento
                            ? Command::proc(QString::fromUtf8(l->procedimiento))
                                  .p(QString::fromUtf8(l->pOpcion), QString::fromUtf8(l->opcion))
                                  .p(QString::fromUtf8(l->pConsulta), Consulta->text())
                            : Command::sql(QStringLiteral("SELECT * FROM DOCUMENTOS_GASTOS ORDER BY DESCRIPCION"));
    // Cleared first so that rows of an earlier search or code do not remain.
    lvData->Clear();
    const Recordset rs = Ejecutar(cmd);
    Llenar(rs, l->campos);
}

void frmConsultas::Elegir() {
    QTreeWidgetItem* item = lvData->selectedItem();
    // With nothing selected, Item(1) is chosen.
    if (!item) item = lvData->Item(1);
    const DestinoConsulta* d = destinoConsulta(TipoConsulta);
    if (d && item) {
        // When the opener is not loaded, ControlDe gives nullptr and nothing is written.
        QWidget* origen = Ventanas::cargada(QString::fromUtf8(d->ventana));
        QWidget* campo = ControlDe(origen, QString::fromUtf8(d->campo));
        if (campo) {
            if (d->colTag >= 0) SetTag(campo, ListView::SubItem(item, d->colTag));
            if (d->colTexto >= 0) PonerTexto(campo, ListView::SubItem(item, d->colTexto));
        }
        // A missing second control is skipped by PonerTexto, which does nothing on null.
        if (d->segundo) PonerTexto(ControlDe(origen, QString::fromUtf8(d->segundo)), ListView::SubItem(item, d->colSegundo));
    }
    // The window closes even when nothing was written, for example with an empty list or a code
    // that has no destination.
    close();
}

void frmConsultas::EscEnLista() {
    // Esc in the list goes back to the search box while that box is visible, and otherwise closes
    // the window.
    if (Consulta->isVisible())
        Consulta->setFocus(Qt::OtherFocusReason);
    else
        close();
}

void frmConsultas::AlCerrar() {
    // Only a destination window that is still loaded gets control back; an unknown code returns to
    // no window.
    if (const DestinoConsulta* d = destinoConsulta(TipoConsulta))
        if (auto* origen = Ventanas::cargada(QString::fromUtf8(d->ventana))) Devolver(origen);
}

}  // namespace orv
