/*
 * Lists the notes of one purchase order and lets the user add new ones, switching between a
 * reading mode and a writing mode. GetNotas fills lvData from option A of ruxGetNotasCompra using
 * the order number in the window's Tag. It then shows the selected or first note's text in Notas,
 * and clicking a row shows that row's text. Nuevo enters writing mode, which swaps the Nuevo
 * button for Grabar and lets keys reach the text box. Grabar stores the note through
 * ruxSetNotasCompra, leaves writing mode and reloads.
 */
#include "followup/frmMov_SeguimientoNotas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

}  // namespace

frmMov_SeguimientoNotas::frmMov_SeguimientoNotas() : Ventana(QStringLiteral("frmMov_SeguimientoNotas")) {
    setWindowTitle(QStringLiteral("Notas"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(8550), tw(7560));

    Rotulo(this, QStringLiteral("Orden de Compra:"), {240, 240, 1800, 285}, QStringLiteral("Label1"));
    Rotulo(this, QStringLiteral("Proveedor:"), {240, 600, 1800, 285}, QStringLiteral("Label2"));
    OC = Rotulo(this, QString(), {2160, 240, 6000, 285}, QStringLiteral("OC"));
    Proveedor = Rotulo(this, QString(), {2160, 600, 6000, 285}, QStringLiteral("Proveedor"));
    for (QLabel* l : {OC, Proveedor}) l->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(1080), tw(8295), tw(2175));
    // The hidden ID column holds IDTABLA. The note text is subitem 3, which both the row click and
    // GetNotas copy into Notas.
    lvData->AgregarColumna(QStringLiteral("ID"), 0);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 2400);
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1200);
    lvData->AgregarColumna(QStringLiteral("Notas"), 6000);

    Rotulo(this, QStringLiteral("NOTAS"), {120, 3360, 3000, 285}, QStringLiteral("Label3"));
    Notas = new QPlainTextEdit(this);
    Notas->setObjectName(QStringLiteral("Notas"));
    Notas->setGeometry(tw(120), tw(3720), tw(8295), tw(2655));

    // Nuevo and Grabar share one rectangle, and only one of them is visible at a time. Escribiendo
    // flips them; Grabar starts hidden.
    cNuevo = Boton(this, QStringLiteral("cNuevo"), QStringLiteral("Nuevo"), {5760, 6600, 1215, 495});
    cGrabar = Boton(this, QStringLiteral("cGrabar"), QStringLiteral("Grabar"), {5760, 6600, 1215, 495});
    cSalir = Boton(this, QStringLiteral("cSalir"), QStringLiteral("Salir"), {7080, 6600, 1215, 495});
    cGrabar->setVisible(false);

    // Outside writing mode the text box takes no key at all.
    for (FaseTecla fase : {FaseTecla::Abajo, FaseTecla::Presionada, FaseTecla::Arriba})
        alTecla(Notas, fase, [this](QKeyEvent*) { return !m_escribiendo; });

    on(cNuevo, &QPushButton::clicked, [this] { Nuevo(); });
    on(cGrabar, &QPushButton::clicked, [this] { Grabar(); });
    on(cSalir, &QPushButton::clicked, [this] { close(); });
    // A click on a row replaces the box's text even in writing mode. A click with no item leaves
    // the box unchanged.
    on(lvData, &ListView::ItemClick, [this](QTreeWidgetItem* item) {
        if (item) Notas->setPlainText(ListView::SubItem(item, 3));
    });
}

void frmMov_SeguimientoNotas::Activar() {
    // A note being written stays while the user visits another window.
    if (!m_escribiendo) GetNotas();
}

void frmMov_SeguimientoNotas::GetNotas() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetNotasCompra"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Campo fecha = rs.valor(r, "FECHA");
        lvData->AgregarItem(rs.valor(r, "IDTABLA").str(),
                            {fecha.esNulo() ? QString()
                                            : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM")),
                             rs.valor(r, "IDUSUARIO").str(), rs.valor(r, "NOTAS").str()});
    }
    // The date column shows its whole text, AM/PM included.
    lvData->resizeColumnToContents(1);
    // With rows present, the selected or first item's note fills the box. With none, Notas keeps
    // whatever text it had.
    if (lvData->ListItems() > 0) {
        QTreeWidgetItem* item = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
        Notas->setPlainText(ListView::SubItem(item, 3));
    }
}

void frmMov_SeguimientoNotas::Escribiendo(bool on) {
    // This is the one place that keeps m_escribiendo and the visible button in step. The key
    // handlers read m_escribiendo on each key, so the box unlocks at once.
    m_escribiendo = on;
    cNuevo->setVisible(!on);
    cGrabar->setVisible(on);
}

void frmMov_SeguimientoNotas::Nuevo() {
    // Writing mode is turned on before focusing, so the first key typed is not swallowed.
    Escribiendo(true);
    Notas->clear();
    Notas->setFocus(Qt::OtherFocusReason);
}

void frmMov_SeguimientoNotas::Grabar() {
    const QString texto = Notas->toPlainText();
    // Leading and trailing spaces are not counted, so "  ok  " trims to 2 characters and is
    // refused. Writing mode stays on so the user can correct the text.
    if (texto.trimmed().size() < 5) {
        MsgBox(QStringLiteral("INGRESE UNA NOTA VALIDA"), QStringLiteral("ERROR!"), MsgIcon::Critical);
        return;
    }
    // The note is stored with the current user and the order number from Tag. Writing mode then
    // ends before the reload so that Nuevo shows again.
    Ejecutar(Command::proc(QStringLiteral("ruxSetNotasCompra"))
                 .p(QStringLiteral("OPCION"), "A")
                 .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                 .p(QStringLiteral("NUMERO"), qint64(ValNumero(Tag)))
                 .p(QStringLiteral("NOTAS"), texto));
    Escribiendo(false);
    GetNotas();
}

void frmMov_SeguimientoNotas::AlCerrar() {
    // Control goes back to the board only if the board is loaded.
    if (Ventana* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"))) Devolver(tablero);
}

}  // namespace orv
