// Procedures of the local purchases family written in C++: the supplier
// invoice of an order, the local receipt, the pre-costing, the final prices,
// the validation, the rejection back to the receipt, and the numbered charge
// of the bonded warehouse. The rules are written beside the family in
// localserver/families/wms_locales.sql.
#include <QDate>
#include <cmath>

#include "localserver/wms_ingresos.h"

namespace localserver {

namespace {

// Rounds to the given decimals. For example, Redondear(2.345678, 4) gives 23456.78, then 23457,
// then 2.3457. Costs use 4 decimals and prices use 2.
double Redondear(double v, int decimales) {
    const double f = std::pow(10.0, decimales);
    return std::round(v * f) / f;
}

// Two-column answer. ERROR 0 means done, 1 refused, and 2 means the order is already past this
// step.
Recordset ErrorYDescripcion(int error, const QString& descripcion) {
    return Fila({QStringLiteral("ERROR"), QStringLiteral("ERRDESC")}, {error, descripcion});
}

// Excludes rates dated after today (local time). Dated rates come before undated ones, latest date
// first, and ties go to the highest IdTabla.
const char* const kTasaVigente =
    "SELECT t.Tasa FROM BancosTasas t WHERE t.IdMoneda = ? AND (t.Fecha IS NULL OR date(t.Fecha) <= "
    "date('now', 'localtime')) ORDER BY t.Fecha IS NULL, t.Fecha DESC, t.IdTabla DESC LIMIT 1";

// The rate of a currency: 1 for the local currency, else the latest bank
// rate up to today (a standing one last), 0 when there is none.
double TasaMoneda(Llamada& ll, const QString& moneda) {
    // The local currency is compared case-insensitively. Without a SYSDATA row, the bank rate is
    // looked up even for it.
    const Recordset local = ll.query(QStringLiteral("SELECT MONEDA_VENTA FROM SYSDATA LIMIT 1"));
    if (!local.vacio() && local.valor(0, 0).str().compare(moneda, Qt::CaseInsensitive) == 0) return 1.0;
    const Recordset t = ll.query(QString::fromLatin1(kTasaVigente), {moneda});
    // 0 means no rate; callers treat any rate of 0 or below as a failure.
    return t.vacio() ? 0.0 : t.valor(0, 0).num();
}

// The factor of the price columns: 1 at installation 23, else the USD rate.
double FactorPrecios(Llamada& ll) {
    // A null IdCliente reads as 0, so it falls to the USD rate.
    const Recordset c = ll.query(QStringLiteral("SELECT IFNULL(IdCliente, 0) FROM SYSDATA LIMIT 1"));
    if (!c.vacio() && c.valor(0, 0).entero() == 23) return 1.0;
    return TasaMoneda(ll, QStringLiteral("USD"));
}

// A null VALIDACION reads as an empty string, so it equals neither P nor V. The LEFT JOIN keeps
// orders whose type has no TIPOSOC row, with TIPOOC null.
Recordset Orden(Llamada& ll, qint64 numero) {
    return ll.query(QStringLiteral("SELECT o.OC, o.TIPO, o.ESTADO, o.LIBERADA, o.IDPROVEEDOR, o.IDMONEDA, o.IVA, "
                                   "o.USUARIO_AUTORIZA, o.NumeroFactura, IFNULL(o.VALIDACION, '') AS VALIDACION, "
                                   "t.TIPOOC FROM ORDEN_COMPRA o LEFT JOIN TIPOSOC t ON t.IDTIPOOC = o.TIPO "
                                   "WHERE o.NUMERO = ?"),
                    {numero});
}

// The user comes from the call's @IdUsuario parameter.
void Bitacora(Llamada& ll, qint64 numero, const QString& texto) {
    ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT) VALUES (?, @IdUsuario, "
                           "GETDATE(), ?)"),
            {numero, texto});
}

// Pre-costs the lines of a local order awaiting validation; a final price
// already stored is kept. False when the order's rate is 0.
bool Precostear(Llamada& ll, qint64 numero) {
    const Recordset o = Orden(ll, numero);
    // Only orders pending validation (P) are pre-costed; a missing order also returns false.
    if (o.vacio() || o.valor(0, QStringLiteral("VALIDACION")).str().toUpper() != QLatin1String("P")) return false;
    const double tasa = TasaMoneda(ll, o.valor(0, QStringLiteral("IDMONEDA")).str());
    if (tasa <= 0) return false;
    const Recordset sys = ll.query(QStringLiteral("SELECT IFNULL(IVA, 0) FROM SYSDATA LIMIT 1"));
    // IVA is stored as a percent: 12 becomes 0.12. The margin below is read the same way, and a
    // missing row gives 0.
    const double iva = sys.vacio() ? 0.0 : sys.valor(0, 0).num() / 100.0;
    const Recordset mg = ll.query(QStringLiteral("SELECT Valor FROM Parametros WHERE Parametro = 'MargenPrecosteo'"));
    const double margen = mg.vacio() ? 0.0 : mg.valor(0, 0).num() / 100.0;
    // IVA S means the order's prices include tax, which is then taken out of the purchase cost.
    const bool conIva = o.valor(0, QStringLiteral("IVA")).str().toUpper() == QLatin1String("S");

    // UNIDADES is the article's stock over all warehouses and presentations, in base units through
    // each presentation's factor (1 when missing).
    const Recordset lineas = ll.query(
        QStringLiteral("SELECT d.IDTABLA, d.IDARTICULO, d.CANTIDAD, d.PRECIO, IFNULL(p.Factor, 1) AS FACTOR, "
                       "IFNULL(p.PrecioVenta, 0) AS PRECIOVENTA, IFNULL(a.CostoActual, 0) AS COSTO, "
                       "IFNULL((SELECT SUM(e.Cantidad * IFNULL(x.Factor, 1)) FROM ExistenciasLotes e "
                       "LEFT JOIN Presentaciones x ON x.IdPresentacion = e.IdPresentacion "
                       "WHERE e.IdArticulo = d.IDARTICULO), 0) AS UNIDADES "
                       "FROM ORDEN_COMPRA_DET d LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION "
                       "LEFT JOIN Articulos a ON a.IdArticulo = d.IDARTICULO WHERE d.NUMERO = ? ORDER BY d.IDTABLA"),
        {numero});
    for (int r = 0; r < lineas.RecordCount(); ++r) {
        // A factor of zero, negative or missing falls back to 1, which avoids a division by zero
        // below.
        const double factor = lineas.valor(r, QStringLiteral("FACTOR")).num() > 0 ? lineas.valor(r, QStringLiteral("FACTOR")).num() : 1.0;
        const double cantidad = lineas.valor(r, QStringLiteral("CANTIDAD")).num();
        // Stock is converted into the line's presentation; negative stock counts as 0.
        const double existencia = std::max(0.0, lineas.valor(r, QStringLiteral("UNIDADES")).num() / factor);
        // Current cost is per base unit, so multiplying by the factor gives the cost of one
        // presentation.
        const double cA = Redondear(lineas.valor(r, QStringLiteral("COSTO")).num() * factor, 4);
        // Converts the purchase price into local currency and removes the tax when the price
        // includes it.
        const double cC = Redondear(lineas.valor(r, QStringLiteral("PRECIO")).num() * tasa / (conIva ? 1.0 + iva : 1.0), 4);
        const double peso = existencia + cantidad;
        // Weighted average cost. For example, 20 in stock at 5 and 10 bought at 8 gives (100 + 80)
        // / 30 = 6. With no stock and no quantity it is the purchase cost.
        const double cP = Redondear(peso > 0 ? (existencia * cA + cantidad * cC) / peso : cC, 4);
        // Sale price: cost plus margin, plus tax. For example, 6 × 1.30 × 1.12 = 8.736, which
        // rounds to 8.74.
        const double pS = Redondear(cP * (1.0 + margen) * (1.0 + iva), 2);
        // Repeated pre-costing overwrites everything except P_F. A final price already set is
        // kept; otherwise P_F starts equal to the suggested price P_S. P_A records the current
        // sale price.
        ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_PRECOSTEO (IDTABLA, NUMERO, Existencia, C_A, C_C, C_P, P_A, P_S, "
                               "P_F, IdUsuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, @IdUsuario) ON CONFLICT (IDTABLA) DO "
                               "UPDATE SET Existencia = excluded.Existencia, C_A = excluded.C_A, C_C = excluded.C_C, "
                               "C_P = excluded.C_P, P_A = excluded.P_A, P_S = excluded.P_S, "
                               "P_F = IFNULL(ORDEN_COMPRA_PRECOSTEO.P_F, excluded.P_F), Fecha = GETDATE()"),
                {lineas.valor(r, QStringLiteral("IDTABLA")).entero(), numero, Redondear(existencia, 4), cA, cC, cP,
                 lineas.valor(r, QStringLiteral("PRECIOVENTA")).num(), pS, pS});
    }
    // Also true for an order with no lines.
    return true;
}

}  // namespace

void RegistrarWmsLocales() {
    // The supplier invoice of an order: one per order, replaced when sent
    // again; the same supplier's invoice on another order is refused.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("17"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("Numero")).toLongLong();
        const Recordset o = Orden(ll, numero);
        if (o.vacio()) return FilaError(QStringLiteral("LA ORDEN NO EXISTE"));
        const QString oc = o.valor(0, QStringLiteral("OC")).str();
        // Only a validated order refuses. Otherwise a new invoice replaces the old one.
        if (o.valor(0, QStringLiteral("VALIDACION")).str().toUpper() == QLatin1String("V"))
            return FilaError(QStringLiteral("LA ORDEN %1 YA FUE VALIDADA, SU FACTURA NO PUEDE CAMBIARSE").arg(oc));
        const qint64 factura = ll.param(QStringLiteral("NumeroFactura")).toLongLong();
        // A missing or non-numeric number converts to 0 and is refused here.
        if (factura <= 0) return FilaError(QStringLiteral("EL NUMERO DE FACTURA NO PUEDE SER CERO"));
        // Only the first ten characters are read as an ISO date, so a date-time keeps just its
        // date.
        const QDate fecha = QDate::fromString(ll.str(QStringLiteral("FechaFactura")).left(10), Qt::ISODate);
        if (!fecha.isValid()) return FilaError(QStringLiteral("LA FECHA DE LA FACTURA NO ES VALIDA"));
        const QString serie = ll.str(QStringLiteral("SerieFactura")).trimmed();
        // A null series counts as empty and series compare case-insensitively, so the same number
        // from the same supplier with series "a" and "A" is a duplicate.
        const Recordset otra = ll.query(
            QStringLiteral("SELECT OC FROM ORDEN_COMPRA WHERE NUMERO <> ? AND IDPROVEEDOR = ? AND NumeroFactura = ? "
                           "AND IFNULL(SerieFactura, '') = ? COLLATE NOCASE"),
            {numero, o.valor(0, QStringLiteral("IDPROVEEDOR")).valor(), factura, serie});
        // simplified() collapses the double space left when the series is empty.
        if (!otra.vacio())
            return FilaError(QStringLiteral("LA FACTURA %1 %2 DEL PROVEEDOR YA ESTA REGISTRADA EN LA ORDEN %3")
                             .arg(serie, QString::number(factura), otra.valor(0, 0).str())
                             .simplified());
        QVariant vence;
        // Due date is optional and must not fall before the issue date. When absent, the stored
        // due date becomes null.
        if (ll.tiene(QStringLiteral("Vence"))) {
            const QDate v = QDate::fromString(ll.str(QStringLiteral("Vence")).left(10), Qt::ISODate);
            if (!v.isValid() || v < fecha)
                return FilaError(QStringLiteral("LA FECHA DE VENCIMIENTO DEBE SER MAYOR O IGUAL A LA DE EMISION"));
            vence = v.toString(Qt::ISODate);
        }
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET SerieFactura = ?, NumeroFactura = ?, FechaFactura = ?, "
                               "IdDocGasto = @IdDocGasto, VenceFactura = ?, UsuarioFactura = @IdUsuario WHERE NUMERO = ?"),
                {serie, factura, fecha.toString(Qt::ISODate), vence, numero});
        // The error row carries an empty text on success.
        return FilaError(QString());
    });

    // The local receipt: a local order gets the movements of its splits, not
    // posted, and waits for validation; an invoice-only order is received.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("18"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("NUMERO")).toLongLong();
        const Recordset o = Orden(ll, numero);
        if (o.vacio()) return ErrorYDescripcion(1, QStringLiteral("LA ORDEN NO EXISTE"));
        const QString oc = o.valor(0, QStringLiteral("OC")).str();
        const QString tipo = o.valor(0, QStringLiteral("TIPO")).str().toUpper();
        const QString validacion = o.valor(0, QStringLiteral("VALIDACION")).str().toUpper();
        // Error 2 marks orders already past the receipt, as opposed to refusals.
        if (validacion == QLatin1String("P"))
            return ErrorYDescripcion(2, QStringLiteral("LA ORDEN %1 YA ESTA PENDIENTE DE VALIDACION").arg(oc));
        if (validacion == QLatin1String("V") || o.valor(0, QStringLiteral("ESTADO")).str().toUpper() == QLatin1String("F"))
            return ErrorYDescripcion(2, QStringLiteral("LA ORDEN %1 YA FUE INGRESADA").arg(oc));
        if (tipo != QLatin1String("L") && tipo != QLatin1String("C"))
            return ErrorYDescripcion(1, QStringLiteral("LA ORDEN %1 NO ES UNA COMPRA LOCAL").arg(oc));
        if (o.valor(0, QStringLiteral("ESTADO")).str().toUpper() != QLatin1String("A") ||
            o.valor(0, QStringLiteral("LIBERADA")).str().toUpper() != QLatin1String("S"))
            return ErrorYDescripcion(1, QStringLiteral("LA ORDEN %1 NO ESTA AUTORIZADA Y LIBERADA PARA INGRESO").arg(oc));
        // The invoice must have been recorded first with procedure 17.
        if (o.valor(0, QStringLiteral("NumeroFactura")).esNulo())
            return ErrorYDescripcion(1, QStringLiteral("LA ORDEN %1 NO TIENE FACTURA REGISTRADA").arg(oc));
        // Type C orders create no movements and skip validation: every line is marked fully
        // received and the order closes at once.
        if (tipo == QLatin1String("C")) {
            ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_DET SET CANTIDAD_RECIBIDA = CANTIDAD WHERE NUMERO = ?"), {numero});
            ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET ESTADO = 'F' WHERE NUMERO = ?"), {numero});
            Bitacora(ll, numero, QStringLiteral("FACTURA REGISTRADA, ORDEN RECIBIDA (A -> F)"));
            return ErrorYDescripcion(0, QString());
        }
        // Same coverage check as the general receipt: every line must be fully received or
        // assigned to free splits.
        const Recordset chk = ll.query(
            QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = ? AND ROUND(d.CANTIDAD - "
                           "IFNULL(d.CANTIDAD_RECIBIDA, 0) - IFNULL((SELECT SUM(s.CANTIDAD) FROM ORDEN_COMPRA_LOTES s "
                           "WHERE s.IDSOURCE = d.IDTABLA AND s.IDMOVIMIENTO IS NULL), 0), 4) > 0"),
            {numero});
        if (chk.valor(0, 0).entero() > 0)
            return ErrorYDescripcion(1, QStringLiteral("LA ORDEN %1 TIENE PRODUCTO PENDIENTE DE ASIGNAR LOTE/BODEGA").arg(oc));
        // The movements stay pending (P) and are posted one by one through ruxSetMovInvDet.
        CrearMovimientosIngreso(ll, numero, o);
        // P blocks a second receipt here and is what rejection, pre-costing, final prices and
        // validation require.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET VALIDACION = 'P' WHERE NUMERO = ?"), {numero});
        Bitacora(ll, numero, QStringLiteral("INGRESO LOCAL REGISTRADO, PENDIENTE DE VALIDACION"));
        return ErrorYDescripcion(0, QString());
    });

    // Sends a pending order back to the receipt: its movements not posted
    // are deleted, its splits free again, its invoice kept.
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("20"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("Numero")).toLongLong();
        const Recordset o = Orden(ll, numero);
        if (o.vacio()) return FilaError(QStringLiteral("LA ORDEN NO EXISTE"));
        const QString oc = o.valor(0, QStringLiteral("OC")).str();
        const QString validacion = o.valor(0, QStringLiteral("VALIDACION")).str().toUpper();
        if (validacion == QLatin1String("V"))
            return FilaError(QStringLiteral("LA ORDEN %1 YA FUE VALIDADA, NO PUEDE RECHAZARSE").arg(oc));
        if (validacion != QLatin1String("P"))
            return FilaError(QStringLiteral("LA ORDEN %1 NO ESTA PENDIENTE DE VALIDACION").arg(oc));
        // Frees the splits while the pending movements still exist for the subquery to find.
        // Deleting the headers first would leave the splits pointing at deleted ids.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_LOTES SET IDMOVIMIENTO = NULL WHERE NUMERO = ? AND IDMOVIMIENTO IN "
                               "(SELECT IDMOVIMIENTO FROM MovInv WHERE NUMERO_OC = ? AND ESTADO = 'P')"),
                {numero, numero});
        // Details go before headers, since their subquery also selects through MovInv.
        ll.exec(QStringLiteral("DELETE FROM MovInvDet WHERE IDMOVIMIENTO IN (SELECT IDMOVIMIENTO FROM MovInv WHERE "
                               "NUMERO_OC = ? AND ESTADO = 'P')"),
                {numero});
        ll.exec(QStringLiteral("DELETE FROM MovInv WHERE NUMERO_OC = ? AND ESTADO = 'P'"), {numero});
        // Clearing the state lets the receipt (18) run again; the invoice fields are left as they
        // are.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET VALIDACION = NULL WHERE NUMERO = ?"), {numero});
        Bitacora(ll, numero, QStringLiteral("ORDEN RECHAZADA EN VALIDACION, DEVUELTA AL INGRESO"));
        return FilaError(QString());
    });

    // Pre-costing of a local order awaiting validation.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("04"), [](Llamada& ll) {
        // The result of Precostear is ignored; the answer is empty either way.
        Precostear(ll, ll.param(QStringLiteral("Numero")).toLongLong());
        return Recordset();
    });

    // The final sale price of one line, in the price currency.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("05"), [](Llamada& ll) {
        // 0 means no USD rate, and nothing is written. For example, with a factor of 7.8, a price
        // of 10 becomes 78.00.
        const double factor = FactorPrecios(ll);
        if (factor <= 0) return Recordset();
        // Applies only to lines of orders pending validation; the line id comes from the @IdTabla
        // parameter.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_PRECOSTEO SET P_F = ?, Fecha = GETDATE() WHERE IDTABLA = @IdTabla "
                               "AND NUMERO IN (SELECT NUMERO FROM ORDEN_COMPRA WHERE VALIDACION = 'P')"),
                {Redondear(ll.num(QStringLiteral("Precio")) * factor, 2)});
        return Recordset();
    });

    // Validation: the average costs into the articles, the final prices into
    // the presentations; once.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("06"), [](Llamada& ll) {
        const qint64 numero = ll.param(QStringLiteral("Numero")).toLongLong();
        const Recordset falta = ll.query(
            QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = ? AND NOT EXISTS "
                           "(SELECT 1 FROM ORDEN_COMPRA_PRECOSTEO c WHERE c.IDTABLA = d.IDTABLA)"),
            {numero});
        // Pre-costs only when some line lacks a pre-costing row; if that fails, nothing is
        // validated.
        if (falta.valor(0, 0).entero() > 0 && !Precostear(ll, numero)) return Recordset();
        // Re-reads the state so that an order already validated (V) is not applied twice.
        if (Orden(ll, numero).valor(0, QStringLiteral("VALIDACION")).str().toUpper() != QLatin1String("P"))
            return Recordset();
        // Stores cost per base unit: C_P divided by the factor, with a null or zero factor read as
        // 1. For example, 24 / 12 = 2. When an article appears on several lines, the line with the
        // highest IDTABLA wins.
        ll.exec(QStringLiteral("UPDATE Articulos SET CostoActual = (SELECT ROUND(c.C_P / IFNULL(NULLIF(p.Factor, 0), 1), 4) "
                               "FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA_PRECOSTEO c ON c.IDTABLA = d.IDTABLA "
                               "LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION WHERE d.NUMERO = ? "
                               "AND d.IDARTICULO = Articulos.IdArticulo ORDER BY d.IDTABLA DESC LIMIT 1) "
                               "WHERE IdArticulo IN (SELECT IDARTICULO FROM ORDEN_COMPRA_DET WHERE NUMERO = ?)"),
                {numero, numero});
        // Only presentations that have a non-null P_F are updated, so the others keep their price.
        // Again the highest IDTABLA wins.
        ll.exec(QStringLiteral("UPDATE Presentaciones SET PrecioVenta = (SELECT c.P_F FROM ORDEN_COMPRA_DET d "
                               "JOIN ORDEN_COMPRA_PRECOSTEO c ON c.IDTABLA = d.IDTABLA WHERE d.NUMERO = ? AND "
                               "d.IDPRESENTACION = Presentaciones.IdPresentacion ORDER BY d.IDTABLA DESC LIMIT 1) "
                               "WHERE IdPresentacion IN (SELECT d.IDPRESENTACION FROM ORDEN_COMPRA_DET d JOIN "
                               "ORDEN_COMPRA_PRECOSTEO c ON c.IDTABLA = d.IDTABLA WHERE d.NUMERO = ? AND c.P_F IS NOT NULL)"),
                {numero, numero});
        // V stops any change to the invoice, rejection and a new receipt.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET VALIDACION = 'V', UsuarioValida = @IdUsuario, FechaValida = "
                               "GETDATE() WHERE NUMERO = ?"),
                {numero});
        Bitacora(ll, numero, QStringLiteral("ORDEN LOCAL VALIDADA, PRECOSTEO APLICADO"));
        return Recordset();
    });

    // A numbered charge on bonded stock.
    RegistrarProcedimiento(QStringLiteral("ruxSetMovFiscal"), QStringLiteral("01"), [](Llamada& ll) {
        const QStringList cols{QStringLiteral("Correlativo"), QStringLiteral("Error")};
        // Checks run in order (description, amount, rate); the first failure answers with
        // Correlativo 0.
        if (ll.str(QStringLiteral("Descripcion")).trimmed().isEmpty())
            return Fila(cols, {0, QStringLiteral("La descripcion es obligatoria")});
        if (ll.num(QStringLiteral("Monto")) <= 0) return Fila(cols, {0, QStringLiteral("El monto debe ser mayor que cero")});
        if (ll.num(QStringLiteral("Tasa")) <= 0) return Fila(cols, {0, QStringLiteral("Ingrese una tasa valida")});
        ll.exec(QStringLiteral("INSERT INTO MovFiscal (Descripcion, Monto, Tasa, IdUsuario) VALUES (@Descripcion, @Monto, "
                               "@Tasa, @IdUsuario)"));
        // The new row's id is returned as the charge number.
        return Fila(cols, {ll.ultimoId(), QString()});
    });
}

}  // namespace localserver
