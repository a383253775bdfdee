// The final prices of presentations, the customs-declaration data of a line
// and the receiving warehouse of an apportionment.
#include "costing/precios.h"

#include <QPalette>
#include <QResizeEvent>
#include <QTimer>

#include "catalogs/cajacuenta.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// kMontos formats the money fields of the customs-data window, both when loaded and after their
// rules run; kPrecio is the format of every price and cost column in both price grids.
const QString kMontos = QStringLiteral("##,##0.00");
const QString kPrecio = QStringLiteral("#,###.##");

// Sets the palette's Window colour and turns on auto-fill, because a plain child widget, such as
// the button bars below, does not paint its palette background unless auto-fill is on.
void fondo(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Each label gets an object name because other code finds controls by name, as LeerEditor does
// with the editor's "Numero" label; every coordinate passes through tw before reaching Qt.
QLabel* rotulo(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w, int h) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return l;
}

// Every button has the same 850 by 850 size before tw, so callers pass only the position inside
// the bar.
QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int x, int y) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setGeometry(tw(x), tw(y), tw(850), tw(850));
    return b;
}

// Starts a ruxGetProrrateos call with its option under "Opcion"; the customs-data window chains
// IdTabla and the other parameters onto the returned Command with p.
Command getProrrateos(const char* opcion) {
    return Command::proc(QStringLiteral("ruxGetProrrateos")).p(QStringLiteral("Opcion"), opcion);
}

// The editor's selected line: its number caption and the first column of
// the selected row of its lines ("A" on the closing rows).
struct LineaEditor {
    // Caption of the editor's "Numero" label, trimmed; empty when the editor or the label is not
    // there.
    QString numero;
    // First column of the editor's selected row, trimmed; empty when the editor has no rows, no
    // selection or no "lvData" list.
    QString linea;
};

// Failure is never reported: a missing editor, control or selection leaves the matching field
// empty, and callers go on with the empty text.
LineaEditor LeerEditor() {
    LineaEditor e;
    Ventana* ed = Ventanas::cargada(kEditorProrrateos);
    if (!ed) return e;
    if (auto* n = ed->control<QLabel>(QStringLiteral("Numero"))) e.numero = n->text().trimmed();
    if (auto* lv = ed->control<ListView>(QStringLiteral("lvData"))) {
        const QTreeWidgetItem* it = lv->ListItems() > 0 ? lv->selectedItem() : nullptr;
        if (it) e.linea = ListView::SubItem(it, 0).trimmed();
    }
    return e;
}

// Used by the AlCerrar of the price windows and the customs-data window, so closing any of them
// hands control back to the loaded editor.
void DevolverEditor() { Ventana::Devolver(Ventanas::cargada(kEditorProrrateos)); }

// A number as the calls send it: plain, without grouping.
QVariant numero(const QString& texto) { return QVariant(ValNumero(texto)); }
// The number is converted to qint64, which drops any fraction toward zero: text read as 12.7 is
// sent as 12. Ids such as IdTabla go through this.
QVariant entero(const QString& texto) { return QVariant(qint64(ValNumero(texto))); }

// Formats a recordset field's numeric value with kMontos, used for every money field shown in the
// customs window.
QString montos(const Campo& c) { return FormatoNumero(c.num(), kMontos); }

}  // namespace

// ---------------------------------------------------------------- final prices

PreciosProrrateo::PreciosProrrateo(const QString& clase, int columnaFinal) : Ventana(clase), m_final(columnaFinal) {
    setWindowTitle(QStringLiteral("Precios al Prorratear"));
    setEscCierra(true);
    QFont negrita(QStringLiteral("Arial Narrow"));
    negrita.setPointSizeF(9.75);
    negrita.setBold(true);
    Producto = rotulo(this, QStringLiteral("Producto"), QString(), 120, 120, 10215, 285);
    Producto->setAlignment(Qt::AlignCenter);
    Producto->setFont(negrita);

    vsData = new Grid(QStringLiteral("vsData"), this);
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(8.25);
    vsData->setFont(f);
    // m_final is the index of the last column, so the grid has m_final + 1 columns, column 0 being
    // the fixed one: 9 columns for the window that passes 8 and 13 for the one that passes 12.
    vsData->setCols(m_final + 1);
    // Only the header row at first; Activar sets the row count once the data is read.
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setColWidth(0, 150);
    vsData->setEditable(true);
    vsData->setColDataType(m_final, TipoDato::Doble);

    // BeforeEdit cancels editing in every column but the final-price one; there it saves the cell
    // text in m_previo so Guardar can compare against it and put it back.
    on(vsData, &Grid::BeforeEdit, [this](int fila, int col, bool& cancelar) {
        if (col != m_final) {
            cancelar = true;
            return;
        }
        m_previo = vsData->TextMatrix(fila, col);
    });
    // Only edits in the final-price column reach Guardar, with the row that was edited.
    on(vsData, &Grid::AfterEdit, [this](int fila, int col) {
        if (col == m_final) Guardar(fila);
    });
}

// Each record r of the subclass's Leer goes to grid row r + 1 through Llenar, under the header;
// TrasLlenar then receives the whole recordset.
void PreciosProrrateo::Activar() {
    const LineaEditor e = LeerEditor();
    // The blank row and the totals row that close the editor's lines.
    if (e.linea == QLatin1String("A")) {
        // The close is posted with a zero-delay timer, so it runs from the event loop after
        // Activar has returned instead of in the middle of it.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    const Recordset rs = Leer(e.numero, e.linea);
    // One header row plus one per record: 3 records give 4 rows, filled from 1 to 3.
    vsData->setRows(rs.RecordCount() + 1);
    for (int r = 0; r < rs.RecordCount(); ++r) Llenar(r + 1, rs, r);
    TrasLlenar(rs);
}

void PreciosProrrateo::AlCerrar() { DevolverEditor(); }

// A final price is stored only when it reads as a price above 0; otherwise
// the cell takes back its value.
void PreciosProrrateo::Guardar(int fila) {
    const QString texto = vsData->TextMatrix(fila, m_final);
    // An edit that leaves the text exactly as it was sends nothing to the server.
    if (texto == m_previo) return;
    const double precio = ValNumero(texto);
    // Zero, negative amounts and text that ValNumero reads as 0 are refused, and the cell takes
    // back the saved text.
    if (precio <= 0) {
        vsData->setTextMatrix(fila, m_final, m_previo);
        MsgError(QStringLiteral("Ingrese un precio valido"));
        return;
    }
    // The accepted text becomes the new saved value; the server call below gets the parsed number,
    // not the text.
    m_previo = texto;
    // Column 1 holds IDTABLA in both subclasses' layouts, which this call depends on; option "I"
    // stores the price against that id.
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                 .p(QStringLiteral("IDTABLA"), entero(vsData->TextMatrix(fila, 1)))
                 .p(QStringLiteral("PRECIO"), precio)
                 .p(QStringLiteral("OPCION"), "I"));
}

// Column 8 is the final price; columns 1 and 2 hold hidden ids, 3 the presentation and 4 to 8 the
// cost and prices.
frmMov_ProrrateosPre::frmMov_ProrrateosPre() : PreciosProrrateo(QStringLiteral("frmMov_ProrrateosPre"), 8) {
    setFixedSize(tw(10530), tw(4950));
    fondo(this, 0x6CDBF2);
    Label1 = rotulo(this, QStringLiteral("Label1"), QStringLiteral("LOS COSTOS Y PRECIOS INCLUYEN IMPUESTO DE VENTA"), 120, 480,
                    10215, 285);
    Label1->setAlignment(Qt::AlignCenter);
    // Reuses the bold font the base constructor gave Producto, which is already set because the
    // base is built first.
    Label1->setFont(Producto->font());
    vsData->setGeometry(tw(120), tw(960), tw(10215), tw(3855));
    const char* const titulos[] = {"", "IdTabla", "IdPresentacion", "Presentacion", "Costo", "Precio Actual",
                                   "Precio Promedio", "Precio Sugerido", "Precio Final"};
    // Sets all nine header texts, including the empty one over the fixed column 0.
    for (int c = 0; c <= 8; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    vsData->setColHidden(1, true);
    vsData->setColHidden(2, true);
    vsData->setColWidth(3, 3660);
    vsData->setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 4; c <= 8; ++c) {
        vsData->setColWidth(c, 1200);
        vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        vsData->setColFormat(c, kPrecio);
    }
}

// Option "H" with the apportionment number and the editor's selected line, both sent as integers,
// so only that line's presentations are listed.
Recordset frmMov_ProrrateosPre::Leer(const QString& numero, const QString& linea) {
    return Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                        .p(QStringLiteral("OPCION"), "H")
                        .p(QStringLiteral("NUMERO"), entero(numero))
                        .p(QStringLiteral("IDTABLA"), entero(linea)));
}

// columnas[c] goes to grid column c + 1, in the same order as the titles: IDTABLA lands in column
// 1 and PRECIO_F in column 8, the editable one.
void frmMov_ProrrateosPre::Llenar(int fila, const Recordset& rs, int r) {
    const char* const columnas[] = {"IDTABLA", "IDPRESENTACION", "DESCRIPCION", "C_P",
                                    "PRECIO_A", "PRECIO_P", "PRECIO_S", "PRECIO_F"};
    for (int c = 0; c < 8; ++c) vsData->setTextMatrix(fila, c + 1, rs.valor(r, columnas[c]).str());
}

frmMov_ProrrateosPre2::frmMov_ProrrateosPre2() : PreciosProrrateo(QStringLiteral("frmMov_ProrrateosPre2"), 12) {
    resize(tw(10455), tw(4995));
    fondo(this, 0xFFC0C0);
    // Here Producto shows a fixed caption and is moved to the top; the other price window leaves
    // it empty.
    Producto->setText(QStringLiteral("DATOS EXPRESADOS EN MONEDA LOCAL"));
    Producto->move(tw(120), 0);
    Label2 = rotulo(this, QStringLiteral("Label2"), QStringLiteral("LOS COSTOS Y PRECIOS INCLUYEN IMPUESTO DE VENTA"), 120, 240,
                    10020, 285);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(Producto->font());
    // Placeholder text until TrasLlenar writes the percentage read from the data.
    PG = rotulo(this, QStringLiteral("PG"), QStringLiteral("GASTOS 0.0000%"), 120, 600, 10020, 375);
    PG->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    PG->setFont(f);
    QPalette p = PG->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    PG->setPalette(p);
    vsData->move(tw(120), tw(1080));

    // A width of 0 hides the column; numero gives the column the price format and right alignment.
    struct Columna {
        const char* titulo;
        int ancho;  // 0: hidden
        bool numero;
    };
    const Columna columnas[] = {{"IdTabla", 0, false},          {"IdPresentacion", 0, false},
                                {"Barra", 1080, false},          {"Codigo", 1080, false},
                                {"Articulo", 1080, false},       {"Presentacion", 3660, false},
                                {"Costo Compra $.", 1080, true}, {"Costo Promedio Q.", 1440, true},
                                {"Precio Actual", 1200, true},   {"Precio Promedio", 0, true},
                                {"Precio Sugerido", 1200, true}, {"Precio Final", 1200, true}};
    // columnas[c - 1] sets grid column c, so columns 1, 2 (the ids) and 10 (Precio Promedio) are
    // hidden and column 12 is the final price.
    for (int c = 1; c <= 12; ++c) {
        const Columna& k = columnas[c - 1];
        vsData->setTextMatrix(0, c, QString::fromLatin1(k.titulo));
        if (k.ancho == 0) vsData->setColHidden(c, true);
        else vsData->setColWidth(c, k.ancho);
        if (k.numero) {
            vsData->setColFormat(c, kPrecio);
            vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Column 6, Presentacion, is aligned left; the other text columns keep the grid's default
    // alignment.
    vsData->setColAlignment(6, Qt::AlignLeft | Qt::AlignVCenter);
}

// Option "08" takes only the number, and the line argument is ignored, so every line of the
// apportionment is listed.
Recordset frmMov_ProrrateosPre2::Leer(const QString& numero, const QString&) {
    return Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos")).p(QStringLiteral("OPCION"), "08").p(QStringLiteral("NUMERO"), entero(numero)));
}

// Same order as the header table: columnas[c] fills column c + 1, so PRECIO_A is column 9,
// PRECIO_S column 11 and PRECIO_F column 12.
void frmMov_ProrrateosPre2::Llenar(int fila, const Recordset& rs, int r) {
    const char* const columnas[] = {"IDTABLA", "IDPRESENTACION", "EAN", "IDARTICULO", "DESCRIPCION", "PRESENTACION",
                                    "C_C", "C_P", "PRECIO_A", "PRECIO_P", "PRECIO_S", "PRECIO_F"};
    for (int c = 0; c < 12; ++c) vsData->setTextMatrix(fila, c + 1, rs.valor(r, columnas[c]).str());
    // The higher of the current and the suggested price, in light red.
    const double actual = rs.valor(r, "PRECIO_A").num();
    const double sugerido = rs.valor(r, "PRECIO_S").num();
    const QColor rojo = vbColor(0xC0C0FF);
    vsData->setCellBackColor(fila, 9, actual > sugerido ? rojo : QColor());
    // Only a strictly higher price is coloured. With current 10 and suggested 12, column 11 turns
    // red and column 9 keeps the default; when the two are equal, neither is coloured.
    vsData->setCellBackColor(fila, 11, sugerido > actual ? rojo : QColor());
}

void frmMov_ProrrateosPre2::TrasLlenar(const Recordset& rs) {
    // Sizes columns 1 to the last one to fit their contents once every row is filled.
    vsData->AutoSize(1, vsData->Cols() - 1);
    // The percentage comes from the PorGasto field of the last record; with no records it is 0, so
    // the label reads "GASTOS 0.0000%".
    const double porcentaje = rs.RecordCount() > 0 ? rs.valor(rs.RecordCount() - 1, "PorGasto").num() : 0;
    PG->setText(QStringLiteral("GASTOS ") + FormatoNumero(porcentaje, QStringLiteral("##,##0.0000")) + QStringLiteral("%"));
}

void frmMov_ProrrateosPre2::resizeEvent(QResizeEvent* e) {
    PreciosProrrateo::resizeEvent(e);
    // A minimized window keeps its layout; otherwise the grid and the three labels follow the
    // width minus a margin.
    if (isMinimized()) return;
    // qMax keeps the sizes at 0 or more when the window is smaller than the margins.
    const int ancho = qMax(0, width() - tw(435));
    vsData->resize(ancho, qMax(0, height() - tw(1500)));
    for (QLabel* l : {Producto, Label2, PG}) l->resize(ancho, l->height());
}

// ---------------------------------------------------------------- customs declaration data

frmMov_ProrrateosCan::frmMov_ProrrateosCan() : Ventana(QStringLiteral("frmMov_ProrrateosCan")) {
    setWindowTitle(QStringLiteral("Informacion para DUA"));
    setFixedSize(tw(9165), tw(5865));
    fondo(this, 0xFFC0C0);
    setEnterComoTab(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9.75);
    QFont negrita = tahoma;
    negrita.setBold(true);

    // nombre is the object name of the field, caption its label text, ancho its width and largo
    // its maximum length.
    struct Dato {
        const char *nombre, *caption;
        int ancho, largo;
    };
    const Dato datos[] = {{"DuaLinea", "No. de Linea en DUA:", 1815, 15},
                          {"CostoDUA", "Costo Local en DUA:", 1815, 15},
                          {"CostoSatUS", "Costo Unitario $:", 1815, 15},
                          {"CostoSATLcl", "Costo Unitario Local:", 1815, 15},
                          {"Margen", "Margen (%):", 1815, 15},
                          {"IdArancel", "Partida Arancelaria:", 1815, 50},
                          {"DescripcionProveedor", "Descripcion Proveedor:", 6135, 100}};
    QLineEdit* campos[7];
    for (int i = 0; i < 7; ++i) {
        // The rows are 600 apart from 240: the seventh field (i = 6) sits at 3840.
        const int top = 240 + i * 600;
        // From 60: "Descripcion Proveedor:" in bold needs the room before the fields.
        QLabel* l = rotulo(this, QStringLiteral("Label%1").arg(i + 1), QString::fromLatin1(datos[i].caption), 60, top, 2565, 405);
        l->setFont(negrita);
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(datos[i].nombre));
        c->setGeometry(tw(2640), tw(top), tw(datos[i].ancho), tw(405));
        c->setMaxLength(datos[i].largo);
        c->setFont(tahoma);
        // The first six fields hold numbers or codes and are aligned right; only the supplier
        // description keeps the default alignment.
        if (i < 6) c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        campos[i] = c;
    }
    // The fields are taken by index, so the order of the datos table must match these assignments.
    DuaLinea = campos[0];
    CostoDUA = campos[1];
    CostoSatUS = campos[2];
    CostoSATLcl = campos[3];
    Margen = campos[4];
    IdArancel = campos[5];
    DescripcionProveedor = campos[6];
    // The unit costs are filled by ReglaCosto from the server and cannot be typed in.
    CostoSatUS->setReadOnly(true);
    CostoSATLcl->setReadOnly(true);
    QPalette naranja = IdArancel->palette();
    naranja.setColor(QPalette::Base, vbColor(0xC0E0FF));
    IdArancel->setPalette(naranja);
    FiltrarTeclas(DuaLinea, {Filtro::Entero});
    FiltrarTeclas(CostoDUA, {Filtro::Decimal});
    FiltrarTeclas(Margen, {Filtro::Decimal});
    // CostoSATLcl and IdArancel do not select their text when they get focus.
    for (QLineEdit* c : {DuaLinea, CostoDUA, CostoSatUS, Margen, DescripcionProveedor}) SeleccionarAlEnfocar(c);

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setGeometry(0, tw(4440), tw(9165), tw(1065));
    fondo(barra, 0xC0C0C0);
    btActualizar = boton(barra, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), 6960, 105);
    btRegresar = boton(barra, QStringLiteral("btRegresar"), QStringLiteral("Salir"), 7920, 105);
    // The buttons take no focus: "Grabar" first runs the rule of the field
    // the user is in, and "Salir" leaves without any rule.
    btActualizar->setFocusPolicy(Qt::NoFocus);
    btRegresar->setFocusPolicy(Qt::NoFocus);

    // The cost rules always accept the field; only the heading rule can refuse it, which keeps the
    // focus in IdArancel.
    AlValidar(this, CostoDUA, [this] {
        ReglaCosto();
        return true;
    });
    AlValidar(this, CostoSatUS, [this] {
        ReglaCostoSat();
        return true;
    });
    AlValidar(this, IdArancel, [this] { return ReglaArancel(); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_ProrrateosCan::Activar() {
    // Tag holds the line id; option "03" reads that line's saved customs data.
    const Recordset rs = Ejecutar(getProrrateos("03").p(QStringLiteral("IdTabla"), entero(Tag)));
    if (rs.RecordCount() == 0) {
        for (QLineEdit* c : {DuaLinea, CostoDUA, CostoSatUS, CostoSATLcl, Margen, IdArancel, DescripcionProveedor}) c->clear();
        // Tag "0" on IdArancel means no heading, which Grabar refuses.
        SetTag(IdArancel, QStringLiteral("0"));
        return;
    }
    DuaLinea->setText(rs.valor(0, "LineaDua").str());
    CostoDUA->setText(montos(rs.valor(0, "CostoDUA")));
    CostoSatUS->setText(montos(rs.valor(0, "CostoSatUS")));
    CostoSATLcl->setText(montos(rs.valor(0, "CostoSatLcl")));
    Margen->setText(montos(rs.valor(0, "Margen")));
    // The tag keeps the heading's id, while the text shows the heading as it was typed or loaded.
    SetTag(IdArancel, rs.valor(0, "IdArancel").str());
    IdArancel->setText(rs.valor(0, "Partida").str());
    DescripcionProveedor->setText(rs.valor(0, "DescripcionProveedor").str());
}

void frmMov_ProrrateosCan::AlCerrar() { DevolverEditor(); }

// The unit costs for the tax authority, from the declared cost.
void frmMov_ProrrateosCan::ReglaCosto() {
    // Option "06" sends the line and the typed cost; when a record comes back, both unit costs are
    // replaced by the server's values.
    const Recordset rs = Ejecutar(getProrrateos("06")
                                      .p(QStringLiteral("IdTabla"), entero(Tag))
                                      .p(QStringLiteral("CostoDUA"), numero(CostoDUA->text())));
    if (rs.RecordCount() > 0) {
        CostoSatUS->setText(montos(rs.valor(0, "CostoSATUS")));
        CostoSATLcl->setText(montos(rs.valor(0, "CostoSatLcl")));
    }
    // The typed cost is then rewritten in kMontos format whether or not the server returned
    // anything.
    CostoDUA->setText(FormatoNumero(ValNumero(CostoDUA->text()), kMontos));
}

void frmMov_ProrrateosCan::ReglaCostoSat() { CostoSatUS->setText(FormatoNumero(ValNumero(CostoSatUS->text()), kMontos)); }

// The heading typed is resolved by the server; a refused code keeps the
// focus in the field.
bool frmMov_ProrrateosCan::ReglaArancel() {
    // An empty heading is accepted by the field, but with tag "0", so Grabar still refuses to
    // save.
    if (IdArancel->text().trimmed().isEmpty()) {
        SetTag(IdArancel, QStringLiteral("0"));
        return true;
    }
    const Recordset rs = Ejecutar(getProrrateos("05")
                                      .p(QStringLiteral("IdTabla"), entero(Tag))
                                      .p(QStringLiteral("Partida"), IdArancel->text())
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // The tag takes the server's id, or "0" when no record comes back, before the error is
    // checked.
    SetTag(IdArancel, rs.RecordCount() > 0 ? rs.valor(0, "IdArancel").str() : QStringLiteral("0"));
    const QString error = rs.RecordCount() > 0 ? rs.valor(0, "Error").str() : QString();
    if (error.isEmpty()) return true;
    MsgError(error);
    IdArancel->setFocus();
    return false;
}

void frmMov_ProrrateosCan::Grabar() {
    // Because the buttons take no focus, the field the user is typing in still has it here; its
    // rule runs first, and a refused heading stops the save.
    QWidget* foco = focusWidget();
    if (foco == CostoDUA) ReglaCosto();
    else if (foco == CostoSatUS) ReglaCostoSat();
    else if (foco == IdArancel && !ReglaArancel()) return;

    // Checked in order, and only the first failing check is shown; a field whose text ValNumero
    // reads as 0 counts as missing.
    const std::pair<bool, const char*> checks[] = {
        {ValNumero(DuaLinea->text()) == 0, "Seleccione el numero de Linea en DUA"},
        {ValNumero(CostoDUA->text()) == 0, "Ingrese el Costo que Aparece en la DUA"},
        {ValNumero(orv::Tag(IdArancel)) == 0, "Debe seleccionar una partida arancelaria"},
        {ValNumero(Margen->text()) == 0, "El margen no puede ser CERO"}};
    for (const auto& [falla, mensaje] : checks) {
        if (falla) {
            MsgError(QString::fromLatin1(mensaje));
            return;
        }
    }
    // Option "02" saves the line's data with the unit costs as last filled in by ReglaCosto.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "02")
                                      .p(QStringLiteral("IdTabla"), entero(Tag))
                                      .p(QStringLiteral("DuaLinea"), numero(DuaLinea->text()))
                                      .p(QStringLiteral("CostoDUA"), numero(CostoDUA->text()))
                                      .p(QStringLiteral("CostoSATUs"), numero(CostoSatUS->text()))
                                      .p(QStringLiteral("CostoSATLcl"), numero(CostoSATLcl->text()))
                                      .p(QStringLiteral("Margen"), numero(Margen->text()))
                                      .p(QStringLiteral("DescripcionProveedor"), DescripcionProveedor->text())
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // An Error from the server keeps the window open; with no error it closes, and AlCerrar
    // returns to the editor.
    const QString error = rs.RecordCount() > 0 ? rs.valor(0, "Error").str() : QString();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    close();
}

// ---------------------------------------------------------------- receiving warehouse

frmMov_ProrrateosBodega::frmMov_ProrrateosBodega() : Ventana(QStringLiteral("frmMov_ProrrateosBodega")) {
    setWindowTitle(QStringLiteral("Seleccione bodega de Ingreso"));
    setFixedSize(tw(7410), tw(3585));
    fondo(this, 0xC0FFC0);
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1440);
    lvData->AgregarColumna(QStringLiteral("Bodega"), 5000);
    lvData->setGeometry(tw(98), tw(120), tw(7215), tw(2295));
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setGeometry(tw(2753), tw(2520), tw(1900), tw(1000));
    fondo(barra, 0xC0C0C0);
    btActualizar = boton(barra, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), 60, 60);
    btRegresar = boton(barra, QStringLiteral("btRegresar"), QStringLiteral("Salir"), 960, 60);
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_ProrrateosBodega::Activar() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("OPCION"), "K"));
    // Cleared first so that activating the window again does not add the warehouses twice.
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r) lvData->AgregarItem(rs.valor(r, "IDBODEGA").str(), {rs.valor(r, "NOMBRE").str()});
    // The first warehouse is preselected, so Grabar has a row to save unless the list is empty.
    if (lvData->ListItems() > 0) lvData->setSelectedItem(lvData->Item(1));
}

void frmMov_ProrrateosBodega::Grabar() {
    const QTreeWidgetItem* it = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    // Without a selected warehouse nothing is saved and the window stays open.
    if (!it) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                 .p(QStringLiteral("Opcion"), "S")
                 .p(QStringLiteral("IdBodega"), ListView::SubItem(it, 0))
                 .p(QStringLiteral("IdProrrateo"), entero(Tag))
                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // Lets AlCerrar tell a saved warehouse from a plain exit.
    m_grabado = true;
    close();
}

void frmMov_ProrrateosBodega::AlCerrar() {
    Ventana* editor = Ventanas::cargada(kEditorProrrateos);
    if (!editor) return;
    // Leaving without saving hands control back to the editor instead of closing it.
    if (!m_grabado) {
        Ventana::Devolver(editor);
        return;
    }
    // The editor closes by its own rules; after this window is gone.
    QPointer<Ventana> ed(editor);
    // The timer's context is the editor, so Qt drops the call if the editor is destroyed first;
    // the QPointer check also skips the close if it has gone.
    QTimer::singleShot(0, editor, [ed] {
        if (ed) ed->close();
    });
}

}  // namespace orv
