/*
 * Manages the buyer catalog through four windows that talk through shared state. The list reads
 * buyers with ruxGetCompradores option "02", and its toolbar keys lead to the other windows.
 * "Nuevo" sets NuevoRegistro to -1 and opens the user picker; the chosen user is copied into the
 * editor, which then opens instead of the list coming back. "Modificar" sets NuevoRegistro to 0
 * and fills the editor from the selected row, and the editor's Escritura uses NuevoRegistro to
 * choose between option "01" and "02". The notification window gets the buyer id through its Tag,
 * reads that buyer's addresses on each activation, and adds or removes them one at a time.
 */
#include "catalogs/frmCat_Compradores.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/funciones.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

const QString kListaCompradores = QStringLiteral("frmCat_CompradoresCon");
const QString kEditorCompradores = QStringLiteral("frmCat_CompradoresData");

// A grid with its heading row and the narrow empty column 0; `ocultas` are hidden.
Grid* NuevaGrilla(QWidget* parent, const QStringList& encabezados, std::initializer_list<int> ocultas) {
    auto* g = new Grid(QStringLiteral("vsData"), parent);
    g->setCols(int(encabezados.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    for (int c = 0; c < encabezados.size(); ++c) g->setTextMatrix(0, c, encabezados[c]);
    g->setColWidth(0, 120);
    // Hidden columns still hold their text, so the id columns can be read back from the row after
    // they are hidden.
    for (int c : ocultas) g->setColHidden(c, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Fills a grid from a read: one row per record, the fields in columns 1 on.
void LlenarGrilla(Grid* g, const Command& lectura, const std::function<QStringList(const Recordset&)>& fila) {
    // Cutting back to the heading row first makes each call a full refill, not an append.
    g->setRows(1);
    Recordset rs = Ejecutar(lectura);
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        g->AddItem();
        // AddItem appends at the end, so the new row is always the last one, Rows() - 1.
        const int r = g->Rows() - 1;
        const QStringList v = fila(rs);
        // Values are shifted one column right past the empty column 0: a list of three values
        // fills columns 1, 2 and 3.
        for (int c = 0; c < v.size(); ++c) g->setTextMatrix(r, c + 1, v[c]);
    }
    g->AutoSize(1, g->Cols() - 1);
}

// Row 0 is the heading, so this needs at least one data row and a current row below the heading.
// An empty grid or a cursor on the heading gives false.
bool FilaDatos(const Grid* g) { return g->Rows() > 1 && g->Row() >= 1; }

// A write that answers nothing: an Error it carries all the same is shown.
void EscribirSinRespuesta(const Command& c) {
    // Nothing is shown unless the result has an Error column, at least one record and a non-empty
    // text in it. Every other outcome passes silently.
    Recordset rs = Ejecutar(c);
    if (rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() && !rs[QStringLiteral("Error")].str().isEmpty())
        MsgError(rs[QStringLiteral("Error")].str());
}

// Takes both the main Return key and the keypad Enter.
bool EsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

// ================================================================ list

frmCat_CompradoresCon::frmCat_CompradoresCon() : Ventana(kListaCompradores) {
    setWindowTitle(QStringLiteral("Catalogo de Compradores"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    // The second argument is the key that the ButtonClick handler below dispatches on.
    Toolbar1->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("N"), QStringLiteral("Agregar Registro"));
    Toolbar1->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"), QStringLiteral("Modificar Registro"));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"), QStringLiteral("Eliminar Registro"));
    Toolbar1->AgregarBoton(QStringLiteral("Notificar a:"), QStringLiteral("No"),
                           QStringLiteral("Lista de personas que seran notificadas cuando se manejen requerimientos a este usuario"));
    Toolbar1->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"), QStringLiteral("Menu Principal"));
    raiz->addWidget(Toolbar1);
    // Column 1 holds the buyer id and is hidden. The other columns show the eight fields that
    // GetCompradores writes, starting at column 1.
    vsData = NuevaGrilla(this,
                         {QString(), QStringLiteral("IdUsuario"), QStringLiteral("Comprador"), QStringLiteral("eMail"),
                          QStringLiteral("Estado"), QStringLiteral("Generado"), QStringLiteral("Usuario"),
                          QStringLiteral("Modificado"), QStringLiteral("Usuario")},
                         {1});
    raiz->addWidget(vsData, 1);
    resize(tw(11000), tw(6000));

    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& clave) {
        // Keys not listed here are ignored.
        if (clave == QLatin1String("N")) Nuevo();
        else if (clave == QLatin1String("M")) ModificarComprador();
        else if (clave == QLatin1String("E")) EliminarComprador();
        else if (clave == QLatin1String("No")) MostrarNotificaciones();
        else if (clave == QLatin1String("S")) close();
    });
    alDobleClic(vsData, [this] { ModificarComprador(); });
    // Returning false for every key other than Enter leaves those keys unhandled by this hook.
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (!EsEnter(e)) return false;
        ModificarComprador();
        return true;
    });
}

// Closing the list brings back the main menu.
void frmCat_CompradoresCon::AlCerrar() { MostrarMenu(); }

void frmCat_CompradoresCon::GetCompradores() {
    // Option "02" reads the buyers. The Estado code is turned into a label, "A" into "Activo" and
    // any other value into "Inactivo", and ModificarComprador turns the label back into the check
    // box.
    LlenarGrilla(vsData, Command::proc(QStringLiteral("ruxGetCompradores")).p(QStringLiteral("Opcion"), "02"), [](const Recordset& rs) {
        return QStringList{rs[QStringLiteral("IdUsuario")].str(),
                           rs[QStringLiteral("Nombre")].str(),
                           rs[QStringLiteral("eMail")].str(),
                           rs[QStringLiteral("Estado")].str() == QLatin1String("A") ? QStringLiteral("Activo") : QStringLiteral("Inactivo"),
                           rs[QStringLiteral("IdUsuarioCrea")].str(),
                           FechaAuditoria(rs[QStringLiteral("FechaCrea")]),
                           rs[QStringLiteral("IdUsuarioModifica")].str(),
                           FechaAuditoria(rs[QStringLiteral("FechaModifica")])};
    });
}

bool frmCat_CompradoresCon::FilaComprador() const { return FilaDatos(vsData); }

void frmCat_CompradoresCon::Nuevo() {
    // -1 marks a new buyer: the editor's Escritura then sends option "01".
    NuevoRegistro = -1;
    // A new buyer starts from the user picker, not from the editor, because a buyer must be an
    // existing user.
    AbrirHija(Ventanas::obtener(QStringLiteral("frmCat_CompradoresNew")));
}

// The row's columns are copied into the editor by position, so the order here must match the one
// in GetCompradores.
void frmCat_CompradoresCon::ModificarComprador() {
    if (!FilaComprador()) return;
    // 0 makes the editor's write an update, option "02".
    NuevoRegistro = 0;
    auto* ed = dynamic_cast<frmCat_CompradoresData*>(Ventanas::obtener(kEditorCompradores));
    // The cast fails if the window can't be obtained or is not the buyer editor. Then nothing
    // opens.
    if (!ed) return;
    const int r = vsData->Row();
    ed->caja(QStringLiteral("IdUsuario"))->setText(vsData->TextMatrix(r, 1));
    ed->caja(QStringLiteral("Nombre"))->setText(vsData->TextMatrix(r, 2));
    ed->caja(QStringLiteral("eMail"))->setText(vsData->TextMatrix(r, 3));
    ed->chkEstado->setChecked(vsData->TextMatrix(r, 4) == QLatin1String("Activo"));
    ed->IdUsuarioCrea->setText(vsData->TextMatrix(r, 5));
    ed->FechaCrea->setText(vsData->TextMatrix(r, 6));
    ed->IdUsuarioModifica->setText(vsData->TextMatrix(r, 7));
    ed->FechaModifica->setText(vsData->TextMatrix(r, 8));
    AbrirHija(ed);
}

void frmCat_CompradoresCon::EliminarComprador() {
    if (!FilaComprador()) return;
    const int r = vsData->Row();
    // The question names the buyer from column 2. Saying no leaves everything unchanged.
    if (!Preguntar(QStringLiteral("Desea eliminar el registro: ") + vsData->TextMatrix(r, 2), QStringLiteral("Eliminar?"))) return;
    // Option "03" deletes by the buyer id in column 1. IdUsuario carries the signed-in user, not
    // the buyer.
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetCompradores"))
                                .p(QStringLiteral("Opcion"), "03")
                                .p(QStringLiteral("IdComprador"), vsData->TextMatrix(r, 1))
                                .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // An empty result counts as success, and so does an empty Error text.
    const QString error = !rs.vacio() ? rs[QStringLiteral("Error")].str() : QString();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    // The grid is read again only on success, so a failed delete keeps the current rows.
    GetCompradores();
}

void frmCat_CompradoresCon::MostrarNotificaciones() {
    if (!FilaComprador()) return;
    Ventana* w = Ventanas::obtener(QStringLiteral("frmCat_CompradoresNotificaciones"));
    if (!w) return;
    const int r = vsData->Row();
    // The notification window reads its buyer from Tag each time it is activated, so Tag must be
    // set before AbrirHija.
    w->Tag = vsData->TextMatrix(r, 1);
    w->setWindowTitle(vsData->TextMatrix(r, 2));
    AbrirHija(w);
}

// ============================================================== picker

frmCat_CompradoresNew::frmCat_CompradoresNew() : Ventana(QStringLiteral("frmCat_CompradoresNew")) {
    setWindowTitle(QStringLiteral("Nuevo Comprador"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    // Columns 1 (id) and 3 (eMail) are hidden, so only the user name shows. SeleccionarUsuario
    // still copies both hidden values.
    vsData = NuevaGrilla(this, {QString(), QStringLiteral("IdUsuario"), QStringLiteral("Usuario"), QStringLiteral("eMail")}, {1, 3});
    raiz->addWidget(vsData, 1);
    Label1 = new QLabel(QStringLiteral("Seleccione un Usuario y presione Enter para continuar Escape para Cancelar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    raiz->addWidget(Label1);
    resize(tw(6000), tw(5000));
    alDobleClic(vsData, [this] { SeleccionarUsuario(); });
    // Enter chooses and Escape cancels. Other keys return false and are left alone.
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) SeleccionarUsuario();
        else if (e->key() == Qt::Key_Escape) close();
        else return false;
        return true;
    });
}

void frmCat_CompradoresNew::Cargar() {
    // Cleared on each load so that a choice made the last time the picker was open doesn't send
    // this close to the editor.
    m_elegido = false;
    GetUsuarios();
}

void frmCat_CompradoresNew::GetUsuarios() {
    // Option "01" reads the users who can be made buyers.
    LlenarGrilla(vsData, Command::proc(QStringLiteral("ruxGetCompradores")).p(QStringLiteral("Opcion"), "01"), [](const Recordset& rs) {
        return QStringList{rs[QStringLiteral("IdUsuario")].str(), rs[QStringLiteral("Nombre")].str(), rs[QStringLiteral("eMail")].str()};
    });
}

void frmCat_CompradoresNew::SeleccionarUsuario() {
    if (!FilaDatos(vsData)) return;
    auto* ed = dynamic_cast<frmCat_CompradoresData*>(Ventanas::obtener(kEditorCompradores));
    if (!ed) return;
    const int r = vsData->Row();
    ed->caja(QStringLiteral("IdUsuario"))->setText(vsData->TextMatrix(r, 1));
    ed->caja(QStringLiteral("Nombre"))->setText(vsData->TextMatrix(r, 2));
    ed->caja(QStringLiteral("eMail"))->setText(vsData->TextMatrix(r, 3));
    // A buyer made from the picker starts out active.
    ed->chkEstado->setChecked(true);
    // Set before close() so that AlCerrar, which runs during the close, knows a user was chosen.
    m_elegido = true;
    close();
}

void frmCat_CompradoresNew::AlCerrar() {
    if (m_elegido) {
        // On a choice, the editor filled by SeleccionarUsuario is shown, and control is not handed
        // back to the list.
        if (Ventana* ed = Ventanas::cargada(kEditorCompradores)) ed->Mostrar();  // the list stays disabled
        return;
    }
    // On cancel, control goes back to the buyer list.
    Devolver(Ventanas::cargada(kListaCompradores));
}

// ============================================================== editor

frmCat_CompradoresData::frmCat_CompradoresData()
    : EditorCatalogo({
          .clase = kEditorCompradores,
          .caption = QStringLiteral("Compradores"),
          .titulo = QString(),
          .lista = kListaCompradores,
          .cajaId = QString(),
          .campos = {{QStringLiteral("IdUsuario"), QStringLiteral("Usuario:"), 50, SoloLectura, {}, 2500},
                     {QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 200, SoloLectura},
                     {QStringLiteral("eMail"), QStringLiteral("email:"), 200}},
          .respuesta = Respuesta::Ninguna,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetCompradores"),
          .auditoria = true,
          .tamano = QSize(6500, 3800),
      }) {
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Estado:"), this));
    chkEstado = new QCheckBox(QStringLiteral("Activo"), this);
    chkEstado->setObjectName(QStringLiteral("chkEstado"));
    fila->addWidget(chkEstado);
    fila->addStretch(1);
    // The Estado row goes under the generated fields in the editor's zone.
    zona()->addLayout(fila);
}

QList<Validacion> frmCat_CompradoresData::Validaciones() {
    // The test returns true when the value is wrong: an address that fails EmailValido shows the
    // message.
    return {{[this] { return !EmailValido(caja(QStringLiteral("eMail"))->text()); }, QStringLiteral("Ingrese un email Válido"),
             QStringLiteral("Error")}};
}

Command frmCat_CompradoresData::Escritura() {
    // IdComprador is the chosen user's id and IdUsuario is the signed-in user. Estado is sent as
    // "A" or "I" from the check box.
    return Command::proc(QStringLiteral("ruxSetCompradores"))
        .p(QStringLiteral("Opcion"), NuevoRegistro == -1 ? "01" : "02")
        .p(QStringLiteral("IdComprador"), caja(QStringLiteral("IdUsuario"))->text())
        .p(QStringLiteral("email"), caja(QStringLiteral("eMail"))->text())
        .p(QStringLiteral("Estado"), chkEstado->isChecked() ? "A" : "I")
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
}

// ======================================================== notifications

frmCat_CompradoresNotificaciones::frmCat_CompradoresNotificaciones()
    : Ventana(QStringLiteral("frmCat_CompradoresNotificaciones")) {
    setWindowTitle(QStringLiteral("Notificaciones:"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Para adicionar personas que deben ser notificadas cuando se ingrese una requisicion al "
                                       "comprador, presionar [+] para eliminar de la lista de notificaciones seleccione el email "
                                       "y presionar [-]"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    raiz->addWidget(Label1);
    auto* botones = new QHBoxLayout;
    cmdMas = new QPushButton(QStringLiteral("+"), this);
    cmdMas->setObjectName(QStringLiteral("cmdMas"));
    cmdMenos = new QPushButton(QStringLiteral("-"), this);
    cmdMenos->setObjectName(QStringLiteral("cmdMenos"));
    botones->addWidget(cmdMas);
    botones->addWidget(cmdMenos);
    botones->addStretch(1);
    raiz->addLayout(botones);
    // One visible column holds the addresses, in column 1, which Quitar reads back.
    vsData = NuevaGrilla(this, {QString(), QStringLiteral("eMail")}, {});
    raiz->addWidget(vsData, 1);
    resize(tw(6000), tw(5000));

    on(cmdMas, &QPushButton::clicked, [this] { Agregar(); });
    on(cmdMenos, &QPushButton::clicked, [this] { Quitar(); });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape) return false;
        close();
        return true;
    });
}

// Closing hands control back to the buyer list.
void frmCat_CompradoresNotificaciones::AlCerrar() { Devolver(Ventanas::cargada(kListaCompradores)); }

void frmCat_CompradoresNotificaciones::GetCorreos() {
    LlenarGrilla(vsData,
                 Command::proc(QStringLiteral("ruxGetCompradores")).p(QStringLiteral("Opcion"), "03").p(QStringLiteral("IdComprador"), Tag),
                 [](const Recordset& rs) { return QStringList{rs[QStringLiteral("eMail")].str()}; });
}

void frmCat_CompradoresNotificaciones::Agregar() {
    const QString correo = InputBox(QStringLiteral("eMail"), QStringLiteral("eMail"), QString());
    // An address that fails EmailValido is rejected before any write is made.
    if (!EmailValido(correo)) {
        MsgError(QStringLiteral("Ingrese un email Válido"));
        return;
    }
    // Option "04" adds the address under the buyer in Tag. An Error the procedure returns is
    // shown, and the grid is read again either way.
    EscribirSinRespuesta(Command::proc(QStringLiteral("ruxSetCompradores"))
                             .p(QStringLiteral("Opcion"), "04")
                             .p(QStringLiteral("IdComprador"), Tag)
                             .p(QStringLiteral("IdUsuario"), UsuarioActual)
                             .p(QStringLiteral("eMail"), correo));
    GetCorreos();
}

void frmCat_CompradoresNotificaciones::Quitar() {
    if (!FilaDatos(vsData)) return;
    EscribirSinRespuesta(Command::proc(QStringLiteral("ruxSetCompradores"))
                             .p(QStringLiteral("Opcion"), "05")
                             .p(QStringLiteral("IdComprador"), Tag)
                             .p(QStringLiteral("IdUsuario"), UsuarioActual)
                             .p(QStringLiteral("eMail"), vsData->TextMatrix(vsData->Row(), 1)));
    GetCorreos();
}

}  // namespace orv
