// The follow-up board's search over 5,000 followed orders: GetDataSeguimiento
// through the window's path, and the same statement run straight on SQLite
// with the same values bound, its texts (dates formatted as the board shows
// them) put into a plain table model. Both sides are warmed up before they
// are timed. Prints the ratio (goal: under 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "app/ventanas.h"
#include "core/session.h"
#include "core/sistema.h"
#include "followup/frmMov_SeguimientoCon.h"
#include "localserver/server.h"
#include "medir.h"
#include "platform/base/formato.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"

using namespace orv;

namespace {

constexpr int kFilas = 5000;

// The board's search by supplier, as the server runs it (every filter open).
const char* const kSql =
    "SELECT v.*, (SELECT c.Color FROM StatusCompra c WHERE c.IdStatus = v.IDSTATUS) AS COLOR "
    "FROM VW_SEGUIMIENTO_COMPRAS v "
    "WHERE v.ESTADO IN ('A', 'F') "
    "AND (IFNULL(@IdStatus, 0) = 0 OR v.IDSTATUS = @IdStatus) "
    "AND (IFNULL(@Tipo, '') = '' OR v.TIPO = @Tipo) "
    "AND (IFNULL(@TipoVenta, 0) = 0 OR v.IDTV = @TipoVenta) "
    "AND (IFNULL(@IdAgencia, '') = '' OR v.IDAGENCIA = @IdAgencia) "
    "AND (instr(upper(IFNULL(v.NOMBRE, '')), upper(IFNULL(@NOMPROV, ''))) > 0 "
    "  OR instr(upper(IFNULL(v.IDPROVEEDOR, '')), upper(IFNULL(@NOMPROV, ''))) > 0) "
    "ORDER BY v.FECHA DESC, v.NUMERO DESC";

// The columns the board shows as dates.
const QSet<QString> kFechas = {"FECHA", "FDP", "FDD", "FDE", "FDA", "FDF", "FDB", "FDEMORA", "FPAGO",
                               "ETAR", "FAPTO", "FABOD", "FechaECliente"};

class ModeloPlano : public QAbstractTableModel {
public:
    void setFilas(QVector<QStringList> filas, int columnas) {
        beginResetModel();
        m_filas = std::move(filas);
        m_columnas = columnas;
        endResetModel();
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(m_filas.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return m_columnas; }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol != Qt::DisplayRole || !i.isValid()) return {};
        return m_filas[i.row()].value(i.column());
    }

private:
    QVector<QStringList> m_filas;
    int m_columnas = 0;
};

frmMov_SeguimientoCon* g_tablero = nullptr;
QString g_archivo;
QTemporaryDir* g_dir = nullptr;

// Copies the demo's followed orders (header, follow-up row, status history)
// until 5,000 orders are followed.
void Multiplicar(localserver::Servidor& srv) {
    auto uno = [&](const QString& sql) { return srv.ejecutarSql(sql).valor(0, 0).entero(); };
    const qint64 base = uno(QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE ESTADO IN ('A', 'F')"));
    const qint64 maximo = uno(QStringLiteral("SELECT MAX(NUMERO) FROM ORDEN_COMPRA"));
    const qint64 faltan = kFilas - base;
    auto columnas = [&](const QString& tabla, const QStringList& fuera) {
        QStringList out;
        const Recordset rs = srv.ejecutarSql(QStringLiteral("PRAGMA table_info(%1)").arg(tabla));
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (!fuera.contains(rs.valor(r, "name").str(), Qt::CaseInsensitive)) out << rs.valor(r, "name").str();
        return out;
    };
    srv.ejecutarSql(QStringLiteral("CREATE TABLE BM_COPIAS (NUEVO INTEGER PRIMARY KEY, ORIGEN INTEGER)"));
    srv.ejecutarSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
        "o AS (SELECT NUMERO, ROW_NUMBER() OVER (ORDER BY NUMERO) - 1 AS k FROM ORDEN_COMPRA WHERE ESTADO IN ('A', 'F')) "
        "INSERT INTO BM_COPIAS (NUEVO, ORIGEN) SELECT %2 + n.i, o.NUMERO FROM n JOIN o ON o.k = n.i % %3")
                        .arg(faltan).arg(maximo).arg(base));
    const QStringList cab = columnas(QStringLiteral("ORDEN_COMPRA"), {"NUMERO", "OC"});
    srv.ejecutarSql(QStringLiteral("INSERT INTO ORDEN_COMPRA (NUMERO, OC, %1) SELECT c.NUEVO, 'SEG-' || c.NUEVO, o.%2 "
                                   "FROM BM_COPIAS c JOIN ORDEN_COMPRA o ON o.NUMERO = c.ORIGEN")
                        .arg(cab.join(", "), cab.join(", o.")));
    const QStringList seg = columnas(QStringLiteral("ORDEN_COMPRA_SEGUIMIENTO"), {"NUMERO"});
    srv.ejecutarSql(QStringLiteral("INSERT INTO ORDEN_COMPRA_SEGUIMIENTO (NUMERO, %1) SELECT c.NUEVO, s.%2 "
                                   "FROM BM_COPIAS c JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = c.ORIGEN")
                        .arg(seg.join(", "), seg.join(", s.")));
    srv.ejecutarSql(QStringLiteral("INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IdStatus, FECHA, IdUsuario, Observaciones) "
                                   "SELECT c.NUEVO, h.IdStatus, h.FECHA, h.IdUsuario, h.Observaciones "
                                   "FROM BM_COPIAS c JOIN ORDEN_COMPRA_STATUS h ON h.NUMERO = c.ORIGEN"));
}

void Preparar() {
    g_dir = new QTemporaryDir;
    EstablecerCarpetaPrograma(g_dir->path());
    RegistrarTodasLasVentanas();
    localserver::PrepararCarpeta();
    Multiplicar(localserver::ServidorLocal(QStringLiteral("OrvantaOne")));
    Servidor = QStringLiteral("local:OrvantaOne");
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), Servidor);
    UsuarioActual = QStringLiteral("ana");
    IdAgencia = IdCentral = QStringLiteral("01");
    g_archivo = localserver::ArchivoServidor(QStringLiteral("OrvantaOne"));
    g_tablero = Ventanas::obtener<frmMov_SeguimientoCon>(QStringLiteral("frmMov_SeguimientoCon"));
    // Every agency: no agency is listed, and the search sends ''.
    g_tablero->IdAgencia->clear();
}

void BM_Tablero(benchmark::State& state) {
    for (auto _ : state) {
        g_tablero->GetDataSeguimiento();
        benchmark::DoNotOptimize(g_tablero->vsData->Rows());
    }
    state.counters["filas"] = g_tablero->vsData->Rows() - 1;
}

void BM_SqliteDirecto(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_archivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kSql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const int columnas = sqlite3_column_count(st);
    QVector<bool> esFecha(columnas);
    for (int c = 0; c < columnas; ++c) esFecha[c] = kFechas.contains(QString::fromUtf8(sqlite3_column_name(st, c)));
    auto texto = [&](const char* nombre, const char* valor) {
        sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, nombre), valor, -1, SQLITE_STATIC);
    };
    auto numero = [&](const char* nombre, int valor) {
        sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, nombre), valor);
    };
    int filas = 0;
    ModeloPlano modelo;
    for (auto _ : state) {
        texto("@NOMPROV", "");
        numero("@IdStatus", 0);
        texto("@Tipo", "");
        numero("@TipoVenta", 0);
        texto("@IdAgencia", "");
        QVector<QStringList> todas;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            fila.reserve(columnas);
            for (int c = 0; c < columnas; ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                QString s = QString::fromUtf8(t ? t : "");
                if (esFecha[c] && !s.isEmpty())
                    s = FormatoFecha(QDateTime::fromString(s.left(19), Qt::ISODate), QStringLiteral("dd-MMM-yyyy"));
                fila << s;
            }
            todas << fila;
        }
        sqlite3_reset(st);
        modelo.setFilas(std::move(todas), columnas);
        filas = modelo.rowCount();
        benchmark::DoNotOptimize(filas);
    }
    state.counters["filas"] = filas;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

// Both warm: the first runs fill the caches (database pages, the formatter)
// that every later search finds full.
BENCHMARK(BM_Tablero)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_SqliteDirecto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Preparar();
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("follow-up board / SQLite straight", "BM_Tablero", "BM_SqliteDirecto", 3.0);
    benchmark::Shutdown();
    Ventanas::descargarTodas();
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
