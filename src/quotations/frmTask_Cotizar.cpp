/*
 * Builds a purchase-quotation request for one article and turns it into one task per chosen
 * supplier. The hidden labels IdArticulo and Param1 to Param3, plus the Tag of Articulo, carry
 * values written into the form before it opens, and Activar reads the lookup lists from them once.
 * The package and bulk quantity fields switch each other off as they are typed, and CalcularGranel
 * derives bulk from packages times the measure's factor. Generar checks the assignee and
 * suppliers, then for each supplier takes a new TACO correlative and saves a task through
 * ruxSetTareasCompras with a text body from Cuerpo. AlCerrar reports back to frmRep_ReordenDetalle
 * when Param1 is R.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "core/datos.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/tareas.h"

namespace orv {

using namespace cotizaciones;

namespace {

// Body lines are separated by a bare carriage return. GetMensajes in frmTask_CotizarDetalle turns
// each one into a line break when it shows the thread.
const QString CR = QStringLiteral("\r");
// Background that Apagar paints on a switched-off field.
constexpr quint32 kDeshabilitado = 0x00C0C0FF;

// An id kept as text, sent bare: a whole number, or NULL when empty.
QVariant Desnudo(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    // For example, " 12 " is sent as the number 12, "" as NULL, and text that is not a whole
    // number as the trimmed text itself.
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

// A typed quantity as the body shows it; an empty field shows nothing.
QString Cantidad(const QString& texto) {
    return texto.trimmed().isEmpty() ? QString() : FormatoNumero(ValNumero(texto), QStringLiteral("##,##0.00"));
}

// Switches a quantity field off and paints it with kDeshabilitado, or switches it back on with the
// default palette, so the color follows the enabled state.
void Apagar(QLineEdit* e, bool apagado) {
    e->setEnabled(!apagado);
    if (apagado) ColorFondo(e, kDeshabilitado);
    else e->setPalette(QPalette());
}

}  // namespace

frmTask_Cotizar::frmTask_Cotizar() : Ventana(QStringLiteral("frmTask_Cotizar")) {
    setWindowTitle(QString::fromUtf8("Solicitud de Cotización"));
    auto* l = new QVBoxLayout(this);
    IdArticulo = Control<QLabel>(this, QStringLiteral("IdArticulo"));
    Articulo = Control<QLabel>(this, QStringLiteral("Articulo"));
    QFont negrita = Articulo->font();
    negrita.setBold(true);
    Articulo->setFont(negrita);
    Param1 = Control<QLabel>(this, QStringLiteral("Param1"));
    Param2 = Control<QLabel>(this, QStringLiteral("Param2"));
    Param3 = Control<QLabel>(this, QStringLiteral("Param3"));
    // These four labels are hidden. They hold values written into the form before it opens, which
    // LoadProveedores, Generar and AlCerrar read.
    for (QLabel* p : {IdArticulo, Param1, Param2, Param3}) p->setVisible(false);
    l->addWidget(Articulo);

    auto* g = new QGridLayout;
    auto combo = [&](const char* nombre) {
        auto* c = new DataCombo(QLatin1String(nombre), this);
        // Each combo copies column 1 of the chosen row into its Tag, so the Tag holds the id while
        // the combo shows the name. Generar sends the Tag, not the text.
        on(c, &DataCombo::ItemChange, [c](int fila) { SetTag(c, c->Columns(fila, 1)); });
        return c;
    };
    g->addWidget(new QLabel(QString::fromUtf8("Asignar a:"), this), 0, 0);
    IdUsuarioAsignada = combo("IdUsuarioAsignada");
    g->addWidget(IdUsuarioAsignada, 0, 1);
    {
        QPushButton* mas = Boton(this, QString(), QStringLiteral("+"));
        mas->setToolTip(QString::fromUtf8("Agregar un comprador"));
        mas->setFixedWidth(tw(360));
        g->addWidget(mas, 0, 2);
    }
    g->addWidget(new QLabel(QString::fromUtf8("Copiar a:"), this), 1, 0);
    IdUsuarioCopia = combo("IdUsuarioCopia");
    g->addWidget(IdUsuarioCopia, 1, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Cotizar con:"), this), 2, 0);
    lvProveedores = new ListView(QStringLiteral("lvProveedores"), this);
    lvProveedores->setCheckboxes(true);
    lvProveedores->AgregarColumna(QStringLiteral("Codigo"), 1100);
    lvProveedores->AgregarColumna(QStringLiteral("Proveedor"), 4200);
    // Checked rows here are the suppliers Generar makes tasks for. Column 0 is the supplier code
    // and column 1 the name used in the body.
    g->addWidget(lvProveedores, 3, 0, 1, 2);
    {
        QPushButton* mas = Boton(this, QString(), QStringLiteral("+"));
        mas->setToolTip(QString::fromUtf8("Agregar un Proveedor ya existente"));
        mas->setFixedWidth(tw(360));
        g->addWidget(mas, 3, 2, Qt::AlignTop);
    }
    g->addWidget(new QLabel(QString::fromUtf8("Embarcar de Preferencia con:"), this), 2, 3);
    lvTransportes = new ListView(QStringLiteral("lvTransportes"), this);
    lvTransportes->setCheckboxes(true);
    lvTransportes->AgregarColumna(QStringLiteral("Codigo"), 900);
    lvTransportes->AgregarColumna(QStringLiteral("Transporte"), 3600);
    g->addWidget(lvTransportes, 3, 3, 1, 2);
    {
        QPushButton* mas = Boton(this, QString(), QStringLiteral("+"));
        mas->setToolTip(QString::fromUtf8("Agregar un Transporte"));
        mas->setFixedWidth(tw(360));
        g->addWidget(mas, 3, 5, Qt::AlignTop);
    }
    g->addWidget(new QLabel(QString::fromUtf8("Agencia Destino:"), this), 0, 3);
    IdAgencia = combo("IdAgencia");
    g->addWidget(IdAgencia, 0, 4);
    g->addWidget(new QLabel(QString::fromUtf8("Empaque:"), this), 4, 0);
    IdEmpaque = combo("IdEmpaque");
    g->addWidget(IdEmpaque, 4, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Medida:"), this), 5, 0);
    IdMedida = combo("IdMedida");
    g->addWidget(IdMedida, 5, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Cantidad Empaque Específico:"), this), 4, 3);
    CantidadEmpaque = Control<QLineEdit>(this, QStringLiteral("CantidadEmpaque"));
    g->addWidget(CantidadEmpaque, 4, 4);
    g->addWidget(new QLabel(QString::fromUtf8("Cantidad a Granel en Kg. o Un."), this), 5, 3);
    CantidadGranel = Control<QLineEdit>(this, QStringLiteral("CantidadGranel"));
    g->addWidget(CantidadGranel, 5, 4);
    g->addWidget(new QLabel(QString::fromUtf8("Observaciones:"), this), 6, 0);
    Observaciones = Nombrar(new QPlainTextEdit(this), QStringLiteral("Observaciones"));
    g->addWidget(Observaciones, 7, 0, 1, 5);
    l->addLayout(g, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cGenerar = Boton(this, QStringLiteral("cGenerar"), QStringLiteral("Generar Solicitud"));
    auto* cCancelar = Boton(this, QStringLiteral("cCancelar"), QStringLiteral("Cancelar"));
    botones->addWidget(cGenerar);
    botones->addWidget(cCancelar);
    l->addLayout(botones);
    resize(tw(11400), tw(8400));

    FiltrarTeclas(CantidadEmpaque, {Filtro::Entero});
    FiltrarTeclas(CantidadGranel, {Filtro::Decimal});
    // IdMedida rows hold description, id and factor (see LoadMedidas). The factor in column 2 goes
    // to CantidadGranel's Tag for CalcularGranel.
    on(IdMedida, &DataCombo::ItemChange, [this](int fila) { SetTag(CantidadGranel, IdMedida->Columns(fila, 2)); });
    // These key-release handlers return false, so the key is not consumed. Typing a package count
    // switches the bulk field off, since bulk will be derived, and enables package and measure.
    // Emptying the count turns bulk back on.
    alTecla(CantidadEmpaque, FaseTecla::Arriba, [this](QKeyEvent*) {
        if (CantidadEmpaque->text().isEmpty()) {
            Apagar(CantidadGranel, false);
        } else {
            Apagar(CantidadGranel, true);
            IdEmpaque->setEnabled(true);
            IdMedida->setEnabled(true);
        }
        return false;
    });
    // Typing a bulk amount clears and switches off the package count, and leaves the measure
    // disabled with no row and a Tag of 0. CalcularGranel then keeps the typed amount, and Generar
    // sends IdMedida as 0.
    alTecla(CantidadGranel, FaseTecla::Arriba, [this](QKeyEvent*) {
        if (CantidadGranel->text().isEmpty()) {
            Apagar(CantidadEmpaque, false);
            IdMedida->setEnabled(true);
        } else {
            CantidadEmpaque->clear();
            Apagar(CantidadEmpaque, true);
            IdMedida->setEnabled(false);
            IdMedida->setCurrentRow(-1);
            SetTag(IdMedida, QStringLiteral("0"));
        }
        return false;
    });
    // Leaving the measure recomputes bulk from the package count and the newly chosen factor.
    alDesenfocar(IdMedida, [this] { CalcularGranel(); });
    on(cGenerar, &QPushButton::clicked, [this] { Generar(); });
    on(cCancelar, &QPushButton::clicked, [this] { close(); });
}

void frmTask_Cotizar::Activar() {
    // The lists are read once, when the opener's hand-over is already written;
    // a later activation keeps the user's choices.
    if (property("listas").toBool()) return;
    setProperty("listas", true);
    // LoadProveedores reads IdArticulo and the Tag of Articulo, so both must be written before the
    // first activation.
    LoadCompradores();
    LoadProveedores();
    LoadTransportes();
    LoadEmpaques();
    LoadMedidas();
    LoadAgencias();
}

void frmTask_Cotizar::LoadCompradores() {
    // One command fills both user combos, and each shows Nombre while keeping IdUsuario as its id.
    const Command c = Command::proc(QStringLiteral("ruxSetCompradores")).p(QStringLiteral("OPCION"), "C");
    LlenarComboLista(IdUsuarioAsignada, QStringLiteral("Nombre"), QStringLiteral("IdUsuario"), c);
    LlenarComboLista(IdUsuarioCopia, QStringLiteral("Nombre"), QStringLiteral("IdUsuario"), c);
}

void frmTask_Cotizar::LoadProveedores() {
    // Opcion 02 lists the suppliers for this article. The article type goes through Desnudo, so an
    // empty Tag is sent as NULL.
    lvProveedores->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProveedores"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("IdArticulo"), IdArticulo->text())
                                      .p(QStringLiteral("IdTipoArticulo"), Desnudo(orv::Tag(Articulo))));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvProveedores->AgregarItem(rs.valor(r, "IdProveedor").str(), {rs.valor(r, "Nombre").str()});
}

void frmTask_Cotizar::LoadTransportes() {
    lvTransportes->Clear();
    const Recordset rs =
        Ejecutar(Command::proc(QStringLiteral("ruxGetTransportesCompra")).p(QStringLiteral("Opcion"), "A"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvTransportes->AgregarItem(rs.valor(r, "IdTransporte").str(), {rs.valor(r, "Nombre").str()});
}

void frmTask_Cotizar::LoadEmpaques() {
    LlenarComboLista(IdEmpaque, QStringLiteral("Descripcion"), QStringLiteral("IdEmpaque"),
                     Command::proc(QStringLiteral("ruxGetEmpaques")).p(QStringLiteral("OPCION"), "A").p(QStringLiteral("Consulta"), ""));
}

void frmTask_Cotizar::LoadMedidas() {
    // Both Tags are reset so no id or factor from an earlier load survives the refill.
    IdMedida->Clear();
    SetTag(IdMedida, QString());
    SetTag(CantidadGranel, QString());
    const Recordset rs = Ejecutar(
        Command::proc(QStringLiteral("ruxGetMedidas")).p(QStringLiteral("OPCION"), "A").p(QStringLiteral("Consulta"), ""));
    // Each row holds description, id and factor in that order. Column 1 becomes IdMedida's Tag and
    // column 2 becomes CantidadGranel's.
    for (int r = 0; r < rs.RecordCount(); ++r)
        IdMedida->AddItem(QStringList{rs.valor(r, "Descripcion").str(), rs.valor(r, "IdMedida").str(),
                                      TextoDecimal(rs.valor(r, "Factor").num())});
}

void frmTask_Cotizar::LoadAgencias() {
    LlenarComboLista(IdAgencia, QStringLiteral("Nombre"), QStringLiteral("IdAgencia"),
                     Command::proc(QStringLiteral("ruxGetAgencias")).p(QStringLiteral("OPCION"), "D"));
}

void frmTask_Cotizar::CalcularGranel() {
    // For example, 10 packages with a factor of 25 write 250 in the ##,##0.00 format into
    // CantidadGranel. With zero or empty packages the typed bulk amount stays.
    const double empaques = ValNumero(CantidadEmpaque->text());
    if (empaques > 0)
        CantidadGranel->setText(FormatoNumero(empaques * ValNumero(orv::Tag(CantidadGranel)), QStringLiteral("##,##0.00")));
}

QString frmTask_Cotizar::Cuerpo(const QString& proveedor, int tarea) const {
    // The body names the assignee and then, when CantidadEmpaque is above zero, the package,
    // measure and package count. Otherwise it gives the bulk amount, plus the package only when
    // the package Tag is nonzero.
    QString b = QStringLiteral("Cotizar: ") + Articulo->text() + CR;
    b += QStringLiteral("Tarea asignada a: ") + IdUsuarioAsignada->Text() + CR + CR;
    if (ValNumero(CantidadEmpaque->text()) > 0) {
        b += QStringLiteral("Empaque: ") + IdEmpaque->Text() + CR;
        b += QStringLiteral("Medida: ") + IdMedida->Text() + CR;
        b += QStringLiteral("Cantidad: ") + Cantidad(CantidadEmpaque->text()) + CR;
    } else {
        b += QStringLiteral("Cantidad: ") + Cantidad(CantidadGranel->text()) + QStringLiteral(" Kg/Uni") + CR;
        if (ValNumero(orv::Tag(IdEmpaque)) != 0) b += QStringLiteral("Empaque: ") + IdEmpaque->Text() + CR;
    }
    b += QStringLiteral("Proveedor: ") + proveedor + CR;
    b += QStringLiteral("Agencia Destino: ") + IdAgencia->Text() + CR;
    b += QStringLiteral("Transportes Pre Autorizados:") + CR;
    bool alguno = false;
    // ListView items are counted from 1 up to ListItems() inclusive, and column 1 holds the
    // transport name.
    for (int i = 1; i <= lvTransportes->ListItems(); ++i)
        if (ListView::Checked(lvTransportes->Item(i))) {
            b += lvTransportes->Item(i)->text(1) + CR;
            alguno = true;
        }
    if (!alguno) b += QStringLiteral("Todos") + CR;
    b += CR + QStringLiteral("Observaciones: ") + CR + Observaciones->toPlainText();
    // The body ends with the task's own number, so each supplier's task quotes the number it was
    // saved under.
    b += CR + QStringLiteral("Luego de recibir la cotizacion debe completar la misma en el sistema, su numero de Tarea es: ") +
         QString::number(tarea) + CR;
    b += QStringLiteral("Todo seguimiento y/o comentario relacionado con esta tarea debe hacerse estrictamente en el sistema.");
    return b;
}

void frmTask_Cotizar::Generar() {
    // Bulk is recomputed first so the amount saved and shown in the body matches the current
    // package count and factor.
    CalcularGranel();
    // The assignee is read from the combo's Tag; the copy user may stay empty.
    if (orv::Tag(IdUsuarioAsignada).trimmed().isEmpty()) {
        MsgInfo(QStringLiteral("Debe seleccionar un usuario a quien asignar la tarea"));
        return;
    }
    QList<QTreeWidgetItem*> elegidos;
    for (int i = 1; i <= lvProveedores->ListItems(); ++i)
        if (ListView::Checked(lvProveedores->Item(i))) elegidos << lvProveedores->Item(i);
    if (elegidos.isEmpty()) {
        MsgInfo(QStringLiteral("Debe seleccionar al menos un proveedor a cotizar"));
        return;
    }
    // The chosen destination agency; none chosen: this installation's.
    const QString agencia = orv::Tag(IdAgencia).trimmed().isEmpty() ? orv::IdAgencia : orv::Tag(IdAgencia);
    for (QTreeWidgetItem* p : elegidos) {
        // Each pass reads a fresh TACO correlative, so every checked supplier gets its own task
        // number, and that number is used both as IdTareaCompra and in that supplier's body.
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCorrelativo")).p(QStringLiteral("Tipo"), "TACO"));
        const int n = int(rs.valor(0, "Correlativo").entero());
        // Each task also sends Param1 as TipoOrigen, Param3 as IdOrigen, the agency chosen above,
        // and a body built by Cuerpo from the supplier name in column 1.
        Ejecutar(Command::proc(QStringLiteral("ruxSetTareasCompras"))
                     .p(QStringLiteral("Opcion"), "01")
                     .p(QStringLiteral("IdTareaCompra"), n)
                     .p(QStringLiteral("IdUsuarioAsignada"), orv::Tag(IdUsuarioAsignada))
                     .p(QStringLiteral("IdUsuarioCopia"), orv::Tag(IdUsuarioCopia))
                     .p(QStringLiteral("TipoOrigen"), Param1->text())
                     .p(QStringLiteral("IdArticulo"), IdArticulo->text())
                     .p(QStringLiteral("IdTipoArticulo"), Desnudo(orv::Tag(Articulo)))
                     .p(QStringLiteral("IdEmpaque"), qint64(ValNumero(orv::Tag(IdEmpaque))))
                     .p(QStringLiteral("IdMedida"), qint64(ValNumero(orv::Tag(IdMedida))))
                     .p(QStringLiteral("IdProveedor"), p->text(0))
                     .p(QStringLiteral("CantidadEmpaque"), ValNumero(CantidadEmpaque->text()))
                     .p(QStringLiteral("CantidadGranel"), ValNumero(CantidadGranel->text()))
                     .p(QStringLiteral("IdUsuario"), UsuarioActual)
                     .p(QStringLiteral("IdAgencia"), agencia)
                     .p(QStringLiteral("IdOrigen"), Param3->text())
                     .p(QStringLiteral("Cuerpo"), Cuerpo(p->text(1), n)));
    }
    // This flag is set only after every checked supplier has been sent, and AlCerrar uses it to
    // decide whether the reorder grid row is marked.
    m_generadas = true;
    close();
}

void frmTask_Cotizar::AlCerrar() {
    // Only a form whose Param1 is R reports back, and only while frmRep_ReordenDetalle is loaded.
    if (Param1->text() != QLatin1String("R")) return;
    Ventana* detalle = Ventanas::cargada(QStringLiteral("frmRep_ReordenDetalle"));
    if (!detalle) return;
    // The article's row of the reorder grid is marked only when tasks were made.
    if (m_generadas) {
        // The detail window keeps this article's grid row number in the Tag of its lvCotizar
        // control.
        const int r = int(ValNumero(orv::Tag(detalle->control(QStringLiteral("lvCotizar")))));
        Ventana* reorden = Ventanas::cargada(QStringLiteral("frmRep_ReordenGrid"));
        Grid* grid = reorden ? reorden->control<Grid>(QStringLiteral("vsData")) : nullptr;
        // The row must be a data row of vsData in frmRep_ReordenGrid, and columns 20 and 21 must
        // exist; otherwise the grid is left untouched.
        if (grid && r >= grid->FixedRows() && r < grid->Rows() && grid->Cols() > 21) {
            grid->setTextMatrix(r, 20, QStringLiteral("1"));
            // Columns 1 to 19 turn italic because column 20 was just set to 1, while bold follows
            // whatever column 21 already holds.
            grid->setCell(PropCelda::FontItalic, r, 1, r, 19, grid->TextMatrix(r, 20) == QLatin1String("1"));
            grid->setCell(PropCelda::FontBold, r, 1, r, 19, grid->TextMatrix(r, 21) == QLatin1String("1"));
        }
    }
    // GetCotizar is called by name through Qt's meta-object system, so it must remain invokable on
    // that window. This refresh runs whether or not tasks were made.
    QMetaObject::invokeMethod(detalle, "GetCotizar");
    Devolver(detalle);
}

}  // namespace orv
