#pragma once
// Purchase statuses: the list painted in each status's colour and the
// editor with its colour box.
#include "catalogs/catalogo.h"
#include "catalogs/listagrilla.h"

class QLabel;

namespace orv {

class frmCat_StatusCon : public ListaGrilla {
    Q_OBJECT
public:
    frmCat_StatusCon();

    // The grid read again, each row painted in its status's colour.
    void GetStatus();

protected:
    void Activar() override { GetStatus(); }
    void AlCerrar() override;
    void Accion(const QString& clave) override;
};

class frmCat_StatusData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_StatusData();

    QLabel* Color = nullptr;

    // The colour box's colour as a Windows colour number.
    long ColorActual() const { return m_color; }
    void PonerColor(long color);
    // The colour dialog: a confirmed colour replaces the box's, a cancel keeps it.
    void ElegirColorEstado();

protected:
    void Activar() override;
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
    bool Escribir(const Command& c, Recordset& respuesta) override;
    void LimpiarCampos() override;

private:
    long m_color = 0xFFFFFF;
};

}  // namespace orv
