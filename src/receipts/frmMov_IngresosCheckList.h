#pragma once
// "Check List de Ingresos": registers the check list of the order selected
// in the receipt workbench (the caption of Numero) in a WMS warehouse, and
// prints it; a registered check list is printed again. Registering in
// another warehouse than the reference one asks the user to type back a
// six-digit code.
#include <functional>

#include "platform/ui/ventana.h"

class QLabel;

namespace orv {

class DataCombo;

class frmMov_IngresosCheckList : public Ventana {
    Q_OBJECT
public:
    frmMov_IngresosCheckList();

    // The source of the code's numbers (11 to 99); tests replace it.
    static std::function<int(int, int)> Sorteo;

    DataCombo* IdAlmacen = nullptr;
    int almacenReferencia() const { return m_referencia; }

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetCheckList();
    void GetAlmacenChk();
    void ElegirAlmacen(int fila);
    void Imprimir();
    void RegistrarCheckList();
    void ImprimirCheckList();
    QString ClaveIni() const;

    QLabel* Numero = nullptr;
    QLabel* OC = nullptr;
    QLabel* Proveedor = nullptr;
    QLabel* IdChk = nullptr;
    QString m_recordado;         // the user's remembered warehouse
    qint64 m_registrado = 0;     // the warehouse of the registered check list
    QString m_almacenRegistrado;
    int m_referencia = 0;        // the reference warehouse
    bool m_continuar = false;
};

}  // namespace orv
