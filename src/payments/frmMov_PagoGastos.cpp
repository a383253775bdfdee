/*
 * Lists, for the chosen currency, each supplier with expense payments waiting and the supplier's
 * total, and opens the detail for one of them. GetGastos runs at load, on a currency change and on
 * every activation. AbrirDetalle writes the supplier and currency into the detail window's labels
 * before opening it, and the detail reads them when it first activates.
 */
#include "payments/frmMov_PagoGastos.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/datos.h"
#include "core/menu.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_PagoGastos::frmMov_PagoGastos() : Ventana(QStringLiteral("frmMov_PagoGastos")) {
    setWindowTitle(QStringLiteral("Autorizacion de Pago de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(6480), tw(6120));

    Rotulo(this, QStringLiteral("Moneda:"), {120, 150, 900, 285}, QStringLiteral("Label1"));
    cbMoneda = Control<QComboBox>(this, QStringLiteral("cbMoneda"), {1080, 120, 3600, 330});
    cbMoneda->setEditable(false);
    cbMoneda->setFont(QFont(QStringLiteral("Courier New"), 9));

    cbEstado = Control<QComboBox>(this, QStringLiteral("cbEstado"), {4800, 120, 1500, 330});
    // cbEstado and cFiltrar share one spot and stay hidden; GetGastos reads the same option
    // whatever cbEstado holds.
    cbEstado->setVisible(false);

    cFiltrar = Boton(this, QStringLiteral("cFiltrar"), QStringLiteral("Buscar"), {4800, 120, 1100, 330});
    cFiltrar->setVisible(false);

    lvData = Colocar(new ListView(QStringLiteral("lvData"), this), {120, 600, 6240, 4695});
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1000);
    lvData->AgregarColumna(QStringLiteral("Proveedor"), 3500);
    lvData->AgregarColumna(QStringLiteral("Monto"), 1440, QString(), Qt::AlignRight);

    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {5040, 5460, 1320, 495});

    on(cbMoneda, &QComboBox::currentIndexChanged, [this] { GetGastos(); });
    on(cFiltrar, &QPushButton::clicked, [this] { GetGastos(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    on(lvData, &ListView::DblClick, [this] { AbrirDetalle(); });
}

void frmMov_PagoGastos::Cargar() {
    cbEstado->addItems({QStringLiteral("S - Solicitando Autorizacion"), QStringLiteral("A - Autorizados"),
                        QStringLiteral("R - Rechazados"), QStringLiteral("E - Emitidos")});
    cbEstado->setCurrentIndex(0);
    {
        const QSignalBlocker quieto(cbMoneda);  // one reading after the currencies are in
        CargarMonedas(cbMoneda);
    }
    // The single read after loading, using the currency the combo settled on.
    GetGastos();
}

// Rereads on every activation, so the totals change after the detail authorizes or rejects.
void frmMov_PagoGastos::Activar() { GetGastos(); }

// The currency id is the first five characters of the shown text, trimmed. The detail cuts its
// Moneda label the same way, so both depend on this layout.
QString frmMov_PagoGastos::IdMoneda() const { return cbMoneda->currentText().left(5).trimmed(); }

void frmMov_PagoGastos::GetGastos() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("OPCION"), "D")
                                      .p(QStringLiteral("IdMoneda"), IdMoneda()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IdProveedor").str(),
                            {rs.valor(r, "Nombre").str(),
                             FormatoNumero(rs.valor(r, "VALOR").num(), QStringLiteral("##,##0.00"))});
}

void frmMov_PagoGastos::AbrirDetalle() {
    if (lvData->ListItems() == 0) return;
    // With no selection the first row is used; Item is counted from 1.
    QTreeWidgetItem* fila = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
    // The first write creates and loads the detail; it reads its list when
    // it becomes active, with these values in place.
    Ventana* detalle = Ventanas::obtener(QStringLiteral("frmMov_PagoGastosData"));
    if (!detalle) return;
    // Controls are found by object name, so these names must match the detail's labels. The
    // supplier id travels on the Proveedor label's Tag.
    if (auto* moneda = detalle->control<QLabel>(QStringLiteral("Moneda"))) moneda->setText(cbMoneda->currentText());
    if (auto* proveedor = detalle->control<QLabel>(QStringLiteral("Proveedor"))) {
        proveedor->setText(ListView::SubItem(fila, 1));
        SetTag(proveedor, ListView::SubItem(fila, 0));
    }
    AbrirHija(detalle);
}

// Closing brings the menu back.
void frmMov_PagoGastos::AlCerrar() { MostrarMenu(); }

}  // namespace orv
