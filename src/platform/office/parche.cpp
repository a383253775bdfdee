/*
 * Changes cells of one worksheet in an existing .xlsx and writes the package back with only the
 * affected parts rebuilt. The caller records values and fills through Parche, whose Datos holds
 * the open Paquete, the chosen sheet and a map of changes ordered by row and then column. guardar
 * sends the sheet XML once through HojaParche, which copies untouched bytes with an Empalme and
 * splices rebuilt or new cells in that same order, asking an EstilosParche for cell formats that
 * carry the requested solid fills. The content types and workbook relationships are edited only
 * when a styles part is created or a calculation chain is dropped, and all other entries are
 * copied raw into a QSaveFile.
 */
#include "platform/office/parche.h"

#include "platform/office/escaner.h"
#include "platform/office/paquete.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace orv::office {

using detalle::Atributo;
using detalle::Escaner;
using detalle::Marca;
using detalle::Paquete;

// What is written into one cell; the patch's data holds them, so they are
// not of this file alone.
namespace detalle_parche {
// A change with Valor::Ninguno sets only the fill: the cell's content is kept as it was.
struct Cambio {
    enum class Valor { Ninguno, Texto, Numero };
    Valor valor = Valor::Ninguno;
    QString texto;
    double numero = 0;
    bool hayRelleno = false;
    // Only the low 24 bits (RGB) are kept; setFill masks off the alpha.
    QRgb relleno = 0;
};
}  // namespace detalle_parche
using detalle_parche::Cambio;
using Cambios = QMap<QPair<int, int>, Cambio>;  // (row, col), in sheet order

namespace {

// Written into the workbook relationships when a workbook without a styles part gets one.
const char kTipoEstilos[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char kContenidoEstilos[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// The styles of a workbook that carries none, as the spreadsheet writes them.
const char kEstilosMinimos[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

bool bienFormado(const QByteArray& xml) { return detalle::xmlBienFormado(xml); }

// Surrounding blanks are ignored, so " 3 " gives 3; an empty or non-numeric value gives siFalta.
int aEntero(const QByteArray& v, int siFalta) {
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : siFalta;
}

QByteArray rgbHex(QRgb rgb) {
    // The alpha is always written as FF: pure green 0x00FF00 becomes "FF00FF00".
    return QByteArray::number(0xFF000000u | (rgb & 0xFFFFFFu), 16).toUpper();
}

// Copies a part while splicing pieces into it, in increasing order.
class Empalme {
public:
    // Keeps a reference to the origin, which must outlive the Empalme.
    explicit Empalme(const QByteArray& origen) : x_(origen) { out_.reserve(origen.size() + 4096); }
    void copiarHasta(qsizetype pos) {
        if (pos > cursor_) out_.append(x_.constData() + cursor_, pos - cursor_);
        // The cursor never moves back, so asking for a position already passed copies nothing;
        // splices must come in increasing order.
        cursor_ = std::max(cursor_, pos);
    }
    // The bytes between the cursor and pos are dropped; whatever the caller wrote into out()
    // stands in their place.
    void saltarHasta(qsizetype pos) { cursor_ = pos; }
    QByteArray& out() { return out_; }
    QByteArray terminar() {
        // The tail of the origin is copied and the output moved out, so the Empalme is used up.
        copiarHasta(x_.size());
        return std::move(out_);
    }

private:
    const QByteArray& x_;
    QByteArray out_;
    qsizetype cursor_ = 0;
};

// ---------------------------------------------------------------- styles

// The cell formats of styles.xml, extended with copies of formats that carry
// a new solid fill.
class EstilosParche {
public:
    // One pass over styles.xml records where the fills and cellXfs blocks start and end, counts
    // the fills and keeps each xf with its attributes and extent.
    EstilosParche(QByteArray xml, const Paquete& p) : x_(std::move(xml)) {
        Escaner e(x_);
        Marca m;
        int nivel = 0;             // elements open around the next tag
        Bloque* bloque = nullptr;  // fills or cellXfs, while inside one
        int xfAbierto = -1;        // an <xf> with children, while inside it
        while (e.siguiente(m)) {
            if (m.tipo == Marca::Otra) continue;
            if (m.tipo == Marca::Fin) {
                --nivel;
                // Back at depth 2 after an end tag means an open <xf> of cellXfs has just closed.
                if (nivel == 2 && xfAbierto >= 0) {
                    xfs_[xfAbierto].fin = m.fin;
                    xfAbierto = -1;
                } else if (nivel == 1 && bloque) {
                    bloque->cierre = m.inicio;
                    bloque = nullptr;
                }
                continue;
            }
            if (nivel == 0) {
                // The root's prefix is reused for every new element, so a file using "x:" gets
                // "x:fill" and "x:xf".
                prefijo_ = m.prefijo().toByteArray();
            } else if (nivel == 1) {
                Bloque* b = m.local() == "fills" ? &rellenos_ : m.local() == "cellXfs" ? &formatos_ : nullptr;
                if (b) {
                    b->marca = m;
                    b->nombre = m.nombre.toByteArray();
                    b->atributos = e.atributos(m);
                    b->presente = true;
                    // An empty block such as <fills/> has no end tag; its end stands where new
                    // children go.
                    if (m.tipo == Marca::Vacia)
                        b->cierre = m.fin;
                    else
                        bloque = b;
                }
            } else if (nivel == 2 && bloque == &rellenos_ && m.local() == "fill") {
                // Counting the fills lets new fill ids continue after the existing ones.
                ++nRellenos_;
            } else if (nivel == 2 && bloque == &formatos_ && m.local() == "xf") {
                // Both offsets start at the end of the start tag; for an <xf> with children, fin
                // moves to the end of its end tag when it closes.
                xfs_.append({m.fin, m.fin, m.nombre.toByteArray(), e.atributos(m), m.tipo == Marca::Vacia});
                if (m.tipo == Marca::Inicio) xfAbierto = int(xfs_.size()) - 1;
            }
            if (m.tipo == Marca::Inicio) ++nivel;
        }
        // Fills must come before cellXfs because resultado splices both blocks through one Empalme
        // that only moves forward.
        if (e.error() || !rellenos_.presente || !formatos_.presente || rellenos_.cierre < 0 ||
            formatos_.cierre < 0 || rellenos_.marca.inicio > formatos_.marca.inicio)
            p.danado();
    }

    // Returns the cellXfs index of a format equal to base but with a solid fill of rgb; one (base,
    // rgb) pair always yields the same new index, so many cells share one format.
    int conRelleno(int base, QRgb rgb) {
        const QPair<int, QRgb> clave(base, rgb);
        if (const auto it = nuevosXf_.constFind(clave); it != nuevosXf_.cend()) return *it;
        const int relleno = rellenoSolido(rgb);
        QByteArray xf;
        // A base outside cellXfs is cloned from xf 0; with no xf at all, a plain format is written
        // from scratch.
        const int fuente = (base >= 0 && base < xfs_.size()) ? base : (xfs_.isEmpty() ? -1 : 0);
        if (fuente >= 0) {
            const Xf& o = xfs_[fuente];
            QVector<Atributo> a = o.atributos;
            detalle::ponerAtributo(a, "fillId", QByteArray::number(relleno));
            detalle::ponerAtributo(a, "applyFill", "1");
            xf = detalle::etiqueta(o.nombre, a, o.vacia);
            // An xf with children keeps them and its end tag, copied from the original bytes.
            if (!o.vacia) xf += x_.mid(o.finEtiqueta, o.fin - o.finEtiqueta);
        } else {
            xf = "<" + prefijo_ + "xf numFmtId=\"0\" fontId=\"0\" fillId=\"" + QByteArray::number(relleno) +
                 "\" borderId=\"0\" xfId=\"0\" applyFill=\"1\"/>";
        }
        // New formats follow the existing ones: with 5 xfs the first new one is 5 and the next
        // distinct one 6.
        const int indice = int(xfs_.size() + xfsNuevos_.size());
        xfsNuevos_.append(xf);
        nuevosXf_.insert(clave, indice);
        return indice;
    }

    // A new fill is only made for a new format, so new formats alone tell whether styles.xml
    // changes.
    bool cambiado() const { return !xfsNuevos_.isEmpty(); }

    QByteArray resultado() const {
        Empalme s(x_);
        // Fills come first because they lie earlier in the file.
        empalmarBloque(s, rellenos_, nRellenos_, rellenosNuevos_);
        empalmarBloque(s, formatos_, int(xfs_.size()), xfsNuevos_);
        return s.terminar();
    }

private:
    struct Bloque {
        Marca marca;
        QByteArray nombre;
        QVector<Atributo> atributos;
        qsizetype cierre = -1;  // the '<' of its end tag (its end when it is empty)
        bool presente = false;
    };
    struct Xf {
        qsizetype finEtiqueta;  // one past its start tag
        qsizetype fin;          // one past its end
        QByteArray nombre;
        QVector<Atributo> atributos;
        bool vacia;
    };

    int rellenoSolido(QRgb rgb) {
        if (const auto it = nuevosRellenos_.constFind(rgb); it != nuevosRellenos_.cend()) return *it;
        const QByteArray& p = prefijo_;
        rellenosNuevos_.append("<" + p + "fill><" + p + "patternFill patternType=\"solid\"><" + p +
                               "fgColor rgb=\"" + rgbHex(rgb) + "\"/><" + p + "bgColor indexed=\"64\"/></" +
                               p + "patternFill></" + p + "fill>");
        // With the two fills that a minimal workbook carries, the first new fill gets id 2.
        const int indice = nRellenos_ + int(rellenosNuevos_.size()) - 1;
        nuevosRellenos_.insert(rgb, indice);
        return indice;
    }

    // Rewrites the block's start tag, with count updated only when the file already had one, and
    // appends the new children just before its end tag.
    void empalmarBloque(Empalme& s, const Bloque& b, int existentes, const QVector<QByteArray>& nuevos) const {
        if (nuevos.isEmpty()) return;
        QVector<Atributo> a = b.atributos;
        bool hayCuenta = false;
        detalle::valorAtributo(a, "count", &hayCuenta);
        if (hayCuenta) detalle::ponerAtributo(a, "count", QByteArray::number(existentes + nuevos.size()));
        s.copiarHasta(b.marca.inicio);
        s.out() += detalle::etiqueta(b.nombre, a, false);
        s.saltarHasta(b.marca.fin);
        // An open block's existing children are copied up to the '<' of its end tag; the end tag
        // itself follows with the next copy.
        if (b.marca.tipo != Marca::Vacia) s.copiarHasta(b.cierre);
        for (const QByteArray& n : nuevos) s.out() += n;
        // An empty block becomes start tag, new children and end tag: "<cellXfs/>" turns into
        // "<cellXfs><xf .../></cellXfs>".
        if (b.marca.tipo == Marca::Vacia) s.out() += "</" + b.nombre + ">";
    }

    QByteArray x_;
    QByteArray prefijo_;
    Bloque rellenos_, formatos_;
    int nRellenos_ = 0;
    QVector<Xf> xfs_;
    QHash<QRgb, int> nuevosRellenos_;
    QVector<QByteArray> rellenosNuevos_;
    QHash<QPair<int, QRgb>, int> nuevosXf_;
    QVector<QByteArray> xfsNuevos_;
};

// ---------------------------------------------------------------- sheet

struct CeldaExistente {
    // Zero-based column, from the r attribute or one past the previous cell.
    int col = 0;
    Marca marca;        // its start (or empty) tag
    // Starts as the end of the start tag; contenidoCelda moves it to the end of the whole cell.
    qsizetype fin = 0;  // one past its end
    QVector<Atributo> atributos;
    bool formula = false;
    bool formulaMaestra = false;  // holds the range of a shared or array formula
};

// The sheet part with the changes spliced in: changed cells rebuilt, new cells
// and rows inserted in sheet order, everything else copied as it was.
class HojaParche {
public:
    // Both the scanner and the Empalme read xml, which must outlive this object; it_ walks the
    // changes in (row, column) order in step with the rows and cells of the sheet.
    HojaParche(const QByteArray& xml, const Cambios& cambios, EstilosParche* estilos, const Paquete& p)
        : e_(xml), s_(xml), cambios_(cambios), it_(cambios.cbegin()), estilos_(estilos), pq_(p) {}

    // Only the worksheet's direct children are examined; once sheetData is done the scan stops and
    // terminar copies the rest unchanged.
    QByteArray aplicar() {
        Marca m;
        int nivel = 0;
        bool hecha = false;
        while (!hecha && e_.siguiente(m)) {
            if (m.tipo == Marca::Otra) continue;
            if (m.tipo == Marca::Fin) {
                --nivel;
                continue;
            }
            if (nivel == 1) {
                if (m.local() == "dimension") {
                    dimension(m);
                } else if (m.local() == "cols" && m.tipo == Marca::Inicio) {
                    // columnas reads through </cols>, so the depth must not be raised for this
                    // tag.
                    columnas();
                    continue;
                } else if (m.local() == "sheetData") {
                    prefijo_ = m.prefijo().toByteArray();
                    // datos reads through </sheetData>, hence the continue that skips the depth
                    // count.
                    datos(m);
                    hecha = true;
                    continue;
                }
            }
            if (m.tipo == Marca::Inicio) ++nivel;
        }
        // A scan error or a sheet with no sheetData is damage.
        if (e_.error() || !hecha) pq_.danado();
        return s_.terminar();
    }

    // True when a replaced cell held a formula; guardar then drops the calculation chain.
    bool quitoFormulas() const { return quitoFormulas_; }

private:
    // The used range grows to take in the changed cells.
    void dimension(const Marca& m) {
        // With ref "A1:D10" and a change at row 14, column 5 (zero-based), the range becomes
        // "A1:F15".
        QVector<Atributo> a = e_.atributos(m);
        const QList<QByteArray> partes = detalle::valorAtributo(a, "ref").split(':');
        int f1, c1, f2, c2;
        // A single-cell ref like "A1" splits into one part, read as both corners; an unreadable
        // ref leaves the tag as it is.
        if (!leerReferencia(QString::fromLatin1(partes.front()), &f1, &c1) ||
            !leerReferencia(QString::fromLatin1(partes.back()), &f2, &c2))
            return;
        for (auto it = cambios_.cbegin(); it != cambios_.cend(); ++it) {
            f1 = std::min(f1, it.key().first);
            f2 = std::max(f2, it.key().first);
            c1 = std::min(c1, it.key().second);
            c2 = std::max(c2, it.key().second);
        }
        QString nuevo = referenciaCelda(f1, c1);
        if (f1 != f2 || c1 != c2) nuevo += u':' + referenciaCelda(f2, c2);
        detalle::ponerAtributo(a, "ref", nuevo.toLatin1());
        s_.copiarHasta(m.inicio);
        // The tag keeps its empty or open form.
        s_.out() += detalle::etiqueta(m.nombre, a, m.tipo == Marca::Vacia);
        s_.saltarHasta(m.fin);
    }

    // The column styles of <cols>, which a new cell in those columns takes.
    void columnas() {
        Marca m;
        while (e_.siguiente(m)) {
            // Returns at </cols>; reaching the end of the part first is damage.
            if (m.tipo == Marca::Fin && m.local() == "cols") return;
            if ((m.tipo == Marca::Vacia || m.tipo == Marca::Inicio) && m.local() == "col") {
                const QVector<Atributo> a = e_.atributos(m);
                // Only styled ranges are kept, turned from 1-based to 0-based: min 2, max 4, style
                // 7 is stored as {1, 3, 7}.
                const int estilo = aEntero(detalle::valorAtributo(a, "style"), 0);
                if (estilo != 0)
                    estilosColumna_.append({aEntero(detalle::valorAtributo(a, "min"), 0) - 1,
                                            aEntero(detalle::valorAtributo(a, "max"), 0) - 1, estilo});
            }
        }
        pq_.danado();
    }

    int estiloColumna(int col) const {
        for (const auto& c : estilosColumna_)
            if (col >= c[0] && col <= c[1]) return c[2];
        return 0;
    }

    // Whether the next pending change belongs to this row.
    bool cambiosEnFila(int fila) const { return it_ != cambios_.cend() && it_.key().first == fila; }

    void datos(const Marca& hojaDatos) {
        const QByteArray nombre = hojaDatos.nombre.toByteArray();
        // An empty <sheetData/> is opened and every change becomes a new row in it.
        if (hojaDatos.tipo == Marca::Vacia) {
            s_.copiarHasta(hojaDatos.inicio);
            s_.out() += "<" + nombre + ">";
            filasNuevas(kMaxFilas);
            s_.out() += "</" + nombre + ">";
            s_.saltarHasta(hojaDatos.fin);
            return;
        }
        Marca m;
        int fila = -1;
        while (e_.siguiente(m)) {
            if (m.tipo == Marca::Fin && m.local() == "sheetData") {
                // Changes for rows after the last existing one become new rows just before
                // </sheetData>.
                s_.copiarHasta(m.inicio);
                filasNuevas(kMaxFilas);
                return;
            }
            if ((m.tipo != Marca::Inicio && m.tipo != Marca::Vacia) || m.local() != "row") continue;
            const QVector<Atributo> a = e_.atributos(m);
            bool hayR = false;
            const QByteArray r = detalle::valorAtributo(a, "r", &hayR);
            // A row without r is the one after the previous row; the first such row is row 0.
            fila = hayR ? aEntero(r, 0) - 1 : fila + 1;
            // A row number outside the sheet is damage.
            if (fila < 0 || fila >= kMaxFilas) pq_.danado();
            if (it_ != cambios_.cend() && it_.key().first < fila) {
                // Changes for rows that the sheet lacks and that come before this one are inserted
                // ahead of it: with changes in rows 2 and 5 and only row 5 in the file, row r="3"
                // goes in first.
                s_.copiarHasta(m.inicio);
                filasNuevas(fila);
            }
            // filaExistente reads the row up to its end tag, so the loop resumes at the next row.
            filaExistente(fila, m, a);
        }
        pq_.danado();  // no end of sheetData
    }

    // New rows for the changes of rows before `hasta` that the sheet lacks.
    void filasNuevas(int hasta) {
        while (it_ != cambios_.cend() && it_.key().first < hasta) {
            const int fila = it_.key().first;
            // The r attribute is 1-based.
            s_.out() += "<" + prefijo_ + "row r=\"" + QByteArray::number(fila + 1) + "\">";
            // Cells of a new row take the style of their column.
            for (; cambiosEnFila(fila); ++it_) celdaNueva(fila, it_.key().second, *it_, estiloColumna(it_.key().second));
            s_.out() += "</" + prefijo_ + "row>";
        }
    }

    // The attributes are taken by value, so rewriting them touches only the output.
    void filaExistente(int fila, const Marca& m, QVector<Atributo> a) {
        const bool cambia = cambiosEnFila(fila);
        int estiloFila = -1;
        const QByteArray formatoPropio = detalle::valorAtributo(a, "customFormat");
        // A row with customFormat gives its s style to new cells; otherwise the column style
        // applies.
        if (formatoPropio == "1" || formatoPropio == "true") estiloFila = aEntero(detalle::valorAtributo(a, "s"), 0);
        const auto estiloBase = [&](int col) { return estiloFila >= 0 ? estiloFila : estiloColumna(col); };

        if (m.tipo == Marca::Vacia) {
            if (!cambia) return;
            // The row gains cells, so its spans hint no longer holds.
            detalle::quitarAtributo(a, "spans");
            s_.copiarHasta(m.inicio);
            s_.out() += detalle::etiqueta(m.nombre, a, false);
            for (; cambiosEnFila(fila); ++it_) celdaNueva(fila, it_.key().second, *it_, estiloBase(it_.key().second));
            s_.out() += "</" + m.nombre.toByteArray() + ">";
            s_.saltarHasta(m.fin);
            return;
        }

        // The cells of the row, up to its end tag.
        QVector<CeldaExistente> celdas;
        qsizetype cierre = -1;
        int col = -1;
        Marca c;
        while (e_.siguiente(c)) {
            if (c.tipo == Marca::Fin && c.local() == "row") {
                cierre = c.inicio;
                break;
            }
            if ((c.tipo != Marca::Inicio && c.tipo != Marca::Vacia) || c.local() != "c") continue;
            CeldaExistente ce;
            ce.marca = c;
            ce.fin = c.fin;
            ce.atributos = e_.atributos(c);
            bool hayR = false;
            const QByteArray ref = detalle::valorAtributo(ce.atributos, "r", &hayR);
            if (hayR) {
                int f = -1;
                // A cell whose reference names another row is damage.
                if (!leerReferencia(QString::fromLatin1(ref), &f, &col) || f != fila) pq_.danado();
            } else {
                // A cell without r sits right after the previous cell.
                ++col;
            }
            ce.col = col;
            // Steps over the cell's children so that the next tag read is the next cell or the
            // row's end.
            if (c.tipo == Marca::Inicio) contenidoCelda(ce);
            // Cells are kept only when the row has changes; other rows are just passed over and
            // copied.
            if (cambia) celdas.append(std::move(ce));
        }
        // A row with no end tag is damage.
        if (cierre < 0) pq_.danado();
        if (!cambia) return;

        // A row that gains cells drops its spans hint rather than carry a wrong one.
        bool agrega = false;
        // Becomes true when some change targets a column that has no cell in the row yet.
        for (auto it = it_; it != cambios_.cend() && it.key().first == fila; ++it)
            agrega = agrega || std::none_of(celdas.cbegin(), celdas.cend(), [&](const CeldaExistente& x) {
                         return x.col == it.key().second;
                     });
        bool haySpans = false;
        detalle::valorAtributo(a, "spans", &haySpans);
        // Replacing existing cells keeps the spans hint; only added cells drop it.
        if (agrega && haySpans) {
            detalle::quitarAtributo(a, "spans");
            s_.copiarHasta(m.inicio);
            s_.out() += detalle::etiqueta(m.nombre, a, false);
            s_.saltarHasta(m.fin);
        }

        // A merge of two column-ordered lists: with cells in C and E and changes in B, E and G, B
        // goes before C, E is rebuilt and G goes before </row>.
        for (const CeldaExistente& ce : celdas) {
            for (; cambiosEnFila(fila) && it_.key().second < ce.col; ++it_) {
                // The output is brought up to this cell so the new one lands just before it.
                s_.copiarHasta(ce.marca.inicio);
                celdaNueva(fila, it_.key().second, *it_, estiloBase(it_.key().second));
            }
            if (cambiosEnFila(fila) && it_.key().second == ce.col) {
                celdaCambiada(fila, ce, *it_);
                ++it_;
            }
        }
        s_.copiarHasta(cierre);
        for (; cambiosEnFila(fila); ++it_) celdaNueva(fila, it_.key().second, *it_, estiloBase(it_.key().second));
    }

    // Steps over the content of a cell, noting its formula.
    void contenidoCelda(CeldaExistente& ce) {
        // Depth 1 is inside the <c> element.
        int nivel = 1;
        Marca m;
        while (nivel > 0 && e_.siguiente(m)) {
            if (m.tipo == Marca::Inicio || m.tipo == Marca::Vacia) {
                // Only an <f> directly inside the cell counts as its formula.
                if (nivel == 1 && m.local() == "f") {
                    ce.formula = true;
                    bool hayRef = false;
                    detalle::valorAtributo(e_.atributos(m), "ref", &hayRef);
                    // A ref attribute marks the cell that holds a shared or array formula for
                    // other cells.
                    ce.formulaMaestra = hayRef;
                }
                if (m.tipo == Marca::Inicio) ++nivel;
            } else if (m.tipo == Marca::Fin) {
                --nivel;
            }
        }
        // A cell whose end tag never comes is damage.
        if (nivel > 0) pq_.danado();
        // m is now the cell's end tag.
        ce.fin = m.fin;
    }

    static bool tieneValor(const Cambio& c) {
        // An empty text is no value: the cell is written blank, still carrying its style.
        return c.valor == Cambio::Valor::Numero || (c.valor == Cambio::Valor::Texto && !c.texto.isEmpty());
    }

    static QByteArray valorXml(const Cambio& c, const QByteArray& p) {
        // The shortest form that reads back as the same double: 0.1 is written "0.1", 1234.5
        // "1234.5".
        if (c.valor == Cambio::Valor::Numero)
            return "<" + p + "v>" + QByteArray::number(c.numero, 'g', QLocale::FloatingPointShortest) + "</" + p +
                   "v>";
        // Text is written as an inline string, which needs no entry in shared strings; xml:space
        // keeps leading and trailing blanks.
        return "<" + p + "is><" + p + "t xml:space=\"preserve\">" + detalle::escaparXml(c.texto) + "</" + p +
               "t></" + p + "is>";
    }

    int estiloFinal(const Cambio& c, int base) {
        // estilos_ is null only when no change has a fill, since guardar creates it whenever one
        // does.
        return c.hayRelleno && estilos_ ? estilos_->conRelleno(base, c.relleno) : base;
    }

    void celdaNueva(int fila, int col, const Cambio& c, int base) {
        const int estilo = estiloFinal(c, base);
        QByteArray& o = s_.out();
        o += "<" + prefijo_ + "c r=\"" + referenciaCelda(fila, col).toLatin1() + "\"";
        // Style 0 is the default and is left out.
        if (estilo != 0) o += " s=\"" + QByteArray::number(estilo) + "\"";
        if (!tieneValor(c)) {
            o += "/>";
            return;
        }
        if (c.valor == Cambio::Valor::Texto) o += " t=\"inlineStr\"";
        o += ">" + valorXml(c, prefijo_) + "</" + prefijo_ + "c>";
    }

    void celdaCambiada(int fila, const CeldaExistente& ce, const Cambio& c) {
        QVector<Atributo> a = ce.atributos;
        // The cell's current style, 0 when it has no s attribute.
        const int base = aEntero(detalle::valorAtributo(a, "s"), 0);
        const int estilo = estiloFinal(c, base);
        // s is written only when a fill produced another format.
        if (estilo != base) detalle::ponerAtributo(a, "s", QByteArray::number(estilo));
        s_.copiarHasta(ce.marca.inicio);
        if (c.valor == Cambio::Valor::Ninguno) {
            // Only the style changes: the content stays as it was.
            s_.out() += detalle::etiqueta(ce.marca.nombre, a, ce.marca.tipo == Marca::Vacia);
            // Only the start tag is replaced; the cell's children and end tag are copied later as
            // they were.
            s_.saltarHasta(ce.marca.fin);
            return;
        }
        // A cell that holds the range of a shared or array formula is refused rather than breaking
        // the cells that use it.
        if (ce.formulaMaestra)
            throw ErrorLibro(QStringLiteral("La celda %1 de %2 tiene una fórmula que usan otras celdas; "
                                            "no se puede reemplazar su valor.")
                                 .arg(referenciaCelda(fila, ce.col), QFileInfo(pq_.ruta()).fileName()));
        // Any other formula is replaced by the value and noted, so the calculation chain can be
        // dropped.
        quitoFormulas_ = quitoFormulas_ || ce.formula;
        // Attributes tied to the old content go; t is set again below for a text value.
        for (const char* n : {"t", "cm", "vm"}) detalle::quitarAtributo(a, n);
        const QByteArray nombre = ce.marca.nombre.toByteArray();
        if (!tieneValor(c)) {
            // A blank value gives a self-closing cell with the same attributes.
            s_.out() += detalle::etiqueta(nombre, a, true);
        } else {
            if (c.valor == Cambio::Valor::Texto) detalle::ponerAtributo(a, "t", "inlineStr");
            s_.out() += detalle::etiqueta(nombre, a, false) + valorXml(c, ce.marca.prefijo().toByteArray()) +
                        "</" + nombre + ">";
        }
        // The old content up to the cell's end is dropped.
        s_.saltarHasta(ce.fin);
    }

    Escaner e_;
    Empalme s_;
    const Cambios& cambios_;
    Cambios::const_iterator it_;
    EstilosParche* estilos_;
    const Paquete& pq_;
    QByteArray prefijo_;  // of the sheet's elements ("x:" in some files)
    QVector<std::array<int, 3>> estilosColumna_;  // first col, last col, style
    bool quitoFormulas_ = false;
};

// ---------------------------------------------------------------- package parts

// The end tag of the root element, where new children go.
qsizetype cierreRaiz(const QByteArray& xml) {
    // The last end tag of a well-formed part is the root's.
    Escaner e(xml);
    Marca m;
    qsizetype ultimo = -1;
    while (e.siguiente(m))
        if (m.tipo == Marca::Fin) ultimo = m.inicio;
    // -1 on a scan error or when no end tag exists, as with a self-closing root.
    return e.error() ? -1 : ultimo;
}

// Removes the child elements `local` of the root whose attribute `atributo`
// satisfies `quitar`.
QByteArray quitarHijos(const QByteArray& xml, QByteArrayView local, QByteArrayView atributo,
                       const std::function<bool(const QByteArray&)>& quitar) {
    Escaner e(xml);
    Empalme s(xml);
    Marca m;
    int nivel = 0;
    while (e.siguiente(m)) {
        if (m.tipo == Marca::Otra) continue;
        if (m.tipo == Marca::Fin) {
            --nivel;
            continue;
        }
        // A matching child is dropped whole, with its descendants, from its start tag to its end.
        if (nivel == 1 && m.local() == local && quitar(detalle::valorAtributo(e.atributos(m), atributo))) {
            s.copiarHasta(m.inicio);
            qsizetype fin = m.fin;
            if (m.tipo == Marca::Inicio) {
                int n = 1;
                Marca h;
                while (n > 0 && e.siguiente(h)) {
                    if (h.tipo == Marca::Inicio) ++n;
                    else if (h.tipo == Marca::Fin) --n;
                }
                // h is the end tag that closes the removed element.
                fin = h.fin;
            }
            s.saltarHasta(fin);
            continue;
        }
        if (m.tipo == Marca::Inicio) ++nivel;
    }
    return s.terminar();
}

QByteArray agregarHijo(const QByteArray& xml, const QByteArray& hijo, const Paquete& p) {
    // A self-closing root or bad XML leaves nowhere to insert, which counts as damage.
    const qsizetype cierre = cierreRaiz(xml);
    if (cierre < 0) p.danado();
    QByteArray out = xml;
    out.insert(cierre, hijo);
    return out;
}

}  // namespace

struct Parche::Datos {
    std::unique_ptr<Paquete> paquete;
    detalle::HojaPaquete hoja;
    Filas filas;  // the sheet as it was opened
    Cambios cambios;

    Cambio& cambio(int fila, int col) {
        // The bounds are checked before operator[] creates a default entry, so calls on one cell
        // share one Cambio: setCellText and then setFill give text and fill together.
        if (fila < 0 || fila >= kMaxFilas || col < 0 || col >= kMaxColumnas)
            throw ErrorLibro(QStringLiteral("La celda (fila %1, columna %2) está fuera de la hoja de Excel.")
                                 .arg(fila + 1)
                                 .arg(col + 1));
        return cambios[{fila, col}];
    }
};

Parche::Parche(const QString& ruta, const QString& hoja) : d_(std::make_unique<Datos>()) {
    // The path is kept absolute, and guardar writes back to that same path.
    d_->paquete = std::make_unique<Paquete>(QFileInfo(ruta).absoluteFilePath());
    Paquete& p = *d_->paquete;
    // Throws when the sheet does not exist.
    d_->hoja = p.hoja(hoja);
    // A damaged package is refused now, before the caller works on it: every
    // entry is read through, and the sheet as the reader reads it (the
    // cells are kept for filas()).
    p.comprobarEntradas();
    d_->filas = detalle::leerHojaDe(p, d_->hoja.nombre, 0, 0);
    // The styles must parse now, as EstilosParche scans them only when saving.
    if (!p.parteEstilos.isEmpty() && !bienFormado(p.leer(p.parteEstilos))) p.danado();
}

Parche::~Parche() = default;

const QString& Parche::ruta() const { return d_->paquete->ruta(); }
QString Parche::hoja() const { return d_->hoja.nombre; }
const Filas& Parche::filas() const { return d_->filas; }

void Parche::setCellText(int fila, int col, const QString& texto) {
    Cambio& c = d_->cambio(fila, col);
    c.valor = Cambio::Valor::Texto;
    // A text longer than kMaxTextoCelda is cut; an empty text later writes a blank cell.
    c.texto = texto.left(kMaxTextoCelda);
}

void Parche::setCellNumber(int fila, int col, double valor) {
    Cambio& c = d_->cambio(fila, col);
    if (!std::isfinite(valor)) {
        // A NaN or infinity becomes an empty text, which tieneValor treats as a blank cell.
        c.valor = Cambio::Valor::Texto;  // the spreadsheet holds no such number: an empty cell
        c.texto.clear();
        return;
    }
    c.valor = Cambio::Valor::Numero;
    c.numero = valor;
}

void Parche::setFill(int fila, int col, const QColor& color) {
    Cambio& c = d_->cambio(fila, col);
    // An invalid colour cancels a fill recorded earlier for this cell; the change itself stays.
    c.hayRelleno = color.isValid();
    c.relleno = color.rgb() & 0xFFFFFF;
}

void Parche::guardar() {
    Paquete& p = *d_->paquete;
    const QString& ruta = p.ruta();
    // Without changes nothing is written and the file is untouched.
    if (d_->cambios.isEmpty()) return;

    const bool hayRellenos =
        std::any_of(d_->cambios.cbegin(), d_->cambios.cend(), [](const Cambio& c) { return c.hayRelleno; });
    QString parteEstilos = p.parteEstilos;
    // A workbook without a styles part gets one built from kEstilosMinimos.
    const bool estilosNuevos = hayRellenos && parteEstilos.isEmpty();
    std::optional<EstilosParche> estilos;
    if (hayRellenos)
        estilos.emplace(estilosNuevos ? QByteArray(kEstilosMinimos) : p.leer(parteEstilos), p);

    // The original sheet bytes must live as long as hp, whose Empalme refers to them.
    const QByteArray hojaOriginal = p.leer(d_->hoja.parte);
    HojaParche hp(hojaOriginal, d_->cambios, estilos ? &*estilos : nullptr, p);
    // The sheet is patched before the styles are read out, because the conRelleno calls made
    // during aplicar create the new formats.
    const QByteArray hoja = hp.aplicar();
    const QByteArray nuevosEstilos = estilos && estilos->cambiado() ? estilos->resultado() : QByteArray();
    // What was spliced must still be XML, or nothing is written.
    if (!bienFormado(hoja) || (!nuevosEstilos.isEmpty() && !bienFormado(nuevosEstilos)))
        throw ErrorLibro(mensajes::noSeGuardo(ruta, QStringLiteral("no se pudo componer la hoja")));

    // The package's lists of parts: a new styles part is added, and a
    // calculation chain that names replaced formulas is dropped.
    const QString tipos = p.entrada(QStringLiteral("[Content_Types].xml"));
    QByteArray tiposXml, relsXml;
    // The chain is dropped only when a formula was replaced and the package has one.
    const bool quitaCalculo = hp.quitoFormulas() && !p.parteCalculo.isEmpty();
    if (estilosNuevos || quitaCalculo) {
        tiposXml = p.leer(tipos);
        // These two parts are read only when one of them has to change.
        relsXml = p.leer(p.parteRelsLibro);
    }
    if (quitaCalculo) {
        const QString nombreParte = u'/' + p.parteCalculo;
        // Content types name parts with a leading '/'; the comparison ignores case.
        tiposXml = quitarHijos(tiposXml, "Override", "PartName", [&](const QByteArray& v) {
            return QString::fromUtf8(v).compare(nombreParte, Qt::CaseInsensitive) == 0;
        });
        relsXml = quitarHijos(relsXml, "Relationship", "Type",
                              [](const QByteArray& v) { return v.endsWith("/calcChain"); });
    }
    if (estilosNuevos) {
        const qsizetype barra = p.parteLibro.lastIndexOf(u'/');
        const QString carpeta = p.parteLibro.left(barra + 1);
        QString nombre = QStringLiteral("styles.xml");
        // The first free name is used: styles.xml, then styles2.xml, styles3.xml and so on.
        for (int n = 2; !p.entrada(carpeta + nombre).isEmpty(); ++n) nombre = QStringLiteral("styles%1.xml").arg(n);
        parteEstilos = carpeta + nombre;
        QSet<QString> ids;
        for (const detalle::Relacion& r : p.relacionesLibro) ids.insert(r.id);
        // Starts at one past the count and moves on while taken: ids rId1..rId3 give rId4; rId1,
        // rId2, rId4 give rId4 taken, so rId5.
        int n = int(ids.size()) + 1;
        while (ids.contains(QStringLiteral("rId%1").arg(n))) ++n;
        tiposXml = agregarHijo(tiposXml,
                               "<Override PartName=\"/" + parteEstilos.toUtf8() + "\" ContentType=\"" +
                                   kContenidoEstilos + "\"/>",
                               p);
        relsXml = agregarHijo(relsXml,
                              "<Relationship Id=\"rId" + QByteArray::number(n) + "\" Type=\"" + kTipoEstilos +
                                  "\" Target=\"" + nombre.toUtf8() + "\"/>",
                              p);
    }

    // The new package, beside the old one until it is complete.
    QSaveFile salida(ruta);
    // QSaveFile writes to a temporary file; the original stays until commit.
    if (!salida.open(QIODevice::WriteOnly)) throw ErrorLibro(mensajes::noSeGuardo(ruta, salida.errorString()));
    detalle::EscritorZip zip(salida);
    bool bien = true;
    // Entries keep their archive order; rebuilt parts are written anew and the rest are copied as
    // stored.
    for (const QString& entrada : p.entradas()) {
        // The first failed write stops the copy.
        if (!bien) break;
        if (entrada == d_->hoja.parte)
            bien = zip.agregar(entrada, hoja);
        else if (!nuevosEstilos.isEmpty() && entrada == parteEstilos)
            bien = zip.agregar(entrada, nuevosEstilos);
        else if (!tiposXml.isEmpty() && entrada == tipos)
            bien = zip.agregar(entrada, tiposXml);
        else if (!relsXml.isEmpty() && entrada == p.parteRelsLibro)
            bien = zip.agregar(entrada, relsXml);
        else if (!(quitaCalculo && entrada == p.parteCalculo))
            bien = p.copiarCrudo(entrada, zip);
    }
    // The new styles name was chosen free, so it never matched an entry in the loop; it is
    // appended last.
    if (bien && estilosNuevos) bien = zip.agregar(parteEstilos, nuevosEstilos);
    bien = bien && zip.cerrar();
    if (!bien) {
        // The temporary file is discarded and the original file stays as it was.
        salida.cancelWriting();
        throw ErrorLibro(mensajes::noSeGuardo(ruta, salida.error() != QFileDevice::NoError
                                                        ? salida.errorString()
                                                        : QStringLiteral("error al escribir")));
    }
    if (!salida.commit()) throw ErrorLibro(mensajes::noSeGuardo(ruta, salida.errorString()));

    // The package now on disk is the new one: read on from it.
    d_->cambios.clear();
    // Later reads and another guardar start from the file now on disk; with the changes cleared, a
    // second guardar without new changes writes nothing.
    d_->paquete = std::make_unique<Paquete>(ruta);
    // The sheet is looked up again by name in the reopened package.
    d_->hoja = d_->paquete->hoja(d_->hoja.nombre);
}

}  // namespace orv::office
