#pragma once
// INI files with the semantics of the Windows profile functions: text in
// Windows-1252, a section starts with "[name]", entries are "key=value";
// section and key names match without regard to letter case; values read
// back are cut at 254 characters; line breaks in a written value become
// blanks; every other line of the file is left as it is.
#include <QString>

namespace orv {

QString LeerINI(const QString& archivo, const QString& seccion, const QString& clave,
                const QString& porDefecto = QString());
// A write that fails is silent, as the routine's callers expect.
void EscribirINI(const QString& archivo, const QString& seccion, const QString& clave,
                 const QString& valor);

// A count of numbered sections kept under seccion/clave (CONEXIONES and
// its sections CONEXION1, CONEXION2, ...): the value read as ValNumero
// reads it, kept between 0 and the highest numbered section `prefijo`<k>
// that the file holds, so that a damaged count adds no empty entries.
int LeerCuentaINI(const QString& archivo, const QString& seccion, const QString& clave,
                  const QString& prefijo);

}  // namespace orv
