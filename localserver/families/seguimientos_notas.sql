-- The children of an order in the import follow-up: its notes, only ever
-- added (newest first), and its follow-up documents, one of whose types is
-- the supplier's invoice (parameter IdDocumentoFactura), stored with the
-- invoice amounts and the payable posted into the accounting database. The
-- documents are read and written through the expense family
-- (ruxGetSeguimientos, ruxSetSeguimientos).

-- @schema
CREATE TABLE IF NOT EXISTS NotasCompra (
  IDTABLA INTEGER PRIMARY KEY AUTOINCREMENT, NUMERO INTEGER NOT NULL, FECHA TEXT NOT NULL DEFAULT (GETDATE()),
  IDUSUARIO TEXT COLLATE NOCASE, NOTAS TEXT
);
CREATE INDEX IF NOT EXISTS IX_NotasCompra_NUMERO ON NotasCompra (NUMERO, FECHA);
CREATE TABLE IF NOT EXISTS SeguimientosDocumentos (
  IDTABLA INTEGER PRIMARY KEY AUTOINCREMENT, NUMERO INTEGER NOT NULL, IDDOCUMENTO INTEGER NOT NULL,
  ID1 TEXT, ID2 TEXT, ID3 TEXT, FECHA TEXT, IDUSUARIO TEXT COLLATE NOCASE,
  FECHAREGISTRO TEXT NOT NULL DEFAULT (GETDATE()),
  Mercaderia REAL, Flete REAL, Seguro REAL, Otros REAL, Tasa REAL, Numero_ccp TEXT
);
CREATE INDEX IF NOT EXISTS IX_SeguimientosDocumentos ON SeguimientosDocumentos (NUMERO);

-- @demo
INSERT INTO Parametros (Parametro, Valor) VALUES ('IdDocumentoFactura', '1'),
  ('CuentaTransito', '1105010001'), ('CuentaFlete', '5101010001'), ('CuentaSeguro', '5101010002');

-- Notes on the first authorized orders.
WITH o AS (SELECT NUMERO, FECHA, row_number() OVER (ORDER BY NUMERO) AS k FROM ORDEN_COMPRA WHERE ESTADO = 'A'),
n(j, texto) AS (
  VALUES (1, 'PROVEEDOR CONFIRMA FECHA DE PRODUCCION'),
         (2, 'LA NAVIERA ANUNCIA UN RETRASO DE 3 DIAS' || char(13) || char(10) || 'SE AVISO A BODEGA'),
         (3, 'FALTA EL CERTIFICADO DE ORIGEN ORIGINAL')
)
INSERT INTO NotasCompra (NUMERO, FECHA, IDUSUARIO, NOTAS)
SELECT o.NUMERO, datetime(o.FECHA, '+' || n.j || ' days'), substr('ana  luis maria', 1 + (n.j % 3) * 5, 5), n.texto
FROM o JOIN n ON n.j <= 1 + o.k % 3
WHERE o.k <= 6;
UPDATE NotasCompra SET IDUSUARIO = trim(IDUSUARIO);

-- Documents of the first authorized import order.
INSERT INTO SeguimientosDocumentos (NUMERO, IDDOCUMENTO, ID1, ID2, ID3, FECHA, IDUSUARIO, FECHAREGISTRO)
SELECT o.NUMERO, d.doc, d.id1, d.id2, '', date(o.FECHA, '+' || d.dias || ' days'), 'ana', datetime(o.FECHA, '+12 days')
FROM (SELECT NUMERO, FECHA FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO = 'A' ORDER BY NUMERO LIMIT 1) o
JOIN (SELECT 2 AS doc, 'MSKU-BL-77120' AS id1, 'MAERSK' AS id2, 10 AS dias
      UNION ALL SELECT 5, 'PL-3301', '', 9 UNION ALL SELECT 6, 'CO-2024-118', 'CAMARA DE COMERCIO', 11) d;

-- @proc ruxGetNotasCompra A
SELECT IDTABLA, FECHA, IDUSUARIO, NOTAS FROM NotasCompra WHERE NUMERO = @NUMERO ORDER BY FECHA DESC, IDTABLA DESC;

-- @proc ruxSetNotasCompra A
INSERT INTO NotasCompra (NUMERO, IDUSUARIO, NOTAS) VALUES (@NUMERO, @IDUSUARIO, @NOTAS);

-- @proc ruxGetSeguimientos A
SELECT s.IDTABLA, IFNULL(d.Descripcion, '') AS DESCRIPCION, IFNULL(s.ID1, '') AS ID1, IFNULL(s.ID2, '') AS ID2,
  IFNULL(s.ID3, '') AS ID3, s.FECHA
FROM SeguimientosDocumentos s LEFT JOIN DocumentosCompra d ON d.IdDocumento = s.IDDOCUMENTO
WHERE s.NUMERO = @NUMERO
ORDER BY s.IDTABLA;

-- @proc ruxGetSeguimientos J
SELECT CAST(IFNULL((SELECT Valor FROM Parametros WHERE Parametro = 'IdDocumentoFactura'), 0) AS INTEGER)
  AS IdDocumentoFactura;

-- @proc ruxSetSeguimientos A
INSERT INTO SeguimientosDocumentos (NUMERO, IDDOCUMENTO, ID1, ID2, ID3, FECHA, IDUSUARIO, Mercaderia, Flete, Seguro,
  Otros, Tasa, Numero_ccp)
VALUES (@NUMERO, @IDDOCUMENTO, @ID1, @ID2, @ID3, @FECHA, @IDUSUARIO, @Mercaderia, @Flete, @Seguro, @Otros, @Tasa,
  @Numero_ccp);

-- Two writes share the letter: with a batch number it authorizes an
-- expense request that asks for it (payment side); otherwise it changes a
-- follow-up document.
-- @proc ruxSetSeguimientos B
INSERT INTO Seguimientos_GD_Log (IdTabla, IdUsuario, Razon, Notas)
SELECT IDTABLA, @IdUsuario, 'AUTORIZADO EN EL LOTE ' || @IdAutorizacionGasto, ''
FROM Seguimientos_GD WHERE @IdAutorizacionGasto IS NOT NULL AND IDTABLA = @IdTabla AND ESTADO = 'S';
UPDATE Seguimientos_GD SET ESTADO = 'A', IdAutorizacionGasto = @IdAutorizacionGasto, Autoriza = @IdUsuario,
  FechaAutoriza = GETDATE()
WHERE @IdAutorizacionGasto IS NOT NULL AND IDTABLA = @IdTabla AND ESTADO = 'S';
UPDATE SeguimientosDocumentos SET NUMERO = @NUMERO, IDDOCUMENTO = @IDDOCUMENTO, ID1 = @ID1, ID2 = @ID2, ID3 = @ID3,
  FECHA = @FECHA, IDUSUARIO = @IDUSUARIO, Mercaderia = IFNULL(@Mercaderia, Mercaderia),
  Flete = IFNULL(@Flete, Flete), Seguro = IFNULL(@Seguro, Seguro), Otros = IFNULL(@Otros, Otros),
  Tasa = IFNULL(@Tasa, Tasa), Numero_ccp = IFNULL(@Numero_ccp, Numero_ccp)
WHERE @IdAutorizacionGasto IS NULL AND IDTABLA = @IDTABLA;

-- @proc ruxSetSeguimientos D
DELETE FROM SeguimientosDocumentos WHERE IDTABLA = @IdTabla;
