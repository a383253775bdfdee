/*
 * Lists the orders for the filter currently set in the query window. Cargar reads that window's
 * supplier, state and date controls by object name, calls option A of ruxGetOrdenesCompra and
 * shows each order's OC, date and number. On closing, control returns to the documents window if
 * it is loaded.
 */
#include "orders/query/frmCon_OrdenesConVarias.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/listview.h"

namespace orv {

frmCon_OrdenesConVarias::frmCon_OrdenesConVarias() : Ventana(QStringLiteral("frmCon_OrdenesConVarias")) {
    setWindowTitle(QStringLiteral("Ordenes de Compra"));
    setFixedSize(tw(5400), tw(5700));
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(120), tw(5160), tw(5460));
    lvData->AgregarColumna(QStringLiteral("O.C."), 1800);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1500);
    lvData->AgregarColumna(QStringLiteral("Numero"), 1400);
}

void frmCon_OrdenesConVarias::Cargar() {
    Ventana* consulta = Ventanas::cargada(QStringLiteral("frmCon_OrdenesCon"));
    auto* proveedor = consulta ? consulta->control<QLineEdit>(QStringLiteral("Proveedor")) : nullptr;
    auto* estado = consulta ? consulta->control<QComboBox>(QStringLiteral("cbEstado")) : nullptr;
    auto* del = consulta ? consulta->control<DatePicker>(QStringLiteral("fDel")) : nullptr;
    auto* al = consulta ? consulta->control<DatePicker>(QStringLiteral("fAl")) : nullptr;
    lvData->Clear();
    // If the query window is not loaded or any of its four controls is missing, the list stays
    // empty.
    if (!proveedor || !estado || !del || !al) return;
    // Neither the user nor the order type is sent.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("NOMPROV"), proveedor->text())
                                      .p(QStringLiteral("ESTADO"), estado->currentText().left(1))
                                      .p(QStringLiteral("FDel"), del->Value())
                                      .p(QStringLiteral("FAl"), al->Value()));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // A null date shows as an empty cell.
        const Campo f = rs.valor(r, "Fecha");
        lvData->AgregarItem(rs.valor(r, "OC").str(),
                            {f.esNulo() ? QString() : FormatoFecha(f.fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                             rs.valor(r, "Numero").str()});
    }
}

void frmCon_OrdenesConVarias::AlCerrar() {
    if (Ventana* docs = Ventanas::cargada(QStringLiteral("frmCon_OrdenesConDocs"))) Devolver(docs);
}

}  // namespace orv
