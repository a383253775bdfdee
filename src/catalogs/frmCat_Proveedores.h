#pragma once
// Suppliers: the list found by name (read on search) and the editor of one
// supplier with its tabs of address, contact, accounts, bank lines, default
// expenses and electronic-invoice data. At a branch installation the
// supplier is written to the central server first, under the code it hands
// out.
#include "catalogs/catalogo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace orv {

class DataCombo;
class ListView;
class MaskedEdit;
class Tabs;

class frmCat_ProveedoresNCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_ProveedoresNCon();

    // Runs the search with the text the box holds now.
    Q_INVOKABLE void GetProvCat() { Leer(); }
    void ModificarProveedor();
    void ConsultarProveedor();

protected:
    void Accion(const QString& clave) override;
    void PasarFila(Ventana* editor, QTreeWidgetItem* fila) override;

private:
    bool m_consulta = false;
};

class frmCat_ProveedoresNData : public Ventana {
    Q_OBJECT
public:
    frmCat_ProveedoresNData();

    // Reads the supplier's default expenses again (the expense pick list
    // calls it by name after it adds one).
    Q_INVOKABLE void getGastosProv();

    QLineEdit* IDPROVEEDOR = nullptr;
    QLineEdit* NOMBRE = nullptr;
    QLineEdit* RazonSocial = nullptr;
    QCheckBox* Activo = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;
    Tabs* SSTab1 = nullptr;
    DataCombo* TipoProveedor = nullptr;
    MaskedEdit* CuentaPagos = nullptr;
    MaskedEdit* CuentaAnticipos = nullptr;
    QLabel* lblCuentaPagos = nullptr;
    QLabel* lblCuentaAnticipos = nullptr;
    QCheckBox* chkRetenedor = nullptr;
    QCheckBox* chkISR = nullptr;
    QCheckBox* chkPC = nullptr;
    // Bank lines.
    QPushButton* cNuevo = nullptr;
    QPushButton* cModificar = nullptr;
    QPushButton* cEliminar = nullptr;
    QWidget* fList = nullptr;
    QWidget* fData = nullptr;
    ListView* lvData = nullptr;
    QLineEdit* Banco = nullptr;
    QLineEdit* Cuenta = nullptr;
    QLineEdit* NombreCuenta = nullptr;
    QPlainTextEdit* Detalle = nullptr;
    QPushButton* cGrabar = nullptr;
    QPushButton* cCancelar = nullptr;
    // Default expenses.
    ListView* lvGastos = nullptr;
    QPushButton* cGastosAdd = nullptr;
    QPushButton* cGastosDel = nullptr;
    QLabel* IdUsuarioCrea = nullptr;
    QLabel* FechaCrea = nullptr;
    QLabel* IdUsuarioModifica = nullptr;
    QLabel* FechaModifica = nullptr;

    void Grabar();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    QLineEdit* Texto(const QString& nombre) const;
    void GetProveedor();
    void GetCuentasBancarias();
    void AgregarBanco();
    void ModificarBanco();
    void GrabarBanco();
    void EliminarBanco();
    void AgregarGasto();
    void EliminarGasto();
    void AbrirConsulta(const QString& lista, short tipo, const QString& modo, QWidget* destino, QWidget* destino2);
    Command Escritura(const QString& opcion) const;

    bool m_cargado = false;
    int m_modoBanco = -1;          // -1 a new bank line, 0 the selected one changes
    QString m_fax;                 // the fax that the read found (no box shows it)
    bool m_codigoPedido = false;   // a new supplier's code was handed out already
    bool m_centralGrabado = false; // at a branch, the central server holds the new supplier
};

}  // namespace orv
