#pragma once
// The change of an order's state: a request tagged "S", "Au", "De", "Re",
// "A", "H", "R", "Lb" or "E" that the server grants or refuses. The order
// list and the order editor run it from their state buttons.
#include <QString>
#include <functional>

namespace orv {

// At the central installation (IdCentral equals IdAgencia), asks the
// server for the order's agency (option '36') and, when it is another
// agency, asks that agency's own server (option '37') whether it objects.
// An objection, an agency that cannot be reached or an order without an
// agency is shown with MsgError and gives false: the state must not change.
// At a branch installation, and for an order of this agency, nothing is
// asked and the answer is true.
bool ConsultarVetoAgencia(qint64 numero);

// Sends the change (ruxSetOrdenesCompra option 'I') for the current user and
// shows the server's ERRDESC in a plain message box, whether the server made
// the change or refused it.
void EnviarCambioEstado(const QString& tag, qint64 numero);

// The whole protocol: the agency veto, then `antesDeEnviar` (the editor saves
// its header there), then the change. False when the veto stopped it.
bool CambiarEstadoOrden(qint64 numero, const QString& tag, const std::function<void()>& antesDeEnviar = {});

}  // namespace orv
