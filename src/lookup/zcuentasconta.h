#pragma once
// zCuentasConta: the pick list of accounting accounts, numbers laid out in
// the installation's account mask. Its opener stays enabled while it is open.
#include <QLineEdit>

#include "platform/ui/controls/grid.h"
#include "platform/ui/ventana.h"

namespace orv {

class zCuentasConta : public Ventana {
public:
    zCuentasConta();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void CargarLista();
    void Elegir();

    QLineEdit* txtFiltro;
    Grid* vsData;
    QString m_filtro;  // the filter of the current query
};

}  // namespace orv
