#pragma once
// The printed apportionment: the normal layout (its lines with their price
// rows), the fiscal and installation-23 layouts (one compact design), the
// sub-layouts of orders, documents, expenses and price rows, and the prints
// of the list ("Imprimir" and the batch of PDF files).
//
//   Ejecutar(... ruxSetProrrateos 'H' ...);                 // the caller re-runs the spread first
//   ImprimirProrrateo(numero, moneda, DisenoDe(manejo));    // fills, runs and shows the layout
#include <QColor>
#include <QImage>
#include <QStringList>
#include <functional>

#include "platform/report/reporte.h"

namespace orv {

// ---------------------------------------------------------------- sub-layouts

// The purchase orders of the apportionment ('M').
class arMov_ProrrateosOC : public report::Report {
public:
    arMov_ProrrateosOC();
};

// Its costing documents ('N').
class arMov_ProrrateosDoc : public report::Report {
public:
    arMov_ProrrateosDoc();
};

// Its expenses of one kind ('O'), with their total.
class arMov_ProrrateosGG : public report::Report {
public:
    arMov_ProrrateosGG();
};

// The white and grey bands of a layout: the colour starts as neither, so
// that the first band prints white.
class BandasAlternas {
public:
    void reiniciar() { m_color = QColor(); }
    void aplicar(report::Section& s);

private:
    QColor m_color;
};

// The price rows of one line ('Q'); its bands alternate from white.
class arMov_ProrrateosPre : public report::Report {
public:
    arMov_ProrrateosPre();

protected:
    void reportStart() override { m_bandas.reiniciar(); }

private:
    BandasAlternas m_bandas;
};

// ---------------------------------------------------------------- main layouts

// What the three main layouts share: the page set-up, the preview's caption
// and the sub-layouts of the block above the lines, made anew at each run
// with the number the caller left in `tag`.
class ProrrateoImpreso : public report::Report {
public:
    ProrrateoImpreso();

protected:
    void reportStart() override;
    // The sub-layouts of the block: control, kind of expense (empty for the
    // orders 'M' and the documents 'N').
    virtual QStringList gastosDelBloque() const = 0;
    // The page footer of the three layouts at their own positions.
    void piePagina(int xFecha, int xUsuario, int xLinea, int xPagina, int anchoTotal);
};

class arMov_ProrrateosNormal : public ProrrateoImpreso {
public:
    arMov_ProrrateosNormal();

    // The price rows of a line: by default a new sub-layout reading 'Q' per
    // band; a caller may hand rows it already holds.
    std::function<void(report::DataControl& fuente, const QString& numero, const QString& idTabla)> fuentePrecios;

protected:
    void reportStart() override;
    QStringList gastosDelBloque() const override { return {"G", "D", "R"}; }

private:
    int m_linea = 1;  // the line counter of the run
};

// The compact design of the fiscal and installation-23 layouts.
class ProrrateoCompacto : public ProrrateoImpreso {
public:
    explicit ProrrateoCompacto(bool variante23);

protected:
    void reportStart() override;
    QStringList gastosDelBloque() const override { return {"G", "D"}; }

private:
    BandasAlternas m_bandas;
};

class arMov_ProrrateosFiscal : public ProrrateoCompacto {
public:
    arMov_ProrrateosFiscal() : ProrrateoCompacto(false) {}
};

class arMov_ProrrateosKW : public ProrrateoCompacto {
public:
    arMov_ProrrateosKW() : ProrrateoCompacto(true) {}
};

// ---------------------------------------------------------------- prints

enum class DisenoProrrateo { Normal, Fiscal, KW };

// The layout of an apportionment: fiscal handling ("F") prints fiscal; the
// others the installation-23 layout there and the normal one elsewhere.
DisenoProrrateo DisenoDe(const QString& manejo);

// A new layout of the design, not yet filled (destroyed when its preview
// closes).
ProrrateoImpreso* NuevoProrrateoImpreso(DisenoProrrateo diseno);

// Fills a layout as both callers do: the number (tag and number box), the
// company, the logo, the user and the lines ('B'). A currency, given by the
// editor, makes the line under the title "DATOS EXPRESADOS EN: " + currency;
// without one the line keeps its design text.
void LlenarProrrateo(ProrrateoImpreso& r, qint64 numero, const QString& moneda);

// Prints an apportionment in the preview: a new layout of the design,
// filled, run and shown. The caller sends 'H' first.
ProrrateoImpreso* ImprimirProrrateo(qint64 numero, const QString& moneda, DisenoProrrateo diseno);

// The picture of the page footer: a plain bar pattern.
QImage CodigoBarrasPie();

// The folder of the batch PDF files: the installation's setting ("PRORRATEOS",
// "CarpetaPdf" of Pelk.ini), or the program folder's "NI".
QString CarpetaPdfProrrateos();

// A PDF file name of an apportionment: the number, a blank and its orders,
// cleaned of what could leave the folder.
QString NombrePdfProrrateo(const QString& numero, const QString& ordenes);

}  // namespace orv
