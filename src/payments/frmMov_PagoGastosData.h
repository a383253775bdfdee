#pragma once
// The requests of one supplier in one currency waiting for authorization,
// each with a check box, the total of the ticked ones, and the other
// expenses of the selected request's order. The ticked requests are
// authorized as one batch or rejected with a reason; the selected one's
// history and purchase order can be seen. The opener writes the supplier
// (Proveedor: name, Tag id) and the currency (Moneda) before showing it;
// the list is read at the first activation.
#include "platform/ui/ventana.h"

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace orv {

class ListView;

class frmMov_PagoGastosData : public Ventana {
    Q_OBJECT
public:
    frmMov_PagoGastosData();

    QLabel* Proveedor = nullptr;
    QLabel* Moneda = nullptr;
    ListView* lvData = nullptr;
    ListView* lvGastos = nullptr;
    QLabel* lTotal = nullptr;
    QPushButton* cAutorizar = nullptr;
    QPushButton* cRechazar = nullptr;
    QPushButton* cLog = nullptr;
    QPushButton* cOc = nullptr;
    QPushButton* cSalida = nullptr;

    // The ticked requests and their total, in cents.
    int Marcados() const;
    qint64 TotalCentavos() const;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    // Columns of lvData: the item's text and its sub-items.
    enum Columna { kGasto = 0, kValor, kFecha, kUsuario, kOc, kProveedor, kFormaPago, kId, kNumero, kNt };

    void GetGastosProveedor();
    void GetGastosOrden();
    void AlMarcar(QTreeWidgetItem* item);
    void MostrarTotal();
    void Autorizar();
    void Rechazar();
    void ImprimirOrdenCompra();
    void AbrirLog();
    QTreeWidgetItem* FilaActual() const;

    bool m_cargado = false;
    QString m_motivo;
};

}  // namespace orv
