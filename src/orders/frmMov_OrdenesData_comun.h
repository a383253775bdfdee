#pragma once
// Small helpers shared by the order editor and the windows it opens.
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/ui/forma.h"
#include "platform/ui/medidas.h"

namespace orv::ordenes {

// Paints a window or control with a colour written as &H00BBGGRR&.
inline void Fondo(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(bgr));
    p.setColor(QPalette::Base, vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// An identifier kept as text (a Tag, a caption) as the calls send it bare:
// a whole number when it is one, NULL when empty, else the text itself.
inline QVariant IdBare(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace orv::ordenes
