#pragma once
// The letter that asks the bank to transfer an issued advance: the company's
// letterhead, the account debited, the amount, the beneficiary and account
// credited, the reference and the bank's commission, one page per advance.
#include "platform/report/reporte.h"

namespace orv {

class arAnticipos : public report::Report {
    Q_OBJECT
public:
    arAnticipos();

protected:
    void reportStart() override;
};

// The date line of the letter: "Guatemala 5 de Enero     de 2026".
QString FechaCartaAnticipo(const QDate& fecha);

// Lays out the letter of an advance (the transfer row of option '4') and
// prints it on the named printer without a dialog. False when the advance
// gives no row or the printer does not print it.
bool ImprimirCartaAnticipo(qint64 idAnticipo, const QString& impresora);

}  // namespace orv
