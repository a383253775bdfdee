#pragma once
// The receipt workbench "Ingresos a Bodega": the orders to receive in one of
// three modes (the window's Tag: "E" imports, "L" local purchases, "X"
// invoice only), the lines of the selected order and the splits of the
// selected line over lots and warehouses; "Grabar" records an import
// receipt, posts its movements and prints a receipt for each.
#include "platform/ui/ventana.h"

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace orv {

class ListView;

class frmMov_IngresosCon : public Ventana {
    Q_OBJECT
public:
    frmMov_IngresosCon();

    // Reads the orders of the mode filtered by Consulta, then the lines of
    // the first one (called by the invoice windows after an invoice).
    Q_INVOKABLE void GetEnc();
    // Reads the splits of the selected line (called by the lot window).
    Q_INVOKABLE void GetLot();
    // True when every line of the selected order is fully split.
    bool LotesCompletos();

    // The selected order's internal number; empty when there is none.
    QString NumeroSeleccionado() const;

    ListView* lvCab = nullptr;
    ListView* lvDet = nullptr;
    ListView* lvLotes = nullptr;
    ListView* lvIngresos = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetDetalle();
    void EliminarLote();
    void AbrirLotes();
    void Imprimir();
    void Grabar();
    void AbrirFactura(bool deshabilitar);
    bool PublicarMovimientos(int desde);

    QLineEdit* Consulta = nullptr;
    bool m_leida = false;
    // The recorded receipt whose movements lvIngresos holds, and the first
    // of them still to post after a refusal (-1: none pending).
    QString m_ingresoDe;
    int m_siguiente = -1;
};

}  // namespace orv
