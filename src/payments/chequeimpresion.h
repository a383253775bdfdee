#pragma once
// The printed cheque with its voucher stub: one page of the page model, laid
// out at the centimetre positions of the paying account's pre-printed form
// (five layouts, by bank-account id) in a monospaced font sized to the
// printer's 6, 10 and 20 characters per inch. Positions run from the
// paper's corner.
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/report/pagina.h"

class QPrinter;

namespace orv {

// One line of the stub: a ledger account, its name and the posted amount
// (debits in the debit column, the paying account's credit in the other).
struct LineaTalon {
    QString cuenta;
    QString nombre;
    double monto = 0;
    bool credito = false;
};

struct DatosCheque {
    QString numero;  // without leading zeros
    bool noNegociable = false;
    double monto = 0;
    QString nombre;  // the payee, whole
    QString notas;
    QString tasa;      // as displayed
    QString comision;  // as displayed
    QString orden;
    QVector<LineaTalon> lineas;  // expense, commission (when charged), bank
    QString usuario;
    QDate fecha;
};

// The page of a cheque for a bank-account id; nothing for an account
// without a cheque form (ids other than 1 to 5 and 9).
std::optional<report::Document> PaginaCheque(long idCuenta, const DatosCheque& datos);
// Whether a bank account prints its cheques (it has a cheque form).
bool ImprimeCheques(long idCuenta);

// Prints a document on the named printer, without a dialog, through the
// seam. False when the printer is not installed or the print fails.
bool ImprimirEnNombrada(const report::Document& doc, const QString& impresora);
// Prints a document on a printer the user chose in the printer dialog.
bool ImprimirEnElegida(const report::Document& doc, QPrinter& impresora);

}  // namespace orv
