#pragma once
// The spreading rule of the apportionments, shared by the procedure 'H' of
// ruxSetProrrateos and its tests.
#include <QVector>
#include <QtGlobal>

namespace localserver {

// Spreads an amount of cents over lines in proportion to `base`, by the
// largest remainder: every line takes its exact share cut to the cent (toward
// zero), then the cents left over go one each to the lines with the largest
// remainders, the earlier line first on a tie. The parts sum to the amount,
// each is within one cent of its exact share and none has the opposite sign
// of the amount. A negative base counts as 0. When the bases sum to zero,
// `alterno` (the lines' values) is the base; when that sums to zero too, the
// lines take equal parts.
QVector<qint64> RepartirCentavos(qint64 centavos, const QVector<double>& base, const QVector<double>& alterno);

// An amount rounded to the cent, as whole cents.
qint64 Centavos(double monto);

}  // namespace localserver
