// The apportionment editor as a buyer drives it on the embedded server: the
// opening in both modes with its lines and totals rows, the keys of the
// lines (declaration, prices, order price), the expense and document editors
// through the real lookups, the apportion, pre-cost and cost steps, the
// pending follow-up expenses; and the server's rules behind them.
#include <QApplication>
#include <QFile>
#include <cmath>

#include "core/session.h"
#include "core/sistema.h"
#include "costing/editor.h"
#include "costing/prorrateos.h"
#include "costing/registrar.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/consulta.h"
#include "apoyo_prorrateos.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo_prorrateos;

namespace {


// Looks up an already loaded window by class and waits until it is active; if none is loaded it
// returns null at once without waiting, so callers can check the result with QVERIFY.
Ventana* activa(const QString& clase) {
    Ventana* v = Ventanas::cargada(clase);
    if (v) esperarActiva(v);
    return v;
}

// Typed form of the lookup: it gives null both when no window of that class is loaded and when the
// loaded one is not a T.
template <class T>
T* activa(const QString& clase) {
    return dynamic_cast<T*>(activa(clase));
}

// Presses the left button through QTest, so the button reacts as it would to a real user click
// rather than to a direct call of its handler.
void clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Opens the apportionment from the list under a state filter (0 P, 1 T, 2 C, 3 F).
frmMov_ProrrateosData* abrirEditor(Fixture& f, int estado, const QString& numero) {
    // The list window is opened first, because the editor is only reached through its "Modificar"
    // button with a selected row.
    auto* lista = f.abrir<frmMov_ProrrateosCon>(kLista);
    // The filter is set before searching, since the list only holds apportionments of the chosen
    // state; a number in another state is not found.
    lista->cbEstado->setCurrentIndex(estado);
    QTreeWidgetItem* it = lista->lvData->FindItem(numero);
    // Returns null when the number is not listed under that filter, and every caller checks for
    // this before using the editor.
    if (!it) return nullptr;
    lista->lvData->setSelectedItem(it);
    clic(lista->cModificar);
    return activa<frmMov_ProrrateosData>(kEditor);
}

// Collects the text of every column of one row; rows are counted from 1 here, the way the tests
// use them (the first line is Item(1), the totals row is the last).
QStringList fila(ListView* lv, int i) {
    QStringList out;
    for (int c = 0; c < lv->Columnas(); ++c) out << ListView::SubItem(lv->Item(i), c);
    return out;
}

// Focus goes to the list before selecting, so that the key presses that follow are delivered to
// this list and not to whichever control had focus.
void seleccionar(ListView* lv, int i) {
    lv->setFocus();
    lv->setSelectedItem(lv->Item(i));
}

Recordset sql(Fixture& f, const QString& q, const QVariantList& b = {}) { return f.tabla(q, b); }
// Reads the first column of the first row as a number, which suits single-value queries such as
// COUNT(*) or SUM.
double num(Fixture& f, const QString& q, const QVariantList& b = {}) { return f.tabla(q, b).valor(0, 0).num(); }

// Picks the row of a pick list whose column holds the text, with Enter.
void elegirEn(Ventana* consulta, const QString& texto, int columna) {
    // Searches the pick list's given column, so a code (column 0) or a description (column 1) can
    // be matched, then confirms the choice with Enter as a user would.
    auto* lv = ctl<ListView>(consulta, QStringLiteral("lvData"));
    QTreeWidgetItem* it = lv->FindItem(texto, columna);
    // Stops with the searched text in the message when no row matches, so the log shows which
    // entry the lookup lacked.
    QVERIFY2(it, qPrintable(texto));
    lv->setFocus();
    lv->setSelectedItem(it);
    QTest::keyClick(lv, Qt::Key_Return);
}

// A stand-in for a window of another area, opened by name.
class Suplente : public Ventana {
public:
    // The label is named "Producto" because the tests read that name through ctl<QLabel> to check
    // what the editor wrote into the window it opened.
    explicit Suplente(const QString& clase) : Ventana(clase) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Producto"));
    }

protected:
    // On closing it hands control back to the loaded editor, so the editor becomes active again
    // and the test can wait for it.
    void AlCerrar() override { Devolver(Ventanas::cargada(QStringLiteral("frmMov_ProrrateosData"))); }
};

}  // namespace

// Each test builds its own Fixture, so the server data starts from the same seeded state and
// changes made by one test are not seen by the next.
class TestProrrateoEditor : public QObject {
    Q_OBJECT
private slots:
    // The globals are cleared because opening a fiscal apportionment sets gProrrateoFiscal to -1,
    // and a value left over would change the layout the next test expects.
    void init() {
        gProrrateoFiscal = 0;
        IdCliente = 0;
    }
    // Stand-ins registered by a test give their names back to the real windows.
    void cleanup() {
        Ventanas::descargarTodas();
        RegistrarVentanasCosting();
    }

    // "Imprimir": apportioned again ('H'), then the layout in the preview,
    // expressed in the apportionment's currency.
    void imprimirDesdeElEditor() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("2"));
        QVERIFY(w);
        // Commands recorded while opening are dropped, so the first command kept is the one sent
        // by the print button.
        f.olvidarComandos();
        clic(w->cImprimir);
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetProrrateos @OPCION='H', @NUMERO=2"));
        report::VistaPrevia* vista = nullptr;
        // Polls the top-level widgets until a visible preview appears; the lambda returns null
        // while none is shown, which makes QTRY_VERIFY try again.
        QTRY_VERIFY((vista = [] {
            for (QWidget* v : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<report::VistaPrevia*>(v); p && p->isVisible()) return p;
            return static_cast<report::VistaPrevia*>(nullptr);
        }()));
        QCOMPARE(vista->windowTitle(), QStringLiteral("Prorrateo de Importaciones"));
        QVERIFY(vista->documento()->allTexts().contains(QStringLiteral("DATOS EXPRESADOS EN: USD")));
        vista->close();
    }

    // ---------------------------------------------------------------- opening

    void abrirNormal() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("2"));
        QVERIFY(w);
        QCOMPARE(w->Numero->text(), QStringLiteral("2"));
        QCOMPARE(w->Moneda->text(), QStringLiteral("USD"));
        // The list window stays disabled while the editor is open, so the same apportionment
        // cannot be opened twice.
        QVERIFY(!Ventanas::cargada(kLista)->isEnabled());
        QCOMPARE(w->lvTasas->ListItems(), 2);
        // The second rate row converts USD to GTQ at 7.75, shown with five decimals.
        QCOMPARE(fila(w->lvTasas, 1), (QStringList{"USD", "GTQ", "7.75000"}));

        // The grid holds the lines plus two extra rows, a separator and the totals; three lines,
        // for example, give five rows.
        const int lineas = int(num(f, "SELECT COUNT(*) FROM ProrrateosDet WHERE IdProrrateo = 2"));
        QCOMPARE(w->lvData->ListItems(), lineas + 2);
        // The separator row carries "A" in its hidden first column, and so does the totals row.
        QCOMPARE(ListView::SubItem(w->lvData->Item(lineas + 1), 0), QStringLiteral("A"));
        const QStringList totales = fila(w->lvData, lineas + 2);
        QCOMPARE(totales[0], QStringLiteral("A"));
        QCOMPARE(totales[3], QStringLiteral("TOTALES...:"));
        const Recordset s = sql(f, "SELECT SUM(Peso), SUM(Total), SUM(Gastos_D), SUM(Gastos_GV + Gastos_GP), "
                                   "SUM(Gastos_R), SUM(Total_Gastos) FROM ProrrateosDet WHERE IdProrrateo = 2");
        // Maps each summed field to its column in the totals row: weight to 6, total to 8, direct
        // expenses to 9, GV plus GP to 10, R to 11 and all expenses to 12.
        const int cols[6] = {6, 8, 9, 10, 11, 12};
        for (int i = 0; i < 6; ++i) QCOMPARE(totales[cols[i]], FormatoNumero(s.valor(0, i).num(), "##,##0.00"));
        // The description column of the totals row holds a single space, not an empty string.
        QCOMPARE(totales[1], QStringLiteral(" "));

        // The four lists, the expense date column left empty.
        QCOMPARE(w->lvGG->ListItems(), int(num(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdProrrateo = 2 AND Tipo_Gasto = 'G'")));
        QCOMPARE(w->lvGD->ListItems(), 2);
        QCOMPARE(w->lvGR->ListItems(), 2);
        QCOMPARE(w->lvDocs->ListItems(), 2);
        // The global list shows one column more than the direct list.
        QCOMPARE(w->lvGG->Columnas(), 12);
        QCOMPARE(w->lvGD->Columnas(), 11);
        // The expense list leaves its date column empty, while the document list shows its date as
        // day-month abbreviation-year, or nothing when there is no date.
        QCOMPARE(ListView::SubItem(w->lvGG->Item(1), 5), QString());
        QCOMPARE(ListView::SubItem(w->lvDocs->Item(1), 5), QStringLiteral("12-oct-2024"));
        QCOMPARE(ListView::SubItem(w->lvDocs->Item(2), 5), QString());

        // Normal layout: the reference list in place of the declaration.
        QVERIFY(w->fDua->isHidden());
        QVERIFY(!w->lvGR->isHidden());
        QCOMPARE(w->lvGR->pos(), QPoint(tw(120), tw(6970)));
        QVERIFY(!w->cPreCosteo->isHidden());
        QCOMPARE(w->lvData->AnchoColumna(11), 1100);
        // Column 0 holds the line id and is kept at width 0, so it is never shown.
        QCOMPARE(w->lvData->AnchoColumna(0), 0);
        QCOMPARE(w->lvData->AnchoColumna(2), 1440);

        // Closing stores the widths per list, the first column at 0.
        clic(w->cSalida);
        QVERIFY(descargada(kEditor));
        QVERIFY(Ventanas::cargada(kLista)->isEnabled());
        QFile ini(f.carpeta() + "/QvConfig.Ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(ini.readAll());
        // Each of the five lists writes its widths to its own section of the config file, with the
        // user name in the section name.
        for (const char* s : {"[ana-PIM]", "[ana-PGD]", "[ana-PGG]", "[ana-PGR]", "[ana-PIDOC]"}) QVERIFY2(texto.contains(s), s);
        QVERIFY(texto.contains("C1=0"));
        QVERIFY(texto.contains("C10=1100"));
    }

    void abrirFiscal() {
        Fixture f;
        // Filter index 2 lists costed apportionments; number 1 is fiscal and has a declaration
        // linked.
        auto* w = abrirEditor(f, 2, QStringLiteral("1"));  // costed, fiscal, with a declaration
        QVERIFY(w);
        // Opening a fiscal apportionment sets the global to -1, which is why init clears it before
        // each test.
        QCOMPARE(gProrrateoFiscal, -1);
        QVERIFY(!w->fDua->isHidden());
        QCOMPARE(w->IdDua->text(), QStringLiteral("GT-2024-0001234"));
        // The declaration field shows its number as text and keeps the record id in its Tag.
        QCOMPARE(orv::Tag(w->IdDua), QStringLiteral("1"));
        QCOMPARE(w->FechaDua->text(), QStringLiteral("02-sep-2024"));
        QVERIFY(w->lvGR->isHidden());
        QVERIFY(w->cPreCosteo->isHidden());
        QVERIFY(w->lProducto->isHidden());
        // Fiscal mode hides these four columns by setting their widths to 0.
        for (int c : {11, 14, 15, 17}) QCOMPARE(w->lvData->AnchoColumna(c), 0);
        QVERIFY(w->cCosteo->isEnabled());

        // A return from a child re-applies the layout and reads nothing.
        f.olvidarComandos();
        // A width is changed by hand to show that the return from the child puts the fiscal layout
        // back.
        w->lvData->setAnchoColumna(11, 2777);
        auto* hija = Ventanas::obtener(QStringLiteral("frmMov_ProrrateosDocData"));
        // NuevoRegistro is set to -1 before the child opens, the value the Insert key sets for a
        // new record.
        NuevoRegistro = -1;
        w->AbrirHija(hija);
        esperarActiva(hija);
        hija->close();
        QVERIFY(esperarActiva(w));
        // The hidden column is back at 0, and no 'B' reload was sent, so the return only
        // re-applies the layout.
        QCOMPARE(w->lvData->AnchoColumna(11), 0);
        QVERIFY(f.comandosCon("ruxGetProrrateos @OPCION='B'").isEmpty());

        // Closing stores the remembered widths of the four columns.
        clic(w->cSalida);
        QVERIFY(descargada(kEditor));
        QFile ini(f.carpeta() + "/QvConfig.Ini");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(ini.readAll());
        // What is stored is the remembered width 2777, not the 0 shown in fiscal mode.
        QVERIFY(texto.contains("C10=2777"));
        QVERIFY(texto.contains("C14=1440"));

        // From the "F" filter apportioning and costing are disabled.
        w = abrirEditor(f, 3, QStringLiteral("6"));
        QVERIFY(w);
        QVERIFY(!w->cCosteo->isEnabled());
        QVERIFY(!w->cProrratear->isEnabled());
        QVERIFY(w->cImprimir->isEnabled());
    }

    void totalesSinRedondearYSinLineas() {
        Fixture f;
        // Each of the three lines gets a weight of 0.004, so every line rounds to 0.00.
        f.tabla("UPDATE ProrrateosDet SET Peso = 0.004 WHERE IdProrrateo = 3");
        auto* w = abrirEditor(f, 0, QStringLiteral("3"));
        QVERIFY(w);
        QCOMPARE(w->lvData->ListItems(), 5);  // three lines, the separator and the totals
        QCOMPARE(ListView::SubItem(w->lvData->Item(1), 6), QStringLiteral("0.00"));
        // The totals row sums the unrounded weights: 3 × 0.004 = 0.012, shown as 0.01 and not as
        // the sum of the three shown 0.00 values.
        QCOMPARE(ListView::SubItem(w->lvData->Item(5), 6), QStringLiteral("0.01"));
        clic(w->cSalida);
        QVERIFY(descargada(kEditor));

        // OPCION 'A' creates an empty apportionment and returns its number in CORRE.
        const qint64 nuevo = Ejecutar(Command::proc("ruxSetProrrateos").p("OPCION", "A")).valor(0, "CORRE").entero();
        w = abrirEditor(f, 0, QString::number(nuevo));
        QVERIFY(w);
        // With no lines only the separator and the totals rows remain.
        QCOMPARE(w->lvData->ListItems(), 2);
        QCOMPARE(fila(w->lvData, 2)[8], QStringLiteral("0.00"));
        // F9 and Enter on a totals row do nothing.
        seleccionar(w->lvData, 2);
        // F9 on a totals row opens no order-price window, since such a row has no order line
        // behind it.
        QTest::keyClick(w->lvData, Qt::Key_F9);
        QVERIFY(!Ventanas::cargada("frmMov_ProrrateosDataPrecioOC"));
    }

    // ---------------------------------------------------------------- keys of the lines

    void teclasDeLineas() {
        Fixture f;
        Ventanas::registrar("frmMov_ProrrateosCan", [] { return new Suplente("frmMov_ProrrateosCan"); });
        Ventanas::registrar("frmMov_ProrrateosPre", [] { return new Suplente("frmMov_ProrrateosPre"); });
        // Number 4 is pre-costed and fiscal but has no declaration linked, so its Tag is empty.
        auto* w = abrirEditor(f, 1, QStringLiteral("4"));  // pre-costed, fiscal, no declaration
        QVERIFY(w);
        QVERIFY(orv::Tag(w->IdDua).isEmpty());
        seleccionar(w->lvData, 1);
        // Enter on a line needs a linked declaration; without one it shows an error and opens
        // nothing.
        QTest::keyClick(w->lvData, Qt::Key_Return);
        QCOMPARE(f.seam.textos(), QStringList{"Debe seleccionar una DUA Primero"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(!Ventanas::cargada("frmMov_ProrrateosCan"));

        // The declaration lookup links one; Enter then opens the line's customs data.
        QTest::mouseDClick(w->IdDua, Qt::LeftButton);
        Ventana* z = activa("zConsultas");
        QVERIFY(z);
        // The declaration lookup uses code 22 in mode ESP11.
        QCOMPARE(TipoConsulta, short(22));
        QCOMPARE(ModoConsulta, QStringLiteral("ESP11"));
        z->close();
        QVERIFY(esperarActiva(w));
        // The lookup was closed without a choice, so the link is set directly through the Tag,
        // which is what the Enter key checks.
        SetTag(w->IdDua, "2");
        const QString linea = ListView::SubItem(w->lvData->Item(1), 0);
        seleccionar(w->lvData, 1);
        QTest::keyClick(w->lvData, Qt::Key_Return);
        Ventana* can = activa("frmMov_ProrrateosCan");
        QVERIFY(can);
        // The customs window gets the line id from column 0 in its Tag, and the editor stays
        // disabled while it is open.
        QCOMPARE(can->Tag, linea);
        QVERIFY(!w->isEnabled());
        can->close();
        QVERIFY(esperarActiva(w));
        clic(w->cSalida);
        QVERIFY(descargada(kEditor));

        // Normal mode: F10 names the product in the price window; F8 keeps the prices.
        w = abrirEditor(f, 0, QStringLiteral("2"));
        seleccionar(w->lvData, 2);
        QTest::keyClick(w->lvData, Qt::Key_F10);
        auto* pre = activa("frmMov_ProrrateosPre");
        QVERIFY(pre);
        // The product label is the article column and the description column joined by two spaces.
        QCOMPARE(ctl<QLabel>(pre, "Producto")->text(),
                 ListView::SubItem(w->lvData->Item(2), 1) + "  " + ListView::SubItem(w->lvData->Item(2), 2));
        pre->close();
        QVERIFY(esperarActiva(w));

        f.seam.limpiar();
        f.olvidarComandos();
        // The answer No to the confirmation leaves the prices alone and sends no command.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::keyClick(w->lvData, Qt::Key_F8);
        QVERIFY(f.comandosCon("ruxSetProrrateos").isEmpty());
        f.seam.respuestas.enqueue(MsgResult::Yes);
        QTest::keyClick(w->lvData, Qt::Key_F8);
        // The question appears once for each F8 press; only the accepted one is followed by the
        // confirmation.
        QCOMPARE(f.seam.textos(), (QStringList{"Desea dejar los precios actuales como precios sugeridos y finales?",
                                               "Desea dejar los precios actuales como precios sugeridos y finales?",
                                               "Precios modificados"}));
        QCOMPARE(f.comandosCon("ruxSetProrrateos"), QStringList{"Exec ruxSetProrrateos @Opcion='03', @IdUsuario='ana', @IdProrrateo=2"});
        // After option 03 every suggested and final price equals the current price.
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdProrrateo = 2 AND (Precio_F <> Precio_A OR Precio_S <> Precio_A)"), 0.0);
        // Checks that price rows exist, so the zero count above cannot pass on an apportionment
        // without prices.
        QVERIFY(num(f, "SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdProrrateo = 2") > 0);
    }

    void precioDeOrden() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("3"));
        QVERIFY(w);
        const QString linea = ListView::SubItem(w->lvData->Item(1), 0);
        // The order detail row behind the line, read now to check later that the new price reaches
        // the purchase order.
        const qint64 origen = sql(f, "SELECT IdOrigen FROM ProrrateosDet WHERE IdTabla = ?", {linea}).valor(0, 0).entero();
        seleccionar(w->lvData, 1);
        QTest::keyClick(w->lvData, Qt::Key_F9);
        auto* p = activa<frmMov_ProrrateosDataPrecioOC>("frmMov_ProrrateosDataPrecioOC");
        QVERIFY(p);
        QCOMPARE(p->Tag, linea);
        // The current order price is shown with four decimals.
        QCOMPARE(p->Precio->text(), QStringLiteral("10.6000"));
        QCOMPARE(p->IdArticulo->text().left(1), QStringLiteral(" "));

        // Only digits and one point; an empty or zero price is refused.
        p->nPrecio->setFocus();
        // Only digits and one point are kept: "-a1.2.5" loses the minus, the letter and the second
        // point and becomes "1.25".
        QTest::keyClicks(p->nPrecio, "-a1.2.5");
        QCOMPARE(p->nPrecio->text(), QStringLiteral("1.25"));
        p->nPrecio->clear();
        // An empty price is refused with an error message, and the window stays open.
        clic(p->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"Ingreso un precio valido"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));

        // The same price sends nothing; a new one changes the order and the line.
        f.olvidarComandos();
        // Entering the current price again closes the window without sending any command.
        QTest::keyClicks(p->nPrecio, "10.6");
        clic(p->btActualizar);
        QVERIFY(descargada("frmMov_ProrrateosDataPrecioOC"));
        QVERIFY(f.comandosCon("ruxSetProrrateos").isEmpty());
        QVERIFY(esperarActiva(w));
        seleccionar(w->lvData, 1);
        QTest::keyClick(w->lvData, Qt::Key_F9);
        p = activa<frmMov_ProrrateosDataPrecioOC>("frmMov_ProrrateosDataPrecioOC");
        QTest::keyClicks(p->nPrecio, "11.25");
        clic(p->btActualizar);
        QVERIFY(descargada("frmMov_ProrrateosDataPrecioOC"));
        // A new price sends the line id together with the old and the new price.
        QCOMPARE(f.comandosCon("ruxSetProrrateos"),
                 QStringList{"Exec ruxSetProrrateos @Opcion='07', @IdUsuario='ana', @IdTabla=" + linea + ", @Precio=10.6, @nPrecio=11.25"});
        // The editor reloads its lines after the change, which is why column 7 shows the new
        // price.
        QVERIFY(!f.comandosCon("@OPCION='B'").isEmpty());
        QCOMPARE(ListView::SubItem(w->lvData->Item(1), 7), QStringLiteral("11.2500"));
        QCOMPARE(num(f, "SELECT PRECIO FROM ORDEN_COMPRA_DET WHERE IDTABLA = ?", {origen}), 11.25);
        // Reads the newest log row of the order, with its text and user joined by '|'.
        const QString log = sql(f, "SELECT LOGT || '|' || IDUSUARIO FROM ORDEN_COMPRA_LOG WHERE NUMERO = 1107 ORDER BY IDLOG DESC LIMIT 1").valor(0, 0).str();
        QVERIFY2(log.contains("DE 10.6 A 11.25") && log.endsWith("|ana"), qPrintable(log));
        QVERIFY(esperarActiva(w));
    }

    // ---------------------------------------------------------------- expense editors

    void gastoGlobalConConsultas() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("3"));
        QVERIFY(w);
        const int antes = w->lvGG->ListItems();
        w->lvGG->setFocus();
        QTest::keyClick(w->lvGG, Qt::Key_Insert);
        auto* g = activa<GastoProrrateoData>("frmMov_ProrrateosGGData");
        QVERIFY(g);
        // Insert opens the editor with NuevoRegistro at -1; Enter on a row opens it with 0.
        QCOMPARE(NuevoRegistro, short(-1));
        QVERIFY(!w->isEnabled());
        // A new global expense starts with apportionment by weight.
        QCOMPARE(g->cbTipo->currentText(), QStringLiteral("P - POR PESO"));

        // Saving without an expense chosen is refused.
        clic(g->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"DEBE SELECCIONAR UN GASTO"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));

        // The expense through its grid lookup; typing changes nothing.
        g->IdGasto->setFocus();
        // The expense field ignores typing; it only takes a value from its lookup.
        QTest::keyClicks(g->IdGasto, "X");
        QTest::keyClick(g->IdGasto, Qt::Key_Backspace);
        QVERIFY(g->IdGasto->text().isEmpty());
        // F1 opens the grid lookup with code 11.
        QTest::keyClick(g->IdGasto, Qt::Key_F1);
        Ventana* z = activa("zConsultas2");
        QVERIFY(z);
        QCOMPARE(TipoConsulta, short(11));
        auto* rejilla = ctl<Grid>(z, "vsData");
        auto* consulta = ctl<QLineEdit>(z, "Consulta");
        // The filter text is searched with Enter, Down moves into the grid and Enter on the grid
        // takes the row.
        QTest::keyClicks(consulta, "SEGURO");
        QTest::keyClick(consulta, Qt::Key_Return);
        QTest::keyClick(consulta, Qt::Key_Down);
        QTest::keyClick(rejilla, Qt::Key_Return);
        QVERIFY(esperarActiva(g));
        QCOMPARE(g->IdGasto->text(), QStringLiteral("SEGURO DE TRANSPORTE"));
        // The field shows the expense name and keeps its id in the Tag.
        QCOMPARE(orv::Tag(g->IdGasto), QStringLiteral("4"));

        // Supplier (code 19) and document type (code 20) through the pick list.
        QTest::mouseDClick(g->IDPROVEEDOR, Qt::LeftButton);
        Ventana* c = activa("frmConsultas");
        // Double-clicking the supplier opens the pick list with code 19.
        QCOMPARE(TipoConsulta, short(19));
        QTest::keyClicks(ctl<QLineEdit>(c, "Consulta"), "P0027");
        QTest::keyClick(ctl<QLineEdit>(c, "Consulta"), Qt::Key_Return);
        // The supplier is matched on its code in column 0; the document type below is matched on
        // its name in column 1.
        elegirEn(c, "P0027", 0);
        QVERIFY(esperarActiva(g));
        QCOMPARE(orv::Tag(g->IDPROVEEDOR), QStringLiteral("P0027"));
        g->IdDocGasto->setFocus();
        QTest::keyClick(g->IdDocGasto, Qt::Key_F1);
        c = activa("frmConsultas");
        QCOMPARE(TipoConsulta, short(20));
        elegirEn(c, "FACTURA", 1);
        QVERIFY(esperarActiva(g));
        QCOMPARE(orv::Tag(g->IdDocGasto), QStringLiteral("1"));

        // EUR, the value rewritten on leaving, an apostrophe kept.
        g->Serie->setFocus();
        // The series keeps its apostrophe and is stored in capitals, as "A'B".
        QTest::keyClicks(g->Serie, "a'b");
        // The number "x000123" is stored as the integer 123, without the letter or the leading
        // zeros.
        QTest::keyClicks(g->Numero, "x000123");
        g->cbMoneda->setCurrentIndex(g->cbMoneda->findText("EUR", Qt::MatchStartsWith));
        g->Valor->setFocus();
        QTest::keyClicks(g->Valor, "1234.567");
        g->cbTipo->setFocus();
        // Leaving the value field rewrites it rounded to two decimals with thousands separators:
        // 1234.567 becomes 1,234.57.
        QCOMPARE(g->Valor->text(), QStringLiteral("1,234.57"));
        // Esc moves the focus back and leaves the window open.
        QTest::keyClick(g->cbTipo, Qt::Key_Escape);  // Esc moves back, never closes
        QVERIFY(Ventanas::cargada("frmMov_ProrrateosGGData"));
        f.seam.limpiar();
        f.olvidarComandos();
        clic(g->btActualizar);
        QVERIFY(f.seam.textos().isEmpty());
        QVERIFY(descargada("frmMov_ProrrateosGGData"));
        QVERIFY(esperarActiva(w));
        const QStringList cmds = f.comandos();
        // Saving in a foreign currency looks up the EUR to USD pair in the apportionment first,
        // then the USD to EUR rate from the rate table.
        QVERIFY(cmds.contains("Exec ruxGetProrrateos @OPCION='L', @DE='EUR', @A='USD', @NUMERO=3"));
        QVERIFY(cmds.contains("Exec ruxGetTasas @DE='USD', @A='EUR', @OPCION='E', @TASA=0.93"));
        const Recordset r = sql(f, "SELECT Serie, NumDoc, IdMoneda, Valor, Tasa, Factor, Iva, Total, Tipo_Prorrateo, IdGasto, "
                                   "IdProveedor, IdDocGasto FROM ProrrateosGastos ORDER BY IdTabla DESC LIMIT 1");
        QCOMPARE(r.valor(0, 0).str(), QStringLiteral("A'B"));
        QCOMPARE(r.valor(0, 1).entero(), qint64(123));
        QCOMPARE(r.valor(0, 2).str(), QStringLiteral("EUR"));
        QCOMPARE(r.valor(0, 3).num(), 1234.57);
        QCOMPARE(r.valor(0, 4).num(), 0.93);
        // The factor is the reciprocal of the stored rate, 1 / 0.93.
        QCOMPARE(r.valor(0, 5).num(), 1.0 / 0.93);
        QCOMPARE(r.valor(0, 6).num(), 159.3);   // 1234.57 / 0.93 x 12 %
        // The total is the converted value plus VAT: 1234.57 / 0.93 = 1327.49, plus 159.30 gives
        // 1486.79.
        QCOMPARE(r.valor(0, 7).num(), 1486.79);
        QCOMPARE(r.valor(0, 8).str(), QStringLiteral("P"));
        QCOMPARE(w->lvGG->ListItems(), antes + 1);
        // Column 11 of the new row shows the apportionment type.
        QCOMPARE(ListView::SubItem(w->lvGG->Item(antes + 1), 11), QStringLiteral("P"));

        // A currency without a rate in the apportionment stores nothing.
        seleccionar(w->lvGG, 2);
        QTest::keyClick(w->lvGG, Qt::Key_Return);
        g = activa<GastoProrrateoData>("frmMov_ProrrateosGGData");
        QVERIFY(g);
        // Modifying a row opens the editor with NuevoRegistro at 0 and loads the stored expense,
        // currency and type.
        QCOMPARE(NuevoRegistro, short(0));
        QCOMPARE(g->IdGasto->text(), QStringLiteral("HONORARIOS AGENTE ADUANAL"));
        QVERIFY(g->cbMoneda->currentText().startsWith("GTQ   - "));
        QCOMPARE(g->cbTipo->currentIndex(), 1);
        g->cbMoneda->setCurrentIndex(g->cbMoneda->findText("MXN", Qt::MatchStartsWith));
        f.seam.limpiar();
        clic(g->btActualizar);
        // A currency with no rate stored in this apportionment is refused, and the message names
        // the currency.
        QCOMPARE(f.seam.textos(), QStringList{"EL PRORRATEO NO TIENE TASA PARA LA MONEDA MXN"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        clic(g->btRegresar);
        QVERIFY(descargada("frmMov_ProrrateosGGData"));
        QVERIFY(esperarActiva(w));
        // Leaving with "Regresar" after the refusal stores nothing in MXN.
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdMoneda = 'MXN'"), 0.0);

        // Delete: No keeps it, Yes removes it.
        const int ahora = w->lvGG->ListItems();
        seleccionar(w->lvGG, ahora);
        // The queued answers are taken in order by the confirmations: the first Delete gets No,
        // the second gets Yes.
        f.seam.respuestas.enqueue(MsgResult::No);
        QTest::keyClick(w->lvGG, Qt::Key_Delete);
        QCOMPARE(w->lvGG->ListItems(), ahora);
        f.seam.respuestas.enqueue(MsgResult::Yes);
        QTest::keyClick(w->lvGG, Qt::Key_Delete);
        QCOMPARE(w->lvGG->ListItems(), ahora - 1);
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Eliminar?"));
    }

    // Each editor picks its supplier through its own lookup code.
    void proveedorEnCadaEditor_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("codigo");
        // Each list opens its own editor class, and each editor opens the supplier pick list with
        // its own code.
        QTest::newRow("reference") << "lvGR" << "frmMov_ProrrateosGRData" << 22;
        QTest::newRow("global") << "lvGG" << "frmMov_ProrrateosGGData" << 19;
        QTest::newRow("direct") << "lvGD" << "frmMov_ProrrateosGDData" << 16;
    }
    void proveedorEnCadaEditor() {
        QFETCH(QString, lista);
        QFETCH(QString, clase);
        QFETCH(int, codigo);
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("2"));
        QVERIFY(w);
        // A line is selected first, since the direct-expense editor needs a line to open.
        seleccionar(w->lvData, 1);
        auto* lv = ctl<ListView>(w, lista);
        lv->setFocus();
        QTest::keyClick(lv, Qt::Key_Insert);
        auto* g = activa<GastoProrrateoData>(clase);
        QVERIFY(g);
        QTest::mouseDClick(g->IDPROVEEDOR, Qt::LeftButton);
        Ventana* c = activa("frmConsultas");
        QCOMPARE(TipoConsulta, short(codigo));
        // The filter finds the supplier by name, and the row is then picked by code.
        QTest::keyClicks(ctl<QLineEdit>(c, "Consulta"), "MAYA");
        QTest::keyClick(ctl<QLineEdit>(c, "Consulta"), Qt::Key_Return);
        elegirEn(c, "P0008", 0);
        QVERIFY(esperarActiva(g));
        QCOMPARE(orv::Tag(g->IDPROVEEDOR), QStringLiteral("P0008"));
        QCOMPARE(g->IDPROVEEDOR->text(), QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
    }

    void gastoDirecto() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("2"));
        QVERIFY(w);
        // The line count leaves out the separator and the totals rows.
        const int lineas = w->lvData->ListItems() - 2;
        // Insert needs a line.
        seleccionar(w->lvData, lineas + 2);
        w->lvGD->setFocus();
        QTest::keyClick(w->lvGD, Qt::Key_Insert);
        QVERIFY(!Ventanas::cargada("frmMov_ProrrateosGDData"));

        // A direct expense in the apportionment currency: rate and factor 1, no factor call.
        const QString segunda = ListView::SubItem(w->lvData->Item(2), 0);
        seleccionar(w->lvData, 2);
        w->lvGD->setFocus();
        QTest::keyClick(w->lvGD, Qt::Key_Return);  // modify the first direct expense (GTQ 875.50)
        auto* g = activa<GastoProrrateoData>("frmMov_ProrrateosGDData");
        QVERIFY(g);
        // The direct editor has no apportionment type control.
        QVERIFY(!g->control("cbTipo"));
        QCOMPARE(g->Valor->text(), QStringLiteral("875.50"));
        const QString id = g->Tag;
        // Switching to USD, the apportionment's own currency, gives rate and factor 1 and skips
        // both rate lookups.
        g->cbMoneda->setCurrentIndex(g->cbMoneda->findText("USD", Qt::MatchStartsWith));
        f.olvidarComandos();
        clic(g->btActualizar);
        QVERIFY(descargada("frmMov_ProrrateosGDData"));
        QVERIFY(f.comandosCon("@OPCION='L'").isEmpty());
        QVERIFY(f.comandosCon("ruxGetTasas").isEmpty());
        // The stored expense is tied to the selected line through IDAFECTA, the line id from
        // column 0.
        QVERIFY(f.comandosCon("ruxSetProrrateos @OPCION='D', @IDTABLA=" + id).value(0).endsWith(
            "@TASA=1, @FACTOR=1, @IDAFECTA=" + segunda));
        QCOMPARE(sql(f, "SELECT IdAfecta FROM ProrrateosGastos WHERE IdTabla = ?", {id}).valor(0, 0).str(), segunda);

        // Modified while a totals row is selected: refused, nothing stored.
        QVERIFY(esperarActiva(w));
        // With the totals row selected the editor still opens, but saving is refused and sends
        // nothing.
        seleccionar(w->lvData, lineas + 2);
        w->lvGD->setFocus();
        QTest::keyClick(w->lvGD, Qt::Key_Return);
        g = activa<GastoProrrateoData>("frmMov_ProrrateosGDData");
        f.seam.limpiar();
        f.olvidarComandos();
        clic(g->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"SELECCIONE LA LINEA DEL GASTO DIRECTO"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QVERIFY(f.comandosCon("ruxSetProrrateos").isEmpty());

        // A record deleted meanwhile.
        clic(g->btRegresar);
        QVERIFY(esperarActiva(w));
        // The record is deleted behind the editor's back; Enter then closes the editor at once
        // with a message.
        f.tabla("DELETE FROM ProrrateosGastos WHERE IdTabla = ?", {id});
        f.seam.limpiar();
        w->lvGD->setFocus();
        w->lvGD->setSelectedItem(w->lvGD->FindItem(id));
        QTest::keyClick(w->lvGD, Qt::Key_Return);
        QVERIFY(descargada("frmMov_ProrrateosGDData"));
        QCOMPARE(f.seam.textos(), QStringList{"EL REGISTRO YA NO EXISTE"});
    }

    // ---------------------------------------------------------------- costing documents

    void documentos() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("3"));
        QVERIFY(w);
        const int antes = w->lvDocs->ListItems();
        w->lvDocs->setFocus();
        QTest::keyClick(w->lvDocs, Qt::Key_Insert);
        auto* d = activa<frmMov_ProrrateosDocData>("frmMov_ProrrateosDocData");
        QVERIFY(d);
        // A new document starts with no date.
        QVERIFY(d->Fecha->Text().isEmpty());
        clic(d->btActualizar);
        // Saving without a document chosen is refused.
        QCOMPARE(f.seam.textos(), QStringList{"DEBE SELECCIONAR UN DOCUMENTO VALIDO"});

        d->Documento->setFocus();
        QTest::keyClick(d->Documento, Qt::Key_F1);
        Ventana* c = activa("frmConsultas");
        // The document lookup uses code 11 as well, here through the pick list.
        QCOMPARE(TipoConsulta, short(11));
        elegirEn(c, "CERTIFICADO DE ORIGEN", 1);
        QVERIFY(esperarActiva(d));
        QCOMPARE(orv::Tag(d->Documento), QStringLiteral("6"));
        d->Id1->setFocus();
        // The apostrophe in the id is sent doubled inside the quoted value, as 'F-001''X'.
        QTest::keyClicks(d->Id1, "F-001'X");
        d->Fecha->setFocus();
        // The date typed as day-month-year is sent as year-month-day and shown back as
        // 05-mar-2024.
        d->Fecha->setText("05-03-2024");
        f.olvidarComandos();
        clic(d->btActualizar);
        QVERIFY(descargada("frmMov_ProrrateosDocData"));
        QCOMPARE(f.comandosCon("ruxSetProrrateos"),
                 QStringList{"Exec ruxSetProrrateos @IDDOCUMENTO=6, @NUMERO=3, @ID1='F-001''X', @ID2='', @ID3='', "
                             "@FECHA='2024-03-05', @OPCION='J'"});
        QVERIFY(esperarActiva(w));
        QCOMPARE(w->lvDocs->ListItems(), antes + 1);
        // The first column, the record id, is skipped before comparing.
        QCOMPARE(fila(w->lvDocs, antes + 1).mid(1), (QStringList{"CERTIFICADO DE ORIGEN", "F-001'X", "", "", "05-mar-2024"}));

        // Modify: an impossible date is left out; "Salir" still reloads the list.
        seleccionar(w->lvDocs, antes + 1);
        QTest::keyClick(w->lvDocs, Qt::Key_Return);
        d = activa<frmMov_ProrrateosDocData>("frmMov_ProrrateosDocData");
        QCOMPARE(d->Fecha->Text(), QStringLiteral("05-03-2024"));
        // February 31 cannot be read as a date, so the update is sent without @FECHA; option 'N'
        // modifies where 'J' inserts.
        d->Fecha->setText("31-02-2024");
        f.olvidarComandos();
        clic(d->btActualizar);
        QVERIFY(descargada("frmMov_ProrrateosDocData"));
        const QString enviado = f.comandosCon("ruxSetProrrateos").value(0);
        QVERIFY2(!enviado.contains("@FECHA") && enviado.endsWith("@OPCION='N'"), qPrintable(enviado));
        QVERIFY(esperarActiva(w));
        seleccionar(w->lvDocs, antes + 1);
        QTest::keyClick(w->lvDocs, Qt::Key_Return);
        d = activa<frmMov_ProrrateosDocData>("frmMov_ProrrateosDocData");
        // Reopening shows no date, so the stored date did not survive the update without @FECHA.
        QVERIFY(d->Fecha->Text().isEmpty());
        QCOMPARE(d->Id1->text(), QStringLiteral("F-001'X"));
        f.olvidarComandos();
        clic(d->btRegresar);
        QVERIFY(descargada("frmMov_ProrrateosDocData"));
        // "Regresar" sends only the 'I' reload of the document list.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetProrrateos @OPCION='I', @NUMERO=3"});

        // Delete asks in capitals.
        QVERIFY(esperarActiva(w));
        seleccionar(w->lvDocs, antes + 1);
        f.seam.limpiar();
        f.seam.respuestas.enqueue(MsgResult::Yes);
        QTest::keyClick(w->lvDocs, Qt::Key_Delete);
        // The delete question and its title are both in capitals.
        QCOMPARE(f.seam.textos(), QStringList{"DESEA ELIMINAR DOCUMENTO?"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ELIMINAR?"));
        QCOMPARE(w->lvDocs->ListItems(), antes);
    }

    // ---------------------------------------------------------------- apportion, pre-cost, cost

    void prorratearPreCostearYCostear() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("3"));
        QVERIFY(w);
        f.olvidarComandos();
        clic(w->cProrratear);
        // Apportioning is the 'H' step followed by the 'B' reload of the lines.
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxSetProrrateos @OPCION='H', @NUMERO=3",
                                            "Exec ruxGetProrrateos @OPCION='B', @NUMERO=3"}));
        QVERIFY(w->isEnabled());
        // Column 10 holds the apportioned expenses, which are no longer zero.
        QVERIFY(ListView::SubItem(w->lvData->Item(1), 10) != QStringLiteral("0.00"));

        // Price rows: one per presentation of each line's article.
        const Recordset pr = sql(f, "SELECT pp.C_P, d.C_P, lp.Factor, p.Factor, pp.Precio_A, p.PrecioVenta, pp.Precio_S, "
                                    "pp.Precio_F, pp.Precio_P FROM ProrrateosPrecios pp JOIN ProrrateosDet d ON d.IdTabla = pp.IdDetalle "
                                    "JOIN Presentaciones lp ON lp.IdPresentacion = d.IdPresentacion "
                                    "JOIN Presentaciones p ON p.IdPresentacion = pp.IdPresentacion WHERE pp.IdProrrateo = 3");
        // There is one price row for each presentation of each line's article.
        QCOMPARE(pr.RecordCount(), int(num(f, "SELECT COUNT(*) FROM ProrrateosDet d JOIN Presentaciones p ON p.IdArticulo = d.IdArticulo "
                                              "WHERE d.IdProrrateo = 3")));
        for (int i = 0; i < pr.RecordCount(); ++i) {
            // The price row's cost is the line cost divided by the line's presentation factor
            // times the row's factor, rounded to four decimals: 12 per box of 12 gives 6.0000 for
            // a box of 6.
            const double cp = std::round(pr.valor(i, 1).num() / pr.valor(i, 2).num() * pr.valor(i, 3).num() * 10000) / 10000;
            QCOMPARE(pr.valor(i, 0).num(), cp);
            QCOMPARE(pr.valor(i, 4).num(), pr.valor(i, 5).num());
            QCOMPARE(pr.valor(i, 8).num(), pr.valor(i, 5).num());
            // The suggested price is the cost × 1.3 × 1.12, rounded to two decimals: a cost of 10
            // gives 14.56.
            QCOMPARE(pr.valor(i, 6).num(), std::round(cp * 1.3 * 1.12 * 100) / 100);
            QCOMPARE(pr.valor(i, 7).num(), pr.valor(i, 6).num());
        }
        // A final price set by the user is kept; the others follow the suggestion.
        const qint64 fija = sql(f, "SELECT MAX(IdTabla) FROM ProrrateosPrecios WHERE IdProrrateo = 3").valor(0, 0).entero();
        // Option 'I' fixes a final price of 99.99 on the last price row.
        Ejecutar(Command::proc("ruxSetProrrateos").p("IDTABLA", fija).p("PRECIO", 99.99).p("OPCION", "I"));
        // Doubling the expenses changes the suggestions, so the next apportion must recompute
        // every price except the fixed one.
        f.tabla("UPDATE ProrrateosGastos SET Valor = Valor * 2 WHERE IdProrrateo = 3");
        clic(w->cProrratear);
        QCOMPARE(num(f, "SELECT Precio_F FROM ProrrateosPrecios WHERE IdTabla = ?", {fija}), 99.99);
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdProrrateo = 3 AND IdTabla <> ? AND Precio_F <> Precio_S", {fija}), 0.0);
        // A line removed loses its price rows; a presentation added to an
        // article (its code in other letter case) gets one on each of its lines.
        const qint64 quitada = sql(f, "SELECT MIN(IdTabla) FROM ProrrateosDet WHERE IdProrrateo = 3 AND IdTabla <> "
                                      "(SELECT IdDetalle FROM ProrrateosPrecios WHERE IdTabla = ?)", {fija}).valor(0, 0).entero();
        f.tabla("DELETE FROM ProrrateosDet WHERE IdTabla = ?", {quitada});
        const QString articulo = sql(f, "SELECT IdArticulo FROM ProrrateosDet WHERE IdProrrateo = 3 ORDER BY IdTabla DESC LIMIT 1")
                                     .valor(0, 0).str();
        // The article code is inserted in lower case to show that the presentation is still
        // matched to the article's lines.
        f.tabla("INSERT INTO Presentaciones (IdArticulo, Descripcion, Factor, PrecioVenta) VALUES (lower(?), 'CAJA NUEVA', 6, 10)",
                {articulo});
        const qint64 nueva = sql(f, "SELECT MAX(IdPresentacion) FROM Presentaciones").valor(0, 0).entero();
        clic(w->cProrratear);
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdDetalle = ?", {quitada}), 0.0);
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdProrrateo = 3"),
                 num(f, "SELECT COUNT(*) FROM ProrrateosDet d JOIN Presentaciones p ON p.IdArticulo = d.IdArticulo "
                        "WHERE d.IdProrrateo = 3"));
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosPrecios WHERE IdProrrateo = 3 AND IdPresentacion = ? AND C_P > 0", {nueva}),
                 num(f, "SELECT COUNT(*) FROM ProrrateosDet WHERE IdProrrateo = 3 AND IdArticulo = ?", {articulo}));
        QCOMPARE(num(f, "SELECT Precio_F FROM ProrrateosPrecios WHERE IdTabla = ?", {fija}), 99.99);

        // No sends nothing, not even the apportionment step.
        f.olvidarComandos();
        f.seam.respuestas.enqueue(MsgResult::No);
        clic(w->cPreCosteo);
        // Declining the pre-costing question sends nothing, not even the apportion step.
        QVERIFY(f.comandos().isEmpty());
        f.seam.limpiar();
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w->cPreCosteo);
        // Index 1 is the success message; index 0 is the question.
        QCOMPARE(f.seam.textos().value(1), QStringLiteral("EL PRORRATEO 3 FUE PRE COSTEADO EXITOSAMENTE"));
        QCOMPARE(f.seam.mensajes.value(1).titulo, QStringLiteral("INFO"));
        QVERIFY(descargada(kEditor));
        QVERIFY(f.comandos().contains("Exec ruxSetProrrateos @OPCION='L', @NUMERO=3, @IDUSUARIO='ana'"));

        // Found under T; costing stores costs and final prices and moves it to C.
        w = abrirEditor(f, 1, QStringLiteral("3"));
        QVERIFY(w);
        f.seam.limpiar();
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w->cCosteo);
        QCOMPARE(f.seam.textos(), (QStringList{"El Costeo sera finalizado, no se podran efectuar mas cambios",
                                               "PRORRATEO FINALIZADO EXITOSAMENTE"}));
        QVERIFY(descargada(kEditor));
        QCOMPARE(sql(f, "SELECT Estado FROM Prorrateos WHERE IdProrrateo = 3").valor(0, 0).str(), QStringLiteral("C"));
        // Costing writes the fixed final price into the presentation's sale price.
        QCOMPARE(num(f, "SELECT p.PrecioVenta FROM ProrrateosPrecios pp JOIN Presentaciones p ON p.IdPresentacion = "
                        "pp.IdPresentacion WHERE pp.IdTabla = ?", {fija}), 99.99);
        // The article's current cost becomes the line cost divided by the presentation factor,
        // rounded to four decimals.
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosDet d JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion "
                        "JOIN Articulos a ON a.IdArticulo = d.IdArticulo WHERE d.IdTabla = (SELECT MAX(IdTabla) FROM ProrrateosDet WHERE IdProrrateo = 3) "
                        "AND abs(a.CostoActual - ROUND(d.C_P / p.Factor, 4)) > 0.00001"), 0.0);

        // A costed apportionment refuses with the server's text and stays open.
        w = abrirEditor(f, 2, QStringLiteral("3"));
        QVERIFY(w);
        f.seam.limpiar();
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w->cCosteo);
        // The server's refusal is shown with the title "Error", and the editor stays open.
        QCOMPARE(f.seam.textos().value(1), QStringLiteral("EL PRORRATEO 3 YA FUE COSTEADO"));
        QCOMPARE(f.seam.mensajes.value(1).titulo, QStringLiteral("Error"));
        QVERIFY(Ventanas::cargada(kEditor));
        const int gastos = int(num(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdProrrateo = 3"));
        // Option 'E' on an expense of a costed apportionment leaves the expense count unchanged.
        Ejecutar(Command::proc("ruxSetProrrateos").p("OPCION", "E").p("IDTABLA", qint64(num(f, "SELECT MIN(IdTabla) FROM ProrrateosGastos WHERE IdProrrateo = 3"))));
        QCOMPARE(int(num(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdProrrateo = 3")), gastos);
    }

    // The refusals of pre-costing and costing, and the VAT of an expense.
    void reglasDelServidor() {
        Fixture f;
        // Pre-costing ('L') reports failures in ERRDESC, while costing ('M') reports them in a
        // column named Error.
        auto errdesc = [](qint64 n) {
            return Ejecutar(Command::proc("ruxSetProrrateos").p("OPCION", "L").p("NUMERO", n).p("IDUSUARIO", "ana"))
                .valor(0, "ERRDESC").str();
        };
        auto costear = [](qint64 n) {
            return Ejecutar(Command::proc("ruxSetProrrateos").p("OPCION", "M").p("IdProrrateo", n).p("IdUsuario", "ana"))
                .valor(0, "Error").str();
        };
        const qint64 vacio = Ejecutar(Command::proc("ruxSetProrrateos").p("OPCION", "A")).valor(0, "CORRE").entero();
        // A new apportionment with no lines cannot be pre-costed.
        QVERIFY(errdesc(vacio).contains("NO TIENE LINEAS"));
        f.tabla("UPDATE ProrrateosGastos SET Tasa = 0 WHERE IdProrrateo = 2 AND IdMoneda = 'EUR'");
        // A zero rate on a EUR expense blocks pre-costing; the message names the expense and the
        // currency, and the state stays P.
        QCOMPARE(errdesc(2), QStringLiteral("EL GASTO SEGURO DE TRANSPORTE (EUR) DEL PRORRATEO 2 NO TIENE TASA DE CAMBIO, NO SE PUEDE PRE COSTEAR"));
        QCOMPARE(sql(f, "SELECT Estado FROM Prorrateos WHERE IdProrrateo = 2").valor(0, 0).str(), QStringLiteral("P"));
        QCOMPARE(errdesc(1), QStringLiteral("EL PRORRATEO 1 YA FUE COSTEADO"));
        QCOMPARE(costear(5), QStringLiteral("EL PRORRATEO 5 YA FUE COSTEADO"));
        // Costing without declaration data fails, and the apportionment stays in T.
        QVERIFY(costear(4).contains("NO TIENE LOS DATOS DE LA DUA"));
        QCOMPARE(sql(f, "SELECT Estado FROM Prorrateos WHERE IdProrrateo = 4").valor(0, 0).str(), QStringLiteral("T"));

        struct Caso { qint64 doc; double valor, iva, total; };
        // Document type 1 adds 12 % VAT, types 3 and 0 add none, and the total is rounded to two
        // decimals: 10.556 becomes 10.56 and 0.25 gets 0.03.
        for (const Caso& c : {Caso{1, 1000, 120, 1120}, Caso{3, 1000, 0, 1000}, Caso{0, 10.556, 0, 10.56},
                              Caso{4, 0.25, 0.03, 0.28}}) {
            const Recordset r = Ejecutar(Command::proc("ruxGetProrrateos").p("OPCION", "C").p("IDDOCGASTO", c.doc).p("VALOR", c.valor));
            QCOMPARE(r.valor(0, "IVA").num(), c.iva);
            QCOMPARE(r.valor(0, "TOTAL").num(), c.total);
        }
        // The stored rate of a pair, none for a pair not stored.
        const Recordset l = Ejecutar(Command::proc("ruxGetProrrateos").p("OPCION", "L").p("DE", "GTQ").p("A", "USD").p("NUMERO", qint64(2)));
        // The stored pair returns its rate and the reciprocal as the factor; a pair not stored
        // returns no rows.
        QCOMPARE(l.valor(0, "TASA").num(), 7.75);
        QCOMPARE(l.valor(0, "FACTOR").num(), 1 / 7.75);
        QCOMPARE(Ejecutar(Command::proc("ruxGetProrrateos").p("OPCION", "L").p("DE", "MXN").p("A", "USD").p("NUMERO", qint64(2))).RecordCount(), 0);
    }

    // ---------------------------------------------------------------- pending follow-up expenses

    void gastosPendientes() {
        Fixture f;
        auto* w = abrirEditor(f, 0, QStringLiteral("2"));
        QVERIFY(w);
        auto* lg = Ventanas::obtener<frmMov_ProrrateosLG>("frmMov_ProrrateosLG");
        QVERIFY(lg);
        // The pending list takes the apportionment number from its Tag, which is set before it
        // opens.
        lg->Tag = w->Numero->text();
        w->AbrirHija(lg);
        QVERIFY(esperarActiva(lg));
        // 9001 is already in the apportionment, 9004 only requested.
        QCOMPARE(lg->lvData->ListItems(), 2);
        // Each row shows the id, the expense, the currency name and the value formatted with
        // thousands separators.
        QCOMPARE(fila(lg->lvData, 1), (QStringList{"9002", "ALMACENAJE FISCAL", "QUETZALES", "1,875.40"}));

        lg->lvData->setFocus();
        lg->lvData->setSelectedItem(lg->lvData->Item(1));
        QTest::keyClick(lg->lvData, Qt::Key_Return);
        auto* sg = activa<frmMov_ProrrateosSG>("frmMov_ProrrateosSG");
        QVERIFY(sg);
        // The pending list stays disabled while the kind chooser is open.
        QVERIFY(!lg->isEnabled());
        sg->lvData->setFocus();
        sg->lvData->setSelectedItem(sg->lvData->Item(1));
        QTest::keyClick(sg->lvData, Qt::Key_R);  // the selected kind, not the letter's
        auto* g = activa<GastoProrrateoData>("frmMov_ProrrateosGGData");
        QVERIFY(g);
        QVERIFY(descargada("frmMov_ProrrateosSG"));
        // The expense editor is filled from the pending row: its supplier, expense id, value and
        // currency.
        QCOMPARE(orv::Tag(g->IDPROVEEDOR), QStringLiteral("P0030"));
        QCOMPARE(orv::Tag(g->IdGasto), QStringLiteral("8"));
        // The value is carried over as it is, without the thousands separator.
        QCOMPARE(g->Valor->text(), QStringLiteral("1875.4"));
        QCOMPARE(g->cbMoneda->currentText(), QStringLiteral("  GTQ - QUETZALES"));
        clic(g->btActualizar);
        QVERIFY(descargada("frmMov_ProrrateosGGData"));
        QVERIFY(esperarActiva(lg));
        // Once the expense is stored, the assigned row leaves the pending list and the editor's
        // global list is reloaded.
        QCOMPARE(lg->lvData->ListItems(), 1);
        QCOMPARE(num(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdProrrateo = 2 AND IdGasto = 8 AND IdProveedor = 'P0030' "
                        "AND Tipo_Gasto = 'G' AND IdMoneda = 'GTQ'"), 1.0);
        QCOMPARE(w->lvGG->ListItems(), int(num(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdProrrateo = 2 AND Tipo_Gasto = 'G'")));

        // Closing with pending rows asks; No keeps the list, Yes closes the apportionment too.
        f.seam.limpiar();
        f.seam.respuestas.enqueue(MsgResult::No);
        lg->close();
        // Declining keeps the pending list open; accepting closes both the list and the editor.
        QVERIFY(Ventanas::cargada("frmMov_ProrrateosLG"));
        QCOMPARE(f.seam.textos(), QStringList{"Debe asignar los gastos, o desea salir del prorrateo?"});
        f.seam.respuestas.enqueue(MsgResult::Yes);
        lg->close();
        QVERIFY(descargada("frmMov_ProrrateosLG"));
        QVERIFY(descargada(kEditor));
    }
};

ORV_TEST(TestProrrateoEditor)

#include "test_editor.moc"
