/*
 * Turns the page model into PDF files and printed pages. DisposicionPapel derives a zero-margin
 * page layout from the document's setup, and both EscribirPdf and PrepararImpresora apply it.
 * Pages are drawn one by one through PintarPagina, the PDF at one device unit per twip, the
 * printer through a painter scaled from its resolution to twips.
 */
#include "platform/report/salida.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace orv::report {

QPageLayout DisposicionPapel(const Document& doc) {
    const PageSetup& s = doc.setup;
    // The portrait design size is passed unswapped, since orientation goes to QPageLayout
    // separately; 12240 by 15840 twips is 8.5 by 11 inches, and FuzzyMatch snaps near-standard
    // sizes to the named size.
    const QPageSize papel(QSizeF(s.paperWidth / double(kTwipsPorPulgada), s.paperHeight / double(kTwipsPorPulgada)),
                          QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(papel,
                       s.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool EscribirPdf(const Document& doc, const QString& path) {
    // An empty document writes no file and reports failure.
    if (doc.pages.empty()) return false;
    QPdfWriter pdf(path);
    // One device unit per twip: the page model draws as it is.
    pdf.setResolution(kTwipsPorPulgada);
    pdf.setCreator(QStringLiteral("Orvanta Compras"));
    pdf.setTitle(doc.title);
    pdf.setPageLayout(DisposicionPapel(doc));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    bool primera = true;
    for (const Page& page : doc.pages) {
        if (!primera && !pdf.newPage()) return false;
        primera = false;
        PintarPagina(p, page);
    }
    return p.end();
}

void PrepararImpresora(QPrinter& printer, const Document& doc) {
    printer.setFullPage(true);
    printer.setPageLayout(DisposicionPapel(doc));
    printer.setDocName(doc.title);
    // Clears any page range, so Imprimir prints every page unless a dialog sets one later.
    printer.setFromTo(0, 0);
}

bool Imprimir(const Document& doc, QPrinter& printer) {
    if (doc.pages.empty()) return false;
    printer.setFullPage(true);
    int desde = 1, hasta = doc.pageCount();
    // Honours a chosen range within the document: 3 to 99 on 5 pages prints pages 3 to 5, and a
    // last page before the first prints just the first.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        desde = std::max(1, printer.fromPage());
        hasta = std::min(hasta, std::max(desde, printer.toPage()));
    }
    QPainter p;
    if (!p.begin(&printer)) return false;
    // Maps twips to device pixels: at 600 dpi one twip is 600/1440, about 0.42 pixels.
    p.scale(printer.logicalDpiX() / double(kTwipsPorPulgada), printer.logicalDpiY() / double(kTwipsPorPulgada));
    for (int n = desde; n <= hasta; ++n) {
        if (n > desde && !printer.newPage()) return false;
        PintarPagina(p, doc.pages[n - 1]);
    }
    return p.end();
}

}  // namespace orv::report
