#include "app/carpeta.h"

#include "localserver/server.h"
#include "payments/conta.h"

namespace orv {

void PrepararCarpetaDemo() {
    if (localserver::PrepararCarpeta()) conta::PrepararContaDemo();
}

}  // namespace orv
