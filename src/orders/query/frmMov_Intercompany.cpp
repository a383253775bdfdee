/*
 * Two windows share one title: a list of intercompany invoices for the current user, and a detail
 * window that shows one invoice's lines and validates it. The list reloads through option 01 of
 * ruxGetInterC on every activation. Enter or a double click copies the selected row into the
 * detail window's labels, with the PED series and number carried in the tags of the Serie and
 * Numero labels, and opens that window. The detail reads those tags to load its lines with option
 * 02 and to validate with ruxSetInterC. After a successful validation it reloads the list and
 * closes, and closing hands control back to the list.
 */
#include "orders/query/frmMov_Intercompany.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/forma.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

const char* const kTitulo = "Ingreso de Facturas Intercompany";

// Column 0 is a narrow fixed selector column, so headers start at column 1 and the grid gets one
// more column than there are headers; row 0 is the fixed header and data rows start at 1.
Grid* grillaFacturas(QWidget* padre, const QStringList& encabezados) {
    auto* g = new Grid(QStringLiteral("vsData"), padre);
    g->setCols(int(encabezados.size()) + 1);
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    for (int c = 0; c < encabezados.size(); ++c) g->setTextMatrix(0, c + 1, encabezados[c]);
    g->setColWidth(0, 240);
    g->setEditable(false);
    g->setSeleccionPorFila(true);
    return g;
}

}  // namespace

// -------------------------------------------------------------------- list

frmMov_IntercompanyCon::frmMov_IntercompanyCon() : Ventana(QStringLiteral("frmMov_IntercompanyCon")) {
    setWindowTitle(QString::fromLatin1(kTitulo));
    setFixedSize(tw(12015), tw(6435));
    vsData = grillaFacturas(this, {"Serie PED", "Numero PED", "Serie", "Numero", "Fecha", "Serie FEL", "Numero FEL",
                           "Codigo Bodega", "Bodega", "Total"});
    vsData->setGeometry(tw(120), tw(120), tw(11775), tw(5055));
    // Columns 1 and 2 hold the PED series and number; they are hidden, but AbrirDetalle reads them
    // as the tags sent to the database.
    vsData->setColHidden(1, true);
    vsData->setColHidden(2, true);
    vsData->setColAlignment(5, Qt::AlignCenter);
    vsData->setColDataType(5, TipoDato::Fecha);
    vsData->setColFormat(5, QStringLiteral("dd-MMM-yyyy"));
    vsData->setColAlignment(9, Qt::AlignLeft | Qt::AlignVCenter);
    vsData->setColAlignment(10, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setColDataType(10, TipoDato::Doble);
    vsData->setColFormat(10, QStringLiteral("#,###.##"));
    auto* Label1 = Rotulo(
        this,
        QStringLiteral("Solo se muestran las facturas que fueron emitidas a aquellas bodegas que usted tiene acceso, "
                       "facturas emitidas en la empresa hermana, que esten activas y que posean su firma electrónica. "
                       "Para verificar e ingresar una factura seleccionela y presioner ENTER o Doble Click."),
        {120, 5280, 11775, 915}, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    alDobleClic(vsData, [this] { AbrirDetalle(); });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        // Only Return and Enter are handled and consumed; returning false lets every other key
        // reach the grid.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        AbrirDetalle();
        return true;
    });
}

void frmMov_IntercompanyCon::Activar() { getDataInter(); }

void frmMov_IntercompanyCon::AlCerrar() { MostrarMenu(); }

void frmMov_IntercompanyCon::getDataInter() {
    // Keeping only the header row empties the grid before each reload, so repeated activations
    // never duplicate rows.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetInterC"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    static const char* const kColumnas[] = {"SeriePed", "NumeroPed", "Serie",      "Numero", "Fecha",
                                            "FelSerie", "FelNumero", "IdBodegaIC", "Bodega", "Total"};
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        const int f = vsData->Rows() - 1;
        // kColumnas is in grid order: record field c goes to grid column c + 1.
        for (int c = 0; c < 10; ++c) vsData->setTextMatrix(f, c + 1, rs.valor(r, QString::fromLatin1(kColumnas[c])).str());
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
}

void frmMov_IntercompanyCon::AbrirDetalle() {
    const int r = vsData->Row();
    // Row 0 is the header, so nothing opens when the header is selected or the grid has no data
    // rows.
    if (r < 1 || vsData->Rows() < 2) return;
    auto* det = Ventanas::obtener<frmMov_IntercompanyDet>(QStringLiteral("frmMov_IntercompanyDet"));
    if (!det) return;
    // texto finds a detail label by the object name the detail constructor gives it from the first
    // entry of each name pair; the tag is set only when one is passed.
    auto texto = [det](const char* n, const QString& caption, const QString& tag = QString()) {
        auto* l = det->control<QLabel>(QString::fromLatin1(n));
        l->setText(caption);
        if (!tag.isNull()) SetTag(l, tag);
    };
    // The captions show the invoice's series and number from columns 3 and 4, while the tags take
    // the PED values from hidden columns 1 and 2.
    texto("Serie", vsData->TextMatrix(r, 3), vsData->TextMatrix(r, 1));
    texto("Numero", vsData->TextMatrix(r, 4), vsData->TextMatrix(r, 2));
    // The first ten characters are read as yyyy-MM-dd; text that does not parse is shown
    // unchanged.
    const QDateTime fecha = QDateTime::fromString(vsData->TextMatrix(r, 5).left(10), QStringLiteral("yyyy-MM-dd"));
    texto("Fecha", fecha.isValid() ? FormatoFecha(fecha, QStringLiteral("dd-MMM-yyyy")) : vsData->TextMatrix(r, 5));
    texto("Total", Formato(ValNumero(vsData->TextMatrix(r, 10)), QStringLiteral("##,##0.00")));
    AbrirHija(det);
}

// ------------------------------------------------------------------ detail

frmMov_IntercompanyDet::frmMov_IntercompanyDet() : Ventana(QStringLiteral("frmMov_IntercompanyDet")) {
    setWindowTitle(QString::fromLatin1(kTitulo));
    setFixedSize(tw(11055), tw(6915));
    const char* const nombres[][2] = {{"Serie", "Serie:"}, {"Numero", "Numero:"}, {"Fecha", "Fecha:"},
                                      {"Total", "Valor:"}, {"Lineas", "Lineas:"}, {"Items", "Total Items:"}};
    QLabel** valores[] = {&Serie, &Numero, &Fecha, &Total, &Lineas, &Items};
    for (int i = 0; i < 6; ++i) {
        // Labels go three per row, 3600 apart, with rows 360 apart: i = 4 (Lineas) gets x = 3720
        // and y = 480, and its value label starts at x + 1260 = 4980.
        const int x = 120 + (i % 3) * 3600, y = 120 + (i / 3) * 360;
        Rotulo(this, QString::fromLatin1(nombres[i][1]), {x, y, 1200, 285}, QStringLiteral("Label%1").arg(i + 1));
        *valores[i] = Rotulo(this, QString(), {x + 1260, y, 2200, 285}, QString::fromLatin1(nombres[i][0]));
        (*valores[i])->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    }
    vsData = grillaFacturas(this, {"SKU", "Codigo", "Descripcion", "Presentacion", "Proveedor", "Lote", "Cantidad"});
    vsData->setGeometry(tw(120), tw(900), tw(10815), tw(5175));
    vsData->setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    vsData->setColAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setColDataType(7, TipoDato::Doble);
    vsData->setColFormat(7, QStringLiteral("#,###.##"));
    auto* btValidar = new QPushButton(QStringLiteral("Validar"), this);
    btValidar->setObjectName(QStringLiteral("btValidar"));
    btValidar->setGeometry(tw(8280), tw(6240), tw(1215), tw(495));
    auto* btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(9720), tw(6240), tw(1215), tw(495));
    on(btValidar, &QPushButton::clicked, [this] { Validar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_IntercompanyDet::Activar() { GetDetalleIntercompany(); }

void frmMov_IntercompanyDet::AlCerrar() {
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_IntercompanyCon"))) Devolver(lista);
}

void frmMov_IntercompanyDet::GetDetalleIntercompany() {
    vsData->setRows(1);
    Lineas->setText(QStringLiteral("0"));
    // The tags set by AbrirDetalle give the PED series and number.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetInterC"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("Serie"), orv::Tag(Serie))
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(orv::Tag(Numero)))));
    static const char* const kColumnas[] = {"IdPresentacion", "IdArticulo", "Descripcion", "Presentacion",
                                            "Proveedor",      "Numero_Lote", "Cantidad"};
    // Counts the records and sums Cantidad; for three lines of 2, 5 and 1.5, the labels show 3 and
    // 8.50.
    long lineas = 0;
    double cantidad = 0;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        const int f = vsData->Rows() - 1;
        for (int c = 0; c < 7; ++c) vsData->setTextMatrix(f, c + 1, rs.valor(r, QString::fromLatin1(kColumnas[c])).str());
        ++lineas;
        cantidad += rs.valor(r, "Cantidad").num();
    }
    vsData->AutoSize(1, vsData->Cols() - 1);
    Lineas->setText(Formato(double(lineas), QStringLiteral("##,##0")));
    Items->setText(Formato(cantidad, QStringLiteral("##,##0.00")));
}

void frmMov_IntercompanyDet::Validar() {
    const QString pregunta = QStringLiteral(
        "ESTE PROCESO NO TIENE REVERSION, REVISAR\r\n1. Que el Monto CUADRA\r\n2. Que las Lineas CUADRAN\r\n"
        "3. Que la Cantidad de Productos CUADRA\r\n");
    // Declining the confirmation sends nothing.
    if (!Preguntar(pregunta, QStringLiteral("Confirmar?"))) return;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetInterC"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("Serie"), orv::Tag(Serie))
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(orv::Tag(Numero))))
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // A non-empty Error column shows the message and keeps the window open with its data.
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    MsgBox(QStringLiteral("Ingreso Operado Exitosamente"), QStringLiteral("Ingresada"), MsgIcon::Information);
    // The list is reloaded before this window closes, so it shows fresh data when control returns
    // to it.
    if (auto* lista = Ventanas::cargada(QStringLiteral("frmMov_IntercompanyCon")))
        QMetaObject::invokeMethod(lista, "getDataInter", Qt::DirectConnection);
    close();
}

}  // namespace orv
