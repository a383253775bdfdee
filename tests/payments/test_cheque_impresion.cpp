// The cheque layouts: positions by bank-account id, the texts of the
// cheque (number, mark, place and date, amount, words) and the stub with
// and without a commission; an account without a form prints nothing.
#include <QFileInfo>
#include <QTemporaryDir>

#include "payments/chequeimpresion.h"
#include "platform/report/salida.h"
#include "support/testmain.h"

using namespace orv;

namespace {

// Converts centimetres to the page's integer units at 1440 per inch (2.54 cm), rounded to the
// nearest unit. For example, cm(15) = lround(8503.94) = 8504 and cm(1.4) = lround(793.70) = 794.
// Item positions are compared in these units, so expected layout values can be written in
// centimetres.
int cm(double v) { return int(std::lround(v * 1440 / 2.54)); }

// Both variants differ only in the commission text and in an extra commission debit line. The name
// is long so the test can check that it is printed whole. The bank line's amount, 12345678.9,
// differs from monto, so the Haber text shows it is read from that line.
DatosCheque datos(bool comision) {
    DatosCheque d;
    d.numero = QStringLiteral("123");
    d.noNegociable = true;
    d.monto = 1234.5;
    d.nombre = QStringLiteral("TRANSPORTES Y LOGISTICA MAYA, SOCIEDAD ANONIMA DE CAPITAL VARIABLE Y SERVICIOS");
    d.notas = QStringLiteral("PAGO DE FLETE");
    d.tasa = QStringLiteral("1.00000");
    d.comision = comision ? QStringLiteral("5.00") : QStringLiteral("0.00");
    d.orden = QStringLiteral("4512");
    d.lineas = {{QStringLiteral("510101001"), QStringLiteral("FLETES SOBRE IMPORTACIONES"), 1229.5, false}};
    // The commission line is appended before the bank line, so it becomes the second Debe item and
    // sits at y2.
    if (comision) d.lineas.append({QStringLiteral("6105-02"), QStringLiteral("COMISIONES BANCARIAS"), 5, false});
    // The line whose last field is true is the one printed under Haber; the others print under
    // Debe.
    d.lineas.append({QStringLiteral("1102010001"), QStringLiteral("BANCO INDUSTRIAL"), 12345678.9, true});
    d.usuario = QStringLiteral("ana");
    d.fecha = QDate(2025, 3, 5);
    return d;
}

// Finds the n-th item drawn for a control and returns its top-left corner. A missing item gives
// (-1, -1), so the comparison fails and shows that value instead of dereferencing null.
QPoint en(const report::Page& p, const char* control, int n = 0) {
    const report::Item* it = p.item(QString::fromLatin1(control), n);
    return it ? it->rect.topLeft() : QPoint(-1, -1);
}

}  // namespace

class TestChequeImpresion : public QObject {
    Q_OBJECT
private slots:
    // One row per layout id, with the expected cm positions of the number, date and user. y1 and
    // y2 are the rows of the stub's first and second lines, and x3 and x4 its debit and credit
    // columns. izquierda tells on which side the debit text is padded. Layouts 1 and 2 expect
    // identical values; 3, 4, 5 and 9 expect identical stub values.
    void formatos_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPointF>("numero");
        QTest::addColumn<QPointF>("fecha");
        QTest::addColumn<QPointF>("usuario");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("y2");
        QTest::addColumn<double>("x3");
        QTest::addColumn<double>("x4");
        QTest::addColumn<bool>("izquierda");
        QTest::newRow("1") << 1 << QPointF(15, 1.4) << QPointF(2.5, 2.1) << QPointF(3.5, 16.9) << 9.8 << 10.3 << 13.5 << 16.5 << true;
        QTest::newRow("2") << 2 << QPointF(15, 1.4) << QPointF(2.5, 2.1) << QPointF(3.5, 16.9) << 9.8 << 10.3 << 13.5 << 16.5 << true;
        QTest::newRow("3") << 3 << QPointF(12.3, 0.3) << QPointF(2.5, 1.9) << QPointF(5.3, 17.5) << 11.5 << 12.0 << 16.0 << 19.0 << false;
        QTest::newRow("4") << 4 << QPointF(14, 0.3) << QPointF(2.5, 2) << QPointF(5.3, 17.5) << 11.5 << 12.0 << 16.0 << 19.0 << false;
        QTest::newRow("5") << 5 << QPointF(11, 0.5) << QPointF(7.7, 1.5) << QPointF(5.3, 17.5) << 11.5 << 12.0 << 16.0 << 19.0 << false;
        QTest::newRow("9") << 9 << QPointF(14, 0.1) << QPointF(2, 2) << QPointF(5.3, 17.5) << 11.5 << 12.0 << 16.0 << 19.0 << false;
    }

    void formatos() {
        QFETCH(int, id);
        QFETCH(QPointF, numero);
        QFETCH(QPointF, fecha);
        QFETCH(QPointF, usuario);
        QFETCH(double, y1);
        QFETCH(double, y2);
        QFETCH(double, x3);
        QFETCH(double, x4);
        QFETCH(bool, izquierda);
        // Each layout is printed twice, because the commission adds a debit line and pushes the
        // credit line down.
        for (const bool comision : {false, true}) {
            const auto doc = PaginaCheque(id, datos(comision));
            QVERIFY(doc);
            QCOMPARE(doc->pageCount(), 1);
            const report::Page& p = doc->pages[0];
            // Layout 1 expects Numero at (15, 1.4) cm, which is (8504, 794) in page units.
            QCOMPARE(en(p, "Numero"), QPoint(cm(numero.x()), cm(numero.y())));
            QCOMPARE(p.texts(QStringLiteral("Numero")), QStringList{QStringLiteral("123")});
            QCOMPARE(p.texts(QStringLiteral("NoNegociable")), QStringList{QStringLiteral("* NO NEGOCIABLE*")});
            QCOMPARE(en(p, "Fecha"), QPoint(cm(fecha.x()), cm(fecha.y())));
            QCOMPARE(en(p, "Usuario"), QPoint(cm(usuario.x()), cm(usuario.y())));
            QCOMPARE(p.texts(QStringLiteral("Monto")), QStringList{QStringLiteral("1,234.50")});
            QCOMPARE(p.texts(QStringLiteral("Nombre")), QStringList{datos(false).nombre});  // whole
            // Only the first Letras text is compared; value(0) yields an empty string if there is
            // none, so the comparison still fails cleanly.
            QCOMPARE(p.texts(QStringLiteral("Letras")).value(0), QStringLiteral("UN MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100"));
            QCOMPARE(p.texts(QStringLiteral("Detalle")),
                     QStringList{QStringLiteral("TASA: 1.00000  COMISION: %1  ORDEN DE COMPRA: 4512")
                                     .arg(comision ? QStringLiteral("5.00") : QStringLiteral("0.00"))});
            // The stub: debits in X3, the bank's credit in X4, 0.5 cm lower with a commission.
            QCOMPARE(en(p, "Debe").y(), cm(y1));
            QCOMPARE(en(p, "Debe").x(), cm(x3));
            // With a commission the credit sits 0.5 cm below y2. For layout 1 that is 10.3 + 0.5 =
            // 10.8 cm, and cm(10.8) = lround(6122.83) = 6123.
            QCOMPARE(en(p, "Haber"), QPoint(cm(x4), cm(comision ? y2 + 0.5 : y2)));
            // The commission debit, the second Debe item, takes row y2, which the credit held
            // without a commission.
            if (comision) QCOMPARE(en(p, "Debe", 1).y(), cm(y2));
            // The debit is padded to 12 characters: "1,229.50" has 8, plus 4 spaces. Layouts 1 and
            // 2 put the spaces in front, and the others put them after.
            QCOMPARE(p.texts(QStringLiteral("Debe")).value(0),
                     izquierda ? QStringLiteral("    1,229.50") : QStringLiteral("1,229.50    "));
            QCOMPARE(p.texts(QStringLiteral("Haber")), QStringList{QStringLiteral("12,345,678.90")});  // whole
            // One Cuenta text is printed per accounting line: 2 without a commission and 3 with
            // one.
            QCOMPARE(p.texts(QStringLiteral("Cuenta")).size(), comision ? 3 : 2);
        }
    }

    void fechaYMarca() {
        DatosCheque d = datos(false);
        const report::Page p1 = PaginaCheque(1, d)->pages[0];
        // Layout 1 writes the place and the full date in upper-case words, with the year in the
        // same text and no Anio item.
        QCOMPARE(p1.texts(QStringLiteral("Fecha")), QStringList{QStringLiteral("GUATEMALA 5 DE MARZO DE 2025")});
        QVERIFY(p1.texts(QStringLiteral("Anio")).isEmpty());
        // Layout 5: no year after the month; the year's last two digits stand apart.
        const report::Page p5 = PaginaCheque(5, d)->pages[0];
        QCOMPARE(p5.texts(QStringLiteral("Fecha")), QStringList{QStringLiteral("GUATEMALA 5 DE MARZO")});
        QCOMPARE(p5.texts(QStringLiteral("Anio")), QStringList{QStringLiteral("25")});
        // On layout 5 the two-digit year is drawn on its own at (14.3, 1.5) cm.
        QCOMPARE(en(p5, "Anio"), QPoint(cm(14.3), cm(1.5)));
        d.noNegociable = false;
        // With noNegociable false the mark is not drawn at all, rather than drawn empty.
        QVERIFY(PaginaCheque(3, d)->pages[0].texts(QStringLiteral("NoNegociable")).isEmpty());
        // Ids without a form yield an empty result, which is tested on both sides of the known ids
        // and between them.
        for (const long id : {0L, 6L, 7L, 8L, 10L, 12L}) QVERIFY(!PaginaCheque(id, d));
    }

    void pdf() {
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("cheque.pdf"));
        // The layout-3 page with a commission is written to a temporary file; a size above 1000
        // bytes shows more than an empty document was produced.
        QVERIFY(report::EscribirPdf(*PaginaCheque(3, datos(true)), archivo));
        QVERIFY(QFileInfo(archivo).size() > 1000);
    }
};

ORV_TEST(TestChequeImpresion)
#include "test_cheque_impresion.moc"
