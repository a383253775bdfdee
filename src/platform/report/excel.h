#pragma once
// The pages of a run saved as one Excel sheet: one row for each line of
// printed text (the distinct tops, page after page, top to bottom), one
// column for each distinct left edge of the printed texts, the printed texts
// as the cell values; a text that reads as a printed number ("1,234.50",
// "-7", "15%") becomes a number cell that keeps its look.
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/report/pagina.h"

namespace orv::report {

struct CeldaExcel {
    QVariant valor;   // QString or double; null for an empty cell
    QString formato;  // number format of a number cell
};

struct TablaExcel {
    QVector<int> columnas;  // the left edges, twips, ascending
    QVector<QVector<CeldaExcel>> filas;
    QVector<double> anchos;  // column widths in characters
};

TablaExcel TablaDePaginas(const Document& doc);

// A printed text read back as a number, with the number format it showed.
bool NumeroImpreso(const QString& texto, double* valor, QString* formato);

// Writes the sheet to an .xlsx file; false when it cannot (nothing is left
// at the path then).
bool ExportarExcel(const Document& doc, const QString& path);

}  // namespace orv::report
