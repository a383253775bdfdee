#pragma once
// "Pagos Efectivo Cajas Chicas": pays one authorized expense in cash from a petty-cash
// fund, handed to a custodian. The company database records it ('G'); the
// ledger voucher charges the expense's account and credits the fund's.
#include "payments/pagodiario.h"

class QPushButton;

namespace orv {

class DataCombo;

class frmMov_PagosEfectivo : public PagoDiario {
    Q_OBJECT
public:
    frmMov_PagosEfectivo();

    DataCombo* Custodio = nullptr;
    QPushButton* nCustodio = nullptr;
    DataCombo* CajaChica = nullptr;

protected:
    void Cargar() override;
    bool Completo() override;
    Command Registro() const override;
    QString Opcion() const override { return QStringLiteral("G"); }

private:
    void CargarCustodios();
    void CargarCajasChicas();
    void AgregarCustodio();
};

}  // namespace orv
