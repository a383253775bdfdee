// The code-driven pick list frmConsultas as a user drives it from the
// windows that open it.
#include "lookup/frmconsultas.h"
#include "support/testmain.h"
#include "ventanasprueba.h"

using namespace orv;
using namespace orvtest;

// Each test opens an opener window, sets TipoConsulta, opens frmConsultas, then drives it by
// keyboard or mouse and reads back what lands in the opener.
class TestFrmConsultas : public QObject {
    Q_OBJECT

    ListView* lista(Ventana* v) { return ctl<ListView>(v, QStringLiteral("lvData")); }
    // This returns the search box, whose object name is Consulta.
    QLineEdit* busqueda(Ventana* v) { return ctl<QLineEdit>(v, QStringLiteral("Consulta")); }

    Ventana* abrirCodigo(Ventana* origen, short codigo) {
        // TipoConsulta is a global set before opening. It picks the caption, the columns, the
        // query and the opener controls that frmConsultas writes to.
        TipoConsulta = codigo;
        return abrirConsulta(origen, "frmConsultas");
    }

private slots:
    void initTestCase() { RegistrarVentanasPrueba(); }
    // This runs before every test function, so each one starts from a freshly cleared
    // LimpiarEntrega state.
    void init() { LimpiarEntrega(); }

    void supplierSearchTypedInUpperCaseAndChosenWithEnter() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_OrdenesNew");
        f.olvidarComandos();
        Ventana* v = abrirCodigo(origen, 3);
        // Code 3 from the new-order window lists suppliers. The opener is disabled while the
        // lookup is open, and nothing is queried until Enter.
        QCOMPARE(v->windowTitle(), QStringLiteral("Consulta de Proveedores"));
        QCOMPARE(encabezados(lista(v)).mid(0, 2), (QStringList{"CODIGO", "NOMBRE"}));
        QVERIFY(!origen->isEnabled());
        QCOMPARE(lista(v)->ListItems(), 0);  // the supplier list waits for Enter
        QVERIFY(f.comandos().isEmpty());

        QTest::keyClick(busqueda(v), Qt::Key_Return);
        // Enter on an empty box sends option B with an empty CONSULTA, which returns every
        // supplier (at least 30).
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetProveedores @OPCION='B', @CONSULTA=''"});
        QVERIFY(lista(v)->ListItems() >= 30);

        f.olvidarComandos();
        busqueda(v)->clear();
        QTest::keyClicks(busqueda(v), QStringLiteral("o'brien"));
        // Typed text is shown in upper case, and its quote is doubled in the command sent, which
        // matches only P0007.
        QCOMPARE(busqueda(v)->text(), QStringLiteral("O'BRIEN"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetProveedores @OPCION='B', @CONSULTA='O''BRIEN'"});
        QCOMPARE(columnaLista(lista(v)), QStringList{"P0007"});

        // Down moves focus from the box to the list. Enter on the list then picks the current row,
        // unloads the form, fills the opener's id box and name label, and gives control back.
        QTest::keyClick(busqueda(v), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), lista(v));
        QTest::keyClick(lista(v), Qt::Key_Return);
        QVERIFY(descargada("frmConsultas"));
        QCOMPARE(ctl<QLineEdit>(origen, QStringLiteral("IdProveedor"))->text(), QStringLiteral("P0007"));
        QCOMPARE(ctl<QLabel>(origen, QStringLiteral("NombreProveedor"))->text(),
                 QStringLiteral("O'BRIEN TOOLS & HARDWARE LLC"));
        QVERIFY(devuelta(origen));
    }

    // Where a choice lands for each kind of target: code, opener, what to
    // search (empty: the list fills itself at activation), the row to pick,
    // the field's text and Tag, a second control and its text.
    void choiceLandsInTheOpenersControls_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("buscar");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QString>("textoSegundo");
        // An empty buscar means the list fills itself at open, and an empty tag means the field's
        // Tag stays empty. For example, code 1 writes the id P0004 as text with no Tag, while code
        // 2 writes FOB as text and 4 as the Tag.
        QTest::newRow("1 quotation supplier") << 1 << "frmMov_CotizacionesNew" << "GLOBAL" << "P0004" << "IdProveedor" << "P0004" << "" << "ProveedorNombre" << "GLOBAL FOODS INTERNATIONAL INC.";
        QTest::newRow("2 quotation purchase term") << 2 << "frmMov_CotizacionesNew" << "" << "4" << "IdTc" << "FOB" << "4" << "" << "";
        QTest::newRow("37 quotation payment term") << 37 << "frmMov_CotizacionesNew" << "" << "8" << "IdTp" << "PAGO CONTRA DOCUMENTOS" << "8" << "" << "";
        QTest::newRow("28 order purchase term") << 28 << "frmMov_OrdenesData" << "" << "1" << "IdTC" << "EXW" << "1" << "" << "";
        QTest::newRow("29 order payment term") << 29 << "frmMov_OrdenesData" << "" << "7" << "IdTp" << "CARTA DE CREDITO A LA VISTA" << "7" << "" << "";
        QTest::newRow("30 order country") << 30 << "frmMov_OrdenesData" << "CHI" << "CN" << "IdPais" << "CHINA" << "CN" << "" << "";
        QTest::newRow("19 global expense supplier") << 19 << "frmMov_ProrrateosGGData" << "SHENZHEN" << "P0003" << "IdProveedor" << "SHENZHEN BRIGHT TRADING CO. LTD." << "P0003" << "" << "";
        QTest::newRow("23 reference expense document") << 23 << "frmMov_ProrrateosGRData" << "" << "3" << "IdDocGasto" << "RECIBO" << "3" << "" << "";
        QTest::newRow("22 reference expense supplier") << 22 << "frmMov_ProrrateosGRData" << "SEGUROS" << "P0027" << "IdProveedor" << "SEGUROS EL ROBLE, S.A." << "P0027" << "" << "";
        QTest::newRow("42 follow-up supplier") << 42 << "frmMov_SeguimientosGData" << "MAYA" << "P0008" << "IdProveedor" << "TRANSPORTES Y LOGISTICA MAYA" << "P0008" << "" << "";
        QTest::newRow("purchase term: initials") << 4 << "frmMov_OrdenesNew" << "" << "6" << "IdTC" << "CIF" << "6" << "" << "";
        QTest::newRow("payment term: description") << 5 << "frmMov_OrdenesNew" << "" << "2" << "IdTp" << "CREDITO 30 DIAS" << "2" << "" << "";
        QTest::newRow("country") << 6 << "frmMov_OrdenesNew" << "MEX" << "MX" << "IdPais" << "MEXICO" << "MX" << "" << "";
        QTest::newRow("report supplier: label") << 14 << "frmRep_OrdenesCompra" << "POPULAR" << "P0002" << "idProveedor" << "P0002" << "" << "NomProv" << "INDUSTRIAS LA POPULAR, S.A.";
        QTest::newRow("expense line supplier: Tag") << 16 << "frmMov_ProrrateosGDData" << "MAYA" << "P0008" << "IdProveedor" << "TRANSPORTES Y LOGISTICA MAYA" << "P0008" << "" << "";
        QTest::newRow("expense document") << 17 << "frmMov_ProrrateosGDData" << "" << "5" << "IdDocGasto" << "POLIZA DE IMPORTACION" << "5" << "" << "";
        QTest::newRow("purchase document") << 11 << "frmMov_ProrrateosDocData" << "" << "5" << "Documento" << "LISTA DE EMPAQUE" << "5" << "" << "";
        QTest::newRow("packing: two boxes") << 38 << "frmMov_CotArtData" << "" << "3" << "IdEmpaque" << "3" << "" << "EmpaqueDescripcion" << "SACO";
        QTest::newRow("measure: two boxes") << 39 << "frmMov_CotArtData" << "KILO" << "2" << "IdMedida" << "2" << "" << "MedidaDescripcion" << "KILOGRAMO";
        QTest::newRow("follow-up expense") << 40 << "frmMov_SeguimientosGData" << "" << "7" << "IdGasto" << "HONORARIOS AGENTE ADUANAL" << "7" << "" << "";
    }
    void choiceLandsInTheOpenersControls() {
        QFETCH(int, codigo);
        QFETCH(QString, origen);
        QFETCH(QString, buscar);
        QFETCH(QString, fila);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, tag);
        QFETCH(QString, segundo);
        QFETCH(QString, textoSegundo);
        Fixture f;
        auto* o = f.abrir(origen);
        Ventana* v = abrirCodigo(o, short(codigo));
        // Search-driven codes must open with an empty list and fill only after the text and Enter.
        if (!buscar.isEmpty()) {
            QCOMPARE(lista(v)->ListItems(), 0);
            QTest::keyClicks(busqueda(v), buscar);
            QTest::keyClick(busqueda(v), Qt::Key_Return);
        }
        QVERIFY(lista(v)->ListItems() > 0);
        seleccionar(lista(v), fila);
        QTest::keyClick(lista(v), Qt::Key_Return);
        QVERIFY(descargada("frmConsultas"));
        QCOMPARE(TextoDe(o->control(campo)), texto);
        QCOMPARE(Tag(o->control(campo)), tag);
        // The second control is checked only for rows that name one, such as the two-box packing
        // and measure lookups.
        if (!segundo.isEmpty()) QCOMPARE(TextoDe(o->control(segundo)), textoSegundo);
        QVERIFY(devuelta(o));
    }

    void escapeAndDoubleClickChooseNothing() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_OrdenesNew");
        auto* idTp = ctl<QLineEdit>(origen, QStringLiteral("IdTp"));
        // The field is given a known text and Tag beforehand so the test can show that cancelling
        // leaves both untouched.
        idTp->setText(QStringLiteral("CONTADO"));
        SetTag(idTp, QStringLiteral("1"));
        Ventana* v = abrirCodigo(origen, 5);
        QVERIFY(lista(v)->ListItems() > 0);

        const QRect r = lista(v)->visualItemRect(lista(v)->Item(2));
        // Double-clicking the third row chooses nothing, and frmConsultas stays loaded.
        QTest::mouseDClick(lista(v)->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(Ventanas::cargada(QStringLiteral("frmConsultas")));

        lista(v)->setFocus();
        // Escape in the list only returns focus to the search box. Escape in the box then closes
        // the form without writing, and IdTp keeps CONTADO and Tag 1.
        QTest::keyClick(lista(v), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), busqueda(v));
        QVERIFY(Ventanas::cargada(QStringLiteral("frmConsultas")));

        QTest::keyClick(busqueda(v), Qt::Key_Escape);
        QVERIFY(descargada("frmConsultas"));
        QCOMPARE(idTp->text(), QStringLiteral("CONTADO"));
        QCOMPARE(Tag(idTp), QStringLiteral("1"));
        QVERIFY(devuelta(origen));

        // Opened again from another field: its own caption and columns, an empty box.
        Ventana* v2 = abrirCodigo(origen, 6);
        // Reopening with code 6 shows that caption, columns, search text and rows from the
        // previous code 5 opening are not carried over.
        QCOMPARE(v2->windowTitle(), QStringLiteral("Consulta de Paises"));
        QCOMPARE(lista(v2)->ColumnHeading(1), QStringLiteral("PAIS"));
        QVERIFY(busqueda(v2)->text().isEmpty());
        QCOMPARE(lista(v2)->ListItems(), 0);
    }

    void expenseDocumentsIgnoreTheTextAndReloadAtActivation() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_ProrrateosGDData");
        f.olvidarComandos();
        // Code 20 loads DOCUMENTOS_GASTOS, ordered by description, as soon as it opens, with no
        // search needed.
        Ventana* v = abrirCodigo(origen, 20);
        QCOMPARE(v->windowTitle(), QStringLiteral("Documento"));
        QCOMPARE(f.comandos(), QStringList{"SELECT * FROM DOCUMENTOS_GASTOS ORDER BY DESCRIPCION"});
        const QStringList filas = columnaLista(lista(v), 1);
        QCOMPARE(filas.value(0), QStringLiteral("CONSTANCIA DE PAGO SAT"));

        QTest::keyClicks(busqueda(v), QStringLiteral("zzz"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        // Typed text and Enter leave the rows unchanged, because this code ignores the search box.
        QCOMPARE(columnaLista(lista(v), 1), filas);

        // Back from another window of the program: searched again.
        f.olvidarComandos();
        // Another window takes focus, and reactivating the lookup runs its query exactly once
        // more.
        auto* otra = abrirOrigen(f, "frmRep_OrdenesCompra");
        v->activateWindow();
        QVERIFY(esperarActiva(v));
        QCOMPARE(f.comandosCon("DOCUMENTOS_GASTOS").size(), 1);
        otra->close();
    }

    // Control names are matched without regard to letter case: however the
    // opener spells its supplier box, the choice reaches it (the report
    // window's box is "idProveedor" to the lookup).
    void theChoiceReachesTheBoxHoweverItIsSpelled_data() {
        QTest::addColumn<QString>("grafia");
        // There is one row per spelling of the opener's supplier box.
        for (const char* g : {"idProveedor", "IdProveedor", "IDPROVEEDOR", "idproveedor"}) QTest::newRow(g) << g;
    }
    void theChoiceReachesTheBoxHoweverItIsSpelled() {
        QFETCH(QString, grafia);
        // The variable is static so the capture-less factory lambda below can read the current
        // row's spelling. It is reassigned for every row.
        static QByteArray nombre;
        nombre = grafia.toLatin1();
        // The report window is registered again with a box named by grafia and a label NOMPROV,
        // replacing the earlier registration for this test.
        Ventanas::registrar(QStringLiteral("frmRep_OrdenesCompra"), [] {
            return new VentanaPrueba("frmRep_OrdenesCompra", {{'E', nombre.constData()}, {'L', "NOMPROV"}});
        });
        Fixture f;
        // The window class is given in upper case and still resolves.
        auto* o = abrirOrigen(f, "FRMREP_ORDENESCOMPRA");  // window classes too
        QVERIFY(o);
        Ventana* v = abrirCodigo(o, 14);
        QTest::keyClicks(busqueda(v), QStringLiteral("POPULAR"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        QTest::keyClick(busqueda(v), Qt::Key_Down);
        QTest::keyClick(lista(v), Qt::Key_Return);
        QVERIFY(descargada("frmConsultas"));
        QCOMPARE(ctl<QLineEdit>(o, grafia)->text(), QStringLiteral("P0002"));
        QCOMPARE(ctl<QLabel>(o, QStringLiteral("NOMPROV"))->text(), QStringLiteral("INDUSTRIAS LA POPULAR, S.A."));
        // A lookup by a fourth spelling returns the same widget, so control names are matched
        // regardless of case.
        QCOMPARE(o->control<QLineEdit>(QStringLiteral("IdPROVEEDOR")), ctl<QLineEdit>(o, grafia));
        QVERIFY(devuelta(o));
        ORV_VENTANA(frmRep_OrdenesCompra);
    }

    // The opener's control missing: the choice writes nothing and closes.
    void aMissingControlIsSkipped() {
        Fixture f;
        // The form is opened directly through Ventanas::obtener and Mostrar, after setting
        // TipoConsulta by hand.
        auto* origen = abrirOrigen(f, "frmRep_SinComprar");  // carries none of code 3's controls
        TipoConsulta = 3;
        Ventana* v = Ventanas::obtener(QStringLiteral("frmConsultas"));
        v->Mostrar();
        QVERIFY(esperarActiva(v));
        // The first Enter fills the list and the second picks a row. The choice writes nothing,
        // closes the form, re-enables the opener and shows no message.
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        QTest::keyClick(lista(v), Qt::Key_Return);
        QVERIFY(descargada("frmConsultas"));
        QVERIFY(origen->isEnabled());
        QVERIFY(f.seam.mensajes.isEmpty());
    }
};

ORV_TEST(TestFrmConsultas)
#include "test_consultas.moc"
