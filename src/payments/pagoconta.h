#pragma once
// A payment told to both stores in one order of steps, whatever its kind
// (cheque, transfer, credit, petty cash), so that no stop between them
// loses a payment or posts it twice:
//
//   1. in one short store transaction: make sure the expense has no other
//      payment pending or confirmed, write the payment pending
//      (conta::PagosCompras) and, for a bank payment, take the document
//      number (the next cheque number; a typed transfer number is checked
//      against every document of the account) and write the posting; the
//      workstation holds the payment's reservation from before that
//      transaction ends;
//   2. tell the company database (ruxSetSeguimientos 'H', 'K', 'J' or 'G'),
//      outside any store transaction: no store lock waits on the server;
//   3. in another short transaction: mark a bank payment confirmed, or void
//      it when the company database refuses the payment. A credit or
//      petty-cash payment, once the company database has recorded it, keeps
//      the answer's voucher (group, accounts, amount, and the voucher's date,
//      time and text) with the payment in a short transaction of its own;
//      then, in another, takes the next number of the group and writes the
//      voucher from what it kept; the voucher number is then kept on the
//      expense ('I') and the payment confirmed.
//
// A pending payment whose workstation stopped (its reservation free) is
// settled by Conciliar from what the company database tells of the expense
// (its state, ruxGetSeguimientos '02'): paid confirms it, still authorized
// voids it; anything else leaves it pending, and the user is told why. A
// credit or petty-cash payment whose answer was kept needs no question: its
// voucher is written from the kept answer when it is missing, 'I' is sent
// and it is confirmed.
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
                   // unknown); the payment stays pending and is settled later
    SinConfirmar,  // the company database recorded it; the store could not
                   // write or mark it, which settling does later when it can
    SinPoliza,     // credit or petty cash: the company database recorded it,
                   // but its answer lacks an account or the voucher group,
                   // so no voucher is written (the message says which)
};

struct Resultado {
    Desenlace desenlace = Desenlace::Confirmado;
    QString documento;     // the cheque, transfer or ledger voucher number
    QString mensaje;       // the refusal, or what left the payment pending
    Recordset respuesta;   // the company database's answer
    bool guardada = false; // credit or petty cash: the answer's voucher is kept
                           // with the payment (settling writes it if it is missing)
};

// The steps as they pass, for tests that stop a payment between them:
// written pending, recorded by the company database, the credit or
// petty-cash answer kept with the payment, its voucher written, confirmed.
enum class Paso { Reservado, Registrado, Guardado, Contabilizado, Confirmado };
void ObservarPasos(std::function<void(Paso, const QString& documento)> observador);

// What the company database says of an expense about to be paid (its state,
// read with ruxGetSeguimientos '02'): empty when it is authorized and not
// paid, otherwise the message that refuses the payment. Raises DbError when
// the company database does not answer. Nothing is written.
QString MotivoParaNoPagar(qint64 idGasto);

// A payment as the user knows it: "CHEQUE 00000000124 DE LA CUENTA BI01",
// "TRANSFERENCIA 55501 DE LA CUENTA BI01", "POLIZA 0000000001-1226", or a
// credit or petty-cash payment without its voucher yet.
QString DescribirPago(const conta::PagoPendiente& p);

// A bank payment (cheque 'H', transfer 'K'). A cheque's document is empty:
// it takes the account's next cheque number. `registro` builds the command
// that records the payment with the document number. Raises DbError when
// the store refuses step 1, the expense's other payment among its reasons
// (nothing is then written anywhere).
struct PagoEnBanco {
    conta::PagoBancario pago;
    QString opcion;  // 'H' or 'K'
    qint64 idGasto = 0;
    qint64 idCuentaPago = 0;
    QString usuario;
    QString gasto;   // the expense as the user knows it
    std::function<Command(const QString& documento)> registro;
};
Resultado PagarEnBanco(conta::Conta& c, PagoEnBanco p);

// A payment without a bank document (credit 'J', petty cash 'G'): the
// command that records it, whose answer gives the voucher's accounts
// (`columnaCuentaPago` and CuentaGasto), group (Poliza) and amount (Total),
// kept with the payment together with `fecha`, `hora` and `razon`; then the
// ledger voucher from what was kept, under its group's next number in the
// month of `fecha`, and 'I' with the voucher number. Raises DbError when the
// store refuses step 1.
struct PagoEnDiario {
    QString opcion;  // 'J' or 'G'
    qint64 idGasto = 0;
    QString usuario;
    Command registro;
    QString columnaCuentaPago;
    QString sinCuentaPago;  // the message when the answer gives no paying account
    QDate fecha;            // the voucher's date, also when settling writes it later
    QDateTime hora;         // its header's time
    QString razon;          // its text
    double monto = 0;       // what the payment is worth (value x rate), shown while it waits
    QString gasto;          // the expense as the user knows it
};
Resultado PagarEnDiario(conta::Conta& c, const PagoEnDiario& p);

// Settles the pending payments of this session's company database that no
// workstation holds (of one expense only, when `soloGasto` is given), and returns them with how each ended: paid, void, or
// still waiting (with the reason).
enum class Fin { Pagado, Anulado, EnEspera };
struct Conciliado {
    conta::PagoPendiente pago;
    Fin fin = Fin::EnEspera;
    QString motivo;  // why it still waits
};
QVector<Conciliado> Conciliar(conta::Conta& c, qint64 soloGasto = 0);

}  // namespace orv::pagos
