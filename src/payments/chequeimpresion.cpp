/*
 * Builds one cheque page directly as positioned text, without a band layout. The account id picks
 * one of five fixed forms whose positions are in centimetres. PaginaCheque places each value
 * through Hoja, which turns a point and a characters-per-inch pitch into a Courier text item of
 * matching width. The resulting document prints either on a printer already chosen or on a printer
 * named through the print seam. ImprimeCheques tells whether an account has a form at all.
 */
#include "payments/chequeimpresion.h"

#include <QPrinter>
#include <cmath>

#include "core/funciones.h"
#include "core/montoenletras.h"
#include "platform/base/formato.h"
#include "platform/report/salida.h"
#include "platform/ui/seam_impresion.h"

namespace orv {

namespace {

using report::Item;

struct Punto {
    double x, y;
};

// The positions of one cheque form, in centimetres.
struct FormaCheque {
    Punto numero, noNegociable;
    int cpiCuerpo;
    Punto fecha;
    bool conAnio;  // false: the year's two digits stand apart at `anio`
    Punto anio, monto, nombre, letras, notas, detalle;
    double y1, y2, x1, x2, x3, x4;
    const char* lado;  // AlinearTexto side of the stub's amounts
    Punto usuario;
};

// Accounts 1 and 2 share this form. It is the only form whose stub amounts are aligned with side
// "I"; the others use "D".
constexpr FormaCheque kFormato1{{15, 1.4}, {5, 1.4}, 10, {2.5, 2.1}, true, {0, 0}, {15.5, 2.1}, {2.5, 2.8}, {2, 3.5},
                            {1, 7.6}, {1, 8.1}, 9.8, 10.3, 1, 4.5, 13.5, 16.5, "I", {3.5, 16.9}};
constexpr FormaCheque kFormato2{{12.3, 0.3}, {5, 1.3}, 10, {2.5, 1.9}, true, {0, 0}, {13, 1.9}, {2.5, 2.6}, {2, 3.3},
                            {2, 9}, {2, 9.5}, 11.5, 12, 2, 5.5, 16, 19, "D", {5.3, 17.5}};
constexpr FormaCheque kFormato3{{14, 0.3}, {5, 1.3}, 10, {2.5, 2}, true, {0, 0}, {13.5, 2}, {2.5, 2.7}, {2, 3.4},
                            {2, 9}, {2, 9.5}, 11.5, 12, 2, 5.5, 16, 19, "D", {5.3, 17.5}};
// The only form with a 20 cpi body and a separate year: the date line omits the year, and its two
// digits print at 14.3, 1.5.
constexpr FormaCheque kFormato4{{11, 0.5}, {8, 3.9}, 20, {7.7, 1.5}, false, {14.3, 1.5}, {13, 2.6}, {2.5, 2.6},
                            {2.5, 3.4}, {2, 9}, {2, 9.5}, 11.5, 12, 2, 5.5, 16, 19, "D", {5.3, 17.5}};
constexpr FormaCheque kFormato5{{14, 0.1}, {5.4, 1.3}, 10, {2, 2}, true, {0, 0}, {13.5, 2}, {2.5, 2.7}, {2, 3.4},
                            {2, 9}, {2, 9.5}, 11.5, 12, 2, 5.5, 16, 19, "D", {5.3, 17.5}};

// Unknown ids return null. PaginaCheque turns that into no document, and ImprimeCheques into
// false.
const FormaCheque* FormaDeCuenta(long id) {
    switch (id) {
    case 1:
    case 2: return &kFormato1;
    case 3: return &kFormato2;
    case 4: return &kFormato3;
    case 5: return &kFormato4;
    case 9: return &kFormato5;
    default: return nullptr;
    }
}

// Converts centimetres to inches by dividing by 2.54, then to twips, rounding to the nearest whole
// unit.
int Twips(double cm) { return int(std::lround(cm * report::kTwipsPorPulgada / 2.54)); }

// A monospaced font of `cpi` characters per inch: a Courier character is
// 0.6 of its size wide.
report::Font Fuente(int cpi) {
    report::Font f;
    f.family = QStringLiteral("Courier New");
    // At 10 cpi a character is 0.1 inch, or 7.2 points, so the size is 7.2 / 0.6 = 12 points.
    f.size = 72.0 / cpi / 0.6;
    return f;
}

class Hoja {
public:
    explicit Hoja(report::Page& p) : m_page(p) {}
    int cpi = 6;
    void en(Punto p, const QString& texto, const QString& control) {
        Item it;
        it.kind = Item::Text;
        it.section = QStringLiteral("Cheque");
        it.control = control;
        it.text = texto;
        it.font = Fuente(cpi);
        it.wrap = false;
        // The box is one character wider than the text at the current pitch; 9 characters at 6 cpi
        // make 10/6 inch. Wrapping is off so the text stays on one line.
        const int ancho = int(texto.size() + 1) * report::kTwipsPorPulgada / cpi;
        // The height is 1.25 times the font size, converted from points to twips.
        const int alto = int(it.font.size * report::kTwipsPorPunto * 1.25);
        it.rect = QRect(Twips(p.x), Twips(p.y), ancho, alto);
        m_page.items.push_back(it);
    }

private:
    report::Page& m_page;
};

}  // namespace

std::optional<report::Document> PaginaCheque(long idCuenta, const DatosCheque& d) {
    const FormaCheque* f = FormaDeCuenta(idCuenta);
    if (!f) return std::nullopt;
    report::Document doc;
    doc.title = QStringLiteral("Cheque ") + d.numero;
    // Zero margins make every form position measure from the paper's edge.
    doc.setup.marginLeft = doc.setup.marginRight = doc.setup.marginTop = doc.setup.marginBottom = 0;
    report::Page page;
    page.number = 1;
    page.size = doc.setup.paper();
    // One band named Cheque spans the whole page; every item Hoja adds names this section.
    page.bands.push_back({QStringLiteral("Cheque"), 0, page.size.height()});
    Hoja h(page);

    h.cpi = 6;
    h.en(f->numero, d.numero, QStringLiteral("Numero"));
    if (d.noNegociable) h.en(f->noNegociable, QStringLiteral("* NO NEGOCIABLE*"), QStringLiteral("NoNegociable"));

    // The number and the non-negotiable mark print at 6 cpi, the date, amount, payee and amount in
    // words at the form's pitch, and the notes and stub at 20 cpi.
    h.cpi = f->cpiCuerpo;
    const QString mes = NombreMes(short(d.fecha.month()), true).trimmed().toUpper();
    // The day has no leading zero and the month is trimmed and upper-cased; the year is appended
    // only on forms with conAnio.
    QString lugar = QStringLiteral("GUATEMALA %1 DE %2").arg(d.fecha.day()).arg(mes);
    if (f->conAnio) lugar += QStringLiteral(" DE %1").arg(d.fecha.year());
    h.en(f->fecha, lugar, QStringLiteral("Fecha"));
    if (!f->conAnio) h.en(f->anio, d.fecha.toString(QStringLiteral("yy")), QStringLiteral("Anio"));
    h.en(f->monto, FormatoNumero(d.monto, QStringLiteral("##,##0.00")), QStringLiteral("Monto"));
    h.en(f->nombre, d.nombre, QStringLiteral("Nombre"));
    h.en(f->letras, MontoEnLetras(d.monto), QStringLiteral("Letras"));

    h.cpi = 20;
    h.en(f->notas, d.notas, QStringLiteral("Notas"));
    h.en(f->detalle,
         QStringLiteral("TASA: ") + d.tasa + QStringLiteral("  COMISION: ") + d.comision +
             QStringLiteral("  ORDEN DE COMPRA: ") + d.orden,
         QStringLiteral("Detalle"));
    // The first stub line prints at y1, the second at y2 and the third half a centimetre lower.
    // Any later line reuses the third line's row.
    double y = f->y1;
    for (int i = 0; i < d.lineas.size(); ++i) {
        const LineaTalon& l = d.lineas[i];
        if (i == 1) y = f->y2;
        if (i == 2) y = f->y2 + 0.5;
        h.en({f->x1, y}, l.cuenta, QStringLiteral("Cuenta"));
        h.en({f->x2, y}, l.nombre, QStringLiteral("NombreCuenta"));
        // An amount wider than the column prints whole.
        const QString monto =
            AlinearTexto(FormatoNumero(l.monto, QStringLiteral("##,##0.00")), 12, QString::fromLatin1(f->lado));
        // A credit goes to column x4 as Haber, a debit to x3 as Debe; the amount is padded to 12
        // characters on the form's side.
        h.en({l.credito ? f->x4 : f->x3, y}, monto, l.credito ? QStringLiteral("Haber") : QStringLiteral("Debe"));
    }
    h.en(f->usuario, d.usuario, QStringLiteral("Usuario"));
    doc.pages.push_back(std::move(page));
    return doc;
}

bool ImprimeCheques(long idCuenta) { return FormaDeCuenta(idCuenta) != nullptr; }

bool ImprimirEnElegida(const report::Document& doc, QPrinter& impresora) {
    report::PrepararImpresora(impresora, doc);
    return report::Imprimir(doc, impresora);
}

// Trims the printer name, names the job after the document title and returns what the seam reports
// for the print.
bool ImprimirEnNombrada(const report::Document& doc, const QString& impresora) {
    return SeamImpresion::instance().printOn(impresora.trimmed(), doc.title, [&doc](QPrinter& printer) {
        report::PrepararImpresora(printer, doc);
        return report::Imprimir(doc, printer);
    });
}

}  // namespace orv
