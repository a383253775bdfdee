#include "orders/query/almacen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/base/paths.h"
#include "platform/net/ftp.h"

namespace orv {

namespace {

const char* const kUsuarioAlmacen = "ocdocs";

bool NombreSimple(const QString& s) {
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..")) return false;
    for (QChar c : s)
        if (prohibidos.contains(c) || c.unicode() < 32) return false;
    return true;
}

class AlmacenFtp : public AlmacenDocumentos {
public:
    explicit AlmacenFtp(const QString& host) {
        m_ftp.setHostname(host);
        m_ftp.setUsername(QString::fromLatin1(kUsuarioAlmacen));
        m_ftp.setPassword(ClaveAlmacenDocumentos());
    }
    bool Conectar() override { return m_ftp.Connect(); }
    void CrearCarpeta(const QString& c) override { m_ftp.CreateRemoteDir(c); }
    void CambiarCarpeta(const QString& c) override { m_ftp.ChangeRemoteDir(c); }
    bool Subir(const QString& local, const QString& nombre, const std::function<void(int)>& progreso) override {
        const auto con = QObject::connect(&m_ftp, &ClienteFtp::PutProgress, [&progreso](int p) { progreso(p); });
        const bool ok = m_ftp.PutFile(local, nombre);
        QObject::disconnect(con);
        return ok;
    }
    void Desconectar() override { m_ftp.Disconnect(); }
    QString UltimoError() const override { return m_ftp.LastErrorText(); }

private:
    ClienteFtp m_ftp;
};

class AlmacenLocal : public AlmacenDocumentos {
public:
    explicit AlmacenLocal(const QString& raiz) : m_raiz(raiz), m_actual(raiz) {}
    bool Conectar() override {
        if (m_raiz.isEmpty() || !QDir().mkpath(m_raiz)) {
            m_error = QStringLiteral("No se puede usar la carpeta de documentos.");
            return false;
        }
        return true;
    }
    void CrearCarpeta(const QString& c) override {
        if (NombreSimple(c)) QDir(m_raiz).mkpath(c);
    }
    void CambiarCarpeta(const QString& c) override {
        if (NombreSimple(c) && QFileInfo(QDir(m_raiz).filePath(c)).isDir()) m_actual = QDir(m_raiz).filePath(c);
    }
    bool Subir(const QString& local, const QString& nombre, const std::function<void(int)>& progreso) override {
        if (!NombreSimple(nombre)) {
            m_error = QStringLiteral("Nombre de archivo no valido.");
            return false;
        }
        const QString destino = QDir(m_actual).filePath(nombre);
        progreso(0);
        QFile::remove(destino);
        if (!QFile::copy(local, destino)) {
            m_error = QStringLiteral("No se pudo guardar el archivo ") + nombre;
            return false;
        }
        progreso(100);
        return true;
    }
    void Desconectar() override {}
    QString UltimoError() const override { return m_error; }

private:
    QString m_raiz, m_actual, m_error;
};

}  // namespace

QString CarpetaAlmacenLocal(const QString& xftp) {
    if (!xftp.startsWith(QLatin1String("local:"), Qt::CaseInsensitive)) return QString();
    const QString nombre = xftp.mid(6).trimmed();
    if (!NombreSimple(nombre)) return QString();
    return ArchivoPrograma(QStringLiteral("data/") + nombre);
}

std::unique_ptr<AlmacenDocumentos> AbrirAlmacen(const QString& xftp) {
    if (xftp.startsWith(QLatin1String("local:"), Qt::CaseInsensitive))
        return std::make_unique<AlmacenLocal>(CarpetaAlmacenLocal(xftp));
    return std::make_unique<AlmacenFtp>(xftp.trimmed());
}

}  // namespace orv
