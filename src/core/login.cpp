/*
 * Holds the login logic shared by both login windows, and the login window the program shows.
 * LoginBase builds the user, password and company controls and loads the company rows from
 * Pelk.ini on Cargar. When IngresoAutomatico is 1, it logs in on activation from UsuarioCmd,
 * ClaveCmd and ConexionCmd. On success, Ingresado fills the session globals and status panels,
 * loads system data, checks the version, shows the menu and closes; closing without success ends
 * the program. fLogin lays the same controls beside a painted band, checks the fields, and logs in
 * by running ruxGetUsuarios on the chosen row's server.
 */
#include "core/login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/conexiones.h"
#include "core/menu.h"
#include "core/session.h"
#include "core/sistema.h"
#include "core/version.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"

#include <QScreen>
#include <array>

namespace orv {

QString TituloLogin() {
    // Eighty-five blanks separate the program name from the text made of VersionModulo and
    // FechaVersion.
    return QStringLiteral("Orvanta Compras") + QString(85, QLatin1Char(' ')) + QStringLiteral("Version: ") +
           VersionModulo + QStringLiteral(" del ") + FechaVersion;
}

// ---------------------------------------------------------------- base

LoginBase::LoginBase(const QString& clase) : Ventana(clase) {
    // Enter moves focus to the next control. Turning autoDefault off keeps Enter from pressing a
    // button unless that button has focus.
    setEnterComoTab(true);
    tUsuario = new QLineEdit(this);
    tUsuario->setObjectName(QStringLiteral("tUsuario"));
    tUsuario->setMaxLength(20);
    tClave = new QLineEdit(this);
    tClave->setObjectName(QStringLiteral("tClave"));
    tClave->setMaxLength(20);
    tClave->setEchoMode(QLineEdit::Password);
    IdConexion = new DataCombo(QStringLiteral("IdConexion"), this);
    IdConexion->setSoloLista(true);
    cLogIn = new QPushButton(QStringLiteral("Ingresar"), this);
    cLogIn->setObjectName(QStringLiteral("cLogIn"));
    cEmpresas = new QPushButton(QStringLiteral("Administrar Empresas"), this);
    cEmpresas->setObjectName(QStringLiteral("cEmpresas"));
    cSalir = new QPushButton(QStringLiteral("Salir"), this);
    cSalir->setObjectName(QStringLiteral("cSalir"));
    for (QPushButton* b : {cLogIn, cEmpresas, cSalir}) b->setAutoDefault(false);

    // User ids and passwords are typed in lower case.
    FiltrarTeclas(tUsuario, {Filtro::Minusculas});
    FiltrarTeclas(tClave, {Filtro::Minusculas});
    SeleccionarAlEnfocar(tUsuario);
    SeleccionarAlEnfocar(tClave);
    setTabOrder(tUsuario, tClave);
    setTabOrder(tClave, IdConexion);
    setTabOrder(IdConexion, cLogIn);
    setTabOrder(cLogIn, cEmpresas);
    setTabOrder(cEmpresas, cSalir);

    on(cLogIn, &QPushButton::clicked, [this] { Ingresar(); });
    // Salir ends the whole program with code 0, not just this window.
    on(cSalir, &QPushButton::clicked, [] { TerminarPrograma(0); });
    on(cEmpresas, &QPushButton::clicked, [this] {
        auto* editor = Ventanas::obtener<frmCat_Conexiones>(QStringLiteral("frmCat_Conexiones"));
        if (!editor) return;
        // The company editor keeps a pointer back to this window in its Login field.
        editor->Login = this;
        AbrirHija(editor);
    });
}

void LoginBase::Cargar() {
    CargarConexiones();
    // Each load clears a password-reset request left by an earlier attempt.
    ReiniciarClave = false;
}

void LoginBase::CargarConexiones() {
    IdConexion->Clear();
    SetTag(IdConexion, QString());
    ArchivoINI = ArchivoPrograma(QStringLiteral("Pelk.ini"));
    // Rows come from sections CONEXION1 to CONEXIONn, where n is the count read here; with n of 0
    // the list stays empty. The six keys are read in a fixed order, so Columns(0) to Columns(5)
    // mean NOMBRE, SERVER, DATABASE, WS1, WS2 and WEBSERVICE. A missing key reads as empty text.
    const int n = LeerCuentaINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"),
                                QStringLiteral("CONEXION"));
    static const char* const kClaves[] = {"NOMBRE", "SERVER", "DATABASE", "WS1", "WS2", "WEBSERVICE"};
    for (int k = 1; k <= n; ++k) {
        const QString seccion = QStringLiteral("CONEXION") + QString::number(k);
        QStringList fila;
        for (const char* clave : kClaves)
            fila << LeerINI(ArchivoINI, seccion, QLatin1String(clave), QString());
        // The six values travel as a list, so a ";" in a value stays in it.
        IdConexion->AddItem(fila);
    }
    // Row 0 is preselected, and cursor position 0 shows the start of a long company name.
    IdConexion->setCurrentRow(0);
    if (IdConexion->lineEdit()) IdConexion->lineEdit()->setCursorPosition(0);
}

void LoginBase::Activar() {
    // Only the value 1 logs in automatically; otherwise the window waits for the user.
    if (IngresoAutomatico != 1) return;
    tUsuario->setText(UsuarioCmd);
    tClave->setText(ClaveCmd);
    bool ok = false;
    // Example with three rows: " 2 " selects row 2 and logs in at once. "x" or "5" leaves the
    // choice to the user, with the user and password already filled in.
    const int fila = ConexionCmd.trimmed().toInt(&ok);
    // A row that is not in the list: the user chooses the company.
    if (!ok || fila < 0 || fila >= IdConexion->ListCount()) return;
    IdConexion->setCurrentRow(fila);
    Ingresar();
}

void LoginBase::AlCerrar() {
    // Closing before a successful Ingresado ends the program.
    if (!m_ingresado) TerminarPrograma(0);
}

void LoginBase::ArmarCadenas(const QString& servidorImagenes) {
    const QString servidor = IdConexion->Columns(1);
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), servidor);
    CadenaConexionSistema = ArmarCadenaConexion(QStringLiteral("Sistema_Rux"), servidor);
    // The image catalog uses the server passed in, while the other two strings use the chosen
    // row's server.
    CadenaConexionImagenes = ArmarCadenaConexion(QStringLiteral("OrvantaImagenes"), servidorImagenes);
}

void LoginBase::Ingresado(const QString& nombreUsuario, bool reiniciar, bool panelVersion) {
    NombreUsuario = nombreUsuario;
    // The first touch of the menu loads it (its groups are read then).
    auto* menu = Ventanas::obtener<frmMenu>(QStringLiteral("frmMenu"));
    menu->SBMain->setPanel(1, nombreUsuario);
    UsuarioActual = tUsuario->text();
    EstablecerUsuarioAnchos(UsuarioActual);
    menu->SBMain->setPanel(2, IdConexion->Columns(0));
    Servidor = IdConexion->Columns(1);
    NombreConexion = IdConexion->Columns(0);
    // A false value never clears an earlier true; only Cargar resets ReiniciarClave.
    if (reiniciar) ReiniciarClave = true;

    // These run with the user, server and connection-name globals already set, and before the menu
    // is shown.
    CargarDatosSistema();
    VerificarVersion();

    menu->SBMain->setPanel(1, NombreUsuario);
    menu->SBMain->setPanel(2, IdConexion->Columns(0));
    if (panelVersion) menu->SBMain->setPanel(3, VersionModulo);
    menu->Mostrar();
    // Set before close() so that AlCerrar does not end the program.
    m_ingresado = true;
    close();
}

// ---------------------------------------------------------------- fLogin

fLogin::fLogin() : LoginBase(QStringLiteral("fLogin")) {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(660, 310);

    Modulo = new QLabel(QStringLiteral("Orvanta Compras"), this);
    Modulo->setObjectName(QStringLiteral("Modulo"));
    Modulo->setWordWrap(true);
    Modulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Modulo->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: bold;"));
    // Fixed geometry places the program name over the painted band, outside the layout.
    Modulo->setGeometry(24, 150, 180, 70);
    auto* lema = new QLabel(QStringLiteral("Compras, importaciones y costos"), this);
    lema->setStyleSheet(QStringLiteral("color: #d6e4f5; font-size: 11px;"));
    lema->setGeometry(24, 222, 190, 20);

    auto* titulo = new QLabel(QStringLiteral("Ingreso al sistema"), this);
    titulo->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold; color: #1f4e8c;"));
    auto* indicacion = new QLabel(QStringLiteral("Ingrese su usuario, su contraseña y la empresa."), this);
    indicacion->setStyleSheet(QStringLiteral("color: #555;"));

    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(10);
    const QString estiloEtiqueta = QStringLiteral("font-weight: bold; color: #333;");
    const QString captions[3] = {QStringLiteral("Usuario:"), QStringLiteral("Contraseña:"), QStringLiteral("Empresa:")};
    const std::array<QWidget*, 3> controles = {tUsuario, tClave, IdConexion};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(captions[i], this);
        l->setStyleSheet(estiloEtiqueta);
        campos->addWidget(l, i, 0);
        campos->addWidget(controles[std::size_t(i)], i, 1);
    }
    campos->setColumnStretch(1, 1);
    for (QWidget* w : {static_cast<QWidget*>(tUsuario), static_cast<QWidget*>(tClave),
                       static_cast<QWidget*>(IdConexion)})
        w->setMinimumHeight(26);

    auto* botones = new QHBoxLayout;
    cLogIn->setMinimumSize(96, 30);
    cEmpresas->setMinimumSize(170, 30);
    cSalir->setMinimumSize(80, 30);
    cLogIn->setStyleSheet(QStringLiteral("font-weight: bold;"));
    botones->addWidget(cLogIn);
    botones->addWidget(cEmpresas);
    botones->addStretch(1);
    botones->addWidget(cSalir);

    auto* derecha = new QVBoxLayout;
    // The left margin of 254 keeps the fields clear of the 226-pixel band drawn in paintEvent.
    derecha->setContentsMargins(254, 26, 28, 22);
    derecha->addWidget(titulo);
    derecha->addWidget(indicacion);
    derecha->addSpacing(14);
    derecha->addLayout(campos);
    derecha->addStretch(1);
    derecha->addLayout(botones);
    setLayout(derecha);
}

void fLogin::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(rect(), QColor(0xF7, 0xF9, 0xFC));
    // The left band with the program's mark.
    const QRect banda(0, 0, 226, height());
    QLinearGradient fondo(banda.topLeft(), banda.bottomRight());
    fondo.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    fondo.setColorAt(1, QColor(0x0B, 0x2A, 0x52));
    g.fillRect(banda, fondo);
    g.setPen(QPen(QColor(0xF0, 0x8A, 0x1C), 10));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(28, 40, 84, 84));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xF0, 0x8A, 0x1C));
    g.drawEllipse(QRectF(57, 69, 26, 26));
    g.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // Draws faint lines every 8 pixels across the last 60 pixels of height, each rising 30 pixels
    // from left to right.
    for (int y = height() - 60; y < height(); y += 8) g.drawLine(0, y, banda.width(), y - 30);
    g.setPen(QPen(QColor(0xF0, 0x8A, 0x1C), 3));
    g.drawLine(banda.right(), 0, banda.right(), height());
}

void fLogin::Ingresar() {
    if (tUsuario->text().isEmpty()) {
        MsgError(QStringLiteral("Ingrese codigo de usuario"));
        tUsuario->setFocus();
        return;
    }
    if (tClave->text().isEmpty()) {
        MsgError(QStringLiteral("Ingrese su contraseña"));
        tUsuario->setFocus();
        return;
    }
    // Row -1 means no company is selected.
    if (IdConexion->Row() < 0) {
        MsgError(QStringLiteral("Seleccione la empresa"));
        IdConexion->setFocus();
        return;
    }
    // A nonzero WEBSERVICE column chooses the web-service login, which this window answers with a
    // message only.
    if (ValNumero(IdConexion->Columns(5)) != 0)
        LoginWebService();
    else
        LoginBaseDatos();
}

void fLogin::LoginWebService() { MsgError(QStringLiteral("No implementado")); }

void fLogin::LoginBaseDatos() {
    // The row's SERVER value is used for the image catalog as well.
    ArmarCadenas(IdConexion->Columns(1));
    AbrirConexion(QStringLiteral("S"), 10);
    if (!Conexion.abierta()) return;  // AbrirConexion has told the user why
    Recordset rs;
    try {
        rs = Conexion.Execute(Command::proc(QStringLiteral("ruxGetUsuarios"))
                                  .p(QStringLiteral("Opcion"), "03")
                                  .p(QStringLiteral("IdUsuario"), tUsuario->text())
                                  .p(QStringLiteral("Contrasena"), tClave->text())
                                  .p(QStringLiteral("Modulo"), IdModulo));
    } catch (...) {
        CerrarConexion();
        throw;
    }
    const QString error = rs.vacio() ? QStringLiteral("El servidor no respondio al ingreso.") : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgError(error);
        CerrarConexion();
        return;
    }
    // The user name and reset flag are taken before the connection is closed, and Ingresado
    // continues with these values.
    const QString usuario = rs["Usuario"].str();
    const bool reiniciar = rs["ResetPassword"].entero() == 1;
    CerrarConexion();
    Ingresado(usuario, reiniciar, true);
}

}  // namespace orv
