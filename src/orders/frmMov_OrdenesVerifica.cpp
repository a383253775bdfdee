/*
 * Shows the lines of one order, whose number is in Tag, in a grid for checking, with line, item
 * and grand totals above it. Activar loads the totals (option "33") and the lines (option "D")
 * from ruxGetOrdenesCompra. Only the quantity and price cells can be edited. After an edit the
 * value is checked, the order's state is checked to be "P" (option "B"), the ORDEN_COMPRA_DET row
 * is updated by its IdTabla, and the row total and header totals are refreshed. F4 exports the
 * grid to a workbook, and closing calls frmMov_OrdenesData::DevolverALineas.
 */
#include "orders/frmMov_OrdenesVerifica.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/funciones.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/ui/controls/grid.h"

namespace orv {

using namespace ordenes;

namespace {

const QString kFormatoCantidad = QStringLiteral("##,##0.00");
const QString kFormatoPrecio = QStringLiteral("##,##0.0000");
// Column layout: 0 is blank, 1 is IdTabla (hidden, the key for updates), 2 to 6 are the text
// fields, and 7, 8 and 9 are the numbers.
const int kColCantidad = 7;
const int kColPrecio = 8;
const int kColTotal = 9;

// A number as the buyer types it: digits with an optional sign, thousands
// commas and one decimal point.
bool EsNumero(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d[\\d,]*)?(\\.\\d*)?\\s*$"));
    const QString t = texto.trimmed();
    // The pattern allows "1,234.5", "-3", ".5" and "5.". The extra checks reject an empty string,
    // "." and a bare sign such as "+", which the pattern alone lets through. Comma positions are
    // not checked, so "1,,2" passes.
    return !t.isEmpty() && t != QLatin1String(".") && re.match(t).hasMatch() && t.contains(QRegularExpression(QStringLiteral("\\d")));
}

// A value as the cells keep it; the columns' formats show it.
QString Valor(double v) { return QString::number(v, 'g', 15); }


}  // namespace

frmMov_OrdenesVerifica::frmMov_OrdenesVerifica() : Ventana(QStringLiteral("frmMov_OrdenesVerifica")) {
    setWindowTitle(QStringLiteral("Verificador de Datos"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(120), tw(120), tw(120), tw(120));
    auto* Label1 = Nombrar(new QLabel(QStringLiteral("Para modificar Cantidad y/o Precio, coloquese en la celda deseada y "
                                                     "presione F2, para exportar a excel presione F4"),
                                      this),
                           QStringLiteral("Label1"));
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setBold(true);
    Label1->setFont(f);
    raiz->addWidget(Label1);

    auto* totales = new QHBoxLayout;
    auto valor = [&](const QString& nombre) {
        auto* l = Control<QLabel>(this, nombre);
        QFont fv = font();
        fv.setBold(true);
        l->setFont(fv);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, vbColor(0x00FF0000));
        l->setPalette(p);
        l->setMinimumWidth(tw(1800));
        return l;
    };
    lSkus = valor(QStringLiteral("lSkus"));
    lItems = valor(QStringLiteral("lItems"));
    lTotal = valor(QStringLiteral("lTotal"));
    totales->addWidget(new QLabel(QStringLiteral("Lineas:"), this));
    totales->addWidget(lSkus);
    totales->addWidget(new QLabel(QStringLiteral("Items:"), this));
    totales->addWidget(lItems);
    totales->addWidget(new QLabel(QStringLiteral("Total:"), this));
    totales->addWidget(lTotal);
    totales->addStretch(1);
    raiz->addLayout(totales);

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(10);
    // One row holds the headings; every later row is one order line.
    vsData->setRows(1);
    const QStringList titulos = {QString(),           QStringLiteral("IdTabla"),     QStringLiteral("Codigo"),
                                 QStringLiteral("Descripcion"), QStringLiteral("Presentacion"),
                                 QStringLiteral("Cod. Prov."),  QStringLiteral("Desc. Prov."),
                                 QStringLiteral("Cantidad"),    QStringLiteral("Precio"),
                                 QStringLiteral("Total")};
    for (int c = 0; c < titulos.size(); ++c) vsData->setTextMatrix(0, c, titulos[c]);
    vsData->setColWidth(0, 105);
    // The hidden columns still hold data: column 1's IdTabla keys each UPDATE.
    for (int c : {1, 3, 4, 6}) vsData->setColHidden(c, true);
    vsData->setColDataType(1, TipoDato::Entero);
    for (int c : {kColCantidad, kColPrecio, kColTotal}) vsData->setColDataType(c, TipoDato::Doble);
    for (int c : {2, 5}) vsData->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {kColCantidad, kColPrecio, kColTotal}) {
        vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        vsData->setColFormat(c, c == kColPrecio ? kFormatoPrecio : kFormatoCantidad);
    }
    vsData->setEditable(true);
    raiz->addWidget(vsData, 1);

    // BeforeEdit passes cancelar by reference, so antesDeEditar can refuse the edit before the
    // cell opens.
    connect(vsData, &Grid::BeforeEdit, this,
            [this](int fila, int col, bool& cancelar) { guard([&] { antesDeEditar(fila, col, cancelar); }); });
    on(vsData, &Grid::AfterEdit, [this](int fila, int col) { despuesDeEditar(fila, col); });
    resize(tw(13935), tw(9840));
    // The resize sets the restored size; the window itself opens maximized.
    setWindowState(Qt::WindowMaximized);
}

void frmMov_OrdenesVerifica::Activar() {
    GetTotales();
    GetLineasVerificador();
}

void frmMov_OrdenesVerifica::AlCerrar() { frmMov_OrdenesData::DevolverALineas(); }

bool frmMov_OrdenesVerifica::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Only F4 on key release is handled here; other keys return false.
    if (fase == FaseTecla::Arriba && e->key() == Qt::Key_F4) {
        ExportarExcel();
        return true;
    }
    return false;
}

void frmMov_OrdenesVerifica::GetTotales() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), QStringLiteral("33"))
                                      .p(QStringLiteral("Numero"), IdBare(Tag)));
    // An empty result leaves the previous totals on screen. All three values use the two-decimal
    // format, counts included.
    if (rs.vacio()) return;
    lSkus->setText(FormatoNumero(rs[QStringLiteral("Skus")].num(), kFormatoCantidad));
    lItems->setText(FormatoNumero(rs[QStringLiteral("Items")].num(), kFormatoCantidad));
    lTotal->setText(FormatoNumero(rs[QStringLiteral("GTotal")].num(), kFormatoCantidad));
}

void frmMov_OrdenesVerifica::GetLineasVerificador() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), QStringLiteral("D"))
                                      .p(QStringLiteral("NUMERO"), IdBare(Tag)));
    // Cutting back to the heading row before the refill keeps a reload from duplicating lines.
    vsData->setRows(1);
    const char* columnas[] = {"IdTabla", "IDARTICULO", "ARTICULO", "PRESENTACION", "CPROV", "DPROV"};
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = vsData->Rows();
        vsData->setRows(r + 1);
        for (int c = 0; c < 6; ++c) vsData->setTextMatrix(r, c + 1, rs.valor(i, QString::fromLatin1(columnas[c])).str());
        const double cantidad = rs.valor(i, QStringLiteral("CANTIDAD")).num();
        const double precio = rs.valor(i, QStringLiteral("PRECIO")).num();
        vsData->setTextMatrix(r, kColCantidad, Valor(cantidad));
        vsData->setTextMatrix(r, kColPrecio, Valor(precio));
        // The total is computed here as quantity times price, not read from the server.
        vsData->setTextMatrix(r, kColTotal, Valor(cantidad * precio));
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
}

void frmMov_OrdenesVerifica::antesDeEditar(int, int col, bool& cancelar) {
    // Every column except quantity and price cancels the edit. The value before editing is kept so
    // a rejected entry can be put back.
    if (col != kColCantidad && col != kColPrecio) {
        cancelar = true;
        return;
    }
    m_valorAnterior = ValNumero(vsData->TextMatrix(vsData->Row(), col));
}

bool frmMov_OrdenesVerifica::ordenEnProceso() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), QStringLiteral("B"))
                                      .p(QStringLiteral("NUMERO"), IdBare(Tag)));
    // An empty result counts as not in process, so no edit is written.
    return !rs.vacio() && rs[QStringLiteral("Estado")].str() == QLatin1String("P");
}

void frmMov_OrdenesVerifica::despuesDeEditar(int fila, int col) {
    const bool esCantidad = col == kColCantidad;
    // Restoring writes the old value through Valor, so the cell returns to its stored form.
    auto restaurar = [&] { vsData->setTextMatrix(fila, col, Valor(m_valorAnterior)); };
    const QString texto = vsData->TextMatrix(fila, col);
    if (!EsNumero(texto)) {
        restaurar();
        return;
    }
    const double nuevo = ValNumero(texto);
    // An unchanged value writes nothing and skips the state query.
    if (nuevo == m_valorAnterior) {
        restaurar();  // confirmed unchanged: nothing is written
        return;
    }
    // Written as !(nuevo > 0), this rejects zero and negatives, and NaN too.
    if (!(nuevo > 0)) {
        restaurar();
        MsgBox(esCantidad ? QStringLiteral("LA CANTIDAD DEBE SER MAYOR A CERO") : QStringLiteral("EL PRECIO DEBE SER MAYOR QUE CERO"),
               QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    // The state is asked for only after the local checks pass, so only a real change costs a
    // server call.
    if (!ordenEnProceso()) {
        restaurar();
        MsgError(QStringLiteral("Solo se pueden corregir las lineas de una orden En Proceso (P)."));
        return;
    }
    const QString sentencia = esCantidad ? QStringLiteral("UPDATE ORDEN_COMPRA_DET SET CANTIDAD = ? WHERE IDTABLA = ?")
                                         : QStringLiteral("UPDATE ORDEN_COMPRA_DET SET PRECIO = ? WHERE IDTABLA = ?");
    // The new value and the row's IdTabla from hidden column 1 are bound as parameters; the grid
    // is updated only after this call returns.
    Ejecutar(Command::sql(sentencia, {nuevo, vsData->TextMatrix(fila, 1).trimmed().toLongLong()}));
    vsData->setTextMatrix(fila, col, Valor(nuevo));
    // The row total is recomputed from both cells, for example 12 × 2.5 gives "30".
    vsData->setTextMatrix(fila, kColTotal,
                          Valor(ValNumero(vsData->TextMatrix(fila, kColCantidad)) * ValNumero(vsData->TextMatrix(fila, kColPrecio))));
    // The header totals are reloaded from the server rather than adjusted locally.
    GetTotales();
}

void frmMov_OrdenesVerifica::ExportarExcel() {
    // The block from "Codigo" to the last column, headings included, goes to
    // a new workbook that the spreadsheet program opens (and to the clipboard).
    office::GridExport g;
    // The export starts at grid column 2, so each grid column c becomes export column c − 2:
    // Cantidad 7 becomes 5, Precio 6 and Total 7.
    g.cells = vsData->toRows(0, 2, vsData->Rows() - 1, vsData->Cols() - 1, true);
    g.boldRows.insert(0);
    g.columnFormats[kColCantidad - 2] = QStringLiteral("#,##0.00");
    g.columnFormats[kColPrecio - 2] = QStringLiteral("#,##0.0000");
    g.columnFormats[kColTotal - 2] = QStringLiteral("#,##0.00");
    g.fitColumns = true;
    try {
        office::EntregarGrilla(g);
    } catch (const office::ErrorLibro& e) {
        MsgError(e.mensaje());
    }
}

}  // namespace orv
