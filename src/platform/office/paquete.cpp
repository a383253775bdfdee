/*
 * Opens an .xlsx file as a zip package and finds the parts that the reader and the patcher work
 * on. The constructor runs abrirZip, which checks the archive and fills the name indexes, and only
 * then ubicarPartes, which looks parts up through those indexes with entrada(). ubicarPartes
 * follows the package relationships to the workbook part, then the workbook's relationships to its
 * worksheets, shared strings, styles and calculation chain. Failures become ErrorLibro, most of
 * them through danado(). The free functions resolve relationship targets, name relationship parts
 * and convert text to and from the spreadsheet's _xHHHH_ form.
 */
#include "platform/office/paquete.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

namespace orv::office::detalle {

namespace {

// The signature of an OLE compound file: an old .xls, or any workbook saved
// with a password (the encrypted package travels inside one).
bool esCompuestoOle(const QString& ruta) {
    QFile f(ruta);
    // A file that cannot be opened is not taken for an OLE file, so the caller reports it as not
    // being an .xlsx.
    if (!f.open(QIODevice::ReadOnly)) return false;
    static const char firma[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
    return f.read(8) == QByteArray(firma, 8);
}

// The value of the relationship id attribute (r:id, whatever its prefix).
QString atributoRelId(const QXmlStreamAttributes& atributos) {
    // Matches the local name "id" in any namespace whose URI mentions relationships, so the
    // attribute is found whatever prefix the file binds to that namespace.
    for (const QXmlStreamAttribute& a : atributos)
        if (a.name() == u"id" && a.namespaceUri().contains(u"relationships"))
            return a.value().toString();
    return {};
}

}  // namespace

Paquete::Paquete(const QString& ruta) : ruta_(ruta) {
    // ubicarPartes finds parts through the indexes that abrirZip fills, so abrirZip must run
    // first.
    abrirZip();
    ubicarPartes();
}

Paquete::~Paquete() = default;

void Paquete::danado() const { throw ErrorLibro(mensajes::danado(ruta_)); }

void Paquete::abrirZip() {
    const QFileInfo info(ruta_);
    // A missing path or a folder is reported as missing before the zip reader is tried.
    if (!info.exists() || !info.isFile()) throw ErrorLibro(mensajes::noExiste(ruta_));
    zip_ = std::make_unique<LectorZip>(ruta_);
    switch (zip_->estado()) {
    case LectorZip::Estado::Bien:
        break;
    case LectorZip::Estado::NoEsZip:
        // For a file that is no zip, the OLE signature separates a protected workbook or an old
        // .xls from any other file.
        if (esCompuestoOle(ruta_)) throw ErrorLibro(mensajes::protegidoOXls(ruta_));
        throw ErrorLibro(mensajes::noEsXlsx(ruta_));
    case LectorZip::Estado::Danado:
        // danado() never returns, so this case does not fall through into the loop over entries.
        danado();
    }
    const QVector<EntradaZip>& todas = zip_->entradas();
    quint64 total = 0;
    for (int i = 0; i < todas.size(); ++i) {
        // What the whole package inflates to is bounded, not each part alone:
        // a small file must not fill the memory however its parts are cut.
        total += std::min<quint64>(todas[i].descomprimido, quint64(kMaxPaquete) + 1);
        // The declared size of one entry is clamped to kMaxPaquete + 1 before it is added, so the
        // sum cannot wrap, and one clamped entry alone already exceeds the bound. Example: with
        // the 256 MiB bound, three entries declaring 100 MiB each reach 300 MiB at the third, and
        // the package is refused.
        if (total > quint64(kMaxPaquete)) danado();
        const QString& nombre = todas[i].nombre;
        if (indice_.contains(nombre)) danado();  // one name twice: which would count?
        entradas_.append(nombre);
        indice_.insert(nombre, i);
        // The lower-cased key makes entrada() ignore case; two entries that differ only in case
        // leave the later one in this map.
        porNombre_.insert(nombre.toLower(), nombre);
    }
}

QString Paquete::entrada(const QString& parte) const {
    QString p = parte;
    // Part names from relationships and content types carry a leading '/', zip entries do not:
    // "/XL/Workbook.xml" finds the entry "xl/workbook.xml". An unknown part gives an empty string.
    if (p.startsWith(u'/')) p.remove(0, 1);
    return porNombre_.value(p.toLower());
}

const EntradaZip& Paquete::infoEntrada(const QString& entrada) const {
    const auto it = indice_.constFind(entrada);
    // An entry that is not in the archive counts as damage here; entrada() is the call that
    // answers "is there such a part".
    if (it == indice_.cend()) danado();
    return zip_->entradas()[*it];
}

void Paquete::leerFlujo(const QString& entrada, const std::function<void(QIODevice&)>& lector) {
    const EntradaZip& e = infoEntrada(entrada);
    // Bit 0 of the zip flags marks an encrypted entry; it is reported like a password-protected
    // workbook.
    if (e.banderas & 1) throw ErrorLibro(mensajes::protegidoOXls(ruta_));  // an encrypted entry
    std::unique_ptr<QIODevice> flujo = zip_->abrir(e);
    lector(*flujo);
    // The size and the check sum are known once the whole entry was read.
    while (!flujo->atEnd())
        if (flujo->read(64 * 1024).isEmpty()) break;
    // This check runs after lector has returned, so whatever lector took from the stream is only
    // known to be sound once leerFlujo returns without throwing.
    if (!terminadoBien(*flujo)) danado();
}

QByteArray Paquete::leer(const QString& entrada) {
    QByteArray datos;
    // The caller gets the bytes only after leerFlujo has verified the entry.
    leerFlujo(entrada, [&](QIODevice& d) { datos = d.readAll(); });
    return datos;
}

void Paquete::comprobarEntradas() {
    // The reader takes nothing; the drain inside leerFlujo reads each entry to its end and checks
    // it.
    for (const QString& e : entradas_)
        leerFlujo(e, [](QIODevice&) {});
}

bool Paquete::copiarCrudo(const QString& entrada, EscritorZip& destino) {
    const EntradaZip& e = infoEntrada(entrada);
    QByteArray crudo;
    // The stored bytes are copied without being inflated, so no check sum is verified on this
    // path.
    if (!zip_->leerCrudo(e, &crudo)) danado();
    return destino.agregarCrudo(e, crudo);
}

const HojaPaquete& Paquete::hoja(const QString& nombre) const {
    if (hojas_.isEmpty()) throw ErrorLibro(mensajes::noEsXlsx(ruta_));
    // An empty name chooses the first worksheet in tab order.
    if (nombre.isEmpty()) return hojas_.front();
    for (const HojaPaquete& h : hojas_)
        if (h.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return h;
    throw ErrorLibro(QStringLiteral("El libro %1 no tiene la hoja «%2».")
                         .arg(QFileInfo(ruta_).fileName(), nombre));
}

void Paquete::ubicarPartes() {
    // The content types part is required of any package before anything else is read.
    if (entrada(QStringLiteral("[Content_Types].xml")).isEmpty())
        throw ErrorLibro(mensajes::noEsXlsx(ruta_));

    // The package relationships name the main document.
    const QString relsPaquete = entrada(QStringLiteral("_rels/.rels"));
    if (!relsPaquete.isEmpty()) {
        bool ok = false;
        const QVector<Relacion> rels = leerRelaciones(leer(relsPaquete), &ok);
        if (!ok) danado();
        for (const Relacion& r : rels)
            if (!r.externa && esTipo(r, u"/officeDocument")) {
                // The first internal officeDocument relationship names the workbook; its target is
                // resolved from the package root (empty origin).
                parteLibro = entrada(resolverDestino(QString(), r.destino));
                break;
            }
    }
    // Without package relationships, or without that relationship, the usual path is tried.
    if (parteLibro.isEmpty()) parteLibro = entrada(QStringLiteral("xl/workbook.xml"));
    // A binary workbook (.xlsb) or a document of another kind is refused.
    if (parteLibro.isEmpty() || !parteLibro.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        throw ErrorLibro(mensajes::noEsXlsx(ruta_));

    // Maps a relationship id to its zip entry, so that each <sheet> element can be matched to its
    // part by its r:id.
    QHash<QString, QString> destinoPorId;
    parteRelsLibro = entrada(parteRelaciones(parteLibro));
    if (!parteRelsLibro.isEmpty()) {
        bool ok = false;
        relacionesLibro = leerRelaciones(leer(parteRelsLibro), &ok);
        if (!ok) danado();
        for (const Relacion& r : relacionesLibro) {
            if (r.externa) continue;
            // The entry is empty when the target is not in the archive; a worksheet with an empty
            // entry is then left out of hojas_ below. When a kind appears twice, the later
            // relationship is the one kept.
            const QString e = entrada(resolverDestino(parteLibro, r.destino));
            if (esTipo(r, u"/worksheet"))
                destinoPorId.insert(r.id, e);
            else if (esTipo(r, u"/sharedStrings"))
                parteCadenas = e;
            else if (esTipo(r, u"/styles"))
                parteEstilos = e;
            else if (esTipo(r, u"/calcChain"))
                parteCalculo = e;
        }
    } else {
        // The path is kept although no such entry exists, so that a writer knows where a workbook
        // relationship part belongs.
        parteRelsLibro = parteRelaciones(parteLibro);  // where a new one would go
    }

    QXmlStreamReader xml(leer(parteLibro));
    bool esLibro = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView n = xml.name();
        // Element names are compared by local name, so any namespace prefix on the workbook's
        // elements is accepted.
        if (n == u"workbook") {
            esLibro = true;
        } else if (n == u"workbookPr") {
            const QStringView v = xml.attributes().value(QStringLiteral("date1904"));
            // The attribute is a boolean written either as "1" or as "true"; anything else leaves
            // the 1900 date system.
            fechas1904 = (v == u"1" || v == u"true");
        } else if (n == u"sheet") {
            const QString nombre = xml.attributes().value(QStringLiteral("name")).toString();
            // A sheet whose r:id is not a worksheet relationship gets an empty part.
            const QString parte = destinoPorId.value(atributoRelId(xml.attributes()));
            // Chart sheets and sheets whose part is missing are no worksheets.
            if (!parte.isEmpty()) hojas_.append({nombre, parte});
        }
    }
    // XML that does not parse is damage, a document whose root is no workbook is no .xlsx, and a
    // workbook with no worksheet left is damage too.
    if (xml.hasError()) danado();
    if (!esLibro) throw ErrorLibro(mensajes::noEsXlsx(ruta_));
    if (hojas_.isEmpty()) danado();
}

QVector<Relacion> leerRelaciones(const QByteArray& datos, bool* ok) {
    QVector<Relacion> rels;
    QXmlStreamReader xml(datos);
    while (!xml.atEnd()) {
        // Only Relationship elements are read, by local name; any other element is skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // A missing attribute reads as an empty string, and any TargetMode other than "External"
        // marks an internal target.
        rels.append({a.value(QStringLiteral("Id")).toString(), a.value(QStringLiteral("Type")).toString(),
                     a.value(QStringLiteral("Target")).toString(),
                     a.value(QStringLiteral("TargetMode")) == u"External"});
    }
    *ok = !xml.hasError();
    return rels;
}

// From "xl/workbook.xml", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
// "../docProps/app.xml" gives "docProps/app.xml", and "/xl/styles.xml" gives "xl/styles.xml".
QString resolverDestino(const QString& origen, const QString& destino) {
    // Targets are percent-encoded URIs: "sheet%201.xml" names the entry "sheet 1.xml".
    QString d = QUrl::fromPercentEncoding(destino.toUtf8());
    QStringList partes;
    // An absolute target starts from the package root and ignores the origin.
    if (!d.startsWith(u'/')) {
        const qsizetype barra = origen.lastIndexOf(u'/');
        // The folder of the origin; an empty origin (the package itself) has no folder.
        if (barra >= 0) partes = origen.left(barra).split(u'/', Qt::SkipEmptyParts);
    }
    for (const QString& s : d.split(u'/', Qt::SkipEmptyParts)) {
        if (s == u".") continue;
        if (s == u"..") {
            // A ".." above the root is dropped, so the path stays at the root.
            if (!partes.isEmpty()) partes.removeLast();
            continue;
        }
        partes.append(s);
    }
    return partes.join(u'/');
}

QString parteRelaciones(const QString& parte) {
    const qsizetype barra = parte.lastIndexOf(u'/');
    // A part with no folder, such as "book.xml", gives "_rels/book.xml.rels".
    const QString carpeta = barra >= 0 ? parte.left(barra + 1) : QString();
    return carpeta + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

bool esTipo(const Relacion& r, QStringView sufijo) { return r.tipo.endsWith(sufijo); }

namespace {

bool esHex(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

// Whether texto[i..] reads "_xHHHH_".
bool pareceEscape(QStringView texto, qsizetype i) {
    // Needs seven characters from i on, so a text that ends early never matches.
    return i + 6 < texto.size() && texto[i] == u'_' && (texto[i + 1] == u'x' || texto[i + 1] == u'X') &&
           esHex(texto[i + 2]) && esHex(texto[i + 3]) && esHex(texto[i + 4]) && esHex(texto[i + 5]) &&
           texto[i + 6] == u'_';
}

}  // namespace

QString protegerEscapes(const QString& texto) {
    // Without any "_x" there is nothing to protect, and the text is returned unchanged.
    if (!texto.contains(QStringLiteral("_x"), Qt::CaseInsensitive)) return texto;
    QString out;
    out.reserve(texto.size() + 14);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // "_x005F" is the escaped underscore; placed before the literal "_", "_x0041_" becomes
        // "_x005F_x0041_", which reads back as "_x0041_".
        if (pareceEscape(texto, i)) out += QStringLiteral("_x005F");
        out += texto[i];
    }
    return out;
}

QByteArray escaparXml(QStringView texto) {
    QByteArray out;
    out.reserve(texto.size() + 16);
    qsizetype inicio = 0;
    // Characters that need no change are copied as whole runs, converted to UTF-8 only when a
    // replacement or the end is reached.
    const auto volcar = [&](qsizetype hasta) {
        if (hasta > inicio) out += texto.mid(inicio, hasta - inicio).toUtf8();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        const char* reemplazo = nullptr;
        QByteArray propio;
        switch (c) {
        case u'&': reemplazo = "&amp;"; break;
        case u'<': reemplazo = "&lt;"; break;
        case u'>': reemplazo = "&gt;"; break;
        case u'"': reemplazo = "&quot;"; break;
        // A carriage return is written as a character reference, because XML parsers turn a
        // literal one into a line feed.
        case u'\r': reemplazo = "&#13;"; break;
        case u'\t':
        // Tab and line feed are legal XML characters and stay as they are.
        case u'\n': break;
        case u'_':
            // A literal "_xHHHH_" would be read back as one escaped character.
            if (pareceEscape(texto, i)) reemplazo = "_x005F_";
            break;
        default:
            // Other control characters and U+FFFE, U+FFFF cannot appear in XML at all; U+0001 is
            // written "_x0001_".
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                propio = "_x" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0') + "_";
            break;
        }
        if (reemplazo || !propio.isEmpty()) {
            volcar(i);
            out += reemplazo ? QByteArray(reemplazo) : propio;
            // The next unchanged run starts after the replaced character.
            inicio = i + 1;
        }
    }
    volcar(texto.size());
    return out;
}

QString decodificarTexto(QString texto) {
    // Only a lower-case "x" starts an escape in this decoder.
    if (!texto.contains(QStringLiteral("_x"))) return texto;
    QString out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'_' && i + 6 < texto.size() && texto[i + 1] == u'x' && texto[i + 6] == u'_') {
            bool ok = false;
            // The four characters are read as hexadecimal; a non-hex group leaves ok false, and
            // the "_" is copied as it is.
            const uint v = QStringView(texto).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(v));
                // With the loop's ++i this skips all seven characters: "_x005F_x0041_" gives "_"
                // and then copies "_x0041_" literally.
                i += 6;
                continue;
            }
        }
        out += texto[i];
    }
    return out;
}

}  // namespace orv::office::detalle
