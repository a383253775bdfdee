#pragma once
// Purchase terms (Incoterms): the list and its editor.
#include "catalogs/catalogo.h"

namespace orv {

class frmCat_TCCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_TCCon();
};

class frmCat_TCData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_TCData();

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

}  // namespace orv
