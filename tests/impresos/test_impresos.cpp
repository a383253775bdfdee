// Every printed layout of the program, filled with the embedded server's
// demo data as its window fills it, prints its figures, codes and headings
// whole: no text of a field or label is cut by its box.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "core/session.h"
#include "core/sistema.h"
#include "costing/arMov_Prorrateos.h"
#include "orders/arOC.h"
#include "payments/arAnticipos.h"
#include "payments/arMov_Anticipos.h"
#include "payments/arMov_PagoGastos.h"
#include "payments/chequeimpresion.h"
#include "payments/orden.h"
#include "planning/planning.h"
#include "platform/db/conexion.h"
#include "platform/report/fuentes.h"
#include "platform/report/reporte.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "receipts/arMov_Imp.h"
#include "receipts/arMov_OrdenesIngresosCHK.h"
#include "reports/layouts.h"
#include "reports/reportes.h"
#include "requisitions/arOCi.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orv::report;
using namespace orvtest;

namespace {

// ---------------------------------------------------------------- the check

// The texts of a document that their boxes cut, as the page model draws
// them: each text laid out in its box with the font, alignment and wrapping
// it prints with, against what its box shows (its whole lines, at least
// one) and the engine's clip. Each is "<layout> <control> "<text>": ancho
// <its width on one line> de <the box's>" or "alto <its lines' height> de
// <the box's>", in twips.
QStringList Cortes(const QString& impreso, const Document& doc) {
    QStringList cortes;
    for (const Page& p : doc.pages)
        for (const Item& it : p.items) {
            if (!it.isText() || it.text.trimmed().isEmpty()) continue;
            const QFontMetricsF& fm = MetricasFuente(it.font);
            const QRectF caja(it.rect);
            // A box lower than one line shows that one line.
            QRectF visible = caja;
            visible.setHeight(std::max(caja.height(), fm.height()));
            if (!it.clip.isEmpty()) visible = visible.intersected(QRectF(it.clip));
            const QRectF texto = fm.boundingRect(caja, BanderasTexto(it), it.text);
            constexpr double holgura = 1;  // a twentieth of a point
            if (visible.adjusted(-holgura, -holgura, holgura, holgura).contains(texto)) continue;
            double linea = 0;
            for (const QString& l : it.text.split(u'\n')) linea = std::max(linea, fm.horizontalAdvance(l));
            const QString falta = linea > visible.width() + holgura
                                      ? QStringLiteral("ancho %1 de %2").arg(qCeil(linea)).arg(qFloor(visible.width()))
                                      : QStringLiteral("alto %1 de %2").arg(qCeil(texto.height())).arg(qFloor(visible.height()));
            cortes << QStringLiteral("%1 %2 \"%3\": %4").arg(impreso, it.control, it.text, falta);
        }
    cortes.removeDuplicates();
    return cortes;
}

// Long free texts (names, descriptions, terms) in boxes that the layout's
// design gives no more room: they print the lines their box holds.
const QStringList kCortesDeDiseno = {
    QStringLiteral("CR0 01 arRep_OrdenesCompra fDescripcion "),  // the payment terms
    QStringLiteral("CR3 arRep_Importaciones fPago "),             // the payment terms
    QStringLiteral("CR3 arRep_Importaciones fDocumentos "),
    QStringLiteral("CR3 arRep_Importaciones fPresentacion "),
    QStringLiteral("arRep_ReOrden fTipo "),                       // the article's type
    QStringLiteral("arOCi fSolicita "),                           // the requester's name
    QStringLiteral("arMov_Anticipos fTP_COMPRA "),                // the payment terms
    QStringLiteral("arMov_Anticipos fPROVEEDOR "),
    QStringLiteral("arMov_Anticipos fPRODUCTO "),
    // The document types of the expenses (the documents' identifiers, also
    // Field3 of their sub-layout, print whole).
    QStringLiteral("arMov_Prorrateos Field3 \"FACTURA DEL EXTERIOR\""),
    QStringLiteral("arMov_Prorrateos Field3 \"CONSTANCIA DE PAGO SAT\""),
    QStringLiteral("arMov_Prorrateos Field3 \"POLIZA DE IMPORTACION\""),
    // The editor's currency line of the installation-23 design, whose
    // currency the field beside it prints too.
    QStringLiteral("arMov_Prorrateos lEstado \"DATOS EXPRESADOS EN: "),
};

bool deDiseno(const QString& corte) {
    return std::any_of(kCortesDeDiseno.begin(), kCortesDeDiseno.end(),
                       [&](const QString& c) { return corte.startsWith(c); });
}

// A layout with one field of each kind whose text its box cuts, or holds.
class arPrueba : public Report {
public:
    explicit arPrueba(bool cortar) {
        defaultFont = {QStringLiteral("Arial Narrow"), 8};
        const int angosto = cortar ? 300 : 1500;
        auto& d = detail();
        d.height = 600;
        d.label(QStringLiteral("hEstado"), QStringLiteral("ESTADO"), 0, 0, angosto, 225).bold();
        d.field(QStringLiteral("fTotal"), QString(), 1600, 0, cortar ? 500 : 1000, 225).setText(QStringLiteral("4,320,000.00")).right();
        d.field(QStringLiteral("fNombre"), QString(), 2700, 0, cortar ? 400 : 1500, 225).setText(QStringLiteral("ACEITE DE SOYA"));
        d.field(QStringLiteral("fDireccion"), QString(), 4300, 0, 1500, cortar ? 225 : 450)
            .setText(QStringLiteral("5A AVENIDA 10-20\nZONA 9"));
    }
};

// ---------------------------------------------------------------- the layouts

QList<VistaPrevia*> Previas() {
    QList<VistaPrevia*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<VistaPrevia*>(w); v && v->isVisible()) out << v;
    return out;
}

// The pages of the previews shown; the previews close.
QList<Document> Vistas() {
    QList<Document> out;
    for (auto* v : Previas())
        if (v->documento()) out << *v->documento();
    for (auto* v : Previas()) v->close();
    QApplication::processEvents();
    return out;
}

void Clic(QWidget* w, const char* nombre) {
    QTest::mouseClick(ctl<QPushButton>(w, QString::fromLatin1(nombre)), Qt::LeftButton);
}

void Elegir(QComboBox* combo, const QString& inicio) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(inicio)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    QFAIL(qPrintable("no entry " + inicio));
}

using Impresion = std::function<QList<Document>(Fixture&)>;

// The purchase-order report of one type, for the import orders in dollars
// and the local ones in quetzales of the last year.
Impresion ReporteOrdenes(const char* tipo) {
    return [tipo](Fixture& f) {
        auto* w = f.abrir<frmRep_OrdenesCompra>(QStringLiteral("frmRep_OrdenesCompra"));
        w->Inicial->setValue(QDate::currentDate().addDays(-365));
        Elegir(w->cbTipo, QString::fromLatin1(tipo));
        QList<Document> docs;
        for (const auto& [orden, moneda] : {std::pair{"E", "USD"}, std::pair{"L", "GTQ"}}) {
            Elegir(w->cbOrden, QString::fromLatin1(orden));
            Elegir(w->cbMoneda, QString::fromLatin1(moneda));
            Clic(w, "cImprimir");
            docs << Vistas();
        }
        return docs;
    };
}

QList<Document> ReporteArribos(Fixture& f) {
    auto* w = f.abrir<frmRep_Arribos>(QStringLiteral("frmRep_Arribos"));
    w->De->setValue(QDate::currentDate().addDays(-365));
    w->A->setValue(QDate::currentDate().addDays(90));
    Elegir(w->IdBodega, QStringLiteral("TODAS"));
    Clic(w, "cImprimir");
    return Vistas();
}

QList<Document> ReporteImportaciones(Fixture& f) {
    auto* w = f.abrir<frmRep_Importaciones>(QStringLiteral("frmRep_Importaciones"));
    Clic(w, "cProveedores");
    auto* s = Ventanas::cargada(QStringLiteral("frmSys_Proveedores"));
    esperarActiva(s);
    Clic(s, "cMTodos");
    Clic(s, "cAceptar");
    esperarActiva(w);
    QList<Document> docs;
    for (const char* tipo : {"1", "2"}) {
        Elegir(w->Tipo, QString::fromLatin1(tipo));
        Clic(w, "cImprimir");
        docs << Vistas();
    }
    return docs;
}

QList<Document> ReporteSinCompra(Fixture& f) {
    auto* w = f.abrir<frmRep_SinComprar>(QStringLiteral("frmRep_SinComprar"));
    w->Inicial->setValue(QDate::currentDate().addDays(-60));
    Clic(w, "cImprimir");
    return Vistas();
}

QList<Document> ReporteCosteados(Fixture& f) {
    auto* w = f.abrir<frmRep_IngresosCosteados>(QStringLiteral("frmRep_IngresosCosteados"));
    w->De->setValue(QDate(2022, 1, 1));
    Clic(w, "cImprimir");
    return Vistas();
}

QList<Document> ReporteReorden(Fixture& f) {
    auto* w = f.abrir<frmRep_ReordenGrabados>(QStringLiteral("frmRep_ReordenGrabados"));
    w->vsData->setRow(w->vsData->FindRow(QStringLiteral("1"), 1, 1));
    w->tbPrincipal->Pulsar(QStringLiteral("Imprimir"));
    return Vistas();
}

// The pages a layout laid out; the layout unloads.
QList<Document> Paginas(Report* r) {
    if (!r) return {};
    QList<Document> docs{r->document()};
    r->unload();
    QApplication::processEvents();
    return docs;
}

// The order list's print of an import order (in English) and of a local
// order, its confirmation, and the order as the expense payments preview it.
QList<Document> OrdenImpresa(Fixture&) {
    QList<Document> docs;
    for (qint64 numero : {1059, 1007}) docs << Paginas(ImprimirOrden(numero));
    docs << Paginas(ImprimirConfirmacion(1059));
    docs << Paginas(ImprimirOrdenGasto(1059));
    return docs;
}

// The order's quantity in the unit of measure at its largest: 500 boxes of
// 24 x 360 grams.
QList<Document> OrdenConGramos(Fixture&) {
    arOC* r = ImprimirOrden(1059);
    if (!r) return {};
    const Recordset lineas = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                          .p(QStringLiteral("OPCION"), "F")
                                          .p(QStringLiteral("NUMERO"), 1059));
    QVector<QVector<QVariant>> filas = lineas.filas();
    const int pesok = lineas.indice(QStringLiteral("PESOK"));
    filas[0][pesok] = 4320000.0;
    filas[0][lineas.indice(QStringLiteral("MedidaK"))] = QStringLiteral("GR");
    r->dcRepo.set(Recordset(lineas.columnas(), filas));
    r->run();
    const QStringList pesos = r->document().texts(QStringLiteral("Field30"));
    if (!pesos.contains(QStringLiteral("4,320,000.00"))) {
        qWarning("the quantity printed: %s", qPrintable(pesos.join(u' ')));
        return {};
    }
    return Paginas(r);
}

QList<Document> OrdenInterna(Fixture&) {
    auto* r = Report::fresh<arOCi>();
    r->dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetReqCot"))
                                      .p(QStringLiteral("OPCION"), "D")
                                      .p(QStringLiteral("IDCOTIZACION"), 4));
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    r->run();
    return Paginas(r);
}

QList<Document> CheckList(Fixture&) {
    auto& r = Report::instance<arMov_OrdenesIngresosCHK>();
    r.dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                     .p(QStringLiteral("Opcion"), "42")
                                     .p(QStringLiteral("Numero"), 1059));
    r.label(QStringLiteral("NomCorp")).caption = NomCorp;
    r.label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    r.run();
    return Paginas(&r);
}

QList<Document> Ingreso(Fixture& f) {
    f.seam.imprimir = false;  // laid out; the printer dialog cancelled
    ImprimirIngreso(5, 4, QStringLiteral("103"));
    return Paginas(&Report::instance<arMov_Imp>());
}

QList<Document> AutorizacionGastos(Fixture&) { return Paginas(ImprimirAutorizacion(5)); }

QList<Document> CartaAnticipo(Fixture&) {
    ImprimirCartaAnticipo(1, QStringLiteral("SIN-IMPRESORA"));
    return Paginas(&Report::instance<arAnticipos>());
}

QList<Document> ListaAnticipos(Fixture&) {
    auto* r = Report::fresh<arMov_Anticipos>();
    r->dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetOCAnticipos"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("IdMoneda"), QStringLiteral("USD"))
                                      .p(QStringLiteral("Ordenar"), QString()));
    r->label(QStringLiteral("NomCorp")).caption = NomCorp;
    r->label(QStringLiteral("lMoneda")).caption = QStringLiteral("USD   - DOLARES");
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    r->run();
    return Paginas(r);
}

// The three designs of an apportionment, on a fiscal one and two normal ones.
QList<Document> Prorrateos(Fixture&) {
    QList<Document> docs;
    for (const auto& [numero, diseno] : {std::pair{1, DisenoProrrateo::Fiscal}, std::pair{1, DisenoProrrateo::KW},
                                         std::pair{2, DisenoProrrateo::Normal}, std::pair{3, DisenoProrrateo::Normal}})
        docs << Paginas(ImprimirProrrateo(numero, QStringLiteral("USD"), diseno));
    return docs;
}

// Each cheque form with a payment at the size of the largest.
QList<Document> Cheques(Fixture&) {
    DatosCheque d;
    d.numero = QStringLiteral("1234567");
    d.noNegociable = true;
    d.monto = 9876543.21;
    d.nombre = QStringLiteral("DISTRIBUIDORA INTERNACIONAL DE ALIMENTOS Y BEBIDAS DEL PACIFICO, S.A.");
    d.notas = QStringLiteral("PAGO DE FLETE MARITIMO Y GASTOS LOCALES DE LA ORDEN 01-2459");
    d.tasa = QStringLiteral("7.80000");
    d.comision = QStringLiteral("125.00");
    d.orden = QStringLiteral("01-2459");
    d.lineas = {{QStringLiteral("1-1-05-01-001"), QStringLiteral("ANTICIPOS A PROVEEDORES DEL EXTERIOR"), 9876543.21, false},
                {QStringLiteral("5-1-02-01-004"), QStringLiteral("COMISIONES BANCARIAS"), 125, false},
                {QStringLiteral("1-1-01-02-001"), QStringLiteral("BANCO INDUSTRIAL CUENTA MONETARIA"), 9876668.21, true}};
    d.usuario = UsuarioActual;
    d.fecha = QDate(2026, 9, 30);
    QList<Document> docs;
    for (long cuenta : {1, 3, 4, 5, 9})
        if (auto doc = PaginaCheque(cuenta, d)) docs << *doc;
    return docs;
}

struct Caso {
    const char* nombre;
    Impresion imprimir;
};

const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"CR0 01 arRep_OrdenesCompra", ReporteOrdenes("01")},
        {"CR0 02 arRep_OrdenesCompra2", ReporteOrdenes("02")},
        {"CR0 03 arRep_OrdenesCompra3", ReporteOrdenes("03")},
        {"CR0 04 arRep_OrdenesCompra2", ReporteOrdenes("04")},
        {"CR0 05 arRep_OrdenesCompra2", ReporteOrdenes("05")},
        {"CR2 arRep_arribos", ReporteArribos},
        {"CR3 arRep_Importaciones", ReporteImportaciones},
        {"arRep_SinCompra", ReporteSinCompra},
        {"arRep_IngresosCosteados", ReporteCosteados},
        {"arRep_ReOrden", ReporteReorden},
        {"arOC", OrdenImpresa},
        {"arOC con gramos", OrdenConGramos},
        {"arOCi", OrdenInterna},
        {"arMov_OrdenesIngresosCHK", CheckList},
        {"arMov_Imp", Ingreso},
        {"arMov_PagoGastos", AutorizacionGastos},
        {"arAnticipos", CartaAnticipo},
        {"arMov_Anticipos", ListaAnticipos},
        {"arMov_Prorrateos", Prorrateos},
        {"cheques", Cheques},
    };
    return casos;
}

}  // namespace

class TestImpresos : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (auto* v : Previas()) v->close();
        Ventanas::descargarTodas();
        MarcarProgramaTerminado(false);
        QApplication::processEvents();
    }

    // The check finds a cut heading, a cut figure, a name wrapped past its
    // line and a second line below its box, and passes the same texts in
    // boxes that hold them.
    void laRevisionVeCadaCorte() {
        arPrueba cortada(true);
        const QStringList cortes = Cortes(QStringLiteral("arPrueba"), cortada.run());
        QCOMPARE(cortes.size(), 4);
        for (const char* texto : {"hEstado \"ESTADO\": ancho", "fTotal \"4,320,000.00\": ancho",
                                  "fNombre \"ACEITE DE SOYA\": ancho", "fDireccion \"5A AVENIDA 10-20\nZONA 9\": alto"})
            QVERIFY2(cortes.filter(QLatin1String(texto)).size() == 1, qPrintable(cortes.join(u'\n')));
        arPrueba entera(false);
        QCOMPARE(Cortes(QStringLiteral("arPrueba"), entera.run()), QStringList());
    }

    void ningunImpresoCortaSusDatos_data() {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < int(Casos().size()); ++i) QTest::newRow(Casos()[i].nombre) << i;
    }

    // Each layout as its window prints it with the demo data.
    void ningunImpresoCortaSusDatos() {
        QFETCH(int, caso);
        Fixture f;
        const Caso& c = Casos()[caso];
        const QList<Document> docs = c.imprimir(f);
        QVERIFY(!docs.isEmpty());
        QStringList cortes;
        for (const Document& d : docs) {
            QVERIFY2(d.allTexts().size() > 10, "a layout without rows checks nothing");
            for (const QString& corte : Cortes(QString::fromLatin1(c.nombre), d))
                if (!deDiseno(corte)) cortes << corte;
        }
        cortes.removeDuplicates();
        for (const QString& corte : cortes) qWarning("%s", qPrintable(corte));
        QVERIFY2(cortes.isEmpty(), qPrintable(QStringLiteral("%1 textos cortados").arg(cortes.size())));
    }
};

ORV_TEST(TestImpresos)
#include "test_impresos.moc"
