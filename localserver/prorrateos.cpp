// Procedures of the apportionment family written in C++ (the rest is SQL in
// families/prorrateos.sql): the spreading of the expenses over the lines and
// the lines' new costs, option 'H' of ruxSetProrrateos, in one pass: the
// lines and the expenses are read once, the parts computed in memory and
// each line written once.
#include "localserver/prorrateos.h"

#include <cmath>

#include "localserver/server.h"

namespace localserver {

qint64 Centavos(double monto) { return std::llround(monto * 100.0); }

namespace {

double suma(const QVector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// The shares of the lines in a base, worked out once for every expense
// spread on it: the base (or its fallbacks), its total and its largest line.
class Reparto {
public:
    Reparto(const QVector<double>& base, const QVector<double>& alterno) : m_n(int(base.size())) {
        const QVector<double>* b = &base;
        double total = suma(base);
        if (total == 0 && alterno.size() == base.size()) {
            b = &alterno;
            total = suma(alterno);
        }
        m_iguales = total == 0;
        if (m_iguales) return;
        m_cuotas.resize(m_n);
        for (int i = 0; i < m_n; ++i) {
            m_cuotas[i] = (*b)[i] / total;
            if (std::fabs((*b)[i]) > std::fabs((*b)[m_mayor])) m_mayor = i;
        }
    }

    // Adds the parts of an amount of cents to `destino`, one per line.
    void sumar(qint64 centavos, QVector<qint64>& destino) const {
        if (m_n == 0 || centavos == 0) return;
        qint64 repartido = 0;
        if (m_iguales) {
            const qint64 cada = centavos / m_n;
            for (int i = 0; i < m_n; ++i) destino[i] += cada;
            repartido = cada * m_n;
        } else {
            const double c = double(centavos);
            for (int i = 0; i < m_n; ++i) {
                const double x = c * m_cuotas[i];
                const qint64 parte = x >= 0 ? qint64(x + 0.5) : -qint64(0.5 - x);
                destino[i] += parte;
                repartido += parte;
            }
        }
        destino[m_mayor] += centavos - repartido;
    }

private:
    int m_n;
    int m_mayor = 0;
    bool m_iguales = false;
    QVector<double> m_cuotas;
};

// The price rows of the lines: one per presentation of each line's article.
// The costs follow the line's unit costs (per unit of the article, times the
// presentation's factor); the current price is the presentation's sale
// price; the previous price is the current one, as no sale prices are
// recorded here; the suggested price is the average cost with the
// pre-costing margin and the VAT; the final price follows the suggested one
// until the user sets one.
void PreciosDeLineas(Llamada& ll, const QVariant& numero) {
    ll.exec(QStringLiteral("DELETE FROM ProrrateosPrecios WHERE IdProrrateo = @NumPr AND IdDetalle NOT IN "
                           "(SELECT IdTabla FROM ProrrateosDet WHERE IdProrrateo = @NumPr)"),
            {}, {{QStringLiteral("NumPr"), numero}});
    ll.exec(QStringLiteral("INSERT INTO ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion) "
                           "SELECT d.IdProrrateo, d.IdTabla, p.IdPresentacion FROM ProrrateosDet d "
                           "JOIN Presentaciones p ON p.IdArticulo = d.IdArticulo WHERE d.IdProrrateo = @NumPr "
                           "AND NOT EXISTS (SELECT 1 FROM ProrrateosPrecios x WHERE x.IdProrrateo = d.IdProrrateo AND x.IdDetalle = d.IdTabla "
                           "AND x.IdPresentacion = p.IdPresentacion) ORDER BY d.IdTabla, p.IdPresentacion"),
            {}, {{QStringLiteral("NumPr"), numero}});
    ll.exec(QStringLiteral(
                "UPDATE ProrrateosPrecios SET C_C = x.cc, C_P = x.cp, Precio_A = x.pa, Precio_P = x.pa, "
                "Precio_S = ROUND(x.cp * x.margen * x.iva, 2), "
                "Precio_F = CASE WHEN PrecioFijado = 1 THEN Precio_F ELSE ROUND(x.cp * x.margen * x.iva, 2) END "
                "FROM (SELECT pp.IdTabla AS id, "
                "ROUND(d.C_C / IFNULL(NULLIF(lp.Factor, 0), 1) * IFNULL(p.Factor, 1), 4) AS cc, "
                "ROUND(d.C_P / IFNULL(NULLIF(lp.Factor, 0), 1) * IFNULL(p.Factor, 1), 4) AS cp, "
                "IFNULL(p.PrecioVenta, 0) AS pa, "
                "1 + IFNULL(CAST((SELECT Valor FROM Parametros WHERE Parametro = 'MargenPrecosteo') AS REAL), 0) / 100.0 AS margen, "
                "1 + IFNULL((SELECT IVA FROM SYSDATA LIMIT 1), 0) / 100.0 AS iva "
                "FROM ProrrateosPrecios pp JOIN ProrrateosDet d ON d.IdTabla = pp.IdDetalle "
                "LEFT JOIN Presentaciones lp ON lp.IdPresentacion = d.IdPresentacion "
                "LEFT JOIN Presentaciones p ON p.IdPresentacion = pp.IdPresentacion WHERE pp.IdProrrateo = @NumPr) x "
                "WHERE ProrrateosPrecios.IdTabla = x.id"),
            {}, {{QStringLiteral("NumPr"), numero}});
}

}  // namespace

QVector<qint64> RepartirCentavos(qint64 centavos, const QVector<double>& base, const QVector<double>& alterno) {
    QVector<qint64> partes(base.size(), 0);
    Reparto(base, alterno).sumar(centavos, partes);
    return partes;
}

void RegistrarProrrateos() {
    // Spreads the recorded expenses over the lines and computes the lines'
    // figures. Only in states P and T: a costed or closed apportionment keeps
    // its figures as they were costed.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("H"), [](Llamada& ll) {
        const QVariant numero = ll.param(QStringLiteral("NUMERO"));
        const Recordset cab = ll.query(QStringLiteral("SELECT Estado, IdMoneda FROM Prorrateos WHERE IdProrrateo = ?"), {numero});
        if (cab.RecordCount() == 0) return Recordset();
        const QString estado = cab.valor(0, 0).str().toUpper();
        if (estado != QLatin1String("P") && estado != QLatin1String("T")) return Recordset();

        // The rate of the local (sale) currency against the apportionment currency.
        const Recordset tasa = ll.query(
            QStringLiteral("SELECT CASE WHEN upper(IFNULL(s.MONEDA_VENTA, '')) = upper(IFNULL(p.IdMoneda, '')) THEN 1 "
                           "ELSE (SELECT t.Tasa FROM ProrrateosTasas t WHERE t.IdProrrateo = p.IdProrrateo "
                           "AND upper(t.Mon2) = upper(s.MONEDA_VENTA) ORDER BY t.IdTabla DESC LIMIT 1) END "
                           "FROM Prorrateos p LEFT JOIN (SELECT MONEDA_VENTA FROM SYSDATA LIMIT 1) s "
                           "WHERE p.IdProrrateo = ?"),
            {numero});
        double tasaLocal = tasa.RecordCount() > 0 ? tasa.valor(0, 0).num() : 0;
        if (tasaLocal <= 0) tasaLocal = 1;

        // The lines, then the stock and current cost of their presentations
        // (read once per presentation, not once per line).
        const Recordset lineas = ll.query(
            QStringLiteral("SELECT IdTabla, Cantidad_D, Precio, Factor, Peso, IdPresentacion FROM ProrrateosDet "
                           "WHERE IdProrrateo = ? ORDER BY IdTabla"),
            {numero});
        const int n = lineas.RecordCount();
        if (n == 0) return Recordset();
        const Recordset presentaciones = ll.query(
            QStringLiteral("SELECT p.IdPresentacion, IFNULL((SELECT SUM(e.Cantidad) FROM ExistenciasLotes e "
                           "WHERE e.IdPresentacion = p.IdPresentacion), 0), "
                           "IFNULL(a.CostoActual, 0) * IFNULL(p.Factor, 1) "
                           "FROM Presentaciones p LEFT JOIN Articulos a ON a.IdArticulo = p.IdArticulo "
                           "WHERE p.IdPresentacion IN (SELECT IdPresentacion FROM ProrrateosDet WHERE IdProrrateo = ?)"),
            {numero});
        QHash<qint64, QPair<double, double>> porPresentacion;  // stock, current cost
        for (int i = 0; i < presentaciones.RecordCount(); ++i)
            porPresentacion.insert(presentaciones.valor(i, 0).entero(),
                                   {presentaciones.valor(i, 1).num(), presentaciones.valor(i, 2).num()});
        QVector<qint64> ids(n);
        QVector<double> cantidad(n), peso(n), valor(n), existencia(n), costoActual(n);
        QHash<qint64, int> fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i) {
            ids[i] = lineas.valor(i, 0).entero();
            cantidad[i] = lineas.valor(i, 1).num();
            valor[i] = double(Centavos(cantidad[i] * lineas.valor(i, 2).num() * lineas.valor(i, 3).num())) / 100.0;
            peso[i] = lineas.valor(i, 4).num();
            const QPair<double, double> p = porPresentacion.value(lineas.valor(i, 5).entero());
            existencia[i] = p.first;
            costoActual[i] = p.second;
            fila.insert(ids[i], i);
        }

        // Parts in cents: direct, global by value, global by weight, reference.
        QVector<qint64> directos(n, 0), globalesV(n, 0), globalesP(n, 0), referencia(n, 0);
        const Recordset gastos = ll.query(
            QStringLiteral("SELECT upper(Tipo_Gasto), upper(IFNULL(Tipo_Prorrateo, 'V')), Valor * Factor, IdAfecta "
                           "FROM ProrrateosGastos WHERE IdProrrateo = ? ORDER BY IdTabla"),
            {numero});
        const Reparto porValor(valor, QVector<double>()), porPeso(peso, valor), porValorOIguales(valor, valor);
        for (int g = 0; g < gastos.RecordCount(); ++g) {
            const QString tipo = gastos.valor(g, 0).str();
            const bool enPeso = gastos.valor(g, 1).str() == QLatin1String("P");
            const qint64 monto = Centavos(gastos.valor(g, 2).num());
            if (tipo == QLatin1String("D")) {
                const auto it = fila.constFind(qint64(gastos.valor(g, 3).num()));
                if (it != fila.constEnd())
                    directos[*it] += monto;
                else  // its line is gone: spread by value, so that no expense is lost
                    porValor.sumar(monto, directos);
                continue;
            }
            QVector<qint64>& destino = tipo == QLatin1String("R") ? referencia : (enPeso ? globalesP : globalesV);
            (enPeso ? porPeso : porValorOIguales).sumar(monto, destino);
        }

        // Each line written once, by one prepared statement.
        const QString actualizar = QStringLiteral(
            "UPDATE ProrrateosDet SET Total = ?, Gastos_D = ?, Gastos_GV = ?, Gastos_GP = ?, Gastos_R = ?, "
            "Total_Gastos = ?, Nuevo_Costo = ?, Existencia = ?, C_A = ?, C_C = ?, C_P = ? WHERE IdTabla = ?");
        auto redondo = [](double x, int decimales) {
            const double f = std::pow(10.0, decimales);
            return std::round(x * f) / f;
        };
        for (int i = 0; i < n; ++i) {
            const qint64 totalGastos = directos[i] + globalesV[i] + globalesP[i];
            const qint64 nuevo = Centavos(valor[i]) + totalGastos;
            const double cc = cantidad[i] == 0 ? 0 : redondo(double(nuevo) / 100.0 / cantidad[i] * tasaLocal, 4);
            const double stock = qMax(0.0, existencia[i]);
            const double ca = redondo(costoActual[i], 4);
            const double unidades = stock + cantidad[i];
            const double cp = unidades <= 0 ? cc : redondo((stock * ca + cantidad[i] * cc) / unidades, 4);
            ll.exec(actualizar, {valor[i], directos[i] / 100.0, globalesV[i] / 100.0, globalesP[i] / 100.0,
                                 referencia[i] / 100.0, totalGastos / 100.0, nuevo / 100.0, existencia[i], ca, cc, cp,
                                 ids[i]});
        }
        PreciosDeLineas(ll, numero);
        return Recordset();
    });

    // Pre-costing: an apportionment with lines whose expenses all carry a
    // rate moves from P to T (a pre-costed one may be pre-costed again).
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("L"), [](Llamada& ll) {
        const QVariant numero = ll.param(QStringLiteral("NUMERO"));
        const QString n = QString::number(qint64(ll.num(QStringLiteral("NUMERO"))));
        auto respuesta = [](const QString& texto) { return Fila({QStringLiteral("ERRDESC")}, {texto}); };
        const Recordset cab = ll.query(QStringLiteral("SELECT Estado FROM Prorrateos WHERE IdProrrateo = ?"), {numero});
        if (cab.RecordCount() == 0) return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO EXISTE"));
        const QString estado = cab.valor(0, 0).str().toUpper();
        if (estado != QLatin1String("P") && estado != QLatin1String("T"))
            return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" YA FUE COSTEADO"));
        if (ll.query(QStringLiteral("SELECT 1 FROM ProrrateosDet WHERE IdProrrateo = ? LIMIT 1"), {numero}).RecordCount() == 0)
            return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO TIENE LINEAS, NO SE PUEDE PRE COSTEAR"));
        const Recordset sinTasa = ll.query(
            QStringLiteral("SELECT IFNULL(c.Descripcion, 'GASTO ' || g.IdTabla), IFNULL(g.IdMoneda, '') FROM ProrrateosGastos g "
                           "LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto WHERE g.IdProrrateo = ? "
                           "AND (IFNULL(g.Tasa, 0) = 0 OR IFNULL(g.Factor, 0) = 0) ORDER BY g.IdTabla LIMIT 1"),
            {numero});
        if (sinTasa.RecordCount() > 0)
            return respuesta(QStringLiteral("EL GASTO ") + sinTasa.valor(0, 0).str() + QStringLiteral(" (") +
                             sinTasa.valor(0, 1).str() + QStringLiteral(") DEL PRORRATEO ") + n +
                             QStringLiteral(" NO TIENE TASA DE CAMBIO, NO SE PUEDE PRE COSTEAR"));
        ll.exec(QStringLiteral("UPDATE Prorrateos SET Estado = 'T', UsuarioPreCosteo = @IDUSUARIO, FechaPreCosteo = GETDATE() "
                               "WHERE IdProrrateo = @NUMERO"));
        return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" FUE PRE COSTEADO EXITOSAMENTE"));
    });

    // Costing: the lines' new average costs become the articles' current
    // cost and the final prices the presentations' sale prices; the
    // apportionment moves to C and changes no more.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("M"), [](Llamada& ll) {
        const QVariant numero = ll.param(QStringLiteral("IdProrrateo"));
        const QString n = QString::number(qint64(ll.num(QStringLiteral("IdProrrateo"))));
        auto error = [](const QString& texto) { return Fila({QStringLiteral("Error")}, {texto}); };
        const Recordset cab =
            ll.query(QStringLiteral("SELECT Estado, upper(MANEJO) FROM Prorrateos WHERE IdProrrateo = ?"), {numero});
        if (cab.RecordCount() == 0) return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO EXISTE"));
        const QString estado = cab.valor(0, 0).str().toUpper();
        if (estado != QLatin1String("P") && estado != QLatin1String("T"))
            return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" YA FUE COSTEADO"));
        if (ll.query(QStringLiteral("SELECT 1 FROM ProrrateosDet WHERE IdProrrateo = ? LIMIT 1"), {numero}).RecordCount() == 0)
            return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO TIENE LINEAS, NO SE PUEDE COSTEAR"));
        if (cab.valor(0, 1).str() == QLatin1String("F")) {
            const Recordset falta = ll.query(
                QStringLiteral("SELECT IdArticulo, IFNULL(Presentacion, '') FROM ProrrateosDet WHERE IdProrrateo = ? "
                               "AND (LineaDua IS NULL OR CostoDua IS NULL) ORDER BY IdTabla LIMIT 1"),
                {numero});
            if (falta.RecordCount() > 0)
                return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" ES FISCAL Y LA LINEA ") +
                             falta.valor(0, 0).str() + QLatin1Char(' ') + falta.valor(0, 1).str() +
                             QStringLiteral(" NO TIENE LOS DATOS DE LA DUA"));
        }
        // The cost per unit of the article, from the last line of each article.
        ll.exec(QStringLiteral(
                    "UPDATE Articulos SET CostoActual = x.costo FROM ("
                    "SELECT d.IdArticulo AS art, ROUND(d.C_P / IFNULL(NULLIF(p.Factor, 0), 1), 4) AS costo "
                    "FROM ProrrateosDet d LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion "
                    "WHERE d.IdProrrateo = ? AND d.Cantidad_D > 0 AND d.IdTabla = (SELECT MAX(y.IdTabla) FROM ProrrateosDet y "
                    "WHERE y.IdProrrateo = d.IdProrrateo AND y.IdArticulo = d.IdArticulo AND y.Cantidad_D > 0)) x "
                    "WHERE Articulos.IdArticulo = x.art"),
                {numero});
        ll.exec(QStringLiteral(
                    "UPDATE Presentaciones SET PrecioVenta = x.precio FROM ("
                    "SELECT pp.IdPresentacion AS pres, pp.Precio_F AS precio FROM ProrrateosPrecios pp "
                    "WHERE pp.IdProrrateo = ? AND pp.Precio_F > 0 AND pp.IdTabla = (SELECT MAX(y.IdTabla) FROM ProrrateosPrecios y "
                    "WHERE y.IdProrrateo = pp.IdProrrateo AND y.IdPresentacion = pp.IdPresentacion AND y.Precio_F > 0)) x "
                    "WHERE Presentaciones.IdPresentacion = x.pres"),
                {numero});
        ll.exec(QStringLiteral("UPDATE Prorrateos SET Estado = 'C', UsuarioCosteo = @IdUsuario, FechaCosteo = GETDATE() "
                               "WHERE IdProrrateo = @IdProrrateo"));
        return error(QString());
    });
}

}  // namespace localserver
