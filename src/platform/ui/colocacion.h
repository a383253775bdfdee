#pragma once
// Where the program's top-level windows open, and how they stay on the
// screen: every window that the program places lies wholly inside the
// available area of the screen it opens on, its frame included; one larger
// than that area is shrunk to fit it (its controls follow as when the user
// resizes it), and one that cannot shrink so far (its minimum size) starts
// at the area's top-left corner.
//
// The frame is the window manager's, and it is known late: until the
// manager has laid a window's frame out, Qt may measure it from a frame
// window still 1x1, and a window's frame then reads as minus its own size.
// So a frame is believed only when it is plausible, the place is chosen with
// the best frame known when the window shows, and it is checked again when
// the window's own frame becomes known and whenever the program moves or
// resizes the window.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace orv {

// Where a top-level window of `tamano` (its client area) opens: centred on
// the available area of the screen unless `pedida` (the frame's top-left)
// is given, then moved in so that it fits, the top-left corner first when
// it is larger than the area. `marco` is the room the window frame takes.
QPoint PosicionEnPantalla(const QRect& area, QSize tamano, const QMargins& marco,
                          std::optional<QPoint> pedida);

// The room the window frame of a shown top-level window takes, when it is
// known and plausible (no side negative or larger than a title bar can be);
// empty while it is not known.
std::optional<QMargins> MarcoConocido(const QWidget* ventana);

// The room a window frame takes on this desktop: the window's own when
// known, else that of another shown window of the program, else what the
// style draws for a title bar.
QMargins MarcoProbable(const QWidget* ventana);

// The outer rectangle of a top-level window: its geometry grown by its
// frame, as far as the frame can be trusted.
QRect RectanguloExterior(const QWidget* ventana);

// Places a top-level window when it first shows (where it was moved to, or
// centred on the screen; shrunk to fit the screen when it is larger) and
// keeps it inside the available area of its
// screen from then on: when its frame becomes known and whenever the
// program moves or resizes it. A window the user moves or resizes is left
// where the user put it. Every Ventana does this; other top-level windows
// of the program (the report preview) call it once.
void MantenerEnPantalla(QWidget* ventana);

}  // namespace orv
