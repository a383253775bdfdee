#pragma once
// The article pickers of a new order line: by article and presentation
// (frmMov_OcoArtCon) or, at installation 23, one search over presentations
// by bar code with the last price (frmMov_OCoArtCon2). Both hand the chosen
// presentation to the line editor.
#include "platform/ui/ventana.h"

class QLineEdit;

namespace orv {

class Grid;
class ListView;

class frmMov_OcoArtCon : public Ventana {
public:
    frmMov_OcoArtCon();

    void BuscarArticulos();
    void BuscarPorProveedor();
    void GetPresentaciones();

    QLineEdit* Articulo = nullptr;
    ListView* lvArticulos = nullptr;
    ListView* lvPresentaciones = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void abrirLinea();
};

}  // namespace orv
