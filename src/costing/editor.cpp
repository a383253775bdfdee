// The apportionment editor: header, rates, declaration, lines with their
// totals rows, the expense and document lists, and the steps the server runs.
#include "costing/editor.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "core/session.h"
#include "costing/arMov_Prorrateos.h"
#include "costing/comun.h"
#include "costing/sesion.h"
#include "core/sistema.h"
#include "lookup/comun.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// The text placed in the hidden Id column of both rows that GetDet appends after the lines.
// LineaSeleccionada compares column 0 against it, so selecting either totals row gives no line.
const QString kTotales = QStringLiteral("A");
// The default footer. Cargar replaces it with kPie23 when IdCliente is 23, where F10 opens a
// different child window (see TeclaLineas).
const QString kPie = QStringLiteral(
    "[Ins] - Agregar     [Del] - Eliminar     [Enter] - Modificar    [F8] - Dejar Precios de Sistema   [F9] Modificar "
    "Precio de OC");
// The footer used only when IdCliente is 23. There the F10 hint label lProducto is also hidden.
const QString kPie23 = QStringLiteral(
    "[Ins] - Agregar     [Del] - Eliminar     [Enter] - Modificar    [F8] - Dejar Precios de Sistema    [F10] - "
    "Verificar Precios");
// The line columns hidden in fiscal mode: "Gastos R.", "Existencia", "C. Actual", "C. Promedio".
constexpr int kFiscales[4] = {11, 14, 15, 17};

// Formats a field with thousands separators and two decimals. GetDet uses it for quantities,
// weights, totals and expenses.
QString numero2(const Campo& c) { return FormatoNumero(c.num(), QStringLiteral("##,##0.00")); }
// The four-decimal variant, which GetDet uses for the price and the three cost columns.
QString numero4(const Campo& c) { return FormatoNumero(c.num(), QStringLiteral("##,##0.0000")); }

// The sections of the widths file, one per list.
struct Anchos {
    // Cargar and AlCerrar build the same table of list and section pairs, so each list's widths
    // are saved and loaded under the same section name.
    ListView* lista;
    // The section name of the widths file, passed as text to CargarAnchosColumnasEn and
    // GuardarAnchosColumnasEn.
    const char* seccion;
};

// Treats the main Return key and the keypad Enter key alike.
bool esEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

// Only builds and wires the controls; no data is read here, because Activar reads everything on
// the first activation after Cargar.
frmMov_ProrrateosData::frmMov_ProrrateosData() : Ventana(QStringLiteral("frmMov_ProrrateosData")) {
    setWindowTitle(QStringLiteral("Prorrateo de Ordenes de Compra"));
    setFixedSize(tw(14535), tw(9735));
    setEscCierra(false);

    auto* cabecera = new QGroupBox(this);
    cabecera->setGeometry(tw(120), tw(120), tw(5415), tw(1215));
    const std::pair<const char*, int> izquierda[] = {{"Numero:", 120}, {"Fecha:", 480}, {"Moneda:", 840}};
    // The three captions share the left column; their y values 120, 480 and 840 match the value
    // labels Numero, Fecha and Moneda placed next to them.
    for (auto [t, y] : izquierda) Rotulo(cabecera, QString::fromLatin1(t), {120, y, 840, 255});
    Numero = Rotulo(cabecera, QStringLiteral("Numero"), {960, 120, 1500, 255}, QStringLiteral("Numero"));
    Fecha = Rotulo(cabecera, QStringLiteral("Fecha"), {960, 480, 1500, 255}, QStringLiteral("Fecha"));
    Moneda = Rotulo(cabecera, QStringLiteral("Moneda"), {960, 840, 1500, 255}, QStringLiteral("Moneda"));
    Rotulo(cabecera, QStringLiteral("Ordenes:"), {2520, 120, 840, 255});
    Rotulo(cabecera, QStringLiteral("Usuario:"), {2520, 840, 840, 255});
    // The order list is 660 high, spanning the first two rows down to just above Usuario.
    Ordenes = Rotulo(cabecera, QStringLiteral("Ordenes"), {3360, 120, 1980, 660}, QStringLiteral("Ordenes"));
    // With word wrap and top alignment, a long list of orders flows down that box instead of being
    // cut off.
    Ordenes->setWordWrap(true);
    Ordenes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Usuario = Rotulo(cabecera, QStringLiteral("Usuario"), {3360, 840, 1980, 255}, QStringLiteral("Usuario"));

    Rotulo(this, QStringLiteral("Tasas de Cambio"), {5880, 0, 3135, 240});
    // The rates filled by GetTasas: source currency as the item key, then target currency and
    // rate.
    lvTasas = new ListView(QStringLiteral("lvTasas"), this);
    lvTasas->AgregarColumna(QStringLiteral("De"), 500);
    lvTasas->AgregarColumna(QStringLiteral("A"), 500);
    lvTasas->AgregarColumna(QStringLiteral("Tasa"), 900, QString(), Qt::AlignRight);
    lvTasas->setGeometry(tw(5880), tw(240), tw(3135), tw(1095));

    // The bar of five buttons: 945 wide (room for "Prorratear" at the default
    // font) and 855 high, 75 apart.
    cProrratear = Boton(this, QStringLiteral("cProrratear"), QStringLiteral("Prorratear"), {9360, 120, 945, 855});
    cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), {10380, 120, 945, 855});
    // Two lines: the caption is wider than the button at the default font.
    cPreCosteo = Boton(this, QStringLiteral("cPreCosteo"), QStringLiteral("Pre\nCosteo"), {11400, 120, 945, 855});
    cCosteo = Boton(this, QStringLiteral("cCosteo"), QStringLiteral("Costeo"), {12420, 120, 945, 855});
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {13440, 120, 945, 855});
    // Under the buttons, ending where they end: the whole hint does not fit
    // between 9360 and the window's edge at the default font.
    lProducto = Rotulo(this, QStringLiteral("[F-10] Consultar precio de venta de producto seleccionado"), {9060, 1200, 5325, 255}, QStringLiteral("lProducto"));
    // Right alignment makes the hint end at 14385, the right edge of cSalida.
    lProducto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lvData = new ListView(QStringLiteral("lvData"), this);
    // Each pair is a header and the key passed to AgregarColumna. The order fixes the column
    // indexes that kFiscales and GetDet's totals row rely on; Peso is column 6 and Total Gastos
    // column 12.
    const std::pair<const char*, const char*> columnas[] = {
        {"Id", "C1"},          {"Codigo", "C2"},        {"Articulo", "C3"},       {"Presentacion", "C4"},
        {"Cantidad Ord.", "C5"}, {"Cantidad Des.", "18"}, {"Peso", "C13"},         {"Precio", "C6"},
        {"Total", "C7"},       {"Gastos D.", "C8"},     {"Gastos G.", "C9"},      {"Gastos R.", "C10"},
        {"Total Gastos", "C11"}, {"Nuevo Costo", "C12"}, {"Existencia", "C14"},    {"C. Actual", "C15"},
        {"C. Compra", "C16"},  {"C. Promedio", "C17"}};
    // Column 0 (Id) gets width 0 so the line id stays hidden. Every column from "Cantidad Ord." on
    // is right-aligned.
    for (int c = 0; c < 18; ++c)
        lvData->AgregarColumna(QString::fromLatin1(columnas[c].first), c == 0 ? 0 : 1440,
                               QString::fromLatin1(columnas[c].second), c >= 4 ? Qt::AlignRight : Qt::AlignLeft);
    lvData->setGeometry(tw(120), tw(1560), tw(14295), tw(2535));

    // Builds one expense list with its caption 250 above it. The list has 11 columns, with a
    // twelfth Prorrateo column only when conProrrateo is set. It returns both widgets so the
    // caller can keep the caption.
    auto lista = [this](const QString& nombre, const QString& titulo, int x, int y, int w, bool conProrrateo) {
        auto* t = Rotulo(this, titulo, {x, y - 250, w, 240});
        auto* lv = new ListView(nombre, this);
        const std::pair<const char*, const char*> cols[] = {
            {"ID", "C1"},    {"Gasto", "C2"},  {"Proveedor", "C3"}, {"Documento", "C4"}, {"Numero", "C10"}, {"Fecha", "C5"},
            {"Valor", "C6"}, {"Moneda", "C7"}, {"Tasa", "C8"},      {"Iva", "C11"},      {"Total", "C9"}};
        for (int c = 0; c < 11; ++c)
            lv->AgregarColumna(QString::fromLatin1(cols[c].first), c == 0 ? 0 : 1440, QString::fromLatin1(cols[c].second),
                               (c == 6 || c == 8 || c == 9 || c == 10) ? Qt::AlignRight : Qt::AlignLeft);
        // LeerGastos appends TIPO_PRORRATEO only for the lists built with this column. The two
        // flags must agree, or the sub-items would not line up with the headers.
        if (conProrrateo) lv->AgregarColumna(QStringLiteral("Prorrateo"), 1440, QStringLiteral("C12"));
        lv->setGeometry(tw(x), tw(y), tw(w), tw(2175));
        return std::pair{lv, t};
    };
    // The document list is built inline with six columns. Its caption is not kept because
    // AplicarModo never hides it.
    lvDocs = new ListView(QStringLiteral("lvDocs"), this);
    Rotulo(this, QStringLiteral("** DOCUMENTOS DE COSTEO **"), {120, 4190, 6975, 240});
    const std::pair<const char*, const char*> docs[] = {{"ID", "C1"}, {"Documento", "C2"}, {"Identificador - 1", "C3"},
                                                        {"Identificador - 2", "C4"}, {"Identificador - 3", "C5"}, {"Fecha", "C6"}};
    for (int c = 0; c < 6; ++c)
        lvDocs->AgregarColumna(QString::fromLatin1(docs[c].first), c == 0 ? 0 : 1440, QString::fromLatin1(docs[c].second));
    lvDocs->setGeometry(tw(120), tw(4440), tw(6975), tw(2175));
    // The caption is dropped: the direct and global lists stay visible in both modes.
    lvGD = lista(QStringLiteral("lvGD"), QStringLiteral("** GASTOS DIRECTOS A PRODUCTO **"), 7200, 4440, 7215, false).first;
    lvGG = lista(QStringLiteral("lvGG"), QStringLiteral("** GASTOS GLOBALES A LA COMPRA **"), 7200, 6960, 7215, true).first;
    // The reference list's caption is kept as lRef so AplicarModo can hide it together with lvGR
    // in fiscal mode.
    auto [gr, ref] = lista(QStringLiteral("lvGR"), QStringLiteral("** GASTOS DE REFERENCIA **"), 120, 6970, 6975, true);
    lvGR = gr;
    lRef = ref;
    lRef->setObjectName(QStringLiteral("lRef"));
    // Re-set to the place the lambda already gave it (6970 - 250). AplicarModo moves it back to
    // this same spot when leaving fiscal mode.
    lRef->setGeometry(tw(120), tw(6720), tw(6975), tw(240));

    // The DUA frame covers the same area as the reference list (from 6840 down). AplicarModo shows
    // only one of the two at a time.
    fDua = new QGroupBox(QStringLiteral("DUA Seleccionada"), this);
    fDua->setObjectName(QStringLiteral("fDua"));
    fDua->setGeometry(tw(120), tw(6840), tw(6975), tw(2295));
    Rotulo(fDua, QStringLiteral("DUA:"), {120, 360, 2000, 255});
    // The box's Tag holds the DUA id and its text holds the DUA number. GetDua fills both, and
    // TeclaLineas refuses Enter while the Tag is zero.
    IdDua = new QLineEdit(fDua);
    IdDua->setObjectName(QStringLiteral("IdDua"));
    IdDua->setReadOnly(true);
    IdDua->setGeometry(tw(2160), tw(330), tw(3000), tw(315));
    Rotulo(fDua, QStringLiteral("TIPO:"), {120, 780, 2000, 255});
    // The type and the two date labels start empty and are filled only by GetDua.
    TipoDua = Rotulo(fDua, QString(), {2160, 780, 4000, 255}, QStringLiteral("TipoDua"));
    Rotulo(fDua, QStringLiteral("FECHA EMISION:"), {120, 1140, 2000, 255});
    FechaDua = Rotulo(fDua, QString(), {2160, 1140, 2000, 255}, QStringLiteral("FechaDua"));
    Rotulo(fDua, QStringLiteral("FECHA VENCIMIENTO:"), {120, 1500, 2000, 255});
    VenceDua = Rotulo(fDua, QString(), {2160, 1500, 2000, 255}, QStringLiteral("VenceDua"));
    Rotulo(fDua, QStringLiteral("Haga doble click o presione F1 para seleccionar DUA"), {120, 1900, 6000, 255});

    // The footer is kept as a member because Cargar may swap its text.
    lblFoot = Rotulo(this, kPie, {120, 9240, 14295, 375}, QStringLiteral("lblFoot"));

    // Each list turns light yellow while it has the focus.
    for (ListView* lv : {lvData, lvGD, lvGG, lvGR, lvDocs}) {
        lv->setAutoFillBackground(true);
        alEnfocar(lv, [lv] {
            QPalette p = lv->palette();
            p.setColor(QPalette::Base, vbColor(0x00C0FFFF));
            lv->setPalette(p);
        });
        // Leaving a list puts its base color back to white.
        alDesenfocar(lv, [lv] {
            QPalette p = lv->palette();
            p.setColor(QPalette::Base, Qt::white);
            lv->setPalette(p);
        });
    }

    // Both key-down and key-up reach TeclaLineas. It reports through consumida whether it handled
    // the key, and the lambda returns that so unhandled keys go on to the list.
    alTecla(lvData, FaseTecla::Presionada, [this](QKeyEvent* e) {
        bool consumida = false;
        TeclaLineas(e, FaseTecla::Presionada, consumida);
        return consumida;
    });
    alTecla(lvData, FaseTecla::Arriba, [this](QKeyEvent* e) {
        bool consumida = false;
        TeclaLineas(e, FaseTecla::Arriba, consumida);
        return consumida;
    });
    // F1 is taken on key-up, and a double click does the same thing: both open the DUA lookup.
    alTecla(IdDua, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        AbrirDua();
        return true;
    });
    alDobleClic(IdDua, [this] { AbrirDua(); });

    // In the expense and document lists, Insert and Delete act on key-up. Enter on key-down and a
    // double click open the selected row in its editor.
    for (ListView* lv : {lvGD, lvGG, lvGR, lvDocs}) {
        alTecla(lv, FaseTecla::Arriba, [this, lv](QKeyEvent* e) {
            if (e->key() == Qt::Key_Insert) Agregar(lv);
            else if (e->key() == Qt::Key_Delete) Eliminar(lv);
            else return false;
            return true;
        });
        alTecla(lv, FaseTecla::Presionada, [this, lv](QKeyEvent* e) {
            if (!esEnter(e)) return false;
            Abrir(lv);
            return true;
        });
        on(lv, &ListView::DblClick, [this, lv] { Abrir(lv); });
    }

    on(cProrratear, &QPushButton::clicked, [this] { Prorratear(); });
    on(cPreCosteo, &QPushButton::clicked, [this] { PreCosteo(); });
    on(cCosteo, &QPushButton::clicked, [this] { Costeo(); });
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

// Loads each list's saved widths for the current user, then forces column 0 back to width 0 so a
// saved width can never reveal the id column.
void frmMov_ProrrateosData::Cargar() {
    const Anchos anchos[] = {{lvData, "PIM"}, {lvGD, "PGD"}, {lvGG, "PGG"}, {lvGR, "PGR"}, {lvDocs, "PIDOC"}};
    for (const Anchos& a : anchos) {
        CargarAnchosColumnasEn(kAnchosProrrateos, a.lista, QString::fromLatin1(a.seccion), UsuarioActual);
        a.lista->setAnchoColumna(0, 0);
    }
    // Makes the next Activar read all the data again.
    m_primera = true;
    // When IdCliente is 23 the F10 hint is hidden and the footer switches to the alternate keys.
    if (IdCliente == 23) {
        lProducto->hide();
        lblFoot->setText(kPie23);
    }
}

// The reads run only once per Cargar. Later activations, such as returning from a child window,
// only reapply the mode; each child rereads its own list through the editor's Get methods.
void frmMov_ProrrateosData::Activar() {
    if (m_primera) {
        GetTasas();
        GetDet();
        GetGD();
        GetGastosGlobales();
        GetDocs();
        GetGastosReferencia();
        m_primera = false;
        // The DUA is read only in fiscal mode. Otherwise its frame stays hidden anyway.
        if (gProrrateoFiscal == -1) GetDua();
    }
    AplicarModo();
}

// Fiscal mode is gProrrateoFiscal == -1. It shows the DUA frame in place of the reference list,
// hides the four kFiscales columns and hides the pre-costing button and the F10 hint.
void frmMov_ProrrateosData::AplicarModo() {
    const bool fiscal = gProrrateoFiscal == -1;
    fDua->setVisible(fiscal);
    lRef->setVisible(!fiscal);
    lvGR->setVisible(!fiscal);
    if (fiscal) {
        // A width already hidden is not remembered again, so that closing
        // stores the width the user had.
        for (int i = 0; i < 4; ++i) {
            // Example: column 11 at 1440 is remembered as m_anchosFiscales[0] = 1440 and set to 0.
            // On a later activation it reads 0, so 1440 is kept.
            const int ancho = lvData->AnchoColumna(kFiscales[i]);
            if (ancho > 0) m_anchosFiscales[i] = ancho;
            lvData->setAnchoColumna(kFiscales[i], 0);
        }
        cPreCosteo->hide();
        lProducto->hide();
    } else {
        // Puts the caption and list back where the constructor placed them, under the document
        // list.
        lRef->move(tw(120), tw(6720));
        lvGR->move(tw(120), tw(6970));
        // Outside fiscal mode the four columns always get 1100, whatever width was saved.
        for (int c : kFiscales) lvData->setAnchoColumna(c, 1100);
    }
}

// In fiscal mode the hidden columns first get back the widths remembered by AplicarModo, so the
// saved file keeps the user's widths rather than 0. This has to happen before the widths are
// stored.
void frmMov_ProrrateosData::AlCerrar() {
    if (gProrrateoFiscal == -1)
        for (int i = 0; i < 4; ++i)
            if (m_anchosFiscales[i] > 0) lvData->setAnchoColumna(kFiscales[i], m_anchosFiscales[i]);
    const Anchos anchos[] = {{lvData, "PIM"}, {lvGD, "PGD"}, {lvGG, "PGG"}, {lvGR, "PGR"}, {lvDocs, "PIDOC"}};
    for (const Anchos& a : anchos) {
        // Column 0 is zeroed again before storing so the hidden id column is saved hidden.
        a.lista->setAnchoColumna(0, 0);
        GuardarAnchosColumnasEn(kAnchosProrrateos, a.lista, QString::fromLatin1(a.seccion), UsuarioActual);
    }
    // Hands control back to the apportionment list window once the widths are saved.
    Devolver(Ventanas::cargada(kListaProrrateos));
}

// ---------------------------------------------------------------- reads

void frmMov_ProrrateosData::GetTasas() {
    // The list is cleared even when the read returns no rows.
    lvTasas->Clear();
    // Option "04" with the apportionment number. EnteroBare turns the Numero label's text into the
    // parameter value.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("Opcion"), QStringLiteral("04"))
                                      .p(QStringLiteral("IdProrrateo"), EnteroBare(Numero->text())));
    // The item key is the source currency; the rate is shown with five decimals.
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvTasas->AgregarItem(rs.valor(r, "DE").str(),
                             {rs.valor(r, "A").str(), FormatoNumero(rs.valor(r, "Tasa").num(), QStringLiteral("##,##0.00000"))});
}

// Option "01" returns the DUA linked to the apportionment.
void frmMov_ProrrateosData::GetDua() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("Opcion"), QStringLiteral("01"))
                                      .p(QStringLiteral("IdProrrateo"), EnteroBare(Numero->text())));
    // With no row or a zero IdDua nothing is written, so the DUA fields keep their current
    // contents.
    if (rs.RecordCount() == 0 || rs.valor(0, "IdDua").num() == 0) return;
    // The id goes into the box's Tag and the number into its text; TeclaLineas checks only the
    // Tag.
    SetTag(IdDua, rs.valor(0, "IdDua").str());
    IdDua->setText(rs.valor(0, "Dua").str());
    TipoDua->setText(rs.valor(0, "TipoDua").str());
    FechaDua->setText(FechaProrrateo(rs.valor(0, "Fecha")));
    VenceDua->setText(FechaProrrateo(rs.valor(0, "Vence")));
}

// Unlike GetTasas, this call uses upper-case parameter names (OPCION, NUMERO) with option "B".
void frmMov_ProrrateosData::GetDet() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "B")
                                      .p(QStringLiteral("NUMERO"), EnteroBare(Numero->text())));
    lvData->Clear();
    // The six sums follow totales: entry i adds the raw number of field totales[i] and lands in
    // column columnas[i].
    double sumas[6] = {0, 0, 0, 0, 0, 0};
    const char* const totales[6] = {"PESO", "TOTAL", "GASTOS_D", "GASTOS_G", "GASTOS_R", "TOTAL_GASTOS"};
    // The lines and the two total rows go into the list at once.
    QList<ListView::Fila> filas;
    filas.reserve(rs.RecordCount() + 2);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto v = [&](const char* c) { return rs.valor(r, c); };
        filas.append({v("IDTABLA").str(),
                      {v("IDARTICULO").str(), v("ARTICULO").str(), v("PRESENTACION").str(), numero2(v("CANTIDAD")),
                       numero2(v("CANTIDAD_D")), numero2(v("PESO")), numero4(v("PRECIO")), numero2(v("TOTAL")),
                       numero2(v("GASTOS_D")), numero2(v("GASTOS_G")), numero2(v("GASTOS_R")),
                       numero2(v("TOTAL_GASTOS")), numero2(v("NUEVO_COSTO")), numero2(v("EXISTENCIA")),
                       numero4(v("C_A")), numero4(v("C_C")), numero4(v("C_P"))},
                      QString()});
        // The sums use the raw field values, not the formatted texts. Example: PESO 10.5 and 4.25
        // give sumas[0] = 14.75, shown as "14.75" under Peso.
        for (int i = 0; i < 6; ++i) sumas[i] += v(totales[i]).num();
    }
    // One single space for each visible column 1 to 17. The first row appended with these blanks
    // is an empty separator row.
    const QStringList blancos(17, QStringLiteral(" "));
    filas.append({kTotales, blancos, QString()});
    QStringList fila = blancos;
    // Index 2 is column 3, Articulo, so the caption sits under the article names.
    fila[2] = QStringLiteral("TOTALES...:");
    const int columnas[6] = {6, 8, 9, 10, 11, 12};  // Peso, Total, Gastos D., G., R., Total Gastos
    // fila[c - 1] because fila starts at column 1; column 0 holds the kTotales key.
    for (int i = 0; i < 6; ++i) fila[columnas[i] - 1] = FormatoNumero(sumas[i], QStringLiteral("##,##0.00"));
    filas.append({kTotales, fila, QString()});
    lvData->AgregarItems(filas);
    // The list always holds at least the two kTotales rows here. With no lines the selection lands
    // on a totals row, and LineaSeleccionada then returns empty.
    lvData->setSelectedItem(lvData->Item(1));
}

// One reader for the three expense lists: opcion picks which expenses the server returns, and
// conProrrateo must match how the list was built.
void frmMov_ProrrateosData::LeerGastos(ListView* lv, const char* opcion, bool conProrrateo) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), QString::fromLatin1(opcion))
                                      .p(QStringLiteral("NUMERO"), EnteroBare(Numero->text())));
    lv->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto v = [&](const char* c) { return rs.valor(r, c); };
        // The fifth entry fills the Fecha column and is left empty. The others follow the lambda's
        // column order from Gasto to Total.
        QStringList sub = {v("GASTO").str(),   v("PROVEEDOR").str(), v("DOCUMENTO").str(), v("NUMERO").str(),
                           QString(),          numero2(v("VALOR")),  v("IDMONEDA").str(),  numero2(v("TASA")),
                           numero2(v("IVA")), numero2(v("TOTAL"))};
        if (conProrrateo) sub << v("TIPO_PRORRATEO").str();
        lv->AgregarItem(v("IDTABLA").str(), sub);
    }
    // Nothing is selected when the read returns no rows.
    if (lv->ListItems() > 0) lv->setSelectedItem(lv->Item(1));
}

// Option "D" without a prorrateo column, matching lvGD's construction. The same method name is the
// lector of the direct-expense variant.
void frmMov_ProrrateosData::GetGD() { LeerGastos(lvGD, "D", false); }
// Option "F" for global expenses, with the TIPO_PRORRATEO column.
void frmMov_ProrrateosData::GetGastosGlobales() { LeerGastos(lvGG, "F", true); }
// Option "K" for reference expenses, with the TIPO_PRORRATEO column.
void frmMov_ProrrateosData::GetGastosReferencia() { LeerGastos(lvGR, "K", true); }

void frmMov_ProrrateosData::GetDocs() {
    // Option "I" returns the costing documents: description, three identifiers and a date.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "I")
                                      .p(QStringLiteral("NUMERO"), EnteroBare(Numero->text())));
    lvDocs->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvDocs->AgregarItem(rs.valor(r, "IDTABLA").str(), {rs.valor(r, "DESCRIPCION").str(), rs.valor(r, "ID1").str(),
                                                           rs.valor(r, "ID2").str(), rs.valor(r, "ID3").str(),
                                                           FechaProrrateo(rs.valor(r, "FECHA"))});
    if (lvDocs->ListItems() > 0) lvDocs->setSelectedItem(lvDocs->Item(1));
}

QString frmMov_ProrrateosData::LineaSeleccionada() const {
    // Returns empty when the list is empty, when nothing is selected, or when either totals row is
    // selected. Agregar, Enter, F9 and saving a direct expense all refuse to act on an empty
    // result.
    const QTreeWidgetItem* it = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    if (!it) return QString();
    const QString id = ListView::SubItem(it, 0);
    return id == kTotales ? QString() : id;
}

// ---------------------------------------------------------------- keys of the lines

void frmMov_ProrrateosData::TeclaLineas(QKeyEvent* e, FaseTecla fase, bool& consumida) {
    // On key-down only Enter is handled. It is consumed even when nothing opens, so the list never
    // sees it.
    if (fase == FaseTecla::Presionada) {
        if (!esEnter(e)) return;
        consumida = true;
        // Enter does nothing outside fiscal mode or on an empty list.
        if (gProrrateoFiscal != -1 || lvData->ListItems() == 0) return;
        // A DUA must be chosen first, meaning IdDua's Tag is non-zero. Only then does the line's
        // window frmMov_ProrrateosCan open with the line id as its Tag.
        if (ValNumero(orv::Tag(IdDua)) == 0) {
            MsgBox(QStringLiteral("Debe seleccionar una DUA Primero"), QStringLiteral("Error"), MsgIcon::Information);
            return;
        }
        const QString linea = LineaSeleccionada();
        if (!linea.isEmpty()) AbrirHijaPorNombre(QStringLiteral("frmMov_ProrrateosCan"), linea);
        return;
    }
    // On key-up only F8, F9 and F10 are consumed; any other key goes on to the list.
    switch (e->key()) {
    case Qt::Key_F8:
        consumida = true;
        PreciosSistema();
        break;
    // F9 opens the order-price window for the selected line. A totals row or an empty selection
    // opens nothing.
    case Qt::Key_F9: {
        consumida = true;
        const QString linea = LineaSeleccionada();
        if (!linea.isEmpty()) AbrirHijaPorNombre(QStringLiteral("frmMov_ProrrateosDataPrecioOC"), linea);
        break;
    }
    // F10 does nothing on an empty list. When IdCliente is 23 it opens frmMov_ProrrateosPre2
    // without a tag.
    case Qt::Key_F10: {
        consumida = true;
        if (lvData->ListItems() == 0) break;
        if (IdCliente == 23) {
            AbrirHijaPorNombre(QStringLiteral("frmMov_ProrrateosPre2"), QString());
            break;
        }
        const QString clase = QStringLiteral("frmMov_ProrrateosPre");
        // The window must be registered before obtener is asked for it.
        if (!Ventanas::registrada(clase)) break;
        Ventana* pre = Ventanas::obtener(clase);
        if (!pre) break;
        const QTreeWidgetItem* it = lvData->selectedItem();
        // The Producto label is written before AbrirHija, from columns 1 (code) and 2 (article) of
        // the selected row.
        if (auto* producto = pre->control<QLabel>(QStringLiteral("Producto")); producto && it)
            producto->setText(ListView::SubItem(it, 1) + QStringLiteral("  ") + ListView::SubItem(it, 2));
        AbrirHija(pre);
        break;
    }
    default:
        break;
    }
}

// Opens a child window by its name, with the line in its Tag; nothing
// happens while no window of that name is registered.
void frmMov_ProrrateosData::AbrirHijaPorNombre(const QString& clase, const QString& tag) {
    if (!Ventanas::registrada(clase)) return;
    Ventana* hija = Ventanas::obtener(clase);
    if (!hija) return;
    // An empty tag leaves the child's Tag as it already was.
    if (!tag.isEmpty()) hija->Tag = tag;
    AbrirHija(hija);
}

// Only a Yes answer runs option "03" with the current user. The lines are not reread afterwards.
void frmMov_ProrrateosData::PreciosSistema() {
    if (MsgBox(QStringLiteral("Desea dejar los precios actuales como precios sugeridos y finales?"), QStringLiteral("Precios?"),
               MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                 .p(QStringLiteral("Opcion"), QStringLiteral("03"))
                 .p(QStringLiteral("IdUsuario"), UsuarioActual)
                 .p(QStringLiteral("IdProrrateo"), EnteroBare(Numero->text())));
    MsgBox(QStringLiteral("Precios modificados"), QStringLiteral("Listo"), MsgIcon::Information);
}

void frmMov_ProrrateosData::AbrirDua() {
    // The lookup settings are assigned before zConsultas is fetched, so they are in place when it
    // opens as a child of this editor.
    TipoConsulta = 22;
    FormaOrigen = this;
    ModoConsulta = QStringLiteral("ESP11");
    if (Ventana* z = Ventanas::obtener(QStringLiteral("zConsultas"))) AbrirHija(z);
}

// ---------------------------------------------------------------- expense and document lists

namespace {

// Maps a list to the class name of its editor. Any list other than the three expense lists, which
// means lvDocs, gets the document editor.
QString editorDe(const frmMov_ProrrateosData* w, const ListView* lv) {
    if (lv == w->lvGD) return QStringLiteral("frmMov_ProrrateosGDData");
    if (lv == w->lvGG) return QStringLiteral("frmMov_ProrrateosGGData");
    if (lv == w->lvGR) return QStringLiteral("frmMov_ProrrateosGRData");
    return QStringLiteral("frmMov_ProrrateosDocData");
}

}  // namespace

void frmMov_ProrrateosData::Agregar(ListView* lv) {
    // A direct expense belongs to a line, so Insert in lvGD does nothing unless a real line (not a
    // totals row) is selected.
    if (lv == lvGD && LineaSeleccionada().isEmpty()) return;
    // -1 marks a new record. The editors' Activar then skips reading, and their Grabar uses an
    // insert option.
    NuevoRegistro = -1;
    Ventana* hija = Ventanas::obtener(editorDe(this, lv));
    // Only the expense editors have an Origen; setting it here sends their focus back to this
    // editor on close.
    if (auto* g = dynamic_cast<GastoProrrateoData*>(hija)) g->Origen = this;
    AbrirHija(hija);
}

void frmMov_ProrrateosData::Abrir(ListView* lv) {
    const QTreeWidgetItem* it = lv->ListItems() > 0 ? lv->selectedItem() : nullptr;
    if (!it) return;
    // 0 with the row id in Tag makes the editor's Activar read that record.
    NuevoRegistro = 0;
    Ventana* hija = Ventanas::obtener(editorDe(this, lv));
    if (!hija) return;
    hija->Tag = ListView::SubItem(it, 0);
    if (auto* g = dynamic_cast<GastoProrrateoData*>(hija)) g->Origen = this;
    AbrirHija(hija);
}

void frmMov_ProrrateosData::Eliminar(ListView* lv) {
    const QTreeWidgetItem* it = lv->ListItems() > 0 ? lv->selectedItem() : nullptr;
    if (!it) return;
    // Column 0 of the selected row is the record id, the same key the Get methods store.
    const QVariant id = EnteroBare(ListView::SubItem(it, 0));
    if (lv == lvDocs) {
        if (MsgBox(QStringLiteral("DESEA ELIMINAR DOCUMENTO?"), QStringLiteral("ELIMINAR?"), MsgIcon::Question,
                   MsgButtons::YesNo) != MsgResult::Yes)
            return;
        // Documents are deleted with option "K" and the document list is reread.
        Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), "K").p(QStringLiteral("IDTABLA"), id));
        GetDocs();
        return;
    }
    if (MsgBox(QStringLiteral("Desea eliminar el gasto?"), QStringLiteral("Eliminar?"), MsgIcon::Question,
               MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // All expense kinds share option "E". The reread goes to the list the key came from; anything
    // other than lvGD or lvGG is the reference list.
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), "E").p(QStringLiteral("IDTABLA"), id));
    if (lv == lvGD) GetGD();
    else if (lv == lvGG) GetGastosGlobales();
    else GetGastosReferencia();
}

// ---------------------------------------------------------------- work buttons

void frmMov_ProrrateosData::Prorratear() {
    // The whole window is disabled while the server apportions, then only the lines are reread.
    setEnabled(false);
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                 .p(QStringLiteral("OPCION"), "H")
                 .p(QStringLiteral("NUMERO"), EnteroBare(Numero->text())));
    setEnabled(true);
    GetDet();
}

void frmMov_ProrrateosData::PreCosteo() {
    if (MsgBox(QStringLiteral("El Precosteo procedera a actualizar en sistema toda la informacion aqui reflejada:"),
               QStringLiteral("PROCEDER?"), MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Pre-costing always apportions first. In fiscal mode it stops right after, without option
    // "L", and the editor stays open.
    Prorratear();
    if (gProrrateoFiscal == -1) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "L")
                                      .p(QStringLiteral("NUMERO"), EnteroBare(Numero->text()))
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    // Shows the server's ERRDESC text, or an empty message when no row came back, then closes the
    // editor.
    MsgBox(rs.RecordCount() > 0 ? rs.valor(0, "ERRDESC").str() : QString(), QStringLiteral("INFO"), MsgIcon::Information);
    close();
}

void frmMov_ProrrateosData::Costeo() {
    if (MsgBox(QStringLiteral("El Costeo sera finalizado, no se podran efectuar mas cambios"), QStringLiteral("Proceder?"),
               MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Apportions before finalizing with option "M".
    Prorratear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "M")
                                      .p(QStringLiteral("IdProrrateo"), EnteroBare(Numero->text()))
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // A non-empty Error column keeps the editor open after showing it. Only an empty one counts as
    // success and closes it.
    const QString error = rs.RecordCount() > 0 ? rs.valor(0, "Error").str() : QString();
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    MsgBox(QStringLiteral("PRORRATEO FINALIZADO EXITOSAMENTE"), QStringLiteral("INFO"), MsgIcon::Information);
    close();
}

void frmMov_ProrrateosData::Imprimir() {
    // Apportions first so the printout reflects current figures.
    Prorratear();
    ImprimirProrrateo();
}

// The layout by handling code and installation, with the currency it is
// expressed in.
void frmMov_ProrrateosData::ImprimirProrrateo() {
    // The Numero text is passed as a 64-bit integer. Any non-zero gProrrateoFiscal picks layout
    // "F", and zero picks "N".
    orv::ImprimirProrrateo(qint64(ValNumero(Numero->text())), Moneda->text(),
                           DisenoDe(gProrrateoFiscal ? QStringLiteral("F") : QStringLiteral("N")));
}

}  // namespace orv
