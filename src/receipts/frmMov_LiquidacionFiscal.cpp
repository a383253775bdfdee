/*
 * Lists bonded-warehouse stock entries in a grid where only the "A Liquidar" column accepts edits,
 * and checks each edit against that row's stock. The grid is filled by GetExistenciasFiscales
 * through Cargar, and the edited quantities stay in the grid. Grabar looks for a row with
 * something to settle and, once the user confirms, opens the apportionment rates window as a
 * child. On close, the Tag decides whether the apportionment list or the main menu is shown.
 */
#include "receipts/frmMov_LiquidacionFiscal.h"

#include <QLabel>
#include <QPushButton>

#include "core/menu.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"

namespace orv {

namespace {

enum Col { cIdTabla = 1, cExistencia = 7, cLiquidar = 8 };

const QString kFormato = QStringLiteral("##,##0.00");

// Accepts text with thousands separators: "1,250.50" becomes "1250.50" before parsing and counts
// as a number, while empty or lettered text does not.
bool EsNumero(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

}  // namespace

frmMov_LiquidacionFiscal::frmMov_LiquidacionFiscal() : Ventana(QStringLiteral("frmMov_LiquidacionFiscal")) {
    setWindowTitle(QStringLiteral("Liquidacion Bodega Fiscal"));
    setFixedSize(tw(11745), tw(5310));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x0080FF80));
    setPalette(pal);

    auto* instruccion = new QLabel(
        QStringLiteral("Llene la columna que dice \"A Liquidar\" con la cantidad de producto que desea liquidar y presione "
                       "Grabar, el sistema procedera a generar un prorrateo el cual debera continuar su proceso e ingreso "
                       "de manera regular tal y como si fuera una compra ordinaria."),
        this);
    instruccion->setObjectName(QStringLiteral("lInstruccion"));
    instruccion->setWordWrap(true);
    instruccion->setAutoFillBackground(true);
    QPalette pi = instruccion->palette();
    pi.setColor(QPalette::Window, vbColor(0x0080FFFF));
    instruccion->setPalette(pi);
    instruccion->setGeometry(tw(120), tw(120), tw(8700), tw(630));

    auto* btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(9090), tw(120), tw(1215), tw(435));
    auto* btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(10410), tw(120), tw(1215), tw(435));
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(11);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const char* titulos[] = {"",           "IdTabla",    "Codigo",     "Articulo",     "Presentacion", "Bodega",
                             "Fecha Ingreso", "Existencia", "A Liquidar", "Costo US. $.", "Costo Local"};
    for (int c = 0; c < 11; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    vsData->setColWidth(0, 240);
    vsData->setColHidden(cIdTabla, true);
    for (int c = 7; c <= 10; ++c) vsData->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setOrdenarAlClic(true);
    vsData->setEditable(true);
    vsData->setGeometry(tw(120), tw(840), tw(11505), tw(4350));
    // Every column but cLiquidar refuses editing, so the values loaded from the server stay
    // exactly as read.
    on(vsData, &Grid::BeforeEdit, [](int, int col, bool& cancelar) {
        if (col != cLiquidar) cancelar = true;
    });
    on(vsData, &Grid::AfterEdit, [this](int fila, int col) {
        if (col != cLiquidar) return;
        // Unparsable text is reset to "0" first, so the stock check below always compares two
        // numbers.
        if (!EsNumero(vsData->TextMatrix(fila, col))) vsData->setTextMatrix(fila, col, QStringLiteral("0"));
        // A quantity above the stock is clamped to it: with Existencia "120.00" and 150 typed, the
        // message appears and the cell ends as "120.00".
        if (ValNumero(vsData->TextMatrix(fila, cExistencia)) < ValNumero(vsData->TextMatrix(fila, col))) {
            MsgBox(QStringLiteral("Solo puede liquidar una cantidad menor o igual a la existencia"), QStringLiteral("Error"),
                   MsgIcon::Information);
            vsData->setTextMatrix(fila, col, vsData->TextMatrix(fila, cExistencia));
        }
    });
}

void frmMov_LiquidacionFiscal::GetExistenciasFiscales() {
    // Shrinking to the header row first drops every row of an earlier load before the grid is
    // sized to one row per record.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetFiscal")).p(QStringLiteral("Opcion"), "01"));
    vsData->setRows(1 + rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int f = r + 1;
        const Campo fecha = rs.valor(r, "Fecha");
        vsData->setTextMatrix(f, 1, rs.valor(r, "IdTabla").str());
        vsData->setTextMatrix(f, 2, rs.valor(r, "IdArticulo").str());
        vsData->setTextMatrix(f, 3, rs.valor(r, "Descripcion").str());
        vsData->setTextMatrix(f, 4, rs.valor(r, "Presentacion").str());
        vsData->setTextMatrix(f, 5, rs.valor(r, "Bodega").str());
        // A null date leaves the cell empty instead of formatting an empty date value.
        vsData->setTextMatrix(f, 6, fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")));
        vsData->setTextMatrix(f, 7, FormatoNumero(rs.valor(r, "Existencia").num(), kFormato));
        vsData->setTextMatrix(f, 8, FormatoNumero(rs.valor(r, "Liquidar").num(), kFormato));
        vsData->setTextMatrix(f, 9, FormatoNumero(rs.valor(r, "Costo_US").num(), kFormato));
        vsData->setTextMatrix(f, 10, FormatoNumero(rs.valor(r, "Costo_Local").num(), kFormato));
    }
    // Sizes only the data columns; column 0 keeps the narrow width set in the constructor.
    vsData->AutoSize(1, 10);
}

void frmMov_LiquidacionFiscal::Grabar() {
    // Only the first row with a positive quantity whose confirmation is accepted opens the rates
    // window. A declined row passes to the next positive one, and with no positive row the click
    // does nothing.
    for (int r = 1; r < vsData->Rows(); ++r) {
        if (ValNumero(vsData->TextMatrix(r, cLiquidar)) <= 0) continue;
        if (!Preguntar(QStringLiteral("Este movimiento no tiene reversion y solo puede ser anulado por el administrador de "
                                      "la base de datos"),
                       QStringLiteral("Desea generar prorrateo?")))
            continue;
        // The child is opened only if the registry returns the window; either way the loop ends
        // after an accepted confirmation.
        if (Ventana* tasas = Ventanas::obtener(QStringLiteral("frmMov_LiquidacionFiscalTasas"))) AbrirHija(tasas);
        return;
    }
}

void frmMov_LiquidacionFiscal::AlCerrar() {
    // Tag "E" shows the apportionment list instead of the menu; if that window cannot be obtained,
    // the menu is shown as for any other Tag.
    if (Tag == QLatin1String("E")) {
        if (Ventana* lista = Ventanas::obtener(QStringLiteral("frmMov_ProrrateosCon"))) {
            lista->Mostrar();
            return;
        }
    }
    MostrarMenu();
}

}  // namespace orv
