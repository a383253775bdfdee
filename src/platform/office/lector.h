#pragma once
// Reading the cells of an .xlsx workbook, without any spreadsheet program.
//
//   const Filas filas = leerHoja(ruta);               // the first worksheet
//   for (int r = 1; r < filas.size(); ++r) {          // row 2 onwards
//       const QVariant sku = celda(filas, r, 0);      // column A
//       ...
//
// Values are what the file stores: numbers (dates too, as serial numbers of
// the 1900 system, or of the 1904 system when the workbook says so) as double,
// texts (shared, inline or results of formulas) as QString, TRUE/FALSE as
// bool, error values as ValorError, empty cells as null. Number formats are
// not applied. Formulas are not evaluated: a formula cell gives the value
// that was saved with it.
#include "platform/office/celda.h"
#include "platform/office/error.h"

#include <QStringList>

namespace orv::office {

// The worksheet `hoja` (matched without regard to case; empty = the first
// worksheet in tab order). `maxFilas` and `maxColumnas`, when above 0, skip
// every cell at or beyond them. Throws ErrorLibro with a message for the user
// when the file is missing, is not an .xlsx workbook, is damaged, or has no
// such sheet.
Filas leerHoja(const QString& ruta, const QString& hoja = {}, int maxFilas = 0, int maxColumnas = 0);

// The names of the worksheets in tab order. Throws like leerHoja.
QStringList nombresHojas(const QString& ruta);

}  // namespace orv::office
