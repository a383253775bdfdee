#include "payments/conciliacion.h"

#include <QStringList>
#include <optional>

#include "payments/conta.h"
#include "payments/pagoconta.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

QString Describir(const pagos::Conciliado& c) {
    const conta::PagoPendiente& p = c.pago;
    QString que;
    if (p.opcion == QLatin1String("H"))
        que = QStringLiteral("CHEQUE %1 DE LA CUENTA %2").arg(p.documento, p.codigoBanco);
    else if (p.opcion == QLatin1String("K"))
        que = QStringLiteral("TRANSFERENCIA %1 DE LA CUENTA %2").arg(p.documento, p.codigoBanco);
    else
        que = QStringLiteral("POLIZA %1").arg(p.documento);
    QString fin;
    if (!c.registrado)
        fin = QStringLiteral("ANULADO, EL GASTO NO QUEDO PAGADO");
    else if (p.opcion == QLatin1String("H"))
        fin = QStringLiteral("PAGADO; EL CHEQUE NO SE IMPRIMIO");
    else
        fin = QStringLiteral("PAGADO");
    return QStringLiteral("%1, GASTO %2: %3").arg(que).arg(p.idGasto).arg(fin);
}

}  // namespace

void ConciliarPagosPendientes() {
    std::optional<conta::Conta> c = conta::Conta::Buscar();
    if (!c) return;
    QVector<pagos::Conciliado> hechos;
    try {
        hechos = pagos::Conciliar(*c);
    } catch (const DbError&) {
        return;
    }
    if (hechos.isEmpty()) return;
    QStringList lineas;
    for (const pagos::Conciliado& h : hechos) lineas << Describir(h);
    MsgInfo(QStringLiteral("Pagos que quedaron a medias, conciliados con el servidor:\n") + lineas.join(QLatin1Char('\n')));
}

}  // namespace orv
