// Cell addresses, date serials and the reading of pasted or typed numbers.
#include "platform/office/celda.h"
#include "platform/office/entrega.h"
#include "support/testmain.h"

using namespace orv::office;

class TestCeldas : public QObject {
    Q_OBJECT
private slots:
    // Rows with fila -1 expect leerReferencia to return false, and their col is not checked. Rows
    // and columns are zero-based: Z is 25, AA is 26, and XFD1048576 is the last cell (row 1048575,
    // column 16383). One step past either limit ("XFE1", "A1048577") is refused, as are row 0 and
    // extra text.
    void referencias_data() {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<int>("fila");  // -1: not an address
        QTest::addColumn<int>("col");
        QTest::newRow("A1") << "A1" << 0 << 0;
        QTest::newRow("Z9") << "Z9" << 8 << 25;
        QTest::newRow("AA10") << "AA10" << 9 << 26;
        QTest::newRow("AZ1") << "AZ1" << 0 << 51;
        QTest::newRow("last") << "XFD1048576" << 1048575 << 16383;
        QTest::newRow("absolute") << "$M$2" << 1 << 12;
        QTest::newRow("row 0") << "A0" << -1 << 0;
        QTest::newRow("beyond columns") << "XFE1" << -1 << 0;
        QTest::newRow("beyond rows") << "A1048577" << -1 << 0;
        QTest::newRow("digits first") << "1A" << -1 << 0;
        QTest::newRow("trailing text") << "A1x" << -1 << 0;
    }
    void referencias() {
        QFETCH(QString, ref);
        QFETCH(int, fila);
        QFETCH(int, col);
        // Both outputs start at -7, so a call that reported success without writing f or c fails
        // the comparisons below.
        int f = -7, c = -7;
        QCOMPARE(leerReferencia(ref, &f, &c), fila >= 0);
        if (fila < 0) return;
        QCOMPARE(f, fila);
        QCOMPARE(c, col);
        // The reverse conversion writes no dollar signs, so "$M$2" must come back as "M2".
        QCOMPARE(referenciaCelda(f, c), QString(ref).remove(u'$'));
    }

    // The spreadsheet counts a 29 February 1900: serials before March are one less.
    void seriales_data() {
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<double>("serial");
        QTest::newRow("first day") << QDateTime(QDate(1900, 1, 1), QTime()) << 1.0;
        // Serial 60 is the 29 February that the spreadsheet counts, so 28 February (59) and 1
        // March (61) are two apart.
        QTest::newRow("28 Feb 1900") << QDateTime(QDate(1900, 2, 28), QTime()) << 59.0;
        QTest::newRow("1 Mar 1900") << QDateTime(QDate(1900, 3, 1), QTime()) << 61.0;
        QTest::newRow("2024") << QDateTime(QDate(2024, 3, 1), QTime()) << 45352.0;
        // The time of day is the fraction: noon adds 0.5 to the day's serial.
        QTest::newRow("noon") << QDateTime(QDate(2024, 3, 1), QTime(12, 0)) << 45352.5;
    }
    void seriales() {
        QFETCH(QDateTime, fecha);
        QFETCH(double, serial);
        // Each row is checked in both directions, so the two conversions must agree on the skipped
        // day.
        QCOMPARE(serialDeFecha(fecha), serial);
        QCOMPARE(fechaDeSerial(serial), fecha);
    }

    void lecturaDeCeldas() {
        QCOMPARE(textoCelda(QVariant(101.0)), QStringLiteral("101"));
        // The sum 0.1 + 0.2 is slightly above 0.3 as a double, and the text is expected to read
        // "0.3" anyway, not every stored digit.
        QCOMPARE(textoCelda(QVariant(0.1 + 0.2)), QStringLiteral("0.3"));
        QCOMPARE(textoCelda(QVariant(2.5)), QStringLiteral("2.5"));
        QCOMPARE(textoCelda(QVariant()), QString());
        QCOMPARE(textoCelda(QVariant::fromValue(ValorError{"#N/A"})), QStringLiteral("#N/A"));

        // An empty cell counts as 0 and true as -1, and blanks around a numeric text are ignored.
        // A text that is not a number, and any error value, give no number.
        QCOMPARE(numeroCelda(QVariant()), std::optional<double>(0));
        QCOMPARE(numeroCelda(QVariant(QStringLiteral(" 12.5 "))), std::optional<double>(12.5));
        QCOMPARE(numeroCelda(QVariant(true)), std::optional<double>(-1));
        QCOMPARE(numeroCelda(QVariant(QStringLiteral("abc"))), std::nullopt);
        QCOMPARE(numeroCelda(QVariant::fromValue(ValorError{"#VALUE!"})), std::nullopt);

        // Whole numbers round half to even and stay within 32 bits.
        QCOMPARE(enteroCelda(QVariant(2.5)), std::optional<qint32>(2));
        // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. -2.6 is not a tie and goes
        // to -3. 2147483648 is one past the largest qint32 and gives nothing.
        QCOMPARE(enteroCelda(QVariant(3.5)), std::optional<qint32>(4));
        QCOMPARE(enteroCelda(QVariant(-2.6)), std::optional<qint32>(-3));
        QCOMPARE(enteroCelda(QVariant(QStringLiteral("101"))), std::optional<qint32>(101));
        QCOMPARE(enteroCelda(QVariant()), std::optional<qint32>(0));
        QCOMPARE(enteroCelda(QVariant(2147483648.0)), std::nullopt);
        QCOMPARE(enteroCelda(QVariant(QStringLiteral("1x"))), std::nullopt);

        QCOMPARE(colorPaleta(3), QColor(255, 0, 0));
        QCOMPARE(colorPaleta(43), QColor(0x99, 0xCC, 0x00));
        // Index 57 is expected to give an invalid QColor, not a fallback colour.
        QVERIFY(!colorPaleta(57).isValid());
    }

    // Texts of a grid that become numbers in the sheet, as pasted text does.
    void textoNumerico_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("esNumero");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<bool>("miles");
        // decimales counts the digits typed after the point ("1,250.50" has 2), and miles says
        // whether commas grouped thousands. Groups must be three digits after a nonzero lead, so
        // "1,25" and "0,123" fail. A leading zero as in "00123" keeps the text a code, and
        // exponents are refused.
        QTest::newRow("grouped") << "1,250.50" << true << 1250.5 << 2 << true;
        QTest::newRow("millions") << "-1,234,567" << true << -1234567.0 << 0 << true;
        QTest::newRow("plain") << "42" << true << 42.0 << 0 << false;
        QTest::newRow("zero point") << "0.5" << true << 0.5 << 1 << false;
        QTest::newRow("bare fraction") << ".5" << true << 0.5 << 1 << false;
        // Parentheses make the number negative, as accounting formats show it.
        QTest::newRow("parentheses") << "(5.00)" << true << -5.0 << 2 << false;
        QTest::newRow("blanks") << "  7 " << true << 7.0 << 0 << false;
        QTest::newRow("code with zeros") << "00123" << false << 0.0 << 0 << false;
        QTest::newRow("bad grouping") << "1,25" << false << 0.0 << 0 << false;
        QTest::newRow("grouped zero lead") << "0,123" << false << 0.0 << 0 << false;
        QTest::newRow("exponent") << "1E5" << false << 0.0 << 0 << false;
        QTest::newRow("word") << "abc" << false << 0.0 << 0 << false;
        QTest::newRow("sign only") << "-" << false << 0.0 << 0 << false;
        QTest::newRow("empty") << "" << false << 0.0 << 0 << false;
    }
    void textoNumerico() {
        QFETCH(QString, texto);
        QFETCH(bool, esNumero);
        // decimales starts at -1, so a row expecting 0 fails if the call never sets it.
        int decimales = -1;
        bool miles = false;
        const std::optional<double> n = NumeroDeTexto(texto, &decimales, &miles);
        QCOMPARE(n.has_value(), esNumero);
        // For texts that are not numbers, the value and the outputs are not checked.
        if (!esNumero) return;
        QTEST(*n, "valor");
        QTEST(decimales, "decimales");
        QTEST(miles, "miles");
    }
};

ORV_TEST(TestCeldas)
#include "tst_celdas.moc"
