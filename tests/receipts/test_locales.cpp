// Local purchases: the supplier invoice of a local or invoice-only receipt
// (and its variant with document type and due date), the list of orders
// awaiting validation, the validation with its pre-costing in local currency
// and in USD, the rejection back to the receipt; the charge spread over
// bonded stock and the bonded settlement handed to the rates window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "apoyo.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/valnumero.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/toolbar.h"
#include "receipts/frmMov_CargosFiscal.h"
#include "receipts/frmMov_IngresosLocal.h"
#include "receipts/frmMov_LiquidacionFiscal.h"
#include "receipts/frmMov_OLOValida.h"
#include "receipts/frmMov_OLOValidaCon.h"
#include "support/testmain.h"

using namespace receipts_test;
using orvtest::escribirCelda;

namespace {

// Other tests of this program put stand-ins in place of these windows.
void ventanasReales() {
    // Registers factories that build the real invoice windows by class name, so later lookups
    // through Ventanas get these windows and not whatever another test registered under the same
    // names.
    Ventanas::registrar(QStringLiteral("frmMov_IngresosLocal"), [] { return new frmMov_IngresosLocal; });
    Ventanas::registrar(QStringLiteral("frmMov_IngresosLocalCxC"), [] { return new frmMov_IngresosLocalCxC; });
}

// Clicks the push button found under that name in w with the left mouse button, so the button's
// own click handlers run as they would for a user.
void clic(QWidget* w, const char* nombre) { QTest::mouseClick(ctl<QPushButton>(w, nombre), Qt::LeftButton); }

// Reads the first cell of the first row as an integer and narrows it to int; used for COUNT(*) and
// for single numeric columns.
int cuenta(Fixture& f, const QString& sql) { return int(f.tabla(sql).valor(0, 0).entero()); }

// Types a whole text into a box (its text selected first).
void teclear(QWidget* w, const char* nombre, const QString& texto) {
    // Selecting all and then pressing Backspace clears what the box already holds, so the keys
    // typed next replace the old text instead of being added to it.
    auto* e = ctl<QLineEdit>(w, nombre);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
}

// A cell outside the editable column does not enter editing.
bool sinEditor(Grid* g, int fila, int col) {
    // Tries to open an editor on that cell; if the grid refuses, no QLineEdit shows up inside its
    // viewport and the function returns true.
    g->setFocus();
    g->Select(fila, col);
    g->EditCell();
    return !g->viewport()->findChild<QLineEdit*>();
}

// Fully splits an order's lines into one lot and warehouse 101.
void dividir(Fixture& f, int numero) {
    // Copies every detail line of the order with its full quantity, lot 1 and warehouse '101',
    // linked through IDSOURCE to the detail's IDTABLA. Calling it twice for one order inserts the
    // rows twice.
    f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD) "
                           "SELECT NUMERO, IDTABLA, 1, '101', CANTIDAD FROM ORDEN_COMPRA_DET WHERE NUMERO = ?"),
            {numero});
}

void instalacion(Fixture& f, int cliente) {
    // Sets both the in-memory IdCliente and the SYSDATA row, so code that reads either one sees
    // the same installation; TestValidacionLocal::cleanup puts the global back to 0.
    IdCliente = cliente;
    f.tabla(QStringLiteral("UPDATE SYSDATA SET IdCliente = ?"), {cliente});
}

// Opens the list of orders awaiting validation through the fixture, by its registered class name.
frmMov_OLOValidaCon* lista(Fixture& f) { return f.abrir<frmMov_OLOValidaCon>(QStringLiteral("frmMov_OLOValidaCon")); }

// Enter on the row of an order in the list; the validation window shown.
template <class T>
T* abrirOrden(frmMov_OLOValidaCon* l, const QString& oc, const char* clase) {
    // Looks the order up in column 2 of the list; a result below 1 means no data row matched,
    // because row 0 holds the headings.
    const int fila = l->vsData->FindRow(oc, 2);
    if (fila < 1) return nullptr;
    l->vsData->setFocus();
    l->vsData->Select(fila, 2);
    QTest::keyClick(l->vsData, Qt::Key_Return);
    // The cast returns null when the window loaded under that class name is not a T, so callers
    // that check the result also confirm which variant opened.
    auto* v = dynamic_cast<T*>(Ventanas::cargada(QString::fromLatin1(clase)));
    if (v) esperarActiva(v);
    return v;
}

// A bare Ventana that carries only the class name it is given; the settlement test registers it
// under two class names so the hand-over can be watched without those windows' real content.
class Sustituto : public Ventana {
public:
    explicit Sustituto(const QString& clase) : Ventana(clase) {}
};

}  // namespace

// Tests the supplier invoice window in its two forms: the plain one opened from the workbench or
// by Tag, and the CxC variant that also needs a document type and a due date.
class TestFacturaLocal : public QObject {
    Q_OBJECT
private slots:
    // Mode "L": the split order's invoice and receipt recorded, the order
    // waiting for validation and gone from the workbench.
    void localReceiptRecordsInvoiceAndWaitsForValidation() {
        Fixture f;
        ventanasReales();
        // Without this split the receipt command '18' is refused; checksAndRefusals relies on
        // that.
        dividir(f, 1042);
        auto* w = abrirBanco(f, "L");
        elegirOrden(w, "01-2442");
        clic(w, "btActualizar");
        auto* fac = dynamic_cast<frmMov_IngresosLocal*>(Ventanas::cargada("frmMov_IngresosLocal"));
        QVERIFY(fac && esperarActiva(fac));
        // In mode "L" the workbench is disabled while the invoice window is open; compare mode
        // "X", where it stays enabled.
        QVERIFY(!w->isEnabled());
        QCOMPARE(ctl<QLineEdit>(fac, "Numero")->text(), QString("01-2442"));
        // The total is shown with a thousands separator and two decimals.
        QCOMPARE(ctl<QLineEdit>(fac, "Total")->text(), QString("574,850.00"));
        QVERIFY(ctl<QLineEdit>(fac, "SerieFactura")->hasFocus());

        // The single quote in the series goes into the command doubled as 'A''B', and "000123"
        // becomes 123, so leading zeros are dropped. The date digits are typed as day, month, year
        // and travel in ISO form.
        teclear(fac, "SerieFactura", "A'B");
        teclear(fac, "NumeroFactura", "000123");
        teclear(fac, "FechaFactura", "15032026");
        // Clears the commands recorded while opening, so the comparison below sees only the ones
        // sent by "Grabar".
        f.olvidarComandos();
        clic(fac, "btActualizar");
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"),
                 (QStringList{"Exec ruxSetOrdenesCompra @Opcion='17', @Numero=1042, @NumeroFactura=123, @SerieFactura='A''B', "
                              "@FechaFactura='2026-03-15', @IdUsuario='ana'",
                              "Exec ruxSetOrdenesCompra @OPCION='18', @NUMERO=1042, @IDUSUARIO='ana', @FISCAL=0, @NOTAS=''"}));
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(cerrada("frmMov_IngresosLocal"));
        // QTRY because the workbench is enabled again only after the invoice window has closed.
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(!itemCon(w->lvCab, 1, "01-2442"));
        // The four columns are joined into one string so a single comparison checks series,
        // number, date and validation state 'P' together.
        const Recordset o = f.tabla("SELECT SerieFactura, NumeroFactura, FechaFactura, VALIDACION FROM ORDEN_COMPRA WHERE NUMERO = 1042");
        QCOMPARE(o.valor(0, 0).str() + "|" + o.valor(0, 1).str() + "|" + o.valor(0, 2).str() + "|" + o.valor(0, 3).str(),
                 QString("A'B|123|2026-03-15|P"));
        // Exactly one movement of the order is left pending, waiting for the validation.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM MovInv WHERE NUMERO_OC = 1042 AND ESTADO = 'P'"), 1);
    }

    // The checks before anything is sent, a refused receipt that keeps the
    // invoice, the duplicate invoice of a supplier, and the date field.
    void checksAndRefusals() {
        Fixture f;
        ventanasReales();
        auto* fac = Ventanas::obtener<frmMov_IngresosLocal>("frmMov_IngresosLocal");
        // The window takes the order number from Tag, which must be set before Mostrar.
        fac->Tag = "1042";
        fac->Mostrar();
        QVERIFY(esperarActiva(fac));
        f.olvidarComandos();
        // With every field empty, the first check to fail is the invoice number.
        clic(fac, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"El numero no puede ser cero"});
        teclear(fac, "NumeroFactura", "77");
        // This day does not exist in its month, so the date check refuses it even though the
        // number is now valid.
        teclear(fac, "FechaFactura", "31022024");
        f.seam.limpiar();
        clic(fac, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"Fecha Invalida"});
        // None of the failed checks above sent anything to the database.
        QVERIFY(f.comandosCon("ruxSetOrdenesCompra").isEmpty());

        // Leaving the date field with no date keeps the focus there; "Salir"
        // is not held back.
        auto* fecha = ctl<MaskedEdit>(fac, "FechaFactura");
        fecha->setFocus();
        f.seam.limpiar();
        // Moving the focus away from the date field runs its check; the message appears and QTRY
        // waits for the focus to be put back on the date field.
        ctl<QLineEdit>(fac, "SerieFactura")->setFocus();
        QCOMPARE(f.seam.textos(), QStringList{"Fecha Invalida"});
        QTRY_VERIFY(fecha->hasFocus());

        // Not split: the receipt is refused, the invoice stays recorded and
        // a second "Grabar" replaces it.
        teclear(fac, "FechaFactura", "01032026");
        f.seam.limpiar();
        clic(fac, "btActualizar");
        // Invoice '17' succeeds but receipt '18' is refused because the order was never split; one
        // ERROR message is shown and the window stays loaded.
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("ERROR"));
        QVERIFY(f.seam.mensajes[0].texto.contains("PENDIENTE DE ASIGNAR LOTE/BODEGA"));
        QVERIFY(Ventanas::cargada("frmMov_IngresosLocal"));
        teclear(fac, "NumeroFactura", "78");
        f.seam.limpiar();
        clic(fac, "btActualizar");
        // The second save overwrites the invoice number recorded by the first one, 77, with 78.
        QCOMPARE(cuenta(f, "SELECT NumeroFactura FROM ORDEN_COMPRA WHERE NUMERO = 1042"), 78);

        // The same supplier's invoice on another order is refused.
        fac->Tag = "1049";
        f.seam.limpiar();
        clic(fac, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"LA FACTURA 78 DEL PROVEEDOR YA ESTA REGISTRADA EN LA ORDEN 01-2442"});
        // The refused order keeps a null invoice number, so nothing was written for 1049.
        QVERIFY(f.tabla("SELECT NumeroFactura FROM ORDEN_COMPRA WHERE NUMERO = 1049").valor(0, 0).esNulo());

        // An invoice number of 18 digits travels exact.
        fac->Tag = "1042";
        // 18 digits is more than a double holds exactly (2^53 is about 9.0e15), so both the
        // command text and the stored integer show that the number never passed through a floating
        // point value.
        teclear(fac, "NumeroFactura", "987654321987654321");
        f.olvidarComandos();
        clic(fac, "btActualizar");
        QVERIFY(f.comandos().value(0).contains("@NumeroFactura=987654321987654321,"));
        QCOMPARE(f.tabla("SELECT NumeroFactura FROM ORDEN_COMPRA WHERE NUMERO = 1042").valor(0, 0).entero(),
                 Q_INT64_C(987654321987654321));
    }

    // Mode "X": the workbench stays enabled, the invoice receives the order.
    void invoiceOnlyOrderIsReceived() {
        Fixture f;
        ventanasReales();
        auto* w = abrirBanco(f, "X");
        elegirOrden(w, "01-2421");
        clic(w, "btActualizar");
        auto* fac = Ventanas::cargada("frmMov_IngresosLocal");
        QVERIFY(fac && esperarActiva(fac));
        // Mode "X" leaves the workbench usable while the invoice is entered.
        QVERIFY(w->isEnabled());
        teclear(fac, "NumeroFactura", "5501");
        teclear(fac, "FechaFactura", "02012026");
        clic(fac, "btActualizar");
        QVERIFY(cerrada("frmMov_IngresosLocal"));
        // In this mode saving the invoice receives the order itself, and its ESTADO becomes 'F'.
        QCOMPARE(f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = 1021").valor(0, 0).str(), QString("F"));
        QVERIFY(!itemCon(w->lvCab, 1, "01-2421"));
        // Only the received order leaves the workbench list; the other orders stay on it.
        QVERIFY(itemCon(w->lvCab, 1, "01-2430"));
    }

    // The variant with the document type and the due date: its checks in
    // order, then '17' with both and '18' without a note.
    void documentTypeAndDueDate() {
        Fixture f;
        ventanasReales();
        dividir(f, 1042);
        auto* fac = Ventanas::obtener<frmMov_IngresosLocalCxC>("frmMov_IngresosLocalCxC");
        fac->Tag = "1042";
        fac->Mostrar();
        QVERIFY(esperarActiva(fac));
        auto* doc = ctl<DataCombo>(fac, "IdDocGasto");
        // The document type combo is filled when the window opens, with at least seven entries.
        QVERIFY(doc->ListCount() >= 7);
        QCOMPARE(fac->windowTitle(), QString("Form1"));
        // Each step fixes one thing and then expects the next check's message, so the table also
        // records the order in which the checks run; any reordering in the window fails here.
        struct Paso {
            std::function<void()> antes;
            QString mensaje;
        } pasos[] = {
            {[] {}, "Debe selecciontar un tipo de documento"},
            {[&] {
                 // Choosing index 1 sends @IdDocGasto=2 further down, so the value sent is the
                 // item's data, not its position. The test emits ItemChange itself so the window
                 // reacts as it would to a user's pick.
                 doc->setCurrentIndex(1);
                 emit doc->ItemChange(1);
             },
             "El numero no puede ser cero"},
            {[&] { teclear(fac, "NumeroFactura", "44"); }, "Fecha Invalida"},
            {[&] { teclear(fac, "FechaFactura", "10032026"); }, "Fecha de Vencimiento Invalida"},
            {[&] { teclear(fac, "Vence", "09032026"); }, "Error la fecha de vencimiento debe ser mayor o igual a la de emision"},
        };
        // Each step starts with no messages and no commands recorded, so a step only sees what its
        // own click produced.
        for (const Paso& p : pasos) {
            p.antes();
            f.seam.limpiar();
            f.olvidarComandos();
            clic(fac, "btActualizar");
            QCOMPARE(f.seam.textos(), QStringList{p.mensaje});
            QVERIFY(f.comandosCon("ruxSetOrdenesCompra").isEmpty());
        }
        // A due date equal to the invoice date is accepted.
        teclear(fac, "Vence", "10032026");
        f.seam.limpiar();
        clic(fac, "btActualizar");
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"),
                 (QStringList{"Exec ruxSetOrdenesCompra @Opcion='17', @Numero=1042, @NumeroFactura=44, @SerieFactura='', "
                              "@FechaFactura='2026-03-10', @IdUsuario='ana', @IdDocGasto=2, @Vence='2026-03-10'",
                              "Exec ruxSetOrdenesCompra @OPCION='18', @NUMERO=1042, @IDUSUARIO='ana', @FISCAL=0"}));
        QVERIFY(cerrada("frmMov_IngresosLocalCxC"));
        QCOMPARE(f.tabla("SELECT IdDocGasto || '|' || VenceFactura FROM ORDEN_COMPRA WHERE NUMERO = 1042").valor(0, 0).str(),
                 QString("2|2026-03-10"));
    }
};

// Tests the list of orders awaiting validation and the two validation windows chosen by IdCliente:
// installation 23 gets frmMov_OLOValidaData, and installation 1 gets frmMov_OLoValidaUSD.
class TestValidacionLocal : public QObject {
    Q_OBJECT
private slots:
    // IdCliente is a global that instalacion changes, so each test starts again from 0.
    void cleanup() { IdCliente = 0; }

    // The list shows the awaiting orders with their invoice; the window of
    // the installation's variant opens; Esc does not close the list.
    void listOpensTheVariantsWindow() {
        // Runs once for each installation, with a fresh fixture each time, so both windows are
        // checked against the same data.
        for (int cliente : {23, 1}) {
            Fixture f;
            instalacion(f, cliente);
            auto* l = lista(f);
            // Rows counts the heading row, so 2 means one order waiting; after a validation it
            // drops to 1.
            QCOMPARE(l->vsData->Rows(), 2);
            QCOMPARE(l->vsData->TextMatrix(1, 1), QString("1074"));
            // Columns 7 and 8 hold the invoice series and number recorded on the order.
            QCOMPARE(l->vsData->TextMatrix(1, 7) + " " + l->vsData->TextMatrix(1, 8), QString("A 90817"));
            QTest::keyClick(l->vsData, Qt::Key_Escape);
            QVERIFY(Ventanas::cargada("frmMov_OLOValidaCon"));
            // Installation 23 gets the local-currency window; any other installation here gets the
            // USD one.
            const char* clase = cliente == 23 ? "frmMov_OLOValidaData" : "frmMov_OLoValidaUSD";
            auto* v = abrirOrden<ValidacionLocal>(l, "01-2474", clase);
            QVERIFY(v);
            // The list shows 01-2474, but the window receives the internal number 1074 through
            // Tag.
            QCOMPARE(v->Tag, QString("1074"));
            // The list stays disabled while the validation window is open, and is enabled again
            // once that window closes.
            QVERIFY(!l->isEnabled());
            v->close();
            QTRY_VERIFY(l->isEnabled());
        }
    }

    // Local currency: pre-costed lines, final prices by typing, F7 and F8,
    // then "Validar": apply, payable, posting, list reloaded.
    void localCurrencyValidation() {
        Fixture f;
        instalacion(f, 23);
        auto* l = lista(f);
        auto* v = abrirOrden<frmMov_OLOValidaData>(l, "01-2474", "frmMov_OLOValidaData");
        QVERIFY(v);
        // With a valid rate the rate box is read-only; zeroRateRefusesValidation shows it becomes
        // editable when the rate is invalid.
        QVERIFY(ctl<QLineEdit>(v, "Tasa")->isReadOnly());
        // Opening the window runs pre-costing '04' for the order.
        QVERIFY(f.comandos().contains("Exec ruxSetProrrateos @Opcion='04', @Numero=1074"));
        Grid* g = v->vsData;
        QCOMPARE(g->Rows(), 4);
        // The suggested price follows the average cost, the margin and the tax.
        const Recordset c = f.tabla("SELECT C_P, P_S, C_C FROM ORDEN_COMPRA_PRECOSTEO WHERE IDTABLA = 171");
        // For example, 2.35 / 1.12 = 2.098214..., which is kept at four decimals as 2.0982.
        QCOMPARE(c.valor(0, 2).num(), std::round(2.35 / 1.12 * 10000) / 10000);
        // For example, a C_P of 10 gives 10 * 1.3 * 1.12 = 14.56, rounded to cents.
        QCOMPARE(c.valor(0, 1).num(), std::round(c.valor(0, 0).num() * 1.3 * 1.12 * 100) / 100);
        QCOMPARE(ValNumero(g->TextMatrix(1, 14)), c.valor(0, 1).num());

        f.olvidarComandos();
        // A number is shown with a separator and two decimals; text that is not a number leaves
        // the cell unchanged and sends nothing, so only one '05' command is recorded.
        escribirCelda(g, 1, 15, "1234.5");
        QCOMPARE(g->TextMatrix(1, 15), QString("1,234.50"));
        escribirCelda(g, 1, 15, "abc");
        QCOMPARE(g->TextMatrix(1, 15), QString("1,234.50"));
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetProrrateos @Opcion='05', @IdTabla=171, @Precio=1234.5"});
        QVERIFY(sinEditor(g, 1, 3));  // only the final price is edited

        f.olvidarComandos();
        // F7 copies the suggested price in column 13 of the selected row into the final price in
        // column 15, with one '05' command for that row.
        g->Select(2, 4);
        QTest::keyClick(g, Qt::Key_F7);
        QCOMPARE(g->TextMatrix(2, 15), g->TextMatrix(2, 13));
        QCOMPARE(f.comandos().size(), 1);
        f.olvidarComandos();
        // F8 does the same for every data row: three rows, three commands.
        QTest::keyClick(g, Qt::Key_F8);
        QCOMPARE(f.comandosCon("@Opcion='05'").size(), 3);
        const double precio3 = ValNumero(g->TextMatrix(3, 13));
        // The stored final price of row 3 equals its suggested price.
        QCOMPARE(f.tabla("SELECT P_F FROM ORDEN_COMPRA_PRECOSTEO WHERE IDTABLA = 173").valor(0, 0).num(), precio3);

        f.olvidarComandos();
        f.seam.limpiar();
        clic(v, "btActualizar");
        const QStringList cmds = f.comandos();
        QVERIFY(cmds.contains("Exec ruxSetProrrateos @Opcion='06', @Numero=1074, @IdUsuario='ana'"));
        // The apply, the payable '29' and the movement details must be sent in this order, so the
        // test checks the positions right after the apply.
        const int apply = cmds.indexOf("Exec ruxSetProrrateos @Opcion='06', @Numero=1074, @IdUsuario='ana'");
        QCOMPARE(cmds.value(apply + 1), QString("Exec ruxSetPagosCxP @Opcion='29', @Numero=1074, @IdUsuario='ana'"));
        QVERIFY(cmds.value(apply + 2).startsWith("Exec ruxSetMovInvDet @IDMOVIMIENTO="));
        // The first message is the confirmation question; the second comes from posting the
        // movement.
        QCOMPARE(f.seam.mensajes.size(), 2);  // the question and the movement's message
        QCOMPARE(f.seam.mensajes[1].titulo, QString("ERROR"));
        QVERIFY(cerrada("frmMov_OLOValidaData"));
        QTRY_VERIFY(l->isEnabled());
        // Only the heading row is left, so the list was reloaded without the validated order.
        QCOMPARE(l->vsData->Rows(), 1);
        QCOMPARE(f.tabla("SELECT VALIDACION, ESTADO FROM ORDEN_COMPRA WHERE NUMERO = 1074").valor(0, 0).str(), QString("V"));
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM PagosCxP WHERE NUMERO = 1074"), 1);
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM MovInv WHERE NUMERO_OC = 1074 AND ESTADO = 'A'"), 1);
        QCOMPARE(f.tabla("SELECT PrecioVenta FROM Presentaciones WHERE IdPresentacion = 22").valor(0, 0).num(), precio3);
        // The article's current cost is the stored C_P divided by 500 at four decimals; for
        // example, a C_P of 1000 gives 2.
        QCOMPARE(f.tabla("SELECT CostoActual FROM Articulos WHERE IdArticulo = '50001'").valor(0, 0).num(),
                 std::round(c.valor(0, 0).num() / 500 * 10000) / 10000);
    }

    // A refused movement stops the validation with the window open; the
    // next "Validar" asks again and posts what was left, without sending the
    // apply or the payable a second time.
    void refusedMovementStopsAndResumes() {
        for (int cliente : {23, 1}) {
            Fixture f;
            instalacion(f, cliente);
            // Closing warehouse 101 for receipts makes the movement fail while the steps before it
            // still go through.
            f.tabla("UPDATE Bodegas SET CerradaIngresos = 1 WHERE IdBodega = '101'");
            auto* l = lista(f);
            const char* clase = cliente == 23 ? "frmMov_OLOValidaData" : "frmMov_OLoValidaUSD";
            auto* v = abrirOrden<ValidacionLocal>(l, "01-2474", clase);
            QVERIFY(v);
            auto validar = [&] {
                // The USD window validates through its toolbar's "V" button; the local-currency
                // window does it through btActualizar.
                if (auto* usd = dynamic_cast<frmMov_OLoValidaUSD*>(v))
                    usd->Toolbar1->Pulsar("V");
                else
                    clic(v, "btActualizar");
            };
            f.seam.limpiar();
            f.olvidarComandos();
            validar();
            QCOMPARE(f.seam.mensajes.size(), 2);
            QVERIFY(f.seam.mensajes[1].texto.contains("CERRADA PARA INGRESOS"));
            QVERIFY(Ventanas::cargada(clase));
            QCOMPARE(l->vsData->Rows(), 2);
            // The apply is sent once, and the payable only for installation 23, before the
            // movement is refused.
            QCOMPARE(f.comandosCon("ruxSetProrrateos @Opcion='06'").size(), 1);
            QCOMPARE(f.comandosCon("ruxSetPagosCxP").size(), cliente == 23 ? 1 : 0);
            f.tabla("UPDATE Bodegas SET CerradaIngresos = 0 WHERE IdBodega = '101'");
            f.seam.limpiar();
            f.olvidarComandos();
            // The second attempt asks again but sends only the movement, since the apply and, for
            // 23, the payable were already done.
            validar();
            QCOMPARE(f.seam.mensajes.size(), 2);  // the question again, then the movement's message
            QVERIFY(f.comandosCon("ruxSetProrrateos @Opcion='06'").isEmpty());
            QVERIFY(f.comandosCon("ruxSetPagosCxP").isEmpty());
            QCOMPARE(f.comandosCon("ruxSetMovInvDet").size(), 1);
            QVERIFY(cerrada(clase));
            QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM PagosCxP WHERE NUMERO = 1074"), cliente == 23 ? 1 : 0);
            // No pending movement of the order remains once the second attempt succeeds.
            QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM MovInv WHERE NUMERO_OC = 1074 AND ESTADO = 'P'"), 0);
            QCOMPARE(l->vsData->Rows(), 1);
        }
    }

    // With the order's rate at 0 nothing is pre-costed, and nothing can be
    // validated or priced.
    void zeroRateRefusesValidation() {
        Fixture f;
        instalacion(f, 23);
        // With this currency the order's rate comes out as 0, and the window reports the rate as
        // soon as it opens.
        f.tabla("UPDATE ORDEN_COMPRA SET IDMONEDA = 'MXN' WHERE NUMERO = 1074");
        auto* l = lista(f);
        auto* v = abrirOrden<frmMov_OLOValidaData>(l, "01-2474", "frmMov_OLOValidaData");
        QVERIFY(v);
        QCOMPARE(f.seam.textos(), QStringList{"Tasa de cambio Invalida"});
        QVERIFY(!ctl<QLineEdit>(v, "Tasa")->isReadOnly());
        f.seam.limpiar();
        f.olvidarComandos();
        // Both "Validar" and F8 stop at the rate check: two messages and no command at all.
        clic(v, "btActualizar");
        v->vsData->Select(1, 4);
        QTest::keyClick(v->vsData, Qt::Key_F8);
        QCOMPARE(f.seam.textos(), (QStringList{"Tasa de cambio Invalida", "Tasa de cambio Invalida"}));
        QVERIFY(f.comandos().isEmpty());
    }

    // USD: the bank-rate check, the price currency in the headings and the
    // prices, no payable, and the rejection back to the receipt.
    void usdValidationAndRejection() {
        Fixture f;
        instalacion(f, 1);
        // With no USD bank rate stored, the USD window refuses to open, closes and gives the list
        // back, without running pre-costing.
        f.tabla("DELETE FROM BancosTasas WHERE IdMoneda = 'USD'");
        auto* l = lista(f);
        abrirOrden<ValidacionLocal>(l, "01-2474", "frmMov_OLoValidaUSD");
        QCOMPARE(f.seam.textos(), QStringList{"NO SE HA INGRESADO LA TASA DE CAMBIO DE LOS BANCOS PARA EL DIA DE HOY"});
        QVERIFY(cerrada("frmMov_OLoValidaUSD"));
        QTRY_VERIFY(l->isEnabled());
        QVERIFY(!f.comandos().contains("Exec ruxSetProrrateos @Opcion='04', @Numero=1074"));

        // Stores today's bank rate of 8, so the second opening passes the check silently.
        f.tabla("INSERT INTO BancosTasas (IdMoneda, Fecha, Tasa) VALUES ('USD', date('now', 'localtime'), 8)");
        f.seam.limpiar();
        auto* v = abrirOrden<frmMov_OLoValidaUSD>(l, "01-2474", "frmMov_OLoValidaUSD");
        QVERIFY(v);
        QVERIFY(f.seam.mensajes.isEmpty());
        Grid* g = v->vsData;
        QCOMPARE(g->TextMatrix(0, 3), QString("SKU"));
        QCOMPARE(g->TextMatrix(0, 15), QString("Precio Final (USD)"));
        QCOMPARE(ctl<QLineEdit>(v, "TasaPrecio")->text().toDouble(), 8.0);
        const double pa = f.tabla("SELECT PrecioVenta FROM Presentaciones WHERE IdPresentacion = 20").valor(0, 0).num();
        // The suggested price is the stored sale price divided by the rate, at two decimals; for
        // example, 100 / 8 = 12.50.
        QCOMPARE(ValNumero(g->TextMatrix(1, 13)), std::round(pa / 8 * 100) / 100);
        escribirCelda(g, 1, 15, "10");
        // A final price of 10 USD is stored in local currency as 10 * 8 = 80.
        QCOMPARE(f.tabla("SELECT P_F FROM ORDEN_COMPRA_PRECOSTEO WHERE IDTABLA = 171").valor(0, 0).num(), 80.0);

        // Growing the window grows the grid by as much.
        const QSize antes = g->size();
        v->resize(v->width() + 100, v->height() + 50);
        // QTRY because the grid's new size is applied after the resize event.
        QTRY_COMPARE(g->size(), antes + QSize(100, 50));

        f.olvidarComandos();
        // Rejection sends '20', closes the window, takes the order off the list and deletes its
        // receipt movements, but the invoice number stays on the order.
        v->Toolbar1->Pulsar("R");
        QCOMPARE(f.comandos().value(0), QString("Exec ruxSetOrdenesCompra @Opcion='20', @IdUsuario='ana', @Numero=1074"));
        QVERIFY(cerrada("frmMov_OLoValidaUSD"));
        QCOMPARE(l->vsData->Rows(), 1);
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM MovInv WHERE NUMERO_OC = 1074"), 0);
        QCOMPARE(f.tabla("SELECT NumeroFactura FROM ORDEN_COMPRA WHERE NUMERO = 1074").valor(0, 0).entero(), 90817);
        // Back on the workbench of local purchases, fully split again.
        auto* w = abrirBanco(f, "L");
        elegirOrden(w, "01-2474");
        // The lots recorded before rejection still cover the order, so it returns to the workbench
        // fully split.
        QVERIFY(w->LotesCompletos());
    }

    // "Validar" in USD never sends the payable; a validated order cannot be
    // rejected any more.
    void usdValidationWithoutPayable() {
        Fixture f;
        instalacion(f, 1);
        auto* l = lista(f);
        auto* v = abrirOrden<frmMov_OLoValidaUSD>(l, "01-2474", "frmMov_OLoValidaUSD");
        QVERIFY(v);
        f.olvidarComandos();
        v->Toolbar1->Pulsar("V");
        QVERIFY(f.comandosCon("ruxSetPagosCxP").isEmpty());
        QVERIFY(cerrada("frmMov_OLoValidaUSD"));
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM PagosCxP"), 0);
        QCOMPARE(f.tabla("SELECT VALIDACION FROM ORDEN_COMPRA WHERE NUMERO = 1074").valor(0, 0).str(), QString("V"));
    }
};

// Tests the bonded-warehouse windows: a charge spread over checked stock rows, and the settlement
// that hands over to the rates window.
class TestBodegaFiscal : public QObject {
    Q_OBJECT
private slots:
    // The two worked examples of the spreading, and the save.
    void chargeSpreadAndSaved() {
        Fixture f;
        auto* w = f.abrir<frmMov_CargosFiscal>("frmMov_CargosFiscal");
        auto* bodega = ctl<QComboBox>(w, "IdBodega");
        // The warehouse combo opens on warehouse 104; moving the focus off it and into Descripcion
        // loads that warehouse's three stock rows.
        QCOMPARE(bodega->currentText(), QString("104   - BODEGA DE TRANSITO IMPORTACIONES"));
        bodega->setFocus();
        teclear(w, "Descripcion", "FLETE INTERNO");
        QCOMPARE(w->lvData->ListItems(), 3);
        teclear(w, "Monto", "100");
        teclear(w, "Tasa", "7.8");
        ctl<QLineEdit>(w, "Descripcion")->setFocus();
        // Leaving the fields formats the rate to five decimals and the amount to two.
        QCOMPARE(ctl<QLineEdit>(w, "Tasa")->text(), QString("7.80000"));
        QCOMPARE(ctl<QLineEdit>(w, "Monto")->text(), QString("100.00"));

        auto* r1 = w->lvData->Item(1);
        r1->setCheckState(0, Qt::Checked);
        // Checking a row fills its spread amount and its USD amount in columns 6 and 7; unchecking
        // puts both back to 0.
        QCOMPARE(ListView::SubItem(r1, 6) + " " + ListView::SubItem(r1, 7), QString("15.00 1.93"));
        r1->setCheckState(0, Qt::Unchecked);
        QCOMPARE(ListView::SubItem(r1, 6) + " " + ListView::SubItem(r1, 7), QString("0 0"));

        teclear(w, "Monto", "400");
        ctl<QLineEdit>(w, "Descripcion")->setFocus();
        w->lvData->Item(2)->setCheckState(0, Qt::Checked);
        w->lvData->Item(3)->setCheckState(0, Qt::Checked);
        // With two rows checked, 400 gives each of them 20.00.
        QCOMPARE(ListView::SubItem(w->lvData->Item(2), 6) + " " + ListView::SubItem(w->lvData->Item(3), 6),
                 QString("20.00 20.00"));
        // A changed amount is spread again as the field is left.
        teclear(w, "Monto", "800");
        ctl<QLineEdit>(w, "Descripcion")->setFocus();
        // The spread is recomputed when the amount field is left, without checking or unchecking
        // any row.
        QCOMPARE(ListView::SubItem(w->lvData->Item(2), 6), QString("30.00"));

        f.olvidarComandos();
        // Queues the "Yes" answer to the confirmation, which cannot be undone.
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w, "btActualizar");
        const QStringList c = f.comandosCon("ruxSetMovFiscal");
        // One header command '01' and one detail command for each of the two checked rows.
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[0], QString("Exec ruxSetMovFiscal @Opcion='01', @Descripcion='FLETE INTERNO', @Monto=800, @Tasa=7.8, @IdUsuario='ana'"));
        QVERIFY(c[1].endsWith("@Cantidad=30, @CostoALoc=10, @CostoAUsd=1.3, @CostoNLoc=30, @CostoNUsd=3.86"));
        QVERIFY(cerrada("frmMov_CargosFiscal"));
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM MovFiscalDet"), 2);
        // The saved charge raises the local cost of presentation 2 to 30.
        QCOMPARE(f.tabla("SELECT Costo_Local FROM ExistenciasFiscales WHERE IdPresentacion = 2").valor(0, 0).num(), 30.0);
    }

    // The question, the field checks and the one-row check.
    void chargeChecks() {
        Fixture f;
        auto* w = f.abrir<frmMov_CargosFiscal>("frmMov_CargosFiscal");
        // Loads the stock rows first, so the one-row check later has rows to look at.
        w->GetExistencias();
        f.olvidarComandos();
        // Answering "No" to the question ends the save after that one message.
        f.seam.respuestas.enqueue(MsgResult::No);
        clic(w, "btActualizar");
        QCOMPARE(f.seam.mensajes.size(), 1);
        clic(w, "btActualizar");
        // mid(1) skips the first click's question; the second click shows the question and then
        // the description, amount and rate checks in that order.
        QCOMPARE(f.seam.textos().mid(1),
                 (QStringList{"Esta seguro de operar el cargo, este movimiento NO TIENE REVERSION", "La descripcion es obligatoria",
                              "El monto debe ser mayor que cero", "Ingrese una tasa valida"}));
        teclear(w, "Descripcion", "X");
        teclear(w, "Monto", "5");
        teclear(w, "Tasa", "7");
        f.seam.limpiar();
        clic(w, "btActualizar");
        // With all fields valid, the save still needs at least one checked row, and no command is
        // sent without it.
        QCOMPARE(f.seam.textos().last(), QString("Debe seleccionar al menos un articulo"));
        QVERIFY(f.comandosCon("ruxSetMovFiscal").isEmpty());
    }

    // The settlement: only "A Liquidar" is typed, capped by the stock;
    // "Grabar" asks per row and hands over to the rates window, whose save
    // leads to the apportionment list.
    void settlementHandsOverToTheRates() {
        Fixture f;
        // Both windows reached by the hand-over are registered as Sustituto, so the test only
        // watches that they are loaded.
        Ventanas::registrar("frmMov_LiquidacionFiscalTasas", [] { return new Sustituto("frmMov_LiquidacionFiscalTasas"); });
        Ventanas::registrar("frmMov_ProrrateosCon", [] { return new Sustituto("frmMov_ProrrateosCon"); });
        auto* w = f.abrir<frmMov_LiquidacionFiscal>("frmMov_LiquidacionFiscal");
        Grid* g = w->vsData;
        QCOMPARE(g->Rows(), 4);
        // Column 8 is "A Liquidar"; text that is not a number there becomes 0.
        QCOMPARE(g->TextMatrix(1, 8), QString("10.00"));
        escribirCelda(g, 1, 8, "abc");
        QCOMPARE(g->TextMatrix(1, 8), QString("0"));
        // 99 is more than the stock in column 7, so a message is shown and the cell is set to the
        // stock.
        escribirCelda(g, 2, 8, "99");
        QCOMPARE(f.seam.textos(), QStringList{"Solo puede liquidar una cantidad menor o igual a la existencia"});
        QCOMPARE(g->TextMatrix(2, 8), g->TextMatrix(2, 7));
        // Only "A Liquidar" is editable; column 3 refuses an editor.
        QVERIFY(sinEditor(g, 2, 3));

        f.seam.limpiar();
        // One answer for each of the two questions: the first, "Desea generar prorrateo?", is
        // answered No and the second Yes, after which the rates window opens and the settlement is
        // disabled.
        f.seam.respuestas.enqueue(MsgResult::No);
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w, "btActualizar");
        QCOMPARE(f.seam.mensajes.size(), 2);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Desea generar prorrateo?"));
        auto* tasas = Ventanas::cargada("frmMov_LiquidacionFiscalTasas");
        QVERIFY(tasas && esperarActiva(tasas));
        QVERIFY(!w->isEnabled());
        // Setting Tag to "E" and unloading both windows leads, through the rates window's unload,
        // to the apportionment list being loaded.
        w->Tag = "E";
        w->Descargar();
        tasas->Descargar();
        QTRY_VERIFY(Ventanas::cargada("frmMov_ProrrateosCon"));
    }
};

ORV_TEST(TestFacturaLocal)
ORV_TEST(TestValidacionLocal)
ORV_TEST(TestBodegaFiscal)
#include "test_locales.moc"
