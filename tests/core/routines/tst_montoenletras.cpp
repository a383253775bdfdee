// Amounts in words for cheques.
#include <QtTest>
#include <stdexcept>

#include "core/montoenletras.h"
#include "support/testmain.h"

using namespace orv;

// MontoEnLetras writes the whole part in upper-case Spanish words and the cents as "NN/100"; the
// word-table helpers it builds on are checked slot by slot, and amounts it cannot write throw
// std::out_of_range.
class TestMontoEnLetras : public QObject {
    Q_OBJECT

private slots:
    void monto_data() {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("letras");
        // Rows are named by the amount with three decimals, so 1234.56 is the row "1234.560".
        auto fila = [](double m, const char* t) { QTest::addRow("%.3f", m) << m << QString::fromLatin1(t); };
        fila(0.5, "CERO CON 50/100");
        // One is written "UN", and 21 as the single word "VEINTIUN".
        fila(1, "UN CON 00/100");
        fila(15, "QUINCE CON 00/100");
        fila(16, "DIECISEIS CON 00/100");
        fila(20, "VEINTE CON 00/100");
        fila(21, "VEINTIUN CON 00/100");
        fila(45.75, "CUARENTA Y CINCO CON 75/100");
        // Exactly 100 is "CIEN"; above it, "CIENTO".
        fila(100, "CIEN CON 00/100");
        fila(101, "CIENTO UN CON 00/100");
        // Thousands keep their "UN": 1000 is "UN MIL".
        fila(1000, "UN MIL CON 00/100");
        fila(1234.56, "UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100");
        fila(100000, "CIEN MIL CON 00/100");
        // One million is the singular "MILLON"; more than one is "MILLONES".
        fila(1000000, "UN MILLON CON 00/100");
        fila(2500000, "DOS MILLONES QUINIENTOS MIL CON 00/100");
        // An empty thousands group adds no words: 21000001 has nothing between "MILLONES" and
        // "UN".
        fila(21000001, "VEINTIUN MILLONES UN CON 00/100");
        // A thousand millions is written "UN MIL MILLONES", with no word of its own.
        fila(1000000000, "UN MIL MILLONES CON 00/100");
        // Further shapes of a group.
        fila(0, "CERO CON 00/100");
        fila(10, "DIEZ CON 00/100");
        fila(30, "TREINTA CON 00/100");
        fila(31, "TREINTA Y UN CON 00/100");
        fila(110, "CIENTO DIEZ CON 00/100");
        fila(119, "CIENTO DIECINUEVE CON 00/100");
        fila(999, "NOVECIENTOS NOVENTA Y NUEVE CON 00/100");
        fila(1001, "UN MIL UN CON 00/100");
        fila(15015, "QUINCE MIL QUINCE CON 00/100");
        fila(1000100, "UN MILLON CIEN CON 00/100");
        fila(999999.99, "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE CON 99/100");
        fila(2147483647, "DOS MIL CIENTO CUARENTA Y SIETE MILLONES CUATROCIENTOS OCHENTA Y TRES MIL "
                         "SEISCIENTOS CUARENTA Y SIETE CON 00/100");
        // Rounding to the cent, a half going to the even cent.
        fila(10.125, "DIEZ CON 12/100");
        fila(10.375, "DIEZ CON 38/100");
        fila(2.675, "DOS CON 68/100");
        fila(1.005, "UN CON 00/100");
        fila(10.1251, "DIEZ CON 13/100");
        // 0.995 rounds to 100 cents, which carries into the whole part: "UN CON 00/100".
        fila(0.995, "UN CON 00/100");
        fila(99.999, "CIEN CON 00/100");
        // Negative amounts read CERO with the cents of the written amount.
        fila(-5.25, "CERO CON 25/100");
        fila(-0.001, "CERO CON 00/100");
    }
    void monto() {
        QFETCH(double, monto);
        QFETCH(QString, letras);
        QCOMPARE(MontoEnLetras(monto), letras);
    }

    // Every slot of the word tables.
    void tablasDePalabras() {
        const QStringList cientos = {"CIEN", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS", "QUINIENTOS",
                                     "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
        const QStringList decenas = {"DIEZ", "VEINTE", "TREINTA", "CUARENTA", "CINCUENTA",
                                     "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
        const QStringList unidades = {"UN", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
        const QStringList diezQuince = {"DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
        for (int i = 1; i <= 9; ++i) {
            QCOMPARE(Cientos(i), cientos[i - 1]);
            QCOMPARE(PalabraDecena(i, 0), decenas[i - 1]);
            QCOMPARE(Unidades(i), unidades[i - 1]);
        }
        for (int d = 10; d <= 15; ++d) QCOMPARE(DiezQuince(d), diezQuince[d - 10]);
        QCOMPARE(Cientos(0), QString());
        QCOMPARE(Unidades(0), QString());
        QCOMPARE(PalabraDecena(0, 5), QString());
        // With a units digit the tens word is a prefix to join: "DIECI", "VEINTI", or "CUARENTA Y
        // " with its trailing blank; a zero tens digit gives empty text.
        QCOMPARE(PalabraDecena(1, 7), QStringLiteral("DIECI"));
        QCOMPARE(PalabraDecena(2, 1), QStringLiteral("VEINTI"));
        QCOMPARE(PalabraDecena(4, 2), QStringLiteral("CUARENTA Y "));
        QCOMPARE(Centenas(0), QString());
        QCOMPARE(Centenas(100), QStringLiteral("CIEN"));
        // 128 is "CIENTO", a blank and the joined "VEINTIOCHO".
        QCOMPARE(Centenas(128), QStringLiteral("CIENTO VEINTIOCHO"));
    }

    // One blank between words, none doubled, whatever the amount.
    void unBlancoEntrePalabras() {
        // Steps of 7919 sample about 379 amounts below three million, crossing the thousand and
        // million groups.
        for (qint64 n = 1; n < 3000000; n += 7919) {
            const QString s = MontoEnLetras(double(n));
            QVERIFY2(!s.contains(QLatin1String("  ")) && !s.startsWith(' '), qPrintable(s));
        }
    }

    // Refused with a text the user can read (the window frame shows it).
    void fueraDeRango_data() {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        const QString grande = QStringLiteral("EL MONTO ES MAYOR QUE 999,999,999,999.99: NO SE PUEDE ESCRIBIR EN LETRAS");
        const QString noNumero = QStringLiteral("EL MONTO NO ES UN NUMERO: NO SE PUEDE ESCRIBIR EN LETRAS");
        QTest::newRow("un billon") << 1e12 << grande;
        // 999999999999.999 rounds to 10^12 at the cent and is refused like it.
        QTest::newRow("casi un billon, redondeado") << 999999999999.999 << grande;
        QTest::newRow("enorme") << 1e300 << grande;
        // NaN and infinity get their own text, not the size text.
        QTest::newRow("NaN") << qQNaN() << noNumero;
        QTest::newRow("infinito") << qInf() << noNumero;
    }
    void fueraDeRango() {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        // If nothing is thrown, visto stays empty and the comparison below fails.
        QString visto;
        try {
            MontoEnLetras(monto);
        } catch (const std::out_of_range& e) {
            visto = QString::fromUtf8(e.what());
        }
        QCOMPARE(visto, texto);
        // The largest amount allowed is still written.
        QCOMPARE(MontoEnLetras(999999999999.99).left(25), QStringLiteral("NOVECIENTOS NOVENTA Y NUE"));
    }
};

ORV_TEST(TestMontoEnLetras)
#include "tst_montoenletras.moc"
