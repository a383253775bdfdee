-- Purchase-order family, the content of an order: the header as the editor
-- reads and writes it, the lines with their article pickers and the annual
-- quota check, the required documents, the freight lines and the verifier's
-- totals. Adding and changing a line are C++ procedures in
-- localserver/ordenes_editor.cpp (they check the order and the values).
-- Builds on ordenes.sql (ORDEN_COMPRA, ORDEN_COMPRA_DET, ORDEN_COMPRA_LOG) and
-- catalogos.sql (Articulos, Presentaciones, Aranceles, TransportesCompra,
-- ArticulosCuotas, TCCompra, TPCompra, Paises, Paf).

-- @schema
-- The catalog of purchase requirements: the documents a supplier may have to
-- deliver with an order, in Spanish and in English.
CREATE TABLE IF NOT EXISTS RequisitosCompra (
  IdRequisito INTEGER PRIMARY KEY AUTOINCREMENT,
  Descripcion_E TEXT NOT NULL,
  Descripcion_I TEXT,
  Activo INTEGER NOT NULL DEFAULT 1
);

-- The documents an order requires.
CREATE TABLE ORDEN_COMPRA_REQUISITOS (
  NUMERO INTEGER NOT NULL,
  IDREQUISITO INTEGER NOT NULL,
  IDUSUARIO TEXT,
  FECHA TEXT DEFAULT (GETDATE()),
  PRIMARY KEY (NUMERO, IDREQUISITO)
);

-- The freight lines of an order: TipoFlete T land, A air, M sea; Incluido S
-- when the freight is already in the product price.
CREATE TABLE ORDEN_COMPRA_FLETES (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER NOT NULL,
  IdTransporte TEXT COLLATE NOCASE,
  IdMoneda TEXT COLLATE NOCASE,
  DestinoCubierto TEXT,
  TipoFlete TEXT NOT NULL DEFAULT 'T',
  Incluido TEXT NOT NULL DEFAULT 'N',
  Valor REAL NOT NULL DEFAULT 0,
  IdUsuarioCrea TEXT,
  FechaCrea TEXT DEFAULT (GETDATE()),
  IdUsuarioModifica TEXT,
  FechaModifica TEXT
);
CREATE INDEX IX_ORDEN_COMPRA_FLETES_NUMERO ON ORDEN_COMPRA_FLETES (Numero);

-- @demo
INSERT OR IGNORE INTO RequisitosCompra (IdRequisito, Descripcion_E, Descripcion_I) VALUES
  (1, 'FACTURA COMERCIAL ORIGINAL Y 2 COPIAS', 'COMMERCIAL INVOICE, ORIGINAL AND 2 COPIES'),
  (2, 'CONOCIMIENTO DE EMBARQUE (B/L) ORIGINAL', 'ORIGINAL BILL OF LADING (B/L)'),
  (3, 'LISTA DE EMPAQUE', 'PACKING LIST'),
  (4, 'CERTIFICADO DE ORIGEN', 'CERTIFICATE OF ORIGIN'),
  (5, 'CERTIFICADO FITOSANITARIO', 'PHYTOSANITARY CERTIFICATE'),
  (6, 'CERTIFICADO DE ANALISIS DEL LOTE', 'CERTIFICATE OF ANALYSIS'),
  (7, 'POLIZA DE SEGURO', 'INSURANCE POLICY'),
  (8, 'FORMULARIO ADUANERO UNICO CENTROAMERICANO (FAUCA)', 'CENTRAL AMERICAN CUSTOMS FORM (FAUCA)');

-- The import orders ask for their usual documents.
INSERT INTO ORDEN_COMPRA_REQUISITOS (NUMERO, IDREQUISITO, IDUSUARIO)
SELECT o.NUMERO, r.IdRequisito, o.IDUSUARIO FROM ORDEN_COMPRA o JOIN RequisitosCompra r ON r.IdRequisito IN (1, 2, 3, 4)
 WHERE o.TIPO = 'E' AND o.ESTADO <> 'I';

-- Freight of the import orders: the sea leg and the land leg from the port.
INSERT INTO ORDEN_COMPRA_FLETES (Numero, IdTransporte, IdMoneda, DestinoCubierto, TipoFlete, Incluido, Valor,
  IdUsuarioCrea, FechaCrea)
SELECT NUMERO, 1 + NUMERO % 4, 'USD', 'PUERTO SANTO TOMAS DE CASTILLA', 'M', 'N', 1850 + (NUMERO % 7) * 125,
  IDUSUARIO, datetime(FECHA, '+1 hours')
FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO <> 'I';
INSERT INTO ORDEN_COMPRA_FLETES (Numero, IdTransporte, IdMoneda, DestinoCubierto, TipoFlete, Incluido, Valor,
  IdUsuarioCrea, FechaCrea)
SELECT NUMERO, 7 + NUMERO % 3, 'GTQ', 'BODEGA CENTRAL ZONA 12', 'T', CASE WHEN NUMERO % 2 = 0 THEN 'S' ELSE 'N' END,
  3200 + (NUMERO % 5) * 150, IDUSUARIO, datetime(FECHA, '+2 hours')
FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO <> 'I' AND NUMERO % 3 <> 0;

-- This year's quotas, with what the open orders already take of them: the
-- rice and milk contingents leave room for the year's orders (about a third
-- and a quarter taken), the imported sugar quota is spent (its lines show
-- the red alert).
INSERT OR IGNORE INTO ArticulosCuotas (IdCuota, Descripcion, Anio, Cuota, IdMedida)
SELECT 100 + k, d, CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), c, m FROM (
  SELECT 1 AS k, 'CONTINGENTE ARROZ ' || strftime('%Y', 'now', 'localtime') AS d, 500000 AS c, 3 AS m
  UNION ALL SELECT 2, 'CONTINGENTE LECHE EN POLVO ' || strftime('%Y', 'now', 'localtime'), 120000, 2
  UNION ALL SELECT 3, 'CUOTA AZUCAR IMPORTADA ' || strftime('%Y', 'now', 'localtime'), 2000, 2);
INSERT OR IGNORE INTO ArticulosCuotasDet (IdCuota, IdArticulo, IdTipoArticulo, IdUsuario) VALUES
  (101, '10001', 1, 'ana'), (101, '10002', 1, 'ana'), (102, '10007', 1, 'ana'), (103, '10005', 1, 'ana');
INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CPROV, DPROV, CANTIDAD,
  PRECIO, IDARANCEL, PARTIDA, IDUSUARIO, FECHA)
SELECT o.NUMERO, p.IdArticulo, p.IdPresentacion, a.Descripcion, p.Descripcion, p.CodigoProveedor,
  p.DescripcionProveedor, q.cantidad, p.UltimoPrecio, p.IdArancel, r.Partida, o.IDUSUARIO, o.FECHA
FROM (SELECT 1 AS pres, 80 AS cantidad UNION ALL SELECT 6, 14) q
JOIN Presentaciones p ON p.IdPresentacion = q.pres
JOIN Articulos a ON a.IdArticulo = p.IdArticulo
LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel
JOIN ORDEN_COMPRA o ON o.NUMERO = (SELECT MIN(NUMERO) FROM ORDEN_COMPRA
                                   WHERE ESTADO = 'P' AND strftime('%Y', FECHA) = strftime('%Y', 'now', 'localtime'));

-- @proc ruxGetOrdenesCompra B
SELECT o.FECHA AS Fecha, o.IDPROVEEDOR, p.NOMBRE AS Proveedor, o.TIPO AS Tipo, o.OC, o.ESTADO AS Estado,
  o.IDUSUARIO AS IdUsuario, o.IDTC AS IdTc, tc.Iniciales AS TC, o.IDTP AS IdTp, tp.Descripcion AS TP,
  o.DESTINO AS Destino, o.IDPAIS AS IdPais, pa.Nombre AS PAIS, o.IDMONEDA AS IdMoneda, m.DESCRIPCION AS Moneda,
  o.INVOICE AS Invoice, o.TIPOCONTENEDOR AS TipoContenedor, o.NINTERNA AS nInterna, o.NPROVEEDOR AS nProveedor,
  o.IVA AS Iva, o.DIAS_LIBRES, f.Paf AS PAF, o.IDPAF AS IdPaf, o.FDP, o.ETAR,
  o.IDUSUARIOMODIFICA AS IdUsuarioModifica, o.FECHAMODIFICA AS FechaModifica
FROM ORDEN_COMPRA o
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN TCCompra tc ON tc.IdTC = o.IDTC
LEFT JOIN TPCompra tp ON tp.IdTP = o.IDTP
LEFT JOIN Paises pa ON pa.IdPais = o.IDPAIS
LEFT JOIN Monedas m ON m.IDMONEDA = o.IDMONEDA
LEFT JOIN Paf f ON f.IdPaf = o.IDPAF
WHERE o.NUMERO = @NUMERO;

-- @proc ruxGetOrdenesCompra D
SELECT d.IDTABLA, d.IDARTICULO, IFNULL(d.ARTICULO, a.Descripcion) AS ARTICULO,
  IFNULL(d.PRESENTACION, pr.Descripcion) AS PRESENTACION, d.CPROV, d.DPROV, d.CANTIDAD, d.PRECIO,
  d.IDARANCEL AS IdArancel, d.PARTIDA AS Partida, d.IDPRESENTACION AS IdPresentacion,
  IFNULL(d.DPROV, IFNULL(d.CPROV, '')) AS PROVEEDOR
FROM ORDEN_COMPRA_DET d
LEFT JOIN Articulos a ON a.IdArticulo = d.IDARTICULO
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
WHERE d.NUMERO = @NUMERO
ORDER BY d.IDTABLA;

-- @proc ruxGetOrdenesCompra E
SELECT CASE WHEN EXISTS (SELECT 1 FROM ORDEN_COMPRA_REQUISITOS WHERE NUMERO = @NUMERO AND IDREQUISITO = @IDREQUISITO)
  THEN 1 ELSE 0 END AS EXISTE;

-- @proc ruxGetOrdenesCompra 23
SELECT f.IdTabla, t.Nombre AS Transporte,
  CASE f.TipoFlete WHEN 'T' THEN 'TERRESTRE' WHEN 'A' THEN 'AEREO' WHEN 'M' THEN 'MARITIMO' ELSE f.TipoFlete END
    AS TipoFleteDesc,
  f.DestinoCubierto, f.Valor, m.DESCRIPCION AS Moneda, f.Incluido
FROM ORDEN_COMPRA_FLETES f
LEFT JOIN TransportesCompra t ON t.IdTransporte = f.IdTransporte
LEFT JOIN Monedas m ON m.IDMONEDA = f.IdMoneda
WHERE f.Numero = @Numero
ORDER BY f.IdTabla;

-- @proc ruxGetOrdenesCompra 24
SELECT f.IdTransporte, t.Nombre AS Transporte, f.IdMoneda, m.DESCRIPCION AS Moneda, f.Valor, f.DestinoCubierto,
  f.TipoFlete, f.Incluido, f.IdUsuarioCrea, f.FechaCrea, f.IdUsuarioModifica, f.FechaModifica
FROM ORDEN_COMPRA_FLETES f
LEFT JOIN TransportesCompra t ON t.IdTransporte = f.IdTransporte
LEFT JOIN Monedas m ON m.IDMONEDA = f.IdMoneda
WHERE f.IdTabla = @IdTabla;

-- @proc ruxGetOrdenesCompra 33
SELECT COUNT(*) AS Skus, IFNULL(SUM(CANTIDAD), 0) AS Items, IFNULL(SUM(CANTIDAD * PRECIO), 0) AS GTotal
FROM ORDEN_COMPRA_DET WHERE NUMERO = @Numero;

-- @proc ruxSetOrdenesCompra H
UPDATE ORDEN_COMPRA SET
  IDTC = @IDTC, DESTINO = @DESTINO, IDTP = @IDTP, IDPAIS = NULLIF(@IDPAIS, ''),
  IDMONEDA = NULLIF(trim(@IDMONEDA), ''), INVOICE = @INVOICE, NINTERNA = @NINTERNA, NPROVEEDOR = @NPROVEEDOR,
  IVA = IFNULL(@IVA, 'N'), DIAS_LIBRES = IFNULL(@DIAS_LIBRES, 0), TIPOCONTENEDOR = IFNULL(@TIPOCONTENEDOR, 0),
  IDPAF = NULLIF(@IDPAF, 0), FDP = IFNULL(@FDP, FDP), ETAR = IFNULL(@ETAR, ETAR),
  IDUSUARIOMODIFICA = @IDUSUARIO, FECHAMODIFICA = GETDATE()
WHERE NUMERO = @NUMERO;
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, LOGT)
SELECT @NUMERO, @IDUSUARIO, CASE WHEN IFNULL(@SLOG, '') = '' THEN 'MODIFICACION DEL ENCABEZADO' ELSE @SLOG END
WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @NUMERO);

-- @proc ruxSetOrdenesCompra E
DELETE FROM ORDEN_COMPRA_DET WHERE IDTABLA = @IDTABLA;

-- @proc ruxSetOrdenesCompra 16
DELETE FROM ORDEN_COMPRA_DET WHERE NUMERO = @Numero;
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, LOGT)
SELECT @Numero, @IdUsuario, 'ELIMINACION DE TODAS LAS LINEAS' WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @Numero);

-- @proc ruxSetOrdenesCompra F
INSERT OR IGNORE INTO ORDEN_COMPRA_REQUISITOS (NUMERO, IDREQUISITO, IDUSUARIO)
SELECT @NUMERO, @IDREQUISITO, @IDUSUARIO WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @NUMERO);

-- @proc ruxSetOrdenesCompra G
DELETE FROM ORDEN_COMPRA_REQUISITOS WHERE NUMERO = @NUMERO AND IDREQUISITO = @IDREQUISITO;

-- @proc ruxSetOrdenesCompra 11
INSERT INTO ORDEN_COMPRA_FLETES (Numero, IdTransporte, IdMoneda, DestinoCubierto, TipoFlete, Incluido, Valor,
  IdUsuarioCrea, FechaCrea)
SELECT @Numero, @IdTransporte, NULLIF(@IdMoneda, ''), @DestinoCubierto, IFNULL(@TipoFlete, 'T'), IFNULL(@Incluido, 'N'),
  IFNULL(@Valor, 0), @IdUsuario, GETDATE()
WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @Numero);

-- @proc ruxSetOrdenesCompra 12
UPDATE ORDEN_COMPRA_FLETES SET IdTransporte = @IdTransporte, IdMoneda = NULLIF(@IdMoneda, ''),
  DestinoCubierto = @DestinoCubierto, TipoFlete = IFNULL(@TipoFlete, 'T'), Incluido = IFNULL(@Incluido, 'N'),
  Valor = IFNULL(@Valor, 0), IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
WHERE IdTabla = @IdTabla AND Numero = @Numero;

-- @proc ruxSetOrdenesCompra 13
DELETE FROM ORDEN_COMPRA_FLETES WHERE IdTabla = @IdTabla;

-- @proc ruxGetRequisitosCompra A
SELECT IdRequisito AS IDREQUISITO, Descripcion_E AS DESCRIPCION_E, Descripcion_I AS DESCRIPCION_I
FROM RequisitosCompra WHERE Activo = 1 ORDER BY IdRequisito;

-- @proc ruxGetTransportesCompra A
SELECT Nombre, IdTransporte, IFNULL(Tipo, '') AS TIPO FROM TransportesCompra WHERE Activo = 1 ORDER BY Nombre;

-- @proc ruxGetArticulos 19
-- Articles that match the search and are bought from the supplier.
SELECT a.IdArticulo AS IDARTICULO, a.Descripcion AS DESCRIPCION FROM Articulos a
WHERE a.Activo = 1
  AND (instr(upper(a.Descripcion), upper(IFNULL(@CONSULTA, ''))) > 0 OR instr(upper(a.IdArticulo), upper(IFNULL(@CONSULTA, ''))) > 0)
  AND EXISTS (SELECT 1 FROM Presentaciones p WHERE p.IdArticulo = a.IdArticulo AND p.Activo = 1 AND p.IdProveedor = @IDPROVEEDOR)
ORDER BY a.IdArticulo;

-- @proc ruxGetArticulos 22
-- Articles whose description by the supplier matches the search.
SELECT DISTINCT a.IdArticulo AS IDARTICULO, a.Descripcion AS DESCRIPCION, p.DescripcionProveedor AS DESCRIPCION_PROVEEDOR
FROM Presentaciones p JOIN Articulos a ON a.IdArticulo = p.IdArticulo
WHERE a.Activo = 1 AND p.Activo = 1 AND p.IdProveedor = @IDPROVEEDOR
  AND instr(upper(IFNULL(p.DescripcionProveedor, '')), upper(IFNULL(@CONSULTA, ''))) > 0
ORDER BY a.IdArticulo, p.DescripcionProveedor;

-- @proc ruxGetArticulos 6
SELECT DISTINCT a.IdArticulo AS IDARTICULO, a.Descripcion AS DESCRIPCION, p.DescripcionProveedor AS DESCRIPCION_PROVEEDOR
FROM Presentaciones p JOIN Articulos a ON a.IdArticulo = p.IdArticulo
WHERE a.Activo = 1 AND p.Activo = 1
  AND instr(upper(IFNULL(p.DescripcionProveedor, '')), upper(IFNULL(@CONSULTA, ''))) > 0
ORDER BY a.IdArticulo, p.DescripcionProveedor;

-- @proc ruxGetArticulos 20
-- The article's presentations; the supplier's code and description only
-- where the presentation is bought from that supplier.
SELECT p.IdPresentacion AS IDPRESENTACION,
  CASE WHEN p.IdProveedor = @IDPROVEEDOR THEN p.CodigoProveedor ELSE '' END AS CODIGO_PROVEEDOR,
  CASE WHEN p.IdProveedor = @IDPROVEEDOR THEN p.DescripcionProveedor ELSE '' END AS DESCRIPCION_PROVEEDOR,
  p.Descripcion AS DESCRIPCION, v.NOMBRE AS Proveedor, p.IdArancel, r.Partida
FROM Presentaciones p
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = p.IdProveedor
LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel
WHERE p.IdArticulo = @IDARTICULO AND p.Activo = 1
ORDER BY CASE WHEN p.IdProveedor = @IDPROVEEDOR THEN 0 ELSE 1 END, p.IdPresentacion;

-- @proc ruxGetArticulos 2
SELECT p.IdPresentacion AS IDPRESENTACION, p.CodigoProveedor AS CODIGO_PROVEEDOR,
  p.DescripcionProveedor AS DESCRIPCION_PROVEEDOR, p.Descripcion AS DESCRIPCION, v.NOMBRE AS Proveedor,
  p.IdArancel, r.Partida
FROM Presentaciones p
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = p.IdProveedor
LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel
WHERE p.IdArticulo = @IDARTICULO AND p.Activo = 1
ORDER BY p.IdPresentacion;

-- @proc ruxGetArticulos 42
-- Presentations of the supplier by bar code, article code or description,
-- or the supplier's own code or description, with the last price paid.
SELECT p.IdPresentacion, p.Ean, a.IdArticulo, a.Descripcion AS Articulo, p.Descripcion AS Presentacion,
  v.NOMBRE AS Proveedor, p.CodigoProveedor AS CPro, p.DescripcionProveedor AS DPro,
  IFNULL((SELECT d.PRECIO FROM ORDEN_COMPRA_DET d WHERE d.IDPRESENTACION = p.IdPresentacion
          ORDER BY d.IDTABLA DESC LIMIT 1), p.UltimoPrecio) AS LPrecio
FROM Presentaciones p
JOIN Articulos a ON a.IdArticulo = p.IdArticulo
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = p.IdProveedor
WHERE p.Activo = 1 AND a.Activo = 1 AND p.IdProveedor = @IdProveedor
  AND (IFNULL(p.Ean, '') = IFNULL(@CONSULTA, '')
       OR instr(upper(a.IdArticulo), upper(IFNULL(@CONSULTA, ''))) > 0
       OR instr(upper(a.Descripcion), upper(IFNULL(@CONSULTA, ''))) > 0
       OR instr(upper(IFNULL(p.CodigoProveedor, '')), upper(IFNULL(@CONSULTA, ''))) > 0
       OR instr(upper(IFNULL(p.DescripcionProveedor, '')), upper(IFNULL(@CONSULTA, ''))) > 0)
ORDER BY a.IdArticulo, p.IdPresentacion;

-- @proc ruxGetArticulosCuotas 04
-- The quota of the presentation's article for the order's year, and what the
-- orders in states A, H, S and P of that year take of it (quantity x factor);
-- only an active quota counts, with the orders of the types it names.
WITH q AS (
  SELECT c.IdCuota, c.Cuota, CAST(strftime('%Y', o.FECHA) AS INTEGER) AS Anio, c.TipoOrden FROM ArticulosCuotas c
  JOIN ArticulosCuotasDet cd ON cd.IdCuota = c.IdCuota
  JOIN Presentaciones p ON p.IdArticulo = cd.IdArticulo AND p.IdPresentacion = @IdPresentacion
  JOIN ORDEN_COMPRA o ON o.NUMERO = @IdOC AND IFNULL(c.Anio, CAST(strftime('%Y', o.FECHA) AS INTEGER)) = CAST(strftime('%Y', o.FECHA) AS INTEGER)
  WHERE c.Activo = 1 AND instr(',' || c.TipoOrden || ',', ',' || o.TIPO || ',') > 0 ORDER BY c.IdCuota LIMIT 1
)
SELECT IFNULL((SELECT SUM(d.CANTIDAD * IFNULL(p.Factor, 1)) FROM q
               JOIN ArticulosCuotasDet cd ON cd.IdCuota = q.IdCuota
               JOIN ORDEN_COMPRA_DET d ON d.IDARTICULO = cd.IdArticulo
               JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO AND o.ESTADO IN ('A', 'H', 'S', 'P')
                                  AND CAST(strftime('%Y', o.FECHA) AS INTEGER) = q.Anio
                                  AND instr(',' || q.TipoOrden || ',', ',' || o.TIPO || ',') > 0
               LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION), 0) AS Consumida,
  IFNULL((SELECT Cuota FROM q), 0) AS Cuota;

-- @proc ruxGetArticulosCuotas 05
WITH l AS (SELECT NUMERO, IDPRESENTACION FROM ORDEN_COMPRA_DET WHERE IDTABLA = @IdTabla),
q AS (
  SELECT c.IdCuota, c.Cuota, CAST(strftime('%Y', o.FECHA) AS INTEGER) AS Anio, c.TipoOrden FROM ArticulosCuotas c
  JOIN ArticulosCuotasDet cd ON cd.IdCuota = c.IdCuota
  JOIN l
  JOIN Presentaciones p ON p.IdArticulo = cd.IdArticulo AND p.IdPresentacion = l.IDPRESENTACION
  JOIN ORDEN_COMPRA o ON o.NUMERO = l.NUMERO AND IFNULL(c.Anio, CAST(strftime('%Y', o.FECHA) AS INTEGER)) = CAST(strftime('%Y', o.FECHA) AS INTEGER)
  WHERE c.Activo = 1 AND instr(',' || c.TipoOrden || ',', ',' || o.TIPO || ',') > 0 ORDER BY c.IdCuota LIMIT 1
)
SELECT IFNULL((SELECT SUM(d.CANTIDAD * IFNULL(p.Factor, 1)) FROM q
               JOIN ArticulosCuotasDet cd ON cd.IdCuota = q.IdCuota
               JOIN ORDEN_COMPRA_DET d ON d.IDARTICULO = cd.IdArticulo
               JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO AND o.ESTADO IN ('A', 'H', 'S', 'P')
                                  AND CAST(strftime('%Y', o.FECHA) AS INTEGER) = q.Anio
                                  AND instr(',' || q.TipoOrden || ',', ',' || o.TIPO || ',') > 0
               LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION), 0) AS Consumida,
  IFNULL((SELECT Cuota FROM q), 0) AS Cuota;
