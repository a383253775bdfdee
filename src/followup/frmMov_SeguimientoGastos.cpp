/*
 * Shows the expense requests of one purchase order and routes every toolbar and button action
 * through Comando by a one-letter key. GetGastosSeguimiento fills lvData from option B of
 * ruxGetSeguimientos for the order number in OC's tag, and Activar runs it so the list is current
 * each time. Actions on a request read the selected row's cells through Celda, and after deleting,
 * requesting or printing the list is reloaded. Modifying and voiding only show a message that
 * points the user to the accounting side.
 */
#include "followup/frmMov_SeguimientoGastos.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/session.h"
#include "payments/arMov_PagoGastos.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

// These are the subitem positions in lvData, in the order of the AgregarColumna calls. The IDTABLA
// passed as AgregarItem's first argument fills column 0, so each value in the braces lands one
// position later.
enum Columna { kIdTabla = 0, kGasto, kProveedor, kMoneda, kValor, kEstado, kNotas, kAutorizacion };

// Every label gets the same height of 285 before scaling. The label is returned so the value
// labels can be kept as members.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(285));
    return l;
}

}  // namespace

frmMov_SeguimientoGastos::frmMov_SeguimientoGastos() : Ventana(QStringLiteral("frmMov_SeguimientoGastos")) {
    setWindowTitle(QStringLiteral("Pago de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(11520), tw(7200));

    // The toolbar and the button row below the list emit the same keys, so both paths reach
    // Comando. Only the toolbar also offers A (Anular).
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setGeometry(0, 0, tw(11520), tw(840));
    struct Boton {
        const char* caption;
        const char* key;
        QStyle::StandardPixmap icono;
    };
    const Boton botones[] = {
        {"Nuevo", "N", QStyle::SP_FileIcon},
        {"Modificar", "M", QStyle::SP_FileDialogDetailedView},
        {"Eliminar", "E", QStyle::SP_TrashIcon},
        {"Solicitar", "G", QStyle::SP_DialogApplyButton},
        {"Imprimir", "I", QStyle::SP_FileDialogContentsView},
        {"Anular", "A", QStyle::SP_DialogCancelButton},
        {"Log", "L", QStyle::SP_FileDialogInfoView},
        {"Salir", "S", QStyle::SP_DialogCloseButton},
    };
    // Each toolbar button carries its key, and ButtonClick passes that key to Comando.
    for (const Boton& b : botones)
        Toolbar1->AgregarBoton(QString::fromLatin1(b.caption), QString::fromLatin1(b.key), QString(),
                               style()->standardIcon(b.icono));

    etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Orden de Compra:"), 120, 960, 1680);
    etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Proveedor:"), 120, 1290, 1600);
    etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Fecha:"), 120, 1620, 1600);
    OC = etiqueta(this, QStringLiteral("OC"), QString(), 1800, 960, 5000);
    Proveedor = etiqueta(this, QStringLiteral("Proveedor"), QString(), 1800, 1290, 9000);
    Fecha = etiqueta(this, QStringLiteral("Fecha"), QString(), 1800, 1620, 3000);
    for (QLabel* l : {OC, Proveedor, Fecha}) l->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    etiqueta(this, QStringLiteral("Label4"), QStringLiteral("LISTADO DE GASTOS"), 120, 2040, 4000);

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(2340), tw(11280), tw(3975));
    lvData->AgregarColumna(QStringLiteral("IdTabla"), 800);
    lvData->AgregarColumna(QStringLiteral("Gasto"), 2400);
    lvData->AgregarColumna(QStringLiteral("Proveedor"), 2600);
    lvData->AgregarColumna(QStringLiteral("Moneda"), 1100);
    lvData->AgregarColumna(QStringLiteral("Valor"), 1200, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Estado"), 700);
    lvData->AgregarColumna(QStringLiteral("Notas"), 2400);
    lvData->AgregarColumna(QStringLiteral("Autorizacion"), 1100);
    EnsancharEncabezados(lvData);

    struct BotonComando {
        const char* nombre;
        const char* texto;
        const char* key;
    };
    const BotonComando comandos[] = {{"cNuevo", "Nuevo", "N"},         {"cModificar", "Modificar", "M"},
                                {"cEliminar", "Eliminar", "E"},   {"cSolicitar", "Solicitar", "G"},
                                {"cImprimir", "Imprimir", "I"},   {"cLog", "Log", "L"},
                                {"cSalida", "Salida", "S"}};
    // Seven buttons start at x 120 and step 1575, so the last starts at 9570; each is 1455 wide.
    int x = 120;
    for (const BotonComando& c : comandos) {
        auto* b = new QPushButton(QString::fromLatin1(c.texto), this);
        b->setObjectName(QString::fromLatin1(c.nombre));
        b->setGeometry(tw(x), tw(6480), tw(1455), tw(495));
        x += 1575;
        // The key is copied into the lambda by value because c is gone once the loop ends.
        const QString key = QString::fromLatin1(c.key);
        on(b, &QPushButton::clicked, [this, key] { Comando(key); });
    }
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& key) { Comando(key); });
}

void frmMov_SeguimientoGastos::Activar() { GetGastosSeguimiento(); }

void frmMov_SeguimientoGastos::GetGastosSeguimiento() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("OPCION"), "B")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(orv::Tag(OC)))));
    // VALOR is shown with thousands separators and two decimals, so 1234.5 becomes 1,234.50. AUTOR
    // fills the Autorizacion column that Imprimir reads back as a batch number.
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDTABLA").str(),
                            {rs.valor(r, "GASTO").str(), rs.valor(r, "PROVEEDOR").str(), rs.valor(r, "MONEDA").str(),
                             FormatoNumero(rs.valor(r, "VALOR").num(), QStringLiteral("##,##0.00")),
                             rs.valor(r, "ESTADO").str(), rs.valor(r, "NOTAS").str(), rs.valor(r, "AUTOR").str()});
}

// Returns a cell of the selected row, or of the item at index 1 when nothing is selected. When
// there is no item at all it returns an empty string.
QString frmMov_SeguimientoGastos::Celda(int columna) const {
    QTreeWidgetItem* item = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
    return item ? ListView::SubItem(item, columna) : QString();
}

// N and S also work on an empty list. Every other key returns early when lvData has no items, so
// the handlers below can count on a row. An unknown key falls through and does nothing.
void frmMov_SeguimientoGastos::Comando(const QString& key) {
    if (key == QLatin1String("N")) {
        Nuevo();
    } else if (key == QLatin1String("S")) {
        close();
    } else if (lvData->ListItems() == 0) {
        return;  // every other command acts on a request
    } else if (key == QLatin1String("M")) {
        MsgBox(QStringLiteral("Por la integracion del sistema contable este gasto  no puede modificarse, debe "
                              "eliminarlo e ingresarlo denuevo"),
               QStringLiteral("error"), MsgIcon::Information);
    } else if (key == QLatin1String("A")) {
        MsgBox(QStringLiteral("Por integracion contable, los gastos deben anularse en contabilidad"),
               QStringLiteral("Error"), MsgIcon::Information);
    } else if (key == QLatin1String("E")) {
        Eliminar();
    } else if (key == QLatin1String("G")) {
        Solicitar();
    } else if (key == QLatin1String("I")) {
        Imprimir();
    } else if (key == QLatin1String("L")) {
        Log();
    }
}

void frmMov_SeguimientoGastos::Nuevo() {
    // The request editor opens as a child only when it is registered. NuevoRegistro is set to -1
    // before it is opened.
    if (!Ventanas::registrada(QStringLiteral("frmMov_SeguimientosGData"))) return;
    NuevoRegistro = -1;
    if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_SeguimientosGData"))) AbrirHija(editor);
}

void frmMov_SeguimientoGastos::Eliminar() {
    // A row whose Estado is A is left as it is, with no message.
    if (Celda(kEstado) == QLatin1String("A")) return;
    // Option M of ruxSetSeguimientos performs the delete, and the server may refuse it by
    // returning an Error value.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), "M")
                                      .p(QStringLiteral("IdTabla"), qint64(ValNumero(Celda(kIdTabla)))));
    // An empty result, or one without an Error column, counts as success. A non-empty error is
    // shown and the reload is skipped.
    const QString error = rs.RecordCount() > 0 && rs.tieneColumna(QStringLiteral("Error")) ? rs.valor(0, "Error").str()
                                                                                           : QString();
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    GetGastosSeguimiento();
}

void frmMov_SeguimientoGastos::Solicitar() {
    // Option N sends the selected request's IdTabla with the current user. No result is read; the
    // request's new state appears in the reloaded list.
    Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                 .p(QStringLiteral("Opcion"), "N")
                 .p(QStringLiteral("IdTabla"), qint64(ValNumero(Celda(kIdTabla))))
                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
    GetGastosSeguimiento();
}

void frmMov_SeguimientoGastos::Imprimir() {
    // The batch number comes from the Autorizacion cell. A batch of 0 prints nothing and skips the
    // reload.
    const qint64 lote = qint64(ValNumero(Celda(kAutorizacion)));
    if (lote == 0) return;
    ImprimirAutorizacion(lote);
    GetGastosSeguimiento();
}

void frmMov_SeguimientoGastos::Log() {
    // The log window opens for the selected request. FormaOrigen is set to this window and the
    // log's Tag to IdTabla before Mostrar, so both are in place when the log shows.
    if (!Ventanas::registrada(QStringLiteral("frmMov_SeguimientosGD_Log"))) return;
    Ventana* log = Ventanas::obtener(QStringLiteral("frmMov_SeguimientosGD_Log"));
    if (!log) return;
    FormaOrigen = this;
    log->Tag = Celda(kIdTabla);
    log->Mostrar();
}

void frmMov_SeguimientoGastos::AlCerrar() {
    // Control goes back to the board only if the board is loaded.
    if (Ventana* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"))) Devolver(tablero);
}

}  // namespace orv
