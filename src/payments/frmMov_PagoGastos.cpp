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

namespace orv {

frmMov_PagoGastos::frmMov_PagoGastos() : Ventana(QStringLiteral("frmMov_PagoGastos")) {
    setWindowTitle(QStringLiteral("Autorizacion de Pago de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(6480), tw(6120));

    auto* lMoneda = new QLabel(QStringLiteral("Moneda:"), this);
    lMoneda->setObjectName(QStringLiteral("Label1"));
    lMoneda->setGeometry(tw(120), tw(150), tw(900), tw(285));
    cbMoneda = new QComboBox(this);
    cbMoneda->setObjectName(QStringLiteral("cbMoneda"));
    cbMoneda->setEditable(false);
    cbMoneda->setFont(QFont(QStringLiteral("Courier New"), 9));
    cbMoneda->setGeometry(tw(1080), tw(120), tw(3600), tw(330));

    cbEstado = new QComboBox(this);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->setGeometry(tw(4800), tw(120), tw(1500), tw(330));
    cbEstado->setVisible(false);

    cFiltrar = new QPushButton(QStringLiteral("Buscar"), this);
    cFiltrar->setObjectName(QStringLiteral("cFiltrar"));
    cFiltrar->setGeometry(tw(4800), tw(120), tw(1100), tw(330));
    cFiltrar->setVisible(false);

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(600), tw(6240), tw(4695));
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1000);
    lvData->AgregarColumna(QStringLiteral("Proveedor"), 3500);
    lvData->AgregarColumna(QStringLiteral("Monto"), 1440, QString(), Qt::AlignRight);

    cSalida = new QPushButton(QStringLiteral("Salida"), this);
    cSalida->setObjectName(QStringLiteral("cSalida"));
    cSalida->setGeometry(tw(5040), tw(5460), tw(1320), tw(495));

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
    GetGastos();
}

void frmMov_PagoGastos::Activar() { GetGastos(); }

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
    QTreeWidgetItem* fila = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
    // The first write creates and loads the detail; it reads its list when
    // it becomes active, with these values in place.
    Ventana* detalle = Ventanas::obtener(QStringLiteral("frmMov_PagoGastosData"));
    if (!detalle) return;
    if (auto* moneda = detalle->control<QLabel>(QStringLiteral("Moneda"))) moneda->setText(cbMoneda->currentText());
    if (auto* proveedor = detalle->control<QLabel>(QStringLiteral("Proveedor"))) {
        proveedor->setText(ListView::SubItem(fila, 1));
        SetTag(proveedor, ListView::SubItem(fila, 0));
    }
    AbrirHija(detalle);
}

void frmMov_PagoGastos::AlCerrar() { MostrarMenu(); }

}  // namespace orv
