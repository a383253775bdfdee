-- The expense family: the expense requests of the orders (Seguimientos_GD),
-- their authorization history, the payment forms, the suppliers' codes in
-- the accounting database (PROVEEDORES_CONTA) and the advances paid on the
-- orders; read with ruxGetSeguimientos and written with ruxSetSeguimientos.
-- The follow-up documents of an order (seguimientos_notas.sql) are read and
-- written through the same two procedures.
--
-- States of a request: N new, S asking for authorization, A authorized (in
-- the batch IdAutorizacionGasto), R rejected, E issued (paid); P is a
-- request being changed. Every change of a request leaves a history row.
-- A refusal is answered in the column Error (empty: done).

-- @schema
CREATE TABLE IF NOT EXISTS TiposPagoSG (
  IdTipoPagoSG INTEGER PRIMARY KEY, TipoPagoSG TEXT NOT NULL, TipoManejo TEXT NOT NULL DEFAULT 'Ck',
  Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS Seguimientos_GD (
  IDTABLA INTEGER PRIMARY KEY,
  NUMERO INTEGER NOT NULL,
  IDGASTO INTEGER,
  IDPROVEEDOR TEXT COLLATE NOCASE,
  IDMONEDA TEXT COLLATE NOCASE,
  VALOR REAL NOT NULL DEFAULT 0,
  IdTipoPagoSG INTEGER,
  Nombre TEXT,
  NOTAS TEXT,
  TIPO_GASTO TEXT NOT NULL DEFAULT 'D',
  SERIE TEXT,
  IdUsuario TEXT COLLATE NOCASE,
  FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  ESTADO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
  Solicita TEXT COLLATE NOCASE,
  FechaSolicita TEXT,
  IdAutorizacionGasto INTEGER NOT NULL DEFAULT 0,
  Autoriza TEXT COLLATE NOCASE,
  FechaAutoriza TEXT
);
CREATE INDEX IF NOT EXISTS IX_Seguimientos_GD_NUMERO ON Seguimientos_GD (NUMERO);
CREATE INDEX IF NOT EXISTS IX_Seguimientos_GD_LOTE ON Seguimientos_GD (IdAutorizacionGasto);
-- The history of a request; it stays when the request is deleted.
CREATE TABLE IF NOT EXISTS Seguimientos_GD_Log (
  IdLog INTEGER PRIMARY KEY AUTOINCREMENT, IdTabla INTEGER NOT NULL, Fecha TEXT NOT NULL DEFAULT (GETDATE()),
  IdUsuario TEXT, Razon TEXT NOT NULL, Notas TEXT
);
CREATE INDEX IF NOT EXISTS IX_Seguimientos_GD_Log ON Seguimientos_GD_Log (IdTabla, Fecha);
-- A supplier's code in the accounting database ('' or no row: not linked).
CREATE TABLE IF NOT EXISTS PROVEEDORES_CONTA (
  IDPROVEEDOR TEXT PRIMARY KEY COLLATE NOCASE, CODIGO TEXT NOT NULL DEFAULT ''
);
-- Advances of an order: P scheduled, E issued, C confirmed; issued and
-- confirmed advances are paid.
CREATE TABLE IF NOT EXISTS ORDEN_COMPRA_ANTICIPOS (
  IDTABLA INTEGER PRIMARY KEY AUTOINCREMENT, NUMERO INTEGER NOT NULL, FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  VALOR REAL NOT NULL DEFAULT 0, ESTADO TEXT NOT NULL DEFAULT 'P' COLLATE NOCASE, REFERENCIA TEXT,
  IdUsuario TEXT
);
CREATE INDEX IF NOT EXISTS IX_ORDEN_COMPRA_ANTICIPOS ON ORDEN_COMPRA_ANTICIPOS (NUMERO);

-- @demo
INSERT INTO TiposPagoSG (IdTipoPagoSG, TipoPagoSG, TipoManejo) VALUES
  (1, 'CHEQUE', 'Ck'), (2, 'TRANSFERENCIA BANCARIA', 'Tf'), (3, 'CREDITO', 'Cr'), (4, 'CAJA CHICA', 'Cc');
INSERT INTO PROVEEDORES_CONTA (IDPROVEEDOR, CODIGO) VALUES
  ('P0001', 'PRV001'), ('P0002', 'PRV002'), ('P0003', 'PRV003'), ('P0004', 'PRV004'), ('P0006', 'PRV006'),
  ('P0007', 'PRV007'), ('P0008', 'PRV008');
-- Every other demo supplier is linked to the accounting too (the codes of
-- the demo accounting store), so that an expense requested for any of them
-- can be paid; DISTRIBUIDORA MEXICANA DEL SUR (P0005) is left out and shows
-- the refusal "EL PROVEEDOR NO ESTA RELACIONADO CON LA CONTABILIDAD".
INSERT OR IGNORE INTO PROVEEDORES_CONTA (IDPROVEEDOR, CODIGO)
SELECT IDPROVEEDOR, 'PRV' || substr(IDPROVEEDOR, 3) FROM Proveedores
WHERE IDPROVEEDOR GLOB 'P0[0-9][0-9][0-9]' AND IDPROVEEDOR <> 'P0005';

-- Requests on the first authorized import orders, one per state; the
-- authorized ones in batch 1 (the expense suppliers are the carrier P0008
-- and the orders' own suppliers).
WITH o AS (
  SELECT NUMERO, IDPROVEEDOR, IDMONEDA, FECHA, row_number() OVER (ORDER BY NUMERO) AS k
  FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO = 'A'
),
e(j, estado, gasto, valor, pago) AS (
  VALUES (1, 'N', 1, 1850.00, 1), (2, 'S', 4, 245.50, 2), (3, 'A', 7, 600.00, 1), (4, 'A', 9, 312.25, 2),
         (5, 'R', 8, 95.00, 4), (6, 'E', 10, 480.00, 1)
)
INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, Nombre, NOTAS,
  TIPO_GASTO, SERIE, IdUsuario, FECHA, ESTADO, Solicita, FechaSolicita, IdAutorizacionGasto, Autoriza, FechaAutoriza)
SELECT 10 * o.k + e.j, o.NUMERO, e.gasto, CASE WHEN e.j % 2 = 0 THEN o.IDPROVEEDOR ELSE 'P0008' END,
  CASE WHEN e.j = 5 THEN 'GTQ' ELSE 'USD' END, e.valor + o.k, e.pago,
  CASE WHEN e.j % 2 = 0 THEN (SELECT NOMBRE FROM Proveedores p WHERE p.IDPROVEEDOR = o.IDPROVEEDOR)
       ELSE 'TRANSPORTES Y LOGISTICA MAYA' END,
  'GASTO DE LA ORDEN ' || o.NUMERO, 'D', '', 'ana', datetime(o.FECHA, '+3 days'), e.estado,
  CASE WHEN e.estado <> 'N' THEN 'ana' END,
  CASE WHEN e.estado <> 'N' THEN datetime(o.FECHA, '+3 days', '+2 hours') END,
  CASE WHEN e.estado IN ('A', 'E') THEN CASE WHEN e.estado = 'A' AND o.k = 1 THEN 1 ELSE 1 + o.k END ELSE 0 END,
  CASE WHEN e.estado IN ('A', 'E') THEN 'maria' END,
  CASE WHEN e.estado IN ('A', 'E') THEN datetime(o.FECHA, '+4 days') END
FROM o JOIN e ON e.j <= CASE WHEN o.k = 1 THEN 6 WHEN o.k <= 3 THEN 3 ELSE 0 END;

INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FECHA, IdUsuario, 'SOLICITUD INGRESADA', NOTAS FROM Seguimientos_GD;
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FechaSolicita, Solicita, 'SOLICITUD DE AUTORIZACION', '' FROM Seguimientos_GD WHERE Solicita IS NOT NULL;
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FechaAutoriza, Autoriza, 'AUTORIZADO EN EL LOTE ' || IdAutorizacionGasto, ''
FROM Seguimientos_GD WHERE ESTADO IN ('A', 'E');
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, datetime(FechaSolicita, '+1 days'), 'maria', 'RECHAZADO', 'FALTA LA FACTURA DEL PROVEEDOR'
FROM Seguimientos_GD WHERE ESTADO = 'R';
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, datetime(FechaAutoriza, '+1 days'), 'maria', 'EMITIDO', 'CHEQUE'
FROM Seguimientos_GD WHERE ESTADO = 'E';

-- Advances paid on the first authorized import order, and one still scheduled.
INSERT INTO ORDEN_COMPRA_ANTICIPOS (NUMERO, FECHA, VALOR, ESTADO, REFERENCIA, IdUsuario)
SELECT NUMERO, datetime(FECHA, '+2 days'), v.valor, v.estado, v.ref, 'ana'
FROM (SELECT NUMERO, FECHA FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO = 'A' ORDER BY NUMERO LIMIT 1)
JOIN (SELECT 200.0 AS valor, 'C' AS estado, 'TR-1001' AS ref UNION ALL SELECT 100.0, 'E', 'TR-1002'
      UNION ALL SELECT 500.0, 'P', NULL) v;

-- ---------------------------------------------------------------- reads

-- @proc ruxGetSeguimientos B
SELECT s.IDTABLA, IFNULL(g.Descripcion, '') AS GASTO, IFNULL(p.NOMBRE, '') AS PROVEEDOR,
  IFNULL(m.DESCRIPCION, s.IDMONEDA) AS MONEDA, s.VALOR, s.ESTADO, IFNULL(s.NOTAS, '') AS NOTAS,
  s.IdAutorizacionGasto AS AUTOR
FROM Seguimientos_GD s
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR
LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
WHERE s.NUMERO = @NUMERO
ORDER BY s.IDTABLA;

-- @proc ruxGetSeguimientos 02
SELECT s.ESTADO, s.IDPROVEEDOR, IFNULL(p.NOMBRE, '') AS PROVEEDOR, s.IDGASTO, IFNULL(g.Descripcion, '') AS GASTO,
  s.IDMONEDA, IFNULL(m.DESCRIPCION, '') AS MONEDA, s.VALOR, s.Nombre, s.IdTipoPagoSG,
  IFNULL(t.TipoPagoSG, '') AS TipoPagoSG, s.NOTAS AS Notas
FROM Seguimientos_GD s
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR
LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
LEFT JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG
WHERE s.IDTABLA = @IDTABLA;

-- @proc ruxGetSeguimientos 01
SELECT Fecha, IdUsuario AS IdUSuario, Razon, IFNULL(Notas, '') AS Notas
FROM Seguimientos_GD_Log WHERE IdTabla = @IdTabla ORDER BY Fecha, IdLog;

-- @proc ruxGetSeguimientos F
SELECT TipoPagoSG, IdTipoPagoSG FROM TiposPagoSG WHERE Activo = 1 ORDER BY IdTipoPagoSG;

-- The rows of one authorization batch, for its printed sheet.
-- @proc ruxGetSeguimientos I
SELECT s.IdAutorizacionGasto, o.OC, IFNULL(po.NOMBRE, '') AS PROVEEDOR,
  IFNULL((SELECT d.ARTICULO FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = s.NUMERO ORDER BY d.IDTABLA LIMIT 1), '')
    AS Articulo,
  IFNULL(sg.BL, '') AS BL, IFNULL(sg.CONTENEDOR, '') AS Contenedor, IFNULL(pg.NOMBRE, '') AS GProveedor,
  IFNULL(g.Descripcion, '') AS GASTO, IFNULL(t.TipoPagoSG, '') AS PAGO, IFNULL(s.Nombre, '') AS ANombreDe,
  s.Solicita, s.FechaSolicita, IFNULL(s.NOTAS, '') AS NOTAS, s.VALOR, IFNULL(m.DESCRIPCION, s.IDMONEDA) AS MONEDA,
  s.Autoriza, s.FechaAutoriza, GETDATE() AS REPORTDATE
FROM Seguimientos_GD s
JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO
LEFT JOIN Proveedores po ON po.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO sg ON sg.NUMERO = s.NUMERO
LEFT JOIN Proveedores pg ON pg.IDPROVEEDOR = s.IDPROVEEDOR
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG
LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
WHERE s.IdAutorizacionGasto = @IdAutorizacionGasto AND s.IdAutorizacionGasto <> 0
ORDER BY s.IDTABLA;

-- The import invoice of an order: the least total accepted (the order's
-- total) and the supplier's accounting code; the order number and the
-- accounts; the advances paid on it.
-- @proc ruxGetSeguimientos K
SELECT o.TOTAL AS ValidaValor, IFNULL(c.CODIGO, '') AS Codigo
FROM ORDEN_COMPRA o LEFT JOIN PROVEEDORES_CONTA c ON c.IDPROVEEDOR = o.IDPROVEEDOR
WHERE o.NUMERO = @Numero;

-- @proc ruxGetSeguimientos L
SELECT o.OC,
  IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'CuentaFlete'), '') AS CUENTAFLETE,
  IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'CuentaSeguro'), '') AS CUENTASEGURO,
  IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'CuentaTransito'), '') AS CUENTATRANSITO
FROM ORDEN_COMPRA o WHERE o.NUMERO = @Numero;

-- @proc ruxGetSeguimientos M
SELECT IFNULL((SELECT SUM(a.VALOR) FROM ORDEN_COMPRA_ANTICIPOS a WHERE a.NUMERO = o.NUMERO AND a.ESTADO IN ('E', 'C')),
  0) AS Anticipo
FROM ORDEN_COMPRA o WHERE o.NUMERO = @Numero;

-- ---------------------------------------------------------------- writes

-- A new request, in state N; an id already used or an unknown order is refused.
-- @proc ruxSetSeguimientos C
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @NUMERO) THEN 'LA ORDEN DE COMPRA NO EXISTE'
  WHEN EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IDTABLA) THEN 'EL GASTO ' || @IDTABLA || ' YA EXISTE'
  ELSE '' END AS Error;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT @IDTABLA, @IdUsuario, 'SOLICITUD INGRESADA', @NOTAS
WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @NUMERO)
  AND NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IDTABLA);
INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, Nombre, NOTAS,
  TIPO_GASTO, SERIE, IdUsuario, ESTADO)
SELECT @IDTABLA, @NUMERO, @IDGASTO, @IDPROVEEDOR, @IDMONEDA, IFNULL(@VALOR, 0), @IdTipoPagoSG, @Nombre, @NOTAS,
  IFNULL(@TIPO_GASTO, 'D'), IFNULL(@SERIE, ''), @IdUsuario, 'N'
WHERE EXISTS (SELECT 1 FROM ORDEN_COMPRA WHERE NUMERO = @NUMERO)
  AND NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IDTABLA);

-- A change of a request while it is N or P.
-- @proc ruxSetSeguimientos P
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IDTABLA) THEN 'EL GASTO NO EXISTE'
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IDTABLA AND ESTADO IN ('N', 'P'))
    THEN 'SOLO PUEDE MODIFICAR GASTOS CON STATUS N ó P'
  ELSE '' END AS Error;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT @IDTABLA, @IdUsuario, 'SOLICITUD MODIFICADA', @NOTAS
WHERE EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IDTABLA AND ESTADO IN ('N', 'P'));
UPDATE Seguimientos_GD SET IDGASTO = @IDGASTO, IDPROVEEDOR = @IDPROVEEDOR, IDMONEDA = @IDMONEDA,
  VALOR = IFNULL(@VALOR, 0), IdTipoPagoSG = @IdTipoPagoSG, Nombre = @Nombre, NOTAS = @NOTAS,
  SERIE = IFNULL(@SERIE, ''), ESTADO = 'P'
WHERE IDTABLA = @IDTABLA AND ESTADO IN ('N', 'P');

-- Delete: only a request that is new, being changed or rejected.
-- @proc ruxSetSeguimientos M
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla) THEN 'EL GASTO NO EXISTE'
  WHEN EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'S')
    THEN 'EL GASTO ESTA SOLICITANDO AUTORIZACION, NO PUEDE ELIMINARSE'
  WHEN EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'A')
    THEN 'EL GASTO YA FUE AUTORIZADO, NO PUEDE ELIMINARSE'
  WHEN EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'E')
    THEN 'EL GASTO YA FUE EMITIDO, NO PUEDE ELIMINARSE'
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO IN ('N', 'P', 'R'))
    THEN 'EL GASTO NO PUEDE ELIMINARSE'
  ELSE '' END AS Error;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT @IdTabla, @IdUsuario, 'SOLICITUD ELIMINADA', ''
FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO IN ('N', 'P', 'R');
DELETE FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO IN ('N', 'P', 'R');

-- Ask for authorization: N or R become S; any other state is kept.
-- @proc ruxSetSeguimientos N
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT @IdTabla, @IdUsuario, 'SOLICITUD DE AUTORIZACION', ''
FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO IN ('N', 'R');
UPDATE Seguimientos_GD SET ESTADO = 'S', Solicita = @IdUsuario, FechaSolicita = GETDATE()
WHERE IDTABLA = @IdTabla AND ESTADO IN ('N', 'R');
