#pragma once
// The order verifier: the lines of one order with their totals, where the
// buyer corrects a quantity or a price in place and hands the list to the
// spreadsheet.
#include "platform/ui/ventana.h"

class QLabel;

namespace orv {

class Grid;

class frmMov_OrdenesVerifica : public Ventana {
public:
    frmMov_OrdenesVerifica();

    void GetTotales();
    void GetLineasVerificador();
    void ExportarExcel();

    QLabel* lSkus = nullptr;
    QLabel* lItems = nullptr;
    QLabel* lTotal = nullptr;
    Grid* vsData = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    void antesDeEditar(int fila, int col, bool& cancelar);
    void despuesDeEditar(int fila, int col);
    bool ordenEnProceso();

    double m_valorAnterior = 0;
};

}  // namespace orv
