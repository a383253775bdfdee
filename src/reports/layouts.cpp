/*
 * Builds the purchasing report layouts, each in its constructor: title, font and print width
 * first, then the report header through Encabezado, headings through Titulo, fields bound to row
 * columns in the detail, group and footer bands, and the page footer through PieDePagina.
 * LineasOrdenes and Importaciones take a flag that adds or moves a grouping band, and their
 * subclasses only choose the flag. Totals are fields marked sum(). arRep_arribos carries a block
 * colour from band to band and clears it in reportStart, so every run starts alike.
 */
#include "reports/layouts.h"

#include "reports/comun.h"

namespace orv {

using namespace orv::report;
using namespace orv::reportes;

namespace {

// Thousands separator and two decimals: 1234.5 prints as 1,234.50.
const QString kNumero = QStringLiteral("#,##0.00");

}  // namespace

// ---- purchase orders, summary

arRep_OrdenesCompra::arRep_OrdenesCompra() : ReporteCompras(QStringLiteral("arRep_OrdenesCompra")) {
    title = QStringLiteral("Reporte de Ordenes de Compra");
    defaultFont = {QStringLiteral("Arial Narrow"), 8};
    printWidth = 10800;

    // lRangos is created with no text; the opening window supplies it.
    Encabezado(reportHeader(), 9270,
               {{QStringLiteral("lTitulo"), QStringLiteral("REPORTE DE ORDENES DE COMPRA")}, {QStringLiteral("lRangos"), {}}});
    // No page header: the headings sit in the supplier group header, which repeatOnNewPage prints
    // again on each page the group runs over.
    pageHeader().height = 0;

    auto g = addGroup(QStringLiteral("GHProveedores"), QStringLiteral("GFProveedores"), QStringLiteral("IdProveedor"));
    g.header.height = 420;
    g.header.repeatOnNewPage = true;
    // Headings sit at 90 in the 420 band; the rule at 360 closes them.
    Titulo(g.header, QStringLiteral("hNumero"), QStringLiteral("NUMERO"), 0, 90, 990);
    Titulo(g.header, QStringLiteral("hFecha"), QStringLiteral("FECHA"), 1080, 90, 810);
    Titulo(g.header, QStringLiteral("hProveedor"), QStringLiteral("PROVEEDOR"), 1980, 90, 3780);
    // Two headings are wider than their columns: "TIPO PRECIO" prints on two
    // lines and pushes the rule down; "ESTADO" takes the gap before "VALOR",
    // which keeps to the right of its box. Their left edges stay those of
    // their columns, which the Excel pages put in one column.
    Titulo(g.header, QStringLiteral("hTipoPrecio"), QStringLiteral("TIPO PRECIO"), 5850, 90, 720).grow();
    Titulo(g.header, QStringLiteral("hCondPago"), QStringLiteral("COND. DE PAGO"), 6660, 90, 1980);
    Titulo(g.header, QStringLiteral("hEstado"), QStringLiteral("ESTADO"), 8730, 90, 540);
    // The true flag goes only to VALOR, the one number column, just as LineasOrdenes gives it to
    // each heading whose format starts with '#'.
    Titulo(g.header, QStringLiteral("hValor"), QStringLiteral("VALOR"), 9270, 90, 1080, true);
    g.header.line(QStringLiteral("lnEncabezado"), 0, 360, 10800, 360);

    auto& d = detail();
    d.height = 240;
    d.opaque = true;
    d.backColor = Qt::white;
    d.field(QStringLiteral("fOC"), QStringLiteral("OC"), 0, 15, 990, 210);
    d.field(QStringLiteral("fFecha"), QStringLiteral("FECHA"), 1080, 15, 810, 210).format(QStringLiteral("dd-mmm-yyyy"));
    // Two fields share the PROVEEDOR heading: the id at 1980 is 450 wide, and the name starts 90
    // later at 2520 and ends at 5760, where the heading of width 3780 from 1980 also ends.
    d.field(QStringLiteral("fIdProveedor"), QStringLiteral("IDPROVEEDOR"), 1980, 15, 450, 210);
    d.field(QStringLiteral("fNombre"), QStringLiteral("NOMBRE"), 2520, 15, 3240, 210).wrap(false);
    d.field(QStringLiteral("fIniciales"), QStringLiteral("INICIALES"), 5850, 15, 720, 210);
    d.field(QStringLiteral("fDescripcion"), QStringLiteral("DESCRIPCION"), 6660, 15, 1980, 210).wrap(false);
    d.field(QStringLiteral("fEstado"), QStringLiteral("ESTADO"), 8730, 15, 450, 210);
    d.field(QStringLiteral("fTotal"), QStringLiteral("TOTAL"), 9270, 15, 1080, 210).format(kNumero);
    // Each row goes through AlternarFondo as it is formatted, starting from the white back colour
    // of an opaque band.
    d.onFormat = [](Section& s) { AlternarFondo(s); };

    g.footer.height = 480;
    g.footer.line(QStringLiteral("lnProveedor"), 0, 30, 10800, 30);
    g.footer.label(QStringLiteral("lTotalProveedor"), QStringLiteral("TOTAL "), 1980, 90, 540, 225).bold();
    g.footer.field(QStringLiteral("fNombreProveedor"), QStringLiteral("NOMBRE"), 2520, 90, 6120, 225).bold();
    // Marked sum() in the group footer, this field totals the supplier's rows, while the report
    // footer field on the same column totals the run.
    g.footer.field(QStringLiteral("fTotalProveedor"), QStringLiteral("TOTAL"), 9270, 90, 1080, 225).format(kNumero).bold().sum();
    // The rule under the total runs 9270 to 10350, the 1080 width of the total field.
    g.footer.line(QStringLiteral("lnTotalProveedor"), 9270, 345, 10350, 345);

    PieDePagina(pageFooter(), 10800, true);

    auto& rf = reportFooter();
    rf.height = 450;
    // Right-aligned in 7380 to 9180, the label ends 90 before the total column at 9270.
    rf.label(QStringLiteral("lTotalGeneral"), QStringLiteral("TOTAL GENERAL:"), 7380, 120, 1800, 225).bold().right();
    rf.field(QStringLiteral("fTotalGeneral"), QStringLiteral("TOTAL"), 9270, 120, 1080, 225).format(kNumero).bold().sum();
}

// ---- purchase orders, lines

LineasOrdenes::LineasOrdenes(const QString& layout, bool porProveedor) : ReporteCompras(layout) {
    title = QStringLiteral("Reporte de Ordenes de Compra");
    defaultFont = {QStringLiteral("Arial Narrow"), 8};
    // The rules stop at ancho, 90 short of the 14400 print width.
    printWidth = 14400;
    constexpr int ancho = 14310;

    Encabezado(reportHeader(), 12690,
               {{QStringLiteral("lTitulo"), QStringLiteral("REPORTE DE ORDENES DE COMPRA")},
                {QStringLiteral("lRangos"), {}},
                {QStringLiteral("lRepo"), {}}});
    pageHeader().height = 0;

    // With porProveedor an outer group on IdProveedor is added before the order group, so the
    // supplier id and name head each supplier and the supplier total closes it.
    if (porProveedor) {
        auto gp = addGroup(QStringLiteral("ghProveedores"), QStringLiteral("gfProveedores"), QStringLiteral("IdProveedor"));
        gp.header.height = 390;
        gp.header.repeatOnNewPage = true;
        gp.header.field(QStringLiteral("fIdProveedor"), QStringLiteral("IdProveedor"), 90, 60, 720, 240).size(9).bold();
        gp.header.field(QStringLiteral("fProveedor"), QStringLiteral("Proveedor"), 900, 60, 6300, 240).size(9).bold();
        gp.header.line(QStringLiteral("lnProveedor"), 0, 345, ancho, 345);
        gp.footer.height = 480;
        gp.footer.line(QStringLiteral("lnProveedor1"), 11610, 30, ancho, 30);
        gp.footer.label(QStringLiteral("lTotalProveedor"), QStringLiteral("TOTAL"), 11610, 90, 540, 225).bold();
        gp.footer.field(QStringLiteral("fIdProveedorTotal"), QStringLiteral("IdProveedor"), 12150, 90, 720, 225).bold();
        // The supplier total lies at 12960 to 14310, wider than the TOTAL column, so it lines up
        // with the grand total below.
        gp.footer.field(QStringLiteral("fTotalProveedor"), QStringLiteral("TOTAL"), 12960, 90, 1350, 225)
            .format(kNumero)
            .bold()
            .sum();
        gp.footer.line(QStringLiteral("lnProveedor2"), 11610, 360, ancho, 360);
    }

    auto go = addGroup(QStringLiteral("ghOrdenes"), QStringLiteral("gfOrdenes"), QStringLiteral("OC"));
    go.header.repeatOnNewPage = true;
    // top is where the column headings go: 60 when a supplier group exists, else 390, below the
    // supplier id, name and rule that the order header then carries itself.
    int top = 60;
    if (!porProveedor) {
        go.header.field(QStringLiteral("fIdProveedor"), QStringLiteral("IdProveedor"), 0, 60, 720, 240).size(9).bold();
        go.header.field(QStringLiteral("fProveedor"), QStringLiteral("Proveedor"), 810, 60, 6300, 240).size(9).bold();
        go.header.line(QStringLiteral("lnProveedor"), 0, 330, 7110, 330);
        top = 390;
    }
    struct Columna {
        const char* titulo;
        const char* campo;
        int left, width;
        const char* formato;
    };
    // Each entry gives the heading, the row column, the left edge and width shared by heading and
    // field, and a format or none.
    static const Columna kColumnas[] = {
        {"NUMERO", "OC", 0, 900, nullptr},
        {"FECHA", "FECHA", 990, 900, "d-mmm-yyyy"},
        {"USUARIO", "IDUSUARIO", 1980, 900, nullptr},
        {"AUTORIZA", "USUARIO_AUTORIZA", 2970, 900, nullptr},
        {"CODIGO", "IDARTICULO", 3960, 900, nullptr},
        {"ARTICULO", "DESCRIPCION", 4950, 3240, nullptr},
        {"PRESENTACION", "PRESENTACION", 8280, 3240, nullptr},
        {"CANTIDAD", "CANTIDAD", 11610, 720, "#,##0.00"},
        {"PRECIO", "PRECIO", 12420, 900, "#,##0.00"},
        {"TOTAL", "TOTAL", 13410, 900, "#,##0.00"},
    };
    auto& d = detail();
    d.height = 240;
    int i = 0;
    for (const Columna& c : kColumnas) {
        ++i;
        // Only formats starting with '#' count as numbers: CANTIDAD, PRECIO and TOTAL; the date
        // format starts with 'd' and gives false.
        const bool numero = c.formato && QByteArray(c.formato).startsWith('#');
        // Headings are named h1 to h10 by position, and fields f plus the column, as fOC.
        Titulo(go.header, QStringLiteral("h%1").arg(i), QString::fromLatin1(c.titulo), c.left, top, c.width, numero);
        auto& f = d.field(QStringLiteral("f%1").arg(QString::fromLatin1(c.campo)), QString::fromLatin1(c.campo), c.left, 15,
                          c.width, 210)
                      .wrap(false);
        if (c.formato) f.format(QString::fromLatin1(c.formato));
    }
    // The header height follows top: at 60 the rule sits at 330 and the band is 390 high; at 390
    // they are 660 and 720.
    go.header.line(QStringLiteral("lnEncabezado"), 0, top + 270, ancho, top + 270);
    go.header.height = top + 330;

    // The order total prints as the sum stands, without a number format.
    go.footer.height = 390;
    go.footer.line(QStringLiteral("lnOrden"), 12420, 30, ancho, 30);
    go.footer.label(QStringLiteral("lTotalOrden"), QStringLiteral("TOTAL"), 12420, 90, 900, 225).bold();
    go.footer.field(QStringLiteral("fTotalOrden"), QStringLiteral("TOTAL"), 13410, 90, 900, 225).bold().sum();

    PieDePagina(pageFooter(), ancho, true);

    auto& rf = reportFooter();
    rf.height = 540;
    rf.line(QStringLiteral("lnGranTotal1"), 11610, 60, ancho, 60);
    rf.label(QStringLiteral("lGranTotal"), QStringLiteral("GRAN TOTAL:"), 11610, 150, 1260, 225).bold();
    // The grand total uses the supplier total's 12960 box of width 1350, not the 13410 TOTAL
    // column of the order totals.
    rf.field(QStringLiteral("fGranTotal"), QStringLiteral("TOTAL"), 12960, 150, 1350, 225).format(kNumero).bold().sum();
    rf.line(QStringLiteral("lnGranTotal2"), 11610, 435, ancho, 435);
}

// True adds the supplier group; arRep_OrdenesCompra3 passes false and gets orders alone.
arRep_OrdenesCompra2::arRep_OrdenesCompra2() : LineasOrdenes(QStringLiteral("arRep_OrdenesCompra2"), true) {}
arRep_OrdenesCompra3::arRep_OrdenesCompra3() : LineasOrdenes(QStringLiteral("arRep_OrdenesCompra3"), false) {}

// ---- arrivals

arRep_arribos::arRep_arribos() : ReporteCompras(QStringLiteral("arRep_arribos")) {
    title = QStringLiteral("Reporte de Arribos");
    defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
    printWidth = 10800;

    // Report header and footer are empty: the title is built in the page header so it prints on
    // every page.
    reportHeader().height = 0;
    Encabezado(pageHeader(), 7830,
               {{QStringLiteral("lTitulo"), QStringLiteral("REPORTE DE ARRIBOS")}, {QStringLiteral("lMoneda"), {}}});
    // Set after Encabezado, so this height holds whatever that call set.
    pageHeader().height = 1560;

    // The blocks break on Numero, while the header shows the OC column.
    auto g = addGroup(QStringLiteral("ghOc"), QStringLiteral("gfOc"), QStringLiteral("Numero"));
    auto& h = g.header;
    h.height = 750;
    h.opaque = true;
    h.repeatOnNewPage = true;
    h.label(QStringLiteral("lFDA"), QStringLiteral("Fecha de Arribo:"), 90, 90, 1170, 225).bold();
    h.field(QStringLiteral("fFDA"), QStringLiteral("FDA"), 1260, 90, 1440, 225).format(QStringLiteral("dd-mmm-yyyy"));
    h.label(QStringLiteral("lOC"), QStringLiteral("O.C.:"), 2790, 90, 450, 225).bold();
    h.field(QStringLiteral("fOC"), QStringLiteral("OC"), 3240, 90, 1800, 225);
    h.label(QStringLiteral("lProveedor"), QStringLiteral("Proveedor:"), 5130, 90, 900, 225).bold();
    h.field(QStringLiteral("fProveedor"), QStringLiteral("PROVEEDOR"), 6030, 90, 4680, 225).wrap(false);
    // 360 - 90 puts Bodega on a second line at 270, under Proveedor at 90.
    h.label(QStringLiteral("lBodega"), QStringLiteral("Bodega:"), 5130, 360 - 90, 900, 225).bold();
    h.field(QStringLiteral("fBodega"), QStringLiteral("BODEGA"), 6030, 360 - 90, 4680, 225).wrap(false);
    Titulo(h, QStringLiteral("hCodigo"), QStringLiteral("Codigo"), 90, 480, 1170);
    Titulo(h, QStringLiteral("hArticulo"), QStringLiteral("Articulo"), 1350, 480, 7380);
    Titulo(h, QStringLiteral("hCantidad"), QStringLiteral("Cantidad"), 8820, 480, 1170, true);
    h.line(QStringLiteral("lnEncabezado"), 90, 720, 10710, 720);

    auto& d = detail();
    d.height = 270;
    d.opaque = true;
    d.field(QStringLiteral("fIdArticulo"), QStringLiteral("IdArticulo"), 90, 30, 1170, 225);
    d.field(QStringLiteral("fArticulo"), QStringLiteral("Articulo"), 1350, 30, 7380, 225).wrap(false);
    d.field(QStringLiteral("fCantidad"), QStringLiteral("Cantidad"), 8820, 30, 1170, 225).format(kNumero);

    auto& f = g.footer;
    f.height = 90;
    f.opaque = true;
    f.line(QStringLiteral("lnOc"), 90, 45, 10710, 45);
    // Each order's closing band turns the colour of the next block.
    f.onFormat = [this](Section&) {
        const QColor gris = ColorVB(0xE0E0E0);
        // m_color starts invalid, so the first closing band picks grey, the next white, then grey
        // again; the names in the list below must match the names of the two group bands and the
        // detail.
        m_color = m_color == gris ? QColor(Qt::white) : gris;
        for (const char* s : {"ghOc", "Detail", "gfOc"}) section(QString::fromLatin1(s)).backColor = m_color;
    };

    PieDePagina(pageFooter(), 10710, true);
    reportFooter().height = 0;
}

void arRep_arribos::reportStart() {
    ReporteCompras::reportStart();
    // Cleared after the base set-up so a second run of the same layout starts its colours as the
    // first did.
    m_color = QColor();
}

// ---- imports

Importaciones::Importaciones(const QString& layout, bool porDestino) : ReporteCompras(layout) {
    title = QStringLiteral("Reporte de Importaciones");
    defaultFont = {QStringLiteral("Arial Narrow"), 7};
    // The rules end at ancho, 180 short of the 15480 print width.
    printWidth = 15480;
    constexpr int ancho = 15300;

    Encabezado(reportHeader(), 12330,
               {{QStringLiteral("lTitulo"), QStringLiteral("REPORTE DE IMPORTACIONES")}, {QStringLiteral("lRango"), {}}});

    struct Columna {
        const char* titulo;
        const char* campo;
        const char* formato;
        int left, width;
        // A heading wider than its column: its own box, where it centres
        // in the room that its neighbours' headings leave.
        int leftTitulo = 0, anchoTitulo = 0;
    };
    const QString pago = QStringLiteral("Terminos de Pago y Estadoo de Pago");
    // The dates print on the two lines of a row ("26-" over "nov-2026") and
    // take the gap before the next column.
    const Columna columnas[] = {
        {"Pais", "Pais", nullptr, 0, 720},
        {"O.C.", "OC", nullptr, 810, 540},
        {"Fecha", "Fecha", "dd-MMM-yyyy", 1440, 540},
        {nullptr, "Pago", nullptr, 1980, porDestino ? 2070 : 1260},
        {nullptr, "Anticipado", "0%", porDestino ? 4140 : 3240, 270},
        {"Proveedor", "Proveedor", nullptr, 4500, 2070},
        {"Articulo", "Articulo", nullptr, 6660, 2070},
        {"Cantidad", "Cantidad", "#,##0", 8820, 450, 8820, 540},
        {"Empaque", "Empaque", nullptr, 9360, 810},
        {"Presentacion", "Presentacion", nullptr, 10170, 450, 9900, 810},
        {"ETD", "ETD", "dd-MMM-yyyy", 10710, 540},
        {porDestino ? ".ETS" : "ETS", "ETE", "dd-MMM-yyyy", 11250, 540},
        {"ETA", "ETA", "dd-MMM-yyyy", 11790, 540},
        {"Documentos", "Documentos", nullptr, 12330, 450, 12060, 810},
        {"B/L, AWB, CP", "BL", nullptr, 12870, 1170},
        {"Contenedor", "Contenedor", nullptr, 14130, 1170},
    };
    // The headings live in the page header, so they repeat on each page while the PAF groups carry
    // only their names.
    auto& ph = pageHeader();
    ph.height = 510;
    // One heading covers the untitled Pago and Anticipado columns: with porDestino it spans 1980
    // to 4410, the end of Anticipado at 4140 plus 270; without, 1980 to 3510, or 3240 plus 270.
    Titulo(ph, QStringLiteral("hPago"), pago, 1980, 30, porDestino ? 2430 : 1530).wrap(true).height = 420;
    auto& d = detail();
    d.height = 420;
    int i = 0;
    for (const Columna& c : columnas) {
        ++i;
        // Columns with no title get only their detail field.
        if (c.titulo) {
            auto& t = Titulo(ph, QStringLiteral("h%1").arg(i), QString::fromLatin1(c.titulo), c.anchoTitulo ? c.leftTitulo : c.left,
                             30, c.anchoTitulo ? c.anchoTitulo : c.width);
            t.height = 420;
            // Centred only when the heading box starts left of its column: Presentacion at 9900
            // and Documentos at 12060 are centred, while Cantidad at 8820 starts with its column
            // and is not.
            if (c.anchoTitulo && c.leftTitulo < c.left) t.center();
        }
        // Fields are 390 high in the 420 row, room for the two lines of a date.
        auto& f = d.field(QStringLiteral("f%1").arg(QString::fromLatin1(c.campo)), QString::fromLatin1(c.campo), c.left, 15,
                          c.width, 390);
        if (c.formato) f.format(QString::fromLatin1(c.formato));
    }
    ph.line(QStringLiteral("lnEncabezado"), 0, 480, ancho, 480);

    if (porDestino) {
        // porDestino groups the rows on PAF; the footer has no height, so each destination shows
        // only its heading line.
        auto g = addGroup(QStringLiteral("ghPAF"), QStringLiteral("gfPAF"), QStringLiteral("PAF"));
        g.header.height = 300;
        g.header.field(QStringLiteral("fPAF"), QStringLiteral("PAF"), 0, 45, ancho, 240).size(9).bold();
        g.footer.height = 0;
    }

    PieDePagina(pageFooter(), ancho, true, true);
    reportFooter().height = 0;
}

arRep_Importaciones::arRep_Importaciones() : Importaciones(QStringLiteral("arRep_Importaciones"), false) {}
arRep_ImportacionesPAF::arRep_ImportacionesPAF() : Importaciones(QStringLiteral("arRep_ImportacionesPAF"), true) {}

// ---- articles not bought

arRep_SinCompra::arRep_SinCompra() : ReporteCompras(QStringLiteral("arRep_SinCompra")) {
    title = QStringLiteral("Reporte de Articulos no Comprados");
    defaultFont = {QStringLiteral("Arial Narrow"), 9};
    printWidth = 10800;

    // lRango1 and lRango2 are the names under which frmRep_SinComprar::Imprimir passes the two
    // range texts.
    Encabezado(reportHeader(), 7830,
               {{QStringLiteral("lTitulo"), QStringLiteral("REPORTE DE PRODUCTOS NO COMPRADOS")},
                {QStringLiteral("lRango1"), QStringLiteral("lRango1")},
                {QStringLiteral("lRango2"), QStringLiteral("lRango2")}});
    // Set after Encabezado, so 1575 stands whatever that call set.
    reportHeader().height = 1575;

    auto& ph = pageHeader();
    ph.height = 390;
    Titulo(ph, QStringLiteral("hCodigo"), QStringLiteral("Codigo"), 0, 120, 1440);
    Titulo(ph, QStringLiteral("hArticulo"), QStringLiteral("Articulo"), 1530, 120, 7110);
    // The rule ends at 8640, the right edge of the Articulo column, 1530 plus 7110.
    ph.line(QStringLiteral("lnEncabezado"), 0, 360, 8640, 360);

    detail().height = 270;
    detail().field(QStringLiteral("fIdArticulo"), QStringLiteral("IDARTICULO"), 0, 30, 1440, 240);
    detail().field(QStringLiteral("fArticulo"), QStringLiteral("ARTICULO"), 1530, 30, 7110, 240).wrap(false);

    PieDePagina(pageFooter(), 10800, false);
    reportFooter().height = 0;
}

// ---- costed receipts

arRep_IngresosCosteados::arRep_IngresosCosteados() : ReporteCompras(QStringLiteral("arRep_IngresosCosteados")) {
    title = QStringLiteral("Reporte de Ingresos Costeados");
    defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
    printWidth = 10800;
    constexpr int ancho = 10710;

    Encabezado(reportHeader(), 7830,
               {{QStringLiteral("lTitulo"), QStringLiteral("REPORTE DE INGRESOS COSTEADOS")},
                {QStringLiteral("lMoneda"), QStringLiteral("DATOS EXPRESADOS EN MONEDA LOCAL")},
                {QStringLiteral("lRangos"), {}}});

    auto& ph = pageHeader();
    ph.height = 390;
    // The three number headings take the true flag, as the numeric columns do in the other
    // layouts.
    Titulo(ph, QStringLiteral("hFecha"), QStringLiteral("Fecha"), 0, 90, 1170);
    Titulo(ph, QStringLiteral("hArticulo"), QStringLiteral("Articulo"), 1260, 90, 5310);
    Titulo(ph, QStringLiteral("hCantidad"), QStringLiteral("Cantidad"), 6660, 90, 1170, true);
    Titulo(ph, QStringLiteral("hCostoCompra"), QStringLiteral("Costo Compra"), 7920, 90, 1350, true);
    Titulo(ph, QStringLiteral("hCostoPromedio"), QStringLiteral("Costo Promedio"), 9360, 90, 1350, true);
    ph.line(QStringLiteral("lnEncabezado"), 0, 360, ancho, 360);

    auto& d = detail();
    d.height = 510;
    d.field(QStringLiteral("fFecha"), QStringLiteral("Fecha"), 0, 30, 1170, 225).format(QStringLiteral("dd-mmm-yyyy"));
    d.field(QStringLiteral("fArticulo"), QStringLiteral("Articulo"), 1260, 30, 5310, 225).wrap(false);
    // The presentation prints under the article at 255 in a smaller size, so the row is 510 high
    // and its dotted rule sits at 495.
    d.field(QStringLiteral("fPresentacion"), QStringLiteral("Presentacion"), 1260, 255, 5310, 225).wrap(false).size(7.5);
    d.field(QStringLiteral("fCantidad"), QStringLiteral("Cantidad"), 6660, 30, 1170, 225).format(kNumero);
    d.field(QStringLiteral("fCostoCompra"), QStringLiteral("Costo_Compra"), 7920, 30, 1350, 225).format(kNumero);
    d.field(QStringLiteral("fCostoPromedio"), QStringLiteral("Costo_Promedio"), 9360, 30, 1350, 225).format(kNumero);
    d.line(QStringLiteral("lnDetalle"), 0, 495, ancho, 495).dotted();

    PieDePagina(pageFooter(), ancho, false);

    auto& rf = reportFooter();
    rf.height = 450;
    rf.line(QStringLiteral("lnTotales1"), 7920, 45, ancho, 45);
    // Both cost columns are totalled; Cantidad is not.
    rf.field(QStringLiteral("fTotalCompra"), QStringLiteral("Costo_Compra"), 7920, 105, 1350, 225).format(kNumero).bold().sum();
    rf.field(QStringLiteral("fTotalPromedio"), QStringLiteral("Costo_Promedio"), 9360, 105, 1350, 225)
        .format(kNumero)
        .bold()
        .sum();
    rf.line(QStringLiteral("lnTotales2"), 7920, 375, ancho, 375);
}

}  // namespace orv
