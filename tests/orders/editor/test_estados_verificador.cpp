// The editor's state buttons (the header saved between the agency's veto and
// the change) and the order verifier with its corrections.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "apoyo.h"
#include "core/session.h"
#include "orders/frmMov_OrdenesVerifica.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

// The editor's state buttons, each judged by the commands the fixture records and the messages its
// seam collects. init reinstalls the default installation before every case, so a case that
// switches to installation 23 does not carry it into the next.
class TestBotonesEstado : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    void solicitarGrabaElEncabezadoYCierra() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        apoyo::Linea(f, n, 9003, 5, 9.5);
        auto* ed = apoyo::Editor(n);
        // The QPointer turns null once the editor is destroyed, which is how the end of the case
        // tells that Solicitar closed it.
        QPointer<QWidget> vivo(ed);
        // Commands from building the order and opening the editor are dropped, so the counts below
        // see only what the button sent.
        f.olvidarComandos();
        QTest::mouseClick(ed->cSolicitar, Qt::LeftButton);  // the reason question is cancelled
        const QStringList enviados = f.comandosCon(QStringLiteral("ruxSetOrdenesCompra"));
        // There are exactly two calls. The first is the header save with option 'H', whose log
        // holds only the "MODIFICACION: " prefix because the reason question was cancelled. The
        // second is the change to 'S' for 'ana', the fixture's default user.
        QCOMPARE(enviados.size(), 2);
        QVERIFY(enviados[0].contains(QStringLiteral("@OPCION='H'")));
        QVERIFY(enviados[0].contains(QStringLiteral("@SLOG='MODIFICACION: '")));
        QCOMPARE(enviados[1], QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='I', @TAG='S', @NUMERO=%1, @IDUSUARIO='ana'").arg(n));
        QCOMPARE(f.seam.mensajes.size(), 2);  // the reason, then the server's answer
        QCOMPARE(f.seam.mensajes[1].titulo, QString::fromLatin1(kTituloAplicacion));
        // QTRY_VERIFY keeps running the event loop, because the editor goes away only after the
        // click handler returns. There is still no third ruxSetOrdenesCompra, so closing did not
        // save the header again.
        QTRY_VERIFY(!vivo);  // the editor closed, without saving again
        // The row itself now holds the 'S' that the 'I' call sent as TAG.
        QCOMPARE(f.tabla(QStringLiteral("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO=?"), {n}).valor(0, 0).str(),
                 QStringLiteral("S"));
    }

    void elVetoDeLaAgenciaNoGrabaNiCambia() {
        Fixture f;
        // An order of agency 02 that the agency has already received.
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("P0003"), QStringLiteral("02"));
        // The row is written through "Agencia02" with the same order number and ESTADO 'F'. Anular
        // must find it and stop there.
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA (NUMERO, OC, ESTADO, TIPO, IDAGENCIA) VALUES (?, '02-9EA', 'F', 'E', '02')"),
                {n}, QStringLiteral("Agencia02"));
        auto* ed = apoyo::Editor(n);
        f.olvidarComandos();
        QTest::mouseClick(ed->cAnular, Qt::LeftButton);
        // The veto is caught before anything is sent: no header save, no state change, one "Error"
        // message, and the editor stays open.
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).isEmpty());
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(ed->isVisible());
    }

    void autorizarPideElPermisoEspecial() {
        Fixture f(QStringLiteral("luis"));  // a buyer without special permissions
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("S"));
        auto* ed = apoyo::Editor(n);
        f.olvidarComandos();
        // Authorizing needs the OCA1 permission. Without it only the access message appears,
        // nothing is sent and the editor stays.
        QTest::mouseClick(ed->cAutorizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral(
                                      "NO POSEE ACCESO A ESTA OPCION [OCA1], CONSULTE CON EL ADMINISTRADOR DEL SISTEMA")});
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).isEmpty());
        QVERIFY(ed->isVisible());
    }

    void importarYNotificacionesSinSuVentanaNoBloqueanElEditor() {
        Fixture f;
        auto* ed = apoyo::Editor(apoyo::Orden(f));
        // The import window is not there, so the click must not leave the editor disabled.
        // cNotifica is disabled for this order either way.
        QTest::mouseClick(ed->cImportarCentral, Qt::LeftButton);
        QVERIFY(ed->isEnabled());
        QVERIFY(!ed->cNotifica->isEnabled());
        // The event loop runs after switching to installation 23 and again after close, so the old
        // editor is gone before the next one opens.
        apoyo::Instalacion(23);
        QApplication::processEvents();
        ed->close();
        QApplication::processEvents();
        auto* otro = apoyo::Editor(apoyo::Orden(f));
        // An editor opened at installation 23 hides both Limpiar and the central import.
        QVERIFY(otro->cLimpiar->isHidden() && otro->cImportarCentral->isHidden());
    }
};

class TestVerificador : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    void verificaYCorrigeLasLineas() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        const qint64 a = apoyo::Linea(f, n, 9001, 10, 12.34567);
        apoyo::Linea(f, n, 9003, 4, 2.5);
        auto* ed = apoyo::Editor(n);
        // cExportar opens the verifier and keeps the editor disabled until the verifier closes.
        // The verifier's Tag holds the order number.
        QTest::mouseClick(ed->cExportar, Qt::LeftButton);
        auto* v = Ventanas::obtener<frmMov_OrdenesVerifica>(QStringLiteral("frmMov_OrdenesVerifica"));
        QVERIFY(esperarActiva(v));
        QVERIFY(!ed->isEnabled());
        QCOMPARE(v->Tag, QString::number(n));
        // Worked figures for the two lines: 10 × 12.34567 = 123.4567 and 4 × 2.5 = 10. That gives
        // SKUs 2.00, items 10 + 4 = 14.00 and total 133.4567, shown as 133.46. The price cell
        // rounds to four decimals (12.3457) and the line total to two (123.46).
        QCOMPARE(v->lSkus->text(), QStringLiteral("2.00"));
        QCOMPARE(v->lItems->text(), QStringLiteral("14.00"));
        QCOMPARE(v->lTotal->text(), QStringLiteral("133.46"));
        QCOMPARE(v->vsData->TextoMostrado(1, 8), QStringLiteral("12.3457"));
        QCOMPARE(v->vsData->TextoMostrado(1, 9), QStringLiteral("123.46"));

        // Returns false when no QLineEdit takes the focus, which is what happens on columns that
        // cannot be edited. Otherwise it replaces the cell text, commits with Return and leaves
        // the checks to the caller.
        auto editar = [&](int fila, int col, const QString& texto) {
            v->vsData->Select(fila, col);
            v->vsData->EditCell();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!editor) return false;
            editor->selectAll();
            QTest::keyClicks(editor, texto);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();  // the cell editor commits after the key
            return true;
        };
        f.olvidarComandos();
        // Confirming the price writes nothing: the stored price keeps its decimals.
        v->vsData->Select(1, 8);
        v->vsData->EditCell();
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(f.comandosCon(QStringLiteral("UPDATE")).isEmpty());
        QCOMPARE(f.tabla(QStringLiteral("SELECT PRECIO FROM ORDEN_COMPRA_DET WHERE IDTABLA=?"), {a}).valor(0, 0).num(), 12.34567);
        // Not a number: undone silently.
        QVERIFY(editar(1, 8, QStringLiteral("abc")));
        QCOMPARE(v->vsData->TextoMostrado(1, 8), QStringLiteral("12.3457"));
        QVERIFY(f.comandosCon(QStringLiteral("UPDATE")).isEmpty() && f.seam.mensajes.isEmpty());
        // Zero or less: refused with a message.
        QVERIFY(editar(1, 7, QStringLiteral("0")));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("LA CANTIDAD DEBE SER MAYOR A CERO")});
        QCOMPARE(v->vsData->TextoMostrado(1, 7), QStringLiteral("10.00"));
        // A new quantity: written with bound values, the row's total and the totals at once.
        QVERIFY(editar(1, 7, QStringLiteral("1,500")));
        QCOMPARE(f.comandosCon(QStringLiteral("UPDATE")),
                 QStringList{QStringLiteral("UPDATE ORDEN_COMPRA_DET SET CANTIDAD = 1500 WHERE IDTABLA = %1").arg(a)});
        QCOMPARE(v->vsData->TextoMostrado(1, 7), QStringLiteral("1,500.00"));
        QCOMPARE(v->vsData->TextoMostrado(1, 9), QStringLiteral("18,518.51"));
        QCOMPARE(v->lItems->text(), QStringLiteral("1,504.00"));
        // Only quantity and price can be edited.
        v->vsData->Select(1, 5);
        v->vsData->EditCell();
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));

        // F4: the block from "Codigo" on, headings included, goes to the spreadsheet.
        QTest::keyClick(v->vsData, Qt::Key_F4);
        QCOMPARE(f.seam.documentos.size(), 1);
        const office::Filas hoja = office::leerHoja(f.seam.documentos[0]);
        QCOMPARE(office::celda(hoja, 0, 0).toString(), QStringLiteral("Codigo"));
        QCOMPARE(office::celda(hoja, 1, 5).toDouble(), 1500.0);  // quantities travel as numbers
        QCOMPARE(office::celda(hoja, 1, 6).toDouble(), 12.34567);
        const QStringList pegado = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QVERIFY(pegado.value(0).startsWith(QStringLiteral("Codigo\tDescripcion\tPresentacion\tCod. Prov.\tDesc. Prov.\tCantidad")));
        QVERIFY(pegado.value(1).startsWith(QStringLiteral("TST-1\t")));

        // Closing the verifier gives the editor back enabled, and its lines list already shows the
        // corrected quantity in column 6.
        v->close();
        QVERIFY(esperarActiva(ed));
        QVERIFY(ed->isEnabled());
        QCOMPARE(ed->lvData->Item(1)->text(6), QStringLiteral("1,500.00"));
    }

    // An order in state 'A' still opens the verifier. A price edit there is refused with one
    // message, no UPDATE is sent, and the cell goes back to the stored 5.0000.
    void fueraDeProcesoNoSeCorrige() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("A"));
        const qint64 a = apoyo::Linea(f, n, 9001, 10, 5);
        auto* ed = apoyo::Editor(n);
        QTest::mouseClick(ed->cExportar, Qt::LeftButton);  // offered in every state
        auto* v = Ventanas::obtener<frmMov_OrdenesVerifica>(QStringLiteral("frmMov_OrdenesVerifica"));
        QVERIFY(esperarActiva(v));
        v->vsData->Select(1, 8);
        v->vsData->EditCell();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("6"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.comandosCon(QStringLiteral("UPDATE")).isEmpty());
        QCOMPARE(v->vsData->TextoMostrado(1, 8), QStringLiteral("5.0000"));
        QCOMPARE(f.tabla(QStringLiteral("SELECT PRECIO FROM ORDEN_COMPRA_DET WHERE IDTABLA=?"), {a}).valor(0, 0).num(), 5.0);
    }
};

ORV_TEST(TestBotonesEstado)
ORV_TEST(TestVerificador)
#include "test_estados_verificador.moc"
