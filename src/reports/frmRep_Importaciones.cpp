// The imports report: the lines of the import orders of the suppliers marked
// on the server under this window's report id, plain or by destination.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidgetItem>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/listview.h"
#include "reports/comun.h"
#include "reports/layouts.h"
#include "reports/reportes.h"

namespace orv {

using namespace orv::reportes;

namespace {

// Builds a `ruxSetProveedores` call for one report id and an option letter. It is used with L when
// this window closes, and with M or L by the bulk buttons of the supplier window.
Command Marcas(const QString& reporte, const char* opcion) {
    return Command::proc(QStringLiteral("ruxSetProveedores"))
        .p(QStringLiteral("IDREPORTE"), reporte)
        .p(QStringLiteral("OPCION"), QString::fromLatin1(opcion));
}

}  // namespace

frmRep_Importaciones::frmRep_Importaciones() : Ventana(QStringLiteral("frmRep_Importaciones")) {
    setWindowTitle(QStringLiteral("Reporte de Importaciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(tw(6720), tw(4035));

    Rotulo(this, QStringLiteral("Seleccione Proveedores:"), 240, 285, 2190);
    cProveedores = Boton(this, QStringLiteral("cProveedores"), QStringLiteral("Proveedores"), 2460, 210, 1500);
    chkCFecha = Nombrar(new QCheckBox(QStringLiteral("Filtrar Ordenes por Fecha Proyectada de Despacho"), this),
                        QStringLiteral("chkCFecha"));
    chkCFecha->setGeometry(tw(240), tw(810), tw(6000), tw(300));
    Rotulo(this, QStringLiteral("Del:"), 480, 1215, 450);
    fDel = Calendario(this, QStringLiteral("fDel"), 960, 1185);
    Rotulo(this, QStringLiteral("Al:"), 2760, 1215, 400);
    fAl = Calendario(this, QStringLiteral("fAl"), 3180, 1185);
    chkSinFecha = Nombrar(new QCheckBox(QStringLiteral("Incluir Ordenes sin Fecha Proyectada de Despacho"), this),
                          QStringLiteral("chkSinFecha"));
    chkSinFecha->setGeometry(tw(240), tw(1620), tw(6000), tw(300));
    Rotulo(this, QStringLiteral("Agencia Destino:"), 240, 2115, 1545);
    Agencia = Nombrar(new QComboBox(this), QStringLiteral("Agencia"));
    Agencia->setGeometry(tw(1800), tw(2085), tw(4200), tw(315));
    Rotulo(this, QStringLiteral("Tipo de Reporte:"), 240, 2580, 1500);
    Tipo = Nombrar(new QComboBox(this), QStringLiteral("Tipo"));
    Tipo->setGeometry(tw(1800), tw(2550), tw(4200), tw(315));

    cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), 3960, 3330);
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), 5265, 3330);

    // Orders without a projected date come only together with the date filter.
    on(chkCFecha, &QCheckBox::toggled, [this](bool marcado) {
        // Unticking the date filter also unticks `chkSinFecha`. The resulting `toggled(false)` is
        // ignored by the other handler, so the two handlers do not bounce.
        if (!marcado) chkSinFecha->setChecked(false);
    });
    on(chkSinFecha, &QCheckBox::toggled, [this](bool marcado) {
        // Ticking `chkSinFecha` ticks the date filter. That `toggled(true)` is ignored by the
        // first handler.
        if (marcado) chkCFecha->setChecked(true);
    });
    on(cProveedores, &QPushButton::clicked, [this] {
        auto* w = Ventanas::obtener(QStringLiteral("frmSys_Proveedores"));
        if (!w) return;
        // `FormaOrigen` lets the supplier window `Devolver` to this one. Its `Tag` carries
        // `IdReporte`, so ticks are stored under this window's report id.
        FormaOrigen = this;
        w->Tag = IdReporte;
        AbrirHija(w);
    });
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmRep_Importaciones::Cargar() {
    // The id is rebuilt on each load as "CR1-", the server time as MMddyyyyHHmmss, "-" and the
    // user. It therefore differs per user and per second.
    IdReporte = QStringLiteral("CR1-") + FechaServidor().toString(QStringLiteral("MMddyyyyHHmmss")) + QLatin1Char('-') +
                UsuarioActual;
    const QDate hoy = QDate::currentDate();
    fDel->setValue(hoy);
    fAl->setValue(hoy);
    Agencia->clear();
    // Agencies show as "id - name" after "** - Todas". `Imprimir` sends the first two characters,
    // so "**" goes out for the first entry.
    Agencia->addItem(QStringLiteral("** - Todas"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAgencias")).p(QStringLiteral("OPCION"), "A"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        Agencia->addItem(rs.valor(r, "IDAGENCIA").str() + QStringLiteral(" - ") + rs.valor(r, "NOMBRE").str());
    Agencia->setCurrentIndex(0);
    Tipo->clear();
    Tipo->addItems({QStringLiteral("1.- General"), QStringLiteral("2.- Agrupado por Destino")});
    Tipo->setCurrentIndex(0);
}

void frmRep_Importaciones::Imprimir() {
    // The report type is the first character of the item; anything other than "1" or "2" prints
    // nothing.
    const QString tipo = Tipo->currentText().left(1);
    if (tipo != QLatin1String("1") && tipo != QLatin1String("2")) return;
    const bool porDestino = tipo == QLatin1String("2");
    // Option B is used for the by-destination report and A for the general one. The two checkboxes
    // go as 1 or 0, and the dates are always sent.
    const Command fuente = Command::proc(QStringLiteral("ruxRepImportaciones"))
                               .p(QStringLiteral("Opcion"), porDestino ? "B" : "A")
                               .p(QStringLiteral("RSINFECHA"), chkSinFecha->isChecked() ? 1 : 0)
                               .p(QStringLiteral("RCFECHA"), chkCFecha->isChecked() ? 1 : 0)
                               .p(QStringLiteral("IDREPORTE"), IdReporte)
                               .p(QStringLiteral("FDEL"), fDel->Value())
                               .p(QStringLiteral("FAL"), fAl->Value())
                               .p(QStringLiteral("IdAgencia"), Agencia->currentText().left(2));
    const QList<QPair<QString, QString>> captions{
        {QStringLiteral("lRango"), QStringLiteral("AGENCIA DESTINO: ") + Agencia->currentText()}};
    // Type 2 shows the `arRep_ImportacionesPAF` layout and type 1 shows `arRep_Importaciones`,
    // both with the same command and caption.
    if (porDestino)
        reportes::Mostrar(report::Report::instance<arRep_ImportacionesPAF>(), fuente, captions);
    else
        reportes::Mostrar(report::Report::instance<arRep_Importaciones>(), fuente, captions);
}

void frmRep_Importaciones::AlCerrar() {
    Ejecutar(Marcas(IdReporte, "L"));
    MostrarMenu();
}

// ---- the supplier selection

frmSys_Proveedores::frmSys_Proveedores() : Ventana(QStringLiteral("frmSys_Proveedores")) {
    setWindowTitle(QStringLiteral("Seleccione Proveedores a Incluir en el Reporte"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(tw(6600), tw(6240));

    cMTodos = Boton(this, QStringLiteral("cMTodos"), QStringLiteral("Marcar Todos"), 120, 120, 1650, 375);
    cDTodos = Boton(this, QStringLiteral("cDTodos"), QStringLiteral("Desmarcar Todos"), 1860, 120, 1650, 375);
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setCheckboxes(true);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1000);
    lvData->AgregarColumna(QStringLiteral("Proveedor"), 5000);
    lvData->setGeometry(tw(120), tw(600), tw(6360), tw(4920));
    cAceptar = Boton(this, QStringLiteral("cAceptar"), QStringLiteral("Aceptar"), 5100, 5640, 1380, 435);

    // A tick is stored at once.
    on(lvData, &ListView::ItemCheck, [this](QTreeWidgetItem* item) {
        // `m_llenando` is true while `CargarProveedores` fills the list, so the ticks set by code
        // are not sent back to the server.
        if (m_llenando || !item) return;
        lvData->setSelectedItem(item);
        // Each tick is stored with option J and each untick with option K, keyed by the report id
        // in `Tag` and the supplier code in column 0.
        Ejecutar(Command::proc(QStringLiteral("ruxSetProveedores"))
                     .p(QStringLiteral("OPCION"), ListView::Checked(item) ? "J" : "K")
                     .p(QStringLiteral("IDREPORTE"), Tag)
                     .p(QStringLiteral("IDPROVEEDOR"), item->text(0)));
    });
    on(cMTodos, &QPushButton::clicked, [this] { Todos("M"); });
    on(cDTodos, &QPushButton::clicked, [this] { Todos("L"); });
    on(cAceptar, &QPushButton::clicked, [this] { close(); });
}

// Resetting `m_cargada` on load makes the next activation fetch the list again.
void frmSys_Proveedores::Cargar() { m_cargada = false; }

void frmSys_Proveedores::Activar() { CargarProveedores(); }

void frmSys_Proveedores::CargarProveedores() {
    // Later activations skip the fetch, so switching back to the window keeps the list as it is.
    if (m_cargada) return;
    m_llenando = true;
    lvData->Clear();
    try {
        const Recordset rs = Ejecutar(
            Command::proc(QStringLiteral("ruxGetProveedores")).p(QStringLiteral("OPCION"), "I").p(QStringLiteral("IDREPORTE"), Tag));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            auto* it = lvData->AgregarItem(rs.valor(r, "IDPROVEEDOR").str(), {rs.valor(r, "NOMBRE").str()});
            // Only a `CHK` of exactly 1 ticks the row.
            lvData->setChecked(it, rs.valor(r, "CHK").num() == 1);
        }
    } catch (...) {
        m_llenando = false;
        throw;
    }
    m_llenando = false;
    m_cargada = true;
}

void frmSys_Proveedores::Todos(const char* opcion) {
    Ejecutar(Marcas(Tag, opcion));
    // After a bulk mark or unmark the list is forced to reload and shows the server's state.
    m_cargada = false;
    CargarProveedores();
}

// Returns to whichever window set `FormaOrigen` before opening this one.
void frmSys_Proveedores::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
