#pragma once
// The issued advances awaiting the bank's transfer: Enter on one asks for
// the SWIFT number of the transfer and confirms the advance with it. Menu
// option CM12.
#include "platform/ui/ventana.h"

namespace orv {

class ListView;

class frmMov_AnticiposConfirmacion : public Ventana {
    Q_OBJECT
public:
    frmMov_AnticiposConfirmacion();
    ListView* lvData = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    // The columns of its grid.
    enum Col { kId = 0, kAnticipo, kFecha, kBanco, kCuenta, kMoneda, kMonto, kProveedor, kOC };

    void GetAnticiposEmitidos();
    void Confirmar();
};

}  // namespace orv
