// The requisition editor driven by its keys and hints: the picker, the
// quantity dialog, deleting lines, the notes, and a confirmed requisition
// that opens read-only.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "apoyo.h"
#include "core/session.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Insert only opens the picker while the editor's list has the focus; the dynamic_cast yields null
// if the picker was not loaded, and callers check for that.
frmMov_ReqArtCon* abrirPicker(frmMov_ReqData* ed) {
    ed->lvData->setFocus();
    Tecla(ed->lvData, Qt::Key_Insert);
    auto* p = dynamic_cast<frmMov_ReqArtCon*>(Cargada("frmMov_ReqArtCon"));
    esperarActiva(p);
    return p;
}

// Finds the quantity dialog opened by Enter in the picker or the editor and waits until it is the
// active window.
frmMov_ReqArtData* dialogo() {
    auto* d = dynamic_cast<frmMov_ReqArtData*>(Cargada("frmMov_ReqArtData"));
    esperarActiva(d);
    return d;
}

// keyClicks adds to whatever is already in the field, which is why callers clear Articulo before a
// second search; Return starts the search.
void buscar(frmMov_ReqArtCon* p, const char* texto) {
    p->Articulo->setFocus();
    QTest::keyClicks(p->Articulo, texto);
    Tecla(p->Articulo, Qt::Key_Return);
}

// Reads the stored quantity straight from the table by the line's IdTabla, so it checks the
// database and not the text on screen.
double cantidadDe(Fixture& f, const QString& idTabla) {
    return f.tabla("SELECT Cantidad FROM REQUISICION_COMPRA_DET WHERE IdTabla = ?", {idTabla})["Cantidad"].num();
}

}  // namespace

// Drives the requisition editor through the same keys, hints and dialogs a user would use, and
// checks the commands sent and the rows stored.
class TestEditorRequisicion : public QObject {
    Q_OBJECT
private slots:
    // Requisition 2 is in state P: the editor reads the header with option B and the lines with
    // option C, hides column 0 (width 0), and shows amounts with thousands separators.
    void opensWithHeaderAndLines() {
        Fixture f;
        auto* ed = AbrirEditor(f, 2);
        QVERIFY(ed);
        QCOMPARE(ed->Tag, QString("P"));
        QVERIFY(f.comandos().contains("Exec ruxGetRequisicionesCompra @OPCION='B', @NUMERO=2"));
        QVERIFY(f.comandos().contains("Exec ruxGetRequisicionesCompra @OPCION='C', @NUMERO=2"));
        QCOMPARE(ed->Comprador->text(), QString("LUIS FERNANDO CASTILLO"));
        QCOMPARE(ed->Usuario->text(), QString("ANA LUCIA MORALES"));
        QCOMPARE(ed->lvData->ListItems(), 2);
        QCOMPARE(ed->lvData->AnchoColumna(0), 0);
        QCOMPARE(ListView::SubItem(ed->lvData->Item(1), 5), QString("1,250.50"));
        QCOMPARE(ed->KeyMenu[4]->text(), QString(" [F10] Ver / Modificar Observaciones"));
        QCOMPARE(NuevoRegistro, short(0));
    }

    void addsALineThroughThePickerAndTheDialog() {
        Fixture f;
        auto* ed = AbrirEditor(f, 1);
        auto* p = abrirPicker(ed);
        QVERIFY(p);
        // The editor stays disabled while the picker is open, and the picker starts with an empty
        // field and an empty list.
        QVERIFY(!ed->isEnabled());
        QCOMPARE(p->Label2->text(), QString("[F2] - Consultar Existencias    [F3] - Requerimientos   [Enter] Seleccionar "
                                            "producto y adicionar a requerimiento."));
        QVERIFY(p->lvArticulos->ListItems() == 0 && p->Articulo->text().isEmpty());
        // Clearing the recorded commands makes the next comparison see only the search; the typed
        // "aceite" reaches the server in upper case as 'ACEITE'.
        f.olvidarComandos();
        buscar(p, "aceite");
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetRequisicionesCompra @OPCION='06', @CONSULTA='ACEITE'"});
        QVERIFY(p->lvArticulos->ListItems() >= 2);
        QCOMPARE(ListView::SubItem(p->lvArticulos->Item(1), 2), QString("ACEITE DE SOYA 1 LT"));
        QCOMPARE(p->lvArticulos->AnchoColumna(0), 0);
        p->Articulo->clear();
        // A search matches the supplier as well as the description, so POPULAR finds article 10003
        // in column 1.
        buscar(p, "POPULAR");  // the supplier matches too
        QVERIFY(p->lvArticulos->FindItem("10003", 1));
        p->Articulo->clear();
        buscar(p, "ACEITE");
        // Down in the search field moves the focus into the list.
        QTest::keyClick(p->Articulo, Qt::Key_Down);
        QVERIFY(p->lvArticulos->hasFocus());
        // F3 is named in the picker's label, but here it opens no dialog.
        QTest::keyClick(p->lvArticulos, Qt::Key_F3);  // no action
        QVERIFY(!Cargada("frmMov_ReqArtData"));
        // Enter on the selected row opens the quantity dialog for that article (10004), with the
        // quantity empty and the picker disabled behind it.
        Tecla(p->lvArticulos, Qt::Key_Return);
        auto* d = dialogo();
        QVERIFY(d && !p->isEnabled());
        QCOMPARE(d->IdArticulo->text(), QString("10004"));
        QCOMPARE(d->CANTIDAD->text(), QString());

        // Refused quantities keep the dialog open and store nothing.
        for (const char* texto : {"", "0", "0.00", "."}) {
            d->CANTIDAD->setText(texto);
            // The messages and commands are cleared on each pass, so each check sees only the
            // message for that one input.
            f.seam.limpiar();
            f.olvidarComandos();
            Tecla(d->CANTIDAD, Qt::Key_Return);
            QCOMPARE(f.seam.textos(), QStringList{"LA CANTIDAD DEBE SER MAYOR A CERO"});
            QCOMPARE(f.seam.mensajes[0].titulo, QString("ERROR"));
            QVERIFY(f.comandos().isEmpty());
        }
        d->CANTIDAD->clear();
        // The filters drop the letter and the second point: "12a.5.0" becomes 1, 2, ".", 5, 0,
        // which reads "12.50".
        QTest::keyClicks(d->CANTIDAD, "12a.5.0");  // the filters keep digits and one point
        QCOMPARE(d->CANTIDAD->text(), QString("12.50"));
        f.olvidarComandos();
        Tecla(d->CANTIDAD, Qt::Key_Return);
        // Option B adds a line to requisition 1, and the quantity 12.50 is sent as 12.5.
        QVERIFY(f.comandos().value(0).startsWith("Exec ruxSetRequisicionesCompra @OPCION='B', @NUMERO=1, "
                                                 "@IDARTICULO='10004', @IDPRESENTACION="));
        QVERIFY(f.comandos().value(0).endsWith(", @CANTIDAD=12.5"));
        QVERIFY(!Cargada("frmMov_ReqArtData"));
        // After one line is saved the dialog and the picker both close, so each Insert adds at
        // most one line.
        QVERIFY(!Cargada("frmMov_ReqArtCon"));  // one line per opening
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->lvData->ListItems(), 3);
        // After the line is added the editor reads the header again with option B and shows 3
        // lines.
        QVERIFY(f.comandos().contains("Exec ruxGetRequisicionesCompra @OPCION='B', @NUMERO=1"));  // header read again

        // The next Insert opens the picker empty; Esc in the dialog returns to it.
        p = abrirPicker(ed);
        QCOMPARE(p->lvArticulos->ListItems(), 0);
        buscar(p, "ARROZ");
        p->lvArticulos->setFocus();
        p->lvArticulos->setSelectedItem(p->lvArticulos->Item(2));
        Tecla(p->lvArticulos, Qt::Key_Return);
        d = dialogo();
        // Esc in the dialog closes only the dialog; the picker becomes active again with the same
        // row still selected.
        Tecla(d->CANTIDAD, Qt::Key_Escape);
        QVERIFY(!Cargada("frmMov_ReqArtData"));
        QVERIFY(esperarActiva(p));
        QCOMPARE(p->lvArticulos->selectedItem(), p->lvArticulos->Item(2));
        // The first Esc in the list moves the focus back to the search field; a second Esc in the
        // field closes the picker, and the editor still has 3 lines.
        Tecla(p->lvArticulos, Qt::Key_Escape);
        QVERIFY(p->Articulo->hasFocus());
        Tecla(p->Articulo, Qt::Key_Escape);
        QVERIFY(!Cargada("frmMov_ReqArtCon"));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->lvData->ListItems(), 3);
    }

    // Changes a quantity through Enter and through the hint, then deletes lines with Delete and
    // with the hint, on requisition 2.
    void changesAndDeletesLines() {
        Fixture f;
        auto* ed = AbrirEditor(f, 2);
        ed->lvData->setFocus();
        ed->lvData->setSelectedItem(ed->lvData->Item(1));
        // Column 0 is hidden but holds the IdTabla that the option C and D commands send.
        const QString id = ed->lvData->Item(1)->text(0);
        Tecla(ed->lvData, Qt::Key_Return);
        auto* d = dialogo();
        QVERIFY(d);
        QCOMPARE(d->CANTIDAD->text(), QString("1,250.50"));
        f.olvidarComandos();
        // Confirming without editing still sends option C: the shown "1,250.50" is sent as 1250.5.
        Tecla(d->CANTIDAD, Qt::Key_Return);  // confirmed unchanged
        QCOMPARE(f.comandos().value(0), QString("Exec ruxSetRequisicionesCompra @OPCION='C', @IDTABLA=%1, @CANTIDAD=1250.5").arg(id));
        QVERIFY(esperarActiva(ed));

        // Through the hint, as Enter.
        ed->lvData->setSelectedItem(ed->lvData->Item(1));
        // KeyMenu[2] does the same as Enter and opens the dialog for the selected line.
        QTest::mouseClick(ed->KeyMenu[2], Qt::LeftButton);
        d = dialogo();
        // selectAll makes the typed "7" replace the whole value; it is stored as 7.0 and shown as
        // "7.00".
        d->CANTIDAD->selectAll();
        QTest::keyClicks(d->CANTIDAD, "7");
        Tecla(d->CANTIDAD, Qt::Key_Return);
        QVERIFY(esperarActiva(ed));
        QCOMPARE(cantidadDe(f, id), 7.0);
        QCOMPARE(ListView::SubItem(ed->lvData->Item(1), 5), QString("7.00"));

        // Delete: no question, the lines read again.
        ed->lvData->setFocus();
        ed->lvData->setSelectedItem(ed->lvData->Item(1));
        f.olvidarComandos();
        // Delete sends option D at once, with no question, and then reads the lines again with
        // option C.
        Tecla(ed->lvData, Qt::Key_Delete);
        QCOMPARE(f.comandos().value(0), QString("Exec ruxSetRequisicionesCompra @OPCION='D', @IDTABLA=%1").arg(id));
        QVERIFY(f.comandos().contains("Exec ruxGetRequisicionesCompra @OPCION='C', @NUMERO=2"));
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(ed->lvData->ListItems(), 1);
        // Clicking KeyMenu[1] deletes the remaining line, leaving the list empty.
        QTest::mouseClick(ed->KeyMenu[1], Qt::LeftButton);
        QCOMPARE(ed->lvData->ListItems(), 0);
        f.olvidarComandos();
        // With no lines, Delete and Enter send nothing and open no dialog.
        Tecla(ed->lvData, Qt::Key_Delete);  // an empty list: nothing
        Tecla(ed->lvData, Qt::Key_Return);
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(!Cargada("frmMov_ReqArtData"));
    }

    // Requisition 3 is in state C: it opens read-only and only the notes can be seen.
    void aConfirmedRequisitionIsReadOnly() {
        Fixture f;
        auto* ed = AbrirEditor(f, 3);
        QCOMPARE(ed->Tag, QString("C"));
        QCOMPARE(ed->lvData->ListItems(), 1);
        ed->lvData->setFocus();
        f.olvidarComandos();
        // Escape and F12 are also ignored here: the editor stays visible and enabled after every
        // key.
        for (Qt::Key k : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_F12, Qt::Key_Escape})
            Tecla(ed->lvData, k);
        // The hints at 0, 1, 2, 3 and 5 are clicked too; none of them sends a command or opens the
        // picker or the dialog.
        for (int i : {0, 1, 2, 3, 5}) QTest::mouseClick(ed->KeyMenu[i], Qt::LeftButton);
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(!Cargada("frmMov_ReqArtCon") && !Cargada("frmMov_ReqArtData"));
        QVERIFY(ed->isVisible() && ed->isEnabled());

        // The notes open through the hint, with "Grabar" disabled.
        QTest::mouseClick(ed->KeyMenu[4], Qt::LeftButton);
        auto* n = dynamic_cast<frmMov_RequisicionesNotas*>(Cargada("frmMov_RequisicionesNotas"));
        QVERIFY(esperarActiva(n));
        QCOMPARE(n->Notas->toPlainText(), QString("ENVIO A EL SALVADOR"));
        QVERIFY(!n->btActualizar->isEnabled());
        QTest::mouseClick(n->btRegresar, Qt::LeftButton);
        QVERIFY(esperarActiva(ed));
    }

    void notesAreReadOnceAndSaved() {
        Fixture f;
        auto* ed = AbrirEditor(f, 1);
        f.olvidarComandos();
        // F10 in the list opens the notes, and they are read once with option '07'.
        Tecla(ed->lvData, Qt::Key_F10);
        auto* n = dynamic_cast<frmMov_RequisicionesNotas*>(Cargada("frmMov_RequisicionesNotas"));
        QVERIFY(esperarActiva(n));
        QVERIFY(n->btActualizar->isEnabled());
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetRequisicionesCompra @Opcion='07', @Numero=1"});
        n->Notas->setPlainText("LLAMAR A D'ANGELO\nANTES DEL VIERNES");
        // Another window of the program, then back: the typed text stays.
        ed->activateWindow();
        QTest::qWait(50);
        n->activateWindow();
        esperarActiva(n);
        QCOMPARE(n->Notas->toPlainText(), QString("LLAMAR A D'ANGELO\nANTES DEL VIERNES"));
        f.olvidarComandos();
        QTest::mouseClick(n->btActualizar, Qt::LeftButton);
        // The single quote in D'ANGELO is doubled in the command text, while the stored text keeps
        // a single quote.
        QCOMPARE(f.comandos().value(0),
                 QString("Exec ruxSetRequisicionesCompra @Opcion='02', @Notas='LLAMAR A D''ANGELO\nANTES DEL VIERNES', @Numero=1"));
        QVERIFY(!Cargada("frmMov_RequisicionesNotas"));
        QVERIFY(esperarActiva(ed));
        // Saving the notes closes their window, makes the editor read its lines again with option
        // C, and stores the text in REQUISICION_COMPRA.
        QVERIFY(f.comandos().contains("Exec ruxGetRequisicionesCompra @OPCION='C', @NUMERO=1"));
        QCOMPARE(f.tabla("SELECT Notas FROM REQUISICION_COMPRA WHERE Numero = 1")["Notas"].str(),
                 QString("LLAMAR A D'ANGELO\nANTES DEL VIERNES"));
    }

    // Sends the change commands straight to the server for requisition 3, which is in state C,
    // without the editor that would block them.
    void theServerRefusesChangesOutsideP() {
        Fixture f;
        const qint64 id = f.tabla("SELECT IdTabla FROM REQUISICION_COMPRA_DET WHERE Numero = 3")["IdTabla"].entero();
        // Delete, change quantity, add a line and save notes are each tried once against the line
        // and the header of requisition 3.
        for (const Command& c :
             {Command::proc("ruxSetRequisicionesCompra").p("OPCION", "D").p("IDTABLA", id),
              Command::proc("ruxSetRequisicionesCompra").p("OPCION", "C").p("IDTABLA", id).p("CANTIDAD", 99.0),
              Command::proc("ruxSetRequisicionesCompra").p("OPCION", "B").p("NUMERO", 3).p("IDARTICULO", "10001")
                  .p("IDPRESENTACION", 1).p("CANTIDAD", 5.0),
              Command::proc("ruxSetRequisicionesCompra").p("Opcion", "02").p("Notas", "X").p("Numero", 3)})
            Ejecutar(c);
        // After all four commands the one line and its sum of 15 are unchanged.
        QCOMPARE(f.tabla("SELECT COUNT(*) AS n, SUM(Cantidad) AS s FROM REQUISICION_COMPRA_DET WHERE Numero = 3")["s"].num(), 15.0);
        QCOMPARE(f.tabla("SELECT COUNT(*) AS n FROM REQUISICION_COMPRA_DET WHERE Numero = 3")["n"].entero(), 1);
        // The notes keep their stored text, so option '02' made no change either.
        QCOMPARE(f.tabla("SELECT Notas FROM REQUISICION_COMPRA WHERE Numero = 3")["Notas"].str(), QString("ENVIO A EL SALVADOR"));
        // A second confirmation with option '03' returns an empty result for a requisition already
        // in C.
        QVERIFY(Ejecutar(Command::proc("ruxSetRequisicionesCompra").p("Opcion", "03").p("Numero", 3)).vacio());
    }
};

ORV_TEST(TestEditorRequisicion)
#include "tst_editor.moc"
