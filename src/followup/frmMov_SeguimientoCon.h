#pragma once
// The follow-up board: one row per placed order with its milestone dates,
// document marks, transport, customs and payment data, painted in the colour
// of its purchase status. Cells are edited in place and each accepted change
// is stored at once; pick-list cells are stored by the pick list. The menu
// opens it with Tag "M"; the order list opens it on its current order.
#include <QString>

#include "platform/ui/ventana.h"

class QComboBox;
class QLineEdit;

namespace orv {

class DataCombo;
class Grid;
class MenuEmergente;
class Toolbar;

class frmMov_SeguimientoCon : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientoCon();

    // Reloads the grid from the filters (Enter in Consulta; the order list
    // and the status window call it from outside).
    Q_INVOKABLE void GetDataSeguimiento();
    // Opens the follow-up documents of the current order (no command calls it).
    void AbrirDocumentos();

    Toolbar* Toolbar1 = nullptr;
    DataCombo* cbStatus = nullptr;
    QComboBox* cbBusqueda = nullptr;
    QLineEdit* Consulta = nullptr;
    QComboBox* IdAgencia = nullptr;
    DataCombo* TipoOrden = nullptr;
    DataCombo* TipoVenta = nullptr;
    Grid* vsData = nullptr;
    MenuEmergente* mnFiltros = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void AntesDeEditar(int fila, int col, bool& cancelar);
    void DespuesDeEditar(int fila, int col);
    void GuardarFecha(int fila, int col);
    void GuardarMarca(int fila, int col);
    void GuardarTexto(int fila, int col);
    void AbrirConsulta(int fila, int col);
    void Comando(const QString& key);
    void AbrirHijaDeFila(const QString& clase, const QString& tag);
    void ExportarExcel();
    void MenuFiltros(Qt::MouseButton boton, int fila, int col);
    void Filtro(int indice);
    bool HayFilaActual() const;

    QString m_anterior;  // the cell's text when its edit began
};

}  // namespace orv
