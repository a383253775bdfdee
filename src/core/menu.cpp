/*
 * Runs the main menu window. Cargar fills lvMenu with the module's groups from ruxGetMenu, and a
 * click on a group (ElegirGrupo) or Enter in the search box (Buscar) refills lvOpciones. A mouse
 * release on an option goes through eventFilter to ClicOpciones. A left click there checks the
 * permission and passes the code to AbrirOpcion, which finds the window class in TablaMenu, hides
 * the menu and shows that window; a right click adds or removes a favourite through ruxSetMenu.
 * Closing the menu itself ends the program.
 */
#include "core/menu.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

#include "core/permiso.h"
#include "core/session.h"
#include "core/solicitudes.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"

#include <QScreen>

namespace orv {

namespace {

// Code of the pseudo-group appended after the database groups; when GrupoActual equals it, the
// right-click menu offers removing instead of adding.
const QString kFavoritos = QStringLiteral("FV");
// Code of the password-change row; it is the one code opened even when TienePermiso refuses it,
// and its TablaMenu row sets FormaOrigen so the password window returns to the menu.
const QString kCambiarClave = QStringLiteral("ZZZ");
// Code of the task list, which AbrirOpcion handles before the table lookup.
const QString kTareas = QStringLiteral("CM13");

}  // namespace

// Built once, on the first call, and kept for the program's life, so the pointers DestinoDe
// returns stay valid. One class can sit under several codes and differ only in Tag: CM5, CM16 and
// CM18 all open frmMov_IngresosCon, with Tag E, L and X.
const QVector<DestinoMenu>& TablaMenu() {
    static const QVector<DestinoMenu> tabla = {
        {"CC0", "frmCat_ProveedoresNCon", {}, false},
        {"CC1", "frmCat_RequisitosCon", {}, false},
        {"CC2", "frmCat_GastosCon", {}, false},
        {"CC3", "frmCat_TCCon", {}, false},
        {"CC4", "frmCat_TPCon", {}, false},
        {"CC5", "frmCat_TransportesCon", {}, false},
        {"CC6", "frmCat_CompradoresCon", {}, false},
        {"CC7", "frmCat_DocumentosCon", {}, false},
        {"CC8", "frmCat_StatusCon", {}, false},
        {"CC9", "frmCat_PAFCon", {}, false},
        {"CC10", "frmCat_AFiscalCon", {}, false},
        {"CC11", "frmCat_ArancelCon", {}, false},
        {"CC12", "frmCat_GestorAduanalCon", {}, false},
        {"CC13", "frmCat_DuasCon", {}, true},
        {"CC14", "frmCat_ArticulosCuotasCon", {}, false},
        {"CM0", "frmMov_CotizacionesCon", {}, false},
        {"CM1", "frmMov_RequisicionesCon", {}, false},
        {"CM2", "frmMov_OrdenesCon", {}, false},
        {"CM3", "frmMov_SeguimientoCon", "M", false},
        {"CM4", "frmMov_ProrrateosCon", {}, false},
        {"CM5", "frmMov_IngresosCon", "E", false},
        {"CM7", "frmMov_PagoGastos", {}, false},
        {"CM8", "frmMov_OrdenesAnticipos", {}, false},
        {"CM9", "frmMov_AnticiposEmision", {}, false},
        {"CM10", "frmMov_PagoGastosEmision", {}, false},
        {"CM11", "frmMov_LiquidacionGasto", {}, false},
        {"CM12", "frmMov_AnticiposConfirmacion", {}, false},
        {"CM13", "frmTask_Lista", {}, false},
        {"CM16", "frmMov_IngresosCon", "L", false},
        {"CM17", "frmMov_OLOValidaCon", {}, false},
        {"CM18", "frmMov_IngresosCon", "X", false},
        {"CM19", "frmMov_IntercompanyCon", {}, false},
        {"CM20", "frmMov_PlantillaZandor", {}, false},
        {"CO0", "frmCon_ArticulosCompras", {}, false},
        {"CO1", "frmCon_OrdenesCon", {}, false},
        {"CR0", "frmRep_OrdenesCompra", {}, false},
        {"CR1", "frmRep_ReordenGrabados", {}, false},
        {"CR2", "frmRep_Arribos", {}, false},
        {"CR3", "frmRep_Importaciones", {}, false},
        {"CR4", "frmRep_SinComprar", {}, false},
        {"CR5", "frmRep_IngresosCosteados", {}, false},
        {"ZZZ", "frmSys_Password", {}, true},
    };
    return tabla;
}

// Linear scan in table order, first match wins. Example: "CM3" gives frmMov_SeguimientoCon with
// Tag "M"; "cm3" gives nullptr.
const DestinoMenu* DestinoDe(const QString& codigo) {
    for (const DestinoMenu& d : TablaMenu())
        if (d.codigo == codigo) return &d;
    return nullptr;
}

void MostrarMenu() {
    // Does nothing when no frmMenu is loaded.
    if (Ventana* menu = Ventanas::cargada(QStringLiteral("frmMenu"))) Ventana::Devolver(menu);
}

frmMenu::frmMenu() : Ventana(QStringLiteral("frmMenu")) {
    setWindowTitle(QStringLiteral("Orvanta Compras"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(tw(11175), tw(7395));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, vbColor(0x00C0FFFF));
    setPalette(fondo);

    const QString estiloTitulo = QStringLiteral(
        "background-color: #1f4e8c; color: white; font-weight: bold; padding: 4px 8px; border-radius: 3px;");
    auto* tituloMenu = new QLabel(QStringLiteral("MENU"), this);
    tituloMenu->setStyleSheet(estiloTitulo);
    auto* tituloOpciones = new QLabel(QStringLiteral("OPCIONES"), this);
    tituloOpciones->setStyleSheet(estiloTitulo);

    // The hidden first column holds the group code that GrupoActual and ElegirGrupo read; only the
    // name shows.
    lvMenu = new ListView(QStringLiteral("lvMenu"), this);
    lvMenu->AgregarColumna(QStringLiteral("Codigo"), 0);
    lvMenu->AgregarColumna(QStringLiteral("Grupo"), 2800);
    lvMenu->header()->setVisible(false);
    lvMenu->header()->setStretchLastSection(true);
    lvMenu->setColumnHidden(0, true);

    Consulta = new QLineEdit(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Consulta->setToolTip(QStringLiteral("Ingrese su consulta y presione Enter"));
    Consulta->setPlaceholderText(QStringLiteral("Buscar opcion..."));
    Consulta->setClearButtonEnabled(true);

    // The hidden Id column holds IdTabla, the key favourites are stored and removed by; Codigo is
    // the code looked up in TablaMenu.
    lvOpciones = new ListView(QStringLiteral("lvOpciones"), this);
    lvOpciones->AgregarColumna(QStringLiteral("Id"), 0);
    lvOpciones->AgregarColumna(QStringLiteral("Codigo"), 900);
    lvOpciones->AgregarColumna(QStringLiteral("Opcion"), 2400);
    lvOpciones->header()->setStretchLastSection(true);
    lvOpciones->setColumnHidden(0, true);
    // Presses and releases on the list area reach eventFilter, which turns a click on an option
    // into ClicOpciones.
    lvOpciones->viewport()->installEventFilter(this);

    for (ListView* lv : {lvMenu, lvOpciones}) {
        lv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lv->setAlternatingRowColors(true);
        lv->setStyleSheet(QStringLiteral("QTreeView { background: white; alternate-background-color: #f3f6fb; }"
                                         "QTreeView::item { padding: 3px; }"));
    }

    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    pLogo->setAlignment(Qt::AlignCenter);
    pLogo->setFixedWidth(tw(2900));
    pLogo->setStyleSheet(QStringLiteral("background: white; border: 1px solid #d8d2a0; border-radius: 4px;"));

    SBMain = new StatusBar(QStringLiteral("SBMain"), this);
    SBMain->AgregarPanel(4000);
    SBMain->AgregarPanel(2500);
    SBMain->AgregarPanel(1440);
    SBMain->AgregarPanel(1440);
    SBMain->AgregarPanel(1440);
    SBMain->setSizeGripEnabled(false);

    mnMain = new MenuEmergente(QStringLiteral("mnMain"), this);
    mnMain->setTitle(QStringLiteral("Opciones"));
    mnMain->Agregar(QStringLiteral("mnFav0"), QStringLiteral("Agregar a Favoritos"));
    mnMain->Agregar(QStringLiteral("mnFav1"), QStringLiteral("Eliminar de Favoritos"));

    // Starts disabled; RevisarSolicitudes enables it when there is no request window to show.
    tCompras = new Temporizador(QStringLiteral("tCompras"), this);
    tCompras->setInterval(10000);
    tCompras->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(tituloMenu, 0, 0);
    grid->addWidget(tituloOpciones, 0, 1);
    grid->addWidget(lvMenu, 1, 0, 2, 1);
    grid->addWidget(Consulta, 1, 1);
    grid->addWidget(lvOpciones, 2, 1);
    grid->addWidget(pLogo, 0, 2, 3, 1);
    grid->addWidget(SBMain, 3, 0, 1, 3);
    grid->setColumnStretch(0, 4);
    grid->setColumnStretch(1, 7);
    grid->setRowStretch(2, 1);

    // The date and time panels follow the clock.
    auto* reloj = new QTimer(this);
    auto marcar = [this] {
        const QDateTime ahora = QDateTime::currentDateTime();
        SBMain->setPanel(4, ahora.toString(QStringLiteral("dd/MM/yyyy")));
        SBMain->setPanel(5, ahora.toString(QStringLiteral("HH:mm")));
    };
    connect(reloj, &QTimer::timeout, this, marcar);
    reloj->start(1000);
    // Run once now so the date and time show before the first tick a second later.
    marcar();

    on(lvMenu, &ListView::ItemClick, [this](QTreeWidgetItem* it) { ElegirGrupo(it); });
    SeleccionarAlEnfocar(Consulta);
    // Enter or Return in the search box runs Buscar and is consumed; any other key goes on to the
    // box.
    alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        Buscar();
        return true;
    });
}

void frmMenu::Cargar() {
    lvMenu->Clear();
    // Option "A" returns the module's groups as IdMenu and Nombre, listed in recordset order.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetMenu"))
                                      .p(QStringLiteral("Opcion"), "A")
                                      .p(QStringLiteral("IdModulo"), IdModulo));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvMenu->AgregarItem(rs.valor(i, "IdMenu").str(), {rs.valor(i, "Nombre").str()});
    // Favoritos always comes last, after the database groups.
    lvMenu->AgregarItem(kFavoritos, {QStringLiteral("Favoritos")});
    // No group starts selected, so the option list stays empty and GrupoActual returns an empty
    // text until a group is clicked.
    lvMenu->setSelectedItem(nullptr);
    lvMenu->setCurrentItem(nullptr);
}

void frmMenu::Activar() {
    const QPixmap logo = LogoEmpresa();
    // The logo is fitted inside the label less 16 pixels each way, keeping its proportions; with
    // no logo the label is cleared.
    pLogo->setPixmap(logo.isNull() ? QPixmap()
                                   : logo.scaled(pLogo->width() - 16, pLogo->height() - 16, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
}

void frmMenu::AlCerrar() { TerminarPrograma(0); }

QString frmMenu::GrupoActual() const {
    const QTreeWidgetItem* it = lvMenu->selectedItem();
    return it ? ListView::SubItem(it, 0) : QString();
}

void frmMenu::LlenarOpciones(const Recordset& rs) {
    // Appends without clearing; ElegirGrupo and Buscar clear the list first.
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvOpciones->AgregarItem(rs.valor(i, "IdTabla").str(),
                                {rs.valor(i, "IdMenu").str(), rs.valor(i, "Nombre").str()});
}

void frmMenu::ElegirGrupo(QTreeWidgetItem* item) {
    if (lvMenu->ListItems() == 0 || !item) return;
    const QString grupo = ListView::SubItem(item, 0);
    lvOpciones->Clear();
    // Option "B" lists the group's options for this user and module; for Favoritos the group
    // passed is FV.
    LlenarOpciones(Ejecutar(Command::proc(QStringLiteral("ruxGetMenu"))
                                .p(QStringLiteral("Opcion"), "B")
                                .p(QStringLiteral("IdPadre"), grupo)
                                .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                .p(QStringLiteral("IdModulo"), IdModulo)));
    // The group "EA" also gets the password-change row, with Id 0 and code ZZZ, which comes from
    // no database row.
    if (grupo == QLatin1String("EA"))
        lvOpciones->AgregarItem(QStringLiteral("0"), {kCambiarClave, QStringLiteral("Cambiar Clave de Acceso")});
}

void frmMenu::Buscar() {
    lvOpciones->Clear();
    // Option "C" searches the module's options by the typed text. The group selected in lvMenu
    // stays as it is, so the right-click menu still follows that group.
    LlenarOpciones(Ejecutar(Command::proc(QStringLiteral("ruxGetMenu"))
                                .p(QStringLiteral("Opcion"), "C")
                                .p(QStringLiteral("Consulta"), Consulta->text())
                                .p(QStringLiteral("IdModulo"), IdModulo)));
}

bool frmMenu::eventFilter(QObject* obj, QEvent* e) {
    const bool raton = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
    if (raton && obj == lvOpciones->viewport()) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The press records the button, its point in window coordinates (where the popup opens)
        // and whether it hit an option.
        if (e->type() == QEvent::MouseButtonPress) {
            m_boton = me->button();
            m_punto = lvOpciones->viewport()->mapTo(this, me->position().toPoint());
            m_enItem = lvOpciones->itemAt(me->position().toPoint()) != nullptr;
        } else if (e->type() == QEvent::MouseButtonRelease && me->button() == m_boton && m_enItem) {
            m_enItem = false;
            // The press has selected the item already.
            guard([this] { ClicOpciones(); });
        }
    }
    // Events still go on to the list, so selection and scrolling work as usual.
    return Ventana::eventFilter(obj, e);
}

void frmMenu::ClicOpciones() {
    if (lvOpciones->ListItems() == 0) return;
    QTreeWidgetItem* it = lvOpciones->selectedItem();
    if (!it) return;
    if (m_boton == Qt::LeftButton) {
        const QString codigo = ListView::SubItem(it, 1);
        // The password change opens even when the server refuses it (after the message).
        if (!TienePermiso(codigo, UsuarioActual, 0, QString()) && codigo != kCambiarClave) return;
        AbrirOpcion(codigo);
    } else if (m_boton == Qt::RightButton) {
        // In Favoritos only "Eliminar de Favoritos" is enabled; in any other group, or with none
        // selected, only "Agregar a Favoritos".
        const bool favoritos = GrupoActual() == kFavoritos;
        mnMain->setHabilitada(0, !favoritos);
        mnMain->setHabilitada(1, favoritos);
        // Mostrar returns the chosen entry's index; the popup opens right of the list's left edge,
        // at the height of the press, in twips.
        const int elegida = mnMain->Mostrar(this, aTwips(lvOpciones->x()) + 1000, aTwips(m_punto.y()) + 300);
        // The selection is read again after the popup closes.
        it = lvOpciones->selectedItem();
        if (!it) return;
        const qint64 idTabla = ListView::SubItem(it, 0).toLongLong();
        // Adding stores the user and IdTabla; removing takes the row off the list first, then
        // deletes by IdTabla alone. Any other result, such as dismissing the popup, changes
        // nothing.
        if (elegida == 0) {
            Ejecutar(Command::proc(QStringLiteral("ruxSetMenu"))
                         .p(QStringLiteral("Opcion"), "A")
                         .p(QStringLiteral("IdUsuario"), UsuarioActual)
                         .p(QStringLiteral("IdTabla"), idTabla));
        } else if (elegida == 1) {
            lvOpciones->RemoveItem(it);
            Ejecutar(Command::proc(QStringLiteral("ruxSetMenu"))
                         .p(QStringLiteral("Opcion"), "B")
                         .p(QStringLiteral("IdTabla"), idTabla));
        }
    }
}

void frmMenu::AbrirOpcion(const QString& codigo) {
    if (codigo == kTareas) {
        // The task list opens beside the menu, at the central agency only.
        if (IdAgencia != IdCentral) {
            MsgInfo(QStringLiteral("Esta opcion esta activa unicamente en la agencia central"));
            return;
        }
        // The menu stays shown, and neither Tag nor FormaOrigen is set.
        if (Ventana* v = Ventanas::obtener(QStringLiteral("frmTask_Lista"))) v->Mostrar();
        return;
    }
    // A code whose window does not exist leaves the menu as it is.
    const DestinoMenu* destino = DestinoDe(codigo);
    Ventana* v = destino ? Ventanas::obtener(destino->clase) : nullptr;
    if (!v) return;
    // Hidden only once the window exists, so an unknown code never leaves the user with no window.
    hide();
    // An empty tag in the table leaves the window's previous Tag unchanged.
    if (!destino->tag.isEmpty()) v->Tag = destino->tag;
    // Set for CC13 and ZZZ; frmSys_Password returns to FormaOrigen when it closes.
    if (destino->formaOrigen) FormaOrigen = this;
    v->Mostrar();
}

void RevisarSolicitudes() {
    // nullptr when the menu is not loaded; then only the request window can be shown.
    auto* menu = dynamic_cast<frmMenu*>(Ventanas::cargada(QStringLiteral("frmMenu")));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSolicitudCompra"))
                                      .p(QStringLiteral("Opcion"), "G")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // Option "G" returns the user's pending purchase requests; any row opens the request window.
    Ventana* buzon = rs.RecordCount() > 0 ? Ventanas::obtener(QStringLiteral("frmMov_SolicitudCompraCon")) : nullptr;
    // With no requests, or no window to open, tCompras is enabled with its ten-second interval.
    if (buzon) buzon->Mostrar();
    else if (menu) menu->tCompras->setEnabled(true);
}

}  // namespace orv
