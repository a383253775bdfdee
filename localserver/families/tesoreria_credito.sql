-- Payments without a bank document: an authorized expense paid on credit
-- (ruxSetSeguimientos 'J') or in cash from a petty-cash fund and handed to a
-- custodian ('G'), the funds (ruxGetSeguimientos 'R') and the ledger voucher
-- number kept on the paid expense ('I').
-- Builds on pagos_tesoreria.sql (CCCompras, Custodios, PARAMETROS_COMPRAS,
-- the payment columns of Seguimientos_GD).
--
-- The answer of 'J' and 'G' carries the ledger accounts and the voucher
-- group that the workstation writes its voucher with, and the voucher
-- amount: the value at the payment's rate, to the cent. A payment is refused
-- (Error) when the expense is not authorized, or when the expense's account,
-- the paying account (the local payables account of PARAMETROS_COMPRAS, or
-- the fund's) or the voucher group is missing, so that a recorded payment
-- always gets its voucher. A recorded payment moves the expense to issued
-- (E), which takes it off the payment issue list.

-- @schema
ALTER TABLE PARAMETROS_COMPRAS ADD COLUMN CUENTACXPLOCAL TEXT NOT NULL DEFAULT '';
ALTER TABLE PARAMETROS_COMPRAS ADD COLUMN POL_PAGOS_GASTOS TEXT NOT NULL DEFAULT '';

-- What a payment without a bank document needs of an expense.
CREATE VIEW IF NOT EXISTS PAGOS_GASTOS_CUENTAS AS
SELECT s.IDTABLA, s.ESTADO, s.VALOR, TRIM(IFNULL(g.IdCuenta, '')) AS CuentaGasto,
  TRIM(IFNULL((SELECT CUENTACXPLOCAL FROM PARAMETROS_COMPRAS LIMIT 1), '')) AS CuentaCxPLocal,
  TRIM(IFNULL((SELECT POL_PAGOS_GASTOS FROM PARAMETROS_COMPRAS LIMIT 1), '')) AS Poliza
FROM Seguimientos_GD s
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO;

-- @demo
UPDATE PARAMETROS_COMPRAS SET CUENTACXPLOCAL = '210101001', POL_PAGOS_GASTOS = 'PD';

-- ---------------------------------------------------------------- reads

-- The petty-cash funds.
-- @proc ruxGetSeguimientos R
SELECT CCCOMPRAS, IdCCCompras FROM CCCompras WHERE Activo = 1 ORDER BY CCCOMPRAS;

-- ---------------------------------------------------------------- writes

-- On credit: the local payables account pays.
-- @proc ruxSetSeguimientos J
SELECT CASE
  WHEN v.IDTABLA IS NULL THEN 'EL GASTO NO EXISTE'
  WHEN v.ESTADO <> 'A' THEN 'EL GASTO YA FUE PAGADO'
  WHEN v.CuentaGasto = '' THEN 'EL GASTO NO TIENE CUENTA CONTABLE'
  WHEN v.CuentaCxPLocal = '' THEN 'NO ESTA DEFINIDA LA CUENTA POR PAGAR LOCAL'
  WHEN v.Poliza = '' THEN 'NO ESTA DEFINIDO EL GRUPO DE POLIZAS DE LOS PAGOS'
  ELSE '' END AS Error,
  IFNULL(v.CuentaCxPLocal, '') AS CuentaCxPLocal, IFNULL(v.CuentaGasto, '') AS CuentaGasto,
  IFNULL(v.Poliza, '') AS Poliza, ROUND(IFNULL(v.VALOR, 0) * IFNULL(NULLIF(@TasaPago, 0), 1), 2) AS Total
FROM (SELECT 1) LEFT JOIN PAGOS_GASTOS_CUENTAS v ON v.IDTABLA = @IdTabla;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT IDTABLA, @IdUsuario, 'EMITIDO', 'CREDITO' FROM PAGOS_GASTOS_CUENTAS
WHERE IDTABLA = @IdTabla AND ESTADO = 'A' AND CuentaGasto <> '' AND CuentaCxPLocal <> '' AND Poliza <> '';
UPDATE Seguimientos_GD SET ESTADO = 'E', TasaPago = IFNULL(NULLIF(@TasaPago, 0), 1), Paga = @IdUsuario,
  FechaPago = GETDATE()
WHERE IDTABLA = @IdTabla AND ESTADO = 'A' AND EXISTS (
  SELECT 1 FROM PAGOS_GASTOS_CUENTAS v
  WHERE v.IDTABLA = @IdTabla AND v.CuentaGasto <> '' AND v.CuentaCxPLocal <> '' AND v.Poliza <> '');

-- From a petty-cash fund: the fund's account pays; the custodian receives
-- the money.
-- @proc ruxSetSeguimientos G
SELECT CASE
  WHEN v.IDTABLA IS NULL THEN 'EL GASTO NO EXISTE'
  WHEN v.ESTADO <> 'A' THEN 'EL GASTO YA FUE PAGADO'
  WHEN c.IdCCCompras IS NULL THEN 'LA CAJA CHICA NO EXISTE'
  WHEN NOT EXISTS (SELECT 1 FROM Custodios WHERE IdCustodio = @IdCustodio) THEN 'EL RESPONSABLE NO EXISTE'
  WHEN v.CuentaGasto = '' THEN 'EL GASTO NO TIENE CUENTA CONTABLE'
  WHEN TRIM(c.Cuenta) = '' THEN 'LA CAJA CHICA NO TIENE CUENTA CONTABLE'
  WHEN v.Poliza = '' THEN 'NO ESTA DEFINIDO EL GRUPO DE POLIZAS DE LOS PAGOS'
  ELSE '' END AS Error,
  TRIM(IFNULL(c.Cuenta, '')) AS CuentaCaja, IFNULL(v.CuentaGasto, '') AS CuentaGasto,
  IFNULL(v.Poliza, '') AS Poliza, ROUND(IFNULL(v.VALOR, 0) * IFNULL(NULLIF(@TasaPago, 0), 1), 2) AS Total
FROM (SELECT 1)
LEFT JOIN PAGOS_GASTOS_CUENTAS v ON v.IDTABLA = @IdTabla
LEFT JOIN CCCompras c ON c.IdCCCompras = @IdCCCompras AND c.Activo = 1;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT v.IDTABLA, @IdUsuario, 'EMITIDO', 'CAJA CHICA ' || c.CCCOMPRAS
FROM PAGOS_GASTOS_CUENTAS v JOIN CCCompras c ON c.IdCCCompras = @IdCCCompras AND c.Activo = 1
WHERE v.IDTABLA = @IdTabla AND v.ESTADO = 'A' AND v.CuentaGasto <> '' AND v.Poliza <> '' AND TRIM(c.Cuenta) <> ''
  AND EXISTS (SELECT 1 FROM Custodios WHERE IdCustodio = @IdCustodio);
UPDATE Seguimientos_GD SET ESTADO = 'E', IdCCCompras = @IdCCCompras, IdCustodio = @IdCustodio,
  TasaPago = IFNULL(NULLIF(@TasaPago, 0), 1), Paga = @IdUsuario, FechaPago = GETDATE()
WHERE IDTABLA = @IdTabla AND ESTADO = 'A' AND EXISTS (
  SELECT 1 FROM PAGOS_GASTOS_CUENTAS v JOIN CCCompras c ON c.IdCCCompras = @IdCCCompras AND c.Activo = 1
  WHERE v.IDTABLA = @IdTabla AND v.CuentaGasto <> '' AND v.Poliza <> '' AND TRIM(c.Cuenta) <> '')
  AND EXISTS (SELECT 1 FROM Custodios WHERE IdCustodio = @IdCustodio);

-- The ledger voucher of a payment without a bank document, kept on the paid
-- expense: the first number given stays (a workstation that sends it again
-- after a lost answer changes nothing).
-- @proc ruxSetSeguimientos I
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT IDTABLA, Paga, 'CONTABILIZADO', 'POLIZA ' || IFNULL(@NumCheque, '')
FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'E' AND IFNULL(NumCheque, '') = '';
UPDATE Seguimientos_GD SET NumCheque = @NumCheque
WHERE IDTABLA = @IdTabla AND ESTADO = 'E' AND IFNULL(NumCheque, '') = '';
