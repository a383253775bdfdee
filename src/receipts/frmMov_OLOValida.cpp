/*
 * Validates a local purchase order in two windows that share one base, ValidacionLocal, which owns
 * the header boxes, the 16-column line grid and a hidden list of the receipt's movements. Each
 * subclass's Activar reads the header and movements, then calls Prorratear, which pre-costs on the
 * server and reloads the lines through the subclass's GetDetalle. Editing "Precio Final" or
 * pressing F7/F8 sends each price to the server as soon as it changes. Validar applies the
 * pre-costing, optionally enters the payable, then posts the movements in order, remembering where
 * a refusal stopped it so the next Validar resumes there.
 */
#include "receipts/frmMov_OLOValida.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidgetItem>

#include "core/datos.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

// The list of orders that Terminar refreshes and AlCerrar hands control back to.
const QString kLista = QStringLiteral("frmMov_OLOValidaCon");
const QString kTasaInvalida = QStringLiteral("Tasa de cambio Invalida");

// Indices into kTitulos: 13, 14 and 15 are the current, suggested and final price columns, and
// only cPrecioFinal is editable.
enum Col { cIdTabla = 1, cPrecioActual = 13, cPrecioSugerido = 14, cPrecioFinal = 15 };

// Sixteen titles, one per grid column; index 0 is the fixed selector column, which has no field.
const char* const kTitulos[] = {"",           "IdTabla",      "IdPresentacion", "Barra",          "Codigo",
                                "Articulo",   "Presentacion", "Cantidad",       "Precio",         "Existencia",
                                "Costo Actual", "Costo Compra", "Costo Promedio", "Precio Actual", "Precio Sugerido",
                                "Precio Final"};
// Fifteen result fields, shifted by one against the titles: kCampos[c] fills column c + 1, so
// "IdTabla" lands in column 1 and "P_F" in column 15.
const char* const kCampos[] = {"IdTabla", "IdPresentacion", "EAN", "Codigo", "Articulo", "Presentacion", "Cantidad", "Precio",
                               "Existencia", "C_A", "C_C", "C_P", "P_A", "P_S", "P_F"};

// A text that reads as a number (thousands separators allowed).
bool EsNumero(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// Every pre-costing command goes to the same procedure and differs only by Opcion; callers append
// the parameters that option needs.
Command Prorrateos(const char* opcion) {
    return Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("Opcion"), opcion);
}

// The bold label sits 30 twips lower than its box so their texts line up; the read-only box starts
// right after the label, e.g. at x 120 with a 2280-wide label the box begins at 2400.
QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int anchoEtiqueta, int ancho) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(tw(x), tw(y + 30), tw(anchoEtiqueta), tw(285));
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setGeometry(tw(x + anchoEtiqueta), tw(y), tw(ancho), tw(315));
    e->setReadOnly(true);
    return e;
}

QLabel* Negrita(QWidget* padre, const QString& texto, int x, int y, int w) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(tw(x), tw(y), tw(w), tw(255));
    return l;
}

}  // namespace

// ---------------------------------------------------------------- shared

ValidacionLocal::ValidacionLocal(const QString& clase, bool enDolares) : Ventana(clase), m_enDolares(enDolares) {
    setWindowTitle(enDolares ? QStringLiteral("Validación de Ordenes de Compra LOCAL")
                             : QStringLiteral("Validacion de Compras Locales"));
    // The USD window places its toolbar and a separator line above y 660, so its header boxes
    // start lower than the local window's.
    const int y0 = enDolares ? 660 : 120;
    Numero = Caja(this, "Numero", QStringLiteral("NUMERO DE ORDEN:"), 120, y0, 2280, 2400);
    Proveedor = Caja(this, "Proveedor", QStringLiteral("PROVEEDOR:"), 120, y0 + 390, 2280, 7440);
    IdMoneda = Caja(this, "IdMoneda", QStringLiteral("MONEDA:"), 120, y0 + 780, 2280, 1000);
    Tasa = Caja(this, "Tasa", QStringLiteral("TASA DE CAMBIO:"), 3600, y0 + 780, 2000, 1000);
    // Caja leaves the rate read-only; only the local-currency subclass makes it editable.
    Tasa->setAlignment(Qt::AlignRight);

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(16);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    for (int c = 0; c < 16; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(kTitulos[c]));
    vsData->setColWidth(0, 240);
    // IdTabla and IdPresentacion are hidden but still filled, because PrecioFinal reads the row's
    // IdTabla from column 1.
    vsData->setColHidden(1, true);
    vsData->setColHidden(2, true);
    for (int c = 7; c <= 15; ++c) vsData->setColFormat(c, QStringLiteral("#,###.##"));
    EnsancharEncabezados(vsData);
    vsData->setSeleccionPorFila(true);
    vsData->setOrdenarAlClic(true);
    vsData->setEditable(true);
    // Every column but Precio Final refuses editing; the value before the edit is kept so invalid
    // text can be undone.
    on(vsData, &Grid::BeforeEdit, [this](int fila, int col, bool& cancelar) {
        if (col != cPrecioFinal) {
            cancelar = true;
            return;
        }
        m_previo = ValNumero(vsData->TextMatrix(fila, col));
    });
    // Unparsable text gets the previous value back and sends nothing; valid text is reformatted to
    // two decimals and the price sent is read back from that formatted text, so the server gets
    // the price as displayed.
    on(vsData, &Grid::AfterEdit, [this](int fila, int col) {
        if (col != cPrecioFinal) return;
        const QString texto = vsData->TextMatrix(fila, col);
        if (!EsNumero(texto)) {
            vsData->setTextMatrix(fila, col, FormatoNumero(m_previo, QStringLiteral("##,##0.00")));
            return;
        }
        const QString escrito = FormatoNumero(ValNumero(texto), QStringLiteral("##,##0.00"));
        vsData->setTextMatrix(fila, col, escrito);
        PrecioFinal(fila, ValNumero(escrito));
    });

    // Stays hidden: each item's key is the movement id, and its sub-items are the movement number
    // and warehouse that Validar posts.
    lvIngresos = new ListView(QStringLiteral("lvIngresos"), this);
    lvIngresos->AgregarColumna(QStringLiteral("IDM"));
    lvIngresos->AgregarColumna(QStringLiteral("Num"));
    lvIngresos->AgregarColumna(QStringLiteral("Bod"));
    lvIngresos->hide();
}

qint64 ValidacionLocal::Orden() const { return qint64(ValNumero(Tag)); }

void ValidacionLocal::LeerMovimientos() {
    lvIngresos->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "34")
                                      .p(QStringLiteral("Numero"), Orden()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvIngresos->AgregarItem(rs.valor(r, "IDMOVIMIENTO").str(),
                                {rs.valor(r, "NUMERO_MOVIMIENTO").str(), rs.valor(r, "IDBODEGA").str()});
    // Every reload of the movements restarts posting from the first one.
    m_desde = 0;
}

bool ValidacionLocal::Prorratear() {
    // The flag follows the rate box on each call, so a rate of 0 also blocks F7/F8 and Validar
    // until a later activation finds a non-zero rate.
    m_sinPrecosteo = ValNumero(Tasa->text()) == 0;
    if (m_sinPrecosteo) {
        MsgError(kTasaInvalida);
        return false;
    }
    // Option "04" pre-costs the order; the lines are read again afterwards to show the new costs
    // and suggested prices.
    Ejecutar(Prorrateos("04").p(QStringLiteral("Numero"), Orden()));
    GetDetalle();
    return true;
}

void ValidacionLocal::LlenarLineas() {
    // Shrinks to the header row before sizing to the new result, so no rows from an earlier load
    // remain.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "31")
                                      .p(QStringLiteral("Numero"), Orden()));
    vsData->setRows(1 + rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < 15; ++c) vsData->setTextMatrix(r + 1, c + 1, rs.valor(r, QString::fromLatin1(kCampos[c])).str());
    vsData->AutoSize(1, vsData->Cols() - 1);
}

// Stores one line's final price at once, keyed by the hidden IdTabla of that row.
void ValidacionLocal::PrecioFinal(int fila, double precio) {
    Ejecutar(Prorrateos("05")
                 .p(QStringLiteral("IdTabla"), qint64(ValNumero(vsData->TextMatrix(fila, cIdTabla))))
                 .p(QStringLiteral("Precio"), precio));
}

// Copies the current price text into Precio Final and sends its value, as if the user had typed
// it.
void ValidacionLocal::CopiarPrecioActual(int fila) {
    const QString actual = vsData->TextMatrix(fila, cPrecioActual);
    vsData->setTextMatrix(fila, cPrecioFinal, actual);
    PrecioFinal(fila, ValNumero(actual));
}

// Only the key-down of F7 or F8 is handled here; every other key and phase goes to the base
// window. Both keys are consumed even when nothing is done, e.g. with no data rows or with the
// header row current.
bool ValidacionLocal::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    if (fase != FaseTecla::Abajo || (e->key() != Qt::Key_F7 && e->key() != Qt::Key_F8))
        return Ventana::TeclaVentana(e, fase);
    if (vsData->Rows() < 2 || vsData->Row() < 1) return true;
    if (m_sinPrecosteo) {
        MsgError(kTasaInvalida);
        return true;
    }
    if (e->key() == Qt::Key_F7) {
        CopiarPrecioActual(vsData->Row());
    } else {
        // F8 sends one server call per data row, from row 1 to the last.
        for (int r = 1; r < vsData->Rows(); ++r) CopiarPrecioActual(r);
    }
    return true;
}

void ValidacionLocal::Validar() {
    // Without a pre-costing there is nothing to apply: the order would be
    // validated and posted with prices nobody saw.
    if (m_sinPrecosteo) {
        MsgError(kTasaInvalida);
        return;
    }
    // The payable is only for the local-currency window, and only when the installation parameter
    // reads exactly "S".
    const bool cuentaPorPagar = !m_enDolares && LeerParametro(QStringLiteral("IngresaOCaCC")) == QLatin1String("S");
    if (!Preguntar(QStringLiteral("El Precosteo procedera a actualizar en sistema toda la informacion aqui reflejada:"),
                   QStringLiteral("PROCEDER?")))
        return;
    // After a refused movement the order is already applied (and entered in
    // the payables): a later "Validar" only posts the movements left.
    if (!m_aplicado || (cuentaPorPagar && !m_enCuentaPorPagar)) {
        // Both calls share one open connection; on an exception it is closed and the error
        // rethrown. Each flag is set only after its call returns, so if the payable fails, a later
        // Validar sends only the payable and not the apply again.
        AbrirConexion();
        try {
            if (!m_aplicado) {
                Conexion.Execute(
                    Prorrateos("06").p(QStringLiteral("Numero"), Orden()).p(QStringLiteral("IdUsuario"), UsuarioActual));
                m_aplicado = true;
            }
            if (cuentaPorPagar && !m_enCuentaPorPagar) {
                Conexion.Execute(Command::proc(QStringLiteral("ruxSetPagosCxP"))
                                     .p(QStringLiteral("Opcion"), "29")
                                     .p(QStringLiteral("Numero"), Orden())
                                     .p(QStringLiteral("IdUsuario"), UsuarioActual));
                m_enCuentaPorPagar = true;
            }
        } catch (...) {
            CerrarConexion();
            throw;
        }
        CerrarConexion();
    }
    // A later "Validar" goes on from the movement that was refused.
    for (int i = m_desde; i < lvIngresos->ListItems(); ++i) {
        QTreeWidgetItem* it = lvIngresos->Item(i + 1);
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetMovInvDet"))
                                          .p(QStringLiteral("IDMOVIMIENTO"), qint64(ValNumero(it->text(0))))
                                          .p(QStringLiteral("NUMERO"), qint64(ValNumero(it->text(1))))
                                          .p(QStringLiteral("IDBODEGA"), it->text(2)));
        MsgBox(rs.valor(0, "MSG").str(), QStringLiteral("ERROR"), MsgIcon::Information);
        if (rs.valor(0, "ERROR").num() > 0) {
            m_desde = i;
            return;
        }
    }
    // Reached only when every movement from m_desde onward was posted without an error.
    Terminar();
}

void ValidacionLocal::Terminar() {
    // The list is refreshed through a direct invocation, so it is up to date before this window
    // closes.
    if (Ventana* lista = Ventanas::cargada(kLista)) QMetaObject::invokeMethod(lista, "GetOLO", Qt::DirectConnection);
    close();
}

void ValidacionLocal::AlCerrar() {
    // Control goes back to the order list only if it is loaded.
    if (Ventana* lista = Ventanas::cargada(kLista)) Devolver(lista);
}

// ---------------------------------------------------------------- local currency

frmMov_OLOValidaData::frmMov_OLOValidaData() : ValidacionLocal(QStringLiteral("frmMov_OLOValidaData"), false) {
    // The local window lets the user type the rate, limited to 20 characters and filtered to
    // decimal input.
    setFixedSize(tw(10005), tw(7470));
    Tasa->setReadOnly(false);
    Tasa->setMaxLength(20);
    FiltrarTeclas(Tasa, {Filtro::Decimal});
    auto* info = Negrita(this, QStringLiteral("DATOS EN MONEDA LOCAL PRECIO FINAL Y SUGERIDO INCLUYEN IMPUESTO DE VTA."),
                         6720, 870, 3165);
    info->setWordWrap(true);
    info->resize(info->width(), tw(630));
    vsData->setGeometry(tw(120), tw(1560), tw(9765), tw(4380));
    Negrita(this, QStringLiteral("[F7] Dejar Articulo seleccionado con el precio actual"), 120, 6030, 6600);
    Negrita(this, QStringLiteral("[F8] Dejar Todos los Articulos con el precio actual"), 120, 6300, 6600);
    Negrita(this, QStringLiteral("Para modificar un precio, selecciona la celda de Precio Final y presione F2 para ingresarlo"),
            120, 6570, 9600);
    auto* btActualizar = new QPushButton(QStringLiteral("Validar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(7350), tw(6900), tw(1215), tw(435));
    auto* btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(8670), tw(6900), tw(1215), tw(435));
    auto* cProrratear = new QPushButton(QStringLiteral("Prorratear"), this);
    cProrratear->setObjectName(QStringLiteral("cProrratear"));
    cProrratear->hide();
    on(btActualizar, &QPushButton::clicked, [this] { Validar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// Reads the header with option "30" and shows the rate with two decimals.
void frmMov_OLOValidaData::Activar() {
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "30")
                                      .p(QStringLiteral("Numero"), Orden()));
    if (!rs.vacio()) {
        Numero->setText(rs.valor(0, "OC").str());
        Proveedor->setText(rs.valor(0, "Proveedor").str());
        IdMoneda->setText(rs.valor(0, "IdMoneda").str());
        Tasa->setText(FormatoNumero(rs.valor(0, "Tasa").num(), QStringLiteral("##,##0.00")));
    }
    LeerMovimientos();
    // A rate of exactly 1 fixes the box as read-only; m_tasaFija is never cleared, so the box
    // stays locked on later activations too.
    if (ValNumero(Tasa->text()) == 1) m_tasaFija = true;
    Tasa->setReadOnly(m_tasaFija);
    // Lines are loaded before Prorratear so the grid is filled even when a zero rate makes
    // Prorratear stop early; with a non-zero rate they are read again after the pre-costing.
    GetDetalle();
    Prorratear();
}

void frmMov_OLOValidaData::GetDetalle() { LlenarLineas(); }

// ---------------------------------------------------------------- USD

frmMov_OLoValidaUSD::frmMov_OLoValidaUSD() : ValidacionLocal(QStringLiteral("frmMov_OLoValidaUSD"), true) {
    resize(tw(10200), tw(8280));
    // The grid keeps a positive size: the window is never smaller than this.
    setMinimumSize(tw(4800), tw(6600));
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->AgregarBoton(QStringLiteral("Validar"), QStringLiteral("V"), QStringLiteral("Valida la orden y genera el ingreso"));
    Toolbar1->AgregarBoton(QStringLiteral("Rechazar"), QStringLiteral("R"),
                           QStringLiteral("Rechaza la orden y la devuelve al ingreso"));
    Toolbar1->AgregarBoton(QStringLiteral("Salida"), QStringLiteral("S"));
    Toolbar1->setGeometry(0, 0, tw(10200), tw(540));
    // Toolbar keys: "V" validates, "R" rejects back to the receipt, "S" closes.
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& clave) {
        if (clave == QLatin1String("V"))
            Validar();
        else if (clave == QLatin1String("R"))
            Rechazar();
        else if (clave == QLatin1String("S"))
            close();
    });
    TasaPrecio = Caja(this, "TasaPrecio", QStringLiteral("TASA PRECIOS USD:"), 6720, 660 + 780, 2160, 1000);
    TasaPrecio->setAlignment(Qt::AlignRight);
    // Builds a 2-pixel horizontal rule across the window's full starting width; resizeEvent
    // stretches it later.
    auto linea = [this](const char* nombre, int y) {
        auto* l = new QFrame(this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFrameShape(QFrame::HLine);
        l->setGeometry(0, tw(y), tw(10200), 2);
        return l;
    };
    Line2 = linea("Line2", 600);
    Line3 = linea("Line3", 1920);
    // Uses the same margins as resizeEvent: 10200 minus 480 gives a width of 9720 twips, 8280
    // minus 4905 a height of 3375.
    vsData->setGeometry(tw(120), tw(2040), tw(10200 - 480), tw(8280 - 4905));
    // The footer starts 90 twips below the grid: 2040 + 3375 + 90 = 5505, and the three labels sit
    // at 5505, 5775 and 6045.
    const int yPie = 2040 + 8280 - 4905 + 90;
    Negrita(this, QStringLiteral("[F7] Dejar Articulo seleccionado con el precio actual"), 120, yPie, 6600)
        ->setObjectName(QStringLiteral("lF7"));
    Negrita(this, QStringLiteral("[F8] Dejar Todos los Articulos con el precio actual"), 120, yPie + 270, 6600)
        ->setObjectName(QStringLiteral("lF8"));
    Negrita(this, QStringLiteral("Para modificar un precio, selecciona la celda de Precio Final y presione F2 para ingresarlo"),
            120, yPie + 540, 9600)
        ->setObjectName(QStringLiteral("lF2"));
}

// Keeps the grid filling the window minus fixed margins, stretches the rules and toolbar, and
// moves the three footer labels to 90 twips below the grid's new bottom, 270 apart. Labels are
// found by the object names set in the constructor, so a label with a different name is not moved.
// A minimized window is not relaid out.
void frmMov_OLoValidaUSD::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    if (isMinimized()) return;
    const int ancho = std::max(0, width() - tw(480));
    const int alto = std::max(0, height() - tw(4905));
    vsData->resize(ancho, alto);
    Line2->resize(width(), Line2->height());
    Line3->resize(width(), Line3->height());
    Toolbar1->resize(width(), Toolbar1->height());
    const int yPie = vsData->geometry().bottom() + tw(90);
    int y = yPie;
    for (const char* n : {"lF7", "lF8", "lF2"}) {
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(n))) l->move(l->x(), y);
        y += tw(270);
    }
}

// The banks' rate check runs first; a non-empty Error shows the message, marks the order as not
// pre-costed and queues the close, so the close runs after Activar has returned.
void frmMov_OLoValidaUSD::Activar() {
    const Recordset bancos = Ejecutar(Command::proc(QStringLiteral("ruxGetBancosTasas")).p(QStringLiteral("Opcion"), "06"));
    const QString error = bancos.vacio() ? QString() : bancos.valor(0, "Error").str();
    if (!error.isEmpty()) {
        MsgError(error);
        m_sinPrecosteo = true;
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "39")
                                      .p(QStringLiteral("Numero"), Orden()));
    if (!rs.vacio()) {
        Numero->setText(rs.valor(0, "OC").str());
        Proveedor->setText(rs.valor(0, "Proveedor").str());
        IdMoneda->setText(rs.valor(0, "IdMoneda").str());
        Tasa->setText(rs.valor(0, "Tasa").str());
        TasaPrecio->setText(rs.valor(0, "TasaPrecio").str());
        // The price currency is kept for the price column titles that GetDetalle writes.
        m_monedaPrecio = rs.valor(0, "IdMonedaPrecio").str();
    }
    LeerMovimientos();
    // Here the lines are loaded only by Prorratear, so with a rate of 0 the grid keeps just the
    // header row it was cleared to above.
    Prorratear();
}

// Renames column 3 to "SKU" and appends the price currency in parentheses to the three price
// titles, then sizes the columns again to fit the longer titles.
void frmMov_OLoValidaUSD::GetDetalle() {
    LlenarLineas();
    vsData->setTextMatrix(0, 3, QStringLiteral("SKU"));
    for (int c : {int(cPrecioActual), int(cPrecioSugerido), int(cPrecioFinal)})
        vsData->setTextMatrix(0, c, QString::fromLatin1(kTitulos[c]) + QStringLiteral(" (") + m_monedaPrecio + QStringLiteral(")"));
    vsData->AutoSize(1, vsData->Cols() - 1);
}

// Option "20" rejects the order for the current user; a non-empty Error keeps the window open,
// otherwise the list is refreshed and the window closes.
void frmMov_OLoValidaUSD::Rechazar() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "20")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                      .p(QStringLiteral("Numero"), Orden()));
    const QString error = rs.vacio() ? QString() : rs.valor(0, "Error").str();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    Terminar();
}

}  // namespace orv
