// The purchase-order report: five report types over the orders of a period,
// state, currency and order type, for one supplier or all.
#include <QComboBox>
#include <QLineEdit>

#include "catalogs/cajacuenta.h"
#include "core/datos.h"
#include "core/menu.h"
#include "platform/ui/forma.h"
#include "reports/comun.h"
#include "reports/layouts.h"
#include "reports/reportes.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datepicker.h"

namespace orv {

using namespace orv::reportes;

namespace {

// The text begins with a space and is what `NomProv` shows whenever no supplier code is entered.
const QString kTodos = QStringLiteral(" TODOS LOS PROVEEDORES");

// The report types: the item's first two characters choose the row.
struct TipoReporte {
    const char* item;
    // The `OPCION` value sent for all types except "05", which sends "8" from `Imprimir` itself.
    const char* opcion;
    int layout;  // 1, 2 or 3: arRep_OrdenesCompra, ...2, ...3
    const char* titulo;
};

// Types 02, 04 and 05 share layout 2 and differ only in option and title.
const TipoReporte kTipos[] = {
    {"01 - RESUMIDO EN LISTADO", "M", 1, "REPORTE DE ORDENES DE COMPRA"},
    {"02 - DETALLADO POR PROVEEDOR", "R", 2, "REPORTE DE ORDENES DE COMPRA"},
    {"03 - DETALLADO POR NUMERO DE ORDEN", "S", 3, "REPORTE DE ORDENES DE COMPRA"},
    {"04 - DETALLADO POR PENDIENTES DE INGRESAR", "U", 2, "REPORTE DE ORDENES DE COMPRA PENDIENTES DE INGRESAR"},
    {"05 - EN BODEGA PENDIENTES DE INGRESAR A SISTEMA", "8", 2,
     "REPORTE DE ORDENES DE COMPRA EN BODEGA, PENDIENTES DE INGRESAR"},
};

}  // namespace

frmRep_OrdenesCompra::frmRep_OrdenesCompra() : Ventana(QStringLiteral("frmRep_OrdenesCompra")) {
    setWindowTitle(QStringLiteral("Reporte de Ordenes de Compra"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(tw(7650), tw(3780));

    Rotulo(this, QStringLiteral("Fecha Inicial:"), {240, 270, 1300, 285});
    Inicial = Calendario(this, QStringLiteral("Inicial"), {1620, 240, 1500, 315});
    Rotulo(this, QStringLiteral("Fecha Final:"), {3660, 270, 1100, 285});
    Final = Calendario(this, QStringLiteral("Final"), {4800, 240, 1500, 315});

    Rotulo(this, QStringLiteral("Proveedor:"), {240, 705, 1300, 285});
    idProveedor = Caja(this, QStringLiteral("idProveedor"), {1620, 675, 900, 315}, 5);
    idProveedor->setToolTip(QStringLiteral("F1 o doble click para buscar el proveedor"));
    NomProv = Rotulo(this, kTodos, {2580, 675, 4800, 315}, QStringLiteral("NomProv"));
    NomProv->setFrameShape(QFrame::Box);

    Rotulo(this, QStringLiteral("Estado:"), {240, 1140, 1300, 285});
    cbEstado = Control<QComboBox>(this, QStringLiteral("cbEstado"), {1620, 1110, 3000, 315});
    Rotulo(this, QStringLiteral("Moneda:"), {240, 1575, 1300, 285});
    cbMoneda = Control<QComboBox>(this, QStringLiteral("cbMoneda"), {1620, 1545, 3000, 315});
    Rotulo(this, QStringLiteral("Tipo Orden:"), {240, 2010, 1300, 285});
    cbOrden = Control<QComboBox>(this, QStringLiteral("cbOrden"), {1620, 1980, 3000, 315});
    Rotulo(this, QStringLiteral("Tipo Reporte:"), {240, 2445, 1300, 285});
    cbTipo = Control<QComboBox>(this, QStringLiteral("cbTipo"), {1620, 2415, 5760, 315});

    cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), {4860, 3060, 1215, 405});
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {6165, 3060, 1215, 405});
    SinValidar(cSalida);
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });

    // F1 opens the supplier lookup and is consumed. Other keys return false and go on as usual.
    alTecla(idProveedor, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        ConsultarProveedor();
        return true;
    });
    alDobleClic(idProveedor, [this] { ConsultarProveedor(); });
    // Leaving the box looks the code up; an unknown code means every supplier.
    AlValidar(this, idProveedor, [this] {
        ValidarProveedor(idProveedor, NomProv);
        if (idProveedor->text().isEmpty()) NomProv->setText(kTodos);
        // Returning true lets the focus leave the box even when the code is unknown.
        return true;
    });
}

void frmRep_OrdenesCompra::Cargar() {
    // The first letter of the state item is sent as `ESTADO`, "T" for all.
    cbEstado->addItems({QStringLiteral("T - Todas"), QStringLiteral("I - Incompletas"), QStringLiteral("P - En Proceso"),
                        QStringLiteral("S - Solicitando Autorizacion"), QStringLiteral("A - Autorizadas"),
                        QStringLiteral("D - Denegadas"), QStringLiteral("N - Anuladas"), QStringLiteral("H - En Historial")});
    cbEstado->setCurrentIndex(0);
    for (const TipoReporte& t : kTipos) cbTipo->addItem(QString::fromLatin1(t.item));
    cbTipo->setCurrentIndex(0);
    cbOrden->addItems({QStringLiteral("E - DEL EXTERIOR"), QStringLiteral("L - LOCAL")});
    cbOrden->setCurrentIndex(0);
    const QDate hoy = QDate::currentDate();
    // The period runs from the first of the current month to today; on the 17th it covers days 1
    // to 17.
    Inicial->setValue(QDate(hoy.year(), hoy.month(), 1));
    Final->setValue(hoy);
    idProveedor->clear();
    NomProv->setText(kTodos);
    // `Imprimir` sends the first five characters of the currency item as `IDMONEDA`.
    CargarMonedas(cbMoneda);
}

bool frmRep_OrdenesCompra::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool esc = e->key() == Qt::Key_Escape;
    // Keys other than Enter and Esc are left to the window's normal handling.
    if (!enter && !esc) return false;
    // Enter and Esc move the focus when they are released.
    if (fase == FaseTecla::Arriba) focusNextPrevChild(enter);
    return true;
}

void frmRep_OrdenesCompra::ConsultarProveedor() {
    TipoConsulta = 14;  // before the lookup loads: it sets itself up by the code
    Ventana* w = Ventanas::obtener(QStringLiteral("frmConsultas"));
    if (!w) return;
    // `FormaOrigen` tells the lookup which window to return its choice to.
    FormaOrigen = this;
    AbrirHija(w);
}

void frmRep_OrdenesCompra::Imprimir() {
    // The selected item's first two characters pick the row of `kTipos`. When no row matches,
    // nothing prints.
    const QString codigo = cbTipo->currentText().left(2);
    const TipoReporte* tipo = nullptr;
    for (const TipoReporte& t : kTipos)
        if (QString::fromLatin1(t.item).left(2) == codigo) tipo = &t;
    if (!tipo) return;

    Command fuente = Command::proc(QStringLiteral("ruxGetOrdenesCompra"));
    QList<QPair<QString, QString>> captions{{QStringLiteral("lTitulo"), QString::fromLatin1(tipo->titulo)}};
    // Type 05 sends only option 8, leaving out the period, supplier, state, currency and order
    // type.
    if (codigo == QLatin1String("05")) {
        fuente.p(QStringLiteral("OPCION"), "8");
        // No period applies: the line shows none rather than an earlier run's.
        captions.append({QStringLiteral("lRangos"), QString()});
    } else {
        fuente.p(QStringLiteral("FECHA_INICIAL"), Inicial->Value())
            .p(QStringLiteral("FECHA_FINAL"), Final->Value())
            .p(QStringLiteral("OPCION"), QString::fromLatin1(tipo->opcion))
            .p(QStringLiteral("IDPROVEEDOR"), idProveedor->text())
            .p(QStringLiteral("ESTADO"), cbEstado->currentText().left(1))
            .p(QStringLiteral("IDMONEDA"), cbMoneda->currentText().left(5))
            .p(QStringLiteral("TIPO"), cbOrden->currentText().left(1));
        captions.append({QStringLiteral("lRangos"), QStringLiteral("DE:  ") + Fecha(Inicial->Value()) + QStringLiteral("  A:  ") +
                                                        Fecha(Final->Value()) + QStringLiteral("     MONEDA: ") +
                                                        cbMoneda->currentText()});
    }
    // Layouts 2 and 3 also get `lRepo` with the full report-type text; layout 1 does not.
    if (tipo->layout != 1) captions.append({QStringLiteral("lRepo"), cbTipo->currentText()});

    // Layout 1 uses `arRep_OrdenesCompra` and 2 uses `arRep_OrdenesCompra2`. Any other value,
    // which in `kTipos` is 3, uses `arRep_OrdenesCompra3`.
    switch (tipo->layout) {
    case 1: reportes::Mostrar(report::Report::instance<arRep_OrdenesCompra>(), fuente, captions); break;
    case 2: reportes::Mostrar(report::Report::instance<arRep_OrdenesCompra2>(), fuente, captions); break;
    default: reportes::Mostrar(report::Report::instance<arRep_OrdenesCompra3>(), fuente, captions); break;
    }
}

// Closing brings the menu back.
void frmRep_OrdenesCompra::AlCerrar() { MostrarMenu(); }

}  // namespace orv
