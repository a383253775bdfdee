// A workstation of its own for the payments' fault and load tests: it opens
// the program folder that a test made (its company server and accounting
// store), works as "ana" and pays expenses through the same steps as the
// payment windows. It can be told to stop dead (SIGKILL) after a step, and
// to find the company server slow, or to wait once the payment is written
// pending and held (it prints "reservado", goes on when it reads a line, and
// stops dead when its input ends).
//
//   pagos_obrero <folder> <kind> <expense> [step] [pausa]
//                                                     one payment; kind: cheque,
//                                                     transferencia:<number>, credito, caja;
//                                                     step: reservado, registrado, guardado
//                                                     and contabilizado (credit, petty cash),
//                                                     confirmado, or "-" for none
//   pagos_obrero <folder> carga <first> <last> <seconds> <slow ms> <worker>
//   pagos_obrero <folder> conciliar                   settles what others left, as the
//                                                     opening of a payment window does
//
// It prints one line per payment ("<expense> <outcome> <document>") and, for
// a load, "llamada <ms>" when each call of the slow server begins and at the
// end "pagos=<n> rechazos=<n> fallas=<n>"; settling prints one line per
// payment ("<expense> pagado|anulado|espera <why>").
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <cstdio>

#include "localserver/server.h"
#include "payments/conta.h"
#include "payments/pagoconta.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"

using namespace orv;

namespace {

const char* Texto(pagos::Desenlace d) {
    switch (d) {
    case pagos::Desenlace::Confirmado: return "confirmado";
    case pagos::Desenlace::Rechazado: return "rechazado";
    case pagos::Desenlace::Pendiente: return "pendiente";
    case pagos::Desenlace::SinConfirmar: return "sinconfirmar";
    case pagos::Desenlace::SinPoliza: return "sinpoliza";
    }
    return "?";
}

double Valor(qint64 gasto) {
    return Ejecutar(Command::sql(QStringLiteral("SELECT VALOR FROM Seguimientos_GD WHERE IDTABLA = ?"), {gasto}))
        .valor(0, 0)
        .num();
}

// A bank payment from account 1 (BI01) at the rate 1, as the windows post it.
pagos::Resultado EnBanco(conta::Conta& c, qint64 gasto, const QString& transferencia) {
    const double valor = Valor(gasto);
    const QDate hoy = QDate::currentDate();
    pagos::PagoEnBanco p;
    p.pago.cuentaBanco = QStringLiteral("BI01");
    p.pago.documento = transferencia;
    p.pago.fechaBanco = hoy;
    p.pago.fecha = hoy;
    p.pago.hora = QTime::currentTime();
    p.pago.grupo = QStringLiteral("PB");
    p.pago.monto = -valor;
    p.pago.proveedor = QStringLiteral("PRV008");
    p.pago.motivo = transferencia.isEmpty() ? conta::kMotivoCheque : conta::kMotivoTransferencia;
    p.pago.nombre = transferencia.isEmpty() ? QStringLiteral("TRANSPORTES Y LOGISTICA MAYA")
                                            : QStringLiteral("TRANSFERENCIA BANCARIA");
    p.pago.hechoPor = p.pago.grabo = QStringLiteral("ana");
    p.pago.lineas = {{QStringLiteral("510101003"), valor}};
    conta::CuadrarConBanco(p.pago.lineas, QStringLiteral("1102010001"));
    p.pago.razon = QStringLiteral(" OC: PRUEBA");
    p.pago.montoCxP = valor;
    p.opcion = transferencia.isEmpty() ? QStringLiteral("H") : QStringLiteral("K");
    p.idGasto = gasto;
    p.idCuentaPago = 1;
    p.usuario = QStringLiteral("ana");
    p.gasto = QStringLiteral("PRUEBA");
    const QString opcion = p.opcion;
    p.registro = [gasto, opcion](const QString& documento) {
        Command cmd = Command::proc(QStringLiteral("ruxSetSeguimientos")).p(QStringLiteral("Opcion"), opcion).p(QStringLiteral("IdTabla"), gasto);
        if (opcion == QLatin1String("H")) cmd.p(QStringLiteral("IdCustodio"), qint64(1));
        return cmd.p(QStringLiteral("IdUsuario"), QStringLiteral("ana"))
            .p(QStringLiteral("IdCuentaPago"), qint64(1))
            .p(QStringLiteral("Comision"), qint64(0))
            .p(QStringLiteral("TasaPago"), qint64(1))
            .p(QStringLiteral("NumCheque"), documento);
    };
    return pagos::PagarEnBanco(c, std::move(p));
}

// A payment on credit, or from petty-cash fund 1 to custodian 1.
pagos::Resultado EnDiario(conta::Conta& c, qint64 gasto, bool caja) {
    Command registro = Command::proc(QStringLiteral("ruxSetSeguimientos"))
                           .p(QStringLiteral("Opcion"), caja ? "G" : "J")
                           .p(QStringLiteral("IdTabla"), gasto);
    if (caja) registro.p(QStringLiteral("IdCCCompras"), qint64(1)).p(QStringLiteral("IdCustodio"), qint64(1));
    registro.p(QStringLiteral("IdUsuario"), QStringLiteral("ana")).p(QStringLiteral("TasaPago"), qint64(1));
    const QDateTime ahora = QDateTime::currentDateTime();
    pagos::PagoEnDiario p;
    p.opcion = caja ? QStringLiteral("G") : QStringLiteral("J");
    p.idGasto = gasto;
    p.usuario = QStringLiteral("ana");
    p.registro = registro;
    p.columnaCuentaPago = caja ? QStringLiteral("CuentaCaja") : QStringLiteral("CuentaCxPLocal");
    p.sinCuentaPago = QStringLiteral("SIN CUENTA DE PAGO");
    p.fecha = ahora.date();
    p.hora = ahora;
    p.razon = QStringLiteral("OC: PRUEBA");
    p.monto = Valor(gasto);
    p.gasto = QStringLiteral("PRUEBA");
    return pagos::PagarEnDiario(c, p);
}

pagos::Resultado Pagar(conta::Conta& c, const QString& clase, qint64 gasto) {
    if (clase == QLatin1String("cheque")) return EnBanco(c, gasto, QString());
    if (clase.startsWith(QLatin1String("transferencia:"))) return EnBanco(c, gasto, clase.section(QLatin1Char(':'), 1));
    return EnDiario(c, gasto, clase == QLatin1String("caja"));
}

void Informar(qint64 gasto, const pagos::Resultado& r) {
    std::printf("%lld %s %s %s\n", gasto, Texto(r.desenlace), qPrintable(r.documento), qPrintable(r.mensaje));
    std::fflush(stdout);
}

// Three workstations at once: cheques and transfers (typed with digits,
// some of them the number the next cheque would take) on one account.
int Carga(conta::Conta& c, qint64 desde, qint64 hasta, int segundos, int obrero) {
    int pagos = 0, rechazos = 0, fallas = 0;
    QElapsedTimer reloj;
    reloj.start();
    for (qint64 gasto = desde; gasto <= hasta && reloj.elapsed() < segundos * 1000LL; ++gasto) {
        QString clase = QStringLiteral("cheque");
        const qint64 k = gasto - desde;
        if (k % 2 == 1) {
            const QString propio = QStringLiteral("7%1%2").arg(obrero).arg(k, 9, 10, QLatin1Char('0'));
            const qint64 proximo = conta::SiguienteCheque(c, QStringLiteral("BI01")).toLongLong();
            const QString alCheque = QStringLiteral("%1").arg(proximo + 2, 11, 10, QLatin1Char('0'));
            clase = QStringLiteral("transferencia:") + (k % 10 == 3 ? alCheque : propio);
        }
        try {
            const pagos::Resultado r = Pagar(c, clase, gasto);
            Informar(gasto, r);
            if (r.desenlace == pagos::Desenlace::Confirmado)
                ++pagos;
            else
                ++fallas;
        } catch (const DbError& e) {
            const QString texto = QString::fromUtf8(e.what());
            std::printf("%lld error %s\n", gasto, qPrintable(texto));
            // A typed number that a cheque took a moment before is refused
            // before anything is written, as it must be.
            if (texto.contains(QLatin1String("YA ESTA REGISTRADO")))
                ++rechazos;
            else
                ++fallas;
        }
    }
    std::printf("pagos=%d rechazos=%d fallas=%d\n", pagos, rechazos, fallas);
    std::fflush(stdout);
    return fallas == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) return 2;
    EstablecerCarpetaPrograma(a[1]);
    localserver::Instalar();
    CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), QStringLiteral("local:OrvantaOne"));
    conta::Conta c(conta::ArchivoConta(conta::CarpetaConta()));

    if (a[2] == QLatin1String("conciliar")) {
        for (const pagos::Conciliado& h : pagos::Conciliar(c)) {
            const char* fin = h.fin == pagos::Fin::Pagado ? "pagado" : h.fin == pagos::Fin::Anulado ? "anulado" : "espera";
            std::printf("%lld %s %s\n", h.pago.idGasto, fin, qPrintable(h.motivo));
        }
        return 0;
    }
    if (a.size() < 4) return 2;
    if (a[2] == QLatin1String("carga")) {
        const int lento = a.value(6).toInt();
        // The company server answers each payment slowly; the moment each
        // call begins is told, so that the test sees the workstations'
        // calls overlap (no store lock waits on them).
        ObservarComandos([lento](const QString&, const Command& cmd) {
            if (cmd.nombre().compare(QLatin1String("ruxSetSeguimientos"), Qt::CaseInsensitive) != 0) return;
            std::printf("llamada %lld\n", QDateTime::currentMSecsSinceEpoch());
            QThread::msleep(static_cast<unsigned long>(lento));
        });
        return Carga(c, a[3].toLongLong(), a[4].toLongLong(), a[5].toInt(), a.value(7).toInt());
    }

    const QString paso = a.value(4);
    const bool pausa = a.value(5) == QLatin1String("pausa");
    pagos::ObservarPasos([paso, pausa](pagos::Paso p, const QString&) {
        if (pausa && p == pagos::Paso::Reservado) {
            std::printf("reservado\n");
            std::fflush(stdout);
            char linea[16];
            if (!std::fgets(linea, sizeof linea, stdin)) std::raise(SIGKILL);
        }
        const bool morir = (paso == QLatin1String("reservado") && p == pagos::Paso::Reservado) ||
                           (paso == QLatin1String("registrado") && p == pagos::Paso::Registrado) ||
                           (paso == QLatin1String("guardado") && p == pagos::Paso::Guardado) ||
                           (paso == QLatin1String("contabilizado") && p == pagos::Paso::Contabilizado) ||
                           (paso == QLatin1String("confirmado") && p == pagos::Paso::Confirmado);
        if (morir) std::raise(SIGKILL);
    });
    const qint64 gasto = a[3].toLongLong();
    try {
        Informar(gasto, Pagar(c, a[2], gasto));
    } catch (const DbError& e) {
        std::printf("%lld error %s\n", gasto, e.what());
        return 1;
    }
    return 0;
}
