-- The authorization side of the expense family: the suppliers and requests
-- waiting for authorization (state S), the batches that authorizing makes
-- (numbered from the correlative "AUTGASTO", never below a batch already
-- used), the rejection with its reason, the list of authorized requests
-- waiting to be paid with the handling code of their payment form, and the
-- transfer settings of the company bank accounts.
-- Builds on pagos_gastos.sql (Seguimientos_GD, TiposPagoSG, the history),
-- seguimientos_notas.sql (write option 'B' authorizes into a batch) and
-- pagos_tesoreria.sql (Bancos, the payment columns of the requests).
--
-- Handling codes of the payment forms: "Ch", "Cx", "Ck" cheque, "Tf"
-- transfer, "Cr" credit, "Cc" petty cash.

-- @schema
CREATE INDEX IF NOT EXISTS IX_Seguimientos_GD_ESTADO ON Seguimientos_GD (ESTADO, IDMONEDA, IDPROVEEDOR);

-- @demo
INSERT INTO TiposPagoSG (IdTipoPagoSG, TipoPagoSG, TipoManejo) VALUES
  (5, 'CHEQUE DE GERENCIA', 'Ch'), (6, 'CHEQUE AL EXTERIOR', 'Cx');

-- Requests on the fourth to sixth authorized import orders: waiting for
-- authorization in both currencies and for several suppliers, one batch (5)
-- of every handling code, and rejected ones with their reasons.
WITH o AS (
  SELECT NUMERO, FECHA, row_number() OVER (ORDER BY NUMERO) AS k
  FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO = 'A'
),
e(id, k, estado, gasto, prov, moneda, valor, pago, notas, lote, motivo) AS (
  VALUES
  (61, 4, 'S', 3, 'P0008', 'GTQ', 1250.00, 1, 'TRASLADO DEL PUERTO A BODEGA CENTRAL', 0, NULL),
  (62, 4, 'S', 9, 'P0008', 'GTQ', 380.50, 2, 'DESCARGA DE DOS CONTENEDORES', 0, NULL),
  (63, 4, 'S', 1, 'P0004', 'USD', 2150.00, 2, 'FLETE MARITIMO MIAMI - SANTO TOMAS', 0, NULL),
  (64, 5, 'S', 4, 'P0004', 'USD', 310.75, 2, 'POLIZA DE SEGURO DEL EMBARQUE', 0, NULL),
  (65, 5, 'S', 10, 'P0008', 'USD', 95.00, 1, 'TRES DIAS DE DEMORA', 0, NULL),
  (66, 5, 'S', 12, 'P0006', 'GTQ', 150.00, 4, 'CERTIFICADO PARA LA ADUANA', 0, NULL),
  (71, 6, 'A', 3, 'P0008', 'GTQ', 1800.00, 1, 'TRASLADO A BODEGA CENTRAL', 5, NULL),
  (72, 6, 'A', 9, 'P0008', 'GTQ', 420.00, 2, 'DESCARGA EN PUERTO QUETZAL', 5, NULL),
  (73, 6, 'A', 8, 'P0008', 'GTQ', 275.40, 3, 'ALMACENAJE DE CINCO DIAS', 5, NULL),
  (74, 6, 'A', 11, 'P0008', 'GTQ', 95.00, 4, 'INSPECCION DEL MAGA', 5, NULL),
  (75, 6, 'A', 10, 'P0008', 'GTQ', 640.00, 5, 'DEMORAS DEL CONTENEDOR MSKU 4471', 5, NULL),
  (76, 6, 'A', 15, 'P0008', 'GTQ', 350.00, 6, 'MONITOREO GPS DEL TRASLADO', 5, NULL),
  (77, 6, 'A', 7, 'P0008', 'GTQ', 1125.00, 1, 'HONORARIOS DE LA POLIZA 4471', 5, NULL),
  (81, 4, 'R', 2, 'P0004', 'USD', 780.00, 2, 'FLETE AEREO DE MUESTRAS', 0, 'EL FLETE VA INCLUIDO EN EL PRECIO'),
  (82, 5, 'R', 13, 'P0008', 'GTQ', 500.00, 1, 'REGISTRO SANITARIO', 0, 'FALTA LA COTIZACION DEL TRAMITE')
)
INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, Nombre, NOTAS,
  TIPO_GASTO, SERIE, IdUsuario, FECHA, ESTADO, Solicita, FechaSolicita, IdAutorizacionGasto, Autoriza, FechaAutoriza,
  MotivoRechazo)
SELECT e.id, o.NUMERO, e.gasto, e.prov, e.moneda, e.valor, e.pago,
  (SELECT NOMBRE FROM Proveedores p WHERE p.IDPROVEEDOR = e.prov), e.notas, 'D', '', 'ana',
  datetime(o.FECHA, '+5 days'), e.estado, 'ana', datetime(o.FECHA, '+5 days', '+3 hours', '+' || e.id || ' minutes'),
  e.lote, CASE WHEN e.estado = 'A' THEN 'maria' END,
  CASE WHEN e.estado = 'A' THEN datetime(o.FECHA, '+6 days', '+10 hours', '+15 minutes') END, e.motivo
FROM e JOIN o ON o.k = e.k;

INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FECHA, IdUsuario, 'SOLICITUD INGRESADA', NOTAS FROM Seguimientos_GD WHERE IDTABLA BETWEEN 61 AND 89;
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FechaSolicita, Solicita, 'SOLICITUD DE AUTORIZACION', '' FROM Seguimientos_GD
WHERE IDTABLA BETWEEN 61 AND 89;
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, FechaAutoriza, Autoriza, 'AUTORIZADO EN EL LOTE ' || IdAutorizacionGasto, '' FROM Seguimientos_GD
WHERE IDTABLA BETWEEN 61 AND 89 AND ESTADO = 'A';
INSERT INTO Seguimientos_GD_Log (IdTabla, Fecha, IdUsuario, Razon, Notas)
SELECT IDTABLA, datetime(FechaSolicita, '+1 days'), 'maria', 'RECHAZADO', MotivoRechazo FROM Seguimientos_GD
WHERE IDTABLA BETWEEN 61 AND 89 AND ESTADO = 'R';
-- The rejected requests of the expense family keep the reason of their history.
UPDATE Seguimientos_GD SET MotivoRechazo = (SELECT l.Notas FROM Seguimientos_GD_Log l
    WHERE l.IdTabla = Seguimientos_GD.IDTABLA AND l.Razon = 'RECHAZADO' ORDER BY l.IdLog DESC LIMIT 1)
WHERE ESTADO = 'R' AND MotivoRechazo IS NULL;

INSERT INTO Correlativos (TIPO, CORRELATIVO) VALUES ('AUTGASTO', 5);

-- ---------------------------------------------------------------- reads

-- The suppliers with requests waiting for authorization in a currency, with
-- their total.
-- @proc ruxGetSeguimientos D
SELECT s.IDPROVEEDOR AS IdProveedor, IFNULL(p.NOMBRE, s.IDPROVEEDOR) AS Nombre, SUM(s.VALOR) AS VALOR
FROM Seguimientos_GD s LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR
WHERE s.ESTADO = 'S' AND s.IDMONEDA = @IdMoneda
GROUP BY s.IDPROVEEDOR, p.NOMBRE
ORDER BY Nombre, s.IDPROVEEDOR;

-- A supplier's requests waiting for authorization in a currency; Proveedor
-- is the order's supplier, IdUsuario who asked for the authorization.
-- @proc ruxGetSeguimientos E
SELECT IFNULL(g.Descripcion, '') AS Gasto, s.VALOR AS Valor, s.FechaSolicita, IFNULL(s.Solicita, s.IdUsuario) AS IdUsuario,
  o.OC, IFNULL(po.NOMBRE, '') AS Proveedor, IFNULL(t.TipoPagoSG, '') AS TipoPagoSG, s.IDTABLA AS IdTabla,
  s.NUMERO AS Numero
FROM Seguimientos_GD s
LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO
LEFT JOIN Proveedores po ON po.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG
WHERE s.ESTADO = 'S' AND s.IDMONEDA = @IdMoneda AND s.IDPROVEEDOR = @IdProveedor
ORDER BY s.FechaSolicita, s.IDTABLA;

-- A new authorization batch.
-- @proc ruxGetSeguimientos H
INSERT INTO Correlativos (TIPO, CORRELATIVO)
SELECT 'AUTGASTO', 0 WHERE NOT EXISTS (SELECT 1 FROM Correlativos WHERE TIPO = 'AUTGASTO');
UPDATE Correlativos
SET CORRELATIVO = MAX(CORRELATIVO, (SELECT IFNULL(MAX(IdAutorizacionGasto), 0) FROM Seguimientos_GD)) + 1
WHERE TIPO = 'AUTGASTO';
SELECT CORRELATIVO AS IdAutorizacionGasto FROM Correlativos WHERE TIPO = 'AUTGASTO';

-- The suppliers, currencies and payment forms of the requests waiting to be
-- paid (the filters of the payment issue list).
-- @proc ruxGetSeguimientos N
SELECT DISTINCT IFNULL(p.NOMBRE, s.IDPROVEEDOR) AS Nombre, s.IDPROVEEDOR AS IdProveedor
FROM Seguimientos_GD s LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR
WHERE s.ESTADO = 'A' AND s.IDPROVEEDOR IS NOT NULL
ORDER BY 1;

-- @proc ruxGetSeguimientos O
SELECT DISTINCT IFNULL(m.DESCRIPCION, s.IDMONEDA) AS Descripcion, s.IDMONEDA AS IdMoneda
FROM Seguimientos_GD s LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
WHERE s.ESTADO = 'A' AND s.IDMONEDA IS NOT NULL
ORDER BY 1;

-- @proc ruxGetSeguimientos P
SELECT TipoPagoSG, IdTipoPagoSG FROM TiposPagoSG WHERE Activo = 1 ORDER BY TipoPagoSG;

-- The authorized requests not yet paid; "*****" and 0 filter nothing. Nombre
-- is the payee, or the supplier when the request names none.
-- @proc ruxGetSeguimientos Q
SELECT s.IDTABLA AS IdTabla, COALESCE(NULLIF(s.Nombre, ''), p.NOMBRE) AS Nombre,
  IFNULL(g.Descripcion, '') AS Descripcion, s.VALOR AS Valor, IFNULL(m.DESCRIPCION, s.IDMONEDA) AS Moneda, o.OC,
  t.TipoPagoSG, t.TipoManejo, s.IDMONEDA AS IdMoneda
FROM Seguimientos_GD s
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
LEFT JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO
LEFT JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG
WHERE s.ESTADO = 'A'
  AND (IFNULL(@IdProveedor, '*****') = '*****' OR s.IDPROVEEDOR = @IdProveedor)
  AND (IFNULL(@IdMoneda, '*****') = '*****' OR s.IDMONEDA = @IdMoneda)
  AND (IFNULL(@IdTipoPagoSG, 0) = 0 OR s.IdTipoPagoSG = @IdTipoPagoSG)
ORDER BY s.IdAutorizacionGasto, s.IDTABLA;

-- The other requests of the same order as the given one.
-- @proc ruxGetSeguimientos Z
SELECT IFNULL(g.Descripcion, '') AS Gasto, IFNULL(m.DESCRIPCION, s.IDMONEDA) AS Moneda, s.VALOR AS Valor,
  s.FechaSolicita, IFNULL(p.NOMBRE, '') AS Proveedor
FROM Seguimientos_GD x
JOIN Seguimientos_GD s ON s.NUMERO = x.NUMERO AND s.IDTABLA <> x.IDTABLA
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR
WHERE x.IDTABLA = @IdTabla
ORDER BY s.IDTABLA;

-- ---------------------------------------------------------------- writes

-- Rejects a request waiting for authorization, keeping the reason; any other
-- state is kept.
-- @proc ruxSetSeguimientos O
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT IDTABLA, @IdUsuario, 'RECHAZADO', IFNULL(@Notas, '')
FROM Seguimientos_GD WHERE IDTABLA = @IdTabla AND ESTADO = 'S';
UPDATE Seguimientos_GD SET ESTADO = 'R', MotivoRechazo = IFNULL(@Notas, '')
WHERE IDTABLA = @IdTabla AND ESTADO = 'S';

-- ---------------------------------------------------------------- bank accounts

-- @proc ruxGetBancos A
SELECT IdTabla, Banco, Cuenta, IdMoneda AS Moneda, NOMBRE_CUENTA, ENC_TRANSFERENCIAS, COMISION_TRANSF
FROM Bancos ORDER BY IdTabla;

-- The transfer settings of an account; an empty holder or officer stores nothing.
-- @proc ruxSetBancos A
UPDATE Bancos SET ENC_TRANSFERENCIAS = TRIM(@Enc_Transferencias)
WHERE IdTabla = @IdTabla AND TRIM(IFNULL(@Enc_Transferencias, '')) <> '';

-- @proc ruxSetBancos B
UPDATE Bancos SET NOMBRE_CUENTA = TRIM(@Nombre_Cuenta)
WHERE IdTabla = @IdTabla AND TRIM(IFNULL(@Nombre_Cuenta, '')) <> '';

-- @proc ruxSetBancos C
UPDATE Bancos SET COMISION_TRANSF = IFNULL(@Comision_Transf, 0) WHERE IdTabla = @IdTabla;

-- ---------------------------------------------------------------- the printed order

-- The lines of an order as the printed order reads them, for the payment
-- windows' preview of an expense's or an advance's order.
-- @proc ruxGetOrdenesCompra 6
SELECT * FROM ORDEN_IMPRESA WHERE NUMERO = @NUMERO ORDER BY IDLINEA;
