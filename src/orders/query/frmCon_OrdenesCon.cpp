/*
 * Implements the purchase order query window. The filter fields drive ruxGetOrdenesCompra with
 * option A, a list by supplier text, state, dates, user and type, or option Y, a search by
 * content. Either result fills the orders grid through llenar. The current row's hidden order
 * number, from NumeroActual, feeds the lines query (option C), printing, the documents window and
 * the state change. m_ultima remembers which search ran last so that a change of state repeats the
 * same kind.
 */
#include "orders/query/frmCon_OrdenesCon.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "orders/arOC.h"
#include "orders/arreglo.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// Every table is read-only, selects one whole row at a time and stretches its last column to the
// width.
QTableView* vista(QWidget* padre, const char* nombre, ArregloModelo* modelo) {
    auto* v = new QTableView(padre);
    v->setObjectName(QString::fromLatin1(nombre));
    v->setModel(modelo);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setDefaultSectionSize(tw(255));
    v->verticalHeader()->setFixedWidth(tw(240));
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

// The orders query procedure with its option set; callers add the rest of the parameters.
Command Ordenes(const char* opcion) {
    return Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("OPCION"), QString::fromLatin1(opcion));
}

}  // namespace

frmCon_OrdenesCon::frmCon_OrdenesCon() : Ventana(QStringLiteral("frmCon_OrdenesCon")) {
    setWindowTitle(QStringLiteral("Consulta de Ordenes de Compra"));
    setFixedSize(tw(9735), tw(8535));

    auto* Label7 = Rotulo(this, QStringLiteral("Ordenes de Compra"), {120, 60, 9495, 375}, QStringLiteral("Label7"));
    Label7->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    Rotulo(this, QStringLiteral(" Proveedor / OC:"), {120, 540, 1500, 300}, QStringLiteral("Label1"));
    Proveedor = new QLineEdit(this);
    Proveedor->setObjectName(QStringLiteral("Proveedor"));
    Proveedor->setGeometry(tw(1680), tw(510), tw(7935), tw(345));
    FiltrarTeclas(Proveedor, {Filtro::Mayusculas});

    Rotulo(this, QStringLiteral(" Mostrar:"), {120, 990, 1500, 300}, QStringLiteral("Label2"));
    cbEstado = new QComboBox(this);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->setGeometry(tw(1680), tw(960), tw(2895), tw(345));
    Rotulo(this, QStringLiteral("Tipo Orden:"), {4800, 990, 1100, 300}, QStringLiteral("Label8"));
    TipoOrden = new QComboBox(this);
    TipoOrden->setObjectName(QStringLiteral("TipoOrden"));
    TipoOrden->setGeometry(tw(5940), tw(960), tw(3675), tw(345));

    Rotulo(this, QStringLiteral(" Fechas:"), {120, 1440, 1500, 300}, QStringLiteral("Label3"));
    Rotulo(this, QStringLiteral("Del:"), {1680, 1440, 450, 300}, QStringLiteral("Label5"));
    fDel = new DatePicker(QStringLiteral("fDel"), this);
    fDel->setGeometry(tw(2160), tw(1410), tw(1815), tw(345));
    fDel->setCustomFormat(QStringLiteral("dd-MMM-yyyy"));
    Rotulo(this, QStringLiteral("Al:"), {4200, 1440, 400, 300}, QStringLiteral("Label6"));
    fAl = new DatePicker(QStringLiteral("fAl"), this);
    fAl->setGeometry(tw(4620), tw(1410), tw(1815), tw(345));
    fAl->setCustomFormat(QStringLiteral("dd-MMM-yyyy"));

    auto* Label4 = Rotulo(this,
                          QStringLiteral("Ingrese un criterio de busqueda y presione Enter para buscar por Proveedor y/o "
                                         "Orden de compra, presione F2 para buscar por contenido de la orden."),
                          {120, 1860, 9495, 450}, QStringLiteral("Label4"));
    Label4->setWordWrap(true);

    m_ordenes = new ArregloModelo(this);
    m_ordenes->setEncabezados({"ID", "Orden Compra", "Proveedor", "Fecha", "Estado", "Usuario", "Autorizaciones"});
    m_lineas = new ArregloModelo(this);
    m_lineas->setEncabezados({"ID", "Cantidad", "Codigo", "Articulo", "Presentacion"});
    tgData = vista(this, "tgData", m_ordenes);
    tgData->setGeometry(tw(120), tw(2400), tw(9495), tw(3255));
    tgArticulos = vista(this, "tgArticulos", m_lineas);
    tgArticulos->setGeometry(tw(120), tw(5760), tw(9495), tw(1935));

    auto* cImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cImprimir->setObjectName(QStringLiteral("cImprimir"));
    cImprimir->setGeometry(tw(5400), tw(7860), tw(1335), tw(495));
    auto* cEstado = new QPushButton(QStringLiteral("Transf."), this);
    cEstado->setObjectName(QStringLiteral("cEstado"));
    cEstado->setGeometry(tw(6840), tw(7860), tw(1335), tw(495));
    auto* cSalida = new QPushButton(QStringLiteral("Salida"), this);
    cSalida->setObjectName(QStringLiteral("cSalida"));
    cSalida->setGeometry(tw(8280), tw(7860), tw(1335), tw(495));

    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cEstado, &QPushButton::clicked, [this] { AbrirDocumentos(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    // Either Enter key in Proveedor runs the list search; other keys are left alone.
    alTecla(Proveedor, FaseTecla::Presionada, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        GetOrdenesConsulta();
        return true;
    });
    // F2 acts on release, not on press, and runs the content search.
    alTecla(Proveedor, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F2) return false;
        GetOrdenesContenidoConsulta();
        return true;
    });
    // Changing the state repeats whichever search ran last, so a content search is not replaced by
    // the list one.
    on(cbEstado, &QComboBox::activated, [this] {
        if (m_ultima == Busqueda::Contenido)
            GetOrdenesContenidoConsulta();
        else
            GetOrdenesConsulta();
    });
    // Moving to another order row reloads the lower grid with that order's lines.
    connect(tgData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guard([this] { GetArticulosConsulta(); }); });
}

void frmCon_OrdenesCon::Cargar() {
    for (const char* e : {"T - Todas", "I - Incompletas", "P - En Proceso", "S - Solicitando Autorizacion",
                          "A - Autorizadas", "D - Denegadas", "N - Anuladas", "F - Finalizadas", "H - En Historial"})
        cbEstado->addItem(QString::fromLatin1(e));
    // Index 1 makes Incompletas the first filter. Only the letter before " - " is ever sent; for
    // example, "P - En Proceso" sends "P".
    cbEstado->setCurrentIndex(1);
    for (const char* t : {"E - Del Exterior", "L - Local", "I - Interna", "C - de Consumo"})
        TipoOrden->addItem(QString::fromLatin1(t));
    TipoOrden->setCurrentIndex(0);
    // Column 0 holds the order number that NumeroActual reads, so it stays in the model but
    // hidden. anchos[0] is never used, because the loop starts at 1.
    tgData->setColumnHidden(0, true);
    const int anchos[] = {0, 1400, 3000, 1200, 700, 1000, 1500};
    for (int c = 1; c < 7; ++c) tgData->setColumnWidth(c, tw(anchos[c]));
    const int anchosL[] = {900, 1200, 1200, 3600, 1900};
    for (int c = 0; c < 5; ++c) tgArticulos->setColumnWidth(c, tw(anchosL[c]));
    const QDate hoy = QDate::currentDate();
    // The date range starts on the first day of the current month and ends today.
    fDel->setValue(QDate(hoy.year(), hoy.month(), 1));
    fAl->setValue(hoy);
    m_ultima = Busqueda::Lista;
}

// Each activation reruns the list search with the current filters.
void frmCon_OrdenesCon::Activar() { GetOrdenesConsulta(); }

// Closing the window shows the menu again.
void frmCon_OrdenesCon::AlCerrar() { MostrarMenu(); }

void frmCon_OrdenesCon::GetOrdenesConsulta() {
    // Remembered so that a change of state repeats this search.
    m_ultima = Busqueda::Lista;
    // The dates travel as dates, as the order list sends them.
    llenar(Ejecutar(Ordenes("A")
                        .p(QStringLiteral("NOMPROV"), Proveedor->text())
                        .p(QStringLiteral("ESTADO"), cbEstado->currentText().left(1))
                        .p(QStringLiteral("FDel"), fDel->Value())
                        .p(QStringLiteral("FAl"), fAl->Value())
                        .p(QStringLiteral("IdUsuario"), UsuarioActual)
                        .p(QStringLiteral("TIPO"), TipoOrden->currentText().left(1))));
}

// The content search sends only the text and the state letter; dates, type and user are not part
// of it.
void frmCon_OrdenesCon::GetOrdenesContenidoConsulta() {
    m_ultima = Busqueda::Contenido;
    llenar(Ejecutar(Ordenes("Y")
                        .p(QStringLiteral("NOMPROV"), Proveedor->text())
                        .p(QStringLiteral("ESTADO"), cbEstado->currentText().left(1))));
}

// Fills the order grid from a result set, taking columns by name in the grid's order. Only FECHA
// (index 3) is reformatted, as dd-MMM-yyyy, and a null date gives an empty cell.
void frmCon_OrdenesCon::llenar(const Recordset& rs) {
    static const char* const kColumnas[] = {"NUMERO", "OC", "NOMBRE", "FECHA", "ESTADO", "IDUSUARIO", "AUTORIZACIONES"};
    QVector<QStringList> filas;
    filas.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList f;
        for (int c = 0; c < 7; ++c) {
            const Campo v = rs.valor(r, QString::fromLatin1(kColumnas[c]));
            f << (c == 3 ? (v.esNulo() ? QString() : FormatoFecha(v.fechaHora(), QStringLiteral("dd-MMM-yyyy"))) : v.str());
        }
        filas.push_back(std::move(f));
    }
    m_ordenes->setFilas(std::move(filas));
    // After a fill, the first row is made current at column 1, the first visible column, so the
    // row-change handler can load its lines. With no orders, the lines grid is emptied instead.
    if (m_ordenes->cantidad() > 0)
        tgData->setCurrentIndex(m_ordenes->index(0, 1));
    else
        m_lineas->setFilas(QVector<QStringList>());
}

// The number comes from hidden column 0 of the current row. With no current index the row is -1,
// and qBound turns it into 0, so the first order is used. With no orders at all the result is 0.
qint64 frmCon_OrdenesCon::NumeroActual() const {
    if (m_ordenes->cantidad() == 0) return 0;
    const int r = qBound(0, tgData->currentIndex().row(), m_ordenes->cantidad() - 1);
    return qint64(ValNumero(m_ordenes->texto(r, 0)));
}

void frmCon_OrdenesCon::GetArticulosConsulta() {
    if (m_ordenes->cantidad() == 0) return;
    // Option C of the query gives the lines of one order, by its number.
    const Recordset rs = Ejecutar(Ordenes("C").p(QStringLiteral("NUMERO"), NumeroActual()));
    QVector<QStringList> filas;
    for (int r = 0; r < rs.RecordCount(); ++r)
        filas.push_back({rs.valor(r, "Numero").str(), Formato(rs.valor(r, "Cantidad").num(), QStringLiteral("##,##0.00")),
                         rs.valor(r, "IdArticulo").str(), rs.valor(r, "Articulo").str(), rs.valor(r, "Presentacion").str()});
    m_lineas->setFilas(std::move(filas));
    // Right-aligns column 1, the formatted quantity; it is set after the rows are in.
    m_lineas->setAlineacion(1, Qt::AlignRight | Qt::AlignVCenter);
}

// Prints the current order; with no orders nothing happens.
void frmCon_OrdenesCon::Imprimir() {
    if (m_ordenes->cantidad() == 0) return;
    ImprimirOrdenConsulta(NumeroActual());
}

// Does nothing when there are no orders or when the documents window cannot be obtained.
void frmCon_OrdenesCon::AbrirDocumentos() {
    if (m_ordenes->cantidad() == 0) return;
    Ventana* docs = Ventanas::obtener(QStringLiteral("frmCon_OrdenesConDocs"));
    if (!docs) return;
    // The order number travels to the documents window as text in its Tag, before the window
    // opens.
    docs->Tag = QString::number(NumeroActual());
    AbrirHija(docs);
}

void frmCon_OrdenesCon::CambiarEstadoConsulta(const QString& tag) {
    if (m_ordenes->cantidad() == 0) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "I")
                                      .p(QStringLiteral("TAG"), tag)
                                      .p(QStringLiteral("NUMERO"), NumeroActual())
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    MsgPlano(rs.vacio() ? QString() : rs["ERRDESC"].str());
    // The list search runs again afterwards, even when the last search was by content, so the
    // order's new state shows.
    GetOrdenesConsulta();
}

}  // namespace orv
