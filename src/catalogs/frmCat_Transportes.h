#pragma once
// Carriers: the list read on every activation with its delete, the carrier
// editor with its coverage boxes and its agencies tab, and the small editors
// of an agency and of an agency's contact.
#include <QCheckBox>

#include "catalogs/catalogo.h"

class QLineEdit;
class QPushButton;

namespace orv {

class Tabs;

class frmCat_TransportesCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_TransportesCon();

protected:
    void Eliminar() override;
};

class frmCat_TransportesData : public Ventana {
    Q_OBJECT
public:
    frmCat_TransportesData();

    Tabs* cTab = nullptr;
    QLineEdit* IdTransporte = nullptr;
    QLineEdit* Nombre = nullptr;
    QLineEdit* WebSite = nullptr;
    QLineEdit* eMail = nullptr;
    QCheckBox* Tipo[3] = {};
    ListView* lvAgencias = nullptr;
    ListView* lvContactos = nullptr;
    QPushButton* NuevaAgencia = nullptr;
    QPushButton* EditarAgencia = nullptr;
    QPushButton* EliminarAgencia = nullptr;
    QPushButton* NuevoContacto = nullptr;
    QPushButton* EditarContacto = nullptr;
    QPushButton* EliminarContacto = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

    // The carrier's agencies, then the contacts of the selected one.
    Q_INVOKABLE void GetAgencias();
    // The contacts of the agency selected in lvAgencias.
    Q_INVOKABLE void GetContactos();
    // The id of the selected agency (the hidden first column); empty without agencies.
    QString AgenciaSeleccionada() const;

    void Grabar();
    void LimpiarCampos();

protected:
    void Activar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    void LeerEncabezado();
    QString Cobertura() const;
    void AbrirAgencia(bool nueva);
    void AbrirContacto(bool nuevo);
    bool m_leido = false;
};

// An agency of the carrier being edited: the window's Tag is its mode
// ("N" new, anything else modify), the Tag of `Agencia` the agency's id.
class frmCat_TransportesAg : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_TransportesAg();

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

// A contact of the agency selected in the carrier editor: the window's Tag
// is its mode, the Tag of `Contacto` the contact's id.
class frmCat_TransportesCN : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_TransportesCN();

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

}  // namespace orv
