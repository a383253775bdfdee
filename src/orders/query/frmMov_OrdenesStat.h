#pragma once
// The purchase-status history of an order, each entry painted in its
// status's colour, and the window that records the next status.
#include "platform/ui/ventana.h"

class QPlainTextEdit;
class QLabel;

namespace orv {

class Grid;

class frmMov_OrdenesStat : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesStat();
    Grid* grilla() const { return vsData; }

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void GetHistorial();
    void MostrarNotas();

    QLabel* OC = nullptr;
    QLabel* Proveedor = nullptr;
    Grid* vsData = nullptr;
    QPlainTextEdit* Notas = nullptr;
};

class frmMov_OrdenesStatNew : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesStatNew();
    Grid* grilla() const { return vsData; }

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Grabar();

    Grid* vsData = nullptr;
    QPlainTextEdit* Observaciones = nullptr;
    bool m_hayStatus = false;
};

}  // namespace orv
