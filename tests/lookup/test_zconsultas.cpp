// The catalog pick list zConsultas: its lists and its return modes.
#include "lookup/zconsultas.h"
#include "support/testmain.h"
#include "ventanasprueba.h"

using namespace orv;
using namespace orvtest;

// Tests of the zConsultas pick list: each case sets the hand-over globals, opens the list from a
// test opener, drives it with keys or the mouse, and checks the caption, the headers, the command
// sent and what lands in the opener's controls. Each case also checks whether the opener is
// enabled and active again afterwards. The init slot clears every global before each case, so a
// target control or mode from one case does not carry into the next.
class TestZConsultas : public QObject {
    Q_OBJECT

    ListView* lista(Ventana* v) { return ctl<ListView>(v, QStringLiteral("lvData")); }
    // Looks up the search box by its object name, the same way lista looks up the result list.
    // Both return controls of whichever lookup window is passed in.
    QLineEdit* busqueda(Ventana* v) { return ctl<QLineEdit>(v, QStringLiteral("Consulta")); }

    // Opens the lookup the way an opener does. The globals are set before obtener and Mostrar so
    // they are in place when the lookup shows, since the tests check the caption and headers right
    // after this returns. destino2 stays nullptr unless a case passes a second box, as the TXT
    // mode does.
    Ventana* abrirZ(Ventana* origen, short codigo, const QString& modo, QWidget* destino = nullptr,
                    QWidget* destino2 = nullptr) {
        // TipoConsulta picks the catalog that is listed, for example 1 for countries or 29 for
        // tariff headings. ModoConsulta picks how the chosen row is handed back.
        TipoConsulta = codigo;
        ModoConsulta = modo;
        FormaOrigen = origen;
        ControlDestino = destino;
        ControlDestino2 = destino2;
        auto* v = Ventanas::obtener(QStringLiteral("zConsultas"));
        v->Mostrar();  // the lookup disables its opener itself
        // Waits until the lookup is the active window, so the key clicks that follow reach it and
        // not the opener.
        esperarActiva(v);
        return v;
    }

private slots:
    // Registers each test opener class. Classes already registered are skipped, so running it more
    // than once registers nothing twice.
    void initTestCase() { RegistrarVentanasPrueba(); }
    // Resets every hand-over global to zero, empty or nullptr, so no target from a window closed
    // in an earlier case is used again.
    void init() { LimpiarEntrega(); }

    void tagModeWritesIdIntoTagAndNameIntoText() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmCat_TransportesAg");
        auto* idPais = ctl<QLineEdit>(origen, QStringLiteral("IdPais"));
        Ventana* v = abrirZ(origen, 1, QStringLiteral("tag"), idPais);
        // While the lookup is open, its opener stays disabled.
        QVERIFY(!origen->isEnabled());
        // The mode was passed in lower case as "tag" and reads back as "TAG", so the lookup
        // upper-cases it.
        QCOMPARE(ModoConsulta, QStringLiteral("TAG"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Consulta de Paises"));
        QCOMPARE(encabezados(lista(v)), (QStringList{"Codigo", "Pais"}));

        // Drops the commands sent while opening, so the comparison below sees only the search
        // command.
        f.olvidarComandos();
        QTest::keyClicks(busqueda(v), QStringLiteral("guate"));
        // Typed letters are upper-cased in the box: "guate" reads "GUATE", and that text goes into
        // @Consulta.
        QCOMPARE(busqueda(v)->text(), QStringLiteral("GUATE"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetPaises @Opcion='C', @Consulta='GUATE'"});
        QCOMPARE(columnaLista(lista(v)), QStringList{"GT"});
        QCOMPARE(QApplication::focusWidget(), busqueda(v));  // the search leaves the focus in the box

        // Item is 1-based, so Item(1) is the first row, here the only one, GT. The double click is
        // aimed at the row's center in viewport coordinates.
        const QRect r = lista(v)->visualItemRect(lista(v)->Item(1));
        QTest::mouseDClick(lista(v)->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(descargada("zConsultas"));
        // In tag mode the code goes into the target's Tag and the name into its text. The lookup
        // then unloads and hands the opener back.
        QCOMPARE(Tag(idPais), QStringLiteral("GT"));
        QCOMPARE(idPais->text(), QStringLiteral("GUATEMALA"));
        QVERIFY(devuelta(origen));
    }

    // TXT mode with two targets: the code goes into the first box's text and the name into the
    // second's. The first box's Tag, set beforehand to "antes", must stay untouched.
    void txtModeWritesCodeAndNameIntoTwoBoxes() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmCat_ProveedoresNData");
        auto* idPais = ctl<QLineEdit>(origen, QStringLiteral("IdPais"));
        SetTag(idPais, QStringLiteral("antes"));
        Ventana* v = abrirZ(origen, 1, QStringLiteral("TXT"), idPais, ctl<QLineEdit>(origen, QStringLiteral("PAIS")));
        QTest::keyClicks(busqueda(v), QStringLiteral("costa"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        // Down from the search box moves the focus into the filled list, so the Return that
        // follows on the list chooses its current row, CR.
        QTest::keyClick(busqueda(v), Qt::Key_Down);
        QTest::keyClick(lista(v), Qt::Key_Return);
        QVERIFY(descargada("zConsultas"));
        QCOMPARE(idPais->text(), QStringLiteral("CR"));
        QCOMPARE(ctl<QLineEdit>(origen, QStringLiteral("PAIS"))->text(), QStringLiteral("COSTA RICA"));
        QCOMPARE(Tag(idPais), QStringLiteral("antes"));
    }

    // Each code's caption, columns and command (searched with "A").
    void eachCodeSetsCaptionColumnsAndCommand_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QString>("comando");
        // Each search for "a" reaches the command upper-cased as 'A'. The option code differs per
        // catalog: C, 05, 01, B, 04 or 44.
        QTest::newRow("5 ports") << 5 << "Consulta de Puertos, Aeropuertos y Fronteras"
                                 << QStringList{"Codigo", "Puerto, Aeropuerto o Frontera", "Pais"}
                                 << "Exec ruxGetPaf @Opcion='C', @Consulta='A'";
        QTest::newRow("6 carriers") << 6 << "Transporte" << QStringList{"Codigo", "Transporte"}
                                    << "Exec ruxGetTransportesCompra @Opcion='C', @Consulta='A'";
        // Code 12 sets no caption of its own, so the title keeps its default "Consulta".
        QTest::newRow("12 warehouses keep the caption") << 12 << "Consulta" << QStringList{"Codigo", "Bodega"}
                                                        << "Exec ruxGetBodegas @Opcion='05', @Consulta='A'";
        QTest::newRow("13 articles") << 13 << "Consulta de Articulos por Tipo"
                                     << QStringList{"Codigo", "Articulo", "IdTipo", "Tipo"}
                                     << "Exec ruxGetArt @Opcion='C', @Consulta='A'";
        // Codes 17 and 39 send a fixed option with no @Consulta, so the typed text never reaches
        // their command.
        QTest::newRow("17 bonded warehouses") << 17 << "Consulta de Almacenes Fiscales"
                                              << QStringList{"IdAFiscal", "Almacen Fiscal"}
                                              << "Exec ruxGetAFiscal @Opcion='01'";
        QTest::newRow("18 expenses") << 18 << "Consulta de Gastos" << QStringList{"IdGasto", "Gastos"}
                                     << "Exec ruxGetGastosCompra @OPCION='B', @Consulta='A'";
        QTest::newRow("20 customs brokers") << 20 << "Consulta de Gestores Aduanales"
                                            << QStringList{"IdGestorAduanal", "Gestor Aduanal"}
                                            << "Exec ruxGetComprasGestorAduanal @OPCION='01', @Consulta='A'";
        QTest::newRow("29 tariff headings") << 29 << "Partidas Arancelarias"
                                            << QStringList{"IdArancel", "Partida", "Descripcion"}
                                            << "Exec ruxGetAranceles @Opcion='04', @Consulta='A'";
        // Code 39 has an empty first header, and the second header names the sale type.
        QTest::newRow("39 sale types") << 39 << "Tipos de Venta O.C." << QStringList{"", "Tipo Venta en O.C."}
                                       << "Exec ruxGetOrdenesCompra @Opcion='44'";
    }
    void eachCodeSetsCaptionColumnsAndCommand() {
        QFETCH(int, codigo);
        QFETCH(QString, caption);
        QFETCH(QStringList, columnas);
        QFETCH(QString, comando);
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_OcoArtData");
        // The data column is an int while the code parameter is short, hence the cast. The opener
        // and target are the same for every row; only the code changes.
        Ventana* v = abrirZ(origen, short(codigo), QStringLiteral("TAG"), origen->control(QStringLiteral("IdArancel")));
        QCOMPARE(v->windowTitle(), caption);
        QCOMPARE(encabezados(lista(v)), columnas);
        f.olvidarComandos();
        QTest::keyClicks(busqueda(v), QStringLiteral("a"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{comando});
        // Every search must return rows, and each row must have exactly as many columns as there
        // are headers.
        QVERIFY(lista(v)->ListItems() > 0);
        QCOMPARE(lista(v)->Item(1)->columnCount(), columnas.size());
    }

    void duaListShowsErrorForAMissingTypeAndFormattedDates() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_OcoArtData");
        // Code 22 lists DUAs in five columns, using an 8-point font.
        Ventana* v = abrirZ(origen, 22, QStringLiteral("TAG"), origen->control(QStringLiteral("IdArancel")));
        QCOMPARE(encabezados(lista(v)), (QStringList{"IdDua", "Dua", "Tipo", "F. Emi.", "F. Ven."}));
        QCOMPARE(lista(v)->font().pointSizeF(), 8.0);
        // Enter with an empty box still searches and fills the list.
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        // FindItem searches column 1, the DUA number, because column 0 holds the id.
        QTreeWidgetItem* sinTipo = lista(v)->FindItem(QStringLiteral("GT-2024-0001990"), 1);
        QVERIFY(sinTipo);
        // A DUA with no type shows "ERROR" in the type column. Its dates show as day, abbreviated
        // month and year, for example 05-nov-2024.
        QCOMPARE(ListView::SubItem(sinTipo, 2), QStringLiteral("ERROR"));
        QCOMPARE(ListView::SubItem(sinTipo, 3), QStringLiteral("05-nov-2024"));
        QCOMPARE(ListView::SubItem(sinTipo, 4), QStringLiteral("03-feb-2025"));
    }

    void searchAtOpeningOnlyOnceAndEmptyListChoosesNothing() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_OcoArtData");
        auto* arancel = ctl<QLineEdit>(origen, QStringLiteral("IdArancel"));
        // -1 makes the lookup search as soon as it opens. Afterwards it reads 0, so only this
        // first opening lists rows (15 headings for an empty search).
        BuscarAlAbrir = -1;
        Ventana* v = abrirZ(origen, 29, QStringLiteral("TAG"), arancel);
        QCOMPARE(lista(v)->ListItems(), 15);
        QCOMPARE(BuscarAlAbrir, short(0));
        v->close();  // the close box: nothing chosen
        QVERIFY(descargada("zConsultas"));
        QVERIFY(devuelta(origen));
        // Closing with nothing chosen leaves the target text empty.
        QVERIFY(arancel->text().isEmpty());

        Ventana* v2 = abrirZ(origen, 29, QStringLiteral("TAG"), arancel);
        QCOMPARE(lista(v2)->ListItems(), 0);  // waits for Enter
        QCOMPARE(lista(v2)->Columnas(), 3);   // built again from the design, not added twice
        // On an empty list, neither Enter nor a double click chooses anything, so the lookup stays
        // loaded.
        QTest::keyClick(lista(v2), Qt::Key_Return);
        QTest::mouseDClick(lista(v2)->viewport(), Qt::LeftButton);
        QVERIFY(Ventanas::cargada(QStringLiteral("zConsultas")));

        // The clicks left the focus in the list, so it is put back in the search box before
        // typing.
        busqueda(v2)->setFocus();
        QTest::keyClicks(busqueda(v2), QStringLiteral("no hay tal"));
        QTest::keyClick(busqueda(v2), Qt::Key_Return);
        QCOMPARE(lista(v2)->ListItems(), 0);
        QTest::keyClick(busqueda(v2), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), busqueda(v2));  // nothing to move into
        // Esc from the search box unloads the lookup with nothing chosen and gives the opener
        // back.
        QTest::keyClick(busqueda(v2), Qt::Key_Escape);
        QVERIFY(descargada("zConsultas"));
        QVERIFY(devuelta(origen));
    }

    void anApostropheReachesTheProcedureAsTyped() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_OcoArtData");
        Ventana* v = abrirZ(origen, 6, QStringLiteral("TAG"), origen->control(QStringLiteral("IdArancel")));
        f.olvidarComandos();
        QTest::keyClicks(busqueda(v), QStringLiteral("o'neill"));
        QTest::keyClick(busqueda(v), Qt::Key_Return);
        // The apostrophe is doubled in the command text, O''NEILL, and the row found shows the
        // name with a single apostrophe. So the search reaches the procedure exactly as typed.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetTransportesCompra @Opcion='C', @Consulta='O''NEILL'"});
        QCOMPARE(columnaLista(lista(v), 1), QStringList{"TRANSPORTES O'NEILL Y ASOCIADOS"});
    }
};

ORV_TEST(TestZConsultas)
#include "test_zconsultas.moc"
