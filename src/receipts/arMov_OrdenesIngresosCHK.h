#pragma once
// The printed check list of an order's receipt: each line of the order as
// the supplier and as the company describe it, with boxes for the warehouse
// staff to fill in by hand.
#include "platform/report/reporte.h"

namespace orv {

class arMov_OrdenesIngresosCHK : public report::Report {
    Q_OBJECT
public:
    arMov_OrdenesIngresosCHK();

protected:
    void reportStart() override;
};

}  // namespace orv
