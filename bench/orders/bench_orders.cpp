// The order list's search over 20,000 orders, through the window's path and
// straight on SQLite into a plain table model holding the same texts; both
// sides are warmed up before they are timed. Prints the ratio (goal: under
// 2x). Then the list's time per row with 10,000 and with 100,000 orders
// (BM_ListaCrece/<orders>/<days back>): the year's search, which shows every
// order, and a month's, a twelfth of them (goal: within 1.3x from 10,000 to
// 100,000). Each size is a server of its own, filled when first searched.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QAbstractTableModel>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "app/ventanas.h"
#include "medir.h"
#include "core/session.h"
#include "localserver/server.h"
#include "orders/frmMov_OrdenesCon.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datepicker.h"
#include "modelo_plano.h"

using orvbench::ModeloPlano;

using namespace orv;

namespace {

const char* const kSql =
    "SELECT o.NUMERO, o.OC, p.NOMBRE, o.FECHA, o.ESTADO, o.IDUSUARIO, "
    "CASE WHEN o.USUARIO_AUTORIZA IS NULL THEN '' ELSE o.USUARIO_AUTORIZA || ' ' || substr(o.FECHA_AUTORIZA, 1, 10) END "
    "FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR "
    "WHERE o.FECHA >= date(?1) AND o.FECHA < date(?2, '+1 day') AND o.TIPO = 'L' ORDER BY o.NUMERO DESC";

frmMov_OrdenesCon* g_lista = nullptr;
QString g_desde;
QString g_hasta;

// The session's server: a copy of the demo with `ordenes` more local orders
// in every state over the last 360 days, made on first use. Its file.
QString UsarServidor(int ordenes) {
    static QSet<int> llenos;
    const QString nombre = QStringLiteral("Ordenes%1").arg(ordenes);
    if (!llenos.contains(ordenes)) {
        localserver::ServidorLocal(nombre).ejecutarSql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO ORDEN_COMPRA (OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, USUARIO_AUTORIZA, FECHA_AUTORIZA) "
            "SELECT '01-' || (100000 + i), datetime('now', 'localtime', '-' || (i % 360) || ' days'), "
            "substr('IPSADNFH', 1 + i % 8, 1), 'L', substr('P0001P0002P0006', 1 + (i % 3) * 5, 5), 'ana', '01', "
            "CASE WHEN i % 2 = 0 THEN 'maria' END, CASE WHEN i % 2 = 0 THEN datetime('now') END FROM n").arg(ordenes));
        llenos.insert(ordenes);
    }
    Servidor = QStringLiteral("local:") + nombre;
    CadenaConexion = ArmarCadenaConexion(nombre, Servidor);
    return localserver::ArchivoServidor(nombre);
}

// The list searches every state from `dias` days back to today.
void Desde(int dias) {
    g_lista->findChild<DatePicker*>(QStringLiteral("fDel"))->setValue(QDate::currentDate().addDays(-dias));
}

void Preparar() {
    static QTemporaryDir dir;
    EstablecerCarpetaPrograma(dir.path());
    RegistrarTodasLasVentanas();
    localserver::PrepararCarpeta();
    UsuarioActual = QStringLiteral("ana");
    IdAgencia = IdCentral = QStringLiteral("01");
    // The window opens on the demo as it is; each benchmark chooses its server.
    Servidor = QStringLiteral("local:OrvantaOne");
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), Servidor);
    g_lista = Ventanas::obtener<frmMov_OrdenesCon>(QStringLiteral("frmMov_OrdenesCon"));
    auto* cb = g_lista->findChild<QComboBox*>(QStringLiteral("cbEstado"));
    cb->setCurrentIndex(0);
    g_desde = QDate::currentDate().addYears(-1).toString(QStringLiteral("yyyy-MM-dd"));
    g_hasta = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

void BM_ListaOrdenes(benchmark::State& state) {
    UsarServidor(20000);
    g_lista->findChild<DatePicker*>(QStringLiteral("fDel"))->setValue(QDate::currentDate().addYears(-1));
    for (auto _ : state) {
        g_lista->GetOrdenes();
        benchmark::DoNotOptimize(g_lista->ordenes()->cantidad());
    }
    state.counters["filas"] = g_lista->ordenes()->cantidad();
}

void BM_SqliteDirecto(benchmark::State& state) {
    const QString archivo = UsarServidor(20000);
    sqlite3* db = nullptr;
    sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSql, -1, &st, nullptr);
    const QByteArray d = g_desde.toUtf8(), h = g_hasta.toUtf8();
    int filas = 0;
    ModeloPlano modelo;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, d.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, h.constData(), -1, SQLITE_TRANSIENT);
        QVector<QStringList> todas;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            fila.reserve(7);
            for (int c = 0; c < 7; ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                QString s = QString::fromUtf8(t ? t : "");
                if (c == 3) s = FormatoFecha(QDateTime::fromString(s, Qt::ISODate), QStringLiteral("dd-MMM-yyyy"));
                fila << s;
            }
            todas << fila;
        }
        sqlite3_reset(st);
        modelo.setFilas(std::move(todas), 7);
        filas = modelo.rowCount();
        benchmark::DoNotOptimize(filas);
    }
    state.counters["filas"] = filas;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The list's search over a server of state.range(0) orders from
// state.range(1) days back, repeated as a buyer repeats it: each search lets
// go of the rows of the one before.
void BM_ListaCrece(benchmark::State& state) {
    UsarServidor(int(state.range(0)));
    Desde(int(state.range(1)));
    for (auto _ : state) {
        g_lista->GetOrdenes();
        benchmark::DoNotOptimize(g_lista->ordenes()->cantidad());
    }
    state.counters["filas"] = g_lista->ordenes()->cantidad();
}

}  // namespace

// Both warm: the first runs fill caches (the database pages, the formatter)
// that every later search finds full.
BENCHMARK(BM_ListaOrdenes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_SqliteDirecto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_ListaCrece)
    ->Args({10000, 365})
    ->Args({100000, 365})
    ->Args({10000, 29})
    ->Args({100000, 29})
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(2);

namespace {

// The time per row of BM_ListaCrece at 100,000 orders against 10,000.
void Crecimiento(const orvbench::Tiempos& t, const char* texto, int dias) {
    auto porFila = [&](int ordenes) {
        const std::string nombre = QStringLiteral("BM_ListaCrece/%1/%2/").arg(ordenes).arg(dias).toStdString();
        for (const auto& [n, c] : t.corridas)
            if (n.rfind(nombre, 0) == 0 && c.filas > 0) return c.cpu / c.filas;
        return 0.0;
    };
    const double chico = porFila(10000), grande = porFila(100000);
    if (chico <= 0 || grande <= 0) return;
    const double x = grande / chico;
    std::printf("order list per row from 10,000 to 100,000 orders, %s: %.2f us / %.2f us, %.2fx in CPU time "
                "(goal: within 1.3x) %s\n",
                texto, 1000 * chico, 1000 * grande, x, x < 1.3 ? "OK" : "OVER GOAL");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Preparar();
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("order list / SQLite straight", "BM_ListaOrdenes", "BM_SqliteDirecto", 2.0);
    Crecimiento(tiempos, "the year's search", 365);
    Crecimiento(tiempos, "a month's search", 29);
    benchmark::Shutdown();
    return 0;
}
