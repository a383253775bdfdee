/*
 * Reads and writes zip-based spreadsheet files for tests through a Python helper script, then
 * inspects their XML parts with QXmlStreamReader. entradas lists a file's entries and caches them
 * per path, size and modification time. celda finds one cell by address through recorrer, resolves
 * a shared-string index and looks its style up in styles.xml. orden gives the cell addresses row
 * by row in file order. python runs a script from the data folder with its output channels merged,
 * and comprobarConPython turns a failing run into a message.
 */
#include "revisor.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QVector>
#include <QXmlStreamReader>

namespace officetest {

// Path of a file in the ORV_OFFICE_DATA folder, where the Python scripts are also looked up.
QString datos(const QString& nombre) { return QStringLiteral(ORV_OFFICE_DATA "/") + nombre; }

QMap<QString, QByteArray> entradas(const QString& ruta) {
    // One run of Python per version of the file.
    static QHash<QString, QMap<QString, QByteArray>> cache;
    const QFileInfo info(ruta);
    // The key joins path, size and modification time, so a file rewritten at the same path with a
    // new size or time is listed again rather than served from the cache.
    const QString clave = ruta + u'|' + QString::number(info.size()) + u'|' +
                          QString::number(info.lastModified().toMSecsSinceEpoch());
    if (const auto it = cache.constFind(clave); it != cache.cend()) return *it;
    QString salida;
    // A failing script returns an empty map without caching it, so the next call runs the script
    // again.
    if (python(QStringLiteral("zip_util.py"), {QStringLiteral("listar"), ruta}, &salida) != 0) return {};
    QMap<QString, QByteArray> out;
    // The script prints a JSON array of [name, base64 contents] pairs, and each pair becomes one
    // entry holding the decoded bytes.
    for (const QJsonValue& v : QJsonDocument::fromJson(salida.toUtf8()).array()) {
        const QJsonArray par = v.toArray();
        out.insert(par[0].toString(), QByteArray::fromBase64(par[1].toString().toLatin1()));
    }
    cache.insert(clave, out);
    return out;
}

// The parts go to the script in the same [name, base64] pair form, through a temporary JSON file
// whose path is passed as an argument; almacenado adds the extra argument "stored".
bool crearZip(const QString& ruta, const QList<QPair<QString, QByteArray>>& partes, bool almacenado) {
    QJsonArray lista;
    for (const auto& [nombre, datos] : partes)
        lista.append(QJsonArray{nombre, QString::fromLatin1(datos.toBase64())});
    QTemporaryFile json;
    if (!json.open()) return false;
    json.write(QJsonDocument(lista).toJson(QJsonDocument::Compact));
    // Closing flushes the written bytes before the script reads them; QTemporaryFile keeps the
    // file on disk until json is destroyed at the end of this function.
    json.close();
    QStringList args{QStringLiteral("crear"), ruta, json.fileName()};
    if (almacenado) args << QStringLiteral("stored");
    return python(QStringLiteral("zip_util.py"), args) == 0;
}

namespace {

// The text of an <si> or <is>: its <t> elements outside phonetic runs.
QString texto(QXmlStreamReader& x) {
    QString t;
    const QString fin = x.name().toString();
    // Nesting depth of rPh elements, so that <t> text inside phonetic runs is not added.
    int fon = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"rPh") ++fon;
        if (x.isEndElement() && x.name() == u"rPh") --fon;
        if (x.isStartElement() && x.name() == u"t" && fon == 0) t += x.readElementText();
        // Stops at the end tag of the element the reader was on when called (si or is), so the
        // caller resumes after it.
        if (x.isEndElement() && x.name() == fin) break;
    }
    return t;
}

// Built-in number format ids that have no numFmt entry; any other id gives a "#id" marker, e.g. 10
// gives "#10".
QString formatoIntegrado(int id) {
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 14: return QStringLiteral("m/d/yyyy");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("#%1").arg(id);
    }
}

}  // namespace

namespace {

// Column letters of a 1-based column number.
QString letras(int col) {
    QString s;
    // Bijective base 26: for 28, (27 % 26) gives 'B' and col becomes 1, then 'A', giving "AB".
    for (; col > 0; col = (col - 1) / 26) s.prepend(QChar(u'A' + (col - 1) % 26));
    return s;
}

// Walks the cells of a sheet part, giving each its address (written, or
// implied by its place when the file leaves it out).
template <typename F>
void recorrer(QXmlStreamReader& h, F&& porCelda) {
    int fila = 0, col = 0;
    while (!h.atEnd()) {
        h.readNext();
        if (!h.isStartElement()) continue;
        if (h.name() == u"row") {
            const QStringView r = h.attributes().value(QStringLiteral("r"));
            // A row without r is taken as the row after the previous one; the column count
            // restarts.
            fila = r.isEmpty() ? fila + 1 : r.toInt();
            col = 0;
        } else if (h.name() == u"c") {
            QString ref = h.attributes().value(QStringLiteral("r")).toString();
            if (ref.isEmpty()) {
                // A cell without r takes the column after the previous cell in its row: after an
                // explicit C5, the next one becomes D5.
                ++col;
                ref = letras(col) + QString::number(fila);
            } else {
                col = 0;
                // An explicit address resets the column from its leading letters, so that later
                // unaddressed cells continue from it; only uppercase letters give the right
                // number.
                for (QChar ch : ref) {
                    if (!ch.isLetter()) break;
                    col = col * 26 + (ch.unicode() - u'A' + 1);
                }
            }
            // The callback returns false to end the walk early, leaving the reader wherever the
            // callback left it.
            if (!porCelda(ref)) return;
        }
    }
}

}  // namespace

Vista celda(const QString& ruta, const QString& parte, const QString& ref) {
    const QMap<QString, QByteArray> e = entradas(ruta);
    Vista v;
    QXmlStreamReader h(e.value(parte));
    recorrer(h, [&](const QString& r) {
        if (r != ref) return true;
        v.existe = true;
        // These attributes are read while h still stands on the <c> start element; the loop below
        // then reads on to its end tag.
        v.tipo = h.attributes().value(QStringLiteral("t")).toString();
        v.estilo = h.attributes().value(QStringLiteral("s")).toInt();
        while (!h.atEnd()) {
            h.readNext();
            if (h.isEndElement() && h.name() == u"c") break;
            if (h.isStartElement() && h.name() == u"v") v.valor = h.readElementText();
            if (h.isStartElement() && h.name() == u"f") v.formula = true;
            if (h.isStartElement() && h.name() == u"is") v.valor = texto(h);
        }
        return false;
    });
    if (!v.existe) return v;
    // For t="s" the value is a zero-based index into the si elements of sharedStrings.xml: a value
    // of 2 takes the third si.
    if (v.tipo == u"s") {
        QXmlStreamReader s(e.value(QStringLiteral("xl/sharedStrings.xml")));
        int i = 0;
        const int buscado = v.valor.toInt();
        while (!s.atEnd()) {
            s.readNext();
            if (s.isStartElement() && s.name() == u"si") {
                const QString t = texto(s);
                if (i++ == buscado) {
                    v.valor = t;
                    break;
                }
            }
        }
    }

    // The style: cellXfs[s] -> number format, fill, font.
    QMap<int, QString> formatos;
    QVector<QString> rellenos;
    QVector<QPair<QString, bool>> fuentes;
    QVector<QXmlStreamAttributes> xfs;
    QXmlStreamReader st(e.value(QStringLiteral("xl/styles.xml")));
    QString bloque;
    while (!st.atEnd()) {
        st.readNext();
        // bloque records which of fills, fonts or cellXfs the reader is in, so fill, font and xf
        // elements in other sections are ignored; numFmt entries are taken from anywhere.
        if (st.isEndElement() && (st.name() == u"fills" || st.name() == u"fonts" || st.name() == u"cellXfs"))
            bloque.clear();
        if (!st.isStartElement()) continue;
        const QStringView n = st.name();
        if (n == u"fills" || n == u"fonts" || n == u"cellXfs") bloque = n.toString();
        else if (n == u"numFmt")
            formatos.insert(st.attributes().value(QStringLiteral("numFmtId")).toInt(),
                            st.attributes().value(QStringLiteral("formatCode")).toString());
        else if (n == u"fill" && bloque == u"fills")
            rellenos.append(QString());
        else if (n == u"fgColor" && bloque == u"fills" && !rellenos.isEmpty())
            rellenos.back() = st.attributes().value(QStringLiteral("rgb")).toString();
        else if (n == u"font" && bloque == u"fonts")
            fuentes.append({QString(), false});
        else if (n == u"b" && bloque == u"fonts" && !fuentes.isEmpty())
            fuentes.back().second = st.attributes().value(QStringLiteral("val")) != u"0";
        else if (n == u"color" && bloque == u"fonts" && !fuentes.isEmpty())
            fuentes.back().first = st.attributes().value(QStringLiteral("rgb")).toString();
        else if (n == u"xf" && bloque == u"cellXfs")
            xfs.append(st.attributes());
    }
    // A missing s attribute reads as 0; an index past the end of cellXfs falls back to General.
    if (v.estilo < xfs.size()) {
        const QXmlStreamAttributes& xf = xfs[v.estilo];
        const int fmt = xf.value(QStringLiteral("numFmtId")).toInt();
        // A numFmt declared in the file wins over the built-in format with the same id.
        v.formato = formatos.value(fmt, formatoIntegrado(fmt));
        const int fill = xf.value(QStringLiteral("fillId")).toInt();
        if (fill < rellenos.size()) v.relleno = rellenos[fill];
        const int font = xf.value(QStringLiteral("fontId")).toInt();
        if (font < fuentes.size()) {
            v.fuente = fuentes[font].first;
            v.negrita = fuentes[font].second;
        }
    } else {
        v.formato = QStringLiteral("General");
    }
    return v;
}

QString orden(const QString& ruta, const QString& parte) {
    QXmlStreamReader h(entradas(ruta).value(parte));
    QStringList filas;
    int fila = -1;
    recorrer(h, [&](const QString& ref) {
        // The row number is read from the first digit onward, so "AB12" gives 12; a change of
        // number starts a new group, giving, for example, "A1 B1|A2".
        const int f = QStringView(ref).sliced(ref.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt();
        if (f != fila) filas.append(QString());
        fila = f;
        if (!filas.back().isEmpty()) filas.back() += u' ';
        filas.back() += ref;
        return true;
    });
    return filas.join(u'|');
}

int python(const QString& script, const QStringList& argumentos, QString* salida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("python3"), QStringList{datos(script)} + argumentos);
    // Waits at most 60 seconds; a timeout or a failure to start returns -1.
    if (!p.waitForFinished(60000)) return -1;
    if (salida) *salida = QString::fromUtf8(p.readAll());
    // A crashed process also returns -1 rather than its exit code.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString comprobarConPython(const QString& ruta) {
    QString salida;
    const int r = python(QStringLiteral("comprobar.py"), {ruta}, &salida);
    // An empty result means the check passed; on failure it returns the script's merged output, or
    // a fixed text when the script printed nothing.
    return r == 0 ? QString() : salida.isEmpty() ? QStringLiteral("python3 failed") : salida;
}

}  // namespace officetest
