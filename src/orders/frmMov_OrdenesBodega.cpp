/*
 * Lists the transit warehouses returned by ruxGetBodegas with OPCION "J" and, on Grabar, posts the
 * movement's inventory detail into the selected one through ruxSetMovInvDet. The list is refilled
 * on each activation. Grabar checks the hidden labels and the selection, shows the server's
 * message, and on success sets m_grabado and closes. Closing then either opens the order's status
 * history or goes back to the order list.
 */
#include "orders/frmMov_OrdenesBodega.h"

#include <QLabel>
#include <QPushButton>

#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"

namespace orv {

frmMov_OrdenesBodega::frmMov_OrdenesBodega() : Ventana(QStringLiteral("frmMov_OrdenesBodega")) {
    setWindowTitle(QStringLiteral("Seleccione Bodega de Transito de Producto"));
    setFixedSize(tw(6000), tw(4200));
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1000);
    lvData->AgregarColumna(QStringLiteral("Bodega"), 4400);
    lvData->setGeometry(tw(120), tw(120), tw(5760), tw(3240));
    IdMovimiento = new QLabel(this);
    IdMovimiento->setObjectName(QStringLiteral("IdMovimiento"));
    // Both hidden labels must hold integer text, or Grabar refuses to post.
    IdMovimiento->hide();
    Numero = new QLabel(this);
    Numero->setObjectName(QStringLiteral("Numero"));
    Numero->hide();
    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(3360), tw(3540), tw(1215), tw(495));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(4665), tw(3540), tw(1215), tw(495));
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// Refilled every time the window becomes active, so the list follows the server on each
// activation.
void frmMov_OrdenesBodega::Activar() { GetBodegas(); }

void frmMov_OrdenesBodega::GetBodegas() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("OPCION"), "J"));
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDBODEGA").str(), {rs.valor(r, "NOMBRE").str()});
}

void frmMov_OrdenesBodega::Grabar() {
    // Nothing is posted without the three values of the posting.
    bool okMov = false, okNum = false;
    const qint64 movimiento = IdMovimiento->text().trimmed().toLongLong(&okMov);
    const qint64 numero = Numero->text().trimmed().toLongLong(&okNum);
    QTreeWidgetItem* sel = lvData->selectedItem();
    QString falta;
    // The checks run in this order and only the first missing value is reported; with an empty
    // IdMovimiento, for example, the order number and the selection are not looked at.
    if (!okMov) falta = QStringLiteral("No se indico el movimiento a operar");
    else if (!okNum) falta = QStringLiteral("No se indico la orden de compra");
    else if (!sel) falta = QStringLiteral("Seleccione la bodega de transito");
    if (!falta.isEmpty()) {
        MsgBox(falta, QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetMovInvDet"))
                                      .p(QStringLiteral("IDMOVIMIENTO"), movimiento)
                                      .p(QStringLiteral("NUMERO"), numero)
                                      .p(QStringLiteral("IDBODEGA"), sel->text(0)));
    // An empty result counts as error 1, a failure; otherwise the server's ERROR decides, and only
    // a value of 0 or below lets the window close. The message box appears in both cases.
    const int error = rs.EOF_() ? 1 : int(rs["ERROR"].entero());
    MsgBox(rs.EOF_() ? QStringLiteral("El servidor no respondio a la operacion") : rs["MSG"].str(), QStringLiteral("ERROR"),
           MsgIcon::Information);
    if (error > 0) return;
    m_grabado = true;
    close();
}

void frmMov_OrdenesBodega::AlCerrar() {
    // m_grabado is set only by a successful Grabar, so leaving with Salir takes the other branch.
    if (m_grabado) {
        // The status history of the posted order.
        if (Ventana* historial = Ventanas::obtener(QStringLiteral("frmMov_OrdenesStat"))) {
            // The history window gets the order number through its Tag before it is shown.
            historial->Tag = Numero->text().trimmed();
            historial->Mostrar();
        }
        return;
    }
    // Goes back to the order list only if Ventanas::cargada finds it; otherwise nothing is shown
    // on close.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_OrdenesCon"))) Devolver(lista);
}

}  // namespace orv
