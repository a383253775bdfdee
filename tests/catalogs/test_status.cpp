// Purchase statuses: the list painted in the statuses' colours, the editor
// with its colour box, the insert-another question and the server's answers.
#include <QLabel>

#include "apoyo.h"
#include "catalogs/frmCat_Status.h"
#include "platform/ui/controls/grid.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Reads the background colour the grid holds for cell (r, c).
QColor Fondo(Grid* g, int r, int c) { return g->Cell(PropCelda::BackColor, r, c).value<QColor>(); }

// Clicks Nuevo or Modificar on the list and returns the status editor that is active afterwards.
frmCat_StatusData* Editor(frmCat_StatusCon* lista, bool nuevo) {
    if (nuevo)
        Clic(lista->cNuevo);
    else
        Clic(lista->cModificar);
    return Activa<frmCat_StatusData>(QStringLiteral("frmCat_StatusData"));
}

}  // namespace

class TestStatus : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // Every status in its colour on columns 1 to 3, the value formatted, the
    // first row current; "Eliminar" does nothing.
    void listaPintada() {
        Fixture f;
        auto* w = f.abrir<frmCat_StatusCon>(QStringLiteral("frmCat_StatusCon"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Status Compras"));
        // Opening the list sends exactly one command.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetStatusCompra @OPCION='A'"});
        // The grid is expected to follow this order, by Valor and then IdStatus.
        const Recordset rs = f.tabla(QStringLiteral("SELECT IdStatus, Descripcion, Color FROM StatusCompra ORDER BY Valor, IdStatus"));
        // Row 0 is excluded from the count; data rows start at 1.
        QCOMPARE(w->vsData->Rows() - 1, rs.RecordCount());
        QVERIFY(rs.RecordCount() >= 6);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QCOMPARE(w->vsData->TextMatrix(r + 1, 1), rs.valor(r, "IdStatus").str());
            QCOMPARE(w->vsData->TextMatrix(r + 1, 2), rs.valor(r, "Descripcion").str());
            // vbColor turns the stored integer into the colour the grid should paint.
            const QColor esperado = vbColor(quint32(rs.valor(r, "Color").entero()));
            for (int c = 1; c <= 3; ++c) QCOMPARE(Fondo(w->vsData, r + 1, c), esperado);
            // Column 0 keeps its own background.
            QVERIFY(Fondo(w->vsData, r + 1, 0) != esperado);
        }
        // The first row's value is shown with two decimals, "10.00".
        QCOMPARE(w->vsData->TextMatrix(1, 3), QStringLiteral("10.00"));
        QCOMPARE(w->vsData->Row(), 1);
        QCOMPARE(w->cNuevo->toolTip(), QStringLiteral("Agregar Sub Familia"));
        Clic(w->cEliminar);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_StatusData")));
    }

    // "Modificar" without a click opens the first status; a new colour and a
    // new value are stored, the answer is shown titled "Info" and the editor
    // stays; once closed, the list paints the row in the new colour.
    void recolorea() {
        Fixture f;
        auto* w = f.abrir<frmCat_StatusCon>(QStringLiteral("frmCat_StatusCon"));
        // The id is read before any row is clicked, since Modificar must open row 1 unprompted.
        const QString id = w->vsData->TextMatrix(1, 1);
        auto* ed = Editor(w, false);
        QVERIFY(ed);
        QVERIFY(!w->isEnabled());
        QCOMPARE(Caja(ed, "IdStatus")->text(), id);
        // The id box is enabled when modifying and disabled for a new status.
        QVERIFY(Caja(ed, "IdStatus")->isEnabled());
        QCOMPARE(Caja(ed, "Descripcion")->text(), QStringLiteral("EN PRODUCCION"));
        QCOMPARE(ed->ColorActual(), 12648447L);

        // A cancelled dialog keeps the colour; a chosen one replaces it.
        QTest::mouseClick(ed->Color, Qt::LeftButton);
        QCOMPARE(f.seam.dialogosColor, 1);
        QCOMPARE(ed->ColorActual(), 12648447L);
        f.seam.colores.enqueue(255);
        QTest::mouseClick(ed->Color, Qt::LeftButton);
        QCOMPARE(ed->ColorActual(), 255L);
        QCOMPARE(ed->Color->palette().color(QPalette::Window), QColor(Qt::red));
        // A queued -1 is also treated as a cancel and keeps 255.
        f.seam.colores.enqueue(-1);
        QTest::mouseClick(ed->Color, Qt::LeftButton);
        QCOMPARE(ed->ColorActual(), 255L);

        // Only digits survive in the value box: "1a5-" becomes "15".
        Escribir(Caja(ed, "Valor"), QStringLiteral("1a5-"));
        QCOMPARE(Caja(ed, "Valor")->text(), QStringLiteral("15"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // Parameter order is description, value, colour, user, option, then the id for a modify;
        // the user is 'ana'.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetStatusCompra @DESCRIPCION='EN PRODUCCION', @VALOR=15, @COLOR=255, "
                                                          "@IDUSUARIO='ana', @OPCION='B', @IDSTATUS=%1").arg(id)});
        QCOMPARE(f.seam.textos(), QStringList{"REGISTRO MODIFICADO EXITOSAMENTE"});
        // The status editor titles this "Info", while the simple catalogs use "INFO".
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Info"));
        // The editor stays open after a modify, and the row is already stored.
        QVERIFY(ed->isVisible());
        const Recordset fila = f.tabla(QStringLiteral("SELECT Color, Valor FROM StatusCompra WHERE IdStatus = ?"), {id});
        QCOMPARE(fila["Color"].entero(), 255);
        QCOMPARE(fila["Valor"].entero(), 15);

        Clic(ed->btRegresar);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        // The row is looked up by id in column 1, not assumed to still be row 1.
        const int r = w->vsData->FindRow(id, 1);
        QVERIFY(r >= 1);
        QCOMPARE(Fondo(w->vsData, r, 2), QColor(Qt::red));
    }

    // A new status is white unless a colour is chosen; Yes to "NUEVO?" keeps
    // the editor new for another one; No closes it.
    void nuevosSeguidos() {
        Fixture f;
        auto* w = f.abrir<frmCat_StatusCon>(QStringLiteral("frmCat_StatusCon"));
        auto* ed = Editor(w, true);
        // A new status shows "Auto..." in a disabled id box.
        QCOMPARE(Caja(ed, "IdStatus")->text(), QStringLiteral("Auto..."));
        QVERIFY(!Caja(ed, "IdStatus")->isEnabled());
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("  liberado "));
        Escribir(Caja(ed, "Valor"), QStringLiteral("80"));
        f.olvidarComandos();
        f.seam.respuestas.enqueue(MsgResult::Yes);
        Clic(ed->btActualizar);
        // With no colour chosen the colour sent is 16777215, and the description is trimmed and
        // upper-cased.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetStatusCompra @DESCRIPCION='LIBERADO', @VALOR=80, @COLOR=16777215, "
                                           "@IDUSUARIO='ana', @OPCION='A'"});
        QCOMPARE(f.seam.textos(), QStringList{"REGISTRO OPERADO EXITOSAMENTE, DESEA INGRESAR UN NUEVO REGISTRO?"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("NUEVO?"));
        QVERIFY(ed->isVisible());
        // Yes clears both boxes and restores "Auto..." for another insert.
        QVERIFY(Caja(ed, "Descripcion")->text().isEmpty() && Caja(ed, "Valor")->text().isEmpty());
        QCOMPARE(Caja(ed, "IdStatus")->text(), QStringLiteral("Auto..."));

        f.seam.limpiar();
        Escribir(Caja(ed, "Descripcion"), QStringLiteral("en o'higgins"));
        Escribir(Caja(ed, "Valor"), QStringLiteral("90"));
        // The colour is chosen before saving, so the second insert carries 65280.
        f.seam.colores.enqueue(65280);
        QTest::mouseClick(ed->Color, Qt::LeftButton);
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(ed->btActualizar);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_StatusData")));
        QVERIFY(esperarActiva(w));
        // The two statuses with Valor 80 and 90 are expected to be the only ones at or above 80.
        // The 80 one, white, comes first.
        const Recordset nuevos = f.tabla(QStringLiteral("SELECT Descripcion, Color FROM StatusCompra WHERE Valor >= 80 ORDER BY Valor"));
        QCOMPARE(nuevos.RecordCount(), 2);
        QCOMPARE(nuevos.valor(0, "Color").entero(), 16777215);
        QCOMPARE(nuevos.valor(1, "Descripcion").str(), QStringLiteral("EN O'HIGGINS"));
        QCOMPARE(nuevos.valor(1, "Color").entero(), 65280);
        QVERIFY(w->vsData->FindRow(QStringLiteral("EN O'HIGGINS"), 2) >= 1);
    }

    // The editor's checks, then the server's refusals, all keeping the editor.
    void rechazos_data() {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        // Editor checks are titled "Error" and send no command. Server refusals are titled "Info"
        // after exactly one ruxSetStatusCompra call. "00" fails as a zero value, and "embarcado"
        // matches an existing status regardless of case.
        QTest::newRow("descripcion en blanco") << true << "" << "   " << "5" << "Debe ingresar una descripcion valida" << "Error";
        QTest::newRow("valor vacio") << true << "" << "NUEVO" << "" << "Debe ingresar un valor valido" << "Error";
        QTest::newRow("valor cero") << true << "" << "NUEVO" << "00" << "Debe ingresar un valor valido" << "Error";
        QTest::newRow("descripcion en uso") << true << "" << "embarcado" << "5" << "YA EXISTE UN STATUS CON ESA DESCRIPCION" << "Info";
        QTest::newRow("codigo desconocido") << false << "999" << "OTRO" << "5" << "EL STATUS NO EXISTE" << "Info";
        QTest::newRow("en uso por otro") << false << "1" << "EMBARCADO" << "5" << "YA EXISTE UN STATUS CON ESA DESCRIPCION" << "Info";
    }
    void rechazos() {
        QFETCH(bool, nuevo);
        QFETCH(QString, id);
        QFETCH(QString, descripcion);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        Fixture f;
        auto* w = f.abrir<frmCat_StatusCon>(QStringLiteral("frmCat_StatusCon"));
        auto* ed = Editor(w, nuevo);
        // Only the modify rows type an id, into the box that is enabled in that mode.
        if (!nuevo) Escribir(Caja(ed, "IdStatus"), id);
        Escribir(Caja(ed, "Descripcion"), descripcion);
        Escribir(Caja(ed, "Valor"), valor);
        const qint64 antes = f.tabla(QStringLiteral("SELECT COUNT(*) FROM StatusCompra")).valor(0, 0).entero();
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{mensaje});
        QCOMPARE(f.seam.mensajes[0].titulo, titulo);
        // Whether the command went out is tied to the title: one call for "Info", none for
        // "Error".
        QCOMPARE(f.comandosCon(QStringLiteral("ruxSetStatusCompra")).size(), titulo == QLatin1String("Info") ? 1 : 0);
        QVERIFY(ed->isVisible());
        // Neither kind of refusal adds a row or renames status 1.
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM StatusCompra")).valor(0, 0).entero(), antes);
        QCOMPARE(f.tabla(QStringLiteral("SELECT Descripcion FROM StatusCompra WHERE IdStatus = 1")).valor(0, 0).str(),
                 QStringLiteral("EN PRODUCCION"));
    }
};

ORV_TEST(TestStatus)
#include "test_status.moc"
