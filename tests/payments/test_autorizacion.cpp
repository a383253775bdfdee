// The authorization of expense payments as a buyer drives it: the suppliers'
// totals per currency, the detail with its ticks and running total, batches
// of authorization, rejections with their reason, the order's preview and
// the history of a request.
#include <QComboBox>
#include <QLabel>

#include "core/session.h"
#include "followup/frmMov_SeguimientosGD_Log.h"
#include "payments/frmMov_PagoGastos.h"
#include "payments/frmMov_PagoGastosData.h"
#include "platform/base/formato.h"
#include "platform/report/pagina.h"
#include "apoyo_pagos.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

// Supplier id -> "total" of the requests waiting for authorization, as the
// tables hold them.
QMap<QString, QString> totales(Fixture& f, const QString& moneda) {
    // Sums VALOR per supplier over the requests in state 'S' in the currency, formatted as
    // "##,##0.00" like the list, so both maps compare as text. For example, 1,000.00 and 250.50
    // become "1,250.50". A supplier with nothing waiting has no entry.
    const Recordset rs = f.tabla("SELECT IDPROVEEDOR, SUM(VALOR) FROM Seguimientos_GD "
                                 "WHERE ESTADO = 'S' AND IDMONEDA = ? GROUP BY IDPROVEEDOR",
                                 {moneda});
    QMap<QString, QString> m;
    for (int r = 0; r < rs.RecordCount(); ++r)
        m.insert(rs.valor(r, 0).str(), FormatoNumero(rs.valor(r, 1).num(), QStringLiteral("##,##0.00")));
    return m;
}

// Items are numbered from 1. Each maps its column 0 (the supplier id) to its column 2 (the total);
// a repeated id keeps the last total.
QMap<QString, QString> enLista(ListView* lv) {
    QMap<QString, QString> m;
    for (int i = 1; i <= lv->ListItems(); ++i) m.insert(lv->Item(i)->text(0), ListView::SubItem(lv->Item(i), 2));
    return m;
}

// Matches by prefix against the whole entry text, and the last entry that matches wins.
void elegirMoneda(frmMov_PagoGastos* w, const QString& id) {
    for (int i = 0; i < w->cbMoneda->count(); ++i)
        if (w->cbMoneda->itemText(i).startsWith(id)) w->cbMoneda->setCurrentIndex(i);
}

// The detail of a supplier, opened with a double click on its row.
frmMov_PagoGastosData* detalleDe(Fixture& f, frmMov_PagoGastos* w, const QString& moneda, const QString& proveedor) {
    // Returns null when the supplier is not listed. The double click is emitted as a signal rather
    // than a mouse event, and activa then waits for the detail window.
    elegirMoneda(w, moneda);
    QTreeWidgetItem* it = w->lvData->FindItem(proveedor);
    if (!it) return nullptr;
    w->lvData->setSelectedItem(it);
    emit w->lvData->DblClick();
    Q_UNUSED(f);
    return dynamic_cast<frmMov_PagoGastosData*>(activa(QStringLiteral("frmMov_PagoGastosData")));
}

// Opens a fresh list before going to the supplier's detail.
frmMov_PagoGastosData* detalle(Fixture& f, const QString& moneda, const QString& proveedor) {
    auto* w = f.abrir<frmMov_PagoGastos>(QStringLiteral("frmMov_PagoGastos"));
    return w ? detalleDe(f, w, moneda, proveedor) : nullptr;
}

// Ticks (or unticks) a request as the user does, by its id.
void marcar(frmMov_PagoGastosData* d, qint64 id, bool on = true) {
    // Looks the request up by its id in column 7. On failure QVERIFY2 leaves only this helper,
    // with the id as its message.
    QTreeWidgetItem* it = d->lvData->FindItem(QString::number(id), 7);
    QVERIFY2(it, qPrintable(QString::number(id)));
    // Sets the check state directly; the detail reacts to that change by updating its total.
    it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// In ascending IDTABLA order, so ids[0] is the oldest request waiting.
QList<qint64> pendientes(Fixture& f, const QString& moneda, const QString& proveedor) {
    const Recordset rs = f.tabla("SELECT IDTABLA FROM Seguimientos_GD WHERE ESTADO = 'S' AND IDMONEDA = ? AND "
                                 "IDPROVEEDOR = ? ORDER BY IDTABLA",
                                 {moneda, proveedor});
    QList<qint64> ids;
    for (int r = 0; r < rs.RecordCount(); ++r) ids << rs.valor(r, 0).entero();
    return ids;
}

// The batch number written to a request when it is authorized.
qint64 loteDe(Fixture& f, qint64 id) {
    return f.tabla("SELECT IdAutorizacionGasto FROM Seguimientos_GD WHERE IDTABLA = ?", {id}).valor(0, 0).entero();
}

}  // namespace

class TestAutorizacion : public QObject {
    Q_OBJECT
private slots:
    void theSuppliersTotalsFollowTheCurrency() {
        Fixture f;
        auto* w = f.abrir<frmMov_PagoGastos>(QStringLiteral("frmMov_PagoGastos"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Autorizacion de Pago de Gastos"));
        // GTQ is chosen at first. The state combo is hidden and fixed at "S", and so is the filter
        // button.
        QVERIFY(w->cbMoneda->currentText().startsWith(QStringLiteral("GTQ   - ")));
        QVERIFY(!w->cbEstado->isVisible() && !w->cFiltrar->isVisible());
        QCOMPARE(w->cbEstado->currentText(), QStringLiteral("S - Solicitando Autorizacion"));
        const QMap<QString, QString> gtq = totales(f, QStringLiteral("GTQ"));
        QVERIFY(gtq.size() >= 2);
        QCOMPARE(enLista(w->lvData), gtq);
        // The supplier's name from column 1 and its total from column 2, checked in one
        // comparison.
        QCOMPARE(w->lvData->FindItem(QStringLiteral("P0008"))->text(1) + w->lvData->FindItem("P0008")->text(2),
                 QStringLiteral("TRANSPORTES Y LOGISTICA MAYA") + gtq.value(QStringLiteral("P0008")));

        f.olvidarComandos();
        elegirMoneda(w, QStringLiteral("USD"));
        // Changing the currency sends exactly one command, which reloads the list for that
        // currency.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetSeguimientos @OPCION='D', @IdMoneda='USD'"});
        const QMap<QString, QString> usd = totales(f, QStringLiteral("USD"));
        QVERIFY(usd.size() >= 2);
        QCOMPARE(enLista(w->lvData), usd);
        elegirMoneda(w, QStringLiteral("EUR"));
        QCOMPARE(w->lvData->ListItems(), 0);
    }

    void theTotalFollowsTheTicks() {
        Fixture f;
        auto* d = detalle(f, QStringLiteral("GTQ"), QStringLiteral("P0008"));
        QVERIFY(d);
        // The list is disabled while a detail is open.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_PagoGastos"))->isEnabled());
        QCOMPARE(d->Proveedor->text(), QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        QCOMPARE(orv::Tag(d->Proveedor), QStringLiteral("P0008"));
        QVERIFY(d->Moneda->text().startsWith(QStringLiteral("GTQ   - QUETZALES")));
        const QList<qint64> ids = pendientes(f, QStringLiteral("GTQ"), QStringLiteral("P0008"));
        // One item for each request waiting, with checkboxes, and a total of 0.00 while nothing is
        // ticked.
        QCOMPARE(d->lvData->ListItems(), ids.size());
        QVERIFY(d->lvData->Checkboxes());
        QCOMPARE(d->lTotal->text(), QStringLiteral("0.00"));
        // The first request's order shows its other expenses.
        QVERIFY(d->lvGastos->ListItems() > 0);
        QVERIFY(!columna(d->lvGastos, 0).isEmpty());

        // Sorted by IDTABLA, like ids, so row 0 is the amount of ids[0].
        const Recordset v = f.tabla("SELECT VALOR FROM Seguimientos_GD WHERE IDTABLA IN (?, ?) ORDER BY IDTABLA",
                                    {ids[0], ids[1]});
        marcar(d, ids[0]);
        QCOMPARE(d->lTotal->text(), FormatoNumero(v.valor(0, 0).num(), QStringLiteral("##,##0.00")));
        marcar(d, ids[1]);
        QCOMPARE(d->lTotal->text(),
                 FormatoNumero(v.valor(0, 0).num() + v.valor(1, 0).num(), QStringLiteral("##,##0.00")));
        // The last request ticked becomes the selected item.
        QCOMPARE(ListView::SubItem(d->lvData->selectedItem(), 7), QString::number(ids[1]));
        // Untick, tick and untick again leave only ids[0] counted.
        marcar(d, ids[1], false);
        marcar(d, ids[1]);
        marcar(d, ids[1], false);
        QCOMPARE(d->lTotal->text(), FormatoNumero(v.valor(0, 0).num(), QStringLiteral("##,##0.00")));
        QCOMPARE(d->Marcados(), 1);

        // Amounts that do not add up exactly in binary keep the total exact.
        d->lvData->setSubItem(d->lvData->FindItem(QString::number(ids[0]), 7), 1, QStringLiteral("0.10"));
        d->lvData->setSubItem(d->lvData->FindItem(QString::number(ids[1]), 7), 1, QStringLiteral("0.20"));
        marcar(d, ids[0], false);
        marcar(d, ids[0]);
        marcar(d, ids[1]);
        QCOMPARE(d->TotalCentavos(), qint64(30));
        marcar(d, ids[0], false);
        marcar(d, ids[1], false);
        QCOMPARE(d->TotalCentavos(), qint64(0));
        QCOMPARE(d->lTotal->text(), QStringLiteral("0.00"));

        // Leaving the detail re-enables the list and changes no state.
        clic(d, "cSalida");
        auto* lista = activa(QStringLiteral("frmMov_PagoGastos"));
        QVERIFY(lista && lista->isEnabled());
        QCOMPARE(estadoDe(f, ids[0]), QStringLiteral("S"));
    }

    void ticksAuthorizeIntoOneBatchAndTheNextGetsANewOne() {
        Fixture f;
        auto* w = f.abrir<frmMov_PagoGastos>(QStringLiteral("frmMov_PagoGastos"));
        auto* d = detalleDe(f, w, QStringLiteral("GTQ"), QStringLiteral("P0008"));
        QVERIFY(d);
        const QList<qint64> ids = pendientes(f, QStringLiteral("GTQ"), QStringLiteral("P0008"));
        QVERIFY(ids.size() >= 2);
        // Nothing ticked: nothing is asked or sent.
        f.olvidarComandos();
        clic(d, "cAutorizar");
        clic(d, "cRechazar");
        // Each button reports that nothing is ticked, in the order pressed, with the title
        // "Error".
        QCOMPARE(f.seam.textos(), (QStringList{"Debe seleccionar al menos un gasto para autorizar",
                                               "Debe seleccionar al menos un gasto para rechazar"}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).isEmpty());

        marcar(d, ids[0]);
        marcar(d, ids[1]);
        f.seam.limpiar();
        // Answering No to the question sends nothing, not even the 'H' query.
        f.seam.respuestas.enqueue(MsgResult::No);
        clic(d, "cAutorizar");
        QCOMPARE(f.seam.textos(), QStringList{"Esta seguro de proceder con la autorizacion?"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Autorizar"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetSeguimientos @Opcion='H'")).isEmpty());

        f.olvidarComandos();
        // With no answer queued the authorization goes ahead.
        clic(d, "cAutorizar");
        const qint64 lote = loteDe(f, ids[0]);
        QVERIFY(lote > 5);  // after every batch of the demo data
        // One 'B' command per ticked request, in id order, all with the same batch and the session
        // user.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetSeguimientos")),
                 (QStringList{QStringLiteral("Exec ruxSetSeguimientos @Opcion='B', @IdTabla=%1, @IdUsuario='ana', "
                                             "@IdAutorizacionGasto=%2")
                                  .arg(ids[0])
                                  .arg(lote),
                              QStringLiteral("Exec ruxSetSeguimientos @Opcion='B', @IdTabla=%1, @IdUsuario='ana', "
                                             "@IdAutorizacionGasto=%2")
                                  .arg(ids[1])
                                  .arg(lote)}));
        QCOMPARE(estadoDe(f, ids[0]), QStringLiteral("A"));
        QCOMPARE(estadoDe(f, ids[1]), QStringLiteral("A"));
        QCOMPARE(loteDe(f, ids[1]), lote);
        QCOMPARE(f.tabla("SELECT Autoriza FROM Seguimientos_GD WHERE IDTABLA = ?", {ids[0]}).valor(0, 0).str(),
                 QStringLiteral("ana"));
        // The detail is gone and the list shows what is left.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_PagoGastosData")));
        // The detail closes, the list becomes active again, and its totals now match the tables
        // without the two authorized requests.
        QVERIFY(esperarActiva(w));
        QCOMPARE(enLista(w->lvData), totales(f, QStringLiteral("GTQ")));

        // A later authorization, also of an expense of 0, gets a new batch.
        auto* d2 = detalleDe(f, w, QStringLiteral("USD"), QStringLiteral("P0004"));
        QVERIFY(d2);
        const qint64 otro = pendientes(f, QStringLiteral("USD"), QStringLiteral("P0004")).value(0);
        // A request of 0.00 still asks the question and is authorized, taking the next consecutive
        // batch, lote + 1.
        d2->lvData->setSubItem(d2->lvData->FindItem(QString::number(otro), 7), 1, QStringLiteral("0.00"));
        marcar(d2, otro);
        QCOMPARE(d2->lTotal->text(), QStringLiteral("0.00"));
        f.seam.limpiar();
        clic(d2, "cAutorizar");
        QCOMPARE(f.seam.textos(), QStringList{"Esta seguro de proceder con la autorizacion?"});
        QCOMPARE(loteDe(f, otro), lote + 1);
        QCOMPARE(estadoDe(f, otro), QStringLiteral("A"));
    }

    void noBatchNumberSendsNothing() {
        Fixture f;
        // A batch number that does not fit the 32 bits of the batch.
        f.tabla("UPDATE Seguimientos_GD SET IdAutorizacionGasto = 4000000000 WHERE IDTABLA = 77");
        auto* d = detalle(f, QStringLiteral("GTQ"), QStringLiteral("P0008"));
        QVERIFY(d);
        const qint64 id = pendientes(f, QStringLiteral("GTQ"), QStringLiteral("P0008")).value(0);
        marcar(d, id);
        f.olvidarComandos();
        clic(d, "cAutorizar");
        // Without a usable batch number the authorization is abandoned: nothing is sent, the
        // request stays in 'S' and the detail stays open.
        QCOMPARE(f.seam.textos().last(), QStringLiteral("NO SE OBTUVO UN NUMERO DE AUTORIZACION"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).isEmpty());
        QCOMPARE(estadoDe(f, id), QStringLiteral("S"));
        QVERIFY(d->isVisible());
    }

    void aRejectionKeepsItsReason_data() {
        QTest::addColumn<QString>("motivo");
        QTest::newRow("apostrophe") << QStringLiteral("NO APLICA, EL FLETE ES 'CIF'");
        // A null string plays both an empty and a cancelled reason.
        QTest::newRow("empty or cancelled") << QString();
    }
    void aRejectionKeepsItsReason() {
        QFETCH(QString, motivo);
        Fixture f;
        auto* d = detalle(f, QStringLiteral("USD"), QStringLiteral("P0004"));
        QVERIFY(d);
        const QList<qint64> ids = pendientes(f, QStringLiteral("USD"), QStringLiteral("P0004"));
        marcar(d, ids[0]);
        // The reason is queued for the prompt that follows the confirmation.
        f.seam.entradas.enqueue(motivo);
        clic(d, "cRechazar");
        QCOMPARE(f.seam.textos(), (QStringList{"Esta seguro de proceder con el rechazo?", "Motivo del Rechazo"}));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Motivo del Rechazo"));
        // Only the ticked request is rejected, with one command, and its reason is stored exactly
        // as given.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).size(), 1);
        QCOMPARE(estadoDe(f, ids[0]), QStringLiteral("R"));
        QCOMPARE(f.tabla("SELECT MotivoRechazo FROM Seguimientos_GD WHERE IDTABLA = ?", {ids[0]}).valor(0, 0).str(),
                 motivo);
        // The newest history row of the request records RECHAZADO, the reason and the user.
        const Recordset log = f.tabla(
            "SELECT Razon, Notas, IdUsuario FROM Seguimientos_GD_Log WHERE IdTabla = ? ORDER BY IdLog DESC LIMIT 1",
            {ids[0]});
        QCOMPARE(log.valor(0, 0).str() + "|" + log.valor(0, 1).str() + "|" + log.valor(0, 2).str(),
                 QStringLiteral("RECHAZADO|") + motivo + QStringLiteral("|ana"));
        // The requests left unticked stay waiting, and the detail closes after the rejection.
        for (qint64 id : ids.mid(1)) QCOMPARE(estadoDe(f, id), QStringLiteral("S"));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_PagoGastosData")));
    }

    void onlyRequestsWaitingChangeState() {
        Fixture f;
        // An authorized request stays in its batch; a rejected one keeps its state.
        const Recordset antes = f.tabla("SELECT ESTADO, IdAutorizacionGasto FROM Seguimientos_GD WHERE IDTABLA = 71");
        // Option 'O' on request 71, already authorized, leaves its state and batch as they were.
        Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                     .p(QStringLiteral("Opcion"), "O")
                     .p(QStringLiteral("IdTabla"), 71)
                     .p(QStringLiteral("IdUsuario"), "ana")
                     .p(QStringLiteral("Notas"), "X"));
        // Option 'B' on request 81, already rejected, leaves it rejected.
        Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                     .p(QStringLiteral("Opcion"), "B")
                     .p(QStringLiteral("IdTabla"), 81)
                     .p(QStringLiteral("IdUsuario"), "ana")
                     .p(QStringLiteral("IdAutorizacionGasto"), 99));
        const Recordset a = f.tabla("SELECT ESTADO, IdAutorizacionGasto FROM Seguimientos_GD WHERE IDTABLA = 71");
        // State and batch are joined into one text, so a single comparison covers both.
        QCOMPARE(a.valor(0, 0).str() + a.valor(0, 1).str(), antes.valor(0, 0).str() + antes.valor(0, 1).str());
        QCOMPARE(estadoDe(f, 81), QStringLiteral("R"));
    }

    void theOrderPreviewsAndTheHistoryOpens() {
        Fixture f;
        auto* d = detalle(f, QStringLiteral("USD"), QStringLiteral("P0004"));
        QVERIFY(d);
        QTreeWidgetItem* fila = d->lvData->Item(1);
        // Column 8 holds the order number and column 7 the request's id.
        const qint64 numero = ListView::SubItem(fila, 8).toLongLong();
        const qint64 id = ListView::SubItem(fila, 7).toLongLong();
        f.olvidarComandos();
        clic(d, "cOc");
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='L', @NUMERO=%1").arg(numero)));
        report::VistaPrevia* previa = nullptr;
        // Polls until a preview is visible, keeping it for the checks below.
        QTRY_VERIFY((previa = previaVisible()) != nullptr);
        const report::Document* doc = previa->documento();
        QVERIFY(doc);
        // An import order: English captions, amounts with two decimals after the sign.
        QCOMPARE(doc->texts(QStringLiteral("dPrecio")).value(0), QStringLiteral("UNIT VALUE"));
        QCOMPARE(doc->texts(QStringLiteral("lOc")).value(0), QStringLiteral("P.O."));
        const Recordset linea =
            f.tabla("SELECT PRECIO FROM ORDEN_COMPRA_DET WHERE NUMERO = ? ORDER BY IDTABLA LIMIT 1", {numero});
        QCOMPARE(doc->texts(QStringLiteral("fPrecio")).value(0),
                 QStringLiteral("$ ") + FormatoNumero(linea.valor(0, 0).num(), QStringLiteral("##,##0.00")));
        previa->close();

        // Brings the detail back in front after the preview and waits until it is active.
        d->Mostrar();
        QVERIFY(esperarActiva(d));
        clic(d, "cLog");
        // The history window keeps the request's id in Tag, and the detail stays enabled while it
        // is open.
        auto* log = dynamic_cast<frmMov_SeguimientosGD_Log*>(activa(QStringLiteral("frmMov_SeguimientosGD_Log")));
        QVERIFY(log);
        QCOMPARE(log->Tag, QString::number(id));
        QVERIFY(d->isEnabled());
        // The history starts with the request being entered; closing it makes the detail active
        // again.
        QCOMPARE(columna(log->lvData, 2).first(), QStringLiteral("SOLICITUD INGRESADA"));
        log->close();
        QVERIFY(esperarActiva(d));
    }
};

ORV_TEST(TestAutorizacion)
#include "test_autorizacion.moc"
