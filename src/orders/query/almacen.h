#pragma once
// The document store of the orders: an FTP server (XFTP, "host" or
// "host:port"), or, when XFTP begins with "local:", a folder of the program's
// data folder with the same layout (one folder per order).
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace orv {

class AlmacenDocumentos {
public:
    virtual ~AlmacenDocumentos() = default;
    virtual bool Conectar() = 0;
    virtual void CrearCarpeta(const QString& carpeta) = 0;
    virtual void CambiarCarpeta(const QString& carpeta) = 0;
    // Stores the file under the name in the current folder; `progreso` takes
    // the percent done.
    virtual bool Subir(const QString& local, const QString& nombre, const std::function<void(int)>& progreso) = 0;
    virtual void Desconectar() = 0;
    virtual QString UltimoError() const = 0;
};

// The store that XFTP names; the account is the store's user with the
// installation's password.
std::unique_ptr<AlmacenDocumentos> AbrirAlmacen(const QString& xftp);

// The folder of a local store ("local:documentos"); empty when XFTP names no
// local store or an unusable folder.
QString CarpetaAlmacenLocal(const QString& xftp);

}  // namespace orv
