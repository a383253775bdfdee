-- Requisitions family: an agency's purchase requisitions (header and lines),
-- their confirmation with the mail body for purchasing, the buyers who may
-- receive them, and the stock views of a presentation on an agency's own
-- server (batches in stock per warehouse, reservations, goods in transit).
--
-- Rules kept here:
-- "**" (buyer, user, agency) and "*" (state) mean every value in '05'; its
--   dates bound the requisition's start date, both days included.
-- '06' matches the article code, its description or the supplier's name.
-- Lines and notes change only while the requisition is in state P: 'B', 'C',
--   'D' and '02' change nothing otherwise.
-- '03' confirms a requisition in P, stamps the confirmation date and answers
--   the mail body in several rows (number, agency, user, notes, lines); for a
--   requisition in any other state it answers no row.
-- '08' gives the buyer's own address, then the buyer's notification
--   addresses (empty ones left out, each address once).
-- ReqNo is the next number of the document type 'REQ'; '01' (written in C++,
--   localserver/requisiciones.cpp) refuses a number another requisition holds.
-- Transit ('21', ruxGetArt '08') is what is still to come on the lines of the
--   open import orders (type E in state P, S or A): each line's quantity less
--   what was received, lines received in full left out, as the reorder run
--   counts it.

-- @schema
CREATE TABLE REQUISICION_COMPRA (
  Numero INTEGER PRIMARY KEY AUTOINCREMENT,
  Tipo TEXT NOT NULL DEFAULT 'I' COLLATE NOCASE,       -- I import, L local, E export
  ReqNo TEXT,
  IdPais TEXT COLLATE NOCASE,                           -- agency (Agencias.IdAgencia)
  IdComprador TEXT COLLATE NOCASE,                      -- buyer's user id
  IdUsuario TEXT COLLATE NOCASE,                        -- who requested it
  Estado TEXT NOT NULL DEFAULT 'P' COLLATE NOCASE,      -- P in process, C confirmed
  Fecha_Inicio TEXT NOT NULL DEFAULT (GETDATE()),
  Fecha_Envio TEXT,                                     -- confirmation
  Notas TEXT
);
CREATE INDEX IX_REQUISICION_FECHA ON REQUISICION_COMPRA (Fecha_Inicio);
CREATE TABLE REQUISICION_COMPRA_DET (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero INTEGER NOT NULL,
  IdArticulo TEXT COLLATE NOCASE,
  IdPresentacion INTEGER,
  Cantidad REAL NOT NULL DEFAULT 0
);
CREATE INDEX IX_REQUISICION_DET ON REQUISICION_COMPRA_DET (Numero);

-- Buyers (Estado 'A': may receive requisitions) and their notification
-- addresses; the buyer catalog keeps them.
CREATE TABLE IF NOT EXISTS Compradores (
  IdUsuario TEXT PRIMARY KEY COLLATE NOCASE, Estado TEXT NOT NULL DEFAULT 'A' COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS CompradoresNotificaciones (
  IdUsuario TEXT NOT NULL COLLATE NOCASE, EMAIL TEXT NOT NULL COLLATE NOCASE,
  PRIMARY KEY (IdUsuario, EMAIL)
);

-- The stock per warehouse, presentation and batch (posted by the warehouse
-- receipts) with the quantity reserved. The batches themselves (Lotes) are
-- the suppliers family's.
CREATE TABLE IF NOT EXISTS ExistenciasLotes (
  IdBodega TEXT NOT NULL COLLATE NOCASE, IdArticulo TEXT NOT NULL COLLATE NOCASE,
  IdPresentacion INTEGER NOT NULL, IdLote INTEGER NOT NULL,
  Cantidad REAL NOT NULL DEFAULT 0, Reservado REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (IdBodega, IdPresentacion, IdLote)
);
-- Documents that reserve stock of a presentation.
CREATE TABLE IF NOT EXISTS Reservas (
  IdReserva INTEGER PRIMARY KEY AUTOINCREMENT, TIPO TEXT, SERIE TEXT, NUMERO TEXT, FECHA TEXT,
  IDUSUARIO TEXT, IdBodega TEXT COLLATE NOCASE, IdLote INTEGER, IdPresentacion INTEGER NOT NULL,
  CANTIDAD REAL NOT NULL DEFAULT 0, CLIENTE TEXT
);

-- @demo
INSERT OR IGNORE INTO Compradores (IdUsuario, Estado) VALUES ('ana', 'A'), ('luis', 'A'), ('marta', 'I');
INSERT OR IGNORE INTO CompradoresNotificaciones (IdUsuario, EMAIL) VALUES
  ('ana', 'compras@orvanta.com.gt'), ('luis', 'importaciones@orvanta.com.gt');

-- Requisitions of the three types in both states, dated in the current month.
INSERT INTO REQUISICION_COMPRA (Numero, Tipo, ReqNo, IdPais, IdComprador, IdUsuario, Estado, Fecha_Inicio, Fecha_Envio, Notas)
VALUES
  (1, 'I', '301', '01', 'ana', 'luis', 'P', datetime('now', 'localtime', 'start of month', '+8 hours'), NULL,
   'ARROZ PARA LA TEMPORADA'),
  (2, 'L', '302', '02', 'luis', 'ana', 'P', datetime('now', 'localtime', 'start of month', '+9 hours', '+30 minutes'), NULL,
   'REPOSICION DE ACEITE'),
  (3, 'E', '303', '01', 'ana', 'marta', 'C', datetime('now', 'localtime', 'start of month', '+10 hours'),
   datetime('now', 'localtime', 'start of month', '+15 hours', '+5 minutes'), 'ENVIO A EL SALVADOR'),
  (4, 'I', '304', '02', 'luis', 'luis', 'C', datetime('now', 'localtime', 'start of month', '+11 hours'),
   datetime('now', 'localtime', 'start of month', '+16 hours'), NULL),
  (5, 'L', '305', '01', 'luis', 'ana', 'C', datetime('now', 'localtime', 'start of month', '+12 hours'),
   datetime('now', 'localtime', 'start of month', '+17 hours', '+45 minutes'), 'COMPRA LOCAL URGENTE'),
  (6, 'E', '306', '02', 'ana', 'ana', 'P', datetime('now', 'localtime', 'start of month', '+13 hours'), NULL, NULL);
INSERT INTO REQUISICION_COMPRA_DET (Numero, IdArticulo, IdPresentacion, Cantidad) VALUES
  (1, '10001', 1, 120), (1, '10002', 2, 40.5), (2, '10004', 4, 1250.5), (2, '10004', 5, 30),
  (3, '10003', 3, 15), (4, '10001', 1, 200), (5, '10002', 2, 10), (6, '10003', 3, 8);

-- Batches: some without dates.
INSERT OR IGNORE INTO Lotes (IdLote, IdArticulo, Numero_Lote, FECHA_PRODUCCION, FECHA_VENCIMIENTO, CANTIDAD, DUA, FechaDua, VenceDua) VALUES
  (1, '10001', 'L-2401', date('now', '-60 days'), date('now', '+300 days'), 500, 'DUA-1001', date('now', '-50 days'), date('now', '+310 days')),
  (2, '10001', 'L-2402', NULL, NULL, 300, 'DUA-1002', date('now', '-20 days'), date('now', '+340 days')),
  (3, '10002', 'L-2410', date('now', '-30 days'), date('now', '+330 days'), 200, NULL, NULL, NULL),
  (4, '10004', 'SOY-881', date('now', '-90 days'), NULL, 900, 'DUA-2001', date('now', '-80 days'), date('now', '+280 days')),
  (5, '10003', 'HT-050', NULL, date('now', '+120 days'), 150, NULL, NULL, NULL),
  (6, '40003', 'DS-6P-01', date('now', '-120 days'), NULL, 80, 'DUA-3001', date('now', '-110 days'), NULL),
  (7, '40003', 'DS-6P-02', NULL, NULL, 40, NULL, NULL, NULL);

-- @demo OrvantaOne
INSERT INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad, Reservado) VALUES
  ('101', '10001', 1, 1, 350, 20), ('101', '10001', 1, 2, 120, 0), ('102', '10001', 1, 1, 80, 15.5),
  ('105', '10001', 1, 2, 60, 10), ('101', '10002', 2, 3, 140, 12), ('101', '10004', 4, 4, 420, 40),
  ('102', '10004', 4, 4, 210.5, 0), ('101', '10003', 3, 5, 90, 5),
  ('101', '40003', 19, 6, 36, 6), ('105', '40003', 19, 7, 14, 0);
INSERT INTO Reservas (TIPO, SERIE, NUMERO, FECHA, IDUSUARIO, IdBodega, IdLote, IdPresentacion, CANTIDAD, CLIENTE) VALUES
  ('PED', 'A', '15001', date('now', '-2 days'), 'luis', '101', 1, 1, 20, 'SUPERMERCADOS LA TORRE'),
  ('PED', 'A', '15007', date('now', '-1 days'), 'ana', '102', 1, 1, 15.5, NULL),
  ('TRS', 'T', '880', date('now'), 'marta', '105', 2, 1, 10, 'TIENDA O''HIGGINS'),
  ('PED', 'B', '301', date('now', '-3 days'), 'ana', '101', 4, 4, 40, 'DESPENSA FAMILIAR'),
  ('PED', 'A', '15020', date('now'), 'luis', '101', 6, 19, 6, 'FERRETERIA EL MARTILLO');

-- @demo Agencia02
INSERT INTO ExistenciasLotes (IdBodega, IdArticulo, IdPresentacion, IdLote, Cantidad, Reservado) VALUES
  ('106', '10001', 1, 1, 45, 5), ('106', '10001', 1, 2, 30, 0), ('103', '10001', 1, 2, 12, 2),
  ('106', '10004', 4, 4, 75, 10), ('106', '10002', 2, 3, 22, 0),
  ('106', '40003', 19, 6, 9, 3), ('106', '40003', 19, 7, 4, 0);
INSERT INTO Reservas (TIPO, SERIE, NUMERO, FECHA, IDUSUARIO, IdBodega, IdLote, IdPresentacion, CANTIDAD, CLIENTE) VALUES
  ('PED', 'N', '2201', date('now', '-1 days'), 'luis', '106', 1, 1, 5, 'ABARROTERIA COBAN'),
  ('PED', 'N', '2208', date('now'), 'luis', '103', 2, 1, 2, NULL),
  ('PED', 'N', '2215', date('now'), 'ana', '106', 6, 19, 3, NULL);

-- @proc ruxGetRequisicionesCompra 02
SELECT u.IdUsuario, u.Nombre FROM Usuarios u JOIN Compradores c ON c.IdUsuario = u.IdUsuario ORDER BY u.Nombre;

-- @proc ruxGetRequisicionesCompra 03
SELECT IdUsuario, Nombre FROM Usuarios ORDER BY Nombre;

-- @proc ruxGetRequisicionesCompra 04
SELECT IdAgencia, Nombre FROM Agencias ORDER BY Indice, IdAgencia;

-- @proc ruxGetRequisicionesCompra 05
SELECT r.Numero, r.Tipo, r.ReqNo, r.Fecha_Inicio AS Fecha, r.IdPais,
       IFNULL(b.Nombre, r.IdComprador) AS Comprador, r.IdUsuario, r.Estado, r.Fecha_Envio
FROM REQUISICION_COMPRA r LEFT JOIN Usuarios b ON b.IdUsuario = r.IdComprador
WHERE (@IdComprador = '**' OR r.IdComprador = @IdComprador)
  AND (@IdUsuario = '**' OR r.IdUsuario = @IdUsuario)
  AND (@IdPais = '**' OR r.IdPais = @IdPais)
  AND (@Estado = '*' OR r.Estado = @Estado)
  AND date(r.Fecha_Inicio) BETWEEN date(@FInicial) AND date(@Ffinal)
ORDER BY r.Numero;

-- @proc ruxGetRequisicionesCompra 06
SELECT p.IdPresentacion, a.IdArticulo AS IDARTICULO, a.Descripcion AS Articulo, p.Descripcion AS Presentacion,
       IFNULL(v.NOMBRE, '') AS Proveedor
FROM Presentaciones p JOIN Articulos a ON a.IdArticulo = p.IdArticulo
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = p.IdProveedor
WHERE IFNULL(p.Activo, 1) = 1
  AND (a.IdArticulo LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR a.Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%'
       OR IFNULL(v.NOMBRE, '') LIKE '%' || IFNULL(@CONSULTA, '') || '%')
ORDER BY a.Descripcion, p.Descripcion;

-- @proc ruxGetRequisicionesCompra 07
SELECT IFNULL(Notas, '') AS Notas FROM REQUISICION_COMPRA WHERE Numero = @Numero;

-- @proc ruxGetRequisicionesCompra 08
SELECT EMAIL FROM (
  SELECT 1 AS k, u.Email AS EMAIL FROM REQUISICION_COMPRA r JOIN Usuarios u ON u.IdUsuario = r.IdComprador
  WHERE r.Numero = @Numero AND IFNULL(u.Email, '') <> ''
  UNION
  SELECT 2 AS k, n.EMAIL FROM REQUISICION_COMPRA r JOIN CompradoresNotificaciones n ON n.IdUsuario = r.IdComprador
  WHERE r.Numero = @Numero AND n.EMAIL <> ''
    AND n.EMAIL NOT IN (SELECT IFNULL(u.Email, '') FROM Usuarios u WHERE u.IdUsuario = r.IdComprador)
) ORDER BY k, EMAIL;

-- @proc ruxGetRequisicionesCompra B
SELECT r.Fecha_Inicio AS FECHA_INICIO, IFNULL(u.Nombre, r.IdUsuario) AS USUARIO, IFNULL(b.Nombre, r.IdComprador) AS COMPRADOR
FROM REQUISICION_COMPRA r LEFT JOIN Usuarios u ON u.IdUsuario = r.IdUsuario
LEFT JOIN Usuarios b ON b.IdUsuario = r.IdComprador
WHERE r.Numero = @NUMERO;

-- @proc ruxGetRequisicionesCompra C
SELECT d.IdTabla AS IDTABLA, d.IdArticulo AS IDARTICULO, IFNULL(a.Descripcion, '') AS ARTICULO,
       IFNULL(p.Descripcion, '') AS Presentacion, IFNULL(v.NOMBRE, '') AS Proveedor, d.Cantidad AS CANTIDAD
FROM REQUISICION_COMPRA_DET d LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = p.IdProveedor
WHERE d.Numero = @NUMERO ORDER BY d.IdTabla;

-- @proc ruxSetRequisicionesCompra 02
UPDATE REQUISICION_COMPRA SET Notas = @Notas WHERE Numero = @Numero AND Estado = 'P';

-- @proc ruxSetRequisicionesCompra 03
UPDATE REQUISICION_COMPRA SET Estado = 'C', Fecha_Envio = GETDATE() WHERE Numero = @Numero AND Estado = 'P';
SELECT Body FROM (
  SELECT 1 AS k, 0 AS l, 'Requerimiento de Compra No. ' || IFNULL(r.ReqNo, '') || ' (interno ' || r.Numero || ', tipo '
         || r.Tipo || ')' || char(13, 10) AS Body
  FROM REQUISICION_COMPRA r WHERE r.Numero = @Numero AND changes() > 0
  UNION ALL
  SELECT 2, 0, 'Agencia: ' || IFNULL(g.Nombre, IFNULL(r.IdPais, '')) || char(13, 10)
  FROM REQUISICION_COMPRA r LEFT JOIN Agencias g ON g.IdAgencia = r.IdPais WHERE r.Numero = @Numero AND changes() > 0
  UNION ALL
  SELECT 3, 0, 'Solicitado por: ' || IFNULL(u.Nombre, r.IdUsuario) || char(13, 10)
  FROM REQUISICION_COMPRA r LEFT JOIN Usuarios u ON u.IdUsuario = r.IdUsuario WHERE r.Numero = @Numero AND changes() > 0
  UNION ALL
  SELECT 4, 0, 'Notas: ' || r.Notas || char(13, 10)
  FROM REQUISICION_COMPRA r WHERE r.Numero = @Numero AND IFNULL(r.Notas, '') <> '' AND changes() > 0
  UNION ALL
  SELECT 5, d.IdTabla, d.IdArticulo || ' ' || IFNULL(a.Descripcion, '') || ' - ' || IFNULL(p.Descripcion, '') || ': '
         || printf('%.2f', d.Cantidad) || char(13, 10)
  FROM REQUISICION_COMPRA_DET d LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
  LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion WHERE d.Numero = @Numero AND changes() > 0
) ORDER BY k, l;

-- @proc ruxSetRequisicionesCompra B
INSERT INTO REQUISICION_COMPRA_DET (Numero, IdArticulo, IdPresentacion, Cantidad)
SELECT Numero, @IDARTICULO, @IDPRESENTACION, @CANTIDAD FROM REQUISICION_COMPRA WHERE Numero = @NUMERO AND Estado = 'P';

-- @proc ruxSetRequisicionesCompra C
UPDATE REQUISICION_COMPRA_DET SET Cantidad = @CANTIDAD
WHERE IdTabla = @IDTABLA AND Numero IN (SELECT Numero FROM REQUISICION_COMPRA WHERE Estado = 'P');

-- @proc ruxSetRequisicionesCompra D
DELETE FROM REQUISICION_COMPRA_DET
WHERE IdTabla = @IDTABLA AND Numero IN (SELECT Numero FROM REQUISICION_COMPRA WHERE Estado = 'P');

-- @proc ruxSetCompradores C
SELECT u.Nombre, u.IdUsuario FROM Usuarios u JOIN Compradores c ON c.IdUsuario = u.IdUsuario
WHERE c.Estado = 'A' ORDER BY u.Nombre;

-- @proc ruxGetLotes I
SELECT e.IdBodega, IFNULL(b.Nombre, e.IdBodega) AS Nombre, e.IdLote, l.Numero_Lote, l.FECHA_PRODUCCION, l.FECHA_VENCIMIENTO,
       e.Reservado, e.Cantidad - e.Reservado AS Disponible, l.DUA, l.FechaDua AS Fecha, l.VenceDua AS Vence
FROM ExistenciasLotes e JOIN Lotes l ON l.IdLote = e.IdLote
LEFT JOIN Bodegas b ON b.IdBodega = e.IdBodega
WHERE e.IdPresentacion = @IDPRESENTACION AND e.IdArticulo = @IDARTICULO AND e.Cantidad <> 0
ORDER BY e.IdBodega, l.Numero_Lote;

-- @proc ruxGetArticulos 21
SELECT IFNULL(SUM(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)), 0) AS TRANSITO
FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
WHERE d.IDPRESENTACION = @IDPRESENTACION AND o.TIPO = 'E' AND o.ESTADO IN ('P', 'S', 'A')
  AND d.CANTIDAD > IFNULL(d.CANTIDAD_RECIBIDA, 0);

-- @proc ruxGetReservas
SELECT r.TIPO, r.SERIE, r.NUMERO, r.FECHA, r.IDUSUARIO, IFNULL(b.Nombre, r.IdBodega) AS BODEGA,
       IFNULL(l.Numero_Lote, '') AS LOTE, r.CANTIDAD, IFNULL(p.Descripcion, '') AS PRESENTACION, r.CLIENTE
FROM Reservas r LEFT JOIN Bodegas b ON b.IdBodega = r.IdBodega
LEFT JOIN Lotes l ON l.IdLote = r.IdLote
LEFT JOIN Presentaciones p ON p.IdPresentacion = r.IdPresentacion
WHERE r.IdPresentacion = @IDPRESENTACION ORDER BY r.FECHA, r.IdReserva;

-- @proc ruxGetArt 08
SELECT o.OC, o.FECHA AS Fecha, o.FDP, o.FENTREGA AS FDA, IFNULL(v.NOMBRE, '') AS Proveedor,
       IFNULL(d.PRESENTACION, '') AS Presentacion, d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0) AS Cantidad,
       (d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)) * IFNULL(p.Kilos, 0) AS Kilos,
       o.ESTADO AS Estatus, '0' AS PPagado, IFNULL(t.DESCRIPCION, '') AS TerminoDePago, '' AS NotasEstatus,
       IFNULL(o.NINTERNA, '') AS NotasInternas
FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO
LEFT JOIN Proveedores v ON v.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IDPRESENTACION
LEFT JOIN TPCompra t ON t.IdTP = o.IDTP
WHERE d.IDPRESENTACION = @IdPresentacion AND o.TIPO = 'E' AND o.ESTADO IN ('P', 'S', 'A')
  AND d.CANTIDAD > IFNULL(d.CANTIDAD_RECIBIDA, 0)
ORDER BY o.FECHA, o.OC;
