#pragma once
// The printed purchasing reports. Each layout follows the report conventions
// (page set-up, "Excel" tool where its row says so); the opening windows hand
// them their rows and header texts with Entregar.
#include "platform/report/convenciones.h"

namespace orv {

// Type 01: one line per order, grouped by supplier, alternating grey and
// white lines, supplier totals and the general total.
class arRep_OrdenesCompra : public report::ReporteCompras {
    Q_OBJECT
public:
    arRep_OrdenesCompra();
};

// The order lines, grouped by order, and by supplier around the orders when
// `porProveedor`.
class LineasOrdenes : public report::ReporteCompras {
    Q_OBJECT
protected:
    LineasOrdenes(const QString& layout, bool porProveedor);
};

// Types 02, 04 and 05: lines by supplier and order.
class arRep_OrdenesCompra2 : public LineasOrdenes {
    Q_OBJECT
public:
    arRep_OrdenesCompra2();
};

// Type 03: lines by order.
class arRep_OrdenesCompra3 : public LineasOrdenes {
    Q_OBJECT
public:
    arRep_OrdenesCompra3();
};

// The orders arriving at a warehouse: one block per order, the blocks in
// alternating white and grey.
class arRep_arribos : public report::ReporteCompras {
    Q_OBJECT
public:
    arRep_arribos();

protected:
    void reportStart() override;

private:
    QColor m_color;  // the colour of the next block; invalid at the start of a run
};

// The lines of the import orders of the marked suppliers, plain or grouped
// by destination (`porDestino`). The headings are in the page header.
class Importaciones : public report::ReporteCompras {
    Q_OBJECT
protected:
    Importaciones(const QString& layout, bool porDestino);
};

class arRep_Importaciones : public Importaciones {
    Q_OBJECT
public:
    arRep_Importaciones();
};

class arRep_ImportacionesPAF : public Importaciones {
    Q_OBJECT
public:
    arRep_ImportacionesPAF();
};

// The articles of a code range not bought in a period.
class arRep_SinCompra : public report::ReporteCompras {
    Q_OBJECT
public:
    arRep_SinCompra();
};

// The costed receipts of a period with the totals of both costs.
class arRep_IngresosCosteados : public report::ReporteCompras {
    Q_OBJECT
public:
    arRep_IngresosCosteados();
};

}  // namespace orv
