/*
 * Builds the messages that ErrorLibro carries for the user, each a fixed Spanish text with the
 * workbook's path or name filled in.
 */
#include "platform/office/error.h"

#include <QDir>
#include <QFileInfo>

namespace orv::office::mensajes {

namespace {
// Only the file name, not its folder, goes into the messages about a file's content.
QString nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }
}  // namespace

QString noEsXlsx(const QString& ruta) {
    return QStringLiteral("El archivo no es un libro de Excel (.xlsx) válido: %1").arg(nombre(ruta));
}

QString danado(const QString& ruta) {
    return QStringLiteral("El libro de Excel está dañado y no se puede leer: %1").arg(nombre(ruta));
}

QString protegidoOXls(const QString& ruta) {
    return QStringLiteral(
               "El archivo es un libro de Excel antiguo (.xls) o protegido con contraseña; "
               "guárdelo como libro de Excel (.xlsx) sin contraseña: %1")
        .arg(nombre(ruta));
}

// This message and noSeGuardo show the whole path as given; noSeAbrio shows it with the platform's
// separators.
QString noExiste(const QString& ruta) {
    return QStringLiteral("No se encontró el archivo: %1").arg(ruta);
}

QString noSeGuardo(const QString& ruta, const QString& motivo) {
    return QStringLiteral("No se pudo guardar el libro de Excel %1: %2").arg(ruta, motivo);
}

QString noSeAbrio(const QString& ruta) {
    return QStringLiteral(
               "No hay un programa de hojas de cálculo para abrir el libro. El libro se guardó en:\n%1\n"
               "Los datos también quedaron copiados en el portapapeles.")
        .arg(QDir::toNativeSeparators(ruta));
}

}  // namespace orv::office::mensajes
