// What every catalog list and editor shares: the lists' buttons and their
// hand-over to the editor, and the central-first double write.
#include "apoyo.h"
#include "catalogs/frmCat_AFiscal.h"
#include "platform/db/conexion.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

class TestBloque : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }
    void cleanup() { Instalacion(); }

    void listasVaciasYSinEliminar_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("editor");
        QTest::newRow("terminos de compra") << "frmCat_TCCon" << "TCCompra" << "frmCat_TCData";
        QTest::newRow("terminos de pago") << "frmCat_TPCon" << "TPCompra" << "frmCat_TPData";
        QTest::newRow("requisitos") << "frmCat_RequisitosCon" << "RequisitosCompra" << "frmCat_RequisitosData";
        QTest::newRow("documentos") << "frmCat_DocumentosCon" << "DocumentosCompra" << "frmCat_DocumentosData";
        QTest::newRow("almacenes fiscales") << "frmCat_AFiscalCon" << "AFiscal" << "frmCat_AFiscalData";
    }
    // "Modificar", a double click (and Enter) on an empty list open nothing;
    // the delete without action is shown disabled; Esc does not close a list.
    void listasVaciasYSinEliminar() {
        QFETCH(QString, lista);
        QFETCH(QString, tabla);
        QFETCH(QString, editor);
        Fixture f;
        f.tabla(QStringLiteral("DELETE FROM %1").arg(tabla));
        auto* w = f.abrir<ListaCatalogo>(lista);
        QVERIFY(w);
        QCOMPARE(w->lvData->ListItems(), 0);
        QVERIFY(!w->cEliminar->isEnabled());
        Clic(w->cModificar);
        QTest::mouseDClick(w->lvData->viewport(), Qt::LeftButton);
        QTest::keyClick(w->lvData, Qt::Key_Return);
        QTest::keyClick(w->lvData, Qt::Key_Escape);
        QVERIFY(!Ventanas::cargada(editor));
        QVERIFY(w->isVisible());
        QVERIFY(w->isEnabled());
    }

    // A new record typed and left with "Salir" writes nothing and gives the
    // list back, enabled and active.
    void salirNoGraba() {
        Fixture f;
        auto* w = f.abrir<ListaCatalogo>(QStringLiteral("frmCat_TCCon"));
        Clic(w->cNuevo);
        QVERIFY(!w->isEnabled());
        auto* ed = Activa<EditorCatalogo>(QStringLiteral("frmCat_TCData"));
        QVERIFY(ed);
        QCOMPARE(NuevoRegistro, short(-1));
        QCOMPARE(Caja(ed, "IdTC")->text(), QStringLiteral("Auto.."));
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("sin grabar"));
        f.olvidarComandos();
        Clic(ed->btRegresar);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TCData")));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSet")).isEmpty());
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetTCCompra @OPCION='A'")});  // read again on return
        // Closing the list unloads it and shows the (hidden) menu again.
        auto* menu = Ventanas::obtener(QStringLiteral("frmMenu"));
        menu->hide();
        w->close();
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_TCCon")));
        QVERIFY(menu->isVisible());
    }

    // At a branch the write runs on the central server first: a refusal there
    // stops the save before anything is written locally; at the central
    // installation no central connection is opened.
    void escrituraDobleCentralPrimero() {
        Fixture f;
        CadenaConexionCentral = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), QStringLiteral("local:Agencia02"));
        IdAgencia = QStringLiteral("02");
        IdCentral = QStringLiteral("01");
        QVERIFY(EsSucursal());
        auto alta = [](const QString& nombre) {
            return Command::proc(QStringLiteral("ruxSetAFiscal")).p(QStringLiteral("Opcion"), "01")
                .p(QStringLiteral("AlmacenFiscal"), nombre).p(QStringLiteral("IdUsuario"), QStringLiteral("ana"));
        };
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM AFiscal WHERE AlmacenFiscal = ?");

        // Refused centrally (the name is taken there, not here).
        const QString tomado = QStringLiteral("ALMACENADORA DEL PAIS (ALPASA)");
        f.tabla(QStringLiteral("DELETE FROM AFiscal WHERE AlmacenFiscal = ?"), {tomado});
        Recordset local;
        QVERIFY(!EscribirCentralPrimero(alta(tomado), local, QStringLiteral("El almacen")));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("Ya existe un almacen fiscal con ese nombre"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QCOMPARE(f.tabla(cuenta, {tomado}).valor(0, 0).i(), 0);
        QCOMPARE(f.enviados.size(), 1);

        // Accepted: central, then the identical command locally.
        f.olvidarComandos();
        f.seam.limpiar();
        const QString nuevo = QStringLiteral("ALMACEN DE SUCURSAL");
        QVERIFY(EscribirCentralPrimero(alta(nuevo), local, QStringLiteral("El almacen")));
        QCOMPARE(local[QStringLiteral("Error")].str(), QString());
        QCOMPARE(f.enviados.size(), 2);
        QVERIFY(f.enviados[0].servidor.contains(QStringLiteral("Agencia02")));
        QVERIFY(f.enviados[1].servidor.contains(QStringLiteral("OrvantaOne")));
        QCOMPARE(f.enviados[0].texto, f.enviados[1].texto);
        QCOMPARE(f.tabla(cuenta, {nuevo}).valor(0, 0).i(), 1);
        QCOMPARE(f.tabla(cuenta, {nuevo}, QStringLiteral("Agencia02")).valor(0, 0).i(), 1);
        QVERIFY(PedirIdCentral(Command::proc(QStringLiteral("ruxGetAFiscal")).p(QStringLiteral("Opcion"), "01")).RecordCount() > 0);
        QVERIFY(f.enviados.last().servidor.contains(QStringLiteral("Agencia02")));

        // Taken centrally, refused here: false, and the message says so.
        const QString soloCentral = QStringLiteral("SOLO EN LA CENTRAL");
        f.tabla(QStringLiteral("INSERT INTO AFiscal (AlmacenFiscal) VALUES (?)"), {soloCentral});
        f.seam.limpiar();
        QVERIFY(!EscribirCentralPrimero(alta(soloCentral), local, QStringLiteral("El almacen SOLO EN LA CENTRAL")));
        QCOMPARE(f.seam.textos(),
                 QStringList{"Ya existe un almacen fiscal con ese nombre\n\nEl almacen SOLO EN LA CENTRAL quedo grabado solo en "
                             "el servidor central; el servidor de esta agencia no lo tiene. Presione \"Grabar\" otra vez para "
                             "completar la grabacion."});
        QCOMPARE(f.tabla(cuenta, {soloCentral}, QStringLiteral("Agencia02")).valor(0, 0).i(), 1);

        // The central installation writes only its own server.
        IdAgencia = QStringLiteral("01");
        f.olvidarComandos();
        QVERIFY(EscribirCentralPrimero(alta(QStringLiteral("ALMACEN CENTRAL NUEVO")), local, QStringLiteral("El almacen")));
        PedirIdCentral(Command::proc(QStringLiteral("ruxGetAFiscal")).p(QStringLiteral("Opcion"), "01"));
        QCOMPARE(f.enviados.size(), 2);
        for (const ComandoEnviado& c : f.enviados) QVERIFY(c.servidor.contains(QStringLiteral("OrvantaOne")));
    }
};

ORV_TEST(TestBloque)
#include "test_bloque.moc"
