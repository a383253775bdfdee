#include "payments/pagoconta.h"

#include <optional>

#include "platform/db/conexion.h"

namespace orv::pagos {

namespace {

std::function<void(Paso, const QString&)>& observador() {
    static std::function<void(Paso, const QString&)> o;
    return o;
}

void Pasar(Paso paso, const QString& documento) {
    if (observador()) observador()(paso, documento);
}

QString ErrorDe(const Recordset& rs) {
    return rs.vacio() || !rs.tieneColumna(QStringLiteral("Error")) ? QString() : rs.valor(0, "Error").str();
}

// Step 1 is done: the posting stands pending and this workstation holds it.
struct Reservado {
    qint64 id = 0;
    std::optional<conta::Reserva> reserva;
};

// Takes the reservation of the payment just added, inside its transaction:
// nobody settles it before this workstation lets it go.
conta::Reserva Reservar(conta::Conta& c, qint64 id) {
    std::optional<conta::Reserva> r = conta::Reserva::Tomar(c.archivo(), id);
    if (!r) throw DbError(QStringLiteral("Base de datos contable: el pago %1 ya esta reservado").arg(id));
    return std::move(*r);
}

// Step 2 and 3 of every kind: tell the company database, then mark the
// posting. `despues` runs once the company database has recorded it and
// before the posting is marked (the voucher number sent with 'I').
Resultado TerminarPago(conta::Conta& c, qint64 id, const QString& documento, const Command& registro,
                       const std::function<void(const Recordset&, conta::Conta&)>& alConfirmar,
                       const std::function<void(const Recordset&)>& despues) {
    Resultado r;
    r.documento = documento;
    try {
        r.respuesta = Ejecutar(registro);
    } catch (const DbError& e) {
        r.desenlace = Desenlace::Pendiente;
        r.mensaje = QString::fromUtf8(e.what());
        return r;
    }
    const QString error = ErrorDe(r.respuesta);
    if (!error.isEmpty()) {
        r.desenlace = Desenlace::Rechazado;
        r.mensaje = error;
        try {
            conta::Transaccion tx(c);
            conta::AnularPago(c, id);
            tx.Confirmar();
        } catch (const DbError&) {
            // Still pending: settling voids it, the company database having
            // no record of it.
        }
        return r;
    }
    Pasar(Paso::Registrado, documento);
    try {
        if (despues) despues(r.respuesta);
        conta::Transaccion tx(c);
        if (alConfirmar) alConfirmar(r.respuesta, c);
        conta::ConfirmarPago(c, id);
        tx.Confirmar();
    } catch (const DbError& e) {
        r.desenlace = Desenlace::SinConfirmar;
        r.mensaje = QString::fromUtf8(e.what());
        return r;
    }
    Pasar(Paso::Confirmado, documento);
    return r;
}

Command ComandoVoucher(const QString& numero, qint64 idGasto) {
    return Command::proc(QStringLiteral("ruxSetSeguimientos"))
        .p(QStringLiteral("Opcion"), "I")
        .p(QStringLiteral("NumCheque"), numero)
        .p(QStringLiteral("IdTabla"), idGasto);
}

// What the company database holds of the expense's payment with the
// document number.
Recordset PagoEnServidor(const conta::PagoPendiente& p) {
    return Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                        .p(QStringLiteral("Opcion"), "X")
                        .p(QStringLiteral("IdTabla"), p.idGasto)
                        .p(QStringLiteral("NumCheque"), p.documento)
                        .p(QStringLiteral("IdCuentaPago"), p.idCuentaPago));
}

bool Pagado(const Recordset& rs) { return !rs.vacio() && rs.valor(0, "Pagado").entero() != 0; }

}  // namespace

QString Origen() { return CadenaConexion; }

void ObservarPasos(std::function<void(Paso, const QString&)> o) { observador() = std::move(o); }

Resultado PagarEnBanco(conta::Conta& c, PagoEnBanco p) {
    Reservado hecho;
    {
        conta::Transaccion tx(c);
        if (p.pago.documento.isEmpty()) p.pago.documento = conta::SiguienteCheque(c, p.pago.cuentaBanco);
        p.pago.poliza = p.pago.cuentaBanco + p.pago.documento;
        conta::ContabilizarPagoBancario(c, p.pago);
        conta::PagoPendiente pendiente;
        pendiente.origen = Origen();
        pendiente.opcion = p.opcion;
        pendiente.idGasto = p.idGasto;
        pendiente.idCuentaPago = p.idCuentaPago;
        pendiente.codigoBanco = p.pago.cuentaBanco;
        pendiente.documento = p.pago.documento;
        pendiente.poliza = p.pago.poliza;
        pendiente.grupo = p.pago.grupo;
        pendiente.usuario = p.usuario;
        hecho.id = conta::RegistrarPendiente(c, pendiente);
        hecho.reserva.emplace(Reservar(c, hecho.id));
        tx.Confirmar();
    }
    Pasar(Paso::Reservado, p.pago.documento);
    return TerminarPago(c, hecho.id, p.pago.documento, p.registro(p.pago.documento), {}, {});
}

Resultado PagarEnDiario(conta::Conta& c, const PagoEnDiario& p) {
    if (p.poliza.grupo.trimmed().isEmpty())
        throw DbError(QStringLiteral("NO ESTA DEFINIDO EL GRUPO DE LA POLIZA, NO SE CONTABILIZO"));
    if (p.poliza.cuentaGasto.trimmed().isEmpty() || p.poliza.cuentaPago.trimmed().isEmpty())
        throw DbError(QStringLiteral("LA POLIZA NO TIENE CUENTA CONTABLE, NO SE CONTABILIZO"));
    Reservado hecho;
    QString numero;
    {
        conta::Transaccion tx(c);
        numero = conta::SiguientePoliza(c, p.poliza.grupo, p.poliza.fecha);
        for (const conta::Sentencia& s : conta::SentenciasPolizaDiario(p.poliza, numero)) c.Ejecutar(s);
        conta::PagoPendiente pendiente;
        pendiente.origen = Origen();
        pendiente.opcion = p.opcion;
        pendiente.idGasto = p.idGasto;
        pendiente.documento = numero;
        pendiente.poliza = numero;
        pendiente.grupo = p.poliza.grupo;
        pendiente.usuario = p.usuario;
        hecho.id = conta::RegistrarPendiente(c, pendiente);
        hecho.reserva.emplace(Reservar(c, hecho.id));
        tx.Confirmar();
    }
    Pasar(Paso::Reservado, numero);
    // The voucher keeps what the company database answered when it differs
    // from what it was told before (its parameters changed meanwhile).
    const auto ajustar = [&p, &numero](const Recordset& rs, conta::Conta& cc) {
        if (rs.vacio()) return;
        const QString gasto = rs.valor(0, "CuentaGasto").str().trimmed();
        const QString pago = rs.tieneColumna(p.columnaCuentaPago) ? rs.valor(0, p.columnaCuentaPago).str().trimmed()
                                                                   : QString();
        const double monto = conta::Centavos(rs.valor(0, "Total").num());
        if (gasto.isEmpty() || pago.isEmpty()) return;
        if (gasto != p.poliza.cuentaGasto || pago != p.poliza.cuentaPago || monto != conta::Centavos(p.poliza.monto))
            conta::AjustarPolizaDiario(cc, numero, p.poliza.grupo, gasto, pago, monto);
    };
    const auto voucher = [&p, &numero](const Recordset&) { Ejecutar(ComandoVoucher(numero, p.idGasto)); };
    return TerminarPago(c, hecho.id, numero, p.registro, ajustar, voucher);
}

QVector<Conciliado> Conciliar(conta::Conta& c) {
    QVector<Conciliado> out;
    for (const conta::PagoPendiente& p : conta::PagosPendientes(c, Origen())) {
        // A payment that its workstation still holds is not settled here.
        const std::optional<conta::Reserva> reserva = conta::Reserva::Tomar(c.archivo(), p.id);
        if (!reserva || conta::EstadoPago(c, p.id) != conta::kPendiente) continue;
        bool registrado = false;
        try {
            const Recordset rs = PagoEnServidor(p);
            registrado = Pagado(rs);
            // A credit or petty-cash payment recorded without its voucher
            // number ('I' never arrived): the voucher claims it; the company
            // database keeps the first number it is given.
            const bool diario = p.opcion == QLatin1String("J") || p.opcion == QLatin1String("G");
            if (!registrado && diario && !rs.vacio() && rs.valor(0, "Estado").str() == QLatin1String("E") &&
                rs.valor(0, "NumCheque").str().trimmed().isEmpty()) {
                Ejecutar(ComandoVoucher(p.documento, p.idGasto));
                registrado = Pagado(PagoEnServidor(p));
            }
        } catch (const DbError&) {
            break;  // the rest wait for a company database that answers
        }
        conta::Transaccion tx(c);
        const bool hecho = registrado ? conta::ConfirmarPago(c, p.id) : conta::AnularPago(c, p.id);
        tx.Confirmar();
        if (hecho) out.append({p, registrado});
    }
    return out;
}

}  // namespace orv::pagos
