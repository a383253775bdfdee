// The board's notes and expense requests as a buyer drives them: notes
// written, refused and kept while being written; requests listed, entered
// through both pick lists, asked for authorization, deleted under the
// server's rules, printed by batch and followed in their history, also from
// a stand-in of the payment side's authorization window.
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

#include "core/session.h"
#include "followup/frmMov_SeguimientoGastos.h"
#include "followup/frmMov_SeguimientoNotas.h"
#include "followup/frmMov_SeguimientosGD_Log.h"
#include "followup/frmMov_SeguimientosGData.h"
#include "platform/report/pagina.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/toolbar.h"
#include "apoyo_hijos.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::hijos;

namespace {

// Presses toolbar key "B" on the order's board and returns whatever window became active, cast to
// the notes form. The result is null when that window is not the notes form, which is why callers
// check it with QVERIFY.
frmMov_SeguimientoNotas* notasDe(Fixture& f, const Orden& o) {
    auto* tablero = tableroDe(f, o);
    tablero->Toolbar1->Pulsar(QStringLiteral("B"));
    return dynamic_cast<frmMov_SeguimientoNotas*>(activa(QStringLiteral("frmMov_SeguimientoNotas")));
}

// Same path as notasDe, but with toolbar key "C" and the expense request form. The cast returns
// null if a different window took activation.
frmMov_SeguimientoGastos* gastosDe(Fixture& f, const Orden& o) {
    auto* tablero = tableroDe(f, o);
    tablero->Toolbar1->Pulsar(QStringLiteral("C"));
    return dynamic_cast<frmMov_SeguimientoGastos*>(activa(QStringLiteral("frmMov_SeguimientoGastos")));
}

// Counts the order's notes straight from NotasCompra, so tests can compare the window's list
// against the stored rows rather than against the window itself.
int notas(Fixture& f, qint64 numero) {
    return f.tabla("SELECT COUNT(*) FROM NotasCompra WHERE NUMERO = ?", {numero}).valor(0, 0).i();
}

// Returns an empty string when no row has this IDTABLA. deleteFollowsTheServer relies on that
// empty value to tell that a request was deleted.
QString estadoDe(Fixture& f, qint64 id) {
    const Recordset rs = f.tabla("SELECT ESTADO FROM Seguimientos_GD WHERE IDTABLA = ?", {id});
    return rs.RecordCount() > 0 ? rs.valor(0, 0).str() : QString();  // empty: no such request
}

// The first request of the order in a state.
qint64 pedido(Fixture& f, qint64 numero, const char* estado) {
    // Ordering by IDTABLA with LIMIT 1 keeps the choice fixed when several requests share a state.
    // For example, after two requests become "S", this returns the lower id.
    return f.tabla("SELECT IDTABLA FROM Seguimientos_GD WHERE NUMERO = ? AND ESTADO = ? ORDER BY IDTABLA LIMIT 1",
                   {numero, QString::fromLatin1(estado)})
        .valor(0, 0)
        .entero();
}

// The list item is found by its text, which is the request's IDTABLA. QVERIFY inside this void
// helper ends only the helper when it fails, not the calling test.
void seleccionar(ListView* lv, qint64 id) {
    QTreeWidgetItem* it = lv->FindItem(QString::number(id));
    QVERIFY(it);
    lv->setSelectedItem(it);
}

// Returns the first visible preview among the top-level widgets, or null when none is shown. Tests
// use it both to assert that no preview opened and to poll with QTRY_VERIFY until one does.
report::VistaPrevia* previaVisible() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::VistaPrevia*>(t); v && v->isVisible()) return v;
    return nullptr;
}

// A stand-in of the payment side's authorization window: its "Log" hands
// the selected expense to the history as that window does.
class PagoGastosDataPrueba : public Ventana {
public:
    // Takes the window name frmMov_PagoGastosData, so the Ventanas registry can build it and look
    // it up by that name.
    PagoGastosDataPrueba() : Ventana(QStringLiteral("frmMov_PagoGastosData")) {}
    // Sets FormaOrigen to itself and the history's Tag to the id before calling Mostrar, so the
    // history has both when it loads. The last test checks that closing the history makes this
    // window active again.
    void Log(qint64 id) {
        FormaOrigen = this;
        Ventana* log = Ventanas::obtener(QStringLiteral("frmMov_SeguimientosGD_Log"));
        log->Tag = QString::number(id);
        log->Mostrar();
    }
};

}  // namespace

// Each slot declares its own Fixture, so recorded messages and commands are not shared through it
// between slots.
class TestNotasGastos : public QObject {
    Q_OBJECT
private slots:
    // Needs an order that already has notes (antes > 0), so the newest-first check on the first
    // row means something.
    void notesAreListedNewestFirstAndANewNoteKeepsItsLines() {
        Fixture f;
        const Orden o = orden(f, "1 = 1");
        const int antes = notas(f, o.numero);
        QVERIFY(antes > 0);
        auto* w = notasDe(f, o);
        QVERIFY(w);
        // The notes window receives the order number as text in its Tag and shows the order's OC.
        QCOMPARE(w->Tag, QString::number(o.numero));
        QCOMPARE(w->OC->text(), o.oc);
        QCOMPARE(w->lvData->ListItems(), antes);
        auto* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"));
        QVERIFY(!tablero->isEnabled());

        // Writing mode hides cNuevo, shows cGrabar and starts from an empty Notas.
        clic(w, "cNuevo");
        QVERIFY(!w->cNuevo->isVisible() && w->cGrabar->isVisible());
        QVERIFY(w->Notas->toPlainText().isEmpty());
        QTest::keyClicks(w->Notas, "LLAMAR AL PROVEEDOR");
        // In writing mode Return inserts a line break, so the stored text has two lines. The
        // single-quoted word checks that quotes reach the database intact.
        QTest::keyClick(w->Notas, Qt::Key_Return);
        QTest::keyClicks(w->Notas, "Y A LA NAVIERA 'MSC'");
        clic(w, "cGrabar");
        QVERIFY(f.seam.mensajes.isEmpty());
        const QString texto = QStringLiteral("LLAMAR AL PROVEEDOR\nY A LA NAVIERA 'MSC'");
        // The newest note is the one with the highest IDTABLA; its IDUSUARIO must be the fixture's
        // session user.
        const Recordset rs =
            f.tabla("SELECT NOTAS, IDUSUARIO FROM NotasCompra WHERE NUMERO = ? ORDER BY IDTABLA DESC LIMIT 1", {o.numero});
        QCOMPARE(rs.valor(0, 0).str(), texto);
        QCOMPARE(rs.valor(0, 1).str(), QStringLiteral("ana"));
        QCOMPARE(w->lvData->ListItems(), antes + 1);
        // Item(1) is the first row. It holds the note just saved, which shows that the list puts
        // the newest note first and that items are numbered from 1.
        QCOMPARE(ListView::SubItem(w->lvData->Item(1), 2), QStringLiteral("ana"));
        QCOMPARE(ListView::SubItem(w->lvData->Item(1), 3), texto);
        QCOMPARE(w->Notas->toPlainText(), texto);
        QVERIFY(w->cNuevo->isVisible() && !w->cGrabar->isVisible() && !w->escribiendo());

        // Reading: a listed note takes no key.
        w->Notas->setFocus();
        QTest::keyClicks(w->Notas, "xyz");
        QTest::keyClick(w->Notas, Qt::Key_Backspace);
        QCOMPARE(w->Notas->toPlainText(), texto);

        f.olvidarComandos();
        clic(w, "cSalir");
        QVERIFY(esperarActiva(tablero));
        QVERIFY(tablero->isEnabled());
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetOrdenesCompra")).isEmpty());  // not reloaded
    }

    // These rows set the boundary. "ABCD" has four characters and is refused. Surrounding it with
    // blanks is still refused, so blanks at the ends do not count. "AB CD" has five characters
    // counting the inner blank, and is stored.
    void shortNotesAreRefused_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("four letters") << "ABCD" << false;
        QTest::newRow("four letters between blanks") << "   ABCD   " << false;
        QTest::newRow("five characters") << "AB CD" << true;
    }
    void shortNotesAreRefused() {
        QFETCH(QString, texto);
        QFETCH(bool, guardada);
        Fixture f;
        const Orden o = orden(f, "1 = 1", 9);
        const int antes = notas(f, o.numero);
        auto* w = notasDe(f, o);
        clic(w, "cNuevo");
        QTest::keyClicks(w->Notas, texto);
        clic(w, "cGrabar");
        // The count grows by exactly one when the note is accepted and stays the same when it is
        // refused.
        QCOMPARE(notas(f, o.numero), antes + (guardada ? 1 : 0));
        if (guardada) {
            QVERIFY(f.seam.mensajes.isEmpty());
            QVERIFY(!w->escribiendo());
        } else {
            QCOMPARE(f.seam.textos(), QStringList{"INGRESE UNA NOTA VALIDA"});
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR!"));
            QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Critical);
            QVERIFY(w->escribiendo() && w->cGrabar->isVisible());
        }
    }

    // An unsaved note must survive another window taking activation. Closing the window without
    // cGrabar stores nothing and re-enables the board.
    void aNoteBeingWrittenSurvivesAnotherWindowAndIsDroppedOnClose() {
        Fixture f;
        const Orden o = orden(f, "1 = 1");
        const int antes = notas(f, o.numero);
        auto* w = notasDe(f, o);
        clic(w, "cNuevo");
        QTest::keyClicks(w->Notas, "A MEDIO ESCRIBIR");
        // A plain Ventana with a name used nowhere else; showing it only takes activation away
        // from the notes window.
        Ventana otra(QStringLiteral("zOtraVentana"));
        otra.Mostrar();
        QVERIFY(esperarActiva(&otra));
        w->Mostrar();
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->Notas->toPlainText(), QStringLiteral("A MEDIO ESCRIBIR"));
        // Closes directly, without cGrabar or cSalir.
        w->close();
        QCOMPARE(notas(f, o.numero), antes);
        QVERIFY(Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"))->isEnabled());
    }

    // The import order carries six requests whose states, read down column 5, are N, S, A, A, R
    // and E.
    void requestsListAndModifyAndAnnulAnswer() {
        Fixture f;
        const Orden o = importacion(f);
        auto* w = gastosDe(f, o);
        QVERIFY(w);
        QCOMPARE(orv::Tag(w->OC), QString::number(o.numero));
        QCOMPARE(w->OC->text(), o.oc);
        QCOMPARE(w->lvData->ListItems(), 6);
        QCOMPARE(columna(w->lvData, 5), (QStringList{"N", "S", "A", "A", "R", "E"}));
        // Amounts in column 4 are shown with a thousands separator and two decimals, for example
        // 1851 as "1,851.00".
        QCOMPARE(ListView::SubItem(w->lvData->Item(1), 4), QStringLiteral("1,851.00"));
        // The third and fourth rows are the two "A" requests, and both carry "1" in column 7.
        // anAuthorizedBatchPrintsItsSheet prints that pair with @IdAutorizacionGasto=1.
        QCOMPARE(columna(w->lvData, 7).mid(2, 2), (QStringList{"1", "1"}));
        // Toolbar "M", toolbar "A" and then cModificar give three messages in that order. "M" and
        // cModificar give the same text, and the titles are compared exactly, including their case
        // ("error" versus "Error").
        for (const char* k : {"M", "A"}) w->Toolbar1->Pulsar(QString::fromLatin1(k));
        clic(w, "cModificar");
        QCOMPARE(f.seam.textos(),
                 (QStringList{"Por la integracion del sistema contable este gasto  no puede modificarse, debe eliminarlo "
                              "e ingresarlo denuevo",
                              "Por integracion contable, los gastos deben anularse en contabilidad",
                              "Por la integracion del sistema contable este gasto  no puede modificarse, debe eliminarlo "
                              "e ingresarlo denuevo"}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("error"));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Error"));
    }

    // An order filtered by TIPO <> 'E' has an empty request list. Every toolbar key must then do
    // nothing: no message, no command and no history window.
    void anOrderWithoutRequestsDoesNothing() {
        Fixture f;
        const Orden o = orden(f, "TIPO <> 'E'");
        auto* w = gastosDe(f, o);
        QCOMPARE(w->lvData->ListItems(), 0);
        f.olvidarComandos();
        for (const char* k : {"M", "E", "G", "I", "A", "L"}) w->Toolbar1->Pulsar(QString::fromLatin1(k));
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientosGD_Log")));
    }

    // Columns are the request's state, whether the delete command reaches the server, and the
    // server's refusal text. An empty text means nothing was refused.
    void deleteFollowsTheServer_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("enviado");
        QTest::addColumn<QString>("mensaje");
        // An "A" request is never sent to the server and no message is shown.
        QTest::newRow("authorized: kept silently") << "A" << false << "";
        QTest::newRow("asking authorization") << "S" << true
                                               << "EL GASTO ESTA SOLICITANDO AUTORIZACION, NO PUEDE ELIMINARSE";
        QTest::newRow("issued") << "E" << true << "EL GASTO YA FUE EMITIDO, NO PUEDE ELIMINARSE";
        QTest::newRow("new") << "N" << true << "";
        QTest::newRow("rejected") << "R" << true << "";
    }
    // For "S", enviado is true and the message is not empty, so borrado is false. The row keeps
    // state "S", the list keeps six items and one message titled "Error" appears.
    void deleteFollowsTheServer() {
        QFETCH(QString, estado);
        QFETCH(bool, enviado);
        QFETCH(QString, mensaje);
        Fixture f;
        const Orden o = importacion(f);
        auto* w = gastosDe(f, o);
        const qint64 id = pedido(f, o.numero, qPrintable(estado));
        seleccionar(w->lvData, id);
        f.olvidarComandos();
        clic(w, "cEliminar");
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).size(), enviado ? 1 : 0);
        if (enviado)
            QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxSetSeguimientos @Opcion='M', @IdTabla=%1").arg(id)));
        // A request counts as deleted only when it was sent and no refusal came back. Then
        // estadoDe returns an empty string and the list drops from 6 to 5 items.
        const bool borrado = enviado && mensaje.isEmpty();
        QCOMPARE(estadoDe(f, id), borrado ? QString() : estado);
        QCOMPARE(w->lvData->ListItems(), borrado ? 5 : 6);
        QCOMPARE(f.seam.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (!mensaje.isEmpty()) QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
    }

    // Each pass sends @Opcion='N' with the session user, even for the "A" request. Only "N" and
    // "R" move to "S"; "A" stays "A".
    void askingAuthorizationMovesNewAndRejectedOnly() {
        Fixture f;
        const Orden o = importacion(f);
        auto* w = gastosDe(f, o);
        for (const char* antes : {"N", "R", "A"}) {
            // The lookup by state still works after earlier passes, because each pass looks for a
            // state that has not yet been turned into "S".
            const qint64 id = pedido(f, o.numero, antes);
            seleccionar(w->lvData, id);
            clic(w, "cSolicitar");
            QVERIFY(f.comandos().contains(
                QStringLiteral("Exec ruxSetSeguimientos @Opcion='N', @IdTabla=%1, @IdUsuario='ana'").arg(id)));
            const QString esperado = QString::fromLatin1(antes) == QLatin1String("A") ? "A" : "S";
            QCOMPARE(estadoDe(f, id), esperado);
            QCOMPARE(ListView::SubItem(w->lvData->FindItem(QString::number(id)), 5), esperado);
        }
        // After the loop there are several "S" rows, and pedido takes the lowest-numbered one. The
        // check is on the newest entry in that request's log.
        const qint64 id = pedido(f, o.numero, "S");
        const Recordset log = f.tabla("SELECT Razon, IdUsuario FROM Seguimientos_GD_Log WHERE IdTabla = ? "
                                      "ORDER BY IdLog DESC LIMIT 1", {id});
        QCOMPARE(log.valor(0, 0).str(), QStringLiteral("SOLICITUD DE AUTORIZACION"));
    }

    // Opening with toolbar "N" sets the global NuevoRegistro to -1 for new entry and disables the
    // request list. The editor starts in GTQ.
    void aNewRequestThroughBothPickLists() {
        Fixture f;
        const Orden o = importacion(f);
        auto* lista = gastosDe(f, o);
        lista->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* w = dynamic_cast<frmMov_SeguimientosGData*>(activa(QStringLiteral("frmMov_SeguimientosGData")));
        QVERIFY(w);
        QCOMPARE(NuevoRegistro, short(-1));
        QVERIFY(!lista->isEnabled());
        QVERIFY(w->cbMoneda->currentText().startsWith(QStringLiteral("GTQ   - ")));

        // Checks in order, only the first failure.
        w->Valor->setText(QStringLiteral("10"));
        clic(w, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"DEBE SELECCIONAR UN GASTO"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));

        // Typing changes nothing; F1 opens the expense list.
        w->IdGasto->setFocus();
        QTest::keyClicks(w->IdGasto, "FLETE");
        QVERIFY(w->IdGasto->text().isEmpty());
        QTest::keyClick(w->IdGasto, Qt::Key_F1);
        Ventana* c = activa(QStringLiteral("frmConsultas"));
        QVERIFY(c);
        QCOMPARE(TipoConsulta, short(40));
        QVERIFY(!w->isEnabled());
        elegirEn(c, QStringLiteral("SEGURO DE TRANSPORTE"), 1);
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->IdGasto->text(), QStringLiteral("SEGURO DE TRANSPORTE"));
        // The choice fills the text and puts the code "4" in the Tag. The saved command later
        // sends that code as @IDGASTO=4.
        QCOMPARE(orv::Tag(w->IdGasto), QStringLiteral("4"));

        // A double-click on IDPROVEEDOR opens the lookup with TipoConsulta 42. Typing "MAYA" and
        // pressing Return filters the rows before P0008 is chosen.
        QTest::mouseDClick(w->IDPROVEEDOR, Qt::LeftButton);
        c = activa(QStringLiteral("frmConsultas"));
        QVERIFY(c);
        QCOMPARE(TipoConsulta, short(42));
        QTest::keyClicks(ctl<QLineEdit>(c, QStringLiteral("Consulta")), "MAYA");
        QTest::keyClick(ctl<QLineEdit>(c, QStringLiteral("Consulta")), Qt::Key_Return);
        elegirEn(c, QStringLiteral("P0008"), 0);
        QVERIFY(esperarActiva(w));
        QCOMPARE(orv::Tag(w->IDPROVEEDOR), QStringLiteral("P0008"));
        QCOMPARE(w->IDPROVEEDOR->text(), QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));

        // The currency by arrows only; the amount rewritten on leaving.
        w->cbMoneda->setFocus();
        // A letter key leaves the currency unchanged; only the arrow key moves it, here from GTQ
        // to USD.
        QTest::keyClick(w->cbMoneda, Qt::Key_U);
        QVERIFY(w->cbMoneda->currentText().startsWith(QStringLiteral("GTQ")));
        QTest::keyClick(w->cbMoneda, Qt::Key_Down);
        QVERIFY(w->cbMoneda->currentText().startsWith(QStringLiteral("USD   - ")));
        // Leaving Valor rewrites "1234.5" as "1,234.50". Leaving an empty Nombre fills it with the
        // supplier's name. The command still sends VALOR=1234.5 without formatting.
        w->Valor->setFocus();
        w->Valor->clear();
        QTest::keyClicks(w->Valor, "1234.5");
        w->Nombre->setFocus();  // left empty: the supplier's name
        w->Notas->setFocus();
        QCOMPARE(w->Valor->text(), QStringLiteral("1,234.50"));
        QCOMPARE(w->Nombre->text(), QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        QTest::keyClicks(w->Notas, "DESCARGA");
        // In this editor Return moves focus instead of adding a line, so Notas keeps a single
        // line.
        QTest::keyClick(w->Notas, Qt::Key_Return);  // moves on
        QCOMPARE(w->Notas->toPlainText(), QStringLiteral("DESCARGA"));
        f.seam.limpiar();
        clic(w, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"SELECCIONE UNA FORMA DE PAGO"});
        w->TipoPago->setCurrentRow(1);
        // ItemChange is emitted by hand with row 1 after the selection is set. The stored command
        // then carries @IdTipoPagoSG=2.
        emit w->TipoPago->ItemChange(1);

        // Read before saving. If the SGTO correlative is 20, the new request must get IDTABLA 21.
        const qint64 siguiente = f.tabla("SELECT CORRELATIVO + 1 FROM Correlativos WHERE TIPO = 'SGTO'").valor(0, 0).entero();
        f.seam.limpiar();
        f.olvidarComandos();
        clic(w, "btActualizar");
        QVERIFY(f.seam.mensajes.isEmpty());
        // Option 'C' stores a new request. TIPO_GASTO is 'D' and SERIE is empty, and Nombre
        // carries the name filled in on leaving the field.
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxSetSeguimientos @OPCION='C', @IDTABLA=%1, @NUMERO=%2, @IDGASTO=4, "
                           "@IDPROVEEDOR='P0008', @TIPO_GASTO='D', @SERIE='', @IDMONEDA='USD', @VALOR=1234.5, "
                           "@NOTAS='DESCARGA', @IdUsuario='ana', @IdTipoPagoSG=2, @Nombre='TRANSPORTES Y LOGISTICA MAYA'")
                .arg(siguiente)
                .arg(o.numero)));
        // After a successful save the editor is unloaded, the list is active again and shows the
        // new row in state "N".
        QVERIFY(esperarActiva(lista));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientosGData")));
        QCOMPARE(estadoDe(f, siguiente), QStringLiteral("N"));
        QVERIFY(lista->lvData->FindItem(QString::number(siguiente)));
    }

    void aRefusedRequestIsShownAndTheEditorStays() {
        Fixture f;
        const Orden o = importacion(f);
        auto* lista = gastosDe(f, o);
        const qint64 usado = pedido(f, o.numero, "N");
        // Sets the correlative one below an id already in use, so the next id collides with an
        // existing request and the server refuses it.
        f.tabla("UPDATE Correlativos SET CORRELATIVO = ? WHERE TIPO = 'SGTO'", {usado - 1});
        lista->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* w = dynamic_cast<frmMov_SeguimientosGData*>(activa(QStringLiteral("frmMov_SeguimientosGData")));
        // The fields are filled through SetTag and setText directly, skipping the pick lists,
        // because only the save path is under test.
        SetTag(w->IdGasto, QStringLiteral("1"));
        w->IdGasto->setText(QStringLiteral("FLETE MARITIMO"));
        SetTag(w->IDPROVEEDOR, QStringLiteral("P0008"));
        w->IDPROVEEDOR->setText(QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        w->Valor->setText(QStringLiteral("50"));
        SetTag(w->TipoPago, QStringLiteral("1"));
        clic(w, "btActualizar");
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("EL GASTO %1 YA EXISTE").arg(usado)});
        // The server's refusal is shown as a message, and the editor stays loaded so the data is
        // not lost.
        QVERIFY(Ventanas::cargada(QStringLiteral("frmMov_SeguimientosGData")));
    }

    void theModifyModeTakesOnlyNewOrChangingRequests() {
        Fixture f;
        const Orden o = importacion(f);
        auto* lista = gastosDe(f, o);
        // Asking authorization: refused, and the editor closes.
        NuevoRegistro = 0;
        Ventana* w = Ventanas::obtener(QStringLiteral("frmMov_SeguimientosGData"));
        w->Tag = QString::number(pedido(f, o.numero, "S"));
        lista->AbrirHija(w);
        // For a request in state "S" the editor shows a critical message and unloads itself.
        // QTRY_VERIFY waits until it is gone.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientosGData")));
        QCOMPARE(f.seam.textos(), QStringList{QString::fromUtf8("SOLO PUEDE MODIFICAR GASTOS CON STATUS N ó P")});
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Critical);
        QVERIFY(esperarActiva(lista));

        // New: read, changed and stored with 'P'.
        const qint64 id = pedido(f, o.numero, "N");
        NuevoRegistro = 0;
        auto* ed = Ventanas::obtener<frmMov_SeguimientosGData>(QStringLiteral("frmMov_SeguimientosGData"));
        ed->Tag = QString::number(id);
        lista->AbrirHija(ed);
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->IdGasto->text(), QStringLiteral("FLETE MARITIMO"));
        QCOMPARE(orv::Tag(ed->IDPROVEEDOR), QStringLiteral("P0008"));
        // A stored request loads with its amount formatted, its currency and its payment type in
        // TipoPago's Tag.
        QCOMPARE(ed->Valor->text(), QStringLiteral("1,851.00"));
        QVERIFY(ed->cbMoneda->currentText().startsWith(QStringLiteral("USD   - ")));
        QCOMPARE(orv::Tag(ed->TipoPago), QStringLiteral("1"));
        ed->Valor->setText(QStringLiteral("1900"));
        f.olvidarComandos();
        clic(ed, "btActualizar");
        // An edit is sent as @OPCION='P' with the same IDTABLA, and ruxGetCorrelativo is never
        // called. The stored value becomes 1900 and the state becomes "P".
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).value(0).startsWith(
            QStringLiteral("Exec ruxSetSeguimientos @OPCION='P', @IDTABLA=%1, @NUMERO=%2").arg(id).arg(o.numero)));
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetCorrelativo")).isEmpty());
        QCOMPARE(f.tabla("SELECT VALOR, ESTADO FROM Seguimientos_GD WHERE IDTABLA = ?", {id}).valor(0, 0).num(), 1900.0);
        QCOMPARE(estadoDe(f, id), QStringLiteral("P"));
        QVERIFY(esperarActiva(lista));
    }

    void anAuthorizedBatchPrintsItsSheet() {
        Fixture f;
        const Orden o = importacion(f);
        auto* w = gastosDe(f, o);
        // An "N" request prints nothing and no preview appears.
        seleccionar(w->lvData, pedido(f, o.numero, "N"));
        clic(w, "cImprimir");
        QVERIFY(!previaVisible());
        seleccionar(w->lvData, pedido(f, o.numero, "A"));
        clic(w, "cImprimir");
        // An "A" request prints its whole batch with option 'I'. Both requests of batch 1 appear
        // in fGasto, and tValor shows their total, 914.25.
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetSeguimientos @Opcion='I', @IdAutorizacionGasto=1")));
        report::VistaPrevia* previa = nullptr;
        // The preview is polled with QTRY_VERIFY until it becomes visible.
        QTRY_VERIFY((previa = previaVisible()) != nullptr);
        const report::Document* doc = previa->documento();
        QVERIFY(doc);
        QCOMPARE(doc->texts(QStringLiteral("fGasto")),
                 (QStringList{"HONORARIOS AGENTE ADUANAL", "MANEJO Y DESCARGA PORTUARIA"}));
        QCOMPARE(doc->texts(QStringLiteral("fRenglon1")).value(0), o.oc);
        QCOMPARE(doc->texts(QStringLiteral("tValor")), QStringList{"914.25"});
        // fAutoriza shows the user who authorized the batch; lUsuario shows the fixture's session
        // user.
        QCOMPARE(doc->texts(QStringLiteral("fAutoriza")), QStringList{"maria"});
        QCOMPARE(doc->texts(QStringLiteral("lUsuario")).value(0), QStringLiteral("ana"));
        previa->close();
    }

    void theHistoryOpensFromTheListAndFromThePaymentSide() {
        Fixture f;
        const Orden o = importacion(f);
        auto* w = gastosDe(f, o);
        const qint64 rechazado = pedido(f, o.numero, "R");
        seleccionar(w->lvData, rechazado);
        clic(w, "cLog");
        auto* log = dynamic_cast<frmMov_SeguimientosGD_Log*>(activa(QStringLiteral("frmMov_SeguimientosGD_Log")));
        QVERIFY(log);
        // Unlike the editor, the history leaves the request list enabled.
        QVERIFY(w->isEnabled());
        QCOMPARE(columna(log->lvData, 2),
                 (QStringList{"SOLICITUD INGRESADA", "SOLICITUD DE AUTORIZACION", "RECHAZADO"}));
        // Before any row is clicked, Notas shows this text with the order number.
        QCOMPARE(log->Notas->toPlainText(), QStringLiteral("GASTO DE LA ORDEN %1").arg(o.numero));
        // Setting the selection alone is not enough. ItemClick is emitted by hand on the third
        // entry, and that switches Notas to the rejection's note, which stays read-only.
        log->lvData->setSelectedItem(log->lvData->Item(3));
        emit log->lvData->ItemClick(log->lvData->Item(3));
        QCOMPARE(log->Notas->toPlainText(), QStringLiteral("FALTA LA FACTURA DEL PROVEEDOR"));
        QVERIFY(log->Notas->isReadOnly());

        // Another request while the history is open.
        const qint64 nuevo = pedido(f, o.numero, "N");
        w->Mostrar();
        QVERIFY(esperarActiva(w));
        seleccionar(w->lvData, nuevo);
        clic(w, "cLog");
        // The same history window comes back active, reloaded with the one entry of the new
        // request.
        QVERIFY(esperarActiva(log));
        QCOMPARE(log->lvData->ListItems(), 1);
        log->close();
        QVERIFY(esperarActiva(w));

        // The payment side's window opens it too and gets it back.
        Ventanas::registrar(QStringLiteral("frmMov_PagoGastosData"), [] { return new PagoGastosDataPrueba; });
        auto* pago = f.abrir<PagoGastosDataPrueba>(QStringLiteral("frmMov_PagoGastosData"));
        // Asks for the history of the issued request. Its last entry must be "EMITIDO".
        pago->Log(pedido(f, o.numero, "E"));
        log = dynamic_cast<frmMov_SeguimientosGD_Log*>(activa(QStringLiteral("frmMov_SeguimientosGD_Log")));
        QVERIFY(log);
        QCOMPARE(columna(log->lvData, 2).last(), QStringLiteral("EMITIDO"));
        log->close();
        // Closing the history gives activation back to the window that set FormaOrigen.
        QVERIFY(esperarActiva(pago));
    }
};

ORV_TEST(TestNotasGastos)
#include "test_notas_gastos.moc"
