/*
 * Finds the program folder and keeps files and folders private to the running user. The program
 * folder is worked out on first use and cached. It comes from a setter, ORVANTA_HOME, the
 * executable's folder, or the current folder, in that order. The private-path helpers use cerrar,
 * which changes mode bits only on the user's own non-link entries. BorrarTemporalesHuerfanos
 * removes temporary files whose creating process no longer exists.
 */
#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {
QString& carpeta() {
    // Empty means not yet worked out; once set, it stays cached for the process.
    static QString c;
    return c;
}
}  // namespace

QString CarpetaPrograma() {
    QString& c = carpeta();
    if (c.isEmpty()) {
        const QString env = qEnvironmentVariable("ORVANTA_HOME");
        if (!env.isEmpty())
            c = QDir(env).absolutePath();
        else if (QCoreApplication::instance())
            c = QCoreApplication::applicationDirPath();
        else
            c = QDir::currentPath();
    }
    return c;
}

void EstablecerCarpetaPrograma(const QString& folder) { carpeta() = QDir(folder).absolutePath(); }

QString ArchivoPrograma(const QString& name) { return QDir(CarpetaPrograma()).filePath(name); }

namespace {
// Takes group and others' rights off a file or folder of the user.
void cerrar(const QByteArray& ruta, mode_t modo) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link or another user's entry is left untouched.
    if (::lstat(ruta.constData(), &st) != 0 || st.st_uid != ::geteuid() || S_ISLNK(st.st_mode)) return;
    // 07777 includes the setuid, setgid and sticky bits, so a folder at 01700 still gets chmod to
    // 0700.
    if ((st.st_mode & 07777) != modo) ::chmod(ruta.constData(), modo);
}
}  // namespace

bool CarpetaPrivada(const QString& carpeta, Existente existente) {
    const QString absoluta = QDir(carpeta).absolutePath();
    const QByteArray ruta = QFile::encodeName(absoluta);
    if (QFileInfo(absoluta).isDir()) {
        if (existente == Existente::Cerrar) cerrar(ruta, 0700);
        return true;
    }
    const QString padre = QFileInfo(absoluta).absolutePath();
    // At the root the parent equals the path itself, so nothing is made for it. Parents get the
    // umask's mode.
    if (padre != absoluta && !QDir().mkpath(padre)) return false;
    // EEXIST is accepted for a folder made in between; the final isDir check rejects a file of
    // that name.
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST) return false;
    cerrar(ruta, 0700);  // whatever the umask left
    return QFileInfo(absoluta).isDir();
}

bool ArchivoPrivado(const QString& archivo, Existente existente) {
    const QByteArray ruta = QFile::encodeName(archivo);
    int fd;
    // O_EXCL makes an existing file or link fail with EEXIST instead of being opened; EINTR is
    // retried.
    do fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) return false;
    if (existente == Existente::Cerrar) cerrar(ruta, 0600);
    return true;
}

void CerrarExistente(const QString& ruta) {
    const QByteArray r = QFile::encodeName(ruta);
    struct stat st {};
    if (::lstat(r.constData(), &st) != 0) return;
    if (S_ISDIR(st.st_mode))
        cerrar(r, 0700);
    else if (S_ISREG(st.st_mode))
        cerrar(r, 0600);
}

void CerrarBaseDeDatos(const QString& archivo) {
    CerrarExistente(archivo);
    for (const char* sufijo : {"-wal", "-shm", "-journal"}) CerrarExistente(archivo + QLatin1String(sufijo));
}

void BorrarTemporalesHuerfanos(const QString& carpeta, const QRegularExpression& forma) {
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = forma.match(nombre);
        // Only whole names count: a match starting at 0 and covering every character.
        if (!m.hasMatch() || m.capturedStart() != 0 || m.capturedLength() != nombre.size()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        // Zero or negative ids would make kill signal process groups.
        if (pid <= 0 || pid > INT_MAX) continue;
        // Signal 0 only probes. EPERM means the process exists under another user, so its files
        // stay.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        QFile::remove(dir.filePath(nombre));
    }
}

}  // namespace orv
