/*
 * Lists payment terms and edits one together with its payment structure: the percentages paid in
 * advance, against documents and on credit, plus the credit days. The list carries that structure
 * in four width-0 columns, and PasarFila hands it to the editor. The editor keeps it in m_original
 * and shows it in a five-row grid where only the three percentages and the credit days can be
 * edited. Each percentage edit refreshes the total in hundredths and refuses a sum above 100. A
 * write sends the grid's structure only when it totals exactly 100.
 */
#include "catalogs/frmCat_TP.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <cmath>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {
// Two-decimal format used for the percentages, the total and the days that PonerEstructura writes.
const QString kMonto = QStringLiteral("##,##0.00");
enum { kFilaAnticipo = 1, kFilaDocumentos = 2, kFilaCredito = 3, kFilaTotal = 4, kColPorcentaje = 3, kColDias = 4 };
}  // namespace

// The last four columns (ADV, CAD, CRE, DIAS) have width 0 and an extra true flag. PasarFila reads
// them back as sub-items 3 to 6.
frmCat_TPCon::frmCat_TPCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_TPCon"),
          .caption = QStringLiteral("Terminos de Pago"),
          .titulo = QStringLiteral("•  Terminos de Pago"),
          .lectura = LecturaLista::AlActivar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetTPCompra")).p(QStringLiteral("OPCION"), "A"); },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IDTP"), 0},
                       {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION"), 5000},
                       {QStringLiteral("INICIALES"), QStringLiteral("INICIALES"), 1440},
                       {QStringLiteral("ADV"), QStringLiteral("ADV"), 0, {}, Qt::AlignLeft, true},
                       {QStringLiteral("CAD"), QStringLiteral("CAD"), 0, {}, Qt::AlignLeft, true},
                       {QStringLiteral("CRE"), QStringLiteral("CRE"), 0, {}, Qt::AlignLeft, true},
                       {QStringLiteral("DIAS"), QStringLiteral("DIAS"), 0, {}, Qt::AlignLeft, true}},
          .editor = QStringLiteral("frmCat_TPData"),
          .cajaId = QStringLiteral("IdTP"),
          .copiar = {{1, QStringLiteral("Descripcion")}, {2, QStringLiteral("Iniciales")}},
      }) {}

void frmCat_TPCon::PasarFila(Ventana* editor, QTreeWidgetItem* fila) {
    // The base copying runs first. Then a frmCat_TPData editor gets ADV, CAD, CRE and DIAS from
    // the row, in that order; any other editor gets only the base copy.
    ListaCatalogo::PasarFila(editor, fila);
    if (auto* tp = dynamic_cast<frmCat_TPData*>(editor))
        tp->PonerEstructura(ValNumero(ListView::SubItem(fila, 3)), ValNumero(ListView::SubItem(fila, 4)),
                            ValNumero(ListView::SubItem(fila, 5)), ValNumero(ListView::SubItem(fila, 6)));
}

frmCat_TPData::frmCat_TPData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_TPData"),
          .caption = QStringLiteral("Terminos de Pago"),
          .titulo = QStringLiteral("•  Terminos de Pago"),
          .lista = QStringLiteral("frmCat_TPCon"),
          .cajaId = QStringLiteral("IdTP"),
          .campos = {{QStringLiteral("IdTP"), QStringLiteral("CODIGO:"), 5, SoloLectura, {}, 1000},
                     {QStringLiteral("Descripcion"), QStringLiteral("DESCRIPCION:"), 100, SeleccionarTodo | Mayusculas},
                     {QStringLiteral("Iniciales"), QStringLiteral("INICIALES:"), 5, SeleccionarTodo | Mayusculas, {}, 1000}},
          .respuesta = Respuesta::ErrnumErrdesc,
          .tras = TrasGrabar::PreguntarOtro,
          .recortar = true,
          .tamano = QSize(7200, 5400),
      }) {
    auto* leyenda = new QLabel(QStringLiteral("Composicion del termino de pago, para manejo de cuenta por pagar."), this);
    leyenda->setObjectName(QStringLiteral("lEstructura"));
    zona()->addSpacing(tw(120));
    zona()->addWidget(leyenda);

    // Row 0 holds the headers, rows 1 to 3 hold advance, documents and credit, and row 4 holds the
    // total. Column 0 is fixed and column 1, holding the letters A, D and C, is hidden.
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setRows(5);
    vsData->setCols(5);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setColWidth(0, 75);
    vsData->setColWidth(1, 0);
    vsData->setColHidden(1, true);
    vsData->setColWidth(2, 2595);
    vsData->setColWidth(3, 1005);
    vsData->setColWidth(4, 960);
    vsData->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    vsData->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setColFormat(4, QStringLiteral("#,###"));
    // The edit mask limits typed days to three digits.
    vsData->setColEditMask(4, QStringLiteral("###"));
    const QStringList encabezados = {QString(), QStringLiteral("ID"), QStringLiteral("Descripcion"), QStringLiteral("Porcentaje"),
                                     QStringLiteral("Dias")};
    for (int c = 0; c < encabezados.size(); ++c) vsData->setTextMatrix(0, c, encabezados[c]);
    vsData->setTextMatrix(kFilaAnticipo, 1, QStringLiteral("A"));
    vsData->setTextMatrix(kFilaAnticipo, 2, QStringLiteral("Anticipo"));
    vsData->setTextMatrix(kFilaDocumentos, 1, QStringLiteral("D"));
    vsData->setTextMatrix(kFilaDocumentos, 2, QStringLiteral("Contra Entrega de Documentos"));
    vsData->setTextMatrix(kFilaCredito, 1, QStringLiteral("C"));
    vsData->setTextMatrix(kFilaCredito, 2, QStringLiteral("Credito "));
    vsData->setTextMatrix(kFilaTotal, 2, QString(37, QLatin1Char(' ')) + QStringLiteral("Total....:"));
    vsData->setEditable(true);
    // The total row's caption is pushed right with blanks: shown whole, not elided.
    vsData->setTextElideMode(Qt::ElideNone);
    QFont letra = vsData->font();
    letra.setPointSize(8);
    vsData->setFont(letra);
    vsData->setFixedHeight(tw(1500));
    zona()->addWidget(vsData);

    // Each cell edit passes three hooks in order: AntesDeEditar may cancel it, each key goes
    // through SoloNumerosDecimales, and DespuesDeEditar reformats the cell and totals.
    on(vsData, &Grid::BeforeEdit, [this](int f, int c, bool& cancelar) { AntesDeEditar(f, c, cancelar); });
    on(vsData, &Grid::KeyPressEdit, [](int, int, int& key) { SoloNumerosDecimales(key); });
    on(vsData, &Grid::AfterEdit, [this](int f, int c) { DespuesDeEditar(f, c); });
}

// A cell edit still open when the window goes away ends without reaching it.
frmCat_TPData::~frmCat_TPData() { disconnect(vsData, nullptr, this, nullptr); }

void frmCat_TPData::Cargar() {
    EditorCatalogo::Cargar();
    // After the base load, the grid is set back to its five rows.
    vsData->setRows(5);
}

void frmCat_TPData::PonerEstructura(double adv, double cad, double cre, double dias) {
    // The values are kept so that a modification whose grid does not total 100 can still send
    // them.
    m_original[0] = adv;
    m_original[1] = cad;
    m_original[2] = cre;
    m_original[3] = dias;
    vsData->setTextMatrix(kFilaAnticipo, kColPorcentaje, FormatoNumero(adv, kMonto));
    vsData->setTextMatrix(kFilaDocumentos, kColPorcentaje, FormatoNumero(cad, kMonto));
    vsData->setTextMatrix(kFilaCredito, kColPorcentaje, FormatoNumero(cre, kMonto));
    // Days sit only in the credit row, in the same two-decimal format.
    vsData->setTextMatrix(kFilaCredito, kColDias, FormatoNumero(dias, kMonto));
}

void frmCat_TPData::AntesDeEditar(int fila, int col, bool& cancelar) {
    // Only column 3 in rows 1 to 3 and column 4 in row 3 stay open. The headers, captions, total
    // row, and the days of advance and documents are cancelled.
    const bool porcentaje = col == kColPorcentaje && fila >= kFilaAnticipo && fila <= kFilaCredito;
    const bool dias = col == kColDias && fila == kFilaCredito;
    if (!porcentaje && !dias) cancelar = true;
}

qint64 frmCat_TPData::Centesimas(int fila, int col) const {
    // Rounds to the nearest hundredth as an integer: 33.33 gives 3333 and 12.5 gives 1250.
    return std::llround(ValNumero(vsData->TextMatrix(fila, col)) * 100.0);
}

// Percentages are added in hundredths, so every two-decimal triple that
// totals 100.00 is exactly 100.
void frmCat_TPData::DespuesDeEditar(int fila, int col) {
    // The edited cell is rewritten in two decimals first, so days are reformatted too but take no
    // part in the sum.
    vsData->setTextMatrix(fila, col, FormatoNumero(ValNumero(vsData->TextMatrix(fila, col)), kMonto));
    if (col != kColPorcentaje) return;
    const qint64 s = Centesimas(kFilaAnticipo, col) + Centesimas(kFilaDocumentos, col) + Centesimas(kFilaCredito, col);
    // Example: 50 + 30 + 25 gives 10500, above 10000, so the cell just edited becomes 0.00 and the
    // total row keeps its last value.
    if (s > 10000) {
        vsData->setTextMatrix(fila, col, QStringLiteral("0.00"));
        MsgPlano(QStringLiteral("No puede exceder el 100% en pago"));
        return;
    }
    // Example: 30, 20 and 50 give 10000, shown as 100.00.
    vsData->setTextMatrix(kFilaTotal, kColPorcentaje, FormatoNumero(double(s) / 100.0, kMonto));
}

bool frmCat_TPData::ValidarDivision() {
    const qint64 s = Centesimas(kFilaAnticipo, kColPorcentaje) + Centesimas(kFilaDocumentos, kColPorcentaje) +
                     Centesimas(kFilaCredito, kColPorcentaje);
    // Sums above and below 100 both fail: 30 + 20 + 40 gives 9000, which shows the message and
    // returns false.
    if (s == 10000) return true;
    MsgPlano(QStringLiteral("La estructura del pago debe ser 100%, ni mas, ni menos, no se grabara la estructura ingresada!"));
    return false;
}

QList<Validacion> frmCat_TPData::Validaciones() {
    return {Vacio(QStringLiteral("Descripcion"), QStringLiteral("DEBE INGRESAR UNA DESCRIPCION VALIDA")),
            Vacio(QStringLiteral("Iniciales"), QStringLiteral("DEBE INGRESAR UNA INICIAL VALIDA"))};
}

Command frmCat_TPData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetTPCompra"));
    c.p(QStringLiteral("DESCRIPCION"), caja(QStringLiteral("Descripcion"))->text())
        .p(QStringLiteral("INICIALES"), caja(QStringLiteral("Iniciales"))->text());
    // These zeros are what a new term sends when its structure does not total 100.
    double estructura[4] = {0, 0, 0, 0};
    // ValidarDivision runs inside every write, so its message appears during the write.
    if (ValidarDivision()) {
        estructura[0] = double(Centesimas(kFilaAnticipo, kColPorcentaje)) / 100.0;
        estructura[1] = double(Centesimas(kFilaDocumentos, kColPorcentaje)) / 100.0;
        estructura[2] = double(Centesimas(kFilaCredito, kColPorcentaje)) / 100.0;
        // Days also go through Centesimas, so they are sent rounded to two decimals.
        estructura[3] = double(Centesimas(kFilaCredito, kColDias)) / 100.0;
    } else if (NuevoRegistro != -1) {
        // A modified term whose structure does not total 100 keeps the one it had.
        for (int i = 0; i < 4; ++i) estructura[i] = m_original[i];
    }
    c.p(QStringLiteral("ADV"), estructura[0])
        .p(QStringLiteral("CAD"), estructura[1])
        .p(QStringLiteral("CRE"), estructura[2])
        .p(QStringLiteral("DIAS"), estructura[3]);
    // A new term (NuevoRegistro -1) goes with option A; any other term goes with option B and its
    // code.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("OPCION"), "A");
    else
        c.p(QStringLiteral("OPCION"), "B").p(QStringLiteral("IDTP"), IdSinComillas(caja(QStringLiteral("IdTP"))->text()));
    return c;
}

}  // namespace orv
