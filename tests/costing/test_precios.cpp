// The windows of the editor's lines as a buyer drives them over a stand-in
// of the apportionment editor: the final prices of one line and of every
// line (installation 23), the customs-declaration data of a line and the
// receiving warehouse.
#include <QApplication>
#include <QLineEdit>

#include "core/session.h"
#include "core/sistema.h"
#include "costing/precios.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "apoyo_prorrateos.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo_prorrateos;

namespace {

// What the editor hands to these windows: its number caption and its lines,
// closed by the blank row and the totals row ("A").
class EditorPrueba : public Ventana {
public:
    EditorPrueba() : Ventana(kEditorProrrateos) {
        Numero = new QLabel(this);
        Numero->setObjectName(QStringLiteral("Numero"));
        lvData = new ListView(QStringLiteral("lvData"), this);
        lvData->AgregarColumna(QStringLiteral("Id"), 1440);
        lvData->AgregarColumna(QStringLiteral("Articulo"), 1440);
        resize(600, 400);
    }
    // Fills the caption with the number and the list with that apportionment's detail rows in
    // IdTabla order. It then appends a blank row and a totals row, both keyed "A". Items are
    // 1-based: with three detail rows, items 1 to 3 are lines, 4 is the blank row and 5, which is
    // Item(ListItems()), is the totals row.
    void lineas(Fixture& f, int numero) {
        Numero->setText(QString::number(numero));
        // Cleared first so that filling the same window again replaces its rows instead of adding
        // to them.
        lvData->Clear();
        const Recordset rs = f.tabla(QStringLiteral("SELECT IdTabla, Articulo FROM ProrrateosDet WHERE IdProrrateo = ? ORDER BY IdTabla"),
                                     {numero});
        for (int r = 0; r < rs.RecordCount(); ++r) lvData->AgregarItem(rs.valor(r, 0).str(), {rs.valor(r, 1).str()});
        lvData->AgregarItem(QStringLiteral("A"), {QString()});
        lvData->AgregarItem(QStringLiteral("A"), {QStringLiteral("TOTALES")});
        // Item 1 is the first detail line, so every caller starts with a real line selected rather
        // than the blank or totals row.
        lvData->setSelectedItem(lvData->Item(1));
    }
    QLabel* Numero;
    ListView* lvData;
    bool cerrado = false;

protected:
    // Records the close so bodegaSinGrabar can show that leaving the warehouse window did not
    // close the editor.
    void AlCerrar() override { cerrado = true; }
};

// Registers the factory on every call, opens the window through the fixture and loads the lines of
// the given apportionment, so callers get the editor with its first line selected.
EditorPrueba* editor(Fixture& f, int numero) {
    Ventanas::registrar(kEditorProrrateos, [] { return new EditorPrueba; });
    auto* ed = f.abrir<EditorPrueba>(kEditorProrrateos);
    ed->lineas(f, numero);
    return ed;
}

// Fetches the child window by class name, opens it over the editor and waits until it is active,
// so the key and mouse events that follow reach it.
template <class T>
T* hija(EditorPrueba* ed, const QString& clase, const QString& tag = QString()) {
    auto* w = Ventanas::obtener<T>(clase);
    // Only a null QString means no tag; an empty but non-null string would still overwrite Tag.
    // Callers pass a line id for the declaration window and an apportionment number for the
    // warehouse window.
    if (!tag.isNull()) w->Tag = tag;
    ed->AbrirHija(w);
    esperarActiva(w);
    return w;
}

// Types into a cell as a user does; false when the edit did not start.
bool escribir(Grid* g, int fila, int col, const QString& texto) {
    // The grid gets focus first so that EditCell and the typed keys go to it rather than to
    // whichever widget last had focus.
    g->setFocus();
    g->Select(fila, col);
    g->EditCell();
    auto* e = g->viewport()->findChild<QLineEdit*>();
    // No line edit after EditCell means the grid refused to edit that cell; preciosDeUnaLinea
    // relies on this for the suggested-price column.
    if (!e) return false;
    // Selecting all and deleting first means an empty texto really leaves the cell blank, which
    // the refused-input loop needs.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    // Success means the cell editor went away within 2000 ms after Return, that is, the grid
    // committed or rejected the value and closed the edit.
    return QTest::qWaitFor([g] { return !g->viewport()->findChild<QLineEdit*>(); }, 2000);
}

// Reads Precio_F straight from the table rather than from any grid, so it shows what was actually
// stored; it assumes the row exists.
double precioFinal(Fixture& f, const QString& idTabla) {
    return f.tabla(QStringLiteral("SELECT Precio_F FROM ProrrateosPrecios WHERE IdTabla = ?"), {idTabla}).valor(0, 0).num();
}

// Two decimals with grouping, the form the declaration window shows unit costs in; for example,
// 1234.5 becomes "1,234.50".
QString montos(double x) { return FormatoNumero(x, QStringLiteral("##,##0.00")); }

// Leaves a field as the user does, with Tab.
void salir(QLineEdit* campo) {
    // Focus goes to the field first so the Tab leaves that field and fires its leave handling.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Tab);
}

// Replaces the whole text but stays in the field, so nothing is validated until salir, a Return or
// a button click moves focus away.
void teclear(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

}  // namespace

// Each test builds its own Fixture. init and cleanup unload every window, so no child or editor
// window carries over between tests.
class TestPreciosProrrateo : public QObject {
    Q_OBJECT
private slots:
    // Windows another test left loaded (the real editor) never stand in for
    // the editor of these tests.
    void init() { Ventanas::descargarTodas(); }
    // IdCliente is global state set to 23 by todasLasLineas; resetting it keeps later tests from
    // running as that installation.
    void cleanup() {
        Ventanas::descargarTodas();
        IdCliente = 0;
    }

    // F10 on a line: its presentations; only the final price is edited, and
    // an accepted price is stored at once.
    void preciosDeUnaLinea() {
        Fixture f;
        auto* ed = editor(f, 2);
        // The Id column of the selected first line is the IdTabla the window must query. The item
        // count is taken now to prove that closing leaves the editor's list untouched.
        const QString linea = ListView::SubItem(ed->lvData->Item(1), 0);
        const int lineas = ed->lvData->ListItems();
        // Forgets earlier commands so the next comparison sees only what opening the window
        // issues.
        f.olvidarComandos();
        auto* w = hija<frmMov_ProrrateosPre>(ed, QStringLiteral("frmMov_ProrrateosPre"));
        // While the child is open the editor is disabled; Esc later re-enables it.
        QVERIFY(!ed->isEnabled());
        // Opening issues exactly one query, option 'H', with the apportionment number and the
        // selected line.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetProrrateos @OPCION='H', @NUMERO=2, @IDTABLA=") + linea});
        const Recordset filas = f.tabla(QStringLiteral("SELECT pp.IdTabla, p.Descripcion, pp.Precio_S FROM ProrrateosPrecios pp "
                                                       "JOIN Presentaciones p ON p.IdPresentacion = pp.IdPresentacion "
                                                       "WHERE IdDetalle = ? ORDER BY pp.IdTabla"),
                                        {linea});
        QVERIFY(filas.RecordCount() >= 2);  // an oil with its two presentations
        Grid* g = w->vsData;
        // One heading row plus one row per presentation of the line.
        QCOMPARE(g->Rows(), filas.RecordCount() + 1);
        QCOMPARE(g->TextMatrix(0, 8), QStringLiteral("Precio Final"));
        QCOMPARE(g->TextMatrix(1, 3), filas.valor(0, 1).str());
        // TextoMostrado gives the displayed form of the suggested price, "#,###.##", rather than
        // the raw cell value.
        QCOMPARE(g->TextoMostrado(1, 7), FormatoNumero(filas.valor(0, 2).num(), QStringLiteral("#,###.##")));
        QVERIFY(g->ColHidden(1) && g->ColHidden(2));

        // The suggested price is not edited.
        f.olvidarComandos();
        // Column 7 opens no editor, so escribir returns false and no command is recorded.
        QVERIFY(!escribir(g, 1, 7, QStringLiteral("5")));
        QVERIFY(f.comandos().isEmpty());

        const QString id = filas.valor(0, 0).str();
        // Typed with a thousands separator and a trailing zero; the command carries the plain
        // number 1250.5, and that value is what gets stored.
        QVERIFY(escribir(g, 1, 8, QStringLiteral("1,250.50")));
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetProrrateos @IDTABLA=") + id +
                                           QStringLiteral(", @PRECIO=1250.5, @OPCION='I'")});
        QCOMPARE(precioFinal(f, id), 1250.5);

        // Cleared, zero or not a number: refused, the cell takes back its value.
        for (const QString& malo : {QString(), QStringLiteral("0"), QStringLiteral("abc")}) {
            f.olvidarComandos();
            // Clears captured messages so each pass sees only its own.
            f.seam.limpiar();
            QVERIFY(escribir(g, 1, 8, malo));
            QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Ingrese un precio valido")});
            QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("Error"));
            QCOMPARE(g->TextMatrix(1, 8), QStringLiteral("1,250.50"));
            QVERIFY(f.comandos().isEmpty());
        }
        QCOMPARE(precioFinal(f, id), 1250.5);

        // Esc closes it; the editor is usable again and keeps its lines.
        QTest::keyClick(g, Qt::Key_Escape);
        // Esc on the grid unloads the window; the editor comes back enabled with the same number
        // of rows.
        QVERIFY(descargada(QStringLiteral("frmMov_ProrrateosPre")));
        QVERIFY(ed->isEnabled());
        QCOMPARE(ed->lvData->ListItems(), lineas);
    }

    // The totals row: both windows close at once, without a query.
    void filaDeTotales() {
        // Both price windows are checked with the totals row selected. Each pass has its own
        // Fixture and ends by unloading everything, so the second pass opens a fresh editor.
        for (const char* clase : {"frmMov_ProrrateosPre", "frmMov_ProrrateosPre2"}) {
            Fixture f;
            auto* ed = editor(f, 2);
            ed->lvData->setSelectedItem(ed->lvData->Item(ed->lvData->ListItems()));
            f.olvidarComandos();
            auto* w = Ventanas::obtener(QString::fromLatin1(clase));
            // AbrirHija is called directly instead of hija, because the window unloads at once and
            // waiting for it to become active would fail.
            ed->AbrirHija(w);
            QVERIFY(descargada(QString::fromLatin1(clase)));
            QVERIFY(f.comandos().isEmpty());
            QVERIFY(ed->isEnabled());
            Ventanas::descargarTodas();
        }
    }

    // Installation 23: every line's presentations, the marking of the higher
    // price and the expense percentage.
    void todasLasLineas() {
        Fixture f;
        // Installation 23 is what this test exercises; cleanup sets it back to 0.
        IdCliente = 23;
        // Ordered by line and then by IdTabla, the order the test expects the grid rows in: row 1
        // is ids[0] and the last row is the last id.
        const Recordset ids = f.tabla(QStringLiteral("SELECT IdTabla FROM ProrrateosPrecios WHERE IdProrrateo = 2 ORDER BY IdDetalle, IdTabla"));
        QVERIFY(ids.RecordCount() >= 3);
        // Current 10 against suggested 12, then 12 against 10, then equal.
        const double precios[3][2] = {{10, 12}, {12, 10}, {11, 11}};
        for (int i = 0; i < 3; ++i)
            f.tabla(QStringLiteral("UPDATE ProrrateosPrecios SET Precio_A = ?, Precio_S = ? WHERE IdTabla = ?"),
                    {precios[i][0], precios[i][1], ids.valor(i, 0).str()});
        auto* ed = editor(f, 2);
        f.olvidarComandos();
        auto* w = hija<frmMov_ProrrateosPre2>(ed, QStringLiteral("frmMov_ProrrateosPre2"));
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetProrrateos @OPCION='08', @NUMERO=2")});
        Grid* g = w->vsData;
        QCOMPARE(g->Rows(), ids.RecordCount() + 1);
        QCOMPARE(g->Cols(), 13);
        QCOMPARE(w->Producto->text(), QStringLiteral("DATOS EXPRESADOS EN MONEDA LOCAL"));
        const QColor rojo = vbColor(0xC0C0FF);
        auto fondo = [g](int r, int c) { return g->Cell(PropCelda::BackColor, r, c).value<QColor>(); };
        // The higher price is marked: row 1 (10 against 12) marks column 11, row 2 (12 against 10)
        // marks column 9, and row 3 (11 against 11) marks neither.
        QCOMPARE(fondo(1, 11), rojo);
        QVERIFY(fondo(1, 9) != rojo);
        QCOMPARE(fondo(2, 9), rojo);
        QVERIFY(fondo(2, 11) != rojo);
        QVERIFY(fondo(3, 9) != rojo && fondo(3, 11) != rojo);
        // Column 3 holds the presentation's Ean here, where the single-line window shows its
        // description.
        QCOMPARE(g->TextMatrix(1, 3), f.tabla(QStringLiteral("SELECT p.Ean FROM ProrrateosPrecios pp JOIN Presentaciones p "
                                                             "ON p.IdPresentacion = pp.IdPresentacion WHERE pp.IdTabla = ?"),
                                              {ids.valor(0, 0).str()}).valor(0, 0).str());
        QVERIFY(g->ColHidden(10));

        // The percentage covers the whole apportionment, sum of expenses over sum of totals times
        // 100. For example, 150 over 1000 is shown as "GASTOS 15.0000%".
        const Recordset t = f.tabla(QStringLiteral("SELECT SUM(Total_Gastos) / SUM(Total) * 100 FROM ProrrateosDet WHERE IdProrrateo = 2"));
        // A nonzero percentage keeps the text check from passing on an empty result.
        QVERIFY(t.valor(0, 0).num() > 0);
        QCOMPARE(w->PG->text(), QStringLiteral("GASTOS ") + FormatoNumero(t.valor(0, 0).num(), QStringLiteral("##,##0.0000")) +
                                    QStringLiteral("%"));

        // The final price of the last row is column 12.
        const int ultima = g->Rows() - 1;
        f.olvidarComandos();
        // Writing column 12 of the last row stores the price of the last id, which confirms that
        // rows follow the ids order.
        QVERIFY(escribir(g, ultima, 12, QStringLiteral("99.9")));
        QCOMPARE(precioFinal(f, ids.valor(ids.RecordCount() - 1, 0).str()), 99.9);

        // The grid follows the window.
        w->resize(tw(12000), tw(6000));
        // QTRY waits because the widths change only once the resize is processed; the grid and PG
        // follow the window width less the same margin.
        QTRY_COMPARE(g->width(), tw(12000) - tw(435));
        QCOMPARE(w->PG->width(), tw(12000) - tw(435));
    }

    // A costed apportionment keeps its prices whatever 'I' is sent.
    void preciosDeUnCosteado() {
        Fixture f;
        // Apportionment 1 is the costed one, as datosDuaRechazados shows by its refusal text.
        const QString id = f.tabla(QStringLiteral("SELECT MIN(IdTabla) FROM ProrrateosPrecios WHERE IdProrrateo = 1")).valor(0, 0).str();
        const double antes = precioFinal(f, id);
        // The procedure is called directly, bypassing any window checks, so the result shows that
        // the stored procedure itself keeps the price.
        Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("IDTABLA"), id.toLongLong()).p(QStringLiteral("PRECIO"), 5.0).p(QStringLiteral("OPCION"), "I"));
        // Compared with the value read before the call, so the check holds whatever price the seed
        // data has.
        QCOMPARE(precioFinal(f, id), antes);
    }

    // ---------------------------------------------------------------- declaration data

    void datosDua() {
        Fixture f;
        auto* ed = editor(f, 4);  // pre-costed, fiscal
        const QString linea = ListView::SubItem(ed->lvData->Item(1), 0);
        f.olvidarComandos();
        // The tag is the line id, which the window sends as @IdTabla in its load query.
        auto* w = hija<frmMov_ProrrateosCan>(ed, QStringLiteral("frmMov_ProrrateosCan"), linea);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetProrrateos @Opcion='03', @IdTabla=") + linea});
        QCOMPARE(w->DuaLinea->text(), QStringLiteral("1"));
        QCOMPARE(w->Margen->text(), QStringLiteral("35.00"));

        // The declared cost gives the unit costs: over the quantity, and in
        // dollars at the apportionment's rate of the local currency.
        const Recordset l = f.tabla(QStringLiteral("SELECT d.Cantidad_D, t.Tasa FROM ProrrateosDet d JOIN ProrrateosTasas t "
                                                   "ON t.IdProrrateo = d.IdProrrateo AND t.Mon2 = 'GTQ' WHERE d.IdTabla = ?"),
                                    {linea});
        f.olvidarComandos();
        teclear(w->CostoDUA, QStringLiteral("1,500.5"));
        QTest::keyClick(w->CostoDUA, Qt::Key_Return);  // Enter moves on as Tab
        // Leaving the cost field sends option '06' with the plain number, the separator removed.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetProrrateos @Opcion='06', @IdTabla=") + linea +
                                           QStringLiteral(", @CostoDUA=1500.5")});
        QCOMPARE(w->CostoDUA->text(), QStringLiteral("1,500.50"));
        // Local unit cost is the declared cost over the quantity, and dollars are that over the
        // rate. For example, 1500.5 over 50 units is 30.01, and at a rate of 7.5 that is about
        // 4.00.
        const double local = 1500.5 / l.valor(0, 0).num();
        QCOMPARE(w->CostoSATLcl->text(), montos(local));
        QCOMPARE(w->CostoSatUS->text(), montos(local / l.valor(0, 1).num()));

        // A heading that does not exist: its text, the focus stays; typed
        // apostrophes travel as they are.
        f.seam.limpiar();
        // The message quotes the heading exactly as typed, apostrophe included, and focus is put
        // back in the field.
        teclear(w->IdArancel, QStringLiteral("99.99'X"));
        salir(w->IdArancel);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("LA PARTIDA 99.99'X NO EXISTE")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->IdArancel));
        // "Grabar" runs the rule again and stops there.
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("LA PARTIDA 99.99'X NO EXISTE")});
        // No '02' command means the store was never attempted.
        QVERIFY(f.comandosCon(QStringLiteral("'02'")).isEmpty());

        // Cleared: no call, and "Grabar" asks for a heading.
        f.seam.limpiar();
        f.olvidarComandos();
        // A cleared heading sends no lookup and resets the field's Tag to "0", which Grabar treats
        // as no heading.
        teclear(w->IdArancel, QString());
        salir(w->IdArancel);
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(orv::Tag(w->IdArancel), QStringLiteral("0"));
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Debe seleccionar una partida arancelaria")});

        // A known heading, then the store with the apostrophe as typed.
        teclear(w->IdArancel, QStringLiteral("1507.90.00"));
        salir(w->IdArancel);
        // A known heading's Tag becomes its id, 3, which is what gets stored as IdArancel.
        QCOMPARE(orv::Tag(w->IdArancel), QStringLiteral("3"));
        teclear(w->DescripcionProveedor, QStringLiteral("PASTA O'BRIEN"));
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QVERIFY(f.seam.textos().isEmpty());
        const QStringList guardado = f.comandosCon(QStringLiteral("ruxSetProrrateos"));
        QCOMPARE(guardado.size(), 1);
        // The margin loaded as "35.00" is sent as 35.
        QVERIFY(guardado[0].startsWith(QStringLiteral("Exec ruxSetProrrateos @OPCION='02', @IdTabla=") + linea +
                                       QStringLiteral(", @DuaLinea=1, @CostoDUA=1500.5")));
        // The apostrophe is doubled inside the quoted literal of the command, while the table
        // keeps the text with a single apostrophe.
        QVERIFY(guardado[0].contains(QStringLiteral("@Margen=35, @DescripcionProveedor='PASTA O''BRIEN', @IdUsuario='ana'")));
        // A successful store closes the window and re-enables the editor.
        QVERIFY(descargada(QStringLiteral("frmMov_ProrrateosCan")));
        QVERIFY(ed->isEnabled());
        const Recordset d = f.tabla(QStringLiteral("SELECT CostoDua, IdArancel, Partida, DescripcionProveedor FROM ProrrateosDet WHERE IdTabla = ?"),
                                    {linea});
        QCOMPARE(d.valor(0, 0).num(), 1500.5);
        QCOMPARE(d.valor(0, 1).entero(), qint64(3));
        QCOMPARE(d.valor(0, 2).str(), QStringLiteral("1507.90.00"));
        QCOMPARE(d.valor(0, 3).str(), QStringLiteral("PASTA O'BRIEN"));
    }

    // The four checks of "Grabar", in their order, each storing nothing.
    void datosDuaIncompletos_data() {
        // Each row fills all four inputs, yet only the first failing check speaks. The "linea 0"
        // row fails every check but shows only the line message, which proves the checks stop at
        // the first failure. Their order is line, cost, heading, margin.
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("margen");
        QTest::addColumn<bool>("partida");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin linea") << "" << "100" << "10" << true << "Seleccione el numero de Linea en DUA";
        QTest::newRow("linea 0") << "0" << "" << "0" << false << "Seleccione el numero de Linea en DUA";
        QTest::newRow("sin costo") << "4" << "0" << "10" << true << "Ingrese el Costo que Aparece en la DUA";
        QTest::newRow("sin partida") << "4" << "100" << "10" << false << "Debe seleccionar una partida arancelaria";
        QTest::newRow("margen 0") << "4" << "100" << "0.00" << true << "El margen no puede ser CERO";
    }
    void datosDuaIncompletos() {
        QFETCH(QString, linea);
        QFETCH(QString, costo);
        QFETCH(QString, margen);
        QFETCH(bool, partida);
        QFETCH(QString, mensaje);
        Fixture f;
        auto* ed = editor(f, 4);
        // The second line is used, with its id as the tag.
        auto* w = hija<frmMov_ProrrateosCan>(ed, QStringLiteral("frmMov_ProrrateosCan"), ListView::SubItem(ed->lvData->Item(2), 0));
        teclear(w->DuaLinea, linea);
        teclear(w->CostoDUA, costo);
        teclear(w->Margen, margen);
        // salir runs the heading lookup, so the field's Tag is set or reset before Grabar reads
        // it.
        teclear(w->IdArancel, partida ? QStringLiteral("1507.90.00") : QString());
        salir(w->IdArancel);
        f.seam.limpiar();
        f.olvidarComandos();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetProrrateos")).isEmpty());
        // A refused store leaves the window loaded.
        QVERIFY(Ventanas::cargada(QStringLiteral("frmMov_ProrrateosCan")));
    }

    // A costed apportionment refuses the store: its text, the window stays
    // with the values typed; "Salir" closes it.
    void datosDuaRechazados() {
        Fixture f;
        auto* ed = editor(f, 1);
        auto* w = hija<frmMov_ProrrateosCan>(ed, QStringLiteral("frmMov_ProrrateosCan"), ListView::SubItem(ed->lvData->Item(1), 0));
        // The loaded declaration data lets the costed check be the one that refuses.
        QVERIFY(ValNumero(w->CostoDUA->text()) > 0);  // demo declaration data
        teclear(w->Margen, QStringLiteral("40"));
        f.seam.limpiar();
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("EL PRORRATEO 1 YA FUE COSTEADO; NO SE PUEDE MODIFICAR")});
        // The typed margin stays as typed; the refusal does not reload the fields.
        QCOMPARE(w->Margen->text(), QStringLiteral("40"));
        QTest::mouseClick(w->btRegresar, Qt::LeftButton);
        QVERIFY(descargada(QStringLiteral("frmMov_ProrrateosCan")));
        QVERIFY(ed->isEnabled());
    }

    // ---------------------------------------------------------------- receiving warehouse

    void bodegaDeIngreso() {
        Fixture f;
        auto* ed = editor(f, 2);
        f.olvidarComandos();
        // The tag here is the apportionment number.
        auto* w = hija<frmMov_ProrrateosBodega>(ed, QStringLiteral("frmMov_ProrrateosBodega"), QStringLiteral("2"));
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetBodegas @OPCION='K'")});
        QVERIFY(w->lvData->ListItems() > 0);
        // The first listed warehouse is the one Grabar stores; the test selects nothing.
        const QString bodega = ListView::SubItem(w->lvData->Item(1), 0);
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxSetProrrateos @Opcion='S', @IdBodega='") + bodega +
                                      QStringLiteral("', @IdProrrateo=2, @IdUsuario='ana'")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdBodega FROM Prorrateos WHERE IdProrrateo = 2")).valor(0, 0).str(), bodega);
        QVERIFY(descargada(QStringLiteral("frmMov_ProrrateosBodega")));
        // Storing the warehouse unloads the warehouse window and the editor too.
        QVERIFY(descargada(kEditorProrrateos));
    }

    void bodegaSinGrabar() {
        Fixture f;
        // Deactivating every warehouse of type 'T' leaves the list empty.
        f.tabla(QStringLiteral("UPDATE Bodegas SET Activo = 0 WHERE Tipo = 'T'"));
        auto* ed = editor(f, 2);
        auto* w = hija<frmMov_ProrrateosBodega>(ed, QStringLiteral("frmMov_ProrrateosBodega"), QStringLiteral("2"));
        QCOMPARE(w->lvData->ListItems(), 0);
        f.olvidarComandos();
        // With no warehouse listed, Grabar sends nothing.
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        QVERIFY(f.comandos().isEmpty());
        QTest::mouseClick(w->btRegresar, Qt::LeftButton);
        QVERIFY(descargada(QStringLiteral("frmMov_ProrrateosBodega")));
        // Regresar closes only this window; the editor stays loaded and enabled, its AlCerrar is
        // never called, and IdBodega stays null.
        QVERIFY(Ventanas::cargada(kEditorProrrateos));
        QVERIFY(ed->isEnabled() && !ed->cerrado);
        QVERIFY(f.tabla(QStringLiteral("SELECT IdBodega FROM Prorrateos WHERE IdProrrateo = 2")).valor(0, 0).esNulo());
    }
};

ORV_TEST(TestPreciosProrrateo)
#include "test_precios.moc"
