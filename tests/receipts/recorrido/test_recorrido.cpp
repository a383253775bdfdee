// A buyer's first walk on the demo data of a fresh start, taking what each
// window offers: a requisition, an import order with its line, the request
// and the authorization, the release, the follow-up board and the receipt
// into the warehouse. With ORV_CAPTURAS naming a folder each step leaves a
// picture there (the whole screen under a real display), and every window
// shown must lie within the screen.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/ini.h"
#include "followup/frmMov_SeguimientoCon.h"
#include "orders/frmMov_OcoArtCon.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesCon.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesNew.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/toolbar.h"
#include "receipts/frmMov_IngresosCon.h"
#include "receipts/frmMov_IngresosLotes.h"
#include "reports/apoyo.h"
#include "requisitions/requisiciones.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The windows that lie partly outside the screen, and a picture of the step.
QStringList g_fuera;

// Gives pending events 60 ms to run, then checks window bounds under xcb only. It then saves
// pictures when ORV_CAPTURAS is set: one full-screen grab under xcb, otherwise one file per
// visible top-level widget, such as "07-orden-nueva-1.png", "07-orden-nueva-2.png".
void Foto(const QString& nombre) {
    QTest::qWait(60);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    const QRect area = pantalla->availableGeometry();
    // Only the xcb platform counts as a real display; on any other platform no window is ever
    // added to g_fuera, and pictures are taken widget by widget.
    const bool real = QGuiApplication::platformName() == QLatin1String("xcb");
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Tooltips and popups are skipped. Because frameGeometry includes the window frame, a
        // window whose title bar alone crosses the available area still counts as outside.
        if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        if (real && !area.contains(w->frameGeometry()))
            g_fuera << QStringLiteral("%1: %2 (%3) fuera de %4")
                           .arg(nombre, w->objectName(), w->windowTitle(), QString::number(area.width()) + "x" +
                                                                              QString::number(area.height()));
    }
    const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS");
    if (carpeta.isEmpty()) return;
    // mkpath creates any missing parent folders and also succeeds when the folder already exists,
    // so every step can call it.
    QDir().mkpath(carpeta);
    if (real) {
        // Window id 0 grabs the whole screen, so one picture holds every window of the step.
        pantalla->grabWindow(0).save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
        return;
    }
    // The counter rises only for visible widgets, so the files of one step are numbered 1, 2, 3
    // with no gaps.
    int i = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->grab().save(QDir(carpeta).filePath(QStringLiteral("%1-%2.png").arg(nombre).arg(++i)));
}

// Looks up the loaded window by class name and casts it to T. The result is null when no window of
// that name is loaded or it is of another type, and it waits for activation only when the window
// was found.
template <class T = Ventana>
T* Abierta(const char* clase) {
    auto* v = dynamic_cast<T*>(Ventanas::cargada(QLatin1String(clase)));
    if (v) esperarActiva(v);
    return v;
}

// A failed QVERIFY returns from this helper only; the failure is still recorded and the calling
// test goes on to its next line.
void Clic(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// Chooses the entry of a data combo whose text is given, as a user does.
void ElegirCombo(DataCombo* combo, const QString& texto) {
    // findText matches the whole text, case-sensitively, so the name must equal an entry exactly.
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so it is emitted by hand to run the handlers a
    // user's choice would run.
    emit combo->activated(i);
}

// Takes the first entry whose text begins with the prefix, so "E" picks the earliest entry
// starting with E; when no entry matches, the test fails naming the prefix.
void ElegirLista(QComboBox* combo, const QString& inicio) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(inicio)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    QFAIL(qPrintable("no entry " + inicio));
}

// F1 in a field opens its pick list; the buyer takes its first row.
void PrimeraDeLaConsulta(QLineEdit* campo, const char* clase, const QString& busqueda = QString()) {
    // Focus must be on the field before F1, because the pick list that opens belongs to the
    // focused field.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_F1);
    auto* lista = Abierta(clase);
    QVERIFY2(lista, clase);
    auto* consulta = lista->findChild<QLineEdit*>();
    auto* filas = lista->findChild<ListView*>();
    QVERIFY(consulta && filas);
    // With an empty search, Return on the query runs it unfiltered.
    if (!busqueda.isEmpty()) QTest::keyClicks(consulta, busqueda);
    QTest::keyClick(consulta, Qt::Key_Return);
    // The picture is named after the field, such as "consulta-IdProveedor", so each pick list
    // keeps its own file.
    Foto(QStringLiteral("consulta-%1").arg(campo->objectName()));
    QVERIFY2(filas->ListItems() > 0, qPrintable(campo->objectName()));
    filas->setFocus();
    // ListView rows are numbered from 1, so Item(1) is the first row; Return on the list takes it
    // and closes the pick list.
    filas->setSelectedItem(filas->Item(1));
    QTest::keyClick(filas, Qt::Key_Return);
}

}  // namespace

class TestRecorrido : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: clears g_fuera so windows of an earlier test are not counted again,
    // and logs the screen size and platform for reading pictures.
    void init() {
        g_fuera.clear();
        QScreen* pantalla = QGuiApplication::primaryScreen();
        qInfo("pantalla %dx%d (%s)", pantalla->geometry().width(), pantalla->geometry().height(),
              qPrintable(QGuiApplication::platformName()));
    }

    void deLaRequisicionAlIngreso() {
        Fixture f;
        // Both globals are set before any window opens, since the windows read them as they load.
        IdAgencia = QStringLiteral("01");
        IdCentral = QStringLiteral("01");

        // ---- the requisition: a new one, a line of rice, confirmed.
        auto* reqs = f.abrir<frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
        Foto("01-requisiciones");
        // Pressing the toolbar button keyed "N" opens the new requisition header.
        reqs->Toolbar1->Pulsar("N");
        auto* nueva = Abierta<frmMov_ReqNew>("frmMov_ReqNew");
        QVERIFY(nueva);
        ElegirCombo(nueva->IdComprador, "ANA LUCIA MORALES");
        ElegirCombo(nueva->IdPais, "CENTRAL");
        Foto("02-requisicion-nueva");
        Clic(nueva->btActualizar);
        auto* req = Abierta<frmMov_ReqData>("frmMov_ReqData");
        QVERIFY(req);
        req->lvData->setFocus();
        QTest::keyClick(req->lvData, Qt::Key_Insert);
        auto* art = Abierta<frmMov_ReqArtCon>("frmMov_ReqArtCon");
        QVERIFY(art);
        art->Articulo->setFocus();
        QTest::keyClicks(art->Articulo, "ARROZ");
        QTest::keyClick(art->Articulo, Qt::Key_Return);
        QVERIFY(art->lvArticulos->ListItems() > 0);
        Foto("03-requisicion-articulos");
        // Down from the search field followed by Return on the article list takes the highlighted
        // article.
        QTest::keyClick(art->Articulo, Qt::Key_Down);
        QTest::keyClick(art->lvArticulos, Qt::Key_Return);
        auto* lin = Abierta<frmMov_ReqArtData>("frmMov_ReqArtData");
        QVERIFY(lin);
        QTest::keyClicks(lin->CANTIDAD, "200");
        Foto("04-requisicion-linea");
        QTest::keyClick(lin->CANTIDAD, Qt::Key_Return);
        // QTRY_VERIFY waits until saving the line has unloaded the line window. The article picker
        // may still be open after that, so Escape closes it only when it is.
        QTRY_VERIFY(!Ventanas::cargada("frmMov_ReqArtData"));
        if (auto* p = Ventanas::cargada("frmMov_ReqArtCon")) QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(esperarActiva(req));
        QCOMPARE(req->lvData->ListItems(), 1);
        Foto("05-requisicion");
        req->close();
        QVERIFY(esperarActiva(reqs));
        // The requisition must have gone through without a single message to the user.
        QVERIFY(f.seam.mensajes.isEmpty());
        reqs->close();

        // ---- the import order: header, a line, the request.
        auto* lista = f.abrir<frmMov_OrdenesCon>("frmMov_OrdenesCon");
        QVERIFY(lista);
        Foto("06-ordenes");
        Clic(ctl<QWidget>(lista, "cNuevo"));
        auto* cab = Abierta<frmMov_OrdenesNew>("frmMov_OrdenesNew");
        QVERIFY(cab);
        PrimeraDeLaConsulta(ctl<QLineEdit>(cab, "IdProveedor"), "frmConsultas", "GLOBAL");
        // Each pick list hands focus back to the header; waiting here keeps the next F1 from
        // reaching a window that is still closing.
        QVERIFY(esperarActiva(cab));
        PrimeraDeLaConsulta(ctl<QLineEdit>(cab, "IdTC"), "frmConsultas");
        PrimeraDeLaConsulta(ctl<QLineEdit>(cab, "IdTp"), "frmConsultas");
        PrimeraDeLaConsulta(ctl<QLineEdit>(cab, "IdPais"), "frmConsultas", "ESTADOS");
        QVERIFY(esperarActiva(cab));
        ElegirLista(ctl<QComboBox>(cab, "TipoOrden"), "E");
        ElegirLista(ctl<QComboBox>(cab, "cbMoneda"), "USD");
        Foto("07-orden-nueva");
        // Clearing the messages first means the comparison after saving sees only what saving
        // produced; an empty list means the header saved silently.
        f.seam.limpiar();
        Clic(ctl<QPushButton>(cab, "btActualizar"));
        QCOMPARE(f.seam.textos(), QStringList());
        auto* ed = frmMov_OrdenesData::abierta();
        QVERIFY(ed && esperarActiva(ed));
        // The order number is kept to find this order in the list and in ORDEN_COMPRA in the later
        // steps.
        const qint64 numero = ed->numeroOrden();
        Foto("08-orden");
        QTest::keyClick(ed, Qt::Key_F5);
        ed->lvData->setFocus();
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = Abierta<frmMov_OcoArtCon>("frmMov_OcoArtCon");
        QVERIFY(picker);
        QTest::keyClicks(picker->Articulo, "LECHE");
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        Foto("09-orden-articulos");
        QTest::keyClick(picker->Articulo, Qt::Key_Down);
        // Both Returns go to whichever widget holds focus at that moment, because the picker moves
        // focus by itself between them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* linea = Abierta<frmMov_OcoArtData>("frmMov_OcoArtData");
        QVERIFY(linea);
        linea->Cantidad->setFocus();
        QTest::keyClicks(linea->Cantidad, "40");
        Foto("10-orden-linea");
        linea->Precio->setFocus();
        if (linea->Precio->text().trimmed().isEmpty() || linea->Precio->text().toDouble() == 0)
            QTest::keyClicks(linea->Precio, "12.50");
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        // The wait gives the quota alert time to load, if the saved line raises one.
        QTest::qWait(100);
        Foto("11-orden-cuota");
        // The alert is optional. When it shows, its background must not be the red (FF C0 C0) that
        // soloLaCuotaAgotadaAlerta ties to a spent quota.
        if (auto* alerta = Ventanas::cargada("frmMov_OCAlertaCuota")) {
            const QColor fondo = alerta->palette().color(QPalette::Window);
            QVERIFY2(fondo != QColor(0xFF, 0xC0, 0xC0), "red quota alert on an ordinary article");
            alerta->close();
        }
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->lvData->ListItems(), 1);
        // The queued text is the reply to the next input the window asks for, here the text of the
        // request.
        f.seam.entradas.enqueue(QStringLiteral("PEDIDO DE TEMPORADA"));
        Clic(ctl<QToolButton>(ed, "cSolicitar"));
        QVERIFY(esperarActiva(lista));
        // The messages after the request are only logged, not checked.
        qInfo() << "mensajes tras solicitar" << f.seam.textos();
        f.seam.limpiar();
        // The list shows the local orders still incomplete; the buyer asks for
        // every import order.
        ElegirLista(ctl<QComboBox>(lista, "TipoOrden"), "E");
        ElegirLista(ctl<QComboBox>(lista, "cbEstado"), "T");
        // GetOrdenes reloads the rows with the new filters, so the lambda below searches the
        // import orders.
        lista->GetOrdenes();
        Foto("11b-ordenes-importacion");

        // ---- the authorization, from the list with the order opened again.
        auto fila = [&] {
            const auto& filas = lista->ordenes()->filas();
            for (int r = 0; r < filas.size(); ++r)
                if (filas[r].value(0) == QString::number(numero)) return r;
            return -1;
        };
        QVERIFY(fila() >= 0);
        lista->SeleccionarFila(fila());
        lista->AbrirOrden();
        ed = frmMov_OrdenesData::abierta();
        QVERIFY(ed && esperarActiva(ed));
        f.seam.entradas.enqueue(QStringLiteral("AUTORIZADA"));
        // The Yes answers the confirmation that follows the text queued just above.
        f.seam.respuestas.enqueue(MsgResult::Yes);
        Clic(ctl<QToolButton>(ed, "cAutorizar"));
        qInfo() << "mensajes tras autorizar" << f.seam.textos();
        QTRY_VERIFY(esperarActiva(lista));
        // The authorization must leave ESTADO as "A" in the database, not only on screen.
        QCOMPARE(f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = ?", {numero}).valor(0, 0).str(), QString("A"));
        Foto("12-orden-autorizada");

        // ---- the release for the warehouse.
        f.seam.limpiar();
        QVERIFY(fila() >= 0);
        lista->SeleccionarFila(fila());
        f.seam.respuestas.enqueue(MsgResult::Yes);
        // The release is confirmed with the queued Yes; success shows as LIBERADA "S".
        Clic(ctl<QToolButton>(lista, "cLiberar"));
        qInfo() << "mensajes tras liberar" << f.seam.textos();
        QCOMPARE(f.tabla("SELECT LIBERADA FROM ORDEN_COMPRA WHERE NUMERO = ?", {numero}).valor(0, 0).str(), QString("S"));

        // ---- the follow-up board on the order.
        lista->SeleccionarFila(fila());
        Clic(ctl<QToolButton>(lista, "cSeguimiento"));
        auto* tablero = Abierta<frmMov_SeguimientoCon>("frmMov_SeguimientoCon");
        QVERIFY(tablero);
        Foto("13-seguimiento");
        const QString oc = f.tabla("SELECT OC FROM ORDEN_COMPRA WHERE NUMERO = ?", {numero}).valor(0, 0).str();
        bool enTablero = false;
        // Row 0 of the grid is skipped. The inner loop stops on the first cell equal to the order
        // code, and once one is found the outer loop ends its remaining rows without checking
        // them.
        for (int r = 1; r < tablero->vsData->Rows(); ++r)
            for (int c = 0; c < tablero->vsData->Cols() && !enTablero; ++c) enTablero = tablero->vsData->TextMatrix(r, c) == oc;
        QVERIFY2(enTablero, qPrintable(oc));
        tablero->close();
        // The list must still be enabled, so the board did not block it while open.
        QVERIFY(lista->isEnabled());  // the board opened beside it
        lista->activateWindow();
        QVERIFY(esperarActiva(lista));
        lista->close();

        // ---- the receipt into the warehouse, printed on the default
        // receipt printer that the buyer set up: one of the workstation's.
        EscribirINI(ArchivoINI, QStringLiteral("INV-") + UsuarioActual, QStringLiteral("PRNDEFAULT"),
                    QStringLiteral("RECIBOS-BODEGA"));
        // With the INI default and the only installed printer both named RECIBOS-BODEGA, the
        // receipt can print without a printer dialog.
        f.impresoras.instaladas = QStringList{QStringLiteral("RECIBOS-BODEGA")};
        auto* banco = Ventanas::obtener<frmMov_IngresosCon>(QStringLiteral("frmMov_IngresosCon"));
        // Tag sets the mode the workbench opens in and must be set before Mostrar.
        banco->Tag = QStringLiteral("E");
        banco->Mostrar();
        QVERIFY(esperarActiva(banco));
        Foto("14-ingresos");
        QTreeWidgetItem* suya = nullptr;
        for (int i = 1; i <= banco->lvCab->ListItems(); ++i)
            if (banco->lvCab->Item(i)->text(1) == oc) suya = banco->lvCab->Item(i);
        QVERIFY2(suya, qPrintable(oc));
        banco->lvCab->scrollToItem(suya);
        QTest::mouseClick(banco->lvCab->viewport(), Qt::LeftButton, {}, banco->lvCab->visualItemRect(suya).center());
        QTreeWidgetItem* primera = banco->lvDet->Item(1);
        QVERIFY(primera);
        QTest::mouseClick(banco->lvDet->viewport(), Qt::LeftButton, {}, banco->lvDet->visualItemRect(primera).center());
        banco->lvDet->setFocus();
        QTest::keyClick(banco->lvDet, Qt::Key_Return);
        auto* lotes = Abierta<frmMov_IngresosLotes>("frmMov_IngresosLotes");
        QVERIFY(lotes);
        Foto("15-lotes");
        QVERIFY2(lotes->vsData->Rows() > 1, "no lot of the article to receive into");
        QVERIFY(lotes->lvBodegas->ListItems() > 0);
        lotes->vsData->setFocus();
        // Selects row 1, column 2 of the lot grid, and the first warehouse, before saving the lot.
        lotes->vsData->Select(1, 2);
        lotes->lvBodegas->setSelectedItem(lotes->lvBodegas->Item(1));
        Clic(ctl<QPushButton>(lotes, "btActualizar"));
        qInfo() << "mensajes tras el lote" << f.seam.textos();
        QTRY_VERIFY(esperarActiva(banco));
        // Every line must have its lots before the receipt is saved.
        QVERIFY(banco->LotesCompletos());
        f.seam.limpiar();
        // An empty string answers the input the receipt asks for.
        f.seam.entradas.enqueue(QString());
        Clic(ctl<QPushButton>(banco, "btActualizar"));
        qInfo() << "mensajes tras el ingreso" << f.seam.textos();
        // After the receipt the order's ESTADO must read "F".
        QCOMPARE(f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = ?", {numero}).valor(0, 0).str(), QString("F"));
        Foto("16-ingresada");
        // The receipt went to that printer, with no dialog: here a file of
        // the test's own folder, which reads as the receipt of this order.
        QVERIFY(f.seam.impresos.isEmpty());
        QCOMPARE(f.impresoras.impresiones.size(), 1);
        QCOMPARE(f.impresoras.impresiones[0].impresora, QStringLiteral("RECIBOS-BODEGA"));
        const QString recibo = f.impresoras.impresiones[0].pdf;
        QVERIFY2(recibo.startsWith(f.carpeta() + QLatin1Char('/')), qPrintable(recibo));
        const QString texto = TextoPdf(recibo);
        QVERIFY2(texto.contains(QStringLiteral("TOTAL BULTOS")) && texto.contains(oc), qPrintable(texto));
        // Checked last, so any window out of screen at any step of the walk fails the test.
        QCOMPARE(g_fuera, QStringList());
    }

    // The demo's quotas leave room for the year's orders of rice and milk
    // (green or yellow alert), while the imported sugar quota is spent (red).
    void soloLaCuotaAgotadaAlerta() {
        Fixture f;
        // For each presentation, option "04" of the procedure returns the quota and the amount
        // consumed on order 1090. A case is spent when the consumed amount reaches the quota: 100
        // of 100 counts as spent, 99 of 100 does not.
        const qint64 orden = 1090;  // an import order of this year
        const struct {
            int presentacion;
            bool agotada;
        } casos[] = {{1, false}, {2, false}, {8, false}, {6, true}};
        for (const auto& c : casos) {
            const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulosCuotas"))
                                              .p(QStringLiteral("Opcion"), QStringLiteral("04"))
                                              .p(QStringLiteral("IdOC"), orden)
                                              .p(QStringLiteral("IdPresentacion"), c.presentacion));
            const double cuota = rs[QStringLiteral("Cuota")].num();
            const double consumida = rs[QStringLiteral("Consumida")].num();
            // A zero quota would fail here before the spent check, naming the presentation.
            QVERIFY2(cuota > 0, qPrintable(QString::number(c.presentacion)));
            QVERIFY2((consumida >= cuota) == c.agotada,
                     qPrintable(QStringLiteral("%1: %2 de %3").arg(c.presentacion).arg(consumida).arg(cuota)));
        }
    }

    // Each purchasing report, run with the choices its window opens with
    // (the arrivals report asks for a warehouse: every warehouse), prints
    // rows of the demo data.
    void cadaReporteConSusValoresIniciales() {
        Fixture f;
        struct Caso {
            const char* menu;
            const char* clase;
            const char* bodega;
        } casos[] = {{"CR0", "frmRep_OrdenesCompra", nullptr},  {"CR2", "frmRep_Arribos", "TODAS LAS BODEGAS"},
                     {"CR3", "frmRep_Importaciones", nullptr},  {"CR4", "frmRep_SinComprar", nullptr},
                     {"CR5", "frmRep_IngresosCosteados", nullptr}};
        QStringList vacios;
        for (const Caso& c : casos) {
            // Each report window opens with its default choices; only the arrivals report also
            // gets a warehouse, picked by the text shown in IdBodega.
            auto* w = f.abrir(QLatin1String(c.clase));
            QVERIFY2(w, c.clase);
            if (c.bodega) orvtest::Elegir(w->control<DataCombo>(QStringLiteral("IdBodega")), QLatin1String(c.bodega));
            f.seam.limpiar();
            orvtest::Clic(w, "cImprimir");
            // Printing must raise no message; the preview then has to appear, and QTRY_COMPARE
            // waits for it.
            QCOMPARE(f.seam.textos(), QStringList());
            QTRY_COMPARE(Previas().size(), 1);
            int filas = 0;
            // Counts the non-blank text items in the Detail section across every page; headers and
            // totals are left out.
            for (const auto& pagina : Vista().pages)
                for (const auto& it : pagina.items)
                    if (it.kind == report::Item::Text && it.section.compare(QLatin1String("Detail"), Qt::CaseInsensitive) == 0 &&
                        !it.text.trimmed().isEmpty())
                        ++filas;
            Foto(QStringLiteral("reporte-%1").arg(QLatin1String(c.menu)));
            // Reports with no rows are collected rather than failed at once, so one run names all
            // of them, such as "sin filas: CR2 CR4".
            if (filas == 0) vacios << QLatin1String(c.menu);
            // Closing the previews and the window keeps the next report's preview count at exactly
            // one.
            CerrarPrevias();
            w->close();
        }
        Descargar();
        QVERIFY2(vacios.isEmpty(), qPrintable("sin filas: " + vacios.join(QLatin1Char(' '))));
    }
};

ORV_TEST(TestRecorrido)
#include "test_recorrido.moc"
