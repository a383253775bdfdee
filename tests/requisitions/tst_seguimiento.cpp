// The older requisition follow-up flow: the board by follow-up state, the
// product-line editor and its search, a quotation recorded with prices on
// some lines, two quotations side by side, the authorization with its
// printed internal order, and the two requisition layouts.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <memory>

#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/report/salida.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/medidas.h"
#include "requisitions/arOCi.h"
#include "requisitions/seguimiento.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Reads the text of column c from every row, counting rows from 1 to ListItems() as Item() does;
// an empty list gives an empty QStringList.
QStringList Columna(ListView* lv, int c = 0) {
    QStringList t;
    for (int i = 1; i <= lv->ListItems(); ++i) t << lv->Item(i)->text(c);
    return t;
}

// Finds the row whose text matches and makes it both the selected and the current item. A failed
// QVERIFY2 returns only from this helper, so the caller goes on with the test already marked
// failed.
void Elegir(ListView* lv, const QString& texto) {
    QTreeWidgetItem* it = lv->FindItem(texto);
    QVERIFY2(it, qPrintable(texto));
    lv->setSelectedItem(it);
    lv->setCurrentItem(it);
}

// Looks up the loaded window by class name and casts it to T, which gives null when nothing of
// that class is loaded. It then waits for that window to become the active one and returns the
// pointer even if the wait timed out.
template <class T>
T* Activa(const char* clase) {
    auto* w = dynamic_cast<T*>(Ventanas::cargada(QLatin1String(clase)));
    esperarActiva(w);
    return w;
}

// The filter index picks the follow-up state shown: in these tests 0 lists requisition 21, 1 lists
// 22 (being quoted) and 2 lists 23 (authorization asked).
frmMov_SegCon* Tablero(Fixture& f, int estado) {
    auto* w = f.abrir<frmMov_SegCon>("frmMov_SegCon");
    w->Filtro->setCurrentIndex(estado);
    return w;
}

// The first visible print preview among the top-level windows, or null when no preview is showing.
report::VistaPrevia* Vista() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::VistaPrevia*>(w); v && v->isVisible()) return v;
    return nullptr;
}

// The background colours of the detail bands, in printing order.
QList<QColor> FondosDetalle(const report::Document& doc) {
    // Only boxes in the Detail section with no control name are kept, so the band backgrounds are
    // counted and the boxes drawn for fields are not.
    QList<QColor> c;
    for (const report::Page& p : doc.pages)
        for (const report::Item& it : p.items)
            if (it.section == QLatin1String("Detail") && it.control.isEmpty() && it.kind == report::Item::Box) c << it.back;
    return c;
}

}  // namespace

// Each private slot is one test function; cleanup runs after each of them.
class TestSeguimiento : public QObject {
    Q_OBJECT
private slots:
    // Unloads every window, so a window left open by a failing test does not carry into the next
    // one.
    void cleanup() { Ventanas::descargarTodas(); }

    void tableroPorEstado() {
        Fixture f;
        auto* w = f.abrir<frmMov_SegCon>("frmMov_SegCon");
        QCOMPARE(w->windowTitle(), QString("Seguimiento a Requisiciones"));
        // Six follow-up states can be picked; the default pick lists only requisition 21.
        QCOMPARE(w->Filtro->count(), 6);
        QCOMPARE(Columna(w->lvData), QStringList{"21"});
        // The default width, fitted to the texts where the list needs the room:
        // a column narrower than the default still shows its texts whole.
        for (int c = 0; c < 6; ++c)
            QVERIFY(w->lvData->columnWidth(c) >= qMin(tw(1440), w->lvData->AnchoContenido(c)));
        QVERIFY(!w->cEliminar->isVisible());
        // Clears the recorded commands, so the check below sees only the reload that the filter
        // change causes.
        f.olvidarComandos();
        w->Filtro->setCurrentIndex(2);  // only the first letter goes
        QCOMPARE(f.comandosCon("ruxGetRequisicionesCompra"),
                 QStringList{"Exec ruxGetRequisicionesCompra @OPCION='L', @IDUSUARIO='ana', @E2='S'"});
        QCOMPARE(Columna(w->lvData), QStringList{"23"});
        QCOMPARE(w->lvData->Item(1)->text(2), QString("LUIS FERNANDO CASTILLO"));

        // "Solicitar" moves a requisition being quoted to the authorization request.
        w->Filtro->setCurrentIndex(1);
        Elegir(w->lvData, "22");
        // With 22 selected, "Solicitar" sends option 'J' and the server sets the state to S. The
        // row then leaves the quoting list, which ends up empty.
        QTest::mouseClick(w->cSolicitar, Qt::LeftButton);
        QVERIFY(f.comandos().contains("Exec ruxSetRequisicionesCompra @OPCION='J', @NUMERO=22"));
        QCOMPARE(w->lvData->ListItems(), 0);
        QCOMPARE(f.tabla("SELECT EstadoSeg FROM REQUISICION_COMPRA WHERE Numero = 22").valor(0, 0).str(), QString("S"));
        // An empty list: every action but "Salida" does nothing.
        f.olvidarComandos();
        // No row is selected here, so neither these buttons nor Return on the list may send a
        // command or disable the board.
        for (QPushButton* b : {w->cNuevo, w->cSolicitar, w->cAutorizar}) QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(w->lvData, Qt::Key_Return);
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(w->isEnabled());

        // Column index 5 is stored under key C6 because the INI keys count columns from 1.
        w->lvData->setAnchoColumna(5, 3000);
        // The first column's width is read back rather than assumed, because it may have been
        // fitted to its texts instead of keeping the default.
        const QString primera = QString::number(w->lvData->AnchoColumna(0));  // as shown
        // Closing the board writes the column widths to the program INI under the user's "-SRC"
        // section.
        w->close();
        const QString ini = ArchivoPrograma("QvConfig.Ini");
        QCOMPARE(LeerINI(ini, "ana-SRC", "C1"), primera);
        QCOMPARE(LeerINI(ini, "ana-SRC", "C6"), QString("3000"));
    }

    void editorDeProductos() {
        Fixture f;
        auto* w = Tablero(f, 0);
        Elegir(w->lvData, "21");
        // Return on a row opens the line editor and disables the board until the editor closes.
        // Tag "S" is the view-only mode.
        QTest::keyClick(w->lvData, Qt::Key_Return);
        auto* ed = Activa<frmMov_ReqDataFG>("frmMov_ReqDataFG");
        QVERIFY(ed);
        QVERIFY(!w->isEnabled());
        QCOMPARE(ed->Tag, QString("S"));
        QCOMPARE(ed->Numero->text(), QString("21"));
        QCOMPARE(ed->Usuario->text(), QString("ANA LUCIA MORALES"));
        QCOMPARE(ed->Comprador->text(), QString("LUIS FERNANDO CASTILLO"));
        // Column 2 holds the quantities, formatted with two decimals.
        QCOMPARE(Columna(ed->lvData, 2), (QStringList{"10.00", "4.00"}));
        // View-only: the keys and hints do nothing.
        f.olvidarComandos();
        QTest::keyClick(ed, Qt::Key_Insert);
        QTest::keyClick(ed->lvData, Qt::Key_Delete);
        QTest::keyClick(ed->lvData, Qt::Key_Return);
        QTest::mouseClick(ed->KeyMenu[0], Qt::LeftButton);
        QVERIFY(!Ventanas::cargada("frmMov_ReqArtConFG"));
        QVERIFY(f.comandosCon("ruxSetRequisicionesCompra").isEmpty());

        // Edit mode: a product through the search, a quantity, a deletion.
        ed->Tag = "P";
        // In edit mode ("P"), Insert opens the product search and disables the editor while the
        // search is open.
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* b = Activa<frmMov_ReqArtConFG>("frmMov_ReqArtConFG");
        QVERIFY(b);
        QVERIFY(!ed->isEnabled());
        QTest::keyClicks(b->Producto, "CAFE");
        QTest::keyClick(b->Producto, Qt::Key_Return);
        QCOMPARE(Columna(b->lvProductos), QStringList{"9"});
        b->lvProductos->setFocus();
        // The seam answers the quantity prompt from this queue. A negative quantity keeps the
        // search open, and no line is added.
        f.seam.entradas.enqueue("-5");
        QTest::keyClick(b->lvProductos, Qt::Key_Return);
        QVERIFY(b->isVisible());
        // A quantity of 3 adds the line with option 'H'. The search then unloads, and the editor
        // becomes active again with a third line showing 3.00.
        f.seam.entradas.enqueue("3");
        QTest::keyClick(b->lvProductos, Qt::Key_Return);
        QVERIFY(f.comandos().contains("Exec ruxSetRequisicionesCompra @OPCION='H', @NUMERO=21, @IDPRODUCTO=9, @CANTIDAD=3"));
        QVERIFY(!Ventanas::cargada("frmMov_ReqArtConFG"));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(Columna(ed->lvData, 2), (QStringList{"10.00", "4.00", "3.00"}));

        // Lines are found by the text of their first column. Return on a line asks for a new
        // quantity; an answer of 0 only shows the "Cantidad" message and sends no 'I' command.
        Elegir(ed->lvData, "2101");
        f.seam.entradas.enqueue("0");
        QTest::keyClick(ed->lvData, Qt::Key_Return);
        QCOMPARE(f.seam.mensajes.last().texto, QString("Ingrese cantidad"));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Cantidad"));
        QVERIFY(f.comandosCon("@OPCION='I', @IDTABLA").isEmpty());
        // The third key-menu hint edits the quantity in the same way. The grouping comma is
        // accepted: "1,250.5" is sent as 1250.5 and shown as 1,250.50.
        f.seam.entradas.enqueue("1,250.5");
        QTest::mouseClick(ed->KeyMenu[2], Qt::LeftButton);
        QVERIFY(f.comandos().contains("Exec ruxSetRequisicionesCompra @OPCION='I', @IDTABLA=2101, @CANTIDAD=1250.5"));
        QCOMPARE(ed->lvData->Item(1)->text(2), QString("1,250.50"));
        Elegir(ed->lvData, "2102");
        // Delete removes the line with option 'D', so the editor goes from three lines to two.
        QTest::keyClick(ed->lvData, Qt::Key_Delete);
        QVERIFY(f.comandos().contains("Exec ruxSetRequisicionesCompra @OPCION='D', @IDTABLA=2102"));
        QCOMPARE(Columna(ed->lvData).size(), 2);
        // Leaving the editor enables the board again.
        QTest::mouseClick(ed->cSalida, Qt::LeftButton);
        QVERIFY(w->isEnabled());
    }

    void cotizacionConPreciosParciales() {
        Fixture f;
        auto* w = Tablero(f, 0);
        Elegir(w->lvData, "21");
        // "Nuevo" on a row opens the quotation window with the requisition number as its Tag,
        // three grid rows and a tax choice starting with "I".
        QTest::mouseClick(w->cNuevo, Qt::LeftButton);
        auto* c = Activa<frmMov_SegCot>("frmMov_SegCot");
        QVERIFY(c);
        QCOMPARE(c->Tag, QString("21"));
        QCOMPARE(c->vsData->Rows(), 3);
        QCOMPARE(c->Impuesto->currentText().left(1), QString("I"));

        // The three checks, in order, with the critical icon.
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        c->IDPROVEEDOR->setFocus();
        QTest::keyClicks(c->IDPROVEEDOR, "p0005");
        c->Entrega->setFocus();  // leaving the box checks the supplier
        QCOMPARE(c->IDPROVEEDOR->text(), QString("P0005"));
        QVERIFY(!c->NombreProveedor->text().isEmpty());
        // With the supplier accepted, the second click stops at the missing payment terms.
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        QTest::keyClicks(c->IdTp, "X");  // typing in the payment terms does nothing
        QVERIFY(c->IdTp->text().isEmpty());
        SetTag(c->IdTp, "1");  // what the payment-terms pick list writes
        c->IdTp->setText("CONTADO");
        // The payment terms are now filled in, so the third click stops at the grid, where no line
        // has a price yet.
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), (QStringList{"Debe ingresar un proveedor valido", "Debe seleccionar un tipo de pago",
                                               "Debe ingresar el precio cotizado"}));
        for (const Mensaje& m : f.seam.mensajes) QCOMPARE(m.icono, MsgIcon::Critical);

        c->vsData->setTextMatrix(2, 4, "158.75");
        c->Entrega->setText("ENTREGA EN 2 DIAS");
        f.olvidarComandos();
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        // The quotation header goes out with option 'A', followed by one detail command for the
        // one priced line. Unpriced lines are skipped, so the table holds one detail row.
        QCOMPARE(f.comandosCon("ruxSetReqCot").size(), 2);
        QVERIFY(f.comandosCon("ruxSetReqCot")[0].startsWith(
            "Exec ruxSetReqCot @OPCION='A', @IDPROVEEDOR='P0005', @IDREQUISICION=21, @IDTP=1, @IDMONEDA="));
        QVERIFY(f.comandosCon("ruxSetReqCot")[1].endsWith(", @IDSOURCE=2102, @PRECIO=158.75"));
        // Saving unloads the window and moves requisition 21 to state C, so it drops out of the
        // received list on the board.
        QVERIFY(!Ventanas::cargada("frmMov_SegCot"));
        QCOMPARE(f.tabla("SELECT EstadoSeg FROM REQUISICION_COMPRA WHERE Numero = 21").valor(0, 0).str(), QString("C"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM REQUISICION_COTIZACION_DET d JOIN REQUISICION_COTIZACION q ON "
                         "q.IdCotizacion = d.IdCotizacion WHERE q.IdRequisicion = 21").valor(0, 0).i(), 1);
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->lvData->ListItems(), 0);  // 21 left the received ones
    }

    void proveedorDesconocidoSeVacia() {
        Fixture f;
        auto* w = Tablero(f, 0);
        Elegir(w->lvData, "21");
        QTest::mouseClick(w->cNuevo, Qt::LeftButton);
        auto* c = Activa<frmMov_SegCot>("frmMov_SegCot");
        c->IDPROVEEDOR->setFocus();
        // The supplier "ZZZ" does not exist, so the box is emptied when Enter moves focus on.
        QTest::keyClicks(c->IDPROVEEDOR, "ZZZ");
        QTest::keyClick(c->IDPROVEEDOR, Qt::Key_Return);  // Enter moves on as Tab
        QVERIFY(c->IDPROVEEDOR->text().isEmpty());
        // "Salir" leaves at once without checking what is typed.
        c->IDPROVEEDOR->setFocus();
        QTest::keyClicks(c->IDPROVEEDOR, "QQQ");
        f.olvidarComandos();
        // Leaving through btRegresar sends no supplier lookup for the unchecked "QQQ".
        QTest::mouseClick(c->btRegresar, Qt::LeftButton);
        QVERIFY(f.comandosCon("ruxGetProveedores").isEmpty());
        QVERIFY(!Ventanas::cargada("frmMov_SegCot"));
    }

    void autorizacionDeUnaDeDos() {
        Fixture f;
        auto* w = Tablero(f, 2);
        Elegir(w->lvData, "23");
        QTest::mouseClick(w->cAutorizar, Qt::LeftButton);
        auto* a = Activa<frmMov_SegCotAu>("frmMov_SegCotAu");
        QVERIFY(a);
        // Columns 4 and 5 belong to quotations 2 and 3, and their keys hold those ids. A price
        // missing from a quotation shows as 0.00.
        QCOMPARE(a->vsData->Cols(), 6);
        QCOMPARE(a->vsData->ColKey(4), QString("2"));
        QCOMPARE(a->vsData->ColKey(5), QString("3"));
        QCOMPARE(a->vsData->TextoMostrado(1, 4), QString("97.25"));
        QCOMPARE(a->vsData->TextoMostrado(2, 5), QString("0.00"));
        QCOMPARE(a->vsData->ColWidth(5), 1200);

        // Cotizacion() gives the key of the selected column, so picking a product column yields 0
        // and picking column 5 yields 3.
        a->vsData->Select(1, 2);  // a product column picks nothing
        QCOMPARE(a->Cotizacion(), qint64(0));
        a->vsData->Select(1, 5);
        QCOMPARE(a->Cotizacion(), qint64(3));
        QVERIFY(!a->Proveedor->text().isEmpty());
        // A screenshot is saved only when ORV_CAPTURAS names a folder.
        if (const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS"); !carpeta.isEmpty())
            a->grab().save(carpeta + "/autorizacion.png");
        // The queued No answers the "AUTORIZAR?" question, so no quotation command is sent.
        f.seam.respuestas.enqueue(MsgResult::No);
        f.olvidarComandos();
        QTest::mouseClick(a->cAutorizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"DESEA AUTORIZAR LA COTIZACION DE: " + a->Proveedor->text()});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("AUTORIZAR?"));
        QVERIFY(f.comandosCon("ruxSetReqCot").isEmpty());
        QTest::mouseClick(a->cRechazar, Qt::LeftButton);  // no action

        // Yes sends option 'C' with quotation 3. The requisition moves to state A, the window is
        // disabled, and the internal order opens in a print preview.
        f.seam.respuestas.enqueue(MsgResult::Yes);
        QTest::mouseClick(a->cAutorizar, Qt::LeftButton);
        QVERIFY(f.comandos().contains("Exec ruxSetReqCot @OPCION='C', @IDCOTIZACION=3, @IDREQUISICION=23, @IDUSUARIO='ana'"));
        QCOMPARE(f.tabla("SELECT EstadoSeg FROM REQUISICION_COMPRA WHERE Numero = 23").valor(0, 0).str(), QString("A"));
        QVERIFY(!a->isEnabled());
        report::VistaPrevia* v = Vista();
        QVERIFY(v && v->documento());
        // The text of the printed order is checked only when pdftotext can be found on the path.
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (!pdftotext.isEmpty()) {
            const QString pdf = f.carpeta() + "/ordeninterna.pdf";
            QVERIFY(report::EscribirPdf(*v->documento(), pdf));
            QProcess p;
            p.start(pdftotext, {"-layout", pdf, "-"});
            QVERIFY(p.waitForFinished(30000));
            const QString texto = QString::fromUtf8(p.readAllStandardOutput());
            for (const QString& s : {QString("RC-3"), QString("AUTORIZADA POR:"), QString("PRECIO/U"),
                                     QString("99.1000"), QString("1,982.00"), QString("FIRMAS")})
                QVERIFY2(texto.contains(s), qPrintable(s));
        }
        // Closing the preview closes the window and the board reads its list again.
        f.olvidarComandos();
        // Closing the preview unloads the authorization window and makes the board read its list
        // again. QTRY waits, because this happens through the event loop.
        v->close();
        QTRY_VERIFY(!Ventanas::cargada("frmMov_SegCotAu"));
        QVERIFY(w->isEnabled());
        QTRY_VERIFY(!f.comandosCon("@OPCION='L'").isEmpty());
    }

    void autorizacionRechazadaNoImprime() {
        Fixture f;
        // Requisition 22 has not been sent for authorization.
        auto* w = Tablero(f, 1);  // quoting: not yet asked for authorization
        Elegir(w->lvData, "22");
        QTest::mouseClick(w->cAutorizar, Qt::LeftButton);
        auto* a = Activa<frmMov_SegCotAu>("frmMov_SegCotAu");
        // No column is picked, so nothing is asked.
        QTest::mouseClick(a->cAutorizar, Qt::LeftButton);  // nothing picked: nothing asked
        QVERIFY(f.seam.mensajes.isEmpty());
        // Picking quotation column 4 gets only the refusal message: no preview opens and the
        // window stays loaded and enabled.
        a->vsData->Select(1, 4);
        QTest::mouseClick(a->cAutorizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos().last(), QString("La cotizacion no fue autorizada"));
        QVERIFY(!Vista());
        QVERIFY(a->isEnabled());
        QVERIFY(Ventanas::cargada("frmMov_SegCotAu"));
    }

    // Each data row is named after a report class; apaisado is true for the landscape layout.
    void layoutsAlternanColores_data() {
        QTest::addColumn<bool>("apaisado");
        QTest::newRow("drMov_ReqFG") << false;
        QTest::newRow("drMov_ReqPdf") << true;
    }
    void layoutsAlternanColores() {
        QFETCH(bool, apaisado);
        const QStringList cols{"NUMERO", "USUARIO", "FECHA_INICIO", "TIPO", "COMPRADOR", "FECHA_ENVIO", "REPORTDATE",
                               "IDARTICULO", "ARTICULO", "PRODUCTO", "PRESENTACION", "CANTIDAD", "CLIENTE", "MONEDA",
                               "PRECIO", "NOTAS"};
        QVector<QVector<QVariant>> filas;
        // The three rows differ only in the article id suffix and in a quantity raised by one per
        // row.
        for (int i = 0; i < 3; ++i)
            filas.push_back({301, "ANA", QDateTime(QDate(2026, 12, 1), QTime(8, 5)), "I", "LUIS",
                             QDateTime(QDate(2026, 12, 2), QTime(15, 0)), QDateTime::currentDateTime(), "1000" + QString::number(i),
                             "ARROZ", "ARROZ FARDO", "FARDO", 1250.5 + i, "CLIENTE", "GTQ", 98.5, "NOTA"});
        std::unique_ptr<report::Report> r;
        if (apaisado) r = std::make_unique<drMov_ReqPdf>();
        else r = std::make_unique<drMov_ReqFG>();
        // The recordset is handed to the report's data control before run() lays out the pages.
        r->dcRepo.set(Recordset(cols, filas));
        const report::Document& doc = r->run();
        // The detail band backgrounds alternate, with the first and third rows sharing a colour.
        QCOMPARE(FondosDetalle(doc),
                 (QList<QColor>{report::ColorVB(0xFFFFFF), report::ColorVB(0xC0C0C0), report::ColorVB(0xFFFFFF)}));
        // Only the drMov_ReqPdf layout has a page wider than it is tall.
        QCOMPARE(doc.pages.front().size.width() > doc.pages.front().size.height(), apaisado);
        // The number appears once for the three rows; the first quantity 1250.5 prints as
        // "1,250.50".
        QCOMPARE(doc.texts("fNumero"), QStringList{"301"});
        QCOMPARE(doc.texts("fCantidad").first(), QString("1,250.50"));
        QCOMPARE(doc.texts("fInicio"), QStringList{"01-dic-2026 08:05:00 AM"});
        // Only the landscape layout has a price field.
        if (apaisado) QCOMPARE(doc.texts("fPrecio").first(), QString("98.50"));
    }
};
ORV_TEST(TestSeguimiento)
#include "tst_seguimiento.moc"
