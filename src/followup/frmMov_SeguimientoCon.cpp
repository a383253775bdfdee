/*
 * Shows the purchase follow-up board: Cargar fills the status, agency, search-key and order-type
 * choices, and GetDataSeguimiento runs the chosen search and fills one grid row per order, column
 * by column, from the kCol table. A typed cell goes through AntesDeEditar and DespuesDeEditar to
 * GuardarFecha, GuardarMarca or GuardarTexto, which store it with ruxSetOrdenesCompra options "X",
 * "Y" or "Z" and put m_anterior back on a refusal or a server error. Pick-list columns open
 * zConsultas, and the right-click menu opens zFiltro; both read shared globals that are set just
 * before. The toolbar opens child windows on the current row, whose hidden column 1 holds the
 * order id.
 */
#include "followup/frmMov_SeguimientoCon.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyle>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "followup/comun.h"
#include "lookup/zfiltro.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/office/error.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/menuemergente.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forma.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// One kCol entry per grid column, 0 to 38. Numbers used elsewhere in this file index the same
// table: 1 order id, 12 and 13 document marks, 26 policy, 30 lead time, 31 remarks, 37 sale type.
constexpr int kColumnas = 39;
// Prefix on the heading of a filtered column. GetDataSeguimiento and the "Eliminar Filtro" item
// strip it.
const QString kMarca = QStringLiteral("[F]");
// The edit mask of every editable date column. AntesDeEditar recognises a date column only by this
// exact mask.
const QString kMascaraFecha = QStringLiteral("##-##-####");
// The display format of stored dates. GetDataSeguimiento writes the same format as a literal for
// the loaded ones.
const QString kFormatoFecha = QStringLiteral("dd-MMM-yyyy");

// Cells marked Ninguna or Lista cannot be typed into. Hito and Fecha are stored the same way; the
// order check in GuardarFecha goes by the column range 5 to 10, which is exactly the Hito entries.
enum class Edicion { Ninguna, Hito, Fecha, Marca, Texto, Porcentaje, LeadTime, Lista };

// One column of the grid: heading, key, result column and how it is edited.
struct ColumnaSeguimiento {
    const char* titulo;
    const char* clave;
    // Only columns 0 and 19 have no field, so they are never filled.
    const char* campo;  // nullptr: not filled
    // Chooses how GetDataSeguimiento writes the value. Any letter other than 'D', 'C' or 'N' is
    // shown as plain text.
    char forma;         // 'T' text, 'D' date, 'C' check mark, 'N' whole number
    // Given to the grid column. The column filter goes by it, as the last entry shows.
    TipoDato tipo;
    Edicion edicion;
};

const ColumnaSeguimiento kCol[kColumnas] = {
    {"", "", nullptr, 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"ID", "", "NUMERO", 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"Orden No.", "", "OC", 'T', TipoDato::Texto, Edicion::Ninguna},
    {"Proveedor", "", "NOMBRE", 'T', TipoDato::Texto, Edicion::Ninguna},
    {"Fecha Orden", "", "FECHA", 'D', TipoDato::Fecha, Edicion::Ninguna},
    {"Fecha Proyectada", "FDP", "FDP", 'D', TipoDato::Fecha, Edicion::Hito},
    {"Fecha de Despacho", "FDD", "FDD", 'D', TipoDato::Fecha, Edicion::Hito},
    {"Fecha de Embarque", "FDE", "FDE", 'D', TipoDato::Fecha, Edicion::Hito},
    {"Fecha de Arribo al Pais", "FDA", "FDA", 'D', TipoDato::Fecha, Edicion::Hito},
    {"Fecha de Arribo Almacen Fiscal", "FDF", "FDF", 'D', TipoDato::Fecha, Edicion::Hito},
    {"Fecha Arribo a Bodega", "FDB", "FDB", 'D', TipoDato::Fecha, Edicion::Hito},
    {"Almacen Fiscal", "", "AlmacenFiscal", 'T', TipoDato::Texto, Edicion::Lista},
    {"Copia de Docs.", "CP", "DocCopias", 'C', TipoDato::Booleano, Edicion::Marca},
    {"Docs. Originales", "OG", "DocOriginales", 'C', TipoDato::Booleano, Edicion::Marca},
    {"B/L, AWB, CP", "BL", "BL", 'T', TipoDato::Texto, Edicion::Texto},
    {"Contenedor", "CON", "CONTENEDOR", 'T', TipoDato::Texto, Edicion::Texto},
    {"IdTransporte", "", "IDTRANSPORTE", 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"Transporte Internacional", "", "TRANSPORTE", 'T', TipoDato::Texto, Edicion::Lista},
    {"Factura Proveedor", "FP", "FACTURAPROVEEDOR", 'T', TipoDato::Texto, Edicion::Texto},
    {"IdBodega", "", nullptr, 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"Bodega Destino", "", "BODEGA", 'T', TipoDato::Texto, Edicion::Lista},
    {"Puerto, Aeropuerto o Frontera", "", "PAF", 'T', TipoDato::Texto, Edicion::Lista},
    {"Transporte Local", "", "TRANSPORTELOCAL", 'T', TipoDato::Texto, Edicion::Lista},
    {"Gestor Aduanal", "", "GESTORADUANAL", 'T', TipoDato::Texto, Edicion::Lista},
    {"Fecha Inicio Demora", "DEM", "FDEMORA", 'D', TipoDato::Fecha, Edicion::Fecha},
    {"Fecha de Pago", "PGO", "FPAGO", 'D', TipoDato::Fecha, Edicion::Fecha},
    {"Poliza", "POL", "Poliza", 'T', TipoDato::Texto, Edicion::Texto},
    {"% Pagado", "", "PPagado", 'T', TipoDato::Decimal, Edicion::Porcentaje},
    {"Termino de Pago", "", "TerminoDePago", 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"ETA Requerido", "ETAR", "ETAR", 'D', TipoDato::Fecha, Edicion::Fecha},
    {"Lead Time", "LT", "LEADTIME", 'N', TipoDato::Entero, Edicion::LeadTime},
    {"Observaciones", "Obser", "NINTERNA", 'T', TipoDato::Texto, Edicion::Texto},
    {"Fecha Originales", "FAPTO", "FAPTO", 'D', TipoDato::Fecha, Edicion::Fecha},
    {"Fecha Expediente", "FABOD", "FABOD", 'D', TipoDato::Fecha, Edicion::Fecha},
    {"Intcoterm", "", "Incoterm", 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"Origen Proveedor", "", "PaisProveedor", 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"Origen OC", "", "PaisOC", 'T', TipoDato::Ninguno, Edicion::Ninguna},
    {"Tipo Venta", "", "TipoVenta", 'T', TipoDato::Ninguno, Edicion::Lista},
    // Shows its dates but has no data type: the column filter ignores it.
    {"Fecha E. Cliente", "FECTE", "FechaECliente", 'D', TipoDato::Ninguno, Edicion::Fecha},
};

// The pick lists of the board's columns.
struct ListaColumna {
    // The grid column whose double-click opens the pick list.
    int columna;
    // Copied into TipoConsulta for zConsultas.
    short codigo;
    // Copied into ModoConsulta for zConsultas.
    const char* modo;
};

// Each of the seven columns with Edicion::Lista (11, 17, 20, 21, 22, 23, 37) appears exactly once.
const ListaColumna kListas[] = {
    {17, 6, "ESP1"}, {20, 12, "ESP2"}, {11, 17, "ESP5"}, {21, 5, "ESP6"},
    {22, 6, "ESP8"}, {23, 20, "ESP9"}, {37, 39, "SEG37"},
};

// The searches by the first letter of the search key.
struct Busqueda {
    // Compared with the first letter of the key chosen in cbBusqueda.
    char letra;
    const char* opcion;
};

// For example, "Contenedor" starts with 'C' and sends OPCION "10". A letter not in the table keeps
// the default "O", the same option 'P' gives.
const Busqueda kBusquedas[] = {
    {'P', "O"}, {'O', "9"}, {'C', "10"}, {'T', "11"}, {'B', "12"}, {'F', "13"}, {'A', "25"},
};

// Each key starts with a different letter, and that letter is all the search looks at.
const QStringList kClavesBusqueda = {"Proveedor",  "Orden de Compra",   "Contenedor",     "Transporte",
                                     "BL/AWB/CP",  "Factura Proveedor", "Articulo en OC."};

// Milestone columns 5 to 10 must stay in non-decreasing date order. Column 4, the order date,
// bounds them from below but is never edited.
constexpr int kPrimerHito = 5;
constexpr int kUltimoHito = 10;

// A number typed into a cell: digits with an optional sign and decimal point.
bool EsNumero(const QString& texto, double* valor) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (ok && valor) *valor = v;
    return ok;
}

}  // namespace

frmMov_SeguimientoCon::frmMov_SeguimientoCon() : Ventana(QStringLiteral("frmMov_SeguimientoCon")) {
    setWindowTitle(QStringLiteral("Seguimiento Compras"));
    resize(tw(15600), tw(9600));

    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setGeometry(0, 0, tw(15600), tw(840));
    Toolbar1->AgregarBoton(QStringLiteral("Estatus"), QStringLiteral("A"), QString(),
                           style()->standardIcon(QStyle::SP_FileDialogInfoView));
    Toolbar1->AgregarBoton(QStringLiteral("Notas"), QStringLiteral("B"), QString(),
                           style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Toolbar1->AgregarBoton(QStringLiteral("Gastos"), QStringLiteral("C"), QString(),
                           style()->standardIcon(QStyle::SP_DriveFDIcon));
    Toolbar1->AgregarBoton(QStringLiteral("Log"), QStringLiteral("D"), QString(),
                           style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Toolbar1->AgregarBoton(QStringLiteral("Excel"), QStringLiteral("X"), QString(),
                           style()->standardIcon(QStyle::SP_DialogSaveButton));
    Toolbar1->AgregarBoton(QStringLiteral("Salida"), QStringLiteral("S"), QString(),
                           style()->standardIcon(QStyle::SP_DialogCloseButton));

    Rotulo(this, QStringLiteral("Status:"), {120, 1005, 1050, 300});
    cbStatus = new DataCombo(QStringLiteral("cbStatus"), this);
    cbStatus->setGeometry(tw(1200), tw(960), tw(5415), tw(375));
    cbStatus->setSoloLista(true);
    Rotulo(this, QStringLiteral("Buscar Por:"), {120, 1485, 1050, 300});
    cbBusqueda = new QComboBox(this);
    cbBusqueda->setObjectName(QStringLiteral("cbBusqueda"));
    cbBusqueda->setGeometry(tw(1200), tw(1440), tw(5415), tw(375));
    Rotulo(this, QStringLiteral("Filtro:"), {120, 1965, 1050, 300});
    Consulta = new QLineEdit(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Consulta->setGeometry(tw(1200), tw(1920), tw(5415), tw(375));
    FiltrarTeclas(Consulta, {Filtro::Mayusculas});
    SeleccionarAlEnfocar(Consulta);

    Rotulo(this, QStringLiteral("Agencia:"), {6840, 1005, 1050, 300});
    IdAgencia = new QComboBox(this);
    IdAgencia->setObjectName(QStringLiteral("IdAgencia"));
    IdAgencia->setGeometry(tw(7920), tw(960), tw(3855), tw(375));
    Rotulo(this, QStringLiteral("Tipo:"), {6840, 1485, 1050, 300});
    TipoOrden = new DataCombo(QStringLiteral("TipoOrden"), this);
    TipoOrden->setGeometry(tw(7920), tw(1440), tw(3855), tw(375));
    TipoOrden->setSoloLista(true);
    Rotulo(this, QStringLiteral("Tipo Venta:"), {6840, 1965, 1050, 300});
    TipoVenta = new DataCombo(QStringLiteral("TipoVenta"), this);
    TipoVenta->setGeometry(tw(7920), tw(1920), tw(3855), tw(375));
    TipoVenta->setSoloLista(true);

    vsData = new Grid(QStringLiteral("vsData"), this);
    // The grid fills the window below the filters; resizeEvent keeps the same right and bottom
    // margins.
    vsData->setGeometry(tw(120), tw(2400), width() - tw(345), height() - tw(2925));
    vsData->setCols(kColumnas);
    vsData->setRows(1);
    vsData->setColWidth(0, 225);
    for (int c = 0; c < kColumnas; ++c) {
        const ColumnaSeguimiento& k = kCol[c];
        vsData->setTextMatrix(0, c, QString::fromUtf8(k.titulo));
        vsData->setColKey(c, QString::fromLatin1(k.clave));
        vsData->setColDataType(c, k.tipo);
        // Only editable date columns get the mask. The order date in column 4 has none.
        if (k.forma == 'D' && k.edicion != Edicion::Ninguna) vsData->setColEditMask(c, kMascaraFecha);
    }
    // Lead time, column 30, takes at most three digits.
    vsData->setColEditMask(30, QStringLiteral("###"));
    vsData->setColFormat(30, QStringLiteral("###"));
    vsData->setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    // The order id, transport id and warehouse id stay hidden. Column 1 still identifies the order
    // in every store call and every child window.
    for (int c : {1, 16, 19}) vsData->setColHidden(c, true);
    EnsancharEncabezados(vsData);  // the empty board shows its headings whole
    vsData->setEditable(true);

    mnFiltros = new MenuEmergente(QStringLiteral("mnFiltros"), this);
    mnFiltros->setTitle(QStringLiteral("Filtros"));
    mnFiltros->Agregar(QStringLiteral("mnSubFiltros"), QStringLiteral("Aplicar Filtro"));
    mnFiltros->Agregar(QStringLiteral("mnSubFiltros"), QStringLiteral("Eliminar Filtro"));

    // Each data combo keeps the id of the item the user picked in its Tag.
    for (DataCombo* combo : {cbStatus, TipoOrden, TipoVenta})
        on(combo, &DataCombo::ItemChange, [combo](int fila) { SetTag(combo, combo->Columns(fila, 1)); });

    // Each toolbar key letter goes to Comando.
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& key) { Comando(key); });
    // Enter in the filter box runs the search. Down moves into the board only when it has an order
    // row. Esc in the board goes back to the filter box.
    alTecla(Consulta, FaseTecla::Presionada, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        GetDataSeguimiento();
        return true;
    });
    alTecla(Consulta, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down) return false;
        if (vsData->Rows() > 1) vsData->setFocus(Qt::OtherFocusReason);
        return true;
    });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape) return false;
        Consulta->setFocus(Qt::OtherFocusReason);
        return true;
    });
    on(vsData, &Grid::BeforeEdit, [this](int fila, int col, bool& cancelar) { AntesDeEditar(fila, col, cancelar); });
    on(vsData, &Grid::AfterEdit, [this](int fila, int col) { DespuesDeEditar(fila, col); });
    // A double-click opens a pick list only on a Lista column; on any other column AbrirConsulta
    // does nothing.
    on(vsData, &Grid::cellDoubleClicked, [this](int fila, int col) { AbrirConsulta(fila, col); });
    // Only a right click reaches the filter menu.
    on(vsData, &Grid::MouseUp, [this](Qt::MouseButton boton, int fila, int col) { MenuFiltros(boton, fila, col); });
    on(mnFiltros, &MenuEmergente::Elegido, [this](int indice, const QString&) { Filtro(indice); });
}

void frmMov_SeguimientoCon::Cargar() {
    // Purchase statuses, each drawn in its colour, after the item for all.
    cbStatus->Clear();
    // Tag "0" goes with the first item and means every status. The Tag later goes to the search as
    // IdStatus.
    SetTag(cbStatus, QStringLiteral("0"));
    cbStatus->AddItem(QStringList{QStringLiteral("TODOS LOS STATUS"), QStringLiteral("0")});
    const Recordset st = Ejecutar(Command::proc(QStringLiteral("ruxGetStatusCompra")).p(QStringLiteral("Opcion"), "A"));
    for (int r = 0; r < st.RecordCount(); ++r) {
        cbStatus->AddItem(QStringList{st.valor(r, "Descripcion").str(), st.valor(r, "IdStatus").str()});
        // Statuses without a colour keep the default background.
        if (!st.valor(r, "Color").esNulo()) {
            const QColor color = vbColor(quint32(st.valor(r, "Color").num()));
            cbStatus->setItemData(cbStatus->count() - 1, color, Qt::BackgroundRole);
        }
    }
    cbStatus->setCurrentRow(0);

    IdAgencia->clear();
    const Recordset ag = Ejecutar(Command::sql(QStringLiteral("Select IdAgencia, Nombre From Agencias Order By Indice")));
    for (int r = 0; r < ag.RecordCount(); ++r)
        IdAgencia->addItem(ag.valor(r, "IdAGencia").str() + QStringLiteral(" - ") + ag.valor(r, "Nombre").str());
    // The first agency is chosen, or none when there are no agencies.
    IdAgencia->setCurrentIndex(IdAgencia->count() > 0 ? 0 : -1);

    cbBusqueda->clear();
    cbBusqueda->addItems(kClavesBusqueda);
    cbBusqueda->setCurrentIndex(0);

    LlenarComboLista(TipoOrden, QStringLiteral("Descripcion"), QStringLiteral("idTipoOC"),
                     Command::sql(QStringLiteral("SELECT IDTIPOOC, IDTIPOOC + ' - ' + TIPOOC AS DESCRIPCION "
                                                 "FROM TIPOSOC ORDER BY IDTIPOOC")));
    LlenarComboLista(TipoVenta, QStringLiteral("TipoVenta"), QStringLiteral("IdTV"),
                     Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), "44"));
    // A blank item with id 0 lets the user choose no sale type. Nothing is selected when loading
    // finishes.
    TipoVenta->AddItem(QStringList{QString(), QStringLiteral("0")});
    TipoVenta->setCurrentRow(-1);

    // The board is emptied down to its heading row until the first search.
    vsData->setRows(1);
}

void frmMov_SeguimientoCon::GetDataSeguimiento() {
    // The new rows are unfiltered, so every filter mark comes off the headings as well.
    vsData->setRows(1);
    for (int c = 1; c < kColumnas; ++c) {
        const QString titulo = vsData->TextMatrix(0, c);
        if (titulo.startsWith(kMarca)) vsData->setTextMatrix(0, c, QString(titulo).remove(kMarca));
    }

    // The chosen key only picks the OPCION. The filter text goes as NOMPROV whatever the key is.
    const QString clave = cbBusqueda->currentText();
    const QChar letra = clave.isEmpty() ? QChar() : clave.at(0);
    QString opcion = QStringLiteral("O");
    for (const Busqueda& b : kBusquedas)
        if (letra == QLatin1Char(b.letra)) opcion = QString::fromLatin1(b.opcion);
    // The Tags hold text; a whole value like "3" goes out as an integer, and "2.5" as a decimal.
    auto numero = [](const QString& tag) { return NumeroDesnudo(ValNumero(tag)); };
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), opcion)
                                      .p(QStringLiteral("NOMPROV"), Consulta->text())
                                      .p(QStringLiteral("IdStatus"), numero(orv::Tag(cbStatus)))
                                      .p(QStringLiteral("Tipo"), orv::Tag(TipoOrden))
                                      .p(QStringLiteral("TipoVenta"), numero(orv::Tag(TipoVenta)))
                                      .p(QStringLiteral("IdAgencia"), IdAgencia->currentText().left(2)));

    // The result's columns, looked up once.
    int campos[kColumnas];
    // A field missing from the result gets -1, and the loop below then asks for it by name on
    // every row.
    for (int c = 0; c < kColumnas; ++c) campos[c] = kCol[c].campo ? rs.indice(QString::fromLatin1(kCol[c].campo)) : -1;
    const int colColor = rs.indice(QStringLiteral("COLOR"));
    // Repainting stays off during the fill and is switched on again after AutoSize.
    vsData->setUpdatesEnabled(false);
    vsData->setRows(1 + rs.RecordCount());
    bool ultimaPintada = false;
    // Column 0 is never written; each row starts at column 1.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = i + 1;
        for (int c = 1; c < kColumnas; ++c) {
            const ColumnaSeguimiento& k = kCol[c];
            if (!k.campo) continue;
            const auto v = campos[c] >= 0 ? rs.valor(i, campos[c]) : rs.valor(i, QString::fromLatin1(k.campo));
            switch (k.forma) {
            case 'D':
                // A null date leaves the cell empty.
                vsData->setTextMatrix(r, c, v.esNulo() ? QString() : FormatoFecha(v.fechaHora(), QStringLiteral("dd-MMM-yyyy")));
                break;
            case 'C':
                // The mark is ticked only for a value of exactly 1; null or any other value leaves
                // it clear.
                vsData->setCellChecked(r, c, !v.esNulo() && v.num() == 1);
                break;
            case 'N':
                // A null value leaves the cell empty; any other value is truncated to a whole
                // number.
                vsData->setTextMatrix(r, c, v.esNulo() ? QString() : QString::number(qint64(v.num())));
                break;
            default:
                vsData->setTextMatrix(r, c, v.str());
                break;
            }
        }
        // The row in its status colour.
        const auto color = colColor >= 0 ? rs.valor(i, colColor) : rs.valor(i, QStringLiteral("COLOR"));
        // After the loop this flag describes only the last result row.
        ultimaPintada = !color.esNulo();
        // The colour covers columns 1 to 38 of the row.
        if (ultimaPintada) vsData->setCell(PropCelda::BackColor, r, 1, r, kColumnas - 1, vbColor(quint32(color.num())));
    }
    // The current cell: back at the top when the last row was painted, else
    // on the last row.
    if (rs.RecordCount() > 0) {
        // Example: with 5 rows, Select(5, 1); then, if row 5 had a COLOR, Select(1, 1).
        vsData->Select(rs.RecordCount(), 1);
        if (ultimaPintada) vsData->Select(1, 1);
    }
    vsData->AutoSize(1, kColumnas - 1);
    vsData->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- editing

void frmMov_SeguimientoCon::AntesDeEditar(int fila, int col, bool& cancelar) {
    // Refuses columns outside the table and columns marked Ninguna or Lista. Lista columns change
    // only through AbrirConsulta.
    if (col < 0 || col >= kColumnas || kCol[col].edicion == Edicion::Ninguna || kCol[col].edicion == Edicion::Lista) {
        cancelar = true;
        return;
    }
    // Kept for DespuesDeEditar and the Guardar methods to put back on Esc, a refusal or a server
    // error. For dates it is the dd-MMM-yyyy text.
    m_anterior = vsData->TextMatrix(fila, col);
    // The masked editor takes the date's digits day-month-year.
    if (vsData->ColEditMask(col) == kMascaraFecha) {
        // An empty or unreadable date is left as it is for the editor.
        const QDate d = LeerFechaCelda(m_anterior);
        if (d.isValid()) vsData->setTextMatrix(fila, col, d.toString(QStringLiteral("dd-MM-yyyy")));
    }
}

void frmMov_SeguimientoCon::DespuesDeEditar(int fila, int col) {
    // Ignores the heading row and columns outside the table.
    if (fila < 1 || col < 0 || col >= kColumnas) return;
    if (vsData->EdicionCancelada()) {
        // Esc: the cell shows again what it showed before; nothing is stored.
        vsData->setTextMatrix(fila, col, m_anterior);
        return;
    }
    // Marca cells go to GuardarMarca, every typed text to GuardarTexto, and Lista or Ninguna to
    // nothing.
    switch (kCol[col].edicion) {
    case Edicion::Hito:
    case Edicion::Fecha: GuardarFecha(fila, col); break;
    case Edicion::Marca: GuardarMarca(fila, col); break;
    case Edicion::Texto:
    case Edicion::Porcentaje:
    case Edicion::LeadTime: GuardarTexto(fila, col); break;
    default: break;
    }
}

void frmMov_SeguimientoCon::GuardarFecha(int fila, int col) {
    const QString texto = vsData->TextMatrix(fila, col);
    // Only the full dd-MM-yyyy text that the mask produces is accepted.
    const QDate fecha = QDate::fromString(texto.trimmed(), QStringLiteral("dd-MM-yyyy"));
    // Every refusal shows its message and puts back the text shown before the edit.
    auto rechazar = [&](const QString& mensaje) {
        MsgError(mensaje);
        vsData->setTextMatrix(fila, col, m_anterior);
    };
    if (!fecha.isValid()) {
        rechazar(QStringLiteral("Ingrese una fecha Valida"));
        return;
    }
    // Example: a new Fecha de Embarque (column 7) must not be later than any filled date in
    // columns 8 to 10, nor earlier than any filled date in 6, 5 or 4. Empty cells are skipped and
    // equal dates pass. Dates outside 5 to 10 are only checked for being valid.
    if (col >= kPrimerHito && col <= kUltimoHito) {
        // Later milestones from the nearest one on, then earlier ones down
        // to the order's date.
        for (int i = col + 1; col < kUltimoHito && i <= kUltimoHito; ++i) {
            const QDate otra = LeerFechaCelda(vsData->TextMatrix(fila, i));
            if (otra.isValid() && fecha > otra) {
                rechazar(QStringLiteral("La ") + vsData->TextMatrix(0, col) + QStringLiteral(" Debe ser menor a la ") +
                         vsData->TextMatrix(0, i));
                return;
            }
        }
        // n runs down to column 4, the order date.
        for (int n = col - 1; n >= kPrimerHito - 1; --n) {
            const QDate otra = LeerFechaCelda(vsData->TextMatrix(fila, n));
            if (otra.isValid() && fecha < otra) {
                rechazar(QStringLiteral("La ") + vsData->TextMatrix(0, col) + QStringLiteral(" Debe ser mayor a la ") +
                         vsData->TextMatrix(0, n));
                return;
            }
        }
    }
    // Option "X" stores the date under the column's key, for example "FDE" for column 7, against
    // the order id from column 1.
    try {
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("Opcion"), "X")
                     .p(QStringLiteral("Numero"), vsData->TextMatrix(fila, 1).toLongLong())
                     .p(QStringLiteral("Tag"), vsData->ColKey(col))
                     .p(QStringLiteral("Fecha"), fecha)
                     .p(QStringLiteral("IdUsuario"), UsuarioActual));
    } catch (const DbError&) {
        // The error is raised again after the cell is put back, so the code that raised AfterEdit
        // still sees it.
        vsData->setTextMatrix(fila, col, m_anterior);  // the board shows only what was stored
        throw;
    }
    // The stored date shows as the loaded ones do.
    vsData->setTextMatrix(fila, col, FormatoFecha(QDateTime(fecha, QTime(0, 0)), kFormatoFecha));
}

// Columns 12 and 13 exclude each other on screen: ticking one clears the other. Only one "Y" call
// is made, for the clicked column's key.
void frmMov_SeguimientoCon::GuardarMarca(int fila, int col) {
    const bool marcada = vsData->CellChecked(fila, col);
    // Any column other than 12 is paired with 12; only 12 and 13 are Marca columns.
    const int otra = col == 12 ? 13 : 12;
    const bool otraAntes = vsData->CellChecked(fila, otra);
    if (marcada) vsData->setCellChecked(fila, otra, false);
    try {
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("Opcion"), "Y")
                     .p(QStringLiteral("Numero"), vsData->TextMatrix(fila, 1).toLongLong())
                     .p(QStringLiteral("Tag"), vsData->ColKey(col))
                     .p(QStringLiteral("Docs"), marcada ? 1 : 0)
                     .p(QStringLiteral("IdUsuario"), UsuarioActual));
    } catch (const DbError&) {
        // Both marks go back to how they were before the click.
        vsData->setCellChecked(fila, col, !marcada);
        vsData->setCellChecked(fila, otra, otraAntes);
        throw;
    }
}

// Option "Z" always carries the order id. The field is named by Tag, and the value's parameter
// name depends on the column.
void frmMov_SeguimientoCon::GuardarTexto(int fila, int col) {
    QString texto = vsData->TextMatrix(fila, col);
    Command cmd = Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                      .p(QStringLiteral("Opcion"), "Z")
                      .p(QStringLiteral("Numero"), vsData->TextMatrix(fila, 1).toLongLong());
    double valor = 0;
    switch (kCol[col].edicion) {
    case Edicion::Porcentaje:
        if (!EsNumero(texto, &valor)) {
            MsgError(QStringLiteral("Este campo es numerico"));
            vsData->setTextMatrix(fila, col, m_anterior);
            return;
        }
        // The accepted range is 0 to 100 inclusive: "100" passes and "100.5" is refused. The text
        // itself, not a parsed number, is sent as PPago.
        if (ValNumero(texto) < 0 || ValNumero(texto) > 100) {
            MsgError(QStringLiteral("Este campo puede tener un valor de 0 a 100 unicamente"));
            vsData->setTextMatrix(fila, col, m_anterior);
            return;
        }
        cmd.p(QStringLiteral("Tag"), "PP").p(QStringLiteral("PPago"), texto);
        break;
    case Edicion::LeadTime:
        // The mask's free places are not part of the number.
        texto = texto.remove(QLatin1Char('_')).trimmed();
        if (!EsNumero(texto, &valor)) {
            MsgError(QStringLiteral("El campo es numerico"));
            vsData->setTextMatrix(fila, col, m_anterior);
            return;
        }
        // The cell shows the cleaned number.
        vsData->setTextMatrix(fila, col, texto);
        cmd.p(QStringLiteral("Tag"), "LT").p(QStringLiteral("LeadTime"), NumeroDesnudo(ValNumero(texto)));
        break;
    default:
        // Remarks (31) go as Obser with Tag "OS". The policy (26) goes as Poliza with its own key.
        // The other text columns (14, 15, 18) go as BL with their own keys.
        if (col == 31)
            cmd.p(QStringLiteral("Tag"), "OS").p(QStringLiteral("Obser"), texto);
        else
            cmd.p(QStringLiteral("Tag"), vsData->ColKey(col)).p(col == 26 ? QStringLiteral("Poliza") : QStringLiteral("BL"), texto);
        break;
    }
    cmd.p(QStringLiteral("IdUsuario"), UsuarioActual);
    try {
        Ejecutar(cmd);
    } catch (const DbError&) {
        // The cell is put back and the error raised again, as GuardarFecha does.
        vsData->setTextMatrix(fila, col, m_anterior);
        throw;
    }
}

// A pick-list column: the pick list stores the choice and writes the cell.
void frmMov_SeguimientoCon::AbrirConsulta(int fila, int col) {
    // Needs an order row; a double-click on the heading does nothing.
    if (vsData->Rows() < 2 || fila < 1) return;
    for (const ListaColumna& l : kListas) {
        if (l.columna != col) continue;
        // TipoConsulta, ModoConsulta and FormaOrigen are shared with zConsultas and are set just
        // before it opens.
        TipoConsulta = l.codigo;
        ModoConsulta = QString::fromLatin1(l.modo);
        FormaOrigen = this;
        // Only the sale-type column sets BuscarAlAbrir; the other columns leave it as it was.
        if (col == 37) BuscarAlAbrir = -1;
        Ventana* z = Ventanas::obtener(QStringLiteral("zConsultas"));
        if (!z) return;
        // The Tag holds the row to write back into: the current row when there is one, otherwise
        // the row that was clicked.
        z->Tag = QString::number(vsData->Row() >= 1 ? vsData->Row() : fila);
        AbrirHija(z);
        return;
    }
}

// ---------------------------------------------------------------- commands

bool frmMov_SeguimientoCon::HayFilaActual() const { return vsData->Rows() > 1 && vsData->Row() >= 1; }

// Excel and exit work even on an empty board. Every other key needs a current order row.
void frmMov_SeguimientoCon::Comando(const QString& key) {
    if (key == QLatin1String("X")) {
        ExportarExcel();
        return;
    }
    if (key == QLatin1String("S")) {
        close();
        return;
    }
    if (!HayFilaActual()) return;
    const int r = vsData->Row();
    if (key == QLatin1String("A")) {
        // Status and notes receive the order id in their own Tag.
        AbrirHijaDeFila(QStringLiteral("frmMov_OrdenesStat"), vsData->TextMatrix(r, 1));
    } else if (key == QLatin1String("B")) {
        AbrirHijaDeFila(QStringLiteral("frmMov_SeguimientoNotas"), vsData->TextMatrix(r, 1));
    } else if (key == QLatin1String("C")) {
        // Expenses receive an empty Tag, so AbrirHijaDeFila puts the id in label OC's Tag and also
        // fills Fecha.
        AbrirHijaDeFila(QStringLiteral("frmMov_SeguimientoGastos"), QString());
    } else if (key == QLatin1String("D")) {
        // The log window is opened directly: there is no registration check and no labels are
        // filled, only its Tag.
        FormaOrigen = this;
        if (Ventana* w = Ventanas::obtener(QStringLiteral("frmMov_OrdenCompraLog"))) {
            w->Tag = vsData->TextMatrix(r, 1);
            AbrirHija(w);
        }
    }
}

// A child window on the current order: the order in its Tag (or in the Tag
// of its label OC), the order number and the supplier in its labels.
void frmMov_SeguimientoCon::AbrirHijaDeFila(const QString& clase, const QString& tag) {
    // A class name that is not registered opens nothing and shows no message.
    if (!Ventanas::registrada(clase)) return;  // not part of this installation yet
    Ventana* w = Ventanas::obtener(clase);
    if (!w) return;
    const int r = vsData->Row();
    w->Tag = tag;
    // A label the child window lacks is skipped.
    auto poner = [w](const QString& nombre, const QString& texto) {
        if (auto* l = w->control<QLabel>(nombre)) l->setText(texto);
    };
    poner(QStringLiteral("OC"), vsData->TextMatrix(r, 2));
    poner(QStringLiteral("Proveedor"), vsData->TextMatrix(r, 3));
    // Only with an empty tag does label OC carry the order id in its Tag and does Fecha get the
    // order date.
    if (tag.isEmpty()) {
        SetTag(w->control(QStringLiteral("OC")), vsData->TextMatrix(r, 1));
        poner(QStringLiteral("Fecha"), vsData->TextMatrix(r, 4));
    }
    AbrirHija(w);
}

// Opens the documents window on the current order, with the order id in label OC's Tag.
void frmMov_SeguimientoCon::AbrirDocumentos() {
    if (!HayFilaActual()) return;
    AbrirHijaDeFila(QStringLiteral("frmMov_SeguimientoDocumentos"), QString());
}

// The whole grid from cell A1: the fixed first column, the heading row and
// the hidden columns; rows hidden by a filter are left out.
void frmMov_SeguimientoCon::ExportarExcel() {
    office::GridExport g;
    const auto filas = vsData->toRows(0, 0, vsData->Rows() - 1, vsData->Cols() - 1, true);
    for (int r = 0; r < filas.size(); ++r)
        if (r == 0 || !vsData->RowHidden(r)) g.cells.append(filas[r]);
    // The heading row is bold and the columns are fitted to their contents.
    g.boldRows.insert(0);
    g.fitColumns = true;
    // The heading row is current afterwards, with the whole grid selected.
    vsData->setCurrentIndex(QModelIndex());
    vsData->selectAll();
    try {
        office::EntregarGrilla(g);
    } catch (const office::ErrorLibro& e) {
        MsgError(e.mensaje());
    }
}

// ---------------------------------------------------------------- column filter

void frmMov_SeguimientoCon::MenuFiltros(Qt::MouseButton boton, int, int col) {
    if (boton != Qt::RightButton) return;
    // ColumnaFiltro records the column on every right click, even when no menu follows.
    ColumnaFiltro = col;
    if (vsData->Rows() < 2 || col < 1) return;  // no order row, or outside any column
    // The menu opens at the cursor, converted into window coordinates in twips for Mostrar.
    const QPoint p = mapFromGlobal(QCursor::pos());
    mnFiltros->Mostrar(this, aTwips(p.x()), aTwips(p.y()));
}

void frmMov_SeguimientoCon::Filtro(int indice) {
    // Item 0, "Aplicar Filtro", hands the board to zFiltro through GridFiltro and FormaOrigen. Any
    // other item removes the filter.
    if (indice == 0) {
        GridFiltro = vsData;
        FormaOrigen = this;
        if (Ventana* z = Ventanas::obtener(QStringLiteral("zFiltro"))) AbrirHija(z);
        return;
    }
    // Every row again, and the headings without their marks.
    for (int r = 1; r < vsData->Rows(); ++r) vsData->setRowHidden(r, false);
    for (int c = 1; c < kColumnas; ++c) {
        const QString titulo = vsData->TextMatrix(0, c);
        if (titulo.startsWith(kMarca)) vsData->setTextMatrix(0, c, QString(titulo).remove(kMarca));
    }
}

// ---------------------------------------------------------------- window

void frmMov_SeguimientoCon::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    // While minimized nothing is moved. The grid size is clamped so it never goes negative.
    if (isMinimized()) return;
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->height());
    vsData->resize(qMax(0, width() - tw(345)), qMax(0, height() - tw(2925)));
}

void frmMov_SeguimientoCon::AlCerrar() {
    // Closing calls MostrarMenu only when the window's Tag is "M".
    if (Tag == QLatin1String("M")) MostrarMenu();
}

}  // namespace orv
