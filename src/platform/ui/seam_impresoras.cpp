/*
 * Keeps the printer seam in one static pointer slot. The slot starts at a function-local default
 * object whose virtual methods use the system's printers. instance returns whatever the slot
 * holds, and install swaps the slot and hands back the previous pointer.
 */
#include "platform/ui/seam_impresoras.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace orv {

namespace {
SeamImpresoras*& actual() {
    static SeamImpresoras sistema;
    static SeamImpresoras* s = &sistema;
    return s;
}
}  // namespace

QStringList SeamImpresoras::impresorasInstaladas() { return QPrinterInfo::availablePrinterNames(); }

bool SeamImpresoras::imprimirSinDialogo(const QString& impresora, const QString& documento,
                                        const std::function<bool(QPrinter&)>& imprimir) {
    if (impresora.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(impresora);
    // Refuses the print before anything is drawn when Qt reports the printer invalid or under a
    // name other than the one asked for.
    if (!printer.isValid() || printer.printerName() != impresora) return false;
    printer.setDocName(documento);
    return imprimir(printer);
}

SeamImpresoras& SeamImpresoras::instance() { return *actual(); }

SeamImpresoras* SeamImpresoras::install(SeamImpresoras* seam) {
    SeamImpresoras* previo = actual();
    actual() = seam;
    return previo;
}

}  // namespace orv
