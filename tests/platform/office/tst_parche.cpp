// Changing cells of a workbook in place: the changes show, everything else
// of the file survives.
#include "revisor.h"
#include "platform/office/lector.h"
#include "platform/office/libro.h"
#include "platform/office/parche.h"
#include "support/testmain.h"

using namespace orv::office;
using officetest::celda;

namespace {

const QString kHoja1Parche = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kHoja2 = QStringLiteral("xl/worksheets/sheet2.xml");
const QColor kRojo = colorPaleta(3);
const QColor kVerde = colorPaleta(43);

// A customer template as our writer makes it: headings in bold, three rows of
// twelve columns with a price format, a second sheet.
void plantilla(const QString& ruta) {
    Workbook libro(ruta);
    Hoja h = libro.agregarHoja("Plantilla");
    for (int c = 0; c < 12; ++c) h.texto(0, c, QStringLiteral("Col%1").arg(c + 1), Estilo().enNegrita());
    for (int r = 1; r <= 3; ++r) {
        h.texto(r, 0, "ZAP");
        h.texto(r, 1, "DAM");
        h.texto(r, 2, QStringLiteral("Zapato %1").arg(r));
        for (int c = 3; c < 9; ++c) h.texto(r, c, "x");
        h.numero(r, 9, 100.0 * r, Estilo().conFormato("#,##0.00"));
        h.numero(r, 10, 60.0 * r, Estilo().conFormato("#,##0.00").conFuente(QColor(0, 0, 255)));
        h.texto(r, 11, "7501234567890");
    }
    Hoja otra = libro.agregarHoja("Notas");
    otra.texto(0, 0, "no tocar", Estilo().conRelleno(QColor(0xFF, 0xFF, 0x99)));
    libro.guardar();
}

QStringList archivosEn(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestParche : public QObject {
    Q_OBJECT
private slots:
    // The customer template's outcome: a text in column M, the row's cells red
    // or green; the rest of the package unchanged.
    void resultadoDeCarga() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("plantilla.xlsx");
        plantilla(ruta);
        const QMap<QString, QByteArray> antes = officetest::entradas(ruta);
        const Filas filasAntes = leerHoja(ruta);
        const auto j2Antes = celda(ruta, kHoja1Parche, "J2");
        const auto j4Antes = celda(ruta, kHoja1Parche, "J4");

        Parche p(ruta);
        QCOMPARE(p.hoja(), QStringLiteral("Plantilla"));
        QCOMPARE(p.filas(), filasAntes);  // the cells it read in opening the sheet
        p.setCellText(1, 12, " | El Largo de IdPais es Incorrecto & <otro>");
        for (int c = 0; c < 12; ++c) {
            p.setFill(1, c, kRojo);
            p.setFill(2, c, kVerde);
        }
        p.setFill(3, 8, kRojo);
        p.setCellNumber(3, 12, 2.5);
        p.guardar();

        QCOMPARE(officetest::comprobarConPython(ruta), QString());
        const QMap<QString, QByteArray> despues = officetest::entradas(ruta);
        QCOMPARE(despues.keys(), antes.keys());
        for (const QString& e : antes.keys())
            if (e != kHoja1Parche && e != u"xl/styles.xml") QVERIFY2(despues[e] == antes[e], qPrintable(e));

        // Values: the old ones as they were, the new ones added.
        Filas esperadas = filasAntes;
        esperadas.poner(1, 12, " | El Largo de IdPais es Incorrecto & <otro>");
        esperadas.poner(3, 12, 2.5);
        QCOMPARE(leerHoja(ruta), esperadas);
        QCOMPARE(leerHoja(ruta, "Notas"), (Filas{{"no tocar"}}));

        // Styles: the fill changes, the format and font stay.
        const auto j2 = celda(ruta, kHoja1Parche, "J2");
        QCOMPARE(j2.relleno, QStringLiteral("FFFF0000"));
        QCOMPARE(j2.formato, j2Antes.formato);
        QCOMPARE(celda(ruta, kHoja1Parche, "K3").relleno, QStringLiteral("FF99CC00"));
        QCOMPARE(celda(ruta, kHoja1Parche, "K3").fuente, QStringLiteral("FF0000FF"));
        QCOMPARE(celda(ruta, kHoja1Parche, "K3").formato, QStringLiteral("#,##0.00"));
        QCOMPARE(celda(ruta, kHoja1Parche, "I4").relleno, QStringLiteral("FFFF0000"));
        QCOMPARE(celda(ruta, kHoja1Parche, "J4").relleno, QString());  // not named: as it was
        QCOMPARE(celda(ruta, kHoja1Parche, "J4").estilo, j4Antes.estilo);
        QVERIFY(celda(ruta, kHoja1Parche, "A1").negrita);
        QCOMPARE(celda(ruta, kHoja1Parche, "A1").relleno, QString());
        // The used range takes in column M.
        QVERIFY(despues[kHoja1Parche].contains("<dimension ref=\"A1:M4\"/>"));
        QCOMPARE(archivosEn(dir.path()), QStringList{"plantilla.xlsx"});

        // Colours of an earlier run stay; a second run adds its own.
        Parche otra(ruta);
        QCOMPARE(otra.filas(), esperadas);
        otra.setFill(1, 0, kVerde);
        otra.guardar();
        QCOMPARE(celda(ruta, kHoja1Parche, "A2").relleno, QStringLiteral("FF99CC00"));
        QCOMPARE(celda(ruta, kHoja1Parche, "B2").relleno, QStringLiteral("FFFF0000"));
        QCOMPARE(leerHoja(ruta), esperadas);
    }

    // New cells and rows go where the spreadsheet expects them: rows in
    // order, cells in order within their row.
    void celdasEnOrden() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("orden.xlsx");
        {
            Workbook libro(ruta);
            Hoja h = libro.agregarHoja();
            h.texto(2, 1, "B3");
            h.texto(2, 3, "D3");
            h.texto(5, 2, "C6");
            libro.guardar();
        }
        Parche p(ruta);
        p.setCellText(9, 0, "A10");  // after the last row
        p.setCellText(2, 4, "E3");   // after the last cell of a row
        p.setCellText(2, 2, "C3");   // between cells
        p.setCellText(2, 0, "A3");   // before the first cell
        p.setCellText(0, 5, "F1");   // a row before the first
        p.setCellText(3, 1, "B4");   // a row between rows
        p.setCellText(5, 2, "C6 nuevo");
        p.setCellText(5, 2, "C6 final");  // the later change wins
        p.guardar();

        QCOMPARE(officetest::orden(ruta, kHoja1Parche), QStringLiteral("F1|A3 B3 C3 D3 E3|B4|C6|A10"));
        QCOMPARE(officetest::comprobarConPython(ruta), QString());
        const Filas f = leerHoja(ruta);
        QCOMPARE(celda(f, 0, 5), QVariant("F1"));
        QCOMPARE(f[2], (QVector<QVariant>{"A3", "B3", "C3", "D3", "E3"}));
        QCOMPARE(celda(f, 5, 2), QVariant("C6 final"));
        QCOMPARE(celda(f, 9, 0), QVariant("A10"));
    }

    // A workbook made by another program: prefixed elements, rows without
    // addresses, no styles part, formulas with a calculation chain.
    void libroDeOtroPrograma() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("externo.xlsx");
        QCOMPARE(officetest::python("libro_externo.py", {ruta}), 0);
        const QMap<QString, QByteArray> antes = officetest::entradas(ruta);

        Parche p(ruta);  // the first tab: "Resumen", prefixed, without addresses
        p.setCellText(1, 12, "Error del servidor");
        p.setFill(0, 0, kRojo);
        p.setCellText(4, 0, "nueva");
        p.guardar();
        QCOMPARE(officetest::comprobarConPython(ruta), QString());
        Filas f = leerHoja(ruta);
        QCOMPARE(celda(f, 1, 12), QVariant("Error del servidor"));
        QCOMPARE(celda(f, 1, 0), QVariant("Zapato Rojo"));
        QCOMPARE(celda(f, 3, 3), QVariant("  espacios  "));
        QCOMPARE(celda(f, 4, 0), QVariant("nueva"));
        QVERIFY(officetest::entradas(ruta).value(kHoja2).contains("<x:c r=\"M2\" t=\"inlineStr\"><x:is><x:t"));

        // A styles part was added and tied into the package.
        const QMap<QString, QByteArray> despues = officetest::entradas(ruta);
        QVERIFY(despues.contains("xl/styles.xml"));
        QVERIFY(despues["[Content_Types].xml"].contains("PartName=\"/xl/styles.xml\""));
        QVERIFY(despues["xl/_rels/workbook.xml.rels"].contains("Target=\"styles.xml\""));
        QCOMPARE(celda(ruta, kHoja2, "A1").relleno, QStringLiteral("FFFF0000"));
        QCOMPARE(despues["docProps/core.xml"], antes["docProps/core.xml"]);
        QCOMPARE(despues[kHoja1Parche], antes[kHoja1Parche]);
        QVERIFY(despues.contains("xl/calcChain.xml"));  // no formula was replaced

        // Replacing a plain formula drops the calculation chain; the master
        // of a shared formula is refused and the file stays as it was.
        Parche datos(ruta, "Datos");
        QCOMPARE(datos.filas(), leerHoja(ruta, "Datos"));  // the sheet named, not the first
        datos.setCellNumber(1, 1, 99);  // B2: a dependent of the shared formula, itself replaceable
        datos.setCellNumber(2, 0, 31);  // A3: =A1+A2
        datos.guardar();
        const QMap<QString, QByteArray> sinCadena = officetest::entradas(ruta);
        QVERIFY(!sinCadena.contains("xl/calcChain.xml"));
        QVERIFY(!sinCadena["[Content_Types].xml"].contains("calcChain"));
        QVERIFY(!sinCadena["xl/_rels/workbook.xml.rels"].contains("calcChain"));
        QCOMPARE(leerHoja(ruta, "Datos"), (Filas{{10.0, 20.0}, {20.0, 99.0}, {31.0}}));
        QVERIFY(!celda(ruta, kHoja1Parche, "A3").formula);
        QVERIFY(celda(ruta, kHoja1Parche, "B1").formula);
        QCOMPARE(officetest::comprobarConPython(ruta), QString());

        QByteArray guardado;
        if (QFile a(ruta); a.open(QIODevice::ReadOnly)) guardado = a.readAll();
        Parche maestra(ruta, "Datos");
        maestra.setCellNumber(0, 1, 1);  // B1 holds the shared formula of B1:B2
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, maestra.guardar());
        if (QFile a(ruta); a.open(QIODevice::ReadOnly)) QCOMPARE(a.readAll(), guardado);
        QCOMPARE(archivosEn(dir.path()), QStringList{"externo.xlsx"});
    }

    void celdaFueraDeLaHoja() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("limites.xlsx");
        plantilla(ruta);
        Parche p(ruta);
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, p.setCellText(-1, 0, "x"));
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, p.setFill(0, kMaxColumnas, kRojo));
        p.setCellText(kMaxFilas - 1, kMaxColumnas - 1, "última");
        p.guardar();
        QCOMPARE(celda(leerHoja(ruta), kMaxFilas - 1, kMaxColumnas - 1), QVariant("última"));
    }
};

ORV_TEST(TestParche)
#include "tst_parche.moc"
