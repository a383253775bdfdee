/*
 * Turns one worksheet of an .xlsx package into Filas. Paquete locates the parts, and the
 * shared-string table is read first. The sheet part is then checked with xmlBienFormado and
 * scanned once by LectorHoja, which follows each <row> and <c> tag, works out the cell's position
 * and converts its stored value according to the cell's type attribute. Anything that does not
 * read as expected goes to Paquete::danado.
 */
#include "platform/office/lector.h"

#include "platform/office/escaner.h"
#include "platform/office/paquete.h"

namespace orv::office {

using detalle::Escaner;
using detalle::Marca;
using detalle::Paquete;

namespace {

// A part checked to be XML before it is read.
QByteArray leerXml(Paquete& p, const QString& entrada) {
    QByteArray x = p.leer(entrada);
    if (!detalle::xmlBienFormado(x)) p.danado();
    return x;
}

// The text of a rich or plain string (<si> or <is>, whose start tag the
// scanner has just returned): its runs' <t> elements, without the phonetic
// guides, the _xHHHH_ escapes undone.
QString textoRico(Paquete& p, Escaner& e, const QByteArray& x, QByteArrayView fin) {
    QString texto, t;
    // Counts open <rPh> elements, so the <t> inside a phonetic guide is left out.
    int foneticas = 0;
    Marca m;
    while (e.siguiente(m)) {
        if (m.tipo == Marca::Inicio) {
            if (m.local() == "rPh") {
                ++foneticas;
            } else if (m.local() == "t" && foneticas == 0) {
                // textoElemento consumes the <t> up to its end tag, so this loop resumes after it.
                if (!detalle::textoElemento(e, x, m.fin, "t", &t)) p.danado();
                texto += t;
            }
        } else if (m.tipo == Marca::Fin) {
            if (m.local() == "rPh")
                --foneticas;
            else if (m.local() == fin)
                break;
        }
    }
    return detalle::decodificarTexto(texto);
}

// An empty <si/> still adds an empty string, so each entry's index matches the number that an "s"
// cell stores.
QVector<QString> leerCadenas(Paquete& p) {
    QVector<QString> cadenas;
    if (p.parteCadenas.isEmpty()) return cadenas;
    const QByteArray x = leerXml(p, p.parteCadenas);
    Escaner e(x);
    Marca m;
    while (e.siguiente(m)) {
        if (m.local() != "si") continue;
        if (m.tipo == Marca::Inicio)
            cadenas.append(textoRico(p, e, x, "si"));
        else if (m.tipo == Marca::Vacia)
            cadenas.append(QString());
    }
    return cadenas;
}

// An ISO 8601 date or date-time of a cell of type "d", as a serial number.
std::optional<double> serialIso(const QString& texto) {
    // A date-time with optional milliseconds is tried before a bare date.
    const QDateTime dt = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (dt.isValid()) return serialDeFecha(dt);
    const QDate d = QDate::fromString(texto, Qt::ISODate);
    if (d.isValid()) return serialDeFecha(d);
    return std::nullopt;
}

class LectorHoja {
public:
    // A limit of 0 or less means the sheet's maximum, and a larger limit is capped at it.
    LectorHoja(Paquete& p, const QVector<QString>& cadenas, int maxFilas, int maxColumnas)
        : p_(p), cadenas_(cadenas),
          maxFilas_(maxFilas > 0 ? std::min(maxFilas, kMaxFilas) : kMaxFilas),
          maxColumnas_(maxColumnas > 0 ? std::min(maxColumnas, kMaxColumnas) : kMaxColumnas) {}

    Filas leer(const QByteArray& x) {
        Escaner e(x);
        Marca m;
        int fila = -1;
        while (e.siguiente(m)) {
            if (m.tipo != Marca::Inicio && m.tipo != Marca::Vacia) continue;
            const QByteArrayView n = m.local();
            if (n == "row") {
                bool hay = false;
                // A row without r follows the previous one. r is 1-based, so r="5" gives index 4.
                const QByteArrayView r = e.atributo(m, "r", &hay);
                if (!hay) {
                    ++fila;
                } else {
                    bool ok = false;
                    const int v = r.toInt(&ok);
                    if (!ok || v < 1 || v > kMaxFilas) p_.danado();
                    fila = v - 1;
                }
                // Each row restarts the column count, so its first cell without r lands in column
                // A.
                col_ = -1;
                // Rows come in ascending order: nothing below the limit follows.
                if (fila >= maxFilas_) break;
            } else if (n == "c") {
                // A cell met before any <row> has no row to belong to.
                if (fila < 0) p_.danado();
                leerCelda(e, x, m, fila);
            }
        }
        return std::move(filas_);
    }

private:
    void leerCelda(Escaner& e, const QByteArray& x, const Marca& c, int fila) {
        bool hayRef = false;
        // A cell without r takes the column after the previous cell's. With r, the reference must
        // name the current row.
        const QByteArrayView ref = e.atributo(c, "r", &hayRef);
        if (!hayRef) {
            ++col_;
        } else {
            int f = 0;
            if (!leerReferencia(ref, &f, &col_) || f != fila) p_.danado();
        }
        // A column past the sheet's maximum means damage. A cell past only maxColumnas_ is still
        // read to its end and then dropped.
        if (col_ >= kMaxColumnas) p_.danado();
        if (c.tipo == Marca::Vacia) return;
        const QByteArrayView tipo = e.atributo(c, "t");

        QString v, enLinea;
        bool hayV = false, hayEnLinea = false;
        Marca m;
        while (e.siguiente(m)) {
            if (m.tipo == Marca::Fin) break;  // </c>: its children's ends are consumed below
            if (m.tipo == Marca::Otra) continue;
            const QByteArrayView n = m.local();
            if (n == "v") {
                hayV = true;
                if (m.tipo == Marca::Inicio && !detalle::textoElemento(e, x, m.fin, "v", &v)) p_.danado();
            } else if (n == "is") {
                hayEnLinea = true;
                if (m.tipo == Marca::Inicio) enLinea = textoRico(p_, e, x, "is");
            } else if (m.tipo == Marca::Inicio && !detalle::saltarElemento(e)) {  // <f>, <extLst>
                p_.danado();
            }
        }
        // The cell is dropped only after its children are consumed, so the scanner is left at the
        // next cell.
        if (col_ >= maxColumnas_) return;

        QVariant valor;
        // Converts by type: inline strings come from <is>; numbers are the default; "s" indexes
        // the shared strings; "str" holds formula string results; booleans are written as "1" or
        // "true"; "e" holds error codes; "d" holds ISO dates, which become serial numbers. Any
        // other type is damage. With no <v>, or with an empty number, the cell yields nothing.
        if (tipo == "inlineStr") {
            if (hayEnLinea) valor = enLinea;
        } else if (!hayV) {
            return;
        } else if (tipo.isEmpty() || tipo == "n") {
            if (v.isEmpty()) return;
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok) p_.danado();
            valor = d;
        } else if (tipo == "s") {
            bool ok = false;
            const int i = v.toInt(&ok);
            if (!ok || i < 0 || i >= cadenas_.size()) p_.danado();
            valor = cadenas_[i];
        } else if (tipo == "str") {
            valor = detalle::decodificarTexto(v);
        } else if (tipo == "b") {
            valor = (v.trimmed() == u"1" || v.trimmed() == u"true");
        } else if (tipo == "e") {
            valor = QVariant::fromValue(ValorError{v});
        } else if (tipo == "d") {
            const std::optional<double> s = serialIso(v);
            if (!s) p_.danado();
            valor = *s;
        } else {
            p_.danado();
        }
        poner(fila, col_, std::move(valor));
    }

    void poner(int fila, int col, QVariant valor) { filas_.poner(fila, col, std::move(valor)); }

    Paquete& p_;
    const QVector<QString>& cadenas_;
    const int maxFilas_;
    const int maxColumnas_;
    int col_ = -1;
    Filas filas_;
};

}  // namespace

namespace detalle {

// The shared strings are read on every call, before the sheet, because its "s" cells index them.
Filas leerHojaDe(Paquete& p, const QString& hoja, int maxFilas, int maxColumnas) {
    const HojaPaquete h = p.hoja(hoja);
    const QVector<QString> cadenas = leerCadenas(p);
    const QByteArray x = leerXml(p, h.parte);
    return LectorHoja(p, cadenas, maxFilas, maxColumnas).leer(x);
}

}  // namespace detalle

Filas leerHoja(const QString& ruta, const QString& hoja, int maxFilas, int maxColumnas) {
    Paquete p(ruta);
    return detalle::leerHojaDe(p, hoja, maxFilas, maxColumnas);
}

QStringList nombresHojas(const QString& ruta) {
    Paquete p(ruta);
    QStringList nombres;
    for (const detalle::HojaPaquete& h : p.hojas()) nombres.append(h.nombre);
    return nombres;
}

}  // namespace orv::office
