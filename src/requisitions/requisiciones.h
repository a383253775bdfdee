#pragma once
// Purchase requisitions of an agency: the list with its filter and the
// confirmation for purchasing, the new requisition, the keyboard-driven
// editor with its article picker and quantity dialog, and the notes.
#include <QLabel>
#include <optional>

#include "platform/db/command.h"
#include "platform/ui/ventana.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class DataCombo;
class Grid;
class ListView;
class MaskedEdit;
class Toolbar;

// A label that answers a click (the key hints of the editor).
class EtiquetaClic : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The requisition list (menu option CM1).
class frmMov_RequisicionesCon : public Ventana {
    Q_OBJECT
public:
    frmMov_RequisicionesCon();

    // Runs a list query, keeps it for the reload after a confirmation and
    // fills the grid.
    void GetReqCompra(const Command& consulta);
    void ModificarRequisicion();
    void ConfirmarRequisicion();

    Toolbar* Toolbar1;
    Grid* vsData;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    int filaActual() const;  // -1 when there is no current requisition
    std::optional<Command> m_ultimaConsulta;
};

// The list's filter.
class frmMov_RequisicionesFiltro : public Ventana {
    Q_OBJECT
public:
    frmMov_RequisicionesFiltro();
    void Filtrar();

    DataCombo* IdComprador;
    DataCombo* IdUsuario;
    DataCombo* IdPais;
    DataCombo* Estado;
    MaskedEdit* FInicial;
    MaskedEdit* FFinal;
    QPushButton* btActualizar;
    QPushButton* btRegresar;

protected:
    void Cargar() override;
    void AlCerrar() override;
};

// A new requisition's header.
class frmMov_ReqNew : public Ventana {
    Q_OBJECT
public:
    frmMov_ReqNew();
    void Grabar();

    QLabel* Numero;
    QLabel* Fecha;
    QLabel* Por;
    DataCombo* IdComprador;
    DataCombo* IdPais;
    QComboBox* TIPO;
    QPlainTextEdit* Notas;
    QPushButton* btActualizar;
    QPushButton* btRegresar;

protected:
    void Cargar() override;
    void AlCerrar() override;
};

// The requisition editor: header, lines and the key hints.
class frmMov_ReqData : public Ventana {
    Q_OBJECT
public:
    frmMov_ReqData();

    void GetDetalleRequisicion();
    // The actions of the keys and hints; each does nothing when the
    // requisition may not change (or the list is empty).
    void AgregarArticulo();
    void EliminarLinea();
    void ModificarLinea();
    void VerNotas();
    void PulsarPista(int indice);

    QLabel* Numero;
    QLabel* Fecha;
    QLabel* Comprador;
    QLabel* Usuario;
    ListView* lvData;
    QPushButton* cSalida;
    EtiquetaClic* KeyMenu[6];

protected:
    void Activar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    bool editable() const { return Tag == QLatin1String("P"); }
};

// The article picker of the editor.
class frmMov_ReqArtCon : public Ventana {
    Q_OBJECT
public:
    frmMov_ReqArtCon();
    void BuscarArticulos();
    void AbrirLinea();
    void ConsultarExistencias();

    QLineEdit* Articulo;
    ListView* lvArticulos;
    QLabel* Label2;

protected:
    void AlCerrar() override;
};

// The quantity of a line: a new line from the picker or a change from the
// editor.
class frmMov_ReqArtData : public Ventana {
    Q_OBJECT
public:
    frmMov_ReqArtData();
    void GrabarLinea();

    QLabel* IdArticulo;
    QLabel* Descripcion;
    QLabel* Presentacion;
    QLabel* Proveedor;
    QLineEdit* CANTIDAD;

protected:
    void Activar() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    bool m_grabada = false;
};

// The notes of a requisition.
class frmMov_RequisicionesNotas : public Ventana {
    Q_OBJECT
public:
    frmMov_RequisicionesNotas();
    void Grabar();

    QPlainTextEdit* Notas;
    QPushButton* btActualizar;
    QPushButton* btRegresar;

protected:
    void Activar() override;
    void AlCerrar() override;
};

}  // namespace orv
