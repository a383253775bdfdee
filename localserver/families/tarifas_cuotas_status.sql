-- Customs and control catalogs kept by their own windows: customs
-- declarations and their types, tariff headings with the articles filed
-- under each, article quotas with their articles, and the purchase statuses
-- with their colours. The tables are those of catalogos.sql (declarations,
-- headings, quotas) and seguimientos.sql (statuses); this file adds their
-- columns, gives the article rows of a heading and of a quota an id of their
-- own, and holds the options of the catalog windows.
--
-- The newer writes answer one row Error (empty on success); the statuses
-- answer ERRNUM, ERROR. Texts are compared trimmed and without regard to
-- letter case. A declaration's and a quota's Estado ('A'/'I') is kept in step
-- with their Activo, which the pick lists and the quota check read.
-- A quota without a year (Anio) caps the purchases of every year.

-- @schema
ALTER TABLE Duas ADD COLUMN DuaSat TEXT;
ALTER TABLE Duas ADD COLUMN Aduana TEXT;
ALTER TABLE Duas ADD COLUMN Estado TEXT NOT NULL DEFAULT 'A';
ALTER TABLE Duas ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE Duas ADD COLUMN FechaCrea TEXT;
ALTER TABLE Duas ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE Duas ADD COLUMN FechaModifica TEXT;
ALTER TABLE TiposDua ADD COLUMN IdUsuario TEXT;
ALTER TABLE Aranceles ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE Aranceles ADD COLUMN FechaCrea TEXT;
ALTER TABLE Aranceles ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE Aranceles ADD COLUMN FechaModifica TEXT;
ALTER TABLE ArticulosCuotas ADD COLUMN TipoOrden TEXT NOT NULL DEFAULT 'I,E,L';
ALTER TABLE ArticulosCuotas ADD COLUMN Estado TEXT NOT NULL DEFAULT 'A';
ALTER TABLE ArticulosCuotas ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE ArticulosCuotas ADD COLUMN FechaCrea TEXT;
ALTER TABLE ArticulosCuotas ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE ArticulosCuotas ADD COLUMN FechaModifica TEXT;
-- The articles of a heading and of a quota, each row with an id of its own;
-- an article of one type is filed once under a heading or a quota.
CREATE TABLE ArancelesArticulos_ (
  IdArancelArticulo INTEGER PRIMARY KEY AUTOINCREMENT,
  IdArancel INTEGER NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE, IdTipoArticulo INTEGER NOT NULL,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE()),
  UNIQUE (IdArancel, IdArticulo, IdTipoArticulo)
);
DROP TABLE ArancelesArticulos;
ALTER TABLE ArancelesArticulos_ RENAME TO ArancelesArticulos;
CREATE TABLE ArticulosCuotasDet_ (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT,
  IdCuota INTEGER NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE, IdTipoArticulo INTEGER NOT NULL,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE()),
  UNIQUE (IdCuota, IdArticulo, IdTipoArticulo)
);
DROP TABLE ArticulosCuotasDet;
ALTER TABLE ArticulosCuotasDet_ RENAME TO ArticulosCuotasDet;

-- @demo
UPDATE Duas SET Estado = CASE WHEN Activo = 1 THEN 'A' ELSE 'I' END, IdUsuarioCrea = 'ana',
  FechaCrea = Fecha || ' 09:30:00',
  DuaSat = 'GTSTCST-' || substr(Fecha, 3, 2) || '-' || printf('%03d', IdDua),
  Aduana = CASE IdGestorAduanal % 3 WHEN 0 THEN 'ADUANA SANTO TOMAS DE CASTILLA'
                                    WHEN 1 THEN 'ADUANA PUERTO QUETZAL' ELSE 'ADUANA TECUN UMAN' END;
UPDATE Duas SET Observaciones = 'DESPACHO CON REVISION FISICA', IdUsuarioModifica = 'luis',
  FechaModifica = '2024-10-03 15:20:41' WHERE IdDua = 3;
INSERT INTO Duas (IdDua, Dua, IdTipoDua, Fecha, Vence, IdGestorAduanal, IdAFiscal, Observaciones, Activo, Estado,
  DuaSat, Aduana, IdUsuarioCrea, FechaCrea)
VALUES (9, 'GT-2024-0000987', 2, '2024-08-12', '2025-08-11', 3, 2, 'ANULADA POR CAMBIO DE REGIMEN', 0, 'I',
  'GTSTCST-24-009', 'ADUANA CENTRAL DE AVIACION', 'ana', '2024-08-12 11:05:00');
UPDATE TiposDua SET IdUsuario = 'ana';

UPDATE Aranceles SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-15 08:40:00';
UPDATE Aranceles SET IdUsuarioModifica = 'luis', FechaModifica = '2024-07-09 10:12:55' WHERE IdArancel = 3;

UPDATE ArticulosCuotas SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-10 08:00:00';
UPDATE ArticulosCuotas SET TipoOrden = 'E' WHERE IdCuota = 1;
UPDATE ArticulosCuotas SET TipoOrden = 'E,L', IdUsuarioModifica = 'luis', FechaModifica = '2024-04-22 14:31:07'
 WHERE IdCuota = 2;
UPDATE ArticulosCuotas SET Estado = 'I', Activo = 0 WHERE IdCuota = 3;
INSERT OR IGNORE INTO ArticulosCuotasDet (IdCuota, IdArticulo, IdTipoArticulo, IdUsuario) VALUES
  (3, '10005', 1, 'ana');

-- ================================================================ declarations

-- A search matches the number, the tax-authority number or the office.
-- @proc ruxGetDuas 01
SELECT IdDua, Dua, Fecha, Vence, Estado, Observaciones FROM Duas
 WHERE Dua LIKE '%' || IFNULL(@Consulta, '') || '%'
    OR IFNULL(DuaSat, '') LIKE '%' || IFNULL(@Consulta, '') || '%'
    OR IFNULL(Aduana, '') LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY Fecha DESC, Dua;

-- @proc ruxGetDuas 02
SELECT d.Dua, d.DuaSat, d.Aduana, d.Fecha, d.Vence, d.IdTipoDua, t.TipoDua, d.Estado, IFNULL(d.Observaciones, '') AS Observaciones,
  d.IdUsuarioCrea AS IdusuarioCrea, d.IdUsuarioModifica, d.FechaCrea, d.FechaModifica
 FROM Duas d LEFT JOIN TiposDua t ON t.IdTipoDua = d.IdTipoDua
 WHERE d.IdDua = @IdDua;

-- @proc ruxGetDuas 04
SELECT IdTipoDua, TipoDua FROM TiposDua ORDER BY IdTipoDua;

-- @proc ruxSetDuas 01
SELECT CASE
  WHEN TRIM(IFNULL(@Dua, '')) = '' THEN 'El Numero de DUA es Obligatorio'
  WHEN NOT EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua = @IdTipoDua) THEN 'El tipo de DUA no existe'
  WHEN EXISTS (SELECT 1 FROM Duas WHERE TRIM(Dua) = TRIM(@Dua) COLLATE NOCASE) THEN 'Ya existe una DUA con ese numero'
  ELSE '' END AS Error;
INSERT INTO Duas (Dua, DuaSat, Aduana, IdTipoDua, Fecha, Vence, Estado, Activo, Observaciones, IdUsuarioCrea, FechaCrea)
SELECT @Dua, @DuaSat, @Aduana, @IdTipoDua, @Fecha, @Vence, CASE WHEN @Estado = 'A' THEN 'A' ELSE 'I' END,
  CASE WHEN @Estado = 'A' THEN 1 ELSE 0 END, @Observaciones, @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@Dua, '')) <> ''
   AND EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua = @IdTipoDua)
   AND NOT EXISTS (SELECT 1 FROM Duas WHERE TRIM(Dua) = TRIM(@Dua) COLLATE NOCASE);

-- @proc ruxSetDuas 02
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Duas WHERE IdDua = @IdDua) THEN 'La DUA no existe'
  WHEN TRIM(IFNULL(@Dua, '')) = '' THEN 'El Numero de DUA es Obligatorio'
  WHEN NOT EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua = @IdTipoDua) THEN 'El tipo de DUA no existe'
  WHEN EXISTS (SELECT 1 FROM Duas WHERE IdDua <> @IdDua AND TRIM(Dua) = TRIM(@Dua) COLLATE NOCASE) THEN 'Ya existe una DUA con ese numero'
  ELSE '' END AS Error;
UPDATE Duas SET Dua = @Dua, DuaSat = @DuaSat, Aduana = @Aduana, IdTipoDua = @IdTipoDua, Fecha = @Fecha, Vence = @Vence,
  Estado = CASE WHEN @Estado = 'A' THEN 'A' ELSE 'I' END, Activo = CASE WHEN @Estado = 'A' THEN 1 ELSE 0 END,
  Observaciones = @Observaciones, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdDua = @IdDua AND TRIM(IFNULL(@Dua, '')) <> ''
   AND EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua = @IdTipoDua)
   AND NOT EXISTS (SELECT 1 FROM Duas WHERE IdDua <> @IdDua AND TRIM(Dua) = TRIM(@Dua) COLLATE NOCASE);

-- A declaration that an apportionment names stays.
-- @proc ruxSetDuas 03
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Duas WHERE IdDua = @IdDua) THEN 'La DUA no existe'
  WHEN EXISTS (SELECT 1 FROM Prorrateos WHERE IdDua = @IdDua)
    THEN 'La DUA esta asignada al prorrateo ' || (SELECT MIN(IdProrrateo) FROM Prorrateos WHERE IdDua = @IdDua) || ', no se puede eliminar'
  ELSE '' END AS Error;
DELETE FROM Duas WHERE IdDua = @IdDua AND NOT EXISTS (SELECT 1 FROM Prorrateos WHERE IdDua = @IdDua);

-- @proc ruxSetDuas 04
SELECT CASE
  WHEN TRIM(IFNULL(@TipoDua, '')) = '' THEN 'El tipo de DUA es Obligatorio'
  WHEN EXISTS (SELECT 1 FROM TiposDua WHERE TRIM(TipoDua) = TRIM(@TipoDua) COLLATE NOCASE) THEN 'Ya existe un tipo de DUA con ese nombre'
  ELSE '' END AS Error;
INSERT INTO TiposDua (IdTipoDua, TipoDua, IdUsuario)
SELECT (SELECT IFNULL(MAX(IdTipoDua), 0) + 1 FROM TiposDua), @TipoDua, @IdUsuario
 WHERE TRIM(IFNULL(@TipoDua, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM TiposDua WHERE TRIM(TipoDua) = TRIM(@TipoDua) COLLATE NOCASE);

-- @proc ruxSetDuas 05
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua = @IdTipoDua) THEN 'El tipo de DUA no existe'
  WHEN TRIM(IFNULL(@TipoDua, '')) = '' THEN 'El tipo de DUA es Obligatorio'
  WHEN EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua <> @IdTipoDua AND TRIM(TipoDua) = TRIM(@TipoDua) COLLATE NOCASE)
    THEN 'Ya existe un tipo de DUA con ese nombre'
  ELSE '' END AS Error;
UPDATE TiposDua SET TipoDua = @TipoDua, IdUsuario = @IdUsuario
 WHERE IdTipoDua = @IdTipoDua AND TRIM(IFNULL(@TipoDua, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua <> @IdTipoDua AND TRIM(TipoDua) = TRIM(@TipoDua) COLLATE NOCASE);

-- A type that a declaration carries stays.
-- @proc ruxSetDuas 06
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM TiposDua WHERE IdTipoDua = @IdTipoDua) THEN 'El tipo de DUA no existe'
  WHEN EXISTS (SELECT 1 FROM Duas WHERE IdTipoDua = @IdTipoDua) THEN 'El tipo de DUA esta en uso, no se puede eliminar'
  ELSE '' END AS Error;
DELETE FROM TiposDua WHERE IdTipoDua = @IdTipoDua AND NOT EXISTS (SELECT 1 FROM Duas WHERE IdTipoDua = @IdTipoDua);

-- ============================================================ tariff headings

-- @proc ruxGetAranceles 01
SELECT IdArancel, Partida, Descripcion FROM Aranceles WHERE Activo = 1 ORDER BY Partida, IdArancel;

-- @proc ruxGetAranceles 02
SELECT Partida, IFNULL(Descripcion, '') AS Descripcion, DAI AS Dai,
  IFNULL(IdUsuarioCrea, '') AS IdUsuarioCrea, IFNULL(FechaCrea, '') AS FechaCrea,
  IFNULL(IdUsuarioModifica, '') AS IdUsuarioModifica, IFNULL(FechaModifica, '') AS FechaModifica
 FROM Aranceles WHERE IdArancel = @IdArancel;

-- @proc ruxGetAranceles 03
SELECT aa.IdArancelArticulo, aa.IdArticulo,
  IFNULL(a.Descripcion, aa.IdArticulo) || ' - ' || IFNULL(t.Tipo, '') AS Articulo
 FROM ArancelesArticulos aa
 LEFT JOIN Articulos a ON a.IdArticulo = aa.IdArticulo
 LEFT JOIN TiposArticulo t ON t.IdTipoArticulo = aa.IdTipoArticulo
 WHERE aa.IdArancel = @IdArancel
 ORDER BY aa.IdArticulo, aa.IdTipoArticulo;

-- @proc ruxSetAranceles 01
SELECT CASE
  WHEN TRIM(IFNULL(@Partida, '')) = '' THEN 'La partida es obligatoria'
  WHEN EXISTS (SELECT 1 FROM Aranceles WHERE TRIM(Partida) = TRIM(@Partida) COLLATE NOCASE) THEN 'Ya existe una partida arancelaria con ese codigo'
  ELSE '' END AS Error;
INSERT INTO Aranceles (Partida, Descripcion, DAI, IdUsuarioCrea, FechaCrea)
SELECT @Partida, @Descripcion, IFNULL(@Dai, 0), @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@Partida, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM Aranceles WHERE TRIM(Partida) = TRIM(@Partida) COLLATE NOCASE);

-- @proc ruxSetAranceles 02
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Aranceles WHERE IdArancel = @IdArancel) THEN 'La partida arancelaria no existe'
  WHEN TRIM(IFNULL(@Partida, '')) = '' THEN 'La partida es obligatoria'
  WHEN EXISTS (SELECT 1 FROM Aranceles WHERE IdArancel <> @IdArancel AND TRIM(Partida) = TRIM(@Partida) COLLATE NOCASE)
    THEN 'Ya existe una partida arancelaria con ese codigo'
  ELSE '' END AS Error;
UPDATE Aranceles SET Partida = @Partida, Descripcion = @Descripcion, DAI = IFNULL(@Dai, 0),
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdArancel = @IdArancel AND TRIM(IFNULL(@Partida, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM Aranceles WHERE IdArancel <> @IdArancel AND TRIM(Partida) = TRIM(@Partida) COLLATE NOCASE);

-- @proc ruxSetAranceles 04
DELETE FROM ArancelesArticulos WHERE IdArancelArticulo = @IdArancelArticulo;

-- =================================================================== quotas

-- @proc ruxGetArticulosCuotas 01
SELECT IdCuota, Descripcion, Cuota, TipoOrden, Estado FROM ArticulosCuotas ORDER BY IdCuota;

-- @proc ruxGetArticulosCuotas 02
SELECT Descripcion, Cuota, Estado, TipoOrden, IdUsuarioCrea, FechaCrea, IdUsuarioModifica, FechaModifica
 FROM ArticulosCuotas WHERE IdCuota = @IdCuota;

-- @proc ruxGetArticulosCuotas 03
SELECT d.IdTabla, d.IdArticulo, IFNULL(a.Descripcion, '') AS Descripcion, IFNULL(t.Tipo, '') AS Tipo
 FROM ArticulosCuotasDet d
 LEFT JOIN Articulos a ON a.IdArticulo = d.IdArticulo
 LEFT JOIN TiposArticulo t ON t.IdTipoArticulo = d.IdTipoArticulo
 WHERE d.IdCuota = @IdCuota
 ORDER BY d.IdArticulo, d.IdTipoArticulo;

-- The order types are letters among I, E and L joined by ",".
-- @proc ruxSetArticulosCuotas 01
SELECT CASE
  WHEN LENGTH(TRIM(IFNULL(@Descripcion, ''))) < 3 THEN 'Ingrese una descripcion válida'
  WHEN IFNULL(@Cuota, 0) <= 0 THEN 'La cuota no puede ser CERO'
  WHEN TRIM(IFNULL(@TipoOrden, '')) = '' OR TRIM(REPLACE(REPLACE(REPLACE(REPLACE(UPPER(@TipoOrden), ',', ''), 'I', ''), 'E', ''), 'L', '')) <> ''
    THEN 'Debe seleccionar al menos un tipo de orden de compra'
  WHEN EXISTS (SELECT 1 FROM ArticulosCuotas WHERE TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE) THEN 'Ya existe una cuota con esa descripcion'
  ELSE '' END AS Error;
INSERT INTO ArticulosCuotas (Descripcion, Cuota, TipoOrden, Estado, Activo, IdUsuarioCrea, FechaCrea)
SELECT @Descripcion, @Cuota, UPPER(@TipoOrden), CASE WHEN @Estado = 'A' THEN 'A' ELSE 'I' END,
  CASE WHEN @Estado = 'A' THEN 1 ELSE 0 END, @IdUsuario, GETDATE()
 WHERE LENGTH(TRIM(IFNULL(@Descripcion, ''))) >= 3 AND IFNULL(@Cuota, 0) > 0
   AND TRIM(IFNULL(@TipoOrden, '')) <> ''
   AND TRIM(REPLACE(REPLACE(REPLACE(REPLACE(UPPER(@TipoOrden), ',', ''), 'I', ''), 'E', ''), 'L', '')) = ''
   AND NOT EXISTS (SELECT 1 FROM ArticulosCuotas WHERE TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE);

-- @proc ruxSetArticulosCuotas 02
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM ArticulosCuotas WHERE IdCuota = @IdCuota) THEN 'La cuota no existe'
  WHEN LENGTH(TRIM(IFNULL(@Descripcion, ''))) < 3 THEN 'Ingrese una descripcion válida'
  WHEN IFNULL(@Cuota, 0) <= 0 THEN 'La cuota no puede ser CERO'
  WHEN TRIM(IFNULL(@TipoOrden, '')) = '' OR TRIM(REPLACE(REPLACE(REPLACE(REPLACE(UPPER(@TipoOrden), ',', ''), 'I', ''), 'E', ''), 'L', '')) <> ''
    THEN 'Debe seleccionar al menos un tipo de orden de compra'
  WHEN EXISTS (SELECT 1 FROM ArticulosCuotas WHERE IdCuota <> @IdCuota AND TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE)
    THEN 'Ya existe una cuota con esa descripcion'
  ELSE '' END AS Error;
UPDATE ArticulosCuotas SET Descripcion = @Descripcion, Cuota = @Cuota, TipoOrden = UPPER(@TipoOrden),
  Estado = CASE WHEN @Estado = 'A' THEN 'A' ELSE 'I' END, Activo = CASE WHEN @Estado = 'A' THEN 1 ELSE 0 END,
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdCuota = @IdCuota AND LENGTH(TRIM(IFNULL(@Descripcion, ''))) >= 3 AND IFNULL(@Cuota, 0) > 0
   AND TRIM(IFNULL(@TipoOrden, '')) <> ''
   AND TRIM(REPLACE(REPLACE(REPLACE(REPLACE(UPPER(@TipoOrden), ',', ''), 'I', ''), 'E', ''), 'L', '')) = ''
   AND NOT EXISTS (SELECT 1 FROM ArticulosCuotas WHERE IdCuota <> @IdCuota AND TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE);

-- @proc ruxSetArticulosCuotas 04
DELETE FROM ArticulosCuotasDet WHERE IdTabla = @IdTabla;

-- ================================================================= statuses

-- @proc ruxGetStatusCompra B
SELECT Descripcion AS DESCRIPCION, Color AS COLOR, Valor AS VALOR FROM StatusCompra WHERE IdStatus = @IDSTATUS;

-- @proc ruxSetStatusCompra A
SELECT CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 1
  WHEN IFNULL(@VALOR, 0) = 0 THEN 2
  WHEN EXISTS (SELECT 1 FROM StatusCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 3
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 'DEBE INGRESAR UNA DESCRIPCION'
  WHEN IFNULL(@VALOR, 0) = 0 THEN 'DEBE INGRESAR UN VALOR DISTINTO DE CERO'
  WHEN EXISTS (SELECT 1 FROM StatusCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 'YA EXISTE UN STATUS CON ESA DESCRIPCION'
  ELSE 'REGISTRO INGRESADO EXITOSAMENTE' END AS ERROR;
INSERT INTO StatusCompra (Descripcion, Valor, Color, IdUsuario)
SELECT TRIM(@DESCRIPCION), @VALOR, IFNULL(@COLOR, 16777215), @IDUSUARIO
 WHERE TRIM(IFNULL(@DESCRIPCION, '')) <> '' AND IFNULL(@VALOR, 0) <> 0
   AND NOT EXISTS (SELECT 1 FROM StatusCompra WHERE TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE);

-- @proc ruxSetStatusCompra B
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM StatusCompra WHERE IdStatus = @IDSTATUS) THEN 4
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 1
  WHEN IFNULL(@VALOR, 0) = 0 THEN 2
  WHEN EXISTS (SELECT 1 FROM StatusCompra WHERE IdStatus <> @IDSTATUS AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE) THEN 3
  ELSE 0 END AS ERRNUM,
 CASE
  WHEN NOT EXISTS (SELECT 1 FROM StatusCompra WHERE IdStatus = @IDSTATUS) THEN 'EL STATUS NO EXISTE'
  WHEN TRIM(IFNULL(@DESCRIPCION, '')) = '' THEN 'DEBE INGRESAR UNA DESCRIPCION'
  WHEN IFNULL(@VALOR, 0) = 0 THEN 'DEBE INGRESAR UN VALOR DISTINTO DE CERO'
  WHEN EXISTS (SELECT 1 FROM StatusCompra WHERE IdStatus <> @IDSTATUS AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE)
    THEN 'YA EXISTE UN STATUS CON ESA DESCRIPCION'
  ELSE 'REGISTRO MODIFICADO EXITOSAMENTE' END AS ERROR;
UPDATE StatusCompra SET Descripcion = TRIM(@DESCRIPCION), Valor = @VALOR, Color = IFNULL(@COLOR, Color), IdUsuario = @IDUSUARIO
 WHERE IdStatus = @IDSTATUS AND TRIM(IFNULL(@DESCRIPCION, '')) <> '' AND IFNULL(@VALOR, 0) <> 0
   AND NOT EXISTS (SELECT 1 FROM StatusCompra WHERE IdStatus <> @IDSTATUS AND TRIM(Descripcion) = TRIM(@DESCRIPCION) COLLATE NOCASE);
