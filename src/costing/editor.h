#pragma once
// The editor of one apportionment: its header, rates, declaration, lines
// and the lists of expenses and costing documents, with the steps that the
// server runs on it (apportion, pre-cost, cost); the order price of a line;
// the editors of its expenses and documents; and the pending follow-up
// expenses that become expenses of the apportionment.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "costing/sesion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/ventana.h"

namespace orv {

class frmMov_ProrrateosData : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosData();

    QLabel *Numero, *Fecha, *Moneda, *Ordenes, *Usuario;
    ListView* lvTasas;
    QPushButton *cProrratear, *cImprimir, *cPreCosteo, *cCosteo, *cSalida;
    QLabel* lProducto;
    ListView* lvData;
    ListView *lvDocs, *lvGD, *lvGG, *lvGR;
    QLabel* lRef;
    QGroupBox* fDua;
    QLineEdit* IdDua;
    QLabel *TipoDua, *FechaDua, *VenceDua;
    QLabel* lblFoot;

    // Read the lines (with the totals rows) and the four lists again.
    Q_INVOKABLE void GetDet();
    Q_INVOKABLE void GetGD();
    Q_INVOKABLE void GetGastosGlobales();
    Q_INVOKABLE void GetGastosReferencia();
    Q_INVOKABLE void GetDocs();

    // The id of the selected line; empty when none or a totals row is selected.
    QString LineaSeleccionada() const;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void GetTasas();
    void GetDua();
    void AplicarModo();
    void TeclaLineas(QKeyEvent* e, FaseTecla fase, bool& consumida);
    void PreciosSistema();
    void AbrirDua();
    void AbrirHijaPorNombre(const QString& clase, const QString& tag);
    void Agregar(ListView* lv);
    void Abrir(ListView* lv);
    void Eliminar(ListView* lv);
    void LeerGastos(ListView* lv, const char* opcion, bool conProrrateo);
    void Prorratear();
    void PreCosteo();
    void Costeo();
    void Imprimir();
    void ImprimirProrrateo();

    bool m_primera = true;
    int m_anchosFiscales[4] = {0, 0, 0, 0};
};

// The purchase-order price behind a line (F9 of the editor).
class frmMov_ProrrateosDataPrecioOC : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosDataPrecioOC();

    QLabel *IdArticulo, *Articulo, *Presentacion, *Proveedor;
    QLineEdit *Precio, *nPrecio;
    QPushButton *btActualizar, *btRegresar;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void Grabar();
    bool m_leido = false;
};

// The three expense editors: one window in three variants.
struct VarianteGasto {
    const char* clase;
    const char* caption;
    unsigned long color;  // 0x00BBGGRR
    char tipo;            // 'R', 'G', 'D'
    short consultaProveedor;
    short consultaDocumento;
    const char* lector;   // the editor's routine that reads the list again
};

class GastoProrrateoData : public Ventana {
    Q_OBJECT
public:
    explicit GastoProrrateoData(const VarianteGasto& v);

    QLineEdit *IdGasto, *IDPROVEEDOR, *IdDocGasto, *Serie, *Numero;
    QComboBox* cbMoneda;
    QLineEdit *Tasa, *Valor, *Iva, *Total;
    QComboBox* cbTipo = nullptr;  // reference and global editors
    QPushButton *btActualizar, *btRegresar;

    // The window that opened the editor and gets the focus back; the
    // apportionment editor when none is set.
    QPointer<Ventana> Origen;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void LeerGasto();
    void AbrirConsulta(short codigo, QLineEdit* destino);
    void Grabar();
    bool directo() const { return m_v.tipo == 'D'; }

    VarianteGasto m_v;
    bool m_leido = false;
};

class frmMov_ProrrateosGRData : public GastoProrrateoData {
    Q_OBJECT
public:
    frmMov_ProrrateosGRData();
};

class frmMov_ProrrateosGGData : public GastoProrrateoData {
    Q_OBJECT
public:
    frmMov_ProrrateosGGData();
};

class frmMov_ProrrateosGDData : public GastoProrrateoData {
    Q_OBJECT
public:
    frmMov_ProrrateosGDData();
};

// A costing document of the apportionment.
class frmMov_ProrrateosDocData : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosDocData();

    QLineEdit *Documento, *Id1, *Id2, *Id3;
    MaskedEdit* Fecha;
    QPushButton *btActualizar, *btRegresar;

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void AbrirConsulta();
    void Grabar();
    bool m_leido = false;
};

// The follow-up expenses of the apportionment still to be entered in it.
class frmMov_ProrrateosLG : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosLG();

    ListView* lvData;

    Q_INVOKABLE void GetGastosPendientes();

protected:
    void Activar() override;
    bool PedirCierre() override;
    void AlCerrar() override;

private:
    bool m_cerrarEditor = false;
};

// The kind of the pending expense chosen in the list.
class frmMov_ProrrateosSG : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosSG();

    ListView* lvData;

protected:
    void Cargar() override;

private:
    void Elegir();
};

}  // namespace orv
