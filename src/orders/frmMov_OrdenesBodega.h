#pragma once
// Transit warehouse selection: lists the warehouses that hold goods in
// transit and posts a movement's inventory detail into the selected one.
// The caller hands the movement and the order in the hidden labels
// IdMovimiento and Numero.
#include "platform/ui/ventana.h"

class QLabel;
class QPushButton;

namespace orv {

class ListView;

class frmMov_OrdenesBodega : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesBodega();

    ListView* lvData = nullptr;
    QLabel* IdMovimiento = nullptr;
    QLabel* Numero = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetBodegas();
    void Grabar();

    bool m_grabado = false;
};

}  // namespace orv
