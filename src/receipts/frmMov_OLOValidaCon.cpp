/*
 * Lists the local purchase orders awaiting validation in a grid and opens the chosen one in a
 * validation child window. `Cargar` calls `GetOLO`, which refills the grid from
 * `ruxGetOrdenesCompra` with option 29. Keys on the grid go through one handler: Enter opens the
 * current order, and printable keys drive a type-ahead search. The search keeps its typed prefix
 * and keystroke timer in `m_buscado` and `m_tecleo` between keys. `AbrirOrden` passes the hidden
 * order number in column 1 to the child through its `Tag`, and closing the window brings the menu
 * back.
 */
#include "receipts/frmMov_OLOValidaCon.h"

#include <QLabel>

#include "core/menu.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "receipts/comun.h"

namespace orv {

using namespace recepcion;

frmMov_OLOValidaCon::frmMov_OLOValidaCon() : Ventana(QStringLiteral("frmMov_OLOValidaCon")) {
    setWindowTitle(QStringLiteral("Validacion de Compras Locales"));
    setFixedSize(tw(13845), tw(5955));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    auto* l = new QLabel(
        QStringLiteral("Seleccione la orden a Validar y presione [Enter] o Doble Click para ver el detalle y validarla."), this);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(tw(120), tw(120), tw(13605), tw(285));

    // The grid has ten columns with a single fixed header row and a fixed leading column. It
    // starts with only the header row until `GetOLO` adds the data rows.
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(10);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const char* titulos[] = {"",       "Numero",        "Orden",          "Fecha",        "Proveedor",
                             "Moneda", "Valor",         "Serie Factura", "Numero Factura", "Fecha Factura"};
    for (int c = 0; c < 10; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    vsData->setColWidth(0, 240);
    // Column 1 holds the order's `Numero`. It stays hidden, but `AbrirOrden` reads it as the key
    // it hands to the child window.
    vsData->setColHidden(1, true);
    vsData->setColAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setSeleccionPorFila(true);
    vsData->setOrdenarAlClic(true);
    vsData->setGeometry(tw(120), tw(480), tw(13605), tw(5355));

    // Enter and keypad Enter open the current order and are consumed. Every other key goes to
    // `BuscarAlEscribir`, and its return value decides whether the key was handled.
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            AbrirOrden();
            return true;
        }
        return BuscarAlEscribir(e);
    });
    alDobleClic(vsData, [this] { AbrirOrden(); });
}

void frmMov_OLOValidaCon::GetOLO() {
    // Cutting back to the header row drops the rows of the previous load before the new count is
    // set.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), "29"));
    // Record r lands in grid row r + 1, below the header, so three records give four rows.
    vsData->setRows(1 + rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int f = r + 1;
        vsData->setTextMatrix(f, 1, rs.valor(r, "Numero").str());
        vsData->setTextMatrix(f, 2, rs.valor(r, "OC").str());
        vsData->setTextMatrix(f, 3, Fecha(rs.valor(r, "Fecha")));
        vsData->setTextMatrix(f, 4, rs.valor(r, "Proveedor").str());
        vsData->setTextMatrix(f, 5, rs.valor(r, "IdMoneda").str());
        // The total is printed with thousands separators and two decimals, so 1234.5 shows as
        // "1,234.50".
        vsData->setTextMatrix(f, 6, FormatoNumero(rs.valor(r, "Total").num(), QStringLiteral("##,##0.00")));
        vsData->setTextMatrix(f, 7, rs.valor(r, "SerieFactura").str());
        vsData->setTextMatrix(f, 8, rs.valor(r, "NumeroFactura").str());
        vsData->setTextMatrix(f, 9, Fecha(rs.valor(r, "FechaFactura")));
    }
    // Autosizing starts at column 1, so column 0 keeps its fixed width of 240.
    vsData->AutoSize(1, vsData->Cols() - 1);
}

bool frmMov_OLOValidaCon::BuscarAlEscribir(QKeyEvent* e) {
    const QString t = e->text();
    // Keys without printable text, or a grid with no data rows, are left unhandled and returned as
    // false.
    if (t.isEmpty() || !t.at(0).isPrint() || vsData->Rows() < 2) return false;
    // A first keystroke (timer not yet started) or a pause over 1000 ms starts a new prefix.
    // Typing "a" then "b" quickly searches "ab"; a "b" typed 1.5 s later searches "b" alone.
    if (!m_tecleo.isValid() || m_tecleo.elapsed() > 1000) m_buscado.clear();
    m_tecleo.restart();
    m_buscado += t;
    // The search runs in the current column, but columns 0 and 1 (the blank one and the hidden
    // one) fall back to column 2, the order.
    const int col = vsData->Col() >= 2 ? vsData->Col() : 2;
    // The first row whose text starts with the prefix, ignoring case, is selected. With no match
    // the selection stays, yet the key still counts as handled.
    for (int r = 1; r < vsData->Rows(); ++r)
        if (vsData->TextMatrix(r, col).startsWith(m_buscado, Qt::CaseInsensitive)) {
            vsData->Select(r, col);
            break;
        }
    return true;
}

void frmMov_OLOValidaCon::AbrirOrden() {
    const int fila = vsData->Row();
    // Nothing opens when the grid holds only its header or the header row is current.
    if (vsData->Rows() < 2 || fila < 1) return;
    // Client 23 uses `frmMov_OLOValidaData` and every other client uses `frmMov_OLoValidaUSD`.
    // Both names are registered in `RegistrarVentanasReceipts`.
    const QString clase = IdCliente == 23 ? QStringLiteral("frmMov_OLOValidaData") : QStringLiteral("frmMov_OLoValidaUSD");
    Ventana* v = Ventanas::obtener(clase);
    if (!v) return;
    // `Tag` is set before `AbrirHija`, so the child already carries the order number when it
    // opens.
    v->Tag = vsData->TextMatrix(fila, 1);
    AbrirHija(v);
}

void frmMov_OLOValidaCon::AlCerrar() { MostrarMenu(); }

}  // namespace orv
