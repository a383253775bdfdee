#pragma once
// The authorization history of one expense request (its id in Tag): who did
// what and when, with the subject and notes of each entry. The opener sets
// FormaOrigen to itself and stays usable; the history is read each time the
// window becomes active, so a new id written by the opener takes effect.
#include "platform/ui/ventana.h"

class QPlainTextEdit;

namespace orv {

class ListView;

class frmMov_SeguimientosGD_Log : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientosGD_Log();

    ListView* lvData = nullptr;
    QPlainTextEdit* Notas = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetLog();
    QPointer<Ventana> m_origen;
};

}  // namespace orv
