/*
 * Shows the quotation history of an article. Enter in the search box lists the articles whose
 * description matches the typed fragment (ruxGetCotizaciones option "F"). Selecting or entering an
 * article then loads every quotation recorded for it (option "G") into the lower list. The keys
 * move focus down the chain (search box, articles, quotations), and Escape moves it back up or
 * closes the window. The lower list's column widths are loaded in Cargar and saved in AlCerrar
 * under the same ini name, list key and current user; closing also shows the menu again.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/cotizaciones.h"

namespace orv {

using namespace cotizaciones;

namespace {

// Cargar and AlCerrar must pass this same file and list key, or the saved widths are never read
// back.
const QString kAnchos = QStringLiteral("QvConfig.Ini");
const QString kLista = QStringLiteral("CCX");

}  // namespace

frmCon_ArticulosCompras::frmCon_ArticulosCompras() : Ventana(QStringLiteral("frmCon_ArticulosCompras")) {
    setWindowTitle(QStringLiteral("Consulta de Articulos"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Ingrese una parte de la descripcion del articulo a buscar y presione [Enter]"), this));
    Articulo = Control<QLineEdit>(this, QStringLiteral("Articulo"));
    Articulo->setMaxLength(100);
    l->addWidget(Articulo);
    lvArticulos = new ListView(QStringLiteral("lvArticulos"), this);
    // These zero-width columns hide the code, type and catalog. GetCotizaciones reads them by
    // index 0, 1 and 2, so the order must match AgregarItem in BuscarArticulos.
    lvArticulos->AgregarColumna(QStringLiteral("Codigo"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Tipo"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Catalogo"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Descripcion"), 9000);
    l->addWidget(lvArticulos, 2);
    l->addWidget(Titulo(this, QStringLiteral("COTIZACIONES")));
    lvCotizaciones = new ListView(QStringLiteral("lvCotizaciones"), this);
    const char* const columnas[] = {"Fecha",  "Proveedor", "Tipo Precio", "Destino",   "Tipo Pago",
                                    "Moneda", "Empaque",   "Medida",      "Precio TM", "Precio Kg/Un"};
    // The bound 10 must equal the length of columnas. The third argument gives each column a key
    // C1..C10, and c >= 8 right-aligns only the two price columns.
    for (int c = 0; c < 10; ++c)
        lvCotizaciones->AgregarColumna(QLatin1String(columnas[c]), 1440, QStringLiteral("C%1").arg(c + 1),
                                       c >= 8 ? Qt::AlignRight : Qt::AlignLeft);
    l->addWidget(lvCotizaciones, 3);
    resize(tw(12600), tw(8400));

    SeleccionarAlEnfocar(Articulo);
    alTecla(Articulo, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            BuscarArticulos();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (e->key() == Qt::Key_Down) {
            lvArticulos->setFocus();
            return true;
        }
        return false;
    });
    alTecla(lvArticulos, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            lvCotizaciones->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Articulo->setFocus();
            return true;
        }
        return false;
    });
    alTecla(lvCotizaciones, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape) return false;
        lvArticulos->setFocus();
        return true;
    });
    // Three triggers reload the quotations: the article list gaining focus, a click, and a change
    // of the current item. The last one only counts while the list has focus, so refilling the
    // list from the search box does not run one query per row.
    alEnfocar(lvArticulos, [this] { GetCotizaciones(); });
    on(lvArticulos, &ListView::ItemClick, [this] { GetCotizaciones(); });
    on(lvArticulos, &QTreeWidget::currentItemChanged, [this] {
        if (lvArticulos->hasFocus()) GetCotizaciones();
    });
}

void frmCon_ArticulosCompras::Cargar() { CargarAnchosColumnasEn(kAnchos, lvCotizaciones, kLista, UsuarioActual); }

void frmCon_ArticulosCompras::AlCerrar() {
    GuardarAnchosColumnasEn(kAnchos, lvCotizaciones, kLista, UsuarioActual);
    MostrarMenu();
}

void frmCon_ArticulosCompras::BuscarArticulos() {
    // Both lists are emptied, so quotations of the previously chosen article never stay under a
    // new search result.
    lvArticulos->Clear();
    lvCotizaciones->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "F")
                                      .p(QStringLiteral("CONSULTA"), Articulo->text()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvArticulos->AgregarItem(rs.valor(r, "IDARTICULO").str(), {rs.valor(r, "TIPO").str(), rs.valor(r, "CATALOGO").str(),
                                                                   rs.valor(r, "DESCRIPCION").str()});
}

void frmCon_ArticulosCompras::GetCotizaciones() {
    // An empty list or no selection leaves the lower list as it is and runs no query.
    if (lvArticulos->ListItems() == 0) return;
    QTreeWidgetItem* it = lvArticulos->selectedItem();
    if (!it) return;
    const QString catalogo = it->text(2);
    // A temporary article (catalog "T") is sent both as IDARTICULO text and as numeric IDTEM. Code
    // "57" in catalog "T" gives IDTEM 57, while catalog "C" gives IDTEM 0.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "G")
                                      .p(QStringLiteral("CATALOGO"), catalogo)
                                      .p(QStringLiteral("IDARTICULO"), it->text(0))
                                      .p(QStringLiteral("IDTEM"), catalogo == QLatin1String("T") ? qint64(ValNumero(it->text(0))) : 0)
                                      .p(QStringLiteral("IDTIPOARTICULO"), qint64(ValNumero(it->text(1)))));
    // The lower list is cleared only after the query has returned.
    lvCotizaciones->Clear();
    const QString f = QStringLiteral("##,##0.00");
    // The "Precio TM" column shows the CANTIDAD field, which holds the price per ton entered in
    // the line editor. "Precio Kg/Un" shows PRECIO. Both use the pattern f, so 1250 shows as
    // "1,250.00".
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvCotizaciones->AgregarItem(FormatoFecha(rs.valor(r, "FECHA").fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                                    {rs.valor(r, "PROVEEDOR").str(), rs.valor(r, "TC").str(), rs.valor(r, "Destino").str(),
                                     rs.valor(r, "TP").str(), rs.valor(r, "MONEDA").str(), rs.valor(r, "EMPAQUE").str(),
                                     rs.valor(r, "MEDIDA").str(), FormatoNumero(rs.valor(r, "CANTIDAD").num(), f),
                                     FormatoNumero(rs.valor(r, "PRECIO").num(), f)});
}

}  // namespace orv
