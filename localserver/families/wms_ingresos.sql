-- Warehouse receipts family: the splits of an order's lines over lots and
-- warehouses (ORDEN_COMPRA_LOTES), the warehouse movements a receipt makes
-- (MovInv, MovInvDet) and their posting into the stock table
-- ExistenciasLotes (requisitions family), the weights of a receipt line, and
-- the WMS warehouses with their check lists. Recording a split, recording a
-- receipt, posting a movement and registering a check list are C++
-- procedures in localserver/wms_ingresos.cpp.
-- Orders to receive are authorized (ESTADO 'A'), released (LIBERADA 'S')
-- and not yet received; an order becomes received (ESTADO 'F') once every
-- movement of its receipt is posted.

-- @schema
-- A warehouse closed for receipts refuses the posting of movements.
ALTER TABLE Bodegas ADD COLUMN CerradaIngresos INTEGER NOT NULL DEFAULT 0;

-- One split of an order line (IDSOURCE) into a lot and a warehouse.
-- IDMOVIMIENTO: the movement of the receipt that carries it; NULL until the
-- receipt is recorded.
CREATE TABLE ORDEN_COMPRA_LOTES (
  IDTABLA INTEGER PRIMARY KEY AUTOINCREMENT,
  NUMERO INTEGER NOT NULL,
  IDSOURCE INTEGER NOT NULL,
  IDLOTE INTEGER NOT NULL,
  IDBODEGA TEXT NOT NULL COLLATE NOCASE,
  CANTIDAD REAL NOT NULL,
  IDUSUARIO TEXT,
  FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  IDMOVIMIENTO INTEGER
);
CREATE INDEX IX_ORDEN_COMPRA_LOTES_SOURCE ON ORDEN_COMPRA_LOTES (IDSOURCE);
CREATE INDEX IX_ORDEN_COMPRA_LOTES_NUMERO ON ORDEN_COMPRA_LOTES (NUMERO);

-- Warehouse movements. NUMERO is numbered per warehouse; ESTADO 'P' not
-- posted, 'A' posted into the stock.
CREATE TABLE MovInv (
  IDMOVIMIENTO INTEGER PRIMARY KEY AUTOINCREMENT,
  IDBODEGA TEXT NOT NULL COLLATE NOCASE,
  NUMERO INTEGER NOT NULL,
  SERIE TEXT NOT NULL DEFAULT 'ING',
  TRANSACCION TEXT NOT NULL,
  INICIALES TEXT,
  FECHA_DOCUMENTO TEXT NOT NULL DEFAULT (GETDATE()),
  NUMERO_OC INTEGER,
  NOTAS TEXT,
  IDUSUARIO TEXT,
  RESPONSABLE TEXT,
  ESTADO TEXT NOT NULL DEFAULT 'P' COLLATE NOCASE,
  FECHA_APLICA TEXT,
  UNIQUE (IDBODEGA, NUMERO)
);
CREATE INDEX IX_MovInv_OC ON MovInv (NUMERO_OC);
CREATE TABLE MovInvDet (
  IDDETALLE INTEGER PRIMARY KEY AUTOINCREMENT,
  IDMOVIMIENTO INTEGER NOT NULL,
  IDSPLIT INTEGER,
  IDSOURCE INTEGER,
  IDARTICULO TEXT NOT NULL COLLATE NOCASE,
  IDPRESENTACION INTEGER NOT NULL,
  IDLOTE INTEGER NOT NULL,
  CANTIDAD REAL NOT NULL
);
CREATE INDEX IX_MovInvDet_MOV ON MovInvDet (IDMOVIMIENTO);

-- Weights of a receipt line, as its customs data window records them.
CREATE TABLE ORDEN_COMPRA_PESOS (
  IDTABLA INTEGER PRIMARY KEY, PesoLinea REAL NOT NULL DEFAULT 0, PesoUnidad REAL NOT NULL DEFAULT 0,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE())
);

-- WMS warehouses, the inventory warehouses each one serves, and its
-- operators and administrators. CORRELATIVO: the last check list number.
CREATE TABLE WMSAlmacenes (
  IdAlmacen INTEGER PRIMARY KEY, Almacen TEXT NOT NULL, Codigo TEXT NOT NULL,
  CORRELATIVO INTEGER NOT NULL DEFAULT 0, Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE WMSAlmacenesBodegas (
  IdAlmacen INTEGER NOT NULL, IdBodega TEXT NOT NULL COLLATE NOCASE, IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE()),
  PRIMARY KEY (IdAlmacen, IdBodega)
);
CREATE TABLE WMSOperarios (
  IdAlmacen INTEGER NOT NULL, IdUsuario TEXT NOT NULL COLLATE NOCASE, Agrego TEXT, Fecha TEXT DEFAULT (GETDATE()),
  PRIMARY KEY (IdAlmacen, IdUsuario)
);
CREATE TABLE WMSAdministradores (
  IdAlmacen INTEGER NOT NULL, IdUsuario TEXT NOT NULL COLLATE NOCASE, Agrego TEXT, Fecha TEXT DEFAULT (GETDATE()),
  PRIMARY KEY (IdAlmacen, IdUsuario)
);
-- The check list of an order's receipt: registered once in a WMS warehouse,
-- numbered per warehouse; REIMPRESIONES counts the later prints.
CREATE TABLE ORDEN_COMPRA_CHECKLIST (
  NUMERO INTEGER PRIMARY KEY, IdAlmacen INTEGER NOT NULL, IdChk INTEGER NOT NULL,
  IdUsuario TEXT, Fecha TEXT NOT NULL DEFAULT (GETDATE()), REIMPRESIONES INTEGER NOT NULL DEFAULT 0,
  UltimaImpresion TEXT, UNIQUE (IdAlmacen, IdChk)
);

-- @demo
-- Released orders of the three kinds: imports, local and consumption.
UPDATE ORDEN_COMPRA SET LIBERADA = 'S', USUARIO_LIBERA = 'ana', FECHA_LIBERA = datetime(FECHA_AUTORIZA, '+1 days')
 WHERE ESTADO = 'A' AND NUMERO IN (1021, 1030, 1036, 1042, 1049, 1055, 1059);
-- Bodega 105 takes no receipts at present.
UPDATE Bodegas SET CerradaIngresos = 1 WHERE IdBodega = '105';
-- Two lots for every article of the released orders.
INSERT INTO Lotes (IdArticulo, Numero_Lote, FECHA_PRODUCCION, FECHA_VENCIMIENTO, CANTIDAD, IdUsuario)
SELECT a.IDARTICULO, 'LT-' || a.IDARTICULO || '-' || s.suf, date('now', '-' || (20 + s.n * 15) || ' days'),
  date('now', '+' || (300 + s.n * 60) || ' days'), 0, 'ana'
FROM (SELECT DISTINCT d.IDARTICULO FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
      WHERE o.LIBERADA = 'S' AND o.ESTADO = 'A') a
JOIN (SELECT 'A' AS suf, 0 AS n UNION ALL SELECT 'B', 1) s
ORDER BY a.IDARTICULO, s.suf;
-- Order 01-2455 fully split over two warehouses; the first line of
-- 02-2436 partly split.
INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD, IDUSUARIO)
SELECT d.NUMERO, d.IDTABLA, l.IdLote, CASE WHEN l.Numero_Lote LIKE '%-A' THEN '101' ELSE '104' END,
  CASE WHEN l.Numero_Lote LIKE '%-A' THEN d.CANTIDAD - 125 ELSE 125 END, 'ana'
FROM ORDEN_COMPRA_DET d JOIN Lotes l ON l.IdArticulo = d.IDARTICULO AND l.Numero_Lote LIKE 'LT-%'
WHERE d.NUMERO = 1055;
INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD, IDUSUARIO)
SELECT d.NUMERO, d.IDTABLA, l.IdLote, '101', 200, 'ana'
FROM ORDEN_COMPRA_DET d JOIN Lotes l ON l.IdArticulo = d.IDARTICULO AND l.Numero_Lote LIKE 'LT-%-A'
WHERE d.NUMERO = 1036 AND d.IDTABLA = (SELECT MIN(IDTABLA) FROM ORDEN_COMPRA_DET WHERE NUMERO = 1036);

-- WMS warehouses: ana operates both; luis administers the first.
INSERT INTO WMSAlmacenes (IdAlmacen, Almacen, Codigo, CORRELATIVO) VALUES
  (5, 'CEDI ZONA 12', 'CZ12', 1), (7, 'CEDI VILLA NUEVA', 'CVN', 0), (9, 'ALMACEN XELA', 'AXL', 0);
INSERT INTO WMSAlmacenesBodegas (IdAlmacen, IdBodega, IdUsuario) VALUES
  (5, '101', 'ana'), (5, '102', 'ana'), (7, '105', 'ana'), (9, '106', 'ana');
INSERT INTO WMSOperarios (IdAlmacen, IdUsuario, Agrego) VALUES (5, 'ana', 'ana'), (7, 'ana', 'ana'), (9, 'luis', 'ana');
INSERT INTO WMSAdministradores (IdAlmacen, IdUsuario, Agrego) VALUES (5, 'luis', 'ana');
-- The check list of 01-2459, registered in CEDI ZONA 12.
INSERT INTO ORDEN_COMPRA_CHECKLIST (NUMERO, IdAlmacen, IdChk, IdUsuario) VALUES (1059, 5, 1, 'ana');

-- @proc ruxGetOrdenesCompra P
SELECT o.NUMERO, o.OC, p.NOMBRE, s.FDA, IFNULL(s.POLIZA, '') AS DUA, IFNULL(o.NINTERNA, '') AS Notas
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO
WHERE o.TIPO = 'E' AND o.ESTADO = 'A' AND o.LIBERADA = 'S'
  AND (IFNULL(@Consulta, '') = '' OR o.OC LIKE '%' || @Consulta || '%' OR p.NOMBRE LIKE '%' || @Consulta || '%')
ORDER BY o.NUMERO;

-- @proc ruxGetOrdenesCompra 27
SELECT o.NUMERO, o.OC, p.NOMBRE, s.FDA, '' AS DUA, IFNULL(o.NINTERNA, '') AS Notas
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO
-- (an order whose local receipt is recorded waits for validation instead)
WHERE o.TIPO = 'L' AND o.ESTADO = 'A' AND o.LIBERADA = 'S' AND o.VALIDACION IS NULL
  AND (IFNULL(@Consulta, '') = '' OR o.OC LIKE '%' || @Consulta || '%' OR p.NOMBRE LIKE '%' || @Consulta || '%')
ORDER BY o.NUMERO;

-- @proc ruxGetOrdenesCompra 40
SELECT o.NUMERO, o.OC, p.NOMBRE, s.FDA, '' AS DUA, IFNULL(o.NINTERNA, '') AS Notas
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO
WHERE o.TIPO = 'C' AND o.ESTADO = 'A' AND o.LIBERADA = 'S'
  AND (IFNULL(@Consulta, '') = '' OR o.OC LIKE '%' || @Consulta || '%' OR p.NOMBRE LIKE '%' || @Consulta || '%')
ORDER BY o.NUMERO;

-- @proc ruxGetOrdenesCompra Q
-- The lines with a quantity still to receive.
SELECT d.IDTABLA, d.IDARTICULO, IFNULL(d.ARTICULO, '') AS DESCRIPCION, IFNULL(d.PRESENTACION, '') AS PRESENTACION,
  IFNULL(d.DPROV, '') AS Proveedor, d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0) AS CANTIDAD_D
FROM ORDEN_COMPRA_DET d
WHERE d.NUMERO = @NUMERO AND ROUND(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0), 4) > 0
ORDER BY d.IDTABLA;

-- @proc ruxGetOrdenesCompra W
-- The splits of a line not yet posted.
SELECT s.IDTABLA, l.Numero_Lote AS NUMERO_LOTE, IFNULL(l.FECHA_PRODUCCION, '') AS FECHA_PRODUCCION,
  IFNULL(l.FECHA_VENCIMIENTO, '') AS FECHA_VENCIMIENTO, s.CANTIDAD, IFNULL(b.Nombre, s.IDBODEGA) AS NOMBRE
FROM ORDEN_COMPRA_LOTES s LEFT JOIN Lotes l ON l.IdLote = s.IDLOTE LEFT JOIN Bodegas b ON b.IdBodega = s.IDBODEGA
LEFT JOIN MovInv m ON m.IDMOVIMIENTO = s.IDMOVIMIENTO
WHERE s.IDSOURCE = @IDTABLA AND (s.IDMOVIMIENTO IS NULL OR m.ESTADO = 'P')
ORDER BY s.IDTABLA;

-- @proc ruxGetOrdenesCompra V
-- What is left of a line to split.
SELECT d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)
  - IFNULL((SELECT SUM(s.CANTIDAD) FROM ORDEN_COMPRA_LOTES s LEFT JOIN MovInv m ON m.IDMOVIMIENTO = s.IDMOVIMIENTO
            WHERE s.IDSOURCE = d.IDTABLA AND (s.IDMOVIMIENTO IS NULL OR m.ESTADO = 'P')), 0) AS CANTIDAD_D
FROM ORDEN_COMPRA_DET d WHERE d.IDTABLA = @IDTABLA;

-- @proc ruxGetOrdenesCompra X
-- CHK: the lines of the order not fully split.
SELECT COUNT(*) AS CHK FROM ORDEN_COMPRA_DET d
WHERE d.NUMERO = @NUMERO AND ROUND(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)
  - IFNULL((SELECT SUM(s.CANTIDAD) FROM ORDEN_COMPRA_LOTES s LEFT JOIN MovInv m ON m.IDMOVIMIENTO = s.IDMOVIMIENTO
            WHERE s.IDSOURCE = d.IDTABLA AND (s.IDMOVIMIENTO IS NULL OR m.ESTADO = 'P')), 0), 4) > 0;

-- @proc ruxGetOrdenesCompra 26
-- A line's customs data and weights.
SELECT IFNULL(s.POLIZA, '') AS Dua, s.FDA AS Fecha, IFNULL(s.POLIZA, '') AS DuaSat,
  (SELECT COUNT(*) FROM ORDEN_COMPRA_DET x WHERE x.NUMERO = d.NUMERO AND x.IDTABLA <= d.IDTABLA) AS LineaDua,
  IFNULL(w.PesoLinea, d.CANTIDAD * IFNULL(p.Kilos, 0)) AS PesoLinea, IFNULL(w.PesoUnidad, IFNULL(p.Kilos, 0)) AS PesoUnidad
FROM ORDEN_COMPRA_DET d LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = d.NUMERO
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION
LEFT JOIN ORDEN_COMPRA_PESOS w ON w.IDTABLA = d.IDTABLA
WHERE d.IDTABLA = @IdTabla;

-- @proc ruxSetOrdenesCompra 26
-- Records a line's weights.
INSERT INTO ORDEN_COMPRA_PESOS (IDTABLA, PesoLinea, PesoUnidad, IdUsuario) VALUES (@IdTabla, @PesoLinea, @PesoUnidad, @IdUsuario)
ON CONFLICT (IDTABLA) DO UPDATE SET PesoLinea = excluded.PesoLinea, PesoUnidad = excluded.PesoUnidad,
  IdUsuario = excluded.IdUsuario, Fecha = GETDATE();

-- @proc ruxSetOrdenesCompra N
-- Removes a split, only before its receipt is recorded.
DELETE FROM ORDEN_COMPRA_LOTES WHERE IDTABLA = @IDTABLA AND IDMOVIMIENTO IS NULL;

-- @proc ruxSetOrdenesCompra 14
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT NUMERO, NULL, GETDATE(), 'INGRESO A BODEGA FISCAL OPERADO' FROM ORDEN_COMPRA WHERE NUMERO = @Numero;

-- @proc ruxGetMovInv R
SELECT ESTADO AS Estado FROM MovInv WHERE IDMOVIMIENTO = @IDMOVIMIENTO AND IDBODEGA = @IDBODEGA AND NUMERO = @NUMERO;

-- @proc ruxGetMovInv I
-- The printed receipt: one row per line, with the movement's heading values.
SELECT m.TRANSACCION, b.Nombre AS BODEGA, m.FECHA_DOCUMENTO, m.SERIE, m.NUMERO, IFNULL(m.INICIALES, '') AS INICIALES,
  d.IDARTICULO, IFNULL(od.ARTICULO, a.Descripcion) AS ARTICULO, IFNULL(od.PRESENTACION, pr.Descripcion) AS PRESENTACION,
  IFNULL(p.NOMBRE, '') AS PROVEEDOR, IFNULL(l.Numero_Lote, '') AS NUMERO_LOTE, d.CANTIDAD, IFNULL(m.NOTAS, '') AS NOTAS,
  IFNULL(u.Nombre, m.IDUSUARIO) AS USUARIO, IFNULL(r.Nombre, IFNULL(m.RESPONSABLE, '')) AS RESPONSABLE
FROM MovInv m JOIN MovInvDet d ON d.IDMOVIMIENTO = m.IDMOVIMIENTO
LEFT JOIN Bodegas b ON b.IdBodega = m.IDBODEGA
LEFT JOIN ORDEN_COMPRA_DET od ON od.IDTABLA = d.IDSOURCE
LEFT JOIN Articulos a ON a.IdArticulo = d.IDARTICULO
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = m.NUMERO_OC
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN Lotes l ON l.IdLote = d.IDLOTE
LEFT JOIN Usuarios u ON u.IdUsuario = m.IDUSUARIO
LEFT JOIN Usuarios r ON r.IdUsuario = m.RESPONSABLE
WHERE m.IDMOVIMIENTO = @IDMOVIMIENTO AND m.IDBODEGA = @IDBODEGA AND m.NUMERO = @NUMERO
ORDER BY d.IDDETALLE;

-- @proc ruxGetLotes K
SELECT IdLote, Numero_Lote AS NUMERO_LOTE, FECHA_PRODUCCION, FECHA_VENCIMIENTO FROM Lotes
WHERE IdArticulo = @IDARTICULO AND (IFNULL(@Consulta, '') = '' OR Numero_Lote LIKE '%' || @Consulta || '%')
ORDER BY IdLote;

-- @proc ruxGetBodegas J
SELECT IdBodega, Nombre FROM Bodegas WHERE Tipo = 'T' AND Activo = 1 ORDER BY IdBodega;

-- @proc ruxGetOrdenesCompra 41
SELECT IFNULL(p.NOMBRE, '') AS Proveedor, o.OC,
  CASE WHEN c.NUMERO IS NULL THEN 'Automatico' ELSE CAST(c.IdChk AS TEXT) END AS IdChk,
  IFNULL(c.IdAlmacen, 0) AS IdAlmacen, IFNULL(w.Almacen, '') AS Almacen
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_CHECKLIST c ON c.NUMERO = o.NUMERO
LEFT JOIN WMSAlmacenes w ON w.IdAlmacen = c.IdAlmacen
WHERE o.NUMERO = @Numero;

-- @proc ruxGetOrdenesCompra 42
-- The printed check list: one row per line of the order.
SELECT IFNULL(c.IdChk, 0) AS idChk, IFNULL(w.Codigo, '') AS CodigoAlmacen, o.OC, IFNULL(p.NOMBRE, '') AS Proveedor,
  IFNULL(t.Iniciales, '') AS Intcoterm, IFNULL(d.CPROV, '') AS CodigoProveedor, IFNULL(d.DPROV, '') AS DescripcionProveedor,
  IFNULL(e.Descripcion, '') AS Empaque, IFNULL(pr.Kilos, 0) AS Peso, d.IDARTICULO AS SKU,
  IFNULL(d.ARTICULO, '') AS Descripcion, IFNULL(d.PRESENTACION, '') AS Presentacion, d.CANTIDAD AS Cantidad
FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN TCCompra t ON t.IdTC = o.IDTC
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
LEFT JOIN Empaques e ON e.IdEmpaque = pr.IdEmpaque
LEFT JOIN ORDEN_COMPRA_CHECKLIST c ON c.NUMERO = o.NUMERO
LEFT JOIN WMSAlmacenes w ON w.IdAlmacen = c.IdAlmacen
WHERE o.NUMERO = @Numero
ORDER BY d.IDTABLA;

-- @proc ruxSetOrdenesCompra 22
UPDATE ORDEN_COMPRA_CHECKLIST SET REIMPRESIONES = REIMPRESIONES + 1, UltimaImpresion = GETDATE() WHERE NUMERO = @Numero;

-- @proc ruxGetWmsAlmacenes 17
-- The WMS warehouses where the user is operator or administrator.
SELECT a.Almacen, a.IdAlmacen FROM WMSAlmacenes a
WHERE a.Activo = 1 AND (EXISTS (SELECT 1 FROM WMSOperarios o WHERE o.IdAlmacen = a.IdAlmacen AND o.IdUsuario = @IdUsuario)
  OR EXISTS (SELECT 1 FROM WMSAdministradores x WHERE x.IdAlmacen = a.IdAlmacen AND x.IdUsuario = @IdUsuario))
ORDER BY a.Almacen;

-- @proc ruxGetWmsAlmacenes 18
SELECT Almacen, IdAlmacen FROM WMSAlmacenes WHERE IdAlmacen = @IdAlmacen;

-- @proc ruxGetWmsAlmacenes 04
-- Inventory warehouses not yet served by the WMS warehouse.
SELECT b.Nombre, b.IdBodega FROM Bodegas b
WHERE b.Activo = 1 AND NOT EXISTS (SELECT 1 FROM WMSAlmacenesBodegas x WHERE x.IdAlmacen = @IdAlmacen AND x.IdBodega = b.IdBodega)
  AND (b.Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR b.IdBodega LIKE '%' || IFNULL(@Consulta, '') || '%')
ORDER BY b.Nombre;

-- @proc ruxGetWmsAlmacenes 13
-- Users who do not operate the WMS warehouse yet.
SELECT u.Nombre, u.IdUsuario FROM Usuarios u
WHERE u.Activo = 1 AND NOT EXISTS (SELECT 1 FROM WMSOperarios x WHERE x.IdAlmacen = @IdAlmacen AND x.IdUsuario = u.IdUsuario)
  AND (u.Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR u.IdUsuario LIKE '%' || IFNULL(@Consulta, '') || '%')
ORDER BY u.Nombre;

-- @proc ruxGetWmsAlmacenes 14
-- Users who do not administer the WMS warehouse yet.
SELECT u.Nombre, u.IdUsuario FROM Usuarios u
WHERE u.Activo = 1 AND NOT EXISTS (SELECT 1 FROM WMSAdministradores x WHERE x.IdAlmacen = @IdAlmacen AND x.IdUsuario = u.IdUsuario)
  AND (u.Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR u.IdUsuario LIKE '%' || IFNULL(@Consulta, '') || '%')
ORDER BY u.Nombre;

-- @proc ruxSetWmsAlmacenes 03
INSERT OR IGNORE INTO WMSAlmacenesBodegas (IdAlmacen, IdBodega, IdUsuario)
SELECT @IdAlmacen, b.IdBodega, @IdUsuario FROM Bodegas b
WHERE b.IdBodega = @IdBodega AND EXISTS (SELECT 1 FROM WMSAlmacenes WHERE IdAlmacen = @IdAlmacen);

-- @proc ruxSetWmsAlmacenes 08
INSERT OR IGNORE INTO WMSOperarios (IdAlmacen, IdUsuario, Agrego)
SELECT @IdAlmacen, u.IdUsuario, @IdUsuario FROM Usuarios u
WHERE u.IdUsuario = @IdOperario AND EXISTS (SELECT 1 FROM WMSAlmacenes WHERE IdAlmacen = @IdAlmacen);

-- @proc ruxSetWmsAlmacenes 09
INSERT OR IGNORE INTO WMSAdministradores (IdAlmacen, IdUsuario, Agrego)
SELECT @IdAlmacen, u.IdUsuario, @IdUsuario FROM Usuarios u
WHERE u.IdUsuario = @IdAdministrador AND EXISTS (SELECT 1 FROM WMSAlmacenes WHERE IdAlmacen = @IdAlmacen);
