#include "platform/net/ftp.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslSocket>

namespace orv {

namespace {

// A name or folder that could change the command it travels in.
bool NombreSeguro(const QString& s) {
    return !s.isEmpty() && !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')) &&
           !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\')) && s != QLatin1String("..") &&
           s != QLatin1String(".");
}

}  // namespace

ClienteFtp::ClienteFtp(QObject* parent) : QObject(parent) {}

ClienteFtp::~ClienteFtp() { Disconnect(); }

bool ClienteFtp::IsConnected() const { return m_control && m_control->state() == QAbstractSocket::ConnectedState; }

bool ClienteFtp::fallo(const QString& texto) {
    m_error = texto;
    return false;
}

int ClienteFtp::respuesta(QString* texto) {
    QString todo;
    QString codigo;
    for (;;) {
        while (!m_control->canReadLine()) {
            if (m_control->state() != QAbstractSocket::ConnectedState && m_control->bytesAvailable() == 0) {
                m_error = QStringLiteral("La conexion con el servidor FTP se cerro.");
                return -1;
            }
            if (!m_control->waitForReadyRead(m_timeout) && !m_control->canReadLine()) {
                m_error = QStringLiteral("El servidor FTP no respondio a tiempo.");
                return -1;
            }
        }
        const QString linea = QString::fromUtf8(m_control->readLine()).trimmed();
        todo += (todo.isEmpty() ? QString() : QStringLiteral("\n")) + linea;
        if (codigo.isEmpty()) {
            if (linea.size() < 3 || !linea.left(3).toInt()) continue;
            codigo = linea.left(3);
            if (linea.size() == 3 || linea.at(3) == QLatin1Char(' ')) break;
        } else if (linea.startsWith(codigo + QLatin1Char(' '))) {
            break;
        }
    }
    if (texto) *texto = todo;
    return codigo.toInt();
}

int ClienteFtp::comando(const QString& linea, QString* texto) {
    if (!IsConnected()) {
        m_error = QStringLiteral("No hay conexion con el servidor FTP.");
        return -1;
    }
    m_control->write(linea.toUtf8() + "\r\n");
    m_control->flush();
    QString t;
    const int codigo = respuesta(&t);
    if (texto) *texto = t;
    // The password never reaches an error text.
    if (codigo >= 400) m_error = t;
    return codigo;
}

bool ClienteFtp::Connect() {
    Disconnect();
    m_error.clear();
    m_tls = false;
    QString host = m_host.trimmed();
    quint16 puerto = 21;
    const int dos = host.lastIndexOf(QLatin1Char(':'));
    if (dos > 0 && host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int p = host.mid(dos + 1).toInt(&ok);
        if (!ok || p <= 0 || p > 65535) return fallo(QStringLiteral("Puerto FTP no valido: ") + host.mid(dos + 1));
        puerto = quint16(p);
        host = host.left(dos);
    }
    if (host.isEmpty()) return fallo(QStringLiteral("No se indico el servidor FTP."));
    auto* s = new QSslSocket(this);
    m_control = s;
    s->connectToHost(host, puerto);
    if (!s->waitForConnected(m_timeout))
        return fallo(QStringLiteral("No se pudo conectar con el servidor FTP %1: %2").arg(host, s->errorString()));
    if (respuesta() != 220) return fallo(m_error.isEmpty() ? QStringLiteral("El servidor FTP rechazo la conexion.") : m_error);
    // TLS when the server offers it; the certificate is checked.
    if (QSslSocket::supportsSsl()) {
        QString t;
        if (comando(QStringLiteral("AUTH TLS"), &t) == 234) {
            s->setPeerVerifyName(host);
            s->startClientEncryption();
            if (!s->waitForEncrypted(m_timeout))
                return fallo(QStringLiteral("No se pudo cifrar la conexion FTP: ") + s->errorString());
            m_tls = true;
        }
        m_error.clear();
    }
    const int u = comando(QStringLiteral("USER ") + m_usuario);
    if (u == 331) {
        // The password is never logged or shown.
        m_control->write(QStringLiteral("PASS %1\r\n").arg(m_clave).toUtf8());
        m_control->flush();
        QString t;
        const int p = respuesta(&t);
        if (p != 230 && p != 202) return fallo(p < 0 ? m_error : t);
    } else if (u != 230) {
        return fallo(m_error.isEmpty() ? QStringLiteral("El servidor FTP rechazo el usuario.") : m_error);
    }
    if (m_tls) {
        comando(QStringLiteral("PBSZ 0"));
        if (comando(QStringLiteral("PROT P")) != 200) return fallo(m_error);
    }
    if (comando(QStringLiteral("TYPE I")) != 200) return fallo(m_error);
    m_error.clear();
    return true;
}

bool ClienteFtp::CreateRemoteDir(const QString& carpeta) {
    if (!NombreSeguro(carpeta)) return fallo(QStringLiteral("Nombre de carpeta no valido."));
    const int c = comando(QStringLiteral("MKD ") + carpeta);
    return c == 257;
}

bool ClienteFtp::ChangeRemoteDir(const QString& carpeta) {
    if (!NombreSeguro(carpeta)) return fallo(QStringLiteral("Nombre de carpeta no valido."));
    return comando(QStringLiteral("CWD ") + carpeta) == 250;
}

QTcpSocket* ClienteFtp::abrirDatos() {
    QString t;
    if (comando(QStringLiteral("PASV"), &t) != 227) return nullptr;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)")).match(t);
    if (!m.hasMatch()) {
        m_error = QStringLiteral("Respuesta PASV no reconocida: ") + t;
        return nullptr;
    }
    const int puerto = m.captured(5).toInt() * 256 + m.captured(6).toInt();
    // The data connection goes to the server already connected, whatever
    // address the answer names.
    auto* d = new QSslSocket(this);
    d->connectToHost(m_control->peerAddress(), quint16(puerto));
    if (!d->waitForConnected(m_timeout)) {
        m_error = QStringLiteral("No se pudo abrir la conexion de datos FTP: ") + d->errorString();
        delete d;
        return nullptr;
    }
    return d;
}

bool ClienteFtp::PutFile(const QString& local, const QString& remoto) {
    if (!IsConnected()) return fallo(QStringLiteral("No hay conexion con el servidor FTP."));
    if (!NombreSeguro(remoto)) return fallo(QStringLiteral("Nombre de archivo no valido."));
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) return fallo(QStringLiteral("No se pudo leer el archivo ") + local);
    QTcpSocket* datos = abrirDatos();
    if (!datos) return false;
    const int c = comando(QStringLiteral("STOR ") + remoto);
    if (c != 150 && c != 125) {
        delete datos;
        return false;
    }
    auto* ssl = static_cast<QSslSocket*>(datos);
    if (m_tls) {
        ssl->setPeerVerifyName(static_cast<QSslSocket*>(m_control)->peerVerifyName());
        ssl->startClientEncryption();
        if (!ssl->waitForEncrypted(m_timeout)) {
            m_error = QStringLiteral("No se pudo cifrar la conexion de datos FTP: ") + ssl->errorString();
            delete datos;
            return false;
        }
    }
    const qint64 total = f.size();
    qint64 enviados = 0;
    int ultimo = -1;
    emit PutProgress(0);
    while (!f.atEnd()) {
        const QByteArray trozo = f.read(16384);
        if (datos->write(trozo) != trozo.size()) break;
        while (datos->bytesToWrite() > 0)
            if (!datos->waitForBytesWritten(m_timeout)) break;
        enviados += trozo.size();
        const int pct = total > 0 ? int(enviados * 100 / total) : 100;
        if (pct != ultimo) emit PutProgress(ultimo = pct);
    }
    const bool completo = enviados == total;
    if (m_tls) ssl->disconnectFromHost();
    else datos->disconnectFromHost();
    if (datos->state() != QAbstractSocket::UnconnectedState) datos->waitForDisconnected(m_timeout);
    delete datos;
    QString t;
    const int fin = respuesta(&t);
    if (!completo) return fallo(QStringLiteral("No se pudo enviar el archivo completo."));
    if (fin != 226 && fin != 250) return fallo(fin < 0 ? m_error : t);
    if (total == 0) emit PutProgress(100);
    return true;
}

void ClienteFtp::Disconnect() {
    if (!m_control) return;
    if (IsConnected()) {
        m_control->write("QUIT\r\n");
        m_control->flush();
        m_control->waitForReadyRead(1000);
        m_control->disconnectFromHost();
        if (m_control->state() != QAbstractSocket::UnconnectedState) m_control->waitForDisconnected(1000);
    }
    delete m_control;
    m_control = nullptr;
}

}  // namespace orv

#include "platform/base/paths.h"

namespace orv {

QString ClaveAlmacenDocumentos() {
    const QString env = qEnvironmentVariable("ORVANTA_DOCS_PASSWORD");
    if (!env.isEmpty()) return env;
    QFile f(qEnvironmentVariable("ORVANTA_DOCS_PASSWORD_FILE", ArchivoPrograma(QStringLiteral("docs.secret"))));
    if (!f.exists()) return QString();
    if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        return QString();  // a password others can read is not used
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

}  // namespace orv
