// Procedures of the apportionment family written in C++ (the rest is SQL in
// families/prorrateos.sql): the spreading of the expenses over the lines and
// the lines' new costs, option 'H' of ruxSetProrrateos, in one pass: the
// lines and the expenses are read once, the parts computed in memory and
// each line written once.
#include "localserver/prorrateos.h"

#include <QHash>
#include <QSet>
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
        qint64* d = destino.data();
        if (m_iguales) {
            const qint64 cada = centavos / m_n;
            for (int i = 0; i < m_n; ++i) d[i] += cada;
            repartido = cada * m_n;
        } else {
            const double c = double(centavos);
            const double* cuotas = m_cuotas.constData();
            for (int i = 0; i < m_n; ++i) {
                const double x = c * cuotas[i];
                const qint64 parte = x >= 0 ? qint64(x + 0.5) : -qint64(0.5 - x);
                d[i] += parte;
                repartido += parte;
            }
        }
        d[m_mayor] += centavos - repartido;
    }

private:
    int m_n;
    int m_mayor = 0;
    bool m_iguales = false;
    QVector<double> m_cuotas;
};

// A figure rounded to its places, half away from zero.
double Redondo(double x, int decimales) {
    static constexpr double kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double f = decimales >= 0 && decimales <= 6 ? kPotencias[decimales] : std::pow(10.0, decimales);
    return std::round(x * f) / f;
}

// A line as its price rows need it: its article and its unit costs per
// unit of the article.
struct LineaPrecios {
    qint64 id = 0;
    QString articulo;  // upper case: article codes are compared without regard to case
    double ultimo = 0, promedio = 0;
};

// The price rows of the lines: one per presentation of each line's article.
// The costs follow the line's unit costs (per unit of the article, times the
// presentation's factor); the current price is the presentation's sale
// price; the previous price is the current one, as no sale prices are
// recorded here; the suggested price is the average cost with the
// pre-costing margin and the VAT; the final price follows the suggested one
// until the user sets one. Rows of lines that are gone are removed and the
// missing ones made, in line and presentation order.
void PreciosDeLineas(Llamada& ll, const QVariant& numero, const QVector<LineaPrecios>& lineas) {
    const QString leer = QStringLiteral(
        "SELECT IdTabla, IdDetalle, IdPresentacion, PrecioFijado, Precio_F FROM ProrrateosPrecios WHERE IdProrrateo = ?");
    Recordset filas = ll.query(leer, {numero});
    QHash<qint64, int> porLinea;
    porLinea.reserve(lineas.size());
    for (int i = 0; i < lineas.size(); ++i) porLinea.insert(lineas[i].id, i);

    QSet<QPair<qint64, qint64>> hechas;
    hechas.reserve(filas.RecordCount());
    EscrituraPorFilas borrar(ll, QStringLiteral("DELETE FROM ProrrateosPrecios WHERE IdTabla = ?"), 1);
    for (int i = 0; i < filas.RecordCount(); ++i) {
        const qint64 linea = filas.valor(i, 1).entero();
        if (porLinea.contains(linea))
            hechas.insert({linea, filas.valor(i, 2).entero()});
        else
            *borrar.fila() = filas.valor(i, 0).entero();
    }
    borrar.terminar();

    // The presentations of the lines' articles, with their factor and sale
    // price; those of other rows (a line whose article changed) are read when
    // met.
    struct Presentacion {
        double factor = 1, precio = 0;
    };
    QHash<qint64, Presentacion> presentaciones;
    QHash<QString, QVector<qint64>> porArticulo;
    const auto guardar = [&presentaciones](const Recordset& rs) {
        for (int i = 0; i < rs.RecordCount(); ++i)
            presentaciones.insert(rs.valor(i, 0).entero(), {rs.valor(i, 2).num(), rs.valor(i, 3).num()});
    };
    const Recordset deArticulos = ll.query(
        QStringLiteral("SELECT IdPresentacion, upper(IdArticulo), IFNULL(Factor, 1), IFNULL(PrecioVenta, 0) FROM Presentaciones "
                       "WHERE IdArticulo IN (SELECT IdArticulo FROM ProrrateosDet WHERE IdProrrateo = ?) ORDER BY IdPresentacion"),
        {numero});
    guardar(deArticulos);
    for (int i = 0; i < deArticulos.RecordCount(); ++i)
        porArticulo[deArticulos.valor(i, 1).str()].append(deArticulos.valor(i, 0).entero());

    EscrituraPorFilas crear(
        ll, QStringLiteral("INSERT INTO ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion) VALUES (?, ?, ?)"), 3);
    bool nuevas = false;
    for (const LineaPrecios& l : lineas)
        for (const qint64 presentacion : porArticulo.value(l.articulo))
            if (!hechas.contains({l.id, presentacion})) {
                QVariant* v = crear.fila();
                v[0] = numero;
                v[1] = l.id;
                v[2] = presentacion;
                nuevas = true;
            }
    crear.terminar();
    if (nuevas) filas = ll.query(leer, {numero});

    // Each price row computed here and written once by one prepared
    // statement, with the same rounding as the lines' figures.
    const Recordset factores = ll.query(QStringLiteral(
        "SELECT 1 + IFNULL(CAST((SELECT Valor FROM Parametros WHERE Parametro = 'MargenPrecosteo') AS REAL), 0) / 100.0, "
        "1 + IFNULL((SELECT IVA FROM SYSDATA LIMIT 1), 0) / 100.0"));
    const double margen = factores.valor(0, 0).num(), iva = factores.valor(0, 1).num();
    EscrituraPorFilas escritura(
        ll, QStringLiteral("UPDATE ProrrateosPrecios SET C_C = ?, C_P = ?, Precio_A = ?, Precio_P = ?, Precio_S = ?, "
                           "Precio_F = ? WHERE IdTabla = ?"),
        7);
    for (int i = 0; i < filas.RecordCount(); ++i) {
        const auto linea = porLinea.constFind(filas.valor(i, 1).entero());
        if (linea == porLinea.cend()) continue;
        const LineaPrecios& l = lineas[*linea];
        const qint64 id = filas.valor(i, 2).entero();
        auto p = presentaciones.constFind(id);
        if (p == presentaciones.cend()) {
            guardar(ll.query(QStringLiteral("SELECT IdPresentacion, '', IFNULL(Factor, 1), IFNULL(PrecioVenta, 0) "
                                            "FROM Presentaciones WHERE IdPresentacion = ?"),
                             {id}));
            p = presentaciones.constFind(id);
            if (p == presentaciones.cend()) p = presentaciones.insert(id, {});
        }
        const double cc = Redondo(l.ultimo * p->factor, 4), cp = Redondo(l.promedio * p->factor, 4);
        const double sugerido = Redondo(cp * margen * iva, 2);
        const double final = filas.valor(i, 3).num() == 1 ? filas.valor(i, 4).num() : sugerido;
        QVariant* v = escritura.fila();
        for (const double x : {cc, cp, p->precio, p->precio, sugerido, final}) *v++ = x;
        *v = filas.valor(i, 0).entero();
    }
    escritura.terminar();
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
            QStringLiteral("SELECT IdTabla, Cantidad_D, Precio, Factor, Peso, IdPresentacion, upper(IFNULL(IdArticulo, '')) "
                           "FROM ProrrateosDet "
                           "WHERE IdProrrateo = ? ORDER BY IdTabla"),
            {numero});
        const int n = lineas.RecordCount();
        if (n == 0) return Recordset();
        const Recordset presentaciones = ll.query(
            QStringLiteral("SELECT p.IdPresentacion, IFNULL((SELECT SUM(e.Cantidad) FROM ExistenciasLotes e "
                           "WHERE e.IdPresentacion = p.IdPresentacion), 0), "
                           "IFNULL(a.CostoActual, 0) * IFNULL(p.Factor, 1), IFNULL(NULLIF(p.Factor, 0), 1) "
                           "FROM Presentaciones p LEFT JOIN Articulos a ON a.IdArticulo = p.IdArticulo "
                           "WHERE p.IdPresentacion IN (SELECT IdPresentacion FROM ProrrateosDet WHERE IdProrrateo = ?)"),
            {numero});
        struct Presentacion {
            double existencia = 0, costo = 0, factor = 1;
        };
        QHash<qint64, Presentacion> porPresentacion;
        for (int i = 0; i < presentaciones.RecordCount(); ++i)
            porPresentacion.insert(presentaciones.valor(i, 0).entero(),
                                   {presentaciones.valor(i, 1).num(), presentaciones.valor(i, 2).num(),
                                    presentaciones.valor(i, 3).num()});
        QVector<qint64> ids(n);
        QVector<double> cantidad(n), peso(n), valor(n), existencia(n), costoActual(n), factor(n);
        QHash<qint64, int> fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i) {
            ids[i] = lineas.valor(i, 0).entero();
            cantidad[i] = lineas.valor(i, 1).num();
            valor[i] = double(Centavos(cantidad[i] * lineas.valor(i, 2).num() * lineas.valor(i, 3).num())) / 100.0;
            peso[i] = lineas.valor(i, 4).num();
            const Presentacion p = porPresentacion.value(lineas.valor(i, 5).entero());
            existencia[i] = p.existencia;
            costoActual[i] = p.costo;
            factor[i] = p.factor;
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
        EscrituraPorFilas escritura(ll, actualizar, 12);
        QVector<LineaPrecios> porPrecios(n);
        for (int i = 0; i < n; ++i) {
            const qint64 totalGastos = directos[i] + globalesV[i] + globalesP[i];
            const qint64 nuevo = Centavos(valor[i]) + totalGastos;
            const double cc = cantidad[i] == 0 ? 0 : Redondo(double(nuevo) / 100.0 / cantidad[i] * tasaLocal, 4);
            const double stock = qMax(0.0, existencia[i]);
            const double ca = Redondo(costoActual[i], 4);
            const double unidades = stock + cantidad[i];
            const double cp = unidades <= 0 ? cc : Redondo((stock * ca + cantidad[i] * cc) / unidades, 4);
            porPrecios[i] = {ids[i], lineas.valor(i, 6).str(), cc / factor[i], cp / factor[i]};
            QVariant* v = escritura.fila();
            for (const double x : {valor[i], directos[i] / 100.0, globalesV[i] / 100.0, globalesP[i] / 100.0,
                                   referencia[i] / 100.0, totalGastos / 100.0, nuevo / 100.0, existencia[i], ca, cc, cp})
                *v++ = x;
            *v = ids[i];
        }
        escritura.terminar();
        PreciosDeLineas(ll, numero, porPrecios);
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
