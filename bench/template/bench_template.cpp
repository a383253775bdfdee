// The customer template load over a workbook of 10,000 rows, through the
// window ("Cargar": the workbook read, each row's checks, one command per
// row, the outcome colours written back and the workbook saved in place),
// against the same work without the window: the sheet read, the same
// commands sent through the connection routines, the same colours (and the
// server's text of a refused row) written and the workbook saved, through
// the same workbook services. Each run starts from a fresh copy of the
// workbook. Prints the ratio (goal: under 1.5x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/ventanas.h"
#include "core/session.h"
#include "core/sistema.h"
#include "localserver/server.h"
#include "medir.h"
#include "orders/query/frmMov_PlantillaZandor.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/office/libro.h"
#include "platform/office/parche.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/seam.h"

using namespace orv;

namespace {

// The number of rows written to the workbook, and the count each window run must add to the
// server's detail table.
constexpr int kFilas = 10000;

QTemporaryDir* g_dir = nullptr;
// g_original is written once; g_ruta is the working copy that each iteration replaces.
QString g_original, g_ruta;
// Obtained once in Preparar and reused by every iteration of BM_Ventana.
frmMov_PlantillaZandor* g_ventana = nullptr;

// Answers every message with OK and the file dialog with the workbook.
class SeamBanco : public Seam {
public:
    // Every message is answered OK, so no prompt stops the load.
    MsgResult message(const QString&, const QString&, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    // The window's file dialog always gets the working copy.
    QString fileDialog(const FileDialogRequest&) override { return g_ruta; }
    bool printDialog(QPrinter&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool otherCopyRunning() override { return false; }
    // Ends by throwing ProgramEnded with the code, so the call never returns.
    [[noreturn]] void endProgram(int code) override { throw ProgramEnded{code}; }
};

// The customer's workbook: a heading row and 10,000 articles to buy.
void EscribirLibro() {
    // Row 0 holds the 12 headings and rows 1..10,000 hold the data. For r = 3: SubFamilia "DEP",
    // description "TENIS MODELO 3 T38", brand 4, supplier "P0006", price 453.75, cost 283, EAN
    // "750101000003".
    office::Workbook wb(g_original);
    auto h = wb.agregarHoja(QStringLiteral("Hoja1"));
    const char* const titulos[] = {"Familia", "SubFamilia", "Descripcion", "Tipo", "Empaque", "Marca",
                                   "Proveedor", "Codigo", "Pais", "Precio", "Costo", "EAN"};
    for (int c = 0; c < 12; ++c) h.texto(0, c, QString::fromLatin1(titulos[c]));
    const char* const proveedores[] = {"P0001", "P0002", "P0005", "P0006"};
    for (int r = 1; r <= kFilas; ++r) {
        const QVariantList fila = {"ZAP", r % 2 ? "DEP" : "CAS", QStringLiteral("TENIS MODELO %1 T%2").arg(r).arg(35 + r % 10),
                                   "DEPORTIVO", "CAJA 1 PAR", 1 + r % 7, proveedores[r % 4],
                                   QStringLiteral("DMS-%1").arg(r), "MX", 450.75 + r % 90, 280 + r % 50,
                                   QStringLiteral("75010%1").arg(1000000 + r)};
        for (int c = 0; c < fila.size(); ++c) h.valor(r, c, fila[c]);
    }
    wb.guardar();
}

void CopiaFresca() {
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(g_ruta);
    QFile::copy(g_original, g_ruta);
}

// Sets the program folder, registers the windows and prepares the server folder, then sets the
// session globals and writes the workbook. The seam is installed before the window is obtained.
void Preparar() {
    g_dir = new QTemporaryDir;
    EstablecerCarpetaPrograma(g_dir->path());
    RegistrarTodasLasVentanas();
    localserver::PrepararCarpeta();
    Servidor = QStringLiteral("local:OrvantaOne");
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), Servidor);
    UsuarioActual = QStringLiteral("ana");
    IdAgencia = IdCentral = QStringLiteral("01");
    g_original = QDir(g_dir->path()).filePath(QStringLiteral("original.xlsx"));
    g_ruta = QDir(g_dir->path()).filePath(QStringLiteral("plantilla.xlsx"));
    EscribirLibro();
    // Static, so it outlives every call routed through Seam.
    static SeamBanco seam;
    Seam::install(&seam);
    g_ventana = Ventanas::obtener<frmMov_PlantillaZandor>(QStringLiteral("frmMov_PlantillaZandor"));
}

// Counts every row of PlantillasZDet straight on the local server; only the difference between two
// counts is used.
qint64 Renglones() {
    return localserver::ServidorLocal(QStringLiteral("OrvantaOne"))
        .ejecutarSql(QStringLiteral("SELECT COUNT(*) FROM PlantillasZDet"))
        .valor(0, 0)
        .entero();
}

void BM_Ventana(benchmark::State& state) {
    auto* barra = g_ventana->findChild<Toolbar*>(QStringLiteral("Toolbar1"));
    for (auto _ : state) {
        // Copying the workbook and counting rows are paused out, so only the button press is
        // timed.
        state.PauseTiming();
        CopiaFresca();
        const qint64 antes = Renglones();
        state.ResumeTiming();
        barra->Pulsar(QStringLiteral("C"));
        state.PauseTiming();
        // A run that did not add exactly kFilas rows is reported as an error instead of a time.
        if (Renglones() - antes != kFilas) state.SkipWithError("the rows did not all reach the server");
        state.ResumeTiming();
    }
}

void BM_SinVentana(benchmark::State& state) {
    // Builds the procedure command with its option: 4 once to get the template id, 2 for each row
    // and 5 once after saving.
    auto p = [](int opcion) { return Command::proc(QStringLiteral("ruxSetPlantillaZ")).p(QStringLiteral("Opcion"), opcion); };
    // The two fills are looked up once, outside the loop.
    const QColor rojo = office::colorPaleta(3), verde = office::colorPaleta(43);
    for (auto _ : state) {
        state.PauseTiming();
        CopiaFresca();
        state.ResumeTiming();
        // Opening the workbook is timed, as the window's read is.
        office::Parche libro(g_ruta);
        const office::Filas& filas = libro.filas();
        auto t = [&](int r, int c) { return office::textoCelda(office::celda(filas, r, c)); };
        // A missing or non-numeric cell counts as 0.
        auto n = [&](int r, int c) { return office::numeroCelda(office::celda(filas, r, c)).value_or(0); };
        const Recordset h = Ejecutar(p(4).p(QStringLiteral("Nombre"), g_ruta).p(QStringLiteral("IdUsuario"), UsuarioActual));
        const qint64 plantilla = h["IdPlantilla"].entero();
        // Starts below the heading row and stops at the first row whose first cell is empty, which
        // is row 10,001 here.
        for (int r = 1; !t(r, 0).isEmpty(); ++r) {
            const Recordset rs = Ejecutar(p(2).p(QStringLiteral("FamiliaID"), t(r, 0))
                                              .p(QStringLiteral("SubFamiliaID"), t(r, 1))
                                              .p(QStringLiteral("Descripcion"), t(r, 2))
                                              .p(QStringLiteral("Tipo"), t(r, 3))
                                              .p(QStringLiteral("Empaque"), t(r, 4))
                                              .p(QStringLiteral("IdMarcaArticulo"), qint64(office::enteroCelda(office::celda(filas, r, 5)).value_or(0)))
                                              .p(QStringLiteral("IdProveedor"), t(r, 6))
                                              .p(QStringLiteral("Codigo_Proveedor"), t(r, 7))
                                              .p(QStringLiteral("IdPais"), t(r, 8))
                                              .p(QStringLiteral("Precio"), n(r, 9))
                                              .p(QStringLiteral("Costo"), n(r, 10))
                                              .p(QStringLiteral("EAN"), t(r, 11))
                                              .p(QStringLiteral("IdPlantilla"), plantilla));
            // An empty result or an empty Error counts as accepted.
            const QString error = rs.vacio() ? QString() : rs["Error"].str();
            for (int c = 0; c < 12; ++c) libro.setFill(r, c, error.isEmpty() ? verde : rojo);
            // Only refused rows get the server's text, in the thirteenth column.
            if (!error.isEmpty()) libro.setCellText(r, 12, error);
        }
        libro.guardar();
        // Option 5 with the template id is sent after the workbook is saved.
        Ejecutar(p(5).p(QStringLiteral("IdPlantilla"), plantilla));
    }
}

}  // namespace

// Each side gets one second of warm-up and at least three seconds of timing.
BENCHMARK(BM_Ventana)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1)->MinTime(3);
BENCHMARK(BM_SinVentana)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1)->MinTime(3);

int main(int argc, char** argv) {
    // Always set to offscreen here, even when a platform is already given.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Preparar needs the QApplication above and runs before the benchmark flags are read.
    Preparar();
    benchmark::Initialize(&argc, argv);
    orvbench::Tiempos tiempos;
    benchmark::RunSpecifiedBenchmarks(&tiempos);
    tiempos.informar("template load / the same work without the window", "BM_Ventana", "BM_SinVentana", 1.5);
    benchmark::Shutdown();
    // The windows are unloaded before the servers close and the temporary directory is deleted.
    Ventanas::descargarTodas();
    localserver::CerrarServidores();
    delete g_dir;
    return 0;
}
