/*
 * Starts the purchasing program. SubMain prepares the Qt application, keeps it alive after windows
 * close, prepares the program folder and clears earlier spreadsheet hand-overs. It then warns once
 * if the folder cannot be written and passes the command-line arguments to IniciarPrograma.
 * IniciarPrograma parses them into the shared UsuarioCmd, ClaveCmd, ConexionCmd and
 * IngresoAutomatico, sets the module identity, and shows the login window before the event loop
 * runs.
 */
#include "core/arranque.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QDir>
#include <QFile>

#include "core/login.h"
#include "core/session.h"
#include "core/zcommon.h"
#include "platform/office/entrega.h"
#include "platform/base/paths.h"
#include "platform/db/recordset.h"
#include "platform/ui/seam.h"

namespace orv {

void LeerLineaComandos(const QString& texto) {
    // Reset first, so a text without switches leaves no values behind from an earlier call.
    IngresoAutomatico = 0;
    UsuarioCmd.clear();
    ClaveCmd.clear();
    ConexionCmd.clear();
    const QStringList t = texto.split(QLatin1Char(' '));
    for (int i = 0; i < t.size(); ++i) {
        const QString s = t[i].toLower();
        QString* destino = nullptr;
        if (s == QLatin1String("-u") || s == QLatin1String("/u"))
            destino = &UsuarioCmd;
        else if (s == QLatin1String("-p") || s == QLatin1String("/p"))
            destino = &ClaveCmd;
        else if (s == QLatin1String("-c") || s == QLatin1String("/c"))
            destino = &ConexionCmd;
        if (!destino) continue;
        *destino = i + 1 < t.size() ? t[i + 1] : QString();
        ++i;  // the value is never taken for a switch
    }
    // All three values are required: "-u ana -p 123" alone leaves IngresoAutomatico at 0.
    if (!ClaveCmd.isEmpty() && !UsuarioCmd.isEmpty() && !ConexionCmd.isEmpty()) IngresoAutomatico = 1;
}

void IniciarPrograma(const QString& lineaComandos) {
    LeerLineaComandos(lineaComandos);
    IdModulo = QLatin1String(kIdModulo);
    VersionModulo = QLatin1String(kVersionModulo);
    FechaVersion = QLatin1String(kFechaVersion);
    // Returns quietly when no login window is obtained; the identity fields above are already set
    // by then.
    auto* login = Ventanas::obtener<fLogin>(QStringLiteral("fLogin"));
    if (!login) return;
    login->setWindowTitle(TituloLogin());
    login->Modulo->setText(QStringLiteral("Orvanta Compras"));
    login->Mostrar();
}

QTranslator* CargarTraduccionQt(QApplication& app) {
    auto* t = new QTranslator(&app);
    // The translator is parented to the application; on a failed load it is deleted at once and
    // nothing is installed.
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    QApplication::installTranslator(t);
    return t;
}

bool AvisarCarpetaSoloLectura() {
    // Set only after a warning. A writable folder is therefore probed again on every call, while a
    // warned one is never probed again.
    static bool dicho = false;
    if (dicho) return false;
    // A real write tells: the mode bits do not (another user's folder, a
    // read-only mount).
    const QString prueba = ArchivoPrograma(QStringLiteral(".orvanta-escritura-%1").arg(QCoreApplication::applicationPid()));
    QFile f(prueba);
    bool escribe = f.open(QIODevice::WriteOnly);
    if (escribe) f.remove();
    QFile ini(ArchivoPrograma(QStringLiteral("Pelk.ini")));
    // An existing Pelk.ini must also open for writing, since the file can be read-only inside a
    // writable folder; Append mode leaves its content as it is.
    if (escribe && ini.exists()) escribe = ini.open(QIODevice::ReadWrite | QIODevice::Append);
    if (escribe) return false;
    dicho = true;
    MsgError(QStringLiteral("No se puede escribir en la carpeta del programa (%1): los cambios de empresas y de "
                            "configuracion (Pelk.ini) no se guardaran.")
                 .arg(QDir::toNativeSeparators(CarpetaPrograma())));
    return true;
}

int SubMain(QApplication& app, const std::function<void()>& prepararCarpeta) {
    // The program ends only through TerminarPrograma (the menu closed,
    // "Salir", an update, a refused version ...).
    app.setQuitOnLastWindowClosed(false);
    CargarTraduccionQt(app);
    // A DbError from preparing the folder is shown, and start-up continues.
    try {
        if (prepararCarpeta) prepararCarpeta();
    } catch (const DbError& e) {
        MsgError(e.texto());
    }
    // The workbooks of earlier hand-overs to the spreadsheet program.
    office::LimpiarEntregasAnteriores();
    AvisarCarpetaSoloLectura();
    app.setWindowIcon(zCommon::instancia()->ListaDeIconos.Imagen(1));
    QStringList argumentos = QCoreApplication::arguments();
    // Drops the program path. The rest is joined with single blanks, so an argument that itself
    // held blanks is split again by LeerLineaComandos.
    argumentos.removeFirst();
    IniciarPrograma(argumentos.join(QLatin1Char(' ')));
    return app.exec();
}

}  // namespace orv
