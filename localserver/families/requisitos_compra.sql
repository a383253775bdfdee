-- Purchase requirements kept by their catalog window: the audit columns and
-- the write options of the table RequisitosCompra (ordenes_editor.sql, whose
-- read option 'A' the window shares with the order editor). The writes
-- answer one row ERRNUM, ERRDESC (0 and empty on success) and refuse an
-- empty text or a text another requirement uses.

-- @schema
ALTER TABLE RequisitosCompra ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE RequisitosCompra ADD COLUMN FechaCrea TEXT;
ALTER TABLE RequisitosCompra ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE RequisitosCompra ADD COLUMN FechaModifica TEXT;

-- @demo
UPDATE RequisitosCompra SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-08 09:30:00';

-- @proc ruxSetRequisitosCompra A
SELECT CASE
  WHEN TRIM(IFNULL(@DESCRIPCION_E, '')) = '' OR TRIM(IFNULL(@DESCRIPCION_I, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE TRIM(Descripcion_E) = TRIM(@DESCRIPCION_E) COLLATE NOCASE) THEN 2
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE TRIM(Descripcion_I) = TRIM(@DESCRIPCION_I) COLLATE NOCASE) THEN 3
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN TRIM(IFNULL(@DESCRIPCION_E, '')) = '' OR TRIM(IFNULL(@DESCRIPCION_I, '')) = '' THEN 'LAS DESCRIPCIONES SON OBLIGATORIAS'
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE TRIM(Descripcion_E) = TRIM(@DESCRIPCION_E) COLLATE NOCASE) THEN 'YA EXISTE UN REQUISITO CON ESA DESCRIPCION'
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE TRIM(Descripcion_I) = TRIM(@DESCRIPCION_I) COLLATE NOCASE) THEN 'YA EXISTE UN REQUISITO CON ESA DESCRIPCION EN INGLES'
  ELSE '' END AS ERRDESC;
INSERT INTO RequisitosCompra (Descripcion_E, Descripcion_I, IdUsuarioCrea, FechaCrea)
SELECT @DESCRIPCION_E, @DESCRIPCION_I, @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@DESCRIPCION_E, '')) <> '' AND TRIM(IFNULL(@DESCRIPCION_I, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM RequisitosCompra WHERE TRIM(Descripcion_E) = TRIM(@DESCRIPCION_E) COLLATE NOCASE
                                                  OR TRIM(Descripcion_I) = TRIM(@DESCRIPCION_I) COLLATE NOCASE);

-- @proc ruxSetRequisitosCompra B
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito = @IDREQUISITO) THEN 4
  WHEN TRIM(IFNULL(@DESCRIPCION_E, '')) = '' OR TRIM(IFNULL(@DESCRIPCION_I, '')) = '' THEN 1
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito <> @IDREQUISITO AND TRIM(Descripcion_E) = TRIM(@DESCRIPCION_E) COLLATE NOCASE) THEN 2
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito <> @IDREQUISITO AND TRIM(Descripcion_I) = TRIM(@DESCRIPCION_I) COLLATE NOCASE) THEN 3
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN NOT EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito = @IDREQUISITO) THEN 'EL REQUISITO NO EXISTE'
  WHEN TRIM(IFNULL(@DESCRIPCION_E, '')) = '' OR TRIM(IFNULL(@DESCRIPCION_I, '')) = '' THEN 'LAS DESCRIPCIONES SON OBLIGATORIAS'
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito <> @IDREQUISITO AND TRIM(Descripcion_E) = TRIM(@DESCRIPCION_E) COLLATE NOCASE) THEN 'YA EXISTE UN REQUISITO CON ESA DESCRIPCION'
  WHEN EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito <> @IDREQUISITO AND TRIM(Descripcion_I) = TRIM(@DESCRIPCION_I) COLLATE NOCASE) THEN 'YA EXISTE UN REQUISITO CON ESA DESCRIPCION EN INGLES'
  ELSE '' END AS ERRDESC;
UPDATE RequisitosCompra SET Descripcion_E = @DESCRIPCION_E, Descripcion_I = @DESCRIPCION_I,
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdRequisito = @IDREQUISITO AND TRIM(IFNULL(@DESCRIPCION_E, '')) <> '' AND TRIM(IFNULL(@DESCRIPCION_I, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM RequisitosCompra WHERE IdRequisito <> @IDREQUISITO
                    AND (TRIM(Descripcion_E) = TRIM(@DESCRIPCION_E) COLLATE NOCASE OR TRIM(Descripcion_I) = TRIM(@DESCRIPCION_I) COLLATE NOCASE));
