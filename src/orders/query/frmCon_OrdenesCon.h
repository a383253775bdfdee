#pragma once
// The read-only order query: orders by state, dates, type and supplier or by
// their contents, the lines of the current order, its print and its documents.
#include "platform/ui/ventana.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace orv {

class ArregloModelo;
class DatePicker;
class Recordset;

class frmCon_OrdenesCon : public Ventana {
    Q_OBJECT
public:
    frmCon_OrdenesCon();

    void GetOrdenesConsulta();
    void GetOrdenesContenidoConsulta();
    void GetArticulosConsulta();
    // The state change of the current order; no control calls it.
    void CambiarEstadoConsulta(const QString& tag);

    ArregloModelo* ordenes() const { return m_ordenes; }
    ArregloModelo* lineas() const { return m_lineas; }
    qint64 NumeroActual() const;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    enum class Busqueda { Lista, Contenido };
    void llenar(const Recordset& rs);
    void Imprimir();
    void AbrirDocumentos();

    QLineEdit* Proveedor = nullptr;
    QComboBox* cbEstado = nullptr;
    QComboBox* TipoOrden = nullptr;
    DatePicker* fDel = nullptr;
    DatePicker* fAl = nullptr;
    QTableView* tgData = nullptr;
    QTableView* tgArticulos = nullptr;
    ArregloModelo* m_ordenes = nullptr;
    ArregloModelo* m_lineas = nullptr;
    Busqueda m_ultima = Busqueda::Lista;
};

// Prints an order from the query: the printed order with its captions for
// the order's type, never with authorization tools.
void ImprimirOrdenConsulta(qint64 numero);

}  // namespace orv
