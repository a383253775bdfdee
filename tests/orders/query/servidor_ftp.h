#pragma once
// A tiny FTP server on 127.0.0.1 for the document store's tests: one account,
// a root folder, MKD, CWD, PASV and STOR; it refuses AUTH TLS. It serves one
// session after another on a thread of its own until it is destroyed.
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>

class ServidorFtp : public QThread {
public:
    ServidorFtp(const QString& raiz, const QString& usuario, const QString& clave)
        : m_raiz(raiz), m_usuario(usuario), m_clave(clave) {
        start();
        while (m_puerto == 0) QThread::msleep(5);
    }
    ~ServidorFtp() override {
        m_fin = true;
        wait();
    }
    quint16 puerto() const { return m_puerto; }
    // The commands received, the password replaced by "***".
    QStringList comandos() {
        QMutexLocker l(&m_m);
        return m_comandos;
    }
    bool rechazarStor = false;

protected:
    void run() override {
        QTcpServer srv;
        srv.listen(QHostAddress::LocalHost);
        m_puerto = srv.serverPort();
        while (!m_fin) {
            if (!srv.waitForNewConnection(50)) continue;
            QTcpSocket* s = srv.nextPendingConnection();
            sesion(s);
            delete s;
        }
    }

private:
    void decir(QTcpSocket* s, const QByteArray& linea) {
        s->write(linea + "\r\n");
        s->flush();
        s->waitForBytesWritten(1000);
    }
    void sesion(QTcpSocket* s) {
        decir(s, "220 prueba lista");
        QString usuario, carpeta = m_raiz;
        bool dentro = false;
        QTcpServer datos;
        while (!m_fin && s->state() == QAbstractSocket::ConnectedState) {
            if (!s->canReadLine() && !s->waitForReadyRead(50)) continue;
            const QString linea = QString::fromUtf8(s->readLine()).trimmed();
            const QString verbo = linea.section(' ', 0, 0).toUpper();
            const QString arg = linea.section(' ', 1);
            {
                QMutexLocker l(&m_m);
                m_comandos << (verbo == "PASS" ? QStringLiteral("PASS ***") : linea);
            }
            if (verbo == "USER") { usuario = arg; decir(s, "331 clave"); }
            else if (verbo == "PASS") {
                dentro = usuario == m_usuario && arg == m_clave;
                decir(s, dentro ? "230 dentro" : "530 Login incorrect.");
            } else if (verbo == "QUIT") { decir(s, "221 adios"); s->disconnectFromHost(); break; }
            else if (!dentro) decir(s, "530 Please login with USER and PASS.");
            else if (verbo == "TYPE") decir(s, "200 tipo");
            else if (verbo == "MKD") {
                const bool ok = QDir(carpeta).mkdir(arg);
                decir(s, ok ? "257 creada" : "550 existe");
            } else if (verbo == "CWD") {
                if (QDir(carpeta).exists(arg)) { carpeta = QDir(carpeta).filePath(arg); decir(s, "250 ok"); }
                else decir(s, "550 no existe");
            } else if (verbo == "PASV") {
                datos.close();
                datos.listen(QHostAddress::LocalHost);
                const quint16 p = datos.serverPort();
                decir(s, QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2).").arg(p / 256).arg(p % 256).toUtf8());
            } else if (verbo == "STOR") {
                if (!datos.isListening() || rechazarStor) { decir(s, "553 no se permite"); continue; }
                decir(s, "150 envie");
                if (!datos.waitForNewConnection(5000)) { decir(s, "425 sin datos"); continue; }
                QTcpSocket* d = datos.nextPendingConnection();
                QByteArray contenido;
                while (d->state() == QAbstractSocket::ConnectedState || d->bytesAvailable() > 0) {
                    if (d->bytesAvailable() == 0 && !d->waitForReadyRead(2000)) break;
                    contenido += d->readAll();
                }
                delete d;
                datos.close();
                QFile f(QDir(carpeta).filePath(arg));
                f.open(QIODevice::WriteOnly);
                f.write(contenido);
                f.close();
                decir(s, "226 recibido");
            } else decir(s, "502 no implementado");
        }
    }

    QString m_raiz, m_usuario, m_clave;
    std::atomic<quint16> m_puerto{0};
    std::atomic<bool> m_fin{false};
    QMutex m_m;
    QStringList m_comandos;
};
