/*
 * Edits one order line: a picker or the order editor fills the fields, and the user enters
 * quantity and price. Enter on Precio stores the line through ruxSetOrdenesCompra: option "C" for
 * a new line when NuevoRegistro is -1, or option "D" for the existing line whose table id is in
 * Tag. After storing, the editor gets its lines back and the article's quota is checked. When a
 * quota applies, this window stays loaded and disabled, out of the registry, until the quota alert
 * closes it. m_regreso decides where control goes on closing: back to a picker, back to the
 * editor's lines, or nowhere.
 */
#include "orders/frmMov_OcoArtData.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/funciones.h"
#include "core/session.h"
#include "orders/frmMov_OCAlertaCuota.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

using namespace ordenes;

namespace {
// These names serve two purposes: choosing the picker to return to, and closing both pickers once
// a new line is stored.
const QString kPickerArticulos = QStringLiteral("frmMov_OcoArtCon");
const QString kPickerEan = QStringLiteral("frmMov_OCoArtCon2");
}  // namespace

frmMov_OcoArtData::frmMov_OcoArtData() : Ventana(QStringLiteral("frmMov_OcoArtData")) {
    setWindowTitle(QStringLiteral("Ingrese cantidad a operar"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Fondo(this, 0x00C0FFC0);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(tw(240), tw(240), tw(240), tw(240));
    g->setVerticalSpacing(tw(90));
    g->setColumnMinimumWidth(1, tw(5200));

    IdArticulo = Control<QLabel>(this, QStringLiteral("IdArticulo"));
    QFont negrita = IdArticulo->font();
    negrita.setBold(true);
    IdArticulo->setFont(negrita);
    Descripcion = Control<QLineEdit>(this, QStringLiteral("Descripcion"));
    Descripcion->setReadOnly(true);
    Presentacion = Control<QLineEdit>(this, QStringLiteral("Presentacion"));
    Presentacion->setReadOnly(true);
    lblArancel = Nombrar(RotuloFila(this, QStringLiteral("Partida Arancelaria")), QStringLiteral("lblArancel"));
    IdArancel = Control<QLineEdit>(this, QStringLiteral("IdArancel"));
    IdArancel->setMaxLength(50);
    Fondo(IdArancel, 0x00C0E0FF);
    cNuevoArancel = Boton(this, QStringLiteral("cNuevoArancel"), QStringLiteral("+"));
    cNuevoArancel->setToolTip(QStringLiteral("Agregar Partida Arancelaria"));
    cNuevoArancel->setFixedWidth(tw(420));
    CODIGO_PROVEEDOR = Control<QLineEdit>(this, QStringLiteral("CODIGO_PROVEEDOR"));
    CODIGO_PROVEEDOR->setMaxLength(20);
    DESCRIPCION_PROVEEDOR = Control<QLineEdit>(this, QStringLiteral("DESCRIPCION_PROVEEDOR"));
    DESCRIPCION_PROVEEDOR->setMaxLength(100);
    Cantidad = Control<QLineEdit>(this, QStringLiteral("Cantidad"));
    Precio = Control<QLineEdit>(this, QStringLiteral("Precio"));
    for (QLineEdit* e : {Cantidad, Precio}) {
        e->setMaxLength(15);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(tw(2200));
    }

    g->addWidget(RotuloFila(this, QStringLiteral("Código:")), 0, 0);
    g->addWidget(IdArticulo, 0, 1);
    g->addWidget(RotuloFila(this, QStringLiteral("Artículo:")), 1, 0);
    g->addWidget(Descripcion, 1, 1, 1, 2);
    g->addWidget(RotuloFila(this, QStringLiteral("Presentación:")), 2, 0);
    g->addWidget(Presentacion, 2, 1, 1, 2);
    g->addWidget(lblArancel, 3, 0);
    g->addWidget(IdArancel, 3, 1);
    g->addWidget(cNuevoArancel, 3, 2);
    g->addWidget(RotuloFila(this, QStringLiteral("Código Proveedor:")), 4, 0);
    g->addWidget(CODIGO_PROVEEDOR, 4, 1, 1, 2);
    g->addWidget(RotuloFila(this, QStringLiteral("Descripcion Proveedor:")), 5, 0);
    g->addWidget(DESCRIPCION_PROVEEDOR, 5, 1, 1, 2);
    g->addWidget(RotuloFila(this, QStringLiteral("Cantidad:")), 6, 0);
    g->addWidget(Cantidad, 6, 1, Qt::AlignLeft);
    g->addWidget(RotuloFila(this, QStringLiteral("Precio:")), 7, 0);
    g->addWidget(Precio, 7, 1, Qt::AlignLeft);

    setTabOrder(IdArancel, CODIGO_PROVEEDOR);
    setTabOrder(CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR);
    setTabOrder(DESCRIPCION_PROVEEDOR, Cantidad);
    setTabOrder(Cantidad, Precio);
    setTabOrder(Precio, cNuevoArancel);
    // Descripcion and Presentacion are read-only, so they come last in the tab order, after the
    // fields the user types in.
    setTabOrder(cNuevoArancel, Descripcion);
    setTabOrder(Descripcion, Presentacion);

    for (QLineEdit* e : {IdArancel, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, Cantidad, Precio})
        SeleccionarAlEnfocar(e);
    FiltrarTeclas(CODIGO_PROVEEDOR, {Filtro::Mayusculas});
    FiltrarTeclas(DESCRIPCION_PROVEEDOR, {Filtro::Mayusculas});
    FiltrarTeclas(Cantidad, {Filtro::Decimal});
    FiltrarTeclas(Precio, {Filtro::Decimal});
    // Leaving a field rewrites it in its display format: quantity with two decimals, for example
    // 1234.5 becomes "1,234.50", and price with four.
    alDesenfocar(Cantidad, [this] { Cantidad->setText(FormatoNumero(ValNumero(Cantidad->text()), QStringLiteral("##,##0.00"))); });
    alDesenfocar(Precio, [this] { Precio->setText(FormatoNumero(ValNumero(Precio->text()), QStringLiteral("##,##0.0000"))); });

    // A heading typed by hand is no longer the one picked from the lookup.
    on(IdArancel, &QLineEdit::textEdited, [this] { SetTag(IdArancel, QString()); });
    // F1, or a double click, opens the tariff-heading lookup.
    alTecla(IdArancel, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        abrirConsultaArancel();
        return true;
    });
    alDobleClic(IdArancel, [this] { abrirConsultaArancel(); });
    on(cNuevoArancel, &QPushButton::clicked, [this] { nuevoArancel(); });
    setFixedSize(sizeHint().expandedTo(QSize(tw(8200), 0)));
}

// Used by the EAN picker, which has no heading to give. showEvent then focuses the supplier code
// instead.
void frmMov_OcoArtData::OcultarArancel() {
    lblArancel->hide();
    IdArancel->hide();
    cNuevoArancel->hide();
}

void frmMov_OcoArtData::showEvent(QShowEvent* e) {
    Ventana::showEvent(e);
    // Focus is placed only on the first show, so returning from the lookup or the heading form
    // keeps the focus where the user left it.
    if (m_enfocado) return;
    m_enfocado = true;
    (IdArancel->isHidden() ? CODIGO_PROVEEDOR : IdArancel)->setFocus();
}

void frmMov_OcoArtData::Activar() { CODIGO_PROVEEDOR->selectAll(); }

bool frmMov_OcoArtData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    if (fase != FaseTecla::Abajo) return false;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool esc = e->key() == Qt::Key_Escape;
    if (!enter && !esc) return false;
    QWidget* foco = focusWidget();
    // Esc on the first editable field leaves the line: that is IdArancel, or the supplier code at
    // installation 23, where the heading row is hidden.
    if (esc && (foco == IdArancel || (foco == CODIGO_PROVEEDOR && IdCliente == 23))) {
        abandonar();
        return true;
    }
    if (enter && foco == Precio) {
        GrabarLinea();
        return true;
    }
    // Any other Enter moves to the next field and any other Esc to the previous one, because
    // focusNextPrevChild takes true as forward.
    focusNextPrevChild(enter);
    return true;
}

void frmMov_OcoArtData::abandonar() {
    // A new line goes back to the picker it came from; an existing line goes back to the editor's
    // lines.
    m_regreso = NuevoRegistro == -1 ? Regreso::Picker : Regreso::Editor;
    close();
}

void frmMov_OcoArtData::AlCerrar() {
    if (m_regreso == Regreso::Picker) {
        // The EAN picker is chosen at installation 23, or when Tag reads 1, which is the value the
        // EAN picker sets.
        const bool ean = IdCliente == 23 || int(ValNumero(Tag)) == 1;
        Devolver(Ventanas::cargada(ean ? kPickerEan : kPickerArticulos));
    } else if (m_regreso == Regreso::Editor) {
        frmMov_OrdenesData::DevolverALineas();
    }
}

void frmMov_OcoArtData::abrirConsultaArancel() {
    // The lookup is configured through shared globals set before it opens. With mode "TAG" and
    // IdArancel as the target, the chosen heading comes back into IdArancel.
    TipoConsulta = 29;
    ModoConsulta = QStringLiteral("TAG");
    FormaOrigen = this;
    ControlDestino = IdArancel;
    AbrirHija(Ventanas::obtener(QStringLiteral("zConsultas")));
}

void frmMov_OcoArtData::nuevoArancel() {
    Ventana* aranceles = Ventanas::obtener(QStringLiteral("frmCat_ArancelesData"));
    if (!aranceles) return;
    FormaOrigen = this;
    // lNuevo is set to "T" on the heading form when it has that label.
    if (auto* lNuevo = aranceles->control<QLabel>(QStringLiteral("lNuevo"))) lNuevo->setText(QStringLiteral("T"));
    AbrirHija(aranceles);
}

void frmMov_OcoArtData::GrabarLinea() {
    const double cantidad = ValNumero(Cantidad->text());
    // Written as !(x > 0) so that zero, negative and non-numeric results are all refused.
    if (!(cantidad > 0)) {
        MsgBox(QStringLiteral("LA CANTIDAD DEBE SER MAYOR A CERO"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    const double precio = ValNumero(Precio->text());
    if (!(precio > 0)) {
        MsgBox(QStringLiteral("EL PRECIO DEBE SER MAYOR QUE CERO"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    frmMov_OrdenesData* editor = frmMov_OrdenesData::abierta();
    // With no order editor open, the order number sent is 0.
    const qint64 numero = editor ? editor->numeroOrden() : 0;
    const bool nueva = NuevoRegistro == -1;
    Command c = Command::proc(QStringLiteral("ruxSetOrdenesCompra"));
    if (nueva) {
        c.p(QStringLiteral("OPCION"), QStringLiteral("C"))
            .p(QStringLiteral("NUMERO"), numero)
            .p(QStringLiteral("IDARTICULO"), IdArticulo->text())
            .p(QStringLiteral("IDPRESENTACION"), orv::Tag(Presentacion).toLongLong());
    } else {
        // For an existing line, Tag holds its table id, and the article and presentation are not
        // sent.
        c.p(QStringLiteral("OPCION"), QStringLiteral("D")).p(QStringLiteral("IDTABLA"), Tag.toLongLong());
    }
    c.p(QStringLiteral("CANTIDAD"), cantidad)
        .p(QStringLiteral("PRECIO"), precio)
        .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
        .p(QStringLiteral("CODPROV"), CODIGO_PROVEEDOR->text())
        .p(QStringLiteral("DESCPROV"), DESCRIPCION_PROVEEDOR->text())
        .p(QStringLiteral("IdArancel"), ValNumero(orv::Tag(IdArancel)))
        .p(QStringLiteral("Partida"), IdArancel->text());
    const Recordset rs = Ejecutar(c);
    // An answer without a row or an Error column stored the line all the same.
    const QString error = !rs.vacio() && rs.tieneColumna(QStringLiteral("Error")) ? rs[QStringLiteral("Error")].str() : QString();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    // Set before closing the pickers and this window, so a close that reaches AlCerrar returns to
    // the editor's lines and not to a picker.
    m_regreso = Regreso::Editor;
    if (nueva) {
        // A new line is added, so both pickers close, whichever one was used.
        for (const QString& picker : {kPickerArticulos, kPickerEan})
            if (Ventana* v = Ventanas::cargada(picker)) v->close();
    }
    frmMov_OrdenesData::DevolverALineas();
    bool alerta = false;
    // The quota check receives the presentation id with the order number for a new line, or the
    // line's table id for an existing one.
    guard([&] { alerta = VerificarCuota(nueva, numero, nueva ? orv::Tag(Presentacion).toLongLong() : Tag.toLongLong()); });
    // When an alert opened, this window stays loaded and disabled; the alert closes it later.
    if (!alerta) close();
}

bool frmMov_OcoArtData::VerificarCuota(bool nueva, qint64 numero, qint64 id) {
    Command c = Command::proc(QStringLiteral("ruxGetArticulosCuotas"));
    if (nueva)
        c.p(QStringLiteral("Opcion"), QStringLiteral("04")).p(QStringLiteral("IdOC"), numero).p(QStringLiteral("IdPresentacion"), id);
    else
        c.p(QStringLiteral("Opcion"), QStringLiteral("05")).p(QStringLiteral("IdTabla"), id);
    const Recordset rs = Ejecutar(c);
    if (rs.vacio()) return false;
    const double consumida = rs[QStringLiteral("Consumida")].num();
    const double cuota = rs[QStringLiteral("Cuota")].num();
    // With no row, or a quota of 0 or less, no alert is shown and the editor closes as usual.
    if (!(cuota > 0)) return false;
    // An alert still open for an earlier line stays with its own line editor;
    // this line gets an alert of its own.
    if (Ventana* previa = Ventanas::cargada(QStringLiteral("frmMov_OCAlertaCuota")); previa && previa->isVisible())
        previa->Desligar();
    auto* alerta = Ventanas::obtener<frmMov_OCAlertaCuota>(QStringLiteral("frmMov_OCAlertaCuota"));
    if (!alerta) return false;
    alerta->Preparar(cuota, consumida);
    // This editor waits, disabled, for the alert; it leaves the registry so
    // that the next line gets an editor of its own while the alert is open.
    m_regreso = Regreso::Nada;
    setEnabled(false);
    Desligar();
    alerta->Esperando(this);
    alerta->Mostrar();
    return true;
}

}  // namespace orv
