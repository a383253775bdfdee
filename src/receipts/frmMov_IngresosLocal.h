#pragma once
// The supplier invoice of a local receipt ("Ingreso Local"): the order in
// the Tag, its number, supplier, currency and total; the invoice's series,
// number and date typed by the user; "Grabar" records the invoice and the
// local receipt, refreshes the receipt workbench and closes. The variant
// frmMov_IngresosLocalCxC also takes the document type and the due date.
#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class DataCombo;
class MaskedEdit;

class FacturaLocal : public Ventana {
    Q_OBJECT
public:
    FacturaLocal(const QString& clase, bool conDocumento);

    // Reads the order's header and puts the focus in the series.
    void GetOrden();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void Grabar();
    bool Verificar();
    // The invoice number typed: an exact whole number, 0 when empty.
    qint64 NumeroTecleado() const;

    const bool m_conDocumento;
    QLineEdit* Numero = nullptr;
    QLineEdit* Proveedor = nullptr;
    QLineEdit* IdMoneda = nullptr;
    QLineEdit* Total = nullptr;
    QLineEdit* SerieFactura = nullptr;
    QLineEdit* NumeroFactura = nullptr;
    MaskedEdit* FechaFactura = nullptr;
    MaskedEdit* Vence = nullptr;
    DataCombo* IdDocGasto = nullptr;
};

class frmMov_IngresosLocal : public FacturaLocal {
    Q_OBJECT
public:
    frmMov_IngresosLocal() : FacturaLocal(QStringLiteral("frmMov_IngresosLocal"), false) {}
};

class frmMov_IngresosLocalCxC : public FacturaLocal {
    Q_OBJECT
public:
    frmMov_IngresosLocalCxC() : FacturaLocal(QStringLiteral("frmMov_IngresosLocalCxC"), true) {}
};

}  // namespace orv
