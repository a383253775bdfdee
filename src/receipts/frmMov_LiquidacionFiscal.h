#pragma once
// "Liquidacion Bodega Fiscal": the bonded stock entries with the quantity
// to settle of each ("A Liquidar", proposed by the server, the only column
// the user edits); "Grabar" hands the settlement to the rates window of the
// apportionment, which sets the Tag to "E" once it has made the
// apportionment; closing then shows the apportionment list.
#include "platform/ui/ventana.h"

namespace orv {

class Grid;

class frmMov_LiquidacionFiscal : public Ventana {
    Q_OBJECT
public:
    frmMov_LiquidacionFiscal();

    void GetExistenciasFiscales();

    Grid* vsData = nullptr;

protected:
    void Cargar() override { GetExistenciasFiscales(); }
    void AlCerrar() override;

private:
    // The columns of its grid.
    enum Col { cIdTabla = 1, cExistencia = 7, cLiquidar = 8 };

    void Grabar();
};

}  // namespace orv
