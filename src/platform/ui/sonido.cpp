/*
 * Keeps one sound player in a static slot. Installing moves the old player out and returns it;
 * playing calls the player only when one is set.
 */
#include "platform/ui/sonido.h"

namespace orv {

namespace {
ReproductorSonido& Reproductor() {
    static ReproductorSonido r;
    return r;
}
}  // namespace

ReproductorSonido InstalarReproductorSonido(ReproductorSonido reproductor) {
    ReproductorSonido previo = std::move(Reproductor());
    Reproductor() = std::move(reproductor);
    return previo;
}

void ReproducirSonido(const QString& archivo) {
    if (const ReproductorSonido& r = Reproductor()) r(archivo);
}

}  // namespace orv
