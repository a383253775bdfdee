#pragma once
// Landed-cost apportionment: the list of apportionments (option CM4), the
// selection of the import orders of a new apportionment, and the exchange
// rates with which the server creates it, from orders or from a settlement
// of the bonded warehouse.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "costing/sesion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/ventana.h"

namespace orv {

// The list of apportionments of one state.
class frmMov_ProrrateosCon : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosCon();

    QLabel* Label2;
    QComboBox* cbEstado;
    QPushButton* Command1;
    QLineEdit* Busqueda;
    QPushButton *cNuevo, *cModificar, *cEliminar, *cImprimir, *cExcel, *cSalida;
    ListView* lvData;
    Grid* vsData;  // off screen: the lines handed to the spreadsheet

    // Reads the list again for the chosen state and the search text.
    Q_INVOKABLE void Leer();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString numeroSeleccionado() const;
    void Nuevo();
    void Modificar();
    void Eliminar();
    void Excel();
    // The printed apportionment of the selected row, and the batch of PDF
    // files of the older ones (lista_impresion.cpp).
    void Imprimir();
    void ExportarPdfs();
};

// The import orders of a new apportionment.
class frmMov_ProrrateosNew : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosNew();

    QLabel* Label1;
    QLineEdit* Consulta;
    ListView* lvCab;
    QLabel* Label2;
    ListView* lvDet;
    QPushButton* btActualizar;
    QPushButton* btRegresar;

    void LeerOrdenes();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

private:
    void MostrarLineas();
    void Grabar();
};

// The rate grid and the creation, shared by the two ways of making an
// apportionment.
class TasasProrrateo : public Ventana {
    Q_OBJECT
public:
    explicit TasasProrrateo(const QString& clase);

    QLabel* Label1;
    QLabel* lMoneda;  // Tag: the full code of the apportionment currency
    Grid* vsData;
    QPushButton* btActualizar;
    QPushButton* btRegresar;

    // The apportionment currency's code.
    QString MonedaProrrateo() const;

protected:
    void Cargar() override;
    void Activar() override;
    void CargarTasas();
    void BuscarFactores(int fila);
    // True when every row has a rate above 0; otherwise says so.
    bool TasasCompletas();
    // 'A': the new apportionment's number, kept in the Tag.
    qint64 NuevoProrrateo();
    void GrabarTasas(qint64 numero);
    // Takes a half-made apportionment away after a failed call, then shows
    // the failure.
    void Deshacer(qint64 numero, const QString& error);
    virtual void Grabar() = 0;

    bool m_regresar = true;  // closing goes back to the opener (no creation)
};

// Rates of an apportionment of import orders.
class frmMov_ProrrateosNew2 : public TasasProrrateo {
    Q_OBJECT
public:
    frmMov_ProrrateosNew2();

protected:
    void Grabar() override;
    void AlCerrar() override;
};

// Rates of an apportionment of goods settled out of the bonded warehouse; it
// reads the settlement window's grid.
class frmMov_LiquidacionFiscalTasas : public TasasProrrateo {
    Q_OBJECT
public:
    frmMov_LiquidacionFiscalTasas();

protected:
    void Grabar() override;
    void AlCerrar() override;
};

}  // namespace orv
