// Article batches: created from the receipt batch window (here a stand-in
// with its names), with the central-first write at a branch.
#include <QLabel>
#include <QVBoxLayout>

#include "apoyo.h"
#include "catalogs/frmCat_ArticulosLotes.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "sucursal.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace prueba {

// The receipt batch window as the batch editor sees it: the article's
// labels, the search box, the batch grid, "Agregar Lote" and GetLotes.
class frmMov_IngresosLotes : public Ventana {
    Q_OBJECT
public:
    // The window has a fixed article, code 10001 and description ARROZ, and a five-column grid
    // that starts with only its header row.
    frmMov_IngresosLotes() : Ventana(QStringLiteral("frmMov_IngresosLotes")) {
        auto* l = new QVBoxLayout(this);
        Codigo = new QLabel(QStringLiteral("10001"), this);
        Codigo->setObjectName(QStringLiteral("Codigo"));
        Articulo = new QLabel(QStringLiteral("ARROZ"), this);
        Articulo->setObjectName(QStringLiteral("Articulo"));
        Consulta = new QLineEdit(this);
        Consulta->setObjectName(QStringLiteral("Consulta"));
        vsData = new Grid(QStringLiteral("vsData"), this);
        vsData->setCols(5);
        vsData->setRows(1);
        cAgregar = new QPushButton(QStringLiteral("Agregar Lote"), this);
        cAgregar->setObjectName(QStringLiteral("cAgregar"));
        // The casts give the initializer list a single element type, so the loop can add all five
        // widgets.
        for (QWidget* w : {static_cast<QWidget*>(Codigo), static_cast<QWidget*>(Articulo), static_cast<QWidget*>(Consulta),
                           static_cast<QWidget*>(vsData), static_cast<QWidget*>(cAgregar)})
            l->addWidget(w);
        // "Agregar Lote" sets NuevoRegistro to -1 to mark a new record, copies the article code
        // and description into the batch editor's source labels, sets its Tag to "1" and opens it
        // as a child of this window.
        on(cAgregar, &QPushButton::clicked, [this] {
            NuevoRegistro = -1;
            Ventana* ed = Ventanas::obtener(QStringLiteral("frmCat_ArticulosLotesData"));
            ed->control<QLabel>(QStringLiteral("IDARTICULOSRC"))->setText(Codigo->text());
            ed->control<QLabel>(QStringLiteral("DescripcionSrc"))->setText(Articulo->text());
            ed->Tag = QStringLiteral("1");
            AbrirHija(ed);
        });
    }
    // Counts calls to GetLotes; desdeElIngreso expects 2 after two editor sessions, one refresh
    // for each closing.
    int lecturas = 0;
    // Q_INVOKABLE lets Qt's meta-object system invoke this method by name.
    Q_INVOKABLE void GetLotes() {
        ++lecturas;
        // The grid is cut back to its header before each refill, so a shorter result leaves no
        // rows from the previous read.
        vsData->setRows(1);
        // Both values are bound as parameters; the search text is wrapped as "%text%", so "25"
        // becomes "%25%" and an empty box matches every batch of the article.
        const Recordset rs = Ejecutar(Command::sql(
            QStringLiteral("SELECT IdLote, Numero_Lote FROM Lotes WHERE IdArticulo = ? AND Numero_Lote LIKE ? ORDER BY IdLote"),
            {Codigo->text(), QStringLiteral("%") + Consulta->text() + QStringLiteral("%")}));
        // Data starts at row 1 below the header, with the id in column 1 and the number in column
        // 2, the column FindRow searches later.
        for (int i = 0; i < rs.RecordCount(); ++i) {
            vsData->setRows(i + 2);
            vsData->setTextMatrix(i + 1, 1, rs.valor(i, 0).str());
            vsData->setTextMatrix(i + 1, 2, rs.valor(i, 1).str());
        }
    }
    QLabel* Codigo;
    QLabel* Articulo;
    QLineEdit* Consulta;
    Grid* vsData;
    QPushButton* cAgregar;
};

}  // namespace prueba

namespace {

const QString kEditor = QStringLiteral("frmCat_ArticulosLotesData");

// Registers this window's factory on every call, opens the window, presses "Agregar Lote" and
// returns the active batch editor, or null when none opened; origen, when given, receives the
// opening window.
frmCat_ArticulosLotesData* Agregar(Fixture& f, Ventana** origen = nullptr) {
    // The stand-in takes the place of the real receipt window, registered or not.
    Ventanas::registrar(QStringLiteral("frmMov_IngresosLotes"), [] { return new prueba::frmMov_IngresosLotes; });
    Ventana* o = f.abrir(QStringLiteral("frmMov_IngresosLotes"));
    if (origen) *origen = o;
    Clic(o->control<QPushButton>(QStringLiteral("cAgregar")));
    return Activa<frmCat_ArticulosLotesData>(kEditor);
}

// Focuses the masked box, clears it and types the digits into the mask; "10012025" comes out as
// '2025-01-10' in the write command.
void Fecha(MaskedEdit* caja, const QString& digitos) {
    caja->setFocus();
    caja->Clear();
    QTest::keyClicks(caja, digitos);
}

// Keeps only the ruxSetLotes writes, leaving out reads such as the SELECT issued by GetLotes.
QStringList Escrituras(Fixture& f) { return f.comandosCon(QStringLiteral("ruxSetLotes")); }

}  // namespace

class TestLotes : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // From the receipt: the quantity hidden, capitals, '01' then '02' on the
    // one server, the quantity 0, then the opener enabled, re-read and its
    // grid focused, listing the new batch.
    void desdeElIngreso() {
        Fixture f;
        Ventana* origen = nullptr;
        auto* ed = Agregar(f, &origen);
        QVERIFY(ed);
        // The opener stays disabled while the editor is open and is enabled again once the editor
        // closes.
        QVERIFY(!origen->isEnabled());
        QCOMPARE(ed->windowTitle(), QStringLiteral("Lotes - Informacion General"));
        QCOMPARE(ed->idLote->text(), QStringLiteral("Auto."));
        QCOMPARE(ed->IDARTICULOSRC->text(), QStringLiteral("10001"));
        QCOMPARE(ed->DescripcionSrc->text(), QStringLiteral("ARROZ"));
        QVERIFY(ed->CANTIDAD->isHidden() && ed->LOL->isHidden());
        QVERIFY(ed->btDocumentos->isHidden());
        // Letters are turned to capitals as they are typed and the spaces stay in the box, yet the
        // number is sent as 'LOTE-25A' with no spaces.
        Escribir(ed->NUMERO_LOTE, QStringLiteral(" lote-25a "));
        QCOMPARE(ed->NUMERO_LOTE->text(), QStringLiteral(" LOTE-25A "));
        Fecha(ed->Fecha_Produccion, QStringLiteral("10012025"));
        Fecha(ed->Fecha_Vencimiento, QStringLiteral("11012025"));
        f.olvidarComandos();
        // One save sends two writes: '01' creates the batch from its number and article, then '02'
        // fills in the rest under the new id with CANTIDAD 0 and the dates as yyyy-MM-dd.
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        const int id = f.tabla(QStringLiteral("SELECT IdLote FROM Lotes WHERE Numero_Lote = 'LOTE-25A'")).valor(0, 0).i();
        QVERIFY(id > 7);
        QCOMPARE(Escrituras(f), (QStringList{"Exec ruxSetLotes @Opcion='01', @Numero_Lote='LOTE-25A', @IdArticulo='10001'",
                                             QStringLiteral("Exec ruxSetLotes @Opcion='02', @IdLote=%1, @IDARTICULO='10001', "
                                                            "@NUMERO_LOTE='LOTE-25A', @CANTIDAD=0, @IDUSUARIO='ana', "
                                                            "@FECHA_PRODUCCION='2025-01-10', @FECHA_VENCIMIENTO='2025-01-11'")
                                                 .arg(id)}));
        const Recordset fila = f.tabla(QStringLiteral("SELECT FECHA_PRODUCCION, FECHA_VENCIMIENTO, CANTIDAD FROM Lotes WHERE IdLote = ?"), {id});
        QCOMPARE(fila[QStringLiteral("FECHA_VENCIMIENTO")].str(), QStringLiteral("2025-01-11"));
        QCOMPARE(fila[QStringLiteral("CANTIDAD")].num(), 0.0);
        // The editor is already gone when the click returns; the opener has re-read its batches,
        // lists LOTE-25A in column 2 and has its grid focused.
        QVERIFY(!Ventanas::cargada(kEditor));
        QVERIFY(esperarActiva(origen));
        QVERIFY(origen->isEnabled());
        auto* grilla = origen->control<Grid>(QStringLiteral("vsData"));
        QVERIFY(grilla->FindRow(QStringLiteral("LOTE-25A"), 2) > 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grilla));

        // "Salir" (or the window manager's close) saves nothing and refreshes the opener all the same.
        ed = Agregar(f);
        Escribir(ed->NUMERO_LOTE, QStringLiteral("NO SE GRABA"));
        f.olvidarComandos();
        // Closing without "Actualizar" sends no write but still triggers a re-read of the opener,
        // which makes lecturas 2.
        ed->close();
        QVERIFY(!Ventanas::cargada(kEditor));
        QVERIFY(Escrituras(f).isEmpty());
        QVERIFY(esperarActiva(origen));
        QCOMPARE(dynamic_cast<prueba::frmMov_IngresosLotes*>(origen)->lecturas, 2);
    }

    // The checks, in order; an impossible date is refused; a date left empty
    // is simply not sent.
    void comprobaciones_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("produccion");
        QTest::addColumn<QString>("vencimiento");
        QTest::addColumn<QString>("mensaje");  // empty: saved
        // The rows follow the order of the checks: blank number, dates in the wrong order (the
        // same day is refused too), impossible or half-typed dates, an accepted expiry date alone,
        // and a number the server refuses.
        QTest::newRow("blancos") << "   " << "" << "" << "DEBE INGRESAR UN NUMERO DE LOTE VALIDO";
        QTest::newRow("vence antes") << "A1" << "10012025" << "09012025" << "LA FECHA DE VENCIMIENTO DEBE SER MAYOR A LA DE PRODUCCION";
        QTest::newRow("mismo dia") << "A1" << "10012025" << "10012025" << "LA FECHA DE VENCIMIENTO DEBE SER MAYOR A LA DE PRODUCCION";
        QTest::newRow("31 de febrero") << "A1" << "31022025" << "" << "LA FECHA DE PRODUCCION NO ES VALIDA";
        QTest::newRow("vencimiento a medias") << "A1" << "" << "3102" << "LA FECHA DE VENCIMIENTO NO ES VALIDA";
        QTest::newRow("solo vencimiento") << "A1" << "" << "11012025" << "";
        QTest::newRow("numero repetido") << "l-2401" << "" << "" << "El articulo ya tiene un lote con ese numero";
    }
    void comprobaciones() {
        QFETCH(QString, numero);
        QFETCH(QString, produccion);
        QFETCH(QString, vencimiento);
        QFETCH(QString, mensaje);
        Fixture f;
        auto* ed = Agregar(f);
        Escribir(ed->NUMERO_LOTE, numero);
        // An empty date column leaves that box untouched, so that date is never sent.
        if (!produccion.isEmpty()) Fecha(ed->Fecha_Produccion, produccion);
        if (!vencimiento.isEmpty()) Fecha(ed->Fecha_Vencimiento, vencimiento);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        if (mensaje.isEmpty()) {
            QVERIFY(f.seam.mensajes.isEmpty());
            // The second write is the '02' step; it ends with the expiry date because no
            // production date was sent.
            const QString escrito = Escrituras(f).value(1);
            QVERIFY(escrito.endsWith(QStringLiteral("@IDUSUARIO='ana', @FECHA_VENCIMIENTO='2025-01-11'")));
            return;
        }
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        // Messages from the editor's own checks come in capitals under "ERROR"; the server's
        // refusal starts with "El " and comes under "Error".
        QCOMPARE(f.seam.mensajes[0].titulo, mensaje.startsWith(QLatin1String("El ")) ? QStringLiteral("Error") : QStringLiteral("ERROR"));
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->idLote->text(), QStringLiteral("Auto."));
        // A blank number is also cleared from its box.
        if (numero.trimmed().isEmpty()) QVERIFY(ed->NUMERO_LOTE->text().isEmpty());
        // The editor's own checks stop before anything is sent; only the server refusal follows a
        // sent command.
        if (!mensaje.startsWith(QLatin1String("El "))) QVERIFY(f.comandos().isEmpty());
    }

    // At a branch: '01' and '02' centrally, then '02' locally under the
    // central id; a local refusal is retried without a second '01'.
    void sucursal() {
        Fixture f;
        // The session now runs at a branch; the third argument of f.tabla sends SQL to the branch
        // database "Agencia02".
        SesionEnSucursal();
        // The branch holds the number already under another id: the local write refuses.
        f.tabla(QStringLiteral("INSERT INTO Lotes (IdLote, IdArticulo, Numero_Lote) VALUES (500, '10001', 'NORTE-1')"), {},
                QStringLiteral("Agencia02"));
        auto* ed = Agregar(f);
        Escribir(ed->NUMERO_LOTE, QStringLiteral("norte-1"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // A single message joins the server's refusal with a note that the batch exists only
        // centrally, and the editor stays loaded for a retry.
        QCOMPARE(f.seam.mensajes.size(), 1);
        QVERIFY(f.seam.mensajes[0].texto.startsWith(QStringLiteral("El articulo ya tiene un lote con ese numero\n\nEl lote ")));
        QVERIFY(f.seam.mensajes[0].texto.contains(QStringLiteral("solo en el servidor central")));
        QVERIFY(Ventanas::cargada(QStringLiteral("frmCat_ArticulosLotesData")));
        QStringList ruta;
        // Each entry holds the side and the command text up to its first comma, which gives the
        // route of the writes: '01' and '02' centrally, then '02' locally.
        for (const ComandoEnviado& c : f.enviados) ruta << Lado(c.servidor) + QLatin1Char(' ') + c.texto.section(QLatin1Char(','), 0, 0);
        QCOMPARE(ruta, (QStringList{"central Exec ruxSetLotes @Opcion='01'", "central Exec ruxSetLotes @Opcion='02'",
                                    "local Exec ruxSetLotes @Opcion='02'"}));
        // After the local refusal the editor shows the central id instead of "Auto.".
        const QString id = ed->idLote->text();
        QVERIFY(id.toInt() > 7);

        // With the conflicting branch row removed, a retry sends only '02' centrally and then
        // locally under the same id, with no second '01'.
        f.tabla(QStringLiteral("DELETE FROM Lotes WHERE IdLote = 500"), {}, QStringLiteral("Agencia02"));
        f.seam.limpiar();
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        ruta.clear();
        for (const ComandoEnviado& c : f.enviados)
            if (c.texto.contains(QStringLiteral("ruxSetLotes"))) ruta << Lado(c.servidor) + QLatin1Char(' ') + c.texto.section(QLatin1Char(','), 0, 1);
        QCOMPARE(ruta, (QStringList{QStringLiteral("central Exec ruxSetLotes @Opcion='02', @IdLote=%1").arg(id),
                                    QStringLiteral("local Exec ruxSetLotes @Opcion='02', @IdLote=%1").arg(id)}));
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Lotes WHERE IdLote = ? AND Numero_Lote = 'NORTE-1' AND IdArticulo = '10001'");
        // The batch now exists under the same id on both sides, and the central server holds only
        // one NORTE-1.
        QCOMPARE(f.tabla(sql, {id.toInt()}).valor(0, 0).i(), 1);
        QCOMPARE(f.tabla(sql, {id.toInt()}, QStringLiteral("Agencia02")).valor(0, 0).i(), 1);
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Lotes WHERE Numero_Lote = 'NORTE-1'")).valor(0, 0).i(), 1);

        // A refusal of the creation step leaves both servers untouched.
        ed = Agregar(f);
        // L-2401 is already taken, so the central '01' is refused: exactly one command is sent,
        // nothing reaches the branch and the id stays "Auto.".
        Escribir(ed->NUMERO_LOTE, QStringLiteral("L-2401"));
        f.olvidarComandos();
        f.seam.limpiar();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"El articulo ya tiene un lote con ese numero"});
        QCOMPARE(f.enviados.size(), 1);
        QCOMPARE(ed->idLote->text(), QStringLiteral("Auto."));
    }
};

ORV_TEST(TestLotes)
#include "test_lotes.moc"
