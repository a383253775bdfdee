// The login's check as the login window sends it (open the connection, the
// user procedure, close), on the embedded server with the rounds of the
// password hash left at the default (600,000 PBKDF2-SHA256). Timed for a
// known user, for an unknown one (which must take as long) and for a user
// whose stored hash has fewer rounds (checked, then hashed again and stored).
// Goal: every case under half a second in a release build (processor time,
// printed beside the wall time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "localserver/server.h"
#include "medir.h"
#include "platform/db/conexion.h"
#include "platform/base/paths.h"

namespace {

QTemporaryDir* g_dir = nullptr;

void Preparar() {
    qunsetenv("ORVANTA_CLAVE_ITERACIONES");
    g_dir = new QTemporaryDir;
    orv::EstablecerCarpetaPrograma(g_dir->path());
    localserver::PrepararCarpeta();
    orv::CadenaConexion = orv::ArmarCadenaConexion("OrvantaOne", "local:OrvantaOne");
}

// What the login window does on "Aceptar"; true when the server let the user in.
bool Ingresar(const QString& usuario, const QString& clave) {
    orv::AbrirConexion(QStringLiteral("S"), 10);
    const orv::Recordset rs = orv::Conexion.Execute(orv::Command::proc(QStringLiteral("ruxGetUsuarios"))
                                                        .p(QStringLiteral("Opcion"), "03")
                                                        .p(QStringLiteral("IdUsuario"), usuario)
                                                        .p(QStringLiteral("Contrasena"), clave)
                                                        .p(QStringLiteral("Modulo"), "QV"));
    orv::CerrarConexion();
    return !rs.vacio() && rs["Error"].str().isEmpty();
}

// A stored hash of `rondas` rounds for the user (as an older installation left it).
void HashDebil(const QString& usuario, const QString& clave, int rondas) {
    qputenv("ORVANTA_CLAVE_ITERACIONES", QByteArray::number(rondas));
    const QString hash = localserver::HashClave(clave);
    qunsetenv("ORVANTA_CLAVE_ITERACIONES");
    localserver::ServidorLocal(QStringLiteral("OrvantaOne"))
        .ejecutarSql(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE IdUsuario = ?"), {hash, usuario});
}

void BM_UsuarioConocido(benchmark::State& state) {
    for (auto _ : state)
        if (!Ingresar(QStringLiteral("ana"), QStringLiteral("ana123"))) state.SkipWithError("login refused");
}
BENCHMARK(BM_UsuarioConocido)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UsuarioDesconocido(benchmark::State& state) {
    for (auto _ : state)
        if (Ingresar(QStringLiteral("nadie"), QStringLiteral("ana123"))) state.SkipWithError("login accepted");
}
BENCHMARK(BM_UsuarioDesconocido)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrimerIngresoConHashDebil(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HashDebil(QStringLiteral("luis"), QStringLiteral("luis123"), 20000);
        state.ResumeTiming();
        if (!Ingresar(QStringLiteral("luis"), QStringLiteral("luis123"))) state.SkipWithError("login refused");
    }
}
BENCHMARK(BM_PrimerIngresoConHashDebil)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Preparar();
    std::printf("password hash rounds: %d\n", localserver::IteracionesClave());
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    // The hash runs on one thread: its processor time is what the login
    // takes on an idle core; the wall time also counts the machine's other work.
    for (const char* caso : {"BM_UsuarioConocido", "BM_UsuarioDesconocido", "BM_PrimerIngresoConHashDebil"}) {
        const double ms = tiempos.cpu[caso];
        std::printf("%s: %.0f ms processor time, %.0f ms wall time (goal: under 500 ms) %s\n", caso, ms,
                    tiempos.real[caso], ms > 0 && ms < 500 ? "OK" : "OVER GOAL");
    }
    std::printf("unknown / known user: %.2fx (the same time, so that user names cannot be told apart)\n",
                tiempos.razon("BM_UsuarioDesconocido", "BM_UsuarioConocido"));
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
