#include "core/arranque.h"

#include <QApplication>
#include <QLabel>

#include "localserver/server.h"

namespace orv {

int SubMain(QApplication& app) {
    localserver::PrepararCarpeta();
    QLabel placeholder(QStringLiteral("Orvanta Compras"));
    placeholder.resize(400, 200);
    placeholder.show();
    return app.exec();
}

}  // namespace orv
