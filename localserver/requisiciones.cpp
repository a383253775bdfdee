// Procedures of this family written in C++ (the rest is SQL in
// families/requisiciones.sql): the creation of a requisition, numbered from
// the counter 'REQ'.
#include "localserver/correlativos.h"

namespace localserver {

void RegistrarRequisiciones() {
    // ruxSetRequisicionesCompra '01': @TIPO, @IdPais, @IDCOMPRADOR, @IDUSUARIO,
    // @NOTAS; a requisition in state P with the next number; answers its
    // internal NUMERO. A number that another requisition holds is refused
    // and nothing is created.
    RegistrarProcedimiento(QStringLiteral("ruxSetRequisicionesCompra"), QStringLiteral("01"), [](Llamada& ll) {
        const qint64 reqNo = AvanzarCorrelativo(ll, QStringLiteral("REQ"));
        const QString usado = DocumentoConNumero(ll, QStringLiteral("REQ"), reqNo);
        if (!usado.isEmpty()) throw NumeroUsado(QStringLiteral("REQ"), reqNo, usado);
        ll.exec(QStringLiteral("INSERT INTO REQUISICION_COMPRA (Tipo, ReqNo, IdPais, IdComprador, IdUsuario, Estado, Notas) "
                               "VALUES (@TIPO, ?, @IdPais, @IDCOMPRADOR, @IDUSUARIO, 'P', @NOTAS)"),
                {QString::number(reqNo)});
        return Fila({QStringLiteral("NUMERO")}, {ll.ultimoId()});
    });
}

}  // namespace localserver
