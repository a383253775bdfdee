// The required documents and the freight of an order, from the editor's tabs
// and the freight line editor.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "apoyo.h"
#include "orders/frmMov_OrdenesFletes.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Returns the loaded freight editor after waiting for it to become active, or null if none is
// loaded. The result of the wait is not checked here.
frmMov_OrdenesFletes* Fletes() {
    auto* w = dynamic_cast<frmMov_OrdenesFletes*>(Ventanas::cargada(QStringLiteral("frmMov_OrdenesFletes")));
    if (w) esperarActiva(w);
    return w;
}

// Picks texto the way a user would: focus, open the popup, select, emit activated (setCurrentIndex
// does not emit it), close. If texto is missing, QVERIFY records the failure and returns from
// Elegir before selecting.
void Elegir(DataCombo* combo, const QString& texto) {
    combo->setFocus();
    combo->showPopup();
    const int i = combo->findText(texto);
    QVERIFY(i >= 0);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    combo->hidePopup();
}

}  // namespace

class TestRequisitosFletes : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    // The required documents are loaded only when their tab is first shown, and each tick is
    // written to the database at once.
    void losRequisitosSeMarcanAlMomento() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        // Stores requirement 3 beforehand so that its box must come up ticked.
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_REQUISITOS (NUMERO, IDREQUISITO) VALUES (?, 3)"), {n});
        auto* ed = apoyo::Editor(n);
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetRequisitosCompra")).isEmpty());  // not before the tab
        // F6 shows the documents tab, which loads 8 entries. In this data Item(i) carries
        // IDREQUISITO i, as the commands below show.
        QTest::keyClick(ed->cSalida, Qt::Key_F6);
        QCOMPARE(ed->lvDocumentos->ListItems(), 8);
        QVERIFY(ListView::Checked(ed->lvDocumentos->Item(3)));
        QVERIFY(!ListView::Checked(ed->lvDocumentos->Item(1)));
        QCOMPARE(ed->lvDocumentos->Item(1)->text(1), QStringLiteral("COMMERCIAL INVOICE, ORIGINAL AND 2 COPIES"));
        // Filling the list sends no change command and does not count as a change to the order.
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).isEmpty());  // filling marks nothing
        QVERIFY(!ed->hayCambios());

        f.olvidarComandos();
        QTreeWidgetItem* uno = ed->lvDocumentos->Item(1);
        // Ticking sends option 'F' and unticking sends option 'G', one command per box in the
        // order they change. This leaves only requirement 1 stored.
        uno->setCheckState(0, Qt::Checked);  // the buyer ticks the box
        ed->lvDocumentos->Item(3)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(f.comandos(), (QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='F', @NUMERO=%1, @IDREQUISITO=1").arg(n),
                                            QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='G', @NUMERO=%1, @IDREQUISITO=3").arg(n)}));
        QCOMPARE(f.tabla(QStringLiteral("SELECT GROUP_CONCAT(IDREQUISITO) FROM ORDEN_COMPRA_REQUISITOS WHERE NUMERO=?"), {n})
                     .valor(0, 0).str(), QStringLiteral("1"));
        QVERIFY(ed->hayCambios());
        // The same tab again is no reload.
        f.olvidarComandos();
        // F6 again on the same tab sends no command, so the loaded list is kept.
        QTest::keyClick(ed->lvDocumentos, Qt::Key_F6);
        QVERIFY(f.comandos().isEmpty());
    }

    void agregarModificarYEliminarFletes() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        auto* ed = apoyo::Editor(n);
        QTest::keyClick(ed->cSalida, Qt::Key_F8);
        // One row is the header only; after the add, the freight sits in row 1.
        QCOMPARE(ed->vsFlete->Rows(), 1);
        // With no freight row, modify and delete do nothing. The editor stays enabled and no
        // message is shown.
        QTest::mouseClick(ed->cFleteModi, Qt::LeftButton);  // an empty grid: nothing to change or delete
        QTest::mouseClick(ed->cFleteDel, Qt::LeftButton);
        QVERIFY(ed->isEnabled() && f.seam.mensajes.isEmpty());

        QTest::mouseClick(ed->cFleteAdd, Qt::LeftButton);
        auto* fl = Fletes();
        QVERIFY(fl);
        QVERIFY(!ed->isEnabled());
        // A new freight starts as land freight and not included.
        QVERIFY(fl->opTerrestre->isChecked() && fl->opNo->isChecked());
        f.olvidarComandos();
        // Storing without a carrier shows an error titled "Error", sends nothing and keeps the
        // window open.
        QTest::mouseClick(fl->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("El transporte es obligatorio")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(f.comandos().isEmpty() && fl->isVisible());

        Elegir(fl->IdTransporte, QStringLiteral("AAA TRANSPORTES DE PRUEBA"));
        QTest::mouseClick(fl->btActualizar, Qt::LeftButton);
        // Option '11' adds the freight. The carrier id comes from the chosen name; currency and
        // destination stay empty, T and N come from the defaults, and Valor is 0.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")),
                 QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @Opcion='11', @Numero=%1, @IdTransporte='901', "
                                            "@IdMoneda='', @DestinoCubierto='', @TipoFlete='T', @Incluido='N', "
                                            "@IdUsuario='ana', @Valor=0").arg(n)});
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->vsFlete->Rows(), 2);
        QCOMPARE(ed->vsFlete->TextMatrix(1, 2), QStringLiteral("AAA TRANSPORTES DE PRUEBA"));
        QCOMPARE(ed->vsFlete->TextMatrix(1, 7), QStringLiteral("No"));
        // Storing a freight does not count as a change to the order.
        QVERIFY(!ed->hayCambios());

        // Change it: the line is read back, then stored under the same id.
        const QString id = ed->vsFlete->TextMatrix(1, 1);
        ed->vsFlete->setRow(1);
        QTest::mouseClick(ed->cFleteModi, Qt::LeftButton);
        fl = Fletes();
        QVERIFY(fl);
        QCOMPARE(fl->IdTransporte->Text(), QStringLiteral("AAA TRANSPORTES DE PRUEBA"));
        QCOMPARE(fl->IdUsuarioCrea->text(), QStringLiteral("ana"));
        fl->opMaritimo->setChecked(true);
        fl->opSi->setChecked(true);
        Elegir(fl->IdMoneda, QStringLiteral("DOLARES"));
        // The apostrophe is doubled in the command text, "PUERTO D''ORO", so it stays inside the
        // quoted value.
        QTest::keyClicks(fl->Destino, QStringLiteral("PUERTO D'ORO"));
        // "1,250.50" with its thousands separator is sent as 1250.5 and shown in the grid as
        // "1,250.5".
        fl->Valor->setText(QStringLiteral("1,250.50"));
        f.olvidarComandos();
        QTest::mouseClick(fl->btActualizar, Qt::LeftButton);
        // Option '12' stores the change under the same @IdTabla read above.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).value(0),
                 QStringLiteral("Exec ruxSetOrdenesCompra @Opcion='12', @Numero=%1, @IdTabla=%2, @IdTransporte='901', "
                                "@IdMoneda='USD', @DestinoCubierto='PUERTO D''ORO', @TipoFlete='M', @Incluido='S', "
                                "@IdUsuario='ana', @Valor=1250.5").arg(n).arg(id));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->vsFlete->TextMatrix(1, 3), QStringLiteral("MARITIMO"));
        QCOMPARE(ed->vsFlete->TextMatrix(1, 5), QStringLiteral("1,250.5"));
        QCOMPARE(ed->vsFlete->TextMatrix(1, 7), QStringLiteral("Si"));

        // "Salir" stores nothing.
        QTest::mouseClick(ed->cFleteModi, Qt::LeftButton);
        fl = Fletes();
        fl->Valor->setText(QStringLiteral("1"));
        f.olvidarComandos();
        // btRegresar closes the editor without storing the changed value.
        QTest::mouseClick(fl->btRegresar, Qt::LeftButton);
        QVERIFY(esperarActiva(ed));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).isEmpty());

        // The seam's respuestas queue answers the next confirmation. No here sends no delete. With
        // the queue empty, the second click goes on to delete.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::mouseClick(ed->cFleteDel, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Desea eliminar esta linea de Flete"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).isEmpty());
        QTest::mouseClick(ed->cFleteDel, Qt::LeftButton);
        // Option '13' deletes by @IdTabla, and the grid goes back to its header row.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")),
                 QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @Opcion='13', @IdUsuario='ana', @IdTabla=%1").arg(id)});
        QCOMPARE(ed->vsFlete->Rows(), 1);
    }
};

ORV_TEST(TestRequisitosFletes)
#include "test_requisitos_fletes.moc"
