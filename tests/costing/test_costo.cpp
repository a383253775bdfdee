// Landed cost to the cent: each rule of the apportionment and costing steps
// on a small import worked out by hand, and the demo import as a buyer
// apportions and costs it, before and after a partial receipt, against a hand
// computation.
//
// The small imports are order 01-2312 (USD) with the lines each test gives
// it, in an apportionment whose quetzal rate is 8.00, so that a dollar of new
// cost is Q8.00.
#include <QApplication>
#include <cmath>

#include "core/session.h"
#include "costing/arMov_Prorrateos.h"
#include "costing/editor.h"
#include "costing/prorrateos.h"
#include "costing/registrar.h"
#include "platform/db/conexion.h"
#include "apoyo_prorrateos.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo_prorrateos;

namespace {


Command set(const char* opcion) { return Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), opcion); }

struct LineaOrden {
    QString articulo;
    int presentacion;
    double cantidad, precio;
    QVariant recibida;  // posted by a receipt; null while nothing is
};

// A drill (40002) comes in units; detergent (30001) in boxes of 12.
LineaOrden taladro(double cantidad, double precio, QVariant recibida = {}) {
    return {QStringLiteral("40002"), 18, cantidad, precio, recibida};
}
LineaOrden detergente(double cantidad, double precio, QVariant recibida = {}) {
    return {QStringLiteral("30001"), 13, cantidad, precio, recibida};
}

// Order 01-2312 with these lines, in a new apportionment in process; its
// number.
qint64 importacion(Fixture& f, const QList<LineaOrden>& lineas) {
    f.tabla(QStringLiteral("DELETE FROM ORDEN_COMPRA_DET WHERE NUMERO = 1112"));
    for (const LineaOrden& l : lineas)
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, "
                               "CANTIDAD, PRECIO, CANTIDAD_RECIBIDA) SELECT 1112, p.IdArticulo, p.IdPresentacion, "
                               "a.Descripcion, p.Descripcion, ?, ?, ? FROM Presentaciones p JOIN Articulos a "
                               "ON a.IdArticulo = p.IdArticulo WHERE p.IdPresentacion = ?"),
                {l.cantidad, l.precio, l.recibida, l.presentacion});
    const qint64 n = Ejecutar(set("A")).valor(0, "CORRE").entero();
    Ejecutar(set("Q").p("MON1", "USD").p("MON2", "GTQ").p("NUMERO", n).p("TASA", 8).p("FACTOR1", 0.125).p("FACTOR2", 8));
    Ejecutar(set("B").p("NUMERO", n).p("ORDEN", 1112).p("TASA", 1).p("FACTOR", 1).p("IDUSUARIO", "ana")
                 .p("IDMONEDA", "USD").p("MANEJO", "N"));
    return n;
}

// An expense in dollars: global ('G', by value) or direct ('D') to a line.
void gasto(Fixture& f, qint64 n, const QString& tipo, double valor, QVariant linea = {}) {
    f.tabla(QStringLiteral("INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, IdGasto, IdMoneda, Valor, "
                           "Tasa, Factor, IdAfecta) VALUES (?, ?, 'V', 1, 'USD', ?, 1, 1, ?)"),
            {n, tipo, valor, linea});
}

void prorratear(qint64 n) { Ejecutar(set("H").p("NUMERO", n)); }
QString precostear(qint64 n) { return Ejecutar(set("L").p("NUMERO", n).p("IDUSUARIO", "ana")).valor(0, "ERRDESC").str(); }
QString costear(qint64 n) { return Ejecutar(set("M").p("IdProrrateo", n).p("IdUsuario", "ana")).valor(0, "Error").str(); }
Recordset lineas(qint64 n) {
    return Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos")).p(QStringLiteral("OPCION"), "B").p(QStringLiteral("NUMERO"), n));
}
double costoActual(Fixture& f, const char* articulo) {
    return f.tabla(QStringLiteral("SELECT CostoActual FROM Articulos WHERE IdArticulo = ?"), {QString::fromLatin1(articulo)})
        .valor(0, 0).num();
}
QString estado(Fixture& f, qint64 n) {
    return f.tabla(QStringLiteral("SELECT Estado FROM Prorrateos WHERE IdProrrateo = ?"), {n}).valor(0, 0).str();
}

void clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The demo apportionment 3 from the list, under a state (0 P, 1 T).
frmMov_ProrrateosData* abrirDemo(Fixture& f, int filtro) {
    auto* lista = f.abrir<frmMov_ProrrateosCon>(kLista);
    lista->cbEstado->setCurrentIndex(filtro);
    if (filtro == 0 && ListView::SubItem(lista->lvData->selectedItem(), 0) != QLatin1String("3")) return nullptr;
    lista->lvData->setSelectedItem(lista->lvData->FindItem(QStringLiteral("3")));
    clic(lista->cModificar);
    auto* w = dynamic_cast<frmMov_ProrrateosData*>(Ventanas::cargada(kEditor));
    return w && esperarActiva(w) ? w : nullptr;
}

// A receipt of order 01-2307 through the receipts' procedures: released,
// each line split into a new lot into warehouse 101 (the part received) and
// 104 (the rest), the receipt recorded and only the movement of 101 posted.
void ingresoParcial(Fixture& f, const QList<double>& recibido) {
    auto ok = [](const Recordset& r, const char* columna) {
        const QString e = r.tieneColumna(QString::fromLatin1(columna)) ? r.valor(0, columna).str() : QString();
        QVERIFY2(e.isEmpty() || e == QLatin1String("0"), qPrintable(e));
    };
    Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra")).p("OPCION", "I").p("TAG", "Lb").p("NUMERO", 1107)
                 .p("IDUSUARIO", "ana"));
    const Recordset d = f.tabla(QStringLiteral("SELECT IDTABLA, IDARTICULO, CANTIDAD FROM ORDEN_COMPRA_DET WHERE NUMERO = 1107 "
                                               "ORDER BY IDTABLA"));
    QCOMPARE(d.RecordCount(), recibido.size());
    QHash<QString, qint64> lotes;
    for (int i = 0; i < d.RecordCount(); ++i) {
        const QString articulo = d.valor(i, 1).str();
        if (!lotes.contains(articulo)) {
            const Recordset l = Ejecutar(Command::proc(QStringLiteral("ruxSetLotes")).p("Opcion", "01")
                                             .p("IdArticulo", articulo).p("Numero_Lote", "OC2307-" + articulo));
            ok(l, "Error");
            lotes.insert(articulo, l.valor(0, "IdLote").entero());
        }
        const double resto = d.valor(i, 2).num() - recibido[i];
        for (const auto& [bodega, cantidad] : {std::pair{"101", recibido[i]}, std::pair{"104", resto}}) {
            if (cantidad <= 0) continue;
            ok(Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra")).p("OPCION", "M").p("IDSOURCE", d.valor(i, 0).entero())
                            .p("CANTIDAD", cantidad).p("IDBODEGA", bodega).p("IDLOTE", lotes.value(articulo))),
               "Error");
        }
    }
    const Recordset m = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra")).p("OPCION", "L").p("NUMERO", 1107)
                                     .p("IDUSUARIO", "ana"));
    ok(m, "ERROR");
    for (int i = 0; i < m.RecordCount(); ++i)
        if (m.valor(i, "IDBODEGA").str() == QLatin1String("101"))
            ok(Ejecutar(Command::proc(QStringLiteral("ruxSetMovInvDet")).p("IDMOVIMIENTO", m.valor(i, "IDMOVIMIENTO").entero())
                            .p("NUMERO", 1107).p("IDBODEGA", "101")),
               "ERROR");
}

// A line of the demo import as the editor shows it: received quantity,
// direct, global and reference expenses, new cost, stock counted, purchase
// and average unit costs.
struct Cifras {
    const char *cantidad, *directos, *globales, *referencia, *nuevo, *existencia, *compra, *promedio;
};

QStringList mostradas(ListView* lv, int fila) {
    QTreeWidgetItem* it = lv->Item(fila);
    QStringList out;
    for (int c : {5, 9, 10, 11, 13, 14, 16, 17}) out << ListView::SubItem(it, c);
    return out;
}

// The demo import's lines before any receipt (the hand computation below).
const QList<Cifras> kAntesDelIngreso = {
    {"450.00", "0.00", "2,004.99", "349.13", "6,774.99", "18.00", "116.6804", "115.3320"},
    {"90.00", "0.00", "129.47", "182.80", "2,626.97", "0.00", "226.2113", "245.5788"},
    {"30.00", "200.00", "45.54", "68.07", "1,175.54", "0.00", "303.6812", "245.5788"}};

QStringList esperadas(const Cifras& c) {
    return {QString::fromLatin1(c.cantidad), QString::fromLatin1(c.directos),   QString::fromLatin1(c.globales),
            QString::fromLatin1(c.referencia), QString::fromLatin1(c.nuevo),    QString::fromLatin1(c.existencia),
            QString::fromLatin1(c.compra),   QString::fromLatin1(c.promedio)};
}

}  // namespace

Q_DECLARE_METATYPE(Cifras)

class TestCostoAlCentavo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        Ventanas::descargarTodas();
        RegistrarVentanasCosting();
    }

    // An article on two lines takes the cost of both, weighed by quantity,
    // averaged with its stock counted once. 100 drills at $9.6875 and 300 at
    // $19.375 cost Q77.50 and Q155.00 a unit (x 8.00); together
    // (100 x 77.50 + 300 x 155.00) / 400 = 54,250.00 / 400 = Q135.625. With
    // 200 in stock at Q100.00: (20,000.00 + 54,250.00) / 600 = Q123.75.
    void articuloEnDosLineas_data() {
        QTest::addColumn<double>("existencia");
        QTest::addColumn<double>("promedio");
        QTest::newRow("no stock") << 0.0 << 135.625;
        QTest::newRow("200 in stock at 100.00") << 200.0 << 123.75;
    }
    void articuloEnDosLineas() {
        QFETCH(double, existencia);
        QFETCH(double, promedio);
        Fixture f;
        f.tabla(QStringLiteral("UPDATE Articulos SET CostoActual = 100 WHERE IdArticulo = '40002'"));
        f.tabla(QStringLiteral("DELETE FROM ExistenciasLotes WHERE IdArticulo = '40002'"));
        if (existencia > 0)
            f.tabla(QStringLiteral("INSERT INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad) "
                                   "VALUES ('101', '40002', 18, 1, ?)"), {existencia});
        const qint64 n = importacion(f, {taladro(100, 9.6875), taladro(300, 19.375)});
        prorratear(n);
        const Recordset b = lineas(n);
        QCOMPARE(b.valor(0, "C_C").num(), 77.5);
        QCOMPARE(b.valor(1, "C_C").num(), 155.0);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(b.valor(i, "C_P").num(), promedio);
            QCOMPARE(b.valor(i, "EXISTENCIA").num(), existencia);
        }
        QCOMPARE(costear(n), QString());
        QCOMPARE(costoActual(f, "40002"), promedio);
    }

    // The received quantity is read again by every step until the costing:
    // 100 drills at $10.00 with $200.00 of freight cost (1,000.00 + 200.00)
    // / 100 x 8 = Q96.00 a unit; once 80 are posted, (800.00 + 200.00) / 80
    // x 8 = Q100.00, and that is the cost the costing gives.
    void recibidoLeidoDeNuevo() {
        Fixture f;
        f.tabla(QStringLiteral("DELETE FROM ExistenciasLotes WHERE IdArticulo = '40002'"));
        const qint64 n = importacion(f, {taladro(100, 10)});
        gasto(f, n, QStringLiteral("G"), 200);
        prorratear(n);
        QCOMPARE(lineas(n).valor(0, "C_C").num(), 96.0);
        // The receipt posts 80 into the stock and on the order line.
        f.tabla(QStringLiteral("UPDATE ORDEN_COMPRA_DET SET CANTIDAD_RECIBIDA = 80 WHERE NUMERO = 1112"));
        f.tabla(QStringLiteral("INSERT INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad) "
                               "VALUES ('101', '40002', 18, 1, 80)"));
        prorratear(n);
        const Recordset b = lineas(n);
        QCOMPARE(b.valor(0, "CANTIDAD_D").num(), 80.0);
        QCOMPARE(b.valor(0, "PESO").num(), 180.0);  // 80 x 2.25 kg
        QCOMPARE(b.valor(0, "TOTAL").num(), 800.0);
        QCOMPARE(b.valor(0, "NUEVO_COSTO").num(), 1000.0);
        QCOMPARE(b.valor(0, "C_C").num(), 100.0);
        QCOMPARE(b.valor(0, "EXISTENCIA").num(), 0.0);  // the 80 count once, at their new cost
        QCOMPARE(costear(n), QString());
        QCOMPARE(costoActual(f, "40002"), 100.0);
    }

    // An expense without a rate or factor stops the costing as it stops the
    // pre-costing (a fiscal apportionment has no pre-costing step).
    void gastoSinTasa_data() {
        QTest::addColumn<QString>("columna");
        QTest::newRow("factor 0") << "Factor";
        QTest::newRow("rate 0") << "Tasa";
    }
    void gastoSinTasa() {
        QFETCH(QString, columna);
        Fixture f;
        const qint64 n = importacion(f, {taladro(10, 10)});
        gasto(f, n, QStringLiteral("G"), 50);
        f.tabla(QStringLiteral("UPDATE ProrrateosGastos SET IdMoneda = 'EUR', %1 = 0 WHERE IdProrrateo = ?").arg(columna), {n});
        const QString texto = QStringLiteral("EL GASTO FLETE MARITIMO (EUR) DEL PRORRATEO %1 NO TIENE TASA DE CAMBIO, NO SE PUEDE ").arg(n);
        QCOMPARE(costear(n), texto + QStringLiteral("COSTEAR"));
        QCOMPARE(precostear(n), texto + QStringLiteral("PRE COSTEAR"));
        QCOMPARE(estado(f, n), QStringLiteral("P"));
    }

    // A line that received nothing and carries an expense refuses the
    // costing, naming the line: no cost would take the expense up. A line
    // left out of a posted receipt received nothing.
    void gastoEnLineaSinRecibir_data() {
        QTest::addColumn<QVariant>("recibida");
        QTest::newRow("left out of the receipt") << QVariant();
        QTest::newRow("received 0") << QVariant(0.0);
    }
    void gastoEnLineaSinRecibir() {
        QFETCH(QVariant, recibida);
        Fixture f;
        const qint64 n = importacion(f, {taladro(100, 10, 100.0), detergente(10, 50, recibida)});
        const qint64 segunda = f.tabla(QStringLiteral("SELECT MAX(IdTabla) FROM ProrrateosDet WHERE IdProrrateo = ?"), {n})
                                   .valor(0, 0).entero();
        gasto(f, n, QStringLiteral("D"), 50, segunda);
        prorratear(n);
        const Recordset b = lineas(n);
        QCOMPARE(b.valor(1, "CANTIDAD_D").num(), 0.0);
        QCOMPARE(b.valor(1, "NUEVO_COSTO").num(), 50.0);
        const QString texto =
            QStringLiteral("LA LINEA 30001 CAJA 12 X 1 KG DE LA ORDEN 01-2312 NO TIENE CANTIDAD RECIBIDA Y TIENE GASTOS POR "
                           "50.00, NO SE PUEDE ");
        QCOMPARE(costear(n), texto + QStringLiteral("COSTEAR"));
        QCOMPARE(precostear(n), texto + QStringLiteral("PRE COSTEAR"));
        QCOMPARE(estado(f, n), QStringLiteral("P"));
        // On the received line the expense is taken up.
        f.tabla(QStringLiteral("UPDATE ProrrateosGastos SET IdAfecta = ? WHERE IdProrrateo = ?"), {segunda - 1, n});
        QCOMPARE(costear(n), QString());
        QCOMPARE(costoActual(f, "40002"), 84.0);  // (1,000.00 + 50.00) / 100 x 8
    }

    // Without a rate for the sale currency no new cost is given, and the
    // pre-costing and costing say which currency lacks it.
    void monedaDeVentaSinTasa() {
        Fixture f;
        const qint64 n = importacion(f, {taladro(10, 10)});
        f.tabla(QStringLiteral("DELETE FROM ProrrateosTasas WHERE IdProrrateo = ?"), {n});
        prorratear(n);
        QCOMPARE(lineas(n).valor(0, "C_C").num(), 0.0);
        const QString texto = QStringLiteral("LA MONEDA DE VENTA GTQ NO TIENE TASA DE CAMBIO EN EL PRORRATEO %1, NO SE PUEDE ").arg(n);
        QCOMPARE(costear(n), texto + QStringLiteral("COSTEAR"));
        QCOMPARE(precostear(n), texto + QStringLiteral("PRE COSTEAR"));
        QCOMPARE(costoActual(f, "40002"), 213.675);
    }

    // After the costing the price rows and the printout keep the cost the
    // article had before: Q213.675 a drill, while the new one is $10.00 x 8.
    void costoAnteriorTrasCostear() {
        Fixture f;
        f.tabla(QStringLiteral("DELETE FROM ExistenciasLotes WHERE IdArticulo = '40002'"));
        const qint64 n = importacion(f, {taladro(10, 10)});
        prorratear(n);
        QCOMPARE(costear(n), QString());
        QCOMPARE(costoActual(f, "40002"), 80.0);
        const qint64 linea = lineas(n).valor(0, "IDTABLA").entero();
        const Recordset q = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos")).p("OPCION", "Q").p("NUMERO", n)
                                         .p("IDORIGEN", linea));
        QCOMPARE(q.RecordCount(), 2);  // the drill's two presentations, a unit each
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(q.valor(i, "C_A").num(), 213.675);
            QCOMPARE(q.valor(i, "C_P").num(), 80.0);
        }
        arMov_ProrrateosNormal r;
        LlenarProrrateo(r, n, QString());
        const report::Document& doc = r.run();
        QCOMPARE(doc.texts(QStringLiteral("Field4")).count(QStringLiteral("213.68")), 2);  // "COSTO ANTERIOR" of each row
        QCOMPARE(doc.texts(QStringLiteral("Field28")), QStringList{"213.6750"});
        QCOMPARE(doc.texts(QStringLiteral("Field35")), QStringList{"80.0000"});
    }

    // The demo import as a buyer finds it on a fresh start: apportionment 3,
    // the first of the list, order 01-2307 in dollars, quetzales at 7.75:
    //   L1 450 boxes of detergent (12 x 1 kg, 12.4 kg) at $10.60 = 4,770.00, 5,580.0 kg
    //   L2  90 drills (2.25 kg) at $27.75 = 2,497.50, 202.5 kg
    //   L3  30 drills at $31.00 = 930.00, 67.5 kg
    // Expenses: freight $1,980.00 by weight; customs agent Q1,550.00 / 7.75 =
    // $200.00 by value; duties Q4,650.00 / 7.75 = $600.00 by value (reference:
    // shown, not costed); inspection EUR 186.00 / 0.93 = $200.00 direct to L3.
    // Stock before: 18 boxes of detergent (216 units at Q6.8017), no drills
    // (Q213.675 each).
    //
    // Before any receipt the lines take the ordered quantities:
    //   freight: 198,000 c x 5,580 / 5,850 = 188,861.54, x 202.5 / 5,850 = 6,853.85,
    //     x 67.5 / 5,850 = 2,284.62 -> 188,861 + 6,853 + 2,284 = 197,998; the two
    //     cents left to .85 (L2) and .62 (L3): 1,888.61, 68.54, 22.85
    //   agent: 20,000 c x 4,770 / 8,197.50 = 11,637.69, x 2,497.50 / .. = 6,093.32,
    //     x 930 / .. = 2,268.98 -> 19,998; cents to .98 (L3), .69 (L1): 116.38, 60.93, 22.69
    //   duties: 600.00 the same way: 349.13, 182.80, 68.07
    //   new cost: L1 4,770.00 + 116.38 + 1,888.61 = 6,774.99; L2 2,497.50 + 60.93 +
    //     68.54 = 2,626.97; L3 930.00 + 200.00 + 22.69 + 22.85 = 1,175.54
    //   a unit in quetzales: L1 6,774.99 x 7.75 / 450 = 116.6804 a box;
    //     L2 2,626.97 x 7.75 / 90 = 226.2113; L3 1,175.54 x 7.75 / 30 = 303.6812
    //   detergent: (216 x 6.8017 + 6,774.99 x 7.75) / (216 + 5,400) = 53,975.3397 /
    //     5,616 = Q9.6110 a unit, 115.3320 a box
    //   drills: (2,626.97 + 1,175.54) x 7.75 / 120 = 29,469.4525 / 120 = Q245.5788
    //
    // After a partial receipt of 360 boxes, 90 and 20 drills (the rest waits in
    // another warehouse, not posted): values 3,816.00, 2,497.50, 620.00
    // (6,933.50); weights 4,464.0, 202.5, 45.0 kg (4,711.5)
    //   freight: 187,598.84, 8,510.04, 1,891.12 -> one cent to .84: 1,875.99, 85.10, 18.91
    //   agent: 11,007.43, 7,204.15, 1,788.42 -> 110.08, 72.04, 17.88
    //   duties: 330.22, 216.13, 53.65
    //   new cost: L1 3,816.00 + 110.08 + 1,875.99 = 5,802.07; L2 2,497.50 + 72.04 +
    //     85.10 = 2,654.64; L3 620.00 + 200.00 + 17.88 + 18.91 = 856.79
    //   a unit: L1 5,802.07 x 7.75 / 360 = 124.9057; L2 2,654.64 x 7.75 / 90 =
    //     228.5940; L3 856.79 x 7.75 / 20 = 332.0061
    //   detergent: the stock is now 378 boxes, of which 360 are the receipt's:
    //     (216 x 6.8017 + 5,802.07 x 7.75) / (216 + 4,320) = 46,435.2097 / 4,536 =
    //     Q10.2370 a unit, 122.8440 a box
    //   drills: (2,654.64 + 856.79) x 7.75 / 110 = 27,213.5825 / 110 = Q247.3962
    void importacionDelDemo_data() {
        QTest::addColumn<QList<double>>("recibido");  // empty: no receipt
        QTest::addColumn<QList<Cifras>>("cifras");
        QTest::addColumn<double>("detergente");
        QTest::addColumn<double>("taladro");
        QTest::newRow("before any receipt") << QList<double>{} << kAntesDelIngreso << 9.611 << 245.5788;
        QTest::newRow("after a partial receipt")
            << QList<double>{360, 90, 20}
            << QList<Cifras>{{"360.00", "0.00", "1,986.07", "330.22", "5,802.07", "18.00", "124.9057", "122.8440"},
                             {"90.00", "0.00", "157.14", "216.13", "2,654.64", "0.00", "228.5940", "247.3962"},
                             {"20.00", "200.00", "36.79", "53.65", "856.79", "0.00", "332.0061", "247.3962"}}
            << 10.237 << 247.3962;
    }
    void importacionDelDemo() {
        QFETCH(QList<double>, recibido);
        QFETCH(QList<Cifras>, cifras);
        QFETCH(double, detergente);
        QFETCH(double, taladro);
        Fixture f;
        // What the hand computation starts from.
        QCOMPARE(costoActual(f, "30001"), 6.8017);
        QCOMPARE(costoActual(f, "40002"), 213.675);
        QCOMPARE(f.tabla(QStringLiteral("SELECT SUM(e.Cantidad * p.Factor) FROM ExistenciasLotes e JOIN Presentaciones p "
                                        "ON p.IdPresentacion = e.IdPresentacion WHERE p.IdArticulo = '30001'")).valor(0, 0).num(),
                 216.0);
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ExistenciasLotes WHERE IdArticulo = '40002'")).valor(0, 0).entero(), 0);

        // The first apportionment of the list: apportioned and pre-costed.
        auto* w = abrirDemo(f, 0);
        QVERIFY(w);
        clic(w->cProrratear);
        for (int i = 0; i < kAntesDelIngreso.size(); ++i)
            QCOMPARE(mostradas(w->lvData, i + 1), esperadas(kAntesDelIngreso[i]));
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w->cPreCosteo);
        QCOMPARE(f.seam.textos().value(1), QStringLiteral("EL PRORRATEO 3 FUE PRE COSTEADO EXITOSAMENTE"));
        QVERIFY(descargada(kEditor));

        if (!recibido.isEmpty()) ingresoParcial(f, recibido);

        // Found under "T - Pre Costeado", apportioned again and costed.
        w = abrirDemo(f, 1);
        QVERIFY(w);
        clic(w->cProrratear);
        for (int i = 0; i < cifras.size(); ++i) QCOMPARE(mostradas(w->lvData, i + 1), esperadas(cifras[i]));
        f.seam.limpiar();
        f.seam.respuestas.enqueue(MsgResult::Yes);
        clic(w->cCosteo);
        QCOMPARE(f.seam.textos(), (QStringList{"El Costeo sera finalizado, no se podran efectuar mas cambios",
                                               "PRORRATEO FINALIZADO EXITOSAMENTE"}));
        QVERIFY(descargada(kEditor));
        QCOMPARE(estado(f, 3), QStringLiteral("C"));
        QCOMPARE(costoActual(f, "30001"), detergente);
        QCOMPARE(costoActual(f, "40002"), taladro);
        // The detergent's price row keeps the box's previous cost, 6.8017 x 12.
        const qint64 l1 = lineas(3).valor(0, "IDTABLA").entero();
        const Recordset q = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos")).p("OPCION", "Q").p("NUMERO", 3)
                                         .p("IDORIGEN", l1));
        QCOMPARE(q.valor(0, "C_A").num(), 81.6204);
        QCOMPARE(q.valor(0, "C_P").num(), std::round(detergente * 12 * 10000) / 10000);
    }
};

ORV_TEST(TestCostoAlCentavo)
#include "test_costo.moc"
