-- The advances of purchase orders: the payment schedule of an order's
-- advance (ORDEN_COMPRA_ANTICIPOS_PROG: dated amounts with instructions, the
-- supplier's bank line to credit, the company account to debit and the
-- reference of the transfer letter) and the advances issued from it
-- (ORDEN_COMPRA_ANTICIPOS, pagos_gastos.sql: E issued, C confirmed with the
-- bank's SWIFT number). Orders qualify when their payment term carries an
-- advance percentage (TPCompra.PAnticipo).
--
-- A schedule line can be changed, deleted or given its accounts only while
-- it is not issued; issuing takes the next number of the correlative "ANT".

-- @schema
CREATE TABLE IF NOT EXISTS ORDEN_COMPRA_ANTICIPOS_PROG (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT,
  NUMERO INTEGER NOT NULL,
  FECHA TEXT NOT NULL,
  MONTO REAL NOT NULL DEFAULT 0,
  INSTRUCCIONES TEXT NOT NULL DEFAULT '',
  IdCuentaA INTEGER,                  -- the supplier's bank line (ProveedoresBancos)
  IdCuentaD INTEGER,                  -- the company account (Bancos)
  REFERENCIA TEXT NOT NULL DEFAULT '',
  IdUsuario TEXT COLLATE NOCASE,
  FechaCrea TEXT NOT NULL DEFAULT (GETDATE()),
  IdAnticipo INTEGER                  -- the advance issued from it; null while scheduled
);
CREATE INDEX IF NOT EXISTS IX_ORDEN_COMPRA_ANTICIPOS_PROG ON ORDEN_COMPRA_ANTICIPOS_PROG (NUMERO);
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN IdProgramacion INTEGER;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN StrAnticipo TEXT;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN FechaOpera TEXT;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN IdCuentaA INTEGER;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN IdCuentaD INTEGER;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN Swift TEXT;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN IdUsuarioConfirma TEXT;
ALTER TABLE ORDEN_COMPRA_ANTICIPOS ADD COLUMN FechaConfirma TEXT;
-- The ledger account of the advances to foreign suppliers.
ALTER TABLE PARAMETROS_COMPRAS ADD COLUMN CTA_ANTICIPO_E TEXT NOT NULL DEFAULT '';

-- @demo
UPDATE PARAMETROS_COMPRAS SET CTA_ANTICIPO_E = '110301002';
INSERT OR IGNORE INTO Parametros (Parametro, Valor) VALUES ('GiroNegocio', 'IMPORTACION Y DISTRIBUCION DE PRODUCTOS DE CONSUMO');

-- Two authorized local orders pay an advance of 30 %.
UPDATE ORDEN_COMPRA SET IDTP = 5 WHERE NUMERO IN (1030, 1074);
INSERT INTO ProveedoresBancos (IdProveedor, Banco, Detalle, Cuenta, NombreCuenta, IdUsuario) VALUES
  ('P0002', 'BANCO G&T CONTINENTAL', 'CUENTA MONETARIA EN QUETZALES', '01-9988776-5', NULL, 'ana'),
  ('P0006', 'BANCO INDUSTRIAL', 'CUENTA MONETARIA EN QUETZALES', '002-334455-6', NULL, 'ana');

-- The schedule: the line still scheduled among the advances becomes a
-- schedule line; one USD and one GTQ line ready to issue, one without the
-- company account.
INSERT INTO ORDEN_COMPRA_ANTICIPOS_PROG (NUMERO, FECHA, MONTO, INSTRUCCIONES, IdUsuario)
SELECT NUMERO, date(FECHA), VALOR, 'SEGUNDO PAGO DEL ANTICIPO', IdUsuario FROM ORDEN_COMPRA_ANTICIPOS WHERE ESTADO = 'P';
DELETE FROM ORDEN_COMPRA_ANTICIPOS WHERE ESTADO = 'P';
INSERT INTO ORDEN_COMPRA_ANTICIPOS_PROG (NUMERO, FECHA, MONTO, INSTRUCCIONES, IdCuentaA, IdCuentaD, REFERENCIA, IdUsuario)
SELECT o.NUMERO, date(o.FECHA, '+5 days'), v.monto, v.instr,
  (SELECT MIN(b.IdTabla) FROM ProveedoresBancos b WHERE b.IdProveedor = o.IDPROVEEDOR), v.debito, v.ref, 'ana'
FROM ORDEN_COMPRA o
JOIN (SELECT 1017 AS numero, 1000.0 AS monto, 'TRANSFERIR ANTES DEL EMBARQUE' AS instr, 2 AS debito,
             'ANTICIPO ORDEN 01-2417' AS ref
      UNION ALL SELECT 1036, 2000.0, 'PAGO CONTRA PROFORMA', NULL, ''
      UNION ALL SELECT 1030, 5000.0, 'ANTICIPO PARA INICIAR PRODUCCION', 1, 'ANTICIPO ORDEN 01-2430') v
  ON v.numero = o.NUMERO;

-- The advances already issued: the confirmed one and two awaiting their SWIFT.
UPDATE ORDEN_COMPRA_ANTICIPOS SET
  StrAnticipo = 'ANT-' || printf('%06d', IDTABLA), FechaOpera = date(FECHA),
  IdCuentaA = (SELECT MIN(b.IdTabla) FROM ProveedoresBancos b JOIN ORDEN_COMPRA o ON o.IDPROVEEDOR = b.IdProveedor
               WHERE o.NUMERO = ORDEN_COMPRA_ANTICIPOS.NUMERO),
  IdCuentaD = 2,
  Swift = CASE WHEN ESTADO = 'C' THEN 'BIGTGTGC' || printf('%04d', IDTABLA) END,
  IdUsuarioConfirma = CASE WHEN ESTADO = 'C' THEN 'ana' END,
  FechaConfirma = CASE WHEN ESTADO = 'C' THEN datetime(FECHA, '+1 days') END;
INSERT INTO ORDEN_COMPRA_ANTICIPOS (NUMERO, FECHA, VALOR, ESTADO, REFERENCIA, IdUsuario, StrAnticipo, FechaOpera,
  IdCuentaA, IdCuentaD)
SELECT NUMERO, datetime(FECHA, '+3 days'), 1500.0, 'E', 'ANTICIPO ORDEN ' || OC, 'ana', 'ANT-000003',
  date(FECHA, '+3 days'), (SELECT MIN(b.IdTabla) FROM ProveedoresBancos b WHERE b.IdProveedor = ORDEN_COMPRA.IDPROVEEDOR), 6
FROM ORDEN_COMPRA WHERE NUMERO = 1036;
INSERT OR REPLACE INTO Correlativos (TIPO, CORRELATIVO) VALUES ('ANT', 3);

-- ---------------------------------------------------------------- reads

-- The orders of the currency with an advance: value, percentage, advance,
-- advanced (issued and confirmed), balance and what is scheduled.
-- @proc ruxGetOCAnticipos 01
SELECT x.NUMERO, x.OC, x.FECHA, x.TP_COMPRA, x.PROVEEDOR, x.PRODUCTO, x.VALOR, x.PORCENTAJE, x.ANTICIPO,
  x.ANTICIPADO, ROUND(x.ANTICIPO - x.ANTICIPADO, 2) AS SALDO, x.PROGRAMADO
FROM (
  SELECT o.NUMERO, o.OC, o.FECHA, t.Descripcion AS TP_COMPRA, IFNULL(p.NOMBRE, '') AS PROVEEDOR,
    IFNULL((SELECT d.ARTICULO FROM ORDEN_COMPRA_DET d WHERE d.NUMERO = o.NUMERO ORDER BY d.IDTABLA LIMIT 1), '')
      AS PRODUCTO,
    o.TOTAL AS VALOR, t.PAnticipo AS PORCENTAJE, ROUND(o.TOTAL * t.PAnticipo / 100.0, 2) AS ANTICIPO,
    IFNULL((SELECT ROUND(SUM(a.VALOR), 2) FROM ORDEN_COMPRA_ANTICIPOS a
            WHERE a.NUMERO = o.NUMERO AND a.ESTADO IN ('E', 'C')), 0) AS ANTICIPADO,
    IFNULL((SELECT ROUND(SUM(s.MONTO), 2) FROM ORDEN_COMPRA_ANTICIPOS_PROG s
            WHERE s.NUMERO = o.NUMERO AND s.IdAnticipo IS NULL), 0) AS PROGRAMADO
  FROM ORDEN_COMPRA o
  JOIN TPCompra t ON t.IdTP = o.IDTP
  LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
  WHERE o.IDMONEDA = trim(@IdMoneda) AND t.PAnticipo > 0 AND o.ESTADO = 'A'
) x
ORDER BY x.NUMERO;

-- The lines of an order.
-- @proc ruxGetOrdenesCompra 1
SELECT IDARTICULO, ARTICULO, PRESENTACION, CANTIDAD, PRECIO
FROM ORDEN_COMPRA_DET WHERE NUMERO = @Numero ORDER BY IDTABLA;

-- The schedule lines of an order not yet issued.
-- @proc ruxGetOrdenesCompra 2
SELECT IdTabla, FECHA, MONTO, INSTRUCCIONES
FROM ORDEN_COMPRA_ANTICIPOS_PROG WHERE NUMERO = @Numero AND IdAnticipo IS NULL
ORDER BY FECHA, IdTabla;

-- The schedule lines of the currency due for issue, with their accounts.
-- @proc ruxGetOrdenesCompra 3
SELECT s.IdTabla, s.FECHA AS Fecha, s.IdUsuario, o.IDPROVEEDOR AS IdProveedor, IFNULL(p.NOMBRE, '') AS Proveedor,
  o.OC, o.IDMONEDA AS IdMoneda, s.MONTO AS Monto, IFNULL(s.IdCuentaA, 0) AS IdCuentaA,
  IFNULL(pb.Banco || ' ' || IFNULL(pb.Cuenta, ''), '') AS CuentaA, IFNULL(s.IdCuentaD, 0) AS IdCuentaD,
  IFNULL(b.Banco || ' ' || b.Cuenta, '') AS CuentaD, s.REFERENCIA AS Referencia
FROM ORDEN_COMPRA_ANTICIPOS_PROG s
JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ProveedoresBancos pb ON pb.IdTabla = s.IdCuentaA
LEFT JOIN Bancos b ON b.IdTabla = s.IdCuentaD
WHERE s.IdAnticipo IS NULL AND o.IDMONEDA = trim(@IdMoneda)
ORDER BY s.FECHA, s.IdTabla;

-- The transfer letter of an issued advance; Detalle names the beneficiary
-- and the account to credit.
-- @proc ruxGetOrdenesCompra 4
SELECT IFNULL(m.SIMBOLO, '') AS Signo, a.FechaOpera, a.StrAnticipo, IFNULL(b.ENC_TRANSFERENCIAS, '') AS ENC_TRANSFERENCIAS,
  IFNULL(b.Banco, '') AS BANCO, IFNULL(b.Cuenta, '') AS CUENTA, IFNULL(b.NOMBRE_CUENTA, '') AS NOMBRE_CUENTA,
  a.VALOR AS MONTO,
  IFNULL(IFNULL(pb.NombreCuenta, p.NOMBRE) || ', ' || pb.Banco || ', CUENTA No. ' || IFNULL(pb.Cuenta, '')
         || CASE WHEN IFNULL(pb.Detalle, '') <> '' THEN ' (' || replace(pb.Detalle, char(10), ' ') || ')' ELSE '' END,
         IFNULL(p.NOMBRE, '')) AS Detalle,
  IFNULL(a.REFERENCIA, '') AS REFERENCIA, IFNULL(b.COMISION_TRANSF, 0) AS COMISION_TRANSF
FROM ORDEN_COMPRA_ANTICIPOS a
JOIN ORDEN_COMPRA o ON o.NUMERO = a.NUMERO
LEFT JOIN Monedas m ON m.IDMONEDA = o.IDMONEDA
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ProveedoresBancos pb ON pb.IdTabla = a.IdCuentaA
LEFT JOIN Bancos b ON b.IdTabla = a.IdCuentaD
WHERE a.IDTABLA = @IdAnticipo;

-- What the ledger posting of an advance needs.
-- @proc ruxGetOrdenesCompra 5
SELECT (SELECT CTA_ANTICIPO_E FROM PARAMETROS_COMPRAS LIMIT 1) AS CTA_ANTICIPO_E, IFNULL(b.Codigo_bct, '') AS CODIGO_BCT,
  IFNULL(c.CODIGO, '') AS CODIGO, a.StrAnticipo, a.VALOR AS MONTO,
  'ANTICIPO ' || a.StrAnticipo || ' ORDEN ' || o.OC || ' ' || IFNULL(p.NOMBRE, '') AS Notas,
  (SELECT POL_ANTICIPO_E FROM PARAMETROS_COMPRAS LIMIT 1) AS Pol_Anticipo_E
FROM ORDEN_COMPRA_ANTICIPOS a
JOIN ORDEN_COMPRA o ON o.NUMERO = a.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN PROVEEDORES_CONTA c ON c.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN Bancos b ON b.IdTabla = a.IdCuentaD
WHERE a.IDTABLA = @IdAnticipo;

-- The issued advances awaiting the bank's SWIFT number.
-- @proc ruxGetOrdenesCompra 7
SELECT a.IDTABLA AS IdTabla, a.StrAnticipo, a.FechaOpera, IFNULL(b.Banco, '') AS Banco, IFNULL(b.Cuenta, '') AS Cuenta,
  o.IDMONEDA AS IdMoneda, a.VALOR AS Monto, IFNULL(p.NOMBRE, '') AS Proveedor, o.OC
FROM ORDEN_COMPRA_ANTICIPOS a
JOIN ORDEN_COMPRA o ON o.NUMERO = a.NUMERO
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN Bancos b ON b.IdTabla = a.IdCuentaD
WHERE a.ESTADO = 'E' AND IFNULL(a.Swift, '') = ''
ORDER BY a.FechaOpera, a.IDTABLA;

-- The company accounts of the currency that advances are transferred from:
-- those with a transfer officer and a commission.
-- @proc ruxGetBancos B
SELECT IdTabla, Banco, Cuenta FROM Bancos
WHERE IdMoneda = trim(@IdMoneda) AND Activo = 1 AND trim(ENC_TRANSFERENCIAS) <> '' AND COMISION_TRANSF > 0
ORDER BY Banco, IdTabla;

-- ---------------------------------------------------------------- writes

-- A new schedule line of an authorized order.
-- @proc ruxSetOrdenesCompra P
INSERT INTO ORDEN_COMPRA_ANTICIPOS_PROG (NUMERO, FECHA, MONTO, INSTRUCCIONES, IdUsuario)
SELECT o.NUMERO, @Fecha, @Monto, IFNULL(@Instrucciones, ''), @IdUsuario
FROM ORDEN_COMPRA o WHERE o.NUMERO = @Numero AND IFNULL(@Monto, 0) > 0;

-- A change of a line not yet issued.
-- @proc ruxSetOrdenesCompra Q
UPDATE ORDEN_COMPRA_ANTICIPOS_PROG SET FECHA = @Fecha, MONTO = @Monto, INSTRUCCIONES = IFNULL(@Instrucciones, ''),
  IdUsuario = @IdUsuario
WHERE IdTabla = @IdTabla AND IdAnticipo IS NULL AND IFNULL(@Monto, 0) > 0;

-- @proc ruxSetOrdenesCompra R
DELETE FROM ORDEN_COMPRA_ANTICIPOS_PROG WHERE IdTabla = @IdTabla AND IdAnticipo IS NULL;

-- The supplier's bank line to credit: one of the order's supplier.
-- @proc ruxSetOrdenesCompra S
UPDATE ORDEN_COMPRA_ANTICIPOS_PROG SET IdCuentaA = @IdCuenta
WHERE IdTabla = @IdTabla AND IdAnticipo IS NULL
  AND EXISTS (SELECT 1 FROM ProveedoresBancos b JOIN ORDEN_COMPRA o ON o.IDPROVEEDOR = b.IdProveedor
              WHERE b.IdTabla = @IdCuenta AND o.NUMERO = ORDEN_COMPRA_ANTICIPOS_PROG.NUMERO);

-- The company account to debit: one of the order's currency.
-- @proc ruxSetOrdenesCompra T
UPDATE ORDEN_COMPRA_ANTICIPOS_PROG SET IdCuentaD = @IdCuenta
WHERE IdTabla = @IdTabla AND IdAnticipo IS NULL
  AND EXISTS (SELECT 1 FROM Bancos b JOIN ORDEN_COMPRA o ON o.IDMONEDA = b.IdMoneda
              WHERE b.IdTabla = @IdCuenta AND o.NUMERO = ORDEN_COMPRA_ANTICIPOS_PROG.NUMERO);

-- @proc ruxSetOrdenesCompra U
UPDATE ORDEN_COMPRA_ANTICIPOS_PROG SET REFERENCIA = substr(IFNULL(@Referencia, ''), 1, 200)
WHERE IdTabla = @IdTabla AND IdAnticipo IS NULL;

-- Issue: a line not yet issued with both accounts becomes an advance with
-- the next number; the answer is its id, no row when nothing was issued.
-- @proc ruxSetOrdenesCompra V
INSERT INTO Correlativos (TIPO, CORRELATIVO) SELECT 'ANT', 0 WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = 'ANT');
UPDATE Correlativos SET CORRELATIVO = CORRELATIVO + 1
WHERE TIPO = 'ANT' AND EXISTS (SELECT 1 FROM ORDEN_COMPRA_ANTICIPOS_PROG s WHERE s.IdTabla = @IdTabla
  AND s.IdAnticipo IS NULL AND IFNULL(s.IdCuentaA, 0) <> 0 AND IFNULL(s.IdCuentaD, 0) <> 0);
INSERT INTO ORDEN_COMPRA_ANTICIPOS (NUMERO, FECHA, VALOR, ESTADO, REFERENCIA, IdUsuario, IdProgramacion, StrAnticipo,
  FechaOpera, IdCuentaA, IdCuentaD)
SELECT s.NUMERO, GETDATE(), s.MONTO, 'E', s.REFERENCIA, @IdUsuario, s.IdTabla,
  'ANT-' || printf('%06d', (SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'ANT')), date(GETDATE()),
  s.IdCuentaA, s.IdCuentaD
FROM ORDEN_COMPRA_ANTICIPOS_PROG s
WHERE s.IdTabla = @IdTabla AND s.IdAnticipo IS NULL AND IFNULL(s.IdCuentaA, 0) <> 0 AND IFNULL(s.IdCuentaD, 0) <> 0;
SELECT IDTABLA AS IdAnticipo FROM ORDEN_COMPRA_ANTICIPOS
WHERE changes() = 1 AND IDTABLA = last_insert_rowid() AND IdProgramacion = @IdTabla;
UPDATE ORDEN_COMPRA_ANTICIPOS_PROG
SET IdAnticipo = (SELECT MAX(a.IDTABLA) FROM ORDEN_COMPRA_ANTICIPOS a WHERE a.IdProgramacion = @IdTabla)
WHERE IdTabla = @IdTabla AND IdAnticipo IS NULL;

-- Confirmation of an issued advance with the bank's SWIFT number.
-- @proc ruxSetOrdenesCompra W
UPDATE ORDEN_COMPRA_ANTICIPOS SET Swift = @Swift, ESTADO = 'C', IdUsuarioConfirma = @IdUsuario,
  FechaConfirma = GETDATE()
WHERE IDTABLA = @IdTabla AND ESTADO = 'E' AND trim(IFNULL(@Swift, '')) <> '';
