// The printed purchase order as the buyer gets it from the order list:
// "Imprimir", "Confirma." and "Autorizar" open the preview; what the pages
// show for local and import orders, the banners, the installation 23
// variant, the authorization tools and the PDF copy of the hidden switch.
#include <QDir>
#include <QSignalSpy>

#include "apoyo_impresion.h"
#include "orders/arOC.h"
#include "platform/base/paths.h"
#include "platform/report/fuentes.h"
#include "platform/report/salida.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace impresion;
using orv::report::Document;
using orv::report::VistaPrevia;

namespace {

// The one preview open after a print.
VistaPrevia* UnaPrevia() {
    // Null both when no preview is open and when more than one is, so a stray preview left by an
    // earlier step makes the caller's QVERIFY(v) fail instead of testing the wrong window.
    const auto previas = Previas();
    return previas.size() == 1 ? previas.first() : nullptr;
}

// The picture a page footer prints as the banner; null when none.
QImage Banner(const Document& doc) {
    // Only the first page is looked at; with no "WMark" item the null QImage lets callers compare
    // against QImage() to assert that no banner printed.
    const auto* item = doc.pages.front().item(QStringLiteral("WMark"));
    return item ? item->image : QImage();
}

// First text of the control across all pages; value(0) gives an empty string when the control
// printed nothing, so a missing field compares equal to "".
QString Texto(const Document& doc, const char* control) {
    return doc.texts(QString::fromLatin1(control)).value(0);
}

// With ORV_CAPTURA naming a folder, the preview and its pages are left there.
void Capturar(VistaPrevia* v, const QString& nombre) {
    // Without the variable nothing is written, so normal runs leave no files behind.
    const QString carpeta = qEnvironmentVariable("ORV_CAPTURA");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    // The fixed size and page fit come before processEvents so the grab shows the laid-out page
    // rather than the preview's first paint.
    v->resize(1240, 1000);
    v->ajustarPagina();
    QApplication::processEvents();
    v->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    // The PDF is written from the preview's own document, next to the PNG of the same name.
    report::EscribirPdf(*v->documento(), QDir(carpeta).filePath(nombre + QStringLiteral(".pdf")));
}

// Where a text item's letters land on the paper: the box its lines take
// (aligned as drawn), inside the clip when it is cut.
QRect Tinta(const report::Item& it) {
    // Word wrap is asked for only when the item wraps, so a single-line item measures as one line
    // even if its text is long.
    int banderas = Qt::AlignTop | (it.wrap ? Qt::TextWordWrap : 0);
    banderas |= it.align == report::Align::Right    ? Qt::AlignRight
                : it.align == report::Align::Center ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    // boundingRect inside the item's rect gives the box the lines really take, which can be
    // narrower or taller than the rect itself.
    QRect r = report::MetricasFuente(it.font).boundingRect(QRectF(it.rect), banderas, it.text).toAlignedRect();
    // A clip cuts the visible ink, so only the part inside the clip counts for overlap and margin
    // checks.
    if (!it.clip.isEmpty()) r &= it.clip;
    return r;
}

}  // namespace

class TestImpresionOrden : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row, so each UnaPrevia call starts from zero
    // open previews.
    void cleanup() { CerrarPrevias(); }

    // "Imprimir" on a local authorized order: the whole page, and the PDF of it.
    void ordenLocal() {
        Fixture f;
        const qint64 n = OrdenLocal(f);
        auto* lista = Lista(f, "02-9101");
        // Commands sent while building the list are dropped here, so the list below holds only
        // what the print itself sent.
        f.olvidarComandos();
        Clic(lista, "cImprimir");

        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        // The list stays usable after the preview opens.
        QVERIFY(lista->isEnabled());
        const QString num = QString::number(n);
        // The three reads come in this order, L then F then K, each with the same order number.
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra"),
                 QStringList({"Exec ruxGetOrdenesCompra @OPCION='L', @NUMERO=" + num,
                              "Exec ruxGetOrdenesCompra @OPCION='F', @NUMERO=" + num,
                              "Exec ruxGetOrdenesCompra @OPCION='K', @NUMERO=" + num}));
        // A plain print has neither authorization tool; those come only through "Autorizar".
        QVERIFY(!v->herramientas().contains("Autorizar"));
        QVERIFY(!v->herramientas().contains("Denegar"));

        const Document& doc = *v->documento();
        QCOMPARE(doc.pageCount(), 1);
        // Letterhead and order box.
        QCOMPARE(Texto(doc, "Field32"), QStringLiteral("DISTRIBUIDORA ORVANTA, S.A."));
        QCOMPARE(Texto(doc, "Field35"), QStringLiteral("PBX: 2360-1200"));
        QCOMPARE(Texto(doc, "OC"), QStringLiteral("02-9101"));
        QCOMPARE(Texto(doc, "Field1"), QStringLiteral("01-dic-2026"));
        QCOMPARE(Texto(doc, "Field2"), QStringLiteral("luis"));
        QCOMPARE(Texto(doc, "Field27"), QStringLiteral("02-dic-2026"));
        QCOMPARE(Texto(doc, "Field3"), QStringLiteral("ana"));
        // Supplier and terms; the delivery date never prints.
        QCOMPARE(Texto(doc, "Field15"), QStringLiteral("ALIMENTOS DEL PACIFICO, S.A."));
        QCOMPARE(Texto(doc, "Field19"), QStringLiteral("ROBERTO MENDEZ"));
        QCOMPARE(Texto(doc, "lMoneda"), QStringLiteral("QUETZALES"));
        QCOMPARE(Texto(doc, "Field22"), QStringLiteral("FOB PUERTO QUETZAL"));
        QCOMPARE(Texto(doc, "Field23"), QStringLiteral("CREDITO 30 DIAS"));
        // The two controls print nothing at all, not even an empty text.
        QVERIFY(doc.texts("pFecha").isEmpty());
        QVERIFY(doc.texts("Field20").isEmpty());
        // The lines, in packages and in units, with the currency sign.
        QCOMPARE(doc.texts("Field5"), QStringList({"10001", "10008"}));
        // Field30 counts units of the measure: 80 bales of 25 lb give 2,000 LB, and 10 boxes give
        // 54,480 GR, which is 5,448 g a box.
        QCOMPARE(doc.texts("Field30"), QStringList({"2,000.00", "54,480.00"}));
        QCOMPARE(doc.texts("MedidaK"), QStringList({"LB", "GR"}));
        QCOMPARE(doc.texts("Field8"), QStringList({"80", "10"}));
        QCOMPARE(doc.texts("Field31"), QStringList({"FARDO", "CAJA"}));
        // The price per measure is the package price divided by its content: 98.5 / 25 = 3.94 and
        // 310 / 5448 ≈ 0.0569.
        QCOMPARE(doc.texts("fPrecioK"), QStringList({"Q 3.9400", "Q 0.0569"}));
        QCOMPARE(doc.texts("fPrecio"), QStringList({"Q 98.5000", "Q 310.0000"}));
        // Line totals are packages times package price: 80 × 98.5 = 7,880 and 10 × 310 = 3,100,
        // which sum to the 10,980 grand total.
        QCOMPARE(doc.texts("fTotal"), QStringList({"Q 7,880.00", "Q 3,100.00"}));
        QCOMPARE(doc.texts("tTotal"), QStringList({"Q 10,980.00"}));
        QCOMPARE(Texto(doc, "Field25"), QStringLiteral("ENTREGAR CON CITA PREVIA"));
        // Footer: the user, the pages and the ORIGINAL banner.
        QCOMPARE(Texto(doc, "lUsuario"), QStringLiteral("ana"));
        // The footer is split over four controls; joined, they read as one string.
        QCOMPARE(Texto(doc, "Label15") + Texto(doc, "Field11") + Texto(doc, "Label16") + Texto(doc, "Field12"),
                 QStringLiteral("PAGINA:1DE:1"));
        // An authorized order carries image 4 of the list as its banner.
        QCOMPARE(Banner(doc), ImagenLista(4));
        // Places on the paper (margins 300 and 720).
        const auto& pg = doc.pages.front();
        // Every position is the layout's own coordinate plus the 300 left and 720 top margins.
        QCOMPARE(pg.item("LogCorp")->rect, QRect(300, 720, 1440, 1440));
        QCOMPARE(pg.item("OC")->rect.topLeft(), QPoint(300 + 9354, 720 + 425));
        QCOMPARE(pg.item("Shape3")->rect.left(), 300 + 8190);
        // The list's prints leave no PDF copy.
        QVERIFY(!QDir(arOC::CarpetaPdf()).exists());

        Capturar(v, "orden_local");
        const QString pdf = QDir(f.carpeta()).filePath("orden.pdf");
        // The test writes the PDF itself into the fixture folder and then reads back its text to
        // check that the words survive export.
        QVERIFY(report::EscribirPdf(doc, pdf));
        const QString texto = TextoPdf(pdf);
        for (const char* t : {"DISTRIBUIDORA ORVANTA, S.A.", "Orden de Compra:", "02-9101", "ALIMENTOS DEL PACIFICO",
                              "ARROZ BLANCO EXTRA 1 LB", "Q 10,980.00", "OBSERVACIONES", "SOLICITADA POR:", "FIRMAS",
                              "PAGINA:", "DE:"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    }

    // The two prints of local and import orders: captions, currency, prices,
    // the article codes, documents and banners.
    void variantes_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("captions");  // lOc, dCantidad, dArticulo, PrecioK, lFirmas, pMoneda, pDocumentos
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("banner");
        QTest::addColumn<QString>("documento");

        // Captions are listed in the same order as the names array in variantes().
        const QStringList espanol = {"Orden de Compra:", "EMPAQUE", "ARTICULO", "PRECIO UNITARIO", "FIRMAS", "Moneda:",
                                     "DOCUMENTOS"};
        QTest::newRow("imprimir local autorizada") << "cImprimir" << "L" << "A" << espanol << "QUETZALES" << "10001"
                                                   << "Q 98.5000" << "Q 10,980.00" << 4 << "";
        // Any state other than A falls back to banner image 9.
        QTest::newRow("imprimir local en proceso") << "cImprimir" << "L" << "P" << espanol << "QUETZALES" << "10001"
                                                   << "Q 98.5000" << "Q 10,980.00" << 9 << "";
        const QStringList ingles = {"P.O.", "Packing", "Descripcion", "Unit Price", "SIGNATURES", "Currency",
                                    "PLEASE INCLUDE THIS DOCUMENTATION"};
        QTest::newRow("imprimir importacion") << "cImprimir" << "E" << "S" << ingles << "US DOLLARS" << "10004"
                                              << "$ 14.4000" << "$ 3,532.00" << 9 << "PACKING LIST";
        QTest::newRow("imprimir importacion autorizada") << "cImprimir" << "E" << "A" << ingles << "US DOLLARS" << "10004"
                                                         << "$ 14.4000" << "$ 3,532.00" << 4 << "PACKING LIST";
        // A confirmation shows no currency name and no currency sign, uses the supplier's code,
        // and prints no banner (0).
        QTest::newRow("confirmacion local") << "cEstado" << "L" << "A" << espanol << "" << "AP-AR01" << "98.5000"
                                            << "10,980.00" << 0 << "";
        const QStringList confirmacion = {"P.O.", "QUANTITY", "DESCRIPTION", "PRECIO UNITARIO", "FIRMAS", "Moneda:",
                                          "PLEASE INCLUDE THIS DOCUMENTATION"};
        // A confirmed import order prints no prices, so the empty price and total also mean
        // fPrecioK and fTotal are absent.
        QTest::newRow("confirmacion importacion") << "cEstado" << "E" << "A" << confirmacion << "" << "GF-SOY1L" << ""
                                                  << "" << 0 << "PACKING LIST";
    }
    void variantes() {
        QFETCH(QString, boton);
        QFETCH(QString, tipo);
        QFETCH(QString, estado);
        QFETCH(QStringList, captions);
        QFETCH(QString, moneda);
        QFETCH(QString, codigo);
        QFETCH(QString, precio);
        QFETCH(QString, total);
        QFETCH(int, banner);
        QFETCH(QString, documento);

        Fixture f;
        // Import orders are numbered 02-9102 and local ones 02-9101.
        const qint64 n = tipo == "E" ? OrdenImportacion(f, estado) : OrdenLocal(f, estado);
        const QString oc = tipo == "E" ? "02-9102" : "02-9101";
        auto* lista = Lista(f, oc);
        f.olvidarComandos();
        Clic(lista, qPrintable(boton));
        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        const Document& doc = *v->documento();

        const bool confirma = boton == "cEstado";
        // Only a confirmation puts "@Verifica=1, " before @NUMERO in the F read; a print sends the
        // same command without it.
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='F', %1@NUMERO=%2")
                                          .arg(confirma ? "@Verifica=1, " : "")
                                          .arg(n)));
        const char* const nombres[] = {"lOc", "dCantidad", "dArticulo", "PrecioK", "lFirmas", "pMoneda", "pDocumentos"};
        // The loop runs over captions.size(), so every row must supply all seven captions in the
        // column's order.
        for (int i = 0; i < captions.size(); ++i) QCOMPARE(Texto(doc, nombres[i]), captions[i]);
        QCOMPARE(Texto(doc, "lMoneda"), moneda);
        QCOMPARE(Texto(doc, "Field5"), codigo);
        QCOMPARE(Texto(doc, "fPrecio"), precio);
        QCOMPARE(Texto(doc, "tTotal"), total);
        // A price column that prints nothing must leave both per-measure price and line total out
        // too.
        QCOMPARE(doc.texts("fPrecioK").isEmpty(), precio.isEmpty());
        QCOMPARE(doc.texts("fTotal").isEmpty(), precio.isEmpty());
        QCOMPARE(Banner(doc), banner ? ImagenLista(banner) : QImage());
        // The document name is looked for among all Field1 texts, because on local orders Field1
        // also holds the date.
        if (!documento.isEmpty()) QVERIFY(doc.texts("Field1").contains(documento));
        // Spaces in the data tag become underscores to give a file name.
        Capturar(v, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }

    // The quantity in the unit of measure counts what one unit of the package
    // holds: 500 boxes of 24 x 360 g are 4,320,000 g, a box holds 8640 g,
    // and the price of one of the measure times that quantity is the line's
    // total.
    void cantidadEnLaMedida_data() {
        QTest::addColumn<int>("presentacion");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QStringList>("impreso");  // Field30, MedidaK, Field24, fPrecioK, fTotal
        // 500 boxes × 8,640 g = 4,320,000 GR; 52.3 / 8,640 rounds to 0.0061; 500 × 52.3 = 26,150.
        QTest::newRow("caja 24 x 360 gr") << 8 << 500.0 << 52.3
                                          << QStringList{"4,320,000.00", "GR", "8640 GR", "Q 0.0061", "Q 26,150.00"};
        // 200 × 12 = 2,400 LT, 14.4 / 12 = 1.2, 200 × 14.4 = 2,880.
        QTest::newRow("caja 12 x 1 lt") << 4 << 200.0 << 14.4
                                        << QStringList{"2,400.00", "LT", "12 LT", "Q 1.2000", "Q 2,880.00"};
        // 500 × 50 = 25,000 LB, 182 / 50 = 3.64, 500 × 182 = 91,000.
        QTest::newRow("fardo 10 x 5 lb") << 2 << 500.0 << 182.0
                                         << QStringList{"25,000.00", "LB", "50 LB", "Q 3.6400", "Q 91,000.00"};
        // A sack of one 50 lb unit gives the same 50 LB content as the bale of 10 × 5: 100 × 50 =
        // 5,000 and 215 / 50 = 4.3.
        QTest::newRow("saco 50 lb") << 3 << 100.0 << 215.0
                                    << QStringList{"5,000.00", "LB", "50 LB", "Q 4.3000", "Q 21,500.00"};
    }
    void cantidadEnLaMedida() {
        QFETCH(int, presentacion);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(QStringList, impreso);
        Fixture f;
        // The single line is {presentation, quantity, price}.
        const qint64 n = Orden(f, "02-9104", "L", "A", "P0001", "GTQ", {{presentacion, cantidad, precio}});
        Clic(Lista(f, "02-9104"), "cImprimir");
        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        const Document& doc = *v->documento();
        const char* const campos[] = {"Field30", "MedidaK", "Field24", "fPrecioK", "fTotal"};
        for (int i = 0; i < impreso.size(); ++i) QCOMPARE(doc.texts(QString::fromLatin1(campos[i])), QStringList{impreso[i]});
        // The identity is checked on the source values, because the printed ones are rounded:
        // 4,320,000 × 0.0061 would give 26,352, not 26,150.
        const Recordset rs = Ejecutar(Command::proc("ruxGetOrdenesCompra").p("OPCION", "F").p("NUMERO", n));
        // QCOMPARE on doubles compares fuzzily, so small floating error in the product still
        // passes.
        QCOMPARE(rs["PESOK"].num() * rs["Preciok"].num(), rs["Total"].num());
        Capturar(v, QStringLiteral("cantidad_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }

    // "Nit:" takes the place of "Fax:" on local orders printed at installation 23.
    void nit_data() {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("valor");
        QTest::newRow("23 local") << 23 << "L" << "Nit:" << "4455667-1";
        QTest::newRow("23 importacion") << 23 << "E" << "Fax:" << "+1 305 555 0101";
        QTest::newRow("otra instalacion") << 1 << "L" << "Fax:" << "6630-1001";
    }
    void nit() {
        QFETCH(int, cliente);
        QFETCH(QString, tipo);
        QFETCH(QString, etiqueta);
        QFETCH(QString, valor);
        Fixture f;
        // The installation number is written to SYSDATA before the list is built, and the list is
        // told the same number.
        f.tabla("UPDATE SYSDATA SET IdCliente = ?", {cliente});
        tipo == "E" ? OrdenImportacion(f) : OrdenLocal(f);
        auto* lista = Lista(f, tipo == "E" ? "02-9102" : "02-9101", cliente);
        Clic(lista, "cImprimir");
        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        // Label and value are checked together, because "Nit:" replaces "Fax:" and also changes
        // the value that prints beside it.
        QCOMPARE(Texto(*v->documento(), "pFax"), etiqueta);
        QCOMPARE(Texto(*v->documento(), "Field18"), valor);
    }

    // "Autorizar" in the list opens the preview with the two tools; each sends
    // its change without asking the order's agency, shows the server's text
    // (granted or refused) and closes the preview.
    void autorizacion_data() {
        QTest::addColumn<QString>("estadoInicial");
        QTest::addColumn<QString>("herramienta");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("estadoFinal");
        QTest::addColumn<QString>("respuesta");
        QTest::newRow("autorizar") << "S" << "Autorizar" << "Au" << "A" << "LA ORDEN 02-9102 HA SIDO AUTORIZADA.";
        QTest::newRow("denegar") << "S" << "Denegar" << "De" << "D" << "LA ORDEN 02-9102 HA SIDO DENEGADA.";
        // Here the server refuses: the order stays in P, and its refusal text is still shown as
        // the only message.
        QTest::newRow("rechazada por el servidor")
            << "P" << "Autorizar" << "Au" << "P"
            << "NO SE PUEDE AUTORIZAR LA ORDEN 02-9102: ESTA EN ESTADO P - EN PROCESO. SOLO SE PUEDE DESDE: "
               "S - SOLICITANDO AUTORIZACION.";
    }
    void autorizacion() {
        QFETCH(QString, estadoInicial);
        QFETCH(QString, herramienta);
        QFETCH(QString, tag);
        QFETCH(QString, estadoFinal);
        QFETCH(QString, respuesta);
        Fixture f;
        const qint64 n = OrdenImportacion(f, estadoInicial);  // of agency 02, printed at the central one
        auto* lista = Lista(f, "02-9102");
        Clic(lista, "cAutorizar");
        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        QVERIFY(v->herramientas().contains("Autorizar"));
        QVERIFY(v->herramientas().contains("Denegar"));
        // The capture comes before pressing a tool, since pressing closes the preview.
        Capturar(v, QStringLiteral("autorizar_") + QTest::currentDataTag());
        // Commands and messages from opening the preview are cleared, so the checks below count
        // only what the tool caused.
        f.olvidarComandos();
        f.seam.limpiar();

        // pulsar must report that the tool was there and got pressed.
        QVERIFY(v->pulsar(herramienta));
        // Lets the tool's reply, its message and the preview's closing be processed before the
        // checks run.
        QApplication::processEvents();
        // Exactly one command is sent, with no agency lookup before it; the tag is Au or De.
        QCOMPARE(f.comandos(), QStringList({QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='I', @TAG='%1', "
                                                           "@NUMERO=%2, @IDUSUARIO='ana'").arg(tag).arg(n)}));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, respuesta);
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("OrvantaVentas"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::None);
        // The preview closes after both an accepted and a refused change.
        QVERIFY(Previas().isEmpty());
        // The final state is read back from the table rather than trusted from the message.
        QCOMPARE(f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = ?", {n}).valor(0, 0).str(), estadoFinal);
    }

    // Long terms, remarks and invoice: no text is drawn over another one or
    // past the right margin, the two-line headings show whole above their
    // rule, and the remarks push the signatures down.
    void textosSinEncimarse() {
        Fixture f;
        const qint64 n = OrdenLocal(f);
        // Destination and invoice get long values, and the remarks repeat a 26-character sentence
        // 30 times, 780 characters in all.
        f.tabla("UPDATE ORDEN_COMPRA SET DESTINO = ?, INVOICE = ?, NPROVEEDOR = ? WHERE NUMERO = ?",
                {QStringLiteral("PUERTO QUETZAL, ESCUINTLA, DESCARGA EN BODEGA CENTRAL ZONA 12 CON CITA PREVIA "
                                "Y MONTACARGAS POR CUENTA DEL PROVEEDOR"),
                 QStringLiteral("PROF-") + QString(60, 'X'),
                 QStringLiteral("ENTREGAR CON CITA PREVIA. ").repeated(30), n});
        Clic(Lista(f, "02-9101"), "cImprimir");
        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        const Document& doc = *v->documento();
        // The terms print "FOB " followed by the whole destination.
        QVERIFY(Texto(doc, "Field22").startsWith(QStringLiteral("FOB PUERTO QUETZAL, ESCUINTLA")));
        // The right limit is 12240 minus the 300 margin, which is 11940.
        constexpr int kMargenDerecho = 12240 - 300;
        for (const auto& pg : doc.pages) {
            QList<const report::Item*> textos;
            for (const auto& it : pg.items) {
                // Boxes, lines and pictures must end before the limit by their rect; text items
                // are held to it by their ink below, since their rect may be wider than what they
                // draw.
                QVERIFY2(it.rect.right() < kMargenDerecho || it.kind == report::Item::Text,
                         qPrintable(it.control));
                // Empty texts draw nothing and are left out of the overlap check.
                if (it.isText() && !it.text.isEmpty()) textos.append(&it);
            }
            // Every pair of texts on the same page is compared once; texts on different pages are
            // never compared.
            for (qsizetype i = 0; i < textos.size(); ++i) {
                const QRect a = Tinta(*textos[i]);
                QVERIFY2(a.right() < kMargenDerecho, qPrintable(textos[i]->control));
                for (qsizetype j = i + 1; j < textos.size(); ++j)
                    QVERIFY2(!a.intersects(Tinta(*textos[j])),
                             qPrintable(textos[i]->control + QStringLiteral(" / ") + textos[j]->control));
            }
        }
        const auto& pg = doc.pages.front();
        // Line10 is the rule under the column headings.
        const int regla = pg.item("Line10")->rect.top();
        for (const char* t : {"PrecioK", "dPrecio"}) {
            const report::Item* it = pg.item(QString::fromLatin1(t));
            // An unclipped heading cannot have its second line cut off.
            QVERIFY(it->clip.isEmpty());
            QVERIFY2(Tinta(*it).bottom() < regla, t);
            // One line alone would not reach this height, so both lines of the heading are shown.
            QVERIFY2(Tinta(*it).height() > 300, t);  // both lines
        }
        // The remarks whole, the signatures below them.
        const report::Item* obs = doc.pages.back().item("Field25");
        QVERIFY(obs->clip.isEmpty());
        // The remarks' ink ends above the "solicitada" label, so the signatures were pushed down
        // and nothing covers the remarks.
        QVERIFY(Tinta(*obs).bottom() < doc.pages.back().item("lSolicitada")->rect.top());
    }

    // A long order: the page header repeats, the total prints once at the end.
    void paginas() {
        Fixture f;
        QList<Linea> lineas;
        // Presentations cycle through 1, 2 and 3, quantities run from 10 to 69, and the price is
        // 100 throughout.
        for (int i = 0; i < 60; ++i) lineas.append({1 + i % 3, 10.0 + i, 100});
        Orden(f, "02-9103", "L", "A", "P0001", "GTQ", lineas);
        Clic(Lista(f, "02-9103"), "cImprimir");
        VistaPrevia* v = UnaPrevia();
        QVERIFY(v);
        const Document& doc = *v->documento();
        // Sixty lines do not fit on one page, and they take exactly two.
        QCOMPARE(doc.pageCount(), 2);
        // Field11 is each page's number and Field12 the page count on that page.
        QCOMPARE(doc.texts("Field11"), QStringList({"1", "2"}));
        QCOMPARE(doc.texts("Field12"), QStringList({"2", "2"}));
        QCOMPARE(doc.texts("OC"), QStringList({"02-9103", "02-9103"}));
        QCOMPARE(doc.texts("Field5").size(), 60);
        QCOMPARE(doc.pages[0].texts("tTotal"), QStringList());
        // The total is 100 × (10 + … + 69) = 100 × 2,370 = 237,000, printed only on the last page.
        QCOMPARE(doc.pages[1].texts("tTotal"), QStringList({"Q 237,000.00"}));
    }

    // An order deleted since the list was read: a message and no preview.
    void ordenDesaparecida() {
        Fixture f;
        const qint64 n = OrdenLocal(f);
        auto* lista = Lista(f, "02-9101");
        // The row is deleted after the list has read it, so the list still offers the order.
        f.tabla("DELETE FROM ORDEN_COMPRA WHERE NUMERO = ?", {n});
        Clic(lista, "cImprimir");
        QVERIFY(Previas().isEmpty());
        QCOMPARE(f.seam.textos().value(0), QStringLiteral("NO SE ENCONTRO LA ORDEN %1; NO SE PUEDE IMPRIMIR.").arg(n));
        // The message title is "Error", and no preview is left open.
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("Error"));
    }

    // The hidden switch: a caption other than "0" writes the finished order as
    // a PDF into the program folder's "OC" (created when missing) and unloads
    // the layout; a name never leaves that folder.
    void copiaPdf_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("numero de orden") << "02-9101" << "02-9101.pdf";
        // A caption with parent-folder parts still gives a file name that lands inside the OC
        // folder.
        QTest::newRow("nombre con carpetas") << "../../fuera" << "_.._fuera.pdf";
    }
    void copiaPdf() {
        QFETCH(QString, caption);
        QFETCH(QString, archivo);
        Fixture f;
        const qint64 n = OrdenLocal(f);
        // The report is built directly, without the list, so the test sets its number, data and
        // caption itself.
        auto* r = report::Report::fresh<arOC>();
        QSignalSpy descargado(r, &report::Report::unloaded);
        r->numero = QString::number(n);
        r->dcRepo.set(CadenaConexion, Command::proc("ruxGetOrdenesCompra").p("OPCION", "F").p("NUMERO", n));
        // Any caption other than "0" turns on the PDF copy.
        r->label("lblReporte").caption = caption;
        // Both the write and the unload happen inside show(): the signal has already fired once
        // when show() returns, and no preview remains.
        r->show();
        QCOMPARE(descargado.count(), 1);
        QVERIFY(Previas().isEmpty());
        const QDir oc(ArchivoPrograma("OC"));
        // The OC folder holds only this one file.
        QCOMPARE(oc.entryList(QDir::Files), QStringList({archivo}));
        // Nothing is written in the folder just above the fixture folder, which is where the
        // caption's relative path would have pointed.
        QVERIFY(!QFile::exists(QDir(f.carpeta() + "/..").filePath("fuera.pdf")));
        // The copy holds the finished order, as its number shows.
        QVERIFY(TextoPdf(oc.filePath(archivo)).contains("02-9101"));
    }
};

ORV_TEST(TestImpresionOrden)
#include "tst_impresion.moc"
