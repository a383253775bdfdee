#pragma once
// Small helpers of the planning windows.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include "platform/ui/medidas.h"

namespace orv::planning {

template <class T>
T* Nombrar(T* w, const QString& nombre) {
    w->setObjectName(nombre);
    return w;
}

inline QLabel* Rotulo(QWidget* padre, const QString& texto, int x, int y, int w, int h = 285) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return l;
}

inline QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w, int h = 375) {
    auto* b = Nombrar(new QPushButton(texto, padre), nombre);
    b->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return b;
}

// An id kept as text, as the calls send it bare: a whole number when it is
// one, else the text.
inline QVariant Bare(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace orv::planning
