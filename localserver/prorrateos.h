#pragma once
// The spreading rule of the apportionments, shared by the procedure 'H' of
// ruxSetProrrateos and its tests.
#include <QVector>
#include <QtGlobal>

namespace localserver {

// Spreads an amount of cents over lines in proportion to `base`: each part is
// rounded to the cent and the rest goes to the line with the largest base
// (the first of them), so that the parts always sum to the amount. When the
// bases sum to zero, `alterno` (the lines' values) is the base; when that sums
// to zero too, the lines take equal parts (the rest to the first line).
QVector<qint64> RepartirCentavos(qint64 centavos, const QVector<double>& base, const QVector<double>& alterno);

// An amount rounded to the cent, as whole cents.
qint64 Centavos(double monto);

}  // namespace localserver
