#pragma once
// The windows of the apportionment editor's lines: the final prices of the
// presentations (one line, or every line at installation 23), the customs
// declaration data of a line (fiscal handling) and the receiving warehouse.
// Each reads what it needs from the editor, `frmMov_ProrrateosData`, by the
// names of its controls (`Numero`, `lvData`), and gives it back when it
// closes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/controls/grid.h"
#include "costing/comun.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/ventana.h"

namespace orv {

// The final prices of presentations: the rows come from the server, the one
// editable column is the final price, and each accepted edit is stored at
// once ('I'). A price of 0, empty or unreadable is refused and the cell
// goes back to its value.
class PreciosProrrateo : public Ventana {
    Q_OBJECT
public:
    QLabel* Producto;
    Grid* vsData;

protected:
    PreciosProrrateo(const QString& clase, int columnaFinal);

    void Activar() override;
    void AlCerrar() override;

    // The rows of the window (a read of the server).
    virtual Recordset Leer(const QString& numero, const QString& linea) = 0;
    // One grid row from row r of the result.
    virtual void Llenar(int fila, const Recordset& rs, int r) = 0;
    virtual void TrasLlenar(const Recordset& rs) { Q_UNUSED(rs) }

private:
    void Guardar(int fila);

    int m_final;
    QString m_previo;  // the final price's text when its edit began
};

// Every installation but 23: the presentations of the selected line.
class frmMov_ProrrateosPre : public PreciosProrrateo {
    Q_OBJECT
public:
    frmMov_ProrrateosPre();
    QLabel* Label1;

protected:
    Recordset Leer(const QString& numero, const QString& linea) override;
    void Llenar(int fila, const Recordset& rs, int r) override;
};

// Installation 23: the presentations of every line, with the bar code, the
// article, the marking of the higher of the current and suggested prices and
// the expense percentage.
class frmMov_ProrrateosPre2 : public PreciosProrrateo {
    Q_OBJECT
public:
    frmMov_ProrrateosPre2();
    QLabel* Label2;
    QLabel* PG;

protected:
    Recordset Leer(const QString& numero, const QString& linea) override;
    void Llenar(int fila, const Recordset& rs, int r) override;
    void TrasLlenar(const Recordset& rs) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The customs-declaration data of a line; the window's Tag holds the line.
class frmMov_ProrrateosCan : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosCan();

    QLineEdit *DuaLinea, *CostoDUA, *CostoSatUS, *CostoSATLcl, *Margen, *IdArancel, *DescripcionProveedor;
    QPushButton *btActualizar, *btRegresar;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void ReglaCosto();
    void ReglaCostoSat();
    bool ReglaArancel();
    void Grabar();
};

// The warehouse that receives an apportionment's goods; the window's Tag
// holds the apportionment. A stored choice closes the editor too.
class frmMov_ProrrateosBodega : public Ventana {
    Q_OBJECT
public:
    frmMov_ProrrateosBodega();

    ListView* lvData;
    QPushButton *btActualizar, *btRegresar;

protected:
    void Cargar() override { m_grabado = false; }
    void Activar() override;
    void AlCerrar() override;

private:
    void Grabar();
    bool m_grabado = false;
};

}  // namespace orv
