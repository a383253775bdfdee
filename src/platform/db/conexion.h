#pragma once
// The connection routines of the routine library. Every database call of the
// program goes through them: open the connection, run one command, read the
// result by column name, close the connection.
#include "platform/db/backend.h"

namespace orv {

class Conexion_ {
public:
    bool abierta() const { return bool(m_backend); }
    // Runs a command; raises DbError on a database error or when closed.
    // When the link to the server is gone, the kept connection is dropped
    // (the next opening makes a new one); the command is not run again.
    Recordset Execute(const Command& command);
    // Raises DbError. `tiempo`: seconds for opening and for each command
    // (0: opening is bounded by EsperaConexion(), each command by
    // EsperaComando()).
    void abrir(const QString& cadena, int tiempo = 0);
    void cerrar() { m_backend.reset(); }
    // Forgets the kept connection too (the pool was emptied).
    void olvidar() { m_backend.reset(); m_ultimo.reset(); m_cadena.clear(); }
    const QString& cadena() const { return m_cadena; }

private:
    std::shared_ptr<Backend> m_backend;
    std::shared_ptr<Backend> m_ultimo;  // the last connection opened, kept
    QString m_cadena;
};

// Session connection strings and connections.
extern QString CadenaConexion;
extern QString CadenaConexionSistema;
extern QString CadenaConexionImagenes;
extern QString CadenaConexionCentral;
extern Conexion_ Conexion;
extern Conexion_ ConexionCentral;

// A connection string of the one template: only catalog and server change.
// The database password is not part of it: the backend adds it when it opens.
QString ArmarCadenaConexion(const QString& catalogo, const QString& servidor);

// Opens the session connection on CadenaConexion. On failure shows the
// driver's text with MsgError and returns with the connection closed.
void AbrirConexion(const QString& modoCursor = QString(), int tiempo = 0);
void CerrarConexion();
// The central agency's server; a failure raises DbError to the caller.
void AbrirConexionCentral(const QString& modoCursor = QString());
void CerrarConexionCentral();
// Replaces the session connection with one to the given string (another
// agency's server); a failure raises DbError to the caller.
void AbrirConexionServidor(const QString& modoCursor, int tiempo, const QString& cadena);

// One complete call on the session connection: open, run, close.
Recordset Ejecutar(const Command& command);
// One complete call on a connection string of its own (report layouts, the
// version check, another agency's server); raises DbError. `tiempo`: the
// command's time-out in seconds (a report's long query), 0 for the setting.
Recordset EjecutarEn(const QString& cadena, const Command& command, int tiempo = 0);

}  // namespace orv
