#pragma once
// The accounting store: the company's accounting database kept as its own
// SQLite file, conta.db, in the folder that key DB_PATH of section CONTA_DB
// of Pelk.ini names. Its tables go by the accounting application's short
// names: B02 bank accounts, B03 bank transactions, CO01 chart of accounts,
// CO03 voucher lines, CO04 voucher texts, CoCabeceraPolizascontables voucher
// headers, CC02 payables suppliers, CC06 payables movements, CccxpDetalle
// payables detail. The long names are views of the same tables
// (bTransacciones of B03, CoDetallePolizasContables of CO03,
// CoExplicacionPolizas of CO04, CccxpTransacciones of CC06,
// Cccatalogoproveedores of CC02); those that postings write take inserts as
// the table would.
//
// Every value travels bound ('?' in the statement); dates are stored as
// "yyyy-MM-dd" and times as "HH:mm". A posting runs its reads and inserts in
// one write transaction (Transaccion), so that two workstations never take
// one number and a failure writes nothing. A payment's posting is written
// pending (PagosCompras) before the company database is told, and marked
// done or void afterwards (payments/pagoconta.h).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <QHash>
#include <QVector>
#include <optional>

#include "platform/db/recordset.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::conta {

// The folder of the store: DB_PATH of section CONTA_DB of Pelk.ini in the
// program folder, read anew at each call (empty when not set).
QString CarpetaConta();
// The store's file in a folder.
QString ArchivoConta(const QString& carpeta);

// Makes the store in a folder when it has none: its tables and views and,
// with `demo`, the demo payables suppliers. Raises DbError when it cannot.
// The store's files (the store, its -wal and -shm, and the ".pagos" file of
// the reservations) are the user's alone, also when they were already there;
// the folder is made so when it is made, and one that is there is left as
// it is (it may be one the company shares).
void CrearConta(const QString& carpeta, bool demo);

// The folder of the demo's accounting store: the program folder's "conta",
// which a fresh program folder's Pelk.ini names as CONTA_DB's DB_PATH.
QString CarpetaContaDemo();
// At every start: when DB_PATH names the demo's folder (CarpetaContaDemo)
// and it holds no store (a start stopped before the store was in place),
// makes the demo's store there; a store folder named elsewhere is never
// filled, its missing store stays an error that the payments tell. Removes
// from the demo's folder the temporaries of a store being made that
// processes which no longer run left. A folder that cannot be written is
// left as it is: a posting then says which store is missing.
void PrepararContaDemo();
// At every start: the program folder's "conta" and the store's files in it
// are closed to everyone else, also when an earlier version left them open.
void ContaDemoPrivada();

// An empty date of the accounting application: stored as NULL, written
// "{}" (or "{//}" with `barras`) in a statement's text.
struct FechaVacia {
    bool barras = false;
};

// One statement of the store: SQL with a '?' for each value, and the values.
struct Sentencia {
    QString sql;
    QVariantList valores;
    // The statement as the accounting application reads it: texts in single
    // quotes as they are, numbers bare in plain decimal form, dates
    // {MM/DD/YYYY}, date and time {MM/DD/YYYY HH:MM}, times {HH:MM}, empty
    // dates {} or {//}. What tests compare; it never runs.
    QString texto() const;
};

// A number in plain decimal form: "-1500.5", "105".
QString NumeroPlano(double v);
// An amount rounded to the cent.
double Centavos(double v);

// An open store; closed when destroyed.
class Conta {
public:
    // Opens the store that Pelk.ini names. A missing DB_PATH, a folder
    // without the store or a file that cannot be opened raise DbError with
    // a text that says which.
    static Conta Abrir();
    // An existing store file; its files are closed to everyone else before
    // it opens, as CrearConta leaves them.
    explicit Conta(const QString& archivo);
    ~Conta();
    Conta(Conta&& otro) noexcept;
    Conta(const Conta&) = delete;
    Conta& operator=(const Conta&) = delete;
    Conta& operator=(Conta&&) = delete;

    // Runs one statement with its values bound in order; a read returns its
    // rows, a write an empty result. Raises DbError. Each statement is
    // prepared once and kept for the life of the connection.
    Recordset Ejecutar(const QString& sql, const QVariantList& valores = {});
    Recordset Ejecutar(const Sentencia& s) { return Ejecutar(s.sql, s.valores); }
    // A read of one whole number: the first column of the first row, 0 when
    // there is no row or it is NULL.
    qint64 Entero(const QString& sql, const QVariantList& valores = {});
    const QString& archivo() const { return m_archivo; }

    // The store that Pelk.ini names, or nothing when DB_PATH is missing, its
    // folder holds no store or the file cannot be opened: the payments then
    // say so before anything is written.
    static std::optional<Conta> Buscar();

private:
    friend class Transaccion;
    void PonerAlDia();
    sqlite3_stmt* Preparada(const QString& sql);
    void Cerrar();
    sqlite3* m_db = nullptr;
    QString m_archivo;
    QHash<QString, sqlite3_stmt*> m_sentencias;  // SQL text -> its statement, kept
};

// A write transaction of the store, taken at once (other writers wait);
// rolled back when destroyed without Confirmar().
class Transaccion {
public:
    explicit Transaccion(Conta& conta);
    ~Transaccion();
    void Confirmar();

private:
    Conta& m_conta;
    bool m_abierta = false;
};

// ---------------------------------------------------------------- reads

// The ledger account of a company bank account (CODCUE_BCT of B02 for its
// bank code); nothing when the store has no row for the code.
std::optional<QString> CuentaContableBanco(Conta& c, const QString& codigoBanco);
// The name of a ledger account (NOMBRE_CTA of CO01); nothing when the chart
// does not hold it.
std::optional<QString> NombreCuenta(Conta& c, const QString& cuenta);
// A payables supplier's tax flags: PORISR_PRV not 0 withholds income tax,
// AGERETE_PRV marks a withholding agent. Nothing for an unknown code.
struct ImpuestosProveedor {
    double porcentajeIsr = 0;
    bool agenteRetenedor = false;
};
std::optional<ImpuestosProveedor> LeerImpuestosProveedor(Conta& c, const QString& codigo);

// ---------------------------------------------------------------- numbers
// Inside a posting's Transaccion, so that no other workstation takes the
// same number.

// The next cheque number of a bank code, 11 digits: 1 + the highest cheque
// number among the account's cheques (reason '004', an all-digit document
// number, voided cheques included), read from an index; a number that
// another document of the account already holds (a transfer typed with
// digits) is passed over, so the cheque never shares a voucher number.
QString SiguienteCheque(Conta& c, const QString& codigoBanco);
// The next ledger voucher number of a voucher group in the month of `fecha`:
// a 10-digit sequence, "-", month and two-digit year (0000000027-0325); each
// group starts again from 1 every month.
QString SiguientePoliza(Conta& c, const QString& grupo, const QDate& fecha);
// True when a bank transaction of the bank code, of any kind, already holds
// this document number: the same text, or the same number written with
// other leading zeros.
bool DocumentoUsado(Conta& c, const QString& codigoBanco, const QString& documento);

// ---------------------------------------------------------------- postings

inline const QString kMotivoCheque = QStringLiteral("004");
inline const QString kMotivoTransferencia = QStringLiteral("011");

struct LineaPoliza {
    QString cuenta;
    double monto = 0;  // debit positive, credit negative
};

// A bank payment (cheque, transfer, advance): one bank transaction (B03), the
// voucher lines (CO03), the voucher text (CO04) and the supplier's payables
// movement (CC06).
struct PagoBancario {
    QString cuentaBanco;  // CodCuen_btr: the bank code (the advance: its account)
    QString documento;    // Numdoc_btr: cheque or transfer number
    QString poliza;       // the voucher number: bank code + document
    QDate fechaBanco;     // Fecha_btr
    QDate fecha;          // the voucher lines and the payables movement
    QTime hora;           // HoraGrabado
    QString grupo;        // the voucher group
    double monto = 0;     // Monto_btr: the amount paid, negative
    double tasa = 1;
    QString nombre;       // Nombre_btr: the payee, at most 64 characters
    QString proveedor;    // the supplier's code in the store
    QString motivo = kMotivoCheque;
    QString hechoPor;     // Hechop_btr, Revp_btr, Autp_btr
    QString grabo;        // QuienGrabo
    bool noNegociable = false;
    QVector<LineaPoliza> lineas;
    QString razon;        // Razon_epl
    double montoCxP = 0;  // Monto_ccp: the expense in its own currency
};
// Adds the paying account's line: minus the sum of the other lines, so that
// the voucher sums to zero. Every line is rounded to the cent.
void CuadrarConBanco(QVector<LineaPoliza>& lineas, const QString& cuentaBanco);
// The statements of a bank payment, in the order they are written.
QVector<Sentencia> SentenciasPagoBancario(const PagoBancario& p);
// Writes a bank payment inside the caller's Transaccion. A document number
// that the account already holds raises DbError before anything is written;
// a statement the store refuses raises the store's own error.
void ContabilizarPagoBancario(Conta& c, const PagoBancario& p);

// A ledger voucher of a credit or petty-cash payment: two lines (the expense
// and the paying account), the header and the text.
struct PolizaDiario {
    QString grupo;
    QDate fecha;
    QDateTime hora;  // horagrabado
    QString cuentaGasto;
    QString cuentaPago;
    double monto = 0;
    QString razon;  // "OC: ..., GASTO: ..., TASA: ..."
};
QVector<Sentencia> SentenciasPolizaDiario(const PolizaDiario& p, const QString& numero);
// A voucher that can be written: its group, both accounts and its date.
bool PolizaCompleta(const PolizaDiario& p);
// Takes the voucher number and writes the voucher in one transaction of its
// own; returns the number. An empty group or account raises DbError before
// anything is written.
QString ContabilizarPolizaDiario(Conta& c, const PolizaDiario& p);

// The posting of an advance paid to a supplier: a bank payment on the
// supplier's advance account (CTAANT_PRV of CC02) against the company bank
// account's ledger account; voucher number = bank code + advance number.
struct AnticipoConta {
    QString codigoBanco;  // CODIGO_BCT
    QString proveedor;    // CODIGO: the supplier's code in the store
    QString documento;    // StrAnticipo
    QString grupo;        // Pol_Anticipo_E
    QString notas;
    double monto = 0;     // in the advance's currency
    double tasa = 1;
    QDate fecha;
    QTime hora;
    QString usuario;
};
PagoBancario PagoDeAnticipo(const AnticipoConta& a, const QString& cuentaAnticipo, const QString& cuentaBanco);
// Checks the bank code and the supplier's advance account, then writes the
// posting in one transaction of its own. A missing row or account raises
// DbError before anything is written.
void ContabilizarAnticipo(Conta& c, const AnticipoConta& a);

// ---------------------------------------------------------------- payments
// The payments posted by this system (PagosCompras): each is written pending
// before the company database is told (a bank payment with its posting, in
// one transaction); then marked confirmed (C) when the company database
// recorded it, or void (A) when it did not. A void cheque keeps its number,
// zeroed and marked Anulad_Btr; a void transfer's rows are removed (the
// number is the bank's and may be typed again); a void ledger voucher keeps
// its number with its lines zeroed. An expense of a company database has at
// most one payment pending or confirmed: the store refuses a second.
struct PagoPendiente {
    qint64 id = 0;
    QString origen;       // the company database that records it
    QString opcion;       // how it records it: 'H' cheque, 'K' transfer, 'J' credit, 'G' petty cash
    qint64 idGasto = 0;   // the expense
    qint64 idCuentaPago = 0;
    QString codigoBanco;  // bank payments: CodCuen_btr
    QString documento;    // the number sent to the company database; a credit or
                          // petty-cash payment has none until its voucher is written
    QString poliza;       // the voucher number
    QString grupo;        // the voucher group
    QString usuario;
    double monto = 0;     // what the payment is worth, as the user saw it
    QString gasto;        // the expense as the user knows it (its name and order)
    bool registrado = false;  // the company database answered that it recorded it
    QString estado;       // P, C or A
    // Credit and petty cash: the voucher that the company database's answer
    // gives (its group is `grupo`), kept as soon as the answer arrives;
    // empty until then, and in a payment kept by an older version.
    PolizaDiario respuesta;
};
inline const QString kPendiente = QStringLiteral("P");
inline const QString kConfirmado = QStringLiteral("C");
inline const QString kAnulado = QStringLiteral("A");

// The payment of an expense that is pending or confirmed, if any.
std::optional<PagoPendiente> PagoVivo(Conta& c, const QString& origen, qint64 idGasto);
// Adds the pending payment inside the caller's Transaccion; returns its id.
// Raises DbError when the expense already has a payment pending or confirmed.
qint64 RegistrarPendiente(Conta& c, const PagoPendiente& p);
// Inside the caller's Transaccion: the company database answered that it
// recorded a pending payment, whose voucher (when it has one only now) is
// `poliza` of `grupo`.
void AnotarRegistro(Conta& c, qint64 id, const QString& poliza = QString(), const QString& grupo = QString());
// Inside the caller's Transaccion: the company database answered that it
// recorded a pending credit or petty-cash payment, with this voucher; it is
// kept with the payment, so that the voucher can be written later from it.
void GuardarRespuesta(Conta& c, qint64 id, const PolizaDiario& p);
// Inside the caller's Transaccion: writes the voucher of a pending payment
// from its kept answer, under its group's next number in the month of the
// kept date, and notes the number on the payment; returns the number. A
// payment whose voucher is written already returns its number and writes
// nothing. Raises DbError when the payment is not pending or keeps no
// complete answer, or when the store refuses a statement.
QString EscribirPolizaGuardada(Conta& c, qint64 id);
// Inside the caller's Transaccion: marks a pending payment confirmed, or
// voids its posting; false when it is no longer pending.
bool ConfirmarPago(Conta& c, qint64 id);
bool AnularPago(Conta& c, qint64 id);
// The pending payments of a company database, oldest first.
QVector<PagoPendiente> PagosPendientes(Conta& c, const QString& origen);
// A payment as the store holds it now, when it is still pending; nothing
// when it is confirmed, void or not there.
std::optional<PagoPendiente> PagoPendientePorId(Conta& c, qint64 id);

// The workstation that posts a payment holds its reservation until it has
// marked it confirmed or void; a pending payment whose reservation nobody
// holds was left by a workstation that stopped, and may be settled. The
// reservation is a lock on one byte of a file beside the store, which the
// system releases when the process ends in any way.
class Reserva {
public:
    // Nothing when another holder has it. Raises DbError when the file
    // cannot be opened.
    static std::optional<Reserva> Tomar(const QString& archivoConta, qint64 idPago);
    Reserva(Reserva&& otra) noexcept;
    Reserva(const Reserva&) = delete;
    Reserva& operator=(const Reserva&) = delete;
    Reserva& operator=(Reserva&&) = delete;
    ~Reserva();

private:
    explicit Reserva(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace orv::conta

Q_DECLARE_METATYPE(orv::conta::FechaVacia)
