/*
 * Reads a zip archive's central directory, including the zip64 end records and extra fields, into
 * a list of entries. It then hands out either an entry's stored bytes or a sequential device that
 * inflates them and checks their size and CRC-32. It also writes new archives entry by entry.
 * LectorZip parses the directory once in its constructor and records a state, and inicioDatos
 * finds an entry's data past its local header for both leerCrudo and abrir. EscritorZip writes
 * each local header and its data at once, keeping a copy of every entry with its offset; cerrar
 * must come last to append the central directory and the end record, and any earlier failure makes
 * it return false.
 */
#include "platform/office/zip.h"

#include <QDateTime>
#include <QIODevice>
#include <QPair>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace orv::office::detalle {

namespace {

// Record signatures of the zip format, read and written little-endian. The flag bits below are the
// general-purpose flags for encryption, a trailing data descriptor and UTF-8 names.
constexpr quint32 kFirmaLocal = 0x04034b50;
constexpr quint32 kFirmaCentral = 0x02014b50;
constexpr quint32 kFirmaFin = 0x06054b50;
constexpr quint32 kFirmaFin64 = 0x06064b50;
constexpr quint32 kFirmaLocalizador64 = 0x07064b50;
constexpr quint16 kBanderaCifrado = 0x0001;
constexpr quint16 kBanderaDescriptor = 0x0008;
constexpr quint16 kBanderaUtf8 = 0x0800;
// At most this many compressed bytes are read from the file each time the inflater needs more
// input.
constexpr qint64 kBloque = 64 * 1024;

// Little-endian decoders over raw bytes, for example bytes 0x34 0x12 give 0x1234. Callers must
// already have checked that 2, 4 or 8 bytes are present.
quint16 u16(const char* p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }
quint32 u32(const char* p) { return quint32(u16(p)) | quint32(u16(p + 2)) << 16; }
quint64 u64(const char* p) { return quint64(u32(p)) | quint64(u32(p + 4)) << 32; }

// Little-endian encoders that append the low byte first; p32 writes the low 16 bits, then the high
// 16.
void p16(QByteArray& b, quint16 v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
}
void p32(QByteArray& b, quint32 v) {
    p16(b, quint16(v & 0xFFFF));
    p16(b, quint16(v >> 16));
}

// Decides whether the UTF-8 flag is needed. It is true only when every UTF-16 unit is below 0x80,
// which includes an empty name.
bool esAscii(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The uncompressed bytes of one entry, inflated as they are read.
class FlujoZip : public QIODevice {
public:
    // Opens its own QFile on the path, so each device reads independently of the reader's file
    // position. A negative start, a file that cannot be opened, a failed seek, a failed zlib start
    // or a method other than 0 or 8 all leave the device failed. It is still opened, so reads then
    // return -1 with errorString set.
    FlujoZip(const QString& ruta, const EntradaZip& e, qint64 inicio)
        : archivo_(ruta), entrada_(e), restanteEntrada_(qint64(e.comprimido)) {
        if (inicio < 0 || !archivo_.open(QIODevice::ReadOnly) || !archivo_.seek(inicio)) {
            fallar(QStringLiteral("cannot reach the entry"));
        } else if (e.metodo == 8) {
            std::memset(&z_, 0, sizeof z_);
            // Negative window bits select raw deflate, with no zlib header or trailer, as zip
            // entries store it.
            if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) fallar(QStringLiteral("zlib"));
            else zIniciado_ = true;
        } else if (e.metodo != 0) {
            fallar(QStringLiteral("unsupported compression"));
        }
        open(QIODevice::ReadOnly);
    }
    // inflateEnd runs only after inflateInit2 succeeded, which zIniciado_ records.
    ~FlujoZip() override {
        if (zIniciado_) inflateEnd(&z_);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return (error_ || fin_) && QIODevice::bytesAvailable() == 0; }
    // Adds the uncompressed bytes not yet produced, taken from the directory's size, to what
    // QIODevice has buffered. Once failed, nothing extra is counted.
    qint64 bytesAvailable() const override {
        return QIODevice::bytesAvailable() + (error_ ? 0 : qint64(entrada_.descomprimido) - producidos_);
    }
    bool bien() const { return fin_ && !error_; }

protected:
    qint64 writeData(const char*, qint64) override { return -1; }

    // Fills up to max bytes with uncompressed data while keeping a running CRC-32 and byte count.
    // When the stream ends, both are compared with the directory entry.
    qint64 readData(char* datos, qint64 max) override {
        if (error_) return -1;
        if (fin_ || max <= 0) return 0;
        qint64 n = 0;
        if (entrada_.metodo == 0) {
            // A stored entry is copied straight from the file, never past its compressed size; a
            // short read counts as a truncated entry.
            const qint64 pedir = std::min(max, restanteEntrada_);
            n = archivo_.read(datos, pedir);
            if (n != pedir) return fallar(QStringLiteral("truncated entry"));
            restanteEntrada_ -= n;
            if (restanteEntrada_ == 0) finStream_ = true;
        } else {
            z_.next_out = reinterpret_cast<Bytef*>(datos);
            // avail_out is an unsigned int, so one call asks for at most 1 << 30 bytes even when
            // max is larger.
            z_.avail_out = uInt(std::min<qint64>(max, 1 << 30));
            // Loops until the caller's buffer is full or zlib reports the end of the stream,
            // refilling the input in blocks of at most kBloque.
            while (z_.avail_out > 0 && !finStream_) {
                if (z_.avail_in == 0) {
                    // Running out of input before Z_STREAM_END means the compressed data ends
                    // early.
                    if (restanteEntrada_ == 0) return fallar(QStringLiteral("truncated entry"));
                    entradaZ_.resize(std::min(kBloque, restanteEntrada_));
                    if (archivo_.read(entradaZ_.data(), entradaZ_.size()) != entradaZ_.size())
                        return fallar(QStringLiteral("truncated entry"));
                    restanteEntrada_ -= entradaZ_.size();
                    z_.next_in = reinterpret_cast<Bytef*>(entradaZ_.data());
                    z_.avail_in = uInt(entradaZ_.size());
                }
                const int r = inflate(&z_, Z_NO_FLUSH);
                if (r == Z_STREAM_END) finStream_ = true;
                else if (r != Z_OK) return fallar(QStringLiteral("bad compressed data"));
            }
            // The bytes produced equal how far zlib advanced next_out in the caller's buffer.
            n = qint64(z_.next_out - reinterpret_cast<Bytef*>(datos));
        }
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(datos), uInt(n));
        producidos_ += n;
        // Producing more than the directory's uncompressed size fails at once, without waiting for
        // the end of the stream.
        if (producidos_ > qint64(entrada_.descomprimido)) return fallar(QStringLiteral("entry too long"));
        if (finStream_) {
            // If the directory says 1000 bytes but inflation ends after 998, or the CRC differs,
            // this read returns -1 instead of its last chunk, so a caller never sees a clean end.
            if (producidos_ != qint64(entrada_.descomprimido) || crc_ != entrada_.crc)
                return fallar(QStringLiteral("check sum"));
            fin_ = true;
        }
        return n;
    }

private:
    // Records the failure. Later reads return -1, and bytesAvailable stops counting unread bytes.
    qint64 fallar(const QString& motivo) {
        error_ = true;
        setErrorString(motivo);
        return -1;
    }

    QFile archivo_;
    EntradaZip entrada_;
    // The compressed bytes of the entry still to be read from the file.
    qint64 restanteEntrada_;
    qint64 producidos_ = 0;
    uLong crc_ = crc32(0, nullptr, 0);
    z_stream z_{};
    bool zIniciado_ = false;
    // z_.next_in points into this buffer, so it is resized only after zlib has consumed all of it.
    QByteArray entradaZ_;
    // finStream_ means the data has ended; fin_ means it ended and also passed the size and CRC
    // check.
    bool finStream_ = false;
    bool fin_ = false;
    bool error_ = false;
};

}  // namespace

bool terminadoBien(const QIODevice& flujo) {
    // Any device that abrir did not create gives nullptr here, and so false.
    const auto* f = dynamic_cast<const FlujoZip*>(&flujo);
    return f && f->bien();
}

// ---------------------------------------------------------------- reading

LectorZip::LectorZip(const QString& ruta) : archivo_(ruta) {
    // A file that cannot be opened leaves the state NoEsZip. leerDirectorio sets Danado itself
    // once it finds an end record, so only a full parse reaches Bien.
    if (!archivo_.open(QIODevice::ReadOnly)) return;
    if (leerDirectorio()) estado_ = Estado::Bien;
}

// Finds the end record and, when a field in it is saturated, follows it to the zip64 one. It then
// reads the whole directory at once, decodes each 46-byte central header and refuses entries that
// overlap. The first inconsistency returns false and can leave entradas_ partly filled.
bool LectorZip::leerDirectorio() {
    const qint64 tam = archivo_.size();
    // 22 bytes is the size of an end record with an empty comment.
    if (tam < 22) return false;
    // The end record sits in the last 22 bytes plus a comment of up to 64 KB.
    const qint64 cola = std::min<qint64>(tam, 22 + 65535);
    if (!archivo_.seek(tam - cola)) return false;
    const QByteArray fin = archivo_.read(cola);
    // Scans backwards, so the last signature whose declared comment fits inside the tail is taken.
    // For example, a 100-byte file gives cola = 100, and testing starts at offset 78.
    qint64 i = fin.size() - 22;
    for (; i >= 0; --i)
        if (u32(fin.constData() + i) == kFirmaFin && i + 22 + u16(fin.constData() + i + 20) <= fin.size()) break;
    if (i < 0) return false;  // no end record: not a zip archive, or cut short

    estado_ = Estado::Danado;  // from here on it is a zip archive
    const char* e = fin.constData() + i;
    // The fields at offsets 4 and 6 hold this disk's number and the disk where the directory
    // starts.
    if (u16(e + 4) != 0 || u16(e + 6) != 0) return false;  // archives split over disks
    quint64 total = u16(e + 10);
    quint64 tamDirectorio = u32(e + 12);
    quint64 inicioDirectorio = u32(e + 16);
    // A field of 0xFFFF or 0xFFFFFFFF means its real value is in the zip64 end record.
    if (total == 0xFFFF || tamDirectorio == 0xFFFFFFFF || inicioDirectorio == 0xFFFFFFFF) {
        // zip64: a locator just before the end record points to the real one.
        const qint64 posFin = tam - cola + i;
        // The 20-byte locator sits immediately before the end record, and its bytes 8 to 15 give
        // the offset of the zip64 end record.
        if (posFin < 20 || !archivo_.seek(posFin - 20)) return false;
        const QByteArray loc = archivo_.read(20);
        if (loc.size() != 20 || u32(loc.constData()) != kFirmaLocalizador64) return false;
        const quint64 pos64 = u64(loc.constData() + 8);
        // The 56-byte fixed part of the zip64 record must lie wholly inside the file before it is
        // read.
        if (pos64 > quint64(tam) - 56 || !archivo_.seek(qint64(pos64))) return false;
        const QByteArray f64 = archivo_.read(56);
        if (f64.size() != 56 || u32(f64.constData()) != kFirmaFin64) return false;
        total = u64(f64.constData() + 32);
        tamDirectorio = u64(f64.constData() + 40);
        inicioDirectorio = u64(f64.constData() + 48);
    }
    // The directory must lie inside the file; the bound is written as a subtraction so it cannot
    // wrap around.
    if (inicioDirectorio > quint64(tam) || tamDirectorio > quint64(tam) - inicioDirectorio) return false;
    // Each central header takes at least 46 bytes, so a 460-byte directory can hold at most 10
    // entries. This check also bounds the reserve below.
    if (total > tamDirectorio / 46) return false;
    if (!archivo_.seek(qint64(inicioDirectorio))) return false;
    const QByteArray dir = archivo_.read(qint64(tamDirectorio));
    if (dir.size() != qint64(tamDirectorio)) return false;

    qint64 p = 0;
    entradas_.reserve(qsizetype(total));
    for (quint64 n = 0; n < total; ++n) {
        if (p + 46 > dir.size() || u32(dir.constData() + p) != kFirmaCentral) return false;
        const char* c = dir.constData() + p;
        EntradaZip en;
        en.versionHecha = u16(c + 4);
        en.banderas = u16(c + 8);
        en.metodo = u16(c + 10);
        en.horaDos = u16(c + 12);
        en.fechaDos = u16(c + 14);
        en.crc = u32(c + 16);
        en.comprimido = u32(c + 20);
        en.descomprimido = u32(c + 24);
        const quint16 largoNombre = u16(c + 28), largoExtra = u16(c + 30), largoComentario = u16(c + 32);
        en.atributosInternos = u16(c + 36);
        en.atributosExternos = u32(c + 38);
        en.desplazamiento = u32(c + 42);
        // The name, extra field and comment must fit inside the directory as well; the comment
        // itself is skipped.
        if (p + 46 + largoNombre + largoExtra + largoComentario > dir.size()) return false;
        const QByteArray nombre(c + 46, largoNombre);
        // The name is always decoded as UTF-8, whether or not the UTF-8 flag is set.
        en.nombre = QString::fromUtf8(nombre);
        // The zip64 extra field holds the values that did not fit.
        const char* x = c + 46 + largoNombre;
        // Walks the extra field's id/length records, stopping at a record whose length runs past
        // the field.
        for (qint64 k = 0; k + 4 <= largoExtra;) {
            const quint16 id = u16(x + k), largo = u16(x + k + 2);
            if (k + 4 + largo > largoExtra) break;
            if (id == 0x0001) {
                const char* v = x + k + 4;
                qint64 usado = 0;
                const auto tomar = [&](quint64& campo) {
                    if (usado + 8 <= largo) {
                        campo = u64(v + usado);
                        usado += 8;
                    }
                };
                // zip64 values come in this fixed order and only for the fields that were
                // saturated. A missing 8-byte slot leaves the field at 0xFFFFFFFF.
                if (en.descomprimido == 0xFFFFFFFF) tomar(en.descomprimido);
                if (en.comprimido == 0xFFFFFFFF) tomar(en.comprimido);
                if (en.desplazamiento == 0xFFFFFFFF) tomar(en.desplazamiento);
            }
            k += 4 + largo;
        }
        // The local header must start before the directory, and the compressed size must fit
        // between the two; the bound is again a subtraction so it cannot wrap.
        if (en.desplazamiento >= inicioDirectorio || en.comprimido > inicioDirectorio - en.desplazamiento)
            return false;
        entradas_.append(en);
        p += 46 + largoNombre + largoExtra + largoComentario;
    }
    // Each entry owns its bytes: a local header and data that reach into the
    // next entry's (entries that share the same compressed bytes) are refused.
    QVector<QPair<quint64, quint64>> tramos;  // where each entry starts and ends
    tramos.reserve(entradas_.size());
    // Each span covers the 30-byte fixed local header plus the compressed data; the local name and
    // extra field are not counted.
    for (const EntradaZip& en : entradas_) tramos.append({en.desplazamiento, en.desplazamiento + 30 + en.comprimido});
    std::sort(tramos.begin(), tramos.end());
    // After sorting by start, a span that begins before the previous one ends is an overlap. For
    // example, (0,130) and (100,200) fail, and so do two entries with the same offset.
    for (qsizetype k = 1; k < tramos.size(); ++k)
        if (tramos[k].first < tramos[k - 1].second) return false;
    return true;
}

// Reads the 30-byte local header at the entry's offset. The data starts after it plus the local
// name and extra lengths at offsets 26 and 28, which may differ from the central directory's.
// Returns -1 when the header is missing or the data would run past the file's end.
qint64 LectorZip::inicioDatos(const EntradaZip& e) {
    if (!archivo_.seek(qint64(e.desplazamiento))) return -1;
    const QByteArray local = archivo_.read(30);
    if (local.size() != 30 || u32(local.constData()) != kFirmaLocal) return -1;
    const qint64 inicio = qint64(e.desplazamiento) + 30 + u16(local.constData() + 26) + u16(local.constData() + 28);
    if (inicio + qint64(e.comprimido) > archivo_.size()) return -1;
    return inicio;
}

// Copies the compressed bytes as they are, without inflating them or checking their CRC.
bool LectorZip::leerCrudo(const EntradaZip& e, QByteArray* datos) {
    datos->clear();
    const qint64 inicio = inicioDatos(e);
    if (inicio < 0 || !archivo_.seek(inicio)) return false;
    *datos = archivo_.read(qint64(e.comprimido));
    return datos->size() == qint64(e.comprimido);
}

std::unique_ptr<QIODevice> LectorZip::abrir(const EntradaZip& e) {
    // An encrypted entry gets a start of -1, so the returned device exists but is already failed.
    const qint64 inicio = (e.banderas & kBanderaCifrado) ? -1 : inicioDatos(e);
    return std::make_unique<FlujoZip>(archivo_.fileName(), e, inicio);
}

// ---------------------------------------------------------------- writing

bool EscritorZip::escribirLocal(EntradaZip& e, const QByteArray& crudo) {
    // Once any write has failed, the writer stays failed, and cerrar returns false as well.
    if (error_) return false;
    const QByteArray nombre = e.nombre.toUtf8();
    // The local header and the directory hold only 32-bit offsets and sizes and a 16-bit name
    // length. Past those limits the writer fails rather than writing zip64.
    if (posicion_ > 0xFFFFFFFFull || e.comprimido > 0xFFFFFFFFull || e.descomprimido > 0xFFFFFFFFull ||
        nombre.size() > 0xFFFF)
        return !(error_ = true);
    // The sizes and CRC are written into the local header itself, also for raw copies, so a data
    // descriptor flag inherited from another archive must be cleared.
    e.banderas &= ~kBanderaDescriptor;  // sizes and sum go in the header
    // This only ever sets the UTF-8 flag; a copied entry keeps the flag if it already had it.
    if (!esAscii(e.nombre)) e.banderas |= kBanderaUtf8;
    e.desplazamiento = posicion_;
    QByteArray h;
    h.reserve(30 + nombre.size());
    p32(h, kFirmaLocal);
    p16(h, 20);
    p16(h, e.banderas);
    p16(h, e.metodo);
    p16(h, e.horaDos);
    p16(h, e.fechaDos);
    p32(h, e.crc);
    p32(h, quint32(e.comprimido));
    p32(h, quint32(e.descomprimido));
    p16(h, quint16(nombre.size()));
    p16(h, 0);
    h += nombre;
    if (salida_.write(h) != h.size() || salida_.write(crudo) != crudo.size()) return !(error_ = true);
    // posicion_ counts the bytes written so far. It becomes the next entry's offset and, in
    // cerrar, the directory's offset.
    posicion_ += quint64(h.size() + crudo.size());
    // The copy kept for the directory holds the final flags and offset.
    escritas_.append(e);
    return true;
}

bool EscritorZip::agregar(const QString& nombre, const QByteArray& datos) {
    EntradaZip e;
    e.nombre = nombre;
    e.versionHecha = 20;  // made on MS-DOS terms, as the spreadsheet writes its packages
    const QDateTime ahora = QDateTime::currentDateTime();
    const QDate d = ahora.date();
    const QTime t = ahora.time();
    // DOS date layout: the years since 1980 in bits 9 to 15 (0 for any earlier year), the month in
    // bits 5 to 8, and the day in bits 0 to 4.
    e.fechaDos = quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    // Only 5 bits are left for seconds, so they are stored halved; 59 seconds is stored as 29.
    e.horaDos = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    // The CRC is taken over the uncompressed data, which is what FlujoZip checks on reading.
    e.crc = quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(datos.constData()), uInt(datos.size())));
    e.descomprimido = quint64(datos.size());

    z_stream z{};
    // Level 6 raw deflate (negative window bits). The output buffer is sized by deflateBound, so a
    // single Z_FINISH call can complete the stream.
    if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return !(error_ = true);
    QByteArray comprimido(qsizetype(deflateBound(&z, uLong(datos.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.constData()));
    z.avail_in = uInt(datos.size());
    z.next_out = reinterpret_cast<Bytef*>(comprimido.data());
    z.avail_out = uInt(comprimido.size());
    const int r = deflate(&z, Z_FINISH);
    // Trims the buffer to what was produced. deflateEnd runs before the result is checked, so the
    // stream is freed on failure too.
    comprimido.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (r != Z_STREAM_END) return !(error_ = true);
    e.metodo = 8;
    e.comprimido = quint64(comprimido.size());
    return escribirLocal(e, comprimido);
}

bool EscritorZip::agregarCrudo(const EntradaZip& origen, const QByteArray& crudo) {
    // The source's method, CRC, sizes, times and attributes are kept; escribirLocal rewrites only
    // the offset and flags. So crudo must be exactly the source's stored bytes.
    EntradaZip e = origen;
    return escribirLocal(e, crudo);
}

bool EscritorZip::cerrar() {
    // The end record holds a 16-bit entry count, which limits an archive to 65535 entries.
    if (error_ || escritas_.size() > 0xFFFF) return false;
    QByteArray dir;
    for (const EntradaZip& e : escritas_) {
        const QByteArray nombre = e.nombre.toUtf8();
        p32(dir, kFirmaCentral);
        p16(dir, e.versionHecha);
        // Version needed to extract is 20, the same value the local headers carry.
        p16(dir, 20);
        p16(dir, e.banderas);
        p16(dir, e.metodo);
        p16(dir, e.horaDos);
        p16(dir, e.fechaDos);
        p32(dir, e.crc);
        p32(dir, quint32(e.comprimido));
        p32(dir, quint32(e.descomprimido));
        p16(dir, quint16(nombre.size()));
        p16(dir, 0);  // extra
        p16(dir, 0);  // comment
        p16(dir, 0);  // disk
        p16(dir, e.atributosInternos);
        p32(dir, e.atributosExternos);
        p32(dir, quint32(e.desplazamiento));
        dir += nombre;
    }
    // The directory's offset and size must both fit the 32-bit fields of the end record.
    if (posicion_ + quint64(dir.size()) > 0xFFFFFFFFull) return false;
    QByteArray fin;
    p32(fin, kFirmaFin);
    // Both disk numbers are 0, since the archive is never split.
    p16(fin, 0);
    p16(fin, 0);
    p16(fin, quint16(escritas_.size()));
    p16(fin, quint16(escritas_.size()));
    p32(fin, quint32(dir.size()));
    p32(fin, quint32(posicion_));
    // The archive comment is left empty.
    p16(fin, 0);
    return salida_.write(dir) == dir.size() && salida_.write(fin) == fin.size();
}

}  // namespace orv::office::detalle
