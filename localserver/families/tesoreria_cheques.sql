-- Payments by cheque and by transfer: the company bank accounts usable for
-- payments (ruxGetBancos 'C'), the custodians who hand a cheque over
-- (ruxGetSeguimientos 'S', ruxSetSeguimientos 'F'), the recording of a paid
-- expense ('H' cheque, 'K' transfer) and the ledger account of each purchasing
-- expense (GASTOS_COMPRA, read inline by the payment windows).
--
-- A payment is recorded only on an authorized expense (A); it stores the
-- paying account, commission, rate and document number and moves the
-- expense to issued (E), which takes it off the payment issue list.
--
-- The workstation posts a payment into the accounting store, marked
-- pending, before it records it here; when it stops in between, the
-- posting is settled from the expense's state (ruxGetSeguimientos '02').

-- @schema
CREATE VIEW IF NOT EXISTS GASTOS_COMPRA AS
SELECT IdGasto AS IDGASTO, Descripcion AS DESCRIPCION, IdCuenta AS CUENTA, Tipo AS TIPO, Activo AS ACTIVO
FROM GastosCompra;

-- @proc ruxGetBancos C
SELECT Banco, Cuenta, IdMoneda AS Moneda, IdTabla, Codigo_bct FROM Bancos WHERE Activo = 1 ORDER BY IdTabla;

-- @proc ruxGetSeguimientos S
SELECT Custodio, IdCustodio FROM Custodios ORDER BY Custodio;

-- A custodian already there (letter case aside) is left as it is.
-- @proc ruxSetSeguimientos F
INSERT OR IGNORE INTO Custodios (Custodio)
SELECT UPPER(TRIM(@Custodio)) WHERE TRIM(IFNULL(@Custodio, '')) <> '';

-- @proc ruxSetSeguimientos H
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla) THEN 'EL GASTO NO EXISTE'
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'A')
    THEN 'EL GASTO YA FUE PAGADO'
  ELSE '' END AS Error;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT @IdTabla, @IdUsuario, 'EMITIDO', 'CHEQUE ' || IFNULL(@NumCheque, '')
FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'A';
UPDATE Seguimientos_GD SET ESTADO = 'E', IdCustodio = @IdCustodio, IdCuentaPago = @IdCuentaPago,
  Comision = IFNULL(@Comision, 0), TasaPago = @TasaPago, NumCheque = @NumCheque, Paga = @IdUsuario,
  FechaPago = GETDATE()
WHERE IDTABLA = @IdTabla AND ESTADO = 'A';

-- @proc ruxSetSeguimientos K
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla) THEN 'EL GASTO NO EXISTE'
  WHEN NOT EXISTS (SELECT 1 FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'A')
    THEN 'EL GASTO YA FUE PAGADO'
  ELSE '' END AS Error;
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT @IdTabla, @IdUsuario, 'EMITIDO', 'TRANSFERENCIA ' || IFNULL(@NumCheque, '')
FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'A';
UPDATE Seguimientos_GD SET ESTADO = 'E', IdCuentaPago = @IdCuentaPago, Comision = IFNULL(@Comision, 0),
  TasaPago = @TasaPago, NumCheque = @NumCheque, Paga = @IdUsuario, FechaPago = GETDATE()
WHERE IDTABLA = @IdTabla AND ESTADO = 'A';

-- @demo
-- Two more authorized expenses paid by transfer, on the last authorized
-- import order: one in dollars to the supplier PRV003, one in quetzales to
-- the carrier.
INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, Nombre, NOTAS,
  TIPO_GASTO, SERIE, IdUsuario, FECHA, ESTADO, Solicita, FechaSolicita, IdAutorizacionGasto, Autoriza, FechaAutoriza)
SELECT v.id, o.NUMERO, v.gasto, v.prov, v.moneda, v.valor, 2, v.nombre, 'GASTO DE LA ORDEN ' || o.NUMERO, 'D', '', 'ana',
  datetime(o.FECHA, '+3 days'), 'A', 'ana', datetime(o.FECHA, '+3 days', '+2 hours'), 9, 'maria',
  datetime(o.FECHA, '+4 days')
FROM (SELECT NUMERO, FECHA FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO = 'A' ORDER BY NUMERO DESC LIMIT 1) o
JOIN (SELECT 91 AS id, 2 AS gasto, 'P0003' AS prov, 'USD' AS moneda, 1275.40 AS valor,
        'SHENZHEN BRIGHT TRADING CO. LTD.' AS nombre
      UNION ALL SELECT 92, 9, 'P0008', 'GTQ', 3450.00, 'TRANSPORTES Y LOGISTICA MAYA') v;
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FechaAutoriza, Autoriza, 'AUTORIZADO EN EL LOTE 9', '' FROM Seguimientos_GD WHERE IDTABLA IN (91, 92);
