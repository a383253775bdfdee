// The editable grid's subtotals: one total row per group of ten rows put in,
// then cleared again, against filling the same rows into the grid. Measured
// at 6,000 and 60,000 rows; prints the ratio to the fill (goal: under 2x) and
// the time per row at both sizes (goal: linear, within 1.5x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>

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

template <class F>
double mejorDe(int veces, F&& f) {
    double mejor = 1e300;
    for (int i = 0; i < veces; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        mejor = std::min(mejor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double porFila[2] = {0, 0};
    const int tamanos[2] = {kPocas, kMuchas};
    for (int i = 0; i < 2; ++i) {
        Grid g;
        Nueva(g);
        const double llenar = mejorDe(3, [&] { Llenar(g, tamanos[i]); });
        const double subtotal = mejorDe(3, [&] { Subtotales(g); });
        porFila[i] = subtotal / tamanos[i];
        std::printf("%d rows: fill %.1f ms, subtotals put in and cleared %.1f ms: %.2fx the fill (goal: under 2x)\n",
                    tamanos[i], llenar, subtotal, subtotal / llenar);
    }
    std::printf("subtotals per row: %.2f us at %d rows, %.2f us at %d rows: %.2fx (goal: within 1.5x)\n",
                1000 * porFila[0], kPocas, 1000 * porFila[1], kMuchas, porFila[1] / porFila[0]);
    return 0;
}
