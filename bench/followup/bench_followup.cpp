// The follow-up board's search: GetDataSeguimiento through the window's path
// against the same statement run straight on SQLite with the same values
// bound, its texts (dates formatted as the board shows them) put into a plain
// table model. At 10,000 followed orders, in alternating pairs after both are
// warm (goal: under 2x); and the board's time per row at 1,000, 10,000 and
// 100,000 orders (goal: from 10,000 to 100,000 within 1.3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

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
#include "modelo_plano.h"

using orvbench::ModeloPlano;

using namespace orv;

namespace {

constexpr int kFilas = 10000;
constexpr int kPares = 7;

// The board's search by supplier, as the server runs it (every filter open).
const char* const kSql =
    "SELECT v.*, c.Color AS COLOR "
    "FROM VW_SEGUIMIENTO_COMPRAS v LEFT JOIN StatusCompra c ON c.IdStatus = v.IDSTATUS "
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

// A date "yyyy-MM-dd..." as the board shows it ("05-mar-2024"), written
// straight from its fields.
QString Fecha(const char* t) {
    static const char* const kMeses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                         "jul", "ago", "sep", "oct", "nov", "dic"};
    // Expects at least ten characters in "yyyy-MM-dd" form and reads the month from characters 5
    // and 6: for "2024-03-05" that is 0 * 10 + 3 = 3, so the letters come from kMeses[2].
    const int mes = (t[5] - '0') * 10 + (t[6] - '0');
    // Day, dash, three month letters, dash, four-digit year and a closing zero; the month letters
    // are written only when the month is between 1 and 12.
    char out[12] = {t[8], t[9], '-', 0, 0, 0, '-', t[0], t[1], t[2], t[3], 0};
    if (mes >= 1 && mes <= 12) std::memcpy(out + 3, kMeses[mes - 1], 3);
    // Eleven characters, leaving out the closing zero: "05-mar-2024".
    return QString::fromLatin1(out, 11);
}

// The plain side: the statement prepared once, run and copied into the model.
class Directo {
public:
    // Opens the server's file read-only and prepares the statement once; a statement that does not
    // prepare ends the process, since there would be nothing to compare.
    explicit Directo(const QString& archivo) {
        sqlite3_open_v2(archivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_prepare_v2(m_db, kSql, -1, &m_st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
        // The date columns are found by name once here, so that buscar only tests a flag per cell.
        m_columnas = sqlite3_column_count(m_st);
        m_esFecha.resize(m_columnas);
        for (int c = 0; c < m_columnas; ++c)
            m_esFecha[c] = kFechas.contains(QString::fromUtf8(sqlite3_column_name(m_st, c)));
    }
    ~Directo() {
        sqlite3_finalize(m_st);
        sqlite3_close(m_db);
    }
    // Binds every filter to its empty value and runs the statement, copying each row's texts into
    // the model; the bound values and the prepared statement carry over between calls.
    int buscar() {
        auto texto = [&](const char* nombre, const char* valor) {
            sqlite3_bind_text(m_st, sqlite3_bind_parameter_index(m_st, nombre), valor, -1, SQLITE_STATIC);
        };
        auto numero = [&](const char* nombre, int valor) {
            sqlite3_bind_int(m_st, sqlite3_bind_parameter_index(m_st, nombre), valor);
        };
        // An empty @NOMPROV makes instr return 1 for any name or supplier code, so the supplier
        // condition keeps every row, as the board's open search does.
        texto("@NOMPROV", "");
        numero("@IdStatus", 0);
        texto("@Tipo", "");
        numero("@TipoVenta", 0);
        texto("@IdAgencia", "");
        QVector<QStringList> todas;
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            QStringList fila;
            fila.reserve(m_columnas);
            for (int c = 0; c < m_columnas; ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
                // Non-empty date columns are written as the board shows them; a NULL cell becomes
                // an empty text.
                fila << (m_esFecha[c] && t && *t ? Fecha(t) : QString::fromUtf8(t ? t : ""));
            }
            todas << fila;
        }
        // The reset lets the next buscar run the statement from its first row again.
        sqlite3_reset(m_st);
        // The model's rows are replaced whole on each search.
        m_modelo.setFilas(std::move(todas), m_columnas);
        return m_modelo.rowCount();
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    int m_columnas = 0;
    // One flag per result column, true when the column's name is in kFechas.
    QVector<bool> m_esFecha;
    ModeloPlano m_modelo;
};

// The board window, fetched once in Preparar and searched by Tablero.
frmMov_SeguimientoCon* g_tablero = nullptr;
QTemporaryDir* g_dir = nullptr;

// Copies the demo's followed orders (header, follow-up row, status history)
// until `filas` orders are followed.
void Multiplicar(localserver::Servidor& srv, int filas) {
    // Reads the first cell of a one-value query as an integer.
    auto uno = [&](const QString& sql) { return srv.ejecutarSql(sql).valor(0, 0).entero(); };
    const qint64 base = uno(QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE ESTADO IN ('A', 'F')"));
    const qint64 maximo = uno(QStringLiteral("SELECT MAX(NUMERO) FROM ORDEN_COMPRA"));
    // Orders still to add: with 40 followed orders and filas 1,000, 960 copies are made.
    const qint64 faltan = filas - base;
    // A server that already has enough followed orders is left as it is, so asking again for the
    // same size adds nothing.
    if (faltan <= 0) return;
    // The table's column names less those in `fuera`, so that each copy takes every other column
    // from its source without naming them.
    auto columnas = [&](const QString& tabla, const QStringList& fuera) {
        QStringList out;
        const Recordset rs = srv.ejecutarSql(QStringLiteral("PRAGMA table_info(%1)").arg(tabla));
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (!fuera.contains(rs.valor(r, "name").str(), Qt::CaseInsensitive)) out << rs.valor(r, "name").str();
        return out;
    };
    // Maps each new number maximo + i, for i from 1 to faltan, to the followed order whose
    // position in NUMERO order is i mod base; with base 40, i = 41 maps to the second order, so
    // the copies cycle over all of them.
    srv.ejecutarSql(QStringLiteral("CREATE TABLE BM_COPIAS (NUEVO INTEGER PRIMARY KEY, ORIGEN INTEGER)"));
    srv.ejecutarSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
        "o AS (SELECT NUMERO, ROW_NUMBER() OVER (ORDER BY NUMERO) - 1 AS k FROM ORDEN_COMPRA WHERE ESTADO IN ('A', 'F')) "
        "INSERT INTO BM_COPIAS (NUEVO, ORIGEN) SELECT %2 + n.i, o.NUMERO FROM n JOIN o ON o.k = n.i % %3")
                        .arg(faltan).arg(maximo).arg(base));
    // NUMERO and OC are left out because each copy gets its new number and 'SEG-' followed by that
    // number.
    const QStringList cab = columnas(QStringLiteral("ORDEN_COMPRA"), {"NUMERO", "OC"});
    srv.ejecutarSql(QStringLiteral("INSERT INTO ORDEN_COMPRA (NUMERO, OC, %1) SELECT c.NUEVO, 'SEG-' || c.NUEVO, o.%2 "
                                   "FROM BM_COPIAS c JOIN ORDEN_COMPRA o ON o.NUMERO = c.ORIGEN")
                        .arg(cab.join(", "), cab.join(", o.")));
    // The follow-up row and the status history of each source order are copied under the copy's
    // number.
    const QStringList seg = columnas(QStringLiteral("ORDEN_COMPRA_SEGUIMIENTO"), {"NUMERO"});
    srv.ejecutarSql(QStringLiteral("INSERT INTO ORDEN_COMPRA_SEGUIMIENTO (NUMERO, %1) SELECT c.NUEVO, s.%2 "
                                   "FROM BM_COPIAS c JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = c.ORIGEN")
                        .arg(seg.join(", "), seg.join(", s.")));
    srv.ejecutarSql(QStringLiteral("INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IdStatus, FECHA, IdUsuario, Observaciones) "
                                   "SELECT c.NUEVO, h.IdStatus, h.FECHA, h.IdUsuario, h.Observaciones "
                                   "FROM BM_COPIAS c JOIN ORDEN_COMPRA_STATUS h ON h.NUMERO = c.ORIGEN"));
    // Dropped so that a later call on the same server can create the table again.
    srv.ejecutarSql(QStringLiteral("DROP TABLE BM_COPIAS"));
}

// A company server of its own with `filas` followed orders, made the
// session's server; its file.
QString Servidor_(int filas) {
    const QString nombre = QStringLiteral("Tablero%1").arg(filas);
    Multiplicar(localserver::ServidorLocal(nombre), filas);
    // The session's server and connection string now point to this server, so the board's later
    // searches read it.
    Servidor = QStringLiteral("local:") + nombre;
    CadenaConexion = ArmarCadenaConexion(nombre, Servidor);
    return localserver::ArchivoServidor(nombre);
}

void Preparar() {
    g_dir = new QTemporaryDir;
    EstablecerCarpetaPrograma(g_dir->path());
    RegistrarTodasLasVentanas();
    localserver::PrepararCarpeta();
    Servidor_(kFilas);
    UsuarioActual = QStringLiteral("ana");
    IdAgencia = IdCentral = QStringLiteral("01");
    g_tablero = Ventanas::obtener<frmMov_SeguimientoCon>(QStringLiteral("frmMov_SeguimientoCon"));
    // Every agency: no agency is listed, and the search sends ''.
    g_tablero->IdAgencia->clear();
}

// The grid's row count less one is taken as the number of orders found.
int Tablero() {
    g_tablero->GetDataSeguimiento();
    return g_tablero->vsData->Rows() - 1;
}

void BM_Tablero(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tablero());
    // Kept by the Tiempos reporter under the benchmark's full name.
    state.counters["filas"] = g_tablero->vsData->Rows() - 1;
}

void BM_SqliteDirecto(benchmark::State& state) {
    // The same server file that Servidor_(kFilas) made the board's server in Preparar.
    Directo d(localserver::ArchivoServidor(QStringLiteral("Tablero%1").arg(kFilas)));
    int filas = 0;
    for (auto _ : state) benchmark::DoNotOptimize(filas = d.buscar());
    state.counters["filas"] = filas;
}

}  // namespace

// Both warm: the first runs fill the caches (database pages, the formatter)
// that every later search finds full.
BENCHMARK(BM_Tablero)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_SqliteDirecto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

int main(int argc, char** argv) {
    // The offscreen platform lets the windows run with no display; it has to be set before the
    // QApplication is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Preparar();
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    // The last argument judges the ratio in CPU time.
    tiempos.informar("follow-up board / SQLite straight (10,000 orders)", "BM_Tablero", "BM_SqliteDirecto", 2.0, true);
    benchmark::Shutdown();

    // The goal's figure, in alternating pairs; then the growth.
    double porFila[3] = {0, 0, 0};
    const int tamanos[3] = {1000, kFilas, 100000};
    // For each size, Servidor_ switches the session to that size's server and the board searches
    // it; one search on each side comes before the pairs so that both start warm.
    for (int i = 0; i < 3; ++i) {
        const QString archivo = Servidor_(tamanos[i]);
        Directo d(archivo);
        const int filas = Tablero();
        d.buscar();
        // Seven pairs of the board against the direct search, each side the best of three runs in
        // processor time.
        const orvbench::Pares p = orvbench::alternar(kPares, [] { Tablero(); }, [&] { d.buscar(); });
        const QByteArray texto = QStringLiteral("follow-up board / SQLite straight, %1 orders").arg(filas).toUtf8();
        orvbench::informarPares(texto.constData(), p, 2.0);
        // Milliseconds per row from the board's median, printed in microseconds.
        porFila[i] = orvbench::mediana(p.a) / filas;
        std::printf("  board per row: %.1f us\n", 1000 * porFila[i]);
    }
    // At 0.020 ms per row for 10,000 orders and 0.024 ms for 100,000, crece is 1.2 and meets the
    // goal.
    const double crece = porFila[2] / porFila[1];
    std::printf("board per row from 10,000 to 100,000 orders: %.2fx (goal: within 1.3x) %s; from 1,000 to 10,000: %.2fx\n",
                crece, crece < 1.3 ? "OK" : "OVER GOAL", porFila[1] / porFila[0]);
    // The windows are unloaded before the servers close and the folder holding them is deleted.
    Ventanas::descargarTodas();
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
