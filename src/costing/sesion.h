#pragma once
// The session value of landed-cost apportionment.

namespace orv {

// -1 while the apportionment being opened or created is handled in fiscal
// mode, 0 otherwise; 0 when the session starts. The list sets it before it
// shows the editor or the order selection; the creation and the editor read it.
inline int gProrrateoFiscal = 0;

}  // namespace orv
