// Landed-cost apportionment as a buyer drives it on the embedded server: the
// list by state and search, the delete and its refusal, the lines handed to a
// workbook, the creation from import orders and from a settlement of the
// bonded warehouse; and the server's rules: the spreading of the expenses and
// the conversion factors.
#include <QApplication>
#include <cmath>
#include <numeric>
#include <QLineEdit>

#include "core/session.h"
#include "core/sistema.h"
#include "costing/prorrateos.h"
#include "localserver/prorrateos.h"
#include "platform/db/conexion.h"
#include "platform/office/celda.h"
#include "platform/office/lector.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Class name of the list of apportionments; tests open it through the fixture and look it up with
// Ventanas::cargada.
const QString kLista = QStringLiteral("frmMov_ProrrateosCon");
// Class name of the order-selection window that "Nuevo" loads from the list.
const QString kSeleccion = QStringLiteral("frmMov_ProrrateosNew");
// Class name of the rates window that the selection's "Actualizar" loads once at least one order
// is ticked.
const QString kTasas = QStringLiteral("frmMov_ProrrateosNew2");

// Collects the first column of every row in display order, so tests can assert order as well as
// content. ListView rows run from 1 to ListItems() inclusive.
QStringList numeros(ListView* lv) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems(); ++i) out << ListView::SubItem(lv->Item(i), 0);
    return out;
}

// Changing the state combo re-reads the list. The tests show that index 2 sends ESTADO='C' and
// index 3 sends ESTADO='F', and that the list opens on "P - En Proceso".
void estado(frmMov_ProrrateosCon* w, int i) { w->cbEstado->setCurrentIndex(i); }

// The search runs on Return, so the key press must follow setting the text. An empty text lists
// everything, which is how the selection is cleared before orders are ticked.
void buscar(QLineEdit* caja, const QString& texto) {
    caja->setText(texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

// Looks for the currency code in column 1 of the rates grid, so the tests never depend on the
// order in which currencies are listed.
int filaDe(Grid* g, const QString& moneda) { return g->FindRow(moneda, 1); }

// Fails with the order number as the message when the row is absent. Because QVERIFY2 sits in a
// helper, a failure returns from the helper only.
void marcar(ListView* lv, const QString& numero) {
    QTreeWidgetItem* it = lv->FindItem(numero);
    QVERIFY2(it, qPrintable(numero));
    it->setCheckState(0, Qt::Checked);  // the buyer ticks the box
}

// Windows unload after the event loop runs, so this polls for up to 2000 ms rather than checking
// once right after a click.
bool descargada(const QString& clase) {
    return QTest::qWaitFor([&] { return Ventanas::cargada(clase) == nullptr; }, 2000);
}

// Reads a single scalar, such as a COUNT(*), from the first cell of the result.
int cuenta(Fixture& f, const QString& sql) { return int(f.tabla(sql).valor(0, 0).entero()); }

// The list, then "Nuevo": the order selection searching by supplier.
frmMov_ProrrateosNew* seleccion(Fixture& f, frmMov_ProrrateosCon** lista = nullptr) {
    // The list is opened first because "Nuevo" lives on it; the caller may want it back to check
    // that it is disabled and then re-enabled.
    auto* w = f.abrir<frmMov_ProrrateosCon>(kLista);
    if (lista) *lista = w;
    QTest::mouseClick(w->cNuevo, Qt::LeftButton);
    // The dynamic_cast yields null if the selection did not load. esperarActiva then gets that
    // null and the caller's check fails.
    auto* s = dynamic_cast<frmMov_ProrrateosNew*>(Ventanas::cargada(kSeleccion));
    esperarActiva(s);
    return s;
}

// Ticks the orders and goes on to the rates.
frmMov_ProrrateosNew2* tasas(frmMov_ProrrateosNew* s, const QStringList& ordenes) {
    // Clears the search so every order is listed; marcar fails on any order the current filter
    // hides.
    buscar(s->Consulta, QString());
    for (const QString& o : ordenes) marcar(s->lvCab, o);
    QTest::mouseClick(s->btActualizar, Qt::LeftButton);
    // Null when the click was refused (nothing ticked), so the caller can assert that too.
    auto* t = dynamic_cast<frmMov_ProrrateosNew2*>(Ventanas::cargada(kTasas));
    esperarActiva(t);
    return t;
}

// A stand-in for the bonded-warehouse settlement window with its grid.
class LiquidacionPrueba : public Ventana {
public:
    // Built under the settlement window's class name, so the registered factory in
    // desdeLiquidacion serves it when that name is opened.
    LiquidacionPrueba() : Ventana(QStringLiteral("frmMov_LiquidacionFiscal")) {
        vsData = new Grid(QStringLiteral("vsData"), this);
        // Eleven columns and four rows: row 0 is the header and rows 1-3 hold the entries, with
        // the entry id in column 1 and the quantity in column 8.
        vsData->setCols(11);
        vsData->setRows(4);
        // The quantities cover the parsing cases: "1,250.00" is sent as 1250 despite its
        // separator, "0" produces no '03' command at all, and "7.5" is sent as written.
        const char* const filas[3][2] = {{"41", "1,250.00"}, {"42", "0"}, {"43", "7.5"}};
        for (int r = 0; r < 3; ++r) {
            vsData->setTextMatrix(r + 1, 1, QString::fromLatin1(filas[r][0]));
            vsData->setTextMatrix(r + 1, 8, QString::fromLatin1(filas[r][1]));
        }
    }
    Grid* vsData;

protected:
    // Records the tag the window closes with; desdeLiquidacion expects "E" after a successful
    // creation.
    void AlCerrar() override { cerradaCon = Tag; }

public:
    // Static, so the value can still be read after the window that set it is gone.
    static inline QString cerradaCon;
};

}  // namespace

class TestProrrateos : public QObject {
    Q_OBJECT
private slots:
    // ---------------------------------------------------------------- the server's rules

    void reparto_data() {
        // Columns: the expense in cents to spread, the weight of each line, fallback values used
        // when all weights are zero, and the expected cents per line.
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QVector<double>>("base");
        QTest::addColumn<QVector<double>>("alterno");
        QTest::addColumn<QVector<qint64>>("partes");
        // 1,000 cents over weights 1 and 3: 1000 x 1/4 = 250 and 1000 x 3/4 = 750, exact with no
        // cent left over.
        QTest::newRow("proportional") << qint64(1000) << QVector<double>{1, 3} << QVector<double>{} << QVector<qint64>{250, 750};
        // 10,000 x 1/3.0001 = 3,333.22 twice and 10,000 x 1.0001/3.0001 = 3,333.56. The floors sum
        // to 9,999, and the one cent left goes to .56, the third line.
        QTest::newRow("thirds: the cent left goes to the largest remainder")
            << qint64(10000) << QVector<double>{1, 1, 1.0001} << QVector<double>{} << QVector<qint64>{3333, 3333, 3334};
        // 100/3 = 33.33 each; floors give 99. With tied remainders the cent goes to the first
        // line, so the result is 34, 33, 33.
        QTest::newRow("equal bases: the earlier line takes the cent")
            << qint64(100) << QVector<double>{2, 2, 2} << QVector<double>{} << QVector<qint64>{34, 33, 33};
        // 0.02 over four equal lines: 0.005 each, cut to 0.00; the two cents
        // left go to the first two (no line below zero).
        QTest::newRow("two cents over four equal lines")
            << qint64(2) << QVector<double>{1, 1, 1, 1} << QVector<double>{} << QVector<qint64>{1, 1, 0, 0};
        // A negative amount is cut toward zero and its leftover cents go out with the same sign,
        // so the parts are the exact negatives of the positive case.
        QTest::newRow("minus two cents mirror it")
            << qint64(-2) << QVector<double>{1, 1, 1, 1} << QVector<double>{} << QVector<qint64>{-1, -1, 0, 0};
        // 1,000.50 over 100 equal lines: 10.005 each; 50 lines take 10.01 and
        // 50 take 10.00 (the rest is not heaped on one line).
        QVector<qint64> cien(100, 1000);
        // The first 50 of the 100 tied lines each get one of the 50 leftover cents. The weight 7.5
        // is arbitrary, since only the ratios between weights count.
        for (int i = 0; i < 50; ++i) cien[i] = 1001;
        // 100,050 / 100 = 1,000.5 per line; the floors give 1,000 each and 100,000 in all, leaving
        // 50 cents to hand out.
        QTest::newRow("1,000.50 over 100 equal lines") << qint64(100050) << QVector<double>(100, 7.5) << QVector<double>{}
                                                       << cien;
        // 2.00 over bases 1, 1, 1 and 3: 0.3333 three times and 1.00, cut to
        // 0.33 and 1.00; the cent left goes to the first remainder of .33,
        // not to the largest line.
        QTest::newRow("largest remainder, not largest line")
            << qint64(200) << QVector<double>{1, 1, 1, 3} << QVector<double>{} << QVector<qint64>{34, 33, 33, 100};
        // A negative weight counts as no weight. The 300 cents go 1:2 over the other two lines
        // (100 and 200), and that line gets 0.
        QTest::newRow("a negative base takes no part")
            << qint64(300) << QVector<double>{1, -5, 2} << QVector<double>{} << QVector<qint64>{100, 0, 200};
        // Both weights are zero, so the fallback values 200:100 decide: 900 x 2/3 = 600 and 900 x
        // 1/3 = 300.
        QTest::newRow("zero weights fall back to value")
            << qint64(900) << QVector<double>{0, 0} << QVector<double>{200, 100} << QVector<qint64>{600, 300};
        // Weights and fallbacks are all zero, so the split is equal: 1,001/3 = 333.67 each. The
        // floors give 999, and the two cents left go to the first two tied lines.
        QTest::newRow("zero weights and values: equal parts")
            << qint64(1001) << QVector<double>{0, 0, 0} << QVector<double>{0, 0, 0} << QVector<qint64>{334, 334, 333};
        // -1,001 x 1/3 = -333.67 and x 2/3 = -667.33; cut toward zero these are -333 and -667. The
        // cent left goes to the larger remainder (.67), giving -334.
        QTest::newRow("a negative expense") << qint64(-1001) << QVector<double>{1, 2} << QVector<double>{}
                                            << QVector<qint64>{-334, -667};
        QTest::newRow("one line takes it all") << qint64(12345) << QVector<double>{7} << QVector<double>{}
                                               << QVector<qint64>{12345};
        // Amounts and bases too large for the products to be exact in a double.
        QTest::newRow("large amounts") << qint64(90000000000001) << QVector<double>{3e9, 3e9, 3e9} << QVector<double>{}
                                       << QVector<qint64>{30000000000001, 30000000000000, 30000000000000};
    }
    // Calls the server's spreading function directly, with no database, so the rounding rule is
    // checked alone.
    void reparto() {
        QFETCH(qint64, centavos);
        QFETCH(QVector<double>, base);
        QFETCH(QVector<double>, alterno);
        QFETCH(QVector<qint64>, partes);
        const QVector<qint64> r = localserver::RepartirCentavos(centavos, base, alterno);
        QCOMPARE(r, partes);
        // The parts must always sum to the amount: no cent is lost or created, whatever the
        // weights.
        QCOMPARE(std::accumulate(r.begin(), r.end(), qint64(0)), centavos);
    }

    void factores_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<double>("factor");
        // USD to GTQ at 8 gives the reciprocal 0.125; the crearDeDosMonedas test shows the same
        // rule, with USD to EUR at 0.8 giving 1.25.
        QTest::newRow("other currency into the apportionment's") << "USD" << "GTQ" << 8.0 << 0.125;
        // GTQ to USD gives the rate itself, 8, the other direction of the row above.
        QTest::newRow("apportionment currency into another") << "GTQ" << "USD" << 8.0 << 8.0;
        // Codes are matched without regard to case, and equal currencies give 1 whatever rate is
        // passed.
        QTest::newRow("equal currencies") << "EUR" << "eur" << 0.9 << 1.0;
        // A zero rate gives a factor of 0 rather than a division by zero.
        QTest::newRow("a rate of 0") << "USD" << "EUR" << 0.0 << 0.0;
    }
    void factores() {
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(double, tasa);
        QFETCH(double, factor);
        Fixture f;
        // OPCION 'E' returns the conversion factor for the pair and rate in a FACTOR column.
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTasas"))
                                          .p(QStringLiteral("DE"), de).p(QStringLiteral("A"), a)
                                          .p(QStringLiteral("TASA"), tasa).p(QStringLiteral("OPCION"), "E"));
        // An exact double comparison holds here because every expected factor (0.125, 8, 1, 0) is
        // exactly representable.
        QCOMPARE(rs.valor(0, "FACTOR").num(), factor);
    }

    // 'H' on an apportionment in process: every expense lands whole, the
    // totals and unit costs follow; a costed one keeps its figures.
    void repartoEnElServidor() {
        Fixture f;
        // Stock of the first line's article: 150 boxes besides the line's
        // received boxes, which its receipt posted; and its article's cost.
        const Recordset l = f.tabla(QStringLiteral("SELECT d.IdTabla, d.IdPresentacion, d.IdArticulo, d.Cantidad_D FROM ProrrateosDet d "
                                                   "WHERE d.IdProrrateo = 2 ORDER BY d.IdTabla LIMIT 1"));
        // Removes every lot of the article, so the stock the server counts is exactly the single
        // lot inserted next.
        f.tabla(QStringLiteral("DELETE FROM ExistenciasLotes WHERE IdArticulo = ?"), {l.valor(0, 2).valor()});
        // Holds 150 plus the line's own quantity, as if its receipt had posted it. The server must
        // count those received boxes once, so EXISTENCIA reports 150.
        f.tabla(QStringLiteral("INSERT INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad) "
                               "VALUES ('101', ?, ?, 1, 150 + ?)"),
                {l.valor(0, 2).valor(), l.valor(0, 1).valor(), l.valor(0, 3).valor()});
        // A known current cost, so C_A is positive and takes part in the average checked below.
        f.tabla(QStringLiteral("UPDATE Articulos SET CostoActual = 10 WHERE IdArticulo = ?"), {l.valor(0, 2).valor()});
        // A small expense: its one cent or five land whole.
        f.tabla(QStringLiteral("INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, Valor, Factor) "
                               "VALUES (2, 'G', 'V', 0.05, 1)"));
        Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), "H").p(QStringLiteral("NUMERO"), 2));
        const Recordset b = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos")).p(QStringLiteral("OPCION"), "B").p(QStringLiteral("NUMERO"), 2));
        QVERIFY(b.RecordCount() >= 2);
        // Converts to whole cents with llround, so sums and equalities below compare integers and
        // not drifting doubles.
        auto centavos = [](double x) { return std::llround(x * 100); };
        qint64 d = 0, g = 0, r = 0;
        for (int i = 0; i < b.RecordCount(); ++i) {
            d += centavos(b.valor(i, "GASTOS_D").num());
            g += centavos(b.valor(i, "GASTOS_G").num());
            r += centavos(b.valor(i, "GASTOS_R").num());
            // Per line, the global expense is the sum of its by-value and by-weight parts.
            QCOMPARE(centavos(b.valor(i, "GASTOS_G").num()),
                     centavos(b.valor(i, "Gastos_GV").num()) + centavos(b.valor(i, "Gastos_GP").num()));
            // Total expenses are direct plus global; the R (reference) amount is left out, since
            // it is shown but not costed.
            QCOMPARE(centavos(b.valor(i, "TOTAL_GASTOS").num()),
                     centavos(b.valor(i, "GASTOS_D").num()) + centavos(b.valor(i, "GASTOS_G").num()));
            // The new cost is the line's total plus its expenses, all in the apportionment's
            // currency.
            QCOMPARE(centavos(b.valor(i, "NUEVO_COSTO").num()),
                     centavos(b.valor(i, "TOTAL").num()) + centavos(b.valor(i, "TOTAL_GASTOS").num()));
            // The unit cost is the new cost per received unit converted at 7.75; the tolerance
            // allows for C_C being held to four places.
            const double cc = b.valor(i, "NUEVO_COSTO").num() / b.valor(i, "CANTIDAD_D").num() * 7.75;
            QVERIFY(qAbs(b.valor(i, "C_C").num() - cc) < 0.0001);
        }
        // Per expense type, sums Valor x Factor rounded to cents per expense row: the amount the
        // lines together must carry exactly.
        auto gasto = [&](const char* tipo) {
            return f.tabla(QStringLiteral("SELECT SUM(ROUND(Valor * Factor * 100)) FROM ProrrateosGastos "
                                          "WHERE IdProrrateo = 2 AND Tipo_Gasto = ?"), {QString::fromLatin1(tipo)})
                .valor(0, 0).entero();
        };
        // Each type lands whole across the lines: direct, global and reference cents all match
        // their expense rows.
        QCOMPARE(d, gasto("D"));
        QCOMPARE(g, gasto("G"));
        QCOMPARE(r, gasto("R"));
        // The first line: 150 in stock at the current cost, averaged with the
        // new (the received boxes counted once); the average is worked per
        // unit of the article, to four places.
        const double cantidad = b.valor(0, "CANTIDAD_D").num(), cc = b.valor(0, "C_C").num();
        const double ca = b.valor(0, "C_A").num();
        QCOMPARE(b.valor(0, "EXISTENCIA").num(), 150.0);
        QVERIFY(ca > 0);
        // Weighted average of the stock and the received units. For example, with ca 10, 50
        // received and cc 12: (150 x 10 + 50 x 12) / 200 = 10.50.
        QVERIFY(qAbs(b.valor(0, "C_P").num() - (150 * ca + cantidad * cc) / (150 + cantidad)) < 0.001);

        // Costed: a new expense changes nothing.
        const QString antes = f.tabla(QStringLiteral("SELECT group_concat(Nuevo_Costo) FROM ProrrateosDet WHERE IdProrrateo = 1")).valor(0, 0).str();
        f.tabla(QStringLiteral("INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, Valor, Factor) "
                               "VALUES (1, 'G', 'V', 999, 1)"));
        // A large expense followed by 'H' on the costed apportionment must leave its lines
        // untouched.
        Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), "H").p(QStringLiteral("NUMERO"), 1));
        QCOMPARE(f.tabla(QStringLiteral("SELECT group_concat(Nuevo_Costo) FROM ProrrateosDet WHERE IdProrrateo = 1")).valor(0, 0).str(), antes);
    }

    // ---------------------------------------------------------------- the list

    void estadosYBusqueda() {
        Fixture f;
        auto* w = f.abrir<frmMov_ProrrateosCon>(kLista);
        // The list opens on the in-process state, which shows apportionments 3 and 2.
        QCOMPARE(w->cbEstado->currentText(), QStringLiteral("P - En Proceso"));
        QCOMPARE(numeros(w->lvData), (QStringList{"3", "2"}));  // newest first
        // Column 4 joins an apportionment's order numbers with ", ".
        QCOMPARE(ListView::SubItem(w->lvData->Item(2), 4), QStringLiteral("01-2305, 01-2306"));
        QCOMPARE(ListView::SubItem(w->lvData->Item(2), 1), QStringLiteral("18-oct-2024"));
        estado(w, 3);
        QCOMPARE(numeros(w->lvData), (QStringList{"6", "5"}));
        QCOMPARE(ListView::SubItem(w->lvData->Item(1), 5), QStringLiteral("F"));
        // Each state change re-queries with OPCION 'A', the state letter and the current search
        // text.
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetProrrateos @OPCION='A', @ESTADO='F', @Busqueda=''"));
        estado(w, 2);
        // A fragment of an order number finds the apportionment that holds that order, here 1
        // under state C.
        buscar(w->Busqueda, QStringLiteral("2304"));  // an order number
        QCOMPARE(numeros(w->lvData), QStringList{"1"});
        // A quote in the search text is doubled in the command (see the next check), so the
        // literal stays one string and simply matches nothing.
        buscar(w->Busqueda, QStringLiteral("9'9"));
        QCOMPARE(w->lvData->ListItems(), 0);
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetProrrateos @OPCION='A', @ESTADO='C', @Busqueda='9''9'"));
        // Nothing selected: the actions do nothing.
        f.olvidarComandos();
        for (QPushButton* b : {w->cModificar, w->cEliminar, w->cExcel, w->cImprimir, w->Command1})
            QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(f.comandos().isEmpty());
        // With no row selected, the actions show no message boxes either.
        QVERIFY(f.seam.mensajes.isEmpty());
        // Widths kept per user; the untagged "Manejo" is not kept.
        w->lvData->setAnchoColumna(1, 1995);
        w->lvData->setAnchoColumna(5, 2985);
        // Closing and waiting for the unload makes the next abrir build a fresh window that reads
        // the stored widths.
        w->close();
        QVERIFY(descargada(kLista));
        w = f.abrir<frmMov_ProrrateosCon>(kLista);
        QCOMPARE(w->lvData->AnchoColumna(1), 1995);
        QCOMPARE(w->lvData->AnchoColumna(5), 1440);
    }

    void eliminar() {
        Fixture f;
        // The list opens in state P with apportionment 3 selected first, which is why the prompt
        // names 3.
        auto* w = f.abrir<frmMov_ProrrateosCon>(kLista);
        // No: nothing deleted, the list read again.
        f.seam.respuestas.enqueue(MsgResult::No);
        f.olvidarComandos();
        QTest::mouseClick(w->cEliminar, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.value(0).texto, QStringLiteral("Desea eliminar el prorrateo 3 ?"));
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("Eliminar?"));
        // On No, the only command sent is the list re-read.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetProrrateos @OPCION='A', @ESTADO='P', @Busqueda=''"});
        // Yes: deleted, and its order may be apportioned again.
        f.seam.respuestas.enqueue(MsgResult::Yes);
        QTest::mouseClick(w->cEliminar, Qt::LeftButton);
        // The deletion goes through OPCION 'R' with the selected number.
        QVERIFY(f.comandos().contains("Exec ruxSetProrrateos @Opcion='R', @IdProrrateo=3"));
        QCOMPARE(numeros(w->lvData), QStringList{"2"});
        // The deletion also empties the detail, order and expense rows of apportionment 3.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM ProrrateosDet WHERE IdProrrateo = 3") +
                     cuenta(f, "SELECT COUNT(*) FROM ProrrateosOrdenes WHERE IdProrrateo = 3") +
                     cuenta(f, "SELECT COUNT(*) FROM ProrrateosGastos WHERE IdProrrateo = 3"), 0);
        // Order 1107 appears again among supplier SHENZHEN's orders open to apportioning, so
        // deleting 3 released it.
        const Recordset libres = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("OPCION"), "I").p(QStringLiteral("NOMPROV"), "SHENZHEN"));
        bool libre = false;
        for (int i = 0; i < libres.RecordCount(); ++i) libre |= libres.valor(i, "NUMERO").entero() == 1107;
        QVERIFY(libre);
        // Costed and pre-costed: refused with the server's text; the row stays.
        for (const auto& [i, texto] : {std::pair{2, "EL PRORRATEO 1 YA FUE COSTEADO; NO SE PUEDE ELIMINAR"},
                                       std::pair{1, "EL PRORRATEO 4 YA FUE PRE COSTEADO; NO SE PUEDE ELIMINAR"}}) {
            estado(w, i);
            // Cleared each pass, so message 0 is the confirmation and message 1 is the server's
            // refusal.
            f.seam.limpiar();
            f.seam.respuestas.enqueue(MsgResult::Yes);
            QTest::mouseClick(w->cEliminar, Qt::LeftButton);
            QCOMPARE(f.seam.textos().value(1), QString::fromLatin1(texto));
            QCOMPARE(f.seam.mensajes.value(1).titulo, QStringLiteral("Error"));
            QCOMPARE(f.seam.mensajes.value(1).icono, MsgIcon::Critical);
            QCOMPARE(w->lvData->ListItems(), 1);
        }
        // Both refused apportionments still exist after the attempts.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM Prorrateos WHERE IdProrrateo IN (1, 4)"), 2);
    }

    // "Excel": 'H', then the lines from their first column at A1.
    void excel() {
        Fixture f;
        auto* w = f.abrir<frmMov_ProrrateosCon>(kLista);
        // Searching for the order text narrows the list to apportionment 2, so "Excel" acts on it.
        buscar(w->Busqueda, QStringLiteral("01-2305"));
        QCOMPARE(numeros(w->lvData), QStringList{"2"});
        f.olvidarComandos();
        // "Excel" re-spreads with 'H' before reading the lines with 'B', so the sheet always
        // carries current figures.
        QTest::mouseClick(w->cExcel, Qt::LeftButton);
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxSetProrrateos @OPCION='H', @NUMERO=2",
                                            "Exec ruxGetProrrateos @OPCION='B', @NUMERO=2"}));
        QCOMPARE(f.seam.documentos.size(), 1);
        const office::Filas hoja = office::leerHoja(f.seam.documentos.value(0));
        // Row 0 of the sheet holds the column names, with IDTABLA in column 0 and NUEVO_COSTO in
        // column 13.
        QCOMPARE(office::celda(hoja, 0, 0).toString(), QStringLiteral("IDTABLA"));
        QCOMPARE(office::celda(hoja, 0, 13).toString(), QStringLiteral("NUEVO_COSTO"));
        const Recordset b = f.tabla(QStringLiteral("SELECT Nuevo_Costo, Total_Gastos FROM ProrrateosDet WHERE IdProrrateo = 2 ORDER BY IdTabla"));
        // One sheet row per line, plus the header row.
        QCOMPARE(hoja.size(), b.RecordCount() + 1);
        // Guarantees apportionment 2 has spread expenses, so the cell checks below compare real
        // figures.
        QVERIFY(b.valor(0, 1).num() > 0);
        QCOMPARE(office::celda(hoja, 1, 13).toDouble(), b.valor(0, 0).num());
        QCOMPARE(office::celda(hoja, 1, 12).toDouble(), b.valor(0, 1).num());
    }

    // ---------------------------------------------------------------- creation

    void crearDeDosMonedas() {
        Fixture f;
        frmMov_ProrrateosCon* lista = nullptr;
        auto* s = seleccion(f, &lista);
        // The list is disabled while the selection is open; it is re-enabled once the creation
        // finishes.
        QVERIFY(!lista->isEnabled());
        // Upper case as typed; the orders found with the first one's lines.
        QTest::keyClicks(s->Consulta, QStringLiteral("aceitunas"));
        // Typed text is turned to upper case as it is entered.
        QCOMPARE(s->Consulta->text(), QStringLiteral("ACEITUNAS"));
        // A search that finds a single order also loads that order's lines with OPCION 'D'.
        QTest::keyClick(s->Consulta, Qt::Key_Return);
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='D', @NUMERO=1110"));
        QCOMPARE(numeros(s->lvCab), QStringList{"1110"});
        QCOMPARE(s->lvDet->ListItems(), 2);
        // Nothing ticked.
        QTest::mouseClick(s->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"Debe seleccionar al menos una orden a prorratear"});
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("ERROR"));
        QVERIFY(!Ventanas::cargada(kTasas));
        // Ticking a row selects it and shows its lines.
        buscar(s->Consulta, QString());
        // The item is kept so the check below can confirm that ticking also selected it.
        QTreeWidgetItem* usd = s->lvCab->FindItem(QStringLiteral("1109"));
        marcar(s->lvCab, QStringLiteral("1109"));
        QCOMPARE(s->lvCab->selectedItem(), usd);
        QCOMPARE(s->lvDet->ListItems(), 3);
        // Ticking loads that order's lines with 'D', replacing those of 1110.
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetOrdenesCompra @OPCION='D', @NUMERO=1109"));

        auto* t = tasas(s, {"1109", "1110"});
        QVERIFY(t);
        QCOMPARE(t->lMoneda->text(), QStringLiteral("USD   - DOLARES"));
        // One header row plus GTQ and EUR; USD, the base currency shown in lMoneda, gets no row.
        QCOMPARE(t->vsData->Rows(), 3);  // GTQ and EUR
        QCOMPARE(t->vsData->ColWidth(5), 15);
        QCOMPARE(t->vsData->ColWidth(6), 15);
        const int eur = filaDe(t->vsData, QStringLiteral("EUR")), gtq = filaDe(t->vsData, QStringLiteral("GTQ"));
        // The currency name cannot be edited.
        t->vsData->Select(eur, 2);
        t->vsData->EditCell();
        QVERIFY(!t->vsData->viewport()->findChild<QLineEdit*>());
        f.olvidarComandos();
        // Typing a rate in column 4 asks the server for both directions: USD to EUR at 0.8 gives
        // 1.25 (column 5) and EUR to USD gives 0.8 (column 6).
        escribirCelda(t->vsData, eur, 4, QStringLiteral("0.8"));
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxGetTasas @DE='USD', @A='EUR', @TASA=0.8, @OPCION='E'",
                                            "Exec ruxGetTasas @DE='EUR', @A='USD', @TASA=0.8, @OPCION='E'"}));
        QCOMPARE(t->vsData->TextMatrix(eur, 5), QStringLiteral("1.25"));
        QCOMPARE(t->vsData->TextMatrix(eur, 6), QStringLiteral("0.8"));
        // A rate missing: refused; the rate typed stays.
        f.seam.limpiar();
        // GTQ still has no rate, so the creation is refused and the typed EUR rate is kept.
        QTest::mouseClick(t->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"Debe ingresar una tasa para cada moneda"});
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("Error"));
        QCOMPARE(t->vsData->TextMatrix(eur, 4), QStringLiteral("0.8"));
        escribirCelda(t->vsData, gtq, 4, QStringLiteral("7.5"));

        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(t->btActualizar, Qt::LeftButton);
        // The newest apportionment number, which the confirmation message must name.
        const qint64 n = f.tabla(QStringLiteral("SELECT MAX(IdProrrateo) FROM Prorrateos")).valor(0, 0).entero();
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("SE GENERO EL PRORRATEO NUMERO: %1").arg(n)});
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("INFO"));
        const QString N = QString::number(n);
        // 'A' creates the apportionment; a 'Q' per currency stores the rate with FACTOR1 = 1/rate
        // (1/7.5 = 0.1333333333) and FACTOR2 = rate; a 'B' per order follows, with the EUR order
        // 1110 at factor 1.25 and 1109 at 1.
        QCOMPARE(f.comandos().mid(0, 5),
                 (QStringList{"Exec ruxSetProrrateos @OPCION='A'",
                              "Exec ruxSetProrrateos @OPCION='Q', @MON1='USD', @MON2='GTQ', @NUMERO=" + N +
                                  ", @TASA=7.5, @FACTOR1=0.1333333333, @FACTOR2=7.5",
                              "Exec ruxSetProrrateos @OPCION='Q', @MON1='USD', @MON2='EUR', @NUMERO=" + N +
                                  ", @TASA=0.8, @FACTOR1=1.25, @FACTOR2=0.8",
                              "Exec ruxSetProrrateos @OPCION='B', @NUMERO=" + N +
                                  ", @ORDEN=1110, @TASA=0.8, @FACTOR=1.25, @IDUSUARIO='ana', @IDMONEDA='USD', @MANEJO='N'",
                              "Exec ruxSetProrrateos @OPCION='B', @NUMERO=" + N +
                                  ", @ORDEN=1109, @TASA=1, @FACTOR=1, @IDUSUARIO='ana', @IDMONEDA='USD', @MANEJO='N'"}));
        // Both creation windows unload and the list is active again, with the new apportionment
        // first.
        QVERIFY(descargada(kTasas));
        QVERIFY(descargada(kSeleccion));
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        QCOMPARE(numeros(lista->lvData).value(0), N);
        QCOMPARE(ListView::SubItem(lista->lvData->Item(1), 4), QStringLiteral("01-2310, 01-2309"));
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM ProrrateosTasas WHERE IdProrrateo = " + N), 2);
        // Five lines in all: three from 1109 and two from 1110.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM ProrrateosDet WHERE IdProrrateo = " + N), 5);
        // Its lines handed to a workbook carry the spread figures.
        f.tabla(QStringLiteral("INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, Valor, Factor) "
                               "VALUES (?, 'G', 'P', 100, 1)"), {n});
        QTest::mouseClick(lista->cExcel, Qt::LeftButton);
        const office::Filas hoja = office::leerHoja(f.seam.documentos.value(0));
        // The header row plus the five lines.
        QCOMPARE(hoja.size(), 6);
        double gastos = 0;
        for (int r = 1; r < hoja.size(); ++r) gastos += office::celda(hoja, r, 12).toDouble();
        // Column 12 across the lines adds up to exactly 10,000 cents, the whole expense.
        QCOMPARE(std::llround(gastos * 100), 10000);
        // A EUR line: its price stays in euros, its total in dollars.
        const Recordset e = f.tabla(QStringLiteral("SELECT Precio, Cantidad_D, Total FROM ProrrateosDet WHERE IdProrrateo = ? AND NumeroOrden = 1110 ORDER BY IdTabla"), {n});
        // The price stays in euros while the total is in dollars: for example, 400 x 18.40 =
        // 7,360.00 EUR x 1.25 = 9,200.00 USD.
        QCOMPARE(e.valor(0, 0).num(), 18.4);
        QVERIFY(qAbs(e.valor(0, 2).num() - 9200) < 0.005);
    }

    // Refusals before anything is written, and a failure half-way undone.
    void crearRechazos() {
        Fixture f;
        // Rows counted before the attempts, to prove that none of the refusals wrote anything.
        const int antes = cuenta(f, "SELECT COUNT(*) FROM Prorrateos");
        // Moves order 1112 to MXN, a currency with no row in the rates grid.
        f.tabla(QStringLiteral("UPDATE ORDEN_COMPRA SET IDMONEDA = 'MXN' WHERE NUMERO = 1112"));
        auto* s = seleccion(f);
        auto* t = tasas(s, {"1109", "1112"});
        escribirCelda(t->vsData, filaDe(t->vsData, QStringLiteral("GTQ")), 4, QStringLiteral("7.5"));
        // A negative rate is refused the same way as a missing one.
        escribirCelda(t->vsData, filaDe(t->vsData, QStringLiteral("EUR")), 4, QStringLiteral("-0.8"));
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(t->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"Debe ingresar una tasa para cada moneda"});
        escribirCelda(t->vsData, filaDe(t->vsData, QStringLiteral("EUR")), 4, QStringLiteral("0.8"));
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(t->btActualizar, Qt::LeftButton);
        // The MXN order is caught before any ruxSetProrrateos command is sent, so nothing is
        // created.
        QCOMPARE(f.seam.textos(), QStringList{"LA ORDEN 1112 ESTA EN MXN, QUE NO TIENE TASA"});
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetProrrateos")).isEmpty());
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM Prorrateos"), antes);

        // "Salir" goes back to the selection, read again without ticks.
        QTest::mouseClick(t->btRegresar, Qt::LeftButton);
        QVERIFY(descargada(kTasas));
        QVERIFY(esperarActiva(s));
        QVERIFY(!ListView::Checked(s->lvCab->FindItem(QStringLiteral("1109"))));

        // An order taken by another apportionment meanwhile: 'B' fails, the
        // new apportionment is taken away and the failure shown.
        t = tasas(s, {"1109"});
        for (const char* m : {"GTQ", "EUR"}) escribirCelda(t->vsData, filaDe(t->vsData, QString::fromLatin1(m)), 4, QStringLiteral("2"));
        // Links 1109 to apportionment 2 after it was ticked, so the 'B' for it fails on the
        // server.
        f.tabla(QStringLiteral("INSERT INTO ProrrateosOrdenes (IdProrrateo, Tipo, Numero) VALUES (2, 'O', 1109)"));
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(t->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("Error"));
        // After the failed 'B', the half-made apportionment is removed with 'R'.
        QVERIFY(f.comandos().last().startsWith("Exec ruxSetProrrateos @Opcion='R', @IdProrrateo="));
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM Prorrateos"), antes);
        // No rate rows are left behind for an apportionment that no longer exists.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM ProrrateosTasas WHERE IdProrrateo NOT IN (SELECT IdProrrateo FROM Prorrateos)"), 0);
        // The rates window stays open after the failure.
        QVERIFY(Ventanas::cargada(kTasas));
    }

    // From the settlement window's grid: '02', 'A', the rates, the settled
    // rows, then 'T' with the settlement number and normal handling.
    void desdeLiquidacion() {
        Fixture f;
        // Set to "F" for this test and put back to "N" at its end.
        FMode = QStringLiteral("F");
        // Registers a factory so that opening the settlement window's name builds the test window
        // with its fixed grid.
        Ventanas::registrar(QStringLiteral("frmMov_LiquidacionFiscal"), [] { return new LiquidacionPrueba; });
        auto* liq = f.abrir(QStringLiteral("frmMov_LiquidacionFiscal"));
        auto* t = Ventanas::obtener<frmMov_LiquidacionFiscalTasas>(QStringLiteral("frmMov_LiquidacionFiscalTasas"));
        // The rates window is opened as a child of the settlement window; the entries and
        // quantities it sends come from that window's grid.
        liq->AbrirHija(t);
        QVERIFY(esperarActiva(t));
        for (const char* m : {"GTQ", "EUR"}) escribirCelda(t->vsData, filaDe(t->vsData, QString::fromLatin1(m)), 4, QStringLiteral("2"));
        // Entry 41 holds what is settled; entry 43 less than the 7.5 asked.
        f.tabla(QStringLiteral("INSERT INTO ExistenciasFiscales (IdTabla, IdBodega, IdArticulo, Cantidad) "
                               "VALUES (41, '104', 'A1', 1250), (43, '104', 'A1', 5)"));
        f.olvidarComandos();
        f.seam.limpiar();
        QTest::mouseClick(t->btActualizar, Qt::LeftButton);
        const QString N = f.tabla(QStringLiteral("SELECT MAX(IdProrrateo) FROM Prorrateos")).valor(0, 0).str();
        const QStringList c = f.comandos();
        // The seven commands are '02', 'A', two 'Q', one '03' per non-zero grid row (41 and 43; 42
        // with 0 is skipped), and 'T'.
        QCOMPARE(c.size(), 7);
        QCOMPARE(c[0], QStringLiteral("Exec ruxGetFiscal @Opcion='02'"));
        QCOMPARE(c[1], QStringLiteral("Exec ruxSetProrrateos @OPCION='A'"));
        QVERIFY(c[2].startsWith("Exec ruxSetProrrateos @OPCION='Q'") && c[3].startsWith("Exec ruxSetProrrateos @OPCION='Q'"));
        QCOMPARE(c[4], QStringLiteral("Exec ruxGetFiscal @Opcion='03', @IdTabla=41, @Corre=1, @Mofis=1, @Cantidad=1250, @IdUsuario='ana'"));
        QCOMPARE(c[5], QStringLiteral("Exec ruxGetFiscal @Opcion='03', @IdTabla=43, @Corre=1, @Mofis=1, @Cantidad=7.5, @IdUsuario='ana'"));
        QCOMPARE(c[6], "Exec ruxSetProrrateos @OPCION='T', @NUMERO=" + N +
                           ", @ORDEN=1, @TASA=1, @FACTOR=1, @IDUSUARIO='ana', @IDMONEDA='USD', @MANEJO='N'");
        QCOMPARE(f.seam.textos(), QStringList{"SE GENERO EL PRORRATEO NUMERO: " + N});
        QVERIFY(descargada(QStringLiteral("frmMov_LiquidacionFiscalTasas")));
        QVERIFY(descargada(QStringLiteral("frmMov_LiquidacionFiscal")));
        // After a successful creation the settlement window closes with tag "E".
        QCOMPARE(LiquidacionPrueba::cerradaCon, QStringLiteral("E"));
        const Recordset p = f.tabla(QStringLiteral("SELECT Estado, MANEJO, IdMoneda FROM Prorrateos WHERE IdProrrateo = ?"), {N});
        // The new apportionment is in process ('P'), with handling 'N' and currency USD.
        QCOMPARE(p.valor(0, 0).str() + p.valor(0, 1).str() + p.valor(0, 2).str(), QStringLiteral("PNUSD"));
        // The settlement over the stock of its entry is refused.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM LiquidacionesFiscales WHERE Corre = 1"), 1);
        // The one settlement row is entry 41's; entry 43's 7.5 exceeds its stock of 5, so it is
        // not recorded.
        QCOMPARE(cuenta(f, "SELECT COUNT(*) FROM LiquidacionesFiscales WHERE Corre = 1 AND IdExistencia = 41"), 1);
        FMode = QStringLiteral("N");
    }
};

ORV_TEST(TestProrrateos)
#include "test_costing.moc"
