#pragma once
// Order generation from requisitions: the confirmed requisitions offered for
// generation, the lines of the selected one, and "Grabar", which asks the
// server for one purchase order per supplier of the requisition.
#include "platform/ui/ventana.h"

class QPushButton;

namespace orv {

class ListView;

class frmMov_OrdenesImp : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesImp();

    ListView* lvCab = nullptr;
    ListView* lvDet = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void GetRequisiciones();
    void GetDetalle();
    void Grabar();
    void ReglaTamano();
};

}  // namespace orv
