#pragma once
// Validation of a local purchase order (the order's number in the Tag): each
// activation reads the header and the receipt's movements, pre-costs the
// order on the server and shows its lines with stock, costs and prices; the
// buyer decides each final price (F2 on "Precio Final", F7 the current line,
// F8 every line keeps its current price), each stored at once; "Validar"
// applies the pre-costing and posts the movements one by one.
//   frmMov_OLOValidaData  in local currency (installation 23), with the
//                         payable when the installation asks for it;
//   frmMov_OLoValidaUSD   prices in USD after the banks' rate check, with
//                         "Rechazar" back to the receipt.
#include "platform/ui/ventana.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace orv {

class Grid;
class ListView;
class Toolbar;

class ValidacionLocal : public Ventana {
    Q_OBJECT
public:
    ValidacionLocal(const QString& clase, bool enDolares);

    Grid* vsData = nullptr;
    ListView* lvIngresos = nullptr;

protected:
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

    // The order's number, read from the Tag.
    qint64 Orden() const;
    void LeerMovimientos();
    // Pre-costs the order and reads its lines again; false (with the
    // message) when the rate reads 0.
    bool Prorratear();
    virtual void GetDetalle() = 0;
    // Fills the grid's rows from the lines' result, by the column names.
    void LlenarLineas();
    void Validar();
    // Reloads the list of orders and closes.
    void Terminar();

    QLineEdit* Numero = nullptr;
    QLineEdit* Proveedor = nullptr;
    QLineEdit* IdMoneda = nullptr;
    QLineEdit* Tasa = nullptr;
    const bool m_enDolares;
    // The last activation found the rate at 0: nothing was pre-costed.
    bool m_sinPrecosteo = false;
    // The first movement still to post in this activation.
    int m_desde = 0;
    // What this window's "Validar" already sent: the apply and the payable
    // go once per order, however often a refused movement makes the user
    // validate again.
    bool m_aplicado = false;
    bool m_enCuentaPorPagar = false;

private:
    void PrecioFinal(int fila, double precio);
    void CopiarPrecioActual(int fila);

    double m_previo = 0;
};

class frmMov_OLOValidaData : public ValidacionLocal {
    Q_OBJECT
public:
    frmMov_OLOValidaData();

protected:
    void Activar() override;
    void GetDetalle() override;

private:
    bool m_tasaFija = false;
};

class frmMov_OLoValidaUSD : public ValidacionLocal {
    Q_OBJECT
public:
    frmMov_OLoValidaUSD();

    Toolbar* Toolbar1 = nullptr;

protected:
    void Activar() override;
    void GetDetalle() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Rechazar();

    QLineEdit* TasaPrecio = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    QString m_monedaPrecio;
};

}  // namespace orv
