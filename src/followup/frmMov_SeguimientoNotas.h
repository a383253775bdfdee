#pragma once
// The notes of one order: a running log of dated remarks, listed newest
// first as the server gives them, only ever added. The board writes the
// order's internal number into Tag and the order and supplier into OC and
// Proveedor. Reading mode shows the selected note and takes no key in the
// text box; "Nuevo" starts writing a note and "Grabar" stores it.
#include "platform/ui/ventana.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class ListView;

class frmMov_SeguimientoNotas : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientoNotas();

    QLabel* OC = nullptr;
    QLabel* Proveedor = nullptr;
    ListView* lvData = nullptr;
    QPlainTextEdit* Notas = nullptr;
    QPushButton* cNuevo = nullptr;
    QPushButton* cGrabar = nullptr;
    QPushButton* cSalir = nullptr;

    bool escribiendo() const { return m_escribiendo; }

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetNotas();
    void Nuevo();
    void Grabar();
    void Escribiendo(bool on);

    bool m_escribiendo = false;
};

}  // namespace orv
