/*
 * Tests the form controls one at a time, each slot building its own control and driving it through
 * its public calls, signals and typed keys. DataCombo rows carry extra columns split from a
 * semicolon list, and only a pick in the list emits ItemChange. MaskedEdit keeps a masked text and
 * a digits-only clip text, and can show a date format while unfocused. DatePicker prints Spanish
 * month names, parses typed dates and opens a calendar placed on screen. The rest cover timer
 * interval limits, toolbar keys, status bar panel widths, hidden tabs and popup menu entries.
 */
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "platform/ui/controls/controls.h"
#include "platform/ui/medidas.h"
#include "support/testmain.h"

using namespace orv;

class TestControles : public QObject {
    Q_OBJECT
private slots:
    // ------------------------------------------------------------ DataCombo

    void comboColumnasYTexto() {
        DataCombo cb("TipoOrden");
        QCOMPARE(cb.objectName(), QString("TipoOrden"));
        // fill takes pairs of text and value; AddItem splits one string on ';' into columns, here
        // three.
        cb.fill({{"L - Local", "L"}, {"I - Importacion", "I"}});
        cb.AddItem("X - Interna;X;extra");
        QCOMPARE(cb.ListCount(), 3);
        // After filling, no row is chosen, so Row is -1 and every column reads empty.
        QCOMPARE(cb.Row(), -1);
        QCOMPARE(cb.Columns(1), QString());

        // Row 2 is the one AddItem added; its columns 1 and 2 hold "X" and "extra".
        cb.setCurrentRow(2);
        QCOMPARE(cb.Text(), QString("X - Interna"));
        QCOMPARE(cb.Columns(1), QString("X"));
        QCOMPARE(cb.Columns(2), QString("extra"));

        // A text of a row chooses it; any other text stands without a row.
        cb.setText("I - Importacion");
        QCOMPARE(cb.Columns(1), QString("I"));
        cb.setText("Todos");
        QCOMPARE(cb.Text(), QString("Todos"));
        QCOMPARE(cb.Row(), -1);
        QCOMPARE(cb.Columns(0), QString());
        // Adding rows leaves that text alone.
        cb.AddItem("Z;Z");
        QCOMPARE(cb.Text(), QString("Todos"));

        // A new fill starts afresh: list, text and Tag.
        SetTag(&cb, "L");
        cb.fill({{"A", "1"}});
        QCOMPARE(cb.ListCount(), 1);
        QCOMPARE(cb.Text(), QString());
        QCOMPARE(Tag(&cb), QString());
    }

    void comboAvisaSoloAlUsuario() {
        DataCombo cb;
        cb.fill({{"Uno", "1"}, {"Dos", "2"}});
        // Setting the row or text in code emits nothing. activated(1) stands for a user pick and
        // emits ItemChange with row 1.
        QSignalSpy spy(&cb, &DataCombo::ItemChange);
        cb.setCurrentRow(0);
        cb.setText("Dos");
        QCOMPARE(spy.count(), 0);
        emit cb.activated(1);  // what a pick in the list sends
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
    }

    // ------------------------------------------------------------ MaskedEdit

    void mascaraTextoYClipText_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clip");
        // Each row gives the mask, the text typed in, the expected Text, and the expected
        // ClipText, which holds the digits alone.
        QTest::newRow("date typed") << "##-##-####" << "05032024" << "05-03-2024" << "05032024";
        QTest::newRow("date masked form") << "##-##-####" << "05-03-2024" << "05-03-2024" << "05032024";
        QTest::newRow("nothing") << "##-##-####" << "" << "" << "";
        // "1203" fills only the day and month; the missing digits show as underscores in Text but
        // are left out of ClipText.
        QTest::newRow("part") << "##/##/####" << "1203" << "12/03/____" << "1203";
        QTest::newRow("account") << "#-#-##-##-###" << "123456789" << "1-2-34-56-789" << "123456789";
        QTest::newRow("account laid out") << "#-#-##-##-###" << "1-2-34" << "1-2-34-__-___" << "1234";
    }
    void mascaraTextoYClipText() {
        QFETCH(QString, mascara);
        QFETCH(QString, entrada);
        QFETCH(QString, text);
        QFETCH(QString, clip);
        MaskedEdit m;
        m.setMask(mascara);
        m.setText(entrada);
        QCOMPARE(m.Text(), text);
        QCOMPARE(m.ClipText(), clip);
    }

    void mascaraTecleada() {
        MaskedEdit m("Fecha");
        m.setMask("##-##-####");
        QCOMPARE(m.displayText(), QString("__-__-____"));
        // The x is rejected and the digits carry on. 31-02-2024 is masked text but no real date,
        // so Fecha is invalid.
        QTest::keyClicks(&m, "3102x2024");
        QCOMPARE(m.Text(), QString("31-02-2024"));
        QVERIFY(!m.Fecha().isValid());  // no such day
        m.setText("29022024");
        QCOMPARE(m.Fecha(), QDate(2024, 2, 29));
        m.Clear();
        QCOMPARE(m.Text(), QString());
    }

    // Away from the focus a valid date shows in the display format; the
    // text stays the masked one.
    void mascaraConFormatoDeFecha() {
        QWidget w;
        auto* m = new MaskedEdit("FDP", &w);
        // The second widget exists so focus can be moved away from the masked field.
        auto* otro = new QLineEdit(&w);
        m->setMask("##-##-####");
        m->setFormatoFecha("dd-MMM-yyyy");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        otro->setFocus();
        m->setFecha(QDate(2024, 9, 5));
        QCOMPARE(m->displayText(), QString("05-sep-2024"));
        QCOMPARE(m->Text(), QString("05-09-2024"));
        m->setFocus();
        QTRY_COMPARE(m->displayText(), QString("05-09-2024"));
        otro->setFocus();
        QTRY_COMPARE(m->displayText(), QString("05-sep-2024"));
        // Written as a plain line edit (a lookup does so) while the format shows.
        static_cast<QLineEdit*>(m)->setText("01012025");
        QCOMPARE(m->Text(), QString("01-01-2025"));
        QCOMPARE(m->displayText(), QString("01-ene-2025"));
    }

    // ------------------------------------------------------------ DatePicker

    void fechaConMesesEnEspanol() {
        DatePicker d("fDel");
        // A new picker starts at today's date.
        QCOMPARE(d.Value(), QDate::currentDate());
        const QStringList meses{"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
        for (int m = 1; m <= 12; ++m) {
            d.setValue(QDate(2024, m, 3));
            QCOMPARE(d.Text(), QString("03-%1-2024").arg(meses[m - 1]));
        }
        d.setCustomFormat("dd-MM-yyyy");
        QCOMPARE(d.editor()->text(), QString("03-12-2024"));
    }

    void fechaTecleada() {
        DatePicker d;
        d.setValue(QDate(2024, 1, 15));
        QSignalSpy spy(&d, &DatePicker::Change);
        // A one-digit day and a capitalised month are accepted; the editor rewrites them as
        // "07-ago-2023" and Change fires once.
        d.editor()->setText("7-Ago-2023");
        emit d.editor()->editingFinished();
        QCOMPARE(d.Value(), QDate(2023, 8, 7));
        QCOMPARE(d.editor()->text(), QString("07-ago-2023"));
        QCOMPARE(spy.count(), 1);
        // No date: the previous one comes back.
        d.editor()->setText("31-02-2023");
        emit d.editor()->editingFinished();
        QCOMPARE(d.Value(), QDate(2023, 8, 7));
        QCOMPARE(d.editor()->text(), QString("07-ago-2023"));
        QCOMPARE(spy.count(), 1);
        // Up steps the month when the caret is on it.
        d.editor()->setCursorPosition(4);
        QTest::keyClick(d.editor(), Qt::Key_Up);
        QCOMPARE(d.Value(), QDate(2023, 9, 7));
    }

    void calendarioDesplegable() {
        QWidget w;
        auto* d = new DatePicker("fAl", &w);
        d->setValue(QDate(2024, 3, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy cierre(d, &DatePicker::CloseUp);
        // The calendar opens on the current value. A click sets the value, and CloseUp may come
        // later, hence QTRY_COMPARE.
        d->abrirCalendario();
        QCalendarWidget* cal = d->calendario();
        QVERIFY(cal);
        QCOMPARE(cal->selectedDate(), QDate(2024, 3, 10));
        emit cal->clicked(QDate(2024, 3, 22));
        QCOMPARE(d->Value(), QDate(2024, 3, 22));
        QTRY_COMPARE(cierre.count(), 1);
    }

    // A date field at the screen's lower right corner: its calendar opens
    // above it, inside the screen.
    void calendarioDentroDeLaPantalla() {
        QWidget w(nullptr, Qt::FramelessWindowHint);
        auto* d = new DatePicker("fAl", &w);
        d->setGeometry(0, 0, 150, 24);
        const QRect area = w.screen()->availableGeometry();
        // The 150 × 24 window is placed with its lower right corner at the lower right of the
        // screen's available area.
        w.setGeometry(area.right() - 150, area.bottom() - 24, 150, 24);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        d->abrirCalendario();
        QWidget* popup = d->calendario() ? d->calendario()->window() : nullptr;
        QVERIFY(popup);
        QTRY_VERIFY(popup->isVisible());
        const QRect lugar = popup->frameGeometry();
        QVERIFY2(area.contains(lugar), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(lugar.x()).arg(lugar.y())
                                                      .arg(lugar.width()).arg(lugar.height())));
        // The popup must not cover the field that opened it.
        QVERIFY(!lugar.intersects(QRect(d->mapToGlobal(QPoint(0, 0)), d->size())));
        popup->close();
    }

    // ------------------------------------------------------------ the rest

    void temporizador() {
        Temporizador t("Timer1");
        QSignalSpy spy(&t, &Temporizador::Timer);
        // The interval starts at 0 and is clamped to the range 0 to 65535, as the next calls show.
        QCOMPARE(t.Interval(), 0);
        QTest::qWait(60);
        QCOMPARE(spy.count(), 0);  // interval 0 never fires
        t.setInterval(100000);
        QCOMPARE(t.Interval(), 65535);
        t.setInterval(-5);
        QCOMPARE(t.Interval(), 0);
        t.setInterval(10);
        QTRY_VERIFY(spy.count() >= 2);
        // Disabling stops the ticks, so the count stays the same over the next 50 ms.
        t.setEnabled(false);
        const int n = spy.count();
        QTest::qWait(50);
        QCOMPARE(spy.count(), n);
    }

    void barraDeHerramientas() {
        Toolbar tb("Toolbar1");
        // The separator is not counted, so there are 2 buttons and Boton(2) is Regresar.
        tb.AgregarBoton("Nueva", "N", "Agregar Conexion");
        tb.AgregarSeparador();
        tb.AgregarBoton("Regresar", "S");
        QSignalSpy spy(&tb, &Toolbar::ButtonClick);
        QCOMPARE(tb.Botones(), 2);
        QCOMPARE(tb.Boton(2)->text(), QString("Regresar"));
        QCOMPARE(tb.Boton("N")->toolTip(), QString("Agregar Conexion"));
        QCOMPARE(tb.Boton("n"), tb.Boton("N"));  // keys without regard to letter case
        tb.Boton("S")->trigger();
        // Pulsar on a disabled button or a hidden one emits nothing, so only the trigger of "S"
        // reaches the spy.
        tb.setBotonHabilitado("N", false);
        tb.Pulsar("N");
        tb.setBotonHabilitado("N", true);
        tb.setBotonVisible("N", false);
        tb.Pulsar("N");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("S"));
        QVERIFY(!tb.Boton("X"));
    }

    void barraDeEstado() {
        StatusBar sb("StatusBar1");
        sb.AgregarPanel(3000, "usuario");
        sb.AgregarPanel(0);
        QCOMPARE(sb.Panels(), 2);
        QCOMPARE(sb.Panel(1), QString("usuario"));
        sb.setPanel(2, "Version 1.0.1.150");
        QCOMPARE(sb.Panel(2), QString("Version 1.0.1.150"));
        // The panel's width comes from its design width through tw; panels are numbered from 1.
        QCOMPARE(sb.PanelLabel(1)->width(), tw(3000));
        // A longer text widens its panel, whole; a short one keeps the design width.
        const QString largo = QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL DE PRUEBAS)");
        sb.setPanel(1, largo);
        QVERIFY(sb.PanelLabel(1)->width() >= sb.PanelLabel(1)->fontMetrics().horizontalAdvance(largo));
        sb.setPanel(1, "ana");
        QCOMPARE(sb.PanelLabel(1)->width(), tw(3000));
        // Panels 0 and 3 do not exist, so setting one does nothing and reading one gives an empty
        // string.
        sb.setPanel(3, "x");  // no such panel: nothing happens
        QCOMPARE(sb.Panel(3), QString());
        QCOMPARE(sb.Panel(0), QString());
    }

    // The menu's bar: a long connection name shows whole, taking the room
    // the user's short name leaves, and no panel covers another.
    void barraSinPanelesTapados() {
        QWidget menu;
        menu.resize(tw(11175), 40);
        auto* sb = new StatusBar("SBMain", &menu);
        // The design widths add up to 10820, inside the bar's 11175.
        for (int ancho : {4000, 2500, 1440, 1440, 1440}) sb->AgregarPanel(ancho);
        sb->setGeometry(0, 10, menu.width(), 30);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QStringList textos = {"ANA LUCIA MORALES", "ORVANTA DEMO (SERVIDOR LOCAL)",
                                    "1.0.0", "14/12/2026", "09:30"};
        for (int i = 0; i < textos.size(); ++i) sb->setPanel(i + 1, textos[i]);
        QTest::qWait(20);
        // derecha is the first free x. Each panel must start there or later and end inside the
        // bar.
        int derecha = 0;
        for (int i = 1; i <= sb->Panels(); ++i) {
            const QLabel* l = sb->PanelLabel(i);
            QVERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
            QVERIFY2(l->x() >= derecha && l->geometry().right() < sb->width(), qPrintable(l->text()));
            derecha = l->geometry().right() + 1;
        }
        // The user's panel gives up width for the long connection name, while a fixed 1440 panel
        // keeps its width.
        QVERIFY(sb->PanelLabel(1)->width() < tw(4000));
        QCOMPARE(sb->PanelLabel(3)->width(), tw(1440));
    }

    void pestanasOcultas() {
        Tabs t("SSTab1");
        for (int i = 0; i < 3; ++i) t.AgregarTab("Filtros");
        QSignalSpy spy(&t, &Tabs::Click);
        // Hiding tab 0 while it is the current tab moves to tab 1; Click fires once, with 0.
        t.setTabVisible(0, false);
        t.setTabVisible(2, false);
        QVERIFY(!t.TabVisible(0));
        QCOMPARE(t.Tab(), 1);  // the hidden front tab gave way
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        t.setTabCaption(1, "Texto");
        QCOMPARE(t.TabCaption(1), QString("Texto"));
    }

    void menuEmergente() {
        MenuEmergente m("Filtros");
        // Agregar returns the entry's index from 0, and Elegido passes the entry's name as its
        // second argument.
        QCOMPARE(m.Agregar("mAplicar", "Aplicar Filtro"), 0);
        QCOMPARE(m.Agregar("mEliminar", "Eliminar Filtro"), 1);
        QCOMPARE(m.Indice("mEliminar"), 1);
        m.setHabilitada("mEliminar", false);
        QVERIFY(!m.Entrada(1)->isEnabled());
        QSignalSpy spy(&m, &MenuEmergente::Elegido);
        m.Entrada(0)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("mAplicar"));
    }
};

ORV_TEST(TestControles)
#include "test_controles.moc"
