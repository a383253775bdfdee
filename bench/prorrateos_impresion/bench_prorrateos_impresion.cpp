// The normal printed apportionment of 500 lines with four price rows each:
// laid out as the print does it (a new price sub-layout and a 'Q' call per
// line band), against the same pages laid out from one '08' result split by
// line in memory. Goal: under 2 times.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include "costing/arMov_Prorrateos.h"
#include "localserver/server.h"
#include "medir.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "sqlite_directo.h"

namespace {

// The apportionment id used in every insert, in each fill of the report and in the '08' call, so
// both sides print the same apportionment.
constexpr int kNumero = 901;
// The recursive counter in the first insert runs to this value, so it sets the number of detail
// lines.
constexpr int kLineas = 500;
// Each detail line is crossed with 1..kPrecios, so 500 lines give 2,000 price rows.
constexpr int kPrecios = 4;
// Also marks the data as prepared; it is created once and deleted in main only after the servers
// are closed.
QTemporaryDir* g_dir = nullptr;

// An apportionment with its lines, four price rows per line and a few
// expenses of each kind.
void prepare() {
    // Both benchmarks call prepare, and this return keeps the rows from being inserted a second
    // time.
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    // Points the program folder at the temporary directory before the local server folder is
    // prepared, so the database lives there.
    orv::EstablecerCarpetaPrograma(g_dir->path());
    localserver::PrepararCarpeta();
    orv::CadenaConexion = orv::ArmarCadenaConexion("OrvantaOne", "local:OrvantaOne");
    orv::AbrirConexion();
    orv::Conexion.Execute(orv::Command::proc("ruxGetTasas").p("OPCION", "G"));  // opens the server
    orv::CerrarConexion();
    sqlite3* db = nullptr;
    // Opened read-write without the create flag, so the file must already exist after the call
    // above; the return code is not checked.
    sqlite3_open_v2(localserver::ArchivoServidor("OrvantaOne").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Waits up to 5,000 ms for a lock held by the server instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    // All the inserts go in one transaction, committed below.
    orvbench::EjecutarSql(db, "BEGIN");
    // snprintf cuts the text at 1,200 bytes, so each statement must fit in this buffer.
    char sql[1200];
    // Each %% becomes % in the SQL; for i = 1: Cantidad 11, Precio 2, Total 22, Nuevo_Costo 28,
    // presentation 1 + 1 % 27 = 2. A line whose presentation id has no row in Presentaciones is
    // dropped by the JOIN.
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO Prorrateos (IdProrrateo, Fecha, Estado, IdMoneda, MANEJO) VALUES (%d, '2026-01-05', 'P', 'USD', 'N');"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                  "INSERT INTO ProrrateosDet (IdProrrateo, IdArticulo, IdPresentacion, Articulo, Presentacion, Cantidad, "
                  "Cantidad_D, Peso, Precio, Factor, Total, Gastos_D, Gastos_GV, Gastos_GP, Total_Gastos, Nuevo_Costo, C_A, C_C, C_P) "
                  "SELECT %d, p.IdArticulo, p.IdPresentacion, 'ARTICULO ' || i, p.Descripcion, 10 + i %% 90, 10 + i %% 90, "
                  "(10 + i %% 90) * p.Kilos, 1 + i %% 50, 1, (10 + i %% 90) * (1 + i %% 50), 1, 2, 3, 6, "
                  "(10 + i %% 90) * (1 + i %% 50) + 6, 1.5, 1.75, 1.6 "
                  "FROM n JOIN Presentaciones p ON p.IdPresentacion = 1 + i %% 27;",
                  kNumero, kLineas, kNumero);
    orvbench::EjecutarSql(db, sql);
    // Every detail line of this apportionment is crossed with j = 1..4; for IdTabla 10 and j 3 the
    // presentation is 1 + 13 % 27 = 14 and C_C is 5.25. The twelve expenses take their type from
    // 'GDR' by i % 3: i = 1 gives 'D', i = 3 gives 'G'.
    std::snprintf(sql, sizeof sql,
                  "WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < %d) "
                  "INSERT INTO ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion, C_C, C_P, Precio_A, Precio_P, "
                  "Precio_S, Precio_F) "
                  "SELECT %d, d.IdTabla, 1 + (d.IdTabla + j) %% 27, 1.75 * j, 1.6 * j, 3 * j, 2.9 * j, 3.2 * j, 3.2 * j "
                  "FROM ProrrateosDet d, k WHERE d.IdProrrateo = %d ORDER BY d.IdTabla, j;"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                  "INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, IdGasto, IdProveedor, IdDocGasto, "
                  "Serie, NumDoc, IdMoneda, Valor, Tasa, Factor, Fecha) "
                  "SELECT %d, substr('GDR', 1 + i %% 3, 1), 'V', 1, 'P0029', 6, 'A', 'D-' || i, 'USD', 100 + i, 1, 1, "
                  "'2026-01-05' FROM n;",
                  kPrecios, kNumero, kNumero, kNumero);
    orvbench::EjecutarSql(db, sql);
    // Until this commit none of the rows are visible to the server.
    orvbench::EjecutarSql(db, "COMMIT");
    sqlite3_close(db);
    // The fonts and the server warmed up for both sides.
    orv::arMov_ProrrateosNormal r;
    orv::LlenarProrrateo(r, kNumero, QString());
    // The pages of this run are thrown away.
    r.run();
}

// Each iteration builds and fills a new report and lets it fetch its price rows band by band; the
// page count goes to DoNotOptimize so the run is kept.
void BM_SubreportePorBanda(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        orv::arMov_ProrrateosNormal r;
        orv::LlenarProrrateo(r, kNumero, QString());
        benchmark::DoNotOptimize(r.run().pageCount());
    }
}
// Each side runs for at least 2 seconds.
BENCHMARK(BM_SubreportePorBanda)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_UnaLecturaEnMemoria(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        // One call brings back the price rows of every line at once.
        const orv::Recordset todas = orv::Ejecutar(orv::Command::proc("ruxGetProrrateos").p("OPCION", "08").p("NUMERO", kNumero));
        const QStringList columnas = todas.columnas();
        QHash<QString, QVector<QVector<QVariant>>> porLinea;
        const int cols = int(columnas.size());
        for (int r = 0; r < todas.RecordCount(); ++r) {
            QVector<QVariant> fila(cols);
            for (int c = 0; c < cols; ++c) fila[c] = todas.valor(r, c).valor();
            // Rows are grouped under their IDDETALLE text and keep the recordset's order within
            // each group.
            porLinea[todas.valor(r, "IDDETALLE").str()].push_back(std::move(fila));
        }
        orv::arMov_ProrrateosNormal r;
        orv::LlenarProrrateo(r, kNumero, QString());
        // Replaces the report's own price query for each band; the captures by reference stay
        // valid because the report runs inside this iteration. An id with no rows gets an empty
        // recordset with the same columns.
        r.fuentePrecios = [&](orv::report::DataControl& fuente, const QString&, const QString& id) {
            fuente.set(orv::Recordset(columnas, porLinea.value(id)));
        };
        benchmark::DoNotOptimize(r.run().pageCount());
    }
}
BENCHMARK(BM_UnaLecturaEnMemoria)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    // Forces offscreen only when no platform is set, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    // The two sides' times go to tiempos, which informar then compares by name against the goal of
    // 2.0.
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("500 lines, a 'Q' per band against one '08' in memory", "BM_SubreportePorBanda",
                     "BM_UnaLecturaEnMemoria", 2.0);
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
