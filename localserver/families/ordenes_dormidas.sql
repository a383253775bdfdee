-- Orders waiting for their PDF copy: the server marks an order as pending
-- (PdfPendiente 1) with the name of its file (Firma); the notification
-- window lists them with option 14, writes the file and marks the order done
-- with option '02'. An order made from a requisition keeps its number in
-- IDREQUISICION (set by ruxSetRequisicionesCompra 'G').

-- @schema
ALTER TABLE ORDEN_COMPRA ADD COLUMN PdfPendiente INTEGER NOT NULL DEFAULT 0;
ALTER TABLE ORDEN_COMPRA ADD COLUMN Firma TEXT;
ALTER TABLE ORDEN_COMPRA ADD COLUMN FechaPdf TEXT;
ALTER TABLE ORDEN_COMPRA ADD COLUMN IDREQUISICION INTEGER;
CREATE INDEX IX_ORDEN_COMPRA_PDF ON ORDEN_COMPRA (PdfPendiente);

-- @demo
-- Two authorized orders wait for their PDF.
UPDATE ORDEN_COMPRA SET PdfPendiente = 1, Firma = 'OC-' || OC
WHERE NUMERO IN (SELECT NUMERO FROM ORDEN_COMPRA WHERE ESTADO = 'A' ORDER BY NUMERO LIMIT 2);

-- @proc ruxGetOrdenesCompra 14
SELECT IFNULL(o.Firma, '') AS Firma, o.NUMERO AS Numero, IFNULL(m.SIMBOLO, '') AS Signo,
       IFNULL(m.DESCRIPCION, '') AS DescripcionE, IFNULL(p.EMAIL, '') AS V_Email, IFNULL(u.Email, '') AS EMail
FROM ORDEN_COMPRA o LEFT JOIN Monedas m ON m.IDMONEDA = o.IDMONEDA
LEFT JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR
LEFT JOIN Usuarios u ON u.IdUsuario = o.IDUSUARIO
WHERE o.PdfPendiente = 1 ORDER BY o.NUMERO;

-- @proc ruxSetOrdenesCompra 02
UPDATE ORDEN_COMPRA SET PdfPendiente = 0, FechaPdf = GETDATE() WHERE NUMERO = @Numero;
