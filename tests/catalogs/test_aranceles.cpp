// Tariff headings: the list read on load and after a save, the editor in
// its two modes (also opened by the order-line editor's "+"), and the
// articles filed under a heading through the article lookup.
#include <QApplication>
#include <QLabel>

#include "apoyo.h"
#include "catalogs/frmCat_Aranceles.h"
#include "orders/frmMov_OcoArtData.h"
#include "platform/ui/consulta.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Opens the heading list through the fixture, hands it back through lista when the caller asks for
// it, and clicks its "Nuevo". It returns whatever editor Activa finds active, so callers check it
// with QVERIFY before using it; nuevoYModifica keeps the list pointer to see it disabled while the
// editor is open.
frmCat_ArancelesData* Nuevo(Fixture& f, frmCat_ArancelCon** lista = nullptr) {
    auto* w = f.abrir<frmCat_ArancelCon>(QStringLiteral("frmCat_ArancelCon"));
    if (lista) *lista = w;
    Clic(w->cNuevo);
    return Activa<frmCat_ArancelesData>(QStringLiteral("frmCat_ArancelesData"));
}

// Types the three boxes in order: heading, description, rate. The focus stays in the rate box, so
// the rate is formatted only when the caller moves the focus away, as comprobaciones does next.
void Llenar(frmCat_ArancelesData* ed, const QString& partida, const QString& descripcion, const QString& dai) {
    Escribir(Caja(ed, "Partida"), partida);
    Escribir(Caja(ed, "Descripcion"), descripcion);
    Escribir(Caja(ed, "Dai"), dai);
}

}  // namespace

class TestAranceles : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and before each data row of comprobaciones, so
    // each case begins from a fresh Instalacion.
    void init() { Instalacion(); }

    // An empty mensaje means the save succeeds and the editor closes; an empty enviado means no
    // ruxSetAranceles command may leave. Row "partida de 3" sends an empty rate as 0. Row "tres
    // blancos" passes the local check, sends @Dai=5 and gets the refusal back from the server. Row
    // "partida de 2" and the short description are stopped before any command is sent.
    void comprobaciones_data() {
        QTest::addColumn<QString>("partida");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("dai");
        QTest::addColumn<QString>("mensaje");  // empty: saved
        QTest::addColumn<QString>("enviado");  // the rate sent
        QTest::newRow("partida de 3") << "123" << "ABCD" << "" << "" << "0";
        QTest::newRow("tres blancos pasan al servidor") << "   " << "ABCD" << "5" << "La partida es obligatoria" << "5";
        QTest::newRow("partida de 2") << "12" << "ABCD" << "5" << "La partida es obligatoria" << "";
        QTest::newRow("descripcion de 3") << "1234" << "ABC" << "5" << "La descripcion es obligatoria" << "";
        QTest::newRow("tasa con miles") << "9999.99.01" << "PRUEBA DE TASA" << "1234.5" << "" << "1234.5";
        QTest::newRow("partida en uso") << "1101.00.00" << "OTRA HARINA" << "5" << "Ya existe una partida arancelaria con ese codigo" << "5";
    }
    void comprobaciones() {
        QFETCH(QString, partida);
        QFETCH(QString, descripcion);
        QFETCH(QString, dai);
        QFETCH(QString, mensaje);
        QFETCH(QString, enviado);
        Fixture f;
        auto* ed = Nuevo(f);
        QVERIFY(ed);
        Llenar(ed, partida, descripcion, dai);
        Caja(ed, "Partida")->setFocus();  // leaving the rate formats it
        // Only the thousands row is checked: 1234.5 shows as 1,234.50 after leaving the box, yet
        // enviado expects 1234.5, so the command carries the value without the display format.
        if (dai == QLatin1String("1234.5")) QCOMPARE(Caja(ed, "Dai")->text(), QStringLiteral("1,234.50"));
        // Drops the commands recorded while opening and filling, so escritos holds only what the
        // click on "Actualizar" sends.
        f.olvidarComandos();
        Clic(ed->btActualizar);
        const QStringList escritos = f.comandosCon(QStringLiteral("ruxSetAranceles"));
        if (enviado.isEmpty()) {
            QVERIFY(escritos.isEmpty());
        } else {
            // New headings use Opcion '01'. Text values are quoted through Command::literal, while
            // the rate goes unquoted exactly as in enviado, and the user is always 'ana'.
            QCOMPARE(escritos, QStringList{QStringLiteral("Exec ruxSetAranceles @Opcion='01', @Partida=%1, @Descripcion=%2, @Dai=%3, "
                                                          "@IdUsuario='ana'")
                                               .arg(Command::literal(partida), Command::literal(descripcion), enviado)});
        }
        // On success no message may appear. QTRY_VERIFY polls until the editor is unloaded, since
        // that need not happen before Clic returns.
        if (mensaje.isEmpty()) {
            QVERIFY(f.seam.mensajes.isEmpty());
            QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArancelesData")));
        } else {
            // A refusal shows exactly one message titled "Error". The editor stays open with the
            // typed heading still there, so the user can correct it.
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
            QVERIFY(ed->isVisible());
            QCOMPARE(Caja(ed, "Partida")->text(), partida);
        }
    }

    // A new heading shows in the list after the save; modifying a stored one
    // reads it once, sends '02' with the id, stamps the audit.
    void nuevoYModifica() {
        Fixture f;
        frmCat_ArancelCon* lista = nullptr;
        auto* ed = Nuevo(f, &lista);
        // lNuevo reads "T" in new mode and "F" in modify mode, as checked further down.
        QCOMPARE(ed->lNuevo->text(), QStringLiteral("T"));
        // The list stays disabled for as long as its editor is open, and it is enabled again once
        // the editor has closed.
        QVERIFY(!lista->isEnabled());
        Llenar(ed, QStringLiteral("0000.01.02"), QStringLiteral("Cafe d'origen"), QStringLiteral("7.5"));
        Clic(ed->btActualizar);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArancelesData")));
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        // Selects the row whose column 1 holds the heading. Column 0 of that row is the id that
        // the database query and the modify command use.
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("0000.01.02"), 1));
        const QString id = ListView::SubItem(lista->lvData->selectedItem(), 0);
        // The description is stored as typed, apostrophe included, and the creating user is
        // recorded.
        QCOMPARE(f.tabla(QStringLiteral("SELECT Descripcion || '|' || DAI || '|' || IdUsuarioCrea FROM Aranceles WHERE IdArancel = ?"), {id})
                     .valor(0, 0).str(),
                 QStringLiteral("Cafe d'origen|7.5|ana"));

        f.olvidarComandos();
        // In modify mode the editor's Tag carries the id. The rate is shown formatted as 7.50, and
        // exactly one read with Opcion '02' and that id is sent.
        Clic(lista->cModificar);
        ed = Activa<frmCat_ArancelesData>(QStringLiteral("frmCat_ArancelesData"));
        QCOMPARE(ed->lNuevo->text(), QStringLiteral("F"));
        QCOMPARE(ed->Tag, id);
        QCOMPARE(Caja(ed, "Dai")->text(), QStringLiteral("7.50"));
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetAranceles @Opcion='02', @IdArancel=%1").arg(id)});
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("CAFE TOSTADO"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // The modify save sends '02' with the id first; the second command, '01', reads the list
        // again.
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetAranceles @Opcion='02', @IdArancel=%1, @Partida='0000.01.02', "
                                                       "@Descripcion='CAFE TOSTADO', @Dai=7.5, @IdUsuario='ana'")
                                            .arg(id));
        QCOMPARE(f.comandos().value(1), QStringLiteral("Exec ruxGetAranceles @Opcion='01'"));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArancelesData")));
        // Modifying stamps IdUsuarioModifica, and the list then shows the new description in
        // column 2.
        QCOMPARE(f.tabla(QStringLiteral("SELECT IdUsuarioModifica FROM Aranceles WHERE IdArancel = ?"), {id}).valor(0, 0).str(),
                 QStringLiteral("ana"));
        QVERIFY(lista->lvData->FindItem(QStringLiteral("CAFE TOSTADO"), 2));
    }

    // The order-line editor's "+": a new heading, saved with '01'; the line
    // editor gets the focus back with its heading box unchanged.
    void desdeLineaDeOrden() {
        Fixture f;
        // Opens the order-line editor on its own. The heading box is preset to 1006 to show that
        // saving a new heading does not overwrite it.
        auto* linea = f.abrir<frmMov_OcoArtData>(QStringLiteral("frmMov_OcoArtData"));
        QVERIFY(linea);
        linea->IdArancel->setText(QStringLiteral("1006"));
        Clic(linea->cNuevoArancel);
        auto* ed = Activa<frmCat_ArancelesData>(QStringLiteral("frmCat_ArancelesData"));
        QVERIFY(ed);
        QVERIFY(!linea->isEnabled());
        QCOMPARE(ed->lNuevo->text(), QStringLiteral("T"));
        QVERIFY(Caja(ed, "Partida")->text().isEmpty());
        Llenar(ed, QStringLiteral("0901.99.77"), QStringLiteral("CAFE TOSTADO SIN DESCAFEINAR"), QStringLiteral("15"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // Exactly one command is sent here, with no list read after it, unlike the save from the
        // list.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetAranceles @Opcion='01', @Partida='0901.99.77', "
                                           "@Descripcion='CAFE TOSTADO SIN DESCAFEINAR', @Dai=15, @IdUsuario='ana'"});
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArancelesData")));
        QVERIFY(esperarActiva(linea));
        QVERIFY(linea->isEnabled());
        // The line editor must be the application's active window again, not merely enabled.
        QCOMPARE(QApplication::activeWindow(), linea);
        QCOMPARE(linea->IdArancel->text(), QStringLiteral("1006"));
        // COUNT of 1 proves the heading was stored exactly once.
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Aranceles WHERE Partida = '0901.99.77'")).valor(0, 0).entero(), 1);

        // "Salir" returns there the same way, without saving.
        Clic(linea->cNuevoArancel);
        // "Regresar" from the same "+" path gives the line editor back enabled, without saving.
        ed = Activa<frmCat_ArancelesData>(QStringLiteral("frmCat_ArancelesData"));
        Clic(ed->btRegresar);
        QVERIFY(esperarActiva(linea));
        QVERIFY(linea->isEnabled());
    }

    // Articles of a heading: listed with their type, one filed through the
    // lookup (once only, however often it is chosen), one removed after
    // the question; No leaves it; "Regresar" gives the list back.
    void articulos() {
        Fixture f;
        auto* lista = f.abrir<frmCat_ArancelCon>(QStringLiteral("frmCat_ArancelCon"));
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("1006.30.00"), 1));
        Clic(lista->cArticulos);
        auto* art = Activa<frmCat_ArancelArticulos>(QStringLiteral("frmCat_ArancelArticulos"));
        QVERIFY(art);
        QVERIFY(!lista->isEnabled());
        // Both labels are compared with a leading space, exactly as the articles form shows them.
        QCOMPARE(art->Partida->text(), QStringLiteral(" 1006.30.00"));
        QCOMPARE(art->Descripcion->text(), QStringLiteral(" ARROZ SEMIBLANQUEADO O BLANQUEADO"));
        QCOMPARE(Columna(art->lvData, 1), (QStringList{"10001", "10002"}));
        // Column 2 is expected to hold the article description, " - ", and its type, built here
        // from the database for article 10001.
        const QString tipo = f.tabla(QStringLiteral("SELECT a.Descripcion || ' - ' || t.Tipo FROM Articulos a JOIN TiposArticulo t"
                                                    " ON t.IdTipoArticulo = a.IdTipoArticulo WHERE a.IdArticulo = '10001'"))
                                 .valor(0, 0).str();
        QCOMPARE(Columna(art->lvData, 2).value(0), tipo);

        // Filed through the lookup's write, twice: one row.
        for (int i = 0; i < 2; ++i) {
            // Each pass plays the lookup's part. It checks that zConsultas shares the articles
            // form's Tag and that the lookup globals are ESP7 and 13, then runs the '03' write
            // itself and closes the lookup. Both passes file article 10005, and the list ends with
            // it only once.
            Clic(art->cAgregar);
            auto* consulta = Activa(QStringLiteral("zConsultas"));
            QVERIFY(consulta);
            QCOMPARE(consulta->Tag, art->Tag);
            QCOMPARE(ModoConsulta.toUpper(), QStringLiteral("ESP7"));
            QCOMPARE(TipoConsulta, short(13));
            Ejecutar(Command::proc(QStringLiteral("ruxSetAranceles"))
                         .p(QStringLiteral("Opcion"), QStringLiteral("03"))
                         .p(QStringLiteral("IdArancel"), art->Tag.toLongLong())
                         .p(QStringLiteral("IdArticulo"), QStringLiteral("10005"))
                         .p(QStringLiteral("IdTipoArticulo"), 1)
                         .p(QStringLiteral("IdUSuario"), UsuarioActual));
            consulta->close();
            QVERIFY(esperarActiva(art));
        }
        QCOMPARE(Columna(art->lvData, 1), (QStringList{"10001", "10002", "10005"}));

        QVERIFY(Seleccionar(art->lvData, QStringLiteral("10002"), 1));
        const QString idFila = ListView::SubItem(art->lvData->selectedItem(), 0);
        // The queued No answers the first delete question, so all 3 rows stay. The second click
        // has no queued answer and deletes the row.
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(art->cEliminar);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Desea Eliminar el articulo: %1 de este arancel?")
                                                  .arg(ListView::SubItem(art->lvData->selectedItem(), 2))});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Eliminar?"));
        QCOMPARE(art->lvData->ListItems(), 3);
        f.olvidarComandos();
        Clic(art->cEliminar);
        // The delete uses the row's column 0 value, IdArancelArticulo, not the article code.
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetAranceles @Opcion='04', @IdArancelArticulo=%1").arg(idFila));
        QCOMPARE(Columna(art->lvData, 1), (QStringList{"10001", "10005"}));

        Clic(art->cSalida);
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
    }

    // Nothing happens on an empty list.
    void listaVacia() {
        Fixture f;
        // With every heading inactive the list is empty, so "Modificar" and "Articulos" must open
        // nothing and leave the list enabled.
        f.tabla(QStringLiteral("UPDATE Aranceles SET Activo = 0"));
        auto* lista = f.abrir<frmCat_ArancelCon>(QStringLiteral("frmCat_ArancelCon"));
        QCOMPARE(lista->lvData->ListItems(), 0);
        Clic(lista->cModificar);
        Clic(lista->cArticulos);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArancelesData")));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_ArancelArticulos")));
        QVERIFY(lista->isEnabled());
    }
};

ORV_TEST(TestAranceles)
#include "test_aranceles.moc"
