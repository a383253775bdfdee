// Intercompany invoices: the list of the user's waiting invoices with their
// hidden keys, the detail with its counters, the four-line confirmation, a
// refusal shown with MsgError and a receipt that takes the invoice away.
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "orders/query/frmMov_Intercompany.h"
#include "platform/base/formato.h"
#include "platform/ui/controls/grid.h"
#include "support/harness.h"
#include "support/testmain.h"
#include "captura.h"

using namespace orv;
using namespace orvtest;

namespace {

// Opens the detail for a list row: it selects the row at column 3 and presses Enter on the grid.
// It returns null when no detail window loads, as with the heading row.
frmMov_IntercompanyDet* Detalle(frmMov_IntercompanyCon* w, int fila) {
    w->grilla()->Select(fila, 3);
    w->grilla()->setFocus();
    QTest::keyClick(w->grilla(), Qt::Key_Return);
    auto* det = dynamic_cast<frmMov_IntercompanyDet*>(Ventanas::cargada("frmMov_IntercompanyDet"));
    if (det) esperarActiva(det);
    return det;
}

QString Texto(QWidget* w, const char* label) { return ctl<QLabel>(w, label)->text(); }

}  // namespace

class TestIntercompany : public QObject {
    Q_OBJECT
private slots:
    void listaYDetalle() {
        Fixture f;
        auto* w = f.abrir<frmMov_IntercompanyCon>("frmMov_IntercompanyCon");
        // Opening the list runs a single query, option '01', for the current user.
        QCOMPARE(f.comandos(), QStringList({"Exec ruxGetInterC @Opcion='01', @IdUsuario='ana'"}));
        auto* g = w->grilla();
        // Four rows are the heading plus three invoices.
        QCOMPARE(g->Rows(), 4);  // 7001, 7002, 7005: ana's warehouses, signed
        // Columns 1 and 2 hold the keys the detail query uses. The visible series and number
        // differ: the row shows 3301 while the query below asks for PED 7001.
        QVERIFY(g->ColHidden(1) && g->ColHidden(2));
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("3301"));
        QCOMPARE(g->TextMatrix(1, 9), QStringLiteral("BODEGA CENTRAL ZONA 12"));
        f.olvidarComandos();
        auto* det = Detalle(w, 1);
        QVERIFY(det);
        // The list stays disabled while its detail is open.
        QVERIFY(!w->isEnabled());
        QCOMPARE(f.comandos(), QStringList({"Exec ruxGetInterC @Opcion='02', @Serie='PED', @Numero=7001"}));
        QCOMPARE(Texto(det, "Serie"), QStringLiteral("FH"));
        QCOMPARE(Texto(det, "Numero"), QStringLiteral("3301"));
        // The date is two days back, shown as dd-MMM-yyyy through FormatoFecha.
        QCOMPARE(Texto(det, "Fecha"), FormatoFecha(QDateTime(QDate::currentDate().addDays(-2), QTime()), "dd-MMM-yyyy"));
        QCOMPARE(Texto(det, "Total"), QStringLiteral("1,750.00"));
        QCOMPARE(Texto(det, "Lineas"), QStringLiteral("2"));
        QCOMPARE(Texto(det, "Items"), QStringLiteral("17.50"));
        QCOMPARE(det->grilla()->TextMatrix(2, 6), QStringLiteral("IC-7001-2"));
        Captura(w, "intercompany");
        Captura(det, "intercompany_det");

        // No: nothing sent. Yes: received, gone from the list.
        f.seam.respuestas.enqueue(MsgResult::No);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(det, "btValidar"), Qt::LeftButton);
        QVERIFY(f.comandosCon("ruxSetInterC").isEmpty());
        QCOMPARE(f.seam.mensajes.first().texto,
                 QStringLiteral("ESTE PROCESO NO TIENE REVERSION, REVISAR\r\n1. Que el Monto CUADRA\r\n"
                                "2. Que las Lineas CUADRAN\r\n3. Que la Cantidad de Productos CUADRA\r\n"));
        QCOMPARE(f.seam.mensajes.first().titulo, QStringLiteral("Confirmar?"));
        // Clears the recorded messages so the next check reads only what the second click
        // produces.
        f.seam.limpiar();
        QTest::mouseClick(ctl<QPushButton>(det, "btValidar"), Qt::LeftButton);
        // The receipt is sent once, with the hidden keys and the user who confirms it.
        QCOMPARE(f.comandosCon("ruxSetInterC"),
                 QStringList({"Exec ruxSetInterC @Opcion='01', @Serie='PED', @Numero=7001, @IdUsuario='ana'"}));
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Ingreso Operado Exitosamente"));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Ingresada"));
        QVERIFY(esperarActiva(w));
        // The received invoice drops out, leaving heading plus two.
        QCOMPARE(w->grilla()->Rows(), 3);
        QCOMPARE(f.tabla("SELECT IdUsuarioIngresa FROM InterCFacturas WHERE NumeroPed = 7001").valor(0, 0).str(), QStringLiteral("ana"));
    }

    // A second receipt is refused by the server: MsgError, the detail stays.
    void rechazo() {
        Fixture f;
        auto* w = f.abrir<frmMov_IntercompanyCon>("frmMov_IntercompanyCon");
        auto* det = Detalle(w, 2);
        // Marks 7002 as already received by another user, so the server refuses the receipt.
        f.tabla("UPDATE InterCFacturas SET IdUsuarioIngresa = 'luis' WHERE NumeroPed = 7002");
        QTest::mouseClick(ctl<QPushButton>(det, "btValidar"), Qt::LeftButton);
        // The refusal names the user who received it first.
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("LA FACTURA YA FUE INGRESADA POR luis."));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Error"));
        QVERIFY(det->isVisible());
        det->close();
        QVERIFY(esperarActiva(w));
        // After the refused receipt the list has three rows, one fewer than the four it opened
        // with.
        QCOMPARE(w->grilla()->Rows(), 3);
    }

    // With nothing waiting, Enter and the heading row open nothing.
    void sinFacturas() {
        Fixture f;
        f.tabla("DELETE FROM InterCFacturas");
        auto* w = f.abrir<frmMov_IntercompanyCon>("frmMov_IntercompanyCon");
        // Only the heading row remains when nothing is waiting.
        QCOMPARE(w->grilla()->Rows(), 1);
        QTest::keyClick(w->grilla(), Qt::Key_Return);
        // Enter with the heading row current opens no detail and leaves the list enabled.
        QVERIFY(!Ventanas::cargada("frmMov_IntercompanyDet"));
        QVERIFY(w->isEnabled());
    }
};

ORV_TEST(TestIntercompany)
#include "tst_intercompany.moc"
