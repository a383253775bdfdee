#pragma once
// The annual quota alert: the article's quota, what the counted orders take
// of it (this one included) and what is left, on a colour that tells the level.
#include "platform/ui/ventana.h"

class QLabel;
class QPushButton;

namespace orv {

class frmMov_OCAlertaCuota : public Ventana {
public:
    frmMov_OCAlertaCuota();

    // Fills the labels and the colour for a quota and its consumption.
    void Preparar(double cuota, double consumida);
    // The line editor that waits for this alert, loaded and disabled, and
    // goes when the alert closes. Each open alert has its own.
    void Esperando(Ventana* linea);

    QLabel* lCuota = nullptr;
    QLabel* lConsumida = nullptr;
    QLabel* lDisponible = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void AlCerrar() override;

private:
    QPointer<Ventana> m_linea;
};

}  // namespace orv
