/*
 * Lays out the reorder report: a header with logo, name, title, ranges and dates; one group per
 * SubFamilia carrying the column headings; one detail line per article; a footer with page n of m;
 * and a closing warehouse list. reportStart feeds that list from the stored run when the tag is a
 * number, or from the checked warehouses of the report id otherwise. ImprimirReorden fills the
 * single instance, sets the tag and shows the preview.
 */
#include "planning/arRep_ReOrden.h"

#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/db/conexion.h"

namespace orv {

using namespace orv::report;

arSys_BodegasSel::arSys_BodegasSel() {
    setObjectName(QStringLiteral("arSys_BodegasSel"));
    defaultFont = {QStringLiteral("Arial Narrow"), 8};
    detail().height = 225;
    // The field binds the "Bodega" column, which is the only column of the table built in
    // reportStart.
    detail().field(QStringLiteral("Field1"), QStringLiteral("Bodega"), 0, 0, 6000, 210);
}

arRep_ReOrden::arRep_ReOrden() : ReporteCompras(QStringLiteral("arRep_ReOrden")) {
    title = QStringLiteral("Punto de Reorden");
    defaultFont = {QStringLiteral("Arial Narrow"), 8};
    printWidth = 15390;
    // The export keeps the warehouse list of the report footer.
    seccionesExcel = {QStringLiteral("ReportHeader"), QStringLiteral("PageHeader"), QStringLiteral("PageFooter")};

    auto& rh = reportHeader();
    rh.height = 1530;
    rh.picture(QStringLiteral("LogCorp"), 0, 0, 1440, 1440);
    rh.label(QStringLiteral("NomCorp"), QString(), 1530, 0, 12690, 330).size(12).bold();
    rh.label(QStringLiteral("lTitulo"), QStringLiteral("PUNTO DE REORDEN"), 1530, 360, 12690, 300).size(11).bold();
    // These labels are left empty here; ImprimirReorden fills lRangos and lFechas by name through
    // Entregar.
    rh.label(QStringLiteral("lRangos"), QString(), 1530, 720, 12690, 270).size(9);
    rh.label(QStringLiteral("lFechas"), QString(), 1530, 1035, 12690, 270).size(9);

    // The page header is collapsed because the column headings sit in the group header and repeat
    // for each subfamily.
    pageHeader().height = 0;

    struct Columna {
        const char* nombre;
        const char* titulo;
        const char* campo;
        int left, width;
        bool numero;
    };
    // One table drives both the headings and the detail fields, so each heading keeps its field's
    // left and width. The last column ends at 14580 + 810 = 15390, the print width and the length
    // of the rules.
    static const Columna kColumnas[] = {
        {"fIdArticulo", "CODIGO", "IdArticulo", 0, 810, false},
        {"fDescripcion", "ARTICULO", "Descripcion", 900, 2970, false},
        {"fTipo", "TIPO", "Tipo", 3960, 1530, false},
        {"fVentas", "VENTAS", "Ventas", 5580, 810, true},
        {"fUltimoMes", "ULTIMO MES", "UltimoMes", 6480, 810, true},
        {"fPromedio", "PROMEDIO", "Promedio", 7380, 810, true},
        {"fExistencia", "EXISTENCIA", "Existencia", 8280, 810, true},
        {"fReservado", "RESERVADO", "Reservado", 9180, 810, true},
        {"fProgramado", "PROGRAMADO", "Programado", 10080, 810, true},
        {"fDisponible", "DISPONIBLE", "Disponible", 10980, 810, true},
        {"fPendiente", "PENDIENTE", "Pendiente", 11880, 810, true},
        {"fSReal", "SALDO REAL", "SReal", 12780, 810, true},
        {"fRotacion", "ROTACION", "Rotacion", 13680, 810, true},
        {"fTransito", "TRANSITO", "Transito", 14580, 810, true},
    };

    auto g = addGroup(QStringLiteral("ghSubFamilia"), QStringLiteral("gfSubFamilia"), QStringLiteral("SubFamilia"));
    g.header.height = 660;
    g.header.label(QStringLiteral("lSubFamilia"), QStringLiteral("Sub Familia:"), 0, 45, 900, 225).bold();
    g.header.field(QStringLiteral("fSubFamilia"), QStringLiteral("SubFamilia"), 900, 45, 6000, 225).bold();
    int i = 0;
    for (const Columna& c : kColumnas) {
        // Headings are named h1 to h14 in table order; numeric columns are right-aligned.
        auto& l = g.header.label(QStringLiteral("h%1").arg(++i), QString::fromLatin1(c.titulo), c.left, 360, c.width, 225)
                      .size(6)
                      .bold();
        if (c.numero) l.right();
    }
    g.header.line(QStringLiteral("lnEncabezado"), 0, 615, 15390, 615);
    g.footer.height = 0;

    detail().height = 240;
    for (const Columna& c : kColumnas) {
        auto& f = detail().field(QString::fromLatin1(c.nombre), QString::fromLatin1(c.campo), c.left, 0, c.width, 210).size(7);
        // Numeric columns are shown with thousands separators and two decimals, e.g. 1234.5
        // becomes 1,234.50.
        if (c.numero) f.format(QStringLiteral("#,##0.00"));
    }
    detail().line(QStringLiteral("lnDetalle"), 0, 225, 15390, 225).dotted();

    auto& pf = pageFooter();
    pf.height = 540;
    pf.field(QStringLiteral("fFecha"), QStringLiteral("REPORTDATE"), 0, 45, 2400, 210).format(QStringLiteral("dd-MMM-yyyy   HH:MM:SS")).size(7);
    pf.label(QStringLiteral("lUsuario"), QString(), 2520, 45, 2000, 210).size(7);
    pf.label(QStringLiteral("lPagina"), QStringLiteral("PAGINA:"), 12960, 270, 720, 210).size(7);
    pf.field(QStringLiteral("fPagina"), QString(), 13680, 270, 450, 210).size(7).pageNumber();
    pf.label(QStringLiteral("lDe"), QStringLiteral("DE:"), 14175, 270, 360, 210).size(7);
    pf.field(QStringLiteral("fPaginas"), QString(), 14535, 270, 450, 210).size(7).pageCount();
    pf.line(QStringLiteral("lnPie"), 0, 15, 15390, 15);

    auto& rf = reportFooter();
    rf.height = 900;
    rf.label(QStringLiteral("lBodegas"), QStringLiteral("Bodegas seleccionadas para este reporte:"), 0, 90, 6000, 225).bold();
    rf.subReport(QStringLiteral("srBodegas"), 0, 360, 6000, 225);
    rf.line(QStringLiteral("lnBodegas"), 0, 675, 15390, 675);
    rf.label(QStringLiteral("Exported"), QStringLiteral("0"), 14000, 675, 300, 180).hide();
}

void arRep_ReOrden::reportStart() {
    ReporteCompras::reportStart();
    // The warehouse subreport is created again each time the report starts.
    auto& sub = subReport(QStringLiteral("srBodegas")).create<arSys_BodegasSel>();
    bool numero = false;
    // A numeric tag is a stored run. Example: "125" queries ruxRep_Reorden '02' with IdReorden
    // 125. A report id such as "CR1-..." does not parse and takes the branch below.
    const qint64 run = tag.trimmed().toLongLong(&numero);
    if (numero) {
        sub.dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxRep_Reorden"))
                                           .p(QStringLiteral("Opcion"), "02")
                                           .p(QStringLiteral("IdReorden"), run));
        return;
    }
    // An unsaved computation: the warehouses checked under its report id.
    const Recordset rs = EjecutarEn(CadenaConexion, Command::proc(QStringLiteral("ruxGetBodegas"))
                                                        .p(QStringLiteral("OPCION"), "06")
                                                        .p(QStringLiteral("IDREPORTE"), tag));
    QVector<QVector<QVariant>> filas;
    // Only rows with CHK equal to 1 are listed, each as "IDBODEGA - NOMBRE".
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.valor(r, "CHK").num() == 1)
            filas.append({rs.valor(r, "IDBODEGA").str() + QStringLiteral(" - ") + rs.valor(r, "NOMBRE").str()});
    sub.dcRepo.set(Recordset({QStringLiteral("Bodega")}, filas));
}

void ImprimirReorden(const Command& fuente, const QString& fechas, const QString& rangos, const QString& clave) {
    // Every print reuses this one instance, so the state of the previous print is replaced here.
    auto& r = Report::instance<arRep_ReOrden>();
    Entregar(r, {CadenaConexion, fuente, NomCorp, LogoEmpresa().toImage(), UsuarioActual,
                 {{QStringLiteral("lFechas"), fechas}, {QStringLiteral("lRangos"), rangos}}});
    // The tag is set before show because reportStart reads it to choose the warehouse source.
    r.tag = clave;
    try {
        r.show();
    } catch (...) {
        // If showing fails, the instance is unloaded so the next print starts clean, and the error
        // is rethrown to the caller.
        r.unload();
        throw;
    }
}

}  // namespace orv
