#pragma once
// Handing a grid to the spreadsheet program: the "Excel" buttons of the
// windows that export their grid.
//
//   GridExport g;
//   g.cells = ...;                              // row 0: the headings
//   g.columnFormats[1] = "@";                   // column B as text
//   g.columnFills[5] = QColor(0xC0, 0xE0, 0xFF);
//   g.boldRows.insert(0);
//   EntregarGrilla(g);
//
// The grid's cells go to a new workbook "Libro1.xlsx" in a fresh private
// temporary folder, which the desktop then opens with its spreadsheet
// program; the workbook is left for the user to save elsewhere or discard.
// The grid's text, tab separated, is also left on the clipboard. When the
// desktop has no program to open it, a message says where the workbook is.
// The folders of earlier hand-overs are removed at the next start
// (LimpiarEntregasAnteriores).
#include "platform/office/libro.h"

#include <QColor>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

namespace orv::office {

struct GridExport {
    // The block of cells as it goes to the sheet from A1: cells[row][col],
    // rows of any length. Numbers as numbers (int, double), texts as QString,
    // dates as QDate/QDateTime, empty as a null QVariant.
    QVector<QVector<QVariant>> cells;
    // Number formats by column: "@" (text), "#,##0.00_);(#,##0.00)"...
    QHash<int, QString> columnFormats;
    // Solid fills of whole columns (every cell of the sheet's column).
    QHash<int, QColor> columnFills;
    // Solid fills and font colours of single cells, by (row, col).
    QHash<QPair<int, int>, QColor> fills;
    QHash<QPair<int, int>, QColor> fontColors;
    // Rows written in bold (the heading row, usually row 0).
    QSet<int> boldRows;
    // Widths that fit the longest text of each column.
    bool fitColumns = false;
    // A text that reads as a number ("1,250.50", "-3", "12.5") is written as
    // that number, as the spreadsheet does with pasted text, in a format that
    // shows it as the text did ("1,250.50" as #,##0.00, "12.50" as 0.00);
    // except in a column formatted "@", and except a code: digits with a
    // leading zero ("00123") or more digits than a number keeps (over 15),
    // which stay texts.
    bool convertNumericText = true;
    QString sheetName;  // empty: "Hoja1"
};

// The outcome of EntregarGrilla.
struct Entrega {
    QString ruta;          // the workbook written
    bool abierto = false;  // whether the desktop accepted to open it
};

// Writes the grid to a new workbook, opens it through the window seam and
// puts the grid's tab-separated text on the clipboard. Throws ErrorLibro when
// the workbook cannot be written (nothing is opened then).
Entrega EntregarGrilla(const GridExport& grilla);

// Removes the folders that earlier hand-overs left in `carpeta` (the
// temporary folder): this user's own "orvanta-libro-*" folders, except one
// whose workbook a spreadsheet program still holds open (its lock file is
// there). Returns how many were removed.
int LimpiarEntregasAnteriores(const QString& carpeta = QString());

// Writes the grid to the workbook `ruta` (replacing it), as EntregarGrilla
// does, without opening it nor touching the clipboard.
void EscribirGrilla(const GridExport& grilla, const QString& ruta);

// The grid as tab-separated text: cells separated by tabs, rows by line
// breaks, as a grid copies a range. Tabs and line breaks inside a cell
// become spaces.
QString TextoTabulado(const GridExport& grilla);

// The number that a pasted text stands for, as described for
// convertNumericText; nothing for any other text. `decimales` receives the
// digits after the point and `miles` whether thousands were grouped.
std::optional<double> NumeroDeTexto(const QString& texto, int* decimales = nullptr, bool* miles = nullptr);

}  // namespace orv::office
