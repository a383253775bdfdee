#pragma once
// The zip archive under an .xlsx package, read and written with zlib.
//
// Why not QuaZip: on this platform QuaZip exports its own variant of the
// minizip functions (zipOpen, zipOpen3, zipClose...) under the same names as
// the system minizip that libxlsxwriter calls. In one process the first
// definition wins for both, and libxlsxwriter's workbook_close then crashes
// inside QuaZip's zipOpen3 (or QuaZip inside minizip's). So the program must
// not link QuaZip at all, and these services carry the little zip handling
// they need: reading the central directory, inflating an entry with its check
// sum verified, copying an entry's stored bytes, and writing a new archive.
// Internal to platform/office.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <memory>

class QIODevice;

namespace orv::office::detalle {

struct EntradaZip {
    QString nombre;
    quint16 versionHecha = 20;
    quint16 banderas = 0;
    quint16 metodo = 0;  // 0 stored, 8 deflated
    quint16 horaDos = 0, fechaDos = 0;
    quint32 crc = 0;
    quint64 comprimido = 0;
    quint64 descomprimido = 0;
    quint16 atributosInternos = 0;
    quint32 atributosExternos = 0;
    quint64 desplazamiento = 0;  // of its local header
};

class LectorZip {
public:
    enum class Estado { Bien, NoEsZip, Danado };

    explicit LectorZip(const QString& ruta);
    Estado estado() const { return estado_; }
    const QVector<EntradaZip>& entradas() const { return entradas_; }

    // The stored (compressed) bytes of an entry; empty and false when they
    // cannot be read.
    bool leerCrudo(const EntradaZip& e, QByteArray* datos);
    // A device that yields the uncompressed bytes of an entry and fails (its
    // errorString() set, reading returns -1) on damaged data. Once it has
    // returned every byte, terminadoBien() tells whether the size and the
    // check sum matched.
    std::unique_ptr<QIODevice> abrir(const EntradaZip& e);

private:
    bool leerDirectorio();
    qint64 inicioDatos(const EntradaZip& e);

    QFile archivo_;
    Estado estado_ = Estado::NoEsZip;
    QVector<EntradaZip> entradas_;
};

// True when a device from LectorZip::abrir ended with the right size and sum.
bool terminadoBien(const QIODevice& flujo);

class EscritorZip {
public:
    explicit EscritorZip(QIODevice& salida) : salida_(salida) {}
    // A new entry, deflated. False on a write error.
    bool agregar(const QString& nombre, const QByteArray& datos);
    // An entry of another archive, its stored bytes as they are.
    bool agregarCrudo(const EntradaZip& origen, const QByteArray& crudo);
    // The central directory; false on a write error or past the 4 GB that an
    // archive without zip64 holds.
    bool cerrar();

private:
    bool escribirLocal(EntradaZip& e, const QByteArray& crudo);

    QIODevice& salida_;
    QVector<EntradaZip> escritas_;
    quint64 posicion_ = 0;
    bool error_ = false;
};

}  // namespace orv::office::detalle
