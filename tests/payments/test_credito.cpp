// The payments without a bank document, from the payment issue list: on
// credit and from a petty-cash fund. The rate check, the fund and custodian
// checks, the payment recorded ('J', 'G'), the ledger voucher numbered for
// its group and month, its number kept on the expense ('I'), the server's
// refusals, and a custodian added with "+".
#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "apoyo_pagos.h"
#include "payments/frmMov_PagoGastosEmision.h"
#include "payments/frmMov_PagosCredito.h"
#include "payments/frmMov_PagosEfectivo.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

// Builds "-MMyy" from today's date, so March 2025 gives "-0325". The windows post with the current
// date, so expected voucher numbers end with it.
QString sufijo() { return QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("MMyy")); }

// Issuing is a click on btActualizar, which goes through the same handler as the user's click.
void emitir(Ventana* w) { QTest::mouseClick(w->control<QPushButton>(QStringLiteral("btActualizar")), Qt::LeftButton); }

// Linear search on column 0; -1 means the text is not listed.
int filaDe(DataCombo* c, const QString& texto) {
    for (int i = 0; i < c->ListCount(); ++i)
        if (c->Columns(i, 0) == texto) return i;
    return -1;
}

// Selects the row and then emits ItemChange itself, so slots connected to that signal run as they
// would on the user's choice.
void escoger(DataCombo* c, const QString& texto) {
    const int fila = filaDe(c, texto);
    QVERIFY2(fila >= 0, qPrintable(texto));
    c->setCurrentRow(fila);
    emit c->ItemChange(fila);
}

// Opens the petty-cash window and passes it to entregar with the expense id.
frmMov_PagosEfectivo* cajaChica(Fixture& f, qint64 id) {
    auto* w = f.abrir<frmMov_PagosEfectivo>(QStringLiteral("frmMov_PagosEfectivo"));
    entregar(f, w, id);
    return w;
}

}  // namespace

class TestPagosCredito : public QObject {
    Q_OBJECT
private slots:
    // The buyer double-clicks a credit expense in the issue list, leaves the
    // rate empty and issues it: the voucher is the first of its group in the
    // month, the expense carries its number and leaves the list.
    void creditPaymentFromTheIssueList() {
        Fixture f;
        auto* lista = f.abrir<frmMov_PagoGastosEmision>(QStringLiteral("frmMov_PagoGastosEmision"));
        // Row 73 must be listed before the double-click, and it must be gone once the payment is
        // issued.
        QTreeWidgetItem* fila = lista->lvData->FindItem(QStringLiteral("73"));
        QVERIFY(fila);
        lista->lvData->setSelectedItem(fila);
        emit lista->lvData->DblClick();
        auto* w = dynamic_cast<frmMov_PagosCredito*>(activa(QStringLiteral("frmMov_PagosCredito")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Registro de Pagos al Credito"));
        // The issue list stays disabled while the payment window it opened is shown.
        QVERIFY(!lista->isEnabled());
        QCOMPARE(w->Tag, QStringLiteral("73"));
        QCOMPARE(w->Valor->text(), QStringLiteral("275.40"));
        const QString oc = w->Referencia->text();
        const QString gasto = w->Gasto->text();
        // Tasa and Total start empty; the window sends a rate of 1 when none is typed.
        QVERIFY(w->Tasa->text().isEmpty() && w->Total->text().isEmpty());

        // The QPointer turns null when the window is deleted, so QTRY_VERIFY below waits for it to
        // close.
        QPointer<Ventana> ventana(w);
        emitir(w);
        const QString numero = QStringLiteral("0000000001") + sufijo();
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Poliza ") + numero + QStringLiteral(" generada exitosamente")});
        QCOMPARE(f.seam.mensajes.at(0).titulo, QStringLiteral("Poliza"));
        QCOMPARE(f.seam.mensajes.at(0).icono, MsgIcon::Information);
        // The 'J' command records the payment with the rate, and the 'I' command keeps the voucher
        // number on the expense.
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxSetSeguimientos @Opcion='J', @IdTabla=73, @IdUsuario='ana', @TasaPago=1")));
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxSetSeguimientos @Opcion='I', @NumCheque='") + numero + QStringLiteral("', @IdTabla=73")));
        QTRY_VERIFY(!ventana);
        // Once the payment window is gone the issue list becomes the active window again.
        QVERIFY(esperarActiva(lista));
        QVERIFY(!lista->lvData->FindItem(QStringLiteral("73")));

        const Recordset s = f.tabla(QStringLiteral("SELECT ESTADO, NumCheque, TasaPago FROM Seguimientos_GD WHERE IDTABLA = 73"));
        QCOMPARE(s.valor(0, 0).str(), QStringLiteral("E"));
        QCOMPARE(s.valor(0, 1).str(), numero);
        QCOMPARE(s.valor(0, 2).num(), 1.0);

        auto c = almacen();
        const Recordset l = c.Ejecutar(QStringLiteral(
            "SELECT Codcue_dpc, Monto_dpc, Grupol_dpc, Fecha_dpc FROM CO03 WHERE Numpol_dpc = ? ORDER BY Monto_dpc DESC"),
            {numero});
        QCOMPARE(l.RecordCount(), 2);
        // Ordering by amount puts the 275.40 expense debit before the -275.40 payable credit.
        QCOMPARE(l.valor(0, 0).str() + QLatin1Char(' ') + l.valor(1, 0).str(), QStringLiteral("510101004 210101001"));
        QCOMPARE(l.valor(0, 1).num(), 275.40);
        QCOMPARE(l.valor(1, 1).num(), -275.40);
        QCOMPARE(l.valor(0, 2).str(), QStringLiteral("PD"));
        QCOMPARE(l.valor(0, 3).str(), QDate::currentDate().toString(Qt::ISODate));
        // The header is written under SYSIMPORT, as the store's ledger statements do.
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT grupol_cpc, quiengrabo FROM CoCabeceraPolizascontables WHERE numero_cpc = ?"),
                            {numero}).valor(0, 1).str(),
                 QStringLiteral("SYSIMPORT"));
        // The explanation joins the order reference, the expense and the rate written with two
        // decimals.
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT Razon_epl FROM CO04 WHERE Numpol_epl = ?"), {numero}).valor(0, 0).str(),
                 QStringLiteral("OC: ") + oc + QStringLiteral(", GASTO: ") + gasto + QStringLiteral(", TASA: 1.00"));
    }

    // A typed rate travels with all its decimals; the second voucher of the
    // group in the month takes the next number; an apostrophe in the
    // expense reaches the voucher's text as it is.
    void typedRateAndNextNumber() {
        Fixture f;
        // Expense 73 is issued first with no rate, so expense 71 gets the second number of the
        // group in the month.
        for (qint64 id : {73, 71}) {
            auto* w = f.abrir<frmMov_PagosCredito>(QStringLiteral("frmMov_PagosCredito"));
            entregar(f, w, id);
            if (id == 71) {
                poner(w, "Gasto", QStringLiteral("TRASLADO D'ORO"));
                // Typing the rate updates Total at once, before anything is issued.
                teclear(w->Tasa, QStringLiteral("7.8125"));
                QCOMPARE(w->Total->text(), QStringLiteral("14,062.50"));
            }
            QPointer<Ventana> ventana(w);
            emitir(w);
            QTRY_VERIFY(!ventana);
        }
        const QString segundo = QStringLiteral("0000000002") + sufijo();
        QCOMPARE(f.seam.textos().last(), QStringLiteral("Poliza ") + segundo + QStringLiteral(" generada exitosamente"));
        // The rate reaches the server with all four decimals, 7.8125, not rounded to two.
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxSetSeguimientos @Opcion='J', @IdTabla=71, @IdUsuario='ana', @TasaPago=7.8125")));
        auto c = almacen();
        // The voucher balances to zero, and its largest line is the 14,062.50 total.
        const Recordset l = c.Ejecutar(QStringLiteral("SELECT SUM(Monto_dpc), MAX(Monto_dpc) FROM CO03 WHERE Numpol_dpc = ?"), {segundo});
        QCOMPARE(l.valor(0, 0).num(), 0.0);
        QCOMPARE(l.valor(0, 1).num(), 14062.50);
        QVERIFY(c.Ejecutar(QStringLiteral("SELECT Razon_epl FROM CO04 WHERE Numpol_epl = ?"), {segundo})
                    .valor(0, 0)
                    .str()
                    .endsWith(QStringLiteral(", GASTO: TRASLADO D'ORO, TASA: 7.8125")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT NumCheque FROM Seguimientos_GD WHERE IDTABLA = 71")).valor(0, 0).str(), segundo);
    }

    // The petty-cash window checks its fund and custodian before anything
    // is sent; a fund without an account is refused by the server and the
    // window stays open; with an accounted fund the voucher credits it.
    void pettyCashPayment() {
        Fixture f;
        // The window is opened for expense 74, whose total is 95.00.
        auto* w = cajaChica(f, 74);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagos Efectivo Cajas Chicas"));
        QCOMPARE(w->CajaChica->ListCount(), 3);
        // Commands sent while opening are forgotten, so the check below sees only what issuing
        // sends.
        f.olvidarComandos();
        // The first issue, with no fund chosen, fills the rate with 1.00 and the total before it
        // is refused.
        emitir(w);
        QCOMPARE(w->Tasa->text(), QStringLiteral("1.00"));
        QCOMPARE(w->Total->text(), QStringLiteral("95.00"));
        // With a fund chosen but no custodian, the second issue is refused with the second
        // message; both refusals stay in seam's list.
        escoger(w->CajaChica, QStringLiteral("CAJA CHICA SIN CUENTA"));
        emitir(w);
        QCOMPARE(f.seam.textos(), (QStringList{QStringLiteral("Debe seleccionar una caja chica"),
                                               QStringLiteral("Debe seleccionar un responsable de recibir el dinero")}));
        QCOMPARE(f.seam.mensajes.at(1).titulo, QStringLiteral("Error"));
        // The checks are made in the window, so no ruxSetSeguimientos command is sent.
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).isEmpty());
        f.seam.limpiar();

        escoger(w->Custodio, QStringLiteral("MARIA LOPEZ"));
        emitir(w);
        // This refusal comes from the server; the window stays open and the expense stays in state
        // 'A' with no voucher lines.
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("LA CAJA CHICA NO TIENE CUENTA CONTABLE")});
        QVERIFY(w->isVisible());
        QCOMPARE(estadoDe(f, 74), QStringLiteral("A"));
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);
        f.seam.limpiar();

        escoger(w->CajaChica, QStringLiteral("CAJA CHICA COMPRAS"));
        QPointer<Ventana> ventana(w);
        emitir(w);
        const QString numero = QStringLiteral("0000000001") + sufijo();
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Poliza ") + numero + QStringLiteral(" generada exitosamente")});
        QTRY_VERIFY(!ventana);
        const Recordset s = f.tabla(QStringLiteral(
            "SELECT s.ESTADO, s.NumCheque, s.IdCCCompras, c.Custodio FROM Seguimientos_GD s "
            "JOIN Custodios c ON c.IdCustodio = s.IdCustodio WHERE s.IDTABLA = 74"));
        // The expense is marked 'E' with the voucher number, with the chosen fund's id 1 and the
        // chosen custodian.
        QCOMPARE(s.valor(0, 0).str() + s.valor(0, 1).str(), QStringLiteral("E") + numero);
        QCOMPARE(s.valor(0, 2).i(), 1);
        QCOMPARE(s.valor(0, 3).str(), QStringLiteral("MARIA LOPEZ"));
        // The fund's account, 1101-03, is credited with the 95.00 total.
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03 WHERE Numpol_dpc = ? AND Codcue_dpc = '1101-03' "
                                           "AND Monto_dpc = -95"),
                            {numero}),
                 1);
    }

    // "+": an empty answer adds nothing and clears the choice; a long name
    // is sent in upper case, cut to 100 characters.
    void addingACustodian() {
        Fixture f;
        auto* w = cajaChica(f, 74);
        const int antes = w->Custodio->ListCount();
        escoger(w->Custodio, QStringLiteral("JUAN PEREZ"));
        // No answer is queued, so the input comes back empty and nothing is sent.
        QTest::mouseClick(w->nCustodio, Qt::LeftButton);
        QCOMPARE(w->Custodio->ListCount(), antes);
        // The custodian combo's Tag is "0" afterwards, so the earlier choice of JUAN PEREZ is
        // cleared.
        QCOMPARE(orv::Tag(w->Custodio), QStringLiteral("0"));
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='F'")).isEmpty());

        // 13 characters plus 107 gives a 120-character name with an apostrophe, which is listed
        // upper-cased and cut to its first 100 characters.
        const QString largo = QStringLiteral("pedro o'neil ") + QString(107, QLatin1Char('x'));
        f.seam.entradas.enqueue(largo);
        QTest::mouseClick(w->nCustodio, Qt::LeftButton);
        QCOMPARE(w->Custodio->ListCount(), antes + 1);
        QVERIFY(filaDe(w->Custodio, largo.toUpper().left(100)) >= 0);
        // The added custodian is listed but not chosen; the Tag is still "0".
        QCOMPARE(orv::Tag(w->Custodio), QStringLiteral("0"));
    }

    // The server refuses a payment it could not post, and records nothing.
    void refusals_data() {
        // Each row changes one thing in the server's data before issuing expense 73, and gives the
        // message the server must answer with.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("error");
        QTest::newRow("expense account") << "UPDATE GastosCompra SET IdCuenta = '' WHERE IdGasto = 8"
                                         << "EL GASTO NO TIENE CUENTA CONTABLE";
        QTest::newRow("payables account") << "UPDATE PARAMETROS_COMPRAS SET CUENTACXPLOCAL = ' '"
                                          << "NO ESTA DEFINIDA LA CUENTA POR PAGAR LOCAL";
        QTest::newRow("voucher group") << "UPDATE PARAMETROS_COMPRAS SET POL_PAGOS_GASTOS = ''"
                                       << "NO ESTA DEFINIDO EL GRUPO DE POLIZAS DE LOS PAGOS";
        QTest::newRow("paid already") << "UPDATE Seguimientos_GD SET ESTADO = 'E' WHERE IDTABLA = 73"
                                      << "EL GASTO YA FUE PAGADO";
    }
    void refusals() {
        QFETCH(QString, cambio);
        QFETCH(QString, error);
        Fixture f;
        // Only the "paid already" row sets ESTADO to 'E' beforehand, so the state expected
        // afterwards is the one that change left.
        const QString antes = cambio.contains(QLatin1String("ESTADO")) ? QStringLiteral("E") : QStringLiteral("A");
        f.tabla(cambio);
        auto* w = f.abrir<frmMov_PagosCredito>(QStringLiteral("frmMov_PagosCredito"));
        entregar(f, w, 73);
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{error});
        QVERIFY(w->isVisible());
        // The refusal leaves the expense's state as it was before issuing.
        QCOMPARE(estadoDe(f, 73), antes);
        // No 'I' command, no voucher line and no EMITIDO log entry may exist for a refused
        // payment.
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='I'")).isEmpty());
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Seguimientos_GD_Log WHERE IdTabla = 73 AND Razon = 'EMITIDO'"))
                     .valor(0, 0)
                     .i(),
                 0);
    }
};

ORV_TEST(TestPagosCredito)
#include "test_credito.moc"
