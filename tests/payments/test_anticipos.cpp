// The advances of purchase orders as a buyer drives them: the orders of a
// currency with their totals kept at the bottom, the schedule of an order
// within its balance, the issue of ticked lines with their letters printed
// on the chosen printer, and the confirmation with the bank's SWIFT.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

#include "core/session.h"
#include "core/sistema.h"
#include "payments/arAnticipos.h"
#include "payments/frmMov_AnticiposConfirmacion.h"
#include "payments/frmMov_AnticiposEmision.h"
#include "payments/frmMov_OrdenesAnticipos.h"
#include "payments/frmMov_OrdenesAnticiposProg.h"
#include "platform/base/valnumero.h"
#include "platform/report/pagina.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/seam_impresion.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// The seam of a workstation with two printers, which keeps what each letter
// printed (a PDF and the texts laid out).
class ImpresorasPrueba : public SeamImpresion {
public:
    // One record per letter that printOn accepted and rendered: the printer asked for, the
    // document name passed in, and every text item the advances report had laid out once rendering
    // returned.
    struct Impreso {
        QString impresora;
        QString documento;
        QStringList textos;
    };
    // The names printers() reports. printOn refuses any other name, so a test can only pick one of
    // these two from the printer combo.
    QStringList impresoras{QStringLiteral("HP-TESORERIA"), QStringLiteral("EPSON-BODEGA")};
    // Appended only when a print succeeds, in the order the letters were printed, so index 0 is
    // always the first letter of an issue.
    QList<Impreso> impresos;
    // Folder that receives the PDFs. The tests set it to the fixture's folder before anything is
    // printed.
    QString carpeta;

    QStringList printers() override { return impresoras; }
    // Refuses an unknown printer without calling the callback. Otherwise it renders into a PDF
    // and, if the callback succeeds, copies the texts from the arAnticipos report singleton, so
    // they show what that report laid out for this letter.
    bool printOn(const QString& impresora, const QString& documento,
                            const std::function<bool(QPrinter&)>& imprimir) override {
        if (!impresoras.contains(impresora)) return false;
        QPrinter p;
        p.setOutputFormat(QPrinter::PdfFormat);
        // The file is numbered from the prints recorded so far. The first letter goes to
        // carta1.pdf and the second to carta2.pdf; the issue test checks for carta1.pdf.
        p.setOutputFileName(carpeta + QStringLiteral("/carta%1.pdf").arg(impresos.size() + 1));
        // A failed render records nothing, so the next letter reuses the same file number.
        if (!imprimir(p)) return false;
        Impreso i{impresora, documento, {}};
        // Texts come from the report's document, not from the PDF. Only Text items are kept, page
        // by page in item order; lines, images and other kinds are skipped.
        for (const auto& pagina : report::Report::instance<arAnticipos>().document().pages)
            for (const report::Item& it : pagina.items)
                if (it.kind == report::Item::Text) i.textos << it.text;
        impresos << i;
        return true;
    }
};

// Installs the printers for the length of a test.
struct ImpresorasInstaladas {
    // install returns the seam it replaces; it is kept here and put back by the destructor. The
    // tests declare the seam before this object, so it is destroyed after the restore.
    explicit ImpresorasInstaladas(SeamImpresion* s) : previo(SeamImpresion::install(s)) {}
    ~ImpresorasInstaladas() { SeamImpresion::install(previo); }
    SeamImpresion* previo;
};

// Compares the first five characters of each entry, trimmed, with the id; an entry such as "GTQ
// - ..." gives "GTQ". When several entries match, the last one wins; when none match, the current
// index stays.
void elegirMoneda(QComboBox* c, const QString& id) {
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).left(5).trimmed() == id) c->setCurrentIndex(i);
}

// A double click: the first press makes the cell current, as a user's does.
void dobleClic(Grid* g, int fila, int col) {
    // Scrolls the cell into view first, so its visualRect lies inside the viewport and the clicks
    // reach it.
    g->scrollTo(g->model()->index(fila, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, col)).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, col)).center());
}

// A single click at the centre of a cell. In the issue grid, a click on column 2 toggles that
// line's tick.
void clicCelda(Grid* g, int fila, int col) {
    g->scrollTo(g->model()->index(fila, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, col)).center());
}

// Clicks the middle of the header section. Scrolling row 0 of that column into view first puts the
// section inside the header's viewport, so sectionViewportPosition points at something visible.
void clicEncabezado(Grid* g, int col) {
    QHeaderView* h = g->horizontalHeader();
    g->scrollTo(g->model()->index(0, col));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
}

// Scans from row 1, below the header row, for the first row whose raw value in column 9 equals the
// amount exactly; -1 if there is none.
int filaMonto(Grid* g, double monto) {
    for (int r = 1; r < g->Rows(); ++r)
        if (g->ValueMatrix(r, 9) == monto) return r;
    return -1;
}

// Waits up to 2000 ms for the named window to be loaded and active, then returns whatever is
// loaded. After a timeout that may be null or a window without focus, so callers check the result.
Ventana* activa(const QString& clase) {
    (void)QTest::qWaitFor([&] { Ventana* v = Ventanas::cargada(clase); return v && v->isActiveWindow(); }, 2000);
    return Ventanas::cargada(clase);
}

// Opens the list, picks the currency and presses the toolbar's "A", which runs the load that the
// first test checks command by command.
frmMov_OrdenesAnticipos* lista(Fixture& f, const QString& moneda) {
    auto* w = f.abrir<frmMov_OrdenesAnticipos>(QStringLiteral("frmMov_OrdenesAnticipos"));
    elegirMoneda(w->Moneda, moneda);
    w->Toolbar1->Pulsar(QStringLiteral("A"));
    return w;
}

// Reads one column of the order's schedule row from the table. It gives -1 when no row exists,
// which the schedule test uses to prove that a refused save wrote nothing.
double saldoDe(Fixture& f, qint64 numero, const char* columna) {
    const Recordset rs = f.tabla(QStringLiteral("SELECT ") + QString::fromLatin1(columna) +
                                 QStringLiteral(" FROM ORDEN_COMPRA_ANTICIPOS_PROG WHERE NUMERO = ?"),
                                 {numero});
    return rs.RecordCount() ? rs.valor(0, 0).num() : -1;
}

}  // namespace

class TestAnticipos : public QObject {
    Q_OBJECT
private slots:
    void theListTotalsItsOrdersAndKeepsTheTotalsAtTheBottom() {
        Fixture f;
        auto* w = f.abrir<frmMov_OrdenesAnticipos>(QStringLiteral("frmMov_OrdenesAnticipos"));
        Grid* g = w->fg;
        // Row 0 is the header, so one row means nothing is loaded.
        QCOMPARE(g->Rows(), 1);  // nothing until "Actualizar"
        elegirMoneda(w->Moneda, QStringLiteral("GTQ"));
        w->Toolbar1->Pulsar(QStringLiteral("A"));
        // The load names the chosen currency and sends an empty @Ordenar.
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxGetOCAnticipos @Opcion='01', @IdMoneda='GTQ', @Ordenar=''")));
        // Two GTQ orders pay a 30 % advance; a blank row and the totals follow.
        QCOMPARE(g->Rows(), 5);
        // Column 1 holds the order number and column 2 the order code. FindRow searches by value,
        // so the check does not depend on the row order.
        const int r = g->FindRow(QStringLiteral("1030"), 1);
        QVERIFY(r > 0);
        QCOMPARE(g->TextMatrix(r, 2), QStringLiteral("01-2430"));
        // Columns 7 to 12 of order 1030 are value, percent, advance, advanced, balance and
        // scheduled. 107,500.00 × 30 % = 32,250.00; with nothing advanced yet the balance is
        // 32,250.00, and 5,000.00 is scheduled.
        const QStringList esperado{"107,500.00", "30.00", "32,250.00", "0.00", "32,250.00", "5,000.00"};
        for (int c = 7; c <= 12; ++c) QCOMPARE(g->TextMatrix(r, c), esperado[c - 7]);
        // Only an order with an amount scheduled gets this colour in column 12; order 1074, with
        // nothing scheduled, does not.
        QCOMPARE(g->Cell(PropCelda::BackColor, r, 12).value<QColor>(), vbColor(0xC0FFFF));
        const int otra = g->FindRow(QStringLiteral("1074"), 1);
        QVERIFY(g->Cell(PropCelda::BackColor, otra, 12).value<QColor>() != vbColor(0xC0FFFF));
        // Row 4 is the totals row. The value is 107,500.00 + 2,935.50 = 110,435.50, and the
        // advance is 32,250.00 + 880.65 = 33,130.65, because 2,935.50 × 30 % = 880.65 for order
        // 1074.
        QCOMPARE(g->TextMatrix(4, 7), QStringLiteral("110,435.50"));
        // The percent column is not summed, so its total cell stays blank.
        QCOMPARE(g->TextMatrix(4, 8), QString());
        QCOMPARE(g->TextMatrix(4, 9), QStringLiteral("33,130.65"));
        QCOMPARE(g->TextMatrix(4, 12), QStringLiteral("5,000.00"));
        // Every figure of the totals row has the totals colour.
        for (int c = 7; c <= 12; ++c) QCOMPARE(g->Cell(PropCelda::BackColor, 4, c).value<QColor>(), vbColor(0xFFFFC0));
        QVERIFY(g->TextMatrix(3, 1).isEmpty() && g->TextMatrix(3, 7).isEmpty());

        // A sort by value keeps the totals rows at the bottom.
        clicEncabezado(g, 7);
        clicEncabezado(g, 7);
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("1030"));
        QCOMPARE(g->TextMatrix(4, 7), QStringLiteral("110,435.50"));
        QVERIFY(g->TextMatrix(3, 1).isEmpty());

        // Double clicks on the totals row or on another column do nothing.
        dobleClic(g, 4, 12);
        dobleClic(g, 1, 5);
        // Neither click opened the schedule window or showed a message.
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_OrdenesAnticiposProg")));
        QVERIFY(f.seam.mensajes.isEmpty());

        // On "Orden Compra" the order shows in the preview, with its lines.
        f.olvidarComandos();
        // Column 2 is the order column; a double click there fetches the order's lines and
        // previews it.
        dobleClic(g, 1, 2);
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='L', @NUMERO=1030")));
        // Finds the first visible preview among the top-level widgets, or null. QTRY_VERIFY polls
        // it because the preview can appear after the click returns.
        const auto previa = [] {
            for (QWidget* v : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<report::VistaPrevia*>(v); p && p->isVisible()) return p;
            return static_cast<report::VistaPrevia*>(nullptr);
        };
        QTRY_VERIFY(previa());
        QVERIFY(previa()->documento()->texts(QStringLiteral("fPrecio")).size() > 0);
        // Closes the preview so it is not mistaken for a later one.
        previa()->close();

        // A currency without such orders gives the two rows of zeros.
        elegirMoneda(w->Moneda, QStringLiteral("MXN"));
        w->Toolbar1->Pulsar(QStringLiteral("A"));
        // Only the header, the blank row and the totals row are left, and the totals show zeros.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 9), QStringLiteral("0.00"));
    }

    void aScheduleStaysWithinTheBalanceAndTheListFollows() {
        Fixture f;
        auto* w = lista(f, QStringLiteral("GTQ"));
        Grid* g = w->fg;
        const int r = g->FindRow(QStringLiteral("1074"), 1);
        // Column 12 of an order opens its schedule. The list stays disabled while the schedule is
        // open.
        dobleClic(g, r, 12);
        auto* p = dynamic_cast<frmMov_OrdenesAnticiposProg*>(activa(QStringLiteral("frmMov_OrdenesAnticiposProg")));
        QVERIFY(p);
        QVERIFY(!w->isEnabled());
        // The schedule keeps the order number in Tag and shows the order code.
        QCOMPARE(p->Tag, QStringLiteral("1074"));
        QCOMPARE(p->OC->text(), QStringLiteral("01-2474"));
        // The balance is that order's advance: 2,935.50 × 30 % = 880.65, with nothing advanced.
        QCOMPARE(p->Saldo->text(), QStringLiteral("880.65"));
        QCOMPARE(p->lvData->ListItems(), 0);

        // Modify and delete on an empty schedule do nothing and ask nothing.
        QTest::mouseClick(p->cModificar, Qt::LeftButton);
        QTest::mouseClick(p->cEliminar, Qt::LeftButton);
        // The empty schedule stays on its list, with no data form shown.
        QVERIFY(f.seam.mensajes.isEmpty() && !p->fData->isVisible());

        // A new line: a 0 left in the amount becomes the room left.
        QTest::mouseClick(p->cNuevo, Qt::LeftButton);
        // "New" swaps the list for the data form and disables itself until the line is saved.
        QVERIFY(p->fData->isVisible() && !p->fList->isVisible() && !p->cNuevo->isEnabled());
        // Moving focus into the amount and then out triggers its leave handling, which replaces
        // the 0 with the room left: 880.65 − 0 scheduled.
        p->Monto->setFocus();
        p->Instrucciones->setFocus();
        QCOMPARE(p->Monto->text(), QStringLiteral("880.65"));
        // One cent more is refused and the room is put back.
        p->Monto->setText(QStringLiteral("880.66"));
        // 880.66 is one cent over the room. It is refused with the message, the room goes back
        // into the amount, and no schedule row is written.
        QTest::mouseClick(p->cGrabar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"El maximo anticipar es el saldo actual menos lo programado"});
        QCOMPARE(p->Monto->text(), QStringLiteral("880.65"));
        QCOMPARE(saldoDe(f, 1074, "MONTO"), -1.0);
        // Clears the recorded messages so the next check sees only this save.
        f.seam.limpiar();
        p->Monto->setText(QStringLiteral("500"));
        // The instructions contain apostrophes, and the table check below shows they are stored
        // exactly as typed.
        QTest::keyClicks(p->Instrucciones, "PAGAR A 'ALIMENTOS'");
        QTest::mouseClick(p->cGrabar, Qt::LeftButton);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(saldoDe(f, 1074, "MONTO"), 500.0);
        QCOMPARE(f.tabla("SELECT INSTRUCCIONES FROM ORDEN_COMPRA_ANTICIPOS_PROG WHERE NUMERO = 1074").valor(0, 0).str(),
                 QStringLiteral("PAGAR A 'ALIMENTOS'"));
        QCOMPARE(p->lvData->ListItems(), 1);
        QCOMPARE(p->Programado->text(), QStringLiteral("500.00"));
        // After a save the form goes back to the list and "New" is enabled again.
        QVERIFY(p->fList->isVisible() && p->cNuevo->isEnabled());
        // The list shows the new figure, the cursor back on the order.
        const int fila = g->FindRow(QStringLiteral("1074"), 1);
        QCOMPARE(g->TextMatrix(fila, 12), QStringLiteral("500.00"));
        QCOMPARE(g->Row(), fila);
        QCOMPARE(g->Col(), 12);

        // The rest of the room, then a change of the first line up to the
        // whole balance: its own amount is given back to the limit.
        QTest::mouseClick(p->cNuevo, Qt::LeftButton);
        // 880.65 − 500.00 = 380.65 fills the room exactly, so scheduled becomes 880.65.
        p->Monto->setText(QStringLiteral("380.65"));
        QTest::mouseClick(p->cGrabar, Qt::LeftButton);
        QCOMPARE(p->Programado->text(), QStringLiteral("880.65"));
        // Picks the 500.00 line by the amount in its column 2.
        p->lvData->setSelectedItem(p->lvData->FindItem(QStringLiteral("500.00"), 2));
        QTest::mouseClick(p->cModificar, Qt::LeftButton);
        QCOMPARE(p->Monto->text(), QStringLiteral("500.00"));
        // The limit for a change is balance − scheduled + the line's own amount: 880.65 − 880.65 +
        // 500.00 = 500.00. So 500.01 is refused and 500.00 is restored.
        p->Monto->setText(QStringLiteral("500.01"));
        QTest::mouseClick(p->cGrabar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"El maximo anticipar es el saldo actual menos lo programado"});
        QCOMPARE(p->Monto->text(), QStringLiteral("500.00"));
        f.seam.limpiar();
        // 450 fits and is saved with an 'Q' command; scheduled becomes 450.00 + 380.65 = 830.65.
        p->Monto->setText(QStringLiteral("450"));
        QTest::mouseClick(p->cGrabar, Qt::LeftButton);
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(!f.comandosCon(QStringLiteral("@Opcion='Q'")).isEmpty());
        QCOMPARE(p->Programado->text(), QStringLiteral("830.65"));

        // Delete asks first; No keeps the line.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::mouseClick(p->cEliminar, Qt::LeftButton);
        QCOMPARE(p->lvData->ListItems(), 2);
        // With no answer queued, the question is still asked and the line is removed.
        QTest::mouseClick(p->cEliminar, Qt::LeftButton);
        QCOMPARE(f.seam.textos().last(), QStringLiteral("Esta seguro de eliminar el registro seleccionado?"));
        QCOMPARE(p->lvData->ListItems(), 1);
        // After the delete the list's scheduled cell for the order matches the schedule's figure.
        QCOMPARE(g->TextMatrix(g->FindRow(QStringLiteral("1074"), 1), 12), p->Programado->text());

        QTest::mouseClick(p->cRegresar, Qt::LeftButton);
        // Leaving the schedule re-enables the list. QTRY waits because the window may close after
        // the click returns.
        QTRY_VERIFY(w->isEnabled());
    }

    void theIssuePrintsTheLettersOfTheTickedLinesWithBothAccounts() {
        Fixture f;
        // The seam is declared before its installer, so the previous seam is restored before this
        // one is destroyed.
        ImpresorasPrueba seam;
        seam.carpeta = f.carpeta();
        ImpresorasInstaladas instalado(&seam);
        auto* w = f.abrir<frmMov_AnticiposEmision>(QStringLiteral("frmMov_AnticiposEmision"));
        QCOMPARE(w->Impresora->count(), 2);
        // Two printers are offered and none is preselected, which the issue later refuses.
        QCOMPARE(w->Impresora->currentIndex(), -1);
        elegirMoneda(w->Moneda, QStringLiteral("USD"));
        Grid* g = w->vsData;
        QCOMPARE(g->Rows(), 4);  // three USD lines due
        // The three lines are told apart by amount: 500 has neither account, 1000 has both, and
        // 2000 has no debit account.
        const int sinCuentas = filaMonto(g, 500);
        const int conCuentas = filaMonto(g, 1000);
        const int sinDebito = filaMonto(g, 2000);
        QVERIFY(sinCuentas > 0 && conCuentas > 0 && sinDebito > 0);

        // Ticks colour their rows and make the total.
        clicCelda(g, conCuentas, 2);
        clicCelda(g, sinDebito, 2);
        QCOMPARE(w->lTotal->text(), QStringLiteral("3,000.00"));
        QCOMPARE(g->Cell(PropCelda::BackColor, conCuentas, 6).value<QColor>(), vbColor(0xFFFFC0));
        clicCelda(g, sinDebito, 2);
        QCOMPARE(w->lTotal->text(), QStringLiteral("1,000.00"));
        clicCelda(g, sinDebito, 2);
        clicCelda(g, sinCuentas, 2);
        QCOMPARE(w->lTotal->text(), QStringLiteral("3,500.00"));
        // Only the tick and the reference can be edited; a reference is cut to 200.
        bool cancel = false;
        // Emits the grid's BeforeEdit directly; column 6 is not editable, so the handler sets
        // cancel.
        emit g->BeforeEdit(conCuentas, 6, cancel);
        QVERIFY(cancel);
        // A reference of 210 characters in column 14 is stored cut to its first 200.
        escribirCelda(g, conCuentas, 14, QString(210, QLatin1Char('R')));
        QCOMPARE(f.tabla("SELECT REFERENCIA FROM ORDEN_COMPRA_ANTICIPOS_PROG WHERE MONTO = 1000").valor(0, 0).str(),
                 QString(200, QLatin1Char('R')));

        // The debit account of a line comes from the account window, which
        // lists the USD accounts with a transfer officer and a commission.
        dobleClic(g, sinDebito, 13);
        auto* cuentas = dynamic_cast<frmMov_AnticiposCuentas*>(activa(QStringLiteral("frmMov_AnticiposCuentas")));
        QVERIFY(cuentas);
        QVERIFY(!w->isEnabled());
        QCOMPARE(cuentas->lvData->ListItems(), 2);
        // Picks the account with id 6 and accepts it with Return. The grid then shows its id in
        // column 12 and its name in column 13, and the table stores it as IdCuentaD.
        cuentas->lvData->setSelectedItem(cuentas->lvData->FindItem(QStringLiteral("6")));
        QTest::keyClick(cuentas->lvData, Qt::Key_Return);
        QTRY_VERIFY(w->isEnabled());
        QCOMPARE(g->TextMatrix(sinDebito, 12), QStringLiteral("6"));
        QCOMPARE(g->TextMatrix(sinDebito, 13), QStringLiteral("BAC CREDOMATIC 90-1234567"));
        QCOMPARE(f.tabla("SELECT IdCuentaD FROM ORDEN_COMPRA_ANTICIPOS_PROG WHERE MONTO = 2000").valor(0, 0).i(), 6);

        // Out of the sale currency the rate is required, then the printer.
        QTest::mouseClick(w->cLlamadas, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"Debe Ingresar una tasa valida"});
        w->Tasa->setText(QStringLiteral("7.80"));
        QTest::mouseClick(w->cLlamadas, Qt::LeftButton);
        QCOMPARE(f.seam.textos().last(), QStringLiteral("Seleccione una impresora valida"));
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='V'")).isEmpty());
        f.seam.limpiar();

        // Index 0 is HP-TESORERIA.
        w->Impresora->setCurrentIndex(0);
        QTest::mouseClick(w->cLlamadas, Qt::LeftButton);
        // Two lines issued and printed in grid order; the third is listed.
        QCOMPARE(f.comandosCon(QStringLiteral("@Opcion='V'")).size(), 2);
        QCOMPARE(seam.impresos.size(), 2);
        QCOMPARE(seam.impresos[0].impresora, QStringLiteral("HP-TESORERIA"));
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.seam.textos()[0].contains(QStringLiteral("sin cuenta a acreditar o a debitar")));
        QVERIFY(f.seam.textos()[0].contains(QStringLiteral("500.00")));
        // The advances created from a schedule, in insertion order: exactly the two just issued,
        // the first numbered ANT-000004, both in state E.
        const Recordset a = f.tabla(
            "SELECT StrAnticipo, VALOR, ESTADO, REFERENCIA FROM ORDEN_COMPRA_ANTICIPOS WHERE IdProgramacion IS NOT NULL "
            "ORDER BY IDTABLA");
        QCOMPARE(a.RecordCount(), 2);
        QCOMPARE(a.valor(0, 0).str(), QStringLiteral("ANT-000004"));
        QCOMPARE(a.valor(0, 2).str(), QStringLiteral("E"));
        const QStringList& carta = seam.impresos[0].textos;
        // Picks the print of the 1000 line. If the first advance inserted is worth 1000, it is
        // print 0, otherwise print 1; this rests on the letters being printed in the same order as
        // the advances are inserted.
        const int primera = a.valor(0, 1).num() == 1000 ? 0 : 1;
        const QStringList& mil = seam.impresos[primera].textos;
        QVERIFY(mil.contains(QStringLiteral("$ 1,000.00")));
        QVERIFY(mil.contains(QStringLiteral("$ 15.00")));  // the account's commission
        // The transfer officer of the chosen account appears on the letter, and so does the
        // reference stored cut to 200.
        QVERIFY(mil.contains(QStringLiteral("LIC. MARIO CASTELLANOS")));
        QVERIFY(mil.contains(QString(200, QLatin1Char('R'))));
        QVERIFY(carta.contains(QStringLiteral("Por medio de la presente autorizo sea debitada de la cuenta No.")));
        QVERIFY(carta.contains(NomCorp));
        QVERIFY(QFile::exists(f.carpeta() + QStringLiteral("/carta1.pdf")));
        // Issued lines leave the grid; the total starts again.
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(w->lTotal->text(), QStringLiteral("0.00"));
        // The advances list shows what was advanced.
        auto* l = lista(f, QStringLiteral("USD"));
        // On a freshly loaded list, order 1017 shows 1,300.00 advanced in column 10 and 500.00
        // still scheduled in column 12.
        const int r1017 = l->fg->FindRow(QStringLiteral("1017"), 1);
        QCOMPARE(l->fg->TextMatrix(r1017, 10), QStringLiteral("1,300.00"));
        QCOMPARE(l->fg->TextMatrix(r1017, 12), QStringLiteral("500.00"));
    }

    void inTheSaleCurrencyTheRateIsOne() {
        Fixture f;
        ImpresorasPrueba seam;
        seam.carpeta = f.carpeta();
        ImpresorasInstaladas instalado(&seam);
        auto* w = f.abrir<frmMov_AnticiposEmision>(QStringLiteral("frmMov_AnticiposEmision"));
        elegirMoneda(w->Moneda, QStringLiteral("GTQ"));
        // One GTQ line is due, below the header.
        QCOMPARE(w->vsData->Rows(), 2);
        clicCelda(w->vsData, 1, 2);
        w->Impresora->setCurrentIndex(1);
        // In the sale currency the rate is filled with 1.00 on issue, and nothing is asked.
        QTest::mouseClick(w->cLlamadas, Qt::LeftButton);
        QCOMPARE(w->Tasa->text(), QStringLiteral("1.00"));
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(seam.impresos.size(), 1);
        QCOMPARE(seam.impresos[0].impresora, QStringLiteral("EPSON-BODEGA"));
        // The letter goes to the second printer, and its amount carries the "Q " sign.
        QVERIFY(seam.impresos[0].textos.contains(QStringLiteral("Q 5,000.00")));
        QCOMPARE(w->vsData->Rows(), 1);
    }

    // The month name is followed by padding spaces; Septiembre, the longest, gets one. The strings
    // are compared exactly, so every space counts.
    void theLetterIsDatedInSpanish_data() {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("enero") << QDate(2026, 1, 5) << QStringLiteral("Guatemala 5 de Enero      de 2026");
        QTest::newRow("octubre") << QDate(2025, 10, 31) << QStringLiteral("Guatemala 31 de Octubre   de 2025");
        QTest::newRow("septiembre") << QDate(2026, 9, 15) << QStringLiteral("Guatemala 15 de Septiembre de 2026");
    }
    void theLetterIsDatedInSpanish() {
        QFETCH(QDate, fecha);
        QFETCH(QString, texto);
        QCOMPARE(FechaCartaAnticipo(fecha), texto);
    }

    void anAdvanceIsConfirmedWithItsSwiftAsTyped() {
        Fixture f;
        auto* w = f.abrir<frmMov_AnticiposConfirmacion>(QStringLiteral("frmMov_AnticiposConfirmacion"));
        ListView* lv = w->lvData;
        // Column 0 holds the advance's id and has width 0.
        QCOMPARE(lv->ListItems(), 2);
        QCOMPARE(lv->AnchoColumna(0), 0);
        QTreeWidgetItem* it = lv->FindItem(QStringLiteral("ANT-000003"), 1);
        QVERIFY(it);
        // Keeps the id of the row, because the row is removed from the list after the
        // confirmation.
        const QString id = ListView::SubItem(it, 0);
        lv->setSelectedItem(it);
        lv->setFocus();
        // An empty or cancelled number sends nothing; so does No.
        QTest::keyClick(lv, Qt::Key_Return);
        QCOMPARE(f.seam.textos(), QStringList{"Swift"});
        // A number of blanks is said to be none; nothing is asked or sent.
        f.seam.limpiar();
        f.seam.entradas.enqueue(QStringLiteral("   "));
        QTest::keyClick(lv, Qt::Key_Return);
        // A number of blanks brings an error titled "Error", and the window stays open.
        QCOMPARE(f.seam.textos(), (QStringList{"Swift", "Debe ingresar el numero de Swift"}));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Error"));
        QVERIFY(w->isVisible());
        // The confirmation shows the number in upper case, along with the order from column 8 and
        // the supplier from column 7. Answering No sends no 'W' command and keeps both rows.
        f.seam.entradas.enqueue(QStringLiteral("bigt'77"));
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::keyClick(lv, Qt::Key_Return);
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='W'")).isEmpty());
        QCOMPARE(lv->ListItems(), 2);
        const Mensaje q = f.seam.mensajes.last();
        QCOMPARE(q.titulo, QStringLiteral("Confirmar?"));
        QCOMPARE(q.texto, QStringLiteral("Desea confirmar el anticipo a la Orden: ") + ListView::SubItem(it, 8) +
                              QStringLiteral("\ndel Proveedor: ") + ListView::SubItem(it, 7) +
                              QStringLiteral("\ncon el No. de Swift: BIGT'77"));

        f.seam.entradas.enqueue(QStringLiteral("bigt'77"));
        // With no answer queued, the advance is confirmed. Swift is stored in the case it was
        // typed, the state becomes C and the session user is recorded.
        QTest::keyClick(lv, Qt::Key_Return);
        const Recordset rs = f.tabla("SELECT Swift, ESTADO, IdUsuarioConfirma FROM ORDEN_COMPRA_ANTICIPOS WHERE IDTABLA = ?",
                                     {id.toLongLong()});
        QCOMPARE(rs.valor(0, 0).str(), QStringLiteral("bigt'77"));
        QCOMPARE(rs.valor(0, 1).str(), QStringLiteral("C"));
        QCOMPARE(rs.valor(0, 2).str(), QStringLiteral("ana"));
        QCOMPARE(lv->ListItems(), 1);

        // Widths are kept; Esc closes.
        lv->setAnchoColumna(1, 2400);
        QTest::keyClick(lv, Qt::Key_Escape);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmMov_AnticiposConfirmacion")));
        w = f.abrir<frmMov_AnticiposConfirmacion>(QStringLiteral("frmMov_AnticiposConfirmacion"));
        QCOMPARE(w->lvData->AnchoColumna(1), 2400);
        QCOMPARE(w->lvData->AnchoColumna(0), 0);
    }
};
ORV_TEST(TestAnticipos)

#include "test_anticipos.moc"
