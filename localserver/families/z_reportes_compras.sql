-- Purchasing reports: the report options of the order family, the arrivals,
-- imports, articles-not-bought and costed-receipts reports, and the supplier
-- marks of the imports report. Every report answers REPORTDATE, the moment
-- of the run, which the page footers print. The file reads the tables of the
-- order, follow-up, receipt and apportionment families and so sorts after
-- them.

-- @schema
-- The suppliers marked for one run of the imports report (IDREPORTE is the
-- report window's id). Marks older than a day are left-overs of a window
-- that never closed and are deleted whenever marks are written.
CREATE TABLE ProveedoresReporte (
  IDREPORTE TEXT NOT NULL COLLATE NOCASE,
  IDPROVEEDOR TEXT NOT NULL COLLATE NOCASE,
  FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  PRIMARY KEY (IDREPORTE, IDPROVEEDOR)
);

-- The order lines as the line reports print them. PENDIENTE is the quantity
-- still to receive.
CREATE VIEW VW_REP_OC_LINEAS AS
SELECT o.NUMERO, d.IDTABLA, o.IDPROVEEDOR AS IdProveedor, IFNULL(p.NOMBRE, '') AS Proveedor, o.OC, o.FECHA,
  o.IDUSUARIO, IFNULL(o.USUARIO_AUTORIZA, '') AS USUARIO_AUTORIZA, d.IDARTICULO, d.ARTICULO AS DESCRIPCION,
  d.PRESENTACION, d.CANTIDAD, d.PRECIO, d.CANTIDAD * d.PRECIO AS TOTAL,
  d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0) AS PENDIENTE,
  o.ESTADO, o.TIPO, o.IDMONEDA, o.LIBERADA
FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR;

-- The lines of the authorized orders not yet received, with their arrival
-- date and destination warehouse from the follow-up data.
CREATE VIEW VW_REP_ARRIBOS AS
SELECT o.NUMERO AS Numero, d.IDTABLA, o.OC, s.FDA, IFNULL(p.NOMBRE, '') AS PROVEEDOR, IFNULL(b.Nombre, '') AS BODEGA,
  IFNULL(s.IDBODEGA, '') AS IDBODEGA, d.IDARTICULO AS IdArticulo, d.ARTICULO AS Articulo, d.CANTIDAD AS Cantidad
FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO
LEFT JOIN Bodegas b ON b.IdBodega = s.IDBODEGA
WHERE o.ESTADO = 'A';

-- The lines of the authorized import orders with their follow-up data.
CREATE VIEW VW_REP_IMPORTACIONES AS
SELECT o.NUMERO, d.IDTABLA, o.IDPROVEEDOR, o.IDAGENCIA, o.FDP, IFNULL(pa.Nombre, '') AS Pais, o.OC,
  o.FECHA AS Fecha, IFNULL(tp.Descripcion, '') AS Pago, IFNULL(s.PPAGADO, 0) / 100.0 AS Anticipado,
  IFNULL(p.NOMBRE, '') AS Proveedor, d.ARTICULO AS Articulo, d.CANTIDAD AS Cantidad,
  IFNULL(e.Descripcion, '') AS Empaque, d.PRESENTACION AS Presentacion, s.FDD AS ETD, s.FDE AS ETE, s.FDA AS ETA,
  CASE WHEN IFNULL(s.OG, 0) = 1 THEN 'ORIGINALES' WHEN IFNULL(s.CP, 0) = 1 THEN 'COPIAS' ELSE '' END AS Documentos,
  IFNULL(s.BL, '') AS BL, IFNULL(s.CONTENEDOR, '') AS Contenedor, IFNULL(pf.Paf, '') AS PAF
FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN Paises pa ON pa.IdPais = o.IDPAIS
LEFT JOIN TPCompra tp ON tp.IdTP = o.IDTP
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
LEFT JOIN Empaques e ON e.IdEmpaque = pr.IdEmpaque
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO
LEFT JOIN Paf pf ON pf.IdPaf = COALESCE(s.IDPAF, o.IDPAF)
WHERE o.TIPO = 'E' AND o.ESTADO = 'A';

-- @demo OrvantaOne
-- The received import orders were posted into the raw-materials warehouse
-- before the receipt workbench: one posted movement per order with its
-- received quantities, the costed receipts of the costed-receipts report.
INSERT INTO MovInv (IDBODEGA, NUMERO, SERIE, TRANSACCION, INICIALES, FECHA_DOCUMENTO, NUMERO_OC, NOTAS, IDUSUARIO,
  RESPONSABLE, ESTADO, FECHA_APLICA)
SELECT '103', row_number() OVER (ORDER BY o.NUMERO), 'ING', 'INGRESO POR COMPRA IMPORTACION - O.C. ' || o.OC, 'IMP',
  datetime(o.FECHA, '+' || CASE WHEN o.NUMERO >= 1111 THEN 10 ELSE 40 END || ' days'), o.NUMERO, NULL, 'ana',
  o.USUARIO_AUTORIZA, 'A', datetime(o.FECHA, '+' || CASE WHEN o.NUMERO >= 1111 THEN 10 ELSE 40 END || ' days')
FROM ORDEN_COMPRA o
WHERE o.ESTADO = 'F' AND o.NUMERO BETWEEN 1101 AND 1112
  AND EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = o.NUMERO AND d.CANTIDAD_RECIBIDA > 0)
ORDER BY o.NUMERO;
-- The last of them was posted today, so that the costed-receipts report has
-- rows for the day it opens on.
UPDATE MovInv SET FECHA_APLICA = datetime('now', 'localtime')
 WHERE IDMOVIMIENTO = (SELECT MAX(IDMOVIMIENTO) FROM MovInv WHERE IDBODEGA = '103' AND ESTADO = 'A'
                       AND NUMERO_OC BETWEEN 1101 AND 1112)
   AND date(FECHA_APLICA) < date('now', 'localtime');
INSERT INTO MovInvDet (IDMOVIMIENTO, IDSPLIT, IDSOURCE, IDARTICULO, IDPRESENTACION, IDLOTE, CANTIDAD)
SELECT m.IDMOVIMIENTO, NULL, d.IDTABLA, d.IDARTICULO, d.IDPRESENTACION, 0, d.CANTIDAD_RECIBIDA
FROM MovInv m JOIN ORDEN_COMPRA_DET d ON d.NUMERO = m.NUMERO_OC
WHERE m.IDBODEGA = '103' AND m.NUMERO_OC BETWEEN 1101 AND 1112 AND d.CANTIDAD_RECIBIDA > 0
ORDER BY m.IDMOVIMIENTO, d.IDTABLA;

-- @proc ruxGetOrdenesCompra M
-- One row per order of the period, state, currency, type and supplier (empty:
-- all), by supplier and order.
SELECT o.OC, o.FECHA, o.IDPROVEEDOR AS IdProveedor, IFNULL(p.NOMBRE, '') AS NOMBRE,
  IFNULL(tc.Iniciales, '') AS INICIALES, IFNULL(tp.Descripcion, '') AS DESCRIPCION, o.ESTADO, o.TOTAL,
  GETDATE() AS REPORTDATE
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN TCCompra tc ON tc.IdTC = o.IDTC
LEFT JOIN TPCompra tp ON tp.IdTP = o.IDTP
WHERE date(o.FECHA) BETWEEN date(@FECHA_INICIAL) AND date(@FECHA_FINAL)
  AND (upper(IFNULL(@ESTADO, 'T')) = 'T' OR o.ESTADO = @ESTADO)
  AND trim(IFNULL(o.IDMONEDA, '')) = trim(IFNULL(@IDMONEDA, '')) COLLATE NOCASE
  AND o.TIPO = @TIPO
  AND (IFNULL(@IDPROVEEDOR, '') = '' OR o.IDPROVEEDOR = @IDPROVEEDOR)
ORDER BY o.IDPROVEEDOR, o.OC, o.NUMERO;

-- @proc ruxGetOrdenesCompra R
-- The same orders' lines, by supplier and order.
SELECT IdProveedor, Proveedor, OC, FECHA, IDUSUARIO, USUARIO_AUTORIZA, IDARTICULO, DESCRIPCION, PRESENTACION,
  CANTIDAD, PRECIO, TOTAL, GETDATE() AS REPORTDATE
FROM VW_REP_OC_LINEAS
WHERE date(FECHA) BETWEEN date(@FECHA_INICIAL) AND date(@FECHA_FINAL)
  AND (upper(IFNULL(@ESTADO, 'T')) = 'T' OR ESTADO = @ESTADO)
  AND trim(IFNULL(IDMONEDA, '')) = trim(IFNULL(@IDMONEDA, '')) COLLATE NOCASE
  AND TIPO = @TIPO
  AND (IFNULL(@IDPROVEEDOR, '') = '' OR IdProveedor = @IDPROVEEDOR)
ORDER BY IdProveedor, OC, NUMERO, IDTABLA;

-- @proc ruxGetOrdenesCompra S
-- The same lines by order.
SELECT IdProveedor, Proveedor, OC, FECHA, IDUSUARIO, USUARIO_AUTORIZA, IDARTICULO, DESCRIPCION, PRESENTACION,
  CANTIDAD, PRECIO, TOTAL, GETDATE() AS REPORTDATE
FROM VW_REP_OC_LINEAS
WHERE date(FECHA) BETWEEN date(@FECHA_INICIAL) AND date(@FECHA_FINAL)
  AND (upper(IFNULL(@ESTADO, 'T')) = 'T' OR ESTADO = @ESTADO)
  AND trim(IFNULL(IDMONEDA, '')) = trim(IFNULL(@IDMONEDA, '')) COLLATE NOCASE
  AND TIPO = @TIPO
  AND (IFNULL(@IDPROVEEDOR, '') = '' OR IdProveedor = @IDPROVEEDOR)
ORDER BY OC, NUMERO, IDTABLA;

-- @proc ruxGetOrdenesCompra U
-- The lines with a quantity still to receive, with that quantity and its value.
SELECT IdProveedor, Proveedor, OC, FECHA, IDUSUARIO, USUARIO_AUTORIZA, IDARTICULO, DESCRIPCION, PRESENTACION,
  PENDIENTE AS CANTIDAD, PRECIO, PENDIENTE * PRECIO AS TOTAL, GETDATE() AS REPORTDATE
FROM VW_REP_OC_LINEAS
WHERE date(FECHA) BETWEEN date(@FECHA_INICIAL) AND date(@FECHA_FINAL)
  AND (upper(IFNULL(@ESTADO, 'T')) = 'T' OR ESTADO = @ESTADO)
  AND trim(IFNULL(IDMONEDA, '')) = trim(IFNULL(@IDMONEDA, '')) COLLATE NOCASE
  AND TIPO = @TIPO
  AND (IFNULL(@IDPROVEEDOR, '') = '' OR IdProveedor = @IDPROVEEDOR)
  AND PENDIENTE > 0
ORDER BY IdProveedor, OC, NUMERO, IDTABLA;

-- @proc ruxGetOrdenesCompra 8
-- The lines of the released orders (in the warehouse) not yet received into
-- the system, with the quantity still to receive.
SELECT IdProveedor, Proveedor, OC, FECHA, IDUSUARIO, USUARIO_AUTORIZA, IDARTICULO, DESCRIPCION, PRESENTACION,
  PENDIENTE AS CANTIDAD, PRECIO, PENDIENTE * PRECIO AS TOTAL, GETDATE() AS REPORTDATE
FROM VW_REP_OC_LINEAS
WHERE ESTADO = 'A' AND LIBERADA = 'S' AND PENDIENTE > 0
ORDER BY IdProveedor, OC, NUMERO, IDTABLA;

-- @proc ruxRepArribos A
-- Arriving in the range at the warehouse: '***' every warehouse, '...' none set.
SELECT Numero, OC, FDA, PROVEEDOR, BODEGA, IdArticulo, Articulo, Cantidad, GETDATE() AS REPORTDATE
FROM VW_REP_ARRIBOS
WHERE FDA IS NOT NULL AND date(FDA) BETWEEN date(@FECHA_INICIAL) AND date(@FECHA_FINAL)
  AND (@IDBODEGA = '***' OR (@IDBODEGA = '...' AND IDBODEGA = '') OR IDBODEGA = @IDBODEGA)
ORDER BY date(FDA), OC, Numero, IDTABLA;

-- @proc ruxRepArribos B
-- The same for the orders without an arrival date.
SELECT Numero, OC, FDA, PROVEEDOR, BODEGA, IdArticulo, Articulo, Cantidad, GETDATE() AS REPORTDATE
FROM VW_REP_ARRIBOS
WHERE FDA IS NULL
  AND (@IDBODEGA = '***' OR (@IDBODEGA = '...' AND IDBODEGA = '') OR IDBODEGA = @IDBODEGA)
ORDER BY OC, Numero, IDTABLA;

-- @proc ruxGetProveedores I
-- Every supplier with its mark (CHK 1) for one run of the imports report.
SELECT p.IDPROVEEDOR, p.NOMBRE,
  CASE WHEN EXISTS (SELECT 1 FROM ProveedoresReporte m WHERE m.IDREPORTE = @IDREPORTE
                    AND m.IDPROVEEDOR = p.IDPROVEEDOR) THEN 1 ELSE 0 END AS CHK
FROM Proveedores p ORDER BY p.NOMBRE, p.IDPROVEEDOR;

-- @proc ruxSetProveedores J
DELETE FROM ProveedoresReporte WHERE FECHA < datetime(GETDATE(), '-1 day');
INSERT OR IGNORE INTO ProveedoresReporte (IDREPORTE, IDPROVEEDOR)
SELECT @IDREPORTE, IDPROVEEDOR FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR AND IFNULL(@IDREPORTE, '') <> '';

-- @proc ruxSetProveedores K
DELETE FROM ProveedoresReporte WHERE FECHA < datetime(GETDATE(), '-1 day');
DELETE FROM ProveedoresReporte WHERE IDREPORTE = @IDREPORTE AND IDPROVEEDOR = @IDPROVEEDOR;

-- @proc ruxSetProveedores L
DELETE FROM ProveedoresReporte WHERE FECHA < datetime(GETDATE(), '-1 day');
DELETE FROM ProveedoresReporte WHERE IDREPORTE = @IDREPORTE;

-- @proc ruxSetProveedores M
DELETE FROM ProveedoresReporte WHERE FECHA < datetime(GETDATE(), '-1 day');
INSERT OR IGNORE INTO ProveedoresReporte (IDREPORTE, IDPROVEEDOR)
SELECT @IDREPORTE, IDPROVEEDOR FROM Proveedores WHERE IFNULL(@IDREPORTE, '') <> '';

-- @proc ruxRepImportaciones A
-- The lines of the marked suppliers' authorized import orders (every
-- supplier's while the run has no supplier marked); with the
-- date flag only those projected to be dispatched in the range (and, with
-- the flag of the orders without date, also those without a projected
-- date); one destination agency unless '**'.
SELECT Pais, OC, Fecha, Pago, Anticipado, Proveedor, Articulo, Cantidad, Empaque, Presentacion, ETD, ETE, ETA,
  Documentos, BL, Contenedor, GETDATE() AS REPORTDATE
FROM VW_REP_IMPORTACIONES
WHERE (IDPROVEEDOR IN (SELECT IDPROVEEDOR FROM ProveedoresReporte WHERE IDREPORTE = @IDREPORTE)
       OR NOT EXISTS (SELECT 1 FROM ProveedoresReporte WHERE IDREPORTE = @IDREPORTE))
  AND (IFNULL(@RCFECHA, 0) <> 1 OR (FDP IS NOT NULL AND date(FDP) BETWEEN date(@FDEL) AND date(@FAL))
       OR (IFNULL(@RSINFECHA, 0) = 1 AND FDP IS NULL))
  AND (IFNULL(@IdAgencia, '**') = '**' OR IDAGENCIA = @IdAgencia)
ORDER BY Proveedor, OC, NUMERO, IDTABLA;

-- @proc ruxRepImportaciones B
-- The same rows by destination (the port, airport or border).
SELECT Pais, OC, Fecha, Pago, Anticipado, Proveedor, Articulo, Cantidad, Empaque, Presentacion, ETD, ETE, ETA,
  Documentos, BL, Contenedor, PAF, GETDATE() AS REPORTDATE
FROM VW_REP_IMPORTACIONES
WHERE (IDPROVEEDOR IN (SELECT IDPROVEEDOR FROM ProveedoresReporte WHERE IDREPORTE = @IDREPORTE)
       OR NOT EXISTS (SELECT 1 FROM ProveedoresReporte WHERE IDREPORTE = @IDREPORTE))
  AND (IFNULL(@RCFECHA, 0) <> 1 OR (FDP IS NOT NULL AND date(FDP) BETWEEN date(@FDEL) AND date(@FAL))
       OR (IFNULL(@RSINFECHA, 0) = 1 AND FDP IS NULL))
  AND (IFNULL(@IdAgencia, '**') = '**' OR IDAGENCIA = @IdAgencia)
ORDER BY PAF, Proveedor, OC, NUMERO, IDTABLA;

-- @proc ruxRepSinCompra A
-- The articles of the code range (compared as text; an empty bound is open)
-- with no line in a non-annulled order dated in the range.
SELECT a.IdArticulo AS IDARTICULO, a.Descripcion AS ARTICULO, GETDATE() AS REPORTDATE
FROM Articulos a
WHERE (IFNULL(@ARTDEL, '') = '' OR CAST(a.IdArticulo AS TEXT) >= CAST(@ARTDEL AS TEXT))
  AND (IFNULL(@ARTAL, '') = '' OR CAST(a.IdArticulo AS TEXT) <= CAST(@ARTAL AS TEXT))
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
                  WHERE d.IDARTICULO = a.IdArticulo AND o.ESTADO <> 'N'
                    AND date(o.FECHA) BETWEEN date(@FDEL) AND date(@FAL))
ORDER BY CAST(a.IdArticulo AS TEXT);

-- @proc ruxRepIngresosCosteados
-- The receipt lines posted in the range, in local currency (GTQ). A line
-- costs the unit cost of the costed apportionment of its order line where
-- there is one, else its order price turned into local currency at the
-- latest rates an apportionment recorded (1 for local orders or when none
-- did); the average cost is the article's average cost per unit of the
-- article over its receipts up to that date (every presentation counted in
-- article units by its factor), weighted by quantity. Both times the
-- quantity.
WITH r AS (
  SELECT m.FECHA_APLICA AS Fecha, d.IDDETALLE, d.IDARTICULO, d.IDPRESENTACION, d.CANTIDAD,
    (SELECT CASE WHEN IFNULL(pf.Factor, 0) > 0 THEN pf.Factor ELSE 1 END FROM Presentaciones pf
      WHERE pf.IdPresentacion = d.IDPRESENTACION) AS Factor,
    COALESCE((SELECT pd.C_C FROM ProrrateosDet pd JOIN Prorrateos pp ON pp.IdProrrateo = pd.IdProrrateo
              WHERE pd.IdOrigen = d.IDSOURCE AND pp.Estado IN ('C', 'F') AND pd.C_C > 0
              ORDER BY pd.IdTabla DESC LIMIT 1),
             od.PRECIO * CASE WHEN IFNULL(o.IDMONEDA, 'GTQ') = 'GTQ' THEN 1 ELSE IFNULL(
               (SELECT g.Tasa / CASE WHEN g.Mon1 = o.IDMONEDA THEN 1.0 ELSE x.Tasa END
                FROM ProrrateosTasas g LEFT JOIN ProrrateosTasas x ON x.IdProrrateo = g.IdProrrateo
                  AND x.Mon1 = g.Mon1 AND x.Mon2 = o.IDMONEDA
                WHERE g.Mon2 = 'GTQ' AND g.Tasa > 0 AND (g.Mon1 = o.IDMONEDA OR x.Tasa > 0)
                ORDER BY g.IdProrrateo DESC LIMIT 1), 1) END,
             0) AS Unitario
  FROM MovInv m JOIN MovInvDet d ON d.IDMOVIMIENTO = m.IDMOVIMIENTO
  LEFT JOIN ORDEN_COMPRA_DET od ON od.IDTABLA = d.IDSOURCE
  LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = od.NUMERO
  WHERE m.ESTADO = 'A' AND m.FECHA_APLICA IS NOT NULL
)
SELECT r.Fecha, IFNULL(a.Descripcion, r.IDARTICULO) AS Articulo, IFNULL(p.Descripcion, '') AS Presentacion,
  r.CANTIDAD AS Cantidad, ROUND(r.CANTIDAD * r.Unitario, 2) AS Costo_Compra,
  ROUND(r.CANTIDAD * IFNULL(r.Factor, 1) * IFNULL(
    (SELECT SUM(x.CANTIDAD * x.Unitario) / SUM(x.CANTIDAD * IFNULL(x.Factor, 1)) FROM r x
     WHERE x.IDARTICULO = r.IDARTICULO AND date(x.Fecha) <= date(r.Fecha)
     HAVING SUM(x.CANTIDAD * IFNULL(x.Factor, 1)) <> 0), r.Unitario / IFNULL(r.Factor, 1)), 2) AS Costo_Promedio,
  GETDATE() AS REPORTDATE
FROM r LEFT JOIN Articulos a ON a.IdArticulo = r.IDARTICULO
LEFT JOIN Presentaciones p ON p.IdPresentacion = r.IDPRESENTACION
WHERE date(r.Fecha) BETWEEN date(@FDEL) AND date(@FAL)
ORDER BY r.Fecha, r.IDDETALLE;
