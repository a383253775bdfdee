// One article of the reorder grid: quoted prices, orders on their way with
// their weight, stock per presentation and warehouse, and quotation tasks.
#include <QLabel>
#include <QTreeWidgetItem>

#include "core/sistema.h"
#include "planning/comun.h"
#include "planning/planning.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"

namespace orv {

using namespace planning;

namespace {

// Shared display patterns: dates pass through FormatoFecha with kFecha and amounts through
// FormatoNumero with kNumero, so all three lists show them the same way.
const QString kFecha = QStringLiteral("dd-MMM-yyyy");
const QString kNumero = QStringLiteral("##,##0.00");

// Returns siNula (empty by default) when the field is null or its text is empty, so a blank date
// never reaches FormatoFecha; the transit list passes "N/A" so a missing FDA reads as such.
QString Fecha(const Campo& c, const QString& siNula = QString()) {
    return c.esNulo() || c.str().isEmpty() ? siNula : FormatoFecha(c.fechaHora(), kFecha);
}

// A null amount counts as 0.0, so a numeric column shows a formatted zero rather than a blank
// cell.
QString Numero(const Campo& c) { return FormatoNumero(c.esNulo() ? 0.0 : c.num(), kNumero); }

// Builds a list on the given tab page and adds the columns in the order given, each with its
// paired width; the caller places it with setGeometry.
ListView* Lista(QWidget* pagina, const QString& nombre, const QList<std::pair<const char*, int>>& columnas) {
    auto* lv = new ListView(nombre, pagina);
    for (const auto& [t, w] : columnas)
        lv->AgregarColumna(QString::fromLatin1(t), w);
    return lv;
}

}  // namespace

frmRep_ReordenDetalle::frmRep_ReordenDetalle() : Ventana(kDetalle) {
    setWindowTitle(QStringLiteral("Detalle de Productos"));
    setFixedSize(tw(13200), tw(7200));
    setEscCierra(true);

    // Both labels carry two values: the visible text and a Tag id, which the grid sets before
    // opening this window; the queries read the Tags, not the text.
    ARTICULO = Nombrar(new QLabel(this), QStringLiteral("ARTICULO"));
    ARTICULO->setGeometry(tw(120), tw(90), tw(12900), tw(330));
    TIPO = Nombrar(new QLabel(this), QStringLiteral("TIPO"));
    TIPO->setGeometry(tw(120), tw(420), tw(12900), tw(300));
    QFont negrita = ARTICULO->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() + 2);
    ARTICULO->setFont(negrita);
    // Taking the two points back leaves a bold font of the normal size, reused for TIPO and later
    // for lTotal.
    negrita.setPointSizeF(negrita.pointSizeF() - 2);
    TIPO->setFont(negrita);

    cTab = new Tabs(QStringLiteral("cTab"), this);
    cTab->setGeometry(tw(120), tw(840), tw(12960), tw(6240));
    // The order the pages are added fixes the indices 0 to 3 that the Click handler switches on
    // and that Activar hides by number (3, the quotation tab).
    QWidget* p0 = cTab->AgregarTab(QStringLiteral("Precios Cotizados"));
    QWidget* p1 = cTab->AgregarTab(QStringLiteral("Transito"));
    QWidget* p2 = cTab->AgregarTab(QStringLiteral("Existencia"));
    QWidget* p3 = cTab->AgregarTab(QStringLiteral("Cotizar"));
    const QRect area(tw(90), tw(90), tw(12720), tw(5250));

    lvCotizaciones = Lista(p0, QStringLiteral("lvCotizaciones"),
                           {{"Fecha", 1200}, {"Proveedor", 2600}, {"Tipo Precio", 1000}, {"Destino", 1200}, {"Tipo Pago", 1500},
                            {"Moneda", 1200}, {"Empaque", 1100}, {"Medida", 1100}, {"Precio TM", 1100}, {"Precio Kg/Un", 1100}});
    lvCotizaciones->setGeometry(area);

    lvTransito = Lista(p1, QStringLiteral("lvTransito"),
                       {{"OC", 1100}, {"Proveedor", 2600}, {"Tipo Precio", 1000}, {"Destino", 1200}, {"FDA", 1200},
                        {"Presentacion", 2000}, {"Cantidad", 1100}, {"Total Kilos", 1200}, {"Estado", 1200}});
    // The transit list is 420 twips shorter than the shared area, leaving room below it for lTotal
    // at y 5010.
    lvTransito->setGeometry(area.adjusted(0, 0, 0, -tw(420)));
    EnsancharEncabezados(lvCotizaciones);
    EnsancharEncabezados(lvTransito);
    // The zero text only shows until GetOrdenesCompra replaces it with the summed kilos.
    lTotal = Nombrar(new QLabel(QStringLiteral("TOTAL: 0.00 Kg."), p1), QStringLiteral("lTotal"));
    lTotal->setGeometry(tw(8400), tw(5010), tw(4400), tw(300));
    lTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lTotal->setFont(negrita);

    // Column 0 is the fixed selector column and stays empty; data starts at column 1 and row 1.
    vsData = new Grid(QStringLiteral("vsData"), p2);
    vsData->setCols(5);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setSeleccionPorFila(true);
    const char* const titulos[] = {"", "Presentacion", "Bodega", "Existencia", "Total Kilos / Un"};
    for (int c = 0; c < 5; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    // Columns 3 and 4 are typed as doubles so the Subtotal calls in GetLotesReorden can sum stock
    // and kilos.
    for (int c : {3, 4}) {
        vsData->setColDataType(c, TipoDato::Doble);
        vsData->setColFormat(c, QStringLiteral("#,###.##"));
        vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    vsData->setColWidth(0, 210);
    vsData->setColWidth(1, 3600);
    vsData->setColWidth(2, 3600);
    vsData->setColWidth(3, 1800);
    vsData->setColWidth(4, 1800);
    vsData->setGeometry(area);

    // Besides opening the quotation request, this button's Tag holds the run key set by the grid,
    // which GetLotesReorden and Agregar read.
    cCotizarAgregar = Boton(p3, QStringLiteral("cCotizarAgregar"), QStringLiteral("Agregar"), 90, 90, 1500);
    // The quotation request opens once its window is part of the program.
    cCotizarAgregar->setEnabled(Ventanas::registrada(kCotizar));
    lvCotizar = Lista(p3, QStringLiteral("lvCotizar"),
                      {{"Tarea #", 900}, {"Asignado Por", 1300}, {"Asignado a", 1300}, {"Fecha", 1200}, {"Proveedor", 2600},
                       {"Cantidad", 1100}, {"Empaque", 1100}, {"Medida", 1100}, {"Granel", 1100}, {"Estado", 1200}});
    // Pushed down 540 twips so the Agregar button fits above the list.
    lvCotizar->setGeometry(area.adjusted(0, tw(540), 0, 0));

    // Each click on tab 1, 2 or 3 reloads that tab from the database; tab 0 falls to default, so
    // the quoted prices load only once, in Activar.
    on(cTab, &Tabs::Click, [this] {
        switch (cTab->Tab()) {
            case 1: GetOrdenesCompra(); break;
            case 2: GetLotesReorden(); break;
            case 3: GetCotizar(); break;
            default: break;
        }
    });
    on(cCotizarAgregar, &QPushButton::clicked, [this] { Agregar(); });
}

// The article type id, read from TIPO's Tag through ValNumero and passed to every query in this
// window.
qint64 frmRep_ReordenDetalle::tipo() const { return qint64(ValNumero(orv::Tag(TIPO))); }

// On the first activation, tab 0 is selected with cTab's signals blocked so the Click handler does
// not fire, and the prices load once; m_cargada stops later activations from reloading them.
void frmRep_ReordenDetalle::Activar() {
    if (!m_cargada) {
        m_cargada = true;
        const QSignalBlocker sin(cTab);
        cTab->setTab(0);
        GetCotizaciones();
    }
    // Quotation requests start only at the central agency.
    cTab->setTabVisible(3, IdAgencia.compare(IdCentral, Qt::CaseInsensitive) == 0);
}

// Clears the list and asks ruxGetCotizaciones (option G, catalog C, IDTEM 0) for the article and
// type; FECHA becomes each item's text and the other nine fields fill the remaining columns in
// order.
void frmRep_ReordenDetalle::GetCotizaciones() {
    lvCotizaciones->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "G")
                                      .p(QStringLiteral("CATALOGO"), "C")
                                      .p(QStringLiteral("IDARTICULO"), orv::Tag(ARTICULO))
                                      .p(QStringLiteral("IDTEM"), 0)
                                      .p(QStringLiteral("IDTIPOARTICULO"), tipo()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvCotizaciones->AgregarItem(Fecha(rs.valor(r, "FECHA")),
                                    {rs.valor(r, "PROVEEDOR").str(), rs.valor(r, "TC").str(), rs.valor(r, "Destino").str(),
                                     rs.valor(r, "TP").str(), rs.valor(r, "MONEDA").str(), rs.valor(r, "EMPAQUE").str(),
                                     rs.valor(r, "MEDIDA").str(), Numero(rs.valor(r, "CANTIDAD")), Numero(rs.valor(r, "PRECIO"))});
}

// Lists the purchase orders in transit for the article (ruxGetArticulos option 18) and sums their
// KILOS while filling.
void frmRep_ReordenDetalle::GetOrdenesCompra() {
    lvTransito->Clear();
    double total = 0;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulos"))
                                      .p(QStringLiteral("OPCION"), "18")
                                      .p(QStringLiteral("IDARTICULO"), orv::Tag(ARTICULO))
                                      .p(QStringLiteral("IDTIPOARTICULO"), tipo()));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        lvTransito->AgregarItem(rs.valor(r, "OC").str(),
                                {rs.valor(r, "PROVEEDOR").str(), rs.valor(r, "TC").str(), rs.valor(r, "DESTINO").str(),
                                 Fecha(rs.valor(r, "FDA"), QStringLiteral("N/A")),
                                 rs.valor(r, "EMPAQUE").str() + QLatin1Char(' ') + rs.valor(r, "MEDIDA").str(),
                                 Numero(rs.valor(r, "CANTIDAD")), Numero(rs.valor(r, "KILOS")), rs.valor(r, "Estado").str()});
        // Running total for the label below; for example, rows of 1000 and 2500.5 kilos give
        // 3500.5, which is formatted with kNumero.
        total += rs.valor(r, "KILOS").num();
    }
    lTotal->setText(QStringLiteral("TOTAL: ") + FormatoNumero(total, kNumero) + QStringLiteral(" Kg."));
}

void frmRep_ReordenDetalle::GetLotesReorden() {
    // Subtotal rows from a previous load are removed before the row count is cut back to the
    // header.
    vsData->Subtotal(Agregado::Limpiar);
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetLotes"))
                                      .p(QStringLiteral("OPCION"), "N")
                                      .p(QStringLiteral("IdReorden"), orv::Tag(cCotizarAgregar))
                                      .p(QStringLiteral("IDARTICULO"), orv::Tag(ARTICULO))
                                      .p(QStringLiteral("IDTIPOARTICULO"), tipo()));
    // Row 0 is the header, so record r is written to grid row r + 1.
    vsData->setRows(1 + rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->setTextMatrix(r + 1, 1, rs.valor(r, "Presentacion").str());
        vsData->setTextMatrix(r + 1, 2, rs.valor(r, "Bodega").str());
        vsData->setTextMatrix(r + 1, 3, rs.valor(r, "Saldo").str());
        vsData->setTextMatrix(r + 1, 4, rs.valor(r, "Kilos").str());
    }
    // A light-green grand total of kilos, a light-yellow total of stock and
    // kilos under each presentation; every group stays open.
    const QString formato = QStringLiteral("#,###.##");
    vsData->Subtotal(Agregado::Limpiar);
    // With only the header row there is nothing to total, so no subtotal rows are added.
    if (vsData->Rows() < 2) return;
    // Group -1 gives the grand total of column 4; the two calls after it total columns 3 and 4 for
    // each group of column 1.
    vsData->Subtotal(Agregado::Suma, -1, 4, formato, QColor(192, 255, 192), Qt::black, true);
    vsData->Subtotal(Agregado::Suma, 1, 3, formato, QColor(255, 255, 192), Qt::black, true);
    vsData->Subtotal(Agregado::Suma, 1, 4, formato, QColor(255, 255, 192), Qt::black, true);
}

// Lists the purchase tasks already raised for the article (ruxGetTareasCompras option 01); the
// task number is each item's text.
void frmRep_ReordenDetalle::GetCotizar() {
    lvCotizar->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTareasCompras"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("IdArticulo"), orv::Tag(ARTICULO))
                                      .p(QStringLiteral("IdTipoArticulo"), tipo()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvCotizar->AgregarItem(rs.valor(r, "IdTareaCompra").str(),
                               {rs.valor(r, "IdUsuarioCrea").str(), rs.valor(r, "IdUsuarioAsignada").str(),
                                Fecha(rs.valor(r, "FechaCrea")), rs.valor(r, "Proveedor").str(),
                                Numero(rs.valor(r, "CantidadEmpaque")), rs.valor(r, "Empaque").str(), rs.valor(r, "Medida").str(),
                                Numero(rs.valor(r, "CantidadGranel")), rs.valor(r, "EstadoTarea").str()});
}

// Opens the quotation request as a child window after filling its labels by name; the method does
// nothing if the window cannot be obtained.
void frmRep_ReordenDetalle::Agregar() {
    Ventana* w = Ventanas::obtener(kCotizar);
    if (!w) return;
    // A label the target window lacks is skipped rather than failing.
    auto poner = [w](const QString& nombre, const QString& texto) {
        if (auto* l = w->control<QLabel>(nombre)) l->setText(texto);
    };
    poner(QStringLiteral("IdArticulo"), orv::Tag(ARTICULO));
    poner(QStringLiteral("Articulo"), ARTICULO->text() + QLatin1Char(' ') + TIPO->text());
    // The Articulo label also receives the type id as its Tag, next to the joined article and type
    // text.
    if (auto* l = w->control<QLabel>(QStringLiteral("Articulo"))) SetTag(l, orv::Tag(TIPO));
    poner(QStringLiteral("Param1"), QStringLiteral("R"));
    // Param3 carries the run key taken from this window's button Tag.
    poner(QStringLiteral("Param3"), orv::Tag(cCotizarAgregar));
    AbrirHija(w);
}

// If the grid window is loaded, control is handed back to it on close.
void frmRep_ReordenDetalle::AlCerrar() {
    if (Ventana* w = Ventanas::cargada(kGrid)) Devolver(w);
}

}  // namespace orv
