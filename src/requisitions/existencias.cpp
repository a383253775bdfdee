/*
 * Shows the stock of a presentation chosen in the picker's list, warehouse by warehouse and lot by
 * lot, on the server of an agency chosen in the combo. F2 in the picker fills the hidden ids and
 * opens the window, and choosing an agency builds CadenaAgencia, reads the lots with their
 * reserved and available quantities, adds subtotals and reads the total in transit. CadenaAgencia
 * is passed on through the hidden cString of the reservations window (F10) and the transit window
 * (double-click), which query the same server or fall back to the session's connection when
 * cString is empty. Each child window records FormaOrigen and hands control back on close, and the
 * stock window hands back to the picker.
 */
#include "requisitions/existencias.h"

#include <QResizeEvent>
#include <QTreeWidgetItem>

#include "core/datos.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/backend.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"
#include "requisitions/comun.h"
#include "requisitions/requisiciones.h"

namespace orv {

using namespace requisiciones;

namespace {

const QString kFecha = QStringLiteral("dd-MMM-yyyy");

// A null or empty field gives siNula, so fecha(null, "N/A") reads "N/A" and fecha(null) reads
// empty.
QString fecha(const Campo& c, const QString& siNula = QString()) {
    return c.esNulo() || c.str().isEmpty() ? siNula : FormatoFecha(c.fechaHora(), kFecha);
}

// Hidden labels carry ids and connection strings from one window to the next.
QLabel* oculta(QWidget* padre, const QString& nombre) {
    auto* l = Control<QLabel>(padre, nombre);
    l->hide();
    return l;
}

}  // namespace

// ---------------------------------------------------------------- stock check

// F2 in the picker's list: the stock of the selected presentation.
void frmMov_ReqArtCon::ConsultarExistencias() {
    const QTreeWidgetItem* it = lvArticulos->selectedItem();
    // An empty list or no selection opens nothing. Column 0 of the item is the presentation id and
    // subitem 1 the article id.
    if (lvArticulos->ListItems() == 0 || !it) return;
    auto* w = Ventanas::obtener<frmMov_RequisicionesExistencias>(kExistencias);
    if (!w) return;
    w->IdPresentacion->setText(it->text(0));
    w->IdArticulo->setText(ListView::SubItem(it, 1));
    AbrirHija(w);
}

frmMov_RequisicionesExistencias::frmMov_RequisicionesExistencias() : Ventana(kExistencias) {
    setWindowTitle(QStringLiteral("Existencias"));
    setFixedSize(tw(11400), tw(6300));
    setEscCierra(true);
    IdPresentacion = oculta(this, QStringLiteral("IdPresentacion"));
    IdArticulo = oculta(this, QStringLiteral("IdArticulo"));
    Rotulo(this, QStringLiteral("Seleccione Pais:"), {120, 180, 1500, 300});
    IdAgencia = Colocar(new DataCombo(QStringLiteral("IdAgencia"), this), {1680, 150, 4200, 330});
    IdAgencia->setSoloLista(true);
    // Column 1 of the chosen row, IP1 from Cargar's query, becomes the Tag that the agency's
    // connection is built from. A query runs only when an agency is chosen, never on load.
    on(IdAgencia, &DataCombo::ItemChange, [this] {
        SetTag(IdAgencia, IdAgencia->Columns(1));
        ConsultarExistencias();
    });

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(12);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setSeleccionPorFila(true);
    const char* const titulos[] = {"",        "IdBodega",      "Bodega",    "IdLote",     "Lote",         "F. Produccion",
                                   "F. Vencimiento", "Reservado", "Disponible", "Dua", "Fecha Emision", "Fecha Vence"};
    for (int c = 0; c < 12; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    // The ids and the three fiscal columns stay hidden in every mode.
    for (int c : {1, 3, 9, 10, 11}) vsData->setColHidden(c, true);
    // Typing the reserved and available columns as numbers is what lets the subtotals sum them.
    for (int c : {7, 8}) {
        vsData->setColDataType(c, TipoDato::Doble);
        vsData->setColFormat(c, QStringLiteral("#,###.##"));
    }
    vsData->setColWidth(0, 240);
    vsData->setGeometry(tw(120), tw(600), tw(11160), tw(4800));

    Rotulo(this, QStringLiteral("TRANSITO:"), {120, 5580, 1100, 300});
    lTransito = Rotulo(this, QStringLiteral("0.00"), {1260, 5550, 1800, 330}, QStringLiteral("lTransito"));
    lTransito->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lTransito->setFrameShape(QFrame::Panel);
    lTransito->setFrameShadow(QFrame::Sunken);
    lTransito->setToolTip(QStringLiteral("Doble click para desplegar el transito"));
    alDobleClic(lTransito, [this] { VerTransito(); });
    auto* pista = Rotulo(this, QStringLiteral("Doble click en Transito para Detalle, [F10] Integra Reservas"), {3300, 5580, 7900, 300});
    pista->setObjectName(QStringLiteral("Label3"));
}

// The grid is emptied so the lots of an earlier product do not show before an agency is chosen.
void frmMov_RequisicionesExistencias::Cargar() {
    LlenarComboLista(IdAgencia, QStringLiteral("NOMBRE"), QStringLiteral("IP1"),
                     Command::sql(QStringLiteral("SELECT NOMBRE, IP1 FROM AGENCIAS ORDER BY INDICE")));
    vsData->setRows(1);
    vsData->AutoSize(1, vsData->Cols() - 1);
}

void frmMov_RequisicionesExistencias::ConsultarExistencias() {
    // Names the procedure being run, which goes into the error message, so it is updated before
    // each call.
    QString origen = QStringLiteral("ruxGetLotes");
    try {
        // The agency's server: the session's catalog and login, the agency's
        // address (the database layer adds the password when it opens).
        CadenaAgencia = ArmarCadenaConexion(LeerCadenaConexion(CadenaConexion).catalogo, orv::Tag(IdAgencia));
        // Earlier subtotal rows are removed before the grid is cut back to its header.
        vsData->Subtotal(Agregado::Limpiar);
        vsData->setRows(1);
        lTransito->setText(QStringLiteral("0.00"));

        // The connection is opened just for this call and closed right after; the rows are read
        // from the recordset once it is closed.
        AbrirConexionServidor(QString(), 0, CadenaAgencia);
        const Recordset rs = Conexion.Execute(Command::proc(QStringLiteral("ruxGetLotes"))
                                                  .p(QStringLiteral("OPCION"), "I")
                                                  .p(QStringLiteral("DETRES"), "V")
                                                  .p(QStringLiteral("TRANSITO"), "T")
                                                  .p(QStringLiteral("IDARTICULO"), IdArticulo->text())
                                                  .p(QStringLiteral("IDPRESENTACION"), Bare(IdPresentacion->text()))
                                                  .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
        CerrarConexion();
        // Only in FMode "F" are the DUA and its two dates filled in.
        const bool fiscal = FMode == QLatin1String("F");
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const int fila = vsData->Rows();
            vsData->setRows(fila + 1);
            vsData->setTextMatrix(fila, 1, rs.valor(r, "IdBodega").str());
            vsData->setTextMatrix(fila, 2, rs.valor(r, "Nombre").str());
            vsData->setTextMatrix(fila, 3, rs.valor(r, "IdLote").str());
            vsData->setTextMatrix(fila, 4, rs.valor(r, "Numero_Lote").str());
            vsData->setTextMatrix(fila, 5, fecha(rs.valor(r, "FECHA_PRODUCCION"), QStringLiteral("N/A")));
            vsData->setTextMatrix(fila, 6, fecha(rs.valor(r, "FECHA_VENCIMIENTO"), QStringLiteral("N/A")));
            vsData->setTextMatrix(fila, 7, rs.valor(r, "Reservado").str());
            vsData->setTextMatrix(fila, 8, rs.valor(r, "Disponible").str());
            if (fiscal) {
                vsData->setTextMatrix(fila, 9, rs.valor(r, "DUA").str());
                vsData->setTextMatrix(fila, 10, fecha(rs.valor(r, "Fecha")));
                vsData->setTextMatrix(fila, 11, fecha(rs.valor(r, "Vence")));
            }
        }

        // Totals: the grand total last, a subtotal under each warehouse.
        const QColor verde = QColor(192, 255, 192), amarillo = QColor(255, 255, 192), negro = Qt::black;
        const QString formato = QStringLiteral("#,###.##");
        vsData->Subtotal(Agregado::Limpiar);
        // Calls with -1 give the TOTAL row and calls on column 2 give one row per warehouse name,
        // one call per summed column. Two warehouses with 10 and 5 available give subtotals of 10
        // and 5 and a TOTAL of 15.
        vsData->Subtotal(Agregado::Suma, -1, 7, formato, verde, negro, false, QStringLiteral("TOTAL"));
        vsData->Subtotal(Agregado::Suma, -1, 8, formato, verde, negro, false, QStringLiteral("TOTAL"));
        vsData->Subtotal(Agregado::Suma, 2, 7, formato, amarillo, negro, false);
        vsData->Subtotal(Agregado::Suma, 2, 8, formato, amarillo, negro, false);
        // One caption on the grand total row, in the warehouse column.
        const int total = vsData->Rows() - 1;
        // The check keeps a plain data row from being blanked when no total row was added.
        if (vsData->EsSubtotal(total))
            for (int c = 3; c < 7; ++c) vsData->setTextMatrix(total, c, QString());
        vsData->AutoSize(1, vsData->Cols() - 1);

        origen = QStringLiteral("ruxGetArticulos");
        AbrirConexionServidor(QString(), 0, CadenaAgencia);
        const Recordset tr = Conexion.Execute(Command::proc(QStringLiteral("ruxGetArticulos"))
                                                  .p(QStringLiteral("OPCION"), "21")
                                                  .p(QStringLiteral("IDPRESENTACION"), Bare(IdPresentacion->text())));
        CerrarConexion();
        // An empty transit result is raised as a DbError so that the same catch reports it, naming
        // ruxGetArticulos.
        if (tr.vacio()) throw DbError(QStringLiteral("No se encontro el transito de la presentacion."));
        lTransito->setText(FormatoNumero(tr["TRANSITO"].num(), QStringLiteral("##,##0.00")));
    } catch (const DbError& e) {
        // Every failure here is shown; the rows read so far stay.
        CerrarConexion();
        // The error text and the procedure name are joined by a carriage return; only DbError is
        // caught here.
        MsgBox(e.texto() + QLatin1Char('\r') + origen, QStringLiteral("Error"), MsgIcon::Critical);
    }
}

// Reads the picker's current selection rather than the stored ids, and gives empty when the picker
// is not loaded or has nothing selected. With subitems "P", "N", "1 L  " and "X" it returns "P - N
// 1 L - X", with the trailing spaces of the presentation removed.
QString frmMov_RequisicionesExistencias::producto() const {
    const auto* picker = dynamic_cast<frmMov_ReqArtCon*>(Ventanas::cargada(kPicker));
    const QTreeWidgetItem* it = picker ? picker->lvArticulos->selectedItem() : nullptr;
    if (!it) return QString();
    QString presentacion = ListView::SubItem(it, 3);
    while (presentacion.endsWith(QLatin1Char(' '))) presentacion.chop(1);
    return ListView::SubItem(it, 1) + QStringLiteral(" - ") + ListView::SubItem(it, 2) + QLatin1Char(' ') + presentacion +
           QStringLiteral(" - ") + ListView::SubItem(it, 4);
}

bool frmMov_RequisicionesExistencias::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // F10 is acted on when the key comes up and is consumed; every other key goes to Ventana.
    if (fase == FaseTecla::Arriba && e->key() == Qt::Key_F10) {
        VerReservas();
        return true;
    }
    return Ventana::TeclaVentana(e, fase);
}

void frmMov_RequisicionesExistencias::VerReservas() {
    auto* lista = Ventanas::obtener<frmCon_Reservas>(kReservas);
    if (!lista) return;
    // An empty CadenaAgencia makes the reservations window fall back to the session's connection
    // string.
    lista->cString->setText(CadenaAgencia);
    lista->Tag = IdPresentacion->text();
    lista->Producto->setText(producto());
    // FormaOrigen tells the child's AlCerrar which window to hand control back to.
    FormaOrigen = this;
    AbrirHija(lista);
}

void frmMov_RequisicionesExistencias::VerTransito() {
    auto* lista = Ventanas::obtener<frmCon_ArtTransito>(kTransito);
    if (!lista) return;
    FormaOrigen = this;
    lista->cString->setText(CadenaAgencia);
    lista->setWindowTitle(QStringLiteral("Transitos de: ") + producto());
    lista->Tag = IdPresentacion->text();
    AbrirHija(lista);
}

void frmMov_RequisicionesExistencias::AlCerrar() {
    // Control goes back to the picker only if it is still loaded.
    if (Ventana* picker = Ventanas::cargada(kPicker)) Devolver(picker);
}

// ---------------------------------------------------------------- reservations

frmCon_Reservas::frmCon_Reservas() : Ventana(kReservas) {
    setWindowTitle(QStringLiteral("Integracion de Reservas"));
    setFixedSize(tw(12000), tw(5400));
    setEscCierra(true);
    cString = oculta(this, QStringLiteral("cString"));
    Producto = Control<QLabel>(this, QStringLiteral("Producto"), {120, 120, 11760, 330});
    QFont negrita = Producto->font();
    negrita.setBold(true);
    Producto->setFont(negrita);
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Tipo"), 700);
    lvData->AgregarColumna(QStringLiteral("Serie"), 700);
    lvData->AgregarColumna(QStringLiteral("Numero"), 1000);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1200);
    lvData->AgregarColumna(QStringLiteral("Usuario"), 1000);
    lvData->AgregarColumna(QStringLiteral("Bodega"), 2200);
    lvData->AgregarColumna(QStringLiteral("Lote"), 1000);
    lvData->AgregarColumna(QStringLiteral("Cantidad"), 1100, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Presentacion"), 1600);
    lvData->AgregarColumna(QStringLiteral("Cliente"), 2400);
    lvData->setGeometry(tw(120), tw(540), tw(11760), tw(4680));
}

// Each activation queries again and refills the list from empty. Bare sends a numeric Tag as an
// integer, otherwise as text.
void frmCon_Reservas::Activar() {
    if (cString->text().isEmpty()) cString->setText(CadenaConexion);
    const Recordset rs = EjecutarEn(cString->text(), Command::proc(QStringLiteral("ruxGetReservas"))
                                                         .p(QStringLiteral("IDPRESENTACION"), Bare(Tag)));
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "TIPO").str(),
                            {rs.valor(r, "SERIE").str(), rs.valor(r, "NUMERO").str(), fecha(rs.valor(r, "FECHA")),
                             rs.valor(r, "IDUSUARIO").str(), rs.valor(r, "BODEGA").str(), rs.valor(r, "LOTE").str(),
                             FormatoNumero(rs.valor(r, "CANTIDAD").num(), QStringLiteral("##,##0.00")),
                             rs.valor(r, "PRESENTACION").str(), rs.valor(r, "CLIENTE").str()});
}

void frmCon_Reservas::AlCerrar() { Devolver(FormaOrigen); }

// ---------------------------------------------------------------- goods in transit

frmCon_ArtTransito::frmCon_ArtTransito() : Ventana(kTransito) {
    setWindowTitle(QStringLiteral("Detalle de Transitos"));
    // Unlike the other two, this window can be resized.
    resize(tw(13000), tw(5000));
    setEscCierra(true);
    cString = oculta(this, QStringLiteral("cString"));
    vsTransito = new Grid(QStringLiteral("vsTransito"), this);
    vsTransito->setCols(14);
    vsTransito->setRows(1);
    vsTransito->setFixedRows(1);
    vsTransito->setFixedCols(1);
    vsTransito->setSeleccionPorFila(true);
    const char* const titulos[] = {"",          "Orden",   "Fecha de Orden", "Fecha Proyectada", "Fecha de Arribo",
                                   "Proveedor", "Presentacion", "Cantidad", "Kilos", "Estatus", "% Pagado",
                                   "Termino de Pago", "Observaciones Estatus", "Observaciones Orden"};
    for (int c = 0; c < 14; ++c) vsTransito->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    for (int c = 2; c <= 4; ++c) vsTransito->setColAlignment(c, Qt::AlignCenter);
    for (int c : {7, 8}) {
        vsTransito->setColDataType(c, TipoDato::Doble);
        vsTransito->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    vsTransito->setColWidth(0, 240);
    // The grid fills the window minus fixed margins, and resizeEvent keeps it that way.
    vsTransito->setGeometry(tw(120), tw(120), width() - tw(330), height() - tw(660));
}

void frmCon_ArtTransito::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    // qMax keeps the size from going negative in a very small window, and a minimized window is
    // skipped.
    if (!isMinimized()) vsTransito->resize(qMax(0, width() - tw(330)), qMax(0, height() - tw(660)));
}

void frmCon_ArtTransito::Activar() {
    if (cString->text().isEmpty()) cString->setText(CadenaConexion);
    vsTransito->setRows(1);
    const Recordset rs = EjecutarEn(cString->text(), Command::proc(QStringLiteral("ruxGetArt"))
                                                         .p(QStringLiteral("Opcion"), "08")
                                                         .p(QStringLiteral("IdPresentacion"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int fila = vsTransito->Rows();
        vsTransito->setRows(fila + 1);
        const Campo fdp = rs.valor(r, "FDP");
        QString proyectada;
        if (!fdp.esNulo() && !fdp.str().isEmpty()) {
            const QDateTime dt = fdp.fechaHora();
            // A time of exactly midnight is shown as a date only, and any other time as date and
            // time.
            proyectada = FormatoFecha(dt, dt.time() == QTime(0, 0) ? QStringLiteral("Short Date") : QStringLiteral("General Date"));
        }
        // The thirteen cells map in order to columns 1 to 13, so this order must match the header
        // titles; column 0 is the fixed one.
        const QString celdas[] = {rs.valor(r, "OC").str(),
                                  fecha(rs.valor(r, "Fecha")),
                                  proyectada,
                                  fecha(rs.valor(r, "FDA"), QStringLiteral("N/A")),
                                  rs.valor(r, "Proveedor").str(),
                                  rs.valor(r, "Presentacion").str(),
                                  FormatoNumero(rs.valor(r, "Cantidad").num(), QStringLiteral("##,##0.00")),
                                  FormatoNumero(rs.valor(r, "Kilos").num(), QStringLiteral("##,##0.00")),
                                  rs.valor(r, "Estatus").str(),
                                  rs.valor(r, "PPagado").str(),
                                  rs.valor(r, "TerminoDePago").str(),
                                  rs.valor(r, "NotasEstatus").str(),
                                  rs.valor(r, "NotasInternas").str()};
        for (int c = 0; c < 13; ++c) vsTransito->setTextMatrix(fila, c + 1, celdas[c]);
    }
    vsTransito->AutoSize(1, vsTransito->Cols() - 1);
}

void frmCon_ArtTransito::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
