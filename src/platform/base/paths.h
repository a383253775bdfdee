#pragma once
#include <QString>

class QRegularExpression;

namespace orv {

// The program folder: where Pelk.ini, Grids.Ini, QvConfig.Ini and the data
// folder of the embedded server live. The executable's folder unless the
// environment variable ORVANTA_HOME names another, or a test sets one.
QString CarpetaPrograma();
void EstablecerCarpetaPrograma(const QString& folder);
// A file in the program folder.
QString ArchivoPrograma(const QString& name);

// The company's data and the files that hold connection settings are the
// running user's alone. `existente` says what happens to a file or folder
// that is already there: left as it is, or (when it belongs to the user)
// closed to everyone else.
enum class Existente { Dejar, Cerrar };
// Makes the folder (and its parents) when missing; the folder itself
// readable by its owner only (0700). False when it cannot be made.
bool CarpetaPrivada(const QString& carpeta, Existente existente = Existente::Dejar);
// Makes the file, empty, when missing, readable by its owner only (0600),
// so that what is written into it later never shows to others (SQLite gives
// a database's -wal and -shm files the database's own mode). False when it
// cannot be made.
bool ArchivoPrivado(const QString& archivo, Existente existente = Existente::Dejar);
// Closes to everyone else a file (0600) or folder (0700) of the user that is
// there; makes nothing, and leaves a symbolic link or another user's file as
// it is.
void CerrarExistente(const QString& ruta);
// A SQLite database and the files SQLite keeps beside it (-wal, -shm,
// -journal), those that are there, closed to everyone else: SQLite gives the
// files it makes the database's mode, but opens those it finds as they are.
void CerrarBaseDeDatos(const QString& archivo);

// The temporary files that a process stopped halfway left in a folder (a
// file made whole beside its place before it is renamed into it, and the
// files SQLite keeps beside it): the files of the folder whose whole name
// `forma` matches, its first capture being the id of the process that made
// them. Only those of a process that certainly no longer runs are removed
// (kill(pid, 0) fails with ESRCH): a process that runs, whoever's it is,
// keeps its files. Symbolic links are left alone.
void BorrarTemporalesHuerfanos(const QString& carpeta, const QRegularExpression& forma);

}  // namespace orv
