-- The document counters of the demo data (table Correlativos of core.sql,
-- and the check-list counter of each WMS warehouse). This file sorts after
-- every other family, so its demo section runs once all their demo rows are
-- in: each counter then starts above the highest number that a document of
-- its kind holds, and the first document a user makes takes a number of its
-- own. The procedures refuse a number that is already held
-- (localserver/correlativos.cpp).

-- @demo
INSERT OR IGNORE INTO Correlativos (TIPO, CORRELATIVO) VALUES
  ('REQ', 0), ('OC', 0), ('SGTO', 0), ('COTI', 0), ('DocOc', 0), ('PROV', 0), ('TACO', 0), ('ANT', 0),
  ('AUTGASTO', 0), ('LIQFISCAL', 0), ('MOFIS', 0);
WITH usados (TIPO, MAYOR) AS (
  SELECT 'REQ', MAX(CAST(ReqNo AS INTEGER)) FROM REQUISICION_COMPRA
   WHERE IFNULL(ReqNo, '') <> '' AND ReqNo NOT GLOB '*[^0-9]*'
  UNION ALL
  SELECT 'OC', MAX(CAST(substr(OC, instr(OC, '-') + 1) AS INTEGER)) FROM ORDEN_COMPRA
   WHERE substr(OC, instr(OC, '-') + 1) <> '' AND substr(OC, instr(OC, '-') + 1) NOT GLOB '*[^0-9]*'
  UNION ALL SELECT 'SGTO', MAX(IDTABLA) FROM Seguimientos_GD
  UNION ALL SELECT 'AUTGASTO', MAX(IdAutorizacionGasto) FROM Seguimientos_GD
  UNION ALL SELECT 'COTI', MAX(IdCotizacion) FROM Cotizaciones
  UNION ALL SELECT 'DocOc', MAX(IdDocumento) FROM ORDEN_COMPRA_DOCUMENTOS
  UNION ALL
  SELECT 'PROV', MAX(CAST(substr(IDPROVEEDOR, 2) AS INTEGER)) FROM Proveedores
   WHERE IDPROVEEDOR LIKE 'P____' AND substr(IDPROVEEDOR, 2) NOT GLOB '*[^0-9]*'
  UNION ALL SELECT 'TACO', MAX(IdTareaCompra) FROM TareasCompras
  UNION ALL
  SELECT 'ANT', MAX(CAST(substr(StrAnticipo, 5) AS INTEGER)) FROM ORDEN_COMPRA_ANTICIPOS WHERE StrAnticipo LIKE 'ANT-%'
  UNION ALL SELECT 'LIQFISCAL', MAX(Corre) FROM LiquidacionesFiscales
  UNION ALL SELECT 'MOFIS', MAX(Mofis) FROM LiquidacionesFiscales
)
UPDATE Correlativos SET CORRELATIVO = (SELECT MAX(u.MAYOR) FROM usados u WHERE u.TIPO = Correlativos.TIPO)
 WHERE CORRELATIVO < IFNULL((SELECT MAX(u.MAYOR) FROM usados u WHERE u.TIPO = Correlativos.TIPO), 0);
UPDATE WMSAlmacenes SET CORRELATIVO = (SELECT MAX(c.IdChk) FROM ORDEN_COMPRA_CHECKLIST c WHERE c.IdAlmacen = WMSAlmacenes.IdAlmacen)
 WHERE CORRELATIVO < IFNULL((SELECT MAX(c.IdChk) FROM ORDEN_COMPRA_CHECKLIST c WHERE c.IdAlmacen = WMSAlmacenes.IdAlmacen), 0);
