#pragma once
// The conventions that the printed layouts share: the hand-over from the
// window that opens a layout, the page set-up each layout makes when it
// starts, the alternating detail colour, and the "Excel" tool of the preview,
// which runs the layout again without its headings and footers and saves the
// pages as an Excel workbook.
//
//   auto& r = Report::instance<ArRepArribos>();          // the single instance
//   Entregar(r, {CadenaConexion, comando, NomCorp, logo, UsuarioActual,
//                {{"lMoneda", periodo}}});
//   r.show();                                           // the window stays usable
#include <QImage>
#include <QList>
#include <QPair>

#include "platform/report/reporte.h"

namespace orv::report {

// One row of the page set-up table. Margins in twips: left and right are
// always equal, and so are top and bottom.
struct ConfiguracionPagina {
    QString layout;
    std::optional<Orientation> orientacion;  // unset: as designed (portrait)
    int margenLateral = 1440;
    int margenVertical = 1440;
    bool excel = false;          // carries the "Excel" tool
    QString nombreExportacion;   // default name in the Save dialog
};

// The page set-up of the purchasing reports and of the reorder report.
const QList<ConfiguracionPagina>& TablaConfiguracion();
// The row of a layout; nullptr when the table has none.
const ConfiguracionPagina* ConfiguracionDe(const QString& layout);
// Orientation and margins of a row, on a layout's page settings.
void AplicarConfiguracion(Report& r, const ConfiguracionPagina& c);

// What the opening window hands a layout before it runs it.
struct Entrega {
    QString cadena;      // the session connection string, for `dcRepo`
    Command fuente;      // the report's rows
    QString nomCorp;     // caption of `NomCorp`
    QImage logo;         // picture of `LogCorp`
    QString usuario;     // caption of `lUsuario`
    QList<QPair<QString, QString>> captions;  // title, range and type labels
};
// Sets `dcRepo`, `NomCorp`, `LogCorp`, `lUsuario` (those the layout has) and
// the captions named (which it must have).
void Entregar(Report& r, const Entrega& e);

// Light grey when the section is white, white otherwise: the alternating
// colour of detail lines (the section must be opaque to show it).
void AlternarFondo(Section& s, const QColor& gris = ColorVB(0xC0C0C0));

inline constexpr const char* kFiltroExcel = "Archivo de Excel (*.xlsx)";
inline constexpr const char* kExtensionExcel = ".xlsx";
inline constexpr const char* kTituloGuardar = "Guardar como";

// A layout that follows the conventions. When it starts it applies its row
// of the page set-up table and, when the row says so, adds the "Excel" tool;
// the sections take their designed background colours again, so that the
// alternating colours of each run start from the design.
// In Excel mode (the caption of its hidden label `Exported` reads "1") the
// page header is hidden from the second page on, and the end of the run asks
// for a file name, saves the pages and unloads the layout.
class ReporteCompras : public Report {
    Q_OBJECT
public:
    // The layout's row of the page set-up table (std::logic_error if none).
    explicit ReporteCompras(const QString& layout);
    explicit ReporteCompras(ConfiguracionPagina configuracion);

    const ConfiguracionPagina& configuracion() const { return m_config; }
    bool enModoExcel() const;

protected:
    // The sections that the "Excel" tool hides.
    QStringList seccionesExcel{QStringLiteral("ReportHeader"), QStringLiteral("PageHeader"),
                               QStringLiteral("PageFooter"), QStringLiteral("ReportFooter")};

    void reportStart() override;
    void pageStart(int page) override;
    void toolbarClick(const QString& caption) override;
    void reportEnd() override;

private:
    ConfiguracionPagina m_config;
    std::vector<std::pair<Section*, QColor>> m_fondos;  // designed colours, kept at the first start
};

}  // namespace orv::report
