#include "app/carpeta.h"

#include "localserver/server.h"
#include "payments/conta.h"
#include "platform/base/paths.h"

namespace orv {

void PrepararCarpetaDemo() {
    // What the program keeps in its folder is the user's alone, also what an
    // earlier version left open to others: the settings files (Pelk.ini
    // holds the connection profiles, the others the users' names), the data
    // folder with its databases (each server closes its own as it opens) and
    // the demo's accounting store.
    for (const char* ini : {"Pelk.ini", "Grids.Ini", "QvConfig.Ini"})
        CerrarExistente(ArchivoPrograma(QLatin1String(ini)));
    if (localserver::PrepararCarpeta()) conta::PrepararContaDemo();
    conta::ContaDemoPrivada();
}

}  // namespace orv
