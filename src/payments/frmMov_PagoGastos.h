#pragma once
// The authorization of expense payments, supplier by supplier: for the chosen
// currency, every supplier with requests waiting for authorization and their
// total. A double click hands the supplier and the currency to the detail
// window (frmMov_PagoGastosData) by writing into its controls.
#include "platform/ui/ventana.h"

class QComboBox;
class QPushButton;

namespace orv {

class ListView;

class frmMov_PagoGastos : public Ventana {
    Q_OBJECT
public:
    frmMov_PagoGastos();

    // Reads the suppliers and their totals for the chosen currency.
    Q_INVOKABLE void GetGastos();

    QComboBox* cbMoneda = nullptr;
    QComboBox* cbEstado = nullptr;  // kept hidden, as designed
    ListView* lvData = nullptr;
    QPushButton* cFiltrar = nullptr;  // kept hidden, as designed
    QPushButton* cSalida = nullptr;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    QString IdMoneda() const;
    void AbrirDetalle();
};

}  // namespace orv
