/*
 * Turns the text items of a rendered document into a grid and writes the grid as a single
 * worksheet. TablaDePaginas makes one column for each distinct left edge over all pages and one
 * row for each distinct top within each page. NumeroImpreso decides, cell by cell, whether a text
 * becomes a number with a matching format. ExportarExcel then writes the widths and cells through
 * the office workbook classes and turns their ErrorLibro into false.
 */
#include "platform/report/excel.h"

#include <QMap>
#include <QRegularExpression>
#include <map>

#include "platform/office/celda.h"
#include "platform/office/error.h"
#include "platform/office/libro.h"

namespace orv::report {

bool NumeroImpreso(const QString& texto, double* valor, QString* formato) {
    // Accepts an optional minus, either plain digits or comma-grouped thousands, an optional dot
    // fraction and an optional percent sign. For example, "-1,234.50" gives -1234.5 with
    // "#,##0.00", and "15%" gives 0.15 with "0%".
    static const QRegularExpression re(
        QStringLiteral(R"(^(-)?(\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d+))?(%)?$)"));
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    if (!m.hasMatch()) return false;
    QString digitos = m.captured(2);
    const bool grupos = digitos.contains(u',');
    digitos.remove(u',');
    const QString decimales = m.captured(3);
    // Codes stay texts: digits with a leading zero ("0732") or more digits
    // than a number cell keeps.
    if (digitos.size() > 1 && digitos.front() == u'0') return false;
    // The limit counts integer and fraction digits together, without commas.
    if (digitos.size() + decimales.size() > office::kDigitosNumero) return false;
    bool ok = false;
    double v = (decimales.isEmpty() ? digitos : digitos + u'.' + decimales).toDouble(&ok);
    if (!ok) return false;
    if (!m.captured(1).isEmpty()) v = -v;
    const bool porciento = !m.captured(4).isEmpty();
    // A percentage is stored as its fraction, so the % format shows the same text as was printed.
    if (porciento) v /= 100.0;
    if (valor) *valor = v;
    if (formato) {
        QString f = grupos ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (!decimales.isEmpty()) f += u'.' + QString(decimales.size(), u'0');
        if (porciento) f += u'%';
        *formato = f;
    }
    return true;
}

TablaExcel TablaDePaginas(const Document& doc) {
    TablaExcel t;
    // The columns: every left edge of a printed text, over all pages.
    std::map<int, int> anchoMax;  // left -> widest text box there
    // Only text items that are not blank count; items of other kinds never make columns or cells.
    for (const Page& p : doc.pages)
        for (const Item& it : p.items)
            if (it.kind == Item::Text && !it.text.trimmed().isEmpty()) {
                int& a = anchoMax[it.rect.left()];
                a = std::max(a, it.rect.width());
            }
    QMap<int, int> indice;
    for (const auto& [left, ancho] : anchoMax) {
        indice.insert(left, int(t.columnas.size()));
        t.columnas << left;
    }
    for (int c = 0; c < t.columnas.size(); ++c) {
        // A column is as wide as the gap to the next left edge, or as its widest text when it is
        // the last column. For example, edges 0 and 2100 give 2100 / 105 = 20 characters, clamped
        // to the range 2 to 80.
        const int ancho = c + 1 < t.columnas.size() ? t.columnas[c + 1] - t.columnas[c]
                                                    : anchoMax[t.columnas[c]];
        // About 105 twips (7 pixels) to a character of the sheet's font.
        t.anchos << std::clamp(ancho / 105.0, 2.0, 80.0);
    }
    for (const Page& p : doc.pages) {
        // Rows are built page by page. The same top on two pages makes two rows, and tops that
        // differ by a single twip also make separate rows.
        std::map<int, QVector<const Item*>> renglones;  // top -> texts
        for (const Item& it : p.items)
            if (it.kind == Item::Text && !it.text.trimmed().isEmpty())
                renglones[it.rect.top()].push_back(&it);
        for (const auto& [top, items] : renglones) {
            QVector<CeldaExcel> fila(t.columnas.size());
            for (const Item* it : items) {
                // Every left edge was entered into indice above, so this lookup always finds a
                // column.
                CeldaExcel& c = fila[indice.value(it->rect.left())];
                const QString texto = it->text.trimmed();
                // Only the first text at a place can become a number. A second text joins it as
                // plain text, which also turns a number cell back into text with no format.
                if (c.valor.isNull()) {
                    double v = 0;
                    QString f;
                    if (NumeroImpreso(texto, &v, &f)) c = {v, f};
                    else c = {texto, {}};
                } else {
                    // Two texts at one place share the cell.
                    c = {c.valor.toString() + u' ' + texto, {}};
                }
            }
            t.filas << fila;
        }
    }
    return t;
}

bool ExportarExcel(const Document& doc, const QString& path) {
    const TablaExcel t = TablaDePaginas(doc);
    try {
        office::Workbook libro(path);
        // A document with no title names its sheet "Hoja1".
        office::Hoja hoja = libro.agregarHoja(doc.title.isEmpty() ? QStringLiteral("Hoja1") : doc.title);
        for (int c = 0; c < t.anchos.size(); ++c) hoja.anchoColumna(c, t.anchos[c]);
        for (int r = 0; r < t.filas.size(); ++r)
            for (int c = 0; c < t.filas[r].size(); ++c) {
                const CeldaExcel& celda = t.filas[r][c];
                // Empty cells are skipped and stay blank in the sheet.
                if (celda.valor.isNull()) continue;
                if (celda.valor.typeId() == QMetaType::Double) {
                    office::Estilo estilo;
                    estilo.formato = celda.formato;
                    hoja.numero(r, c, celda.valor.toDouble(), estilo);
                } else {
                    hoja.texto(r, c, celda.valor.toString());
                }
            }
        libro.guardar();
        return true;
    } catch (const office::ErrorLibro&) {
        return false;
    }
}

}  // namespace orv::report
