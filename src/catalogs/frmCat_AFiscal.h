#pragma once
// Bonded warehouses: an older-style list with a newer editor (Error answer,
// audit block).
#include "catalogs/catalogo.h"

namespace orv {

class frmCat_AFiscalCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_AFiscalCon();

    // Empties the list and reads every warehouse again.
    Q_INVOKABLE void GetAFiscal() { Leer(); }
};

class frmCat_AFiscalData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_AFiscalData();

    void GetAFiscalData();

protected:
    void Cargar() override;
    void LeerRegistro() override { GetAFiscalData(); }
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

}  // namespace orv
