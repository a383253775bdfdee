// The report engine's own work (laying the pages out) against the whole job
// of printing a 20,000-line report to PDF, whose detail carries a running
// sum and a field that grows. The page model is drawn with QPainter into the
// same PDF writer in both cases, so the difference is the engine. Prints the
// engine's share of the total at the end (goal: under 30%) and the layout
// time per line at 2,000 and at 20,000 lines (goal: within 1.5x, linear).
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "medir.h"
#include "platform/report/reporte.h"
#include "platform/report/salida.h"

using namespace orv::report;

namespace {

constexpr int kLineas = 20000;
constexpr int kLineasPocas = 2000;

// A landscape list of order lines grouped by supplier, with subtotals, a
// grand total and "PAGINA: n DE: m", in the way of the purchasing reports.
class Listado : public Report {
public:
    Listado() {
        title = QStringLiteral("Reporte de Ordenes de Compra");
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        pageSettings.orientation = Orientation::Landscape;
        pageSettings.marginLeft = pageSettings.marginRight = 720;
        pageSettings.marginTop = pageSettings.marginBottom = 720;
        reportHeader().height = 1100;
        reportHeader().label("NomCorp", "ORVANTA DISTRIBUCIONES, S.A.", 1530, 0, 12690, 360).size(14.5);
        reportHeader().label("lTitulo", "REPORTE DE ORDENES DE COMPRA", 1530, 360, 12690, 360).size(12);
        auto g = addGroup("ghProveedores", "gfProveedores", "IdProveedor");
        g.header.height = 600;
        g.header.field("fIdProveedor", "IdProveedor", 90, 0, 720, 240).bold();
        g.header.field("fProveedor", "Proveedor", 900, 0, 6300, 240).bold();
        const char* titulos[] = {"NUMERO", "FECHA", "USUARIO", "CODIGO", "ARTICULO", "CANTIDAD", "PRECIO", "TOTAL"};
        const int izq[] = {0, 990, 1980, 2970, 3960, 9600, 10800, 12000};
        const int ancho[] = {900, 900, 900, 900, 5500, 1100, 1100, 1300};
        for (int i = 0; i < 8; ++i)
            g.header.label(QStringLiteral("h%1").arg(i), titulos[i], izq[i], 300, ancho[i], 240).bold();
        g.header.line("lnTitulos", 0, 560, 13410, 560);
        auto& d = detail();
        d.height = 225;
        const char* columnas[] = {"OC", "FECHA", "IDUSUARIO", "IDARTICULO", "DESCRIPCION", "CANTIDAD", "PRECIO", "TOTAL"};
        for (int i = 0; i < 8; ++i) {
            auto& f = d.field(QStringLiteral("d%1").arg(i), columnas[i], izq[i], 0, ancho[i], 200);
            if (i == 1) f.format("d-mmm-yyyy");
            if (i >= 5) f.format("#,##0.00");
            if (i == 4) f.grow();  // a long description takes two lines
        }
        // The running total of the whole report, on every line.
        d.field("dAcumulado", "TOTAL", 13350, 0, 1000, 200)
            .format("#,##0.00")
            .summarize(SummaryType::GrandTotal, SummaryFunc::Sum, SummaryRunning::All);
        g.footer.height = 300;
        g.footer.line("lnTotal", 9600, 0, 13410, 0);
        g.footer.label("lTotal", "TOTAL", 9600, 60, 1100, 200);
        g.footer.field("fSubtotal", "TOTAL", 12000, 60, 1300, 200).format("#,##0.00").sum();
        pageFooter().height = 400;
        pageFooter().field("fFecha", "REPORTDATE", 9000, 0, 2000, 180).format("dd-MMM-yyyy   HH:MM:SS").size(6);
        pageFooter().label("lPagina", "PAGINA:", 12000, 180, 540, 180).size(6);
        pageFooter().field("fPagina", "", 12540, 180, 450, 180).size(6).pageNumber();
        pageFooter().label("lDe", "DE:", 12990, 180, 360, 180).size(6);
        pageFooter().field("fPaginas", "", 13350, 180, 450, 180).size(6).pageCount();
        reportFooter().height = 300;
        reportFooter().label("lGran", "GRAN TOTAL:", 9600, 60, 1100, 200).bold();
        reportFooter().field("fGran", "TOTAL", 12000, 60, 1300, 200).format("#,##0.00").sum().bold();
    }
};

orv::Recordset filas(int lineas = kLineas) {
    const char* articulos[] = {"TORNILLO HEXAGONAL 3/8 X 2 GALVANIZADO", "ARANDELA PLANA 1/2",
                               "TUERCA DE SEGURIDAD 3/8", "ABRAZADERA INOXIDABLE 2 PULG.",
                               "CINTA AISLANTE NEGRA 3M 19MM X 20M, ROLLO PARA INSTALACIONES ELECTRICAS "
                               "INDUSTRIALES Y RESIDENCIALES DE BAJA TENSION, CAJA DE 10 UNIDADES"};
    QVector<QVector<QVariant>> out;
    out.reserve(lineas);
    const QDateTime ahora(QDate(2025, 3, 7), QTime(16, 45, 30));
    for (int i = 0; i < lineas; ++i) {
        const int prov = i / 50;
        const double cantidad = 1 + i % 37;
        const double precio = 10.25 + (i % 13) * 3.5;
        out.push_back({QStringLiteral("P%1").arg(prov, 4, 10, QLatin1Char('0')),
                       QStringLiteral("PROVEEDOR NUMERO %1, S.A.").arg(prov),
                       QStringLiteral("OC-%1").arg(1000 + i / 10), QDate(2025, 1 + i % 12, 1 + i % 28),
                       "jperez", QStringLiteral("A%1").arg(10000 + i), articulos[i % 5], cantidad, precio,
                       cantidad * precio, ahora});
    }
    return orv::Recordset({"IdProveedor", "Proveedor", "OC", "FECHA", "IDUSUARIO", "IDARTICULO", "DESCRIPCION",
                           "CANTIDAD", "PRECIO", "TOTAL", "REPORTDATE"},
                          out);
}

QTemporaryDir& carpeta() {
    static QTemporaryDir dir;
    return dir;
}

void BM_Paginar(benchmark::State& state) {
    Listado r;
    r.dcRepo.set(filas());
    for (auto _ : state) benchmark::DoNotOptimize(r.run().pageCount());
    state.counters["paginas"] = r.document().pageCount();
}
BENCHMARK(BM_Paginar)->Unit(benchmark::kMillisecond);

void BM_PaginarYPdf(benchmark::State& state) {
    Listado r;
    r.dcRepo.set(filas());
    const QString pdf = carpeta().filePath("listado.pdf");
    for (auto _ : state) {
        r.run();
        if (!EscribirPdf(r.document(), pdf)) state.SkipWithError("no PDF");
    }
}
BENCHMARK(BM_PaginarYPdf)->Unit(benchmark::kMillisecond);

void BM_SoloPdf(benchmark::State& state) {
    Listado r;
    r.dcRepo.set(filas());
    const Document doc = r.run();
    const QString pdf = carpeta().filePath("modelo.pdf");
    for (auto _ : state)
        if (!EscribirPdf(doc, pdf)) state.SkipWithError("no PDF");
}
BENCHMARK(BM_SoloPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The share, measured on the same run: best of three of each step.
    Listado r;
    r.dcRepo.set(filas());
    r.run();
    const QString pdf = carpeta().filePath("parte.pdf");
    const double paginar = orvbench::mejorDe(3, [&] { r.run(); });
    const double dibujar = orvbench::mejorDe(3, [&] { EscribirPdf(r.document(), pdf); });
    std::printf("\n%d lines, %d pages: layout %.1f ms, PDF drawing %.1f ms\n", kLineas,
                r.document().pageCount(), paginar, dibujar);
    std::printf("engine layout share of the total: %.1f%% (goal: under 30%%)\n",
                100.0 * paginar / (paginar + dibujar));

    // Linear in the lines: the time per line at 2,000 and at 20,000.
    Listado pocas;
    pocas.dcRepo.set(filas(kLineasPocas));
    pocas.run();
    const double paginarPocas = orvbench::mejorDe(5, [&] { pocas.run(); });
    const double porLineaPocas = paginarPocas / kLineasPocas, porLinea = paginar / kLineas;
    std::printf("layout per line: %.2f us at %d lines, %.2f us at %d lines: %.2fx (goal: within 1.5x)\n",
                1000 * porLineaPocas, kLineasPocas, 1000 * porLinea, kLineas, porLinea / porLineaPocas);
    return 0;
}
