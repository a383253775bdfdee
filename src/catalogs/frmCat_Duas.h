#pragma once
// Customs declarations: the list read on search, the declaration editor and
// the declaration types.
#include <QDate>

#include "catalogs/catalogo.h"
#include "catalogs/listagrilla.h"

class QPlainTextEdit;
class QRadioButton;

namespace orv {

class DataCombo;
class MaskedEdit;

class frmCat_DuasCon : public ListaGrilla {
    Q_OBJECT
public:
    frmCat_DuasCon();

    // Searches with the text of Consulta.
    Q_INVOKABLE void GetDuas();

protected:
    void Cargar() override;
    void AlCerrar() override;
    void Accion(const QString& clave) override;

private:
    void AbrirEditor(bool nuevo);
    void Eliminar();
    QPointer<Ventana> m_origen;
};

class frmCat_DuasData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_DuasData();

    DataCombo* IdTipoDua = nullptr;
    MaskedEdit* Fecha = nullptr;
    MaskedEdit* Vence = nullptr;
    QRadioButton* opActiva = nullptr;
    QRadioButton* opInactiva = nullptr;
    QPlainTextEdit* Observaciones = nullptr;

    void GetDua();

protected:
    void Cargar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;
    void LeerRegistro() override { GetDua(); }
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
    bool Escribir(const Command& c, Recordset& respuesta) override;

private:
    void SalirFecha();
    void SalirVence();
    // Shows a failed date check and gives the focus back to its box once the
    // focus has moved; the other box's check waits meanwhile.
    void Rechazar(MaskedEdit* caja, const QString& mensaje);
    bool m_revisando = false;
    QDate m_fechaAnterior;  // the issue date last left or loaded
};

class frmCat_DuasTipos : public Ventana {
    Q_OBJECT
public:
    frmCat_DuasTipos();

    Toolbar* Toolbar1 = nullptr;
    ListView* lvData = nullptr;

    void GetTiposDua();

protected:
    void Cargar() override { GetTiposDua(); }
    void AlCerrar() override;

private:
    void NuevoTipo();
    void ModificarTipo();
    void EliminarTipo();
    // Shows a refusal; true when there was none.
    bool Aceptado(const Recordset& rs);
};

}  // namespace orv
