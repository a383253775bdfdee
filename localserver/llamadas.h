#pragma once
// The calls that the company's SQL Server answers: each procedure, each of
// its options and the parameters that option declares, kept in
// localserver/llamadas_servidor.txt. In strict mode (ORVANTA_SERVIDOR_ESTRICTO=1)
// the embedded server refuses any other call as SQL Server does (an unknown
// procedure or option, an undeclared parameter), so that the program is
// tried against exactly what the company server offers. A call off the list
// is also written, one line each, into the file that ORVANTA_LLAMADAS_FUERA
// names, whether or not the mode is strict: the test suite checks that file.
#include <QString>

#include "platform/db/command.h"

namespace localserver {

// Nothing when the call is on the list; otherwise what is wrong with it.
QString LlamadaFueraDeLista(const orv::Command& llamada);

// Checks a call that the program sends: records it when it is off the list
// and, in strict mode, refuses it with DbError.
void RevisarLlamada(const orv::Command& llamada);

// Whether the strict mode is on.
bool ModoEstricto();

}  // namespace localserver
