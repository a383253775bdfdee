#pragma once
// The order line editor: tariff heading, supplier's code and description,
// quantity and price of one line. Enter in the price stores the line at once
// (a new line or a change) and then checks the article's annual quota.
#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class frmMov_OcoArtData : public Ventana {
public:
    frmMov_OcoArtData();

    // Hides the tariff-heading row (installation 23 and the EAN picker).
    void OcultarArancel();
    // Stores the line (Enter in the price).
    void GrabarLinea();

    QLabel* IdArticulo = nullptr;
    QLineEdit* Descripcion = nullptr;
    QLineEdit* Presentacion = nullptr;
    QLabel* lblArancel = nullptr;
    QLineEdit* IdArancel = nullptr;
    QPushButton* cNuevoArancel = nullptr;
    QLineEdit* CODIGO_PROVEEDOR = nullptr;
    QLineEdit* DESCRIPCION_PROVEEDOR = nullptr;
    QLineEdit* Cantidad = nullptr;
    QLineEdit* Precio = nullptr;

protected:
    void Activar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;
    void AlCerrar() override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Regreso { Editor, Picker, Nada };
    void abandonar();
    void abrirConsultaArancel();
    void nuevoArancel();
    bool VerificarCuota(bool nueva, qint64 numero, qint64 id);

    Regreso m_regreso = Regreso::Editor;
    bool m_enfocado = false;
};

}  // namespace orv
