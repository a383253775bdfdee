/*
 * Builds the printed purchase order and runs its three prints. The arOC constructor lays out the
 * bands: the letterhead and order box, the supplier and terms block, the column headings, one
 * detail band per order line, a footer with the watermark and page counts, and a report footer
 * with the total, remarks, the documents sub-layout and the signature boxes. Each print reads the
 * order header with option 'L' and adjusts captions, currency formats and the watermark. Preparar
 * then binds the lines and sets numero, and Mostrar runs the layout. While the layout runs,
 * reportStart binds srOCD to option 'K' for that numero, and reportEnd may write a PDF copy.
 */
#include "orders/arOC.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include "core/session.h"
#include "orders/estados.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/report/salida.h"
#include "platform/ui/seam.h"

namespace orv {

using namespace orv::report;

namespace {

// Label backgrounds: kGrisClaro behind the supplier and terms captions, and kPlata behind the
// column headings, the TOTAL caption and the report footer's section captions.
const QColor kGrisClaro = ColorVB(0xE0E0E0);
const QColor kPlata = ColorVB(0xC0C0C0);

// OPCION selects what the procedure returns: 'L' gives the header in LeerOrden and 'K' the
// documents in reportStart. The option is passed as Latin-1 text and the order as NUMERO.
Command ComandoOrdenes(const char* opcion, qint64 numero) {
    return Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
        .p(QStringLiteral("OPCION"), QString::fromLatin1(opcion))
        .p(QStringLiteral("NUMERO"), numero);
}

// A caption of the layout and the texts that replace it for an order of
// type E: in the order print and in the confirmation (empty: unchanged).
struct Ingles {
    const char* control;
    const char* orden;
    const char* confirmacion;
};

// Ingleses walks this table in order. For example, dCantidad becomes "Packing" on the order and
// "QUANTITY" on the confirmation, while lFirmas, pMoneda, PrecioK and CantidadK keep their Spanish
// captions on the confirmation because that text is empty.
const Ingles kIngles[] = {
    {"lOc", "P.O.", "P.O."},
    {"lFecha", "DATE:", "DATE:"},
    {"lSol", "REQUESTED BY:", "REQUESTED BY:"},
    {"lElab", "MADE BY:", "MADE BY:"},
    {"lAut", "APPROVED BY:", "APPROVED BY:"},
    {"lFirmas", "SIGNATURES", ""},
    {"pMoneda", "Currency", ""},
    {"lPro", "Principal Seller:", "Principal Seller:"},
    {"pDir", "Adress:", "Adress:"},
    {"pTel", "Tels:", "Tels:"},
    {"pFax", "Fax:", "Fax:"},
    {"pTo", "TO:", "TO:"},
    {"pDocumentos", "PLEASE INCLUDE THIS DOCUMENTATION", "PLEASE INCLUDE THIS DOCUMENTATION"},
    {"dCodigo", "Item Id", "ITEM ID"},
    {"dArticulo", "Descripcion", "DESCRIPTION"},
    {"dCantidad", "Packing", "QUANTITY"},
    {"dPrecio", "Packing Price", "UNIT VALUE"},
    {"PrecioK", "Unit Price", ""},
    {"CantidadK", "Quantity", ""},
    {"pVenta", "Terms of Sale:", "Terms of Sale:"},
    {"pPago", "Terms of Payment:", "Terms of Payment:"},
};

// What option 'L' says of the order.
struct DatosOrden {
    // tipo is compared to "E" and estado to "A" by the prints; monI or monE fills lMoneda, and
    // signo is quoted into the amount formats.
    QString tipo, monI, monE, signo, estado;
};

// Reads option 'L'; false (after telling the user) when the order is gone.
bool LeerOrden(qint64 numero, DatosOrden& d) {
    const Recordset rs = Ejecutar(ComandoOrdenes("L", numero));
    // An empty result stops the print before any layout is created, so a nullptr from the print
    // routines means only that the order was not found.
    if (rs.vacio()) {
        MsgError(QStringLiteral("NO SE ENCONTRO LA ORDEN %1; NO SE PUEDE IMPRIMIR.").arg(numero));
        return false;
    }
    // TIPO and ESTADO are trimmed and upper-cased so that " e" or "a " still match the exact
    // comparisons in the prints; the currency names and the sign are kept as sent.
    d = {rs["TIPO"].str().trimmed().toUpper(), rs["MonI"].str(), rs["MonE"].str(), rs["Signo"].str(),
         rs["ESTADO"].str().trimmed().toUpper()};
    return true;
}

// What both prints set last: logo, rows, order number and the user.
void Preparar(arOC& r, qint64 numero, bool verifica, const char* opcionLineas = "F") {
    r.picture(QStringLiteral("LogCorp")).picture = ImagenLista(LogoIndex);
    // The lines come from the same procedure as the header. OPCION defaults to "F", and only
    // PrevisualizarOrden passes its own option.
    Command f = Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("OPCION"), opcionLineas);
    // Only the confirmation adds Verifica=1, and it goes before NUMERO in the parameter list.
    if (verifica) f.p(QStringLiteral("Verifica"), 1);
    f.p(QStringLiteral("NUMERO"), numero);
    r.dcRepo.set(CadenaConexion, f);
    // numero must be set before show(): reportStart and toolbarClick parse it back with
    // toLongLong, which gives 0 for an empty or non-numeric text.
    r.numero = QString::number(numero);
    r.label(QStringLiteral("lUsuario")).caption = UsuarioActual;
}

// Runs and shows the layout; a failed run takes its preview away with it.
void Mostrar(arOC& r) {
    try {
        r.show();
    } catch (...) {
        // The exception is rethrown unchanged, so a caller sees a failure rather than a nullptr.
        r.unload();
        throw;
    }
}

void Ingleses(arOC& r, bool confirmacion) {
    for (const Ingles& i : kIngles) {
        // The third column of kIngles is used for the confirmation and the second for the order.
        const char* texto = confirmacion ? i.confirmacion : i.orden;
        // An empty text leaves the caption that the constructor set.
        if (*texto) r.label(QString::fromLatin1(i.control)).caption = QString::fromLatin1(texto);
    }
}

// Keeps a name that comes from elsewhere inside the folder it is written to.
QString NombreArchivo(const QString& texto) {
    // For example, "../x:y" becomes ".._x_y" after replacement and then "_x_y" once the leading
    // dots are dropped; a name made only of dots ends empty, which ArchivoPdf treats as no file.
    QString n = texto.trimmed();
    for (QChar& c : n)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    while (n.startsWith(QLatin1Char('.'))) n.remove(0, 1);
    return n;
}

}  // namespace

// ---------------------------------------------------------------- arOCD

arOCD::arOCD() {
    title = QStringLiteral("Documentos");
    defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
    // Neither page header nor page footer takes any room, so the document rows stack as a plain
    // list inside the srOCD box.
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = 180;
    // One row per document returned by option 'K', showing its DOCUMENTO column.
    detail().field(QStringLiteral("Field1"), QStringLiteral("DOCUMENTO"), 0, 0, 5760, 180);
}

// ---------------------------------------------------------------- arOC

arOC::arOC() {
    title = QStringLiteral("Orden de Compra");
    defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
    reportHeader().height = 0;

    // Letterhead, top left.
    auto& ph = pageHeader();
    // The height of 4155 ends the header just below the heading rule Line10 at 4140.
    ph.height = 4155;
    ph.picture("LogCorp", 0, 0, 1440, 1440);
    ph.field("Field32", "RAZON", 1417, 0, 10063, 283).font(QStringLiteral("Times New Roman"), 11.5, true);
    const char* const membrete[] = {"Dir1", "Dir2", "Tel", "AgeFax", "Web"};
    // Field33 to Field37 show Dir1, Dir2, Tel, AgeFax and Web, spaced 220 apart starting at 270.
    for (int i = 0; i < 5; ++i)
        ph.field(QStringLiteral("Field%1").arg(33 + i), QString::fromLatin1(membrete[i]), 1440, 270 + 220 * i, 5760, 220);
    // reportEnd reads this hidden caption as the PDF file name; the default "0" means no file.
    ph.label("lblReporte", "0", 630, 1620, 180, 270).hide();

    // Order box, top right.
    ph.line("Line5", 7512, 283, 11480, 283);
    ph.line("Line14", 7512, 1843, 11480, 1843);
    ph.line("Line8", 7512, 283, 7512, 1843);
    ph.line("Line7", 11480, 283, 11480, 1843);
    // Line9 at 9213 splits the box into captions on the left and values on the right.
    ph.line("Line9", 9213, 283, 9213, 1843);
    const int renglones[] = {709, 992, 1276, 1559};
    // Line1 to Line4 rule the tops of the four rows of caja below.
    for (int i = 0; i < 4; ++i) ph.line(QStringLiteral("Line%1").arg(i + 1), 7512, renglones[i], 11480, renglones[i]);
    ph.label("lOc", "Orden de Compra:", 7654, 425, 1559, 284).bold().size(10);
    ph.field("OC", "OC", 9354, 425, 2126, 284).bold().size(12).center();
    struct Renglon {
        const char *etiqueta, *caption, *campo, *columna, *fecha, *columnaFecha;
        int top, alto;
    };
    // Each row has a caption and a value and, except for the Fecha row, a small date at 10630. For
    // example, "Solicitada Por:" shows Solicita with Fecha_Envio in Field27.
    const Renglon caja[] = {
        {"lFecha", "Fecha:", "Field1", "Fecha", nullptr, nullptr, 709, 283},
        {"lSol", "Solicitada Por:", "Field2", "Solicita", "Field27", "Fecha_Envio", 992, 284},
        {"lElab", "Elaborada Por:", "Field3", "IdUsuario", "Field28", "Fecha", 1276, 283},
        {"lAut", "Autorizada Por:", "Field4", "Usuario_Autoriza", "Field29", "Fecha_Autoriza", 1559, 284},
    };
    for (const Renglon& r : caja) {
        ph.label(r.etiqueta, r.caption, 7795, r.top, 1418, r.alto).bold();
        auto& f = ph.field(r.campo, r.columna, 9354, r.top, 1276, r.alto);
        // The Fecha row formats its value as a date; the other rows leave the value unformatted
        // and format only the side date, at size 6.
        if (!r.fecha) f.format(QStringLiteral("dd-mmm-yyyy"));
        else ph.field(r.fecha, r.columnaFecha, 10630, r.top, 850, r.alto).format(QStringLiteral("dd-mmm-yyyy")).size(6);
    }

    // Supplier and terms.
    struct Dato {
        const char *etiqueta, *caption, *campo, *columna;
        int left, top, anchoEtiqueta, anchoValor;
    };
    const Dato datos[] = {
        {"lPro", "Proveedor:", "Field15", "Proveedor", 0, 2160, 1440, 4050},
        {"pDir", "Direccion:", "Field16", "Direccion", 0, 2430, 1440, 4050},
        {"pTel", "Telefonos:", "Field17", "Telefonos", 0, 2700, 1440, 4050},
        {"pFax", "Fax:", "Field18", "Fax", 0, 2970, 1440, 4050},
        {"pTo", "Atención a:", "Field19", "Atencion", 0, 3240, 1440, 4050},
        {"pFecha", "Fecha de Entrega:", "Field20", "FEntrega", 5760, 2160, 1620, 4140},
        {"pMoneda", "Moneda:", nullptr, nullptr, 5760, 2430, 1620, 4140},
        {"pVenta", "Terminos de Venta:", "Field22", "TVenta", 5760, 2700, 1620, 4140},
        {"pPago", "Terminos de Pago:", "Field23", "TPagos", 5760, 2970, 1620, 4140},
        {"Label19", "Proforma / Invoice:", "Field26", "INVOICE", 5760, 3240, 1620, 4140},
    };
    // Each value starts where its caption ends: x = 0 + 1440 in the left column and 5760 + 1620 =
    // 7380 in the right one.
    for (const Dato& d : datos) {
        ph.label(d.etiqueta, QString::fromUtf8(d.caption), d.left, d.top, d.anchoEtiqueta, 270)
            .size(9).bold().back(kGrisClaro);
        const int x = d.left + d.anchoEtiqueta;
        if (d.campo) ph.field(d.campo, d.columna, x, d.top, d.anchoValor, 270).leftAligned();
        else ph.label("lMoneda", QString(), x, d.top, d.anchoValor, 270);
    }
    // The delivery date caption and value are built and then hidden, so their names can still be
    // looked up.
    label(QStringLiteral("pFecha")).hide();
    field(QStringLiteral("Field20")).hide();

    // Column headings of the lines.
    struct Titulo {
        const char *nombre, *caption;
        int left, width;
    };
    const Titulo titulos[] = {
        {"dCodigo", "CODIGO", 0, 1080},           {"dArticulo", "ARTICULO", 1170, 3510},
        {"CantidadK", "CANTIDAD", 4770, 1080},    {"dCantidad", "EMPAQUE", 5940, 2160},
        {"PrecioK", "PRECIO UNITARIO", 8190, 990}, {"dPrecio", "PRECIO EMPAQUE", 9270, 1080},
        {"dTotal", "TOTAL", 10440, 1080},
    };
    // A heading of two lines ("PRECIO UNITARIO") grows and pushes the rule
    // under the headings down rather than lose its second line.
    for (const Titulo& t : titulos)
        ph.label(t.nombre, t.caption, t.left, 3780, t.width, 360).bold().center().back(kPlata).grow();
    // The rule sits at 4140, which is the headings' top of 3780 plus their height of 360.
    ph.line("Line10", 0, 4140, 11520, 4140);

    // One band per order line.
    auto& d = detail();
    d.height = 225;
    d.field("Field5", "IdArticulo", 0, 0, 1080, 180).leftAligned();
    d.field("Field6", "Articulo", 1170, 0, 3510, 180);
    // The quantity in the unit of measure reaches millions of grams: it
    // takes the gap after the article, its right edge where it was.
    d.field("Field30", "PESOK", 4680, 0, 900, 180).format(QStringLiteral("#,##0.00")).right();
    // MedidaK is the narrow unit column between the PESOK quantity and the packing count.
    d.field("MedidaK", "MedidaK", 5580, 0, 270, 180).center();
    d.field("Field8", "Cantidad", 5940, 0, 630, 180).format(QStringLiteral("#,##0")).right();
    d.field("Field31", "Empaque", 6570, 0, 810, 180).center();
    d.field("Field24", "PESO", 7380, 0, 720, 180).right();
    d.field("fPrecioK", "Preciok", 8190, 0, 990, 180).format(QStringLiteral("#,##0.0000")).right();
    d.field("fPrecio", "Precio", 9270, 0, 1080, 180).format(QStringLiteral("#,##0.0000")).right();
    d.field("fTotal", "Total", 10440, 0, 1080, 180).format(QStringLiteral("#,##0.00")).right();

    // Page footer: watermark, date of the print, user and pages.
    auto& pf = pageFooter();
    pf.height = 825;
    pf.picture("WMark", 1260, 90, 6480, 630);
    pf.field("Field13", "REPORTDATE", 8010, 180, 1440, 180).format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS")).size(6).leftAligned();
    pf.label("lUsuario", QString(), 10170, 180, 1350, 180).size(6).right();
    pf.label("Label15", "PAGINA:", 9720, 360, 540, 180).size(6);
    // Field11 shows the current page number, and Field12 below shows the page count.
    pf.field("Field11", QString(), 10260, 360, 450, 180).size(6).leftAligned().pageNumber();
    pf.label("Label16", "DE:", 10710, 360, 360, 180).size(6);
    pf.field("Field12", QString(), 11070, 360, 450, 180).size(6).leftAligned().pageCount();
    pf.line("Line11", 11520, 360, 7920, 360);

    // Report footer: total, remarks, documents and signatures.
    auto& rf = reportFooter();
    rf.height = 3330;
    rf.line("Line12", 11520, 0, 0, 0);
    rf.label("Label17", "TOTAL", 9270, 0, 1080, 270).bold().back(kPlata).right();
    // tTotal is bound to the same Total column as fTotal and marked with sum(), under the TOTAL
    // caption.
    rf.field("tTotal", "Total", 10440, 0, 1080, 270).format(QStringLiteral("#,##0.00")).right().sum();
    rf.line("Line13", 9180, 270, 11520, 270);
    rf.label("Label18", "OBSERVACIONES", 0, 90, 5760, 270).bold().back(kPlata).center();
    // The remarks for the supplier print whole: a long text pushes the
    // documents and the signatures down.
    rf.field("Field25", "NPROVEEDOR", 0, 360, 11430, 630).grow();
    rf.label("pDocumentos", "DOCUMENTOS", 0, 1080, 5760, 270).bold().back(kPlata).center();
    // reportStart fills this box with an arOCD on each run.
    rf.subReport("srOCD", 0, 1350, 5760, 270);
    const char* const firmas[][3] = {{"Shape1", "lSolicitada", "SOLICITADA POR:"},
                                     {"Shape2", "lElaborada", "ELABORADA POR:"},
                                     {"Shape3", "lAutorizada", "AUTORIZADA POR:"}};
    // The three signature boxes are 3330 wide; each signing line is inset 270 from both edges,
    // running from x+270 to x+3060.
    const int izquierdas[] = {0, 4050, 8190};
    for (int i = 0; i < 3; ++i) {
        const int x = izquierdas[i];
        rf.shape(firmas[i][0], x, 1800, 3330, 1080);
        rf.label(firmas[i][1], firmas[i][2], x, 1800, 3330, 270).bold().center();
        rf.line(QStringLiteral("Line%1").arg(15 + i), x + 270, 2880, x + 3060, 2880);
    }
    rf.label("lFirmas", "FIRMAS", 3600, 3060, 4320, 270).bold().size(12).center();
}

QString arOC::CarpetaPdf() { return ArchivoPrograma(QStringLiteral("OC")); }

QString arOC::ArchivoPdf(const QString& nombre) {
    // "0" is the default caption of lblReporte and means no file.
    if (nombre == QLatin1String("0")) return QString();
    const QString archivo = NombreArchivo(nombre);
    // For example, "OC 125" gives "OC 125.pdf" in CarpetaPdf(); a name that cleans to nothing
    // gives empty.
    return archivo.isEmpty() ? QString() : QDir(CarpetaPdf()).filePath(archivo + QStringLiteral(".pdf"));
}

void arOC::reportStart() {
    pageSettings.marginLeft = pageSettings.marginRight = 300;
    pageSettings.marginTop = pageSettings.marginBottom = 720;
    // The documents sub-layout is created on each run and reads option 'K' for the same order as
    // the main layout.
    auto& docs = subReport(QStringLiteral("srOCD")).create<arOCD>();
    docs.dcRepo.set(CadenaConexion, ComandoOrdenes("K", numero.toLongLong()));
}

void arOC::toolbarClick(const QString& caption) {
    QString tag;
    // Only the tools that ImprimirOrden adds while authorizing act, sending "Au" or "De" as the
    // tag; any other caption returns without doing anything.
    if (caption == QLatin1String("Autorizar")) tag = QStringLiteral("Au");
    else if (caption == QLatin1String("Denegar")) tag = QStringLiteral("De");
    else return;
    // Whatever the server answered, its text is shown and the preview closes.
    EnviarCambioEstado(tag, numero.toLongLong());
    unload();
}

void arOC::reportEnd() {
    // Unless a caller changes the caption, it stays "0" and the run ends with the preview left
    // open.
    const QString nombre = label(QStringLiteral("lblReporte")).caption;
    if (nombre == QLatin1String("0")) return;
    const QString archivo = ArchivoPdf(nombre);
    // The folder is created when needed. If it cannot be made, or the name cleans to nothing, no
    // PDF is written, but the preview still unloads.
    if (!archivo.isEmpty() && QDir().mkpath(CarpetaPdf())) EscribirPdf(document(), archivo);
    unload();
}

// ---------------------------------------------------------------- the prints

arOC* PrevisualizarOrden(qint64 numero, const VistaOrden& v) {
    DatosOrden o;
    if (!LeerOrden(numero, o)) return nullptr;
    auto* r = Report::fresh<arOC>();
    if (o.tipo == QLatin1String("E")) {
        // For type E the caller's captions are applied as given and MonI is shown; other types
        // show MonE.
        for (const auto& [control, texto] : v.ingles) r->label(control).caption = texto;
        r->label(QStringLiteral("lMoneda")).caption = o.monI;
    } else {
        r->label(QStringLiteral("lMoneda")).caption = o.monE;
    }
    // The currency sign prints as a literal before each amount.
    const QString formato = QStringLiteral("\"") + o.signo + QStringLiteral("\" ") + v.formato;
    // Only these three amounts take the caller's format; fPrecioK keeps the constructor's
    // "#,##0.0000".
    for (const char* f : {"fPrecio", "fTotal", "tTotal"}) r->field(QString::fromLatin1(f)).format(formato);
    // Estado "A" takes picture 4 and any other estado takes picture 9.
    r->picture(QStringLiteral("WMark")).picture = ImagenLista(o.estado == QLatin1String("A") ? 4 : 9);
    // The caller's option selects which lines fill the detail band.
    Preparar(*r, numero, false, v.opcionLineas);
    Mostrar(*r);
    return r;
}

arOC* ImprimirOrden(qint64 numero, bool autorizando) {
    DatosOrden o;
    if (!LeerOrden(numero, o)) return nullptr;
    auto* r = Report::fresh<arOC>();
    if (o.tipo == QLatin1String("E")) {
        Ingleses(*r, false);
        r->label(QStringLiteral("lMoneda")).caption = o.monI;
    } else {
        r->label(QStringLiteral("lMoneda")).caption = o.monE;
    }
    // Only an order of type L printed with IdCliente 23 shows "Nit:" in place of the Fax caption.
    if (IdCliente == 23 && o.tipo == QLatin1String("L")) r->label(QStringLiteral("pFax")).caption = QStringLiteral("Nit:");
    // The currency sign prints as a literal before the amount.
    const QString signo = QStringLiteral("\"") + o.signo + QStringLiteral("\"");
    // Prices get four decimals and totals two, each after the quoted currency sign.
    for (const char* f : {"fPrecio", "fPrecioK"}) r->field(QString::fromLatin1(f)).format(signo + QStringLiteral(" ##,##0.0000"));
    for (const char* f : {"fTotal", "tTotal"}) r->field(QString::fromLatin1(f)).format(signo + QStringLiteral(" ##,##0.00"));
    r->picture(QStringLiteral("WMark")).picture = ImagenLista(o.estado == QLatin1String("A") ? 4 : 9);
    Preparar(*r, numero, false);
    if (autorizando) {
        // The tools are added before show(), and toolbarClick acts on their captions.
        r->addTool(QStringLiteral("Autorizar"));
        r->addTool(QStringLiteral("Denegar"));
    }
    Mostrar(*r);
    return r;
}

arOC* ImprimirConfirmacion(qint64 numero) {
    DatosOrden o;
    if (!LeerOrden(numero, o)) return nullptr;
    auto* r = Report::fresh<arOC>();
    if (o.tipo == QLatin1String("E")) {
        Ingleses(*r, true);
        // For type E all four amount fields are hidden; other types keep the Spanish captions and
        // the prices. lMoneda is never filled in this print.
        for (const char* f : {"fPrecioK", "fPrecio", "fTotal", "tTotal"}) r->field(QString::fromLatin1(f)).hide();
    }
    r->picture(QStringLiteral("WMark")).hide();
    // The confirmation is the only print that reads its lines with Verifica set.
    Preparar(*r, numero, true);
    Mostrar(*r);
    return r;
}

// ---------------------------------------------------------------- images

QImage ImagenLista(int n) { return ImagenComun(n).toImage(); }

}  // namespace orv
