#pragma once
// Small helpers of the planning windows.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include "platform/ui/forma.h"
#include "platform/ui/medidas.h"

namespace orv::planning {

// An id kept as text, as the calls send it bare: a whole number when it is
// one, else the text.
inline QVariant Bare(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace orv::planning
