#pragma once
// A scanner of XML markup that reports where each tag begins and ends in the
// original bytes, so that a part can be changed by splicing a few tags and
// copying everything else as it was (prefixes, namespace declarations,
// whitespace and all), and reads large parts many times faster than
// QXmlStreamReader. Text between tags is skipped by siguiente(); a part is
// checked with xmlBienFormado() before it is scanned.
// Internal to platform/office.
#include <QByteArray>
#include <QByteArrayView>
#include <QVector>

namespace orv::office::detalle {

struct Atributo {
    QByteArray nombre;  // as written, with its prefix
    QByteArray valor;   // raw, entities not expanded
    char comilla = '"';
};

struct Marca {
    enum Tipo { Inicio, Fin, Vacia, Otra };
    Tipo tipo = Otra;
    qsizetype inicio = 0;  // the '<'
    qsizetype fin = 0;     // one past the '>'
    QByteArrayView nombre; // qualified name (Inicio, Fin, Vacia)

    QByteArrayView local() const {
        const qsizetype dos = nombre.indexOf(':');
        return dos < 0 ? nombre : nombre.sliced(dos + 1);
    }
    QByteArrayView prefijo() const {  // "x:" or empty
        const qsizetype dos = nombre.indexOf(':');
        return dos < 0 ? QByteArrayView() : nombre.first(dos + 1);
    }
};

class Escaner {
public:
    explicit Escaner(const QByteArray& datos, qsizetype desde = 0) : d_(datos), pos_(desde) {}

    // The next piece of markup; false at the end of the data or on malformed
    // markup (then error() is true).
    bool siguiente(Marca& m);
    bool error() const { return error_; }
    qsizetype pos() const { return pos_; }

    // The attributes of a start or empty tag.
    QVector<Atributo> atributos(const Marca& m) const;
    // The raw value of one attribute of a tag, without building the list;
    // `hay` tells whether it was present.
    QByteArrayView atributo(const Marca& m, QByteArrayView nombre, bool* hay = nullptr) const;

private:
    const QByteArray& d_;
    qsizetype pos_;
    bool error_ = false;
};

// The value of an attribute of a tag, by qualified name; `hay` tells whether
// it was present.
QByteArray valorAtributo(const QVector<Atributo>& atributos, QByteArrayView nombre, bool* hay = nullptr);
// Sets (or adds at the end) an attribute.
void ponerAtributo(QVector<Atributo>& atributos, QByteArrayView nombre, const QByteArray& valor);
void quitarAtributo(QVector<Atributo>& atributos, QByteArrayView nombre);
// A start tag ("<name a="1">") or an empty tag ("<name a="1"/>").
QByteArray etiqueta(QByteArrayView nombre, const QVector<Atributo>& atributos, bool vacia);

// Whether a part is well-formed XML as far as these services can tell
// without a full parser: valid UTF-8, one root element, balanced tags,
// well-formed attributes, and entity and character references that resolve.
// Many times faster than a pass of QXmlStreamReader over a large sheet.
bool xmlBienFormado(const QByteArray& xml);

// Character data as it reads: references resolved and line ends made "\n".
// False for a reference that does not resolve.
bool textoXml(QByteArrayView crudo, QString* texto);

// The text content of the element whose start tag the scanner has just
// returned (ending at `desde`), up to its end tag `local`: character data and
// CDATA sections joined, child elements skipped. False on bad references or
// when the end tag is missing.
bool textoElemento(Escaner& e, const QByteArray& xml, qsizetype desde, QByteArrayView local, QString* texto);

// Steps over the content of the element whose start tag the scanner has just
// returned, up to and including its end tag. False when it is missing.
bool saltarElemento(Escaner& e);

}  // namespace orv::office::detalle
