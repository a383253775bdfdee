/*
 * Picks an article first, then one of its presentations. Enter in the query lists articles, moving
 * onto an article lists its presentations, and Enter on a presentation fills the line editor and
 * opens it. Every query reads the open order editor's Tipo and supplier when it runs, and these
 * choose the server option: Tipo "E" or "I" take their own options, and other types take the
 * supplier-filtered ones. Focus moves down from Articulo to lvArticulos to lvPresentaciones, Esc
 * moves back up, and Esc in the query closes the window, which returns the editor to its lines.
 */
#include "orders/frmMov_OcoArtCon.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "core/session.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

using namespace ordenes;

namespace {

// What the picker reads from the editor at every search.
struct Orden {
    QString tipo;
    QString proveedor;
};
Orden OrdenDelEditor() {
    frmMov_OrdenesData* ed = frmMov_OrdenesData::abierta();
    // With no editor open, both fields are empty, so every query takes its branch for other types,
    // with an empty supplier.
    if (!ed) return {};
    return {ed->Tipo->text(), orv::Tag(ed->Proveedor)};
}

Command Articulos(const QString& opcion) {
    return Command::proc(QStringLiteral("ruxGetArticulos")).p(QStringLiteral("OPCION"), opcion);
}

// Fits columns to their items, never narrower than their headings.
void Ajustar(ListView* lv, int columna = -1) {
    AutoAjustarColumnas(lv, columna);
    const int desde = columna < 0 ? 0 : columna, hasta = columna < 0 ? lv->Columnas() - 1 : columna;
    for (int c = desde; c <= hasta; ++c)
        lv->setColumnWidth(c, std::max(lv->columnWidth(c), lv->header()->sectionSizeHint(c)));
}

bool EsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

frmMov_OcoArtCon::frmMov_OcoArtCon() : Ventana(QStringLiteral("frmMov_OcoArtCon")) {
    setWindowTitle(QStringLiteral("Agregar artículos"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Fondo(this, 0x00C0FFC0);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(tw(180), tw(180), tw(180), tw(180));
    auto* titulo = new QLabel(QStringLiteral("CONSULTA  -  [F2] BUSCAR CON NOMBRE DEL PROVEEDOR"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    Articulo = Control<QLineEdit>(this, QStringLiteral("Articulo"));
    Articulo->setMaxLength(100);
    l->addWidget(Articulo);
    lvArticulos = new ListView(QStringLiteral("lvArticulos"), this);
    lvArticulos->AgregarColumna(QStringLiteral("Codigo"), 1400);
    lvArticulos->AgregarColumna(QStringLiteral("Descripcion"), 5000);
    // The supplier-description column starts hidden. Only BuscarPorProveedor leaves it visible,
    // because BuscarArticulos sets its width back to 0.
    lvArticulos->AgregarColumna(QStringLiteral("DESCRIPCION PROVEEDOR"), 0);
    l->addWidget(lvArticulos, 3);
    auto* presentaciones = new QLabel(QStringLiteral("PRESENTACIONES"), this);
    presentaciones->setFont(f);
    l->addWidget(presentaciones);
    lvPresentaciones = new ListView(QStringLiteral("lvPresentaciones"), this);
    const QList<QPair<QString, double>> columnas = {
        {QStringLiteral("IdPresentacion"), 1500}, {QStringLiteral("OCod"), 1400},
        {QStringLiteral("Odesc"), 2600},          {QStringLiteral("Descripcion"), 2200},
        {QStringLiteral("Proveedor"), 2600},      {QStringLiteral("IdArancel"), 1000},
        {QStringLiteral("Arancel"), 1400}};
    for (const auto& [titulo2, ancho] : columnas) lvPresentaciones->AgregarColumna(titulo2, ancho);
    l->addWidget(lvPresentaciones, 2);
    setFixedSize(tw(11800), tw(8400));

    SeleccionarAlEnfocar(Articulo);
    // The query is forced to upper case as the user types.
    FiltrarTeclas(Articulo, {Filtro::Mayusculas});
    alTecla(Articulo, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            BuscarArticulos();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return false;
    });
    alTecla(Articulo, FaseTecla::Arriba, [this](QKeyEvent* e) {
        // Down moves into the article list and loads the presentations of whichever article is
        // selected.
        if (e->key() == Qt::Key_Down) {
            lvArticulos->setFocus();
            GetPresentaciones();
            return true;
        }
        if (e->key() == Qt::Key_F2) {
            BuscarPorProveedor();
            return true;
        }
        return false;
    });
    alTecla(lvArticulos, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            Articulo->setFocus();
            return true;
        }
        if (EsEnter(e)) {
            // Enter moves to the presentations only when there are some, so focus never lands on
            // an empty list.
            if (lvPresentaciones->ListItems() > 0) lvPresentaciones->setFocus();
            return true;
        }
        return false;
    });
    alTecla(lvPresentaciones, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            lvArticulos->setFocus();
            return true;
        }
        if (EsEnter(e)) {
            abrirLinea();
            return true;
        }
        return false;
    });
    on(lvArticulos, &ListView::ItemClick, [this] { GetPresentaciones(); });
    // Reacts only while the list has focus, so a current-item change made while the query has
    // focus runs no presentation query.
    on(lvArticulos, &QTreeWidget::currentItemChanged, [this] {
        if (lvArticulos->hasFocus()) GetPresentaciones();
    });
}

// Activar reloads the presentations, so they are fresh when the window becomes active again.
void frmMov_OcoArtCon::Activar() { GetPresentaciones(); }

void frmMov_OcoArtCon::AlCerrar() { frmMov_OrdenesData::DevolverALineas(); }

void frmMov_OcoArtCon::BuscarArticulos() {
    const Orden o = OrdenDelEditor();
    // Tipo "E" searches with option "19" limited to the order's supplier; any other Tipo uses
    // option "B" without a supplier.
    Command c = o.tipo == QLatin1String("E") ? Articulos(QStringLiteral("19"))
                                                   .p(QStringLiteral("CONSULTA"), Articulo->text())
                                                   .p(QStringLiteral("IDPROVEEDOR"), o.proveedor)
                                             : Articulos(QStringLiteral("B")).p(QStringLiteral("CONSULTA"), Articulo->text());
    const Recordset rs = Ejecutar(c);
    lvArticulos->Clear();
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvArticulos->AgregarItem(rs.valor(i, QStringLiteral("IDARTICULO")).str(),
                                 {rs.valor(i, QStringLiteral("DESCRIPCION")).str()});
    Ajustar(lvArticulos);
    // Ajustar would widen the hidden column to its heading, so it is set back to 0 afterwards.
    lvArticulos->setAnchoColumna(2, 0);
    lvPresentaciones->Clear();
}

void frmMov_OcoArtCon::BuscarPorProveedor() {
    const Orden o = OrdenDelEditor();
    // Tipo "I" searches with option "6" without a supplier; any other Tipo uses option "22" with
    // the order's supplier.
    Command c = o.tipo == QLatin1String("I") ? Articulos(QStringLiteral("6")).p(QStringLiteral("CONSULTA"), Articulo->text())
                                             : Articulos(QStringLiteral("22"))
                                                   .p(QStringLiteral("CONSULTA"), Articulo->text())
                                                   .p(QStringLiteral("IDPROVEEDOR"), o.proveedor);
    const Recordset rs = Ejecutar(c);
    lvArticulos->Clear();
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvArticulos->AgregarItem(rs.valor(i, QStringLiteral("IDARTICULO")).str(),
                                 {rs.valor(i, QStringLiteral("DESCRIPCION")).str(),
                                  rs.valor(i, QStringLiteral("DESCRIPCION_PROVEEDOR")).str()});
    lvPresentaciones->Clear();
    Ajustar(lvArticulos);
}

void frmMov_OcoArtCon::GetPresentaciones() {
    // With no articles, the query is skipped but the columns are still refitted. With articles but
    // none selected, the method returns without refitting.
    if (lvArticulos->ListItems() > 0) {
        QTreeWidgetItem* art = lvArticulos->selectedItem();
        if (!art) return;
        const Orden o = OrdenDelEditor();
        // Tipo "I" loads presentations with option "2"; any other Tipo uses option "20" limited to
        // the order's supplier.
        Command c = o.tipo == QLatin1String("I")
                        ? Articulos(QStringLiteral("2")).p(QStringLiteral("IDARTICULO"), art->text(0))
                        : Articulos(QStringLiteral("20"))
                              .p(QStringLiteral("IDARTICULO"), art->text(0))
                              .p(QStringLiteral("IDPROVEEDOR"), o.proveedor);
        const Recordset rs = Ejecutar(c);
        lvPresentaciones->Clear();
        for (int i = 0; i < rs.RecordCount(); ++i) {
            auto v = [&](const char* col) { return rs.valor(i, QString::fromLatin1(col)).str(); };
            // abrirLinea reads these columns by position: 0 IdPresentacion, 1 supplier code, 2
            // supplier description, 3 description, 5 IdArancel, 6 Partida.
            lvPresentaciones->AgregarItem(v("IDPRESENTACION"), {v("CODIGO_PROVEEDOR"), v("DESCRIPCION_PROVEEDOR"),
                                                                v("DESCRIPCION"), v("Proveedor"), v("IdArancel"),
                                                                v("Partida")});
        }
    }
    Ajustar(lvPresentaciones, 3);
    Ajustar(lvPresentaciones, 4);
}

void frmMov_OcoArtCon::abrirLinea() {
    QTreeWidgetItem* art = lvArticulos->selectedItem();
    QTreeWidgetItem* pres = lvPresentaciones->selectedItem();
    // A line needs both an article and a presentation selected.
    if (!art || !pres) return;
    auto* ed = Ventanas::obtener<frmMov_OcoArtData>(QStringLiteral("frmMov_OcoArtData"));
    if (!ed) return;
    // NuevoRegistro -1 makes the line editor store a new line with option "C".
    NuevoRegistro = -1;
    ed->IdArticulo->setText(art->text(0));
    ed->Descripcion->setText(art->text(1));
    ed->Presentacion->setText(pres->text(3));
    SetTag(ed->Presentacion, pres->text(0));
    ed->CODIGO_PROVEEDOR->setText(pres->text(1));
    ed->DESCRIPCION_PROVEEDOR->setText(pres->text(2));
    // The heading's id travels in the tag while its text is shown. If the user then types over the
    // text, the editor clears the tag.
    SetTag(ed->IdArancel, pres->text(5));
    ed->IdArancel->setText(pres->text(6));
    AbrirHija(ed);
}

}  // namespace orv
