/*
 * Edits one freight line of the order open in the editor, in a fixed-size window. Before opening
 * it, the editor sets the shared NuevoRegistro and this window's Tag: -1 for a new line, or 0 with
 * Tag holding the line's IdTabla for an existing one. Cargar fills the currency and carrier lists
 * and sets the default options; Activar then loads the stored line only when editing. Grabar
 * writes the line with option 11 or 12, reloads the editor's freight grid and closes, and every
 * close hands control back to the open editor.
 */
#include "orders/frmMov_OrdenesFletes.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/datos.h"
#include "core/funciones.h"
#include "core/session.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"

namespace orv {

using namespace ordenes;

namespace {
const QString kFormatoAuditoria = QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM");
// Null audit dates show as empty text instead of being formatted.
QString FechaAuditoria(const Campo& c) { return c.esNulo() ? QString() : FormatoFecha(c.fechaHora(), kFormatoAuditoria); }
}  // namespace

frmMov_OrdenesFletes::frmMov_OrdenesFletes() : Ventana(QStringLiteral("frmMov_OrdenesFletes")) {
    setWindowTitle(QStringLiteral("Fletes"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    Fondo(this, 0x00FFC0C0);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(240), tw(200), tw(240), tw(200));
    auto* g = new QGridLayout;
    g->setVerticalSpacing(tw(90));

    IdTransporte = new DataCombo(QStringLiteral("IdTransporte"), this);
    IdTransporte->setSoloLista(true);
    auto* fTipo = Control<QFrame>(this, QStringLiteral("fTipo"));
    auto* tl = new QHBoxLayout(fTipo);
    tl->setContentsMargins(0, 0, 0, 0);
    opTerrestre = Nombrar(new QRadioButton(QStringLiteral("Terrestre"), fTipo), QStringLiteral("opTerrestre"));
    opMaritimo = Nombrar(new QRadioButton(QStringLiteral("Maritimo"), fTipo), QStringLiteral("opMaritimo"));
    opAereo = Nombrar(new QRadioButton(QStringLiteral("Aereo"), fTipo), QStringLiteral("opAereo"));
    // The type options share one frame and the Si/No options another. Each set is also given its
    // own QButtonGroup, which keeps exactly one choice per set.
    for (QRadioButton* b : {opTerrestre, opMaritimo, opAereo}) tl->addWidget(b);
    tl->addStretch(1);
    Destino = Control<QLineEdit>(this, QStringLiteral("Destino"));
    Destino->setMaxLength(100);
    Valor = Control<QLineEdit>(this, QStringLiteral("Valor"));
    Valor->setMaxLength(20);
    Valor->setAlignment(Qt::AlignRight);
    Valor->setFixedWidth(tw(2000));
    IdMoneda = new DataCombo(QStringLiteral("IdMoneda"), this);
    IdMoneda->setSoloLista(true);
    auto* fIncluido = new QWidget(this);
    auto* il = new QHBoxLayout(fIncluido);
    il->setContentsMargins(0, 0, 0, 0);
    opSi = Nombrar(new QRadioButton(QStringLiteral("Si"), fIncluido), QStringLiteral("opSi"));
    opNo = Nombrar(new QRadioButton(QStringLiteral("No"), fIncluido), QStringLiteral("opNo"));
    il->addWidget(opSi);
    il->addWidget(opNo);
    il->addStretch(1);
    auto* grupoTipo = new QButtonGroup(this);
    for (QRadioButton* b : {opTerrestre, opMaritimo, opAereo}) grupoTipo->addButton(b);
    auto* grupoIncluido = new QButtonGroup(this);
    grupoIncluido->addButton(opSi);
    grupoIncluido->addButton(opNo);

    const QList<QPair<QString, QWidget*>> filas = {
        {QStringLiteral("Transporte:"), IdTransporte}, {QStringLiteral("Tipo:"), fTipo},
        {QStringLiteral("Destino:"), Destino},         {QStringLiteral("Valor:"), Valor},
        {QStringLiteral("Moneda:"), IdMoneda},         {QStringLiteral("Esta incluido en el precio del Producto:"), fIncluido}};
    for (int i = 0; i < filas.size(); ++i) {
        g->addWidget(RotuloFila(this, filas[i].first), i, 0);
        // Row 3 is Valor, which has a fixed width, so it is left-aligned; the other fields take
        // the default alignment and fill column 1.
        g->addWidget(filas[i].second, i, 1, i == 3 ? Qt::AlignLeft : Qt::Alignment());
    }
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);

    auto* auditoria = new QGroupBox(QStringLiteral("Informacion de Auditoria"), this);
    auto* al = new QGridLayout(auditoria);
    IdUsuarioCrea = Control<QLabel>(auditoria, QStringLiteral("IdUsuarioCrea"));
    FechaCrea = Control<QLabel>(auditoria, QStringLiteral("FechaCrea"));
    IdUsuarioModifica = Control<QLabel>(auditoria, QStringLiteral("IdUsuarioModifica"));
    FechaModifica = Control<QLabel>(auditoria, QStringLiteral("FechaModifica"));
    al->addWidget(RotuloFila(auditoria, QStringLiteral("Generado Por:")), 0, 0);
    al->addWidget(IdUsuarioCrea, 0, 1);
    al->addWidget(FechaCrea, 0, 2);
    al->addWidget(RotuloFila(auditoria, QStringLiteral("Ultima Modificación:")), 1, 0);
    al->addWidget(IdUsuarioModifica, 1, 1);
    al->addWidget(FechaModifica, 1, 2);
    al->setColumnStretch(2, 1);
    raiz->addWidget(auditoria);
    raiz->addStretch(1);

    auto* botones = new QHBoxLayout;
    btActualizar = Nombrar(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Grabar"), this),
                           QStringLiteral("btActualizar"));
    btRegresar = Nombrar(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this),
                         QStringLiteral("btRegresar"));
    botones->addStretch(1);
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    raiz->addLayout(botones);
    setFixedSize(tw(7980), tw(4920));

    // Choosing an entry stores column 1 of that row in the combo's tag. Grabar sends these tags,
    // not the shown text, and refuses to save while the transport tag is empty.
    on(IdTransporte, &DataCombo::ItemChange, [this](int fila) { SetTag(IdTransporte, IdTransporte->Columns(fila, 1)); });
    on(IdMoneda, &DataCombo::ItemChange, [this](int fila) { SetTag(IdMoneda, IdMoneda->Columns(fila, 1)); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// Defaults are Terrestre and No. For an existing line, GetFlete replaces them when the window
// activates.
void frmMov_OrdenesFletes::Cargar() {
    LlenarComboLista(IdMoneda, QStringLiteral("Descripcion"), QStringLiteral("IdMoneda"),
                     Command::proc(QStringLiteral("ruxGetMonedas")).p(QStringLiteral("Opcion"), QStringLiteral("A")));
    LlenarComboLista(IdTransporte, QStringLiteral("Nombre"), QStringLiteral("IdTransporte"),
                     Command::proc(QStringLiteral("ruxGetTransportesCompra")).p(QStringLiteral("Opcion"), QStringLiteral("A")));
    opTerrestre->setChecked(true);
    opNo->setChecked(true);
}

void frmMov_OrdenesFletes::Activar() {
    // Loads only when editing. With -1 the fields keep Cargar's defaults.
    if (NuevoRegistro == 0) GetFlete();
}

void frmMov_OrdenesFletes::GetFlete() {
    // Option 24 reads one freight line by the IdTabla carried in Tag.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), QStringLiteral("24"))
                                      .p(QStringLiteral("IdTabla"), qint64(ValNumero(Tag))));
    if (rs.vacio()) return;  // the line is gone: the fields stay as loaded
    // The id goes into the tag, which Grabar sends, and the name into the visible text.
    SetTag(IdTransporte, rs[QStringLiteral("IdTransporte")].str());
    IdTransporte->setText(rs[QStringLiteral("Transporte")].str());
    SetTag(IdMoneda, rs[QStringLiteral("IdMoneda")].str());
    IdMoneda->setText(rs[QStringLiteral("Moneda")].str());
    Valor->setText(FormatoNumero(rs[QStringLiteral("Valor")].num(), QStringLiteral("##,##0.00")));
    Destino->setText(rs[QStringLiteral("DestinoCubierto")].str());
    const QString tipo = rs[QStringLiteral("TipoFlete")].str();
    // Each option is set from its own comparison. A TipoFlete other than T, A or M leaves all
    // three unchecked, and Grabar would then send M, since that is its last branch.
    opTerrestre->setChecked(tipo == QLatin1String("T"));
    opAereo->setChecked(tipo == QLatin1String("A"));
    opMaritimo->setChecked(tipo == QLatin1String("M"));
    const QString incluido = rs[QStringLiteral("Incluido")].str();
    // An Incluido other than S or N leaves the current choice as it was.
    if (incluido == QLatin1String("S")) opSi->setChecked(true);
    if (incluido == QLatin1String("N")) opNo->setChecked(true);
    IdUsuarioCrea->setText(rs[QStringLiteral("IdUsuarioCrea")].str());
    FechaCrea->setText(FechaAuditoria(rs[QStringLiteral("FechaCrea")]));
    IdUsuarioModifica->setText(rs[QStringLiteral("IdUsuarioModifica")].str());
    FechaModifica->setText(FechaAuditoria(rs[QStringLiteral("FechaModifica")]));
}

void frmMov_OrdenesFletes::Grabar() {
    if (orv::Tag(IdTransporte).isEmpty()) {
        MsgError(QStringLiteral("El transporte es obligatorio"));
        return;
    }
    // The order number comes from the open editor. With no editor open the call goes out with
    // Numero 0 and no grid is reloaded.
    frmMov_OrdenesData* editor = frmMov_OrdenesData::abierta();
    // New (-1) uses option 11 without IdTabla; otherwise option 12 with the trimmed Tag as
    // IdTabla.
    const bool nueva = NuevoRegistro == -1;
    Command c = Command::proc(QStringLiteral("ruxSetOrdenesCompra"));
    c.p(QStringLiteral("Opcion"), nueva ? QStringLiteral("11") : QStringLiteral("12"))
        .p(QStringLiteral("Numero"), editor ? editor->numeroOrden() : 0);
    if (!nueva) c.p(QStringLiteral("IdTabla"), Tag.trimmed().toLongLong());
    // Terrestre gives T, Aereo gives A, and anything else gives M.
    const QString tipo = opTerrestre->isChecked() ? QStringLiteral("T")
                         : opAereo->isChecked()   ? QStringLiteral("A")
                                                  : QStringLiteral("M");
    c.p(QStringLiteral("IdTransporte"), orv::Tag(IdTransporte))
        .p(QStringLiteral("IdMoneda"), orv::Tag(IdMoneda))
        .p(QStringLiteral("DestinoCubierto"), Destino->text())
        .p(QStringLiteral("TipoFlete"), tipo)
        .p(QStringLiteral("Incluido"), opSi->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("Valor"), ValNumero(Valor->text()));
    Ejecutar(c);
    // Rereads the editor's freight grid so the saved line shows before this window closes.
    if (editor) editor->GetFletes();
    close();
}

// Runs on every close, saved or not, and gives control back to the editor.
void frmMov_OrdenesFletes::AlCerrar() { Devolver(frmMov_OrdenesData::abierta()); }

}  // namespace orv
