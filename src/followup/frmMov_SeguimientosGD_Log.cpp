/*
 * Shows the authorization history of the expense request whose id is in Tag. Each activation
 * clears the list and re-reads it from ruxGetSeguimientos with option "01", adding one row per
 * entry (date, user, subject, notes). The side panel shows the Notas column of the clicked or
 * selected row. On close, control goes back to the window recorded as the opener, or else to
 * FormaOrigen.
 */
#include "followup/frmMov_SeguimientosGD_Log.h"

#include <QPlainTextEdit>

#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"

namespace orv {

// Sizes and positions are in twips, converted by tw; the window cannot be resized.
frmMov_SeguimientosGD_Log::frmMov_SeguimientosGD_Log() : Ventana(QStringLiteral("frmMov_SeguimientosGD_Log")) {
    setWindowTitle(QStringLiteral("Historial de Autorizacion de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(8400), tw(3900));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(120), tw(5040), tw(3615));
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1200);
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1000);
    lvData->AgregarColumna(QStringLiteral("Asunto"), 2600);
    lvData->AgregarColumna(QStringLiteral("Notas"), 3000);

    Notas = new QPlainTextEdit(this);
    Notas->setObjectName(QStringLiteral("Notas"));
    Notas->setGeometry(tw(5280), tw(120), tw(3000), tw(3615));
    Notas->setReadOnly(true);  // read and selected, never changed
    Notas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The panel shows sub-item 3, the Notas column, of the clicked row; a click that yields no
    // item leaves the panel as it was.
    on(lvData, &ListView::ItemClick, [this](QTreeWidgetItem* item) {
        if (item) Notas->setPlainText(ListView::SubItem(item, 3));
    });
}

void frmMov_SeguimientosGD_Log::Activar() {
    // The window that opened it last gets it back.
    if (FormaOrigen && FormaOrigen.data() != this) m_origen = FormaOrigen.data();
    GetLog();
}

void frmMov_SeguimientosGD_Log::GetLog() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("IdTabla"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Campo fecha = rs.valor(r, "Fecha");
        // A null date gives an empty cell rather than a formatted default date; other dates read
        // as day, abbreviated month and four-digit year.
        lvData->AgregarItem(fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                            {rs.valor(r, "IdUSuario").str(), rs.valor(r, "Razon").str(), rs.valor(r, "Notas").str()});
    }
    if (lvData->ListItems() > 0) {
        // With rows, the panel follows the selected row, or Item(1) when nothing is selected.
        QTreeWidgetItem* item = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
        Notas->setPlainText(ListView::SubItem(item, 3));
    } else {
        // Cleared so that notes of a previously shown request do not stay on screen.
        Notas->clear();
    }
}

// m_origen is a QPointer and becomes null if that window is destroyed; FormaOrigen is then the
// fallback.
void frmMov_SeguimientosGD_Log::AlCerrar() { Devolver(m_origen ? m_origen.data() : FormaOrigen.data()); }

}  // namespace orv
