-- Suppliers family: the whole supplier record (address, seller contact, tax
-- data, accounts, electronic-invoice data, audit), supplier types, bank
-- lines, default expenses; the purchasing expenses with their groups and
-- purchase-book types; the article batches.
-- Proveedores is created in core.sql (FAX is added by ordenes_impresion.sql),
-- GastosCompra and ProveedoresGastos in catalogos.sql: this file sorts after
-- them and adds columns. Lotes is created here; requisiciones.sql keeps its
-- own CREATE ... IF NOT EXISTS with the same columns.
-- Activo stays the number the lookups read (1 active); the supplier writes
-- take 'S'/'N' and option '03' answers 'S'/'N'.

-- @schema
ALTER TABLE Proveedores ADD COLUMN RazonSocial TEXT;
ALTER TABLE Proveedores ADD COLUMN ESTADO TEXT;
ALTER TABLE Proveedores ADD COLUMN CIUDAD TEXT;
ALTER TABLE Proveedores ADD COLUMN CODIGO_POSTAL TEXT;
ALTER TABLE Proveedores ADD COLUMN WEB_SITE TEXT;
ALTER TABLE Proveedores ADD COLUMN V_NOMBRE TEXT;
ALTER TABLE Proveedores ADD COLUMN V_TELEFONO TEXT;
ALTER TABLE Proveedores ADD COLUMN V_MOVIL TEXT;
ALTER TABLE Proveedores ADD COLUMN V_EMAIL TEXT;
ALTER TABLE Proveedores ADD COLUMN Retenedor TEXT DEFAULT 'N';
ALTER TABLE Proveedores ADD COLUMN ISR TEXT DEFAULT 'N';
ALTER TABLE Proveedores ADD COLUMN PCont TEXT DEFAULT 'N';
ALTER TABLE Proveedores ADD COLUMN CuentaPagos TEXT;
ALTER TABLE Proveedores ADD COLUMN CuentaAnticipos TEXT;
ALTER TABLE Proveedores ADD COLUMN TipoProveedor INTEGER DEFAULT 0;
ALTER TABLE Proveedores ADD COLUMN CardCode TEXT;
ALTER TABLE Proveedores ADD COLUMN NRC TEXT;
ALTER TABLE Proveedores ADD COLUMN FEIdTipoDocumento TEXT;
ALTER TABLE Proveedores ADD COLUMN FENumeroDocumento TEXT;
ALTER TABLE Proveedores ADD COLUMN IdActividad TEXT;
ALTER TABLE Proveedores ADD COLUMN FESVZip TEXT;
ALTER TABLE Proveedores ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE Proveedores ADD COLUMN FechaCrea TEXT;
ALTER TABLE Proveedores ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE Proveedores ADD COLUMN FechaModifica TEXT;

CREATE TABLE TiposProveedor (TipoProveedor INTEGER PRIMARY KEY, nTipoProveedor TEXT NOT NULL);

-- The supplier's bank lines for transfers (read again when advances are paid).
CREATE TABLE ProveedoresBancos (
  IdTabla INTEGER PRIMARY KEY AUTOINCREMENT, IdProveedor TEXT NOT NULL COLLATE NOCASE,
  Banco TEXT NOT NULL, Detalle TEXT, Cuenta TEXT, NombreCuenta TEXT,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE())
);

-- Expenses: Tipo is the apportionment flag ('P' shown in apportionments, 'O' not).
ALTER TABLE GastosCompra ADD COLUMN Iniciales TEXT;
ALTER TABLE GastosCompra ADD COLUMN IdGrupoGastos INTEGER DEFAULT 0;
ALTER TABLE GastosCompra ADD COLUMN TipoLC TEXT;
ALTER TABLE GastosCompra ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE GastosCompra ADD COLUMN FechaCrea TEXT;
ALTER TABLE GastosCompra ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE GastosCompra ADD COLUMN FechaModifica TEXT;
CREATE TABLE GruposGastos (
  IdGrupoGastos INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE())
);
CREATE TABLE TiposLibroCompras (TipoLC TEXT PRIMARY KEY COLLATE NOCASE, Descripcion TEXT NOT NULL);
-- The expenses as the payment postings read them (account in CUENTA).
CREATE VIEW IF NOT EXISTS GASTOS_COMPRA AS
  SELECT IdGasto AS IDGASTO, Descripcion AS DESCRIPCION, Iniciales AS INICIALES, IdCuenta AS CUENTA,
         Tipo AS TIPO, IdGrupoGastos AS IDGRUPOGASTOS, TipoLC AS TIPOLC, Activo AS ACTIVO
    FROM GastosCompra;

-- Article batches.
CREATE TABLE IF NOT EXISTS Lotes (
  IdLote INTEGER PRIMARY KEY AUTOINCREMENT, IdArticulo TEXT NOT NULL COLLATE NOCASE,
  Numero_Lote TEXT NOT NULL, FECHA_PRODUCCION TEXT, FECHA_VENCIMIENTO TEXT, CANTIDAD REAL DEFAULT 0,
  IdUsuario TEXT, DUA TEXT, FechaDua TEXT, VenceDua TEXT
);

-- @demo
INSERT INTO TiposProveedor (TipoProveedor, nTipoProveedor) VALUES
  (1, 'BIENES'), (2, 'SERVICIOS'), (3, 'IMPORTACION'), (4, 'GASTOS DE IMPORTACION');
INSERT OR IGNORE INTO Correlativos (TIPO, CORRELATIVO) VALUES ('PROV', 0);
UPDATE Correlativos SET CORRELATIVO = (
  SELECT IFNULL(MAX(CAST(SUBSTR(IDPROVEEDOR, 2) AS INTEGER)), 0) FROM Proveedores WHERE IDPROVEEDOR LIKE 'P____')
 WHERE TIPO = 'PROV';

UPDATE Proveedores SET RazonSocial = NOMBRE, ESTADO = '', CIUDAD = '', CODIGO_POSTAL = '', WEB_SITE = '',
  V_NOMBRE = IFNULL(CONTACTO, ''), V_TELEFONO = IFNULL(TELEFONO, ''), V_MOVIL = '', V_EMAIL = IFNULL(EMAIL, ''),
  Retenedor = 'N', ISR = 'N', PCont = 'N', TipoProveedor = CASE Tipo WHEN 'E' THEN 3 ELSE 1 END, CardCode = '',
  NRC = '', FEIdTipoDocumento = '', FENumeroDocumento = '', IdActividad = '', FESVZip = '',
  CuentaPagos = CASE Tipo WHEN 'E' THEN '210101002' ELSE '210101001' END,
  CuentaAnticipos = CASE Tipo WHEN 'E' THEN '110301002' ELSE '110301001' END,
  IdUsuarioCrea = 'ana', FechaCrea = '2024-01-15 09:30:00';
UPDATE Proveedores SET RazonSocial = 'ALIMENTOS DEL PACIFICO, SOCIEDAD ANONIMA', ESTADO = 'ESCUINTLA', CIUDAD = 'PALIN',
  CODIGO_POSTAL = '05003', WEB_SITE = 'www.alpacifico.com', V_MOVIL = '5510-2030', Retenedor = 'S',
  CardCode = 'PL0001', IdUsuarioModifica = 'luis', FechaModifica = '2024-06-03 16:45:10'
 WHERE IDPROVEEDOR = 'P0001';
UPDATE Proveedores SET ESTADO = 'GUATEMALA', CIUDAD = 'GUATEMALA', CODIGO_POSTAL = '01012', ISR = 'S', Retenedor = 'S',
  WEB_SITE = 'www.lapopular.com.gt', CardCode = 'PL0002'
 WHERE IDPROVEEDOR = 'P0002';
UPDATE Proveedores SET ESTADO = 'GUANGDONG', CIUDAD = 'SHENZHEN', CODIGO_POSTAL = '518000', WEB_SITE = 'www.brighttrading.cn'
 WHERE IDPROVEEDOR = 'P0003';
UPDATE Proveedores SET ESTADO = 'FLORIDA', CIUDAD = 'MIAMI', CODIGO_POSTAL = '33131', WEB_SITE = 'www.globalfoods.com',
  TipoProveedor = 4
 WHERE IDPROVEEDOR = 'P0004';
UPDATE Proveedores SET ESTADO = 'GUATEMALA', CIUDAD = 'MIXCO', PCont = 'S', TipoProveedor = 2
 WHERE IDPROVEEDOR = 'P0006';
UPDATE Proveedores SET RazonSocial = 'PLASTICOS INDUSTRIALES DE EL SALVADOR, S.A. DE C.V.', ESTADO = 'SAN SALVADOR',
  CIUDAD = 'SOYAPANGO', CODIGO_POSTAL = 'CP 1101', NRC = '123456-7', FEIdTipoDocumento = '36',
  FENumeroDocumento = '0614-010190-101-2', IdActividad = (SELECT MIN(Codigo) FROM FEActividades),
  FESVZip = (SELECT MIN(PostalCode) FROM FECodigosPostales)
 WHERE IDPROVEEDOR = 'P0014';

INSERT INTO ProveedoresBancos (IdProveedor, Banco, Detalle, Cuenta, NombreCuenta, IdUsuario) VALUES
  ('P0001', 'BANCO INDUSTRIAL', 'CUENTA MONETARIA EN QUETZALES', '001-123456-7', 'ALIMENTOS DEL PACIFICO, S.A.', 'ana'),
  ('P0001', 'BANRURAL', 'CUENTA DE AHORRO', '3-044-55667-1', NULL, 'ana'),
  ('P0003', 'BANK OF CHINA', 'SWIFT BKCHCNBJ45A' || char(10) || 'SHENZHEN BRANCH', '7788990011', 'SHENZHEN BRIGHT TRADING', 'ana'),
  ('P0004', 'BANK OF AMERICA', 'ABA 026009593', '4455667788', 'GLOBAL FOODS INTERNATIONAL INC.', 'ana');

INSERT INTO GruposGastos (IdGrupoGastos, Descripcion, IdUsuario) VALUES
  (1, 'FLETES Y SEGUROS', 'ana'), (2, 'ADUANA E IMPUESTOS', 'ana'), (3, 'GASTOS PORTUARIOS', 'ana'),
  (4, 'OTROS GASTOS', 'ana');
INSERT INTO TiposLibroCompras (TipoLC, Descripcion) VALUES
  ('B', 'BIENES'), ('S', 'SERVICIOS'), ('I', 'IMPORTACIONES'), ('E', 'EXENTO');
UPDATE GastosCompra SET Tipo = CASE WHEN Tipo IN ('G', 'D') THEN 'P' ELSE 'O' END,
  IdGrupoGastos = CASE WHEN IdGasto IN (1, 2, 3, 4) THEN 1 WHEN IdGasto IN (5, 6, 7) THEN 2
                       WHEN IdGasto IN (8, 9, 10) THEN 3 ELSE 4 END,
  TipoLC = CASE WHEN IdGasto IN (5, 6) THEN 'I' ELSE 'S' END,
  Iniciales = CASE IdGasto WHEN 1 THEN 'FM' WHEN 2 THEN 'FA' WHEN 3 THEN 'FT' WHEN 4 THEN 'SEG'
                           WHEN 5 THEN 'DAI' WHEN 6 THEN 'IVA' WHEN 7 THEN 'HON' ELSE '' END,
  IdUsuarioCrea = 'ana', FechaCrea = '2024-02-01 08:00:00';

-- @proc ruxGetProveedores 03
SELECT p.IDPROVEEDOR AS IdProveedor, IFNULL(p.NOMBRE, '') AS Nombre, IFNULL(p.RazonSocial, '') AS RazonSocial,
  IFNULL(p.DIRECCION, '') AS Direccion, IFNULL(p.ESTADO, '') AS Estado, IFNULL(p.CIUDAD, '') AS CIUDAD,
  IFNULL(p.IdPais, '') AS IdPais, IFNULL(s.Nombre, '') AS PAIS, IFNULL(p.CODIGO_POSTAL, '') AS CODIGO_POSTAL,
  IFNULL(p.TELEFONO, '') AS Telefonos, IFNULL(p.FAX, '') AS Fax, IFNULL(p.EMAIL, '') AS eMail,
  IFNULL(p.WEB_SITE, '') AS WEB_SITE, IFNULL(p.V_NOMBRE, '') AS V_NOMBRE, IFNULL(p.V_TELEFONO, '') AS V_TELEFONO,
  IFNULL(p.V_MOVIL, '') AS V_MOVIL, IFNULL(p.V_EMAIL, '') AS V_EMAIL,
  CASE WHEN IFNULL(p.Activo, 0) = 1 THEN 'S' ELSE 'N' END AS Activo, IFNULL(p.NIT, '') AS Nit,
  IFNULL(p.Retenedor, 'N') AS Retenedor, IFNULL(p.ISR, 'N') AS ISR, IFNULL(p.PCont, 'N') AS PCont,
  IFNULL(p.CuentaAnticipos, '') AS CuentaAnticipos, IFNULL(a.Cuenta, '') AS cCuentaAnticipos,
  IFNULL(p.CuentaPagos, '') AS CuentaPagos, IFNULL(g.Cuenta, '') AS cCuentaPagos,
  p.IdUsuarioCrea, p.FechaCrea, p.IdUsuarioModifica, p.FechaModifica,
  IFNULL(t.nTipoProveedor, '') AS nTipoProveedor, IFNULL(CAST(t.TipoProveedor AS TEXT), '') AS TipoProveedor,
  IFNULL(p.CardCode, '') AS CardCode, IFNULL(p.FEIdTipoDocumento, '') AS FEIDTipoDocumento,
  IFNULL(d.FETipoDocumento, '') AS FETipoDocumento, IFNULL(p.FENumeroDocumento, '') AS FENumeroDocumento,
  IFNULL(p.IdActividad, '') AS IdActividad, IFNULL(v.Actividad, '') AS Actividad, IFNULL(p.NRC, '') AS NRC,
  IFNULL(p.FESVZip, '') AS FESVZip
  FROM Proveedores p
  LEFT JOIN Paises s ON s.IdPais = p.IdPais
  LEFT JOIN ContaCuentas a ON a.IdCuenta = p.CuentaAnticipos
  LEFT JOIN ContaCuentas g ON g.IdCuenta = p.CuentaPagos
  LEFT JOIN TiposProveedor t ON t.TipoProveedor = p.TipoProveedor
  LEFT JOIN FETiposDocumento d ON d.FEIdTipoDocumento = p.FEIdTipoDocumento
  LEFT JOIN FEActividades v ON v.Codigo = p.IdActividad
 WHERE p.IDPROVEEDOR = @IdProveedor;

-- @proc ruxGetProveedores 04
SELECT IDPROVEEDOR AS IdProveedor, NOMBRE AS Nombre FROM Proveedores
 WHERE Activo = 1 AND (NOMBRE LIKE '%' || IFNULL(@Consulta, '') || '%' OR IDPROVEEDOR LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY NOMBRE;

-- @proc ruxGetProveedores 06
SELECT g.IdGasto, g.Descripcion AS Gasto FROM ProveedoresGastos p JOIN GastosCompra g ON g.IdGasto = p.IdGasto
 WHERE p.IdProveedor = @IdProveedor
 ORDER BY g.Descripcion;

-- @proc ruxGetProveedores 09
SELECT nTipoProveedor, TipoProveedor FROM TiposProveedor ORDER BY TipoProveedor;

-- @proc ruxGetProveedores G
SELECT IdTabla, Banco, Detalle, Cuenta, NombreCuenta AS Nombre FROM ProveedoresBancos
 WHERE IdProveedor = @IdProveedor
 ORDER BY IdTabla;

-- @proc ruxSetProveedores 06
-- The next supplier code: the correlative moves inside the call's
-- transaction, so two callers never get one code; codes taken by hand are
-- skipped.
INSERT OR IGNORE INTO Correlativos (TIPO, CORRELATIVO) VALUES ('PROV', 0);
UPDATE Correlativos SET CORRELATIVO = MAX(CORRELATIVO, (
  SELECT IFNULL(MAX(CAST(SUBSTR(IDPROVEEDOR, 2) AS INTEGER)), 0) FROM Proveedores
   WHERE IDPROVEEDOR LIKE 'P____' AND SUBSTR(IDPROVEEDOR, 2) NOT GLOB '*[^0-9]*')) + 1
 WHERE TIPO = 'PROV';
SELECT 'P' || printf('%04d', CORRELATIVO) AS IdProveedor FROM Correlativos WHERE TIPO = 'PROV';

-- @proc ruxSetProveedores 04
SELECT CASE
  WHEN TRIM(IFNULL(@IDPROVEEDOR, '')) = '' THEN 'El Codigo es un campo Obligatorio'
  WHEN EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR) THEN 'El codigo de proveedor ya existe'
  WHEN TRIM(IFNULL(@NOMBRE, '')) = '' THEN 'El Nombre Comercial es un campo obligatorio'
  WHEN TRIM(IFNULL(@Nit, '')) = '' THEN 'El Numero de indentificacion tributaria es Obligatorio'
  ELSE '' END AS Error;
INSERT INTO Proveedores (IDPROVEEDOR, NOMBRE, DIRECCION, ESTADO, CIUDAD, IdPais, CODIGO_POSTAL, TELEFONO, FAX, WEB_SITE,
  EMAIL, V_NOMBRE, V_TELEFONO, V_MOVIL, V_EMAIL, CuentaPagos, CuentaAnticipos, RazonSocial, NIT, Retenedor, ISR, PCont,
  Activo, TipoProveedor, CardCode, NRC, FEIdTipoDocumento, FENumeroDocumento, IdActividad, FESVZip,
  IdUsuarioCrea, FechaCrea)
SELECT @IDPROVEEDOR, @NOMBRE, @DIRECCION, @ESTADO, @CIUDAD, @IDPAIS, @CODIGO_POSTAL, @TELEFONOS, @FAX, @WEB_SITE,
  @EMAIL, @V_NOMBRE, @V_TELEFONO, @V_MOVIL, @V_EMAIL, @CuentaPagos, @CuentaAnticipos, @RazonSocial, @Nit,
  CASE WHEN @Retenedor = 'S' THEN 'S' ELSE 'N' END, CASE WHEN @ISR = 'S' THEN 'S' ELSE 'N' END,
  CASE WHEN @PCont = 'S' THEN 'S' ELSE 'N' END, CASE WHEN @Activo = 'S' THEN 1 ELSE 0 END,
  IFNULL(@TipoProveedor, 0), @CardCode, @NRC, @FEIdTipoDocumento, @FENumeroDocumento, @IdActividad, @FESVZip,
  @IDUSUARIO, GETDATE()
 WHERE TRIM(IFNULL(@IDPROVEEDOR, '')) <> '' AND TRIM(IFNULL(@NOMBRE, '')) <> '' AND TRIM(IFNULL(@Nit, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR);

-- @proc ruxSetProveedores 05
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR) THEN 'El proveedor no existe'
  WHEN TRIM(IFNULL(@NOMBRE, '')) = '' THEN 'El Nombre Comercial es un campo obligatorio'
  WHEN TRIM(IFNULL(@Nit, '')) = '' THEN 'El Numero de indentificacion tributaria es Obligatorio'
  ELSE '' END AS Error;
UPDATE Proveedores SET NOMBRE = @NOMBRE, DIRECCION = @DIRECCION, ESTADO = @ESTADO, CIUDAD = @CIUDAD, IdPais = @IDPAIS,
  CODIGO_POSTAL = @CODIGO_POSTAL, TELEFONO = @TELEFONOS, FAX = @FAX, WEB_SITE = @WEB_SITE, EMAIL = @EMAIL,
  V_NOMBRE = @V_NOMBRE, V_TELEFONO = @V_TELEFONO, V_MOVIL = @V_MOVIL, V_EMAIL = @V_EMAIL,
  CuentaPagos = @CuentaPagos, CuentaAnticipos = @CuentaAnticipos, RazonSocial = @RazonSocial, NIT = @Nit,
  Retenedor = CASE WHEN @Retenedor = 'S' THEN 'S' ELSE 'N' END, ISR = CASE WHEN @ISR = 'S' THEN 'S' ELSE 'N' END,
  PCont = CASE WHEN @PCont = 'S' THEN 'S' ELSE 'N' END, Activo = CASE WHEN @Activo = 'S' THEN 1 ELSE 0 END,
  TipoProveedor = IFNULL(@TipoProveedor, 0), CardCode = @CardCode, NRC = @NRC, FEIdTipoDocumento = @FEIdTipoDocumento,
  FENumeroDocumento = @FENumeroDocumento, IdActividad = @IdActividad, FESVZip = @FESVZip,
  IdUsuarioModifica = @IDUSUARIO, FechaModifica = GETDATE()
 WHERE IDPROVEEDOR = @IDPROVEEDOR AND TRIM(IFNULL(@NOMBRE, '')) <> '' AND TRIM(IFNULL(@Nit, '')) <> '';

-- @proc ruxSetProveedores 08
DELETE FROM ProveedoresGastos WHERE IdProveedor = @IdProveedor AND IdGasto = @IdGasto;

-- @proc ruxSetProveedores 09
UPDATE Proveedores SET CuentaAnticipos = @CuentaAnticipos, CuentaPagos = @CuentaPagos WHERE IDPROVEEDOR = @IdProveedor;

-- @proc ruxSetProveedores G
INSERT INTO ProveedoresBancos (IdProveedor, Banco, Detalle, Cuenta, NombreCuenta, IdUsuario)
SELECT @IdProveedor, @Banco, @Detalle, @Cuenta, @NombreCuenta, @IdUsuario
 WHERE TRIM(IFNULL(@Banco, '')) <> '' AND EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IdProveedor);

-- @proc ruxSetProveedores H
UPDATE ProveedoresBancos SET Banco = @Banco, Detalle = @Detalle, Cuenta = @Cuenta, NombreCuenta = @NombreCuenta
 WHERE IdTabla = @IdTabla AND TRIM(IFNULL(@Banco, '')) <> '';

-- @proc ruxSetProveedores I
DELETE FROM ProveedoresBancos WHERE IdTabla = @IdTabla;

-- @proc ruxGetGastosCompra 04
SELECT g.IdGasto, g.Descripcion, IFNULL(g.IdCuenta, '') AS IdCuenta, IFNULL(c.Cuenta, '') AS Cuenta
  FROM GastosCompra g LEFT JOIN ContaCuentas c ON c.IdCuenta = g.IdCuenta
 WHERE g.Activo = 1 AND (g.Descripcion LIKE '%' || IFNULL(@Consulta, '') || '%'
        OR IFNULL(g.Iniciales, '') LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY g.Descripcion;

-- @proc ruxGetGastosCompra C
-- With @IdGasto the expense; without it, the expense groups.
SELECT g.Descripcion, IFNULL(g.Iniciales, '') AS Iniciales, IFNULL(g.Tipo, 'O') AS Tipo,
  IFNULL(g.IdGrupoGastos, 0) AS IdGrupoGastos, IFNULL(r.Descripcion, '') AS GrupoGastos,
  IFNULL(g.IdCuenta, '') AS IdCuenta, IFNULL(c.Cuenta, '') AS cCuenta, IFNULL(g.TipoLC, '') AS TipoLC,
  IFNULL(l.Descripcion, '') AS TipoLibroCompras, g.IdUsuarioCrea, g.FechaCrea, g.IdUsuarioModifica, g.FechaModifica
  FROM GastosCompra g LEFT JOIN GruposGastos r ON r.IdGrupoGastos = g.IdGrupoGastos
  LEFT JOIN ContaCuentas c ON c.IdCuenta = g.IdCuenta LEFT JOIN TiposLibroCompras l ON l.TipoLC = g.TipoLC
 WHERE @IdGasto IS NOT NULL AND g.IdGasto = @IdGasto
UNION ALL
SELECT Descripcion, NULL, NULL, IdGrupoGastos, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
  FROM GruposGastos WHERE @IdGasto IS NULL;

-- @proc ruxGetGastosCompra 03
SELECT Descripcion, TipoLC FROM TiposLibroCompras ORDER BY Descripcion;

-- @proc ruxGetGastosCompra D
SELECT Descripcion, IdGasto, IFNULL(IdGrupoGastos, 0) AS IdGrupoGastos FROM GastosCompra WHERE Activo = 1 ORDER BY Descripcion;

-- @proc ruxGetPagosGruposGastos 01
SELECT Descripcion, IdGrupoGastos FROM GruposGastos ORDER BY Descripcion;

-- @proc ruxSetGastosCompra A
SELECT CASE
  WHEN TRIM(IFNULL(@Descripcion, '')) = '' THEN 'DEBE INGRESAR UNA DESCRIPCION VALIDA'
  WHEN EXISTS (SELECT 1 FROM GastosCompra WHERE TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE) THEN 'Ya existe un gasto con esa descripcion'
  ELSE '' END AS Error;
INSERT INTO GastosCompra (Descripcion, Iniciales, IdCuenta, Tipo, IdGrupoGastos, TipoLC, IdUsuarioCrea, FechaCrea)
SELECT @Descripcion, @Iniciales, @IdCuenta, CASE WHEN @Tipo = 'P' THEN 'P' ELSE 'O' END, IFNULL(@IdGrupoGastos, 0),
  @TipoLC, @IdUsuario, GETDATE()
 WHERE TRIM(IFNULL(@Descripcion, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM GastosCompra WHERE TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE);

-- @proc ruxSetGastosCompra B
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM GastosCompra WHERE IdGasto = @IdGasto) THEN 'El gasto no existe'
  WHEN TRIM(IFNULL(@Descripcion, '')) = '' THEN 'DEBE INGRESAR UNA DESCRIPCION VALIDA'
  WHEN EXISTS (SELECT 1 FROM GastosCompra WHERE IdGasto <> @IdGasto AND TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE)
    THEN 'Ya existe un gasto con esa descripcion'
  ELSE '' END AS Error;
UPDATE GastosCompra SET Descripcion = @Descripcion, Iniciales = @Iniciales, IdCuenta = @IdCuenta,
  Tipo = CASE WHEN @Tipo = 'P' THEN 'P' ELSE 'O' END, IdGrupoGastos = IFNULL(@IdGrupoGastos, 0), TipoLC = @TipoLC,
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdGasto = @IdGasto AND TRIM(IFNULL(@Descripcion, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM GastosCompra WHERE IdGasto <> @IdGasto AND TRIM(Descripcion) = TRIM(@Descripcion) COLLATE NOCASE);

-- @proc ruxSetGastosCompra C
SELECT CASE WHEN TRIM(IFNULL(@Grupo, '')) = '' THEN 'Ingrese una descripcion'
  WHEN EXISTS (SELECT 1 FROM GruposGastos WHERE TRIM(Descripcion) = TRIM(@Grupo) COLLATE NOCASE) THEN 'Ya existe un grupo con esa descripcion'
  ELSE '' END AS Error;
INSERT INTO GruposGastos (Descripcion, IdUsuario)
SELECT @Grupo, @IdUsuario WHERE TRIM(IFNULL(@Grupo, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM GruposGastos WHERE TRIM(Descripcion) = TRIM(@Grupo) COLLATE NOCASE);

-- @proc ruxSetGastosCompra D
SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM GruposGastos WHERE IdGrupoGastos = @IdGrupoGastos) THEN 'El grupo no existe'
  WHEN TRIM(IFNULL(@Grupo, '')) = '' THEN 'Ingrese una descripcion'
  WHEN EXISTS (SELECT 1 FROM GruposGastos WHERE IdGrupoGastos <> @IdGrupoGastos AND TRIM(Descripcion) = TRIM(@Grupo) COLLATE NOCASE)
    THEN 'Ya existe un grupo con esa descripcion'
  ELSE '' END AS Error;
UPDATE GruposGastos SET Descripcion = @Grupo, IdUsuario = @IdUsuario
 WHERE IdGrupoGastos = @IdGrupoGastos AND TRIM(IFNULL(@Grupo, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM GruposGastos WHERE IdGrupoGastos <> @IdGrupoGastos AND TRIM(Descripcion) = TRIM(@Grupo) COLLATE NOCASE);

-- @proc ruxSetGastosCompra E
UPDATE GastosCompra SET IdGrupoGastos = @IdGrupoGastos, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
 WHERE IdGasto = @IdGasto AND EXISTS (SELECT 1 FROM GruposGastos WHERE IdGrupoGastos = @IdGrupoGastos);

-- @proc ruxSetGastosCompra F
UPDATE GastosCompra SET IdGrupoGastos = 0 WHERE IdGasto = @IdGasto AND IdGrupoGastos = @IdGrupoGastos;

-- @proc ruxSetLotes 01
-- Creates the batch with its number and article; answers its id.
INSERT INTO Lotes (IdArticulo, Numero_Lote, CANTIDAD)
SELECT a.IdArticulo, UPPER(TRIM(@Numero_Lote)), 0 FROM Articulos a
 WHERE a.IdArticulo = @IdArticulo AND TRIM(IFNULL(@Numero_Lote, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM Lotes WHERE IdArticulo = @IdArticulo AND Numero_Lote = UPPER(TRIM(@Numero_Lote)) COLLATE NOCASE);
SELECT CASE WHEN changes() = 1 THEN ''
  WHEN TRIM(IFNULL(@Numero_Lote, '')) = '' THEN 'DEBE INGRESAR UN NUMERO DE LOTE VALIDO'
  WHEN NOT EXISTS (SELECT 1 FROM Articulos WHERE IdArticulo = @IdArticulo) THEN 'El articulo no existe'
  ELSE 'El articulo ya tiene un lote con ese numero' END AS Error,
  CASE WHEN changes() = 1 THEN last_insert_rowid() END AS IdLote;

-- @proc ruxSetLotes 02
-- Completes a batch just created; where its id is new (the branch's copy of
-- a batch created centrally) stores it under that id.
SELECT CASE
  WHEN @IdLote IS NULL THEN 'El lote no existe'
  WHEN TRIM(IFNULL(@NUMERO_LOTE, '')) = '' THEN 'DEBE INGRESAR UN NUMERO DE LOTE VALIDO'
  WHEN NOT EXISTS (SELECT 1 FROM Articulos WHERE IdArticulo = @IDARTICULO) THEN 'El articulo no existe'
  WHEN EXISTS (SELECT 1 FROM Lotes WHERE IdLote = @IdLote AND IdArticulo <> @IDARTICULO) THEN 'El lote pertenece a otro articulo'
  WHEN EXISTS (SELECT 1 FROM Lotes WHERE IdLote <> @IdLote AND IdArticulo = @IDARTICULO AND Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)) COLLATE NOCASE)
    THEN 'El articulo ya tiene un lote con ese numero'
  ELSE '' END AS Error;
INSERT OR IGNORE INTO Lotes (IdLote, IdArticulo, Numero_Lote)
SELECT @IdLote, @IDARTICULO, UPPER(TRIM(@NUMERO_LOTE))
 WHERE @IdLote IS NOT NULL AND TRIM(IFNULL(@NUMERO_LOTE, '')) <> ''
   AND EXISTS (SELECT 1 FROM Articulos WHERE IdArticulo = @IDARTICULO)
   AND NOT EXISTS (SELECT 1 FROM Lotes WHERE IdArticulo = @IDARTICULO AND Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)) COLLATE NOCASE);
UPDATE Lotes SET Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)), CANTIDAD = IFNULL(@CANTIDAD, 0), IdUsuario = @IDUSUARIO,
  FECHA_PRODUCCION = @FECHA_PRODUCCION, FECHA_VENCIMIENTO = @FECHA_VENCIMIENTO
 WHERE IdLote = @IdLote AND IdArticulo = @IDARTICULO AND TRIM(IFNULL(@NUMERO_LOTE, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM Lotes WHERE IdLote <> @IdLote AND IdArticulo = @IDARTICULO AND Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)) COLLATE NOCASE);

-- @proc ruxSetLotes 03
SELECT CASE
  WHEN NOT EXISTS (SELECT 1 FROM Lotes WHERE IdLote = @IdLote) THEN 'El lote no existe'
  WHEN TRIM(IFNULL(@NUMERO_LOTE, '')) = '' THEN 'DEBE INGRESAR UN NUMERO DE LOTE VALIDO'
  WHEN EXISTS (SELECT 1 FROM Lotes WHERE IdLote <> @IdLote AND IdArticulo = @IDARTICULO AND Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)) COLLATE NOCASE)
    THEN 'El articulo ya tiene un lote con ese numero'
  ELSE '' END AS Error;
UPDATE Lotes SET Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)), CANTIDAD = IFNULL(@CANTIDAD, 0), IdUsuario = @IDUSUARIO,
  FECHA_PRODUCCION = @FECHA_PRODUCCION, FECHA_VENCIMIENTO = @FECHA_VENCIMIENTO
 WHERE IdLote = @IdLote AND TRIM(IFNULL(@NUMERO_LOTE, '')) <> ''
   AND NOT EXISTS (SELECT 1 FROM Lotes WHERE IdLote <> @IdLote AND IdArticulo = @IDARTICULO AND Numero_Lote = UPPER(TRIM(@NUMERO_LOTE)) COLLATE NOCASE);

-- @proc ruxGetLotes G
SELECT IdLote AS IDLOTE, Numero_Lote AS NUMERO_LOTE, FECHA_PRODUCCION, FECHA_VENCIMIENTO, IFNULL(CANTIDAD, 0) AS CANTIDAD
  FROM Lotes WHERE IdLote = @IDLOTE;

-- @proc ruxGetLotes D
SELECT IdLote AS IDLOTE, Numero_Lote AS NUMERO_LOTE FROM Lotes
 WHERE IdArticulo LIKE '%' || IFNULL(@IDARTICULO, '') || '%' OR Numero_Lote LIKE '%' || IFNULL(@IDARTICULO, '') || '%'
 ORDER BY Numero_Lote;
