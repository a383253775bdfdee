#pragma once
// The printed reorder report: one run's articles in landscape, grouped by
// subfamily, with the warehouses of the run at the end. Its "Excel" tool
// keeps the warehouse list.
#include "platform/report/convenciones.h"

namespace orv {

// One line per warehouse of the run.
class arSys_BodegasSel : public report::Report {
    Q_OBJECT
public:
    arSys_BodegasSel();
};

class arRep_ReOrden : public report::ReporteCompras {
    Q_OBJECT
public:
    arRep_ReOrden();

protected:
    void reportStart() override;
};

// Prints a run through the single instance of the layout and shows the
// preview. `clave` is the run number or, for an unsaved computation, the
// report id whose checked warehouses the report lists.
void ImprimirReorden(const Command& fuente, const QString& fechas, const QString& rangos, const QString& clave);

}  // namespace orv
