#pragma once
// The windows of the order list: the list, the order log and the new-order header.
#include "orders/frmMov_OrdenCompraLog.h"
#include "orders/frmMov_OrdenesCon.h"
#include "orders/frmMov_OrdenesNew.h"
