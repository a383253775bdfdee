#pragma once
// The stock of one presentation in the agency the user chooses (batches per
// warehouse with subtotals, goods in transit), and the reservations and the
// orders in transit behind those figures, on that agency's own server.
#include <QLabel>

#include "platform/ui/ventana.h"

namespace orv {

class DataCombo;
class Grid;
class ListView;

// The agency stock check, opened with F2 from the requisition's article
// picker.
class frmMov_RequisicionesExistencias : public Ventana {
    Q_OBJECT
public:
    frmMov_RequisicionesExistencias();

    void ConsultarExistencias();
    void VerReservas();
    void VerTransito();

    // The chosen agency's connection string; empty until an agency is chosen.
    QString CadenaAgencia;

    QLabel* IdPresentacion;
    QLabel* IdArticulo;
    DataCombo* IdAgencia;
    Grid* vsData;
    QLabel* lTransito;

protected:
    void Cargar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    QString producto() const;  // the picker's row as the lists title it
};

// Reservations of a presentation.
class frmCon_Reservas : public Ventana {
    Q_OBJECT
public:
    frmCon_Reservas();

    QLabel* cString;
    QLabel* Producto;
    ListView* lvData;

protected:
    void Activar() override;
    void AlCerrar() override;
};

// Purchase orders bringing a presentation.
class frmCon_ArtTransito : public Ventana {
    Q_OBJECT
public:
    frmCon_ArtTransito();

    QLabel* cString;
    Grid* vsTransito;

protected:
    void Activar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace orv
