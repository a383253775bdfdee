#pragma once
// The order editor and the windows it opens, for their registration.
#include "orders/frmMov_OCAlertaCuota.h"
#include "orders/frmMov_OCoArtCon2.h"
#include "orders/frmMov_OcoArtCon.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesFletes.h"
#include "orders/frmMov_OrdenesVerifica.h"
