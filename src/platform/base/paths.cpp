#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace orv {

namespace {
QString& carpeta() {
    static QString c;
    return c;
}
}  // namespace

QString CarpetaPrograma() {
    QString& c = carpeta();
    if (c.isEmpty()) {
        const QString env = qEnvironmentVariable("ORVANTA_HOME");
        if (!env.isEmpty())
            c = QDir(env).absolutePath();
        else if (QCoreApplication::instance())
            c = QCoreApplication::applicationDirPath();
        else
            c = QDir::currentPath();
    }
    return c;
}

void EstablecerCarpetaPrograma(const QString& folder) { carpeta() = QDir(folder).absolutePath(); }

QString ArchivoPrograma(const QString& name) { return QDir(CarpetaPrograma()).filePath(name); }

}  // namespace orv
