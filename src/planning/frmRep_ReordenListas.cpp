// Saved article lists of the reorder runs: lists, the article search and
// the articles of the current list, every change stored at once.
#include <QTreeWidgetItem>

#include "core/session.h"
#include "planning/comun.h"
#include "planning/planning.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

using namespace planning;

namespace {

// A "+" or "-" button in its large bold sign.
QPushButton* Signo(QPushButton* b) {
    // Returns the same button, so each caller can wrap Boton in it at the point the button is
    // made.
    b->setFont(QFont(QStringLiteral("Arial Black"), 12, QFont::Bold));
    return b;
}

// Reads the id kept in column 0 of a row, trimmed. A null row, or text that is not a whole number,
// gives 0, and that 0 is what gets sent to the server.
qint64 IdDe(const QTreeWidgetItem* it) { return it ? it->text(0).trimmed().toLongLong() : 0; }

}  // namespace

// Builds three lists: the saved lists on the left, the search results above right and the entries
// of the selected list below right. Every button and every double-click is then tied to a method
// that calls the server, and a double-click does the same as the matching button.
frmRep_ReordenListas::frmRep_ReordenListas() : Ventana(kListas) {
    setWindowTitle(QStringLiteral("Listas Punto de Reorden"));
    setFixedSize(tw(14400), tw(7200));

    auto* nueva = Signo(Boton(this, QStringLiteral("cNuevaLista"), QStringLiteral("+"), {120, 90, 450, 450}));
    auto* borrar = Signo(Boton(this, QStringLiteral("cEliminarLista"), QStringLiteral("-"), {630, 90, 450, 450}));
    lvListas = new ListView(QStringLiteral("lvListas"), this);
    // Column 0 holds the list id that IdDe reads back when a list is shown, deleted or filled.
    lvListas->AgregarColumna(QStringLiteral("IdLista"), 0);
    lvListas->AgregarColumna(QStringLiteral("Lista"), 2000);
    lvListas->setGeometry(tw(120), tw(600), tw(3000), tw(6450));

    Consulta = Caja(this, QStringLiteral("Consulta"), {3240, 150, 5000, 315});
    Consulta->setToolTip(QStringLiteral("Escriba y presione Enter para buscar articulos"));
    lvArticulos = new ListView(QStringLiteral("lvArticulos"), this);
    // AgregarArticulo reads the row by these column positions: text(0) is the article type,
    // text(1) the supplier and text(2) the article code shown under Codigo. Moving a column
    // changes what is sent.
    for (auto [t, w] : {std::pair{"IdTipoArticulo", 0}, {"IdProveedor", 0}, {"Codigo", 1000}, {"Articulo", 3000},
                        {"Tipo", 3000}, {"Proveedor", 3000}})
        lvArticulos->AgregarColumna(QString::fromLatin1(t), w);
    lvArticulos->setGeometry(tw(3240), tw(600), tw(11040), tw(2900));

    auto* agregar = Signo(Boton(this, QStringLiteral("cNuevoArticulo"), QStringLiteral("+"), {3240, 3570, 450, 450}));
    auto* quitar = Signo(Boton(this, QStringLiteral("cEliminaArticulo"), QStringLiteral("-"), {3750, 3570, 450, 450}));
    lvListasDet = new ListView(QStringLiteral("lvListasDet"), this);
    // Column 0 keeps IdTabla, the entry's own id, which QuitarArticulo sends to remove just that
    // entry.
    for (auto [t, w] : {std::pair{"IdTabla", 0}, {"Codigo", 1000}, {"Articulo", 3000}, {"Tipo", 3000}, {"Proveedor", 3000}})
        lvListasDet->AgregarColumna(QString::fromLatin1(t), w);
    lvListasDet->setGeometry(tw(3240), tw(4080), tw(11040), tw(2970));

    cajaBusqueda(Consulta, [this] { BuscarArticulos(); });
    on(nueva, &QPushButton::clicked, [this] { NuevaLista(); });
    on(borrar, &QPushButton::clicked, [this] { EliminarLista(); });
    on(lvListas, &ListView::ItemClick, [this] { GetListaDetalle(); });
    on(agregar, &QPushButton::clicked, [this] { AgregarArticulo(); });
    on(lvArticulos, &ListView::DblClick, [this] { AgregarArticulo(); });
    on(quitar, &QPushButton::clicked, [this] { QuitarArticulo(); });
    on(lvListasDet, &ListView::DblClick, [this] { QuitarArticulo(); });
}

void frmRep_ReordenListas::Cargar() { GetListas(); }

// Clears the detail as well, so the entries of a list that is gone are never left on screen. When
// any list comes back, the first one, Item(1), is selected and its entries are read; otherwise
// both lists stay empty.
void frmRep_ReordenListas::GetListas() {
    lvListas->Clear();
    lvListasDet->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas")).p(QStringLiteral("Opcion"), "02"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvListas->AgregarItem(rs.valor(r, "IdListaReporte").str(), {rs.valor(r, "Descripcion").str()});
    if (lvListas->ListItems() > 0) {
        lvListas->setSelectedItem(lvListas->Item(1));
        GetListaDetalle();
    }
}

// With no list selected it returns before clearing, so the detail keeps what it showed. Otherwise
// the detail is refilled for the selected list's id.
void frmRep_ReordenListas::GetListaDetalle() {
    const QTreeWidgetItem* lista = lvListas->selectedItem();
    if (lvListas->ListItems() == 0 || !lista) return;
    lvListasDet->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas"))
                                      .p(QStringLiteral("Opcion"), "04")
                                      .p(QStringLiteral("IdListaReporte"), IdDe(lista)));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvListasDet->AgregarItem(rs.valor(r, "IdTabla").str(), {rs.valor(r, "IdArticulo").str(), rs.valor(r, "Articulo").str(),
                                                                rs.valor(r, "Tipo").str(), rs.valor(r, "Proveedor").str()});
}

// Each search replaces the previous results. The box text is sent as typed, and the matching is
// left to the server.
void frmRep_ReordenListas::BuscarArticulos() {
    lvArticulos->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArt"))
                                      .p(QStringLiteral("Opcion"), "S")
                                      .p(QStringLiteral("Consulta"), Consulta->text()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvArticulos->AgregarItem(rs.valor(r, "IdTipoArticulo").str(),
                                 {rs.valor(r, "IdProveedor").str(), rs.valor(r, "IdArticulo").str(), rs.valor(r, "Articulo").str(),
                                  rs.valor(r, "Tipo").str(), rs.valor(r, "Proveedor").str()});
}

void frmRep_ReordenListas::NuevaLista() {
    // The description is cut to 50 characters and upper-cased before it is sent, together with the
    // current user.
    const QString descripcion = InputBox(QStringLiteral("Ingrese una descripcion"), QStringLiteral("Descripcion")).left(50).toUpper();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("Descripcion"), descripcion)
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // An empty reply counts as success. Only a non-empty Error field is shown, and it stops the
    // reload.
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    GetListas();
}

// Asks first, naming the list from column 1. After deleting, GetListas reloads every list and
// selects the first one.
void frmRep_ReordenListas::EliminarLista() {
    const QTreeWidgetItem* lista = lvListas->selectedItem();
    if (lvListas->ListItems() == 0 || !lista) return;
    if (!Preguntar(QStringLiteral("Desea eliminar la lista >") + lista->text(1), QStringLiteral("Eliminar?"))) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas"))
                 .p(QStringLiteral("Opcion"), "03")
                 .p(QStringLiteral("IdListaReporte"), IdDe(lista)));
    GetListas();
}

void frmRep_ReordenListas::AgregarArticulo() {
    const QTreeWidgetItem* lista = lvListas->selectedItem();
    const QTreeWidgetItem* art = lvArticulos->selectedItem();
    if (lvListas->ListItems() == 0 || lvArticulos->ListItems() == 0 || !lista || !art) return;
    // The article, its type and its supplier come from columns 2, 0 and 1 of the search row, and
    // the type goes through Bare first. The detail is read again afterwards, so the new entry
    // shows at once.
    Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas"))
                 .p(QStringLiteral("Opcion"), "05")
                 .p(QStringLiteral("IdArticulo"), art->text(2))
                 .p(QStringLiteral("IdListaReporte"), IdDe(lista))
                 .p(QStringLiteral("IdTipoArticulo"), Bare(art->text(0)))
                 .p(QStringLiteral("IdProveedor"), art->text(1)));
    GetListaDetalle();
}

void frmRep_ReordenListas::QuitarArticulo() {
    const QTreeWidgetItem* entrada = lvListasDet->selectedItem();
    if (lvListas->ListItems() == 0 || lvListasDet->ListItems() == 0 || !entrada) return;
    // The entry's IdTabla alone tells the server what to remove. The detail of the selected list
    // is then read again.
    Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas")).p(QStringLiteral("Opcion"), "06").p(QStringLiteral("IdTabla"), IdDe(entrada)));
    GetListaDetalle();
}

// Acts only when the parameters window is loaded: it is re-enabled, its invokable GetListasEnc is
// called by name, and it is handed to Devolver. Since the call goes through invokeMethod, renaming
// GetListasEnc fails only at run time.
void frmRep_ReordenListas::AlCerrar() {
    Ventana* w = Ventanas::cargada(kParametros);
    if (!w) return;
    w->setEnabled(true);
    QMetaObject::invokeMethod(w, "GetListasEnc");
    Devolver(w);
}

}  // namespace orv
