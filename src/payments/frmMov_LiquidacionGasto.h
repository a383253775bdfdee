#pragma once
// The settlement of a supplier's document against the expenses already paid
// to it: the document's type, date, series, number and value, the VAT it
// holds and the withholdings that apply to the supplier, the value spread
// over the paid expenses, and what is left as change to deposit or as an
// account payable. Menu option CM11.
#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class DataCombo;
class Grid;
class MaskedEdit;

class frmMov_LiquidacionGasto : public Ventana {
    Q_OBJECT
public:
    frmMov_LiquidacionGasto();

    DataCombo* Proveedores = nullptr;
    DataCombo* Documentos = nullptr;
    MaskedEdit* Fecha = nullptr;
    QLineEdit *Serie = nullptr, *Numero = nullptr, *Valor = nullptr;
    QLineEdit *Iva = nullptr, *RIva = nullptr, *RIsr = nullptr;
    QLineEdit *Liquidar = nullptr, *CxP = nullptr, *Cambio = nullptr;
    QLineEdit* Deposito = nullptr;
    DataCombo* Cuenta = nullptr;
    QLabel* cIva = nullptr;  // caption: the document's VAT flag; Tag: the supplier's accounting code
    Grid* vsData = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    // The columns of its grid.
    enum Col { kIdTabla = 1, kOC, kGasto, kRef, kEmisor, kCustodio, kValor, kTasa, kTotal, kALiquidar, kDiferencia,
               kColumnas };

    void CargarProveedores();
    void CargarDocumentos();
    void CargarCuentasBancarias();
    void GetPagosProveedor();
    void ValidarValor();
    void CalcularImpuestos();
    void CalcularSaldos();
    void AntesDeEditar(int row, int col, bool& cancel);
    void DespuesDeEditar(int row, int col);
    void Grabar();
};

}  // namespace orv
