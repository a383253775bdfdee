#pragma once
// Reorder-point planning: the saved runs (CR1) with the warehouses of a run,
// the parameters of a new run, the warehouse selection for reports, the saved
// article lists, the reorder grid with its Excel hand-over, and the article
// detail. Every figure comes from the server's reorder procedure; these
// windows place, colour and hand them on.
#include <QLabel>
#include <QTreeWidgetItem>
#include <optional>

#include "platform/db/command.h"
#include "platform/ui/ventana.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

class DataCombo;
class DatePicker;
class Grid;
class ListView;
class Tabs;
class Toolbar;

namespace planning {
inline const QString kGrabados = QStringLiteral("frmRep_ReordenGrabados");
inline const QString kBodegasRun = QStringLiteral("frmRep_ReordenBodegas");
inline const QString kParametros = QStringLiteral("frmRep_Reorden");
inline const QString kSelBodegas = QStringLiteral("frmSys_Bodegas");
inline const QString kListas = QStringLiteral("frmRep_ReordenListas");
inline const QString kGrid = QStringLiteral("frmRep_ReordenGrid");
inline const QString kDetalle = QStringLiteral("frmRep_ReordenDetalle");
inline const QString kCotizar = QStringLiteral("frmTask_Cotizar");
}  // namespace planning

// The stored runs.
class frmRep_ReordenGrabados : public Ventana {
    Q_OBJECT
public:
    frmRep_ReordenGrabados();
    Q_INVOKABLE void GetPuntos();
    void ImprimirPunto();

    Toolbar* tbPrincipal;
    Grid* vsData;

protected:
    void Cargar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Accion(const QString& caption);
    QString RunActual() const;  // empty when no run is current
};

// The warehouses a stored run was computed for.
class frmRep_ReordenBodegas : public Ventana {
    Q_OBJECT
public:
    frmRep_ReordenBodegas();
    void GetBodegas();
    ListView* lvData;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    bool m_leida = false;
};

// The parameters of a new run.
class frmRep_Reorden : public Ventana {
    Q_OBJECT
public:
    frmRep_Reorden();
    Q_INVOKABLE void GetListasEnc();

    // "Grabar" stores the run; the print and the grid compute it unsaved.
    Command ComandoCalculo(bool grabar) const;

    QString IdReporte;
    DatePicker* Inicial;
    DatePicker* Final;
    DatePicker* pInicial;
    DatePicker* pFinal;
    QLineEdit* cInicial;
    QLineEdit* cFinal;
    QComboBox* cbLista;
    QPushButton* cmdAdministrar;
    DataCombo* Marca;
    QCheckBox* chkInterno;
    QLineEdit* Descripcion;
    QPushButton* cBodegas;
    QPushButton* btImprimir;
    QPushButton* cGrid;
    QPushButton* cActualizar;
    QPushButton* cSalida;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Grabar();
    void Imprimir();
    void AbrirGrid();
    void ElegirArticulo(int codigo);
};

// Warehouses checked for a report, kept on the server under its report id.
class frmSys_Bodegas : public Ventana {
    Q_OBJECT
public:
    frmSys_Bodegas();
    void CargarBodegas();

    QLabel* Param1;
    QRadioButton* opActivas;
    QRadioButton* opTodas;
    ListView* lvData;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void ElegirFiltro(bool activas);
    void Enviar(QTreeWidgetItem* item);
    void Masivo(const std::function<bool(QTreeWidgetItem*)>& marcar);
    Command Listado() const;
    bool m_cargada = false;
    bool m_llenando = false;
};

// Saved article lists.
class frmRep_ReordenListas : public Ventana {
    Q_OBJECT
public:
    frmRep_ReordenListas();
    void GetListas();
    void GetListaDetalle();
    void BuscarArticulos();

    ListView* lvListas;
    ListView* lvArticulos;
    ListView* lvListasDet;
    QLineEdit* Consulta;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void NuevaLista();
    void EliminarLista();
    void AgregarArticulo();
    void QuitarArticulo();
};

// The rows of one run.
class frmRep_ReordenGrid : public Ventana {
    Q_OBJECT
public:
    frmRep_ReordenGrid();
    void CargarFamilias();
    void CargarSubFamilias();
    void CargarDatos();
    void ExportarExcel();
    // Marks a row as the quotation flag and the buy flag say.
    Q_INVOKABLE void MarcarFila(int fila);

    // An unsaved computation handed over by the parameters window: its
    // rows come from this command, and the window returns to that window.
    std::optional<Command> Calculo;

    DataCombo* Familia;
    DataCombo* SubFamilia;
    QPushButton* cCargar;
    QPushButton* cExcel;
    Grid* vsData;
    QLabel* Param1;
    QLabel* Label4;

protected:
    void Activar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool materiasPrimas() const;
    QVariant run() const;  // the run number, sent bare
    void AgregarFila(const Recordset& rs, int r, const QVector<int>& campos);
    void AbrirDetalle();
    bool m_activada = false;
};

// One article of the grid: quotations, orders on their way, stock and tasks.
class frmRep_ReordenDetalle : public Ventana {
    Q_OBJECT
public:
    frmRep_ReordenDetalle();
    void GetCotizaciones();
    void GetOrdenesCompra();
    void GetLotesReorden();
    Q_INVOKABLE void GetCotizar();

    QLabel* ARTICULO;
    QLabel* TIPO;
    Tabs* cTab;
    ListView* lvCotizaciones;
    ListView* lvTransito;
    QLabel* lTotal;
    Grid* vsData;
    QPushButton* cCotizarAgregar;
    ListView* lvCotizar;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    qint64 tipo() const;
    void Agregar();
    bool m_cargada = false;
};

}  // namespace orv
