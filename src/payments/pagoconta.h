#pragma once
// A payment told to both stores in one order of steps, whatever its kind
// (cheque, transfer, credit, petty cash), so that no stop between them
// loses a payment or posts it twice:
//
//   1. in one short store transaction: take the document number (the next
//      cheque or ledger voucher number; a typed transfer number is checked
//      against every document of the account), write the posting and mark
//      it pending (conta::PagosCompras); the workstation holds the payment's
//      reservation from before that transaction ends;
//   2. tell the company database (ruxSetSeguimientos 'H', 'K', 'J' or 'G'),
//      outside any store transaction: no store lock waits on the server;
//   3. in another short transaction: mark the posting confirmed, or void it
//      when the company database refuses the payment.
//
// A pending payment whose workstation stopped (its reservation free) is
// settled by Conciliar: the company database is asked whether it recorded
// that expense with that document number (ruxGetSeguimientos 'X'); recorded
// means confirmed, not recorded means void.
#include <QString>
#include <QVector>
#include <functional>

#include "payments/conta.h"
#include "platform/db/command.h"
#include "platform/db/recordset.h"

namespace orv::pagos {

// The company database that records the payments of this session: the
// session's connection text (it holds no password).
QString Origen();

// How a payment ended.
enum class Desenlace {
    Confirmado,    // recorded in both stores
    Rechazado,     // the company database refused it; the posting is void
    Pendiente,     // the company database could not be asked (its answer is
                   // unknown); the posting stays pending and is settled later
    SinConfirmar,  // the company database recorded it; the store could not
                   // mark it, which settling does later
};

struct Resultado {
    Desenlace desenlace = Desenlace::Confirmado;
    QString documento;     // the cheque, transfer or ledger voucher number
    QString mensaje;       // the refusal, or what left the payment pending
    Recordset respuesta;   // the company database's answer
};

// The steps as they pass, for tests that stop a payment between them.
enum class Paso { Reservado, Registrado, Confirmado };
void ObservarPasos(std::function<void(Paso, const QString& documento)> observador);

// A bank payment (cheque 'H', transfer 'K'). A cheque's document is empty:
// it takes the account's next cheque number. `registro` builds the command
// that records the payment with the document number. Raises DbError when
// the store refuses step 1 (nothing is then written anywhere).
struct PagoEnBanco {
    conta::PagoBancario pago;
    QString opcion;  // 'H' or 'K'
    qint64 idGasto = 0;
    qint64 idCuentaPago = 0;
    QString usuario;
    std::function<Command(const QString& documento)> registro;
};
Resultado PagarEnBanco(conta::Conta& c, PagoEnBanco p);

// A payment without a bank document (credit 'J', petty cash 'G'): the ledger
// voucher under its group's next number, the command that records the
// payment, and then 'I' with the voucher number. The answer's accounts and
// amount (`columnaCuentaPago`, CuentaGasto, Total) are what the voucher
// keeps. Raises DbError when the store refuses step 1.
struct PagoEnDiario {
    conta::PolizaDiario poliza;
    QString opcion;  // 'J' or 'G'
    qint64 idGasto = 0;
    QString usuario;
    Command registro;
    QString columnaCuentaPago;
};
Resultado PagarEnDiario(conta::Conta& c, const PagoEnDiario& p);

// Settles the pending payments of this session's company database that no
// workstation holds, and returns them. It stops at the first that the
// company database cannot be asked about: the rest stay pending.
struct Conciliado {
    conta::PagoPendiente pago;
    bool registrado = false;  // confirmed; otherwise void
};
QVector<Conciliado> Conciliar(conta::Conta& c);

}  // namespace orv::pagos
