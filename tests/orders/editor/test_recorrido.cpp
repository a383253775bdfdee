// The road of a typical request: the list opens the order, the buyer adds a
// line through the picker and the line editor, requests the authorization,
// and the list shows the new state when the editor closes.
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "apoyo.h"
#include "core/menu.h"
#include "orders/frmMov_OCAlertaCuota.h"
#include "orders/frmMov_OcoArtCon.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesCon.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/statusbar.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestRecorrido : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    // Drives one order from the list into the editor, adds a line through the picker and the line
    // editor, requests authorization, and checks that the list shows the new state and that the
    // log holds the reason.
    void deLaListaALaSolicitudYDeVuelta() {
        Fixture f;
        // apoyo::Orden creates the order and returns its number n, which is used later to find its
        // row in the list and to query ORDEN_COMPRA_LOG.
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        auto* lista = dynamic_cast<frmMov_OrdenesCon*>(f.abrir(QStringLiteral("frmMov_OrdenesCon")));
        QVERIFY(lista);
        auto* tipo = ctl<QComboBox>(lista, QStringLiteral("TipoOrden"));
        auto* estado = ctl<QComboBox>(lista, QStringLiteral("cbEstado"));
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("E"), Qt::MatchStartsWith));
        // setCurrentIndex alone does not emit QComboBox::activated, since Qt emits that signal
        // only for user interaction, so it is emitted by hand to make the list react as if the
        // buyer had chosen the type.
        emit tipo->activated(tipo->currentIndex());  // picked by the buyer
        estado->setCurrentIndex(estado->findText(QStringLiteral("T"), Qt::MatchStartsWith));
        // No activated signal is emitted for the state combo, so GetOrdenes is called directly to
        // reload the rows with both filters applied.
        lista->GetOrdenes();
        // Rereads the rows on every call, because the list reloads after the editor closes. It
        // matches column 0 against n as a decimal string and returns -1 when the order is not
        // listed.
        auto fila = [&] {
            const auto& filas = lista->ordenes()->filas();
            for (int r = 0; r < filas.size(); ++r)
                if (filas[r].value(0) == QString::number(n)) return r;
            return -1;
        };
        QVERIFY(fila() >= 0);
        lista->SeleccionarFila(fila());
        lista->AbrirOrden();
        auto* ed = frmMov_OrdenesData::abierta();
        QVERIFY(ed && esperarActiva(ed));
        // While the editor is open the list stays disabled; after the request below it must be
        // enabled again.
        QVERIFY(!lista->isEnabled());

        QTest::keyClick(ed->cSalida, Qt::Key_F5);
        // F5 goes to cSalida first. Insert on the lines grid lvData then opens the article picker.
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = dynamic_cast<frmMov_OcoArtCon*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon")));
        QVERIFY(picker && esperarActiva(picker));
        // Return filters the articles by the typed text, and Down moves into the results. Return
        // on the article and then on its presentation opens the line editor.
        QTest::keyClicks(picker->Articulo, QStringLiteral("FRIJOL DE PRUEBA"));
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        QTest::keyClick(picker->Articulo, Qt::Key_Down);
        QTest::keyClick(picker->lvArticulos, Qt::Key_Return);
        QTest::keyClick(picker->lvPresentaciones, Qt::Key_Return);
        auto* linea = dynamic_cast<frmMov_OcoArtData*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        QVERIFY(linea && esperarActiva(linea));
        // Focus is moved into each field before typing, as a user would do. Return on Precio
        // stores the line and hands activity back to ed.
        linea->Cantidad->setFocus();
        QTest::keyClicks(linea->Cantidad, QStringLiteral("25"));
        linea->Precio->setFocus();
        QTest::keyClicks(linea->Precio, QStringLiteral("9.75"));
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->lvData->ListItems(), 1);

        // The seam's entradas queue answers the next input prompt. This text is the reason that
        // must reach the log below with the "MODIFICACION: " prefix.
        f.seam.entradas.enqueue(QStringLiteral("ORDEN LISTA PARA AUTORIZAR"));
        // Requesting authorization closes the editor. The checks below expect the list to be
        // active and enabled, no editor open, and column 4 of the order's row showing "S".
        QTest::mouseClick(ed->cSolicitar, Qt::LeftButton);
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        QVERIFY(!frmMov_OrdenesData::abierta());
        QVERIFY(fila() >= 0);
        QCOMPARE(lista->ordenes()->filas()[fila()].value(4), QStringLiteral("S"));
        // Exactly one log row must exist for this order with the prefixed reason, so the request
        // is logged once.
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA_LOG WHERE NUMERO=? AND LOGT=?"),
                         {n, QStringLiteral("MODIFICACION: ORDEN LISTA PARA AUTORIZAR")}).valor(0, 0).entero(), 1);
    }

    // The whole road on a real screen (ORVANTA_CAPTURAS names the folder of
    // the screenshots; run under Xvfb with the xcb platform): every window
    // stands inside the available screen area.
    void capturasDelRecorrido() {
        // Without the folder variable the test is skipped, so ordinary runs never need a display.
        const QString carpeta = qEnvironmentVariable("ORVANTA_CAPTURAS");
        if (carpeta.isEmpty()) QSKIP("ORVANTA_CAPTURAS not set");
        Fixture f;
        // availableGeometry excludes the areas the desktop reserves, so a window passes only if it
        // fits in the usable part of the screen.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Waits 300 ms so windows can settle, then checks that each visible top-level window lies
        // inside area. Menus and combo popups are left out. It then saves a grab of the whole
        // screen (window id 0) as <nombre>.png in carpeta. A failing window reports its shot name,
        // objectName and frame x,y widthxheight.
        auto foto = [&](const QString& nombre) {
            QTest::qWait(300);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isWindow() && !w->inherits("QMenu") && !w->inherits("QComboBoxPrivateContainer"))
                    QVERIFY2(area.contains(w->frameGeometry()),
                             qPrintable(QStringLiteral("%1 %2: %3,%4 %5x%6").arg(nombre, w->objectName())
                                            .arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                                            .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(carpeta + QLatin1Char('/') + nombre + ".png"));
        };
        auto* login = f.abrir(QStringLiteral("fLogin"));
        foto(QStringLiteral("01_login"));
        // Each window is hidden after its shot so it does not show in the later captures.
        login->hide();
        auto* menu = f.abrir<frmMenu>(QStringLiteral("frmMenu"));
        // The status bar panels get display text only for the screenshot.
        menu->SBMain->setPanel(1, QStringLiteral("ANA LUCIA MENDEZ"));
        menu->SBMain->setPanel(2, QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL)"));
        foto(QStringLiteral("02_menu"));
        menu->hide();
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        apoyo::Linea(f, n, 9003, 5, 9.5);
        auto* lista = dynamic_cast<frmMov_OrdenesCon*>(f.abrir(QStringLiteral("frmMov_OrdenesCon")));
        auto* estado = ctl<QComboBox>(lista, QStringLiteral("cbEstado"));
        // Index 3 is chosen and activated emitted by hand, for the same reason as in the first
        // test.
        estado->setCurrentIndex(3);
        emit estado->activated(3);
        foto(QStringLiteral("03_lista"));
        // cNuevo opens frmMov_OrdenesNew, which is captured and closed without saving.
        QTest::mouseClick(ctl<QToolButton>(lista, QStringLiteral("cNuevo")), Qt::LeftButton);
        auto* nueva = Ventanas::cargada(QStringLiteral("frmMov_OrdenesNew"));
        QVERIFY(nueva && esperarActiva(nueva));
        foto(QStringLiteral("04_nueva"));
        nueva->close();
        QVERIFY(esperarActiva(lista));
        // The editor is opened directly for n. The list is then disabled by hand to match the
        // state it has when it opens the editor itself.
        auto* ed = apoyo::Editor(n);
        lista->setEnabled(false);
        foto(QStringLiteral("05_editor"));
        QTest::keyClick(ed->cSalida, Qt::Key_F5);
        foto(QStringLiteral("06_lineas"));
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = dynamic_cast<frmMov_OcoArtCon*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon")));
        QVERIFY(picker && esperarActiva(picker));
        QTest::keyClicks(picker->Articulo, QStringLiteral("ARROZ DE PRUEBA"));
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        QTest::keyClick(picker->Articulo, Qt::Key_Down);
        foto(QStringLiteral("07_picker"));
        QTest::keyClick(picker->lvArticulos, Qt::Key_Return);
        QTest::keyClick(picker->lvPresentaciones, Qt::Key_Return);
        auto* linea = dynamic_cast<frmMov_OcoArtData*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        QVERIFY(linea && esperarActiva(linea));
        linea->Cantidad->setFocus();
        QTest::keyClicks(linea->Cantidad, QStringLiteral("90"));
        linea->Precio->setFocus();
        QTest::keyClicks(linea->Precio, QStringLiteral("12"));
        foto(QStringLiteral("08_linea"));
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // In this run, Return on the line editor brings up frmMov_OCAlertaCuota. It must be closed
        // before ed is active again.
        auto* alerta = Ventanas::cargada(QStringLiteral("frmMov_OCAlertaCuota"));
        QVERIFY(alerta && esperarActiva(alerta));
        foto(QStringLiteral("09_alerta"));
        alerta->close();
        QVERIFY(esperarActiva(ed));
        // The reason prompt is built and shown only to be photographed, then hidden without an
        // answer.
        auto motivo = CrearInputBox(QStringLiteral("Motivo"), QStringLiteral("Ingrese el motivo de las modificaciones"),
                                    QString(), ed);
        motivo->show();
        foto(QStringLiteral("10_motivo"));
        motivo->hide();
        ed->close();
        QVERIFY(esperarActiva(lista));
        // The state filter is reset to index 0 before cLog opens frmMov_OrdenCompraLog for the
        // last shot.
        estado->setCurrentIndex(0);
        emit estado->activated(0);
        QTest::mouseClick(ctl<QToolButton>(lista, QStringLiteral("cLog")), Qt::LeftButton);
        auto* log = Ventanas::cargada(QStringLiteral("frmMov_OrdenCompraLog"));
        QVERIFY(log && esperarActiva(log));
        foto(QStringLiteral("11_log"));
    }
};

ORV_TEST(TestRecorrido)
#include "test_recorrido.moc"
