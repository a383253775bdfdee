#pragma once
// The .xlsx package as the reader and the patcher see it: a zip archive of
// XML parts tied together by relationship parts. Only what these services
// need is located: the workbook part, its worksheets in tab order, the
// shared strings, the styles and the calculation chain.
// Internal to platform/office.
#include "platform/office/celda.h"
#include "platform/office/error.h"
#include "platform/office/zip.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QIODevice;

namespace orv::office::detalle {

struct Relacion {
    QString id;
    QString tipo;     // the relationship type URI
    QString destino;  // the target as written
    bool externa = false;
};

struct HojaPaquete {
    QString nombre;  // the tab's name
    QString parte;   // zip entry of its XML, e.g. "xl/worksheets/sheet1.xml"
};

class Paquete {
public:
    // Opens and checks the package; throws ErrorLibro when the file is missing,
    // is not an .xlsx package or its workbook parts are damaged.
    explicit Paquete(const QString& ruta);
    ~Paquete();
    Paquete(const Paquete&) = delete;
    Paquete& operator=(const Paquete&) = delete;

    const QString& ruta() const { return ruta_; }

    // The zip entry that holds a part, matched without regard to case as part
    // names are; empty when the package has no such part.
    QString entrada(const QString& parte) const;
    // Every entry in the order of the archive.
    const QStringList& entradas() const { return entradas_; }
    const EntradaZip& infoEntrada(const QString& entrada) const;

    // The whole uncompressed content of an entry. Throws ErrorLibro (damaged)
    // when it is missing, too large or fails its check sum.
    QByteArray leer(const QString& entrada);
    // Hands the uncompressed content of an entry to `lector` as a stream; the
    // check sum is verified once the reader is done.
    void leerFlujo(const QString& entrada, const std::function<void(QIODevice&)>& lector);
    // Reads every entry through, so that a damaged one (bad check sum,
    // truncated data) is found now; throws ErrorLibro.
    void comprobarEntradas();
    // Copies an entry as it is stored (compressed bytes, date, attributes)
    // into another archive being written; false on a write error.
    bool copiarCrudo(const QString& entrada, EscritorZip& destino);

    // The worksheet named `nombre` (without regard to case), or the first
    // worksheet when `nombre` is empty. Throws ErrorLibro when there is none.
    const HojaPaquete& hoja(const QString& nombre) const;
    const QVector<HojaPaquete>& hojas() const { return hojas_; }

    QString parteLibro;        // "xl/workbook.xml"
    QString parteRelsLibro;    // "xl/_rels/workbook.xml.rels" (may be absent)
    QString parteCadenas;      // shared strings; empty when absent
    QString parteEstilos;      // styles; empty when absent
    QString parteCalculo;      // calculation chain; empty when absent
    QVector<Relacion> relacionesLibro;
    bool fechas1904 = false;

    [[noreturn]] void danado() const;

private:
    void abrirZip();
    void ubicarPartes();

    QString ruta_;
    std::unique_ptr<LectorZip> zip_;
    QStringList entradas_;
    QHash<QString, QString> porNombre_;  // lower-case part name -> entry
    QHash<QString, int> indice_;         // entry -> its place in the archive
    QVector<HojaPaquete> hojas_;
};

// The reader of lector.cpp over an open package.
Filas leerHojaDe(Paquete& p, const QString& hoja, int maxFilas, int maxColumnas);

// Relationship parts.
QVector<Relacion> leerRelaciones(const QByteArray& xml, bool* ok);
// The part that a relationship of `origen` points to ("" for the package).
QString resolverDestino(const QString& origen, const QString& destino);
// The relationship part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString parteRelaciones(const QString& parte);
bool esTipo(const Relacion& r, QStringView sufijo);

// Text for the content of an XML element or a double-quoted attribute: the
// markup characters escaped, and characters that XML cannot carry written in
// the spreadsheet's _xHHHH_ form (as is a literal "_x" that would read as one).
QByteArray escaparXml(QStringView texto);
// A text with each literal "_xHHHH_" protected as "_x005F_xHHHH_", so that
// it is not read back as an escaped character (for writers that escape
// markup and control characters but not this).
QString protegerEscapes(const QString& texto);
// Undoes the _xHHHH_ form of a spreadsheet text.
QString decodificarTexto(QString texto);

// The most that the parts of a package may inflate to, all together, against
// damaged or hostile archives (each part stops at its declared size).
inline constexpr qint64 kMaxPaquete = qint64(256) << 20;

}  // namespace orv::office::detalle
