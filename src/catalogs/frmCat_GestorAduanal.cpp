/*
 * Customs brokers: a list searched by text, an editor for one broker that also manages that
 * broker's contacts, and a contact editor opened from it. Reads go through
 * ruxGetComprasGestorAduanal: "01" for the list, "02" for one broker and "03" for its contacts.
 * Writes go through ruxSetComprasGestorAduanal: "01" inserts a broker, "02" updates one, "03"
 * deletes a contact, and "04"/"05" insert or update a contact. A new broker's contacts tab stays
 * hidden until its first save. The broker editor hands the contact editor an id through its Tag
 * and a mode through its hidden Param1 label before opening it.
 */
#include "catalogs/frmCat_GestorAduanal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/funciones.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {
// kEditorGestor is the broker editor's own class name and also the contact editor's list, so a
// saved contact returns to the broker editor, whose GetCCGAC is named as the reader.
const QString kEditorGestor = QStringLiteral("frmCat_GestorAduanalData");
const QString kContacto = QStringLiteral("frmCat_GestorAduanalCto");
}  // namespace

// ================================================================ list

frmCat_GestorAduanalCon::frmCat_GestorAduanalCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_GestorAduanalCon"),
          .caption = QStringLiteral("Gestor Aduanal"),
          .titulo = QString(),
          .aspecto = AspectoLista::Barra,
          .lectura = LecturaLista::AlBuscar,
          .leer =
              [](const QString& consulta) {
                  // Option "01" with the typed text; the grid's CODIGO column has width 0, so the
                  // id is carried but not shown.
                  return Command::proc(QStringLiteral("ruxGetComprasGestorAduanal"))
                      .p(QStringLiteral("OPCION"), "01")
                      .p(QStringLiteral("Consulta"), consulta);
              },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IdGestorAduanal"), 0},
                       {QStringLiteral("DESCRIPCION"), QStringLiteral("GestorAduanal"), 5000}},
          .editor = kEditorGestor,
          .cajaId = QStringLiteral("IdGestorAduanal"),
          .barra = {{QStringLiteral("N"), QStringLiteral("Nuevo"), QStringLiteral("Agregar Rango")},
                    {QStringLiteral("M"), QStringLiteral("Modificar"), QStringLiteral("Modificar Rango")},
                    {QStringLiteral("E"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar Rango")},
                    {QStringLiteral("S"), QStringLiteral("Salir"), QStringLiteral("Menu Principal")}},
          .tamano = QSize(6500, 6000),
      }) {
    // Down in the search box moves focus to the results only when there is at least one item;
    // otherwise the handler returns false and does not take the key.
    alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down || lvData->ListItems() == 0) return false;
        lvData->setFocus();
        return true;
    });
    // Escape in the results sends focus back to the search box so a new search can be typed.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape) return false;
        Consulta->setFocus();
        return true;
    });
}

// ============================================================== editor

frmCat_GestorAduanalData::frmCat_GestorAduanalData()
    : EditorCatalogo({
          .clase = kEditorGestor,
          .caption = QStringLiteral("Gestor Aduanal"),
          .titulo = QString(),
          .lista = QStringLiteral("frmCat_GestorAduanalCon"),
          .cajaId = QStringLiteral("IdGestorAduanal"),
          .campos = {{QStringLiteral("IdGestorAduanal"), QStringLiteral("Codigo:"), 0, SoloLectura, {}, 1200},
                     {QStringLiteral("GestorAduanal"), QStringLiteral("Nombre:"), 150},
                     {QStringLiteral("Direccion"), QStringLiteral("Dirección:"), 200},
                     {QStringLiteral("Telefonos"), QStringLiteral("Telefonos:"), 50}},
          .respuesta = Respuesta::Error,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::QuedarModificando,
          .auditoria = true,
          .auditoriaNA = true,
          .leerUnaVez = true,
          .tamano = QSize(8000, 5600),
      }) {
    // The general data go on the first tab, the contacts on the second.
    auto* raiz = qobject_cast<QVBoxLayout*>(layout());
    // The field grid is lifted out of the root layout, placed on the first tab, and the tab widget
    // goes back at the grid's old index, so whatever sat below the grid keeps its order.
    const int posicion = raiz->indexOf(rejilla());
    raiz->removeItem(rejilla());
    SSTab1 = new Tabs(QStringLiteral("SSTab1"), this);
    auto* generales = new QVBoxLayout(SSTab1->AgregarTab(QStringLiteral("Datos Generales")));
    generales->addLayout(rejilla());
    generales->addStretch(1);
    QWidget* contactos = SSTab1->AgregarTab(QStringLiteral("Contactos"));
    raiz->insertWidget(posicion, SSTab1, 1);

    // The contacts grid has a header row and a fixed first column. Columns 1 to 6 take IdContacto,
    // Contacto, Nombre, Movil, Telefono and eMail in the order GetCCGAC writes them.
    auto* cl = new QVBoxLayout(contactos);
    vsData = new Grid(QStringLiteral("vsData"), contactos);
    vsData->setCols(7);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const QStringList encabezados = {QString(), QStringLiteral("ID"), QStringLiteral("Contacto"), QStringLiteral("Nombre"),
                                     QStringLiteral("Movil"), QStringLiteral("Directo"), QStringLiteral("eMail")};
    for (int c = 0; c < encabezados.size(); ++c) vsData->setTextMatrix(0, c, encabezados[c]);
    vsData->setColWidth(0, 120);
    // Column 1 holds IdContacto, which Modificar passes as the contact editor's Tag and Eliminar
    // sends to the procedure, so it must stay even though hidden.
    vsData->setColHidden(1, true);
    vsData->setSelectionBehavior(QAbstractItemView::SelectRows);
    cl->addWidget(vsData, 1);
    auto* bl = new QHBoxLayout;
    cAdd = new QPushButton(QStringLiteral("Agregar"), contactos);
    cAdd->setObjectName(QStringLiteral("cAdd"));
    cMod = new QPushButton(QStringLiteral("Modificar"), contactos);
    cMod->setObjectName(QStringLiteral("cMod"));
    cDel = new QPushButton(QStringLiteral("Eliminar"), contactos);
    cDel->setObjectName(QStringLiteral("cDel"));
    bl->addStretch(1);
    for (QPushButton* b : {cAdd, cMod, cDel}) bl->addWidget(b);
    cl->addLayout(bl);

    // Double-click here, and Enter in TeclaVentana, both lead to Modificar, which does nothing
    // unless a contact row is chosen.
    on(cAdd, &QPushButton::clicked, [this] { Agregar(); });
    on(cMod, &QPushButton::clicked, [this] { Modificar(); });
    on(cDel, &QPushButton::clicked, [this] { Eliminar(); });
    alDobleClic(vsData, [this] { Modificar(); });
}

// m_insertado is reset on each load so the record is read again. A new broker (NuevoRegistro ==
// -1) has no code yet for Agregar to pass, so the contacts tab stays hidden until
// QuedarModificando shows it.
void frmCat_GestorAduanalData::Cargar() {
    EditorCatalogo::Cargar();
    m_insertado = false;
    if (NuevoRegistro == -1) SSTab1->setTabVisible(1, false);
}

bool frmCat_GestorAduanalData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Enter on the contacts opens the selected one.
    if (fase == FaseTecla::Abajo && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && vsData->hasFocus()) {
        // Consumes the key so the base editor does not also act on Enter.
        Modificar();
        return true;
    }
    // Any other key, or Enter while the grid lacks focus, gets the base editor's handling.
    return EditorCatalogo::TeclaVentana(e, fase);
}

void frmCat_GestorAduanalData::LeerRegistro() {
    // After its first save the window already holds the stored broker; what
    // the user typed since then stays.
    if (m_insertado) return;
    // Option "02" reads one broker by the code shown in the read-only IdGestorAduanal box.
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetComprasGestorAduanal"))
                                .p(QStringLiteral("Opcion"), "02")
                                .p(QStringLiteral("IdGestorAduanal"), IdSinComillas(caja(QStringLiteral("IdGestorAduanal"))->text())));
    // With no row the boxes keep their current text and no audit is shown, but the contacts are
    // still read below.
    if (!rs.vacio()) {
        for (const char* campo : {"GestorAduanal", "Direccion", "Telefonos"})
            caja(QLatin1String(campo))->setText(rs[QLatin1String(campo)].str());
        MostrarAuditoria(rs);
    }
    GetCCGAC();
}

void frmCat_GestorAduanalData::GetCCGAC() {
    // Cutting to one row drops every contact but the header, so rereading never duplicates rows.
    vsData->setRows(1);
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetComprasGestorAduanal"))
                                .p(QStringLiteral("Opcion"), "03")
                                .p(QStringLiteral("IdGestorAduanal"), IdSinComillas(caja(QStringLiteral("IdGestorAduanal"))->text())));
    // Each record appends a row; r is that new last row, and c runs 1 to 6 over the six fields, so
    // "Telefono" lands under the "Directo" header.
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        vsData->AddItem();
        const int r = vsData->Rows() - 1;
        int c = 1;
        for (const char* campo : {"IdContacto", "Contacto", "Nombre", "Movil", "Telefono", "eMail"})
            vsData->setTextMatrix(r, c++, rs[QLatin1String(campo)].str());
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
}

QList<Validacion> frmCat_GestorAduanalData::Validaciones() {
    // Only the broker's name is required; address and phones may be blank.
    return {Vacio(QStringLiteral("GestorAduanal"), QStringLiteral("El Nombre de Gestor es Obligatorio"), QStringLiteral("Error"))};
}

Command frmCat_GestorAduanalData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetComprasGestorAduanal"));
    // For a new broker, "01" carries no id; otherwise "02" carries the code. Both send name,
    // address, phones and the current user.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "01");
    else
        c.p(QStringLiteral("Opcion"), "02")
            .p(QStringLiteral("IdGestorAduanal"), IdSinComillas(caja(QStringLiteral("IdGestorAduanal"))->text()));
    return c.p(QStringLiteral("GestorAduanal"), caja(QStringLiteral("GestorAduanal"))->text())
        .p(QStringLiteral("Direccion"), caja(QStringLiteral("Direccion"))->text())
        .p(QStringLiteral("Telefonos"), caja(QStringLiteral("Telefonos"))->text())
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
}

// After the first insert, NuevoRegistro = 0 makes the next save an update ("02") with the id taken
// from the reply. m_insertado keeps LeerRegistro from overwriting the boxes, and the tab opens on
// an empty contact list.
void frmCat_GestorAduanalData::QuedarModificando(const Recordset& respuesta) {
    NuevoRegistro = 0;
    m_insertado = true;
    SSTab1->setTabVisible(1, true);
    caja(QStringLiteral("IdGestorAduanal"))->setText(respuesta[QStringLiteral("IdGestorAduanal")].str());
    MostrarAuditoria(respuesta);
    GetCCGAC();
}

// Example: with only the header (Rows() == 1) nothing is chosen; with Rows() == 3 and Row() == 2
// the second contact is chosen.
bool frmCat_GestorAduanalData::FilaElegida() const { return vsData->Rows() > 1 && vsData->Row() >= 1; }

// The broker's code becomes the contact editor's Tag, and "N" makes its Escritura send "04" with
// that code as IdGestorAduanal. If the window cannot be obtained, nothing happens.
void frmCat_GestorAduanalData::Agregar() {
    Ventana* cto = Ventanas::obtener(kContacto);
    if (!cto) return;
    cto->Tag = caja(QStringLiteral("IdGestorAduanal"))->text();
    if (auto* p = cto->control<QLabel>(QStringLiteral("Param1"))) p->setText(QStringLiteral("N"));
    AbrirHija(cto);
}

// The contact id from hidden column 1 becomes the Tag, and "M" selects "05". The five boxes are
// filled from columns 2 to 6 in the same order GetCCGAC wrote them, e.g. the "Telefono" box gets
// column 5.
void frmCat_GestorAduanalData::Modificar() {
    if (!FilaElegida()) return;
    Ventana* cto = Ventanas::obtener(kContacto);
    if (!cto) return;
    const int r = vsData->Row();
    if (auto* p = cto->control<QLabel>(QStringLiteral("Param1"))) p->setText(QStringLiteral("M"));
    cto->Tag = vsData->TextMatrix(r, 1);
    const QStringList cajas = {QStringLiteral("Contacto"), QStringLiteral("Nombre"), QStringLiteral("Movil"),
                               QStringLiteral("Telefono"), QStringLiteral("eMail")};
    for (int i = 0; i < cajas.size(); ++i)
        if (auto* e = cto->control<QLineEdit>(cajas[i])) e->setText(vsData->TextMatrix(r, 2 + i));
    AbrirHija(cto);
}

// Asks before deleting and sends "03" with the chosen contact's id. An Error text is shown only
// when the reply has that column, a row and non-empty text. The grid is reread either way.
void frmCat_GestorAduanalData::Eliminar() {
    if (!FilaElegida()) return;
    if (!Preguntar(QStringLiteral("Desea eliminar el registro seleccionado?"), QStringLiteral("Eliminar?"))) return;
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetComprasGestorAduanal"))
                                .p(QStringLiteral("Opcion"), "03")
                                .p(QStringLiteral("IdContacto"), IdSinComillas(vsData->TextMatrix(vsData->Row(), 1)))
                                .p(QStringLiteral("IdUsuario"), UsuarioActual));
    if (rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() && !rs[QStringLiteral("Error")].str().isEmpty())
        MsgError(rs[QStringLiteral("Error")].str());
    GetCCGAC();
}

// ============================================================= contact

frmCat_GestorAduanalCto::frmCat_GestorAduanalCto()
    : EditorCatalogo({
          .clase = kContacto,
          .caption = QStringLiteral("Contacto"),
          .titulo = QString(),
          .lista = kEditorGestor,
          .cajaId = QString(),
          .campos = {{QStringLiteral("Contacto"), QStringLiteral("Contacto:"), 100, SeleccionarTodo},
                     {QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 100, SeleccionarTodo},
                     {QStringLiteral("Telefono"), QStringLiteral("Directo:"), 20, SeleccionarTodo},
                     {QStringLiteral("Movil"), QStringLiteral("Movil:"), 20, SeleccionarTodo},
                     {QStringLiteral("eMail"), QStringLiteral("e-mail:"), 200, SeleccionarTodo}},
          .respuesta = Respuesta::Ninguna,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetCCGAC"),
          .tamano = QSize(6000, 3200),
      }) {
    // Param1 is found by this object name from the broker editor and holds "N" or "M"; it is never
    // shown.
    Param1 = new QLabel(this);
    Param1->setObjectName(QStringLiteral("Param1"));
    Param1->hide();
}

QList<Validacion> frmCat_GestorAduanalCto::Validaciones() {
    // Each check reports failure by returning true. Contact and name are required. The email is
    // checked only when it has non-blank text, so an empty or all-space email passes and any other
    // text must satisfy EmailValido.
    return {Vacio(QStringLiteral("Contacto"), QStringLiteral("El contacto es un campo obligatorio"), QStringLiteral("Error")),
            Vacio(QStringLiteral("Nombre"), QStringLiteral("El nombre es un campo obligatorio"), QStringLiteral("Error")),
            {[this] {
                 const QString correo = caja(QStringLiteral("eMail"))->text();
                 return !correo.trimmed().isEmpty() && !EmailValido(correo);
             },
             QStringLiteral("El email es invalido"), QStringLiteral("Error")}};
}

Command frmCat_GestorAduanalCto::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetComprasGestorAduanal"));
    // Tag holds either the broker code or the contact id, depending on Param1, and is converted to
    // a number.
    const qint64 id = qint64(ValNumero(Tag));
    // "N" sends "04" with the id as IdGestorAduanal; any other value sends "05" with it as
    // IdContacto. Both add the five fields and the user.
    if (Param1->text() == QLatin1String("N"))
        c.p(QStringLiteral("Opcion"), "04").p(QStringLiteral("IdGestorAduanal"), id);
    else
        c.p(QStringLiteral("Opcion"), "05").p(QStringLiteral("IdContacto"), id);
    for (const char* campo : {"Contacto", "Nombre", "Movil", "Telefono", "eMail"})
        c.p(QLatin1String(campo), caja(QLatin1String(campo))->text());
    return c.p(QStringLiteral("IdUsuario"), UsuarioActual);
}

}  // namespace orv
