// The editable grid's subtotals: one total row per group of ten rows put in,
// then cleared again, against filling the same rows into the grid. Measured
// at 6,000 and 60,000 rows; prints the ratio to a refill of the filled grid
// (goal: under 2x), to the first fill, and the time per row at both sizes
// (goal: linear, within 1.5x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "medir.h"
#include "platform/ui/controls/grid.h"

using namespace orv;

namespace {

constexpr int kPocas = 6000;
constexpr int kMuchas = 60000;

void Llenar(Grid& g, int filas) {
    g.setRows(1);
    g.setRows(1 + filas);
    for (int r = 1; r <= filas; ++r) {
        g.setTextMatrix(r, 1, QStringLiteral("PROVEEDOR %1").arg(r / 10, 5, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 2, QStringLiteral("A%1").arg(10000 + r));
        g.setTextMatrix(r, 3, QString::number(1 + r % 37));
        g.setTextMatrix(r, 4, QString::number(10.25 + (r % 13) * 3.5, 'f', 2));
    }
}

void Nueva(Grid& g) {
    g.setCols(5);
    g.setFixedRows(1);
    g.setFixedCols(1);
}

void Subtotales(Grid& g) {
    g.Subtotal(Agregado::Suma, 1, 3, QStringLiteral("#,##0"), QColor(255, 255, 192), Qt::black, true);
    g.Subtotal(Agregado::Suma, 1, 4, QStringLiteral("#,##0.00"), QColor(255, 255, 192), Qt::black, true);
    g.Subtotal(Agregado::Limpiar);
}

void BM_Llenar(benchmark::State& state) {
    const int filas = int(state.range(0));
    Grid g;
    Nueva(g);
    for (auto _ : state) Llenar(g, filas);
}
BENCHMARK(BM_Llenar)->Arg(kPocas)->Arg(kMuchas)->Unit(benchmark::kMillisecond);

void BM_SubtotalYLimpiar(benchmark::State& state) {
    const int filas = int(state.range(0));
    Grid g;
    Nueva(g);
    Llenar(g, filas);
    for (auto _ : state) Subtotales(g);
}
BENCHMARK(BM_SubtotalYLimpiar)->Arg(kPocas)->Arg(kMuchas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Best of three, in processor time (the grid works on one thread; wall
    // time on a busy machine measures the other work too) and, for
    // information, in wall time.
    double porFila[2] = {0, 0};
    const int tamanos[2] = {kPocas, kMuchas};
    for (int i = 0; i < 2; ++i) {
        Grid g;
        Nueva(g);
        // The first fill creates the grid's rows; a refill finds the grid
        // full, as the subtotals do (the goal's baseline).
        const double primera = orvbench::mejorCpuDe(1, [&] { Llenar(g, tamanos[i]); });
        const double llenar = orvbench::mejorCpuDe(3, [&] { Llenar(g, tamanos[i]); });
        const double subtotal = orvbench::mejorCpuDe(3, [&] { Subtotales(g); });
        const double llenarReloj = orvbench::mejorDe(3, [&] { Llenar(g, tamanos[i]); });
        const double subtotalReloj = orvbench::mejorDe(3, [&] { Subtotales(g); });
        porFila[i] = subtotal / tamanos[i];
        std::printf("%d rows, processor time: first fill %.1f ms, refill %.1f ms, subtotals put in and cleared "
                    "%.1f ms: %.2fx the refill (goal: under 2x) %s, %.2fx the first fill\n",
                    tamanos[i], primera, llenar, subtotal, subtotal / llenar, subtotal / llenar < 2 ? "OK" : "OVER GOAL",
                    subtotal / primera);
        std::printf("%d rows, wall time: refill %.1f ms, subtotals %.1f ms: %.2fx\n", tamanos[i], llenarReloj,
                    subtotalReloj, subtotalReloj / llenarReloj);
    }
    const double lineal = porFila[1] / porFila[0];
    std::printf("subtotals per row: %.2f us at %d rows, %.2f us at %d rows: %.2fx (goal: within 1.5x) %s\n",
                1000 * porFila[0], kPocas, 1000 * porFila[1], kMuchas, lineal, lineal < 1.5 ? "OK" : "OVER GOAL");
    return 0;
}
