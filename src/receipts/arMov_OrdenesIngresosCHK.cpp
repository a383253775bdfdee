/*
 * Lays out the check list printed for a warehouse receipt. The report header shows the order, the
 * supplier and blank fields to fill in. A group per idChk carries the column titles in its header.
 * Each detail row has three lines, with boxes for the warehouse to complete. kCols fixes the seven
 * column edges shared by the titles and the boxes. reportStart sets only orientation and margins,
 * not the paper size.
 */
#include "receipts/arMov_OrdenesIngresosCHK.h"

namespace orv {

using namespace orv::report;

namespace {
// Left edge and width of the seven columns.
struct Columna {
    int izq, ancho;
};
// The columns are contiguous: each left edge is the previous edge plus its width (0+1800=1800,
// 1800+4800=6600, …, 13860+1260=15120). The full width is therefore 15120, the same width used by
// the note and the observation boxes.
constexpr Columna kCols[7] = {{0, 1800},     {1800, 4800},  {6600, 3600}, {10200, 1200},
                              {11400, 1200}, {12600, 1260}, {13860, 1260}};
}  // namespace

arMov_OrdenesIngresosCHK::arMov_OrdenesIngresosCHK() {
    title = QStringLiteral("Check List de Ingresos");
    defaultFont = {QStringLiteral("Arial Narrow"), 8};

    auto& rh = reportHeader();
    rh.height = 2700;
    rh.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    rh.label(QStringLiteral("NomCorp"), QString(), 1530, 0, 9000, 360).font(QStringLiteral("Times New Roman"), 14, true);
    rh.label(QStringLiteral("lTitulo"), QStringLiteral("INGRESO A BODEGA"), 1530, 360, 9000, 330).size(12).bold();
    rh.shape(QStringLiteral("shNumero"), 12960, 0, 2160, 1080);
    rh.label(QStringLiteral("lNumero"), QStringLiteral("NUMERO"), 12960, 30, 2160, 240).center().bold();
    rh.field(QStringLiteral("fCodigoAlmacen"), QStringLiteral("CodigoAlmacen"), 13050, 300, 1980, 300).center().size(11);
    rh.field(QStringLiteral("fIdChk"), QStringLiteral("IdChk"), 13050, 630, 1980, 360).center().size(14).bold();
    rh.label(QStringLiteral("lOC"), QStringLiteral("Orden de Compra:"), 1530, 810, 1440, 240).bold();
    rh.field(QStringLiteral("fOC"), QStringLiteral("OC"), 3000, 810, 3000, 240);
    rh.label(QStringLiteral("lProveedor"), QStringLiteral("Proveedor:"), 1530, 1080, 1440, 240).bold();
    rh.field(QStringLiteral("fProveedor"), QStringLiteral("Proveedor"), 3000, 1080, 3600, 240);
    rh.label(QStringLiteral("lIncoterm"), QStringLiteral("Incoterm:"), 1530, 1350, 1440, 240).bold();
    rh.field(QStringLiteral("fIncoterm"), QStringLiteral("Intcoterm"), 3000, 1350, 3000, 240);
    // Three blank underlined fields, 270 apart from y 810 (810, 1080, 1350). Each line is drawn
    // 240 below its label's top.
    const char* medio[] = {"Bodega Ingreso:", "Fecha:", "Factura No.:"};
    for (int i = 0; i < 3; ++i) {
        const int t = 810 + i * 270;
        rh.label(QStringLiteral("lMedio%1").arg(i), QString::fromUtf8(medio[i]), 6900, t, 1260, 240).bold();
        rh.line(QStringLiteral("lnMedio%1").arg(i), 8160, t + 240, 10800, t + 240);
    }
    // fromUtf8 is used because "Importación" is not ASCII. These two fields sit below the number
    // box, which ends at 1080.
    const char* derecha[] = {"Compra Local:", "Importación:"};
    for (int i = 0; i < 2; ++i) {
        const int t = 1170 + i * 270;
        rh.label(QStringLiteral("lDerecha%1").arg(i), QString::fromUtf8(derecha[i]), 12960, t, 1260, 240).bold();
        rh.line(QStringLiteral("lnDerecha%1").arg(i), 14220, t + 240, 15030, t + 240);
    }
    rh.label(QStringLiteral("lNota"),
             QStringLiteral("La Primera Linea muestra los datos del Proveedor, la Segunda los Nuestros, La tercera es "
                            "para ser completado por bodega."),
             0, 2340, 15120, 270).italic();

    auto g = addGroup(QStringLiteral("ghChk"), QStringLiteral("gfChk"), QStringLiteral("idChk"));
    g.header.height = 300;
    g.header.repeatOnNewPage = true;
    const char* encabezados[7] = {"Codigo / SKU", "Descripcion", "Presentacion  (Empaque, Medida/Peso, Marca)",
                                  "Cantidad", "Numero Lote", "Fecha Produccion", "Fecha Vencimiento"};
    // Titles take their edges from kCols, so they line up with the detail boxes below.
    for (int c = 0; c < 7; ++c)
        g.header.label(QStringLiteral("h%1").arg(c), QString::fromLatin1(encabezados[c]), kCols[c].izq, 30,
                       kCols[c].ancho, 240)
            .bold()
            .back(ColorVB(0xE0E0E0));
    g.footer.height = 0;

    auto& d = detail();
    // Each detail row has the three lines the note describes: supplier data at y 0, our data in
    // bold at y 240, and empty boxes from y 510 for the warehouse.
    d.height = 900;
    d.field(QStringLiteral("dCodigoProveedor"), QStringLiteral("CodigoProveedor"), 0, 0, 1800, 240);
    d.field(QStringLiteral("dDescripcionProveedor"), QStringLiteral("DescripcionProveedor"), 1800, 0, 4800, 240);
    // Empaque and Peso split the 3600-wide presentation column into two halves of 1800 on the
    // supplier line.
    d.field(QStringLiteral("dEmpaque"), QStringLiteral("Empaque"), 6600, 0, 1800, 240);
    d.field(QStringLiteral("dPeso"), QStringLiteral("Peso"), 8400, 0, 1800, 240).format(QStringLiteral("#,##0.00"));
    d.field(QStringLiteral("dSKU"), QStringLiteral("SKU"), 0, 240, 1800, 240).bold();
    d.field(QStringLiteral("dDescripcion"), QStringLiteral("Descripcion"), 1800, 240, 4800, 240).bold();
    d.field(QStringLiteral("dPresentacion"), QStringLiteral("Presentacion"), 6600, 240, 3600, 240).bold();
    // The quantity field is 480 high, so it spans both the supplier line and our line in column 3.
    d.field(QStringLiteral("dCantidad"), QStringLiteral("Cantidad"), 10200, 0, 1200, 480).format(QStringLiteral("#,##0.00")).bold();
    for (int c = 0; c < 4; ++c)
        d.shape(QStringLiteral("bx%1").arg(c), kCols[c].izq, 510, kCols[c].ancho, 330);
    // The lot, production date and expiry columns get a single box covering the whole row height,
    // since they are filled in entirely by hand.
    for (int c = 4; c < 7; ++c) d.shape(QStringLiteral("bx%1").arg(c), kCols[c].izq, 0, kCols[c].ancho, 840);

    auto& pf = pageFooter();
    pf.height = 450;
    pf.field(QStringLiteral("fReportDate"), QStringLiteral("REPORTDATE"), 0, 180, 2160, 180)
        .format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS")).size(6);
    pf.label(QStringLiteral("lUsuario"), QString(), 2250, 180, 1440, 180).size(6);
    pf.label(QStringLiteral("lPagina"), QStringLiteral("PAGINA:"), 13320, 180, 540, 180).size(6);
    pf.field(QStringLiteral("fPagina"), QString(), 13860, 180, 450, 180).size(6).pageNumber();
    pf.label(QStringLiteral("lDe"), QStringLiteral("DE:"), 14310, 180, 360, 180).size(6);
    // fPaginas ends at 14670+450 = 15120, the right edge of the columns.
    pf.field(QStringLiteral("fPaginas"), QString(), 14670, 180, 450, 180).size(6).pageCount();

    auto& rf = reportFooter();
    rf.height = 2700;
    rf.label(QStringLiteral("lObservaciones"), QStringLiteral("Observaciones:"), 0, 180, 1440, 240).bold();
    // Four stacked boxes 300 high, from y 450 to 1650, leave room for handwritten notes.
    for (int i = 0; i < 4; ++i) rf.shape(QStringLiteral("shObs%1").arg(i), 0, 450 + i * 300, 15120, 300);
    rf.line(QStringLiteral("lnRecibido"), 1440, 2340, 5760, 2340);
    rf.label(QStringLiteral("lRecibido"), QStringLiteral("Recibido Por:"), 1440, 2370, 4320, 240).center();
    rf.line(QStringLiteral("lnRevisado"), 9360, 2340, 13680, 2340);
    rf.label(QStringLiteral("lRevisado"), QStringLiteral("Revisado Por:"), 9360, 2370, 4320, 240).center();
}

void arMov_OrdenesIngresosCHK::reportStart() {
    pageSettings.orientation = Orientation::Landscape;
    // Two 360 margins plus the 15120 content width make 15840, the long paper side set in
    // ConfigurarPaginaIngreso.
    pageSettings.marginLeft = pageSettings.marginRight = pageSettings.marginTop = pageSettings.marginBottom = 360;
}

}  // namespace orv
