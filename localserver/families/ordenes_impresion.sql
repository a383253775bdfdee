-- Purchase-order family, the printed order: what the print reads of an order
-- (option 'L'), its lines with the company letterhead and every header column
-- the layout prints (option 'F'; with @Verifica=1 the supplier's confirmation,
-- which names the articles by the supplier's own code and description), and
-- the documents the supplier must send with the goods (option 'K').
-- Builds on core.sql (SYSDATA, Monedas, Proveedores, to which it adds the
-- supplier's FAX), catalogos.sql
-- (Presentaciones, Medidas, Empaques, TCCompra, TPCompra), ordenes.sql
-- (ORDEN_COMPRA, ORDEN_COMPRA_DET) and ordenes_editor.sql (RequisitosCompra,
-- ORDEN_COMPRA_REQUISITOS).

-- @schema
-- The currencies' names on orders in English.
CREATE TABLE MonedasIngles (IDMONEDA TEXT PRIMARY KEY COLLATE NOCASE, DESCRIPCION TEXT NOT NULL);
-- The supplier's fax number, printed on the order.
ALTER TABLE Proveedores ADD COLUMN FAX TEXT;
-- The printed order's lines: the letterhead, the order's header and each
-- line (an order without lines gives one row with its header), with what
-- the supplier's confirmation and installation 23 print instead.
CREATE VIEW ORDEN_IMPRESA AS
SELECT s.NOMCORP AS RAZON, s.DIR1 AS Dir1, s.DIR2 AS Dir2, 'PBX: ' || IFNULL(s.TEL, '') AS Tel,
  'FAX: ' || IFNULL(s.FAX, '') AS AgeFax, s.WEB AS Web,
  o.OC, o.FECHA AS Fecha, o.SOLICITA AS Solicita, o.FECHA_ENVIO AS Fecha_Envio, o.IDUSUARIO AS IdUsuario,
  o.USUARIO_AUTORIZA AS Usuario_Autoriza, o.FECHA_AUTORIZA AS Fecha_Autoriza,
  p.NOMBRE AS Proveedor, p.DIRECCION AS Direccion, p.TELEFONO AS Telefonos,
  p.FAX AS Fax,
  p.CONTACTO AS Atencion, o.FENTREGA AS FEntrega,
  trim(IFNULL(tc.Iniciales, '') || ' ' || IFNULL(o.DESTINO, '')) AS TVenta, tp.Descripcion AS TPagos, o.INVOICE,
  d.IDARTICULO AS IdArticulo, d.ARTICULO AS Articulo,
  d.CANTIDAD * IFNULL(pr.Factor, 1) * IFNULL(pr.Contenido, 1) AS PESOK, me.Simbolo AS MedidaK,
  d.CANTIDAD AS Cantidad, em.Descripcion AS Empaque,
  CASE WHEN pr.IdPresentacion IS NULL THEN NULL
    ELSE trim(rtrim(rtrim(printf('%.4f', IFNULL(pr.Factor, 1) * IFNULL(pr.Contenido, 1)), '0'), '.') || ' ' ||
              IFNULL(me.Simbolo, ''))
  END AS PESO,
  d.PRECIO / IFNULL(NULLIF(IFNULL(pr.Factor, 1) * IFNULL(pr.Contenido, 1), 0), 1) AS Preciok, d.PRECIO AS Precio,
  d.CANTIDAD * d.PRECIO AS Total,
  o.NPROVEEDOR, GETDATE() AS REPORTDATE,
  o.NUMERO, d.IDTABLA AS IDLINEA, p.NIT AS NIT_PROVEEDOR, d.CPROV, d.DPROV, s.IdCliente AS INSTALACION,
  o.TIPO AS TIPO_ORDEN
FROM ORDEN_COMPRA o
JOIN (SELECT * FROM SYSDATA LIMIT 1) s
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN TCCompra tc ON tc.IdTC = o.IDTC
LEFT JOIN TPCompra tp ON tp.IdTP = o.IDTP
LEFT JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
LEFT JOIN Medidas me ON me.IdMedida = pr.IdMedida
LEFT JOIN Empaques em ON em.IdEmpaque = pr.IdEmpaque;

-- @demo
INSERT INTO MonedasIngles VALUES ('GTQ', 'GUATEMALAN QUETZALES'), ('USD', 'US DOLLARS'), ('EUR', 'EUROS'),
  ('MXN', 'MEXICAN PESOS');
UPDATE Proveedores SET FAX = CASE IDPROVEEDOR
  WHEN 'P0001' THEN '6630-1001' WHEN 'P0002' THEN '2470-5501' WHEN 'P0003' THEN '+86 755 8800 1299'
  WHEN 'P0004' THEN '+1 305 555 0101' WHEN 'P0005' THEN '+52 962 625 1101' WHEN 'P0006' THEN '2433-7701'
  WHEN 'P0007' THEN '+1 713 555 0198' WHEN 'P0008' THEN '2477-8801' END;

-- @proc ruxGetOrdenesCompra L
-- The order's type, its currency's name in English and in Spanish, the
-- currency sign and the state.
SELECT o.TIPO, IFNULL(i.DESCRIPCION, m.DESCRIPCION) AS MonI, m.DESCRIPCION AS MonE, IFNULL(m.SIMBOLO, '') AS Signo,
  o.ESTADO
FROM ORDEN_COMPRA o
LEFT JOIN Monedas m ON m.IDMONEDA = o.IDMONEDA
LEFT JOIN MonedasIngles i ON i.IDMONEDA = o.IDMONEDA
WHERE o.NUMERO = @NUMERO;

-- @proc ruxGetOrdenesCompra F
-- One row per line of the order, each with the letterhead of this company and
-- the order's header; an order without lines gives one row with its header.
-- Quantities and prices by package and by unit of measure: a package holds
-- Factor units of Contenido each. PESO is what one package holds in the
-- measure (a box of 24 x 360 GR holds "8640 GR"), PESOK the quantity in the
-- measure (Cantidad packages of PESO) and Preciok the price of one of the
-- measure (PESOK x Preciok = Total). At installation 23 the supplier's tax
-- number takes the place of the fax on local orders.
SELECT RAZON, Dir1, Dir2, Tel, AgeFax, Web, OC, Fecha, Solicita, Fecha_Envio, IdUsuario, Usuario_Autoriza,
  Fecha_Autoriza, Proveedor, Direccion, Telefonos,
  CASE WHEN IFNULL(INSTALACION, 0) = 23 AND TIPO_ORDEN = 'L' THEN NIT_PROVEEDOR ELSE Fax END AS Fax,
  Atencion, FEntrega, TVenta, TPagos, INVOICE,
  CASE WHEN IFNULL(@Verifica, 0) = 1 AND IFNULL(CPROV, '') <> '' THEN CPROV ELSE IdArticulo END AS IdArticulo,
  CASE WHEN IFNULL(@Verifica, 0) = 1 AND IFNULL(DPROV, '') <> '' THEN DPROV ELSE Articulo END AS Articulo,
  PESOK, MedidaK, Cantidad, Empaque, PESO, Preciok, Precio, Total, NPROVEEDOR, REPORTDATE
FROM ORDEN_IMPRESA
WHERE NUMERO = @NUMERO
ORDER BY IDLINEA;

-- @proc ruxGetOrdenesCompra K
-- The documents the order requires, in English on orders from abroad.
SELECT CASE WHEN o.TIPO = 'E' THEN IFNULL(NULLIF(r.Descripcion_I, ''), r.Descripcion_E) ELSE r.Descripcion_E END
  AS DOCUMENTO
FROM ORDEN_COMPRA_REQUISITOS q
JOIN RequisitosCompra r ON r.IdRequisito = q.IDREQUISITO
JOIN ORDEN_COMPRA o ON o.NUMERO = q.NUMERO
WHERE q.NUMERO = @NUMERO
ORDER BY r.IdRequisito;
