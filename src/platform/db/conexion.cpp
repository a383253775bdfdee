/*
 * Holds the session's connection strings and its two Conexion_ objects, and runs commands through
 * them. A Conexion_ gets a Backend from BackendPara and keeps the last one in m_ultimo, so
 * reopening with the same string skips the lookup; cerrar() drops only m_backend. When a command
 * raises DbError, revisarEnlace asks the backend whether its link is gone. If it is, revisarEnlace
 * removes that string's kept connection and makes any session connection on the string forget it,
 * and then the error is raised again.
 */
#include "platform/db/conexion.h"

#include "platform/ui/seam.h"

namespace orv {

QString CadenaConexion;
QString CadenaConexionSistema;
QString CadenaConexionImagenes;
QString CadenaConexionCentral;
Conexion_ Conexion;
Conexion_ ConexionCentral;

QString ArmarCadenaConexion(const QString& catalogo, const QString& servidor) {
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;User ID=rux;Initial Catalog=") +
           catalogo + QStringLiteral(";Data Source=") + servidor +
           QStringLiteral(";Network Library=dbmssocn");
}

void Conexion_::abrir(const QString& cadena, int tiempo) {
    // Opening the same connection string again, as every command does,
    // takes the kept connection without looking it up.
    if (m_ultimo && cadena == m_cadena) {
        m_backend = m_ultimo;
    } else {
        // Dropped before the lookup, so that when BackendPara raises, the object is left closed
        // instead of holding the previous string's backend.
        m_backend.reset();
        m_backend = BackendPara(cadena, tiempo);
        m_ultimo = m_backend;
        m_cadena = cadena;
    }
    // Set on every opening, including a reuse of the kept backend, so a 0 here returns commands to
    // the EsperaComando() setting.
    m_backend->tiempoComando(tiempo);
}

namespace {
// A command failed: when its link is gone, the kept connection goes too.
void revisarEnlace(Backend& b, const QString& cadena) {
    bool perdido = false;
    try {
        perdido = b.enlacePerdido();
    } catch (...) {
        // A backend that fails even to answer this question is treated as lost.
        perdido = true;
    }
    if (perdido) {
        OlvidarConexion(cadena);
        if (Conexion.cadena() == cadena) Conexion.olvidar();
        if (ConexionCentral.cadena() == cadena) ConexionCentral.olvidar();
    }
}
}  // namespace

Recordset Conexion_::Execute(const Command& command) {
    if (!m_backend) throw ConexionCerrada();
    // The local copy keeps the backend alive while revisarEnlace may reset m_backend through
    // olvidar().
    std::shared_ptr<Backend> b = m_backend;
    try {
        return b->execute(command);
    } catch (const DbError&) {
        revisarEnlace(*b, m_cadena);
        throw;
    }
}

void AbrirConexion(const QString& /*modoCursor*/, int tiempo) {
    // Results are always read whole on the client, so the cursor mode
    // changes nothing here.
    try {
        Conexion.abrir(CadenaConexion, tiempo);
    } catch (const DbError& e) {
        Conexion.cerrar();
        MsgError(e.texto());
    }
}

void CerrarConexion() { Conexion.cerrar(); }

void AbrirConexionCentral(const QString& /*modoCursor*/) { ConexionCentral.abrir(CadenaConexionCentral); }

void CerrarConexionCentral() { ConexionCentral.cerrar(); }

void AbrirConexionServidor(const QString& /*modoCursor*/, int tiempo, const QString& cadena) {
    Conexion.cerrar();
    Conexion.abrir(cadena, tiempo);
}

Recordset Ejecutar(const Command& command) {
    AbrirConexion();
    struct Cierre {
        // Closes on every exit, DbError included. When AbrirConexion failed, Execute raises
        // ConexionCerrada, and the close still runs.
        ~Cierre() { CerrarConexion(); }
    } cierre;
    return Conexion.Execute(command);
}

Recordset EjecutarEn(const QString& cadena, const Command& command, int tiempo) {
    std::shared_ptr<Backend> b = BackendPara(cadena);
    b->tiempoComando(tiempo);
    try {
        return b->execute(command);
    } catch (const DbError&) {
        revisarEnlace(*b, cadena);
        throw;
    }
}

}  // namespace orv
