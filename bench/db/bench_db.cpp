// One procedure call through the connection routines on the embedded server
// (open, command, recordset, close), against the same query run straight on
// SQLite with a prepared statement. Goal: under 1.5 times the direct query;
// a connection opened per command would not get there.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "localserver/server.h"
#include "medir.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"

namespace {

QTemporaryDir* g_dir = nullptr;
double g_routines = 0;

void prepare() {
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    orv::EstablecerCarpetaPrograma(g_dir->path());
    localserver::PrepararCarpeta();
    orv::CadenaConexion = orv::ArmarCadenaConexion("OrvantaOne", "local:OrvantaOne");
}

void BM_ProcedimientoPorRutinas(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        orv::AbrirConexion();
        orv::Recordset rs = orv::Conexion.Execute(
            orv::Command::proc("ruxGetProveedores").p("OPCION", "D").p("IDPROVEEDOR", "P0003"));
        benchmark::DoNotOptimize(rs["NOMBRE"].str());
        orv::CerrarConexion();
    }
    g_routines = state.iterations() ? 1.0 : 0;
}
BENCHMARK(BM_ProcedimientoPorRutinas);

void BM_ConsultaDirectaSqlite(benchmark::State& state) {
    prepare();
    sqlite3* db = nullptr;
    sqlite3_open_v2(localserver::ArchivoServidor("OrvantaOne").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT IDPROVEEDOR, NOMBRE FROM Proveedores WHERE IDPROVEEDOR = ?", -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "P0003", -1, SQLITE_STATIC);
        // The client reads each row's values, as a recordset does.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString id = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            QString nombre = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            benchmark::DoNotOptimize(id);
            benchmark::DoNotOptimize(nombre);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ConsultaDirectaSqlite);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("routines / direct", "BM_ProcedimientoPorRutinas", "BM_ConsultaDirectaSqlite", 1.5);
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
