#include "payments/pagoconta.h"

#include <optional>

#include "platform/base/formato.h"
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

QString Monto(double v) { return FormatoNumero(v, QStringLiteral("##,##0.00")); }

bool EsDiario(const QString& opcion) { return opcion == QLatin1String("J") || opcion == QLatin1String("G"); }

// Takes the reservation of the payment just added, inside its transaction:
// nobody settles it before this workstation lets it go.
conta::Reserva Reservar(conta::Conta& c, qint64 id) {
    std::optional<conta::Reserva> r = conta::Reserva::Tomar(c.archivo(), id);
    if (!r) throw DbError(QStringLiteral("Base de datos contable: el pago %1 ya esta reservado").arg(id));
    return std::move(*r);
}

// The refusal of a second payment of an expense whose payment the store
// holds pending or confirmed, inside step 1's transaction.
void RevisarPagoExistente(conta::Conta& c, qint64 idGasto) {
    const std::optional<conta::PagoPendiente> p = conta::PagoVivo(c, Origen(), idGasto);
    if (!p) return;
    const QString que = DescribirPago(*p);
    if (p->estado == conta::kConfirmado)
        throw DbError(QStringLiteral("EL GASTO %1 YA FUE PAGADO (%2); NO SE EMITIO OTRO PAGO.").arg(idGasto).arg(que));
    if (!conta::Reserva::Tomar(c.archivo(), p->id))
        throw DbError(QStringLiteral("OTRA ESTACION ESTA REGISTRANDO UN PAGO DEL GASTO %1 (%2, %3); NO SE EMITIO OTRO "
                                     "PAGO. ESPERE A QUE TERMINE Y ABRA DE NUEVO LOS PAGOS.")
                          .arg(idGasto)
                          .arg(que, Monto(p->monto)));
    throw DbError(QStringLiteral("EL GASTO %1 YA TIENE UN PAGO PENDIENTE (%2, %3) QUE EL SERVIDOR NO HA CONFIRMADO; NO "
                                 "SE EMITIO OTRO PAGO. SE CONCILIARA AL ABRIR DE NUEVO LOS PAGOS CUANDO EL SERVIDOR "
                                 "CONTESTE.")
                      .arg(idGasto)
                      .arg(que, Monto(p->monto)));
}

conta::PagoPendiente Pendiente(const QString& opcion, qint64 idGasto, const QString& usuario, double monto,
                               const QString& gasto) {
    conta::PagoPendiente p;
    p.origen = Origen();
    p.opcion = opcion;
    p.idGasto = idGasto;
    p.usuario = usuario;
    p.monto = monto;
    p.gasto = gasto;
    return p;
}

// Marks a pending payment in a transaction of its own; false when the store
// could not (the payment then stays pending).
bool Marcar(conta::Conta& c, qint64 id, bool confirmar, QString* error = nullptr) {
    try {
        conta::Transaccion tx(c);
        if (confirmar)
            conta::ConfirmarPago(c, id);
        else
            conta::AnularPago(c, id);
        tx.Confirmar();
        return true;
    } catch (const DbError& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

Command ComandoVoucher(const QString& numero, qint64 idGasto) {
    return Command::proc(QStringLiteral("ruxSetSeguimientos"))
        .p(QStringLiteral("Opcion"), "I")
        .p(QStringLiteral("NumCheque"), numero)
        .p(QStringLiteral("IdTabla"), idGasto);
}

Recordset PedirEstado(qint64 idGasto) {
    return Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                        .p(QStringLiteral("Opcion"), "02")
                        .p(QStringLiteral("IDTABLA"), idGasto));
}

// The expense's state in the answer of '02': S, A, R or E; empty when the
// answer says nothing that can be read (`problema` says what).
QString LeerEstado(const Recordset& rs, QString& problema) {
    if (rs.vacio()) {
        problema = QStringLiteral("EL SERVIDOR NO ENCUENTRA EL GASTO");
        return QString();
    }
    const QString estado = rs.tieneColumna(QStringLiteral("ESTADO")) ? rs.valor(0, "ESTADO").str().trimmed().toUpper()
                                                                     : QString();
    if (estado != QLatin1String("S") && estado != QLatin1String("A") && estado != QLatin1String("R") &&
        estado != QLatin1String("E")) {
        problema = QStringLiteral("EL SERVIDOR NO DIO UN ESTADO DEL GASTO QUE SE PUEDA LEER");
        return QString();
    }
    return estado;
}

// An answer that tells nothing: no row, or no column Error. Whether the
// company database recorded the payment is then unknown.
bool SinRespuesta(const Recordset& rs) { return rs.vacio() || !rs.tieneColumna(QStringLiteral("Error")); }

// Step 2 of every kind: tells the company database, outside any store
// transaction. False when the payment did not go through: pending when the
// answer is unknown, refused (and voided) when the answer says so.
bool Registrar(conta::Conta& c, qint64 id, const Command& registro, Resultado& r) {
    try {
        r.respuesta = Ejecutar(registro);
    } catch (const DbError& e) {
        r.desenlace = Desenlace::Pendiente;
        r.mensaje = QString::fromUtf8(e.what());
        return false;
    }
    if (SinRespuesta(r.respuesta)) {
        r.desenlace = Desenlace::Pendiente;
        r.mensaje = QStringLiteral("EL SERVIDOR NO DEVOLVIO RESPUESTA");
        return false;
    }
    const QString error = r.respuesta.valor(0, "Error").str();
    if (error.isEmpty()) return true;
    // Still pending when the store cannot void it: settling voids it, the
    // expense being unpaid.
    Marcar(c, id, false);
    r.desenlace = Desenlace::Rechazado;
    r.mensaje = error;
    return false;
}

// Settling a credit or petty-cash payment whose answer was kept and whose
// voucher is missing: writes the voucher from the kept answer in a
// transaction of its own; false (with the reason) when the store refuses it.
bool EscribirPoliza(conta::Conta& c, Conciliado& h) {
    try {
        conta::Transaccion tx(c);
        const QString numero = conta::EscribirPolizaGuardada(c, h.pago.id);
        tx.Confirmar();
        h.pago.poliza = h.pago.documento = numero;
        return true;
    } catch (const DbError& e) {
        h.motivo = QStringLiteral("EL SERVIDOR LO REGISTRO PAGADO, PERO SU POLIZA NO SE PUDO ESCRIBIR (%1); SE ESCRIBIRA "
                                  "AL ABRIR DE NUEVO LOS PAGOS")
                       .arg(QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace

QString Origen() { return CadenaConexion; }

void ObservarPasos(std::function<void(Paso, const QString&)> o) { observador() = std::move(o); }

QString MotivoParaNoPagar(qint64 idGasto) {
    const Recordset rs = PedirEstado(idGasto);
    if (rs.vacio()) return QStringLiteral("EL GASTO NO EXISTE");
    QString problema;
    const QString estado = LeerEstado(rs, problema);
    if (estado.isEmpty()) return problema;
    if (estado == QLatin1String("E")) return QStringLiteral("EL GASTO YA FUE PAGADO");
    if (estado == QLatin1String("R")) return QStringLiteral("EL GASTO FUE RECHAZADO, NO SE PUEDE PAGAR");
    if (estado == QLatin1String("S")) return QStringLiteral("EL GASTO NO ESTA AUTORIZADO, NO SE PUEDE PAGAR");
    return QString();
}

QString DescribirPago(const conta::PagoPendiente& p) {
    if (p.opcion == QLatin1String("H"))
        return QStringLiteral("CHEQUE %1 DE LA CUENTA %2").arg(p.documento, p.codigoBanco);
    if (p.opcion == QLatin1String("K"))
        return QStringLiteral("TRANSFERENCIA %1 DE LA CUENTA %2").arg(p.documento, p.codigoBanco);
    if (!p.poliza.isEmpty()) return QStringLiteral("POLIZA %1").arg(p.poliza);
    return p.opcion == QLatin1String("G") ? QStringLiteral("PAGO DE CAJA CHICA SIN POLIZA")
                                          : QStringLiteral("PAGO AL CREDITO SIN POLIZA");
}

Resultado PagarEnBanco(conta::Conta& c, PagoEnBanco p) {
    qint64 id = 0;
    std::optional<conta::Reserva> reserva;
    {
        conta::Transaccion tx(c);
        RevisarPagoExistente(c, p.idGasto);
        if (p.pago.documento.isEmpty()) p.pago.documento = conta::SiguienteCheque(c, p.pago.cuentaBanco);
        p.pago.poliza = p.pago.cuentaBanco + p.pago.documento;
        conta::ContabilizarPagoBancario(c, p.pago);
        conta::PagoPendiente pendiente = Pendiente(p.opcion, p.idGasto, p.usuario, -p.pago.monto, p.gasto);
        pendiente.idCuentaPago = p.idCuentaPago;
        pendiente.codigoBanco = p.pago.cuentaBanco;
        pendiente.documento = p.pago.documento;
        pendiente.poliza = p.pago.poliza;
        pendiente.grupo = p.pago.grupo;
        id = conta::RegistrarPendiente(c, pendiente);
        reserva.emplace(Reservar(c, id));
        tx.Confirmar();
    }
    Pasar(Paso::Reservado, p.pago.documento);

    Resultado r;
    r.documento = p.pago.documento;
    if (!Registrar(c, id, p.registro(p.pago.documento), r)) return r;
    Pasar(Paso::Registrado, r.documento);
    if (!Marcar(c, id, true, &r.mensaje)) {
        r.desenlace = Desenlace::SinConfirmar;
        return r;
    }
    Pasar(Paso::Confirmado, r.documento);
    return r;
}

Resultado PagarEnDiario(conta::Conta& c, const PagoEnDiario& p) {
    qint64 id = 0;
    std::optional<conta::Reserva> reserva;
    {
        conta::Transaccion tx(c);
        RevisarPagoExistente(c, p.idGasto);
        id = conta::RegistrarPendiente(c, Pendiente(p.opcion, p.idGasto, p.usuario, p.monto, p.gasto));
        reserva.emplace(Reservar(c, id));
        tx.Confirmar();
    }
    Pasar(Paso::Reservado, QString());

    Resultado r;
    if (!Registrar(c, id, p.registro, r)) return r;
    Pasar(Paso::Registrado, QString());

    // The voucher as the company database answered it.
    conta::PolizaDiario poliza;
    poliza.fecha = p.fecha;
    poliza.hora = p.hora;
    poliza.razon = p.razon;
    poliza.cuentaPago = r.respuesta.tieneColumna(p.columnaCuentaPago)
                            ? r.respuesta.valor(0, p.columnaCuentaPago).str().trimmed()
                            : QString();
    poliza.cuentaGasto = r.respuesta.valor(0, "CuentaGasto").str().trimmed();
    poliza.grupo = r.respuesta.valor(0, "Poliza").str().trimmed();
    poliza.monto = conta::Centavos(r.respuesta.valor(0, "Total").num());
    QString falta;
    if (poliza.cuentaPago.isEmpty())
        falta = p.sinCuentaPago;
    else if (poliza.cuentaGasto.isEmpty())
        falta = QStringLiteral("No se contabilizara el pago por carecer de cuenta del gasto");
    else if (poliza.grupo.isEmpty())
        falta = QStringLiteral("No se contabilizara el pago por carecer de grupo de poliza");
    if (!falta.isEmpty()) {
        // Recorded without a voucher: the payment stands, with no number.
        r.desenlace = Desenlace::SinPoliza;
        r.mensaje = falta;
        try {
            conta::Transaccion tx(c);
            conta::AnotarRegistro(c, id);
            conta::ConfirmarPago(c, id);
            tx.Confirmar();
        } catch (const DbError&) {
            // Settling finds it paid and still without a voucher.
        }
        return r;
    }

    // The answer is kept with the payment before any voucher statement, in
    // a short transaction of its own: a voucher that the store refuses next
    // is then written by settling, from what was kept.
    try {
        conta::Transaccion tx(c);
        conta::GuardarRespuesta(c, id, poliza);
        tx.Confirmar();
    } catch (const DbError& e) {
        // Recorded, and its answer kept nowhere: the message gives it, and
        // settling can only tell the user.
        r.desenlace = Desenlace::SinConfirmar;
        r.mensaje = QString::fromUtf8(e.what());
        return r;
    }
    r.guardada = true;
    Pasar(Paso::Guardado, QString());

    try {
        conta::Transaccion tx(c);
        r.documento = conta::EscribirPolizaGuardada(c, id);
        tx.Confirmar();
    } catch (const DbError& e) {
        // Recorded, and the voucher not written: settling writes it from the
        // kept answer.
        r.documento.clear();
        r.desenlace = Desenlace::SinConfirmar;
        r.mensaje = QString::fromUtf8(e.what());
        return r;
    }
    Pasar(Paso::Contabilizado, r.documento);

    try {
        Ejecutar(ComandoVoucher(r.documento, p.idGasto));
    } catch (const DbError& e) {
        r.desenlace = Desenlace::SinConfirmar;
        r.mensaje = QString::fromUtf8(e.what());
        return r;
    }
    if (!Marcar(c, id, true, &r.mensaje)) {
        r.desenlace = Desenlace::SinConfirmar;
        return r;
    }
    Pasar(Paso::Confirmado, r.documento);
    return r;
}

QVector<Conciliado> Conciliar(conta::Conta& c, qint64 soloGasto) {
    QVector<Conciliado> out;
    QString sinServidor;  // once the company database does not answer, the rest are not asked
    for (const conta::PagoPendiente& listado : conta::PagosPendientes(c, Origen())) {
        if (soloGasto != 0 && listado.idGasto != soloGasto) continue;
        // A payment that its workstation still holds is not settled here.
        const std::optional<conta::Reserva> reserva = conta::Reserva::Tomar(c.archivo(), listado.id);
        if (!reserva) continue;
        // Its workstation may have gone on between the list and the
        // reservation (the company database's answer kept, its voucher
        // written, or the payment marked): everything below is decided from
        // the payment as the store holds it now.
        const std::optional<conta::PagoPendiente> ahora = conta::PagoPendientePorId(c, listado.id);
        if (!ahora) continue;
        const conta::PagoPendiente& p = *ahora;
        Conciliado h{p, Fin::EnEspera, QString()};
        const bool diario = EsDiario(p.opcion);
        // A credit or petty-cash payment whose answer was kept (the company
        // database recorded it): its voucher, written already or written now
        // from the kept answer, and its number on the expense are all that
        // is left.
        const bool guardada = diario && p.registrado && (!p.poliza.isEmpty() || conta::PolizaCompleta(p.respuesta));
        bool pagado = guardada;
        if (!pagado && !sinServidor.isEmpty()) h.motivo = QStringLiteral("EL SERVIDOR NO CONTESTO (%1)").arg(sinServidor);
        if (!pagado && sinServidor.isEmpty()) {
            Recordset rs;
            try {
                rs = PedirEstado(p.idGasto);
            } catch (const DbError& e) {
                sinServidor = QString::fromUtf8(e.what());
                h.motivo = QStringLiteral("EL SERVIDOR NO CONTESTO (%1)").arg(sinServidor);
            }
            if (sinServidor.isEmpty()) {
                const QString estado = LeerEstado(rs, h.motivo);
                if (estado == QLatin1String("E"))
                    pagado = true;
                else if (!estado.isEmpty() && Marcar(c, p.id, false, &h.motivo))
                    h.fin = Fin::Anulado;  // still authorized (or never was): not paid
            }
        }
        if (pagado) {
            const std::optional<conta::PagoPendiente> otro = conta::PagoVivo(c, p.origen, p.idGasto);
            if (otro && otro->id != p.id) {
                h.motivo = QStringLiteral("EL GASTO YA TIENE OTRO PAGO CONFIRMADO (%1)").arg(DescribirPago(*otro));
            } else if (diario && !guardada) {
                h.motivo = QStringLiteral("EL SERVIDOR LO REGISTRO PAGADO, PERO SU POLIZA NO SE ESCRIBIO Y NO SE CONOCEN "
                                          "SUS CUENTAS NI SU GRUPO; REGISTRE LA POLIZA EN CONTABILIDAD");
            } else if (!diario || !p.poliza.isEmpty() || EscribirPoliza(c, h)) {
                // (A voucher that the store refuses again waits for the next opening.)
                try {
                    // The voucher number, which the company database may
                    // not have received.
                    if (diario) Ejecutar(ComandoVoucher(h.pago.poliza, p.idGasto));
                    if (Marcar(c, p.id, true, &h.motivo)) h.fin = Fin::Pagado;
                } catch (const DbError& e) {
                    h.motivo = QStringLiteral("EL SERVIDOR NO CONTESTO (%1)").arg(QString::fromUtf8(e.what()));
                }
            }
        }
        out.append(h);
    }
    return out;
}

}  // namespace orv::pagos
