#pragma once
// The document store of the orders: an FTP server (XFTP, "host" or
// "host:port"), or, when XFTP begins with "local:", a folder of the program's
// data folder with the same layout (one folder per order).
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QWidget;

namespace orv {

class AlmacenDocumentos {
public:
    virtual ~AlmacenDocumentos() = default;
    virtual bool Conectar() = 0;
    virtual void CrearCarpeta(const QString& carpeta) = 0;
    virtual void CambiarCarpeta(const QString& carpeta) = 0;
    // Stores the file under the name in the current folder; `progreso` takes
    // the percent done. When it fails, or is cancelled, after the server
    // began to take the file, the store is asked for what it holds: a whole
    // file of a failed upload counts as stored; anything else is deleted.
    virtual bool Subir(const QString& local, const QString& nombre, const std::function<void(int)>& progreso) = 0;
    virtual void Desconectar() = 0;
    virtual QString UltimoError() const = 0;
    // From any thread: the running call stops at its next wait.
    virtual void Cancelar() {}
};

// What the store needs to know, read on the window's thread.
struct AjustesAlmacen {
    QString xftp;
    // Plain FTP, only when section DOCUMENTOS of Pelk.ini says
    // FtpSinCifrar=1 (a server on the same machine); TLS otherwise.
    bool permitirSinTls = false;
    // The longest wait for one answer of the FTP server: EsperaFtp seconds
    // of the same section, 20 when not set.
    int esperaMs = 20000;
};
AjustesAlmacen LeerAjustesAlmacen(const QString& xftp);

// The store that the settings name; the account is the store's user with the
// installation's password.
std::unique_ptr<AlmacenDocumentos> AbrirAlmacen(const AjustesAlmacen& ajustes);

// The folder of a local store ("local:documentos"); empty when XFTP names no
// local store or an unusable folder.
QString CarpetaAlmacenLocal(const QString& xftp);

// A session with the store whose work runs on a thread of its own, so that
// the window keeps answering while a slow or silent server keeps it
// waiting. Each step blocks its caller in a local event loop; past half a
// second a progress dialog of the window ("dlgProgreso") shows, and its
// "Cancelar" stops the step. The session ends (disconnects) when destroyed.
class SesionAlmacen {
public:
    SesionAlmacen(QWidget* ventana, const AjustesAlmacen& ajustes);
    ~SesionAlmacen();
    SesionAlmacen(const SesionAlmacen&) = delete;
    SesionAlmacen& operator=(const SesionAlmacen&) = delete;

    using Paso = std::function<bool(AlmacenDocumentos&, const std::function<void(int)>& progreso)>;
    // Runs `paso` on the store's thread; `texto` is the dialog's label.
    // `alProgreso` gets, on the window's thread, the percent the step
    // reports (the dialog shows it too). Returns the step's result.
    bool Ejecutar(const QString& texto, const Paso& paso, const std::function<void(int)>& alProgreso = {});
    // Whether the user cancelled the last step.
    bool Cancelado() const { return m_cancelado; }
    QString UltimoError() const { return m_error; }

private:
    bool correr(const QString& texto, const Paso& paso, const std::function<void(int)>& alProgreso, bool cancelable);

    QWidget* m_ventana;
    QThread* m_hilo = nullptr;
    QObject* m_contexto = nullptr;  // lives on the store's thread
    std::shared_ptr<std::unique_ptr<AlmacenDocumentos>> m_almacen;
    bool m_cancelado = false;
    QString m_error;
};

// How long a step runs before its progress dialog shows.
inline constexpr int kEsperaDialogoMs = 500;

}  // namespace orv
