#pragma once
// zConsultas: the pick list of the purchasing catalogs. The lookup code
// (TipoConsulta) fixes caption, columns and search; the mode (ModoConsulta)
// what a choice does: "TAG" and "TXT" hand the choice back to ControlDestino
// (and ControlDestino2); the writing modes store it on the opener's behalf
// and then write into the opener's controls by name.
#include "lookup/comun.h"

namespace orv {

class zConsultas : public VentanaLista {
public:
    zConsultas();
    void BuscarConsulta();

protected:
    void Cargar() override;
    void AlCerrar() override;
    void Buscar() override { BuscarConsulta(); }
    void Elegir() override;

private:
    void GuardarSeguimiento(QTreeWidgetItem* item);
    bool ModoEscritura(QTreeWidgetItem* item);
};

}  // namespace orv
