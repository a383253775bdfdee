// Procedures of the order query family written in C++: recording a purchase
// status (only one the history offers next), the invoices of the group's
// central companies (one procedure whose option travels in @Modulo), adding
// an imported line to an order, and receiving an intercompany invoice.
#include "localserver/server.h"

namespace localserver {

namespace {

// A line of an order from an article's presentation; false when the
// presentation does not exist.
bool AgregarLinea(Llamada& ll, qint64 numero, const QString& articulo, qint64 presentacion, double cantidad,
                  double precio, const QString& usuario) {
    // The presentation must exist and, when an article is given, belong to it. An empty article
    // accepts a presentation of any article. The article's and the presentation's descriptions are
    // copied into the line as they stand now.
    const Recordset p = ll.query(
        QStringLiteral("SELECT p.IdArticulo, p.Descripcion, a.Descripcion AS Articulo FROM Presentaciones p "
                       "JOIN Articulos a ON a.IdArticulo = p.IdArticulo WHERE p.IdPresentacion = ? "
                       "AND (? = '' OR p.IdArticulo = ?)"),
        {presentacion, articulo, articulo});
    // Nothing is written for a missing presentation.
    if (p.vacio()) return false;
    // Every caller in this file passes an empty user.
    ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, "
                           "CANTIDAD, PRECIO, IDUSUARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {numero, p.valor(0, QStringLiteral("IdArticulo")).str(), presentacion,
             p.valor(0, QStringLiteral("Articulo")).str(), p.valor(0, QStringLiteral("Descripcion")).str(), cantidad,
             precio, usuario});
    return true;
}

}  // namespace

void RegistrarOrdenesConsulta() {
    // A status is recorded only when it is among those the order may take now.
    RegistrarProcedimiento(QStringLiteral("ruxSetStatusCompra"), QStringLiteral("D"), [](Llamada& ll) {
        // Offered only when the status is active and its VALOR exceeds that of the order's latest
        // recorded status (by FECHA, then IDTABLA). With no history the floor is the lowest 32-bit
        // integer, so any active status passes. Last value 20: 30 is recorded; 20 again or 10 is
        // not.
        const Recordset ofrecidos = ll.query(QStringLiteral(
            "SELECT s.IDSTATUS FROM StatusCompra s WHERE s.ACTIVO = 1 AND s.IDSTATUS = @IDSTATUS AND s.VALOR > "
            "IFNULL((SELECT c.VALOR FROM ORDEN_COMPRA_STATUS h JOIN StatusCompra c ON c.IDSTATUS = h.IDSTATUS "
            "WHERE h.NUMERO = @NUMERO ORDER BY h.FECHA DESC, h.IDTABLA DESC LIMIT 1), -2147483648)"));
        const bool existe = !ll.query(QStringLiteral("SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @NUMERO")).vacio();
        // Refusal and success both answer an empty recordset, so the caller cannot tell them
        // apart.
        if (ofrecidos.vacio() || !existe) return Recordset();
        ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IDSTATUS, IDUSUARIO, FECHA, OBSERVACIONES) "
                               "VALUES (@NUMERO, @IDSTATUS, @IDUSUARIO, GETDATE(), @OBSERVACIONES)"));
        return Recordset();
    });

    // Central invoices: '01' lists, '02' gives the lines, '03' imports the
    // whole invoice into an order with its destination warehouse.
    RegistrarProcedimiento(QStringLiteral("ruxGetB2B"), QString(), [](Llamada& ll) {
        // The choice travels in @Modulo, not in the call's option.
        const QString modulo = ll.str(QStringLiteral("Modulo")).trimmed();
        // date() compares by day, so a time part in Fecha or in the bounds does not drop the last
        // day.
        if (modulo == QLatin1String("01"))
            return ll.query(QStringLiteral(
                "SELECT Serie, Numero, Fecha, Total FROM B2BFacturas WHERE IdEmpresa = @IdEmpresa "
                "AND date(Fecha) >= date(@FInicial) AND date(Fecha) <= date(@FFinal) AND IdMoneda = @IdMoneda "
                "ORDER BY Fecha, Serie, Numero"));
        if (modulo == QLatin1String("02"))
            return ll.query(QStringLiteral(
                "SELECT IdArticulo, IdPresentacion, Cantidad, Precio_Final FROM B2BFacturasDet "
                "WHERE IdEmpresa = @IdEmpresa AND Serie = @Serie AND Numero = @Numero ORDER BY IdLinea"));
        if (modulo == QLatin1String("03")) {
            const qint64 oc = ll.param(QStringLiteral("IdOC")).toLongLong();
            const Recordset lineas = ll.query(QStringLiteral(
                "SELECT IdArticulo, IdPresentacion, Cantidad, Precio_Final FROM B2BFacturasDet "
                "WHERE IdEmpresa = @IdEmpresa AND Serie = @Serie AND Numero = @Numero ORDER BY IdLinea"));
            // Nothing is imported when the invoice has no lines or the order does not exist.
            if (lineas.vacio() || ll.query(QStringLiteral("SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @IdOC")).vacio())
                return Recordset();
            // The result of AgregarLinea is not checked: a line whose presentation is missing is
            // left out and the others are still added.
            for (int r = 0; r < lineas.RecordCount(); ++r)
                AgregarLinea(ll, oc, lineas.valor(r, QStringLiteral("IdArticulo")).str(),
                             lineas.valor(r, QStringLiteral("IdPresentacion")).entero(),
                             lineas.valor(r, QStringLiteral("Cantidad")).num(),
                             lineas.valor(r, QStringLiteral("Precio_Final")).num(), QString());
            // The invoice is marked with the order and warehouse even when some lines were left
            // out.
            ll.exec(QStringLiteral("UPDATE B2BFacturas SET IdOC = @IdOC, IdBodega = @IdBodega, FechaImporta = GETDATE() "
                                   "WHERE IdEmpresa = @IdEmpresa AND Serie = @Serie AND Numero = @Numero"));
            return Recordset();
        }
        // Any other module raises an error instead of an empty answer.
        throw orv::DbError(QStringLiteral("El procedimiento 'ruxGetB2B' no tiene el modulo '%1'.").arg(modulo));
    });

    // An imported line added to an order.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("15"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("NUMERO")).toLongLong();
        // A missing order answers empty and writes nothing.
        if (ll.query(QStringLiteral("SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = ?"), {numero}).vacio()) return Recordset();
        // An empty or blank article accepts the presentation of any article.
        AgregarLinea(ll, numero, ll.str(QStringLiteral("IDARTICULO")).trimmed(),
                     ll.param(QStringLiteral("IDPRESENTACION")).toLongLong(), ll.num(QStringLiteral("CANTIDAD")),
                     ll.num(QStringLiteral("PRECIO")), QString());
        return Recordset();
    });

    // Receipt of an intercompany invoice: once, into a warehouse of the user.
    RegistrarProcedimiento(QStringLiteral("ruxSetInterC"), QStringLiteral("01"), [](Llamada& ll) {
        const Recordset f = ll.query(QStringLiteral(
            "SELECT IdBodegaIC, IdUsuarioIngresa, Activa, Firmada FROM InterCFacturas WHERE SeriePed = @Serie AND NumeroPed = @Numero"));
        if (f.vacio()) return FilaError(QStringLiteral("LA FACTURA NO EXISTE."));
        // A set receiver means the invoice was already taken in; the message names who did it.
        if (!f.valor(0, QStringLiteral("IdUsuarioIngresa")).esNulo())
            return FilaError(QStringLiteral("LA FACTURA YA FUE INGRESADA POR ") + f.valor(0, QStringLiteral("IdUsuarioIngresa")).str() +
                             QLatin1Char('.'));
        // Both flags must be exactly 1.
        if (f.valor(0, QStringLiteral("Activa")).entero() != 1 || f.valor(0, QStringLiteral("Firmada")).entero() != 1)
            return FilaError(QStringLiteral("LA FACTURA NO ESTA ACTIVA O NO TIENE FIRMA ELECTRONICA."));
        // The user must have access to the invoice's own intercompany warehouse.
        if (ll.query(QStringLiteral("SELECT 1 FROM UsuariosBodegas WHERE IdUsuario = @IdUsuario AND IdBodega = ?"),
                     {f.valor(0, QStringLiteral("IdBodegaIC")).str()})
                .vacio())
            return FilaError(QStringLiteral("NO TIENE ACCESO A LA BODEGA ") + f.valor(0, QStringLiteral("IdBodegaIC")).str() +
                             QLatin1Char('.'));
        // Setting the receiver makes every later call for this invoice stop at the
        // already-received check.
        ll.exec(QStringLiteral("UPDATE InterCFacturas SET IdUsuarioIngresa = @IdUsuario, FechaIngresa = GETDATE() "
                               "WHERE SeriePed = @Serie AND NumeroPed = @Numero"));
        // An empty message is the success answer.
        return FilaError(QString());
    });
}

}  // namespace localserver
