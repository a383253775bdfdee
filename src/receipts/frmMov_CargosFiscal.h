#pragma once
// "Cargos a bodegas Fiscales": a charge in local currency spread over the
// bonded stock entries that the user checks, in proportion to their stock
// value; each checked entry shows its new unit costs in local currency and
// in USD, and "Grabar" records the charge with the old and new costs.
#include "platform/ui/ventana.h"

class QComboBox;
class QLineEdit;

namespace orv {

class ListView;

class frmMov_CargosFiscal : public Ventana {
    Q_OBJECT
public:
    frmMov_CargosFiscal();

    // Spreads the amount over the checked entries (new-cost columns).
    void CalcularCargo();
    void GetExistencias();

    ListView* lvData = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    // The columns of its grid.
    enum Col { cExistencia = 1, cFecha = 2, cCostoLocal = 3, cCostoUS = 4, cIdTabla = 5, cNuevoLocal = 6, cNuevoUS = 7 };

    void Grabar();
    bool CheckDescripcion();
    bool CheckMonto();
    bool CheckTasa();

    QComboBox* IdBodega = nullptr;
    QLineEdit* Descripcion = nullptr;
    QLineEdit* Monto = nullptr;
    QLineEdit* Tasa = nullptr;
};

}  // namespace orv
