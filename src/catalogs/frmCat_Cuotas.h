#pragma once
// Article quotas: the list, the editor with the order types, and the
// articles under a quota.
#include "catalogs/catalogo.h"
#include "catalogs/listagrilla.h"

class QCheckBox;

namespace orv {

class frmCat_ArticulosCuotasCon : public ListaGrilla {
    Q_OBJECT
public:
    frmCat_ArticulosCuotasCon();

    // Reads every quota again.
    Q_INVOKABLE void getCuotas();

protected:
    void Cargar() override { getCuotas(); }
    void AlCerrar() override;
    void Accion(const QString& clave) override;

private:
    void ModificarCuota();
};

class frmCat_ArticulosCuotasData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_ArticulosCuotasData();

    QCheckBox* chkOrden[3] = {};
    QCheckBox* Estado = nullptr;

    void GetCuota();
    // The checked order types, in the order I, E, L, joined with ",".
    QString TiposOrden() const;

protected:
    void LeerRegistro() override { GetCuota(); }
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

class frmCat_ArticulosCuotasArt : public ListaGrilla {
    Q_OBJECT
public:
    frmCat_ArticulosCuotasArt();

    void GetArticulosCuota();

protected:
    void Activar() override { GetArticulosCuota(); }
    void AlCerrar() override;
    void Accion(const QString& clave) override;
};

}  // namespace orv
