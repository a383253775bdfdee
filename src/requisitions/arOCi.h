#pragma once
// The printed internal purchase order of an authorized requisition
// quotation (arOCi), and the two requisition layouts that nothing runs:
// drMov_ReqFG (portrait, product and quantity) and drMov_ReqPdf (landscape,
// with the article, its presentation and the sale data of each line).
#include <QColor>

#include "platform/report/reporte.h"

namespace orv {

class arOCi : public report::Report {
    Q_OBJECT
public:
    arOCi();

protected:
    void reportStart() override;
};

// The requisition layouts: their rows alternate white and silver.
class drMov_Req : public report::Report {
    Q_OBJECT
protected:
    drMov_Req(bool apaisado);
    void reportStart() override;

private:
    bool m_apaisado;
    QColor m_ultimo;  // the colour of the last detail row
};

class drMov_ReqFG : public drMov_Req {
    Q_OBJECT
public:
    drMov_ReqFG();
};

class drMov_ReqPdf : public drMov_Req {
    Q_OBJECT
public:
    drMov_ReqPdf();
};

}  // namespace orv
