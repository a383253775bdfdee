// Procedures of the warehouse receipts family written in C++: recording a
// split of an order line, recording the receipt of an order (its movements,
// one per warehouse), posting a movement into the stock, and registering an
// order's check list in a WMS warehouse.
#include <cmath>

#include "localserver/wms_ingresos.h"

namespace localserver {

namespace {

// Rounds to four decimals so that quantities compare without floating-point noise. For example,
// 1.23456 becomes 12345.6, then 12346, then 1.2346.
double Redondo4(double v) { return std::round(v * 10000.0) / 10000.0; }

// What is left of a line to split: ordered, less received, less the splits
// not yet posted.
const char* const kPendiente =
    "SELECT d.NUMERO, d.IDARTICULO, d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0) - IFNULL((SELECT SUM(s.CANTIDAD) "
    "FROM ORDEN_COMPRA_LOTES s LEFT JOIN MovInv m ON m.IDMOVIMIENTO = s.IDMOVIMIENTO WHERE s.IDSOURCE = d.IDTABLA "
    "AND (s.IDMOVIMIENTO IS NULL OR m.ESTADO = 'P')), 0) AS PENDIENTE FROM ORDEN_COMPRA_DET d WHERE d.IDTABLA = ?";

// Error answer of the receipt procedure. It has the same five columns as MovimientosDe, so the
// caller always reads one row shape; the movement columns stay null.
Recordset RespuestaIngreso(int error, const QString& descripcion) {
    return Fila({QStringLiteral("ERROR"), QStringLiteral("ERRDESC"), QStringLiteral("IDMOVIMIENTO"),
                 QStringLiteral("NUMERO"), QStringLiteral("IDBODEGA")},
                {error, descripcion, QVariant(), QVariant(), QVariant()});
}

// Lists every movement of the order, pending or posted, by ascending id, each with ERROR 0 and an
// empty ERRDESC. An order with no movements gives an empty recordset, not an error row.
Recordset MovimientosDe(Llamada& ll, qint64 numero) {
    return ll.query(QStringLiteral("SELECT 0 AS ERROR, '' AS ERRDESC, IDMOVIMIENTO, NUMERO, IDBODEGA FROM MovInv "
                                   "WHERE NUMERO_OC = ? ORDER BY IDMOVIMIENTO"),
                    {numero});
}

// Answer of the posting procedure. ERROR is 0 both on a fresh posting and when the movement was
// already posted.
Recordset RespuestaMovimiento(int error, const QString& msg) {
    return Fila({QStringLiteral("ERROR"), QStringLiteral("MSG")}, {error, msg});
}

}  // namespace

// Works only on splits whose IDMOVIMIENTO is null. A second call for the same order finds nothing
// left and creates no movement, and with no such splits the loop does not run at all.
void CrearMovimientosIngreso(Llamada& ll, qint64 numero, const Recordset& o) {
    const Recordset bodegas = ll.query(
        QStringLiteral("SELECT DISTINCT IDBODEGA FROM ORDEN_COMPRA_LOTES WHERE NUMERO = ? AND IDMOVIMIENTO IS NULL "
                       "ORDER BY IDBODEGA"),
        {numero});
    const QString oc = o.valor(0, QStringLiteral("OC")).str();
    const QString tipo = o.valor(0, QStringLiteral("TIPO")).str().toUpper();
    const QString transaccion =
        QStringLiteral("INGRESO POR COMPRA %1 - O.C. %2")
            .arg(o.valor(0, QStringLiteral("TIPOOC")).str().toUpper(), oc);
    // TIPO E gives IMP and C gives CON. Any other value, including an empty or unknown type, gives
    // LOC.
    const QString iniciales = tipo == QLatin1String("E")   ? QStringLiteral("IMP")
                              : tipo == QLatin1String("C") ? QStringLiteral("CON")
                                                           : QStringLiteral("LOC");
    for (int b = 0; b < bodegas.RecordCount(); ++b) {
        const QString bodega = bodegas.valor(b, 0).str();
        // The number is per warehouse: the highest NUMERO of that warehouse plus one. For example,
        // a warehouse whose last movement is 41 gets 42, and a warehouse with no movements gets 1.
        const qint64 siguiente =
            ll.query(QStringLiteral("SELECT IFNULL(MAX(NUMERO), 0) + 1 FROM MovInv WHERE IDBODEGA = ?"), {bodega})
                .valor(0, 0)
                .entero();
        // NOTAS and IDUSUARIO are taken by name from the call's own parameters; the other values
        // are bound in order.
        ll.exec(QStringLiteral("INSERT INTO MovInv (IDBODEGA, NUMERO, TRANSACCION, INICIALES, NUMERO_OC, NOTAS, "
                               "IDUSUARIO, RESPONSABLE) VALUES (?, ?, ?, ?, ?, @NOTAS, @IDUSUARIO, ?)"),
                {bodega, siguiente, transaccion, iniciales, numero,
                 o.valor(0, QStringLiteral("USUARIO_AUTORIZA")).valor()});
        // Read right after the header insert, so that it is the new header's id and not the id of
        // a later insert.
        const qint64 mov = ll.ultimoId();
        // Copies the warehouse's free splits as detail lines, with article and presentation taken
        // from the order line. This must run before the UPDATE below, because it selects splits
        // with IDMOVIMIENTO IS NULL; run after it, it would copy nothing.
        ll.exec(QStringLiteral("INSERT INTO MovInvDet (IDMOVIMIENTO, IDSPLIT, IDSOURCE, IDARTICULO, IDPRESENTACION, "
                               "IDLOTE, CANTIDAD) SELECT ?, s.IDTABLA, s.IDSOURCE, d.IDARTICULO, d.IDPRESENTACION, "
                               "s.IDLOTE, s.CANTIDAD FROM ORDEN_COMPRA_LOTES s JOIN ORDEN_COMPRA_DET d ON "
                               "d.IDTABLA = s.IDSOURCE WHERE s.NUMERO = ? AND s.IDBODEGA = ? AND s.IDMOVIMIENTO "
                               "IS NULL ORDER BY s.IDSOURCE, s.IDTABLA"),
                {mov, numero, bodega});
        // Stamps the copied splits with the new movement. This is what keeps them out of the
        // pending quantity and out of later receipts.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_LOTES SET IDMOVIMIENTO = ? WHERE NUMERO = ? AND IDBODEGA = ? "
                               "AND IDMOVIMIENTO IS NULL"),
                {mov, numero, bodega});
    }
}

void RegistrarWmsIngresos() {
    // One split of a line: a quantity of it into a lot of its article and an
    // active warehouse, no more than is left to split.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("M"), [](Llamada& ll) {
        // IDSOURCE is the id (IDTABLA) of the ORDEN_COMPRA_DET line being split.
        const qint64 linea = ll.param(QStringLiteral("IDSOURCE")).toLongLong();
        const double cantidad = ll.num(QStringLiteral("CANTIDAD"));
        const Recordset l = ll.query(QString::fromLatin1(kPendiente), {linea});
        if (l.vacio()) return FilaError(QStringLiteral("LA LINEA DE LA ORDEN NO EXISTE"));
        // Example: ordered 10, received 4, unposted splits 3.5 gives a pending of 2.5. A split of
        // 2.50001 rounds to 2.5 and passes, while 2.6 is refused with "2.5000" in the message.
        const double pendiente = Redondo4(l.valor(0, QStringLiteral("PENDIENTE")).num());
        // Zero, negative, or anything that rounds to 0, such as 0.00004, is refused.
        if (Redondo4(cantidad) <= 0) return FilaError(QStringLiteral("LA CANTIDAD DEBE SER MAYOR A CERO"));
        if (Redondo4(cantidad) > pendiente)
            return FilaError(QStringLiteral("SOLO ESTAN PENDIENTES DE INGRESAR %1 UNIDADES").arg(pendiente, 0, 'f', 4));
        // Used only in the error text; the query reads the warehouse from the @IDBODEGA parameter.
        const QString bodega = ll.str(QStringLiteral("IDBODEGA"));
        // The call names no user: the window offers only the warehouses
        // the user may receive into ('27').
        if (ll.query(QStringLiteral("SELECT 1 FROM Bodegas WHERE IdBodega = @IDBODEGA AND Activo = 1")).vacio())
            return FilaError(QStringLiteral("LA BODEGA %1 NO EXISTE O NO ESTA ACTIVA").arg(bodega));
        // A lot id that does not exist is refused with the same message as a lot of another
        // article.
        if (ll.query(QStringLiteral("SELECT 1 FROM Lotes WHERE IdLote = @IDLOTE AND IdArticulo = ?"),
                     {l.valor(0, QStringLiteral("IDARTICULO")).str()})
                .vacio())
            return FilaError(QStringLiteral("EL LOTE NO CORRESPONDE AL ARTICULO DE LA LINEA"));
        // NUMERO comes from the line, not from the caller. The quantity is stored unrounded, and
        // IDMOVIMIENTO stays null, so the split counts as unposted until a receipt takes it.
        ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD) "
                               "VALUES (?, ?, @IDLOTE, @IDBODEGA, ?)"),
                {l.valor(0, QStringLiteral("NUMERO")).entero(), linea, cantidad});
        // An empty recordset is the success answer.
        return Recordset();
    });

    // The receipt of an order: one movement per warehouse of its splits. An
    // order whose receipt is recorded and not fully posted answers the same
    // movements and records nothing new.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("L"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("NUMERO")).toLongLong();
        const Recordset o = ll.query(
            QStringLiteral("SELECT o.OC, o.TIPO, o.ESTADO, o.LIBERADA, o.USUARIO_AUTORIZA, t.TIPOOC FROM ORDEN_COMPRA o "
                           "LEFT JOIN TIPOSOC t ON t.IDTIPOOC = o.TIPO WHERE o.NUMERO = ?"),
            {numero});
        // Error 1 means a refusal; error 2 (below) means there is nothing to receive.
        if (o.vacio()) return RespuestaIngreso(1, QStringLiteral("LA ORDEN NO EXISTE"));
        const Recordset abiertos =
            ll.query(QStringLiteral("SELECT 1 FROM MovInv WHERE NUMERO_OC = ? AND ESTADO = 'P'"), {numero});
        // This runs before the authorization checks, so a receipt already in progress is answered
        // even if the order's state has changed since.
        if (!abiertos.vacio()) return MovimientosDe(ll, numero);
        const QString oc = o.valor(0, QStringLiteral("OC")).str();
        // Both flags are compared case-insensitively: ESTADO must be A and LIBERADA must be S.
        if (o.valor(0, QStringLiteral("ESTADO")).str().toUpper() != QLatin1String("A") ||
            o.valor(0, QStringLiteral("LIBERADA")).str().toUpper() != QLatin1String("S"))
            return RespuestaIngreso(1, QStringLiteral("LA ORDEN %1 NO ESTA AUTORIZADA Y LIBERADA PARA INGRESO").arg(oc));
        // Counts lines that still have quantity not covered by receipts or free splits. Unlike
        // kPendiente, splits already in a movement are not subtracted. Because pending movements
        // returned earlier, any such movement is posted and its quantity is already in
        // CANTIDAD_RECIBIDA. For example, 10 ordered, 6 received and 4 in free splits gives 0 and
        // passes; with 3 in splits the line counts.
        const Recordset chk = ll.query(
            QStringLiteral("SELECT COUNT(*) AS CHK FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = ? AND ROUND(d.CANTIDAD - "
                           "IFNULL(d.CANTIDAD_RECIBIDA, 0) - IFNULL((SELECT SUM(s.CANTIDAD) FROM ORDEN_COMPRA_LOTES s "
                           "WHERE s.IDSOURCE = d.IDTABLA AND s.IDMOVIMIENTO IS NULL), 0), 4) > 0"),
            {numero});
        if (chk.valor(0, 0).entero() > 0)
            return RespuestaIngreso(1, QStringLiteral("LA ORDEN %1 TIENE PRODUCTO PENDIENTE DE ASIGNAR LOTE/BODEGA").arg(oc));
        const Recordset bodegas = ll.query(
            QStringLiteral("SELECT DISTINCT IDBODEGA FROM ORDEN_COMPRA_LOTES WHERE NUMERO = ? AND IDMOVIMIENTO IS NULL "
                           "ORDER BY IDBODEGA"),
            {numero});
        // Reached when every line is covered but no free split is left, for example an order
        // already received in full.
        if (bodegas.vacio())
            return RespuestaIngreso(2, QStringLiteral("LA ORDEN %1 NO TIENE PRODUCTO PENDIENTE DE INGRESAR").arg(oc));
        // Recomputes the warehouse list itself; the query above serves only as the emptiness
        // check.
        CrearMovimientosIngreso(ll, numero, o);
        ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT) VALUES (?, @IDUSUARIO, "
                               "GETDATE(), 'INGRESO A BODEGA REGISTRADO')"),
                {numero});
        // The answer holds the new pending movements together with any earlier posted ones of the
        // same order.
        return MovimientosDe(ll, numero);
    });

    // Posts one movement into the stock per warehouse, presentation and lot.
    RegistrarProcedimiento(QStringLiteral("ruxSetMovInvDet"), QString(), [](Llamada& ll) {
        // NUMERO matches either the movement's own number or its order's number. A warehouse
        // missing from Bodegas counts as open, and its id stands in for its name.
        const Recordset m = ll.query(QStringLiteral(
            "SELECT m.IDMOVIMIENTO, m.ESTADO, m.NUMERO_OC, m.NUMERO, m.IDBODEGA, IFNULL(b.CerradaIngresos, 0) AS CERRADA, "
            "IFNULL(b.Nombre, m.IDBODEGA) AS BODEGA FROM MovInv m LEFT JOIN Bodegas b ON b.IdBodega = m.IDBODEGA "
            "WHERE m.IDMOVIMIENTO = @IDMOVIMIENTO AND (m.NUMERO = @NUMERO OR m.NUMERO_OC = @NUMERO) "
            "AND m.IDBODEGA = @IDBODEGA"));
        // The checks run in order: movement, warehouse, order. The first missing one names the
        // error.
        if (m.vacio()) {
            // Says which of the three is unknown: the movement, the warehouse
            // or the order (neither the movement's number nor its order).
            if (ll.query(QStringLiteral("SELECT 1 FROM MovInv WHERE IDMOVIMIENTO = @IDMOVIMIENTO")).vacio())
                return RespuestaMovimiento(1, QStringLiteral("EL MOVIMIENTO NO EXISTE"));
            if (ll.query(QStringLiteral("SELECT 1 FROM Bodegas WHERE IdBodega = @IDBODEGA")).vacio())
                return RespuestaMovimiento(1, QStringLiteral("LA BODEGA %1 NO EXISTE").arg(ll.str(QStringLiteral("IDBODEGA"))));
            if (ll.query(QStringLiteral("SELECT 1 FROM MovInv WHERE IDMOVIMIENTO = @IDMOVIMIENTO AND "
                                        "(NUMERO = @NUMERO OR NUMERO_OC = @NUMERO)"))
                    .vacio())
                return RespuestaMovimiento(
                    1, QStringLiteral("LA ORDEN %1 NO CORRESPONDE AL MOVIMIENTO").arg(ll.str(QStringLiteral("NUMERO"))));
            // The movement, the warehouse and the order-to-movement match all exist, so the only
            // remaining cause is that the movement belongs to another warehouse.
            return RespuestaMovimiento(
                1, QStringLiteral("EL MOVIMIENTO NO ES DE LA BODEGA %1").arg(ll.str(QStringLiteral("IDBODEGA"))));
        }
        const QString numero = m.valor(0, QStringLiteral("NUMERO")).str();
        const QString bodega = m.valor(0, QStringLiteral("BODEGA")).str();
        const qint64 id = m.valor(0, QStringLiteral("IDMOVIMIENTO")).entero();
        // A repeated call answers 0 and posts nothing, so stock is never added twice.
        if (m.valor(0, QStringLiteral("ESTADO")).str().toUpper() == QLatin1String("A"))
            return RespuestaMovimiento(
                0, QStringLiteral("EL MOVIMIENTO %1 DE LA BODEGA %2 YA ESTABA OPERADO").arg(numero, bodega));
        // A warehouse closed for receipts refuses with error 1 before anything is written.
        if (m.valor(0, QStringLiteral("CERRADA")).entero() != 0)
            return RespuestaMovimiento(
                1, QStringLiteral("LA BODEGA %1 ESTA CERRADA PARA INGRESOS, EL MOVIMIENTO %2 NO FUE OPERADO")
                       .arg(bodega, numero));
        // Sums the detail per warehouse, article, presentation and lot, and adds the result to the
        // existing stock row or creates one. For example, detail rows of 5 and 3 of one lot add 8
        // to a stock of 10, giving 18. The conflict key does not include IdArticulo.
        ll.exec(QStringLiteral(
                    "INSERT INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad, Reservado) "
                    "SELECT m.IDBODEGA, d.IDARTICULO, d.IDPRESENTACION, d.IDLOTE, SUM(d.CANTIDAD), 0 FROM MovInvDet d "
                    "JOIN MovInv m ON m.IDMOVIMIENTO = d.IDMOVIMIENTO WHERE d.IDMOVIMIENTO = ? "
                    "GROUP BY m.IDBODEGA, d.IDARTICULO, d.IDPRESENTACION, d.IDLOTE "
                    "ON CONFLICT (IdBodega, IdPresentacion, IdLote) DO UPDATE SET Cantidad = ExistenciasLotes.Cantidad + excluded.Cantidad"),
                {id});
        // The IN filter limits the update to lines present in this movement. For any other line
        // the subquery sum would be NULL and turn CANTIDAD_RECIBIDA into NULL.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_DET SET CANTIDAD_RECIBIDA = IFNULL(CANTIDAD_RECIBIDA, 0) + "
                               "(SELECT SUM(d.CANTIDAD) FROM MovInvDet d WHERE d.IDMOVIMIENTO = ? AND d.IDSOURCE = "
                               "ORDEN_COMPRA_DET.IDTABLA) WHERE IDTABLA IN (SELECT IDSOURCE FROM MovInvDet WHERE "
                               "IDMOVIMIENTO = ?)"),
                {id, id});
        // Must run before the pending check below, or this movement would still count as pending
        // and the order would never close.
        ll.exec(QStringLiteral("UPDATE MovInv SET ESTADO = 'A', FECHA_APLICA = GETDATE() WHERE IDMOVIMIENTO = ?"), {id});
        const qint64 oc = m.valor(0, QStringLiteral("NUMERO_OC")).entero();
        // The order closes only when none of its movements is pending, and only from state A to F.
        // The log line has no user.
        if (ll.query(QStringLiteral("SELECT 1 FROM MovInv WHERE NUMERO_OC = ? AND ESTADO = 'P'"), {oc}).vacio()) {
            ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET ESTADO = 'F' WHERE NUMERO = ? AND ESTADO = 'A'"), {oc});
            ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT) SELECT NUMERO, NULL, "
                                   "GETDATE(), 'ORDEN RECIBIDA EN BODEGA (A -> F)' FROM ORDEN_COMPRA WHERE NUMERO = ?"),
                    {oc});
        }
        // Numero here is the movement's own number, and bodega is the warehouse name.
        return RespuestaMovimiento(
            0, QStringLiteral("MOVIMIENTO %1 DE LA BODEGA %2 OPERADO EXITOSAMENTE").arg(numero, bodega));
    });

    // Registers an order's check list in a WMS warehouse, numbered per
    // warehouse, for an operator or administrator of that warehouse.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("21"), [](Llamada& ll) {
        // Every answer has these three columns. IdChk is "Automatico" whenever no number was
        // assigned.
        const QStringList cols{QStringLiteral("IdChk"), QStringLiteral("Almacen"), QStringLiteral("Error")};
        // An order has at most one check list; an existing one is answered with its number and
        // warehouse plus an error text.
        const Recordset ya = ll.query(QStringLiteral(
            "SELECT c.IdChk, w.Almacen FROM ORDEN_COMPRA_CHECKLIST c JOIN WMSAlmacenes w ON w.IdAlmacen = c.IdAlmacen "
            "WHERE c.NUMERO = @Numero"));
        if (!ya.vacio())
            return Fila(cols, {ya.valor(0, 0).str(), ya.valor(0, 1).str(),
                               QStringLiteral("EL CHECK LIST DE LA ORDEN YA ESTA REGISTRADO")});
        if (ll.query(QStringLiteral("SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @Numero")).vacio())
            return Fila(cols, {QStringLiteral("Automatico"), QString(), QStringLiteral("LA ORDEN NO EXISTE")});
        const Recordset a = ll.query(QStringLiteral("SELECT Almacen, CORRELATIVO FROM WMSAlmacenes WHERE IdAlmacen = @IdAlmacen"));
        if (a.vacio()) return Fila(cols, {QStringLiteral("Automatico"), QString(), QStringLiteral("EL ALMACEN NO EXISTE")});
        const QString almacen = a.valor(0, 0).str();
        // The user must appear as an operator or as an administrator of that warehouse; either one
        // is enough.
        if (ll.query(QStringLiteral("SELECT 1 FROM WMSOperarios WHERE IdAlmacen = @IdAlmacen AND IdUsuario = @IdUsuario "
                                    "UNION SELECT 1 FROM WMSAdministradores WHERE IdAlmacen = @IdAlmacen AND "
                                    "IdUsuario = @IdUsuario"))
                .vacio())
            return Fila(cols, {QStringLiteral("Automatico"), almacen,
                               QStringLiteral("EL USUARIO %1 NO ES OPERADOR NI ADMINISTRADOR DEL ALMACEN %2")
                                   .arg(ll.str(QStringLiteral("IdUsuario")), almacen)});
        // CORRELATIVO holds the last number used in the warehouse. For example, 14 becomes 15,
        // which is stored back and given to the new check list.
        const qint64 chk = a.valor(0, 1).entero() + 1;
        ll.exec(QStringLiteral("UPDATE WMSAlmacenes SET CORRELATIVO = ? WHERE IdAlmacen = @IdAlmacen"), {chk});
        ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_CHECKLIST (NUMERO, IdAlmacen, IdChk, IdUsuario) "
                               "VALUES (@Numero, @IdAlmacen, ?, @IdUsuario)"),
                {chk});
        // An empty Error column is the success answer; the number is returned as text.
        return Fila(cols, {QString::number(chk), almacen, QString()});
    });
}

}  // namespace localserver
