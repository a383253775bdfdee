-- Landed-cost apportionment, the end of the costing step: the price rows of
-- the lines' presentations and their final prices ('H', '08', 'I'), the
-- customs-declaration data of a line ('03', '05', '06', '02'), the receiving
-- warehouse ('S') and the sources of the printed apportionment's blocks
-- ('M' orders, 'N' documents, 'O' expenses of one kind, 'Q' price rows).
--
-- Price rows (ProrrateosPrecios, one per presentation of each line's
-- article): C_A the article's cost before the apportionment, C_C the line's
-- new unit cost and C_P the article's new average cost (per unit of the
-- article) x the presentation's factor (the costing keeps C_A as it was);
-- PRECIO_A its current sale price (PrecioVenta); PRECIO_P the average sale
-- price of the last 90 days (the current one while no sales are recorded);
-- PRECIO_S = C_P x (1 + the pre-costing margin, the parameter
-- MargenPrecosteo) x (1 + VAT); PRECIO_F the suggested price until the user
-- sets one.
--
-- Writes act while the apportionment is in process (P) or pre-costed (T):
-- 'I' and 'S' leave a costed or closed one as it stands, '02' and '05'
-- answer an Error.

-- @schema
ALTER TABLE Prorrateos ADD COLUMN IdUsuarioBodega TEXT;
ALTER TABLE Prorrateos ADD COLUMN FechaBodega TEXT;

-- @demo OrvantaOne
-- The price rows of the demo apportionments are made with the lines
-- (prorrateos.sql).

-- Declaration data on the lines of the fiscal apportionments.
UPDATE ProrrateosDet SET
  CostoDua = ROUND(Nuevo_Costo * IFNULL((SELECT t.Tasa FROM ProrrateosTasas t WHERE t.IdProrrateo = ProrrateosDet.IdProrrateo
    AND t.Mon2 = 'GTQ'), 1), 2),
  CostoSatLcl = CASE WHEN Cantidad_D = 0 THEN 0 ELSE ROUND(Nuevo_Costo * IFNULL((SELECT t.Tasa FROM ProrrateosTasas t
    WHERE t.IdProrrateo = ProrrateosDet.IdProrrateo AND t.Mon2 = 'GTQ'), 1) / Cantidad_D, 4) END,
  CostoSatUS = CASE WHEN Cantidad_D = 0 THEN 0 ELSE ROUND(Nuevo_Costo / Cantidad_D, 4) END,
  IdUsuarioDua = 'ana', FechaDua = '2024-09-24 10:00:00'
WHERE IdProrrateo IN (1, 6);

-- @proc ruxGetProrrateos H
SELECT pp.IdTabla AS IDTABLA, pp.IdPresentacion AS IDPRESENTACION, IFNULL(p.Descripcion, '') AS DESCRIPCION,
  pp.C_P, pp.Precio_A AS PRECIO_A, pp.Precio_P AS PRECIO_P, pp.Precio_S AS PRECIO_S, pp.Precio_F AS PRECIO_F,
  pp.C_A
FROM ProrrateosPrecios pp LEFT JOIN Presentaciones p ON p.IdPresentacion = pp.IdPresentacion
WHERE pp.IdProrrateo = @NUMERO AND pp.IdDetalle = @IDTABLA
ORDER BY pp.IdTabla;

-- @proc ruxGetProrrateos 08
SELECT pp.IdTabla AS IDTABLA, pp.IdPresentacion AS IDPRESENTACION, IFNULL(p.Ean, '') AS EAN,
  IFNULL(d.IdArticulo, '') AS IDARTICULO, IFNULL(a.Descripcion, IFNULL(d.Articulo, '')) AS DESCRIPCION,
  IFNULL(p.Descripcion, '') AS PRESENTACION, pp.C_C, pp.C_P, pp.Precio_A AS PRECIO_A, pp.Precio_P AS PRECIO_P,
  pp.Precio_S AS PRECIO_S, pp.Precio_F AS PRECIO_F, IFNULL(g.PorGasto, 0) AS PorGasto, pp.IdDetalle AS IDDETALLE,
  pp.C_A
FROM ProrrateosPrecios pp JOIN ProrrateosDet d ON d.IdTabla = pp.IdDetalle
LEFT JOIN Presentaciones p ON p.IdPresentacion = pp.IdPresentacion
LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
LEFT JOIN (SELECT CASE WHEN SUM(Total) = 0 THEN 0 ELSE SUM(Total_Gastos) / SUM(Total) * 100 END AS PorGasto
           FROM ProrrateosDet WHERE IdProrrateo = @NUMERO) g
WHERE pp.IdProrrateo = @NUMERO
ORDER BY d.IdTabla, pp.IdTabla;

-- A final price written on its own (the suggested one unchanged) is set by
-- the user: 'H' keeps it from then on instead of following the suggestion.
-- @proc ruxSetProrrateos I
UPDATE ProrrateosPrecios SET Precio_F = @PRECIO,
  PrecioFijado = CASE WHEN @PRECIO <> Precio_F THEN 1 ELSE PrecioFijado END
WHERE IdTabla = @IDTABLA
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- C_A is the cost before the apportionment, as the price row kept it when
-- the apportionment was last apportioned or costed.
-- @proc ruxGetProrrateos Q
SELECT IFNULL(p.Descripcion, '') AS Presentacion, pp.C_A, pp.C_C, pp.C_P,
  pp.Precio_P, pp.Precio_A, pp.Precio_S, pp.Precio_F
FROM ProrrateosPrecios pp LEFT JOIN Presentaciones p ON p.IdPresentacion = pp.IdPresentacion
WHERE pp.IdProrrateo = @NUMERO AND pp.IdDetalle = @IDORIGEN
ORDER BY pp.IdTabla;

-- @proc ruxGetProrrateos M
SELECT CASE WHEN po.Tipo = 'O' THEN IFNULL(o.OC, CAST(po.Numero AS TEXT)) ELSE 'LIQ-' || po.Numero END AS OC,
  IFNULL(o.IDPROVEEDOR, '') AS IdProveedor, IFNULL(v.NOMBRE, '') AS Nombre, IFNULL(o.FECHA, po.Fecha) AS Fecha
FROM ProrrateosOrdenes po
LEFT JOIN ORDEN_COMPRA o ON po.Tipo = 'O' AND o.NUMERO = po.Numero
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = o.IDPROVEEDOR
WHERE po.IdProrrateo = @NUMERO
ORDER BY po.IdTabla;

-- @proc ruxGetProrrateos N
SELECT IFNULL(dc.Descripcion, '') AS Descripcion, IFNULL(d.Id1, '') AS ID1, IFNULL(d.Id2, '') AS ID2,
  IFNULL(d.Id3, '') AS ID3, d.Fecha AS FECHA
FROM ProrrateosDocumentos d LEFT JOIN DocumentosCompra dc ON dc.IdDocumento = d.IdDocumento
WHERE d.IdProrrateo = @NUMERO
ORDER BY d.IdTabla;

-- VALOR in the apportionment currency, so that a total adds amounts of one
-- currency; DISTRIBUCION the base of a spread expense, or the article of a
-- direct expense's line.
-- @proc ruxGetProrrateos O
SELECT IFNULL(gc.Descripcion, '') AS GASTO, IFNULL(v.NOMBRE, IFNULL(g.IdProveedor, '')) AS PROVEEDOR,
  IFNULL(dg.DESCRIPCION, '') AS DOCUMENTO, IFNULL(g.Serie, '') AS SERIE, IFNULL(g.NumDoc, '') AS NUMERO,
  CASE WHEN upper(g.Tipo_Gasto) = 'D' THEN IFNULL(d.IdArticulo, '')
       WHEN upper(IFNULL(g.Tipo_Prorrateo, 'V')) = 'P' THEN 'PESO' ELSE 'VALOR' END AS DISTRIBUCION,
  ROUND(g.Valor * g.Factor, 2) AS VALOR
FROM ProrrateosGastos g
LEFT JOIN GastosCompra gc ON gc.IdGasto = g.IdGasto
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = g.IdProveedor
LEFT JOIN DOCUMENTOS_GASTOS dg ON dg.IDDOCGASTO = g.IdDocGasto
LEFT JOIN ProrrateosDet d ON d.IdTabla = g.IdAfecta
WHERE g.IdProrrateo = @NUMERO AND upper(g.Tipo_Gasto) = upper(@TIPO_GASTO)
ORDER BY g.IdTabla;

-- @proc ruxGetProrrateos 03
SELECT IFNULL(d.LineaDua, 0) AS LineaDua, IFNULL(d.CostoDua, 0) AS CostoDUA, IFNULL(d.CostoSatUS, 0) AS CostoSatUS,
  IFNULL(d.CostoSatLcl, 0) AS CostoSatLcl, IFNULL(d.IdArancel, 0) AS IdArancel, IFNULL(d.Partida, '') AS Partida,
  IFNULL(d.Margen, 0) AS Margen, IFNULL(d.DescripcionProveedor, '') AS DescripcionProveedor
FROM ProrrateosDet d WHERE d.IdTabla = @IdTabla;

-- The unit costs for the tax authority: the declared cost over the line's
-- quantity, and that amount in dollars at the apportionment's rate of the
-- local currency.
-- @proc ruxGetProrrateos 06
SELECT CASE WHEN x.tasa = 0 THEN 0 ELSE ROUND(x.lcl / x.tasa, 4) END AS CostoSATUS, ROUND(x.lcl, 4) AS CostoSatLcl
FROM (SELECT CASE WHEN IFNULL(d.Cantidad_D, 0) = 0 THEN 0 ELSE IFNULL(@CostoDUA, 0) / d.Cantidad_D END AS lcl,
        CASE WHEN upper(IFNULL(s.MONEDA_VENTA, '')) = upper(IFNULL(p.IdMoneda, '')) THEN 1
             ELSE IFNULL((SELECT t.Tasa FROM ProrrateosTasas t WHERE t.IdProrrateo = p.IdProrrateo
                          AND upper(t.Mon2) = upper(s.MONEDA_VENTA) ORDER BY t.IdTabla DESC LIMIT 1), 1) END AS tasa
      FROM (SELECT 1) LEFT JOIN ProrrateosDet d ON d.IdTabla = @IdTabla
      LEFT JOIN Prorrateos p ON p.IdProrrateo = d.IdProrrateo
      LEFT JOIN (SELECT MONEDA_VENTA FROM SYSDATA LIMIT 1) s) x;

-- The typed heading code must exist; the heading is recorded on the line.
-- @proc ruxGetProrrateos 05
UPDATE ProrrateosDet SET IdArancel = (SELECT MIN(a.IdArancel) FROM Aranceles a WHERE a.Partida = trim(@Partida)),
  Partida = trim(@Partida), IdUsuarioDua = @IdUsuario, FechaDua = GETDATE()
WHERE IdTabla = @IdTabla AND EXISTS (SELECT 1 FROM Aranceles a WHERE a.Partida = trim(@Partida))
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));
SELECT IFNULL((SELECT MIN(a.IdArancel) FROM Aranceles a WHERE a.Partida = trim(@Partida)), 0) AS IdArancel,
  CASE WHEN NOT EXISTS (SELECT 1 FROM Aranceles a WHERE a.Partida = trim(@Partida))
         THEN 'LA PARTIDA ' || IFNULL(@Partida, '') || ' NO EXISTE'
       WHEN NOT EXISTS (SELECT 1 FROM ProrrateosDet d JOIN Prorrateos p ON p.IdProrrateo = d.IdProrrateo
                        WHERE d.IdTabla = @IdTabla AND p.Estado IN ('P', 'T'))
         THEN 'EL PRORRATEO DE LA LINEA YA FUE COSTEADO; NO SE PUEDE MODIFICAR'
       ELSE '' END AS Error;

-- @proc ruxSetProrrateos 02
SELECT CASE WHEN d.IdTabla IS NULL THEN 'LA LINEA ' || IFNULL(@IdTabla, '') || ' NO EXISTE'
            WHEN p.Estado NOT IN ('P', 'T') THEN 'EL PRORRATEO ' || p.IdProrrateo || ' YA FUE COSTEADO; NO SE PUEDE MODIFICAR'
            ELSE '' END AS Error
FROM (SELECT 1) LEFT JOIN ProrrateosDet d ON d.IdTabla = @IdTabla LEFT JOIN Prorrateos p ON p.IdProrrateo = d.IdProrrateo;
UPDATE ProrrateosDet SET LineaDua = @DuaLinea, CostoDua = @CostoDUA, CostoSatUS = @CostoSATUs,
  CostoSatLcl = @CostoSATLcl, Margen = IFNULL(@Margen, 0), DescripcionProveedor = @DescripcionProveedor,
  IdUsuarioDua = @IdUsuario, FechaDua = GETDATE()
WHERE IdTabla = @IdTabla AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos S
UPDATE Prorrateos SET IdBodega = @IdBodega, IdUsuarioBodega = @IdUsuario, FechaBodega = GETDATE()
WHERE IdProrrateo = @IdProrrateo AND Estado IN ('P', 'T');
