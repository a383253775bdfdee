#pragma once
// The printed receipt of one warehouse movement, and the printing of it on
// the user's receipt printer.
#include "platform/report/reporte.h"

namespace orv {

class arMov_Imp : public report::Report {
    Q_OBJECT
public:
    arMov_Imp();

protected:
    void reportStart() override;

private:
    int m_fila = 0;
};

// The receipt printer of the session: the last value read from Pelk.ini
// (section "INV-" + user, key PRNDEFAULT), and whether a receipt has been
// sent to it.
inline QString ImpresoraIngreso;
inline bool UsarImpresoraIngreso = false;

// Prints the receipt of one movement without preview: on the printer named
// by PRNDEFAULT when it is installed; otherwise through the printer dialog,
// so that a receipt is never silently lost. False when nothing was printed.
bool ImprimirIngreso(qint64 idMovimiento, qint64 numero, const QString& bodega);

// Prints a laid-out layout on the named printer when the system has it,
// else on the printer the user picks in the dialog.
bool ImprimirEnImpresora(report::Report& r, const QString& impresora);

// The page set-up of the receipt: letter landscape, half-inch margins.
void ConfigurarPaginaIngreso(report::PageSetup& p);

}  // namespace orv
