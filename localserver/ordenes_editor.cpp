// Procedures of the order editor's family written in C++: adding and changing
// an order line, which check the order, the line and the values first.
#include "localserver/server.h"

namespace localserver {

namespace {

// The state of an order; empty when it does not exist.
QString EstadoOrden(Llamada& ll, qint64 numero) {
    const Recordset rs = ll.query(QStringLiteral("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = ?"), {numero});
    return rs.vacio() ? QString() : rs.valor(0, 0).str();
}

// The checks that a new line and a changed one share.
QString ValidarValores(Llamada& ll, qint64 numero) {
    const QString estado = EstadoOrden(ll, numero);
    if (estado.isEmpty()) return QStringLiteral("LA ORDEN NO EXISTE.");
    if (estado.compare(QLatin1String("P"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("SOLO SE PUEDEN MODIFICAR LAS LINEAS DE UNA ORDEN EN PROCESO.");
    if (!(ll.num(QStringLiteral("CANTIDAD")) > 0)) return QStringLiteral("LA CANTIDAD DEBE SER MAYOR A CERO");
    if (!(ll.num(QStringLiteral("PRECIO")) > 0)) return QStringLiteral("EL PRECIO DEBE SER MAYOR QUE CERO");
    return QString();
}

}  // namespace

void RegistrarOrdenesEditor() {
    // A new line: the article's presentation comes from the catalog.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("C"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("NUMERO")).toLongLong();
        const QString error = ValidarValores(ll, numero);
        if (!error.isEmpty()) return FilaError(error);
        // The Excel template sends no article: its presentation names it.
        const QString articulo = ll.str(QStringLiteral("IDARTICULO")).trimmed();
        const Recordset p = ll.query(
            QStringLiteral("SELECT p.IdPresentacion, p.IdArticulo, p.Descripcion, a.Descripcion AS Articulo "
                           "FROM Presentaciones p JOIN Articulos a ON a.IdArticulo = p.IdArticulo "
                           "WHERE p.IdPresentacion = ? AND (? = '' OR p.IdArticulo = ?)"),
            {ll.param(QStringLiteral("IDPRESENTACION")).toLongLong(), articulo, articulo});
        if (p.vacio()) return FilaError(QStringLiteral("LA PRESENTACION NO EXISTE PARA EL ARTICULO ") +
                                        ll.str(QStringLiteral("IDARTICULO")) + QLatin1Char('.'));
        ll.exec(QStringLiteral(
                    "INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CPROV, "
                    "DPROV, CANTIDAD, PRECIO, IDARANCEL, PARTIDA, IDUSUARIO) VALUES (?, ?, ?, ?, ?, @CODPROV, @DESCPROV, "
                    "@CANTIDAD, @PRECIO, IFNULL(@IdArancel, 0), @Partida, @IDUSUARIO)"),
                {numero, p.valor(0, QStringLiteral("IdArticulo")).str(), p.valor(0, QStringLiteral("IdPresentacion")).entero(),
                 p.valor(0, QStringLiteral("Articulo")).str(), p.valor(0, QStringLiteral("Descripcion")).str()});
        return FilaError(QString());
    });

    // A changed line: quantity, price, the supplier's code and description and
    // the tariff heading.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("D"), [](Llamada& ll) {
        const Recordset l = ll.query(QStringLiteral("SELECT NUMERO FROM ORDEN_COMPRA_DET WHERE IDTABLA = @IDTABLA"));
        if (l.vacio()) return FilaError(QStringLiteral("LA LINEA YA NO EXISTE EN LA ORDEN."));
        const QString error = ValidarValores(ll, l.valor(0, 0).entero());
        if (!error.isEmpty()) return FilaError(error);
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_DET SET CANTIDAD = @CANTIDAD, PRECIO = @PRECIO, CPROV = @CODPROV, "
                               "DPROV = @DESCPROV, IDARANCEL = IFNULL(@IdArancel, 0), PARTIDA = @Partida, "
                               "IDUSUARIO = @IDUSUARIO WHERE IDTABLA = @IDTABLA"));
        return FilaError(QString());
    });
}

}  // namespace localserver
