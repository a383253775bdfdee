/*
 * Lays out the authorization sheet for expense payments and opens it in preview. The page header
 * carries the letterhead, a boxed batch number, the order and shipment lines with underlines, the
 * expense supplier and the column headings. Each detail line is one expense with its notes
 * beneath, its background alternated by AlternarFondo. The report footer sums the values and holds
 * the signature block. ImprimirAutorizacion fills the letterhead, today's date and the user, binds
 * option "I" for the batch and shows the report.
 */
#include "payments/arMov_PagoGastos.h"

#include <QDate>

#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/report/convenciones.h"

namespace orv {

namespace {
const QString kLetraAngosta = QStringLiteral("Arial Narrow");
const QString kArial = QStringLiteral("Arial");
}  // namespace

arMov_PagoGastos::arMov_PagoGastos() {
    using namespace report;
    title = QStringLiteral("AUTORIZACION DE PAGO DE GASTOS");
    defaultFont = {kArial, 10};

    auto& ph = pageHeader();
    ph.height = 5310;
    ph.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    ph.label(QStringLiteral("NomCorp"), QString(), 1440, 0, 7920, 360).font(kLetraAngosta, 14.5).center();
    ph.label(QStringLiteral("lTitulo"), QStringLiteral("AUTORIZACION DE PAGO DE GASTOS"), 1440, 360, 7920, 360)
        .font(kLetraAngosta, 12)
        .center();
    ph.label(QStringLiteral("lFecha"), QString(), 1440, 720, 7920, 360).font(kLetraAngosta, 12).center();
    ph.shape(QStringLiteral("Shape1"), 9360, 0, 1350, 1080);
    // The batch number is centred inside Shape1, the box drawn just above it.
    ph.field(QStringLiteral("fLote"), QStringLiteral("IdAutorizacionGasto"), 9450, 360, 1170, 360)
        .font(kLetraAngosta, 16)
        .center();
    // Each line has a bold caption at left 0 and, when it names a column, a field at 1440. Every
    // line is underlined 270 below its top. The order field is 3870 wide; the others are 8100.
    struct Renglon {
        const char* etiqueta;
        const char* campo;
        int top;
    };
    // Transporte names no column, so it prints only its caption and underline, and fRenglon5 is
    // never created.
    const Renglon renglones[] = {{"Expediente:", "OC", 1620},     {"Proveedor:", "PROVEEDOR", 1980},
                                 {"Producto:", "Articulo", 2340}, {"BL No.:", "BL", 2700},
                                 {"Transporte:", nullptr, 3060},  {"Contenedor:", "Contenedor", 3420}};
    int n = 0;
    for (const Renglon& r : renglones) {
        ++n;
        ph.label(QStringLiteral("lRenglon%1").arg(n), QString::fromLatin1(r.etiqueta), 0, r.top, 1350, 270).bold();
        if (r.campo)
            ph.field(QStringLiteral("fRenglon%1").arg(n), QString::fromLatin1(r.campo), 1440, r.top,
                     qstrcmp(r.campo, "OC") == 0 ? 3870 : 8100, 270);
        ph.line(QStringLiteral("lnRenglon%1").arg(n), 1440, r.top + 270, 10080, r.top + 270);
    }
    ph.label(QStringLiteral("lGProveedor"), QStringLiteral("Proveedor Gasto:"), 0, 3870, 1800, 270).bold();
    ph.field(QStringLiteral("fGProveedor"), QStringLiteral("GProveedor"), 1890, 3870, 8190, 270).bold();
    ph.line(QStringLiteral("lnGProveedor"), 1890, 4140, 10080, 4140);
    ph.label(QStringLiteral("lDesgloce"), QStringLiteral("DESGLOCE DE GASTOS"), 0, 4590, 10710, 270);
    struct Encabezado {
        const char* texto;
        int left, width;
    };
    const Encabezado encabezados[] = {{"Gasto", 0, 2250},        {"Forma de Pago", 2340, 1980},
                                      {"A Nombre de:", 4410, 2250}, {"Solicita", 6750, 990},
                                      {" Fecha Solicitud", 7830, 1530}, {"Valor", 9450, 990}};
    // The counter restarts so the headings are named lCol1 to lCol6.
    n = 0;
    for (const Encabezado& e : encabezados) {
        auto& l = ph.label(QStringLiteral("lCol%1").arg(++n), QString::fromLatin1(e.texto), e.left, 5040, e.width, 180)
                      .font(kLetraAngosta, 7, true);
        // Only the value heading, found by its left of 9450, is right-aligned, to match the
        // right-aligned amounts below it.
        if (e.left == 9450) l.right();
    }
    ph.line(QStringLiteral("lnEncabezado"), 0, 5220, 10440, 5220);

    auto& d = detail();
    // A height of 540 holds three rows of 180: the expense's data, the Observaciones caption and
    // the notes.
    d.height = 540;
    d.opaque = true;
    d.backColor = Qt::white;
    d.field(QStringLiteral("fGasto"), QStringLiteral("GASTO"), 0, 0, 2250, 180).font(kLetraAngosta, 7);
    d.field(QStringLiteral("fPago"), QStringLiteral("PAGO"), 2340, 0, 1980, 180).font(kLetraAngosta, 7);
    d.field(QStringLiteral("fANombreDe"), QStringLiteral("ANombreDe"), 4410, 0, 2250, 180).font(kLetraAngosta, 7);
    d.field(QStringLiteral("fSolicita"), QStringLiteral("Solicita"), 6750, 0, 990, 180).font(kLetraAngosta, 7);
    d.field(QStringLiteral("fFechaSolicita"), QStringLiteral("FechaSolicita"), 7830, 0, 1530, 180)
        .font(kLetraAngosta, 7)
        .format(QStringLiteral("dd-MMM-yyyy hh:mm"));
    d.field(QStringLiteral("fValor"), QStringLiteral("VALOR"), 9450, 0, 990, 180)
        .font(kLetraAngosta, 7)
        .format(QStringLiteral("#,##0.00"))
        .right();
    d.label(QStringLiteral("lObservaciones"), QStringLiteral("Observaciones:"), 0, 180, 1890, 180).font(kLetraAngosta, 7);
    // The notes span the full 10440 width, the same width as the heading underline.
    d.field(QStringLiteral("fNotas"), QStringLiteral("NOTAS"), 0, 360, 10440, 180).font(kLetraAngosta, 7);
    // Each expense on the other colour than the one before, silver first.
    d.onFormat = [](Section& s) { AlternarFondo(s); };

    auto& pf = pageFooter();
    pf.height = 450;
    pf.field(QStringLiteral("fReportDate"), QStringLiteral("REPORTDATE"), 6930, 90, 1440, 180)
        .format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS"))
        .size(6);
    pf.label(QStringLiteral("lUsuario"), QString(), 9090, 90, 1350, 180).size(6).right();
    pf.line(QStringLiteral("lnPie"), 10440, 270, 6840, 270);
    pf.label(QStringLiteral("lPagina"), QStringLiteral("PAGINA:"), 8640, 270, 540, 180).size(6);
    pf.field(QStringLiteral("fPagina"), QString(), 9180, 270, 450, 180).size(6).pageNumber();
    pf.label(QStringLiteral("lDe"), QStringLiteral("DE:"), 9630, 270, 360, 180).size(6);
    pf.field(QStringLiteral("fPaginas"), QString(), 9990, 270, 450, 180).size(6).pageCount();

    auto& rf = reportFooter();
    rf.height = 2430;
    rf.line(QStringLiteral("lnTotal"), 10440, 0, 0, 0);
    rf.label(QStringLiteral("lTotal"), QStringLiteral("TOTAL:"), 7650, 0, 450, 180).font(kLetraAngosta, 6, true);
    rf.field(QStringLiteral("fMoneda"), QStringLiteral("MONEDA"), 8100, 0, 1260, 180).font(kLetraAngosta, 6);
    // Sums VALOR over all the batch's rows; the MONEDA field beside it names the currency of that
    // sum.
    rf.field(QStringLiteral("tValor"), QStringLiteral("VALOR"), 9450, 0, 990, 180)
        .font(kLetraAngosta, 6)
        .format(QStringLiteral("#,##0.00"))
        .right()
        .sum();
    rf.label(QStringLiteral("lAutorizado"), QStringLiteral(" Autorizado Por:"), 0, 90, 1800, 270);
    rf.line(QStringLiteral("lnFirma"), 2610, 1080, 8280, 1080);
    // The authorizer's name and authorization time sit centred under the signature line at 1080.
    rf.field(QStringLiteral("fAutoriza"), QStringLiteral("Autoriza"), 2610, 1170, 5670, 270).center();
    rf.field(QStringLiteral("fFechaAutoriza"), QStringLiteral("FechaAutoriza"), 2610, 1440, 5670, 270)
        .size(7)
        .center()
        .format(QStringLiteral("dd-MMM-yyyy hh:mm"));
    rf.label(QStringLiteral("lValida"),
             QStringLiteral("ESTA AUTORIZACION NO ES VALIDA SIN LA FIRMA DEL RESPONSABLE DE AUTORIZAR!"), 0, 2070,
             10710, 270)
        .center()
        .bold();
}

void arMov_PagoGastos::reportStart() {
    using namespace report;
    // 12240 by 15840 is 8.5 by 11 inches at 1440 units per inch.
    pageSettings.paperWidth = 12240;  // letter
    pageSettings.paperHeight = 15840;
    pageSettings.marginLeft = pageSettings.marginRight = 720;
    pageSettings.marginTop = pageSettings.marginBottom = 720;
}

// Takes a new report through Report::fresh instead of a shared instance, and returns it after show
// so the caller can reach the previewed report.
arMov_PagoGastos* ImprimirAutorizacion(qint64 lote) {
    using namespace report;
    auto* r = Report::fresh<arMov_PagoGastos>();
    r->picture(QStringLiteral("LogCorp")).picture = LogoEmpresa().toImage();
    r->label(QStringLiteral("NomCorp")).caption = NomCorp;
    // This date is the moment of printing. The authorization's own time prints in the footer from
    // FechaAutoriza.
    r->label(QStringLiteral("lFecha")).caption = FormatoFecha(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy"));
    r->dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), "I")
                                      .p(QStringLiteral("IdAutorizacionGasto"), lote));
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    r->show();
    return r;
}

}  // namespace orv
