/*
 * Splits the pending quantity of one order line, whose id is in Tag, into one lot and one
 * warehouse per save. Activar reads the pending quantity and closes at once when none is left.
 * Otherwise it loads the lots of the article in Codigo, filtered by Consulta, and the user's
 * warehouses. Grabar checks the typed quantity against the pending one stored in Cantidad's tag
 * and requires a chosen lot. It records the split with option M, using the order selected in the
 * workbench's lvCab, then closes. AlCerrar makes the workbench reread its splits. Enter moves
 * forward through quantity, filter, lots, warehouses and Grabar, and Escape steps back.
 */
#include "receipts/frmMov_IngresosLotes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "receipts/comun.h"

namespace orv {

using namespace recepcion;

namespace {

// Quantities are compared as the database keeps them: four decimals.
double Redondo4(double v) { return std::round(v * 10000.0) / 10000.0; }

}  // namespace

frmMov_IngresosLotes::frmMov_IngresosLotes() : Ventana(QStringLiteral("frmMov_IngresosLotes")) {
    setWindowTitle(QStringLiteral("Seleccion de Lotes"));
    setFixedSize(tw(11400), tw(6600));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    Rotulo(this, QStringLiteral("Código:"), {120, 120, 1200, 285});
    // Codigo's text is the article id that GetLotes filters by and AgregarLote passes to the lot
    // editor.
    Codigo = Resaltar(Rotulo(this, QString(), {1380, 120, 2400, 285}, QStringLiteral("Codigo")));
    Rotulo(this, QStringLiteral("Artículo:"), {120, 420, 1200, 285});
    Articulo = Resaltar(Rotulo(this, QString(), {1380, 420, 9800, 285}, QStringLiteral("Articulo")));
    Rotulo(this, QStringLiteral("Presentacion:"), {120, 720, 1245, 285});
    Presentacion = Resaltar(Rotulo(this, QString(), {1380, 720, 9800, 285}, QStringLiteral("Presentacion")));
    Rotulo(this, QStringLiteral("Cantidad:"), {120, 1050, 1200, 285});
    Cantidad = Caja(this, QStringLiteral("Cantidad"), {1380, 1020, 1800, 315});
    Cantidad->setAlignment(Qt::AlignRight);
    // Digits and one decimal point: a pending quantity with decimals can be
    // assigned whole.
    FiltrarTeclas(Cantidad, {Filtro::Decimal});
    SeleccionarAlEnfocar(Cantidad);

    Resaltar(Rotulo(this, QStringLiteral("LOTE"), {120, 1470, 6300, 285}))->setAlignment(Qt::AlignCenter);
    Consulta = Caja(this, QStringLiteral("Consulta"), {120, 1770, 6300, 315});
    Consulta->setToolTip(QStringLiteral("Ingrese un dato y presione enter para filtrar los lotes"));
    SeleccionarAlEnfocar(Consulta);
    vsData = new Grid(QStringLiteral("vsData"), this);
    // Column 0 is a fixed margin. Hidden column 1 holds the IdLote that Grabar sends, column 2 the
    // lot number used by the type-ahead search, and columns 3 and 4 the dates.
    vsData->setCols(5);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const char* encabezados[] = {"", "IdLote", "Numero de Lote", "Fecha P.", "Fecha V."};
    for (int c = 0; c < 5; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(encabezados[c]));
    vsData->setColWidth(0, 240);
    vsData->setColHidden(1, true);
    vsData->setEditable(false);
    vsData->setSeleccionPorFila(true);
    vsData->setOrdenarAlClic(true);
    vsData->setGeometry(tw(120), tw(2130), tw(6300), tw(3600));
    auto* cAgregar = Boton(this, QStringLiteral("cAgregar"), QStringLiteral("Agregar Lote"), {120, 5820, 1500, 435});

    Resaltar(Rotulo(this, QStringLiteral("BODEGA"), {6600, 1470, 4680, 285}))->setAlignment(Qt::AlignCenter);
    lvBodegas = new ListView(QStringLiteral("lvBodegas"), this);
    lvBodegas->AgregarColumna(QStringLiteral("Codigo"), 900);
    lvBodegas->AgregarColumna(QStringLiteral("Bodega"), 3500);
    lvBodegas->setGeometry(tw(6600), tw(1770), tw(4680), tw(3960));

    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {8760, 5820, 1215, 435});
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {10065, 5820, 1215, 435});

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
    on(cAgregar, &QPushButton::clicked, [this] { AgregarLote(); });

    alTecla(Cantidad, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            Consulta->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    });
    alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            GetLotes();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Cantidad->setFocus();
            return true;
        }
        return false;
    });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            lvBodegas->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Consulta->setFocus();
            return true;
        }
        // Any other key goes to the type-ahead search over the lot rows.
        return BuscarAlEscribir(e);
    });
    alEnfocar(vsData, [this] {
        // On gaining the focus with no lot chosen, the first data row is selected at the
        // lot-number column.
        if (vsData->Rows() > 1 && vsData->Row() < 1) vsData->Select(1, 2);
    });
    alTecla(lvBodegas, FaseTecla::Abajo, [this, btActualizar](QKeyEvent* e) {
        if (EsEnter(e)) {
            btActualizar->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            vsData->setFocus();
            return true;
        }
        return false;
    });
    alTecla(btActualizar, FaseTecla::Abajo, [this, btActualizar](QKeyEvent* e) {
        if (EsEnter(e)) {
            btActualizar->click();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            lvBodegas->setFocus();
            return true;
        }
        return false;
    });
}

void frmMov_IngresosLotes::Activar() {
    // AgregarLote sets the flag; clearing it here makes only the first activation after the editor
    // restore the typed quantity.
    const bool deEditor = m_enEditor;
    m_enEditor = false;
    // Taken before GetPendiente overwrites Cantidad with the pending amount.
    const QString tecleado = Cantidad->text();
    if (!GetPendiente()) {
        // Nothing left to split: the window closes at once.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    GetLotes();
    CargarBodegas();
    // Back from the lot editor the quantity typed before stays.
    if (deEditor && !tecleado.isEmpty()) Cantidad->setText(tecleado);
}

bool frmMov_IngresosLotes::GetPendiente() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "V")
                                      .p(QStringLiteral("IDTABLA"), qint64(ValNumero(Tag))));
    // An empty result counts as 0 pending, and the window then closes.
    const double pendiente = rs.vacio() ? 0.0 : rs.valor(0, "CANTIDAD_D").num();
    // The tag keeps up to 15 significant digits for Grabar's check and message, while the box
    // shows four decimals: 2.5 gives tag "2.5" and text "2.5000".
    SetTag(Cantidad, QString::number(pendiente, 'g', 15));
    Cantidad->setText(FormatoNumero(pendiente, QStringLiteral("##,##0.0000")));
    SeleccionarTexto(Cantidad);
    // A pending amount of 0.00004 rounds to 0 and counts as nothing left.
    return Redondo4(pendiente) > 0;
}

void frmMov_IngresosLotes::GetLotes() {
    // Back to the header row only, so each query replaces the previous rows instead of adding to
    // them.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetLotes"))
                                      .p(QStringLiteral("OPCION"), "K")
                                      .p(QStringLiteral("IDARTICULO"), Codigo->text())
                                      .p(QStringLiteral("Consulta"), Consulta->text()));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        const int f = vsData->Rows() - 1;
        vsData->setTextMatrix(f, 1, rs.valor(r, "IdLote").str());
        vsData->setTextMatrix(f, 2, rs.valor(r, "NUMERO_LOTE").str());
        vsData->setTextMatrix(f, 3, Fecha(rs.valor(r, "FECHA_PRODUCCION")));
        vsData->setTextMatrix(f, 4, Fecha(rs.valor(r, "FECHA_VENCIMIENTO")));
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
    // No lot is chosen until the grid gains the focus or a row is clicked.
    vsData->setCurrentCell(-1, -1);
}

void frmMov_IngresosLotes::CargarBodegas() {
    // Lists the warehouses returned by option 27 for the current user.
    lvBodegas->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBodegas"))
                                      .p(QStringLiteral("OPCION"), "27")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvBodegas->AgregarItem(rs.valor(r, "IDBODEGA").str(), {rs.valor(r, "NOMBRE").str()});
}

bool frmMov_IngresosLotes::BuscarAlEscribir(QKeyEvent* e) {
    const QString t = e->text();
    // Only printable text starts a search, and only when there is at least one lot row.
    if (t.isEmpty() || !t.at(0).isPrint() || vsData->Rows() < 2) return false;
    // Keys less than a second apart extend the prefix. "A" then "B" 300 ms later searches "AB",
    // while "C" after a longer pause searches "C" alone.
    if (!m_tecleo.isValid() || m_tecleo.elapsed() > 1000) m_buscado.clear();
    m_tecleo.restart();
    m_buscado += t;
    // Searches the current column when it is 2 or beyond, otherwise the lot-number column. The
    // first row whose text starts with the prefix, ignoring case, is selected.
    const int col = vsData->Col() >= 2 ? vsData->Col() : 2;
    for (int r = 1; r < vsData->Rows(); ++r)
        if (vsData->TextMatrix(r, col).startsWith(m_buscado, Qt::CaseInsensitive)) {
            vsData->Select(r, col);
            break;
        }
    return true;
}

void frmMov_IngresosLotes::Grabar() {
    const double q = ValNumero(Cantidad->text());
    const double p = ValNumero(orv::Tag(Cantidad));
    // Both sides are rounded to four decimals: with 3 pending, 3.00004 passes as 3.0000, but
    // 3.0001 is refused.
    if (Redondo4(q) > Redondo4(p)) {
        MsgBox(QStringLiteral("SOLO ESTAN PENDIENTES DE INGRESAR LOTES ") + orv::Tag(Cantidad) + QStringLiteral(" UNIDADES"),
               QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    // Row 0 is the header and GetLotes leaves no current cell, so a row below 1 means no lot was
    // chosen.
    const int fila = vsData->Row();
    if (fila < 1) {
        MsgBox(QStringLiteral("DEBE SELECCIONAR AL MENOS UN LOTE, DE NO EXISTER LOTES AGREGAR UNO"), QStringLiteral("ERROR"),
               MsgIcon::Information);
        return;
    }
    if (lvBodegas->ListItems() == 0) {
        MsgBox(QStringLiteral("DEBE SELECCIONAR AL MENOS UNA BODEGA DE INGRESO"), QStringLiteral("ERROR"),
               MsgIcon::Information);
        return;
    }
    // A quantity that rounds to 0 records nothing, but the window still closes.
    if (Redondo4(q) != 0) {
        QString orden;
        // The order number is the first column of the workbench's selected order. It stays empty
        // when the workbench, its list or a selection is missing.
        if (Ventana* con = Ventanas::cargada(QStringLiteral("frmMov_IngresosCon")))
            if (auto* lv = con->control<ListView>(QStringLiteral("lvCab")))
                if (QTreeWidgetItem* it = lv->selectedItem()) orden = it->text(0);
        // Sends the selected warehouse's code, or an empty string when none is selected.
        QTreeWidgetItem* bodega = lvBodegas->selectedItem();
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                          .p(QStringLiteral("OPCION"), "M")
                                          .p(QStringLiteral("IDSOURCE"), qint64(ValNumero(Tag)))
                                          .p(QStringLiteral("CANTIDAD"), Redondo4(q))
                                          .p(QStringLiteral("IDLOTE"), qint64(ValNumero(vsData->TextMatrix(fila, 1))))
                                          .p(QStringLiteral("NUMERO"), qint64(ValNumero(orden)))
                                          .p(QStringLiteral("IDBODEGA"), bodega ? bodega->text(0) : QString()));
        // Only an Error column holding text stops the save, and the window then stays open with
        // the message.
        if (rs.tieneColumnas() && rs.columnas().contains(QStringLiteral("Error"), Qt::CaseInsensitive) && !rs.vacio() &&
            !rs.valor(0, "Error").str().isEmpty()) {
            MsgBox(rs.valor(0, "Error").str(), QStringLiteral("ERROR"), MsgIcon::Information);
            return;
        }
    }
    close();
}

void frmMov_IngresosLotes::AgregarLote() {
    Ventana* editor = Ventanas::obtener(QStringLiteral("frmCat_ArticulosLotesData"));
    if (!editor) return;
    NuevoRegistro = -1;
    // The editor receives this article's code and description before it opens.
    if (auto* l = editor->control<QLabel>(QStringLiteral("IDARTICULOSRC"))) l->setText(Codigo->text());
    if (auto* l = editor->control<QLabel>(QStringLiteral("DescripcionSrc"))) l->setText(Articulo->text());
    editor->Tag = QStringLiteral("1");
    // Makes the next Activar, after the editor closes, put back the quantity typed before.
    m_enEditor = true;
    AbrirHija(editor);
}

void frmMov_IngresosLotes::AbrirDuas() {
    Ventana* duas = Ventanas::obtener(QStringLiteral("frmCat_DuasCon"));
    if (!duas) return;
    FormaOrigen = this;
    AbrirHija(duas);
}

void frmMov_IngresosLotes::AlCerrar() {
    if (Ventana* con = Ventanas::cargada(QStringLiteral("frmMov_IngresosCon"))) {
        Devolver(con);
        // A direct call, so the workbench reloads the splits of its selected line before this
        // close finishes.
        QMetaObject::invokeMethod(con, "GetLot", Qt::DirectConnection);
    }
}

}  // namespace orv
