/*
 * Shows the transit warehouses returned by the server in a two-column list and, once closed, hands
 * control back to the receipt workbench and refreshes it. Loading goes through the Cargar
 * override, which clears the list before filling it, so a repeated load never piles up rows.
 */
#include "receipts/frmMov_IngresosTrans.h"

#include <QPushButton>

#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_IngresosTrans::frmMov_IngresosTrans() : Ventana(QStringLiteral("frmMov_IngresosTrans")) {
    setWindowTitle(QStringLiteral("Ingreso a Bodega de Transito"));
    setFixedSize(tw(8445), tw(4830));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00FFC0C0));
    setPalette(pal);
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1200);
    lvData->AgregarColumna(QStringLiteral("Bodega"), 6000);
    lvData->setGeometry(tw(120), tw(120), tw(8205), tw(3900));
    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {5790, 4200, 1215, 435});
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {7110, 4200, 1215, 435});
    on(btActualizar, &QPushButton::clicked, [this] {
        if (lvData->ListItems() == 0) close();
    });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_IngresosTrans::Cargar() { CargarBodegasTransito(); }

void frmMov_IngresosTrans::CargarBodegasTransito() {
    lvData->Clear();
    // Each row's key is the warehouse id and its single sub-item the name, in the order the server
    // returns them.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("Opcion"), "J"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IdBodega").str(), {rs.valor(r, "Nombre").str()});
}

void frmMov_IngresosTrans::AlCerrar() {
    // Nothing happens on close unless the workbench is loaded; GetEnc is invoked by name with a
    // direct connection, so the refresh finishes before the close carries on.
    if (Ventana* con = Ventanas::cargada(QStringLiteral("frmMov_IngresosCon"))) {
        Devolver(con);
        QMetaObject::invokeMethod(con, "GetEnc", Qt::DirectConnection);
    }
}

}  // namespace orv
