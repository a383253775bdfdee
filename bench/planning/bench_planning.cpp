// The reorder grid over a stored run of 20,000 articles: "Cargar
// Información" (command, recordset, the grid fill with marks and fills and
// the auto-size) against the same command's rows written into a grid with no
// marks, fills nor auto-size; and the grid's export (the workbook with its
// formats and fills) against writing the same cells alone. Prints both
// ratios (goal of the load: under 1.5x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/ventanas.h"
#include "core/session.h"
#include "core/sistema.h"
#include "localserver/server.h"
#include "planning/planning.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/seam.h"

using namespace orv;

namespace {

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
    [[noreturn]] void endProgram(int code) override { std::exit(code); }
};

frmRep_ReordenGrid* g_grid = nullptr;
Grid* g_plano = nullptr;
QString g_libro;

Command Filas() {
    return Command::proc(QStringLiteral("ruxRep_Reorden"))
        .p(QStringLiteral("Opcion"), "05")
        .p(QStringLiteral("IdReorden"), qint64(900))
        .p(QStringLiteral("IdFamilia"), "0")
        .p(QStringLiteral("IdSubFamilia"), 99999);
}

void Preparar() {
    static QTemporaryDir dir;
    static SeamMudo seam;
    Seam::install(&seam);
    EstablecerCarpetaPrograma(dir.path());
    g_libro = dir.filePath(QStringLiteral("plano.xlsx"));
    RegistrarTodasLasVentanas();
    localserver::PrepararCarpeta();
    auto& srv = localserver::ServidorLocal(QStringLiteral("OrvantaOne"));
    // Run 900: 20,000 articles over 40 subfamilies, every fifth to quote, every third to buy.
    srv.ejecutarSql(QStringLiteral("INSERT INTO Reorden (IdReorden, Descripcion, IdUsuarioCrea) VALUES (900, 'BENCH', 'ana')"));
    srv.ejecutarSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO ReordenDet (IdReorden, IDARTICULO, TIPO_COMPRA, IDTIPOARTICULO, IDFAMILIA, IDSUBFAMILIA, SUBFAMILIA, "
        "DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, "
        "ROTACION, TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR, COMPRAR) "
        "SELECT 900, 'B' || (100000 + i), 'L', 1, 'ABA', i % 40, 'SUBFAMILIA ' || (i % 40), 'ARTICULO DE PRUEBA ' || i, "
        "'PRODUCTO TERMINADO', i * 3.5, i % 97, i * 0.5, i % 500, i % 13, i % 7, i % 480, i % 11, i % 490, (i % 90) / 10.0, "
        "i % 300, CASE WHEN i % 4 = 0 THEN NULL ELSE i % 50 END, 'PRV-' || i, i % 5 = 0, i % 3 = 0 FROM n"));
    Servidor = QStringLiteral("local:OrvantaOne");
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), Servidor);
    UsuarioActual = QStringLiteral("ana");
    IdAgencia = IdCentral = QStringLiteral("01");
    g_grid = Ventanas::obtener<frmRep_ReordenGrid>(QStringLiteral("frmRep_ReordenGrid"));
    g_grid->Tag = QStringLiteral("900");
    SetTag(g_grid->Familia, QStringLiteral("0"));
    SetTag(g_grid->SubFamilia, QStringLiteral("99999"));
    g_plano = new Grid(QStringLiteral("plano"));
    g_plano->setCols(22);
    g_plano->setFixedRows(1);
    g_plano->setFixedCols(1);
    g_plano->resize(1200, 700);
}

void BM_CargarInformacion(benchmark::State& state) {
    for (auto _ : state) g_grid->CargarDatos();
    state.counters["filas"] = g_grid->vsData->Rows() - 1;
}

void BM_FilasSinMarcas(benchmark::State& state) {
    static const char* const kCampos[] = {"TIPO_COMPRA", "IDTIPOARTICULO", "SUBFAMILIA", "IDARTICULO", "DESCRIPCION", "TIPO",
                                          "VENTAS",      "ULTIMOMES",      "PROMEDIO",   "EXISTENCIA", "RESERVADO",   "PROGRAMADO",
                                          "DISPONIBLE",  "PENDIENTE",      "SREAL",      "ROTACION",   "TRANSITO",    "TRASLADOS",
                                          "Codigo_Proveedor", "COTIZAR",   "COMPRAR"};
    for (auto _ : state) {
        g_plano->setRows(1);
        const Recordset rs = Ejecutar(Filas());
        g_plano->setRows(1 + rs.RecordCount());
        for (int r = 0; r < rs.RecordCount(); ++r)
            for (int c = 1; c <= 21; ++c) g_plano->setTextMatrix(r + 1, c, rs.valor(r, kCampos[c - 1]).str());
    }
    state.counters["filas"] = g_plano->Rows() - 1;
}

void BM_Exportar(benchmark::State& state) {
    g_grid->CargarDatos();
    for (auto _ : state) g_grid->ExportarExcel();
}

void BM_EscribirGrilla(benchmark::State& state) {
    g_grid->CargarDatos();
    office::GridExport g;
    g.cells = g_grid->vsData->toRows(0, 2, g_grid->vsData->Rows() - 1, 19, true);
    for (auto _ : state) office::EscribirGrilla(g, g_libro);
}

}  // namespace

BENCHMARK(BM_CargarInformacion)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_FilasSinMarcas)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_Exportar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EscribirGrilla)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Preparar();
    benchmark::Initialize(&argc, argv);
    struct Reporte : benchmark::ConsoleReporter {
        QHash<QString, double> t;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                const QString n = QString::fromStdString(r.benchmark_name());
                t[n.section(QLatin1Char('/'), 0, 0)] = r.GetAdjustedRealTime();
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    const double cargar = reporte.t.value(QStringLiteral("BM_CargarInformacion"));
    const double plano = reporte.t.value(QStringLiteral("BM_FilasSinMarcas"));
    const double exportar = reporte.t.value(QStringLiteral("BM_Exportar"));
    const double escribir = reporte.t.value(QStringLiteral("BM_EscribirGrilla"));
    if (plano > 0) std::printf("Cargar Informacion / filas sin marcas: %.2fx (meta: menos de 1.5x)\n", cargar / plano);
    if (escribir > 0) std::printf("Exportar a Excel / EscribirGrilla de las mismas celdas: %.2fx\n", exportar / escribir);
    benchmark::Shutdown();
    return 0;
}
