#pragma once
// The order editor: one purchase order with its header, lines, required
// documents, notes, freight and dates, and the buttons that move it on.
// The header is read once per visit and written back (with the reason of the
// modification) when the window closes with unsaved changes and before every
// state change; lines, required documents and freight lines are written at
// once by the tabs that hold them.
#include <QString>

#include "platform/ui/ventana.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;

namespace orv {

class DataCombo;
class Grid;
class ListView;
class MaskedEdit;
class Tabs;

class frmMov_OrdenesData : public Ventana {
public:
    frmMov_OrdenesData();

    // The open editor, or nullptr.
    static frmMov_OrdenesData* abierta();
    // Gives the open editor back from a window of its lines (an article
    // picker, the line editor, the quota alert, the verifier): enabled and
    // active, with the keyboard on the control the buyer left it on in the
    // editor, or else on the lines list, so that Insert, Enter, Delete and
    // the arrows act at once.
    static void DevolverALineas();

    // The order number (the caption of Numero), as the calls send it.
    qint64 numeroOrden() const;
    // True while the order may change its lines (state P).
    bool enProceso() const;

    // Reloads the lines list and the template grid.
    void GetLineas();
    // Reloads the freight grid.
    void GetFletes();
    // Writes the header back, asking the reason of the modification.
    void GrabarEncabezado();

    bool hayCambios() const { return HayCambios; }

protected:
    void Cargar() override;
    void Activar() override;
    bool PedirCierre() override;
    void AlCerrar() override;
    bool TeclaVentana(QKeyEvent* e, FaseTecla fase) override;

private:
    void construir();
    QWidget* construirGenerales();
    QWidget* construirArticulos();
    QWidget* construirRequisitos();
    QWidget* construirNotas();
    QWidget* construirFlete();
    QWidget* construirFechas();
    QWidget* construirBotones();

    void cargarEncabezado();
    void aplicarEstado(const QString& estado);
    void llenarContenedores();
    void marcarCambio();
    void abrirConsulta(short tipo);
    void abrirConsultaPaf();
    QString monedaActual() const;  // first 5 characters of cbMoneda, trimmed

    // Lines tab.
    void agregarLinea();
    void eliminarLinea();
    void modificarLinea();
    void limpiarLineas();
    // Required documents.
    void GetRequisitos();
    void marcarRequisito(QTreeWidgetItem* item);
    // Freight list.
    void agregarFlete();
    void modificarFlete();
    void eliminarFlete();
    bool filaFleteElegida() const;

    // State buttons and neighbours.
    void botonEstado(QToolButton* boton, const QString& permiso);
    void CambiarEstadoOrden(const QString& tag);
    void verificar();
    void importar();
    void notificaciones();

public:
    // Header strip.
    QLabel* Numero = nullptr;
    QLabel* Fecha = nullptr;
    QLabel* Proveedor = nullptr;
    QLabel* OC = nullptr;
    QLabel* Estado = nullptr;
    QLabel* tModificada = nullptr;
    QLabel* Tipo = nullptr;

    Tabs* sTab = nullptr;

    // General fields.
    QFrame* fGenerales = nullptr;
    QLabel* Usuario = nullptr;
    QLineEdit* IdTC = nullptr;
    QLineEdit* Destino = nullptr;
    QLineEdit* IdTp = nullptr;
    QLineEdit* IdPais = nullptr;
    QComboBox* cbMoneda = nullptr;
    QLineEdit* Invoice = nullptr;
    DataCombo* TipoContenedor = nullptr;
    QCheckBox* ChkIVA = nullptr;

    // Lines.
    ListView* lvData = nullptr;
    Grid* vsData = nullptr;
    QPushButton* cCargarPlantilla = nullptr;
    QPushButton* cDescargarPlantilla = nullptr;
    QPushButton* cExportar = nullptr;
    QPushButton* cLimpiar = nullptr;
    QPushButton* cImportarCentral = nullptr;

    // Required documents, notes.
    ListView* lvDocumentos = nullptr;
    QPlainTextEdit* nInterna = nullptr;
    QPlainTextEdit* nProveedor = nullptr;

    // Freight.
    Grid* vsFlete = nullptr;
    QPushButton* cFleteAdd = nullptr;
    QPushButton* cFleteModi = nullptr;
    QPushButton* cFleteDel = nullptr;
    QLineEdit* IdPaf = nullptr;
    QLineEdit* DiasLibres = nullptr;

    // Dates.
    MaskedEdit* FDP = nullptr;
    MaskedEdit* ETAR = nullptr;

    // State buttons.
    QToolButton* cSolicitar = nullptr;
    QToolButton* cReactivar = nullptr;
    QToolButton* cAnular = nullptr;
    QToolButton* cHistorial = nullptr;
    QToolButton* cAutorizar = nullptr;
    QToolButton* cRechazar = nullptr;
    QToolButton* cSalida = nullptr;
    QPushButton* cNotifica = nullptr;

private:
    bool HayCambios = false;
    bool PrimeraActivacion = true;
    bool m_cierrePorEstado = false;  // the closing ends a state change
    bool m_cargando = false;         // the program fills the fields
    QString MonedaOriginal;
};

}  // namespace orv
