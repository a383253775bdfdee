// The Excel template of an order's lines, driven from the order editor: a
// downloaded template loads back and adds the same lines; the row rules of
// the load, its messages and its errors.
#include <QPushButton>

#include "apoyo_impresion.h"
#include "platform/office/entrega.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/listview.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace impresion;

namespace {

const QVector<QVariant> kTitulos = {"SKU", "Codigo", "Descripcion", "Presentacion", "Codigo Proveedor",
                                    "Descripcion Proveedor", "Cantidad", "Precio"};

// A workbook with the template's headings and these rows.
QString Libro(Fixture& f, const QVector<QVector<QVariant>>& filas, const QString& nombre = "plantilla.xlsx") {
    office::GridExport g;
    g.cells = {kTitulos};
    g.cells += filas;
    const QString ruta = QDir(f.carpeta()).filePath(nombre);
    office::EscribirGrilla(g, ruta);
    return ruta;
}

// A button of the editor's lines tab, as the buyer reaches it (F5).
void Pulsar(frmMov_OrdenesData* ed, QPushButton* boton) {
    QTest::keyClick(ed->cSalida, Qt::Key_F5);
    QVERIFY(boton->isVisible());
    QTest::mouseClick(boton, Qt::LeftButton);
}

// "Cargar Plantilla" as the buyer runs it: the file dialog answers `ruta`.
void Cargar(Fixture& f, frmMov_OrdenesData* ed, const QString& ruta) {
    if (!ruta.isEmpty()) f.seam.archivos.enqueue(ruta);
    f.olvidarComandos();
    f.seam.limpiar();
    Pulsar(ed, ed->cCargarPlantilla);
}

Recordset Lineas(Fixture& f, qint64 n) {
    return f.tabla("SELECT IDPRESENTACION, IDARTICULO, CANTIDAD, PRECIO, CPROV, DPROV FROM ORDEN_COMPRA_DET "
                   "WHERE NUMERO = ? ORDER BY IDTABLA", {n});
}

const char* const kAviso = "El archivo de Excel debe cumplir con la plantilla descargada.\n";

}  // namespace

class TestPlantilla : public QObject {
    Q_OBJECT
private slots:
    // Download the order's lines, load the same workbook back: the lines are
    // added again, each through option 'C' with the article taken from the
    // presentation.
    void idaYVuelta() {
        Fixture f;
        const qint64 n = OrdenLocal(f, "P");
        auto* ed = Editor(n);
        Pulsar(ed, ed->cDescargarPlantilla);
        QCOMPARE(f.seam.documentos.size(), 1);
        const QString ruta = f.seam.documentos.first();
        const office::Filas hoja = office::leerHoja(ruta);
        QCOMPARE(hoja.size(), 3);
        QCOMPARE(hoja[0], kTitulos);
        QCOMPARE(hoja[1], QVector<QVariant>({1.0, 10001.0, "ARROZ BLANCO EXTRA 1 LB", "FARDO 25 X 1 LB", "AP-AR01",
                                             "ARROZ EXTRA BOLSA 1 LIBRA", 80.0, 98.5}));

        Cargar(f, ed, ruta);
        QCOMPARE(f.seam.dialogos.size(), 1);
        QCOMPARE(f.seam.dialogos[0].filter, QStringLiteral("Excel Workbook (*.xlsx)"));
        QCOMPARE(f.seam.textos(), QStringList({kAviso, "Carga finalizada"}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Info"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Info"));
        QCOMPARE(f.seam.mensajes[1].icono, MsgIcon::Information);
        const QStringList enviados = f.comandosCon("ruxSetOrdenesCompra");
        QCOMPARE(enviados.size(), 2);
        QCOMPARE(enviados[0], QStringLiteral("Exec ruxSetOrdenesCompra @OPCION='C', @NUMERO=%1, @IDARTICULO='', "
                                             "@IDPRESENTACION=1, @CANTIDAD=80, @PRECIO=98.5, @IDUSUARIO='ana', "
                                             "@CODPROV='AP-AR01', @DESCPROV='ARROZ EXTRA BOLSA 1 LIBRA', "
                                             "@IdArancel=0, @Partida=''").arg(n));
        const Recordset l = Lineas(f, n);
        QCOMPARE(l.RecordCount(), 4);
        for (int i = 0; i < 2; ++i)
            for (int c = 0; c < 6; ++c) QCOMPARE(l.valor(i + 2, c).str(), l.valor(i, c).str());
        QVERIFY(ed->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(ed->lvData->ListItems(), 4);
        if (const QString carpeta = qEnvironmentVariable("ORV_CAPTURA"); !carpeta.isEmpty())
            ed->grab().save(QDir(carpeta).filePath("editor_plantilla_cargada.png"));
    }

    // Rows whose quantity or price is not above 0 are skipped; the first
    // empty SKU ends the load; B to D are never read; the supplier's code and
    // description are cut to 20 and 100 characters.
    void reglasDeFilas() {
        Fixture f;
        const qint64 n = OrdenLocal(f, "P");
        auto* ed = Editor(n);
        const QString codigo = QString("C").repeated(25);
        const QString descripcion = QString("D").repeated(150);
        const QString ruta = Libro(f, {
            {9, "cualquier cosa", 3.5, QVariant(), codigo, descripcion, 5, 20.5},
            {1, QVariant(), QVariant(), QVariant(), "X", "Y", 0, 10},
            {2, QVariant(), QVariant(), QVariant(), "X", "Y", 5, -2},
            {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 7, 3.25},
            {QVariant(), QVariant(), QVariant(), QVariant(), "X", "Y", 1, 1},
            {3, QVariant(), QVariant(), QVariant(), "X", "Y", 1, 1},
        });
        Cargar(f, ed, ruta);
        QCOMPARE(f.seam.textos(), QStringList({kAviso, "Carga finalizada"}));
        const QStringList enviados = f.comandosCon("ruxSetOrdenesCompra");
        QCOMPARE(enviados.size(), 2);
        QVERIFY(enviados[0].contains("@IDPRESENTACION=9, @CANTIDAD=5, @PRECIO=20.5, @IDUSUARIO='ana', @CODPROV='" +
                                     codigo.left(20) + "', @DESCPROV='" + descripcion.left(100) + "', "));
        QVERIFY(enviados[1].contains("@IDPRESENTACION=2, @CANTIDAD=7, @PRECIO=3.25"));
        const Recordset l = Lineas(f, n);
        QCOMPARE(l.RecordCount(), 4);
        QCOMPARE(l.valor(2, "IDARTICULO").str(), QStringLiteral("10008"));
        QCOMPARE(l.valor(2, "CPROV").str(), codigo.left(20));
        QCOMPARE(l.valor(2, "DPROV").str(), descripcion.left(100));
    }

    // What stops the load: a cancelled dialog ends it quietly; a cell that is
    // no number, a SKU out of range or a file that is no workbook show the
    // error and keep the rows already stored.
    void errores_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("guardadas");
        QTest::newRow("dialogo cancelado") << 0 << "" << 0;
        QTest::newRow("cantidad no numerica") << 1 << "13 - No coinciden los tipos (celda G3)" << 1;
        QTest::newRow("sku fuera de rango") << 2 << "6 - Desbordamiento (celda A3)" << 1;
        QTest::newRow("no es un libro") << 3 << "1004 - " << 0;
    }
    void errores() {
        QFETCH(int, caso);
        QFETCH(QString, error);
        QFETCH(int, guardadas);
        Fixture f;
        const qint64 n = OrdenLocal(f, "P");
        auto* ed = Editor(n);
        QString ruta;
        const QVector<QVariant> buena = {1, QVariant(), QVariant(), QVariant(), "A", "B", 2, 3};
        if (caso == 1) ruta = Libro(f, {buena, {1, QVariant(), QVariant(), QVariant(), "A", "B", "muchas", 3}});
        if (caso == 2) ruta = Libro(f, {buena, {3e9, QVariant(), QVariant(), QVariant(), "A", "B", 2, 3}});
        if (caso == 3) {
            ruta = QDir(f.carpeta()).filePath("lineas.xlsx");
            QFile txt(ruta);
            QVERIFY(txt.open(QIODevice::WriteOnly));
            txt.write("SKU;Cantidad\n1;2\n");
        }
        Cargar(f, ed, ruta);
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra").size(), guardadas);
        QCOMPARE(Lineas(f, n).RecordCount(), 2 + guardadas);
        QVERIFY(ed->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        if (error.isEmpty()) {
            QCOMPARE(f.seam.textos(), QStringList({kAviso}));
            return;
        }
        QCOMPARE(f.seam.mensajes.size(), 2);
        QVERIFY2(f.seam.mensajes[1].texto.startsWith(error), qPrintable(f.seam.mensajes[1].texto));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Error"));
        QCOMPARE(f.seam.mensajes[1].icono, MsgIcon::Critical);
    }

    // Only an order in process takes a template: otherwise nothing at all.
    void soloEnProceso() {
        Fixture f;
        const qint64 n = OrdenLocal(f, "S");
        auto* ed = Editor(n);
        Cargar(f, ed, Libro(f, {{1, QVariant(), QVariant(), QVariant(), "A", "B", 2, 3}}));
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(f.seam.dialogos.isEmpty());
        QVERIFY(f.comandos().isEmpty());
    }

    // A sheet filled down to row 100000 ends there, with the program's title.
    void hastaLaFila100000() {
        Fixture f;
        const qint64 n = OrdenLocal(f, "P");
        auto* ed = Editor(n);
        QVector<QVector<QVariant>> filas(99999, QVector<QVariant>{1, QVariant(), QVariant(), QVariant(), "A", "B", 0, 1});
        filas.append({5, QVariant(), QVariant(), QVariant(), "A", "B", 1, 1});  // row 100001: never read
        Cargar(f, ed, Libro(f, filas));
        QCOMPARE(f.seam.textos(), QStringList({kAviso, "Carga Finalizada"}));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("OrvantaVentas"));
        QCOMPARE(f.seam.mensajes[1].icono, MsgIcon::Information);
        QVERIFY(f.comandosCon("ruxSetOrdenesCompra").isEmpty());
        QVERIFY(ed->isEnabled());
    }
};

ORV_TEST(TestPlantilla)
#include "tst_plantilla.moc"
