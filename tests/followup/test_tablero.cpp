// The follow-up board as a buyer drives it: its filters and searches on the
// embedded server, the cells typed, ticked and picked and what reached the
// server's tables and the order's log, the commands, the export and the
// column filter.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/menu.h"
#include "followup/frmMov_SeguimientoCon.h"
#include "lookup/zfiltro.h"
#include "orders/arreglo.h"
#include "orders/frmMov_OrdenesCon.h"
#include "platform/base/formato.h"
#include "platform/office/lector.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/menuemergente.h"
#include "platform/ui/controls/toolbar.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// A stand-in for the purchase-status history with the names the board
// hands over to; the real window takes its place once it is registered.
class EstatusPrueba : public Ventana {
public:
    // Registers under the board's status-window name and creates two labels named OC and
    // Proveedor, so the board's hand-over has somewhere to write the order number and supplier,
    // and the status test can read them back with control<QLabel>.
    EstatusPrueba() : Ventana(QStringLiteral("frmMov_OrdenesStat")) {
        for (const char* n : {"OC", "Proveedor"}) (new QLabel(this))->setObjectName(QString::fromLatin1(n));
    }

protected:
    // On close this finds the loaded board, hands control back to it with Devolver, then calls the
    // board's GetDataSeguimiento by name on a direct connection, so the board reads its rows again
    // before the caller's checks run; the status test relies on this to see a status it inserted
    // while this window was open.
    void AlCerrar() override {
        Ventana* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"));
        Devolver(tablero);
        QMetaObject::invokeMethod(tablero, "GetDataSeguimiento", Qt::DirectConnection);
    }
};

// Each test builds its own Fixture and opens a fresh board through it, by its registered window
// name.
frmMov_SeguimientoCon* abrirTablero(Fixture& f) {
    return f.abrir<frmMov_SeguimientoCon>(QStringLiteral("frmMov_SeguimientoCon"));
}

// The key is an index into cbBusqueda, as the search-key table lists (0 supplier, 1 order number,
// 2 container, and so on). Only Return in Consulta sends the query; setting the key and text alone
// sends nothing.
void buscar(frmMov_SeguimientoCon* w, int clave, const QString& texto) {
    w->cbBusqueda->setCurrentIndex(clave);
    w->Consulta->setText(texto);
    QTest::keyClick(w->Consulta, Qt::Key_Return);
}

// ItemChange is emitted by hand after moving the row, so the board's handler runs as it would for
// a user's pick. A row of -1, which a failed lookup yields, is passed through unchanged.
void elegir(DataCombo* combo, int fila) {
    combo->setCurrentRow(fila);
    emit combo->ItemChange(fila);
}

// An authorized order of the demo data and its order number, by a condition.
QPair<qint64, QString> orden(Fixture& f, const QString& condicion) {
    // The condition is spliced into the SQL as raw text, so callers pass fixed expressions such as
    // "NUMERO % 4 = 1". Only state 'A' is picked, and the lowest NUMERO wins, so each condition
    // gives the same order on every run.
    const Recordset rs = f.tabla(QStringLiteral("SELECT NUMERO, OC FROM ORDEN_COMPRA WHERE ESTADO = 'A' AND %1 "
                                                "ORDER BY NUMERO LIMIT 1").arg(condicion));
    return {rs.valor(0, 0).num(), rs.valor(0, 1).str()};
}

// The board showing only this order (row 1).
frmMov_SeguimientoCon* tableroDe(Fixture& f, const QString& oc) {
    // The agency is chosen by the order number's first two characters: an order "01-24…" selects
    // the entry starting "01", which is "01 - CENTRAL". The full number is then searched with key
    // 1, leaving the order alone in row 1.
    auto* w = abrirTablero(f);
    w->IdAgencia->setCurrentIndex(w->IdAgencia->findText(oc.left(2), Qt::MatchStartsWith));
    buscar(w, 1, oc);
    return w;
}

// Returns the first visible line edit under the grid, or null when none shows. Callers use it both
// to wait for an edit to start and to confirm that it ended. A MaskedEdit can be returned here, so
// it is a QLineEdit too.
QWidget* editor(Grid* g) {
    for (QLineEdit* e : g->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Types a text into a cell as the user does: the edit begins, the text is
// typed (bare digits into a masked cell) and Enter ends it.
void teclear(Grid* g, int r, int c, const QString& texto) {
    // Focus and the current cell must be set before EditCell, which opens the editor on the
    // current cell. Without the focus, the later key events would not reach the grid.
    g->setFocus();
    g->setCurrentCell(r, c);
    g->EditCell();
    QWidget* ed = nullptr;
    // QTRY polls because the editor may appear only after events are processed. The assignment
    // inside the condition keeps the editor that was found.
    QTRY_VERIFY((ed = editor(g)) != nullptr);
    // Masked cells take bare digits in day-month-year order: "05032024" is 5 March 2024, the same
    // ddMMyyyy form that milestonesKeepTheirOrder parses back.
    if (auto* m = qobject_cast<MaskedEdit*>(ed))
        m->setText(texto);
    else
        qobject_cast<QLineEdit*>(ed)->setText(texto);
    // Return ends the edit, and that is where the board validates and writes. The wait for the
    // editor to vanish makes sure the write or the refusal has finished before the caller checks
    // anything.
    QTest::keyClick(ed, Qt::Key_Return);
    QTRY_VERIFY(!editor(g));
}

// The column name is spliced into the SQL and the order number is bound. The first row's value
// comes back as a string, so dates compare as ISO text and numbers as their digits.
QString seguimiento(Fixture& f, qint64 numero, const QString& columna) {
    return f.tabla(QStringLiteral("SELECT %1 FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?").arg(columna), {numero})
        .valor(0, 0)
        .str();
}

// The newest log entry is the one with the highest IDLOG, not the newest date.
QString ultimoLog(Fixture& f, qint64 numero) {
    return f.tabla(QStringLiteral("SELECT LOGT FROM ORDEN_COMPRA_LOG WHERE NUMERO = ? ORDER BY IDLOG DESC LIMIT 1"),
                   {numero})
        .valor(0, 0)
        .str();
}

// Right click on a cell of the grid, choosing a menu entry (-1: none) while
// the menu is up; true when the menu showed.
bool clicDerecho(frmMov_SeguimientoCon* w, int r, int c, int entrada) {
    // The timer is scheduled before the click because the context menu may block while it is up.
    // The lambda runs while it shows: it records whether the menu is visible, triggers the chosen
    // entry and closes the menu.
    Grid* g = w->vsData;
    bool mostrado = false;
    QTimer::singleShot(50, [&] {
        mostrado = w->mnFiltros->isVisible();
        if (entrada >= 0) w->mnFiltros->Entrada(entrada)->trigger();
        w->mnFiltros->close();
    });
    // The cell's centre in viewport coordinates is where the right click lands, so the board sees
    // the press on that row and column.
    const QRect celda = g->visualRect(g->model()->index(r, c));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, celda.center());
    // The lambda captures mostrado and the arguments by reference. This 100 ms wait must outlast
    // the 50 ms timer, or the lambda would write into a finished stack frame.
    QTest::qWait(100);
    return mostrado;
}

}  // namespace

// Each test builds its own Fixture and drives the real board through its widgets. The Fixture's
// seam collects the message boxes and exported documents; its command list records every
// stored-procedure call sent to the embedded server.
class TestTablero : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!Ventanas::registrada(QStringLiteral("frmMov_OrdenesStat")))
            Ventanas::registrar(QStringLiteral("frmMov_OrdenesStat"), [] { return new EstatusPrueba; });
    }
    // FormaOrigen, GridFiltro and BuscarAlAbrir are shared globals that the hand-overs set.
    // Clearing them before each test keeps one test's pick list or column filter from deciding
    // another's checks.
    void init() {
        FormaOrigen = nullptr;
        GridFiltro = nullptr;
        BuscarAlAbrir = 0;
    }

    // ------------------------------------------------------------ loading

    void opensEmptyWithItsListsAndSearchesOnEnter() {
        Fixture f;
        auto* w = abrirTablero(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Seguimiento Compras"));
        // Before any search, the grid holds only its heading row; data rows are always counted as
        // Rows() - 1.
        QCOMPARE(w->vsData->Rows(), 1);
        // Columns run from 0 to 38. Column 0 has no heading, as the export test shows.
        QCOMPARE(w->vsData->Cols(), 39);
        QCOMPARE(w->vsData->TextMatrix(0, 1), QStringLiteral("ID"));
        QCOMPARE(w->vsData->TextMatrix(0, 38), QStringLiteral("Fecha E. Cliente"));
        // ID (column 1) and columns 16 and 19 are hidden, yet they stay readable through
        // TextMatrix and are still exported.
        for (int c : {1, 16, 19}) QVERIFY(w->vsData->ColHidden(c));
        QCOMPARE(w->cbStatus->itemText(0), QStringLiteral("TODOS LOS STATUS"));
        // The "all statuses" entry carries id 0, which is what a search sends as @IdStatus=0.
        QCOMPARE(w->cbStatus->Columns(0, 1), QStringLiteral("0"));
        QCOMPARE(w->cbStatus->ListCount(), 8);
        // Each status drawn in its own colour (EN PRODUCCION: &H00C0FFFF&).
        QCOMPARE(w->cbStatus->itemData(1, Qt::BackgroundRole).value<QColor>(), vbColor(0x00C0FFFF));
        QCOMPARE(w->cbBusqueda->count(), 7);
        QCOMPARE(w->cbBusqueda->currentText(), QStringLiteral("Proveedor"));
        QCOMPARE(w->IdAgencia->currentText(), QStringLiteral("01 - CENTRAL"));
        QCOMPARE(w->TipoOrden->itemText(0), QStringLiteral("C - Consumo"));
        // The sale-type list ends with a blank entry whose id is 0, so choosing it sends
        // @TipoVenta=0, the same as no filter.
        QCOMPARE(w->TipoVenta->itemText(w->TipoVenta->ListCount() - 1), QString());
        QCOMPARE(w->TipoVenta->Columns(w->TipoVenta->ListCount() - 1, 1), QStringLiteral("0"));

        // Choosing filters does not search; Enter does.
        f.olvidarComandos();
        elegir(w->cbStatus, 2);
        QVERIFY(f.comandos().isEmpty());
        elegir(w->cbStatus, 0);
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        // With nothing typed, every filter has its default value, and the agency code comes from
        // "01 - CENTRAL".
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetOrdenesCompra @OPCION='O', @NOMPROV='', @IdStatus=0, "
                                           "@Tipo='', @TipoVenta=0, @IdAgencia='01'"});
        const int filas = w->vsData->Rows() - 1;
        // The board lists orders in state A or F. The orden helper picks only A orders, so every
        // order it returns can be found on the board.
        QCOMPARE(filas, f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE ESTADO IN ('A', 'F') AND IDAGENCIA = '01'")
                            .valor(0, 0).entero());
        // Newest first, every row in its latest status's colour.
        QVERIFY(LeerFechaCelda(w->vsData->TextMatrix(1, 4)) >= LeerFechaCelda(w->vsData->TextMatrix(filas, 4)));
        for (int r = 1; r <= filas; ++r) QVERIFY(w->vsData->Cell(PropCelda::BackColor, r, 5).value<QColor>().isValid());
        // After a load, row 1 is current, so the commands that need an order row work at once.
        QCOMPARE(w->vsData->Row(), 1);
        QVERIFY(f.seam.mensajes.isEmpty());
        // A picture of the loaded board, to look at: ORV_CAPTURA=<file.png>.
        if (qEnvironmentVariableIsSet("ORV_CAPTURA")) w->grab().save(qEnvironmentVariable("ORV_CAPTURA"));
    }

    // opcion is the @OPCION each key sends. Key 0 sends 'O', the same option as a plain load with
    // an empty text.
    void everySearchKeyFindsWhatItNames_data() {
        QTest::addColumn<int>("clave");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<int>("columna");  // where the text shows; 0 when it is in the lines
        QTest::newRow("supplier") << 0 << "GLOBAL" << "'O'" << 3;
        QTest::newRow("order") << 1 << "01-24" << "'9'" << 2;
        QTest::newRow("container") << 2 << "U44" << "'10'" << 15;
        QTest::newRow("carrier") << 3 << "MAERSK" << "'11'" << 17;
        QTest::newRow("transport document") << 4 << "BL-88" << "'12'" << 14;
        QTest::newRow("supplier invoice") << 5 << "INV-3" << "'13'" << 18;
        QTest::newRow("article in the lines") << 6 << "ACEITE" << "'25'" << 0;
    }
    void everySearchKeyFindsWhatItNames() {
        QFETCH(int, clave);
        QFETCH(QString, texto);
        QFETCH(QString, opcion);
        QFETCH(int, columna);
        Fixture f;
        auto* w = abrirTablero(f);
        w->Consulta->setFocus();
        // Typed letters are upper-cased by the box: "global" must read back as "GLOBAL", and that
        // upper-case text is what gets sent.
        QTest::keyClicks(w->Consulta, texto.toLower());  // typed letters become upper case
        QCOMPARE(w->Consulta->text(), texto);
        // The key is changed after typing, so the board reads it only when Enter is pressed.
        w->cbBusqueda->setCurrentIndex(clave);
        f.olvidarComandos();
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        // Only the start of the command is fixed; the filter parameters that follow keep their
        // defaults and are checked in other tests.
        QVERIFY(f.comandos().value(0).startsWith("Exec ruxGetOrdenesCompra @OPCION=" + opcion + ", @NOMPROV='" + texto + "'"));
        QVERIFY2(w->vsData->Rows() > 1, "nothing found");
        // The loop is skipped when columna is 0. The article search matches the order's lines,
        // which the grid does not show.
        for (int r = 1; columna > 0 && r < w->vsData->Rows(); ++r)
            QVERIFY(w->vsData->TextMatrix(r, columna).contains(texto, Qt::CaseInsensitive));
    }

    void filtersNarrowTheRowsAndTravelBound() {
        Fixture f;
        auto* w = abrirTablero(f);
        // The filters of an order of the second agency.
        const Recordset muestra = f.tabla(QStringLiteral(
            "SELECT v.TIPO, v.IDTV, v.IDSTATUS, c.Color FROM VW_SEGUIMIENTO_COMPRAS v "
            "JOIN StatusCompra c ON c.IdStatus = v.IDSTATUS WHERE v.ESTADO IN ('A','F') AND v.IDAGENCIA = '02' "
            "ORDER BY v.NUMERO LIMIT 1"));
        QCOMPARE(muestra.RecordCount(), 1);
        const QString tipo = muestra.valor(0, 0).str();
        const QString tv = muestra.valor(0, 1).str();
        const QString status = muestra.valor(0, 2).str();
        // Finds a list entry by the id in its column 1 and returns -1 when that id is absent.
        auto indice = [](DataCombo* c, const QString& id) {
            for (int i = 0; i < c->ListCount(); ++i)
                if (c->Columns(i, 1) == id) return i;
            return -1;
        };
        // Index 1 is the second agency, which the command must send as '02'.
        w->IdAgencia->setCurrentIndex(1);
        elegir(w->TipoOrden, indice(w->TipoOrden, tipo));
        elegir(w->cbStatus, indice(w->cbStatus, status));
        elegir(w->TipoVenta, indice(w->TipoVenta, tv));
        f.olvidarComandos();
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='O', @NOMPROV='', "
                                                          "@IdStatus=%1, @Tipo='%2', @TipoVenta=%3, @IdAgencia='02'")
                                               .arg(status, tipo, tv)});
        // The ids are bound as strings and cast on the server. The ordering, newest date first and
        // then the highest number, is the order the board's rows must follow exactly.
        const Recordset esperadas = f.tabla(
            QStringLiteral("SELECT OC FROM VW_SEGUIMIENTO_COMPRAS WHERE ESTADO IN ('A','F') AND IDAGENCIA = '02' "
                           "AND TIPO = ? AND IDTV = CAST(? AS INTEGER) AND IDSTATUS = CAST(? AS INTEGER) "
                           "ORDER BY FECHA DESC, NUMERO DESC"),
            {tipo, tv, status});
        QVERIFY(esperadas.RecordCount() > 0);
        QCOMPARE(w->vsData->Rows() - 1, esperadas.RecordCount());
        for (int r = 1; r < w->vsData->Rows(); ++r) {
            QCOMPARE(w->vsData->TextMatrix(r, 2), esperadas.valor(r - 1, 0).str());
            // The filter keeps only rows with the sample's status, so every row must show that
            // status's colour from StatusCompra, converted by vbColor.
            QCOMPARE(w->vsData->Cell(PropCelda::BackColor, r, 1).value<QColor>(),
                     vbColor(quint32(muestra.valor(0, 3).num())));
        }

        // The empty sale type sends 0 again; an apostrophe is searched as typed.
        elegir(w->TipoVenta, w->TipoVenta->ListCount() - 1);
        elegir(w->cbStatus, 0);
        // "D'LEON" must reach the server with its apostrophe doubled and must match nothing,
        // leaving only the heading row.
        buscar(w, 0, QStringLiteral("D'LEON"));
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='O', @NOMPROV='D''LEON', "
                                                     "@IdStatus=0, @Tipo='%1', @TipoVenta=0, @IdAgencia='02'").arg(tipo));
        QCOMPARE(w->vsData->Rows(), 1);
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    // A row's colour and the status filter follow the order's latest status:
    // the newest date, and of two on one date the one given last; an order
    // without statuses shows uncoloured and no status finds it.
    void theLatestStatusColoursTheRowAndFilters() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 1");
        // The order's existing statuses are deleted so that only the three inserted below decide
        // its latest status.
        f.tabla("DELETE FROM ORDEN_COMPRA_STATUS WHERE NUMERO = ?", {o.first});
        // Statuses 2 and 5 share one date and 5 is inserted second, so 5 is the latest. Status 3
        // has the oldest date, although it is inserted last.
        for (const auto& [status, fecha] : {std::pair{2, "2030-01-01 10:00:00"}, std::pair{5, "2030-01-01 10:00:00"},
                                            std::pair{3, "2020-06-01 08:00:00"}})
            f.tabla("INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IdStatus, FECHA, IdUsuario) VALUES (?, ?, ?, 'ana')",
                    {o.first, status, QString::fromLatin1(fecha)});
        auto* w = tableroDe(f, o.second);
        QCOMPARE(w->vsData->Rows(), 2);
        QCOMPARE(w->vsData->Cell(PropCelda::BackColor, 1, 1).value<QColor>(), vbColor(8438015));  // EN ADUANA
        // Selects the status whose id matches and presses Enter. The order-number search stays
        // set, so the result is 1 when the order matches and 0 when it does not.
        auto filtrar = [&](const QString& status) {
            for (int i = 0; i < w->cbStatus->ListCount(); ++i)
                if (w->cbStatus->Columns(i, 1) == status) elegir(w->cbStatus, i);
            QTest::keyClick(w->Consulta, Qt::Key_Return);
            return w->vsData->Rows() - 1;
        };
        QCOMPARE(filtrar("5"), 1);
        // Status 2 has the same date as 5 but was given earlier, so it does not count as latest; 3
        // is older still.
        QCOMPARE(filtrar("2"), 0);
        QCOMPARE(filtrar("3"), 0);
        // With no statuses left, only the "all" entry (id 0) finds the order, and its row has no
        // background colour at all.
        f.tabla("DELETE FROM ORDEN_COMPRA_STATUS WHERE NUMERO = ?", {o.first});
        QCOMPARE(filtrar("5"), 0);
        QCOMPARE(filtrar("0"), 1);
        QVERIFY(!w->vsData->Cell(PropCelda::BackColor, 1, 1).isValid());
        QCOMPARE(w->vsData->TextMatrix(1, 2), o.second);
    }

    void nullsShowEmptyAndMarksComeFromOne() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 0");  // projected only
        // CP=2 and OG=1 show that a mark is ticked only for the value 1: column 12 (CP) stays
        // clear and column 13 (OG) is ticked.
        f.tabla("UPDATE ORDEN_COMPRA_SEGUIMIENTO SET CP = 2, OG = 1, LEADTIME = NULL WHERE NUMERO = ?", {o.first});
        auto* w = tableroDe(f, o.second);
        QCOMPARE(w->vsData->Rows(), 2);
        Grid* g = w->vsData;
        QCOMPARE(g->TextMatrix(1, 1), QString::number(o.first));
        QVERIFY(!g->CellChecked(1, 12));
        QVERIFY(g->CellChecked(1, 13));
        // These are the columns that come back empty for this order.
        for (int c : {6, 7, 14, 15, 17, 22, 23, 26, 30}) QCOMPARE(g->TextMatrix(1, c), QString());
        // The projected date in column 5 is present even for an order with nothing else filled in.
        QVERIFY(LeerFechaCelda(g->TextMatrix(1, 5)).isValid());
        QVERIFY(g->TextMatrix(1, 19).isEmpty());
    }

    void theOrderListOpensTheBoardOnItsCurrentOrder() {
        Fixture f;
        auto* lista = f.abrir<frmMov_OrdenesCon>(QStringLiteral("frmMov_OrdenesCon"));
        // The list is read back one year so that it holds orders, and its current order is the one
        // handed to the board.
        ctl<DatePicker>(lista, QStringLiteral("fDel"))->setValue(QDate::currentDate().addYears(-1));
        lista->GetOrdenes();
        QVERIFY(lista->ordenes()->cantidad() > 0);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QToolButton>(lista, QStringLiteral("cSeguimiento")), Qt::LeftButton);
        auto* w = qobject_cast<frmMov_SeguimientoCon*>(Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon")));
        QVERIFY(w);
        // An empty Tag here, against "M" when the board is opened from the menu, marks that the
        // board was opened from the order list.
        QVERIFY(w->Tag.isEmpty());
        QCOMPARE(w->cbBusqueda->currentIndex(), 1);
        QVERIFY(!w->Consulta->text().isEmpty());
        // Opening must send exactly one order-number search (@OPCION='9') carrying the order
        // number that the board shows in Consulta.
        QCOMPARE(f.comandosCon(QStringLiteral("@OPCION='9'")).size(), 1);
        QVERIFY(f.comandosCon(QStringLiteral("@OPCION='9'"))[0].contains("@NOMPROV='" + w->Consulta->text() + "'"));
        QVERIFY(lista->isEnabled());
    }

    // ------------------------------------------------------------ editing

    void milestonesKeepTheirOrder_data() {
        QTest::addColumn<int>("columna");
        // antes fills columns 4 to 10 in order, index 0 going to column 4 and index 6 to column
        // 10. Per the messages, column 4 is the order date, 5 projected, 6 dispatch, 7 shipment
        // and 10 warehouse arrival.
        QTest::addColumn<QStringList>("antes");  // columns 4 to 10
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        const QString vacio;
        QTest::newRow("earlier than the dispatch")
            << 7 << QStringList{"01-mar-2024", "", "10-mar-2024", "", "", "", ""} << "05032024"
            << "La Fecha de Embarque Debe ser mayor a la Fecha de Despacho";
        QTest::newRow("equal to the dispatch")
            << 7 << QStringList{"01-mar-2024", "", "10-mar-2024", "", "", "", ""} << "10032024" << vacio;
        QTest::newRow("later than the warehouse arrival")
            << 5 << QStringList{"01-mar-2024", "", "", "", "", "", "20-mar-2024"} << "25032024"
            << "La Fecha Proyectada Debe ser menor a la Fecha Arribo a Bodega";
        // Dispatch (column 6, 22 March) is named rather than warehouse arrival (column 10, 20
        // March), even though 20 March is the earlier date: the check reports the first later
        // column that holds a date.
        QTest::newRow("the nearest later milestone is named")
            << 5 << QStringList{"01-mar-2024", "", "22-mar-2024", "", "", "", "20-mar-2024"} << "25032024"
            << "La Fecha Proyectada Debe ser menor a la Fecha de Despacho";
        QTest::newRow("before the order date")
            << 5 << QStringList{"01-mar-2024", "", "", "", "", "", ""} << "28022024"
            << "La Fecha Proyectada Debe ser mayor a la Fecha Orden";
        // Column 25 is not held in order with the others; a date from 2020 is accepted there.
        QTest::newRow("other dates take any date")
            << 25 << QStringList{"01-mar-2024", "", "", "", "", "", ""} << "01012020" << vacio;
        // 31 February is not a real date, so the cell is refused before any order check.
        QTest::newRow("not a date") << 8 << QStringList{"01-mar-2024", "", "", "", "", "", ""} << "31022024"
                                    << "Ingrese una fecha Valida";
        // Clearing a date that was filled is refused with the same invalid-date message.
        QTest::newRow("removing a date") << 6 << QStringList{"01-mar-2024", "", "05-mar-2024", "", "", "", ""} << ""
                                         << "Ingrese una fecha Valida";
    }
    void milestonesKeepTheirOrder() {
        QFETCH(int, columna);
        QFETCH(QStringList, antes);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 0");
        auto* w = tableroDe(f, o.second);
        Grid* g = w->vsData;
        // The cells are seeded in the grid only. Validation reads the grid's texts, not the
        // server's, so these values decide every case.
        for (int c = 4; c <= 10; ++c) g->setTextMatrix(1, c, antes[c - 4]);
        // Column 25 gets a date of its own, so its row shows that this column is left out of the
        // milestone checks.
        g->setTextMatrix(1, 25, QStringLiteral("15-jun-2024"));
        const QString previo = g->TextMatrix(1, columna);
        f.olvidarComandos();
        teclear(g, 1, columna, tecleado);
        if (!mensaje.isEmpty()) {
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
            QCOMPARE(g->TextMatrix(1, columna), previo);
            // A refused date reverts the cell and sends nothing at all.
            QVERIFY(f.comandos().isEmpty());
            return;
        }
        QVERIFY(f.seam.mensajes.isEmpty());
        const QDate d = QDate::fromString(tecleado, QStringLiteral("ddMMyyyy"));
        // Dates go as @Opcion 'X', with the column key as the tag and the date in ISO form.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @Opcion='X', @Numero=%1, @Tag='%2', "
                                                          "@Fecha='%3', @IdUsuario='ana'")
                                               .arg(o.first).arg(g->ColKey(columna), d.toString(Qt::ISODate))});
        // Only columns 7 and 25 reach this point. For column 25 the value is read from PGO, and
        // for column 7 from the column its key names.
        QCOMPARE(seguimiento(f, o.first, columna == 25 ? "PGO" : g->ColKey(columna)), d.toString(Qt::ISODate));
        QVERIFY(ultimoLog(f, o.first).startsWith("SEGUIMIENTO: "));
        // The stored date shows as the loaded ones do.
        QCOMPARE(g->TextMatrix(1, columna), FormatoFecha(QDateTime(d, QTime(0, 0)), QStringLiteral("dd-MMM-yyyy")));
    }

    // Esc leaves a cell as it was: its text comes back and nothing is sent,
    // checked or logged, whatever was typed before it.
    void escAbandonsTheEdit_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("milestone date") << 6 << "05-mar-2024" << "07032024";
        QTest::newRow("milestone date untouched") << 6 << "05-mar-2024" << QString();
        // Typing into an empty masked date and leaving with Esc must leave no stray mask
        // characters in the cell.
        QTest::newRow("empty date") << 24 << "" << "";
        QTest::newRow("empty date typed into") << 24 << "" << "0103";
        QTest::newRow("text") << 15 << "MSKU1" << "OTRO";
        QTest::newRow("percentage") << 27 << "50" << "abc";
        QTest::newRow("lead time") << 30 << "12" << "45";
    }
    void escAbandonsTheEdit() {
        QFETCH(int, columna);
        QFETCH(QString, antes);
        QFETCH(QString, tecleado);
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 2");
        auto* w = tableroDe(f, o.second);
        Grid* g = w->vsData;
        g->setTextMatrix(1, columna, antes);
        // The log is counted before the edit, so Esc must add no entry at all.
        const int logs = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_LOG WHERE NUMERO = ?", {o.first}).valor(0, 0).i();
        f.olvidarComandos();
        g->setFocus();
        g->setCurrentCell(1, columna);
        g->EditCell();
        QWidget* ed = nullptr;
        QTRY_VERIFY((ed = editor(g)) != nullptr);
        // A null tecleado means nothing is typed and the editor is left as opened. An empty but
        // non-null one clears the editor's text first.
        if (!tecleado.isNull()) {
            if (auto* m = qobject_cast<MaskedEdit*>(ed))
                m->setText(tecleado);
            else
                qobject_cast<QLineEdit*>(ed)->setText(tecleado);
        }
        QTest::keyClick(ed, Qt::Key_Escape);
        QTRY_VERIFY(!editor(g));
        QCOMPARE(g->TextMatrix(1, columna), antes);
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_LOG WHERE NUMERO = ?", {o.first}).valor(0, 0).i(), logs);
        // The next edit is stored as usual.
        teclear(g, 1, 18, QStringLiteral("F-10"));
        QCOMPARE(f.comandos().size(), 1);
    }

    void theMessageNamesAFilteredHeadingAsItStands() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 0");
        auto* w = tableroDe(f, o.second);
        Grid* g = w->vsData;
        // The "[F]" prefix is what a column filter puts on a heading. The message quotes the
        // heading text exactly as it stands, prefix included.
        g->setTextMatrix(0, 6, QStringLiteral("[F]Fecha de Despacho"));
        g->setTextMatrix(1, 6, QStringLiteral("10-mar-2024"));
        g->setTextMatrix(1, 4, QStringLiteral("01-mar-2024"));
        teclear(g, 1, 7, QStringLiteral("05032024"));
        QCOMPARE(f.seam.textos(), QStringList{"La Fecha de Embarque Debe ser mayor a la [F]Fecha de Despacho"});
    }

    void projectedDateIsTheOrderHeadersOwn() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 0");
        auto* w = tableroDe(f, o.second);
        // Three days after the order date passes the "after the order date" check, and no later
        // milestone is seeded to refuse it.
        const QDate d = LeerFechaCelda(w->vsData->TextMatrix(1, 4)).addDays(3);
        teclear(w->vsData, 1, 5, d.toString(QStringLiteral("ddMMyyyy")));
        // The projected date is written to the order header's FDP field, not to the follow-up
        // table.
        QCOMPARE(f.tabla("SELECT FDP FROM ORDEN_COMPRA WHERE NUMERO = ?", {o.first}).valor(0, 0).str(),
                 d.toString(Qt::ISODate));
    }

    void documentMarksExcludeEachOther() {
        Fixture f;
        // The ORDEN_COMPRA_SEGUIMIENTO read-back shows that OG was 1 for this order before the
        // tick.
        const auto o = orden(f, "NUMERO % 4 = 2");  // originals received
        auto* w = tableroDe(f, o.second);
        Grid* g = w->vsData;
        QVERIFY(g->CellChecked(1, 13));
        f.olvidarComandos();
        g->setCurrentCell(1, 12);
        // The current cell stays on column 12, so both Space presses toggle the same mark.
        QTest::keyClick(g, Qt::Key_Space);
        QVERIFY(g->CellChecked(1, 12));
        QVERIFY(!g->CellChecked(1, 13));
        // Marks go as @Opcion 'Y' with the 0 or 1 in @Docs. The server clears OG itself, as the
        // read-back below shows.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @Opcion='Y', @Numero=%1, "
                                                          "@Tag='CP', @Docs=1, @IdUsuario='ana'").arg(o.first)});
        QCOMPARE(seguimiento(f, o.first, "CP"), QStringLiteral("1"));
        QCOMPARE(seguimiento(f, o.first, "OG"), QStringLiteral("0"));
        QCOMPARE(ultimoLog(f, o.first), QStringLiteral("SEGUIMIENTO: COPIA DE DOCS. = SI"));
        QTest::keyClick(g, Qt::Key_Space);
        QVERIFY(f.comandos().last().contains("@Docs=0"));
        QCOMPARE(seguimiento(f, o.first, "CP"), QStringLiteral("0"));
    }

    void textsNumbersAndLeadTime_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("parametros");  // of the command, when stored
        QTest::addColumn<QString>("consulta");    // where it is stored
        QTest::addColumn<QString>("guardado");
        const QString vacio;
        // Apostrophes are doubled in the command but stored as typed, and the stored text is found
        // again by a container search.
        QTest::newRow("container with an apostrophe") << 15 << "MSKU'77" << vacio << "@Tag='CON', @BL='MSKU''77'"
            << "SELECT CONTENEDOR FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "MSKU'77";
        QTest::newRow("empty container") << 15 << "" << vacio << "@Tag='CON', @BL=''"
            << "SELECT CONTENEDOR FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "";
        QTest::newRow("transport document") << 14 << "HLCU-55" << vacio << "@Tag='BL', @BL='HLCU-55'"
            << "SELECT BL FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "HLCU-55";
        QTest::newRow("supplier invoice") << 18 << "F-9" << vacio << "@Tag='FP', @BL='F-9'"
            << "SELECT FP FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "F-9";
        QTest::newRow("policy") << 26 << "DUA-1" << vacio << "@Tag='POL', @Poliza='DUA-1'"
            << "SELECT POLIZA FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "DUA-1";
        QTest::newRow("observations") << 31 << "LLAMAR AL GESTOR" << vacio << "@Tag='OS', @Obser='LLAMAR AL GESTOR'"
            << "SELECT NINTERNA FROM ORDEN_COMPRA WHERE NUMERO = ?" << "LLAMAR AL GESTOR";
        // The percentage accepts 0 to 100 inclusive. 100 passes, while 100.5 and -1 get the range
        // message; empty or non-numeric text gets the numeric message instead.
        QTest::newRow("percentage 100") << 27 << "100" << vacio << "@Tag='PP', @PPago='100'"
            << "SELECT PPAGADO FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "100";
        QTest::newRow("percentage over 100") << 27 << "100.5" << "Este campo puede tener un valor de 0 a 100 unicamente"
                                             << vacio << vacio << vacio;
        QTest::newRow("negative percentage") << 27 << "-1" << "Este campo puede tener un valor de 0 a 100 unicamente"
                                             << vacio << vacio << vacio;
        QTest::newRow("percentage not a number") << 27 << "abc" << "Este campo es numerico" << vacio << vacio << vacio;
        QTest::newRow("empty percentage") << 27 << "" << "Este campo es numerico" << vacio << vacio << vacio;
        // The lead time is sent unquoted as a number, so "015" goes as 15 and is stored as 15.
        QTest::newRow("lead time") << 30 << "015" << vacio << "@Tag='LT', @LeadTime=15"
            << "SELECT LEADTIME FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = ?" << "15";
        // An empty lead time is refused with its own wording, unlike the empty percentage's.
        QTest::newRow("empty lead time") << 30 << "" << "El campo es numerico" << vacio << vacio << vacio;
    }
    void textsNumbersAndLeadTime() {
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, parametros);
        QFETCH(QString, consulta);
        QFETCH(QString, guardado);
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 2");
        auto* w = tableroDe(f, o.second);
        Grid* g = w->vsData;
        const QString previo = g->TextMatrix(1, columna);
        f.olvidarComandos();
        teclear(g, 1, columna, tecleado);
        if (!mensaje.isEmpty()) {
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(g->TextMatrix(1, columna), previo);
            QVERIFY(f.comandos().isEmpty());
            return;
        }
        QVERIFY(f.seam.mensajes.isEmpty());
        // Text and number cells go as @Opcion 'Z', with a tag and a parameter named for each kind
        // of field.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=%1, %2, "
                                                          "@IdUsuario='ana'").arg(o.first).arg(parametros)});
        QCOMPARE(f.tabla(consulta, {o.first}).valor(0, 0).str(), guardado);
        QVERIFY(ultimoLog(f, o.first).startsWith("SEGUIMIENTO: "));
        // Found again as typed.
        if (columna == 15 && !tecleado.isEmpty()) {
            buscar(w, 2, tecleado);
            QCOMPARE(g->Rows(), 2);
            QCOMPARE(g->TextMatrix(1, 15), tecleado);
        }
    }

    void readOnlyCellsRefuseTheEdit() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 1");
        auto* w = tableroDe(f, o.second);
        // For each of these columns, EditCell must open no editor at all. The column number is
        // carried as the failure text.
        for (int c : {2, 3, 4, 11, 17, 28, 34, 37}) {
            w->vsData->setCurrentCell(1, c);
            w->vsData->EditCell();
            QVERIFY2(!editor(w->vsData), qPrintable(QString::number(c)));
        }
    }

    void aRefusedWriteBringsTheCellBack() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 1");
        auto* w = tableroDe(f, o.second);
        Grid* g = w->vsData;
        const QString contenedor = g->TextMatrix(1, 15);
        const bool copias = g->CellChecked(1, 12);
        // The order is removed behind the board: the server refuses.
        f.tabla("DELETE FROM ORDEN_COMPRA WHERE NUMERO = ?", {o.first});
        teclear(g, 1, 15, QStringLiteral("NUEVO"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("La orden %1 no existe").arg(o.first)});
        QCOMPARE(g->TextMatrix(1, 15), contenedor);
        f.seam.limpiar();
        g->setCurrentCell(1, 13);
        // A refused tick gives exactly one message. Column 12 keeps the value it had and column 13
        // ends unticked.
        QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(g->CellChecked(1, 12), copias);
        QVERIFY(!g->CellChecked(1, 13));
    }

    void pickListColumnsHandOverToTheLookup_data() {
        QTest::addColumn<int>("columna");
        // codigo and modo are the TipoConsulta and ModoConsulta globals the lookup window is
        // opened with. The two carrier columns share code 6 and differ only in mode.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("modo");
        QTest::newRow("international carrier") << 17 << 6 << "ESP1";
        QTest::newRow("warehouse") << 20 << 12 << "ESP2";
        QTest::newRow("bonded warehouse") << 11 << 17 << "ESP5";
        QTest::newRow("port") << 21 << 5 << "ESP6";
        QTest::newRow("local carrier") << 22 << 6 << "ESP8";
        QTest::newRow("customs broker") << 23 << 20 << "ESP9";
        QTest::newRow("sale type") << 37 << 39 << "SEG37";
    }
    void pickListColumnsHandOverToTheLookup() {
        QFETCH(int, columna);
        QFETCH(int, codigo);
        QFETCH(QString, modo);
        Fixture f;
        auto* w = abrirTablero(f);
        // An empty supplier search loads every order. The pick is made on row 3, so the demo data
        // needs at least three orders.
        buscar(w, 0, QString());
        Grid* g = w->vsData;
        g->setCurrentCell(3, columna);
        emit g->cellDoubleClicked(3, columna);
        Ventana* z = Ventanas::cargada(QStringLiteral("zConsultas"));
        QVERIFY(z);
        QCOMPARE(int(TipoConsulta), codigo);
        QCOMPARE(ModoConsulta, modo);
        // The lookup's Tag is the grid row as text, here "3", which tells it which row to write
        // back to. The board stays disabled while the lookup is open.
        QCOMPARE(z->Tag, QStringLiteral("3"));
        QCOMPARE(FormaOrigen.data(), static_cast<Ventana*>(w));
        QVERIFY(!w->isEnabled());
        auto* lista = ctl<ListView>(z, QStringLiteral("lvData"));
        // The sale-type lookup fills its list at once; the other lookups wait for Enter in their
        // own search box.
        if (columna == 37) {
            QVERIFY(lista->ListItems() > 0);  // searched at once
        } else {
            QTest::keyClick(ctl<QLineEdit>(z, QStringLiteral("Consulta")), Qt::Key_Return);
        }
        QVERIFY(lista->ListItems() > 0);
        // Item numbering starts at 1, and sub-item 1 is the name that must land in the cell.
        QTreeWidgetItem* it = lista->Item(1);
        lista->setCurrentItem(it);
        const QString nombre = ListView::SubItem(it, 1);
        QTest::keyClick(lista, Qt::Key_Return);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("zConsultas")));
        QCOMPARE(g->TextMatrix(3, columna), nombre);
        QTRY_VERIFY(w->isEnabled());
        const qint64 numero = g->TextMatrix(3, 1).toLongLong();
        // The pick is stored, not just shown: the newest log entry ends with the name, and
        // searching the order again shows it in row 1.
        QVERIFY(ultimoLog(f, numero).endsWith(nombre));
        buscar(w, 1, g->TextMatrix(3, 2));
        QCOMPARE(g->TextMatrix(1, columna), nombre);
    }

    void pickListNeedsAnOrderRowAndAPickColumn() {
        Fixture f;
        auto* w = abrirTablero(f);
        // The heading row opens no lookup, and neither does column 15, which is typed rather than
        // picked.
        emit w->vsData->cellDoubleClicked(0, 17);
        QVERIFY(!Ventanas::cargada(QStringLiteral("zConsultas")));
        buscar(w, 0, QString());
        emit w->vsData->cellDoubleClicked(1, 15);
        QVERIFY(!Ventanas::cargada(QStringLiteral("zConsultas")));
    }

    // ------------------------------------------------------------ commands

    void commandsNeedAnOrderRow() {
        Fixture f;
        auto* w = abrirTablero(f);
        // With only the heading row, keys A to D open nothing and the board stays enabled.
        for (const char* k : {"A", "B", "C", "D"}) w->Toolbar1->Pulsar(QString::fromLatin1(k));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OrdenCompraLog")));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OrdenesStat")));
        QVERIFY(w->isEnabled());
        w->Consulta->setFocus();
        // Down from the search box moves focus to the grid only when there are rows to move into.
        // Esc in the grid returns focus to the search box.
        QTest::keyClick(w->Consulta, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Consulta));
        // A right click on the heading shows no filter menu.
        QVERIFY(!clicDerecho(w, 0, 5, -1));

        buscar(w, 0, QString());
        w->Consulta->setFocus();
        QTest::keyClick(w->Consulta, Qt::Key_Down);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->vsData));
        QTest::keyClick(w->vsData, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Consulta));
    }

    void logShowsTheChangesAndGivesTheBoardBack() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 1");
        auto* w = tableroDe(f, o.second);
        teclear(w->vsData, 1, 14, QStringLiteral("BL-NUEVO"));
        w->vsData->setCurrentCell(1, 2);
        // D opens the order log with the order number as its Tag and disables the board until the
        // log closes.
        w->Toolbar1->Pulsar(QStringLiteral("D"));
        Ventana* log = Ventanas::cargada(QStringLiteral("frmMov_OrdenCompraLog"));
        QVERIFY(log);
        QCOMPARE(log->Tag, QString::number(o.first));
        QVERIFY(!w->isEnabled());
        auto* lv = ctl<ListView>(log, QStringLiteral("lvData"));
        QTRY_VERIFY(lv->ListItems() > 0);
        bool visto = false;
        // Sub-item 2 holds the entry's text. The container edit made above must appear in the log
        // with its field name and value.
        for (int i = 1; i <= lv->ListItems(); ++i)
            visto |= ListView::SubItem(lv->Item(i), 2) == QLatin1String("SEGUIMIENTO: B/L, AWB, CP = BL-NUEVO");
        QVERIFY(visto);
        log->close();
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(w->vsData->TextMatrix(1, 14), QStringLiteral("BL-NUEVO"));
    }

    void statusHandsOverAndTheNewColourShowsOnReturn() {
        Fixture f;
        const auto o = orden(f, "NUMERO % 4 = 0");
        auto* w = tableroDe(f, o.second);
        w->vsData->setCurrentCell(1, 3);
        w->Toolbar1->Pulsar(QStringLiteral("A"));
        Ventana* st = Ventanas::cargada(QStringLiteral("frmMov_OrdenesStat"));
        QVERIFY(st);
        QCOMPARE(st->Tag, QString::number(o.first));
        QCOMPARE(st->control<QLabel>(QStringLiteral("OC"))->text(), o.second);
        QCOMPARE(st->control<QLabel>(QStringLiteral("Proveedor"))->text(), w->vsData->TextMatrix(1, 3));
        QVERIFY(!w->isEnabled());
        f.tabla("INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IdStatus, FECHA, IdUsuario) VALUES (?, 6, GETDATE(), 'ana')",
                {o.first});
        st->close();
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(w->vsData->Cell(PropCelda::BackColor, 1, 2).value<QColor>(), vbColor(0x00C0C0FF));
    }

    void excelTakesTheWholeGridButFilteredRows() {
        Fixture f;
        auto* w = abrirTablero(f);
        buscar(w, 0, QString());
        const int filas = w->vsData->Rows() - 1;
        // Rows hidden in the grid are left out of the export. With row 2 hidden, the sheet's
        // second data row is grid row 3.
        w->vsData->setRowHidden(2, true);
        w->Toolbar1->Pulsar(QStringLiteral("X"));
        QCOMPARE(f.seam.documentos.size(), 1);
        const auto hoja = office::leerHoja(f.seam.documentos[0]);
        // The sheet holds the heading plus every visible row. With 10 data rows, that is 1 + 9 =
        // 10, which equals filas.
        QCOMPARE(hoja.size(), filas);  // the heading row, every row but the hidden one
        QVERIFY(hoja[0][0].toString().isEmpty());
        QCOMPARE(hoja[0][1].toString(), QStringLiteral("ID"));
        QCOMPARE(hoja[0][38].toString(), QStringLiteral("Fecha E. Cliente"));
        QCOMPARE(hoja[1][2].toString(), w->vsData->TextMatrix(1, 2));
        QCOMPARE(hoja[2][2].toString(), w->vsData->TextMatrix(3, 2));
        // The heading row is current: the order commands wait for a row.
        w->Toolbar1->Pulsar(QStringLiteral("D"));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OrdenCompraLog")));
    }

    void columnFiltersAddUpAndAreRemoved() {
        Fixture f;
        auto* w = abrirTablero(f);
        buscar(w, 0, QString());
        Grid* g = w->vsData;
        const int filas = g->Rows() - 1;
        // "Contenedor" on a text, then the shipment date on a range.
        int r0 = 1;
        while (r0 <= filas && (g->TextMatrix(r0, 15).isEmpty() || g->TextMatrix(r0, 7).isEmpty())) ++r0;
        QVERIFY(r0 <= filas);
        // The first four characters of the container are used as the filter text, so other rows
        // can share it and some rows must stay hidden.
        const QString texto = g->TextMatrix(r0, 15).left(4);
        // Menu entry 0 opens zFiltro for the clicked column and records that column and the grid
        // in ColumnaFiltro and GridFiltro.
        QVERIFY(clicDerecho(w, r0, 15, 0));
        QCOMPARE(ColumnaFiltro, 15);
        Ventana* z = Ventanas::cargada(QStringLiteral("zFiltro"));
        QVERIFY(z);
        QCOMPARE(GridFiltro.data(), static_cast<QWidget*>(g));
        auto* caja = ctl<QLineEdit>(z, QStringLiteral("Texto"));
        QCOMPARE(caja->text(), g->TextMatrix(r0, 15));  // proposed from the current cell
        caja->setText(texto);
        QTest::mouseClick(ctl<QPushButton>(z, QStringLiteral("btActualizar")), Qt::LeftButton);
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(g->TextMatrix(0, 15), QStringLiteral("[F]Contenedor"));
        int visibles = 0;
        for (int r = 1; r <= filas; ++r)
            if (!g->RowHidden(r)) {
                ++visibles;
                QVERIFY(g->TextMatrix(r, 15).contains(texto));
            }
        // The filter must keep some rows and hide others; hiding every row or none would prove
        // nothing.
        QVERIFY(visibles > 0 && visibles < filas);

        const QDate embarque = LeerFechaCelda(g->TextMatrix(r0, 7));
        QVERIFY(clicDerecho(w, r0, 7, 0));
        z = Ventanas::cargada(QStringLiteral("zFiltro"));
        QVERIFY(z);
        // A range from the shipment date to the same date keeps only rows shipped that day. It
        // applies on top of the container filter, which stays in force.
        z->findChild<DatePicker*>(QStringLiteral("fInicial"))->setValue(embarque);
        z->findChild<DatePicker*>(QStringLiteral("fFinal"))->setValue(embarque);
        QTest::mouseClick(ctl<QPushButton>(z, QStringLiteral("btActualizar")), Qt::LeftButton);
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(g->TextMatrix(0, 7), QStringLiteral("[F]Fecha de Embarque"));
        for (int r = 1; r <= filas; ++r)
            if (!g->RowHidden(r)) QCOMPARE(LeerFechaCelda(g->TextMatrix(r, 7)), embarque);

        // "Eliminar Filtro": every row and the plain headings, without reading again.
        f.olvidarComandos();
        // Menu entry 1 removes every filter without sending a command: all rows show again and the
        // headings lose their "[F]" prefix.
        QVERIFY(clicDerecho(w, r0, 3, 1));
        QVERIFY(f.comandos().isEmpty());
        for (int r = 1; r <= filas; ++r) QVERIFY(!g->RowHidden(r));
        QCOMPARE(g->TextMatrix(0, 15), QStringLiteral("Contenedor"));
        QCOMPARE(g->TextMatrix(0, 7), QStringLiteral("Fecha de Embarque"));

        // A load removes the marks too.
        QVERIFY(clicDerecho(w, r0, 15, 0));
        z = Ventanas::cargada(QStringLiteral("zFiltro"));
        QTest::mouseClick(ctl<QPushButton>(z, QStringLiteral("btActualizar")), Qt::LeftButton);
        QTRY_VERIFY(w->isEnabled());
        // A new search reloads the rows and clears the filter marks from the headings as well.
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(0, 15), QStringLiteral("Contenedor"));
    }

    void menuOptionOpensTheBoardAndClosingBringsTheMenuBack() {
        Fixture f;
        auto* menu = f.abrir<frmMenu>(QStringLiteral("frmMenu"));
        // Menu option CM3 opens the board with Tag "M" and hides the menu. S closes the board and
        // brings the menu back.
        menu->AbrirOpcion(QStringLiteral("CM3"));
        auto* w = qobject_cast<frmMov_SeguimientoCon*>(Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon")));
        QVERIFY(w);
        QCOMPARE(w->Tag, QStringLiteral("M"));
        QVERIFY(!menu->isVisible());
        QCOMPARE(w->vsData->Rows(), 1);  // empty until Enter
        w->Toolbar1->Pulsar(QStringLiteral("S"));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon")));
        QTRY_VERIFY(menu->isVisible());
    }
};

ORV_TEST(TestTablero)
#include "test_tablero.moc"
