// The purchase-status history of an order: the entries painted in their
// colours, the observations that follow the selected entry and cannot be
// typed over, and the new status that the server offers next.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "orders/query/frmMov_OrdenesStat.h"
#include "platform/ui/controls/grid.h"
#include "support/harness.h"
#include "support/testmain.h"
#include "captura.h"

using namespace orv;
using namespace orvtest;

namespace {

// A fresh order with the statuses given (id, observations), one a day.
qint64 OrdenConHistorial(Fixture& f, const QList<QPair<int, QString>>& historial) {
    f.tabla("INSERT INTO ORDEN_COMPRA (OC, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO) VALUES ('02-7777', 'A', 'E', 'P0004', 'ana')");
    const qint64 n = f.tabla("SELECT NUMERO FROM ORDEN_COMPRA WHERE OC = '02-7777'").valor(0, 0).entero();
    int dia = 1;
    for (const auto& h : historial)
        f.tabla("INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IDSTATUS, IDUSUARIO, FECHA, OBSERVACIONES) VALUES (?, ?, 'luis', ?, ?)",
                {n, h.first, QString("2026-11-%1 15:04:05").arg(dia++, 2, 10, QChar('0')), h.second});
    return n;
}

frmMov_OrdenesStat* Historial(Fixture&, qint64 n) {
    auto* w = Ventanas::obtener<frmMov_OrdenesStat>("frmMov_OrdenesStat");
    w->Tag = QString::number(n);
    ctl<QLabel>(w, "OC")->setText("02-7777");
    ctl<QLabel>(w, "Proveedor")->setText("GLOBAL FOODS");
    w->Mostrar();
    esperarActiva(w);
    return w;
}

QColor Color(Fixture& f, int id) {
    return vbColor(quint32(f.tabla("SELECT COLOR FROM StatusCompra WHERE IDSTATUS = ?", {id}).valor(0, 0).entero()));
}

}  // namespace

class TestStatusCompra : public QObject {
    Q_OBJECT
private slots:
    void historial() {
        Fixture f;
        const qint64 n = OrdenConHistorial(f, {{1, "PEDIDO POR CORREO"}, {2, "FABRICA CONFIRMA"}, {3, "BL 5521"}});
        auto* w = Historial(f, n);
        auto* g = w->grilla();
        QCOMPARE(f.comandosCon("ruxGetStatusCompra"),
                 QStringList({"Exec ruxGetStatusCompra @OPCION='D', @NUMERO=" + QString::number(n)}));
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("01-nov-2026 03:04:05 PM"));
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("EN TRANSITO"));
        QCOMPARE(g->TextMatrix(2, 4), QStringLiteral("luis"));
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c) QCOMPARE(g->Cell(PropCelda::BackColor, r, c).value<QColor>(), Color(f, r));
        QCOMPARE(w->palette().color(QPalette::Window), Color(f, 3));
        Captura(w, "status");

        // The observations follow the row and the keyboard cannot change them.
        auto* notas = ctl<QPlainTextEdit>(w, "Notas");
        QCOMPARE(notas->toPlainText(), QStringLiteral("PEDIDO POR CORREO"));
        g->Select(2, 2);
        QCOMPARE(notas->toPlainText(), QStringLiteral("FABRICA CONFIRMA"));
        notas->setFocus();
        QTest::keyClicks(notas, "XYZ");
        QTest::keyClick(notas, Qt::Key_Backspace);
        QTest::keyClick(notas, Qt::Key_Delete);
        QCOMPARE(notas->toPlainText(), QStringLiteral("FABRICA CONFIRMA"));
    }

    // Without entries the window keeps its own colour and the notes are empty.
    void sinHistorial() {
        Fixture f;
        const qint64 n = OrdenConHistorial(f, {});
        auto* w = Historial(f, n);
        QCOMPARE(w->grilla()->Rows(), 1);
        QCOMPARE(w->palette().color(QPalette::Window), vbColor(0x00C0FFC0));
        QVERIFY(ctl<QPlainTextEdit>(w, "Notas")->toPlainText().isEmpty());
    }

    // "Nuevo" offers the statuses after the last one, the first preselected;
    // "Grabar" at once records it with empty observations and the history
    // shows it; Enter leads to the observations and to "Grabar".
    void nuevoStatus() {
        Fixture f;
        const qint64 n = OrdenConHistorial(f, {{1, "A"}, {3, "B"}});
        auto* w = Historial(f, n);
        QTest::mouseClick(ctl<QPushButton>(w, "cNuevo"), Qt::LeftButton);
        auto* nuevo = Ventanas::cargada("frmMov_OrdenesStatNew");
        QVERIFY(nuevo && nuevo->isVisible());
        esperarActiva(nuevo);
        QVERIFY(!w->isEnabled());
        auto* g = static_cast<frmMov_OrdenesStatNew*>(nuevo)->grilla();
        QCOMPARE(g->Rows(), 5);  // 4 to 7 follow EN TRANSITO
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("ARRIBO A PUERTO"));
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Cell(PropCelda::BackColor, 1, 2).value<QColor>(), Color(f, 4));
        Captura(nuevo, "status_nuevo");
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(ctl<QPlainTextEdit>(nuevo, "Observaciones")->hasFocus());
        QTest::keyClick(ctl<QPlainTextEdit>(nuevo, "Observaciones"), Qt::Key_Return);
        QVERIFY(ctl<QPushButton>(nuevo, "btActualizar")->hasFocus());
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(nuevo, "btActualizar"), Qt::LeftButton);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        QCOMPARE(f.comandos().value(0), "Exec ruxSetStatusCompra @NUMERO=" + QString::number(n) +
                                            ", @IDSTATUS=4, @IDUSUARIO='ana', @OBSERVACIONES='', @OPCION='D'");
        QCOMPARE(w->grilla()->Rows(), 4);
        QCOMPARE(w->grilla()->TextMatrix(3, 3), QStringLiteral("ARRIBO A PUERTO"));
        QCOMPARE(w->palette().color(QPalette::Window), Color(f, 4));
    }

    // The server records nothing that it did not offer; "Salir" records
    // nothing and the history is read again all the same.
    void reglasDelServidor() {
        Fixture f;
        const qint64 n = OrdenConHistorial(f, {{7, "EN BODEGA"}});
        auto* w = Historial(f, n);
        QTest::mouseClick(ctl<QPushButton>(w, "cNuevo"), Qt::LeftButton);
        auto* nuevo = Ventanas::cargada("frmMov_OrdenesStatNew");
        esperarActiva(nuevo);
        QCOMPARE(static_cast<frmMov_OrdenesStatNew*>(nuevo)->grilla()->Rows(), 1);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(nuevo, "btActualizar"), Qt::LeftButton);
        QVERIFY(esperarActiva(w));
        QCOMPARE(f.comandos(), QStringList({"Exec ruxGetStatusCompra @OPCION='D', @NUMERO=" + QString::number(n)}));

        // A status that was not offered (an earlier one) is not recorded.
        Ejecutar(Command::proc("ruxSetStatusCompra").p("NUMERO", n).p("IDSTATUS", 2).p("IDUSUARIO", "ana")
                     .p("OBSERVACIONES", "O'Brien").p("OPCION", "D"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_STATUS WHERE NUMERO = ?", {n}).valor(0, 0).entero(), 1);

        QTest::mouseClick(ctl<QPushButton>(w, "cNuevo"), Qt::LeftButton);
        nuevo = Ventanas::cargada("frmMov_OrdenesStatNew");
        esperarActiva(nuevo);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(nuevo, "btRegresar"), Qt::LeftButton);
        QVERIFY(esperarActiva(w));
        QCOMPARE(f.comandosCon("ruxSetStatusCompra").size(), 0);
        QCOMPARE(f.comandosCon("@OPCION='D'").size(), 1);
    }
};

ORV_TEST(TestStatusCompra)
#include "tst_status.moc"
