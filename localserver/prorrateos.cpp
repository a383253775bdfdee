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
        return Recordset();
    });
}

}  // namespace localserver
