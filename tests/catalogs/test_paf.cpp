// Ports, airports and borders: the list read on load and after a save, and
// the editor with the country lookup and the type buttons.
#include <QRadioButton>

#include "apoyo.h"
#include "catalogs/frmCat_PAF.h"
#include "consulta_pais.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

// Each test gets a fresh Fixture, and QtTest calls init() before every test function, so no test
// relies on rows or windows left by another.
class TestPaf : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // The list: the type word of the exact letter, the country id; read on
    // load only.
    void lista() {
        Fixture f;
        // Row 90 is stored with a lower-case 'p' as its type, so both the list and the editor can
        // be checked against a letter that only differs in case.
        f.tabla(QStringLiteral("INSERT INTO Paf (IdPaf, Paf, IdPais, Tipo) VALUES (90, 'AAA MUELLE MINUSCULA', 'SV', 'p')"));
        auto* l = f.abrir<frmCat_PAFCon>(QStringLiteral("frmCat_PAFCon"));
        // Opening the list sends exactly one command, a single read with @Opcion='A'.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetPAF @Opcion='A'")});
        // The count of 19 rows includes row 90 inserted above.
        QCOMPARE(l->lvData->ListItems(), 19);
        // This returns columns 1 to 3 of the row whose column 0 equals the id. It returns an empty
        // list when no such row exists, so a missing row fails the comparison instead of
        // dereferencing null.
        auto fila = [&](const QString& id) {
            QTreeWidgetItem* it = l->lvData->FindItem(id, 0);
            return it ? QStringList{ListView::SubItem(it, 1), ListView::SubItem(it, 2), ListView::SubItem(it, 3)} : QStringList();
        };
        QCOMPARE(fila(QStringLiteral("1")), (QStringList{"PUERTO QUETZAL", "PUERTO", "GT"}));
        QCOMPARE(fila(QStringLiteral("4")), (QStringList{"AEROPUERTO INTERNACIONAL LA AURORA", "AEROPUERTO", "GT"}));
        QCOMPARE(fila(QStringLiteral("5")), (QStringList{"FRONTERA TECUN UMAN", "FRONTERA", "GT"}));
        // The 'p' of row 90 does not match 'P', so the type column stays empty while the name and
        // country still show.
        QCOMPARE(fila(QStringLiteral("90")), (QStringList{"AAA MUELLE MINUSCULA", "", "SV"}));

        // A lower-case letter selects no button; saving then asks for a type.
        QVERIFY(Seleccionar(l->lvData, QStringLiteral("90"), 0));
        Clic(l->cModificar);
        auto* ed = Activa<frmCat_PAFData>(QStringLiteral("frmCat_PAFData"));
        QVERIFY(ed);
        // The editor's Tag carries the id of the row it was opened for.
        QCOMPARE(ed->Tag, QStringLiteral("90"));
        // No button in oTipo matches the lower-case letter, so none of them is checked.
        for (QRadioButton* b : ed->oTipo) QVERIFY(!b->isChecked());
        Clic(ctl<QPushButton>(ed, QStringLiteral("cGrabar")));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Debe seleccionar un tipo")});
        // The recorded commands are cleared here, so the check after Cancelar counts only what
        // Cancelar and the list's reactivation send.
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ed, QStringLiteral("cCancelar")));
        QVERIFY(esperarActiva(l));
        QVERIFY(f.comandos().isEmpty());  // Cancelar reads nothing, nor does the activation
    }

    void comprobaciones_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("pais");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensaje");
        // A name made only of spaces counts as blank, so the check must look past whitespace.
        QTest::newRow("nombre en blanco") << "   " << true << 0 << "El nombre es un campo obligatorio";
        QTest::newRow("sin pais") << "MUELLE" << false << 0 << "El pais es un campo obligatorio";
        // A tipo of -1 leaves every button in oTipo unchecked. Any other value is the index of the
        // button to check.
        QTest::newRow("sin tipo") << "MUELLE" << true << -1 << "Debe seleccionar un tipo";
    }
    // Every data row must stop the save with a single message titled "Error", send no command and
    // leave the editor visible.
    void comprobaciones() {
        QFETCH(QString, nombre);
        QFETCH(bool, pais);
        QFETCH(int, tipo);
        QFETCH(QString, mensaje);
        Fixture f;
        auto* l = f.abrir<frmCat_PAFCon>(QStringLiteral("frmCat_PAFCon"));
        Clic(l->cNuevo);
        auto* ed = Activa<frmCat_PAFData>(QStringLiteral("frmCat_PAFData"));
        Escribir(Caja(ed, "PAF"), nombre);
        if (pais) {
            // The check reads the id held in the tag. The else branch sets only the text, and that
            // is not enough.
            SetTag(ed->IdPais, QStringLiteral("GT"));
            ed->IdPais->setText(QStringLiteral("GUATEMALA"));
        } else {
            ed->IdPais->setText(QStringLiteral("GUATEMALA"));  // a name without its id does not count
        }
        if (tipo >= 0) ed->oTipo[tipo]->setChecked(true);
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ed, QStringLiteral("cGrabar")));
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(ed->isVisible());
    }

    // A new place with its codes and country from the lookup; the list is
    // read again and the editor closes.
    void nuevo() {
        Fixture f;
        auto* l = f.abrir<frmCat_PAFCon>(QStringLiteral("frmCat_PAFCon"));
        Clic(l->cNuevo);
        auto* ed = Activa<frmCat_PAFData>(QStringLiteral("frmCat_PAFData"));
        // The list stays disabled while its editor is open.
        QVERIFY(!l->isEnabled());
        // The fields are typed in lower case and with an apostrophe. The expected command carries
        // them upper-cased, with the quote doubled as in 'PUERTO O''HIGGINS'.
        Escribir(Caja(ed, "PAF"), QStringLiteral("puerto o'higgins"));
        Escribir(Caja(ed, "CodigoIntl"), QStringLiteral("clohg"));
        Escribir(Caja(ed, "Aduana"), QStringLiteral("aduana sur"));
        Escribir(Caja(ed, "CodigoAduana"), QStringLiteral("s1"));
        ed->IdPais->setFocus();
        QTest::keyClicks(ed->IdPais, QStringLiteral("zz"));
        // Keys typed into the country box are dropped. Only the lookup opened by the double-click
        // can fill it.
        QVERIFY(ed->IdPais->text().isEmpty());
        QTest::mouseDClick(ed->IdPais, Qt::LeftButton);
        QVERIFY(ElegirPais(QStringLiteral("chi")));
        QVERIFY(esperarActiva(ed));
        // oTipo[0] is sent as @Tipo='P', the letter that row 1 shows as PUERTO.
        ed->oTipo[0]->setChecked(true);
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ed, QStringLiteral("cGrabar")));
        QVERIFY(f.seam.mensajes.isEmpty());
        // The id is taken from the box's tag after the lookup, and the expected command is built
        // around it instead of a fixed code.
        const QString pais = Tag(ed->IdPais);
        // A successful save sends the write with @Opcion='A' and the session user 'ana', followed
        // by one fresh read of the list.
        QCOMPARE(f.comandos(),
                 (QStringList{QStringLiteral("Exec ruxSetPaf @Opcion='A', @Paf='PUERTO O''HIGGINS', @CodigoIntl='CLOHG', @Aduana='ADUANA SUR',"
                                             " @CodigoAduana='S1', @IdPais='%1', @Tipo='P', @IdUsuario='ana'")
                                  .arg(pais),
                              QStringLiteral("Exec ruxGetPAF @Opcion='A'")}));
        // The editor closes asynchronously, so this waits until its window is unloaded.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_PAFData")));
        QVERIFY(esperarActiva(l));
        QVERIFY(Columna(l->lvData, 1).contains(QStringLiteral("PUERTO O'HIGGINS")));
        // The stored row is read back by name to confirm that the codes were upper-cased and that
        // the 'P' type letter was kept.
        Recordset r = f.tabla(QStringLiteral("SELECT CodigoIntl, Aduana, IdPais, Tipo FROM Paf WHERE Paf = ?"), {QStringLiteral("PUERTO O'HIGGINS")});
        QCOMPARE(r[QStringLiteral("CodigoIntl")].str(), QStringLiteral("CLOHG"));
        QCOMPARE(r[QStringLiteral("Tipo")].str(), QStringLiteral("P"));
        QVERIFY(!r[QStringLiteral("IdPais")].str().isEmpty());
    }

    // A stored place is read once: a country chosen in the lookup stays, and
    // the save sends B with the id.
    void modificar() {
        Fixture f;
        auto* l = f.abrir<frmCat_PAFCon>(QStringLiteral("frmCat_PAFCon"));
        QVERIFY(Seleccionar(l->lvData, QStringLiteral("4"), 0));
        f.olvidarComandos();
        // Double-clicking the centre of the selected row opens the editor, just as the Modificar
        // button does.
        QTest::mouseDClick(l->lvData->viewport(), Qt::LeftButton, {}, l->lvData->visualItemRect(l->lvData->selectedItem()).center());
        auto* ed = Activa<frmCat_PAFData>(QStringLiteral("frmCat_PAFData"));
        QVERIFY(ed);
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetPaf @Opcion='B', @IdPaf=4")});
        QCOMPARE(Caja(ed, "Aduana")->text(), QStringLiteral("ADUANA CENTRAL DE AVIACION"));
        QCOMPARE(Caja(ed, "CodigoIntl")->text(), QStringLiteral("GTGUA"));
        QCOMPARE(ed->IdPais->text(), QStringLiteral("GUATEMALA"));
        QCOMPARE(Tag(ed->IdPais), QStringLiteral("GT"));
        // Place 4 is an airport, and it loads with oTipo[1] checked.
        QVERIFY(ed->oTipo[1]->isChecked());
        // F1 on the country box opens the same lookup as the double-click.
        QTest::keyClick(ed->IdPais, Qt::Key_F1);
        QVERIFY(ElegirPais(QStringLiteral("hond")));
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->IdPais->text(), QStringLiteral("HONDURAS"));
        // Picking a country does not read the record again; the single @Opcion='B' read is still
        // the only one.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetPaf @Opcion='B'")).size(), 1);
        f.olvidarComandos();
        Clic(ctl<QPushButton>(ed, QStringLiteral("cGrabar")));
        // Only the start of the command is compared: option B, the id 4 and the unchanged name.
        QVERIFY(f.comandos().value(0).startsWith(QStringLiteral("Exec ruxSetPaf @Opcion='B', @IdPaf=4, @Paf='AEROPUERTO INTERNACIONAL LA AURORA'")));
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdPais FROM Paf WHERE IdPaf = 4")).valor(0, 0).str(), QStringLiteral("HN"));
    }

    // A place removed since the list was read closes its editor.
    void borrado() {
        Fixture f;
        auto* l = f.abrir<frmCat_PAFCon>(QStringLiteral("frmCat_PAFCon"));
        // The row is deleted after the list was read, so the list still offers place 3.
        f.tabla(QStringLiteral("DELETE FROM Paf WHERE IdPaf = 3"));
        QVERIFY(Seleccionar(l->lvData, QStringLiteral("3"), 0));
        Clic(l->cModificar);
        // The message and the closing of the editor can arrive after the click returns, hence the
        // QTRY forms.
        QTRY_COMPARE(f.seam.textos(), QStringList{QStringLiteral("No se encontro el registro")});
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_PAFData")));
        QVERIFY(esperarActiva(l));
    }
};

ORV_TEST(TestPaf)
#include "test_paf.moc"
