/*
 * Two windows handle the purchase status of an order. frmMov_OrdenesStat shows the history of the
 * order whose number is in its Tag. frmMov_OrdenesStatNew, opened by the Nuevo button, lists the
 * statuses that can be chosen and records one. Both read ruxGetStatusCompra, with OPCION "D" for
 * the history and "C" for the choices. The new-status window has no order number of its own: each
 * time, it reads the Tag of the loaded history window. The history is read in Activar, and closing
 * it makes a loaded follow-up board read its rows again.
 */
#include "orders/query/frmMov_OrdenesStat.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"

namespace orv {

namespace {

// Creates a named child label at a tw-scaled position; the height defaults to 285.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int w, int h = 285) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return l;
}

// All buttons share one tw-scaled size of 1215 by 435 and differ only in position.
QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int x, int y) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(tw(x), tw(y), tw(1215), tw(435));
    return b;
}

// Builds a read-only grid that selects whole rows, with the titles in row 0 and a fixed column 0.
// Both windows keep data in the narrow column 1: the full notes for MostrarNotas, or the status
// code for Grabar.
Grid* nuevaGrilla(QWidget* padre, const QStringList& encabezados) {
    auto* g = new Grid(QStringLiteral("vsData"), padre);
    g->setCols(int(encabezados.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    for (int c = 0; c < encabezados.size(); ++c) g->setTextMatrix(0, c, encabezados[c]);
    g->setColWidth(0, 240);
    g->setColWidth(1, 15);  // practically hidden
    g->setEditable(false);
    g->setSeleccionPorFila(true);
    return g;
}

// Whole-number colours of the catalog are &H00BBGGRR.
QColor ColorStatus(const Campo& c) { return vbColor(quint32(c.entero()) & 0x00FFFFFFu); }

}  // namespace

// ------------------------------------------------------------------ history

frmMov_OrdenesStat::frmMov_OrdenesStat() : Ventana(QStringLiteral("frmMov_OrdenesStat")) {
    // The background starts at a fixed colour, and GetHistorial repaints it.
    setWindowTitle(QStringLiteral("Status de Compra"));
    setFixedSize(tw(8235), tw(6465));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    etiqueta(this, "Label1", QStringLiteral("Orden de Compra:"), 120, 120, 1680);
    OC = etiqueta(this, "OC", QString(), 1800, 120, 2400);
    OC->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    etiqueta(this, "Label2", QStringLiteral("Proveedor:"), 120, 450, 1600);
    Proveedor = etiqueta(this, "Proveedor", QString(), 1800, 450, 6300);
    Proveedor->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));

    vsData = nuevaGrilla(this, {QString(), QStringLiteral("Notas"), QStringLiteral("Fecha"), QStringLiteral("Status"),
                           QStringLiteral("Usuario")});
    vsData->setGeometry(tw(120), tw(840), tw(7995), tw(3135));

    etiqueta(this, "Label3", QStringLiteral("OBSERVACIONES"), 120, 4080, 3000);
    Notas = new QPlainTextEdit(this);
    Notas->setObjectName(QStringLiteral("Notas"));
    Notas->setGeometry(tw(120), tw(4380), tw(7995), tw(1215));
    // The keyboard cannot change the observations.
    for (FaseTecla fase : {FaseTecla::Abajo, FaseTecla::Presionada, FaseTecla::Arriba})
        alTecla(Notas, fase, [](QKeyEvent*) { return true; });

    auto* cNuevo = boton(this, "cNuevo", QStringLiteral("Nuevo"), 5640, 5760);
    auto* cSalida = boton(this, "cSalida", QStringLiteral("Salida"), 6900, 5760);
    // Opens the new-status window through AbrirHija only when Ventanas::obtener returns one.
    on(cNuevo, &QPushButton::clicked, [this] {
        if (Ventana* nuevo = Ventanas::obtener(QStringLiteral("frmMov_OrdenesStatNew"))) AbrirHija(nuevo);
    });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    // Moving to another row shows that row's notes in the box below.
    on(vsData, &Grid::RowColChange, [this] { MostrarNotas(); });
}

// Nothing loads here; GetHistorial runs on each Activar, so the history is read again each time
// the window is activated.
void frmMov_OrdenesStat::Cargar() {}

void frmMov_OrdenesStat::Activar() { GetHistorial(); }

// The order number is ValNumero of this window's Tag.
void frmMov_OrdenesStat::GetHistorial() {
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetStatusCompra"))
                                      .p(QStringLiteral("OPCION"), "D")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        const int f = vsData->Rows() - 1;
        const Campo fecha = rs.valor(r, "FECHA");
        vsData->setTextMatrix(f, 1, rs.valor(r, "OBSERVACIONES").str());
        vsData->setTextMatrix(f, 2, fecha.esNulo() ? QString()
                                                   : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM")));
        vsData->setTextMatrix(f, 3, rs.valor(r, "DESCRIPCION").str());
        vsData->setTextMatrix(f, 4, rs.valor(r, "IDUSUARIO").str());
        const QColor color = ColorStatus(rs.valor(r, "COLOR"));
        // Columns 1 to 4 of the row take the colour of its status.
        vsData->setCell(PropCelda::BackColor, f, 1, f, 4, QVariant::fromValue(color));
        QPalette pal = palette();
        pal.setColor(QPalette::Window, color);
        // The window background is repainted on every row, so it ends in the colour of the last
        // row. With no rows it keeps its previous colour.
        setPalette(pal);
    }
    // Selecting the first entry, when there is one, lets MostrarNotas show its notes straight
    // away.
    if (vsData->Rows() > 1) vsData->Select(1, 1);
    // Sizing starts at column 2, so the notes column stays narrow.
    vsData->AutoSize(2, vsData->Cols() - 1);
    MostrarNotas();
}

void frmMov_OrdenesStat::MostrarNotas() {
    if (vsData->Rows() < 2) {
        Notas->clear();
        return;
    }
    // A current row below 1, such as the title row, falls back to the first entry. For example,
    // Row() of 0 shows row 1's notes.
    const int r = vsData->Row() < 1 ? 1 : vsData->Row();
    Notas->setPlainText(vsData->TextMatrix(r, 1));
}

void frmMov_OrdenesStat::AlCerrar() {
    // The follow-up board, when it is loaded, reads its rows again.
    if (Ventana* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"))) {
        Devolver(tablero);
        // The method is invoked by name and runs before this call returns. If the board has no
        // invokable method with that name, the call does nothing.
        QMetaObject::invokeMethod(tablero, "GetDataSeguimiento", Qt::DirectConnection);
    }
}

// --------------------------------------------------------------- new status

frmMov_OrdenesStatNew::frmMov_OrdenesStatNew() : Ventana(QStringLiteral("frmMov_OrdenesStatNew")) {
    setWindowTitle(QStringLiteral("Nuevo Status"));
    setFixedSize(tw(5535), tw(5625));
    vsData = nuevaGrilla(this, {QString(), QStringLiteral("Codigo"), QStringLiteral("Estado")});
    vsData->setGeometry(tw(120), tw(120), tw(5295), tw(2775));
    vsData->setColWidth(2, 4800);
    etiqueta(this, "Label1", QStringLiteral("OBSERVACIONES"), 120, 3000, 3000);
    Observaciones = new QPlainTextEdit(this);
    Observaciones->setObjectName(QStringLiteral("Observaciones"));
    Observaciones->setGeometry(tw(120), tw(3300), tw(5295), tw(1455));
    auto* btActualizar = boton(this, "btActualizar", QStringLiteral("Grabar"), 2880, 4920);
    auto* btRegresar = boton(this, "btRegresar", QStringLiteral("Salir"), 4200, 4920);
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
    // Enter in the list moves to the observations only when there are statuses to choose, and it
    // is swallowed either way. Other keys pass through.
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        if (vsData->Rows() > 1) Observaciones->setFocus();
        return true;
    });
    // Enter here moves focus to Grabar, so Enter never adds a line break to the observations.
    alTecla(Observaciones, FaseTecla::Abajo, [btActualizar](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        btActualizar->setFocus();
        return true;
    });
}

// The order number comes from the Tag of the loaded history window, or from an empty text when
// that window is not loaded.
void frmMov_OrdenesStatNew::Cargar() {
    m_hayStatus = false;
    vsData->setRows(1);
    Ventana* historial = Ventanas::cargada(QStringLiteral("frmMov_OrdenesStat"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetStatusCompra"))
                                      .p(QStringLiteral("OPCION"), "C")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(historial ? historial->Tag : QString()))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        const int f = vsData->Rows() - 1;
        vsData->setTextMatrix(f, 1, rs.valor(r, "IDSTATUS").str());
        vsData->setTextMatrix(f, 2, rs.valor(r, "DESCRIPCION").str());
        vsData->setCell(PropCelda::BackColor, f, 1, f, 2, QVariant::fromValue(ColorStatus(rs.valor(r, "COLOR"))));
        // Grabar saves only when this flag is set, so an order with no status choices is never
        // written.
        m_hayStatus = true;
    }
    if (m_hayStatus) vsData->Select(1, 1);
}

void frmMov_OrdenesStatNew::Grabar() {
    if (m_hayStatus) {
        // As in MostrarNotas, a current row below 1 falls back to the first status.
        const int r = vsData->Row() < 1 ? 1 : vsData->Row();
        Ventana* historial = Ventanas::cargada(QStringLiteral("frmMov_OrdenesStat"));
        Ejecutar(Command::proc(QStringLiteral("ruxSetStatusCompra"))
                     .p(QStringLiteral("NUMERO"), qint64(ValNumero(historial ? historial->Tag : QString())))
                     .p(QStringLiteral("IDSTATUS"), qint64(ValNumero(vsData->TextMatrix(r, 1))))
                     .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                     .p(QStringLiteral("OBSERVACIONES"), Observaciones->toPlainText())
                     .p(QStringLiteral("OPCION"), "D"));
    }
    // The window closes whether or not anything was saved.
    close();
}

void frmMov_OrdenesStatNew::AlCerrar() {
    if (Ventana* historial = Ventanas::cargada(QStringLiteral("frmMov_OrdenesStat"))) Devolver(historial);
}

}  // namespace orv
