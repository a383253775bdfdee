-- Requisitions after their confirmation: the generation of purchase orders
-- from a confirmed requisition, and the older follow-up flow with its
-- supplier quotations (one price per requisition line) and their
-- authorization.
--
-- Rules kept here:
-- 'F' offers the confirmed requisitions (Estado C) of the main flow from
--   which no order was made yet.
-- Set 'G' makes one order in state P per supplier of the requisition's lines
--   (the presentation's supplier), of type E for an import requisition (I)
--   and L otherwise, with the lines at the presentation's last price; the
--   orders keep the requisition in IDREQUISICION, so it leaves 'F'. A
--   requisition that is not offered by 'F' makes no order.
-- The older flow: EstadoSeg is the follow-up state (R received, C quoting,
--   S asking for authorization, A authorized, D denied, N annulled; NULL for
--   a requisition of the main flow). Its product lines are lines of
--   REQUISICION_COMPRA_DET on a presentation ('J' searches them), and
--   change only while the requisition is in process (Estado P).
-- A new quotation (ruxSetReqCot 'A') moves R to C; 'J' moves C to S when the
--   requisition has a quotation; authorizing (ruxSetReqCot 'C') a quotation
--   of a requisition in S stamps the quotation and moves it to A; any other
--   authorization changes nothing.

-- @schema
ALTER TABLE REQUISICION_COMPRA ADD COLUMN EstadoSeg TEXT COLLATE NOCASE;
CREATE TABLE REQUISICION_COTIZACION (
  IdCotizacion INTEGER PRIMARY KEY AUTOINCREMENT,
  IdRequisicion INTEGER NOT NULL,
  IdProveedor TEXT NOT NULL COLLATE NOCASE,
  IdTP INTEGER,
  IdMoneda TEXT COLLATE NOCASE,
  Impuesto TEXT NOT NULL DEFAULT 'I',                  -- I prices include VAT, N they do not
  Entrega TEXT,
  Observaciones TEXT,
  IdUsuario TEXT COLLATE NOCASE,
  Fecha TEXT NOT NULL DEFAULT (GETDATE()),
  Usuario_Autoriza TEXT,
  Fecha_Autoriza TEXT
);
CREATE INDEX IX_REQUISICION_COTIZACION ON REQUISICION_COTIZACION (IdRequisicion);
CREATE TABLE REQUISICION_COTIZACION_DET (
  IdCotizacion INTEGER NOT NULL,
  IdSource INTEGER NOT NULL,                            -- the requisition line (IdTabla)
  Precio REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (IdCotizacion, IdSource)
);

-- @demo
-- A confirmed import requisition of last month with lines of two
-- suppliers, ready for order generation.
INSERT INTO REQUISICION_COMPRA (Numero, Tipo, ReqNo, IdPais, IdComprador, IdUsuario, Estado, Fecha_Inicio, Fecha_Envio, Notas)
VALUES (7, 'I', '307', '01', 'ana', 'luis', 'C', datetime('now', 'localtime', 'start of month', '-1 months', '+14 hours'),
        datetime('now', 'localtime', 'start of month', '-1 months', '+18 hours'), 'ABASTECIMIENTO DE ABARROTES');
INSERT INTO REQUISICION_COMPRA_DET (Numero, IdArticulo, IdPresentacion, Cantidad) VALUES
  (7, '10001', 1, 300), (7, '10003', 3, 75), (7, '10002', 2, 60);

-- Older-flow requisitions of ana to luis (last month), one in each follow-up state.
INSERT INTO REQUISICION_COMPRA (Numero, Tipo, ReqNo, IdPais, IdComprador, IdUsuario, Estado, Fecha_Inicio, Notas, EstadoSeg)
VALUES
  (21, 'L', '321', '01', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '-1 months', '+4 days', '+9 hours'), 'PAPELERIA DE OFICINA', 'R'),
  (22, 'L', '322', '01', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '-1 months', '+5 days', '+9 hours'), 'CAFE PARA SALA DE VENTAS', 'C'),
  (23, 'L', '323', '01', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '-1 months', '+6 days', '+9 hours'), 'REPOSICION DE BODEGA', 'S'),
  (24, 'L', '324', '01', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '-1 months', '+7 days', '+9 hours'), 'COMPRA AUTORIZADA', 'A'),
  (25, 'L', '325', '01', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '-1 months', '+8 days', '+9 hours'), 'SIN PRESUPUESTO', 'D'),
  (26, 'L', '326', '01', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '-1 months', '+9 days', '+9 hours'), NULL, 'N');
INSERT INTO REQUISICION_COMPRA_DET (IdTabla, Numero, IdArticulo, IdPresentacion, Cantidad) VALUES
  (2101, 21, '10006', 7, 10), (2102, 21, '10005', 6, 4),
  (2201, 22, '10008', 9, 6),
  (2301, 23, '10001', 1, 20), (2302, 23, '10003', 3, 12), (2303, 23, '10005', 6, 8),
  (2401, 24, '10007', 8, 5),
  (2501, 25, '20002', 11, 30),
  (2601, 26, '20003', 12, 15);
INSERT INTO REQUISICION_COTIZACION (IdCotizacion, IdRequisicion, IdProveedor, IdTP, IdMoneda, Impuesto, Entrega, Observaciones,
  IdUsuario, Fecha, Usuario_Autoriza, Fecha_Autoriza) VALUES
  (1, 22, 'P0001', 1, 'GTQ', 'I', '3 DIAS', NULL, 'luis', datetime('now', 'localtime', 'start of month', '-1 months', '+6 days', '+9 hours'), NULL, NULL),
  (2, 23, 'P0001', 1, 'GTQ', 'I', '5 DIAS HABILES', 'PRECIOS VALIDOS 15 DIAS', 'luis', datetime('now', 'localtime', 'start of month', '-1 months', '+7 days', '+9 hours'), NULL, NULL),
  (3, 23, 'P0002', 2, 'GTQ', 'N', 'INMEDIATA', NULL, 'luis', datetime('now', 'localtime', '-3 days', '+2 hours'), NULL, NULL),
  (4, 24, 'P0004', 1, 'USD', 'N', '2 SEMANAS', NULL, 'luis', datetime('now', 'localtime', 'start of month', '-1 months', '+8 days', '+9 hours'), 'ana',
   datetime('now', 'localtime', 'start of month', '-1 months', '+9 days', '+9 hours'));
INSERT INTO REQUISICION_COTIZACION_DET (IdCotizacion, IdSource, Precio) VALUES
  (1, 2201, 305.5),
  (2, 2301, 97.25), (2, 2302, 212), (2, 2303, 163.4),
  (3, 2301, 99.1), (3, 2303, 160),
  (4, 2401, 6.85);

-- @proc ruxGetRequisicionesCompra F
SELECT r.Numero AS NUMERO, IFNULL(u.Nombre, r.IdUsuario) AS USUARIO, r.Fecha_Envio AS FECHA_ENVIO, IFNULL(r.Notas, '') AS NOTAS
FROM REQUISICION_COMPRA r LEFT JOIN Usuarios u ON u.IdUsuario = r.IdUsuario
WHERE r.Estado = 'C' AND r.EstadoSeg IS NULL
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA o WHERE o.IDREQUISICION = r.Numero)
ORDER BY r.Numero;

-- @proc ruxGetRequisicionesCompra G
SELECT d.IdArticulo AS IDARTICULO, IFNULL(a.Descripcion, '') AS ARTICULO, IFNULL(p.Descripcion, '') AS PRESENTACION,
       d.Cantidad AS CANTIDAD
FROM REQUISICION_COMPRA_DET d LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion
WHERE d.Numero = @NUMERO ORDER BY d.IdTabla;

-- @proc ruxGetRequisicionesCompra I
SELECT d.IdTabla AS IDTABLA, IFNULL(a.Descripcion, d.IdArticulo) || ' - ' || IFNULL(p.Descripcion, '') AS PRODUCTO,
       d.Cantidad AS CANTIDAD
FROM REQUISICION_COMPRA_DET d LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion
WHERE d.Numero = @NUMERO ORDER BY d.IdTabla;

-- @proc ruxGetRequisicionesCompra J
SELECT p.IdPresentacion AS IDPRODUCTO, a.Descripcion || ' - ' || p.Descripcion AS PRODUCTO
FROM Presentaciones p JOIN Articulos a ON a.IdArticulo = p.IdArticulo
WHERE IFNULL(p.Activo, 1) = 1
  AND (a.Descripcion LIKE '%' || IFNULL(@PRODUCTO, '') || '%' OR p.Descripcion LIKE '%' || IFNULL(@PRODUCTO, '') || '%'
       OR a.IdArticulo LIKE '%' || IFNULL(@PRODUCTO, '') || '%')
ORDER BY a.Descripcion, p.Descripcion;

-- @proc ruxGetRequisicionesCompra L
SELECT r.Numero AS NUMERO, IFNULL(u.Nombre, IFNULL(r.IdUsuario, '')) AS USUARIO,
       IFNULL(b.Nombre, IFNULL(r.IdComprador, '')) AS COMPRADOR, r.Tipo AS TIPO, r.Fecha_Inicio AS FECHA_INICIO,
       IFNULL(r.Notas, '') AS NOTAS
FROM REQUISICION_COMPRA r LEFT JOIN Usuarios u ON u.IdUsuario = r.IdUsuario
LEFT JOIN Usuarios b ON b.IdUsuario = r.IdComprador
WHERE r.EstadoSeg = @E2 AND (r.IdUsuario = @IDUSUARIO OR r.IdComprador = @IDUSUARIO)
ORDER BY r.Numero;

-- @proc ruxSetRequisicionesCompra G
INSERT INTO Correlativos (TIPO, CORRELATIVO) SELECT 'OC', 0 WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = 'OC');
INSERT INTO ORDEN_COMPRA (OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDANO, IDTP, IDPAIS, IDMONEDA,
  NINTERNA, IDREQUISICION, IDUSUARIOMODIFICA, FECHAMODIFICA)
SELECT IFNULL(r.IdPais, '01') || '-' || ((SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'OC') + ROW_NUMBER() OVER (ORDER BY s.prov)),
       GETDATE(), 'P', CASE WHEN r.Tipo = 'I' THEN 'E' ELSE 'L' END, s.prov, @IDUSUARIO, r.IdPais,
       CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), v.IdTP, v.IdPais, IFNULL(v.IdMoneda, 'GTQ'),
       'REQUISICION ' || IFNULL(r.ReqNo, r.Numero), r.Numero, @IDUSUARIO, GETDATE()
FROM REQUISICION_COMPRA r
JOIN (SELECT DISTINCT p.IdProveedor AS prov FROM REQUISICION_COMPRA_DET d JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion
      WHERE d.Numero = @NUMERO AND IFNULL(p.IdProveedor, '') <> '') s
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = s.prov
WHERE r.Numero = @NUMERO AND r.Estado = 'C' AND r.EstadoSeg IS NULL
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA o WHERE o.IDREQUISICION = r.Numero);
UPDATE Correlativos SET CORRELATIVO = CORRELATIVO + (SELECT COUNT(*) FROM ORDEN_COMPRA o WHERE o.IDREQUISICION = @NUMERO
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET x WHERE x.NUMERO = o.NUMERO)) WHERE TIPO = 'OC';
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT o.NUMERO, @IDUSUARIO, GETDATE(), 'CREACION DE LA ORDEN ' || o.OC || ' DESDE LA REQUISICION ' || @NUMERO
FROM ORDEN_COMPRA o WHERE o.IDREQUISICION = @NUMERO AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET x WHERE x.NUMERO = o.NUMERO);
INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CPROV, DPROV, CANTIDAD, PRECIO, IDUSUARIO)
SELECT o.NUMERO, d.IdArticulo, d.IdPresentacion, IFNULL(a.Descripcion, ''), p.Descripcion, p.CodigoProveedor,
       p.DescripcionProveedor, d.Cantidad, IFNULL(p.UltimoPrecio, 0), @IDUSUARIO
FROM REQUISICION_COMPRA_DET d JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion
LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
JOIN ORDEN_COMPRA o ON o.IDREQUISICION = d.Numero AND o.IDPROVEEDOR = p.IdProveedor
WHERE d.Numero = @NUMERO AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET x WHERE x.NUMERO = o.NUMERO)
ORDER BY o.NUMERO, d.IdTabla;

-- @proc ruxSetRequisicionesCompra H
INSERT INTO REQUISICION_COMPRA_DET (Numero, IdArticulo, IdPresentacion, Cantidad)
SELECT r.Numero, p.IdArticulo, p.IdPresentacion, @CANTIDAD FROM REQUISICION_COMPRA r JOIN Presentaciones p ON p.IdPresentacion = @IDPRODUCTO
WHERE r.Numero = @NUMERO AND r.Estado = 'P' AND @CANTIDAD > 0;

-- @proc ruxSetRequisicionesCompra I
UPDATE REQUISICION_COMPRA_DET SET Cantidad = @CANTIDAD
WHERE IdTabla = @IDTABLA AND @CANTIDAD > 0 AND Numero IN (SELECT Numero FROM REQUISICION_COMPRA WHERE Estado = 'P');

-- @proc ruxSetRequisicionesCompra J
UPDATE REQUISICION_COMPRA SET EstadoSeg = 'S'
WHERE Numero = @NUMERO AND EstadoSeg = 'C' AND EXISTS (SELECT 1 FROM REQUISICION_COTIZACION c WHERE c.IdRequisicion = @NUMERO);

-- @proc ruxSetReqCot A
INSERT INTO REQUISICION_COTIZACION (IdRequisicion, IdProveedor, IdTP, IdMoneda, Impuesto, Entrega, Observaciones, IdUsuario)
SELECT r.Numero, @IDPROVEEDOR, @IDTP, @IDMONEDA, @IMPUESTO, @ENTREGA, @OBSERVACIONES, @IDUSUARIO
FROM REQUISICION_COMPRA r WHERE r.Numero = @IDREQUISICION AND r.EstadoSeg IN ('R', 'C', 'S');
UPDATE REQUISICION_COMPRA SET EstadoSeg = 'C' WHERE Numero = @IDREQUISICION AND EstadoSeg = 'R' AND changes() > 0;
SELECT IFNULL((SELECT IdCotizacion FROM REQUISICION_COTIZACION WHERE IdCotizacion = last_insert_rowid()
  AND IdRequisicion = @IDREQUISICION AND IdUsuario = @IDUSUARIO), 0) AS IDCOTIZACION;

-- @proc ruxSetReqCot B
INSERT INTO REQUISICION_COTIZACION_DET (IdCotizacion, IdSource, Precio)
SELECT c.IdCotizacion, d.IdTabla, @PRECIO FROM REQUISICION_COTIZACION c
JOIN REQUISICION_COMPRA_DET d ON d.IdTabla = @IDSOURCE AND d.Numero = c.IdRequisicion
WHERE c.IdCotizacion = @IDCOTIZACION AND @PRECIO > 0
ON CONFLICT (IdCotizacion, IdSource) DO UPDATE SET Precio = excluded.Precio;

-- @proc ruxSetReqCot C
UPDATE REQUISICION_COTIZACION SET Usuario_Autoriza = @IDUSUARIO, Fecha_Autoriza = GETDATE()
WHERE IdCotizacion = @IDCOTIZACION AND IdRequisicion = @IDREQUISICION
  AND IdRequisicion IN (SELECT Numero FROM REQUISICION_COMPRA WHERE EstadoSeg = 'S');
UPDATE REQUISICION_COMPRA SET EstadoSeg = 'A' WHERE Numero = @IDREQUISICION AND EstadoSeg = 'S' AND changes() > 0;

-- @proc ruxGetReqCot A
SELECT IdCotizacion AS IDCOTIZACION FROM REQUISICION_COTIZACION WHERE IdRequisicion = @IDREQUISICION ORDER BY IdCotizacion;

-- @proc ruxGetReqCot B
SELECT IFNULL((SELECT Precio FROM REQUISICION_COTIZACION_DET WHERE IdCotizacion = @IDCOTIZACION AND IdSource = @IDSOURCE), 0)
       AS PRECIO;

-- @proc ruxGetReqCot C
SELECT IFNULL(p.NOMBRE, c.IdProveedor) AS Proveedor, IFNULL(t.Descripcion, '') AS TP,
       IFNULL(m.DESCRIPCION, IFNULL(c.IdMoneda, '')) AS Moneda,
       CASE WHEN c.Impuesto = 'I' THEN 'PRECIOS INCLUYEN IVA' ELSE 'PRECIOS NO INCLUYEN IVA' END AS Impuesto,
       IFNULL(c.Entrega, '') AS Entrega
FROM REQUISICION_COTIZACION c LEFT JOIN Proveedores p ON p.IDPROVEEDOR = c.IdProveedor
LEFT JOIN TPCompra t ON t.IdTP = c.IdTP LEFT JOIN Monedas m ON m.IDMONEDA = c.IdMoneda
WHERE c.IdCotizacion = @IDCOTIZACION;

-- @proc ruxGetReqCot D
SELECT 'RC-' || c.IdCotizacion AS OC, c.Fecha AS Fecha, IFNULL(us.Nombre, r.IdUsuario) AS Solicita,
       IFNULL(r.Fecha_Envio, r.Fecha_Inicio) AS Fecha_Envio, c.IdUsuario AS IdUsuario, c.Fecha AS Fecha_CO,
       c.Usuario_Autoriza AS Usuario_Autoriza, c.Fecha_Autoriza AS Fecha_Autoriza,
       IFNULL(s.NOMCORP, '') AS RAZON, IFNULL(s.DIR1, '') AS Dir1, IFNULL(s.DIR2, '') AS Dir2, IFNULL(s.TEL, '') AS Tel,
       IFNULL(s.FAX, '') AS AgeFax, IFNULL(s.WEB, '') AS Web,
       IFNULL(p.NOMBRE, c.IdProveedor) AS Proveedor, IFNULL(p.DIRECCION, '') AS Direccion, IFNULL(p.TELEFONO, '') AS Telefonos,
       IFNULL(p.FAX, '') AS Fax, IFNULL(p.CONTACTO, '') AS Atencion, IFNULL(c.Entrega, '') AS FEntrega,
       IFNULL(s.DIR1, '') AS DEntrega, CASE WHEN c.Impuesto = 'I' THEN 'PRECIOS INCLUYEN IVA' ELSE 'PRECIOS NO INCLUYEN IVA' END AS TVenta,
       IFNULL(t.Descripcion, '') AS TPagos, 'REQ-' || IFNULL(r.ReqNo, r.Numero) AS INVOICE,
       IFNULL(c.Observaciones, '') AS OBSERVACIONES, GETDATE() AS REPORTDATE,
       IFNULL(a.Descripcion, d.IdArticulo) || ' - ' || IFNULL(pr.Descripcion, '') AS Articulo, d.Cantidad AS Cantidad,
       x.Precio AS Precio, d.Cantidad * x.Precio AS Total
FROM REQUISICION_COTIZACION c JOIN REQUISICION_COMPRA r ON r.Numero = c.IdRequisicion
JOIN REQUISICION_COTIZACION_DET x ON x.IdCotizacion = c.IdCotizacion
JOIN REQUISICION_COMPRA_DET d ON d.IdTabla = x.IdSource
LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IdPresentacion
LEFT JOIN Usuarios us ON us.IdUsuario = r.IdUsuario LEFT JOIN Proveedores p ON p.IDPROVEEDOR = c.IdProveedor
LEFT JOIN TPCompra t ON t.IdTP = c.IdTP LEFT JOIN (SELECT * FROM SYSDATA LIMIT 1) s ON 1 = 1
WHERE c.IdCotizacion = @IDCOTIZACION AND x.Precio > 0
ORDER BY d.IdTabla;
