// The costed receipts report of a period.
#include "core/menu.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/forma.h"
#include "reports/comun.h"
#include "reports/layouts.h"
#include "reports/reportes.h"

namespace orv {

using namespace orv::reportes;

frmRep_IngresosCosteados::frmRep_IngresosCosteados() : Ventana(QStringLiteral("frmRep_IngresosCosteados")) {
    setWindowTitle(QStringLiteral("Reporte de Ingresos Costeados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(tw(5160), tw(1725));

    Rotulo(this, QStringLiteral("DE:"), {240, 270, 450, 285});
    De = Calendario(this, QStringLiteral("De"), {720, 240, 1500, 315});
    Rotulo(this, QStringLiteral("A:"), {2520, 270, 300, 285});
    A = Calendario(this, QStringLiteral("A"), {2880, 240, 1500, 315});
    cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), {2520, 960, 1215, 405});
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {3825, 960, 1215, 405});
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

// Both dates start at today, so the default period is a single day.
void frmRep_IngresosCosteados::Cargar() {
    const QDate hoy = QDate::currentDate();
    De->setValue(hoy);
    A->setValue(hoy);
}

void frmRep_IngresosCosteados::Imprimir() {
    // The two dates go to the procedure as `FDEL` and `FAL`.
    const Command fuente = Command::proc(QStringLiteral("ruxRepIngresosCosteados"))
                               .p(QStringLiteral("FDEL"), De->Value())
                               .p(QStringLiteral("FAL"), A->Value());
    // The same dates, formatted by `Fecha`, fill the `lRangos` caption as "DE: … A: …".
    reportes::Mostrar(report::Report::instance<arRep_IngresosCosteados>(), fuente,
            {{QStringLiteral("lRangos"), QStringLiteral("DE: ") + Fecha(De->Value()) + QStringLiteral("  A: ") + Fecha(A->Value())}});
}

// Closing brings the menu back.
void frmRep_IngresosCosteados::AlCerrar() { MostrarMenu(); }

}  // namespace orv
