#pragma once
// Customs brokers: the list read on search, the broker editor saved in two
// steps (the insert keeps it open with the contacts tab) and the contact
// editor.
#include "catalogs/catalogo.h"

class QLabel;

namespace orv {

class Grid;
class Tabs;

class frmCat_GestorAduanalCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_GestorAduanalCon();

    // Runs the search with the text of Consulta.
    Q_INVOKABLE void GetDataGestor() { Leer(); }
};

class frmCat_GestorAduanalData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_GestorAduanalData();

    Tabs* SSTab1 = nullptr;
    Grid* vsData = nullptr;
    QPushButton* cAdd = nullptr;
    QPushButton* cMod = nullptr;
    QPushButton* cDel = nullptr;

    // Reads the broker's contacts into the grid again.
    Q_INVOKABLE void GetCCGAC();

protected:
    void Cargar() override;
    void LeerRegistro() override;
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
    void QuedarModificando(const Recordset& respuesta) override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    bool FilaElegida() const;
    void Agregar();
    void Modificar();
    void Eliminar();
    bool m_insertado = false;  // holds the broker its first save stored
};

class frmCat_GestorAduanalCto : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_GestorAduanalCto();

    QLabel* Param1 = nullptr;  // "N" new contact, "M" modify

protected:
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

}  // namespace orv
