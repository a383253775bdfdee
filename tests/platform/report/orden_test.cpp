// A layout shaped like the printed purchase order (letterhead and order box,
// detail lines, page footer with "PAGINA: n DE: m", report footer with the
// total, the remarks, the documents sub-layout and the signature boxes)
// proves the engine end to end: page model, PDF file and preview window.
// With ORV_REPORT_CAPTURA naming a folder, the PDF and a picture of the
// preview are left there to look at.
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ayuda.h"
#include "platform/report/reporte.h"
#include "platform/report/vistaprevia.h"
#include "support/testmain.h"

using namespace orv::report;
using orvtest::report::Filas;
using orvtest::report::SeamGuion;

namespace {

const QColor kGrisClaro = ColorVB(0xE0E0E0);
const QColor kPlata = ColorVB(0xC0C0C0);

class Documentos : public Report {
public:
    Documentos() {
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        detail().height = 180;
        detail().field("Field1", "DOCUMENTO", 0, 0, 5760, 180);
    }
};

class Orden : public Report {
public:
    QStringList documentos;  // the rows of the documents sub-layout
    QStringList clics;

    Orden() {
        title = QStringLiteral("Orden de Compra");
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};

        auto& ph = pageHeader();
        ph.height = 4155;
        ph.picture("LogCorp", 0, 0, 1440, 1440);
        ph.field("Field32", "RAZON", 1417, 0, 10063, 283).font("Times New Roman", 11.5, true);
        const char* membrete[] = {"Dir1", "Dir2", "Tel", "AgeFax", "Web"};
        // Each letterhead line sits 220 below the one before, starting at 270, so Dir1 prints at
        // 270 and Web at 270 + 4 × 220 = 1150; the loop names them Field33 to Field37.
        for (int i = 0; i < 5; ++i)
            ph.field(QStringLiteral("Field%1").arg(33 + i), membrete[i], 1440, 270 + 220 * i, 5760, 220);
        // This label is hidden, and paginasDeLaOrden checks that none of its text reaches the page
        // model.
        ph.label("lblReporte", "0", 630, 1620, 180, 270).hide();
        // These lines outline the order box from 7512 to 11480 across and 283 to 1843 down; Line9
        // at 9213 divides the captions from the values.
        ph.line("Line5", 7512, 283, 11480, 283);
        ph.line("Line14", 7512, 1843, 11480, 1843);
        ph.line("Line8", 7512, 283, 7512, 1843);
        ph.line("Line7", 11480, 283, 11480, 1843);
        ph.line("Line9", 9213, 283, 9213, 1843);
        const int filasCaja[] = {709, 992, 1276, 1559};
        // The four inner rules Line1 to Line4 fall on the tops of the four box rows laid out by
        // the Renglon table below.
        for (int i = 0; i < 4; ++i) ph.line(QStringLiteral("Line%1").arg(i + 1), 7512, filasCaja[i], 11480, filasCaja[i]);
        ph.label("lOc", "Orden de Compra:", 7654, 425, 1559, 284).size(10).bold();
        ph.field("OC", "OC", 9354, 425, 2126, 284).size(12).bold().center();
        // Each Renglon is one row of the order box: a caption, a value field at 9354 and an
        // optional second field at 10630. A null f2 means the row has no second field.
        struct Renglon { const char *l, *cap, *f, *col, *f2, *col2; int top, h; };
        const Renglon caja[] = {
            {"lFecha", "Fecha:", "Field1", "Fecha", nullptr, nullptr, 709, 283},
            {"lSol", "Solicitada Por:", "Field2", "Solicita", "Field27", "Fecha_Envio", 992, 284},
            {"lElab", "Elaborada Por:", "Field3", "IdUsuario", "Field28", "Fecha", 1276, 283},
            {"lAut", "Autorizada Por:", "Field4", "Usuario_Autoriza", "Field29", "Fecha_Autoriza", 1559, 284}};
        for (const Renglon& c : caja) {
            ph.label(c.l, c.cap, 7795, c.top, 1418, c.h).bold();
            auto& f = ph.field(c.f, c.col, 9354, c.top, 1276, c.h);
            // Only the first row's value is a date, so only it takes the date format. The second
            // fields get their format on the next line.
            if (QString(c.col) == u"Fecha") f.format("dd-mmm-yyyy");
            // Every second field is a date, printed in the small size 6 beside the name it belongs
            // to.
            if (c.f2) ph.field(c.f2, c.col2, 10630, c.top, 850, c.h).format("dd-mmm-yyyy").size(6);
        }
        const char* proveedor[][4] = {{"lPro", "Proveedor:", "Field15", "Proveedor"},
                                      {"pDir", "Direccion:", "Field16", "Direccion"},
                                      {"pTel", "Telefonos:", "Field17", "Telefonos"},
                                      {"pFax", "Fax:", "Field18", "Fax"},
                                      {"pTo", "Atención a:", "Field19", "Atencion"}};
        // Supplier rows stack at 2160 + 270 × i, so the last row, "Atención a:", starts at 3240.
        for (int i = 0; i < 5; ++i) {
            ph.label(proveedor[i][0], proveedor[i][1], 0, 2160 + 270 * i, 1440, 270).size(9).bold().back(kGrisClaro);
            ph.field(proveedor[i][2], proveedor[i][3], 1440, 2160 + 270 * i, 4050, 270);
        }
        ph.label("pMoneda", "Moneda:", 5760, 2430, 1620, 270).size(9).bold().back(kGrisClaro);
        // The currency label is blank in the layout; llenar gives it the caption "DOLARES".
        ph.label("lMoneda", "", 7380, 2430, 4140, 270);
        ph.label("pVenta", "Terminos de Venta:", 5760, 2700, 1620, 270).size(9).bold().back(kGrisClaro);
        ph.field("Field22", "TVenta", 7380, 2700, 4140, 270);
        ph.label("pPago", "Terminos de Pago:", 5760, 2970, 1620, 270).size(9).bold().back(kGrisClaro);
        ph.field("Field23", "TPagos", 7380, 2970, 4140, 270);
        const char* titulos[][2] = {{"dCodigo", "CODIGO"}, {"dArticulo", "ARTICULO"}, {"CantidadK", "CANTIDAD"},
                                    {"dCantidad", "EMPAQUE"}, {"PrecioK", "PRECIO UNITARIO"},
                                    {"dPrecio", "PRECIO EMPAQUE"}, {"dTotal", "TOTAL"}};
        // Each pair is {left, width} for one column title, and the detail fields line up under
        // these lefts; for example, TOTAL and fTotal both start at 10440 and are 1080 wide.
        const int col[][2] = {{0, 1080}, {1170, 3510}, {4770, 1080}, {5940, 2160}, {8190, 990}, {9270, 1080}, {10440, 1080}};
        for (int i = 0; i < 7; ++i)
            ph.label(titulos[i][0], titulos[i][1], col[i][0], 3780, col[i][1], 360).bold().center().back(kPlata);
        ph.line("Line10", 0, 4140, 11520, 4140);

        auto& d = detail();
        // Rows are 225 high for fields 180 high, which leaves 45 between lines. With this header
        // and footer, the test expects 41 rows on the first page.
        d.height = 225;
        d.field("Field5", "IdArticulo", 0, 0, 1080, 180);
        d.field("Field6", "Articulo", 1170, 0, 3510, 180);
        // PESOK (810) and MedidaK (270) share the CANTIDAD column, 4770 plus 1080.
        d.field("Field30", "PESOK", 4770, 0, 810, 180).format("#,##0.00");
        d.field("MedidaK", "MedidaK", 5580, 0, 270, 180);
        // Cantidad (630), Empaque (810) and PESO (720) together fill the 2160 of the EMPAQUE
        // title, from 5940 to 8100.
        d.field("Field8", "Cantidad", 5940, 0, 630, 180).format("#,##0");
        d.field("Field31", "Empaque", 6570, 0, 810, 180).center();
        d.field("Field24", "PESO", 7380, 0, 720, 180);
        d.field("fPrecioK", "Preciok", 8190, 0, 990, 180).format("#,##0.0000");
        d.field("fPrecio", "Precio", 9270, 0, 1080, 180).format("#,##0.0000");
        d.field("fTotal", "Total", 10440, 0, 1080, 180).format("#,##0.00");

        auto& pf = pageFooter();
        pf.height = 825;
        pf.picture("WMark", 1260, 90, 6480, 630);
        // The test expects "07-mar-2025   16:45:30" from this format, so the MM after HH prints as
        // minutes.
        pf.field("Field13", "REPORTDATE", 8010, 180, 1440, 180).format("dd-MMM-yyyy   HH:MM:SS").size(6);
        pf.label("lUsuario", "", 10170, 180, 1350, 180).size(6).right();
        pf.label("Label15", "PAGINA:", 9720, 360, 540, 180).size(6);
        // This field has no column; pageNumber fills it, giving "1" and "2" in the test, while
        // pageCount below gives "2" on both pages.
        pf.field("Field11", "", 10260, 360, 450, 180).size(6).pageNumber();
        pf.label("Label16", "DE:", 10710, 360, 360, 180).size(6);
        pf.field("Field12", "", 11070, 360, 450, 180).size(6).pageCount();
        pf.line("Line11", 11520, 360, 7920, 360);

        auto& rf = reportFooter();
        rf.height = 3330;
        rf.line("Line12", 11520, 0, 0, 0);
        rf.label("Label17", "TOTAL", 9270, 0, 1080, 270).bold().back(kPlata).right();
        // sum() totals the Total column over all detail rows. For 60 lines that is 966,850.00, the
        // value totalDe computes.
        rf.field("tTotal", "Total", 10440, 0, 1080, 270).format("#,##0.00").sum();
        rf.line("Line13", 9180, 270, 11520, 270);
        rf.label("Label18", "OBSERVACIONES", 0, 90, 5760, 270).bold().back(kPlata).center();
        rf.field("Field25", "NPROVEEDOR", 0, 360, 11430, 630);
        rf.label("pDocumentos", "DOCUMENTOS", 0, 1080, 5760, 270).bold().back(kPlata).center();
        // The box is 270 high, but four document rows of 180 need 720. The footer therefore grows
        // by 450, to 3780, and the signature boxes (1800) and FIRMAS (3060) move down by the same
        // 450.
        rf.subReport("srOCD", 0, 1350, 5760, 270);
        const char* firmas[][3] = {{"Shape1", "lSolicitada", "SOLICITADA POR:"},
                                   {"Shape2", "lElaborada", "ELABORADA POR:"},
                                   {"Shape3", "lAutorizada", "AUTORIZADA POR:"}};
        // The three boxes, each 3330 wide, span 0 to 3330, 4050 to 7380 and 8190 to 11520.
        const int izq[] = {0, 4050, 8190};
        for (int i = 0; i < 3; ++i) {
            rf.shape(firmas[i][0], izq[i], 1800, 3330, 1080);
            rf.label(firmas[i][1], firmas[i][2], izq[i], 1800, 3330, 270).bold().center();
            // Each signature line is inset 270 on both sides of its box; the first runs from 270
            // to 3060.
            rf.line(QStringLiteral("Line%1").arg(15 + i), izq[i] + 270, 2610, izq[i] + 3060, 2610);
        }
        rf.label("lFirmas", "FIRMAS", 3600, 3060, 4320, 270).size(12).bold().center();
    }

protected:
    // llenar fills documentos before the report runs. Here each entry becomes a one-column row,
    // and a new Documentos is created in srOCD and bound to those rows.
    void reportStart() override {
        pageSettings.marginLeft = pageSettings.marginRight = 300;
        pageSettings.marginTop = pageSettings.marginBottom = 720;
        QVector<QVector<QVariant>> filas;
        for (const QString& doc : documentos) filas.push_back({doc});
        subReport("srOCD").create<Documentos>().dcRepo.set(Filas({"DOCUMENTO"}, filas));
    }
    // Only the caller's two tools record a click and unload the report; any other caption returns
    // at once and leaves it loaded.
    void toolbarClick(const QString& caption) override {
        if (caption == u"Autorizar") clics << "Au";
        else if (caption == u"Denegar") clics << "De";
        else return;
        unload();
    }
};

// The test draws its own logo in memory: a filled circle with centred initials on a transparent
// 200 × 200 image. llenar uses it for LogCorp.
QImage logo() {
    QImage img(200, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.drawEllipse(10, 10, 180, 180);
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 60, QFont::Bold));
    p.drawText(img.rect(), Qt::AlignCenter, "OV");
    return img;
}

// The watermark is light grey text centred on a transparent 864 × 84 strip; llenar uses it for
// WMark in the page footer.
QImage banner(const QString& texto) {
    QImage img(864, 84, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor(0xb0, 0xb0, 0xb0));
    p.setFont(QFont("Liberation Sans", 40, QFont::Bold));
    p.drawText(img.rect(), Qt::AlignCenter, texto);
    return img;
}

// An order of `lineas` lines, header columns repeated on each row.
orv::Recordset lineasDeOrden(int lineas) {
    // There are 32 columns, and their order must match the 32 values pushed for each row below.
    const QStringList columnas{"RAZON", "Dir1", "Dir2", "Tel", "AgeFax", "Web", "OC", "Fecha", "Solicita",
                               "Fecha_Envio", "IdUsuario", "Usuario_Autoriza", "Fecha_Autoriza", "Proveedor",
                               "Direccion", "Telefonos", "Fax", "Atencion", "TVenta", "TPagos", "IdArticulo",
                               "Articulo", "PESOK", "MedidaK", "Cantidad", "Empaque", "PESO", "Preciok",
                               "Precio", "Total", "NPROVEEDOR", "REPORTDATE"};
    const char* articulos[] = {"TORNILLO HEXAGONAL 3/8 X 2", "ARANDELA PLANA GALVANIZADA 1/2",
                               "TUERCA DE SEGURIDAD 3/8", "ABRAZADERA INOXIDABLE 2 PULG.",
                               "CINTA AISLANTE NEGRA 3M"};
    QVector<QVector<QVariant>> filas;
    for (int i = 1; i <= lineas; ++i) {
        // Row i has cantidad 10i and precio 12.5 + i, and its Total is cantidad × precio. Row 1
        // gives 10 × 13.5 = 135 ("$ 135.00"), and row 10 gives 100 × 22.5 = 2250 ("$ 2,250.00" in
        // the PDF test).
        const double cantidad = 10 * i;
        const double precio = 12.5 + i;
        filas.push_back({"ORVANTA DISTRIBUCIONES, S.A.", "Boulevard Los Proceres 24-69, Zona 10",
                         "Ciudad de Guatemala", "Tel. (502) 2420-7000", "Fax (502) 2420-7001",
                         "www.orvanta.example", "OC-000123", QDate(2025, 3, 5), "MLOPEZ", QDate(2025, 3, 6),
                         "jperez", "RGARCIA", QDate(2025, 3, 7), "SUMINISTROS INDUSTRIALES DEL PACIFICO",
                         "Calle 5, Parque Industrial Norte", "2233-4455", "2233-4456", "Ana Morales", "FOB",
                         "30 DIAS", QStringLiteral("A%1").arg(1000 + i), articulos[i % 5], cantidad * 12,
                         "UN", cantidad, "CAJA X 12", "12", precio / 12, precio, cantidad * precio,
                         "Favor de enviar factura original y certificado de origen con la mercaderia.",
                         QDateTime(QDate(2025, 3, 7), QTime(16, 45, 30))});
    }
    return Filas(columnas, filas);
}

// This repeats the Total of each row from lineasDeOrden. For 60 lines it is 125 × 1830 + 10 ×
// 73810 = 966850.
double totalDe(int lineas) {
    double t = 0;
    for (int i = 1; i <= lineas; ++i) t += 10.0 * i * (12.5 + i);
    return t;
}

// An order ready to run, as its caller fills it.
void llenar(Orden& r, int lineas) {
    // The four entries become the four sub-layout rows. They print in fields also named Field1,
    // after the order box's date.
    r.documentos = {"FACTURA COMERCIAL ORIGINAL", "CONOCIMIENTO DE EMBARQUE", "CERTIFICADO DE ORIGEN",
                    "LISTA DE EMPAQUE"};
    r.dcRepo.set(lineasDeOrden(lineas));
    r.picture("LogCorp").image(logo());
    r.picture("WMark").image(banner("ORIGINAL"));
    r.label("lMoneda").caption = QStringLiteral("DOLARES");
    r.label("lUsuario").caption = QStringLiteral("jperez");
    // These formats replace the layout's plain number formats. The quoted "$" prints as written,
    // followed by a space, giving "$ 135.00".
    for (const char* f : {"fPrecioK", "fPrecio"}) r.field(f).format(QStringLiteral("\"$\" ##,##0.0000"));
    for (const char* f : {"fTotal", "tTotal"}) r.field(f).format(QStringLiteral("\"$\" ##,##0.00"));
}

}  // namespace

class OrdenTest : public QObject {
    Q_OBJECT
private slots:
    // 60 lines give 41 detail rows on page 1 and 19 on page 2; the report footer comes before the
    // page footer on the last page.
    void paginasDeLaOrden() {
        Orden r;
        llenar(r, 60);
        const Document& d = r.run();
        // 41 lines fit under the 4155 page header above the 825 page footer.
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(d.pages[0].sections().count("Detail"), 41);
        QCOMPARE(d.pages[1].sections(), QStringList() << "PageHeader" << QStringList(19, "Detail")
                                                      << "ReportFooter" << "PageFooter");
        QCOMPARE(d.texts("Field32"), QStringList(2, "ORVANTA DISTRIBUCIONES, S.A."));
        QCOMPARE(d.texts("Field11"), QStringList({"1", "2"}));
        QCOMPARE(d.texts("Field12"), QStringList({"2", "2"}));
        // The month prints as a lowercase Spanish abbreviation, "mar".
        QCOMPARE(d.pages[0].texts("Field1"), QStringList({"05-mar-2025"}));
        QCOMPARE(d.texts("Field13").value(0), QString("07-mar-2025   16:45:30"));
        QCOMPARE(d.texts("fTotal").value(0), QString("$ 135.00"));
        QCOMPARE(d.texts("tTotal"), QStringList({"$ " + QLocale(QLocale::English).toString(totalDe(60), 'f', 2)}));
        QVERIFY(d.texts("lblReporte").isEmpty());
        // The documents print inside the report footer, and the signature boxes move below them.
        const Page& ultima = d.pages[1];
        QCOMPARE(ultima.texts("Field1").mid(1),  // the first is the order box's date
                 QStringList({"FACTURA COMERCIAL ORIGINAL", "CONOCIMIENTO DE EMBARQUE",
                              "CERTIFICADO DE ORIGEN", "LISTA DE EMPAQUE"}));
        // The second band from the end is the report footer because the page footer is always the
        // last band on the page.
        const Band& pie = ultima.bands[ultima.bands.size() - 2];
        QCOMPARE(pie.section, QString("ReportFooter"));
        QCOMPARE(pie.height, 3330 + 4 * 180 - 270);
        const Item* ultimoDoc = ultima.item("Field1", 4);
        for (const char* s : {"Shape1", "Shape2", "Shape3"}) {
            const Item* caja = ultima.item(s);
            QCOMPARE(caja->kind, Item::Box);
            // The boxes are designed at 1800 and pushed down by the 450 the documents sub-layout
            // grew.
            QCOMPARE(caja->rect.top(), pie.top + 1800 + 450);
            QVERIFY(caja->rect.top() >= ultimoDoc->rect.bottom());
        }
        QCOMPARE(ultima.item("lFirmas")->rect.top(), pie.top + 3060 + 450);
        QVERIFY(ultima.item("WMark"));
        QCOMPARE(ultima.item("WMark")->kind, Item::Picture);
    }

    void pdfConElTextoDeLaOrden() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // The PDF is checked through its extracted text. With -layout each printed line stays on
        // one line, so "PAGINA: n DE: m" can be matched with a pattern.
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("orden.pdf");
        Orden r;
        llenar(r, 60);
        QVERIFY(r.exportPdf(pdf));
        QProcess p;
        p.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends every page with a form feed, so two form feeds mean two pages.
        QCOMPARE(texto.count(u'\f'), 2);  // two pages
        if (qEnvironmentVariableIsSet("ORV_REPORT_CAPTURA"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("ORV_REPORT_CAPTURA")).filePath("orden.pdf"));
        for (const QString& s : {QString("Orden de Compra:"), QString("ORVANTA DISTRIBUCIONES, S.A."),
                                 QString("ARTICULO"), QString("TORNILLO HEXAGONAL 3/8 X 2"),
                                 QString("$ 2,250.00"), QString("CERTIFICADO DE ORIGEN"), QString("FIRMAS"),
                                 QString("Atención a:"), QString("05-mar-2025")})
            QVERIFY2(texto.contains(s), qPrintable(s));
        QVERIFY(texto.contains(QRegularExpression("PAGINA:\\s*1\\s*DE:\\s*2")));
        QVERIFY(texto.contains(QRegularExpression("PAGINA:\\s*2\\s*DE:\\s*2")));
        QVERIFY(texto.contains("$ " + QLocale(QLocale::English).toString(totalDe(60), 'f', 2)));
    }

    void vistaPreviaConHerramientasDelLlamador() {
        SeamGuion seam;
        QTemporaryDir dir;
        // A QPointer holds the heap report so the test can tell when unloading deletes it.
        QPointer<Orden> r = Report::fresh<Orden>();
        llenar(*r, 60);
        r->addTool("Autorizar");
        r->addTool("Denegar");
        r->show();
        VistaPrevia* v = r->preview();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QString("Orden de Compra"));
        const QStringList tools = v->herramientas();
        QVERIFY(tools.contains("Imprimir") && tools.contains("Siguiente"));
        // The caller's tools come after the built-in ones, in the order they were added.
        QCOMPARE(tools.mid(tools.size() - 2), QStringList({"Autorizar", "Denegar"}));
        v->irAPagina(2);
        QCOMPARE(v->paginaActual(), 2);
        v->irAPagina(1);
        QCOMPARE(v->paginaActual(), 1);

        if (qEnvironmentVariableIsSet("ORV_REPORT_CAPTURA")) {
            QVERIFY(QTest::qWaitForWindowExposed(v));
            QTest::qWait(200);
            QVERIFY(v->grab().save(QDir(qEnvironmentVariable("ORV_REPORT_CAPTURA")).filePath("vista.png")));
        }

        // Printing goes through the printer dialog: cancelled, then accepted.
        QVERIFY(!v->imprimir());
        seam.aceptarImpresion = true;
        seam.pdfImpresion = dir.filePath("impreso.pdf");
        QVERIFY(v->pulsar("Imprimir"));
        QCOMPARE(seam.dialogosImpresion, 2);
        QVERIFY(QFileInfo(seam.pdfImpresion).size() > 1000);

        // The layout's own tool: handled by the layout, which unloads.
        QVERIFY(v->pulsar("Autorizar"));
        QCOMPARE(r->clics, QStringList({"Au"}));
        // Flushing deferred deletions lets the QPointer see the deletion that unloading leaves
        // pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(r.isNull());
    }

    // Closing the preview deletes both the preview and its report once deferred deletions are
    // flushed.
    void cerrarLaVistaPreviaDescargaUnaInstanciaNueva() {
        QPointer<Orden> r = Report::fresh<Orden>();
        llenar(*r, 3);
        r->show();
        QPointer<VistaPrevia> v = r->preview();
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(v.isNull());
        QVERIFY(r.isNull());
    }
};

ORV_TEST(OrdenTest)
#include "orden_test.moc"
