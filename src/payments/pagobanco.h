#pragma once
// The shape that the cheque and transfer payments share: the expense that
// the payment issue list writes into the window by name (the window's Tag is
// the expense id), the paying company bank account, the rate and the amount
// in the account's currency (the rate is 1 when the account and the expense
// share a currency), the checks of the ledger accounts, and the payment told
// to the accounting store and the company database in the order of
// payments/pagoconta.h: posted pending, recorded, then confirmed or void.
#include <QDate>
#include <QTime>
#include <optional>

#include "payments/conta.h"
#include "payments/pagoconta.h"
#include "platform/db/command.h"
#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class DataCombo;

class PagoBanco : public Ventana {
    Q_OBJECT
public:
    PagoBanco(const QString& clase, const QString& caption, bool conComision);

    QLineEdit* Gasto = nullptr;
    QLineEdit* Proveedor = nullptr;
    QLineEdit* Referencia = nullptr;
    QLineEdit* Moneda = nullptr;
    QLineEdit* Valor = nullptr;
    QLineEdit* Tasa = nullptr;
    QLineEdit* Monto = nullptr;
    QLineEdit* NumeroCheque = nullptr;
    DataCombo* Cuenta = nullptr;
    QLabel* MonBanco = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

    // The accounts of the last "Emitir" and their names in the chart.
    QString CuentaBancoConta, NombreCuentaBanco;
    QString CuentaComisionConta, NombreCuentaComision;
    QString CuentaGastoConta, NombreCuentaGasto;

protected:
    void Cargar() override;
    void AlCerrar() override;

    void CargarCuentasBancarias();
    virtual void AplicarCuentaBancaria();
    void SalirTasa();
    // Computes the amount; false (with its message) when no account is chosen.
    bool CalcularMonto();
    virtual double Comision() const { return 0; }
    bool MonedasDistintas() const;

    qint64 IdGasto() const;
    qint64 IdCuenta() const;
    QString CodigoBanco() const;
    double Numero(const QLineEdit* e) const;

    // The data of the posting that both payments read, checked in order;
    // nothing (with the message shown) when something is missing.
    struct Contable {
        QString grupo;
        QString proveedor;
    };
    std::optional<Contable> LeerContable(conta::Conta& c);
    // Checks that the chart holds an account; false with the message shown.
    bool CuentaEnCatalogo(conta::Conta& c, const QString& cuenta, QString& nombre, const QString& mensaje);

    // The posting of the payment, the lines balanced against the bank.
    conta::PagoBancario Pago(const Contable& d, const QString& documento, const QDate& fecha) const;

    // The expense as the user knows it: its name and purchase order.
    QString DescripcionGasto() const;

    // Posts the payment and records it (pagos::PagarEnBanco) and tells the
    // user how it ended unless the company database recorded it whole.
    pagos::Resultado Pagar(conta::Conta& c, pagos::PagoEnBanco p);
    // The company database recorded the payment.
    static bool Registrado(const pagos::Resultado& r);

    int m_filaCuenta = -1;
    bool m_conComision;
};

}  // namespace orv
