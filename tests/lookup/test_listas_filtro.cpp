// The article-range picker of the report dialogs and the column filter of
// the follow-up board.
#include "lookup/listasprecioscli.h"
#include "lookup/zfiltro.h"
#include "support/testmain.h"
#include "ventanasprueba.h"

using namespace orv;
using namespace orvtest;

// TestListasFiltro covers the article picker opened from the report dialogs and the zFiltro column
// filter applied to the follow-up board's grid.
class TestListasFiltro : public QObject {
    Q_OBJECT

    ListView* lista(Ventana* v) { return ctl<ListView>(v, QStringLiteral("lvData")); }

    // TipoConsultaListas tells the picker which dialog box it serves. Codes 16 to 19 are used
    // below.
    Ventana* abrirPicker(Ventana* dialogo, short codigo) {
        TipoConsultaListas = codigo;
        return abrirConsulta(dialogo, "frmCat_ListasPreciosCliNew");
    }

    // The board's grid: column 4 dates, 3 texts, 12 check marks, 27 decimals.
    Grid* tablero(Fixture& f, Ventana** ventana) {
        auto* b = abrirOrigen(f, "frmMov_SeguimientoCon");
        auto* g = ctl<Grid>(b, QStringLiteral("vsData"));
        g->setCols(39);
        g->setRows(7);
        // Each filtered column gets its data type, which decides the tabs zFiltro shows for it.
        g->setColDataType(4, TipoDato::Fecha);
        g->setColDataType(3, TipoDato::Texto);
        g->setColDataType(12, TipoDato::Booleano);
        g->setColDataType(27, TipoDato::Decimal);
        g->setTextMatrix(0, 3, QStringLiteral("Proveedor"));
        g->setTextMatrix(0, 4, QStringLiteral("Fecha Orden"));
        g->setTextMatrix(0, 12, QStringLiteral("Copia de Docs."));
        g->setTextMatrix(0, 27, QStringLiteral("% Pagado"));
        // Row 3 has an empty date and row 6 text that is not a date, so the date filter can prove
        // both are hidden.
        const QStringList fechas = {"2024-10-01", "2024-10-15", "", "2024-10-31", "2024-11-01", "no es fecha"};
        const QStringList nombres = {"  SHENZHEN BRIGHT  ", "shenzhen bright", "GLOBAL FOODS", "SHENZHEN", "X", "Y"};
        for (int r = 1; r <= 6; ++r) {
            g->setTextMatrix(r, 4, fechas[r - 1]);
            g->setTextMatrix(r, 3, nombres[r - 1]);
            // Odd rows hold "-1" (checked) and even rows "0". Column 27 gets r*10, so the values
            // run from 10 for row 1 to 60 for row 6.
            g->setTextMatrix(r, 12, r % 2 ? QStringLiteral("-1") : QStringLiteral("0"));
            g->setTextMatrix(r, 27, QString::number(r * 10));
        }
        *ventana = b;
        return g;
    }

    // The filter reads the grid, the column and the opener from these globals, so they are set
    // before it opens.
    Ventana* abrirFiltro(Ventana* b, Grid* g, int columna) {
        GridFiltro = g;
        ColumnaFiltro = columna;
        FormaOrigen = b;
        return abrirConsulta(b, "zFiltro");
    }

    QList<int> visibles(Grid* g) {
        QList<int> out;
        // The loop starts at row 1, skipping the heading row; the result lists the data rows still
        // shown.
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->RowHidden(r)) out << r;
        return out;
    }

    void filtrar(Ventana* v) {
        // btActualizar applies the filter, and the filter is expected to unload afterwards.
        QTest::mouseClick(ctl<QPushButton>(v, QStringLiteral("btActualizar")), Qt::LeftButton);
        QVERIFY(descargada("zFiltro"));
    }

private slots:
    void initTestCase() { RegistrarVentanasPrueba(); }
    void init() { LimpiarEntrega(); }

    void articleCodeGoesIntoTheBoxOfTheCode_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("otra");
        // Codes 16 and 18 write the first box, cInicial, and codes 17 and 19 the last box, cFinal.
        // The other box must keep its text.
        QTest::newRow("16 reorder first") << 16 << "frmRep_Reorden" << "cInicial" << "cFinal";
        QTest::newRow("17 reorder last") << 17 << "frmRep_Reorden" << "cFinal" << "cInicial";
        QTest::newRow("18 not bought first") << 18 << "frmRep_SinComprar" << "cInicial" << "cFinal";
        QTest::newRow("19 not bought last") << 19 << "frmRep_SinComprar" << "cFinal" << "cInicial";
    }
    void articleCodeGoesIntoTheBoxOfTheCode() {
        QFETCH(int, codigo);
        QFETCH(QString, dialogo);
        QFETCH(QString, caja);
        QFETCH(QString, otra);
        Fixture f;
        auto* d = f.abrir(dialogo);
        auto* destino = ctl<QLineEdit>(d, caja);
        auto* otraCaja = ctl<QLineEdit>(d, otra);
        otraCaja->setText(QStringLiteral("10001"));
        Ventana* v = abrirPicker(d, short(codigo));
        QVERIFY(!d->isEnabled());
        QCOMPARE(v->windowTitle(), QStringLiteral("ARTICULOS"));
        auto* c = ctl<QLineEdit>(v, QStringLiteral("cConsulta"));
        f.olvidarComandos();
        // Return on an empty box still searches, with an empty @CONSULTA.
        QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetArticulos @OPCION='B', @CONSULTA=''"});
        QTest::keyClicks(c, QStringLiteral("taladro"));
        // Typed text is shown upper-cased, and the search sends it that way.
        QCOMPARE(c->text(), QStringLiteral("TALADRO"));
        f.olvidarComandos();
        QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetArticulos @OPCION='B', @CONSULTA='TALADRO'"});
        QCOMPARE(encabezados(lista(v)), (QStringList{"CODIGO", "DESCRIPCION"}));
        QCOMPARE(columnaLista(lista(v)), QStringList{"40002"});
        // Odd codes choose by double-clicking item 1, even codes by Down then Return, so each
        // dialog is tested with one route and both routes are used.
        if (codigo % 2) {
            const QRect r = lista(v)->visualItemRect(lista(v)->Item(1));
            QTest::mouseDClick(lista(v)->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            QTest::keyClick(c, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), lista(v));
            QTest::keyClick(lista(v), Qt::Key_Return);
        }
        QVERIFY(descargada("frmCat_ListasPreciosCliNew"));
        QCOMPARE(destino->text(), QStringLiteral("40002"));
        QCOMPARE(otraCaja->text(), QStringLiteral("10001"));
        QVERIFY(d->isEnabled());
    }

    void searchesAgainWhenActivatedAfterAFirstSearchAndEscCloses() {
        Fixture f;
        auto* d = abrirOrigen(f, "frmRep_SinComprar");
        Ventana* v = abrirPicker(d, 18);
        auto* c = ctl<QLineEdit>(v, QStringLiteral("cConsulta"));
        // Down moves the focus into the list even when it is empty. Return there has nothing to
        // choose, and the picker stays loaded.
        QTest::keyClick(c, Qt::Key_Down);  // into the list even when it is empty
        QCOMPARE(QApplication::focusWidget(), lista(v));
        QTest::keyClick(lista(v), Qt::Key_Return);  // nothing to choose
        QVERIFY(Ventanas::cargada(QStringLiteral("frmCat_ListasPreciosCliNew")));

        // Before a first search, coming back does not search.
        auto* otra = abrirOrigen(f, "frmRep_OrdenesCompra");
        f.olvidarComandos();
        v->activateWindow();
        QVERIFY(esperarActiva(v));
        // Before a first search, reactivating the picker sends no command.
        QVERIFY(f.comandos().isEmpty());

        QTest::keyClicks(c, QStringLiteral("ARROZ"));
        QTest::keyClick(c, Qt::Key_Return);
        // setText changes the box without Return. On the next activation the picker searches with
        // the current text, CAFE, not with the last searched text, ARROZ.
        c->setText(QStringLiteral("CAFE"));
        otra->activateWindow();
        QVERIFY(esperarActiva(otra));
        f.olvidarComandos();
        v->activateWindow();
        QVERIFY(esperarActiva(v));
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetArticulos @OPCION='B', @CONSULTA='CAFE'"});
        QCOMPARE(columnaLista(lista(v)), QStringList{"10008"});
        otra->close();

        lista(v)->setFocus();
        // Escape on the list closes the picker without writing into cInicial.
        QTest::keyClick(lista(v), Qt::Key_Escape);
        QVERIFY(descargada("frmCat_ListasPreciosCliNew"));
        QVERIFY(ctl<QLineEdit>(d, QStringLiteral("cInicial"))->text().isEmpty());
        QVERIFY(d->isEnabled());
    }

    void dateFilterKeepsTheRangeBoundsIncluded() {
        Fixture f;
        Ventana* b;
        Grid* g = tablero(f, &b);
        Ventana* v = abrirFiltro(b, g, 4);
        auto* tabs = ctl<Tabs>(v, QStringLiteral("SSTab1"));
        // A date column shows only the date tab, and fInicial starts at today's date.
        QVERIFY(tabs->TabVisible(0) && !tabs->TabVisible(1) && !tabs->TabVisible(2));
        QCOMPARE(ctl<DatePicker>(v, QStringLiteral("fInicial"))->Value(), QDate::currentDate());
        ctl<DatePicker>(v, QStringLiteral("fInicial"))->setValue(QDate(2024, 10, 15));
        ctl<DatePicker>(v, QStringLiteral("fFinal"))->setValue(QDate(2024, 10, 31));
        filtrar(v);
        // The range 15 to 31 October includes both bounds, keeping rows 2 and 4. Row 1 (1 October)
        // and row 5 (1 November) fall outside it.
        QCOMPARE(visibles(g), (QList<int>{2, 4}));  // the empty cell and the non-date are hidden
        // A filtered column's heading gets the "[F]" prefix.
        QCOMPARE(g->TextMatrix(0, 4), QStringLiteral("[F]Fecha Orden"));
        QVERIFY(devuelta(b));
    }

    void textFilterIsCaseSensitiveTrimsAndAddsUp() {
        Fixture f;
        Ventana* b;
        Grid* g = tablero(f, &b);
        // The current cell supplies the text that Texto starts with, spaces included.
        g->Select(1, 3);
        Ventana* v = abrirFiltro(b, g, 3);
        auto* tabs = ctl<Tabs>(v, QStringLiteral("SSTab1"));
        QVERIFY(!tabs->TabVisible(0) && tabs->TabVisible(1) && !tabs->TabVisible(2));
        auto* texto = ctl<QLineEdit>(v, QStringLiteral("Texto"));
        QCOMPARE(texto->text(), QStringLiteral("  SHENZHEN BRIGHT  "));  // the current cell
        texto->setText(QStringLiteral(" SHENZHEN "));
        filtrar(v);
        // " SHENZHEN " is trimmed and matched case-sensitively inside each cell. Rows 1 and 4
        // contain it; row 2 has it only in lower case.
        QCOMPARE(visibles(g), (QList<int>{1, 4}));  // "shenzhen bright" is another text

        // Again on the same column: narrower, one mark.
        v = abrirFiltro(b, g, 3);
        ctl<QLineEdit>(v, QStringLiteral("Texto"))->setText(QStringLiteral("BRIGHT"));
        filtrar(v);
        // A second filter on the same column works on the rows left by the first. "BRIGHT" leaves
        // only row 1, and the heading keeps a single "[F]" rather than two.
        QCOMPARE(visibles(g), (QList<int>{1}));
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("[F]Proveedor"));

        // An empty text hides nothing; the mark stays single.
        v = abrirFiltro(b, g, 3);
        ctl<QLineEdit>(v, QStringLiteral("Texto"))->clear();
        filtrar(v);
        // An empty text hides nothing more, but rows hidden by the earlier filters stay hidden.
        QCOMPARE(visibles(g), (QList<int>{1}));
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("[F]Proveedor"));

        // A check-mark filter with neither option chosen hides nothing but marks the heading.
        v = abrirFiltro(b, g, 12);
        // A check-mark column hides the text tab.
        QVERIFY(!ctl<Tabs>(v, QStringLiteral("SSTab1"))->TabVisible(1));
        filtrar(v);
        QCOMPARE(visibles(g), (QList<int>{1}));
        QCOMPARE(g->TextMatrix(0, 12), QStringLiteral("[F]Copia de Docs."));
    }

    void checkMarkFilterAndOtherTypes_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QList<int>>("quedan");
        // opT keeps the rows holding "-1" (rows 1, 3 and 5), and opF keeps the rows holding "0".
        QTest::newRow("true") << "opT" << QList<int>{1, 3, 5};
        QTest::newRow("false") << "opF" << QList<int>{2, 4, 6};
    }
    void checkMarkFilterAndOtherTypes() {
        QFETCH(QString, opcion);
        QFETCH(QList<int>, quedan);
        Fixture f;
        Ventana* b;
        Grid* g = tablero(f, &b);
        Ventana* v = abrirFiltro(b, g, 12);
        QVERIFY(ctl<QCheckBox>(v, QStringLiteral("Check2"))->isChecked());
        QTest::mouseClick(ctl<QRadioButton>(v, opcion), Qt::LeftButton);
        filtrar(v);
        QCOMPARE(visibles(g), quedan);

        // A decimal column: every tab shows, nothing is hidden, the heading is marked.
        v = abrirFiltro(b, g, 27);
        auto* tabs = ctl<Tabs>(v, QStringLiteral("SSTab1"));
        QVERIFY(tabs->TabVisible(0) && tabs->TabVisible(1) && tabs->TabVisible(2));
        QCOMPARE(tabs->Tab(), 1);
        filtrar(v);
        QCOMPARE(visibles(g), quedan);
        QCOMPARE(g->TextMatrix(0, 27), QStringLiteral("[F]% Pagado"));
    }

    void salirLeavesTheGridAsItWas() {
        Fixture f;
        Ventana* b;
        Grid* g = tablero(f, &b);
        Ventana* v = abrirFiltro(b, g, 3);
        ctl<QLineEdit>(v, QStringLiteral("Texto"))->setText(QStringLiteral("ZZZ"));
        // btRegresar leaves without applying the filter: all six rows stay shown and the heading
        // is not marked.
        QTest::mouseClick(ctl<QPushButton>(v, QStringLiteral("btRegresar")), Qt::LeftButton);
        QVERIFY(descargada("zFiltro"));
        QCOMPARE(visibles(g).size(), 6);
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Proveedor"));
        QVERIFY(devuelta(b));
    }

    void cellDatesInTheBoardsFormats() {
        // LeerFechaCelda accepts the board's day-month-year form with an abbreviated month, a date
        // followed by a time, and day/month/year with slashes.
        QCOMPARE(LeerFechaCelda(QStringLiteral("05-ene-2024")), QDate(2024, 1, 5));
        QCOMPARE(LeerFechaCelda(QStringLiteral("2024-12-31 00:00:00")), QDate(2024, 12, 31));
        QCOMPARE(LeerFechaCelda(QStringLiteral("31/12/2024")), QDate(2024, 12, 31));
        // An impossible day such as 31 February gives an invalid date rather than rolling over
        // into the next month.
        QVERIFY(!LeerFechaCelda(QStringLiteral("31-feb-2024")).isValid());
        QVERIFY(!LeerFechaCelda(QStringLiteral("PENDIENTE")).isValid());
    }
};

ORV_TEST(TestListasFiltro)
#include "test_listas_filtro.moc"
