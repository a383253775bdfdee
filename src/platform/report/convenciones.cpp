/*
 * Implements the shared layout conventions: a static page set-up table looked up by layout name,
 * helpers that apply a row and fill the hand-over controls, and ReporteCompras, whose event
 * overrides drive the workbook export. A run calls reportStart, then pageStart for each page, then
 * reportEnd. Clicking the export tool hides the heading and footer sections, marks the hidden
 * `Exported` label and shows the layout again, so that the following run's pageStart and reportEnd
 * act in export mode.
 */
#include "platform/report/convenciones.h"

#include <stdexcept>

#include "platform/report/excel.h"
#include "platform/ui/seam.h"

namespace orv::report {

const QList<ConfiguracionPagina>& TablaConfiguracion() {
    using O = Orientation;
    // Built once on the first call. ConfiguracionDe hands out pointers into this table, and they
    // stay valid for the rest of the program. A margin of 720 twips is half an inch.
    static const QList<ConfiguracionPagina> tabla{
        {"arRep_OrdenesCompra", O::Portrait, 360, 720, true, "Reporte de Ordenes de Compra"},
        {"arRep_OrdenesCompra2", O::Landscape, 720, 720, true, "Reporte de Ordenes de Compra"},
        {"arRep_OrdenesCompra3", O::Landscape, 720, 720, true, "Reporte de Ordenes de Compra"},
        {"arRep_arribos", O::Portrait, 700, 700, true, "Reporte de Arribos"},
        {"arRep_Importaciones", O::Landscape, 180, 360, true, "Reporte de Importaciones"},
        {"arRep_ImportacionesPAF", O::Landscape, 180, 360, true, "Reporte de Importaciones"},
        {"arRep_SinCompra", std::nullopt, 720, 720, false, {}},
        {"arRep_IngresosCosteados", std::nullopt, 700, 700, false, {}},
        {"arRep_ReOrden", O::Landscape, 180, 720, true, "Punto de Reorden"},
    };
    return tabla;
}

const ConfiguracionPagina* ConfiguracionDe(const QString& layout) {
    // A case-insensitive linear search in which the first matching row wins.
    for (const ConfiguracionPagina& c : TablaConfiguracion())
        if (c.layout.compare(layout, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void AplicarConfiguracion(Report& r, const ConfiguracionPagina& c) {
    // An unset orientation leaves the designed one in place, while the margins are always
    // overwritten.
    if (c.orientacion) r.pageSettings.orientation = *c.orientacion;
    r.pageSettings.marginLeft = r.pageSettings.marginRight = c.margenLateral;
    r.pageSettings.marginTop = r.pageSettings.marginBottom = c.margenVertical;
}

void Entregar(Report& r, const Entrega& e) {
    r.dcRepo.set(e.cadena, e.fuente);
    // Each of these three controls is set only when it exists and has the expected kind. The named
    // captions go through label() with no such check.
    if (Control* c = r.findControl(QStringLiteral("NomCorp")); c && c->kind() == Control::Kind::Label)
        static_cast<Label*>(c)->caption = e.nomCorp;
    if (Control* c = r.findControl(QStringLiteral("LogCorp")); c && c->kind() == Control::Kind::Picture)
        static_cast<Picture*>(c)->picture = e.logo;
    if (Control* c = r.findControl(QStringLiteral("lUsuario")); c && c->kind() == Control::Kind::Label)
        static_cast<Label*>(c)->caption = e.usuario;
    for (const auto& [nombre, texto] : e.captions) r.label(nombre).caption = texto;
}

void AlternarFondo(Section& s, const QColor& gris) {
    // Any colour other than exact white becomes white, so a section designed grey alternates
    // starting from white.
    s.backColor = s.backColor == QColor(Qt::white) ? gris : QColor(Qt::white);
}

namespace {
ConfiguracionPagina buscar(const QString& layout) {
    const ConfiguracionPagina* c = ConfiguracionDe(layout);
    if (!c) throw std::logic_error("no page set-up for layout " + layout.toStdString());
    return *c;
}
}  // namespace

ReporteCompras::ReporteCompras(const QString& layout) : ReporteCompras(buscar(layout)) {}

ReporteCompras::ReporteCompras(ConfiguracionPagina configuracion) : m_config(std::move(configuracion)) {
    setObjectName(m_config.layout);
}

bool ReporteCompras::enModoExcel() const {
    const Control* c = findControl(QStringLiteral("Exported"));
    // Export mode is signalled only by the label's caption being exactly "1".
    return c && c->kind() == Control::Kind::Label && static_cast<const Label*>(c)->caption == u"1";
}

void ReporteCompras::reportStart() {
    // The first start records each section's designed colour, and later starts restore them,
    // undoing the colours AlternarFondo changed during the previous run.
    if (m_fondos.empty())
        for (Section* s : sections()) m_fondos.emplace_back(s, s->backColor);
    else
        for (auto& [s, color] : m_fondos) s->backColor = color;
    AplicarConfiguracion(*this, m_config);
    if (m_config.excel) addTool(QStringLiteral("Excel"));
}

void ReporteCompras::pageStart(int page) {
    // The first page keeps its header even in export mode.
    if (page > 1 && enModoExcel()) pageHeader().visible = false;
}

void ReporteCompras::toolbarClick(const QString& caption) {
    if (caption != u"Excel") return;
    // These sections stay hidden on later runs, because reportStart restores only their colours.
    for (const QString& s : seccionesExcel) section(s).visible = false;
    label(QStringLiteral("Exported")).caption = QStringLiteral("1");
    show();
}

void ReporteCompras::reportEnd() {
    if (!enModoExcel()) return;
    // Cancel and a failed export end alike: no file, no message.
    try {
        const QString nombre = Seam::instance().fileDialog(
            {QString::fromLatin1(kTituloGuardar), QString::fromLatin1(kFiltroExcel), m_config.nombreExportacion, true});
        // The extension is added only when the name does not end with it.
        const QLatin1String extension(kExtensionExcel);
        // An empty name, as from a cancelled dialog, saves nothing. "Compras" becomes
        // "Compras.xlsx", while "Compras.XLSX" is kept as it is.
        if (!nombre.isEmpty())
            ExportarExcel(document(), nombre.endsWith(extension, Qt::CaseInsensitive) ? nombre : nombre + extension);
    } catch (const std::exception&) {
    }
    unload();
}

}  // namespace orv::report
