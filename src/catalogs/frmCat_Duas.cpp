/*
 * Serves the customs declaration catalog through three windows. The list stays empty until a
 * search is run. It opens the editor through the shared NuevoRegistro flag and the editor's Tag,
 * which holds the IdDua. It deletes rows directly and opens the types window. The editor builds a
 * type combo, two date boxes, state buttons and a notes box below its configured text boxes. It
 * checks each date as the focus leaves it, derives the expiry from the issue date, and after a
 * save copies the declaration number into the list's query box. The types window edits types
 * through input boxes and rereads itself after each change.
 */
#include "catalogs/frmCat_Duas.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include "platform/ui/forma.h"

#include "catalogs/catalogo.h"
#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

// These window class names are how the three windows find, open and return to each other through
// Ventanas.
const QString kListaDuas = QStringLiteral("frmCat_DuasCon");
const QString kEditorDuas = QStringLiteral("frmCat_DuasData");
const QString kTiposDua = QStringLiteral("frmCat_DuasTipos");

// Reads every declaration type with Opcion 04. The editor's type combo and the types window both
// call it, so both see the same list.
Command LeerTipos() { return Command::proc(QStringLiteral("ruxGetDuas")).p(QStringLiteral("Opcion"), "04"); }

}  // namespace

// ================================================================ list

frmCat_DuasCon::frmCat_DuasCon()
    : ListaGrilla({
          .clase = kListaDuas,
          .caption = QStringLiteral("DUAS"),
          .titulo = QString(),
          .barra = {{QStringLiteral("N"), QStringLiteral("Nuevo"), QStringLiteral("Agregar Registro")},
                    {QStringLiteral("M"), QStringLiteral("Modificar"), QStringLiteral("Modificar Registro")},
                    {QStringLiteral("E"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar Registro")},
                    {QStringLiteral("X"), QStringLiteral("Seleccionar"), QStringLiteral("Seleccionar Registro")},
                    {QStringLiteral("T"), QStringLiteral("Tipos"), QString()},
                    {QStringLiteral("S"), QStringLiteral("Salir"), QStringLiteral("Menu Principal")}},
          .consulta = true,
          .largoConsulta = 50,
          .encabezados = {QString(), QStringLiteral("IdDua"), QStringLiteral("Dua"), QStringLiteral("Fecha"),
                          QStringLiteral("Vence"), QStringLiteral("Estado"), QStringLiteral("Observaciones")},
          .tamano = QSize(9000, 6000),
      }) {
    // Column 1 holds the IdDua that Eliminar and the editor use, but it stays hidden. The two date
    // columns are centred.
    vsData->setColHidden(1, true);
    vsData->setColAlignment(3, Qt::AlignCenter);
    vsData->setColAlignment(4, Qt::AlignCenter);
}

// Remembers the calling window for AlCerrar and starts with an empty grid, since rows appear only
// after a search. The query text is selected so that typing replaces it.
void frmCat_DuasCon::Cargar() {
    m_origen = FormaOrigen;
    Vaciar();
    Consulta->selectAll();
}

// Runs Opcion 01 with the query text and rebuilds the grid from the result. An empty result leaves
// only the heading row.
void frmCat_DuasCon::GetDuas() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetDuas"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("Consulta"), Consulta->text()));
    Vaciar();
    for (int r = 0; r < rs.RecordCount(); ++r)
        AgregarFila({rs.valor(r, "IdDua").str(), rs.valor(r, "Dua").str(), FechaLista(rs.valor(r, "Fecha")),
                     FechaLista(rs.valor(r, "Vence")), rs.valor(r, "Estado").str(), rs.valor(r, "Observaciones").str()});
    // Sizes columns 1 through the last one to fit their content once they are filled.
    vsData->AutoSize(1, vsData->Cols() - 1);
}

// Dispatches the toolbar keys and the "Buscar" search key. Modificar does nothing unless a row is
// selected.
void frmCat_DuasCon::Accion(const QString& clave) {
    if (clave == QLatin1String("Buscar")) {
        GetDuas();
    } else if (clave == QLatin1String("N")) {
        AbrirEditor(true);
    } else if (clave == QLatin1String("M")) {
        if (HayFila()) AbrirEditor(false);
    } else if (clave == QLatin1String("E")) {
        Eliminar();
    } else if (clave == QLatin1String("T")) {
        if (Ventana* tipos = Ventanas::obtener(kTiposDua)) AbrirHija(tipos);
    }
    // "X" (Seleccionar) has no action here.
}

void frmCat_DuasCon::AbrirEditor(bool nuevo) {
    // NuevoRegistro is shared with the editor: -1 makes its Escritura insert and 0 makes it
    // update. The IdDua from column 1 goes into the editor's Tag only when modifying, and GetDua
    // reads that record by it.
    NuevoRegistro = nuevo ? -1 : 0;
    const QString id = nuevo ? QString() : Celda(1);
    Ventana* editor = Ventanas::obtener(kEditorDuas);
    // When no editor window is available, nothing opens, although NuevoRegistro has already been
    // set.
    if (!editor) return;
    if (!nuevo) editor->Tag = id;
    AbrirHija(editor);
}

void frmCat_DuasCon::Eliminar() {
    if (!HayFila()) return;
    // The confirmation names the declaration by the number in column 2. Declining leaves the grid
    // and the data unchanged.
    if (!Preguntar(QStringLiteral("Desea Eliminar la Dua: ") + Celda(2), QStringLiteral("Eliminar?"))) return;
    // Opcion 03 deletes by the hidden IdDua. A refusal is shown and the grid is not reread;
    // otherwise the same search runs again, so the deleted row disappears.
    const QString error = ErrorEscritura(Ejecutar(Command::proc(QStringLiteral("ruxSetDuas"))
                                               .p(QStringLiteral("Opcion"), "03")
                                               .p(QStringLiteral("IdDua"), IdSinComillas(Celda(1)))));
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    GetDuas();
}

void frmCat_DuasCon::AlCerrar() {
    // m_origen is a guarded pointer. If the calling window was destroyed in the meantime, it reads
    // as null and control goes to the main menu instead.
    if (m_origen)
        Devolver(m_origen.data());
    else
        MostrarMenu();
}

// ============================================================== editor

frmCat_DuasData::frmCat_DuasData()
    : EditorCatalogo({
          .clase = kEditorDuas,
          .caption = QStringLiteral("Informacion General DUA"),
          .titulo = QString(),
          .lista = kListaDuas,
          .cajaId = QString(),
          .campos = {{QStringLiteral("Dua"), QStringLiteral("Numero DUA:"), 50, SeleccionarTodo},
                     {QStringLiteral("DuaSat"), QStringLiteral("DUA SAT (GTSTCST-XX-XXX):"), 50},
                     {QStringLiteral("Aduana"), QStringLiteral("Aduana de Ingreso/Egreso:"), 100, SeleccionarTodo}},
          .respuesta = Respuesta::Error,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetDuas"),
          .auditoria = true,
          .leerUnaVez = false,
          .tamano = QSize(7600, 7000),
      }) {
    // The extra controls take the rows after the three configured text boxes. fila advances once
    // for each row as it is filled.
    QGridLayout* g = rejilla();
    int fila = g->rowCount();
    IdTipoDua = new DataCombo(QStringLiteral("IdTipoDua"), this);
    IdTipoDua->setSoloLista(true);
    g->addWidget(RotuloFila(this, QStringLiteral("Tipo:")), fila, 0);
    g->addWidget(IdTipoDua, fila++, 1);
    // Builds one masked date box with its format hint on the next grid row and returns the box.
    // fila is captured by reference, so the two dates take successive rows.
    auto fecha = [&](const QString& nombre, const QString& texto) {
        auto* m = new MaskedEdit(nombre, this);
        m->setMask(QStringLiteral("##-##-####"));
        m->setFixedWidth(tw(1400));
        SeleccionarAlEnfocar(m);
        auto* h = new QHBoxLayout;
        h->addWidget(m);
        h->addWidget(new QLabel(QStringLiteral("(dd-mm-aaaa)"), this));
        h->addStretch(1);
        g->addWidget(RotuloFila(this, texto), fila, 0);
        g->addLayout(h, fila++, 1);
        return m;
    };
    Fecha = fecha(QStringLiteral("Fecha"), QStringLiteral("Fecha de Generación:"));
    Vence = fecha(QStringLiteral("Vence"), QStringLiteral("Fecha de Vencimiento:"));
    opActiva = new QRadioButton(QStringLiteral("Activa"), this);
    opActiva->setObjectName(QStringLiteral("opActiva"));
    opInactiva = new QRadioButton(QStringLiteral("Inactiva"), this);
    opInactiva->setObjectName(QStringLiteral("opInactiva"));
    auto* estados = new QHBoxLayout;
    estados->addWidget(opActiva);
    estados->addWidget(opInactiva);
    estados->addStretch(1);
    g->addWidget(RotuloFila(this, QStringLiteral("Estado:")), fila, 0);
    g->addLayout(estados, fila++, 1);
    Observaciones = new QPlainTextEdit(this);
    Observaciones->setObjectName(QStringLiteral("Observaciones"));
    Observaciones->setTabChangesFocus(true);
    Observaciones->setFixedHeight(tw(1100));
    g->addWidget(RotuloFila(this, QStringLiteral("Observaciones:")), fila, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(Observaciones, fila++, 1);

    // Chains the tab order from the last configured box through the added controls, in the order
    // they appear on screen.
    QWidget* anterior = caja(QStringLiteral("Aduana"));
    for (QWidget* w : std::initializer_list<QWidget*>{IdTipoDua, Fecha, Vence, opActiva, opInactiva, Observaciones}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    // Leaving the editor with "Salir" runs no date check.
    btRegresar->setFocusPolicy(Qt::TabFocus);

    // Stores the chosen type's id, taken from column 1 of the combo row, as the combo's tag.
    // Validaciones and Escritura read the id from the tag, not from the visible text.
    on(IdTipoDua, &DataCombo::ItemChange, [this](int f) { SetTag(IdTipoDua, IdTipoDua->Columns(f, 1)); });
    // Each date is checked as the focus leaves its box, well before the save-time rules run.
    alDesenfocar(Fecha, [this] { SalirFecha(); });
    alDesenfocar(Vence, [this] { SalirVence(); });
}

void frmCat_DuasData::Cargar() {
    // The type combo is refilled on every Cargar, so types added in the types window appear here.
    EditorCatalogo::Cargar();
    LlenarComboLista(IdTipoDua, QStringLiteral("TipoDua"), QStringLiteral("IdTipoDua"), LeerTipos());
    // A new declaration starts active.
    if (NuevoRegistro == -1) opActiva->setChecked(true);
}

bool frmCat_DuasData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Enter starts a new line in the notes.
    if (focusWidget() == Observaciones) return false;
    return EditorCatalogo::TeclaVentana(e, fase);
}

// The focus leaves a box of this window (not the window itself).
static bool SaleDentro(QWidget* w) { return w->window()->isActiveWindow() && w->window()->isVisible(); }

// The flag goes up before the modal message. While it is up, focus changes caused by the message
// or by the refocus run no leave check, so a second message is not stacked.
void frmCat_DuasData::Rechazar(MaskedEdit* caja, const QString& mensaje) {
    m_revisando = true;
    MsgBox(mensaje, QStringLiteral("Error"), MsgIcon::Information);
    // The refocus is deferred to the event loop, so it happens after the pending focus change has
    // finished, and only then does the flag drop. Because the timer is tied to caja, the call is
    // dropped if the box no longer exists.
    QTimer::singleShot(0, caja, [this, caja] {
        caja->setFocus();
        m_revisando = false;
    });
}

void frmCat_DuasData::SalirFecha() {
    // Skips the check while a rejection is in progress, and also when the focus left because the
    // window itself lost activation or is hidden.
    if (m_revisando || !SaleDentro(Fecha)) return;
    // An incomplete or impossible entry gives an invalid QDate and is rejected before any expiry
    // is derived.
    const QDate f = Fecha->Fecha();
    if (!f.isValid()) {
        Rechazar(Fecha, QStringLiteral("Error en la fecha"));
        return;
    }
    // The expiry follows a changed issue date; a corrected expiry stays.
    if (f != m_fechaAnterior) Vence->setFecha(f.addDays(364));
    // Only valid dates are recorded, so after a rejection the next valid entry is compared with
    // the last accepted one. With no 29 February in between, the derived expiry (364 days on)
    // falls one year after the issue date less one day.
    m_fechaAnterior = f;
}

void frmCat_DuasData::SalirVence() {
    if (m_revisando || !SaleDentro(Vence)) return;
    // Checks only that the expiry is a complete, valid date.
    if (!Vence->Fecha().isValid()) Rechazar(Vence, QStringLiteral("Error en el vencimiento"));
}

void frmCat_DuasData::GetDua() {
    // Opcion 02 reads one declaration by the numeric Tag set in the list's AbrirEditor. An empty
    // result leaves every box as it was.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetDuas"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("IdDua"), qint64(ValNumero(Tag))));
    if (rs.vacio()) return;
    caja(QStringLiteral("Dua"))->setText(rs["Dua"].str());
    // A null DuaSat or Aduana becomes an empty box rather than text taken from the null value.
    caja(QStringLiteral("DuaSat"))->setText(rs["DuaSat"].esNulo() ? QString() : rs["DuaSat"].str());
    caja(QStringLiteral("Aduana"))->setText(rs["Aduana"].esNulo() ? QString() : rs["Aduana"].str());
    // A null date gives an invalid QDate. Otherwise only the date part of the stored date-time is
    // kept.
    auto fecha = [&](const char* col) { return rs[QLatin1String(col)].esNulo() ? QDate() : rs[QLatin1String(col)].fechaHora().date(); };
    Fecha->setFecha(fecha("Fecha"));
    Vence->setFecha(fecha("Vence"));
    // Syncing the remembered issue date here means that leaving the date box unchanged keeps the
    // stored expiry instead of deriving a new one.
    m_fechaAnterior = Fecha->Fecha();
    IdTipoDua->setText(rs["TipoDua"].str());
    // Text and tag are set separately. The visible name comes from TipoDua, and the id that the
    // checks read comes from IdTipoDua.
    SetTag(IdTipoDua, rs["IdTipoDua"].esNulo() ? QString() : rs["IdTipoDua"].str());
    (rs["Estado"].str() == QLatin1String("A") ? opActiva : opInactiva)->setChecked(true);
    Observaciones->setPlainText(rs["Observaciones"].str());
    // Shows the record's audit data, as the auditoria setting asks.
    MostrarAuditoria(rs);
}

QList<Validacion> frmCat_DuasData::Validaciones() {
    // Returns the text length of a configured box found by its name.
    auto largo = [this](const char* campo) { return caja(QLatin1String(campo))->text().size(); };
    // The rules run in this order. Each of the three text boxes needs more than 3 characters, so
    // "ABC" is refused and "ABCD" passes. The Dua, date and type rules carry a fourth value naming
    // a box; the DuaSat and Aduana rules carry none. The type rule fails when the tag's numeric
    // value is 0.
    return {{[largo] { return largo("Dua") <= 3; }, QStringLiteral("El Numero de DUA es Obligatorio"), QStringLiteral("Error"),
             QStringLiteral("Dua")},
            {[largo] { return largo("DuaSat") <= 3; }, QStringLiteral("El Numero de DUASAT es Obligatorio"), QStringLiteral("Error")},
            {[largo] { return largo("Aduana") <= 3; }, QStringLiteral("El nombre de Aduana es Obligatorio"), QStringLiteral("Error")},
            {[this] { return !Fecha->Fecha().isValid(); }, QStringLiteral("Error en la fecha"), QStringLiteral("Error"),
             QStringLiteral("Fecha")},
            {[this] { return !Vence->Fecha().isValid(); }, QStringLiteral("Error en el vencimiento"), QStringLiteral("Error"),
             QStringLiteral("Vence")},
            {[this] { return ValNumero(orv::Tag(IdTipoDua)) == 0; }, QStringLiteral("El tipo de DUA es Obligatorio"), QStringLiteral("Error"),
             QStringLiteral("IdTipoDua")}};
}

Command frmCat_DuasData::Escritura() {
    // Opcion 01 inserts a declaration. Opcion 02 updates the one whose id is the numeric Tag.
    Command c = Command::proc(QStringLiteral("ruxSetDuas"));
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "01");
    else
        c.p(QStringLiteral("Opcion"), "02").p(QStringLiteral("IdDua"), qint64(ValNumero(Tag)));
    return c.p(QStringLiteral("IdTipoDua"), IdSinComillas(orv::Tag(IdTipoDua)))
        .p(QStringLiteral("Dua"), caja(QStringLiteral("Dua"))->text())
        .p(QStringLiteral("DuaSat"), caja(QStringLiteral("DuaSat"))->text())
        .p(QStringLiteral("Aduana"), caja(QStringLiteral("Aduana"))->text())
        .p(QStringLiteral("Fecha"), Fecha->Fecha())
        .p(QStringLiteral("Vence"), Vence->Fecha())
        .p(QStringLiteral("Estado"), opActiva->isChecked() ? QStringLiteral("A") : QStringLiteral("I"))
        .p(QStringLiteral("Observaciones"), Observaciones->toPlainText())
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
}

// After a save the list searches for the saved number.
bool frmCat_DuasData::Escribir(const Command& c, Recordset& respuesta) {
    // Returns true whatever the answer, and hands the server's reply back in respuesta. A save
    // without error copies the Dua number into the list's Consulta box, but only when the list
    // window is loaded and has that box.
    respuesta = Ejecutar(c);
    if (ErrorEscritura(respuesta).isEmpty())
        if (Ventana* lista = Ventanas::cargada(kListaDuas))
            if (auto* consulta = lista->control<QLineEdit>(QStringLiteral("Consulta")))
                consulta->setText(caja(QStringLiteral("Dua"))->text());
    return true;
}

// =============================================================== types

frmCat_DuasTipos::frmCat_DuasTipos() : Ventana(kTiposDua) {
    // Builds a toolbar above a two-column list.
    setWindowTitle(QStringLiteral("Tipos de Dua"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, tw(120));
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("N"), QStringLiteral("Agregar Registro"));
    Toolbar1->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"), QStringLiteral("Modificar Registro"));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"), QStringLiteral("Eliminar Registro"));
    Toolbar1->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"), QStringLiteral("Menu Principal"));
    raiz->addWidget(Toolbar1);
    lvData = new ListView(QStringLiteral("lvData"), this);
    // The IdTipoDua column has width 0, so only the type name shows. The hidden id is what the
    // edits send.
    lvData->AgregarColumna(QStringLiteral("IdTipoDua"), 0);
    lvData->AgregarColumna(QStringLiteral("Tipo Dua"), 3500);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(tw(120), tw(60), tw(120), 0);
    cuerpo->addWidget(lvData, 1);
    raiz->addLayout(cuerpo, 1);
    resize(tw(4500), tw(4500));
    // The keys map to add, modify, delete and close.
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& clave) {
        if (clave == QLatin1String("N")) NuevoTipo();
        else if (clave == QLatin1String("M")) ModificarTipo();
        else if (clave == QLatin1String("E")) EliminarTipo();
        else if (clave == QLatin1String("S")) close();
    });
}

// Clears the list and refills it from LeerTipos. Each item's column 0 holds the id that
// ModificarTipo and EliminarTipo send, and column 1 holds the name.
void frmCat_DuasTipos::GetTiposDua() {
    lvData->Clear();
    const Recordset rs = Ejecutar(LeerTipos());
    for (int r = 0; r < rs.RecordCount(); ++r) lvData->AgregarItem(rs.valor(r, "IdTipoDua").str(), {rs.valor(r, "TipoDua").str()});
}

// An empty ErrorEscritura text counts as accepted. Any other text is shown, and the caller then
// skips its reread.
bool frmCat_DuasTipos::Aceptado(const Recordset& rs) {
    const QString error = ErrorEscritura(rs);
    if (error.isEmpty()) return true;
    MsgError(error);
    return false;
}

void frmCat_DuasTipos::NuevoTipo() {
    const QString tipo = InputBox(QStringLiteral("Ingrese Tipo"), QStringLiteral("Tipo Dua"));
    // An empty answer writes nothing, but the list is still reread.
    if (!tipo.isEmpty()) {
        // Names longer than 50 characters are cut to 50. Opcion 04 adds the type under the current
        // user.
        if (!Aceptado(Ejecutar(Command::proc(QStringLiteral("ruxSetDuas"))
                                    .p(QStringLiteral("Opcion"), "04")
                                    .p(QStringLiteral("TipoDua"), tipo.left(50))
                                    .p(QStringLiteral("IdUsuario"), UsuarioActual))))
            return;
    }
    GetTiposDua();
}

void frmCat_DuasTipos::ModificarTipo() {
    QTreeWidgetItem* fila = lvData->selectedItem();
    // A selected item is required. The input opens with the current name from column 1, and Opcion
    // 05 renames by the id in column 0.
    if (lvData->ListItems() == 0 || !fila) return;
    const QString tipo = InputBox(QStringLiteral("Ingrese Tipo"), QStringLiteral("Tipo Dua"), ListView::SubItem(fila, 1));
    if (!tipo.isEmpty()) {
        if (!Aceptado(Ejecutar(Command::proc(QStringLiteral("ruxSetDuas"))
                                    .p(QStringLiteral("Opcion"), "05")
                                    .p(QStringLiteral("TipoDua"), tipo.left(50))
                                    .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                    .p(QStringLiteral("IdTipoDua"), IdSinComillas(ListView::SubItem(fila, 0))))))
            return;
    }
    GetTiposDua();
}

void frmCat_DuasTipos::EliminarTipo() {
    QTreeWidgetItem* fila = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !fila) return;
    // Declining the confirmation still rereads the list. Opcion 06 deletes by the id in column 0.
    if (Preguntar(QStringLiteral("Desea elminiar el tipo ") + ListView::SubItem(fila, 1), QStringLiteral("Eliminar?"))) {
        if (!Aceptado(Ejecutar(Command::proc(QStringLiteral("ruxSetDuas"))
                                    .p(QStringLiteral("Opcion"), "06")
                                    .p(QStringLiteral("IdTipoDua"), IdSinComillas(ListView::SubItem(fila, 0))))))
            return;
    }
    GetTiposDua();
}

// Closing hands control back to the declarations list if it is loaded.
void frmCat_DuasTipos::AlCerrar() { Devolver(Ventanas::cargada(kListaDuas)); }

}  // namespace orv
