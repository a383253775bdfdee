/*
 * Handles tariff headings in three windows that pass state through window Tags, the hidden lNuevo
 * label and the shared FormaOrigen. The list reads every heading at load and, with a row selected,
 * opens the articles window with the heading's id in its Tag. Before showing the editor, the list
 * writes T or F into the editor's lNuevo and makes itself FormaOrigen. The editor reads a stored
 * heading once, validates and writes it, refreshes a loaded list after a successful write and
 * hands back to FormaOrigen on closing. The articles window rereads its rows on every activation,
 * adds through the zConsultas lookup and deletes one row at a time.
 */
#include "catalogs/frmCat_Aranceles.h"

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

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"

namespace orv {

namespace {

// Class names by which windows are fetched with Ventanas::obtener or found loaded with
// Ventanas::cargada. The list and editor constructors also pass the first two as .clase.
const QString kListaAranceles = QStringLiteral("frmCat_ArancelCon");
const QString kEditorAranceles = QStringLiteral("frmCat_ArancelesData");
const QString kArticulosArancel = QStringLiteral("frmCat_ArancelArticulos");
// Display format of the Dai rate, with two decimals.
const QString kFormatoDai = QStringLiteral("##,##0.00");

}  // namespace

// ================================================================ list

frmCat_ArancelCon::frmCat_ArancelCon()
    : ListaCatalogo({
          .clase = kListaAranceles,
          .caption = QStringLiteral("Partidas Arancelarias"),
          .titulo = QString(),
          .lectura = LecturaLista::AlCargar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetAranceles")).p(QStringLiteral("Opcion"), "01"); },
          .columnas = {{QStringLiteral("IdArancel"), QStringLiteral("IdArancel"), 0},
                       {QStringLiteral("Partida"), QStringLiteral("Partida"), 2000},
                       {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), 3000}},
          .editor = kEditorAranceles,
          .cajaId = QString(),  // the editor's Tag takes the id
          .marcador = QString(),
          .tamano = QSize(7000, 5500),
      }) {
    // The extra button takes focus by Tab but not by click.
    cArticulos = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Articulos"), this);
    cArticulos->setObjectName(QStringLiteral("cArticulos"));
    cArticulos->setMinimumWidth(tw(1100));
    cArticulos->setMinimumHeight(tw(500));
    cArticulos->setFocusPolicy(Qt::TabFocus);
    // The button goes into the fBotones strip as its fourth widget (index 3), only when that strip
    // exists and has a horizontal layout.
    if (auto* franja = findChild<QWidget*>(QStringLiteral("fBotones")))
        if (auto* fl = qobject_cast<QHBoxLayout*>(franja->layout())) fl->insertWidget(3, cArticulos);
    on(cArticulos, &QPushButton::clicked, [this] { Articulos(); });
}

void frmCat_ArancelCon::AntesDeMostrar(Ventana* editor, bool nuevo) {
    // T marks a new heading and F a stored one; making the list FormaOrigen is what lets the
    // editor's AlCerrar hand back to it.
    if (auto* l = editor->control<QLabel>(QStringLiteral("lNuevo"))) l->setText(nuevo ? QStringLiteral("T") : QStringLiteral("F"));
    FormaOrigen = this;
}

void frmCat_ArancelCon::Articulos() {
    QTreeWidgetItem* fila = lvData->selectedItem();
    // Does nothing with an empty list or no selection.
    if (lvData->ListItems() == 0 || !fila) return;
    Ventana* w = Ventanas::obtener(kArticulosArancel);
    if (!w) return;
    // Column 0 is the hidden IdArancel. As the articles window's Tag, it keys that window's reads
    // and the lookup it opens; columns 1 and 2 fill its labels behind a leading space.
    w->Tag = ListView::SubItem(fila, 0);
    if (auto* l = w->control<QLabel>(QStringLiteral("Partida"))) l->setText(QLatin1Char(' ') + ListView::SubItem(fila, 1));
    if (auto* l = w->control<QLabel>(QStringLiteral("Descripcion"))) l->setText(QLatin1Char(' ') + ListView::SubItem(fila, 2));
    AbrirHija(w);
}

// ============================================================== editor

frmCat_ArancelesData::frmCat_ArancelesData()
    : EditorCatalogo({
          .clase = kEditorAranceles,
          .caption = QStringLiteral("Partidas Arancelarias"),
          .titulo = QString(),
          .lista = QString(),  // returns to FormaOrigen
          .cajaId = QString(),
          .campos = {{QStringLiteral("Partida"), QStringLiteral("Partida:"), 50, SeleccionarTodo},
                     {QStringLiteral("Descripcion"), QStringLiteral("Descripcion:"), 200, SeleccionarTodo},
                     {QStringLiteral("Dai"), QStringLiteral("Tasa Dai (%):"), 0, SeleccionarTodo | Decimal, {}, 1200}},
          .respuesta = Respuesta::Error,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QString(),  // the list's GetPartidas runs from Escribir
          .auditoria = true,
          .leerUnaVez = true,
          .tamano = QSize(7200, 4200),
      }) {
    // lNuevo is never shown: its text is the mode flag (T new, F stored, empty if the opener wrote
    // nothing), read by Activar and nuevo().
    lNuevo = new QLabel(this);
    lNuevo->setObjectName(QStringLiteral("lNuevo"));
    lNuevo->hide();
    QLineEdit* dai = caja(QStringLiteral("Dai"));
    dai->setAlignment(Qt::AlignRight);
    // At most 6 characters are typed; the formatted rate may show more.
    alTecla(dai, FaseTecla::Presionada, [dai](QKeyEvent* e) {
        // Returning true swallows the key. Anything but a single digit or dot is let through here.
        const QString t = e->text();
        if (t.size() != 1 || !(t[0].isDigit() || t[0] == QLatin1Char('.'))) return false;
        // A digit or dot is swallowed when nothing is selected and the text without commas already
        // has 6 characters. With 1,234.56 (7 characters without the comma) typing stops, while
        // selecting text first lets typing replace it.
        return !dai->hasSelectedText() && dai->text().remove(QLatin1Char(',')).size() >= 6;
    });
    alDesenfocar(dai, [dai] {
        // Leaving the box rewrites a non-empty rate through ValNumero and kFormatoDai, so it
        // always shows two decimals; an empty box stays empty.
        if (!dai->text().isEmpty()) dai->setText(FormatoNumero(ValNumero(dai->text()), kFormatoDai));
    });
}

// Only the exact text T counts as new; F or an empty label both make Escritura send option 02 with
// the Tag id.
bool frmCat_ArancelesData::nuevo() const { return lNuevo->text() == QLatin1String("T"); }

// A stored heading is read at the first activation only, so that coming back
// to the editor keeps what was typed.
void frmCat_ArancelesData::Activar() {
    // Reads only for a stored heading (F) and only once. m_leida is set even when GetPartida finds
    // no row, so a missing row is not retried.
    if (lNuevo->text() != QLatin1String("F") || m_leida) return;
    GetPartida();
    m_leida = true;
}

void frmCat_ArancelesData::GetPartida() {
    // The heading id comes from the window's Tag, turned by ValNumero into a 64-bit integer.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAranceles"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("IdArancel"), qint64(ValNumero(Tag))));
    // With no row, the boxes and the audit block keep what they held.
    if (rs.vacio()) return;
    caja(QStringLiteral("Partida"))->setText(rs["Partida"].str());
    caja(QStringLiteral("Descripcion"))->setText(rs["Descripcion"].str());
    // A null rate is shown as zero in kFormatoDai rather than as an empty box.
    caja(QStringLiteral("Dai"))->setText(FormatoNumero(rs["Dai"].esNulo() ? 0.0 : rs["Dai"].num(), kFormatoDai));
    MostrarAuditoria(rs);
}

QList<Validacion> frmCat_ArancelesData::Validaciones() {
    // Each condition is true in the bad case and counts untrimmed length. A Partida of two
    // characters or fewer fails, as does a Descripcion of three or fewer.
    return {{[this] { return caja(QStringLiteral("Partida"))->text().size() <= 2; }, QStringLiteral("La partida es obligatoria"),
             QStringLiteral("Error")},
            {[this] { return caja(QStringLiteral("Descripcion"))->text().size() <= 3; },
             QStringLiteral("La descripcion es obligatoria"), QStringLiteral("Error")}};
}

Command frmCat_ArancelesData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetAranceles"));
    // A new heading goes as option 01 without an id; a stored one goes as option 02 keyed by Tag.
    if (nuevo())
        c.p(QStringLiteral("Opcion"), "01");
    else
        c.p(QStringLiteral("Opcion"), "02").p(QStringLiteral("IdArancel"), qint64(ValNumero(Tag)));
    return c.p(QStringLiteral("Partida"), caja(QStringLiteral("Partida"))->text())
        .p(QStringLiteral("Descripcion"), caja(QStringLiteral("Descripcion"))->text())
        .p(QStringLiteral("Dai"), ValNumero(caja(QStringLiteral("Dai"))->text()))
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
}

// After a save the list, when it is loaded, reads its headings again.
bool frmCat_ArancelesData::Escribir(const Command& c, Recordset& respuesta) {
    // The reply stays in respuesta for the caller.
    respuesta = Ejecutar(c);
    // A write counts as successful when the reply is empty, has no Error column, or has an empty
    // Error; only then is the list refreshed.
    const bool ok = respuesta.vacio() || !respuesta.tieneColumna(QStringLiteral("Error")) || respuesta["Error"].str().isEmpty();
    if (ok)
        if (auto* lista = dynamic_cast<frmCat_ArancelCon*>(Ventanas::cargada(kListaAranceles))) lista->GetPartidas();
    return true;
}

// Hands back to whichever window set FormaOrigen last; the list sets it when it opens this editor
// through AntesDeMostrar.
void frmCat_ArancelesData::AlCerrar() { Devolver(FormaOrigen.data()); }

// ============================================================ articles

frmCat_ArancelArticulos::frmCat_ArancelArticulos() : Ventana(kArticulosArancel) {
    setWindowTitle(QStringLiteral("Articulos asignados a esta partida"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    auto* datos = new QGridLayout;
    // These are the names the list's Articulos uses to find and fill these two labels before
    // opening this window.
    Partida = Control<QLabel>(this, QStringLiteral("Partida"));
    Descripcion = Control<QLabel>(this, QStringLiteral("Descripcion"));
    for (QLabel* l : {Partida, Descripcion}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    datos->addWidget(new QLabel(QStringLiteral(" Partida:"), this), 0, 0);
    datos->addWidget(Partida, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral(" Descripcion:"), this), 1, 0);
    datos->addWidget(Descripcion, 1, 1);
    datos->setColumnStretch(1, 1);
    raiz->addLayout(datos);
    lvData = new ListView(QStringLiteral("lvData"), this);
    // The ID column has width 0 and holds IdArancelArticulo, the key that Eliminar sends.
    lvData->AgregarColumna(QStringLiteral("ID"), 0);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1440);
    lvData->AgregarColumna(QStringLiteral("Articulo y Tipo"), 4000);
    raiz->addWidget(lvData, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    cAgregar = Boton(this, QStringLiteral("cAgregar"), QStringLiteral("Agregar"));
    cEliminar = Boton(this, QStringLiteral("cEliminar"), QStringLiteral("Eliminar"));
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Regresar"));
    for (QPushButton* b : {cAgregar, cEliminar, cSalida}) botones->addWidget(b);
    raiz->addLayout(botones);
    resize(tw(6600), tw(5200));
    on(cAgregar, &QPushButton::clicked, [this] { Agregar(); });
    on(cEliminar, &QPushButton::clicked, [this] { Eliminar(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmCat_ArancelArticulos::GetArticulosPartida() {
    // Clears first, so an empty result leaves an empty list. Runs on every activation, so the rows
    // are read again after the lookup returns here.
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAranceles"))
                                      .p(QStringLiteral("Opcion"), "03")
                                      .p(QStringLiteral("IdArancel"), qint64(ValNumero(Tag))));
    // Each row is keyed by IdArancelArticulo, with the article code and name as its visible
    // columns.
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IdArancelArticulo").str(), {rs.valor(r, "IdArticulo").str(), rs.valor(r, "Articulo").str()});
}

void frmCat_ArancelArticulos::Agregar() {
    // Opens lookup kind 13 in mode Esp7, with this window as FormaOrigen and the heading id copied
    // into the lookup's Tag. Nothing opens if zConsultas cannot be obtained.
    TipoConsulta = 13;
    ModoConsulta = QStringLiteral("Esp7");
    FormaOrigen = this;
    Ventana* consulta = Ventanas::obtener(QStringLiteral("zConsultas"));
    if (!consulta) return;
    consulta->Tag = Tag;
    AbrirHija(consulta);
}

void frmCat_ArancelArticulos::Eliminar() {
    QTreeWidgetItem* fila = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !fila) return;
    // The question names the article from column 2; the delete sends option 04 with the hidden
    // column-0 key.
    if (!Preguntar(QStringLiteral("Desea Eliminar el articulo: ") + ListView::SubItem(fila, 2) + QStringLiteral(" de este arancel?"),
                   QStringLiteral("Eliminar?")))
        return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetAranceles"))
                                      .p(QStringLiteral("Opcion"), "04")
                                      .p(QStringLiteral("IdArancelArticulo"), IdSinComillas(ListView::SubItem(fila, 0))));
    // An Error text is shown, but the list is reread either way, so it shows the rows as read
    // after the attempt.
    if (!rs.vacio() && rs.tieneColumna(QStringLiteral("Error")) && !rs["Error"].str().isEmpty()) MsgError(rs["Error"].str());
    GetArticulosPartida();
}

// Hands back to the heading list when it is loaded.
void frmCat_ArancelArticulos::AlCerrar() { Devolver(Ventanas::cargada(kListaAranceles)); }

}  // namespace orv
