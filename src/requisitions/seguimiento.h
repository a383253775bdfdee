/*
 * Declares five Ventana windows. Each one publishes its controls as public pointers that stay null
 * until its constructor builds them. Every window overrides AlCerrar, and each adds only the other
 * hooks it needs from Cargar, Activar, PedirCierre and TeclaVentana. The line editor takes its
 * edit mode only from Tag. The authorization window keeps one quotation id in m_cotizacion, which
 * only its own private members can change.
 */
#pragma once
// The older requisition follow-up flow: the board of the user's
// requisitions by follow-up state, the product-line editor with its product
// search, the quotation entry (one price per line) and the authorization of
// one quotation side by side with the others, which prints the internal
// order.
#include <QString>
#include <QVector>

#include "platform/ui/ventana.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class Grid;
class ListView;

class frmMov_SegCon : public Ventana {
    Q_OBJECT
public:
    frmMov_SegCon();

    QComboBox* Filtro = nullptr;
    ListView* lvData = nullptr;
    QPushButton* cNuevo = nullptr;
    QPushButton* cSolicitar = nullptr;
    QPushButton* cAutorizar = nullptr;
    QPushButton* cEliminar = nullptr;
    QPushButton* cSalida = nullptr;

    // Being public and marked Q_INVOKABLE, it can be called directly or invoked by name through
    // Qt's meta-object system, for instance with QMetaObject::invokeMethod.
    Q_INVOKABLE void GetRequisiciones();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    QString Seleccionada() const;
    void AbrirProductos();
    void Cotizaciones();
    void Solicitar();
    void Autorizar();
};

class frmMov_ReqDataFG : public Ventana {
    Q_OBJECT
public:
    frmMov_ReqDataFG();

    QLabel* Numero = nullptr;
    QLabel* Fecha = nullptr;
    QLabel* Usuario = nullptr;
    QLabel* Comprador = nullptr;
    ListView* lvData = nullptr;
    QVector<QLabel*> KeyMenu;
    QPushButton* cSalida = nullptr;

    // Compares Tag with the exact text "P", so any other value, including an empty Tag or a
    // lower-case "p", makes this false.
    bool EnEdicion() const { return Tag == QLatin1String("P"); }

protected:
    void Activar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    void GetDetalleProductos();
    void Agregar();
    void Eliminar();
    void CambiarCantidad();
    void Pista(int indice);
};

class frmMov_ReqArtConFG : public Ventana {
    Q_OBJECT
public:
    frmMov_ReqArtConFG();

    QLineEdit* Producto = nullptr;
    ListView* lvProductos = nullptr;

protected:
    void AlCerrar() override;

private:
    void Buscar();
    void Elegir();
};

class frmMov_SegCot : public Ventana {
    Q_OBJECT
public:
    frmMov_SegCot();

    QLineEdit* IDPROVEEDOR = nullptr;
    QLabel* NombreProveedor = nullptr;
    QLineEdit* IdTp = nullptr;
    QComboBox* cbMoneda = nullptr;
    QComboBox* Impuesto = nullptr;
    QLineEdit* Entrega = nullptr;
    QPlainTextEdit* Observaciones = nullptr;
    Grid* vsData = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Cargar() override;
    void Activar() override;
    bool PedirCierre() override;
    void AlCerrar() override;

private:
    void GetProductosRequisicion();
    void Consulta(short codigo);
    bool m_saliendo = false;  // closing: leaving the supplier box checks nothing
    // Both HayPrecios and Grabar are private, so only the window itself can call them.
    bool HayPrecios() const;
    void Grabar();
};

class frmMov_SegCotAu : public Ventana {
    Q_OBJECT
public:
    frmMov_SegCotAu();

    Grid* vsData = nullptr;
    QLabel* Proveedor = nullptr;
    QLabel* TP = nullptr;
    QLabel* Moneda = nullptr;
    QLabel* Impuesto = nullptr;
    QLabel* Entrega = nullptr;
    QPushButton* cAutorizar = nullptr;
    QPushButton* cRechazar = nullptr;
    QPushButton* cSalida = nullptr;

    qint64 Cotizacion() const { return m_cotizacion; }

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetProductosRequisicion();
    void GetCotizacionesRequisicion();
    void ElegirCotizacion();
    void AutorizarCotizacion();
    void ImprimirOrdenInterna();

    // Starts at 0. Only the class's private methods can change it, and Cotizacion() returns it as
    // stored.
    qint64 m_cotizacion = 0;
};

}  // namespace orv
