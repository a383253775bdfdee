// Handing a grid to a new workbook: the cells, their formats and colours,
// the opening through the seam and the text on the clipboard.
#include "revisor.h"
#include <QClipboard>
#include <QTemporaryDir>
#include "platform/office/entrega.h"
#include "platform/office/lector.h"
#include "platform/ui/seam.h"
#include "support/testmain.h"

using namespace orv::office;
using officetest::celda;

// Named, not anonymous: the test class holds these types.
namespace entrega_prueba {

// The first sheet's part inside the package, as officetest::celda needs it to look up a cell.
const QString kHoja1Entrega = QStringLiteral("xl/worksheets/sheet1.xml");

// Records the documents that the program asks the desktop to open.
class SeamGrabadora : public orv::Seam {
public:
    // abiertos collects each path passed to openDocument, and mensajes each message text. acepta
    // is what openDocument returns, so a test sets it false to act as a desktop that cannot open
    // the workbook.
    QStringList abiertos;
    QStringList mensajes;
    bool acepta = true;
    // Answers Ok without showing anything, so no test waits on a dialog.
    orv::MsgResult message(const QString& texto, const QString&, orv::MsgIcon, orv::MsgButtons) override {
        mensajes << texto;
        return orv::MsgResult::Ok;
    }
    // The remaining hooks return empty or false, as if nothing was chosen, printed or started.
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString fileDialog(const orv::FileDialogRequest&) override { return {}; }
    bool printDialog(QPrinter&) override { return false; }
    bool openDocument(const QString& ruta) override {
        abiertos << ruta;
        return acepta;
    }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool otherCopyRunning() override { return false; }
    // Throws instead of exiting, so the test process survives and the end can be caught as
    // orv::ProgramEnded.
    [[noreturn]] void endProgram(int code) override { throw orv::ProgramEnded{code}; }
};

// A reorder-like grid: codes as text, amounts with thousands, coloured columns.
GridExport grillaDeReorden() {
    GridExport g;
    g.cells = {
        {"Tipo", "Codigo", "Ventas", "Existencia", "Nota"},
        {"1,250", "00123", "1,250.50", "7", "ok"},
        {"2", "123", "(5.00)", QVariant(), "a\tb"},
        {3, "A-9", 12.25, QDate(2024, 3, 1)},
    };
    // Keys are zero-based column indexes: 1 is column B (codes kept as text) and 2 is column C.
    g.columnFormats[1] = "@";
    g.columnFormats[2] = "#,##0.00_);(#,##0.00)";
    g.columnFills[2] = QColor(0xCC, 0xE5, 0xFF);
    g.columnFills[3] = QColor(0xFF, 0xFF, 0xCC);
    // Keys are {row, column}, zero-based. {2, 3} is D3, whose value is an empty QVariant, yet the
    // cell must still be written so that its fill shows.
    g.fills[{2, 3}] = QColor(0xFF, 0xC0, 0xCB);
    // {1, 4} is E2, the "ok" cell.
    g.fontColors[{1, 4}] = QColor(0xFF, 0, 0);
    g.boldRows = {0};
    g.fitColumns = true;
    return g;
}

}  // namespace entrega_prueba
using namespace entrega_prueba;

class TestEntrega : public QObject {
    Q_OBJECT
private:
    SeamGrabadora seam_;
    orv::Seam* anterior_ = nullptr;

private slots:
    // Each test starts with an empty recorder that accepts, installed in place of the active seam.
    // cleanup puts back the seam that install returned.
    void init() {
        seam_.abiertos.clear();
        seam_.mensajes.clear();
        seam_.acepta = true;
        anterior_ = orv::Seam::install(&seam_);
    }
    void cleanup() { orv::Seam::install(anterior_); }

    void grillaAUnLibroNuevo() {
        const Entrega e = EntregarGrilla(grillaDeReorden());
        const QString ruta = e.ruta;
        QVERIFY(e.abierto);
        // Exactly one open request, for the written workbook, and no message, since the desktop
        // accepted.
        QCOMPARE(seam_.abiertos, QStringList{ruta});
        QVERIFY(seam_.mensajes.isEmpty());
        QCOMPARE(QFileInfo(ruta).fileName(), QStringLiteral("Libro1.xlsx"));
        // A folder of its own that only this user can enter.
        QCOMPARE(QFileInfo(QFileInfo(ruta).path()).permissions() & (QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
        // The clipboard copy is tab-separated, with rows joined by newlines and none after the
        // last. A tab inside a cell ("a\tb") becomes a space, numeric texts keep their look, and
        // the date reads day/month/year.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Tipo\tCodigo\tVentas\tExistencia\tNota\n"
                                "1,250\t00123\t1,250.50\t7\tok\n"
                                "2\t123\t(5.00)\t\ta b\n"
                                "3\tA-9\t12.25\t01/03/2024\t"));

        // Read back, "1,250" in column A is the number 1250, while the digits in the "@" column B
        // stay text. "(5.00)" is -5 and 1 March 2024 is its serial 45352.
        const Filas f = leerHoja(ruta);
        QCOMPARE(f[0], (QVector<QVariant>{"Tipo", "Codigo", "Ventas", "Existencia", "Nota"}));
        QCOMPARE(f[1], (QVector<QVariant>{1250.0, "00123", 1250.5, 7.0, "ok"}));
        QCOMPARE(f[2], (QVector<QVariant>{2.0, "123", -5.0, {}, "a\tb"}));
        QCOMPARE(f[3], (QVector<QVariant>{3.0, "A-9", 12.25, 45352.0}));

        QVERIFY(celda(ruta, kHoja1Entrega, "E1").negrita);
        QVERIFY(!celda(ruta, kHoja1Entrega, "E2").negrita);
        QCOMPARE(celda(ruta, kHoja1Entrega, "A2").formato, QStringLiteral("#,##0"));  // as pasted "1,250"
        QCOMPARE(celda(ruta, kHoja1Entrega, "B3").formato, QStringLiteral("@"));
        const auto c2 = celda(ruta, kHoja1Entrega, "C2");
        QCOMPARE(c2.formato, QStringLiteral("#,##0.00_);(#,##0.00)"));
        // Colours are written with an alpha byte FF in front: CC E5 FF becomes "FFCCE5FF".
        QCOMPARE(c2.relleno, QStringLiteral("FFCCE5FF"));
        // The heading cell C1 carries the column's fill as well as its row's bold.
        QCOMPARE(celda(ruta, kHoja1Entrega, "C1").relleno, QStringLiteral("FFCCE5FF"));
        QVERIFY(celda(ruta, kHoja1Entrega, "C1").negrita);
        QCOMPARE(celda(ruta, kHoja1Entrega, "D2").relleno, QStringLiteral("FFFFFFCC"));
        QCOMPARE(celda(ruta, kHoja1Entrega, "D3").relleno, QStringLiteral("FFFFC0CB"));  // the cell's own fill
        QVERIFY(celda(ruta, kHoja1Entrega, "D3").existe);                               // although empty
        QCOMPARE(celda(ruta, kHoja1Entrega, "E2").fuente, QStringLiteral("FFFF0000"));
        QCOMPARE(celda(ruta, kHoja1Entrega, "D4").formato, QStringLiteral("dd/mm/yyyy"));
        // Whole columns carry their fill; fitted widths.
        const QByteArray hoja = officetest::entradas(ruta).value(kHoja1Entrega);
        // Column C appears as min and max 3 (one-based), with a fitted width expected to start
        // with 11.
        QVERIFY(hoja.contains("<col min=\"3\" max=\"3\" width=\"11"));
        QVERIFY(hoja.contains("style="));
        QCOMPARE(officetest::comprobarConPython(ruta), QString());
        // EntregarGrilla puts the workbook in a folder of its own outside any QTemporaryDir, so
        // the test removes that folder itself.
        QDir(QFileInfo(ruta).path()).removeRecursively();
    }

    // Codes made of digits stay texts (a leading zero, more than fifteen
    // digits); numbers become numbers that look as their text did.
    void codigosQuedanTextoYNumerosConservanSuAspecto() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("codigos.xlsx");
        GridExport g;
        // "0732", "00417" and "-0732" have leading zeros, and "1234567890123456" has sixteen
        // digits, so all four stay texts. Fifteen digits still make a number. "12.50" and "0.75"
        // get the format "0.00", while "0" and "7" stay General.
        g.cells = {{"0732", "00417", "-0732", "1234567890123456", "123456789012345", "1,234.50", "12.50", "0", "0.75", "7"}};
        EscribirGrilla(g, ruta);
        QCOMPARE(leerHoja(ruta)[0], (QVector<QVariant>{"0732", "00417", "-0732", "1234567890123456", 123456789012345.0,
                                                        1234.5, 12.5, 0.0, 0.75, 7.0}));
        // The first four must come back as QString values, not merely as equal-looking ones.
        for (int c : {0, 1, 2, 3}) QCOMPARE(leerHoja(ruta)[0][c].typeId(), int(QMetaType::QString));
        const QList<QPair<const char*, const char*>> formatos = {
            {"E1", "General"}, {"F1", "#,##0.00"}, {"G1", "0.00"}, {"H1", "General"}, {"I1", "0.00"}, {"J1", "General"}};
        for (const auto& [ref, formato] : formatos) QCOMPARE(celda(ruta, kHoja1Entrega, ref).formato, QString(formato));
    }

    // Only the heading row (a list without rows), and a desktop that cannot open it.
    void soloEncabezados() {
        // The desktop refuses to open, so the hand-over must tell the user through a message
        // instead.
        seam_.acepta = false;
        GridExport g;
        g.cells = {{QVariant(), "IdGasto", "Gasto", "Cuenta", "Descripcion"}};
        const Entrega e = EntregarGrilla(g);
        QVERIFY(!e.abierto);
        // The user is told where the workbook is.
        QCOMPARE(seam_.mensajes.size(), 1);
        // The message shows the path with native separators and mentions the clipboard, where the
        // data was also copied.
        QVERIFY2(seam_.mensajes[0].contains(QDir::toNativeSeparators(e.ruta)), qPrintable(seam_.mensajes[0]));
        QVERIFY(seam_.mensajes[0].contains(QStringLiteral("portapapeles")));
        QCOMPARE(leerHoja(e.ruta), (Filas{{QVariant(), "IdGasto", "Gasto", "Cuenta", "Descripcion"}}));
        // The empty first cell leaves a leading tab, and a single row has no newline.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\tIdGasto\tGasto\tCuenta\tDescripcion"));
        QDir(QFileInfo(e.ruta).path()).removeRecursively();

        QTemporaryDir dir;
        // Writing into a folder that does not exist throws ErrorLibro instead of creating the
        // folder.
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, EscribirGrilla(g, dir.filePath("falta/Libro1.xlsx")));
    }

    // The next start removes this user's folders of earlier hand-overs, and
    // nothing else: not a workbook still open, not another folder.
    void limpiezaAlIniciar() {
        QTemporaryDir tmp;
        QDir raiz(tmp.path());
        // Three folders with the orvanta-libro- prefix and one without, each holding a
        // Libro1.xlsx.
        for (const char* n : {"orvanta-libro-aaaaaa", "orvanta-libro-bbbbbb", "orvanta-libro-abierto", "otra-cosa"}) {
            QVERIFY(raiz.mkpath(QString::fromLatin1(n)));
            QFile f(raiz.filePath(QString::fromLatin1(n) + QStringLiteral("/Libro1.xlsx")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A lock file beside the workbook marks this folder as still open, so it must survive.
        QFile bloqueo(raiz.filePath(QStringLiteral("orvanta-libro-abierto/.~lock.Libro1.xlsx#")));
        QVERIFY(bloqueo.open(QIODevice::WriteOnly));
        // A link with the prefix that points at otra-cosa must be left alone, and so must its
        // target's contents.
        QVERIFY(QFile::link(raiz.filePath(QStringLiteral("otra-cosa")), raiz.filePath(QStringLiteral("orvanta-libro-enlace"))));

        // Only the aaaaaa and bbbbbb folders are removed, so the count is 2.
        QCOMPARE(LimpiarEntregasAnteriores(tmp.path()), 2);
        // QDir::System also lists links whose target is gone, so the link shows up whatever
        // happened to otra-cosa.
        QStringList quedan = raiz.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        quedan.sort();
        QCOMPARE(quedan, (QStringList{"orvanta-libro-abierto", "orvanta-libro-enlace", "otra-cosa"}));
        QVERIFY(QFile::exists(raiz.filePath(QStringLiteral("otra-cosa/Libro1.xlsx"))));
    }
};

ORV_TEST(TestEntrega)
#include "tst_entrega.moc"
