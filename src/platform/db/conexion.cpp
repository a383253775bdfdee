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

void Conexion_::abrir(const QString& cadena) {
    // Opening the same connection string again, as every command does,
    // takes the kept connection without looking it up.
    if (m_ultimo && cadena == m_cadena) {
        m_backend = m_ultimo;
        return;
    }
    m_backend.reset();
    m_backend = BackendPara(cadena);
    m_ultimo = m_backend;
    m_cadena = cadena;
}

Recordset Conexion_::Execute(const Command& command) {
    if (!m_backend) throw ConexionCerrada();
    return m_backend->execute(command);
}

void AbrirConexion(const QString& /*modoCursor*/, int /*tiempo*/) {
    // Results are always read whole on the client, so the cursor mode and the
    // time-out change nothing here.
    try {
        Conexion.abrir(CadenaConexion);
    } catch (const DbError& e) {
        Conexion.cerrar();
        MsgError(e.texto());
    }
}

void CerrarConexion() { Conexion.cerrar(); }

void AbrirConexionCentral(const QString& /*modoCursor*/) { ConexionCentral.abrir(CadenaConexionCentral); }

void CerrarConexionCentral() { ConexionCentral.cerrar(); }

void AbrirConexionServidor(const QString& /*modoCursor*/, int /*tiempo*/, const QString& cadena) {
    Conexion.cerrar();
    Conexion.abrir(cadena);
}

Recordset Ejecutar(const Command& command) {
    AbrirConexion();
    struct Cierre {
        ~Cierre() { CerrarConexion(); }
    } cierre;
    return Conexion.Execute(command);
}

Recordset EjecutarEn(const QString& cadena, const Command& command) {
    return BackendPara(cadena)->execute(command);
}

}  // namespace orv
