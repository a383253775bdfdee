#pragma once
// A small FTP client for the document store: connect and log in over TLS
// (AUTH TLS, the certificate checked; plain FTP only when the caller allows
// it), make and enter a folder, store a file in passive mode with progress,
// ask a file's size, delete a file, and disconnect. Every call blocks the
// thread it runs on until the server answers, the time-out passes or
// another thread cancels; run it off a window's thread. A failed call leaves
// its reason in LastErrorText(), which never holds the password.
#include <QObject>
#include <QString>
#include <atomic>

class QAbstractSocket;
class QTcpSocket;

namespace orv {

class ClienteFtp : public QObject {
    Q_OBJECT
public:
    explicit ClienteFtp(QObject* parent = nullptr);
    ~ClienteFtp() override;

    // "host" or "host:port" (21 when none is given).
    void setHostname(const QString& host) { m_host = host; }
    void setUsername(const QString& usuario) { m_usuario = usuario; }
    void setPassword(const QString& clave) { m_clave = clave; }
    // The longest wait for any one answer, all its lines, or step of a
    // transfer, in ms. An answer past it, or past 500 lines or 64 KiB,
    // drops the connection.
    void setTimeout(int ms) { m_timeout = ms; }
    // Whether the session may go on in the clear when the server does not
    // take AUTH TLS (a server on the same machine). Off by default: then
    // neither the user nor the password is sent.
    void setPermitirSinTls(bool permitir) { m_permitirSinTls = permitir; }

    // True when connected and logged in.
    bool Connect();
    bool CreateRemoteDir(const QString& carpeta);
    bool ChangeRemoteDir(const QString& carpeta);
    // Stores a local file under the remote name in the current folder;
    // PutProgress(percent) is sent while it runs.
    bool PutFile(const QString& local, const QString& remoto);
    // Whether the last PutFile got as far as sending data: after a failure,
    // the server may hold the file whole or in part.
    bool PutStarted() const { return m_putEmpezado; }
    // The size of a file of the current folder; -1 when the server does not
    // give one (no such file, or SIZE unknown to it).
    qint64 RemoteFileSize(const QString& remoto);
    bool DeleteRemoteFile(const QString& remoto);
    void Disconnect();
    bool IsConnected() const;
    bool UsaTls() const { return m_tls; }
    QString LastErrorText() const { return m_error; }

    // From any thread: the call that runs gives up at its next wait, and
    // every call after it fails at once, until Resume().
    void Cancel() { m_cancelado = true; }
    bool Cancelled() const { return m_cancelado; }
    void Resume() { m_cancelado = false; }

signals:
    void PutProgress(int porcentaje);

private:
    int comando(const QString& linea, QString* texto = nullptr);
    int respuesta(QString* texto = nullptr);
    bool fallo(const QString& texto);
    bool sigue();  // false (with the reason) once cancelled
    bool esperarConexion(QAbstractSocket* s);
    bool esperarCifrado(QAbstractSocket* s);
    QTcpSocket* abrirDatos();

    QString m_host, m_usuario, m_clave, m_error;
    int m_timeout = 20000;
    QTcpSocket* m_control = nullptr;
    bool m_tls = false;
    bool m_permitirSinTls = false;
    bool m_putEmpezado = false;
    std::atomic<bool> m_cancelado{false};
};

}  // namespace orv

namespace orv {

// The password of the document store's account, an installation setting
// like the database password: ORVANTA_DOCS_PASSWORD, or the first line of the
// owner-only file named by ORVANTA_DOCS_PASSWORD_FILE (default "docs.secret"
// in the program folder). Empty when neither is set.
QString ClaveAlmacenDocumentos();

// The text of a cancelled transfer.
inline const char* const kFtpCancelado = "Se cancelo la transferencia con el servidor FTP.";

}  // namespace orv
