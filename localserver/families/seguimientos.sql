-- Import follow-up: the purchase statuses with their colours, the status
-- history of each order, the follow-up data the board edits cell by cell
-- (ORDEN_COMPRA_SEGUIMIENTO, created by consultas.sql for the picked ids and
-- extended here with the dates, marks and texts) and the board's searches.
-- The writes 'X', 'Y' and 'Z' of ruxSetOrdenesCompra are C++ procedures in
-- localserver/seguimientos.cpp: each checks the order and the tag and leaves
-- a line in the order's log.
--
-- The board lists the orders that were authorized (states A and F) of every
-- type, newest first. Filters: @IdStatus 0, @Tipo '' and @TipoVenta 0 mean
-- all, @IdAgencia is the order's agency ('' every agency). A row's COLOR is
-- the colour of the order's latest status. The projected date, the required
-- ETA and the observations are the order header's own FDP, ETAR, NINTERNA.

-- @schema
-- Purchase statuses. Color is a Windows colour number (&H00BBGGRR&).
CREATE TABLE IF NOT EXISTS StatusCompra (
  IdStatus INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Valor INTEGER NOT NULL DEFAULT 0,
  Color INTEGER NOT NULL DEFAULT 16777215, IdUsuario TEXT,
  Activo INTEGER NOT NULL DEFAULT 1
);
-- The statuses given to an order, one after another.
CREATE TABLE IF NOT EXISTS ORDEN_COMPRA_STATUS (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, NUMERO INTEGER NOT NULL, IdStatus INTEGER NOT NULL,
  FECHA TEXT NOT NULL DEFAULT (GETDATE()), IdUsuario TEXT, Observaciones TEXT
);
CREATE INDEX IF NOT EXISTS IX_ORDEN_COMPRA_STATUS_NUMERO ON ORDEN_COMPRA_STATUS (NUMERO, FECHA);

-- Follow-up dates (FDD dispatch, FDE shipment, FDA arrival in the country,
-- FDF at the bonded warehouse, FDB at the warehouse, DEM demurrage start,
-- PGO payment, FAPTO originals, FABOD file, FECTE delivery to the customer),
-- the document marks CP (copies) and OG (originals), which exclude each
-- other, and the texts.
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FDD TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FDE TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FDA TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FDF TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FDB TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN DEM TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN PGO TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FAPTO TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FABOD TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FECTE TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN CP INTEGER NOT NULL DEFAULT 0;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN OG INTEGER NOT NULL DEFAULT 0;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN BL TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN CONTENEDOR TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN FP TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN POLIZA TEXT;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN PPAGADO REAL NOT NULL DEFAULT 0;
ALTER TABLE ORDEN_COMPRA_SEGUIMIENTO ADD COLUMN LEADTIME INTEGER;

-- One row per order with every column the board shows and the texts its
-- search keys look in.
CREATE VIEW VW_SEGUIMIENTO_COMPRAS AS
SELECT o.NUMERO, o.OC, IFNULL(p.NOMBRE, '') AS NOMBRE, o.IDPROVEEDOR, o.FECHA, o.ESTADO, o.TIPO,
  o.IDAGENCIA, o.FDP, s.FDD, s.FDE, s.FDA, s.FDF, s.FDB,
  IFNULL(af.AlmacenFiscal, '') AS AlmacenFiscal, s.CP AS DocCopias, s.OG AS DocOriginales, s.BL,
  s.CONTENEDOR, s.IDTRANSPORTE, tr.Nombre AS TRANSPORTE, s.FP AS FACTURAPROVEEDOR,
  IFNULL(b.Nombre, '') AS BODEGA, IFNULL(pf.Paf, '') AS PAF, tl.Nombre AS TRANSPORTELOCAL,
  ga.GestorAduanal AS GESTORADUANAL, s.DEM AS FDEMORA, s.PGO AS FPAGO, s.POLIZA AS Poliza,
  IFNULL(s.PPAGADO, 0) AS PPagado, IFNULL(tp.Descripcion, '') AS TerminoDePago, o.ETAR,
  s.LEADTIME, o.NINTERNA, s.FAPTO, s.FABOD, IFNULL(tc.Iniciales, '') AS Incoterm,
  IFNULL(pp.Nombre, '') AS PaisProveedor, IFNULL(po.Nombre, '') AS PaisOC,
  IFNULL(tv.TipoVenta, '') AS TipoVenta, COALESCE(s.IDTV, o.IDTV, 0) AS IDTV, s.FECTE AS FechaECliente,
  h.IdStatus AS IDSTATUS
FROM ORDEN_COMPRA o
-- The latest status, joined once per order (newest date, then the last given).
LEFT JOIN ORDEN_COMPRA_STATUS h ON h.IdTabla = (SELECT u.IdTabla FROM ORDEN_COMPRA_STATUS u WHERE u.NUMERO = o.NUMERO
  ORDER BY u.FECHA DESC, u.IdTabla DESC LIMIT 1)
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN ORDEN_COMPRA_SEGUIMIENTO s ON s.NUMERO = o.NUMERO
LEFT JOIN AFiscal af ON af.IdAFiscal = s.IDAFISCAL
LEFT JOIN TransportesCompra tr ON tr.IdTransporte = s.IDTRANSPORTE
LEFT JOIN TransportesCompra tl ON tl.IdTransporte = s.IDTRANSPORTELOCAL
LEFT JOIN Bodegas b ON b.IdBodega = s.IDBODEGA
LEFT JOIN Paf pf ON pf.IdPaf = COALESCE(s.IDPAF, o.IDPAF)
LEFT JOIN GestoresAduanales ga ON ga.IdGestorAduanal = s.IDGESTORADUANAL
LEFT JOIN TPCompra tp ON tp.IdTP = o.IDTP
LEFT JOIN TCCompra tc ON tc.IdTC = o.IDTC
LEFT JOIN Paises pp ON pp.IdPais = p.IdPais
LEFT JOIN Paises po ON po.IdPais = o.IDPAIS
LEFT JOIN TiposVentaOC tv ON tv.IdTV = COALESCE(s.IDTV, o.IDTV);

-- @demo
INSERT INTO StatusCompra (IdStatus, Descripcion, Valor, Color, IdUsuario) VALUES
  (1, 'EN PRODUCCION', 10, 12648447, 'ana'),      -- &H00C0FFFF& light yellow
  (2, 'EMBARCADO', 20, 16777152, 'ana'),          -- &H00FFFFC0& light cyan
  (3, 'EN TRANSITO', 30, 16761024, 'ana'),        -- &H00FFC0C0& light blue
  (4, 'ARRIBO A PUERTO', 40, 16761087, 'ana'),    -- &H00FFC0FF& light violet
  (5, 'EN ADUANA', 50, 8438015, 'ana'),           -- &H0080C0FF& orange
  (6, 'CON DEMORA', 60, 12632319, 'ana'),         -- &H00C0C0FF& light red
  (7, 'RECIBIDO EN BODEGA', 70, 12648384, 'ana'); -- &H00C0FFC0& light green

-- Follow-up data of the authorized and received orders, at every stage by
-- the order number: 0 projected, 1 shipped (container and transport
-- document), 2 arrived (broker, policy, bonded warehouse), 3 past demurrage,
-- and the received orders (state F) in the warehouse.
UPDATE ORDEN_COMPRA SET FDP = date(FECHA, '+5 days'), ETAR = date(FECHA, '+45 days')
 WHERE ESTADO IN ('A', 'F');
INSERT INTO ORDEN_COMPRA_SEGUIMIENTO (NUMERO, IDTRANSPORTE, IDBODEGA, IDAFISCAL, IDPAF, IDTRANSPORTELOCAL,
  IDGESTORADUANAL, IDTV, IdUsuario, FechaModifica, FDD, FDE, FDA, FDF, FDB, DEM, PGO, FAPTO, FABOD, FECTE, CP, OG,
  BL, CONTENEDOR, FP, POLIZA, PPAGADO, LEADTIME)
SELECT o.NUMERO,
  CASE WHEN g.etapa >= 1 THEN 1 + o.NUMERO % 6 END,
  substr('101102103', 1 + (o.NUMERO % 3) * 3, 3),
  CASE WHEN g.etapa >= 2 THEN 1 + o.NUMERO % 6 END,
  CASE WHEN g.etapa >= 1 THEN substr('0102030405', 1 + (o.NUMERO % 5) * 2, 2) + 0 END,
  CASE WHEN g.etapa >= 2 THEN 7 + o.NUMERO % 5 END,
  CASE WHEN g.etapa >= 2 THEN 1 + o.NUMERO % 5 END,
  1 + o.NUMERO % 5, 'ana', o.FECHA,
  CASE WHEN g.etapa >= 1 THEN date(o.FECHA, '+7 days') END,
  CASE WHEN g.etapa >= 1 THEN date(o.FECHA, '+10 days') END,
  CASE WHEN g.etapa >= 2 THEN date(o.FECHA, '+30 days') END,
  CASE WHEN g.etapa >= 2 THEN date(o.FECHA, '+32 days') END,
  CASE WHEN g.etapa >= 4 THEN date(o.FECHA, '+40 days') END,
  CASE WHEN g.etapa = 3 THEN date(o.FECHA, '+36 days') END,
  CASE WHEN g.etapa >= 2 THEN date(o.FECHA, '+28 days') END,
  CASE WHEN g.etapa >= 2 THEN date(o.FECHA, '+25 days') END,
  CASE WHEN g.etapa >= 3 THEN date(o.FECHA, '+33 days') END,
  CASE WHEN g.etapa >= 4 THEN date(o.FECHA, '+44 days') END,
  CASE WHEN g.etapa = 1 THEN 1 ELSE 0 END,
  CASE WHEN g.etapa >= 2 THEN 1 ELSE 0 END,
  CASE WHEN g.etapa >= 1 THEN 'MSKU-BL-' || (880000 + o.NUMERO * 7) END,
  CASE WHEN g.etapa >= 1 THEN substr('MSKUCMAUHLXUMSCU', 1 + (o.NUMERO % 4) * 4, 4) || (4410000 + o.NUMERO * 13) END,
  CASE WHEN g.etapa >= 1 THEN 'INV-' || (30000 + o.NUMERO) END,
  CASE WHEN g.etapa >= 2 THEN 'DUA-GT-' || (2024000 + o.NUMERO) END,
  CASE g.etapa WHEN 0 THEN 0 WHEN 1 THEN 30 WHEN 2 THEN 50 WHEN 3 THEN 70 ELSE 100 END,
  CASE WHEN o.TIPO = 'E' THEN 45 ELSE 8 END
FROM ORDEN_COMPRA o
JOIN (SELECT NUMERO, CASE WHEN ESTADO = 'F' THEN 4 ELSE NUMERO % 4 END AS etapa FROM ORDEN_COMPRA) g
  ON g.NUMERO = o.NUMERO
WHERE o.ESTADO IN ('A', 'F');

-- A status history per order, up to its stage.
WITH RECURSIVE paso(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM paso WHERE n < 7),
g AS (SELECT NUMERO, FECHA, CASE WHEN ESTADO = 'F' THEN 4 ELSE NUMERO % 4 END AS etapa FROM ORDEN_COMPRA
      WHERE ESTADO IN ('A', 'F'))
INSERT INTO ORDEN_COMPRA_STATUS (NUMERO, IdStatus, FECHA, IdUsuario, Observaciones)
SELECT g.NUMERO, paso.n, datetime(g.FECHA, '+' || (paso.n * 5) || ' hours'), 'ana',
  CASE paso.n WHEN 1 THEN 'PROVEEDOR CONFIRMA PRODUCCION' WHEN 2 THEN 'CARGA EMBARCADA'
    WHEN 3 THEN 'EN RUTA AL PUERTO DE DESTINO' WHEN 4 THEN 'ARRIBO CONFIRMADO POR LA NAVIERA'
    WHEN 5 THEN 'DOCUMENTOS ENTREGADOS AL GESTOR' WHEN 6 THEN 'CONTENEDOR EN DEMORA'
    ELSE 'MERCADERIA RECIBIDA' END
FROM g JOIN paso ON paso.n <= CASE g.etapa WHEN 0 THEN 1 WHEN 1 THEN 3 WHEN 2 THEN 5 WHEN 3 THEN 6 ELSE 7 END
 AND (paso.n <> 6 OR g.etapa = 3)
ORDER BY g.NUMERO, paso.n;

-- @proc ruxGetStatusCompra A
SELECT IdStatus, Descripcion, Valor, Color FROM StatusCompra ORDER BY Valor, IdStatus;

-- @demo
-- Order 01-2417 (shipped) arrives in the country today: the arrivals report
-- shows it on the day it opens with.
UPDATE ORDEN_COMPRA_SEGUIMIENTO SET FDA = date('now', 'localtime')
 WHERE NUMERO = 1017 AND FDA IS NULL
   AND EXISTS (SELECT 1 FROM ORDEN_COMPRA o WHERE o.NUMERO = 1017 AND o.ESTADO = 'A');
