/*
 * Turns a GridExport (rows of QVariants with column formats, fills, font colours and bold rows)
 * into a workbook that the spreadsheet program opens. EntregarGrilla makes a private temporary
 * folder and has EscribirGrilla write Libro1.xlsx there through Workbook and Hoja. It then copies
 * the grid to the clipboard as tab-separated text and asks Seam to open the file. The folder is
 * kept after the call, so LimpiarEntregasAnteriores later removes earlier folders whose workbook
 * is no longer open. NumeroDeTexto decides which text cells become number cells and which format
 * makes them look as their text did.
 */
#include "platform/office/entrega.h"

#include "platform/office/error.h"
#include "platform/ui/seam.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <unistd.h>

namespace orv::office {

namespace {

// Dates and date-times are shown day first; integer types print their own digits; everything else
// is shown as textoCelda shows it.
QString textoDeCelda(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toString();
    default:
        return textoCelda(v);
    }
}

bool soloDigitos(QStringView s) {
    // An empty view is not all digits, so an empty thousands group, as in ",123" or "1,,234", is
    // rejected.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

const QString kPrefijoCarpeta = QStringLiteral("orvanta-libro-");

// The width that shows a text in the default font, in characters.
double anchoPara(const QString& texto) { return std::min(100.0, std::max(8.43, texto.size() * 1.1 + 1.5)); }

}  // namespace

std::optional<double> NumeroDeTexto(const QString& texto, int* decimales, bool* miles) {
    QStringView s = QStringView(texto).trimmed();
    bool negativo = false;
    // A whole text in brackets is negative, in the accounting style: "(1,234.50)" reads as -1234.5
    // with decimales 2 and miles true.
    if (s.size() >= 2 && s.front() == u'(' && s.back() == u')') {
        negativo = true;
        s = s.sliced(1, s.size() - 2);
    }
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        // A sign inside brackets, as in "(-5)", is not a number.
        if (negativo) return std::nullopt;
        negativo = s.front() == u'-';
        s = s.sliced(1);
    }
    const qsizetype punto = s.indexOf(u'.');
    const QStringView entera = punto < 0 ? s : s.first(punto);
    const QStringView fraccion = punto < 0 ? QStringView() : s.sliced(punto + 1);
    // A lone "." or a lone sign has no digits at all.
    if (entera.isEmpty() && fraccion.isEmpty()) return std::nullopt;
    if (!fraccion.isEmpty() && !soloDigitos(fraccion)) return std::nullopt;

    QString digitos;
    bool agrupado = false;
    if (entera.contains(u',')) {
        // 1,234,567: a first group of one to three digits, then groups of three.
        const QList<QStringView> grupos = entera.split(u',');
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            const QStringView g = grupos[i];
            if (!soloDigitos(g) || (i == 0 ? g.size() > 3 : g.size() != 3)) return std::nullopt;
            digitos += g;
        }
        // The first group cannot be empty here because it passed soloDigitos; a leading zero
        // there, as in "0,123", marks a code.
        if (grupos.front().front() == u'0') return std::nullopt;
        agrupado = true;
    } else if (!entera.isEmpty()) {
        if (!soloDigitos(entera)) return std::nullopt;
        if (entera.size() > 1 && entera.front() == u'0') return std::nullopt;  // a code: "00123"
        digitos = entera.toString();
    }
    // An integer part left out, as in ".5", reads as 0.
    if (digitos.isEmpty()) digitos = QStringLiteral("0");
    // More digits than the spreadsheet keeps in a number: a code, kept whole.
    if (digitos.size() + fraccion.size() > kDigitosNumero) return std::nullopt;
    if (!fraccion.isEmpty()) digitos += u'.' + fraccion.toString();
    bool ok = false;
    const double v = digitos.toDouble(&ok);
    if (!ok) return std::nullopt;
    // decimales counts the digits written after the point, so "2.50" gives 2 and the format keeps
    // the trailing zero.
    if (decimales) *decimales = int(fraccion.size());
    if (miles) *miles = agrupado;
    return negativo ? -v : v;
}

QString TextoTabulado(const GridExport& g) {
    qsizetype columnas = 0;
    // Every row is padded to the widest row, so a short row still ends with its tabs and the
    // columns line up when pasted.
    for (const auto& fila : g.cells) columnas = std::max(columnas, fila.size());
    QString out;
    for (qsizetype r = 0; r < g.cells.size(); ++r) {
        if (r > 0) out += u'\n';
        const auto& fila = g.cells[r];
        for (qsizetype c = 0; c < columnas; ++c) {
            if (c > 0) out += u'\t';
            if (c >= fila.size()) continue;
            QString t = textoDeCelda(fila[c]);
            // Tabs and line breaks inside a cell become spaces, so they cannot split the cell
            // across columns or rows.
            t.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            out += t;
        }
    }
    return out;
}

void EscribirGrilla(const GridExport& g, const QString& ruta) {
    Workbook libro(ruta);
    Hoja hoja = libro.agregarHoja(g.sheetName.isEmpty() ? QStringLiteral("Hoja1") : g.sheetName);

    // Whole columns carry their format and fill, as when the columns are
    // formatted before the grid is pasted.
    QSet<int> columnasConEstilo;
    for (auto it = g.columnFormats.cbegin(); it != g.columnFormats.cend(); ++it) columnasConEstilo.insert(it.key());
    for (auto it = g.columnFills.cbegin(); it != g.columnFills.cend(); ++it) columnasConEstilo.insert(it.key());
    for (int c : columnasConEstilo) {
        Estilo e;
        e.formato = g.columnFormats.value(c);
        e.relleno = g.columnFills.value(c);
        hoja.estiloColumnas(c, c, e);
    }

    QHash<int, double> anchos;
    for (int r = 0; r < g.cells.size(); ++r) {
        const auto& fila = g.cells[r];
        const bool negrita = g.boldRows.contains(r);
        for (int c = 0; c < fila.size(); ++c) {
            Estilo e;
            e.formato = g.columnFormats.value(c);
            // A cell's own fill wins over its column's fill.
            e.relleno = g.fills.value({r, c}, g.columnFills.value(c));
            e.fuente = g.fontColors.value({r, c});
            e.negrita = negrita;
            const QVariant& v = fila[c];
            if (g.fitColumns) {
                const double a = anchoPara(textoDeCelda(v));
                // operator[] inserts 0 for a new column, so the first text sets the width. A
                // 10-character text asks for 10 * 1.1 + 1.5 = 12.5, and anchoPara keeps every
                // width between 8.43 and 100.
                double& actual = anchos[c];
                actual = std::max(actual, a);
            }
            // Only text cells are converted, and never in a column formatted as text ("@").
            if (g.convertNumericText && v.typeId() == QMetaType::QString && e.formato != u"@") {
                int decimales = 0;
                bool miles = false;
                if (const std::optional<double> n = NumeroDeTexto(v.toString(), &decimales, &miles)) {
                    // The number looks as its text did: its thousands and decimals.
                    if (e.formato.isEmpty() && (miles || decimales > 0))
                        e.formato = (miles ? QStringLiteral("#,##0") : QStringLiteral("0")) +
                                    (decimales > 0 ? u'.' + QString(decimales, u'0') : QString());
                    // "1,234.50" in an unformatted column gets "#,##0.00" and "3.0" gets "0.0"; a
                    // column that has its own format keeps it.
                    hoja.numero(r, c, *n, e);
                    // Skips hoja.valor, so the cell is written once, as a number.
                    continue;
                }
            }
            hoja.valor(r, c, v, e);
        }
    }
    // Widths are set only after all rows are read, each column taking the widest width any of its
    // cells asked for.
    for (auto it = anchos.cbegin(); it != anchos.cend(); ++it) hoja.anchoColumna(it.key(), it.value());
    libro.guardar();
}

Entrega EntregarGrilla(const GridExport& g) {
    // A private folder of its own: no other user can place or swap the file.
    QTemporaryDir carpeta(QDir::tempPath() + u'/' + kPrefijoCarpeta + QStringLiteral("XXXXXX"));
    if (!carpeta.isValid())
        throw ErrorLibro(mensajes::noSeGuardo(QDir::tempPath(), carpeta.errorString()));
    Entrega entrega;
    entrega.ruta = carpeta.filePath(QStringLiteral("Libro1.xlsx"));
    // If writing throws, auto-remove is still on, so the folder is deleted as the exception leaves
    // this function.
    EscribirGrilla(g, entrega.ruta);
    carpeta.setAutoRemove(false);  // the spreadsheet program reads it after we return

    // Only a GUI application has a clipboard; under a plain QCoreApplication the cast fails and
    // the clipboard step is skipped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QClipboard* portapapeles = QGuiApplication::clipboard()) portapapeles->setText(TextoTabulado(g));
    entrega.abierto = Seam::instance().openDocument(entrega.ruta);
    // A file that could not be opened is still returned, with abierto false, after the user is
    // told its path.
    if (!entrega.abierto) MsgInfo(mensajes::noSeAbrio(entrega.ruta));
    return entrega;
}

int LimpiarEntregasAnteriores(const QString& carpeta) {
    // An empty carpeta means the system temporary folder.
    const QDir temporal(carpeta.isEmpty() ? QDir::tempPath() : carpeta);
    const uint yo = ::getuid();
    int quitadas = 0;
    const QFileInfoList lista = temporal.entryInfoList({kPrefijoCarpeta + u'*'},
                                                       QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : lista) {
        // Only real directories owned by the running user are removed.
        if (info.isSymLink() || info.ownerId() != yo) continue;
        QDir d(info.absoluteFilePath());
        // A spreadsheet program that has the workbook open keeps a lock file
        // beside it (".~lock.Libro1.xlsx#", "~$Libro1.xlsx").
        if (!d.entryList({QStringLiteral(".~lock.*"), QStringLiteral("~$*")}, QDir::Files | QDir::Hidden).isEmpty())
            continue;
        // A folder is counted only when removeRecursively succeeds.
        if (d.removeRecursively()) ++quitadas;
    }
    return quitadas;
}

}  // namespace orv::office
