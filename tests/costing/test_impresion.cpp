// The printed apportionment: the layouts run over the demo apportionments
// and read back from their pages, the sub-layouts over rows handed to them,
// and the list's "Imprimir" and batch of PDF files.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>

#include "core/session.h"
#include "core/sistema.h"
#include "costing/arMov_Prorrateos.h"
#include "costing/prorrateos.h"
#include "platform/base/formato.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/report/vistaprevia.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orv::report;
using namespace orvtest;

namespace {

const QString kLista = QStringLiteral("frmMov_ProrrateosCon");

QString montos(double x) { return FormatoNumero(x, QStringLiteral("#,##0.00")); }

// The background colours of a control's bands (a section's opaque fill),
// over all pages.
QList<QColor> fondos(const Document& doc, const QString& seccion, const QString& control = QString()) {
    QList<QColor> out;
    for (const Page& p : doc.pages)
        for (const Item& it : p.items)
            if (it.kind == Item::Box && it.penStyle == LineStyle::Transparent && it.section == seccion &&
                (control.isEmpty() ? it.control.isEmpty() : it.control == control))
                out << it.back;
    return out;
}

const QColor kBlanco(Qt::white);
const QColor kGris = ColorVB(0xC0C0C0);

// The previews open now, with the layout each shows.
QList<VistaPrevia*> previas() {
    QList<VistaPrevia*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<VistaPrevia*>(w); v && v->isVisible()) out << v;
    return out;
}

void buscar(frmMov_ProrrateosCon* w, int estado, const QString& texto) {
    w->cbEstado->setCurrentIndex(estado);
    w->Busqueda->setText(texto);
    QTest::keyClick(w->Busqueda, Qt::Key_Return);
}

}  // namespace

class TestProrrateoImpreso : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (VistaPrevia* v : previas()) v->close();
        Ventanas::descargarTodas();
        IdCliente = 0;
    }

    // The normal layout of an apportionment with every kind of expense: the
    // header, the block of sub-layouts with their totals, one band per line
    // with its counter and price rows, the totals of the lines and the pages.
    void normal() {
        Fixture f;
        arMov_ProrrateosNormal r;
        LlenarProrrateo(r, 2, QString());
        const Document& doc = r.run();
        QCOMPARE(doc.title, QStringLiteral("Prorrateo de Importaciones"));
        QCOMPARE(doc.setup.orientation, Orientation::Landscape);
        QCOMPARE(doc.setup.marginLeft, 360);
        QCOMPARE(doc.setup.marginBottom, 720);
        const Page& p1 = doc.pages.front();
        QCOMPARE(p1.texts(QStringLiteral("NomCorp")), QStringList{NomCorp});
        QCOMPARE(p1.texts(QStringLiteral("lEstado")), QStringList{QStringLiteral("PRE")});
        QCOMPARE(p1.texts(QStringLiteral("Field16")), QStringList{QStringLiteral("2")});
        QVERIFY(p1.item(QStringLiteral("LogCorp")) && p1.item(QStringLiteral("Image2")));

        const QStringList secciones = doc.sections();
        QCOMPARE(secciones.count(QStringLiteral("ghSubReportes")), 1);
        QCOMPARE(secciones.count(QStringLiteral("ghProductos")), 1);
        QVERIFY(secciones.indexOf(QStringLiteral("ghProductos")) > secciones.indexOf(QStringLiteral("ghSubReportes")));

        // The expenses of the three kinds, each with its total in the
        // apportionment currency.
        QStringList totales;  // the footers of the expense sub-layouts
        for (const Page& p : doc.pages)
            for (const Item& it : p.items)
                if (it.control == QLatin1String("Field7") && it.section == QLatin1String("ReportFooter")) totales << it.text;
        QCOMPARE(totales.size(), 3);
        const char* const tipos[] = {"G", "D", "R"};
        for (int i = 0; i < 3; ++i) {
            const double suma = f.tabla(QStringLiteral("SELECT ROUND(SUM(ROUND(Valor * Factor, 2)), 2) FROM ProrrateosGastos "
                                                       "WHERE IdProrrateo = 2 AND Tipo_Gasto = ?"),
                                        {QString::fromLatin1(tipos[i])}).valor(0, 0).num();
            QCOMPARE(totales[i], montos(suma));
        }
        QVERIFY(doc.allTexts().contains(QStringLiteral("01-2305")));

        // One band per line, numbered, each with its price rows.
        const Recordset lineas = f.tabla(QStringLiteral("SELECT COUNT(*), SUM(Total), SUM(Nuevo_Costo) FROM ProrrateosDet WHERE IdProrrateo = 2"));
        const int n = int(lineas.valor(0, 0).entero());
        QStringList contador;
        for (int i = 1; i <= n; ++i) contador << QString::number(i);
        QCOMPARE(doc.texts(QStringLiteral("Linea")), contador);
        const int precios = int(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdProrrateo = 2")).valor(0, 0).entero());
        QCOMPARE(doc.texts(QStringLiteral("Field10")).size(), precios);
        QCOMPARE(doc.texts(QStringLiteral("Field29")), QStringList{montos(lineas.valor(0, 1).num())});
        QCOMPARE(doc.texts(QStringLiteral("Field33")), QStringList{montos(lineas.valor(0, 2).num())});

        // "PAGINA: n DE: m" on every page.
        const QString m = QString::number(doc.pageCount());
        for (const Page& p : doc.pages) {
            QCOMPARE(p.texts(QStringLiteral("Field14")), QStringList{QString::number(p.number)});
            QCOMPARE(p.texts(QStringLiteral("Field15")), QStringList{m});
        }

        const QString pdf = QDir(f.carpeta()).filePath(QStringLiteral("normal.pdf"));
        QVERIFY(r.exportPdf(pdf));
        QFile archivo(pdf);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QVERIFY(archivo.read(5) == "%PDF-");
    }

    // The footer's date and time are those of the printing, not the
    // apportionment's date (18-oct-2024 for apportionment 2).
    void fechaDeImpresion() {
        Fixture f;
        arMov_ProrrateosNormal r;
        LlenarProrrateo(r, 2, QString());
        const QDateTime ahora = QDateTime::currentDateTime();
        const Document& doc = r.run();
        const QStringList fechas = doc.texts(QStringLiteral("Field17"));
        QCOMPARE(fechas.size(), doc.pageCount());
        for (const QString& t : fechas)
            QVERIFY2(t.startsWith(FormatoFecha(ahora, QStringLiteral("dd-MMM-yyyy"))), qPrintable(t));
        const QDateTime leida = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos")).p(QStringLiteral("OPCION"), "B")
                                             .p(QStringLiteral("NUMERO"), 2)).valor(0, "REPORTDATE").fechaHora();
        QVERIFY(qAbs(leida.secsTo(ahora)) < 60);
    }

    // Many lines: every band keeps together and the counters go on over the
    // pages; the price rows of each line start white.
    void muchasLineas() {
        Fixture f;
        arMov_ProrrateosNormal r;
        LlenarProrrateo(r, 2, QString());
        QStringList cols{QStringLiteral("NUMERO"), QStringLiteral("IdTabla"), QStringLiteral("IdArticulo"), QStringLiteral("Total")};
        QVector<QVector<QVariant>> filas;
        for (int i = 1; i <= 25; ++i) filas.push_back({2, 1000 + i, QStringLiteral("A%1").arg(i), 10.0});
        r.dcRepo.set(Recordset(cols, filas));
        QStringList pedidas;
        r.fuentePrecios = [&pedidas](DataControl& fuente, const QString& numero, const QString& id) {
            pedidas << numero + QLatin1Char('/') + id;
            QVector<QVector<QVariant>> precios;
            for (int k = 0; k < 4; ++k) precios.push_back({QStringLiteral("P%1").arg(k), 1.0 * k});
            fuente.set(Recordset({QStringLiteral("Presentacion"), QStringLiteral("Precio_F")}, precios));
        };
        const Document& doc = r.run();
        QCOMPARE(pedidas.size(), 25);
        QCOMPARE(pedidas.first(), QStringLiteral("2/1001"));
        QCOMPARE(doc.texts(QStringLiteral("Linea")).last(), QStringLiteral("25"));
        QVERIFY(doc.pageCount() > 1);
        QCOMPARE(doc.texts(QStringLiteral("Field29")), QStringList{montos(250)});
        // Each band whole on one page: its counter and its dotted rule together.
        for (const Page& p : doc.pages)
            QCOMPARE(p.texts(QStringLiteral("Linea")).size(), int(std::count_if(p.items.begin(), p.items.end(), [](const Item& it) {
                         return it.control == QLatin1String("Line9");
                     })));
        const QList<QColor> bandas = fondos(doc, QStringLiteral("Detail"), QStringLiteral("srPrecios"));
        QCOMPARE(bandas.size(), 100);
        for (int i = 0; i < 8; ++i) QCOMPARE(bandas[i], i % 2 == 0 ? kBlanco : kGris);
    }

    // The sub-layouts over rows handed to them.
    void subreportes() {
        Fixture f;
        arMov_ProrrateosGG gg;
        gg.dcRepo.set(Recordset({QStringLiteral("GASTO"), QStringLiteral("VALOR")},
                                QVector<QVector<QVariant>>{{QStringLiteral("INSPECCION"), 100.0}, {QStringLiteral("FLETE"), 250.50}}));
        const Document& d1 = gg.run();
        QCOMPARE(d1.texts(QStringLiteral("Field6")), (QStringList{"100.00", "250.50"}));
        QCOMPARE(d1.texts(QStringLiteral("Field7")), QStringList{"350.50"});
        QCOMPARE(d1.texts(QStringLiteral("Label7")), QStringList{"TOTAL:"});

        arMov_ProrrateosOC oc;
        oc.dcRepo.set(Recordset({QStringLiteral("OC"), QStringLiteral("Fecha")}, QVector<QVector<QVariant>>{{QStringLiteral("01-2305"), QDateTime(QDate(2024, 10, 1), QTime(9, 0))}}));
        const QString fecha = oc.run().texts(QStringLiteral("Field4")).value(0);
        QVERIFY2(fecha.startsWith(QStringLiteral("1-")) && fecha.endsWith(QStringLiteral("-2024")), qPrintable(fecha));

        arMov_ProrrateosPre pre;
        pre.dcRepo.set(Recordset({QStringLiteral("Presentacion")}, QVector<QVector<QVariant>>{{"A"}, {"B"}, {"C"}, {"D"}}));
        QCOMPARE(fondos(pre.run(), QStringLiteral("Detail")), (QList<QColor>{kBlanco, kGris, kBlanco, kGris}));
    }

    // The fiscal layout: its own header and last columns, the bands white,
    // grey, white, the block without reference expenses.
    void fiscal() {
        Fixture f;
        arMov_ProrrateosFiscal r;
        LlenarProrrateo(r, 1, QString());
        f.olvidarComandos();
        const Document& doc = r.run();
        QVERIFY(f.comandosCon(QStringLiteral("@TIPO_GASTO='R'")).isEmpty());
        QCOMPARE(f.comandosCon(QStringLiteral("@TIPO_GASTO=")).size(), 2);
        QCOMPARE(doc.texts(QStringLiteral("lEstado")).value(0), QStringLiteral("PRE"));
        QCOMPARE(doc.texts(QStringLiteral("lblMargen")), QStringList{"MARGEN (%)"});
        const Recordset l = f.tabla(QStringLiteral("SELECT LineaDua, Margen, COUNT(*) OVER () FROM ProrrateosDet WHERE IdProrrateo = 1 ORDER BY IdTabla"));
        QCOMPARE(doc.texts(QStringLiteral("Field34")).value(0), l.valor(0, 0).str());
        QCOMPARE(doc.texts(QStringLiteral("fMargen")).value(0), montos(l.valor(0, 1).num()));
        const QList<QColor> bandas = fondos(doc, QStringLiteral("Detail"));
        QCOMPARE(bandas.size(), int(l.valor(0, 2).entero()));
        QCOMPARE(bandas.mid(0, 3), (QList<QColor>{kBlanco, kGris, kBlanco}));
    }

    // The installation-23 layout: the correlative, the currency line and the
    // last three costs; from the editor the currency prints twice.
    void variante23() {
        Fixture f;
        arMov_ProrrateosKW r;
        LlenarProrrateo(r, 2, QStringLiteral("USD"));
        const Document& doc = r.run();
        QCOMPARE(doc.texts(QStringLiteral("lEstado")), QStringList{"DATOS EXPRESADOS EN: USD"});
        QCOMPARE(doc.texts(QStringLiteral("Field36")), QStringList{"USD"});
        QCOMPARE(doc.texts(QStringLiteral("Label35")), QStringList{"Correlativo"});
        QCOMPARE(doc.texts(QStringLiteral("lblPrecio")), QStringList{"Costo Prom."});
        QVERIFY(!doc.pages.front().item(QStringLiteral("Shape1")));

        arMov_ProrrateosNormal n;
        LlenarProrrateo(n, 2, QStringLiteral("USD"));
        QCOMPARE(n.run().texts(QStringLiteral("lEstado")).value(0), QStringLiteral("DATOS EXPRESADOS EN: USD"));
    }

    // The list's "Imprimir": 'H', then the layout of the row's handling and
    // the installation, in the preview.
    void imprimirDesdeLista_data() {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("senal");  // a text only its layout prints
        QTest::newRow("normal") << 0 << 0 << "01-2305" << "2" << "COSTOS PARA KILOS/UNIDADES";
        QTest::newRow("fiscal") << 0 << 1 << "01-2308" << "4" << "PRECIO VENTA";
        QTest::newRow("fiscal en 23") << 23 << 1 << "01-2308" << "4" << "PRECIO VENTA";
        QTest::newRow("variante 23") << 23 << 0 << "01-2305" << "2" << "Correlativo";
    }
    void imprimirDesdeLista() {
        QFETCH(int, cliente);
        QFETCH(int, estado);
        QFETCH(QString, orden);
        QFETCH(QString, numero);
        QFETCH(QString, senal);
        Fixture f;
        IdCliente = cliente;
        auto* w = f.abrir<frmMov_ProrrateosCon>(kLista);
        buscar(w, estado, orden);
        QCOMPARE(w->lvData->ListItems(), 1);
        f.olvidarComandos();
        QTest::mouseClick(w->cImprimir, Qt::LeftButton);
        const QStringList c = f.comandos();
        QCOMPARE(c.value(0), QStringLiteral("Exec ruxSetProrrateos @OPCION='H', @NUMERO=") + numero);
        QVERIFY(c.contains(QStringLiteral("Exec ruxGetProrrateos @OPCION='B', @NUMERO=") + numero));
        QTRY_COMPARE(previas().size(), 1);
        VistaPrevia* v = previas().front();
        QCOMPARE(v->windowTitle(), QStringLiteral("Prorrateo de Importaciones"));
        const QStringList textos = v->documento()->allTexts();
        QVERIFY(textos.contains(senal));
        QVERIFY(!textos.contains(QStringLiteral("DATOS EXPRESADOS EN: USD")));
        QVERIFY(w->isEnabled());
    }

    // "Command1": the normal layout of each listed apportionment up to the
    // last day of 2022, into the configured folder; a later one is skipped.
    void lotePdf() {
        Fixture f;
        const QString carpeta = QDir(f.carpeta()).filePath(QStringLiteral("pdf/NI"));
        EscribirINI(ArchivoINI, QStringLiteral("PRORRATEOS"), QStringLiteral("CarpetaPdf"), carpeta);
        f.tabla(QStringLiteral("UPDATE Prorrateos SET Fecha = '2022-12-31 18:00:00' WHERE IdProrrateo = 6"));
        f.tabla(QStringLiteral("UPDATE Prorrateos SET Fecha = '2023-01-01 08:00:00' WHERE IdProrrateo = 5"));
        auto* w = f.abrir<frmMov_ProrrateosCon>(kLista);
        buscar(w, 3, QString());
        QCOMPARE(w->lvData->ListItems(), 2);
        f.olvidarComandos();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(f.comandosCon(QStringLiteral("@OPCION='H'")), QStringList{"Exec ruxSetProrrateos @OPCION='H', @NUMERO=6"});
        // Fiscal handling, but the batch always prints the normal layout.
        QCOMPARE(f.comandosCon(QStringLiteral("@TIPO_GASTO='R'")).size(), 1);
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList{"6 01-2302, 01-2303.pdf"});
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(previas().isEmpty());

        // A folder that cannot be made: nothing written, one message naming them.
        QFile bloqueo(QDir(f.carpeta()).filePath(QStringLiteral("bloqueo")));
        QVERIFY(bloqueo.open(QIODevice::WriteOnly));
        bloqueo.close();
        EscribirINI(ArchivoINI, QStringLiteral("PRORRATEOS"), QStringLiteral("CarpetaPdf"), bloqueo.fileName() + QStringLiteral("/NI"));
        f.tabla(QStringLiteral("UPDATE Prorrateos SET Fecha = '2022-01-10 08:00:00' WHERE IdProrrateo = 5"));
        buscar(w, 3, QString());
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QVERIFY(f.seam.textos().value(0).endsWith(QStringLiteral(" los prorrateos: 6, 5")));
    }

    void nombreDelPdf() {
        QCOMPARE(NombrePdfProrrateo(QStringLiteral("7"), QStringLiteral("01-23/../x:y")), QStringLiteral("7 01-23_.._x_y.pdf"));
        Fixture f;
        QCOMPARE(CarpetaPdfProrrateos(), ArchivoPrograma(QStringLiteral("NI")));
    }
};

ORV_TEST(TestProrrateoImpreso)
#include "test_impresion.moc"
