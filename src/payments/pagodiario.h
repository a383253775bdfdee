#pragma once
// The shape that the credit and petty-cash payments share: the expense that
// the payment issue list writes into the window by name (the window's Tag is
// the expense id), the rate and the total, and "Emitir": the company
// database tells the ledger accounts, the voucher group and the voucher
// amount the payment will carry ('C'); the window posts the ledger voucher
// pending into the accounting store under the group's next number for the
// month, the company database records the payment ('J' or 'G') and keeps
// the voucher number ('I'), and the voucher is confirmed (or voided when
// the payment is refused), in the order of payments/pagoconta.h.
#include <QString>

#include "payments/conta.h"
#include "platform/db/command.h"

#include "platform/ui/ventana.h"

class QLineEdit;
class QPushButton;

namespace orv {

class PagoDiario : public Ventana {
    Q_OBJECT
public:
    QLineEdit* Gasto = nullptr;
    QLineEdit* Proveedor = nullptr;
    QLineEdit* Referencia = nullptr;
    QLineEdit* Moneda = nullptr;
    QLineEdit* Valor = nullptr;
    QLineEdit* Tasa = nullptr;
    QLineEdit* Total = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    // `cuentaPago` is the answer's column of the paying account and
    // `sinCuentaPago` the message when the answer leaves it empty.
    PagoDiario(const QString& clase, const QString& caption, const char* cuentaPago, const QString& sinCuentaPago);

    void AlCerrar() override;

    // Places a caption and its control on the next row of the form.
    void Fila(const QString& caption, QWidget* control, int ancho);
    // Puts the buttons under the last row and fixes the window's size.
    void Terminar();

    // The rate read 0 becomes "1.00"; the total is value x rate.
    void RevisarTasa();
    // What the payment sends besides the rate: false (with its message)
    // when something is missing.
    virtual bool Completo() { return true; }
    // The command that records the payment, and the one that reads the
    // voucher it will carry.
    virtual Command Registro() const = 0;
    virtual Command Vista() const = 0;
    // The option of ruxSetSeguimientos that records the payment.
    virtual QString Opcion() const = 0;
    void Cargar() override;
    void Emitir();
    // Posts the voucher and records the payment; false when an account is
    // missing (with its message) or the payment did not go through.
    bool ContabilizarPago(conta::Conta& c, const QString& cuentaPago, const QString& cuentaGasto, const QString& grupo,
                          double monto);

    qint64 IdGasto() const;
    double TasaPago() const;

    int m_y = 120;

private:
    QString m_columnaCuentaPago;
    QString m_sinCuentaPago;
};

}  // namespace orv
