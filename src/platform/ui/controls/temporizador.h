#pragma once
// Temporizador: the timer control of a window.
//
// Interval in milliseconds, 0 to 65535 (values outside are brought to the
// nearest bound); an interval of 0 never fires. While Enabled and with an
// interval above 0 it sends Timer() every interval. Changing the interval
// or switching it on starts the count again.
#include <QObject>
#include <QString>
#include <QTimer>

namespace orv {

class Temporizador : public QObject {
    Q_OBJECT
public:
    explicit Temporizador(const QString& nombre = QString(), QObject* parent = nullptr);

    int Interval() const { return m_intervalo; }
    void setInterval(qint64 ms);
    bool Enabled() const { return m_activo; }
    void setEnabled(bool on);

signals:
    void Timer();

private:
    void reiniciar();

    QTimer m_timer;
    int m_intervalo = 0;
    bool m_activo = true;
};

}  // namespace orv
