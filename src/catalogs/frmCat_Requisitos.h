#pragma once
// Purchase requirements (Spanish and English text): the list and its editor.
#include "catalogs/catalogo.h"

namespace orv {

class frmCat_RequisitosCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_RequisitosCon();
};

class frmCat_RequisitosData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_RequisitosData();

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

}  // namespace orv
