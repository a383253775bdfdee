#pragma once
// The change log of one order: who did what and when. The opener puts the
// order number into the window's Tag and itself into FormaOrigen.
#include "platform/ui/ventana.h"

namespace orv {

class ListView;

class frmMov_OrdenCompraLog : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenCompraLog();

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    ListView* lvData;
};

}  // namespace orv
