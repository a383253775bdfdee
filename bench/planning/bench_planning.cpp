// The reorder grid over a stored run of 20,000 articles: "Cargar
// Información" (command, recordset, the grid fill with marks and fills and
// the auto-size) against the same rows read straight from SQLite into a
// plain table model shown in a QTableView (goal: under 1.5x); the grid's
// export (the workbook with its formats and fills) against writing the same
// cells alone (reported); and the export's time per row at 1,000, 10,000
// and 100,000 articles (goal: from 10,000 to 100,000 within 1.3x). Every
// ratio is taken in alternating pairs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "app/ventanas.h"
#include "core/session.h"
#include "core/sistema.h"
#include "localserver/server.h"
#include "medir.h"
#include "planning/planning.h"
#include "platform/base/formato.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/seam.h"
#include "modelo_plano.h"

using orvbench::ModeloPlano;

using namespace orv;

namespace {

// Size of run 900, the run that the load, the direct read and the export comparison all use.
constexpr int kArticulos = 20000;
// Number of alternating pairs in each ratio, and also the number of timed exports at each size in
// the growth measure.
constexpr int kPares = 7;

// A seam that opens nothing and answers nothing.
class SeamMudo : public Seam {
public:
    MsgResult message(const QString&, const QString&, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString fileDialog(const FileDialogRequest&) override { return {}; }
    bool printDialog(QPrinter&) override { return false; }
    bool openDocument(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool otherCopyRunning() override { return false; }
    // Exits the whole process with the given code, so a call that would end the program also ends
    // the benchmark.
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

// The rows of option '05' with every filter open, as the server reads them.
const char* const kSql =
    "SELECT TIPO_COMPRA, IDTIPOARTICULO, SUBFAMILIA, IDARTICULO, DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, "
    "EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION, TRANSITO, TRASLADOS, Codigo_Proveedor, "
    "COTIZAR, COMPRAR FROM ReordenDet WHERE IdReorden = ?1 AND IDTIPOARTICULO <> 2 ORDER BY SUBFAMILIA, IDARTICULO";

// The plain side: the statement prepared once; its texts into the model
// (the transfers formatted as the grid shows them), shown in a table view.
class Directo {
public:
    // The database is opened read-only. If kSql fails to prepare, SQLite's message is printed and
    // the process exits, because leer could not run without the statement.
    explicit Directo(const QString& archivo) {
        sqlite3_open_v2(archivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_prepare_v2(m_db, kSql, -1, &m_st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(m_db));
            std::exit(1);
        }
        // The view is shown so that each model reset is laid out and painted, as the grid is on
        // the other side.
        m_vista.setModel(&m_modelo);
        m_vista.resize(1200, 700);
        m_vista.show();
    }
    // The statement is finalized before the database is closed, because sqlite3_close refuses to
    // close a connection that still has unfinalized statements.
    ~Directo() {
        sqlite3_finalize(m_st);
        sqlite3_close(m_db);
    }
    // Binds the run as ?1 on every call. The bindings survive the reset at the end of the previous
    // call, so binding again just replaces the value.
    void leer(int run) {
        sqlite3_bind_int(m_st, 1, run);
        QVector<QStringList> todas;
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            QStringList fila;
            fila.reserve(21);
            for (int c = 0; c < 21; ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
                // Column 17 is TRASLADOS. Corrida leaves it NULL for every fourth article, and
                // sqlite3_column_double reads NULL as 0.0, so those rows get the formatted zero
                // rather than an empty text.
                if (c == 17)
                    fila << FormatoNumero(sqlite3_column_double(m_st, c), QStringLiteral("##,##0.00"));
                else
                    fila << QString::fromUtf8(t ? t : "");
            }
            todas << fila;
        }
        // The reset lets the next leer step the prepared statement from its first row again.
        sqlite3_reset(m_st);
        m_modelo.setFilas(std::move(todas), 21);
        // Runs the repaint that the reset queued, inside the timed call, just as Cargar does for
        // the grid.
        QApplication::processEvents();
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    ModeloPlano m_modelo;
    QTableView m_vista;
};

// The reorder window, made once in Preparar and shared by every benchmark and by main.
frmRep_ReordenGrid* g_grid = nullptr;
// Workbook path for EscribirGrilla alone, in the same temporary folder as the program's files.
QString g_libro;
QString g_archivo;

// A stored run of `articulos` articles over 40 subfamilies, every fifth to
// quote, every third to buy.
void Corrida(localserver::Servidor& srv, int run, int articulos) {
    srv.ejecutarSql(QStringLiteral("INSERT INTO Reorden (IdReorden, Descripcion, IdUsuarioCrea) VALUES (%1, 'BENCH', 'ana')").arg(run));
    // The recursive CTE counts i from 1 to `articulos`. Each i becomes one row: subfamily i % 40,
    // COTIZAR 1 when i % 5 = 0, COMPRAR 1 when i % 3 = 0. For example, i = 15 gives subfamily 15
    // with both flags at 1, and i = 40 gives subfamily 0 with TRASLADOS NULL.
    srv.ejecutarSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
        "INSERT INTO ReordenDet (IdReorden, IDARTICULO, TIPO_COMPRA, IDTIPOARTICULO, IDFAMILIA, IDSUBFAMILIA, SUBFAMILIA, "
        "DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, "
        "ROTACION, TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR, COMPRAR) "
        "SELECT %1, 'B' || (100000 + i), 'L', 1, 'ABA', i % 40, 'SUBFAMILIA ' || (i % 40), 'ARTICULO DE PRUEBA ' || i, "
        "'PRODUCTO TERMINADO', i * 3.5, i % 97, i * 0.5, i % 500, i % 13, i % 7, i % 480, i % 11, i % 490, (i % 90) / 10.0, "
        "i % 300, CASE WHEN i % 4 = 0 THEN NULL ELSE i % 50 END, 'PRV-' || i, i % 5 = 0, i % 3 = 0 FROM n")
                        .arg(run)
                        .arg(articulos));
}

void Preparar() {
    static QTemporaryDir dir;
    static SeamMudo seam;
    // The seam is installed before any window is registered or opened, so no dialog can wait for
    // an answer during a timed run.
    Seam::install(&seam);
    EstablecerCarpetaPrograma(dir.path());
    g_libro = dir.filePath(QStringLiteral("plano.xlsx"));
    RegistrarTodasLasVentanas();
    localserver::PrepararCarpeta();
    auto& srv = localserver::ServidorLocal(QStringLiteral("OrvantaOne"));
    // All four runs are stored before the benchmarks start, so no filling falls inside a measure.
    Corrida(srv, 900, kArticulos);
    Corrida(srv, 901, 1000);
    Corrida(srv, 902, 10000);
    Corrida(srv, 903, 100000);
    Servidor = QStringLiteral("local:OrvantaOne");
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), Servidor);
    UsuarioActual = QStringLiteral("ana");
    IdAgencia = IdCentral = QStringLiteral("01");
    g_archivo = localserver::ArchivoServidor(QStringLiteral("OrvantaOne"));
    g_grid = Ventanas::obtener<frmRep_ReordenGrid>(QStringLiteral("frmRep_ReordenGrid"));
    // The Tag picks run 900, the same run the direct side reads with leer(900). The family tags
    // are set before the first load.
    g_grid->Tag = QStringLiteral("900");
    SetTag(g_grid->Familia, QStringLiteral("0"));
    SetTag(g_grid->SubFamilia, QStringLiteral("99999"));
    // Same size as Directo's view, so both sides lay out the same area.
    g_grid->resize(1200, 700);
    g_grid->show();
}

void Cargar() {
    g_grid->CargarDatos();
    // Without this, the grid's repaint would fall outside the measured time.
    QApplication::processEvents();
}

void BM_CargarInformacion(benchmark::State& state) {
    for (auto _ : state) Cargar();
    state.counters["filas"] = g_grid->vsData->Rows() - 1;
}

void BM_SqliteDirecto(benchmark::State& state) {
    Directo d(g_archivo);
    for (auto _ : state) d.leer(900);
}

void BM_Exportar(benchmark::State& state) {
    // Loaded once, untimed, so the loop measures only the export.
    Cargar();
    for (auto _ : state) g_grid->ExportarExcel();
}

void BM_EscribirGrilla(benchmark::State& state) {
    Cargar();
    office::GridExport g;
    // The grid's cells are taken once, outside the loop, so only the writing of the workbook is
    // timed.
    g.cells = g_grid->vsData->toRows(0, 2, g_grid->vsData->Rows() - 1, 19, true);
    for (auto _ : state) office::EscribirGrilla(g, g_libro);
}

}  // namespace

BENCHMARK(BM_CargarInformacion)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_SqliteDirecto)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
// Each export benchmark runs exactly three iterations, with no warm-up.
BENCHMARK(BM_Exportar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EscribirGrilla)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Preparar();
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    benchmark::Shutdown();

    {
        // A block of its own, so this view and connection are closed before the export comparison
        // begins.
        Directo d(g_archivo);
        // One untimed call of each side warms the caches before the pairs are measured.
        Cargar();
        d.leer(900);
        const orvbench::Pares p = orvbench::alternar(kPares, [] { Cargar(); }, [&] { d.leer(900); });
        orvbench::informarPares("Cargar Informacion (20,000 articles) / SQLite straight into a plain model", p, 1.5);
    }
    {
        Cargar();
        office::GridExport g;
        g.cells = g_grid->vsData->toRows(0, 2, g_grid->vsData->Rows() - 1, 19, true);
        const orvbench::Pares p = orvbench::alternar(
            kPares, [] { g_grid->ExportarExcel(); }, [&] { office::EscribirGrilla(g, g_libro); });
        // Printed as the median ratio of the pairs.
        const double x = p.medio();
        std::printf("Exportar a Excel / EscribirGrilla of the same cells: %.1f ms / %.1f ms; ratio min %.2fx, median "
                    "%.2fx, max %.2fx (reported)\n",
                    orvbench::mediana(p.a), orvbench::mediana(p.b), p.minimo(), x, p.maximo());
    }

    // The export's growth: its time per row at three sizes.
    double porFila[3] = {0, 0, 0};
    // The runs of 1,000, 10,000 and 100,000 articles stored by Preparar.
    const int corridas[3] = {901, 902, 903};
    for (int i = 0; i < 3; ++i) {
        // Changing the Tag and then loading brings that run into the grid before it is exported.
        g_grid->Tag = QString::number(corridas[i]);
        Cargar();
        const int filas = g_grid->vsData->Rows() - 1;
        // An untimed first export, so the seven measured ones find the caches already full.
        g_grid->ExportarExcel();
        std::vector<double> t;
        for (int k = 0; k < kPares; ++k) t.push_back(orvbench::cpuDe([] { g_grid->ExportarExcel(); }));
        // Milliseconds per row. For example, a median of 500 ms over 100,000 rows gives 0.005 ms,
        // which is printed as 5.00 us.
        porFila[i] = orvbench::mediana(t) / filas;
        std::printf("export of %d rows: min %.1f ms, median %.1f ms, max %.1f ms; %.2f us per row\n", filas,
                    *std::min_element(t.begin(), t.end()), orvbench::mediana(t), *std::max_element(t.begin(), t.end()),
                    1000 * porFila[i]);
    }
    // Growth from 10,000 to 100,000 rows: 5.5 us against 4.4 us per row gives 1.25x, which is
    // under the 1.3 goal and prints OK.
    const double crece = porFila[2] / porFila[1];
    std::printf("export per row from 10,000 to 100,000 rows: %.2fx (goal: within 1.3x) %s; from 1,000 to 10,000: %.2fx\n",
                crece, crece < 1.3 ? "OK" : "OVER GOAL", porFila[1] / porFila[0]);
    return 0;
}
