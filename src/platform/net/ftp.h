#pragma once
// A small FTP client for the document store: connect and log in (with TLS
// when the server offers AUTH TLS), make and enter a folder, store a file in
// passive mode with progress, and disconnect. Every call blocks until the
// server answers or a time-out passes; a failed call leaves its reason in
// UltimoError(), which never holds the password.
#include <QObject>
#include <QString>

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
    void setTimeout(int ms) { m_timeout = ms; }

    // True when connected and logged in.
    bool Connect();
    bool CreateRemoteDir(const QString& carpeta);
    bool ChangeRemoteDir(const QString& carpeta);
    // Stores a local file under the remote name in the current folder;
    // PutProgress(percent) is sent while it runs.
    bool PutFile(const QString& local, const QString& remoto);
    void Disconnect();
    bool IsConnected() const;
    bool UsaTls() const { return m_tls; }
    QString LastErrorText() const { return m_error; }

signals:
    void PutProgress(int porcentaje);

private:
    int comando(const QString& linea, QString* texto = nullptr);
    int respuesta(QString* texto = nullptr);
    bool fallo(const QString& texto);
    QTcpSocket* abrirDatos();

    QString m_host, m_usuario, m_clave, m_error;
    int m_timeout = 20000;
    QTcpSocket* m_control = nullptr;
    bool m_tls = false;
};

}  // namespace orv

namespace orv {

// The password of the document store's account, an installation setting
// like the database password: ORVANTA_DOCS_PASSWORD, or the first line of the
// owner-only file named by ORVANTA_DOCS_PASSWORD_FILE (default "docs.secret"
// in the program folder). Empty when neither is set.
QString ClaveAlmacenDocumentos();

}  // namespace orv
