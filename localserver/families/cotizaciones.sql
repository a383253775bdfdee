-- Supplier quotations: the header, its lines (of catalog articles or of
-- temporary articles) and the catalog of temporary articles; the checks of
-- packages and units by code, and the conversion factor of each unit.
-- Quotation numbers come from the correlative 'COTI': option A reserves the
-- number it returns, so a number is never given twice (one left unused is a
-- gap). The factor column is added here to the units of catalogos.sql.

-- @schema
CREATE TABLE Cotizaciones (
  IdCotizacion INTEGER PRIMARY KEY, Numero REAL NOT NULL DEFAULT 0, Fecha TEXT NOT NULL,
  IdProveedor TEXT NOT NULL COLLATE NOCASE, IdTc INTEGER, IdTp INTEGER DEFAULT 0, IdMoneda TEXT,
  TcEx TEXT, Transito INTEGER DEFAULT 0, Validez INTEGER DEFAULT 0, Usuario TEXT COLLATE NOCASE,
  FechaCrea TEXT DEFAULT (GETDATE())
);
-- Catalogo 'C': IdArticulo and IdTipoArticulo name a catalog article, IdTem 0;
-- Catalogo 'T': IdTem names a temporary article, IdArticulo empty.
CREATE TABLE CotizacionesDet (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdCotizacion INTEGER NOT NULL, Catalogo TEXT NOT NULL,
  IdArticulo TEXT COLLATE NOCASE DEFAULT '', IdTem INTEGER DEFAULT 0, IdTipoArticulo INTEGER DEFAULT 0,
  IdEmpaque INTEGER DEFAULT 0, IdMedida INTEGER DEFAULT 0, Cantidad REAL DEFAULT 0, Precio REAL DEFAULT 0
);
CREATE INDEX CotizacionesDetCot ON CotizacionesDet (IdCotizacion);
-- Articles entered only to be quoted; the type is kept as typed.
CREATE TABLE ArticulosTemporales (
  IdTem INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Tipo TEXT,
  FechaCrea TEXT DEFAULT (GETDATE())
);
ALTER TABLE Medidas ADD COLUMN Factor REAL NOT NULL DEFAULT 1;

-- @demo
UPDATE Medidas SET Factor = CASE IdMedida WHEN 3 THEN 0.4536 WHEN 7 THEN 45.36 WHEN 8 THEN 1000
  WHEN 9 THEN 0.001 WHEN 10 THEN 0.001 ELSE 1 END;

INSERT INTO ArticulosTemporales (IdTem, Descripcion, Tipo) VALUES
  (1, 'ARROZ PARBOILED GRANO LARGO', 'MATERIA PRIMA'),
  (2, 'ACEITE DE PALMA CRUDO', 'MATERIA PRIMA'),
  (3, 'CAJA TROQUELADA IMPRESA 4 COLORES', '');

INSERT INTO Cotizaciones (IdCotizacion, Numero, Fecha, IdProveedor, IdTc, IdTp, IdMoneda, TcEx, Transito, Validez, Usuario) VALUES
  (1, 1045, date('now', '-5 months'), 'P0001', 10, 2, 'GTQ  ', 'BODEGA CENTRAL', 0, 30, 'ana'),
  (2, 880, date('now', '-4 months'), 'P0004', 4, 5, 'USD  ', 'PUERTO QUETZAL', 21, 45, 'luis'),
  (3, 1102, date('now', '-3 months'), 'P0001', 10, 2, 'GTQ  ', 'BODEGA CENTRAL', 0, 30, 'ana'),
  (4, 77, date('now', '-2 months'), 'P0005', 6, 7, 'USD  ', 'PUERTO QUETZAL', 12, 60, 'marta'),
  (5, 912, date('now', '-1 months'), 'P0004', 6, 5, 'USD  ', 'PUERTO SANTO TOMAS', 18, 30, 'luis'),
  (6, 1190, date('now', '-10 days'), 'P0002', 10, 1, 'GTQ  ', 'BODEGA CENTRAL', 0, 15, 'ana');

INSERT INTO CotizacionesDet (IdCotizacion, Catalogo, IdArticulo, IdTem, IdTipoArticulo, IdEmpaque, IdMedida, Cantidad, Precio) VALUES
  (1, 'C', '10001', 0, 1, 2, 3, 0, 3.95),
  (1, 'C', '10002', 0, 1, 2, 3, 0, 18.10),
  (1, 'T', '', 1, 0, 3, 2, 5150, 5.15),
  (2, 'C', '10004', 0, 1, 1, 4, 0, 1.18),
  (2, 'T', '', 2, 0, 4, 2, 980, 0.98),
  (3, 'C', '10001', 0, 1, 2, 3, 0, 4.05),
  (3, 'T', '', 1, 0, 3, 2, 5300, 5.30),
  (4, 'C', '10006', 0, 1, 1, 10, 0, 0.49),
  (4, 'C', '10004', 0, 1, 9, 4, 0, 1.12),
  (5, 'C', '10004', 0, 1, 1, 4, 0, 1.21),
  (5, 'T', '', 2, 0, 4, 2, 1015, 1.015),
  (6, 'C', '10001', 0, 1, 2, 3, 0, 4.10),
  (6, 'T', '', 3, 0, 1, 1, 0, 2.75);

INSERT OR REPLACE INTO Correlativos (TIPO, CORRELATIVO) VALUES ('COTI', 6);

-- @proc ruxGetCotizaciones A
INSERT INTO Correlativos (TIPO, CORRELATIVO)
  SELECT 'COTI', IFNULL((SELECT MAX(IdCotizacion) FROM Cotizaciones), 0)
   WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = 'COTI');
UPDATE Correlativos SET CORRELATIVO = MAX(CORRELATIVO, IFNULL((SELECT MAX(IdCotizacion) FROM Cotizaciones), 0)) + 1
 WHERE TIPO = 'COTI';
SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'COTI';

-- @proc ruxGetCotizaciones B
-- The quotations of the suppliers whose name or code contains the text.
SELECT c.IdCotizacion AS IDCOTIZACION, c.IdProveedor AS IDPROVEEDOR, p.NOMBRE, c.Numero AS NUMERO, c.Fecha AS FECHA
  FROM Cotizaciones c LEFT JOIN Proveedores p ON p.IDPROVEEDOR = c.IdProveedor
 WHERE instr(UPPER(IFNULL(p.NOMBRE, '')), UPPER(IFNULL(@CONSULTA, ''))) > 0
    OR instr(UPPER(c.IdProveedor), UPPER(IFNULL(@CONSULTA, ''))) > 0
 ORDER BY c.Fecha DESC, c.IdCotizacion DESC;

-- @proc ruxGetCotizaciones C
SELECT c.Numero AS NUMERO, c.Fecha AS FECHA, IFNULL(p.NOMBRE, '') AS PROVEEDOR,
       IFNULL((SELECT m.DESCRIPCION FROM Monedas m WHERE m.IDMONEDA = TRIM(c.IdMoneda)), '') AS MONEDA,
       IFNULL((SELECT t.Iniciales FROM TCCompra t WHERE t.IdTC = c.IdTc), '') AS TC,
       IFNULL((SELECT t.Descripcion FROM TPCompra t WHERE t.IdTP = c.IdTp), '') AS TP,
       c.Transito AS TRANSITO, c.Validez AS VALIDEZ, IFNULL(c.TcEx, '') AS TC_EX
  FROM Cotizaciones c LEFT JOIN Proveedores p ON p.IDPROVEEDOR = c.IdProveedor
 WHERE c.IdCotizacion = @IDCOTIZACION;

-- @proc ruxGetCotizaciones D
SELECT d.IdTabla AS IDTABLA,
       CASE d.Catalogo WHEN 'T' THEN IFNULL((SELECT t.Descripcion FROM ArticulosTemporales t WHERE t.IdTem = d.IdTem), '')
            ELSE IFNULL((SELECT a.Descripcion FROM Articulos a WHERE a.IdArticulo = d.IdArticulo), d.IdArticulo) END AS ARTICULO,
       IFNULL((SELECT e.Descripcion FROM Empaques e WHERE e.IdEmpaque = d.IdEmpaque), '') AS EMPAQUE,
       IFNULL((SELECT m.Descripcion FROM Medidas m WHERE m.IdMedida = d.IdMedida), '') AS MEDIDA,
       d.Cantidad AS CANTIDAD, d.Precio AS PRECIO
  FROM CotizacionesDet d WHERE d.IdCotizacion = @IDCOTIZACION ORDER BY d.IdTabla;

-- @proc ruxGetCotizaciones F
-- Catalog and temporary articles whose description contains the text, any case.
SELECT IDARTICULO, TIPO, CATALOGO, DESCRIPCION FROM (
  SELECT a.IdArticulo AS IDARTICULO, a.IdTipoArticulo AS TIPO, 'C' AS CATALOGO, a.Descripcion AS DESCRIPCION
    FROM Articulos a WHERE a.Activo = 1 AND instr(UPPER(a.Descripcion), UPPER(IFNULL(@CONSULTA, ''))) > 0
  UNION ALL
  SELECT CAST(t.IdTem AS TEXT), 0, 'T', t.Descripcion
    FROM ArticulosTemporales t WHERE instr(UPPER(t.Descripcion), UPPER(IFNULL(@CONSULTA, ''))) > 0)
 ORDER BY DESCRIPCION, CATALOGO;

-- @proc ruxGetCotizaciones G
-- Every quotation line of one article, the newest first.
SELECT c.Fecha AS FECHA, IFNULL(p.NOMBRE, c.IdProveedor) AS PROVEEDOR,
       IFNULL((SELECT t.Iniciales FROM TCCompra t WHERE t.IdTC = c.IdTc), '') AS TC,
       IFNULL(c.TcEx, '') AS Destino,
       IFNULL((SELECT t.Descripcion FROM TPCompra t WHERE t.IdTP = c.IdTp), '') AS TP,
       IFNULL((SELECT m.DESCRIPCION FROM Monedas m WHERE m.IDMONEDA = TRIM(c.IdMoneda)), '') AS MONEDA,
       IFNULL((SELECT e.Descripcion FROM Empaques e WHERE e.IdEmpaque = d.IdEmpaque), '') AS EMPAQUE,
       IFNULL((SELECT m.Descripcion FROM Medidas m WHERE m.IdMedida = d.IdMedida), '') AS MEDIDA,
       d.Cantidad AS CANTIDAD, d.Precio AS PRECIO
  FROM CotizacionesDet d JOIN Cotizaciones c ON c.IdCotizacion = d.IdCotizacion
  LEFT JOIN Proveedores p ON p.IDPROVEEDOR = c.IdProveedor
 WHERE (IFNULL(@CATALOGO, 'C') = 'T' AND d.Catalogo = 'T' AND d.IdTem = @IDTEM)
    OR (IFNULL(@CATALOGO, 'C') <> 'T' AND d.Catalogo = 'C' AND d.IdArticulo = @IDARTICULO
        AND d.IdTipoArticulo = @IDTIPOARTICULO)
 ORDER BY c.Fecha DESC, d.IdTabla DESC;

-- @proc ruxSetCotizaciones A
-- Stores the header under the number given by option A; an unknown supplier
-- or a number already used is refused.
INSERT INTO Cotizaciones (IdCotizacion, Numero, Fecha, IdProveedor, IdTc, IdTp, IdMoneda, TcEx, Transito, Validez, Usuario)
SELECT @IDCOTIZACION, IFNULL(@NUMERO, 0), @FECHA, @IDPROVEEDOR, @IDTC, IFNULL(@IDTP, 0), IFNULL(@IDMONEDA, ''),
       IFNULL(@TC_EX, ''), IFNULL(@TRANSITO, 0), IFNULL(@VALIDEZ, 0), @USUARIO
 WHERE EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR)
   AND NOT EXISTS (SELECT 1 FROM Cotizaciones WHERE IdCotizacion = @IDCOTIZACION)
   AND IFNULL(@IDCOTIZACION, 0) > 0 AND @FECHA IS NOT NULL;
SELECT CASE WHEN changes() > 0 THEN ''
            WHEN NOT EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR) THEN 'EL PROVEEDOR NO EXISTE'
            WHEN @FECHA IS NULL THEN 'INGRESE UNA FECHA VALIDA'
            ELSE 'LA COTIZACION ' || IFNULL(@IDCOTIZACION, '') || ' YA EXISTE' END AS Error;

-- @proc ruxSetCotizaciones B
INSERT INTO CotizacionesDet (IdCotizacion, Catalogo, IdArticulo, IdTem, IdTipoArticulo, IdEmpaque, IdMedida, Cantidad, Precio)
SELECT @IDCOTIZACION, @CATALOGO, CASE WHEN @CATALOGO = 'C' THEN IFNULL(@IDARTICULO, '') ELSE '' END,
       CASE WHEN @CATALOGO = 'T' THEN IFNULL(@IDTEM, 0) ELSE 0 END, IFNULL(@IDTIPOARTICULO, 0),
       IFNULL(@IDEMPAQUE, 0), IFNULL(@IDMEDIDA, 0), IFNULL(@CANTIDAD, 0), IFNULL(@PRECIO, 0)
 WHERE EXISTS (SELECT 1 FROM Cotizaciones WHERE IdCotizacion = @IDCOTIZACION) AND @CATALOGO IN ('C', 'T');

-- @proc ruxSetCotizaciones D
DELETE FROM CotizacionesDet WHERE IdTabla = @IDTABLA;

-- @proc ruxSetCotizaciones E
DELETE FROM CotizacionesDet WHERE IdCotizacion = @IDCOTIZACION;
DELETE FROM Cotizaciones WHERE IdCotizacion = @IDCOTIZACION;

-- @proc ruxSetCotizaciones F
INSERT INTO ArticulosTemporales (Descripcion, Tipo) SELECT @ARTICULO, @TIPO WHERE TRIM(IFNULL(@ARTICULO, '')) <> '';

-- @proc ruxGetEmpaques G
SELECT Descripcion AS DESCRIPCION FROM Empaques WHERE IdEmpaque = @IDEMPAQUE;

-- @proc ruxGetMedidas G
SELECT Descripcion AS DESCRIPCION FROM Medidas WHERE IdMedida = @IDMEDIDA;

-- @proc ruxGetMedidas A
-- As the lookups' option, with the conversion factor of each unit.
SELECT IdMedida AS IDMEDIDA, Descripcion AS DESCRIPCION, Factor FROM Medidas
 WHERE Activo = 1 AND (Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR Simbolo LIKE '%' || IFNULL(@CONSULTA, '') || '%')
 ORDER BY Descripcion;
