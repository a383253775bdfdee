#pragma once
// The follow-up documents of one order: each document of a purchase
// document type with up to three identifiers and its date. The opener fills
// OC (the order's internal number in its Tag), Fecha and Proveedor. One type
// is the supplier's invoice (IdDocumentoFactura, read with the list): its
// editor posts the import invoice into the accounting store first.
#include "platform/ui/ventana.h"

class QLabel;
class QPushButton;

namespace orv {

class ListView;

// The purchase document type that is the supplier's invoice, set each time
// the documents list reloads.
inline int IdDocumentoFactura = 0;

class frmMov_SeguimientoDocumentos : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientoDocumentos();

    Q_INVOKABLE void GetDocumentos();

    QLabel* OC = nullptr;
    QLabel* Fecha = nullptr;
    QLabel* Proveedor = nullptr;
    ListView* lvDocs = nullptr;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void Nuevo();
    void Eliminar();
};

}  // namespace orv
