/*
 * A window that lists the invoices a chosen company issued between two dates and imports the
 * checked ones into the order shown in the loaded frmMov_OrdenesData window. Cargar fills the
 * company and warehouse combos. Choosing an item stores that row's column 1 as the combo's tag,
 * and the later steps read their ids from these tags rather than from the visible text.
 * AplicarFiltro fills the grid from ruxGetB2B. Importar passes each checked row to ImportarFactura
 * and then closes. Closing calls Devolver with the editor window when it is loaded.
 */
#include "orders/query/frmMov_OrdenesImpFiltro.h"

#include <QLabel>
#include <QPushButton>

#include "core/datos.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// Creates a named child label of padre with every coordinate passed through tw; the height
// defaults to 285.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int w, int h = 285) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return l;
}

// A date field with the mask ##-##-####, one fixed size, and its text selected when it takes
// focus.
MaskedEdit* fecha(QWidget* padre, const char* nombre, int x, int y) {
    auto* m = new MaskedEdit(QString::fromLatin1(nombre), padre);
    m->setMask(QStringLiteral("##-##-####"));
    m->setGeometry(tw(x), tw(y), tw(1335), tw(315));
    SeleccionarAlEnfocar(m);
    return m;
}

// A field passes only when it has text and Fecha() gives a valid date, so a half-typed or
// impossible date fails as an empty one does.
bool FechaValida(const MaskedEdit* m) { return !m->Text().isEmpty() && m->Fecha().isValid(); }

}  // namespace

frmMov_OrdenesImpFiltro::frmMov_OrdenesImpFiltro() : Ventana(QStringLiteral("frmMov_OrdenesImpFiltro")) {
    setWindowTitle(QStringLiteral("Importar desde Facutras de Central"));
    setFixedSize(tw(7335), tw(6420));
    setEnterComoTab(true);

    etiqueta(this, "Label3", QStringLiteral("Seleccione Empresa"), 120, 150, 1845);
    IdEmpresa = new DataCombo(QStringLiteral("IdEmpresa"), this);
    IdEmpresa->setGeometry(tw(1980), tw(120), tw(5175), tw(315));
    IdEmpresa->setSoloLista(true);
    etiqueta(this, "Label1", QStringLiteral("Fecha Inicial:"), 120, 570, 1800);
    fInicial = fecha(this, "fInicial", 1980, 540);
    etiqueta(this, "Label2", QStringLiteral("Fecha Final:"), 3480, 570, 1200);
    fFinal = fecha(this, "fFinal", 4680, 540);
    auto* cFiltro = new QPushButton(QStringLiteral("Aplicar Filtro"), this);
    cFiltro->setObjectName(QStringLiteral("cFiltro"));
    cFiltro->setGeometry(tw(5760), tw(990), tw(1395), tw(375));

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setGeometry(tw(120), tw(1500), tw(7035), tw(3615));
    // Row 0 holds the titles and column 0 is fixed, so data rows start at 1. Column 1 is the check
    // box, then come Serie, Numero, Fecha and Total; Importar and ImportarFactura read these by
    // index.
    vsData->setCols(6);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const char* const titulos[] = {"", "#", "Serie", "Numero", "Fecha", "Total"};
    for (int c = 0; c < 6; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    vsData->setColWidth(0, 240);
    vsData->setColDataType(1, TipoDato::Booleano);
    vsData->setColAlignment(1, Qt::AlignCenter);
    vsData->setColDataType(3, TipoDato::Entero);
    vsData->setColAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setEditable(true);
    // Only the check box column takes the user's changes.
    connect(vsData, &Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col != 1) cancel = true;
    });

    etiqueta(this, "Label4", QStringLiteral("Bodega Destino:"), 120, 5280, 1800);
    IdBodega = new DataCombo(QStringLiteral("IdBodega"), this);
    IdBodega->setGeometry(tw(1980), tw(5250), tw(5175), tw(315));
    IdBodega->setSoloLista(true);
    auto* cmdImportar = new QPushButton(QStringLiteral("Importar Registros"), this);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    cmdImportar->setGeometry(tw(5400), tw(5760), tw(1755), tw(435));
    // This label stays hidden, but its text is sent to ruxGetB2B as IdMoneda by the filter.
    IdMoneda = etiqueta(this, "IdMoneda", QString(), 120, 5820, 1000);
    IdMoneda->hide();
    etiqueta(this, "lblPB", QString(), 1200, 5820, 3000);

    // Tags hold column 1 of the chosen row; a combo that has had no choice keeps whatever tag it
    // had before.
    on(IdEmpresa, &DataCombo::ItemChange, [this](int fila) { SetTag(IdEmpresa, IdEmpresa->Columns(fila, 1)); });
    on(IdBodega, &DataCombo::ItemChange, [this](int fila) { SetTag(IdBodega, IdBodega->Columns(fila, 1)); });
    on(cFiltro, &QPushButton::clicked, [this] { AplicarFiltro(); });
    on(cmdImportar, &QPushButton::clicked, [this] { Importar(); });
}

// Companies come from admB2B and warehouses from ruxGetBodegas for the current user; the grid is
// cut back to its title row.
void frmMov_OrdenesImpFiltro::Cargar() {
    LlenarComboLista(IdEmpresa, QStringLiteral("Empresa"), QStringLiteral("IdEmpresa"),
                     Command::sql(QStringLiteral("Select IdEmpresa, Empresa From admB2B")));
    LlenarComboLista(IdBodega, QStringLiteral("Nombre"), QStringLiteral("IdBodega"),
                     Command::proc(QStringLiteral("ruxGetBodegas"))
                         .p(QStringLiteral("Opcion"), 27)
                         .p(QStringLiteral("IdUsuario"), UsuarioActual));
    vsData->setRows(1);
    vsData->AutoSize(1, 5);
}

void frmMov_OrdenesImpFiltro::AplicarFiltro() {
    // The checks run in order: company, start date, end date. The first one that fails shows its
    // message, focuses its control and returns with the grid untouched.
    if (ValNumero(orv::Tag(IdEmpresa)) == 0) {
        MsgError(QStringLiteral("Debe seleccionar una empresa"));
        IdEmpresa->setFocus();
        return;
    }
    if (!FechaValida(fInicial)) {
        MsgError(QStringLiteral("Ingrese una fecha inicial valida"));
        fInicial->setFocus();
        return;
    }
    if (!FechaValida(fFinal)) {
        MsgError(QStringLiteral("Ingrese una fecha final valida"));
        fFinal->setFocus();
        return;
    }
    // Cutting back to the title row first keeps a second filter from adding to the rows of the
    // first.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetB2B"))
                                      .p(QStringLiteral("IdEmpresa"), qint64(ValNumero(orv::Tag(IdEmpresa))))
                                      .p(QStringLiteral("FInicial"), fInicial->Fecha())
                                      .p(QStringLiteral("FFinal"), fFinal->Fecha())
                                      .p(QStringLiteral("IdMoneda"), IdMoneda->text())
                                      .p(QStringLiteral("Modulo"), "01"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        // AddItem appends at the end, so the new row is Rows() - 1. For example, with the title
        // row and two invoices already shown, Rows() is 4 after the add and f is 3.
        const int f = vsData->Rows() - 1;
        vsData->setCellChecked(f, 1, false);
        vsData->setTextMatrix(f, 2, rs.valor(r, "Serie").str());
        vsData->setTextMatrix(f, 3, rs.valor(r, "Numero").str());
        const Campo fe = rs.valor(r, "Fecha");
        // A null date leaves the cell empty instead of formatting a null value.
        vsData->setTextMatrix(f, 4, fe.esNulo() ? QString() : FormatoFecha(fe.fechaHora(), QStringLiteral("dd-MMM-yyyy")));
        // For example, a total of 1234.5 shows as 1,234.50.
        vsData->setTextMatrix(f, 5, Formato(rs.valor(r, "Total").num(), QStringLiteral("##,##0.00")));
    }
    vsData->AutoSize(1, 5);
}

// Rows are imported in grid order. The window closes after the loop even when an import stopped
// early with a message.
void frmMov_OrdenesImpFiltro::Importar() {
    for (int r = 1; r < vsData->Rows(); ++r)
        if (vsData->CellChecked(r, 1)) ImportarFactura(r);
    close();
}

void frmMov_OrdenesImpFiltro::ImportarFactura(int fila) {
    // The order number comes from the label Numero in the editor. If the editor is not loaded or
    // has no such label, the order is 0.
    Ventana* editor = Ventanas::cargada(QStringLiteral("frmMov_OrdenesData"));
    auto* numero = editor ? editor->control<QLabel>(QStringLiteral("Numero")) : nullptr;
    const qint64 orden = numero ? qint64(ValNumero(numero->text())) : 0;
    const qint64 empresa = qint64(ValNumero(orv::Tag(IdEmpresa)));
    const QString serie = vsData->TextMatrix(fila, 2);
    const qint64 factura = qint64(ValNumero(vsData->TextMatrix(fila, 3)));
    // With B2BLotes "S", the whole invoice goes to the warehouse in one ruxGetB2B call with Modulo
    // "03". Any other value copies the lines one by one.
    if (LeerParametro(QStringLiteral("B2BLotes")) == QLatin1String("S")) {
        // This check repeats for each checked row, so with no warehouse chosen the message appears
        // once per checked row and nothing is sent.
        if (orv::Tag(IdBodega).isEmpty()) {
            MsgError(QStringLiteral("Debe seleccionar una bodega"));
            return;
        }
        setEnabled(false);  // until the window closes
        Ejecutar(Command::proc(QStringLiteral("ruxGetB2B"))
                     .p(QStringLiteral("IdEmpresa"), empresa)
                     .p(QStringLiteral("Serie"), serie)
                     .p(QStringLiteral("Numero"), factura)
                     .p(QStringLiteral("Modulo"), "03")
                     .p(QStringLiteral("IdOC"), orden)
                     .p(QStringLiteral("IdBodega"), orv::Tag(IdBodega)));
        return;
    }
    // The invoice lines come back with Modulo "02", and each is sent as its own
    // ruxSetOrdenesCompra call with OPCION "15", using Precio_Final as the price.
    const Recordset lineas = Ejecutar(Command::proc(QStringLiteral("ruxGetB2B"))
                                          .p(QStringLiteral("IdEmpresa"), empresa)
                                          .p(QStringLiteral("Serie"), serie)
                                          .p(QStringLiteral("Numero"), factura)
                                          .p(QStringLiteral("Modulo"), "02"));
    for (int r = 0; r < lineas.RecordCount(); ++r)
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("OPCION"), "15")
                     .p(QStringLiteral("NUMERO"), orden)
                     .p(QStringLiteral("IDARTICULO"), lineas.valor(r, "IdArticulo").str())
                     .p(QStringLiteral("IDPRESENTACION"), lineas.valor(r, "IdPresentacion").entero())
                     .p(QStringLiteral("CANTIDAD"), lineas.valor(r, "Cantidad").num())
                     .p(QStringLiteral("PRECIO"), lineas.valor(r, "Precio_Final").num()));
}

void frmMov_OrdenesImpFiltro::AlCerrar() {
    if (Ventana* editor = Ventanas::cargada(QStringLiteral("frmMov_OrdenesData"))) Devolver(editor);
}

}  // namespace orv
