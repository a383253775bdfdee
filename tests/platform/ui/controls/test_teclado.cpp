/*
 * Checks the keyboard filters at two levels. First come the functions that take a key code by
 * reference and rewrite it, where 0 means the key is dropped. Then come widgets given a chain of
 * them through FiltrarTeclas, which receive typed characters only as the chain leaves them.
 * Character events are built by hand with the character as text, and named keys go through QTest.
 * The ANSI code conversions and SeleccionarAlEnfocar, which selects a field's text when it gains
 * focus, are checked too.
 */
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include "platform/ui/controls/teclado.h"
#include "support/testmain.h"

using namespace orv;

namespace {

// Types one character into a widget as the keyboard would.
void teclear(QWidget* w, QChar ch) {
    // Key code 0 with the character as text, so the filters act on the text; the release follows
    // so the widget gets the full pair.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
}

void teclear(QWidget* w, const QString& texto) {
    for (QChar ch : texto) teclear(w, ch);
}

}  // namespace

class TestTeclado : public QObject {
    Q_OBJECT
private slots:
    void filtros_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("entra");
        QTest::addColumn<int>("sale");
        // decimal field: SoloNumerosDecimales then ValidarPuntoDecimal
        QTest::newRow("dec digit") << "dec" << "" << 55 << 55;
        // "12" has no point yet, so a point (46) passes.
        QTest::newRow("dec first point") << "dec" << "12" << 46 << 46;
        QTest::newRow("dec second point") << "dec" << "1.2" << 46 << 0;
        // A point anywhere in the text refuses another, even before the first digit.
        QTest::newRow("dec point anywhere") << "dec" << ".5" << 46 << 0;
        QTest::newRow("dec minus") << "dec" << "" << 45 << 0;
        QTest::newRow("dec comma") << "dec" << "" << 44 << 0;
        QTest::newRow("dec letter") << "dec" << "" << 97 << 0;
        // Backspace (8) passes the decimal chain even when the text already holds a point.
        QTest::newRow("dec backspace") << "dec" << "1.2" << 8 << 8;
        QTest::newRow("dec enter") << "dec" << "" << 13 << 13;
        QTest::newRow("dec esc") << "dec" << "" << 27 << 27;
        QTest::newRow("int digit") << "int" << "" << 48 << 48;
        QTest::newRow("int backspace") << "int" << "" << 8 << 8;
        // Enter (13) and Esc (27) pass the decimal filter but SoloEnteros turns them to 0.
        QTest::newRow("int enter") << "int" << "" << 13 << 0;
        QTest::newRow("int esc") << "int" << "" << 27 << 0;
        QTest::newRow("int point") << "int" << "" << 46 << 0;
        QTest::newRow("upper a") << "upper" << "" << 97 << 65;
        QTest::newRow("upper z") << "upper" << "" << 122 << 90;
        // ñ (241) becomes Ñ (209), but á (225) stays as it is: accented vowels are not converted.
        QTest::newRow("upper enie") << "upper" << "" << 241 << 209;
        QTest::newRow("upper a acute") << "upper" << "" << 225 << 225;
        QTest::newRow("upper already") << "upper" << "" << 66 << 66;
        // '{' (123), just past 'z', is left alone.
        QTest::newRow("upper brace") << "upper" << "" << 123 << 123;
        QTest::newRow("lower A") << "lower" << "" << 65 << 97;
        QTest::newRow("lower ENIE") << "lower" << "" << 209 << 241;
        QTest::newRow("lower E acute") << "lower" << "" << 201 << 201;
        // '@' (64), just below 'A', is left alone.
        QTest::newRow("lower at") << "lower" << "" << 64 << 64;
    }
    void filtros() {
        QFETCH(QString, filtro);
        QFETCH(QString, texto);
        QFETCH(int, entra);
        QFETCH(int, sale);
        // The decimal case runs both checks on the same key, the character class first, then the
        // point.
        int key = entra;
        if (filtro == "dec") {
            SoloNumerosDecimales(key);
            ValidarPuntoDecimal(texto, key);
        } else if (filtro == "int") {
            SoloEnteros(key);
        } else if (filtro == "upper") {
            KeyMayusculas(key);
        } else {
            KeyMinusculas(key);
        }
        QCOMPARE(key, sale);
    }

    void codigosAnsi() {
        QCOMPARE(CodigoAnsi(QChar(0x00F1)), 241);
        // The euro sign has a single-byte code of 0x80 and maps back. A character with no
        // single-byte code gives a value above 255.
        QCOMPARE(CodigoAnsi(QChar(0x20AC)), 0x80);  // euro sign
        QCOMPARE(CaracterAnsi(0x80), QChar(0x20AC));
        QVERIFY(CodigoAnsi(QChar(0x4E2D)) > 255);
    }

    // Typed characters go through the chain; the field receives the result.
    void campoDecimal() {
        QLineEdit le;
        FiltrarTeclas(&le, {Filtro::Decimal});
        // The letter, the second point, the minus and the comma are dropped, leaving "12.345".
        teclear(&le, "1a2.3.4-,5");
        QCOMPARE(le.text(), QString("12.345"));
        // With the point selected, a typed point is still refused.
        le.setSelection(2, 1);
        teclear(&le, ".");
        QCOMPARE(le.text(), QString("12.345"));
        // Backspace deletes the selected point.
        QTest::keyClick(&le, Qt::Key_Backspace);
        QCOMPARE(le.text(), QString("12345"));
    }

    void enterPasaPorDecimalYNoPorEntero() {
        QLineEdit dec, ent;
        FiltrarTeclas(&dec, {Filtro::Decimal});
        FiltrarTeclas(&ent, {Filtro::Entero});
        QSignalSpy spyDec(&dec, &QLineEdit::returnPressed);
        QSignalSpy spyEnt(&ent, &QLineEdit::returnPressed);
        // Only the decimal chain lets Return through, so only that field emits returnPressed.
        QTest::keyClick(&dec, Qt::Key_Return);
        QTest::keyClick(&ent, Qt::Key_Return);
        QCOMPARE(spyDec.count(), 1);
        QCOMPARE(spyEnt.count(), 0);
    }

    void mayusculasYMinusculas() {
        QLineEdit may, min;
        FiltrarTeclas(&may, {Filtro::Mayusculas});
        FiltrarTeclas(&min, {Filtro::Minusculas});
        // Space and accented vowels pass unchanged in both directions.
        teclear(&may, QString::fromUtf8("peña áb"));
        teclear(&min, QString::fromUtf8("PEÑA ÁB"));
        QCOMPARE(may.text(), QString::fromUtf8("PEÑA áB"));
        QCOMPARE(min.text(), QString::fromUtf8("peña Áb"));
    }

    void ningunaDescartaTodo() {
        QLineEdit le;
        le.setText("G01");
        // The cursor sits at the end, so an unfiltered backspace would remove the '1'.
        le.end(false);
        FiltrarTeclas(&le, {Filtro::Ninguna});
        teclear(&le, "x1");
        QTest::keyClick(&le, Qt::Key_Backspace);
        QCOMPARE(le.text(), QString("G01"));
    }

    void pegadoSinFiltro() {
        QLineEdit le;
        FiltrarTeclas(&le, {Filtro::Entero});
        QApplication::clipboard()->setText("ab-1");
        // Pasting bypasses the filter, so "ab-1" lands whole in an integer field.
        QTest::keyClick(&le, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(le.text(), QString("ab-1"));
    }

    void filtroPropioYReemplazo() {
        QLineEdit le;
        FiltrarTeclas(&le, {Filtro::Entero});
        // A second call replaces the chain; an empty chain removes it.
        FiltrarTeclas(&le, [](QWidget*, int& key) {
            if (key == 'x') key = 'y';
        });
        teclear(&le, "x.");
        QCOMPARE(le.text(), QString("y."));
        FiltrarTeclas(&le, {});
        teclear(&le, "x");
        QCOMPARE(le.text(), QString("y.x"));
    }

    void seleccionAlEnfocar() {
        QWidget w;
        auto* uno = new QLineEdit("primero", &w);
        auto* multi = new QPlainTextEdit(&w);
        multi->setPlainText("linea uno\nlinea dos\nlinea tres");
        SeleccionarAlEnfocar(uno);
        SeleccionarAlEnfocar(multi);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        uno->setCursorPosition(2);
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(uno, &in);
        // Retried, so a selection made after the focus event returns still counts.
        QTRY_COMPARE(uno->selectedText(), QString("primero"));

        QTextCursor c = multi->textCursor();
        // Position 13 lies in "linea dos", which starts at 10; that whole line should be selected.
        c.setPosition(13);  // inside the second line
        multi->setTextCursor(c);
        QApplication::sendEvent(multi, &in);
        QTRY_COMPARE(multi->textCursor().selectedText(), QString("linea dos"));
    }
};

ORV_TEST(TestTeclado)
#include "test_teclado.moc"
