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
    // A fresh folder's Pelk.ini names the demo's accounting store with its
    // profile, in one write; the store is made at whichever start finds it
    // missing, so that a start stopped before it was in place is completed.
    localserver::PrepararCarpeta({{QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"), conta::CarpetaContaDemo()}});
    conta::PrepararContaDemo();
    conta::ContaDemoPrivada();
}

}  // namespace orv
