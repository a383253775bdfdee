// The customer template family: options 1, 2 and 4 to 7 of ruxSetPlantillaZ
// and the nine customer procedures, each one small step that moves Estado
// and refuses a template in another state.
#include "localserver/server.h"

namespace localserver {

namespace {

// Reads Estado through @IdPlantilla, which the call supplies. The result is an empty string when
// no template has that id, and every caller in this file takes empty to mean the template does not
// exist.
QString Estado(Llamada& ll) {
    const Recordset rs = ll.query(QStringLiteral("SELECT Estado FROM PlantillasZ WHERE IdPlantilla = @IdPlantilla"));
    return rs.vacio() ? QString() : rs.valor(0, 0).str();
}

// Overwrites Estado with no check of the current value. Only Paso calls it, after its own state
// check and after the step has run.
void Mover(Llamada& ll, const char* estado) {
    ll.exec(QStringLiteral("UPDATE PlantillasZ SET Estado = ? WHERE IdPlantilla = @IdPlantilla"), {QString::fromLatin1(estado)});
}

// A customer procedure: runs `paso` when the template is in `desde`, then
// moves it to `hacia`; any other state raises the procedure's error.
void Paso(const char* nombre, const char* desde, const char* hacia, std::function<void(Llamada&)> paso) {
    // The name is copied into a QString for the lambda. desde and hacia are captured as bare
    // pointers, which is sound because every call below passes string literals.
    const QString proc = QString::fromLatin1(nombre);
    RegistrarProcedimiento(proc, QString(), [proc, desde, hacia, paso](Llamada& ll) {
        const QString estado = Estado(ll);
        // Unlike the numbered options, which return an error row, a customer procedure reports a
        // refusal by throwing DbError with the procedure's name in front.
        if (estado.isEmpty()) throw orv::DbError(proc + QStringLiteral(": la plantilla no existe."));
        // The state must match exactly, case included: a template in "cargada" is refused by a
        // step that expects "CARGADA".
        if (estado != QLatin1String(desde))
            throw orv::DbError(proc + QStringLiteral(": la plantilla esta en estado ") + estado + QStringLiteral(" y debe estar en ") +
                               QString::fromLatin1(desde) + QLatin1Char('.'));
        // The step runs before the state moves. A step that throws never reaches Mover, so Estado
        // stays at desde.
        paso(ll);
        Mover(ll, hacia);
        return Recordset();
    });
}

}  // namespace

void RegistrarPlantillasZandor() {
    const QString fam = QStringLiteral("ruxSetPlantillaZ");
    // Option 1 deletes a template, but only while it is still loading or loaded. Its detail rows
    // go first, then the header.
    RegistrarProcedimiento(fam, QStringLiteral("1"), [](Llamada& ll) {
        const QString estado = Estado(ll);
        if (estado.isEmpty()) return FilaError(QStringLiteral("LA PLANTILLA NO EXISTE."));
        if (estado != QLatin1String("CARGANDO") && estado != QLatin1String("CARGADA"))
            return FilaError(QStringLiteral("NO SE PUEDE ELIMINAR UNA PLANTILLA EN ESTADO ") + estado + QLatin1Char('.'));
        ll.exec(QStringLiteral("DELETE FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla"));
        ll.exec(QStringLiteral("DELETE FROM PlantillasZ WHERE IdPlantilla = @IdPlantilla"));
        return FilaError(QString());
    });
    RegistrarProcedimiento(fam, QStringLiteral("2"), [](Llamada& ll) {
        // A missing template gives an empty Estado, which fails this test as well, so it gets the
        // same message as one that is not loading.
        if (Estado(ll) != QLatin1String("CARGANDO")) return FilaError(QStringLiteral("LA PLANTILLA NO ESTA EN CARGA."));
        // The supplier and the country must exist before the line is stored. The remaining fields
        // are inserted as they come.
        if (ll.query(QStringLiteral("SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IdProveedor")).vacio())
            return FilaError(QStringLiteral("EL PROVEEDOR ") + ll.str(QStringLiteral("IdProveedor")) + QStringLiteral(" NO EXISTE"));
        if (ll.query(QStringLiteral("SELECT 1 FROM Paises WHERE IdPais = @IdPais")).vacio())
            return FilaError(QStringLiteral("EL PAIS ") + ll.str(QStringLiteral("IdPais")) + QStringLiteral(" NO EXISTE"));
        ll.exec(QStringLiteral(
            "INSERT INTO PlantillasZDet (IdPlantilla, FamiliaID, SubFamiliaID, Descripcion, Tipo, Empaque, IdMarcaArticulo, "
            "IdProveedor, Codigo_Proveedor, IdPais, Precio, Costo, EAN) VALUES (@IdPlantilla, @FamiliaID, @SubFamiliaID, "
            "@Descripcion, @Tipo, @Empaque, @IdMarcaArticulo, @IdProveedor, @Codigo_Proveedor, @IdPais, @Precio, @Costo, @EAN)"));
        return FilaError(QString());
    });
    RegistrarProcedimiento(fam, QStringLiteral("4"), [](Llamada& ll) {
        // Option 4 creates a template in CARGANDO, the start of the chain. ultimoId() is read
        // straight after the INSERT so that it returns the new template's id.
        ll.exec(QStringLiteral("INSERT INTO PlantillasZ (Nombre, IdUsuario, Fecha, Estado) VALUES (@Nombre, @IdUsuario, GETDATE(), 'CARGANDO')"));
        return Fila({QStringLiteral("IdPlantilla")}, {ll.ultimoId()});
    });
    RegistrarProcedimiento(fam, QStringLiteral("5"), [](Llamada& ll) {
        // The state condition makes this a silent no-op for a template that is not loading. No
        // error row is returned either way.
        ll.exec(QStringLiteral("UPDATE PlantillasZ SET Estado = 'CARGADA' WHERE IdPlantilla = @IdPlantilla AND Estado = 'CARGANDO'"));
        return Recordset();
    });
    // Option 6 writes nothing; it only confirms the template is CARGADA, the state that
    // zandorCargaZapatos requires.
    RegistrarProcedimiento(fam, QStringLiteral("6"), [](Llamada& ll) {
        const QString estado = Estado(ll);
        if (estado.isEmpty()) return FilaError(QStringLiteral("LA PLANTILLA NO EXISTE."));
        if (estado != QLatin1String("CARGADA"))
            return FilaError(QStringLiteral("SOLO SE GENERAN CODIGOS DE UNA PLANTILLA CARGADA; ESTA ESTA EN ") + estado + QLatin1Char('.'));
        return FilaError(QString());
    });
    // Option 7 likewise only checks for CODIGOS, the state zandorPrecios leaves and zandorGeneraOC
    // requires.
    RegistrarProcedimiento(fam, QStringLiteral("7"), [](Llamada& ll) {
        const QString estado = Estado(ll);
        if (estado.isEmpty()) return FilaError(QStringLiteral("LA PLANTILLA NO EXISTE."));
        if (estado != QLatin1String("CODIGOS"))
            return FilaError(QStringLiteral("SOLO SE INGRESA UNA PLANTILLA CON CODIGOS GENERADOS; ESTA ESTA EN ") + estado + QLatin1Char('.'));
        return FilaError(QString());
    });

    // Codes: articles, presentations, lots and prices.
    Paso("zandorCargaZapatos", "CARGADA", "ARTICULOS", [](Llamada& ll) {
        ll.exec(QStringLiteral("UPDATE PlantillasZDet SET IdArticulo = 'Z' || printf('%06d', IdLinea) WHERE IdPlantilla = @IdPlantilla"));
        ll.exec(QStringLiteral("INSERT OR IGNORE INTO Articulos (IdArticulo, Descripcion, IdTipoArticulo, IdFamilia) "
                               "SELECT IdArticulo, Descripcion, 1, FamiliaID FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla"));
    });
    // One presentation per line, made in the lines' order by one statement;
    // each line then takes its own: the n-th new presentation is the n-th line's.
    Paso("zandorCargaPreZapatos", "ARTICULOS", "PRESENTACIONES", [](Llamada& ll) {
        const qint64 antes =
            ll.query(QStringLiteral("SELECT IFNULL(MAX(IdPresentacion), 0) FROM Presentaciones")).valor(0, 0).entero();
        ll.exec(QStringLiteral("INSERT INTO Presentaciones (IdArticulo, Descripcion, Ean, IdProveedor, CodigoProveedor, "
                               "DescripcionProveedor) SELECT IFNULL(IdArticulo, ''), IFNULL(Empaque, ''), IFNULL(EAN, ''), "
                               "IFNULL(IdProveedor, ''), IFNULL(Codigo_Proveedor, ''), IFNULL(Descripcion, '') "
                               "FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla ORDER BY IdLinea"));
        // Both sides are numbered 1..n by ROW_NUMBER and joined on that number. This needs the new
        // ids to be the only ones above antes and to rise in insertion order.
        ll.exec(QStringLiteral("WITH l AS (SELECT IdLinea, ROW_NUMBER() OVER (ORDER BY IdLinea) AS k FROM PlantillasZDet "
                               "WHERE IdPlantilla = @IdPlantilla), "
                               "p AS (SELECT IdPresentacion, ROW_NUMBER() OVER (ORDER BY IdPresentacion) AS k "
                               "FROM Presentaciones WHERE IdPresentacion > ?) "
                               "UPDATE PlantillasZDet SET IdPresentacion = p.IdPresentacion FROM l JOIN p ON p.k = l.k "
                               "WHERE PlantillasZDet.IdLinea = l.IdLinea"),
                {antes});
    });
    Paso("zandorGeneraLotes", "PRESENTACIONES", "LOTES", [](Llamada& ll) {
        ll.exec(QStringLiteral("UPDATE PlantillasZDet SET Numero_Lote = 'LZ' || IdPlantilla || '-' || IdLinea WHERE IdPlantilla = @IdPlantilla"));
    });
    Paso("zandorPrecios", "LOTES", "CODIGOS", [](Llamada& ll) {
        // Each presentation used by the template gets, as its last price, the Costo of the detail
        // row that points to it.
        ll.exec(QStringLiteral("UPDATE Presentaciones SET UltimoPrecio = (SELECT d.Costo FROM PlantillasZDet d "
                               "WHERE d.IdPresentacion = Presentaciones.IdPresentacion) "
                               "WHERE IdPresentacion IN (SELECT IdPresentacion FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla)"));
    });

    // Stock: one order per supplier, its lines, authorization, receipt and validation.
    Paso("zandorGeneraOC", "CODIGOS", "ORDENES", [](Llamada& ll) {
        // One purchase order is made per distinct supplier of the lines, in ascending supplier
        // order.
        const Recordset p = ll.query(QStringLiteral("SELECT DISTINCT IdProveedor FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla ORDER BY 1"));
        for (int r = 0; r < p.RecordCount(); ++r) {
            // The counter is raised first and read back inside the INSERT. A counter at 41 becomes
            // 42, and the order is 'Z-42', in state P and type L.
            ll.exec(QStringLiteral("UPDATE Correlativos SET CORRELATIVO = CORRELATIVO + 1 WHERE TIPO = 'OC'"));
            ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA (OC, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDMONEDA, NINTERNA) "
                                   "SELECT 'Z-' || (SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'OC'), 'P', 'L', ?, z.IdUsuario, "
                                   "'01', 'GTQ', 'PLANTILLA ' || z.IdPlantilla FROM PlantillasZ z WHERE z.IdPlantilla = @IdPlantilla"),
                    {p.valor(r, 0).str()});
            // ultimoId() here is the order just inserted, so it must stay before any other insert.
            // Every line of that supplier is tied to that order.
            ll.exec(QStringLiteral("UPDATE PlantillasZDet SET NumeroOC = ? WHERE IdPlantilla = @IdPlantilla AND IdProveedor = ?"),
                    {ll.ultimoId(), p.valor(r, 0).str()});
        }
    });
    Paso("zandorArticulosOC", "ORDENES", "LINEAS", [](Llamada& ll) {
        // Each template line becomes one order line on its supplier's order, with quantity 1 and
        // price equal to the line's Costo.
        ll.exec(QStringLiteral("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CPROV, "
                               "CANTIDAD, PRECIO) SELECT NumeroOC, IdArticulo, IdPresentacion, Descripcion, Empaque, Codigo_Proveedor, "
                               "1, Costo FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla ORDER BY IdLinea"));
    });
    Paso("zandorAutorizaOC", "LINEAS", "AUTORIZADA", [](Llamada& ll) {
        // All of the template's orders move to state A together, with the same authorizing user.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET ESTADO = 'A', USUARIO_AUTORIZA = 'zandor', FECHA_AUTORIZA = GETDATE() "
                               "WHERE NUMERO IN (SELECT NumeroOC FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla)"));
    });
    Paso("zandorIngresaOC", "AUTORIZADA", "RECIBIDA", [](Llamada& ll) {
        // All of the template's orders move to F.
        ll.exec(QStringLiteral("UPDATE ORDEN_COMPRA SET ESTADO = 'F' "
                               "WHERE NUMERO IN (SELECT NumeroOC FROM PlantillasZDet WHERE IdPlantilla = @IdPlantilla)"));
    });
    // The last step does no work of its own; it only moves RECIBIDA to INGRESADA.
    Paso("zandorValidaOC", "RECIBIDA", "INGRESADA", [](Llamada&) {});
}

}  // namespace localserver
