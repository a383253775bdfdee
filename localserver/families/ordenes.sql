-- Purchase-order family: order types, operation years, the order header
-- ORDEN_COMPRA, its lines ORDEN_COMPRA_DET, its change log, the transfers to
-- QMT, and the order list's procedures. The state changes (option 'I'), the
-- creation of a header (option 'O') and the transfer are C++ procedures in
-- localserver/ordenes.cpp. Agencies (Agencias), suppliers (Proveedores) and
-- currencies (Monedas) are core tables.

-- @schema
-- Order types. SELECTABLE = 1: offered when a new order is created.
CREATE TABLE TIPOSOC (
  IDTIPOOC TEXT PRIMARY KEY COLLATE NOCASE,
  TIPOOC TEXT NOT NULL,
  SELECTABLE INTEGER DEFAULT 1
);

-- Operation years a new order may be booked to; DEFECTO = 1 is offered first.
CREATE TABLE Anos (IDANO INTEGER PRIMARY KEY, DEFECTO INTEGER DEFAULT 0, ACTIVO INTEGER DEFAULT 1);

-- The order header. NUMERO is the internal number every call sends; OC the
-- document number users know. ESTADO: I incomplete, P in process, S
-- authorization requested, A authorized, D denied, N annulled, F finished
-- (received), H in history. TOTAL is kept by the triggers on the lines.
CREATE TABLE ORDEN_COMPRA (
  NUMERO INTEGER PRIMARY KEY AUTOINCREMENT,
  OC TEXT NOT NULL COLLATE NOCASE,
  FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  ESTADO TEXT NOT NULL DEFAULT 'P' COLLATE NOCASE,
  TIPO TEXT NOT NULL DEFAULT 'L' COLLATE NOCASE,
  IDPROVEEDOR TEXT COLLATE NOCASE,
  IDUSUARIO TEXT COLLATE NOCASE,
  IDAGENCIA TEXT COLLATE NOCASE,
  IDANO INTEGER,
  IDTC INTEGER,                       -- purchase term ("Tipo de Precio")
  IDTP INTEGER,                       -- payment term
  DESTINO TEXT,                       -- covered destination
  IDPAIS TEXT COLLATE NOCASE,         -- country of origin
  IDMONEDA TEXT COLLATE NOCASE,
  INVOICE TEXT,                       -- supplier's invoice or quotation
  TIPOCONTENEDOR INTEGER DEFAULT 0,   -- 0 none, 1 full container, 2 consolidated
  IVA TEXT DEFAULT 'N',               -- S: prices include sales tax (local orders)
  NINTERNA TEXT,                      -- internal notes
  NPROVEEDOR TEXT,                    -- notes to the supplier
  IDPAF INTEGER,                      -- destination port, airport or border
  DIAS_LIBRES INTEGER DEFAULT 0,      -- free days of demurrage
  FDP TEXT,                           -- projected date
  ETAR TEXT,                          -- required ETA
  FENTREGA TEXT,                      -- delivery date
  IDTV INTEGER,                       -- sale type
  SOLICITA TEXT,                      -- who requested the authorization
  FECHA_ENVIO TEXT,                   -- when
  USUARIO_AUTORIZA TEXT,              -- who authorized or denied
  FECHA_AUTORIZA TEXT,
  LIBERADA TEXT DEFAULT 'N',          -- S: released for receipt into the warehouse
  USUARIO_LIBERA TEXT,
  FECHA_LIBERA TEXT,
  IDUSUARIOMODIFICA TEXT,
  FECHAMODIFICA TEXT,
  TOTAL REAL NOT NULL DEFAULT 0       -- sum of quantity x price of the lines
);
CREATE INDEX IX_ORDEN_COMPRA_ESTADO ON ORDEN_COMPRA (ESTADO, TIPO, FECHA);
CREATE INDEX IX_ORDEN_COMPRA_PROV ON ORDEN_COMPRA (IDPROVEEDOR);
CREATE INDEX IX_ORDEN_COMPRA_FECHA ON ORDEN_COMPRA (FECHA);

-- The lines of an order. The line keeps the article's description and
-- presentation as ordered (ARTICULO, PRESENTACION) beside the catalog ids;
-- CPROV and DPROV are the supplier's own code and description; IDARANCEL and
-- PARTIDA the tariff heading.
CREATE TABLE ORDEN_COMPRA_DET (
  IDTABLA INTEGER PRIMARY KEY AUTOINCREMENT,
  NUMERO INTEGER NOT NULL,
  IDARTICULO TEXT COLLATE NOCASE,
  IDPRESENTACION INTEGER,
  ARTICULO TEXT,
  PRESENTACION TEXT,
  CPROV TEXT,
  DPROV TEXT,
  CANTIDAD REAL NOT NULL DEFAULT 0,
  PRECIO REAL NOT NULL DEFAULT 0,
  IDARANCEL INTEGER DEFAULT 0,
  PARTIDA TEXT,
  IDUSUARIO TEXT,
  FECHA TEXT DEFAULT (GETDATE()),
  CANTIDAD_RECIBIDA REAL          -- posted by the warehouse receipts; NULL until received
);
CREATE INDEX IX_ORDEN_COMPRA_DET_NUMERO ON ORDEN_COMPRA_DET (NUMERO);

CREATE TRIGGER TR_OCDET_INS AFTER INSERT ON ORDEN_COMPRA_DET BEGIN
  UPDATE ORDEN_COMPRA SET TOTAL = (SELECT IFNULL(SUM(CANTIDAD * PRECIO), 0) FROM ORDEN_COMPRA_DET WHERE NUMERO = NEW.NUMERO)
   WHERE NUMERO = NEW.NUMERO;
END;
CREATE TRIGGER TR_OCDET_UPD AFTER UPDATE ON ORDEN_COMPRA_DET BEGIN
  UPDATE ORDEN_COMPRA SET TOTAL = (SELECT IFNULL(SUM(CANTIDAD * PRECIO), 0) FROM ORDEN_COMPRA_DET WHERE NUMERO = NEW.NUMERO)
   WHERE NUMERO IN (NEW.NUMERO, OLD.NUMERO);
END;
CREATE TRIGGER TR_OCDET_DEL AFTER DELETE ON ORDEN_COMPRA_DET BEGIN
  UPDATE ORDEN_COMPRA SET TOTAL = (SELECT IFNULL(SUM(CANTIDAD * PRECIO), 0) FROM ORDEN_COMPRA_DET WHERE NUMERO = OLD.NUMERO)
   WHERE NUMERO = OLD.NUMERO;
END;

-- Every event of an order: creation, state changes, header changes (with
-- the reason given), transfers. Kept when the order itself is deleted.
CREATE TABLE ORDEN_COMPRA_LOG (
  IDLOG INTEGER PRIMARY KEY AUTOINCREMENT,
  NUMERO INTEGER NOT NULL,
  IDUSUARIO TEXT,
  FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  LOGT TEXT
);
CREATE INDEX IX_ORDEN_COMPRA_LOG_NUMERO ON ORDEN_COMPRA_LOG (NUMERO);

-- Orders transferred to the destination QMT.
CREATE TABLE ORDEN_COMPRA_TRASLADOS (
  IDTRASLADO INTEGER PRIMARY KEY AUTOINCREMENT,
  NUMERO INTEGER NOT NULL,
  DESTINO TEXT NOT NULL DEFAULT 'QMT',
  IDUSUARIO TEXT,
  FECHA TEXT NOT NULL DEFAULT (GETDATE())
);


-- @demo
INSERT INTO TIPOSOC VALUES ('C', 'Consumo', 1), ('E', 'Importacion', 1), ('I', 'Interna', 1),
  ('L', 'Local', 1), ('X', 'Intercompany', 0);
INSERT INTO Anos (IDANO, DEFECTO, ACTIVO)
  SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 1, 1
  UNION ALL SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - 1, 0, 1
  UNION ALL SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) + 1, 0, 1;

-- Demo orders, made the same on every server: 84 orders over the last five
-- months of seven suppliers, in every type and state, most of the central
-- agency and every fourth of agency 02. The first twelve are of this month.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 84),
d AS (
  SELECT i,
    -- suppliers: locals P0001, P0002, P0006; abroad P0003, P0004, P0005, P0007
    CASE WHEN i <= 12 THEN substr('P0001P0002P0006', 1 + ((i - 1) % 3) * 5, 5)
         ELSE substr('P0001P0003P0002P0004P0006P0005P0007', 1 + (i % 7) * 5, 5) END AS prov,
    CASE WHEN i <= 6 THEN 'I' WHEN i <= 12 THEN 'P'
         ELSE substr('PSAIADNFHPSAFHDNPAS', 1 + (i % 19), 1) END AS estado,
    CASE WHEN i <= 12 THEN i % CAST(strftime('%d', 'now', 'localtime') AS INTEGER)
         ELSE 3 + (i * 37) % 150 END AS dias,
    CASE WHEN i % 4 = 0 THEN '02' ELSE '01' END AS agencia
  FROM n
),
o AS (
  SELECT d.*, p.IdMoneda AS moneda, p.IdPais AS pais,
    CASE WHEN p.IdPais <> 'GT' THEN 'E'
         ELSE substr('LLLCLILLC', 1 + (d.i % 9), 1) END AS tipo,
    datetime('now', 'localtime', 'start of day', '-' || d.dias || ' days', '+' || (8 + d.i % 9) || ' hours',
             '+' || ((d.i * 13) % 60) || ' minutes') AS fecha
  FROM d JOIN Proveedores p ON p.IDPROVEEDOR = d.prov
)
INSERT INTO ORDEN_COMPRA (NUMERO, OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDANO, IDTC, IDTP,
  DESTINO, IDPAIS, IDMONEDA, INVOICE, TIPOCONTENEDOR, IVA, NINTERNA, NPROVEEDOR, DIAS_LIBRES, FENTREGA,
  SOLICITA, FECHA_ENVIO, USUARIO_AUTORIZA, FECHA_AUTORIZA, IDUSUARIOMODIFICA, FECHAMODIFICA)
SELECT 1000 + i, agencia || '-' || (2400 + i), fecha, estado, tipo, prov,
  trim(substr('ana  luis ana  maria', 1 + (i % 4) * 5, 5)), agencia, CAST(strftime('%Y', fecha) AS INTEGER),
  CASE WHEN estado = 'I' THEN NULL WHEN tipo = 'E' THEN substr('0406050104', 1 + (i % 5) * 2, 2) + 0 ELSE 10 END,
  CASE WHEN estado = 'I' THEN NULL WHEN tipo = 'E' THEN 5 + i % 4 ELSE 1 + i % 4 END,
  CASE WHEN tipo = 'E' THEN 'PUERTO SANTO TOMAS DE CASTILLA' ELSE 'BODEGA CENTRAL ZONA 12' END,
  pais, moneda,
  CASE WHEN i % 3 = 0 THEN 'COT-' || (7100 + i) ELSE 'FAC-' || (5200 + i * 7) END,
  CASE WHEN tipo = 'E' THEN 1 + i % 2 ELSE 0 END,
  CASE WHEN tipo = 'L' AND i % 2 = 0 THEN 'S' ELSE 'N' END,
  CASE WHEN i % 5 = 0 THEN 'COORDINAR ENTREGA CON BODEGA' END,
  CASE WHEN tipo = 'E' THEN 'FAVOR ENVIAR DOCUMENTOS ORIGINALES POR COURIER' END,
  CASE WHEN tipo = 'E' THEN 14 ELSE 0 END,
  date(fecha, '+' || CASE WHEN tipo = 'E' THEN 45 ELSE 8 END || ' days'),
  CASE WHEN estado IN ('S', 'A', 'D', 'F', 'H') THEN 'ana' END,
  CASE WHEN estado IN ('S', 'A', 'D', 'F', 'H') THEN datetime(fecha, '+1 days') END,
  CASE WHEN estado IN ('A', 'D', 'F', 'H') THEN 'maria' END,
  CASE WHEN estado IN ('A', 'D', 'F', 'H') THEN datetime(fecha, '+2 days') END,
  CASE WHEN estado <> 'I' THEN 'ana' END,
  CASE WHEN estado <> 'I' THEN datetime(fecha, '+1 hours') END
FROM o;

-- Their lines: one to five presentations of the order's supplier from the
-- article catalog (the incomplete orders have none yet).
WITH pr AS (
  SELECT p.IdPresentacion, p.IdArticulo, a.Descripcion AS Articulo, p.Descripcion AS Presentacion, p.IdProveedor,
    p.CodigoProveedor, p.DescripcionProveedor, p.UltimoPrecio, p.IdArancel, r.Partida,
    row_number() OVER (PARTITION BY p.IdProveedor ORDER BY p.IdPresentacion) - 1 AS n,
    count(*) OVER (PARTITION BY p.IdProveedor) AS total
  FROM Presentaciones p JOIN Articulos a ON a.IdArticulo = p.IdArticulo
  LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel
)
INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CPROV, DPROV, CANTIDAD,
  PRECIO, IDARANCEL, PARTIDA, IDUSUARIO, FECHA)
SELECT o.NUMERO, pr.IdArticulo, pr.IdPresentacion, pr.Articulo, pr.Presentacion, pr.CodigoProveedor,
  pr.DescripcionProveedor, (10 + ((o.NUMERO * 7 + pr.n * 11) % 40)) * 25, pr.UltimoPrecio, pr.IdArancel, pr.Partida,
  o.IDUSUARIO, o.FECHA
FROM ORDEN_COMPRA o JOIN pr ON pr.IdProveedor = o.IDPROVEEDOR
WHERE o.ESTADO <> 'I' AND ((pr.n - o.NUMERO) % pr.total + pr.total) % pr.total < 1 + (o.NUMERO % 5)
ORDER BY o.NUMERO, pr.n;

-- Their history in the log.
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT NUMERO, IDUSUARIO, FECHA, 'CREACION DE LA ORDEN ' || OC FROM ORDEN_COMPRA;
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT NUMERO, SOLICITA, FECHA_ENVIO, 'SOLICITUD DE AUTORIZACION (P -> S)' FROM ORDEN_COMPRA WHERE SOLICITA IS NOT NULL;
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT NUMERO, USUARIO_AUTORIZA, FECHA_AUTORIZA,
  CASE WHEN ESTADO = 'D' THEN 'ORDEN DENEGADA (S -> D)' ELSE 'ORDEN AUTORIZADA (S -> A)' END
FROM ORDEN_COMPRA WHERE USUARIO_AUTORIZA IS NOT NULL;
UPDATE Correlativos SET CORRELATIVO = 2500 WHERE TIPO = 'OC';

-- An import order of this month priced in quetzales (the first currency of
-- every currency list): a plastics maker of El Salvador, in process.
INSERT INTO ORDEN_COMPRA (NUMERO, OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDANO, IDTC, IDTP,
  DESTINO, IDPAIS, IDMONEDA, INVOICE, TIPOCONTENEDOR, IVA, NINTERNA, DIAS_LIBRES, FENTREGA, IDUSUARIOMODIFICA,
  FECHAMODIFICA)
SELECT 1090, '01-2490', datetime('now', 'localtime', 'start of day', '+7 hours', '+30 minutes'), 'P', 'E', 'P0014', 'ana',
  '01', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 8, 2, 'FRONTERA PEDRO DE ALVARADO', 'SV',
  'GTQ', 'COT-SV-0412', 2, 'N', 'PRECIOS EN QUETZALES SEGUN COTIZACION', 7,
  date('now', 'localtime', '+20 days'), 'ana', datetime('now', 'localtime', 'start of day', '+8 hours')
WHERE EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = 'P0014');
INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION, CANTIDAD, PRECIO, IDARANCEL,
  PARTIDA, IDUSUARIO, FECHA)
SELECT o.NUMERO, p.IdArticulo, p.IdPresentacion, a.Descripcion, p.Descripcion, 60, 1380, p.IdArancel, r.Partida, 'ana', o.FECHA
FROM ORDEN_COMPRA o JOIN Presentaciones p ON p.IdPresentacion = 21
JOIN Articulos a ON a.IdArticulo = p.IdArticulo LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel
WHERE o.NUMERO = 1090;
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT NUMERO, IDUSUARIO, FECHA, 'CREACION DE LA ORDEN ' || OC FROM ORDEN_COMPRA WHERE NUMERO = 1090;

-- @demo Agencia02
-- The agency's own server keeps only the orders of agency 02. Some of them
-- have already been received into its warehouse (state F here while the
-- central installation still sees them authorized): the agency vetoes any
-- change of those from the central installation.
DELETE FROM ORDEN_COMPRA_DET WHERE NUMERO IN (SELECT NUMERO FROM ORDEN_COMPRA WHERE IDAGENCIA <> '02');
DELETE FROM ORDEN_COMPRA_LOG WHERE NUMERO IN (SELECT NUMERO FROM ORDEN_COMPRA WHERE IDAGENCIA <> '02');
DELETE FROM ORDEN_COMPRA WHERE IDAGENCIA <> '02';
INSERT INTO ORDEN_COMPRA_LOG (NUMERO, IDUSUARIO, FECHA, LOGT)
SELECT NUMERO, 'bodega02', datetime(FECHA, '+20 days'), 'INGRESO A BODEGA AGENCIA NORTE (A -> F)'
FROM ORDEN_COMPRA WHERE ESTADO = 'A';
UPDATE ORDEN_COMPRA SET ESTADO = 'F' WHERE ESTADO = 'A';

-- @proc ruxGetOrdenesCompra A
-- The dates are a half-open range on FECHA itself, from the first day to
-- the day after the last (an open end reaches every order), so that the
-- index on FECHA serves a month's search.
SELECT o.NUMERO, o.OC, p.NOMBRE, o.FECHA, o.ESTADO, o.IDUSUARIO,
  CASE WHEN o.USUARIO_AUTORIZA IS NULL THEN '' ELSE o.USUARIO_AUTORIZA || ' ' || substr(o.FECHA_AUTORIZA, 1, 10) END
    AS AUTORIZACIONES
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE (IFNULL(@NOMPROV, '') = '' OR instr(upper(IFNULL(p.NOMBRE, '')), upper(@NOMPROV)) > 0
       OR instr(upper(o.OC), upper(@NOMPROV)) > 0 OR upper(o.IDPROVEEDOR) = upper(@NOMPROV))
  AND (IFNULL(@ESTADO, 'T') IN ('T', '') OR o.ESTADO = @ESTADO)
  AND o.FECHA >= IFNULL(date(@FDel), '')
  AND o.FECHA < IFNULL(date(@FAl, '+1 day'), '~')
  AND (IFNULL(@TIPO, '') = '' OR o.TIPO = @TIPO)
ORDER BY o.NUMERO DESC;

-- @proc ruxGetOrdenesCompra 32
-- The same search at installation 23, limited to the orders of the user.
SELECT o.NUMERO, o.OC, p.NOMBRE, o.FECHA, o.ESTADO, o.IDUSUARIO,
  CASE WHEN o.USUARIO_AUTORIZA IS NULL THEN '' ELSE o.USUARIO_AUTORIZA || ' ' || substr(o.FECHA_AUTORIZA, 1, 10) END
    AS AUTORIZACIONES
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE (IFNULL(@NOMPROV, '') = '' OR instr(upper(IFNULL(p.NOMBRE, '')), upper(@NOMPROV)) > 0
       OR instr(upper(o.OC), upper(@NOMPROV)) > 0 OR upper(o.IDPROVEEDOR) = upper(@NOMPROV))
  AND (IFNULL(@ESTADO, 'T') IN ('T', '') OR o.ESTADO = @ESTADO)
  AND (@FDel IS NULL OR date(o.FECHA) >= @FDel)
  AND (@FAl IS NULL OR date(o.FECHA) <= @FAl)
  AND (IFNULL(@TIPO, '') = '' OR o.TIPO = @TIPO)
  AND o.IDUSUARIO = @IdUsuario
ORDER BY o.NUMERO DESC;

-- @proc ruxGetOrdenesCompra Y
-- Content search: orders with a line whose article code or description, or
-- the supplier's code or description of it, holds the text.
SELECT o.NUMERO, o.OC, p.NOMBRE, o.FECHA, o.ESTADO, o.IDUSUARIO,
  CASE WHEN o.USUARIO_AUTORIZA IS NULL THEN '' ELSE o.USUARIO_AUTORIZA || ' ' || substr(o.FECHA_AUTORIZA, 1, 10) END
    AS AUTORIZACIONES
FROM ORDEN_COMPRA o LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
WHERE (IFNULL(@ESTADO, 'T') IN ('T', '') OR o.ESTADO = @ESTADO)
  AND EXISTS (SELECT 1 FROM ORDEN_COMPRA_DET l WHERE l.NUMERO = o.NUMERO
              AND (instr(upper(IFNULL(l.IDARTICULO, '')), upper(IFNULL(@NOMPROV, ''))) > 0
                OR instr(upper(IFNULL(l.ARTICULO, '')), upper(IFNULL(@NOMPROV, ''))) > 0
                OR instr(upper(IFNULL(l.CPROV, '')), upper(IFNULL(@NOMPROV, ''))) > 0
                OR instr(upper(IFNULL(l.DPROV, '')), upper(IFNULL(@NOMPROV, ''))) > 0))
ORDER BY o.NUMERO DESC;

-- @proc ruxGetOrdenesCompra C
SELECT NUMERO AS Numero, CANTIDAD AS Cantidad, IDARTICULO AS IdArticulo, ARTICULO AS Articulo,
  PRESENTACION AS Presentacion
FROM ORDEN_COMPRA_DET WHERE NUMERO = @NUMERO ORDER BY IDTABLA;

-- @proc ruxGetOrdenesCompra G
-- Whether and how an order may be opened: 1 refused (ERRDESC says why); 2 the
-- header is incomplete and must be made anew; 0 the editor opens it.
SELECT CASE WHEN o.NUMERO IS NULL THEN 1 WHEN o.ESTADO = 'F' THEN 1 WHEN o.ESTADO = 'I' THEN 2 ELSE 0 END AS ERROR,
  CASE WHEN o.NUMERO IS NULL THEN 'LA ORDEN NO EXISTE.'
       WHEN o.ESTADO = 'F' THEN 'LA ORDEN ' || o.OC || ' ESTA FINALIZADA (INGRESADA A BODEGA); NO SE PUEDE MODIFICAR.'
       WHEN o.ESTADO = 'I' THEN 'LA ORDEN ' || o.OC || ' ESTA INCOMPLETA; INGRESE LOS DATOS DE LA ORDEN.'
       ELSE '' END AS ERRDESC
FROM (SELECT 1) x LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = @NUMERO;

-- @proc ruxGetOrdenesCompra H
SELECT IDUSUARIO, FECHA, LOGT FROM ORDEN_COMPRA_LOG WHERE NUMERO = @NUMERO ORDER BY FECHA, IDLOG;

-- @proc ruxGetOrdenesCompra 36
SELECT o.IDAGENCIA AS IdAgencia, a.IP1 AS IP1
FROM ORDEN_COMPRA o JOIN Agencias a ON a.IdAgencia = o.IDAGENCIA
WHERE o.NUMERO = @NUMERO;

-- @proc ruxGetOrdenesCompra 37
-- Asked on the server of the order's own agency: an order that this agency
-- has already received into its warehouse may not change from elsewhere.
SELECT IFNULL((SELECT 'LA ORDEN ' || o.OC || ' YA FUE INGRESADA A BODEGA EN '
                      || IFNULL((SELECT a.Nombre FROM Agencias a WHERE a.IdAgencia = o.IDAGENCIA), 'LA AGENCIA')
                      || '; NO SE PUEDE CAMBIAR SU ESTADO.'
               FROM ORDEN_COMPRA o WHERE o.NUMERO = @NUMERO AND o.ESTADO = 'F'), '') AS Error;

-- @proc ruxGetAgencias A
SELECT IdAgencia AS IDAGENCIA, Nombre AS NOMBRE, (SELECT IdAgencia FROM SYSDATA LIMIT 1) AS AGC
FROM Agencias WHERE IFNULL(Activa, 1) = 1 ORDER BY Indice, IdAgencia;

-- @proc ruxGetAgencias B
SELECT IDANO FROM Anos WHERE IFNULL(ACTIVO, 1) = 1 ORDER BY DEFECTO DESC, IDANO DESC;

