#pragma once
// Environment values for the length of a test.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

namespace orvtest {

// Sets the values while it lives; the old ones come back after.
class Entorno {
public:
    explicit Entorno(const QList<QPair<const char*, QByteArray>>& valores) {
        for (const auto& [nombre, valor] : valores) {
            m_antes.append({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
            qputenv(nombre, valor);
        }
    }
    ~Entorno() {
        for (const Antes& a : m_antes) {
            if (a.habia)
                qputenv(a.nombre, a.valor);
            else
                qunsetenv(a.nombre);
        }
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

private:
    struct Antes {
        const char* nombre;
        QByteArray valor;
        bool habia;
    };
    QList<Antes> m_antes;
};

// The embedded server out of its strict mode, for a test that calls what
// only the embedded server answers (its own test procedures, or a command
// that a test hands to a window in place of one that no window builds).
inline Entorno ServidorLaxo() {
    return Entorno({{"ORVANTA_SERVIDOR_ESTRICTO", "0"}, {"ORVANTA_LLAMADAS_FUERA", ""}});
}

}  // namespace orvtest
