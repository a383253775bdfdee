-- Order query family: the purchase-status catalog and the status history of
-- an order, the warehouses each user may receive into, the invoices of the
-- group's central companies that can be imported into an order (B2B) and the
-- invoices of the sister company that the user's warehouses receive
-- (intercompany). The B2B procedure and the status and receipt rules are C++
-- procedures in localserver/ordenes_consulta.cpp.

-- @schema
-- The status catalog (StatusCompra) and the order status history
-- (ORDEN_COMPRA_STATUS) are kept by the follow-up family.

-- The warehouses a user may receive goods into.
CREATE TABLE IF NOT EXISTS UsuariosBodegas (
  IdUsuario TEXT NOT NULL COLLATE NOCASE,
  IdBodega TEXT NOT NULL COLLATE NOCASE,
  PRIMARY KEY (IdUsuario, IdBodega)
);

-- Companies of the group whose invoices to this company may be imported.
CREATE TABLE admB2B (IdEmpresa INTEGER PRIMARY KEY, Empresa TEXT NOT NULL);
-- Their invoices; IdOC and IdBodega record the order and warehouse of the
-- last import in lots.
CREATE TABLE B2BFacturas (
  IdEmpresa INTEGER NOT NULL, Serie TEXT NOT NULL COLLATE NOCASE, Numero INTEGER NOT NULL,
  Fecha TEXT NOT NULL, IdMoneda TEXT NOT NULL COLLATE NOCASE, Total REAL NOT NULL DEFAULT 0,
  IdOC INTEGER, IdBodega TEXT, FechaImporta TEXT,
  PRIMARY KEY (IdEmpresa, Serie, Numero)
);
CREATE TABLE B2BFacturasDet (
  IdLinea INTEGER PRIMARY KEY AUTOINCREMENT,
  IdEmpresa INTEGER NOT NULL, Serie TEXT NOT NULL COLLATE NOCASE, Numero INTEGER NOT NULL,
  IdArticulo TEXT NOT NULL COLLATE NOCASE, IdPresentacion INTEGER NOT NULL,
  Cantidad REAL NOT NULL, Precio_Final REAL NOT NULL, Numero_Lote TEXT
);

-- Invoices of the sister company to our warehouses, keyed by its order
-- (SeriePed, NumeroPed); received once, by a user who may use the warehouse.
CREATE TABLE InterCFacturas (
  SeriePed TEXT NOT NULL COLLATE NOCASE, NumeroPed INTEGER NOT NULL,
  Serie TEXT, Numero INTEGER, Fecha TEXT, FelSerie TEXT, FelNumero TEXT,
  IdBodegaIC TEXT COLLATE NOCASE, Total REAL NOT NULL DEFAULT 0,
  Activa INTEGER NOT NULL DEFAULT 1, Firmada INTEGER NOT NULL DEFAULT 1,
  IdUsuarioIngresa TEXT, FechaIngresa TEXT,
  PRIMARY KEY (SeriePed, NumeroPed)
);
CREATE TABLE InterCFacturasDet (
  IdLinea INTEGER PRIMARY KEY AUTOINCREMENT,
  SeriePed TEXT NOT NULL COLLATE NOCASE, NumeroPed INTEGER NOT NULL,
  IdPresentacion INTEGER, IdArticulo TEXT, Numero_Lote TEXT, Cantidad REAL NOT NULL DEFAULT 0
);

-- The documents attached to an order; the files live in the document store
-- (one folder per order). Deleting a document removes its record only.
CREATE TABLE ORDEN_COMPRA_DOCUMENTOS (
  IdDocumento INTEGER PRIMARY KEY,
  Numero INTEGER NOT NULL,
  Descripcion TEXT NOT NULL,
  NombreArchivo TEXT NOT NULL,
  IdUsuario TEXT COLLATE NOCASE,
  Fecha TEXT NOT NULL DEFAULT (GETDATE()),
  IdUsuarioModifica TEXT, FechaModifica TEXT
);
CREATE INDEX IX_ORDEN_COMPRA_DOCUMENTOS_NUMERO ON ORDEN_COMPRA_DOCUMENTOS (Numero);

-- @demo
INSERT OR IGNORE INTO UsuariosBodegas (IdUsuario, IdBodega) VALUES
  ('ana', '101'), ('ana', '104'), ('ana', '105'), ('luis', '101'), ('luis', '201');

-- Status histories of a few import orders.
INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IDSTATUS, IDUSUARIO, FECHA, OBSERVACIONES)
SELECT o.NUMERO, s.IDSTATUS, 'ana', datetime(o.FECHA, '+' || (s.IDSTATUS * 3) || ' days'),
  'SEGUIMIENTO ' || s.DESCRIPCION || ' DE LA ORDEN ' || o.OC
FROM ORDEN_COMPRA o JOIN StatusCompra s ON s.IDSTATUS <= 1 + (o.NUMERO % 4)
WHERE o.TIPO = 'E' AND o.ESTADO IN ('A', 'F') AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_STATUS h WHERE h.NUMERO = o.NUMERO);

INSERT INTO admB2B (IdEmpresa, Empresa) VALUES (1, 'ORVANTA CENTRAL S.A.'), (2, 'DISTRIBUIDORA ORVANTA EL SALVADOR');
INSERT INTO B2BFacturas (IdEmpresa, Serie, Numero, Fecha, IdMoneda, Total) VALUES
  (1, 'FC', 1501, date('now', 'localtime', '-5 days'), 'GTQ', 0),
  (1, 'FC', 1502, date('now', 'localtime', '-3 days'), 'GTQ', 0),
  (1, 'FC', 1503, date('now', 'localtime', '-2 days'), 'USD', 0),
  (2, 'SV', 88, date('now', 'localtime', '-4 days'), 'USD', 0),
  (2, 'SV', 89, date('now', 'localtime', '-1 days'), 'GTQ', 0);
INSERT INTO B2BFacturasDet (IdEmpresa, Serie, Numero, IdArticulo, IdPresentacion, Cantidad, Precio_Final, Numero_Lote) VALUES
  (1, 'FC', 1501, '10001', 1, 10, 95.5, 'L-1501-A'),
  (1, 'FC', 1501, '10003', 3, 4, 210, 'L-1501-B'),
  (1, 'FC', 1502, '10002', 2, 6, 180.25, 'L-1502-A'),
  (1, 'FC', 1503, '10004', 4, 20, 14.1, 'L-1503-A'),
  (2, 'SV', 88, '10004', 5, 8, 22.9, 'S-88-A'),
  (2, 'SV', 89, '10001', 1, 3, 97, 'S-89-A');
UPDATE B2BFacturas SET Total = (SELECT IFNULL(SUM(d.Cantidad * d.Precio_Final), 0) FROM B2BFacturasDet d
  WHERE d.IdEmpresa = B2BFacturas.IdEmpresa AND d.Serie = B2BFacturas.Serie AND d.Numero = B2BFacturas.Numero);

INSERT INTO InterCFacturas (SeriePed, NumeroPed, Serie, Numero, Fecha, FelSerie, FelNumero, IdBodegaIC, Total, Activa, Firmada) VALUES
  ('PED', 7001, 'FH', 3301, date('now', 'localtime', '-2 days'), 'A1B2C3D4', '1029384756', '101', 0, 1, 1),
  ('PED', 7002, 'FH', 3302, date('now', 'localtime', '-1 days'), 'A1B2C3D4', '1029384757', '105', 0, 1, 1),
  ('PED', 7003, 'FH', 3303, date('now', 'localtime', '-1 days'), 'A1B2C3D4', '1029384758', '201', 0, 1, 1),
  ('PED', 7004, 'FH', 3304, date('now', 'localtime'), NULL, NULL, '101', 0, 1, 0),
  ('PED', 7005, 'FH', 3305, date('now', 'localtime'), 'A1B2C3D4', '1029384760', '104', 0, 1, 1);
INSERT INTO InterCFacturasDet (SeriePed, NumeroPed, IdPresentacion, IdArticulo, Numero_Lote, Cantidad) VALUES
  ('PED', 7001, 1, '10001', 'IC-7001-1', 12), ('PED', 7001, 3, '10003', 'IC-7001-2', 5.5),
  ('PED', 7002, 2, '10002', 'IC-7002-1', 30),
  ('PED', 7003, 4, '10004', 'IC-7003-1', 9),
  ('PED', 7004, 1, '10001', 'IC-7004-1', 1);
UPDATE InterCFacturas SET Total = (SELECT IFNULL(SUM(d.Cantidad * 100), 0) FROM InterCFacturasDet d
  WHERE d.SeriePed = InterCFacturas.SeriePed AND d.NumeroPed = InterCFacturas.NumeroPed);

-- The demo installation keeps its documents in a folder of its data folder.
UPDATE SYSDATA SET XFTP = 'local:documentos', XHTTP = 'docs.orvanta.local/compras';
INSERT OR IGNORE INTO Correlativos (TIPO, CORRELATIVO) VALUES ('DocOc', 1500);
INSERT INTO ORDEN_COMPRA_DOCUMENTOS (IdDocumento, Numero, Descripcion, NombreArchivo, IdUsuario, Fecha)
SELECT d.*, date('now', 'localtime', '-' || (1420 - d.id) || ' days') FROM (
  SELECT 1401 AS id, 1013 AS n, 'FACTURA PROFORMA' AS t, '1401.pdf' AS a, 'ana' AS u
  UNION ALL SELECT 1402, 1013, 'FOTO DEL EMBALAJE', '1402.jpg', 'luis'
  UNION ALL SELECT 1403, 1014, 'CERTIFICADO DE ORIGEN', '1403.pdf', 'ana') d
WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA o WHERE o.NUMERO = d.n);

-- @proc ruxGetOrdenesCompra 16
SELECT IdDocumento, Descripcion, NombreArchivo, IdUsuario AS IdUSuario, Fecha FROM ORDEN_COMPRA_DOCUMENTOS
WHERE Numero = @Numero ORDER BY IdDocumento;

-- @proc ruxGetOrdenesCompra 17
-- May a document with this description be uploaded to the order?
SELECT CASE WHEN trim(IFNULL(@Documento, '')) = '' THEN 'DEBE INGRESAR UNA DESCRIPCION PARA EL DOCUMENTO.'
  WHEN NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @Numero) THEN 'LA ORDEN NO EXISTE.'
  WHEN EXISTS (SELECT 1 FROM ORDEN_COMPRA_DOCUMENTOS WHERE Numero = @Numero AND upper(trim(Descripcion)) = upper(trim(@Documento)))
    THEN 'YA EXISTE UN DOCUMENTO CON ESA DESCRIPCION EN LA ORDEN.'
  ELSE '' END AS Error;

-- @proc ruxGetOrdenesCompra 18
SELECT CASE WHEN trim(IFNULL(@Documento, '')) = '' THEN 'DEBE INGRESAR UNA DESCRIPCION PARA EL DOCUMENTO.'
  WHEN NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_DOCUMENTOS WHERE IdDocumento = @IdDocumento) THEN 'EL DOCUMENTO YA NO EXISTE.'
  WHEN EXISTS (SELECT 1 FROM ORDEN_COMPRA_DOCUMENTOS WHERE Numero = @Numero AND IdDocumento <> @IdDocumento
               AND upper(trim(Descripcion)) = upper(trim(@Documento)))
    THEN 'YA EXISTE UN DOCUMENTO CON ESA DESCRIPCION EN LA ORDEN.'
  ELSE '' END AS Error;

-- @proc ruxGetOrdenesCompra 19
-- The notice goes to the buyer of the order and to the supplier.
SELECT IFNULL((SELECT u.Email FROM Usuarios u WHERE u.IdUsuario = o.IDUSUARIO), '') AS EMail,
  IFNULL((SELECT p.EMAIL FROM Proveedores p WHERE p.IDPROVEEDOR = o.IDPROVEEDOR), '') AS V_EMAIL
FROM (SELECT @Numero AS n) x LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = x.n;

-- @proc ruxSetOrdenesCompra 04
INSERT INTO ORDEN_COMPRA_DOCUMENTOS (IdDocumento, Numero, Descripcion, NombreArchivo, IdUsuario, Fecha)
VALUES (@IdDocumento, @Numero, @Descripcion, @NombreArchivo, @IdUsuario, GETDATE());

-- @proc ruxSetOrdenesCompra 05
UPDATE ORDEN_COMPRA_DOCUMENTOS SET Descripcion = @Descripcion, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
WHERE IdDocumento = @IdDocumento;

-- @proc ruxSetOrdenesCompra 06
DELETE FROM ORDEN_COMPRA_DOCUMENTOS WHERE IdDocumento = @IdDocumento;

-- @proc ruxSetOrdenesCompra 07
INSERT INTO SISTEMA_RUX.WEB_MAIL_QUERYS (TO_MAIL, TO_NAME, SUBJECT, BODY)
SELECT @EMail, '', 'NUEVO DOCUMENTO EN LA ORDEN ' || IFNULL(o.OC, @Numero),
  'Se cargo un nuevo documento a la orden de compra ' || IFNULL(o.OC, @Numero) || '.'
FROM (SELECT @Numero AS n) x LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = x.n WHERE IFNULL(@EMail, '') <> '';

-- @proc ruxSetOrdenesCompra 08
INSERT INTO SISTEMA_RUX.WEB_MAIL_QUERYS (TO_MAIL, TO_NAME, SUBJECT, BODY)
SELECT m.correo, '', 'NUEVO DOCUMENTO EN LA ORDEN ' || IFNULL(o.OC, @Numero),
  'Se cargo el documento ' || @NombreArchivo || ' a la orden de compra ' || IFNULL(o.OC, @Numero) || '.'
FROM (SELECT @EMail AS correo UNION ALL SELECT @VEMail) m
CROSS JOIN (SELECT @Numero AS n) x LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = x.n WHERE IFNULL(m.correo, '') <> '';

-- @proc ruxGetStatusCompra D
SELECT h.OBSERVACIONES, h.FECHA, s.DESCRIPCION, h.IDUSUARIO, s.COLOR
FROM ORDEN_COMPRA_STATUS h JOIN StatusCompra s ON s.IDSTATUS = h.IDSTATUS
WHERE h.NUMERO = @NUMERO ORDER BY h.FECHA, h.IDTABLA;

-- @proc ruxGetStatusCompra C
-- The statuses after the last one recorded, in the catalog's order.
SELECT s.IDSTATUS, s.DESCRIPCION, s.COLOR FROM StatusCompra s
WHERE s.ACTIVO = 1 AND s.VALOR > IFNULL((SELECT c.VALOR FROM ORDEN_COMPRA_STATUS h JOIN StatusCompra c ON c.IDSTATUS = h.IDSTATUS
                                        WHERE h.NUMERO = @NUMERO ORDER BY h.FECHA DESC, h.IDTABLA DESC LIMIT 1), -2147483648)
ORDER BY s.VALOR, s.IDSTATUS;

-- @proc ruxGetBodegas 27
SELECT b.IdBodega, b.Nombre FROM Bodegas b JOIN UsuariosBodegas u ON u.IdBodega = b.IdBodega
WHERE u.IdUsuario = @IdUsuario AND b.Activo = 1 ORDER BY b.IdBodega;

-- @proc ruxGetInterC 01
SELECT f.SeriePed, f.NumeroPed, f.Serie, f.Numero, f.Fecha, f.FelSerie, f.FelNumero, f.IdBodegaIC,
  b.Nombre AS Bodega, f.Total
FROM InterCFacturas f JOIN UsuariosBodegas u ON u.IdBodega = f.IdBodegaIC AND u.IdUsuario = @IdUsuario
LEFT JOIN Bodegas b ON b.IdBodega = f.IdBodegaIC
WHERE f.Activa = 1 AND f.Firmada = 1 AND f.IdUsuarioIngresa IS NULL
ORDER BY f.Fecha, f.SeriePed, f.NumeroPed;

-- @proc ruxGetInterC 02
SELECT d.IdPresentacion, d.IdArticulo, IFNULL(a.Descripcion, '') AS Descripcion, IFNULL(p.Descripcion, '') AS Presentacion,
  IFNULL(pr.NOMBRE, '') AS Proveedor, d.Numero_Lote, d.Cantidad
FROM InterCFacturasDet d LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
LEFT JOIN Presentaciones p ON p.IdPresentacion = d.IdPresentacion
LEFT JOIN Proveedores pr ON pr.IDPROVEEDOR = p.IdProveedor
WHERE d.SeriePed = @Serie AND d.NumeroPed = @Numero ORDER BY d.IdLinea;
