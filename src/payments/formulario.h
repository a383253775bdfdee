#pragma once
// What the payment windows share: a captioned row of their forms, the
// custodians who receive a payment, how amounts read and the follow-up reads.
#include <QString>
#include <cmath>
#include <initializer_list>

#include "platform/db/command.h"
#include "platform/ui/forma.h"

class QWidget;

namespace orv {

class DataCombo;

// One row of a payment form: its caption, its control and the control's width.
struct FilaPago {
    QString caption;
    QWidget* control;
    int ancho;
};
// Rows of a payment form, one under the other 400 twips apart, the first at
// row `desde` (row 0 at 120 twips): each caption at 120, 1700 wide, aligned
// right and named "l" and the control's name; each control at 1920, 315 high.
void FilasFormulario(QWidget* ventana, std::initializer_list<FilaPago> filas, int desde = 0);

// Fills a custodians combo: name and id; nothing chosen (its Tag "0").
void LlenarCustodios(DataCombo* combo);
// "+": asks for a new custodian's name and sends a name that is not empty,
// in upper case and cut to 100 characters.
void PedirCustodio();

// Amounts as the payment windows show them.
inline const QString kFormatoMonto = QStringLiteral("##,##0.00");

// An amount in whole cents, so that sums and comparisons are exact.
inline qint64 Centavos(double v) { return std::llround(v * 100.0); }

// The expense follow-up read with its option.
inline Command Seguimientos(const char* opcion) {
    return Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), QString::fromLatin1(opcion));
}

}  // namespace orv
