#pragma once
// The accounting-account box of the catalog editors (suppliers, expenses):
// a masked box in the installation's account format with the account's name
// in a label beside it. F1 or a double click opens the account pick list,
// which leaves the editor enabled. Leaving the box for another control of
// the editor looks the account up and shows its name; an account that the
// catalog does not know is emptied and keeps the focus; an empty box may be
// left freely. The box's value is the account id without the mask's
// separators, as the accounting catalog keeps it.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace orv {

class MaskedEdit;
class Ventana;

// A control's check when the focus leaves it for another control of the
// same window: false puts the focus back into the control. A control marked
// with SinValidar (an exit button) takes the focus without the check; the
// focus going to another window runs no check either. The check runs under
// the window frame's guard.
void AlValidar(Ventana* ventana, QWidget* control, std::function<bool()> check);
void SinValidar(QWidget* control);

MaskedEdit* CrearCajaCuenta(Ventana* editor, const QString& nombre, QLabel* etiqueta);

// The account id the box holds (digits only); empty when none.
QString ValorCuenta(const MaskedEdit* caja);

// Looks the box's account up into the label: true when the box is empty or
// the account exists.
bool CuentaConocida(MaskedEdit* caja, QLabel* etiqueta);

// The check of a save: refreshes the label; an account that the catalog does
// not know stops the save with "La cuenta contable no existe" (title
// "Error"), the focus in the box, and gives false. An empty box passes.
bool CuentaAlGrabar(MaskedEdit* caja, QLabel* etiqueta);

}  // namespace orv
