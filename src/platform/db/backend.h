#pragma once
// What a connection string leads to: the embedded server (a server name that
// begins with "local:") or SQL Server through ODBC (any other name).
#include <functional>
#include <memory>

#include "platform/db/command.h"
#include "platform/db/recordset.h"

namespace orv {

class Backend {
public:
    virtual ~Backend() = default;
    // Runs one command; raises DbError on a database error.
    virtual Recordset execute(const Command& command) = 0;
    // The time-out of the commands that follow, in seconds (0: the setting
    // EsperaComando()).
    virtual void tiempoComando(int /*segundos*/) {}
    // After a failed command: whether the link to the server is gone, so
    // that the connection must be opened again.
    virtual bool enlacePerdido() { return false; }
};

// The parts of a connection string the backends need.
struct DestinoConexion {
    QString servidor;  // Data Source, exactly as configured
    QString catalogo;  // Initial Catalog
    QString usuario;   // User ID
};
DestinoConexion LeerCadenaConexion(const QString& cadena);

// The embedded server registers itself here when the program starts.
using FabricaServidorLocal =
    std::function<std::shared_ptr<Backend>(const QString& servidor, const QString& catalogo)>;
void RegistrarServidorLocal(FabricaServidorLocal fabrica);

// The physical connection for a connection string: opened once and kept, so
// that opening and closing a connection for every command costs next to
// nothing. Raises DbError when it cannot be opened. `tiempoConexion` bounds
// the opening, in seconds; 0 takes the setting EsperaConexion().
std::shared_ptr<Backend> BackendPara(const QString& cadena, int tiempoConexion = 0);
// Forgets every kept connection (tests, and a profile change).
void OlvidarConexiones();
// Forgets the kept connection of one connection string (its link is gone).
void OlvidarConexion(const QString& cadena);
// How long opening a connection may take when the caller sets no limit:
// ORVANTA_ESPERA_CONEXION seconds, 15 when not set.
int EsperaConexion();
// How long a command may run when the caller sets no time-out:
// ORVANTA_ESPERA_COMANDO seconds, 30 when not set.
int EsperaComando();
// Cuts the link of every open ODBC connection, as a server that goes away
// would (tests).
void CortarEnlacesOdbc();
// How many statements the ODBC connections have prepared so far (tests).
int PreparacionesOdbc();

// Every command run through a connection is reported here (tests record them).
using ObservadorComandos = std::function<void(const QString& servidor, const Command& command)>;
void ObservarComandos(ObservadorComandos observador);

// The ODBC backend for SQL Server (or any ODBC driver, for tests).
// A procedure call is sent as "EXEC name @p=?, ..." with bound values; the
// first result set that has columns is the result. Every command has its
// time-out; when the driver does not give up by itself a little after it,
// the command is cancelled, and when the driver does not answer the cancel
// either the connection is given up (its link counts as lost). The driver
// runs on a thread of the connection's own, so that the caller never waits
// past the time-out. When the process ends by returning from main() or by
// exit(), every open connection is closed before Qt's SQL layer goes; a
// command on it afterwards raises DbError.
std::shared_ptr<Backend> AbrirOdbc(const QString& odbcConnectionString, int tiempoConexion = 0);
// The ODBC connection string for SQL Server from a connection's parts and the
// installation's database password. A server written "host,port" (as SQL
// Server's own tools write it) connects to that port; otherwise to 1433.
QString CadenaOdbc(const DestinoConexion& destino, const QString& password);

// The password of the fixed database login: an installation setting read from
// the environment (ORVANTA_DB_PASSWORD) or from the file named by
// ORVANTA_DB_PASSWORD_FILE (default: "db.secret" in the program folder),
// which must belong to the user running the program and be readable by its
// owner only, in a folder that no one else may write. Never logged, shown or
// written.
QString ClaveBaseDatos();

}  // namespace orv
