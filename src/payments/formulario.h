#pragma once
// What the payment windows share of their forms: a captioned row, and the
// custodians who receive a payment.
#include <QString>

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

}  // namespace orv
