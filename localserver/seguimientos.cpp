// Procedures of the import follow-up written in C++ (schema, statuses and the
// board's view in families/seguimientos.sql): the board's seven searches,
// one statement that differs only in the field searched, and the writes of
// one cell of an order's follow-up data ('X' dates, 'Y' document marks, 'Z'
// texts, numbers and pick-list choices). Every write names an existing
// order and a known tag, else it is a database error; every stored change
// leaves a line in the order's log.
#include <QDate>

#include "localserver/server.h"

namespace localserver {

namespace {

// ---- searches

struct Busqueda {
    const char* opcion;
    const char* condicion;  // the match of the search text @NOMPROV
};

#define CONTIENE(campo) "instr(upper(IFNULL(" campo ", '')), upper(IFNULL(@NOMPROV, ''))) > 0"

const Busqueda kBusquedas[] = {
    {"O", "(" CONTIENE("v.NOMBRE") " OR " CONTIENE("v.IDPROVEEDOR") ")"},
    {"9", CONTIENE("v.OC")},
    {"10", CONTIENE("v.CONTENEDOR")},
    {"11", "(" CONTIENE("v.TRANSPORTE") " OR " CONTIENE("v.TRANSPORTELOCAL") ")"},
    {"12", CONTIENE("v.BL")},
    {"13", CONTIENE("v.FACTURAPROVEEDOR")},
    {"25", "(IFNULL(@NOMPROV, '') = '' OR EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = v.NUMERO AND ("
           CONTIENE("d.IDARTICULO") " OR " CONTIENE("d.ARTICULO") ")))"},
};

#undef CONTIENE

QString sentenciaBusqueda(const char* condicion) {
    return QStringLiteral(
               "SELECT v.*, c.Color AS COLOR "
               "FROM VW_SEGUIMIENTO_COMPRAS v LEFT JOIN StatusCompra c ON c.IdStatus = v.IDSTATUS "
               "WHERE v.ESTADO IN ('A', 'F') "
               "AND (IFNULL(@IdStatus, 0) = 0 OR v.IDSTATUS = @IdStatus) "
               "AND (IFNULL(@Tipo, '') = '' OR v.TIPO = @Tipo) "
               "AND (IFNULL(@TipoVenta, 0) = 0 OR v.IDTV = @TipoVenta) "
               "AND (IFNULL(@IdAgencia, '') = '' OR v.IDAGENCIA = @IdAgencia) "
               "AND %1 "
               "ORDER BY v.FECHA DESC, v.NUMERO DESC")
        .arg(QString::fromLatin1(condicion));
}

// ---- writes

// The order of the call; a number that names no order is a database error.
qint64 ordenDe(Llamada& ll) {
    const QVariant numero = ll.param(QStringLiteral("Numero"));
    if (numero.isNull() || !HayFilas(ll, QStringLiteral("SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = ?"), numero))
        throw DbError(QStringLiteral("La orden %1 no existe").arg(numero.toString()));
    return numero.toLongLong();
}

// Stores one column of an order: of the header (ORDEN_COMPRA) or of its
// follow-up row, created on the first write.
void guardar(Llamada& ll, qint64 numero, bool encabezado, const QString& columna, const QVariant& valor) {
    const QString usuario = ll.str(QStringLiteral("IdUsuario"));
    if (encabezado) {
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET %1 = ?, IDUSUARIOMODIFICA = ?, FECHAMODIFICA = GETDATE() "
                               "WHERE NUMERO = ?").arg(columna),
                {valor, usuario, numero});
        return;
    }
    ll.exec(QStringLiteral("INSERT OR IGNORE INTO ORDEN_COMPRA_SEGUIMIENTO (NUMERO) VALUES (?)"), {numero});
    ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA_SEGUIMIENTO SET %1 = ?, IdUsuario = ?, FechaModifica = GETDATE() "
                           "WHERE NUMERO = ?").arg(columna),
            {valor, usuario, numero});
}

void anotar(Llamada& ll, qint64 numero, const QString& texto) {
    ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT) VALUES (?, ?, GETDATE(), ?)"),
            {numero, ll.str(QStringLiteral("IdUsuario")), QStringLiteral("SEGUIMIENTO: ") + texto});
}

// 'X': the dates, by the board's column keys.
struct FechaSeguimiento {
    const char* tag;
    const char* columna;
    bool encabezado;
    const char* nombre;
};

const FechaSeguimiento kFechas[] = {
    {"FDP", "FDP", true, "FECHA PROYECTADA"},
    {"FDD", "FDD", false, "FECHA DE DESPACHO"},
    {"FDE", "FDE", false, "FECHA DE EMBARQUE"},
    {"FDA", "FDA", false, "FECHA DE ARRIBO AL PAIS"},
    {"FDF", "FDF", false, "FECHA DE ARRIBO ALMACEN FISCAL"},
    {"FDB", "FDB", false, "FECHA ARRIBO A BODEGA"},
    {"DEM", "DEM", false, "FECHA INICIO DEMORA"},
    {"PGO", "PGO", false, "FECHA DE PAGO"},
    {"ETAR", "ETAR", true, "ETA REQUERIDO"},
    {"FAPTO", "FAPTO", false, "FECHA ORIGINALES"},
    {"FABOD", "FABOD", false, "FECHA EXPEDIENTE"},
    {"FECTE", "FECTE", false, "FECHA ENTREGA CLIENTE"},
};

// 'Z' with a text or a number typed into the board.
struct TextoSeguimiento {
    const char* tag;
    const char* parametro;
    const char* columna;
    bool encabezado;
    char forma;  // 'T' text, 'R' real number, 'I' whole number
    const char* nombre;
};

const TextoSeguimiento kTextos[] = {
    {"BL", "BL", "BL", false, 'T', "B/L, AWB, CP"},
    {"CON", "BL", "CONTENEDOR", false, 'T', "CONTENEDOR"},
    {"FP", "BL", "FP", false, 'T', "FACTURA PROVEEDOR"},
    {"POL", "Poliza", "POLIZA", false, 'T', "POLIZA"},
    {"PP", "PPago", "PPAGADO", false, 'R', "% PAGADO"},
    {"LT", "LeadTime", "LEADTIME", false, 'I', "LEAD TIME"},
    {"OS", "Obser", "NINTERNA", true, 'T', "OBSERVACIONES"},
};

// 'Z' with an entry chosen in a pick list of the board: the value must name
// an existing catalog entry.
struct AtributoSeguimiento {
    const char* tag;        // @Tag
    const char* parametro;  // the parameter that carries the identifier
    const char* columna;    // column of ORDEN_COMPRA_SEGUIMIENTO
    const char* catalogo;   // the entry's name; no row when it does not exist
    const char* nombre;     // for the message when it does not
};

const AtributoSeguimiento kAtributos[] = {
    {"TR", "IdTransporte", "IDTRANSPORTE", "SELECT Nombre FROM TransportesCompra WHERE IdTransporte = ?", "transporte"},
    {"TRL", "IdTransporte", "IDTRANSPORTELOCAL", "SELECT Nombre FROM TransportesCompra WHERE IdTransporte = ?",
     "transporte"},
    {"BO", "IdBodega", "IDBODEGA", "SELECT Nombre FROM Bodegas WHERE IdBodega = CAST(? AS TEXT)", "bodega"},
    {"AF", "IdAFiscal", "IDAFISCAL", "SELECT AlmacenFiscal FROM AFiscal WHERE IdAFiscal = ?", "almacen fiscal"},
    {"PAF", "IdPAF", "IDPAF", "SELECT Paf FROM Paf WHERE IdPaf = ?", "puerto, aeropuerto o frontera"},
    // The customs broker travels in @IdAfiscal.
    {"GA", "IdAfiscal", "IDGESTORADUANAL", "SELECT GestorAduanal FROM GestoresAduanales WHERE IdGestorAduanal = ?",
     "gestor aduanal"},
    {"TVTA", "TipoVenta", "IDTV", "SELECT TipoVenta FROM TiposVentaOC WHERE IdTV = ?", "tipo de venta"},
};

QString tagDe(Llamada& ll) { return ll.str(QStringLiteral("Tag")).trimmed().toUpper(); }

[[noreturn]] void tagDesconocido(const QString& tag) {
    throw DbError(QStringLiteral("Dato de seguimiento no reconocido: %1").arg(tag));
}

Recordset GuardarFecha(Llamada& ll) {
    const QString tag = tagDe(ll);
    for (const FechaSeguimiento& f : kFechas) {
        if (tag != QLatin1String(f.tag)) continue;
        const qint64 numero = ordenDe(ll);
        const QVariant v = ll.param(QStringLiteral("Fecha"));
        QDate fecha = v.toDate();
        if (!fecha.isValid()) fecha = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (!fecha.isValid()) throw DbError(QStringLiteral("Fecha no valida: %1").arg(v.toString()));
        guardar(ll, numero, f.encabezado, QString::fromLatin1(f.columna), fecha.toString(QStringLiteral("yyyy-MM-dd")));
        anotar(ll, numero, QStringLiteral("%1 = %2").arg(QString::fromLatin1(f.nombre),
                                                            fecha.toString(QStringLiteral("dd-MM-yyyy"))));
        return Recordset();
    }
    tagDesconocido(tag);
}

// The two document marks exclude each other: storing one ticked clears the other.
Recordset GuardarMarca(Llamada& ll) {
    const QString tag = tagDe(ll);
    if (tag != QLatin1String("CP") && tag != QLatin1String("OG")) tagDesconocido(tag);
    const qint64 numero = ordenDe(ll);
    const int marca = ll.num(QStringLiteral("Docs")) == 1 ? 1 : 0;
    guardar(ll, numero, false, tag, marca);
    if (marca == 1) guardar(ll, numero, false, tag == QLatin1String("CP") ? QStringLiteral("OG") : QStringLiteral("CP"), 0);
    const QString nombre = tag == QLatin1String("CP") ? QStringLiteral("COPIA DE DOCS.") : QStringLiteral("DOCS. ORIGINALES");
    anotar(ll, numero, QStringLiteral("%1 = %2").arg(nombre, marca ? QStringLiteral("SI") : QStringLiteral("NO")));
    return Recordset();
}

Recordset GuardarTexto(Llamada& ll) {
    const QString tag = tagDe(ll);
    for (const TextoSeguimiento& t : kTextos) {
        if (tag != QLatin1String(t.tag)) continue;
        const qint64 numero = ordenDe(ll);
        const QString parametro = QString::fromLatin1(t.parametro);
        QVariant valor;
        if (t.forma == 'T') {
            valor = ll.str(parametro);
        } else {
            bool ok = false;
            const double n = ll.str(parametro).trimmed().toDouble(&ok);
            if (!ok) throw DbError(QStringLiteral("Valor no numerico: %1").arg(ll.str(parametro)));
            if (t.forma == 'R' && (n < 0 || n > 100))
                throw DbError(QStringLiteral("El porcentaje debe estar entre 0 y 100"));
            valor = t.forma == 'I' ? QVariant(qint64(n)) : QVariant(n);
        }
        guardar(ll, numero, t.encabezado, QString::fromLatin1(t.columna), valor);
        anotar(ll, numero, QStringLiteral("%1 = %2").arg(QString::fromLatin1(t.nombre), valor.toString()));
        return Recordset();
    }
    for (const AtributoSeguimiento& a : kAtributos) {
        if (tag != QLatin1String(a.tag)) continue;
        const QVariant valor = ll.param(QString::fromLatin1(a.parametro));
        const Recordset entrada = ll.query(QString::fromLatin1(a.catalogo), {valor});
        if (entrada.RecordCount() == 0)
            throw DbError(QStringLiteral("El %1 %2 no existe").arg(QString::fromLatin1(a.nombre), valor.toString()));
        const qint64 numero = ordenDe(ll);
        guardar(ll, numero, false, QString::fromLatin1(a.columna), valor);
        anotar(ll, numero, QStringLiteral("%1 = %2").arg(QString::fromLatin1(a.nombre).toUpper(),
                                                            entrada.valor(0, 0).str()));
        return Recordset();
    }
    tagDesconocido(tag);
}

}  // namespace

void RegistrarSeguimientos() {
    for (const Busqueda& b : kBusquedas) {
        const QString sql = sentenciaBusqueda(b.condicion);
        RegistrarProcedimiento(QStringLiteral("ruxGetOrdenesCompra"), QString::fromLatin1(b.opcion),
                               [sql](Llamada& ll) { return ll.query(sql); });
    }
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("X"), GuardarFecha);
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("Y"), GuardarMarca);
    RegistrarProcedimiento(QStringLiteral("ruxSetOrdenesCompra"), QStringLiteral("Z"), GuardarTexto);
}

}  // namespace localserver
