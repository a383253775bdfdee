// The warehouses a report run covers: each check is stored on the server at
// once under the run's report id (or in a production-parameter set).
#include <QRadioButton>
#include <QTreeWidgetItem>

#include "core/funciones.h"
#include "core/session.h"
#include "planning/comun.h"
#include "planning/planning.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/consulta.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"

namespace orv {

using namespace planning;

namespace {

QString Pelk() { return ArchivoPrograma(QStringLiteral("Pelk.ini")); }

// These are the three production modes that store a check with their own TipoParametro. PRD is not
// among them, and Enviar sends it separately.
bool EsProduccion(const QString& modo) {
    return modo == QLatin1String("ProMP") || modo == QLatin1String("ProME") || modo == QLatin1String("ProPT");
}

}  // namespace

frmSys_Bodegas::frmSys_Bodegas() : Ventana(kSelBodegas) {
    setWindowTitle(QStringLiteral("Seleccione Bodegas para Reporte"));
    setFixedSize(tw(7200), tw(6300));
    // Param1 is never shown. Its text is the mode that Listado and Enviar read to choose their
    // procedures, so it decides what is listed and where each check goes.
    Param1 = Control<QLabel>(this, QStringLiteral("Param1"));
    Param1->hide();

    Rotulo(this, QStringLiteral("Listar Bodegas:"), {120, 150, 1400, 285});
    opActivas = Colocar(Nombrar(new QRadioButton(QStringLiteral("Activas"), this), QStringLiteral("opActivas")), {1560, 135, 1100, 300});
    opTodas = Colocar(Nombrar(new QRadioButton(QStringLiteral("Todas"), this), QStringLiteral("opTodas")), {2760, 135, 1100, 300});
    on(opActivas, &QRadioButton::clicked, [this] { ElegirFiltro(true); });
    on(opTodas, &QRadioButton::clicked, [this] { ElegirFiltro(false); });

    auto* marcar = Boton(this, QStringLiteral("cMarcar"), QStringLiteral("Marcar Todas"), {120, 540, 1650, 375});
    auto* activas = Boton(this, QStringLiteral("cActivas"), QStringLiteral("Marcar Activas"), {1860, 540, 1650, 375});
    auto* inactivas = Boton(this, QStringLiteral("cInactivas"), QStringLiteral("Marcar Inactivas"), {3600, 540, 1650, 375});
    auto* desmarcar = Boton(this, QStringLiteral("cDesmarcar"), QStringLiteral("Desmarcar Todas"), {5340, 540, 1650, 375});
    // Each mass button sets every row by a rule: all rows, no rows, or by the first letter of the
    // Estado column. So Marcar Activas also unchecks every row whose state does not start with A.
    on(marcar, &QPushButton::clicked, [this] { Masivo([](QTreeWidgetItem*) { return true; }); });
    on(desmarcar, &QPushButton::clicked, [this] { Masivo([](QTreeWidgetItem*) { return false; }); });
    on(activas, &QPushButton::clicked,
       [this] { Masivo([](QTreeWidgetItem* i) { return ListView::SubItem(i, 2).startsWith(QLatin1Char('A')); }); });
    on(inactivas, &QPushButton::clicked,
       [this] { Masivo([](QTreeWidgetItem* i) { return ListView::SubItem(i, 2).startsWith(QLatin1Char('I')); }); });

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setCheckboxes(true);
    lvData->AgregarColumna(QStringLiteral("ID"), 800);
    lvData->AgregarColumna(QStringLiteral("Descripcion"), 5000);
    lvData->AgregarColumna(QStringLiteral("Estado"), 800);
    lvData->setGeometry(tw(120), tw(1020), tw(6960), tw(4560));
    // While m_llenando is set, the check came from this code and is not sent. A user's check
    // selects its row and is stored at once.
    on(lvData, &ListView::ItemCheck, [this](QTreeWidgetItem* item) {
        if (m_llenando || !item) return;
        lvData->setSelectedItem(item);
        Enviar(item);
    });

    auto* aceptar = Boton(this, QStringLiteral("cAceptar"), QStringLiteral("Aceptar"), {5700, 5700, 1380, 375});
    on(aceptar, &QPushButton::clicked, [this] { close(); });
}

void frmSys_Bodegas::Cargar() {
    const bool activas = LeerINI(Pelk(), UsuarioActual, QStringLiteral("ListarBodegas"), QStringLiteral("0")) == QLatin1String("1");
    (activas ? opActivas : opTodas)->setChecked(true);
    // Choosing the option acts as a click: the key is written back and the
    // list is read in the mode the window has now (none yet).
    ElegirFiltro(activas);
    // Cleared after ElegirFiltro has loaded, so the first Activar reads the list again with the
    // mode it finds then.
    m_cargada = false;
}

// Reads the list only while m_cargada is false, so activating the window again does not query the
// server again.
void frmSys_Bodegas::Activar() { CargarBodegas(); }

// Stores the choice for the current user and forces a new read, because the filter is applied to
// the rows as they load.
void frmSys_Bodegas::ElegirFiltro(bool activas) {
    EscribirINI(Pelk(), UsuarioActual, QStringLiteral("ListarBodegas"), activas ? QStringLiteral("1") : QStringLiteral("0"));
    m_cargada = false;
    CargarBodegas();
}

// REORDEN, and any unknown or empty mode, asks ruxGetBodegas with the report Tag, under options 06
// and H. The four production modes ask ruxGetProduccionParametros with the option from the table
// below, for example ProME gives 06, and send no Tag.
Command frmSys_Bodegas::Listado() const {
    const QString modo = Param1->text();
    if (modo == QLatin1String("REORDEN"))
        return Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("OPCION"), "06").p(QStringLiteral("IDREPORTE"), Tag);
    static const QHash<QString, QString> kProduccion{{QStringLiteral("ProMP"), QStringLiteral("05")},
                                                     {QStringLiteral("ProME"), QStringLiteral("06")},
                                                     {QStringLiteral("ProPT"), QStringLiteral("07")},
                                                     {QStringLiteral("PRD"), QStringLiteral("08")}};
    if (kProduccion.contains(modo))
        return Command::proc(QStringLiteral("ruxGetProduccionParametros")).p(QStringLiteral("Opcion"), kProduccion.value(modo));
    return Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("OPCION"), "H").p(QStringLiteral("IDREPORTE"), Tag);
}

void frmSys_Bodegas::CargarBodegas() {
    // Returns at once when the list is already loaded. m_llenando stays set while rows are added
    // and checked, so ItemCheck sends nothing for the loaded state.
    if (m_cargada) return;
    m_llenando = true;
    lvData->Clear();
    const Recordset rs = Ejecutar(Listado());
    const bool soloActivas = opActivas->isChecked();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString estado = rs.valor(r, "ESTADO").str();
        // The Activas filter is applied here rather than by the server. With it on, a row whose
        // ESTADO is not exactly A, such as I, is left out.
        if (soloActivas && estado != QLatin1String("A")) continue;
        auto* it = lvData->AgregarItem(rs.valor(r, "IDBODEGA").str(), {rs.valor(r, "NOMBRE").str(), estado});
        lvData->setChecked(it, rs.valor(r, "CHK").num() == 1);
    }
    m_llenando = false;
    m_cargada = true;
}

// Sends one warehouse's check at once. PRD uses 07 or 06 with only the warehouse. ProMP, ProME and
// ProPT use 04 or 05, with the mode as TipoParametro. Every other mode, REORDEN included, uses
// ruxSetBodegas with F or G and the report Tag. The first code of each pair is sent for a check,
// the second for an uncheck.
void frmSys_Bodegas::Enviar(QTreeWidgetItem* item) {
    const QString modo = Param1->text();
    const bool marcado = ListView::Checked(item);
    const QString bodega = item->text(0);
    Command c = Command::proc(QStringLiteral("ruxSetBodegas"));
    if (modo == QLatin1String("PRD")) {
        c = Command::proc(QStringLiteral("ruxSetProduccionParametros"))
                .p(QStringLiteral("OPCION"), marcado ? "07" : "06")
                .p(QStringLiteral("IDBODEGA"), bodega);
    } else if (EsProduccion(modo)) {
        c = Command::proc(QStringLiteral("ruxSetProduccionParametros"))
                .p(QStringLiteral("OPCION"), marcado ? "04" : "05")
                .p(QStringLiteral("TipoParametro"), modo)
                .p(QStringLiteral("IDBODEGA"), bodega);
    } else {
        c.p(QStringLiteral("OPCION"), marcado ? "F" : "G").p(QStringLiteral("IDREPORTE"), Tag).p(QStringLiteral("IDBODEGA"), bodega);
    }
    Ejecutar(c);
}

// Walks rows 1 to n as Item counts them. Each setChecked is guarded by m_llenando so the ItemCheck
// handler stays quiet, and the row is then sent explicitly. Every row therefore costs one server
// call, even when its check did not change.
void frmSys_Bodegas::Masivo(const std::function<bool(QTreeWidgetItem*)>& marcar) {
    const int n = lvData->ListItems();
    for (Contador = 1; Contador <= n; ++Contador) {
        QTreeWidgetItem* it = lvData->Item(Contador);
        m_llenando = true;
        lvData->setChecked(it, marcar(it));
        m_llenando = false;
        lvData->setSelectedItem(it);
        Enviar(it);
    }
}

void frmSys_Bodegas::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
