#pragma once
// The connection-profile editor of Pelk.ini: the list frmCat_Conexiones
// ("Empresas") and the detail frmCat_ConexionesData ("Detalle de Conexion").
// Nothing is written until the list closes; then the whole profile part of
// Pelk.ini is written back and the login window's list is reloaded. The
// profiles carry no database login: the editor neither shows nor writes one.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/ventana.h"

namespace orv {

class LoginBase;

class frmCat_Conexiones : public Ventana {
    Q_OBJECT
public:
    frmCat_Conexiones();

    Toolbar* Toolbar1;
    Grid* vsData;
    // The login window that opened the editor (fLogin when none is named).
    QPointer<LoginBase> Login;

    void CargarConexionesLista();
    void NuevaConexion();
    void ModificarConexion();
    void EliminarConexion();
    void SubirConexion();
    void BajarConexion();
    void GuardarConexiones();

    // Number of profile rows (the grid's rows below the heading).
    int Perfiles() const { return vsData->Rows() - 1; }
    // Column 1 numbered 1 to n from the top.
    void Renumerar();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Mover(int desde, int hasta);
    int FilaElegida() const;
};

class frmCat_ConexionesData : public Ventana {
    Q_OBJECT
public:
    frmCat_ConexionesData();

    QLineEdit* Correlativo;
    QLineEdit* Descripcion;
    QLineEdit* Servidor;
    QLineEdit* WS1;
    QLineEdit* WS2;
    QCheckBox* WebService;
    QPushButton* btActualizar;
    QPushButton* btRegresar;
    QLabel* pTag;  // the mode: "N" new, "M" change (Tag = the grid row)

protected:
    void AlCerrar() override;

private:
    void Grabar();
};

}  // namespace orv
