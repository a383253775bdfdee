// The articles-not-bought report: the articles of a code range with no
// purchase in a period.
#include <QLineEdit>

#include "core/menu.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/forma.h"
#include "reports/comun.h"
#include "reports/layouts.h"
#include "reports/reportes.h"

namespace orv {

using namespace orv::reportes;

namespace {

// An article code box: tinted, with the hint of its double click.
QLineEdit* CajaCodigo(QLineEdit* c) {
    // The colour goes into the style sheet by its name() text and applies to this box alone; the
    // hint points to the double click wired in the constructor.
    c->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(vbColor(0x0080C0FF).name()));
    c->setToolTip(QStringLiteral("Doble click para buscar el articulo"));
    return c;
}

}  // namespace

// Lays out a fixed-size dialog with the two dates, the two code boxes and the two buttons, then
// wires printing, closing and the article picker; the picker code tells which box it was opened
// from.
frmRep_SinComprar::frmRep_SinComprar() : Ventana(QStringLiteral("frmRep_SinComprar")) {
    setWindowTitle(QStringLiteral("Reporte de Productos no comprados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(tw(6840), tw(2550));

    Rotulo(this, QStringLiteral("Fecha Inicial:"), {240, 270, 1300, 285});
    Inicial = Calendario(this, QStringLiteral("Inicial"), {1560, 240, 1500, 315});
    Rotulo(this, QStringLiteral("Fecha Final:"), {3540, 270, 1200, 285});
    Final = Calendario(this, QStringLiteral("Final"), {4800, 240, 1500, 315});
    Rotulo(this, QStringLiteral("Codigo Inicial:"), {240, 780, 1300, 285});
    // CajaCodigo hands back the box it tints, so each box is styled and stored in one step.
    cInicial = CajaCodigo(Caja(this, QStringLiteral("cInicial"), {1560, 750, 1900, 315}, 20));
    Rotulo(this, QStringLiteral("Codigo Final:"), {3540, 780, 1200, 285});
    cFinal = CajaCodigo(Caja(this, QStringLiteral("cFinal"), {4800, 750, 1900, 315}, 20));

    cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), {4200, 1710, 1215, 405});
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {5505, 1710, 1215, 405});
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });

    // The picker opens on a double click, or on releasing F1 in the first
    // box and the Up arrow in the last.
    alDobleClic(cInicial, [this] { ElegirArticulo(18); });
    alDobleClic(cFinal, [this] { ElegirArticulo(19); });
    // A handled key returns true; any other key returns false and opens no picker.
    alTecla(cInicial, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        ElegirArticulo(18);
        return true;
    });
    alTecla(cFinal, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Up) return false;
        ElegirArticulo(19);
        return true;
    });
}

// Both dates start at today, so printing with no change covers a single day.
void frmRep_SinComprar::Cargar() {
    const QDate hoy = QDate::currentDate();
    Inicial->setValue(hoy);
    Final->setValue(hoy);
}

// The code, 18 from the first box or 19 from the last, is stored in TipoConsultaListas before the
// window is fetched; when no window is returned nothing opens, but the stored code stays.
void frmRep_SinComprar::ElegirArticulo(int codigo) {
    TipoConsultaListas = short(codigo);
    Ventana* w = Ventanas::obtener(QStringLiteral("frmCat_ListasPreciosCliNew"));
    if (!w) return;
    AbrirHija(w);
}

// The dates and the code texts go to the procedure as they stand, so an empty box is sent empty;
// the same values fill the lRango1 and lRango2 headings of the layout.
void frmRep_SinComprar::Imprimir() {
    const Command fuente = Command::proc(QStringLiteral("ruxRepSinCompra"))
                               .p(QStringLiteral("Opcion"), "A")
                               .p(QStringLiteral("FDEL"), Inicial->Value())
                               .p(QStringLiteral("FAL"), Final->Value())
                               .p(QStringLiteral("ARTDEL"), cInicial->text())
                               .p(QStringLiteral("ARTAL"), cFinal->text());
    reportes::Mostrar(report::Report::instance<arRep_SinCompra>(), fuente,
            {{QStringLiteral("lRango1"),
              QStringLiteral("RANGO DE FECHAS: ") + Fecha(Inicial->Value()) + QStringLiteral("  AL  ") + Fecha(Final->Value())},
             {QStringLiteral("lRango2"),
              QStringLiteral("RANGO DE PRODUCTOS: ") + cInicial->text() + QStringLiteral("  AL  ") + cFinal->text()}});
}

void frmRep_SinComprar::AlCerrar() { MostrarMenu(); }

}  // namespace orv
