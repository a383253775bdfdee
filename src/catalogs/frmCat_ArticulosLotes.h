#pragma once
// The article-batch editor, opened from the receipt batch window to create a
// batch on the spot. At a branch installation the batch is created on the
// central server first, under the id that server hands out, then stored
// locally under that same id.
#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class MaskedEdit;

class frmCat_ArticulosLotesData : public Ventana {
    Q_OBJECT
public:
    frmCat_ArticulosLotesData();

    QLineEdit* idLote = nullptr;
    QLineEdit* NUMERO_LOTE = nullptr;
    MaskedEdit* Fecha_Produccion = nullptr;
    MaskedEdit* Fecha_Vencimiento = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QLabel* LOL = nullptr;
    QLabel* IDARTICULOSRC = nullptr;
    QLabel* DescripcionSrc = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;
    QPushButton* btDocumentos = nullptr;

    void Grabar();

protected:
    void Cargar() override { m_preparar = true; }
    void Activar() override;
    void AlCerrar() override;

private:
    bool m_preparar = true;
    bool m_creado = false;  // the creation step gave the id that idLote holds
};

}  // namespace orv
