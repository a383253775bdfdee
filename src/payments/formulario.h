#pragma once
// What the payment windows share: a captioned row of their forms, the
// custodians who receive a payment, how amounts read and the follow-up reads.
#include <QString>
#include <cmath>

#include "platform/db/command.h"
#include "platform/ui/forma.h"

class QWidget;

namespace orv {

class DataCombo;

// A caption and its control on one row of a payment form: the caption,
// named "l" and the control's name and aligned right, at `xRotulo`,
// `anchoRotulo` wide, at the control's top and height; the control at `t`.
void FilaFormulario(QWidget* ventana, const QString& caption, int xRotulo, int anchoRotulo, QWidget* control,
                    const Twips& t);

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
