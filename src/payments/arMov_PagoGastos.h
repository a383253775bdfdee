#pragma once
// The printed authorization sheet of one authorization batch of expense
// requests: the order and shipment they belong to, each expense with its
// payment form, payee and request, their total and the authorizer's
// signature block.
#include "platform/report/reporte.h"

namespace orv {

class arMov_PagoGastos : public report::Report {
    Q_OBJECT
public:
    arMov_PagoGastos();

protected:
    void reportStart() override;
};

// Fills the sheet of a batch (logo, company, today, user and the batch's
// rows on the session connection) and shows it in the preview.
arMov_PagoGastos* ImprimirAutorizacion(qint64 lote);

}  // namespace orv
