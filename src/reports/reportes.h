#pragma once
// The purchasing report windows: each collects its filters, builds the
// report's command and hands it to its layout, whose preview it shows
// without waiting. The imports report keeps its supplier set on the server,
// marked under the window's report id through the supplier selection.
#include <QLabel>

#include "platform/db/command.h"
#include "platform/ui/ventana.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv {

class DataCombo;
class DatePicker;
class ListView;

// Purchase orders by period, state, currency, type and supplier (CR0).
class frmRep_OrdenesCompra : public Ventana {
    Q_OBJECT
public:
    frmRep_OrdenesCompra();

    DatePicker* Inicial;
    DatePicker* Final;
    QLineEdit* idProveedor;
    QLabel* NomProv;
    QComboBox* cbEstado;
    QComboBox* cbMoneda;
    QComboBox* cbOrden;
    QComboBox* cbTipo;
    QPushButton* cImprimir;
    QPushButton* cSalida;

protected:
    void Cargar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    void ConsultarProveedor();
    void Imprimir();
};

// Orders arriving at a warehouse (CR2).
class frmRep_Arribos : public Ventana {
    Q_OBJECT
public:
    frmRep_Arribos();

    DatePicker* De;
    DatePicker* A;
    QCheckBox* chkNulos;
    DataCombo* IdBodega;
    QPushButton* cImprimir;
    QPushButton* cSalida;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void CargarBodegas();
    void Imprimir();
};

// Import-order lines of the marked suppliers (CR3).
class frmRep_Importaciones : public Ventana {
    Q_OBJECT
public:
    frmRep_Importaciones();

    QString IdReporte;
    QPushButton* cProveedores;
    QCheckBox* chkCFecha;
    DatePicker* fDel;
    DatePicker* fAl;
    QCheckBox* chkSinFecha;
    QComboBox* Agencia;
    QComboBox* Tipo;
    QPushButton* cImprimir;
    QPushButton* cSalida;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Imprimir();
};

// The suppliers of one imports report run: each tick is stored at once.
class frmSys_Proveedores : public Ventana {
    Q_OBJECT
public:
    frmSys_Proveedores();
    void CargarProveedores();

    QPushButton* cMTodos;
    QPushButton* cDTodos;
    ListView* lvData;
    QPushButton* cAceptar;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void Todos(const char* opcion);
    bool m_cargada = false;
    bool m_llenando = false;
};

// Articles of a code range not bought in a period (CR4).
class frmRep_SinComprar : public Ventana {
    Q_OBJECT
public:
    frmRep_SinComprar();

    DatePicker* Inicial;
    DatePicker* Final;
    QLineEdit* cInicial;
    QLineEdit* cFinal;
    QPushButton* cImprimir;
    QPushButton* cSalida;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void ElegirArticulo(int codigo);
    void Imprimir();
};

// Costed receipts of a period (CR5).
class frmRep_IngresosCosteados : public Ventana {
    Q_OBJECT
public:
    frmRep_IngresosCosteados();

    DatePicker* De;
    DatePicker* A;
    QPushButton* cImprimir;
    QPushButton* cSalida;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Imprimir();
};

}  // namespace orv
