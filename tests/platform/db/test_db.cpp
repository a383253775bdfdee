// The ODBC backend against a real ODBC driver (SQLite's), and the recordset.
#include <QTemporaryDir>

#include "platform/db/backend.h"
#include "platform/db/recordset.h"
#include "support/testmain.h"

using namespace orv;

class TestOdbc : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::shared_ptr<Backend> db;

private slots:
    void initTestCase() {
        const QString file = dir.filePath("odbc.db");
        try {
            db = AbrirOdbc("DRIVER={SQLite3};Database=" + file);
        } catch (const DbError& e) {
            QSKIP(qPrintable("SQLite ODBC driver not available: " + e.texto()));
        }
        db->execute(Command::sql("CREATE TABLE t (id INTEGER, texto TEXT, monto REAL, fecha TEXT)"));
    }

    void bindsTextsNumbersDatesAndNulls() {
        db->execute(Command::sql("INSERT INTO t VALUES (?, ?, ?, ?)",
                                 {1, QString("O'Brien; DROP TABLE t"), 12.75, QDate(2026, 12, 13)}));
        db->execute(Command::sql("INSERT INTO t VALUES (?, ?, ?, ?)", {2, QVariant(), QVariant(), QVariant()}));
        const Recordset rs = db->execute(Command::sql("SELECT id, texto, monto, fecha FROM t ORDER BY id"));
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs.valor(0, "TEXTO").str(), QString("O'Brien; DROP TABLE t"));
        QCOMPARE(rs.valor(0, "monto").num(), 12.75);
        QCOMPARE(rs.valor(0, "Fecha").fecha(), QDate(2026, 12, 13));
        QVERIFY(rs.valor(1, "texto").esNulo());
        QCOMPARE(rs.valor(1, "texto").str(), QString());
        QCOMPARE(rs.valor(1, "monto").num(), 0.0);
    }

    void aDriverErrorIsADatabaseError() {
        QVERIFY_THROWS_EXCEPTION(DbError, db->execute(Command::sql("SELECT * FROM no_existe")));
    }

    void theOdbcFormOfAConnectionKeepsValuesWhole() {
        DestinoConexion d = LeerCadenaConexion(
            "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=rux;Initial Catalog=OrvantaOne;"
            "Data Source= srv01 ;Network Library=dbmssocn");
        QCOMPARE(d.servidor, QString(" srv01 "));  // passed with its blanks
        QCOMPARE(d.catalogo, QString("OrvantaOne"));
        QCOMPARE(d.usuario, QString("rux"));
        const QString odbc = CadenaOdbc(d, "a;b}c");
        QVERIFY(odbc.contains("SERVER={ srv01 }"));
        QVERIFY(odbc.contains("PWD={a;b}}c}"));
    }
};

class TestRecordset : public QObject {
    Q_OBJECT
private slots:
    void columnsWithoutRegardToCase() {
        Recordset rs({"Error", "Timer"}, {{QVariant(), 30000}});
        QCOMPARE(rs["ERROR"].str(), QString());
        QVERIFY(rs["error"].esNulo());
        QCOMPARE(rs["timer"].i(), 30000);
        QVERIFY_THROWS_EXCEPTION(DbError, rs["NoHay"]);
        rs.MoveNext();
        QVERIFY(rs.EOF_());
        QVERIFY_THROWS_EXCEPTION(DbError, rs["Timer"]);
    }
};

ORV_TEST(TestOdbc)
ORV_TEST(TestRecordset)
#include "test_db.moc"
