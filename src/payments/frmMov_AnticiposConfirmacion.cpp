/*
 * Lists the advances already issued (orders procedure, option "7"). On Enter it asks for a SWIFT
 * number and confirms it, sending it with the user and the row's id through option "W", then
 * reloads the list. Column widths are loaded under code CONFANT when the window loads. They are
 * saved back on close, which also returns to the menu. Escape closes the window.
 */
#include "payments/frmMov_AnticiposConfirmacion.h"

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"

namespace orv {

namespace {
// Key under which this window's column widths are stored and read back.
const QString kCodigo = QStringLiteral("CONFANT");
// Column indexes of the list. kId is the item's key column, and kOC and kProveedor feed the
// confirmation question.
enum Col { kId = 0, kAnticipo, kFecha, kBanco, kCuenta, kMoneda, kMonto, kProveedor, kOC };
}  // namespace

frmMov_AnticiposConfirmacion::frmMov_AnticiposConfirmacion()
    : Ventana(QStringLiteral("frmMov_AnticiposConfirmacion")) {
    setWindowTitle(QStringLiteral("Confirmacion de Anticipos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(12585), tw(4365));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(60), tw(60), tw(12465), tw(4245));
    struct Columna {
        const char* titulo;
        const char* tag;
        bool derecha;
    };
    // Each column is 1440 wide and keyed C1 to C9 in order; only Monto aligns right.
    static const Columna columnas[] = {{"ID", "C1", false},       {"Anticipo", "C2", false}, {"Fecha", "C3", false},
                                       {"Banco", "C4", false},    {"Cuenta", "C5", false},   {"Moneda", "C6", false},
                                       {"Monto", "C7", true},     {"Proveedor", "C8", false}, {"OC", "C9", false}};
    for (const Columna& c : columnas)
        lvData->AgregarColumna(QString::fromLatin1(c.titulo), 1440, QString::fromLatin1(c.tag),
                               c.derecha ? Qt::AlignRight : Qt::AlignLeft);
    // Enter and Escape are consumed (true is returned), so the list does not also handle them;
    // other keys pass through.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Confirmar();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    });
}

void frmMov_AnticiposConfirmacion::Cargar() {
    CargarAnchosColumnas(lvData, kCodigo);
    GetAnticiposEmitidos();
}

void frmMov_AnticiposConfirmacion::GetAnticiposEmitidos() {
    // Clearing first makes each call a full reload, so after Confirmar the list shows the rows as
    // they are after the update.
    lvData->Clear();
    const Recordset rs =
        Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), "7"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // A null date shows as an empty cell rather than a formatted default.
        const Campo fecha = rs.valor(i, "FechaOpera");
        lvData->AgregarItem(rs.valor(i, "IdTabla").str(),
                            {rs.valor(i, "StrAnticipo").str(),
                             fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                             rs.valor(i, "Banco").str(), rs.valor(i, "Cuenta").str(), rs.valor(i, "IdMoneda").str(),
                             FormatoNumero(rs.valor(i, "Monto").num(), QStringLiteral("##,##0.00")),
                             rs.valor(i, "Proveedor").str(), rs.valor(i, "OC").str()});
    }
}

void frmMov_AnticiposConfirmacion::Confirmar() {
    QTreeWidgetItem* item = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !item) return;
    const QString swift = InputBox(QStringLiteral("Swift"), QStringLiteral("Swift"), QString());
    // An empty answer is taken as a cancel and ends quietly, unlike an answer of blanks only,
    // which is handled below.
    if (swift.isEmpty()) return;
    // A number of blanks is no number: said, and nothing is asked or sent.
    if (swift.trimmed().isEmpty()) {
        MsgError(QStringLiteral("Debe ingresar el numero de Swift"));
        return;
    }
    // The number appears in upper case only in this question; the value sent keeps its typed case.
    const QString pregunta = QStringLiteral("Desea confirmar el anticipo a la Orden: ") + ListView::SubItem(item, kOC) +
                             QStringLiteral("\ndel Proveedor: ") + ListView::SubItem(item, kProveedor) +
                             QStringLiteral("\ncon el No. de Swift: ") + swift.toUpper();
    if (!Preguntar(pregunta, QStringLiteral("Confirmar?"))) return;
    // The number travels as typed, as a bound value.
    Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                 .p(QStringLiteral("Opcion"), "W")
                 .p(QStringLiteral("Swift"), swift)
                 .p(QStringLiteral("IdUsuario"), UsuarioActual)
                 .p(QStringLiteral("IdTabla"), qint64(ValNumero(ListView::SubItem(item, kId)))));
    GetAnticiposEmitidos();
}

void frmMov_AnticiposConfirmacion::AlCerrar() {
    // Widths are saved under the same code Cargar reads, before the menu is shown.
    GuardarAnchosColumnas(lvData, kCodigo);
    MostrarMenu();
}

}  // namespace orv
