// The document counters: ruxGetCorrelativo, which hands out the next number
// of a kind and refuses one that a document of that kind already holds
// (a counter left behind its documents would otherwise number a second
// document the same), and the checks that the families creating numbered
// documents share.
#include "localserver/correlativos.h"

namespace localserver {

namespace {

// Where each kind keeps its numbers: a statement that names the document
// holding the number given as text. The expense requests ('SGTO') are left
// to their own write, which refuses a number in use and lets the counter go
// on to the next.
QString ConsultaDe(const QString& tipo) {
    static const QHash<QString, QString> consultas = {
        {QStringLiteral("REQ"), QStringLiteral("SELECT 'LA REQUISICION ' || ReqNo FROM REQUISICION_COMPRA WHERE ReqNo = ?")},
        {QStringLiteral("OC"),
         QStringLiteral("SELECT 'LA ORDEN ' || OC FROM ORDEN_COMPRA WHERE substr(OC, instr(OC, '-') + 1) = ?")},
        {QStringLiteral("DOCOC"),
         QStringLiteral("SELECT 'EL DOCUMENTO ' || d.IdDocumento || ' DE LA ORDEN ' || IFNULL(o.OC, d.Numero) "
                        "FROM ORDEN_COMPRA_DOCUMENTOS d LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = d.Numero "
                        "WHERE CAST(d.IdDocumento AS TEXT) = ?")},
        {QStringLiteral("TACO"),
         QStringLiteral("SELECT 'LA TAREA DE COMPRA ' || IdTareaCompra FROM TareasCompras WHERE CAST(IdTareaCompra AS TEXT) = ?")},
    };
    return consultas.value(tipo.trimmed().toUpper());
}

}  // namespace

QString DocumentoConNumero(Llamada& ll, const QString& tipo, qint64 numero) {
    const QString sql = ConsultaDe(tipo);
    if (sql.isEmpty()) return QString();
    const Recordset rs = ll.query(sql, {QString::number(numero)});
    return rs.vacio() ? QString() : rs.valor(0, 0).str();
}

qint64 AvanzarCorrelativo(Llamada& ll, const QString& tipo) {
    ll.exec(QStringLiteral("INSERT INTO Correlativos (TIPO, CORRELATIVO) SELECT ?, 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = ?)"),
            {tipo, tipo});
    ll.exec(QStringLiteral("UPDATE Correlativos SET CORRELATIVO = CORRELATIVO + 1 WHERE TIPO = ?"), {tipo});
    return ll.query(QStringLiteral("SELECT CORRELATIVO FROM Correlativos WHERE TIPO = ?"), {tipo}).valor(0, 0).entero();
}

DbError NumeroUsado(const QString& tipo, qint64 numero, const QString& documento) {
    return DbError(QStringLiteral("EL NUMERO %1 DEL CORRELATIVO '%2' YA ESTA USADO: LO TIENE %3. NO SE GRABO NADA; "
                                  "EL CORRELATIVO DEBE QUEDAR ARRIBA DEL MAYOR NUMERO USADO.")
                       .arg(numero)
                       .arg(tipo, documento));
}

void RegistrarCorrelativos() {
    // ruxGetCorrelativo: @TIPO; answers CORRELATIVO, the next number.
    RegistrarProcedimiento(QStringLiteral("ruxGetCorrelativo"), QString(), [](Llamada& ll) {
        const QString tipo = ll.str(QStringLiteral("TIPO"));
        const qint64 numero = AvanzarCorrelativo(ll, tipo);
        const QString usado = DocumentoConNumero(ll, tipo, numero);
        if (!usado.isEmpty()) throw NumeroUsado(tipo, numero, usado);
        return Fila({QStringLiteral("CORRELATIVO")}, {numero});
    });
}

}  // namespace localserver
