/*
 * Test support that stands in for the program's user-facing calls and keeps the state of one test.
 * ScriptedSeam records each message, prompt, dialog, opened document and started program, and
 * answers from queues the test fills beforehand. ImpresorasSimuladas is one station-wide instance
 * that renders prints to PDF files. Fixture installs the seam, points the program folder at a
 * temporary demo folder, records every command sent and, for a named user, sets up the local
 * connection and session. Its destructor restores all of these in order. The free helpers wait for
 * a window to become active, edit a grid cell through its editor, and read a PDF back as text.
 */
#include "support/harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "app/carpeta.h"
#include "app/ventanas.h"
#include "core/session.h"
#include "core/sistema.h"
#include "localserver/server.h"
#include "platform/base/paths.h"

namespace orvtest {

// The message is recorded and alMostrar is called first. An Ok-only box returns Ok without using
// the queue; otherwise the next queued answer is used, and with an empty queue OkCancel gives Ok
// and every other set gives Yes.
orv::MsgResult ScriptedSeam::message(const QString& text, const QString& title, orv::MsgIcon icon,
                                     orv::MsgButtons buttons) {
    mensajes.append({text, title, icon, buttons});
    if (alMostrar) alMostrar(mensajes.back());
    if (buttons == orv::MsgButtons::Ok) return orv::MsgResult::Ok;
    if (!respuestas.isEmpty()) return respuestas.dequeue();
    return buttons == orv::MsgButtons::OkCancel ? orv::MsgResult::Ok : orv::MsgResult::Yes;
}

// A prompt is recorded as a message with no icon. The answer is the next queued entry, or an empty
// string once the queue is empty.
QString ScriptedSeam::input(const QString& prompt, const QString& title, const QString&) {
    mensajes.append({prompt, title, orv::MsgIcon::None, orv::MsgButtons::OkCancel});
    return entradas.isEmpty() ? QString() : entradas.dequeue();
}

// Each call is counted. An empty queue or a negative queued value means cancel and leaves color
// untouched.
bool ScriptedSeam::colorDialog(long& color) {
    ++dialogosColor;
    const long c = colores.isEmpty() ? -1 : colores.dequeue();
    if (c < 0) return false;
    color = c;
    return true;
}

QString ScriptedSeam::fileDialog(const orv::FileDialogRequest& request) {
    dialogos.append(request);
    return archivos.isEmpty() ? QString() : archivos.dequeue();
}

namespace {

// A folder for the PDF files of prints: the one named, else one of the
// holder's own, made on first use.
QString CarpetaDeImpresos(const QString& nombrada, std::unique_ptr<QTemporaryDir>& propia) {
    if (!nombrada.isEmpty()) return nombrada;
    // The temporary folder is owned by the holder's pointer, so it lasts as long as the holder and
    // is made only once.
    if (!propia) propia = std::make_unique<QTemporaryDir>();
    return propia->path();
}

}  // namespace

bool ScriptedSeam::printDialog(QPrinter& printer) {
    // With imprimir off, the dialog acts as cancelled.
    if (!imprimir) return false;
    // "Print" sends the job to a PDF file of the test, whatever printer Qt
    // chose by default, with the page the program set up.
    const QPageLayout disposicion = printer.pageLayout();
    const QString archivo = CarpetaDeImpresos(carpetaImpresos, m_carpetaPropia) +
                            QStringLiteral("/impreso%1.pdf").arg(impresos.size() + 1);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(archivo);
    printer.setPageLayout(disposicion);
    impresos << archivo;
    return true;
}

// The constructor installs this object and keeps the one it replaced; the destructor puts that one
// back.
ImpresorasSimuladas::ImpresorasSimuladas() { m_previo = install(this); }

ImpresorasSimuladas::~ImpresorasSimuladas() { install(m_previo); }

bool ImpresorasSimuladas::printOn(const QString& printer, const QString& title,
                                  const std::function<bool(QPrinter&)>& draw) {
    // A print fails when falla is set or the printer is not in instaladas. It is recorded before
    // drawing, so a failing draw still leaves a record; files are numbered from 0.
    if (falla || !instaladas.contains(printer)) return false;
    const QString pdf = CarpetaDeImpresos(carpetaImpresos, m_propia) +
                        QStringLiteral("/impresion-%1.pdf").arg(impresiones.size());
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setDocName(title);
    impresiones.append({printer, title, pdf});
    return draw(p);
}

ImpresorasSimuladas& ImpresorasDeLaEstacion() {
    // One instance is shared by every test and made on first call, so Fixture resets its fields at
    // both ends of a test.
    static ImpresorasSimuladas estacion;
    return estacion;
}

QString TextoPdf(const QString& archivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    // The wait is at most 30 seconds. When pdftotext cannot run, the result is an empty string.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool ScriptedSeam::openDocument(const QString& pathOrUrl) {
    documentos << pathOrUrl;
    return true;
}

bool ScriptedSeam::startProgram(const QString& program, const QStringList& arguments, bool) {
    // The program and its arguments are recorded as one space-joined line; the start fails only
    // when iniciarFalla is set.
    programas << (QStringList{program} + arguments).join(' ');
    return !iniciarFalla;
}

void ScriptedSeam::endProgram(int code) {
    finPrograma = code;
    // Throwing ProgramEnded stops the caller as ending the program would; the test has to catch
    // it.
    throw orv::ProgramEnded{code};
}

QStringList ScriptedSeam::textos() const {
    QStringList out;
    for (const auto& m : mensajes) out << m.texto;
    return out;
}

Fixture::Fixture(const QString& usuario) : impresoras(ImpresorasDeLaEstacion()) {
    // The program folder must be set before PrepararCarpetaDemo fills it, and the seam is
    // installed before any window can show a message.
    orv::RegistrarTodasLasVentanas();
    orv::EstablecerCarpetaPrograma(m_dir.path());
    orv::PrepararCarpetaDemo();
    m_previo = orv::Seam::install(&seam);
    seam.carpetaImpresos = m_dir.path();
    impresoras.instaladas.clear();
    impresoras.impresiones.clear();
    impresoras.falla = false;
    impresoras.carpetaImpresos = m_dir.path();
    orv::MarcarProgramaTerminado(false);
    orv::ObservarComandos([this](const QString& servidor, const orv::Command& c) {
        enviados.append({servidor, c.text()});
    });
    orv::IdModulo = QStringLiteral("QV");
    orv::VersionModulo = QStringLiteral("1.0.1.150");
    orv::FechaVersion = QStringLiteral("27-NOV-2024");
    orv::ArchivoINI = orv::ArchivoPrograma(QStringLiteral("Pelk.ini"));
    // An empty user name leaves the connection and session unset.
    if (!usuario.isEmpty()) {
        orv::Servidor = QStringLiteral("local:OrvantaOne");
        orv::NombreConexion = QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL)");
        orv::CadenaConexion = orv::ArmarCadenaConexion(QStringLiteral("OrvantaOne"), orv::Servidor);
        orv::CadenaConexionCentral = orv::CadenaConexion;
        orv::UsuarioActual = usuario;
        orv::NombreUsuario = usuario.toUpper();
        orv::ReiniciarClave = false;
        // The installation values of the demo company, as the login loads them.
        orv::CargarDatosSistema();
    }
    // This also drops the commands that CargarDatosSistema sent during setup.
    enviados.clear();  // a test sees only the commands of what it drives
}

Fixture::~Fixture() {
    // Windows are unloaded and their pending deletes run before the command observer and the
    // connections go away.
    orv::Ventanas::descargarTodas();
    QApplication::processEvents();
    // Widgets closed with a deferred delete from the test itself (outside
    // any event loop) are deleted now, before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The observer captures this fixture, so it is removed before the fixture is destroyed.
    orv::ObservarComandos({});
    orv::Conexion.cerrar();
    orv::ConexionCentral.cerrar();
    localserver::CerrarServidores();
    orv::Seam::install(m_previo);
    impresoras.instaladas.clear();
    impresoras.carpetaImpresos.clear();
    orv::MarcarProgramaTerminado(false);
    orv::UsuarioActual.clear();
    orv::CadenaConexion.clear();
}

QStringList Fixture::comandos() const {
    QStringList out;
    for (const auto& c : enviados) out << c.texto;
    return out;
}

QStringList Fixture::comandosCon(const QString& fragment) const {
    QStringList out;
    for (const auto& c : enviados)
        if (c.texto.contains(fragment, Qt::CaseInsensitive)) out << c.texto;
    return out;
}

orv::Recordset Fixture::tabla(const QString& sql, const QVariantList& binds, const QString& servidor) {
    return localserver::ServidorLocal(servidor).ejecutarSql(sql, binds);
}

qint64 PidTerminado() {
    // The child exits at once and is reaped before its id is returned, so the id names a process
    // that has finished. A failed fork stops the run.
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    if (hijo < 0) qFatal("fork: %s", std::strerror(errno));
    ::waitpid(hijo, nullptr, 0);
    return hijo;
}

bool esperarActiva(QWidget* w, int ms) {
    if (!w) return false;
    // A null widget gives false at once. Otherwise this waits up to ms for w to become the
    // application's active window.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, ms);
}

orv::Ventana* Fixture::abrir(const QString& clase) {
    // An unknown class gives null. The window is returned even if it did not become active in
    // time.
    orv::Ventana* v = orv::Ventanas::obtener(clase);
    if (!v) return nullptr;
    v->Mostrar();
    esperarActiva(v);
    return v;
}

void escribirCelda(orv::Grid* g, int fila, int col, const QString& texto) {
    g->setFocus();
    g->Select(fila, col);
    // EditCell opens a QLineEdit inside the viewport. Its text is cleared, the new text typed, and
    // Return commits it; the wait then lasts until the editor is gone.
    g->EditCell();
    auto* e = g->viewport()->findChild<QLineEdit*>();
    QVERIFY2(e, "no cell editor");
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    QTRY_VERIFY(!g->viewport()->findChild<QLineEdit*>());
}

}  // namespace orvtest
