#pragma once
// zConsultas2: a pick list with its results in a grid of up to five data
// columns. It sets itself up again every time it becomes the active window.
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/controls/grid.h"
#include "platform/ui/ventana.h"

namespace orv {

class zConsultas2 : public Ventana {
public:
    zConsultas2();
    void BuscarConsulta();
    void DevolverSeleccion();

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    bool ModoDeRetorno() const;

    QLineEdit* Consulta;
    Grid* vsData;
    QLabel* Param1;
    QLabel* Param2;
    QStringList m_campos;  // the result field of each used column, from column 1
    int m_codigo = 0;      // the code whose set-up ran (0: none)
};

}  // namespace orv
