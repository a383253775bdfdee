/*
 * Declares three windows that work as a chain. frmTask_Lista fills the public labels and Tag of
 * frmTask_CotizarDetalle from a grid row before opening it, which is why those widget pointers are
 * public. The Q_OBJECT classes mark their Load methods and GenerarOC as Q_INVOKABLE, so Qt's
 * meta-object system can call them by name. Widget types are only forward-declared, which keeps
 * widget headers out of every file that includes this one.
 */
#pragma once
// Quotation-request tasks: the request opened from the reorder planning's
// article detail (one task per chosen supplier), the task list beside the
// menu (CM13, reloaded every 30 seconds) and the task detail with its quoted
// terms, thread and decisions.
#include "platform/ui/ventana.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class DataCombo;
class Grid;
class ListView;
class Tabs;
class Temporizador;

class frmTask_Cotizar : public Ventana {
    Q_OBJECT
public:
    frmTask_Cotizar();

    Q_INVOKABLE void LoadCompradores();
    Q_INVOKABLE void LoadProveedores();
    Q_INVOKABLE void LoadTransportes();
    Q_INVOKABLE void LoadEmpaques();
    Q_INVOKABLE void LoadMedidas();
    Q_INVOKABLE void LoadAgencias();

    // The opener's hand-over.
    QLabel* IdArticulo;
    QLabel* Articulo;
    QLabel* Param1;
    QLabel* Param2;
    QLabel* Param3;

    DataCombo* IdUsuarioAsignada;
    DataCombo* IdUsuarioCopia;
    ListView* lvProveedores;
    ListView* lvTransportes;
    DataCombo* IdAgencia;
    DataCombo* IdEmpaque;
    DataCombo* IdMedida;
    QLineEdit* CantidadEmpaque;
    QLineEdit* CantidadGranel;
    QPlainTextEdit* Observaciones;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void CalcularGranel();
    void Generar();
    QString Cuerpo(const QString& proveedor, int tarea) const;
    bool m_generadas = false;
};

class frmTask_Lista : public Ventana {
public:
    frmTask_Lista();
    void GetTareas();

    // Row 0 holds the titles and column 0 is a spacer. Columns 1 to 14 hold the task fields in the
    // order GetTareas writes them and AbrirTarea reads them.
    Grid* vsCotizar;
    // Calls GetTareas every 30 seconds once Cargar has enabled it.
    Temporizador* tRecargar;

protected:
    void Cargar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void AbrirTarea();
    QFrame* m_fondo;
};

class frmTask_CotizarDetalle : public Ventana {
    Q_OBJECT
public:
    frmTask_CotizarDetalle();
    Q_INVOKABLE void GenerarOC() {}
    void GetMensajes();

    // Handed over by the task list.
    QLabel* sArticulo;
    QLabel* sProveedor;
    QLabel* sAgencia;
    QLabel* sCantidadEmpaque;
    QLabel* sCantidadGranel;
    QLabel* sEmpaque;
    QLabel* sMedida;
    QLabel* EstadoTarea;

    Tabs* tabs;
    QFrame* fCotizada;
    QLineEdit* CantidadC;
    DataCombo* IdEmpaque;
    DataCombo* IdMedida;
    QLineEdit* Precio;
    DataCombo* IdTc;
    DataCombo* IdMoneda;
    DataCombo* IdTp;
    QLineEdit* Destino;
    QLineEdit* MinimoDespacho;
    QLineEdit* CantidadContenedor;
    DataCombo* IdPais;
    QLineEdit* DiasDespacho;
    QLineEdit* DiasTransito;
    DataCombo* IdTransporte;
    QPushButton* cActualizar;
    QPushButton* cRechazar;
    QPushButton* cAutorizar;
    QPushButton* cHistorial;
    QPushButton* cGenerar;
    Grid* vsData;
    QLineEdit* Mensaje;
    QPushButton* cEnviar;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void PonerBotones();
    void Actualizar();
    void Publicar(const QString& texto);
    void Decidir(const QString& letra);
    void AbrirOrden();
};

}  // namespace orv
