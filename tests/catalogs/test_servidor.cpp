// The embedded server's rules for the catalog writes, called directly.
#include "apoyo.h"
#include "platform/db/conexion.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestServidorCatalogos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, so every one starts from a fresh installation.
    void init() { apoyo::Instalacion(); }

    void escriturasAntiguas_data() {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QVariantList>("params");  // name, value, name, value ...
        QTest::addColumn<int>("errnum");
        // The helper fixes every parameter except the three shares. Rows whose shares add to
        // exactly 100 (0.07 + 64.35 + 35.58) or are all zero expect 0. Rows adding to 90 or to
        // 100.01 expect 5.
        auto tp = [](double a, double c, double r) {
            return QVariantList{"DESCRIPCION", "PRUEBA ESTRUCTURA", "INICIALES", "PE", "ADV", a, "CAD", c, "CRE", r, "DIAS", 0, "OPCION", "A"};
        };
        QTest::newRow("pago 0.07/64.35/35.58") << "ruxSetTPCompra" << tp(0.07, 64.35, 35.58) << 0;
        QTest::newRow("pago 0.01/69.93/30.06") << "ruxSetTPCompra" << tp(0.01, 69.93, 30.06) << 0;
        QTest::newRow("pago todo cero") << "ruxSetTPCompra" << tp(0, 0, 0) << 0;
        QTest::newRow("pago 50/40/0") << "ruxSetTPCompra" << tp(50, 40, 0) << 5;
        QTest::newRow("pago sobre 100") << "ruxSetTPCompra" << tp(50, 50, 0.01) << 5;
        // A modify (OPCION B) of an IdTC that no row has expects error 4.
        QTest::newRow("compra codigo desconocido")
            << "ruxSetTCCompra" << QVariantList{"DESCRIPCION", "X", "INICIALES", "X", "OPCION", "B", "IDTC", 999} << 4;
        // Row 4 keeping its own initials, typed in lower case, is accepted. The same row taking
        // the initials CIF of another row expects error 3.
        QTest::newRow("compra sus propias iniciales")
            << "ruxSetTCCompra" << QVariantList{"DESCRIPCION", "FRANCO A BORDO", "INICIALES", "fob", "OPCION", "B", "IDTC", 4} << 0;
        QTest::newRow("compra iniciales de otro")
            << "ruxSetTCCompra" << QVariantList{"DESCRIPCION", "FRANCO A BORDO", "INICIALES", "CIF", "OPCION", "B", "IDTC", 4} << 3;
        // A single blank counts as no English description and expects error 1.
        QTest::newRow("requisito sin ingles")
            << "ruxSetRequisitosCompra" << QVariantList{"DESCRIPCION_E", "NUEVO", "DESCRIPCION_I", " ", "OPCION", "A"} << 1;
        QTest::newRow("documento desconocido")
            << "ruxSetDocumentosCompra" << QVariantList{"DESCRIPCION", "NUEVO", "OPCION", "B", "IDREQUISITO", 999} << 4;
        // The description only matches an existing one after trimming and ignoring case, and still
        // expects error 2.
        QTest::newRow("documento repetido sin importar mayusculas")
            << "ruxSetDocumentosCompra" << QVariantList{"DESCRIPCION", " lista de empaque ", "OPCION", "A"} << 2;
    }
    void escriturasAntiguas() {
        QFETCH(QString, proc);
        QFETCH(QVariantList, params);
        QFETCH(int, errnum);
        Fixture f;
        Command c = Command::proc(proc);
        // The list is read as name/value pairs; a trailing name without a value is skipped by the
        // i + 1 bound.
        for (int i = 0; i + 1 < params.size(); i += 2) c.p(params[i].toString(), params[i + 1]);
        const Recordset rs = Ejecutar(c);
        // Each procedure answers with exactly one row carrying ERRNUM and ERRDESC.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs[QStringLiteral("ERRNUM")].i(), errnum);
        // ERRDESC must be empty exactly when ERRNUM is 0, so a success never carries a message and
        // a refusal always does.
        QCOMPARE(rs[QStringLiteral("ERRDESC")].str().isEmpty(), errnum == 0);
    }

    // One warehouse: no column answers a null.
    void almacenSinNulos() {
        Fixture f;
        // Only the id and the name are given, so every other column of this row is null in the
        // table.
        f.tabla(QStringLiteral("INSERT INTO AFiscal (IdAFiscal, AlmacenFiscal) VALUES (50, 'SOLO NOMBRE')"));
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAfiscal")).p(QStringLiteral("Opcion"), "02")
                                          .p(QStringLiteral("IdAFiscal"), 50));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.columnCount(), 10);
        // QVERIFY2 reports the name of the first column that comes back null.
        for (int c = 0; c < rs.columnCount(); ++c) QVERIFY2(!rs.valor(0, c).esNulo(), qPrintable(rs.columnas()[c]));
        // Telefonos, null in the table, must read as an empty string.
        QCOMPARE(rs[QStringLiteral("Telefonos")].str(), QString());
    }
};

ORV_TEST(TestServidorCatalogos)
#include "test_servidor.moc"
