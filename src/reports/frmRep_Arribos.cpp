// The arrivals report: the orders due at a warehouse by arrival date, or
// those without an arrival date.
#include <QCheckBox>

#include "core/menu.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "reports/comun.h"
#include "reports/layouts.h"
#include "reports/reportes.h"

namespace orv {

using namespace orv::reportes;

frmRep_Arribos::frmRep_Arribos() : Ventana(QStringLiteral("frmRep_Arribos")) {
    setWindowTitle(QStringLiteral("Reporte de Arribos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(tw(6480), tw(2970));

    Rotulo(this, QStringLiteral("DE:"), 240, 270, 450);
    De = Calendario(this, QStringLiteral("De"), 720, 240);
    Rotulo(this, QStringLiteral("A:"), 2520, 270, 300);
    A = Calendario(this, QStringLiteral("A"), 2850, 240);
    chkNulos = Nombrar(new QCheckBox(QStringLiteral("Mostrar solo aquellos que no tienen fecha de arribo, ignora rango."), this),
                       QStringLiteral("chkNulos"));
    chkNulos->setGeometry(tw(120), tw(690), tw(6300), tw(300));  // the whole text at the default font
    Rotulo(this, QStringLiteral("Que arriben a la bodega seleccionada:"), 240, 1140, 4000);
    IdBodega = new DataCombo(QStringLiteral("IdBodega"), this);
    IdBodega->setSoloLista(true);
    IdBodega->setGeometry(tw(240), tw(1440), tw(6000), tw(315));
    // Choosing an item stores its column 1 as the combo's tag, which `Imprimir` later reads as the
    // warehouse.
    on(IdBodega, &DataCombo::ItemChange, [this] { SetTag(IdBodega, IdBodega->Columns(1)); });

    cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), 3720, 2250);
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), 5025, 2250);
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmRep_Arribos::Cargar() {
    const QDate hoy = QDate::currentDate();
    De->setValue(hoy);
    A->setValue(hoy);
    CargarBodegas();
}

void frmRep_Arribos::CargarBodegas() {
    // The tag is cleared together with the list, so a reload leaves no warehouse chosen.
    IdBodega->Clear();
    SetTag(IdBodega, QString());
    // Two fixed entries come before the server's warehouses. Their codes "***" and "..." travel to
    // the report unchanged as `IDBODEGA`.
    IdBodega->AddItem(QStringLiteral("TODAS LAS BODEGAS;***"));
    IdBodega->AddItem(QStringLiteral("SIN BODEGA SELECCIONADA;..."));
    const Recordset rs = Ejecutar(
        Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("Opcion"), "05").p(QStringLiteral("Consulta"), ""));
    for (int r = 0; r < rs.RecordCount(); ++r)
        IdBodega->AddItem(rs.valor(r, "Nombre").str() + QLatin1Char(';') + rs.valor(r, "IdBodega").str());
    // No row is current after loading, so the tag stays empty until the user picks an entry.
    IdBodega->setCurrentRow(-1);
}

void frmRep_Arribos::Imprimir() {
    const QString bodega = orv::Tag(IdBodega);
    // An empty tag means nothing has been picked yet; the message is shown and no report runs.
    if (bodega.isEmpty()) {
        MsgBox(QStringLiteral("SELECCIONE BODEGA DE LLEGADA"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    Command fuente = Command::proc(QStringLiteral("ruxRepArribos"));
    QString periodo;
    // With `chkNulos` ticked, option B is sent with only the warehouse and the date range is left
    // out. Otherwise option A carries both dates.
    if (chkNulos->isChecked()) {
        fuente.p(QStringLiteral("OPCION"), "B").p(QStringLiteral("IDBODEGA"), bodega);
        periodo = QStringLiteral("REPORTE DE ORDENES SIN FECHA DE ARRIBO");
    } else {
        fuente.p(QStringLiteral("FECHA_INICIAL"), De->Value())
            .p(QStringLiteral("FECHA_FINAL"), A->Value())
            .p(QStringLiteral("OPCION"), "A")
            .p(QStringLiteral("IDBODEGA"), bodega);
        // The caption reads "DE:  " and the first date, then "  A:  " and the second, both in
        // dd-MMM-yyyy.
        periodo = QStringLiteral("DE:  ") + Fecha(De->Value()) + QStringLiteral("  A:  ") + Fecha(A->Value());
    }
    // The period text goes to the layout's `lMoneda` label.
    reportes::Mostrar(report::Report::instance<arRep_arribos>(), fuente, {{QStringLiteral("lMoneda"), periodo}});
}

void frmRep_Arribos::AlCerrar() { MostrarMenu(); }

}  // namespace orv
