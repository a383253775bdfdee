/*
 * Shows the waiting expense requests of one supplier in one currency with check boxes, keeps the
 * total of the ticked ones, and lists the other expenses of the selected request's order below.
 * The opener writes the supplier id (the Tag of Proveedor) and the currency (the Moneda label).
 * Cargar clears m_cargado, so the first Activar after each load reads with those values. Ticking a
 * row selects it and refreshes both the lower list and the total. Autorizar gets one batch number
 * and marks every ticked row with it, Rechazar sends one reason with every ticked row, and both
 * then close.
 */
#include "payments/frmMov_PagoGastosData.h"

#include <QLabel>
#include <QPushButton>
#include <limits>

#include "core/session.h"
#include "payments/formulario.h"
#include "payments/orden.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

QString FechaLista(const Campo& c) {
    // A null date shows as empty text rather than a default date.
    return c.esNulo() ? QString() : FormatoFecha(c.fechaHora(), QStringLiteral("dd-MMM-yyyy"));
}

}  // namespace

frmMov_PagoGastosData::frmMov_PagoGastosData() : Ventana(QStringLiteral("frmMov_PagoGastosData")) {
    setWindowTitle(QStringLiteral("Detalle de Gastos a Proveedores"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(12000), tw(7800));

    Rotulo(this, QStringLiteral("Proveedor:"), {120, 120, 1200, 285}, QStringLiteral("Label1"));
    Rotulo(this, QStringLiteral("Moneda:"), {120, 450, 1200, 285}, QStringLiteral("Label2"));
    Proveedor = Rotulo(this, QString(), {1320, 120, 7000, 285}, QStringLiteral("Proveedor"));
    Moneda = Rotulo(this, QString(), {1320, 450, 7000, 285}, QStringLiteral("Moneda"));
    for (QLabel* l : {Proveedor, Moneda}) l->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));

    lvData = Colocar(new ListView(QStringLiteral("lvData"), this), {120, 840, 11760, 3300});
    // The check boxes mark what Autorizar and Rechazar act on. The selection only chooses the row
    // for the lower list, the log and the print.
    lvData->setCheckboxes(true);
    lvData->AgregarColumna(QStringLiteral("Gasto"), 2000);
    lvData->AgregarColumna(QStringLiteral("Valor"), 1000, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1200);
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1200);
    lvData->AgregarColumna(QStringLiteral("OC"), 1200);
    lvData->AgregarColumna(QStringLiteral("Proveedor"), 3500);
    lvData->AgregarColumna(QStringLiteral("Forma Pago"), 1440);
    // ID, NO and NT are zero wide. The Columna enum reads them as kId (the request id used by
    // every write), kNumero (the order number to print) and kNt, which is filled empty.
    lvData->AgregarColumna(QStringLiteral("ID"), 0);
    lvData->AgregarColumna(QStringLiteral("NO"), 0);
    lvData->AgregarColumna(QStringLiteral("NT"), 0);

    Rotulo(this, QStringLiteral("Total:"), {8640, 4230, 900, 285}, QStringLiteral("Label3"));
    lTotal = Rotulo(this, QStringLiteral("0.00"), {9600, 4230, 2280, 285}, QStringLiteral("lTotal"));
    lTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lTotal->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));

    Rotulo(this, QStringLiteral("GASTOS EN LA ORDEN DE COMPRA SELECCIONADA"), {120, 4560, 6000, 285}, QStringLiteral("Label4"));
    lvGastos = Colocar(new ListView(QStringLiteral("lvGastos"), this), {120, 4860, 11760, 2100});
    lvGastos->AgregarColumna(QStringLiteral("Gasto"), 2000);
    lvGastos->AgregarColumna(QStringLiteral("Moneda"), 1440);
    lvGastos->AgregarColumna(QStringLiteral("Valor"), 1000, QString(), Qt::AlignRight);
    lvGastos->AgregarColumna(QStringLiteral("Fecha"), 1200);
    lvGastos->AgregarColumna(QStringLiteral("Proveedor Gasto"), 3000);

    cAutorizar = Boton(this, QStringLiteral("cAutorizar"), QStringLiteral("Autorizar"), {120, 7140, 1320, 495});
    cRechazar = Boton(this, QStringLiteral("cRechazar"), QStringLiteral("Rechazar"), {1560, 7140, 1320, 495});
    cLog = Boton(this, QStringLiteral("cLog"), QStringLiteral("Log"), {3000, 7140, 1320, 495});
    cLog->setToolTip(QStringLiteral("Mostrar el Historial de Autorizaciones"));
    cOc = Boton(this, QStringLiteral("cOc"), QStringLiteral("O.C."), {4440, 7140, 1320, 495});
    cOc->setToolTip(QStringLiteral("Ver la orden de Compra"));
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {10560, 7140, 1320, 495});

    // Clicking a row only refreshes the lower list. Ticking also moves the selection to the ticked
    // row and recomputes the total.
    on(lvData, &ListView::ItemClick, [this] { GetGastosOrden(); });
    on(lvData, &ListView::ItemCheck, [this](QTreeWidgetItem* item) { AlMarcar(item); });
    on(lvData, &ListView::DblClick, [this] {
        // Printing and the log are ignored while the list is empty.
        if (lvData->ListItems() > 0) ImprimirOrdenCompra();
    });
    on(cOc, &QPushButton::clicked, [this] {
        if (lvData->ListItems() > 0) ImprimirOrdenCompra();
    });
    on(cLog, &QPushButton::clicked, [this] {
        if (lvData->ListItems() > 0) AbrirLog();
    });
    on(cAutorizar, &QPushButton::clicked, [this] { Autorizar(); });
    on(cRechazar, &QPushButton::clicked, [this] { Rechazar(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmMov_PagoGastosData::Cargar() {
    // Clearing the flag makes the next Activar read, so a window opened again reads the new
    // supplier instead of keeping the old rows.
    m_cargado = false;
    lTotal->setText(QStringLiteral("0.00"));
}

void frmMov_PagoGastosData::Activar() {
    // Read once per opening, when the opener's values are in place.
    if (m_cargado) return;
    GetGastosProveedor();
    m_cargado = true;
}

QTreeWidgetItem* frmMov_PagoGastosData::FilaActual() const {
    // Without a selection the first row stands in; the result is null only when the list is empty.
    return lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
}

void frmMov_PagoGastosData::GetGastosProveedor() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Seguimientos("E")
                                      .p(QStringLiteral("IdMoneda"), Moneda->text().left(5).trimmed())
                                      .p(QStringLiteral("IdProveedor"), orv::Tag(Proveedor)));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "Gasto").str(),
                            {FormatoNumero(rs.valor(r, "Valor").num(), QStringLiteral("##,##0.00")),
                             FechaLista(rs.valor(r, "FechaSolicita")), rs.valor(r, "IdUsuario").str(),
                             rs.valor(r, "OC").str(), rs.valor(r, "Proveedor").str(), rs.valor(r, "TipoPagoSG").str(),
                             rs.valor(r, "IdTabla").str(), rs.valor(r, "Numero").str(), QString()});
    // The total is recomputed from the ticks after the reload. The lower list then follows the
    // selected or first row, or is emptied when no rows came back.
    MostrarTotal();
    if (lvData->ListItems() > 0)
        GetGastosOrden();
    else
        lvGastos->Clear();
}

void frmMov_PagoGastosData::GetGastosOrden() {
    lvGastos->Clear();
    QTreeWidgetItem* fila = FilaActual();
    if (!fila) return;
    const Recordset rs =
        Ejecutar(Seguimientos("Z").p(QStringLiteral("IdTabla"), qint64(ValNumero(ListView::SubItem(fila, kId)))));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvGastos->AgregarItem(rs.valor(r, "Gasto").str(),
                              {rs.valor(r, "Moneda").str(),
                               FormatoNumero(rs.valor(r, "Valor").num(), QStringLiteral("##,##0.00")),
                               FechaLista(rs.valor(r, "FechaSolicita")), rs.valor(r, "Proveedor").str()});
}

void frmMov_PagoGastosData::AlMarcar(QTreeWidgetItem* item) {
    if (!item) return;
    // The ticked row becomes the selected one, so the lower list shows its order.
    lvData->setSelectedItem(item);
    GetGastosOrden();
    MostrarTotal();
}

int frmMov_PagoGastosData::Marcados() const {
    int n = 0;
    for (int i = 1; i <= lvData->ListItems(); ++i)
        if (ListView::Checked(lvData->Item(i))) ++n;
    return n;
}

// The total is summed in cents from the ticked rows themselves, so that it
// never drifts from what is ticked.
qint64 frmMov_PagoGastosData::TotalCentavos() const {
    qint64 total = 0;
    for (int i = 1; i <= lvData->ListItems(); ++i)
        if (ListView::Checked(lvData->Item(i)))
            total += qRound64(ValNumero(ListView::SubItem(lvData->Item(i), kValor)) * 100.0);
    return total;
}

void frmMov_PagoGastosData::MostrarTotal() {
    lTotal->setText(FormatoNumero(double(TotalCentavos()) / 100.0, QStringLiteral("##,##0.00")));
}

void frmMov_PagoGastosData::Autorizar() {
    if (Marcados() == 0) {
        MsgError(QStringLiteral("Debe seleccionar al menos un gasto para autorizar"));
        return;
    }
    if (!Preguntar(QStringLiteral("Esta seguro de proceder con la autorizacion?"), QStringLiteral("Autorizar")))
        return;
    // Option H asks for a new batch number before any row is written.
    const Recordset rs = Ejecutar(Seguimientos("H"));
    const qint64 lote =
        rs.vacio() || !rs.tieneColumna(QStringLiteral("IdAutorizacionGasto")) ? 0
                                                                              : rs.valor(0, "IdAutorizacionGasto").entero();
    // A missing, empty, non-positive or over-int32 batch number stops the whole authorization
    // before any row changes.
    if (lote <= 0 || lote > std::numeric_limits<qint32>::max()) {
        MsgError(QStringLiteral("NO SE OBTUVO UN NUMERO DE AUTORIZACION"));
        return;
    }
    // Every ticked row is sent separately with option B, the current user and the same batch
    // number.
    for (int i = 1; i <= lvData->ListItems(); ++i) {
        QTreeWidgetItem* fila = lvData->Item(i);
        if (!ListView::Checked(fila)) continue;
        Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                     .p(QStringLiteral("Opcion"), "B")
                     .p(QStringLiteral("IdTabla"), qint64(ValNumero(ListView::SubItem(fila, kId))))
                     .p(QStringLiteral("IdUsuario"), UsuarioActual)
                     .p(QStringLiteral("IdAutorizacionGasto"), lote));
    }
    // Closing goes through AlCerrar back to the suppliers list.
    close();
}

void frmMov_PagoGastosData::Rechazar() {
    if (Marcados() == 0) {
        MsgError(QStringLiteral("Debe seleccionar al menos un gasto para rechazar"));
        return;
    }
    if (!Preguntar(QStringLiteral("Esta seguro de proceder con el rechazo?"), QStringLiteral("Autorizar"))) return;
    m_motivo.clear();
    // The reason is asked once and sent as Notas with every ticked row under option O.
    m_motivo = InputBox(QStringLiteral("Motivo del Rechazo"), QStringLiteral("Motivo del Rechazo"), m_motivo);
    for (int i = 1; i <= lvData->ListItems(); ++i) {
        QTreeWidgetItem* fila = lvData->Item(i);
        if (!ListView::Checked(fila)) continue;
        Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                     .p(QStringLiteral("Opcion"), "O")
                     .p(QStringLiteral("IdTabla"), qint64(ValNumero(ListView::SubItem(fila, kId))))
                     .p(QStringLiteral("IdUsuario"), UsuarioActual)
                     .p(QStringLiteral("Notas"), m_motivo));
    }
    close();
}

void frmMov_PagoGastosData::ImprimirOrdenCompra() {
    // The order number comes from the hidden NO column of the selected row, or of the first row.
    if (QTreeWidgetItem* fila = FilaActual()) ImprimirOrdenGasto(qint64(ValNumero(ListView::SubItem(fila, kNumero))));
}

void frmMov_PagoGastosData::AbrirLog() {
    // The history is the follow-up's; until it is there the button opens nothing.
    if (!Ventanas::registrada(QStringLiteral("frmMov_SeguimientosGD_Log"))) return;
    QTreeWidgetItem* fila = FilaActual();
    Ventana* log = Ventanas::obtener(QStringLiteral("frmMov_SeguimientosGD_Log"));
    if (!fila || !log) return;
    // FormaOrigen points the log back to this window, and the request id goes in the log's Tag for
    // it to read.
    FormaOrigen = this;
    log->Tag = ListView::SubItem(fila, kId);
    log->Mostrar();  // this window stays usable
}

void frmMov_PagoGastosData::AlCerrar() {
    // Closing returns to the suppliers list when it is loaded.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_PagoGastos"))) Devolver(lista);
}

}  // namespace orv
