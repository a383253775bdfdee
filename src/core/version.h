#pragma once
// Keeping the program's version in step with the server: the update check
// at login (VerificarVersion) and the version check that repeats for the
// whole session on zCommon's timerVersion (ChequeoVersion).
#include <QString>
#include <QStringList>

namespace orv {

// True when the version stored in the database sorts after the program's
// own, compared as texts character by character on their codes (no numeric
// reading of the parts): "1.0.1.99" and "1.0.1.2" sort after "1.0.1.150",
// "1.0.1.15" and "" before it.
bool VersionPosterior(const QString& almacenada, const QString& propia);

// The updater PelkUpdate of the program folder and its switches:
// /s server /m 1 /u user /p password /c profile row.
QString ProgramaActualizador();
QStringList ArgumentosActualizador(const QString& servidor, const QString& usuario, const QString& clave,
                                   int perfil);

// Reads QVVER of SYSDATA; when it sorts after VersionModulo, starts the
// updater (or, with another copy of the program running, says so) and ends
// the program; otherwise asks the server with ChequeoVersion. Returns only
// when the program may go on.
void VerificarVersion();

// Asks the server whether this version may run (ruxGetVersion, on a
// connection of its own). A refusal is shown and ends the program; otherwise
// timerVersion repeats the question at the interval the server gives (0
// stops it).
void ChequeoVersion(const QString& modulo, const QString& version);

// The tick of timerVersion: ChequeoVersion with IdModulo and VersionModulo.
// When the server cannot be reached the check is tried again at the next
// tick, without a message.
void ChequeoVersionPeriodica();

}  // namespace orv
