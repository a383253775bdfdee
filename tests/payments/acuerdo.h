#pragma once
// What the fault and load tests of the payments check after each fault: the
// company database and the accounting store agree, and no number is used
// twice. Also the workstation of their own (pagos_obrero) that they run.
#include <QProcess>
#include <QSet>

#include "apoyo_pagos.h"

namespace orvtest::pagos {

inline qint64 entero(orv::conta::Conta& c, const QString& sql, const QVariantList& v = {}) {
    return c.Ejecutar(sql, v).valor(0, 0).entero();
}

// Runs the payments' workstation on the fixture's program folder; returns
// it finished (killed, or ended by itself).
inline std::unique_ptr<QProcess> obrero(Fixture& f, const QStringList& argumentos, int segundos = 60) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral(ORV_PAGOS_OBRERO), QStringList{f.carpeta()} + argumentos);
    if (!p->waitForStarted(10000)) qWarning("pagos_obrero did not start");
    p->waitForFinished(segundos * 1000);
    return p;
}

// The two stores agree on the expenses `gastos`:
// - no payment is left pending, but those of the expenses `esperan`: paid in
//   the company database, whose voucher no store can tell (the user is told
//   of them at each opening of the payments);
// - a paid expense has exactly one confirmed payment in the store, with the
//   number that the company database keeps, and its posting stands;
// - an expense not paid has no confirmed payment, and a void one left its
//   cheque or voucher number used, zeroed;
// - no document number repeats within a bank account, no paid expense shares
//   its (account, number) with another, and every voucher sums to zero.
inline void comprobarAcuerdo(Fixture& f, const QList<qint64>& gastos, const QList<qint64>& esperan = {}) {
    orv::conta::Conta c = almacen();
    QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'P'")), qint64(esperan.size()));
    for (qint64 id : esperan) {
        QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE IdGasto = ? AND Estado = 'P' AND "
                                         "Poliza = ''"),
                        {id}),
                 qint64(1));
        QCOMPARE(f.tabla(QStringLiteral("SELECT ESTADO FROM Seguimientos_GD WHERE IDTABLA = ?"), {id}).valor(0, 0).str(),
                 QStringLiteral("E"));
    }
    for (qint64 id : gastos) {
        if (esperan.contains(id)) continue;
        const orv::Recordset s =
            f.tabla(QStringLiteral("SELECT ESTADO, IFNULL(NumCheque, '') FROM Seguimientos_GD WHERE IDTABLA = ?"), {id});
        const bool pagado = s.valor(0, 0).str() == QLatin1String("E");
        const orv::Recordset p = c.Ejecutar(
            QStringLiteral("SELECT Opcion, Documento, CodCuen, Poliza, Grupo FROM PagosCompras WHERE IdGasto = ? "
                           "AND Estado = 'C'"),
            {id});
        QVERIFY2(p.RecordCount() == (pagado ? 1 : 0), qPrintable(QStringLiteral("gasto %1").arg(id)));
        if (pagado) {
            const QString opcion = p.valor(0, 0).str(), documento = p.valor(0, 1).str();
            QCOMPARE(s.valor(0, 1).str(), documento);
            if (opcion == QLatin1String("H") || opcion == QLatin1String("K"))
                QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM B03 WHERE CodCuen_btr = ? AND Numdoc_btr = ? "
                                                 "AND Anulad_Btr = 0 AND Monto_btr < 0"),
                                  {p.valor(0, 2).str(), documento}),
                         1);
            QVERIFY(entero(c, QStringLiteral("SELECT COUNT(*) FROM CO03 WHERE Numpol_dpc = ? AND Grupol_dpc = ? AND "
                                            "Monto_dpc <> 0"),
                             {p.valor(0, 3).str(), p.valor(0, 4).str()}) >= 2);
        }
        // A void cheque stays in the cheque book, zeroed.
        const orv::Recordset a = c.Ejecutar(QStringLiteral(
            "SELECT CodCuen, Documento FROM PagosCompras WHERE IdGasto = ? AND Estado = 'A' AND Opcion = 'H'"), {id});
        for (int i = 0; i < a.RecordCount(); ++i)
            QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM B03 WHERE CodCuen_btr = ? AND Numdoc_btr = ? AND "
                                             "Anulad_Btr = 1 AND Monto_btr = 0"),
                              {a.valor(i, 0).str(), a.valor(i, 1).str()}),
                     1);
    }
    QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM B03 GROUP BY CodCuen_btr, Numdoc_btr "
                                     "HAVING COUNT(*) > 1)")),
             0);
    QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM B03 WHERE NumDoc_num IS NOT NULL "
                                     "GROUP BY CodCuen_btr, NumDoc_num HAVING COUNT(*) > 1)")),
             0);
    QCOMPARE(entero(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM CO03 GROUP BY Numpol_dpc, Grupol_dpc "
                                     "HAVING abs(SUM(Monto_dpc)) > 0.001)")),
             0);
    QStringList ids;
    for (qint64 id : gastos) ids << QString::number(id);
    QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Seguimientos_GD WHERE ESTADO = 'E' AND "
                                    "IDTABLA IN (%1) GROUP BY IFNULL(IdCuentaPago, 0), NumCheque HAVING COUNT(*) > 1)")
                         .arg(ids.join(QLatin1Char(','))))
                 .valor(0, 0)
                 .entero(),
             0);
}

}  // namespace orvtest::pagos
