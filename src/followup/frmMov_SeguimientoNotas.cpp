#include "followup/frmMov_SeguimientoNotas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"

namespace orv {

namespace {

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(285));
    return l;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int x, int y) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setGeometry(tw(x), tw(y), tw(1215), tw(495));
    return b;
}

}  // namespace

frmMov_SeguimientoNotas::frmMov_SeguimientoNotas() : Ventana(QStringLiteral("frmMov_SeguimientoNotas")) {
    setWindowTitle(QStringLiteral("Notas"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(8550), tw(7560));

    etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Orden de Compra:"), 240, 240, 1800);
    etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Proveedor:"), 240, 600, 1800);
    OC = etiqueta(this, QStringLiteral("OC"), QString(), 2160, 240, 6000);
    Proveedor = etiqueta(this, QStringLiteral("Proveedor"), QString(), 2160, 600, 6000);
    for (QLabel* l : {OC, Proveedor}) l->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(1080), tw(8295), tw(2175));
    lvData->AgregarColumna(QStringLiteral("ID"), 0);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 2400);
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1200);
    lvData->AgregarColumna(QStringLiteral("Notas"), 6000);

    etiqueta(this, QStringLiteral("Label3"), QStringLiteral("NOTAS"), 120, 3360, 3000);
    Notas = new QPlainTextEdit(this);
    Notas->setObjectName(QStringLiteral("Notas"));
    Notas->setGeometry(tw(120), tw(3720), tw(8295), tw(2655));

    cNuevo = boton(this, QStringLiteral("cNuevo"), QStringLiteral("Nuevo"), 5760, 6600);
    cGrabar = boton(this, QStringLiteral("cGrabar"), QStringLiteral("Grabar"), 5760, 6600);
    cSalir = boton(this, QStringLiteral("cSalir"), QStringLiteral("Salir"), 7080, 6600);
    cGrabar->setVisible(false);

    // Outside writing mode the text box takes no key at all.
    for (FaseTecla fase : {FaseTecla::Abajo, FaseTecla::Presionada, FaseTecla::Arriba})
        alTecla(Notas, fase, [this](QKeyEvent*) { return !m_escribiendo; });

    on(cNuevo, &QPushButton::clicked, [this] { Nuevo(); });
    on(cGrabar, &QPushButton::clicked, [this] { Grabar(); });
    on(cSalir, &QPushButton::clicked, [this] { close(); });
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
    if (lvData->ListItems() > 0) {
        QTreeWidgetItem* item = lvData->selectedItem() ? lvData->selectedItem() : lvData->Item(1);
        Notas->setPlainText(ListView::SubItem(item, 3));
    }
}

void frmMov_SeguimientoNotas::Escribiendo(bool on) {
    m_escribiendo = on;
    cNuevo->setVisible(!on);
    cGrabar->setVisible(on);
}

void frmMov_SeguimientoNotas::Nuevo() {
    Escribiendo(true);
    Notas->clear();
    Notas->setFocus(Qt::OtherFocusReason);
}

void frmMov_SeguimientoNotas::Grabar() {
    const QString texto = Notas->toPlainText();
    if (texto.trimmed().size() < 5) {
        MsgBox(QStringLiteral("INGRESE UNA NOTA VALIDA"), QStringLiteral("ERROR!"), MsgIcon::Critical);
        return;
    }
    Ejecutar(Command::proc(QStringLiteral("ruxSetNotasCompra"))
                 .p(QStringLiteral("OPCION"), "A")
                 .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                 .p(QStringLiteral("NUMERO"), qint64(ValNumero(Tag)))
                 .p(QStringLiteral("NOTAS"), texto));
    Escribiendo(false);
    GetNotas();
}

void frmMov_SeguimientoNotas::AlCerrar() {
    if (Ventana* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"))) Devolver(tablero);
}

}  // namespace orv
