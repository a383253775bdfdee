// The ODBC backend against a real ODBC driver (SQLite's), and the recordset.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <netinet/in.h>
#include <sql.h>
#include <sqlite3.h>
#include <sqlext.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/carpeta.h"
#include "localserver/server.h"
#include "payments/conta.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/db/backend.h"
#include "platform/db/conexion.h"
#include "platform/db/recordset.h"
#include "platform/ui/ventana.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;

namespace {
// Sets environment variables for a test and puts them back after it.
struct Entorno {
    QList<QPair<const char*, QByteArray>> antes;
    void poner(const char* n, const QByteArray& v) {
        antes.append({n, qgetenv(n)});
        qputenv(n, v);
    }
    ~Entorno() {
        for (auto it = antes.rbegin(); it != antes.rend(); ++it)
            if (it->second.isNull()) qunsetenv(it->first); else qputenv(it->first, it->second);
    }
};

// Cuts the link of every ODBC connection of the program, under its feet.
void cortarEnlaces() { CortarEnlacesOdbc(); }
}  // namespace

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

    // A command sent again with other values (the connection keeps it
    // prepared) runs with those values: one after another, between other
    // commands, after more texts than are kept, and after a failing run.
    void aRepeatedCommandRunsWithItsNewValues() {
        db->execute(Command::sql("CREATE TABLE r (id INTEGER PRIMARY KEY, nombre TEXT NOT NULL)"));
        for (int i = 1; i <= 3; ++i) db->execute(Command::sql("INSERT INTO r VALUES (?, ?)", {i, QString("N%1").arg(i)}));
        auto leer = [&](const QVariant& id) {
            const Recordset rs = db->execute(Command::sql("SELECT nombre FROM r WHERE id = ?", {id}));
            return rs.vacio() ? QString("-") : rs.valor(0, 0).str();
        };
        QCOMPARE(leer(2), QString("N2"));
        QCOMPARE(leer(3), QString("N3"));
        QCOMPARE(leer(QVariant()), QString("-"));
        QCOMPARE(db->execute(Command::sql("SELECT COUNT(*) FROM r")).valor(0, 0).entero(), 3);
        QCOMPARE(leer(1), QString("N1"));
        for (int vuelta = 0; vuelta < 3; ++vuelta)
            for (int k = 0; k < 12; ++k)
                QCOMPARE(db->execute(Command::sql(QString("SELECT ? + %1").arg(k), {vuelta})).valor(0, 0).entero(),
                         qint64(vuelta + k));
        QCOMPARE(leer(2), QString("N2"));
        QVERIFY_THROWS_EXCEPTION(DbError, db->execute(Command::sql("INSERT INTO r VALUES (?, ?)", {4, QVariant()})));
        db->execute(Command::sql("INSERT INTO r VALUES (?, ?)", {4, QString("N4")}));
        QCOMPARE(leer(4), QString("N4"));
    }

    // A command sent once per row of a list is prepared twice in all (the
    // first run for itself, the second to keep), whatever the rows; a text
    // met once is never kept.
    void aCommandSentPerRowIsPreparedOnce() {
        for (const int filas : {2, 40}) {
            const QString texto = QString("SELECT ? * %1").arg(filas);
            const int antes = PreparacionesOdbc();
            for (int i = 0; i < filas; ++i)
                QCOMPARE(db->execute(Command::sql(texto, {i})).valor(0, 0).entero(), qint64(i * filas));
            QCOMPARE(PreparacionesOdbc() - antes, 2);
        }
        const int antes = PreparacionesOdbc();
        db->execute(Command::sql("SELECT 'una vez'"));
        QCOMPARE(PreparacionesOdbc() - antes, 1);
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
        QVERIFY(odbc.endsWith("Port=1433"));
        d.servidor = "10.0.0.5,1444";  // SQL Server's own way of naming a port
        QVERIFY(CadenaOdbc(d, "x").contains("SERVER=10.0.0.5;"));
        QVERIFY(CadenaOdbc(d, "x").endsWith("Port=1444"));
    }

    // The link drops: the failing command shows its error, is not run again,
    // and the next command opens a new connection.
    void aLostLinkIsOpenedAgainOnTheNextCommand() {
        Entorno e;
        e.poner("ORVANTA_ODBC_DRIVER", "SQLite3");
        e.poner("ORVANTA_DB_PASSWORD", "x");
        OlvidarConexiones();
        CadenaConexion = ArmarCadenaConexion(dir.filePath("enlace.db"), "srv");
        Ejecutar(Command::sql("CREATE TABLE e (n INTEGER)"));
        Ejecutar(Command::sql("INSERT INTO e VALUES (1)"));
        cortarEnlaces();
        QVERIFY_THROWS_EXCEPTION(DbError, Ejecutar(Command::sql("INSERT INTO e VALUES (2)")));
        Ejecutar(Command::sql("INSERT INTO e VALUES (3)"));
        QCOMPARE(Ejecutar(Command::sql("SELECT group_concat(n) FROM e")).valor(0, 0).str(), QString("1,3"));
        // The same through a connection of its own.
        cortarEnlaces();
        QVERIFY_THROWS_EXCEPTION(DbError, EjecutarEn(CadenaConexion, Command::sql("SELECT COUNT(*) FROM e")));
        QCOMPARE(EjecutarEn(CadenaConexion, Command::sql("SELECT COUNT(*) FROM e")).valor(0, 0).i(), 2);
        // A plain database error keeps the connection.
        const auto antes = BackendPara(CadenaConexion);
        QVERIFY_THROWS_EXCEPTION(DbError, Ejecutar(Command::sql("SELECT * FROM no_existe")));
        QCOMPARE(BackendPara(CadenaConexion), antes);
        OlvidarConexiones();
    }

    // A server that accepts the connection and never answers: opening gives
    // up after the caller's time-out, or after the setting when it gives none.
    void anUnreachableServerAnswersInTime() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        QCOMPARE(::listen(s, 8), 0);  // the system accepts; no one answers
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        Entorno e;
        e.poner("ORVANTA_ODBC_DRIVER", "FreeTDS");
        e.poner("ORVANTA_DB_PASSWORD", "x");
        e.poner("ORVANTA_ESPERA_CONEXION", "2");
        orvtest::ScriptedSeam seam;
        Seam* previo = Seam::install(&seam);
        OlvidarConexiones();
        CadenaConexion = ArmarCadenaConexion("OrvantaOne", QString("127.0.0.1,%1").arg(ntohs(a.sin_port)));
        for (int tiempo : {0, 1}) {
            seam.limpiar();
            QElapsedTimer t;
            t.start();
            AbrirConexion(tiempo ? "S" : "", tiempo);
            const qint64 ms = t.elapsed();
            QVERIFY(!Conexion.abierta());
            QCOMPARE(seam.mensajes.size(), 1);
            QCOMPARE(seam.mensajes[0].titulo, QString("Error"));
            QVERIFY2(ms < (tiempo ? 1 : 2) * 1000 + 2500, qPrintable(QString::number(ms)));
        }
        // A window's command against it: the guard shows the failure in
        // time and the program goes on.
        seam.limpiar();
        QElapsedTimer t;
        t.start();
        Ventana::guard([] { Ejecutar(Command::sql("SELECT 1")); });
        QVERIFY2(t.elapsed() < 2000 + 2500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!seam.mensajes.isEmpty());
        QVERIFY(seam.mensajes.last().titulo == QString("Error"));
        Seam::install(previo);
        ::close(s);
        OlvidarConexiones();
    }

    // A command that waits on a database another connection holds locked
    // gives up after its time-out (the setting, or the caller's own): the
    // frame's guard shows why and the program goes on; once the lock is
    // gone the next command runs on a new connection.
    void aCommandThatWaitsGivesUpInTime() {
        Entorno e;
        e.poner("ORVANTA_ODBC_DRIVER", "SQLite3");
        e.poner("ORVANTA_DB_PASSWORD", "x");
        e.poner("ORVANTA_ESPERA_COMANDO", "1");
        OlvidarConexiones();
        const QString archivo = dir.filePath("ocupada.db");
        CadenaConexion = ArmarCadenaConexion(archivo, "srv");
        Ejecutar(Command::sql("CREATE TABLE o (n INTEGER)"));
        Ejecutar(Command::sql("INSERT INTO o VALUES (1)"));
        QSqlDatabase otra = QSqlDatabase::addDatabase("QSQLITE", "cerrojo");
        otra.setDatabaseName(archivo);
        QVERIFY(otra.open());
        orvtest::ScriptedSeam seam;
        Seam* previo = Seam::install(&seam);
        struct Caso {
            int tiempo;  // the caller's; 0 takes the setting
            int segundos;
        };
        for (const Caso c : {Caso{0, 1}, Caso{2, 2}}) {
            QCOMPARE(Ejecutar(Command::sql("SELECT COUNT(*) FROM o")).valor(0, 0).i(), 1);
            QVERIFY(QSqlQuery(otra).exec("BEGIN EXCLUSIVE"));
            QVERIFY(QSqlQuery(otra).exec("INSERT INTO o VALUES (2)"));
            seam.limpiar();
            QElapsedTimer t;
            t.start();
            Ventana::guard([&] { EjecutarEn(CadenaConexion, Command::sql("SELECT COUNT(*) FROM o"), c.tiempo); });
            const qint64 ms = t.elapsed();
            QVERIFY(QSqlQuery(otra).exec("ROLLBACK"));
            QCOMPARE(seam.mensajes.size(), 1);
            QCOMPARE(seam.mensajes[0].titulo, QString("Error"));
            QVERIFY2(seam.mensajes[0].texto.contains(QString("no respondio en %1 segundos").arg(c.segundos)),
                     qPrintable(seam.mensajes[0].texto));
            QVERIFY2(ms >= c.segundos * 1000 && ms < c.segundos * 1000 + 5000, qPrintable(QString::number(ms)));
        }
        Seam::install(previo);
        otra.close();
        otra = QSqlDatabase();
        QSqlDatabase::removeDatabase("cerrojo");
        QCOMPARE(Ejecutar(Command::sql("SELECT COUNT(*) FROM o")).valor(0, 0).i(), 1);
        OlvidarConexiones();
    }

    // A fresh start under a permissive umask: the data folder, the company
    // and system databases with their -wal and -shm files, the accounting
    // store and Pelk.ini are readable by their owner only. A data folder
    // an earlier version left open is closed at the next start.
    void aFreshStartsFilesAreTheOwnersOnly() {
        const mode_t umaskPrevio = ::umask(022);
        struct Restaurar {
            mode_t m;
            ~Restaurar() { ::umask(m); }
        } restaurar{umaskPrevio};
        auto modo = [](const QString& ruta) {
            struct stat st {};
            return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        orvtest::Fixture f;
        f.tabla("UPDATE Usuarios SET Nombre = Nombre");  // the write-ahead log is in use
        const QString datos = ArchivoPrograma("data");
        QCOMPARE(modo(datos), 0700);
        QStringList vistos;
        for (const QFileInfo& i : QDir(datos).entryInfoList(QDir::Files | QDir::Hidden)) {
            vistos << i.fileName();
            QVERIFY2((modo(i.filePath()) & 077) == 0, qPrintable(i.fileName() + QString::number(modo(i.filePath()), 8)));
        }
        for (const char* n : {"OrvantaOne.db", "OrvantaOne.db-wal", "OrvantaOne.db-shm", "SISTEMA_RUX.db", "Agencia02.db"})
            QVERIFY2(vistos.contains(n), qPrintable(vistos.join(' ')));
        QCOMPARE(modo(ArchivoPrograma("Pelk.ini")), 0600);
        QCOMPARE(modo(ArchivoPrograma("conta")), 0700);
        QCOMPARE(modo(ArchivoPrograma("conta/conta.db")), 0600);

        localserver::CerrarServidores();
        ::chmod(QFile::encodeName(datos).constData(), 0755);
        ::chmod(QFile::encodeName(datos + "/OrvantaOne.db").constData(), 0644);
        orv::PrepararCarpetaDemo();
        QCOMPARE(modo(datos), 0700);
        QCOMPARE(modo(datos + "/OrvantaOne.db"), 0600);
    }

    // An install that an earlier version left open to others (its folders
    // 0755, its files 0644, with the -wal and -shm files of copies that still
    // had their databases open): the next start closes every file and folder
    // the program keeps, and the accounting store's files are closed again
    // whenever the store opens. A store in a folder the program did not make
    // keeps that folder's mode.
    void anOldInstallIsClosedAtTheNextStart() {
        const mode_t umaskPrevio = ::umask(022);
        struct Restaurar {
            mode_t m;
            ~Restaurar() { ::umask(m); }
        } restaurar{umaskPrevio};
        auto modo = [](const QString& ruta) {
            struct stat st {};
            return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        // Opens a folder and what it holds (every level) to everyone.
        auto abrirATodos = [](const QString& carpeta) {
            QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo i(it.next());
                ::chmod(QFile::encodeName(i.filePath()).constData(), i.isDir() ? 0755 : 0644);
            }
        };
        // The entries of a folder (every level) that others may read or enter.
        auto abiertos = [&](const QString& carpeta) {
            QStringList out;
            QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString r = it.next();
                if (modo(r) & 077) out << QDir(carpeta).relativeFilePath(r) + ' ' + QString::number(modo(r), 8);
            }
            return out;
        };

        orvtest::Fixture f;
        const QString programa = f.carpeta();
        f.tabla("UPDATE Usuarios SET Nombre = Nombre");
        EscribirINI(ArchivoPrograma("Grids.Ini"), "ana-CCX", "0", "1200");
        EscribirINI(ArchivoPrograma("QvConfig.Ini"), "ana-CCX", "0", "1200");
        // Another copy of the program keeps the company database open, and the
        // store stays open: their -wal and -shm files outlive the servers.
        sqlite3* otra = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(ArchivoPrograma("data/OrvantaOne.db")).constData(), &otra), SQLITE_OK);
        struct Cerrar {
            sqlite3* db;
            ~Cerrar() { sqlite3_close(db); }
        } cerrarOtra{otra};
        QCOMPARE(sqlite3_exec(otra, "SELECT COUNT(*) FROM Usuarios", nullptr, nullptr, nullptr), SQLITE_OK);
        conta::Conta store = conta::Conta::Abrir();
        QVERIFY(store.Entero("SELECT COUNT(*) FROM CC02") > 0);
        const QString archivoConta = store.archivo();
        QCOMPARE(QFileInfo(archivoConta).absolutePath(), ArchivoPrograma("conta"));
        QVERIFY(conta::Reserva::Tomar(archivoConta, 1));
        localserver::CerrarServidores();
        abrirATodos(programa);
        for (const char* n : {"data/OrvantaOne.db-wal", "data/OrvantaOne.db-shm", "data/OrvantaOne.db.uso",
                              "conta/conta.db-wal", "conta/conta.db-shm", "conta/conta.db.pagos", "Pelk.ini",
                              "Grids.Ini", "QvConfig.Ini"})
            QVERIFY2(modo(ArchivoPrograma(n)) == 0644, n);

        orv::PrepararCarpetaDemo();  // the next start
        QVERIFY2(abiertos(programa).isEmpty(), qPrintable(abiertos(programa).join(", ")));

        // The store opens: its files are closed again.
        abrirATodos(ArchivoPrograma("conta"));
        ::chmod(QFile::encodeName(ArchivoPrograma("conta")).constData(), 0700);
        conta::Conta otraVez = conta::Conta::Abrir();
        QVERIFY2(abiertos(programa).isEmpty(), qPrintable(abiertos(programa).join(", ")));

        // A store in a folder of the user's choosing: its files are closed
        // when it is made, found or opened; the folder is left as it is.
        const QString suya = dir.filePath("compartida");
        QVERIFY(QDir().mkpath(suya));
        ::chmod(QFile::encodeName(suya).constData(), 0755);
        conta::CrearConta(suya, false);
        QVERIFY2(abiertos(suya).isEmpty(), qPrintable(abiertos(suya).join(", ")));
        for (int vez = 0; vez < 2; ++vez) {
            ::chmod(QFile::encodeName(conta::ArchivoConta(suya)).constData(), 0644);
            if (vez == 0) {
                conta::CrearConta(suya, false);
            } else {
                conta::Conta abierta(conta::ArchivoConta(suya));
            }
            QVERIFY2(abiertos(suya).isEmpty(), qPrintable(abiertos(suya).join(", ")));
            QCOMPARE(modo(suya), 0755);
        }
    }

    // The database password's file: another user's file, or one in a folder
    // others may write, is refused.
    void thePasswordFileMustBeTheUsers() {
        Entorno e;
        e.poner("ORVANTA_DB_PASSWORD", "");
        const QString carpeta = dir.filePath("clave");
        QDir().mkpath(carpeta);
        ::chmod(QFile::encodeName(carpeta).constData(), 0700);
        const QString archivo = carpeta + "/db.secret";
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("s3creta\n");
        f.close();
        QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        e.poner("ORVANTA_DB_PASSWORD_FILE", archivo.toUtf8());
        QCOMPARE(ClaveBaseDatos(), QString("s3creta"));
        ::chmod(QFile::encodeName(carpeta).constData(), 0777);
        QVERIFY_THROWS_EXCEPTION(DbError, ClaveBaseDatos());
        ::chmod(QFile::encodeName(carpeta).constData(), 0700);
        if (::geteuid() != 0) QSKIP("giving the file to another user needs root");
        QCOMPARE(::chown(QFile::encodeName(archivo).constData(), 65534, 65534), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, ClaveBaseDatos());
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

    // A text without a zone is a local date and time read from its fields;
    // other forms keep what the ISO reading gives.
    void datesAreReadFromTheirFields_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QDateTime>("esperada");
        const QDate d(2024, 3, 5);
        QTest::newRow("date") << QVariant("2024-03-05") << QDateTime(d, QTime(0, 0));
        QTest::newRow("blank") << QVariant("2024-03-05 10:20:30") << QDateTime(d, QTime(10, 20, 30));
        QTest::newRow("T and tenths") << QVariant("2024-03-05T10:20:30.5") << QDateTime(d, QTime(10, 20, 30, 500));
        QTest::newRow("milliseconds") << QVariant("2024-03-05 10:20:30.123") << QDateTime(d, QTime(10, 20, 30, 123));
        QTest::newRow("minutes") << QVariant("2024-03-05 10:20") << QDateTime(d, QTime(10, 20));
        QTest::newRow("blanks around") << QVariant("  2024-03-05 ") << QDateTime(d, QTime(0, 0));
        QTest::newRow("last of february") << QVariant("2024-02-29 23:59:59") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        QTest::newRow("utc") << QVariant("2024-03-05T10:20:30Z") << QDateTime(d, QTime(10, 20, 30), Qt::UTC);
        QTest::newRow("longer fraction") << QVariant("2024-03-05T10:20:30.1234567") << QDateTime(d, QTime(10, 20, 30, 123));
        QTest::newRow("no such day") << QVariant("2024-02-30") << QDateTime();
        QTest::newRow("no such hour: the date") << QVariant("2024-03-05 25:00:00") << QDateTime(d, QTime(0, 0));
        QTest::newRow("not a date") << QVariant("5/3/2024") << QDateTime();
        QTest::newRow("a date value") << QVariant(d) << QDateTime(d, QTime(0, 0));
        QTest::newRow("null") << QVariant() << QDateTime();
    }
    void datesAreReadFromTheirFields() {
        QFETCH(QVariant, valor);
        QFETCH(QDateTime, esperada);
        const Campo c(valor);
        for (int vez = 0; vez < 2; ++vez) {  // a value read again reads the same
            const QDateTime dt = c.fechaHora();
            QCOMPARE(dt.isValid(), esperada.isValid());
            if (!esperada.isValid()) continue;
            QCOMPARE(dt, esperada);
            QCOMPARE(dt.timeSpec(), esperada.timeSpec());
            QCOMPARE(dt.date(), esperada.date());
            QCOMPARE(dt.time(), esperada.time());
        }
        QCOMPARE(c.fecha(), esperada.date());
    }
};

ORV_TEST(TestOdbc)
ORV_TEST(TestRecordset)
#include "test_db.moc"
