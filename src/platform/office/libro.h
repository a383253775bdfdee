#pragma once
// Writing a new .xlsx workbook.
//
//   Workbook libro(ruta);
//   Hoja hoja = libro.agregarHoja("Compras");
//   hoja.texto(0, 0, "Codigo", Estilo().enNegrita());
//   hoja.numero(1, 3, 1234.5, Estilo().conFormato("#,##0.00").conRelleno(Qt::yellow));
//   hoja.valor(1, 4, QDate(2024, 3, 1));            // a date, shown dd/mm/yyyy
//   hoja.anchoColumna(0, 14);
//   libro.guardar();                                // throws ErrorLibro
//
// Rows and columns count from 0 (row 0 is the sheet's row 1, column 0 is A).
// The file appears at `ruta` only when guardar() succeeds, written whole: it is
// written to a temporary file in the same folder and renamed over `ruta`. A
// workbook destroyed without guardar() leaves nothing behind.
#include "platform/office/celda.h"
#include "platform/office/error.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <memory>

namespace orv::office {

// How a cell looks. The default is the plain cell (General format, no fill,
// automatic black font).
struct Estilo {
    QString formato;    // number format code: "#,##0.00", "@" (text), "dd/mm/yyyy"...
    QColor relleno;     // solid fill; invalid = none
    QColor fuente;      // font colour; invalid = automatic
    bool negrita = false;

    Estilo conFormato(const QString& f) const { Estilo e = *this; e.formato = f; return e; }
    Estilo conRelleno(const QColor& c) const { Estilo e = *this; e.relleno = c; return e; }
    Estilo conFuente(const QColor& c) const { Estilo e = *this; e.fuente = c; return e; }
    Estilo enNegrita(bool b = true) const { Estilo e = *this; e.negrita = b; return e; }

    bool esSimple() const { return formato.isEmpty() && !relleno.isValid() && !fuente.isValid() && !negrita; }
    bool operator==(const Estilo&) const = default;
};

class Workbook;
namespace detalle {
struct DatosHoja;
}

// A worksheet of a Workbook; a light handle, valid while its Workbook lives.
// Every call throws ErrorLibro for a row or column out of the sheet's range,
// and once the workbook has been saved.
class Hoja {
public:
    // A text cell; an empty text writes a blank cell carrying the style. A text
    // longer than the 32767 characters that a cell holds is cut there.
    void texto(int fila, int col, const QString& texto, const Estilo& estilo = {});
    // A number cell; a value that is not finite (NaN, infinity) writes a blank.
    void numero(int fila, int col, double valor, const Estilo& estilo = {});
    // Any value: a null QVariant writes a blank cell (only when the style is not
    // the plain one), numbers as numbers, bool as TRUE/FALSE, QDate and
    // QDateTime as dates ("dd/mm/yyyy", "dd/mm/yyyy hh:mm" unless the style
    // gives a format), everything else as its text.
    void valor(int fila, int col, const QVariant& valor, const Estilo& estilo = {});
    // A blank cell that only carries a style (a coloured empty cell).
    void vacia(int fila, int col, const Estilo& estilo);

    // The width of columns, in characters of the default font.
    void anchoColumna(int col, double ancho);
    void anchoColumnas(int primera, int ultima, double ancho);
    // The style that every empty cell of the columns shows (a whole column filled).
    void estiloColumnas(int primera, int ultima, const Estilo& estilo, double ancho = -1);
    // Merges a block of cells into one that shows `texto`.
    void combinar(int fila1, int col1, int fila2, int col2, const QString& texto,
                  const Estilo& estilo = {});

    QString nombre() const;

private:
    friend class Workbook;
    Hoja(Workbook* libro, detalle::DatosHoja* hoja) : libro_(libro), h_(hoja) {}
    Workbook* libro_;
    detalle::DatosHoja* h_;
};

class Workbook {
public:
    explicit Workbook(const QString& ruta);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Adds a sheet. The name is made acceptable to the spreadsheet: the
    // characters []:*?/\ become "_", it is cut to 31 characters and a name
    // already used (or an empty one) becomes "Hoja<n>".
    Hoja agregarHoja(const QString& nombre = {});
    // Writes the workbook to its path. Throws ErrorLibro when it cannot; the
    // file at the path is then left as it was. Call it once.
    void guardar();

    const QString& ruta() const;

private:
    friend class Hoja;
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace orv::office
