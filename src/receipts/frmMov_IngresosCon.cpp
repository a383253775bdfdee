/*
 * Workbench for receiving purchase orders into warehouses, built from three linked lists: the
 * orders matching the filter, the selected order's lines, and the selected line's lots and
 * warehouses. Selecting an order reloads its lines, and selecting a line reloads its lots; each
 * list keeps its key in a hidden first column. The window's Tag picks the mode: "E" records the
 * receipt here and publishes its stock movements one by one, "L" checks the lots and then opens
 * the invoice window, "X" goes straight to the invoice. A refused movement leaves m_ingresoDe and
 * m_siguiente set, so the next Grabar on the same order resumes there.
 */
#include "receipts/frmMov_IngresosCon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "receipts/arMov_Imp.h"
#include "receipts/comun.h"

namespace orv {

using namespace recepcion;

namespace {

// A heading band over a list: centred bold text on yellow.
QLabel* Banda(QLabel* l) {
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, vbColor(0x00C0FFFF));
    l->setPalette(p);
    return Resaltar(l);
}

// A list with its headings, the first column (the id) hidden.
ListView* Lista(ListView* lv, const QStringList& encabezados) {
    for (const QString& e : encabezados) lv->AgregarColumna(e);
    // Column 0 holds the row's key (the order number, line id or lot id) and is kept hidden. The
    // fill methods hide it again after autofitting.
    lv->setAnchoColumna(0, 0);
    return lv;
}

}  // namespace

frmMov_IngresosCon::frmMov_IngresosCon() : Ventana(QStringLiteral("frmMov_IngresosCon")) {
    setWindowTitle(QStringLiteral("Ingresos a Bodega"));
    setFixedSize(tw(14220), tw(8175));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    auto* titulo = Rotulo(this, QStringLiteral("•  Ingresos a Bodega"), {120, 60, 8000, 360}, QStringLiteral("lTitulo"));
    titulo->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    Rotulo(this, QStringLiteral("Ingrese No. de Orden o Proveedor para Filtrar y Presione Enter:"), {120, 480, 6000, 240});
    Consulta = Caja(this, QStringLiteral("Consulta"), {6180, 450, 6000, 300}, 100);
    SeleccionarAlEnfocar(Consulta);

    lvCab = Lista(Colocar(new ListView(QStringLiteral("lvCab"), this), {120, 840, 13980, 2100}),
                  {QStringLiteral("Int"), QStringLiteral("Orden"), QStringLiteral("Proveedor"), QStringLiteral("FDA"),
                   QStringLiteral("DUA"), QStringLiteral("Observaciones")});
    Banda(Rotulo(this, QStringLiteral("PRODUCTOS"), {120, 3000, 13980, 240}));
    lvDet = Lista(Colocar(new ListView(QStringLiteral("lvDet"), this), {120, 3270, 13980, 2070}),
                  {QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Articulo"), QStringLiteral("Presentacion"),
                   QStringLiteral("Proveedor"), QStringLiteral("Cantidad")});
    Banda(Rotulo(this, QStringLiteral("LOTES Y BODEGAS"), {120, 5400, 13980, 240}));
    lvLotes = Lista(Colocar(new ListView(QStringLiteral("lvLotes"), this), {120, 5670, 13980, 1800}),
                    {QStringLiteral("ID"), QStringLiteral("Lote"), QStringLiteral("Fecha Prod."), QStringLiteral("Fecha Ven."),
                     QStringLiteral("Cantidad"), QStringLiteral("Bodega")});
    // This hidden list holds state, not display. It keeps each movement's id, number and warehouse
    // from the receipt call, for PublicarMovimientos and the printing loop.
    lvIngresos = Lista(Colocar(new ListView(QStringLiteral("lvIngresos"), this), {0, 0, 100, 100}),
                       {QStringLiteral("IDM"), QStringLiteral("Num"), QStringLiteral("Bod")});
    lvIngresos->hide();

    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {10260, 7590, 1215, 435});
    auto* cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), {11580, 7590, 1215, 435});
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {12900, 7590, 1215, 435});
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });

    // Enter in the filter reruns the order query with the typed text, and the key is consumed.
    alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (!EsEnter(e)) return false;
        GetEnc();
        return true;
    });
    // Down arrow moves to the orders only when there are some, and the key is consumed either way.
    alTecla(Consulta, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down) return false;
        if (lvCab->ListItems() > 0) lvCab->setFocus();
        return true;
    });
    on(lvCab, &ListView::ItemClick, [this] { GetDetalle(); });
    // Enter moves focus down to the lines, and Escape moves it back up to the filter.
    alTecla(lvCab, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            lvDet->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Consulta->setFocus();
            return true;
        }
        return false;
    });
    on(lvDet, &ListView::ItemClick, [this] { GetLot(); });
    alTecla(lvDet, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            // Orders in mode "X" take only the invoice, so Enter shows a message instead of
            // opening the lots window.
            if (Tag == QLatin1String("X"))
                MsgError(QStringLiteral("En este tipo de orden solo debe ingresar la factura, presione grabar"));
            else if (lvDet->ListItems() > 0)
                AbrirLotes();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            lvCab->setFocus();
            return true;
        }
        return false;
    });
    alTecla(lvLotes, FaseTecla::Arriba, [this](QKeyEvent* e) {
        // Delete removes the selected lot after confirmation.
        if (e->key() != Qt::Key_Delete) return false;
        EliminarLote();
        return true;
    });
}

void frmMov_IngresosCon::Activar() {
    // The orders load only on the first activation, so coming back from a child window keeps the
    // filter and the selection.
    if (m_leida) return;
    m_leida = true;
    GetEnc();
}

QString frmMov_IngresosCon::NumeroSeleccionado() const {
    QTreeWidgetItem* it = lvCab->selectedItem();
    // Column 0 of the selected order holds its internal number. With no selection the result is
    // empty.
    return it ? it->text(0) : QString();
}

void frmMov_IngresosCon::GetEnc() {
    // The mode picks the query: "E" uses option P, "L" uses 27, and any other tag uses 40. Only
    // mode "E" fills the DUA column.
    const QString opcion = Tag == QLatin1String("E")   ? QStringLiteral("P")
                           : Tag == QLatin1String("L") ? QStringLiteral("27")
                                                       : QStringLiteral("40");
    // Lots, orders and, below, lines are all cleared before refilling, so no rows from the
    // previous query remain.
    lvLotes->Clear();
    lvCab->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), opcion)
                                      .p(QStringLiteral("Consulta"), Consulta->text()));
    const bool importacion = Tag == QLatin1String("E");
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvCab->AgregarItem(rs.valor(r, "NUMERO").str(),
                           {rs.valor(r, "OC").str(), rs.valor(r, "NOMBRE").str(), Fecha(rs.valor(r, "FDA")),
                            importacion ? rs.valor(r, "DUA").str() : QString(), rs.valor(r, "Notas").str()});
    AutoAjustarColumnas(lvCab);
    // Autofit would widen the hidden key column, so its width is set back to 0 before the headings
    // are widened.
    lvCab->setAnchoColumna(0, 0);
    EnsancharEncabezados(lvCab);
    lvDet->Clear();
    // Lines cascade to lots: GetDetalle ends by calling GetLot.
    if (lvCab->ListItems() > 0) GetDetalle();
}

void frmMov_IngresosCon::GetDetalle() {
    if (lvCab->ListItems() == 0) return;
    lvDet->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "Q")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(NumeroSeleccionado()))));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvDet->AgregarItem(rs.valor(r, "IDTABLA").str(),
                           {rs.valor(r, "IDARTICULO").str(), rs.valor(r, "DESCRIPCION").str(),
                            rs.valor(r, "PRESENTACION").str(), rs.valor(r, "Proveedor").str(),
                            FormatoNumero(rs.valor(r, "CANTIDAD_D").num(), QStringLiteral("##,##0.0000"))});
    AutoAjustarColumnas(lvDet);
    lvDet->setAnchoColumna(0, 0);
    EnsancharEncabezados(lvDet);
    // The quantity column is then fixed at 800.
    lvDet->setAnchoColumna(5, 800);
    lvLotes->Clear();
    if (lvDet->ListItems() > 0) GetLot();
}

void frmMov_IngresosCon::GetLot() {
    if (lvDet->ListItems() == 0) return;
    QTreeWidgetItem* linea = lvDet->selectedItem();
    // Lots need a selected line. Without one, the lot list keeps its rows.
    if (!linea) return;
    lvLotes->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "W")
                                      .p(QStringLiteral("IDTABLA"), qint64(ValNumero(linea->text(0)))));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvLotes->AgregarItem(rs.valor(r, "IDTABLA").str(),
                             {rs.valor(r, "NUMERO_LOTE").str(), Fecha(rs.valor(r, "FECHA_PRODUCCION")),
                              Fecha(rs.valor(r, "FECHA_VENCIMIENTO")),
                              FormatoNumero(rs.valor(r, "CANTIDAD").num(), QStringLiteral("##,##0.0000")),
                              rs.valor(r, "NOMBRE").str()});
    AutoAjustarColumnas(lvLotes);
    lvLotes->setAnchoColumna(0, 0);
    EnsancharEncabezados(lvLotes);
    lvLotes->setAnchoColumna(4, 800);
}

bool frmMov_IngresosCon::LotesCompletos() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "X")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(NumeroSeleccionado()))));
    // The order is complete when option X reports a CHK of zero. An empty result counts as
    // incomplete.
    return !rs.vacio() && rs.valor(0, "CHK").num() == 0;
}

void frmMov_IngresosCon::EliminarLote() {
    QTreeWidgetItem* split = lvLotes->selectedItem();
    if (!split) return;
    if (!Preguntar(QStringLiteral("Desea eliminar el registro seleccionado?"), QStringLiteral("Eliminar"))) return;
    // The lot is deleted by its own key from the hidden column, and then the selected line's lots
    // are reloaded.
    Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                 .p(QStringLiteral("OPCION"), "N")
                 .p(QStringLiteral("IDTABLA"), qint64(ValNumero(split->text(0)))));
    GetLot();
}

void frmMov_IngresosCon::AbrirLotes() {
    QTreeWidgetItem* linea = lvDet->selectedItem();
    if (!linea) return;
    Ventana* lotes = Ventanas::obtener(QStringLiteral("frmMov_IngresosLotes"));
    if (!lotes) return;
    // The lots window gets the line's key in its Tag. Its Codigo, Articulo and Presentacion
    // captions come from columns 1 to 3, matched by object name.
    lotes->Tag = linea->text(0);
    const char* etiquetas[] = {"Codigo", "Articulo", "Presentacion"};
    for (int i = 0; i < 3; ++i)
        if (auto* l = lotes->control<QLabel>(QString::fromLatin1(etiquetas[i]))) l->setText(linea->text(i + 1));
    AbrirHija(lotes);
}

void frmMov_IngresosCon::Imprimir() {
    if (lvCab->ListItems() == 0) return;
    Ventana* chk = Ventanas::obtener(QStringLiteral("frmMov_IngresosCheckList"));
    if (!chk) return;
    // The check-list window reads this Numero caption when it activates, so the caption must be
    // set before opening.
    if (auto* l = chk->control<QLabel>(QStringLiteral("Numero"))) l->setText(NumeroSeleccionado());
    AbrirHija(chk);
}

void frmMov_IngresosCon::AbrirFactura(bool deshabilitar) {
    Ventana* factura = Ventanas::obtener(QStringLiteral("frmMov_IngresosLocal"));
    if (!factura) return;
    factura->Tag = NumeroSeleccionado();
    // Mode "L" opens the invoice through AbrirHija; mode "X" shows it through Mostrar.
    if (deshabilitar)
        AbrirHija(factura);
    else
        factura->Mostrar();
}

void frmMov_IngresosCon::Grabar() {
    if (lvCab->ListItems() == 0 || NumeroSeleccionado().isEmpty()) return;  // every mode needs an order
    // Mode "X" skips the lot check, since only the invoice is entered.
    if (Tag == QLatin1String("X")) {
        AbrirFactura(false);
        return;
    }
    if (!LotesCompletos()) {
        MsgBox(QStringLiteral("Hay producto pendiente de asignar Lote/Bodega no se puede efectuar el ingreso"),
               QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    // Mode "L" needs every line's lots assigned, and then enters through the invoice window.
    if (Tag == QLatin1String("L")) {
        AbrirFactura(true);
        return;
    }
    if (Tag != QLatin1String("E")) return;

    const QString numero = NumeroSeleccionado();
    // A receipt stopped by a refused movement goes on from that movement:
    // it is recorded already, so no note and no new receipt.
    if (m_ingresoDe == numero && m_siguiente >= 0 && m_siguiente < lvIngresos->ListItems()) {
        if (!PublicarMovimientos(m_siguiente)) return;
    } else {
        const QString oc = lvCab->selectedItem()->text(1);
        const QString nota =
            InputBox(QStringLiteral("NOTAS:"), QStringLiteral("MAXIMO 255 CARACTERES"), QStringLiteral("OC: ") + oc).left(255);
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                          .p(QStringLiteral("OPCION"), "L")
                                          .p(QStringLiteral("NUMERO"), qint64(ValNumero(numero)))
                                          .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                                          .p(QStringLiteral("FISCAL"), 0)
                                          .p(QStringLiteral("NOTAS"), nota));
        if (rs.vacio()) return;
        const qint64 error = rs.valor(0, "ERROR").entero();
        // ERROR 1 and ERROR 2 both stop the receipt; they differ only in the box title.
        if (error == 1) {
            MsgBox(rs.valor(0, "ERRDESC").str(), QStringLiteral("ERROR"), MsgIcon::Information);
            return;
        }
        if (error == 2) {
            MsgBox(rs.valor(0, "ERRDESC").str(), QStringLiteral("Info"), MsgIcon::Information);
            return;
        }
        // With the SAP parameter set to "S", the receipt ends here: no movement is published or
        // printed from this window.
        if (LeerParametro(QStringLiteral("SAP")) == QLatin1String("S")) {
            MsgInfo(QStringLiteral("Ingreso Operado exitosamente, el mismo se cargara en definitivo al momento que la "
                                   "orden sea costeada"));
            return;
        }
        lvIngresos->Clear();
        // One hidden row is added per result row, holding its movement id, number and warehouse.
        for (int r = 0; r < rs.RecordCount(); ++r)
            lvIngresos->AgregarItem(rs.valor(r, "IDMOVIMIENTO").str(),
                                    {rs.valor(r, "NUMERO").str(), rs.valor(r, "IDBODEGA").str()});
        // Set before publishing, so that a refusal can be resumed for this order.
        m_ingresoDe = numero;
        if (!PublicarMovimientos(0)) return;
    }
    // Reached only when every movement is published. Clearing the state makes the next Grabar
    // start a new receipt.
    m_ingresoDe.clear();
    m_siguiente = -1;

    if (FMode == QLatin1String("F"))
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("Opcion"), "14")
                     .p(QStringLiteral("Numero"), qint64(ValNumero(numero))));

    // The state of one movement at a time: one call per movement, which the
    // connection keeps prepared.
    for (int i = 1; i <= lvIngresos->ListItems(); ++i) {
        QTreeWidgetItem* it = lvIngresos->Item(i);
        const qint64 id = qint64(ValNumero(it->text(0)));
        const qint64 num = qint64(ValNumero(it->text(1)));
        const QString bodega = it->text(2);
        const Recordset est = Ejecutar(Command::proc(QStringLiteral("ruxGetMovInv"))
                                           .p(QStringLiteral("OPCION"), "R")
                                           .p(QStringLiteral("IDMOVIMIENTO"), id)
                                           .p(QStringLiteral("IDBODEGA"), bodega)
                                           .p(QStringLiteral("NUMERO"), num));
        // A movement is printed unless its state query comes back empty or reports "P".
        if (!est.vacio() && est.valor(0, "Estado").str() != QLatin1String("P")) ImprimirIngreso(id, num, bodega);
    }
    close();
}

bool frmMov_IngresosCon::PublicarMovimientos(int desde) {
    // desde is 0-based while ListView items are 1-based, hence Item(i + 1).
    for (int i = desde; i < lvIngresos->ListItems(); ++i) {
        QTreeWidgetItem* it = lvIngresos->Item(i + 1);
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetMovInvDet"))
                                          .p(QStringLiteral("IDMOVIMIENTO"), qint64(ValNumero(it->text(0))))
                                          .p(QStringLiteral("NUMERO"), qint64(ValNumero(it->text(1))))
                                          .p(QStringLiteral("IDBODEGA"), it->text(2)));
        // The procedure's MSG is shown for every movement, whatever its outcome.
        MsgBox(rs.valor(0, "MSG").str(), QStringLiteral("ERROR"), MsgIcon::Information);
        if (rs.valor(0, "ERROR").num() > 0) {
            // The refused movement's own index is kept, so the resume starts with it rather than
            // after it.
            m_siguiente = i;
            return false;
        }
    }
    return true;
}

// Closing the window returns to the main menu.
void frmMov_IngresosCon::AlCerrar() { MostrarMenu(); }

}  // namespace orv
