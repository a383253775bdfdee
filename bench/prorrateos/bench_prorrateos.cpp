// The spreading of an apportionment of 2,000 lines and 300 expenses through
// the connection routines ('H': the received quantities read again from the
// order lines, each expense split by the largest remainder, the articles'
// averages with their stock), against the least any spreading must do: read
// the same lines with their order lines' received quantities and the
// expenses straight from SQLite and write the 2,000 line rows back, then read
// the lines' price rows (one per presentation of each line's article) and
// write them back, in one transaction. Goal: under 2 times; a statement per
// expense and line would not get there.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "localserver/server.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "sqlite_directo.h"

namespace {

constexpr int kNumero = 900;
constexpr int kOrden = 9900;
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
    // The order behind the lines, received in full but for every tenth line.
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO ORDEN_COMPRA (NUMERO, OC, FECHA, ESTADO, TIPO, IDMONEDA) "
                  "VALUES (%d, 'BENCH', '2026-01-02', 'F', 'E', 'USD');"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                  "INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CANTIDAD, "
                  "PRECIO, CANTIDAD_RECIBIDA, FECHA) "
                  "SELECT %d, p.IdArticulo, p.IdPresentacion, 'ARTICULO ' || i, p.Descripcion, 10 + i %% 90, "
                  "1 + (i * 37 %% 500) / 10.0, CASE WHEN i %% 10 = 0 THEN 5 + i %% 90 ELSE 10 + i %% 90 END, '2026-01-02' "
                  "FROM n JOIN Presentaciones p ON p.IdPresentacion = 1 + i %% 20",
                  kOrden, kLineas, kOrden);
    orvbench::EjecutarSql(db, sql);
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO ProrrateosDet (IdProrrateo, IdOrigen, NumeroOrden, IdArticulo, IdPresentacion, Articulo, "
                  "Presentacion, Cantidad, Cantidad_D, Peso, Precio, Factor, Total) "
                  "SELECT %d, d.IDTABLA, d.NUMERO, d.IDARTICULO, d.IDPRESENTACION, d.ARTICULO, d.PRESENTACION, d.CANTIDAD, "
                  "d.CANTIDAD, d.CANTIDAD * p.Kilos, d.PRECIO, 1, 0 "
                  "FROM ORDEN_COMPRA_DET d JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION "
                  "WHERE d.NUMERO = %d ORDER BY d.IDTABLA",
                  kNumero, kOrden);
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

// One spreading through the connection routines.
void Prorratear() {
    orv::AbrirConexion();
    orv::Conexion.Execute(orv::Command::proc("ruxSetProrrateos").p("OPCION", "H").p("NUMERO", kNumero));
    orv::CerrarConexion();
}

// The plain side: the same lines (with their order lines' received
// quantities) and expenses read, and the lines and price rows written back,
// in one transaction, by statements prepared once.
class Directa {
public:
    Directa() : m_db(abrir()) {
        sqlite3_prepare_v2(m_db,
                           "SELECT d.IdTabla, o.CANTIDAD_RECIBIDA, d.Precio, d.Factor, p.Kilos FROM ProrrateosDet d "
                           "LEFT JOIN ORDEN_COMPRA_DET o ON o.IDTABLA = d.IdOrigen "
                           "LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion "
                           "WHERE d.IdProrrateo = ? ORDER BY d.IdTabla",
                           -1, &m_lineas, nullptr);
        sqlite3_prepare_v2(m_db,
                           "SELECT Tipo_Gasto, Tipo_Prorrateo, Valor * Factor, IdAfecta FROM ProrrateosGastos "
                           "WHERE IdProrrateo = ? ORDER BY IdTabla",
                           -1, &m_gastos, nullptr);
        sqlite3_prepare_v2(m_db,
                           "UPDATE ProrrateosDet SET Cantidad_D = ?, Peso = ?, Total = ?, Gastos_D = ?, Gastos_GV = ?, "
                           "Gastos_GP = ?, Gastos_R = ?, Total_Gastos = ?, Nuevo_Costo = ?, Existencia = ?, C_A = ?, C_C = ?, "
                           "C_P = ? WHERE IdTabla = ?",
                           -1, &m_escribir, nullptr);
        sqlite3_prepare_v2(m_db,
                           "SELECT pp.IdTabla, d.C_C, d.C_P FROM ProrrateosPrecios pp JOIN ProrrateosDet d "
                           "ON d.IdTabla = pp.IdDetalle WHERE pp.IdProrrateo = ?",
                           -1, &m_precios, nullptr);
        sqlite3_prepare_v2(m_db,
                           "UPDATE ProrrateosPrecios SET C_A = ?, C_C = ?, C_P = ?, Precio_A = ?, Precio_P = ?, "
                           "Precio_S = ?, Precio_F = ? WHERE IdTabla = ?",
                           -1, &m_escribirPrecio, nullptr);
    }
    ~Directa() {
        for (sqlite3_stmt* st : {m_lineas, m_gastos, m_escribir, m_precios, m_escribirPrecio}) sqlite3_finalize(st);
        sqlite3_close(m_db);
    }

    void operator()() {
        orvbench::EjecutarSql(m_db, "BEGIN");
        std::vector<sqlite3_int64> ids;
        std::vector<double> valores, pesos;
        sqlite3_bind_int(m_lineas, 1, kNumero);
        while (sqlite3_step(m_lineas) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(m_lineas, 0));
            valores.push_back(sqlite3_column_double(m_lineas, 1) * sqlite3_column_double(m_lineas, 2) *
                              sqlite3_column_double(m_lineas, 3));
            pesos.push_back(sqlite3_column_double(m_lineas, 1) * sqlite3_column_double(m_lineas, 4));
        }
        sqlite3_reset(m_lineas);
        double suma = 0;
        sqlite3_bind_int(m_gastos, 1, kNumero);
        while (sqlite3_step(m_gastos) == SQLITE_ROW) suma += sqlite3_column_double(m_gastos, 2);
        sqlite3_reset(m_gastos);
        for (size_t i = 0; i < ids.size(); ++i) {
            sqlite3_bind_double(m_escribir, 1, valores[i]);
            sqlite3_bind_double(m_escribir, 2, pesos[i]);
            for (int c = 3; c <= 13; ++c) sqlite3_bind_double(m_escribir, c, valores[i] + suma * 0.0001 * c);
            sqlite3_bind_int64(m_escribir, 14, ids[i]);
            sqlite3_step(m_escribir);
            sqlite3_reset(m_escribir);
        }
        std::vector<std::array<double, 3>> filas;
        sqlite3_bind_int(m_precios, 1, kNumero);
        while (sqlite3_step(m_precios) == SQLITE_ROW)
            filas.push_back({double(sqlite3_column_int64(m_precios, 0)), sqlite3_column_double(m_precios, 1),
                             sqlite3_column_double(m_precios, 2)});
        sqlite3_reset(m_precios);
        for (const auto& f : filas) {
            for (int c = 1; c <= 7; ++c) sqlite3_bind_double(m_escribirPrecio, c, f[c % 2 + 1] * (1 + 0.1 * c));
            sqlite3_bind_int64(m_escribirPrecio, 8, sqlite3_int64(f[0]));
            sqlite3_step(m_escribirPrecio);
            sqlite3_reset(m_escribirPrecio);
        }
        orvbench::EjecutarSql(m_db, "COMMIT");
    }

private:
    sqlite3* m_db;
    sqlite3_stmt *m_lineas = nullptr, *m_gastos = nullptr, *m_escribir = nullptr, *m_precios = nullptr,
                 *m_escribirPrecio = nullptr;
};

void BM_RepartoPorRutinas(benchmark::State& state) {
    prepare();
    for (auto _ : state) Prorratear();
}
// Long enough for each measure to pay its share of the write-ahead log's
// checkpoints, which come every thousand pages written.
BENCHMARK(BM_RepartoPorRutinas)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LecturaEscrituraDirecta(benchmark::State& state) {
    prepare();
    Directa directa;
    for (auto _ : state) directa();
}
BENCHMARK(BM_LecturaEscrituraDirecta)->Unit(benchmark::kMillisecond)->MinTime(2);

// Processor time of this process, in milliseconds.
double Procesador() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The two sides measured in alternating pairs (each pair in both orders),
// so that a machine that other work keeps busy weighs on both alike: the
// ratio of each pair in processor time, its minimum, median and maximum.
void Pares(int pares) {
    prepare();
    Directa directa;
    std::vector<double> razones;
    for (int i = 0; i < pares; ++i) {
        const double t0 = Procesador();
        Prorratear();
        const double t1 = Procesador();
        directa();
        const double t2 = Procesador();
        directa();
        const double t3 = Procesador();
        Prorratear();
        const double t4 = Procesador();
        razones.push_back((t1 - t0 + t4 - t3) / (t2 - t1 + t3 - t2));
    }
    std::sort(razones.begin(), razones.end());
    std::printf("%d alternating pairs, spreading/direct in processor time: min %.2f, median %.2f, max %.2f (goal < 2)\n",
                pares, razones.front(), razones[razones.size() / 2], razones.back());
}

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
    Pares(60);
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
