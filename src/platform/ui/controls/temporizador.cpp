/*
 * Wraps a QTimer that runs only while m_activo is set and m_intervalo is above 0. It emits Timer
 * on each tick, and each setter restarts it through reiniciar.
 */
#include "platform/ui/controls/temporizador.h"

#include <algorithm>

namespace orv {

Temporizador::Temporizador(const QString& nombre, QObject* parent) : QObject(parent) {
    setObjectName(nombre);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Temporizador::Timer);
}

void Temporizador::setInterval(qint64 ms) {
    // 70000 gives 65535, and a negative value gives 0.
    m_intervalo = int(std::clamp<qint64>(ms, 0, 65535));
    reiniciar();
}

void Temporizador::setEnabled(bool on) {
    m_activo = on;
    reiniciar();
}

void Temporizador::reiniciar() {
    if (m_activo && m_intervalo > 0)
        m_timer.start(m_intervalo);
    else
        m_timer.stop();
}

}  // namespace orv
