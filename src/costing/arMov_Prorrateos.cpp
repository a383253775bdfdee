// The printed apportionment and its sub-layouts.
#include "costing/arMov_Prorrateos.h"

#include <QDir>
#include <QPainter>

#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"

namespace orv {

using namespace orv::report;

namespace {

const QColor kTitulo = ColorVB(0xE0E0E0);   // the grey of titles and heading bars
// This grey alternates with white in the detail bands of the price sub-layout and of the compact
// layouts.
const QColor kBandaGris = ColorVB(0xC0C0C0);
// Amounts print with thousands separators and two decimals, for example 1234.5 as "1,234.50".
const QString kMontos = QStringLiteral("#,##0.00");
// Unit costs keep four decimals, so small per-kilo differences remain visible.
const QString kUnitarios = QStringLiteral("#,##0.0000");

// Every read of the printout goes through this one procedure, and the OPCION letter selects the
// rows. M reads the orders, N the documents, O the expenses of one type, Q the prices of one line
// and B the lines of the main layout.
Command lectura(const char* opcion) {
    return Command::proc(QStringLiteral("ruxGetProrrateos")).p(QStringLiteral("OPCION"), opcion);
}

// The heading of a sub-layout column: bold, aligned as given.
Label& titulo(Section& s, const char* nombre, const char* caption, int l, int w, int h, Align a) {
    // Headings always start at top 0 of their section.
    return s.label(QString::fromLatin1(nombre), QString::fromLatin1(caption), l, 0, w, h).bold().align(a);
}

// A sub-layout's frame: no page header or footer, 5.5 point text.
void disenoSubreporte(Report& r) {
    r.defaultFont = {QStringLiteral("Arial Narrow"), 5.5};
    // A sub-layout prints inside a band of the main layout's page, so it has no page header or
    // footer of its own.
    r.pageHeader().height = 0;
    r.pageFooter().height = 0;
}

}  // namespace

// ---------------------------------------------------------------- sub-layouts

arMov_ProrrateosOC::arMov_ProrrateosOC() {
    disenoSubreporte(*this);
    // The width fits the 5760-wide orders box of the normal layout.
    printWidth = 5760;
    auto& rh = reportHeader();
    rh.height = 180;
    titulo(rh, "Label1", "OC", 0, 540, 150, Align::Right);
    titulo(rh, "Label2", "PROVEEDOR", 630, 4050, 150, Align::Right);
    titulo(rh, "Label3", "FECHA", 4770, 810, 150, Align::Right);
    // The rule at 180 sits right under the 150-high headings of a 180-high header.
    rh.line(QStringLiteral("Line1"), 0, 180, 5580, 180);
    auto& d = detail();
    d.height = 150;
    d.field(QStringLiteral("Field1"), QStringLiteral("OC"), 0, 0, 540, 150).leftAligned();
    d.field(QStringLiteral("Field2"), QStringLiteral("IdProveedor"), 630, 0, 450, 150).leftAligned();
    d.field(QStringLiteral("Field3"), QStringLiteral("Nombre"), 1170, 0, 3510, 150).leftAligned();
    d.field(QStringLiteral("Field4"), QStringLiteral("Fecha"), 4770, 0, 810, 150).format(QStringLiteral("d-mmm-yyyy")).leftAligned();
    auto& rf = reportFooter();
    // A 10-high footer holds nothing but the closing rule.
    rf.height = 10;
    rf.line(QStringLiteral("Line2"), 0, 0, 5580, 0);
}

arMov_ProrrateosDoc::arMov_ProrrateosDoc() {
    disenoSubreporte(*this);
    printWidth = 5790;
    auto& rh = reportHeader();
    rh.height = 210;
    titulo(rh, "Label1", "DOCUMENTO", 0, 2250, 180, Align::Right);
    titulo(rh, "Label2", "ID 1", 2340, 810, 180, Align::Center);
    titulo(rh, "Label5", "ID 2", 3240, 810, 180, Align::Center);
    titulo(rh, "Label4", "ID 3", 4140, 810, 180, Align::Center);
    titulo(rh, "Label3", "FECHA", 5040, 720, 180, Align::Right);
    rh.line(QStringLiteral("Line1"), 0, 180, 5760, 180);
    auto& d = detail();
    d.height = 150;
    d.field(QStringLiteral("Field1"), QStringLiteral("Descripcion"), 0, 0, 2250, 140).leftAligned();
    // A document's identifiers print whole: one of several words ("CONT MSKU
    // 558120-3") goes on over more lines and the band grows with it.
    d.field(QStringLiteral("Field2"), QStringLiteral("ID1"), 2340, 0, 810, 140).leftAligned().grow();
    d.field(QStringLiteral("Field3"), QStringLiteral("ID2"), 3240, 0, 810, 140).leftAligned().grow();
    d.field(QStringLiteral("Field4"), QStringLiteral("ID3"), 4140, 0, 810, 140).leftAligned().grow();
    d.field(QStringLiteral("Field5"), QStringLiteral("FECHA"), 5040, 0, 720, 140).format(QStringLiteral("d-mmm-yyyy")).leftAligned();
    auto& rf = reportFooter();
    rf.height = 30;
    rf.line(QStringLiteral("Line2"), 0, 0, 7200, 0);
}

arMov_ProrrateosGG::arMov_ProrrateosGG() {
    disenoSubreporte(*this);
    // The width fits the 9000-wide expense boxes of the normal layout. The same sub-layout serves
    // the global, direct and reference expenses.
    printWidth = 8985;
    auto& rh = reportHeader();
    rh.height = 180;
    titulo(rh, "Label1", "GASTO", 0, 1980, 150, Align::Right);
    titulo(rh, "Label2", "PROVEEDOR", 2070, 3060, 180, Align::Right);
    titulo(rh, "Label3", "DOCUMENTO", 5220, 990, 180, Align::Right);
    titulo(rh, "Label4", "SERIE", 6300, 360, 180, Align::Right);
    titulo(rh, "Label5", "NUMERO", 6750, 630, 180, Align::Right);
    titulo(rh, "Label8", "DISTRIBUCION", 7470, 720, 180, Align::Right);
    titulo(rh, "Label6", "VALOR", 8280, 630, 180, Align::Center);
    rh.line(QStringLiteral("Line1"), 0, 180, 8910, 180);
    auto& d = detail();
    d.height = 180;
    d.field(QStringLiteral("Field1"), QStringLiteral("GASTO"), 0, 0, 1980, 150).leftAligned();
    d.field(QStringLiteral("Field2"), QStringLiteral("PROVEEDOR"), 2070, 0, 3060, 180).leftAligned();
    d.field(QStringLiteral("Field3"), QStringLiteral("DOCUMENTO"), 5220, 0, 990, 180).leftAligned();
    d.field(QStringLiteral("Field4"), QStringLiteral("SERIE"), 6300, 0, 360, 180).leftAligned();
    d.field(QStringLiteral("Field5"), QStringLiteral("NUMERO"), 6750, 0, 630, 180).right();
    d.field(QStringLiteral("Field8"), QStringLiteral("DISTRIBUCION"), 7470, 0, 720, 180).leftAligned();
    d.field(QStringLiteral("Field6"), QStringLiteral("VALOR"), 8280, 0, 630, 180).format(kMontos).right();
    auto& rf = reportFooter();
    rf.height = 225;
    rf.line(QStringLiteral("Line2"), 0, 0, 8910, 0);
    rf.label(QStringLiteral("Label7"), QStringLiteral("TOTAL:"), 6840, 0, 1350, 180).bold().center();
    // The total adds up VALOR over the rows of this one expense type only, because each type gets
    // its own instance and query.
    rf.field(QStringLiteral("Field7"), QStringLiteral("VALOR"), 8280, 0, 630, 180).format(kMontos).right().sum();
}

void BandasAlternas::aplicar(Section& s) {
    // Each call switches the colour, so consecutive detail bands alternate between white and grey.
    // The first band's colour depends on the colour held before it.
    m_color = m_color == QColor(Qt::white) ? kBandaGris : QColor(Qt::white);
    s.backColor = m_color;
    // Without opaque the back colour would not be painted, and the bands would not alternate
    // visibly.
    s.opaque = true;
}

arMov_ProrrateosPre::arMov_ProrrateosPre() {
    disenoSubreporte(*this);
    // The price sub-layout fits the 10080-wide srPrecios control that sits in each line of the
    // normal layout.
    printWidth = 9990;
    auto& rh = reportHeader();
    rh.height = 285;
    struct Titulo {
        const char *nombre, *caption;
        int left, width;
    };
    // The headings step by 990 from 3150, and the value fields below use the same steps. The
    // result is 3150, 4140, …, 9090, so each value sits under its heading.
    const Titulo titulos[] = {{"Label4", "COSTO ANTERIOR", 3150, 900},   {"Label9", "COSTO COMPRA", 4140, 900},
                              {"Label10", "COSTO PROMEDIO", 5130, 900},  {"Label6", "PRECIO PROMEDIO", 6120, 900},
                              {"Label5", "PRECIO SISTEMA", 7110, 900},   {"Label7", "PRECIO SUGERIDO", 8100, 900},
                              {"Label8", "PRECIO FINAL", 9090, 900}};
    rh.label(QStringLiteral("Label3"), QStringLiteral("PRESENTACION"), 0, 90, 2970, 180).bold().right();
    for (const Titulo& t : titulos)
        rh.label(QString::fromLatin1(t.nombre), QString::fromLatin1(t.caption), t.left, 90, t.width, 180).bold().center();
    rh.line(QStringLiteral("Line1"), 0, 270, 9990, 270);

    auto& d = detail();
    d.height = 150;
    d.field(QStringLiteral("Field3"), QStringLiteral("Presentacion"), 0, 0, 2970, 180).leftAligned();
    const std::pair<const char*, const char*> columnas[] = {{"Field4", "C_A"},       {"Field9", "C_C"},
                                                            {"Field10", "C_P"},      {"Field6", "Precio_P"},
                                                            {"Field5", "Precio_A"},  {"Field7", "Precio_S"},
                                                            {"Field8", "Precio_F"}};
    // The value fields step 990 from 3150. Seven columns end at 9090 + 900 = 9990, exactly the
    // print width.
    int x = 3150;
    for (const auto& [nombre, columna] : columnas) {
        d.field(QString::fromLatin1(nombre), QString::fromLatin1(columna), x, 0, 900, 180).format(kMontos).right();
        x += 990;
    }
    // Every price row takes the next colour in the alternation.
    d.onFormat = [this](Section& s) { m_bandas.aplicar(s); };

    auto& rf = reportFooter();
    rf.height = 30;
    rf.line(QStringLiteral("Line2"), 0, 0, 9990, 0);
}

// ---------------------------------------------------------------- the main layouts' frame

ProrrateoImpreso::ProrrateoImpreso() {
    title = QStringLiteral("Prorrateo de Importaciones");
    defaultFont = {QStringLiteral("Arial Narrow"), 5.5};
    // Only the page header, the groups and the detail print, because the report header and footer
    // are collapsed here.
    reportHeader().height = 0;
    reportFooter().height = 0;
}

void ProrrateoImpreso::reportStart() {
    // Margins are in twips (1440 to the inch). That makes a quarter inch on three sides and half
    // an inch at the bottom, which leaves room for the footer.
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.marginLeft = 360;
    pageSettings.marginTop = 360;
    pageSettings.marginRight = 360;
    pageSettings.marginBottom = 720;
    // The number travels as text in tag, set by LlenarProrrateo, and is read back here for every
    // query.
    const qint64 numero = qint64(ValNumero(tag));
    subReport(QStringLiteral("srOrdenes")).create<arMov_ProrrateosOC>().dcRepo.set(
        CadenaConexion, lectura("M").p(QStringLiteral("NUMERO"), numero));
    subReport(QStringLiteral("srDocumentos")).create<arMov_ProrrateosDoc>().dcRepo.set(
        CadenaConexion, lectura("N").p(QStringLiteral("NUMERO"), numero));
    for (const QString& tipo : gastosDelBloque()) {
        // Type "G" fills srGastos, and any other type T fills "srGastos" followed by T. "D" fills
        // srGastosD and "R" fills srGastosR, matching the controls laid out in the block.
        const QString control = tipo == QLatin1String("G") ? QStringLiteral("srGastos") : QStringLiteral("srGastos") + tipo;
        subReport(control).create<arMov_ProrrateosGG>().dcRepo.set(
            CadenaConexion, lectura("O").p(QStringLiteral("TIPO_GASTO"), tipo).p(QStringLiteral("NUMERO"), numero));
    }
}

// The footer is the same in every layout. Only the x positions differ, so each layout places it
// within its own width.
void ProrrateoImpreso::piePagina(int xFecha, int xUsuario, int xLinea, int xPagina, int anchoTotal) {
    auto& pf = pageFooter();
    pf.height = 840;
    // The picture is a drawn bar pattern from CodigoBarrasPie, not a code read from the data.
    pf.picture(QStringLiteral("Image2"), 0, 180, 1080, 360).image(CodigoBarrasPie());
    const QString arial = QStringLiteral("Arial");
    pf.field(QStringLiteral("Field17"), QStringLiteral("REPORTDATE"), xFecha, 180, 1440, 180)
        .format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS")).font(arial, 6).leftAligned();
    // The empty caption is filled with UsuarioActual by LlenarProrrateo.
    pf.label(QStringLiteral("lUsuario"), QString(), xUsuario, 180, 1350, 180).font(arial, 6).leftAligned();
    pf.line(QStringLiteral("Line4"), xLinea, 360, anchoTotal, 360);
    pf.label(QStringLiteral("Label15"), QStringLiteral("PAGINA:"), xPagina, 360, 540, 180).font(arial, 6);
    // The page count sits after "DE:". With xPagina 13320 the parts fall at 13320, 13860, 14310
    // and 14670, and the last ends at 15120.
    pf.field(QStringLiteral("Field14"), QString(), xPagina + 540, 360, 450, 180).font(arial, 6).leftAligned().pageNumber();
    pf.label(QStringLiteral("Label16"), QStringLiteral("DE:"), xPagina + 990, 360, 360, 180).font(arial, 6);
    pf.field(QStringLiteral("Field15"), QString(), xPagina + 1350, 360, 450, 180).font(arial, 6).leftAligned().pageCount();
}

// ---------------------------------------------------------------- normal layout

arMov_ProrrateosNormal::arMov_ProrrateosNormal() {
    // 15120 twips is 10.5 inches, the landscape width inside the margins set in reportStart.
    printWidth = 15120;

    auto& ph = pageHeader();
    ph.height = 1485;
    ph.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    // NomCorp and lEstado are looked up by name in LlenarProrrateo, so every layout must declare
    // them.
    ph.label(QStringLiteral("NomCorp"), QString(), 1530, 0, 11880, 360).size(14.5).right();
    ph.label(QStringLiteral("Label36"), QStringLiteral("PRORRATEO DE COMPRAS / IMPORTACIONES"), 1530, 360, 11790, 360).size(12).right();
    ph.label(QStringLiteral("lEstado"), QStringLiteral("PRE"), 1530, 720, 11790, 360).size(12).right();
    ph.label(QStringLiteral("Label35"), QStringLiteral("PRORRATEO No."), 13500, 0, 1620, 270).size(8.5).bold().center();
    ph.shape(QStringLiteral("Shape1"), 13500, 270, 1620, 990);
    ph.field(QStringLiteral("Field16"), QStringLiteral("NUMERO"), 13590, 540, 1440, 450).size(20.5).right();

    // The block group has no footer band. Its header carries the five sub-layout boxes once, above
    // the products.
    auto bloque = addGroup(QStringLiteral("ghSubReportes"), QStringLiteral("gfSubReportes"));
    auto& sr = bloque.header;
    sr.height = 1635;
    struct Caja {
        const char *tituloNombre, *caption, *control;
        int left, top, width;
    };
    // Each box is a 180 title plus a 270 sub-layout. At tops 0, 540 and 1080 that leaves a 90 gap,
    // and the last box ends at 1530, inside the 1635-high band.
    const Caja cajas[] = {{"Label39", "Gastos Globales", "srGastos", 0, 0, 9000},
                          {"Label40", "Gastos Directos", "srGastosD", 0, 540, 9000},
                          {"Label53", "Gastos de Referencia", "srGastosR", 0, 1080, 9000},
                          {"Label37", "Ordenes de Compra", "srOrdenes", 9360, 0, 5760},
                          {"Label38", "Documentos", "srDocumentos", 9360, 540, 5760}};
    for (const Caja& c : cajas) {
        sr.label(QString::fromLatin1(c.tituloNombre), QString::fromLatin1(c.caption), c.left, c.top, c.width, 180)
            .size(7).bold().back(kTitulo).leftAligned();
        sr.subReport(QString::fromLatin1(c.control), c.left, c.top + 180, c.width, 270);
    }
    bloque.footer.height = 0;

    auto productos = addGroup(QStringLiteral("ghProductos"), QStringLiteral("gfProductos"));
    productos.header.height = 225;
    productos.header.label(QStringLiteral("Label61"), QStringLiteral("Productos"), 0, 0, 15120, 180)
        .size(8.5).bold().back(kTitulo).leftAligned();

    // One band per line, with its own headings above the values.
    auto& d = detail();
    // Each line takes 1410. Headings run from 270 to 540 and values sit at 540. The line number
    // and the price sub-layout come around 900 to 1260, and a dotted rule at 1350 separates the
    // lines.
    d.height = 1410;
    // This empty grey bar takes the same rectangle as the unit-cost caption on the next line.
    d.label(QStringLiteral("Label52"), QString(), 12960, 0, 2070, 180).size(8.5).bold().back(kTitulo);
    d.label(QStringLiteral("Label57"), QStringLiteral("COSTOS PARA KILOS/UNIDADES"), 12960, 0, 2070, 180).right();
    // The two vertical rules frame the three unit-cost columns, 12960 to 15030.
    d.line(QStringLiteral("Line7"), 12960, 0, 12960, 540);
    d.line(QStringLiteral("Line8"), 15030, 0, 15030, 540);
    struct Encabezado {
        const char *nombre, *caption;
        int left, top, width, height;
        Align a;
    };
    const Encabezado encabezados[] = {
        {"Label41", "CODIGO", 0, 360, 630, 180, Align::Left},
        {"Label42", "ARTICULO", 720, 360, 2970, 180, Align::Left},
        {"Label43", "PRESENTACION", 3780, 360, 2700, 180, Align::Left},
        {"Label44", "CANTIDAD", 6570, 360, 540, 180, Align::Left},
        {"Label45", "PRECIO", 7200, 360, 630, 180, Align::Right},
        {"Label46", "TOTAL", 7920, 360, 630, 180, Align::Right},
        {"Label47", "GASTOS DIRECTOS", 8640, 270, 630, 270, Align::Right},
        {"Label59", "GLOBALES POR VALOR", 9360, 270, 630, 270, Align::Right},
        {"Label60", "GLOBALES POR PESO", 10080, 270, 630, 270, Align::Right},
        {"Label48", "T. GASTOS GLOBALES", 10800, 270, 630, 270, Align::Right},
        {"Label49", "TOTAL GASTOS", 11520, 270, 630, 270, Align::Right},
        {"Label50", "COSTO COMPRA", 12240, 270, 630, 270, Align::Right},
        {"Label51", "COSTO ANTERIOR", 12960, 270, 630, 270, Align::Right},
        {"Label55", "COSTO COMPRA", 13680, 270, 630, 270, Align::Right},
        {"Label56", "COSTO PROMEDIO", 14400, 270, 630, 270, Align::Right},
    };
    for (const Encabezado& e : encabezados)
        d.label(QString::fromLatin1(e.nombre), QString::fromLatin1(e.caption), e.left, e.top, e.width, e.height).align(e.a);
    d.line(QStringLiteral("Line5"), 0, 540, 15120, 540);
    d.field(QStringLiteral("fIdArticulo"), QStringLiteral("IdArticulo"), 0, 540, 630, 180).leftAligned();
    d.field(QStringLiteral("Field19"), QStringLiteral("Articulo"), 720, 540, 2970, 180).leftAligned();
    d.field(QStringLiteral("Field20"), QStringLiteral("Presentacion"), 3780, 540, 2700, 180).leftAligned();
    struct Valor {
        const char *nombre, *columna;
        int left, width;
        const QString& formato;
    };
    const Valor valores[] = {
        {"Field21", "Cantidad_D", 6570, 540, kMontos},     {"Field22", "Precio", 7200, 630, kMontos},
        {"Field23", "Total", 7920, 630, kMontos},          {"Field24", "Gastos_D", 8640, 630, kMontos},
        {"Field36", "Gastos_GV", 9360, 630, kMontos},      {"Field37", "Gastos_GP", 10080, 630, kMontos},
        {"Field25", "Gastos_G", 10800, 630, kMontos},      {"Field26", "Total_Gastos", 11520, 630, kMontos},
        {"Field27", "Nuevo_Costo", 12240, 630, kMontos},   {"Field28", "C_A", 12960, 630, kUnitarios},
        {"Field34", "C_C", 13680, 630, kUnitarios},        {"Field35", "C_P", 14400, 630, kUnitarios},
    };
    for (const Valor& v : valores)
        d.field(QString::fromLatin1(v.nombre), QString::fromLatin1(v.columna), v.left, 540, v.width, 180).format(v.formato).right();
    // The caption "1" is only a placeholder. onFormat writes the running line number into it.
    d.label(QStringLiteral("Linea"), QStringLiteral("1"), 90, 900, 2160, 360)
        .font(QStringLiteral("Arial"), 14.5).fore(ColorVB(0x808080)).right();
    d.label(QStringLiteral("Label58"),
            QStringLiteral("Precios Afectos, El costo incluye impuesto sobre venta y el precio promedio es de los ultimos 90 "
                           "dias de Facturacion"),
            2340, 810, 10080, 180)
        .size(7).bold().back(kTitulo);
    d.subReport(QStringLiteral("srPrecios"), 2340, 990, 10080, 270);
    // The hidden field carries the line's IdTabla, which onFormat reads to select that line's
    // prices.
    d.field(QStringLiteral("fIdTabla"), QStringLiteral("IdTabla"), 13230, 900, 900, 270).hide();
    d.line(QStringLiteral("Line9"), 0, 1350, 15120, 1350).dotted();
    d.onFormat = [this](Section&) {
        // Post-increment: the first line shows 1 and leaves the counter at 2. reportStart resets
        // it to 1 for each run.
        label(QStringLiteral("Linea")).caption = QString::number(m_linea++);
        auto& pre = subReport(QStringLiteral("srPrecios")).create<arMov_ProrrateosPre>();
        const QString idTabla = field(QStringLiteral("fIdTabla")).text;
        // When fuentePrecios is set, it fills the price sub-layout from the number and IdTabla,
        // and the server read below is skipped.
        if (fuentePrecios) {
            fuentePrecios(pre.dcRepo, tag, idTabla);
            return;
        }
        // A text that ValNumero cannot read as a number gives whatever it returns for such text,
        // and that value becomes the query parameter.
        pre.dcRepo.set(CadenaConexion, lectura("Q")
                                           .p(QStringLiteral("NUMERO"), qint64(ValNumero(tag)))
                                           .p(QStringLiteral("IDORIGEN"), qint64(ValNumero(idTabla))));
    };

    // The totals of the lines.
    auto& tf = productos.footer;
    tf.height = 735;
    const Encabezado totales[] = {
        {"Label62", "TOTAL", 7920, 180, 630, 180, Align::Right},
        {"Label63", "GASTOS DIRECTOS", 8640, 90, 630, 270, Align::Right},
        {"Label67", "GLOBALES POR VALOR", 9360, 90, 630, 270, Align::Right},
        {"Label68", "GLOBALES POR PESO", 10080, 90, 630, 270, Align::Right},
        {"Label64", "T. GASTOS GLOBALES", 10800, 90, 630, 270, Align::Right},
        {"Label65", "TOTAL GASTOS", 11520, 90, 630, 270, Align::Right},
        {"Label66", "COSTO COMPRA", 12240, 90, 630, 270, Align::Right},
    };
    for (const Encabezado& e : totales)
        tf.label(QString::fromLatin1(e.nombre), QString::fromLatin1(e.caption), e.left, e.top, e.width, e.height).align(e.a);
    tf.line(QStringLiteral("Line6"), 6390, 360, 12870, 360);
    tf.label(QStringLiteral("Label69"), QStringLiteral("TOTALES PRORATEO"), 6390, 450, 1350, 180).right();
    const std::pair<const char*, const char*> sumas[] = {{"Field29", "Total"},    {"Field30", "Gastos_D"},
                                                         {"Field38", "Gastos_GV"}, {"Field39", "Gastos_GP"},
                                                         {"Field31", "Gastos_G"},  {"Field32", "Total_Gastos"},
                                                         {"Field33", "Nuevo_Costo"}};
    // Sums step 720 from 7920: 7920, 8640, …, 12240. Each falls under its caption in the totals
    // row and under its column in the detail.
    int x = 7920;
    for (const auto& [nombre, columna] : sumas) {
        tf.field(QString::fromLatin1(nombre), QString::fromLatin1(columna), x, 450, 630, 180).format(kMontos).right().sum();
        x += 720;
    }
    tf.line(QStringLiteral("Line11"), 6390, 630, 12870, 630);

    // The footer parts end at 15120, the normal layout's width.
    piePagina(11610, 13770, 11520, 13320, 15120);
}

void arMov_ProrrateosNormal::reportStart() {
    // The base part must run first. It sets the page and binds the sub-layouts before the line
    // counter restarts.
    ProrrateoImpreso::reportStart();
    m_linea = 1;
}

// ---------------------------------------------------------------- fiscal and installation-23 layouts

ProrrateoCompacto::ProrrateoCompacto(bool variante23) {
    // Installation 23 prints 45 twips wider than the fiscal layout.
    const int ancho = variante23 ? 14445 : 14400;
    printWidth = ancho;

    auto& ph = pageHeader();
    // LlenarProrrateo writes NomCorp, lEstado, LogCorp and Field16, and both headers declare all
    // four. Only the installation-23 header adds the currency and Correlativo fields.
    if (!variante23) {
        ph.height = 1485;
        ph.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
        ph.label(QStringLiteral("NomCorp"), QString(), 1530, 0, 11070, 360).size(14.5).right();
        ph.label(QStringLiteral("Label36"), QStringLiteral("PRORRATEO DE COMPRAS / IMPORTACIONES"), 1530, 360, 11070, 360).size(12).right();
        ph.label(QStringLiteral("lEstado"), QStringLiteral("PRE"), 1530, 720, 11070, 360).size(12).right();
        ph.label(QStringLiteral("Label35"), QStringLiteral("PRORRATEO No."), 12780, 0, 1620, 270).size(8.5).bold().center();
        ph.shape(QStringLiteral("Shape1"), 12780, 270, 1620, 990);
        ph.field(QStringLiteral("Field16"), QStringLiteral("NUMERO"), 12870, 540, 1440, 450).size(20.5).right();
    } else {
        ph.height = 1200;
        ph.picture(QStringLiteral("LogCorp"), 0, 0, 1260, 1170);
        ph.label(QStringLiteral("NomCorp"), QString(), 1350, 0, 8730, 270).size(10).right();
        ph.label(QStringLiteral("Label36"), QStringLiteral("PRORRATEO DE COMPRAS / IMPORTACIONES"), 1350, 270, 8730, 270).size(10).right();
        ph.label(QStringLiteral("Label54"), QStringLiteral("NUMERO:"), 1350, 540, 900, 270).size(10);
        ph.field(QStringLiteral("Field16"), QStringLiteral("NUMERO"), 2250, 540, 990, 270).size(10).right();
        // This caption is replaced with "DATOS EXPRESADOS EN: " plus the currency by
        // LlenarProrrateo when a currency is given. Otherwise it stays as it is, next to the
        // IdMoneda field.
        ph.label(QStringLiteral("lEstado"), QStringLiteral("DATOS EXPRESADOS EN:"), 1350, 810, 2160, 270).size(10).right();
        ph.field(QStringLiteral("Field36"), QStringLiteral("IdMoneda"), 3510, 810, 1170, 270).size(10).leftAligned();
        ph.label(QStringLiteral("Label35"), QStringLiteral("Correlativo"), 12690, 90, 1620, 270).size(8.5).bold().center();
        ph.field(QStringLiteral("Field35"), QStringLiteral("Correlativo"), 12690, 360, 1620, 450).size(16).right();
    }

    // The block: orders, documents, global and direct expenses, stacked.
    auto bloque = addGroup(QStringLiteral("ghSubReportes"), QStringLiteral("gfSubReportes"));
    auto& sr = bloque.header;
    sr.height = 2955;
    struct Caja {
        const char *tituloNombre, *caption, *control;
        int top, width;
    };
    // The boxes stack at steps of 720, each a 270 title plus a 270 sub-layout. The last ends at
    // 2250 + 540 = 2790, inside the 2955-high band.
    const Caja cajas[] = {{"Label37", "Ordenes de Compra", "srOrdenes", 90, 8640},
                          {"Label38", "Documentos", "srDocumentos", 810, 11520},
                          {"Label39", "Gastos Globales", "srGastos", 1530, 11520},
                          {"Label40", "Gastos Directos", "srGastosD", 2250, 11520}};
    for (const Caja& c : cajas) {
        sr.label(QString::fromLatin1(c.tituloNombre), QString::fromLatin1(c.caption), 0, c.top, c.width, 270)
            .size(8.5).bold().back(kTitulo).leftAligned();
        sr.subReport(QString::fromLatin1(c.control), 0, c.top + 270, c.width, 270);
    }
    bloque.footer.height = 0;

    // One row of headings.
    auto productos = addGroup(QStringLiteral("ghProductos"), QStringLiteral("gfProductos"));
    auto& gh = productos.header;
    gh.height = 555;
    gh.label(QStringLiteral("Label52"), QStringLiteral("Productos"), 0, 180, 14400, 180).size(8.5).bold().back(kTitulo).leftAligned();
    // The headings stand 135 high from 405, so that their 5.5 point text
    // prints whole above the rule.
    gh.label(QStringLiteral("Label41"), QStringLiteral("CODIGO"), 0, 405, 630, 135).leftAligned();
    gh.label(QStringLiteral("Label42"), QStringLiteral("ARTICULO"), 720, 405, 2160, 135).leftAligned();
    gh.label(QStringLiteral("Label43"), QStringLiteral("PRESENTACION"), 2970, 405, 2790, 135).leftAligned();
    gh.label(QStringLiteral("Label53"), QStringLiteral("LINEA DUA"), 5850, 405, 540, 135).leftAligned();
    gh.label(QStringLiteral("Label44"), QStringLiteral("CANTIDAD"), 6480, 405, 540, 135).leftAligned();
    // Only the last three columns differ. Installation 23 shows three costs, and the fiscal layout
    // shows cost per kilo or unit, margin and sale price.
    const char* const ultimos[3] = {variante23 ? "Costo Actual" : "COSTO/KgUn", variante23 ? "Costo Compra" : "MARGEN (%)",
                                    variante23 ? "Costo Prom." : "PRECIO VENTA"};
    const std::pair<const char*, const char*> derechos[] = {
        {"Label45", "PRECIO"},      {"Label46", "TOTAL"},        {"Label47", "GASTOS DIR."},
        {"Label48", "GASTOS GLOB."}, {"Label49", "TOTAL GTOS."}, {"Label50", "NUEVO COSTO"},
        {"Label51", ultimos[0]},    {"lblMargen", ultimos[1]},  {"lblPrecio", ultimos[2]}};
    // Nine headings step 810 from 7110. The last starts at 13590 and ends at 14310, inside 14400.
    int x = 7110;
    for (const auto& [nombre, caption] : derechos) {
        gh.label(QString::fromLatin1(nombre), QString::fromLatin1(caption), x, 405, 720, 135).right();
        x += 810;
    }
    gh.line(QStringLiteral("Line5"), 0, 540, 14400, 540);

    // One thin band per line, white and grey.
    auto& d = detail();
    d.height = 150;
    d.field(QStringLiteral("Field18"), QStringLiteral("IdArticulo"), 0, 0, 630, 130).leftAligned();
    d.field(QStringLiteral("Field19"), QStringLiteral("Articulo"), 709, 0, 2126, 142).leftAligned();
    d.field(QStringLiteral("Field20"), QStringLiteral("Presentacion"), 2970, 0, 2790, 135).leftAligned();
    d.field(QStringLiteral("Field34"), QStringLiteral("LineaDUA"), 5850, 0, 540, 135).format(QStringLiteral("0")).right();
    d.field(QStringLiteral("Field21"), QStringLiteral("Cantidad_D"), 6480, 0, 540, 135).right();
    // These column names follow the captions above, index for index, so each heading and its value
    // stay paired.
    const char* const finales[3] = {variante23 ? "C_A" : "C_C", variante23 ? "C_C" : "MARGEN", variante23 ? "C_P" : "PRECIOVTA"};
    const std::pair<const char*, const char*> valores[] = {
        {"Field22", "Precio"},       {"Field23", "Total"},     {"Field24", "Gastos_D"},
        {"Field25", "Gastos_G"},     {"Field26", "Total_Gastos"}, {"Field27", "Nuevo_Costo"},
        {"Field28", finales[0]},     {"fMargen", finales[1]},  {"fPrecio", finales[2]}};
    x = 7110;
    for (const auto& [nombre, columna] : valores) {
        d.field(QString::fromLatin1(nombre), QString::fromLatin1(columna), x, 0, 720, 135).format(kMontos).right();
        x += 810;
    }
    // Each product line takes the next colour in the white and grey alternation.
    d.onFormat = [this](Section& s) { m_bandas.aplicar(s); };

    // The totals, without captions.
    auto& tf = productos.footer;
    tf.height = variante23 ? 405 : 210;
    tf.line(QStringLiteral("Line6"), 0, 0, 14400, 0);
    const std::pair<const char*, const char*> sumas[] = {{"Field29", "Total"},    {"Field30", "Gastos_D"},
                                                         {"Field31", "Gastos_G"},  {"Field32", "Total_Gastos"},
                                                         {"Field33", "Nuevo_Costo"}};
    // The sums start at 7920, the second value column, so they fall at 7920, 8730, 9540, 10350 and
    // 11160. These sit under TOTAL, GASTOS DIR., GASTOS GLOB., TOTAL GTOS. and NUEVO COSTO.
    x = 7920;
    for (const auto& [nombre, columna] : sumas) {
        tf.field(QString::fromLatin1(nombre), QString::fromLatin1(columna), x, 0, 720, 180).format(kMontos).right().sum();
        x += 810;
    }

    // The footer parts end at 14400.
    piePagina(10890, 13050, 10800, 12600, 14400);
}

void ProrrateoCompacto::reportStart() {
    ProrrateoImpreso::reportStart();
    // Restarting the alternation gives each run the same band colours, whatever a previous run
    // left behind.
    m_bandas.reiniciar();
}

// ---------------------------------------------------------------- prints

DisenoProrrateo DisenoDe(const QString& manejo) {
    // "F", after trimming and in any case, gives the fiscal layout whatever the installation.
    // Otherwise IdCliente 23 gives KW and every other value gives Normal. " f " gives Fiscal, and
    // "" on installation 23 gives KW.
    if (manejo.trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0) return DisenoProrrateo::Fiscal;
    return IdCliente == 23 ? DisenoProrrateo::KW : DisenoProrrateo::Normal;
}

ProrrateoImpreso* NuevoProrrateoImpreso(DisenoProrrateo diseno) {
    switch (diseno) {
    case DisenoProrrateo::Fiscal: return Report::fresh<arMov_ProrrateosFiscal>();
    case DisenoProrrateo::KW: return Report::fresh<arMov_ProrrateosKW>();
    case DisenoProrrateo::Normal: break;
    }
    // This return also covers any value the switch does not list.
    return Report::fresh<arMov_ProrrateosNormal>();
}

void LlenarProrrateo(ProrrateoImpreso& r, qint64 numero, const QString& moneda) {
    const QString texto = QString::number(numero);
    // tag must hold the number before printing, because reportStart reads every query's NUMERO
    // from it.
    r.tag = texto;
    r.label(QStringLiteral("NomCorp")).caption = NomCorp;
    // Without a currency, lEstado keeps the caption the layout gave it.
    if (!moneda.isEmpty()) r.label(QStringLiteral("lEstado")).caption = QStringLiteral("DATOS EXPRESADOS EN: ") + moneda;
    // When LogoIndex is outside the image list the logo prints empty, because the pixmap is then
    // null.
    r.picture(QStringLiteral("LogCorp")).picture = ImagenComun(LogoIndex).toImage();
    r.field(QStringLiteral("Field16")).text = texto;
    // The main rows come from option B for this number on the session connection.
    r.dcRepo.set(CadenaConexion, lectura("B").p(QStringLiteral("NUMERO"), numero));
    r.label(QStringLiteral("lUsuario")).caption = UsuarioActual;
}

ProrrateoImpreso* ImprimirProrrateo(qint64 numero, const QString& moneda, DisenoProrrateo diseno) {
    ProrrateoImpreso* r = NuevoProrrateoImpreso(diseno);
    LlenarProrrateo(*r, numero, moneda);
    // The report is shown and handed back to the caller.
    r->show();
    return r;
}

QImage CodigoBarrasPie() {
    // 1080 x 360 twips at 96 dpi: 72 x 24 pixels, drawn at twice that.
    QImage img(144, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Widths are in units, each drawn twice as wide in pixels. Bars and spaces alternate, starting
    // with a bar.
    const int anchos[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2, 3, 1, 2, 1, 1, 3, 2, 2, 1, 1, 2, 3};
    int x = 6;
    bool barra = true;
    for (int w : anchos) {
        // The loop stops before a bar or space would cross the 6-pixel right margin.
        if (x + w * 2 > img.width() - 6) break;
        // Bars leave 4 pixels at top and bottom, so each is 40 pixels high on the 48-pixel image.
        if (barra) p.fillRect(x, 4, w * 2, img.height() - 8, Qt::black);
        x += w * 2;
        barra = !barra;
    }
    return img;
}

QString CarpetaPdfProrrateos() {
    // The folder comes from key CarpetaPdf of section PRORRATEOS in the session's INI. A missing
    // or blank value falls back to ArchivoPrograma("NI").
    const QString carpeta = LeerINI(ArchivoINI, QStringLiteral("PRORRATEOS"), QStringLiteral("CarpetaPdf"), QString()).trimmed();
    return carpeta.isEmpty() ? ArchivoPrograma(QStringLiteral("NI")) : carpeta;
}

QString NombrePdfProrrateo(const QString& numero, const QString& ordenes) {
    // Number and orders are joined by a space and trimmed. "125" with orders "OC 7/8" gives "125
    // OC 7_8.pdf", and "125" with no orders gives "125.pdf".
    QString n = (numero + QLatin1Char(' ') + ordenes).trimmed();
    // Characters that file names cannot hold, and control characters below 32, all become '_'.
    for (QChar& c : n)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    while (n.startsWith(QLatin1Char('.'))) n.remove(0, 1);
    return n + QStringLiteral(".pdf");
}

}  // namespace orv
