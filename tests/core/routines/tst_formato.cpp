// The shared formatter of number and date patterns.
#include <QtTest>

#include <cmath>

#include "platform/base/formato.h"
#include "support/testmain.h"

using namespace orv;

namespace orv {
// How many read formats the formatter keeps (at most 256).
std::size_t FormatosGuardados();
}  // namespace orv

// Each *_data slot fills a table whose rows the same-named slot then runs one by one, reading
// columns by name with QFETCH; number and date rows are checked through both the typed function
// and the generic Formato, so the two entry points must print alike.
class TestFormato : public QObject {
    Q_OBJECT

private slots:
    void numeros_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        // Converting the UTF-8 literals here makes each row match the QString columns declared
        // above, which QFETCH checks by type.
        auto fila = [](const char* nombre, double v, const char* p, const char* e) {
            QTest::newRow(nombre) << v << QString::fromUtf8(p) << QString::fromUtf8(e);
        };
        fila("monto", 1234.5, "##,##0.00", "1,234.50");
        fila("monto cero", 0, "##,##0.00", "0.00");
        fila("monto millones negativo", -1234567.891, "##,##0.00", "-1,234,567.89");
        // 999999.995 to two places carries through every digit, so the expected text gains a
        // seventh integer digit and a third group separator: "1,000,000.00".
        fila("monto acarreo", 999999.995, "##,##0.00", "1,000,000.00");
        fila("precio", 1234.56789, "##,##0.0000", "1,234.5679");
        fila("tipo de cambio", 7.123456, "##,##0.00000", "7.12346");
        // Halves round away from zero on either sign: 0.005 gives 0.01 and -0.005 gives -0.01.
        fila("mitad hacia arriba", 0.005, "#,##0.00", "0.01");
        fila("mitad negativa", -0.005, "#,##0.00", "-0.01");
        // 1.005 has no exact binary form and is stored just below it, yet "1.01" is expected, so
        // rounding must follow the decimal digits and not the raw binary value.
        fila("mitad en binario", 1.005, "0.00", "1.01");
        fila("entero mitad", 2.5, "#,##0", "3");
        fila("entero mitad negativa", -2.5, "#,##0", "-3");
        fila("entero grande", 1234567, "#,##0", "1,234,567");
        fila("entero enorme", 1e15, "#,##0", "1,000,000,000,000,000");
        // Optional '#' places print nothing for absent digits but the point stays: 5 gives "5."
        // and 0.5 gives ".5".
        fila("opcionales", 1234.5, "#,###.##", "1,234.5");
        fila("opcionales entero", 5, "#,###.##", "5.");
        fila("opcionales sin entero", 0.5, "#,###.##", ".5");
        // -0.001 rounds to zero and the sign goes with it: "0.00", not "-0.00".
        fila("cero negativo redondeado", -0.001, "0.00", "0.00");
        fila("celda", 123456.7, "0.00", "123456.70");
        fila("celda pequena", 0.0001, "0.00", "0.00");
        fila("tres digitos", 3.14159, "##0.00", "3.14");
        // A '%' multiplies by 100 before rounding: 0.125 becomes 12.5, which rounds up to 13.
        fila("porcentaje", 0.125, "0%", "13%");
        fila("porcentaje entero", 0.5, "0%", "50%");
        fila("literal entre comillas", 12.5, "\"$\" ##,##0.0000", "$ 12.5000");
        // For a negative value the minus sign goes before the quoted literal, not before the first
        // digit.
        fila("literal negativo", -12.5, "\"$\" ##,##0.0000", "-$ 12.5000");
        // A backslash makes the next character a literal.
        fila("literal escapado", 3, "0\\u", "3u");
        fila("ceros a la izquierda", 5, "000", "005");
        // Digits fill the placeholders on both sides of a literal: 1234 through "00-00" prints
        // "12-34".
        fila("literal entre lugares", 1234, "00-00", "12-34");
        // A comma at the end divides by 1000: 1234567 becomes 1234.567, printed as "1,235".
        fila("miles divididos", 1234567, "#,##0,", "1,235");
        // Sections split by ';' serve positive, negative and zero values; the negative section
        // gets the magnitude, so -3 prints "(3.00)" with no minus.
        fila("seccion negativa", -3, "0.00;(0.00);\"cero\"", "(3.00)");
        fila("seccion cero", 0, "0.00;(0.00);\"cero\"", "cero");
        fila("seccion positiva", 3, "0.00;(0.00);\"cero\"", "3.00");
        // With no pattern the value prints as its plain number text.
        fila("sin patron", 1234.5, "", "1234.5");
    }
    void numeros() {
        QFETCH(double, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(FormatoNumero(valor, patron), esperado);
        QCOMPARE(Formato(valor, patron), esperado);
    }

    void fechas_data() {
        QTest::addColumn<QDateTime>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        // The three moments cover an afternoon hour, the hour after midnight and noon, the edges
        // of the 12-hour clock.
        const QDateTime tarde(QDate(2024, 1, 5), QTime(14, 7, 9));
        const QDateTime noche(QDate(2024, 12, 25), QTime(0, 30, 0));
        const QDateTime mediodia(QDate(2024, 6, 9), QTime(12, 0, 3));
        QTest::newRow("MMM") << tarde << "dd-MMM-yyyy" << "05-ene-2024";
        // Month letters in either case print the lower-case Spanish abbreviation.
        QTest::newRow("mmm") << tarde << "dd-mmm-yyyy" << "05-ene-2024";
        QTest::newRow("d sin cero") << tarde << "d-mmm-yyyy" << "5-ene-2024";
        QTest::newRow("dd/mm/yyyy") << tarde << "dd/mm/yyyy" << "05/01/2024";
        // Upper-case "DD" and "YYYY" are day and year as well, so the month comes first here.
        QTest::newRow("contabilidad") << tarde << "MM/DD/YYYY" << "01/05/2024";
        QTest::newRow("procedimientos") << tarde << "yyyy-MM-dd" << "2024-01-05";
        // "MM" after hours means minutes, and with AMPM hour 14 prints as "02" followed by PM.
        QTest::newRow("con hora pm") << tarde << "dd-MMM-yyyy HH:MM:SS AMPM" << "05-ene-2024 02:07:09 PM";
        // Hour 0 prints as 12 with AM, and hour 12 as 12 with PM.
        QTest::newRow("medianoche") << noche << "HH:MM:SS AMPM" << "12:30:00 AM";
        QTest::newRow("mediodia") << mediodia << "HH:MM:SS AMPM" << "12:00:03 PM";
        QTest::newRow("24 horas") << tarde << "dd-MMM-yyyy   HH:MM:SS" << "05-ene-2024   14:07:09";
        QTest::newRow("minutos antes de segundos") << tarde << "mm:ss" << "07:09";
        // "nn" is minutes, a single "h" drops the leading zero, and "am/pm" keeps its lower case.
        QTest::newRow("am/pm minusculas") << tarde << "h:nn am/pm" << "2:07 pm";
        QTest::newRow("dic") << noche << "d-mmm-yy" << "25-dic-24";
        // "dddd" prints the full Spanish weekday and "mmmm" the full month; the quoted word is
        // copied as is.
        QTest::newRow("nombre largo") << noche << "dddd d \"de\" mmmm" << "miércoles 25 de diciembre";
        // "q" is the quarter of the year: June falls in the second.
        QTest::newRow("trimestre") << mediodia << "q" << "2";
    }
    void fechas() {
        QFETCH(QDateTime, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(FormatoFecha(valor, patron), esperado);
        QCOMPARE(Formato(valor, patron), esperado);
    }

    void mesesAbreviados() {
        const QStringList meses = {"ene", "feb", "mar", "abr", "may", "jun",
                                   "jul", "ago", "sep", "oct", "nov", "dic"};
        // Month m is compared with entry m - 1 of the list above.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(FormatoFecha(QDateTime(QDate(2023, m, 1), QTime(0, 0)), QStringLiteral("MMM")), meses[m - 1]);
    }

    // What Formato does with each kind of value.
    void valores_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        // A null, even one typed as double, prints empty rather than as zero.
        QTest::newRow("nulo") << QVariant() << "##,##0.00" << "";
        QTest::newRow("nulo tipado") << QVariant(QMetaType::fromType<double>()) << "0.00" << "";
        QTest::newRow("entero") << QVariant(42) << "0.00" << "42.00";
        // A true boolean is formatted as the number -1.
        QTest::newRow("verdadero") << QVariant(true) << "0" << "-1";
        // Numeric text is read back with its group commas, then formatted like a number.
        QTest::newRow("texto numerico") << QVariant("1,234.5") << "##,##0.00" << "1,234.50";
        QTest::newRow("texto no numerico") << QVariant("abc") << "##,##0.00" << "abc";
        QTest::newRow("texto vacio") << QVariant("") << "##,##0.00" << "";
        QTest::newRow("fecha") << QVariant(QDate(2024, 3, 1)) << "dd-MMM-yyyy" << "01-mar-2024";
        // Text holding an ISO date, alone or with a time after a blank, is read as a date when the
        // pattern is a date pattern.
        QTest::newRow("texto fecha ISO") << QVariant("2024-03-01") << "dd/mm/yyyy" << "01/03/2024";
        QTest::newRow("texto fecha y hora")
            << QVariant("2024-03-01 16:45:00") << "dd-MMM-yyyy HH:MM:SS AMPM" << "01-mar-2024 04:45:00 PM";
        // A number under a date pattern is a day count whose fraction is the time of day: the .5
        // here prints as 12:00.
        QTest::newRow("numero como fecha") << QVariant(45296.5) << "dd/mm/yyyy HH:MM" << "05/01/2024 12:00";
        QTest::newRow("hora") << QVariant(QTime(9, 5, 0)) << "HH:MM:SS AMPM" << "09:05:00 AM";
        // 2958465 is the highest day count expected to print as a date; 1e20 and -1e300 fall
        // outside and print as plain number text instead.
        QTest::newRow("ultimo dia como fecha") << QVariant(2958465.0) << "dd-mmm-yyyy" << "31-dic-9999";
        QTest::newRow("numero enorme como fecha") << QVariant(1e20) << "dd-mmm-yyyy" << "1e+20";
        QTest::newRow("numero bajo como fecha") << QVariant(-1e300) << "dd/mm/yyyy" << "-1e+300";
        // NaN and infinity print empty.
        QTest::newRow("no numero como fecha") << QVariant(std::nan("")) << "dd-mmm-yyyy" << "";
        QTest::newRow("infinito como fecha") << QVariant(HUGE_VAL) << "dd-mmm-yyyy HH:MM" << "";
    }
    void valores() {
        QFETCH(QVariant, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(Formato(valor, patron), esperado);
    }

    // A format built per value (a sign joined in) keeps the table of read
    // formats bounded, and a format read before still prints the same.
    void formatosAcotados() {
        // The output is taken before the loop so it can be compared after the table has been
        // filled and trimmed.
        const QString antes = Formato(1234.5, QStringLiteral("\"Q\" ##,##0.00"));
        // Each pattern differs by its quoted literal, so each is a new entry for the table of read
        // formats.
        for (int i = 0; i < 5000; ++i) Formato(i, QStringLiteral("\"S%1\" ##,##0.00").arg(i));
        QVERIFY(FormatosGuardados() <= 256);
        // Whether or not it is still kept, the first pattern must print the same when read again.
        QCOMPARE(Formato(1234.5, QStringLiteral("\"Q\" ##,##0.00")), antes);
        QCOMPARE(antes, QStringLiteral("Q 1,234.50"));
    }
};

ORV_TEST(TestFormato)
#include "tst_formato.moc"
