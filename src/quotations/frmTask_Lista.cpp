/*
 * Shows the current user's purchase tasks in a read-only grid, reloads it every 30 seconds once
 * the window has loaded, and opens a task's detail on double-click. GetTareas rebuilds the grid
 * from the ruxGetTareasCompras procedure. AbrirTarea copies the clicked row's cells into
 * frmTask_CotizarDetalle and then opens it as a child. Both methods rely on the same fixed order
 * of grid columns 1 to 14, so a change to the titles or the column list must be matched in the
 * other method.
 */
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/tareas.h"

namespace orv {

using namespace cotizaciones;

frmTask_Lista::frmTask_Lista() : Ventana(QStringLiteral("frmTask_Lista")) {
    setWindowTitle(QStringLiteral("Listado de Tareas"));
    m_fondo = Control<QFrame>(this, QStringLiteral("Shape1"));
    m_fondo->setFrameShape(QFrame::Box);
    m_fondo->move(tw(120), tw(120));
    vsCotizar = new Grid(QStringLiteral("vsCotizar"), m_fondo);
    vsCotizar->move(tw(240), tw(360));
    // Fifteen columns: column 0 is a narrow untitled margin and columns 1 to 14 hold the task
    // fields. Row 0 is the fixed title row.
    vsCotizar->setCols(15);
    vsCotizar->setRows(1);
    vsCotizar->setFixedRows(1);
    vsCotizar->setFixedCols(0);
    vsCotizar->setEditable(false);
    const char* const titulos[] = {"",         "# Tarea", "Fecha",   "Asignada Por:",      "Asignada A:",
                                   "Articulo", "Proveedor", "Cantidad", "Empaque", "Medida",
                                   "Cantidad en KG/Uni", "Agencia destino:", "Estado", "IdAgencia", "IdProveedor"};
    for (int c = 0; c < 15; ++c) vsCotizar->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    vsCotizar->setColWidth(0, 240);
    // Cargar enables this timer only after it has filled the grid once, so reloads follow the
    // first load.
    tRecargar = new Temporizador(QStringLiteral("tRecargar"), this);
    tRecargar->setInterval(30000);
    on(tRecargar, &Temporizador::Timer, [this] { GetTareas(); });
    alDobleClic(vsCotizar, [this] { AbrirTarea(); });
    resize(tw(15000), tw(6000));
}

void frmTask_Lista::Cargar() {
    GetTareas();
    tRecargar->setEnabled(true);
}

void frmTask_Lista::GetTareas() {
    // Drops every data row so that each reload rebuilds the list instead of appending to it.
    vsCotizar->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTareasCompras"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // Grid column c is read from columnas[c - 1]: c = 1 reads IdTareaCompra and c = 14 reads
    // IdProveedor.
    const char* const columnas[] = {"IdTareaCompra", "FechaCrea", "IdUsuarioCrea", "IdUsuarioAsignada", "Articulo",
                                    "Proveedor", "CantidadEmpaque", "Empaque", "Medida", "CantidadGranel",
                                    "Agencia", "EstadoTarea", "IdAgencia", "IdProveedor"};
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int fila = vsCotizar->Rows();
        vsCotizar->setRows(fila + 1);
        for (int c = 1; c <= 14; ++c) {
            const QString col = QLatin1String(columnas[c - 1]);
            // Only column 2 (FechaCrea) is read as a date and formatted; the other columns are
            // shown as plain text.
            vsCotizar->setTextMatrix(fila, c, c == 2 ? FormatoFecha(rs.valor(r, col).fechaHora(),
                                                                    QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM"))
                                                     : rs.valor(r, col).str());
        }
        // A row is bold when the user follows it, either as assignee with SeguimientoAsigna = "S"
        // or as creator with SeguimientoCrea = "S". Either match is enough.
        const bool pendiente =
            (UsuarioActual == rs.valor(r, "IdUsuarioAsignada").str() && rs.valor(r, "SeguimientoAsigna").str() == QLatin1String("S")) ||
            (UsuarioActual == rs.valor(r, "IdUsuarioCrea").str() && rs.valor(r, "SeguimientoCrea").str() == QLatin1String("S"));
        if (pendiente) vsCotizar->setCell(PropCelda::FontBold, fila, 1, fila, 14, true);
    }
    // Column 0 is left out so it keeps the width of 240 set in the constructor.
    vsCotizar->AutoSize(1, 14);
}

void frmTask_Lista::AbrirTarea() {
    const int r = vsCotizar->Row();
    // Row 0 is the title row, and Rows() of 1 means no task was loaded, so a double-click there
    // does nothing.
    if (r < 1 || vsCotizar->Rows() <= 1) return;
    auto* detalle = Ventanas::obtener<frmTask_CotizarDetalle>(QStringLiteral("frmTask_CotizarDetalle"));
    if (!detalle) return;
    auto celda = [&](int c) { return vsCotizar->TextMatrix(r, c); };
    const QString f = QStringLiteral("##,##0.00");
    // The detail's Tag carries the task number. The supplier and agency labels carry their ids
    // from columns 14 and 13 as tags beside the shown names. Quantities go through ValNumero and
    // back to text, so the detail receives them in the ##,##0.00 format.
    detalle->Tag = celda(1);
    detalle->sArticulo->setText(celda(5));
    detalle->sProveedor->setText(celda(6));
    SetTag(detalle->sProveedor, celda(14));
    detalle->sAgencia->setText(celda(11));
    SetTag(detalle->sAgencia, celda(13));
    detalle->sCantidadEmpaque->setText(FormatoNumero(ValNumero(celda(7)), f));
    detalle->sEmpaque->setText(celda(8));
    detalle->sMedida->setText(celda(9));
    detalle->sCantidadGranel->setText(FormatoNumero(ValNumero(celda(10)), f));
    AbrirHija(detalle);
}

void frmTask_Lista::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    if (isMinimized()) return;
    // max(0, …) keeps both sizes from going negative when the window is smaller than the margins.
    // The grid is sized from the frame, so the frame must be resized first.
    m_fondo->resize(std::max(0, width() - tw(345)), std::max(0, height() - tw(660)));
    vsCotizar->resize(std::max(0, m_fondo->width() - tw(480)), std::max(0, m_fondo->height() - tw(720)));
}

}  // namespace orv
