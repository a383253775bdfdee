// The requisition list, its filter, the new requisition and the
// confirmation that queues the mails for purchasing.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "apoyo.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/ui/controls/maskededit.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Today's date, the default end date of the list's filter.
QString hoyIso() { return QDate::currentDate().toString("yyyy-MM-dd"); }
// The first day of the current month, the default start date of the filter.
QString primeroIso() {
    const QDate h = QDate::currentDate();
    return QDate(h.year(), h.month(), 1).toString("yyyy-MM-dd");
}

// The toolbar key "F" opens the filter; the function waits until it is active and returns it, or
// null if it did not load.
frmMov_RequisicionesFiltro* abrirFiltro(frmMov_RequisicionesCon* lista) {
    lista->Toolbar1->Pulsar("F");
    auto* f = dynamic_cast<frmMov_RequisicionesFiltro*>(Cargada("frmMov_RequisicionesFiltro"));
    esperarActiva(f);
    return f;
}

}  // namespace

// Checks the requisition list: its menu entry, the filter and its date checks, new requisitions,
// and confirmation with its queued mails.
class TestListaRequisiciones : public QObject {
    Q_OBJECT
private slots:
    // Menu option CM1 opens the list and hides the menu, and toolbar key "S" closes the list and
    // shows the menu again.
    void theMenuOptionOpensTheListAndClosingShowsTheMenu() {
        Fixture f;
        auto* menu = f.abrir<frmMenu>("frmMenu");
        // The user name in status panel 1 is what the new requisition shows after the user id in
        // its "Por" field.
        menu->SBMain->setPanel(1, "ANA LUCIA MORALES");
        menu->AbrirOpcion("CM1");
        auto* lista = dynamic_cast<frmMov_RequisicionesCon*>(Cargada("frmMov_RequisicionesCon"));
        QVERIFY(esperarActiva(lista));
        QVERIFY(!menu->isVisible());
        lista->Toolbar1->Pulsar("N");
        auto* nueva = dynamic_cast<frmMov_ReqNew*>(Cargada("frmMov_ReqNew"));
        QVERIFY(esperarActiva(nueva));
        QCOMPARE(nueva->Por->text(), QString(" ana - ANA LUCIA MORALES"));
        nueva->Descargar();
        lista->Toolbar1->Pulsar("S");
        QVERIFY(!Cargada("frmMov_RequisicionesCon"));
        QVERIFY(menu->isVisible());
    }

    // A new list shows only its header row and reads nothing until a filter runs.
    void opensEmptyAndTheFilterSendsItsDefaults() {
        Fixture f;
        auto* lista = f.abrir<frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
        QCOMPARE(lista->windowTitle(), QString("Requerimiento de Compra"));
        QCOMPARE(lista->vsData->Rows(), 1);
        QVERIFY(f.comandos().isEmpty());  // nothing is read until a filter runs
        QCOMPARE(lista->Toolbar1->Boton("Con")->toolTip(), QString("Confirma orden para el Dpto. de Compras"));

        auto* filtro = abrirFiltro(lista);
        // The list stays enabled while its filter is open, unlike the editor behind the picker.
        QVERIFY(lista->isEnabled());  // the list stays enabled behind its filter
        QCOMPARE(filtro->IdComprador->Text(), QString("Todos"));
        QCOMPARE(filtro->Estado->ListCount(), 3);
        QCOMPARE(filtro->Estado->Columns(0, 0), QString("En Proceso"));
        // The three states come from a literal select, not from a table.
        QVERIFY(f.comandos().contains("Select 'P' As Estado, 'En Proceso' As Descripcion"));
        f.olvidarComandos();
        QTest::mouseClick(filtro->btActualizar, Qt::LeftButton);
        // Left as they are, the filter's fields send '**' for buyer, user and country, '*' for
        // state, and dates from the first of the month to today.
        QCOMPARE(f.comandos(), QStringList{QString("Exec ruxGetRequisicionesCompra @Opcion='05', @IdComprador='**', "
                                                   "@IdUsuario='**', @IdPais='**', @Estado='*', @FInicial='%1', "
                                                   "@Ffinal='%2'")
                                               .arg(primeroIso(), hoyIso())});
        QVERIFY(!Cargada("frmMov_RequisicionesFiltro"));  // unloaded after use
        // Seven rows: the header and the six demo requisitions.
        QCOMPARE(lista->vsData->Rows(), 7);               // the six demo requisitions
        const int r = FilaDe(lista, 3);
        QCOMPARE(lista->vsData->TextMatrix(r, 2), QString("E"));
        QCOMPARE(lista->vsData->TextMatrix(r, 8), QString("C"));
        // The confirmation date is shown as day, short month name, year and time with AM or PM.
        QVERIFY(lista->vsData->TextMatrix(r, 9).contains(QRegularExpression("^\\d\\d-\\w{3}-\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$")));
        QCOMPARE(lista->vsData->TextMatrix(FilaDe(lista, 1), 9), QString());  // in P: no confirmation date
    }

    void filterChoicesAndDateChecks() {
        Fixture f;
        auto* lista = f.abrir<frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
        // Dates are typed as ddMMyyyy digits: "01" is incomplete, 31 February does not exist,
        // "0101" is an incomplete end date, and 2 January ends after 1 January.
        struct Caso {
            const char* inicial;
            const char* final_;
            const char* mensaje;
        } casos[] = {
            {"01", "", "Ingrese una fecha inicial válida"},
            {"31022024", "", "Ingrese una fecha inicial válida"},
            {"01012024", "0101", "Ingrese una fecha final válida"},
            {"02012024", "01012024", "La fecha final debe ser mayor o igual a la inicial"},
        };
        for (const Caso& c : casos) {
            auto* filtro = abrirFiltro(lista);
            filtro->FInicial->setText(c.inicial);
            // An empty end date in a case leaves the field at its default.
            if (*c.final_) filtro->FFinal->setText(c.final_);
            f.seam.limpiar();
            f.olvidarComandos();
            QTest::mouseClick(filtro->btActualizar, Qt::LeftButton);
            QCOMPARE(f.seam.textos(), QStringList{c.mensaje});
            // No list query (option '05') may go out while the filter refuses its dates.
            QVERIFY(f.comandosCon("'05'").isEmpty());
            QVERIFY(filtro->isVisible());
            // The refused filter is closed by hand, so each case opens a new one.
            filtro->Descargar();
        }
        auto* filtro = abrirFiltro(lista);
        Elegir(filtro->Estado, "Confirmado");
        Elegir(filtro->IdComprador, "LUIS FERNANDO CASTILLO");
        // The start date set to today equals the default end date, and equal dates are accepted.
        filtro->FInicial->setText(QDate::currentDate().toString("ddMMyyyy"));  // equal dates pass
        f.olvidarComandos();
        QTest::mouseClick(filtro->btActualizar, Qt::LeftButton);
        QCOMPARE(f.comandos().size(), 1);
        // The buyer picked by name is sent by its id 'luis', and "Confirmado" is sent as 'C'.
        QVERIFY(f.comandos()[0].contains("@IdComprador='luis', @IdUsuario='**', @IdPais='**', @Estado='C'"));
    }

    void newRequisitionChecksCreatesAndOpensTheEditor() {
        Fixture f;
        // The row count is kept so the end of the test can show that creating a requisition does
        // not reload the list.
        auto* lista = ListaFiltrada(f);
        const int antes = lista->vsData->Rows();
        lista->Toolbar1->Pulsar("N");
        auto* nueva = dynamic_cast<frmMov_ReqNew*>(Cargada("frmMov_ReqNew"));
        QVERIFY(esperarActiva(nueva));
        QCOMPARE(nueva->Numero->text(), QString(" AUTO..."));
        QVERIFY(nueva->Por->text().startsWith(" ana - "));
        QCOMPARE(nueva->TIPO->count(), 3);
        // The type combo's tooltip follows the text of its current item.
        QCOMPARE(nueva->TIPO->toolTip(), nueva->TIPO->itemText(0));
        // Only the two buyers in state A are offered.
        QCOMPARE(nueva->IdComprador->ListCount(), 2);  // buyers in state A only
        QVERIFY(f.comandos().contains("Select IdUsuario, Nombre From Usuarios Where IdUsuario In(Select IdUsuario From "
                                      "Compradores Where Estado='A') Order By Nombre"));

        // The buyer is checked before the agency.
        QTest::mouseClick(nueva->btActualizar, Qt::LeftButton);
        Elegir(nueva->IdComprador, "ANA LUCIA MORALES");
        QTest::mouseClick(nueva->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), (QStringList{"Debe seleccionar un comprador", "Debe seleccionar un pais"}));

        // The agency chosen in IdPais is sent by its code '02'.
        Elegir(nueva->IdPais, "AGENCIA NORTE");
        nueva->TIPO->setCurrentIndex(1);
        QCOMPARE(nueva->TIPO->toolTip(), nueva->TIPO->itemText(1));
        nueva->Notas->setFocus();
        QTest::keyClicks(nueva->Notas, "PARA O'HIGGINS");
        // Return in the notes moves the focus on instead of adding a new line.
        QTest::keyClick(nueva->Notas, Qt::Key_Return);  // moves on; no new line
        QCOMPARE(nueva->Notas->toPlainText(), QString("PARA O'HIGGINS"));
        QVERIFY(!nueva->Notas->hasFocus());
        f.olvidarComandos();
        QTest::mouseClick(nueva->btActualizar, Qt::LeftButton);
        // Type index 1 is sent as 'L', and the quote in O'HIGGINS is doubled in the command.
        QCOMPARE(f.comandos().value(0), QString("Exec ruxSetRequisicionesCompra @OPCION='01', @IDCOMPRADOR='ana', "
                                                "@IDUSUARIO='ana', @NOTAS='PARA O''HIGGINS', @TIPO='L', @IdPais='02'"));
        auto* ed = dynamic_cast<frmMov_ReqData*>(Cargada("frmMov_ReqData"));
        QVERIFY(esperarActiva(ed));
        QVERIFY(!Cargada("frmMov_ReqNew"));
        // Sorted by Numero descending, the first row is the requisition just created.
        const Recordset rs = f.tabla("SELECT Numero, Tipo, ReqNo, Estado, Notas, IdPais FROM REQUISICION_COMPRA ORDER BY Numero DESC");
        QCOMPARE(ed->Numero->text(), rs["Numero"].str());
        QCOMPARE(ed->Tag, QString("P"));
        QCOMPARE(rs["Notas"].str(), QString("PARA O'HIGGINS"));
        // A number of its own: the demo's requisitions hold numbers up to 326.
        QCOMPARE(rs["ReqNo"].str(), QString("327"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM REQUISICION_COMPRA WHERE ReqNo = ?", {rs["ReqNo"].str()}).valor(0, 0).i(), 1);
        QCOMPARE(ed->Usuario->text(), QString("ANA LUCIA MORALES"));
        // The list still has its row count from before the new requisition.
        QCOMPARE(lista->vsData->Rows(), antes);  // the list is not refreshed
    }

    // A counter behind the numbers in use: the server refuses the number,
    // the user reads which requisition holds it, and nothing is created.
    void aNumberAlreadyHeldIsRefused() {
        Fixture f;
        // With the counter at 306 the next number is 307, which requisition 307 already holds.
        f.tabla("UPDATE Correlativos SET CORRELATIVO = 306 WHERE TIPO = 'REQ'");
        const qint64 antes = f.tabla("SELECT COUNT(*) AS n FROM REQUISICION_COMPRA")["n"].entero();
        auto* lista = f.abrir<frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
        lista->Toolbar1->Pulsar("N");
        auto* nueva = dynamic_cast<frmMov_ReqNew*>(Cargada("frmMov_ReqNew"));
        QVERIFY(esperarActiva(nueva));
        Elegir(nueva->IdComprador, "ANA LUCIA MORALES");
        Elegir(nueva->IdPais, "AGENCIA NORTE");
        QTest::mouseClick(nueva->btActualizar, Qt::LeftButton);
        // The message names the number and the requisition that holds it, and the editor does not
        // open.
        QCOMPARE(f.seam.textos(), QStringList{"EL NUMERO 307 DEL CORRELATIVO 'REQ' YA ESTA USADO: LO TIENE LA REQUISICION 307. "
                                              "NO SE GRABO NADA; EL CORRELATIVO DEBE QUEDAR ARRIBA DEL MAYOR NUMERO USADO."});
        QVERIFY(!Cargada("frmMov_ReqData"));
        QCOMPARE(f.tabla("SELECT COUNT(*) AS n FROM REQUISICION_COMPRA")["n"].entero(), antes);
        // Nothing is created and the counter stays at 306.
        QCOMPARE(f.tabla("SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'REQ'").valor(0, 0).entero(), 306);
    }

    void newRequisitionLeftWithoutSavingStoresNothing() {
        Fixture f;
        const qint64 antes = f.tabla("SELECT COUNT(*) AS n FROM REQUISICION_COMPRA")["n"].entero();
        auto* lista = f.abrir<frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
        lista->Toolbar1->Pulsar("N");
        auto* nueva = dynamic_cast<frmMov_ReqNew*>(Cargada("frmMov_ReqNew"));
        QVERIFY(esperarActiva(nueva));
        // Leaving through btRegresar closes the form, returns to the list and adds no row.
        QTest::mouseClick(nueva->btRegresar, Qt::LeftButton);
        QVERIFY(!Cargada("frmMov_ReqNew"));
        QVERIFY(esperarActiva(lista));
        QCOMPARE(f.tabla("SELECT COUNT(*) AS n FROM REQUISICION_COMPRA")["n"].entero(), antes);
    }

    void confirmationOnlyInPAndAfterYes() {
        Fixture f;
        auto* lista = f.abrir<frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
        // On an empty list the keys "M", "Con" and "E" do nothing and show no message.
        lista->Toolbar1->Pulsar("M");  // empty list: nothing
        lista->Toolbar1->Pulsar("Con");
        lista->Toolbar1->Pulsar("E");
        QVERIFY(!Cargada("frmMov_ReqData"));
        QVERIFY(f.seam.mensajes.isEmpty());

        ListaFiltrada(f);
        f.olvidarComandos();
        // Requisition 3 is already in C, so "Con" asks nothing.
        lista->vsData->setRow(FilaDe(lista, 3));  // confirmed already
        lista->Toolbar1->Pulsar("Con");
        QVERIFY(f.seam.mensajes.isEmpty());
        lista->vsData->setRow(FilaDe(lista, 1));
        // The queued No answers the Yes/No question "Confirmar?"; with No, no command is sent and
        // requisition 1 stays in P.
        f.seam.respuestas.enqueue(MsgResult::No);
        lista->Toolbar1->Pulsar("Con");
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Confirmar?"));
        QCOMPARE(f.seam.mensajes[0].botones, MsgButtons::YesNo);
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(f.tabla("SELECT Estado FROM REQUISICION_COMPRA WHERE Numero = 1")["Estado"].str(), QString("P"));
    }

    void confirmationQueuesOneMailPerRecipientWithTheJoinedBody() {
        Fixture f;
        // The quote is doubled in the SQL literal so the stored notes read ENTREGAR A O'BRIEN.
        f.tabla("UPDATE REQUISICION_COMPRA SET Notas = 'ENTREGAR A O''BRIEN' WHERE Numero = 1");
        auto* lista = ListaFiltrada(f);
        lista->vsData->setRow(FilaDe(lista, 1));
        f.olvidarComandos();
        lista->Toolbar1->Pulsar("Con");
        const QStringList cmds = f.comandos();
        // Confirming runs option '03', then reads the mail data with option '08', then one queue
        // insert per recipient (two here), and finally reloads the list.
        QCOMPARE(cmds.value(0), QString("Exec ruxSetRequisicionesCompra @Opcion='03', @Numero=1"));
        QCOMPARE(cmds.value(1), QString("Exec ruxGetRequisicionesCompra @Opcion='08', @Numero=1"));
        QVERIFY(cmds.value(2).startsWith("INSERT INTO SISTEMA_RUX.dbo.WEB_MAIL_QUERYS(TO_MAIL,TO_NAME,SUBJECT,BODY) "
                                         "VALUES('amorales@orvanta.com.gt','amorales@orvanta.com.gt','Requerimiento de Compra','"));
        QVERIFY(cmds.value(2).endsWith("') "));
        QVERIFY(cmds.value(4).startsWith("Exec ruxGetRequisicionesCompra @Opcion='05'"));  // reloaded

        // The queue holds two mails with the same subject and the same body, one for each
        // recipient.
        const Recordset cola = f.tabla("SELECT TO_MAIL, TO_NAME, SUBJECT, BODY FROM SISTEMA_RUX.WEB_MAIL_QUERYS ORDER BY ID");
        QCOMPARE(cola.RecordCount(), 2);
        QCOMPARE(cola.valor(1, "TO_MAIL").str(), QString("compras@orvanta.com.gt"));
        QCOMPARE(cola.valor(1, "TO_NAME").str(), QString("compras@orvanta.com.gt"));
        QCOMPARE(cola.valor(0, "SUBJECT").str(), QString("Requerimiento de Compra"));
        const QString body = cola.valor(0, "BODY").str();
        QCOMPARE(cola.valor(1, "BODY").str(), body);
        // The body starts with the requisition's ReqNo (301 for Numero 1), then the notes, then
        // the lines joined with CRLF in order.
        QVERIFY(body.startsWith("Requerimiento de Compra No. 301"));
        QVERIFY(body.contains("Notas: ENTREGAR A O'BRIEN\r\n10001 ARROZ BLANCO EXTRA 1 LB"));  // rows joined in order
        QVERIFY(body.contains("10002 "));
        // The reloaded row shows state C and a confirmation date.
        QCOMPARE(lista->vsData->TextMatrix(FilaDe(lista, 1), 8), QString("C"));
        QVERIFY(!lista->vsData->TextMatrix(FilaDe(lista, 1), 9).isEmpty());

        // A second confirmation of the same requisition is refused by the server:
        // its row shows C now, so nothing is even asked.
        f.seam.limpiar();
        lista->Toolbar1->Pulsar("Con");
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    void aFailedQueueIsReportedAndTheListReloaded() {
        Fixture f;
        // Without the queue table the mail insert fails after the confirmation has already gone
        // through.
        f.tabla("DROP TABLE SISTEMA_RUX.WEB_MAIL_QUERYS");
        auto* lista = ListaFiltrada(f);
        lista->vsData->setRow(FilaDe(lista, 2));
        f.olvidarComandos();
        lista->Toolbar1->Pulsar("Con");
        // Two messages: the question, then an error saying the requisition was confirmed but the
        // mail could not be queued.
        QCOMPARE(f.seam.mensajes.size(), 2);
        QVERIFY(f.seam.mensajes[1].texto.startsWith(
            "El requerimiento quedo confirmado, pero el aviso por correo no se pudo encolar: "));
        QCOMPARE(f.seam.mensajes[1].titulo, QString("Error"));
        // The list is still reloaded at the end and the row shows C.
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetRequisicionesCompra @Opcion='05'"));
        QCOMPARE(lista->vsData->TextMatrix(FilaDe(lista, 2), 8), QString("C"));
    }

    void aRequisitionWithoutRecipientsIsConfirmedWithoutMail() {
        Fixture f;
        // With no notification rows and no user emails there is no one to mail.
        f.tabla("DELETE FROM CompradoresNotificaciones");
        f.tabla("UPDATE Usuarios SET Email = NULL");
        auto* lista = ListaFiltrada(f);
        lista->vsData->setRow(FilaDe(lista, 6));
        lista->Toolbar1->Pulsar("Con");
        // Only the question is shown: nothing is queued and requisition 6 is still confirmed.
        QCOMPARE(f.seam.mensajes.size(), 1);  // the question only
        QCOMPARE(f.tabla("SELECT COUNT(*) AS n FROM SISTEMA_RUX.WEB_MAIL_QUERYS")["n"].entero(), 0);
        QCOMPARE(f.tabla("SELECT Estado FROM REQUISICION_COMPRA WHERE Numero = 6")["Estado"].str(), QString("C"));
    }
};

ORV_TEST(TestListaRequisiciones)
#include "tst_lista.moc"
