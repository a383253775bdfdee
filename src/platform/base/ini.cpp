/*
 * Reads and writes INI files as Windows-1252 text, line by line. leerLineas decodes the whole file
 * into lines without their carriage returns, and seccionDe tells section headers from entries.
 * LeerINI, EscribirINI and LeerCuentaINI walk those lines and match section and key names without
 * regard to case. EscribirINI changes or adds one entry and rewrites the file through QSaveFile,
 * while CrearINI builds the text from scratch in a temporary file named with the process id,
 * fsyncs it and renames it over the target. BorrarTemporalesINI hands the name pattern of those
 * temporaries to BorrarTemporalesHuerfanos.
 */
#include "platform/base/ini.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "platform/base/paths.h"
#include "platform/base/valnumero.h"

namespace orv {

namespace {

// Windows-1252 by hand: Qt 6 without ICU only knows Latin-1, which differs
// in 0x80-0x9F.
const char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up keep their value as the code point; only 0x80-0x9F go through
// the table, so 0x80 becomes U+20AC and the undefined slots become U+FFFD.
QString desdeCp1252(const QByteArray& b) {
    QString s;
    s.reserve(b.size());
    for (char c : b) {
        const unsigned char u = static_cast<unsigned char>(c);
        s += (u >= 0x80 && u < 0xA0) ? QChar(kCp1252High[u - 0x80]) : QChar(u);
    }
    return s;
}

// Characters outside Latin-1 are searched for in the table; any that is not found, including
// U+FFFD itself, is written as '?'.
QByteArray aCp1252(const QString& s) {
    QByteArray b;
    b.reserve(s.size());
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b += char(u);
            continue;
        }
        char out = '?';
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == u && u != 0xFFFD) out = char(0x80 + i);
        b += out;
    }
    return b;
}

// An unopenable file gives no lines and sets *existe false, so callers treat it as empty. Chopping
// '\r' accepts both CRLF and LF files, and dropping the empty piece after the final newline keeps
// a rewrite from adding a blank line.
QStringList leerLineas(const QString& archivo, bool* existe) {
    QFile f(archivo);
    *existe = f.open(QIODevice::ReadOnly);
    if (!*existe) return {};
    QStringList lines = desdeCp1252(f.readAll()).split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The name of a section line, or a null text when the line is no section.
QString seccionDe(const QString& line) {
    const QString t = line.trimmed();
    // The name is trimmed inside the brackets, so "[ Datos ]" gives "Datos"; "[]" gives an empty
    // but non-null name, which still counts as a section.
    if (t.startsWith('[') && t.endsWith(']')) return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

}  // namespace

QString LeerINI(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto) {
    bool existe = false;
    const QStringList lines = leerLineas(archivo, &existe);
    bool dentro = false;
    for (const QString& line : lines) {
        const QString sec = seccionDe(line);
        if (!sec.isNull()) {
            // Every header resets dentro, so sections repeating the name are all searched, and the
            // first matching key in file order wins.
            dentro = sec.compare(seccion.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!dentro) continue;
        // The key is the text before the first '=', so a value may itself contain '='; lines
        // without one are skipped.
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) != 0) continue;
        QString v = line.mid(eq + 1).trimmed();
        // One pair of matching outer quotes is removed: "'abc'" gives abc, while "'abc" stays as
        // it is.
        if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
            v = v.mid(1, v.size() - 2);
        return v.left(254);
    }
    return porDefecto.left(254);
}

void EscribirINI(const QString& archivo, const QString& seccion, const QString& clave, const QString& valor) {
    QString v = valor;
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    bool existe = false;
    QStringList lines = leerLineas(archivo, &existe);
    // secStart is the first header with the name and secEnd the next header of any name, or the
    // end of the file; only that first section is edited.
    int secStart = -1, secEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString sec = seccionDe(lines[i]);
        if (sec.isNull()) continue;
        if (secStart >= 0) {
            secEnd = i;
            break;
        }
        if (sec.compare(seccion.trimmed(), Qt::CaseInsensitive) == 0) secStart = i;
    }
    const QString entry = clave.trimmed() + '=' + v;
    if (secStart < 0) {
        // A new section goes after a blank line unless the file already ends with one: "x=1"
        // becomes "x=1", "", "[S]", "k=v".
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines << QString();
        lines << '[' + seccion.trimmed() + ']' << entry;
    } else {
        if (secEnd < 0) secEnd = int(lines.size());
        int found = -1;
        for (int i = secStart + 1; i < secEnd; ++i) {
            const int eq = lines[i].indexOf('=');
            if (eq >= 0 && lines[i].left(eq).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            lines[found] = entry;
        } else {
            // After the section's last entry, before blank lines that separate it.
            int at = secEnd;
            while (at > secStart + 1 && lines[at - 1].trimmed().isEmpty()) --at;
            lines.insert(at, entry);
        }
    }
    // The file is the user's alone (Pelk.ini holds the connection profiles,
    // the others the users' names), also one that an earlier version left
    // open: the saved file takes the mode of the one it replaces.
    ArchivoPrivado(archivo, Existente::Cerrar);
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) return;
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file in place.
    f.write(aCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    f.commit();
}

bool CrearINI(const QString& archivo, const QList<EntradaINI>& entradas) {
    QStringList lines;
    QString seccion;
    for (const EntradaINI& e : entradas) {
        // A new header starts whenever the section differs from the previous entry's, so entries
        // of one section that are not adjacent give two headers of the same name.
        if (lines.isEmpty() || e.seccion.trimmed().compare(seccion, Qt::CaseInsensitive) != 0) {
            if (!lines.isEmpty()) lines << QString();
            seccion = e.seccion.trimmed();
            lines << '[' + seccion + ']';
        }
        QString v = e.valor;
        v.replace('\r', ' ');
        v.replace('\n', ' ');
        lines << e.clave.trimmed() + '=' + v;
    }
    const QString temporal = archivo + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(temporal);
    bool escrito = false;
    if (ArchivoPrivado(temporal)) {
        QFile f(temporal);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QByteArray texto = aCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            // Success needs the whole text written, flushed and fsynced before the rename.
            escrito = f.write(texto) == texto.size() && f.flush() && f.handle() >= 0 && ::fsync(f.handle()) == 0;
            f.close();
        }
    }
    // The rename is atomic: the file is there whole, or as it was.
    if (escrito && ::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(archivo).constData()) == 0)
        return true;
    // On any failure the temporary is removed and the target is left untouched.
    QFile::remove(temporal);
    return false;
}

void BorrarTemporalesINI(const QString& archivo) {
    const QFileInfo fi(archivo);
    // Escaping keeps the dots of the file name literal; the pattern matches "<name>.<1-10
    // digits>.tmp", the names CrearINI creates.
    BorrarTemporalesHuerfanos(fi.absolutePath(),
                              QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(fi.fileName()) +
                                                 QStringLiteral("\\.(\\d{1,10})\\.tmp$")));
}

int LeerCuentaINI(const QString& archivo, const QString& seccion, const QString& clave,
                  const QString& prefijo) {
    const double v = ValNumero(LeerINI(archivo, seccion, clave, QStringLiteral("0")));
    // The negated test also turns NaN into 0.
    if (!(v >= 1)) return 0;  // also a value that is no number
    bool existe = false;
    int mayor = 0;
    for (const QString& line : leerLineas(archivo, &existe)) {
        const QString sec = seccionDe(line);
        // A section must be longer than the prefix and start with it, and the rest must read as an
        // integer: "CONEXION3" with the prefix "CONEXION" gives 3.
        if (sec.size() <= prefijo.size() || !sec.startsWith(prefijo, Qt::CaseInsensitive)) continue;
        bool ok = false;
        const int k = sec.mid(prefijo.size()).toInt(&ok);
        if (ok && k > mayor) mayor = k;
    }
    // With CONEXION3 the highest section, a count of 5 gives 3, while a count of 2.7 gives 2 by
    // truncation.
    return v >= double(mayor) ? mayor : int(v);
}

}  // namespace orv
