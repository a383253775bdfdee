// The order editor as a buyer meets it: the header as loaded, locked outside
// state P, the save on closing with the reason of the modification, the keys.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "apoyo.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/tabs.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

// Tests of the order editor, opened by apoyo::Editor on orders made by apoyo::Orden. They cover
// the header as shown, the lock that each state applies, the save on closing with its reason
// prompt, the saved column widths and the keys.
class TestOrdenEditor : public QObject {
    Q_OBJECT
private slots:
    // Before each case, sets agency 01 as the central agency and client variant 1. Cases that need
    // another variant call Instalacion again afterwards.
    void init() { apoyo::Instalacion(); }

    // A local order (type L) of supplier P0001 in state P. The header shows codes as descriptions
    // or initials and keeps the id in Tag, for example FOB with Tag 904.
    void muestraElEncabezadoYNoGrabaSinCambios() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("L"), QStringLiteral("P"), QStringLiteral("P0001"));
        auto* ed = apoyo::Editor(n);
        QCOMPARE(ed->Estado->text(), QStringLiteral("P - En Proceso"));
        QCOMPARE(ed->Proveedor->text(), QStringLiteral("ALIMENTOS DEL PACIFICO, S.A."));
        QCOMPARE(Tag(ed->Proveedor), QStringLiteral("P0001"));
        QCOMPARE(ed->Tipo->text(), QStringLiteral("L"));
        QCOMPARE(ed->IdTC->text(), QStringLiteral("FOB"));
        QCOMPARE(Tag(ed->IdTC), QStringLiteral("904"));
        QCOMPARE(ed->IdTp->text(), QStringLiteral("CREDITO 30 DIAS PRUEBA"));
        // The currency text pads the code to five characters before the name. A save later sends
        // @IDMONEDA='USD  ' with the same padding.
        QCOMPARE(ed->cbMoneda->currentText(), QStringLiteral("USD   - DOLARES"));
        QCOMPARE(ed->TipoContenedor->Text(), QStringLiteral("Contenedor Completo"));
        QVERIFY(ed->ChkIVA->isEnabled() && ed->ChkIVA->isChecked());
        QCOMPARE(ed->IdPaf->text(), QStringLiteral("PUERTO QUETZAL PRUEBA"));
        // FDP is stored as 2026-03-15 and shows as day-month-year, 15-03-2026.
        QCOMPARE(ed->FDP->Text(), QStringLiteral("15-03-2026"));
        QVERIFY(ed->fGenerales->isEnabled());
        QVERIFY(ed->cSolicitar->isEnabled());
        for (QToolButton* b : {ed->cReactivar, ed->cAnular, ed->cHistorial, ed->cAutorizar, ed->cRechazar})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));

        // Closing with no change must send no ruxSetOrdenesCompra and raise no message or prompt.
        f.olvidarComandos();
        ed->close();
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).isEmpty());
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    void cadaEstadoBloqueaYApagaSusBotones_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("apagados");
        // Each row gives a state, the caption expected in Estado, and the buttons switched off in
        // that state. cReactivar appears in no list, so it is expected enabled in all of these
        // states, although it is off in state P. The unknown state F leaves every button on and
        // the caption at "Fecha:".
        QTest::newRow("S") << "S" << "S - Solicitando Autorizacion" << QStringList{"cSolicitar", "cAnular", "cHistorial"};
        QTest::newRow("A") << "A" << "A - Autorizada" << QStringList{"cSolicitar", "cAutorizar", "cRechazar"};
        QTest::newRow("D") << "D" << "D - Denegada" << QStringList{"cSolicitar", "cAutorizar", "cRechazar"};
        QTest::newRow("N") << "N" << "N - Anulada"
                           << QStringList{"cSolicitar", "cAnular", "cHistorial", "cAutorizar", "cRechazar"};
        QTest::newRow("H") << "H" << "H - En Historial"
                           << QStringList{"cSolicitar", "cAnular", "cHistorial", "cAutorizar", "cRechazar"};
        QTest::newRow("otro") << "F" << "Fecha:" << QStringList{};
    }
    void cadaEstadoBloqueaYApagaSusBotones() {
        QFETCH(QString, estado);
        QFETCH(QString, caption);
        QFETCH(QStringList, apagados);
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), estado);
        auto* ed = apoyo::Editor(n);
        QCOMPARE(ed->Estado->text(), caption);
        // Each of the six buttons must be enabled exactly when it is not in the row's list.
        for (const char* b : {"cSolicitar", "cReactivar", "cAnular", "cHistorial", "cAutorizar", "cRechazar"})
            QCOMPARE(ctl<QToolButton>(ed, QString::fromLatin1(b))->isEnabled(), !apagados.contains(QString::fromLatin1(b)));
        QVERIFY(ed->cSalida->isEnabled());
        // Locked: the general fields, the notes and the required documents;
        // freight, dates and the lines' buttons stay usable.
        QVERIFY(!ed->fGenerales->isEnabled());
        QVERIFY(!ed->nInterna->isEnabled() && !ed->nProveedor->isEnabled() && !ed->lvDocumentos->isEnabled());
        QVERIFY(ed->DiasLibres->isEnabled() && ed->ETAR->isEnabled() && ed->cFleteAdd->isEnabled());
        QVERIFY(ed->cLimpiar->isEnabled() && ed->cExportar->isEnabled());
    }

    void cerrarConCambiosPideElMotivoYGraba_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<bool>("pregunta");
        // An order opened from the list asks for a reason. A Tag of "N" (just created) or
        // installation 23 saves without asking and sends an empty @SLOG.
        QTest::newRow("abierta de la lista") << QString() << 1 << true;
        QTest::newRow("recien creada") << QStringLiteral("N") << 1 << false;
        QTest::newRow("instalacion 23") << QString() << 23 << false;
    }
    void cerrarConCambiosPideElMotivoYGraba() {
        QFETCH(QString, tag);
        QFETCH(int, cliente);
        QFETCH(bool, pregunta);
        Fixture f;
        apoyo::Instalacion(cliente);
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"));
        auto* ed = apoyo::Editor(n, tag);
        ed->Destino->clear();
        QTest::keyClicks(ed->Destino, QStringLiteral("bodega o'brien"));  // typed letters become upper case
        // Queues the answer that the seam gives to the input prompt. It is queued before close
        // because the prompt is raised during close.
        f.seam.entradas.enqueue(QStringLiteral("CAMBIO DE DESTINO"));
        ed->close();

        QCOMPARE(f.seam.mensajes.size(), pregunta ? 1 : 0);
        if (pregunta) {
            QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("Motivo"));
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Ingrese el motivo de las modificaciones"));
        }
        const QStringList h = f.comandosCon(QStringLiteral("ruxSetOrdenesCompra"));
        QCOMPARE(h.size(), 1);
        // The expected command has the apostrophe doubled, IVA sent as 'N' for this export order
        // (stored 'S'), the padded currency, and @SLOG prefixed with "MODIFICACION: " only when a
        // reason was asked.
        QCOMPARE(h[0], QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='H', @NUMERO=%1, @IDTC=904, "
                                      "@DESTINO='BODEGA O''BRIEN', @IDTP=905, @IDPAIS='CN', @IDMONEDA='USD  ', "
                                      "@INVOICE='FAC-77', @NINTERNA='NOTA INTERNA', @NPROVEEDOR='', @IVA='N', "
                                      "@DIAS_LIBRES=14, @TIPOCONTENEDOR=1, @IDPAF=901, @IDUSUARIO='ana', @SLOG='%2', "
                                      "@FDP='2026-03-15'")
                           .arg(n)
                           .arg(pregunta ? QStringLiteral("MODIFICACION: CAMBIO DE DESTINO") : QString()));
        QCOMPARE(f.tabla(QStringLiteral("SELECT DESTINO FROM ORDEN_COMPRA WHERE NUMERO=?"), {n}).valor(0, 0).str(),
                 QStringLiteral("BODEGA O'BRIEN"));
        const QString log = f.tabla(QStringLiteral("SELECT LOGT FROM ORDEN_COMPRA_LOG WHERE NUMERO=? ORDER BY IDLOG DESC"),
                                    {n}).valor(0, 0).str();
        // With no reason asked, the log row falls back to "MODIFICACION DEL ENCABEZADO".
        QCOMPARE(log, pregunta ? QStringLiteral("MODIFICACION: CAMBIO DE DESTINO") : QStringLiteral("MODIFICACION DEL ENCABEZADO"));
    }

    // A change to the currency alone, or to the ETA alone, still counts as a change and is saved
    // on closing.
    void soloLaMonedaOSoloElEtaRequeridoTambienSeGraban() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"));
        {
            auto* ed = apoyo::Editor(n);
            ed->cbMoneda->setFocus();
            const int antes = ed->cbMoneda->currentIndex();
            QTest::keyClick(ed->cbMoneda, Qt::Key_Up);
            QTest::keyClick(ed->cbMoneda, Qt::Key_G);  // typed letters do not pick a currency
            // Up moves one item back and G changes nothing, so the index ends at antes - 1, and
            // GTQ is what gets stored.
            QCOMPARE(ed->cbMoneda->currentIndex(), antes - 1);
            ed->close();
        }
        QCOMPARE(f.tabla(QStringLiteral("SELECT IDMONEDA FROM ORDEN_COMPRA WHERE NUMERO=?"), {n}).valor(0, 0).str(),
                 QStringLiteral("GTQ"));
        // Lets the pending events of the closed editor run before it is obtained again. Clearing
        // the commands then leaves only the second save to count.
        QApplication::processEvents();
        f.olvidarComandos();
        {
            auto* ed = apoyo::Editor(n);
            // Tab 5 holds ETAR. Typing 20042026 gives 20-04-2026, which is stored as 2026-04-20.
            ed->sTab->setTab(5);
            ed->ETAR->setFocus();
            QTest::keyClicks(ed->ETAR, QStringLiteral("20042026"));
            ed->close();
        }
        QCOMPARE(f.comandosCon(QStringLiteral("@OPCION='H'")).size(), 1);
        QCOMPARE(f.tabla(QStringLiteral("SELECT ETAR FROM ORDEN_COMPRA WHERE NUMERO=?"), {n}).valor(0, 0).str(),
                 QStringLiteral("2026-04-20"));
    }

    void elMotivoSeCortaADoscientosCaracteres() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"));
        auto* ed = apoyo::Editor(n);
        // Typing one letter into the invoice is enough to count as a change and trigger the reason
        // prompt.
        QTest::keyClicks(ed->Invoice, QStringLiteral("X"));
        f.seam.entradas.enqueue(QString(250, QLatin1Char('a')));
        ed->close();
        const QString slog = f.tabla(QStringLiteral("SELECT LOGT FROM ORDEN_COMPRA_LOG WHERE NUMERO=? ORDER BY IDLOG DESC"),
                                     {n}).valor(0, 0).str();
        // The 250-letter reason is cut so the whole log text is 200 characters. The 14-character
        // prefix "MODIFICACION: " leaves room for 186 letters.
        QCOMPARE(slog.size(), 200);
        QVERIFY(slog.startsWith(QStringLiteral("MODIFICACION: aaa")));
    }

    void unaOrdenNoLocalNoLlevaIva() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"));  // stored with IVA 'S'
        auto* ed = apoyo::Editor(n);
        // An export order stored with IVA 'S' shows the box disabled and unticked, and its save
        // sends 'N'.
        QVERIFY(!ed->ChkIVA->isEnabled() && !ed->ChkIVA->isChecked());
        // Tab 4 holds DiasLibres, so it is shown before the field is focused.
        ed->sTab->setTab(4);
        ed->DiasLibres->setFocus();
        ed->DiasLibres->selectAll();
        QTest::keyClick(ed->DiasLibres, Qt::Key_Backspace);
        ed->close();  // the empty free days leave as 0
        QVERIFY(f.comandosCon(QStringLiteral("@OPCION='H'")).value(0).contains(QStringLiteral("@IVA='N', @DIAS_LIBRES=0,")));
    }

    void lasTeclasDeFuncionEligenLaPestana_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("foco");
        // F4 to F9 pick tabs 0 to 5. The focus column names the control that must get the focus;
        // it is empty for tabs 0 and 4, where no focus is checked.
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << QString();
        QTest::newRow("F5") << int(Qt::Key_F5) << 1 << QStringLiteral("lvData");
        QTest::newRow("F6") << int(Qt::Key_F6) << 2 << QStringLiteral("lvDocumentos");
        QTest::newRow("F7") << int(Qt::Key_F7) << 3 << QStringLiteral("nInterna");
        QTest::newRow("F8") << int(Qt::Key_F8) << 4 << QString();
        QTest::newRow("F9") << int(Qt::Key_F9) << 5 << QStringLiteral("FDP");
    }
    void lasTeclasDeFuncionEligenLaPestana() {
        QFETCH(int, tecla);
        QFETCH(int, tab);
        QFETCH(QString, foco);
        Fixture f;
        auto* ed = apoyo::Editor(apoyo::Orden(f));
        // Starts on a different tab from the expected one (3 when 0 is expected, otherwise 0), so
        // the key must actually switch tabs.
        ed->sTab->setTab(tab == 0 ? 3 : 0);
        ed->cSalida->setFocus();
        // The key goes to the exit button, not to a field, so the editor itself must handle it.
        QTest::keyClick(ed->cSalida, Qt::Key(tecla));
        QCOMPARE(ed->sTab->Tab(), tab);
        // QTRY_COMPARE retries until the focus arrives or the wait runs out.
        if (!foco.isEmpty()) QTRY_COMPARE(QApplication::focusWidget()->objectName(), foco);
    }

    void losAnchosDeLasLineasSeGuardanPorUsuario() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        auto* ed = apoyo::Editor(n);
        ed->lvData->setAnchoColumna(0, 900);  // even widened, the line id stays hidden
        ed->lvData->setAnchoColumna(2, 3000);
        ed->close();
        const QString ini = ArchivoPrograma(QStringLiteral("QvConfig.Ini"));
        // Widths go to QvConfig.Ini under the section "<user>-OCDA", with keys counted from 1. So
        // column 0 is C1 and column 2 is C3. C1 stays 0 even after being set to 900.
        QCOMPARE(LeerINI(ini, QStringLiteral("ana-OCDA"), QStringLiteral("C1")), QStringLiteral("0"));
        QCOMPARE(LeerINI(ini, QStringLiteral("ana-OCDA"), QStringLiteral("C3")), QStringLiteral("3000"));
        QApplication::processEvents();
        ed = apoyo::Editor(n);
        // A reopened editor reads the widths back: 3000 for column 2, and column 0 still hidden.
        QCOMPARE(ed->lvData->AnchoColumna(2), 3000);
        QCOMPARE(ed->lvData->AnchoColumna(0), 0);
    }

    // Enter and Esc move on from the tax check box and the freight grid too.
    void enterYEscPasanPorLaCasillaYLaGrillaDeFletes() {
        Fixture f;
        auto* ed = apoyo::Editor(apoyo::Orden(f, QStringLiteral("L")));
        QVERIFY(ed->ChkIVA->isEnabled());
        const bool marcada = ed->ChkIVA->isChecked();
        // The freight grid lives on tab 4, so F8 is pressed first to show it before it can take
        // the focus.
        for (QWidget* campo : std::initializer_list<QWidget*>{ed->ChkIVA, ed->vsFlete}) {
            if (campo == ed->vsFlete) QTest::keyClick(ed->cSalida, Qt::Key_F8);
            campo->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), campo);
            // Enter must move the focus away from the check box and from the grid. Esc is checked
            // below the same way.
            QTest::keyClick(campo, Qt::Key_Return);
            QTRY_VERIFY(QApplication::focusWidget() != campo);
            campo->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), campo);
            QTest::keyClick(campo, Qt::Key_Escape);
            QTRY_VERIFY(QApplication::focusWidget() != campo);
        }
        QCOMPARE(ed->ChkIVA->isChecked(), marcada);  // Enter moves on, it does not tick the box
    }

    // A header save that fails on closing: the error is shown and the editor
    // stays open with the values as typed; the next closing saves them.
    void unaGrabacionFallidaAlCerrarDejaElEditorAbierto() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"));
        auto* ed = apoyo::Editor(n);
        ed->Destino->clear();
        QTest::keyClicks(ed->Destino, QStringLiteral("BODEGA NUEVA"));
        // A trigger that aborts every update of ORDEN_COMPRA makes the header save fail with
        // "disco lleno".
        f.tabla(QStringLiteral("CREATE TRIGGER prueba_falla BEFORE UPDATE ON ORDEN_COMPRA "
                               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        f.seam.entradas.enqueue(QStringLiteral("CAMBIO"));
        QVERIFY(!ed->close());
        QCOMPARE(f.seam.mensajes.size(), 2);  // the reason, then the error
        QVERIFY(f.seam.mensajes[1].texto.contains(QStringLiteral("disco lleno")));
        // cargada returns the same editor pointer, so the editor was neither unloaded nor
        // replaced.
        QCOMPARE(Ventanas::cargada(QStringLiteral("frmMov_OrdenesData")), ed);
        QCOMPARE(ed->Destino->text(), QStringLiteral("BODEGA NUEVA"));
        QVERIFY(ed->hayCambios());
        f.tabla(QStringLiteral("DROP TRIGGER prueba_falla"));
        // hayCambios is still true, so the next closing asks for a reason again and needs a second
        // queued answer.
        f.seam.entradas.enqueue(QStringLiteral("CAMBIO"));
        QVERIFY(ed->close());
        QCOMPARE(f.tabla(QStringLiteral("SELECT DESTINO FROM ORDEN_COMPRA WHERE NUMERO=?"), {n}).valor(0, 0).str(),
                 QStringLiteral("BODEGA NUEVA"));
    }

    void enterPasaAlSiguienteCampoEnGenerales() {
        Fixture f;
        auto* ed = apoyo::Editor(apoyo::Orden(f));
        ed->Destino->setFocus();
        QTest::keyClick(ed->Destino, Qt::Key_Return);
        // Enter from Destino moves the focus on to IdTp, the next field.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->IdTp));
        QTest::keyClick(ed->IdTp, Qt::Key_A);  // lookup fields take no typing
        QCOMPARE(ed->IdTp->text(), QStringLiteral("CREDITO 30 DIAS PRUEBA"));
        // Esc moves the focus back to the previous field, Destino.
        QTest::keyClick(ed->IdTp, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->Destino));
    }
};

ORV_TEST(TestOrdenEditor)
#include "test_editor.moc"
