// The detailed purchase-order report (type 02, "DETALLADO POR PROVEEDOR")
// over 20,000 order lines: the report's procedure, its recordset, the layout
// and the PDF, against the same rows read straight from SQLite into the same
// layout and PDF. Goal: under 1.5 times; the report query must not dominate.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include "localserver/server.h"
#include "medir.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/report/convenciones.h"
#include "reports/layouts.h"
#include "sqlite_directo.h"

namespace {

// 400 orders of 50 lines give 20,000 lines.
constexpr int kOrdenes = 400;
constexpr int kLineasPorOrden = 50;  // 20,000 lines
QTemporaryDir* g_dir = nullptr;

// The same command feeds the warm-up and both benchmarks, so each side formats the same report.
orv::Command Fuente() {
    return orv::Command::proc("ruxGetOrdenesCompra")
        .p("FECHA_INICIAL", QDate(2026, 3, 1))
        .p("FECHA_FINAL", QDate(2026, 3, 31))
        .p("OPCION", "R")
        .p("IDPROVEEDOR", "")
        .p("ESTADO", "T")
        .p("IDMONEDA", "GTQ  ")
        .p("TIPO", "B");
}

// 400 local orders of type "B" in March 2026, over the demo suppliers, with
// 50 lines each.
void prepare() {
    // Both benchmarks call prepare; later calls return here without inserting again.
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    orv::EstablecerCarpetaPrograma(g_dir->path());
    localserver::PrepararCarpeta();
    orv::CadenaConexion = orv::ArmarCadenaConexion("OrvantaOne", "local:OrvantaOne");
    orv::AbrirConexion();
    orv::Conexion.Execute(orv::Command::proc("ruxGetTasas").p("OPCION", "G"));  // opens the server
    orv::CerrarConexion();
    sqlite3* db = nullptr;
    sqlite3_open_v2(localserver::ArchivoServidor("OrvantaOne").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    // The server's defaults call GETDATE(); this plain connection gives it too.
    sqlite3_create_function(
        db, "GETDATE", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* c, int, sqlite3_value**) {
            // Local time is returned as text in the form the server's defaults use.
            const QByteArray ahora = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because ahora is destroyed when the
            // function returns.
            sqlite3_result_text(c, ahora.constData(), int(ahora.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr);
    orvbench::EjecutarSql(db, "BEGIN");
    char sql[1500];
    // p numbers the suppliers 0..t-1 and order i goes to supplier i % t, spreading the orders
    // round-robin. For i = 30 the day is 1 + 30 % 28 = 3, padded to '03' by printf.
    std::snprintf(sql, sizeof sql,
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d), "
                  "p AS (SELECT IDPROVEEDOR, row_number() OVER (ORDER BY IDPROVEEDOR) - 1 AS k, "
                  "COUNT(*) OVER () AS t FROM Proveedores) "
                  "INSERT INTO ORDEN_COMPRA (NUMERO, OC, IDPROVEEDOR, FECHA, ESTADO, TIPO, IDMONEDA, IDUSUARIO) "
                  "SELECT 900000 + i, 'B-' || i, p.IDPROVEEDOR, '2026-03-' || printf('%%02d', 1 + i %% 28), 'A', 'B', "
                  "'GTQ', 'ana' FROM n JOIN p ON p.k = i %% p.t;",
                  kOrdenes);
    orvbench::EjecutarSql(db, sql);
    // Every order above 900000 is crossed with j = 1..50; for NUMERO 900001 and j 2 the quantity
    // is 1 + 900003 % 40 = 4 and the price is 1.25 × 3 = 3.75.
    std::snprintf(sql, sizeof sql,
                  "WITH RECURSIVE n(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM n WHERE j < %d) "
                  "INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, ARTICULO, PRESENTACION, CANTIDAD, PRECIO) "
                  "SELECT o.NUMERO, 'ART-' || j, 'ARTICULO DE PRUEBA ' || j, 'CAJA 12 UNIDADES', 1 + (o.NUMERO + j) %% 40, "
                  "1.25 * (1 + j %% 30) FROM ORDEN_COMPRA o, n WHERE o.NUMERO > 900000;",
                  kLineasPorOrden);
    orvbench::EjecutarSql(db, sql);
    orvbench::EjecutarSql(db, "COMMIT");
    sqlite3_close(db);
    // The connection stays open for both benchmarks and is closed in main.
    orv::AbrirConexion();
    orv::arRep_OrdenesCompra2 r;  // the fonts and the server warmed up for both sides
    // Hands the report the connection string and the source command before the warm-up run.
    orv::report::Entregar(r, {orv::CadenaConexion, Fuente(), "EMPRESA", QImage(), "ana", {}});
    r.run();
}

// The rows as SQLite gives them, with the procedure's own query.
orv::Recordset Directo() {
    sqlite3* db = nullptr;
    // A read-only handle of its own, opened and closed on every call, so its cost falls inside the
    // timed loop; return codes are not checked.
    sqlite3_open_v2(localserver::ArchivoServidor("OrvantaOne").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // datetime('now') gives SQLite's UTC time, one value per row.
    sqlite3_prepare_v2(db,
                       "SELECT IdProveedor, Proveedor, OC, FECHA, IDUSUARIO, USUARIO_AUTORIZA, IDARTICULO, DESCRIPCION, "
                       "PRESENTACION, CANTIDAD, PRECIO, TOTAL, datetime('now') AS REPORTDATE FROM VW_REP_OC_LINEAS "
                       "WHERE date(FECHA) BETWEEN '2026-03-01' AND '2026-03-31' AND IDMONEDA = 'GTQ' AND TIPO = 'B' "
                       "ORDER BY IdProveedor, OC, NUMERO, IDTABLA",
                       -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    QStringList columnas;
    for (int c = 0; c < n; ++c) columnas << QString::fromUtf8(sqlite3_column_name(st, c));
    QVector<QVector<QVariant>> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVector<QVariant> f(n);
        for (int c = 0; c < n; ++c) {
            // Integers become qint64 and floats double; NULL leaves an empty QVariant, and any
            // other type is read as UTF-8 text.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: f[c] = qint64(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: f[c] = sqlite3_column_double(st, c); break;
            case SQLITE_NULL: break;
            default: f[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            }
        }
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return orv::Recordset(columnas, filas);
}

// Each iteration pays for the whole job: a new report, its procedure, the recordset, the layout
// and the PDF.
void BM_Reporte(benchmark::State& state) {
    prepare();
    const QString pdf = g_dir->filePath("reporte.pdf");
    for (auto _ : state) {
        orv::arRep_OrdenesCompra2 r;
        orv::report::Entregar(r, {orv::CadenaConexion, Fuente(), "EMPRESA", QImage(), "ana", {}});
        benchmark::DoNotOptimize(r.exportPdf(pdf));
    }
}
BENCHMARK(BM_Reporte)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_DirectoDeSqlite(benchmark::State& state) {
    prepare();
    const QString pdf = g_dir->filePath("directo.pdf");
    for (auto _ : state) {
        orv::arRep_OrdenesCompra2 r;
        orv::report::Entregar(r, {orv::CadenaConexion, Fuente(), "EMPRESA", QImage(), "ana", {}});
        // The report's data source is overwritten with the direct rows before the export, so
        // Directo's cost is timed along with the layout and the PDF.
        r.dcRepo.set(Directo());
        benchmark::DoNotOptimize(r.exportPdf(pdf));
    }
}
BENCHMARK(BM_DirectoDeSqlite)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("type 02 over 20,000 lines against the rows read straight from SQLite", "BM_Reporte",
                     "BM_DirectoDeSqlite", 1.5);
    // Closes the connection opened in prepare before the servers are shut down.
    orv::CerrarConexion();
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
