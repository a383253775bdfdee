// The spreading of an apportionment of 2,000 lines and 300 expenses through
// the connection routines, against the least any spreading must do: read the
// same lines and expenses straight from SQLite and write the 2,000 line rows
// back, then read the lines' price rows (one per presentation of each line's
// article) and write them back, in one transaction. Goal: under 2 times; a
// statement per expense and line would not get there.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "localserver/server.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "sqlite_directo.h"

namespace {

constexpr int kNumero = 900;
constexpr int kLineas = 2000;
constexpr int kGastos = 300;
QTemporaryDir* g_dir = nullptr;

sqlite3* abrir() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(localserver::ArchivoServidor("OrvantaOne").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// An apportionment in process with its lines and expenses.
void prepare() {
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    orv::EstablecerCarpetaPrograma(g_dir->path());
    localserver::PrepararCarpeta();
    orv::CadenaConexion = orv::ArmarCadenaConexion("OrvantaOne", "local:OrvantaOne");
    orv::AbrirConexion();
    orv::Conexion.Execute(orv::Command::proc("ruxGetTasas").p("OPCION", "G"));  // opens the server
    orv::CerrarConexion();
    sqlite3* db = abrir();
    orvbench::EjecutarSql(db, "BEGIN");
    char sql[1024];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO Prorrateos (IdProrrateo, Fecha, Estado, IdMoneda, MANEJO) VALUES (%d, '2026-01-05', 'P', 'USD', 'N');"
                  "INSERT INTO ProrrateosTasas (IdProrrateo, Mon1, Mon2, Tasa, Factor1, Factor2) "
                  "VALUES (%d, 'USD', 'GTQ', 7.75, 1 / 7.75, 7.75);",
                  kNumero, kNumero);
    orvbench::EjecutarSql(db, sql);
    std::snprintf(sql, sizeof sql,
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                  "INSERT INTO ProrrateosDet (IdProrrateo, IdArticulo, IdPresentacion, Articulo, Presentacion, Cantidad, "
                  "Cantidad_D, Peso, Precio, Factor, Total) "
                  "SELECT %d, p.IdArticulo, p.IdPresentacion, 'ARTICULO ' || i, p.Descripcion, 10 + i %% 90, "
                  "10 + i %% 90, (10 + i %% 90) * p.Kilos, 1 + (i * 37 %% 500) / 10.0, 1, 0 "
                  "FROM n JOIN Presentaciones p ON p.IdPresentacion = 1 + i %% 20",
                  kLineas, kNumero);
    orvbench::EjecutarSql(db, sql);
    std::snprintf(sql, sizeof sql,
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                  "INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, IdGasto, IdMoneda, Valor, Tasa, "
                  "Factor, Fecha, IdAfecta) "
                  "SELECT %d, substr('GGRD', 1 + i %% 4, 1), substr('PV', 1 + i %% 2, 1), 1, 'GTQ', 100 + i * 13.37, "
                  "7.75, 1 / 7.75, '2026-01-05', (SELECT MIN(IdTabla) FROM ProrrateosDet WHERE IdProrrateo = %d) + i * 7 %% %d FROM n",
                  kGastos, kNumero, kNumero, kLineas);
    orvbench::EjecutarSql(db, sql);
    orvbench::EjecutarSql(db, "COMMIT");
    sqlite3_close(db);
    // The first spreading makes the price rows that every later one rewrites.
    orv::AbrirConexion();
    orv::Conexion.Execute(orv::Command::proc("ruxSetProrrateos").p("OPCION", "H").p("NUMERO", kNumero));
    orv::CerrarConexion();
}

void BM_RepartoPorRutinas(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        orv::AbrirConexion();
        orv::Conexion.Execute(orv::Command::proc("ruxSetProrrateos").p("OPCION", "H").p("NUMERO", kNumero));
        orv::CerrarConexion();
    }
}
// Long enough for each measure to pay its share of the write-ahead log's
// checkpoints, which come every thousand pages written.
BENCHMARK(BM_RepartoPorRutinas)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LecturaEscrituraDirecta(benchmark::State& state) {
    prepare();
    sqlite3* db = abrir();
    sqlite3_stmt* lineas = nullptr;
    sqlite3_stmt* gastos = nullptr;
    sqlite3_stmt* escribir = nullptr;
    sqlite3_stmt* precios = nullptr;
    sqlite3_stmt* escribirPrecio = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT IdTabla, Cantidad_D, Precio, Factor, Peso FROM ProrrateosDet WHERE IdProrrateo = ? "
                       "ORDER BY IdTabla",
                       -1, &lineas, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT Tipo_Gasto, Tipo_Prorrateo, Valor * Factor, IdAfecta FROM ProrrateosGastos "
                       "WHERE IdProrrateo = ? ORDER BY IdTabla",
                       -1, &gastos, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE ProrrateosDet SET Total = ?, Gastos_D = ?, Gastos_GV = ?, Gastos_GP = ?, Gastos_R = ?, "
                       "Total_Gastos = ?, Nuevo_Costo = ?, Existencia = ?, C_A = ?, C_C = ?, C_P = ? WHERE IdTabla = ?",
                       -1, &escribir, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT pp.IdTabla, d.C_C, d.C_P FROM ProrrateosPrecios pp JOIN ProrrateosDet d "
                       "ON d.IdTabla = pp.IdDetalle WHERE pp.IdProrrateo = ?",
                       -1, &precios, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE ProrrateosPrecios SET C_C = ?, C_P = ?, Precio_A = ?, Precio_P = ?, Precio_S = ?, "
                       "Precio_F = ? WHERE IdTabla = ?",
                       -1, &escribirPrecio, nullptr);
    for (auto _ : state) {
        orvbench::EjecutarSql(db, "BEGIN");
        std::vector<sqlite3_int64> ids;
        std::vector<double> valores;
        sqlite3_bind_int(lineas, 1, kNumero);
        while (sqlite3_step(lineas) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(lineas, 0));
            valores.push_back(sqlite3_column_double(lineas, 1) * sqlite3_column_double(lineas, 2) *
                              sqlite3_column_double(lineas, 3) + sqlite3_column_double(lineas, 4) * 0);
        }
        sqlite3_reset(lineas);
        double suma = 0;
        sqlite3_bind_int(gastos, 1, kNumero);
        while (sqlite3_step(gastos) == SQLITE_ROW) suma += sqlite3_column_double(gastos, 2);
        sqlite3_reset(gastos);
        for (size_t i = 0; i < ids.size(); ++i) {
            for (int c = 1; c <= 11; ++c) sqlite3_bind_double(escribir, c, valores[i] + suma * 0.0001 * c);
            sqlite3_bind_int64(escribir, 12, ids[i]);
            sqlite3_step(escribir);
            sqlite3_reset(escribir);
        }
        std::vector<std::array<double, 3>> filas;
        sqlite3_bind_int(precios, 1, kNumero);
        while (sqlite3_step(precios) == SQLITE_ROW)
            filas.push_back({double(sqlite3_column_int64(precios, 0)), sqlite3_column_double(precios, 1),
                             sqlite3_column_double(precios, 2)});
        sqlite3_reset(precios);
        for (const auto& f : filas) {
            for (int c = 1; c <= 6; ++c) sqlite3_bind_double(escribirPrecio, c, f[c % 2 + 1] * (1 + 0.1 * c));
            sqlite3_bind_int64(escribirPrecio, 7, sqlite3_int64(f[0]));
            sqlite3_step(escribirPrecio);
            sqlite3_reset(escribirPrecio);
        }
        orvbench::EjecutarSql(db, "COMMIT");
    }
    sqlite3_finalize(lineas);
    sqlite3_finalize(gastos);
    sqlite3_finalize(escribir);
    sqlite3_finalize(precios);
    sqlite3_finalize(escribirPrecio);
    sqlite3_close(db);
}
BENCHMARK(BM_LecturaEscrituraDirecta)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The ratio of the two measures, in wall time and in processor time (the
    // second is steadier on a busy machine).
    struct Ratio : benchmark::ConsoleReporter {
        double rutinas = 0, directa = 0, rutinasCpu = 0, directaCpu = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
                if (r.benchmark_name().find("Rutinas") != std::string::npos) {
                    rutinas = r.GetAdjustedRealTime();
                    rutinasCpu = r.GetAdjustedCPUTime();
                }
                if (r.benchmark_name().find("Directa") != std::string::npos) {
                    directa = r.GetAdjustedRealTime();
                    directaCpu = r.GetAdjustedCPUTime();
                }
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.directa > 0 && reporter.directaCpu > 0)
        std::printf("ratio spreading/direct = %.2f wall, %.2f processor (goal < 2)\n", reporter.rutinas / reporter.directa,
                    reporter.rutinasCpu / reporter.directaCpu);
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
