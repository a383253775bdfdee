// Several copies of the program on one embedded server: started together,
// with other family files while another writes, and a damaged server.
#include <QCryptographicHash>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "localserver/server.h"
#include "platform/db/conexion.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

struct Copia {
    QProcess p;
    // Starts a copy on the program folder; `cache` stands for the user's cache
    // folder (empty: no demo copy made before).
    void iniciar(const QString& carpeta, const QString& cache, const QString& familias, int filas, int espera,
                 const QString& etiqueta) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CACHE_HOME", cache);
        p.setProcessEnvironment(env);
        p.start(ORV_AYUDANTE, {carpeta, familias, QString::number(filas), QString::number(espera), etiqueta});
    }
    bool esperarListo() {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(300000)) return false;
        return p.readLine().trimmed() == "listo";
    }
    QString terminar() {
        p.waitForFinished(300000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

qint64 contar(const QString& archivo, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

qint64 filasDe(const QString& archivo, const QString& etiqueta) {
    return contar(archivo, QString("SELECT COUNT(*) FROM Parametros WHERE Valor='%1'").arg(etiqueta));
}

QByteArray huellaDeArchivo(const QString& archivo) {
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

class TestCopiasDelServidor : public QObject {
    Q_OBJECT
    QTemporaryDir raiz;
    int n = 0;
    QString carpetaNueva() {
        const QString c = raiz.filePath(QString("c%1").arg(++n));
        QDir().mkpath(c);
        return c;
    }

private slots:
    // Two copies on a fresh machine (no demo copy in the cache either), each
    // making the server and writing into it at once: every row is kept.
    void twoCopiesStartingTogetherLoseNothing() {
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            const QString carpeta = carpetaNueva();
            const QString cache = carpetaNueva();
            Copia a, b;
            a.iniciar(carpeta, cache, "normal", 120, 0, "a");
            b.iniciar(carpeta, cache, "normal", 120, 0, "b");
            QVERIFY(a.terminar().startsWith("listo"));
            QVERIFY(b.terminar().startsWith("listo"));
            const QString db = carpeta + "/data/OrvantaOne.db";
            QCOMPARE(filasDe(db, "a"), 120);
            QCOMPARE(filasDe(db, "b"), 120);
        }
    }

    // A copy with other family files starts while another copy writes: the
    // writer's rows stay, and the server gets the new table and column.
    void otherFamilyFilesWhileAnotherCopyWrites() {
        const QString carpeta = carpetaNueva();
        const QString cache = carpetaNueva();
        Copia a, b;
        a.iniciar(carpeta, cache, "normal", 150, 10, "a");
        QVERIFY(a.esperarListo());
        b.iniciar(carpeta, cache, "otra", 40, 0, "b");
        const QString salidaB = b.terminar();
        a.terminar();
        QCOMPARE(a.p.exitCode(), 0);
        QCOMPARE(b.p.exitCode(), 0);
        QVERIFY2(salidaB.contains("nueva=1"), qPrintable(salidaB));
        const QString db = carpeta + "/data/OrvantaOne.db";
        QCOMPARE(filasDe(db, "a"), 150);
        QCOMPARE(filasDe(db, "b"), 40);
        QCOMPARE(contar(db, "SELECT COUNT(*) FROM Monedas WHERE Pais='GT'"), contar(db, "SELECT COUNT(*) FROM Monedas"));
    }

    // Alone with other family files: untouched demo data is made again (with
    // the new demo rows); a server that holds the user's rows keeps them.
    void otherFamilyFilesAlone() {
        const QString cache = carpetaNueva();
        const QString intacta = carpetaNueva();
        const QString usada = carpetaNueva();
        Copia a1, a2;
        a1.iniciar(intacta, cache, "normal", 0, 0, "x");
        a2.iniciar(usada, cache, "normal", 5, 0, "u");
        a1.terminar();
        a2.terminar();
        Copia b1, b2;
        b1.iniciar(intacta, cache, "otra", 0, 0, "y");
        QCOMPARE(b1.terminar(), QString("listo\nzzz=1 nueva=1"));
        b2.iniciar(usada, cache, "otra", 0, 0, "y");
        QCOMPARE(b2.terminar(), QString("listo\nzzz=0 nueva=1"));
        QCOMPARE(filasDe(usada + "/data/OrvantaOne.db", "u"), 5);
    }

    // One damaged page of the control table: said, and the file left as it was.
    void aDamagedServerIsReportedNotReplaced() {
        const QString carpeta = carpetaNueva();
        const QString cache = carpetaNueva();
        Copia a;
        a.iniciar(carpeta, cache, "normal", 7, 0, "a");
        a.terminar();
        const QString db = carpeta + "/data/OrvantaOne.db";
        const qint64 pagina = contar(db, "SELECT rootpage FROM sqlite_master WHERE name='_orvanta_meta'");
        const qint64 tam = contar(db, "PRAGMA page_size");
        QVERIFY(pagina > 1);
        {
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek((pagina - 1) * tam);
            f.write(QByteArray(int(tam), '\xff'));
        }
        const QByteArray antes = huellaDeArchivo(db);
        Copia b;
        b.iniciar(carpeta, cache, "normal", 0, 0, "b");
        const QString salida = b.terminar();
        QCOMPARE(b.p.exitCode(), 2);
        QVERIFY2(salida.contains("OrvantaOne esta dañado"), qPrintable(salida));
        QCOMPARE(huellaDeArchivo(db), antes);
        QCOMPARE(filasDe(db, "a"), 7);
    }

    // A first start killed while it made the demo database leaves its
    // temporary files; the next start removes those of every start that no
    // longer runs, and leaves those of one that still does.
    void theLeftoversOfAKilledStartAreRemoved() {
        const QString carpeta = carpetaNueva();
        const QString cache = carpetaNueva();
        const QDir data(carpeta + "/data");
        Copia a;
        a.iniciar(carpeta, cache, "detenida", 0, 0, "a");
        QVERIFY(a.p.waitForStarted());
        const QString muerta = QString("OrvantaOne.db.%1.").arg(a.p.processId());
        QVERIFY(QTest::qWaitFor([&] { return data.exists(muerta + "nuevo-journal"); }, 300000));
        a.p.kill();
        QVERIFY(a.p.waitForFinished());
        QVERIFY(data.exists(muerta + "nuevo"));
        auto poner = [&](const QString& nombre) {
            QFile f(data.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        poner(muerta + "esquema");  // the schema's copy of a newer version's start
        poner(muerta + "esquema-journal");
        const QString viva = QString("OrvantaOne.db.%1.nuevo").arg(QCoreApplication::applicationPid());
        poner(viva);
        Copia b;
        b.iniciar(carpeta, cache, "normal", 1, 0, "b");
        QVERIFY(b.terminar().startsWith("listo"));
        const QStringList quedan = data.entryList({"OrvantaOne.db.*"}, QDir::Files).filter(QRegularExpression("\\.\\d+\\."));
        QCOMPARE(quedan, QStringList{viva});
        QCOMPARE(filasDe(data.filePath("OrvantaOne.db"), "b"), 1);
    }

    // Every start sweeps the demo copies in the user's cache folder as the
    // data folder's: also on a day whose copy exists already (so that no
    // copy is made), the temporaries that a copy of a process that has ended
    // left are removed, and those of a process that runs are kept; copies
    // of earlier days go, and their folder once nothing else is left in it.
    // Only the names the program makes are removed.
    void theCachesLeftoversAreSweptAtEveryStart() {
        const QString carpeta = carpetaNueva();
        const QString cache = carpetaNueva();
        Copia a;
        a.iniciar(carpeta, cache, "normal", 0, 0, "a");
        QVERIFY(a.terminar().startsWith("listo"));
        const QDir raiz(cache + "/orvanta-compras");
        const QStringList hoy = raiz.entryList({"demo-*-" + QDate::currentDate().toString("yyyyMMdd")}, QDir::Dirs);
        QCOMPARE(hoy.size(), 1);
        const QString huella = hoy[0].section('-', 1, 1);
        const QString muerta = QString("OrvantaOne.db.%1.tmp").arg(PidTerminado());
        const QString viva = QString("OrvantaOne.db.%1.tmp").arg(QCoreApplication::applicationPid());
        auto poner = [&](const QString& d, const QStringList& nombres) {
            QVERIFY(raiz.mkpath(d));
            for (const QString& n : nombres) {
                QFile f(raiz.filePath(d + "/" + n));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        };
        poner(hoy[0], {muerta, muerta + "-journal", viva});
        const QString vieja = "demo-" + huella + "-20200101", conVivo = "demo-" + huella + "-20200102";
        poner(vieja, {"OrvantaOne.db", "Agencia02.db", muerta, muerta + "-journal"});
        poner(conVivo, {"OrvantaOne.db", viva, "notas.txt"});

        Copia b;
        b.iniciar(carpeta, cache, "normal", 1, 0, "b");
        QVERIFY(b.terminar().startsWith("listo"));
        QCOMPARE(QDir(raiz.filePath(hoy[0])).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"OrvantaOne.db", viva}));
        QVERIFY(!raiz.exists(vieja));
        QCOMPARE(QDir(raiz.filePath(conVivo)).entryList(QDir::Files | QDir::Hidden), (QStringList{"notas.txt", viva}));
    }

    // A write held by another program: after the wait, the message names the server.
    void aBusyServerIsNamed() {
        Fixture f;
        sqlite3* otro = nullptr;
        sqlite3_open(QFile::encodeName(f.carpeta() + "/data/OrvantaOne.db").constData(), &otro);
        QCOMPARE(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(localserver::ServidorLocal("OrvantaOne").handle(), 50);
        QString texto;
        try {
            Ejecutar(Command::sql("INSERT INTO Parametros VALUES ('x', 'y')"));
        } catch (const DbError& e) {
            texto = e.texto();
        }
        sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otro);
        QVERIFY2(texto.contains("servidor local OrvantaOne esta ocupado"), qPrintable(texto));
    }
};

ORV_TEST(TestCopiasDelServidor)
#include "test_copias.moc"
