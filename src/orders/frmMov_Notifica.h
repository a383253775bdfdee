#pragma once
// Order notification: while open, fetches the orders that wait for their
// PDF copy (Timer1) and renders the first one through the printed order
// into the program folder's "OC" (Timer2), one order per cycle. An order
// whose file cannot be written stays listed with its reason and is skipped
// while the window is open.
#include <QHash>

#include "platform/ui/ventana.h"

class QLabel;

namespace orv {

class ListView;
class Temporizador;

class frmMov_Notifica : public Ventana {
    Q_OBJECT
public:
    frmMov_Notifica();

    ListView* lvData = nullptr;
    Temporizador* Timer1 = nullptr;
    Temporizador* Timer2 = nullptr;
    QLabel* lblEstado = nullptr;

    // The two steps of the cycle (what each timer runs).
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    // Writes the order's PDF; the reason when no file was written.
    QString GenerarPdfOrden(const QString& firma, qint64 numero, const QString& signo, const QString& descripcion);

    QHash<QString, QString> m_omitidas;  // Numero -> reason, for this opening
};

}  // namespace orv
