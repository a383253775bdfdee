#pragma once
// The shape that the credit and petty-cash payments share: the expense that
// the payment issue list writes into the window by name (the window's Tag is
// the expense id), the rate and the total, and "Emitir": the company
// database records the payment ('J' or 'G') and answers the ledger
// accounts, the voucher group and the voucher amount; the window posts the
// ledger voucher into the accounting store under the group's next number
// for the month and the company database keeps the voucher number ('I'), in
// the order of payments/pagoconta.h.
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

    // The rate read 0 becomes "1.00"; the total is value x rate.
    void RevisarTasa();
    // What the payment sends besides the rate: false (with its message)
    // when something is missing.
    virtual bool Completo() { return true; }
    // The command that records the payment.
    virtual Command Registro() const = 0;
    // The option of ruxSetSeguimientos that records the payment.
    virtual QString Opcion() const = 0;
    void Emitir();
    // Records the payment and posts its voucher with what the company
    // database answered; tells the user how it ended. False when the window
    // stays open (the payment refused, or its outcome unknown).
    bool ContabilizarPago(conta::Conta& c);

    qint64 IdGasto() const;
    double TasaPago() const;

private:
    QString m_columnaCuentaPago;
    QString m_sinCuentaPago;
};

}  // namespace orv
