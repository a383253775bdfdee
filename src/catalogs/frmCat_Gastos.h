#pragma once
// Purchasing expenses: the list found by description (read on search, handed
// to a workbook with "Excel") and the editor of one expense with its
// account, group and purchase-book type; and the expense-group windows that
// no menu option opens.
#include "catalogs/catalogo.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orv {

class DataCombo;
class Grid;
class ListView;
class MaskedEdit;
class Toolbar;

class frmCat_GastosCon : public Ventana {
    Q_OBJECT
public:
    frmCat_GastosCon();

    // Runs the search with the text the box holds now.
    Q_INVOKABLE void GetDataGastosC();
    void ModificarGasto();
    void ExportarExcel();

    Toolbar* Toolbar1 = nullptr;
    QLineEdit* Consulta = nullptr;
    Grid* vsData = nullptr;

protected:
    void AlCerrar() override;

private:
    void AbrirEditor(const QString& id);
};

class frmCat_GastosData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_GastosData();

    void GetDataGasto();

    QCheckBox* chkTipo = nullptr;
    DataCombo* IdGrupoGastos = nullptr;
    MaskedEdit* IdCuenta = nullptr;
    QLabel* lblCuenta = nullptr;
    DataCombo* TipoLC = nullptr;

protected:
    void Cargar() override;
    void LeerRegistro() override { GetDataGasto(); }
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
};

class frmCat_GastosGrupos : public Ventana {
    Q_OBJECT
public:
    frmCat_GastosGrupos();

    void LeerGrupos();

    Toolbar* Toolbar1 = nullptr;
    Grid* vsData = nullptr;

protected:
    void Cargar() override { LeerGrupos(); }
    void AlCerrar() override;

private:
    void Nombrar(bool nuevo);
    void Gastos();
};

class frmCat_GastosGruposDet : public Ventana {
    Q_OBJECT
public:
    frmCat_GastosGruposDet();

    ListView* lvData = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    bool m_llenando = false;
};

// "Personas para Autorizar": a toolbar over an empty grid, without behaviour.
class frmCat_GastosGruposUsuarios : public Ventana {
    Q_OBJECT
public:
    frmCat_GastosGruposUsuarios();
};

}  // namespace orv
