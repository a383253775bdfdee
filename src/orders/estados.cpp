/*
 * Decides whether an order's status may change and then sends the change. At the central office
 * the order's agency is read with option 36. An order belonging to another agency is checked on
 * that agency's server with option 37, and any error text returned there blocks the change.
 * CambiarEstadoOrden runs that check, then the caller's callback, then ruxSetOrdenesCompra with
 * option I, and the server's ERRDESC text is shown to the user.
 */
#include "orders/estados.h"

#include "core/session.h"
#include "core/sistema.h"
#include "platform/db/backend.h"
#include "platform/db/conexion.h"
#include "platform/ui/seam.h"

namespace orv {

bool ConsultarVetoAgencia(qint64 numero) {
    // Only the central office, where IdCentral equals IdAgencia, runs the agency check; every
    // other installation passes straight through.
    if (IdCentral != IdAgencia) return true;
    const Recordset ag =
        Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), "36").p(QStringLiteral("NUMERO"), numero));
    if (ag.vacio()) {
        MsgError(QStringLiteral("NO SE ENCONTRO LA AGENCIA DE LA ORDEN; NO SE PUEDE CAMBIAR SU ESTADO."));
        return false;
    }
    // An order of the central office's own agency (the comparison ignores case) needs no remote
    // query.
    if (ag["IdAgencia"].str().compare(IdAgencia, Qt::CaseInsensitive) == 0) return true;
    const QString servidor = ag["IP1"].str().trimmed();
    QString error;
    try {
        // The agency's server: same catalog and login, the agency's address.
        const QString cadena = ArmarCadenaConexion(LeerCadenaConexion(CadenaConexion).catalogo, servidor);
        const Recordset veto = EjecutarEn(
            cadena, Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), "37").p(QStringLiteral("NUMERO"), numero));
        // No row, or an empty Error, lets the change go ahead.
        error = veto.vacio() ? QString() : veto["Error"].str();
    } catch (const DbError& e) {
        // A failed connection or query also blocks the change, and the message names the agency,
        // the server and the database error.
        error = QStringLiteral("NO SE PUDO CONSULTAR A LA AGENCIA %1 (%2): %3")
                    .arg(ag["IdAgencia"].str(), servidor, e.texto());
    }
    if (error.isEmpty()) return true;
    MsgError(error);
    return false;
}

void EnviarCambioEstado(const QString& tag, qint64 numero) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "I")
                                      .p(QStringLiteral("TAG"), tag)
                                      .p(QStringLiteral("NUMERO"), numero)
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual));
    // MsgPlano is always called, with ERRDESC or with an empty text when there is no row.
    MsgPlano(rs.vacio() ? QString() : rs["ERRDESC"].str());
}

bool CambiarEstadoOrden(qint64 numero, const QString& tag, const std::function<void()>& antesDeEnviar) {
    if (!ConsultarVetoAgencia(numero)) return false;
    // The callback runs only after the agency check passes and before the change is sent.
    if (antesDeEnviar) antesDeEnviar();
    EnviarCambioEstado(tag, numero);
    return true;
}

}  // namespace orv
