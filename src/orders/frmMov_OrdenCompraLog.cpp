/*
 * Shows the change log of one order as a three-column list of user, date and event, and closes on
 * the Salida button or on Escape in the list. Each activation reads the order number from Tag,
 * asks ruxGetOrdenesCompra with OPCION "H" for its log and refills the list. Closing hands control
 * back to FormaOrigen.
 */
#include "orders/frmMov_OrdenCompraLog.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"

namespace orv {

frmMov_OrdenCompraLog::frmMov_OrdenCompraLog() : Ventana(QStringLiteral("frmMov_OrdenCompraLog")) {
    setWindowTitle(QStringLiteral("Log de Orden"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7860), tw(4545));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00FF8080));
    setPalette(pal);

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(90), tw(120), tw(7695), tw(3375));
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1200);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 2000);
    lvData->AgregarColumna(QStringLiteral("Evento"), 8000);

    auto* cSalida = new QToolButton(this);
    cSalida->setObjectName(QStringLiteral("cSalida"));
    cSalida->setText(QStringLiteral("Salida"));
    cSalida->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cSalida->setIconSize(QSize(tw(450), tw(450)));
    cSalida->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cSalida->setFont(QFont(QStringLiteral("Arial Narrow"), 9));
    cSalida->setGeometry(tw(6720), tw(3600), tw(975), tw(855));

    // A print of the log is not offered.
    auto* Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(tw(2840), tw(3720), tw(2195), tw(1025));
    auto* cImprimir = new QPushButton(QStringLiteral("Imprimir"), Picture1);
    cImprimir->setObjectName(QStringLiteral("cImprimir"));
    Picture1->setVisible(false);

    on(cSalida, &QToolButton::clicked, [this] { close(); });
    // Escape is consumed here and closes the window; any other key returns false and is not
    // handled by this window.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape) return false;
        close();
        return true;
    });
}

void frmMov_OrdenCompraLog::Activar() {
    // Tag is read again on every activation, so a reused window shows whichever order its opener
    // set last; a Tag that is not a number gives 0 from toLongLong.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "H")
                                      .p(QStringLiteral("NUMERO"), Tag.trimmed().toLongLong()));
    // Cleared first so rows of a previously shown order never stay above the new ones.
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDUSUARIO").str(),
                            {FormatoFecha(rs.valor(r, "FECHA").fechaHora(), QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM")),
                             rs.valor(r, "LOGT").str()});
    // The date column shows its whole text, AM/PM included.
    lvData->resizeColumnToContents(1);
    // The fitted width gets tw(120) of margin on top, but the column is never narrower than
    // tw(2000).
    lvData->setColumnWidth(1, qMax(lvData->columnWidth(1) + tw(120), tw(2000)));
}

// Devolver gets FormaOrigen as the opener left it, so the opener must set it before this window is
// shown.
void frmMov_OrdenCompraLog::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
