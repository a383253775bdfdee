#pragma once
// "Validacion de Compras Locales": the local purchase orders awaiting
// validation, with their supplier invoice. Enter or a double click opens the
// current order in the validation window of the installation's variant.
#include <QElapsedTimer>

#include "platform/ui/ventana.h"

namespace orv {

class Grid;

class frmMov_OLOValidaCon : public Ventana {
    Q_OBJECT
public:
    frmMov_OLOValidaCon();

    // Reads the orders awaiting validation (called by the validation windows
    // after a validation or a rejection).
    Q_INVOKABLE void GetOLO();

    Grid* vsData = nullptr;

protected:
    void Cargar() override { GetOLO(); }
    void AlCerrar() override;

private:
    void AbrirOrden();
    bool BuscarAlEscribir(QKeyEvent* e);

    QElapsedTimer m_tecleo;
    QString m_buscado;
};

}  // namespace orv
