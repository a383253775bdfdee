/*
 * Runs the purchase-request mailbox, the composer of a request and the reader of one as three
 * windows that find each other by name through Ventanas. The mailbox loads today's received
 * requests, then a five-second timer appends new ones, marks each delivered and plays a sound once
 * per batch; the sent tab reloads when clicked. The shared ModoBuzon string tells the composer and
 * reader why they were opened and must be set before they load, while the reader receives the
 * request id through its Tag. Whichever window closes last hands the mailbox back and reloads its
 * sent list through the invokable GetEnviados.
 */
#include "requisitions/buzon.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

#include "core/datos.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/forma.h"
#include "requisitions/comun.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/sonido.h"

namespace orv {

using requisiciones::FechaHora;
using requisiciones::kFormatoFecha;
using requisiciones::Texto;

namespace {

// Window names, used both to build each window and to look it up later with Ventanas::obtener or
// Ventanas::cargada.
const QString kBuzon = QStringLiteral("frmMov_SolicitudCompraCon");
const QString kRedactar = QStringLiteral("frmMov_SolicitudCompra");
const QString kLeer = QStringLiteral("frmMov_SolicitudCompraData");
constexpr int kMaxAsunto = 100;
constexpr int kMaxTexto = 500;

// Column 1 holds the hidden request id that AbrirRecibido and AbrirEnviado read back, column 2 is
// the date that Ordenar sorts on, and quien titles column 3 ("De" or "Para").
Grid* Bandeja(QWidget* padre, const char* nombre, const QString& quien) {
    auto* g = new Grid(QString::fromLatin1(nombre), padre);
    g->setCols(5);
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const QStringList enc{QString(), QStringLiteral("IdMensaje"), QStringLiteral("Fecha"), quien, QStringLiteral("Asunto")};
    for (int c = 0; c < enc.size(); ++c) g->setTextMatrix(0, c, enc[c]);
    g->setColWidth(0, 240);
    g->setColHidden(1, true);
    // The cells are written as ISO 8601 text, which orders chronologically even when compared as
    // plain text.
    g->setColDataType(2, TipoDato::Fecha);
    g->setColFormat(2, QStringLiteral("dd-MMM-yyyy HH:MM:SS"));
    g->setColAlignment(2, Qt::AlignCenter);
    g->setColWidth(2, 2500);
    g->setColWidth(3, 2800);
    g->setColWidth(4, 3800);
    g->setEditable(false);
    g->setSeleccionPorFila(true);
    return g;
}

// The typed text of a multi-line box stops at a number of characters.
void LimitarTexto(Ventana* w, QPlainTextEdit* caja, int maximo) {
    // Only printable keys are counted, and a key typed over a selection always passes because it
    // replaces text instead of adding it. With maximo 500 and 500 characters present, typing 'a'
    // is refused, but Backspace, the arrows, or typing over a selected word still go through.
    w->alTecla(caja, FaseTecla::Presionada, [caja, maximo](QKeyEvent* e) {
        const QString t = e->text();
        if (t.isEmpty() || !t.at(0).isPrint() || caja->textCursor().hasSelection()) return false;
        return caja->toPlainText().size() >= maximo;
    });
}

// The sound of new requests: one effect, replaced by each play.
void TocarSonido(const QString& archivo) {
    // A missing file plays nothing and raises no error.
    if (!QFileInfo::exists(archivo)) return;
    // Created on first use and parented to qApp, so one effect lives as long as the application.
    // Stopping it first cuts off a sound still playing before the new source is set.
    static QSoundEffect* efecto = nullptr;
    if (!efecto) efecto = new QSoundEffect(qApp);
    efecto->stop();
    efecto->setSource(QUrl::fromLocalFile(archivo));
    efecto->play();
}

}  // namespace

// Hands TocarSonido to the platform's sound hook, InstalarReproductorSonido.
void InstalarSonidoBuzon() { InstalarReproductorSonido(&TocarSonido); }

// ------------------------------------------------------------------ mailbox

frmMov_SolicitudCompraCon::frmMov_SolicitudCompraCon() : Ventana(kBuzon) {
    setWindowTitle(QStringLiteral("Solicitudes de Compra"));
    setFixedSize(tw(9840), tw(6240));
    cNuevo = Boton(this, QStringLiteral("cNuevo"), QStringLiteral("Nueva"), {120, 60, 1000, 495});
    cNuevo->setToolTip(QStringLiteral("Nueva Solicitud"));
    cSalir = Boton(this, QStringLiteral("cSalir"), QStringLiteral("Salir"), {1200, 60, 1000, 495});
    cSalir->setToolTip(QStringLiteral("Salir"));
    tabMensajes = Colocar(new Tabs(QStringLiteral("tabMensajes"), this), {120, 660, 9600, 5460});
    QWidget* p0 = tabMensajes->AgregarTab(QStringLiteral("Mensajes Recibidos"));
    QWidget* p1 = tabMensajes->AgregarTab(QStringLiteral("Mensajes Enviados"));
    vsRecibidos = Bandeja(p0, "vsRecibidos", QStringLiteral("De"));
    vsRecibidos->setGeometry(tw(60), tw(60), tw(9360), tw(4900));
    vsEnviados = Bandeja(p1, "vsEnviados", QStringLiteral("Para"));
    vsEnviados->setGeometry(tw(60), tw(60), tw(9360), tw(4900));
    // The timer starts disabled and GetRecibidos turns it on after the first full load, so no
    // check runs before the window has its rows.
    GetMail = new Temporizador(QStringLiteral("GetMail"), this);
    GetMail->setInterval(5000);
    GetMail->setEnabled(false);

    on(GetMail, &Temporizador::Timer, [this] { GetNuevos(); });
    on(cNuevo, &QPushButton::clicked, [this] {
        // The mode must be set before the composer opens, because its Cargar loads the list of
        // buyers only for "Nuevo".
        ModoBuzon = QStringLiteral("Nuevo");
        if (Ventana* w = Ventanas::obtener(kRedactar)) AbrirHija(w);
    });
    on(cSalir, &QPushButton::clicked, [this] { close(); });
    // Only the sent tab reloads on a click; the received tab is kept current by the timer.
    on(tabMensajes, &Tabs::Click, [this] {
        if (tabMensajes->Tab() == 1) GetEnviados();
    });
    alDobleClic(vsRecibidos, [this] { AbrirRecibido(); });
    alDobleClic(vsEnviados, [this] { AbrirEnviado(); });
}

// Clearing m_sonido lets the first new request found in the full load play the sound.
void frmMov_SolicitudCompraCon::Cargar() {
    tabMensajes->setTab(0);
    m_sonido = false;
    GetRecibidos();
    setWindowTitle(QStringLiteral("Solicitudes de Compra (") + UsuarioActual + QStringLiteral(")"));
}

// Appends one row at the bottom. The sound plays at most once until m_sonido is cleared again by
// Cargar or GetNuevos, so a check that returns three new requests plays it once.
void frmMov_SolicitudCompraCon::AgregarRecibido(const Recordset& rs, int r) {
    vsRecibidos->AddItem();
    const int f = vsRecibidos->Rows() - 1;
    // A Recibida of 5 marks a request not yet delivered.
    const bool nueva = rs.valor(r, "Recibida").entero() == 5;
    if (!m_sonido && nueva) {
        ReproducirSonido(ArchivoPrograma(QStringLiteral("Nuevo.wav")));
        m_sonido = true;
    }
    const Campo fecha = rs.valor(r, "Fecha");
    vsRecibidos->setTextMatrix(f, 1, Texto(rs.valor(r, "IdSolicitud")));
    // A null date leaves the cell empty.
    vsRecibidos->setTextMatrix(f, 2, fecha.esNulo() ? QString() : fecha.fechaHora().toString(Qt::ISODate));
    vsRecibidos->setTextMatrix(f, 3, Texto(rs.valor(r, "De")));
    vsRecibidos->setTextMatrix(f, 4, Texto(rs.valor(r, "Asunto")));
    // Each new row is marked right away as delivered, with 6 and the server's time, so the row no
    // longer reads 5 when it is read again.
    if (nueva)
        Ejecutar(Command::sql(
            QStringLiteral("Update Solicitud_Compra Set Recibida = 6, FechaRecibida = GetDate() Where IdSolicitud = ?"),
            {rs.valor(r, "IdSolicitud").entero()}));
    // A Leida of 5 shows the row in bold; AbrirRecibido clears the bold once the request is
    // opened.
    if (rs.valor(r, "Leida").entero() == 5) vsRecibidos->setCell(PropCelda::FontBold, f, 1, f, 4, true);
}

// A full reload: the grid is cut back to its header and option "B" is asked for today only, with
// today as both ends of the range.
void frmMov_SolicitudCompraCon::GetRecibidos() {
    vsRecibidos->setRows(1);
    const QDate hoy = QDate::currentDate();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSolicitudCompra"))
                                      .p(QStringLiteral("Opcion"), "B")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                      .p(QStringLiteral("FechaDel"), hoy)
                                      .p(QStringLiteral("FechaAl"), hoy));
    for (int r = 0; r < rs.RecordCount(); ++r) AgregarRecibido(rs, r);
    GetMail->setEnabled(true);
    Ordenar(vsRecibidos);
}

// The timer is stopped for the whole check so no tick can start a second check while this one
// waits on the database.
void frmMov_SolicitudCompraCon::GetNuevos() {
    GetMail->setEnabled(false);
    m_sonido = false;
    // The check runs unattended: whatever happens, the timer goes on.
    struct Reanudar {
        // The destructor runs both on a normal return and when Ejecutar throws, so the timer is
        // always re-enabled.
        Temporizador* t;
        ~Reanudar() { t->setEnabled(true); }
    } reanudar{GetMail};
    // Option "C" returns only the new requests. They are appended to the rows already shown, not
    // reloaded.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSolicitudCompra"))
                                      .p(QStringLiteral("Opcion"), "C")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        AgregarRecibido(rs, r);
        // Sorting after each row keeps the newest request on top.
        Ordenar(vsRecibidos);
    }
}

// The composer and reader call this by name through QMetaObject, so it must keep its name and stay
// Q_INVOKABLE.
void frmMov_SolicitudCompraCon::GetEnviados() {
    vsEnviados->setRows(1);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSolicitudCompra"))
                                      .p(QStringLiteral("Opcion"), "E")
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsEnviados->AddItem();
        const int f = vsEnviados->Rows() - 1;
        const Campo fecha = rs.valor(r, "Fecha");
        vsEnviados->setTextMatrix(f, 1, Texto(rs.valor(r, "IdSolicitud")));
        vsEnviados->setTextMatrix(f, 2, fecha.esNulo() ? QString() : fecha.fechaHora().toString(Qt::ISODate));
        vsEnviados->setTextMatrix(f, 3, Texto(rs.valor(r, "Para")));
        vsEnviados->setTextMatrix(f, 4, Texto(rs.valor(r, "Asunto")));
        // Italic marks a sent request that its recipient has not yet received, and bold one not
        // yet read; a row can show both.
        if (rs.valor(r, "Recibida").entero() == 5) vsEnviados->setCell(PropCelda::FontItalic, f, 1, f, 4, true);
        if (rs.valor(r, "Leida").entero() == 5) vsEnviados->setCell(PropCelda::FontBold, f, 1, f, 4, true);
    }
    Ordenar(vsEnviados);
}

// Newest first, the current cell on the first row.
void frmMov_SolicitudCompraCon::Ordenar(Grid* g) {
    // A grid with only the header row has nothing to sort or select.
    if (g->Rows() < 2) return;
    g->Sort(2, Qt::DescendingOrder);
    g->Select(1, 1);
}

void frmMov_SolicitudCompraCon::AbrirRecibido() {
    const int f = vsRecibidos->Row();
    // A row below 1 is the header or no selection at all, so nothing opens.
    if (f < 1 || vsRecibidos->Rows() < 2) return;
    // The mailbox stays disabled while the reader is open; the reader's AlCerrar gives it back. If
    // the reader cannot be obtained, the mailbox is enabled again at once.
    setEnabled(false);
    ModoBuzon = QStringLiteral("Recibido");
    if (Ventana* lector = Ventanas::obtener(kLeer)) {
        // The reader turns this id text back into a number in GetSolicitud.
        lector->Tag = vsRecibidos->TextMatrix(f, 1);
        lector->Mostrar();
    } else {
        setEnabled(true);
    }
    vsRecibidos->setCell(PropCelda::FontBold, f, 1, f, 4, false);
}

// Unlike AbrirRecibido, the mailbox is disabled only once the reader has been obtained.
void frmMov_SolicitudCompraCon::AbrirEnviado() {
    const int f = vsEnviados->Row();
    if (f < 1 || vsEnviados->Rows() < 2) return;
    ModoBuzon = QStringLiteral("Enviado");
    if (Ventana* lector = Ventanas::obtener(kLeer)) {
        setEnabled(false);
        lector->Tag = vsEnviados->TextMatrix(f, 1);
        lector->Mostrar();
    }
}

// Stopping the timer keeps checks from running after the window has closed. The menu's tCompras is
// enabled again only if the menu is loaded.
void frmMov_SolicitudCompraCon::AlCerrar() {
    GetMail->setEnabled(false);
    if (auto* menu = dynamic_cast<frmMenu*>(Ventanas::cargada(QStringLiteral("frmMenu"))))
        menu->tCompras->setEnabled(true);
}

// ----------------------------------------------------------------- composer

frmMov_SolicitudCompra::frmMov_SolicitudCompra() : Ventana(kRedactar) {
    setWindowTitle(QStringLiteral("Solicitud de Cotizacion y/o Compra"));
    setFixedSize(tw(7800), tw(5400));
    Rotulo(this, QStringLiteral("FECHA Y HORA:"), {120, 120, 1700, 285});
    Fecha = Rotulo(this, QString(), {1900, 120, 5700, 285}, QStringLiteral("Fecha"));
    Rotulo(this, QStringLiteral("REQUERIDA POR:"), {120, 480, 1700, 285});
    Por = Rotulo(this, QString(), {1900, 480, 5700, 285}, QStringLiteral("Por"));
    Rotulo(this, QStringLiteral("DIRIGIDA A:"), {120, 840, 1700, 285});
    Compradores = Colocar(new DataCombo(QStringLiteral("Compradores"), this), {1900, 810, 5700, 315});
    Rotulo(this, QStringLiteral("ASUNTO:"), {120, 1260, 1700, 285});
    Asunto = Caja(this, QStringLiteral("Asunto"), {1900, 1230, 5700, 315}, kMaxAsunto);
    Rotulo(this, QStringLiteral("DETALLE:"), {120, 1680, 1700, 285});
    Notas = new QPlainTextEdit(this);
    Notas->setObjectName(QStringLiteral("Notas"));
    Notas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Notas->setGeometry(tw(120), tw(1980), tw(7480), tw(2640));
    // The body is capped at kMaxTexto typed characters, while the subject's kMaxAsunto goes to
    // Caja.
    LimitarTexto(this, Notas, kMaxTexto);
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Enviar"), {5040, 4740, 1215, 495});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {6360, 4740, 1215, 495});

    // The buyer's user id, taken from column 1 of the chosen row, is kept in the combo's Tag.
    // Enviar checks and sends that Tag, not the visible name.
    on(Compradores, &QComboBox::activated, [this](int i) { SetTag(Compradores, Compradores->Columns(i, 1)); });
    on(btActualizar, &QPushButton::clicked, [this] { Enviar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// "Nuevo" loads the buyer list, and "Respuesta" locks the combo that Destinatario has already
// filled. Any other mode leaves the combo as it is.
void frmMov_SolicitudCompra::Cargar() {
    Fecha->setText(FormatoFecha(FechaServidor(), kFormatoFecha));
    Por->setText(UsuarioActual);
    if (ModoBuzon == QLatin1String("Nuevo")) CargarCompradores();
    else if (ModoBuzon == QLatin1String("Respuesta")) Compradores->setEnabled(false);
}

void frmMov_SolicitudCompra::CargarCompradores() {
    // The Tag is cleared first so an earlier choice does not carry over, and a send with no buyer
    // chosen is refused.
    SetTag(Compradores, QString());
    LlenarComboLista(Compradores, QStringLiteral("Nombre"), QStringLiteral("IdUsuario"),
                     Command::proc(QStringLiteral("ruxSetCompradores")).p(QStringLiteral("OPCION"), "C"));
}

// No activated signal fires here, so the Tag is set directly.
void frmMov_SolicitudCompra::Destinatario(const QString& nombre, const QString& idUsuario) {
    Compradores->Clear();
    Compradores->AddItem(QStringList{nombre, idUsuario});
    Compradores->setCurrentRow(0);
    SetTag(Compradores, idUsuario);
    Compradores->setEnabled(false);
}

// Checks the buyer, then the subject, then the body, and focuses the first one that fails. Text
// made only of spaces counts as empty, but what is sent is not trimmed.
void frmMov_SolicitudCompra::Enviar() {
    if (orv::Tag(Compradores).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar un comprador"), QStringLiteral("Error"), MsgIcon::Information);
        Compradores->setFocus();
        return;
    }
    if (Asunto->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("El asunto es obligatorio"), QStringLiteral("Error"), MsgIcon::Information);
        Asunto->setFocus();
        return;
    }
    if (Notas->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("El cuerpo del mensaje es obligatorio"), QStringLiteral("Error"), MsgIcon::Information);
        Notas->setFocus();
        return;
    }
    Ejecutar(Command::proc(QStringLiteral("ruxSetSolicitudCompra"))
                 .p(QStringLiteral("Opcion"), "A")
                 .p(QStringLiteral("IdUsuario"), UsuarioActual)
                 .p(QStringLiteral("IdComprador"), orv::Tag(Compradores))
                 .p(QStringLiteral("Asunto"), Asunto->text())
                 .p(QStringLiteral("Solicitud"), Notas->toPlainText()));
    // Only a new request offers to send another. The buyer and its Tag are kept, while the subject
    // and body are cleared and the time is refreshed; a reply always closes.
    if (ModoBuzon == QLatin1String("Nuevo") &&
        Preguntar(QStringLiteral("Mensaje enviado exitosamente, desea enviar otro mensaje?"), QStringLiteral("Enviar Otro?"))) {
        Asunto->clear();
        Notas->clear();
        Fecha->setText(FormatoFecha(FechaServidor(), kFormatoFecha));
        Compradores->setFocus();
        return;
    }
    close();
}

void frmMov_SolicitudCompra::AlCerrar() {
    if (Ventana* buzon = Ventanas::cargada(kBuzon)) {
        // DirectConnection runs the reload at once, before the mailbox is handed back.
        QMetaObject::invokeMethod(buzon, "GetEnviados", Qt::DirectConnection);
        Devolver(buzon);
    }
}

// ------------------------------------------------------------------- reader

frmMov_SolicitudCompraData::frmMov_SolicitudCompraData() : Ventana(kLeer) {
    setWindowTitle(QStringLiteral("Solicitud de Cotizacion y/o Compra"));
    setFixedSize(tw(7800), tw(5400));
    Rotulo(this, QStringLiteral("FECHA Y HORA:"), {120, 120, 1700, 285});
    Fecha = Rotulo(this, QString(), {1900, 120, 5700, 285}, QStringLiteral("Fecha"));
    lblDePara = Rotulo(this, QStringLiteral("REQUERIDA POR:"), {120, 480, 1700, 285}, QStringLiteral("lblDePara"));
    De = Rotulo(this, QString(), {1900, 480, 5700, 285}, QStringLiteral("De"));
    Rotulo(this, QStringLiteral("ASUNTO:"), {120, 840, 1700, 285});
    Asunto = Caja(this, QStringLiteral("Asunto"), {1900, 810, 5700, 315}, kMaxAsunto);
    Asunto->setReadOnly(true);
    Rotulo(this, QStringLiteral("DETALLE:"), {120, 1260, 1700, 285});
    Solicitud = new QPlainTextEdit(this);
    Solicitud->setObjectName(QStringLiteral("Solicitud"));
    Solicitud->setReadOnly(true);
    Solicitud->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Solicitud->setGeometry(tw(120), tw(1560), tw(7480), tw(3060));
    cmdResponder = Boton(this, QStringLiteral("cmdResponder"), QStringLiteral("Responder"), {5040, 4740, 1215, 495});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {6360, 4740, 1215, 495});
    on(cmdResponder, &QPushButton::clicked, [this] { Responder(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_SolicitudCompraData::Activar() {
    // Only a sent request hides the reply button.
    if (ModoBuzon == QLatin1String("Enviado")) cmdResponder->hide();
    GetSolicitud();
}

// Option "D" reads a received request and "F" a sent one. A Tag that is not a number parses to 0.
void frmMov_SolicitudCompraData::GetSolicitud() {
    const bool recibido = ModoBuzon == QLatin1String("Recibido");
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSolicitudCompra"))
                                      .p(QStringLiteral("Opcion"), recibido ? "D" : "F")
                                      .p(QStringLiteral("IdSolicitud"), qint64(Tag.trimmed().toLongLong())));
    if (!recibido) lblDePara->setText(QStringLiteral("DIRIGIDA A:"));
    // With no result the labels keep whatever they showed before.
    if (rs.EOF_()) return;
    Fecha->setText(FechaHora(rs["Fecha"]));
    if (recibido) {
        De->setText(Texto(rs["De"]));
        // The sender's id is kept in De's Tag so that Responder can address the reply to them.
        SetTag(De, Texto(rs["IdDe"]));
    } else {
        De->setText(Texto(rs["Para"]));
    }
    Asunto->setText(Texto(rs["Asunto"]));
    Solicitud->setPlainText(Texto(rs["Solicitud"]));
}

void frmMov_SolicitudCompraData::Responder() {
    // The mode must be "Respuesta" before the composer loads, so that its Cargar locks the
    // recipient that Destinatario fills in here.
    ModoBuzon = QStringLiteral("Respuesta");
    auto* redactar = Ventanas::obtener<frmMov_SolicitudCompra>(kRedactar);
    if (!redactar) return;
    redactar->Destinatario(De->text(), orv::Tag(De));
    redactar->Asunto->setText(QStringLiteral("RE: ") + Asunto->text());
    // The original date, sender and text are quoted in the body. That text counts toward the
    // composer's kMaxTexto only for keys typed later, not for this quote.
    redactar->Notas->setPlainText(QStringLiteral(">> Mensaje Original ") + Fecha->text() + QStringLiteral("   ") +
                                  De->text() + QStringLiteral(" Escribio: ") + Solicitud->toPlainText() +
                                  QStringLiteral(" <<"));
    redactar->Mostrar();
    // Closing the reader in this mode does not hand the mailbox back; the composer does that when
    // it closes.
    close();
}

void frmMov_SolicitudCompraData::AlCerrar() {
    if (ModoBuzon == QLatin1String("Respuesta")) return;  // the composer gives the mailbox back
    Ventana* buzon = Ventanas::cargada(kBuzon);
    if (!buzon) return;
    // Only the sent view reloads the sent list; a received request only gives the mailbox back.
    if (ModoBuzon == QLatin1String("Enviado")) QMetaObject::invokeMethod(buzon, "GetEnviados", Qt::DirectConnection);
    Devolver(buzon);
}

}  // namespace orv
