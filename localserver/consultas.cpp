// Procedures of this family written in C++ (the rest is SQL in families/consultas.sql):
// the writes that the pick lists make on their opener's behalf and that check
// something first. The follow-up board's writes are in seguimientos.cpp.
#include "localserver/server.h"

namespace localserver {

void RegistrarConsultas() {
    // An article added to an article quota: refused when the quota or the
    // article does not exist, or the article is already in the quota.
    RegistrarProcedimiento(QStringLiteral("ruxSetArticulosCuotas"), QStringLiteral("03"), [](Llamada& ll) {
        const QVariant cuota = ll.param(QStringLiteral("IdCuota"));
        const QString articulo = ll.str(QStringLiteral("IdArticulo"));
        const QVariant tipo = ll.param(QStringLiteral("IdTipoArticulo"));
        if (!HayFilas(ll, QStringLiteral("SELECT 1 FROM ArticulosCuotas WHERE IdCuota = ?"), cuota))
            return FilaError(QStringLiteral("La cuota no existe"));
        if (ll.query(QStringLiteral("SELECT 1 FROM Articulos WHERE IdArticulo = ? AND IdTipoArticulo = ?"),
                     {articulo, tipo}).RecordCount() == 0)
            return FilaError(QStringLiteral("El articulo %1 no existe").arg(articulo));
        const Recordset ya = ll.query(QStringLiteral("SELECT c.Descripcion FROM ArticulosCuotasDet d "
                                                     "JOIN ArticulosCuotas c ON c.IdCuota = d.IdCuota "
                                                     "WHERE d.IdCuota = ? AND d.IdArticulo = ? AND d.IdTipoArticulo = ?"),
                                      {cuota, articulo, tipo});
        if (ya.RecordCount() > 0)
            return FilaError(QStringLiteral("El articulo %1 ya esta incluido en la cuota %2")
                             .arg(articulo, ya.valor(0, 0).str()));
        ll.exec(QStringLiteral("INSERT INTO ArticulosCuotasDet (IdCuota, IdArticulo, IdTipoArticulo, IdUsuario, Fecha) "
                               "VALUES (?, ?, ?, ?, GETDATE())"),
                {cuota, articulo, tipo, ll.str(QStringLiteral("IdUsuario"))});
        return FilaError(QString());
    });

    // A customs declaration linked to an apportionment: refused when either
    // does not exist, the apportionment is costed or closed, or the declaration belongs
    // to another apportionment already.
    RegistrarProcedimiento(QStringLiteral("ruxSetProrrateos"), QStringLiteral("01"), [](Llamada& ll) {
        const QVariant prorrateo = ll.param(QStringLiteral("IdProrrateo"));
        const QVariant dua = ll.param(QStringLiteral("IdDua"));
        const Recordset p =
            ll.query(QStringLiteral("SELECT Estado FROM Prorrateos WHERE IdProrrateo = ?"), {prorrateo});
        if (p.RecordCount() == 0) return FilaError(QStringLiteral("El prorrateo no existe"));
        if (p.valor(0, 0).str() == QLatin1String("C") || p.valor(0, 0).str() == QLatin1String("F"))
            return FilaError(QStringLiteral("El prorrateo esta cerrado, no se puede modificar"));
        const Recordset d = ll.query(QStringLiteral("SELECT Dua FROM Duas WHERE IdDua = ?"), {dua});
        if (d.RecordCount() == 0) return FilaError(QStringLiteral("La DUA no existe"));
        const Recordset otro = ll.query(
            QStringLiteral("SELECT IdProrrateo FROM Prorrateos WHERE IdDua = ? AND IdProrrateo <> ?"), {dua, prorrateo});
        if (otro.RecordCount() > 0)
            return FilaError(QStringLiteral("La DUA %1 ya esta asignada al prorrateo %2")
                             .arg(d.valor(0, 0).str(), otro.valor(0, 0).str()));
        ll.exec(QStringLiteral("UPDATE Prorrateos SET IdDua = ? WHERE IdProrrateo = ?"), {dua, prorrateo});
        return FilaError(QString());
    });
}

}  // namespace localserver
