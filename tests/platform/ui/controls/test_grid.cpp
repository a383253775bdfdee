#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <vector>

#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "support/testmain.h"

using namespace orv;

namespace {

// A grid as the windows set it up: heading row 0, narrow fixed column 0,
// data from row 1 and column 1.
struct Fixture {
    QWidget ventana;
    Grid* g;
    explicit Fixture(int cols = 4) {
        g = new Grid("vsData", &ventana);
        g->setCols(cols);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setColWidth(0, 150);
        g->resize(600, 300);
    }
    void mostrar() {
        ventana.resize(640, 340);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    }
    QPoint centro(int r, int c) const { return g->visualRect(g->model()->index(r, c)).center(); }
    // A double click as the user makes it: the first press picks the cell.
    void dobleClic(int r, int c) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(r, c));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro(r, c));
    }
    QWidget* editor() const { return g->findChild<QLineEdit*>(); }
};

QStringList columna(const Grid& g, int c) {
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

// The widest shown text of a column's data rows, each in its own font.
int masAncho(Grid& g, int c) {
    int ancho = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        const QVariant fuente = g.model()->index(r, c).data(Qt::FontRole);
        const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : g.font());
        ancho = qMax(ancho, fm.horizontalAdvance(g.TextoMostrado(r, c)));
    }
    return ancho;
}

}  // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void matrizYFilaDeEncabezado() {
        Fixture f(3);
        Grid& g = *f.g;
        QCOMPARE(g.Rows(), 1);
        g.setTextMatrix(0, 1, "Codigo");
        g.setTextMatrix(0, 2, "Cantidad");
        g.AddItem("\tA-1\t1,500.25");
        g.AddItem("\tB-2");
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(0, 1), QString("Codigo"));
        QCOMPARE(g.TextMatrix(1, 2), QString("1,500.25"));
        QCOMPARE(g.ValueMatrix(1, 2), 1500.25);
        QCOMPARE(g.TextMatrix(2, 2), QString());
        // The heading row is the column header; row 0 takes no place.
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QString("Codigo"));
        QVERIFY(g.isRowHidden(0));
        QVERIFY(!g.RowHidden(0));
        g.setTextMatrix(0, 1, "[F]Codigo");
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QString("[F]Codigo"));
        // After a fill the first data row is current.
        QCOMPARE(g.Row(), 1);
        // Shrinking to the heading row keeps it.
        g.setRows(1);
        QCOMPARE(g.TextMatrix(0, 2), QString("Cantidad"));
        QCOMPARE(g.Row(), -1);
        // Out of range reads nothing and writes nothing.
        g.setTextMatrix(5, 1, "x");
        QCOMPARE(g.TextMatrix(5, 1), QString());
    }

    void celdasFijasNoSonActuales() {
        Fixture f(3);
        Grid& g = *f.g;
        g.setRows(3);
        g.setCurrentCell(1, 0);  // the fixed column
        g.setRow(2);
        QCOMPARE(g.Row(), 2);
        QVERIFY(g.Col() >= 1);
        QVERIFY(!(g.model()->flags(g.model()->index(1, 0)) & Qt::ItemIsEnabled));
        QVERIFY(g.esFija(0, 2));
        QVERIFY(!g.esFija(1, 1));
    }

    void filasYColumnasOcultas() {
        Fixture f(4);
        Grid& g = *f.g;
        g.setRows(4);
        g.setColWidth(2, 1200);
        g.setColHidden(2, true);
        QVERIFY(g.ColHidden(2));
        QCOMPARE(g.ColWidth(2), 1200);  // a hidden column keeps its width
        g.setColWidth(2, 900);
        g.setColHidden(2, false);
        QCOMPARE(g.ColWidth(2), 900);
        QCOMPARE(g.columnWidth(2), 60);

        g.setRowHidden(2, true);
        QVERIFY(g.RowHidden(2));
        g.setRowHidden(0, true);  // hiding the heading row hides the header
        QVERIFY(g.RowHidden(0));
        QVERIFY(g.horizontalHeader()->isHidden());
        g.setRowHidden(0, false);
        QVERIFY(!g.horizontalHeader()->isHidden());
    }

    void antesDeEditarPuedeCancelar() {
        Fixture f(4);
        Grid& g = *f.g;
        g.setRows(3);
        g.setTextMatrix(1, 2, "10");
        g.setTextMatrix(1, 3, "abc");
        g.setEditable(true);
        QVector<QPair<int, int>> antes, despues;
        connect(&g, &Grid::BeforeEdit, &g, [&](int r, int c, bool& cancel) {
            antes.append({r, c});
            cancel = c != 2;  // only column 2 may be edited
        });
        connect(&g, &Grid::AfterEdit, &g, [&](int r, int c) { despues.append({r, c}); });
        f.mostrar();

        f.dobleClic(1, 3);
        QCOMPARE(antes.size(), 1);
        QVERIFY(!f.editor());
        QCOMPARE(g.TextMatrix(1, 3), QString("abc"));

        g.setCurrentCell(1, 2);
        QTest::keyClick(&g, Qt::Key_F2);
        QWidget* ed = f.editor();
        QVERIFY(ed);
        QCOMPARE(antes.last(), qMakePair(1, 2));
        qobject_cast<QLineEdit*>(ed)->setText("25");
        QTest::keyClick(ed, Qt::Key_Return);
        QTRY_COMPARE(g.TextMatrix(1, 2), QString("25"));
        QCOMPARE(despues, (QVector<QPair<int, int>>{{1, 2}}));
        QVERIFY(!f.editor());

        // A grid that is not editable asks nothing.
        g.setEditable(false);
        f.dobleClic(2, 2);
        QCOMPARE(antes.size(), 2);
        QVERIFY(!f.editor());
    }

    void teclasYMascaraEnLaCelda() {
        Fixture f(3);
        Grid& g = *f.g;
        g.setRows(2);
        g.setEditable(true);
        g.setColEditMask(1, "##-##-####");
        connect(&g, &Grid::KeyPressEdit, &g, [](int, int c, int& key) {
            if (c == 2) SoloNumerosDecimales(key);
        });
        f.mostrar();

        g.setCurrentCell(1, 1);
        g.EditCell();
        auto* m = g.findChild<MaskedEdit*>();
        QVERIFY(m);
        QTest::keyClicks(m, "05032024");
        QTest::keyClick(m, Qt::Key_Return);
        QTRY_COMPARE(g.TextMatrix(1, 1), QString("05-03-2024"));
        QTRY_VERIFY(!g.findChild<MaskedEdit*>());

        g.setCurrentCell(1, 2);
        g.EditCell();
        QLineEdit* ed = g.findChild<QLineEdit*>();
        QVERIFY(ed);
        QTest::keyClicks(ed, "1a2-.5");
        QTest::keyClick(ed, Qt::Key_Return);
        QTRY_COMPARE(g.TextMatrix(1, 2), QString("12.5"));
    }

    void celdasDeCheck() {
        Fixture f(3);
        Grid& g = *f.g;
        g.setRows(3);
        g.setColDataType(2, TipoDato::Booleano);
        QCOMPARE(g.ColDataType(2), TipoDato::Booleano);
        QCOMPARE(g.ValueMatrix(1, 2), 0.0);
        QCOMPARE(g.TextMatrix(1, 2), QString("0"));
        g.setTextMatrix(1, 2, "True");
        QCOMPARE(g.ValueMatrix(1, 2), -1.0);
        QCOMPARE(g.TextMatrix(1, 2), QString("-1"));
        g.setTextMatrix(1, 2, "0");
        QVERIFY(!g.CellChecked(1, 2));
        // Rows added later get their box too.
        g.AddItem("\tx\t1");
        QCOMPARE(g.ValueMatrix(3, 2), -1.0);

        // A click toggles, between BeforeEdit and AfterEdit.
        g.setEditable(true);
        bool cancelar = false;
        int despues = 0;
        connect(&g, &Grid::BeforeEdit, &g, [&](int, int, bool& cancel) { cancel = cancelar; });
        connect(&g, &Grid::AfterEdit, &g, [&](int r, int c) {
            ++despues;
            QCOMPARE(g.ValueMatrix(r, c), -1.0);  // the new value is in place
        });
        f.mostrar();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, f.centro(2, 2));
        QCOMPARE(g.ValueMatrix(2, 2), -1.0);
        QCOMPARE(despues, 1);
        cancelar = true;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, f.centro(2, 2));
        QCOMPARE(g.ValueMatrix(2, 2), -1.0);
        QCOMPARE(despues, 1);
        QVERIFY(!f.editor());
    }

    void clipDeUnBloque() {
        Fixture f(4);
        Grid& g = *f.g;
        g.setTextMatrix(0, 1, "Id");
        g.setTextMatrix(0, 2, "Codigo");
        g.setTextMatrix(0, 3, "Cantidad");
        g.AddItem("\t7\tA-1\t1,500.00");
        g.AddItem("\t8\t\t2.00");
        g.setColHidden(1, true);
        QCOMPARE(g.Clip(0, 2, 2, 3), QString("Codigo\tCantidad\nA-1\t1,500.00\n\t2.00"));
        QCOMPARE(g.Clip(1, 1, 1, 1), QString("7"));  // hidden cells travel too

        g.setColDataType(3, TipoDato::Decimal);
        const auto filas = g.toRows();
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas[0], (QVector<QVariant>{QString(), "Codigo", "Cantidad"}));
        QCOMPARE(filas[1][2], QVariant(1500.0));
        QCOMPARE(filas[2][1], QVariant(QString()));
    }

    void ordenarPorClicEnEncabezado() {
        Fixture f(4);
        Grid& g = *f.g;
        g.setTextMatrix(0, 1, "Codigo");
        g.setTextMatrix(0, 2, "Cantidad");
        g.setTextMatrix(0, 3, "Fecha");
        g.AddItem("\tbeta\t10\t05-feb-2024");
        g.AddItem("\tAlfa\t9\t01-mar-2023");
        g.AddItem("\tgamma\t100\t15-ene-2024");
        g.setColDataType(3, TipoDato::Fecha);
        g.setCellBold(1, 1, true);  // formatting travels with the row
        g.setOrdenarAlClic(true);
        QStringList eventos;
        connect(&g, &Grid::BeforeSort, &g, [&](int c) { eventos << QString("antes %1").arg(c); });
        connect(&g, &Grid::AfterSort, &g, [&](int c, Qt::SortOrder s) {
            eventos << QString("despues %1 %2").arg(c).arg(s == Qt::AscendingOrder ? "asc" : "desc");
        });
        f.mostrar();
        auto clic = [&](int c) {
            const QHeaderView* h = g.horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
        };
        clic(2);
        QCOMPARE(columna(g, 2), (QStringList{"9", "10", "100"}));
        clic(2);
        QCOMPARE(columna(g, 2), (QStringList{"100", "10", "9"}));
        QCOMPARE(eventos, (QStringList{"antes 2", "despues 2 asc", "antes 2", "despues 2 desc"}));
        clic(1);
        QCOMPARE(columna(g, 1), (QStringList{"Alfa", "beta", "gamma"}));
        QVERIFY(g.Cell(PropCelda::FontBold, 2, 1).toBool());  // "beta" was bold
        clic(3);
        QCOMPARE(columna(g, 3), (QStringList{"01-mar-2023", "15-ene-2024", "05-feb-2024"}));
        // The heading row never moves.
        QCOMPARE(g.TextMatrix(0, 1), QString("Codigo"));
    }

    // Two presentations: one light-yellow total row each (stock and kilos)
    // and one light-green grand total of kilos alone.
    void subtotales() {
        Fixture f(5);
        Grid& g = *f.g;
        g.setTextMatrix(0, 1, "Presentacion");
        g.AddItem("\tCaja\tB1\t10\t2.5");
        g.AddItem("\tCaja\tB2\t5\t1.5");
        g.AddItem("\tSaco\tB1\t1,000\t40");
        const QColor verde(192, 255, 192), amarillo(255, 255, 192);
        for (int pasada = 0; pasada < 2; ++pasada) {  // clearing first makes it repeatable
            g.Subtotal(Agregado::Limpiar);
            g.Subtotal(Agregado::Suma, -1, 4, "#,###.##", verde, Qt::black, true);
            g.Subtotal(Agregado::Suma, 1, 3, "#,###.##", amarillo, Qt::black, true);
            g.Subtotal(Agregado::Suma, 1, 4, "#,###.##", amarillo, Qt::black, true);
            QCOMPARE(g.Rows(), 7);
            // "#,###.##" prints a whole number with its point, as the original.
            QCOMPARE(columna(g, 3), (QStringList{"10", "5", "15.", "1,000", "1,000.", ""}));
            QCOMPARE(columna(g, 4), (QStringList{"2.5", "1.5", "4.", "40", "40.", "44."}));
            QVERIFY(!g.EsSubtotal(1) && g.EsSubtotal(3) && g.EsSubtotal(5) && g.EsSubtotal(6));
            QCOMPARE(g.Cell(PropCelda::BackColor, 3, 2).value<QBrush>().color(), amarillo);
            QCOMPARE(g.Cell(PropCelda::BackColor, 6, 4).value<QBrush>().color(), verde);
            QVERIFY(g.Cell(PropCelda::FontBold, 6, 4).toBool());
            QCOMPARE(g.TextMatrix(3, 1), QString("Total Caja"));
        }
        g.Subtotal(Agregado::Limpiar);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(columna(g, 1), (QStringList{"Caja", "Caja", "Saco"}));
    }

    // Headings count: the shown heading row takes part in the fit.
    void autoSizeConEncabezados() {
        Fixture f(4);
        Grid& g = *f.g;
        g.setTextMatrix(0, 1, "Id");
        g.setTextMatrix(0, 2, "Una cabecera muy larga de verdad");
        g.setTextMatrix(0, 3, "Cant");
        g.AddItem("\tun texto de datos bastante largo\tx\t1");
        const int antes0 = g.ColWidth(0);
        g.AutoSize(1, 3);
        QCOMPARE(g.ColWidth(0), antes0);
        QVERIFY(g.columnWidth(1) > g.columnWidth(3));
        QVERIFY(g.columnWidth(2) > g.columnWidth(3));
        const QFontMetrics fm(g.horizontalHeader()->font());
        QVERIFY(g.columnWidth(2) >= fm.horizontalAdvance("Una cabecera muy larga de verdad"));
        // A hidden column is fitted for when it shows again.
        g.setColHidden(3, true);
        g.setTextMatrix(1, 3, "1,234,567,890.00");
        g.AutoSize(3);
        g.setColHidden(3, false);
        QVERIFY(g.columnWidth(3) >= QFontMetrics(g.font()).horizontalAdvance("1,234,567,890.00"));
    }

    // The fit is exactly the widest shown text in its own font, whatever
    // mix of lengths, accents, formats and bold or italic rows the column
    // holds; and a cell's change still reaches the view and its listeners.
    void autoSizeDaElTextoMasAnchoExacto() {
        Fixture f(4);
        Grid& g = *f.g;
        g.setColFormat(3, "#,###.##");
        QStringList uno, dos, tres;
        for (int i = 0; i < 400; ++i) {
            uno << QString("ARTICULO %1 %2").arg(i * 7919 % 1000).arg(QString(i % 13, QChar(i % 2 ? 'W' : 'i')));
            dos << (i % 5 == 0 ? QString("Información ñandú %1").arg(i) : QString("lll%1").arg(i));
            tres << QString::number(i * 1234.5 + 0.25, 'f', 2);
            g.AddItem("	" + uno.last() + "	" + dos.last() + "	" + tres.last());
        }
        g.setCell(PropCelda::FontBold, 40, 1, 40, 3, true);
        g.setCell(PropCelda::FontItalic, 41, 1, 60, 3, true);
        g.setCell(PropCelda::FontBold, 61, 1, 61, 3, false);  // the grid's font already: no font of its own
        QVERIFY(!g.model()->index(61, 1).data(Qt::FontRole).isValid());
        g.setTextMatrix(1, 0, "x");
        g.AutoSize(0);
        const int margen = g.columnWidth(0) - QFontMetrics(g.font()).horizontalAdvance("x");
        g.AutoSize(1, 3);
        for (int c = 1; c <= 3; ++c) QCOMPARE(g.columnWidth(c), masAncho(g, c) + margen);
        QSignalSpy cambio(&g, &Grid::cellChanged);
        g.setTextMatrix(5, 2, "otro");
        QCOMPARE(cambio.count(), 1);
        QCOMPARE(cambio.at(0).at(0).toInt(), 5);
        QCOMPARE(cambio.at(0).at(1).toInt(), 2);
        g.setTextMatrix(5, 2, "otro");  // the same text again tells nobody
        QCOMPARE(cambio.count(), 1);
    }

    // A listener of the cells' changes that goes away does not stop the
    // program, also when Qt's lock of its connections is the grid's own (Qt
    // keeps a small pool of such locks and takes one by the object's
    // address); the grid then tells nobody, and a new listener hears again.
    void unOyenteQueSeVaNoDetieneLaRejilla() {
        Grid g;
        g.setCols(3);
        g.setRows(4);
        const auto cerrojo = [](const void* o) { return uint(quintptr(o)) % 131; };
        std::vector<std::unique_ptr<QObject>> otros;
        std::unique_ptr<QObject> oyente;
        while (!oyente && otros.size() < 100000) {
            auto o = std::make_unique<QObject>();
            if (cerrojo(o.get()) == cerrojo(&g))
                oyente = std::move(o);
            else
                otros.push_back(std::move(o));
        }
        QVERIFY(oyente);
        int oidos = 0;
        connect(&g, &Grid::cellChanged, oyente.get(), [&oidos] { ++oidos; });
        g.setTextMatrix(1, 1, "a");
        QCOMPARE(oidos, 1);
        oyente.reset();
        g.setTextMatrix(1, 1, "b");
        QCOMPARE(oidos, 1);
        QSignalSpy espia(&g, &Grid::cellChanged);
        g.setTextMatrix(2, 1, "c");
        QCOMPARE(espia.count(), 1);
    }

    // Long columns whose texts mostly cannot widen the column (numbers and
    // codes of as many digits as the widest, kerned pairs such as "AV" and
    // "V-") still fit exactly the widest shown text, in whatever order the
    // rows come and with bold rows among them.
    void autoSizeExactoEnColumnasLargas_data() {
        QTest::addColumn<int>("orden");
        QTest::newRow("ascending") << 0;
        QTest::newRow("descending") << 1;
        QTest::newRow("scattered") << 2;
    }
    void autoSizeExactoEnColumnasLargas() {
        QFETCH(int, orden);
        Fixture f(8);
        Grid& g = *f.g;
        const QStringList formatos{"#,###.##", "##,##0.00", "#,##0", "0.0000", "#,##0.0#"};
        for (int c = 0; c < formatos.size(); ++c) g.setColFormat(c + 1, formatos[c]);
        const int n = 3000;
        g.setRows(1 + n);
        for (int i = 0; i < n; ++i) {
            const int k = orden == 0 ? i : orden == 1 ? n - 1 - i : (i * 7919) % n;
            const double v = k * 3.5 + (k % 4 == 0 ? 0.25 : 0);
            g.setTextMatrix(i + 1, 1, QString::number(v, 'g', 15));
            g.setTextMatrix(i + 1, 2, QString::number(k % 2 ? -v : v / 7, 'g', 15));
            g.setTextMatrix(i + 1, 3, QString::number(k * 0.999 - 10, 'f', 3));
            g.setTextMatrix(i + 1, 4, QString::number(9.99995 * k, 'g', 15));
            g.setTextMatrix(i + 1, 5, QString::number(k * 1000.0 + 0.995, 'f', 3));
            g.setTextMatrix(i + 1, 6, QStringLiteral("B%1").arg(100000 + k));
            g.setTextMatrix(i + 1, 7, QStringLiteral("PRV-%1 AV Te%2").arg(k).arg(QString(k % 5, u'f')) +
                                          (k % 11 == 0 ? QStringLiteral(" ffi") : QString()));
        }
        for (int r = 5; r <= n; r += 97) g.setCell(PropCelda::FontBold, r, 1, r, 7, true);
        g.setTextMatrix(1, 0, "x");
        g.AutoSize(0);
        const int margen = g.columnWidth(0) - QFontMetrics(g.font()).horizontalAdvance("x");
        g.AutoSize(1, 7);
        for (int c = 1; c <= 7; ++c) QCOMPARE(g.columnWidth(c), masAncho(g, c) + margen);
    }

    void formatoDeColumnaSoloAlMostrar() {
        Fixture f(3);
        Grid& g = *f.g;
        g.AddItem("\t1500\t2024-03-05");
        g.setColFormat(1, "##,##0.00");
        g.setColFormat(2, "dd-MMM-yyyy");
        QCOMPARE(g.TextMatrix(1, 1), QString("1500"));
        QCOMPARE(g.TextoMostrado(1, 1), QString("1,500.00"));
        QCOMPARE(g.TextoMostrado(1, 2), QString("05-mar-2024"));
    }
};

ORV_TEST(TestGrid)
#include "test_grid.moc"
