// The picture formats of printed fields, as one table of value, format and
// the text it must print.
#include "platform/base/formato.h"
#include "support/testmain.h"

#include <algorithm>
#include <cmath>

using orv::Formatear;

// One data table drives Formatear over numbers, numeric and other text, null, dates and times;
// cotaDeNumerosPlanos checks the length bound CotaNumero gives for plain number formats against
// what FormatoNumero prints.
class FormatoTest : public QObject {
    Q_OBJECT
private slots:
    void tabla_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        // Taking a QVariant lets rows pass doubles, qint64, ints, QString, QDate, QDateTime or
        // QTime through the same column.
        auto fila = [](const char* nombre, QVariant v, const QString& f, const QString& e) {
            QTest::newRow(nombre) << v << f << e;
        };
        // Numbers: grouping, rounding half away from zero on 15 digits.
        fila("montos", 1234567.891, "#,##0.00", "1,234,567.89");
        fila("negativo", -1234.5, "#,##0.00", "-1,234.50");
        fila("cero", 0.0, "#,##0.00", "0.00");
        fila("redondeo decimal", 1.005, "0.00", "1.01");
        // 0.125 has an exact binary form, so this row is a true half, and it goes up to 0.13.
        fila("medio hacia arriba", 0.125, "#,##0.00", "0.13");
        fila("negativo que redondea a cero", -0.001, "#,##0.00", "0.00");
        // 999.5 rounds to 1000, which needs a group separator the unrounded value lacked.
        fila("entero que sube de grupo", 999.5, "#,##0", "1,000");
        fila("entero de la base", qint64(1234567), "#,##0", "1,234,567");
        fila("precio unitario", 2.5, "##,##0.0000", "2.5000");
        // 0.155 times 100 is 15.5, which rounds to 16.
        fila("porcentaje", 0.155, "0%", "16%");
        fila("solo almohadillas", 0.5, "#,###.##", ".5");
        fila("sin decimales pedidos", 5.0, "#,###.##", "5.");
        fila("escala de miles", 1234567.0, "#,##0,", "1,235");
        fila("seccion negativa", -3.0, "0.00;(0.00)", "(3.00)");
        // A third section, here a quoted "-", is what a zero prints.
        fila("seccion de cero", 0.0, "0.00;(0.00);\"-\"", "-");
        fila("literal de moneda", 1234.5, "\"$\" ##,##0.0000", "$ 1,234.5000");
        fila("literal con negativo", -5.0, "\"Q\" ##,##0.00", "-Q 5.00");
        fila("escape", 7.0, "0\\x", "7x");
        // Text "12.345" is read as a number and rounded half up to "12.35".
        fila("texto numerico", QString("12.345"), "0.00", "12.35");
        fila("texto no numerico", QString("ABC"), "#,##0.00", "ABC");
        fila("nulo", QVariant(), "#,##0.00", "");
        fila("sin formato, real", 1234.5, "", "1234.5");
        // Without a format an integer prints with no decimals and a double with only the decimals
        // it needs.
        fila("sin formato, entero", 7, "", "7");
        // The named format "Standard" prints with group commas and two decimals.
        fila("con nombre", 1234.5, "Standard", "1,234.50");
        // Dates: Spanish month names in either letter case of the pattern.
        fila("fecha corta", QDate(2025, 3, 5), "dd-mmm-yyyy", "05-mar-2025");
        fila("dia sin cero", QDate(2025, 3, 5), "d-mmm-yyyy", "5-mar-2025");
        fila("mes en mayusculas", QDate(2024, 12, 31), "dd-MMM-yyyy", "31-dic-2024");
        fila("fecha y hora del pie", QDateTime(QDate(2025, 1, 7), QTime(14, 5, 9)),
             "dd-MMM-yyyy   HH:MM:SS", "07-ene-2025   14:05:09");
        // "nn" is minutes, and hour 13 prints as 01 with PM.
        fila("doce horas", QDateTime(QDate(2025, 1, 7), QTime(13, 30)), "dd/mm/yyyy hh:nn AM/PM",
             "07/01/2025 01:30 PM");
        // ISO text with a 'T' between date and time is read as a date.
        fila("texto ISO", QString("2025-08-01T10:00:00"), "dd-mmm-yyyy", "01-ago-2025");
        fila("mes largo", QDate(2025, 8, 1), "mmmm \"de\" yyyy", "agosto de 2025");
        fila("dia de la semana", QDate(2025, 8, 1), "ddd dd", "vie 01");
        fila("minutos antes de segundos", QTime(8, 7, 6), "mm:ss", "07:06");
        // A date without a format prints as dd/mm/yyyy.
        fila("fecha sin formato", QDate(2025, 8, 1), "", "01/08/2025");
    }
    void tabla() {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(Formatear(valor, formato), esperado);
    }

    // The most characters a plain number format can print, told from the
    // number's plain text, is never fewer than it prints: over magnitudes,
    // signs, rounding that carries into a new digit and the written forms a
    // grid cell holds. Formats that are not plain give no bound.
    void cotaDeNumerosPlanos() {
        // Percent, quoted or trailing literals, sections, a trailing scaling comma, a date
        // pattern, a leading comma and the empty format all give no bound.
        for (const char* f : {"%", "0%", "\"$\" #,##0", "0.00;(0.00)", "#,##0,", "dd/mm/yyyy", "0.0x", ",##0", ""})
            QVERIFY2(!orv::CotaNumero::De(QString::fromLatin1(f)), f);
        const auto cota = orv::CotaNumero::De(QStringLiteral("#,###.##"));
        QVERIFY(cota);
        // Largo gives no length for text that is not plain decimal notation: an exponent, letters,
        // empty text, a lone or plus sign, a second point or an inner minus.
        for (const char* t : {"1e+20", "abc", "", "-", "1.2.3", "+5", "12-3"}) QVERIFY2(!cota->Largo(QString::fromLatin1(t)), t);

        const QStringList formatos{"#,###.##", "##,##0.00", "#,##0", "0", "0.0000", "#,##0.0#", "000.##"};
        // The fixed values sit where rounding carries into a new digit, such as 9.995 and
        // 999999.5; the loop adds 399 more, spread over many magnitudes by powers of 1.37.
        QVector<double> valores{0, 0.5, 0.999, 9.995, 999.995, 999999.5, 1234567.891, 70000, 0.001, 5, 100, 99999.9999};
        for (int i = 1; i < 400; ++i) valores << std::pow(1.37, i % 60) * (i % 7 + 0.123) / (i % 3 + 1);
        const int n = valores.size();
        // n is taken before the loop so only the original values are negated, doubling the list.
        for (int i = 0; i < n; ++i) valores << -valores[i];
        for (const QString& f : formatos) {
            const auto c = orv::CotaNumero::De(f);
            QVERIFY2(c, qPrintable(f));
            // Each value is written the four ways a grid cell may hold it: 15 significant digits,
            // which may use an exponent, and fixed with 0, 3 and 6 decimals.
            for (double v : valores)
                for (const QString& crudo : {QString::number(v, 'g', 15), QString::number(v, 'f', 0), QString::number(v, 'f', 3),
                                             QString::number(v, 'f', 6)}) {
                    const auto l = c->Largo(crudo);
                    if (!l) {
                        // Only exponent text may go without a bound; any other text that gets none
                        // fails here.
                        QVERIFY2(crudo.contains(u'e'), qPrintable(crudo));
                        continue;
                    }
                    // Printing from the same text that was measured means the bound and the print
                    // see one number.
                    const QString impreso = orv::FormatoNumero(crudo.toDouble(), f);
                    const auto contar = [&impreso](auto pred) { return int(std::count_if(impreso.begin(), impreso.end(), pred)); };
                    const QString caso = f + QStringLiteral(" ") + crudo + QStringLiteral(" -> ") + impreso;
                    // Each kind of character printed must stay within its own count in the bound,
                    // not just within the total.
                    QVERIFY2(contar([](QChar ch) { return ch.isDigit(); }) <= l->cifras, qPrintable(caso));
                    QVERIFY2(contar([](QChar ch) { return ch == u','; }) <= l->miles, qPrintable(caso));
                    QVERIFY2(contar([](QChar ch) { return ch == u'.'; }) <= l->puntos, qPrintable(caso));
                    QVERIFY2(contar([](QChar ch) { return ch == u'-'; }) <= l->signos, qPrintable(caso));
                    // A plain format prints nothing but digits, commas, points and a minus.
                    QCOMPARE(contar([](QChar ch) { return !ch.isDigit() && ch != u',' && ch != u'.' && ch != u'-'; }), 0);
                }
        }
    }
};

ORV_TEST(FormatoTest)
#include "tst_formato_impreso.moc"
