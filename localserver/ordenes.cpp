// Procedures of this family written in C++ (the rest is SQL in families/ordenes.sql):
// the state changes of an order (option 'I' of ruxSetOrdenesCompra), the
// creation of an order header (option 'O') and the transfer to QMT.
#include <QDate>

#include "localserver/correlativos.h"
#include "localserver/server.h"

namespace localserver {

namespace {

// A state letter as the messages show it: "h" gives "H - EN HISTORIAL". A letter not in the table
// comes back unchanged, e.g. "X".
QString nombreEstado(const QString& letra) {
    static const QHash<QString, QString> nombres = {
        {"I", "I - INCOMPLETA"},  {"P", "P - EN PROCESO"}, {"S", "S - SOLICITANDO AUTORIZACION"},
        {"A", "A - AUTORIZADA"},  {"D", "D - DENEGADA"},   {"N", "N - ANULADA"},
        {"F", "F - FINALIZADA"},  {"H", "H - EN HISTORIAL"}};
    return nombres.value(letra.toUpper(), letra);
}

// Which change is allowed from which state, and where it leads. A target of
// "" keeps the state (the release marks the order); "-" deletes the order.
struct Cambio {
    // Compared case-sensitively, so "A" (annul) and "Au" (authorise) are different changes.
    const char* tag;
    // One letter per state: "AD" allows the change from an authorised or a denied order.
    const char* desde;      // the states that allow it
    const char* hacia;
    const char* accion;     // "NO SE PUEDE <accion> LA ORDEN ..."
    const char* hecho;      // "LA ORDEN ... HA SIDO <hecho>"
    const char* evento;     // the log's text
};

const Cambio kCambios[] = {
    {"S", "P", "S", "SOLICITAR AUTORIZACION PARA", "ENVIADA A AUTORIZACION", "SOLICITUD DE AUTORIZACION"},
    {"Au", "S", "A", "AUTORIZAR", "AUTORIZADA", "ORDEN AUTORIZADA"},
    {"De", "S", "D", "DENEGAR", "DENEGADA", "ORDEN DENEGADA"},
    {"Re", "S", "P", "RECHAZAR", "RECHAZADA Y DEVUELTA A PROCESO", "ORDEN RECHAZADA"},
    {"A", "AD", "N", "ANULAR", "ANULADA", "ORDEN ANULADA"},
    {"H", "AD", "H", "ENVIAR A HISTORIAL", "ENVIADA A HISTORIAL", "ORDEN ENVIADA A HISTORIAL"},
    {"R", "SADNH", "P", "REACTIVAR", "REACTIVADA", "ORDEN REACTIVADA"},
    {"Lb", "A", "", "LIBERAR", "LIBERADA PARA SU INGRESO A BODEGA", "ORDEN LIBERADA PARA INGRESO A BODEGA"},
    {"E", "IP", "-", "ELIMINAR", "ELIMINADA", "ORDEN ELIMINADA"},
};

QString estadosPermitidos(const char* desde) {
    QStringList out;
    // "AD" gives "A - AUTORIZADA, D - DENEGADA".
    for (const char* c = desde; *c; ++c) out << nombreEstado(QString(QChar(*c)));
    return out.join(QStringLiteral(", "));
}

// The same single column carries the success text and the refusal, so the caller only shows it.
Recordset Respuesta(const QString& texto) { return Fila({"ERRDESC"}, {texto}); }

// The user is read from the call's @IDUSUARIO each time, so every log row names whoever made the
// call.
void Registrar(Llamada& ll, qint64 numero, const QString& texto) {
    ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT) VALUES (?, ?, GETDATE(), ?)"),
            {numero, ll.str("IDUSUARIO"), texto});
}

// ruxSetOrdenesCompra 'I': @TAG, @NUMERO, @IDUSUARIO; answers ERRDESC, the
// message for the user whether the change was made or refused.
Recordset CambiarEstado(Llamada& ll) {
    const qint64 numero = ll.param("NUMERO").toLongLong();
    const QString tag = ll.str("TAG").trimmed();
    const Cambio* cambio = nullptr;
    for (const Cambio& c : kCambios)
        if (tag.compare(QLatin1String(c.tag), Qt::CaseSensitive) == 0) cambio = &c;
    // An unknown tag or a missing user is refused before the order is read; nothing is written.
    if (!cambio) return Respuesta(QStringLiteral("CAMBIO DE ESTADO NO RECONOCIDO [%1].").arg(tag));
    if (ll.str("IDUSUARIO").trimmed().isEmpty())
        return Respuesta(QStringLiteral("NO SE INDICO EL USUARIO QUE SOLICITA EL CAMBIO."));

    Recordset o = ll.query(QStringLiteral("SELECT OC, ESTADO, LIBERADA FROM ORDEN_COMPRA WHERE NUMERO = ?"), {numero});
    if (o.vacio()) return Respuesta(QStringLiteral("LA ORDEN %1 NO EXISTE.").arg(numero));
    const QString oc = o["OC"].str();
    const QString estado = o["ESTADO"].str().toUpper();
    // The empty check is needed because every string contains the empty string. Without it, an
    // order with no state would pass every change.
    if (!QString::fromLatin1(cambio->desde).contains(estado) || estado.isEmpty())
        return Respuesta(QStringLiteral("NO SE PUEDE %1 LA ORDEN %2: ESTA EN ESTADO %3. SOLO SE PUEDE DESDE: %4.")
                             .arg(QLatin1String(cambio->accion), oc, nombreEstado(estado),
                                  estadosPermitidos(cambio->desde)));

    const QString hacia = QLatin1String(cambio->hacia);
    // Authorisation is requested only for an order with at least one line.
    if (tag == QLatin1String("S") &&
        ll.query(QStringLiteral("SELECT 1 FROM ORDEN_COMPRA_DET WHERE NUMERO = ? LIMIT 1"), {numero}).vacio())
        return Respuesta(QStringLiteral("NO SE PUEDE SOLICITAR AUTORIZACION PARA LA ORDEN %1: NO TIENE ARTICULOS.").arg(oc));
    // Release happens once; the state stays A, so only the LIBERADA flag shows it.
    if (tag == QLatin1String("Lb") && o["LIBERADA"].str().toUpper() == QLatin1String("S"))
        return Respuesta(QStringLiteral("LA ORDEN %1 YA ESTA LIBERADA PARA SU INGRESO A BODEGA.").arg(oc));

    // Lines are removed before the header. The log row is written after both and keeps the number
    // of an order that no longer exists.
    if (hacia == QLatin1String("-")) {
        ll.exec(QStringLiteral("DELETE FROM ORDEN_COMPRA_DET WHERE NUMERO = ?"), {numero});
        ll.exec(QStringLiteral("DELETE FROM ORDEN_COMPRA WHERE NUMERO = ?"), {numero});
        Registrar(ll, numero, QStringLiteral("%1 %2").arg(QLatin1String(cambio->evento), oc));
    } else if (hacia.isEmpty()) {
        // The call's own @IDUSUARIO and @NUMERO are named in the statement; no value list is
        // passed.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET LIBERADA = 'S', USUARIO_LIBERA = @IDUSUARIO, "
                               "FECHA_LIBERA = GETDATE() WHERE NUMERO = @NUMERO"));
        Registrar(ll, numero, QLatin1String(cambio->evento));
    } else {
        // S stamps the requester, Au and De the authoriser. R and Re clear the authorisation and
        // set LIBERADA back to 'N', so a reactivated or rejected order must be released again. A
        // and H change only the state.
        QString extra;
        if (tag == QLatin1String("S")) extra = QStringLiteral(", SOLICITA = @IDUSUARIO, FECHA_ENVIO = GETDATE()");
        if (tag == QLatin1String("Au") || tag == QLatin1String("De"))
            extra = QStringLiteral(", USUARIO_AUTORIZA = @IDUSUARIO, FECHA_AUTORIZA = GETDATE()");
        if (tag == QLatin1String("R") || tag == QLatin1String("Re"))
            extra = QStringLiteral(", USUARIO_AUTORIZA = NULL, FECHA_AUTORIZA = NULL, LIBERADA = 'N'");
        // Only the fixed text of extra is spliced into the SQL; the target state goes in as the
        // named value HACIA.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET ESTADO = @HACIA%1 WHERE NUMERO = @NUMERO").arg(extra), {},
                {{QStringLiteral("HACIA"), hacia}});
        // For example "ORDEN AUTORIZADA (S -> A)".
        Registrar(ll, numero, QStringLiteral("%1 (%2 -> %3)").arg(QLatin1String(cambio->evento), estado, hacia));
    }
    return Respuesta(QStringLiteral("LA ORDEN %1 HA SIDO %2.").arg(oc, QLatin1String(cambio->hecho)));
}

// ERROR is 0 with the new NUMERO on success, and 1 with the message and a null NUMERO on refusal.
Recordset ResultadoO(int error, const QString& desc, const QVariant& numero = QVariant()) {
    return Fila({"ERROR", "ERRDESC", "NUMERO"}, {error, desc, numero});
}

// ruxSetOrdenesCompra 'O': creates an order header in state P, numbered by
// the server (NUMERO, and the document number OC from the correlative "OC").
Recordset CrearOrden(Llamada& ll) {
    // Every check comes before the counter moves, so a header refused here uses up no number. The
    // first failing check is the only one reported.
    const QString prov = ll.str("IDPROVEEDOR").trimmed();
    if (prov.isEmpty() ||
        ll.query(QStringLiteral("SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = ?"), {prov}).vacio())
        return ResultadoO(1, QStringLiteral("EL PROVEEDOR [%1] NO EXISTE.").arg(prov));
    // Zero or negative counts as not given.
    if (ll.num("IDTC") <= 0) return ResultadoO(1, QStringLiteral("DEBE INDICAR EL TIPO DE PRECIO."));
    if (ll.num("IDTP") <= 0) return ResultadoO(1, QStringLiteral("DEBE INDICAR LOS TERMINOS DE PAGO."));
    if (ll.str("IDPAIS").trimmed().isEmpty()) return ResultadoO(1, QStringLiteral("DEBE INDICAR EL PAIS DE PROCEDENCIA."));
    const QString agencia = ll.str("IDAGENCIA").trimmed();
    if (ll.query(QStringLiteral("SELECT 1 FROM Agencias WHERE IdAgencia = ?"), {agencia}).vacio())
        return ResultadoO(1, QStringLiteral("LA AGENCIA DESTINO [%1] NO EXISTE.").arg(agencia));
    const qint64 ano = ll.param("IDANO").toLongLong();
    // A year whose ACTIVO is null counts as active; on the next check, an order type whose
    // SELECTABLE is null counts as not selectable.
    if (ll.query(QStringLiteral("SELECT 1 FROM Anos WHERE IDANO = ? AND IFNULL(ACTIVO, 1) = 1"), {ano}).vacio())
        return ResultadoO(1, QStringLiteral("EL AÑO DE OPERACION [%1] NO ESTA HABILITADO.").arg(ano));
    const QString tipo = ll.str("TIPO").trimmed();
    if (ll.query(QStringLiteral("SELECT 1 FROM TIPOSOC WHERE IDTIPOOC = ? AND IFNULL(SELECTABLE, 0) = 1"), {tipo}).vacio())
        return ResultadoO(1, QStringLiteral("EL TIPO DE ORDEN [%1] NO ES VALIDO.").arg(tipo));
    const QString moneda = ll.str("IDMONEDA").trimmed();
    if (ll.query(QStringLiteral("SELECT 1 FROM Monedas WHERE IDMONEDA = ?"), {moneda}).vacio())
        return ResultadoO(1, QStringLiteral("LA MONEDA [%1] NO EXISTE.").arg(moneda));

    // A number that another order holds is refused; the counter keeps its
    // step, so the next try takes the following number.
    const qint64 correlativo = AvanzarCorrelativo(ll, QStringLiteral("OC"));
    const QString usado = DocumentoConNumero(ll, QStringLiteral("OC"), correlativo);
    if (!usado.isEmpty())
        return ResultadoO(1, QStringLiteral("NO SE CREO LA ORDEN: EL NUMERO %1 DEL CORRELATIVO 'OC' YA LO TIENE %2. "
                                            "INTENTE DE NUEVO CON EL NUMERO SIGUIENTE.")
                                 .arg(correlativo)
                                 .arg(usado));
    // Agency "02" with counter 57 gives "02-57". DocumentoConNumero for "OC" compares only the
    // text after the first '-', so a number is refused even when another agency holds it.
    const QString oc = QStringLiteral("%1-%2").arg(agencia).arg(correlativo);
    // VAT is 'S' only for type L with @IVA 'S'; any other type is stored as 'N'.
    const QString iva = (tipo.compare("L", Qt::CaseInsensitive) == 0 && ll.str("IVA").trimmed().toUpper() == "S")
                            ? QStringLiteral("S") : QStringLiteral("N");
    // The trimmed or upper-cased values go in under names of their own (TIPOV, PROV, IVAV…), so
    // they are stored instead of the raw parameters. The rest come straight from the call, and a
    // null container type becomes 0.
    ll.exec(QStringLiteral(
                "INSERT INTO ORDEN_COMPRA (OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDANO, IDTC, "
                "IDTP, DESTINO, IDPAIS, IDMONEDA, INVOICE, TIPOCONTENEDOR, IVA, IDUSUARIOMODIFICA, FECHAMODIFICA) "
                "VALUES (@OC, GETDATE(), 'P', @TIPOV, @PROV, @IDUSUARIO, @AGENCIA, @IDANO, @IDTC, @IDTP, @DESTINO, "
                "@IDPAIS, @MONEDA, @INVOICE, IFNULL(@TIPOCONTENEDOR, 0), @IVAV, @IDUSUARIO, GETDATE())"),
            {}, {{"OC", oc}, {"TIPOV", tipo.toUpper()}, {"PROV", prov}, {"AGENCIA", agencia}, {"MONEDA", moneda},
                 {"IVAV", iva}});
    // The key of the row just inserted, which the caller receives as NUMERO.
    const qint64 numero = ll.ultimoId();
    Registrar(ll, numero, QStringLiteral("CREACION DE LA ORDEN %1").arg(oc));
    return ResultadoO(0, QString(), numero);
}

// ruxTrasladoQMT: @Numero, @IdUsuario; answers Error, empty when transferred.
Recordset TrasladarQMT(Llamada& ll) {
    const qint64 numero = ll.param("Numero").toLongLong();
    Recordset o = ll.query(QStringLiteral("SELECT OC, ESTADO FROM ORDEN_COMPRA WHERE NUMERO = ?"), {numero});
    if (o.vacio()) return Fila({"Error"}, {QStringLiteral("LA ORDEN %1 NO EXISTE.").arg(numero)});
    const QString oc = o["OC"].str();
    const QString estado = o["ESTADO"].str().toUpper();
    // Only authorised orders are transferred.
    if (estado != QLatin1String("A"))
        return Fila({"Error"}, {QStringLiteral("SOLO SE TRASLADAN A QMT ORDENES AUTORIZADAS; LA ORDEN %1 ESTA EN ESTADO %2.")
                                    .arg(oc, nombreEstado(estado))});
    // One QMT transfer row per order; a second call is refused.
    if (!ll.query(QStringLiteral("SELECT 1 FROM ORDEN_COMPRA_TRASLADOS WHERE NUMERO = ? AND DESTINO = 'QMT'"), {numero}).vacio())
        return Fila({"Error"}, {QStringLiteral("LA ORDEN %1 YA FUE TRASLADADA A QMT.").arg(oc)});
    ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_TRASLADOS (NUMERO, DESTINO, IDUSUARIO, FECHA) "
                           "VALUES (?, 'QMT', ?, GETDATE())"),
            {numero, ll.str("IdUsuario")});
    ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT) VALUES (?, ?, GETDATE(), ?)"),
            {numero, ll.str("IdUsuario"), QStringLiteral("ORDEN TRASLADADA A QMT")});
    // An empty Error is the success answer.
    return Fila({"Error"}, {QString()});
}

}  // namespace

// Each option of ruxSetOrdenesCompra is registered on its own; option '15' is registered in
// ordenes_consulta.cpp.
void RegistrarOrdenes() {
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("I"), CambiarEstado);
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("O"), CrearOrden);
    RegistrarProcedimiento(QStringLiteral("ruxTrasladoQMT"), QString(), TrasladarQMT);
}

}  // namespace localserver
