#pragma once
// The seam's printers: the workstation's installed printers by device name,
// and printing on one of them without a dialog. The program uses the
// system's printers; a test installs its own that records what printed.
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

namespace orv {

class SeamImpresoras {
public:
    virtual ~SeamImpresoras() = default;

    // The installed printers, in the order the system lists them.
    virtual QStringList impresorasInstaladas();
    // Prints on the named printer without a dialog: `imprimir` draws the
    // document on the printer it is handed; `documento` names what prints.
    // False when the printer is not there or the drawing fails.
    virtual bool imprimirSinDialogo(const QString& impresora, const QString& documento,
                                    const std::function<bool(QPrinter&)>& imprimir);

    static SeamImpresoras& instance();
    // Installs another (tests); returns the previous one.
    static SeamImpresoras* install(SeamImpresoras* seam);
};

}  // namespace orv
