/*
 * Serves the purchase expense catalog and its expense groups. The list window searches when Enter
 * is pressed in its query box and exports its grid to a workbook. It opens the editor, passing
 * new-or-edit through the shared NuevoRegistro flag and the code through the editor's IdGasto box.
 * The editor adds a prorating check box, a group combo, an account box and a purchase book combo,
 * and it sends ids from the combos' tags. The groups window names groups through input boxes and
 * opens a member window with the group id in Tag. In that window each tick or untick is written at
 * once.
 */
#include "catalogs/frmCat_Gastos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include "platform/ui/forma.h"

#include "catalogs/cajacuenta.h"
#include "catalogs/catalogo.h"
#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/office/error.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

// These window class names are how the windows find, open and return to each other.
const QString kListaGastos = QStringLiteral("frmCat_GastosCon");
const QString kEditorGastos = QStringLiteral("frmCat_GastosData");
const QString kGrupos = QStringLiteral("frmCat_GastosGrupos");
const QString kMiembros = QStringLiteral("frmCat_GastosGruposDet");

// Fills the widget's background with the palette Window colour from vbColor. It is applied to the
// list, editor and groups windows.
void FondoVerde(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    w->setPalette(p);
}

}  // namespace

// ================================================================= list

frmCat_GastosCon::frmCat_GastosCon() : Ventana(kListaGastos) {
    setWindowTitle(QStringLiteral("Gastos"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    // The window has no maximise button.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    FondoVerde(this);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, tw(120));
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("N"), QStringLiteral("Agregar Rango"));
    Toolbar1->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"), QStringLiteral("Modificar Rango"));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"), QStringLiteral("Eliminar Rango"));
    Toolbar1->AgregarBoton(QStringLiteral("Excel"), QStringLiteral("X"), QStringLiteral("Exportar a Excel"));
    Toolbar1->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"), QStringLiteral("Menu Principal"));
    raiz->addWidget(Toolbar1);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(tw(120), tw(60), tw(120), 0);
    Consulta = new QLineEdit(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Consulta->setMaxLength(100);
    SeleccionarAlEnfocar(Consulta);
    cuerpo->addWidget(Consulta);
    // Five columns with a fixed heading row and an empty fixed first column. Column 1 holds the
    // hidden IdGasto that the editor receives. Columns 2 to 4 are filled with the description, the
    // formatted account and the account name.
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(5);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const QStringList titulos = {QString(), QStringLiteral("IdGasto"), QStringLiteral("Gasto"), QStringLiteral("Cuenta"),
                                 QStringLiteral("Descripcion")};
    const double anchos[] = {135, 1185, 735, 960, 960};
    for (int c = 0; c < 5; ++c) {
        vsData->setTextMatrix(0, c, titulos[c]);
        vsData->setColWidth(c, anchos[c]);
    }
    vsData->setColHidden(1, true);
    vsData->setSeleccionPorFila(true);
    cuerpo->addWidget(vsData, 1);
    raiz->addLayout(cuerpo, 1);
    resize(tw(9645), tw(6180));

    // N opens the editor with no code, M and a double click edit the selected row, X exports and S
    // closes.
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& clave) {
        if (clave == QLatin1String("N")) AbrirEditor(QString());
        else if (clave == QLatin1String("M")) ModificarGasto();
        else if (clave == QLatin1String("X")) ExportarExcel();
        else if (clave == QLatin1String("S")) close();
    });
    // Enter in the query box runs the search. Down moves into a filled grid and selects row 1,
    // column 2 when no data row is current. Returning true marks the key as handled.
    alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            GetDataGastosC();
            return true;
        }
        if (e->key() == Qt::Key_Down && vsData->Rows() > 1) {
            vsData->setFocus();
            if (vsData->Row() < 1) vsData->Select(1, 2);
            return true;
        }
        return false;
    });
    alDobleClic(vsData, [this] { ModificarGasto(); });
}

void frmCat_GastosCon::AlCerrar() { MostrarMenu(); }

void frmCat_GastosCon::GetDataGastosC() {
    // Opcion 04 filters the expenses by the query text.
    const Command c = Command::proc(QStringLiteral("ruxGetGastosCompra")).p(QStringLiteral("OPCION"), "04").p(QStringLiteral("Consulta"), Consulta->text());
    const Recordset rs = Ejecutar(c);
    // Dropping to one row keeps only the headings; one row per record is then appended.
    vsData->setRows(1);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = vsData->Rows();
        vsData->setRows(r + 1);
        vsData->setTextMatrix(r, 1, rs.valor(i, QStringLiteral("IdGasto")).str());
        vsData->setTextMatrix(r, 2, rs.valor(i, QStringLiteral("Descripcion")).str());
        vsData->setTextMatrix(r, 3, FormatoCuenta(rs.valor(i, QStringLiteral("IdCuenta")).str()));
        vsData->setTextMatrix(r, 4, rs.valor(i, QStringLiteral("Cuenta")).str());
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
    // Column 1 is hidden again after AutoSize, so the id stays out of view.
    vsData->setColHidden(1, true);
}

void frmCat_GastosCon::ModificarGasto() {
    const int r = vsData->Row();
    // A data row is required, because row 0 holds the headings.
    if (vsData->Rows() <= 1 || r < 1) return;
    AbrirEditor(vsData->TextMatrix(r, 1));
}

void frmCat_GastosCon::AbrirEditor(const QString& id) {
    // The shared NuevoRegistro is -1 for a new expense (empty id) and 0 for an edit. The editor's
    // IdGasto box shows the id, or the placeholder "Auto.." for a new expense; Escritura reads
    // that box as a number only when updating.
    NuevoRegistro = id.isEmpty() ? -1 : 0;
    Ventana* editor = Ventanas::obtener(kEditorGastos);
    if (!editor) return;
    if (auto* caja = editor->control<QLineEdit>(QStringLiteral("IdGasto")))
        caja->setText(id.isEmpty() ? QStringLiteral("Auto..") : id);
    AbrirHija(editor);
}

void frmCat_GastosCon::ExportarExcel() {
    // The whole grid, the empty fixed column and the hidden id included,
    // goes to a new workbook from A1 (and its text to the clipboard).
    office::GridExport g;
    g.cells = vsData->toRows(0, 0, vsData->Rows() - 1, vsData->Cols() - 1, true);
    // Column 3, the formatted account, gets the text format "@" so the workbook keeps it as
    // written. Row 0 is bold and the columns are fitted.
    g.columnFormats[3] = QStringLiteral("@");
    g.boldRows.insert(0);
    g.fitColumns = true;
    // A workbook failure is shown as a message, and the grid reset below runs either way.
    try {
        office::EntregarGrilla(g);
    } catch (const office::ErrorLibro& e) {
        MsgError(e.mensaje());
    }
    // The whole grid stays selected with the heading row current: no data row
    // is chosen until the user picks one.
    vsData->selectAll();
    vsData->setCurrentIndex(QModelIndex());
}

// =============================================================== editor

frmCat_GastosData::frmCat_GastosData()
    : EditorCatalogo({
          .clase = kEditorGastos,
          .caption = QStringLiteral("Catalogo de Gastos"),
          .titulo = QString(),
          .lista = kListaGastos,
          .cajaId = QStringLiteral("IdGasto"),
          .campos = {{QStringLiteral("IdGasto"), QStringLiteral("Codigo:"), 5, SoloLectura, {}, 1200},
                     {QStringLiteral("Descripcion"), QStringLiteral("Descripción:"), 100, Mayusculas | SeleccionarTodo},
                     {QStringLiteral("Iniciales"), QStringLiteral("Iniciales:"), 5, Mayusculas | SeleccionarTodo, {}, 1200}},
          .respuesta = Respuesta::Error,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetDataGastosC"),
          .auditoria = true,
          .auditoriaNA = true,
          .leerUnaVez = true,
          .tamano = QSize(7005, 5445),
      }) {
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    FondoVerde(this);
    QGridLayout* g = rejilla();
    // The added controls start at row base, below the configured boxes.
    const int base = g->rowCount();
    chkTipo = new QCheckBox(this);
    chkTipo->setObjectName(QStringLiteral("chkTipo"));
    chkTipo->setFixedSize(tw(255), tw(255));
    IdGrupoGastos = new DataCombo(QStringLiteral("IdGrupoGastos"), this);
    IdGrupoGastos->setSoloLista(true);
    lblCuenta = new QLabel(this);
    lblCuenta->setObjectName(QStringLiteral("lblCuenta"));
    // The account box comes from CrearCajaCuenta, paired with lblCuenta where the account's name
    // appears. CuentaConocida checks this pair at save time.
    IdCuenta = CrearCajaCuenta(this, QStringLiteral("IdCuenta"), lblCuenta);
    IdCuenta->setFixedWidth(tw(1800));
    TipoLC = new DataCombo(QStringLiteral("TipoLC"), this);
    TipoLC->setSoloLista(true);
    g->addWidget(RotuloFila(this, QStringLiteral("Mostrar en Prorrateo:")), base, 0);
    g->addWidget(chkTipo, base, 1, Qt::AlignLeft);
    g->addWidget(RotuloFila(this, QStringLiteral("Grupo de Gastos:")), base + 1, 0);
    g->addWidget(IdGrupoGastos, base + 1, 1);
    g->addWidget(RotuloFila(this, QStringLiteral("Cuenta Contable:")), base + 2, 0);
    g->addWidget(IdCuenta, base + 2, 1, Qt::AlignLeft);
    g->addWidget(lblCuenta, base + 3, 1);
    g->addWidget(RotuloFila(this, QStringLiteral("Libro de Compras:")), base + 4, 0);
    g->addWidget(TipoLC, base + 4, 1);
    // Tab order: the fields top to bottom, then the buttons.
    QWidget* orden[] = {caja(QStringLiteral("IdGasto")), caja(QStringLiteral("Descripcion")), caja(QStringLiteral("Iniciales")),
                        chkTipo, IdGrupoGastos, IdCuenta, TipoLC, btActualizar, btRegresar};
    // Links each control in the array to the next one.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
    SinValidar(btRegresar);

    // Each combo keeps the id from column 1 of the chosen row as its tag, and Escritura sends the
    // tags, not the texts.
    on(IdGrupoGastos, &DataCombo::ItemChange, [this](int fila) { SetTag(IdGrupoGastos, IdGrupoGastos->Columns(fila, 1)); });
    on(TipoLC, &DataCombo::ItemChange, [this](int fila) { SetTag(TipoLC, TipoLC->Columns(fila, 1)); });
}

void frmCat_GastosData::Cargar() {
    EditorCatalogo::Cargar();
    // The account mask is set from ContaFormatoCuentas on every load. Both combos are then
    // refilled: the groups from ruxGetPagosGruposGastos Opcion 01, and the purchase book types
    // from ruxGetGastosCompra Opcion 03.
    IdCuenta->setMask(ContaFormatoCuentas);
    LlenarComboLista(IdGrupoGastos, QStringLiteral("Descripcion"), QStringLiteral("IdGrupoGastos"),
                     Command::proc(QStringLiteral("ruxGetPagosGruposGastos")).p(QStringLiteral("Opcion"), "01"));
    LlenarComboLista(TipoLC, QStringLiteral("Descripcion"), QStringLiteral("TipoLC"),
                     Command::proc(QStringLiteral("ruxGetGastosCompra")).p(QStringLiteral("Opcion"), "03"));
}

void frmCat_GastosData::GetDataGasto() {
    // Opcion C reads one expense by the code in the IdGasto box. An empty result leaves every box
    // untouched.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetGastosCompra"))
                                      .p(QStringLiteral("Opcion"), "C")
                                      .p(QStringLiteral("IdGasto"), IdSinComillas(caja(QStringLiteral("IdGasto"))->text())));
    if (rs.vacio()) return;
    caja(QStringLiteral("Descripcion"))->setText(rs[QStringLiteral("Descripcion")].str());
    caja(QStringLiteral("Iniciales"))->setText(rs[QStringLiteral("Iniciales")].str());
    // Tipo "P" ticks the box, and Escritura writes "P" or "O" back.
    chkTipo->setChecked(rs[QStringLiteral("Tipo")].str() == QLatin1String("P"));
    // Tags and texts are set separately: the tags carry the ids and the texts carry the names
    // shown.
    SetTag(IdGrupoGastos, rs[QStringLiteral("IdGrupoGastos")].str());
    IdGrupoGastos->setText(rs[QStringLiteral("GrupoGastos")].str());
    SetTag(TipoLC, rs[QStringLiteral("TipoLC")].str());
    TipoLC->setText(rs[QStringLiteral("TipoLibroCompras")].str());
    IdCuenta->setText(rs[QStringLiteral("IdCuenta")].str());
    lblCuenta->setText(rs[QStringLiteral("cCuenta")].str());
    MostrarAuditoria(rs);
}

QList<Validacion> frmCat_GastosData::Validaciones() {
    // The description is trimmed in the box itself, so the saved text is the trimmed one. A
    // description made only of spaces is refused.
    return {{[this] {
                 QLineEdit* d = caja(QStringLiteral("Descripcion"));
                 d->setText(d->text().trimmed());
                 return d->text().isEmpty();
             },
             QStringLiteral("DEBE INGRESAR UNA DESCRIPCION VALIDA"), QStringLiteral("ERROR"), QString()},
            {[this] { return !CuentaConocida(IdCuenta, lblCuenta); }, QStringLiteral("La cuenta contable no existe"),
             QStringLiteral("Error"), QStringLiteral("IdCuenta")}};
}

Command frmCat_GastosData::Escritura() {
    // Opcion A inserts an expense. Opcion B updates the expense whose code is read as a number
    // from the IdGasto box.
    Command c = Command::proc(QStringLiteral("ruxSetGastosCompra"));
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "A");
    else
        c.p(QStringLiteral("Opcion"), "B").p(QStringLiteral("IdGasto"), static_cast<qint64>(ValNumero(caja(QStringLiteral("IdGasto"))->text())));
    // The group id is sent as a number from the combo tag, the purchase book tag as text, and the
    // account through ValorCuenta.
    c.p(QStringLiteral("Descripcion"), caja(QStringLiteral("Descripcion"))->text())
        .p(QStringLiteral("Iniciales"), caja(QStringLiteral("Iniciales"))->text())
        .p(QStringLiteral("IdCuenta"), ValorCuenta(IdCuenta))
        .p(QStringLiteral("Tipo"), chkTipo->isChecked() ? QStringLiteral("P") : QStringLiteral("O"))
        .p(QStringLiteral("IdGrupoGastos"), static_cast<qint64>(ValNumero(orv::Tag(IdGrupoGastos))))
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("TipoLC"), orv::Tag(TipoLC));
    return c;
}

// ======================================================== expense groups

frmCat_GastosGrupos::frmCat_GastosGrupos() : Ventana(kGrupos) {
    setWindowTitle(QStringLiteral("Grupos de Gastos"));
    // The window has neither a maximise nor a minimise button.
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    FondoVerde(this);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, tw(60));
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("N"));
    Toolbar1->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"));
    Toolbar1->AgregarBoton(QStringLiteral("Autorizadores"), QStringLiteral("A"));
    Toolbar1->AgregarBoton(QStringLiteral("Gastos"), QStringLiteral("G"));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"));
    Toolbar1->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"), QStringLiteral("Menu Principal"));
    raiz->addWidget(Toolbar1);
    // Column 1 holds the hidden group id and column 2 the description. Row 0 holds the headings.
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(3);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setTextMatrix(0, 1, QStringLiteral("IdGrupoGasto"));
    vsData->setTextMatrix(0, 2, QStringLiteral("Descripcion"));
    vsData->setColWidth(0, 135);
    vsData->setColWidth(2, 4410);
    vsData->setColHidden(1, true);
    vsData->setSeleccionPorFila(true);
    raiz->addWidget(vsData, 1);
    resize(tw(7695), tw(3975));
    // N names a new group, M renames the selected one, G opens its member expenses and S closes.
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& clave) {
        if (clave == QLatin1String("N")) Nombrar(true);
        else if (clave == QLatin1String("M")) Nombrar(false);
        else if (clave == QLatin1String("G")) Gastos();
        else if (clave == QLatin1String("S")) close();
    });
}

void frmCat_GastosGrupos::AlCerrar() { MostrarMenu(); }

void frmCat_GastosGrupos::LeerGrupos() {
    // Resets the grid to the heading row, then adds one row per group from Opcion C.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetGastosCompra")).p(QStringLiteral("Opcion"), "C"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = vsData->Rows();
        vsData->setRows(r + 1);
        vsData->setTextMatrix(r, 1, rs.valor(i, QStringLiteral("IdGrupoGastos")).str());
        vsData->setTextMatrix(r, 2, rs.valor(i, QStringLiteral("Descripcion")).str());
    }
}

void frmCat_GastosGrupos::Nombrar(bool nuevo) {
    const int r = vsData->Row();
    // A new group needs no selection. A rename needs a data row, and its current name is
    // prefilled.
    if (!nuevo && (vsData->Rows() <= 1 || r < 1)) return;
    const QString nombre = InputBox(QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), nuevo ? QString() : vsData->TextMatrix(r, 2));
    // A blank or spaces-only answer writes nothing. Otherwise the name is sent as typed, without
    // trimming.
    if (nombre.trimmed().isEmpty()) return;
    Command c = Command::proc(QStringLiteral("ruxSetGastosCompra"));
    // Opcion C creates a group and Opcion D renames one by the hidden id in column 1.
    if (nuevo) {
        c.p(QStringLiteral("Opcion"), "C").p(QStringLiteral("Grupo"), nombre).p(QStringLiteral("IdUsuario"), UsuarioActual);
    } else {
        c.p(QStringLiteral("Opcion"), "D")
            .p(QStringLiteral("Grupo"), nombre)
            .p(QStringLiteral("IdUsuario"), UsuarioActual)
            .p(QStringLiteral("IdGrupoGastos"), IdSinComillas(vsData->TextMatrix(r, 1)));
    }
    // A refusal is shown and the grid is not reread.
    const QString error = ErrorEscritura(Ejecutar(c));
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    LeerGrupos();
}

void frmCat_GastosGrupos::Gastos() {
    const int r = vsData->Row();
    if (vsData->Rows() <= 1 || r < 1) return;
    // The group's description becomes the member window's title and its id goes into Tag, which
    // Activar reads.
    Ventana* miembros = Ventanas::obtener(kMiembros);
    if (!miembros) return;
    miembros->setWindowTitle(vsData->TextMatrix(r, 2));
    miembros->Tag = vsData->TextMatrix(r, 1);
    AbrirHija(miembros);
}

frmCat_GastosGruposDet::frmCat_GastosGruposDet() : Ventana(kMiembros) {
    setWindowTitle(QStringLiteral("Form1"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    // Column 0 shows the expense name and column 1 its id, and each item gets a check box.
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Gastos"), 3600);
    lvData->AgregarColumna(QStringLiteral("IdGasto"), 900);
    lvData->setCheckboxes(true);
    raiz->addWidget(lvData);
    resize(tw(4935), tw(5295));
    // Escape closes the window; any other key passes through.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape) return false;
        close();
        return true;
    });
    // Each tick is written at once. Checking sends Opcion E to put the expense into the group held
    // in Tag, and unchecking sends Opcion F to take it out.
    on(lvData, &ListView::ItemCheck, [this](QTreeWidgetItem* item) {
        if (m_llenando || !item) return;
        const QVariant gasto = IdSinComillas(ListView::SubItem(item, 1));
        const QVariant grupo = static_cast<qint64>(ValNumero(Tag));
        Command c = Command::proc(QStringLiteral("ruxSetGastosCompra"));
        if (ListView::Checked(item))
            c.p(QStringLiteral("Opcion"), "E").p(QStringLiteral("IdGasto"), gasto).p(QStringLiteral("IdGrupoGastos"), grupo).p(QStringLiteral("IdUsuario"), UsuarioActual);
        else
            c.p(QStringLiteral("Opcion"), "F").p(QStringLiteral("IdGasto"), gasto).p(QStringLiteral("IdGrupoGastos"), grupo);
        Ejecutar(c);
    });
}

void frmCat_GastosGruposDet::Activar() {
    // m_llenando stays true while items are added and ticked, so the ItemCheck handler sends
    // nothing for these changes made by the code.
    m_llenando = true;
    lvData->Clear();
    // Opcion D returns every expense with its group. An item is ticked when its IdGrupoGastos
    // equals the Tag group, compared as numbers, so a record in group 7 is ticked when Tag reads
    // 7.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetGastosCompra")).p(QStringLiteral("Opcion"), "D"));
    const qint64 grupo = static_cast<qint64>(ValNumero(Tag));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QTreeWidgetItem* it = lvData->AgregarItem(rs.valor(i, QStringLiteral("Descripcion")).str(),
                                                  {rs.valor(i, QStringLiteral("IdGasto")).str()});
        lvData->setChecked(it, rs.valor(i, QStringLiteral("IdGrupoGastos")).num() == static_cast<double>(grupo));
    }
    m_llenando = false;
}

// Closing returns to the groups window if it is loaded.
void frmCat_GastosGruposDet::AlCerrar() { Devolver(Ventanas::cargada(kGrupos)); }

// Builds a toolbar over a grid with one row. Only S has an action, and it closes the window.
frmCat_GastosGruposUsuarios::frmCat_GastosGruposUsuarios() : Ventana(QStringLiteral("frmCat_GastosGruposUsuarios")) {
    setWindowTitle(QStringLiteral("Personas para Autorizar"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* barra = new Toolbar(QStringLiteral("Toolbar1"), this);
    barra->AgregarBoton(QStringLiteral("Nuevo"), QStringLiteral("N"));
    barra->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"));
    barra->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"));
    barra->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"));
    raiz->addWidget(barra);
    auto* grilla = new Grid(QStringLiteral("vsData"), this);
    grilla->setRows(1);
    raiz->addWidget(grilla, 1);
    on(barra, &Toolbar::ButtonClick, [this](const QString& clave) {
        if (clave == QLatin1String("S")) close();
    });
}

}  // namespace orv
