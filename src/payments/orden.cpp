/*
 * Previews the purchase order behind an expense. It hands the order number and one fixed
 * description of the printed view to PrevisualizarOrden.
 */
#include "payments/orden.h"

#include "orders/arOC.h"

namespace orv {

arOC* ImprimirOrdenGasto(qint64 numero) {
    // Built once, on the first call, and shared by every later call. Each pair gives a control
    // name on the printed order and its caption, and the pattern sets two decimals for amounts.
    static const VistaOrden kVista{
        {{"lOc", "P.O."},
         {"lFecha", "DATE:"},
         {"lSol", "REQUESTED BY:"},
         {"lElab", "MADE BY:"},
         {"lAut", "APPROVED BY:"},
         {"pMoneda", "Currency"},
         {"lPro", "Principal Seller:"},
         {"pDir", "Adress:"},
         {"pTel", "Tels:"},
         {"pFax", "Fax:"},
         {"pTo", "TO:"},
         {"pDocumentos", "PLEASE INCLUDE THIS DOCUMENTATION"},
         {"dCodigo", "ITEM ID"},
         {"dArticulo", "DESCRIPTION"},
         {"dCantidad", "QUANTITY"},
         {"dPrecio", "UNIT VALUE"},
         {"pVenta", "Terms of Sale:"},
         {"pPago", "Terms of Payment:"}},
        QStringLiteral("##,##0.00"),
        "6"};
    return PrevisualizarOrden(numero, kVista);
}

}  // namespace orv
