/*
 * A pick list of articles that fills the start or end box of two report dialogs. The code in
 * TipoConsultaListas is looked up in kDestinos, and everything else follows from that one row.
 * Activar retitles the window, Buscar fills the list from ruxGetArticulos, Elegir writes the
 * chosen code into the dialog's box, and AlCerrar enables that dialog again. A code missing from
 * the table gives a window that never searches and never writes back.
 */
#include "lookup/listasprecioscli.h"

#include <QHeaderView>

#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// The report dialog and range box of each code.
struct DestinoPrecios {
    short codigo;
    const char* ventana;
    const char* caja;
};

// destinoPrecios returns the first row whose code matches, so each code should appear once. For
// example, code 18 sends the choice to cInicial of frmRep_SinComprar, and code 19 sends it to
// cFinal of the same dialog.
const DestinoPrecios kDestinos[] = {
    {16, "frmRep_Reorden", "cInicial"},
    {17, "frmRep_Reorden", "cFinal"},
    {18, "frmRep_SinComprar", "cInicial"},
    {19, "frmRep_SinComprar", "cFinal"},
};

const DestinoPrecios* destinoPrecios(short codigo) {
    for (const DestinoPrecios& d : kDestinos)
        if (d.codigo == codigo) return &d;
    return nullptr;
}

}  // namespace

frmCat_ListasPreciosCliNew::frmCat_ListasPreciosCliNew()
    : VentanaLista(QStringLiteral("frmCat_ListasPreciosCliNew"), QStringLiteral("cConsulta")) {
    setWindowTitle(QStringLiteral("Clientes"));
    Colocar(120, 120, 7815, 375, 480, 2655, QStringLiteral("Arial Narrow"), 9.75, 9);
    Consulta->setMaxLength(50);
    FiltrarTeclas(Consulta, {Filtro::Mayusculas});
    m_bajarSiempre = true;
    lvData->AgregarColumna(QStringLiteral("CODIGO"), 1440);
    lvData->AgregarColumna(QStringLiteral("DESCRIPCION"), 5000);
    ColorDeFondo(this, vbColor(0x0080C0FF));
}

void frmCat_ListasPreciosCliNew::Activar() {
    if (destinoPrecios(TipoConsultaListas)) setWindowTitle(QStringLiteral("ARTICULOS"));
    // A search is repeated only once one has already run. Reactivating the window therefore
    // refreshes its rows, while the first activation leaves the list empty until the user
    // searches.
    if (m_buscado) Buscar();
}

void frmCat_ListasPreciosCliNew::Buscar() {
    // Unknown codes return before the headings are touched or the list is cleared, so whatever
    // rows were there stay shown.
    if (!destinoPrecios(TipoConsultaListas)) return;
    lvData->setColumnHeading(0, QStringLiteral("CODIGO"));
    lvData->setColumnHeading(1, QStringLiteral("DESCRIPCION"));
    const Recordset rs = Ejecutar(
        Command::proc(QStringLiteral("ruxGetArticulos")).p(QStringLiteral("OPCION"), QStringLiteral("B")).p(QStringLiteral("CONSULTA"), Consulta->text()));
    lvData->Clear();
    Llenar(rs, {QStringLiteral("IDARTICULO"), QStringLiteral("DESCRIPCION")});
    AutoAjustarColumnas(lvData);
    for (int c = 0; c < lvData->Columnas(); ++c)  // the headings stay readable
        lvData->setColumnWidth(c, qMax(lvData->columnWidth(c), lvData->header()->sectionSizeHint(c)));
    m_buscado = true;
}

void frmCat_ListasPreciosCliNew::Elegir() {
    QTreeWidgetItem* item = lvData->selectedItem();
    // With no selection, Item(1) of the list is taken. If that is null as well, nothing is
    // written, but the window still closes.
    if (!item) item = lvData->Item(1);
    if (const DestinoPrecios* d = destinoPrecios(TipoConsultaListas); d && item)
        PonerTexto(ControlDe(Ventanas::cargada(QString::fromUtf8(d->ventana)), QString::fromUtf8(d->caja)),
                   ListView::SubItem(item, 0));
    close();
}

void frmCat_ListasPreciosCliNew::AlCerrar() {
    // This runs on every close, including Esc, which closes without a choice. The report dialog is
    // enabled again whether or not a code was written into it.
    if (const DestinoPrecios* d = destinoPrecios(TipoConsultaListas))
        if (auto* dialogo = Ventanas::cargada(QString::fromUtf8(d->ventana))) dialogo->setEnabled(true);
}

}  // namespace orv
