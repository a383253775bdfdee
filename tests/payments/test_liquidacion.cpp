// The settlement of a supplier's document against its paid expenses, as a
// buyer drives it: the taxes of the document (the withholdings read from the
// accounting store), the spread of its value over the expenses with its
// checks, and what the save records.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "core/sistema.h"
#include "localserver/server.h"
#include "payments/frmMov_LiquidacionGasto.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The company accounts usable for payments come from the cheque side's
// option; a stand-in answers them here from the same table.
void CuentasDePago() {
    localserver::RegistrarProcedimiento(QStringLiteral("ruxGetBancos"), QStringLiteral("C"), [](localserver::Llamada& l) {
        return l.query(QStringLiteral(
            "SELECT Banco, Cuenta, IdMoneda AS Moneda, IdTabla, Codigo_bct FROM Bancos WHERE Activo = 1 ORDER BY IdTabla"));
    });
}

void elegir(DataCombo* c, const QString& texto) {
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
    emit c->ItemChange(i);  // the buyer picks the row
}

frmMov_LiquidacionGasto* abrir(Fixture& f) {
    CuentasDePago();
    auto* w = f.abrir<frmMov_LiquidacionGasto>(QStringLiteral("frmMov_LiquidacionGasto"));
    return w;
}

// Types the document's value and leaves the box.
void valor(frmMov_LiquidacionGasto* w, const QString& texto) {
    w->Valor->setFocus();
    w->Valor->selectAll();
    QTest::keyClick(w->Valor, Qt::Key_Backspace);
    QTest::keyClicks(w->Valor, texto);
    w->Serie->setFocus();
}

}  // namespace

class TestLiquidacion : public QObject {
    Q_OBJECT
private slots:
    void theTaxesFollowTheDocumentAndTheSupplier_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("impuestos");  // Iva, RIsr, RIva
        QTest::newRow("con iva") << "FACTURA" << "1120" << QStringList{"120.00", "50.00", "0.00"};
        QTest::newRow("en el limite") << "FACTURA" << "2500" << QStringList{"267.86", "111.61", "40.18"};
        QTest::newRow("bajo el limite") << "FACTURA" << "2499.99" << QStringList{"267.86", "111.61", "0.00"};
        QTest::newRow("sin iva") << "RECIBO" << "2500" << QStringList{"0.00", "0.00", "0.00"};
    }
    void theTaxesFollowTheDocumentAndTheSupplier() {
        QFETCH(QString, documento);
        QFETCH(QString, valor);
        QFETCH(QStringList, impuestos);
        Fixture f;
        auto* w = abrir(f);
        QVERIFY(f.seam.mensajes.isEmpty());
        elegir(w->Proveedores, QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        elegir(w->Documentos, documento);
        ::valor(w, valor);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE((QStringList{w->Iva->text(), w->RIsr->text(), w->RIva->text()}), impuestos);
        QVERIFY(w->Valor->text().endsWith(QStringLiteral(".") + valor.section(QLatin1Char('.'), 1).leftJustified(2, '0')));
    }

    void aSupplierWithoutAccountingCodeOrWithoutStoreGetsNoTaxes() {
        Fixture f;
        auto* w = abrir(f);
        // The value asks for the supplier and the document first.
        ::valor(w, QStringLiteral("1000"));
        QCOMPARE(f.seam.textos(), QStringList{"Debe seleccionar un Proveedor"});
        f.seam.limpiar();
        elegir(w->Proveedores, QStringLiteral("DISTRIBUIDORA MEXICANA DEL SUR"));
        ::valor(w, QStringLiteral("1000"));
        QCOMPARE(f.seam.textos(), QStringList{"Debe seleccionar el documento recibido"});
        f.seam.limpiar();
        elegir(w->Documentos, QStringLiteral("FACTURA"));
        ::valor(w, QStringLiteral("1120"));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("EL PROVEEDOR NO ESTA AMARRADO A CONTABILIDAD, NO SE PUEDE LIQUIDAR"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Critical);
        QCOMPARE(w->Iva->text(), QStringLiteral("0.00"));
        // A store that cannot be reached says so; the taxes stay at zero.
        f.seam.limpiar();
        elegir(w->Proveedores, QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        QVERIFY(QFile::remove(f.carpeta() + QStringLiteral("/conta/conta.db")));
        ::valor(w, QStringLiteral("1120"));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(w->Iva->text(), QStringLiteral("0.00"));
        QCOMPARE(w->RIsr->text(), QStringLiteral("0.00"));
    }

    void aDocumentIsSpreadWholeOverThePaidExpenses() {
        Fixture f;
        // The carrier's paid expenses of order 1068 are the ones left to settle.
        f.tabla(QStringLiteral("DELETE FROM Seguimientos_GD WHERE IDPROVEEDOR = 'P0008' AND ESTADO = 'E' AND NUMERO <> 1068"));
        auto* w = abrir(f);
        // Only accounts in the installation's currency take the deposit.
        for (int i = 0; i < w->Cuenta->count(); ++i) QCOMPARE(w->Cuenta->Columns(i, 2), MonedaVenta);
        QVERIFY(w->Cuenta->count() > 0);
        elegir(w->Proveedores, QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        Grid* g = w->vsData;
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(3, 9), QStringLiteral("780.00"));  // 100 at 7.80
        elegir(w->Documentos, QStringLiteral("FACTURA"));
        ::valor(w, QStringLiteral("2000"));
        f.seam.limpiar();

        escribirCelda(g, 1, 10, QStringLiteral("1500"));
        QCOMPARE(w->Liquidar->text(), QStringLiteral("1,500.00"));
        QCOMPARE(g->TextMatrix(1, 11), QStringLiteral("0.00"));
        // More than the document is refused and the row zeroed.
        escribirCelda(g, 2, 10, QStringLiteral("600"));
        QCOMPARE(f.seam.textos(), QStringList{"No puede liquidar mas del valor del documento"});
        QCOMPARE(g->TextMatrix(2, 10), QStringLiteral("0.00"));
        QCOMPARE(g->TextMatrix(2, 11), QStringLiteral("1,000.00"));
        QCOMPARE(w->Liquidar->text(), QStringLiteral("1,500.00"));
        f.seam.limpiar();
        // Only "A Liquidar" takes an edit.
        bool cancel = false;
        emit g->BeforeEdit(1, 9, cancel);
        QVERIFY(cancel);
        escribirCelda(g, 2, 10, QStringLiteral("300"));
        escribirCelda(g, 3, 10, QStringLiteral("200"));
        QCOMPARE(w->Liquidar->text(), QStringLiteral("2,000.00"));
        QCOMPARE(w->Cambio->text(), QStringLiteral("1,280.00"));  // 700 + 580 to deposit
        QCOMPARE(w->CxP->text(), QStringLiteral("0.00"));

        // The checks of the save, in order.
        struct Paso {
            std::function<void()> antes;
            QString mensaje;
        };
        const QList<Paso> pasos{
            {[] {}, QStringLiteral("Ingrese una fecha valida")},
            {[w] { w->Fecha->setText(QStringLiteral("15112026")); }, QStringLiteral("Ingrese un numero de documento")},
            {[w] { w->Numero->setText(QStringLiteral("A-77")); }, QStringLiteral("Ingrese un numero de documento valido")},
            {[w] { w->Numero->setText(QStringLiteral("4512")); }, QStringLiteral("Debe seleccionar un numero de deposito")},
            {[w] { w->Deposito->setText(QStringLiteral("DEP-99")); },
             QStringLiteral("Debe seleccionar una cuenta a depositar")},
        };
        for (const Paso& p : pasos) {
            p.antes();
            f.seam.limpiar();
            QTest::mouseClick(w->btActualizar, Qt::LeftButton);
            QCOMPARE(f.seam.textos(), QStringList{p.mensaje});
        }
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='L'")).isEmpty());
        elegir(w->Cuenta, w->Cuenta->itemText(0));
        w->Serie->setText(QStringLiteral("FA'C"));
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmMov_LiquidacionGasto")));
        QCOMPARE(f.comandosCon(QStringLiteral("@Opcion='L'")).size(), 3);
        const Recordset rs = f.tabla(
            "SELECT IdTabla, Total, Numero, Serie, Fecha, IdDocGasto FROM LIQUIDACIONES_GASTOS ORDER BY IdTabla");
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.valor(0, 1).num() + rs.valor(1, 1).num() + rs.valor(2, 1).num(), 2000.0);
        QCOMPARE(rs.valor(0, 2).i(), 4512);
        QCOMPARE(rs.valor(0, 3).str(), QStringLiteral("FA'C"));
        QCOMPARE(rs.valor(0, 4).str().left(10), QStringLiteral("2026-11-15"));
        QCOMPARE(rs.valor(0, 5).i(), 1);

        // The settled expense leaves the list; the others show what remains.
        w = f.abrir<frmMov_LiquidacionGasto>(QStringLiteral("frmMov_LiquidacionGasto"));
        elegir(w->Proveedores, QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        QCOMPARE(w->vsData->Rows(), 3);
        QCOMPARE(w->vsData->TextMatrix(1, 9), QStringLiteral("700.00"));
        QCOMPARE(w->Liquidar->text(), QStringLiteral("0.00"));
    }
};
ORV_TEST(TestLiquidacion)

#include "test_liquidacion.moc"
