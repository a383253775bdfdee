// The stored reorder runs (CR1) and the warehouses of one run.
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidgetItem>

#include "core/menu.h"
#include "planning/arRep_ReOrden.h"
#include "planning/comun.h"
#include "planning/planning.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

using namespace planning;

frmRep_ReordenGrabados::frmRep_ReordenGrabados() : Ventana(kGrabados) {
    setWindowTitle(QStringLiteral("Generacion de Puntos de Reorden"));
    resize(tw(15000), tw(7500));

    tbPrincipal = new Toolbar(QStringLiteral("tbPrincipal"), this);
    using SP = QStyle::StandardPixmap;
    // Takes the icons from the window's current style, so they follow the platform look.
    const auto icono = [this](SP p) { return style()->standardIcon(p); };
    tbPrincipal->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("Nuevo"), QStringLiteral("Genera un nuevo punto de reorden"),
                              icono(SP::SP_FileIcon));
    tbPrincipal->AgregarBoton(QStringLiteral("Grid"), QStringLiteral("Grid"),
                              QStringLiteral("Muesta el grid del punto de reorden seleccionado."),
                              icono(SP::SP_FileDialogDetailedView));
    tbPrincipal->AgregarBoton(QStringLiteral("Formulas"), QStringLiteral("Formulas"), QStringLiteral("Grid de Materias Primas"),
                              icono(SP::SP_FileDialogListView));
    tbPrincipal->AgregarBoton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"),
                              QStringLiteral("Imprime el punto de reorden seleccionado"), icono(SP::SP_FileDialogContentsView));
    tbPrincipal->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("Eliminar"),
                              QStringLiteral("Elimina el punto de reorden seleccionado"), icono(SP::SP_TrashIcon));
    tbPrincipal->AgregarBoton(QStringLiteral("Salida"), QStringLiteral("Salida"), QStringLiteral("Regresa al menu principal"),
                              icono(SP::SP_DialogCloseButton));
    // The toolbar spans the full width at 900 twips high; resizeEvent keeps it as wide as the
    // window.
    tbPrincipal->setGeometry(0, 0, width(), tw(900));
    // The toolbar reports the button key, which Accion compares against the button names.
    on(tbPrincipal, &Toolbar::ButtonClick, [this](const QString& key) { Accion(key); });

    vsData = new Grid(QStringLiteral("vsData"), this);
    // 13 columns: fixed column 0, the 11 stored fields in columns 1 to 11, and column 12, which
    // holds the "Visualizar" link to the run's warehouses.
    vsData->setCols(13);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setSeleccionPorFila(true);
    const char* const titulos[] = {"",           "Numero",         "Descripción",    "Fecha Emision",
                                   "Usuario",    "Fecha Inicial",  "Fecha Final",    "Codigo Inicial",
                                   "Codigo Final", "Cliente Interno", "Programaciones Inicial",
                                   "Programaciones Final", "Bodegas"};
    // Every column starts at 960; the lines after this loop override the ones that need another
    // width.
    for (int c = 0; c < 13; ++c) {
        vsData->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        vsData->setColWidth(c, 960);
    }
    vsData->setColWidth(0, 210);
    vsData->setColWidth(3, 1170);
    vsData->setColWidth(5, 1050);
    for (int c = 5; c <= 11; ++c) vsData->setColAlignment(c, Qt::AlignCenter);
    // The grid keeps margins of 390 twips in width and 1590 in height; resizeEvent reapplies the
    // same offsets.
    vsData->setGeometry(tw(180), tw(960), width() - tw(390), height() - tw(1590));
    // Only a click in column 12 acts, and only when a run row is current: the run number goes into
    // the warehouse window's Tag before it opens.
    on(vsData, &Grid::cellClicked, [this](int, int col) {
        if (col != 12 || RunActual().isEmpty()) return;
        auto* w = Ventanas::obtener(kBodegasRun);
        if (!w) return;
        w->Tag = RunActual();
        AbrirHija(w);
    });
}

void frmRep_ReordenGrabados::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    // A minimized window skips the layout, so the controls keep the sizes they had before.
    if (isMinimized()) return;
    tbPrincipal->resize(width(), tbPrincipal->height());
    // The grid never takes a negative size.
    vsData->resize(qMax(0, width() - tw(390)), qMax(0, height() - tw(1590)));
}

// Loading the window fills the runs list; closing it goes back to the main menu.
void frmRep_ReordenGrabados::Cargar() { GetPuntos(); }

void frmRep_ReordenGrabados::AlCerrar() { MostrarMenu(); }

// Fetches every stored run (ruxRep_Reorden option 01) and writes kCampos[c] to grid column c + 1,
// then puts the "Visualizar" link in column 12.
void frmRep_ReordenGrabados::GetPuntos() {
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxRep_Reorden")).p(QStringLiteral("Opcion"), "01"));
    static const char* const kCampos[] = {"IdReorden",     "Descripcion",  "FechaCrea",   "IdUsuarioCrea",
                                          "FechaInicial",  "FechaFinal",   "CodigoInicial", "CodigoFinal",
                                          "ClienteInterno", "PFechaInicial", "PFechaFinal"};
    vsData->setRows(1 + rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        for (int c = 0; c < 11; ++c) {
            const Campo v = rs.valor(r, kCampos[c]);
            QString texto = v.str();
            // The period columns show the short date.
            if ((c == 4 || c == 5 || c == 9 || c == 10) && !v.esNulo() && !texto.isEmpty())
                texto = FormatoFecha(v.fechaHora(), QStringLiteral("Short Date"));
            vsData->setTextMatrix(r + 1, c + 1, texto);
        }
        vsData->setTextMatrix(r + 1, 12, QStringLiteral("Visualizar"));
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
}

// Returns the run number from column 1 of the current row, or an empty string when no data row is
// current; callers treat empty as nothing selected.
QString frmRep_ReordenGrabados::RunActual() const {
    const int r = vsData->Row();
    if (r < 1 || vsData->Rows() < 2) return QString();
    return vsData->TextMatrix(r, 1);
}

// Salida and Nuevo work without a selection; every other action returns silently when no run is
// selected.
void frmRep_ReordenGrabados::Accion(const QString& caption) {
    if (caption == QLatin1String("Salida")) {
        close();
        return;
    }
    if (caption == QLatin1String("Nuevo")) {
        if (auto* w = Ventanas::obtener(kParametros)) AbrirHija(w);
        return;
    }
    const QString run = RunActual();
    if (run.isEmpty()) return;
    if (caption == QLatin1String("Grid") || caption == QLatin1String("Formulas")) {
        auto* w = Ventanas::obtener<frmRep_ReordenGrid>(kGrid);
        if (!w) return;
        // Grid and Formulas share the grid window: Tag gets the run, and clearing Calculo makes it
        // load the stored run rather than an unsaved computation.
        w->Tag = run;
        w->Calculo.reset();
        // "F" in Param1 switches the grid to its raw-material queries.
        if (caption == QLatin1String("Formulas")) w->Param1->setText(QStringLiteral("F"));
        AbrirHija(w);
    } else if (caption == QLatin1String("Imprimir")) {
        ImprimirPunto();
    } else if (caption == QLatin1String("Eliminar")) {
        if (!Preguntar(QStringLiteral("Desea eliminar el punto de reorden: ") + run, QStringLiteral("Eliminar?"))) return;
        // Deletes the run with option 06 and then reloads the list so the removed row disappears.
        Ejecutar(Command::proc(QStringLiteral("ruxRep_Reorden")).p(QStringLiteral("Opcion"), "06").p(QStringLiteral("IdReorden"), Bare(run)));
        GetPuntos();
    }
}

void frmRep_ReordenGrabados::ImprimirPunto() {
    const QString run = RunActual();
    if (run.isEmpty()) return;
    const int r = vsData->Row();
    // Family "0" and subfamily 99999 are the same "all" ids the grid's ** TODAS ** entries use, so
    // the printout covers the whole run.
    const Command fuente = Command::proc(QStringLiteral("ruxRep_Reorden"))
                               .p(QStringLiteral("Opcion"), "05")
                               .p(QStringLiteral("IdFamilia"), "0")
                               .p(QStringLiteral("IdSubFamilia"), 99999)
                               .p(QStringLiteral("IdReorden"), Bare(run));
    // The header lines reuse the selected row's display text: the period from columns 5 and 6, and
    // the article codes from columns 7 and 8.
    ImprimirReorden(fuente,
                    QStringLiteral(" FECHA DEL: ") + vsData->TextMatrix(r, 5) + QStringLiteral("  AL: ") + vsData->TextMatrix(r, 6),
                    QStringLiteral(" ARTICULOS DEL: ") + vsData->TextMatrix(r, 7) + QStringLiteral("  AL: ") + vsData->TextMatrix(r, 8),
                    run);
}

// ---------------------------------------------------------------- warehouses of a run

frmRep_ReordenBodegas::frmRep_ReordenBodegas() : Ventana(kBodegasRun) {
    setWindowTitle(QStringLiteral("Bodegas Seleccionadas"));
    setFixedSize(tw(7000), tw(4200));
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1440);
    lvData->AgregarColumna(QStringLiteral("Bodega"), 5000);
    lvData->setGeometry(tw(120), tw(120), tw(6760), tw(3960));
}

// Loads only once for each window instance; Tag must already hold the run number, which the runs
// grid sets before opening it.
void frmRep_ReordenBodegas::Activar() {
    if (m_leida) return;
    m_leida = true;
    GetBodegas();
}

void frmRep_ReordenBodegas::GetBodegas() {
    lvData->Clear();
    // Option 02 returns the warehouses chosen for the run in Tag, one list item for each
    // warehouse.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxRep_Reorden"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("IdReorden"), Bare(Tag)));
    for (int r = 0; r < rs.RecordCount(); ++r) lvData->AgregarItem(rs.valor(r, "IdBodega").str(), {rs.valor(r, "Nombre").str()});
}

// On close, control goes back to the runs list if it is loaded.
void frmRep_ReordenBodegas::AlCerrar() {
    if (Ventana* w = Ventanas::cargada(kGrabados)) Devolver(w);
}

}  // namespace orv
