// The order family of the embedded server: the demo orders, the search
// options, the rule of which state change is allowed from which state, the
// creation of a header and the transfer, as the windows call them.
#include <QFile>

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

    // The search by dates takes whole days: an order of the last second of
    // the last day is in, one of the first second of the next day is not;
    // an open end reaches every order on its side.
    void theDateRangeTakesWholeDays_data() {
        QTest::addColumn<QVariant>("desde");
        QTest::addColumn<QVariant>("hasta");
        QTest::addColumn<QStringList>("ordenes");
        QTest::newRow("march") << QVariant(QDate(2031, 3, 1)) << QVariant(QDate(2031, 3, 31))
                               << QStringList{"MES-0331", "MES-0301"};
        QTest::newRow("february, leap-less") << QVariant(QDate(2031, 2, 1)) << QVariant(QDate(2031, 2, 28))
                                             << QStringList{"MES-0228"};
        QTest::newRow("one day") << QVariant(QDate(2031, 4, 1)) << QVariant(QDate(2031, 4, 1))
                                 << QStringList{"MES-0401"};
        QTest::newRow("open start") << QVariant() << QVariant(QDate(2031, 3, 1)) << QStringList{"MES-0301", "MES-0228"};
        QTest::newRow("open end") << QVariant(QDate(2031, 3, 31)) << QVariant() << QStringList{"MES-0401", "MES-0331"};
    }
    void theDateRangeTakesWholeDays() {
        QFETCH(QVariant, desde);
        QFETCH(QVariant, hasta);
        QFETCH(QStringList, ordenes);
        Fixture f;
        for (const char* fecha : {"2031-02-28 23:59:59", "2031-03-01 00:00:00", "2031-03-31 23:59:59", "2031-04-01 00:00:00"}) {
            const QString oc = QStringLiteral("MES-") + QString::fromLatin1(fecha).mid(5, 5).remove('-');
            f.tabla("INSERT INTO ORDEN_COMPRA (OC, FECHA, ESTADO, TIPO) VALUES (?, ?, 'P', 'L')", {oc, QString::fromLatin1(fecha)});
        }
        Command c = Command::proc("ruxGetOrdenesCompra").p("OPCION", "A").p("NOMPROV", "MES-").p("ESTADO", "T");
        c.p("FDel", desde).p("FAl", hasta).p("TIPO", "");
        const Recordset rs = Ejecutar(c);
        QStringList vistas;
        for (int r = 0; r < rs.RecordCount(); ++r) vistas << rs.valor(r, "OC").str();
        QCOMPARE(vistas, ordenes);
    }

    // A month's search walks the index on the order date, not every order.
    void aMonthsSearchUsesTheDateIndex() {
        Fixture f;
        QFile familia(":/localserver/families/ordenes.sql");
        QVERIFY(familia.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(familia.readAll());
        const int inicio = texto.indexOf("-- @proc ruxGetOrdenesCompra A\n");
        QVERIFY(inicio >= 0);
        const int cuerpo = texto.indexOf("\nSELECT", inicio);
        const QString sql = texto.mid(cuerpo, texto.indexOf("-- @", cuerpo) - cuerpo).trimmed();
        const Recordset plan = f.tabla("EXPLAIN QUERY PLAN " + sql);
        QStringList pasos;
        for (int r = 0; r < plan.RecordCount(); ++r) pasos << plan.valor(r, "detail").str();
        QVERIFY2(pasos.filter("SEARCH o USING INDEX IX_ORDEN_COMPRA_FECHA (FECHA>? AND FECHA<?)").size() == 1,
                 qPrintable(pasos.join(" | ")));
    }
};

ORV_TEST(TestServidorOrdenes)
#include "tst_servidor_ordenes.moc"
