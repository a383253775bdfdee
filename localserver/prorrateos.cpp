// Procedures of the apportionment family written in C++ (the rest is SQL in
// families/prorrateos.sql and prorrateos_precios.sql): the apportionment step
// 'H' of ruxSetProrrateos, the pre-costing 'L' and the costing 'M'.
//
// One computation serves the three: the lines with their received
// quantities read again from the order lines, the expenses spread to the cent,
// the lines' figures and the articles' new average costs. 'H' writes the
// figures (each line once, and its price rows); 'L' checks them; 'M' checks
// them, writes them and makes them the articles' costs.
#include "localserver/prorrateos.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "localserver/server.h"

namespace localserver {

qint64 Centavos(double monto) { return std::llround(monto * 100.0); }

namespace {

// Bases are taken as whole numbers of ten-thousandths, so that every share
// and remainder is worked out exactly.
constexpr double kEscalaBase = 10000.0;
// Whole numbers below 2^53 are exact in a double.
constexpr double kExacto = 9007199254740992.0;

// The shares of the lines in a base, worked out once for every expense
// spread on it; the parts of each expense by the largest remainder.
class Reparto {
public:
    Reparto(const QVector<double>& base, const QVector<double>& alterno) : m_n(int(base.size())) {
        if (!tomar(base) && alterno.size() == base.size()) tomar(alterno);
        if (m_total == 0) {  // equal parts
            m_bases.fill(1, m_n);
            m_total = m_n;
            m_mayor = m_n > 0 ? 1 : 0;
        }
        m_basesD.resize(m_n);
        for (int i = 0; i < m_n; ++i) m_basesD[i] = double(m_bases[i]);
        m_partes.resize(m_n);
        m_restos.resize(m_n);
        m_cubetas.resize(m_n);
    }

    // Adds the parts of an amount of cents to `destino`, one per line.
    void sumar(qint64 centavos, QVector<qint64>& destino) {
        if (m_n == 0 || centavos == 0) return;
        const bool negativo = centavos < 0;
        const qint64 a = negativo ? -centavos : centavos;
        qint64* partes = m_partes.data();
        qint64* restos = m_restos.data();
        qint64 repartido = 0;
        const double da = double(a), dt = double(m_total);
        if (da * double(m_mayor) + dt < kExacto) {
            // Every product, share and remainder is a whole number below 2^53.
            const double inverso = 1.0 / dt;
            const double* b = m_basesD.constData();
            for (int i = 0; i < m_n; ++i) {
                const double p = da * b[i];
                double q = std::floor(p * inverso);
                double r = p - q * dt;
                if (r < 0) {
                    q -= 1;
                    r += dt;
                } else if (r >= dt) {
                    q += 1;
                    r -= dt;
                }
                partes[i] = qint64(q);
                restos[i] = qint64(r);
                repartido += partes[i];
            }
        } else {
            const __int128 A = a, T = m_total;
            for (int i = 0; i < m_n; ++i) {
                const __int128 p = A * m_bases[i];
                partes[i] = qint64(p / T);
                restos[i] = qint64(p % T);
                repartido += partes[i];
            }
        }
        // The cents left over (fewer than the lines with a remainder): one
        // each to the largest remainders, found through 256 buckets of the
        // remainders' size and, within the bucket where the count runs out,
        // by remainder and then line order.
        const qint64 resto = a - repartido;
        if (resto > 0) {
            int cuenta[256] = {};
            const double escala = 256.0 / dt;
            uchar* cubetas = m_cubetas.data();
            for (int i = 0; i < m_n; ++i) {
                const int c = std::min(255, int(double(restos[i]) * escala));
                cubetas[i] = uchar(c);
                ++cuenta[c];
            }
            int umbral = 255;
            qint64 arriba = 0;
            for (; umbral > 0; --umbral) {
                if (arriba + cuenta[umbral] >= resto) break;
                arriba += cuenta[umbral];
            }
            m_empate.clear();
            for (int i = 0; i < m_n; ++i) {
                if (cubetas[i] > umbral)
                    ++partes[i];
                else if (cubetas[i] == umbral)
                    m_empate.append(i);
            }
            const qsizetype faltan = qsizetype(resto - arriba);
            std::partial_sort(m_empate.begin(), m_empate.begin() + faltan, m_empate.end(), [restos](int x, int y) {
                return restos[x] != restos[y] ? restos[x] > restos[y] : x < y;
            });
            for (qsizetype j = 0; j < faltan; ++j) ++partes[m_empate[j]];
        }
        qint64* d = destino.data();
        for (int i = 0; i < m_n; ++i) d[i] += negativo ? -partes[i] : partes[i];
    }

private:
    // Takes the bases when they add up to more than zero.
    bool tomar(const QVector<double>& base) {
        m_bases.resize(m_n);
        m_total = 0;
        m_mayor = 0;
        for (int i = 0; i < m_n; ++i) {
            const qint64 b = base[i] > 0 ? std::llround(base[i] * kEscalaBase) : 0;
            m_bases[i] = b;
            m_total += b;
            m_mayor = std::max(m_mayor, b);
        }
        return m_total > 0;
    }

    int m_n;
    qint64 m_total = 0, m_mayor = 0;
    QVector<qint64> m_bases;
    QVector<double> m_basesD;
    QVector<qint64> m_partes, m_restos;
    QVector<uchar> m_cubetas;
    QVector<int> m_empate;
};

// A figure rounded to its places, half away from zero.
double Redondo(double x, int decimales) {
    static constexpr double kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double f = decimales >= 0 && decimales <= 6 ? kPotencias[decimales] : std::pow(10.0, decimales);
    return std::round(x * f) / f;
}

// An article of the lines: its cost before this apportionment, the stock it
// is averaged with, and what the lines bring.
struct Articulo {
    QString codigo;         // upper case: article codes are compared without regard to case
    double costo = 0;       // the current cost per unit (Articulos.CostoActual)
    double existencia = 0;  // the stock counted in the average, in units
    double unidades = 0;    // the units the lines received
    double local = 0;       // the lines' new cost, in the local currency
    double promedio = 0;    // the new average cost per unit
};

// A line with its figures; money in whole cents.
struct Linea {
    qint64 id = 0;
    double cantidad = 0;  // received (CANTIDAD_D)
    double peso = 0;
    double valor = 0;     // in the apportionment currency, to the cent
    double factor = 1;    // units of the article in one of the line's presentation
    int articulo = -1;
    qint64 directos = 0, globalesV = 0, globalesP = 0, referencia = 0;
    qint64 gastos() const { return directos + globalesV + globalesP; }
    qint64 nuevo() const { return Centavos(valor) + gastos(); }
    double cc = 0, cp = 0, ca = 0, existencia = 0;
};

struct Calculo {
    bool existe = false;
    QString estado;       // upper case
    QString monedaVenta;  // the local (sale) currency
    bool conTasaLocal = false;
    double tasaLocal = 0;
    QVector<Linea> lineas;
    QVector<Articulo> articulos;
};

// The figures of an apportionment as they stand now.
Calculo Calcular(Llamada& ll, const QVariant& numero) {
    Calculo c;
    // The header and the rate of the local currency against the
    // apportionment currency (1 when they are the same; none when the
    // apportionment has no rate pair for it, or a rate of 0).
    const Recordset cab = ll.query(
        QStringLiteral("SELECT upper(p.Estado), IFNULL(s.MONEDA_VENTA, ''), "
                       "CASE WHEN upper(IFNULL(s.MONEDA_VENTA, '')) = upper(IFNULL(p.IdMoneda, '')) THEN 1 "
                       "ELSE (SELECT t.Tasa FROM ProrrateosTasas t WHERE t.IdProrrateo = p.IdProrrateo "
                       "AND upper(t.Mon2) = upper(s.MONEDA_VENTA) ORDER BY t.IdTabla DESC LIMIT 1) END "
                       "FROM Prorrateos p LEFT JOIN (SELECT MONEDA_VENTA FROM SYSDATA LIMIT 1) s "
                       "WHERE p.IdProrrateo = ?"),
        {numero});
    if (cab.vacio()) return c;
    c.existe = true;
    c.estado = cab.valor(0, 0).str();
    c.monedaVenta = cab.valor(0, 1).str();
    c.tasaLocal = cab.valor(0, 2).num();
    c.conTasaLocal = !cab.valor(0, 2).esNulo() && c.tasaLocal > 0;

    // The lines with their order lines. The received quantity is the order
    // line's as the receipts posted it; an order of which nothing has been
    // posted yet is apportioned on its ordered quantities. A line without an
    // order line keeps the quantity and weight it has.
    const Recordset lineas = ll.query(
        QStringLiteral("SELECT d.IdTabla, d.Cantidad, d.Cantidad_D, d.Precio, d.Factor, d.Peso, o.IDTABLA, "
                       "o.CANTIDAD_RECIBIDA, d.NumeroOrden, IFNULL(p.Kilos, 0), IFNULL(NULLIF(p.Factor, 0), 1), "
                       "upper(IFNULL(d.IdArticulo, '')) "
                       "FROM ProrrateosDet d LEFT JOIN ORDEN_COMPRA_DET o ON o.IDTABLA = d.IdOrigen "
                       "LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion "
                       "WHERE d.IdProrrateo = ? ORDER BY d.IdTabla"),
        {numero});
    const int n = lineas.RecordCount();
    QSet<qint64> recibidas;  // orders with a receipt posted
    for (int i = 0; i < n; ++i) {
        const QVector<QVariant>& f = lineas.fila(i);
        if (!f[6].isNull() && !f[7].isNull()) recibidas.insert(f[8].toLongLong());
    }
    QHash<QString, int> porArticulo;
    QVector<double> contado;  // per article: the units its lines have had posted into the stock
    c.lineas.resize(n);
    for (int i = 0; i < n; ++i) {
        const QVector<QVariant>& f = lineas.fila(i);
        Linea& l = c.lineas[i];
        l.id = f[0].toLongLong();
        l.factor = f[10].toDouble();
        double posteado = 0;
        if (!f[6].isNull()) {
            posteado = f[7].toDouble();
            l.cantidad = recibidas.contains(f[8].toLongLong()) ? posteado : f[1].toDouble();
            l.peso = l.cantidad * f[9].toDouble();
        } else {
            l.cantidad = f[2].toDouble();
            l.peso = f[5].toDouble();
        }
        l.valor = double(Centavos(l.cantidad * f[3].toDouble() * f[4].toDouble())) / 100.0;
        const QString codigo = f[11].toString();
        auto it = porArticulo.constFind(codigo);
        if (it == porArticulo.cend()) {
            it = porArticulo.insert(codigo, int(c.articulos.size()));
            c.articulos.append(Articulo{codigo});
            contado.append(0);
        }
        l.articulo = *it;
        contado[l.articulo] += posteado * l.factor;
    }
    if (n == 0) return c;

    // The articles' current cost and their stock in units, every presentation
    // counted, less what the lines have had posted into it: the goods of the
    // apportionment count once, at their new cost.
    const Recordset articulos = ll.query(
        QStringLiteral("SELECT upper(a.IdArticulo), IFNULL(a.CostoActual, 0), "
                       "IFNULL((SELECT SUM(e.Cantidad * IFNULL(NULLIF(p.Factor, 0), 1)) FROM Presentaciones p "
                       "JOIN ExistenciasLotes e ON e.IdPresentacion = p.IdPresentacion WHERE p.IdArticulo = a.IdArticulo), 0) "
                       "FROM Articulos a WHERE a.IdArticulo IN (SELECT IdArticulo FROM ProrrateosDet WHERE IdProrrateo = ?)"),
        {numero});
    for (int i = 0; i < articulos.RecordCount(); ++i) {
        const QVector<QVariant>& f = articulos.fila(i);
        const auto it = porArticulo.constFind(f[0].toString());
        if (it == porArticulo.cend()) continue;
        Articulo& a = c.articulos[*it];
        a.costo = Redondo(f[1].toDouble(), 4);
        a.existencia = std::max(0.0, f[2].toDouble() - contado[*it]);
    }

    // The expenses, spread in cents: direct ones whole to their line (by
    // value when the line is gone, so that no expense is lost), global and
    // reference ones by weight (P) or value (V).
    QVector<double> valor(n), peso(n);
    QHash<qint64, int> fila;
    fila.reserve(n);
    for (int i = 0; i < n; ++i) {
        valor[i] = c.lineas[i].valor;
        peso[i] = c.lineas[i].peso;
        fila.insert(c.lineas[i].id, i);
    }
    QVector<qint64> directos(n, 0), globalesV(n, 0), globalesP(n, 0), referencia(n, 0);
    const Recordset gastos = ll.query(
        QStringLiteral("SELECT upper(Tipo_Gasto), upper(IFNULL(Tipo_Prorrateo, 'V')), Valor * Factor, IdAfecta "
                       "FROM ProrrateosGastos WHERE IdProrrateo = ? ORDER BY IdTabla"),
        {numero});
    Reparto porValor(valor, QVector<double>()), porPeso(peso, valor), porValorOIguales(valor, valor);
    for (int g = 0; g < gastos.RecordCount(); ++g) {
        const QVector<QVariant>& f = gastos.fila(g);
        const QString tipo = f[0].toString();
        const bool enPeso = f[1].toString() == QLatin1String("P");
        const qint64 monto = Centavos(f[2].toDouble());
        if (tipo == QLatin1String("D")) {
            const auto it = fila.constFind(qint64(f[3].toDouble()));
            if (it != fila.constEnd())
                directos[*it] += monto;
            else
                porValor.sumar(monto, directos);
            continue;
        }
        QVector<qint64>& destino = tipo == QLatin1String("R") ? referencia : (enPeso ? globalesP : globalesV);
        (enPeso ? porPeso : porValorOIguales).sumar(monto, destino);
    }

    // The lines' unit costs in the local currency, per unit of their
    // presentation: the new cost of the line, and the article's average of
    // its stock at the current cost and every line at its new cost, weighed by
    // units. Without a rate for the local currency no new cost is given.
    for (int i = 0; i < n; ++i) {
        Linea& l = c.lineas[i];
        l.directos = directos[i];
        l.globalesV = globalesV[i];
        l.globalesP = globalesP[i];
        l.referencia = referencia[i];
        Articulo& a = c.articulos[l.articulo];
        const double local = double(l.nuevo()) / 100.0 * c.tasaLocal;
        if (c.conTasaLocal && l.cantidad != 0) l.cc = Redondo(local / l.cantidad, 4);
        a.unidades += l.cantidad * l.factor;
        a.local += local;
    }
    for (Articulo& a : c.articulos) {
        const double unidades = a.existencia + a.unidades;
        a.promedio = !c.conTasaLocal ? 0
                     : a.unidades == 0 || unidades <= 0
                         ? a.costo
                         : Redondo((a.existencia * a.costo + a.local) / unidades, 4);
    }
    for (Linea& l : c.lineas) {
        const Articulo& a = c.articulos[l.articulo];
        l.ca = Redondo(a.costo * l.factor, 4);
        l.cp = Redondo(a.promedio * l.factor, 4);
        l.existencia = a.existencia / l.factor;
    }
    return c;
}

// The price rows of the lines: one per presentation of each line's article.
// The costs follow the line's and its article's (per unit of the article,
// times the presentation's factor): the previous cost, the line's new cost
// and the article's new average; the current price is the presentation's sale
// price; the previous price is the current one, as no sale prices are
// recorded here; the suggested price is the average cost with the
// pre-costing margin and the VAT; the final price follows the suggested one
// until the user sets one. Rows of lines that are gone are removed and the
// missing ones made, in line and presentation order.
void PreciosDeLineas(Llamada& ll, const QVariant& numero, const Calculo& c) {
    const QString leer = QStringLiteral(
        "SELECT IdTabla, IdDetalle, IdPresentacion, PrecioFijado, Precio_F FROM ProrrateosPrecios WHERE IdProrrateo = ?");
    Recordset filas = ll.query(leer, {numero});
    const QVector<Linea>& lineas = c.lineas;
    QHash<qint64, int> porLinea;
    porLinea.reserve(lineas.size());
    for (int i = 0; i < lineas.size(); ++i) porLinea.insert(lineas[i].id, i);

    QSet<QPair<qint64, qint64>> hechas;
    hechas.reserve(filas.RecordCount());
    EscrituraPorFilas borrar(ll, QStringLiteral("DELETE FROM ProrrateosPrecios WHERE IdTabla = ?"), 1);
    for (int i = 0; i < filas.RecordCount(); ++i) {
        const QVector<QVariant>& f = filas.fila(i);
        const qint64 linea = f[1].toLongLong();
        if (porLinea.contains(linea))
            hechas.insert({linea, f[2].toLongLong()});
        else
            *borrar.fila() = f[0].toLongLong();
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
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const QVector<QVariant>& f = rs.fila(i);
            presentaciones.insert(f[0].toLongLong(), {f[2].toDouble(), f[3].toDouble()});
        }
    };
    const Recordset deArticulos = ll.query(
        QStringLiteral("SELECT IdPresentacion, upper(IdArticulo), IFNULL(Factor, 1), IFNULL(PrecioVenta, 0) FROM Presentaciones "
                       "WHERE IdArticulo IN (SELECT IdArticulo FROM ProrrateosDet WHERE IdProrrateo = ?) ORDER BY IdPresentacion"),
        {numero});
    guardar(deArticulos);
    for (int i = 0; i < deArticulos.RecordCount(); ++i)
        porArticulo[deArticulos.fila(i)[1].toString()].append(deArticulos.fila(i)[0].toLongLong());

    EscrituraPorFilas crear(
        ll, QStringLiteral("INSERT INTO ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion) VALUES (?, ?, ?)"), 3);
    bool nuevas = false;
    for (const Linea& l : lineas)
        for (const qint64 presentacion : porArticulo.value(c.articulos[l.articulo].codigo))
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
        ll, QStringLiteral("UPDATE ProrrateosPrecios SET C_A = ?, C_C = ?, C_P = ?, Precio_A = ?, Precio_P = ?, "
                           "Precio_S = ?, Precio_F = ? WHERE IdTabla = ?"),
        8);
    for (int i = 0; i < filas.RecordCount(); ++i) {
        const QVector<QVariant>& f = filas.fila(i);
        const auto linea = porLinea.constFind(f[1].toLongLong());
        if (linea == porLinea.cend()) continue;
        const Linea& l = lineas[*linea];
        const Articulo& a = c.articulos[l.articulo];
        const qint64 id = f[2].toLongLong();
        auto p = presentaciones.constFind(id);
        if (p == presentaciones.cend()) {
            guardar(ll.query(QStringLiteral("SELECT IdPresentacion, '', IFNULL(Factor, 1), IFNULL(PrecioVenta, 0) "
                                            "FROM Presentaciones WHERE IdPresentacion = ?"),
                             {id}));
            p = presentaciones.constFind(id);
            if (p == presentaciones.cend()) p = presentaciones.insert(id, {});
        }
        const double ca = Redondo(a.costo * p->factor, 4);
        const double cc = Redondo(l.cc / l.factor * p->factor, 4), cp = Redondo(a.promedio * p->factor, 4);
        const double sugerido = Redondo(cp * margen * iva, 2);
        const double final = f[3].toLongLong() == 1 ? f[4].toDouble() : sugerido;
        QVariant* v = escritura.fila();
        for (const double x : {ca, cc, cp, p->precio, p->precio, sugerido, final}) *v++ = x;
        *v = f[0].toLongLong();
    }
    escritura.terminar();
}

// Writes the figures of the lines, each line once, and their price rows.
void Escribir(Llamada& ll, const QVariant& numero, const Calculo& c) {
    EscrituraPorFilas escritura(
        ll, QStringLiteral("UPDATE ProrrateosDet SET Cantidad_D = ?, Peso = ?, Total = ?, Gastos_D = ?, Gastos_GV = ?, "
                           "Gastos_GP = ?, Gastos_R = ?, Total_Gastos = ?, Nuevo_Costo = ?, Existencia = ?, C_A = ?, "
                           "C_C = ?, C_P = ? WHERE IdTabla = ?"),
        14);
    for (const Linea& l : c.lineas) {
        QVariant* v = escritura.fila();
        for (const double x : {l.cantidad, l.peso, l.valor, l.directos / 100.0, l.globalesV / 100.0, l.globalesP / 100.0,
                               l.referencia / 100.0, l.gastos() / 100.0, l.nuevo() / 100.0, l.existencia, l.ca, l.cc, l.cp})
            *v++ = x;
        *v = l.id;
    }
    escritura.terminar();
    PreciosDeLineas(ll, numero, c);
}

// What keeps an apportionment from being pre-costed or costed ("PRE COSTEAR"
// or "COSTEAR" in the text): an expense without a rate or factor, a local
// currency without a rate, or a line that received nothing and carries
// expenses, which no cost would take up. Empty when nothing does.
QString Rechazo(Llamada& ll, const QVariant& numero, const QString& n, const Calculo& c, const QString& paso) {
    const Recordset sinTasa = ll.query(
        QStringLiteral("SELECT IFNULL(c.Descripcion, 'GASTO ' || g.IdTabla), IFNULL(g.IdMoneda, '') FROM ProrrateosGastos g "
                       "LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto WHERE g.IdProrrateo = ? "
                       "AND (IFNULL(g.Tasa, 0) = 0 OR IFNULL(g.Factor, 0) = 0) ORDER BY g.IdTabla LIMIT 1"),
        {numero});
    if (!sinTasa.vacio())
        return QStringLiteral("EL GASTO %1 (%2) DEL PRORRATEO %3 NO TIENE TASA DE CAMBIO, NO SE PUEDE %4")
            .arg(sinTasa.valor(0, 0).str(), sinTasa.valor(0, 1).str(), n, paso);
    if (!c.conTasaLocal)
        return QStringLiteral("LA MONEDA DE VENTA %1 NO TIENE TASA DE CAMBIO EN EL PRORRATEO %2, NO SE PUEDE %3")
            .arg(c.monedaVenta, n, paso);
    for (const Linea& l : c.lineas) {
        if (l.cantidad != 0 || l.gastos() == 0) continue;
        const Recordset d = ll.query(
            QStringLiteral("SELECT IFNULL(d.IdArticulo, ''), IFNULL(d.Presentacion, ''), IFNULL(o.OC, IFNULL(d.NumeroOrden, '')) "
                           "FROM ProrrateosDet d LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = d.NumeroOrden WHERE d.IdTabla = ?"),
            {l.id});
        return QStringLiteral("LA LINEA %1 %2 DE LA ORDEN %3 NO TIENE CANTIDAD RECIBIDA Y TIENE GASTOS POR %4, "
                              "NO SE PUEDE %5")
            .arg(d.valor(0, 0).str(), d.valor(0, 1).str(), d.valor(0, 2).str(),
                 QString::number(l.gastos() / 100.0, 'f', 2), paso);
    }
    return QString();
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
        const Calculo c = Calcular(ll, numero);
        if (!c.existe || (c.estado != QLatin1String("P") && c.estado != QLatin1String("T")) || c.lineas.isEmpty())
            return Recordset();
        Escribir(ll, numero, c);
        return Recordset();
    });

    // Pre-costing: an apportionment with lines that nothing keeps from being
    // costed moves from P to T (a pre-costed one may be pre-costed again).
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("L"), [](Llamada& ll) {
        const QVariant numero = ll.param(QStringLiteral("NUMERO"));
        const QString n = QString::number(qint64(ll.num(QStringLiteral("NUMERO"))));
        auto respuesta = [](const QString& texto) { return Fila({QStringLiteral("ERRDESC")}, {texto}); };
        const Calculo c = Calcular(ll, numero);
        if (!c.existe) return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO EXISTE"));
        if (c.estado != QLatin1String("P") && c.estado != QLatin1String("T"))
            return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" YA FUE COSTEADO"));
        if (c.lineas.isEmpty())
            return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO TIENE LINEAS, NO SE PUEDE PRE COSTEAR"));
        const QString rechazo = Rechazo(ll, numero, n, c, QStringLiteral("PRE COSTEAR"));
        if (!rechazo.isEmpty()) return respuesta(rechazo);
        ll.exec(QStringLiteral("UPDATE Prorrateos SET Estado = 'T', UsuarioPreCosteo = @IDUSUARIO, FechaPreCosteo = GETDATE() "
                               "WHERE IdProrrateo = @NUMERO"));
        return respuesta(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" FUE PRE COSTEADO EXITOSAMENTE"));
    });

    // Costing: the figures worked out once more on the quantities received by
    // now; the articles' new average costs become their current cost (the
    // lines and price rows keep the previous one) and the final prices the
    // presentations' sale prices; the apportionment moves to C and changes no
    // more.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("M"), [](Llamada& ll) {
        const QVariant numero = ll.param(QStringLiteral("IdProrrateo"));
        const QString n = QString::number(qint64(ll.num(QStringLiteral("IdProrrateo"))));
        auto error = [](const QString& texto) { return Fila({QStringLiteral("Error")}, {texto}); };
        const Calculo c = Calcular(ll, numero);
        if (!c.existe) return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO EXISTE"));
        if (c.estado != QLatin1String("P") && c.estado != QLatin1String("T"))
            return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" YA FUE COSTEADO"));
        if (c.lineas.isEmpty())
            return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" NO TIENE LINEAS, NO SE PUEDE COSTEAR"));
        const Recordset falta = ll.query(
            QStringLiteral("SELECT d.IdArticulo, IFNULL(d.Presentacion, '') FROM ProrrateosDet d JOIN Prorrateos p "
                           "ON p.IdProrrateo = d.IdProrrateo WHERE d.IdProrrateo = ? AND upper(p.MANEJO) = 'F' "
                           "AND (d.LineaDua IS NULL OR d.CostoDua IS NULL) ORDER BY d.IdTabla LIMIT 1"),
            {numero});
        if (!falta.vacio())
            return error(QStringLiteral("EL PRORRATEO ") + n + QStringLiteral(" ES FISCAL Y LA LINEA ") +
                         falta.valor(0, 0).str() + QLatin1Char(' ') + falta.valor(0, 1).str() +
                         QStringLiteral(" NO TIENE LOS DATOS DE LA DUA"));
        const QString rechazo = Rechazo(ll, numero, n, c, QStringLiteral("COSTEAR"));
        if (!rechazo.isEmpty()) return error(rechazo);

        Escribir(ll, numero, c);
        EscrituraPorFilas costos(ll, QStringLiteral("UPDATE Articulos SET CostoActual = ? WHERE IdArticulo = ?"), 2);
        for (const Articulo& a : c.articulos) {
            if (a.unidades <= 0) continue;
            QVariant* v = costos.fila();
            v[0] = a.promedio;
            v[1] = a.codigo;
        }
        costos.terminar();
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
