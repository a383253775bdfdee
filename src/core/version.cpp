/*
 * Keeps the program's version in step with the server. At login, VerificarVersion reads QVVER. If
 * the stored version sorts after the program's own, it starts the updater with the login window's
 * user, password and profile and ends the program. Otherwise it hands over to ChequeoVersion,
 * which asks ruxGetVersion, ends the program on a refusal, and arms zCommon's timerVersion with
 * the interval from the server. Each tick calls ChequeoVersionPeriodica, which runs ChequeoVersion
 * again and re-enables the timer when the server cannot be reached.
 */
#include "core/version.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "core/session.h"
#include "core/zcommon.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"

namespace orv {

// The comparison is a plain ordinal text comparison. "2" sorts after "10" because '2' > '1', and
// an empty stored text never sorts after a non-empty own version.
bool VersionPosterior(const QString& almacenada, const QString& propia) {
    return QString::compare(almacenada, propia, Qt::CaseSensitive) > 0;
}

QString ProgramaActualizador() { return QDir(CarpetaPrograma()).filePath(QStringLiteral("PelkUpdate")); }

QStringList ArgumentosActualizador(const QString& servidor, const QString& usuario, const QString& clave,
                                   int perfil) {
    // Only the server is trimmed; the user and password are passed exactly as typed. With the
    // values "SRV ", "ana", "x" and 0 the list is /s SRV /m 1 /u ana /p x /c 0.
    return {QStringLiteral("/s"), servidor.trimmed(), QStringLiteral("/m"), QStringLiteral("1"),
            QStringLiteral("/u"), usuario,            QStringLiteral("/p"), clave,
            QStringLiteral("/c"), QString::number(perfil)};
}

void VerificarVersion() {
    const Recordset rs = Ejecutar(Command::sql(QStringLiteral("SELECT QVVER FROM SYSDATA")));
    const QString qvver = rs.vacio() ? QString() : rs["QVVER"].str();
    // An empty SYSDATA gives an empty QVVER, which never counts as newer, so such a database goes
    // straight to the server check.
    if (!VersionPosterior(qvver, VersionModulo)) {
        ChequeoVersion(IdModulo, VersionModulo);
        return;
    }
    Seam& seam = Seam::instance();
    // Another running copy would be replaced under its feet, so the user is told to close them
    // first.
    if (seam.otherCopyRunning()) {
        MsgBox(QStringLiteral("Debe cerrar todas las ventanas de compras para actualizar"), QStringLiteral("Error"),
               MsgIcon::None, MsgButtons::Ok);
        TerminarPrograma();
    }
    // The updater logs in again with what the login window holds.
    QString usuario, clave;
    // When fLogin is not loaded, or a control is missing, the updater gets an empty user or
    // password and profile -1.
    int perfil = -1;
    if (Ventana* login = Ventanas::cargada(QStringLiteral("fLogin"))) {
        if (auto* u = login->control<QLineEdit>(QStringLiteral("tUsuario"))) usuario = u->text();
        if (auto* c = login->control<QLineEdit>(QStringLiteral("tClave"))) clave = c->text();
        if (auto* p = login->control<QComboBox>(QStringLiteral("IdConexion"))) perfil = p->currentIndex();
    }
    // The updater is started, and whether it started or not, the program then ends.
    if (!seam.startProgram(ProgramaActualizador(), ArgumentosActualizador(Servidor, usuario, clave, perfil), true))
        MsgError(QStringLiteral("No se pudo iniciar el programa de actualizacion ") + ProgramaActualizador());
    TerminarPrograma();
}

void ChequeoVersion(const QString& modulo, const QString& version) {
    Temporizador* timer = zCommon::instancia()->timerVersion;
    // The timer stays off while the server is asked. It is turned on again only after an answer
    // without an error, so a DbError thrown from the call leaves it off.
    timer->setEnabled(false);
    const Recordset rs = EjecutarEn(CadenaConexion, Command::proc(QStringLiteral("ruxGetVersion"))
                                                        .p(QStringLiteral("IdModulo"), modulo)
                                                        .p(QStringLiteral("Version"), version));
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgError(error);
        TerminarPrograma();
    }
    // An empty result gives interval 0. Otherwise the Timer column is the interval the server
    // wants.
    timer->setInterval(rs.vacio() ? 0 : rs["Timer"].entero());
    timer->setEnabled(true);
}

void ChequeoVersionPeriodica() {
    // ChequeoVersion disabled the timer before the call that threw. Without the re-enable in the
    // catch, a single unreachable tick would stop the periodic check for the rest of the session.
    try {
        ChequeoVersion(IdModulo, VersionModulo);
    } catch (const DbError&) {
        // The server could not be reached at this tick: the next tick asks again.
        zCommon::instancia()->timerVersion->setEnabled(true);
    }
}

}  // namespace orv
