// Procedures of the apportionment family written in C++ (the rest is SQL in
// families/prorrateos.sql and prorrateos_precios.sql): the apportionment step
// 'H' of ruxSetProrrateos, the pre-costing 'L' and the costing 'M'.
//
// One computation serves the three: the lines with their received
// quantities read again from the order lines, the expenses spread to the cent,
// the lines' figures and the articles' new average costs. 'H' writes the
// figures (each line once, and its price rows); 'L' checks them; 'M' checks
// them, writes them and makes them the articles' costs.
//
// The lines and their price rows, a few thousand rows each time 'H' runs
// (before every pre-costing, costing, print and export), are read and written
// through statements of their own on the server's connection, in the call's
// transaction, with their values bound as they are; the other reads go
// through the call.
#include "localserver/prorrateos.h"

#include <sqlite3.h>

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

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
        // Remainders are below the total: shifted right by this many bits
        // they fall in 0 to 255.
        while ((m_total - 1) >> m_corrimiento > 255) ++m_corrimiento;
        m_partes.resize(m_n);
        m_restos.resize(m_n);
        m_empate.resize(m_n);
    }

    // Adds the parts of an amount of cents to `destino`, one per line.
    void sumar(qint64 centavos, QVector<qint64>& destino) {
        if (m_n == 0 || centavos == 0) return;
        const bool negativo = centavos < 0;
        const qint64 a = negativo ? -centavos : centavos;
        qint64* partes = m_partes.data();
        qint64* restos = m_restos.data();
        const int n = m_n;
        // Each share cut to the cent, and its remainder.
        qint64 repartido = 0;
        if (double(a) * double(m_mayor) + double(m_total) < kExacto) {
            // Products below 2^53: the share is estimated in a double and
            // put right by its remainder, worked out in whole numbers.
            const double inverso = 1.0 / double(m_total);
            const qint64 t = m_total;
            const qint64* b = m_bases.constData();
            for (int i = 0; i < n; ++i) {
                const qint64 p = a * b[i];
                qint64 q = qint64(double(p) * inverso);
                qint64 r = p - q * t;
                if (r < 0) {
                    --q;
                    r += t;
                } else if (r >= t) {
                    ++q;
                    r -= t;
                }
                partes[i] = q;
                restos[i] = r;
                repartido += q;
            }
        } else {
            const __int128 A = a, T = m_total;
            for (int i = 0; i < n; ++i) {
                const __int128 p = A * m_bases[i];
                partes[i] = qint64(p / T);
                restos[i] = qint64(p % T);
                repartido += partes[i];
            }
        }
        // The cents left over (fewer than the lines with a remainder) go one
        // each to the largest remainders: the remainders are counted in 256
        // buckets of their leading bits; every line of the buckets above the
        // one where the count runs out takes a cent, and within that bucket
        // the largest remainders, then the earlier lines.
        const qint64 resto = a - repartido;
        const int corrimiento = m_corrimiento;
        qint64 umbral = 256;
        qint64 arriba = 0;
        if (resto > 0) {
            int cuenta[4][256] = {};
            int i = 0;
            for (; i + 4 <= n; i += 4) {
                ++cuenta[0][restos[i] >> corrimiento];
                ++cuenta[1][restos[i + 1] >> corrimiento];
                ++cuenta[2][restos[i + 2] >> corrimiento];
                ++cuenta[3][restos[i + 3] >> corrimiento];
            }
            for (; i < n; ++i) ++cuenta[0][restos[i] >> corrimiento];
            for (umbral = 255; umbral > 0; --umbral) {
                const int c = cuenta[0][umbral] + cuenta[1][umbral] + cuenta[2][umbral] + cuenta[3][umbral];
                if (arriba + c >= resto) break;
                arriba += c;
            }
        }
        const qint64 signo = negativo ? -1 : 1;
        qint64* d = destino.data();
        int* empate = m_empate.data();
        int empates = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 c = restos[i] >> corrimiento;
            d[i] += signo * (partes[i] + (c > umbral));
            empate[empates] = i;
            empates += c == umbral;
        }
        const int faltan = int(resto - arriba);
        if (faltan > 0) {
            std::partial_sort(empate, empate + faltan, empate + empates, [restos](int x, int y) {
                return restos[x] != restos[y] ? restos[x] > restos[y] : x < y;
            });
            for (int j = 0; j < faltan; ++j) d[empate[j]] += signo;
        }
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
    int m_corrimiento = 0;
    QVector<qint64> m_bases;
    QVector<qint64> m_partes, m_restos;
    QVector<int> m_empate;
};

// A figure rounded to its places, half away from zero.
double Redondo(double x, int decimales) {
    static constexpr double kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double f = decimales >= 0 && decimales <= 6 ? kPotencias[decimales] : std::pow(10.0, decimales);
    return std::round(x * f) / f;
}

// A statement run straight on the server's connection, within the call's
// transaction; finalized when it goes out of scope.
class Sentencia {
public:
    Sentencia(Llamada& ll, const char* sql) : m_db(ll.servidor().handle()) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_st, nullptr) != SQLITE_OK) fallar();
    }
    ~Sentencia() { sqlite3_finalize(m_st); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    void entero(int i, qint64 v) { sqlite3_bind_int64(m_st, i, v); }
    void real(int i, double v) { sqlite3_bind_double(m_st, i, v); }
    // The next row of a reading; false (and the statement ready to run
    // again) at the end.
    bool fila() {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        sqlite3_reset(m_st);
        if (rc != SQLITE_DONE) fallar();
        return false;
    }
    // Runs a write once with the values bound.
    void ejecutar() {
        const int rc = sqlite3_step(m_st);
        sqlite3_reset(m_st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fallar();
    }
    bool nulo(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    qint64 entero(int c) const { return sqlite3_column_int64(m_st, c); }
    double real(int c) const { return sqlite3_column_double(m_st, c); }
    QString texto(int c) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, c)), sqlite3_column_bytes(m_st, c));
    }

private:
    [[noreturn]] void fallar() { throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db))); }
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// An article of the lines: its cost before this apportionment, the stock it
// is averaged with, and what the lines bring.
struct Articulo {
    QString codigo;         // upper case: article codes are compared without regard to case
    double costo = 0;       // the current cost per unit (Articulos.CostoActual)
    double existencia = 0;  // the stock counted in the average, in units
    double unidades = 0;    // the units the lines received
    double local = 0;       // the lines' new cost, in the local currency
    double promedio = 0;    // the new average cost per unit
    std::vector<qint64> presentaciones;  // its presentations, in order
};

// A presentation of the lines' articles.
struct Presentacion {
    int articulo = -1;
    double unidades = 1;  // units of the article in one (a factor of 0 counts as 1)
    double factor = 1;    // its factor, as the price rows take it
    double kilos = 0, precio = 0;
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
    std::vector<Linea> lineas;  // in the order of their ids
    QVector<Articulo> articulos;
    QHash<qint64, Presentacion> presentaciones;
};

// The figures of an apportionment as they stand now.
Calculo Calcular(Llamada& ll, const QVariant& numero) {
    Calculo c;
    const qint64 numeroEntero = numero.toLongLong();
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

    // The presentations of the lines' articles, with the articles' current
    // cost and each presentation's stock in every warehouse.
    QHash<QString, int> porArticulo;
    const auto articulo = [&](const QString& codigo) {
        auto it = porArticulo.constFind(codigo);
        if (it == porArticulo.cend()) {
            it = porArticulo.insert(codigo, int(c.articulos.size()));
            Articulo nuevo;
            nuevo.codigo = codigo;
            c.articulos.append(nuevo);
        }
        return *it;
    };
    const Recordset presentaciones = ll.query(
        QStringLiteral("SELECT p.IdPresentacion, upper(p.IdArticulo), IFNULL(NULLIF(p.Factor, 0), 1), IFNULL(p.Factor, 1), "
                       "IFNULL(p.Kilos, 0), IFNULL(p.PrecioVenta, 0), IFNULL(a.CostoActual, 0), "
                       "IFNULL((SELECT SUM(e.Cantidad) FROM ExistenciasLotes e WHERE e.IdPresentacion = p.IdPresentacion), 0) "
                       "FROM Presentaciones p LEFT JOIN Articulos a ON a.IdArticulo = p.IdArticulo "
                       "WHERE p.IdArticulo IN (SELECT IdArticulo FROM ProrrateosDet WHERE IdProrrateo = ?) "
                       "ORDER BY p.IdPresentacion"),
        {numero});
    QVector<double> existencias;  // per article, in units
    for (int i = 0; i < presentaciones.RecordCount(); ++i) {
        const QVector<QVariant>& f = presentaciones.fila(i);
        const int a = articulo(f[1].toString());
        c.articulos[a].costo = Redondo(f[6].toDouble(), 4);
        c.articulos[a].presentaciones.push_back(f[0].toLongLong());
        existencias.resize(c.articulos.size());
        existencias[a] += f[7].toDouble() * f[2].toDouble();
        c.presentaciones.insert(f[0].toLongLong(), {a, f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()});
    }

    // The lines with their order lines. The received quantity is the order
    // line's as the receipts posted it; an order of which nothing has been
    // posted yet is apportioned on its ordered quantities. A line without an
    // order line keeps the quantity and weight it has.
    struct Leida {
        double cantidad, cantidadD, precio, factor, peso, recibida;
        bool conOrden, recibio;
        qint64 orden;
    };
    std::vector<Leida> leidas;
    const qint64 cuantas =
        ll.query(QStringLiteral("SELECT COUNT(*) FROM ProrrateosDet WHERE IdProrrateo = ?"), {numero}).valor(0, 0).entero();
    leidas.reserve(size_t(cuantas));
    c.lineas.reserve(size_t(cuantas));
    {
        Sentencia st(ll, "SELECT d.IdTabla, d.Cantidad, d.Cantidad_D, d.Precio, d.Factor, d.Peso, o.IDTABLA, "
                         "o.CANTIDAD_RECIBIDA, d.NumeroOrden, d.IdPresentacion, upper(IFNULL(d.IdArticulo, '')) "
                         "FROM ProrrateosDet d LEFT JOIN ORDEN_COMPRA_DET o ON o.IDTABLA = d.IdOrigen "
                         "WHERE d.IdProrrateo = ? ORDER BY d.IdTabla");
        st.entero(1, numeroEntero);
        while (st.fila()) {
            Linea l;
            l.id = st.entero(0);
            const auto p = c.presentaciones.constFind(st.entero(9));
            double kilos = 0;
            if (p != c.presentaciones.cend() && !st.nulo(9)) {
                l.articulo = p->articulo;
                l.factor = p->unidades;
                kilos = p->kilos;
            } else {
                l.articulo = articulo(st.texto(10));
            }
            const bool conOrden = !st.nulo(6);
            leidas.push_back({st.real(1), st.real(2), st.real(3), st.real(4), kilos, st.real(7), conOrden,
                              conOrden && !st.nulo(7), st.entero(8)});
            if (!conOrden) leidas.back().peso = st.real(5);
            c.lineas.push_back(l);
        }
    }
    const int n = int(c.lineas.size());
    if (n == 0) return c;
    QHash<qint64, bool> recibidas;  // orders with a receipt posted
    for (const Leida& x : leidas)
        if (x.recibio) recibidas.insert(x.orden, true);
    existencias.resize(c.articulos.size());
    for (int i = 0; i < n; ++i) {
        Linea& l = c.lineas[size_t(i)];
        const Leida& x = leidas[size_t(i)];
        if (x.conOrden) {
            l.cantidad = recibidas.contains(x.orden) ? x.recibida : x.cantidad;
            l.peso = l.cantidad * x.peso;  // the presentation's kilos
            existencias[l.articulo] -= x.recibida * l.factor;  // posted into the stock already
        } else {
            l.cantidad = x.cantidadD;
            l.peso = x.peso;
        }
        l.valor = double(Centavos(l.cantidad * x.precio * x.factor)) / 100.0;
    }
    // The stock counted in the average: every presentation, less what the
    // lines have had posted into it, so that the goods of the apportionment
    // count once, at their new cost.
    for (int a = 0; a < c.articulos.size(); ++a) c.articulos[a].existencia = std::max(0.0, existencias[a]);

    // The expenses, spread in cents: direct ones whole to their line (by
    // value when the line is gone, so that no expense is lost), global and
    // reference ones by weight (P) or value (V).
    QVector<double> valor(n), peso(n);
    std::vector<qint64> ids(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        valor[i] = c.lineas[size_t(i)].valor;
        peso[i] = c.lineas[size_t(i)].peso;
        ids[size_t(i)] = c.lineas[size_t(i)].id;
    }
    QVector<qint64> directos(n, 0), globalesV(n, 0), globalesP(n, 0), referencia(n, 0);
    Reparto porValor(valor, QVector<double>()), porPeso(peso, valor), porValorOIguales(valor, valor);
    {
        Sentencia st(ll, "SELECT upper(Tipo_Gasto), upper(IFNULL(Tipo_Prorrateo, 'V')), Valor * Factor, IdAfecta "
                         "FROM ProrrateosGastos WHERE IdProrrateo = ? ORDER BY IdTabla");
        st.entero(1, numeroEntero);
        while (st.fila()) {
            const QString tipo = st.texto(0);
            const bool enPeso = st.texto(1) == QLatin1String("P");
            const qint64 monto = Centavos(st.real(2));
            if (tipo == QLatin1String("D")) {
                const qint64 afecta = qint64(st.real(3));
                const auto it = std::lower_bound(ids.begin(), ids.end(), afecta);
                if (!st.nulo(3) && it != ids.end() && *it == afecta)
                    directos[int(it - ids.begin())] += monto;
                else
                    porValor.sumar(monto, directos);
                continue;
            }
            QVector<qint64>& destino = tipo == QLatin1String("R") ? referencia : (enPeso ? globalesP : globalesV);
            (enPeso ? porPeso : porValorOIguales).sumar(monto, destino);
        }
    }

    // The lines' unit costs in the local currency, per unit of their
    // presentation: the new cost of the line, and the article's average of
    // its stock at the current cost and every line at its new cost, weighed by
    // units. Without a rate for the local currency no new cost is given.
    for (int i = 0; i < n; ++i) {
        Linea& l = c.lineas[size_t(i)];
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
// missing ones made; rows and lines are walked together in the order of
// their ids.
void PreciosDeLineas(Llamada& ll, const QVariant& numero, const Calculo& c) {
    struct Fila {
        qint64 id, linea, presentacion;
        bool fijado;
        double final;
    };
    const qint64 numeroEntero = numero.toLongLong();
    std::vector<Fila> filas;
    const auto leer = [&] {
        filas.clear();
        Sentencia st(ll, "SELECT IdTabla, IdDetalle, IdPresentacion, PrecioFijado, Precio_F FROM ProrrateosPrecios "
                         "WHERE IdProrrateo = ? ORDER BY IdDetalle, IdPresentacion");
        st.entero(1, numeroEntero);
        while (st.fila()) filas.push_back({st.entero(0), st.entero(1), st.entero(2), st.entero(3) == 1, st.real(4)});
    };
    leer();
    const std::vector<Linea>& lineas = c.lineas;

    // Rows of lines that are gone, and the presentations a line lacks.
    std::vector<qint64> borrar;
    std::vector<std::pair<qint64, qint64>> crear;
    size_t j = 0;
    for (const Linea& l : lineas) {
        for (; j < filas.size() && filas[j].linea < l.id; ++j) borrar.push_back(filas[j].id);
        const std::vector<qint64>& esperadas = c.articulos[l.articulo].presentaciones;
        size_t k = 0;
        for (; j < filas.size() && filas[j].linea == l.id; ++j) {
            for (; k < esperadas.size() && esperadas[k] < filas[j].presentacion; ++k) crear.push_back({l.id, esperadas[k]});
            if (k < esperadas.size() && esperadas[k] == filas[j].presentacion) ++k;
        }
        for (; k < esperadas.size(); ++k) crear.push_back({l.id, esperadas[k]});
    }
    for (; j < filas.size(); ++j) borrar.push_back(filas[j].id);
    if (!borrar.empty()) {
        Sentencia st(ll, "DELETE FROM ProrrateosPrecios WHERE IdTabla = ?");
        for (const qint64 id : borrar) {
            st.entero(1, id);
            st.ejecutar();
        }
    }
    if (!crear.empty()) {
        Sentencia st(ll, "INSERT INTO ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion) VALUES (?, ?, ?)");
        for (const auto& [linea, presentacion] : crear) {
            st.entero(1, numeroEntero);
            st.entero(2, linea);
            st.entero(3, presentacion);
            st.ejecutar();
        }
    }
    if (!borrar.empty() || !crear.empty()) leer();

    // Each price row computed here and written once, with the same rounding
    // as the lines' figures.
    const Recordset factores = ll.query(QStringLiteral(
        "SELECT 1 + IFNULL(CAST((SELECT Valor FROM Parametros WHERE Parametro = 'MargenPrecosteo') AS REAL), 0) / 100.0, "
        "1 + IFNULL((SELECT IVA FROM SYSDATA LIMIT 1), 0) / 100.0"));
    const double margen = factores.valor(0, 0).num(), iva = factores.valor(0, 1).num();
    Sentencia escritura(ll, "UPDATE ProrrateosPrecios SET C_A = ?, C_C = ?, C_P = ?, Precio_A = ?, Precio_P = ?, "
                            "Precio_S = ?, Precio_F = ? WHERE IdTabla = ?");
    QHash<qint64, Presentacion> otras;  // presentations of another article (a line whose article changed)
    size_t i = 0;
    for (const Fila& f : filas) {
        while (i < lineas.size() && lineas[i].id < f.linea) ++i;
        if (i == lineas.size()) break;
        const Linea& l = lineas[i];
        if (l.id != f.linea) continue;
        const Articulo& a = c.articulos[l.articulo];
        auto p = c.presentaciones.constFind(f.presentacion);
        if (p == c.presentaciones.cend()) {
            p = otras.constFind(f.presentacion);
            if (p == otras.cend()) {
                const Recordset r = ll.query(QStringLiteral("SELECT IFNULL(Factor, 1), IFNULL(PrecioVenta, 0) FROM Presentaciones "
                                                            "WHERE IdPresentacion = ?"),
                                             {f.presentacion});
                Presentacion x;
                if (!r.vacio()) {
                    x.factor = r.valor(0, 0).num();
                    x.precio = r.valor(0, 1).num();
                }
                p = otras.insert(f.presentacion, x);
            }
        }
        const double ca = Redondo(a.costo * p->factor, 4);
        const double cc = Redondo(l.cc / l.factor * p->factor, 4), cp = Redondo(a.promedio * p->factor, 4);
        const double sugerido = Redondo(cp * margen * iva, 2);
        int k = 1;
        for (const double x : {ca, cc, cp, p->precio, p->precio, sugerido, f.fijado ? f.final : sugerido})
            escritura.real(k++, x);
        escritura.entero(8, f.id);
        escritura.ejecutar();
    }
}

// Writes the figures of the lines, each line once, and their price rows.
void Escribir(Llamada& ll, const QVariant& numero, const Calculo& c) {
    {
        Sentencia st(ll, "UPDATE ProrrateosDet SET Cantidad_D = ?, Peso = ?, Total = ?, Gastos_D = ?, Gastos_GV = ?, "
                         "Gastos_GP = ?, Gastos_R = ?, Total_Gastos = ?, Nuevo_Costo = ?, Existencia = ?, C_A = ?, "
                         "C_C = ?, C_P = ? WHERE IdTabla = ?");
        for (const Linea& l : c.lineas) {
            int k = 1;
            for (const double x : {l.cantidad, l.peso, l.valor, l.directos / 100.0, l.globalesV / 100.0, l.globalesP / 100.0,
                                   l.referencia / 100.0, l.gastos() / 100.0, l.nuevo() / 100.0, l.existencia, l.ca, l.cc,
                                   l.cp})
                st.real(k++, x);
            st.entero(14, l.id);
            st.ejecutar();
        }
    }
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
        if (!c.existe || (c.estado != QLatin1String("P") && c.estado != QLatin1String("T")) || c.lineas.empty())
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
        if (c.lineas.empty())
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
        if (c.lineas.empty())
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
