#pragma once
// A tiny FTP server on 127.0.0.1 for the document store's tests: one account,
// a root folder, MKD, CWD, PASV, STOR, SIZE and DELE, with AUTH TLS (a
// throw-away certificate that the test's clients trust) or without it. It
// serves one session after another on a thread of its own until it is
// destroyed, in one of these ways:
// - Normal;
// - Lenta: every answer and every piece of data a little late; the upload
//   ends well after a second or two;
// - Estancada: the first upload stops after `tomarAntes` bytes (all of them
//   when negative): what arrived is stored and the session answers nothing
//   more; the next sessions are normal;
// - Muda: takes the connection and never says a word;
// - Charlatana: greets with "220-" lines of `largoLinea` characters as fast
//   as the client reads them;
// - Interminable: greets with a "220 " line that does not end;
// - Goteo: greets with a "220-" line every 300 ms;
//   each of these three plays its part for three seconds, or until the
//   client goes away, and then ends the greeting and serves as Normal;
// - PasvFuera: answers PASV with a first port number 256 above the true
//   one, so that a client whose sum wraps round reaches the true port.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QThread>
#include <atomic>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace ftptest {

struct Credencial {
    QSslCertificate certificado;
    QSslKey clave;
};

// A self-signed certificate for 127.0.0.1, made once per test program, and
// trusted by every TLS client of the program from then on.
inline const Credencial& CredencialPrueba() {
    static const Credencial c = [] {
        Credencial r;
        EVP_PKEY* k = EVP_EC_gen("P-256");
        X509* x = X509_new();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, k);
        X509_NAME* n = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x, n);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
            X509_add_ext(x, e, -1);
            X509_EXTENSION_free(e);
        }
        X509_sign(x, k, EVP_sha256());
        auto pem = [](auto escribir) {
            BIO* b = BIO_new(BIO_s_mem());
            escribir(b);
            char* datos = nullptr;
            const long n = BIO_get_mem_data(b, &datos);
            QByteArray out(datos, int(n));
            BIO_free(b);
            return out;
        };
        r.certificado = QSslCertificate(pem([x](BIO* b) { PEM_write_bio_X509(b, x); }));
        r.clave = QSslKey(pem([k](BIO* b) { PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr); }),
                          QSsl::Ec);
        X509_free(x);
        EVP_PKEY_free(k);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificate(r.certificado);
        QSslConfiguration::setDefaultConfiguration(conf);
        return r;
    }();
    return c;
}

// A listening socket whose connections are QSslSockets, still in the clear.
class Escucha : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override {
        auto* s = new QSslSocket;
        s->setSocketDescriptor(descriptor);
        addPendingConnection(s);
    }
};

class ServidorFtp : public QThread {
public:
    enum class Modo { Normal, Lenta, Estancada, Muda, Charlatana, Interminable, Goteo, PasvFuera };

    ServidorFtp(const QString& raiz, const QString& usuario, const QString& clave, Modo m = Modo::Normal,
                bool tls = true)
        : modo(m), m_raiz(raiz), m_usuario(usuario), m_clave(clave), m_tls(tls) {
        CredencialPrueba();
        start();
        while (m_puerto == 0) QThread::msleep(5);
    }
    ~ServidorFtp() override {
        m_fin = true;
        wait();
    }
    quint16 puerto() const { return m_puerto; }
    QString direccion() const { return QStringLiteral("127.0.0.1:%1").arg(m_puerto); }
    // The commands received, the password replaced by "***".
    QStringList comandos() {
        QMutexLocker l(&m_m);
        return m_comandos;
    }
    // Whether anything of a password travelled in the clear: the words of
    // every session before its TLS began.
    QStringList enClaro() {
        QMutexLocker l(&m_m);
        return m_enClaro;
    }
    // Sessions ended, the server's side closed.
    int terminadas() const { return m_terminadas; }
    std::atomic<Modo> modo;
    std::atomic<bool> rechazarStor{false};
    std::atomic<qint64> tomarAntes{-1};
    std::atomic<int> largoLinea{8};

protected:
    void run() override {
        Escucha srv;
        srv.listen(QHostAddress::LocalHost);
        m_puerto = srv.serverPort();
        while (!m_fin) {
            if (!srv.waitForNewConnection(50)) continue;
            auto* s = static_cast<QSslSocket*>(srv.nextPendingConnection());
            if (modo == Modo::Muda) {
                while (!m_fin && s->state() == QAbstractSocket::ConnectedState) s->waitForReadyRead(50);
            } else {
                sesion(s);
            }
            delete s;
            ++m_terminadas;
        }
    }

private:
    void tarde() {
        if (modo == Modo::Lenta) QThread::msleep(120);
    }
    void decir(QSslSocket* s, const QByteArray& linea) {
        tarde();
        s->write(linea + "\r\n");
        s->flush();
        s->waitForBytesWritten(1000);
    }
    bool cifrar(QSslSocket* s) {
        const Credencial& c = CredencialPrueba();
        s->setLocalCertificate(c.certificado);
        s->setPrivateKey(c.clave);
        s->startServerEncryption();
        return s->waitForEncrypted(3000);
    }
    void anotar(const QString& linea, bool cifrada) {
        QMutexLocker l(&m_m);
        const bool pass = linea.startsWith("PASS", Qt::CaseInsensitive);
        m_comandos << (pass ? QStringLiteral("PASS ***") : linea);
        if (!cifrada) m_enClaro << linea;
    }
    // The greeting, after what a hostile mode says first; whatever the
    // client writes meanwhile is noted.
    void saludar(QSslSocket* s) {
        const Modo m = modo;
        if (m != Modo::Charlatana && m != Modo::Interminable && m != Modo::Goteo) {
            decir(s, "220 prueba lista");
            return;
        }
        const QByteArray linea = "220-" + QByteArray(largoLinea, 'x') + "\r\n";
        const QByteArray parte = m == Modo::Charlatana ? linea.repeated(64)
                                 : m == Modo::Goteo    ? linea
                                                       : QByteArray(16384, 'x');
        if (m == Modo::Interminable) s->write("220 ");
        QElapsedTimer reloj;
        reloj.start();
        while (!m_fin && s->state() == QAbstractSocket::ConnectedState && reloj.elapsed() < 3000) {
            s->write(parte);
            s->waitForBytesWritten(50);
            if (m == Modo::Goteo) QThread::msleep(300);
            while (s->canReadLine()) anotar(QString::fromUtf8(s->readLine()).trimmed(), false);
        }
        while (s->canReadLine()) anotar(QString::fromUtf8(s->readLine()).trimmed(), false);
        if (s->state() == QAbstractSocket::ConnectedState) decir(s, m == Modo::Interminable ? "" : "220 prueba lista");
    }
    void sesion(QSslSocket* s) {
        saludar(s);
        QString usuario, carpeta = m_raiz;
        bool dentro = false, protegida = false;
        Escucha datos;
        while (!m_fin && s->state() == QAbstractSocket::ConnectedState) {
            if (!s->canReadLine() && !s->waitForReadyRead(50)) continue;
            const QString linea = QString::fromUtf8(s->readLine()).trimmed();
            const QString verbo = linea.section(' ', 0, 0).toUpper();
            const QString arg = linea.section(' ', 1);
            anotar(linea, s->isEncrypted());
            if (verbo == "AUTH") {
                if (!m_tls) { decir(s, "502 sin TLS"); continue; }
                decir(s, "234 AUTH TLS OK.");
                if (!cifrar(s)) return;
            } else if (verbo == "USER") { usuario = arg; decir(s, "331 clave"); }
            else if (verbo == "PASS") {
                dentro = usuario == m_usuario && arg == m_clave;
                decir(s, dentro ? "230 dentro" : "530 Login incorrect.");
            } else if (verbo == "QUIT") { decir(s, "221 adios"); s->disconnectFromHost(); break; }
            else if (verbo == "PBSZ") decir(s, "200 PBSZ=0");
            else if (verbo == "PROT") { protegida = arg.trimmed().toUpper() == "P"; decir(s, "200 ok"); }
            else if (!dentro) decir(s, "530 Please login with USER and PASS.");
            else if (verbo == "TYPE") decir(s, "200 tipo");
            else if (verbo == "MKD") {
                const bool ok = QDir(carpeta).mkdir(arg);
                decir(s, ok ? "257 creada" : "550 existe");
            } else if (verbo == "CWD") {
                if (QDir(carpeta).exists(arg)) { carpeta = QDir(carpeta).filePath(arg); decir(s, "250 ok"); }
                else decir(s, "550 no existe");
            } else if (verbo == "SIZE") {
                const QFileInfo f(QDir(carpeta).filePath(arg));
                decir(s, f.isFile() ? QByteArray("213 ") + QByteArray::number(f.size()) : QByteArray("550 no existe"));
            } else if (verbo == "DELE") {
                decir(s, QFile::remove(QDir(carpeta).filePath(arg)) ? "250 borrado" : "550 no existe");
            } else if (verbo == "PASV") {
                datos.close();
                datos.listen(QHostAddress::LocalHost);
                const quint16 p = datos.serverPort();
                const int alto = p / 256 + (modo == Modo::PasvFuera ? 256 : 0);
                decir(s, QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2).").arg(alto).arg(p % 256).toUtf8());
            } else if (verbo == "STOR") {
                if (!datos.isListening() || rechazarStor) { decir(s, "553 no se permite"); continue; }
                decir(s, "150 envie");
                if (!datos.waitForNewConnection(5000)) { decir(s, "425 sin datos"); continue; }
                auto* d = static_cast<QSslSocket*>(datos.nextPendingConnection());
                if (protegida && !cifrar(d)) { delete d; decir(s, "425 sin TLS"); continue; }
                const bool estancar = modo == Modo::Estancada;
                const qint64 limite = estancar && tomarAntes >= 0 ? tomarAntes.load() : -1;
                QByteArray contenido;
                while (limite < 0 || contenido.size() < limite) {
                    if (d->bytesAvailable() == 0 && !d->waitForReadyRead(2000)) break;
                    tarde();
                    contenido += d->read(limite < 0 ? 65536 : limite - contenido.size());
                }
                QFile f(QDir(carpeta).filePath(arg));
                f.open(QIODevice::WriteOnly);
                f.write(contenido);
                f.close();
                if (estancar) {
                    // Not a word more, until the client gives up.
                    modo = Modo::Normal;
                    while (!m_fin && s->state() == QAbstractSocket::ConnectedState) {
                        s->waitForReadyRead(50);
                        s->readAll();
                    }
                    delete d;
                    return;
                }
                delete d;
                datos.close();
                decir(s, "226 recibido");
            } else decir(s, "502 no implementado");
        }
    }

    QString m_raiz, m_usuario, m_clave;
    bool m_tls;
    std::atomic<quint16> m_puerto{0};
    std::atomic<bool> m_fin{false};
    std::atomic<int> m_terminadas{0};
    QMutex m_m;
    QStringList m_comandos, m_enClaro;
};

}  // namespace ftptest

using ftptest::ServidorFtp;
