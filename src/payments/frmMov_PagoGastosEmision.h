#pragma once
// The authorized expenses waiting to be paid, filtered by supplier, currency
// and payment form. A double click hands the expense to the payment window
// that its handling code names, by writing into that window's controls; the
// list reads its expenses again when it becomes active.
#include "platform/ui/ventana.h"

class QPushButton;
class QTreeWidgetItem;

namespace orv {

class DataCombo;
class ListView;

class frmMov_PagoGastosEmision : public Ventana {
    Q_OBJECT
public:
    frmMov_PagoGastosEmision();

    DataCombo* Proveedores = nullptr;
    DataCombo* Moneda = nullptr;
    DataCombo* Pago = nullptr;
    ListView* lvData = nullptr;
    QPushButton* cSalida = nullptr;

    // The payment window of a handling code ("Cc", "Ch", "Cx", "Ck", "Tf",
    // "Cr", letter case included); empty for any other code.
    static QString VentanaDePago(const QString& manejo);

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    // Columns of lvData: the item's text (the id) and its sub-items.
    enum Columna { kId = 0, kProveedor, kGasto, kMonto, kMoneda, kReferencia, kFormaPago, kManejo, kANombreDe, kIdMoneda };

    void CargarProveedores();
    void CargarMonedasFiltro();
    void CargarTiposPago();
    void GetPagos();
    void AbrirPago();
    void OcultarColumnas();
};

}  // namespace orv
