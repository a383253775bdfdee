#pragma once
// frmConsultas: the pick list whose lookup code (TipoConsulta) is the whole
// hand-over. The code fixes the caption, the columns, the search, the window
// and controls that receive the choice and the window given back at closing.
#include "lookup/comun.h"

namespace orv {

class frmConsultas : public VentanaLista {
public:
    frmConsultas();
    void BuscarConsulta();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
    void Buscar() override { BuscarConsulta(); }
    void Elegir() override;
    void EscEnLista() override;
};

}  // namespace orv
