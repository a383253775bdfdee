#include <QApplication>

#include "app/ventanas.h"
#include "core/arranque.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orv::RegistrarTodasLasVentanas();
    return orv::SubMain(app);
}
