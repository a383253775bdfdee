#pragma once
// The transfer settings of the company bank accounts: the holder's name, the
// person in charge of transfers and the commission of a transfer, each
// stored as soon as its cell edit ends. An account is offered for advances
// paid by transfer once its officer and commission are filled in.
#include "platform/ui/ventana.h"

class QPushButton;

namespace orv {

class Grid;

class frmMov_Verificacion : public Ventana {
    Q_OBJECT
public:
    frmMov_Verificacion();

    Grid* vsData = nullptr;
    QPushButton* cRegresar = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    // The columns of its grid.
    enum Columna { kId = 1, kBanco, kCuenta, kMoneda, kNombre, kEncargado, kComision, kColumnas };

    void GetCuentas();
    void AntesDeEditar(int fila, int col, bool& cancelar);
    void TeclaCelda(int col, int& key);
    void TrasEditar(int fila, int col);

    QString m_anterior;  // the text of the cell being edited, as it was
};

}  // namespace orv
