/*
 * Declares the grid picker whose size is kept per user in the INI file and whose chosen row, last
 * price included, fills the line editor as a new line.
 */
#pragma once
// The EAN picker of installation 23 (see frmMov_OcoArtCon.h).
#include "platform/ui/ventana.h"

class QLineEdit;

namespace orv {

class Grid;

class frmMov_OCoArtCon2 : public Ventana {
public:
    frmMov_OCoArtCon2();

    void BuscarArticulosEan();
    void SeleccionarArticulo();

    QLineEdit* Consulta = nullptr;
    Grid* vsData = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void reglaTamano();
    bool m_ajustando = false;
    bool m_cargado = false;
};

}  // namespace orv
