#pragma once
// What the payment windows share of their forms: a captioned row, and the
// custodians who receive a payment.
#include <QString>

class QWidget;

namespace orv {

class DataCombo;

// Places a caption (none when empty) and its control on the row at `y`
// twips of a payment form, and moves `y` to the next row.
void FilaFormulario(QWidget* ventana, int& y, const QString& caption, QWidget* control, int ancho);

// Fills a custodians combo: name and id; nothing chosen (its Tag "0").
void LlenarCustodios(DataCombo* combo);
// "+": asks for a new custodian's name and sends a name that is not empty,
// in upper case and cut to 100 characters.
void PedirCustodio();

}  // namespace orv
