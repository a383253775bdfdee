/*
 * Maintains the carrier catalogue, reading through the stored procedure ruxGetTransportesCompra
 * and writing through ruxSetTransportesCompra. The list window reloads on activation, and it
 * deletes the selected row after a confirmation and then reloads. The carrier editor reads its
 * header once per load and saves it. After a new carrier's first save it reveals the Agencias tab,
 * where the agency list drives the contacts list. The agency and contact editors are fetched by
 * name through Ventanas and prefilled from the selected list row, with their mode in the window
 * Tag and their ids in field Tags. When saving, they reach back to the loaded carrier editor for
 * the carrier id and the selected agency.
 */
#include "catalogs/frmCat_Transportes.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include "platform/ui/forma.h"

#include "catalogs/consultaPais.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// Window name of the carrier editor. The list uses it as its editor, the agency and contact
// editors name it as their list, and Editor() looks the window up by it.
const QString kEditorTransportes = QStringLiteral("frmCat_TransportesData");
// Coverage codes stored as the Tags of the three Tipo boxes, index for index with the captions
// built in the constructor. Cobertura() joins the codes of the checked boxes, and LeerEncabezado
// matches a stored string back against them.
const char* const kCobertura[3] = {"A", "M", "T"};

// Relabels the save and return buttons that EditorCatalogo builds, giving them new object names,
// captions and tooltips. Both the agency and the contact editors call it after the base
// constructor has created the buttons.
void RenombrarBotones(EditorCatalogo* w) {
    w->btActualizar->setObjectName(QStringLiteral("cGrabar"));
    w->btActualizar->setText(QStringLiteral("Aceptar"));
    w->btActualizar->setToolTip(QStringLiteral("Guardar Cambios"));
    w->btRegresar->setObjectName(QStringLiteral("cCancelar"));
    w->btRegresar->setText(QStringLiteral("Cancelar"));
    w->btRegresar->setToolTip(QStringLiteral("Cancelar y Regresar al Listado"));
}

// Null when the carrier editor is not loaded or the loaded window is not of this type. Each caller
// checks for null and then sends an empty carrier id or agency id.
frmCat_TransportesData* Editor() { return dynamic_cast<frmCat_TransportesData*>(Ventanas::cargada(kEditorTransportes)); }

}  // namespace

// ================================================================ list

frmCat_TransportesCon::frmCat_TransportesCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_TransportesCon"),
          .caption = QStringLiteral("Transportes"),
          .titulo = QStringLiteral("•  Transportes"),
          .lectura = LecturaLista::AlActivar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetTransportesCompra")).p(QStringLiteral("OPCION"), "A"); },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IDTRANSPORTE"), 1200},
                       {QStringLiteral("DESCRIPCION"), QStringLiteral("NOMBRE"), 5000},
                       {QStringLiteral("COBERTURA"), QStringLiteral("TIPO"), 1440}},
          .editor = kEditorTransportes,
          .cajaId = QStringLiteral("IdTransporte"),
          .marcador = QString(),
          .eliminarInactivo = false,
          .tamano = QSize(8500, 6000),
      }) {}

void frmCat_TransportesCon::Eliminar() {
    // No row is taken when the list is empty, so nothing is deleted in that case.
    QTreeWidgetItem* fila = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    if (fila) {
        const QString codigo = ListView::SubItem(fila, 0);
        const QString nombre = ListView::SubItem(fila, 1);
        if (Preguntar(QStringLiteral("DESEA ELIMINAR: ") + codigo.trimmed() + QStringLiteral("-") + nombre.trimmed(),
                      QStringLiteral("ELIMINAR?"))) {
            // The deletion sends the code and name from the first two columns of the row, option C
            // and the current user.
            Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetTransportesCompra"))
                                        .p(QStringLiteral("IDTRANSPORTE"), codigo)
                                        .p(QStringLiteral("NOMBRE"), nombre)
                                        .p(QStringLiteral("OPCION"), "C")
                                        .p(QStringLiteral("USUARIO"), UsuarioActual));
            // Only a non-empty result with a non-zero ERR counts as a failure; an empty result is
            // taken as success.
            if (!rs.vacio() && rs[QStringLiteral("ERR")].entero() != 0)
                MsgBox(rs[QStringLiteral("ERRDESC")].str(), QStringLiteral("ERROR"), MsgIcon::Critical);
        }
    }
    // Reloads the list whatever happened, including a refused confirmation or no selection.
    Leer();
}

// ============================================================== editor

frmCat_TransportesData::frmCat_TransportesData() : Ventana(kEditorTransportes) {
    setWindowTitle(QStringLiteral("Transportes"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    // Enter acts as Tab in this window; TeclaVentana gives Enter on the agencies list its own
    // action.
    setEnterComoTab(true);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("•  Transportes"), this);
    titulo->setObjectName(QStringLiteral("lTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    cTab = new Tabs(QStringLiteral("cTab"), this);
    raiz->addWidget(cTab, 1);

    // Tab 0: the carrier.
    QWidget* generales = cTab->AgregarTab(QStringLiteral("Generales"));
    auto* g = new QGridLayout(generales);
    // LeerEncabezado disables this box once a stored carrier is read, so the code cannot be edited
    // after the first save.
    IdTransporte = Caja(generales, QStringLiteral("IdTransporte"), 5);
    FilaRejilla(g, 0, QStringLiteral("CODIGO:"), IdTransporte, 3);
    IdTransporte->setFixedWidth(tw(1200));
    Nombre = Caja(generales, QStringLiteral("Nombre"), 100);
    FilaRejilla(g, 1, QStringLiteral("NOMBRE:"), Nombre, 3);
    WebSite = Caja(generales, QStringLiteral("WebSite"), 100);
    FilaRejilla(g, 2, QStringLiteral("WEB SITE:"), WebSite, 3);
    eMail = Caja(generales, QStringLiteral("eMail"), 100);
    FilaRejilla(g, 3, QStringLiteral("@@ e-mail:"), eMail, 3);
    // Key filters: upper case for code and name, lower case for web site and e-mail.
    FiltrarTeclas(IdTransporte, {Filtro::Mayusculas});
    FiltrarTeclas(Nombre, {Filtro::Mayusculas});
    FiltrarTeclas(WebSite, {Filtro::Minusculas});
    FiltrarTeclas(eMail, {Filtro::Minusculas});
    for (QLineEdit* e : {Nombre, WebSite, eMail}) SeleccionarAlEnfocar(e);
    g->addWidget(RotuloFila(generales, QStringLiteral("COBERTURA:")), 4, 0);
    const char* const captions[3] = {"CARGA AEREA", "CARGA MARITIMA", "CARGA TERRESTRE"};
    for (int i = 0; i < 3; ++i) {
        // Each box keeps its coverage code in its Tag, and its object name Tipo(i) follows the
        // same index.
        Tipo[i] = new QCheckBox(QString::fromLatin1(captions[i]), generales);
        Tipo[i]->setObjectName(QStringLiteral("Tipo(%1)").arg(i));
        SetTag(Tipo[i], QLatin1String(kCobertura[i]));
        g->addWidget(Tipo[i], 4, 1 + i);
    }
    // The stretch row and column keep the rows at the top and the boxes packed to the left.
    g->setRowStretch(5, 1);
    g->setColumnStretch(3, 1);

    // Tab 1: the agencies and the contacts of the selected one.
    QWidget* agencias = cTab->AgregarTab(QStringLiteral("Agencias"));
    auto* a = new QGridLayout(agencias);
    a->addWidget(new QLabel(QStringLiteral("AGENCIAS"), agencias), 0, 0);
    lvAgencias = new ListView(QStringLiteral("lvAgencias"), agencias);
    // IdAgencia and IdPais have width 0, so they are hidden. AgenciaSeleccionada and AbrirAgencia
    // read them by position as columns 0 and 1, and the shown columns follow as 2 to 6.
    lvAgencias->AgregarColumna(QStringLiteral("IdAgencia"), 0);
    lvAgencias->AgregarColumna(QStringLiteral("IdPais"), 0);
    lvAgencias->AgregarColumna(QStringLiteral("Agencia"), 2500);
    lvAgencias->AgregarColumna(QStringLiteral("Direccion"), 2500);
    lvAgencias->AgregarColumna(QStringLiteral("Telefonos"), 1500);
    lvAgencias->AgregarColumna(QStringLiteral("Fax"), 1500);
    lvAgencias->AgregarColumna(QStringLiteral("Pais"), 1500);
    a->addWidget(lvAgencias, 1, 0);
    auto* ba = new QVBoxLayout;
    NuevaAgencia = BotonImagen(agencias, QStringLiteral("NuevaAgencia"), QString(), agencias->style()->standardIcon(QStyle::SP_FileIcon));
    NuevaAgencia->setToolTip(QStringLiteral("Agregar una nueva Agencia"));
    EditarAgencia = BotonImagen(agencias, QStringLiteral("EditarAgencia"), QString(), agencias->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    EditarAgencia->setToolTip(QStringLiteral("Editar Agencia Seleccionada"));
    EliminarAgencia = BotonImagen(agencias, QStringLiteral("EliminarAgencia"), QString(), agencias->style()->standardIcon(QStyle::SP_TrashIcon));
    EliminarAgencia->setToolTip(QStringLiteral("Eliminar Agencia Seleccionada"));
    for (QPushButton* b : {NuevaAgencia, EditarAgencia, EliminarAgencia}) {
        b->setFocusPolicy(Qt::TabFocus);
        ba->addWidget(b);
    }
    ba->addStretch(1);
    a->addLayout(ba, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("CONTACTOS"), agencias), 2, 0);
    lvContactos = new ListView(QStringLiteral("lvContactos"), agencias);
    // IdContacto is hidden by width 0 and is column 0; AbrirContacto reads columns 0 to 4 in this
    // order.
    lvContactos->AgregarColumna(QStringLiteral("IdContacto"), 0);
    lvContactos->AgregarColumna(QStringLiteral("Contacto"), 2500);
    lvContactos->AgregarColumna(QStringLiteral("Puesto"), 2500);
    lvContactos->AgregarColumna(QStringLiteral("Telefonos"), 1500);
    lvContactos->AgregarColumna(QStringLiteral("eMail"), 1500);
    a->addWidget(lvContactos, 3, 0);
    auto* bc = new QVBoxLayout;
    NuevoContacto = BotonImagen(agencias, QStringLiteral("NuevoContacto"), QString(), agencias->style()->standardIcon(QStyle::SP_FileIcon));
    NuevoContacto->setToolTip(QStringLiteral("Agregar un nuevo contacto a la agencia seleccionada"));
    EditarContacto = BotonImagen(agencias, QStringLiteral("EditarContacto"), QString(), agencias->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    EditarContacto->setToolTip(QStringLiteral("Editar Contacto Seleccionada"));
    EliminarContacto = BotonImagen(agencias, QStringLiteral("EliminarContacto"), QString(), agencias->style()->standardIcon(QStyle::SP_TrashIcon));
    EliminarContacto->setToolTip(QStringLiteral("Eliminar Contacto Seleccionada"));
    for (QPushButton* b : {NuevoContacto, EditarContacto, EliminarContacto}) {
        b->setFocusPolicy(Qt::TabFocus);
        bc->addWidget(b);
    }
    bc->addStretch(1);
    a->addLayout(bc, 3, 1);
    // No option deletes an agency or a contact.
    EliminarAgencia->setEnabled(false);
    EliminarContacto->setEnabled(false);

    auto* botones = new QHBoxLayout;
    btActualizar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btRegresar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    botones->addStretch(1);
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    raiz->addLayout(botones);
    resize(tw(10500), tw(6500));

    // Agencies load only when the user moves from tab 0 to tab 1, so editing the header never
    // queries them.
    on(cTab, &Tabs::Click, [this](int anterior) {
        if (anterior == 0 && cTab->Tab() == 1) GetAgencias();
    });
    // Clicking an agency reloads the contacts list for that agency.
    on(lvAgencias, &ListView::ItemClick, [this] { GetContactos(); });
    alDobleClic(lvAgencias, [this] { AbrirAgencia(false); });
    alDobleClic(lvContactos, [this] { AbrirContacto(false); });
    on(NuevaAgencia, &QPushButton::clicked, [this] { AbrirAgencia(true); });
    on(EditarAgencia, &QPushButton::clicked, [this] { AbrirAgencia(false); });
    on(NuevoContacto, &QPushButton::clicked, [this] { AbrirContacto(true); });
    on(EditarContacto, &QPushButton::clicked, [this] { AbrirContacto(false); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// The header is read once, at the first activation of a stored carrier (and
// again after each save): coming back from an agency or a contact keeps
// what the user typed.
void frmCat_TransportesData::Activar() {
    if (m_leido) return;
    m_leido = true;
    // NuevoRegistro -1 marks a carrier not yet stored. It has nothing to read and no agencies, so
    // the Agencias tab stays hidden until its first save.
    if (NuevoRegistro == -1) {
        cTab->setTabVisible(1, false);
        return;
    }
    cTab->setTab(0);
    LeerEncabezado();
}

void frmCat_TransportesData::LeerEncabezado() {
    // Once a carrier is stored, its code is the key and is locked. The Agencias tab is shown
    // because agencies can now be attached.
    IdTransporte->setEnabled(false);
    cTab->setTabVisible(1, true);
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTransportesCompra"))
                                .p(QStringLiteral("IDTRANSPORTE"), IdTransporte->text())
                                .p(QStringLiteral("OPCION"), "B"));
    if (rs.vacio()) {
        // Deleted by another user since the list was read.
        MsgBox(QStringLiteral("No se encontro el transporte"), QStringLiteral("Error"), MsgIcon::Information);
        // The close is queued, so it runs after the current activation or save returns rather than
        // in the middle of it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    Nombre->setText(rs[QStringLiteral("Nombre")].str());
    eMail->setText(rs[QStringLiteral("eMail")].str());
    WebSite->setText(rs[QStringLiteral("WEB_SITE")].str());
    // Tipo holds the joined coverage codes, compared ignoring case; e.g. "AT" checks the first and
    // third boxes. Boxes are only checked here, never cleared; LimpiarCampos is what unchecks
    // them.
    const QString tipo = rs[QStringLiteral("Tipo")].str();
    for (QCheckBox* c : Tipo)
        if (tipo.contains(orv::Tag(c), Qt::CaseInsensitive)) c->setChecked(true);
}

// When this editor closes, passes the carrier list window, looked up by its class name, to
// Devolver.
void frmCat_TransportesData::AlCerrar() { Devolver(Ventanas::cargada(QStringLiteral("frmCat_TransportesCon"))); }

bool frmCat_TransportesData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Enter on the agencies opens the selected one.
    if (fase == FaseTecla::Abajo && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && lvAgencias->hasFocus()) {
        AbrirAgencia(false);
        return true;
    }
    return Ventana::TeclaVentana(e, fase);
}

// Joins the codes of the checked boxes in box order. With CARGA AEREA and CARGA TERRESTRE checked
// this gives "AT"; with none checked it gives an empty string, which Grabar rejects.
QString frmCat_TransportesData::Cobertura() const {
    QString t;
    for (QCheckBox* c : Tipo)
        if (c->isChecked()) t += orv::Tag(c);
    return t;
}

void frmCat_TransportesData::Grabar() {
    // Each check shows its message and stops the save. They run in the order code, name, coverage,
    // so only the first failure is reported.
    auto aviso = [](const char* texto) { MsgBox(QString::fromLatin1(texto), QStringLiteral("Error"), MsgIcon::Information); };
    if (IdTransporte->text().trimmed().isEmpty()) return aviso("El codigo de Transporte es un campo Obligatorio");
    if (Nombre->text().trimmed().isEmpty()) return aviso("El Nombre de Transporte es un campo Obligatorio");
    const QString cobertura = Cobertura();
    if (cobertura.isEmpty()) return aviso("Debe de seleccionar al menos una cobertura");
    // A carrier not yet stored is saved with option A, and a stored one with option B.
    const bool nuevo = NuevoRegistro == -1;
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetTransportesCompra"))
                                .p(QStringLiteral("Opcion"), nuevo ? "A" : "B")
                                .p(QStringLiteral("IDTRANSPORTE"), IdTransporte->text())
                                .p(QStringLiteral("NOMBRE"), Nombre->text())
                                .p(QStringLiteral("EMAIL"), eMail->text())
                                .p(QStringLiteral("WEB_SITE"), WebSite->text())
                                .p(QStringLiteral("TIPO"), cobertura)
                                .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    // Only a non-empty ERRDESC in the result counts as an error; a result without that column or
    // without rows is taken as success.
    const QString error = rs.tieneColumna(QStringLiteral("ERRDESC")) && !rs.vacio() ? rs[QStringLiteral("ERRDESC")].str() : QString();
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("ERROR"), MsgIcon::Critical);
        return;
    }
    if (nuevo) {
        // From here on the carrier counts as stored, so later saves use option B. The header is
        // read back, which locks the code and shows Agencias, and then the agencies tab is
        // selected.
        NuevoRegistro = 0;
        LeerEncabezado();
        cTab->setTab(1);
        return;
    }
    // A modified carrier is read back so the form shows what was stored.
    LeerEncabezado();
}

// Empties the four boxes and the coverage and hides Agencias, as for a carrier not yet stored.
void frmCat_TransportesData::LimpiarCampos() {
    for (QLineEdit* e : {IdTransporte, Nombre, WebSite, eMail}) e->clear();
    cTab->setTabVisible(1, false);
    for (QCheckBox* c : Tipo) c->setChecked(false);
}

QString frmCat_TransportesData::AgenciaSeleccionada() const {
    // With no agencies the id is empty, which makes GetContactos skip its query. Without a
    // selection it falls back to Item(1).
    if (lvAgencias->ListItems() == 0) return QString();
    QTreeWidgetItem* it = lvAgencias->selectedItem();
    return ListView::SubItem(it ? it : lvAgencias->Item(1), 0);
}

void frmCat_TransportesData::GetAgencias() {
    // The list is cleared first, so an empty result leaves an empty list rather than the rows of
    // an earlier read.
    lvAgencias->Clear();
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTransportesCompra"))
                                .p(QStringLiteral("Opcion"), "D")
                                .p(QStringLiteral("IdTransporte"), IdTransporte->text()));
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        QStringList sub;
        // The subitems follow the columns added after IdAgencia in the constructor; the id itself
        // becomes the item text, i.e. column 0.
        for (const char* c : {"IdPais", "Agencia", "Direccion", "Telefonos", "Fax", "Pais"}) sub << rs[QLatin1String(c)].str();
        lvAgencias->AgregarItem(rs[QStringLiteral("IdAgencia")].str(), sub);
    }
    // Contacts are reloaded so they belong to the agency that AgenciaSeleccionada now reports.
    GetContactos();
}

void frmCat_TransportesData::GetContactos() {
    // The list is cleared before the agency check, so with no agency the contacts list ends up
    // empty.
    lvContactos->Clear();
    const QString agencia = AgenciaSeleccionada();
    if (agencia.isEmpty()) return;
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTransportesCompra"))
                                .p(QStringLiteral("Opcion"), "E")
                                .p(QStringLiteral("IdAgencia"), IdSinComillas(agencia)));
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        QStringList sub;
        for (const char* c : {"Contacto", "Puesto", "Telefonos", "eMail"}) sub << rs[QLatin1String(c)].str();
        lvContactos->AgregarItem(rs[QStringLiteral("IdContacto")].str(), sub);
    }
}

void frmCat_TransportesData::AbrirAgencia(bool nueva) {
    QTreeWidgetItem* fila = nullptr;
    if (!nueva) {
        // Editing needs a row: with an empty list nothing opens, and without a selection Item(1)
        // is edited.
        if (lvAgencias->ListItems() == 0) return;
        fila = lvAgencias->selectedItem();
        if (!fila) fila = lvAgencias->Item(1);
    }
    // The child window is fetched by name; if it cannot be obtained, nothing happens.
    Ventana* ag = Ventanas::obtener(QStringLiteral("frmCat_TransportesAg"));
    if (!ag) return;
    // Mode read back by frmCat_TransportesAg::Escritura: N saves with option D, anything else with
    // option E.
    ag->Tag = nueva ? QStringLiteral("N") : QStringLiteral("M");
    if (fila) {
        auto* agencia = ag->control<QLineEdit>(QStringLiteral("Agencia"));
        auto* pais = ag->control<QLineEdit>(QStringLiteral("IdPais"));
        // The ids go into Tags rather than text. The agency id is sent when modifying, and the
        // country id is what validation and Escritura use, while the box itself shows the country
        // name.
        SetTag(agencia, ListView::SubItem(fila, 0));
        SetTag(pais, ListView::SubItem(fila, 1));
        agencia->setText(ListView::SubItem(fila, 2));
        ag->control<QLineEdit>(QStringLiteral("Direccion"))->setText(ListView::SubItem(fila, 3));
        ag->control<QLineEdit>(QStringLiteral("Telefonos"))->setText(ListView::SubItem(fila, 4));
        ag->control<QLineEdit>(QStringLiteral("Fax"))->setText(ListView::SubItem(fila, 5));
        pais->setText(ListView::SubItem(fila, 6));
    }
    AbrirHija(ag);
}

void frmCat_TransportesData::AbrirContacto(bool nuevo) {
    QTreeWidgetItem* fila = nullptr;
    if (nuevo) {
        // A new contact needs at least one agency. It is attached to AgenciaSeleccionada, which
        // falls back to Item(1) when no agency is selected.
        if (lvAgencias->ListItems() == 0) {
            MsgBox(QStringLiteral("Debe seleccionar primero a que agencia pertenece el contacto"), QStringLiteral("Error"),
                   MsgIcon::Information);
            return;
        }
    } else {
        if (lvContactos->ListItems() == 0) return;
        fila = lvContactos->selectedItem();
        if (!fila) fila = lvContactos->Item(1);
    }
    Ventana* cn = Ventanas::obtener(QStringLiteral("frmCat_TransportesCN"));
    if (!cn) return;
    // Mode read by frmCat_TransportesCN::Escritura, which chooses option F for N and G otherwise.
    cn->Tag = nuevo ? QStringLiteral("N") : QStringLiteral("M");
    if (fila) {
        auto* contacto = cn->control<QLineEdit>(QStringLiteral("Contacto"));
        // The contact id goes into the Tag of Contacto; Escritura turns it into a number for
        // IdContacto.
        SetTag(contacto, ListView::SubItem(fila, 0));
        contacto->setText(ListView::SubItem(fila, 1));
        cn->control<QLineEdit>(QStringLiteral("Puesto"))->setText(ListView::SubItem(fila, 2));
        cn->control<QLineEdit>(QStringLiteral("Telefonos"))->setText(ListView::SubItem(fila, 3));
        cn->control<QLineEdit>(QStringLiteral("eMail"))->setText(ListView::SubItem(fila, 4));
    }
    AbrirHija(cn);
}

// ===================================================== agency, contact

frmCat_TransportesAg::frmCat_TransportesAg()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_TransportesAg"),
          .caption = QStringLiteral("Agencias"),
          .titulo = QString(),
          .lista = kEditorTransportes,
          .cajaId = QString(),
          .campos = {{QStringLiteral("Agencia"), QStringLiteral("Agencia:"), 100, SeleccionarTodo},
                     {QStringLiteral("Direccion"), QStringLiteral("Direccion:"), 100, SeleccionarTodo},
                     {QStringLiteral("Telefonos"), QStringLiteral("Telefonos:"), 50, SeleccionarTodo},
                     {QStringLiteral("Fax"), QStringLiteral("Fax:"), 50, SeleccionarTodo},
                     {QStringLiteral("IdPais"), QStringLiteral("Pais:"), 100}},
          .respuesta = Respuesta::Ninguna,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetAgencias"),
          .tamano = QSize(6500, 3200),
      }) {
    // The country box is prepared by PrepararCajaPais; its Tag must carry the country id, because
    // validation checks only that Tag.
    PrepararCajaPais(this, caja(QStringLiteral("IdPais")));
    RenombrarBotones(this);
}

QList<Validacion> frmCat_TransportesAg::Validaciones() {
    // The country check looks at the Tag of IdPais, not its text, so text without an id in the Tag
    // is rejected.
    return {Vacio(QStringLiteral("Agencia"), QStringLiteral("Agencia es un campo obligatorio"), QStringLiteral("Error")),
            Vacio(QStringLiteral("Direccion"), QStringLiteral("Direccion es un campo obligatorio"), QStringLiteral("Error")),
            Vacio(QStringLiteral("Telefonos"), QStringLiteral("Telefono es un campo obligatorio"), QStringLiteral("Error")),
            {[this] { return orv::Tag(caja(QStringLiteral("IdPais"))).trimmed().isEmpty(); },
             QStringLiteral("Pais es un campo obligatorio"), QStringLiteral("Error")}};
}

Command frmCat_TransportesAg::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetTransportesCompra"));
    // N means a new agency, saved with option D. Otherwise option E is used, with the agency id
    // taken from the Tag that AbrirAgencia set.
    if (Tag == QLatin1String("N"))
        c.p(QStringLiteral("Opcion"), "D");
    else
        c.p(QStringLiteral("Opcion"), "E").p(QStringLiteral("IdAgencia"), IdSinComillas(orv::Tag(caja(QStringLiteral("Agencia")))));
    // The carrier id comes from the loaded carrier editor; if that editor is not loaded, an empty
    // id is sent.
    frmCat_TransportesData* ed = Editor();
    return c.p(QStringLiteral("Agencia"), caja(QStringLiteral("Agencia"))->text())
        .p(QStringLiteral("Direccion"), caja(QStringLiteral("Direccion"))->text())
        .p(QStringLiteral("TelefonoS"), caja(QStringLiteral("Telefonos"))->text())
        .p(QStringLiteral("Fax"), caja(QStringLiteral("Fax"))->text())
        .p(QStringLiteral("IdPais"), orv::Tag(caja(QStringLiteral("IdPais"))))
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("IdTransporte"), ed ? ed->IdTransporte->text() : QString());
}

frmCat_TransportesCN::frmCat_TransportesCN()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_TransportesCN"),
          .caption = QStringLiteral("Contactos"),
          .titulo = QString(),
          .lista = kEditorTransportes,
          .cajaId = QString(),
          .campos = {{QStringLiteral("Contacto"), QStringLiteral("Contacto:"), 100, Mayusculas | SeleccionarTodo},
                     {QStringLiteral("Puesto"), QStringLiteral("Puesto:"), 100, Mayusculas | SeleccionarTodo},
                     {QStringLiteral("Telefonos"), QStringLiteral("Telefonos:"), 100, Mayusculas | SeleccionarTodo},
                     {QStringLiteral("eMail"), QStringLiteral("e-mail:"), 500, Minusculas | SeleccionarTodo}},
          .respuesta = Respuesta::Ninguna,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetContactos"),
          .tamano = QSize(6500, 2800),
      }) {
    RenombrarBotones(this);
}

QList<Validacion> frmCat_TransportesCN::Validaciones() {
    // Only Contacto and Puesto are required; the phone and the e-mail may be empty.
    return {Vacio(QStringLiteral("Contacto"), QStringLiteral("El Contacto es un campo obligatorio"), QStringLiteral("Error")),
            Vacio(QStringLiteral("Puesto"), QStringLiteral("El Puesto es un campo obligatorio"), QStringLiteral("Error"))};
}

Command frmCat_TransportesCN::Escritura() {
    // The agency is the carrier editor's selection at save time, not at the moment this window
    // opened. An empty agency id is sent if the editor is not loaded.
    frmCat_TransportesData* ed = Editor();
    return Command::proc(QStringLiteral("ruxSetTransportesCompra"))
        .p(QStringLiteral("Opcion"), Tag == QLatin1String("N") ? "F" : "G")
        .p(QStringLiteral("IdAgencia"), IdSinComillas(ed ? ed->AgenciaSeleccionada() : QString()))
        .p(QStringLiteral("Contacto"), caja(QStringLiteral("Contacto"))->text())
        .p(QStringLiteral("Puesto"), caja(QStringLiteral("Puesto"))->text())
        .p(QStringLiteral("TelCon"), caja(QStringLiteral("Telefonos"))->text())
        .p(QStringLiteral("eMail"), caja(QStringLiteral("eMail"))->text())
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("IdContacto"), qint64(ValNumero(orv::Tag(caja(QStringLiteral("Contacto"))))));
}

}  // namespace orv
