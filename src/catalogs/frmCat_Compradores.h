#pragma once
// Buyers: the list with its toolbar, the picker of a system user to make a
// buyer, the buyer's editor (filled by its opener) and the buyer's
// notification list.
#include <QCheckBox>

#include "catalogs/catalogo.h"

class QLabel;

namespace orv {

class Grid;

class frmCat_CompradoresCon : public Ventana {
    Q_OBJECT
public:
    frmCat_CompradoresCon();

    Toolbar* Toolbar1 = nullptr;
    Grid* vsData = nullptr;

    // Reads every buyer into the grid again.
    Q_INVOKABLE void GetCompradores();

protected:
    void Cargar() override { GetCompradores(); }
    void AlCerrar() override;

private:
    bool FilaComprador() const;
    void Nuevo();
    void ModificarComprador();
    void EliminarComprador();
    void MostrarNotificaciones();
};

class frmCat_CompradoresNew : public Ventana {
    Q_OBJECT
public:
    frmCat_CompradoresNew();

    Grid* vsData = nullptr;
    QLabel* Label1 = nullptr;

    void SeleccionarUsuario();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void GetUsuarios();
    bool m_elegido = false;
};

class frmCat_CompradoresData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_CompradoresData();

    QCheckBox* chkEstado = nullptr;

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

class frmCat_CompradoresNotificaciones : public Ventana {
    Q_OBJECT
public:
    frmCat_CompradoresNotificaciones();

    QLabel* Label1 = nullptr;
    QPushButton* cmdMas = nullptr;
    QPushButton* cmdMenos = nullptr;
    Grid* vsData = nullptr;

protected:
    void Activar() override { GetCorreos(); }
    void AlCerrar() override;

private:
    void GetCorreos();
    void Agregar();
    void Quitar();
};

}  // namespace orv
