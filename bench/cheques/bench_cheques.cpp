// The next cheque number of an account in an accounting store of 200,000
// bank transactions over 50 accounts (cheques, and transfers typed with
// digits that read higher), against SQLite's MAX of an indexed integer column
// over the same rows with its statement kept prepared. The store's side also
// makes sure that no other document of the account holds the number. Goal:
// under 2x.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "medir.h"
#include "payments/conta.h"
#include "sqlite_directo.h"

namespace {

constexpr int kFilas = 200000;
constexpr int kCuentas = 50;

QTemporaryDir* g_dir = nullptr;
QString g_archivo;

QString Codigo(int i) { return QStringLiteral("BK%1").arg(i % kCuentas, 2, 10, QLatin1Char('0')); }

// The store with its bank transactions, and beside them the plain table of
// the baseline: (account, number) with an index.
void Preparar() {
    g_dir = new QTemporaryDir;
    orv::conta::CrearConta(g_dir->path(), false);
    g_archivo = orv::conta::ArchivoConta(g_dir->path());
    { orv::conta::Conta c(g_archivo); }  // brought up to date once
    sqlite3* db = nullptr;
    sqlite3_open(g_archivo.toUtf8().constData(), &db);
    orvbench::EjecutarSql(db, "BEGIN");
    orvbench::EjecutarSql(db, "CREATE TABLE Base (Cuenta TEXT NOT NULL, Numero INTEGER NOT NULL)");
    sqlite3_stmt* b03 = nullptr;
    sqlite3_stmt* base = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO B03 (Sistema_btr, Tipotr_btr, CodCuen_btr, Numdoc_btr, MotChq_btr, Monto_btr) "
                       "VALUES ('B', '0', ?, ?, ?, -100)",
                       -1, &b03, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Base (Cuenta, Numero) VALUES (?, ?)", -1, &base, nullptr);
    for (int i = 0; i < kFilas; ++i) {
        const QByteArray cuenta = Codigo(i).toUtf8();
        const int n = i / kCuentas + 1;
        const bool transferencia = (i / kCuentas) % 10 == 0;  // every tenth number of an account
        const QByteArray doc = (transferencia ? QStringLiteral("9%1").arg(n, 10, 10, QLatin1Char('0'))
                                              : QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0')))
                                   .toUtf8();
        sqlite3_bind_text(b03, 1, cuenta.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(b03, 2, doc.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(b03, 3, transferencia ? "011" : "004", -1, SQLITE_STATIC);
        sqlite3_step(b03);
        sqlite3_reset(b03);
        if (!transferencia) {
            sqlite3_bind_text(base, 1, cuenta.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(base, 2, n);
            sqlite3_step(base);
            sqlite3_reset(base);
        }
    }
    sqlite3_finalize(b03);
    sqlite3_finalize(base);
    orvbench::EjecutarSql(db, "CREATE INDEX IX_Base ON Base (Cuenta, Numero)");
    orvbench::EjecutarSql(db, "COMMIT");
    orvbench::EjecutarSql(db, "ANALYZE");
    sqlite3_close(db);
}

void BM_SiguienteCheque(benchmark::State& state) {
    orv::conta::Conta c(g_archivo);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(orv::conta::SiguienteCheque(c, Codigo(i++)));
}
BENCHMARK(BM_SiguienteCheque);

// The same question asked plainly: one statement prepared once and kept, as
// the store keeps its own, bound, read and reset for each number.
void BM_MaxIndexadoSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(db, "SELECT MAX(Numero) FROM Base WHERE Cuenta = ?", -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const QByteArray cuenta = Codigo(i++).toUtf8();
        sqlite3_bind_text(st, 1, cuenta.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(st, 0) + 1);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_MaxIndexadoSqlite);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Preparar();
    {
        orv::conta::Conta c(g_archivo);
        // Every account's cheques run to 4,000; its transfers' numbers read higher.
        if (orv::conta::SiguienteCheque(c, Codigo(1)) != QStringLiteral("00000004001")) {
            std::fprintf(stderr, "unexpected next cheque number %s\n",
                         qPrintable(orv::conta::SiguienteCheque(c, Codigo(1))));
            return 1;
        }
    }
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("next cheque number / indexed MAX", "BM_SiguienteCheque", "BM_MaxIndexadoSqlite", 2.0);
    delete g_dir;
    return 0;
}
