// Reading workbooks that another program made, and refusing files that are
// not workbooks or are damaged.
#include "revisor.h"
#include "platform/office/lector.h"
#include "platform/office/libro.h"
#include "platform/office/escaner.h"
#include "platform/office/parche.h"
#include "support/testmain.h"

using namespace orv::office;

namespace {

// Builds a workbook with the data folder's libro_externo.py script. An empty path tells the caller
// that the script failed.
QString externo(const QTemporaryDir& dir) {
    const QString ruta = dir.filePath("externo.xlsx");
    if (officetest::python("libro_externo.py", {ruta}) != 0) return {};
    return ruta;
}

// Writes the bytes in place of any existing file. A failure to open is not reported here.
void escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(datos);
}

// A zip archive with the given entries; [Content_Types].xml first.
void zipCon(const QString& ruta, const QMap<QString, QByteArray>& partes, bool almacenado = false) {
    // QMap iterates in key order, and '[' sorts before '_' and the lower-case letters, so
    // "[Content_Types].xml" comes first.
    QList<QPair<QString, QByteArray>> lista;
    for (auto it = partes.cbegin(); it != partes.cend(); ++it) lista.append({it.key(), it.value()});
    // A failing QVERIFY in a helper only returns from the helper. The calling test then fails when
    // it uses the file.
    QVERIFY(officetest::crearZip(ruta, lista, almacenado));
}

}  // namespace

class TestLector : public QObject {
    Q_OBJECT
private slots:
    void libroDeOtroPrograma() {
        QTemporaryDir dir;
        const QString ruta = externo(dir);
        QVERIFY(!ruta.isEmpty());

        // The first tab is "Resumen", although its part is sheet2.xml.
        QCOMPARE(nombresHojas(ruta), (QStringList{"Resumen", "Datos"}));
        const Filas f = leerHoja(ruta);
        // The third row is empty and keeps its place as an empty vector.
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0][0], QVariant("FAM"));
        QCOMPARE(f[0][1], QVariant(101.0));
        // 101 stored as a double prints without decimals.
        QCOMPARE(textoCelda(f[0][1]), QStringLiteral("101"));
        QCOMPARE(f[0][2], QVariant("Código ñ"));
        QCOMPARE(f[0][3], QVariant(true));
        // Error cells come back as ValorError values, not as texts.
        QVERIFY(esError(f[0][4]));
        QCOMPARE(f[0][4].value<ValorError>().codigo, QStringLiteral("#N/A"));
        QCOMPARE(f[1][0], QVariant("Zapato Rojo"));  // runs joined, phonetic guide left out
        QCOMPARE(f[1][1], QVariant(0.0015));
        QCOMPARE(f[1][2], QVariant("calc"));         // a formula's saved result
        QCOMPARE(f[1][3], QVariant(45352.0));        // an ISO date as its serial
        QCOMPARE(f[1][4], QVariant(45352.0));
        QVERIFY(f[2].isEmpty());
        // Leading empty cells are null QVariants. The carriage return, the surrounding blanks and
        // the escaped & < > come back as the text held them.
        QCOMPARE(f[3], (QVector<QVariant>{{}, {}, "Línea\rdos", "  espacios  ", "x & <y>"}));

        // Sheet names match regardless of case ("datos" finds "Datos"). Each row ends at its last
        // cell, so the third row has one value.
        const Filas datos = leerHoja(ruta, "datos");
        QCOMPARE(datos, (Filas{{10.0, 20.0}, {20.0, 40.0}, {30.0}}));
        // An empty name reads the first sheet, here limited to two rows and two columns.
        QCOMPARE(leerHoja(ruta, {}, 2, 2), (Filas{{"FAM", 101.0}, {"Zapato Rojo", 0.0015}}));

        // A missing sheet throws ErrorLibro, and its message names the sheet.
        try {
            leerHoja(ruta, "Pedidos");
            QFAIL("a missing sheet was read");
        } catch (const ErrorLibro& e) {
            QVERIFY2(e.mensaje().contains("Pedidos"), qPrintable(e.mensaje()));
        }
    }

    // The check that stands between a damaged part and the reader.
    void xmlBienFormado_data() {
        // Accepted rows cover a declaration, both kinds of quotes, character references, a byte
        // order mark, prefixes, comments and CDATA. Refused rows cover unclosed or cut tags, two
        // roots, text after the root, entities XML does not predefine, a bare &, an unquoted
        // attribute, '<' in a value, invalid UTF-8 and empty input.
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("bien");
        QTest::newRow("plain") << QByteArray("<?xml version=\"1.0\"?>\r\n<a x='1' y=\"&amp;\"><b/>t&#233;xt&#x41;</a>\n") << true;
        QTest::newRow("prefixes, comment, cdata") << QByteArray("\xEF\xBB\xBF<!-- c --><x:a xmlns:x=\"u\"><![CDATA[<&>]]></x:a>") << true;
        QTest::newRow("unclosed") << QByteArray("<a><b></a>") << false;
        QTest::newRow("cut short") << QByteArray("<a><b>text") << false;
        QTest::newRow("cut in a tag") << QByteArray("<a><b x=\"1") << false;
        QTest::newRow("two roots") << QByteArray("<a/><b/>") << false;
        QTest::newRow("text outside") << QByteArray("<a/>junk") << false;
        QTest::newRow("unknown entity") << QByteArray("<a>&nbsp;</a>") << false;
        QTest::newRow("bare ampersand") << QByteArray("<a>x & y</a>") << false;
        QTest::newRow("unquoted attribute") << QByteArray("<a x=1/>") << false;
        QTest::newRow("lt in attribute") << QByteArray("<a x=\"<\"/>") << false;
        QTest::newRow("bad utf-8") << QByteArray("<a>\xC3\x28</a>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void xmlBienFormado() {
        QFETCH(QByteArray, xml);
        QTEST(detalle::xmlBienFormado(xml), "bien");
    }
    // A run of "<!" is read in one pass, not one pass over the rest per "<!".
    void declaracionesEnUnaPasada() {
        // 300000 four-byte declarations make about 1.2 MB. A scan that rereads the rest after each
        // "<!" would take quadratic time and miss the two-second bound.
        QByteArray xml("<a>");
        for (int i = 0; i < 300000; ++i) xml += "<!x>";
        xml += "</a>";
        QElapsedTimer t;
        t.start();
        QVERIFY(detalle::xmlBienFormado(xml));
        // An unterminated "<!" followed by 100000 '!' must be refused within the same bound.
        QVERIFY(!detalle::xmlBienFormado(QByteArray("<a><!x") + QByteArray(100000, '!') + "</a"));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
    }

    // Cells far to the right in many rows cost what their values do.
    void hojaDispersa() {
        QTemporaryDir dir;
        const QString bueno = dir.filePath("bueno.xlsx");
        const QString ruta = dir.filePath("disperso.xlsx");
        {
            // A minimal workbook from the library supplies valid parts. Only its sheet data is
            // replaced below.
            Workbook libro(bueno);
            libro.agregarHoja().numero(0, 0, 1);
            libro.guardar();
        }
        QMap<QString, QByteArray> partes = officetest::entradas(bueno);
        QByteArray filas;
        // 5000 rows, each with one cell in XFD, the last column, holding its row number.
        for (int r = 1; r <= 5000; ++r)
            filas += QStringLiteral("<row r=\"%1\"><c r=\"XFD%1\"><v>%1</v></c></row>").arg(r).toLatin1();
        QByteArray& hoja = partes["xl/worksheets/sheet1.xml"];
        const qsizetype ini = hoja.indexOf("<sheetData");
        const qsizetype fin = hoja.indexOf("</sheetData>");
        QVERIFY(ini > 0 && fin > ini);
        // fin + 12 is just past "</sheetData>", whose length is 12, so the whole old element is
        // replaced.
        hoja.replace(ini, fin + 12 - ini, "<sheetData>" + filas + "</sheetData>");
        zipCon(ruta, partes);

        const Filas f = leerHoja(ruta);
        QCOMPARE(f.size(), 5000);
        // Each row reports the full width kMaxColumnas, yet celdas() counts only the one stored
        // cell.
        QCOMPARE(f[0].size(), kMaxColumnas);
        QCOMPARE(f[0].celdas(), 1);
        QCOMPARE(f[4999][kMaxColumnas - 1], QVariant(5000.0));
        QVERIFY(f[4999][0].isNull());
        // Row and column are zero-based here: row 2 is the third row and holds 3. Row 5000 is one
        // past the last row and gives a null value.
        QCOMPARE(celda(f, 2, kMaxColumnas - 1), QVariant(3.0));
        QVERIFY(celda(f, 5000, 0).isNull());
    }

    void textoXml() {
        QString t;
        // &lt; &gt; &amp; and numeric references are decoded, and both \r\n and a lone \r become
        // \n.
        QVERIFY(detalle::textoXml("&lt;a&gt; &amp; &#65;&#x42;\r\nz\r", &t));
        QCOMPARE(t, QStringLiteral("<a> & AB\nz\n"));
        // A reference to character 0 is refused.
        QVERIFY(!detalle::textoXml("&#0;", &t));
    }

    // Every bad file is refused by the reader and the patcher with a message
    // for the user, and is left as it was.
    void archivosInvalidos_data() {
        // Each row names a case built below and a fragment that the error message must contain.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("missing") << "missing" << "No se encontró el archivo";
        QTest::newRow("empty") << "empty" << "no es un libro de Excel (.xlsx) válido";
        QTest::newRow("text") << "text" << "no es un libro de Excel (.xlsx) válido";
        QTest::newRow("old xls") << "ole" << "Excel antiguo (.xls) o protegido con contraseña";
        QTest::newRow("other zip") << "docx" << "no es un libro de Excel (.xlsx) válido";
        QTest::newRow("binary workbook") << "xlsb" << "no es un libro de Excel (.xlsx) válido";
        QTest::newRow("cut short") << "truncated" << "no es un libro de Excel (.xlsx) válido";
        QTest::newRow("broken sheet xml") << "badxml" << "está dañado";
        QTest::newRow("check sum") << "crc" << "está dañado";
        QTest::newRow("bad shared string") << "badindex" << "está dañado";
        QTest::newRow("inflates past the limit") << "grande" << "está dañado";
        QTest::newRow("entries sharing bytes") << "solapado" << "está dañado";
    }
    void archivosInvalidos() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("malo.xlsx");
        const QString bueno = dir.filePath("bueno.xlsx");
        {
            Workbook libro(bueno);
            Hoja h = libro.agregarHoja();
            for (int r = 0; r < 50; ++r) h.texto(r, 0, QStringLiteral("fila %1 con texto").arg(r));
            libro.guardar();
        }
        // entradas supplies the parts for rebuilt archives, and crudo holds the file bytes for the
        // cases damaged in place.
        QMap<QString, QByteArray> partes = officetest::entradas(bueno);
        QFile b(bueno);
        QVERIFY(b.open(QIODevice::ReadOnly));
        const QByteArray crudo = b.readAll();

        if (caso == u"empty") escribir(ruta, {});
        if (caso == u"text") escribir(ruta, "SKU;Cantidad\n1;2\n");
        // Eight signature bytes padded with zeros to 512 bytes.
        if (caso == u"ole") escribir(ruta, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
        // A zip with a content types part but a word document instead of a workbook.
        if (caso == u"docx") zipCon(ruta, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w/>"}});
        // The workbook part is swapped for a binary one, and the package relationship is pointed
        // at it.
        if (caso == u"xlsb") {
            partes.remove("xl/workbook.xml");
            partes["xl/workbook.bin"] = "binary";
            partes["_rels/.rels"].replace("xl/workbook.xml", "xl/workbook.bin");
            zipCon(ruta, partes);
        }
        // Keeps the first half only, so the zip's central directory at the end is lost.
        if (caso == u"truncated") escribir(ruta, crudo.left(crudo.size() / 2));
        if (caso == u"badxml") {
            // Leaves a <row> and a <c> open inside sheetData, so the sheet part no longer parses.
            partes["xl/worksheets/sheet1.xml"].replace("</sheetData>", "<row r=\"99\"><c></sheetData>");
            zipCon(ruta, partes);
        }
        if (caso == u"badindex") {
            // Each <v>0</v> becomes 9999, an index the shared strings do not reach.
            partes["xl/worksheets/sheet1.xml"].replace("<v>0</v>", "<v>9999</v>");
            zipCon(ruta, partes);
        }
        if (caso == u"grande") {
            // Each part alone is small enough; all together they are not.
            QCOMPARE(officetest::python("zip_util.py", {"relleno", bueno, ruta, "300"}), 0);
        }
        if (caso == u"solapado") {
            // A part the reader does not need made to start where the first
            // entry does (its central record ends with its name).
            QByteArray todo = crudo;
            // A zip central record has 46 bytes of fixed fields before the name, so the record
            // starts 46 bytes before the name. lastIndexOf skips the earlier copy of the name in
            // the local header.
            const qsizetype registro = todo.lastIndexOf("docProps/app.xml") - 46;
            QVERIFY(registro > 0 && todo.mid(registro, 4) == QByteArray("PK\x01\x02", 4));
            const qsizetype primera = todo.indexOf(QByteArray("PK\x01\x02", 4));
            QVERIFY(primera != registro);
            // Bytes 42 to 45 of a central record hold the offset of the entry's local header.
            // Copying the first record's offset makes both entries claim the same bytes.
            todo.replace(registro + 42, 4, todo.mid(primera + 42, 4));
            escribir(ruta, todo);
        }
        if (caso == u"crc") {
            // Stored uncompressed, one byte of a text changed in place.
            zipCon(ruta, partes, true);
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray todo = f.readAll();
            const qsizetype i = todo.indexOf("fila 7 con texto");
            QVERIFY(i > 0);
            todo[i] = 'F';
            f.seek(0);
            f.write(todo);
            f.close();
        }

        // Kept to prove that the reader and the patcher leave the file untouched. In the missing
        // case there is no file, so both reads are skipped.
        QByteArray antes;
        if (QFile a(ruta); a.open(QIODevice::ReadOnly)) antes = a.readAll();
        // The first pass reads with leerHoja and the second opens a Parche. Each must throw
        // ErrorLibro with the expected message.
        for (int intento = 0; intento < 2; ++intento) {
            try {
                if (intento == 0)
                    leerHoja(ruta);
                else
                    Parche p(ruta);
                QFAIL("the file was accepted");
            } catch (const ErrorLibro& e) {
                QVERIFY2(e.mensaje().contains(mensaje), qPrintable(e.mensaje()));
            }
        }
        if (QFile a(ruta); a.open(QIODevice::ReadOnly)) QCOMPARE(a.readAll(), antes);
    }
};

ORV_TEST(TestLector)
#include "tst_lector.moc"
