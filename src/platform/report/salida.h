#pragma once
// Drawing the page model on paper: PDF files and printers.
#include <QPageLayout>
#include <QString>

#include "platform/report/pagina.h"

class QPrinter;

namespace orv::report {

// The paper of a document: its size and orientation, no margins (the page
// model already holds them).
QPageLayout DisposicionPapel(const Document& doc);

// Writes every page to a PDF file. False when the file cannot be written or
// the document has no pages.
bool EscribirPdf(const Document& doc, const QString& path);

// Sets a printer up for a document: paper, orientation, whole page.
void PrepararImpresora(QPrinter& printer, const Document& doc);
// Prints the document on a printer (its page range when one was chosen).
bool Imprimir(const Document& doc, QPrinter& printer);

}  // namespace orv::report
