/*
 * Runs the purchase requisition workflow over two stored procedures, one for reads and one for
 * writes, each selecting its action by an option code. The filter builds a query for the list,
 * which keeps it to refresh after a confirmation. A new requisition is saved as a header and
 * opened in the editor, whose lines are added through the article picker and quantity dialog or
 * changed in that dialog. Windows are fetched by key through Ventanas, and most AlCerrar handlers
 * call Devolver on the window they came from. The NuevoRegistro flag, set and read by several of
 * these windows, decides whether the editor re-reads its header and whether the dialog inserts or
 * updates.
 */
#include "requisitions/requisiciones.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"
#include "requisitions/comun.h"

namespace orv {

using namespace requisiciones;

// Lets the hint labels act as buttons: the base press handling runs first, and only a left press
// emits clicked, so right or middle clicks on a hint do nothing.
void EtiquetaClic::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit clicked();
}

namespace {

// Date-and-time pattern passed to FormatoFecha for the list's Fecha Confirma column and the
// editor's FECHA label.
const QString kFechaHora = QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM");

// Starts a call to the read procedure with its option code; the parameter name is "Opcion" unless
// the caller passes another, as the editor does with procGet("B", "OPCION"), which sends OPCION =
// 'B'.
Command procGet(const char* opcion, const char* nombreOpcion = "Opcion") {
    return Command::proc(QStringLiteral("ruxGetRequisicionesCompra")).p(QString::fromLatin1(nombreOpcion), opcion);
}
// Same for the write procedure, whose default parameter name is "OPCION"; ConfirmarRequisicion and
// the notes window override it with "Opcion".
Command procSet(const char* opcion, const char* nombreOpcion = "OPCION") {
    return Command::proc(QStringLiteral("ruxSetRequisicionesCompra")).p(QString::fromLatin1(nombreOpcion), opcion);
}

// A date of a result as the lists show it; a null shows empty.
QString fechaTexto(const Campo& c, const QString& formato) {
    // Checks for null first, so a row without a date shows a blank cell in the list and a blank
    // label in the editor.
    return c.esNulo() ? QString() : FormatoFecha(c.fechaHora(), formato);
}

frmMov_ReqData* editor() { return Ventanas::obtener<frmMov_ReqData>(kEditor); }

}  // namespace

// ---------------------------------------------------------------- list

frmMov_RequisicionesCon::frmMov_RequisicionesCon() : Ventana(kLista) {
    setWindowTitle(QStringLiteral("Requerimiento de Compra"));
    resize(tw(11400), tw(6600));
    Toolbar1 = Nombrado(new Toolbar(QStringLiteral("Toolbar1"), this), QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    using SP = QStyle::StandardPixmap;
    // The second argument of each button is the key the ButtonClick handler below switches on.
    Toolbar1->AgregarBoton(QStringLiteral("Filtro"), QStringLiteral("F"), QString(), style()->standardIcon(SP::SP_FileDialogContentsView));
    Toolbar1->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("N"), QString(), style()->standardIcon(SP::SP_FileIcon));
    Toolbar1->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"), QString(), style()->standardIcon(SP::SP_FileDialogStart));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"), QString(), style()->standardIcon(SP::SP_TrashIcon));
    Toolbar1->AgregarBoton(QStringLiteral("Confirmar"), QStringLiteral("Con"),
                           QStringLiteral("Confirma orden para el Dpto. de Compras"), style()->standardIcon(SP::SP_DialogApplyButton));
    Toolbar1->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"), QStringLiteral("Menu Principal"),
                           style()->standardIcon(SP::SP_DialogCloseButton));
    Toolbar1->setGeometry(0, 0, width(), tw(800));

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(10);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setSeleccionPorFila(true);
    // Column 0 is the fixed selector column and stays blank; column 1 (Interno) holds the
    // requisition number and column 8 (Estado) its state, which ModificarRequisicion and
    // ConfirmarRequisicion read back by index, so moving a title here means changing those indexes
    // too.
    const char* const titulos[] = {"", "Interno", "Tipo", "Requerimiento", "Fecha", "Pais", "Comprador", "Usuario", "Estado", "Fecha Confirma"};
    for (int c = 0; c < 10; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        vsData->setColDataType(c, TipoDato::Texto);
    }
    vsData->setColWidth(0, 240);
    vsData->setGeometry(tw(60), tw(860), width() - tw(120), height() - tw(920));

    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& key) {
        if (key == QLatin1String("F")) {
            if (Ventana* f = Ventanas::obtener(kFiltro)) f->Mostrar();
        } else if (key == QLatin1String("N")) {
            NuevoRegistro = -1;
            if (Ventana* n = Ventanas::obtener(kNueva)) n->Mostrar();
        } else if (key == QLatin1String("M")) {
            ModificarRequisicion();
        } else if (key == QLatin1String("Con")) {
            ConfirmarRequisicion();
        } else if (key == QLatin1String("S")) {
            close();
        }
        // "E": requisitions are not deleted.
    });
}

// Opens empty: only the title row, with columns 1 to the last fitted to their titles, until the
// filter window fills it through GetReqCompra.
void frmMov_RequisicionesCon::Cargar() {
    vsData->setRows(1);
    vsData->AutoSize(1, vsData->Cols() - 1);
}

// Closing the list brings back the main menu.
void frmMov_RequisicionesCon::AlCerrar() { MostrarMenu(); }

void frmMov_RequisicionesCon::GetReqCompra(const Command& consulta) {
    // Kept so ConfirmarRequisicion can rerun the same query and show the new state.
    m_ultimaConsulta = consulta;
    vsData->setRows(1);
    const Recordset rs = Ejecutar(consulta);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // One string per grid column; index 0 is a blank placeholder that the copy loop below
        // skips.
        const QStringList celdas{QString(),
                                 rs.valor(r, "Numero").str(),
                                 rs.valor(r, "Tipo").str(),
                                 rs.valor(r, "ReqNo").str(),
                                 fechaTexto(rs.valor(r, "Fecha"), QStringLiteral("dd-MMM-yyyy")),
                                 rs.valor(r, "IdPais").str(),
                                 rs.valor(r, "Comprador").str(),
                                 rs.valor(r, "IdUsuario").str(),
                                 rs.valor(r, "Estado").str(),
                                 fechaTexto(rs.valor(r, "Fecha_Envio"), kFechaHora)};
        // Rows are appended one at a time: with only the title row, Rows() is 1, so the record
        // goes to row 1 and the grid grows to 2 rows.
        const int fila = vsData->Rows();
        vsData->setRows(fila + 1);
        for (int c = 1; c < celdas.size(); ++c) vsData->setTextMatrix(fila, c, celdas[c]);
    }
    // Puts the cursor on the first record when there is one, so Modificar and Confirmar act on it
    // without a click.
    if (vsData->Rows() > 1) vsData->setRow(1);
    vsData->AutoSize(1, vsData->Cols() - 1);
}

int frmMov_RequisicionesCon::filaActual() const {
    // Gives -1 when the grid has no records or the cursor sits on the title row (Row() 0), so
    // callers bail out with one check.
    const int r = vsData->Row();
    return (vsData->Rows() > 1 && r >= 1) ? r : -1;
}

void frmMov_RequisicionesCon::ModificarRequisicion() {
    const int r = filaActual();
    if (r < 0) return;
    frmMov_ReqData* ed = editor();
    if (!ed) return;
    ed->Numero->setText(vsData->TextMatrix(r, 1));
    // Makes the editor's Activar read this requisition's header before showing its lines.
    NuevoRegistro = -1;
    // The editor's Tag gets the first letter of Estado, the same kind of code
    // frmMov_ReqNew::Grabar sets to "P" for a new requisition.
    ed->Tag = vsData->TextMatrix(r, 8).left(1);
    ed->Mostrar();
}

void frmMov_RequisicionesCon::ConfirmarRequisicion() {
    const int r = filaActual();
    // Only rows whose Estado is exactly "P" can be confirmed; other rows, or no row, return
    // without a message.
    if (r < 0 || vsData->TextMatrix(r, 8) != QLatin1String("P")) return;
    if (MsgBox(QStringLiteral("Desea confirmar el requerimiento, esta operacion no tiene reversion?"),
               QStringLiteral("Confirmar?"), MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const QVariant numero = Bare(vsData->TextMatrix(r, 1));
    // Option 03, sent under "Opcion", returns the mail text in a Body column.
    const Recordset cuerpo = Ejecutar(procSet("03", "Opcion").p(QStringLiteral("Numero"), numero));
    QString body;
    // Pieces from every row are joined in order; no rows, or only empty pieces, skip the mail step
    // entirely.
    for (int i = 0; i < cuerpo.RecordCount(); ++i) body += cuerpo.valor(i, "Body").str();
    if (!body.isEmpty()) {
        // The requisition is confirmed now: a failure from here on must not
        // pass in silence.
        try {
            AbrirConexion();
            // Option 08 lists the recipients, one EMAIL per row; each gets its own queued mail
            // row, with the address used as both TO_MAIL and TO_NAME.
            const Recordset destinos = Conexion.Execute(procGet("08").p(QStringLiteral("Numero"), numero));
            for (int i = 0; i < destinos.RecordCount(); ++i) {
                const QString email = destinos.valor(i, "EMAIL").str();
                // Values are bound to the ? placeholders in order: email, email, body.
                Conexion.Execute(Command::sql(
                    QStringLiteral("INSERT INTO SISTEMA_RUX.dbo.WEB_MAIL_QUERYS(TO_MAIL,TO_NAME,SUBJECT,BODY) "
                                   "VALUES(?,?,'Requerimiento de Compra',?) "),
                    {email, email, body}));
            }
            CerrarConexion();
        } catch (const DbError& e) {
            // The connection is closed on this path as on the normal one, before the message is
            // shown.
            CerrarConexion();
            MsgError(QStringLiteral("El requerimiento quedo confirmado, pero el aviso por correo no se pudo encolar: ") +
                     e.texto());
        }
    }
    // Reruns the stored query so the confirmed row shows the state the server now holds.
    if (m_ultimaConsulta) GetReqCompra(*m_ultimaConsulta);
}

// ---------------------------------------------------------------- filter

frmMov_RequisicionesFiltro::frmMov_RequisicionesFiltro() : Ventana(kFiltro) {
    setWindowTitle(QStringLiteral("Aplicar Filtro"));
    setFixedSize(tw(5400), tw(3900));
    setEnterComoTab(true);
    // Every combo is list-only and copies column 1 of the chosen item, its id, into its tag on
    // each ItemChange; Filtrar sends those tags, never the visible text.
    auto combo = [this](const QString& nombre, const QString& caption, int y) {
        Rotulo(this, caption, 120, y + 30, 1400);
        auto* c = new DataCombo(nombre, this);
        c->setGeometry(tw(1560), tw(y), tw(3600), tw(330));
        c->setSoloLista(true);
        on(c, &DataCombo::ItemChange, [c] { SetTag(c, c->Columns(1)); });
        return c;
    };
    IdComprador = combo(QStringLiteral("IdComprador"), QStringLiteral("Comprador:"), 150);
    IdUsuario = combo(QStringLiteral("IdUsuario"), QStringLiteral("Usuario:"), 600);
    IdPais = combo(QStringLiteral("IdPais"), QStringLiteral("Pais:"), 1050);
    Estado = combo(QStringLiteral("Estado"), QStringLiteral("Estado:"), 1500);
    auto fecha = [this](const QString& nombre, const QString& caption, int y) {
        Rotulo(this, caption, 120, y + 30, 1400);
        auto* m = new MaskedEdit(nombre, this);
        m->setMask(QStringLiteral("##/##/####"));
        m->setGeometry(tw(1560), tw(y), tw(1500), tw(330));
        SeleccionarAlEnfocar(m);
        return m;
    };
    FInicial = fecha(QStringLiteral("FInicial"), QStringLiteral("Fecha Inicial:"), 1950);
    FFinal = fecha(QStringLiteral("FFinal"), QStringLiteral("Fecha Final:"), 2400);
    btActualizar = Nombrado(new QPushButton(QStringLiteral("Filtrar"), this), QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(2400), tw(3000), tw(1300), tw(450));
    btRegresar = Nombrado(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(3840), tw(3000), tw(1300), tw(450));
    on(btActualizar, &QPushButton::clicked, [this] { Filtrar(); });
    on(btRegresar, &QPushButton::clicked, [this] { Descargar(); });
}

void frmMov_RequisicionesFiltro::Cargar() {
    auto conTodos = [](DataCombo* c, const QString& id) {
        c->AddItem(QStringLiteral("Todos;") + id);
        c->setText(QStringLiteral("Todos"));
        SetTag(c, id);
    };
    LlenarComboLista(IdPais, QStringLiteral("Nombre"), QStringLiteral("IdAgencia"), procGet("04"));
    conTodos(IdPais, QStringLiteral("**"));
    LlenarComboLista(IdComprador, QStringLiteral("Nombre"), QStringLiteral("IdUsuario"), procGet("02"));
    conTodos(IdComprador, QStringLiteral("**"));
    LlenarComboLista(IdUsuario, QStringLiteral("Nombre"), QStringLiteral("IdUsuario"), procGet("03"));
    conTodos(IdUsuario, QStringLiteral("**"));
    // Estado ends with three choices: P from this one-row query, C added below, and the "*"
    // wildcard, one star where the other combos use two.
    LlenarComboLista(Estado, QStringLiteral("Descripcion"), QStringLiteral("Estado"),
                     Command::sql(QStringLiteral("Select 'P' As Estado, 'En Proceso' As Descripcion")));
    Estado->AddItem(QStringLiteral("Confirmado;C"));
    conTodos(Estado, QStringLiteral("*"));
    const QDate hoy = QDate::currentDate();
    // Default range is the current month up to today: FInicial gets "01" followed by the month and
    // year digits, FFinal today's day, month and year, both typed into the ##/##/#### mask without
    // slashes.
    FInicial->setText(QStringLiteral("01") + hoy.toString(QStringLiteral("MMyyyy")));
    FFinal->setText(hoy.toString(QStringLiteral("ddMMyyyy")));
}

void frmMov_RequisicionesFiltro::Filtrar() {
    // Dates are checked in order, start first; each failure shows a message, focuses the field to
    // correct and sends nothing. Equal dates pass, so a one-day range is allowed.
    const QDate inicial = FInicial->Fecha();
    if (!inicial.isValid()) {
        MsgError(QStringLiteral("Ingrese una fecha inicial válida"));
        FInicial->setFocus();
        return;
    }
    const QDate final_ = FFinal->Fecha();
    if (!final_.isValid()) {
        MsgError(QStringLiteral("Ingrese una fecha final válida"));
        FFinal->setFocus();
        return;
    }
    if (inicial > final_) {
        MsgError(QStringLiteral("La fecha final debe ser mayor o igual a la inicial"));
        FFinal->setFocus();
        return;
    }
    // Builds option 05 from the four combo tags, ids or wildcards, and the two validated dates.
    const Command consulta = procGet("05")
                                 .p(QStringLiteral("IdComprador"), orv::Tag(IdComprador))
                                 .p(QStringLiteral("IdUsuario"), orv::Tag(IdUsuario))
                                 .p(QStringLiteral("IdPais"), orv::Tag(IdPais))
                                 .p(QStringLiteral("Estado"), orv::Tag(Estado))
                                 .p(QStringLiteral("FInicial"), inicial)
                                 .p(QStringLiteral("Ffinal"), final_);
    // The list runs the query and keeps it; the filter closes afterwards even if the list could
    // not be obtained.
    if (auto* lista = Ventanas::obtener<frmMov_RequisicionesCon>(kLista)) lista->GetReqCompra(consulta);
    Descargar();
}

void frmMov_RequisicionesFiltro::AlCerrar() {
    // Returns to the list only if it is already loaded.
    if (Ventana* lista = Ventanas::cargada(kLista)) Devolver(lista);
}

// ---------------------------------------------------------------- new requisition

namespace {
// The first character of each entry is the type code Grabar sends as TIPO; the rest is only shown.
const char* const kTipos[] = {
    "I - REQUERIMIENTO DE IMPORTACION DIRECTA - COMPRA A PROVEEDOR INTERNACIONAL",
    "L - REQUERIMIENTO DE COMPRA LOCAL - COMPRA A PROVEEDOR LOCAL",
    "E - REQUERIMIENTO DE EXPORTACION - ENVIO DE GUATEMALA A CENTRO AMERICA",
};
}  // namespace

frmMov_ReqNew::frmMov_ReqNew() : Ventana(kNueva) {
    setWindowTitle(QStringLiteral("Nueva Requisicion"));
    setFixedSize(tw(8400), tw(5200));
    setEnterComoTab(true);
    auto valor = [this](const QString& nombre, const QString& caption, int y) {
        Rotulo(this, caption, 120, y, 1800);
        auto* l = Nombrado(new QLabel(this), nombre);
        l->setGeometry(tw(2000), tw(y), tw(6200), tw(300));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    Numero = valor(QStringLiteral("Numero"), QStringLiteral("NUMERO:"), 150);
    Fecha = valor(QStringLiteral("Fecha"), QStringLiteral("FECHA Y HORA:"), 540);
    Por = valor(QStringLiteral("Por"), QStringLiteral("REQUERIDA POR:"), 930);
    auto combo = [this](const QString& nombre, const QString& caption, int y) {
        Rotulo(this, caption, 120, y + 30, 1800);
        auto* c = new DataCombo(nombre, this);
        c->setGeometry(tw(2000), tw(y), tw(6200), tw(330));
        c->setSoloLista(true);
        on(c, &DataCombo::ItemChange, [c] { SetTag(c, c->Columns(1)); });
        return c;
    };
    IdComprador = combo(QStringLiteral("IdComprador"), QStringLiteral("DIRIGIDA A:"), 1320);
    IdPais = combo(QStringLiteral("IdPais"), QStringLiteral("PAIS:"), 1740);
    Rotulo(this, QStringLiteral("TIPO:"), 120, 2190, 1800);
    TIPO = Nombrado(new QComboBox(this), QStringLiteral("TIPO"));
    TIPO->setGeometry(tw(2000), tw(2160), tw(6200), tw(330));
    on(TIPO, &QComboBox::currentIndexChanged, [this] { TIPO->setToolTip(TIPO->currentText()); });
    Rotulo(this, QStringLiteral("NOTAS:"), 120, 2610, 1800);
    Notas = Nombrado(new QPlainTextEdit(this), QStringLiteral("Notas"));
    Notas->setGeometry(tw(2000), tw(2580), tw(6200), tw(1500));
    Notas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Caps notes at 500 characters: a paste of 600 leaves the first 500 and the cursor at the end;
    // setPlainText raises textChanged again, but then the size is 500 and nothing more happens.
    connect(Notas, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Notas->toPlainText();
        if (t.size() > 500) {
            Notas->setPlainText(t.left(500));
            Notas->moveCursor(QTextCursor::End);
        }
    });
    btActualizar = Nombrado(new QPushButton(QStringLiteral("Grabar"), this), QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(5400), tw(4350), tw(1300), tw(450));
    btRegresar = Nombrado(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(6900), tw(4350), tw(1300), tw(450));
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { Descargar(); });
}

void frmMov_ReqNew::Cargar() {
    // The number is assigned by the server on save, read back in Grabar; until then only this
    // placeholder shows.
    Numero->setText(QStringLiteral(" AUTO..."));
    Fecha->setText(QLatin1Char(' ') + FormatoFecha(FechaServidor(), QStringLiteral("dd-MMM-yyyy  HH:MM:SS AMPM")));
    QString nombre;
    // The user's name is read from panel 1 of the main menu's status bar; if the menu is not
    // loaded the line ends in " - " with nothing after it.
    if (auto* menu = dynamic_cast<frmMenu*>(Ventanas::cargada(QStringLiteral("frmMenu"))))
        nombre = menu->SBMain->Panel(1);
    Por->setText(QLatin1Char(' ') + UsuarioActual.trimmed() + QStringLiteral(" - ") + nombre);
    for (const char* t : kTipos) TIPO->addItem(QString::fromLatin1(t));
    TIPO->setCurrentIndex(0);
    TIPO->setToolTip(TIPO->currentText());
    LlenarComboLista(IdComprador, QStringLiteral("Nombre"), QStringLiteral("IdUsuario"),
                     Command::sql(QStringLiteral("Select IdUsuario, Nombre From Usuarios Where IdUsuario In(Select IdUsuario "
                                                 "From Compradores Where Estado='A') Order By Nombre")));
    LlenarComboLista(IdPais, QStringLiteral("Nombre"), QStringLiteral("IdAgencia"),
                     Command::sql(QStringLiteral("Select IdAgencia, Nombre From Agencias")));
    // 0 means nothing saved yet, which is what lets AlCerrar return to the list when the user
    // leaves with Salir.
    NuevoRegistro = 0;
}

void frmMov_ReqNew::Grabar() {
    // Buyer and country must both have a tag, that is a chosen item; an empty tag stops with a
    // message and focus on that combo.
    if (orv::Tag(IdComprador).isEmpty()) {
        MsgError(QStringLiteral("Debe seleccionar un comprador"));
        IdComprador->setFocus();
        return;
    }
    if (orv::Tag(IdPais).isEmpty()) {
        MsgError(QStringLiteral("Debe seleccionar un pais"));
        IdPais->setFocus();
        return;
    }
    // Set before saving so that Descargar below skips the return to the list in AlCerrar, and the
    // editor's Activar reads the new header.
    NuevoRegistro = -1;
    const Recordset rs = Ejecutar(procSet("01")
                                      .p(QStringLiteral("IDCOMPRADOR"), orv::Tag(IdComprador))
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                                      .p(QStringLiteral("NOTAS"), Notas->toPlainText())
                                      .p(QStringLiteral("TIPO"), TIPO->currentText().left(1))
                                      .p(QStringLiteral("IdPais"), orv::Tag(IdPais)));
    frmMov_ReqData* ed = editor();
    if (!ed) return;
    // The new number comes from the NUMERO column of the result; with no row the editor gets an
    // empty number.
    ed->Numero->setText(rs.vacio() ? QString() : rs["NUMERO"].str());
    // Same code the list's Estado column uses for En Proceso, set here since the new requisition
    // has no list row to read it from.
    ed->Tag = QStringLiteral("P");
    ed->Mostrar();
    Descargar();
}

void frmMov_ReqNew::AlCerrar() {
    // Any value other than 0, as after Grabar, means the editor took over and the list must not
    // get focus.
    if (NuevoRegistro != 0) return;
    if (Ventana* lista = Ventanas::cargada(kLista)) Devolver(lista);
}

// ---------------------------------------------------------------- editor

namespace {
// The order is the index PulsarPista switches on: 0 add, 1 delete, 2 modify, 3 Esc, 4 notes, 5
// F12.
const char* const kPistas[] = {
    " [Ins] o [Insert]  Agregar un artículo",
    " [Del] o [Supr]  Eliminar artículo",
    " [Enter]  Modificar Linea",
    " [Esc] o [Escape]  Salir",
    " [F10] Ver / Modificar Observaciones",
    " [F12] Actualizar Inventario",
};
}  // namespace

frmMov_ReqData::frmMov_ReqData() : Ventana(kEditor) {
    setWindowTitle(QStringLiteral("Requisiciones de Producto"));
    setFixedSize(tw(12000), tw(7800));
    auto valor = [this](const QString& nombre, const QString& caption, int x, int y, int w) {
        Rotulo(this, caption, x, y, 1700);
        auto* l = Nombrado(new QLabel(this), nombre);
        l->setGeometry(tw(x + 1700), tw(y), tw(w), tw(300));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    Numero = valor(QStringLiteral("Numero"), QStringLiteral("NUMERO:"), 120, 150, 1500);
    Fecha = valor(QStringLiteral("Fecha"), QStringLiteral("FECHA:"), 3500, 150, 3000);
    Comprador = valor(QStringLiteral("Comprador"), QStringLiteral("DIRIGIDA A:"), 120, 540, 4400);
    Usuario = valor(QStringLiteral("Usuario"), QStringLiteral("REQUERIDA POR:"), 6300, 540, 3900);

    lvData = new ListView(QStringLiteral("lvData"), this);
    // Column 0 holds the hidden line id (IDTABLA) that delete and update send; its width is 0 so
    // it stays out of sight.
    lvData->AgregarColumna(QStringLiteral("IDTABLA"), 0);
    lvData->AgregarColumna(QStringLiteral("CODIGO"), 1200);
    lvData->AgregarColumna(QStringLiteral("ARTICULO"), 3600);
    lvData->AgregarColumna(QStringLiteral("PRESENTACION"), 2000);
    lvData->AgregarColumna(QStringLiteral("PROVEEDOR"), 2400);
    lvData->AgregarColumna(QStringLiteral("CANTIDAD"), 1400, QString(), Qt::AlignRight);
    lvData->setGeometry(tw(120), tw(960), tw(11760), tw(4500));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setGeometry(tw(120), tw(5580), tw(9600), tw(2040));
    panel->setFrameShape(QFrame::Box);
    Pintar(panel, 0x00C0FFFF);
    auto* instruccion = new QLabel(QStringLiteral("LOS NOMBRES ENTRE CORCHETES [ ] SON TECLAS DEL TECLADO"), panel);
    instruccion->setObjectName(QStringLiteral("Label5"));
    instruccion->setGeometry(tw(60), tw(30), tw(9400), tw(280));
    QFont negrita = instruccion->font();
    negrita.setBold(true);
    instruccion->setFont(negrita);
    for (int i = 0; i < 6; ++i) {
        KeyMenu[i] = new EtiquetaClic(QString::fromUtf8(kPistas[i]), panel);
        KeyMenu[i]->setObjectName(QStringLiteral("KeyMenu_%1").arg(i));
        // Three hints per column, 520 apart: e.g. i = 4 goes to the right column (x 4800) and the
        // second row, y 380 + 1 * 520 = 900.
        KeyMenu[i]->setGeometry(tw(i < 3 ? 60 : 4800), tw(380 + (i % 3) * 520), tw(4600), tw(420));
        KeyMenu[i]->setCursor(Qt::PointingHandCursor);
        on(KeyMenu[i], &EtiquetaClic::clicked, [this, i] { PulsarPista(i); });
    }
    cSalida = Nombrado(new QPushButton(QStringLiteral("Salida"), this), QStringLiteral("cSalida"));
    cSalida->setGeometry(tw(10200), tw(7020), tw(1680), tw(600));
    on(cSalida, &QPushButton::clicked, [this] { Descargar(); });
}

void frmMov_ReqData::Activar() {
    // NuevoRegistro is -1 after ModificarRequisicion or frmMov_ReqNew::Grabar, and still after a
    // visit to the picker, since AgregarArticulo set it; in each case the header is re-read and
    // the flag reset to 0, so a later ModificarLinea makes the quantity dialog update instead of
    // insert.
    if (NuevoRegistro == -1) {
        const Recordset rs = Ejecutar(procGet("B", "OPCION").p(QStringLiteral("NUMERO"), Bare(Numero->text())));
        if (!rs.vacio()) {
            Fecha->setText(fechaTexto(rs["FECHA_INICIO"], kFechaHora));
            Usuario->setText(rs["USUARIO"].str());
            Comprador->setText(rs["COMPRADOR"].str());
        }
        NuevoRegistro = 0;
    }
    // Lines are reloaded on every activation, so a return from the line dialog or the picker shows
    // what was saved.
    GetDetalleRequisicion();
}

void frmMov_ReqData::GetDetalleRequisicion() {
    lvData->Clear();
    const Recordset rs = Ejecutar(procGet("C", "OPCION").p(QStringLiteral("NUMERO"), Bare(Numero->text())));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDTABLA").str(),
                            {rs.valor(r, "IDARTICULO").str(), rs.valor(r, "ARTICULO").str(),
                             rs.valor(r, "Presentacion").str(), rs.valor(r, "Proveedor").str(),
                             FormatoNumero(rs.valor(r, "CANTIDAD").num(), QStringLiteral("##,##0.00"))});
    AutoAjustarColumnas(lvData);
    // AutoAjustarColumnas would widen the hidden id column, so it is set back to 0 afterwards.
    lvData->setAnchoColumna(0, 0);
    EnsancharEncabezados(lvData);  // short codes and quantities would cut "CODIGO" and "CANTIDAD"
}

void frmMov_ReqData::AlCerrar() {
    if (Ventana* lista = Ventanas::cargada(kLista)) Devolver(lista);
}

bool frmMov_ReqData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Insert and F10 act wherever the focus is; Delete and Enter only when the line list has it.
    // Keys it does not act on return false.
    const bool enLista = focusWidget() == lvData;
    if (fase == FaseTecla::Arriba) {
        switch (e->key()) {
        case Qt::Key_Insert: AgregarArticulo(); return true;
        case Qt::Key_F10: VerNotas(); return true;
        case Qt::Key_Delete:
            if (!enLista) return false;
            EliminarLinea();
            return true;
        default: return false;
        }
    }
    // Enter is taken on the other phase, FaseTecla::Abajo, the one the picker and the quantity
    // dialog also use for Enter.
    if (fase == FaseTecla::Abajo && enLista && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        ModificarLinea();
        return true;
    }
    return false;
}

void frmMov_ReqData::PulsarPista(int indice) {
    // A requisition that is not editable still lets the notes hint (index 4) through; VerNotas
    // then disables saving. Indexes 3 and 5 do nothing.
    if (!editable() && indice != 4) return;
    switch (indice) {
    case 0: AgregarArticulo(); break;
    case 1: EliminarLinea(); break;
    case 2: ModificarLinea(); break;
    case 4: VerNotas(); break;
    default: break;  // Esc and F12 have no action
    }
}

void frmMov_ReqData::AgregarArticulo() {
    if (!editable()) return;
    // -1 tells the quantity dialog to insert a new line rather than update the selected one.
    NuevoRegistro = -1;
    AbrirHija(Ventanas::obtener(kPicker));
}

void frmMov_ReqData::EliminarLinea() {
    if (!editable() || lvData->ListItems() == 0 || !lvData->selectedItem()) return;
    // Deletes by the hidden line id, with no confirmation.
    Ejecutar(procSet("D").p(QStringLiteral("IDTABLA"), Bare(lvData->selectedItem()->text(0))));
    // What the server kept is what the list shows.
    GetDetalleRequisicion();
}

void frmMov_ReqData::ModificarLinea() {
    // Leaves NuevoRegistro as Activar set it, 0, so the dialog's GrabarLinea updates the selected
    // line through option C.
    if (!editable() || lvData->ListItems() == 0 || !lvData->selectedItem()) return;
    auto* dlg = Ventanas::obtener<frmMov_ReqArtData>(kLinea);
    if (!dlg) return;
    const QTreeWidgetItem* it = lvData->selectedItem();
    dlg->IdArticulo->setText(ListView::SubItem(it, 1));
    dlg->Descripcion->setText(ListView::SubItem(it, 2));
    dlg->Presentacion->setText(ListView::SubItem(it, 3));
    dlg->Proveedor->setText(ListView::SubItem(it, 4));
    // The displayed quantity is parsed and formatted again, e.g. the text "1,250.00" becomes 1250
    // and then "1,250.00" in the dialog's box.
    dlg->CANTIDAD->setText(FormatoNumero(ValNumero(ListView::SubItem(it, 5)), QStringLiteral("##,##0.00")));
    AbrirHija(dlg);
}

void frmMov_ReqData::VerNotas() {
    auto* notas = Ventanas::obtener<frmMov_RequisicionesNotas>(kNotas);
    if (!notas) return;
    // Only a read-only requisition disables the notes' save button; the number goes in the notes
    // window's Tag, which its Activar and Grabar send as Numero.
    if (!editable()) notas->btActualizar->setEnabled(false);
    notas->Tag = Numero->text();
    AbrirHija(notas);
}

// ---------------------------------------------------------------- picker

frmMov_ReqArtCon::frmMov_ReqArtCon() : Ventana(kPicker) {
    setWindowTitle(QStringLiteral("Agregar artículos"));
    // Title bar only, with no close button, so the picker is left through Esc in the search box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(tw(11000), tw(6000));
    Articulo = Nombrado(new QLineEdit(this), QStringLiteral("Articulo"));
    Articulo->setMaxLength(100);
    Articulo->setGeometry(tw(120), tw(120), tw(10760), tw(360));
    FiltrarTeclas(Articulo, {Filtro::Mayusculas});
    SeleccionarAlEnfocar(Articulo);
    lvArticulos = new ListView(QStringLiteral("lvArticulos"), this);
    lvArticulos->AgregarColumna(QStringLiteral("IdPresentacion"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Codigo"), 1200);
    lvArticulos->AgregarColumna(QStringLiteral("Articulo"), 4000);
    lvArticulos->AgregarColumna(QStringLiteral("Presentacion"), 2200);
    lvArticulos->AgregarColumna(QStringLiteral("Proveedor"), 3000);
    lvArticulos->setGeometry(tw(120), tw(600), tw(10760), tw(4800));
    Label2 = Nombrado(new QLabel(QStringLiteral("[F2] - Consultar Existencias    [F3] - Requerimientos   [Enter] Seleccionar "
                                                "producto y adicionar a requerimiento."),
                                 this),
                      QStringLiteral("Label2"));
    Label2->setGeometry(tw(120), tw(5520), tw(10760), tw(300));

    // Keys in the search box: Enter searches and Esc closes the picker; the Down key, on the other
    // phase, moves into the results.
    alTecla(Articulo, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            BuscarArticulos();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Descargar();
            return true;
        }
        return false;
    });
    alTecla(Articulo, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down) return false;
        lvArticulos->setFocus();
        return true;
    });
    // In the results Esc goes back to the search box instead of closing, Enter opens the quantity
    // dialog for the selected article and F2 calls ConsultarExistencias.
    alTecla(lvArticulos, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            Articulo->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            AbrirLinea();
            return true;
        }
        return false;
    });
    alTecla(lvArticulos, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F2) return false;
        ConsultarExistencias();
        return true;
    });
}

void frmMov_ReqArtCon::BuscarArticulos() {
    lvArticulos->Clear();
    // Option 06 searches by the typed text as CONSULTA; an empty box is sent as an empty string.
    const Recordset rs = Ejecutar(procGet("06", "OPCION").p(QStringLiteral("CONSULTA"), Articulo->text()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvArticulos->AgregarItem(rs.valor(r, "IdPresentacion").str(),
                                 {rs.valor(r, "IDARTICULO").str(), rs.valor(r, "Articulo").str(),
                                  rs.valor(r, "Presentacion").str(), rs.valor(r, "Proveedor").str()});
    AutoAjustarColumnas(lvArticulos);
    lvArticulos->setAnchoColumna(0, 0);
    EnsancharEncabezados(lvArticulos);
}

void frmMov_ReqArtCon::AbrirLinea() {
    const QTreeWidgetItem* it = lvArticulos->selectedItem();
    if (lvArticulos->ListItems() == 0 || !it) return;
    auto* dlg = Ventanas::obtener<frmMov_ReqArtData>(kLinea);
    if (!dlg) return;
    // -1 makes GrabarLinea insert, and makes the dialog's AlCerrar return here or close the
    // picker.
    NuevoRegistro = -1;
    dlg->IdArticulo->setText(ListView::SubItem(it, 1));
    dlg->Descripcion->setText(ListView::SubItem(it, 2));
    dlg->Presentacion->setText(ListView::SubItem(it, 3));
    // The presentation id travels as the Presentacion label's tag; GrabarLinea reads it back for
    // the insert.
    SetTag(dlg->Presentacion, it->text(0));
    dlg->Proveedor->setText(ListView::SubItem(it, 4));
    AbrirHija(dlg);
}

void frmMov_ReqArtCon::AlCerrar() {
    // Hands focus back to the editor, whose Activar then reloads the lines.
    if (Ventana* ed = Ventanas::cargada(kEditor)) Devolver(ed);
}

// ---------------------------------------------------------------- line dialog

frmMov_ReqArtData::frmMov_ReqArtData() : Ventana(kLinea) {
    setWindowTitle(QStringLiteral("Ingrese cantidad a operar"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(tw(7200), tw(2700));
    auto valor = [this](const QString& nombre, const QString& caption, int y) {
        Rotulo(this, caption, 120, y, 1400);
        auto* l = Nombrado(new QLabel(this), nombre);
        l->setGeometry(tw(1560), tw(y), tw(5500), tw(300));
        return l;
    };
    IdArticulo = valor(QStringLiteral("IdArticulo"), QStringLiteral("Codigo:"), 150);
    Descripcion = valor(QStringLiteral("Descripcion"), QStringLiteral("Articulo:"), 540);
    Presentacion = valor(QStringLiteral("Presentacion"), QStringLiteral("Presentacion:"), 930);
    Proveedor = valor(QStringLiteral("Proveedor"), QStringLiteral("Proveedor:"), 1320);
    Rotulo(this, QStringLiteral("Cantidad:"), 120, 1770, 1400);
    CANTIDAD = Nombrado(new QLineEdit(this), QStringLiteral("CANTIDAD"));
    CANTIDAD->setGeometry(tw(1560), tw(1710), tw(2200), tw(360));
    CANTIDAD->setAlignment(Qt::AlignRight);
    CANTIDAD->setMaxLength(15);
    FiltrarTeclas(CANTIDAD, {Filtro::Decimal});
    SeleccionarAlEnfocar(CANTIDAD);
}

void frmMov_ReqArtData::Activar() {
    // Focus and selection on each activation so a typed quantity replaces the one shown.
    CANTIDAD->setFocus();
    CANTIDAD->selectAll();
}

bool frmMov_ReqArtData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    if (fase != FaseTecla::Abajo || focusWidget() != CANTIDAD) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        GrabarLinea();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Descargar();
        return true;
    }
    return false;
}

void frmMov_ReqArtData::GrabarLinea() {
    const double cantidad = ValNumero(CANTIDAD->text());
    // Written as !(x > 0) so zero, negatives and NaN all fail; the dialog stays open.
    if (!(cantidad > 0)) {
        MsgBox(QStringLiteral("LA CANTIDAD DEBE SER MAYOR A CERO"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    frmMov_ReqData* ed = editor();
    // Insert (option B) when the line came from the picker, with the presentation id from the tag;
    // otherwise update (option C) of the editor's selected line by its hidden id.
    if (NuevoRegistro == -1) {
        Ejecutar(procSet("B")
                     .p(QStringLiteral("NUMERO"), Bare(ed->Numero->text()))
                     .p(QStringLiteral("IDARTICULO"), IdArticulo->text())
                     .p(QStringLiteral("IDPRESENTACION"), Bare(orv::Tag(Presentacion)))
                     .p(QStringLiteral("CANTIDAD"), cantidad));
    } else {
        const QTreeWidgetItem* it = ed->lvData->selectedItem();
        Ejecutar(procSet("C")
                     .p(QStringLiteral("IDTABLA"), Bare(it ? it->text(0) : QString()))
                     .p(QStringLiteral("CANTIDAD"), cantidad));
    }
    // Set before Descargar because AlCerrar reads it to decide whether the picker closes too.
    m_grabada = true;
    Descargar();
}

void frmMov_ReqArtData::AlCerrar() {
    Ventana* picker = Ventanas::cargada(kPicker);
    // After an insert the picker closes as well, and its own AlCerrar returns to the editor; after
    // Esc the user goes back to the picker to choose another article. Modifications return to the
    // editor directly.
    if (NuevoRegistro == -1 && picker) {
        if (m_grabada)
            picker->Descargar();  // it gives the editor back
        else
            Devolver(picker);
        return;
    }
    if (Ventana* ed = Ventanas::cargada(kEditor)) Devolver(ed);
}

// ---------------------------------------------------------------- notes

frmMov_RequisicionesNotas::frmMov_RequisicionesNotas() : Ventana(kNotas) {
    setWindowTitle(QStringLiteral("Notas"));
    setFixedSize(tw(7200), tw(4200));
    Notas = Nombrado(new QPlainTextEdit(this), QStringLiteral("Notas"));
    Notas->setGeometry(tw(120), tw(120), tw(6960), tw(3200));
    btActualizar = Nombrado(new QPushButton(QStringLiteral("Grabar"), this), QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(4200), tw(3480), tw(1300), tw(450));
    btRegresar = Nombrado(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(5760), tw(3480), tw(1300), tw(450));
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { Descargar(); });
}

void frmMov_RequisicionesNotas::Activar() {
    // Read once: a later activation keeps what the user is typing.
    if (activaciones() > 1) return;
    // Option 07 returns the notes of the number held in Tag; no row leaves the box empty.
    const Recordset rs = Ejecutar(procGet("07").p(QStringLiteral("Numero"), Bare(Tag)));
    Notas->setPlainText(rs.vacio() ? QString() : rs["Notas"].str());
}

void frmMov_RequisicionesNotas::Grabar() {
    // Option 02, sent under "Opcion", stores the whole text for the number in Tag, then the window
    // closes.
    Ejecutar(procSet("02", "Opcion").p(QStringLiteral("Notas"), Notas->toPlainText()).p(QStringLiteral("Numero"), Bare(Tag)));
    Descargar();
}

void frmMov_RequisicionesNotas::AlCerrar() {
    if (Ventana* ed = Ventanas::cargada(kEditor)) Devolver(ed);
}

}  // namespace orv
