#pragma once
// frmSys_Password ("Cambiar Clave"): the logged-in user changes the password
// with which the database checks the login. When the login found the reset
// mark (ReiniciarClave), leaving the window without a successful change ends
// the program.
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/ventana.h"

namespace orv {

class frmSys_Password : public Ventana {
    Q_OBJECT
public:
    frmSys_Password();

    QLineEdit* cAnterior;  // current password
    QLineEdit* cActual;    // new password
    QLineEdit* cActual2;   // new password again
    QPushButton* btActualizar;
    QPushButton* btRegresar;

protected:
    void AlCerrar() override;

private:
    void Grabar();
};

}  // namespace orv
