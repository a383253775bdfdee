-- Reorder-point planning: subfamilies and brands of the articles, the demo
-- sales and programmed quantities, the warehouse selection kept under a
-- report id, saved article lists, and the stored reorder runs with their
-- warehouses and article rows.
--
-- The computation of a run (ruxRep_Reorden 'A') is the view ReordenCalculo
-- over the request rows of ReordenPeticiones. For each active article in the
-- range (or in the saved list, and of the brand when one is given), over the
-- warehouses checked under the request's report id:
--   VENTAS      sales of the sales period (internal customers only when the
--               request's INTERCOMPANY is 'S')
--   ULTIMOMES   sales from the first day of the period's last month to its end
--   PROMEDIO    VENTAS / months of the period (days / 30, rounded, at least 1)
--   EXISTENCIA  stock of the warehouses; RESERVADO its reserved part
--   PROGRAMADO  quantities programmed in the programming period
--   DISPONIBLE  EXISTENCIA - RESERVADO - PROGRAMADO
--   PENDIENTE   local orders authorized and not yet received
--   SREAL       DISPONIBLE + PENDIENTE
--   ROTACION    SREAL / PROMEDIO (months of cover; 0 without sales)
--   TRANSITO    import orders on their way; TRASLADOS those moved to transit
--   COMPRAR     1 when there are sales and ROTACION is under 2
--   COTIZAR     1 when the article has a quotation task still open (assigned,
--               quoted or to be ordered)
-- Orders count for the whole company, not per warehouse. Raw materials
-- (article type 2) are the rows of the raw-materials options '07' to '09';
-- the other options and the unsaved computation leave them out.
-- Stock and reservations (ExistenciasLotes, Lotes) are created by
-- requisiciones.sql, the user's warehouses by ordenes_consulta.sql.

-- @schema
ALTER TABLE Articulos ADD COLUMN IdSubFamilia INTEGER;
ALTER TABLE Articulos ADD COLUMN IdMarca INTEGER;
CREATE TABLE SubFamilias (
  IdSubFamilia INTEGER PRIMARY KEY, IdFamilia TEXT NOT NULL COLLATE NOCASE, Descripcion TEXT NOT NULL
);
CREATE TABLE Articulos_Marcas (IdMarca INTEGER PRIMARY KEY, Descripcion TEXT NOT NULL COLLATE NOCASE);
-- Sales per article, warehouse and day; Interno 1 = sold to a customer of the group.
CREATE TABLE VentasArticulos (
  IdVenta INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE,
  IdBodega TEXT NOT NULL COLLATE NOCASE, Cantidad REAL NOT NULL DEFAULT 0, Interno INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_VentasArticulos ON VentasArticulos (IdArticulo, Fecha);
-- Quantities programmed (production and dispatch plans) per article, warehouse and day.
CREATE TABLE Programaciones (
  IdProgramacion INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE,
  IdBodega TEXT NOT NULL COLLATE NOCASE, Cantidad REAL NOT NULL DEFAULT 0
);
-- The warehouses checked for a report run, under its report id.
CREATE TABLE ReportesBodegas (
  IdReporte TEXT NOT NULL COLLATE NOCASE, IdBodega TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (IdReporte, IdBodega)
);
-- The warehouse sets of the production parameters (ProMP, ProME, ProPT, PRD).
CREATE TABLE ProduccionParametrosBodegas (
  TipoParametro TEXT NOT NULL COLLATE NOCASE, IdBodega TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (TipoParametro, IdBodega)
);
-- Saved article lists.
CREATE TABLE RepListas (
  IdListaReporte INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL COLLATE NOCASE,
  IdUsuario TEXT COLLATE NOCASE, FechaCrea TEXT DEFAULT (GETDATE())
);
CREATE TABLE RepListasDet (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdListaReporte INTEGER NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE,
  IdTipoArticulo INTEGER, IdProveedor TEXT COLLATE NOCASE
);
-- Stored runs.
CREATE TABLE Reorden (
  IdReorden INTEGER PRIMARY KEY AUTOINCREMENT, IdReporte TEXT, Descripcion TEXT NOT NULL, FechaCrea TEXT NOT NULL DEFAULT (GETDATE()),
  IdUsuarioCrea TEXT COLLATE NOCASE, FechaInicial TEXT, FechaFinal TEXT, CodigoInicial TEXT, CodigoFinal TEXT,
  ClienteInterno TEXT, PFechaInicial TEXT, PFechaFinal TEXT, IdListaReporte INTEGER DEFAULT 0, Marca TEXT
);
CREATE TABLE ReordenBodegas (IdReorden INTEGER NOT NULL, IdBodega TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (IdReorden, IdBodega));
CREATE TABLE ReordenDet (
  IdReorden INTEGER NOT NULL, IDARTICULO TEXT NOT NULL COLLATE NOCASE, TIPO_COMPRA TEXT, IDTIPOARTICULO INTEGER,
  IDFAMILIA TEXT COLLATE NOCASE, IDSUBFAMILIA INTEGER, SUBFAMILIA TEXT, DESCRIPCION TEXT, TIPO TEXT,
  VENTAS REAL, ULTIMOMES REAL, PROMEDIO REAL, EXISTENCIA REAL, RESERVADO REAL, PROGRAMADO REAL, DISPONIBLE REAL,
  PENDIENTE REAL, SREAL REAL, ROTACION REAL, TRANSITO REAL, TRASLADOS REAL, Codigo_Proveedor TEXT,
  COTIZAR INTEGER DEFAULT 0, COMPRAR INTEGER DEFAULT 0,
  PRIMARY KEY (IdReorden, IDARTICULO)
);
-- The parameters of a computation while it runs.
CREATE TABLE ReordenPeticiones (
  IdReporte TEXT PRIMARY KEY COLLATE NOCASE, FInicial TEXT, FFinal TEXT, CInicial TEXT, CFinal TEXT,
  Intercompany TEXT, PInicial TEXT, PFinal TEXT, IdListaReporte INTEGER, Marca TEXT
);
CREATE VIEW ReordenCalculo AS
WITH base AS (
  SELECT q.IdReporte, a.IdArticulo, a.Descripcion, a.IdTipoArticulo, a.IdFamilia, a.IdSubFamilia,
    IFNULL(t.Tipo, '') AS Tipo, IFNULL(s.Descripcion, 'SIN SUBFAMILIA') AS SubFamilia,
    MAX(1, ROUND((julianday(q.FFinal) - julianday(q.FInicial) + 1) / 30.0)) AS Meses,
    (SELECT IFNULL(SUM(v.Cantidad), 0) FROM VentasArticulos v
      WHERE v.IdArticulo = a.IdArticulo AND v.Fecha BETWEEN q.FInicial AND q.FFinal
        AND (v.Interno = 0 OR q.Intercompany = 'S')
        AND v.IdBodega IN (SELECT r.IdBodega FROM ReportesBodegas r WHERE r.IdReporte = q.IdReporte)) AS Ventas,
    (SELECT IFNULL(SUM(v.Cantidad), 0) FROM VentasArticulos v
      WHERE v.IdArticulo = a.IdArticulo AND v.Fecha BETWEEN MAX(q.FInicial, date(q.FFinal, 'start of month')) AND q.FFinal
        AND (v.Interno = 0 OR q.Intercompany = 'S')
        AND v.IdBodega IN (SELECT r.IdBodega FROM ReportesBodegas r WHERE r.IdReporte = q.IdReporte)) AS UltimoMes,
    (SELECT IFNULL(SUM(e.Cantidad), 0) FROM ExistenciasLotes e
      WHERE e.IdArticulo = a.IdArticulo
        AND e.IdBodega IN (SELECT r.IdBodega FROM ReportesBodegas r WHERE r.IdReporte = q.IdReporte)) AS Existencia,
    (SELECT IFNULL(SUM(e.Reservado), 0) FROM ExistenciasLotes e
      WHERE e.IdArticulo = a.IdArticulo
        AND e.IdBodega IN (SELECT r.IdBodega FROM ReportesBodegas r WHERE r.IdReporte = q.IdReporte)) AS Reservado,
    (SELECT IFNULL(SUM(p.Cantidad), 0) FROM Programaciones p
      WHERE p.IdArticulo = a.IdArticulo AND p.Fecha BETWEEN q.PInicial AND q.PFinal
        AND p.IdBodega IN (SELECT r.IdBodega FROM ReportesBodegas r WHERE r.IdReporte = q.IdReporte)) AS Programado,
    (SELECT IFNULL(SUM(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)), 0) FROM ORDEN_COMPRA_DET d
      JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
      WHERE d.IDARTICULO = a.IdArticulo AND o.TIPO <> 'E' AND o.ESTADO = 'A') AS Pendiente,
    (SELECT IFNULL(SUM(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)), 0) FROM ORDEN_COMPRA_DET d
      JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
      WHERE d.IDARTICULO = a.IdArticulo AND o.TIPO = 'E' AND o.ESTADO IN ('P', 'S', 'A')
        AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_TRASLADOS x WHERE x.NUMERO = o.NUMERO)) AS Transito,
    (SELECT SUM(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)) FROM ORDEN_COMPRA_DET d
      JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
      WHERE d.IDARTICULO = a.IdArticulo AND o.ESTADO IN ('P', 'S', 'A')
        AND EXISTS (SELECT 1 FROM ORDEN_COMPRA_TRASLADOS x WHERE x.NUMERO = o.NUMERO)) AS Traslados,
    (SELECT p.CodigoProveedor FROM Presentaciones p WHERE p.IdArticulo = a.IdArticulo ORDER BY p.IdPresentacion LIMIT 1)
      AS Codigo_Proveedor,
    CASE WHEN EXISTS (SELECT 1 FROM TareasCompras k WHERE k.IdArticulo = a.IdArticulo AND k.Estado IN ('A', 'C', 'G'))
         THEN 1 ELSE 0 END
      AS Cotizar
  FROM ReordenPeticiones q
  JOIN Articulos a ON a.Activo = 1
   AND (IFNULL(q.IdListaReporte, 0) = 0 AND (IFNULL(q.CInicial, '') = '' OR a.IdArticulo >= q.CInicial)
                                        AND (IFNULL(q.CFinal, '') = '' OR a.IdArticulo <= q.CFinal)
        OR IFNULL(q.IdListaReporte, 0) <> 0
           AND a.IdArticulo IN (SELECT l.IdArticulo FROM RepListasDet l WHERE l.IdListaReporte = q.IdListaReporte))
   AND (IFNULL(q.Marca, '') = '' OR a.IdMarca IN (SELECT m.IdMarca FROM Articulos_Marcas m WHERE m.Descripcion = q.Marca))
  LEFT JOIN TiposArticulo t ON t.IdTipoArticulo = a.IdTipoArticulo
  LEFT JOIN SubFamilias s ON s.IdSubFamilia = a.IdSubFamilia
), cifras AS (
  SELECT b.*, ROUND(b.Ventas / b.Meses, 2) AS Promedio,
         b.Existencia - b.Reservado - b.Programado AS Disponible
  FROM base b
)
SELECT c.IdReporte, CASE WHEN c.Transito > 0 THEN 'I' ELSE 'L' END AS TIPO_COMPRA, c.IdTipoArticulo AS IDTIPOARTICULO,
  c.IdFamilia AS IDFAMILIA, c.IdSubFamilia AS IDSUBFAMILIA, c.SubFamilia AS SUBFAMILIA, c.IdArticulo AS IDARTICULO,
  c.Descripcion AS DESCRIPCION, c.Tipo AS TIPO, c.Ventas AS VENTAS, c.UltimoMes AS ULTIMOMES, c.Promedio AS PROMEDIO,
  c.Existencia AS EXISTENCIA, c.Reservado AS RESERVADO, c.Programado AS PROGRAMADO, c.Disponible AS DISPONIBLE,
  c.Pendiente AS PENDIENTE, c.Disponible + c.Pendiente AS SREAL,
  CASE WHEN c.Promedio > 0 THEN ROUND((c.Disponible + c.Pendiente) / c.Promedio, 2) ELSE 0 END AS ROTACION,
  c.Transito AS TRANSITO, c.Traslados AS TRASLADOS, c.Codigo_Proveedor, c.Cotizar AS COTIZAR,
  CASE WHEN c.Promedio > 0 AND (c.Disponible + c.Pendiente) / c.Promedio < 2 THEN 1 ELSE 0 END AS COMPRAR
FROM cifras c;

-- @demo
INSERT INTO SubFamilias (IdSubFamilia, IdFamilia, Descripcion) VALUES
  (1, 'ABA', 'ARROZ Y HARINAS'), (2, 'ABA', 'ACEITES Y AZUCAR'), (3, 'ABA', 'PASTAS'), (4, 'ABA', 'LACTEOS Y CAFE'),
  (5, 'BEB', 'JUGOS'), (6, 'BEB', 'GASEOSAS Y AGUA'), (7, 'LIM', 'DETERGENTES'), (8, 'LIM', 'DESINFECTANTES'),
  (9, 'MPR', 'CONCENTRADOS'), (10, 'MPR', 'ALMIDONES'), (11, 'EMP', 'CARTON');
INSERT INTO Articulos_Marcas (IdMarca, Descripcion) VALUES
  (1, 'DEL CAMPO'), (2, 'LA PRIMAVERA'), (3, 'GOLDEN FIELDS'), (4, 'SUPERBRILLO'), (5, 'OBRERO'), (6, 'ORVANTA');

-- More articles of the families, some without a subfamily.
INSERT INTO Articulos (IdArticulo, Descripcion, IdTipoArticulo, IdFamilia, IdMedida) VALUES
  ('10009', 'FRIJOL NEGRO 1 LB', 1, 'ABA', 3), ('10010', 'MAIZ PALOMERO 2 LB', 1, 'ABA', 3),
  ('10011', 'MARGARINA EN BARRA 450 GR', 1, 'ABA', 9), ('10012', 'FIDEO CODITO 200 GR', 1, 'ABA', 10),
  ('10013', 'AVENA EN HOJUELAS 400 GR', 1, 'ABA', 10), ('20004', 'NECTAR DE MANZANA 1 LT', 1, 'BEB', 4),
  ('20005', 'BEBIDA DEPORTIVA 600 ML', 1, 'BEB', 9), ('20006', 'AGUA MINERAL 500 ML', 1, 'BEB', 9),
  ('30004', 'LAVAPLATOS LIQUIDO 750 ML', 1, 'LIM', 9), ('30005', 'DESINFECTANTE PINO 1 GL', 1, 'LIM', 5),
  ('30006', 'SUAVIZANTE DE ROPA 1 LT', 1, 'LIM', 4), ('30007', 'SHAMPOO ANTICASPA 400 ML', 1, 'CUI', 9),
  ('40004', 'CINTA METRICA 5 MT', 1, 'FER', 1), ('60004', 'SACAROSA INDUSTRIAL', 2, 'MPR', 2),
  ('60005', 'ACIDO CITRICO', 2, 'MPR', 2);
INSERT INTO Presentaciones (IdPresentacion, IdArticulo, Descripcion, Ean, IdProveedor, CodigoProveedor,
  DescripcionProveedor, IdEmpaque, IdMedida, Factor, Contenido, Kilos, IdArancel, UltimoPrecio) VALUES
  (901, '10009', 'FARDO 25 X 1 LB', '7409001000103', 'P0001', 'AP-FN01', 'FRIJOL NEGRO 1 LIBRA', 2, 3, 25, 1, 11.34, NULL, 120.00),
  (902, '10010', 'FARDO 12 X 2 LB', '7409001000110', 'P0001', 'AP-AP02', 'ARROZ PRECOCIDO 2 LB', 2, 3, 12, 2, 10.89, 1, 140.00),
  (903, '10011', 'CAJA 12 X 900 ML', '7409001000127', 'P0004', 'GF-CRN900', 'CORN OIL 900ML X12', 1, 9, 12, 900, 10.40, 3, 15.10),
  (904, '10012', 'CAJA 40 X 200 GR', '7409001000134', 'P0005', 'DMS-FC200', 'FIDEO CODITO C/40', 1, 10, 40, 200, 8.00, 5, 7.20),
  (905, '20004', 'CAJA 12 X 1 LT', '7409002000041', 'P0005', 'DMS-JM1L', 'JUGO MANZANA 1L C/12', 1, 4, 12, 1, 12.80, 6, 12.10),
  (906, '30004', 'CAJA 12 X 750 ML', '7409003000040', 'P0003', 'SB-DW750', 'DISHWASH 750ML X12', 1, 9, 12, 750, 9.30, 9, 8.40),
  (907, '30005', 'CAJA 4 X 1 GL', '7409003000057', 'P0002', 'LP-DP1G', 'DESINFECTANTE PINO GALON', 1, 5, 4, 1, 16.00, 9, 58.00),
  (908, '60004', 'SACO 50 KG', '7409006000047', 'P0002', 'LP-AZI50', 'SACAROSA INDUSTRIAL 50 KG', 3, 2, 50, 1, 50.00, 4, 310.00),
  (909, '60005', 'SACO 25 KG', '7409006000054', 'P0004', 'GF-CIT25', 'CITRIC ACID 25KG', 3, 2, 25, 1, 25.00, NULL, 42.00);

UPDATE Articulos SET IdSubFamilia = CASE IdArticulo
    WHEN '10001' THEN 1 WHEN '10002' THEN 1 WHEN '10003' THEN 1 WHEN '10010' THEN 1 WHEN '10009' THEN 1
    WHEN '10004' THEN 2 WHEN '10005' THEN 2 WHEN '10011' THEN 2
    WHEN '10006' THEN 3 WHEN '10012' THEN 3 WHEN '10007' THEN 4 WHEN '10008' THEN 4
    WHEN '20001' THEN 5 WHEN '20004' THEN 5 WHEN '20002' THEN 6 WHEN '20003' THEN 6 WHEN '20006' THEN 6
    WHEN '30001' THEN 7 WHEN '30004' THEN 7 WHEN '30006' THEN 7 WHEN '30003' THEN 8 WHEN '30005' THEN 8
    WHEN '60001' THEN 9 WHEN '60002' THEN 9 WHEN '60003' THEN 10 WHEN '60004' THEN 10 WHEN '50001' THEN 11
    ELSE NULL END,
  IdMarca = CASE substr(IdArticulo, 1, 1)
    WHEN '1' THEN CASE WHEN IdArticulo IN ('10004', '10007', '10011') THEN 3 ELSE 1 END
    WHEN '2' THEN 2 WHEN '3' THEN 4 WHEN '4' THEN 5 ELSE 6 END;

-- Six months of sales in four warehouses; warehouse 105 sells also to the group.
WITH RECURSIVE meses(m) AS (SELECT 0 UNION ALL SELECT m + 1 FROM meses WHERE m < 5),
bods(b, k) AS (VALUES ('101', 1), ('102', 2), ('105', 3), ('201', 4))
INSERT INTO VentasArticulos (Fecha, IdArticulo, IdBodega, Cantidad, Interno)
SELECT date('now', 'start of month', '-' || m || ' months', '+' || (5 + k * 4) || ' days'), a.IdArticulo, b,
       ((CAST(substr(a.IdArticulo, 4, 2) AS INTEGER) * 17 + m * 11 + k * 7) % 45) + 5, 0
  FROM Articulos a, meses, bods WHERE a.Activo = 1 AND a.IdTipoArticulo IN (1, 2);
INSERT INTO VentasArticulos (Fecha, IdArticulo, IdBodega, Cantidad, Interno)
SELECT date('now', 'start of month', '+1 days'), IdArticulo, '105', 30, 1 FROM Articulos WHERE IdArticulo IN ('10001', '10004', '20002');

INSERT INTO Programaciones (Fecha, IdArticulo, IdBodega, Cantidad) VALUES
  (date('now'), '10001', '101', 40), (date('now'), '10004', '101', 25), (date('now', '+3 days'), '20002', '102', 60),
  (date('now', '+5 days'), '60001', '101', 15);

-- Batches and stock of more articles (the first ones come with the requisitions).
INSERT OR IGNORE INTO Lotes (IdLote, IdArticulo, Numero_Lote, FECHA_PRODUCCION, FECHA_VENCIMIENTO, CANTIDAD) VALUES
  (901, '10004', 'SOY-902', date('now', '-40 days'), date('now', '+320 days'), 200),
  (902, '20002', 'COL-115', date('now', '-15 days'), date('now', '+150 days'), 300),
  (903, '30001', 'DET-440', date('now', '-70 days'), NULL, 120),
  (904, '60001', 'CN65-07', date('now', '-20 days'), date('now', '+200 days'), 12),
  (905, '10009', 'FN-330', date('now', '-10 days'), date('now', '+240 days'), 90);

-- @demo OrvantaOne
INSERT OR IGNORE INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad, Reservado) VALUES
  ('105', '10004', 5, 901, 64, 4), ('101', '20002', 11, 902, 210, 30), ('102', '20002', 11, 902, 45, 0),
  ('101', '30001', 13, 903, 18, 2), ('103', '60001', 23, 904, 12, 0), ('101', '10009', 901, 905, 75, 5);

-- @demo
-- Two warehouses no longer in use, one of them still holding stock.
INSERT INTO Bodegas (IdBodega, Nombre, IdAgencia, Direccion, Tipo, Activo) VALUES
  ('110', 'BODEGA ANTIGUA ZONA 4', '01', '7a. Avenida 2-10 Zona 4', 'V', 0),
  ('111', 'BODEGA TEMPORAL FERIA', '01', 'Parque de la Industria Zona 9', 'V', 0);

INSERT INTO RepListas (IdListaReporte, Descripcion, IdUsuario) VALUES
  (1, 'ABARROTES BASICOS', 'ana'), (2, 'BEBIDAS TEMPORADA', 'luis'), (3, 'MATERIAS PRIMAS JUGOS', 'ana');
INSERT INTO RepListasDet (IdListaReporte, IdArticulo, IdTipoArticulo, IdProveedor) VALUES
  (1, '10001', 1, 'P0001'), (1, '10003', 1, 'P0002'), (1, '10004', 1, 'P0004'), (1, '10005', 1, 'P0002'),
  (2, '20001', 1, 'P0005'), (2, '20002', 1, 'P0002'), (2, '20003', 1, 'P0002'),
  (3, '60001', 2, 'P0005'), (3, '60004', 2, 'P0002'), (3, '60005', 2, 'P0004');

-- Three stored runs of two users, computed by the same rule over these data.
INSERT INTO ReportesBodegas (IdReporte, IdBodega) VALUES
  ('DEMO-1', '101'), ('DEMO-1', '102'), ('DEMO-1', '105'),
  ('DEMO-2', '101'), ('DEMO-2', '103'),
  ('DEMO-3', '201');
INSERT INTO ReordenPeticiones (IdReporte, FInicial, FFinal, CInicial, CFinal, Intercompany, PInicial, PFinal, IdListaReporte, Marca) VALUES
  ('DEMO-1', date('now', 'start of month', '-5 months'), date('now'), '', '', 'N', date('now'), date('now', '+30 days'), 0, ''),
  ('DEMO-2', date('now', 'start of month', '-2 months'), date('now'), '10001', '69999', 'S', date('now'), date('now', '+15 days'), 0, ''),
  ('DEMO-3', date('now', 'start of month', '-3 months'), date('now'), '', '', 'N', date('now'), date('now', '+30 days'), 2, '');
INSERT INTO Reorden (IdReorden, IdReporte, Descripcion, FechaCrea, IdUsuarioCrea, FechaInicial, FechaFinal, CodigoInicial,
  CodigoFinal, ClienteInterno, PFechaInicial, PFechaFinal, IdListaReporte, Marca)
SELECT CAST(substr(IdReporte, 6) AS INTEGER), IdReporte,
       CASE IdReporte WHEN 'DEMO-1' THEN 'REORDEN GENERAL SEMESTRE' WHEN 'DEMO-2' THEN 'ABARROTES Y MATERIAS PRIMAS'
                      ELSE 'BEBIDAS TEMPORADA COBAN' END,
       datetime('now', '-' || (4 - CAST(substr(IdReporte, 6) AS INTEGER)) || ' days'),
       CASE IdReporte WHEN 'DEMO-3' THEN 'luis' ELSE 'ana' END,
       FInicial, FFinal, CInicial, CFinal, Intercompany, PInicial, PFinal, IdListaReporte, Marca
  FROM ReordenPeticiones WHERE IdReporte LIKE 'DEMO-%';
INSERT INTO ReordenBodegas (IdReorden, IdBodega)
SELECT CAST(substr(IdReporte, 6) AS INTEGER), IdBodega FROM ReportesBodegas WHERE IdReporte LIKE 'DEMO-%';
INSERT INTO ReordenDet (IdReorden, IDARTICULO, TIPO_COMPRA, IDTIPOARTICULO, IDFAMILIA, IDSUBFAMILIA, SUBFAMILIA, DESCRIPCION,
  TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION, TRANSITO,
  TRASLADOS, Codigo_Proveedor, COTIZAR, COMPRAR)
SELECT CAST(substr(IdReporte, 6) AS INTEGER), IDARTICULO, TIPO_COMPRA, IDTIPOARTICULO, IDFAMILIA, IDSUBFAMILIA, SUBFAMILIA,
  DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION,
  TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR, COMPRAR
  FROM ReordenCalculo WHERE IdReporte LIKE 'DEMO-%';
DELETE FROM ReordenPeticiones WHERE IdReporte LIKE 'DEMO-%';
DELETE FROM ReportesBodegas WHERE IdReporte LIKE 'DEMO-%';
-- The quotation tasks come with the tasks family's demo, which runs after
-- this one: the articles it leaves open carry the quote flag.
UPDATE ReordenDet SET COTIZAR = 1 WHERE IDARTICULO IN ('10001', '10004', '10005', '10006', '10007');

-- @proc ruxRep_Reorden 01
SELECT IdReorden, Descripcion, FechaCrea, IdUsuarioCrea, FechaInicial, FechaFinal, CodigoInicial, CodigoFinal,
       ClienteInterno, PFechaInicial, PFechaFinal
  FROM Reorden ORDER BY IdReorden DESC;

-- @proc ruxRep_Reorden 02
SELECT b.IdBodega, b.Nombre, b.IdBodega || ' - ' || b.Nombre AS Bodega
  FROM ReordenBodegas r JOIN Bodegas b ON b.IdBodega = r.IdBodega
 WHERE CAST(r.IdReorden AS TEXT) = CAST(@IdReorden AS TEXT) ORDER BY b.IdBodega;

-- @proc ruxRep_Reorden 03
SELECT DISTINCT d.IDFAMILIA AS IdFamilia, IFNULL(f.Descripcion, '') AS DESCRIPCION
  FROM ReordenDet d LEFT JOIN Familias f ON f.IdFamilia = d.IDFAMILIA
 WHERE d.IdReorden = @IdReorden AND d.IDTIPOARTICULO <> 2 AND d.IDFAMILIA IS NOT NULL ORDER BY d.IDFAMILIA;

-- @proc ruxRep_Reorden 04
SELECT DISTINCT d.IDSUBFAMILIA AS IdSubFamilia, d.SUBFAMILIA AS DESCRIPCION
  FROM ReordenDet d
 WHERE d.IdReorden = @IdReorden AND d.IDFAMILIA = @IdFamilia AND d.IDTIPOARTICULO <> 2 AND d.IDSUBFAMILIA IS NOT NULL
 ORDER BY d.SUBFAMILIA;

-- @proc ruxRep_Reorden 05
SELECT TIPO_COMPRA, IDTIPOARTICULO, SUBFAMILIA, IDARTICULO, DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA,
       RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION, TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR,
       COMPRAR, GETDATE() AS REPORTDATE
  FROM ReordenDet
 WHERE IdReorden = @IdReorden AND IDTIPOARTICULO <> 2
   AND (IFNULL(@IdFamilia, '0') = '0' OR IDFAMILIA = @IdFamilia)
   AND (IFNULL(@IdSubFamilia, 99999) = 99999 OR IFNULL(IDSUBFAMILIA, 0) = @IdSubFamilia)
 ORDER BY SUBFAMILIA, IDARTICULO;

-- @proc ruxRep_Reorden 06
DELETE FROM ReordenDet WHERE IdReorden = @IdReorden;
DELETE FROM ReordenBodegas WHERE IdReorden = @IdReorden;
DELETE FROM Reorden WHERE IdReorden = @IdReorden;

-- @proc ruxRep_Reorden 07
SELECT TIPO_COMPRA, IDTIPOARTICULO, SUBFAMILIA, IDARTICULO, DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA,
       RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION, TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR,
       COMPRAR, GETDATE() AS REPORTDATE
  FROM ReordenDet
 WHERE IdReorden = @IdReorden AND IDTIPOARTICULO = 2
   AND (IFNULL(@IdFamilia, '0') = '0' OR IDFAMILIA = @IdFamilia)
   AND (IFNULL(@IdSubFamilia, 99999) = 99999 OR IFNULL(IDSUBFAMILIA, 0) = @IdSubFamilia)
 ORDER BY SUBFAMILIA, IDARTICULO;

-- @proc ruxRep_Reorden 08
SELECT DISTINCT d.IDFAMILIA AS IdFamilia, IFNULL(f.Descripcion, '') AS DESCRIPCION
  FROM ReordenDet d LEFT JOIN Familias f ON f.IdFamilia = d.IDFAMILIA
 WHERE d.IdReorden = @IdReorden AND d.IDTIPOARTICULO = 2 AND d.IDFAMILIA IS NOT NULL ORDER BY d.IDFAMILIA;

-- @proc ruxRep_Reorden 09
SELECT DISTINCT d.IDSUBFAMILIA AS IdSubFamilia, d.SUBFAMILIA AS DESCRIPCION
  FROM ReordenDet d
 WHERE d.IdReorden = @IdReorden AND d.IDFAMILIA = @IdFamilia AND d.IDTIPOARTICULO = 2 AND d.IDSUBFAMILIA IS NOT NULL
 ORDER BY d.SUBFAMILIA;

-- @proc ruxRep_Reorden A
-- The short form (no @IdUsuario) returns the rows; the long form stores the run.
INSERT OR REPLACE INTO ReordenPeticiones (IdReporte, FInicial, FFinal, CInicial, CFinal, Intercompany, PInicial, PFinal,
  IdListaReporte, Marca)
VALUES (IFNULL(@IDREPORTE, ''), @FINICIAL, @FFINAL, IFNULL(@CINICIAL, ''), IFNULL(@CFINAL, ''), IFNULL(@INTERCOMPANY, 'N'),
        @pInicial, @pFinal, IFNULL(@IdListaReporte, 0), CASE WHEN @IdUsuario IS NULL THEN '' ELSE IFNULL(@Marca, '') END);
INSERT INTO Reorden (IdReporte, Descripcion, IdUsuarioCrea, FechaInicial, FechaFinal, CodigoInicial, CodigoFinal,
  ClienteInterno, PFechaInicial, PFechaFinal, IdListaReporte, Marca)
SELECT IFNULL(@IDREPORTE, ''), IFNULL(@Descripcion, ''), @IdUsuario, @FINICIAL, @FFINAL, IFNULL(@CINICIAL, ''),
       IFNULL(@CFINAL, ''), IFNULL(@INTERCOMPANY, 'N'), @pInicial, @pFinal, IFNULL(@IdListaReporte, 0), IFNULL(@Marca, '')
 WHERE @IdUsuario IS NOT NULL;
INSERT INTO ReordenBodegas (IdReorden, IdBodega)
SELECT (SELECT MAX(IdReorden) FROM Reorden), IdBodega FROM ReportesBodegas
 WHERE IdReporte = IFNULL(@IDREPORTE, '') AND @IdUsuario IS NOT NULL;
INSERT INTO ReordenDet (IdReorden, IDARTICULO, TIPO_COMPRA, IDTIPOARTICULO, IDFAMILIA, IDSUBFAMILIA, SUBFAMILIA, DESCRIPCION,
  TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION, TRANSITO,
  TRASLADOS, Codigo_Proveedor, COTIZAR, COMPRAR)
SELECT (SELECT MAX(IdReorden) FROM Reorden), IDARTICULO, TIPO_COMPRA, IDTIPOARTICULO, IDFAMILIA, IDSUBFAMILIA, SUBFAMILIA,
  DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA, RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION,
  TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR, COMPRAR
  FROM ReordenCalculo WHERE IdReporte = IFNULL(@IDREPORTE, '') AND @IdUsuario IS NOT NULL;
SELECT TIPO_COMPRA, IDTIPOARTICULO, SUBFAMILIA, IDARTICULO, DESCRIPCION, TIPO, VENTAS, ULTIMOMES, PROMEDIO, EXISTENCIA,
       RESERVADO, PROGRAMADO, DISPONIBLE, PENDIENTE, SREAL, ROTACION, TRANSITO, TRASLADOS, Codigo_Proveedor, COTIZAR,
       COMPRAR, GETDATE() AS REPORTDATE
  FROM ReordenCalculo
 WHERE IdReporte = IFNULL(@IDREPORTE, '') AND @IdUsuario IS NULL AND IDTIPOARTICULO <> 2
 ORDER BY SUBFAMILIA, IDARTICULO;
DELETE FROM ReordenPeticiones WHERE IdReporte = IFNULL(@IDREPORTE, '');

-- @proc ruxSetRepListas 01
INSERT INTO RepListas (Descripcion, IdUsuario)
SELECT @Descripcion, @IdUsuario
 WHERE TRIM(IFNULL(@Descripcion, '')) <> '' AND NOT EXISTS (SELECT 1 FROM RepListas WHERE Descripcion = @Descripcion);
SELECT CASE WHEN TRIM(IFNULL(@Descripcion, '')) = '' THEN 'Debe ingresar una descripcion para la lista'
            WHEN changes() = 0 THEN 'Ya existe una lista con la descripcion ' || @Descripcion
            ELSE '' END AS Error;

-- @proc ruxSetRepListas 02
SELECT IdListaReporte, Descripcion FROM RepListas ORDER BY IdListaReporte;

-- @proc ruxSetRepListas 03
DELETE FROM RepListasDet WHERE IdListaReporte = @IdListaReporte;
DELETE FROM RepListas WHERE IdListaReporte = @IdListaReporte;

-- @proc ruxSetRepListas 04
SELECT d.IdTabla, d.IdArticulo, IFNULL(a.Descripcion, '') AS Articulo, IFNULL(t.Tipo, '') AS Tipo,
       IFNULL(p.NOMBRE, IFNULL(d.IdProveedor, '')) AS Proveedor
  FROM RepListasDet d LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
  LEFT JOIN TiposArticulo t ON t.IdTipoArticulo = d.IdTipoArticulo
  LEFT JOIN Proveedores p ON p.IDPROVEEDOR = d.IdProveedor
 WHERE d.IdListaReporte = @IdListaReporte ORDER BY d.IdTabla;

-- @proc ruxSetRepListas 05
-- An article is listed once per list.
INSERT INTO RepListasDet (IdListaReporte, IdArticulo, IdTipoArticulo, IdProveedor)
SELECT @IdListaReporte, @IdArticulo, @IdTipoArticulo, @IdProveedor
 WHERE EXISTS (SELECT 1 FROM RepListas WHERE IdListaReporte = @IdListaReporte)
   AND NOT EXISTS (SELECT 1 FROM RepListasDet WHERE IdListaReporte = @IdListaReporte AND IdArticulo = @IdArticulo
                                               AND IFNULL(IdTipoArticulo, 0) = IFNULL(@IdTipoArticulo, 0));

-- @proc ruxSetRepListas 06
DELETE FROM RepListasDet WHERE IdTabla = @IdTabla;

-- @proc ruxGetArt S
SELECT a.IdTipoArticulo, IFNULL((SELECT p.IdProveedor FROM Presentaciones p WHERE p.IdArticulo = a.IdArticulo
                                  ORDER BY p.IdPresentacion LIMIT 1), '') AS IdProveedor,
       a.IdArticulo, a.Descripcion AS Articulo, IFNULL(t.Tipo, '') AS Tipo,
       IFNULL((SELECT v.NOMBRE FROM Presentaciones p JOIN Proveedores v ON v.IDPROVEEDOR = p.IdProveedor
                WHERE p.IdArticulo = a.IdArticulo ORDER BY p.IdPresentacion LIMIT 1), '') AS Proveedor
  FROM Articulos a LEFT JOIN TiposArticulo t ON t.IdTipoArticulo = a.IdTipoArticulo
 WHERE a.Activo = 1 AND (a.Descripcion LIKE '%' || IFNULL(@Consulta, '') || '%' OR a.IdArticulo LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY a.Descripcion;

-- @proc ruxGetArticulos 18
SELECT o.OC, IFNULL(v.NOMBRE, '') AS PROVEEDOR, IFNULL(t.Iniciales, '') AS TC, IFNULL(o.DESTINO, '') AS DESTINO,
       o.FENTREGA AS FDA, IFNULL(e.Descripcion, '') AS EMPAQUE, IFNULL(m.Descripcion, '') AS MEDIDA,
       d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0) AS CANTIDAD,
       (d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)) * IFNULL(p.Kilos, 0) AS KILOS,
       CASE o.ESTADO WHEN 'P' THEN 'EN PROCESO' WHEN 'S' THEN 'SOLICITADA' WHEN 'A' THEN 'AUTORIZADA' ELSE o.ESTADO END AS Estado
  FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
  LEFT JOIN Proveedores v ON v.IDPROVEEDOR = o.IDPROVEEDOR
  LEFT JOIN TCCompra t ON t.IdTC = o.IDTC
  LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION
  LEFT JOIN Empaques e ON e.IdEmpaque = p.IdEmpaque
  LEFT JOIN Medidas m ON m.IdMedida = p.IdMedida
 WHERE d.IDARTICULO = @IDARTICULO AND o.ESTADO IN ('P', 'S', 'A') AND d.CANTIDAD > IFNULL(d.CANTIDAD_RECIBIDA, 0)
 ORDER BY o.FECHA, o.OC;

-- @proc ruxGetLotes N
-- The article's stock per presentation and warehouse, in the warehouses of a
-- stored run (by its number) or of an unsaved one (by its report id).
SELECT p.Descripcion AS Presentacion, IFNULL(b.Nombre, e.IdBodega) AS Bodega, SUM(e.Cantidad) AS Saldo,
       SUM(e.Cantidad) * IFNULL(p.Kilos, 0) AS Kilos
  FROM ExistenciasLotes e JOIN Presentaciones p ON p.IdPresentacion = e.IdPresentacion
  LEFT JOIN Bodegas b ON b.IdBodega = e.IdBodega
 WHERE e.IdArticulo = @IDARTICULO
   AND e.IdBodega IN (SELECT r.IdBodega FROM ReordenBodegas r WHERE CAST(r.IdReorden AS TEXT) = CAST(@IdReorden AS TEXT)
                      UNION SELECT r.IdBodega FROM ReportesBodegas r WHERE r.IdReporte = CAST(@IdReorden AS TEXT))
 GROUP BY p.IdPresentacion, e.IdBodega
 ORDER BY p.Descripcion, p.IdPresentacion, e.IdBodega;

-- @proc ruxGetBodegas 06
SELECT b.IdBodega AS IDBODEGA, b.Nombre AS NOMBRE, CASE WHEN b.Activo = 1 THEN 'A' ELSE 'I' END AS ESTADO,
       CASE WHEN EXISTS (SELECT 1 FROM ReportesBodegas r WHERE r.IdReporte = IFNULL(@IDREPORTE, '') AND r.IdBodega = b.IdBodega)
            THEN 1 ELSE 0 END AS CHK
  FROM Bodegas b ORDER BY b.IdBodega;

-- @proc ruxGetBodegas H
SELECT b.IdBodega AS IDBODEGA, b.Nombre AS NOMBRE, CASE WHEN b.Activo = 1 THEN 'A' ELSE 'I' END AS ESTADO,
       CASE WHEN EXISTS (SELECT 1 FROM ReportesBodegas r WHERE r.IdReporte = IFNULL(@IDREPORTE, '') AND r.IdBodega = b.IdBodega)
            THEN 1 ELSE 0 END AS CHK
  FROM Bodegas b ORDER BY b.IdBodega;

-- @proc ruxGetBodegas K
SELECT IdBodega, Nombre FROM Bodegas WHERE Activo = 1 AND Tipo = 'T' ORDER BY IdBodega;

-- @proc ruxGetBodegas F
SELECT IdBodega AS IDBODEGA, Nombre AS NOMBRE FROM Bodegas
 WHERE Activo = 1 AND (Nombre LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR IdBodega LIKE '%' || IFNULL(@CONSULTA, '') || '%')
 ORDER BY Nombre;

-- @proc ruxGetBodegas B
SELECT IdBodega, Nombre FROM Bodegas
 WHERE Activo = 1 AND (Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR IdBodega LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY Nombre;

-- @proc ruxGetBodegas 01
SELECT IdBodega, Nombre FROM Bodegas
 WHERE Activo = 1 AND Tipo = 'V' AND (Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR IdBodega LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY IdBodega;

-- @proc ruxGetBodegas 03
SELECT IdBodega, Nombre FROM Bodegas
 WHERE Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR IdBodega LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY IdBodega;

-- @proc ruxGetBodegas 19
SELECT b.IdBodega, b.Nombre FROM Bodegas b JOIN UsuariosBodegas u ON u.IdBodega = b.IdBodega
 WHERE u.IdUsuario = @IdUsuario AND b.Activo = 1
   AND (b.Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR b.IdBodega LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY b.IdBodega;

-- @proc ruxGetBodegas 30
SELECT b.IdBodega, b.Nombre FROM Bodegas b JOIN UsuariosBodegas u ON u.IdBodega = b.IdBodega
 WHERE u.IdUsuario = @IdUsuario ORDER BY b.IdBodega;

-- @proc ruxSetBodegas F
INSERT OR IGNORE INTO ReportesBodegas (IdReporte, IdBodega) VALUES (IFNULL(@IDREPORTE, ''), @IDBODEGA);

-- @proc ruxSetBodegas G
DELETE FROM ReportesBodegas WHERE IdReporte = IFNULL(@IDREPORTE, '') AND IdBodega = @IDBODEGA;

-- @proc ruxSetBodegas A
DELETE FROM ReportesBodegas WHERE IdReporte = IFNULL(@IDREPORTE, '');

-- @proc ruxGetProduccionParametros 05
SELECT b.IdBodega AS IDBODEGA, b.Nombre AS NOMBRE, CASE WHEN b.Activo = 1 THEN 'A' ELSE 'I' END AS ESTADO,
       CASE WHEN EXISTS (SELECT 1 FROM ProduccionParametrosBodegas p WHERE p.TipoParametro = 'ProMP' AND p.IdBodega = b.IdBodega)
            THEN 1 ELSE 0 END AS CHK
  FROM Bodegas b ORDER BY b.IdBodega;

-- @proc ruxGetProduccionParametros 06
SELECT b.IdBodega AS IDBODEGA, b.Nombre AS NOMBRE, CASE WHEN b.Activo = 1 THEN 'A' ELSE 'I' END AS ESTADO,
       CASE WHEN EXISTS (SELECT 1 FROM ProduccionParametrosBodegas p WHERE p.TipoParametro = 'ProME' AND p.IdBodega = b.IdBodega)
            THEN 1 ELSE 0 END AS CHK
  FROM Bodegas b ORDER BY b.IdBodega;

-- @proc ruxGetProduccionParametros 07
SELECT b.IdBodega AS IDBODEGA, b.Nombre AS NOMBRE, CASE WHEN b.Activo = 1 THEN 'A' ELSE 'I' END AS ESTADO,
       CASE WHEN EXISTS (SELECT 1 FROM ProduccionParametrosBodegas p WHERE p.TipoParametro = 'ProPT' AND p.IdBodega = b.IdBodega)
            THEN 1 ELSE 0 END AS CHK
  FROM Bodegas b ORDER BY b.IdBodega;

-- @proc ruxGetProduccionParametros 08
SELECT b.IdBodega AS IDBODEGA, b.Nombre AS NOMBRE, CASE WHEN b.Activo = 1 THEN 'A' ELSE 'I' END AS ESTADO,
       CASE WHEN EXISTS (SELECT 1 FROM ProduccionParametrosBodegas p WHERE p.TipoParametro = 'PRD' AND p.IdBodega = b.IdBodega)
            THEN 1 ELSE 0 END AS CHK
  FROM Bodegas b ORDER BY b.IdBodega;

-- @proc ruxSetProduccionParametros 04
INSERT OR IGNORE INTO ProduccionParametrosBodegas (TipoParametro, IdBodega) VALUES (@TipoParametro, @IDBODEGA);

-- @proc ruxSetProduccionParametros 05
DELETE FROM ProduccionParametrosBodegas WHERE TipoParametro = @TipoParametro AND IdBodega = @IDBODEGA;

-- @proc ruxSetProduccionParametros 07
INSERT OR IGNORE INTO ProduccionParametrosBodegas (TipoParametro, IdBodega) VALUES ('PRD', @IDBODEGA);

-- @proc ruxSetProduccionParametros 06
DELETE FROM ProduccionParametrosBodegas WHERE TipoParametro = 'PRD' AND IdBodega = @IDBODEGA;
