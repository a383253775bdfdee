// The transfer payment from the payment issue list: the amount, "Emitir"
// with the typed number, the posting and the payment recorded ('K'), a
// number that any document of the account holds refused, the rate 1 of the
// account's own currency, and the cheque numbering that passes over a
// transfer typed with its digits.
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "acuerdo.h"
#include "payments/frmMov_PagosTransferencia.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

frmMov_PagosTransferencia* preparar(Fixture& f, qint64 id, int idCuenta) {
    auto* w = f.abrir<frmMov_PagosTransferencia>(QStringLiteral("frmMov_PagosTransferencia"));
    entregar(f, w, id);
    elegir(w->Cuenta, filaDeCuenta(w->Cuenta, idCuenta));
    return w;
}

void emitir(Ventana* w) { QTest::mouseClick(w->control<QPushButton>(QStringLiteral("btActualizar")), Qt::LeftButton); }

}  // namespace

class TestPagosTransferencia : public QObject {
    Q_OBJECT
private slots:
    void pagoPorTransferencia() {
        Impresoras imp;
        Fixture f;
        auto* w = preparar(f, 14, 1);  // a USD expense from a GTQ account
        QVERIFY(w->NumeroCheque->text().isEmpty());
        QCOMPARE(w->MonBanco->text(), QStringLiteral("GTQ"));
        const double valor = ValNumero(w->Valor->text());
        const QString oc = w->Referencia->text();
        teclear(w->Tasa, QStringLiteral("7.5"));
        w->Monto->setFocus();
        QCOMPARE(w->Monto->text(), FormatoNumero(valor * 7.5, QStringLiteral("##,##0.00")));

        // A number of blanks is no number.
        w->NumeroCheque->setText(QStringLiteral("   "));
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Debe ingresar el numero de transferencia")});
        f.seam.limpiar();

        w->NumeroCheque->setText(QStringLiteral("TR-77"));
        QPointer<Ventana> ventana(w);
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        QTRY_VERIFY(!ventana);
        QCOMPARE(f.tabla(QStringLiteral("SELECT ESTADO, NumCheque FROM Seguimientos_GD WHERE IDTABLA = 14")).valor(0, 1).str(),
                 QStringLiteral("TR-77"));
        QVERIFY(f.comandos().contains(QStringLiteral(
            "Exec ruxSetSeguimientos @Opcion='K', @IdTabla=14, @IdUsuario='ana', @IdCuentaPago=1, @Comision=0, "
            "@TasaPago=7.5, @NumCheque='TR-77'")));
        QVERIFY(imp.impresiones.isEmpty());

        auto c = almacen();
        const Recordset b = c.Ejecutar(QStringLiteral(
            "SELECT Monto_btr, Nombre_btr, MotChq_btr FROM B03 WHERE CodCuen_btr = 'BI01' AND Numdoc_btr = 'TR-77'"));
        QCOMPARE(b.valor(0, 0).num(), -conta::Centavos(valor * 7.5));
        QCOMPARE(b.valor(0, 1).str(), QStringLiteral("TRANSFERENCIA BANCARIA"));
        QCOMPARE(b.valor(0, 2).str(), QStringLiteral("011"));
        const Recordset l = c.Ejecutar(
            QStringLiteral("SELECT COUNT(*), SUM(Monto_dpc) FROM CO03 WHERE Numpol_dpc = 'BI01TR-77'"));
        QCOMPARE(l.valor(0, 0).entero(), 2);
        QCOMPARE(l.valor(0, 1).num(), 0.0);
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT Razon_epl FROM CO04 WHERE Numpol_epl = 'BI01TR-77'")).valor(0, 0).str(),
                 QStringLiteral(" OC: ") + oc);
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT Monto_ccp FROM CC06 WHERE Numero_ccp = 'BI01TR-77'")).valor(0, 0).num(),
                 valor);
        // The cheque numbering does not see the transfer.
        QCOMPARE(conta::SiguienteCheque(c, QStringLiteral("BI01")), QStringLiteral("00000000124"));

        // A number that any document of the account holds is refused before
        // anything is written: the same transfer, or a cheque's number
        // however many zeros it is typed with; on another account it is accepted.
        auto* w2 = preparar(f, 91, 1);
        for (const char* usado : {"TR-77", "123", "00000000121"}) {
            f.seam.limpiar();
            w2->NumeroCheque->setText(QString::fromLatin1(usado));
            emitir(w2);
            QCOMPARE(f.seam.textos(),
                     QStringList{QStringLiteral("EL DOCUMENTO %1 YA ESTA REGISTRADO EN LA CUENTA BI01").arg(QLatin1String(usado))});
        }
        QCOMPARE(f.tabla(QStringLiteral("SELECT ESTADO FROM Seguimientos_GD WHERE IDTABLA = 91")).valor(0, 0).str(),
                 QStringLiteral("A"));
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras")), 1);
        f.seam.limpiar();
        w2->NumeroCheque->setText(QStringLiteral("TR-77"));
        elegir(w2->Cuenta, filaDeCuenta(w2->Cuenta, 2));  // USD and USD: the rate is 1, whatever was typed
        teclear(w2->Tasa, QStringLiteral("7.8"));
        emitir(w2);
        QCOMPARE(f.seam.textos(), QStringList{});
        const double valor91 = f.tabla(QStringLiteral("SELECT VALOR FROM Seguimientos_GD WHERE IDTABLA = 91")).valor(0, 0).num();
        const Recordset b2 = almacen().Ejecutar(QStringLiteral(
            "SELECT Monto_btr, Tasacam_btr FROM B03 WHERE CodCuen_btr = 'BI02' AND Numdoc_btr = 'TR-77'"));
        QCOMPARE(b2.valor(0, 0).num(), -valor91);
        QCOMPARE(b2.valor(0, 1).num(), 1.0);
        QCOMPARE(almacen().Ejecutar(QStringLiteral("SELECT MAX(Monto_dpc) FROM CO03 WHERE Numpol_dpc = 'BI02TR-77'")).valor(0, 0).num(),
                 valor91);
        QCOMPARE(f.tabla(QStringLiteral("SELECT TasaPago FROM Seguimientos_GD WHERE IDTABLA = 91")).valor(0, 0).num(), 1.0);
        comprobarAcuerdo(f, {14, 91});
    }

    // A transfer typed with the digits of the next cheque takes that number
    // from the cheque book: the next cheque passes over it.
    void numeroDelProximoCheque() {
        Fixture f;
        auto* w = preparar(f, 14, 1);
        w->NumeroCheque->setText(QStringLiteral("124"));
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        auto c = almacen();
        QCOMPARE(conta::SiguienteCheque(c, QStringLiteral("BI01")), QStringLiteral("00000000125"));
    }

    // The server's refusal leaves no row in the store: the bank's number
    // may be typed again.
    void rechazo() {
        Fixture f;
        auto* w = preparar(f, 14, 1);
        f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'E' WHERE IDTABLA = 14"));
        w->NumeroCheque->setText(QStringLiteral("55501"));
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("EL GASTO YA FUE PAGADO")});
        QVERIFY(w->isVisible());
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE Numdoc_btr = '55501'")), 0);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);
        f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'A' WHERE IDTABLA = 14"));
        f.seam.limpiar();
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        comprobarAcuerdo(f, {14});
    }
};

ORV_TEST(TestPagosTransferencia)
#include "test_transferencia.moc"
