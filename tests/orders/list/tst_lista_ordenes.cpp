// The order list as a buyer drives it: searching, the drop-down lines,
// opening an order, the state buttons with their permissions and the veto of
// the order's own agency, the log and the transfer.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "localserver/server.h"
#include "orders/frmMov_OrdenesCon.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/listview.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The list opened at the central installation, searching a year back.
frmMov_OrdenesCon* abrirLista(Fixture& f, const QString& agencia = "01", const QString& central = "01", int cliente = 1) {
    // The installation globals are set before abrir, because the first search runs while the
    // window opens. Moving fDel a year back lets later searches reach orders older than the
    // current month.
    IdAgencia = agencia;
    IdCentral = central;
    IdCliente = cliente;
    auto* w = f.abrir<frmMov_OrdenesCon>("frmMov_OrdenesCon");
    ctl<DatePicker>(w, "fDel")->setValue(QDate::currentDate().addYears(-1));
    return w;
}

void elegirEstado(frmMov_OrdenesCon* w, int indice) {
    // setCurrentIndex alone does not emit activated, since Qt emits it only for user choices, so
    // it is emitted by hand to run the window's search.
    auto* cb = ctl<QComboBox>(w, "cbEstado");
    cb->setCurrentIndex(indice);
    emit cb->activated(indice);
}

// Typing key by key runs the field's key handling, such as the upper-casing, and Return starts the
// search by supplier or order.
void buscar(frmMov_OrdenesCon* w, const QString& texto) {
    auto* p = ctl<QLineEdit>(w, "Proveedor");
    p->clear();
    QTest::keyClicks(p, texto);
    QTest::keyClick(p, Qt::Key_Return);
}

void elegirTipo(frmMov_OrdenesCon* w, const QString& tipo) {
    auto* cb = ctl<QComboBox>(w, "TipoOrden");
    // The combo is searched by the type code stored as item data; activated is emitted for the
    // same reason as in elegirEstado.
    const int i = cb->findData(tipo);
    cb->setCurrentIndex(i);
    emit cb->activated(i);
}

// Shows only the order with this document number (all states, its type).
void mostrarOrden(frmMov_OrdenesCon* w, const QString& oc) {
    // State index 0 is "all states". The order's type is read straight from the server's table, so
    // the search matches whatever type the order has. A QCOMPARE failure here only returns from
    // the helper.
    elegirEstado(w, 0);
    elegirTipo(w, localserver::ServidorLocal("OrvantaOne")
                      .ejecutarSql("SELECT TIPO FROM ORDEN_COMPRA WHERE OC = ?", {oc})
                      .valor(0, 0)
                      .str());
    buscar(w, oc);
    QCOMPARE(w->ordenes()->cantidad(), 1);
}

// Finds the tool button by object name and clicks it with the left button.
void clic(QWidget* w, const char* boton) { QTest::mouseClick(ctl<QToolButton>(w, boton), Qt::LeftButton); }

QString ocDe(Fixture& f, const QString& where, const QVariantList& binds = {}) {
    // The condition is pasted into the query text; ORDER BY NUMERO with LIMIT 1 picks the same
    // fixture order on every run.
    return f.tabla("SELECT OC FROM ORDEN_COMPRA WHERE " + where + " ORDER BY NUMERO LIMIT 1", binds).valor(0, 0).str();
}

QString estadoDe(Fixture& f, const QString& oc) {
    const Recordset rs = f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE OC = ?", {oc});
    // Gives an empty string when the order no longer exists, which is how the deleted case of
    // stateButtons is checked.
    return rs.vacio() ? QString() : rs.valor(0, 0).str();
}

}  // namespace

class TestListaOrdenes : public QObject {
    Q_OBJECT
private slots:
    void firstActivationSearchesThisMonthsIncompleteLocalOrders() {
        Fixture f;
        IdAgencia = "01";
        IdCentral = "01";
        IdCliente = 1;
        auto* w = f.abrir<frmMov_OrdenesCon>("frmMov_OrdenesCon");
        const QDate hoy = QDate::currentDate();
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra"),
                 QStringList{QString("Exec ruxGetOrdenesCompra @OPCION='A', @NOMPROV='', @ESTADO='I', @FDel='%1', "
                                     "@FAl='%2', @TIPO='L'")
                                 .arg(QDate(hoy.year(), hoy.month(), 1).toString("yyyy-MM-dd"), hoy.toString("yyyy-MM-dd"))});
        // Every row has seven cells, state in column 4; the date in column 3 either parses as
        // dd-MMM-yyyy or is 11 characters long, which covers month names the parser does not read.
        QVERIFY(w->ordenes()->cantidad() >= 3);
        QVERIFY(ctl<QLabel>(w, "lblQMT")->isVisible());  // the demo has "TraQMT"
        const QStringList fila = w->ordenes()->filas().front();
        QCOMPARE(fila.size(), 7);
        QCOMPARE(fila[4], QString("I"));
        QVERIFY(QDate::fromString(fila[3], "dd-MMM-yyyy").isValid() || fila[3].size() == 11);
        // Column 0 of the grid is hidden.
        QVERIFY(ctl<QTableView>(w, "tgData")->isColumnHidden(0));
    }

    // Each change of state, type or text sends a new search, and the last command sent shows which
    // search mode is in force.
    void searchesAndFilters() {
        Fixture f;
        auto* w = abrirLista(f);
        f.olvidarComandos();
        elegirEstado(w, 0);  // "T - Todas" sends T
        QVERIFY(f.comandos().last().contains("@ESTADO='T'"));
        elegirTipo(w, "E");
        buscar(w, "O'BRIEN");  // the apostrophe arrives as typed and finds the supplier
        // The apostrophe is doubled in the command text, and every row found belongs to that one
        // supplier in column 2.
        QVERIFY(f.comandos().last().contains("@NOMPROV='O''BRIEN'"));
        QVERIFY(w->ordenes()->cantidad() > 0);
        for (const QStringList& r : w->ordenes()->filas()) QCOMPARE(r[2], QString("O'BRIEN TOOLS & HARDWARE LLC"));

        // Content search with F2; a state change then searches by content again.
        auto* p = ctl<QLineEdit>(w, "Proveedor");
        p->clear();
        QTest::keyClicks(p, "arroz extra");  // typed letters become upper case
        QCOMPARE(p->text(), QString("ARROZ EXTRA"));
        QTest::keyClick(p, Qt::Key_F2);
        // F2 switches to option Y, sending the content text and the current state, with no dates
        // and no type.
        QCOMPARE(f.comandos().last(), QString("Exec ruxGetOrdenesCompra @OPCION='Y', @NOMPROV='ARROZ EXTRA', @ESTADO='T'"));
        const int conArroz = w->ordenes()->cantidad();
        // The count found must equal the number of distinct orders having a line whose article
        // matches, counted straight from the table.
        QCOMPARE(conArroz, f.tabla("SELECT COUNT(DISTINCT NUMERO) FROM ORDEN_COMPRA_DET WHERE ARTICULO LIKE '%ARROZ BLANCO EXTRA%'")
                               .valor(0, 0).i());
        QVERIFY(conArroz > 0);
        elegirEstado(w, 4);
        // After F2 a state change keeps option Y; state index 4 leaves only rows in state A, fewer
        // than before.
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='Y'"));
        QVERIFY(w->ordenes()->cantidad() < conArroz);
        for (const QStringList& r : w->ordenes()->filas()) QCOMPARE(r[4], QString("A"));

        // Choosing a type searches by supplier/order again, with its id.
        auto* tipo = ctl<QComboBox>(w, "TipoOrden");
        // The type is chosen here by its visible text; the search goes back to option A and still
        // carries the typed text and state A.
        const int e = tipo->findText("E - Importacion");
        tipo->setCurrentIndex(e);
        emit tipo->activated(e);
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='A', @NOMPROV='ARROZ EXTRA', @ESTADO='A'"));
        QVERIFY(f.comandos().last().endsWith("@TIPO='E'"));
    }

    void installation23SearchesTheUsersOwnOrders() {
        Fixture f;
        // With client 23 the search uses option 32 and adds the user's id at the end, and each row
        // lists that user in column 5.
        auto* w = abrirLista(f, "01", "01", 23);
        elegirEstado(w, 0);
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='32'"));
        QVERIFY(f.comandos().last().endsWith("@TIPO='L', @IdUsuario='ana'"));
        QVERIFY(w->ordenes()->cantidad() > 0);
        for (const QStringList& r : w->ordenes()->filas()) QCOMPARE(r[5], QString("ana"));
    }

    void linesDropDownUnderTheOrder() {
        Fixture f;
        auto* w = abrirLista(f);
        // An order in process of type E with at least two lines is taken, so the drop-down holds
        // more than one row.
        const QString oc = ocDe(f, "ESTADO = 'P' AND (SELECT COUNT(*) FROM ORDEN_COMPRA_DET d "
                                   "WHERE d.NUMERO = ORDEN_COMPRA.NUMERO) >= 2 AND TIPO = 'E'");
        mostrarOrden(w, oc);
        const qint64 numero = w->NumeroSeleccionado();
        const int cuantas = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_DET WHERE NUMERO = ?", {numero}).valor(0, 0).i();
        f.olvidarComandos();
        auto* grid = ctl<QTableView>(w, "tgData");
        grid->setFocus();
        // Plus on the grid sends option C with the selected order's number and fills lineas() with
        // one row per line of the order.
        QTest::keyClick(grid, Qt::Key_Plus);
        QCOMPARE(f.comandos(), QStringList{QString("Exec ruxGetOrdenesCompra @OPCION='C', @NUMERO=%1").arg(numero)});
        QCOMPARE(w->lineas()->cantidad(), cuantas);
        QVERIFY(ctl<QTableView>(w, "tgArticulos")->isVisible());
        const auto esperada = f.tabla("SELECT CANTIDAD FROM ORDEN_COMPRA_DET WHERE NUMERO = ? ORDER BY IDTABLA", {numero});
        // The first line, ordered by IDTABLA, shows its quantity in column 1 with the "##,##0.00"
        // mask.
        QCOMPARE(w->lineas()->filas()[0][1], Formato(esperada.valor(0, 0).num(), "##,##0.00"));
        // The order stays the selected one, also when the drop-down row is current.
        grid->setCurrentIndex(w->ordenes()->index(1, 2));
        QCOMPARE(w->NumeroSeleccionado(), numero);
        QTest::keyClick(grid, Qt::Key_Minus);
        QVERIFY(!ctl<QTableView>(w, "tgArticulos")->isVisible());
        // Minus removes the drop-down row, leaving the single order row.
        QCOMPARE(w->ordenes()->rowCount(), 1);
    }

    // A new search takes the dropped-down lines away with the rows they
    // belonged to: no row keeps the child's span or height.
    void aNewSearchFoldsTheLinesAway() {
        Fixture f;
        auto* w = abrirLista(f);
        elegirEstado(w, 2);  // P - En Proceso
        QVERIFY(w->ordenes()->cantidad() >= 1);
        auto* grid = ctl<QTableView>(w, "tgData");
        // The normal row height is taken before any drop-down so the rows can be compared with it
        // afterwards.
        const int alto = grid->rowHeight(0);
        grid->setFocus();
        grid->setCurrentIndex(w->ordenes()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Plus);
        QVERIFY(ctl<QTableView>(w, "tgArticulos")->isVisible());
        // The drop-down row at index 1 spans every column of the model.
        QCOMPARE(grid->columnSpan(1, 0), w->ordenes()->columnCount());
        elegirEstado(w, 0);  // T - Todas
        QVERIFY(w->ordenes()->cantidad() >= 2);
        // After the new search rowCount equals cantidad, so no extra drop-down row is left.
        QCOMPARE(w->ordenes()->rowCount(), w->ordenes()->cantidad());
        QVERIFY(!ctl<QTableView>(w, "tgArticulos")->isVisible());
        for (int r = 0; r < w->ordenes()->rowCount(); ++r) {
            QCOMPARE(grid->columnSpan(r, 0), 1);
            QCOMPARE(grid->rowHeight(r), alto);
        }
        // Row 1 serves the new search's own data, not the old drop-down.
        QCOMPARE(w->ordenes()->index(1, 1).data().toString(), w->ordenes()->filas()[1][1]);
    }

    // A state changed from the print preview shows in the list once the
    // preview closes.
    void theListReadsAgainWhenThePreviewCloses() {
        Fixture f;
        auto* w = abrirLista(f);
        // An order in state S is needed, since the authorize button opens the print preview for
        // it.
        const QString oc = ocDe(f, "ESTADO = 'S'");
        QVERIFY(!oc.isEmpty());
        mostrarOrden(w, oc);
        QCOMPARE(w->ordenes()->filas()[0][4], QString("S"));
        clic(w, "cAutorizar");
        report::VistaPrevia* previa = nullptr;
        // The preview is found as a visible top-level VistaPrevia, since the list does not hand it
        // to the test.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::VistaPrevia*>(t); v && v->isVisible()) previa = v;
        QVERIFY(previa);
        QVERIFY(previa->pulsar("Autorizar"));
        // The database changes as soon as the preview's button is pressed; the list only changes
        // once the preview closes, so QTRY_COMPARE keeps the event loop running until it does or
        // the default timeout passes.
        QCOMPARE(estadoDe(f, oc), QString("A"));
        QTRY_COMPARE(w->ordenes()->filas().value(0).value(4), QString("A"));
        QVERIFY(!w->Autorizando);
    }

    void openingAnOrderAsksTheServer() {
        Fixture f;
        auto* w = abrirLista(f);
        // Finished: refused, with the server's reason in a plain box.
        const QString fin = ocDe(f, "ESTADO = 'F'");
        mostrarOrden(w, fin);
        const qint64 numero = w->NumeroSeleccionado();
        f.olvidarComandos();
        clic(w, "cModificar");
        // Opening asks the server with option G, the order number and the user before anything
        // opens.
        QCOMPARE(f.comandos(), QStringList{QString("Exec ruxGetOrdenesCompra @OPCION='G', @NUMERO=%1, @IDUSUARIO='ana'").arg(numero)});
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("OrvantaVentas"));
        QVERIFY(f.seam.mensajes[0].texto.contains(fin));
        // The refused order leaves the list enabled; its message quotes the order's document
        // number.
        QVERIFY(w->isEnabled());

        // Incomplete: the new-order header opens, with the number in its Tag.
        const QString inc = ocDe(f, "ESTADO = 'I'");
        mostrarOrden(w, inc);
        const qint64 numInc = w->NumeroSeleccionado();
        auto* grid = ctl<QTableView>(w, "tgData");
        const QPoint celda = grid->visualRect(w->ordenes()->index(0, 2)).center();
        // A single click first makes the row current, so the double click opens the order that was
        // clicked.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celda);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, celda);
        Ventana* nueva = Ventanas::cargada("frmMov_OrdenesNew");
        QVERIFY(nueva && nueva->isVisible());
        QCOMPARE(nueva->Tag, QString::number(numInc));
        // The list stays disabled while the order header is open, and is enabled again once it
        // closes.
        QVERIFY(!w->isEnabled());
        nueva->close();  // not saved: the list comes back and reloads
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());

        // An empty list sends nothing.
        buscar(w, "NO EXISTE ESTE PROVEEDOR");
        QCOMPARE(w->ordenes()->cantidad(), 0);
        f.olvidarComandos();
        f.seam.limpiar();
        // Each button and F9 are tried on the empty list; none sends a command or shows a message.
        for (const char* b : {"cModificar", "cSolicitar", "cEliminar", "cLog", "cAutorizar"}) clic(w, b);
        QTest::keyClick(ctl<QTableView>(w, "tgData"), Qt::Key_F9);
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra @OPCION='G'"), QStringList());
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"), QStringList());
        QCOMPARE(f.comandosCon("ruxTrasladoQMT"), QStringList());
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    // The buttons, the tag each sends and the permission each asks; the
    // server's answer is shown whatever it says and the list reloads.
    void stateButtons_data() {
        // Each row gives the button, the order's state before, the tag sent, the permission code
        // asked (empty when none is asked) and the state after (empty when the order is deleted).
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("permiso");
        QTest::addColumn<QString>("hacia");
        QTest::newRow("Solicitar") << "cSolicitar" << "P" << "S" << "" << "S";
        QTest::newRow("Rechazar") << "cRechazar" << "S" << "Re" << "OCA1" << "P";
        QTest::newRow("Anular") << "cAnular" << "A" << "A" << "OCA2" << "N";
        QTest::newRow("Historial") << "cHistorial" << "D" << "H" << "" << "H";
        QTest::newRow("Reactivar") << "cReactivar" << "N" << "R" << "" << "P";
        QTest::newRow("Eliminar") << "cEliminar" << "P" << "E" << "" << "";
        // The server refuses Historial on an order in process: the state stays P, no log row is
        // added and the message begins with "NO SE PUEDE".
        QTest::newRow("refused: Historial of an order in process") << "cHistorial" << "P" << "H" << "" << "P";
    }
    void stateButtons() {
        QFETCH(QString, boton);
        QFETCH(QString, desde);
        QFETCH(QString, tag);
        QFETCH(QString, permiso);
        QFETCH(QString, hacia);
        Fixture f;
        auto* w = abrirLista(f);
        // Only orders of agency 01 are used, so the other agency's veto check never comes into
        // play.
        const QString oc = ocDe(f, "ESTADO = ? AND IDAGENCIA = '01'", {desde});
        mostrarOrden(w, oc);
        const qint64 numero = w->NumeroSeleccionado();
        const int logs = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_LOG WHERE NUMERO = ?", {numero}).valor(0, 0).i();
        f.olvidarComandos();
        clic(w, qPrintable(boton));
        QStringList esperados;
        if (!permiso.isEmpty())
            esperados << QString("Exec ruxPermisos @USUARIO='ana', @IDMENU='%1', @Especial=''").arg(permiso);
        // The expected start is the permission check, when the button asks one, then the option 36
        // check and the state change with the row's tag.
        esperados << QString("Exec ruxGetOrdenesCompra @Opcion='36', @NUMERO=%1").arg(numero)
                  << QString("Exec ruxSetOrdenesCompra @OPCION='I', @TAG='%1', @NUMERO=%2, @IDUSUARIO='ana'").arg(tag).arg(numero);
        // Only the start of the log is compared, because the reload sends more commands after
        // these.
        QCOMPARE(f.comandos().mid(0, esperados.size()), esperados);
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='A'"));  // reloaded
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("OrvantaVentas"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::None);
        QVERIFY(f.seam.mensajes[0].texto.contains(oc));
        QCOMPARE(estadoDe(f, oc), hacia);
        const int logsDespues = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_LOG WHERE NUMERO = ?", {numero}).valor(0, 0).i();
        // A log row is added only when the state really changes.
        QCOMPARE(logsDespues, desde == hacia ? logs : logs + 1);
        if (desde == hacia) QVERIFY(f.seam.mensajes[0].texto.startsWith("NO SE PUEDE"));
        // A deleted order leaves the list empty, since mostrarOrden showed only that order.
        if (hacia.isEmpty()) QCOMPARE(w->ordenes()->cantidad(), 0);  // deleted: gone from the list
    }

    void specialPermissionRefused() {
        // The fixture runs as a user lacking the special permissions, so every permission check
        // fails.
        Fixture f("luis");
        auto* w = abrirLista(f);
        mostrarOrden(w, ocDe(f, "ESTADO = 'A' AND IDAGENCIA = '01'"));
        for (const auto& [boton, codigo] : {std::pair{"cAnular", "OCA2"}, {"cRechazar", "OCA1"}, {"cLiberar", "OCA3"},
                                            {"cAutorizar", "OCA1"}}) {
            f.olvidarComandos();
            f.seam.limpiar();
            clic(w, boton);
            // The refused button sends only the permission check and nothing after it.
            QCOMPARE(f.comandos(), QStringList{QString("Exec ruxPermisos @USUARIO='luis', @IDMENU='%1', @Especial=''").arg(codigo)});
            QCOMPARE(f.seam.mensajes.size(), 1);
            QCOMPARE(f.seam.mensajes[0].texto,
                     QString("NO POSEE ACCESO A ESTA OPCION [%1], CONSULTE CON EL ADMINISTRADOR DEL SISTEMA").arg(codigo));
            QCOMPARE(f.seam.mensajes[0].titulo, QString("ERROR"));
            QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        }
    }

    void agencyVeto() {
        Fixture f;
        auto* w = abrirLista(f);
        // Authorized here, already received at agency 02: the agency says no.
        const QString recibida = ocDe(f, "ESTADO = 'A' AND IDAGENCIA = '02'");
        mostrarOrden(w, recibida);
        const qint64 numero = w->NumeroSeleccionado();
        f.olvidarComandos();
        clic(w, "cHistorial");
        // Two commands are sent: option 36 to the own server and option 37 to agency 02's server,
        // whose address f.enviados records.
        QCOMPARE(f.enviados.size(), 2);
        QCOMPARE(f.enviados[0].texto, QString("Exec ruxGetOrdenesCompra @Opcion='36', @NUMERO=%1").arg(numero));
        QCOMPARE(f.enviados[1].servidor, QString("local:Agencia02"));
        QCOMPARE(f.enviados[1].texto, QString("Exec ruxGetOrdenesCompra @Opcion='37', @NUMERO=%1").arg(numero));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
        QVERIFY(f.seam.mensajes[0].texto.contains("YA FUE INGRESADA A BODEGA EN AGENCIA NORTE"));
        // After the agency's refusal the order keeps state A.
        QCOMPARE(estadoDe(f, recibida), QString("A"));

        // An order of agency 02 it has no objection to: changed.
        const QString libre = ocDe(f, "ESTADO = 'P' AND IDAGENCIA = '02'");
        mostrarOrden(w, libre);
        f.olvidarComandos();
        f.seam.limpiar();
        clic(w, "cSolicitar");
        // The agency has no objection here, so the change goes through to state S after the option
        // 37 check.
        QCOMPARE(f.comandosCon("@Opcion='37'").size(), 1);
        QCOMPARE(estadoDe(f, libre), QString("S"));

        // The agency's server cannot be reached: the failure is shown, nothing changes.
        f.tabla("UPDATE Agencias SET IP1 = 'local:Agencia 02!' WHERE IdAgencia = '02'");
        const QString otra = ocDe(f, "ESTADO = 'D' AND IDAGENCIA = '02'");
        mostrarOrden(w, otra);
        f.olvidarComandos();
        f.seam.limpiar();
        clic(w, "cReactivar");
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"), QStringList());
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
        QVERIFY(f.seam.mensajes[0].texto.startsWith("NO SE PUDO CONSULTAR A LA AGENCIA 02"));
        // No state change was sent and the order keeps state D.
        QCOMPARE(estadoDe(f, otra), QString("D"));
    }

    void branchInstallationAsksNoVeto() {
        Fixture f;
        // Opened as agency 02 under central 01, the list changes the order at once.
        auto* w = abrirLista(f, "02", "01");
        const QString oc = ocDe(f, "ESTADO = 'A' AND IDAGENCIA = '02'");
        mostrarOrden(w, oc);
        f.olvidarComandos();
        clic(w, "cHistorial");
        QVERIFY(f.comandos().first().startsWith("Exec ruxSetOrdenesCompra @OPCION='I', @TAG='H'"));
        // No option 36 or 37 command is sent; the prefix "@Opcion='3" covers both.
        QCOMPARE(f.comandosCon("@Opcion='3"), QStringList());
        QCOMPARE(estadoDe(f, oc), QString("H"));
    }

    void logShowsTheOrdersEventsAndReturns() {
        Fixture f;
        auto* w = abrirLista(f);
        const QString oc = ocDe(f, "ESTADO = 'A' AND IDAGENCIA = '01'");
        mostrarOrden(w, oc);
        const qint64 numero = w->NumeroSeleccionado();
        // Releasing the order adds a fourth event, and the click reloads the list, so the order is
        // shown again before the log is opened.
        clic(w, "cLiberar");  // one more event
        mostrarOrden(w, oc);
        f.olvidarComandos();
        clic(w, "cLog");
        auto* log = Ventanas::cargada("frmMov_OrdenCompraLog");
        QVERIFY(esperarActiva(log));
        QVERIFY(!w->isEnabled());
        // The log window loads the events with option H and the order number while the list is
        // disabled.
        QCOMPARE(f.comandos(), QStringList{QString("Exec ruxGetOrdenesCompra @OPCION='H', @NUMERO=%1").arg(numero)});
        auto* lv = ctl<ListView>(log, "lvData");
        QCOMPARE(lv->ListItems(), 4);  // created, requested, authorized, released
        QCOMPARE(lv->Item(1)->text(2), QString("CREACION DE LA ORDEN ") + oc);
        QCOMPARE(lv->Item(4)->text(0), QString("ana"));
        QCOMPARE(lv->Item(4)->text(2), QString("ORDEN LIBERADA PARA INGRESO A BODEGA"));
        // The event time reads as a day, a three-letter month, a year and a 12-hour clock with AM
        // or PM.
        QVERIFY(QRegularExpression("^\\d\\d-\\w{3}-\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M$").match(lv->Item(4)->text(1)).hasMatch());
        f.olvidarComandos();
        lv->setFocus();
        // Escape closes the log, enables the list again and reloads it.
        QTest::keyClick(lv, Qt::Key_Escape);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='A'"));  // reloaded
    }

    void transferWithF9() {
        Fixture f;
        auto* w = abrirLista(f);
        const QString oc = ocDe(f, "ESTADO = 'A' AND IDAGENCIA = '01'");
        mostrarOrden(w, oc);
        const qint64 numero = w->NumeroSeleccionado();
        auto* grid = ctl<QTableView>(w, "tgData");
        grid->setFocus();
        f.olvidarComandos();
        QTest::keyClick(grid, Qt::Key_F9);
        // F9 sends only the transfer with the order number and the user, and one transfer row is
        // stored.
        QCOMPARE(f.comandos(), QStringList{QString("Exec ruxTrasladoQMT @Numero=%1, @IdUsuario='ana'").arg(numero)});
        QCOMPARE(f.seam.textos(), QStringList{"Orden trasladada exitosamente"});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Info"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_TRASLADOS WHERE NUMERO = ?", {numero}).valor(0, 0).i(), 1);
        // Again: the server's reason, as an error; the list is not reloaded.
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::keyClick(grid, Qt::Key_F9);
        // The repeated transfer sends that one command and no reload.
        QCOMPARE(f.comandos().size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
        QVERIFY(f.seam.mensajes[0].texto.contains("YA FUE TRASLADADA"));
    }

    void withoutTheParameterTheHintStaysHiddenAndF9Works() {
        Fixture f;
        // Deleting the TraQMT parameter hides the hint label, but F9 still sends the transfer.
        f.tabla("DELETE FROM Parametros WHERE Parametro = 'TraQMT'");
        auto* w = abrirLista(f);
        QVERIFY(!ctl<QLabel>(w, "lblQMT")->isVisible());
        mostrarOrden(w, ocDe(f, "ESTADO = 'P'"));
        f.olvidarComandos();
        QTest::keyClick(ctl<QTableView>(w, "tgData"), Qt::Key_F9);
        QCOMPARE(f.comandosCon("ruxTrasladoQMT").size(), 1);
        // The order is in process, so the server's refusal shows as an error.
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Error"));  // only authorized orders travel
    }

    // Pictures of the list and the log for a look (ORVANTA_CAPTURAS=<folder>).
    void capturas() {
        const QString carpeta = qEnvironmentVariable("ORVANTA_CAPTURAS");
        // Without the variable the test is skipped, so normal runs write no files.
        if (carpeta.isEmpty()) QSKIP("ORVANTA_CAPTURAS not set");
        Fixture f;
        auto* w = abrirLista(f);
        elegirEstado(w, 0);
        auto* grid = ctl<QTableView>(w, "tgData");
        grid->setCurrentIndex(w->ordenes()->index(2, 1));
        // GetArticulosOrden(2) drops down the third row's lines directly; the short waits let the
        // windows paint before each grab.
        w->GetArticulosOrden(2);
        QTest::qWait(200);
        QVERIFY(w->grab().save(carpeta + "/frmMov_OrdenesCon.png"));
        clic(w, "cLog");
        auto* log = Ventanas::cargada("frmMov_OrdenCompraLog");
        QTest::qWait(200);
        QVERIFY(log->grab().save(carpeta + "/frmMov_OrdenCompraLog.png"));
        log->close();
        clic(w, "cNuevo");
        auto* nueva = Ventanas::cargada("frmMov_OrdenesNew");
        QTest::qWait(200);
        QVERIFY(nueva->grab().save(carpeta + "/frmMov_OrdenesNew.png"));
    }

    void escDoesNotCloseTheList() {
        Fixture f;
        auto* w = abrirLista(f);
        // Escape in the supplier field and in the grid leaves the list open; only cSalida unloads
        // it.
        QTest::keyClick(ctl<QLineEdit>(w, "Proveedor"), Qt::Key_Escape);
        QTest::keyClick(ctl<QTableView>(w, "tgData"), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        clic(w, "cSalida");
        QVERIFY(!Ventanas::cargada("frmMov_OrdenesCon"));
    }
};

ORV_TEST(TestListaOrdenes)
#include "tst_lista_ordenes.moc"
