/*
 * Lists a currency's purchase orders with their advance amounts, reloaded only from the toolbar's
 * Actualizar button. GetAnticipos refills the grid from ruxGetOCAnticipos, accumulates the column
 * totals in member fields, and appends a blank row and a totals row. A header-click sort strips
 * those two rows first and rebuilds them afterwards from the same fields. Double-clicking the
 * order number previews the order; double-clicking the Programado amount opens the schedule window
 * primed with that row. The grid can also be exported to a workbook.
 */
#include "payments/frmMov_OrdenesAnticipos.h"

#include <QComboBox>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "payments/formulario.h"
#include "payments/orden.h"
#include "payments/arMov_Anticipos.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/office/entrega.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Both the grid and the advances report use this query, so both list the same orders.
Command OrdenesDeMoneda(const QString& moneda) {
    return Command::proc(QStringLiteral("ruxGetOCAnticipos"))
        .p(QStringLiteral("Opcion"), "01")
        .p(QStringLiteral("IdMoneda"), moneda)
        .p(QStringLiteral("Ordenar"), QString());
}

}  // namespace

frmMov_OrdenesAnticipos::frmMov_OrdenesAnticipos() : Ventana(QStringLiteral("frmMov_OrdenesAnticipos")) {
    setWindowTitle(QStringLiteral("Anticipos a Proveedores"));
    resize(tw(14295), tw(7935));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00FFC0C0));
    setPalette(pal);

    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setGeometry(0, 0, tw(14295), tw(840));
    Toolbar1->AgregarBoton(QStringLiteral("Actualizar"), QStringLiteral("A"), QStringLiteral("Carga informacion"),
                           style()->standardIcon(QStyle::SP_BrowserReload));
    Toolbar1->AgregarBoton(QStringLiteral("Excel"), QStringLiteral("E"), QStringLiteral("Exporta a Excel"),
                           style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Toolbar1->AgregarBoton(QStringLiteral("Salir"), QStringLiteral("S"), QStringLiteral("Menu Principal"),
                           style()->standardIcon(QStyle::SP_DialogCloseButton));
    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& key) { Boton(key); });

    Rotulo(this, QStringLiteral("Moneda:"), {240, 1020, 900, 315}, QStringLiteral("Label1"));
    Moneda = Control<QComboBox>(this, QStringLiteral("Moneda"), {1140, 960, 4500, 420});
    Moneda->setFont(QFont(QStringLiteral("Courier New"), 12));

    // The grid leaves 480 twips of width and 2130 of height to the form. resizeEvent keeps those
    // same allowances as the window changes size.
    fg = Colocar(new Grid(QStringLiteral("fg"), this), {240, 1560, 14295 - 480, 7935 - 2130});
    fg->setCols(kColumnas);
    fg->setRows(1);
    fg->setFixedRows(1);
    fg->setFixedCols(1);
    fg->setEditable(false);
    // A header click sorts the grid and fires the BeforeSort and AfterSort handlers below.
    fg->setOrdenarAlClic(true);
    fg->setColWidth(0, 180);
    struct Columna {
        const char* titulo;
        int ancho;
        bool monto;
    };
    // There is one entry per column from kId on. Column 0 is the fixed column, hence the
    // columnas[c - 1] lookup. Amount columns are typed Double, so they sort by value rather than
    // as text.
    static const Columna columnas[] = {
        {"Id", 1080, false},          {"Orden Compra", 1320, false},     {"Fecha", 1260, false},
        {"Forma de Pago", 1995, false}, {"Proveedor", 3000, false},      {"Producto", 3000, false},
        {"Valor", 1200, true},        {"% Anticipar", 960, true},        {"Monto Anticipar", 1200, true},
        {"Monto Anticipado", 1200, true}, {"Saldo", 1200, true},         {"Programado", 1200, true}};
    for (int c = kId; c < kColumnas; ++c) {
        const Columna& d = columnas[c - 1];
        fg->setTextMatrix(0, c, QString::fromLatin1(d.titulo));
        fg->setColWidth(c, d.ancho);
        if (d.monto) {
            fg->setColDataType(c, TipoDato::Doble);
            fg->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        } else if (c == kProveedor || c == kProducto) {
            fg->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Typed as a date, the column sorts by date rather than by its dd-MMM-yyyy text.
    fg->setColDataType(kFecha, TipoDato::Fecha);
    fg->setColHidden(kId, true);
    // The totals rows stay at the bottom through a sort.
    on(fg, &Grid::BeforeSort, [this] { QuitarTotales(); });
    on(fg, &Grid::AfterSort, [this] { AgregarTotales(); });
    alDobleClic(fg, [this] { DobleClic(); });
}

void frmMov_OrdenesAnticipos::Cargar() {
    // Only the currencies are loaded here; the grid stays empty until Actualizar.
    CargarMonedas(Moneda);
    fg->setRows(1);
    fg->AutoSize(1, kColumnas - 1);
}

void frmMov_OrdenesAnticipos::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    if (isMinimized() || !fg) return;
    // The clamp to zero keeps a very small window from giving the grid a negative size.
    fg->resize(std::max(0, width() - tw(480)), std::max(0, height() - tw(2130)));
}

// The currency id is the first five characters of the combo text, trimmed; for example, "ABC
// Name" yields "ABC".
QString frmMov_OrdenesAnticipos::IdMoneda() const { return Moneda->currentText().left(5).trimmed(); }

void frmMov_OrdenesAnticipos::Boton(const QString& key) {
    if (key == QLatin1String("A"))
        GetAnticipos();
    else if (key == QLatin1String("E"))
        Excel();
    else if (key == QLatin1String("S"))
        close();
}

void frmMov_OrdenesAnticipos::GetAnticipos() {
    // The order under the cursor, to come back to it after the reload.
    QString orden;
    int columna = -1;
    // Only a data row with a nonzero id is remembered. The blank row and the totals row have no
    // id.
    if (fg->Row() > 0 && ValNumero(fg->TextMatrix(fg->Row(), kId)) != 0) {
        orden = fg->TextMatrix(fg->Row(), kId);
        columna = fg->Col();
    }
    fg->setRows(1);
    // The totals are cleared before the loop because AgregarTotales reads them, including after
    // later sorts.
    m_valor = m_anticipo = m_anticipado = m_saldo = m_programado = 0;

    const Recordset rs = Ejecutar(OrdenesDeMoneda(IdMoneda()));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = fg->Rows();
        fg->setRows(r + 1);
        const Campo fecha = rs.valor(i, "FECHA");
        fg->setTextMatrix(r, kId, rs.valor(i, "NUMERO").str());
        fg->setTextMatrix(r, kOC, rs.valor(i, "OC").str());
        fg->setTextMatrix(r, kFecha,
                          fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")));
        fg->setTextMatrix(r, kFormaPago, rs.valor(i, "TP_COMPRA").str());
        fg->setTextMatrix(r, kProveedor, rs.valor(i, "PROVEEDOR").str());
        fg->setTextMatrix(r, kProducto, rs.valor(i, "PRODUCTO").str());
        // These six fields fill the columns from kValor onward in this order, so those columns
        // must stay consecutive in Col. PORCENTAJE is shown but not totalled.
        const char* const montos[] = {"VALOR", "PORCENTAJE", "ANTICIPO", "ANTICIPADO", "SALDO", "PROGRAMADO"};
        for (int k = 0; k < 6; ++k)
            fg->setTextMatrix(r, kValor + k, FormatoNumero(rs.valor(i, montos[k]).num(), kFormatoMonto));
        const double programado = rs.valor(i, "PROGRAMADO").num();
        if (programado > 0) fg->setCellBackColor(r, kProgramado, vbColor(0xC0FFFF));
        m_valor += rs.valor(i, "VALOR").num();
        m_anticipo += rs.valor(i, "ANTICIPO").num();
        m_anticipado += rs.valor(i, "ANTICIPADO").num();
        m_saldo += rs.valor(i, "SALDO").num();
        m_programado += programado;
    }
    AgregarTotales();
    // Back to the remembered order when it is still listed.
    if (!orden.isEmpty()) {
        // A result above 0 means the order is still listed. A missing order leaves the cursor
        // where the reload put it.
        const int r = fg->FindRow(orden, kId);
        if (r > 0) fg->Select(r, columna);
    }
    fg->AutoSize(1, kColumnas - 1);
}

void frmMov_OrdenesAnticipos::AgregarTotales() {
    // One blank row is left before the totals. For example, with the header and 4 orders (5 rows),
    // the grid grows to 7 rows, row 5 stays empty, and row 6 holds the totals.
    const int r = fg->Rows() + 1;
    fg->setRows(r + 1);
    const std::pair<int, double> totales[] = {{kValor, m_valor},           {kAnticipo, m_anticipo},
                                              {kAnticipado, m_anticipado}, {kSaldo, m_saldo},
                                              {kProgramado, m_programado}};
    for (const auto& [c, total] : totales) fg->setTextMatrix(r, c, FormatoNumero(total, kFormatoMonto));
    fg->setCell(PropCelda::BackColor, r, kValor, r, kProgramado, vbColor(0xFFFFC0));
}

void frmMov_OrdenesAnticipos::QuitarTotales() {
    // This assumes the two total rows are present and drops both. The floor of 1 keeps the header
    // row.
    if (fg->Rows() > 1) fg->setRows(std::max(1, fg->Rows() - 2));
}

void frmMov_OrdenesAnticipos::DobleClic() {
    const int r = fg->Row();
    // The header, blank and totals rows have no id, so double-clicking them does nothing.
    if (r < 1 || ValNumero(fg->TextMatrix(r, kId)) == 0) return;
    if (fg->Col() == kOC) {
        ImprimirOrdenCompra();
    } else if (fg->Col() == kProgramado) {
        // If the schedule window cannot be obtained, nothing opens.
        Ventana* prog = Ventanas::obtener(QStringLiteral("frmMov_OrdenesAnticiposProg"));
        if (!prog) return;
        // Only the labels the schedule window actually has are filled; missing names are skipped.
        auto poner = [prog](const char* nombre, const QString& texto) {
            if (auto* l = prog->control<QLabel>(QString::fromLatin1(nombre))) l->setText(texto);
        };
        poner("Proveedor", fg->TextMatrix(r, kProveedor));
        poner("OC", fg->TextMatrix(r, kOC));
        poner("Producto", fg->TextMatrix(r, kProducto));
        const char* const etiquetas[] = {"Valor", "Por", "MontoAnticipar", "MontoAnticipado", "Saldo", "Programado"};
        for (int k = 0; k < 6; ++k) poner(etiquetas[k], FormatoNumero(ValNumero(fg->TextMatrix(r, kValor + k)), kFormatoMonto));
        // The order id travels in the window's Tag, set before the window is opened.
        prog->Tag = fg->TextMatrix(r, kId);
        AbrirHija(prog);
    }
}

// The order previewed as the expense authorization shows it.
void frmMov_OrdenesAnticipos::ImprimirOrdenCompra() {
    // The check skips an empty grid. The order shown is the one under the cursor.
    if (fg->Rows() <= 1) return;
    ImprimirOrdenGasto(qint64(ValNumero(fg->TextMatrix(fg->Row(), kId))));
}

void frmMov_OrdenesAnticipos::ImprimirAnticipos() {
    auto* r = report::Report::fresh<arMov_Anticipos>();
    r->dcRepo.set(CadenaConexion, OrdenesDeMoneda(IdMoneda()));
    r->label(QStringLiteral("NomCorp")).caption = NomCorp;
    r->label(QStringLiteral("lMoneda")).caption = Moneda->currentText();
    r->picture(QStringLiteral("LogCorp")).picture = LogoEmpresa().toImage();
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    r->show();
}

void frmMov_OrdenesAnticipos::Excel() {
    office::GridExport g;
    // The export copies from the header row and from column 1, which leaves out the fixed column.
    // Row 0 is made bold.
    g.cells = fg->toRows(0, 1, fg->Rows() - 1, fg->Cols() - 1, true);
    g.boldRows.insert(0);
    g.fitColumns = true;
    try {
        office::EntregarGrilla(g);
    } catch (const office::ErrorLibro& e) {
        // A workbook error is shown to the user, and the form stays open.
        MsgError(e.mensaje());
    }
}

// Closing the window brings the main menu back.
void frmMov_OrdenesAnticipos::AlCerrar() { MostrarMenu(); }

}  // namespace orv
