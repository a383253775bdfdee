#pragma once
// Changing cells of an existing .xlsx workbook and saving it in place.
//
//   Parche libro(ruta);                       // the first worksheet
//   const Filas& filas = libro.filas();       // its cells, as leerHoja reads them
//   libro.setCellText(1, 12, "El Largo de la FamiliaID es Incorrecto");
//   libro.setFill(1, 0, colorPaleta(3));       // red
//   libro.guardar();                           // throws ErrorLibro
//
// Rows and columns count from 0 (row 0 is the sheet's row 1, column 0 is A).
// Only the cells named change: a new value replaces the cell's value (and
// its formula) and keeps its style; a fill replaces the cell's fill and keeps
// its number format, font, borders and alignment. Every other part of the
// package (other sheets, other cells, styles, drawings, macros, properties)
// is carried over byte for byte. When a formula is replaced by a value the
// calculation chain is dropped, as the spreadsheet rebuilds it on opening.
//
// guardar() writes the new package to a temporary file beside the original
// and renames it over the original: the file is replaced whole or not at all.
#include "platform/office/celda.h"
#include "platform/office/error.h"

#include <QColor>
#include <QString>
#include <memory>

namespace orv::office {

class Parche {
public:
    // Opens the workbook and checks the sheet `hoja` (matched without regard to
    // case; empty = the first worksheet). Throws ErrorLibro when the file is
    // missing, not an .xlsx workbook, damaged or has no such sheet.
    explicit Parche(const QString& ruta, const QString& hoja = {});
    ~Parche();
    Parche(const Parche&) = delete;
    Parche& operator=(const Parche&) = delete;

    // The changes are kept until guardar(); a later change of the same cell
    // replaces an earlier one. Each throws ErrorLibro for a cell outside the
    // sheet's range.
    // An empty text leaves the cell empty (its style stays).
    void setCellText(int fila, int col, const QString& texto);
    void setCellNumber(int fila, int col, double valor);
    // A solid fill of that colour.
    void setFill(int fila, int col, const QColor& color);

    // Writes the changes into the file. Throws ErrorLibro when it cannot
    // (the file then stays as it was), also when a change would replace a
    // cell that holds the master formula of a shared or array formula.
    void guardar();

    const QString& ruta() const;
    // The name of the sheet being changed.
    QString hoja() const;
    // The cells of that sheet as the constructor read them in checking it
    // (as leerHoja reads them, every row and column): a caller that reads
    // the sheet and then marks it need not read it again. The changes made
    // since are not in them.
    const Filas& filas() const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace orv::office
