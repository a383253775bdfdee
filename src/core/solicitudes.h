#pragma once
// A routine of the main menu that nothing calls: the user's unread purchase
// requests open the purchase-request mailbox; with none, the menu's purchase
// timer tCompras starts.
namespace orv {

void RevisarSolicitudes();

}  // namespace orv
