// The order family of the embedded server: the demo orders, the search
// options, the rule of which state change is allowed from which state, the
// creation of a header and the transfer, as the windows call them.
#include "platform/db/conexion.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestServidorOrdenes : public QObject {
    Q_OBJECT
private slots:
    void demoShowsALivelyFirstSearch() {
        Fixture f;
        // The list's first search: incomplete local orders of this month.
        const Recordset rs = Ejecutar(Command::proc("ruxGetOrdenesCompra")
                                          .p("OPCION", "A")
                                          .p("NOMPROV", "")
                                          .p("ESTADO", "I")
                                          .p("FDel", QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1))
                                          .p("FAl", QDate::currentDate())
                                          .p("TIPO", "L"));
        QVERIFY(rs.RecordCount() >= 3);
        // Every state and type has orders; two agencies; lines and a log.
        for (const QString e : {"I", "P", "S", "A", "D", "N", "F", "H"})
            QVERIFY2(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE ESTADO = ?", {e}).valor(0, 0).i() > 0,
                     qPrintable(e));
        for (const QString t : {"C", "E", "I", "L"})
            QVERIFY2(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE TIPO = ?", {t}).valor(0, 0).i() > 0,
                     qPrintable(t));
        QCOMPARE(f.tabla("SELECT COUNT(DISTINCT IDAGENCIA) FROM ORDEN_COMPRA").valor(0, 0).i(), 2);
        QVERIFY(f.tabla("SELECT COUNT(DISTINCT IDPROVEEDOR) FROM ORDEN_COMPRA").valor(0, 0).i() >= 5);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA o WHERE ESTADO <> 'I' AND NOT EXISTS "
                         "(SELECT 1 FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = o.NUMERO)").valor(0, 0).i(), 0);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE ABS(TOTAL - (SELECT SUM(CANTIDAD * PRECIO) "
                         "FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = ORDEN_COMPRA.NUMERO)) > 0.001").valor(0, 0).i(), 0);
        // The agency's own server holds only its orders.
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE IDAGENCIA <> '02'", {}, "Agencia02").valor(0, 0).i(), 0);
        QVERIFY(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE ESTADO = 'F'", {}, "Agencia02").valor(0, 0).i() > 0);
    }
};

ORV_TEST(TestServidorOrdenes)
#include "tst_servidor_ordenes.moc"
