#include <QApplication>

#include "core/arranque.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return orv::SubMain(app);
}
