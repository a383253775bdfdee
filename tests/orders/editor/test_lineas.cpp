// The lines of an order: the lines tab, the article pickers, the line editor
// and the annual quota alert, driven from the editor as the buyer does.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "apoyo.h"
#include "core/session.h"
#include "orders/frmMov_OCAlertaCuota.h"
#include "orders/frmMov_OCoArtCon2.h"
#include "orders/frmMov_OcoArtCon.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesVerifica.h"
#include "platform/base/ini.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Opens the order's editor and sends F5 to cSalida, the key path to the lines tab. Every helper
// below expects lvData to be the list on screen.
frmMov_OrdenesData* EnLineas(qint64 numero) {
    auto* ed = apoyo::Editor(numero);
    QTest::keyClick(ed->cSalida, Qt::Key_F5);
    return ed;
}

template <class T>
T* Abierta(const char* clase) {
    // Returns null when no window of class clase is loaded, so callers can QVERIFY the pointer.
    // When one is loaded it waits for that window to become active, but returns it whatever the
    // wait gives.
    auto* w = dynamic_cast<T*>(Ventanas::cargada(QString::fromLatin1(clase)));
    if (w) esperarActiva(w);
    return w;
}

// Insert on the lines, a search in the article picker, the first article and
// its first presentation handed to the line editor.
frmMov_OcoArtData* NuevaLinea(frmMov_OrdenesData* ed, const QString& busqueda) {
    // Insert on the lines list opens the article picker. Its Articulo field takes the search text,
    // and Return runs the search.
    QTest::keyClick(ed->lvData, Qt::Key_Insert);
    auto* picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
    if (!picker) return nullptr;
    QTest::keyClicks(picker->Articulo, busqueda);
    QTest::keyClick(picker->Articulo, Qt::Key_Return);
    // Down moves to the first article and lists its presentations. If none are listed, the search
    // found nothing usable and the helper returns null instead of opening the line editor.
    QTest::keyClick(picker->Articulo, Qt::Key_Down);
    if (picker->lvPresentaciones->ListItems() == 0) return nullptr;
    // Return on the article and then on the presentation hands both to the line editor, which
    // Abierta returns once it is active.
    QTest::keyClick(picker->lvArticulos, Qt::Key_Return);
    QTest::keyClick(picker->lvPresentaciones, Qt::Key_Return);
    return Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
}

void Escribir(QLineEdit* campo, const QString& texto) {
    // Selecting everything and erasing it first makes the typed text replace what the field
    // showed, including formatted values such as "1,500.00". The text arrives as keystrokes, so
    // the field's key handling runs as it does for a buyer.
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

// A key as the buyer presses it: it goes to whatever has the keyboard.
void Pulsar(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget(), tecla); }

// The ways a window of the lines hands the editor back.
enum class Regreso { Nueva, NuevaEan, SobreLaCuota, Cambio, CambioAbandonado, NuevaAbandonada, PickerCerrado, Verificador };

}  // namespace

// The lines tab and the windows it opens. init restores the default installation before each case,
// since several cases switch to installation 23.
class TestLineasOrden : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    void listaLasLineasConSusFormatos() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        // Quantity 1500 and price 12.34567 exercise the formats: the quantity gets a thousands
        // separator and two decimals, and the price is rounded to four decimals.
        apoyo::Linea(f, n, 9001, 1500, 12.34567);
        const qint64 sinPresentacion = apoyo::Linea(f, n, 9003, 2, 9.5);
        // With its presentation cleared, the second line shows "Error" in both the list (column 3)
        // and the grid (column 4).
        f.tabla(QStringLiteral("UPDATE ORDEN_COMPRA_DET SET PRESENTACION = NULL, IDPRESENTACION = NULL WHERE IDTABLA = ?"),
                {sinPresentacion});
        auto* ed = EnLineas(n);
        QCOMPARE(ed->lvData->ListItems(), 2);
        QTreeWidgetItem* a = ed->lvData->Item(1);
        QCOMPARE(a->text(1), QStringLiteral("TST-1"));
        QCOMPARE(a->text(6), QStringLiteral("1,500.00"));
        QCOMPARE(a->text(7), QStringLiteral("12.3457"));
        QCOMPARE(a->text(9), QStringLiteral("1006.30.99"));
        QCOMPARE(ed->lvData->Item(2)->text(3), QStringLiteral("Error"));
        // The grid has a heading row plus one row per line, so two lines give three rows. Column 0
        // of the list is kept at width zero.
        QCOMPARE(ed->vsData->Rows(), 3);
        QCOMPARE(ed->vsData->TextMatrix(1, 1), QStringLiteral("9001"));
        QCOMPARE(ed->vsData->TextMatrix(2, 4), QStringLiteral("Error"));
        QCOMPARE(ed->lvData->AnchoColumna(0), 0);
    }

    void suprimirPreguntaYBorraLaLinea() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        const qint64 id = apoyo::Linea(f, n, 9001, 10, 5);
        apoyo::Linea(f, n, 9003, 20, 5);
        auto* ed = EnLineas(n);
        // The queued No answers only the first question. With the queue empty, the second question
        // goes ahead, and the delete command carries the first line's IDTABLA.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::keyClick(ed->lvData, Qt::Key_Delete);
        QVERIFY(f.comandosCon(QStringLiteral("@OPCION='E'")).isEmpty());
        QTest::keyClick(ed->lvData, Qt::Key_Delete);
        QCOMPARE(f.seam.mensajes.size(), 2);
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("Desea eliminar esta linea?"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Eliminar?"));
        QCOMPARE(f.comandosCon(QStringLiteral("@OPCION='E'")),
                 QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='E', @IDTABLA=%1").arg(id)});
        QCOMPARE(ed->lvData->ListItems(), 1);
        QVERIFY(ed->hayCambios());
    }

    void fueraDeProcesoLasLineasSonDeSoloLectura() {
        Fixture f;
        // State 'S' puts the order out of process.
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("S"));
        apoyo::Linea(f, n, 9001, 10, 5);
        auto* ed = EnLineas(n);
        f.olvidarComandos();
        // Insert, Delete and Return on the list do nothing at all here: no message, no ruxSet
        // call, and the editor stays enabled.
        for (Qt::Key k : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return}) QTest::keyClick(ed->lvData, k);
        QVERIFY(ed->isEnabled());
        QVERIFY(f.seam.mensajes.isEmpty() && f.comandosCon(QStringLiteral("ruxSet")).isEmpty());
        // "Limpiar" is offered in every state: No sends nothing, Yes clears.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::mouseClick(ed->cLimpiar, Qt::LeftButton);
        QVERIFY(f.comandosCon(QStringLiteral("'16'")).isEmpty());
        // On the second click no answer is queued, so it goes ahead. The question is the second
        // message, one '16' command goes out, the list empties, and the editor reports no pending
        // changes.
        QTest::mouseClick(ed->cLimpiar, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes[1].texto, QStringLiteral("Desea eliminar todos los articulos de la orden?"));
        QCOMPARE(f.comandosCon(QStringLiteral("'16'")).size(), 1);
        QCOMPARE(ed->lvData->ListItems(), 0);
        QVERIFY(!ed->hayCambios());
    }

    void unaLineaNuevaPasaPorElPickerYElEditorDeLinea() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        auto* ed = EnLineas(n);
        f.olvidarComandos();
        auto* linea = NuevaLinea(ed, QStringLiteral("prueba"));
        QVERIFY(linea);
        QVERIFY(!ed->isEnabled());
        // An import order lists only the supplier's articles.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetArticulos")).value(0),
                 QStringLiteral("Exec ruxGetArticulos @OPCION='19', @CONSULTA='PRUEBA', @IDPROVEEDOR='P0003'"));
        QCOMPARE(linea->IdArticulo->text(), QStringLiteral("TST-1"));
        QCOMPARE(linea->Presentacion->text(), QStringLiteral("FARDO 10 X 1 LB"));
        QCOMPARE(linea->CODIGO_PROVEEDOR->text(), QStringLiteral("SB-T1"));
        QCOMPARE(linea->IdArancel->text(), QStringLiteral("1006.30.99"));
        // The line editor opens with article, presentation, supplier code and tariff filled in,
        // and with the keyboard on IdArancel.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(linea->IdArancel));

        Escribir(linea->Cantidad, QStringLiteral("1500"));
        Escribir(linea->Precio, QStringLiteral("12.3"));
        // Tab leaves Precio, and leaving reformats both fields: 1500 becomes "1,500.00" and 12.3
        // becomes "12.3000".
        QTest::keyClick(linea->Precio, Qt::Key_Tab);
        QCOMPARE(linea->Cantidad->text(), QStringLiteral("1,500.00"));
        QCOMPARE(linea->Precio->text(), QStringLiteral("12.3000"));
        linea->Cantidad->setFocus();
        QTest::keyClick(linea->Cantidad, Qt::Key_Escape);  // Esc moves back, it does not abandon
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(linea->DESCRIPCION_PROVEEDOR));
        linea->Precio->setFocus();
        f.olvidarComandos();
        // Return in Precio stores the line with option 'C'. It sends the plain numbers 1500 and
        // 12.3 and the tariff id 901 with its Partida.
        QTest::keyClick(linea->Precio, Qt::Key_Return);

        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).value(0),
                 QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='C', @NUMERO=%1, @IDARTICULO='TST-1', "
                                "@IDPRESENTACION=9001, @CANTIDAD=1500, @PRECIO=12.3, @IDUSUARIO='ana', "
                                "@CODPROV='SB-T1', @DESCPROV='TEST RICE 1LB X10', @IdArancel=901, "
                                "@Partida='1006.30.99'").arg(n));
        // 1500 x factor 10 goes over the quota of 1000: the alert waits.
        auto* alerta = Abierta<frmMov_OCAlertaCuota>("frmMov_OCAlertaCuota");
        QVERIFY(alerta);
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetArticulosCuotas")).value(0),
                 QStringLiteral("Exec ruxGetArticulosCuotas @Opcion='04', @IdOC=%1, @IdPresentacion=9001").arg(n));
        // Consumed is 1500 × 10 = 15,000 against a quota of 1000, which is 1,500.00 %. By now the
        // picker is closed, the editor is enabled and already lists the stored line, and the line
        // editor waits disabled.
        QCOMPARE(alerta->lConsumida->text(), QStringLiteral("15,000.0000  1,500.00 %"));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon")));
        QVERIFY(ed->isEnabled());
        QVERIFY(!linea->isEnabled());
        QCOMPARE(ed->lvData->ListItems(), 1);
        // Regresar closes the alert and, with it, the line editor that waited. The editor gets the
        // keyboard back, and the stored price is 12.3.
        QTest::mouseClick(alerta->btRegresar, Qt::LeftButton);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(f.tabla(QStringLiteral("SELECT CANTIDAD, PRECIO FROM ORDEN_COMPRA_DET WHERE NUMERO=?"), {n}).valor(0, 1).num(),
                 12.3);
    }

    // While the alert of a line is open the editor stays usable: a further
    // line gets an editor of its own, and closing the alert takes away only
    // the editor that waited for it and gives back the window in use.
    void otraLineaMientrasLaAlertaEstaAbierta() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        auto* ed = EnLineas(n);
        QPointer<frmMov_OcoArtData> primera = NuevaLinea(ed, QStringLiteral("prueba"));
        QVERIFY(primera);
        Escribir(primera->Cantidad, QStringLiteral("1500"));
        Escribir(primera->Precio, QStringLiteral("12"));
        QTest::keyClick(primera->Precio, Qt::Key_Return);
        auto* alerta = Abierta<frmMov_OCAlertaCuota>("frmMov_OCAlertaCuota");
        QVERIFY(alerta);
        QVERIFY(ed->isEnabled());

        // A second line gets its own line editor, enabled and empty, while the first still waits
        // behind the alert. The picker behind it stays loaded but disabled.
        QPointer<frmMov_OcoArtData> segunda = NuevaLinea(ed, QStringLiteral("prueba"));
        QVERIFY(segunda);
        QVERIFY(segunda != primera);
        QVERIFY(segunda->isEnabled());
        QCOMPARE(segunda->Cantidad->text(), QString());
        QCOMPARE(segunda->IdArticulo->text(), QStringLiteral("TST-1"));
        auto* picker = Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon"));
        QVERIFY(picker && !picker->isEnabled());

        // Regresar removes only the first line editor. The second becomes active, and the order
        // editor stays disabled because a line editor is still open.
        QTest::mouseClick(alerta->btRegresar, Qt::LeftButton);
        QTRY_VERIFY(!primera || !primera->isVisible());
        QVERIFY(segunda && segunda->isVisible() && segunda->isEnabled());
        QVERIFY(esperarActiva(segunda));
        QVERIFY(!ed->isEnabled());
        // The way back is open: the line editor to the picker, the picker to the editor.
        segunda->IdArancel->setFocus();
        QTest::keyClick(segunda->IdArancel, Qt::Key_Escape);
        QVERIFY(esperarActiva(picker));
        QVERIFY(picker->isEnabled());
        QTest::keyClick(ctl<QLineEdit>(picker, QStringLiteral("Articulo")), Qt::Key_Escape);
        QVERIFY(esperarActiva(ed));
        QVERIFY(ed->isEnabled());
        QCOMPARE(ed->lvData->ListItems(), 1);
    }

    // The editor stays usable beside the quota alert: where the buyer moved
    // the keyboard meanwhile, it stays when the alert closes.
    void laAlertaDejaElTecladoDondeQuedo() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        auto* ed = EnLineas(n);
        auto* linea = NuevaLinea(ed, QStringLiteral("ARROZ DE PRUEBA"));
        QVERIFY(linea);
        Escribir(linea->Cantidad, QStringLiteral("1500"));
        Escribir(linea->Precio, QStringLiteral("12"));
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        auto* alerta = Abierta<frmMov_OCAlertaCuota>("frmMov_OCAlertaCuota");
        QVERIFY(alerta);
        // While the alert is open the buyer returns to the editor: the lines list has the focus,
        // and F7 moves it to nInterna on tab 3.
        ed->activateWindow();
        QVERIFY(esperarActiva(ed));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->lvData));
        Pulsar(Qt::Key_F7);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->nInterna));
        alerta->activateWindow();
        QVERIFY(esperarActiva(alerta));
        // Closing the alert reactivates the editor without moving the keyboard: the focus stays on
        // nInterna and the tab stays 3.
        QTest::mouseClick(alerta->btRegresar, Qt::LeftButton);
        QVERIFY(esperarActiva(ed));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->nInterna));
        QCOMPARE(ed->sTab->Tab(), 3);
    }

    // Each open alert keeps the line editor that stored its line, loaded and
    // disabled, until that alert closes, in any way; then the order editor
    // has the focus again.
    void cadaAlertaGuardaSuEditorDeLinea() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        auto* ed = EnLineas(n);
        QPointer<frmMov_OcoArtData> lineas[2];
        QPointer<frmMov_OCAlertaCuota> alertas[2];
        // Each pass stores a line over the quota, so each gets its own alert, and the editor stays
        // enabled between them.
        for (int i = 0; i < 2; ++i) {
            lineas[i] = NuevaLinea(ed, QStringLiteral("prueba"));
            QVERIFY(lineas[i]);
            Escribir(lineas[i]->Cantidad, QStringLiteral("1500"));
            Escribir(lineas[i]->Precio, QStringLiteral("12"));
            QTest::keyClick(lineas[i]->Precio, Qt::Key_Return);
            alertas[i] = Abierta<frmMov_OCAlertaCuota>("frmMov_OCAlertaCuota");
            QVERIFY(alertas[i]);
            QVERIFY(ed->isEnabled());
        }
        QVERIFY(alertas[0] != alertas[1]);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(alertas[i] && alertas[i]->isVisible());
            QVERIFY(lineas[i] && lineas[i]->isVisible() && !lineas[i]->isEnabled());
        }
        // Closing the first alert by its close box removes its line editor just as Regresar does.
        // The other line editor keeps waiting, disabled.
        alertas[0]->close();  // its close box
        QTRY_VERIFY(!lineas[0] || !lineas[0]->isVisible());
        QVERIFY(lineas[1] && lineas[1]->isVisible() && !lineas[1]->isEnabled());
        QVERIFY(esperarActiva(ed));
        QTest::mouseClick(alertas[1]->btRegresar, Qt::LeftButton);
        QTRY_VERIFY(!lineas[1] || !lineas[1]->isVisible());
        QVERIFY(esperarActiva(ed));
        // Both lines were stored before their alerts opened, so two lines are listed.
        QCOMPARE(ed->lvData->ListItems(), 2);
    }

    // The rows sit on each side of the thresholds. Below 75 % gives one colour, 75 % up to just
    // under 100 % another, and 100 % and above a third. Available is 1000 minus consumed, so 1200
    // consumed leaves -200, or -20.00 %.
    void laAlertaTomaElColorDelNivel_data() {
        QTest::addColumn<double>("consumida");
        QTest::addColumn<QString>("usado");
        QTest::addColumn<QString>("disponible");
        QTest::addColumn<quint32>("color");
        QTest::newRow("74%") << 740.0 << "740.0000  74.00 %" << "260.0000  26.00 %" << quint32(0x00C0FFC0);
        QTest::newRow("75%") << 750.0 << "750.0000  75.00 %" << "250.0000  25.00 %" << quint32(0x00C0FFFF);
        QTest::newRow("99.9%") << 999.0 << "999.0000  99.90 %" << "1.0000  0.10 %" << quint32(0x00C0FFFF);
        QTest::newRow("100%") << 1000.0 << "1,000.0000  100.00 %" << "0.0000  0.00 %" << quint32(0x00C0C0FF);
        QTest::newRow("120%") << 1200.0 << "1,200.0000  120.00 %" << "-200.0000  -20.00 %" << quint32(0x00C0C0FF);
    }
    void laAlertaTomaElColorDelNivel() {
        QFETCH(double, consumida);
        QFETCH(QString, usado);
        QFETCH(QString, disponible);
        QFETCH(quint32, color);
        Fixture f;
        auto* alerta = Ventanas::obtener<frmMov_OCAlertaCuota>(QStringLiteral("frmMov_OCAlertaCuota"));
        // Preparar takes the quota, then the consumed amount. Each label shows the amount with
        // four decimals, then its share of the quota with two. For example, 740 of 1000 gives
        // "740.0000  74.00 %".
        alerta->Preparar(1000, consumida);
        QCOMPARE(alerta->lCuota->text(), QStringLiteral("1,000.0000"));
        QCOMPARE(alerta->lConsumida->text(), usado);
        QCOMPARE(alerta->lDisponible->text(), disponible);
        // The window colour is compared through vbColor of the row's value.
        QCOMPARE(alerta->palette().color(QPalette::Window), vbColor(color));
    }

    void cantidadYPrecioSeValidanAntesDeEnviar_data() {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("mensaje");
        // A quantity of 0 or an empty price is refused in the line editor itself with an "ERROR"
        // message.
        QTest::newRow("cantidad 0") << "0" << "5" << "LA CANTIDAD DEBE SER MAYOR A CERO";
        QTest::newRow("sin precio") << "5" << "" << "EL PRECIO DEBE SER MAYOR QUE CERO";
    }
    void cantidadYPrecioSeValidanAntesDeEnviar() {
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        QFETCH(QString, mensaje);
        Fixture f;
        auto* ed = EnLineas(apoyo::Orden(f));
        auto* linea = NuevaLinea(ed, QStringLiteral("TST-2"));
        QVERIFY(linea);
        Escribir(linea->Cantidad, cantidad);
        Escribir(linea->Precio, precio);
        f.olvidarComandos();
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        // The command log stays empty, so the check runs before both the store and the quota
        // query, and the line editor stays open.
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(linea->isVisible());
    }

    void elServidorRechazaYLaLineaQuedaAbierta() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        auto* ed = EnLineas(n);
        auto* linea = NuevaLinea(ed, QStringLiteral("TST-2"));
        QVERIFY(linea);
        // The state is changed in the table after the line editor opened, so only the server can
        // refuse the store.
        f.tabla(QStringLiteral("UPDATE ORDEN_COMPRA SET ESTADO='S' WHERE NUMERO=?"), {n});  // another buyer requested it
        Escribir(linea->Cantidad, QStringLiteral("3"));
        Escribir(linea->Precio, QStringLiteral("9.5"));
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // The server's refusal is shown titled "Error". The line editor and the picker stay
        // loaded, and the quota is not queried because nothing was stored.
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("SOLO SE PUEDEN MODIFICAR LAS LINEAS DE UNA ORDEN EN PROCESO.")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(linea->isVisible() && Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon")));
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetArticulosCuotas")).isEmpty());
    }

    void unaPartidaEscritaAManoSeEnviaSinElIdAnterior() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        auto* ed = EnLineas(n);
        auto* linea = NuevaLinea(ed, QStringLiteral("TST-1"));
        QVERIFY(linea);
        // The tariff that came with the article keeps its id 901 in the field's Tag. Typing a
        // tariff by hand empties that Tag.
        QCOMPARE(Tag(linea->IdArancel), QStringLiteral("901"));
        Escribir(linea->IdArancel, QStringLiteral("1006.99.00"));
        QCOMPARE(Tag(linea->IdArancel), QString());
        Escribir(linea->Cantidad, QStringLiteral("2"));
        Escribir(linea->Precio, QStringLiteral("1"));
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // With no Tag, the line is sent with @IdArancel=0 and the typed code as Partida, which is
        // what the table keeps.
        QVERIFY(f.comandosCon(QStringLiteral("@OPCION='C'")).value(0).endsWith(
            QStringLiteral("@IdArancel=0, @Partida='1006.99.00'")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT PARTIDA FROM ORDEN_COMPRA_DET WHERE NUMERO=?"), {n}).valor(0, 0).str(),
                 QStringLiteral("1006.99.00"));
    }

    void escEnLaPartidaDevuelveAlPicker() {
        Fixture f;
        auto* ed = EnLineas(apoyo::Orden(f));
        auto* linea = NuevaLinea(ed, QStringLiteral("TST"));
        QVERIFY(linea);
        auto* picker = dynamic_cast<frmMov_OcoArtCon*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon")));
        QVERIFY(picker && !picker->isEnabled());  // kept, disabled, while the line editor is open
        f.olvidarComandos();
        // Esc in IdArancel abandons the line and gives the picker back enabled. Its two-article
        // result is kept, and a single ruxGetArticulos reads the presentations again.
        QTest::keyClick(linea->IdArancel, Qt::Key_Escape);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
        QVERIFY(picker && picker->isEnabled());
        QCOMPARE(picker->lvArticulos->ListItems(), 2);  // the search is still there
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetArticulos")).size(), 1);  // presentations read again
        // The editor stays disabled until the picker itself is left with Esc.
        QVERIFY(!ed->isEnabled());
        QTest::keyClick(picker->Articulo, Qt::Key_Escape);
        QVERIFY(esperarActiva(ed));
        QVERIFY(ed->isEnabled());
    }

    void enterCambiaLaLineaElegida() {
        Fixture f;
        const qint64 n = apoyo::Orden(f);
        const qint64 id = apoyo::Linea(f, n, 9003, 4, 9.5);
        // Installation 23 hides IdArancel in the line editor, so the editor opens with the
        // keyboard on CODIGO_PROVEEDOR.
        apoyo::Instalacion(23);
        auto* ed = EnLineas(n);
        // Return on the list opens the line editor for the current line. Its Tag holds the line's
        // IDTABLA, and its fields show the stored 4 and 9.5, formatted.
        QTest::keyClick(ed->lvData, Qt::Key_Return);
        auto* linea = Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
        QVERIFY(linea);
        QCOMPARE(linea->Tag, QString::number(id));
        QCOMPARE(linea->Cantidad->text(), QStringLiteral("4.00"));
        QCOMPARE(linea->Precio->text(), QStringLiteral("9.5000"));
        QVERIFY(linea->IdArancel->isHidden());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(linea->CODIGO_PROVEEDOR));
        Escribir(linea->Cantidad, QStringLiteral("6"));
        linea->Precio->setFocus();
        f.olvidarComandos();
        // A change goes out as option 'D', keyed by IDTABLA, with tariff id 0 and an empty
        // Partida. The quota check then uses option '05' with the same IDTABLA.
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetOrdenesCompra")).value(0),
                 QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='D', @IDTABLA=%1, @CANTIDAD=6, @PRECIO=9.5, "
                                "@IDUSUARIO='ana', @CODPROV='SB-T2', @DESCPROV='TEST BEANS 1LB X20', @IdArancel=0, "
                                "@Partida=''").arg(id));
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetArticulosCuotas")).value(0),
                 QStringLiteral("Exec ruxGetArticulosCuotas @Opcion='05', @IdTabla=%1").arg(id));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));  // no quota: closed at once
        QVERIFY(esperarActiva(ed));
        // With no quota alert, the editor is given back straight away and lists the new quantity.
        QCOMPARE(ed->lvData->Item(1)->text(6), QStringLiteral("6.00"));
    }
    // However a window of the lines hands the editor back (a line stored,
    // stored over the quota, changed, abandoned, the picker or the verifier
    // left), the buyer goes on with the keyboard: the lines list has it, the
    // arrows move along the lines and Insert opens the picker again.
    void elTecladoVuelveALasLineas_data() {
        // The second column is the number of lines expected afterwards: two seeded lines, or three
        // when a new line gets stored.
        QTest::addColumn<int>("regreso");
        QTest::addColumn<int>("lineas");
        QTest::newRow("linea nueva") << int(Regreso::Nueva) << 3;
        QTest::newRow("linea nueva por codigo de barras") << int(Regreso::NuevaEan) << 3;
        QTest::newRow("linea sobre la cuota") << int(Regreso::SobreLaCuota) << 3;
        QTest::newRow("linea cambiada") << int(Regreso::Cambio) << 2;
        QTest::newRow("cambio abandonado") << int(Regreso::CambioAbandonado) << 2;
        QTest::newRow("linea nueva abandonada") << int(Regreso::NuevaAbandonada) << 2;
        QTest::newRow("picker cerrado") << int(Regreso::PickerCerrado) << 2;
        QTest::newRow("verificador cerrado") << int(Regreso::Verificador) << 2;
    }
    void elTecladoVuelveALasLineas() {
        QFETCH(int, regreso);
        QFETCH(int, lineas);
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        const qint64 primera = apoyo::Linea(f, n, 9003, 4, 9.5);
        apoyo::Linea(f, n, 9002, 2, 80);
        // The barcode picker opens only at installation 23, so that case switches before the
        // editor opens.
        if (Regreso(regreso) == Regreso::NuevaEan) apoyo::Instalacion(23);
        auto* ed = EnLineas(n);
        switch (Regreso(regreso)) {
        case Regreso::Nueva:
        case Regreso::SobreLaCuota: {
            // The rice article with 1500 goes over its quota and raises the alert that Regresar
            // closes. The beans article with 5 is stored without one.
            const bool cuota = Regreso(regreso) == Regreso::SobreLaCuota;
            auto* linea = NuevaLinea(ed, cuota ? QStringLiteral("ARROZ DE PRUEBA") : QStringLiteral("FRIJOL DE PRUEBA"));
            QVERIFY(linea);
            Escribir(linea->Cantidad, cuota ? QStringLiteral("1500") : QStringLiteral("5"));
            Escribir(linea->Precio, QStringLiteral("9.5"));
            QTest::keyClick(linea->Precio, Qt::Key_Return);
            if (cuota) {
                auto* alerta = Abierta<frmMov_OCAlertaCuota>("frmMov_OCAlertaCuota");
                QVERIFY(alerta);
                QTest::mouseClick(alerta->btRegresar, Qt::LeftButton);
            }
            break;
        }
        case Regreso::NuevaEan: {
            // Pulsar sends Insert to the focused widget, so the lines list must already have the
            // keyboard for the picker to open.
            Pulsar(Qt::Key_Insert);
            auto* picker = Abierta<frmMov_OCoArtCon2>("frmMov_OCoArtCon2");
            QVERIFY(picker);
            QTest::keyClicks(picker->Consulta, QStringLiteral("beans"));
            QTest::keyClick(picker->Consulta, Qt::Key_Return);
            QTest::keyClick(picker->Consulta, Qt::Key_Down);
            QTest::keyClick(picker->vsData, Qt::Key_Return);
            auto* linea = Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
            QVERIFY(linea);
            Escribir(linea->Cantidad, QStringLiteral("7"));
            linea->Precio->setFocus();
            // The price is left as the barcode picker handed it over, so Return stores the line at
            // once.
            QTest::keyClick(linea->Precio, Qt::Key_Return);
            break;
        }
        case Regreso::Cambio:
        case Regreso::CambioAbandonado: {
            // Return on the focused list opens the current line, the first seeded one. Its
            // quantity of 4 is changed to 6 only in the Cambio case.
            Pulsar(Qt::Key_Return);
            auto* linea = Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
            QVERIFY(linea);
            if (Regreso(regreso) == Regreso::CambioAbandonado) {
                // Esc in the tariff of a line being changed closes it without storing. No picker
                // was used, so control goes back to the editor.
                QTest::keyClick(linea->IdArancel, Qt::Key_Escape);
                break;
            }
            Escribir(linea->Cantidad, QStringLiteral("6"));
            linea->Precio->setFocus();
            QTest::keyClick(linea->Precio, Qt::Key_Return);
            break;
        }
        case Regreso::NuevaAbandonada: {
            auto* linea = NuevaLinea(ed, QStringLiteral("FRIJOL DE PRUEBA"));
            QVERIFY(linea);
            // Esc goes back to the picker, and Esc in its Articulo field returns to the editor
            // with nothing stored.
            QTest::keyClick(linea->IdArancel, Qt::Key_Escape);
            auto* picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
            QVERIFY(picker);
            picker->Articulo->setFocus();
            QTest::keyClick(picker->Articulo, Qt::Key_Escape);
            break;
        }
        case Regreso::PickerCerrado: {
            Pulsar(Qt::Key_Insert);
            auto* picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
            QVERIFY(picker);
            QTest::keyClick(picker->Articulo, Qt::Key_Escape);
            break;
        }
        case Regreso::Verificador: {
            QTest::mouseClick(ed->cExportar, Qt::LeftButton);
            auto* verificador = Abierta<frmMov_OrdenesVerifica>("frmMov_OrdenesVerifica");
            QVERIFY(verificador);
            verificador->close();
            break;
        }
        }
        // Whatever the route, no message was shown, the list and the table hold the same number of
        // lines, and the first line's quantity changed only in the Cambio case.
        QVERIFY(esperarActiva(ed));
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(ed->lvData->ListItems(), lineas);
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA_DET WHERE NUMERO=?"), {n}).valor(0, 0).entero(),
                 qint64(lineas));
        QCOMPARE(f.tabla(QStringLiteral("SELECT CANTIDAD FROM ORDEN_COMPRA_DET WHERE IDTABLA=?"), {primera}).valor(0, 0).num(),
                 Regreso(regreso) == Regreso::Cambio ? 6.0 : 4.0);

        // The keyboard must land on the lines list, on tab 1. Down must move the current item, and
        // Insert must open the current installation's picker and disable the editor again.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->lvData));
        QCOMPARE(ed->sTab->Tab(), 1);
        QTreeWidgetItem* antes = ed->lvData->currentItem();
        Pulsar(Qt::Key_Down);
        QVERIFY(ed->lvData->currentItem() && ed->lvData->currentItem() != antes);
        Pulsar(Qt::Key_Insert);
        // IdCliente 23 selects the barcode picker, and any other value selects the article picker.
        QVERIFY(Abierta<Ventana>(IdCliente == 23 ? "frmMov_OCoArtCon2" : "frmMov_OcoArtCon"));
        QVERIFY(!ed->isEnabled());
    }
};

// Both article pickers: the search options each order type sends, plus the barcode picker's size
// memory and price hand-over.
class TestPickers : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    // Each row lists, in the order they are sent, the options for the supplier-description search,
    // the presentations and the article search. Only type 'I' leaves the supplier out of the
    // first.
    void cadaTipoDeOrdenBuscaConSusOpciones_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("opciones");  // supplier search, presentations, article search
        QTest::newRow("E") << "E" << QStringList{"'22'", "'20'", "'19'"};
        QTest::newRow("I") << "I" << QStringList{"'6'", "'2'", "'B'"};
        QTest::newRow("L") << "L" << QStringList{"'22'", "'20'", "'B'"};
    }
    void cadaTipoDeOrdenBuscaConSusOpciones() {
        QFETCH(QString, tipo);
        QFETCH(QStringList, opciones);
        Fixture f;
        auto* ed = EnLineas(apoyo::Orden(f, tipo));
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
        QVERIFY(picker);
        // The supplier's description search, the presentations, the article search.
        QTest::keyClicks(picker->Articulo, QStringLiteral("test rice"));
        // F2 runs the supplier-description search and shows column 2 with it. The presentations
        // stay empty until Down picks the first article and lists its two.
        QTest::keyClick(picker->Articulo, Qt::Key_F2);
        QVERIFY(picker->lvArticulos->AnchoColumna(2) > 0);  // the supplier's description shows
        QCOMPARE(picker->lvArticulos->Item(1)->text(2), QStringLiteral("TEST RICE 1LB X10"));
        QCOMPARE(picker->lvPresentaciones->ListItems(), 0);
        QTest::keyClick(picker->Articulo, Qt::Key_Down);
        QCOMPARE(picker->lvPresentaciones->ListItems(), 2);
        picker->Articulo->setFocus();
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        // For type 'E', the plain article search hides column 2 again.
        if (tipo == QLatin1String("E")) QCOMPARE(picker->lvArticulos->AnchoColumna(2), 0);
        // There are exactly three ruxGetArticulos calls, matched in order against the row's
        // options.
        const QStringList enviados = f.comandosCon(QStringLiteral("ruxGetArticulos"));
        QCOMPARE(enviados.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(enviados[i].startsWith(QStringLiteral("Exec ruxGetArticulos @OPCION=") + opciones[i]),
                     qPrintable(enviados[i]));
        QCOMPARE(enviados[0].contains(QStringLiteral("@IDPROVEEDOR='P0003'")), tipo != QLatin1String("I"));
    }

    void enterEnArticulosSinPresentacionesNoHaceNada() {
        Fixture f;
        auto* ed = EnLineas(apoyo::Orden(f));
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
        QTest::keyClicks(picker->Articulo, QStringLiteral("TST"));
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        picker->lvArticulos->setFocus();
        // Return on the article list, with no presentation listed yet, leaves the keyboard where
        // it is.
        QTest::keyClick(picker->lvArticulos, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(picker->lvArticulos));
    }

    void elPickerEanRecuerdaSuTamanoYEntregaElUltimoPrecio() {
        Fixture f;
        apoyo::Instalacion(23);
        auto* ed = EnLineas(apoyo::Orden(f));
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = Abierta<frmMov_OCoArtCon2>("frmMov_OCoArtCon2");
        QVERIFY(picker);
        // First use: no stored size, the minimum applies and is stored.
        QCOMPARE(aTwips(picker->width()), 10260);
        QCOMPARE(aTwips(picker->height()), 5370);
        QCOMPARE(LeerINI(ArchivoINI, QStringLiteral("COMPRAS"), QStringLiteral("ana-OCONW")), QStringLiteral("10260"));
        // A resize is stored as asked even beyond the screen, here 21000 twips of height.
        picker->resize(tw(30000), tw(21000));  // larger than the screen: kept as asked
        QCOMPARE(LeerINI(ArchivoINI, QStringLiteral("COMPRAS"), QStringLiteral("ana-OCONH")), QStringLiteral("21000"));

        // The grid has no result yet, so Return there opens no line editor.
        QTest::keyClick(picker->vsData, Qt::Key_Return);  // an empty grid: nothing
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        QTest::keyClicks(picker->Consulta, QStringLiteral("7409990000011"));
        QTest::keyClick(picker->Consulta, Qt::Key_Return);
        // A barcode search is option '42' with the supplier. The grid has its heading row plus one
        // match, whose last price of 12.35 is in column 9.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetArticulos")).value(0),
                 QStringLiteral("Exec ruxGetArticulos @OPCION='42', @CONSULTA='7409990000011', @IdProveedor='P0003'"));
        QCOMPARE(picker->vsData->Rows(), 2);
        QCOMPARE(picker->vsData->TextMatrix(1, 9), QStringLiteral("12.35"));
        QTest::keyClick(picker->Consulta, Qt::Key_Down);
        QCOMPARE(picker->vsData->Row(), 1);
        // Return on that row opens the line editor with Tag "1" and the last price already in
        // Precio. Here the tariff field and its new-tariff button are hidden.
        QTest::keyClick(picker->vsData, Qt::Key_Return);
        auto* linea = Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
        QVERIFY(linea);
        QCOMPARE(linea->Tag, QStringLiteral("1"));
        QCOMPARE(linea->Precio->text(), QStringLiteral("12.35"));
        QVERIFY(linea->IdArancel->isHidden() && linea->cNuevoArancel->isHidden());
        // Esc in the supplier's code abandons the line at installation 23.
        QTest::keyClick(linea->CODIGO_PROVEEDOR, Qt::Key_Escape);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        QVERIFY(esperarActiva(picker));
        // Closed by its frame, the picker gives the editor back.
        picker->close();
        QVERIFY(esperarActiva(ed));
        QVERIFY(ed->isEnabled());

        QApplication::processEvents();
        // The event loop runs first so the closed picker is gone before Insert opens a new one.
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        // Opened again at the stored size, larger than the screen: it opens
        // shrunk to fit the screen, and stores the size it shows.
        picker = Abierta<frmMov_OCoArtCon2>("frmMov_OCoArtCon2");
        // Reopened from the oversized stored width, the picker fits inside the screen's available
        // area yet keeps more than nine tenths of its width. The width it shows replaces the
        // stored one.
        const QRect area = picker->screen()->availableGeometry();
        QVERIFY2(area.contains(RectanguloExterior(picker)), qPrintable(QString::number(picker->width())));
        QVERIFY(picker->width() > area.width() * 9 / 10);
        QCOMPARE(LeerINI(ArchivoINI, QStringLiteral("COMPRAS"), QStringLiteral("ana-OCONW")),
                 QString::number(aTwips(picker->width())));
    }

    void unaLineaDelPickerEanSeGuardaSinPartida() {
        Fixture f;
        apoyo::Instalacion(23);
        const qint64 n = apoyo::Orden(f);
        auto* ed = EnLineas(n);
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = Abierta<frmMov_OCoArtCon2>("frmMov_OCoArtCon2");
        QTest::keyClicks(picker->Consulta, QStringLiteral("beans"));
        QTest::keyClick(picker->Consulta, Qt::Key_Return);
        QTest::keyClick(picker->Consulta, Qt::Key_Down);
        QTest::keyClick(picker->vsData, Qt::Key_Return);
        auto* linea = Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
        Escribir(linea->Cantidad, QStringLiteral("7"));
        linea->Precio->setFocus();
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // The barcode line is stored with @IdArancel=0, an empty Partida, and the 9.5 the picker
        // handed over as its price.
        QVERIFY(f.comandosCon(QStringLiteral("@OPCION='C'")).value(0).endsWith(
            QStringLiteral("@CANTIDAD=7, @PRECIO=9.5, @IDUSUARIO='ana', @CODPROV='SB-T2', "
                           "@DESCPROV='TEST BEANS 1LB X20', @IdArancel=0, @Partida=''")));
        // After storing, the barcode picker is closed too, and the editor becomes active and lists
        // the one new line.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OCoArtCon2")));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->lvData->ListItems(), 1);
    }
};

ORV_TEST(TestLineasOrden)
ORV_TEST(TestPickers)
#include "test_lineas.moc"
