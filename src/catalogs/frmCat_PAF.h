#pragma once
// Ports, airports and borders: an older-style list read on load and after a
// save, and its editor with the country lookup and the type buttons.
#include "catalogs/catalogo.h"

class QRadioButton;

namespace orv {

class frmCat_PAFCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_PAFCon();

    // Empties the list and reads every place again.
    Q_INVOKABLE void GetPAF();

protected:
    void Cargar() override;

private:
    void PalabrasTipo();
};

class frmCat_PAFData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_PAFData();

    QRadioButton* oTipo[3] = {};
    QLineEdit* IdPais = nullptr;

protected:
    void LeerRegistro() override;
    QList<Validacion> Validaciones() override;
    Command Escritura() override;

private:
    QString TipoElegido() const;
};

}  // namespace orv
