#pragma once
// The purchase orders with an advance, for one currency: the order's value,
// advance percentage and amount, what was advanced, the balance and what is
// scheduled, with their totals kept at the bottom through any sort. A double
// click previews the order ("Orden Compra") or opens its payment schedule
// ("Programado"). Menu option CM8.
#include "platform/ui/ventana.h"

class QComboBox;

namespace orv {

class Grid;
class Toolbar;

class frmMov_OrdenesAnticipos : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesAnticipos();

    // Reads the orders of the chosen currency again; the schedule calls it
    // after each change.
    Q_INVOKABLE void GetAnticipos();

    Toolbar* Toolbar1 = nullptr;
    QComboBox* Moneda = nullptr;
    Grid* fg = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The columns of its grid.
    enum Col { kId = 1, kOC, kFecha, kFormaPago, kProveedor, kProducto, kValor, kPorcentaje, kAnticipo, kAnticipado,
               kSaldo, kProgramado, kColumnas };

    void Boton(const QString& key);
    void AgregarTotales();
    void QuitarTotales();
    void DobleClic();
    void ImprimirOrdenCompra();
    void ImprimirAnticipos();
    void Excel();
    QString IdMoneda() const;

    double m_valor = 0, m_anticipo = 0, m_anticipado = 0, m_saldo = 0, m_programado = 0;
};

}  // namespace orv
