// The engine on the page model: bands in order, page breaks, groups and
// their sums, page n of m, sub-layouts per band, growing bands, alternating
// colours and rows read through a connection.
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include "platform/db/backend.h"
#include "platform/db/conexion.h"
#include "platform/report/reporte.h"
#include "platform/report/convenciones.h"
#include "support/testmain.h"
#include "ayuda.h"

using namespace orv::report;
using orvtest::report::Filas;

// Named, not anonymous: the test class holds these types.
namespace motor_prueba {

// Sales grouped by agency, on letter paper with the default 1440 margins:
// the body of a page ends at 15840 - 1440 - 400 (page footer) = 14000.
class Ventas : public Report {
public:
    Ventas() {
        title = QStringLiteral("Ventas");
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        reportHeader().height = 400;
        reportHeader().label("lTitulo", "VENTAS", 0, 0, 9000, 360).size(12).bold();
        pageHeader().height = 500;
        pageHeader().label("lCodigo", "CODIGO", 0, 0, 1000, 200);
        auto g = addGroup("ghAgencia", "gfAgencia", "Agencia");
        g.header.height = 300;
        g.header.field("fAgencia", "Agencia", 0, 0, 3000, 200);
        detail().height = 300;
        detail().field("fCodigo", "Codigo", 0, 0, 1000, 200);
        detail().field("fMonto", "Monto", 5000, 0, 1500, 200).format("#,##0.00");
        detail().field("fAcumulado", "Monto", 7000, 0, 1500, 200)
            .format("#,##0.00")
            .summarize(SummaryType::SubTotal, SummaryFunc::Sum, SummaryRunning::Group);
        g.footer.height = 300;
        g.footer.field("fSubtotal", "Monto", 5000, 0, 1500, 200).format("#,##0.00").sum();
        g.footer.field("fCuenta", "Monto", 7000, 0, 1500, 200)
            .summarize(SummaryType::SubTotal, SummaryFunc::Count);
        pageFooter().height = 400;
        pageFooter().label("lPagina", "PAGINA:", 6000, 0, 700, 200);
        pageFooter().field("fPagina", "", 6700, 0, 450, 200).pageNumber();
        pageFooter().label("lDe", "DE:", 7200, 0, 400, 200);
        pageFooter().field("fPaginas", "", 7600, 0, 450, 200).pageCount();
        reportFooter().height = 300;
        reportFooter().field("fTotal", "Monto", 5000, 0, 1500, 200).format("#,##0.00").sum();
    }
};

// Rows of agencies: {"A", 2} gives two rows of agency A.
orv::Recordset ventas(const QList<QPair<QString, int>>& agencias) {
    QVector<QVector<QVariant>> filas;
    int n = 0;
    for (const auto& [agencia, cuantas] : agencias)
        for (int i = 0; i < cuantas; ++i) {
            ++n;
            filas.push_back({agencia, QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')), 10.0 * n});
        }
    return Filas({"Agencia", "Codigo", "Monto"}, filas);
}

QVector<int> detallesPorPagina(const Document& d) {
    QVector<int> out;
    for (const Page& p : d.pages) out << int(p.sections().count("Detail"));
    return out;
}

// The price rows of one line: printed per band by a sub-layout.
class Precios : public Report {
public:
    Precios() {
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        detail().height = 180;
        detail().field("fPrecio", "Precio", 0, 0, 2000, 180);
    }
};

class Lineas : public Report {
public:
    std::map<int, QStringList> precios;  // line id -> its price rows
    Lineas() {
        defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        detail().height = 500;
        detail().field("fId", "Id", 0, 0, 600, 180);
        detail().subReport("srPrecios", 1000, 200, 3000, 200);
        detail().label("lNota", "nota", 5000, 200, 2000, 180);  // beside the sub-layout
        detail().line("lnFin", 0, 450, 9000, 450);                // below it
        detail().onFormat = [this](Section&) {
            auto& sub = subReport("srPrecios").create<Precios>();
            QVector<QVector<QVariant>> filas;
            for (const QString& p : precios[valor("Id").i()]) filas.push_back({p});
            sub.dcRepo.set(Filas({"Precio"}, filas));
        };
    }
};

// A stand-in for the company's server: answers one procedure, records calls.
class ServidorPrueba : public orv::Backend {
public:
    QList<orv::Command> recibidos;
    bool fallar = false;
    orv::Recordset execute(const orv::Command& c) override {
        recibidos << c;
        if (fallar) throw orv::DbError(QStringLiteral("Could not find stored procedure"));
        return Filas({"Codigo", "REPORTDATE"}, {{"X-1", QDateTime(QDate(2025, 3, 5), QTime(9, 15, 0))},
                                                {"X-2", QDateTime(QDate(2025, 3, 5), QTime(9, 15, 0))}});
    }
};

}  // namespace motor_prueba
using namespace motor_prueba;

class MotorTest : public QObject {
    Q_OBJECT
private slots:
    void bandasEnOrdenConSumasDeGrupo() {
        Ventas r;
        r.dcRepo.set(ventas({{"A", 2}, {"B", 3}}));
        const Document& d = r.run();
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.sections(), QStringList({"ReportHeader", "PageHeader", "ghAgencia", "Detail", "Detail",
                                            "gfAgencia", "ghAgencia", "Detail", "Detail", "Detail",
                                            "gfAgencia", "ReportFooter", "PageFooter"}));
        QCOMPARE(d.texts("fAgencia"), QStringList({"A", "B"}));
        QCOMPARE(d.texts("fSubtotal"), QStringList({"30.00", "120.00"}));
        QCOMPARE(d.texts("fCuenta"), QStringList({"2", "3"}));
        QCOMPARE(d.texts("fAcumulado"), QStringList({"10.00", "30.00", "30.00", "70.00", "120.00"}));
        QCOMPARE(d.texts("fTotal"), QStringList({"150.00"}));
        // The body bands follow each other down the page; the footer sits at the bottom.
        const Page& p = d.pages[0];
        for (size_t i = 1; i + 1 < p.bands.size(); ++i)
            QCOMPARE(p.bands[i].top, p.bands[i - 1].top + p.bands[i - 1].height);
        QCOMPARE(p.bands.back().top, 15840 - 1440 - 400);
        // Numbers right-aligned by default, texts left-aligned.
        QCOMPARE(p.item("fMonto")->align, Align::Right);
        QCOMPARE(p.item("fCodigo")->align, Align::Left);
        QCOMPARE(p.item("fCodigo")->rect, QRect(1440, p.bands[3].top, 1000, 200));
    }

    void saltosDePaginaYPaginaDeTotal() {
        Ventas r;
        r.dcRepo.set(ventas({{"A", 100}}));
        const Document& d = r.run();
        // A band that does not fit above the page footer goes to the next page.
        QCOMPARE(detallesPorPagina(d), QVector<int>({37, 40, 23}));
        QCOMPARE(d.texts("fPagina"), QStringList({"1", "2", "3"}));
        QCOMPARE(d.texts("fPaginas"), QStringList({"3", "3", "3"}));
        for (const Page& p : d.pages) {
            QCOMPARE(p.sections().front(), p.number == 1 ? QString("ReportHeader") : QString("PageHeader"));
            QCOMPARE(p.sections().back(), QString("PageFooter"));
            for (const Band& b : p.bands)
                if (b.section != u"PageFooter") QVERIFY2(b.top + b.height <= 14000, qPrintable(b.section));
        }
        QCOMPARE(d.pages[2].sections().mid(d.pages[2].sections().size() - 3),
                 QStringList({"gfAgencia", "ReportFooter", "PageFooter"}));
    }

    void cabeceraDeGrupoConSuPrimeraLineaYRepetida() {
        Ventas r;
        r.section("ghAgencia").repeatOnNewPage = true;
        // A ends at 13440 on page 1: B's header would fit, its first line not.
        r.dcRepo.set(ventas({{"A", 35}, {"B", 60}}));
        const Document& d = r.run();
        QCOMPARE(d.pages[0].sections().mid(d.pages[0].sections().size() - 2),
                 QStringList({"gfAgencia", "PageFooter"}));
        QCOMPARE(d.pages[1].sections().mid(0, 3), QStringList({"PageHeader", "ghAgencia", "Detail"}));
        // B goes on over page 3, which repeats its header.
        QCOMPARE(d.pageCount(), 3);
        QCOMPARE(d.pages[2].sections().mid(0, 3), QStringList({"PageHeader", "ghAgencia", "Detail"}));
        QCOMPARE(d.pages[2].texts("fAgencia"), QStringList({"B"}));
        QCOMPARE(d.texts("fSubtotal").size(), 2);
    }

    void sinFilasImprimeSoloEncabezadosYPies() {
        Ventas r;
        r.dcRepo.set(ventas({}));
        const Document& d = r.run();
        QCOMPARE(d.sections(), QStringList({"ReportHeader", "PageHeader", "ReportFooter", "PageFooter"}));
        QCOMPARE(d.texts("fTotal"), QStringList({"0.00"}));
    }

    void seccionOcultaEnTiempoDeEjecucion() {
        Ventas r;
        r.dcRepo.set(ventas({{"A", 1}, {"B", 1}}));
        r.pageHeader().visible = false;
        r.detail().onFormat = [&](Section&) { r.control("fMonto").visible = r.valor("Agencia").str() != u"B"; };
        const Document& d = r.run();
        QVERIFY(!d.sections().contains("PageHeader"));
        QCOMPARE(d.texts("fMonto"), QStringList({"10.00"}));
        QCOMPARE(d.texts("fCodigo"), QStringList({"C001", "C002"}));
    }

    void subLayoutPorBandaEmpujaLoDeAbajo() {
        Lineas r;
        r.precios = {{1, {"P1-a", "P1-b", "P1-c"}}, {3, {"P3-a"}}};
        r.dcRepo.set(Filas({"Id"}, {{1}, {2}, {3}}));
        const Document& d = r.run();
        const Page& p = d.pages[0];
        QCOMPARE(p.texts("fPrecio"), QStringList({"P1-a", "P1-b", "P1-c", "P3-a"}));
        QCOMPARE(p.sections(), QStringList({"Detail", "Detail", "Detail"}));
        // Line 1: three rows of 180 in a 200-high control grow its band by 340.
        QCOMPARE(p.bands[0].height, 500 + 340);
        QCOMPARE(p.bands[1].height, 500);  // no price rows: the design height
        QCOMPARE(p.bands[2].height, 500);
        const Item* fin1 = p.item("lnFin", 0);
        QCOMPARE(fin1->p1.y(), p.bands[0].top + 450 + 340);
        QCOMPARE(p.item("lnFin", 1)->p1.y(), p.bands[1].top + 450);
        // A control beside the sub-layout stays in place.
        QCOMPARE(p.item("lNota", 0)->rect.top(), p.bands[0].top + 200);
        // The sub-layout's rows sit inside the control, one under the other.
        QCOMPARE(p.item("fPrecio", 1)->rect.topLeft(), QPoint(1440 + 1000, p.bands[0].top + 200 + 180));
    }

    void textoQueCreceOSeCorta() {
        Report r;
        r.defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        r.detail().height = 400;
        const QString largo = QStringLiteral("Entregar en bodega central de lunes a viernes, ") +
                              QStringLiteral("de ocho a doce, con copia de la factura y lista de empaque.");
        r.detail().field("fNota", "", 0, 0, 1500, 200).setText(largo).grow();
        r.detail().field("fCorto", "", 2000, 0, 600, 200).setText(largo);
        // A box higher than one line and lower than two shows the one line
        // whole and nothing of the second.
        r.detail().field("fMedio", "", 2700, 0, 600, 300).setText(largo);
        r.detail().line("lnFin", 0, 300, 3000, 300);
        const Document& d = r.run();  // no data source: one band
        const Page& p = d.pages[0];
        const Item* nota = p.item("fNota");
        QVERIFY(nota->rect.height() > 200);
        QVERIFY(nota->clip.isEmpty());
        QCOMPARE(p.bands[0].height, 400 + nota->rect.height() - 200);
        QCOMPARE(p.item("lnFin")->p1.y(), p.bands[0].top + 300 + nota->rect.height() - 200);
        const Item* corto = p.item("fCorto");
        QCOMPARE(corto->rect.height(), 200);
        QVERIFY(!corto->clip.isEmpty());
        QVERIFY(corto->clip.height() < 2 * 200);
        const Item* medio = p.item("fMedio");
        QVERIFY(!medio->clip.isEmpty());
        QVERIFY2(medio->clip.height() < 300, qPrintable(QString::number(medio->clip.height())));
    }

    // A box lower than its line (8.5 points in 180 twips, as the lines of
    // the printed order) prints the line whole: its descenders hang below
    // the box instead of being cut at its bottom.
    void unaCajaMasBajaQueSuLineaLaImprimeEntera() {
        Report r;
        r.defaultFont = {QStringLiteral("Arial Narrow"), 8.5};
        r.detail().height = 400;
        r.detail().field("fArticulo", "", 0, 0, 3000, 180).setText(QStringLiteral("gjpqy"));
        const Document& d = r.run();
        const Item* it = d.pages[0].item("fArticulo");
        QVERIFY(it->clip.isEmpty());
        constexpr double escala = 0.25;  // pixels per twip
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.scale(escala, escala);
            p.translate(-it->rect.topLeft());
            PintarPagina(p, d.pages[0]);
        }
        int tinta = 0;
        for (int y = int(180 * escala) + 1; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) tinta += qGray(img.pixel(x, y)) < 128;
        QVERIFY2(tinta > 0, "the descenders were cut at the bottom of the box");
    }

    void colorAlternoNoSeReiniciaEntreCorridas() {
        Ventas r;
        r.dcRepo.set(ventas({{"A", 3}}));
        r.detail().opaque = true;
        r.detail().onFormat = [](Section& s) { AlternarFondo(s); };
        auto fondos = [](const Document& d) {
            QStringList out;
            for (const Item& it : d.pages[0].items)
                if (it.kind == Item::Box && it.section == u"Detail" && it.control.isEmpty())
                    out << it.back.name();
            return out;
        };
        QCOMPARE(fondos(r.run()), QStringList({"#c0c0c0", "#ffffff", "#c0c0c0"}));
        QCOMPARE(fondos(r.run()), QStringList({"#ffffff", "#c0c0c0", "#ffffff"}));
        const Item* fondo = nullptr;
        for (const Item& it : r.document().pages[0].items)
            if (it.kind == Item::Box && it.section == u"Detail") fondo = fondo ? fondo : &it;
        QCOMPARE(fondo->rect.width(), 12240 - 2 * 1440);  // the printable width
    }

    void formatoConLiteralPuestoPorQuienLlama() {
        Ventas r;
        r.dcRepo.set(ventas({{"A", 2}}));
        r.field("fMonto").format(QStringLiteral("\"$\" ##,##0.0000"));
        r.field("fTotal").format(QStringLiteral("\"$\" ##,##0.00"));
        const Document& d = r.run();
        QCOMPARE(d.texts("fMonto"), QStringList({"$ 10.0000", "$ 20.0000"}));
        QCOMPARE(d.texts("fTotal"), QStringList({"$ 30.00"}));
    }

    void filasLeidasPorSuPropiaConexion() {
        auto servidor = std::make_shared<ServidorPrueba>();
        orv::RegistrarServidorLocal([servidor](const QString&, const QString&) { return servidor; });
        orv::OlvidarConexiones();
        Report r;
        r.pageFooter().height = 300;
        r.detail().height = 250;
        r.detail().field("fCodigo", "codigo", 0, 0, 1000, 200);  // any letter case
        r.pageFooter().field("fFecha", "REPORTDATE", 0, 0, 2500, 200).format("dd-MMM-yyyy   HH:MM:SS");
        r.dcRepo.set(orv::ArmarCadenaConexion("OrvantaOne", "local:prueba"),
                     orv::Command::proc("ruxGetPrueba").p("OPCION", "F").p("NUMERO", 77));
        const Document& d = r.run();
        QCOMPARE(d.texts("fCodigo"), QStringList({"X-1", "X-2"}));
        QCOMPARE(d.texts("fFecha"), QStringList({"05-mar-2025   09:15:00"}));
        QCOMPARE(servidor->recibidos.size(), 1);
        QCOMPARE(servidor->recibidos[0].nombre(), QString("ruxGetPrueba"));
        QCOMPARE(servidor->recibidos[0].opcion(), QString("F"));
        QCOMPARE(servidor->recibidos[0].parametro("NUMERO").toInt(), 77);
        // A result without REPORTDATE prints the moment of the run.
        r.dcRepo.set(Filas({"Codigo"}, {{"Y"}}));
        const QString hoy = QDate::currentDate().toString("dd");
        QVERIFY(r.run().texts("fFecha").value(0).startsWith(hoy));
        // Errors of the data source surface from the run.
        servidor->fallar = true;
        r.dcRepo.set(orv::ArmarCadenaConexion("OrvantaOne", "local:prueba"), orv::Command::proc("ruxGetPrueba"));
        QVERIFY_THROWS_EXCEPTION(orv::DbError, r.run());
        QVERIFY(!r.isRunning());
        orv::OlvidarConexiones();
    }
};

ORV_TEST(MotorTest)
#include "motor_test.moc"
