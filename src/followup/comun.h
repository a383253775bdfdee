#pragma once
// What the follow-up windows share.
#include <QVariant>

namespace orv {

// A number as the server takes it: whole numbers bare, others as decimals.
inline QVariant NumeroDesnudo(double v) {
    if (v == double(qint64(v))) return QVariant(qint64(v));
    return QVariant(v);
}

}  // namespace orv
