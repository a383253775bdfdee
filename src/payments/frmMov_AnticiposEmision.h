#pragma once
// The issue of scheduled advances, for one currency: each schedule line due
// gets its supplier account to credit and company account to debit (account
// window) and a reference; the ticked lines with both accounts are issued and
// their transfer letters printed on the chosen printer. Menu option CM9.
#include "platform/ui/ventana.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class Grid;
class ListView;

class frmMov_AnticiposEmision : public Ventana {
    Q_OBJECT
public:
    frmMov_AnticiposEmision();

    // The account window's choice for a schedule line: "A" the supplier's
    // account to credit, "D" the company's to debit.
    void CuentaElegida(const QString& tipo, qint64 idLinea, const QString& id, const QString& cuenta);
    QString IdMoneda() const;
    bool cerrando() const { return m_cerrando; }

    QComboBox* Moneda = nullptr;
    QLabel* lTotal = nullptr;
    Grid* vsData = nullptr;
    QLineEdit* Tasa = nullptr;
    QComboBox* Impresora = nullptr;
    QPushButton* cLlamadas = nullptr;
    QPushButton* cRegresar = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    // The columns of its grid.
    enum Col { kIdTabla = 1, kMarca, kFecha, kAutoriza, kIdProveedor, kProveedor, kOC, kMoneda, kMonto, kIdAcreditar,
               kAcreditar, kIdDebitar, kDebitar, kReferencia, kColumnas };

    void GetAnticiposProgramados();
    void CargarImpresoras();
    void AntesDeEditar(int row, int col, bool& cancel);
    void DespuesDeEditar(int row, int col);
    void DobleClic();
    void Imprimir();
    // Posts an issued advance into the accounting store: the supplier's
    // advance account against the company bank account's ledger account.
    // Kept for the day the issue posts its advances; nothing calls it yet.
    void ContabilizarAnticipo(qint32 idAnticipo);

    double m_total = 0;
    bool m_cerrando = false;
};

// The accounts that a schedule line may use: the supplier's bank lines ("A")
// or the company accounts of the currency ("D").
class frmMov_AnticiposCuentas : public Ventana {
    Q_OBJECT
public:
    frmMov_AnticiposCuentas();
    ListView* lvData = nullptr;
    QLabel* IdLinea = nullptr;  // the schedule line the choice is for

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetCuentasAnticipo();
    void Elegir();
};

}  // namespace orv
