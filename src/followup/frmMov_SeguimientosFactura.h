#pragma once
// The import invoice of an order: the supplier's invoice amounts (goods,
// freight, insurance) and exchange rate, checked against the order's total
// and the supplier's link to the accounting system, posted as a payable into
// the accounting store: its transaction, its detail line on the goods-in-
// transit account and, when the order carries paid advances, the advance
// applied. Reached only from the document editor, which stores the invoice
// document with the payable's number (Tag) when this window closes after a
// posting.
#include "platform/ui/ventana.h"

class QLineEdit;
class QPushButton;

namespace orv {

class frmMov_SeguimientosFactura : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientosFactura();

    QLineEdit* Mercaderia = nullptr;
    QLineEdit* Flete = nullptr;
    QLineEdit* Seguro = nullptr;
    QLineEdit* Otros = nullptr;
    QLineEdit* Total = nullptr;
    QLineEdit* Tasa = nullptr;
    QLineEdit* TLocal = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

    bool contabilizada() const { return m_contabilizada; }

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void CalcularTotal();
    void SalirTasa();
    void Grabar();

    bool m_contabilizada = false;
};

}  // namespace orv
