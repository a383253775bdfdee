#pragma once
// The order list: the buyer's workbench of purchase orders. Finds orders by
// supplier or order text, state, type and dates, drops an order's lines
// down under its row, opens, creates, moves, logs and transfers orders.
#include <QPointer>

#include "orders/arreglo.h"
#include "platform/ui/ventana.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace orv {

class DatePicker;

class frmMov_OrdenesCon : public Ventana {
    Q_OBJECT
public:
    frmMov_OrdenesCon();

    enum class Busqueda { ProveedorOrden, Contenido };

    // The searches; both fill the grid and clear Autorizando.
    void GetOrdenes();
    void GetOrdenesContenido();
    // The state change of the selected order with a button's tag.
    void CambiarEstado(const QString& tag);
    // Double click or "Modificar": asks the server how the order opens.
    void AbrirOrden();
    // Drops the lines of an order (its row in the array) down under its row;
    // -1 folds them up.
    void GetArticulosOrden(int filaArreglo);

    // The selected order's NUMERO; 0 when the list is empty.
    qint64 NumeroSeleccionado() const;
    int FilaSeleccionada() const;
    void SeleccionarFila(int filaArreglo);

    Busqueda ModoBusqueda = Busqueda::ProveedorOrden;
    bool Autorizando = false;

    ArregloModelo* ordenes() const { return m_ordenes; }
    ArregloModelo* lineas() const { return m_lineas; }

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QToolButton* boton(const QString& nombre, const QString& caption, int fila, int pos, int icono);
    void llenar(const Recordset& rs);
    void colocarHija();
    void Trasladar();
    void Seguimiento();
    void ImprimirOrden();
    void ImprimirConfirmacion();
    void releerAlCerrar(QObject* informe);

    QFrame* Picture1;
    QLabel* lblQMT;
    QLineEdit* Proveedor;
    QComboBox* cbEstado;
    QComboBox* TipoOrden;
    DatePicker* fDel;
    DatePicker* fAl;
    QTableView* tgData;
    QTableView* tgArticulos;
    ArregloModelo* m_ordenes;
    ArregloModelo* m_lineas;
};

}  // namespace orv
