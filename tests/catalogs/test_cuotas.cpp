// Article quotas: the list, the editor with its order types, the articles
// of a quota, and the quota check of the order lines that follows the
// quota's state and order types.
#include <QCheckBox>
#include <QLabel>

#include "apoyo.h"
#include "catalogs/frmCat_Cuotas.h"
#include "platform/base/valnumero.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Opens the quota list through the fixture; the lista test shows that opening alone sends the '01'
// read, so the grid is filled before any key is pressed.
frmCat_ArticulosCuotasCon* Lista(Fixture& f) {
    return f.abrir<frmCat_ArticulosCuotasCon>(QStringLiteral("frmCat_ArticulosCuotasCon"));
}

// Row 0 is the heading, so a row is selected in column 2 only when fila is above 0; with the
// default the current row stays, which is what "N" needs. The result is whatever window Activa
// finds, and callers check it with QVERIFY.
frmCat_ArticulosCuotasData* Editor(frmCat_ArticulosCuotasCon* w, const QString& clave, int fila = 0) {
    if (fila > 0) w->vsData->Select(fila, 2);
    w->Toolbar1->Pulsar(clave);
    return Activa<frmCat_ArticulosCuotasData>(QStringLiteral("frmCat_ArticulosCuotasData"));
}

// Looks the quota id up in hidden column 1 and returns that row's index, which the callers pass to
// Select and TextMatrix.
int Fila(frmCat_ArticulosCuotasCon* w, const QString& id) { return w->vsData->FindRow(id, 1); }


}  // namespace

class TestCuotas : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function, so each one starts from a fresh installation and no
    // test depends on another's writes.
    void init() { Instalacion(); }

    // Every quota with its amount, order types and state; the id hidden;
    // "Eliminar" does nothing; an empty list opens nothing.
    void lista() {
        Fixture f;
        auto* w = Lista(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Coutas Maximas de Importacion/Compras"));
        // Exactly one command, the '01' read, goes out when the list opens.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetArticulosCuotas @Opcion='01'"});
        // Rows() includes the heading row, hence the minus one against the table count.
        QCOMPARE(w->vsData->Rows() - 1, f.tabla(QStringLiteral("SELECT COUNT(*) FROM ArticulosCuotas")).valor(0, 0).entero());
        QVERIFY(w->vsData->ColHidden(1));
        const int r = Fila(w, QStringLiteral("2"));
        QCOMPARE(w->vsData->TextMatrix(r, 2), QStringLiteral("CONTINGENTE LECHE EN POLVO 2024"));
        // TextoMostrado reads the text as displayed, so this checks the grid's number format, not
        // the stored value.
        QCOMPARE(w->vsData->TextoMostrado(r, 3), QStringLiteral("12,000."));
        QCOMPARE(w->vsData->TextMatrix(r, 4), QStringLiteral("E,L"));
        QCOMPARE(w->vsData->TextMatrix(Fila(w, QStringLiteral("3")), 5), QStringLiteral("I"));
        QCOMPARE(w->Toolbar1->Boton(QStringLiteral("S"))->toolTip(), QStringLiteral("Menu Princupal"));
        // "E" on this list must not open anything or disable the list.
        w->Toolbar1->Pulsar(QStringLiteral("E"));
        QVERIFY(w->isEnabled());
        w->close();

        // With the table emptied, the reopened list holds only its heading row, and neither "M"
        // nor "A" may open a window on it.
        f.tabla(QStringLiteral("DELETE FROM ArticulosCuotas"));
        w = Lista(f);
        QCOMPARE(w->vsData->Rows(), 1);
        for (const char* clave : {"M", "A"}) w->Toolbar1->Pulsar(QLatin1String(clave));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArticulosCuotasData")));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArticulosCuotasArt")));
    }

    // Each row is one save attempt from a new editor: an empty mensaje means the save succeeds,
    // and tipos is the order-type string expected in the write, empty when no write may go out.
    void comprobaciones_data() {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("cuota");
        QTest::addColumn<QList<int>>("clics");  // the order-type boxes clicked, in order
        QTest::addColumn<QString>("mensaje");   // empty: saved
        QTest::addColumn<QString>("tipos");     // the order types sent
        // A two-character description, an empty amount and "0.00" are all refused before anything
        // is sent; the last two give the same zero message.
        QTest::newRow("descripcion de 2") << "ab" << "10" << QList<int>{0} << "Ingrese una descripcion válida" << "";
        QTest::newRow("cuota vacia") << "abc" << "" << QList<int>{0} << "La cuota no puede ser CERO" << "";
        QTest::newRow("cuota cero") << "abc" << "0.00" << QList<int>{0} << "La cuota no puede ser CERO" << "";
        QTest::newRow("sin tipo") << "abc" << "10" << QList<int>{} << "Debe seleccionar al menos un tipo de orden de compra" << "";
        // The types string follows the box index, not the click order: box 2 then box 0 gives
        // "I,L", and clicks 1, 2, 0 on the next row give "I,E,L", so boxes 0, 1 and 2 stand for I,
        // E and L.
        QTest::newRow("L y luego I") << "abc" << "10.5" << QList<int>{2, 0} << "" << "I,L";
        // The apostrophe in the description checks that the write quotes it through
        // Command::literal.
        QTest::newRow("los tres") << "Cuota d'Prueba" << "7" << QList<int>{1, 2, 0} << "" << "I,E,L";
        // The duplicate description, differing only in case, passes the local checks, so the write
        // with "E" is sent and the refusal comes back from the server.
        QTest::newRow("descripcion en uso") << "contingente arroz 2024" << "7" << QList<int>{1} << "Ya existe una cuota con esa descripcion"
                                            << "E";
    }
    void comprobaciones() {
        QFETCH(QString, descripcion);
        QFETCH(QString, cuota);
        QFETCH(QList<int>, clics);
        QFETCH(QString, mensaje);
        QFETCH(QString, tipos);
        Fixture f;
        auto* w = Lista(f);
        auto* ed = Editor(w, QStringLiteral("N"));
        QVERIFY(ed);
        // The list stays disabled while its editor is open.
        QVERIFY(!w->isEnabled());
        Escribir(Caja(ed, "Descripcion"), descripcion);
        Escribir(Caja(ed, "Cuota"), cuota);
        // Real mouse clicks near the left edge at mid-height toggle each box through its own event
        // handling, as a user's click would.
        for (int i : clics) QTest::mouseClick(ed->chkOrden[i], Qt::LeftButton, {}, QPoint(4, ed->chkOrden[i]->height() / 2));
        // Commands sent before the save are dropped so that only the save's own commands are
        // compared.
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // Only writes are kept; the list's reread after a save is left out of this comparison.
        const QStringList escritos = f.comandosCon(QStringLiteral("ruxSetArticulosCuotas"));
        if (tipos.isEmpty()) {
            QVERIFY(escritos.isEmpty());
        } else {
            // A new quota is sent with Estado 'I' and the amount exactly as typed, for example
            // 10.5.
            QCOMPARE(escritos, QStringList{QStringLiteral("Exec ruxSetArticulosCuotas @Opcion='01', @Descripcion=%1, @TipoOrden='%2', "
                                                          "@Estado='I', @Cuota=%3, @IdUsuario='ana'")
                                               .arg(Command::literal(descripcion), tipos, cuota)});
        }
        if (mensaje.isEmpty()) {
            QVERIFY(f.seam.mensajes.isEmpty());
            // QTRY polls until the editor is no longer loaded instead of expecting the unload at
            // once.
            QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArticulosCuotasData")));
            QVERIFY(esperarActiva(w));
            // The saved quota must appear in the reread list under its description in column 2.
            QVERIFY(w->vsData->FindRow(descripcion, 2) >= 1);
        } else {
            // A refusal shows exactly one message, titled "Error", and keeps the editor open.
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
            QVERIFY(ed->isVisible());
        }
    }

    // A stored quota: its types checked (a small letter too), the amount
    // formatted and sent without separators, "N/A" for a null audit column;
    // saved with '02', the list read again.
    void modifica() {
        Fixture f;
        f.tabla(QStringLiteral("UPDATE ArticulosCuotas SET TipoOrden = 'e,L' WHERE IdCuota = 1"));
        auto* w = Lista(f);
        auto* ed = Editor(w, QStringLiteral("M"), Fila(w, QStringLiteral("1")));
        QVERIFY(ed);
        // The editor's Tag holds the id of the quota it edits.
        QCOMPARE(ed->Tag, QStringLiteral("1"));
        QCOMPARE(Caja(ed, "Cuota")->text(), QStringLiteral("50,000.0000"));
        QVERIFY(!ed->chkOrden[0]->isChecked() && ed->chkOrden[1]->isChecked() && ed->chkOrden[2]->isChecked());
        QVERIFY(ed->Estado->isChecked());
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("N/A"));
        QCOMPARE(ed->FechaModifica->text(), QStringLiteral("N/A"));
        ed->Estado->setChecked(false);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // A modify sends the '02' write with @IdCuota and then the list's '01' read, in that
        // order.
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxSetArticulosCuotas @Opcion='02', @IdCuota=1, @Descripcion='CONTINGENTE ARROZ 2024', "
                                            "@TipoOrden='E,L', @Estado='I', @Cuota=50000, @IdUsuario='ana'",
                                            "Exec ruxGetArticulosCuotas @Opcion='01'"}));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArticulosCuotasData")));
        QVERIFY(esperarActiva(w));
        // Column 5 of the list holds the state letter.
        QCOMPARE(w->vsData->TextMatrix(Fila(w, QStringLiteral("1")), 5), QStringLiteral("I"));
        QCOMPARE(f.tabla(QStringLiteral("SELECT Activo FROM ArticulosCuotas WHERE IdCuota = 1")).valor(0, 0).entero(), 0);
    }

    // Articles of a quota: the lookup opens in "ATP" reading the quota from
    // this window's Tag; an article filed twice is refused; a delete asks.
    void articulos() {
        Fixture f;
        auto* w = Lista(f);
        // "A" works on the selected row, so quota 1 is selected first.
        w->vsData->Select(Fila(w, QStringLiteral("1")), 2);
        w->Toolbar1->Pulsar(QStringLiteral("A"));
        auto* art = Activa<frmCat_ArticulosCuotasArt>(QStringLiteral("frmCat_ArticulosCuotasArt"));
        QVERIFY(art);
        QVERIFY(!w->isEnabled());
        // The articles window carries the quota id in its Tag, taken from the selected row.
        QCOMPARE(art->Tag, QStringLiteral("1"));
        // Three rows are the heading and the two articles filed under quota 1.
        QCOMPARE(art->vsData->Rows(), 3);
        QCOMPARE(art->vsData->TextMatrix(1, 2), QStringLiteral("10001"));
        QVERIFY(!art->vsData->TextMatrix(1, 4).isEmpty());

        // "N" opens the shared lookup; the globals ModoConsulta, TipoConsulta and FormaOrigen
        // record the mode, the kind of lookup and the window that opened it.
        art->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* consulta = Activa(QStringLiteral("zConsultas"));
        QVERIFY(consulta);
        QCOMPARE(ModoConsulta.toUpper(), QStringLiteral("ATP"));
        QCOMPARE(TipoConsulta, short(13));
        QCOMPARE(FormaOrigen.data(), art);
        // filar sends the '03' filing the lookup would send for article 10005, reading the quota
        // id from FormaOrigen's Tag, and returns the reply's Error column, empty when the article
        // was filed.
        auto filar = [] {
            return Ejecutar(Command::proc(QStringLiteral("ruxSetArticulosCuotas"))
                                .p(QStringLiteral("Opcion"), QStringLiteral("03"))
                                .p(QStringLiteral("IdArticulo"), QStringLiteral("10005"))
                                .p(QStringLiteral("IdTipoArticulo"), 1)
                                .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                .p(QStringLiteral("IdCuota"), qint64(ValNumero(FormaOrigen->Tag))))[QStringLiteral("Error")]
                .str();
        };
        // The first filing is accepted; the second, for the same article, is refused with the
        // server's text.
        QVERIFY(filar().isEmpty());
        QVERIFY(filar().startsWith(QStringLiteral("El articulo 10005 ya esta incluido")));
        // Closing the lookup returns to the articles window, which now lists the filed article as
        // a fourth row.
        consulta->close();
        QVERIFY(esperarActiva(art));
        QCOMPARE(art->vsData->Rows(), 4);

        const int r = art->vsData->FindRow(QStringLiteral("10005"), 2);
        art->vsData->Select(r, 2);
        // Hidden column 1 holds the detail row's own id, which the delete sends as @IdTabla.
        const QString id = art->vsData->TextMatrix(r, 1);
        // The queued No answers the first question so nothing is deleted; the second press has no
        // queued answer and the delete goes ahead.
        f.seam.respuestas.enqueue(MsgResult::No);
        art->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.seam.textos(), QStringList{"Desea eliminar el registro seleccionado?"});
        QCOMPARE(art->vsData->Rows(), 4);
        f.olvidarComandos();
        art->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetArticulosCuotas @Opcion='04', @IdTabla=%1").arg(id));
        QCOMPARE(art->vsData->Rows(), 3);
        // "S" closes the articles window, and the list becomes active and enabled again.
        art->Toolbar1->Pulsar(QStringLiteral("S"));
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
    }

    // The quota check of an order line counts only an active quota, and only
    // the orders of the types the quota names.
    void controlDeCuota() {
        Fixture f;
        // A test article with a presentation of factor 10, so the order quantities convert to base
        // units.
        f.tabla(QStringLiteral("INSERT INTO Articulos (IdArticulo, Descripcion, IdTipoArticulo) VALUES ('TST-Q', 'ARTICULO CUOTA', 1)"));
        f.tabla(QStringLiteral("INSERT INTO Presentaciones (IdPresentacion, IdArticulo, Descripcion, Factor) VALUES (9101, 'TST-Q', 'FARDO', 10)"));
        // The quota is created directly through the '01' write with types "L" only, state 'A' and
        // amount 500; an empty Error column means the server accepted it.
        QVERIFY(Ejecutar(Command::proc(QStringLiteral("ruxSetArticulosCuotas"))
                             .p(QStringLiteral("Opcion"), QStringLiteral("01"))
                             .p(QStringLiteral("Descripcion"), QStringLiteral("CUOTA DE CONTROL"))
                             .p(QStringLiteral("TipoOrden"), QStringLiteral("L"))
                             .p(QStringLiteral("Estado"), QStringLiteral("A"))
                             .p(QStringLiteral("Cuota"), 500)
                             .p(QStringLiteral("IdUsuario"), UsuarioActual))[QStringLiteral("Error")].str().isEmpty());
        const qint64 cuota = f.tabla(QStringLiteral("SELECT IdCuota FROM ArticulosCuotas WHERE Descripcion = 'CUOTA DE CONTROL'")).valor(0, 0).entero();
        // Attaching the article to the quota is what makes the order line count against it.
        f.tabla(QStringLiteral("INSERT INTO ArticulosCuotasDet (IdCuota, IdArticulo, IdTipoArticulo) VALUES (?, 'TST-Q', 1)"), {cuota});
        // One type 'E' order holding a single line of 80 units of presentation 9101.
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA (OC, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA) VALUES ('Q-1', 'P', 'E', 'P0003', 'ana', '01')"));
        const qint64 orden = f.tabla(QStringLiteral("SELECT MAX(NUMERO) FROM ORDEN_COMPRA")).valor(0, 0).entero();
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, CANTIDAD, PRECIO) VALUES (?, 'TST-Q', 9101, 80, 1)"),
                {orden});

        // consumo runs the '04' check for the order and presentation and returns
        // "Consumida/Cuota".
        auto consumo = [&] {
            const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulosCuotas"))
                                              .p(QStringLiteral("Opcion"), QStringLiteral("04"))
                                              .p(QStringLiteral("IdOC"), orden)
                                              .p(QStringLiteral("IdPresentacion"), 9101));
            return QStringLiteral("%1/%2").arg(rs[QStringLiteral("Consumida")].num()).arg(rs[QStringLiteral("Cuota")].num());
        };
        // cambiar sets the types, the state and Activo together; Activo is 1 only when the state
        // is 'A'.
        auto cambiar = [&](const QString& tipos, const QString& estado) {
            f.tabla(QStringLiteral("UPDATE ArticulosCuotas SET TipoOrden = ?, Estado = ?, Activo = ? WHERE IdCuota = ?"),
                    {tipos, estado, estado == QLatin1String("A") ? 1 : 0, cuota});
        };
        // Types "L" do not include the order's type 'E', so the check reports 0/0.
        QCOMPARE(consumo(), QStringLiteral("0/0"));      // a local quota: an import order has none
        cambiar(QStringLiteral("E,L"), QStringLiteral("A"));
        // Once 'E' is included, 80 units times the factor of 10 give 800 consumed against the
        // quota of 500.
        QCOMPARE(consumo(), QStringLiteral("800/500"));  // over quota: the alert shows
        cambiar(QStringLiteral("E,L"), QStringLiteral("I"));
        // Still naming 'E' but inactive, the quota reports 0/0 again.
        QCOMPARE(consumo(), QStringLiteral("0/0"));      // an inactive quota counts nothing
    }
};

ORV_TEST(TestCuotas)
#include "test_cuotas.moc"
