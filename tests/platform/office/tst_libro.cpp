// Writing new workbooks and reading them back.
#include "revisor.h"
#include "platform/office/lector.h"
#include "platform/office/libro.h"
#include "support/testmain.h"

using namespace orv::office;
using officetest::celda;

namespace {
const QString kHoja1 = QStringLiteral("xl/worksheets/sheet1.xml");
}

class TestLibro : public QObject {
    Q_OBJECT
private slots:
    void idaYVuelta() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("libro.xlsx");
        // 40000 characters is more than kMaxTextoCelda, and the text is expected back cut to
        // exactly that length.
        const QString largo(40000, u'x');
        {
            Workbook libro(ruta);
            Hoja h = libro.agregarHoja("Compras");
            h.texto(0, 0, "Código ñ");
            h.texto(0, 1, "  espacios  ");
            h.texto(0, 2, "a_x0041_b");           // looks like an escape, must stay as typed
            h.texto(0, 3, QString("uno\x01""dos"));  // a character that XML cannot carry
            h.texto(0, 4, largo);
            h.numero(1, 0, 1.0 / 3.0);
            h.numero(1, 1, -1234567.891);
            h.numero(1, 2, std::nan(""));  // nothing is written
            h.valor(1, 3, true);
            h.valor(1, 4, QDate(2024, 3, 1));
            h.valor(1, 5, 7);
            h.valor(3, 2, QVariant());     // blank, plain: nothing
            h.texto(4, 1, "fin");
            Hoja otra = libro.agregarHoja("Otra");
            otra.numero(0, 0, 5);
            libro.guardar();
        }
        // Rows 2 and 3 get nothing written and come back empty. Row 4 starts with a null cell
        // before "fin", which makes five rows in all.
        const Filas f = leerHoja(ruta);
        QCOMPARE(f.size(), 5);
        QCOMPARE(f[0][0], QVariant("Código ñ"));
        QCOMPARE(f[0][1], QVariant("  espacios  "));
        QCOMPARE(f[0][2], QVariant("a_x0041_b"));
        QCOMPARE(f[0][3], QVariant(QString("uno\x01""dos")));
        QCOMPARE(f[0][4].toString().size(), kMaxTextoCelda);
        QCOMPARE(f[1][0], QVariant(1.0 / 3.0));  // every bit of the double
        QCOMPARE(f[1][1], QVariant(-1234567.891));
        QVERIFY(f[1][2].isNull());
        QCOMPARE(f[1][3], QVariant(true));
        // The date is stored as serial 45352 and styled "dd/mm/yyyy", which is checked below
        // through E2.
        QCOMPARE(f[1][4], QVariant(45352.0));
        QCOMPARE(f[1][5], QVariant(7.0));
        QVERIFY(f[2].isEmpty() && f[3].isEmpty());
        QCOMPARE(f[4], (QVector<QVariant>{QVariant(), "fin"}));
        // Indices past the data give an empty QVariant.
        QCOMPARE(celda(f, 99, 99), QVariant());

        QCOMPARE(nombresHojas(ruta), (QStringList{"Compras", "Otra"}));
        // "OTRA" finds "Otra", because names match regardless of case.
        QCOMPARE(leerHoja(ruta, "OTRA"), (Filas{{5.0}}));
        QCOMPARE(celda(ruta, kHoja1, "E2").formato, QStringLiteral("dd/mm/yyyy"));
    }

    void estilos() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estilos.xlsx");
        Workbook libro(ruta);
        Hoja h = libro.agregarHoja();
        h.texto(0, 0, "Titulo", Estilo().enNegrita());
        h.numero(1, 0, 1234.5, Estilo().conFormato("#,##0.00").conRelleno(QColor(255, 0, 0)));
        h.numero(1, 1, 2, Estilo().conFormato("#,##0.00").conRelleno(QColor(255, 0, 0)));  // the same style
        h.texto(1, 2, "azul", Estilo().conFuente(QColor(0, 0, 255)));
        // vacia writes a valueless cell only to carry its fill, so A3 exists.
        h.vacia(2, 0, Estilo().conRelleno(QColor(0x99, 0xCC, 0x00)));
        // combinar(3, 0, 3, 2) merges row 3 from column 0 to column 2, that is A4:C4, with the
        // text in A4.
        h.combinar(3, 0, 3, 2, "junto", Estilo().enNegrita());
        // Zero-based column 5 is F, written as min and max 6, with text format and width 20.
        h.estiloColumnas(5, 5, Estilo().conFormato("@"), 20);
        libro.guardar();

        const auto a1 = celda(ruta, kHoja1, "A1");
        QVERIFY(a1.negrita);
        QCOMPARE(a1.relleno, QString());
        const auto a2 = celda(ruta, kHoja1, "A2");
        QCOMPARE(a2.formato, QStringLiteral("#,##0.00"));
        QCOMPARE(a2.relleno, QStringLiteral("FFFF0000"));
        QCOMPARE(celda(ruta, kHoja1, "B2").estilo, a2.estilo);
        QCOMPARE(celda(ruta, kHoja1, "C2").fuente, QStringLiteral("FF0000FF"));
        const auto a3 = celda(ruta, kHoja1, "A3");
        QVERIFY(a3.existe);
        QCOMPARE(a3.relleno, QStringLiteral("FF99CC00"));
        QCOMPARE(celda(ruta, kHoja1, "A4").valor, QStringLiteral("junto"));
        QVERIFY(officetest::entradas(ruta).value(kHoja1).contains("<mergeCell ref=\"A4:C4\"/>"));
        QVERIFY(officetest::entradas(ruta).value(kHoja1).contains("<col min=\"6\" max=\"6\" width=\"20"));
        QCOMPARE(officetest::comprobarConPython(ruta), QString());
    }

    // Names the spreadsheet would refuse are made acceptable.
    void nombresDeHoja() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("nombres.xlsx");
        Workbook libro(ruta);
        // '/', '[' and ']' become '_'. The second name then differs only in case and is replaced
        // by "Hoja2", after its position. Forty characters are cut to 31, and the enclosing quotes
        // are removed.
        libro.agregarHoja("Ventas 1/2 [a]");
        libro.agregarHoja("ventas 1_2 _a_");  // the same name but for case
        libro.agregarHoja(QString(40, u'n'));
        libro.agregarHoja("'citado'");
        libro.guardar();
        QCOMPARE(nombresHojas(ruta),
                 (QStringList{"Ventas 1_2 _a_", "Hoja2", QString(31, u'n'), "citado"}));
    }

    // The file appears whole when saved and not at all otherwise.
    void escrituraCompletaONada() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("nuevo.xlsx");
        {
            Workbook libro(ruta);
            libro.agregarHoja().texto(0, 0, "x");
            // Until guardar nothing exists at the path.
            QVERIFY(!QFileInfo::exists(ruta));
        }  // destroyed without saving
        // Destroying the workbook without saving leaves no file behind, not even a hidden
        // temporary one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // An existing file must be replaced whole by the new workbook.
        QFile viejo(ruta);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("old");
        viejo.close();
        {
            Workbook libro(ruta);
            libro.agregarHoja().texto(0, 0, "nuevo");
            libro.guardar();
        }
        QCOMPARE(leerHoja(ruta), (Filas{{"nuevo"}}));
        // Only the workbook remains, so nothing used while saving is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nuevo.xlsx"});

        // The constructor itself checks the folder and throws.
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, Workbook(dir.filePath("no/existe/libro.xlsx")));
        Workbook libro(dir.filePath("limites.xlsx"));
        Hoja h = libro.agregarHoja();
        // kMaxFilas is one past the last valid row index, and a negative column is refused as
        // well.
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, h.texto(kMaxFilas, 0, "x"));
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, h.numero(0, -1, 1));
        libro.guardar();
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, h.texto(0, 0, "tarde"));  // the book is written
        // A second guardar also throws.
        QVERIFY_THROWS_EXCEPTION(ErrorLibro, libro.guardar());
    }
};

ORV_TEST(TestLibro)
#include "tst_libro.moc"
