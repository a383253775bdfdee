#pragma once
// The header of a new purchase order: supplier, terms, country, currency,
// agency, year and type. "Grabar" has the server create and number the order;
// then the order editor opens on it. Opened from the order list, or from a
// quotation task pre-filled with the task's values (Param2 = "G").
#include "platform/ui/ventana.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class frmMov_OrdenesNew : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesNew();
    bool OrdenGrabada = false;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void CargarAgencias();
    void CargarAnos();
    void PrellenarDesdeTarea();
    void AbrirConsulta(short codigo);
    void Grabar();

    QLabel* Usuario;
    QLabel* Fecha;
    QLineEdit* IdProveedor;
    QLabel* NombreProveedor;
    QLineEdit* IdTC;
    QLineEdit* Destino;
    QLineEdit* IdTp;
    QLineEdit* IdPais;
    QComboBox* cbMoneda;
    QLineEdit* Invoice;
    QComboBox* TipoContenedor;
    QComboBox* Agencia;
    QComboBox* Ano;
    QComboBox* TipoOrden;
    QCheckBox* ChkIVA;
    QLabel* Param1;
    QLabel* Param2;
    QLabel* Param3;
};

}  // namespace orv
