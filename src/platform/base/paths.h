#pragma once
#include <QString>

namespace orv {

// The program folder: where Pelk.ini, Grids.Ini, QvConfig.Ini and the data
// folder of the embedded server live. The executable's folder unless the
// environment variable ORVANTA_HOME names another, or a test sets one.
QString CarpetaPrograma();
void EstablecerCarpetaPrograma(const QString& folder);
// A file in the program folder.
QString ArchivoPrograma(const QString& name);

}  // namespace orv
