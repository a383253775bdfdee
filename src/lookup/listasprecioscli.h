#pragma once
// frmCat_ListasPreciosCliNew: the article picker of the article-range boxes
// of the report dialogs, driven by TipoConsultaListas alone.
#include "lookup/comun.h"

namespace orv {

class frmCat_ListasPreciosCliNew : public VentanaLista {
public:
    frmCat_ListasPreciosCliNew();

protected:
    void Activar() override;
    void AlCerrar() override;
    void Buscar() override;
    void Elegir() override;
    void EscEnLista() override { close(); }

private:
    bool m_buscado = false;  // a search has run since the window was loaded
};

}  // namespace orv
