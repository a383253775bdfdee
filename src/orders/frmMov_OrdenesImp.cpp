/*
 * Runs the window that turns a requisition into purchase orders. The top list holds the
 * requisitions returned by option "F" of ruxGetRequisicionesCompra, and the bottom list holds the
 * articles of the selected one, returned by option "G". Clicking a requisition reloads its
 * articles. Grabar sends the selected number to ruxSetRequisicionesCompra and then reloads both
 * lists. Column widths are read from QvConfig.Ini for the current user when the window loads and
 * written back when it closes, and the loaded order list window is hidden or shown along with this
 * window's minimized state.
 */
#include "orders/frmMov_OrdenesImp.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"

namespace orv {

namespace {

const QString kAnchos = QStringLiteral("QvConfig.Ini");
const QString kListaOrdenes = QStringLiteral("frmMov_OrdenesCon");

// Gives each heading one column 1440 wide, keyed "C1", "C2" and so on. Only the fourth column of
// lvDet (index 3, key "C4", Cantidad) is right-aligned; every column of lvCab stays left-aligned.
ListView* Lista(QWidget* padre, const QString& nombre, const QStringList& encabezados) {
    auto* lv = new ListView(nombre, padre);
    for (int c = 0; c < encabezados.size(); ++c)
        lv->AgregarColumna(encabezados[c], 1440, QStringLiteral("C%1").arg(c + 1),
                           c == 3 && nombre == QLatin1String("lvDet") ? Qt::AlignRight : Qt::AlignLeft);
    return lv;
}

}  // namespace

frmMov_OrdenesImp::frmMov_OrdenesImp() : Ventana(QStringLiteral("frmMov_OrdenesImp")) {
    setWindowTitle(QStringLiteral("Generacion de Ordenes de Compra"));
    resize(tw(9450), tw(7500));
    setEnterComoTab(true);

    auto* l1 = new QLabel(
        QStringLiteral("Seleccione la Requisicion con la que desea generar la Orden de Compra y presione Grabar"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setGeometry(tw(120), tw(120), tw(9200), tw(285));
    lvCab = Lista(this, QStringLiteral("lvCab"),
                  {QStringLiteral("Numero"), QStringLiteral("Usuario"), QStringLiteral("Fecha"), QStringLiteral("Notas")});
    lvCab->setGeometry(tw(120), tw(450), tw(9200), tw(2600));
    auto* l2 = new QLabel(QStringLiteral("Articulos"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    l2->setGeometry(tw(120), tw(3150), tw(3000), tw(285));
    lvDet = Lista(this, QStringLiteral("lvDet"),
                  {QStringLiteral("Codigo"), QStringLiteral("Articulo"), QStringLiteral("Presentacion"),
                   QStringLiteral("Cantidad")});
    lvDet->setGeometry(tw(120), tw(3480), tw(9200), tw(3200));

    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(6720), tw(6840), tw(1215), tw(495));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(8040), tw(6840), tw(1215), tw(495));

    // A click on a requisition fetches its articles again, so the bottom list always follows the
    // row selected in the top list.
    on(lvCab, &ListView::ItemClick, [this] { GetDetalle(); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_OrdenesImp::Cargar() {
    // The keys "OCIC" and "OCID" must match the ones AlCerrar saves under, or each user's widths
    // would never be read back.
    CargarAnchosColumnasEn(kAnchos, lvCab, QStringLiteral("OCIC"), UsuarioActual);
    CargarAnchosColumnasEn(kAnchos, lvDet, QStringLiteral("OCID"), UsuarioActual);
    GetRequisiciones();
}

// Fetching again on every activation brings in requisitions that changed while another window had
// focus.
void frmMov_OrdenesImp::Activar() { GetRequisiciones(); }

void frmMov_OrdenesImp::GetRequisiciones() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra")).p(QStringLiteral("OPCION"), "F"));
    // The list is cleared before the refill, so a repeated fetch never duplicates rows; a null
    // FECHA_ENVIO shows as an empty date cell.
    lvCab->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Campo fecha = rs.valor(r, "FECHA_ENVIO");
        lvCab->AgregarItem(rs.valor(r, "NUMERO").str(),
                           {rs.valor(r, "USUARIO").str(),
                            fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                            rs.valor(r, "NOTAS").str()});
    }
    // After the refill the articles are fetched for whatever row is selected; with an empty list
    // or no selection GetDetalle returns and lvDet keeps its rows.
    GetDetalle();
}

void frmMov_OrdenesImp::GetDetalle() {
    if (lvCab->ListItems() == 0) return;  // the lines shown stay
    QTreeWidgetItem* sel = lvCab->selectedItem();
    if (!sel) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisicionesCompra"))
                                      .p(QStringLiteral("OPCION"), "G")
                                      .p(QStringLiteral("NUMERO"), sel->text(0).toLongLong()));
    lvDet->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvDet->AgregarItem(rs.valor(r, "IDARTICULO").str(),
                           {rs.valor(r, "ARTICULO").str(), rs.valor(r, "PRESENTACION").str(),
                            FormatoNumero(rs.valor(r, "CANTIDAD").num(), QStringLiteral("##,##0.00"))});
}

void frmMov_OrdenesImp::Grabar() {
    // This notice comes before the checks, so it appears even when no requisition is selected and
    // nothing is sent.
    MsgBox(QStringLiteral("Se generara una orden por proveedor"), QStringLiteral("Ordenes"), MsgIcon::Information);
    if (lvCab->ListItems() == 0) return;
    QTreeWidgetItem* sel = lvCab->selectedItem();
    if (!sel) return;
    // A failed call raises its error here and the success message is not shown.
    Ejecutar(Command::proc(QStringLiteral("ruxSetRequisicionesCompra"))
                 .p(QStringLiteral("OPCION"), "G")
                 .p(QStringLiteral("NUMERO"), sel->text(0).toLongLong())
                 .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    MsgBox(QStringLiteral("Orden(es) generada(s) exitosamente."), QStringLiteral("Generacion"), MsgIcon::Information);
    // Both lists are reloaded, so the requisition leaves the top list as soon as option "F" no
    // longer returns it.
    GetRequisiciones();
}

void frmMov_OrdenesImp::AlCerrar() {
    GuardarAnchosColumnasEn(kAnchos, lvCab, QStringLiteral("OCIC"), UsuarioActual);
    GuardarAnchosColumnasEn(kAnchos, lvDet, QStringLiteral("OCID"), UsuarioActual);
    // The order list window is passed to Devolver only when it is loaded.
    if (Ventana* lista = Ventanas::cargada(kListaOrdenes)) Devolver(lista);
}

// Minimizing this window hides the order list with it; restoring it shows
// the list again. The list is touched only when it is loaded.
void frmMov_OrdenesImp::ReglaTamano() {
    if (Ventana* lista = Ventanas::cargada(kListaOrdenes)) {
        // A minimized window hides the order list; a visible, restored one shows it again.
        if (isMinimized()) lista->hide();
        else if (isVisible()) lista->show();
    }
    if (!isMinimized() && isVisible()) {
        // Raising and activating happen only when the window is visible and not minimized, so a
        // minimize is never undone here.
        raise();
        activateWindow();
    }
}

void frmMov_OrdenesImp::changeEvent(QEvent* e) {
    Ventana::changeEvent(e);
    // Only window-state changes run ReglaTamano here; resizeEvent runs it on every resize as well.
    if (e->type() == QEvent::WindowStateChange) guard([this] { ReglaTamano(); });
}

void frmMov_OrdenesImp::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    guard([this] { ReglaTamano(); });
}

}  // namespace orv
