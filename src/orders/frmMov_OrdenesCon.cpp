/*
 * Lists purchase orders filtered by supplier or order text, state, date range and order type, and
 * acts on the current order: state changes, opening it, printing, its log, follow-up and transfer.
 * Rows live in the ArregloModelo m_ordenes shown by tgData. Pressing + or clicking a row header
 * drops the order's lines into a second table, tgArticulos, laid over a spanned row of tgData and
 * moved by colocarHija whenever the grid scrolls or resizes. ModoBusqueda records which search ran
 * last so the state filter repeats it. Autorizando, set by Autorizar, goes into the printed order
 * until the next reload clears it.
 */
#include "orders/frmMov_OrdenesCon.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "core/datos.h"
#include "core/funciones.h"
#include "core/session.h"
#include "orders/arOC.h"
#include "orders/estados.h"
#include "core/sistema.h"
#include "core/menu.h"
#include "core/permiso.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Both grids share this setup: read-only, one whole row selected at a time, and a fixed row height
// of tw(285) that GetArticulosOrden uses when it caps the child row.
QTableView* vistaArreglo(QWidget* padre, const QString& nombre, ArregloModelo* modelo) {
    auto* v = new QTableView(padre);
    v->setObjectName(nombre);
    v->setModel(modelo);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(true);
    v->verticalHeader()->setDefaultSectionSize(tw(285));
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setHighlightSections(false);
    return v;
}

// Read in place of any cell whose column is missing from a result, so llenar still writes seven
// texts for every row.
const QVariant kNulo;

// Only each item's first letter goes to the server as ESTADO; "S - Solicitando Autorizacion", for
// example, sends "S". Cargar selects index 1, "I - Incompletas", by default.
const char* const kEstados[] = {"T - Todas",      "I - Incompletas", "P - En Proceso",
                                "S - Solicitando Autorizacion", "A - Autorizadas", "D - Denegadas",
                                "N - Anuladas",   "F - Finalizadas", "H - En Historial"};

}  // namespace

frmMov_OrdenesCon::frmMov_OrdenesCon() : Ventana(QStringLiteral("frmMov_OrdenesCon")) {
    setWindowTitle(QStringLiteral("Ordenes de Compra"));
    setFixedSize(tw(9615), tw(8070));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(tw(1800), tw(120), tw(7680), tw(1965));
    Picture1->setAutoFillBackground(true);
    QPalette gris = Picture1->palette();
    gris.setColor(QPalette::Window, vbColor(0x00808080));
    Picture1->setPalette(gris);

    using SP = QStyle::StandardPixmap;
    auto* cSolicitar = boton("cSolicitar", "Solicitar", 1, 1, SP::SP_ArrowForward);
    auto* cReactivar = boton("cReactivar", "Reactivar", 1, 2, SP::SP_BrowserReload);
    auto* cAnular = boton("cAnular", "Anular", 1, 3, SP::SP_DialogCancelButton);
    auto* cHistorial = boton("cHistorial", "Historial", 1, 4, SP::SP_DirClosedIcon);
    auto* cAutorizar = boton("cAutorizar", "Autorizar", 1, 5, SP::SP_DialogApplyButton);
    auto* cRechazar = boton("cRechazar", "Rechazar", 1, 6, SP::SP_ArrowBack);
    auto* cEstado = boton("cEstado", "Confirma.", 1, 7, SP::SP_FileDialogDetailedView);
    auto* cSeguimiento = boton("cSeguimiento", "Seguimiento", 1, 8, SP::SP_FileDialogContentsView);
    auto* cNuevo = boton("cNuevo", "Nuevo", 2, 1, SP::SP_FileIcon);
    auto* cModificar = boton("cModificar", "Modificar", 2, 2, SP::SP_FileDialogStart);
    auto* cEliminar = boton("cEliminar", "Eliminar", 2, 3, SP::SP_TrashIcon);
    auto* cImprimir = boton("cImprimir", "Imprimir", 2, 4, SP::SP_DriveFDIcon);
    auto* cLog = boton("cLog", "Log", 2, 5, SP::SP_FileDialogInfoView);
    auto* cAsignar = boton("cAsignar", "Re Asignar", 2, 6, SP::SP_DirLinkIcon);
    auto* cLiberar = boton("cLiberar", "Liberar", 2, 7, SP::SP_DialogOkButton);
    auto* cSalida = boton("cSalida", "Salida", 2, 8, SP::SP_DialogCloseButton);
    cEstado->setToolTip(QStringLiteral("Confirmacion sin valores"));
    cAsignar->setToolTip(QStringLiteral("Re asignar orden a otro usuario"));
    cLiberar->setToolTip(QStringLiteral("Libera la orden para su ingreso a bodega"));
    // These tags are what CambiarEstado hands to CambiarEstadoOrden, so each one decides the
    // action sent for its button.
    SetTag(cSolicitar, QStringLiteral("S"));
    SetTag(cReactivar, QStringLiteral("R"));
    SetTag(cAnular, QStringLiteral("A"));
    SetTag(cHistorial, QStringLiteral("H"));
    SetTag(cRechazar, QStringLiteral("Re"));
    SetTag(cEliminar, QStringLiteral("E"));
    SetTag(cLiberar, QStringLiteral("Lb"));

    auto* Label4 = Rotulo(this,
                          QStringLiteral("Ingrese un criterio de busqueda y presione Enter para buscar por Proveedor y/o Orden "
                                         "de compra, presione F2 para buscar por contenido de la orden."),
                          {120, 2160, 9375, 495}, QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setFont(QFont(QStringLiteral("Tahoma"), 8));
    Rotulo(this, QStringLiteral(" Fechas:"), {120, 2760, 1215, 375}, QStringLiteral("Label3"));
    Rotulo(this, QStringLiteral("Del:"), {1560, 2760, 450, 375}, QStringLiteral("Label5"));
    fDel = new DatePicker(QStringLiteral("fDel"), this);
    fDel->setGeometry(tw(2040), tw(2760), tw(1575), tw(375));
    fDel->setCustomFormat(QStringLiteral("dd-MMM-yyyy"));
    Rotulo(this, QStringLiteral("Al:"), {3840, 2760, 330, 375}, QStringLiteral("Label6"));
    fAl = new DatePicker(QStringLiteral("fAl"), this);
    fAl->setGeometry(tw(4200), tw(2760), tw(1575), tw(375));
    fAl->setCustomFormat(QStringLiteral("dd-MMM-yyyy"));
    lblQMT = Rotulo(this, QStringLiteral("[F9] - Trasladar a QMT"), {6240, 2760, 3135, 375}, QStringLiteral("lblQMT"));
    lblQMT->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
    lblQMT->setVisible(false);

    Rotulo(this, QStringLiteral(" Proveedor / OC:"), {60, 3240, 1600, 375}, QStringLiteral("Label1"));
    Proveedor = new QLineEdit(this);
    Proveedor->setObjectName(QStringLiteral("Proveedor"));
    Proveedor->setGeometry(tw(1680), tw(3240), tw(7695), tw(375));
    FiltrarTeclas(Proveedor, {Filtro::Mayusculas});

    Rotulo(this, QStringLiteral(" Mostrar:"), {120, 3720, 1215, 375}, QStringLiteral("Label2"));
    cbEstado = new QComboBox(this);
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->setGeometry(tw(1440), tw(3720), tw(2055), tw(375));
    Rotulo(this, QStringLiteral("Tipo Orden:"), {3600, 3720, 1215, 375}, QStringLiteral("Label7"));
    TipoOrden = new QComboBox(this);
    TipoOrden->setObjectName(QStringLiteral("TipoOrden"));
    TipoOrden->setGeometry(tw(4920), tw(3720), tw(4455), tw(375));

    m_ordenes = new ArregloModelo(this);
    m_ordenes->setEncabezados({"ID", "Orden Compra", "Proveedor", "Fecha", "Estado", "Usuario", "Autorizaciones"});
    m_lineas = new ArregloModelo(this);
    m_lineas->setEncabezados({"ID", "Cantidad", "Codigo", "Articulo", "Presentacion"});
    tgData = vistaArreglo(this, QStringLiteral("tgData"), m_ordenes);
    tgData->setGeometry(tw(120), tw(4200), tw(9375), tw(3735));
    tgData->verticalHeader()->setFixedWidth(tw(270));
    tgData->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Parented to tgData's viewport so it scrolls and clips with the grid; it stays hidden until
    // GetArticulosOrden opens an order's lines.
    tgArticulos = vistaArreglo(tgData->viewport(), QStringLiteral("tgArticulos"), m_lineas);
    tgArticulos->verticalHeader()->hide();
    tgArticulos->hide();
    // The filter catches the viewport's resizes and layout requests, and the scroll bar
    // connections catch scrolling; each calls colocarHija so the overlay stays on its row.
    tgData->viewport()->installEventFilter(this);
    connect(tgData->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocarHija(); });
    connect(tgData->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocarHija(); });

    // Buttons.
    for (QToolButton* b : {cSolicitar, cReactivar, cAnular, cHistorial, cRechazar, cEliminar, cLiberar}) {
        // Anular needs OCA2, Rechazar OCA1 and Liberar OCA3; the other four buttons of this loop
        // get an empty permission and skip the check.
        const QString permiso = b == cAnular ? QStringLiteral("OCA2")
                                : b == cRechazar ? QStringLiteral("OCA1")
                                : b == cLiberar ? QStringLiteral("OCA3") : QString();
        on(b, &QToolButton::clicked, [this, b, permiso] {
            if (!permiso.isEmpty() && !TienePermiso(permiso, UsuarioActual, 0, QString())) return;
            CambiarEstado(orv::Tag(b));
        });
    }
    on(cAutorizar, &QToolButton::clicked, [this] {
        if (!TienePermiso(QStringLiteral("OCA1"), UsuarioActual, 0, QString())) return;
        if (m_ordenes->cantidad() == 0) return;
        // Autorizando stays true until llenar resets it, which happens when the preview closes and
        // releerAlCerrar reloads the list; until then a plain Imprimir passes it on as well.
        Autorizando = true;
        ImprimirOrden();
    });
    on(cEstado, &QToolButton::clicked, [this] { ImprimirConfirmacion(); });
    on(cImprimir, &QToolButton::clicked, [this] { ImprimirOrden(); });
    on(cSeguimiento, &QToolButton::clicked, [this] { Seguimiento(); });
    on(cNuevo, &QToolButton::clicked, [this] {
        if (auto* nueva = Ventanas::obtener(QStringLiteral("frmMov_OrdenesNew"))) AbrirHija(nueva);
    });
    on(cModificar, &QToolButton::clicked, [this] { AbrirOrden(); });
    on(cLog, &QToolButton::clicked, [this] {
        if (m_ordenes->cantidad() == 0) return;
        Ventana* log = Ventanas::obtener(QStringLiteral("frmMov_OrdenCompraLog"));
        if (!log) return;
        // The log window's AlCerrar returns to FormaOrigen, so this list is recorded there before
        // the order number goes into the log's Tag.
        FormaOrigen = this;
        log->Tag = QString::number(NumeroSeleccionado());
        AbrirHija(log);
    });
    on(cSalida, &QToolButton::clicked, [this] { close(); });

    // Filters and keys.
    alTecla(Proveedor, FaseTecla::Presionada, [this](QKeyEvent* e) {
        // Enter runs the supplier/order search and F2 the content search; both read the same text
        // and the same state filter.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        GetOrdenes();
        return true;
    });
    alTecla(Proveedor, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F2) return false;
        GetOrdenesContenido();
        return true;
    });
    on(cbEstado, &QComboBox::activated, [this] {
        // Repeats whichever search ran last, since GetOrdenes and GetOrdenesContenido each set
        // ModoBusqueda.
        if (ModoBusqueda == Busqueda::Contenido)
            GetOrdenesContenido();
        else
            GetOrdenes();
    });
    on(TipoOrden, &QComboBox::activated, [this](int i) {
        // The item's data is the idTipoOC value loaded by Cargar; it is kept as the combo's Tag,
        // which GetOrdenes sends as TIPO.
        SetTag(TipoOrden, TipoOrden->itemData(i).toString());
        GetOrdenes();
    });
    on(tgData, &QTableView::doubleClicked, [this] { AbrirOrden(); });
    alTecla(tgData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        switch (e->key()) {
        // F9 transfers the current order, + opens the current order's lines and - folds any open
        // lines.
        case Qt::Key_F9: Trasladar(); return true;
        case Qt::Key_Plus: GetArticulosOrden(FilaSeleccionada()); return true;
        case Qt::Key_Minus: GetArticulosOrden(-1); return true;
        default: return false;
        }
    });
    connect(tgData->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int filaVista) {
        guard([&] {
            const int r = m_ordenes->filaArreglo(filaVista);
            // A click on the child row's own header, or on a header that maps to no order, does
            // nothing; clicking the order already open folds it, and any other order opens in its
            // place.
            if (filaVista == m_ordenes->filaVistaHija() || r < 0) return;
            GetArticulosOrden(r == m_ordenes->filaHija() ? -1 : r);
        });
    });
}

// Places a button in Picture1: row 1 sits at tw(50) and any other row at tw(1005), and pos picks
// the left edge from kIzq, so it must stay between 1 and 8. cLog, row 2 and pos 5, lands at
// tw(4780), tw(1005).
QToolButton* frmMov_OrdenesCon::boton(const QString& nombre, const QString& caption, int fila, int pos, int icono) {
    static const int kIzq[] = {75, 1016, 1957, 2898, 3839, 4780, 5725, 6679};
    auto* b = new QToolButton(Picture1);
    b->setObjectName(nombre);
    b->setText(caption);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icono)));
    b->setIconSize(QSize(tw(450), tw(450)));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    b->setGeometry(tw(kIzq[pos - 1]), tw(fila == 1 ? 50 : 1005), tw(855), tw(855));
    b->setAutoRaise(false);
    return b;
}

void frmMov_OrdenesCon::Cargar() {
    for (const char* e : kEstados) cbEstado->addItem(QString::fromLatin1(e));
    cbEstado->setCurrentIndex(1);
    // The state filter is as wide as its longest item; the type filter
    // moves right and keeps the rest of the row.
    cbEstado->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The width is the larger of the designed tw(2055) and the width the longest item asks for.
    cbEstado->resize(qMax(tw(2055), cbEstado->sizeHint().width()), cbEstado->height());
    if (auto* Label7 = control<QLabel>(QStringLiteral("Label7"))) {
        // Label7 goes tw(105) past cbEstado's right edge, and TipoOrden starts tw(1320) after
        // Label7 and ends at tw(9495), the right edge of tgData (120 + 9375), so a wider state
        // combo narrows the type combo.
        Label7->move(cbEstado->geometry().right() + 1 + tw(105), Label7->y());
        const int x = Label7->x() + tw(1320);
        TipoOrden->setGeometry(x, TipoOrden->y(), tw(120 + 9375) - x, TipoOrden->height());
    }
    const QDate hoy = QDate::currentDate();
    // The default range runs from the first day of the current month to today.
    fDel->setValue(QDate(hoy.year(), hoy.month(), 1));
    fAl->setValue(hoy);
    LlenarComboLista(TipoOrden, QStringLiteral("Descripcion"), QStringLiteral("idTipoOC"),
                     Command::sql(QStringLiteral("SELECT IDTIPOOC, IDTIPOOC + ' - ' + TIPOOC AS DESCRIPCION "
                                                 "FROM TIPOSOC ORDER BY IDTIPOOC")));
    // The text and the Tag are set separately because activated fires only on a user's choice, so
    // the TipoOrden handler does not run here. If "L - Local" is not in the list, findText gives
    // -1 and the combo shows nothing, yet TIPO is still "L".
    TipoOrden->setCurrentIndex(TipoOrden->findText(QStringLiteral("L - Local")));
    SetTag(TipoOrden, QStringLiteral("L"));
    ModoBusqueda = Busqueda::ProveedorOrden;
    // Column 0 holds NUMERO, which NumeroSeleccionado reads, so it stays loaded but hidden; the
    // width table keeps a 0 in its place.
    tgData->setColumnHidden(0, true);
    const int anchos[] = {0, 1450, 3150, 1300, 700, 1000, 1600};
    for (int c = 1; c < 7; ++c) tgData->setColumnWidth(c, tw(anchos[c]));
    tgData->horizontalHeader()->setStretchLastSection(true);
    const int anchosL[] = {800, 1200, 1200, 3400, 1900};
    for (int c = 0; c < 5; ++c) tgArticulos->setColumnWidth(c, tw(anchosL[c]));
    tgArticulos->horizontalHeader()->setStretchLastSection(true);
    // Column 1 of the lines is Cantidad, formatted as ##,##0.00 in GetArticulosOrden.
    m_lineas->setAlineacion(1, Qt::AlignRight);
}

void frmMov_OrdenesCon::Activar() {
    // The parameter only shows the F9 hint; the grid's F9 handler does not check it.
    if (ExisteParametro(QStringLiteral("TraQMT"))) lblQMT->setVisible(true);
    GetOrdenes();
}

void frmMov_OrdenesCon::AlCerrar() {
    MostrarMenu();
}

void frmMov_OrdenesCon::GetOrdenes() {
    ModoBusqueda = Busqueda::ProveedorOrden;
    // Client 23 uses OPCION "32" and also sends the current user as IdUsuario; every other client
    // uses "A". The dates and the type go with both.
    const bool variante23 = IdCliente == 23;
    Command cmd = Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                      .p(QStringLiteral("OPCION"), variante23 ? "32" : "A")
                      .p(QStringLiteral("NOMPROV"), Proveedor->text())
                      .p(QStringLiteral("ESTADO"), cbEstado->currentText().left(1))
                      .p(QStringLiteral("FDel"), fDel->Value())
                      .p(QStringLiteral("FAl"), fAl->Value())
                      .p(QStringLiteral("TIPO"), orv::Tag(TipoOrden));
    if (variante23) cmd.p(QStringLiteral("IdUsuario"), UsuarioActual);
    llenar(Ejecutar(cmd));
}

void frmMov_OrdenesCon::GetOrdenesContenido() {
    // The content search sends only the text and the state; the date range and the order type are
    // not applied.
    ModoBusqueda = Busqueda::Contenido;
    llenar(Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                        .p(QStringLiteral("OPCION"), "Y")
                        .p(QStringLiteral("NOMPROV"), Proveedor->text())
                        .p(QStringLiteral("ESTADO"), cbEstado->currentText().left(1))));
}

void frmMov_OrdenesCon::llenar(const Recordset& rs) {
    static const char* const kColumnas[] = {"NUMERO", "OC", "NOMBRE", "FECHA", "ESTADO", "IDUSUARIO", "AUTORIZACIONES"};
    int idx[7];
    // Column positions are looked up once by name; an index outside the row, negative or past its
    // end, reads kNulo instead.
    for (int c = 0; c < 7; ++c) idx[c] = rs.indice(QLatin1String(kColumnas[c]));
    // Each cell's text is written once, straight into the array's buffer
    // (a text of the result is copied from it as it is).
    const int n = rs.RecordCount();
    TextosArreglo filas = m_ordenes->nuevasFilas(7);
    // Room for n rows and n * 64 characters is reserved up front, so 200 orders reserve 12800
    // characters.
    filas.reservar(n, qsizetype(n) * 64);
    for (int r = 0; r < n; ++r) {
        const QVector<QVariant>& fila = rs.fila(r);
        for (int c = 0; c < 7; ++c) {
            const QVariant& v = idx[c] < 0 || idx[c] >= fila.size() ? kNulo : fila[idx[c]];
            // Column 3 is FECHA, cut to the day; string values are appended as they are, and any
            // other value goes through Campo's text.
            if (c == 3)
                filas.agregar(FormatoFecha(Campo(v).fechaHora(), QStringLiteral("dd-MMM-yyyy")));
            else if (v.typeId() == QMetaType::QString)
                filas.agregar(*static_cast<const QString*>(v.constData()));
            else
                filas.agregar(Campo(v).str());
        }
    }
    GetArticulosOrden(-1);  // the dropped-down lines go with the rows they belonged to
    m_ordenes->setFilas(std::move(filas));
    // The first order becomes current so the buttons act on a row right after a search; with an
    // empty result every button handler returns early.
    if (m_ordenes->cantidad() > 0) SeleccionarFila(0);
    Autorizando = false;
}

int frmMov_OrdenesCon::FilaSeleccionada() const {
    if (m_ordenes->cantidad() == 0) return -1;
    // currentIndex gives a view row, mapped here to an array row; a negative mapping falls back to
    // row 0.
    const int r = m_ordenes->filaArreglo(tgData->currentIndex().row());
    return r < 0 ? 0 : r;
}

void frmMov_OrdenesCon::SeleccionarFila(int filaArreglo) {
    if (filaArreglo < 0 || filaArreglo >= m_ordenes->cantidad()) return;
    tgData->setCurrentIndex(m_ordenes->index(m_ordenes->filaVista(filaArreglo), 1));
}

qint64 frmMov_OrdenesCon::NumeroSeleccionado() const {
    const int r = FilaSeleccionada();
    // NUMERO comes from hidden column 0; an empty list gives 0, which is why callers check
    // cantidad first.
    return r < 0 ? 0 : qint64(ValNumero(m_ordenes->texto(r, 0)));
}

void frmMov_OrdenesCon::GetArticulosOrden(int filaArreglo) {
    // Any out-of-range row, -1 included, folds the open lines: spans cleared, no child row,
    // overlay hidden.
    if (filaArreglo < 0 || filaArreglo >= m_ordenes->cantidad()) {
        tgData->clearSpans();
        m_ordenes->setFilaHija(-1);
        tgArticulos->hide();
        return;
    }
    const qint64 numero = qint64(ValNumero(m_ordenes->texto(filaArreglo, 0)));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "C")
                                      .p(QStringLiteral("NUMERO"), numero));
    QVector<QStringList> filas;
    for (int r = 0; r < rs.RecordCount(); ++r)
        filas.push_back({rs.valor(r, "Numero").str(), Formato(rs.valor(r, "Cantidad").num(), QStringLiteral("##,##0.00")),
                         rs.valor(r, "IdArticulo").str(), rs.valor(r, "Articulo").str(),
                         rs.valor(r, "Presentacion").str()});
    m_lineas->setFilas(std::move(filas));
    tgData->clearSpans();
    m_ordenes->setFilaHija(filaArreglo);
    const int filaHija = m_ordenes->filaVistaHija();
    // The child view row spans every column, giving the overlay one wide cell to sit on.
    tgData->setSpan(filaHija, 0, 1, m_ordenes->columnCount());
    // The height is the header plus one row per line, at least one even for an order without
    // lines, plus 4: 3 lines with a header of 20 and rows of 19 give 20 + 57 + 4 = 81. It is
    // capped at the viewport height less one default row.
    const int alto = tgArticulos->horizontalHeader()->height() +
                     qMax(1, m_lineas->cantidad()) * tgArticulos->verticalHeader()->defaultSectionSize() + 4;
    tgData->verticalHeader()->resizeSection(filaHija, qMin(alto, tgData->viewport()->height() - tw(285)));
    // The order stays current, so NumeroSeleccionado and the buttons keep pointing at it.
    SeleccionarFila(filaArreglo);
    tgArticulos->show();
    colocarHija();
}

void frmMov_OrdenesCon::colocarHija() {
    const int fila = m_ordenes->filaVistaHija();
    if (fila < 0) {
        tgArticulos->hide();
        return;
    }
    // The overlay follows the child row in viewport coordinates: tw(200) in from the left, tw(260)
    // narrower than the viewport and as tall as the row.
    const int y = tgData->rowViewportPosition(fila);
    tgArticulos->setGeometry(tw(200), y, tgData->viewport()->width() - tw(260), tgData->rowHeight(fila));
}

bool frmMov_OrdenesCon::eventFilter(QObject* o, QEvent* e) {
    if (o == tgData->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) colocarHija();
    return Ventana::eventFilter(o, e);
}

void frmMov_OrdenesCon::CambiarEstado(const QString& tag) {
    if (m_ordenes->cantidad() == 0) return;
    // Reloads only when CambiarEstadoOrden reports success, and always with the supplier/order
    // search.
    if (CambiarEstadoOrden(NumeroSeleccionado(), tag)) GetOrdenes();
}

void frmMov_OrdenesCon::AbrirOrden() {
    if (m_ordenes->cantidad() == 0) return;
    const qint64 numero = NumeroSeleccionado();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "G")
                                      .p(QStringLiteral("NUMERO"), numero)
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    // An empty result counts as error 0 and opens the order editor; ERROR 1 shows ERRDESC and
    // stops, and ERROR 2 sends the order to frmMov_OrdenesNew with its number in Tag instead.
    const qint64 error = rs.vacio() ? 0 : rs["ERROR"].entero();
    if (error == 1) {
        MsgPlano(rs["ERRDESC"].str());
        return;
    }
    if (error == 2) {
        if (Ventana* nueva = Ventanas::obtener(QStringLiteral("frmMov_OrdenesNew"))) {
            nueva->Tag = QString::number(numero);
            AbrirHija(nueva);
        }
        return;
    }
    // The order editor: its Numero label carries the order number.
    if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_OrdenesData"))) {
        // Without a Numero label the editor still opens, but without the order number.
        if (auto* n = editor->control<QLabel>(QStringLiteral("Numero"))) n->setText(QString::number(numero));
        AbrirHija(editor);
    }
}

void frmMov_OrdenesCon::Trasladar() {
    if (m_ordenes->cantidad() == 0) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxTrasladoQMT"))
                                      .p(QStringLiteral("Numero"), NumeroSeleccionado())
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // An empty result or an empty Error text counts as success.
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty())
        MsgError(error);
    else
        MsgInfo(QStringLiteral("Orden trasladada exitosamente"));
}

void frmMov_OrdenesCon::Seguimiento() {
    // The follow-up board opens beside the list, which stays enabled.
    Ventana* tablero = Ventanas::obtener(QStringLiteral("frmMov_SeguimientoCon"));
    if (!tablero) return;
    // Shown before the empty check, so the board opens even with no orders, only without a query.
    tablero->Mostrar();
    if (m_ordenes->cantidad() == 0) return;
    // Index 1 of cbBusqueda and the current order's Orden Compra column set up the query before
    // GetDataSeguimiento runs; DirectConnection runs it at once, and invokeMethod does nothing if
    // the board has no invokable method of that name.
    if (auto* cb = tablero->control<QComboBox>(QStringLiteral("cbBusqueda"))) cb->setCurrentIndex(1);
    if (auto* consulta = tablero->control<QLineEdit>(QStringLiteral("Consulta")))
        consulta->setText(m_ordenes->texto(FilaSeleccionada(), 1));
    QMetaObject::invokeMethod(tablero, "GetDataSeguimiento", Qt::DirectConnection);
}

// The printed order and the order confirmation open in the report preview
// beside the list, which stays enabled.
void frmMov_OrdenesCon::ImprimirOrden() {
    if (m_ordenes->cantidad() == 0) return;
    // Autorizando tells the printout whether it comes from Autorizar; Imprimir passes false unless
    // Autorizar ran since the last reload.
    releerAlCerrar(orv::ImprimirOrden(NumeroSeleccionado(), Autorizando));
}

void frmMov_OrdenesCon::ImprimirConfirmacion() {
    if (m_ordenes->cantidad() == 0) return;
    releerAlCerrar(orv::ImprimirConfirmacion(NumeroSeleccionado()));
}

// A preview is a window of its own: when it closes (its layout unloads), the
// list reads its orders again, as on coming back from any other window, so
// that a state changed from the preview shows.
void frmMov_OrdenesCon::releerAlCerrar(QObject* informe) {
    // A null result means no preview opened, and nothing is connected.
    if (!informe) return;
    // The queued connection runs the reload from the event loop after destroyed has been
    // delivered, not during the preview's destruction.
    connect(informe, &QObject::destroyed, this, [this] { guard([this] { GetOrdenes(); }); }, Qt::QueuedConnection);
}

}  // namespace orv
