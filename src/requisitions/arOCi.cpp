/*
 * Builds the printed purchase order arOCi and the requisition layouts on the drMov_Req base:
 * drMov_ReqFG in portrait and drMov_ReqPdf in landscape. The constructors place header, detail and
 * footer controls bound to row columns, and all three footers come from PiePagina. reportStart
 * sets the margins, and for the landscape requisition the orientation, on each run. drMov_Req
 * alternates white and silver detail rows through m_ultimo, which reportStart clears so each run
 * opens on a white row.
 */
#include "requisitions/arOCi.h"

namespace orv {

namespace {

// Silver backs the column headings, white and silver alternate in the requisition rows, and light
// grey backs the order's data labels.
const QColor kPlata = report::ColorVB(0xC0C0C0);
const QColor kBlanco = report::ColorVB(0xFFFFFF);
const QColor kGrisClaro = report::ColorVB(0xE0E0E0);

// The page footer of the three layouts: the fixed picture, the watermark,
// the date of the print, the user and the pages, over a band `ancho` wide.
void PiePagina(report::Section& pf, int ancho) {
    pf.height = 825;
    pf.picture("Image1", 0, 90, 1200, 630);
    pf.picture("WMark", 1260, 90, 6480, 630);
    // The blocks sit against the right edge: for ancho 11520, x is 8010, and both the user label,
    // ending at x+3510, and the page count, ending at x+3060+450, reach 11520.
    const int x = ancho - 3510;
    pf.field("fReportDate", "REPORTDATE", x, 180, 1800, 180).format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS")).size(6);
    pf.label("lUsuario", QString(), x + 1980, 180, 1530, 180).size(6).right();
    pf.label("lPagina", "PAGINA:", x + 1710, 360, 540, 180).size(6);
    // The page number and page count fields have an empty column; pageNumber and pageCount supply
    // their values.
    pf.field("fPagina", QString(), x + 2250, 360, 450, 180).size(6).pageNumber();
    pf.label("lDe", "DE:", x + 2700, 360, 360, 180).size(6);
    pf.field("fPaginas", QString(), x + 3060, 360, 450, 180).size(6).pageCount();
}

}  // namespace

// ---------------------------------------------------------------- arOCi

arOCi::arOCi() {
    using namespace report;
    title = QStringLiteral("Orden de Compra");
    defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
    auto& ph = pageHeader();
    ph.height = 4200;
    ph.picture("LogCorp", 0, 0, 1440, 1440);
    ph.field("fRazon", "RAZON", 1530, 0, 5850, 300).font(QStringLiteral("Times New Roman"), 11.5, true);
    const char* const membrete[] = {"Dir1", "Dir2", "Tel", "AgeFax", "Web"};
    // Five letterhead lines stacked 220 apart from 300, Dir1 at 300 down to Web at 1180, each
    // named f plus its column.
    for (int i = 0; i < 5; ++i)
        ph.field(QStringLiteral("f%1").arg(QString::fromLatin1(membrete[i])), QString::fromLatin1(membrete[i]), 1530,
                 300 + 220 * i, 5850, 220);

    // The order box, ruled in cells.
    ph.shape("sCaja", 7500, 280, 4020, 1560);
    // Rules at 700, 990, 1280 and 1560 split the box, 280 to 1840, into five rows; the line at
    // 9200 parts captions from values.
    for (int y : {700, 990, 1280, 1560}) ph.line(QStringLiteral("lR%1").arg(y), 7500, y, 11520, y);
    ph.line("lV1", 9200, 280, 9200, 1840);
    ph.label("lOc", "Orden de Compra:", 7600, 400, 1560, 280).bold().size(10);
    ph.field("fOC", "OC", 9300, 400, 2160, 280).bold().size(12).center();
    // field() finds the control by the name given above, so the two names must stay equal.
    field(QStringLiteral("fOC")).text = QStringLiteral("N/A");
    struct Renglon {
        const char *etiqueta, *caption, *campo, *columna, *fecha, *columnaFecha;
        int top;
    };
    const Renglon caja[] = {
        {"lFecha", "Fecha:", "fFecha", "Fecha", nullptr, nullptr, 710},
        {"lSol", "Solicitada Por:", "fSolicita", "Solicita", "fFechaEnvio", "Fecha_Envio", 1000},
        {"lElab", "Elaborada Por:", "fElabora", "IdUsuario", "fFechaCO", "Fecha_CO", 1290},
        {"lAut", "Autorizada Por:", "fAutoriza", "Usuario_Autoriza", "fFechaAutoriza", "Fecha_Autoriza", 1570},
    };
    for (const Renglon& r : caja) {
        ph.label(r.etiqueta, r.caption, 7600, r.top, 1560, 270).bold();
        auto& f = ph.field(r.campo, r.columna, 9300, r.top, 1260, 270);
        // A row with a second date gets a small date field at 10620; the Fecha row has none, so
        // its own value takes the date format.
        if (!r.fecha) f.format(QStringLiteral("dd-mmm-yyyy"));
        else ph.field(r.fecha, r.columnaFecha, 10620, r.top, 880, 270).format(QStringLiteral("dd-mmm-yyyy")).size(6);
    }

    // Supplier (left) and terms (right).
    struct Dato {
        const char *etiqueta, *caption, *campo, *columna;
        int left, top, anchoEtiqueta, anchoValor;
    };
    const Dato datos[] = {
        {"lPro", "Proveedor:", "fProveedor", "Proveedor", 0, 2160, 1440, 4200},
        {"lDir", "Direccion:", "fDireccion", "Direccion", 0, 2430, 1440, 4200},
        {"lTel", "Telefonos:", "fTelefonos", "Telefonos", 0, 2700, 1440, 4200},
        {"lFax", "Fax:", "fFax", "Fax", 0, 2970, 1440, 4200},
        {"lAte", "Atención a:", "fAtencion", "Atencion", 0, 3240, 1440, 4200},
        {"lFEntrega", "Fecha de Entrega:", "fFEntrega", "FEntrega", 5760, 2160, 1620, 4140},
        {"lDEntrega", "Direccion de Entrega:", "fDEntrega", "DEntrega", 5760, 2430, 1620, 4140},
        {"lVenta", "Terminos de Venta:", "fTVenta", "TVenta", 5760, 2700, 1620, 4140},
        {"lPago", "Terminos de Pago:", "fTPagos", "TPagos", 5760, 2970, 1620, 4140},
        {"lInvoice", "Proforma / Invoice:", "fInvoice", "INVOICE", 5760, 3240, 1620, 4140},
    };
    for (const Dato& d : datos) {
        // fromUtf8 because one caption has an accented letter; the left block starts at 0, the
        // right at 5760 with wider labels.
        ph.label(d.etiqueta, QString::fromUtf8(d.caption), d.left, d.top, d.anchoEtiqueta, 270).size(9).bold().back(kGrisClaro);
        ph.field(d.campo, d.columna, d.left + d.anchoEtiqueta, d.top, d.anchoValor, 270);
    }
    // Heading edges 0, 6480, 8100 and 9720 match the detail fields below, ending at 11520.
    ph.label("dProducto", "PRODUCTO", 0, 3780, 6480, 300).bold().back(kPlata).center();
    ph.label("dCantidad", "CANTIDAD", 6480, 3780, 1620, 300).bold().back(kPlata).center();
    ph.label("dPrecio", "PRECIO/U", 8100, 3780, 1620, 300).bold().back(kPlata).center();
    ph.label("dTotal", "TOTAL", 9720, 3780, 1800, 300).bold().back(kPlata).center();
    ph.line("lTitulos", 0, 4110, 11520, 4110);

    auto& d = detail();
    d.height = 225;
    d.field("fArticulo", "Articulo", 0, 0, 6480, 180);
    d.field("fCantidad", "Cantidad", 6480, 0, 1620, 180).format(QStringLiteral("#,##0.00"));
    // Unit price keeps four decimals; quantity and total keep two.
    d.field("fPrecioU", "Precio", 8100, 0, 1620, 180).format(QStringLiteral("#,##0.0000"));
    d.field("fTotal", "Total", 9720, 0, 1800, 180).format(QStringLiteral("#,##0.00"));

    PiePagina(pageFooter(), 11520);

    auto& rf = reportFooter();
    rf.height = 3000;
    rf.line("lPie", 0, 0, 11520, 0);
    // The total label takes the PRECIO/U column, with the summed Total under the TOTAL column.
    rf.label("lTotal", "TOTAL", 8100, 0, 1620, 270).bold().back(kPlata).right();
    rf.field("tTotal", "Total", 9720, 0, 1800, 270).format(QStringLiteral("#,##0.00")).sum();
    rf.label("lObs", "OBSERVACIONES", 0, 360, 11520, 270).bold().back(kPlata).center();
    rf.shape("sObs", 0, 630, 11520, 630);
    rf.field("fObservaciones", "OBSERVACIONES", 60, 660, 11400, 570);
    const char* const firmas[] = {"SOLICITADA POR:", "ELABORADA POR:", "AUTORIZADA POR:"};
    for (int i = 0; i < 3; ++i) {
        // Boxes at 0, 3960 and 7920, each 3600 wide, the last ending at 11520; each signing line
        // is inset 270 on both sides.
        const int x = i * 3960;
        rf.shape(QStringLiteral("sFirma%1").arg(i), x, 1440, 3600, 1080);
        rf.label(QStringLiteral("lFirma%1").arg(i), firmas[i], x, 1440, 3600, 270).bold().center();
        rf.line(QStringLiteral("lLinea%1").arg(i), x + 270, 2340, x + 3330, 2340);
    }
    rf.label("lFirmas", "FIRMAS", 3600, 2610, 4320, 270).bold().size(12).center();
}

void arOCi::reportStart() {
    using namespace report;
    pageSettings.marginLeft = pageSettings.marginRight = 360;
    pageSettings.marginTop = pageSettings.marginBottom = 720;
    // The fixed picture of the footer is the company logo.
    picture(QStringLiteral("Image1")).picture = picture(QStringLiteral("LogCorp")).picture;
}

// ---------------------------------------------------- requisition layouts

drMov_Req::drMov_Req(bool apaisado) : m_apaisado(apaisado) {
    using namespace report;
    title = QStringLiteral("Requisicion");
    defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
    // Landscape uses 14400, portrait 11520; every header and footer width below is derived from
    // it.
    const int ancho = apaisado ? 14400 : 11520;
    auto& ph = pageHeader();
    ph.height = 2700;
    ph.picture("LogCorp", 0, 0, 1440, 1440);
    // NomCorp spans 1530 to ancho-2970, leaving 270 before the number box at ancho-2700.
    ph.label("NomCorp", QString(), 1530, 0, ancho - 4500, 300).font(QStringLiteral("Times New Roman"), 11.5, true);
    ph.label("lTitulo", "REQUISICION DE COMPRA Y/O TRASLADO DE PRODUCTOS", 1530, 330, ancho - 4500, 300).bold().size(11);
    ph.label("lReqNo", "REQUISICION No.", ancho - 2700, 0, 2700, 270).bold().center();
    ph.shape("sNumero", ancho - 2700, 270, 2700, 450);
    ph.field("fNumero", "NUMERO", ancho - 2700, 330, 2700, 330).bold().size(12).center();
    // Reached by name through field(), as in arOCi.
    field(QStringLiteral("fNumero")).text = QStringLiteral("8888880");

    auto& d = detail();
    d.height = 240;
    d.opaque = true;
    d.backColor = kBlanco;
    d.onFormat = [this](Section& s) {
        // White, silver, white ...: the colour of the last row decides.
        s.backColor = m_ultimo == kBlanco ? kPlata : kBlanco;
        m_ultimo = s.backColor;
    };

    PiePagina(pageFooter(), ancho);

    auto& rf = reportFooter();
    rf.height = 1080;
    rf.line("lPie", 0, 0, ancho, 0);
    rf.label("lNotas", "NOTAS:", 0, 90, 900, 270).bold();
    rf.shape("sNotas", 900, 90, ancho - 900, 720);
    rf.field("fNotas", "NOTAS", 960, 120, ancho - 1020, 660);
}

void drMov_Req::reportStart() {
    using namespace report;
    // Cleared here so each run, not just the first, opens on a white row.
    m_ultimo = QColor();
    if (m_apaisado) {
        // Only the landscape variant changes orientation, with wider side margins of 720 against
        // 360.
        pageSettings.orientation = Orientation::Landscape;
        pageSettings.marginLeft = pageSettings.marginRight = 720;
    } else {
        pageSettings.marginLeft = pageSettings.marginRight = 360;
    }
    pageSettings.marginTop = pageSettings.marginBottom = 720;
}

drMov_ReqFG::drMov_ReqFG() : drMov_Req(false) {
    using namespace report;
    auto& ph = pageHeader();
    const char* const fila[][3] = {{"REQUERIDA POR:", "fUsuario", "USUARIO"},
                                   {"FECHA DE INICIO:", "fInicio", "FECHA_INICIO"},
                                   {"DIRIGIDA A:", "fComprador", "COMPRADOR"},
                                   {"FECHA DE CIERRE:", "fEnvio", "FECHA_ENVIO"}};
    // Rows 240 apart from 1500; indices 1 and 3 hold the dates and get the date-time format.
    for (int i = 0; i < 4; ++i) {
        ph.label(QStringLiteral("lDato%1").arg(i), fila[i][0], 1530, 1500 + i * 240, 1800, 240).bold();
        auto& f = ph.field(fila[i][1], fila[i][2], 3330, 1500 + i * 240, 5000, 240);
        if (i % 2 == 1) f.format(QStringLiteral("dd-MMM-yyyy hh:mm:ss AMPM"));
    }
    ph.label("dProducto", "PRODUCTO", 0, 2460, 9000, 240).bold().back(kPlata);
    ph.label("dCantidad", "CANTIDAD", 9000, 2460, 2520, 240).bold().back(kPlata).center();
    ph.line("lTitulos", 0, 2700, 11520, 2700);
    detail().field("fProducto", "PRODUCTO", 0, 30, 9000, 180);
    detail().field("fCantidad", "CANTIDAD", 9000, 30, 2520, 180).format(QStringLiteral("#,##0.00"));
}

drMov_ReqPdf::drMov_ReqPdf() : drMov_Req(true) {
    using namespace report;
    auto& ph = pageHeader();
    const char* const izquierda[][3] = {{"REQUERIDA POR:", "fUsuario", "USUARIO"},
                                        {"FECHA DE INICIO:", "fInicio", "FECHA_INICIO"},
                                        {"TIPO:", "fTipo", "TIPO"}};
    // Same row spacing; only index 1, the start date, is a date, and the right column adds the
    // addressee and send date.
    for (int i = 0; i < 3; ++i) {
        ph.label(QStringLiteral("lIzq%1").arg(i), izquierda[i][0], 1530, 1500 + i * 240, 1800, 240).bold();
        auto& f = ph.field(izquierda[i][1], izquierda[i][2], 3330, 1500 + i * 240, 3600, 240);
        if (i == 1) f.format(QStringLiteral("dd-MMM-yyyy hh:mm:ss AMPM"));
    }
    ph.label("lDirigida", "DIRIGIDA A:", 7200, 1500, 1800, 240).bold();
    ph.field("fComprador", "COMPRADOR", 9000, 1500, 4000, 240);
    ph.label("lEnvio", "FECHA DE ENVIO:", 7200, 1740, 1800, 240).bold();
    ph.field("fEnvio", "FECHA_ENVIO", 9000, 1740, 4000, 240).format(QStringLiteral("dd-MMM-yyyy hh:mm:ss AMPM"));
    // This heading spans 9360 to 14400, over CLIENTE, MONEDA and PRECIO; the vertical lines at
    // 9270 set those columns apart in header and detail.
    ph.label("lVenta", "DATOS SOBRE VENTA DEL PRODUCTO", 9360, 2220, 5040, 240).bold().center();
    struct Titulo {
        const char *nombre, *caption, *campo, *columna, *formato;
        int left, width;
    };
    const Titulo titulos[] = {
        {"dCodigo", "CODIGO", "fCodigo", "IDARTICULO", nullptr, 0, 1080},
        {"dArticulo", "ARTICULO", "fArticulo", "ARTICULO", nullptr, 1080, 4320},
        {"dPresentacion", "PRESENTACION", "fPresentacion", "PRESENTACION", nullptr, 5400, 2160},
        {"dCantidad", "CANTIDAD", "fCantidad", "CANTIDAD", "#,##0.00", 7560, 1620},
        {"dCliente", "CLIENTE", "fCliente", "CLIENTE", nullptr, 9360, 2880},
        {"dMoneda", "MONEDA", "fMoneda", "MONEDA", nullptr, 12240, 720},
        {"dPrecio", "PRECIO", "fPrecio", "PRECIO", "#,##0.00", 12960, 1440},
    };
    // Each entry gives a silver heading and its detail field the same left and width, so they line
    // up.
    for (const Titulo& t : titulos) {
        ph.label(t.nombre, t.caption, t.left, 2460, t.width, 240).bold().back(kPlata).center();
        auto& f = detail().field(t.campo, t.columna, t.left, 30, t.width, 180);
        if (t.formato) f.format(QString::fromLatin1(t.formato));
    }
    ph.line("lTitulos", 0, 2700, 14400, 2700);
    ph.line("lVertical", 9270, 2220, 9270, 2700);
    detail().line("lVerticalD", 9270, 0, 9270, 240);
}

}  // namespace orv
