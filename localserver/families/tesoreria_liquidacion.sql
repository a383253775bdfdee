-- The settlement of paid expenses against the supplier's document: each row
-- of LIQUIDACIONES_GASTOS applies an amount of one document (type, number,
-- series, date) to one paid expense (Seguimientos_GD in state E). The total
-- of a paid expense is its value at the payment's rate, to the cent; an
-- expense is to settle while its settled amounts stay below that total.

-- @schema
CREATE TABLE IF NOT EXISTS LIQUIDACIONES_GASTOS (
  IdLiquidacion INTEGER PRIMARY KEY AUTOINCREMENT,
  IdTabla INTEGER NOT NULL,           -- the paid expense
  Total REAL NOT NULL,                -- the amount of the document applied to it
  IdDocGasto INTEGER NOT NULL,
  Numero INTEGER NOT NULL,
  Serie TEXT NOT NULL DEFAULT '',
  Fecha TEXT NOT NULL,
  IdUsuario TEXT COLLATE NOCASE,
  FechaCrea TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX IF NOT EXISTS IX_LIQUIDACIONES_GASTOS ON LIQUIDACIONES_GASTOS (IdTabla);

-- @demo
-- Paid expenses to settle, on an import order without other requests: the
-- carrier's (linked to the accounting database) and those of a supplier
-- that is not linked.
UPDATE Seguimientos_GD SET TasaPago = CASE WHEN IDMONEDA = 'USD' THEN 7.8 ELSE 1 END,
  NumCheque = 'CH-' || IDTABLA, Paga = 'maria', FechaPago = datetime(FechaAutoriza, '+1 days'), IdCustodio = 1,
  IdCuentaPago = CASE WHEN IDMONEDA = 'USD' THEN 2 ELSE 1 END
WHERE ESTADO = 'E' AND TasaPago IS NULL;
INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, Nombre, NOTAS,
  TIPO_GASTO, SERIE, IdUsuario, FECHA, ESTADO, Solicita, FechaSolicita, IdAutorizacionGasto, Autoriza, FechaAutoriza,
  IdCustodio, TasaPago, NumCheque, Paga, FechaPago, IdCuentaPago)
SELECT 9100 + v.n, o.NUMERO, v.gasto, v.prov, v.moneda, v.valor, 1, v.nombre, 'GASTO PAGADO DE LA ORDEN ' || o.OC, 'D', '',
  'ana', datetime(o.FECHA, '+3 days'), 'E', 'ana', datetime(o.FECHA, '+3 days'), 50 + v.n, 'maria',
  datetime(o.FECHA, '+4 days'), 2, v.tasa, 'CH-' || (7000 + v.n), 'maria', datetime(o.FECHA, '+5 days'),
  CASE WHEN v.moneda = 'USD' THEN 2 ELSE 1 END
FROM (SELECT NUMERO, OC, FECHA FROM ORDEN_COMPRA WHERE NUMERO = 1068) o
JOIN (SELECT 1 AS n, 1 AS gasto, 'P0008' AS prov, 'GTQ' AS moneda, 1500.0 AS valor, 1.0 AS tasa,
             'TRANSPORTES Y LOGISTICA MAYA' AS nombre
      UNION ALL SELECT 2, 4, 'P0008', 'GTQ', 1000.0, 1.0, 'TRANSPORTES Y LOGISTICA MAYA'
      UNION ALL SELECT 3, 7, 'P0008', 'USD', 100.0, 7.8, 'TRANSPORTES Y LOGISTICA MAYA'
      UNION ALL SELECT 4, 9, 'P0005', 'GTQ', 750.0, 1.0, 'DISTRIBUIDORA MEXICANA DEL SUR') v;

-- ---------------------------------------------------------------- reads

-- Suppliers with paid expenses still to settle, with their accounting code.
-- @proc ruxGetSeguimientos T
SELECT p.NOMBRE AS Nombre, p.IDPROVEEDOR AS IdProveedor, NULLIF(c.CODIGO, '') AS Codigo
FROM Proveedores p
LEFT JOIN PROVEEDORES_CONTA c ON c.IDPROVEEDOR = p.IDPROVEEDOR
WHERE EXISTS (
  SELECT 1 FROM Seguimientos_GD s
  WHERE s.IDPROVEEDOR = p.IDPROVEEDOR AND s.ESTADO = 'E' AND s.TasaPago IS NOT NULL
    AND IFNULL((SELECT SUM(l.Total) FROM LIQUIDACIONES_GASTOS l WHERE l.IdTabla = s.IDTABLA), 0)
        < ROUND(s.VALOR * s.TasaPago, 2) - 0.005)
ORDER BY p.NOMBRE;

-- The document types of a settlement; Impuesto "S" when it carries VAT.
-- @proc ruxGetSeguimientos U
SELECT DESCRIPCION AS Descripcion, IDDOCGASTO AS IdDocGasto, Impuesto FROM DOCUMENTOS_GASTOS ORDER BY DESCRIPCION;

-- A supplier's paid expenses to settle; TOTAL is what remains of each.
-- @proc ruxGetSeguimientos V
SELECT s.IDTABLA AS IdTabla, o.OC, IFNULL(g.Descripcion, '') AS GASTO, IFNULL(s.NumCheque, '') AS REFERENCIA,
  IFNULL(s.Paga, '') AS EMISOR, IFNULL(c.Custodio, '') AS CUSTODIO, s.VALOR, s.TasaPago AS TASAPago,
  ROUND(ROUND(s.VALOR * s.TasaPago, 2)
        - IFNULL((SELECT SUM(l.Total) FROM LIQUIDACIONES_GASTOS l WHERE l.IdTabla = s.IDTABLA), 0), 2) AS TOTAL
FROM Seguimientos_GD s
JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO
LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO
LEFT JOIN Custodios c ON c.IdCustodio = s.IdCustodio
WHERE s.IDPROVEEDOR = @IdProveedor AND s.ESTADO = 'E' AND s.TasaPago IS NOT NULL
  AND IFNULL((SELECT SUM(l.Total) FROM LIQUIDACIONES_GASTOS l WHERE l.IdTabla = s.IDTABLA), 0)
      < ROUND(s.VALOR * s.TasaPago, 2) - 0.005
ORDER BY s.IDTABLA;

-- ---------------------------------------------------------------- writes

-- The settlement of one paid expense by the supplier's document; a zero
-- amount, or an expense that is not paid, records nothing.
-- @proc ruxSetSeguimientos L
INSERT INTO LIQUIDACIONES_GASTOS (IdTabla, Total, IdDocGasto, Numero, Serie, Fecha, IdUsuario)
SELECT s.IDTABLA, ROUND(@Total, 2), @IdDocGasto, @Numero, IFNULL(@Serie, ''), @Fecha, @IdUsuario
FROM Seguimientos_GD s
WHERE s.IDTABLA = @IdTabla AND s.ESTADO = 'E' AND ROUND(IFNULL(@Total, 0), 2) <> 0;
