// Payment terms: the structure grid typed cell by cell, its 100 % rules,
// and what a save sends.
#include <QApplication>

#include "apoyo.h"
#include "catalogs/frmCat_TP.h"
#include "platform/ui/controls/grid.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// This finds the line edit the grid opens in its viewport. It is null when no cell is being
// edited, and both Celda and the editable-cell test rely on that.
QLineEdit* EditorDeCelda(Grid* g) { return g->viewport()->findChild<QLineEdit*>(); }

// Types into a cell as a user does: select it, start the edit, type, Enter.
void Celda(Grid* g, int fila, int col, const QString& texto) {
    // The grid takes the focus before the cell is selected, so the edit starts on this grid.
    g->setFocus();
    g->Select(fila, col);
    g->EditCell();
    QLineEdit* e = EditorDeCelda(g);
    QVERIFY2(e, "no cell editor");
    // Selecting all and pressing Backspace empties the cell first, so the typed text replaces the
    // old value instead of being appended to it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    // Return commits the value. Waiting until the editor is gone means that the following checks
    // see the reformatted cell and the recalculated total.
    QTRY_VERIFY(!EditorDeCelda(g));
}

// This opens the list and presses Nuevo, then returns the new editor. When lista is given, it
// receives the list window so a test can later wait for it to be active again.
frmCat_TPData* Nuevo(Fixture& f, ListaCatalogo** lista = nullptr) {
    auto* w = f.abrir<ListaCatalogo>(QStringLiteral("frmCat_TPCon"));
    if (lista) *lista = w;
    Clic(w->cNuevo);
    return Activa<frmCat_TPData>(QStringLiteral("frmCat_TPData"));
}

// This is the text shown when a save finds that the three percentages do not total exactly 100.
const QString kEstructura =
    QStringLiteral("La estructura del pago debe ser 100%, ni mas, ni menos, no se grabara la estructura ingresada!");

}  // namespace

class TestPago : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    void laRejillaComoSeDiseno() {
        Fixture f;
        auto* ed = Nuevo(f);
        QVERIFY(ed);
        Grid* g = ed->vsData;
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->Cols(), 5);
        QVERIFY(g->ColHidden(1));
        // The label for row 3 ends in a space, and the total label in row 4 is padded with 37
        // leading spaces.
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("Credito "));
        QCOMPARE(g->TextMatrix(4, 2), QString(37, QLatin1Char(' ')) + QStringLiteral("Total....:"));
        QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Porcentaje"));
        for (int r = 1; r <= 4; ++r) QVERIFY(g->TextMatrix(r, 3).isEmpty());
    }

    // Only the percentages and the credit days open a cell editor.
    void soloSeEditanPorcentajesYDias_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("edita");
        QTest::newRow("anticipo") << 1 << 3 << true;
        QTest::newRow("documentos") << 2 << 3 << true;
        QTest::newRow("credito") << 3 << 3 << true;
        QTest::newRow("dias del credito") << 3 << 4 << true;
        QTest::newRow("dias del anticipo") << 1 << 4 << false;
        QTest::newRow("dias de documentos") << 2 << 4 << false;
        QTest::newRow("descripcion") << 1 << 2 << false;
        QTest::newRow("total") << 4 << 3 << false;
        QTest::newRow("dias del total") << 4 << 4 << false;
    }
    void soloSeEditanPorcentajesYDias() {
        QFETCH(int, fila);
        QFETCH(int, col);
        QFETCH(bool, edita);
        Fixture f;
        auto* ed = Nuevo(f);
        ed->vsData->setFocus();
        ed->vsData->Select(fila, col);
        ed->vsData->EditCell();
        // The test passes when the presence of a cell editor matches the expected value.
        QCOMPARE(EditorDeCelda(ed->vsData) != nullptr, edita);
    }

    // Each edit is reformatted and totalled; a percentage that would take the
    // total over 100 becomes 0.00; sums are exact in hundredths.
    void celdaPorCelda() {
        Fixture f;
        auto* ed = Nuevo(f);
        Grid* g = ed->vsData;
        // "6x0" becomes 60 after the filter and is stored as 60.00. The total in row 4 follows it.
        Celda(g, 1, 3, QStringLiteral("6x0"));  // the decimal filter drops the letter
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("60.00"));
        QCOMPARE(g->TextMatrix(4, 3), QStringLiteral("60.00"));
        // Adding 50 to the 60 already entered would make 110, so the cell is reset to 0.00 and the
        // total stays at 60.00.
        Celda(g, 3, 3, QStringLiteral("50"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("No puede exceder el 100% en pago")});
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::None);
        QCOMPARE(f.seam.mensajes[0].titulo, QString::fromLatin1(kTituloAplicacion));
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("0.00"));
        QCOMPARE(g->TextMatrix(4, 3), QStringLiteral("60.00"));
        // The credit days are stored as 30.00 but displayed as 30, and they never enter the
        // percentage total, which is still 60.00.
        Celda(g, 3, 4, QStringLiteral("30"));
        QCOMPARE(g->TextMatrix(3, 4), QStringLiteral("30.00"));
        QCOMPARE(g->TextoMostrado(3, 4), QStringLiteral("30"));
        QCOMPARE(g->TextMatrix(4, 3), QStringLiteral("60.00"));

        f.seam.limpiar();
        // The sum 0.01 + 69.93 + 30.06 must come to exactly 100.00 with no warning. A
        // floating-point drift just above 100 would trigger the over-100 message.
        Celda(g, 1, 3, QStringLiteral("0.01"));
        Celda(g, 2, 3, QStringLiteral("69.93"));
        Celda(g, 3, 3, QStringLiteral("30.06"));
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(g->TextMatrix(4, 3), QStringLiteral("100.00"));
    }

    // Thirds are stored as typed; "insert another?" Yes keeps the grid; a
    // new term whose structure does not total 100 goes with zeros.
    void nuevosTerminos() {
        Fixture f;
        ListaCatalogo* lista = nullptr;
        auto* ed = Nuevo(f, &lista);
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("tercios prueba"));
        Escribir(Caja(ed, "Iniciales"), QStringLiteral("t3p"));
        // The thirds 33.33 + 33.33 + 33.34 total exactly 100.00, and the command sends them as
        // typed.
        Celda(ed->vsData, 1, 3, QStringLiteral("33.33"));
        Celda(ed->vsData, 2, 3, QStringLiteral("33.33"));
        Celda(ed->vsData, 3, 3, QStringLiteral("33.34"));
        Celda(ed->vsData, 3, 4, QStringLiteral("45"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTPCompra @DESCRIPCION='TERCIOS PRUEBA', @INICIALES='T3P', @ADV=33.33, @CAD=33.33,"
                                " @CRE=33.34, @DIAS=45, @OPCION='A'"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("REGISTRO INGRESADO EXITOSAMENTE, DESEA INGRESAR OTRO REGISTRO?")});
        Recordset fila = f.tabla(QStringLiteral("SELECT PAnticipo, PContraDocumentos, PCredito, Dias, FechaCrea FROM TPCompra WHERE Iniciales = 'T3P'"));
        QCOMPARE(fila.RecordCount(), 1);
        QCOMPARE(fila[QStringLiteral("PCredito")].num(), 33.34);
        QCOMPARE(fila[QStringLiteral("Dias")].num(), 45.0);
        QVERIFY(!fila[QStringLiteral("FechaCrea")].esNulo());
        // Yes: code "Auto...", texts empty, the structure still in the grid.
        QCOMPARE(Caja(ed, "IdTP")->text(), QStringLiteral("Auto..."));
        QVERIFY(Caja(ed, "Descripcion")->text().isEmpty());
        QCOMPARE(ed->vsData->TextMatrix(3, 3), QStringLiteral("33.34"));

        f.seam.limpiar();
        f.olvidarComandos();
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("dos tercios"));
        Escribir(Caja(ed, "Iniciales"), QStringLiteral("d3"));
        // Setting the advance to 0 leaves 33.33 + 33.34 = 66.67. The save then shows kEstructura
        // and sends zeros for every percentage and for the days.
        Celda(ed->vsData, 1, 3, QStringLiteral("0"));
        // This No answers the question about inserting another record, and that closes the editor.
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos().value(0), kEstructura);
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::None);
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTPCompra @DESCRIPCION='DOS TERCIOS', @INICIALES='D3', @ADV=0, @CAD=0, @CRE=0, @DIAS=0,"
                                " @OPCION='A'"));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TPData")));
        // The sum of the stored percentages for the second term is 0.
        QCOMPARE(f.tabla(QStringLiteral("SELECT PCredito + PAnticipo FROM TPCompra WHERE Iniciales = 'D3'")).valor(0, 0).num(), 0.0);
        QVERIFY(esperarActiva(lista));
    }

    // A modified term brings its structure from the list; one that no longer
    // totals 100 keeps the stored structure; one saved unchanged sends it back.
    void modificarConservaLaEstructura() {
        Fixture f;
        // This term is stored with a null structure, and the list shows 0 in columns 3 and 6 for
        // it.
        f.tabla(QStringLiteral("INSERT INTO TPCompra (IdTP, Descripcion, Iniciales, Dias, PAnticipo, PContraDocumentos, PCredito)"
                               " VALUES (90, 'SIN ESTRUCTURA', 'SE', NULL, NULL, NULL, NULL)"));
        auto* lista = f.abrir<ListaCatalogo>(QStringLiteral("frmCat_TPCon"));
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("SIN ESTRUCTURA"), 1));
        QCOMPARE(ListView::SubItem(lista->lvData->selectedItem(), 3), QStringLiteral("0"));
        QCOMPARE(ListView::SubItem(lista->lvData->selectedItem(), 6), QStringLiteral("0"));

        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("ANTICIPO 50% Y SALDO A 30 DIAS"), 1));
        Clic(lista->cModificar);
        auto* ed = Activa<frmCat_TPData>(QStringLiteral("frmCat_TPData"));
        QVERIFY(ed);
        QCOMPARE(Caja(ed, "IdTP")->text(), QStringLiteral("6"));
        QCOMPARE(ed->vsData->TextMatrix(1, 3), QStringLiteral("50.00"));
        QCOMPARE(ed->vsData->TextMatrix(2, 3), QStringLiteral("0.00"));
        QCOMPARE(ed->vsData->TextMatrix(3, 3), QStringLiteral("50.00"));
        QCOMPARE(ed->vsData->TextMatrix(3, 4), QStringLiteral("30.00"));
        // The credit is zeroed first. Typing 40 while it still held 50 would make 50 + 40 + 50 =
        // 140, and the cell would be reset to 0.00.
        Celda(ed->vsData, 3, 3, QStringLiteral("0"));
        Celda(ed->vsData, 2, 3, QStringLiteral("40"));
        f.olvidarComandos();
        // The typed structure is 50 + 40 + 0 = 90. The save warns with kEstructura, then sends the
        // stored 50/0/50 with 30 days and reports the record as modified.
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), (QStringList{kEstructura, QStringLiteral("REGISTRO MODIFICADO EXITOSAMENTE")}));
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTPCompra @DESCRIPCION='ANTICIPO 50% Y SALDO A 30 DIAS', @INICIALES='A50', @ADV=50,"
                                " @CAD=0, @CRE=50, @DIAS=30, @OPCION='B', @IDTP=6"));
        Recordset fila = f.tabla(QStringLiteral("SELECT PAnticipo, PContraDocumentos, PCredito, Dias FROM TPCompra WHERE IdTP = 6"));
        QCOMPARE(fila[QStringLiteral("PAnticipo")].num(), 50.0);
        QCOMPARE(fila[QStringLiteral("PContraDocumentos")].num(), 0.0);
        QCOMPARE(fila[QStringLiteral("PCredito")].num(), 50.0);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TPData")));

        // The thirds of the demo data, saved unchanged.
        QVERIFY(esperarActiva(lista));
        f.seam.limpiar();
        f.olvidarComandos();
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("TERCIOS: ANTICIPO, DOCUMENTOS Y CREDITO 45 DIAS"), 1));
        Clic(lista->cModificar);
        ed = Activa<frmCat_TPData>(QStringLiteral("frmCat_TPData"));
        // Term 9 is saved without any edit, so its 33.33/33.33/33.34 thirds go back unchanged.
        // Only the "modified" message appears, with no structure warning.
        Clic(ed->btActualizar);
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetTPCompra @DESCRIPCION='TERCIOS: ANTICIPO, DOCUMENTOS Y CREDITO 45 DIAS', @INICIALES='T3',"
                                " @ADV=33.33, @CAD=33.33, @CRE=33.34, @DIAS=45, @OPCION='B', @IDTP=9"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("REGISTRO MODIFICADO EXITOSAMENTE")});
    }
};

ORV_TEST(TestPago)
#include "test_pago.moc"
