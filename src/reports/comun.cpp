/*
 * Holds the pieces the purchasing reports share. `Encabezado` and `PieDePagina` lay out header and
 * footer sections in twips, and `Titulo` adds bold column headings. `Mostrar` hands a layout its
 * command, session data and captions, then shows it. `Fecha` and `Calendario` give the dd-MMM-yyyy
 * date form used by the report dialogs, which call `Mostrar` and `Fecha` from their `Imprimir`.
 */
#include "reports/comun.h"

#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/forma.h"
#include "platform/ui/medidas.h"

namespace orv::reportes {

using namespace orv::report;

void Encabezado(Section& s, int ancho, const QList<QPair<QString, QString>>& lineas) {
    s.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    s.label(QStringLiteral("NomCorp"), QStringLiteral("NomCorp"), 1530, 0, ancho, 360).size(12).bold();
    // Given lines start at 360 and step 360 down. The one at 360 is size 11 and bold; the rest are
    // size 9.
    int top = 360;
    for (const auto& [nombre, texto] : lineas) {
        auto& l = s.label(nombre, texto, 1530, top, ancho, 360);
        l.size(top == 360 ? 11 : 9);
        if (top == 360) l.bold();
        top += 360;
    }
    // The height never drops below 1530, which clears the 1440-high logo. With three lines `top`
    // ends at 1440, giving 1530; with five lines it ends at 2160, giving 2250.
    s.height = qMax(1530, top + 90);
}

void PieDePagina(Section& s, int ancho, bool exportado, bool regla) {
    s.height = 810;
    if (regla) s.line(QStringLiteral("lnPie"), 0, 15, ancho, 15);
    s.field(QStringLiteral("fReportDate"), QStringLiteral("REPORTDATE"), 0, 90, 2700, 180)
        .format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS"))
        .size(7);
    s.label(QStringLiteral("lUsuario"), QString(), 0, 300, 2700, 180).size(7);
    s.label(QStringLiteral("lSistema"), QStringLiteral("Orvanta Compras - Reportes de Compras"), 0, 510, 4500, 180)
        .size(6)
        .italic();
    // The page counter hangs off the right edge. With `ancho` 10800, "PAGINA:" sits at 8910, the
    // number at 9630, "DE:" at 10080 and the page count at 10350.
    s.label(QStringLiteral("lPagina"), QStringLiteral("PAGINA:"), ancho - 1890, 90, 720, 180).size(7);
    s.field(QStringLiteral("fPagina"), QString(), ancho - 1170, 90, 450, 180).size(7).center().pageNumber();
    s.label(QStringLiteral("lDe"), QStringLiteral("DE:"), ancho - 720, 90, 300, 180).size(7);
    s.field(QStringLiteral("fPaginas"), QString(), ancho - 450, 90, 450, 180).size(7).center().pageCount();
    if (exportado) s.label(QStringLiteral("Exported"), QStringLiteral("0"), ancho - 450, 510, 300, 180).hide();
}

Label& Titulo(Section& s, const QString& nombre, const QString& texto, int left, int top, int width, bool numero) {
    auto& l = s.label(nombre, texto, left, top, width, 225).bold();
    if (numero) l.right();
    return l;
}

void Mostrar(Report& r, const Command& fuente, const QList<QPair<QString, QString>>& captions) {
    // The layout receives the connection string, the command, the company name, the logo as an
    // image, the current user and the caption pairs.
    Entregar(r, {CadenaConexion, fuente, NomCorp, LogoEmpresa().toImage(), UsuarioActual, captions});
    try {
        r.show();
    } catch (...) {
        r.unload();
        throw;
    }
}

// The date is given a midnight time because `FormatoFecha` takes a date-time.
QString Fecha(const QDate& d) { return FormatoFecha(QDateTime(d, QTime()), QStringLiteral("dd-MMM-yyyy")); }

DatePicker* Calendario(QWidget* padre, const QString& nombre, const Twips& t) {
    auto* d = Colocar(new DatePicker(nombre, padre), t);
    d->setCustomFormat(QStringLiteral("dd-MMM-yyyy"));
    return d;
}

}  // namespace orv::reportes
