/*
 * Moves an order's lines between the order editor and an Excel workbook. Downloading copies the
 * editor's grid cells into a workbook handed to office::EntregarGrilla. Loading reads up to
 * kUltimaFila rows of eight columns from the chosen file. It converts each row's cells with Numero
 * and Entero and sends each accepted row to ruxSetOrdenesCompra with option C under the editor's
 * order number. Every failure inside the load is thrown, caught in one place and shown as a number
 * and a text, and then the editor is enabled again.
 */
#include "orders/plantilla.h"

#include <QApplication>
#include <QLabel>

#include "core/session.h"
#include "orders/frmMov_OrdenesData.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// The last row of the sheet the load reads (row 1 holds the headings).
constexpr int kUltimaFila = 100000;

// Columns of the template (0 = A).
enum Columna { kSku = 0, kCodProv = 4, kDescProv = 5, kCantidad = 6, kPrecio = 7 };

// A load that stops: its number and description are shown as a run-time
// error of the program.
struct ErrorCarga {
    // Shown first in the message, in the form "numero - descripcion".
    long numero;
    QString descripcion;
};

constexpr long kErrTipos = 13;
constexpr long kErrDesborde = 6;
constexpr long kErrLibro = 1004;
constexpr long kErrBaseDatos = -2147217900;

// Returns the cell's number. When numeroCelda gives none, it throws the type error naming the
// cell, which ends the whole load.
double Numero(const office::Filas& filas, int fila, int col) {
    const auto n = office::numeroCelda(office::celda(filas, fila, col));
    if (!n) throw ErrorCarga{kErrTipos, QStringLiteral("No coinciden los tipos (celda %1)").arg(office::referenciaCelda(fila, col))};
    return *n;
}

// Reads a cell as a 32-bit integer. A cell that is a number but that enteroCelda does not accept
// throws the overflow error. A cell that is no number at all throws the type error.
qint32 Entero(const office::Filas& filas, int fila, int col) {
    const QVariant v = office::celda(filas, fila, col);
    if (const auto n = office::enteroCelda(v)) return *n;
    const QString celda = office::referenciaCelda(fila, col);
    if (office::numeroCelda(v)) throw ErrorCarga{kErrDesborde, QStringLiteral("Desbordamiento (celda %1)").arg(celda)};
    throw ErrorCarga{kErrTipos, QStringLiteral("No coinciden los tipos (celda %1)").arg(celda)};
}

// The hourglass while the load runs.
struct Reloj {
    // The wait cursor is set on construction and restored on destruction. It therefore comes back
    // on every way out of the load, a thrown error included, and before the catch shows its
    // message.
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
};

// Ends a load that ran: the message comes first, then the editor is enabled again and its lines
// are reread so the new lines show.
void Terminar(frmMov_OrdenesData* editor, const QString& texto, const QString& titulo) {
    MsgBox(texto, titulo, MsgIcon::Information);
    editor->setEnabled(true);
    editor->GetLineas();
}

}  // namespace

// The workbook takes the grid's cells through toRows, with its columns fitted to their content.
void DescargarPlantilla(frmMov_OrdenesData* editor) {
    Grid* g = editor->vsData;
    office::GridExport libro;
    libro.cells = g->toRows(0, 1, g->Rows() - 1, 8, true);
    libro.fitColumns = true;
    try {
        office::EntregarGrilla(libro);
    } catch (const office::ErrorLibro&) {
        // Nothing opens; the user sees no workbook.
    }
}

void CargarPlantilla(frmMov_OrdenesData* editor) {
    if (!editor->enProceso()) return;
    MsgInfo(QStringLiteral("El archivo de Excel debe cumplir con la plantilla descargada.\n"));
    FileDialogRequest pedido;
    pedido.title = QStringLiteral("Cargar Plantilla");
    pedido.filter = QStringLiteral("Excel Workbook (*.xlsx)");
    const QString ruta = Seam::instance().fileDialog(pedido);
    if (ruta.isEmpty()) return;  // cancelled: nothing was sent

    // The order number is taken from the editor's Numero field; text that is not a number gives 0
    // through toLongLong.
    const qint64 numero = editor->Numero->text().trimmed().toLongLong();
    try {
        // The whole sheet is read before the editor is disabled. A file that fails to open goes
        // straight to the workbook error with the editor untouched.
        const office::Filas filas = office::leerHoja(ruta, QString(), kUltimaFila, 8);
        editor->setEnabled(false);
        Reloj reloj;
        // Index 0 is the headings row, so data starts at index 1.
        for (int fila = 1; fila < kUltimaFila; ++fila) {
            const qint32 sku = Entero(filas, fila, kSku);
            const QString codProv = office::textoCelda(office::celda(filas, fila, kCodProv));
            const QString descProv = office::textoCelda(office::celda(filas, fila, kDescProv));
            const double cantidad = Numero(filas, fila, kCantidad);
            const double precio = Numero(filas, fila, kPrecio);
            // A zero SKU ends the load, and no row below it is read.
            if (sku == 0) {
                Terminar(editor, QStringLiteral("Carga finalizada"), QStringLiteral("Info"));
                return;
            }
            // Written as a negation so that a row is skipped unless both values are above 0. For
            // example, quantity 5 with price 0 is passed over without a message.
            if (!(cantidad > 0 && precio > 0)) continue;
            // The server takes the article from the presentation.
            Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                         .p(QStringLiteral("OPCION"), "C")
                         .p(QStringLiteral("NUMERO"), numero)
                         .p(QStringLiteral("IDARTICULO"), QString())
                         .p(QStringLiteral("IDPRESENTACION"), sku)
                         .p(QStringLiteral("CANTIDAD"), cantidad)
                         .p(QStringLiteral("PRECIO"), precio)
                         .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                         .p(QStringLiteral("CODPROV"), codProv.left(20))
                         .p(QStringLiteral("DESCPROV"), descProv.left(100))
                         .p(QStringLiteral("IdArancel"), 0)
                         .p(QStringLiteral("Partida"), QString()));
        }
        // Reached only when every row up to kUltimaFila - 1 had a nonzero SKU. The message then
        // carries the program's title instead of "Info".
        Terminar(editor, QStringLiteral("Carga Finalizada"), QString::fromLatin1(kTituloAplicacion));
        return;
    } catch (const ErrorCarga& e) {
        // Each catch shows a number and a text joined by " - ". The workbook and database errors
        // use fixed numbers of their own.
        MsgBox(QStringLiteral("%1 - %2").arg(e.numero).arg(e.descripcion), QStringLiteral("Error"), MsgIcon::Critical);
    } catch (const office::ErrorLibro& e) {
        MsgBox(QStringLiteral("%1 - %2").arg(kErrLibro).arg(e.mensaje()), QStringLiteral("Error"), MsgIcon::Critical);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("%1 - %2").arg(kErrBaseDatos).arg(e.texto()), QStringLiteral("Error"), MsgIcon::Critical);
    }
    // Only the error paths reach this point. The editor is enabled again, but its lines are not
    // reread.
    editor->setEnabled(true);
}

}  // namespace orv
