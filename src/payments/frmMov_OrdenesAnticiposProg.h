#pragma once
// The payment schedule of one order's advance: dated amounts with payment
// instructions that together stay within the order's balance still to
// advance. Opened from the orders with advances, which fills the labels and
// puts the order number in the Tag; each change is stored at once and the
// opener's list is read again.
#include "platform/ui/ventana.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class DatePicker;
class ListView;

class frmMov_OrdenesAnticiposProg : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesAnticiposProg();

    QLabel *Proveedor = nullptr, *OC = nullptr, *Producto = nullptr;
    QLabel *Valor = nullptr, *Por = nullptr, *MontoAnticipar = nullptr, *MontoAnticipado = nullptr,
           *Saldo = nullptr, *Programado = nullptr;
    QFrame* fList = nullptr;
    QFrame* fData = nullptr;
    ListView* lvData = nullptr;
    DatePicker* Fecha = nullptr;
    QLineEdit* Monto = nullptr;
    QLineEdit* Porcentaje = nullptr;
    QPlainTextEdit* Instrucciones = nullptr;
    QPushButton *cGrabar = nullptr, *cCancelar = nullptr;
    QPushButton *cNuevo = nullptr, *cModificar = nullptr, *cEliminar = nullptr, *cRegresar = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetProgramacion();
    void Agregar();
    void Modificar();
    void Grabar();
    void Eliminar();
    void MostrarDatos(bool datos);
    void ValidarMonto();
    // The room left: balance minus what is scheduled, plus the amount of the
    // line being changed.
    double Limite() const;
    void AvisarOrigen();

    double m_montoLinea = 0;  // the amount of the line being changed
    QString m_idLinea;        // and its id
};

// The lines of one order (its number in the Tag), read only.
class frmMov_OrdenesAnticiposCon : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesAnticiposCon();
    ListView* lvData = nullptr;
    QPushButton* cRegresar = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;
};

}  // namespace orv
