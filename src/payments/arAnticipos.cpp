/*
 * Builds the letter that asks the bank to transfer an advance, then prints it. The constructor
 * lays out a letterhead page header, the fixed wording with data fields in the detail and five
 * footer lines. reportStart sets portrait margins. ImprimirCartaAnticipo reads the advance, fills
 * the formats, date, letterhead and footer from the installation's settings, binds the same
 * command as the report's data, runs it and sends the pages to the named printer.
 */
#include "payments/arAnticipos.h"

#include <QDate>
#include <QPrinter>

#include "core/datos.h"
#include "core/funciones.h"
#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/db/conexion.h"
#include "platform/report/salida.h"
#include "platform/ui/seam_impresion.h"

namespace orv {

namespace {
const QString kTahoma = QStringLiteral("Tahoma");
const QString kTimes = QStringLiteral("Times New Roman");
const QString kCourier = QStringLiteral("Courier New");

// Builds the option '4' command for one advance. It serves both for the existence check and for
// the report's own rows, so both use the same parameters.
Command Carta(qint64 id) {
    return Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
        .p(QStringLiteral("Opcion"), "4")
        .p(QStringLiteral("IdAnticipo"), id);
}
}  // namespace

arAnticipos::arAnticipos() {
    using namespace report;
    title = QStringLiteral("Anticipos");
    defaultFont = {kTimes, 10};
    printWidth = 10800;

    auto& ph = pageHeader();
    ph.height = 1620;
    ph.picture(QStringLiteral("Image1"), 0, 0, 1620, 1530);
    ph.label(QStringLiteral("Label1"), QString(), 1890, 180, 7830, 450).font(kTahoma, 16, true);
    ph.line(QStringLiteral("Line1"), 1890, 720, 10080, 720);
    ph.label(QStringLiteral("Label2"), QString(), 1890, 810, 8190, 270).font(kTahoma, 9);

    auto& d = detail();
    d.height = 5040;
    struct Texto {
        const char* nombre;
        const char* texto;
        int l, t, w;
    };
    // Each label sits so that a data field fills the gap after it. For example, Label13 is 7470
    // wide from left 0 and the account field starts at 7470; Label14 is 1530 wide and the account
    // name starts at 1530.
    static const Texto textos[] = {
        {"Label10", "Señores", 0, 630, 1440},
        {"Label11", "Presente.", 0, 1440, 1440},
        {"Label12", "Estimado señores:", 0, 1980, 2880},
        {"Label13", "Por medio de la presente autorizo sea debitada de la cuenta No.", 0, 2520, 7470},
        {"Label14", "a nombre de ", 0, 2790, 1530},
        {"Label15", "la cantidad de", 6750, 2790, 1800},
        {"Label16", "y sea transferido a favor de:", 0, 3060, 3420},
        {"Label17", "REFERENCIA:", 0, 3960, 2070},
        {"Label18", "Tomando en cuenta ", 0, 4410, 2340},
        {"Label19", "de comision. Sin otro particular se suscribe de ustedes.", 3690, 4410, 6840},
        {"Label20", "Atentamente,", 0, 4680, 2340},
    };
    // The texts are decoded as UTF-8 because of the ñ in Señores; the control names are plain
    // ASCII.
    for (const Texto& t : textos)
        d.label(QString::fromLatin1(t.nombre), QString::fromUtf8(t.texto), t.l, t.t, t.w, 270).font(kTimes, 10);
    d.label(QStringLiteral("Fecha"), QString(), 0, 0, 7110, 270).font(kTimes, 10);
    struct Campo {
        const char* nombre;
        const char* columna;
        int l, t, w;
    };
    static const Campo campos[] = {
        {"IdAnticipo", "StrAnticipo", 9360, 0, 1440},
        {"ENC_TRANSFERENCIAS", "ENC_TRANSFERENCIAS", 0, 900, 5760},
        {"Field1", "BANCO", 0, 1170, 5760},
        {"Field2", "CUENTA", 7470, 2520, 2250},
        {"Field3", "NOMBRE_CUENTA", 1530, 2790, 5220},
        {"Monto", "MONTO", 8550, 2790, 2070},
        {"Field5", "Detalle", 0, 3510, 10620},
        {"Field6", "REFERENCIA", 2070, 3960, 8550},
        {"Comision", "COMISION_TRANSF", 2430, 4410, 1170},
    };
    // Only Field5, the transfer detail, is set in Courier New; every other field uses Times New
    // Roman.
    for (const Campo& c : campos)
        d.field(QString::fromLatin1(c.nombre), QString::fromLatin1(c.columna), c.l, c.t, c.w, 270)
            .font(qstrcmp(c.nombre, "Field5") == 0 ? kCourier : kTimes, 10);
    field(QStringLiteral("Monto")).right();

    auto& pf = pageFooter();
    pf.height = 2400;
    pf.label(QStringLiteral("Label8"), QStringLiteral("F. AUTORIZADA"), 0, 90, 3960, 270).font(kTimes, 10);
    // Five empty labels, Label3 to Label7, are stacked 270 apart from 990 down to 2070. At print
    // time they receive the address, phone, fax, mail and web, in that order.
    for (int i = 0; i < 5; ++i)
        pf.label(QStringLiteral("Label%1").arg(3 + i), QString(), 0, 990 + 270 * i, 5670, 270).font(kTahoma, 8);
}

void arAnticipos::reportStart() {
    using namespace report;
    pageSettings.orientation = Orientation::Portrait;
    pageSettings.marginLeft = 1080;
    pageSettings.marginTop = 720;
    pageSettings.marginRight = 360;
    pageSettings.marginBottom = 720;
}

// Joins the place, the day without a leading zero, NombreMes's month text (not trimmed, so any
// padding it returns stays) and the four-digit year, with "de" between them.
QString FechaCartaAnticipo(const QDate& fecha) {
    using namespace report;
    return QStringLiteral("Guatemala ") + QString::number(fecha.day()) + QStringLiteral(" de ") +
           NombreMes(short(fecha.month()), true) + QStringLiteral(" de ") + QString::number(fecha.year());
}

// Returns false before touching the layout when option '4' gives no row. Otherwise it returns
// whatever the print seam reports for the named printer.
bool ImprimirCartaAnticipo(qint64 idAnticipo, const QString& impresora) {
    using namespace report;
    const Recordset rs = Ejecutar(Carta(idAnticipo));
    if (rs.vacio()) return false;
    // The shared instance is reused across calls, so every format and caption tied to the advance
    // is set again on each call before run.
    auto& r = Report::instance<arAnticipos>();
    // The amount and the commission share the quoted currency sign; sign $ gives "$" ##,##0.00.
    const QString formato = QStringLiteral("\"") + rs["Signo"].str() + QStringLiteral("\" ##,##0.00");
    r.field(QStringLiteral("Monto")).format(formato);
    r.field(QStringLiteral("Comision")).format(formato);
    r.label(QStringLiteral("Fecha")).caption = FechaCartaAnticipo(rs["FechaOpera"].fecha());
    // The letterhead and the footer lines are the installation's.
    r.picture(QStringLiteral("Image1")).picture = LogoEmpresa().toImage();
    r.label(QStringLiteral("Label1")).caption = NomCorp;
    r.label(QStringLiteral("Label2")).caption = LeerParametro(QStringLiteral("GiroNegocio"));
    const QString pie[] = {(Dir1 + QLatin1Char(' ') + Dir2).trimmed(), QStringLiteral("Tel.: ") + Tel,
                           QStringLiteral("Fax: ") + Fax, Mail, Web};
    for (int i = 0; i < 5; ++i) r.label(QStringLiteral("Label%1").arg(3 + i)).caption = pie[i];
    // The report reads its rows through the same option '4' command. run lays the pages out before
    // the print callback needs them.
    r.dcRepo.set(CadenaConexion, Carta(idAnticipo));
    r.run();
    // The job is named "Anticipo " plus the advance's printable number. The callback prepares the
    // printer for the laid-out document, then prints it.
    return SeamImpresion::instance().printOn(impresora, QStringLiteral("Anticipo ") + rs["StrAnticipo"].str(),
                                               [&r](QPrinter& printer) {
                                                   PrepararImpresora(printer, r.document());
                                                   return r.print(printer);
                                               });
}

}  // namespace orv
