-- Landed-cost apportionment: the apportionment header (Prorrateos), its
-- orders, rate pairs, lines, expenses, costing documents and price rows; the
-- apportionment currency and the conversion factors (ruxGetTasas); the
-- import orders that may be apportioned (ruxGetOrdenesCompra 'I'); the
-- settlement numbers of the bonded warehouse (ruxGetFiscal '02', '03').
-- The spreading of the expenses ('H') is a C++ procedure in
-- localserver/prorrateos.cpp.
--
-- States: P in process (created by 'A'), T pre-costed ('L' from P), C costed
-- ('M' from P or T), F closed (apportionments of earlier years, demo data
-- only). In C and F no write changes anything: the options with an Error
-- column answer a text, the others and 'H' leave everything as it stands.
-- Writes that add to an apportionment ('B', 'Q', 'T') act only in state P.
--
-- Currencies: the apportionment currency is the parameter MonedaProrrateo;
-- a rate is units of the other currency per unit of the apportionment
-- currency; ruxGetTasas 'E' gives FACTOR, which turns an amount in @A into
-- @DE: 1/rate when @DE is the apportionment currency (or when neither is),
-- the rate when @A is, 1 for equal currencies, 0 for a rate of 0. An order
-- keeps its rate and factor (its prices times the factor are in the
-- apportionment currency), and so does an expense (value x factor).
--
-- Lines copy the order's lines: CANTIDAD ordered, CANTIDAD_D received, PESO =
-- CANTIDAD_D x the presentation's Kilos, PRECIO in the order currency, TOTAL
-- = CANTIDAD_D x PRECIO x the order's factor, rounded to the cent. Until the
-- apportionment is costed, every 'H' (and the pre-costing and costing) reads
-- the received quantity again from the order line: as the receipts posted it
-- (nothing for a line left out of a receipt), or the ordered quantity while
-- nothing of the order has been posted.
--
-- Spreading ('H'): a direct expense goes whole to its line (@IDAFECTA); a
-- global or reference expense is spread by weight (P) or by value (V) by the
-- largest remainder: each line's exact share cut to the cent, then the cents
-- left over one each to the largest remainders (the earlier line on a tie),
-- so that the parts sum to the expense and none has the opposite sign; a
-- zero base falls back to value, then to equal parts. GASTOS_G = Gastos_GV +
-- Gastos_GP; TOTAL_GASTOS = direct + global (reference expenses only show in
-- GASTOS_R); NUEVO_COSTO = TOTAL + TOTAL_GASTOS. Unit costs per presentation
-- in the local (sale) currency, at the apportionment's rate for it (1 when it
-- is the apportionment currency; with no rate pair no new cost is given and
-- pre-costing and costing refuse): C_C = NUEVO_COSTO / CANTIDAD_D x the rate,
-- C_A = the article's current cost x the presentation's factor, C_P = the
-- article's new average x the factor. The average weighs the article's stock
-- (every presentation, less what the lines have had posted into it, so that
-- the goods count once; EXISTENCIA shows it in the line's presentation) at
-- the current cost and all the article's lines at their new cost, by units.

-- @schema
CREATE TABLE IF NOT EXISTS Prorrateos (
  IdProrrateo INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT NOT NULL DEFAULT (GETDATE()), Descripcion TEXT,
  IdDua INTEGER, Estado TEXT NOT NULL DEFAULT 'P' COLLATE NOCASE, IdUsuario TEXT COLLATE NOCASE,
  IdMoneda TEXT COLLATE NOCASE, MANEJO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE, IdBodega TEXT COLLATE NOCASE,
  UsuarioPreCosteo TEXT, FechaPreCosteo TEXT, UsuarioCosteo TEXT, FechaCosteo TEXT
);
CREATE INDEX IF NOT EXISTS IX_Prorrateos_Estado ON Prorrateos (Estado, Fecha);

-- The orders of an apportionment (Tipo 'O', Numero = ORDEN_COMPRA.NUMERO) or
-- its bonded-warehouse settlement (Tipo 'L', Numero = the settlement's
-- CORRE), each with its currency, rate and factor. An order belongs to one
-- apportionment at most.
CREATE TABLE IF NOT EXISTS ProrrateosOrdenes (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProrrateo INTEGER NOT NULL, Tipo TEXT NOT NULL DEFAULT 'O',
  Numero INTEGER NOT NULL, IdMoneda TEXT COLLATE NOCASE, Tasa REAL NOT NULL DEFAULT 1,
  Factor REAL NOT NULL DEFAULT 1, IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE())
);
CREATE UNIQUE INDEX IF NOT EXISTS UX_ProrrateosOrdenes ON ProrrateosOrdenes (Tipo, Numero);
CREATE INDEX IF NOT EXISTS IX_ProrrateosOrdenes_P ON ProrrateosOrdenes (IdProrrateo);

-- Rate pairs: Mon1 the apportionment currency, Mon2 the other; Factor1 and
-- Factor2 as ruxGetTasas 'E' gave them for both directions.
CREATE TABLE IF NOT EXISTS ProrrateosTasas (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProrrateo INTEGER NOT NULL, Mon1 TEXT COLLATE NOCASE,
  Mon2 TEXT COLLATE NOCASE, Tasa REAL NOT NULL DEFAULT 0, Factor1 REAL NOT NULL DEFAULT 0,
  Factor2 REAL NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS IX_ProrrateosTasas_P ON ProrrateosTasas (IdProrrateo);

-- Lines, with the figures of 'H' and the customs-declaration data of a line
-- (fiscal handling).
CREATE TABLE IF NOT EXISTS ProrrateosDet (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProrrateo INTEGER NOT NULL, IdOrigen INTEGER,
  NumeroOrden INTEGER, IdArticulo TEXT COLLATE NOCASE, IdPresentacion INTEGER, Articulo TEXT, Presentacion TEXT,
  Cantidad REAL NOT NULL DEFAULT 0, Cantidad_D REAL NOT NULL DEFAULT 0, Peso REAL NOT NULL DEFAULT 0,
  Precio REAL NOT NULL DEFAULT 0, Factor REAL NOT NULL DEFAULT 1, Total REAL NOT NULL DEFAULT 0,
  Gastos_D REAL NOT NULL DEFAULT 0, Gastos_GV REAL NOT NULL DEFAULT 0, Gastos_GP REAL NOT NULL DEFAULT 0,
  Gastos_R REAL NOT NULL DEFAULT 0, Total_Gastos REAL NOT NULL DEFAULT 0, Nuevo_Costo REAL NOT NULL DEFAULT 0,
  Existencia REAL NOT NULL DEFAULT 0, C_A REAL NOT NULL DEFAULT 0, C_C REAL NOT NULL DEFAULT 0,
  C_P REAL NOT NULL DEFAULT 0,
  LineaDua INTEGER, CostoDua REAL, CostoSatUS REAL, CostoSatLcl REAL, Margen REAL NOT NULL DEFAULT 0,
  IdArancel INTEGER, Partida TEXT, DescripcionProveedor TEXT, IdUsuarioDua TEXT, FechaDua TEXT
);
CREATE INDEX IF NOT EXISTS IX_ProrrateosDet_P ON ProrrateosDet (IdProrrateo, IdTabla);

-- Expenses: TIPO_GASTO D direct (IdAfecta = the line), G global, R reference;
-- TIPO_PRORRATEO P by weight, V by value (global and reference).
CREATE TABLE IF NOT EXISTS ProrrateosGastos (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProrrateo INTEGER NOT NULL,
  Tipo_Gasto TEXT NOT NULL COLLATE NOCASE, Tipo_Prorrateo TEXT COLLATE NOCASE, IdGasto INTEGER,
  IdProveedor TEXT COLLATE NOCASE, IdDocGasto INTEGER, Serie TEXT, NumDoc TEXT, IdMoneda TEXT COLLATE NOCASE,
  Valor REAL NOT NULL DEFAULT 0, Tasa REAL NOT NULL DEFAULT 1, Factor REAL NOT NULL DEFAULT 1,
  Iva REAL NOT NULL DEFAULT 0, Total REAL NOT NULL DEFAULT 0, IdAfecta INTEGER, IdUsuario TEXT,
  Fecha TEXT DEFAULT (GETDATE())
);
CREATE INDEX IF NOT EXISTS IX_ProrrateosGastos_P ON ProrrateosGastos (IdProrrateo);

-- Costing documents.
CREATE TABLE IF NOT EXISTS ProrrateosDocumentos (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProrrateo INTEGER NOT NULL, IdDocumento INTEGER,
  Id1 TEXT, Id2 TEXT, Id3 TEXT, Fecha TEXT
);
CREATE INDEX IF NOT EXISTS IX_ProrrateosDocumentos_P ON ProrrateosDocumentos (IdProrrateo);

-- Price rows: one per presentation of the line's article. C_A: the cost
-- before the apportionment, kept when it is costed.
CREATE TABLE IF NOT EXISTS ProrrateosPrecios (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProrrateo INTEGER NOT NULL, IdDetalle INTEGER NOT NULL,
  IdPresentacion INTEGER, C_C REAL NOT NULL DEFAULT 0, C_P REAL NOT NULL DEFAULT 0,
  Precio_A REAL NOT NULL DEFAULT 0, Precio_P REAL NOT NULL DEFAULT 0, Precio_S REAL NOT NULL DEFAULT 0,
  Precio_F REAL NOT NULL DEFAULT 0, IdUsuario TEXT, Fecha TEXT, PrecioFijado INTEGER NOT NULL DEFAULT 0,
  C_A REAL NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS IX_ProrrateosPrecios_P ON ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion);

-- Settlements of the bonded warehouse: one row per stock row settled.
CREATE TABLE IF NOT EXISTS LiquidacionesFiscales (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, Corre INTEGER NOT NULL, Mofis INTEGER NOT NULL,
  IdExistencia INTEGER NOT NULL, Cantidad REAL NOT NULL DEFAULT 0, IdUsuario TEXT,
  Fecha TEXT DEFAULT (GETDATE())
);

-- The currencies for which a rate is typed when an apportionment is made.
CREATE TABLE IF NOT EXISTS MonedasProrrateo (IDMONEDA TEXT PRIMARY KEY COLLATE NOCASE);

-- The article's current cost (local currency, per unit of the article) and
-- the presentation's sale price, which 'H' reads and costing writes.
ALTER TABLE Articulos ADD COLUMN CostoActual REAL NOT NULL DEFAULT 0;
ALTER TABLE Presentaciones ADD COLUMN PrecioVenta REAL NOT NULL DEFAULT 0;

-- @demo
INSERT OR REPLACE INTO Parametros VALUES ('MonedaProrrateo', 'USD');
INSERT INTO MonedasProrrateo VALUES ('GTQ'), ('USD'), ('EUR');
UPDATE Articulos SET CostoActual = ROUND(IFNULL((SELECT MIN(p.UltimoPrecio / p.Factor) FROM Presentaciones p
  WHERE p.IdArticulo = Articulos.IdArticulo AND p.Factor > 0), 0) * 7.7, 4);
UPDATE Presentaciones SET PrecioVenta = ROUND(UltimoPrecio * 7.7 * 1.35, 2);

-- @demo OrvantaOne
-- Import orders: the first eight belong to the demo apportionments, the last
-- four (USD and EUR) await an apportionment.
WITH v(n, oc, fecha, estado, prov, moneda) AS (VALUES
  (1101, '01-2301', '2022-02-10 09:15:00', 'F', 'P0004', 'USD'),
  (1102, '01-2302', '2022-10-20 10:30:00', 'F', 'P0021', 'USD'),
  (1103, '01-2303', '2022-10-25 11:00:00', 'F', 'P0023', 'EUR'),
  (1104, '01-2304', '2024-09-01 08:45:00', 'F', 'P0003', 'USD'),
  (1105, '01-2305', '2024-10-01 09:00:00', 'F', 'P0004', 'USD'),
  (1106, '01-2306', '2024-10-05 14:20:00', 'F', 'P0024', 'EUR'),
  (1107, '01-2307', '2024-11-10 10:10:00', 'A', 'P0003', 'USD'),
  (1108, '01-2308', '2025-01-10 16:00:00', 'F', 'P0025', 'EUR'),
  (1109, '01-2309', datetime('now', 'localtime', 'start of day', '-20 days', '+9 hours'), 'A', 'P0004', 'USD'),
  (1110, '01-2310', datetime('now', 'localtime', 'start of day', '-18 days', '+10 hours'), 'A', 'P0023', 'EUR'),
  (1111, '01-2311', datetime('now', 'localtime', 'start of day', '-15 days', '+11 hours'), 'F', 'P0024', 'EUR'),
  (1112, '01-2312', datetime('now', 'localtime', 'start of day', '-12 days', '+8 hours'), 'F', 'P0021', 'USD'))
INSERT INTO ORDEN_COMPRA (NUMERO, OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDANO, IDTC, IDTP,
  DESTINO, IDPAIS, IDMONEDA, INVOICE, TIPOCONTENEDOR, DIAS_LIBRES, SOLICITA, FECHA_ENVIO, USUARIO_AUTORIZA,
  FECHA_AUTORIZA, IDUSUARIOMODIFICA, FECHAMODIFICA)
SELECT v.n, v.oc, v.fecha, v.estado, 'E', v.prov, 'ana', '01', CAST(strftime('%Y', v.fecha) AS INTEGER), 4, 5,
  'PUERTO SANTO TOMAS DE CASTILLA', p.IdPais, v.moneda, 'INV-' || v.n, 1, 14, 'ana', datetime(v.fecha, '+1 days'),
  'maria', datetime(v.fecha, '+2 days'), 'ana', datetime(v.fecha, '+1 hours')
FROM v JOIN Proveedores p ON p.IDPROVEEDOR = v.prov;

WITH v(n, pres, cantidad, precio, recibida) AS (VALUES
  (1101, 4, 400, 14.40, 400), (1101, 8, 150, 52.30, 150),
  (1102, 5, 300, 23.10, 300), (1102, 27, 80, 58.00, 80),
  (1103, 25, 500, 18.50, 500), (1103, 24, 40, 170.00, 40),
  (1104, 13, 600, 10.60, 580), (1104, 14, 250, 21.50, 250), (1104, 18, 60, 27.75, 60),
  (1105, 4, 350, 14.40, 350), (1105, 8, 200, 52.30, 190),
  (1106, 26, 25, 88.00, 25), (1106, 27, 120, 54.00, 120),
  (1107, 13, 450, 10.60, NULL), (1107, 18, 90, 27.75, NULL), (1107, 18, 30, 31.00, NULL),
  (1108, 25, 700, 18.20, 700), (1108, 24, 60, 168.00, 60),
  (1109, 4, 500, 14.40, NULL), (1109, 5, 200, 23.10, NULL), (1109, 8, 120, 52.30, NULL),
  (1110, 25, 400, 18.40, NULL), (1110, 24, 30, 171.00, NULL),
  (1111, 26, 40, 87.50, 40), (1111, 27, 100, 54.50, 95),
  (1112, 5, 250, 23.00, 250), (1112, 27, 60, 57.50, 60))
INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CPROV, DPROV, CANTIDAD,
  PRECIO, IDARANCEL, PARTIDA, IDUSUARIO, FECHA, CANTIDAD_RECIBIDA)
SELECT v.n, p.IdArticulo, p.IdPresentacion, a.Descripcion, p.Descripcion, p.CodigoProveedor, p.DescripcionProveedor,
  v.cantidad, v.precio, p.IdArancel, r.Partida, 'ana', o.FECHA, v.recibida
FROM v JOIN Presentaciones p ON p.IdPresentacion = v.pres JOIN Articulos a ON a.IdArticulo = p.IdArticulo
JOIN ORDEN_COMPRA o ON o.NUMERO = v.n LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel;

-- Apportionments: 1 costed (fiscal handling, with a declaration), 2 and 3 in
-- process, 4 pre-costed (fiscal), 5 and 6 closed in 2022 (6 fiscal). 3 is the
-- one the list shows first: its order (01-2307) is not received yet and
-- brings the drill on two lines at two prices; it can be apportioned,
-- pre-costed and costed as it stands. 4 shows a refusal: costing a fiscal
-- apportionment whose lines lack their declaration data.
INSERT INTO Prorrateos (IdProrrateo, Fecha, Descripcion, IdDua, Estado, IdUsuario, IdMoneda, MANEJO,
  UsuarioPreCosteo, FechaPreCosteo, UsuarioCosteo, FechaCosteo) VALUES
  (1, '2024-09-20 10:00:00', 'IMPORTACION ARROZ SEPTIEMBRE', 1, 'C', 'ana', 'USD', 'F',
   'ana', '2024-09-25 09:00:00', 'ana', '2024-09-27 11:30:00'),
  (2, '2024-10-18 11:30:00', 'IMPORTACION ACEITE Y LECHE', NULL, 'P', 'ana', 'USD', 'N', NULL, NULL, NULL, NULL),
  (3, '2024-11-22 15:45:00', 'IMPORTACION HERRAMIENTA CHINA', NULL, 'P', 'ana', 'USD', 'N', NULL, NULL, NULL, NULL),
  (4, '2025-02-14 09:20:00', 'IMPORTACION PASTAS ITALIA', NULL, 'T', 'luis', 'USD', 'F',
   'luis', '2025-02-20 10:00:00', NULL, NULL),
  (5, '2022-03-15 08:30:00', 'IMPORTACION ACEITE MARZO 2022', NULL, 'F', 'ana', 'USD', 'N',
   'ana', '2022-03-20 09:00:00', 'ana', '2022-03-22 16:00:00'),
  (6, '2022-11-30 14:00:00', 'IMPORTACION ACEITES Y CONSERVAS 2022', NULL, 'F', 'ana', 'USD', 'F',
   'ana', '2022-12-05 09:00:00', 'ana', '2022-12-07 12:00:00');

WITH t(p, mon, tasa) AS (VALUES
  (1, 'GTQ', 7.82), (1, 'EUR', 0.91), (2, 'GTQ', 7.75), (2, 'EUR', 0.92), (3, 'GTQ', 7.75), (3, 'EUR', 0.93),
  (4, 'GTQ', 7.76), (4, 'EUR', 0.95), (5, 'GTQ', 7.85), (5, 'EUR', 0.89), (6, 'GTQ', 7.83), (6, 'EUR', 1.02))
INSERT INTO ProrrateosTasas (IdProrrateo, Mon1, Mon2, Tasa, Factor1, Factor2)
SELECT p, 'USD', mon, tasa, 1.0 / tasa, tasa FROM t ORDER BY p, mon DESC;

WITH v(p, n) AS (VALUES (5, 1101), (6, 1102), (6, 1103), (1, 1104), (2, 1105), (2, 1106), (3, 1107), (4, 1108))
INSERT INTO ProrrateosOrdenes (IdProrrateo, Tipo, Numero, IdMoneda, Tasa, Factor, IdUsuario, Fecha)
SELECT v.p, 'O', v.n, o.IDMONEDA,
  CASE WHEN o.IDMONEDA = 'USD' THEN 1 ELSE t.Tasa END, CASE WHEN o.IDMONEDA = 'USD' THEN 1 ELSE t.Factor1 END,
  r.IdUsuario, r.Fecha
FROM v JOIN ORDEN_COMPRA o ON o.NUMERO = v.n JOIN Prorrateos r ON r.IdProrrateo = v.p
LEFT JOIN ProrrateosTasas t ON t.IdProrrateo = v.p AND t.Mon2 = o.IDMONEDA
ORDER BY v.p, v.n;

INSERT INTO ProrrateosDet (IdProrrateo, IdOrigen, NumeroOrden, IdArticulo, IdPresentacion, Articulo, Presentacion,
  Cantidad, Cantidad_D, Peso, Precio, Factor, Total, Margen, IdArancel, Partida, DescripcionProveedor)
SELECT po.IdProrrateo, d.IDTABLA, d.NUMERO, d.IDARTICULO, d.IDPRESENTACION, d.ARTICULO, d.PRESENTACION, d.CANTIDAD,
  IFNULL(d.CANTIDAD_RECIBIDA, d.CANTIDAD), IFNULL(d.CANTIDAD_RECIBIDA, d.CANTIDAD) * IFNULL(pr.Kilos, 0), d.PRECIO,
  po.Factor, ROUND(IFNULL(d.CANTIDAD_RECIBIDA, d.CANTIDAD) * d.PRECIO * po.Factor, 2), 35, d.IDARANCEL, d.PARTIDA,
  d.DPROV
FROM ProrrateosOrdenes po JOIN ORDEN_COMPRA_DET d ON d.NUMERO = po.Numero
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
WHERE po.Tipo = 'O'
ORDER BY po.IdProrrateo, d.IDTABLA;
UPDATE ProrrateosDet SET LineaDua = (SELECT COUNT(*) FROM ProrrateosDet x WHERE x.IdProrrateo = ProrrateosDet.IdProrrateo
  AND x.IdTabla <= ProrrateosDet.IdTabla) WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE MANEJO = 'F');

-- Expenses: sea freight by weight, insurance and customs agent by value
-- (global), duties by value (reference), a sanitary inspection on the first
-- line (direct); local-currency expenses carry the factor 1 / rate.
WITH g(p, tipo, base, gasto, prov, doc, mon, valor) AS (VALUES
  (1, 'G', 'P', 1, 'P0029', 6, 'USD', 2850.00), (1, 'G', 'V', 4, 'P0027', 1, 'GTQ', 1450.75),
  (1, 'R', 'V', 5, 'P0028', 5, 'GTQ', 9820.40), (1, 'D', NULL, 11, 'P0008', 3, 'GTQ', 350.00),
  (2, 'G', 'P', 1, 'P0029', 6, 'USD', 3100.00), (2, 'G', 'V', 7, 'P0028', 1, 'GTQ', 2200.00),
  (2, 'R', 'V', 6, 'P0028', 7, 'GTQ', 12500.00), (2, 'D', NULL, 13, 'P0028', 3, 'GTQ', 875.50),
  (3, 'G', 'P', 1, 'P0029', 6, 'USD', 1980.00),
  (4, 'G', 'P', 1, 'P0029', 6, 'USD', 2650.00), (4, 'G', 'V', 4, 'P0027', 1, 'GTQ', 980.00),
  (4, 'R', 'V', 5, 'P0028', 5, 'GTQ', 7450.00),
  (5, 'G', 'P', 1, 'P0029', 6, 'USD', 2400.00), (5, 'G', 'V', 8, 'P0030', 1, 'GTQ', 1320.00),
  (6, 'G', 'P', 1, 'P0029', 6, 'USD', 2975.00), (6, 'G', 'V', 7, 'P0028', 1, 'GTQ', 1875.00),
  (6, 'R', 'V', 5, 'P0028', 5, 'GTQ', 6400.00), (6, 'D', NULL, 12, 'P0028', 3, 'USD', 120.00))
INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, IdGasto, IdProveedor, IdDocGasto, Serie,
  NumDoc, IdMoneda, Valor, Tasa, Factor, Iva, Total, IdAfecta, IdUsuario, Fecha)
SELECT g.p, g.tipo, g.base, g.gasto, g.prov, g.doc, 'A', CAST(7000 + g.p * 10 + g.gasto AS TEXT), g.mon, g.valor,
  CASE WHEN g.mon = 'USD' THEN 1 ELSE t.Tasa END, CASE WHEN g.mon = 'USD' THEN 1 ELSE t.Factor1 END,
  CASE WHEN g.doc = 1 THEN ROUND(g.valor * 0.12, 2) ELSE 0 END,
  CASE WHEN g.doc = 1 THEN ROUND(g.valor * 1.12, 2) ELSE g.valor END,
  CASE WHEN g.tipo = 'D' THEN (SELECT MIN(d.IdTabla) FROM ProrrateosDet d WHERE d.IdProrrateo = g.p) END,
  r.IdUsuario, r.Fecha
FROM g JOIN Prorrateos r ON r.IdProrrateo = g.p
LEFT JOIN ProrrateosTasas t ON t.IdProrrateo = g.p AND t.Mon2 = g.mon;

INSERT INTO ProrrateosDocumentos (IdProrrateo, IdDocumento, Id1, Id2, Id3, Fecha) VALUES
  (1, 1, 'BL-SZX-4471', 'CONT MSKU 558120-3', '', '2024-09-12'),
  (5, 1, 'BL-MIA-1187', 'CONT TGHU 300412-7', '', '2022-03-01'),
  (6, 1, 'BL-BAQ-2210', 'CONT CMAU 771245-0', '', '2022-11-15');

-- The figures of every demo apportionment, spread by the same rule as 'H'
-- (largest remainder, on bases taken in ten-thousandths; the demo bases are
-- never zero), with no stock counted: the stock is read when 'H' runs.
WITH g AS (
  SELECT IdTabla AS gid, IdProrrateo AS p, Tipo_Gasto AS tg, Tipo_Prorrateo AS tp, IdAfecta,
    CAST(ROUND(Valor * Factor * 100) AS INTEGER) AS cents
  FROM ProrrateosGastos),
b AS (
  SELECT g.gid, g.tg, g.tp, g.cents, d.IdTabla AS lid,
    CASE WHEN g.tg = 'D' THEN (d.IdTabla = g.IdAfecta)
         ELSE CAST(ROUND(CASE WHEN g.tp = 'P' THEN d.Peso ELSE d.Total END * 10000) AS INTEGER) END AS base
  FROM g JOIN ProrrateosDet d ON d.IdProrrateo = g.p),
q AS (
  SELECT b.*, cents * base / SUM(base) OVER (PARTITION BY gid) AS parte,
    cents * base % SUM(base) OVER (PARTITION BY gid) AS resto
  FROM b),
r AS (
  SELECT q.*, cents - SUM(parte) OVER (PARTITION BY gid) AS sobra,
    row_number() OVER (PARTITION BY gid ORDER BY resto DESC, lid) AS rn
  FROM q),
f AS (SELECT r.*, parte + (rn <= sobra) AS fin FROM r),
x AS (
  SELECT lid,
    SUM(CASE WHEN tg = 'D' THEN fin ELSE 0 END) / 100.0 AS gd,
    SUM(CASE WHEN tg = 'G' AND tp = 'V' THEN fin ELSE 0 END) / 100.0 AS gv,
    SUM(CASE WHEN tg = 'G' AND tp = 'P' THEN fin ELSE 0 END) / 100.0 AS gp,
    SUM(CASE WHEN tg = 'R' THEN fin ELSE 0 END) / 100.0 AS gr
  FROM f GROUP BY lid)
UPDATE ProrrateosDet SET Gastos_D = x.gd, Gastos_GV = x.gv, Gastos_GP = x.gp, Gastos_R = x.gr,
  Total_Gastos = ROUND(x.gd + x.gv + x.gp, 2), Nuevo_Costo = ROUND(Total + x.gd + x.gv + x.gp, 2)
FROM x WHERE x.lid = ProrrateosDet.IdTabla;
UPDATE ProrrateosDet SET Nuevo_Costo = Total WHERE Total_Gastos = 0;
-- Unit costs in quetzales: the line's new cost, and the article's average
-- over its lines by units.
WITH t AS (
  SELECT d.IdTabla AS lid, IFNULL((SELECT t.Tasa FROM ProrrateosTasas t WHERE t.IdProrrateo = d.IdProrrateo
    AND t.Mon2 = 'GTQ'), 1) AS tasa, IFNULL(NULLIF(p.Factor, 0), 1) AS factor, d.IdProrrateo AS pr,
    upper(d.IdArticulo) AS art, d.Nuevo_Costo AS nuevo, d.Cantidad_D AS cantidad
  FROM ProrrateosDet d LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion),
a AS (
  SELECT t.*, ROUND(SUM(nuevo * tasa) OVER (PARTITION BY pr, art)
    / SUM(cantidad * factor) OVER (PARTITION BY pr, art), 4) AS promedio FROM t)
UPDATE ProrrateosDet SET
  C_C = CASE WHEN a.cantidad = 0 THEN 0 ELSE ROUND(a.nuevo * a.tasa / a.cantidad, 4) END,
  C_P = ROUND(IFNULL(a.promedio, 0) * a.factor, 4),
  C_A = ROUND(IFNULL((SELECT x.CostoActual FROM Articulos x WHERE x.IdArticulo = a.art), 0) * a.factor, 4),
  Existencia = 0
FROM a WHERE a.lid = ProrrateosDet.IdTabla;

-- More expenses for the apportionments in process: the three kinds in USD,
-- GTQ and EUR under several document types; costing documents with and
-- without a date.
WITH g(p, tipo, base, gasto, prov, doc, serie, numdoc, mon, valor, iva) AS (VALUES
  (2, 'G', 'V', 4, 'P0027', 2, 'FE', '88123', 'EUR', 410.00, 0.12),
  (2, 'D', NULL, 3, 'P0008', 4, 'ND', '5521', 'USD', 95.00, 0.12),
  (2, 'R', 'P', 5, 'P0028', 5, '', '2024117', 'EUR', 640.00, 0),
  (3, 'G', 'V', 7, 'P0028', 1, 'A', '7731', 'GTQ', 1550.00, 0.12),
  (3, 'R', 'V', 6, 'P0028', 7, '', '99012', 'GTQ', 4650.00, 0),
  (3, 'D', NULL, 11, 'P0008', 3, 'R', '412', 'EUR', 186.00, 0))
INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, IdGasto, IdProveedor, IdDocGasto, Serie,
  NumDoc, IdMoneda, Valor, Tasa, Factor, Iva, Total, IdAfecta, IdUsuario, Fecha)
SELECT g.p, g.tipo, g.base, g.gasto, g.prov, g.doc, g.serie, g.numdoc, g.mon, g.valor,
  CASE WHEN g.mon = 'USD' THEN 1 ELSE t.Tasa END, CASE WHEN g.mon = 'USD' THEN 1 ELSE t.Factor1 END,
  ROUND(g.valor * CASE WHEN g.mon = 'USD' THEN 1 ELSE t.Factor1 END * g.iva, 2),
  ROUND(g.valor * CASE WHEN g.mon = 'USD' THEN 1 ELSE t.Factor1 END * (1 + g.iva), 2),
  CASE WHEN g.tipo = 'D' THEN (SELECT MAX(d.IdTabla) FROM ProrrateosDet d WHERE d.IdProrrateo = g.p) END,
  r.IdUsuario, r.Fecha
FROM g JOIN Prorrateos r ON r.IdProrrateo = g.p
LEFT JOIN ProrrateosTasas t ON t.IdProrrateo = g.p AND t.Mon2 = g.mon;

INSERT INTO ProrrateosDocumentos (IdProrrateo, IdDocumento, Id1, Id2, Id3, Fecha) VALUES
  (2, 2, 'BL-MIA-5530', 'CONT TCLU 402216-1', '', '2024-10-12'),
  (2, 1, 'INV-1105', '', '', NULL),
  (3, 10, 'DUA 2024-11-0088', '', '', '2024-11-20'),
  (3, 5, 'PL-1107', 'BULTOS 54', '', NULL);

-- Follow-up expenses of the orders of apportionment 2, authorized or paid and
-- not yet entered in it (the first one is: same expense and supplier).
INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, Nombre, NOTAS,
  TIPO_GASTO, SERIE, IdUsuario, FECHA, ESTADO, Solicita, FechaSolicita, IdAutorizacionGasto, Autoriza, FechaAutoriza)
VALUES
  (9001, 1105, 1, 'P0029', 'USD', 3100.00, 1, 'NAVIERA DEL PACIFICO', 'FLETE DEL PRORRATEO', 'D', '', 'ana',
   '2024-10-06 09:00:00', 'E', 'ana', '2024-10-06 10:00:00', 91, 'maria', '2024-10-07 09:00:00'),
  (9002, 1105, 8, 'P0030', 'GTQ', 1875.40, 2, 'ALMACENADORA', 'ALMACENAJE EN PUERTO', 'D', '', 'ana',
   '2024-10-08 09:00:00', 'A', 'ana', '2024-10-08 10:00:00', 91, 'maria', '2024-10-09 09:00:00'),
  (9003, 1106, 9, 'P0008', 'GTQ', 620.00, 1, 'TRANSPORTES Y LOGISTICA MAYA', 'FLETE A BODEGA', 'D', '', 'ana',
   '2024-10-09 09:00:00', 'E', 'ana', '2024-10-09 10:00:00', 91, 'maria', '2024-10-10 09:00:00'),
  (9004, 1106, 9, 'P0008', 'USD', 45.00, 1, 'TRANSPORTES Y LOGISTICA MAYA', 'SOLICITADO', 'D', '', 'ana',
   '2024-10-10 09:00:00', 'S', 'ana', '2024-10-10 10:00:00', 0, NULL, NULL);

-- The price rows of the demo lines: one per presentation of the line's
-- article, at the line's average cost.
INSERT INTO ProrrateosPrecios (IdProrrateo, IdDetalle, IdPresentacion, C_C, C_P, Precio_A, Precio_P, Precio_S,
  Precio_F, IdUsuario, Fecha, C_A)
SELECT d.IdProrrateo, d.IdTabla, p.IdPresentacion, ROUND(d.C_C / IFNULL(NULLIF(lp.Factor, 0), 1) * p.Factor, 4),
  ROUND(d.C_P / IFNULL(NULLIF(lp.Factor, 0), 1) * p.Factor, 4), p.PrecioVenta, p.PrecioVenta,
  ROUND(d.C_P / IFNULL(NULLIF(lp.Factor, 0), 1) * p.Factor * 1.30 * 1.12, 2),
  ROUND(d.C_P / IFNULL(NULLIF(lp.Factor, 0), 1) * p.Factor * 1.30 * 1.12, 2), r.IdUsuario, r.Fecha,
  ROUND(IFNULL((SELECT a.CostoActual FROM Articulos a WHERE a.IdArticulo = d.IdArticulo), 0) * p.Factor, 4)
FROM ProrrateosDet d JOIN Prorrateos r ON r.IdProrrateo = d.IdProrrateo
JOIN Presentaciones lp ON lp.IdPresentacion = d.IdPresentacion
JOIN Presentaciones p ON p.IdArticulo = d.IdArticulo
ORDER BY d.IdTabla, p.IdPresentacion;


-- @proc ruxGetProrrateos A
SELECT p.IdProrrateo AS IDPRORRATEO, p.Fecha AS FECHA, IFNULL(p.IdMoneda, '') AS IDMONEDA,
  IFNULL(p.IdUsuario, '') AS IDUSUARIO,
  IFNULL((SELECT group_concat(oc, ', ') FROM (
    SELECT CASE WHEN po.Tipo = 'O' THEN IFNULL(o.OC, CAST(po.Numero AS TEXT)) ELSE 'LIQ-' || po.Numero END AS oc
    FROM ProrrateosOrdenes po LEFT JOIN ORDEN_COMPRA o ON po.Tipo = 'O' AND o.NUMERO = po.Numero
    WHERE po.IdProrrateo = p.IdProrrateo ORDER BY po.IdTabla)), '') AS ORDENES,
  p.MANEJO AS MANEJO
FROM Prorrateos p
WHERE p.Estado = @ESTADO
  AND (IFNULL(@Busqueda, '') = '' OR instr(CAST(p.IdProrrateo AS TEXT), @Busqueda) > 0
       OR EXISTS (SELECT 1 FROM ProrrateosOrdenes po JOIN ORDEN_COMPRA o ON o.NUMERO = po.Numero
                  WHERE po.IdProrrateo = p.IdProrrateo AND po.Tipo = 'O' AND instr(upper(o.OC), upper(@Busqueda)) > 0))
ORDER BY p.Fecha DESC, p.IdProrrateo DESC;

-- The lines; REPORTDATE is the moment of the reading, which the printed
-- apportionment shows as the date and time of printing.
-- @proc ruxGetProrrateos B
SELECT d.IdTabla AS IDTABLA, d.IdArticulo AS IDARTICULO, d.Articulo AS ARTICULO, d.Presentacion AS PRESENTACION,
  d.Cantidad AS CANTIDAD, d.Cantidad_D AS CANTIDAD_D, d.Peso AS PESO, d.Precio AS PRECIO, d.Total AS TOTAL,
  d.Gastos_D AS GASTOS_D, ROUND(d.Gastos_GV + d.Gastos_GP, 2) AS GASTOS_G, d.Gastos_R AS GASTOS_R,
  d.Total_Gastos AS TOTAL_GASTOS, d.Nuevo_Costo AS NUEVO_COSTO, d.Existencia AS EXISTENCIA, d.C_A AS C_A,
  d.C_C AS C_C, d.C_P AS C_P, p.IdProrrateo AS NUMERO, d.Gastos_GV AS Gastos_GV, d.Gastos_GP AS Gastos_GP,
  d.LineaDua AS LineaDUA, d.Margen AS MARGEN, IFNULL(pr.PrecioVenta, 0) AS PRECIOVTA,
  row_number() OVER (ORDER BY d.IdTabla) AS Correlativo, p.IdMoneda AS IdMoneda, GETDATE() AS REPORTDATE
FROM ProrrateosDet d JOIN Prorrateos p ON p.IdProrrateo = d.IdProrrateo
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IdPresentacion
WHERE d.IdProrrateo = @NUMERO
ORDER BY d.IdTabla;

-- @proc ruxGetProrrateos 04
SELECT Mon1 AS DE, Mon2 AS A, Tasa FROM ProrrateosTasas WHERE IdProrrateo = @IdProrrateo ORDER BY IdTabla;

-- @proc ruxSetProrrateos A
INSERT INTO Prorrateos (Fecha, Estado, MANEJO) VALUES (GETDATE(), 'P', 'N');
SELECT last_insert_rowid() AS CORRE;

-- @proc ruxSetProrrateos B
INSERT INTO ProrrateosOrdenes (IdProrrateo, Tipo, Numero, IdMoneda, Tasa, Factor, IdUsuario)
SELECT p.IdProrrateo, 'O', o.NUMERO, o.IDMONEDA, @TASA, @FACTOR, @IDUSUARIO
FROM Prorrateos p JOIN ORDEN_COMPRA o ON o.NUMERO = @ORDEN
WHERE p.IdProrrateo = @NUMERO AND p.Estado = 'P';
INSERT INTO ProrrateosDet (IdProrrateo, IdOrigen, NumeroOrden, IdArticulo, IdPresentacion, Articulo, Presentacion,
  Cantidad, Cantidad_D, Peso, Precio, Factor, Total, IdArancel, Partida, DescripcionProveedor)
SELECT po.IdProrrateo, d.IDTABLA, d.NUMERO, d.IDARTICULO, d.IDPRESENTACION, IFNULL(d.ARTICULO, a.Descripcion),
  IFNULL(d.PRESENTACION, pr.Descripcion), d.CANTIDAD, IFNULL(d.CANTIDAD_RECIBIDA, d.CANTIDAD),
  IFNULL(d.CANTIDAD_RECIBIDA, d.CANTIDAD) * IFNULL(pr.Kilos, 0), d.PRECIO, po.Factor,
  ROUND(IFNULL(d.CANTIDAD_RECIBIDA, d.CANTIDAD) * d.PRECIO * po.Factor, 2), d.IDARANCEL, d.PARTIDA, d.DPROV
FROM ProrrateosOrdenes po JOIN ORDEN_COMPRA_DET d ON d.NUMERO = po.Numero
LEFT JOIN Presentaciones pr ON pr.IdPresentacion = d.IDPRESENTACION
LEFT JOIN Articulos a ON a.IdArticulo = d.IDARTICULO
WHERE po.Tipo = 'O' AND po.Numero = @ORDEN AND po.IdProrrateo = @NUMERO
  AND NOT EXISTS (SELECT 1 FROM ProrrateosDet x WHERE x.IdProrrateo = @NUMERO AND x.NumeroOrden = @ORDEN)
ORDER BY d.IDTABLA;
UPDATE Prorrateos SET IdMoneda = @IDMONEDA, MANEJO = IFNULL(@MANEJO, 'N'), IdUsuario = @IDUSUARIO
WHERE IdProrrateo = @NUMERO AND Estado = 'P'
  AND EXISTS (SELECT 1 FROM ProrrateosOrdenes WHERE IdProrrateo = @NUMERO AND Tipo = 'O' AND Numero = @ORDEN);

-- @proc ruxSetProrrateos Q
DELETE FROM ProrrateosTasas WHERE IdProrrateo = @NUMERO AND Mon1 = @MON1 AND Mon2 = @MON2
  AND EXISTS (SELECT 1 FROM Prorrateos WHERE IdProrrateo = @NUMERO AND Estado = 'P');
INSERT INTO ProrrateosTasas (IdProrrateo, Mon1, Mon2, Tasa, Factor1, Factor2)
SELECT @NUMERO, @MON1, @MON2, IFNULL(@TASA, 0), IFNULL(@FACTOR1, 0), IFNULL(@FACTOR2, 0)
WHERE EXISTS (SELECT 1 FROM Prorrateos WHERE IdProrrateo = @NUMERO AND Estado = 'P');

-- @proc ruxSetProrrateos R
SELECT CASE WHEN p.IdProrrateo IS NULL THEN 'EL PRORRATEO ' || @IdProrrateo || ' NO EXISTE'
            WHEN p.Estado = 'T' THEN 'EL PRORRATEO ' || @IdProrrateo || ' YA FUE PRE COSTEADO; NO SE PUEDE ELIMINAR'
            WHEN p.Estado <> 'P' THEN 'EL PRORRATEO ' || @IdProrrateo || ' YA FUE COSTEADO; NO SE PUEDE ELIMINAR'
            ELSE '' END AS Error
FROM (SELECT 1) LEFT JOIN Prorrateos p ON p.IdProrrateo = @IdProrrateo;
DELETE FROM ProrrateosDet WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P');
DELETE FROM ProrrateosOrdenes WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P');
DELETE FROM ProrrateosTasas WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P');
DELETE FROM ProrrateosGastos WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P');
DELETE FROM ProrrateosDocumentos WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P');
DELETE FROM ProrrateosPrecios WHERE IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P');
DELETE FROM Prorrateos WHERE IdProrrateo = @IdProrrateo AND Estado = 'P';

-- @proc ruxSetProrrateos T
INSERT INTO ProrrateosOrdenes (IdProrrateo, Tipo, Numero, IdMoneda, Tasa, Factor, IdUsuario)
SELECT IdProrrateo, 'L', @ORDEN, @IDMONEDA, IFNULL(@TASA, 1), IFNULL(@FACTOR, 1), @IDUSUARIO
FROM Prorrateos WHERE IdProrrateo = @NUMERO AND Estado = 'P';
UPDATE Prorrateos SET IdMoneda = @IDMONEDA, MANEJO = IFNULL(@MANEJO, 'N'), IdUsuario = @IDUSUARIO
WHERE IdProrrateo = @NUMERO AND Estado = 'P'
  AND EXISTS (SELECT 1 FROM ProrrateosOrdenes WHERE IdProrrateo = @NUMERO AND Tipo = 'L' AND Numero = @ORDEN);

-- @proc ruxGetTasas G
SELECT m.IDMONEDA, m.DESCRIPCION FROM Monedas m
WHERE m.IDMONEDA = (SELECT Valor FROM Parametros WHERE Parametro = 'MonedaProrrateo');

-- @proc ruxGetTasas F
SELECT m.IDMONEDA, m.DESCRIPCION FROM Monedas m JOIN MonedasProrrateo r ON r.IDMONEDA = m.IDMONEDA
WHERE m.IDMONEDA <> IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'MonedaProrrateo'), '')
ORDER BY m.Orden, m.IDMONEDA;

-- @proc ruxGetTasas E
SELECT CASE WHEN upper(IFNULL(@DE, '')) = upper(IFNULL(@A, '')) THEN 1.0
            WHEN IFNULL(@TASA, 0) = 0 THEN 0.0
            WHEN upper(IFNULL(@A, '')) = upper(IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'MonedaProrrateo'), ''))
              THEN @TASA * 1.0
            ELSE 1.0 / @TASA END AS FACTOR;

-- @proc ruxGetOrdenesCompra I
SELECT o.NUMERO, IFNULL(p.NOMBRE, '') AS NOMBRE, o.FECHA, o.OC, o.IDMONEDA, o.TOTAL AS Total,
  CASE WHEN upper(o.IDMONEDA) = upper(IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'MonedaProrrateo'), ''))
       THEN 1.0
       ELSE IFNULL((SELECT t.Tasa FROM ProrrateosTasas t WHERE t.Mon2 = o.IDMONEDA ORDER BY t.IdTabla DESC LIMIT 1), 0)
  END AS Tipo
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE o.TIPO = 'E' AND o.ESTADO IN ('A', 'F')
  AND NOT EXISTS (SELECT 1 FROM ProrrateosOrdenes po WHERE po.Tipo = 'O' AND po.Numero = o.NUMERO)
  AND instr(upper(IFNULL(p.NOMBRE, '')), upper(IFNULL(@NOMPROV, ''))) > 0
ORDER BY p.NOMBRE, o.NUMERO;

-- @proc ruxGetFiscal 02
INSERT INTO Correlativos (TIPO, CORRELATIVO) SELECT 'LIQFISCAL', 0
  WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = 'LIQFISCAL');
INSERT INTO Correlativos (TIPO, CORRELATIVO) SELECT 'MOFIS', 0
  WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = 'MOFIS');
UPDATE Correlativos SET CORRELATIVO = CORRELATIVO + 1 WHERE TIPO IN ('LIQFISCAL', 'MOFIS');
SELECT (SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'LIQFISCAL') AS CORRE,
  (SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'MOFIS') AS MOFIS;

-- A settled quantity reduces the bonded stock entry (ExistenciasFiscales,
-- wms_locales.sql); more than the entry still holds is refused.
-- @proc ruxGetFiscal 03
INSERT INTO LiquidacionesFiscales (Corre, Mofis, IdExistencia, Cantidad, IdUsuario)
SELECT @Corre, @Mofis, @IdTabla, @Cantidad, @IdUsuario WHERE IFNULL(@Cantidad, 0) > 0
  AND @Cantidad <= (SELECT e.Cantidad - IFNULL((SELECT SUM(l.Cantidad) FROM LiquidacionesFiscales l
                                               WHERE l.IdExistencia = e.IdTabla), 0)
                    FROM ExistenciasFiscales e WHERE e.IdTabla = @IdTabla);

-- @proc ruxGetProrrateos 01
SELECT IFNULL(d.IdDua, 0) AS IdDua, IFNULL(d.Dua, '') AS Dua,
  CASE WHEN d.IdDua IS NULL THEN '' ELSE IFNULL(t.TipoDua, 'ERROR') END AS TipoDua, d.Fecha AS Fecha, d.Vence AS Vence
FROM (SELECT 1) LEFT JOIN Prorrateos p ON p.IdProrrateo = @IdProrrateo
LEFT JOIN Duas d ON d.IdDua = p.IdDua LEFT JOIN TiposDua t ON t.IdTipoDua = d.IdTipoDua;

-- VAT and total of an expense amount: VAT at the installation's rate when the
-- document type carries it, both to the cent.
-- @proc ruxGetProrrateos C
SELECT ROUND(IFNULL(@VALOR, 0) * i.tasa, 2) AS IVA, ROUND(IFNULL(@VALOR, 0) + ROUND(IFNULL(@VALOR, 0) * i.tasa, 2), 2) AS TOTAL
FROM (SELECT CASE WHEN EXISTS (SELECT 1 FROM DOCUMENTOS_GASTOS WHERE IDDOCGASTO = @IDDOCGASTO AND Impuesto = 'S')
             THEN IFNULL((SELECT IVA FROM SYSDATA LIMIT 1), 0) / 100.0 ELSE 0 END AS tasa) i;

-- The expenses of one kind, for the editor's lists.
-- @proc ruxGetProrrateos D
SELECT g.IdTabla AS IDTABLA, IFNULL(c.Descripcion, '') AS GASTO, IFNULL(v.NOMBRE, '') AS PROVEEDOR,
  IFNULL(dg.DESCRIPCION, '') AS DOCUMENTO, IFNULL(g.NumDoc, '') AS NUMERO, g.Valor AS VALOR, g.IdMoneda AS IDMONEDA,
  g.Tasa AS TASA, g.Iva AS IVA, g.Total AS TOTAL
FROM ProrrateosGastos g LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = g.IdProveedor LEFT JOIN DOCUMENTOS_GASTOS dg ON dg.IDDOCGASTO = g.IdDocGasto
WHERE g.IdProrrateo = @NUMERO AND g.Tipo_Gasto = 'D' ORDER BY g.IdTabla;

-- @proc ruxGetProrrateos F
SELECT g.IdTabla AS IDTABLA, IFNULL(c.Descripcion, '') AS GASTO, IFNULL(v.NOMBRE, '') AS PROVEEDOR,
  IFNULL(dg.DESCRIPCION, '') AS DOCUMENTO, IFNULL(g.NumDoc, '') AS NUMERO, g.Valor AS VALOR, g.IdMoneda AS IDMONEDA,
  g.Tasa AS TASA, g.Iva AS IVA, g.Total AS TOTAL, IFNULL(g.Tipo_Prorrateo, '') AS TIPO_PRORRATEO
FROM ProrrateosGastos g LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = g.IdProveedor LEFT JOIN DOCUMENTOS_GASTOS dg ON dg.IDDOCGASTO = g.IdDocGasto
WHERE g.IdProrrateo = @NUMERO AND g.Tipo_Gasto = 'G' ORDER BY g.IdTabla;

-- @proc ruxGetProrrateos K
SELECT g.IdTabla AS IDTABLA, IFNULL(c.Descripcion, '') AS GASTO, IFNULL(v.NOMBRE, '') AS PROVEEDOR,
  IFNULL(dg.DESCRIPCION, '') AS DOCUMENTO, IFNULL(g.NumDoc, '') AS NUMERO, g.Valor AS VALOR, g.IdMoneda AS IDMONEDA,
  g.Tasa AS TASA, g.Iva AS IVA, g.Total AS TOTAL, IFNULL(g.Tipo_Prorrateo, '') AS TIPO_PRORRATEO
FROM ProrrateosGastos g LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = g.IdProveedor LEFT JOIN DOCUMENTOS_GASTOS dg ON dg.IDDOCGASTO = g.IdDocGasto
WHERE g.IdProrrateo = @NUMERO AND g.Tipo_Gasto = 'R' ORDER BY g.IdTabla;

-- One expense for its editor: 'E' a direct one, 'G' a global or reference one.
-- @proc ruxGetProrrateos E
SELECT IFNULL(g.IdProveedor, '') AS IDPROVEEDOR, IFNULL(v.NOMBRE, '') AS PROVEEDOR, g.IdGasto AS IDGASTO,
  IFNULL(c.Descripcion, '') AS GASTO, IFNULL(g.IdDocGasto, 0) AS IDDOCGASTO, IFNULL(dg.DESCRIPCION, '') AS DOCUMENTO,
  IFNULL(g.Serie, '') AS SERIE, IFNULL(g.NumDoc, '') AS NUMERO, g.IdMoneda AS IDMONEDA, IFNULL(m.DESCRIPCION, '') AS MONEDA,
  g.Valor AS VALOR, g.Tasa AS TASA, g.Factor AS FACTOR, g.Iva AS IVA, g.Total AS TOTAL
FROM ProrrateosGastos g LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = g.IdProveedor LEFT JOIN DOCUMENTOS_GASTOS dg ON dg.IDDOCGASTO = g.IdDocGasto
LEFT JOIN Monedas m ON m.IDMONEDA = g.IdMoneda
WHERE g.IdTabla = @IDTABLA AND g.Tipo_Gasto = 'D';

-- @proc ruxGetProrrateos G
SELECT IFNULL(g.IdProveedor, '') AS IDPROVEEDOR, IFNULL(v.NOMBRE, '') AS PROVEEDOR, g.IdGasto AS IDGASTO,
  IFNULL(c.Descripcion, '') AS GASTO, IFNULL(g.IdDocGasto, 0) AS IDDOCGASTO, IFNULL(dg.DESCRIPCION, '') AS DOCUMENTO,
  IFNULL(g.Serie, '') AS SERIE, IFNULL(g.NumDoc, '') AS NUMERO, g.IdMoneda AS IDMONEDA, IFNULL(m.DESCRIPCION, '') AS MONEDA,
  g.Valor AS VALOR, g.Tasa AS TASA, g.Factor AS FACTOR, g.Iva AS IVA, g.Total AS TOTAL,
  IFNULL(g.Tipo_Prorrateo, '') AS TIPO_PRORRATEO
FROM ProrrateosGastos g LEFT JOIN GastosCompra c ON c.IdGasto = g.IdGasto
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = g.IdProveedor LEFT JOIN DOCUMENTOS_GASTOS dg ON dg.IDDOCGASTO = g.IdDocGasto
LEFT JOIN Monedas m ON m.IDMONEDA = g.IdMoneda
WHERE g.IdTabla = @IDTABLA AND g.Tipo_Gasto IN ('G', 'R');

-- The costing documents.
-- @proc ruxGetProrrateos I
SELECT d.IdTabla AS IDTABLA, IFNULL(c.Descripcion, '') AS DESCRIPCION, IFNULL(d.Id1, '') AS ID1,
  IFNULL(d.Id2, '') AS ID2, IFNULL(d.Id3, '') AS ID3, d.Fecha AS FECHA
FROM ProrrateosDocumentos d LEFT JOIN DocumentosCompra c ON c.IdDocumento = d.IdDocumento
WHERE d.IdProrrateo = @NUMERO ORDER BY d.IdTabla;

-- @proc ruxGetProrrateos J
SELECT IFNULL(d.IdDocumento, 0) AS IDDOCUMENTO, IFNULL(c.Descripcion, '') AS DESCRIPCION, IFNULL(d.Id1, '') AS ID1,
  IFNULL(d.Id2, '') AS ID2, IFNULL(d.Id3, '') AS ID3, d.Fecha AS FECHA
FROM ProrrateosDocumentos d LEFT JOIN DocumentosCompra c ON c.IdDocumento = d.IdDocumento
WHERE d.IdTabla = @IDTABLA;

-- The stored rate of a currency pair (@A the apportionment currency) and the
-- factor that turns an amount in @DE into @A; no row when not stored.
-- @proc ruxGetProrrateos L
SELECT Tasa AS TASA, Factor1 AS FACTOR FROM ProrrateosTasas
WHERE IdProrrateo = @NUMERO AND Mon1 = @A AND Mon2 = @DE ORDER BY IdTabla DESC LIMIT 1;

-- The order line behind an apportionment line.
-- @proc ruxGetProrrateos 09
SELECT d.IdArticulo, d.Articulo, d.Presentacion, IFNULL(v.NOMBRE, '') AS Proveedor, IFNULL(o.PRECIO, d.Precio) AS Precio
FROM ProrrateosDet d LEFT JOIN ORDEN_COMPRA_DET o ON o.IDTABLA = d.IdOrigen
LEFT JOIN ORDEN_COMPRA oc ON oc.NUMERO = d.NumeroOrden LEFT JOIN Proveedores v ON v.IDPROVEEDOR = oc.IDPROVEEDOR
WHERE d.IdTabla = @IdTabla;

-- Expenses: written only while the apportionment is in process or pre-costed.
-- @proc ruxSetProrrateos C
INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, IdGasto, IdProveedor, IdDocGasto, Serie, NumDoc, IdMoneda,
  Valor, Tasa, Factor, Iva, Total, IdAfecta)
SELECT @NUMERO, 'D', @IDGASTO, @IDPROVEEDOR, @IDDOCGASTO, IFNULL(@SERIE, ''), IFNULL(@NUMDOC, 0), @IDMONEDA,
  IFNULL(@VALOR, 0), IFNULL(@TASA, 1), IFNULL(@FACTOR, 1), IFNULL(@IVA, 0), IFNULL(@TOTAL, 0), @IDAFECTA
WHERE EXISTS (SELECT 1 FROM Prorrateos WHERE IdProrrateo = @NUMERO AND Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos D
UPDATE ProrrateosGastos SET IdGasto = @IDGASTO, IdProveedor = @IDPROVEEDOR, IdDocGasto = @IDDOCGASTO,
  Serie = IFNULL(@SERIE, ''), NumDoc = IFNULL(@NUMDOC, 0), IdMoneda = @IDMONEDA, Valor = IFNULL(@VALOR, 0),
  Tasa = IFNULL(@TASA, 1), Factor = IFNULL(@FACTOR, 1), Iva = IFNULL(@IVA, 0), Total = IFNULL(@TOTAL, 0),
  IdAfecta = IFNULL(@IDAFECTA, IdAfecta)
WHERE IdTabla = @IDTABLA AND Tipo_Gasto = 'D'
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos F
INSERT INTO ProrrateosGastos (IdProrrateo, Tipo_Gasto, Tipo_Prorrateo, IdGasto, IdProveedor, IdDocGasto, Serie, NumDoc,
  IdMoneda, Valor, Tasa, Factor, Iva, Total)
SELECT @NUMERO, CASE WHEN upper(@TIPO_GASTO) = 'R' THEN 'R' ELSE 'G' END,
  CASE WHEN upper(@TIPO_PRORRATEO) = 'P' THEN 'P' ELSE 'V' END, @IDGASTO, @IDPROVEEDOR, @IDDOCGASTO,
  IFNULL(@SERIE, ''), IFNULL(@NUMDOC, 0), @IDMONEDA, IFNULL(@VALOR, 0), IFNULL(@TASA, 1), IFNULL(@FACTOR, 1),
  IFNULL(@IVA, 0), IFNULL(@TOTAL, 0)
WHERE EXISTS (SELECT 1 FROM Prorrateos WHERE IdProrrateo = @NUMERO AND Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos G
UPDATE ProrrateosGastos SET Tipo_Prorrateo = CASE WHEN upper(@TIPO_PRORRATEO) = 'P' THEN 'P' ELSE 'V' END,
  IdGasto = @IDGASTO, IdProveedor = @IDPROVEEDOR, IdDocGasto = @IDDOCGASTO, Serie = IFNULL(@SERIE, ''),
  NumDoc = IFNULL(@NUMDOC, 0), IdMoneda = @IDMONEDA, Valor = IFNULL(@VALOR, 0), Tasa = IFNULL(@TASA, 1),
  Factor = IFNULL(@FACTOR, 1), Iva = IFNULL(@IVA, 0), Total = IFNULL(@TOTAL, 0)
WHERE IdTabla = @IDTABLA AND Tipo_Gasto IN ('G', 'R')
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos E
DELETE FROM ProrrateosGastos WHERE IdTabla = @IDTABLA
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- Costing documents.
-- @proc ruxSetProrrateos J
INSERT INTO ProrrateosDocumentos (IdProrrateo, IdDocumento, Id1, Id2, Id3, Fecha)
SELECT @NUMERO, @IDDOCUMENTO, IFNULL(@ID1, ''), IFNULL(@ID2, ''), IFNULL(@ID3, ''), @FECHA
WHERE EXISTS (SELECT 1 FROM Prorrateos WHERE IdProrrateo = @NUMERO AND Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos N
UPDATE ProrrateosDocumentos SET IdDocumento = @IDDOCUMENTO, Id1 = IFNULL(@ID1, ''), Id2 = IFNULL(@ID2, ''),
  Id3 = IFNULL(@ID3, ''), Fecha = @FECHA
WHERE IdTabla = @IDTABLA AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- @proc ruxSetProrrateos K
DELETE FROM ProrrateosDocumentos WHERE IdTabla = @IDTABLA
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- The current prices become the suggested and final prices of every price
-- row; the final prices count as set by the user.
-- @proc ruxSetProrrateos 03
UPDATE ProrrateosPrecios SET Precio_S = Precio_A, Precio_F = Precio_A, PrecioFijado = 1, IdUsuario = @IdUsuario,
  Fecha = GETDATE()
WHERE IdProrrateo = @IdProrrateo
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- A new price of the order line behind an apportionment line; the order's
-- log keeps the old and the new price and the user.
-- @proc ruxSetProrrateos 07
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, LOGT)
SELECT d.NumeroOrden, @IdUsuario, 'CAMBIO DE PRECIO EN PRORRATEO ' || d.IdProrrateo || ', ' || d.IdArticulo || ' '
  || IFNULL(d.Presentacion, '') || ': DE ' || IFNULL(o.PRECIO, d.Precio) || ' A ' || @nPrecio
FROM ProrrateosDet d JOIN Prorrateos p ON p.IdProrrateo = d.IdProrrateo
LEFT JOIN ORDEN_COMPRA_DET o ON o.IDTABLA = d.IdOrigen
WHERE d.IdTabla = @IdTabla AND p.Estado IN ('P', 'T') AND IFNULL(@nPrecio, 0) > 0;
UPDATE ORDEN_COMPRA_DET SET PRECIO = @nPrecio
WHERE IFNULL(@nPrecio, 0) > 0 AND IDTABLA = (SELECT d.IdOrigen FROM ProrrateosDet d JOIN Prorrateos p
  ON p.IdProrrateo = d.IdProrrateo WHERE d.IdTabla = @IdTabla AND p.Estado IN ('P', 'T'));
UPDATE ProrrateosDet SET Precio = @nPrecio
WHERE IdTabla = @IdTabla AND IFNULL(@nPrecio, 0) > 0
  AND IdProrrateo IN (SELECT IdProrrateo FROM Prorrateos WHERE Estado IN ('P', 'T'));

-- Follow-up expenses (authorized or paid) of the apportionment's orders whose
-- expense and supplier the apportionment has not got yet; one of them.
-- @proc ruxGetSeguimientos W
SELECT s.IDTABLA AS IdTabla, IFNULL(c.Descripcion, '') AS Gasto, IFNULL(m.DESCRIPCION, s.IDMONEDA) AS Moneda,
  s.VALOR AS Valor
FROM Seguimientos_GD s JOIN ProrrateosOrdenes po ON po.Tipo = 'O' AND po.Numero = s.NUMERO
LEFT JOIN GastosCompra c ON c.IdGasto = s.IDGASTO LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
WHERE po.IdProrrateo = @IdProrrateo AND s.ESTADO IN ('A', 'E')
  AND NOT EXISTS (SELECT 1 FROM ProrrateosGastos g WHERE g.IdProrrateo = po.IdProrrateo AND g.IdGasto = s.IDGASTO
                  AND g.IdProveedor = s.IDPROVEEDOR)
ORDER BY s.IDTABLA;

-- @proc ruxGetSeguimientos Y
SELECT IFNULL(v.NOMBRE, '') AS Proveedor, s.IDPROVEEDOR AS IdProveedor, IFNULL(c.Descripcion, '') AS Gasto,
  s.IDGASTO AS IdGasto, s.IDMONEDA AS IdMoneda, IFNULL(m.DESCRIPCION, '') AS Moneda, s.VALOR AS Valor
FROM Seguimientos_GD s LEFT JOIN Proveedores v ON v.IDPROVEEDOR = s.IDPROVEEDOR
LEFT JOIN GastosCompra c ON c.IdGasto = s.IDGASTO LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
WHERE s.IDTABLA = @IdTabla;
