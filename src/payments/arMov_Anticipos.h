#pragma once
// The printed list of the orders with advances of one currency: each order
// with its value, advance percentage and amount, what was advanced, the
// balance and what is scheduled, with the grand totals.
#include "platform/report/reporte.h"

namespace orv {

class arMov_Anticipos : public report::Report {
    Q_OBJECT
public:
    arMov_Anticipos();

protected:
    void reportStart() override;
    void pageStart(int page) override;

private:
    QColor m_color;  // the colour in hand; each detail line switches it first
};

}  // namespace orv
