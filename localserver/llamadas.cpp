/*
 * Checks each call the program sends against a call list embedded as a Qt resource. The list is
 * parsed once into lower-cased procedure names and, for each procedure-and-option key, the
 * lower-cased parameters that option declares. LlamadaFueraDeLista compares a call with it and
 * gives the first mismatch as text. RevisarLlamada appends that mismatch, with the call's
 * parameter names, as one line to the file named by ORVANTA_LLAMADAS_FUERA, and throws only in
 * strict mode. Procedure and parameter names match in any case; an option must match as written.
 */
#include "localserver/llamadas.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <fcntl.h>
#include <unistd.h>

#include "platform/db/recordset.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped here at file scope and
// called from leer() before the resource is opened.
static void initLlamadas() { Q_INIT_RESOURCE(llamadas); }

namespace localserver {

namespace {

// Only the procedure is lower-cased; the option keeps its case. QChar(1) keeps the two parts
// apart, so "ruxA" with "01" and "ruxa0" with "1" give different keys.
QString clave(const QString& procedimiento, const QString& opcion) {
    return procedimiento.toLower() + QChar(1) + opcion;
}

struct Lista {
    QSet<QString> procedimientos;                // lower-cased
    QHash<QString, QSet<QString>> parametros;  // procedure + option -> lower-cased parameters
};

// Each line: procedure, option ("-" for a procedure without one), then the
// parameters that the option declares, without '@'. '#' starts a comment.
Lista leer() {
    initLlamadas();
    Lista l;
    QFile f(QStringLiteral(":/localserver/llamadas_servidor.txt"));
    // A resource that cannot be opened leaves the list empty, and every call is then off the list.
    if (!f.open(QIODevice::ReadOnly)) return l;
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    for (const QByteArray& b : f.readAll().split('\n')) {
        const QString linea = QString::fromUtf8(b).section(QLatin1Char('#'), 0, 0).trimmed();
        if (linea.isEmpty()) continue;
        const QStringList p = linea.split(blancos);
        // A line with a procedure but no option column declares nothing, and that procedure stays
        // unknown unless another line names it.
        if (p.size() < 2) continue;
        const QString opcion = p[1] == QLatin1String("-") ? QString() : p[1];
        // operator[] creates the key even when no parameters follow, so an option without
        // parameters is still known. Repeated lines for one key add their parameters together.
        QSet<QString>& declarados = l.parametros[clave(p[0], opcion)];
        for (int i = 2; i < p.size(); ++i) declarados.insert(p[i].toLower());
        l.procedimientos.insert(p[0].toLower());
    }
    return l;
}

const Lista& lista() {
    // Parsed once, on first use; a function-local static is initialised only once, even with
    // several threads.
    static const Lista l = leer();
    return l;
}

void anotar(const QString& texto) {
    const QByteArray ruta = qgetenv("ORVANTA_LLAMADAS_FUERA");
    // Without the variable, or when the file cannot be opened, nothing is recorded and the call
    // goes on.
    if (ruta.isEmpty()) return;
    const int fd = ::open(ruta.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const QByteArray linea = texto.toUtf8().replace('\n', ' ') + '\n';
    // One write of one line: the lines of processes writing at once never mix.
    [[maybe_unused]] const ssize_t n = ::write(fd, linea.constData(), size_t(linea.size()));
    ::close(fd);
}

}  // namespace

bool ModoEstricto() { return qgetenv("ORVANTA_SERVIDOR_ESTRICTO") == "1"; }

QString LlamadaFueraDeLista(const orv::Command& llamada) {
    const Lista& l = lista();
    const QString nombre = llamada.nombre();
    if (!l.procedimientos.contains(nombre.toLower()))
        return QStringLiteral("Could not find stored procedure '%1'.").arg(nombre);
    const QString opcion = llamada.opcion();
    // A call without an option has an empty option, which matches a list line with "-".
    const auto it = l.parametros.constFind(clave(nombre, opcion));
    if (it == l.parametros.constEnd())
        return QStringLiteral("El procedimiento %1 no tiene la opcion '%2'.").arg(nombre, opcion);
    for (const orv::Parametro& p : llamada.parametros()) {
        // @Opcion is never checked against the declared parameters.
        if (p.nombre.compare(QLatin1String("Opcion"), Qt::CaseInsensitive) == 0) continue;
        if (!it->contains(p.nombre.toLower()))
            return QStringLiteral("@%1 is not a parameter for procedure %2 (opcion '%3').").arg(p.nombre, nombre, opcion);
    }
    return QString();
}

void RevisarLlamada(const orv::Command& llamada) {
    const QString falta = LlamadaFueraDeLista(llamada);
    if (falta.isEmpty()) return;
    // The call's shape only: its values may hold what no file should keep.
    QStringList nombres;
    for (const orv::Parametro& p : llamada.parametros()) nombres << QLatin1Char('@') + p.nombre;
    anotar(falta + QStringLiteral("  ") + llamada.nombre() + QLatin1Char(' ') + nombres.join(QLatin1Char(',')));
    if (ModoEstricto()) throw orv::DbError(falta);
}

}  // namespace localserver
