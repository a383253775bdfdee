/*
 * Lays out the landscape list of advances. The constructor builds the report header, then uses one
 * column table to build each page heading, each detail field and, for every amount except the
 * percentage, a bold summed total in the report footer. Detail lines alternate grey and white
 * through m_color, which reportStart and pageStart reset so each page starts the same way. The
 * page footer shows page x of y, the run date and a user label.
 */
#include "payments/arMov_Anticipos.h"

#include "platform/report/convenciones.h"

namespace orv {

namespace {
const QString kNarrow = QStringLiteral("Arial Narrow");
const QColor kGris = report::ColorVB(0xC0C0C0);
const QColor kBlanco = report::ColorVB(0xFFFFFF);
const QString kMonto = QStringLiteral("#,##0.00");
}  // namespace

arMov_Anticipos::arMov_Anticipos() {
    using namespace report;
    title = QStringLiteral("LISTADO DE ANTICIPOS");
    defaultFont = {kNarrow, 9};
    printWidth = 15120;

    auto& rh = reportHeader();
    rh.height = 1530;
    rh.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    rh.label(QStringLiteral("NomCorp"), QString(), 1530, 0, 11520, 450).font(kNarrow, 16, true).center();
    rh.label(QStringLiteral("lTitulo"), QStringLiteral("LISTADO DE ANTICIPOS"), 1530, 450, 11520, 360)
        .font(kNarrow, 12, true)
        .center();
    rh.label(QStringLiteral("lMoneda"), QString(), 1530, 810, 11520, 300).font(kNarrow, 10).center();

    struct Columna {
        const char* titulo;
        const char* campo;
        int left, width;
        bool monto;
    };
    // Each column starts where the previous one ends. Valor starts at 9360 and is 1080 wide, so %
    // Anticipo starts at 10440; the last column ends at 14140 + 980 = 15120, the print width.
    static const Columna columnas[] = {
        {"O.C.", "OC", 0, 1080, false},
        {"Fecha", "FECHA", 1080, 1080, false},
        {"Forma de Pago", "TP_COMPRA", 2160, 2160, false},
        {"Proveedor", "PROVEEDOR", 4320, 2700, false},
        {"Producto", "PRODUCTO", 7020, 2340, false},
        {"Valor", "VALOR", 9360, 1080, true},
        {"% Anticipo", "PORCENTAJE", 10440, 720, true},
        {"Monto Anticipo", "ANTICIPO", 11160, 1000, true},
        {"Monto Anticipado", "ANTICIPADO", 12160, 1000, true},
        {"Saldo", "SALDO", 13160, 980, true},
        {"Programado", "PROGRAMADO", 14140, 980, true},
    };
    // The headings of the amounts print on two lines ("Monto" over
    // "Anticipado"), as wide as their columns.
    auto& ph = pageHeader();
    ph.height = 540;
    auto& d = detail();
    d.height = 240;
    d.opaque = true;
    auto& rf = reportFooter();
    rf.height = 360;
    rf.line(QStringLiteral("lnTotales"), 9360, 30, 15120, 30);
    // n numbers the headings lCol1 to lCol11. Detail fields are named f plus their column, for
    // example fVALOR.
    int n = 0;
    for (const Columna& c : columnas) {
        ++n;
        auto& t = ph.label(QStringLiteral("lCol%1").arg(n), QString::fromLatin1(c.titulo), c.left, 0, c.width, 480)
                      .bold();
        auto& f = d.field(QStringLiteral("f%1").arg(QString::fromLatin1(c.campo)), QString::fromLatin1(c.campo),
                          c.left, 0, c.width, 240);
        // Only FECHA gets a date format; the text columns keep the default.
        if (qstrcmp(c.campo, "FECHA") == 0) f.format(QStringLiteral("dd-MMM-yyyy"));
        if (c.monto) {
            t.right();
            f.format(kMonto).right();
            // The percentage gets no total, since summing percentages across orders adds nothing
            // meaningful. Totals are named t plus their column, for example tSALDO.
            if (qstrcmp(c.campo, "PORCENTAJE") != 0)
                rf.field(QStringLiteral("t%1").arg(QString::fromLatin1(c.campo)), QString::fromLatin1(c.campo), c.left,
                         60, c.width, 240)
                    .format(kMonto)
                    .right()
                    .bold()
                    .sum();
        }
    }
    ph.line(QStringLiteral("lnEncabezado"), 0, 510, 15120, 510);
    // Grey in hand at the top of each page: the first line of a page is white.
    d.onFormat = [this](Section& s) {
        // The colour flips before painting. With grey set at page start, the first line turns
        // white, the second grey, the third white.
        m_color = m_color == kGris ? kBlanco : kGris;
        s.backColor = m_color;
    };

    auto& pf = pageFooter();
    pf.height = 360;
    pf.label(QStringLiteral("lPagina"), QStringLiteral("PAGINA:"), 0, 60, 720, 240);
    pf.field(QStringLiteral("fPagina"), QString(), 720, 60, 540, 240).pageNumber();
    pf.label(QStringLiteral("lDe"), QStringLiteral("DE:"), 1260, 60, 360, 240);
    pf.field(QStringLiteral("fPaginas"), QString(), 1620, 60, 540, 240).pageCount();
    pf.field(QStringLiteral("fReportDate"), QStringLiteral("REPORTDATE"), 5760, 60, 2880, 240)
        .format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS"));
    pf.label(QStringLiteral("lUsuario"), QString(), 12600, 60, 2520, 240).right();
}

void arMov_Anticipos::reportStart() {
    using namespace report;
    pageSettings.orientation = Orientation::Landscape;
    pageSettings.marginLeft = pageSettings.marginRight = 300;
    pageSettings.marginTop = pageSettings.marginBottom = 720;
    m_color = kGris;
}

// Resets the colour on every page so the alternation restarts with a white first line after each
// page break.
void arMov_Anticipos::pageStart(int) { m_color = kGris; }

}  // namespace orv
