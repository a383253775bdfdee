// The grid pick lists: accounting accounts (zCuentasConta) and the grid
// lookup of the e-invoice fields and the apportionment expenses (zConsultas2).
#include <QTabWidget>

#include "lookup/zconsultas2.h"
#include "lookup/zcuentasconta.h"
#include "support/testmain.h"
#include "ventanasprueba.h"

using namespace orv;
using namespace orvtest;

// TestRejillas covers two grid pick lists. zCuentasConta writes an account into a masked box;
// zConsultas2 writes a code, and sometimes a name, into one or two target controls.
class TestRejillas : public QObject {
    Q_OBJECT

    Grid* rejilla(Ventana* v) { return ctl<Grid>(v, QStringLiteral("vsData")); }

    // MascaraDestino is the masked box that receives the account. Unlike the other openings here,
    // this one passes false, and the test below finds the opener still enabled.
    Ventana* abrirCuentas(Ventana* origen, QWidget* mascara, const QString& modo = QStringLiteral("MED")) {
        TipoConsulta = 1;
        FormaOrigen = origen;
        ModoConsulta = modo;
        MascaraDestino = mascara;
        return abrirConsulta(origen, "zCuentasConta", false);
    }

    Ventana* abrirZ2(Ventana* origen, short codigo, const QString& modo, QWidget* destino, QWidget* destino2 = nullptr) {
        TipoConsulta = codigo;
        ModoConsulta = modo;
        FormaOrigen = origen;
        // ControlDestino receives the code; ControlDestino2, when given, receives the second
        // value, such as a name.
        ControlDestino = destino;
        ControlDestino2 = destino2;
        // A target on a tab of the opener: the user shows that tab first.
        for (QWidget* a = destino ? destino->parentWidget() : nullptr; a; a = a->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(a))
                for (int i = 0; i < t->count(); ++i)
                    if (t->widget(i)->isAncestorOf(destino)) t->setCurrentIndex(i);
        return abrirConsulta(origen, "zConsultas2");
    }

    QStringList columnasVisibles(Grid* g) {
        QStringList out;
        // Column 0 is skipped; the result is the headings of the shown columns, left to right.
        for (int c = 1; c < g->Cols(); ++c)
            if (!g->ColHidden(c)) out << g->TextMatrix(0, c);
        return out;
    }

private slots:
    void initTestCase() { RegistrarVentanasPrueba(); }
    void init() {
        LimpiarEntrega();
        // The account mask is set before each test. An account such as 5-1-01-01-002 has groups of
        // 1, 1, 2, 2 and 3 digits, which fit this pattern.
        ContaFormatoCuentas = QStringLiteral("#-#-##-##-###");
    }

    void accountChosenIntoTheMaskedBoxWithTheOpenerLeftEnabled() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmCat_GastosData");
        auto* cuenta = ctl<MaskedEdit>(origen, QStringLiteral("IdCuenta"));
        f.olvidarComandos();
        Ventana* v = abrirCuentas(origen, cuenta);
        QVERIFY(origen->isEnabled());
        QCOMPARE(v->windowTitle(), QStringLiteral("Consulta de Cuentas Contables"));
        // The accounts are listed at once on opening, with an empty @Cuenta.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetContaCuentas @Opcion='03', @Cuenta=''"});
        Grid* g = rejilla(v);
        QVERIFY(g->Rows() > 20);
        QVERIFY(g->FindRow(QStringLiteral("5-1-01-01-002"), 1) > 0);

        auto* filtro = ctl<QLineEdit>(v, QStringLiteral("txtFiltro"));
        // Escape in the filter box does not close the list.
        QTest::keyClick(filtro, Qt::Key_Escape);  // does nothing
        QVERIFY(Ventanas::cargada(QStringLiteral("zCuentasConta")));
        QTest::keyClicks(filtro, QStringLiteral("Proveedores"));
        f.olvidarComandos();
        QTest::keyClick(filtro, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetContaCuentas @Opcion='03', @Cuenta='Proveedores'"});
        // Six rows are the heading plus the five accounts that match "Proveedores".
        QCOMPARE(g->Rows(), 6);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("1-1-03-01-001"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("ANTICIPOS A PROVEEDORES LOCALES"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("DETALLE"));

        g->Select(3, 1);
        // Down from the filter moves the focus into the grid and onto row 1, even though row 3 was
        // selected.
        QTest::keyClick(filtro, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->Row(), 1);
        // Escape in the grid sends the focus back to the filter instead of closing.
        QTest::keyClick(g, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), filtro);
        g->Select(4, 1);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(descargada("zCuentasConta"));
        // Return on row 4 writes that row's account into the masked box.
        QCOMPARE(cuenta->Text(), QStringLiteral("2-1-01-01-001"));
        QVERIFY(devuelta(origen));
    }

    void accountListEmptyOrAnotherModeWritesNothing() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmCat_GastosData");
        auto* cuenta = ctl<MaskedEdit>(origen, QStringLiteral("IdCuenta"));
        Ventana* v = abrirCuentas(origen, cuenta, QStringLiteral("med"));
        auto* filtro = ctl<QLineEdit>(v, QStringLiteral("txtFiltro"));
        QTest::keyClicks(filtro, QStringLiteral("no existe"));
        QTest::keyClick(filtro, Qt::Key_Return);
        // An empty result leaves only the heading row, so the Return that follows chooses nothing
        // and the list stays loaded.
        QCOMPARE(rejilla(v)->Rows(), 1);
        QTest::keyClick(filtro, Qt::Key_Down);
        QTest::keyClick(rejilla(v), Qt::Key_Return);
        QVERIFY(Ventanas::cargada(QStringLiteral("zCuentasConta")));

        filtro->clear();
        QTest::keyClick(filtro, Qt::Key_Return);  // all accounts again
        QTest::keyClick(filtro, Qt::Key_Down);
        QTest::keyClick(rejilla(v), Qt::Key_Return);  // "med" is not "MED"
        QVERIFY(descargada("zCuentasConta"));
        QVERIFY(cuenta->Text().isEmpty());
    }

    void expenseListedAtOnceAndChosenIntoTag() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmMov_ProrrateosGDData");
        auto* gasto = ctl<QLineEdit>(origen, QStringLiteral("IdGasto"));
        BuscarAlAbrir = -1;
        f.olvidarComandos();
        // Mode "TAG" puts the chosen expense's id into the target's Tag and its name into the
        // text.
        Ventana* v = abrirZ2(origen, 11, QStringLiteral("TAG"), gasto);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetGastosCompra @Opcion='05', @Consulta=''"});
        QCOMPARE(BuscarAlAbrir, short(0));
        Grid* g = rejilla(v);
        QCOMPARE(columnasVisibles(g), (QStringList{"Codigo", "Gasto"}));
        // Sixteen rows are the heading plus fifteen expenses, listed without any search.
        QCOMPARE(g->Rows(), 16);
        const int r = g->FindRow(QStringLiteral("SEGURO DE TRANSPORTE"), 2);
        QVERIFY(r > 0);
        const QRect celda = g->visualRect(g->model()->index(r, 2));
        // The single click selects the cell first; the double click then makes the choice.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
        QVERIFY(descargada("zConsultas2"));
        QCOMPARE(Tag(gasto), QStringLiteral("4"));
        QCOMPARE(gasto->text(), QStringLiteral("SEGURO DE TRANSPORTE"));
        QVERIFY(devuelta(origen));
        // After the choice the focus returns to the target control.
        QCOMPARE(QApplication::focusWidget(), gasto);
    }

    void eInvoiceFieldsAndTheirColumns() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmCat_ProveedoresNData");
        auto* zip = ctl<QLineEdit>(origen, QStringLiteral("FESVZip"));
        auto* actividad = ctl<QLineEdit>(origen, QStringLiteral("Actividad"));
        // Code 9 with TEXT0 writes only the code into the first target; the second target stays
        // empty.
        Ventana* v = abrirZ2(origen, 9, QStringLiteral("TEXT0"), zip, actividad);
        QVERIFY(!origen->isEnabled());
        QCOMPARE(columnasVisibles(rejilla(v)), (QStringList{"Codigo", "Departamento", "Municipio"}));
        // Only the heading row is present, because this code does not search until Enter.
        QCOMPARE(rejilla(v)->Rows(), 1);  // waits for Enter
        auto* consulta = ctl<QLineEdit>(v, QStringLiteral("Consulta"));
        f.olvidarComandos();
        QTest::keyClicks(consulta, QStringLiteral("Sonsonate"));
        QTest::keyClick(consulta, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetFESalvador @Opcion=3, @Consulta='Sonsonate'"});
        QCOMPARE(rejilla(v)->Rows(), 3);
        QCOMPARE(rejilla(v)->TextMatrix(1, 3), QStringLiteral("ACAJUTLA"));
        QTest::keyClick(consulta, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rejilla(v));
        QTest::keyClick(rejilla(v), Qt::Key_Return);
        QVERIFY(descargada("zConsultas2"));
        QCOMPARE(zip->text(), QStringLiteral("CP 2302"));
        QVERIFY(actividad->text().isEmpty());  // TEXT0 returns only the code
        QVERIFY(devuelta(origen));
        QCOMPARE(QApplication::focusWidget(), zip);

        // The next opening starts from the design: exactly this code's columns.
        auto* tipoDoc = ctl<QLineEdit>(origen, QStringLiteral("FEIDTipoDocumento"));
        auto* nombreDoc = ctl<QLineEdit>(origen, QStringLiteral("FETipoDocumento"));
        // A mixed-case "Text" still writes both the code and the name, and the grid shows only
        // code 10's columns.
        v = abrirZ2(origen, 10, QStringLiteral("Text"), tipoDoc, nombreDoc);
        QCOMPARE(columnasVisibles(rejilla(v)), (QStringList{"Codigo", "Documento"}));
        consulta = ctl<QLineEdit>(v, QStringLiteral("Consulta"));
        QTest::keyClicks(consulta, QStringLiteral("NIT"));
        QTest::keyClick(consulta, Qt::Key_Return);
        QTest::keyClick(rejilla(v), Qt::Key_Return);
        QVERIFY(descargada("zConsultas2"));
        QCOMPARE(tipoDoc->text(), QStringLiteral("36"));
        QCOMPARE(nombreDoc->text(), QStringLiteral("NIT"));
    }

    void closingWithoutChoiceFocusesTheTargetAndSetUpRepeatsOnActivation() {
        Fixture f;
        auto* origen = abrirOrigen(f, "frmCat_ProveedoresNData");
        auto* idAct = ctl<QLineEdit>(origen, QStringLiteral("IdActividad"));
        idAct->setText(QStringLiteral("46302"));
        Ventana* v = abrirZ2(origen, 8, QStringLiteral("TEXT"), idAct, ctl<QLineEdit>(origen, QStringLiteral("Actividad")));
        auto* consulta = ctl<QLineEdit>(v, QStringLiteral("Consulta"));
        QTest::keyClick(consulta, Qt::Key_Return);
        // The empty search lists ten activities below the heading.
        QCOMPARE(rejilla(v)->Rows(), 11);

        // Another window of the program in between: the set-up runs again and
        // empties the grid; the opener stays disabled.
        auto* otra = abrirOrigen(f, "frmRep_SinComprar");
        v->activateWindow();
        QVERIFY(esperarActiva(v));
        QCOMPARE(rejilla(v)->Rows(), 1);
        QVERIFY(!origen->isEnabled());
        otra->close();

        // Escape closes without a choice. The target keeps 46302 and gets the focus back.
        QTest::keyClick(consulta, Qt::Key_Escape);
        QVERIFY(descargada("zConsultas2"));
        QCOMPARE(idAct->text(), QStringLiteral("46302"));
        QVERIFY(devuelta(origen));
        QCOMPARE(QApplication::focusWidget(), idAct);

        // Opened again and chosen: the activity code and its name.
        v = abrirZ2(origen, 8, QStringLiteral("TEXT"), idAct, ctl<QLineEdit>(origen, QStringLiteral("Actividad")));
        consulta = ctl<QLineEdit>(v, QStringLiteral("Consulta"));
        QTest::keyClicks(consulta, QStringLiteral("jabones"));
        QTest::keyClick(consulta, Qt::Key_Return);
        QCOMPARE(rejilla(v)->Rows(), 2);
        // Return on the grid chooses its current row, so the activity code and its name fill the
        // two targets.
        QTest::keyClick(rejilla(v), Qt::Key_Return);
        QVERIFY(descargada("zConsultas2"));
        QCOMPARE(idAct->text(), QStringLiteral("20231"));
        QCOMPARE(ctl<QLineEdit>(origen, QStringLiteral("Actividad"))->text(), QStringLiteral("FABRICACION DE JABONES Y DETERGENTES"));
    }
};

ORV_TEST(TestRejillas)
#include "test_rejillas.moc"
