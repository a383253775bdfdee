/*
 * Lays out the warehouse receipt report in its constructor and prints one movement's receipt.
 * ImprimirIngreso reads the user's printer from the INI file, sets the report's pictures, captions
 * and data source, runs it, and hands it to ImprimirEnImpresora. reportStart runs at each report
 * start and resets the page set-up and the row counter, so row shading starts over with each run.
 */
#include "receipts/arMov_Imp.h"

#include <QPrinter>

#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/ini.h"
#include "platform/db/conexion.h"
#include "platform/report/salida.h"
#include "platform/ui/seam.h"
#include "platform/ui/seam_impresion.h"

namespace orv {

using namespace orv::report;

void ConfigurarPaginaIngreso(PageSetup& p) {
    p.orientation = Orientation::Landscape;
    p.paperWidth = 12240;
    p.paperHeight = 15840;
    p.marginLeft = p.marginRight = p.marginTop = p.marginBottom = 720;
}

arMov_Imp::arMov_Imp() {
    title = QStringLiteral("Ingreso a Bodega");
    defaultFont = {QStringLiteral("Arial Narrow"), 8};
    // A zero-height report header leaves the page header as the only heading.
    reportHeader().height = 0;

    auto& ph = pageHeader();
    ph.height = 2160;
    ph.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    ph.label(QStringLiteral("NomCorp"), QString(), 1530, 0, 10800, 360).font(QStringLiteral("Times New Roman"), 14, true);
    ph.field(QStringLiteral("fTransaccion"), QStringLiteral("TRANSACCION"), 1620, 360, 10710, 360).size(11).bold();
    ph.field(QStringLiteral("fBodega"), QStringLiteral("BODEGA"), 1620, 720, 10710, 270).size(9);
    ph.field(QStringLiteral("fFecha"), QStringLiteral("FECHA_DOCUMENTO"), 1620, 990, 10710, 270).format(QStringLiteral("dd-MMM-yyyy")).size(9);
    ph.field(QStringLiteral("fSerie"), QStringLiteral("SERIE"), 12600, 0, 1620, 270).center().bold();
    ph.shape(QStringLiteral("Shape1"), 12600, 270, 1620, 900);
    ph.field(QStringLiteral("fNumero"), QStringLiteral("NUMERO"), 12690, 540, 1440, 450).center().size(14).bold();
    ph.field(QStringLiteral("fIniciales"), QStringLiteral("INICIALES"), 12600, 1170, 1620, 270).center();
    // Each entry drives both the column title in the page header and the detail field, so the two
    // share left edge and width and stay aligned. columna names the data column bound to the
    // detail field.
    const struct {
        const char* nombre;
        const char* texto;
        const char* columna;
        int izq, ancho;
    } cols[] = {{"CODIGO", "CODIGO", "IDARTICULO", 0, 1080},          {"ARTICULO", "ARTICULO", "ARTICULO", 1170, 3060},
                {"PRESENTACION", "PRESENTACION", "PRESENTACION", 4320, 3060}, {"PROVEEDOR", "PROVEEDOR", "PROVEEDOR", 7470, 3510},
                {"LOTE", "LOTE", "NUMERO_LOTE", 11070, 1980},           {"CANTIDAD", "CANTIDAD", "CANTIDAD", 13140, 1080}};
    for (const auto& c : cols) {
        auto& l = ph.label(QStringLiteral("l") + QString::fromLatin1(c.nombre), QString::fromLatin1(c.texto), c.izq, 1890,
                           c.ancho, 180).bold();
        auto& f = detail().field(QStringLiteral("d") + QString::fromLatin1(c.nombre), QString::fromLatin1(c.columna), c.izq, 0,
                                 c.ancho, 180);
        // Only the quantity column gets a number format, and only its title is right-aligned.
        if (QLatin1String(c.columna) == QLatin1String("CANTIDAD")) {
            f.format(QStringLiteral("#,##0.00"));
            l.right();
        }
    }
    // The rule sits at 2070, exactly where the 180-high titles starting at 1890 end.
    ph.line(QStringLiteral("Line1"), 0, 2070, 14220, 2070);

    detail().height = 180;
    detail().opaque = true;
    detail().backColor = Qt::white;
    // m_fila is a member rather than a local so that the count carries from one detail row to the
    // next; reportStart zeroes it for each run.
    detail().onFormat = [this](Section& s) {
        // White and light grey rows, the first one white.
        s.backColor = (m_fila++ % 2 == 0) ? QColor(Qt::white) : ColorVB(0xE0E0E0);
    };

    auto& pf = pageFooter();
    pf.height = 720;
    pf.picture(QStringLiteral("WMark"), 2970, 90, 5670, 630);
    pf.field(QStringLiteral("fReportDate"), QStringLiteral("REPORTDATE"), 10800, 270, 1440, 180)
        .format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS")).size(6);
    pf.label(QStringLiteral("lUsuario"), QString(), 12960, 270, 1350, 180).size(6);
    pf.line(QStringLiteral("Line2"), 10710, 450, 14310, 450);
    pf.label(QStringLiteral("lPagina"), QStringLiteral("PAGINA:"), 12510, 450, 540, 180).size(6);
    // fPagina and fPaginas have no data column; they show the page number and the page count.
    pf.field(QStringLiteral("fPagina"), QString(), 13050, 450, 450, 180).size(6).pageNumber();
    pf.label(QStringLiteral("lDe"), QStringLiteral("DE:"), 13500, 450, 360, 180).size(6);
    pf.field(QStringLiteral("fPaginas"), QString(), 13860, 450, 450, 180).size(6).pageCount();

    auto& rf = reportFooter();
    rf.height = 2880;
    rf.line(QStringLiteral("Line3"), 0, 0, 14220, 0);
    rf.label(QStringLiteral("lTotal"), QStringLiteral("TOTAL BULTOS"), 11610, 0, 1440, 180).bold();
    // Sums CANTIDAD over the report. It uses the same left edge (13140) and width (1080) as the
    // detail quantity column, so the total sits under it.
    rf.field(QStringLiteral("fTotal"), QStringLiteral("CANTIDAD"), 13140, 0, 1080, 180).format(QStringLiteral("#,##0.00")).sum().bold();
    rf.label(QStringLiteral("lNotas"), QStringLiteral("NOTAS:"), 0, 360, 1440, 270).bold();
    rf.field(QStringLiteral("fNotas"), QStringLiteral("NOTAS"), 1440, 360, 10080, 1080);
    rf.line(QStringLiteral("Line4"), 1440, 2340, 5760, 2340);
    rf.label(QStringLiteral("lRevisado"), QStringLiteral("REVISADO POR:"), 1440, 2340, 1260, 270);
    rf.field(QStringLiteral("fUsuario"), QStringLiteral("USUARIO"), 1440, 2610, 4320, 270);
    rf.line(QStringLiteral("Line5"), 8640, 2340, 12960, 2340);
    rf.label(QStringLiteral("lAutorizado"), QStringLiteral("AUTORIZADO POR:"), 8640, 2340, 1440, 270);
    rf.field(QStringLiteral("fResponsable"), QStringLiteral("RESPONSABLE"), 8640, 2610, 4320, 270);
}

void arMov_Imp::reportStart() {
    ConfigurarPaginaIngreso(pageSettings);
    // Without this reset, a second run of the same report object would continue the row count of
    // the previous run.
    m_fila = 0;
}

bool ImprimirEnImpresora(Report& r, const QString& impresora) {
    // A name missing from the system's printer list falls through to the dialog instead of
    // failing.
    if (!impresora.isEmpty() && SeamImpresion::instance().printers().contains(impresora)) return r.printTo(impresora);
    QPrinter printer(QPrinter::HighResolution);
    PrepararImpresora(printer, r.document());
    // Cancelling the dialog returns false without printing.
    if (!Seam::instance().printDialog(printer)) return false;
    return r.print(printer);
}

bool ImprimirIngreso(qint64 idMovimiento, qint64 numero, const QString& bodega) {
    UsarImpresoraIngreso = true;
    // The value is read on every call, so a changed INI entry takes effect on the next receipt. An
    // empty value leads to the dialog.
    ImpresoraIngreso = LeerINI(ArchivoINI, QStringLiteral("INV-") + UsuarioActual, QStringLiteral("PRNDEFAULT"));
    // Captions, pictures and the data source are all set before run(), because the report object
    // comes from Report::instance rather than being built here.
    auto& r = Report::instance<arMov_Imp>();
    r.picture(QStringLiteral("WMark")).picture = ImagenComun(4).toImage();
    r.picture(QStringLiteral("LogCorp")).picture = LogoEmpresa().toImage();
    r.label(QStringLiteral("NomCorp")).caption = NomCorp;
    r.label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    // Procedure ruxGetMovInv with OPCION "I" supplies the rows for this movement, warehouse and
    // number.
    r.dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetMovInv"))
                                     .p(QStringLiteral("OPCION"), "I")
                                     .p(QStringLiteral("IDMOVIMIENTO"), idMovimiento)
                                     .p(QStringLiteral("IDBODEGA"), bodega)
                                     .p(QStringLiteral("NUMERO"), numero));
    // run() comes before printing, so the document handed to ImprimirEnImpresora is already laid
    // out.
    r.run();
    return ImprimirEnImpresora(r, ImpresoraIngreso);
}

}  // namespace orv
