// The conventions of the printed layouts: page set-up, hand-over, and the
// "Excel" tool that runs the layout again without headings and saves it.
#include <QTemporaryDir>

#include "ayuda.h"
#include "platform/office/lector.h"
#include "platform/report/convenciones.h"
#include "platform/report/excel.h"
#include "platform/report/vistaprevia.h"
#include "support/testmain.h"

using namespace orv::report;
using orvtest::report::Filas;
using orvtest::report::SeamGuion;

namespace {

// A list of sales by agency that follows the conventions.
class ListaPrueba : public ReporteCompras {
public:
    // The page set-up is what the test reads back: 180 is the side margin and 720 the vertical
    // one, so a control at left 1530, top 0 of the report header lands at (1710, 720), and
    // "Reporte de Prueba" is the name the save dialog proposes.
    ListaPrueba()
        : ReporteCompras(ConfiguracionPagina{"arPrueba", Orientation::Landscape, 180, 720, true,
                                             "Reporte de Prueba"}) {
        title = QStringLiteral("Reporte de Prueba");
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        reportHeader().height = 1500;
        reportHeader().picture("LogCorp", 0, 0, 1440, 1440);
        // NomCorp, lTitulo, lRangos and lUsuario are the controls Entregar fills in; the tests
        // read them back by these names.
        reportHeader().label("NomCorp", "EMPRESA", 1530, 0, 9000, 360).size(14);
        reportHeader().label("lTitulo", "TITULO", 1530, 360, 9000, 360).size(12);
        reportHeader().label("lRangos", "", 1530, 720, 9000, 360);
        pageHeader().height = 300;
        pageHeader().label("lColumnas", "CODIGO / MONTO", 0, 0, 3000, 200);
        // The left edges 0 and 1000 here, 0 and 5000 in the detail and 4000 in the footer give the
        // four spreadsheet columns of the Excel tool: code in column 0, amount in column 3,
        // "TOTAL" in column 2.
        auto g = addGroup("ghAgencia", "gfAgencia", "Agencia");
        g.header.height = 300;
        g.header.label("lAgencia", "Agencia:", 0, 0, 900, 200);
        g.header.field("fAgencia", "Agencia", 1000, 0, 2000, 200);
        detail().height = 250;
        detail().field("fCodigo", "Codigo", 0, 0, 900, 200);
        detail().field("fMonto", "Monto", 5000, 0, 1500, 200).format("#,##0.00");
        g.footer.height = 300;
        g.footer.label("lTotal", "TOTAL", 4000, 0, 900, 200);
        // The footer sum covers only its agency: for the first of ventas(3, 30) it is 1000.5 × (1
        // + … + 30).
        g.footer.field("fSubtotal", "Monto", 5000, 0, 1500, 200).format("#,##0.00").sum();
        pageFooter().height = 600;
        pageFooter().field("fFecha", "REPORTDATE", 0, 0, 2500, 180).format("dd-MMM-yyyy   HH:MM:SS");
        pageFooter().label("lUsuario", "", 3000, 0, 1350, 180);
        pageFooter().label("lPagina", "PAGINA:", 9720, 200, 540, 180);
        pageFooter().field("fPagina", "", 10260, 200, 450, 180).pageNumber();
        pageFooter().label("lDe", "DE:", 10710, 200, 360, 180);
        pageFooter().field("fPaginas", "", 11070, 200, 450, 180).pageCount();
        // Hidden, so it never prints; the Excel tool sets its caption to "1", and a fresh instance
        // starts again at "0".
        pageFooter().label("Exported", "0", 0, 300, 300, 180).hide();
        reportFooter().height = 300;
        reportFooter().label("lGran", "TOTAL GENERAL:", 3500, 0, 1400, 200);
        reportFooter().field("fTotal", "Monto", 5000, 0, 1500, 200).format("#,##0.00").sum();
    }
};

// Numbers rows across all agencies: ventas(2, 3) gives A/C001/1000.5, A/C002/2001, A/C003/3001.5,
// then B/C004 to B/C006.
orv::Recordset ventas(int agencias, int porAgencia) {
    QVector<QVector<QVariant>> filas;
    int n = 0;
    for (int a = 0; a < agencias; ++a)
        for (int i = 0; i < porAgencia; ++i) {
            ++n;
            filas.push_back({QString(QChar(u'A' + a)), QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')),
                             1000.5 * n});
        }
    return Filas({"Agencia", "Codigo", "Monto"}, filas);
}

// Delivers the pending deleteLater requests now, so a closed preview or an unloaded layout is
// really gone before the test checks for it.
void borrarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The bands the Excel run must leave out of its document.
const QStringList kCuatro{"ReportHeader", "PageHeader", "PageFooter", "ReportFooter"};

}  // namespace

class ConvencionesTest : public QObject {
    Q_OBJECT
private slots:
    void tablaDeConfiguracionYEntrega() {
        const ConfiguracionPagina* reorden = ConfiguracionDe("arRep_ReOrden");
        QVERIFY(reorden);
        QCOMPARE(reorden->orientacion, std::optional(Orientation::Landscape));
        QCOMPARE(reorden->margenLateral, 180);
        QCOMPARE(reorden->margenVertical, 720);
        QCOMPARE(reorden->nombreExportacion, QString("Punto de Reorden"));
        const ConfiguracionPagina* sinCompra = ConfiguracionDe("arRep_SinCompra");
        // An entry may carry no orientation and no Excel tool.
        QVERIFY(!sinCompra->orientacion && !sinCompra->excel);
        QCOMPARE(ConfiguracionDe("arRep_arribos")->margenVertical, 700);

        ListaPrueba r;
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // The company name goes to NomCorp, the user to lUsuario and the map sets captions by
        // control name.
        Entregar(r, {QString(), orv::Command(), "ORVANTA, S.A.", logo, "jperez",
                     {{"lTitulo", "REPORTE DE PRUEBA"}, {"lRangos", "DE:  01-mar-2025  A:  31-mar-2025"}}});
        r.dcRepo.set(ventas(2, 3));
        r.run();
        const Document& d = r.run();  // the tool is added once, however many runs
        QCOMPARE(r.tools(), QStringList({"Excel"}));
        QCOMPARE(d.setup.orientation, Orientation::Landscape);
        // Letter paper, 12240 by 15840 twips, turned to landscape.
        QCOMPARE(d.pages[0].size, QSize(15840, 12240));
        // Side margin 180 plus left 1530; vertical margin 720 plus top 0.
        QCOMPARE(d.pages[0].item("NomCorp")->rect.topLeft(), QPoint(180 + 1530, 720));
        QCOMPARE(d.texts("NomCorp"), QStringList({"ORVANTA, S.A."}));
        QCOMPARE(d.texts("lTitulo"), QStringList({"REPORTE DE PRUEBA"}));
        QCOMPARE(d.texts("lUsuario"), QStringList({"jperez"}));
        QVERIFY(d.pages[0].item("LogCorp"));
        QVERIFY(d.texts("Exported").isEmpty());  // never printed
    }

    void excelOcultaEncabezadosYGuardaLasPaginas() {
        SeamGuion seam;
        QTemporaryDir dir;
        // A name without extension: the saved file gets ".xlsx" added.
        seam.archivos.push_back(dir.filePath("ventas"));
        ListaPrueba r;
        r.dcRepo.set(ventas(3, 30));
        r.show();
        QVERIFY(r.preview() && r.preview()->isVisible());
        QVERIFY(r.preview()->herramientas().contains("Excel"));
        QVERIFY(r.document().sections().contains("PageHeader"));

        // Pressing the tool runs the layout again, asks for a file, saves and unloads the layout;
        // the preview is deleted later, hence the flush before checking.
        QVERIFY(r.preview()->pulsar("Excel"));
        borrarPendientes();
        QVERIFY(!r.preview());  // the layout unloaded: its preview closed
        QCOMPARE(seam.pedidos.size(), 1);
        QCOMPARE(seam.pedidos[0].filter, QString("Archivo de Excel (*.xlsx)"));
        QCOMPARE(seam.pedidos[0].defaultName, QString("Reporte de Prueba"));
        QVERIFY(seam.pedidos[0].save);
        QVERIFY(seam.mensajes.isEmpty());

        const Document& d = r.document();
        for (const QString& s : kCuatro) QVERIFY2(!d.sections().contains(s), qPrintable(s));
        // Only group headers, details and group footers remain: 3 agencies of 30 rows.
        QCOMPARE(d.sections().count("ghAgencia"), 3);
        QCOMPARE(d.sections().count("Detail"), 90);

        const QString archivo = dir.filePath("ventas.xlsx");
        QVERIFY(QFile::exists(archivo));
        const orv::office::Filas filas = orv::office::leerHoja(archivo);
        // Columns from the left edges 0, 1000, 4000 and 5000; one row per printed line.
        QCOMPARE(filas.size(), 3 * (1 + 30 + 1));
        QCOMPARE(filas[0][0].toString(), QString("Agencia:"));
        QCOMPARE(filas[0][1].toString(), QString("A"));
        QCOMPARE(filas[1][0].toString(), QString("C001"));
        // The amount comes back as a number, not as its printed text.
        QCOMPARE(filas[1][3].typeId(), int(QMetaType::Double));
        QCOMPARE(filas[1][3].toDouble(), 1000.5);
        QCOMPARE(filas[31][2].toString(), QString("TOTAL"));
        // 1000.5 × 465 = 465232.5.
        QCOMPARE(filas[31][3].toDouble(), 1000.5 * (30 * 31 / 2));
        for (int r = 0; r < filas.size(); ++r)
            for (int c = 0; c < filas[r].size(); ++c) QVERIFY(filas[r][c].toString() != u"PAGINA:");
    }

    // Codes of digits stay texts in the saved pages; the amounts are numbers.
    void excelGuardaLosCodigosComoTexto() {
        SeamGuion seam;
        QTemporaryDir dir;
        seam.archivos.push_back(dir.filePath("codigos"));
        ListaPrueba r;
        // The first three stay texts, per the checks below; the fourth, a code without a leading
        // zero, comes back as the number 732.
        const QStringList codigos = {"0732", "00417", "1234567890123456", "732"};
        QVector<QVector<QVariant>> filas;
        for (const QString& c : codigos) filas.push_back({QStringLiteral("A"), c, 1234.5});
        r.dcRepo.set(Filas({"Agencia", "Codigo", "Monto"}, filas));
        r.show();
        QVERIFY(r.preview()->pulsar("Excel"));
        borrarPendientes();
        const orv::office::Filas hoja = orv::office::leerHoja(dir.filePath("codigos.xlsx"));
        for (int i = 0; i < codigos.size(); ++i) {
            // Row 0 is the group header, so the codes start in row 1.
            const QVariant codigo = hoja[1 + i][0], monto = hoja[1 + i][3];
            if (i < 3) {
                QCOMPARE(codigo.typeId(), int(QMetaType::QString));
                QCOMPARE(codigo.toString(), codigos[i]);
            } else {
                QCOMPARE(codigo.typeId(), int(QMetaType::Double));
                QCOMPARE(codigo.toDouble(), 732.0);
            }
            QCOMPARE(monto.typeId(), int(QMetaType::Double));
            QCOMPARE(monto.toDouble(), 1234.5);
        }
        double v = 0;
        QString formato;
        // A printed number is read back with its value and the format that printed it.
        QVERIFY(NumeroImpreso(QStringLiteral("1,234.50"), &v, &formato));
        QCOMPARE(formato, QStringLiteral("#,##0.00"));
    }

    void cancelarNoEscribeNadaYCierraLaVistaPrevia() {
        SeamGuion seam;
        QTemporaryDir dir;
        const QString antes = QDir::currentPath();
        // A file saved under an empty name would land here and be caught by the empty listing
        // below.
        QDir::setCurrent(dir.path());  // where a nameless file would land
        // The shared instance; the QPointer turns null once the layout is deleted on unload.
        auto& r = Report::instance<ListaPrueba>();
        QPointer<Report> primera = &r;
        r.dcRepo.set(ventas(2, 5));
        r.label("lTitulo").caption = QStringLiteral("PRIMERA ENTREGA");
        // A normal preview closed by the user: no dialog, the layout stays loaded.
        r.show();
        // An ordinary close: no dialog, same instance, the caption set before stays.
        r.preview()->close();
        borrarPendientes();
        QVERIFY(seam.pedidos.isEmpty());
        QCOMPARE(&Report::instance<ListaPrueba>(), primera.data());
        QCOMPARE(r.label("lTitulo").caption, QString("PRIMERA ENTREGA"));

        r.show();
        // The empty answer is Cancel.
        seam.archivos.push_back(QString());  // Cancel
        r.preview()->pulsar("Excel");
        borrarPendientes();
        QCOMPARE(seam.pedidos.size(), 1);
        QVERIFY(seam.mensajes.isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // Unloaded: the next use starts again from the design.
        QVERIFY(primera.isNull());
        auto& otra = Report::instance<ListaPrueba>();
        QCOMPARE(otra.label("Exported").caption, QString("0"));
        QCOMPARE(otra.label("lTitulo").caption, QString("TITULO"));
        QVERIFY(otra.reportHeader().visible && otra.pageFooter().visible);
        // Unloaded and flushed so no shared instance outlives this test; the working folder is put
        // back.
        otra.unload();
        borrarPendientes();
        QDir::setCurrent(antes);
    }

    void nombreConExtensionNoLaRecibeDosVeces() {
        SeamGuion seam;
        QTemporaryDir dir;
        // The answer already ends in ".xlsx".
        seam.archivos.push_back(dir.filePath("mes.xlsx"));
        ListaPrueba r;
        r.dcRepo.set(ventas(1, 2));
        r.show();
        // The tool clicked directly, without the preview's button.
        r.clickTool("Excel");
        QVERIFY(QFile::exists(dir.filePath("mes.xlsx")));
        QVERIFY(!QFile::exists(dir.filePath("mes.xlsx.xlsx")));
    }

    void encabezadoDePaginaOcultoDesdeLaSegundaPagina() {
        // The seam has no answers queued, so the file dialog at the end of the run gets "" and
        // counts as one cancelled request.
        SeamGuion seam;  // the end of the run asks for a file: cancelled
        ListaPrueba r;
        r.dcRepo.set(ventas(2, 60));
        r.label("Exported").caption = QStringLiteral("1");  // as the tool leaves it
        const Document& d = r.run();
        // 2 × 60 rows fill at least three pages; only page 1 keeps the page header.
        QVERIFY(d.pageCount() >= 3);
        for (const Page& p : d.pages)
            QCOMPARE(p.sections().contains("PageHeader"), p.number == 1);
        QCOMPARE(seam.pedidos.size(), 1);
    }
};

ORV_TEST(ConvencionesTest)
#include "convenciones_test.moc"
