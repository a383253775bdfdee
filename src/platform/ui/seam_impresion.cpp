/*
 * Provides the default printing seam, which lists and opens the system's printers through
 * QPrinterInfo. g_actual points at it until install swaps in a test seam, and install(nullptr)
 * puts the real one back.
 */
#include "platform/ui/seam_impresion.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace orv {

namespace {
SeamImpresion g_real;
SeamImpresion* g_actual = &g_real;
}  // namespace

QStringList SeamImpresion::printers() { return QPrinterInfo::availablePrinterNames(); }

bool SeamImpresion::printOn(const QString& printer, const QString& title,
                            const std::function<bool(QPrinter&)>& draw) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    // An empty name, or one that matches no installed printer, fails before any QPrinter is made.
    // Otherwise the result is whatever draw returns.
    if (printer.isEmpty() || info.isNull()) return false;
    QPrinter impresora(info, QPrinter::HighResolution);
    impresora.setDocName(title);
    return draw(impresora);
}

SeamImpresion& SeamImpresion::instance() { return *g_actual; }

SeamImpresion* SeamImpresion::install(SeamImpresion* seam) {
    SeamImpresion* previo = g_actual;
    g_actual = seam ? seam : &g_real;
    return previo;
}

}  // namespace orv
