/*
 * Gives the order documents two interchangeable stores behind AlmacenDocumentos: an FTP client and
 * a folder under the program's data folder. AbrirAlmacen picks between them by the "local:"
 * prefix, using settings that LeerAjustesAlmacen reads from the INI file. SesionAlmacen owns a
 * worker thread and creates the store on it. Each step is queued to that thread while the window's
 * thread waits in a local event loop. Progress and the final result are posted back to a receiver
 * on the window's thread, and a progress dialog appears only when a step runs long.
 */
#include "orders/query/almacen.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <limits>

#include "core/session.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/valnumero.h"
#include "platform/net/ftp.h"

namespace orv {

namespace {

// The account name every FTP store logs in with; the password comes from ClaveAlmacenDocumentos.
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
    // Only configures the client; nothing touches the network until Conectar.
    explicit AlmacenFtp(const AjustesAlmacen& a) {
        m_ftp.setHostname(a.xftp.trimmed());
        m_ftp.setUsername(QString::fromLatin1(kUsuarioAlmacen));
        m_ftp.setPassword(ClaveAlmacenDocumentos());
        m_ftp.setTimeout(a.esperaMs);
        m_ftp.setPermitirSinTls(a.permitirSinTls);
    }
    bool Conectar() override { return m_ftp.Connect(); }
    void CrearCarpeta(const QString& c) override { m_ftp.CreateRemoteDir(c); }
    // The folder is remembered only when the server accepts the change, so Revisar returns to a
    // folder that was really entered.
    void CambiarCarpeta(const QString& c) override {
        if (m_ftp.ChangeRemoteDir(c)) m_carpeta = c;
    }
    bool Subir(const QString& local, const QString& nombre, const std::function<void(int)>& progreso) override {
        m_error.clear();
        // The progress callback is captured by reference. For that reason the connection is
        // dropped right after PutFile, before the reference can outlive this call.
        const auto con = QObject::connect(&m_ftp, &ClienteFtp::PutProgress, [&progreso](int p) { progreso(p); });
        const bool ok = m_ftp.PutFile(local, nombre);
        QObject::disconnect(con);
        // A success, or a failure before the server took any data, needs no check; only an upload
        // that started goes to Revisar.
        if (ok || !m_ftp.PutStarted()) return ok;
        return Revisar(local, nombre);
    }
    void Desconectar() override { m_ftp.Disconnect(); }
    // Revisar's saved error wins over the client's, whose text the reconnect in Revisar may have
    // replaced.
    QString UltimoError() const override { return m_error.isEmpty() ? m_ftp.LastErrorText() : m_error; }
    void Cancelar() override {
        // Ignored while Revisar runs, so a cancel from the window cannot cut off the size check or
        // the delete.
        if (!m_revisando) m_ftp.Cancel();
    }

private:
    // The server took the file in part, or whole without saying so in time:
    // a new session asks for its size. A whole file of an upload that failed
    // is kept (the window records it); anything else is deleted, so that no
    // file stays on the server without its record.
    bool Revisar(const QString& local, const QString& nombre) {
        m_revisando = true;
        // Read before Resume is called, so an upload the user cancelled is deleted even when its
        // size matches.
        const bool cancelado = m_ftp.Cancelled();
        m_ftp.Resume();
        // Kept before the disconnect and reconnect, which can change the client's last error.
        const QString error = m_ftp.LastErrorText();
        bool entero = false;
        m_ftp.Disconnect();
        // When reconnecting or re-entering the folder fails, the file is neither checked nor
        // deleted, and the call fails with the saved error.
        if (m_ftp.Connect() && (m_carpeta.isEmpty() || m_ftp.ChangeRemoteDir(m_carpeta))) {
            const qint64 tam = m_ftp.RemoteFileSize(nombre);
            // Example: a local file of 2048 bytes with 2048 on the server and no cancel counts as
            // stored. A size of 1024, or an unknown size below 0, leads to the delete.
            entero = !cancelado && tam >= 0 && tam == QFileInfo(local).size();
            if (!entero) m_ftp.DeleteRemoteFile(nombre);
        }
        m_revisando = false;
        m_error = entero ? QString() : error;
        return entero;
    }

    ClienteFtp m_ftp;
    QString m_carpeta, m_error;
    // Atomic because Cancelar reads it on the window's thread while Revisar sets it on the store's
    // thread.
    std::atomic<bool> m_revisando{false};
};

class AlmacenLocal : public AlmacenDocumentos {
public:
    // Both folders start at the root. An empty root comes from CarpetaAlmacenLocal rejecting the
    // name, and it makes Conectar fail.
    explicit AlmacenLocal(const QString& raiz) : m_raiz(raiz), m_actual(raiz) {}
    bool Conectar() override {
        if (m_raiz.isEmpty() || !QDir().mkpath(m_raiz)) {
            m_error = QStringLiteral("No se puede usar la carpeta de documentos.");
            return false;
        }
        return true;
    }
    void CrearCarpeta(const QString& c) override {
        // Folders are made under the root, not under the current folder. Names that fail
        // NombreSimple are ignored without an error.
        if (NombreSimple(c)) QDir(m_raiz).mkpath(c);
    }
    void CambiarCarpeta(const QString& c) override {
        // The current folder changes only to an existing folder under the root; otherwise uploads
        // keep going to the previous one.
        if (NombreSimple(c) && QFileInfo(QDir(m_raiz).filePath(c)).isDir()) m_actual = QDir(m_raiz).filePath(c);
    }
    bool Subir(const QString& local, const QString& nombre, const std::function<void(int)>& progreso) override {
        if (!NombreSimple(nombre)) {
            m_error = QStringLiteral("Nombre de archivo no valido.");
            return false;
        }
        const QString destino = QDir(m_actual).filePath(nombre);
        // Progress jumps from 0 to 100, since the copy reports nothing in between.
        progreso(0);
        // An existing file of that name is removed first because QFile::copy does not overwrite.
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
    // Example: "LOCAL:documentos" passes the case-insensitive test, and mid(6) drops the six
    // characters of the prefix. The folder is then ArchivoPrograma("data/documentos").
    if (!xftp.startsWith(QLatin1String("local:"), Qt::CaseInsensitive)) return QString();
    const QString nombre = xftp.mid(6).trimmed();
    // A name that NombreSimple refuses gives an empty path, so a usable folder is always directly
    // under data/.
    if (!NombreSimple(nombre)) return QString();
    return ArchivoPrograma(QStringLiteral("data/") + nombre);
}

AjustesAlmacen LeerAjustesAlmacen(const QString& xftp) {
    AjustesAlmacen a;
    a.xftp = xftp;
    // The configured INI file, or Pelk.ini through ArchivoPrograma when ArchivoINI is empty.
    const QString ini = ArchivoINI.isEmpty() ? ArchivoPrograma(QStringLiteral("Pelk.ini")) : ArchivoINI;
    const QString sinTls = LeerINI(ini, QStringLiteral("DOCUMENTOS"), QStringLiteral("FtpSinCifrar")).trimmed();
    // Accepts "1", "S" or "SI" in any case. Any other value, an empty one included, keeps TLS.
    a.permitirSinTls = sinTls == QLatin1String("1") || sinTls.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ||
                       sinTls.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    const double espera = ValNumero(LeerINI(ini, QStringLiteral("DOCUMENTOS"), QStringLiteral("EsperaFtp")));
    // Converts seconds to milliseconds, only within (0, 600]. For example, "45" gives 45000, while
    // 0, a negative value or 900 keeps the default of 20000.
    if (espera > 0 && espera <= 600) a.esperaMs = int(espera * 1000);
    return a;
}

std::unique_ptr<AlmacenDocumentos> AbrirAlmacen(const AjustesAlmacen& ajustes) {
    // Uses the same prefix test as CarpetaAlmacenLocal. An unusable local name therefore still
    // gives a local store, with an empty root that Conectar refuses, never an FTP one.
    if (ajustes.xftp.startsWith(QLatin1String("local:"), Qt::CaseInsensitive))
        return std::make_unique<AlmacenLocal>(CarpetaAlmacenLocal(ajustes.xftp));
    return std::make_unique<AlmacenFtp>(ajustes);
}

SesionAlmacen::SesionAlmacen(QWidget* ventana, const AjustesAlmacen& ajustes)
    : m_ventana(ventana), m_almacen(std::make_shared<std::unique_ptr<AlmacenDocumentos>>()) {
    m_hilo = new QThread;
    m_hilo->setObjectName(QStringLiteral("almacen-documentos"));
    m_contexto = new QObject;
    m_contexto->moveToThread(m_hilo);
    m_hilo->start();
    // Made on its thread, where its sockets live; nothing waits on the
    // network here.
    auto almacen = m_almacen;
    // BlockingQueuedConnection makes the constructor wait until the slot is filled, so the first
    // step finds the store.
    QMetaObject::invokeMethod(
        m_contexto, [almacen, ajustes] { *almacen = AbrirAlmacen(ajustes); }, Qt::BlockingQueuedConnection);
}

SesionAlmacen::~SesionAlmacen() {
    auto almacen = m_almacen;
    // The store is disconnected and destroyed on its own thread, through a step whose dialog has
    // no Cancelar button.
    correr(QStringLiteral("Cerrando la conexion con el almacen de documentos..."),
           [almacen](AlmacenDocumentos& a, const std::function<void(int)>&) {
               a.Desconectar();
               almacen->reset();
               return true;
           },
           {}, false);
    // The thread must stop before m_contexto, which lives on it, and the thread object itself are
    // deleted.
    m_hilo->quit();
    m_hilo->wait();
    delete m_contexto;
    delete m_hilo;
}

bool SesionAlmacen::Ejecutar(const QString& texto, const Paso& paso, const std::function<void(int)>& alProgreso) {
    return correr(texto, paso, alProgreso, true);
}

bool SesionAlmacen::correr(const QString& texto, const Paso& paso, const std::function<void(int)>& alProgreso,
                           bool cancelable) {
    // Cleared on each step, so Cancelado and UltimoError describe only the last step.
    m_cancelado = false;
    m_error.clear();
    // With no store, as after the destructor's reset, the step fails at once with no dialog and no
    // error.
    if (!*m_almacen) return false;
    struct Estado {
        bool hecho = false;  // read and written on the window's thread only
        bool resultado = false;
        QString error;
    };
    auto estado = std::make_shared<Estado>();
    QObject receptor;  // on the window's thread: where the step's news land
    QEventLoop bucle;
    // When no progress callback is given, the range 0 to 0 makes the dialog a busy indicator
    // instead of a percentage.
    QProgressDialog dlg(texto, QStringLiteral("Cancelar"), 0, alProgreso ? 100 : 0, m_ventana);
    dlg.setObjectName(QStringLiteral("dlgProgreso"));
    dlg.setWindowTitle(QStringLiteral("Documentos"));
    dlg.setWindowModality(Qt::WindowModal);
    dlg.setAutoClose(false);
    dlg.setAutoReset(false);
    dlg.setMinimumDuration(std::numeric_limits<int>::max());  // shown by the timer below
    if (!cancelable) dlg.setCancelButton(nullptr);
    auto almacen = m_almacen;
    // Runs on the window's thread and acts only once per step. The store's Cancelar is called from
    // here, across threads.
    QObject::connect(&dlg, &QProgressDialog::canceled, &receptor, [&, almacen] {
        if (!cancelable || m_cancelado) return;
        m_cancelado = true;
        (*almacen)->Cancelar();
        dlg.setLabelText(QStringLiteral("Cancelando..."));
        if (auto* b = dlg.findChild<QPushButton*>()) b->setEnabled(false);
        dlg.show();
    });
    QObject* r = &receptor;
    // Called on the store's thread. Each percent is posted to the receiver, so the dialog and
    // alProgreso are touched only on the window's thread. The dialog is captured by reference,
    // which holds because correr does not return before the step's last news, and that news is
    // posted after every report.
    auto reportar = [r, &dlg, alProgreso](int p) {
        QMetaObject::invokeMethod(
            r,
            [&dlg, alProgreso, p] {
                if (dlg.maximum() > 0) dlg.setValue(p);
                if (alProgreso) alProgreso(p);
            },
            Qt::QueuedConnection);
    };
    QEventLoop* b = &bucle;
    QMetaObject::invokeMethod(
        m_contexto,
        [almacen, paso, reportar, estado, r, b] {
            // Runs on the store's thread.
            bool resultado = false;
            QString error;
            if (*almacen) {
                resultado = paso(**almacen, reportar);
                // The store is checked again after the step, since a step such as the destructor's
                // may reset it.
                error = *almacen ? (*almacen)->UltimoError() : QString();
            }
            // The last news of the step: the window stops waiting with it.
            QMetaObject::invokeMethod(
                r,
                [estado, b, resultado, error] {
                    estado->hecho = true;
                    estado->resultado = resultado;
                    estado->error = error;
                    b->quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // Half a second as a blocking call would be, without taking the user's
    // input; then the dialog, which the user may cancel, and the window
    // answers as usual meanwhile.
    QTimer mostrar;
    mostrar.setSingleShot(true);
    mostrar.setTimerType(Qt::PreciseTimer);
    QObject::connect(&mostrar, &QTimer::timeout, &bucle, &QEventLoop::quit);
    mostrar.start(kEsperaDialogoMs);
    // Example: a step done in 200 ms ends this wait before the timer fires, and no dialog ever
    // shows. A step taking two seconds leaves this wait at 500 ms.
    if (!estado->hecho) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    mostrar.stop();
    if (!estado->hecho) {
        // From here the loop also takes the user's input, so Cancelar can be pressed. It keeps
        // running until the step's news sets hecho.
        dlg.show();
        while (!estado->hecho) bucle.exec();
    }
    dlg.hide();
    // The store's error for the step, read on its own thread, becomes the session's UltimoError.
    m_error = estado->error;
    return estado->resultado;
}

}  // namespace orv
