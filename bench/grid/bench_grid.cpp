// The editable grid against a plain Qt table: filling 20,000 rows of 21
// texts into the grid (as the windows fill it, cell by cell) against the same
// texts into a QAbstractTableModel over QVector<QStringList> shown in a
// QTableView, both shown and laid out; goal: under 1.3x. Then the grid's
// subtotals put in and cleared on 6,000 and 60,000 rows against refilling the
// same rows (goal: under 2x) and their time per row at both sizes (goal:
// linear, within 1.5x). Every figure is taken in alternating pairs.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <cstdio>

#include "medir.h"
#include "platform/ui/controls/grid.h"
#include "modelo_plano.h"

using orvbench::ModeloPlano;

using namespace orv;

namespace {

constexpr int kFilasLlenado = 20000;
constexpr int kColumnas = 21;
constexpr int kPocas = 6000;
constexpr int kMuchas = 60000;
constexpr int kPares = 9;

// The text of a cell, the same on both sides: codes, names, whole and
// decimal numbers and dates, as a window's result gives them.
QString Texto(int r, int c) {
    switch (c % 7) {
    case 0: return QStringLiteral("A%1").arg(100000 + r);
    case 1: return QStringLiteral("ARTICULO DE PRUEBA %1").arg(r);
    case 2: return QString::number(r % 97);
    case 3: return QString::number(10.25 + (r % 13) * 3.5 + c, 'f', 2);
    case 4: return QStringLiteral("PROVEEDOR %1").arg(r / 10, 5, 10, QLatin1Char('0'));
    case 5: return QStringLiteral("2024-%1-%2").arg(1 + r % 12, 2, 10, QLatin1Char('0')).arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    default: return QString::number(r * 7 + c);
    }
}

void Mostrar(QWidget& w) {
    w.resize(1200, 700);
    w.show();
    QApplication::processEvents();
}

// The grid as a window sets it up and fills it: heading row, fixed column,
// the rows at once and then each cell.
void NuevaGrilla(Grid& g) {
    g.setCols(1 + kColumnas);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 1; c <= kColumnas; ++c) g.setTextMatrix(0, c, QStringLiteral("Columna %1").arg(c));
}

// The plain view shows as many cells as the grid: the grid's column width
// and row height, and no row numbers.
void ComoGrilla(QTableView& v) {
    Grid g;
    NuevaGrilla(g);
    v.horizontalHeader()->setDefaultSectionSize(g.columnWidth(1));
    v.verticalHeader()->setMinimumSectionSize(0);
    v.verticalHeader()->setDefaultSectionSize(g.verticalHeader()->defaultSectionSize());
    v.verticalHeader()->hide();
}

void LlenarGrilla(Grid& g, int filas) {
    g.setRows(1);
    g.setRows(1 + filas);
    for (int r = 1; r <= filas; ++r)
        for (int c = 1; c <= kColumnas; ++c) g.setTextMatrix(r, c, Texto(r, c));
    QApplication::processEvents();
}

void LlenarPlano(ModeloPlano& m, int filas) {
    QVector<QStringList> todas;
    todas.reserve(filas);
    for (int r = 1; r <= filas; ++r) {
        QStringList fila;
        fila.reserve(kColumnas);
        for (int c = 1; c <= kColumnas; ++c) fila << Texto(r, c);
        todas << fila;
    }
    m.setFilas(std::move(todas), kColumnas);
    QApplication::processEvents();
}

// ---- subtotals
void LlenarParaTotales(Grid& g, int filas) {
    g.setRows(1);
    g.setRows(1 + filas);
    for (int r = 1; r <= filas; ++r) {
        g.setTextMatrix(r, 1, QStringLiteral("PROVEEDOR %1").arg(r / 10, 5, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 2, QStringLiteral("A%1").arg(10000 + r));
        g.setTextMatrix(r, 3, QString::number(1 + r % 37));
        g.setTextMatrix(r, 4, QString::number(10.25 + (r % 13) * 3.5, 'f', 2));
    }
}

void Subtotales(Grid& g) {
    g.Subtotal(Agregado::Suma, 1, 3, QStringLiteral("#,##0"), QColor(255, 255, 192), Qt::black, true);
    g.Subtotal(Agregado::Suma, 1, 4, QStringLiteral("#,##0.00"), QColor(255, 255, 192), Qt::black, true);
    g.Subtotal(Agregado::Limpiar);
}

void BM_LlenarGrilla(benchmark::State& state) {
    Grid g;
    NuevaGrilla(g);
    Mostrar(g);
    for (auto _ : state) LlenarGrilla(g, kFilasLlenado);
}
BENCHMARK(BM_LlenarGrilla)->Unit(benchmark::kMillisecond);

void BM_LlenarModeloPlano(benchmark::State& state) {
    QTableView v;
    ModeloPlano m;
    v.setModel(&m);
    ComoGrilla(v);
    Mostrar(v);
    for (auto _ : state) LlenarPlano(m, kFilasLlenado);
}
BENCHMARK(BM_LlenarModeloPlano)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    {
        Grid g;
        NuevaGrilla(g);
        Mostrar(g);
        QTableView v;
        ModeloPlano m;
        v.setModel(&m);
        ComoGrilla(v);
        Mostrar(v);
        LlenarGrilla(g, kFilasLlenado);  // both warm
        LlenarPlano(m, kFilasLlenado);
        const orvbench::Pares p =
            orvbench::alternar(kPares, [&] { LlenarGrilla(g, kFilasLlenado); }, [&] { LlenarPlano(m, kFilasLlenado); });
        orvbench::informarPares("fill of 20,000 x 21 texts, grid / plain model in a QTableView", p, 1.3);
    }

    double porFila[2] = {0, 0};
    const int tamanos[2] = {kPocas, kMuchas};
    for (int i = 0; i < 2; ++i) {
        Grid g;
        g.setCols(5);
        g.setFixedRows(1);
        g.setFixedCols(1);
        LlenarParaTotales(g, tamanos[i]);
        const orvbench::Pares p = orvbench::alternar(
            kPares, [&] { Subtotales(g); }, [&] { LlenarParaTotales(g, tamanos[i]); });
        const QByteArray texto =
            QStringLiteral("%1 rows, subtotals put in and cleared / refill").arg(tamanos[i]).toUtf8();
        orvbench::informarPares(texto.constData(), p, 2.0);
        porFila[i] = orvbench::mediana(p.a) / tamanos[i];
    }
    const double lineal = porFila[1] / porFila[0];
    std::printf("subtotals per row: %.2f us at %d rows, %.2f us at %d rows: %.2fx (goal: within 1.5x) %s\n",
                1000 * porFila[0], kPocas, 1000 * porFila[1], kMuchas, lineal, lineal < 1.5 ? "OK" : "OVER GOAL");
    return 0;
}
