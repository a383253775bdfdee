/*
 * Builds five windows that share the inline globals declared with them. The login variant picks a
 * database login or a web-service login for each company row and hands success to
 * LoginBase::Ingresado. The user picker fills a grid from SQLUsuarios, runs SQLAgregar2 or
 * SQLAgregar with the chosen id, and then calls back the window held in FormaOrigen2. The
 * permission list sets FormaOrigen2 to itself before it opens that picker, and it reloads after
 * each deletion. zGenInfo moves a mark across nine shapes with two timers, and zXML checks typed
 * XML for well-formedness before sending it.
 */
#include "core/latentes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include "core/pelkws.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"

namespace orv {

// A command counts as not set only when both its name and its statement are empty.
bool ComandoVacio(const Command& c) { return c.nombre().isEmpty() && c.sentencia().isEmpty(); }

// ---------------------------------------------------------------- frmLogin

frmLogin::frmLogin() : LoginBase(QStringLiteral("frmLogin")) {
    setWindowTitle(QStringLiteral("Orvanta"));
    tVersion = new QLabel(this);
    tVersion->setObjectName(QStringLiteral("tVersion"));
    tFecha = new QLabel(this);
    tFecha->setObjectName(QStringLiteral("tFecha"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Usuario:"), this), 0, 0);
    g->addWidget(tUsuario, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Contraseña:"), this), 1, 0);
    g->addWidget(tClave, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Empresa:"), this), 2, 0);
    g->addWidget(IdConexion, 2, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(cLogIn);
    b->addWidget(cEmpresas);
    b->addWidget(cSalir);
    g->addLayout(b, 3, 0, 1, 2);
    g->addWidget(tVersion, 4, 0, 1, 2);
    g->addWidget(tFecha, 5, 0, 1, 2);
}

void frmLogin::Cargar() {
    LoginBase::Cargar();
    tVersion->setText(QStringLiteral("Version: ") + VersionModulo);
    tFecha->setText(QStringLiteral("De fecha: ") + FechaVersion);
}

void frmLogin::Ingresar() {
    // This window shows every failure in a plain message box.
    try {
        // Column 5 of the company row is its WEBSERVICE value, in the order
        // LoginBase::CargarConexiones fills. Any nonzero number selects the web-service path and
        // is also kept in the global WebServicePerfil.
        WebServicePerfil = ValNumero(IdConexion->Columns(5)) != 0;
        if (WebServicePerfil)
            LoginWebService();
        else
            LoginBaseDatos();
    } catch (const ProgramEnded&) {
        // ProgramEnded is rethrown so that ending the program passes through. Only a DbError is
        // shown, and the connection is closed before the message.
        throw;
    } catch (const DbError& e) {
        CerrarConexion();
        MsgPlano(e.texto());
    }
}

void frmLogin::LoginBaseDatos() {
    // The image catalog lives on a server of its own (a setting).
    ArmarCadenas(qEnvironmentVariable("ORVANTA_IMAGENES_SERVER"));
    AbrirConexion(QStringLiteral("S"), 10);
    // If the connection did not open, the login stops here and the user stays on this window.
    if (!Conexion.abierta()) return;
    const Recordset rs = Conexion.Execute(Command::proc(QStringLiteral("ruxGetUsuarios"))
                                              .p(QStringLiteral("Opcion"), "03")
                                              .p(QStringLiteral("IdUsuario"), tUsuario->text())
                                              .p(QStringLiteral("Contrasena"), tClave->text())
                                              .p(QStringLiteral("Modulo"), "Ventas"));
    // The connection is closed right after the query, and the rows already held in rs are read
    // afterwards.
    CerrarConexion();
    // An empty result counts as a failure with a fixed message. Otherwise an empty Error column
    // means success.
    const QString error = rs.vacio() ? QStringLiteral("El servidor no respondio al ingreso.") : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    // ResetPassword equal to 1 asks Ingresado to set ReiniciarClave. The last argument shows the
    // version in the menu's panel 3.
    Ingresado(rs["Usuario"].str(), rs["ResetPassword"].entero() == 1, true);
}

void frmLogin::LoginWebService() {
    // Columns 1, 3 and 4 of the row are its SERVER, WS1 and WS2 values.
    const QString servidor = IdConexion->Columns(1);
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), servidor);
    CadenaConexionSistema = ArmarCadenaConexion(QStringLiteral("Sistema_Rux"), servidor);
    WS1Perfil = IdConexion->Columns(3);
    WS2Perfil = IdConexion->Columns(4);
    const QString respuesta = wsGetUsuarios(tUsuario->text(), tClave->text(), WS1Perfil);
    QStringList hijos;
    // If the reply has no NewDataSet/tblWS node, the main service is reported as unreachable.
    if (!PrimerNodo(respuesta, QStringLiteral("NewDataSet"), QStringLiteral("tblWS"), &hijos)) {
        MsgError(QStringLiteral("Hay un error al conectarse al servicio principal"));
        return;
    }
    // Among that node's children, index 2 holds an error text, index 1 the user name and index 3
    // the reset flag "1". QStringList::value returns an empty text for a missing index, so a short
    // node reads as empty rather than failing.
    if (!hijos.value(2).isEmpty()) {
        MsgError(hijos.value(2));
        return;
    }
    Ingresado(hijos.value(1), hijos.value(3) == QLatin1String("1"), false);
}

// ---------------------------------------------------------------- frmCon_Usuarios

frmCon_Usuarios::frmCon_Usuarios() : Ventana(QStringLiteral("frmCon_Usuarios")) {
    setWindowTitle(QStringLiteral("Consulta de Usuarios"));
    resize(420, 360);
    setEscCierra(true);
    vsData = new Grid(QStringLiteral("vsData"), this);
    // Row 0 is the header and column 0 a narrow fixed column, so users occupy rows from 1 on in
    // columns 1 and 2.
    vsData->setCols(3);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    vsData->setTextMatrix(0, 1, QStringLiteral("Usuario"));
    vsData->setTextMatrix(0, 2, QStringLiteral("Nombre"));
    vsData->setColWidth(0, 135);
    vsData->setColWidth(1, 1400);
    vsData->setColWidth(2, 3600);
    vsData->setSeleccionPorFila(true);
    IdTag = new QLabel(this);
    IdTag->setObjectName(QStringLiteral("IdTag"));
    IdTag->hide();
    auto* l = new QVBoxLayout(this);
    l->addWidget(vsData);
    l->addWidget(IdTag);
    alDobleClic(vsData, [this] { Elegir(); });
    // Only Return and Enter choose the current row. For any other key the handler returns false.
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        Elegir();
        return true;
    });
}

void frmCon_Usuarios::Activar() {
    // Keeping one row leaves only the header, which removes the users from an earlier activation.
    vsData->setRows(1);
    if (ComandoVacio(SQLUsuarios)) return;
    const Recordset rs = Ejecutar(SQLUsuarios);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        vsData->AddItem();
        const int r = vsData->Rows() - 1;
        vsData->setTextMatrix(r, 1, rs.valor(i, "IdUsuario").str());
        vsData->setTextMatrix(r, 2, rs.valor(i, "Nombre").str());
    }
    // After the first load, SQLUsuarios is replaced by SQLUsuarios2 when that command is set, so
    // later activations run the second command.
    if (!ComandoVacio(SQLUsuarios2)) SQLUsuarios = SQLUsuarios2;
}

void frmCon_Usuarios::Elegir() {
    const int r = vsData->Row();
    // Row 0 is the header, so a selection there, or no selection at all, chooses nothing.
    if (r < 1) return;
    const QString id = vsData->TextMatrix(r, 1);
    // SQLAgregar2 takes precedence whenever it is set. If neither command is set, nothing runs and
    // the window stays open.
    Command cmd = ComandoVacio(SQLAgregar2) ? SQLAgregar : SQLAgregar2;
    if (ComandoVacio(cmd)) return;
    cmd.p(QStringLiteral("IDUSUARIO"), id);
    const QString marca = IdTag->text();
    // IdTag's text picks the mode. "Tokens" asks for a token, "B" and "C" name a callback, and any
    // other text runs the command only.
    const bool tokens = marca == QLatin1String("Tokens");
    if (tokens) {
        const QString token = InputBox(QStringLiteral("Ingrese Numero de Token [4 Digitos]"), QStringLiteral("Token"));
        // Accepts 1000 through 9999, meaning four digits with a nonzero first one. For example,
        // "0123" and "123" are refused.
        static const QRegularExpression cuatro(QStringLiteral("^[1-9][0-9]{3}$"));
        if (!cuatro.match(token).hasMatch()) {
            MsgError(QStringLiteral("Error, Ingrese Exactamente 4 Digitos, El digito inicial no puede ser CERO"));
            return;
        }
        cmd.p(QStringLiteral("Token"), token.toInt());
    }
    const Recordset rs = Ejecutar(cmd);
    // Only in token mode is a nonempty Error column treated as a failure. In that case the window
    // stays open and no callback runs.
    if (tokens && rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() && !rs["Error"].str().isEmpty()) {
        MsgError(rs["Error"].str());
        return;
    }
    const char* rutina = tokens                               ? "GetTokens"
                         : marca == QLatin1String("B") ? "GetBodAdmin"
                         : marca == QLatin1String("C") ? "getBO"
                                                       : nullptr;
    // The callback is called by name through Qt's meta-object system, so it must be an invokable
    // method of FormaOrigen2's class. QPointer turns a destroyed origin window into null, and the
    // call is then skipped.
    if (rutina && FormaOrigen2) QMetaObject::invokeMethod(FormaOrigen2, rutina);
    close();
}

void frmCon_Usuarios::AlCerrar() { Devolver(FormaOrigen2); }

// ---------------------------------------------------------------- frmPermisosCon

frmPermisosCon::frmPermisosCon() : Ventana(QStringLiteral("frmPermisosCon")) {
    setWindowTitle(QStringLiteral("Permisos"));
    resize(460, 380);
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("CODIGO"), 1500);
    lvData->AgregarColumna(QStringLiteral("USUARIO"), 4200);
    lvData->setSortKey(1);
    lvData->setSorted(true);
    cNuevo = new QPushButton(QStringLiteral("Nuevo"), this);
    cNuevo->setObjectName(QStringLiteral("cNuevo"));
    cEliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    cEliminar->setObjectName(QStringLiteral("cEliminar"));
    cSalida = new QPushButton(QStringLiteral("Salida"), this);
    cSalida->setObjectName(QStringLiteral("cSalida"));
    auto* b = new QHBoxLayout;
    b->addWidget(cNuevo);
    b->addWidget(cEliminar);
    b->addStretch(1);
    b->addWidget(cSalida);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lvData);
    l->addLayout(b);

    on(cNuevo, &QPushButton::clicked, [this] {
        // Registers this window as the origin that the picker's Elegir and AlCerrar use.
        FormaOrigen2 = this;
        AbrirHija(Ventanas::obtener(QStringLiteral("frmCon_Usuarios")));
    });
    on(cEliminar, &QPushButton::clicked, [this] {
        const QTreeWidgetItem* it = lvData->selectedItem();
        // Nothing happens without a selected row or without ClavePermiso set.
        if (!it || ComandoVacio(ClavePermiso)) return;
        Command cmd = ClavePermiso;
        // The CODIGO column (subitem 0) carries the user id passed as IDUSUARIO. The list is then
        // reloaded from SQLPermisos.
        Ejecutar(cmd.p(QStringLiteral("IDUSUARIO"), ListView::SubItem(it, 0)));
        Activar();
    });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmPermisosCon::Activar() {
    lvData->Clear();
    if (ComandoVacio(SQLPermisos)) return;
    const Recordset rs = Ejecutar(SQLPermisos);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Rows with a null user id are left out of the list.
        if (rs.valor(i, "IDUSUARIO").esNulo()) continue;
        lvData->AgregarItem(rs.valor(i, "IDUSUARIO").str(), {rs.valor(i, "NOMBRE").str()});
    }
}

void frmPermisosCon::AlCerrar() { Devolver(FormaOrigen); }

// ---------------------------------------------------------------- zGenInfo

zGenInfo::zGenInfo() : Ventana(QStringLiteral("zGenInfo")) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(360, 110);
    setStyleSheet(QStringLiteral("zGenInfo { background: white; border: 1px solid #1f4e8c; }"));
    auto* texto = new QLabel(QStringLiteral("Generando Informacion, espere un momento."), this);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e8c;"));
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    // Creates nine marks named Shape1 to Shape9, where Marcas index i is Shape i+1. The timers
    // keep positions within 0 to 8, so Pintar's index stays in range.
    for (int i = 0; i < 9; ++i) {
        auto* m = new QLabel(this);
        m->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        m->setFixedSize(18, 18);
        Marcas << m;
        fila->addWidget(m);
    }
    fila->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addLayout(fila);
    Timer1 = new Temporizador(QStringLiteral("Timer1"), this);
    Timer2 = new Temporizador(QStringLiteral("Timer2"), this);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    // Each tick moves the active mark one place to the right. At position 8, the last one, Timer1
    // stops and Timer2 takes over. Example: starting from 0, eight Timer1 ticks reach 8 and one
    // Timer2 tick returns to 0.
    on(Timer1, &Temporizador::Timer, [this] {
        Pintar(m_pos, false);
        ++m_pos;
        Pintar(m_pos, true);
        if (m_pos == 8) {
            Timer1->setEnabled(false);
            Timer2->setEnabled(true);
        }
    });
    on(Timer2, &Temporizador::Timer, [this] {
        Pintar(m_pos, false);
        m_pos = 0;
        Pintar(m_pos, true);
        Timer2->setEnabled(false);
        Timer1->setEnabled(true);
    });
}

// A mark has one of two looks, one for the current mark and one for the rest. A border-radius of 9
// on an 18-pixel square makes each mark round.
void zGenInfo::Pintar(int i, bool activa) {
    const QColor c = activa ? vbColor(0x000000FF) : vbColor(0x0080FFFF);
    Marcas[i]->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #888; border-radius: 9px;").arg(c.name()));
}

void zGenInfo::Cargar() {
    // Resets to position 0 with only the first mark active and sets both intervals to 100 ms. Only
    // Timer1 starts, and Timer2 stays off until the mark reaches the end.
    m_pos = 0;
    for (int i = 0; i < 9; ++i) Pintar(i, i == 0);
    Timer1->setInterval(100);
    Timer2->setInterval(100);
    Timer1->setEnabled(true);
}

// ---------------------------------------------------------------- zXML

zXML::zXML() : Ventana(QStringLiteral("zXML")) {
    setWindowTitle(QStringLiteral("InCae"));
    resize(760, 520);
    Tab1 = new Tabs(QStringLiteral("Tab1"), this);
    auto pagina = [this](const QString& titulo, const char* nombre) {
        QWidget* p = Tab1->AgregarTab(titulo);
        auto* t = new QPlainTextEdit(p);
        t->setObjectName(QLatin1String(nombre));
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* l = new QVBoxLayout(p);
        l->addWidget(t);
        return t;
    };
    txtXML = pagina(QStringLiteral("XML"), "txtXML");
    rXML = pagina(QStringLiteral("Respuesta"), "rXML");
    auto* b = new QHBoxLayout;
    cInCae = new QPushButton(QStringLiteral("InCae"), this);
    cInCae->setObjectName(QStringLiteral("cInCae"));
    b->addWidget(cInCae);
    // Buttons that do nothing.
    for (const char* t : {"InNit", "Buscar XML", "Base64Decode", "G4SProcess"})
        b->addWidget(new QPushButton(QLatin1String(t), this));
    b->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Tab1, 1);
    l->addLayout(b);
    on(cInCae, &QPushButton::clicked, [this] { InCae(); });
}

void zXML::InCae() {
    // An empty address stops the routine before any check or send.
    const QString direccion = DireccionFacturaElectronica();
    if (direccion.isEmpty()) {
        MsgError(QStringLiteral("No se ha configurado la direccion del servicio de factura electronica "
                                "(ORVANTA_EINVOICE_URL)"));
        return;
    }
    const QString xml = txtXML->toPlainText();
    // The whole text is read once, only to learn whether it is well-formed XML; nothing from this
    // pass is kept.
    QXmlStreamReader comprobar(xml);
    while (!comprobar.atEnd()) comprobar.readNext();
    if (comprobar.hasError()) {
        // The message shows the reader's error code, its text and the routine name, and nothing is
        // sent.
        MsgPlano(QString::number(int(comprobar.error())) + QStringLiteral(" > ") + comprobar.errorString() +
                 QStringLiteral(" > zXML.InCae"));
        return;
    }
    QString respuesta, descripcion;
    int numero = 0;
    if (!EnviarXml(direccion, direccion, xml.toUtf8(), &respuesta, &numero, &descripcion))
        MsgPlano(QString::number(numero) + QStringLiteral(" > ") + descripcion + QStringLiteral(" > zXML.InCae"));
    // The reply is shown in the Respuesta tab whether or not the send succeeded.
    rXML->setPlainText(respuesta);
}

}  // namespace orv
