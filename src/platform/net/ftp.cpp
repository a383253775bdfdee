/*
 * Speaks the FTP control protocol over one QSslSocket and uploads files through passive data
 * connections. Every wait goes through Esperar, which runs a local event loop until a condition
 * holds, the deadline passes, the link closes or m_cancelado is set. respuesta reads one reply,
 * possibly of several lines, under a single deadline, and comando sends a line and reads its
 * reply. Connect comes first: it reads the greeting, switches to TLS when the server accepts AUTH
 * TLS, logs in and sets binary mode. The other calls work in the current folder and report
 * failures through m_error.
 */
#include "platform/net/ftp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTimer>
#include <functional>
#include <memory>

namespace orv {

namespace {

// A name or folder that could change the command it travels in.
bool NombreSeguro(const QString& s) {
    // True only for a non-empty name that has no CR, LF, slash or backslash and is not "." or
    // "..", so the name stays one path element on one command line.
    return !s.isEmpty() && !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')) &&
           !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char('\\')) && s != QLatin1String("..") &&
           s != QLatin1String(".");
}

// respuesta compares m_error against this exact text to tell a time-out, which drops the
// connection, from a cancel or a closed link.
const char* const kNoRespondio = "El servidor FTP no respondio a tiempo.";
const char* const kSeCerro = "La conexion con el servidor FTP se cerro.";
const char* const kMuyLarga = "La respuesta del servidor FTP es demasiado larga.";
const char* const kMuchasLineas = "La respuesta del servidor FTP tiene demasiadas lineas.";

// The most a reply may hold, its last line included: far more than any
// real server's FEAT or HELP.
constexpr int kMaxLineasRespuesta = 500;
constexpr qint64 kMaxBytesRespuesta = 64 * 1024;

// Processes the socket's events until `listo()` holds: false when the time
// passes, when `cancelado()` says so, or when the link closes first, with
// the reason in `error`.
bool Esperar(QAbstractSocket* s, int ms, const std::function<bool()>& listo, const std::function<bool()>& cancelado,
             QString& error) {
    // The deadline covers the whole wait, not each round. Each round waits at most the time left,
    // capped at 50 ms, so a cancel is seen within about 50 ms; with ms 3000 and 2980 elapsed, the
    // timer runs 20 ms.
    QElapsedTimer reloj;
    reloj.start();
    while (!listo()) {
        if (cancelado()) {
            error = QString::fromLatin1(kFtpCancelado);
            return false;
        }
        if (s->state() == QAbstractSocket::UnconnectedState) {
            error = QString::fromLatin1(kSeCerro);
            return false;
        }
        const qint64 resta = ms - reloj.elapsed();
        if (resta <= 0) {
            error = QString::fromLatin1(kNoRespondio);
            return false;
        }
        // Until the socket has news, or a short while to look at the
        // cancel again.
        QEventLoop bucle;
        QTimer tic;
        tic.setSingleShot(true);
        QObject::connect(&tic, &QTimer::timeout, &bucle, &QEventLoop::quit);
        const auto salir = [&bucle] { bucle.quit(); };
        QList<QMetaObject::Connection> enlaces{
            QObject::connect(s, &QAbstractSocket::readyRead, &bucle, salir),
            QObject::connect(s, &QAbstractSocket::bytesWritten, &bucle, salir),
            QObject::connect(s, &QAbstractSocket::stateChanged, &bucle, salir),
            QObject::connect(s, &QAbstractSocket::errorOccurred, &bucle, salir)};
        if (auto* ssl = qobject_cast<QSslSocket*>(s)) {
            enlaces << QObject::connect(ssl, &QSslSocket::encrypted, &bucle, salir)
                    << QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, &bucle, salir);
        }
        tic.start(int(qMin<qint64>(resta, 50)));
        // listo() is asked again after the connections are made, because news that arrived before
        // them would otherwise leave the loop waiting for the timer.
        if (!listo()) bucle.exec();
        for (const auto& e : enlaces) QObject::disconnect(e);
    }
    return true;
}

}  // namespace

ClienteFtp::ClienteFtp(QObject* parent) : QObject(parent) {}

ClienteFtp::~ClienteFtp() { Disconnect(); }

bool ClienteFtp::IsConnected() const { return m_control && m_control->state() == QAbstractSocket::ConnectedState; }

bool ClienteFtp::fallo(const QString& texto) {
    m_error = texto;
    return false;
}

bool ClienteFtp::sigue() {
    if (!m_cancelado) return true;
    m_error = QString::fromLatin1(kFtpCancelado);
    return false;
}

int ClienteFtp::respuesta(QString* texto) {
    QString todo;
    QString codigo;
    const auto cancelado = [this] { return bool(m_cancelado); };
    // One wait for the whole reply, however its lines come; past it, or
    // past the reply's lines or bytes, the connection is dropped: what the
    // server says next could not be told from the next reply.
    QElapsedTimer reloj;
    reloj.start();
    qint64 bytes = 0;
    int lineas = 0;
    const auto cortar = [this](const QString& razon) {
        m_error = razon;
        m_control->abort();
        return -1;
    };
    for (;;) {
        QTcpSocket* s = m_control;
        const qint64 quedan = kMaxBytesRespuesta - bytes;
        if (lineas >= kMaxLineasRespuesta) return cortar(QString::fromLatin1(kMuchasLineas));
        if (quedan <= 0) return cortar(QString::fromLatin1(kMuyLarga));
        // The wait also ends when more bytes are waiting than the budget allows, so a line with no
        // end is cut instead of waited for.
        if (!s->canReadLine() &&
            !Esperar(s, int(qMax<qint64>(m_timeout - reloj.elapsed(), 0)),
                     [s, quedan] { return s->canReadLine() || s->bytesAvailable() > quedan; }, cancelado, m_error)) {
            // Only a time-out drops the connection; a cancel or a closed link returns -1 with
            // Esperar's reason in m_error.
            if (m_error == QLatin1String(kNoRespondio)) return cortar(m_error);
            return -1;
        }
        const QByteArray cruda = s->readLine(quedan + 1);
        // A read that did not reach a newline within the budget, or that would pass it, counts as
        // too long.
        if (!cruda.endsWith('\n') || cruda.size() > quedan) return cortar(QString::fromLatin1(kMuyLarga));
        bytes += cruda.size();
        ++lineas;
        const QString linea = QString::fromUtf8(cruda).trimmed();
        todo += (todo.isEmpty() ? QString() : QStringLiteral("\n")) + linea;
        if (codigo.isEmpty()) {
            // Lines before the first one that starts with a non-zero three-digit number are kept
            // in the text but start nothing. "211-Features" sets the code 211 and reading goes on
            // until a line starts with "211 "; "220 Ready" ends the reply at once.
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
    if (!sigue()) return -1;
    if (!IsConnected()) {
        m_error = QStringLiteral("No hay conexion con el servidor FTP.");
        return -1;
    }
    m_control->write(linea.toUtf8() + "\r\n");
    QString t;
    const int codigo = respuesta(&t);
    if (texto) *texto = t;
    // The password never reaches an error text.
    if (codigo >= 400) m_error = t;
    return codigo;
}

bool ClienteFtp::esperarConexion(QAbstractSocket* s) {
    if (Esperar(s, m_timeout, [s] { return s->state() == QAbstractSocket::ConnectedState; },
                [this] { return bool(m_cancelado); }, m_error))
        return true;
    // A time-out or an unknown error keeps Esperar's own text; any other socket error, unless the
    // call was cancelled, gives the socket's description.
    if (s->error() != QAbstractSocket::SocketTimeoutError && s->error() != QAbstractSocket::UnknownSocketError &&
        !m_cancelado)
        m_error = s->errorString();
    s->abort();
    return false;
}

bool ClienteFtp::esperarCifrado(QAbstractSocket* s) {
    auto* ssl = static_cast<QSslSocket*>(s);
    if (Esperar(s, m_timeout, [ssl] { return ssl->isEncrypted(); }, [this] { return bool(m_cancelado); }, m_error))
        return true;
    QStringList razones;
    for (const QSslError& e : ssl->sslHandshakeErrors()) razones << e.errorString();
    // Certificate and handshake errors, when there are any, replace the wait's reason, joined with
    // "; ".
    if (!razones.isEmpty()) m_error = razones.join(QStringLiteral("; "));
    s->abort();
    return false;
}

bool ClienteFtp::Connect() {
    // Any previous control connection is closed and deleted first, so calling Connect again starts
    // over.
    Disconnect();
    m_error.clear();
    m_tls = false;
    QString host = m_host.trimmed();
    quint16 puerto = 21;
    const int dos = host.lastIndexOf(QLatin1Char(':'));
    // Exactly one colon splits off a port: "srv:2121" connects to srv on port 2121. A text with
    // more colons is taken whole as the host, on port 21. A port that is 0, above 65535 or not a
    // number fails.
    if (dos > 0 && host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int p = host.mid(dos + 1).toInt(&ok);
        if (!ok || p <= 0 || p > 65535) return fallo(QStringLiteral("Puerto FTP no valido: ") + host.mid(dos + 1));
        puerto = quint16(p);
        host = host.left(dos);
    }
    if (host.isEmpty()) return fallo(QStringLiteral("No se indico el servidor FTP."));
    if (!sigue()) return false;
    auto* s = new QSslSocket(this);
    m_control = s;
    s->connectToHost(host, puerto);
    if (!esperarConexion(s))
        return fallo(m_cancelado ? m_error
                                 : QStringLiteral("No se pudo conectar con el servidor FTP %1: %2").arg(host, m_error));
    // The server's 220 greeting must arrive before any command; any other code, or a failed read,
    // ends the call here.
    if (respuesta() != 220) return fallo(m_error.isEmpty() ? QStringLiteral("El servidor FTP rechazo la conexion.") : m_error);
    // TLS, the certificate checked: whoever could strip the offer from the
    // path would read the password otherwise.
    if (QSslSocket::supportsSsl()) {
        QString t;
        const int c = comando(QStringLiteral("AUTH TLS"), &t);
        if (c < 0) return false;
        // Only 234 starts the handshake, checked against the host name as given. Any other reply
        // leaves the link plain, and the m_error that comando set for it is cleared below.
        if (c == 234) {
            s->setPeerVerifyName(host);
            s->startClientEncryption();
            if (!esperarCifrado(s)) return fallo(QStringLiteral("No se pudo cifrar la conexion FTP: ") + m_error);
            m_tls = true;
        }
        m_error.clear();
    }
    // Without TLS, the login is refused before USER is sent, unless m_permitirSinTls allows it.
    if (!m_tls && !m_permitirSinTls)
        return fallo(QStringLiteral("El servidor FTP %1 no acepta conexiones cifradas (AUTH TLS): no se le envio el "
                                    "usuario ni la clave.")
                         .arg(host));
    const int u = comando(QStringLiteral("USER ") + m_usuario);
    // 331 asks for the password and 230 means already logged in; any other code fails with the
    // server's text. After PASS, both 230 and 202 count as success.
    if (u == 331) {
        // The password is never logged or shown.
        if (!sigue()) return false;
        m_control->write(QStringLiteral("PASS %1\r\n").arg(m_clave).toUtf8());
        QString t;
        const int p = respuesta(&t);
        if (p != 230 && p != 202) return fallo(p < 0 ? m_error : t);
    } else if (u != 230) {
        return fallo(m_error.isEmpty() ? QStringLiteral("El servidor FTP rechazo el usuario.") : m_error);
    }
    if (m_tls) {
        // The reply to PBSZ is not checked, but PROT P must answer 200 so that data connections
        // are encrypted as well.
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
    // Only 257 counts as created; an error reply of 400 or more leaves its text in m_error.
    return c == 257;
}

bool ClienteFtp::ChangeRemoteDir(const QString& carpeta) {
    if (!NombreSeguro(carpeta)) return fallo(QStringLiteral("Nombre de carpeta no valido."));
    return comando(QStringLiteral("CWD ") + carpeta) == 250;
}

QTcpSocket* ClienteFtp::abrirDatos() {
    QString t;
    if (comando(QStringLiteral("PASV"), &t) != 227) return nullptr;
    // Takes the first six comma-separated numbers of the reply, as in "(h1,h2,h3,h4,p1,p2)". \d+
    // admits no sign, so only the upper bound needs a check.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)")).match(t);
    if (!m.hasMatch()) {
        m_error = QStringLiteral("Respuesta PASV no reconocida: ") + t;
        return nullptr;
    }
    // Six numbers of 0 to 255; anything else is no address, nor a port
    // that wraps round.
    int n[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        n[i] = m.captured(i + 1).toInt(&ok);
        if (!ok || n[i] > 255) {
            m_error = QStringLiteral("Respuesta PASV no reconocida: ") + t;
            return nullptr;
        }
    }
    // The last two numbers are the port's high and low byte: 19,137 gives 19 * 256 + 137 = 5001.
    const int puerto = n[4] * 256 + n[5];
    // The data connection goes to the server already connected, whatever
    // address the answer names.
    auto* d = new QSslSocket(this);
    d->connectToHost(m_control->peerAddress(), quint16(puerto));
    if (!esperarConexion(d)) {
        if (!m_cancelado) m_error = QStringLiteral("No se pudo abrir la conexion de datos FTP: ") + m_error;
        delete d;
        return nullptr;
    }
    return d;
}

bool ClienteFtp::PutFile(const QString& local, const QString& remoto) {
    // Reset on each call, and set only once the server has accepted STOR.
    m_putEmpezado = false;
    if (!sigue()) return false;
    if (!IsConnected()) return fallo(QStringLiteral("No hay conexion con el servidor FTP."));
    if (!NombreSeguro(remoto)) return fallo(QStringLiteral("Nombre de archivo no valido."));
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) return fallo(QStringLiteral("No se pudo leer el archivo ") + local);
    QTcpSocket* datos = abrirDatos();
    if (!datos) return false;
    std::unique_ptr<QTcpSocket> dueno(datos);
    const int c = comando(QStringLiteral("STOR ") + remoto);
    if (c != 150 && c != 125) return false;
    m_putEmpezado = true;
    auto* ssl = static_cast<QSslSocket*>(datos);
    // The data link is encrypted after STOR is accepted, and it is verified against the same name
    // as the control link.
    if (m_tls) {
        ssl->setPeerVerifyName(static_cast<QSslSocket*>(m_control)->peerVerifyName());
        ssl->startClientEncryption();
        if (!esperarCifrado(ssl)) return fallo(QStringLiteral("No se pudo cifrar la conexion de datos FTP: ") + m_error);
    }
    const auto cancelado = [this] { return bool(m_cancelado); };
    const qint64 total = f.size();
    qint64 enviados = 0;
    int ultimo = -1;
    emit PutProgress(0);
    bool roto = false;
    // Sends 16 KiB at a time, each chunk written out within m_timeout before the next is read.
    // Progress is emitted only when the percentage changes: a 40000-byte file reports 0, 40, 81
    // and 100.
    while (!f.atEnd()) {
        const QByteArray trozo = f.read(16384);
        if (datos->write(trozo) != trozo.size()) {
            m_error = QString::fromLatin1(kSeCerro);
            roto = true;
            break;
        }
        // A server that stops taking the data is given up after the time-out.
        if (!Esperar(datos, m_timeout, [datos] { return datos->bytesToWrite() == 0; }, cancelado, m_error)) {
            roto = true;
            break;
        }
        enviados += trozo.size();
        const int pct = total > 0 ? int(enviados * 100 / total) : 100;
        if (pct != ultimo) emit PutProgress(ultimo = pct);
    }
    // A broken write, or a file that ends before the size it had at the start, aborts the data
    // link and fails.
    if (roto || enviados != total) {
        datos->abort();
        return fallo(m_error.isEmpty() ? QStringLiteral("No se pudo enviar el archivo completo.") : m_error);
    }
    // Closing the data link ends the file for the server. A close that does not finish in time is
    // aborted, and the socket is deleted before the final reply is read on the control link.
    datos->disconnectFromHost();
    if (datos->state() != QAbstractSocket::UnconnectedState) {
        QString ignorado;
        Esperar(datos, m_timeout, [datos] { return datos->state() == QAbstractSocket::UnconnectedState; }, cancelado,
                ignorado);
        datos->abort();
    }
    dueno.reset();
    QString t;
    const int fin = respuesta(&t);
    // 226 or 250 confirms the transfer. An empty file never enters the loop, so its 100 is emitted
    // after this.
    if (fin != 226 && fin != 250) return fallo(fin < 0 ? m_error : t);
    if (total == 0) emit PutProgress(100);
    return true;
}

qint64 ClienteFtp::RemoteFileSize(const QString& remoto) {
    if (!NombreSeguro(remoto)) return -1;
    QString t;
    if (comando(QStringLiteral("SIZE ") + remoto, &t) != 213) return -1;
    bool ok = false;
    // The size follows the code and a blank: "213 12345" gives 12345. Any failure, or a reply that
    // is not a number, gives -1.
    const qint64 n = t.mid(4).trimmed().toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
}

bool ClienteFtp::DeleteRemoteFile(const QString& remoto) {
    if (!NombreSeguro(remoto)) return fallo(QStringLiteral("Nombre de archivo no valido."));
    return comando(QStringLiteral("DELE ") + remoto) == 250;
}

void ClienteFtp::Disconnect() {
    if (!m_control) return;
    // QUIT waits up to 500 ms for its reply and 500 ms more for the close, ignoring m_cancelado,
    // and then the socket is aborted; m_control is deleted and nulled even when the link was
    // already down.
    if (IsConnected()) {
        // A short goodbye, whatever a cancel says.
        m_control->write("QUIT\r\n");
        QTcpSocket* s = m_control;
        QString ignorado;
        Esperar(s, 500, [s] { return s->canReadLine(); }, [] { return false; }, ignorado);
        s->disconnectFromHost();
        if (s->state() != QAbstractSocket::UnconnectedState)
            Esperar(s, 500, [s] { return s->state() == QAbstractSocket::UnconnectedState; }, [] { return false; },
                    ignorado);
        s->abort();
    }
    delete m_control;
    m_control = nullptr;
}

}  // namespace orv

#include "platform/base/paths.h"

namespace orv {

QString ClaveAlmacenDocumentos() {
    // The environment variable comes first. Otherwise the password is the first line, trimmed, of
    // the file named by ORVANTA_DOCS_PASSWORD_FILE, or of docs.secret in the program folder. A
    // missing or unopenable file gives an empty text.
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
