-- Local purchases and the bonded warehouse: the supplier invoice of a local
-- receipt (on the order), the validation with its pre-costing, the banks'
-- exchange rates, the supplier payables of validated orders, the bonded
-- stock with its charges, and the expense-document types.
--
-- Road of a local order (TIPO 'L'): released and split over lots and
-- warehouses (receipts family), its invoice recorded ('17': one per order,
-- sending it again replaces it; the same supplier's series and number on
-- another order is refused), the receipt recorded ('18': the movements of
-- its splits, not posted, and VALIDACION 'P'), pre-costed ('04'), its final
-- prices decided ('05'), validated ('06': VALIDACION 'V') and its movements
-- posted. '20' sends a pending order back to the receipt. An invoice-only
-- order (TIPO 'C') is received by '18' once its invoice is recorded.
--
-- Rates: BancosTasas holds the banks' rate of a currency for a day (Fecha)
-- or a standing rate (Fecha NULL). The rate of an order is 1 in the local
-- currency (SYSDATA.MONEDA_VENTA), otherwise its currency's latest rate up to
-- today, a standing one last; 0 when none.
--
-- Pre-costing (ORDEN_COMPRA_PRECOSTEO, one row per order line; amounts in
-- local currency, per unit of the line's presentation): C_C = price x rate
-- (without sales tax when the order's prices include it); EXISTENCIA = the
-- article's stock in every warehouse in units of the presentation; C_A = the
-- article's current cost x the presentation's Factor; C_P = the average of
-- C_A and C_C weighted by the stock and the quantity; P_S = C_P x (1 +
-- MargenPrecosteo %) x (1 + sales tax %); P_A = the presentation's sale
-- price; P_F = the final price, P_S until the buyer decides it and kept by a
-- later pre-costing. At installations other than 23 the price columns of '31'
-- and the price of '05' are in USD (divided by, or multiplied by, the USD
-- rate). Validation writes C_P / Factor into the article's current cost and
-- P_F into the presentation's sale price.
--
-- Bonded stock (ExistenciasFiscales): entries held in a bonded warehouse;
-- what is available is the quantity less what settlements took
-- (LiquidacionesFiscales, apportionment family). A charge (MovFiscal, its
-- entries in MovFiscalDet) makes each entry's new unit costs the current ones.
-- '17', '18', '04', '05', '06', '20' and '01' of ruxSetMovFiscal are C++
-- procedures in localserver/wms_locales.cpp.

-- @schema
ALTER TABLE ORDEN_COMPRA ADD COLUMN SerieFactura TEXT;
ALTER TABLE ORDEN_COMPRA ADD COLUMN NumeroFactura INTEGER;
ALTER TABLE ORDEN_COMPRA ADD COLUMN FechaFactura TEXT;
ALTER TABLE ORDEN_COMPRA ADD COLUMN IdDocGasto INTEGER;
ALTER TABLE ORDEN_COMPRA ADD COLUMN VenceFactura TEXT;
ALTER TABLE ORDEN_COMPRA ADD COLUMN UsuarioFactura TEXT;
-- P awaiting validation, V validated; NULL before the local receipt.
ALTER TABLE ORDEN_COMPRA ADD COLUMN VALIDACION TEXT COLLATE NOCASE;
ALTER TABLE ORDEN_COMPRA ADD COLUMN UsuarioValida TEXT;
ALTER TABLE ORDEN_COMPRA ADD COLUMN FechaValida TEXT;
CREATE INDEX IX_ORDEN_COMPRA_VALIDACION ON ORDEN_COMPRA (VALIDACION);

CREATE TABLE ORDEN_COMPRA_PRECOSTEO (
  IDTABLA INTEGER PRIMARY KEY, NUMERO INTEGER NOT NULL, Existencia REAL NOT NULL DEFAULT 0,
  C_A REAL NOT NULL DEFAULT 0, C_C REAL NOT NULL DEFAULT 0, C_P REAL NOT NULL DEFAULT 0,
  P_A REAL NOT NULL DEFAULT 0, P_S REAL NOT NULL DEFAULT 0, P_F REAL,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE())
);
CREATE INDEX IX_ORDEN_COMPRA_PRECOSTEO ON ORDEN_COMPRA_PRECOSTEO (NUMERO);

CREATE TABLE BancosTasas (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdMoneda TEXT NOT NULL COLLATE NOCASE, Fecha TEXT,
  Tasa REAL NOT NULL DEFAULT 0, IdUsuario TEXT
);

-- One payable per validated local order.
CREATE TABLE PagosCxP (
  IdPago INTEGER PRIMARY KEY AUTOINCREMENT, NUMERO INTEGER NOT NULL UNIQUE, IdProveedor TEXT COLLATE NOCASE,
  IdDocGasto INTEGER, SerieFactura TEXT, NumeroFactura INTEGER, FechaFactura TEXT, Vence TEXT,
  IdMoneda TEXT COLLATE NOCASE, Monto REAL NOT NULL DEFAULT 0, Saldo REAL NOT NULL DEFAULT 0,
  IdUsuario TEXT, Fecha TEXT NOT NULL DEFAULT (GETDATE())
);

CREATE TABLE ExistenciasFiscales (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdBodega TEXT NOT NULL COLLATE NOCASE,
  IdArticulo TEXT NOT NULL COLLATE NOCASE, IdPresentacion INTEGER, Fecha TEXT NOT NULL DEFAULT (GETDATE()),
  Cantidad REAL NOT NULL DEFAULT 0, Costo_Local REAL NOT NULL DEFAULT 0, Costo_US REAL NOT NULL DEFAULT 0
);
CREATE TABLE MovFiscal (
  IdMovimiento INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Monto REAL NOT NULL,
  Tasa REAL NOT NULL, IdUsuario TEXT, Fecha TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE TABLE MovFiscalDet (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdMovimiento INTEGER NOT NULL, IdExistencia INTEGER NOT NULL,
  Cantidad REAL NOT NULL DEFAULT 0, CostoALoc REAL, CostoAUsd REAL, CostoNLoc REAL, CostoNUsd REAL
);

-- @demo
INSERT OR REPLACE INTO Parametros VALUES ('IngresaOCaCC', 'S');
-- Standing rates, so that a fresh machine validates.
INSERT INTO BancosTasas (IdMoneda, Fecha, Tasa, IdUsuario) VALUES ('USD', NULL, 7.75, 'ana'), ('EUR', NULL, 8.45, 'ana');

-- Order 01-2474 received and awaiting validation: released, split into
-- BODEGA CENTRAL ZONA 12 with lots of its own, invoiced, one movement.
UPDATE ORDEN_COMPRA SET LIBERADA = 'S', USUARIO_LIBERA = 'ana', FECHA_LIBERA = FECHA_AUTORIZA,
  SerieFactura = 'A', NumeroFactura = 90817, FechaFactura = date('now', '-2 days'), UsuarioFactura = 'ana',
  VALIDACION = 'P'
 WHERE NUMERO = 1074 AND TIPO = 'L' AND ESTADO = 'A';
INSERT INTO Lotes (IdArticulo, Numero_Lote, FECHA_PRODUCCION, FECHA_VENCIMIENTO, CANTIDAD, IdUsuario)
SELECT d.IDARTICULO, 'LT-' || d.IDARTICULO || '-L', date('now', '-10 days'), date('now', '+400 days'), 0, 'ana'
FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
WHERE d.NUMERO = 1074 AND o.VALIDACION = 'P' ORDER BY d.IDTABLA;
INSERT INTO MovInv (IDBODEGA, NUMERO, TRANSACCION, INICIALES, NUMERO_OC, NOTAS, IDUSUARIO, RESPONSABLE)
SELECT '101', IFNULL((SELECT MAX(NUMERO) FROM MovInv WHERE IDBODEGA = '101'), 0) + 1,
  'INGRESO POR COMPRA LOCAL - O.C. ' || o.OC, 'LOC', o.NUMERO, '', 'ana', o.USUARIO_AUTORIZA
FROM ORDEN_COMPRA o WHERE o.NUMERO = 1074 AND o.VALIDACION = 'P';
INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD, IDUSUARIO, IDMOVIMIENTO)
SELECT d.NUMERO, d.IDTABLA, l.IdLote, '101', d.CANTIDAD, 'ana', m.IDMOVIMIENTO
FROM ORDEN_COMPRA_DET d JOIN Lotes l ON l.IdArticulo = d.IDARTICULO AND l.Numero_Lote = 'LT-' || d.IDARTICULO || '-L'
JOIN MovInv m ON m.NUMERO_OC = d.NUMERO
WHERE d.NUMERO = 1074 ORDER BY d.IDTABLA;
INSERT INTO MovInvDet (IDMOVIMIENTO, IDSPLIT, IDSOURCE, IDARTICULO, IDPRESENTACION, IDLOTE, CANTIDAD)
SELECT s.IDMOVIMIENTO, s.IDTABLA, s.IDSOURCE, d.IDARTICULO, d.IDPRESENTACION, s.IDLOTE, s.CANTIDAD
FROM ORDEN_COMPRA_LOTES s JOIN ORDEN_COMPRA_DET d ON d.IDTABLA = s.IDSOURCE
WHERE s.NUMERO = 1074 AND s.IDMOVIMIENTO IS NOT NULL ORDER BY s.IDTABLA;

-- Bonded stock in the transit warehouse of imports.
INSERT INTO ExistenciasFiscales (IdBodega, IdArticulo, IdPresentacion, Fecha, Cantidad, Costo_Local, Costo_US)
SELECT '104', p.IdArticulo, p.IdPresentacion, date('now', v.dias), v.cantidad, v.local, v.us
FROM (SELECT 1 AS pres, '-40 days' AS dias, 10 AS cantidad, 5.0 AS local, 0.65 AS us
      UNION ALL SELECT 2, '-25 days', 30, 10.0, 1.30
      UNION ALL SELECT 9, '-12 days', 10, 10.0, 1.30) v
JOIN Presentaciones p ON p.IdPresentacion = v.pres
WHERE EXISTS (SELECT 1 FROM Bodegas WHERE IdBodega = '104')
ORDER BY v.pres;

-- Every article still without a lot gets one, so that whatever a buyer
-- orders can be received into a lot that the lot window offers.
INSERT INTO Lotes (IdArticulo, Numero_Lote, FECHA_PRODUCCION, FECHA_VENCIMIENTO, CANTIDAD, IdUsuario)
SELECT a.IdArticulo, 'LT-' || a.IdArticulo || '-A', date('now', '-20 days'), date('now', '+300 days'), 0, 'ana'
FROM Articulos a WHERE NOT EXISTS (SELECT 1 FROM Lotes l WHERE l.IdArticulo = a.IdArticulo)
ORDER BY a.IdArticulo;

-- @proc ruxGetOrdenesCompra 28
SELECT o.OC, IFNULL(p.NOMBRE, '') AS Proveedor, IFNULL(o.IDMONEDA, '') AS IdMoneda, o.TOTAL AS Total
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE o.NUMERO = @Numero;

-- @proc ruxGetOrdenesCompra 29
-- The local orders awaiting validation, with their invoice.
SELECT o.NUMERO AS Numero, o.OC, o.FECHA AS Fecha, IFNULL(p.NOMBRE, '') AS Proveedor, IFNULL(o.IDMONEDA, '') AS IdMoneda,
  o.TOTAL AS Total, IFNULL(o.SerieFactura, '') AS SerieFactura, IFNULL(CAST(o.NumeroFactura AS TEXT), '') AS NumeroFactura,
  o.FechaFactura AS FechaFactura
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE o.VALIDACION = 'P'
ORDER BY o.NUMERO;

-- @proc ruxGetOrdenesCompra 30
SELECT o.OC, IFNULL(p.NOMBRE, '') AS Proveedor, IFNULL(o.IDMONEDA, '') AS IdMoneda,
  CASE WHEN o.IDMONEDA = (SELECT MONEDA_VENTA FROM SYSDATA LIMIT 1) THEN 1.0
       ELSE IFNULL((SELECT t.Tasa FROM BancosTasas t WHERE t.IdMoneda = o.IDMONEDA
                    AND (t.Fecha IS NULL OR date(t.Fecha) <= date('now', 'localtime'))
                    ORDER BY t.Fecha IS NULL, t.Fecha DESC, t.IdTabla DESC LIMIT 1), 0) END AS Tasa
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE o.NUMERO = @Numero;

-- @proc ruxGetOrdenesCompra 39
SELECT o.OC, IFNULL(p.NOMBRE, '') AS Proveedor, IFNULL(o.IDMONEDA, '') AS IdMoneda,
  CASE WHEN o.IDMONEDA = (SELECT MONEDA_VENTA FROM SYSDATA LIMIT 1) THEN 1.0
       ELSE IFNULL((SELECT t.Tasa FROM BancosTasas t WHERE t.IdMoneda = o.IDMONEDA
                    AND (t.Fecha IS NULL OR date(t.Fecha) <= date('now', 'localtime'))
                    ORDER BY t.Fecha IS NULL, t.Fecha DESC, t.IdTabla DESC LIMIT 1), 0) END AS Tasa,
  IFNULL((SELECT t.Tasa FROM BancosTasas t WHERE t.IdMoneda = 'USD'
          AND (t.Fecha IS NULL OR date(t.Fecha) <= date('now', 'localtime'))
          ORDER BY t.Fecha IS NULL, t.Fecha DESC, t.IdTabla DESC LIMIT 1), 0) AS TasaPrecio,
  'USD' AS IdMonedaPrecio
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE o.NUMERO = @Numero;

-- @proc ruxGetOrdenesCompra 34
-- The order's movements not yet posted.
SELECT IDMOVIMIENTO, NUMERO AS NUMERO_MOVIMIENTO, IDBODEGA FROM MovInv
WHERE NUMERO_OC = @Numero AND ESTADO = 'P'
ORDER BY IDMOVIMIENTO;

-- @proc ruxGetOrdenesCompra 31
-- The order's lines with their stock, costs and prices (prices in USD at
-- installations other than 23).
WITH k AS (
  SELECT CASE WHEN IFNULL((SELECT IdCliente FROM SYSDATA LIMIT 1), 0) = 23 THEN 1.0
              ELSE IFNULL((SELECT t.Tasa FROM BancosTasas t WHERE t.IdMoneda = 'USD'
                           AND (t.Fecha IS NULL OR date(t.Fecha) <= date('now', 'localtime'))
                           ORDER BY t.Fecha IS NULL, t.Fecha DESC, t.IdTabla DESC LIMIT 1), 0) END AS f
)
SELECT d.IDTABLA AS IdTabla, d.IDPRESENTACION AS IdPresentacion, IFNULL(p.Ean, '') AS EAN, d.IDARTICULO AS Codigo,
  IFNULL(d.ARTICULO, '') AS Articulo, IFNULL(d.PRESENTACION, '') AS Presentacion, d.CANTIDAD AS Cantidad,
  d.PRECIO AS Precio, IFNULL(c.Existencia, 0) AS Existencia,
  IFNULL(c.C_A, ROUND(IFNULL(a.CostoActual, 0) * IFNULL(p.Factor, 1), 4)) AS C_A, IFNULL(c.C_C, 0) AS C_C,
  IFNULL(c.C_P, 0) AS C_P,
  CASE WHEN k.f = 0 THEN 0 ELSE ROUND(IFNULL(c.P_A, IFNULL(p.PrecioVenta, 0)) / k.f, 2) END AS P_A,
  CASE WHEN k.f = 0 THEN 0 ELSE ROUND(IFNULL(c.P_S, 0) / k.f, 2) END AS P_S,
  CASE WHEN k.f = 0 THEN 0 ELSE ROUND(IFNULL(c.P_F, 0) / k.f, 2) END AS P_F
FROM ORDEN_COMPRA_DET d CROSS JOIN k
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION
LEFT JOIN Articulos a ON a.IdArticulo = d.IDARTICULO
LEFT JOIN ORDEN_COMPRA_PRECOSTEO c ON c.IDTABLA = d.IDTABLA
WHERE d.NUMERO = @Numero
ORDER BY d.IDTABLA;

-- @proc ruxSetPagosCxP 29
-- The payable of a validated local order, once.
INSERT INTO PagosCxP (NUMERO, IdProveedor, IdDocGasto, SerieFactura, NumeroFactura, FechaFactura, Vence, IdMoneda,
  Monto, Saldo, IdUsuario)
SELECT o.NUMERO, o.IDPROVEEDOR, IFNULL(o.IdDocGasto, 1), o.SerieFactura, o.NumeroFactura, o.FechaFactura,
  IFNULL(o.VenceFactura, date(o.FechaFactura, printf('%d days', IFNULL(t.Dias, 0)))), o.IDMONEDA, o.TOTAL, o.TOTAL,
  @IdUsuario
FROM ORDEN_COMPRA o LEFT JOIN TPCompra t ON t.IdTP = o.IDTP
WHERE o.NUMERO = @Numero AND o.VALIDACION = 'V' AND o.NumeroFactura IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM PagosCxP x WHERE x.NUMERO = o.NUMERO);

-- @proc ruxGetBancosTasas 06
-- Whether the banks' USD rate stands for today.
SELECT CASE WHEN EXISTS (SELECT 1 FROM BancosTasas WHERE IdMoneda = 'USD' AND Tasa > 0
                         AND (Fecha IS NULL OR date(Fecha) = date('now', 'localtime')))
            THEN '' ELSE 'NO SE HA INGRESADO LA TASA DE CAMBIO DE LOS BANCOS PARA EL DIA DE HOY' END AS Error;

-- @proc ruxGetDocumentosGastos 01
SELECT DESCRIPCION AS Descripcion, IDDOCGASTO AS IdDocGasto FROM DOCUMENTOS_GASTOS ORDER BY IDDOCGASTO;

-- @proc ruxGetExistencias G
-- The bonded stock entries of a warehouse that still hold something.
SELECT IFNULL(a.Descripcion, e.IdArticulo) || ' - ' || IFNULL(p.Descripcion, '') AS Articulo,
  e.Cantidad - IFNULL((SELECT SUM(l.Cantidad) FROM LiquidacionesFiscales l WHERE l.IdExistencia = e.IdTabla), 0) AS Cantidad,
  e.Fecha, e.Costo_Local, e.Costo_US, e.IdTabla
FROM ExistenciasFiscales e LEFT JOIN Articulos a ON a.IdArticulo = e.IdArticulo
LEFT JOIN Presentaciones p ON p.IdPresentacion = e.IdPresentacion
WHERE e.IdBodega = @IdBodega
  AND e.Cantidad - IFNULL((SELECT SUM(l.Cantidad) FROM LiquidacionesFiscales l WHERE l.IdExistencia = e.IdTabla), 0) > 0
ORDER BY e.Fecha, e.IdTabla;

-- @proc ruxSetMovFiscal 02
-- One entry of a charge: its old and new unit costs; the new become current.
INSERT INTO MovFiscalDet (IdMovimiento, IdExistencia, Cantidad, CostoALoc, CostoAUsd, CostoNLoc, CostoNUsd)
SELECT @IdMovimiento, e.IdTabla, @Cantidad, @CostoALoc, @CostoAUsd, @CostoNLoc, @CostoNUsd
FROM ExistenciasFiscales e
WHERE e.IdTabla = @IdTabla AND EXISTS (SELECT 1 FROM MovFiscal m WHERE m.IdMovimiento = @IdMovimiento);
UPDATE ExistenciasFiscales SET Costo_Local = @CostoNLoc, Costo_US = @CostoNUsd
WHERE IdTabla = @IdTabla AND EXISTS (SELECT 1 FROM MovFiscal m WHERE m.IdMovimiento = @IdMovimiento)
  AND IFNULL(@CostoNLoc, 0) > 0;

-- @proc ruxGetFiscal 01
-- The bonded stock entries that can be settled; the whole stock proposed.
SELECT e.IdTabla, e.IdArticulo, IFNULL(a.Descripcion, '') AS Descripcion, IFNULL(p.Descripcion, '') AS Presentacion,
  IFNULL(b.Nombre, e.IdBodega) AS Bodega, e.Fecha,
  e.Cantidad - IFNULL((SELECT SUM(l.Cantidad) FROM LiquidacionesFiscales l WHERE l.IdExistencia = e.IdTabla), 0) AS Existencia,
  e.Cantidad - IFNULL((SELECT SUM(l.Cantidad) FROM LiquidacionesFiscales l WHERE l.IdExistencia = e.IdTabla), 0) AS Liquidar,
  e.Costo_US, e.Costo_Local
FROM ExistenciasFiscales e LEFT JOIN Articulos a ON a.IdArticulo = e.IdArticulo
LEFT JOIN Presentaciones p ON p.IdPresentacion = e.IdPresentacion
LEFT JOIN Bodegas b ON b.IdBodega = e.IdBodega
WHERE e.Cantidad - IFNULL((SELECT SUM(l.Cantidad) FROM LiquidacionesFiscales l WHERE l.IdExistencia = e.IdTabla), 0) > 0
ORDER BY e.IdBodega, e.Fecha, e.IdTabla;
