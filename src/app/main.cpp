/*
 * Starts the Qt application with Spanish dialogs and every window registered, then hands control
 * to SubMain.
 */
#include <QApplication>

#include "app/carpeta.h"
#include "app/ventanas.h"
#include "core/arranque.h"
#include "platform/ui/idioma.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orv::DialogosEnEspanol();
    orv::RegistrarTodasLasVentanas();
    return orv::SubMain(app, orv::PrepararCarpetaDemo);
}
