-- Core family: installation data, named parameters, users, currencies,
-- document numbers, accounting accounts, agencies and the supplier check.
-- Sections: "-- @schema", "-- @system" (the SISTEMA_RUX database),
-- "-- @demo [servers...]" (every company server when none is named) and
-- "-- @proc <name> [option]"; named parameters are written @Name.

-- @system
CREATE TABLE IF NOT EXISTS SISTEMA_RUX.WEB_MAIL_QUERYS (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TO_MAIL TEXT, TO_NAME TEXT, SUBJECT TEXT, BODY TEXT,
  FECHA TEXT DEFAULT (GETDATE())
);

-- @schema
CREATE TABLE SYSDATA (
  eServicio TEXT, NOMCORP TEXT, MEDIDABASE TEXT, SIMBOLOBASE TEXT, IVA REAL,
  MONEDA_VENTA TEXT, LOGO_INDEX INTEGER, IdAgencia TEXT COLLATE NOCASE,
  DIR1 TEXT, DIR2 TEXT, TEL TEXT, FAX TEXT, WEB TEXT, CONTA TEXT,
  IdCentral TEXT COLLATE NOCASE, XHTTP TEXT, XFTP TEXT, SERIEPFISCAL TEXT,
  ContaLargoCuentas INTEGER, ContaFormatoCuentas TEXT, fMode TEXT, DuaName TEXT,
  ConLogo INTEGER, PelkWSPath TEXT, IdCliente INTEGER, mail TEXT, nit TEXT,
  LOGO BLOB, ConCentral TEXT, QVVER TEXT
);
CREATE TABLE Parametros (Parametro TEXT PRIMARY KEY COLLATE NOCASE, Valor TEXT);
CREATE TABLE Usuarios (
  IdUsuario TEXT PRIMARY KEY COLLATE NOCASE, Nombre TEXT NOT NULL, Clave TEXT NOT NULL,
  ResetPassword INTEGER NOT NULL DEFAULT 0, Activo INTEGER NOT NULL DEFAULT 1,
  Email TEXT, LastLogin TEXT
);
CREATE TABLE Monedas (IDMONEDA TEXT PRIMARY KEY COLLATE NOCASE, DESCRIPCION TEXT, SIMBOLO TEXT, Orden INTEGER);
CREATE TABLE Correlativos (TIPO TEXT PRIMARY KEY COLLATE NOCASE, CORRELATIVO INTEGER NOT NULL);
CREATE TABLE ContaCuentas (IdCuenta TEXT PRIMARY KEY, Cuenta TEXT, Tipo TEXT);
CREATE TABLE Agencias (IdAgencia TEXT PRIMARY KEY COLLATE NOCASE, Nombre TEXT, IP1 TEXT, Indice INTEGER, Activa INTEGER DEFAULT 1);
CREATE TABLE Proveedores (
  IDPROVEEDOR TEXT PRIMARY KEY COLLATE NOCASE, NOMBRE TEXT NOT NULL, NIT TEXT, DIRECCION TEXT,
  TELEFONO TEXT, EMAIL TEXT, IdPais TEXT, CONTACTO TEXT, IdMoneda TEXT, IdTP TEXT, IdTC TEXT,
  Tipo TEXT DEFAULT 'L', Activo INTEGER DEFAULT 1
);

-- @demo OrvantaOne
INSERT INTO SYSDATA (eServicio, NOMCORP, MEDIDABASE, SIMBOLOBASE, IVA, MONEDA_VENTA, LOGO_INDEX, IdAgencia,
  DIR1, DIR2, TEL, FAX, WEB, CONTA, IdCentral, XHTTP, XFTP, SERIEPFISCAL, ContaLargoCuentas, ContaFormatoCuentas,
  fMode, DuaName, ConLogo, PelkWSPath, IdCliente, mail, nit, LOGO, ConCentral, QVVER)
VALUES ('S', 'DISTRIBUIDORA ORVANTA, S.A.', 'UNIDAD', 'UN', 12, 'GTQ', 2, '01',
  '5a. Avenida 12-40, Zona 9', 'Ciudad de Guatemala', '2360-1200', '2360-1201', 'www.orvanta.com.gt', 'CONTA01',
  '01', 'http://docs.orvanta.local/compras/', 'ftp.orvanta.local', 'A', 12, '#-#-##-##-###',
  'N', 'DUA', 1, '', 1, 'compras@orvanta.com.gt', '1234567-8', NULL, 'local:OrvantaOne', '1.0.1.150');

-- @demo Agencia02
INSERT INTO SYSDATA (eServicio, NOMCORP, MEDIDABASE, SIMBOLOBASE, IVA, MONEDA_VENTA, LOGO_INDEX, IdAgencia,
  DIR1, DIR2, TEL, FAX, WEB, CONTA, IdCentral, XHTTP, XFTP, SERIEPFISCAL, ContaLargoCuentas, ContaFormatoCuentas,
  fMode, DuaName, ConLogo, PelkWSPath, IdCliente, mail, nit, LOGO, ConCentral, QVVER)
VALUES ('S', 'DISTRIBUIDORA ORVANTA, S.A. - AGENCIA NORTE', 'UNIDAD', 'UN', 12, 'GTQ', 2, '02',
  '3a. Calle 4-15, Zona 1', 'Coban, Alta Verapaz', '7951-3300', '7951-3301', 'www.orvanta.com.gt', 'CONTA02',
  '01', 'http://docs.orvanta.local/compras/', 'ftp.orvanta.local', 'B', 12, '#-#-##-##-###',
  'N', 'DUA', 1, '', 1, 'norte@orvanta.com.gt', '1234567-8', NULL, 'local:OrvantaOne', '1.0.1.150');

-- @demo
INSERT INTO Parametros VALUES ('StrucAP', 'N'), ('wsCentral', ''), ('SAP', 'N'), ('IngresaOCaCC', 'N'),
  ('TraQMT', '1'), ('B2BLotes', 'N');
INSERT INTO Monedas VALUES ('GTQ', 'QUETZALES', 'Q', 1), ('USD', 'DOLARES', '$', 2), ('EUR', 'EUROS', '€', 3),
  ('MXN', 'PESOS MEXICANOS', '$', 4);
INSERT INTO Correlativos VALUES ('SGTO', 100), ('OC', 2500), ('REQ', 300);
INSERT INTO Agencias VALUES ('01', 'CENTRAL', 'local:OrvantaOne', 1, 1), ('02', 'AGENCIA NORTE', 'local:Agencia02', 2, 1);
INSERT INTO ContaCuentas VALUES
  ('1', 'ACTIVO', 'M'), ('11', 'ACTIVO CORRIENTE', 'M'), ('1101', 'CAJA Y BANCOS', 'M'),
  ('110101', 'CAJA GENERAL', 'M'), ('110101001', 'CAJA GENERAL QUETZALES', 'D'),
  ('110102001', 'BANCO INDUSTRIAL MONETARIOS', 'D'), ('110102002', 'BANCO G&T CONTINENTAL USD', 'D'),
  ('1103', 'ANTICIPOS', 'M'), ('110301001', 'ANTICIPOS A PROVEEDORES LOCALES', 'D'),
  ('110301002', 'ANTICIPOS A PROVEEDORES DEL EXTERIOR', 'D'),
  ('2', 'PASIVO', 'M'), ('21', 'PASIVO CORRIENTE', 'M'), ('2101', 'PROVEEDORES', 'M'),
  ('210101001', 'PROVEEDORES LOCALES', 'D'), ('210101002', 'PROVEEDORES DEL EXTERIOR', 'D'),
  ('5', 'COSTOS', 'M'), ('510101001', 'FLETES SOBRE COMPRAS', 'D'), ('510101002', 'SEGUROS SOBRE COMPRAS', 'D'),
  ('510101003', 'GASTOS ADUANALES', 'D');
INSERT INTO Proveedores (IDPROVEEDOR, NOMBRE, NIT, DIRECCION, TELEFONO, EMAIL, IdPais, CONTACTO, IdMoneda, Tipo) VALUES
  ('P0001', 'ALIMENTOS DEL PACIFICO, S.A.', '4455667-1', 'Km 14.5 Carretera al Pacifico', '6630-1000', 'ventas@alpacifico.com', 'GT', 'ROBERTO MENDEZ', 'GTQ', 'L'),
  ('P0002', 'INDUSTRIAS LA POPULAR, S.A.', '778899-0', '20 Calle 5-30 Zona 12', '2470-5500', 'pedidos@lapopular.com.gt', 'GT', 'ANA LUCIA PEREZ', 'GTQ', 'L'),
  ('P0003', 'SHENZHEN BRIGHT TRADING CO. LTD.', 'CN-9988776', 'Futian District, Shenzhen', '+86 755 8800 1234', 'sales@brighttrading.cn', 'CN', 'LI WEI', 'USD', 'E'),
  ('P0004', 'GLOBAL FOODS INTERNATIONAL INC.', 'US-55-1234567', '1200 Brickell Ave, Miami FL', '+1 305 555 0100', 'export@globalfoods.com', 'US', 'JOHN CARTER', 'USD', 'E'),
  ('P0005', 'DISTRIBUIDORA MEXICANA DEL SUR', 'MX-DMS850101', 'Av. Central 455, Tapachula', '+52 962 625 1100', 'ventas@dmsur.mx', 'MX', 'CARLOS RUIZ', 'USD', 'E'),
  ('P0006', 'EMPAQUES Y ETIQUETAS DE CENTROAMERICA', '3322110-5', '7a. Avenida 1-20 Zona 4, Mixco', '2433-7700', 'info@empaquesca.com', 'GT', 'SOFIA LOPEZ', 'GTQ', 'L'),
  ('P0007', 'O''BRIEN TOOLS & HARDWARE LLC', 'US-77-7654321', '88 Harbor Rd, Houston TX', '+1 713 555 0199', 'orders@obrientools.com', 'US', 'PATRICK O''BRIEN', 'USD', 'E'),
  ('P0008', 'TRANSPORTES Y LOGISTICA MAYA', '9988771-2', 'Calzada Aguilar Batres 34-70', '2477-8800', 'ops@logmaya.com.gt', 'GT', 'JORGE CHAVEZ', 'GTQ', 'L');

-- @proc ruxGetMonedas A
SELECT IDMONEDA, DESCRIPCION, SIMBOLO FROM Monedas ORDER BY Orden, IDMONEDA;

-- @proc ruxGetParametro
SELECT CASE WHEN EXISTS (SELECT 1 FROM Parametros WHERE Parametro = @Parametro AND IFNULL(Valor, '') <> '')
  THEN 1 ELSE 0 END AS Existe;

-- @proc ruxGetContaCuentas 07
SELECT IdCuenta, Cuenta FROM ContaCuentas WHERE IdCuenta = @IdCuenta;

-- @proc ruxGetProveedores D
SELECT IDPROVEEDOR, NOMBRE FROM Proveedores WHERE IDPROVEEDOR = @IDPROVEEDOR;
