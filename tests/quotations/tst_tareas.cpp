// Quotation-request tasks as buyers work them: the request from the reorder
// planning's article detail (stand-ins with its names), the task list with
// its follow-up marks and reload, and the task detail with the quoted terms,
// the thread, the creator's decisions and the pre-filled new order.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "core/session.h"
#include "core/sistema.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/temporizador.h"
#include "quotations/tareas.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The reorder article detail and grid of the planning, with the names the
// request window uses.
class ReordenDetalle : public Ventana {
    Q_OBJECT
public:
    // Takes the place of the planning's article detail under its window name, with the lvCotizar
    // list that the request reads.
    ReordenDetalle() : Ventana(QStringLiteral("frmRep_ReordenDetalle")) {
        lvCotizar = new ListView(QStringLiteral("lvCotizar"), this);
    }
    // Q_INVOKABLE makes the method callable by name through Qt's meta-object system. The count
    // shows how many times the request window refreshed the detail.
    Q_INVOKABLE void GetCotizar() { ++recargas; }
    ListView* lvCotizar;
    int recargas = 0;
};

class ReordenGrid : public Ventana {
public:
    // Provides 22 columns, so indexes up to 21 exist, and 4 rows, the first fixed as a header,
    // matching what the request reads and marks.
    ReordenGrid() : Ventana(QStringLiteral("frmRep_ReordenGrid")) {
        vsData = new Grid(QStringLiteral("vsData"), this);
        vsData->setCols(22);
        vsData->setRows(4);
        vsData->setFixedRows(1);
    }
    Grid* vsData;
};

void clic(QWidget* w, const char* boton) { QTest::mouseClick(ctl<QPushButton>(w, boton), Qt::LeftButton); }

// Chooses the combo's row whose key (second column) is `id`, as a user does.
void elegir(DataCombo* c, const QString& id) {
    // The key is read from the combo's second column. ItemChange is emitted by hand after
    // setCurrentIndex, so the window reacts as it does to a user's choice.
    for (int i = 0; i < c->count(); ++i)
        if (c->Columns(i, 1) == id) {
            c->setCurrentIndex(i);
            emit c->ItemChange(i);
            return;
        }
    // Reached only when no row holds the key. The failure is recorded and returns only from this
    // helper.
    QFAIL(qPrintable("no row " + id));
}

struct Solicitud {
    ReordenDetalle* detalle;
    ReordenGrid* grid;
    frmTask_Cotizar* w;
};

// What "Agregar" of the article detail does, for soy oil on row 2 of the grid.
Solicitud abrirSolicitud(Fixture& f) {
    // The stand-ins take the place of the planning's own windows in this program.
    static bool suplentes = false;
    if (!suplentes) {
        suplentes = true;
        Ventanas::registrar("frmRep_ReordenDetalle", [] { return new ReordenDetalle; });
        Ventanas::registrar("frmRep_ReordenGrid", [] { return new ReordenGrid; });
    }
    IdAgencia = "01";
    IdCentral = "01";
    // The grid is opened before the detail. The request marks row 2 of this grid, the row named by
    // the lvCotizar Tag.
    auto* grid = dynamic_cast<ReordenGrid*>(f.abrir("frmRep_ReordenGrid"));
    grid->vsData->setTextMatrix(2, 21, "1");
    auto* detalle = dynamic_cast<ReordenDetalle*>(f.abrir("frmRep_ReordenDetalle"));
    SetTag(detalle->lvCotizar, "2");
    auto* w = Ventanas::obtener<frmTask_Cotizar>("frmTask_Cotizar");
    // The article is given as the planning would give it. Articulo's Tag 1 is sent as
    // @IdTipoArticulo=1, Param1 R as @TipoOrigen='R', and Param2 as @IdOrigen='7'.
    w->IdArticulo->setText("10004");
    w->Articulo->setText("ACEITE DE SOYA 1 LT PRODUCTO TERMINADO");
    SetTag(w->Articulo, "1");
    w->Param1->setText("R");
    w->Param2->setText("7");
    w->Param3->setText("7");
    // Opening the request as a child of the detail makes the detail the window that gets refreshed
    // and given back when the request closes.
    detalle->AbrirHija(w);
    esperarActiva(w);
    return {detalle, grid, w};
}

// Tasks are found by their number in column 1 of the grid.
int fila(Grid* g, const QString& tarea) { return g->FindRow(tarea, 1); }

frmTask_CotizarDetalle* abrirTarea(frmTask_Lista* lista, const QString& tarea) {
    const int r = fila(lista->vsCotizar, tarea);
    // The cell is made current and is then double-clicked at its centre, which opens the task's
    // detail window. The result is null if no detail window is loaded.
    lista->vsCotizar->setRow(r);
    lista->vsCotizar->setCol(1);
    const QRect celda = lista->vsCotizar->visualRect(lista->vsCotizar->model()->index(r, 1));
    QTest::mouseDClick(lista->vsCotizar->viewport(), Qt::LeftButton, {}, celda.center());
    auto* d = dynamic_cast<frmTask_CotizarDetalle*>(Ventanas::cargada("frmTask_CotizarDetalle"));
    esperarActiva(d);
    return d;
}

QStringList botones(frmTask_CotizarDetalle* d) {
    QStringList out;
    // Collects the texts of the enabled buttons in this fixed order, so the comparisons of the
    // lists depend on it.
    for (QPushButton* b : {d->cActualizar, d->cAutorizar, d->cRechazar, d->cHistorial, d->cGenerar})
        if (b->isEnabled()) out << b->text();
    return out;
}

int mensajes(Fixture& f, int tarea) {
    // Counts the task's thread messages directly in the database.
    return f.tabla("SELECT COUNT(*) FROM TareasComprasMensajes WHERE IdTareaCompra = ?", {tarea}).valor(0, 0).i();
}

}  // namespace

class TestTareas : public QObject {
    Q_OBJECT
private slots:
    void aRequestMakesOneTaskPerCheckedSupplier() {
        Fixture f;
        auto [detalle, grid, w] = abrirSolicitud(f);
        // Opening the request reads the suppliers of article 10004 with Opcion '02', and the three
        // found are listed.
        QCOMPARE(f.comandosCon("ruxGetProveedores").last(),
                 QString("Exec ruxGetProveedores @Opcion='02', @IdArticulo='10004', @IdTipoArticulo=1"));
        QCOMPARE(w->lvProveedores->ListItems(), 3);
        // The first click fails for lack of a user. After luis is chosen, the second click fails
        // for lack of a checked supplier, and both messages are titled Info.
        clic(w, "cGenerar");
        elegir(w->IdUsuarioAsignada, "luis");
        clic(w, "cGenerar");
        QCOMPARE(f.seam.textos(), QStringList({"Debe seleccionar un usuario a quien asignar la tarea",
                                               "Debe seleccionar al menos un proveedor a cotizar"}));
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Info"));
        for (int i = 1; i <= 3; ++i) w->lvProveedores->setChecked(w->lvProveedores->Item(i), true);
        elegir(w->IdAgencia, "02");
        w->Observaciones->setPlainText("Urgente, it's");
        f.olvidarComandos();
        clic(w, "cGenerar");

        // Each checked supplier gets its own correlativo of type TACO. The demo holds eight tasks,
        // so the new ones are 9, 10 and 11.
        QCOMPARE(f.comandosCon("ruxGetCorrelativo"), QStringList(3, QStringLiteral("Exec ruxGetCorrelativo @Tipo='TACO'")));
        const QStringList altas = f.comandosCon("ruxSetTareasCompras");
        QCOMPARE(altas.size(), 3);
        // The quantities go as 0 because none was entered. Only the start of the command is
        // compared, and the body is checked from the database below.
        QVERIFY(altas[0].startsWith("Exec ruxSetTareasCompras @Opcion='01', @IdTareaCompra=9, @IdUsuarioAsignada='luis', "
                                    "@IdUsuarioCopia='', @TipoOrigen='R', @IdArticulo='10004', @IdTipoArticulo=1, "
                                    "@IdEmpaque=0, @IdMedida=0, @IdProveedor='P0005', @CantidadEmpaque=0, "
                                    "@CantidadGranel=0, @IdUsuario='ana', @IdAgencia='02', @IdOrigen='7', @Cuerpo='"));
        const Recordset t = f.tabla("SELECT IdTareaCompra, IdProveedor, Estado, IdAgencia, SeguimientoAsigna FROM TareasCompras "
                                    "WHERE IdTareaCompra > 8 ORDER BY IdTareaCompra");
        QCOMPARE(t.RecordCount(), 3);
        const QStringList enOrden = {"P0005", "P0004", "P0002"};
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(t.valor(r, 1).str(), enOrden[r]);
            // All three tasks have Estado A, agency 02 and SeguimientoAsigna S, read joined as
            // A02S.
            QCOMPARE(t.valor(r, 2).str() + t.valor(r, 3).str() + t.valor(r, 4).str(), QString("A02S"));
        }
        const QString cuerpo = f.tabla("SELECT Mensaje FROM TareasComprasMensajes WHERE IdTareaCompra = 10").valor(0, 0).str();
        // The body's lines are separated by \r. The empty quantity leaves two spaces before
        // Kg/Uni, the apostrophe is stored as typed, and the text ends with the task's own number.
        QCOMPARE(cuerpo, QString("Cotizar: ACEITE DE SOYA 1 LT PRODUCTO TERMINADO\rTarea asignada a: LUIS FERNANDO CASTILLO\r\r"
                                 "Cantidad:  Kg/Uni\rProveedor: GLOBAL FOODS INTERNATIONAL INC.\rAgencia Destino: AGENCIA NORTE\r"
                                 "Transportes Pre Autorizados:\rTodos\r\rObservaciones: \rUrgente, it's\r"
                                 "Luego de recibir la cotizacion debe completar la misma en el sistema, su numero de Tarea es: 10\r"
                                 "Todo seguimiento y/o comentario relacionado con esta tarea debe hacerse estrictamente en el sistema."));

        // Closing marks the article's row and gives the detail back, refreshed.
        QVERIFY(!Ventanas::cargada("frmTask_Cotizar"));
        // Row 2 gets 1 in column 20, italic in column 1 and bold in column 19, while row 1 is left
        // as it was.
        QCOMPARE(grid->vsData->TextMatrix(2, 20), QString("1"));
        QVERIFY(grid->vsData->Cell(PropCelda::FontItalic, 2, 1).toBool());
        QVERIFY(grid->vsData->Cell(PropCelda::FontBold, 2, 19).toBool());
        QVERIFY(!grid->vsData->Cell(PropCelda::FontItalic, 1, 1).toBool());
        // The detail was refreshed once, through GetCotizar.
        QCOMPARE(detalle->recargas, 1);
        QVERIFY(esperarActiva(detalle));
    }

    void quantitiesPackagesAndCancel() {
        Fixture f;
        auto [detalle, grid, w] = abrirSolicitud(f);
        elegir(w->IdUsuarioAsignada, "luis");
        w->CantidadEmpaque->setFocus();
        // Letters are refused as they are typed, so "1a0" leaves 10.
        QTest::keyClicks(w->CantidadEmpaque, "1a0");
        QCOMPARE(w->CantidadEmpaque->text(), QString("10"));
        // A package quantity disables the bulk quantity and gives it the disabled background
        // shown.
        QVERIFY(!w->CantidadGranel->isEnabled());
        QCOMPARE(w->CantidadGranel->palette().color(QPalette::Disabled, QPalette::Base), vbColor(0x00C0C0FF));
        elegir(w->IdEmpaque, "3");
        w->IdMedida->setFocus();
        elegir(w->IdMedida, "7");  // QUINTAL, 45.36 kg
        // The measure puts its factor in the bulk field's Tag. When the focus leaves, the bulk
        // field shows 10 × 45.36 = 453.60.
        QCOMPARE(Tag(w->CantidadGranel), QString("45.36"));
        w->Observaciones->setFocus();
        QCOMPARE(w->CantidadGranel->text(), QString("453.60"));
        w->CantidadEmpaque->clear();
        // The Backspace key event makes the window see the empty package quantity, and the bulk
        // field is enabled again.
        QTest::keyClick(w->CantidadEmpaque, Qt::Key_Backspace);
        QVERIFY(w->CantidadGranel->isEnabled());
        w->CantidadGranel->clear();
        w->CantidadGranel->setFocus();
        QTest::keyClicks(w->CantidadGranel, "25.5");
        // Typing a bulk quantity disables the package quantity and the measure, and sets the
        // measure's Tag back to 0.
        QVERIFY(!w->CantidadEmpaque->isEnabled() && !w->IdMedida->isEnabled());
        QCOMPARE(Tag(w->IdMedida), QString("0"));

        // "Cancelar" creates nothing and marks nothing, but refreshes the detail.
        clic(w, "cCancelar");
        // The count of tasks is still the demo's eight.
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM TareasCompras").valor(0, 0).i(), 8);
        QCOMPARE(grid->vsData->TextMatrix(2, 20), QString());
        QCOMPARE(detalle->recargas, 1);
        QVERIFY(esperarActiva(detalle));
    }

    void theListMarksPendingFollowUpsAndReloads() {
        Fixture f;
        IdAgencia = "01";
        IdCentral = "01";
        auto* w = f.abrir<frmTask_Lista>("frmTask_Lista");
        Grid* g = w->vsCotizar;
        QCOMPARE(g->Rows(), 6);  // tasks 1, 2, 3, 4 and 8; the closed ones are not listed
        // The list reloads every 30000 ms, and the timer is running from the start.
        QCOMPARE(w->tRecargar->Interval(), 30000);
        QVERIFY(w->tRecargar->Enabled());
        QCOMPARE(g->TextMatrix(0, 10), QString("Cantidad en KG/Uni"));
        QVERIFY(g->Cell(PropCelda::FontBold, fila(g, "2"), 5).toBool());   // ana created it, her follow-up
        QVERIFY(!g->Cell(PropCelda::FontBold, fila(g, "1"), 5).toBool());  // pending for luis only
        QVERIFY(!g->Cell(PropCelda::FontBold, fila(g, "4"), 5).toBool());
        f.olvidarComandos();
        // Emitting Timer directly runs the reload at once. It sends a single read of the current
        // user's tasks.
        emit w->tRecargar->Timer();
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetTareasCompras @Opcion='02', @IdUsuario='ana'"});

        auto* d = abrirTarea(w, "3");
        QVERIFY(d && !w->isEnabled());
        // The detail's Tag is the task number, and the list stays disabled while the detail is
        // open.
        QCOMPARE(d->Tag, QString("3"));
        QCOMPARE(d->sProveedor->text(), QString("DISTRIBUIDORA MEXICANA DEL SUR"));
        // The supplier's name is in the text and its code in the Tag. The quantities are shown
        // with two decimals and thousands separators.
        QCOMPARE(Tag(d->sProveedor), QString("P0005"));
        QCOMPARE(d->sCantidadEmpaque->text(), QString("300.00"));
        QCOMPARE(d->sCantidadGranel->text(), QString("2,400.00"));
        // The reload goes on while the detail is open.
        f.olvidarComandos();
        emit w->tRecargar->Timer();
        QCOMPARE(f.comandos().size(), 1);
        QCOMPARE(g->Rows(), 6);
        // Closing the detail enables the list again and makes it the active window.
        d->close();
        QVERIFY(esperarActiva(w));
    }

    void termsThreadAndTheCreatorsDecision() {
        // The session user is luis, the user the task is assigned to, who is not its creator.
        Fixture f("luis");
        IdAgencia = "01";
        IdCentral = "01";
        auto* lista = f.abrir<frmTask_Lista>("frmTask_Lista");
        auto* d = abrirTarea(lista, "1");
        QCOMPARE(d->EstadoTarea->text(), QString("Asignada"));
        QCOMPARE(botones(d), QStringList{"Actualizar"});
        QCOMPARE(d->tabs->Tab(), 0);
        QCOMPARE(d->vsData->Rows(), 1);  // the thread is read with its tab

        // The quoted quantity is the first check: zero is refused.
        clic(d, "cActualizar");
        QCOMPARE(f.seam.textos(), QStringList{"La cantidad cotizada debe ser mayor a cero"});
        d->CantidadC->setText("1000");
        elegir(d->IdEmpaque, "2");
        elegir(d->IdMedida, "3");
        elegir(d->IdTc, "4");
        elegir(d->IdTp, "2");
        d->Precio->setText("3.9575");
        clic(d, "cActualizar");
        // With every other term set, the currency is still required.
        QCOMPARE(f.seam.textos().last(), QString("La Moneda es Obligatoria"));
        elegir(d->IdMoneda, "USD");
        elegir(d->IdPais, "US");
        d->Destino->setText("PUERTO QUETZAL");
        f.olvidarComandos();
        clic(d, "cActualizar");
        // The unset terms go as 0 or ''. The update is followed by a thread message in luis's name
        // with Opcion '02'.
        QCOMPARE(f.comandos().first(),
                 QString("Exec ruxSetTareasCompras @Opcion='03', @IdTareaCompra=1, @CantidadC=1000, @IdEmpaque=2, "
                         "@IdMedida=3, @Precio=3.9575, @IdTc=4, @Destino='PUERTO QUETZAL', @IdTp=2, @IdMoneda='USD', "
                         "@MinimoDespacho=0, @CantidadContenedor=0, @IdPais='US', @DiasDespacho=0, @DiasTransito=0, "
                         "@IdTransporte=''"));
        QCOMPARE(f.comandos().at(1), QString("Exec ruxSetTareasCompras @Opcion='02', @IdTareaCompra=1, "
                                             "@Cuerpo='He actualizado la informacion requerida', @IdUsuario='luis'"));
        QCOMPARE(f.seam.textos().last(), QString("Informacion Actualizada"));
        // The task becomes Cotizada, and Autorizar, Rechazar and Historial are enabled along with
        // Actualizar.
        QCOMPARE(d->EstadoTarea->text(), QString("Cotizada"));
        QCOMPARE(botones(d), QStringList({"Actualizar", "Autorizar", "Rechazar", "Historial"}));

        // Only the creator decides: luis is refused and no message is left.
        const int antes = mensajes(f, 1);
        clic(d, "cAutorizar");
        QCOMPARE(f.seam.mensajes.last().titulo, QString("Error"));
        QVERIFY(f.seam.textos().last().startsWith("Solo el usuario que creo la tarea"));
        QCOMPARE(mensajes(f, 1), antes);
        QCOMPARE(d->EstadoTarea->text(), QString("Cotizada"));

        // The thread: read when tab 1 is opened; an empty message sends nothing.
        d->tabs->setTab(1);
        // Opening tab 1 reads the thread: one header row plus one row per stored message.
        QCOMPARE(d->vsData->Rows(), 1 + antes);
        // The body stored with \r separators is shown in the cell with line separators between its
        // lines.
        QVERIFY(d->vsData->TextMatrix(1, 3).contains(QChar::LineSeparator));  // the body's lines
        f.olvidarComandos();
        // An empty message sends no command.
        clic(d, "cEnviar");
        QVERIFY(f.comandos().isEmpty());
        d->Mensaje->setText("Precio FOB Miami, it's final");
        clic(d, "cEnviar");
        // Sending adds the message to the thread and clears the box. The follow-up flags then read
        // S for SeguimientoCrea and N for SeguimientoAsigna.
        QCOMPARE(d->vsData->Rows(), 2 + antes);
        QCOMPARE(d->Mensaje->text(), QString());
        QCOMPARE(f.tabla("SELECT SeguimientoCrea || SeguimientoAsigna FROM TareasCompras WHERE IdTareaCompra = 1")
                     .valor(0, 0).str(), QString("SN"));

        // The creator authorizes: only "Generar OC" is left, messages still go.
        UsuarioActual = "ana";
        clic(d, "cAutorizar");
        QCOMPARE(f.seam.mensajes.last().texto, QString("Desea autorizar esta cotizacion?"));
        QCOMPARE(d->EstadoTarea->text(), QString("Generar OC"));
        QCOMPARE(botones(d), QStringList{"Generar OC"});
        // The quoted-terms frame is locked after authorizing, but messages can still be sent.
        QVERIFY(!d->fCotizada->isEnabled() && d->Mensaje->isEnabled() && d->cEnviar->isEnabled());
        QCOMPARE(d->vsData->TextMatrix(d->vsData->Rows() - 1, 3), QString("Cotizacion Autorizada Generar Orden de Compra"));

        // The new order opens pre-filled; closing it brings the task back, read anew.
        clic(d, "cGenerar");
        // Generar OC opens the new order and disables the task detail. Param1 carries the task
        // number, and the supplier and destination come from the task.
        Ventana* orden = Ventanas::cargada("frmMov_OrdenesNew");
        QVERIFY(esperarActiva(orden));
        QVERIFY(!d->isEnabled());
        QCOMPARE(ctl<QLabel>(orden, "Param1")->text(), QString("1"));
        QCOMPARE(ctl<QLineEdit>(orden, "IdProveedor")->text(), QString("P0001"));
        QCOMPARE(ctl<QLineEdit>(orden, "Destino")->text(), QString("PUERTO QUETZAL"));
        f.olvidarComandos();
        clic(orden, "btRegresar");
        QVERIFY(esperarActiva(d));
        // Closing the order reads the task again, once, with Opcion '04'. The price is shown as
        // stored, with all four decimals.
        QCOMPARE(f.comandosCon("@Opcion='04'").size(), 1);
        QCOMPARE(d->Precio->text(), QString("3.9575"));
    }

    void aRejectionLocksTheTaskAndAMissingTaskCloses() {
        Fixture f("luis");
        auto* d = Ventanas::obtener<frmTask_CotizarDetalle>("frmTask_CotizarDetalle");
        d->Tag = "3";
        // The detail is opened by Tag alone with Mostrar, without going through the list.
        d->Mostrar();
        QVERIFY(esperarActiva(d));
        QCOMPARE(d->EstadoTarea->text(), QString("Cotizada"));
        // The seam's input box will return this text as the reason for the rejection.
        f.seam.entradas << "precio alto";
        clic(d, "cRechazar");
        QCOMPARE(f.seam.mensajes.size(), 2);  // the question, then the motive's input box
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Rechazar?"));
        QCOMPARE(f.seam.mensajes[1].titulo, QString("Ingrese el motivo del rechazo"));
        QCOMPARE(d->EstadoTarea->text(), QString("Rechazada"));
        QVERIFY(botones(d).isEmpty());
        // A rejected task has no enabled button, and neither its terms nor its messages can be
        // edited.
        QVERIFY(!d->fCotizada->isEnabled() && !d->Mensaje->isEnabled() && !d->cEnviar->isEnabled());
        QCOMPARE(f.tabla("SELECT Estado FROM TareasCompras WHERE IdTareaCompra = 3").valor(0, 0).str(), QString("R"));
        QCOMPARE(f.tabla("SELECT Mensaje FROM TareasComprasMensajes WHERE IdTareaCompra = 3 ORDER BY IdMensaje DESC")
                     .valor(0, 0).str(), QString("Rechace la Cotizacion por el motivo: precio alto"));
        d->close();

        d = Ventanas::obtener<frmTask_CotizarDetalle>("frmTask_CotizarDetalle");
        d->Tag = "999";
        d->Mostrar();
        // For a task that is not found, the window shows the message and closes itself.
        // QTRY_VERIFY waits for the window to be gone.
        QTRY_VERIFY(!Ventanas::cargada("frmTask_CotizarDetalle"));
        QCOMPARE(f.seam.textos().last(), QString("No se encontro la tarea"));
    }
};

ORV_TEST(TestTareas)
#include "tst_tareas.moc"
