#pragma once
// "Pagos Cheque": pays one authorized expense by cheque. The payment issue
// list writes the expense into the window by name; the buyer chooses the
// paying account (its next cheque number shows), the custodian who hands
// the cheque over, the payee, the rate, the commission and the printer (an
// account with a cheque form and no printer chosen asks for one in the
// printer dialog before anything is posted). "Emitir" posts the payment
// pending into the accounting store under the next cheque number, records
// it in the company database ('H'), confirms the posting and, once both
// stand, prints the cheque with its voucher stub in the account's layout; a
// refused payment voids its cheque number.
#include <optional>

#include "payments/chequeimpresion.h"
#include "payments/pagobanco.h"

class QCheckBox;
class QComboBox;
class QPrinter;

namespace orv {

class frmMov_PagosCheque : public PagoBanco {
    Q_OBJECT
public:
    frmMov_PagosCheque();

    QLineEdit* Forma = nullptr;
    QLineEdit* aNombreDe = nullptr;
    QLineEdit* Comision_ = nullptr;  // the control "Comision"
    QLineEdit* Notas = nullptr;
    DataCombo* Custodio = nullptr;
    QPushButton* nCustodio = nullptr;
    QComboBox* Impresora = nullptr;
    QCheckBox* Negociable = nullptr;

protected:
    void Cargar() override;
    void AplicarCuentaBancaria() override;
    double Comision() const override;

private:
    void CargarCustodios();
    void CargarImpresoras();
    void SiguienteNumeroCheque();
    void AgregarCustodio();
    void Emitir();
    // Prints on the chosen printer: the combo's, or `elegida` from the
    // printer dialog.
    void ImprimirCheque(long idCuenta, const QDate& fecha, const QVector<conta::LineaPoliza>& lineas,
                        QPrinter* elegida);
};

}  // namespace orv
