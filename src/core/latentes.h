#pragma once
// Windows of the core that no path of the program opens: the older login
// window with its web-service login (frmLogin), a user picker
// (frmCon_Usuarios), a permission list (frmPermisosCon), a wait window
// (zGenInfo) and a test window for an outside e-invoice service (zXML).
// They are reachable through the window registry only.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "core/login.h"
#include "platform/db/command.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/ventana.h"

namespace orv {

// The commands the user picker and the permission list run. The chosen user
// id travels as the parameter @IDUSUARIO added to SQLAgregar / SQLAgregar2 /
// ClavePermiso. An empty command (no name) is a command not set.
inline Command SQLUsuarios;   // set at login: ruxGetUsuarios 'C'
inline Command SQLUsuarios2;
inline Command SQLAgregar;
inline Command SQLAgregar2;
inline Command SQLPermisos;
inline Command ClavePermiso;
inline QPointer<Ventana> FormaOrigen2;
inline bool WebServicePerfil = false;
inline QString WS1Perfil;
inline QString WS2Perfil;

bool ComandoVacio(const Command& c);

class frmLogin : public LoginBase {
    Q_OBJECT
public:
    frmLogin();
    QLabel* tVersion;
    QLabel* tFecha;

protected:
    void Cargar() override;
    void Ingresar() override;

private:
    void LoginBaseDatos();
    void LoginWebService();
};

class frmCon_Usuarios : public Ventana {
    Q_OBJECT
public:
    frmCon_Usuarios();
    Grid* vsData;
    QLabel* IdTag;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void Elegir();
};

class frmPermisosCon : public Ventana {
    Q_OBJECT
public:
    frmPermisosCon();
    ListView* lvData;
    QPushButton* cNuevo;
    QPushButton* cEliminar;
    QPushButton* cSalida;

protected:
    void Activar() override;
    void AlCerrar() override;
};

class zGenInfo : public Ventana {
    Q_OBJECT
public:
    zGenInfo();
    QVector<QLabel*> Marcas;  // the nine round marks
    Temporizador* Timer1;     // moves the red mark to the right
    Temporizador* Timer2;     // brings it back to the first
    int Posicion() const { return m_pos; }

protected:
    void Cargar() override;

private:
    void Pintar(int i, bool activa);
    int m_pos = 0;
};

class zXML : public Ventana {
    Q_OBJECT
public:
    zXML();
    Tabs* Tab1;
    QPlainTextEdit* txtXML;
    QPlainTextEdit* rXML;
    QPushButton* cInCae;

private:
    void InCae();
};

}  // namespace orv
