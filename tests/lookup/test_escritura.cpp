// The writing modes of zConsultas: the choice is stored on the opener's
// behalf, then written into the opener's controls by name.
#include "lookup/zconsultas.h"
#include "support/testmain.h"
#include "ventanasprueba.h"

using namespace orv;
using namespace orvtest;

// TestEscritura drives zConsultas in its writing modes through the user interface. Each test fills
// an opener, sets the hand-over globals and picks a row. It then checks the single write command
// that was sent, the control or grid cell of the opener, and the row read back from the database.
class TestEscritura : public QObject {
    Q_OBJECT

    ListView* lista(Ventana* v) { return ctl<ListView>(v, QStringLiteral("lvData")); }
    // Typing into this box and pressing Return is what fills lvData, so a search always goes
    // through here.
    QLineEdit* busqueda(Ventana* v) { return ctl<QLineEdit>(v, QStringLiteral("Consulta")); }

    // Opens the lookup as the openers of the writing modes do: hand-over
    // values, the lookup's Tag, the opener disabled, the lookup shown.
    Ventana* abrirZ(Ventana* origen, short codigo, const QString& modo, const QString& tag = QString()) {
        // The hand-over globals are set before the lookup is obtained and shown. TipoConsulta
        // picks the list, ModoConsulta the writing mode and FormaOrigen the window that receives
        // the choice.
        TipoConsulta = codigo;
        ModoConsulta = modo;
        FormaOrigen = origen;
        auto* v = Ventanas::obtener(QStringLiteral("zConsultas"));
        // A null tag leaves the lookup's Tag as it is. The board tests pass the grid row to write,
        // so "2" writes row 2, whose order number is 1002.
        if (!tag.isNull()) v->Tag = tag;
        origen->AbrirHija(v);
        // Waiting for activation keeps the key clicks that follow from reaching the opener instead
        // of the lookup.
        esperarActiva(v);
        return v;
    }

    // With a non-null buscar, the text is typed and Return runs the search first. A null buscar
    // assumes the list is already filled. The row with the id is then selected and confirmed with
    // Return on the list, as a user would.
    void elegir(Ventana* v, const QString& id, const QString& buscar = QString()) {
        if (!buscar.isNull()) {
            QTest::keyClicks(busqueda(v), buscar);
            QTest::keyClick(busqueda(v), Qt::Key_Return);
        }
        seleccionar(lista(v), id);
        QTest::keyClick(lista(v), Qt::Key_Return);
    }

    // The follow-up board with three orders; column 1 holds the order number.
    Ventana* tablero(Fixture& f) {
        auto* b = abrirOrigen(f, "frmMov_SeguimientoCon");
        auto* g = ctl<Grid>(b, QStringLiteral("vsData"));
        // The grid needs 39 columns so that the highest written column, 37 for the sale type,
        // exists. Four rows hold the heading row 0 and orders 1001 to 1003.
        g->setCols(39);
        g->setRows(4);
        for (int r = 1; r <= 3; ++r) g->setTextMatrix(r, 1, QString::number(1000 + r));
        return b;
    }

private slots:
    void initTestCase() { RegistrarVentanasPrueba(); }
    // Runs before every test function, so hand-over state left by an earlier test does not reach
    // the next one.
    void init() { LimpiarEntrega(); }

    // Each row holds the lookup code, the mode, the search text, the chosen id, the board column
    // to write, the name expected there, the one expected write command and the
    // ORDEN_COMPRA_SEGUIMIENTO column that must end up holding the id.
    void boardModesStoreTheAttributeAndWriteTheCell_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("buscar");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("columnaTabla");
        QTest::newRow("ESP1 international carrier") << 6 << "ESP1" << "MAERSK" << "1" << 17 << "MAERSK GUATEMALA, S.A."
            << "Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1002, @Tag='TR', @IdTransporte=1, @IdUsuario='ana'" << "IDTRANSPORTE";
        QTest::newRow("ESP8 local carrier") << 6 << "ESP8" << "MAERSK" << "1" << 22 << "MAERSK GUATEMALA, S.A."
            << "Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1002, @Tag='TRL', @IdTransporte=1, @IdUsuario='ana'" << "IDTRANSPORTELOCAL";
        QTest::newRow("ESP2 warehouse") << 12 << "ESP2" << "XELA" << "106" << 20 << "BODEGA XELA"
            << "Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1002, @Tag='BO', @IdBodega=106, @IdUsuario='ana'" << "IDBODEGA";
        // An empty search means the test presses Return on the empty box, which lists every bonded
        // warehouse before the choice.
        QTest::newRow("ESP5 bonded warehouse") << 17 << "ESP5" << "" << "4" << 11 << "ALMACEN FISCAL PUERTO QUETZAL (EMPORNAC)"
            << "Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1002, @Tag='AF', @IdAFiscal=4, @IdUsuario='ana'" << "IDAFISCAL";
        QTest::newRow("ESP6 port") << 5 << "ESP6" << "QUETZAL" << "1" << 21 << "PUERTO QUETZAL"
            << "Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1002, @Tag='PAF', @IdPAF=1, @IdUsuario='ana'" << "IDPAF";
        QTest::newRow("ESP9 customs broker") << 20 << "ESP9" << "LEON" << "5" << 23 << "GESTIONES ADUANERAS D'LEON"
            << "Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1002, @Tag='GA', @IdAfiscal=5, @IdUsuario='ana'" << "IDGESTORADUANAL";
    }
    void boardModesStoreTheAttributeAndWriteTheCell() {
        QFETCH(int, codigo);
        QFETCH(QString, modo);
        QFETCH(QString, buscar);
        QFETCH(QString, id);
        QFETCH(int, columna);
        QFETCH(QString, nombre);
        QFETCH(QString, comando);
        QFETCH(QString, columnaTabla);
        Fixture f;
        Ventana* b = tablero(f);
        auto* g = ctl<Grid>(b, QStringLiteral("vsData"));
        // Tag "2" aims the write at board row 2, which is why every expected command carries
        // @Numero=1002.
        Ventana* v = abrirZ(b, short(codigo), modo, QStringLiteral("2"));
        // The listing Return is sent before commands are forgotten, so the listing read is not
        // compared with the write.
        if (buscar.isEmpty()) QTest::keyClick(busqueda(v), Qt::Key_Return);
        f.olvidarComandos();
        // An empty search is turned into a null string so elegir neither types nor searches again.
        elegir(v, id, buscar.isEmpty() ? QString() : buscar);
        QVERIFY(descargada("zConsultas"));
        // Only commands containing "ruxSet" are compared. Any reads around the choice are ignored,
        // and exactly one write must remain.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSet")), QStringList{comando});
        QCOMPARE(g->TextMatrix(2, columna), nombre);
        // Rows 1 and 3 stay empty because the write goes only to the row named by the Tag.
        QVERIFY(g->TextMatrix(1, columna).isEmpty());
        QVERIFY(g->TextMatrix(3, columna).isEmpty());
        // The stored attribute is read back from the database and compared, as text, with the
        // chosen id.
        QCOMPARE(f.tabla(QStringLiteral("SELECT %1 FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = 1002").arg(columnaTabla))
                     .valor(0, 0).str(), id);
        QVERIFY(devuelta(b));
    }

    void saleTypeListsAtOnceAndClearsTheFlag() {
        Fixture f;
        Ventana* b = tablero(f);
        auto* g = ctl<Grid>(b, QStringLiteral("vsData"));
        BuscarAlAbrir = -1;
        // Tag "3" aims at row 3, so the command carries @Numero=1003 and the name lands in
        // TextMatrix(3, 37).
        Ventana* v = abrirZ(b, 39, QStringLiteral("SEG37"), QStringLiteral("3"));
        // Five sale types are listed without any Return, which proves the search ran on opening.
        QCOMPARE(lista(v)->ListItems(), 5);
        f.olvidarComandos();
        elegir(v, QStringLiteral("5"));
        QVERIFY(descargada("zConsultas"));
        // Here the unfiltered command list is compared, so the whole exchange after the choice
        // must be this single write.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetOrdenesCompra @Opcion='Z', @Numero=1003, @Tag='TVTA', "
                                           "@TipoVenta=5, @IdUsuario='ana'"});
        QCOMPARE(g->TextMatrix(3, 37), QStringLiteral("EXPORTACION"));
        QCOMPARE(BuscarAlAbrir, short(0));
    }

    void boardClosedWithoutChoiceOrRefusedByTheServerKeepsTheCell() {
        Fixture f;
        Ventana* b = tablero(f);
        auto* g = ctl<Grid>(b, QStringLiteral("vsData"));
        // The carrier cell is preset so that both paths below can prove they leave it untouched.
        g->setTextMatrix(1, 17, QStringLiteral("CMA CGM GUATEMALA"));
        Ventana* v = abrirZ(b, 6, QStringLiteral("ESP1"), QStringLiteral("1"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        f.olvidarComandos();
        // Escape on the search box closes without a choice: no command is sent and the cell keeps
        // its text.
        QTest::keyClick(busqueda(v), Qt::Key_Escape);
        QVERIFY(descargada("zConsultas"));
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(g->TextMatrix(1, 17), QStringLiteral("CMA CGM GUATEMALA"));
        QVERIFY(devuelta(b));

        // The carrier was removed by someone else after the list was read:
        // the server refuses, the cell stays as it was and the list stays open.
        v = abrirZ(b, 6, QStringLiteral("ESP1"), QStringLiteral("1"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        // The carrier is removed after the list was read, so the choice that follows is refused by
        // the server.
        f.tabla(QStringLiteral("DELETE FROM TransportesCompra WHERE IdTransporte = 6"));
        elegir(v, QStringLiteral("6"));
        QCOMPARE(f.seam.textos(), QStringList{"El transporte 6 no existe"});
        QCOMPARE(f.seam.mensajes.value(0).titulo, QStringLiteral("Error"));
        QCOMPARE(g->TextMatrix(1, 17), QStringLiteral("CMA CGM GUATEMALA"));
        QVERIFY(Ventanas::cargada(QStringLiteral("zConsultas")));
        // The refused write left no follow-up row for order 1001, the order of the row named by
        // Tag "1".
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA_SEGUIMIENTO WHERE NUMERO = 1001")).valor(0, 0).entero(), 0);
    }

    void duaLinkRefusedThenAccepted() {
        Fixture f;
        auto* p = abrirOrigen(f, "frmMov_ProrrateosData");
        auto* numero = ctl<QLabel>(p, QStringLiteral("Numero"));
        auto* idDua = ctl<QLineEdit>(p, QStringLiteral("IdDua"));
        // The apportionment number on the opener becomes @IdProrrateo=2 in the link command.
        numero->setText(QStringLiteral("2"));
        Ventana* v = abrirZ(p, 22, QStringLiteral("ESP11"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);

        // DUA 1 belongs to apportionment 1 already.
        f.olvidarComandos();
        // DUA 1 already belongs to apportionment 1, so the link is refused. Nothing is written
        // into IdDua, its Tag or TipoDua, and the list stays open for another choice.
        elegir(v, QStringLiteral("1"));
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetProrrateos @Opcion='01', @IdProrrateo=2, @IdDua=1"});
        QCOMPARE(f.seam.textos(), QStringList{"La DUA GT-2024-0001234 ya esta asignada al prorrateo 1"});
        QVERIFY(idDua->text().isEmpty());
        QVERIFY(Tag(idDua).isEmpty());
        QVERIFY(ctl<QLabel>(p, QStringLiteral("TipoDua"))->text().isEmpty());
        QVERIFY(Ventanas::cargada(QStringLiteral("zConsultas")));
        QVERIFY(lista(v)->ListItems() > 0);

        // The accepted choice puts the id into the Tag and the DUA number into the text, and fills
        // the type, date and due-date labels from the chosen row.
        elegir(v, QStringLiteral("6"));  // the declaration without a type
        QVERIFY(descargada("zConsultas"));
        QCOMPARE(Tag(idDua), QStringLiteral("6"));
        QCOMPARE(idDua->text(), QStringLiteral("GT-2024-0001990"));
        QCOMPARE(ctl<QLabel>(p, QStringLiteral("TipoDua"))->text(), QStringLiteral("ERROR"));
        QCOMPARE(ctl<QLabel>(p, QStringLiteral("FechaDua"))->text(), QStringLiteral("05-nov-2024"));
        QCOMPARE(ctl<QLabel>(p, QStringLiteral("VenceDua"))->text(), QStringLiteral("03-feb-2025"));
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdDua FROM Prorrateos WHERE IdProrrateo = 2")).valor(0, 0).entero(), 6);
        QVERIFY(devuelta(p));
    }

    void quotaArticleRefusedThenAdded() {
        Fixture f;
        auto* w = abrirOrigen(f, "frmCat_ArticulosCuotasArt");
        // The opener's Tag is the quota being edited and reaches the command as @IdCuota=1.
        w->Tag = QStringLiteral("1");
        Ventana* v = abrirZ(w, 13, QStringLiteral("ATP"));
        QTest::keyClicks(busqueda(v), QStringLiteral("arroz"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        f.olvidarComandos();
        // Article 10001 is already in the quota: the server's message is shown, and the lookup
        // stays loaded with its two rows.
        elegir(v, QStringLiteral("10001"));
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetArticulosCuotas @Opcion='03', @IdArticulo='10001', "
                                           "@IdTipoArticulo=1, @IdUsuario='ana', @IdCuota=1"});
        QCOMPARE(f.seam.textos(), QStringList{"El articulo 10001 ya esta incluido en la cuota CONTINGENTE ARROZ 2024"});
        QVERIFY(Ventanas::cargada(QStringLiteral("zConsultas")));
        QCOMPARE(lista(v)->ListItems(), 2);

        // The box is cleared first because keyClicks appends to the text already there.
        busqueda(v)->clear();
        QTest::keyClicks(busqueda(v), QStringLiteral("azucar"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        elegir(v, QStringLiteral("10005"));
        QVERIFY(descargada("zConsultas"));
        // The accepted article is stored with the current user, 'ana', as in every command of this
        // file.
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdUsuario FROM ArticulosCuotasDet WHERE IdCuota = 1 AND IdArticulo = '10005'"))
                     .valor(0, 0).str(), QStringLiteral("ana"));
        QVERIFY(devuelta(w));
    }

    void tariffHeadingArticleFromAMixedCaseMode() {
        Fixture f;
        auto* w = abrirOrigen(f, "frmCat_ArancelArticulos");
        // The mode is passed in mixed case. Reading ModoConsulta back as "ESP7" shows the lookup
        // upper-cases it, and Tag "8" becomes @IdArancel=8.
        Ventana* v = abrirZ(w, 13, QStringLiteral("Esp7"), QStringLiteral("8"));
        QCOMPARE(ModoConsulta, QStringLiteral("ESP7"));
        QTest::keyClicks(busqueda(v), QStringLiteral("jabon"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        f.olvidarComandos();
        elegir(v, QStringLiteral("30002"));
        QVERIFY(descargada("zConsultas"));
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetAranceles @Opcion='03', @IdArancel=8, @IdArticulo='30002', "
                                           "@IdTipoArticulo=1, @IdUSuario='ana'"});
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ArancelesArticulos WHERE IdArancel = 8 AND IdArticulo = '30002'"))
                     .valor(0, 0).entero(), 1);
        QVERIFY(devuelta(w));
    }

    void supplierDefaultExpenseIsStoredAndTheEditorRereadsItsList() {
        Fixture f;
        auto* w = abrirOrigen(f, "frmCat_ProveedoresNData");
        // The supplier code in IDPROVEEDOR becomes @IdProveedor in the write.
        ctl<QLineEdit>(w, QStringLiteral("IDPROVEEDOR"))->setText(QStringLiteral("P0007"));
        Ventana* v = abrirZ(w, 18, QStringLiteral("ESP10"));
        QTest::keyClicks(busqueda(v), QStringLiteral("flete"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        f.olvidarComandos();
        elegir(v, QStringLiteral("2"));
        QVERIFY(descargada("zConsultas"));
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSet")),
                 QStringList{"Exec ruxSetProveedores @Opcion='07', @IdProveedor='P0007', @IdGasto=2"});
        QCOMPARE(columnaLista(ctl<ListView>(w, QStringLiteral("lvGastos")), 1), QStringList{"FLETE AEREO"});
        QVERIFY(devuelta(w));
    }
};

ORV_TEST(TestEscritura)
#include "test_escritura.moc"
