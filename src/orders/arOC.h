#pragma once
// The printed purchase order: the layout arOC with its documents sub-layout
// arOCD, and the two prints of the order list (the order, with the
// authorization tools when the list is authorizing, and the confirmation).
// The order query, the advances and the expense payments fill the same
// layout with print routines of their own.
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/report/reporte.h"

namespace orv {

// The documents that the supplier must send with the goods (option 'K').
class arOCD : public report::Report {
public:
    arOCD();
};

class arOC : public report::Report {
public:
    arOC();

    // The order it prints (NUMERO); the start and the toolbar tools read it.
    QString numero;

    // The folder of the PDF copies that the hidden switch lblReporte asks
    // for: the program folder's "OC".
    static QString CarpetaPdf();
    // The file that a file label names: the folder's file of that name with
    // ".pdf"; empty for "0" (no file) or a name that is nothing once cleaned.
    static QString ArchivoPdf(const QString& nombre);

protected:
    void reportStart() override;
    void toolbarClick(const QString& caption) override;
    void reportEnd() override;
};

// Shows the order in the preview with the ORIGINAL or NOT VALID! banner; with
// `autorizando` the preview also offers "Autorizar" and "Denegar". Returns
// the layout shown (it lives until its preview closes), or nullptr when the
// order was not found.
arOC* ImprimirOrden(qint64 numero, bool autorizando = false);
// The printed order as another window previews it: the captions of an
// order from abroad ({control, text}), the format of every amount after the
// currency sign, and the option its lines are read with. nullptr (after
// telling the user) when the order is not found.
struct VistaOrden {
    QList<QPair<QString, QString>> ingles;
    QString formato;
    const char* opcionLineas;
};
arOC* PrevisualizarOrden(qint64 numero, const VistaOrden& v);
// Shows the order's confirmation: no banner, and for an order from abroad
// the English captions without prices.
arOC* ImprimirConfirmacion(qint64 numero);

// Picture n of the shared image list: the company logo (any number but 4
// and 9), 4 the ORIGINAL banner and 9 the NOT VALID! banner.
QImage ImagenLista(int n);

}  // namespace orv
