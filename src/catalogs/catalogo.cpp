/*
 * Implements the two catalog window bases and their shared helpers. ListaCatalogo builds its
 * button strip or toolbar, an optional search box and a list view from a DescripcionLista. It
 * reads rows by running the description's command and opens the editor through Ventanas, passing
 * the selected row. EditorCatalogo lays out a grid of line edits from a DescripcionEditor and
 * reads the record when activated in modify mode. On Grabar it runs the subclass's checks, its
 * write command, the answer test the description picks and the step that follows. The double-write
 * helpers send a branch's writes to the central server before the local one.
 */
#include "catalogs/catalogo.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include "platform/ui/forma.h"

#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

const QString kFormatoAuditoria = QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM");

// Heading label above a list or an editor: the window's font, bold and three points larger,
// coloured through the palette's WindowText role.
QLabel* Titulo(const QString& texto, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QStringLiteral("lTitulo"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, vbColor(0x00800000));
    l->setPalette(p);
    return l;
}

}  // namespace

// Empty when the answer has no Error column or no row, so an answer that returns nothing reads as
// a success.
QString ErrorEscritura(const Recordset& rs) {
    return rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() ? rs[QStringLiteral("Error")].str() : QString();
}

// Tab focus only: a mouse click on the button does not take the focus from the box being edited.
QPushButton* BotonFranja(const QString& nombre, const QString& texto, QStyle::StandardPixmap icono, QWidget* parent) {
    auto* b = new QPushButton(parent->style()->standardIcon(icono), texto, parent);
    b->setObjectName(nombre);
    b->setMinimumWidth(tw(1100));
    b->setMinimumHeight(tw(500));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A null field and a value that is not a valid date and time both give the replacement text.
QString FechaAuditoria(const Campo& c, const QString& nulo) {
    if (c.esNulo()) return nulo;
    const QDateTime d = c.fechaHora();
    return d.isValid() ? FormatoFecha(d, kFormatoAuditoria) : nulo;
}

// Example: " 0042 " trims to "0042" and gives the number 42; "P0033" fails toLongLong and stays
// text; a blank string gives a null QVariant.
QVariant IdSinComillas(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

// ================================================================ lists

ListaCatalogo::ListaCatalogo(DescripcionLista d) : Ventana(d.clase), m_d(std::move(d)) {
    setWindowTitle(m_d.caption);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    m_raiz = new QVBoxLayout(this);
    m_raiz->setContentsMargins(0, 0, 0, tw(120));

    // The button look wires each picture button straight to its action. The toolbar look routes by
    // key: N, M, S and E go to the same actions, and any other key goes to the subclass's Accion.
    if (m_d.aspecto == AspectoLista::Botones) {
        // The grey strip of picture buttons.
        auto* franja = new QWidget(this);
        franja->setObjectName(QStringLiteral("fBotones"));
        franja->setAutoFillBackground(true);
        QPalette p = franja->palette();
        p.setColor(QPalette::Window, vbColor(0x00C0C0C0));
        franja->setPalette(p);
        auto* fl = new QHBoxLayout(franja);
        fl->setContentsMargins(tw(120), tw(60), tw(120), tw(60));
        cNuevo = BotonFranja(QStringLiteral("cNuevo"), QStringLiteral("Nuevo"), QStyle::SP_FileIcon, franja);
        cModificar = BotonFranja(QStringLiteral("cModificar"), QStringLiteral("Modificar"), QStyle::SP_FileDialogDetailedView, franja);
        cEliminar = BotonFranja(QStringLiteral("cEliminar"), QStringLiteral("Eliminar"), QStyle::SP_TrashIcon, franja);
        cSalida = BotonFranja(QStringLiteral("cSalida"), QStringLiteral("Salida"), QStyle::SP_DialogCloseButton, franja);
        for (QPushButton* b : {cNuevo, cModificar, cEliminar, cSalida}) fl->addWidget(b);
        fl->addStretch(1);
        m_raiz->addWidget(franja);
        on(cNuevo, &QPushButton::clicked, [this] { Nuevo(); });
        on(cModificar, &QPushButton::clicked, [this] { Modificar(); });
        on(cEliminar, &QPushButton::clicked, [this] { Eliminar(); });
        on(cSalida, &QPushButton::clicked, [this] { close(); });
    } else {
        Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
        for (const BotonBarra& b : m_d.barra) Toolbar1->AgregarBoton(b.caption, b.clave, b.tip);
        m_raiz->addWidget(Toolbar1);
        on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& clave) {
            if (clave == QLatin1String("N")) Nuevo();
            else if (clave == QLatin1String("M")) Modificar();
            else if (clave == QLatin1String("S")) close();
            else if (clave == QLatin1String("E")) Eliminar();
            else Accion(clave);
        });
    }

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(tw(120), tw(60), tw(120), 0);
    if (!m_d.titulo.isEmpty()) cuerpo->addWidget(Titulo(m_d.titulo, this));
    // Only search lists get the Consulta box; Enter in it runs Leer with the box's text.
    if (m_d.lectura == LecturaLista::AlBuscar) {
        Consulta = new QLineEdit(this);
        Consulta->setObjectName(QStringLiteral("Consulta"));
        Consulta->setMaxLength(m_d.largoConsulta);
        SeleccionarAlEnfocar(Consulta);
        alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
            if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
            Leer();
            return true;
        });
        cuerpo->addWidget(Consulta);
    }
    lvData = new ListView(QStringLiteral("lvData"), this);
    // The first column's field becomes each row's text and the later ones its sub-items, in the
    // declared order (see Leer).
    for (const ColumnaLista& c : m_d.columnas) lvData->AgregarColumna(c.titulo, c.twips, c.campo, c.alineacion);
    cuerpo->addWidget(lvData, 1);
    m_raiz->addLayout(cuerpo, 1);
    resize(tw(m_d.tamano.width()), tw(m_d.tamano.height()));

    // A double click always means Modificar, which ignores it when no row is selected; Enter on
    // the list does the same only when enterModifica is set.
    alDobleClic(lvData, [this] { Modificar(); });
    if (m_d.enterModifica) {
        alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
            if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
            Modificar();
            return true;
        });
    }
}

void ListaCatalogo::Cargar() {
    // With eliminarInactivo, the delete button, or the toolbar key E if the toolbar has one, is
    // disabled at every load.
    if (cEliminar && m_d.eliminarInactivo) cEliminar->setEnabled(false);
    if (Toolbar1 && m_d.eliminarInactivo && Toolbar1->Boton(QStringLiteral("E")))
        Toolbar1->setBotonHabilitado(QStringLiteral("E"), false);
    // Together with Activar this sets the read mode: AlCargar reads once here, AlActivar reads on
    // each activation, and AlBuscar reads only from the search box or from a reader called after a
    // save.
    if (m_d.lectura == LecturaLista::AlCargar) Leer();
}

void ListaCatalogo::Activar() {
    if (m_d.lectura == LecturaLista::AlActivar) Leer();
}

void ListaCatalogo::AlCerrar() { MostrarMenu(); }

// Example: with nuloCero and a format, a null shows FormatoNumero(0, format); with nuloCero and no
// format it shows "0"; without nuloCero it shows empty. A non-null value is formatted as a number
// only when a format is given.
QString ListaCatalogo::TextoColumna(const ColumnaLista& c, const Recordset& rs) const {
    const Campo v = rs[c.campo];
    if (v.esNulo()) return c.nuloCero ? (c.formato.isEmpty() ? QStringLiteral("0") : FormatoNumero(0, c.formato)) : QString();
    return c.formato.isEmpty() ? v.str() : FormatoNumero(v.num(), c.formato);
}

// The view is cleared, then refilled in one AgregarItems call. With ordenarPor set, ascending
// sorting on that column is switched on before the rows arrive and replaces the server's order.
void ListaCatalogo::Leer() {
    lvData->Clear();
    if (m_d.ordenarPor >= 0) {
        lvData->setSortKey(m_d.ordenarPor);
        lvData->setSortOrder(Qt::AscendingOrder);
        lvData->setSorted(true);
    }
    Recordset rs = Ejecutar(m_d.leer(Consulta ? Consulta->text() : QString()));
    QList<ListView::Fila> filas;
    filas.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        QStringList sub;
        // Needs at least one column: column 0 gives the row's text and columns 1 onward give the
        // sub-items.
        for (int i = 1; i < m_d.columnas.size(); ++i) sub << TextoColumna(m_d.columnas[i], rs);
        filas.append({TextoColumna(m_d.columnas[0], rs), sub, QString()});
    }
    lvData->AgregarItems(filas);
}

void ListaCatalogo::Nuevo() { AbrirEditor(true); }

void ListaCatalogo::Modificar() {
    // An empty list or no selection makes this do nothing, so a double click on blank space opens
    // no editor.
    if (lvData->ListItems() == 0 || !lvData->selectedItem()) return;
    AbrirEditor(false);
}

void ListaCatalogo::AbrirEditor(bool nuevo) {
    // NuevoRegistro is the shared mode that the editor's Activar and Grabar test: -1 for an
    // insert, 0 for an update.
    NuevoRegistro = nuevo ? -1 : 0;
    Ventana* editor = Ventanas::obtener(m_d.editor);
    if (!editor) return;
    if (nuevo) {
        if (!m_d.marcador.isEmpty() && !m_d.cajaId.isEmpty())
            if (auto* id = editor->control<QLineEdit>(m_d.cajaId)) id->setText(m_d.marcador);
    } else {
        PasarFila(editor, lvData->selectedItem());
    }
    // A stored row always disables the list while its editor is open; a new record does so only
    // with deshabilitarEnNuevo. The editor's AlCerrar hands back to its opener through Devolver.
    if (!nuevo || m_d.deshabilitarEnNuevo) setEnabled(false);
    // Runs after the row is passed and before Mostrar, so a subclass can add to or overwrite what
    // PasarFila wrote.
    AntesDeMostrar(editor, nuevo);
    editor->Mostrar();
}

void ListaCatalogo::PasarFila(Ventana* editor, QTreeWidgetItem* fila) {
    // The id is column 0 of the selected row, and it goes to the editor's Tag when there is no id
    // box. Each copiar pair addresses a column by index, e.g. {2, name} writes column 2 into the
    // box of that name; a box that is not found is skipped.
    const QString id = ListView::SubItem(fila, 0);
    if (m_d.cajaId.isEmpty()) {
        editor->Tag = id;
    } else if (auto* caja = editor->control<QLineEdit>(m_d.cajaId)) {
        caja->setText(id);
    }
    for (const auto& [columna, nombre] : m_d.copiar)
        if (auto* caja = editor->control<QLineEdit>(nombre)) caja->setText(ListView::SubItem(fila, columna));
}

// ============================================================== editors

EditorCatalogo::EditorCatalogo(DescripcionEditor d) : Ventana(d.clase), m_d(std::move(d)) {
    setWindowTitle(m_d.caption);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setEnterComoTab(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(240), tw(120), tw(240), tw(160));
    if (!m_d.titulo.isEmpty()) raiz->addWidget(Titulo(m_d.titulo, this));

    m_rejilla = new QGridLayout;
    m_rejilla->setVerticalSpacing(tw(90));
    const Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;
    int fila = 0;
    for (const CampoEditor& c : m_d.campos) {
        auto* caja = new QLineEdit(this);
        caja->setObjectName(c.nombre);
        // An id box is only written by the program: its placeholder may be longer than the id.
        if (c.largo > 0 && !(c.reglas & SoloLectura)) caja->setMaxLength(c.largo);
        if (c.ancho > 0) caja->setFixedWidth(tw(c.ancho));
        auto* etiqueta = new QLabel(c.etiqueta, this);
        etiqueta->setAlignment(der);
        m_rejilla->addWidget(etiqueta, fila, 0);
        // A field with a width keeps it, left-aligned; one without a width fills column 1, which
        // takes all extra width through setColumnStretch below.
        m_rejilla->addWidget(caja, fila, 1, c.ancho > 0 ? Qt::AlignLeft : Qt::Alignment());
        ++fila;
        if (c.reglas & SoloLectura) {
            caja->setReadOnly(true);
            // Click focus only, so Tab passes over read-only boxes.
            caja->setFocusPolicy(Qt::ClickFocus);
        }
        if (c.reglas & SeleccionarTodo) SeleccionarAlEnfocar(caja);
        if (c.reglas & Mayusculas) FiltrarTeclas(caja, {Filtro::Mayusculas});
        if (c.reglas & Minusculas) FiltrarTeclas(caja, {Filtro::Minusculas});
        if (c.reglas & Decimal) FiltrarTeclas(caja, {Filtro::Decimal});
        if (c.reglas & Entero) FiltrarTeclas(caja, {Filtro::Entero});
        if (c.consulta) {
            const auto abrir = c.consulta;
            alDobleClic(caja, abrir);
            alTecla(caja, FaseTecla::Abajo, [abrir](QKeyEvent* e) {
                if (e->key() != Qt::Key_F1) return false;
                abrir();
                return true;
            });
        }
    }
    m_rejilla->setColumnStretch(1, 1);
    raiz->addLayout(m_rejilla);
    m_zona = new QVBoxLayout;
    raiz->addLayout(m_zona);

    if (m_d.auditoria) {
        auto* grupo = new QGroupBox(QStringLiteral("Informacion de Auditoria"), this);
        auto* al = new QGridLayout(grupo);
        IdUsuarioCrea = Control<QLabel>(grupo, QStringLiteral("IdUsuarioCrea"));
        FechaCrea = Control<QLabel>(grupo, QStringLiteral("FechaCrea"));
        IdUsuarioModifica = Control<QLabel>(grupo, QStringLiteral("IdUsuarioModifica"));
        FechaModifica = Control<QLabel>(grupo, QStringLiteral("FechaModifica"));
        auto* l1 = RotuloFila(grupo, QStringLiteral("Generado Por:"));
        auto* l2 = RotuloFila(grupo, QStringLiteral("Ultima Modificación:"));
        al->addWidget(l1, 0, 0);
        al->addWidget(IdUsuarioCrea, 0, 1);
        al->addWidget(FechaCrea, 0, 2);
        al->addWidget(l2, 1, 0);
        al->addWidget(IdUsuarioModifica, 1, 1);
        al->addWidget(FechaModifica, 1, 2);
        al->setColumnStretch(2, 1);
        raiz->addWidget(grupo);
    }
    raiz->addStretch(1);

    auto* botones = new QHBoxLayout;
    btActualizar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btRegresar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    botones->addStretch(1);
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    raiz->addLayout(botones);
    resize(tw(m_d.tamano.width()), tw(m_d.tamano.height()));

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

QLineEdit* EditorCatalogo::caja(const QString& nombre) const { return control<QLineEdit>(nombre); }

// Resetting m_leido on load means that with leerUnaVez the record is read again after the window
// is loaded anew.
void EditorCatalogo::Cargar() { m_leido = false; }

void EditorCatalogo::Activar() {
    // A new record (-1) is never read. A stored one is read on its first activation, or on every
    // activation when leerUnaVez is false.
    if (NuevoRegistro != 0) return;
    if (m_d.leerUnaVez && m_leido) return;
    LeerRegistro();
    m_leido = true;
}

void EditorCatalogo::AlCerrar() {
    // Hands back to the named list window as Ventanas::cargada finds it, or, with no name, to
    // FormaOrigen, the window that opened this editor.
    Ventana* opener = m_d.lista.isEmpty() ? FormaOrigen.data() : Ventanas::cargada(m_d.lista);
    Devolver(opener);
}

Validacion EditorCatalogo::Vacio(const QString& campo, const QString& mensaje, const QString& titulo) {
    // The test reads the box when the save runs, not when the Validacion is built; a box holding
    // only spaces counts as empty.
    return Validacion{[this, campo] { return caja(campo)->text().trimmed().isEmpty(); }, mensaje, titulo, QString()};
}

void EditorCatalogo::LimpiarCampos() {
    QLineEdit* primero = nullptr;
    for (const CampoEditor& c : m_d.campos) {
        QLineEdit* e = caja(c.nombre);
        // The id box gets "Auto...", every other field is emptied, and the focus goes to the first
        // field that is not the id box.
        if (c.nombre == m_d.cajaId) {
            e->setText(QStringLiteral("Auto..."));
            continue;
        }
        e->clear();
        if (!primero) primero = e;
    }
    if (primero) primero->setFocus();
}

void EditorCatalogo::MostrarAuditoria(const Recordset& rs) {
    if (!m_d.auditoria) return;
    const QString na = m_d.auditoriaNA ? QStringLiteral("N/A") : QString();
    auto usuario = [&](const QString& col) {
        const Campo c = rs[col];
        return c.esNulo() ? na : c.str();
    };
    IdUsuarioCrea->setText(usuario(QStringLiteral("IdUsuarioCrea")));
    FechaCrea->setText(FechaAuditoria(rs[QStringLiteral("FechaCrea")], na));
    IdUsuarioModifica->setText(usuario(QStringLiteral("IdUsuarioModifica")));
    FechaModifica->setText(FechaAuditoria(rs[QStringLiteral("FechaModifica")], na));
}

// The default write runs the command on the session's connection and always continues; Exito then
// judges the answer.
bool EditorCatalogo::Escribir(const Command& c, Recordset& respuesta) {
    respuesta = Ejecutar(c);
    return true;
}

// Reads the answer's current row. A missing column or an empty answer gives empty text and status
// 0, so an answer with no rows is a success under every protocol. Example: under ErrnumErrdesc,
// ERRNUM 5 fails and shows ERRDESC.
bool EditorCatalogo::Exito(const Recordset& rs, QString& mensaje) const {
    auto texto = [&](const char* col) { return rs.tieneColumna(QLatin1String(col)) && !rs.vacio() ? rs[QLatin1String(col)].str() : QString(); };
    auto estado = [&](const char* col) { return rs.tieneColumna(QLatin1String(col)) && !rs.vacio() ? rs[QLatin1String(col)].entero() : 0; };
    switch (m_d.respuesta) {
    case Respuesta::ErrnumErrdesc:
        mensaje = texto("ERRDESC");
        return estado("ERRNUM") == 0;
    case Respuesta::ErrnumError:
        mensaje = texto("ERROR");
        return estado("ERRNUM") == 0;
    case Respuesta::ErrErrdesc:
        mensaje = texto("ERRDESC");
        return estado("ERR") == 0;
    case Respuesta::Errdesc:
        mensaje = texto("ERRDESC");
        return mensaje.isEmpty();
    case Respuesta::Error:
    case Respuesta::Ninguna:
        mensaje = texto("Error");
        return mensaje.isEmpty();
    }
    return true;
}

void EditorCatalogo::Grabar() {
    // Trimmed text is written back into the editable boxes before the checks, so the checks and
    // the command both see it; read-only boxes keep theirs.
    if (m_d.recortar) {
        for (const CampoEditor& c : m_d.campos) {
            QLineEdit* e = caja(c.nombre);
            if (!e->isReadOnly()) e->setText(e->text().trimmed());
        }
    }
    // The first failing check shows its message, moves the focus to its field if one is named, and
    // ends the save before anything is written.
    for (const Validacion& v : Validaciones()) {
        if (!v.falla()) continue;
        MsgBox(v.mensaje, v.titulo, MsgIcon::Information);
        if (!v.foco.isEmpty())
            if (QWidget* w = control(v.foco)) w->setFocus();
        return;
    }
    const Command cmd = Escritura();
    Recordset rs;
    // A false from Escribir ends the save without a message here; EscribirCentralPrimero has
    // already told the user in each of its false paths.
    if (!Escribir(cmd, rs)) return;
    QString mensaje;
    if (!Exito(rs, mensaje)) {
        MsgBox(mensaje, m_d.tituloError, MsgIcon::Information);
        return;
    }
    const bool nuevo = NuevoRegistro == -1;
    if (!m_d.lectorLista.isEmpty()) {
        Ventana* lista = m_d.lista.isEmpty() ? FormaOrigen.data() : Ventanas::cargada(m_d.lista);
        // The reader is found by name through Qt's meta-object system, so it must be a slot or
        // Q_INVOKABLE of the list, as Leer is. An unknown name does nothing, and DirectConnection
        // runs the reader before the step that follows.
        if (lista) QMetaObject::invokeMethod(lista, m_d.lectorLista.toUtf8().constData(), Qt::DirectConnection);
    }
    // Cerrar closes. QuedarModificando keeps an insert open through the subclass. PreguntarOtro
    // asks after an insert and clears the fields on yes, or confirms an update. Every other case
    // closes.
    switch (m_d.tras) {
    case TrasGrabar::Cerrar:
        close();
        return;
    case TrasGrabar::QuedarModificando:
        if (nuevo) {
            QuedarModificando(rs);
            return;
        }
        close();
        return;
    case TrasGrabar::PreguntarOtro:
        if (nuevo) {
            if (Preguntar(QStringLiteral("REGISTRO INGRESADO EXITOSAMENTE, DESEA INGRESAR OTRO REGISTRO?"),
                          QStringLiteral("INGRESAR?"))) {
                LimpiarCampos();
                return;
            }
        } else {
            MsgBox(QStringLiteral("REGISTRO MODIFICADO EXITOSAMENTE"), QStringLiteral("INFO"), MsgIcon::Information);
        }
        close();
        return;
    }
}

// ===================================================== double write

bool EsSucursal() { return IdAgencia != IdCentral; }

// At a branch the central connection is opened for this one command and closed again; elsewhere
// the command runs on the session's server.
Recordset PedirIdCentral(const Command& c) {
    if (!EsSucursal()) return Ejecutar(c);
    AbrirConexionCentral();
    Recordset rs = ConexionCentral.Execute(c);
    CerrarConexionCentral();
    return rs;
}

namespace {
QString ErrorDeEscritura(const Recordset& rs) {
    return rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() ? rs[QStringLiteral("Error")].str() : QString();
}
}  // namespace

// The central write runs first and the local one only after it is accepted, so a failure can leave
// a record on the central server alone but never on the branch alone.
bool EscribirCentralPrimero(const Command& c, Recordset& local, const QString& registro) {
    if (!EsSucursal()) {
        local = Ejecutar(c);
        return true;
    }
    AbrirConexionCentral();
    const Recordset central = ConexionCentral.Execute(c);
    CerrarConexionCentral();
    const QString error = ErrorDeEscritura(central);
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("Error"), MsgIcon::Information);
        return false;
    }
    // A database exception from the local write is caught and reported like a refused write, with
    // the exception's text as the reason.
    try {
        local = Ejecutar(c);
    } catch (const DbError& e) {
        AvisarSoloEnCentral(QString::fromUtf8(e.what()), registro);
        return false;
    }
    const QString errorLocal = ErrorDeEscritura(local);
    if (!errorLocal.isEmpty()) {
        AvisarSoloEnCentral(errorLocal, registro);
        return false;
    }
    return true;
}

// Example: motivo "duplicate key" with registro "El proveedor P0033" gives the reason, a blank
// line, then the sentence naming the record and asking for Grabar again; an empty reason leaves
// only that sentence.
void AvisarSoloEnCentral(const QString& motivo, const QString& registro) {
    QString texto = motivo.trimmed();
    if (!texto.isEmpty()) texto += QStringLiteral("\n\n");
    texto += registro + QStringLiteral(" quedo grabado solo en el servidor central; el servidor de esta agencia no lo tiene. "
                                       "Presione \"Grabar\" otra vez para completar la grabacion.");
    MsgBox(texto, QStringLiteral("Error"), MsgIcon::Information);
}

}  // namespace orv
