// The value routines: reading numbers back, nulls, fixed-width texts, e-mail
// addresses, comma lists, random draws and month names.
#include <QtTest>

#include "core/funciones.h"
#include "platform/db/recordset.h"
#include "support/testmain.h"

using namespace orv;

// Each routine is checked over its odd inputs; enListaComas also checks that the shared Contador
// is written.
class TestFunciones : public QObject {
    Q_OBJECT

private slots:
    void valNumero_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("esperado");
        // Group commas are skipped, not read as separators.
        QTest::newRow("miles y decimales") << QVariant(QStringLiteral("1,234.50")) << 1234.5;
        QTest::newRow("texto vacio") << QVariant(QString()) << 0.0;
        // A null, typed or not, reads as zero.
        QTest::newRow("nulo") << QVariant() << 0.0;
        QTest::newRow("nulo tipado") << QVariant(QMetaType::fromType<QString>()) << 0.0;
        // Reading stops at the first character that cannot continue a number: "12abc" gives 12 and
        // "abc" gives 0.
        QTest::newRow("numero y letras") << QVariant(QStringLiteral("12abc")) << 12.0;
        QTest::newRow("solo letras") << QVariant(QStringLiteral("abc")) << 0.0;
        // Blanks, tabs and line feeds are skipped anywhere, even between digits: " \t\n4\t2" gives
        // 42.
        QTest::newRow("blanco entre digitos") << QVariant(QStringLiteral("1 000")) << 1000.0;
        QTest::newRow("tab y salto") << QVariant(QStringLiteral(" \t\n4\t2")) << 42.0;
        QTest::newRow("negativo") << QVariant(QStringLiteral("-7.5")) << -7.5;
        QTest::newRow("signo mas") << QVariant(QStringLiteral("+3.25")) << 3.25;
        // A comma is skipped rather than taken as a decimal mark: "1,5" reads as 15.
        QTest::newRow("coma no es decimal") << QVariant(QStringLiteral("1,5")) << 15.0;
        // A second point ends the number: "1.2.3" gives 1.2.
        QTest::newRow("segundo punto corta") << QVariant(QStringLiteral("1.2.3")) << 1.2;
        QTest::newRow("exponente E") << QVariant(QStringLiteral("1.5E2")) << 150.0;
        // 'd' also marks an exponent, and an exponent without digits is dropped: "2d-1" gives 0.2
        // and "7e" gives 7.
        QTest::newRow("exponente d") << QVariant(QStringLiteral("2d-1")) << 0.2;
        QTest::newRow("exponente sin digitos") << QVariant(QStringLiteral("7e")) << 7.0;
        // "&H" reads hexadecimal and "&o" octal; four hex digits are read as a signed 16-bit
        // value, so "&HFFFF" gives -1.
        QTest::newRow("hexadecimal") << QVariant(QStringLiteral("&HFF")) << 255.0;
        QTest::newRow("hexadecimal 16 bits") << QVariant(QStringLiteral("&HFFFF")) << -1.0;
        QTest::newRow("octal") << QVariant(QStringLiteral("&o17")) << 15.0;
        // A carriage return, unlike a tab or line feed, ends the number: "1\r2" gives 1.
        QTest::newRow("retorno corta") << QVariant(QStringLiteral("1\r2")) << 1.0;
        // Sixteen hex digits read unsigned, as 2^64 - 1 and not as a negative value; a 1 followed
        // by 39 zeros is 16^39, that is 2^156; 400 digits give 0.
        QTest::newRow("hexadecimal de 16 cifras") << QVariant(QStringLiteral("&HFFFFFFFFFFFFFFFF")) << 18446744073709551615.0;
        QTest::newRow("hexadecimal de 40 cifras") << QVariant(QStringLiteral("&H1000000000000000000000000000000000000000")) << 0x1p156;
        QTest::newRow("hexadecimal sin fin") << QVariant(QStringLiteral("&H") + QString(400, 'F')) << 0.0;
        QTest::newRow("numero") << QVariant(2.75) << 2.75;
        QTest::newRow("entero") << QVariant(-12) << -12.0;
    }
    void valNumero() {
        QFETCH(QVariant, valor);
        QFETCH(double, esperado);
        QCOMPARE(ValNumero(valor), esperado);
    }

    void nz() {
        // With no default given, a null comes back as empty text.
        QCOMPARE(Nz(QVariant(), QString()), QVariant(QString()));
        QCOMPARE(Nz(QVariant()).toString(), QString());
        // A typed null counts as null; a zero does not.
        QCOMPARE(Nz(QVariant(QMetaType::fromType<QString>()), 5), QVariant(5));
        QCOMPARE(Nz(QVariant(0), 7), QVariant(0));
        // An empty text is a value, not a null.
        QCOMPARE(Nz(QVariant(QStringLiteral("")), QStringLiteral("x")), QVariant(QStringLiteral("")));
        // A Campo is looked through to its value: a null takes the default and 3.5 is kept.
        QCOMPARE(Nz(Campo(QVariant()), QStringLiteral("r")), QVariant(QStringLiteral("r")));
        QCOMPARE(Nz(Campo(QVariant(3.5)), 0), QVariant(3.5));
    }

    void alinearTexto_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("lado");
        QTest::addColumn<QString>("esperado");
        // The value is trimmed; "D" puts the text at the left and pads on the right, and any other
        // side, even lower-case "d", pads on the left.
        QTest::newRow("D a la izquierda") << QVariant(" USD ") << 5 << "D" << "USD  ";
        QTest::newRow("I a la derecha") << QVariant(" USD ") << 5 << "I" << "  USD";
        QTest::newRow("d minuscula no es D") << QVariant("USD") << 5 << "d" << "  USD";
        // A number is turned into text first: 12.5 fills 7 places as three blanks and "12.5".
        QTest::newRow("numero") << QVariant(12.5) << 7 << "I" << "   12.5";
        QTest::newRow("justo") << QVariant("ABCDE") << 5 << "D" << "ABCDE";
        // Text longer than the width is returned whole, not cut.
        QTest::newRow("mas largo que el ancho") << QVariant("ABCDEFG") << 5 << "I" << "ABCDEFG";
        // A null gives only blanks, as many as the width.
        QTest::newRow("nulo") << QVariant() << 3 << "D" << "   ";
    }
    void alinearTexto() {
        QFETCH(QVariant, valor);
        QFETCH(int, ancho);
        QFETCH(QString, lado);
        QFETCH(QString, esperado);
        QCOMPARE(AlinearTexto(valor, ancho, lado), esperado);
    }

    void emailValido_data() {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<bool>("valido");
        QTest::newRow("comun") << "compras@orvanta.com.gt" << true;
        // An empty part before '@' and two points in a row before it are both accepted.
        QTest::newRow("sin parte local") << "@orvanta.com" << true;
        QTest::newRow("dos puntos antes de la arroba") << "a..b@orvanta.com" << true;
        QTest::newRow("punto justo despues del siguiente") << "a@b.c" << true;
        QTest::newRow("vacio") << "" << false;
        // A blank, a missing or second '@', a point at the end, right before or right after '@',
        // no point after it, or two points in a row after it each make the address invalid.
        QTest::newRow("con blanco") << "ana perez@orvanta.com" << false;
        QTest::newRow("sin arroba") << "orvanta.com" << false;
        QTest::newRow("dos arrobas") << "a@b@orvanta.com" << false;
        QTest::newRow("termina en punto") << "a@orvanta.com." << false;
        QTest::newRow("punto antes de arroba") << "ana.@orvanta.com" << false;
        QTest::newRow("punto despues de arroba") << "ana@.orvanta.com" << false;
        QTest::newRow("sin punto tras la arroba") << "ana@orvanta" << false;
        QTest::newRow("dos puntos tras la arroba") << "ana@orvanta..com" << false;
    }
    void emailValido() {
        QFETCH(QString, direccion);
        QFETCH(bool, valido);
        QCOMPARE(EmailValido(direccion), valido);
    }

    void enListaComas_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("esta");
        QTest::newRow("primero") << "A,B,C" << "A" << true;
        QTest::newRow("ultimo") << "A,B,C" << "C" << true;
        // Items are compared whole and case-sensitively with their blanks kept: "A, B" holds " B"
        // but not "B".
        QTest::newRow("mayusculas cuentan") << "A,B" << "a" << false;
        QTest::newRow("blanco es parte del item") << "A, B" << "B" << false;
        QTest::newRow("item con blanco") << "A, B" << " B" << true;
        // An empty list is one empty item, and ",," holds an empty item between the commas.
        QTest::newRow("lista vacia tiene item vacio") << "" << "" << true;
        QTest::newRow("dos comas seguidas") << "A,,B" << "" << true;
        QTest::newRow("sin item vacio") << "A,B" << "" << false;
        // A value that only begins an item is not found.
        QTest::newRow("parte de un item") << "AB,C" << "A" << false;
    }
    void enListaComas() {
        QFETCH(QString, lista);
        QFETCH(QString, valor);
        QFETCH(bool, esta);
        // The sentinel shows EnListaComas overwrites the global Contador, so a caller using
        // Contador across this call loses its value.
        Contador = -99;
        QCOMPARE(EnListaComas(lista, valor), esta);
        QVERIFY(Contador != -99);  // the shared counter is left changed
    }

    void aleatorioEnRango() {
        bool vioMinimo = false, vioMaximo = false;
        for (int i = 0; i < 20000; ++i) {
            // Both bounds are inclusive; 20000 draws over 89 values make it practically certain
            // both ends appear.
            const short v = Aleatorio(11, 99);
            QVERIFY2(v >= 11 && v <= 99, qPrintable(QString::number(v)));
            vioMinimo |= v == 11;
            vioMaximo |= v == 99;
        }
        QVERIFY(vioMinimo && vioMaximo);
        // Equal bounds return that bound.
        QCOMPARE(Aleatorio(5, 5), short(5));
    }

    void nombreMes() {
        // Spanish names are padded with blanks to ten characters except October, which has nine as
        // checked below; English names are not padded.
        const QStringList es = {"Enero     ", "Febrero   ", "Marzo     ", "Abril     ", "Mayo      ",
                                "Junio     ", "Julio     ", "Agosto    ", "Septiembre", "Octubre  ",
                                "Noviembre ", "Diciembre "};
        const QStringList en = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
        for (short m = 1; m <= 12; ++m) {
            QCOMPARE(NombreMes(m, true), es[m - 1]);
            QCOMPARE(NombreMes(m, false), en[m - 1]);
        }
        QCOMPARE(NombreMes(10, true).size(), 9);
        // Month 0, 13 and negative months return empty text in both languages.
        for (short m : {short(0), short(13), short(-1)}) {
            QCOMPARE(NombreMes(m, true), QString());
            QCOMPARE(NombreMes(m, false), QString());
        }
    }
};

ORV_TEST(TestFunciones)
#include "tst_funciones.moc"
