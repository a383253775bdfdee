#pragma once
// The freight line editor of an order: carrier, kind of freight, destination,
// value and currency, and whether the freight is in the product price.
#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class DataCombo;

class frmMov_OrdenesFletes : public Ventana {
public:
    frmMov_OrdenesFletes();

    void GetFlete();
    void Grabar();

    DataCombo* IdTransporte = nullptr;
    QRadioButton* opTerrestre = nullptr;
    QRadioButton* opMaritimo = nullptr;
    QRadioButton* opAereo = nullptr;
    QLineEdit* Destino = nullptr;
    QLineEdit* Valor = nullptr;
    DataCombo* IdMoneda = nullptr;
    QRadioButton* opSi = nullptr;
    QRadioButton* opNo = nullptr;
    QLabel* IdUsuarioCrea = nullptr;
    QLabel* FechaCrea = nullptr;
    QLabel* IdUsuarioModifica = nullptr;
    QLabel* FechaModifica = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
};

}  // namespace orv
