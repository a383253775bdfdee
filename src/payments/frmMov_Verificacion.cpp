/*
 * Edits per-account transfer settings in a grid. GetCuentas fills one row per bank account from
 * option 'A' of ruxGetBancos. AntesDeEditar allows only the three columns keyed as editable and
 * remembers the old text, TeclaCelda filters keys while typing, and TrasEditar saves the edited
 * cell at once with ruxSetBancos.
 */
#include "payments/frmMov_Verificacion.h"

#include <QLabel>
#include <QPushButton>

#include "core/menu.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Column key that marks a column as editable; AntesDeEditar cancels edits in any other column.
const QString kEditable = QStringLiteral("E");

// Formats a commission text; an empty text stays empty instead of becoming a number.
QString Comision(const QString& texto) {
    return texto.trimmed().isEmpty() ? QString() : FormatoNumero(ValNumero(texto), QStringLiteral("##,##0.00"));
}

}  // namespace

frmMov_Verificacion::frmMov_Verificacion() : Ventana(QStringLiteral("frmMov_Verificacion")) {
    setWindowTitle(QStringLiteral("Configuracion de Cuentas Bancarias para Transferencias"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(13200), tw(6360));

    vsData = Colocar(new Grid(QStringLiteral("vsData"), this), {120, 120, 12960, 4920});
    // Row 0 holds the headers and column 0 is a fixed narrow column.
    vsData->setCols(kColumnas);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    struct Col {
        const char* encabezado;
        int ancho;
    };
    // One entry per column in grid order. IdTabla has zero width and is hidden below, but
    // TrasEditar reads it as the row's id.
    const Col columnas[] = {{"", 135},       {"IdTabla", 0},         {"Banco", 3000},
                            {"Cuenta", 1995}, {"Moneda", 705},         {"Nombre de la Cuenta", 3000},
                            {"Encargado de Transferencias", 3000}, {"Comision", 960}};
    for (int c = 0; c < kColumnas; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(columnas[c].encabezado));
        vsData->setColWidth(c, columnas[c].ancho);
    }
    vsData->setColHidden(kId, true);
    vsData->setColAlignment(kCuenta, Qt::AlignLeft | Qt::AlignVCenter);
    vsData->setColAlignment(kComision, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {kNombre, kEncargado, kComision}) vsData->setColKey(c, kEditable);
    vsData->setEditable(true);

    auto* nota = new QLabel(QStringLiteral("Complete los campos de Encargado de Transferencias y Comision para que la "
                                           "cuenta se muestre al momento de hacer anticipos por transferencia."),
                            this);
    nota->setObjectName(QStringLiteral("Label1"));
    nota->setWordWrap(true);
    nota->setGeometry(tw(120), tw(5160), tw(10800), tw(570));

    cRegresar = Boton(this, QStringLiteral("cRegresar"), QStringLiteral("Regresar"), {11760, 5700, 1320, 495});

    on(vsData, &Grid::BeforeEdit, [this](int f, int c, bool& cancelar) { AntesDeEditar(f, c, cancelar); });
    on(vsData, &Grid::KeyPressEdit, [this](int, int c, int& key) { TeclaCelda(c, key); });
    on(vsData, &Grid::AfterEdit, [this](int f, int c) { TrasEditar(f, c); });
    on(cRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_Verificacion::Cargar() { GetCuentas(); }

void frmMov_Verificacion::GetCuentas() {
    // Back to the header row only, so each load replaces the rows instead of appending to them.
    vsData->setRows(1);
    const Recordset rs =
        Ejecutar(Command::proc(QStringLiteral("ruxGetBancos")).p(QStringLiteral("Opcion"), "A"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int fila = vsData->Rows();
        vsData->setRows(fila + 1);
        vsData->setTextMatrix(fila, kId, rs.valor(r, "IdTabla").str());
        vsData->setTextMatrix(fila, kBanco, rs.valor(r, "Banco").str());
        vsData->setTextMatrix(fila, kCuenta, rs.valor(r, "Cuenta").str());
        vsData->setTextMatrix(fila, kMoneda, rs.valor(r, "Moneda").str());
        vsData->setTextMatrix(fila, kNombre, rs.valor(r, "NOMBRE_CUENTA").str());
        vsData->setTextMatrix(fila, kEncargado, rs.valor(r, "ENC_TRANSFERENCIAS").str());
        vsData->setTextMatrix(fila, kComision,
                              FormatoNumero(rs.valor(r, "COMISION_TRANSF").num(), QStringLiteral("##,##0.00")));
    }
}

void frmMov_Verificacion::AntesDeEditar(int fila, int col, bool& cancelar) {
    if (vsData->ColKey(col) != kEditable) {
        cancelar = true;
        return;
    }
    // Kept so that an edit left empty can be undone in TrasEditar.
    m_anterior = vsData->TextMatrix(fila, col);
}

void frmMov_Verificacion::TeclaCelda(int col, int& key) {
    // Name and manager cells go through KeyMayusculas and the commission through
    // SoloNumerosDecimales; other columns are not filtered.
    if (col == kNombre || col == kEncargado)
        KeyMayusculas(key);
    else if (col == kComision)
        SoloNumerosDecimales(key);
}

void frmMov_Verificacion::TrasEditar(int fila, int col) {
    if (col != kNombre && col != kEncargado && col != kComision) return;
    // The id comes from the hidden IdTabla column of the edited row.
    const qint64 id = qint64(ValNumero(vsData->TextMatrix(fila, kId)));
    Command cmd = Command::proc(QStringLiteral("ruxSetBancos"));
    if (col == kComision) {
        // The cell is reformatted first, and the saved value is parsed from the reformatted text.
        vsData->setTextMatrix(fila, col, Comision(vsData->TextMatrix(fila, col)));
        // Each column has its own option: 'C' for the commission, 'B' for the account name, 'A'
        // for the transfer manager.
        cmd.p(QStringLiteral("Opcion"), "C")
            .p(QStringLiteral("IdTabla"), id)
            .p(QStringLiteral("Comision_Transf"), ValNumero(vsData->TextMatrix(fila, col)));
    } else {
        const QString texto = vsData->TextMatrix(fila, col);
        if (texto.trimmed().isEmpty()) {
            // Nothing is stored for an empty text: the cell shows what the
            // database still holds.
            vsData->setTextMatrix(fila, col, m_anterior);
            return;
        }
        if (col == kNombre)
            cmd.p(QStringLiteral("Opcion"), "B").p(QStringLiteral("IdTabla"), id).p(QStringLiteral("Nombre_Cuenta"), texto);
        else
            cmd.p(QStringLiteral("Opcion"), "A")
                .p(QStringLiteral("IdTabla"), id)
                .p(QStringLiteral("Enc_Transferencias"), texto);
    }
    // Each accepted edit is stored as soon as it ends; there is no separate save.
    Ejecutar(cmd);
}

// Closing this window shows the menu again.
void frmMov_Verificacion::AlCerrar() { MostrarMenu(); }

}  // namespace orv
