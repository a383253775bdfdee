#pragma once
// Payment terms with their payment structure (advance, against documents,
// credit and its days): the list and its editor.
#include "catalogs/catalogo.h"

namespace orv {

class Grid;

class frmCat_TPCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_TPCon();

protected:
    void PasarFila(Ventana* editor, QTreeWidgetItem* fila) override;
};

class frmCat_TPData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_TPData();
    ~frmCat_TPData() override;

    Grid* vsData = nullptr;

    // The stored structure of the term opened for modification, written
    // into the grid.
    void PonerEstructura(double adv, double cad, double cre, double dias);
    // True when the three percentages total 100 exactly (in hundredths);
    // otherwise says the structure will not be stored.
    bool ValidarDivision();

protected:
    void Cargar() override;
    QList<Validacion> Validaciones() override;
    Command Escritura() override;

private:
    void AntesDeEditar(int fila, int col, bool& cancelar);
    void DespuesDeEditar(int fila, int col);
    qint64 Centesimas(int fila, int col) const;
    double m_original[4] = {0, 0, 0, 0};  // the structure the term had when opened
};

}  // namespace orv
