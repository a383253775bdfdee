// The order editor's lists: the lines tab, the required documents and the
// freight lines. Each change is written at once by its own call.
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include "core/session.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesData.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"

namespace orv {

namespace {

// The option's parameter is spelled as each call has always spelled it.
Command Ordenes(const QString& opcion, const char* nombre = "OPCION") {
    // Builds a call to the order read procedure with the option under the given parameter name.
    // Lettered options (D, E) keep the default "OPCION"; numbered ones (23) pass "Opcion" with
    // "Numero".
    return Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QString::fromLatin1(nombre), opcion);
}
// The write procedure takes its option the same way: E, F and G under "OPCION", and 13 and 16
// under "Opcion".
Command GrabarOrdenes(const QString& opcion, const char* nombre = "OPCION") {
    return Command::proc(QStringLiteral("ruxSetOrdenesCompra")).p(QString::fromLatin1(nombre), opcion);
}

}  // namespace

// ------------------------------------------------------------------ lines

void frmMov_OrdenesData::GetLineas() {
    // Both views are emptied before the read, so a reload replaces the lines instead of adding to
    // them.
    lvData->Clear();
    const Recordset rs = Ejecutar(Ordenes(QStringLiteral("D")).p(QStringLiteral("NUMERO"), numeroOrden()));
    // Cuts the template grid back to row 0, so each AddItem below puts the lines from row 1 on.
    vsData->setRows(1);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        auto v = [&](const char* col) { return rs.valor(i, QString::fromLatin1(col)); };
        // A null presentation shows as "Error" in the list and the grid alike, so the line still
        // appears.
        const QString presentacion = v("PRESENTACION").esNulo() ? QStringLiteral("Error") : v("PRESENTACION").str();
        // List columns: 0 IDTABLA, 1 IDARTICULO, 2 ARTICULO, 3 presentation, 4 CPROV, 5 DPROV, 6
        // quantity (2 decimals), 7 price (4 decimals), 8 IdArancel, 9 Partida. eliminarLinea and
        // modificarLinea read them back by these positions.
        lvData->AgregarItem(v("IDTABLA").str(),
                            {v("IDARTICULO").str(), v("ARTICULO").str(), presentacion, v("CPROV").str(),
                             v("DPROV").str(), FormatoNumero(v("CANTIDAD").num(), QStringLiteral("##,##0.00")),
                             FormatoNumero(v("PRECIO").num(), QStringLiteral("##,##0.0000")), v("IdArancel").str(),
                             v("Partida").str()});
        // The grid row is one tab-joined string with an empty first cell, and it takes quantity
        // and price unformatted, unlike the list.
        vsData->AddItem(QStringList{QString(), v("IdPresentacion").str(), v("IdArticulo").str(), v("Articulo").str(),
                                    presentacion, v("CProv").str(), v("DProv").str(), v("Cantidad").str(),
                                    v("Precio").str()}
                            .join(QLatin1Char('\t')));
    }
}

// Acts only on tab 1 while the order is in state P. The picker depends on IdCliente, and the order
// counts as changed as soon as the picker opens, whether or not a line gets added.
void frmMov_OrdenesData::agregarLinea() {
    if (sTab->Tab() != 1 || !enProceso()) return;
    AbrirHija(Ventanas::obtener(IdCliente == 23 ? QStringLiteral("frmMov_OCoArtCon2") : QStringLiteral("frmMov_OcoArtCon")));
    HayCambios = true;
}

void frmMov_OrdenesData::eliminarLinea() {
    // Needs the same tab and state, a non-empty list and a selected item.
    if (sTab->Tab() != 1 || !enProceso() || lvData->ListItems() == 0) return;
    QTreeWidgetItem* item = lvData->selectedItem();
    if (!item) return;
    if (!Preguntar(QStringLiteral("Desea eliminar esta linea?"), QStringLiteral("Eliminar?"), MsgIcon::None)) return;
    // Deletes by the IDTABLA kept in column 0, then rereads the lines so the list matches what was
    // stored.
    Ejecutar(GrabarOrdenes(QStringLiteral("E")).p(QStringLiteral("IDTABLA"), item->text(0).toLongLong()));
    GetLineas();
    HayCambios = true;
}

void frmMov_OrdenesData::modificarLinea() {
    if (sTab->Tab() != 1 || !enProceso() || lvData->ListItems() == 0) return;
    QTreeWidgetItem* item = lvData->selectedItem();
    if (!item) return;
    auto* ed = Ventanas::obtener<frmMov_OcoArtData>(QStringLiteral("frmMov_OcoArtData"));
    if (!ed) return;
    // 0 tells the line editor it edits an existing line; its Tag receives that line's IDTABLA.
    NuevoRegistro = 0;
    ed->IdArticulo->setText(item->text(1));
    ed->Descripcion->setText(item->text(2));
    ed->Presentacion->setText(item->text(3));
    ed->CODIGO_PROVEEDOR->setText(item->text(4));
    ed->DESCRIPCION_PROVEEDOR->setText(item->text(5));
    ed->Cantidad->setText(item->text(6));
    ed->Precio->setText(item->text(7));
    ed->Tag = item->text(0);
    // Column 8 (IdArancel) goes into the tariff field's tag and column 9 (Partida) into its text.
    SetTag(ed->IdArancel, item->text(8));
    ed->IdArancel->setText(item->text(9));
    if (IdCliente == 23) ed->OcultarArancel();
    AbrirHija(ed);
    HayCambios = true;
}

void frmMov_OrdenesData::limpiarLineas() {
    if (!Preguntar(QStringLiteral("Desea eliminar todos los articulos de la orden?"), QStringLiteral("Eliminar?"),
                   MsgIcon::Question))
        return;
    // Option 16 removes every line of the order by its number, after the confirmation above.
    Ejecutar(GrabarOrdenes(QStringLiteral("16"), "Opcion").p(QStringLiteral("Numero"), numeroOrden()));
    GetLineas();
}

// ------------------------------------------------------------------ required documents

void frmMov_OrdenesData::GetRequisitos() {
    // Option A gives the whole requirement catalogue; each entry then gets its own query for this
    // order's mark.
    const Recordset catalogo = Ejecutar(Command::proc(QStringLiteral("ruxGetRequisitosCompra"))
                                            .p(QStringLiteral("OPCION"), QStringLiteral("A")));
    lvDocumentos->Clear();
    // The order family answers the mark of one requirement at a time: one
    // call per requirement, which the connection keeps prepared; the rows
    // then go into the list at once.
    QList<ListView::Fila> filas;
    // Kept in step with filas by index, so the check for row i is applied to items[i] once all the
    // rows are added.
    QVector<bool> requeridos;
    filas.reserve(catalogo.RecordCount());
    requeridos.reserve(catalogo.RecordCount());
    for (int i = 0; i < catalogo.RecordCount(); ++i) {
        const QString id = catalogo.valor(i, QStringLiteral("IDREQUISITO")).str();
        // Row text: DESCRIPCION_E first, then DESCRIPCION_I, then the id in column 2, which
        // marcarRequisito reads back.
        filas.append({catalogo.valor(i, QStringLiteral("DESCRIPCION_E")).str(),
                      {catalogo.valor(i, QStringLiteral("DESCRIPCION_I")).str(), id},
                      QString()});
        const Recordset marca = Ejecutar(Ordenes(QStringLiteral("E"))
                                             .p(QStringLiteral("NUMERO"), numeroOrden())
                                             .p(QStringLiteral("IDREQUISITO"), id.toLongLong()));
        // Checked only when the answer has a row with EXISTE equal to 1. An empty answer or any
        // other value leaves the item unchecked.
        requeridos.append(!marca.vacio() && marca[QStringLiteral("EXISTE")].entero() == 1);
    }
    const QList<QTreeWidgetItem*> items = lvDocumentos->AgregarItems(filas);
    for (qsizetype i = 0; i < items.size(); ++i) lvDocumentos->setChecked(items[i], requeridos[i]);
}

// Reads the item's check state as it is after the toggle. A checked item is written with F and an
// unchecked one with G, both keyed by order number and the requirement id in column 2.
void frmMov_OrdenesData::marcarRequisito(QTreeWidgetItem* item) {
    if (!item) return;
    lvDocumentos->setSelectedItem(item);
    const bool marcado = ListView::Checked(item);
    Ejecutar(GrabarOrdenes(marcado ? QStringLiteral("F") : QStringLiteral("G"))
                 .p(QStringLiteral("NUMERO"), numeroOrden())
                 .p(QStringLiteral("IDREQUISITO"), item->text(2).toLongLong()));
    HayCambios = true;
}

// ------------------------------------------------------------------ freight

void frmMov_OrdenesData::GetFletes() {
    // Row 0 never holds data. Freight lines start at row 1, which filaFleteElegida relies on.
    vsFlete->setRows(1);
    const Recordset rs = Ejecutar(Ordenes(QStringLiteral("23"), "Opcion").p(QStringLiteral("Numero"), numeroOrden()));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        auto v = [&](const char* col) { return rs.valor(i, QString::fromLatin1(col)); };
        // Each record becomes a new last row. Column 1 holds IdTabla, which the modify and delete
        // actions read for the current row.
        const int r = vsFlete->Rows();
        vsFlete->setRows(r + 1);
        vsFlete->setTextMatrix(r, 1, v("IdTabla").str());
        vsFlete->setTextMatrix(r, 2, v("Transporte").str());
        vsFlete->setTextMatrix(r, 3, v("TipoFleteDesc").str());
        vsFlete->setTextMatrix(r, 4, v("DestinoCubierto").str());
        // Valor is shown as "#,###.##". In column 7, only Incluido "S" shows "Si"; any other value
        // shows "No".
        vsFlete->setTextMatrix(r, 5, FormatoNumero(v("Valor").num(), QStringLiteral("#,###.##")));
        vsFlete->setTextMatrix(r, 6, v("Moneda").str());
        vsFlete->setTextMatrix(r, 7, v("Incluido").str() == QLatin1String("S") ? QStringLiteral("Si")
                                                                               : QStringLiteral("No"));
    }
    vsFlete->AutoSize(1, 7);
}

// True only with at least one data row and the cursor off row 0. An empty grid has Rows() 1 and
// gives false.
bool frmMov_OrdenesData::filaFleteElegida() const { return vsFlete->Rows() >= 2 && vsFlete->Row() > 0; }

void frmMov_OrdenesData::agregarFlete() {
    Ventana* fletes = Ventanas::obtener(QStringLiteral("frmMov_OrdenesFletes"));
    if (!fletes) return;
    // -1 makes the freight window skip loading on activation and save a new line with option 11.
    NuevoRegistro = -1;
    AbrirHija(fletes);
}

void frmMov_OrdenesData::modificarFlete() {
    if (!filaFleteElegida()) return;
    Ventana* fletes = Ventanas::obtener(QStringLiteral("frmMov_OrdenesFletes"));
    if (!fletes) return;
    // 0 with Tag set to the row's IdTabla makes the freight window load that line when it
    // activates and save it with option 12.
    NuevoRegistro = 0;
    fletes->Tag = vsFlete->TextMatrix(vsFlete->Row(), 1);
    AbrirHija(fletes);
}

void frmMov_OrdenesData::eliminarFlete() {
    if (!filaFleteElegida()) return;
    if (!Preguntar(QStringLiteral("Desea eliminar esta linea de Flete"), QStringLiteral("Eliminar"), MsgIcon::Question))
        return;
    // Option 13 deletes the line by IdTabla and also sends the current user. The grid is then
    // reread.
    Ejecutar(GrabarOrdenes(QStringLiteral("13"), "Opcion")
                 .p(QStringLiteral("IdUsuario"), UsuarioActual)
                 .p(QStringLiteral("IdTabla"), vsFlete->TextMatrix(vsFlete->Row(), 1).toLongLong()));
    GetFletes();
}

}  // namespace orv
