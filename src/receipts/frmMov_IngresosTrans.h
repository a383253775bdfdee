#pragma once
// "Ingreso a Bodega de Transito": the transit warehouses offered for a
// receipt. It records nothing; closing it refreshes the receipt workbench.
#include "platform/ui/ventana.h"

namespace orv {

class ListView;

class frmMov_IngresosTrans : public Ventana {
    Q_OBJECT
public:
    frmMov_IngresosTrans();
    ListView* lvData = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void CargarBodegasTransito();
};

}  // namespace orv
