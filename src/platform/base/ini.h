#pragma once
// INI files with the semantics of the Windows profile functions: text in
// Windows-1252, a section starts with "[name]", entries are "key=value";
// section and key names match without regard to letter case; values read
// back are cut at 254 characters; line breaks in a written value become
// blanks; every other line of the file is left as it is.
#include <QList>
#include <QString>

namespace orv {

QString LeerINI(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto = QString());
// A write that fails is silent, as the routine's callers expect.
void EscribirINI(const QString& archivo, const QString& seccion, const QString& clave,
                 const QString& valor);

// A new file written whole at once: its entries in order, a section's
// entries one after another. The text goes into a temporary file of this
// process beside it ("<file>.<pid>.tmp", the user's alone), which is then
// renamed into place: the file, where it is, is never half written. One
// that is there is replaced. False when it could not be written (nothing
// is then left).
struct EntradaINI {
    QString seccion;
    QString clave;
    QString valor;
};
bool CrearINI(const QString& archivo, const QList<EntradaINI>& entradas);
// Removes the temporary files that CrearINI of a process that no longer
// runs left beside the file.
void BorrarTemporalesINI(const QString& archivo);

// A count of numbered sections kept under seccion/clave (CONEXIONES and
// its sections CONEXION1, CONEXION2, ...): the value read as ValNumero
// reads it, kept between 0 and the highest numbered section `prefijo`<k>
// that the file holds, so that a damaged count adds no empty entries.
int LeerCuentaINI(const QString& archivo, const QString& seccion, const QString& clave,
                  const QString& prefijo);

}  // namespace orv
