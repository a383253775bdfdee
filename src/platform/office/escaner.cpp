/*
 * Splits XML bytes into pieces of markup without building a tree. Escaner::siguiente finds each
 * '<', classifies what follows as a start, end or empty tag or as other markup (comment, CDATA,
 * processing instruction, declaration), records its byte span and leaves the scanner just past it.
 * The scanner keeps a reference to the data, so the data must outlive it, and every Marca::nombre
 * view points into that data. The free functions build on this scan: reading and editing
 * attributes, checking well-formedness, extracting text with references resolved, and skipping an
 * element.
 */
#include "platform/office/escaner.h"

#include <QString>
#include <algorithm>
#include <cstring>

namespace orv::office::detalle {

namespace {

bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool Escaner::siguiente(Marca& m) {
    const char* base = d_.constData();
    const qsizetype n = d_.size();
    if (error_ || pos_ >= n) return false;
    const void* lt = std::memchr(base + pos_, '<', size_t(n - pos_));
    if (!lt) {
        pos_ = n;
        return false;
    }
    const qsizetype i = static_cast<const char*>(lt) - base;
    m.inicio = i;
    m.nombre = {};
    const QByteArrayView resto(base + i, n - i);

    // Ends a piece of other markup at the first occurrence of `cierre` after its '<'. A missing
    // terminator is malformed markup.
    const auto terminarEn = [&](QByteArrayView cierre) {
        const qsizetype f = resto.indexOf(cierre);
        if (f < 0) {
            error_ = true;
            return false;
        }
        m.tipo = Marca::Otra;
        m.fin = i + f + cierre.size();
        pos_ = m.fin;
        return true;
    };

    if (resto.startsWith("<!--")) return terminarEn("-->");
    if (resto.startsWith("<![CDATA[")) return terminarEn("]]>");
    if (resto.startsWith("<?")) return terminarEn("?>");
    if (resto.startsWith("<!")) {
        // A document type declaration, with or without an internal subset.
        // Only up to the first '>' is searched for the '[' that opens a
        // subset, so that a run of "<!" is read in one pass, not one pass
        // per "<!".
        const qsizetype mayor = resto.indexOf('>');
        if (mayor < 0) {
            error_ = true;
            return false;
        }
        // For example, <!DOCTYPE r [ <!ENTITY e "x"> ]> ends at "]>", not at the '>' of the inner
        // declaration.
        if (resto.first(mayor).contains('[')) return terminarEn("]>");
        return terminarEn(">");
    }

    const bool cierre = i + 1 < n && base[i + 1] == '/';
    qsizetype j = i + (cierre ? 2 : 1);
    const qsizetype inicioNombre = j;
    while (j < n && !esBlanco(base[j]) && base[j] != '>' && base[j] != '/') ++j;
    // An empty name, as in "<>" or "< a>", is malformed, and so is a name that runs to the end of
    // the data.
    if (j == inicioNombre || j >= n) {
        error_ = true;
        return false;
    }
    m.nombre = QByteArrayView(base + inicioNombre, j - inicioNombre);
    // To the closing '>', stepping over quoted attribute values.
    char comilla = 0;
    while (j < n) {
        const char c = base[j];
        if (comilla) {
            if (c == comilla) comilla = 0;
        } else if (c == '"' || c == '\'') {
            comilla = c;
        } else if (c == '>') {
            break;
        }
        ++j;
    }
    // An unclosed tag, or a quoted value whose quote never closes, reaches the end of the data and
    // sets the error.
    if (j >= n) {
        error_ = true;
        return false;
    }
    m.fin = j + 1;
    // A start tag is empty when its '>' follows a '/', as in <c r="A1"/>.
    if (cierre)
        m.tipo = Marca::Fin;
    else
        m.tipo = base[j - 1] == '/' ? Marca::Vacia : Marca::Inicio;
    pos_ = m.fin;
    return true;
}

// Reads between the end of the name and the '>' (or the '/>' of an empty tag). The first piece
// that does not read as name = quoted value ends the list, and the attributes read so far are
// kept.
QVector<Atributo> Escaner::atributos(const Marca& m) const {
    QVector<Atributo> lista;
    const char* base = d_.constData();
    qsizetype j = (m.nombre.data() - base) + m.nombre.size();
    const qsizetype fin = m.fin - (m.tipo == Marca::Vacia ? 2 : 1);
    while (j < fin) {
        while (j < fin && esBlanco(base[j])) ++j;
        const qsizetype inicioNombre = j;
        while (j < fin && base[j] != '=' && !esBlanco(base[j])) ++j;
        if (j == inicioNombre) break;
        Atributo a;
        a.nombre = QByteArray(base + inicioNombre, j - inicioNombre);
        while (j < fin && esBlanco(base[j])) ++j;
        if (j >= fin || base[j] != '=') break;
        ++j;
        while (j < fin && esBlanco(base[j])) ++j;
        if (j >= fin || (base[j] != '"' && base[j] != '\'')) break;
        a.comilla = base[j++];
        const qsizetype inicioValor = j;
        while (j < fin && base[j] != a.comilla) ++j;
        a.valor = QByteArray(base + inicioValor, j - inicioValor);
        ++j;
        lista.append(std::move(a));
    }
    return lista;
}

// Walks the same span as atributos() but allocates nothing. After each name it jumps to the next
// quote without checking for '=', and it returns a view into the data for the first name that
// matches exactly, prefix included. For <c r="B3" t="s">, atributo(m, "t") gives "s" and sets
// *hay.
QByteArrayView Escaner::atributo(const Marca& m, QByteArrayView nombre, bool* hay) const {
    const char* base = d_.constData();
    qsizetype j = (m.nombre.data() - base) + m.nombre.size();
    const qsizetype fin = m.fin - 1;
    while (j < fin) {
        while (j < fin && esBlanco(base[j])) ++j;
        const qsizetype inicioNombre = j;
        while (j < fin && base[j] != '=' && !esBlanco(base[j])) ++j;
        if (j == inicioNombre) break;
        const QByteArrayView n(base + inicioNombre, j - inicioNombre);
        while (j < fin && base[j] != '"' && base[j] != '\'') ++j;
        if (j >= fin) break;
        const char comilla = base[j++];
        const qsizetype inicioValor = j;
        while (j < fin && base[j] != comilla) ++j;
        if (n == nombre) {
            if (hay) *hay = true;
            return QByteArrayView(base + inicioValor, j - inicioValor);
        }
        ++j;
    }
    if (hay) *hay = false;
    return {};
}

QByteArray valorAtributo(const QVector<Atributo>& atributos, QByteArrayView nombre, bool* hay) {
    for (const Atributo& a : atributos)
        if (a.nombre == nombre) {
            if (hay) *hay = true;
            return a.valor;
        }
    if (hay) *hay = false;
    return {};
}

// Replacing a value resets its quote to '"'. etiqueta() writes the value exactly as given, so it
// must already be escaped for a double-quoted attribute.
void ponerAtributo(QVector<Atributo>& atributos, QByteArrayView nombre, const QByteArray& valor) {
    for (Atributo& a : atributos)
        if (a.nombre == nombre) {
            a.valor = valor;
            a.comilla = '"';
            return;
        }
    atributos.append({nombre.toByteArray(), valor, '"'});
}

void quitarAtributo(QVector<Atributo>& atributos, QByteArrayView nombre) {
    atributos.removeIf([&](const Atributo& a) { return a.nombre == nombre; });
}

QByteArray etiqueta(QByteArrayView nombre, const QVector<Atributo>& atributos, bool vacia) {
    QByteArray t;
    t.reserve(nombre.size() + 16 * atributos.size() + 4);
    t += '<';
    t += nombre;
    for (const Atributo& a : atributos) {
        t += ' ';
        t += a.nombre;
        t += '=';
        t += a.comilla;
        t += a.valor;
        t += a.comilla;
    }
    t += vacia ? "/>" : ">";
    return t;
}

namespace {

// The length of a valid reference at x[i] (which is '&'), or 0.
qsizetype largoReferencia(QByteArrayView x, qsizetype i, char32_t* valor) {
    // A reference with no ';', or one longer than 12 bytes from '&' to ';', is rejected.
    const qsizetype fin = x.indexOf(';', i);
    if (fin < 0 || fin - i > 12) return 0;
    const QByteArrayView nombre = x.sliced(i + 1, fin - i - 1);
    char32_t v = 0;
    if (nombre == "amp") v = '&';
    else if (nombre == "lt") v = '<';
    else if (nombre == "gt") v = '>';
    else if (nombre == "quot") v = '"';
    else if (nombre == "apos") v = '\'';
    else if (nombre.startsWith('#')) {
        bool ok = false;
        // Only a lowercase 'x' marks a hexadecimal reference. "&#X41;" fails the decimal parse and
        // is rejected.
        const bool hex = nombre.size() > 1 && (nombre[1] == 'x');
        const uint n = (hex ? nombre.sliced(2) : nombre.sliced(1)).toUInt(&ok, hex ? 16 : 10);
        // Zero, values past the last Unicode code point and surrogate halves name no character.
        // "&#x41;" gives 0x41 and a length of 6, counting the '&' and the ';'.
        if (!ok || n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return 0;
        v = char32_t(n);
    } else {
        return 0;
    }
    if (valor) *valor = v;
    return fin - i + 1;
}

bool referenciasValidas(QByteArrayView x) {
    for (qsizetype i = x.indexOf('&'); i >= 0; i = x.indexOf('&', i + 1))
        if (largoReferencia(x, i, nullptr) == 0) return false;
    return true;
}

bool soloBlancos(QByteArrayView x) {
    return std::all_of(x.begin(), x.end(), [](char c) { return esBlanco(c); });
}

// The attribute part of a tag reads as name="value" pairs and nothing else.
bool atributosValidos(QByteArrayView resto) {
    // Each name must be preceded by whitespace and stops at '=', whitespace or a quote. Each value
    // must close its quote, hold no '<' and contain only resolvable references. An empty or
    // all-blank span is valid.
    qsizetype j = 0;
    const qsizetype n = resto.size();
    while (true) {
        const qsizetype antes = j;
        while (j < n && esBlanco(resto[j])) ++j;
        if (j == n) return true;
        if (j == antes) return false;  // a name glued to the previous value
        const qsizetype inicio = j;
        while (j < n && resto[j] != '=' && !esBlanco(resto[j]) && resto[j] != '"' && resto[j] != '\'') ++j;
        if (j == inicio) return false;
        while (j < n && esBlanco(resto[j])) ++j;
        if (j == n || resto[j] != '=') return false;
        ++j;
        while (j < n && esBlanco(resto[j])) ++j;
        if (j == n || (resto[j] != '"' && resto[j] != '\'')) return false;
        const char comilla = resto[j++];
        const qsizetype inicioValor = j;
        while (j < n && resto[j] != comilla) ++j;
        if (j == n) return false;
        const QByteArrayView valor = resto.sliced(inicioValor, j - inicioValor);
        if (valor.contains('<') || !referenciasValidas(valor)) return false;
        ++j;
    }
}

}  // namespace

// Scans the part once. Text outside the root must be blank, with a UTF-8 byte order mark allowed;
// text inside must have resolvable references. Start tags push their names on a stack, and each
// end tag must match the top exactly, prefix included. A second root, or a CDATA section outside
// the root, fails. At the end there must be no scanner error, a root, an empty stack and a blank
// tail.
bool xmlBienFormado(const QByteArray& xml) {
    if (!xml.isValidUtf8()) return false;
    Escaner e(xml);
    Marca m;
    QVector<QByteArrayView> pila;
    bool raiz = false;
    qsizetype ultimo = 0;
    const QByteArrayView x(xml);
    while (e.siguiente(m)) {
        const QByteArrayView texto = x.sliced(ultimo, m.inicio - ultimo);
        if (pila.isEmpty() ? !soloBlancos(texto.startsWith("\xEF\xBB\xBF") ? texto.sliced(3) : texto)
                           : !referenciasValidas(texto))
            return false;
        ultimo = m.fin;
        switch (m.tipo) {
        case Marca::Inicio:
        case Marca::Vacia: {
            if (pila.isEmpty() && raiz) return false;  // a second root
            raiz = true;
            const qsizetype finNombre = (m.nombre.data() - xml.constData()) + m.nombre.size();
            const qsizetype finAtributos = m.fin - (m.tipo == Marca::Vacia ? 2 : 1);
            if (!atributosValidos(x.sliced(finNombre, finAtributos - finNombre))) return false;
            if (m.tipo == Marca::Inicio) pila.append(m.nombre);
            break;
        }
        case Marca::Fin:
            if (pila.isEmpty() || pila.back() != m.nombre) return false;
            pila.removeLast();
            break;
        case Marca::Otra:
            if (x.sliced(m.inicio).startsWith("<![CDATA[") && pila.isEmpty()) return false;
            break;
        }
    }
    return !e.error() && raiz && pila.isEmpty() && soloBlancos(x.sliced(ultimo));
}

// Without '&' or '\r', the bytes convert as they are. Otherwise raw runs are flushed between each
// reference, which becomes its character, and each "\r\n" or lone '\r', which becomes '\n':
// "a&amp;b\r\nc" reads as "a&b\nc". An unresolvable reference fails and leaves *texto untouched.
bool textoXml(QByteArrayView crudo, QString* texto) {
    if (!crudo.contains('&') && !crudo.contains('\r')) {
        *texto = QString::fromUtf8(crudo);
        return true;
    }
    QString out;
    out.reserve(crudo.size());
    qsizetype tramo = 0;
    const auto volcar = [&](qsizetype hasta) {
        if (hasta > tramo) out += QString::fromUtf8(crudo.sliced(tramo, hasta - tramo));
    };
    for (qsizetype i = 0; i < crudo.size(); ++i) {
        const char c = crudo[i];
        if (c == '&') {
            char32_t v = 0;
            const qsizetype largo = largoReferencia(crudo, i, &v);
            if (largo == 0) return false;
            volcar(i);
            const char32_t uno[1] = {v};
            out += QString::fromUcs4(uno, 1);
            i += largo - 1;
            tramo = i + 1;
        } else if (c == '\r') {
            volcar(i);
            out += u'\n';
            if (i + 1 < crudo.size() && crudo[i + 1] == '\n') ++i;
            tramo = i + 1;
        }
    }
    volcar(crudo.size());
    *texto = std::move(out);
    return true;
}

// Keeps only character data at the element's own level. Each nested start tag raises the level and
// each end tag lowers it, so the first end tag met at level 0 closes the element. CDATA at that
// level is copied without resolving references, with its 9-byte opening and 3-byte closing cut
// off. Returns true only when that end tag's local name is `local`.
bool textoElemento(Escaner& e, const QByteArray& xml, qsizetype desde, QByteArrayView local, QString* texto) {
    texto->clear();
    Marca m;
    int nivel = 0;
    qsizetype tramo = desde;
    QString parte;
    while (e.siguiente(m)) {
        if (nivel == 0 && m.inicio > tramo) {
            if (!textoXml(QByteArrayView(xml).sliced(tramo, m.inicio - tramo), &parte)) return false;
            *texto += parte;
        }
        tramo = m.fin;
        if (m.tipo == Marca::Inicio) {
            ++nivel;
        } else if (m.tipo == Marca::Fin) {
            if (nivel == 0) return m.local() == local;
            --nivel;
        } else if (m.tipo == Marca::Otra && nivel == 0 && QByteArrayView(xml).sliced(m.inicio).startsWith("<![CDATA[")) {
            *texto += QString::fromUtf8(QByteArrayView(xml).sliced(m.inicio + 9, m.fin - m.inicio - 12));
        }
    }
    return false;
}

// Starts at level 1 for the open element. Nested start tags add a level and end tags remove one;
// empty tags and other markup leave it unchanged.
bool saltarElemento(Escaner& e) {
    Marca m;
    int nivel = 1;
    while (nivel > 0 && e.siguiente(m)) {
        if (m.tipo == Marca::Inicio) ++nivel;
        else if (m.tipo == Marca::Fin) --nivel;
    }
    return nivel == 0;
}

}  // namespace orv::office::detalle
