#pragma once
// The expense request editor: a new request of the order that the expense
// list shows (the expense and the supplier chosen in their pick lists, the
// currency, the amount, the payment form, the payee and notes), stored at
// once. With NuevoRegistro 0 and a request's id in Tag it changes a stored
// request that is new or being changed.
#include "platform/ui/ventana.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class DataCombo;

class frmMov_SeguimientosGData : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientosGData();

    QLineEdit* IdGasto = nullptr;
    QLineEdit* IDPROVEEDOR = nullptr;
    QComboBox* cbMoneda = nullptr;
    DataCombo* TipoPago = nullptr;
    QLineEdit* Nombre = nullptr;
    QLineEdit* Valor = nullptr;
    QPlainTextEdit* Notas = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void AbrirConsulta(short codigo);
    void LeerGasto();
    void Grabar();

    bool m_nuevo = true;     // the mode it was opened in
    bool m_leido = false;    // modify mode: the request was read
    qint64 m_idTabla = 0;
};

}  // namespace orv
