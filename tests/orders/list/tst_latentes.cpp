// The order windows that nothing opens: the order generation from
// requisitions, the transit warehouse posting and the notification window
// that writes pending orders into PDF files, each opened through the
// registry as the program would.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "orders/arOC.h"
#include "orders/frmMov_Notifica.h"
#include "orders/frmMov_OrdenesBodega.h"
#include "orders/frmMov_OrdenesImp.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/temporizador.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Reads column c of every item through the ListView's 1-based Item(i), from 1 up to ListItems()
// inclusive, so an empty list gives an empty QStringList.
QStringList Columna(ListView* lv, int c) {
    QStringList t;
    for (int i = 1; i <= lv->ListItems(); ++i) t << lv->Item(i)->text(c);
    return t;
}

// Selects the item found by its text and then emits ItemClick directly, so the window's click
// handlers run without a mouse event. If the text is missing, QVERIFY2 fails with the text as its
// message, but it only returns from this helper: the calling test goes on with the failure already
// recorded.
void Elegir(ListView* lv, const QString& texto) {
    QTreeWidgetItem* it = lv->FindItem(texto);
    QVERIFY2(it, qPrintable(texto));
    lv->setSelectedItem(it);
    emit lv->ItemClick(it);
}

// The test drives the cycle by its handlers: the timers must not fire meanwhile.
void Lentos(frmMov_Notifica* w) {
    // 65535 ms is far longer than any test runs, so neither timer fires on its own while the test
    // calls Timer1_Timer and Timer2_Timer by hand. Only the intervals change and Enabled is left
    // alone, so the checks of which timer is on still see what the handlers set.
    w->Timer1->setInterval(65535);
    w->Timer2->setInterval(65535);
}

}  // namespace

// Each test opens its window by registry name through a Fixture, drives it through its controls or
// handlers, and checks the messages recorded by f.seam, the commands sent and the rows left in the
// database.
class TestLatentesOrdenes : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls cleanup after every test function, so unloading every window here keeps a
    // window left open by one test out of Ventanas::cargada in the next.
    void cleanup() { Ventanas::descargarTodas(); }

    void generacionUnaOrdenPorProveedor() {
        Fixture f;
        // The Fixture opens the window under its registry name and returns it as the given type,
        // so the test reaches its list views and buttons directly.
        auto* w = f.abrir<frmMov_OrdenesImp>("frmMov_OrdenesImp");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Generacion de Ordenes de Compra"));
        // Read on load and again on the first activation; the first row's lines show.
        QCOMPARE(f.comandosCon("ruxGetRequisicionesCompra @OPCION='F'").size(), 2);
        // The requisitions listed are 3, 4, 5 and 7, and the lines shown belong to the first of
        // them, requisition 3.
        QCOMPARE(Columna(w->lvCab, 0), (QStringList{"3", "4", "5", "7"}));
        QCOMPARE(Columna(w->lvDet, 0), QStringList{"10003"});
        // The default width, or more where the names need the room the list has.
        for (int c = 0; c < 4; ++c) QVERIFY(w->lvCab->AnchoColumna(c) >= 1440);

        // Choosing requisition 7 replaces the detail with its three lines; column 3 holds their
        // amounts formatted with two decimals.
        Elegir(w->lvCab, "7");
        QCOMPARE(Columna(w->lvDet, 3), (QStringList{"300.00", "75.00", "60.00"}));
        // Both the recorded messages and the command log are emptied, so the checks below see only
        // what the generate click produced.
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        // The messages come in order: the confirmation first and then the success notice, each
        // under its own title, checked by index below.
        QCOMPARE(f.seam.textos(),
                 (QStringList{"Se generara una orden por proveedor", "Orden(es) generada(s) exitosamente."}));
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Ordenes"));
        QCOMPARE(f.seam.mensajes[1].titulo, QString("Generacion"));
        // The generation goes to the server with the selected requisition number and the fixture's
        // user.
        QVERIFY(f.comandos().contains("Exec ruxSetRequisicionesCompra @OPCION='G', @NUMERO=7, @IDUSUARIO='ana'"));
        // One row per order made from requisition 7, sorted by supplier, with its line count in
        // the fourth column: the three lines split into 2 for P0001 and 1 for P0002.
        const Recordset oc = f.tabla("SELECT IDPROVEEDOR, TIPO, ESTADO, (SELECT COUNT(*) FROM ORDEN_COMPRA_DET d "
                                     "WHERE d.NUMERO = o.NUMERO) FROM ORDEN_COMPRA o WHERE IDREQUISICION = 7 ORDER BY 1");
        QCOMPARE(oc.RecordCount(), 2);
        QCOMPARE(oc.valor(0, 0).str(), QString("P0001"));
        QCOMPARE(oc.valor(0, 3).i(), 2);
        QCOMPARE(oc.valor(1, 0).str(), QString("P0002"));
        QCOMPARE(oc.valor(1, 3).i(), 1);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(oc.valor(r, 1).str(), QString("E"));
            QCOMPARE(oc.valor(r, 2).str(), QString("P"));
        }
        // The requisition leaves the list; a second generation makes nothing.
        QCOMPARE(Columna(w->lvCab, 0), (QStringList{"3", "4", "5"}));
        // Calling the procedure directly, without the window, shows that the server side itself
        // makes no more orders for a requisition already generated: the count stays at 2.
        Ejecutar(Command::proc("ruxSetRequisicionesCompra").p("OPCION", "G").p("NUMERO", 7).p("IDUSUARIO", "ana"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE IDREQUISICION = 7").valor(0, 0).i(), 2);

        // Widths changed by the user are written back under the user's sections, every column as it is.
        w->lvCab->setAnchoColumna(0, 900);
        // Closing writes the widths to the program's QvConfig.Ini. Sections are named after the
        // user with a suffix for each list, and keys are 1-based, so column 0 is stored as C1 and
        // column 3 as C4; the untouched column keeps the 1440 default.
        w->close();
        const QString ini = ArchivoPrograma("QvConfig.Ini");
        QCOMPARE(LeerINI(ini, "ana-OCIC", "C1"), QString("900"));
        QCOMPARE(LeerINI(ini, "ana-OCID", "C4"), QString("1440"));
    }

    // Generating for 4, 5 and 7 one at a time leaves only 3 listed; the next click generates for
    // that one and empties the list.
    void generacionSinRequisicionesConservaLineas() {
        Fixture f;
        auto* w = f.abrir<frmMov_OrdenesImp>("frmMov_OrdenesImp");
        for (int n : {4, 5, 7}) {
            Elegir(w->lvCab, QString::number(n));
            QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        }
        QCOMPARE(Columna(w->lvCab, 0), QStringList{"3"});
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(w->lvCab->ListItems(), 0);
        // The detail list is not cleared when the header list becomes empty.
        QCOMPARE(Columna(w->lvDet, 0), QStringList{"10003"});  // the last lines shown stay
        f.seam.limpiar();
        f.olvidarComandos();
        // With nothing listed, the click still asks for confirmation but sends no generation
        // command.
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"Se generara una orden por proveedor"});
        QVERIFY(f.comandosCon("ruxSetRequisicionesCompra").isEmpty());
    }

    void bodegaDeTransito() {
        Fixture f;
        // The movement is built by hand: movement 900 in warehouse 104 points at the
        // lowest-numbered order in state A, with one line of 12 units of article 10001,
        // presentation 1, lot 1.
        const qint64 orden = f.tabla("SELECT MIN(NUMERO) FROM ORDEN_COMPRA WHERE ESTADO = 'A'").valor(0, 0).entero();
        f.tabla("INSERT INTO MovInv (IDMOVIMIENTO, IDBODEGA, NUMERO, TRANSACCION, NUMERO_OC) VALUES (900, '104', 1, 'TRN', ?)",
                {orden});
        f.tabla("INSERT INTO MovInvDet (IDMOVIMIENTO, IDARTICULO, IDPRESENTACION, IDLOTE, CANTIDAD) "
                "VALUES (900, '10001', 1, 1, 12)");
        auto* w = f.abrir<frmMov_OrdenesBodega>("frmMov_OrdenesBodega");
        QCOMPARE(w->windowTitle(), QString("Seleccione Bodega de Transito de Producto"));
        // Only warehouse 104 is offered, the one holding that movement.
        QCOMPARE(Columna(w->lvData, 0), QStringList{"104"});

        // Without the movement and the order nothing is sent.
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        // With both fields empty the window warns and sends ruxSetMovInvDet not at all.
        QCOMPARE(f.seam.textos(), QStringList{"No se indico el movimiento a operar"});
        QVERIFY(f.comandosCon("ruxSetMovInvDet").isEmpty());

        // An unknown movement is refused and the window stays.
        w->IdMovimiento->setText("901");
        // The order is right but movement 901 was never inserted, so the check fails on the
        // movement.
        w->Numero->setText(QString::number(orden));
        f.seam.limpiar();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"EL MOVIMIENTO NO EXISTE"});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("ERROR"));
        QVERIFY(w->isVisible());
        // A movement of another order is refused as well.
        w->IdMovimiento->setText("900");
        // The movement exists but the order number does not match it; the refusal message carries
        // that number.
        w->Numero->setText("999999");
        f.seam.limpiar();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"LA ORDEN 999999 NO CORRESPONDE AL MOVIMIENTO"});

        // Accepted: the message under the same title, the stock, and the order's status history.
        w->Numero->setText(QString::number(orden));
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.comandosCon("ruxSetMovInvDet"),
                 QStringList{QString("Exec ruxSetMovInvDet @IDMOVIMIENTO=900, @NUMERO=%1, @IDBODEGA='104'").arg(orden)});
        QCOMPARE(f.seam.mensajes.size(), 1);
        // The success text comes under the same "ERROR" title the refusals used, so only its text
        // tells it apart.
        QCOMPARE(f.seam.mensajes[0].titulo, QString("ERROR"));
        QVERIFY(f.seam.mensajes[0].texto.contains("OPERADO EXITOSAMENTE"));
        // The stock at warehouse 104 for presentation 1, lot 1 equals the 12 units of the
        // movement's line.
        QCOMPARE(f.tabla("SELECT Cantidad FROM ExistenciasLotes WHERE IdBodega = '104' AND IdPresentacion = 1 AND IdLote = 1")
                     .valor(0, 0).num(), 12.0);
        // After the posting the window unloads itself and the status history window is loaded,
        // carrying the order number in its Tag.
        QVERIFY(!Ventanas::cargada("frmMov_OrdenesBodega"));
        Ventana* historial = Ventanas::cargada("frmMov_OrdenesStat");
        QVERIFY(historial);
        QCOMPARE(historial->Tag, QString::number(orden));
    }

    void bodegaSalirVuelveALaLista() {
        Fixture f;
        auto* lista = f.abrir("frmMov_OrdenesCon");
        // The window is taken from the registry and opened as a child of the order list, the way
        // the list opens it.
        auto* w = Ventanas::obtener<frmMov_OrdenesBodega>("frmMov_OrdenesBodega");
        lista->AbrirHija(w);
        QVERIFY(esperarActiva(w));
        // Leaving through btRegresar enables the list again and opens no status history, unlike a
        // successful posting.
        QTest::mouseClick(w->btRegresar, Qt::LeftButton);
        QVERIFY(lista->isEnabled());
        QVERIFY(!Ventanas::cargada("frmMov_OrdenesStat"));
    }

    void notificacionUnaOrdenPorCiclo() {
        Fixture f;
        // The fixture holds two pending orders; sorting by NUMERO fixes which is handled first,
        // and Firma names the PDF each one gets.
        const Recordset p = f.tabla("SELECT NUMERO, Firma FROM ORDEN_COMPRA WHERE PdfPendiente = 1 ORDER BY NUMERO");
        QCOMPARE(p.RecordCount(), 2);
        auto* w = f.abrir<frmMov_Notifica>("frmMov_Notifica");
        QCOMPARE(w->windowTitle(), QString("Form1"));
        // The interval is read before Lentos slows the timers down, so it is the window's own
        // setting.
        QCOMPARE(w->Timer1->Interval(), 5000);
        Lentos(w);
        QVERIFY(w->Timer1->Enabled());
        QVERIFY(!w->Timer2->Enabled());

        // The first handler fetches the pending orders into lvData and hands over to Timer2: each
        // cycle has one timer on at a time.
        w->Timer1_Timer();
        QVERIFY(!w->Timer1->Enabled());
        QVERIFY(w->Timer2->Enabled());
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra @Opcion=14").size(), 1);
        QCOMPARE(w->lvData->ListItems(), 2);
        // Item 1 is the first pending order by NUMERO, listed under its Firma.
        QCOMPARE(w->lvData->Item(1)->text(0), p.valor(0, 1).str());

        // The second handler writes only the first listed order's PDF, marks it with option 02 and
        // hands back to Timer1; the second order's file does not exist yet.
        w->Timer2_Timer();
        QVERIFY(w->Timer1->Enabled());
        QVERIFY(!w->Timer2->Enabled());
        const QString primero = arOC::ArchivoPdf(p.valor(0, 1).str());
        QVERIFY(QFile::exists(primero));
        // Opening the file shows it is readable, not only present.
        QVERIFY(QFile(primero).open(QIODevice::ReadOnly));
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"),
                 QStringList{QString("Exec ruxSetOrdenesCompra @Opcion='02', @Numero=%1").arg(p.valor(0, 0).str())});
        QVERIFY(!QFile::exists(arOC::ArchivoPdf(p.valor(1, 1).str())));

        // The next cycle finds only the second order.
        w->Timer1_Timer();
        // The marked order is no longer pending, so the fetch lists only the second one.
        QCOMPARE(w->lvData->ListItems(), 1);
        w->Timer2_Timer();
        QVERIFY(QFile::exists(arOC::ArchivoPdf(p.valor(1, 1).str())));
        w->Timer1_Timer();
        QCOMPARE(w->lvData->ListItems(), 0);
        w->Timer2_Timer();  // nothing pending: straight back to the fetch
        QVERIFY(w->Timer1->Enabled());
        // The cycle with nothing listed sent no further mark, so only the two orders' commands
        // were sent.
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra").size(), 2);

        w->close();
        // Closing the window stops the fetch timer.
        QVERIFY(!w->Timer1->Enabled());
    }

    void notificacionOmiteFirmaInvalida() {
        Fixture f;
        const Recordset p = f.tabla("SELECT NUMERO, Firma FROM ORDEN_COMPRA WHERE PdfPendiente = 1 ORDER BY NUMERO");
        // Firma '0' is set on the first pending order to make its PDF fail.
        f.tabla("UPDATE ORDEN_COMPRA SET Firma = '0' WHERE NUMERO = ?", {p.valor(0, 0).entero()});
        auto* w = f.abrir<frmMov_Notifica>("frmMov_Notifica");
        Lentos(w);
        w->Timer1_Timer();
        w->Timer2_Timer();
        // The failed order is neither marked nor written, and the PDF folder is either absent or
        // empty.
        QVERIFY(f.comandosCon("ruxSetOrdenesCompra").isEmpty());
        QVERIFY(!QDir(arOC::CarpetaPdf()).exists() || QDir(arOC::CarpetaPdf()).isEmpty());
        // It stays listed with its reason, and the next order is not blocked.
        w->Timer1_Timer();
        QCOMPARE(w->lvData->ListItems(), 2);
        // Column 6 of the failed order's row holds a non-empty reason.
        QVERIFY(!w->lvData->Item(1)->text(6).isEmpty());
        w->Timer2_Timer();
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra").size(), 1);
        // The only mark sent ends with the second order's number, and its PDF exists.
        QVERIFY(f.comandosCon("ruxSetOrdenesCompra").first().endsWith(p.valor(1, 0).str()));
        QVERIFY(QFile::exists(arOC::ArchivoPdf(p.valor(1, 1).str())));
        // The failed order still has PdfPendiente set to 1, so later cycles list it again.
        QCOMPARE(f.tabla("SELECT PdfPendiente FROM ORDEN_COMPRA WHERE NUMERO = ?", {p.valor(0, 0).entero()}).valor(0, 0).i(), 1);
    }
};
ORV_TEST(TestLatentesOrdenes)
#include "tst_latentes.moc"
