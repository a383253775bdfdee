-- Purchasing reference catalogs kept by their own windows: purchase terms,
-- payment terms with their payment structure, purchase document types and
-- bonded warehouses. The tables are those of catalogos.sql; this file adds
-- the audit columns, the bonded warehouses' e-mail and web site, the write
-- options and the reads of the catalog windows. The purchase requirements
-- (a table of ordenes_editor.sql) are in requisitos_compra.sql.
--
-- The older writes answer one row ERRNUM, ERRDESC (0 and empty on success);
-- the bonded warehouses answer Error (empty on success). Texts are compared
-- trimmed and without regard to letter case. A write that does not send a
-- user stamps only the dates.

-- @schema
ALTER TABLE TCCompra ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE TCCompra ADD COLUMN FechaCrea TEXT;
ALTER TABLE TCCompra ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE TCCompra ADD COLUMN FechaModifica TEXT;
ALTER TABLE TPCompra ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE TPCompra ADD COLUMN FechaCrea TEXT;
ALTER TABLE TPCompra ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE TPCompra ADD COLUMN FechaModifica TEXT;
ALTER TABLE DocumentosCompra ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE DocumentosCompra ADD COLUMN FechaCrea TEXT;
ALTER TABLE DocumentosCompra ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE DocumentosCompra ADD COLUMN FechaModifica TEXT;
ALTER TABLE AFiscal ADD COLUMN eMail TEXT;
ALTER TABLE AFiscal ADD COLUMN webSite TEXT;
ALTER TABLE AFiscal ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE AFiscal ADD COLUMN FechaCrea TEXT;
ALTER TABLE AFiscal ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE AFiscal ADD COLUMN FechaModifica TEXT;

-- Whether a document type carries VAT ('S') in the settlement of expenses.
ALTER TABLE DOCUMENTOS_GASTOS ADD COLUMN Impuesto TEXT NOT NULL DEFAULT 'N';

-- @demo
UPDATE DOCUMENTOS_GASTOS SET Impuesto = 'S' WHERE IDDOCGASTO IN (1, 2, 4);
-- The margin of the local purchases' pre-costing, in percent.
INSERT OR REPLACE INTO Parametros VALUES ('MargenPrecosteo', '30');
UPDATE TCCompra SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-08 09:15:00';
UPDATE TCCompra SET IdUsuarioModifica = 'luis', FechaModifica = '2024-06-17 16:42:10' WHERE IdTC IN (4, 6);
UPDATE TPCompra SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-08 09:20:00';
UPDATE TPCompra SET IdUsuarioModifica = 'luis', FechaModifica = '2024-07-02 11:05:33' WHERE IdTP = 6;
INSERT INTO TPCompra (IdTP, Descripcion, Iniciales, Dias, PAnticipo, PContraDocumentos, PCredito, IdUsuarioCrea, FechaCrea)
VALUES (9, 'TERCIOS: ANTICIPO, DOCUMENTOS Y CREDITO 45 DIAS', 'T3', 45, 33.33, 33.33, 33.34, 'ana', '2024-08-19 10:30:00');
UPDATE DocumentosCompra SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-08 09:25:00';
UPDATE AFiscal SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-09 08:00:00';
UPDATE AFiscal SET eMail = 'servicio@alinsa.com.gt', webSite = 'www.alinsa.com.gt',
  IdUsuarioModifica = 'luis', FechaModifica = '2024-05-21 15:12:45' WHERE IdAFiscal = 1;
INSERT INTO AFiscal (IdAFiscal, AlmacenFiscal, Direccion, Telefono, Contacto, eMail, webSite, IdUsuarioCrea, FechaCrea)
VALUES (7, 'ALMACENADORA GUATEMALTECA (ALMAGUATE)', '24 Avenida 35-91 Zona 12', '2380-7000 / 2380-7001',
  'ROBERTO CIFUENTES', 'operaciones@almaguate.com.gt', 'www.almaguate.com.gt', 'ana', '2024-03-04 14:20:00');

-- @proc ruxGetTCCompra A
SELECT IdTC AS IDTC, Descripcion AS DESCRIPCION, Iniciales AS INICIALES FROM TCCompra
 WHERE Activo = 1 ORDER BY IdTC;

-- @proc ruxSetTCCompra A
SELECT CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 2
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 3
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 'LA DESCRIPCION Y LAS INICIALES SON OBLIGATORIAS'
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE COMPRA CON ESA DESCRIPCION'
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE COMPRA CON ESAS INICIALES'
  ELSE '' END AS ERRDESC;
INSERT INTO TCCompra (Descripcion, Iniciales, IdUsuarioCrea, FechaCrea)
SELECT @DESCRIPCION, @INICIALES, @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@DESCRIPCION, '')) <> '' AND TRIM(IFNULL(@INICIALES, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM TCCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE
                                          OR TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE);

-- @proc ruxSetTCCompra B
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM TCCompra WHERE IdTC = @IDTC) THEN 4
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE IdTC <> @IDTC AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 2
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE IdTC <> @IDTC AND TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 3
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN NOT EXISTS (SELECT 1 FROM TCCompra WHERE IdTC = @IDTC) THEN 'EL TERMINO DE COMPRA NO EXISTE'
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 'LA DESCRIPCION Y LAS INICIALES SON OBLIGATORIAS'
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE IdTC <> @IDTC AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE COMPRA CON ESA DESCRIPCION'
  WHEN EXISTS (SELECT 1 FROM TCCompra WHERE IdTC <> @IDTC AND TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE COMPRA CON ESAS INICIALES'
  ELSE '' END AS ERRDESC;
UPDATE TCCompra SET Descripcion = @DESCRIPCION, Iniciales = @INICIALES,
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdTC = @IDTC AND TRIM(IFNULL(@DESCRIPCION, '')) <> '' AND TRIM(IFNULL(@INICIALES, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM TCCompra WHERE IdTC <> @IDTC AND (TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE
                                                                OR TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE));

-- @proc ruxGetTPCompra A
SELECT IdTP AS IDTP, Descripcion AS DESCRIPCION, Iniciales AS INICIALES, PAnticipo AS ADV,
  PContraDocumentos AS CAD, PCredito AS CRE, Dias AS DIAS
 FROM TPCompra WHERE Activo = 1 ORDER BY IdTP;

-- A structure that is not all zero totals 100.00, counted in hundredths.
-- @proc ruxSetTPCompra A
SELECT CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 2
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 3
  WHEN IFNULL(@ADV, 0) < 0 OR IFNULL(@CAD, 0) < 0 OR IFNULL(@CRE, 0) < 0 OR IFNULL(@DIAS, 0) < 0
    OR (ROUND(IFNULL(@ADV, 0) * 100) + ROUND(IFNULL(@CAD, 0) * 100) + ROUND(IFNULL(@CRE, 0) * 100) NOT IN (0, 10000)) THEN 5
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 'LA DESCRIPCION Y LAS INICIALES SON OBLIGATORIAS'
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE PAGO CON ESA DESCRIPCION'
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE PAGO CON ESAS INICIALES'
  WHEN IFNULL(@ADV, 0) < 0 OR IFNULL(@CAD, 0) < 0 OR IFNULL(@CRE, 0) < 0 OR IFNULL(@DIAS, 0) < 0
    OR (ROUND(IFNULL(@ADV, 0) * 100) + ROUND(IFNULL(@CAD, 0) * 100) + ROUND(IFNULL(@CRE, 0) * 100) NOT IN (0, 10000)) THEN 'LA ESTRUCTURA DEL PAGO DEBE SUMAR 100%'
  ELSE '' END AS ERRDESC;
INSERT INTO TPCompra (Descripcion, Iniciales, PAnticipo, PContraDocumentos, PCredito, Dias, IdUsuarioCrea, FechaCrea)
SELECT @DESCRIPCION, @INICIALES, IFNULL(@ADV, 0), IFNULL(@CAD, 0), IFNULL(@CRE, 0), IFNULL(@DIAS, 0), @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@DESCRIPCION, '')) <> '' AND TRIM(IFNULL(@INICIALES, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM TPCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE
                                          OR TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE)
   AND IFNULL(@ADV, 0) >= 0 AND IFNULL(@CAD, 0) >= 0 AND IFNULL(@CRE, 0) >= 0 AND IFNULL(@DIAS, 0) >= 0
   AND ROUND(IFNULL(@ADV, 0) * 100) + ROUND(IFNULL(@CAD, 0) * 100) + ROUND(IFNULL(@CRE, 0) * 100) IN (0, 10000);

-- @proc ruxSetTPCompra B
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM TPCompra WHERE IdTP = @IDTP) THEN 4
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE IdTP <> @IDTP AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 2
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE IdTP <> @IDTP AND TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 3
  WHEN IFNULL(@ADV, 0) < 0 OR IFNULL(@CAD, 0) < 0 OR IFNULL(@CRE, 0) < 0 OR IFNULL(@DIAS, 0) < 0
    OR (ROUND(IFNULL(@ADV, 0) * 100) + ROUND(IFNULL(@CAD, 0) * 100) + ROUND(IFNULL(@CRE, 0) * 100) NOT IN (0, 10000)) THEN 5
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN NOT EXISTS (SELECT 1 FROM TPCompra WHERE IdTP = @IDTP) THEN 'EL TERMINO DE PAGO NO EXISTE'
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' OR TRIM(IFNULL(@INICIALES, '')) = '' THEN 'LA DESCRIPCION Y LAS INICIALES SON OBLIGATORIAS'
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE IdTP <> @IDTP AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE PAGO CON ESA DESCRIPCION'
  WHEN EXISTS (SELECT 1 FROM TPCompra WHERE IdTP <> @IDTP AND TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE) THEN 'YA EXISTE UN TERMINO DE PAGO CON ESAS INICIALES'
  WHEN IFNULL(@ADV, 0) < 0 OR IFNULL(@CAD, 0) < 0 OR IFNULL(@CRE, 0) < 0 OR IFNULL(@DIAS, 0) < 0
    OR (ROUND(IFNULL(@ADV, 0) * 100) + ROUND(IFNULL(@CAD, 0) * 100) + ROUND(IFNULL(@CRE, 0) * 100) NOT IN (0, 10000)) THEN 'LA ESTRUCTURA DEL PAGO DEBE SUMAR 100%'
  ELSE '' END AS ERRDESC;
UPDATE TPCompra SET Descripcion = @DESCRIPCION, Iniciales = @INICIALES, PAnticipo = IFNULL(@ADV, 0),
  PContraDocumentos = IFNULL(@CAD, 0), PCredito = IFNULL(@CRE, 0), Dias = IFNULL(@DIAS, 0),
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdTP = @IDTP AND TRIM(IFNULL(@DESCRIPCION, '')) <> '' AND TRIM(IFNULL(@INICIALES, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM TPCompra WHERE IdTP <> @IDTP AND (TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE
                                                                OR TRIM(Iniciales) = TRIM(@INICIALES) COLLATE NOCASE))
   AND IFNULL(@ADV, 0) >= 0 AND IFNULL(@CAD, 0) >= 0 AND IFNULL(@CRE, 0) >= 0 AND IFNULL(@DIAS, 0) >= 0
   AND ROUND(IFNULL(@ADV, 0) * 100) + ROUND(IFNULL(@CAD, 0) * 100) + ROUND(IFNULL(@CRE, 0) * 100) IN (0, 10000);

-- @proc ruxGetDocumentosCompra A
SELECT IdDocumento AS IDDOCUMENTO, Descripcion AS DESCRIPCION FROM DocumentosCompra
 WHERE Activo = 1 ORDER BY IdDocumento;

-- The code of a modified type arrives as @IDREQUISITO.
-- @proc ruxSetDocumentosCompra A
SELECT CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM DocumentosCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 2
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 'LA DESCRIPCION ES OBLIGATORIA'
  WHEN EXISTS (SELECT 1 FROM DocumentosCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN DOCUMENTO CON ESA DESCRIPCION'
  ELSE '' END AS ERRDESC;
INSERT INTO DocumentosCompra (Descripcion, IdUsuarioCrea, FechaCrea)
SELECT @DESCRIPCION, @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@DESCRIPCION, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM DocumentosCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE);

-- @proc ruxSetDocumentosCompra B
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM DocumentosCompra WHERE IdDocumento = @IDREQUISITO) THEN 4
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM DocumentosCompra WHERE IdDocumento <> @IDREQUISITO AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 2
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN NOT EXISTS (SELECT 1 FROM DocumentosCompra WHERE IdDocumento = @IDREQUISITO) THEN 'EL DOCUMENTO NO EXISTE'
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 'LA DESCRIPCION ES OBLIGATORIA'
  WHEN EXISTS (SELECT 1 FROM DocumentosCompra WHERE IdDocumento <> @IDREQUISITO AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN DOCUMENTO CON ESA DESCRIPCION'
  ELSE '' END AS ERRDESC;
UPDATE DocumentosCompra SET Descripcion = @DESCRIPCION, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdDocumento = @IDREQUISITO AND TRIM(IFNULL(@DESCRIPCION, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM DocumentosCompra WHERE IdDocumento <> @IDREQUISITO AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE);

-- One bonded warehouse for its editor; no column answers a null.
-- @proc ruxGetAFiscal 02
SELECT IFNULL(AlmacenFiscal, '') AS AlmacenFiscal, IFNULL(Direccion, '') AS Direccion, IFNULL(Telefono, '') AS Telefonos,
  IFNULL(eMail, '') AS eMail, IFNULL(webSite, '') AS webSite, IFNULL(Contacto, '') AS Contacto,
  IFNULL(IdUsuarioCrea, '') AS IdUsuarioCrea, IFNULL(FechaCrea, '') AS FechaCrea,
  IFNULL(IdUsuarioModifica, '') AS IdUsuarioModifica, IFNULL(FechaModifica, '') AS FechaModifica
 FROM AFiscal WHERE IdAFiscal = @IdAFiscal;

-- @proc ruxSetAFiscal 01
SELECT CASE
  WHEN TRIM(IFNULL(@AlmacenFiscal, '')) = '' THEN 'La descripcion es obligatoria'
  WHEN EXISTS (SELECT 1 FROM AFiscal WHERE TRIM(AlmacenFiscal) = TRIM(@AlmacenFiscal) COLLATE NOCASE) THEN 'Ya existe un almacen fiscal con ese nombre'
  ELSE '' END AS Error;
INSERT INTO AFiscal (AlmacenFiscal, Direccion, Telefono, eMail, webSite, Contacto, IdUsuarioCrea, FechaCrea)
SELECT @AlmacenFiscal, @Direccion, @Telefonos, @eMail, @webSite, @Contacto, @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@AlmacenFiscal, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM AFiscal WHERE TRIM(AlmacenFiscal) = TRIM(@AlmacenFiscal) COLLATE NOCASE);

-- @proc ruxSetAFiscal 02
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM AFiscal WHERE IdAFiscal = @IdAFiscal) THEN 'El almacen fiscal no existe'
  WHEN TRIM(IFNULL(@AlmacenFiscal, '')) = '' THEN 'La descripcion es obligatoria'
  WHEN EXISTS (SELECT 1 FROM AFiscal WHERE IdAFiscal <> @IdAFiscal AND TRIM(AlmacenFiscal) = TRIM(@AlmacenFiscal) COLLATE NOCASE) THEN 'Ya existe un almacen fiscal con ese nombre'
  ELSE '' END AS Error;
UPDATE AFiscal SET AlmacenFiscal = @AlmacenFiscal, Direccion = @Direccion, Telefono = @Telefonos, eMail = @eMail,
  webSite = @webSite, Contacto = @Contacto, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdAFiscal = @IdAFiscal AND TRIM(IFNULL(@AlmacenFiscal, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM AFiscal WHERE IdAFiscal <> @IdAFiscal AND TRIM(AlmacenFiscal) = TRIM(@AlmacenFiscal) COLLATE NOCASE);
