#pragma once
// The login windows: fLogin, the first window of the program, and (through
// the same base) the older frmLogin that nothing opens. Both list the
// connection profiles of Pelk.ini, check the user against the company
// database, run the post-login sequence (installation data, update and
// version checks), show the main menu and unload themselves.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/controls/datacombo.h"
#include "platform/ui/ventana.h"

namespace orv {

class LoginBase : public Ventana {
    Q_OBJECT
public:
    explicit LoginBase(const QString& clase);

    // Fills the profile list from Pelk.ini (section GENERAL, key CONEXIONES =
    // n; sections CONEXION1 to CONEXIONn) and selects the first profile.
    void CargarConexiones();

    QLineEdit* tUsuario;
    QLineEdit* tClave;
    DataCombo* IdConexion;
    QPushButton* cLogIn;
    QPushButton* cEmpresas;
    QPushButton* cSalir;

protected:
    void Cargar() override;
    // With the three command-line switches: fills the boxes, selects the
    // profile and presses "Ingresar".
    void Activar() override;
    // Closing the login window before anyone logged in ends the program.
    void AlCerrar() override;

    virtual void Ingresar() = 0;
    // Builds the session's connection strings for the selected profile.
    void ArmarCadenas(const QString& servidorImagenes);
    // The user was accepted: the session, the installation data, the
    // version checks, then the main menu; the login window unloads.
    void Ingresado(const QString& nombreUsuario, bool reiniciarClave, bool panelVersion);

    bool m_ingresado = false;
};

class fLogin : public LoginBase {
    Q_OBJECT
public:
    fLogin();
    QLabel* Modulo;

protected:
    void Ingresar() override;
    void paintEvent(QPaintEvent* e) override;

private:
    void LoginBaseDatos();
    void LoginWebService();
};

// The title of the login window: "Orvanta Compras", 85 blanks, then
// "Version: " version " del " build date.
QString TituloLogin();

}  // namespace orv
