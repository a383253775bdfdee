#pragma once
// Purchase document types: the list and its editor.
#include "catalogs/catalogo.h"

namespace orv {

class frmCat_DocumentosCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_DocumentosCon();
};

class frmCat_DocumentosData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_DocumentosData();

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
    // Another type: only the description is emptied; the code box keeps its placeholder.
    void LimpiarCampos() override;
};

}  // namespace orv
