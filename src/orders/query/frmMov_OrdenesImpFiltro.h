#pragma once
// Fills the order open in the editor with the lines of invoices that a
// central company of the group issued to this company, line by line or, with
// the parameter B2BLotes "S", whole invoices with their lots into a warehouse.
#include "platform/ui/ventana.h"

class QLabel;

namespace orv {

class DataCombo;
class Grid;
class MaskedEdit;

class frmMov_OrdenesImpFiltro : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesImpFiltro();
    Grid* grilla() const { return vsData; }

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void AplicarFiltro();
    void Importar();
    void ImportarFactura(int fila);

    DataCombo* IdEmpresa = nullptr;
    DataCombo* IdBodega = nullptr;
    MaskedEdit* fInicial = nullptr;
    MaskedEdit* fFinal = nullptr;
    Grid* vsData = nullptr;
    QLabel* IdMoneda = nullptr;
};

}  // namespace orv
