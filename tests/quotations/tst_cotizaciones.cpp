// Supplier quotations as a buyer records them: the new header with its
// checks and the server's refusal, the list's search and deletion, lines of
// catalog and temporary articles through the picker and the line editor, and
// the article quotation history with its kept widths.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "quotations/cotizaciones.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Presses the named push button of `w` with the left mouse button, so the window runs the same
// handler that a user's click runs.
void clic(QWidget* w, const char* boton) { QTest::mouseClick(ctl<QPushButton>(w, boton), Qt::LeftButton); }

// Returns the loaded window of that class only after it has become active, so keys sent next reach
// it. Callers check the result with QVERIFY because cargada gives null when the window is not
// loaded.
Ventana* activa(const char* clase) {
    Ventana* v = Ventanas::cargada(QLatin1String(clase));
    esperarActiva(v);
    return v;
}

// Chooses a row of a pick list by the text of a column and presses Enter.
void elegirEn(ListView* lv, const QString& texto, int columna = 0) {
    // FindItem gives null when no row holds the text, and the failure then reports the text that
    // was searched for.
    QTreeWidgetItem* it = lv->FindItem(texto, columna);
    QVERIFY2(it, qPrintable(texto));
    // The list takes the focus first and its row is selected before Return is pressed, because
    // Enter acts on the selected row of the focused list.
    lv->setFocus();
    lv->setSelectedItem(it);
    QTest::keyClick(lv, Qt::Key_Return);
}

// Types into a field and leaves it with Tab.
void teclear(QWidget* campo, const QString& texto) {
    campo->setFocus();
    // Only line edits have their old text selected, so typing replaces it. Other fields, such as
    // masked edits, get the keys on top of what they already hold.
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClicks(campo, texto);
    // Leaving with Tab fires the checks that run when the field is left. In the tests, an
    // impossible date or an unknown code is emptied at this point.
    QTest::keyClick(campo, Qt::Key_Tab);
}

// The lookup opened with F1 in a field: search, choose by code, back.
void consultar(QWidget* campo, const QString& buscar, const QString& id) {
    campo->setFocus();
    // F1 opens frmConsultas for this field. Its search box takes the text and Return runs the
    // search, and the row is then chosen by its code in column 0.
    QTest::keyClick(campo, Qt::Key_F1);
    Ventana* c = activa("frmConsultas");
    QVERIFY(c);
    auto* caja = ctl<QLineEdit>(c, "Consulta");
    QTest::keyClicks(caja, buscar);
    QTest::keyClick(caja, Qt::Key_Return);
    elegirEn(ctl<ListView>(c, "lvData"), id);
}

int lineas(Fixture& f, int cotizacion) {
    // Counts the quotation's detail rows directly in the database, so a check does not depend on
    // what the window lists.
    return f.tabla("SELECT COUNT(*) FROM CotizacionesDet WHERE IdCotizacion = ?", {cotizacion}).valor(0, 0).i();
}

}  // namespace

class TestCotizaciones : public QObject {
    Q_OBJECT
private slots:
    void newQuotationChecksTheHeaderAndOpensTheEditor() {
        Fixture f;
        auto* lista = f.abrir<frmMov_CotizacionesCon>("frmMov_CotizacionesCon");
        clic(lista, "cNuevo");
        auto* w = dynamic_cast<frmMov_CotizacionesNew*>(activa("frmMov_CotizacionesNew"));
        QVERIFY(w && !lista->isEnabled());
        // The proposed number is shown before anything is saved. The save command later sends the
        // same 7 as @IDCOTIZACION.
        QCOMPARE(w->Correlativo->text(), QString("7"));  // the demo holds 6 quotations
        // No currency is chosen at first, and for that reason the save below sends @IDMONEDA=''.
        QCOMPARE(w->cbMoneda->currentIndex(), -1);

        // The three checks, in order, each with the focus on its field.
        f.olvidarComandos();
        // Each click stops at the first check that fails. The four clicks, with the date empty,
        // the date impossible, the supplier unknown and the price type missing, give the four
        // messages compared below in that order.
        clic(w, "btActualizar");
        teclear(w->Fecha, "31022024");  // an impossible date is emptied when left
        QCOMPARE(w->Fecha->Text(), QString());
        clic(w, "btActualizar");
        teclear(w->Fecha, "12032024");
        teclear(w->IDPROVEEDOR, "zz9");  // unknown code: emptied with its name
        QCOMPARE(w->IDPROVEEDOR->text(), QString());
        clic(w, "btActualizar");
        teclear(w->IDPROVEEDOR, "p0004");
        QCOMPARE(w->ProveedorNombre->text(), QString("GLOBAL FOODS INTERNATIONAL INC."));
        QTest::keyClicks(w->IdTc, "FOB");  // the price type takes no typing
        QCOMPARE(w->IdTc->text(), QString());
        clic(w, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList({"INGRESE UNA FECHA VALIDA", "INGRESE UNA FECHA VALIDA",
                                               "INGRESE UN PROVEEDOR VALIDO", "INGRESE UN TIPO DE PRECIO DE COMPRA"}));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("ERROR"));
        // After a refusal the focus goes to the field whose check failed, which here is the price
        // type.
        QVERIFY(w->IdTc->hasFocus());
        // While any check fails, no save command reaches the server. Forgetting the earlier
        // commands above lets this list hold only what the clicks sent.
        QVERIFY(f.comandosCon("ruxSetCotizaciones").isEmpty());

        // Price type through its lookup; a number beginning with digits.
        consultar(w->IdTc, "FOB", "4");
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->IdTc->text(), QString("FOB"));
        // Only the leading digits of the number are kept: "15A" is sent as @NUMERO=15.
        teclear(w->Numero, "15A");
        teclear(w->Destino, "O'HARE");
        clic(w, "btActualizar");
        // The supplier typed as p0004 is sent in upper case. The date typed as 12032024 is sent as
        // '2024-03-12'. The quote in O'HARE is doubled inside the SQL text, and the fields left
        // unset go as 0 or ''.
        QCOMPARE(f.comandosCon("ruxSetCotizaciones"),
                 QStringList{"Exec ruxSetCotizaciones @OPCION='A', @IDCOTIZACION=7, @NUMERO=15, @FECHA='2024-03-12', "
                             "@IDPROVEEDOR='P0004', @IDTC=4, @TRANSITO=0, @VALIDEZ=0, @IDTP=0, @IDMONEDA='', "
                             "@TC_EX='O''HARE', @USUARIO='ana'"});
        // A successful save closes the new window and opens the line editor in its place. The
        // editor's Tag carries the new quotation number.
        auto* editor = activa("frmMov_CotizacionesData");
        QVERIFY(editor && !Ventanas::cargada("frmMov_CotizacionesNew"));
        QCOMPARE(editor->Tag, QString("7"));
        // The editor's labels show the header values with a leading space, the date as
        // day-month-year and the transit as a count of days.
        QCOMPARE(ctl<QLabel>(editor, "Proveedor")->text(), QString(" GLOBAL FOODS INTERNATIONAL INC."));
        QCOMPARE(ctl<QLabel>(editor, "Fecha")->text(), QString(" 12-mar-2024"));
        QCOMPARE(ctl<QLabel>(editor, "TC_EX")->text(), QString(" O'HARE"));
        QCOMPARE(ctl<QLabel>(editor, "Transito")->text(), QString("0 DIAS"));
        // The list stays disabled while the editor is open and only comes back when Esc closes the
        // editor.
        QVERIFY(!lista->isEnabled());
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(esperarActiva(lista));
        // The stored value keeps its single apostrophe, which shows that the doubling happened
        // only in the command text.
        QCOMPARE(f.tabla("SELECT TcEx FROM Cotizaciones WHERE IdCotizacion = 7").valor(0, 0).str(), QString("O'HARE"));
    }

    void theServerRefusesAUsedNumberAndTheWindowStays() {
        Fixture f;
        auto* lista = f.abrir("frmMov_CotizacionesCon");
        clic(lista, "cNuevo");
        auto* w = dynamic_cast<frmMov_CotizacionesNew*>(activa("frmMov_CotizacionesNew"));
        // The row is inserted after the window has proposed 7, so the save collides with an
        // existing quotation and the refusal comes from the server.
        f.tabla("INSERT INTO Cotizaciones (IdCotizacion, Fecha, IdProveedor) VALUES (7, '2024-01-01', 'P0001')");
        teclear(w->Fecha, "01012025");
        teclear(w->IDPROVEEDOR, "P0001");
        // Sets the price type the way the lookup leaves it, with the code in the Tag and the name
        // in the text, without opening the lookup.
        SetTag(w->IdTc, "1");
        w->IdTc->setText("EXW");
        clic(w, "btActualizar");
        // The server's refusal is the only message, and it names the number already used.
        QCOMPARE(f.seam.textos(), QStringList{"LA COTIZACION 7 YA EXISTE"});
        QVERIFY(Ventanas::cargada("frmMov_CotizacionesNew"));
        QVERIFY(!Ventanas::cargada("frmMov_CotizacionesData"));
        // Leaving without saving sends nothing more and gives the list back.
        clic(w, "btRegresar");
        QVERIFY(esperarActiva(lista));
    }

    void theSupplierLookupWritesCodeAndName() {
        Fixture f;
        auto* lista = f.abrir("frmMov_CotizacionesCon");
        clic(lista, "cNuevo");
        auto* w = dynamic_cast<frmMov_CotizacionesNew*>(activa("frmMov_CotizacionesNew"));
        // The test is skipped when control() does not find IDPROVEEDOR under its lower-case name.
        if (!w->control("idproveedor")) QSKIP("the frame matches control names with their letter case");
        consultar(w->IDPROVEEDOR, "POPULAR", "P0002");
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->IDPROVEEDOR->text(), QString("P0002"));
        // The lookup writes only the code. The supplier's name appears when the field is left with
        // Tab.
        QTest::keyClick(w->IDPROVEEDOR, Qt::Key_Tab);
        QCOMPARE(w->ProveedorNombre->text(), QString("INDUSTRIAS LA POPULAR, S.A."));
    }

    void listSearchesAsTypedAndDeletesAfterTheQuestion() {
        Fixture f;
        auto* w = f.abrir<frmMov_CotizacionesCon>("frmMov_CotizacionesCon");
        // Opening the list runs no search, so it starts empty.
        QCOMPARE(w->lvData->ListItems(), 0);
        // Nothing to open or delete yet; Down stays in the box.
        clic(w, "cModificar");
        clic(w, "cEliminar");
        w->Proveedor->setFocus();
        QTest::keyClick(w->Proveedor, Qt::Key_Down);
        QVERIFY(w->Proveedor->hasFocus() && f.seam.mensajes.isEmpty());

        // Return with an empty box asks for every quotation, and all six demo rows are listed.
        QTest::keyClick(w->Proveedor, Qt::Key_Return);
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetCotizaciones @OPCION='B', @CONSULTA=''"));
        QCOMPARE(w->lvData->ListItems(), 6);
        // The text is sent in upper case with its trailing space kept. It matches two quotations
        // of the same supplier.
        QTest::keyClicks(w->Proveedor, "global ");
        QTest::keyClick(w->Proveedor, Qt::Key_Return);
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetCotizaciones @OPCION='B', @CONSULTA='GLOBAL '"));
        QCOMPARE(w->lvData->ListItems(), 2);
        // Rows are counted from 1. Column 0 holds the quotation id, which is hidden or given zero
        // width.
        QTreeWidgetItem* primera = w->lvData->Item(1);
        QCOMPARE(primera->text(1), QString("P0004"));
        QVERIFY(w->lvData->isColumnHidden(0) || w->lvData->columnWidth(0) == 0);

        // No keeps everything; Yes deletes the quotation with its lines.
        const QString id = primera->text(0);
        // The seam answers the message boxes in queue order: the first delete gets No, and the
        // second gets Yes.
        f.seam.respuestas << MsgResult::No << MsgResult::Yes;
        f.olvidarComandos();
        clic(w, "cEliminar");
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(w->lvData->ListItems(), 2);
        clic(w, "cEliminar");
        QCOMPARE(f.seam.mensajes.last().texto, QString("Desea eliminar la cotizacion seleccionada?"));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Eliminar?"));
        // The delete command carries the id read from the hidden column. The row leaves the list,
        // and no detail line of that quotation is left in the database.
        QCOMPARE(f.comandos().first(), "Exec ruxSetCotizaciones @OPCION='E', @USUARIO='ana', @IDCOTIZACION=" + id);
        QCOMPARE(w->lvData->ListItems(), 1);
        QCOMPARE(lineas(f, id.toInt()), 0);

        // Down enters the list; Enter opens the selected quotation.
        QTest::keyClick(w->Proveedor, Qt::Key_Down);
        QVERIFY(w->lvData->hasFocus());
        QTest::keyClick(w->lvData, Qt::Key_Return);
        auto* editor = activa("frmMov_CotizacionesData");
        // The editor opens on the quotation left in row 1 after the delete.
        QCOMPARE(editor->Tag, w->lvData->Item(1)->text(0));
    }

    // The kilogram price proposed from the ton price keeps every digit, up to
    // the stored line.
    void theKilogramPriceKeepsEveryDigitOfTheTonPrice() {
        Fixture f;
        auto* lista = f.abrir<frmMov_CotizacionesCon>("frmMov_CotizacionesCon");
        // The editor gets Tag 6 before AbrirHija opens it from the list, so it opens on quotation
        // 6.
        auto* editor = Ventanas::obtener<frmMov_CotizacionesData>("frmMov_CotizacionesData");
        editor->Tag = "6";
        lista->AbrirHija(editor);
        QVERIFY(esperarActiva(editor));
        // Insert in the editor's list opens the article picker, and choosing a row there opens the
        // line editor.
        QTest::keyClick(editor->lvData, Qt::Key_Insert);
        auto* picker = dynamic_cast<frmMov_CotArtCon*>(activa("frmMov_CotArtCon"));
        QVERIFY(picker);
        QTest::keyClicks(picker->Articulo, "arroz");
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        elegirEn(picker->lvArticulos, "10001");
        auto* linea = dynamic_cast<frmMov_CotArtData*>(activa("frmMov_CotArtData"));
        QVERIFY(linea);
        // Each pair is a ton price and the kilogram price proposed from it, which is the ton price
        // divided by 1000. For example, 12 becomes 0.012 and 1.23456789 becomes 0.00123456789,
        // with no rounding and no padding.
        const QList<QPair<QString, QString>> casos = {
            {"1.23456789", "0.00123456789"}, {"12", "0.012"}, {"98765.4321", "98.7654321"}, {"0.5", "0.0005"}};
        for (const auto& [ton, kilo] : casos) {
            // Leaving the ton price with Tab replaces the kilogram price with the value computed
            // from it.
            teclear(linea->CANTIDAD, ton);
            QCOMPARE(linea->Precio->text(), kilo);
        }
        teclear(linea->CANTIDAD, "1.23456789");
        linea->Precio->setFocus();
        // Return in the kilogram price saves the line and gives the editor back.
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        QVERIFY(esperarActiva(editor));
        const Recordset rs = f.tabla("SELECT Cantidad, Precio FROM CotizacionesDet WHERE IdCotizacion = 6 "
                                     "ORDER BY IdTabla DESC LIMIT 1");
        // The stored ton price is rounded to two decimals, 1.23, while the stored kilogram price
        // keeps all eleven decimals.
        QCOMPARE(rs.valor(0, 0).num(), 1.23);
        QCOMPARE(rs.valor(0, 1).num(), 0.00123456789);
    }

    void linesOfCatalogAndTemporaryArticles() {
        Fixture f;
        auto* lista = f.abrir<frmMov_CotizacionesCon>("frmMov_CotizacionesCon");
        auto* editor = Ventanas::obtener<frmMov_CotizacionesData>("frmMov_CotizacionesData");
        editor->Tag = "6";
        lista->AbrirHija(editor);
        QVERIFY(esperarActiva(editor));
        // Quotation 6 holds two lines in the demo data.
        QCOMPARE(editor->lvData->ListItems(), 2);

        // Insert anywhere opens the picker; typed letters become upper case.
        QTest::keyClick(editor->lvData, Qt::Key_Insert);
        auto* picker = dynamic_cast<frmMov_CotArtCon*>(activa("frmMov_CotArtCon"));
        // The editor stays disabled while the picker is open.
        QVERIFY(picker && !editor->isEnabled());
        // Return on the picker's list while it is still empty opens no line editor.
        QTest::keyClick(picker->lvArticulos, Qt::Key_Return);  // empty list: nothing
        QVERIFY(!Ventanas::cargada("frmMov_CotArtData"));
        picker->Articulo->setFocus();
        QTest::keyClicks(picker->Articulo, "arroz");
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        // The picker sends the search in upper case with option F.
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetCotizaciones @OPCION='F', @CONSULTA='ARROZ'"));
        QCOMPARE(picker->lvArticulos->ListItems(), 3);  // two of the catalog, one temporary
        // The article is chosen by its code in column 0.
        elegirEn(picker->lvArticulos, "10001");
        auto* linea = dynamic_cast<frmMov_CotArtData*>(activa("frmMov_CotArtData"));
        QVERIFY(linea && !picker->isEnabled());
        QCOMPARE(linea->Descripcion->text(), QString("ARROZ BLANCO EXTRA 1 LB"));

        teclear(linea->IdEmpaque, "99");  // no such package: emptied
        QCOMPARE(linea->IdEmpaque->text(), QString());
        teclear(linea->IdEmpaque, "2");
        // A valid package code fills in its description.
        QCOMPARE(linea->EmpaqueDescripcion->text(), QString("FARDO"));
        teclear(linea->Precio, "7");  // replaced when the ton price is left
        teclear(linea->CANTIDAD, "1234.56");
        // The ton price is shown with a thousands separator, and the kilogram price 1.23456 is
        // 1234.56 / 1000.
        QCOMPARE(linea->CANTIDAD->text(), QString("1,234.56"));
        QCOMPARE(linea->Precio->text(), QString("1.23456"));
        teclear(linea->CANTIDAD, "1500");
        QCOMPARE(linea->Precio->text(), QString("1.5"));
        // Nothing is typed here, so the value stays 1.5, and leaving the field formats it to two
        // decimals.
        teclear(linea->Precio, "");
        QCOMPARE(linea->Precio->text(), QString("1.50"));
        linea->Precio->setFocus();
        f.olvidarComandos();
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // The numbers go without their display formatting, as 1500 and 1.5. A catalog article is
        // sent with @IDTEM=0 and @CATALOGO='C'.
        QCOMPARE(f.comandosCon("ruxSetCotizaciones"),
                 QStringList{"Exec ruxSetCotizaciones @OPCION='B', @IDCOTIZACION=6, @IDARTICULO='10001', @IDTEM=0, "
                             "@IDTIPOARTICULO=1, @IDMEDIDA=0, @IDEMPAQUE=2, @CANTIDAD=1500, @PRECIO=1.5, @CATALOGO='C'"});
        QVERIFY(esperarActiva(editor));
        // Saving the line closes both the line editor and the picker.
        QVERIFY(!Ventanas::cargada("frmMov_CotArtCon") && !Ventanas::cargada("frmMov_CotArtData"));
        QCOMPARE(editor->lvData->ListItems(), 3);
        // The new line is added at the end, and column 4 shows the ton price formatted.
        QCOMPARE(editor->lvData->Item(3)->text(4), QString("1,500.00"));

        // A new temporary article, then a line with only a kilogram price.
        QTest::keyClick(editor, Qt::Key_Insert);
        picker = dynamic_cast<frmMov_CotArtCon*>(activa("frmMov_CotArtCon"));
        // Insert in the picker's search box opens the window for a new temporary article, and the
        // picker stays enabled meanwhile.
        QTest::keyClick(picker->Articulo, Qt::Key_Insert);
        auto* temporal = dynamic_cast<frmMov_CotArtNew*>(activa("frmMov_CotArtNew"));
        QVERIFY(temporal && picker->isEnabled());
        // A description made only of spaces is refused with a message.
        temporal->Descripcion->setText("   ");
        clic(temporal, "btActualizar");
        QCOMPARE(f.seam.textos().last(), QString("Debe ingresar una descripcion valida"));
        temporal->Descripcion->setText("Harina de yuca 'fina'");
        clic(temporal, "btActualizar");
        // The quotes in the description are doubled in the command, and the type goes empty.
        QCOMPARE(f.comandosCon("OPCION='F'").first(),
                 QString("Exec ruxSetCotizaciones @OPCION='F', @ARTICULO='Harina de yuca ''fina''', @TIPO=''"));
        QVERIFY(!Ventanas::cargada("frmMov_CotArtNew"));
        // After the save, the picker's box holds the description and its search lists only the new
        // temporary article. That row's column 0 holds its id, column 1 holds 0 and column 2 holds
        // T.
        QCOMPARE(picker->Articulo->text(), QString("Harina de yuca 'fina'"));
        QCOMPARE(picker->lvArticulos->ListItems(), 1);
        const QString idTem = picker->lvArticulos->Item(1)->text(0);
        picker->activateWindow();  // the user goes back to the picker
        QVERIFY(esperarActiva(picker));
        QCOMPARE(picker->lvArticulos->Item(1)->text(2), QString("T"));
        QCOMPARE(picker->lvArticulos->Item(1)->text(1), QString("0"));
        elegirEn(picker->lvArticulos, idTem);
        linea = dynamic_cast<frmMov_CotArtData*>(activa("frmMov_CotArtData"));
        linea->Precio->setFocus();
        // With both prices empty, the save is refused and the message says so.
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        QCOMPARE(f.seam.textos().last(), QString("Debe ingresar precio, ya sea por tonelada o por kilo/unidad"));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Error"));
        // Esc in the ton price goes back to the picker; the line is taken again.
        linea->CANTIDAD->setFocus();
        // Esc in the ton price closes the line editor without saving and gives the picker back.
        QTest::keyClick(linea->CANTIDAD, Qt::Key_Escape);
        QVERIFY(esperarActiva(picker));
        QVERIFY(!Ventanas::cargada("frmMov_CotArtData"));
        elegirEn(picker->lvArticulos, idTem);
        linea = dynamic_cast<frmMov_CotArtData*>(activa("frmMov_CotArtData"));
        linea->Precio->setFocus();
        // The keys are typed without leaving the field, so the kilogram price is sent exactly as
        // typed.
        QTest::keyClicks(linea->Precio, "2.755");
        f.olvidarComandos();
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // A temporary article goes with an empty @IDARTICULO, its id in @IDTEM, zero type and
        // @CATALOGO='T'. The ton price left empty is sent as 0.
        QCOMPARE(f.comandosCon("ruxSetCotizaciones"),
                 QStringList{"Exec ruxSetCotizaciones @OPCION='B', @IDCOTIZACION=6, @IDARTICULO='', @IDTEM=" + idTem +
                             ", @IDTIPOARTICULO=0, @IDMEDIDA=0, @IDEMPAQUE=0, @CANTIDAD=0, @PRECIO=2.755, @CATALOGO='T'"});
        QVERIFY(esperarActiva(editor));
        QCOMPARE(editor->lvData->ListItems(), 4);
        QCOMPARE(editor->lvData->Item(4)->text(1), QString("Harina de yuca 'fina'"));

        // Delete removes the selected line at once, without a question.
        editor->lvData->setFocus();
        editor->lvData->setSelectedItem(editor->lvData->Item(1));
        const QString idTabla = editor->lvData->Item(1)->text(0);
        f.olvidarComandos();
        // Clearing the recorded messages makes the empty check below cover only the Delete key.
        f.seam.limpiar();
        QTest::keyClick(editor->lvData, Qt::Key_Delete);
        // The line is removed by its IdTabla, read from column 0 of the selected row, with no
        // question asked first.
        QCOMPARE(f.comandos().first(), "Exec ruxSetCotizaciones @OPCION='D', @IDTABLA=" + idTabla);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(editor->lvData->ListItems(), 3);
        QCOMPARE(lineas(f, 6), 3);

        // Esc in the picker's search box gives the editor back.
        QTest::keyClick(editor->lvData, Qt::Key_Insert);
        picker = dynamic_cast<frmMov_CotArtCon*>(activa("frmMov_CotArtCon"));
        picker->Articulo->setFocus();
        // Esc in the search box closes the picker itself and enables the editor again.
        QTest::keyClick(picker->Articulo, Qt::Key_Escape);
        QVERIFY(esperarActiva(editor));
        QVERIFY(!Ventanas::cargada("frmMov_CotArtCon"));
    }

    void historyOfAnArticleWithWidthsKept() {
        Fixture f;
        auto* w = f.abrir<frmCon_ArticulosCompras>("frmCon_ArticulosCompras");
        // With no saved widths, every one of the ten columns starts at 1440. The ini keys are the
        // column tags, so column 9 is stored under C10.
        for (int c = 0; c < 10; ++c) QCOMPARE(w->lvCotizaciones->AnchoColumna(c), 1440);
        QCOMPARE(w->lvCotizaciones->ColumnTag(9), QString("C10"));
        w->Articulo->setFocus();
        QTest::keyClicks(w->Articulo, "zzz");
        // A search that finds nothing leaves the article list empty.
        QTest::keyClick(w->Articulo, Qt::Key_Return);
        f.olvidarComandos();
        QTest::keyClick(w->Articulo, Qt::Key_Down);  // an empty list reads nothing
        QVERIFY(f.comandos().isEmpty());
        w->Articulo->clear();
        w->Articulo->setFocus();
        QTest::keyClicks(w->Articulo, "arroz");  // the case stays as typed
        QTest::keyClick(w->Articulo, Qt::Key_Return);
        // Unlike the picker, this window sends the search in the case it was typed.
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetCotizaciones @OPCION='F', @CONSULTA='arroz'"));
        QCOMPARE(w->lvArticulos->ListItems(), 3);
        w->Articulo->setFocus();
        // Down with articles listed reads the history of the first article with option G: catalog
        // C, code 10001 and type 1.
        QTest::keyClick(w->Articulo, Qt::Key_Down);
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetCotizaciones @OPCION='G', @CATALOGO='C', @IDARTICULO='10001', "
                                              "@IDTEM=0, @IDTIPOARTICULO=1"));
        QCOMPARE(w->lvCotizaciones->ListItems(), 3);  // three quotes over the months, the newest first
        QCOMPARE(w->lvCotizaciones->Item(1)->text(1), QString("INDUSTRIAS LA POPULAR, S.A."));
        // Row 3 is the oldest quote, and column 9 holds its price.
        QCOMPARE(w->lvCotizaciones->Item(3)->text(9), QString("3.95"));

        QTreeWidgetItem* temporal = w->lvArticulos->FindItem("T", 2);
        // Only making the temporary row current reads its history, without any key. The command
        // carries catalog T with 1 as both its article and its temporary id.
        w->lvArticulos->setCurrentItem(temporal);
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetCotizaciones @OPCION='G', @CATALOGO='T', @IDARTICULO='1', "
                                              "@IDTEM=1, @IDTIPOARTICULO=0"));
        QCOMPARE(w->lvCotizaciones->ListItems(), 2);
        // Column 8 shows the amount with a thousands separator.
        QCOMPARE(w->lvCotizaciones->Item(1)->text(8), QString("5,300.00"));

        // Widths are kept per user in QvConfig.Ini, every column as it is.
        w->lvCotizaciones->setAnchoColumna(1, 3000);
        w->lvCotizaciones->setAnchoColumna(9, 900);
        // Closing the window writes the widths to the section named after the user and CCX. Column
        // 1 is written under its tag C2.
        w->close();
        const QString ini = ArchivoPrograma("QvConfig.Ini");
        QCOMPARE(LeerINI(ini, "ana-CCX", "C2", ""), QString("3000"));
        QCOMPARE(LeerINI(ini, "ana-CCX", "C10", ""), QString("900"));
        w = f.abrir<frmCon_ArticulosCompras>("frmCon_ArticulosCompras");
        QCOMPARE(w->lvCotizaciones->AnchoColumna(1), 3000);
        // After reopening, the changed column takes the saved width, and an unchanged column still
        // reads 1440.
        QCOMPARE(w->lvCotizaciones->AnchoColumna(0), 1440);
    }
};

ORV_TEST(TestCotizaciones)
#include "tst_cotizaciones.moc"
