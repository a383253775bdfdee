/*
 * Declares the quotation windows and the widgets they expose to one another. Each window passes
 * its own name to Ventana, and other windows find it by that name through Ventanas::obtener or
 * Ventanas::cargada, so the two strings must stay equal. The list puts a quotation id in the
 * editor's Tag. The editor opens the article picker, which opens the line editor; the line editor
 * saves one line and closes back along that chain. The widgets are public because the next window
 * in the chain fills them before it is shown: Elegir fills the line editor's labels, and
 * frmMov_CotArtNew fills the picker's search box.
 */
#pragma once
// Supplier quotations: the list (CM0), the new quotation, the editor with its
// lines, the article picker, the line editor and the temporary articles; and
// the article quotation history (CO0).
#include "platform/ui/ventana.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class ListView;
class MaskedEdit;

class frmMov_CotizacionesCon : public Ventana {
public:
    frmMov_CotizacionesCon();
    void BuscarCotizaciones();

    QLineEdit* Proveedor;
    ListView* lvData;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Abrir();
    void Nuevo();
    void Eliminar();
};

class frmMov_CotizacionesNew : public Ventana {
public:
    frmMov_CotizacionesNew();

    QLabel* Correlativo;
    QLineEdit* Numero;
    MaskedEdit* Fecha;
    QLineEdit* IDPROVEEDOR;
    QLabel* ProveedorNombre;
    QComboBox* cbMoneda;
    QLineEdit* IdTp;
    QLineEdit* IdTc;
    QLineEdit* Destino;
    QLineEdit* Transito;
    QLineEdit* Validez;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void AbrirConsulta(short codigo);
    void Grabar();
};

class frmMov_CotizacionesData : public Ventana {
public:
    frmMov_CotizacionesData();
    void GetDetalleCotizacion();

    ListView* lvData;

protected:
    void Activar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;
    void AlCerrar() override;

private:
    void Agregar();
    void EliminarLinea();
};

class frmMov_CotArtCon : public Ventana {
public:
    frmMov_CotArtCon();
    void GetArticulos();

    QLineEdit* Articulo;
    ListView* lvArticulos;

protected:
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;
    void AlCerrar() override;

private:
    void Elegir();
};

class frmMov_CotArtData : public Ventana {
public:
    frmMov_CotArtData();
    void GrabarLinea();

    QLabel* Descripcion;
    QLineEdit* IdEmpaque;
    QLineEdit* EmpaqueDescripcion;
    QLineEdit* IdMedida;
    QLineEdit* MedidaDescripcion;
    QLineEdit* CANTIDAD;
    QLineEdit* Precio;
    QLabel* IdArticulo;
    QLabel* Tipo;
    QLabel* Catalogo;

protected:
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;
    bool PedirCierre() override;
    void AlCerrar() override;

private:
    void ValidarEmpaque();
    void ValidarMedida();
    void AbrirConsulta(short codigo);
    // Set before every close of the line editor (Escape on CANTIDAD, PedirCierre, a saved line).
    // The focus-out handlers of CANTIDAD and Precio check it, so they do not rewrite the prices
    // while the window is closing.
    bool m_cerrar = false;
    // Set only after GrabarLinea has run ruxSetCotizaciones. AlCerrar uses it to choose between
    // closing the picker as well and going back to the picker.
    bool m_grabada = false;
};

class frmMov_CotArtNew : public Ventana {
public:
    frmMov_CotArtNew();

    QLineEdit* Descripcion;
    QLineEdit* Tipo;

private:
    void Grabar();
};

class frmCon_ArticulosCompras : public Ventana {
public:
    frmCon_ArticulosCompras();
    void BuscarArticulos();
    void GetCotizaciones();

    QLineEdit* Articulo;
    ListView* lvArticulos;
    ListView* lvCotizaciones;

protected:
    void Cargar() override;
    void AlCerrar() override;
};

}  // namespace orv
