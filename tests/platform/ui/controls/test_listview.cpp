/*
 * Tests of the ListView control and of the functions that load, save and fit its column widths.
 * initTestCase points the program folder at a temporary directory, so every INI file named below
 * lands there, and cleanupTestCase puts the old folder back. init deletes Grids.Ini and
 * QvConfig.Ini before each test and each data row, so no stored width carries over. Most tests
 * build the same three-column layout with columnas and then compare AnchoColumna values or what
 * LeerINI reads back from sections named "user-PROGRAM".
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/listview.h"
#include "support/testmain.h"

using namespace orv;

namespace {

// A list as the windows build it: the hidden key column first.
void columnas(ListView& lv) {
    // The tags C0, C1 and C2 are the keys each column's width is stored under; the design widths
    // are 0, 1000 and 3000.
    lv.AgregarColumna("ID", 0, "C0");
    lv.AgregarColumna("Codigo", 1000, "C1");
    lv.AgregarColumna("Descripcion", 3000, "C2");
}

// Collects the stored-width values from AnchoColumna, in column order. The layout checks use the
// view's columnWidth instead.
QVector<int> anchos(const ListView& lv) {
    QVector<int> out;
    for (int c = 0; c < lv.Columnas(); ++c) out << lv.AnchoColumna(c);
    return out;
}

}  // namespace

class TestListView : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The program folder in place before the tests, kept so cleanupTestCase can restore it.
    QString m_carpetaAnterior;

    // The default width store: the checks read what GuardarAnchosColumnas wrote back from this
    // path.
    QString grids() const { return m_dir.filePath("Grids.Ini"); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // This must run before any test, because Grids.Ini and QvConfig.Ini are only found under
        // the program folder set here.
        m_carpetaAnterior = CarpetaPrograma();
        EstablecerCarpetaPrograma(m_dir.path());
    }
    void cleanupTestCase() { EstablecerCarpetaPrograma(m_carpetaAnterior); }
    // Runs before every test and data row, so widths saved by one cannot be loaded by the next.
    void init() {
        QFile::remove(grids());
        QFile::remove(m_dir.filePath("QvConfig.Ini"));
    }

    void anchosPorDefectoYGuardado() {
        ListView lv("lvData");
        columnas(lv);
        // With nothing stored, the key column stays at 0 and the others take 1440, not their
        // design 1000 and 3000.
        CargarAnchosColumnas(&lv, "GEMIS", "ana");
        QCOMPARE(anchos(lv), (QVector<int>{0, 1440, 1440}));

        lv.setAnchoColumna(0, 900);  // dragged open: stored as 0 all the same
        lv.setAnchoColumna(2, 2400);
        // C1 was never changed, so it is written at its loaded default of 1440.
        GuardarAnchosColumnas(&lv, "GEMIS", "ana");
        QCOMPARE(lv.AnchoColumna(0), 0);
        QCOMPARE(LeerINI(grids(), "ana-GEMIS", "C0"), QString("0"));
        QCOMPARE(LeerINI(grids(), "ana-GEMIS", "C1"), QString("1440"));
        QCOMPARE(LeerINI(grids(), "ana-GEMIS", "C2"), QString("2400"));

        // A second list with the same layout reads back the saved widths, which closes the round
        // trip.
        ListView otra("lvData");
        columnas(otra);
        CargarAnchosColumnas(&otra, "GEMIS", "ana");
        QCOMPARE(anchos(otra), (QVector<int>{0, 1440, 2400}));
    }

    void usuariosSeparados() {
        EscribirINI(grids(), "ana-CONFANT", "C2", "3000");
        EscribirINI(grids(), "luis-CONFANT", "C2", "600");
        EscribirINI(grids(), "luis-CONFANT", "C0", "900");
        ListView lv;
        columnas(lv);
        // Sets the user taken when CargarAnchosColumnas gets none, so this call reads the
        // "luis-CONFANT" section. That section's C0 of 900 is still not applied: the key column
        // stays 0.
        EstablecerUsuarioAnchos("luis");
        CargarAnchosColumnas(&lv, "CONFANT");
        QCOMPARE(anchos(lv), (QVector<int>{0, 1440, 600}));
        // A user passed in the call outranks the one set with EstablecerUsuarioAnchos.
        CargarAnchosColumnas(&lv, "CONFANT", "ana");
        QCOMPARE(anchos(lv), (QVector<int>{0, 1440, 3000}));
        // Clears the set user so later tests do not read under "luis".
        EstablecerUsuarioAnchos(QString());
    }

    void entradaNoNumericaYColumnaSinTag() {
        // Neither a non-numeric value nor an entry under an empty key is applied. C1 falls back to
        // 1440, and the untagged column gets 1440 rather than 500 or its design 700.
        EscribirINI(grids(), "ana-SGDOC", "C1", "ancho");
        EscribirINI(grids(), "ana-SGDOC", "", "500");
        ListView lv;
        columnas(lv);
        lv.AgregarColumna("Sin tag", 700);
        CargarAnchosColumnas(&lv, "SGDOC", "ana");
        QCOMPARE(anchos(lv), (QVector<int>{0, 1440, 1440, 1440}));
    }

    // The windows' own copy keeps every column as it is, the first included.
    void copiaPropiaGuardaTodas() {
        ListView lv;
        columnas(lv);
        lv.setAnchoColumna(0, 600);
        // Writes to the named file in the program folder; the check at 563 shows Grids.Ini is not
        // created.
        GuardarAnchosColumnasEn("QvConfig.Ini", &lv, "CCX", "ana");
        const QString qv = m_dir.filePath("QvConfig.Ini");
        QCOMPARE(LeerINI(qv, "ana-CCX", "C0"), QString("600"));
        QCOMPARE(LeerINI(qv, "ana-CCX", "C2"), QString("3000"));
        QVERIFY(!QFile::exists(grids()));

        ListView otra;
        columnas(otra);
        CargarAnchosColumnasEn("QvConfig.Ini", &otra, "CCX", "ana");
        // The own copy restores column 0 at 600. C1 comes back at 1000 because it was saved at its
        // design width, never loaded.
        QCOMPARE(anchos(otra), (QVector<int>{600, 1000, 3000}));
        // A user with no section in this file gets 1440 for every column, the key column included,
        // unlike the Grids.Ini load.
        CargarAnchosColumnasEn("QvConfig.Ini", &otra, "CCX", "luis");
        QCOMPARE(anchos(otra), (QVector<int>{1440, 1440, 1440}));
    }

    void autoAjusteDeUnaColumna() {
        ListView lv;
        columnas(lv);
        lv.AgregarItem("1", {"A", "Una descripcion bastante larga del articulo"});
        lv.AgregarItem("2", {"B", "Corta"});
        const QVector<int> antes = anchos(lv);
        // With a column index, only that column is fitted, to exactly AnchoContenido; the others
        // keep their widths.
        AutoAjustarColumnas(&lv, 2);
        const QVector<int> despues = anchos(lv);
        QCOMPARE(despues[0], antes[0]);
        QCOMPARE(despues[1], antes[1]);
        QVERIFY(despues[2] != antes[2]);
        QCOMPARE(lv.columnWidth(2), lv.AnchoContenido(2));
        // All columns: the hidden key column is widened too.
        AutoAjustarColumnas(&lv);
        QVERIFY(lv.AnchoColumna(0) > 0);
        QVERIFY(lv.columnWidth(1) < lv.columnWidth(2));
    }

    // A filled list gives the columns it cuts its empty room and what columns
    // at a width nobody chose have beyond their texts: the smallest wants
    // first, columns kept at 0 stay hidden, a stored or design width stays.
    void usaElEspacioQueTiene() {
        ListView lv;
        lv.AgregarColumna("ID", 0, "C0");
        lv.AgregarColumna("Codigo", 300, "C1");
        lv.AgregarColumna("Cantidad", 600, "C2");
        lv.AgregarColumna("Descripcion", 900, "C3");
        lv.AgregarColumna("Nota", 1440, "C4");
        lv.AgregarColumna("Elegida", 1440, "C5");
        // A stored width of 2000 means C5 no longer counts as at its default width.
        EscribirINI(grids(), "ana-ESPACIO", "C5", "2000");
        CargarAnchosColumnas(&lv, "ESPACIO", "ana");
        // Explicit widths on columns 1 to 3 also mark them as chosen, leaving C4 as the only
        // column still at its default.
        for (auto [c, ancho] : {std::pair{1, 300}, {2, 600}, {3, 900}}) lv.setAnchoColumna(c, ancho);
        QVERIFY(lv.AnchoPorDefecto(4) && !lv.AnchoPorDefecto(5) && !lv.AnchoPorDefecto(3));
        const QString larga = QString("ACEITE HIDRAULICO ISO 68 ").repeated(6);
        lv.AgregarItem("1", {"10007-22", "12,000.0000", larga, "x", "y"});
        const int cantidad = lv.fontMetrics().horizontalAdvance("12,000.0000");
        int diseno = 0;
        for (int c = 0; c < lv.Columnas(); ++c) diseno += lv.columnWidth(c);
        // Sizes the window to the sum of the design widths plus room for two quantity texts, so
        // there is spare space to hand out.
        lv.resize(diseno + 2 * cantidad, 200);
        lv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lv));
        // Gives the layout that follows the show a moment to run before the widths are read.
        QTest::qWait(20);
        QCOMPARE(lv.columnWidth(0), 0);
        // The cut columns, code and quantity, grow past their texts.
        QVERIFY(lv.columnWidth(1) > lv.fontMetrics().horizontalAdvance("10007-22"));
        QVERIFY(lv.columnWidth(2) > cantidad);
        QVERIFY(lv.columnWidth(4) >= lv.header()->fontMetrics().horizontalAdvance("Nota"));
        QVERIFY(lv.AnchoColumna(4) < 1440);  // it gave what it did not need
        QCOMPARE(lv.AnchoColumna(5), 2000);
        // The description takes what is left: the list is full, not wider.
        int usado = 0;
        for (int c = 0; c < lv.Columnas(); ++c) usado += lv.columnWidth(c);
        // The columns together fill the viewport exactly, neither short of it nor wider.
        QCOMPARE(usado, lv.viewport()->width());
        QVERIFY(lv.columnWidth(3) < lv.fontMetrics().horizontalAdvance(larga));
        // A list with no room keeps its widths.
        ListView llena;
        llena.AgregarColumna("Descripcion", 3000);
        llena.AgregarItem(larga);
        // The window is half the column's width, so there is no empty room to give out and the
        // stored 3000 must stay.
        llena.resize(llena.columnWidth(0) / 2, 100);
        llena.show();
        QVERIFY(QTest::qWaitForWindowExposed(&llena));
        QTest::qWait(20);
        QCOMPARE(llena.AnchoColumna(0), 3000);
    }

    void primeraFilaSeleccionadaTrasLlenar() {
        ListView lv;
        columnas(lv);
        QVERIFY(!lv.selectedItem());
        // The third argument is the row's key, read back through ItemKey.
        auto* a = lv.AgregarItem("7", {"A1", "Primero"}, "k7");
        lv.AgregarItem("8", {"A2", "Segundo"});
        // The first row added to an empty list becomes both selected and current.
        QCOMPARE(lv.selectedItem(), a);
        QCOMPARE(lv.currentItem(), a);
        QCOMPARE(ListView::ItemKey(a), QString("k7"));
        QCOMPARE(lv.ListItems(), 2);

        // A row the user chose stays chosen while more rows come.
        lv.setSelectedItem(lv.Item(2));
        lv.AgregarItem("9", {"A3", "Tercero"});
        QCOMPARE(ListView::SubItem(lv.selectedItem(), 2), QString("Segundo"));

        // Clear also drops the selection, so the next row added is chosen automatically again.
        lv.Clear();
        QVERIFY(!lv.selectedItem());
        QCOMPARE(lv.ListItems(), 0);
        auto* b = lv.AgregarItem("10", {"B1", "Otro"});
        QCOMPARE(lv.selectedItem(), b);
    }

    void casillas() {
        ListView lv;
        columnas(lv);
        lv.setCheckboxes(true);
        auto* a = lv.AgregarItem("1", {"A", "Uno"});
        auto* b = lv.AgregarItem("2", {"B", "Dos"});
        QSignalSpy spy(&lv, &ListView::ItemCheck);
        // Only this tick, made on the item itself, reaches the spy. Neither setChecked from code
        // nor a text change emits ItemCheck.
        a->setCheckState(0, Qt::Checked);  // what a tick of the user does
        lv.setChecked(b, true);
        a->setText(0, "10");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QTreeWidgetItem*>(), a);
        QVERIFY(ListView::Checked(a) && ListView::Checked(b));
    }

    void modoOrdenado() {
        ListView lv;
        columnas(lv);
        // Sorts on sub-item 2, the Descripcion column.
        lv.setSortKey(2);
        lv.setSorted(true);
        lv.AgregarItem("1", {"x", "pera"});
        lv.AgregarItem("2", {"x", "Banano"});
        lv.AgregarItem("3", {"x", "manzana"});
        QStringList orden;
        for (int i = 1; i <= lv.ListItems(); ++i) orden << ListView::SubItem(lv.Item(i), 2);
        QCOMPARE(orden, (QStringList{"Banano", "manzana", "pera"}));
        // After the fill the top row is the selected one.
        QCOMPARE(lv.selectedItem(), lv.Item(1));
        // A changed sort text moves the row.
        lv.setSubItem(lv.Item(1), 2, "zapote");
        // The edited row, first before, re-sorts to the bottom.
        QCOMPARE(ListView::SubItem(lv.Item(3), 2), QString("zapote"));
    }

    // Rows added at once leave the list as adding them one by one does: the
    // order (sorted or not, equal texts in the order they came, rows already
    // there first), the current row, and who chose it.
    void filasDeUnaVez_data() {
        QTest::addColumn<bool>("ordenada");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<int>("elegida");  // a row of `antes` the user chose (0: none)
        QTest::addColumn<QStringList>("nuevas");
        // Repeated and case-variant texts ("pera" twice, "Abeto" twice, "Banano" and "banano")
        // test that equal texts keep their arrival order.
        const QStringList frutas{"pera", "Banano", "manzana", "banano", "Abeto", "pera", "zapote", "Abeto"};
        QTest::newRow("unsorted, empty") << false << false << QStringList() << 0 << frutas;
        QTest::newRow("unsorted, after rows") << false << false << QStringList{"kiwi", "ajo"} << 0 << frutas;
        QTest::newRow("unsorted, a row chosen") << false << false << QStringList{"kiwi", "ajo"} << 2 << frutas;
        QTest::newRow("sorted, empty") << true << false << QStringList() << 0 << frutas;
        QTest::newRow("sorted, among rows") << true << false << QStringList{"manzana", "coco", "Pera"} << 0 << frutas;
        QTest::newRow("sorted, a row chosen") << true << false << QStringList{"manzana", "coco"} << 2 << frutas;
        QTest::newRow("sorted descending") << true << true << QStringList{"coco", "mango"} << 0 << frutas;
        // None of the new rows sorts above the existing "Aaa", so the top row does not change.
        QTest::newRow("sorted, none new on top") << true << false << QStringList{"Aaa"} << 0 << QStringList{"b", "c", "b"};
    }
    void filasDeUnaVez() {
        QFETCH(bool, ordenada);
        QFETCH(bool, descendente);
        QFETCH(QStringList, antes);
        QFETCH(int, elegida);
        QFETCH(QStringList, nuevas);
        // una gets its rows one at a time and todas gets them in a single AgregarItems call; both
        // must end alike.
        ListView una, todas;
        for (ListView* lv : {&una, &todas}) {
            columnas(*lv);
            if (ordenada) {
                lv->setSortKey(2);
                lv->setSortOrder(descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
                lv->setSorted(true);
            }
            for (int i = 0; i < antes.size(); ++i) lv->AgregarItem(QString("v%1").arg(i), {"x", antes[i]});
            // Stands for a user's choice of an earlier row, which adding rows must not override.
            if (elegida > 0) lv->setSelectedItem(lv->Item(elegida));
        }
        QList<ListView::Fila> filas;
        for (int i = 0; i < nuevas.size(); ++i) {
            una.AgregarItem(QString("n%1").arg(i), {"x", nuevas[i]}, QString("k%1").arg(i));
            filas.append({QString("n%1").arg(i), {"x", nuevas[i]}, QString("k%1").arg(i)});
        }
        // AgregarItems returns one item per row, in the order given, as the checks on size and on
        // the last key show.
        const QList<QTreeWidgetItem*> items = todas.AgregarItems(filas);
        QCOMPARE(items.size(), nuevas.size());
        QCOMPARE(ListView::ItemKey(items.last()), QString("k%1").arg(nuevas.size() - 1));
        auto filasDe = [](const ListView& lv) {
            QStringList out;
            // Each row is rendered as "text=description", so both order and content are compared.
            for (int i = 1; i <= lv.ListItems(); ++i) out << lv.Item(i)->text(0) + "=" + ListView::SubItem(lv.Item(i), 2);
            return out;
        };
        QCOMPARE(filasDe(todas), filasDe(una));
        QVERIFY(todas.selectedItem());
        // Rows are compared by position through Indice, since the items of the two lists are
        // different objects.
        QCOMPARE(todas.Indice(todas.selectedItem()), una.Indice(una.selectedItem()));
        QCOMPARE(todas.Indice(todas.currentItem()), una.Indice(una.currentItem()));
        // The automatic choice goes on (or not) alike with the next row.
        una.AgregarItem("ultimo", {"x", "Aa"});
        todas.AgregarItem("ultimo", {"x", "Aa"});
        QCOMPARE(todas.Indice(todas.selectedItem()), una.Indice(una.selectedItem()));
    }
};

ORV_TEST(TestListView)
#include "test_listview.moc"
