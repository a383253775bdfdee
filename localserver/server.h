#pragma once
// The embedded stand-in for the company's SQL Server. Each named server is a
// SQLite file in the data folder of the program (WAL mode, a busy time-out,
// so that several copies of the program on one workstation share it). Each
// call runs in one transaction. Procedures are registered by name and option
// (names without regard to letter case; '1' and '01' are different options):
// most as SQL in the family files of localserver/families/, the few rules that
// need it in C++.
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

#include "platform/base/ini.h"
#include "platform/db/backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace localserver {

using orv::Command;
using orv::DbError;
using orv::Recordset;

class Servidor;

// What a procedure written in C++ receives.
class Llamada {
public:
    Llamada(Servidor& servidor, const Command& command) : m_srv(servidor), m_cmd(command) {}
    const Command& comando() const { return m_cmd; }
    Servidor& servidor() { return m_srv; }
    // A parameter of the call (any letter case); null when absent.
    QVariant param(const QString& name) const { return m_cmd.parametro(name); }
    QString str(const QString& name) const;   // null gives ""
    double num(const QString& name) const;    // null gives 0
    bool tiene(const QString& name) const { return m_cmd.tieneParametro(name); }

    // Statements on this server, in the call's transaction. Named parameters
    // (@Name) take the call's parameters, then `extra`; '?' the positional values.
    Recordset query(const QString& sql, const QVariantList& positional = {},
                    const QVariantMap& extra = {});
    int exec(const QString& sql, const QVariantList& positional = {}, const QVariantMap& extra = {});
    // One statement of '?' values only, run once per row: `valores` holds
    // `cuantos` values, the rows one after another, as many values each as
    // the statement has '?'.
    void execFilas(const QString& sql, const QVariant* valores, qsizetype cuantos);
    qint64 ultimoId() const;

private:
    Servidor& m_srv;
    const Command& m_cmd;
};

// Rows of values for one statement of '?' values only, sent to the server a
// block at a time through one buffer: a call that writes thousands of rows
// neither builds them all in memory nor looks its statement up per row.
class EscrituraPorFilas {
public:
    EscrituraPorFilas(Llamada& llamada, const QString& sql, int valoresPorFila);
    // The values of the next row, to fill in order.
    QVariant* fila();
    // Sends the rows not yet sent.
    void terminar();

private:
    Llamada& m_llamada;
    QString m_sql;
    int m_porFila;
    int m_usados = 0;
    QVector<QVariant> m_valores;
};

using ProcedimientoCpp = std::function<Recordset(Llamada&)>;

// A result of one row, built in C++.
Recordset Fila(const QStringList& columns, const QVariantList& values);
// The answer of a procedure that reports its outcome in one column "Error".
Recordset FilaError(const QString& texto);
// Whether the statement, with one value, finds any row.
bool HayFilas(Llamada& ll, const QString& sql, const QVariant& valor);

class Servidor : public orv::Backend {
public:
    // Opens the server's file: a missing one is made with demo data; one made
    // by other family files gets the new schema and keeps its rows (untouched
    // demo data, with no other copy of the program using it, is made again);
    // a damaged one is reported with DbError and left as it is.
    Servidor(const QString& nombre, const QString& archivo);
    ~Servidor() override;
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;

    const QString& nombre() const { return m_nombre; }
    Recordset execute(const Command& command) override;

    // Used by Llamada and by tests that look at the tables.
    Recordset ejecutarSql(const QString& sql, const QVariantList& positional = {},
                          const QVariantMap& named = {}, const Command* call = nullptr);
    void ejecutarFilas(const QString& sql, const QVariant* valores, qsizetype cuantos);
    int cambios() const;
    qint64 ultimoId() const;
    sqlite3* handle() const { return m_db; }

private:
    struct Sentencia;
    sqlite3_stmt* preparar(const QString& sql, const char** tail = nullptr);
    struct Meta {
        QStringList params;    // names without the prefix; null for '?'
        int posicionales = 0;
        QStringList columnas;
    };
    const Meta& meta(sqlite3_stmt* st);
    Recordset correr(sqlite3_stmt* st, const QVariantList& positional, int offset, const QVariantMap& named,
                     const Command* call, bool* hadColumns);
    Recordset llamar(const Command& command);
    struct Plan {
        QVector<sqlite3_stmt*> stmts;
        ProcedimientoCpp* cpp = nullptr;
        bool soloLectura = false;
    };
    Plan& plan(const Command& command);
    Plan& buscarPlan(const Command& command, const QString& opcion);
    void ejecutarPreparacion(const QString& sql);
    Recordset correrTodas(const QVector<sqlite3_stmt*>& stmts, const QVariantList& positional,
                          const QVariantMap& named, const Command* call);
    void crear();
    void abrirYRevisar(bool solo);
    void abrirBase(const QString& archivo = QString());
    void cerrarBase();
    QString construirDemo(const QString& sufijo);
    void instalarNueva();
    QStringList tablas(const QString& esquema);
    QString contenido();
    bool intacta();
    void traerAdelante();
    QString plantilla() const;
    void guardarPlantilla();

    QString m_nombre;
    QString m_archivo;
    sqlite3* m_db = nullptr;
    QHash<QString, QVector<sqlite3_stmt*>> m_cache;  // SQL text -> prepared statements
    QVector<sqlite3_stmt*> m_retirados;  // replaced in the cache while a plan may still hold them
    std::map<QString, Plan> m_planes;  // stable nodes: m_ultimoPlan stays valid
    QHash<sqlite3_stmt*, Meta> m_meta;
    Plan* m_ultimoPlan = nullptr;
    int m_generacion = -1;
    QString m_ultimoNombre, m_ultimaOpcion;                   // procedure and option -> what runs
    int m_depth = 0;
    int m_uso = -1;  // the shared lock held while the server is open
};

// Registers the embedded server with the database layer; the data folder is
// the "data" folder of the program folder.
void Instalar();
// Creates the demo servers and Pelk.ini in the program folder when missing;
// true when it has just written Pelk.ini. Pelk.ini is written whole at once:
// its one profile, which opens the demo server, then `otras` (the program's
// other settings of a fresh folder).
bool PrepararCarpeta(const QList<orv::EntradaINI>& otras = {});
// The data folder and the file of a named server.
QString CarpetaDatos();
QString ArchivoServidor(const QString& nombre);
// The server of a name, open in this process (tests inspect its tables).
Servidor& ServidorLocal(const QString& nombre);
// Closes every open server (tests, before removing a folder).
void CerrarServidores();

// T-SQL forms of inline statements, turned into SQLite's.
QString TraducirTSql(const QString& sql);

// Password hashing of the user table: salted PBKDF2-HMAC-SHA256 with
// IteracionesClave() rounds (ORVANTA_CLAVE_ITERACIONES, 600,000 when not set;
// tests set fewer). A stored hash names its own rounds.
int IteracionesClave();
QString HashClave(const QString& clave);
// A malformed stored hash is false, after as long a check as a real one.
bool VerificarClave(const QString& clave, const QString& guardada);
// A stored hash weaker than the setting: made again at the next login.
bool ClaveDebeRehacerse(const QString& guardada);
// A hash of no one's password, checked for an unknown user so that the
// answer takes as long as for a known one.
QString HashFicticio();

// A family file given by the program rather than by localserver/families/
// (a copy of the program with other family files); before the first server opens.
void AgregarFamilia(const QString& archivo, const QByteArray& texto);

// Procedures in C++, registered by each family's file (families.cpp).
void RegistrarProcedimiento(const QString& nombre, const QString& opcion, ProcedimientoCpp fn);

}  // namespace localserver
