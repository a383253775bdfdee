// The cheque payment as a buyer drives it from the payment issue list: the
// account, its next cheque number and the amount; "Emitir" with its checks,
// the posting in the accounting store, the payment recorded and the cheque
// printed; an expense no longer payable, refused before a number is taken; consecutive
// cheques; the custodian added; a failed print.
#include <QCheckBox>
#include <functional>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "acuerdo.h"
#include "payments/frmMov_PagosCheque.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

// The cheque window with expense `id`, the account chosen, a custodian, the
// first printer.
frmMov_PagosCheque* prepararCheque(Fixture& f, qint64 id, int idCuenta = 1) {
    // The window is opened by name through the fixture, so every test that uses this helper starts
    // from the same screen the payment issue list opens.
    auto* w = f.abrir<frmMov_PagosCheque>(QStringLiteral("frmMov_PagosCheque"));
    entregar(f, w, id);
    // The account is chosen by its id rather than by its row, because filaDeCuenta looks the row
    // up in the list; account 1 is the GTQ account at BANCO INDUSTRIAL.
    elegir(w->Cuenta, filaDeCuenta(w->Cuenta, idCuenta));
    elegir(w->Custodio, 0);
    // Index 0 is the printer that the printing tests expect ("EPSON FX-890"); sinImpresoraElegida
    // resets it to -1 to test the case with no printer.
    w->Impresora->setCurrentIndex(0);
    return w;
}

// The "Emitir" action is the button named btActualizar, clicked as a user would click it so that
// all of its checks run.
void emitir(Ventana* w) { QTest::mouseClick(w->control<QPushButton>(QStringLiteral("btActualizar")), Qt::LeftButton); }

// ESTADO is 'A' while the expense is authorized and payable, 'E' once it is paid and 'R' once it
// is rejected, as the tests below set and expect.
QString estado(Fixture& f, qint64 id) {
    return f.tabla(QStringLiteral("SELECT ESTADO FROM Seguimientos_GD WHERE IDTABLA = ?"), {id}).valor(0, 0).str();
}

}  // namespace

// Each slot builds its own Fixture and, where printing matters, its own Impresoras, so no test
// sees rows, settings or prints left by another.
class TestPagosCheque : public QObject {
    Q_OBJECT
private slots:
    void cuentaYMonto() {
        Impresoras imp;
        Fixture f;
        auto* w = f.abrir<frmMov_PagosCheque>(QStringLiteral("frmMov_PagosCheque"));
        entregar(f, w, 13);  // USD 601.00
        // The fixture has three custodians and two printers, and no printer is preselected, which
        // is what sinImpresoraElegida relies on.
        QCOMPARE(w->Custodio->ListCount(), 3);
        QCOMPARE(w->Impresora->count(), 2);
        QCOMPARE(w->Impresora->currentIndex(), -1);
        // No account yet: the amount asks for one.
        w->Monto->setFocus();
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Debe selccionar una Cuenta")});
        // The captured messages are cleared so that the final check sees only messages raised by
        // the currency cases.
        f.seam.limpiar();

        elegir(w->Cuenta, filaDeCuenta(w->Cuenta, 1));
        QCOMPARE(w->Cuenta->currentText(), QStringLiteral("BANCO INDUSTRIAL  [000-012345-6]  (GTQ)"));
        QCOMPARE(Tag(w->Cuenta), QStringLiteral("1"));
        QCOMPARE(w->MonBanco->text(), QStringLiteral("GTQ"));
        // The tag of MonBanco holds the bank code BI01, which the posting uses as CodCuen_btr and
        // as the prefix of the voucher number.
        QCOMPARE(Tag(w->MonBanco), QStringLiteral("BI01"));
        // The text shows the next cheque number padded to 11 digits, while the tag keeps the plain
        // number; account 1 last issued 123.
        QCOMPARE(w->NumeroCheque->text(), QStringLiteral("00000000124"));
        QCOMPARE(Tag(w->NumeroCheque), QStringLiteral("124"));
        elegir(w->Cuenta, filaDeCuenta(w->Cuenta, 4));  // never issued a cheque
        QCOMPARE(w->NumeroCheque->text(), QStringLiteral("00000000001"));
        QCOMPARE(Tag(w->NumeroCheque), QStringLiteral("1"));

        // Different currencies: value x rate + commission; an empty rate is 1.
        // The expense's own currency pays at the rate 1, whatever was typed.
        struct Caso {
            int cuenta;
            const char* tasa;
            const char* comision;
            const char* tasaVista;
            const char* monto;
        };
        // Worked cases: 601 x 1 = 601.00 with an empty rate; 601 x 7.8125 = 4695.3125, plus 25,
        // gives 4,720.31; in the third case the typed 7.5 is replaced by 1.00000, so 601 + 5 =
        // 606.00.
        for (const Caso& c : {Caso{1, "", "", "1.00000", "601.00"}, Caso{1, "7.8125", "25", "7.81250", "4,720.31"},
                              Caso{2, "7.5", "5", "1.00000", "606.00"}}) {
            elegir(w->Cuenta, filaDeCuenta(w->Cuenta, c.cuenta));
            teclear(w->Tasa, QString::fromLatin1(c.tasa));
            teclear(w->Comision_, QString::fromLatin1(c.comision));
            w->Monto->setFocus();
            QCOMPARE(w->Tasa->text(), QString::fromLatin1(c.tasaVista));
            QCOMPARE(w->Monto->text(), QString::fromLatin1(c.monto));
        }
        // None of the three cases may raise a message.
        QVERIFY(f.seam.textos().isEmpty());
    }

    void pagoConCheque() {
        Impresoras imp;
        Fixture f;
        auto* w = prepararCheque(f, 13);
        teclear(w->Tasa, QStringLiteral("7.8125"));
        teclear(w->Comision_, QStringLiteral("25"));
        teclear(w->Notas, QStringLiteral("PAGO HONORARIOS"));
        // The check verifies that the window ignores a typed number and takes the account's next
        // one (124).
        w->NumeroCheque->setText(QStringLiteral("00000000999"));  // replaced by the next number
        w->Negociable->setChecked(true);
        // The custodian and reference are read before "Emitir", because the window closes and is
        // deleted afterwards.
        const QString custodio = Tag(w->Custodio);
        const QString oc = w->Referencia->text();
        // A QPointer becomes null when the window is deleted, so QTRY_VERIFY can poll until the
        // successful payment closes it.
        QPointer<Ventana> ventana(w);
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        QTRY_VERIFY(!ventana);

        // The company database records the payment; the expense leaves the list.
        QCOMPARE(estado(f, 13), QStringLiteral("E"));
        // Option 'H' is the command that records the payment; other tests use its absence as proof
        // that nothing was recorded.
        QVERIFY(f.comandos().contains(QStringLiteral(
            "Exec ruxSetSeguimientos @Opcion='H', @IdTabla=13, @IdCustodio=%1, @IdUsuario='ana', @IdCuentaPago=1, "
            "@Comision=25, @TasaPago=7.8125, @NumCheque='00000000124'").arg(custodio)));
        const Recordset g = f.tabla(QStringLiteral(
            "SELECT IdCuentaPago, Comision, TasaPago, NumCheque, Paga FROM Seguimientos_GD WHERE IDTABLA = 13"));
        QCOMPARE(g.valor(0, "NumCheque").str(), QStringLiteral("00000000124"));
        QCOMPARE(g.valor(0, "TasaPago").num(), 7.8125);

        // The store: one bank transaction, three lines summing to zero, the text, the payable.
        auto c = almacen();
        const Recordset b = c.Ejecutar(QStringLiteral(
            "SELECT Monto_btr, Tasacam_btr, Nombre_btr, Codprv_btr, MotChq_btr, NoNego_btr, Grupol_btr FROM B03 "
            "WHERE CodCuen_btr = 'BI01' AND Numdoc_btr = '00000000124'"));
        QCOMPARE(b.RecordCount(), 1);
        // The bank transaction is negative, since money leaves the account, and it equals value x
        // rate + commission in the bank's currency.
        QCOMPARE(b.valor(0, 0).num(), -4720.31);
        QCOMPARE(b.valor(0, 1).num(), 7.8125);
        QCOMPARE(b.valor(0, 2).str(), QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        QCOMPARE(b.valor(0, 3).str(), QStringLiteral("PRV008"));
        QCOMPARE(b.valor(0, 4).str(), QStringLiteral("004"));
        QCOMPARE(b.valor(0, 5).entero(), 1);
        QCOMPARE(b.valor(0, 6).str(), QStringLiteral("PB"));
        const Recordset l = c.Ejecutar(QStringLiteral(
            "SELECT Codcue_dpc, Monto_dpc FROM CO03 WHERE Numpol_dpc = 'BI0100000000124' ORDER BY IdLinea"));
        QCOMPARE(l.RecordCount(), 3);
        QCOMPARE(l.valor(0, 0).str(), QStringLiteral("510101003"));
        // 601 x 7.8125 = 4695.3125, stored rounded to 4695.31.
        QCOMPARE(l.valor(0, 1).num(), 4695.31);  // 601 x 7.8125
        QCOMPARE(l.valor(1, 0).str(), QStringLiteral("6105-02"));
        QCOMPARE(l.valor(1, 1).num(), 25.0);  // already in the bank's currency
        QCOMPARE(l.valor(2, 0).str(), QStringLiteral("1102010001"));
        // The bank line offsets the other two: 4695.31 + 25 - 4720.31 = 0, so the voucher
        // balances.
        QCOMPARE(l.valor(2, 1).num(), -4720.31);
        // The voucher text is the typed notes followed by " OC: " and the window's reference.
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT Razon_epl FROM CO04 WHERE Numpol_epl = 'BI0100000000124'")).valor(0, 0).str(),
                 QStringLiteral("PAGO HONORARIOS OC: ") + oc);
        const Recordset x = c.Ejecutar(QStringLiteral(
            "SELECT Monto_ccp, Tasacam_ccp, TipoDoc_ccp FROM CC06 WHERE Numero_ccp = 'BI0100000000124'"));
        // The payable stays in the expense's own amount, 601, and not the converted one.
        QCOMPARE(x.valor(0, 0).num(), 601.0);
        QCOMPARE(x.valor(0, 2).str(), QStringLiteral("A"));

        // The cheque went to the chosen printer.
        QCOMPARE(imp.impresiones.size(), 1);
        QCOMPARE(imp.impresiones[0].impresora, QStringLiteral("EPSON FX-890"));
        QCOMPARE(imp.impresiones[0].titulo, QStringLiteral("Cheque 124"));
        QVERIFY(QFileInfo(imp.impresiones[0].pdf).size() > 0);

        // The next cheque of the account follows it.
        auto* w2 = prepararCheque(f, 23);
        // The first payment took 124 from account 1, so the next one on the same account gets 125.
        QCOMPARE(w2->NumeroCheque->text(), QStringLiteral("00000000125"));
        emitir(w2);
        QCOMPARE(estado(f, 23), QStringLiteral("E"));
        // filasConta counts rows in the accounting store, not in the company database.
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE Numdoc_btr = '00000000125'")), 1);
        // Without a commission the voucher has two lines.
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03 WHERE Numpol_dpc = 'BI0100000000125'")), 2);
        // Every voucher sums to zero.
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM (SELECT Numpol_dpc FROM CO03 GROUP BY Numpol_dpc "
                                           "HAVING abs(SUM(Monto_dpc)) > 0.001)")),
                 0);
    }

    // Each check stops "Emitir" with its message, before anything is written.
    void comprobaciones() {
        // Each case sets one precondition to fail, together with the exact message and icon it
        // must produce.
        struct Caso {
            const char* nombre;
            std::function<void(Fixture&, frmMov_PagosCheque*)> preparar;
            const char* mensaje;
            MsgIcon icono;
        };
        const Caso casos[] = {
            {"sin cuenta", [](Fixture&, frmMov_PagosCheque* w) { w->Cuenta->setCurrentRow(-1); SetTag(w->Cuenta, "0"); },
             "Debe seleccionar una cuenta y banco", MsgIcon::None},
            {"sin nombre", [](Fixture&, frmMov_PagosCheque* w) { w->aNombreDe->setText("  "); },
             "Debe ingresar a nombre de quien se emite el pago", MsgIcon::Information},
            {"sin custodio", [](Fixture&, frmMov_PagosCheque* w) { SetTag(w->Custodio, "0"); },
             "Debe seleccionar un responsable de recibir el dinero", MsgIcon::Information},
            {"sin contabilidad",
             [](Fixture&, frmMov_PagosCheque*) {
                 // Pointing CONTA_DB's DB_PATH at a file that does not exist makes the accounting
                 // store unreachable.
                 EscribirINI(ArchivoPrograma(QStringLiteral("Pelk.ini")), QStringLiteral("CONTA_DB"),
                             QStringLiteral("DB_PATH"), ArchivoPrograma(QStringLiteral("no-hay")));
             },
             "NO SE ENCONTRO LA BASE DE DATOS CONTABLE (CONTA_DB, DB_PATH)", MsgIcon::Information},
            {"banco fuera de contabilidad",
             [](Fixture&, frmMov_PagosCheque*) { almacen().Ejecutar(QStringLiteral("DELETE FROM B02 WHERE CODIGO_BCT = 'BI01'")); },
             "LA CUENTA BANCARIA BI01 NO EXISTE EN CONTABILIDAD", MsgIcon::Information},
            {"sin cuenta de comisiones",
             [](Fixture& f, frmMov_PagosCheque*) { f.tabla(QStringLiteral("UPDATE PARAMETROS_COMPRAS SET CUENTACOMISIONES = ''")); },
             "Debe definir una cuenta para comisiones bancarias", MsgIcon::Information},
            {"gasto sin cuenta",
             [](Fixture& f, frmMov_PagosCheque*) { f.tabla(QStringLiteral("UPDATE GastosCompra SET IdCuenta = NULL WHERE IdGasto = 7")); },
             "Debe definir una cuenta para el gasto", MsgIcon::Information},
            {"proveedor sin codigo",
             [](Fixture& f, frmMov_PagosCheque*) { f.tabla(QStringLiteral("DELETE FROM PROVEEDORES_CONTA WHERE IDPROVEEDOR = 'P0008'")); },
             "EL PROVEEDOR NO ESTA RELACIONADO CON LA CONTABILIDAD, NO SE PUEDE CONTINUAR", MsgIcon::Information},
            {"cuenta del banco fuera del catalogo",
             [](Fixture&, frmMov_PagosCheque*) { almacen().Ejecutar(QStringLiteral("DELETE FROM CO01 WHERE CODIGO_CTA = '1102010001'")); },
             "Cuenta contable asignada al banco es invalida, consulte al administrador", MsgIcon::Information},
            {"comision fuera del catalogo",
             [](Fixture&, frmMov_PagosCheque*) { almacen().Ejecutar(QStringLiteral("DELETE FROM CO01 WHERE CODIGO_CTA = '6105-02'")); },
             "Cuenta contable asignada a la comision bancaria es invalida, consulte al administrador", MsgIcon::Information},
            {"gasto fuera del catalogo",
             [](Fixture&, frmMov_PagosCheque*) { almacen().Ejecutar(QStringLiteral("DELETE FROM CO01 WHERE CODIGO_CTA = '510101003'")); },
             "Cuenta contable asignada al gasto es invalida, consulte al administrador", MsgIcon::Information},
        };
        for (const Caso& c : casos) {
            Impresoras imp;
            Fixture f;
            auto* w = prepararCheque(f, 13);
            // The failure is set up after the window is prepared, so the check must run at
            // "Emitir" and not when the window opens.
            c.preparar(f, w);
            // Commands sent while preparing are forgotten, so the check below sees only what
            // "Emitir" sent.
            f.olvidarComandos();
            emitir(w);
            QVERIFY2(f.seam.mensajes.size() == 1, c.nombre);
            QCOMPARE(f.seam.mensajes[0].texto, QString::fromLatin1(c.mensaje));
            QCOMPARE(f.seam.mensajes[0].icono, c.icono);
            QVERIFY2(w->isVisible(), c.nombre);
            QVERIFY2(f.comandosCon(QStringLiteral("@Opcion='H'")).isEmpty(), c.nombre);
            QCOMPARE(estado(f, 13), QStringLiteral("A"));
            // When the accounting file is reachable, BI01 must still have the fixture's four
            // transactions, proving nothing was posted.
            if (QFile::exists(conta::ArchivoConta(conta::CarpetaConta())))
                QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE CodCuen_btr = 'BI01'")), 4);
            QVERIFY(imp.impresiones.isEmpty());
        }
    }

    // An expense that the server no longer holds authorized and unpaid (paid
    // or rejected meanwhile) is refused before a cheque number is taken:
    // nothing is written or printed, and the next cheque keeps the number.
    void gastoYaNoAutorizado_data() {
        QTest::addColumn<QString>("estadoGasto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("pagado") << "E" << "EL GASTO YA FUE PAGADO";
        QTest::newRow("rechazado") << "R" << "EL GASTO FUE RECHAZADO, NO SE PUEDE PAGAR";
    }
    void gastoYaNoAutorizado() {
        QFETCH(QString, estadoGasto);
        QFETCH(QString, mensaje);
        Impresoras imp;
        Fixture f;
        auto* w = prepararCheque(f, 13);
        // The state changes behind the open window, as if another user had paid or rejected the
        // expense in the meantime.
        f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = ? WHERE IDTABLA = 13"), {estadoGasto});
        f.olvidarComandos();
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        QVERIFY(w->isVisible());
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='H'")).isEmpty());
        // Cheque number 124 must not appear in the bank transactions, because the refusal happens
        // before a number is taken.
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE Numdoc_btr = '00000000124'")), 0);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras")), 0);
        QVERIFY(imp.impresiones.isEmpty());

        // With the expense authorized again, the same window can pay; it must take 124, proving
        // that the refused attempt consumed no number.
        f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'A' WHERE IDTABLA = 13"));
        f.seam.limpiar();
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        QCOMPARE(f.seam.textos(), QStringList{});
        QCOMPARE(f.tabla(QStringLiteral("SELECT NumCheque FROM Seguimientos_GD WHERE IDTABLA = 13")).valor(0, 0).str(),
                 QStringLiteral("00000000124"));
        QCOMPARE(imp.impresiones.size(), 1);
        // The company database and the accounting store must agree on expense 13.
        comprobarAcuerdo(f, {13});
    }

    // With no printer chosen, a cheque of an account with a cheque form asks
    // for one before anything is posted: cancelled, nothing is written;
    // chosen, the cheque prints on it.
    void sinImpresoraElegida() {
        Impresoras imp;
        Fixture f;
        auto* w = prepararCheque(f, 13);
        w->Impresora->setCurrentIndex(-1);
        // With imprimir false, the request for a printer is declined, which cancels the payment
        // before anything is posted.
        f.seam.imprimir = false;
        f.olvidarComandos();
        emitir(w);
        QVERIFY(w->isVisible());
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='H'")).isEmpty());
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE CodCuen_btr = 'BI01'")), 4);

        // DialogoPdf answers the printer request by printing to a PDF file; veces counts how many
        // times the request was made.
        DialogoPdf dialogo(f.seam);
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        QCOMPARE(estado(f, 13), QStringLiteral("E"));
        QCOMPARE(dialogo.veces, 1);
        QVERIFY(QFileInfo(dialogo.pdf()).size() > 0);
        QVERIFY(f.seam.textos().isEmpty());
        // An account without a cheque form asks for nothing.
        auto* w2 = prepararCheque(f, 23, 6);
        w2->Impresora->setCurrentIndex(-1);
        emitir(w2);
        QCOMPARE(estado(f, 23), QStringLiteral("E"));
        QCOMPARE(dialogo.veces, 1);
    }

    // An account without a cheque form posts and records without printing;
    // a failed print is told and the payment stands.
    void sinImpresion() {
        Impresoras imp;
        Fixture f;
        // Paying on account 6 uses no number from account 1, so the failed print below still
        // concerns cheque 124.
        auto* w = prepararCheque(f, 13, 6);
        emitir(w);
        QCOMPARE(estado(f, 13), QStringLiteral("E"));
        QVERIFY(imp.impresiones.isEmpty());
        QVERIFY(f.seam.textos().isEmpty());

        // With falla set, the print fails after the payment is recorded; the test expects state
        // 'E' and the message, not a rollback.
        imp.falla = true;
        auto* w2 = prepararCheque(f, 23);
        QPointer<Ventana> ventana(w2);
        emitir(w2);
        QCOMPARE(estado(f, 23), QStringLiteral("E"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral(
                                      "No se pudo imprimir el cheque 124 en la impresora \"EPSON FX-890\". El pago quedo registrado.")});
        // After a failed print the window still closes, because the payment stands.
        QTRY_VERIFY(!ventana);
    }

    void custodio() {
        Fixture f;
        auto* w = prepararCheque(f, 13);
        // The queued text answers the name prompt that the nCustodio button opens.
        f.seam.entradas.enqueue(QStringLiteral("pedro o'neil"));
        QTest::mouseClick(w->nCustodio, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Ingrese nombre:")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Nombre"));
        QCOMPARE(Tag(w->Custodio), QStringLiteral("0"));
        QCOMPARE(w->Custodio->ListCount(), 4);
        // The new name is upper-cased and its quote doubled in the command, which grows the list
        // from 3 to 4.
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxSetSeguimientos @Opcion='F', @Custodio='PEDRO O''NEIL'")));
        // The same name again, and an empty answer, add nothing.
        f.seam.entradas.enqueue(QStringLiteral("Pedro O'Neil"));
        QTest::mouseClick(w->nCustodio, Qt::LeftButton);
        elegir(w->Custodio, 0);
        // With the queue empty, the prompt gets an empty answer, which adds nothing either.
        QTest::mouseClick(w->nCustodio, Qt::LeftButton);
        QCOMPARE(w->Custodio->ListCount(), 4);
        QCOMPARE(Tag(w->Custodio), QStringLiteral("0"));
    }
};

ORV_TEST(TestPagosCheque)
#include "test_cheque.moc"
