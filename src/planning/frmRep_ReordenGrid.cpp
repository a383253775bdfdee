// The rows of one reorder run, filtered by family and subfamily, with their
// marks and colours, the article detail and the hand-over to the
// spreadsheet program.
#include <QResizeEvent>

#include "planning/comun.h"
#include "planning/planning.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/office/error.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

using namespace planning;

namespace {

// Fixed column 0 plus the 21 field columns of kCampos.
constexpr int kColumnas = 22;
// Shown as the first entry of both combos; its id is 0 for the family and 99999 for the subfamily.
const QString kTodas = QStringLiteral("** TODAS **");

// The background of the figure columns, by grid column.
struct Relleno {
    // Inclusive range of grid columns that share one colour.
    int desde, hasta;
    QColor color;
};
// Used for the grid's data rows and again for the export, where each column is shifted by 2
// because the exported block starts at grid column 2.
const Relleno kRellenos[] = {
    {7, 7, QColor(192, 192, 255)},   {8, 8, QColor(192, 255, 192)},   {10, 14, QColor(255, 255, 192)},
    {15, 15, QColor(255, 192, 255)}, {16, 16, QColor(255, 192, 128)}, {17, 18, QColor(192, 255, 255)},
};

// The procedure's columns, by grid column from 1.
const char* const kCampos[] = {"TIPO_COMPRA", "IDTIPOARTICULO", "SUBFAMILIA", "IDARTICULO", "DESCRIPCION", "TIPO",
                               "VENTAS",      "ULTIMOMES",      "PROMEDIO",   "EXISTENCIA", "RESERVADO",   "PROGRAMADO",
                               "DISPONIBLE",  "PENDIENTE",      "SREAL",      "ROTACION",   "TRANSITO",    "TRASLADOS",
                               "Codigo_Proveedor", "COTIZAR",   "COMPRAR"};

}  // namespace

frmRep_ReordenGrid::frmRep_ReordenGrid() : Ventana(kGrid) {
    setWindowTitle(QStringLiteral("Punto de Reorden"));
    resize(tw(14340), tw(9990));

    // A hidden label used as a mode flag: the runs window puts "F" in it to select the
    // raw-material queries.
    Param1 = Nombrar(new QLabel(QStringLiteral("Label3"), this), QStringLiteral("Param1"));
    Param1->hide();
    Rotulo(this, QStringLiteral("Familia:"), {120, 180, 800, 285});
    Familia = Colocar(new DataCombo(QStringLiteral("Familia"), this), {960, 150, 3800, 330});
    Familia->setSoloLista(true);
    Rotulo(this, QStringLiteral("Sub Familia:"), {4920, 180, 1100, 285});
    SubFamilia = Colocar(new DataCombo(QStringLiteral("SubFamilia"), this), {6060, 150, 3600, 330});
    SubFamilia->setSoloLista(true);
    // A new family stores its id (second column) as the Tag and reloads the subfamilies, which
    // also resets the subfamily choice to ** TODAS **.
    on(Familia, &DataCombo::ItemChange, [this] {
        SetTag(Familia, Familia->Columns(1));
        CargarSubFamilias();
    });
    on(SubFamilia, &DataCombo::ItemChange, [this] { SetTag(SubFamilia, SubFamilia->Columns(1)); });
    cCargar = Boton(this, QStringLiteral("cCargar"), QStringLiteral("Cargar Información"), {9840, 120, 1950, 375});
    cExcel = Boton(this, QStringLiteral("cExcel"), QStringLiteral("Exportar a Excel"), {11880, 120, 1950, 375});
    on(cCargar, &QPushButton::clicked, [this] { CargarDatos(); });
    on(cExcel, &QPushButton::clicked, [this] { ExportarExcel(); });
    // The marks as the rows carry them.
    Label4 = Rotulo(this, QStringLiteral("Cursiva = Cotizar, Negrilla = Comprar"), {120, 570, 6000, 285}, QStringLiteral("Label4"));

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(kColumnas);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setSeleccionPorFila(true);
    const char* const titulos[] = {"",           "TipoCompra",  "IdTipoArticulo", "Sub Familia",  "Codigo",
                                   "Articulo",   "Tipo",        "Ventas",         "Ultimo Mes",   "Promedio",
                                   "Existencia", "Reservado",   "Programaciones", "Disponible",   "Pendiente Ing.",
                                   "Saldo Real", "Rotacion",    "Transito Intl.", "Transito Local (TRA)",
                                   "Codigo Proveedor", "Cotizar", "Comprar"};
    for (int c = 0; c < kColumnas; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    // The hidden columns still hold data: column 2 gives the type id for the detail window, and
    // columns 20 and 21 are read back by MarcarFila.
    for (int c : {1, 2, 19, 20, 21}) vsData->setColHidden(c, true);
    vsData->setColWidth(0, 210);
    vsData->setColAlignment(6, Qt::AlignLeft | Qt::AlignVCenter);
    // Columns 7 to 18 are the figures: doubles, two decimals, right aligned.
    for (int c = 7; c <= 18; ++c) {
        vsData->setColDataType(c, TipoDato::Doble);
        vsData->setColFormat(c, QStringLiteral("#,###.##"));
        vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    vsData->setGeometry(tw(120), tw(900), tw(13935), tw(7815));
    EnsancharEncabezados(vsData);
    alDobleClic(vsData, [this] { AbrirDetalle(); });
}

bool frmRep_ReordenGrid::materiasPrimas() const { return Param1->text() == QLatin1String("F"); }

QVariant frmRep_ReordenGrid::run() const { return Bare(Tag); }

// The grid grows only when the window is larger than its design size in both directions; any other
// size snaps back to the design size, so for example a window made taller but not wider returns to
// 14340 x 9990 twips.
void frmRep_ReordenGrid::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    if (isMinimized()) return;
    if (height() > tw(9990) && width() > tw(14340)) {
        vsData->resize(width() - tw(405), height() - tw(2175));
    } else if (size() != QSize(tw(14340), tw(9990))) {
        resize(tw(14340), tw(9990));
        vsData->resize(tw(13935), tw(7815));
    }
}

// Runs once per window instance: the title is set for raw-material mode, then families load, then
// subfamilies, which stop at ** TODAS ** because the family Tag is "0".
void frmRep_ReordenGrid::Activar() {
    if (m_activada) return;
    m_activada = true;
    if (materiasPrimas()) setWindowTitle(QStringLiteral("Punto de Reorde de Materias Primas segun Formulas Activas"));
    CargarFamilias();
    CargarSubFamilias();
}

// Always starts with ** TODAS ** and Tag "0"; for a stored run, the families come from option 08
// in raw-material mode and option 03 otherwise.
void frmRep_ReordenGrid::CargarFamilias() {
    Familia->Clear();
    Familia->AddItem(kTodas + QStringLiteral(";0"));
    Familia->setText(kTodas);
    SetTag(Familia, QStringLiteral("0"));
    if (Calculo) return;  // an unsaved computation is shown whole
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxRep_Reorden"))
                                      .p(QStringLiteral("OPCION"), materiasPrimas() ? "08" : "03")
                                      .p(QStringLiteral("IdReorden"), run()));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString id = rs.valor(r, "IdFamilia").str();
        Familia->AddItem(QStringList{id + QStringLiteral(" - ") + rs.valor(r, "DESCRIPCION").str(), id});
    }
}

// Resets to ** TODAS ** (99999) and queries only for a stored run with a specific family; the list
// ends with ** SIN SUBFAMILIA **, id 0.
void frmRep_ReordenGrid::CargarSubFamilias() {
    SubFamilia->Clear();
    SubFamilia->AddItem(kTodas + QStringLiteral(";99999"));
    SubFamilia->setText(kTodas);
    SetTag(SubFamilia, QStringLiteral("99999"));
    if (Calculo || orv::Tag(Familia) == QLatin1String("0")) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxRep_Reorden"))
                                      .p(QStringLiteral("Opcion"), materiasPrimas() ? "09" : "04")
                                      .p(QStringLiteral("IdReorden"), run())
                                      .p(QStringLiteral("IdFamilia"), orv::Tag(Familia)));
    for (int r = 0; r < rs.RecordCount(); ++r)
        SubFamilia->AddItem(QStringList{rs.valor(r, "DESCRIPCION").str(), rs.valor(r, "IdSubFamilia").str()});
    SubFamilia->AddItem(QStringLiteral("** SIN SUBFAMILIA **;0"));
}

void frmRep_ReordenGrid::CargarDatos() {
    vsData->setRows(1);
    // An unsaved computation runs its own command as it stands, and the family and subfamily
    // choices do not apply; a stored run uses option 07 or 05 with the chosen ids.
    const Command c = Calculo ? *Calculo
                              : Command::proc(QStringLiteral("ruxRep_Reorden"))
                                    .p(QStringLiteral("Opcion"), materiasPrimas() ? "07" : "05")
                                    .p(QStringLiteral("IdReorden"), run())
                                    .p(QStringLiteral("IdFamilia"), orv::Tag(Familia))
                                    .p(QStringLiteral("IdSubFamilia"), Bare(orv::Tag(SubFamilia)));
    const Recordset rs = Ejecutar(c);
    // Repainting is off while the rows are filled, and back on before the columns are auto-sized.
    vsData->setUpdatesEnabled(false);
    vsData->setRows(1 + rs.RecordCount());
    // The result's columns, looked up once.
    QVector<int> campos;
    // Column positions are looked up only when there are rows; AgregarFila is never called for an
    // empty result, so it never reads from an empty vector.
    if (rs.RecordCount() > 0)
        for (const char* campo : kCampos) campos << rs.indice(QString::fromLatin1(campo));
    for (int r = 0; r < rs.RecordCount(); ++r) AgregarFila(rs, r, campos);
    // The column fills, the same on every data row.
    if (vsData->Rows() > 1)
        for (const Relleno& f : kRellenos) vsData->setCell(PropCelda::BackColor, 1, f.desde, vsData->Rows() - 1, f.hasta, f.color);
    vsData->setUpdatesEnabled(true);
    vsData->AutoSize(1, vsData->Cols() - 1);
}

// Writes record r into grid row r + 1, columns 1 to 21, using the positions found in CargarDatos.
void frmRep_ReordenGrid::AgregarFila(const Recordset& rs, int r, const QVector<int>& campos) {
    const int fila = r + 1;
    // A column the result lacks is the database's error, as reading it by name gives.
    auto valor = [&](int c) { return campos[c - 1] >= 0 ? rs.valor(r, campos[c - 1]) : rs.valor(r, kCampos[c - 1]); };
    for (int c = 1; c <= 21; ++c) {
        const Campo v = valor(c);
        QString texto = v.str();
        // A null description shows as "ERROR", so an article without a name stands out.
        if (c == 5 && v.esNulo()) texto = QStringLiteral("ERROR");
        // Column 18 (TRASLADOS) is formatted here, with a null shown as 0.00.
        if (c == 18) texto = FormatoNumero(v.esNulo() ? 0.0 : v.num(), QStringLiteral("##,##0.00"));
        vsData->setTextMatrix(fila, c, texto);
    }
    // Only rows with COTIZAR or COMPRAR equal to 1 get a font mark.
    if (valor(20).num() == 1 || valor(21).num() == 1) MarcarFila(fila);
}

// Reads the flags back from the grid text: italic when column 20 is "1", bold when column 21 is
// "1", over the visible data columns 1 to 19; a row outside the data range is ignored.
void frmRep_ReordenGrid::MarcarFila(int fila) {
    if (fila < 1 || fila >= vsData->Rows()) return;
    vsData->setCell(PropCelda::FontItalic, fila, 1, fila, 19, vsData->TextMatrix(fila, 20).trimmed() == QLatin1String("1"));
    vsData->setCell(PropCelda::FontBold, fila, 1, fila, 19, vsData->TextMatrix(fila, 21).trimmed() == QLatin1String("1"));
}

void frmRep_ReordenGrid::AbrirDetalle() {
    const int fila = vsData->Row();
    if (fila < 1 || vsData->Rows() < 2) return;
    auto* d = Ventanas::obtener<frmRep_ReordenDetalle>(kDetalle);
    if (!d) return;
    // An unsaved computation hands its report id as the key of the run.
    SetTag(d->cCotizarAgregar, Calculo ? orv::Tag(vsData) : Tag);
    SetTag(d->lvCotizar, QString::number(fila));
    SetTag(d->ARTICULO, vsData->TextMatrix(fila, 4));
    d->ARTICULO->setText(vsData->TextMatrix(fila, 5));
    SetTag(d->TIPO, vsData->TextMatrix(fila, 2));
    d->TIPO->setText(vsData->TextMatrix(fila, 6));
    AbrirHija(d);
}

// Exports rows 0 to the last and columns 2 to 19 to the spreadsheet program; format and fill keys
// are positions within that block, with 0 being grid column 2.
void frmRep_ReordenGrid::ExportarExcel() {
    const int ultima = vsData->Rows() - 1;
    const int hasta = vsData->Cols() - 3;  // 19, "Codigo Proveedor"
    office::GridExport g;
    g.cells = vsData->toRows(0, 2, ultima, hasta, true);
    // Positions 1, 2, 3 and 17 (Sub Familia, Codigo, Articulo, Codigo Proveedor) use the "@" text
    // format, so the codes are not converted to numbers.
    for (int c : {1, 2, 3, 17}) g.columnFormats[c] = QStringLiteral("@");
    for (int c = 4; c <= 16; ++c) g.columnFormats[c] = QStringLiteral("#,##0.00_);(#,##0.00)");
    for (const Relleno& f : kRellenos)
        for (int c = f.desde; c <= f.hasta; ++c) g.columnFills[c - 2] = f.color;
    // Row 0 of the block is the header row.
    g.boldRows.insert(0);
    g.fitColumns = true;
    // The copied block stays selected.
    vsData->clearSelection();
    vsData->setRangeSelected(QTableWidgetSelectionRange(0, 2, ultima, hasta), true);
    try {
        office::EntregarGrilla(g);
    } catch (const office::ErrorLibro& e) {
        MsgError(e.mensaje());
    }
}

void frmRep_ReordenGrid::AlCerrar() {
    // A computation returns to the parameters window that produced it; a stored run returns to the
    // runs list.
    Ventana* w = Ventanas::cargada(Calculo ? kParametros : kGrabados);
    if (w) Devolver(w);
}

}  // namespace orv
