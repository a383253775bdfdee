// Writing a workbook of 100,000 cells (10,000 rows of 10 columns: texts,
// numbers with a number format, a bold heading row) through the program's
// writer, orv::office::Workbook, and through libxlsxwriter alone on the same
// data. Goal: the writer takes under 1.3 times as long as libxlsxwriter alone.
// The ratio (of CPU times, steadier than wall time on a busy machine; both
// write the same bytes to disk) is printed after the runs. The grid hand-over (EscribirGrilla,
// texts of a grid turned into numbers) is timed too, for information.
#include "medir.h"
#include "platform/office/entrega.h"
#include "platform/office/libro.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kFilas = 10000;
constexpr int kColumnas = 10;  // 100,000 cells
constexpr double kMeta = 1.3;

QTemporaryDir& carpeta() {
    static QTemporaryDir d;
    return d;
}

// The same cells for every run: columns 0-4 texts, 5-9 numbers.
struct Datos {
    std::vector<std::string> textosUtf8;
    QVector<QString> textos;
    std::vector<double> numeros;
    Datos() {
        for (int r = 0; r < kFilas; ++r)
            for (int c = 0; c < 5; ++c) {
                const QString t = QStringLiteral("Artículo %1-%2").arg(r).arg(c);
                textos.append(t);
                textosUtf8.push_back(t.toStdString());
            }
        for (int i = 0; i < kFilas * 5; ++i) numeros.push_back(i * 1.25);
    }
};

const Datos& datos() {
    static const Datos d;
    return d;
}

void SoloLibxlsxwriter(benchmark::State& state) {
    const Datos& d = datos();
    const std::string ruta = carpeta().filePath("solo.xlsx").toStdString();
    for (auto _ : state) {
        lxw_workbook* libro = workbook_new(ruta.c_str());
        lxw_worksheet* hoja = workbook_add_worksheet(libro, "Hoja1");
        lxw_format* negrita = workbook_add_format(libro);
        format_set_bold(negrita);
        lxw_format* importe = workbook_add_format(libro);
        format_set_num_format(importe, "#,##0.00");
        for (int c = 0; c < kColumnas; ++c) worksheet_write_string(hoja, 0, lxw_col_t(c), "Encabezado", negrita);
        for (int r = 1; r < kFilas; ++r) {
            for (int c = 0; c < 5; ++c)
                worksheet_write_string(hoja, lxw_row_t(r), lxw_col_t(c), d.textosUtf8[size_t(r * 5 + c)].c_str(),
                                       nullptr);
            for (int c = 5; c < kColumnas; ++c)
                worksheet_write_number(hoja, lxw_row_t(r), lxw_col_t(c), d.numeros[size_t(r * 5 + c - 5)], importe);
        }
        if (workbook_close(libro) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
    }
    state.SetItemsProcessed(state.iterations() * kFilas * kColumnas);
}

void Workbook(benchmark::State& state) {
    const Datos& d = datos();
    const QString ruta = carpeta().filePath("libro.xlsx");
    const orv::office::Estilo negrita = orv::office::Estilo().enNegrita();
    const orv::office::Estilo importe = orv::office::Estilo().conFormato("#,##0.00");
    const QString encabezado = QStringLiteral("Encabezado");
    for (auto _ : state) {
        orv::office::Workbook libro(ruta);
        orv::office::Hoja hoja = libro.agregarHoja("Hoja1");
        for (int c = 0; c < kColumnas; ++c) hoja.texto(0, c, encabezado, negrita);
        for (int r = 1; r < kFilas; ++r) {
            for (int c = 0; c < 5; ++c) hoja.texto(r, c, d.textos[r * 5 + c]);
            for (int c = 5; c < kColumnas; ++c) hoja.numero(r, c, d.numeros[size_t(r * 5 + c - 5)], importe);
        }
        libro.guardar();
    }
    state.SetItemsProcessed(state.iterations() * kFilas * kColumnas);
}

void EscribirGrilla(benchmark::State& state) {
    const Datos& d = datos();
    orv::office::GridExport g;
    g.cells.resize(kFilas);
    for (int c = 0; c < kColumnas; ++c) g.cells[0].append(QStringLiteral("Encabezado"));
    for (int r = 1; r < kFilas; ++r) {
        for (int c = 0; c < 5; ++c) g.cells[r].append(d.textos[r * 5 + c]);
        for (int c = 5; c < kColumnas; ++c) g.cells[r].append(QString::number(d.numeros[size_t(r * 5 + c - 5)], 'f', 2));
    }
    for (int c = 5; c < kColumnas; ++c) g.columnFormats[c] = QStringLiteral("#,##0.00");
    g.boldRows = {0};
    const QString ruta = carpeta().filePath("grilla.xlsx");
    for (auto _ : state) orv::office::EscribirGrilla(g, ruta);
    state.SetItemsProcessed(state.iterations() * kFilas * kColumnas);
}

BENCHMARK(SoloLibxlsxwriter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Workbook)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EscribirGrilla)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("\nWorkbook / libxlsxwriter alone", "Workbook", "SoloLibxlsxwriter", kMeta, true);
    return 0;
}
