#pragma once
// The invoices that the sister company issued to the user's warehouses: the
// list of those waiting and the detail that receives one.
#include "platform/ui/ventana.h"

class QLabel;

namespace orv {

class Grid;

class frmMov_IntercompanyCon : public Ventana {
    Q_OBJECT
public:
    frmMov_IntercompanyCon();
    Grid* grilla() const { return vsData; }
    Q_INVOKABLE void getDataInter();

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void AbrirDetalle();
    Grid* vsData = nullptr;
};

class frmMov_IntercompanyDet : public Ventana {
    Q_OBJECT
public:
    frmMov_IntercompanyDet();
    Grid* grilla() const { return vsData; }

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetDetalleIntercompany();
    void Validar();

    Grid* vsData = nullptr;
    QLabel *Serie = nullptr, *Numero = nullptr, *Fecha = nullptr, *Total = nullptr, *Lineas = nullptr, *Items = nullptr;
};

}  // namespace orv
