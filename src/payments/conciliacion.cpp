/*
 * Settles the payments that stopped halfway and tells the user what became of each.
 * ConciliarPagosPendientes opens the accounting store when one is configured and passes it to
 * pagos::Conciliar, for every pending payment or for one expense's. It joins a line per result,
 * built by Describir, into a single message. GastoPorPagar runs that settlement first and then
 * asks pagos::MotivoParaNoPagar for a reason to refuse the expense.
 */
#include "payments/conciliacion.h"

#include <QStringList>
#include <optional>

#include "payments/conta.h"
#include "payments/pagoconta.h"
#include "platform/base/formato.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// "CHEQUE 00000000124 DE LA CUENTA BI01, GASTO 13 (FLETE MARITIMO, OC 4512), 1,250.00: PAGADO"
QString Describir(const pagos::Conciliado& c) {
    const conta::PagoPendiente& p = c.pago;
    QString gasto = QStringLiteral("GASTO %1").arg(p.idGasto);
    if (!p.gasto.isEmpty()) gasto += QStringLiteral(" (%1)").arg(p.gasto);
    QString fin;
    switch (c.fin) {
    case pagos::Fin::Pagado:
        fin = p.opcion == QLatin1String("H") ? QStringLiteral("PAGADO; EL CHEQUE NO SE IMPRIMIO") : QStringLiteral("PAGADO");
        break;
    case pagos::Fin::Anulado:
        fin = QStringLiteral("ANULADO, EL GASTO NO QUEDO PAGADO");
        break;
    case pagos::Fin::EnEspera:
        fin = QStringLiteral("SIGUE PENDIENTE: ") + c.motivo;
        break;
    }
    return QStringLiteral("%1, %2, %3: %4")
        .arg(pagos::DescribirPago(p), gasto, FormatoNumero(p.monto, QStringLiteral("##,##0.00")), fin);
}

}  // namespace

void ConciliarPagosPendientes(qint64 gasto) {
    std::optional<conta::Conta> c = conta::Conta::Buscar();
    // With no store configured, or one that fails to open, nothing is settled and nothing is
    // shown.
    if (!c) return;
    QVector<pagos::Conciliado> hechos;
    try {
        hechos = pagos::Conciliar(*c, gasto);
    } catch (const DbError& e) {
        MsgError(QStringLiteral("NO SE PUDIERON REVISAR LOS PAGOS PENDIENTES: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (hechos.isEmpty()) return;
    QStringList lineas;
    for (const pagos::Conciliado& h : hechos) lineas << Describir(h);
    MsgInfo(QStringLiteral("Pagos que quedaron a medias:\n") + lineas.join(QStringLiteral("\n\n")));
}

bool GastoPorPagar(qint64 gasto) {
    // Settling comes first, so the check below sees the expense as the settlement left it.
    ConciliarPagosPendientes(gasto);
    const QString motivo = pagos::MotivoParaNoPagar(gasto);
    if (motivo.isEmpty()) return true;
    MsgError(motivo);
    return false;
}

}  // namespace orv
