// The receipt workbench and its lot window as a clerk drives them: the three
// modes, the lines and splits of an order, deleting a split, splitting a line
// into lots and warehouses (also a decimal quantity), the refusals, and the
// hand-over to the lot editor.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "apoyo.h"
#include "core/session.h"
#include "platform/ui/controls/grid.h"
#include "support/testmain.h"

using namespace receipts_test;

namespace {

// A stand-in for the lot editor with the names the lot window writes into;
// closing it creates the lot it was given and hands back as the editor does.
class EditorLotesPrueba : public Ventana {
public:
    // Two QLabel children are created under the names the lot window fills, so that lookups by
    // object name find them. addLotOpensTheEditorAndKeepsTheTypedQuantity then reads the article
    // code and description from them.
    EditorLotesPrueba() : Ventana(QStringLiteral("frmCat_ArticulosLotesData")) {
        for (const char* n : {"IDARTICULOSRC", "DescripcionSrc"}) (new QLabel(this))->setObjectName(QString::fromLatin1(n));
    }
    // The value is static, so every instance of the editor shares it. When it is empty, closing
    // inserts nothing. The test sets it just before closing and clears it at its end, so no later
    // test inserts a lot.
    static inline QString nuevoLote;

protected:
    // The order of steps matters. The lot is inserted first, then control goes back to the lot
    // window, and only then is GetLotes run. This way the re-read grid already holds the new lot,
    // as the fourth row checked by the test.
    void AlCerrar() override {
        if (!nuevoLote.isEmpty())
            Ejecutar(Command::sql(QStringLiteral("INSERT INTO Lotes (IdArticulo, Numero_Lote) VALUES (?, ?)"),
                                  {control<QLabel>(QStringLiteral("IDARTICULOSRC"))->text(), nuevoLote}));
        // The lot window is found by its registry name and cast to its concrete type, so that its
        // grid member can be reached below.
        auto* lotes = dynamic_cast<frmMov_IngresosLotes*>(Ventanas::cargada(QStringLiteral("frmMov_IngresosLotes")));
        Devolver(lotes);
        // GetLotes is called by name with a direct connection, so it runs at once on this thread,
        // before focus moves. For the name lookup to succeed, it has to be invokable through Qt's
        // meta-object system.
        QMetaObject::invokeMethod(lotes, "GetLotes", Qt::DirectConnection);
        lotes->vsData->setFocus();
    }
};

// Rows of the list are numbered from 1 up to ListItems() inclusive. Column 1 of each row carries
// the order number that the tests compare.
QStringList ordenes(ListView* lv) {
    QStringList r;
    for (int i = 1; i <= lv->ListItems(); ++i) r << lv->Item(i)->text(1);
    return r;
}

// The result is the line quantity minus the sum of its splits. IFNULL makes a line with no splits
// report its whole quantity instead of NULL. For example, 825 split as 500 and 325 gives 0.
double pendiente(Fixture& f, qint64 linea) {
    return f.tabla("SELECT d.CANTIDAD - IFNULL((SELECT SUM(CANTIDAD) FROM ORDEN_COMPRA_LOTES WHERE IDSOURCE = d.IDTABLA), 0) "
                   "FROM ORDEN_COMPRA_DET d WHERE d.IDTABLA = ?",
                   {linea})
        .valor(0, 0)
        .num();
}

// Types a quantity, takes the lot row and the warehouse given, and saves.
void dividir(frmMov_IngresosLotes* l, const QString& cantidad, int filaLote, const QString& bodega) {
    // Because of selectAll, the typed text replaces what the field held instead of being appended.
    auto* c = ctl<QLineEdit>(l, "Cantidad");
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, cantidad);
    // Focusing the grid already makes row 1 current, as refusalsKeepTheWindowOpen checks. For that
    // reason, only a later row needs an explicit Select.
    l->vsData->setFocus();
    if (filaLote > 1) l->vsData->Select(filaLote, 2);
    // The warehouse is found by its code, for example "101", and selected in the warehouse list.
    l->lvBodegas->setSelectedItem(l->lvBodegas->FindItem(bodega));
    QTest::mouseClick(ctl<QPushButton>(l, "btActualizar"), Qt::LeftButton);
}

}  // namespace

// The receipt workbench tests. Each slot builds its own Fixture, so commands and data never carry
// over between slots.
class TestBancoIngresos : public QObject {
    Q_OBJECT
private slots:
    // The cases are table-driven: a mode letter, the orders it lists in their order, and the first
    // command it sends. Each case gets a fresh Fixture.
    void modesListTheirOrders() {
        const struct {
            const char* modo;
            QStringList ocs;
            QString comando;
        } casos[] = {
            {"E", {"02-2436", "01-2455", "01-2459"}, "Exec ruxGetOrdenesCompra @OPCION='P', @Consulta=''"},
            {"L", {"01-2442", "01-2449"}, "Exec ruxGetOrdenesCompra @OPCION='27', @Consulta=''"},
            {"X", {"01-2421", "01-2430"}, "Exec ruxGetOrdenesCompra @OPCION='40', @Consulta=''"},
        };
        for (const auto& c : casos) {
            Fixture f;
            auto* w = abrirBanco(f, QString::fromLatin1(c.modo));
            QCOMPARE(w->windowTitle(), QString("Ingresos a Bodega"));
            QCOMPARE(ordenes(w->lvCab), c.ocs);
            QCOMPARE(f.comandos().first(), c.comando);
            // Column 0 has width 0, yet later tests read the row's id from it.
            QCOMPARE(w->lvCab->AnchoColumna(0), 0);
            // The DUA column is filled in the imports mode only.
            bool conDua = false;
            for (int i = 1; i <= w->lvCab->ListItems(); ++i) conDua |= !w->lvCab->Item(i)->text(4).isEmpty();
            QCOMPARE(conDua, QString(c.modo) == "E");
            // The first order's lines, with their quantity to receive.
            QVERIFY(w->lvDet->ListItems() > 0);
            QCOMPARE(w->lvDet->AnchoColumna(0), 0);
            // The quantity column has width 800 and shows a decimal point.
            QCOMPARE(w->lvDet->AnchoColumna(5), 800);
            QVERIFY(w->lvDet->Item(1)->text(5).contains('.'));
        }
    }

    void linesSplitsSearchAndActivation() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        // 02-2436: its first line is split in part, its second not at all.
        QCOMPARE(w->lvDet->ListItems(), 2);
        // The first line has one split: 200.0000 into the named warehouse.
        QCOMPARE(w->lvLotes->ListItems(), 1);
        QCOMPARE(w->lvLotes->Item(1)->text(4), QString("200.0000"));
        QCOMPARE(w->lvLotes->Item(1)->text(5), QString("BODEGA CENTRAL ZONA 12"));
        QCOMPARE(w->lvLotes->AnchoColumna(4), 800);
        // The commands are cleared before the click, so the count of 1 covers only it: a line
        // click issues exactly one 'W' query for that line's splits.
        f.olvidarComandos();
        clicItem(w->lvDet, w->lvDet->Item(2));
        QCOMPARE(w->lvLotes->ListItems(), 0);
        QCOMPARE(f.comandos().size(), 1);
        QVERIFY(f.comandos().first().startsWith("Exec ruxGetOrdenesCompra @OPCION='W', @IDTABLA="));
        // Selecting another order reads its lines.
        elegirOrden(w, "01-2455");
        QCOMPARE(w->lvDet->ListItems(), 1);
        QCOMPARE(w->lvLotes->ListItems(), 2);

        // Another activation reads nothing; Enter in the search box does.
        auto* otra = new QWidget;
        otra->show();
        otra->activateWindow();
        QTest::qWait(50);
        f.olvidarComandos();
        w->activateWindow();
        esperarActiva(w);
        QVERIFY(f.comandos().isEmpty());
        delete otra;
        auto* consulta = ctl<QLineEdit>(w, "Consulta");
        consulta->setFocus();
        // The trailing quote checks escaping: in the sent command it is doubled, giving 'no
        // existe'''.
        QTest::keyClicks(consulta, "no existe'");
        QTest::keyClick(consulta, Qt::Key_Return);
        QCOMPARE(f.comandos().first(), QString("Exec ruxGetOrdenesCompra @OPCION='P', @Consulta='no existe'''"));
        // Nothing matches, so all three lists are empty.
        QCOMPARE(w->lvCab->ListItems() + w->lvDet->ListItems() + w->lvLotes->ListItems(), 0);
        // "Imprimir" with no order opens nothing.
        QTest::mouseClick(ctl<QPushButton>(w, "cImprimir"), Qt::LeftButton);
        // With no order listed, the print button opens no check list.
        QVERIFY(!Ventanas::cargada("frmMov_IngresosCheckList"));
        consulta->selectAll();
        // Searching "2455" narrows the orders to 01-2455 alone.
        QTest::keyClicks(consulta, "2455");
        QTest::keyClick(consulta, Qt::Key_Return);
        QCOMPARE(ordenes(w->lvCab), QStringList{"01-2455"});
    }

    void deletingASplitAsksFirst() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        elegirOrden(w, "01-2455");
        QCOMPARE(w->lvLotes->ListItems(), 2);
        clicItem(w->lvLotes, w->lvLotes->Item(2));
        f.olvidarComandos();
        // The first confirmation is answered No. The message and title are checked, and no command
        // may have been sent.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::keyClick(w->lvLotes, Qt::Key_Delete);
        QCOMPARE(f.seam.mensajes.last().texto, QString("Desea eliminar el registro seleccionado?"));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Eliminar"));
        QVERIFY(f.comandos().isEmpty());
        // The id is read before the delete, because row 2 is gone afterwards.
        const QString id = w->lvLotes->Item(2)->text(0);
        QTest::keyClick(w->lvLotes, Qt::Key_Delete);  // Yes
        QCOMPARE(f.comandos().first(), QString("Exec ruxSetOrdenesCompra @OPCION='N', @IDTABLA=") + id);
        QCOMPARE(w->lvLotes->ListItems(), 1);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_LOTES WHERE IDTABLA = ?", {id}).valor(0, 0).i(), 0);
    }

    // In mode X, pressing Enter on a line shows the invoice-only message and opens no lot window.
    void invoiceOnlyModeRefusesTheLotWindow() {
        Fixture f;
        auto* w = abrirBanco(f, "X");
        w->lvDet->setFocus();
        QTest::keyClick(w->lvDet, Qt::Key_Return);
        QCOMPARE(f.seam.textos(), QStringList{"En este tipo de orden solo debe ingresar la factura, presione grabar"});
        QVERIFY(!Ventanas::cargada("frmMov_IngresosLotes"));
    }

    void splitALineIntoTwoLotsAndWarehouses() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        elegirOrden(w, "02-2436");
        // The line's id comes from column 0 and the article from column 1. Both are used in the
        // expected commands.
        const qint64 linea = w->lvDet->Item(2)->text(0).toLongLong();
        const QString articulo = w->lvDet->Item(2)->text(1);
        auto* l = abrirLotes(w, articulo);
        QVERIFY(l);
        // The workbench stays disabled while the lot window is open.
        QVERIFY(!w->isEnabled());
        QCOMPARE(ctl<QLabel>(l, "Codigo")->text(), articulo);
        QCOMPARE(ctl<QLabel>(l, "Articulo")->text(), w->lvDet->Item(2)->text(2));
        QCOMPARE(ctl<QLineEdit>(l, "Cantidad")->text(), QString("825.0000"));
        QCOMPARE(l->vsData->Rows(), 3);     // the two lots of the article
        QCOMPARE(l->vsData->Row(), -1);     // none chosen yet
        QCOMPARE(l->lvBodegas->ListItems(), 3);
        QVERIFY(f.comandos().contains("Exec ruxGetOrdenesCompra @OPCION='V', @IDTABLA=" + QString::number(linea)));
        QVERIFY(f.comandos().contains("Exec ruxGetLotes @OPCION='K', @IDARTICULO='" + articulo + "', @Consulta=''"));
        QVERIFY(f.comandos().contains("Exec ruxGetBodegas @OPCION='27', @IdUsuario='ana'"));

        // The lots sorted by a heading click: the lot sent is the current row's.
        l->vsData->Sort(2, Qt::DescendingOrder);
        const QString loteB = l->vsData->TextMatrix(1, 1);
        f.olvidarComandos();
        // Here 500 of the 825 pending goes into warehouse 101, which leaves 325.
        dividir(l, "500", 1, "101");
        QVERIFY(cerrada("frmMov_IngresosLotes"));
        QVERIFY(f.comandos().contains(QString("Exec ruxSetOrdenesCompra @OPCION='M', @IDSOURCE=%1, @CANTIDAD=500, "
                                              "@IDLOTE=%2, @NUMERO=1036, @IDBODEGA='101'")
                                          .arg(linea)
                                          .arg(loteB)));
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        // The line had no splits before, so the re-read shows exactly one.
        QCOMPARE(w->lvLotes->ListItems(), 1);  // the workbench re-read the splits

        l = abrirLotes(w, articulo);
        // The field now shows 325.0000, that is 825 − 500.
        QCOMPARE(ctl<QLineEdit>(l, "Cantidad")->text(), QString("325.0000"));
        // The remaining 325 goes to lot row 2 in warehouse 104, which leaves nothing pending.
        dividir(l, "325", 2, "104");
        QVERIFY(cerrada("frmMov_IngresosLotes"));
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->lvLotes->ListItems(), 2);
        QCOMPARE(w->lvLotes->Item(2)->text(5), QString("BODEGA DE TRANSITO IMPORTACIONES"));
        QCOMPARE(pendiente(f, linea), 0.0);
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    void aDecimalPendingQuantityCanBeSplitWhole() {
        Fixture f;
        // Both lines of the order are set to 12.345 and its splits are removed, so each line is
        // pending in full and LotesCompletos is false.
        f.tabla("UPDATE ORDEN_COMPRA_DET SET CANTIDAD = 12.345 WHERE NUMERO = 1036");
        f.tabla("DELETE FROM ORDEN_COMPRA_LOTES WHERE NUMERO = 1036");
        auto* w = abrirBanco(f, "E");
        QVERIFY(!w->LotesCompletos());
        for (int i = 1; i <= 2; ++i) {
            auto* l = abrirLotes(w, w->lvDet->Item(i)->text(1));
            auto* c = ctl<QLineEdit>(l, "Cantidad");
            QCOMPARE(c->text(), QString("12.3450"));
            // One decimal point is taken, a second one and letters are not.
            c->selectAll();
            // Of "12.3.4x5", the second point and the letter are dropped, which leaves 12.345.
            QTest::keyClicks(c, "12.3.4x5");
            QCOMPARE(c->text(), QString("12.345"));
            l->vsData->setFocus();
            QTest::mouseClick(ctl<QPushButton>(l, "btActualizar"), Qt::LeftButton);
            QVERIFY(cerrada("frmMov_IngresosLotes"));
            QVERIFY(esperarActiva(w));
        }
        QVERIFY(f.seam.mensajes.isEmpty());
        // After the two whole splits, every line is split.
        QVERIFY(w->LotesCompletos());
        // Nothing left: the lot window opens and closes at once.
        f.olvidarComandos();
        // Called with no article, the lot window finds nothing pending and closes at once. The
        // only command is the 'W' re-read, with no 'M' save.
        auto* l = abrirLotes(w);
        Q_UNUSED(l)
        QVERIFY(cerrada("frmMov_IngresosLotes"));
        QVERIFY(QTest::qWaitFor([w] { return w->isEnabled(); }));
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='W'"));
        QVERIFY(!f.comandos().join('\n').contains("@OPCION='M'"));
    }

    void refusalsKeepTheWindowOpen() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        auto* l = abrirLotes(w, w->lvDet->Item(2)->text(1));  // 825 pending
        auto* c = ctl<QLineEdit>(l, "Cantidad");
        auto* grabar = ctl<QPushButton>(l, "btActualizar");

        // Over the pending quantity: the stored quantity is quoted.
        c->setText("826");
        QTest::mouseClick(grabar, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.last().texto, QString("SOLO ESTAN PENDIENTES DE INGRESAR LOTES 825 UNIDADES"));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("ERROR"));
        // No lot chosen: after Enter in Consulta the grid has none current.
        c->setText("10");
        auto* consulta = ctl<QLineEdit>(l, "Consulta");
        consulta->setFocus();
        // Enter in Consulta leaves the grid with no current row, so saving is refused for want of
        // a lot.
        QTest::keyClick(consulta, Qt::Key_Return);
        QTest::mouseClick(grabar, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.last().texto, QString("DEBE SELECCIONAR AL MENOS UN LOTE, DE NO EXISTER LOTES AGREGAR UNO"));
        // The server refuses what is no longer pending: its Error is shown.
        l->vsData->setFocus();
        // Focusing the grid makes row 1 current again.
        QCOMPARE(l->vsData->Row(), 1);
        // A split of 820 is written straight into the table for this line, whose id the window
        // holds in Tag. The window still allows up to 825, so 10 passes its own check. The server
        // then answers 825 − 820 = 5.0000 units.
        f.tabla("INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD) VALUES (1036, ?, 1, '101', 820)",
                {l->Tag});
        QTest::mouseClick(grabar, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.last().texto, QString("SOLO ESTAN PENDIENTES DE INGRESAR 5.0000 UNIDADES"));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("ERROR"));
        QVERIFY(Ventanas::cargada("frmMov_IngresosLotes"));
        // A quantity of 0 saves nothing and closes.
        f.olvidarComandos();
        // An empty field counts as 0: nothing is saved, the window closes, and the message count
        // stays at 3.
        c->clear();
        QTest::mouseClick(grabar, Qt::LeftButton);
        QVERIFY(cerrada("frmMov_IngresosLotes"));
        QVERIFY(!f.comandos().join('\n').contains("@OPCION='M'"));
        QCOMPARE(f.seam.mensajes.size(), 3);

        // A user with no warehouse is refused with the warehouse message.
        f.tabla("DELETE FROM UsuariosBodegas WHERE IdUsuario = 'ana'");
        QVERIFY(esperarActiva(w));
        l = abrirLotes(w, w->lvDet->Item(1)->text(1));
        ctl<QLineEdit>(l, "Cantidad")->setText("1");
        l->vsData->setFocus();
        QTest::mouseClick(ctl<QPushButton>(l, "btActualizar"), Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.last().texto, QString("DEBE SELECCIONAR AL MENOS UNA BODEGA DE INGRESO"));
    }

    // The editor factory is registered before the Fixture is built, so the Agregar button creates
    // EditorLotesPrueba.
    void addLotOpensTheEditorAndKeepsTheTypedQuantity() {
        Ventanas::registrar(QStringLiteral("frmCat_ArticulosLotesData"), [] { return new EditorLotesPrueba; });
        Fixture f;
        auto* w = abrirBanco(f, "E");
        const QString articulo = w->lvDet->Item(2)->text(1);
        auto* l = abrirLotes(w, articulo);
        ctl<QLineEdit>(l, "Cantidad")->setText("40");
        // NuevoRegistro is reset, so the -1 seen afterwards must come from the click.
        NuevoRegistro = 0;
        QTest::mouseClick(ctl<QPushButton>(l, "cAgregar"), Qt::LeftButton);
        auto* editor = Ventanas::cargada("frmCat_ArticulosLotesData");
        QVERIFY(esperarActiva(editor));
        QVERIFY(!l->isEnabled());
        QCOMPARE(editor->Tag, QString("1"));
        QCOMPARE(NuevoRegistro, short(-1));
        QCOMPARE(editor->control<QLabel>("IDARTICULOSRC")->text(), articulo);
        QCOMPARE(editor->control<QLabel>("DescripcionSrc")->text(), w->lvDet->Item(2)->text(2));
        // The lot number is set before close, so AlCerrar inserts it. The grid then grows from
        // three to four rows with NUEVO-01 in row 3, and the typed 40 survives.
        EditorLotesPrueba::nuevoLote = "NUEVO-01";
        editor->close();
        QVERIFY(esperarActiva(l));
        QVERIFY(l->isEnabled());
        QCOMPARE(l->vsData->Rows(), 4);
        QCOMPARE(l->vsData->TextMatrix(3, 2), QString("NUEVO-01"));
        QCOMPARE(ctl<QLineEdit>(l, "Cantidad")->text(), QString("40"));
        // The static is cleared so that no later test inserts a lot on close.
        EditorLotesPrueba::nuevoLote.clear();
    }
};

ORV_TEST(TestBancoIngresos)
#include "test_banco.moc"
