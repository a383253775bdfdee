// The follow-up documents of an order and the import invoice as a buyer
// drives them: an ordinary document stored and deleted, the invoice's checks
// and question, its posting into the accounting store (rows, payable number,
// advances, consecutive numbers) with the document stored after it, and the
// refusals that leave the store untouched.
#include <QDir>

#include "followup/frmMov_SeguimientoDocData.h"
#include "followup/frmMov_SeguimientoDocumentos.h"
#include "followup/frmMov_SeguimientosFactura.h"
#include "payments/conta.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/maskededit.h"
#include "apoyo_hijos.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::hijos;

namespace {

// An import order whose supplier is linked to the accounting system.
Orden ligada(Fixture& f) { return orden(f, QStringLiteral("TIPO = 'E' AND IDPROVEEDOR IN ('P0003', 'P0004', 'P0007')")); }

// Opens the board on the order's row, asks it for the documents window, and returns that window
// once it is active; the dynamic_cast yields null when no window of that class is loaded or the
// loaded one is of another type, so callers check the result.
frmMov_SeguimientoDocumentos* documentosDe(Fixture& f, const Orden& o) {
    tableroDe(f, o)->AbrirDocumentos();
    return dynamic_cast<frmMov_SeguimientoDocumentos*>(activa(QStringLiteral("frmMov_SeguimientoDocumentos")));
}

// Opens a blank document editor for the order by clicking cNuevo on its documents list.
frmMov_SeguimientoDocData* nuevoDocumento(Fixture& f, const Orden& o) {
    auto* lista = documentosDe(f, o);
    clic(lista, "cNuevo");
    return dynamic_cast<frmMov_SeguimientoDocData*>(activa(QStringLiteral("frmMov_SeguimientoDocData")));
}

// From the documents list, a new invoice document confirmed: the invoice window.
frmMov_SeguimientosFactura* facturaDesde(Fixture& f, Ventana* lista, const QString& numero) {
    // Clicking cNuevo here opens a fresh editor even when the list already served an earlier
    // posting, which lets one list drive several invoices in turn.
    clic(lista, "cNuevo");
    auto* ed = dynamic_cast<frmMov_SeguimientoDocData*>(activa(QStringLiteral("frmMov_SeguimientoDocData")));
    // A tag of 1 marks the invoice document, the value the first test expects IdDocumentoFactura
    // to hold; the visible text alone does not choose the document.
    SetTag(ed->Documento, QStringLiteral("1"));
    ed->Documento->setText(QStringLiteral("FACTURA COMERCIAL"));
    ed->Id1->setText(numero);
    // Digits typed as day, month, year, which the store later shows in ISO form.
    ed->Fecha->setText(QStringLiteral("15032025"));
    // The queued Yes answers the continue question the editor asks before it opens the invoice
    // window; with No, the editor stays enabled and no invoice window loads.
    f.seam.respuestas.enqueue(MsgResult::Yes);
    clic(ed, "btActualizar");
    return dynamic_cast<frmMov_SeguimientosFactura*>(activa(QStringLiteral("frmMov_SeguimientosFactura")));
}

// The default number is used by the tests that do not check what number gets stored.
frmMov_SeguimientosFactura* abrirFactura(Fixture& f, const Orden& o, const QString& numero = QStringLiteral("FAC-9")) {
    return facturaDesde(f, documentosDe(f, o), numero);
}

// Replaces a field's content the way a user would: selectAll makes the typed text overwrite the
// old value, and Tab leaves the field so the window can reformat it, as in 1000 read back as
// 1,000.00.
void teclear(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Fills merchandise, freight, insurance and rate in that order; an empty string leaves a field
// blank, which some tests use to test refusals.
void llenar(frmMov_SeguimientosFactura* w, const QString& mercaderia, const QString& flete, const QString& seguro,
            const QString& tasa) {
    teclear(w->Mercaderia, mercaderia);
    teclear(w->Flete, flete);
    teclear(w->Seguro, seguro);
    teclear(w->Tasa, tasa);
}

// Opens the accounting store found in its configured folder on each call, so a changed folder
// setting is picked up by the next query.
Recordset enConta(const QString& sql) {
    conta::Conta cc(conta::ArchivoConta(conta::CarpetaConta()));
    return cc.Ejecutar(sql);
}

// Row count of CC06 plus CccxpDetalle; zero means no posting reached the store.
int filasConta() {
    return enConta(QStringLiteral("SELECT (SELECT COUNT(*) FROM CC06) + (SELECT COUNT(*) FROM CccxpDetalle)"))
        .valor(0, 0)
        .i();
}

}  // namespace

// Tests of the order's follow-up documents and the invoice window, each built on a fresh Fixture
// and an order picked from the demo data.
class TestDocumentos : public QObject {
    Q_OBJECT
private slots:
    void anOrdinaryDocumentIsStoredAndDeleted() {
        Fixture f;
        const Orden o = importacion(f);
        auto* lista = documentosDe(f, o);
        QVERIFY(lista);
        // The list's OC control carries the order number as its tag, as text.
        QCOMPARE(orv::Tag(lista->OC), QString::number(o.numero));
        // The demo import order arrives with these three documents, listed in this order.
        QCOMPARE(columna(lista->lvDocs, 1),
                 (QStringList{"CONOCIMIENTO DE EMBARQUE (B/L)", "LISTA DE EMPAQUE", "CERTIFICADO DE ORIGEN"}));
        QCOMPARE(IdDocumentoFactura, 1);
        // Column 0 has zero width, which keeps it out of sight; closing the list stores that width
        // for the user, as checked at the end.
        QCOMPARE(lista->lvDocs->AnchoColumna(0), 0);

        clic(lista, "cNuevo");
        // While the editor is open, the list is disabled, so it cannot start a second edit.
        auto* ed = dynamic_cast<frmMov_SeguimientoDocData*>(activa(QStringLiteral("frmMov_SeguimientoDocData")));
        QVERIFY(ed && !lista->isEnabled());
        // Tag 0 means no document has been chosen, so saving is refused with the ERROR message.
        QCOMPARE(orv::Tag(ed->Documento), QStringLiteral("0"));
        clic(ed, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"DEBE SELECCIONAR UN DOCUMENTO VALIDO"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));

        ed->Documento->setFocus();
        QTest::keyClicks(ed->Documento, "LISTA 5");
        // Typed text is not accepted into the document field; the only way to choose is the F1
        // pick list.
        QVERIFY(ed->Documento->text().isEmpty());
        QTest::keyClick(ed->Documento, Qt::Key_F1);
        Ventana* c = activa(QStringLiteral("frmConsultas"));
        QVERIFY(c);
        QCOMPARE(c->windowTitle(), QStringLiteral("Consulta de Documentos de Compra"));
        elegirEn(c, QStringLiteral("CERTIFICADO FITOSANITARIO"), 1);
        QVERIFY(esperarActiva(ed));
        // Choosing from the pick list sets both the tag and the caption.
        QCOMPARE(orv::Tag(ed->Documento), QStringLiteral("7"));
        QCOMPARE(ed->Documento->text(), QStringLiteral("CERTIFICADO FITOSANITARIO"));
        // The apostrophe checks quoting: the command below must carry it doubled inside the quoted
        // literal.
        ed->Id1->setText(QStringLiteral("CF-'77"));
        // Recorded commands are dropped first, so the contains check only sees what this save
        // sends.
        f.olvidarComandos();
        clic(ed, "btActualizar");
        // With no date typed, the command carries no @FECHA, and the unused ID2 and ID3 go as
        // empty strings.
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxSetSeguimientos @IDDOCUMENTO=7, @NUMERO=%1, "
                                                     "@ID1='CF-''77', @ID2='', @ID3='', @IDUSUARIO='ana', @OPCION='A'")
                                          .arg(o.numero)));
        QVERIFY(esperarActiva(lista));
        // The list reloads after the save, and the new document comes last with its date column
        // empty.
        QCOMPARE(lista->lvDocs->ListItems(), 4);
        QCOMPARE(ListView::SubItem(lista->lvDocs->Item(4), 2), QStringLiteral("CF-'77"));
        QVERIFY(ListView::SubItem(lista->lvDocs->Item(4), 5).isEmpty());

        // With a date, between the user and the option.
        clic(lista, "cNuevo");
        ed = dynamic_cast<frmMov_SeguimientoDocData*>(activa(QStringLiteral("frmMov_SeguimientoDocData")));
        // Setting the tag directly skips the pick list; the save goes by the tag.
        SetTag(ed->Documento, QStringLiteral("9"));
        ed->Fecha->setText(QStringLiteral("05042025"));
        clic(ed, "btActualizar");
        // A typed date enters the command in ISO form, placed between the user and the option.
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).last().endsWith(QStringLiteral("@IDUSUARIO='ana', @FECHA='2025-04-05', @OPCION='A'")));
        QVERIFY(esperarActiva(lista));
        // The list shows the same date as day, abbreviated month and year.
        QCOMPARE(ListView::SubItem(lista->lvDocs->Item(5), 5), QStringLiteral("05-abr-2025"));

        // Deleting asks first.
        lista->lvDocs->setSelectedItem(lista->lvDocs->Item(2));
        // Clearing recorded messages makes mensajes[0] the deletion question.
        f.seam.limpiar();
        // Answering No keeps all five rows; the second click, answered Yes, removes the selected
        // LISTA DE EMPAQUE row and leaves four.
        f.seam.respuestas.enqueue(MsgResult::No);
        clic(lista, "cEliminar");
        QCOMPARE(f.seam.textos(), QStringList{"DESEA ELIMINAR EL DOCUMENTO: LISTA DE EMPAQUE?"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ELIMINAR?"));
        QCOMPARE(lista->lvDocs->ListItems(), 5);
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(lista, "cEliminar");
        QCOMPARE(columna(lista->lvDocs, 1).count(QStringLiteral("LISTA DE EMPAQUE")), 0);
        QCOMPARE(lista->lvDocs->ListItems(), 4);
        lista->close();
        QCOMPARE(LeerINI(ArchivoPrograma(QStringLiteral("Grids.Ini")), QStringLiteral("ana-SGDOC"), QStringLiteral("C1")),
                 QStringLiteral("0"));
    }

    // An invoice document is checked for a number and a date before anything else, then asks
    // whether to continue before its window opens.
    void theInvoiceIsCheckedAndAskedBeforeItsWindow() {
        Fixture f;
        const Orden o = ligada(f);
        auto* ed = nuevoDocumento(f, o);
        SetTag(ed->Documento, QStringLiteral("1"));
        // A number made only of spaces counts as missing; the next click fills the number and
        // fails on the date, and both messages pile up because the seam is not cleared between
        // them.
        ed->Id1->setText(QStringLiteral("   "));
        clic(ed, "btActualizar");
        ed->Id1->setText(QStringLiteral("FAC-1"));
        clic(ed, "btActualizar");
        QCOMPARE(f.seam.textos(), (QStringList{"Debe ingresar el numero del documenmto", "Debe ingresar una fecha valida"}));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Error"));
        f.seam.limpiar();
        ed->Fecha->setText(QStringLiteral("15032025"));
        // Answering No stores no document and opens no invoice window: the document is stored only
        // after a posting.
        f.seam.respuestas.enqueue(MsgResult::No);
        f.olvidarComandos();
        clic(ed, "btActualizar");
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Continuar?"));
        const QString& p = f.seam.mensajes[0].texto;
        // The question breaks its lines with carriage returns alone.
        QVERIFY(p.startsWith(QStringLiteral("El sistema detecto que ingresara la factura de compra, se abrira una ventana\r"
                                            "en donde se le pedira")));
        QVERIFY(p.endsWith(QStringLiteral("la contabilidad manualmente.\r\rDebe tener a la mano, Valor de Mercaderia, "
                                          "Flete, Seguro y Tasa de Cambio\rDesea continuar?")));
        QVERIFY(ed->isEnabled());
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientosFactura")));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).isEmpty());

        // Leaving the invoice window without posting gives the editor back as it was.
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(ed, "btActualizar");
        auto* w = activa(QStringLiteral("frmMov_SeguimientosFactura"));
        // While the invoice window is open, the editor is disabled; Regresar gives it back with
        // its fields as typed and nothing posted.
        QVERIFY(w && !ed->isEnabled());
        clic(w, "btRegresar");
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->Id1->text(), QStringLiteral("FAC-1"));
        QCOMPARE(filasConta(), 0);
    }

    void theInvoicePostsItsPayableAndTheDocumentAfterIt_data() {
        QTest::addColumn<double>("anticipos");
        QTest::newRow("without advances") << 0.0;
        QTest::newRow("with advances paid") << 300.0;
    }
    void theInvoicePostsItsPayableAndTheDocumentAfterIt() {
        QFETCH(double, anticipos);
        Fixture f;
        const Orden o = ligada(f);
        // Advances are cleared first so only the rows inserted next count; of 200 in state C, 100
        // in state E and 999 in state P, the expected advance row is minus 300, so the first two
        // count and the P one does not.
        f.tabla("DELETE FROM ORDEN_COMPRA_ANTICIPOS WHERE NUMERO = ?", {o.numero});
        if (anticipos > 0)
            f.tabla("INSERT INTO ORDEN_COMPRA_ANTICIPOS (NUMERO, VALOR, ESTADO) VALUES (?, 200, 'C'), (?, 100, 'E'), "
                    "(?, 999, 'P')",
                    {o.numero, o.numero, o.numero});
        // The order total is set to 1000 plus 150 plus 25.5, so the invoice equals the order and
        // passes the check that refuses invoices under it.
        f.tabla("UPDATE ORDEN_COMPRA SET TOTAL = 1175.5 WHERE NUMERO = ?", {o.numero});  // equal to the invoice
        const QString codigo =
            f.tabla("SELECT c.CODIGO FROM ORDEN_COMPRA o JOIN PROVEEDORES_CONTA c ON c.IDPROVEEDOR = o.IDPROVEEDOR "
                    "WHERE o.NUMERO = ?", {o.numero})
                .valor(0, 0)
                .str();
        // An apostrophe in the invoice number checks quoting all the way into the accounting rows.
        auto* w = abrirFactura(f, o, QStringLiteral("FAC-O'9"));
        QVERIFY(w);
        QVERIFY(!w->Otros->isVisible());
        llenar(w, "1000", "150", "25.5", "7.8");
        QCOMPARE(w->Mercaderia->text(), QStringLiteral("1,000.00"));
        // Amounts come back with thousands separators and two decimals; the rate has four.
        QCOMPARE(w->Tasa->text(), QStringLiteral("7.8000"));
        // Focusing Total makes the window show the totals: 1175.5 in the order's currency and
        // 1175.5 times 7.8, that is 9168.9, in local currency.
        w->Total->setFocus();
        QCOMPARE(w->Total->text(), QStringLiteral("1,175.50"));
        QCOMPARE(w->TLocal->text(), QStringLiteral("9,168.90"));
        auto* lista = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocumentos"));
        const int docs = f.tabla("SELECT COUNT(*) FROM SeguimientosDocumentos WHERE NUMERO = ?", {o.numero}).valor(0, 0).i();
        f.seam.limpiar();
        clic(w, "btActualizar");
        // A clean posting shows no message at all.
        QVERIFY2(f.seam.mensajes.isEmpty(), qPrintable(f.seam.textos().join('|')));

        const Recordset t = enConta(QStringLiteral(
            "SELECT Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp, Fecha_ccp, Grupol_ccp, Codprv_ccp, Diascr_ccp, "
            "docprv_ccp, fecprv_ccp, Monbie_ccp, Monser_ccp, Monexe_ccp, Monret_ccp, Monto_ccp, Tasacam_ccp, QuienGrabo, "
            "QuienModifico, length(HoraGrabado), TdRef_ccp, Numdocr_ccp FROM CccxpTransacciones ORDER BY rowid"));
        // One transaction row for the invoice, and a second one only when paid advances exist.
        QCOMPARE(t.RecordCount(), anticipos > 0 ? 2 : 1);
        // Payable numbers are fifteen digits, zero-padded; the first posting in an empty store
        // takes 1.
        const QString partida = QStringLiteral("000000000000001");
        // Monbie holds the merchandise, 1000; Monser holds freight plus insurance, 150 plus 25.5
        // gives 175.5; the recorded time is five characters long.
        const QVariantList esperado = {"P", "0", "F", partida, QDate::currentDate().toString(Qt::ISODate), "003", codigo,
                                       0, "?", "2025-03-15", 1000.0, 175.5, 0.0, 0.0, 1175.5, 7.8, "ana", "ana", 5};
        for (int c = 0; c < esperado.size(); ++c)
            if (c != 7) QCOMPARE(t.valor(0, c).str(), Campo(esperado[c]).str());
        const Recordset prv = enConta(QStringLiteral("SELECT diascr_prv, nombre_prv FROM CC02 WHERE CODIGO_PRV = '%1'").arg(codigo));
        QCOMPARE(t.valor(0, 7).entero(), prv.valor(0, 0).entero());
        if (anticipos > 0) {
            QCOMPARE(t.valor(1, "TipoDoc_ccp").str(), QStringLiteral("P"));
            // The advance row subtracts the counted advances, 200 plus 100, at the invoice's rate,
            // and refers back to the invoice by type F.
            QCOMPARE(t.valor(1, "Monto_ccp").num(), -300.0);
            QCOMPARE(t.valor(1, "Tasacam_ccp").num(), 7.8);
            QCOMPARE(t.valor(1, "TdRef_ccp").str(), QStringLiteral("F"));
            // Its reference joins P0, the payable number and the invoice number.
            QCOMPARE(t.valor(1, "Numdocr_ccp").str(), QStringLiteral("P0") + partida + QStringLiteral("FAC-O'9"));
            QVERIFY(t.valor(1, "Sistema_ccp").esNulo());
        }
        const Recordset d = enConta(QStringLiteral(
            "SELECT Modulo_cpd, Tipodoc_cpd, Numero_cpd, codPrv_cpd, NomPrv_cpd, Tipfac_cpd, Numfac_cpd, FecFac_cpd, "
            "Monbie_cpd, Monser_cpd, MonExe_cpd, MonRet_cpd, Monto_cpd, Codcue_cpd, Codcdc_cpd, Expli_cpd FROM CccxpDetalle"));
        // Only the invoice gets a detail row; the advance adds none.
        QCOMPARE(d.RecordCount(), 1);
        // The detail repeats the supplier's code and name from the store, and its explanation is
        // the order's OC text.
        const QVariantList detalle = {"0",  "F", partida, codigo, prv.valor(0, 1).str(), 4, "FAC-O'9", "2025-03-15",
                                      1000.0, 175.5, 0.0, 0.0, 1175.5, "1105010001", "", o.oc};
        for (int c = 0; c < detalle.size(); ++c) QCOMPARE(d.valor(0, c).str(), Campo(detalle[c]).str());

        // The document after the posting, with the amounts and the payable.
        QVERIFY(esperarActiva(lista));
        // A successful posting unloads both the editor and the invoice window, returning to the
        // list.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocData")));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientosFactura")));
        // The newest document row of the order keeps the amounts typed, zero for the hidden Otros,
        // and the payable number that links it to the posting.
        const Recordset doc = f.tabla("SELECT IDDOCUMENTO, ID1, FECHA, Mercaderia, Flete, Seguro, Otros, Tasa, Numero_ccp "
                                      "FROM SeguimientosDocumentos WHERE NUMERO = ? ORDER BY IDTABLA DESC LIMIT 1",
                                      {o.numero});
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM SeguimientosDocumentos WHERE NUMERO = ?", {o.numero}).valor(0, 0).i(), docs + 1);
        QCOMPARE(doc.valor(0, "IDDOCUMENTO").i(), 1);
        QCOMPARE(doc.valor(0, "ID1").str(), QStringLiteral("FAC-O'9"));
        QCOMPARE(doc.valor(0, "FECHA").fecha(), QDate(2025, 3, 15));
        QCOMPARE(doc.valor(0, "Mercaderia").num(), 1000.0);
        QCOMPARE(doc.valor(0, "Flete").num(), 150.0);
        QCOMPARE(doc.valor(0, "Seguro").num(), 25.5);
        QCOMPARE(doc.valor(0, "Otros").num(), 0.0);
        QCOMPARE(doc.valor(0, "Tasa").num(), 7.8);
        QCOMPARE(doc.valor(0, "Numero_ccp").str(), partida);

        // The next posting takes the next number.
        w = facturaDesde(f, lista, QStringLiteral("FAC-10"));
        llenar(w, "2000", "0", "0", "7.85");
        clic(w, "btActualizar");
        QVERIFY(esperarActiva(lista));
        QCOMPARE(enConta(QStringLiteral("SELECT Numero_cpd FROM CccxpDetalle ORDER BY rowid")).valor(1, 0).str(),
                 QStringLiteral("000000000000002"));
        QCOMPARE(enConta(QStringLiteral("SELECT Tasacam_ccp FROM CC06 WHERE Numero_ccp = '000000000000002'")).valor(0, 0).num(),
                 7.85);
    }

    // Numbering counts from the highest invoice number: with 9 stored, the next two are 10 and 11,
    // still fifteen digits; the type A row at all nines does not take part.
    void numbersPastNineKeepGrowing() {
        Fixture f;
        const Orden o = ligada(f);
        enConta(QStringLiteral("INSERT INTO CccxpTransacciones (Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp) "
                               "VALUES ('P', '0', 'F', '000000000000009'), ('P', '0', 'A', '999999999999999')"));
        Ventana* lista = documentosDe(f, o);
        for (const char* esperado : {"000000000000010", "000000000000011"}) {
            auto* w = facturaDesde(f, lista, QStringLiteral("FAC-9"));
            // A rate of 1 and a large merchandise amount keep the invoice at or above the order
            // total.
            llenar(w, "999999", "0", "0", "1");
            clic(w, "btActualizar");
            QVERIFY(esperarActiva(lista));
            QCOMPARE(enConta(QStringLiteral("SELECT Numero_cpd FROM CccxpDetalle ORDER BY rowid DESC")).valor(0, 0).str(),
                     QString::fromLatin1(esperado));
        }
    }

    void aDocumentFailingAfterThePostingNamesThePayable() {
        Fixture f;
        const Orden o = ligada(f);
        // With the order total at zero, any invoice amount passes the order check.
        f.tabla("UPDATE ORDEN_COMPRA SET TOTAL = 0 WHERE NUMERO = ?", {o.numero});
        auto* w = abrirFactura(f, o);
        // The trigger makes every document insert fail, but only after the window is open, so the
        // posting itself goes through.
        f.tabla("CREATE TRIGGER TR_PRUEBA BEFORE INSERT ON SeguimientosDocumentos BEGIN "
                "SELECT RAISE(ABORT, 'SIN ESPACIO'); END");
        llenar(w, "500", "", "", "7.5");
        f.seam.limpiar();
        clic(w, "btActualizar");
        // The single message names the payable that was posted and carries the store's error text.
        QCOMPARE(f.seam.mensajes.size(), 1);
        QVERIFY(f.seam.mensajes[0].texto.startsWith(
            QStringLiteral("La factura se contabilizo con la partida por pagar 000000000000001, pero el documento no se grabo:")));
        QVERIFY(f.seam.mensajes[0].texto.contains(QStringLiteral("SIN ESPACIO")));
        // The posting stays in the store; only the document is missing.
        QCOMPARE(enConta(QStringLiteral("SELECT COUNT(*) FROM CccxpDetalle")).valor(0, 0).i(), 1);
        auto* ed = activa(QStringLiteral("frmMov_SeguimientoDocData"));
        // The editor is back and enabled, so the user can try saving the document again.
        QVERIFY(ed && ed->isEnabled());
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mercaderia");
        QTest::addColumn<QString>("tasa");
        QTest::addColumn<QString>("mensaje");
        // The mensaje column may hold placeholders: %1 becomes the supplier's message with its
        // code, and %2 the folder that lacks the store.
        QTest::newRow("no amounts") << "" << "" << "7.8" << "Debe ingresar los valores respectivos";
        QTest::newRow("no rate") << "" << "1000" << "" << "Debe Ingresar una tasa valida";
        QTest::newRow("one cent under the order") << "menor" << "1000" << "7.8"
                                                  << "El valor de la factura debe ser mayor o igual a la orden de compra";
        QTest::newRow("supplier not linked") << "sinligar" << "1000" << "7.8"
                                             << "El proveedor no esta linkeado con la contabilidad, no se puede continuar";
        QTest::newRow("supplier missing in the store") << "sincatalogo" << "1000" << "7.8" << "%1";
        QTest::newRow("no store folder set") << "sinruta" << "1000" << "7.8"
                                             << "No esta configurada la carpeta de la base de datos contable "
                                                "(DB_PATH de la seccion CONTA_DB de Pelk.ini).";
        QTest::newRow("no store in the folder") << "sinbase" << "1000" << "7.8"
                                                << "No se encuentra la base de datos contable en la carpeta %2";
    }
    void refusalsWriteNothing() {
        QFETCH(QString, caso);
        QFETCH(QString, mercaderia);
        QFETCH(QString, tasa);
        QFETCH(QString, mensaje);
        Fixture f;
        const Orden o = ligada(f);
        // For the one-cent case the order totals 1000.01 against an invoice of 1000 with no
        // freight or insurance; the other rows use 1000, so they pass that check.
        f.tabla("UPDATE ORDEN_COMPRA SET TOTAL = ? WHERE NUMERO = ?", {caso == "menor" ? 1000.01 : 1000.0, o.numero});
        const QString codigo =
            f.tabla("SELECT c.CODIGO FROM ORDEN_COMPRA o JOIN PROVEEDORES_CONTA c ON c.IDPROVEEDOR = o.IDPROVEEDOR "
                    "WHERE o.NUMERO = ?", {o.numero})
                .valor(0, 0)
                .str();
        const QString ini = ArchivoPrograma(QStringLiteral("Pelk.ini"));
        const QString otra = QDir(f.carpeta()).filePath(QStringLiteral("vacia"));
        // Clearing the supplier's code in PROVEEDORES_CONTA unlinks it, and deleting it from CC02
        // removes it from the store's catalog.
        if (caso == "sinligar") f.tabla("UPDATE PROVEEDORES_CONTA SET CODIGO = '' WHERE CODIGO = ?", {codigo});
        if (caso == "sincatalogo") enConta(QStringLiteral("DELETE FROM CC02 WHERE CODIGO_PRV = '%1'").arg(codigo));
        // Documents of every order are counted, so any stored document shows up afterwards.
        const int docs = f.tabla("SELECT COUNT(*) FROM SeguimientosDocumentos").valor(0, 0).i();
        auto* w = abrirFactura(f, o);
        // The folder setting changes only after the invoice window is open, so the refusal comes
        // at posting time.
        if (caso == "sinruta") EscribirINI(ini, QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"), QString());
        if (caso == "sinbase") {
            QDir().mkpath(otra);
            EscribirINI(ini, QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"), otra);
        }
        llenar(w, mercaderia, "", "", tasa);
        f.seam.limpiar();
        clic(w, "btActualizar");
        if (caso == "sincatalogo")
            mensaje = QStringLiteral("El proveedor %1 no existe en el catalogo de proveedores de la contabilidad, no se "
                                     "puede continuar").arg(codigo);
        // The message shows the folder with the platform's separators.
        if (caso == "sinbase") mensaje = mensaje.arg(QDir::toNativeSeparators(otra));
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        // After a refusal the invoice window stays loaded for the user to correct.
        QVERIFY(Ventanas::cargada(QStringLiteral("frmMov_SeguimientosFactura")));
        // The sinr prefix covers sinruta; both folder cases restore DB_PATH to the program's conta
        // folder so filasConta can open the store afterwards.
        if (caso.startsWith(QLatin1String("sinr")) || caso == "sinbase")
            EscribirINI(ini, QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"), ArchivoPrograma(QStringLiteral("conta")));
        QCOMPARE(filasConta(), 0);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM SeguimientosDocumentos").valor(0, 0).i(), docs);
    }
};

// Registers the test class with the shared test entry point.
ORV_TEST(TestDocumentos)
#include "test_documentos.moc"
