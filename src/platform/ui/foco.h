#pragma once
// The keyboard's comings and goings that are no move from one control to
// another. A control loses the keyboard without the user leaving it when its
// window stops being the active one for something that is not another
// working window of the program (another program, the window manager, or a
// disabled window of the program, which hands the activation straight
// back), and when a popup opens. Such a control keeps its text and its
// state: its leave handling waits until the keyboard really moves to another
// control (of its window or of another window of the program), and its
// enter handling does not run again when the keyboard comes back to it with
// the window's activation or the popup's closing.
#include <functional>

class QEvent;
class QWidget;

namespace orv {

// Watches the keyboard's moves for the whole program; the window frame
// installs it once.
void VigilarFoco();

// True when `e`, a FocusIn or FocusOut of `control`, is one of the moves
// above: the control's enter and leave handlers let it pass.
bool FocoSinMover(const QWidget* control, const QEvent* e);

// Runs `salida` when the keyboard really leaves `control`: at once on a
// FocusOut that is a move, else at the first move of the keyboard to another
// control.
void AlSalir(QWidget* control, std::function<void()> salida);

}  // namespace orv
