#pragma once
// Sound files, beside the dialogs seam: a window plays a file without
// waiting through the player that the library linking the multimedia module
// installs at start; without a player, and when the file or the audio device
// is missing, there is silence. Tests install a player that records.
#include <QString>
#include <functional>

namespace orv {

using ReproductorSonido = std::function<void(const QString& archivo)>;

// Installs the player (it must not block and must fail silently); returns
// the previous one.
ReproductorSonido InstalarReproductorSonido(ReproductorSonido reproductor);

// Plays a sound file without waiting.
void ReproducirSonido(const QString& archivo);

}  // namespace orv
