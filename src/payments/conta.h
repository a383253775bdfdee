#pragma once
// The accounting store: the company's accounting database kept as its own
// SQLite file, conta.db, in the folder that key DB_PATH of section CONTA_DB
// of Pelk.ini names. Its tables go by the accounting application's short
// names (CC02 payables suppliers, CC06 payables movements, CccxpDetalle
// payables detail); the long names CccxpTransacciones and
// Cccatalogoproveedores are views of CC06 and CC02, and the first takes
// inserts as the table would.
//
// Every value travels bound ('?' in the statement); dates are stored as
// "yyyy-MM-dd" and times as "HH:mm". A posting runs its reads and inserts in
// one write transaction (Transaccion), so that two workstations never take
// one number and a failure writes nothing.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/db/recordset.h"

struct sqlite3;

namespace orv::conta {

// The folder of the store: DB_PATH of section CONTA_DB of Pelk.ini in the
// program folder, read anew at each call (empty when not set).
QString CarpetaConta();
// The store's file in a folder.
QString ArchivoConta(const QString& carpeta);

// Makes the store in a folder when it has none: its tables and views and,
// with `demo`, the demo payables suppliers. Raises DbError when it cannot.
void CrearConta(const QString& carpeta, bool demo);

// An open store; closed when destroyed.
class Conta {
public:
    // Opens the store that Pelk.ini names. A missing DB_PATH, a folder
    // without the store or a file that cannot be opened raise DbError with
    // a text that says which.
    static Conta Abrir();
    explicit Conta(const QString& archivo);  // an existing store file
    ~Conta();
    Conta(Conta&& otro) noexcept;
    Conta(const Conta&) = delete;
    Conta& operator=(const Conta&) = delete;
    Conta& operator=(Conta&&) = delete;

    // Runs one statement with its values bound in order; a read returns its
    // rows, a write an empty result. Raises DbError.
    Recordset Ejecutar(const QString& sql, const QVariantList& valores = {});
    const QString& archivo() const { return m_archivo; }

private:
    friend class Transaccion;
    sqlite3* m_db = nullptr;
    QString m_archivo;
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

}  // namespace orv::conta
