-- Purchasing catalogs: countries, ports, carriers, warehouses, articles and
-- their presentations, packings and measures, bonded warehouses, expenses,
-- customs brokers and declarations, tariff headings, purchase and payment
-- terms, document types, sale types, article quotas and the e-invoice tables.
-- One table per entity; the catalog editors extend these same tables.
-- Suppliers (Proveedores) and accounts (ContaCuentas) are created in core.sql;
-- this file only adds demo rows to them. This file's schema runs before
-- core.sql's (files run in name order), so columns of core's tables are
-- added from a later file.

-- @schema
CREATE TABLE Paises (
  IdPais TEXT PRIMARY KEY COLLATE NOCASE, Nombre TEXT NOT NULL, Nacionalidad TEXT,
  CodigoArea TEXT, Activo INTEGER NOT NULL DEFAULT 1
);
-- Ports, airports and borders: Tipo 'P' port, 'A' airport, 'F' border crossing.
CREATE TABLE Paf (
  IdPaf INTEGER PRIMARY KEY AUTOINCREMENT, Paf TEXT NOT NULL, IdPais TEXT COLLATE NOCASE,
  Tipo TEXT NOT NULL DEFAULT 'P', Activo INTEGER NOT NULL DEFAULT 1
);
-- Carriers, keyed by the code the user types: Tipo holds the coverage letters
-- ('A' air, 'M' maritime, 'T' land); Local 1 for local carriers.
CREATE TABLE TransportesCompra (
  IdTransporte TEXT PRIMARY KEY COLLATE NOCASE, Nombre TEXT NOT NULL, Nit TEXT, Direccion TEXT,
  Telefono TEXT, Email TEXT, Contacto TEXT, IdPais TEXT COLLATE NOCASE, Tipo TEXT, Local INTEGER DEFAULT 0,
  Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE Bodegas (
  IdBodega TEXT PRIMARY KEY COLLATE NOCASE, Nombre TEXT NOT NULL, IdAgencia TEXT COLLATE NOCASE,
  Direccion TEXT, Tipo TEXT DEFAULT 'V', Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE TiposArticulo (IdTipoArticulo INTEGER PRIMARY KEY, Tipo TEXT NOT NULL);
CREATE TABLE Familias (IdFamilia TEXT PRIMARY KEY COLLATE NOCASE, Descripcion TEXT NOT NULL);
CREATE TABLE Articulos (
  IdArticulo TEXT PRIMARY KEY COLLATE NOCASE, Descripcion TEXT NOT NULL,
  IdTipoArticulo INTEGER NOT NULL DEFAULT 1, IdFamilia TEXT COLLATE NOCASE, IdMedida INTEGER,
  Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE Empaques (IdEmpaque INTEGER PRIMARY KEY, Descripcion TEXT NOT NULL, Activo INTEGER NOT NULL DEFAULT 1);
CREATE TABLE Medidas (
  IdMedida INTEGER PRIMARY KEY, Descripcion TEXT NOT NULL, Simbolo TEXT, Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE Aranceles (
  IdArancel INTEGER PRIMARY KEY AUTOINCREMENT, Partida TEXT NOT NULL, Descripcion TEXT,
  DAI REAL DEFAULT 0, IVA REAL DEFAULT 12, Activo INTEGER NOT NULL DEFAULT 1
);
-- Presentations: the unit an article is bought in, with its bar code, the
-- supplier's own code and description, and its tariff heading. Factor is
-- how many units of the article a package holds, Contenido how much of the
-- measure (IdMedida) one of those units holds: "CAJA 24 X 360 GR" is Factor
-- 24 and Contenido 360 in grams, "BIDON 20 LT" Factor 20 and Contenido 1 in
-- litres, "SACO 50 LB" of an article that is the sack Factor 1 and
-- Contenido 50 in pounds.
CREATE TABLE Presentaciones (
  IdPresentacion INTEGER PRIMARY KEY AUTOINCREMENT, IdArticulo TEXT NOT NULL COLLATE NOCASE,
  Descripcion TEXT NOT NULL, Ean TEXT, IdProveedor TEXT COLLATE NOCASE, CodigoProveedor TEXT,
  DescripcionProveedor TEXT, IdEmpaque INTEGER, IdMedida INTEGER, Factor REAL DEFAULT 1,
  Contenido REAL NOT NULL DEFAULT 1,
  Kilos REAL DEFAULT 0, IdArancel INTEGER, UltimoPrecio REAL DEFAULT 0, Activo INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IX_Presentaciones_Articulo ON Presentaciones (IdArticulo);
-- The articles of a tariff heading.
CREATE TABLE ArancelesArticulos (
  IdArancel INTEGER NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE, IdTipoArticulo INTEGER NOT NULL,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE()),
  PRIMARY KEY (IdArancel, IdArticulo, IdTipoArticulo)
);
CREATE TABLE AFiscal (
  IdAFiscal INTEGER PRIMARY KEY AUTOINCREMENT, AlmacenFiscal TEXT NOT NULL, Direccion TEXT,
  Telefono TEXT, Contacto TEXT, Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE GestoresAduanales (
  IdGestorAduanal INTEGER PRIMARY KEY AUTOINCREMENT, GestorAduanal TEXT NOT NULL, Nit TEXT,
  Telefono TEXT, Email TEXT, Contacto TEXT, Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE TiposDua (IdTipoDua INTEGER PRIMARY KEY, TipoDua TEXT NOT NULL);
-- Customs declarations; a declaration without a type shows as "ERROR".
CREATE TABLE Duas (
  IdDua INTEGER PRIMARY KEY AUTOINCREMENT, Dua TEXT NOT NULL, IdTipoDua INTEGER, Fecha TEXT, Vence TEXT,
  IdGestorAduanal INTEGER, IdAFiscal INTEGER, Observaciones TEXT, Activo INTEGER NOT NULL DEFAULT 1
);
-- Purchasing expenses; Tipo 'D' direct, 'G' global, 'R' reference.
CREATE TABLE GastosCompra (
  IdGasto INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, IdCuenta TEXT, Tipo TEXT DEFAULT 'G',
  Activo INTEGER NOT NULL DEFAULT 1
);
-- The default expenses of a supplier.
CREATE TABLE ProveedoresGastos (
  IdProveedor TEXT NOT NULL COLLATE NOCASE, IdGasto INTEGER NOT NULL, IdUsuario TEXT,
  Fecha TEXT DEFAULT (GETDATE()), PRIMARY KEY (IdProveedor, IdGasto)
);
-- Expense-document types (invoices, receipts, ...).
CREATE TABLE DOCUMENTOS_GASTOS (IDDOCGASTO INTEGER PRIMARY KEY, DESCRIPCION TEXT NOT NULL);
-- Purchase terms (Incoterms) and payment terms.
CREATE TABLE TCCompra (
  IdTC INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Iniciales TEXT NOT NULL,
  Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE TPCompra (
  IdTP INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Iniciales TEXT, Dias INTEGER DEFAULT 0,
  PAnticipo REAL DEFAULT 0, PContraDocumentos REAL DEFAULT 0, PCredito REAL DEFAULT 0,
  Activo INTEGER NOT NULL DEFAULT 1
);
-- Purchase document types (the documents an order requires or a costing carries).
CREATE TABLE DocumentosCompra (
  IdDocumento INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Activo INTEGER NOT NULL DEFAULT 1
);
-- Sale types of purchase orders.
CREATE TABLE TiposVentaOC (IdTV INTEGER PRIMARY KEY, TipoVenta TEXT NOT NULL);
-- Annual import/purchase quotas and their articles.
CREATE TABLE ArticulosCuotas (
  IdCuota INTEGER PRIMARY KEY AUTOINCREMENT, Descripcion TEXT NOT NULL, Anio INTEGER,
  Cuota REAL DEFAULT 0, IdMedida INTEGER, Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE ArticulosCuotasDet (
  IdCuota INTEGER NOT NULL, IdArticulo TEXT NOT NULL COLLATE NOCASE, IdTipoArticulo INTEGER NOT NULL,
  IdUsuario TEXT, Fecha TEXT DEFAULT (GETDATE()),
  PRIMARY KEY (IdCuota, IdArticulo, IdTipoArticulo)
);
-- Electronic-invoice tables: economic activities, postal codes, identity documents.
CREATE TABLE FEActividades (Codigo TEXT PRIMARY KEY, Actividad TEXT NOT NULL);
CREATE TABLE FECodigosPostales (PostalCode TEXT PRIMARY KEY, Region1Name TEXT, Locality TEXT);
CREATE TABLE FETiposDocumento (FEIdTipoDocumento TEXT PRIMARY KEY, FETipoDocumento TEXT NOT NULL);

-- @demo
INSERT INTO Paises (IdPais, Nombre, Nacionalidad, CodigoArea) VALUES
  ('GT', 'GUATEMALA', 'GUATEMALTECA', '502'), ('SV', 'EL SALVADOR', 'SALVADORENA', '503'),
  ('HN', 'HONDURAS', 'HONDURENA', '504'), ('NI', 'NICARAGUA', 'NICARAGUENSE', '505'),
  ('CR', 'COSTA RICA', 'COSTARRICENSE', '506'), ('PA', 'PANAMA', 'PANAMENA', '507'),
  ('MX', 'MEXICO', 'MEXICANA', '52'), ('US', 'ESTADOS UNIDOS', 'ESTADOUNIDENSE', '1'),
  ('CN', 'CHINA', 'CHINA', '86'), ('CO', 'COLOMBIA', 'COLOMBIANA', '57'),
  ('ES', 'ESPANA', 'ESPANOLA', '34'), ('DE', 'ALEMANIA', 'ALEMANA', '49'),
  ('IT', 'ITALIA', 'ITALIANA', '39'), ('BR', 'BRASIL', 'BRASILENA', '55'),
  ('CL', 'CHILE', 'CHILENA', '56'), ('AR', 'ARGENTINA', 'ARGENTINA', '54'),
  ('PE', 'PERU', 'PERUANA', '51'), ('JP', 'JAPON', 'JAPONESA', '81'),
  ('KR', 'COREA DEL SUR', 'COREANA', '82'), ('IN', 'INDIA', 'INDIA', '91'),
  ('TW', 'TAIWAN', 'TAIWANESA', '886'), ('VN', 'VIETNAM', 'VIETNAMITA', '84'),
  ('CA', 'CANADA', 'CANADIENSE', '1'), ('EC', 'ECUADOR', 'ECUATORIANA', '593');

INSERT INTO Paf (IdPaf, Paf, IdPais, Tipo) VALUES
  (1, 'PUERTO QUETZAL', 'GT', 'P'), (2, 'PUERTO SANTO TOMAS DE CASTILLA', 'GT', 'P'),
  (3, 'PUERTO BARRIOS', 'GT', 'P'), (4, 'AEROPUERTO INTERNACIONAL LA AURORA', 'GT', 'A'),
  (5, 'FRONTERA TECUN UMAN', 'GT', 'F'), (6, 'FRONTERA PEDRO DE ALVARADO', 'GT', 'F'),
  (7, 'FRONTERA SAN CRISTOBAL', 'GT', 'F'), (8, 'FRONTERA AGUA CALIENTE', 'GT', 'F'),
  (9, 'FRONTERA EL CARMEN', 'GT', 'F'), (10, 'PUERTO DE ACAJUTLA', 'SV', 'P'),
  (11, 'PUERTO CORTES', 'HN', 'P'), (12, 'PUERTO DE MANZANILLO', 'MX', 'P'),
  (13, 'PUERTO DE MIAMI', 'US', 'P'), (14, 'PUERTO DE HOUSTON', 'US', 'P'),
  (15, 'PUERTO DE SHENZHEN (YANTIAN)', 'CN', 'P'), (16, 'PUERTO DE SHANGHAI', 'CN', 'P'),
  (17, 'PUERTO DE COLON', 'PA', 'P'), (18, 'PUERTO DE VALENCIA', 'ES', 'P');

INSERT INTO TransportesCompra (IdTransporte, Nombre, Nit, Direccion, Telefono, Email, Contacto, IdPais, Tipo, Local) VALUES
  (1, 'MAERSK GUATEMALA, S.A.', '2233445-6', 'Diagonal 6 10-01 Zona 10', '2422-3300', 'gt.import@maersk.com', 'LUIS ARRIOLA', 'GT', 'M', 0),
  (2, 'CMA CGM GUATEMALA', '5566778-9', 'Blvd. Los Proceres 24-69 Zona 10', '2328-5600', 'gtm.cs@cma-cgm.com', 'MARIA JOSE SOTO', 'GT', 'M', 0),
  (3, 'HAPAG-LLOYD CENTROAMERICA', '6677889-0', 'Av. La Reforma 9-00 Zona 9', '2385-4400', 'gt@hlag.com', 'ERICK MORALES', 'GT', 'M', 0),
  (4, 'MEDITERRANEAN SHIPPING COMPANY', '7788990-1', '12 Calle 1-25 Zona 10', '2429-8800', 'gt.info@msc.com', 'KARLA REYES', 'GT', 'M', 0),
  (5, 'DHL GLOBAL FORWARDING', '1122334-5', 'Aeropuerto La Aurora, Zona 13', '2379-1111', 'gt.dgf@dhl.com', 'PABLO HERRERA', 'GT', 'A', 0),
  (6, 'AVIANCA CARGO', '3344556-7', 'Av. Hincapie 12-22 Zona 13', '2470-8222', 'cargo.gt@avianca.com', 'ROSA CASTILLO', 'GT', 'A', 0),
  (7, 'TRANSPORTES CASTILLO HERMANOS', '4455667-8', 'Km 17.5 Carretera al Pacifico, Villa Nueva', '6634-2200', 'ops@castilloh.com.gt', 'MARIO CASTILLO', 'GT', 'T', 1),
  (8, 'TRANSPORTES Y LOGISTICA MAYA', '9988771-2', 'Calzada Aguilar Batres 34-70', '2477-8800', 'ops@logmaya.com.gt', 'JORGE CHAVEZ', 'GT', 'T', 1),
  (9, 'FLETES DEL ATLANTICO, S.A.', '8899001-2', 'Km 292 Carretera al Atlantico, Puerto Barrios', '7948-1100', 'fletes@atlantico.com.gt', 'HUGO RAMIREZ', 'GT', 'T', 1),
  (10, 'TRANSPORTES O''NEILL Y ASOCIADOS', '1231231-K', '4a. Calle 8-20 Zona 12', '2441-9090', 'trafico@oneill.com.gt', 'SEAN O''NEILL', 'GT', 'T', 1),
  (11, 'TRANSMARES LOGISTICA', '5675675-1', 'Av. Petapa 45-10 Zona 12', '2485-3030', 'info@transmares.com.gt', 'LORENA GIRON', 'GT', 'T', 1),
  (12, 'COPA AIRLINES CARGO', '2342342-3', 'Aeropuerto La Aurora, Zona 13', '2385-5500', 'cargo.gua@copaair.com', 'DIEGO BARRIOS', 'PA', 'A', 0);

INSERT INTO Bodegas (IdBodega, Nombre, IdAgencia, Direccion, Tipo) VALUES
  ('101', 'BODEGA CENTRAL ZONA 12', '01', '32 Calle 10-45 Zona 12', 'V'),
  ('102', 'BODEGA DE PRODUCTO TERMINADO', '01', '32 Calle 10-45 Zona 12', 'V'),
  ('103', 'BODEGA DE MATERIA PRIMA', '01', 'Km 16 Carretera a El Salvador', 'M'),
  ('104', 'BODEGA DE TRANSITO IMPORTACIONES', '01', 'Km 16 Carretera a El Salvador', 'T'),
  ('105', 'CENTRO DE DISTRIBUCION VILLA NUEVA', '01', 'Km 18 Carretera al Pacifico', 'V'),
  ('106', 'BODEGA XELA', '01', '4a. Calle 15-10 Zona 3, Quetzaltenango', 'V'),
  ('201', 'BODEGA COBAN', '02', '3a. Calle 4-15 Zona 1, Coban', 'V'),
  ('202', 'BODEGA PUERTO BARRIOS', '02', '8a. Avenida y 15 Calle, Puerto Barrios', 'V'),
  ('109', 'BODEGA DE AVERIAS', '01', '32 Calle 10-45 Zona 12', 'A');

INSERT INTO TiposArticulo (IdTipoArticulo, Tipo) VALUES
  (1, 'PRODUCTO TERMINADO'), (2, 'MATERIA PRIMA'), (3, 'MATERIAL DE EMPAQUE'), (4, 'REPUESTOS Y SUMINISTROS');

INSERT INTO Familias (IdFamilia, Descripcion) VALUES
  ('ABA', 'ABARROTES'), ('BEB', 'BEBIDAS'), ('LIM', 'LIMPIEZA'), ('CUI', 'CUIDADO PERSONAL'),
  ('FER', 'FERRETERIA'), ('EMP', 'EMPAQUES'), ('MPR', 'MATERIAS PRIMAS');

INSERT INTO Medidas (IdMedida, Descripcion, Simbolo) VALUES
  (1, 'UNIDAD', 'UN'), (2, 'KILOGRAMO', 'KG'), (3, 'LIBRA', 'LB'), (4, 'LITRO', 'LT'),
  (5, 'GALON', 'GL'), (6, 'METRO', 'MT'), (7, 'QUINTAL', 'QQ'), (8, 'TONELADA METRICA', 'TM'),
  (9, 'MILILITRO', 'ML'), (10, 'GRAMO', 'GR');

INSERT INTO Empaques (IdEmpaque, Descripcion) VALUES
  (1, 'CAJA'), (2, 'FARDO'), (3, 'SACO'), (4, 'TAMBO'), (5, 'PALETA'), (6, 'BOLSA'),
  (7, 'DISPLAY'), (8, 'CUBETA'), (9, 'BIDON'), (10, 'ROLLO'), (11, 'CONTENEDOR 20 PIES'), (12, 'CONTENEDOR 40 PIES');

INSERT INTO Aranceles (IdArancel, Partida, Descripcion, DAI, IVA) VALUES
  (1, '1006.30.00', 'ARROZ SEMIBLANQUEADO O BLANQUEADO', 20, 12),
  (2, '1101.00.00', 'HARINA DE TRIGO', 5, 12),
  (3, '1507.90.00', 'ACEITE DE SOYA REFINADO', 5, 12),
  (4, '1701.99.00', 'AZUCAR REFINADA', 20, 12),
  (5, '1902.19.00', 'PASTAS ALIMENTICIAS SIN COCER', 15, 12),
  (6, '2009.89.00', 'JUGOS DE FRUTAS', 15, 12),
  (7, '2202.10.00', 'BEBIDAS GASEOSAS', 15, 12),
  (8, '3401.11.00', 'JABON DE TOCADOR', 10, 12),
  (9, '3402.20.00', 'DETERGENTES PARA LAVAR', 10, 12),
  (10, '3923.21.00', 'BOLSAS DE POLIETILENO', 10, 12),
  (11, '4819.10.00', 'CAJAS DE CARTON CORRUGADO', 10, 12),
  (12, '8205.20.00', 'MARTILLOS Y MAZAS', 5, 12),
  (13, '8467.21.00', 'TALADROS ELECTRICOS DE MANO', 0, 12),
  (14, '0402.21.00', 'LECHE EN POLVO ENTERA', 15, 12),
  (15, '0901.21.00', 'CAFE TOSTADO SIN DESCAFEINAR', 15, 12);

INSERT INTO Articulos (IdArticulo, Descripcion, IdTipoArticulo, IdFamilia, IdMedida) VALUES
  ('10001', 'ARROZ BLANCO EXTRA 1 LB', 1, 'ABA', 3),
  ('10002', 'ARROZ BLANCO EXTRA 5 LB', 1, 'ABA', 3),
  ('10003', 'HARINA DE TRIGO SUAVE 50 LB', 1, 'ABA', 3),
  ('10004', 'ACEITE DE SOYA 1 LT', 1, 'ABA', 4),
  ('10005', 'AZUCAR REFINADA 2.5 KG', 1, 'ABA', 2),
  ('10006', 'PASTA SPAGHETTI 400 GR', 1, 'ABA', 10),
  ('10007', 'LECHE EN POLVO ENTERA 360 GR', 1, 'ABA', 10),
  ('10008', 'CAFE TOSTADO MOLIDO 454 GR', 1, 'ABA', 10),
  ('20001', 'JUGO DE NARANJA 1 LT', 1, 'BEB', 4),
  ('20002', 'BEBIDA GASEOSA COLA 2 LT', 1, 'BEB', 4),
  ('20003', 'AGUA PURA 600 ML', 1, 'BEB', 9),
  ('30001', 'DETERGENTE EN POLVO 1 KG', 1, 'LIM', 2),
  ('30002', 'JABON DE TOCADOR AVENA 110 GR', 1, 'CUI', 10),
  ('30003', 'CLORO LIQUIDO 1 GL', 1, 'LIM', 5),
  ('40001', 'MARTILLO DE UNA 16 OZ', 1, 'FER', 1),
  ('40002', 'TALADRO PERCUTOR 1/2 PULG 650W', 1, 'FER', 1),
  ('40003', 'JUEGO DE DESARMADORES 6 PIEZAS', 1, 'FER', 1),
  ('50001', 'CAJA CORRUGADA 40X30X25 CM', 3, 'EMP', 1),
  ('50002', 'BOLSA POLIETILENO 12X18 PULG', 3, 'EMP', 1),
  ('50003', 'ETIQUETA ADHESIVA 10X5 CM', 3, 'EMP', 1),
  ('60001', 'CONCENTRADO DE NARANJA 65 BRIX', 2, 'MPR', 2),
  ('60002', 'SABORIZANTE COLA', 2, 'MPR', 4),
  ('60003', 'ALMIDON DE MAIZ', 2, 'MPR', 2),
  ('70001', 'FAJA TRANSPORTADORA 2 MT', 4, 'FER', 6),
  ('70002', 'ACEITE HIDRAULICO ISO 68', 4, 'FER', 9);

INSERT INTO Presentaciones (IdPresentacion, IdArticulo, Descripcion, Ean, IdProveedor, CodigoProveedor,
  DescripcionProveedor, IdEmpaque, IdMedida, Factor, Contenido, Kilos, IdArancel, UltimoPrecio) VALUES
  (1, '10001', 'FARDO 25 X 1 LB', '7401001000011', 'P0001', 'AP-AR01', 'ARROZ EXTRA BOLSA 1 LIBRA', 2, 3, 25, 1, 11.34, 1, 98.50),
  (2, '10002', 'FARDO 10 X 5 LB', '7401001000028', 'P0001', 'AP-AR05', 'ARROZ EXTRA BOLSA 5 LIBRAS', 2, 3, 10, 5, 22.68, 1, 182.00),
  (3, '10003', 'SACO 50 LB', '7401001000035', 'P0002', 'LP-HT50', 'HARINA SUAVE SACO 50', 3, 3, 1, 50, 22.68, 2, 215.00),
  (4, '10004', 'CAJA 12 X 1 LT', '7401001000042', 'P0004', 'GF-SOY1L', 'SOYBEAN OIL 1L X12', 1, 4, 12, 1, 11.50, 3, 14.40),
  (5, '10004', 'BIDON 20 LT', '7401001000059', 'P0004', 'GF-SOY20', 'SOYBEAN OIL 20L PAIL', 9, 4, 20, 1, 18.60, 3, 23.10),
  (6, '10005', 'FARDO 10 X 2.5 KG', '7401001000066', 'P0002', 'LP-AZ25', 'AZUCAR REFINADA 2.5 KG', 2, 2, 10, 2.5, 25.00, 4, 165.00),
  (7, '10006', 'CAJA 20 X 400 GR', '7401001000073', 'P0005', 'DMS-SPG400', 'SPAGHETTI 400G C/20', 1, 10, 20, 400, 8.00, 5, 9.80),
  (8, '10007', 'CAJA 24 X 360 GR', '7401001000080', 'P0004', 'GF-MILK360', 'WHOLE MILK POWDER 360G X24', 1, 10, 24, 360, 8.64, 14, 52.30),
  (9, '10008', 'CAJA 12 X 454 GR', '7401001000097', 'P0001', 'AP-CF454', 'CAFE MOLIDO 1 LIBRA', 1, 10, 12, 454, 5.45, 15, 310.00),
  (10, '20001', 'CAJA 12 X 1 LT', '7401002000010', 'P0005', 'DMS-JN1L', 'JUGO NARANJA 1L C/12', 1, 4, 12, 1, 12.80, 6, 11.25),
  (11, '20002', 'FARDO 8 X 2 LT', '7401002000027', 'P0002', 'LP-COL2', 'GASEOSA COLA 2 LITROS', 2, 4, 8, 2, 16.50, 7, 88.00),
  (12, '20003', 'FARDO 24 X 600 ML', '7401002000034', 'P0002', 'LP-AG600', 'AGUA PURA 600 ML', 2, 9, 24, 600, 14.90, 7, 42.00),
  (13, '30001', 'CAJA 12 X 1 KG', '7401003000019', 'P0003', 'SB-DET1K', 'LAUNDRY DETERGENT 1KG X12', 1, 2, 12, 1, 12.40, 9, 10.60),
  (14, '30002', 'CAJA 72 X 110 GR', '7401003000026', 'P0003', 'SB-SOAP110', 'OATMEAL SOAP 110G X72', 1, 10, 72, 110, 8.20, 8, 21.50),
  (15, '30003', 'CAJA 4 X 1 GL', '7401003000033', 'P0002', 'LP-CL1G', 'CLORO GALON', 1, 5, 4, 1, 16.20, 9, 64.00),
  (16, '40001', 'CAJA 12 UNIDADES', '7401004000018', 'P0007', 'OB-HAM16', 'CLAW HAMMER 16OZ X12', 1, 1, 12, 1, 9.10, 12, 48.00),
  (17, '40002', 'UNIDAD', '7401004000025', 'P0007', 'OB-DRL650', 'HAMMER DRILL 1/2IN 650W', 1, 1, 1, 1, 2.30, 13, 39.90),
  (18, '40002', 'UNIDAD', '7401004000032', 'P0003', 'SB-DRL650', 'IMPACT DRILL 650W 13MM', 1, 1, 1, 1, 2.25, 13, 27.75),
  (19, '40003', 'DISPLAY 10 JUEGOS', '7401004000049', 'P0007', 'OB-SD6', 'SCREWDRIVER SET 6PC X10', 7, 1, 10, 1, 3.80, 12, 6.10),
  (20, '50001', 'PALETA 500 UNIDADES', '7401005000017', 'P0006', 'EE-CJ403025', 'CAJA CORRUGADA DOBLE CARA', 5, 1, 500, 1, 210.00, 11, 2.35),
  (21, '50002', 'ROLLO 1000 UNIDADES', '7401005000024', 'P0006', 'EE-BP1218', 'BOLSA PE 12X18 CAL 200', 10, 1, 1000, 1, 12.00, 10, 0.18),
  (22, '50003', 'ROLLO 2000 ETIQUETAS', '7401005000031', 'P0006', 'EE-ET105', 'ETIQUETA TERMICA 10X5', 10, 1, 2000, 1, 1.50, 10, 0.04),
  (23, '60001', 'TAMBO 250 KG', '7401006000016', 'P0005', 'DMS-CN65', 'CONCENTRADO NARANJA 65 BRIX', 4, 2, 250, 1, 260.00, 6, 412.00),
  (24, '60002', 'BIDON 20 LT', '7401006000023', 'P0004', 'GF-FLCOLA', 'COLA FLAVOR 20L', 9, 4, 20, 1, 21.00, 7, 185.00),
  (25, '60003', 'SACO 25 KG', '7401006000030', 'P0004', 'GF-CSTR25', 'CORN STARCH 25KG BAG', 3, 2, 25, 1, 25.20, 2, 19.80),
  (26, '70001', 'UNIDAD', '7401007000015', 'P0003', 'SB-BELT2M', 'CONVEYOR BELT 2M', 1, 6, 1, 2, 4.50, NULL, 95.00),
  (27, '70002', 'CUBETA 19 LT', '7401007000022', 'P0004', 'GF-HYD68', 'HYDRAULIC OIL ISO 68 5GAL', 8, 9, 19, 1000, 17.60, NULL, 58.00);

INSERT INTO ArancelesArticulos (IdArancel, IdArticulo, IdTipoArticulo, IdUsuario) VALUES
  (1, '10001', 1, 'ana'), (1, '10002', 1, 'ana'), (2, '10003', 1, 'ana'), (3, '10004', 1, 'ana'),
  (7, '20002', 1, 'ana'), (7, '20003', 1, 'ana'), (13, '40002', 1, 'ana');

INSERT INTO AFiscal (IdAFiscal, AlmacenFiscal, Direccion, Telefono, Contacto) VALUES
  (1, 'ALMACENADORA INTEGRADA, S.A. (ALINSA)', 'Km 16.5 Carretera al Pacifico', '2300-6600', 'GLORIA SANDOVAL'),
  (2, 'ALMACENES GENERALES DE DEPOSITO (AGDESA)', '30 Calle 15-18 Zona 12', '2476-1000', 'VICTOR PINEDA'),
  (3, 'ALMACENADORA DEL PAIS (ALPASA)', 'Km 14 Carretera al Atlantico', '2256-9900', 'ANDREA LEIVA'),
  (4, 'ALMACEN FISCAL PUERTO QUETZAL (EMPORNAC)', 'Puerto Quetzal, Escuintla', '7828-3500', 'OSCAR MEJIA'),
  (5, 'ALMACENADORA TECUN UMAN', 'Frontera Tecun Uman, San Marcos', '7776-8100', 'JULIO VELASQUEZ'),
  (6, 'COMPANIA ALMACENADORA SANTO TOMAS', 'Santo Tomas de Castilla, Izabal', '7948-4400', 'CLAUDIA MENDOZA');

INSERT INTO GestoresAduanales (IdGestorAduanal, GestorAduanal, Nit, Telefono, Email, Contacto) VALUES
  (1, 'AGENCIA ADUANERA CENTROAMERICANA', '3456789-0', '2360-4500', 'tramites@aacentro.com.gt', 'EDGAR SOLIS'),
  (2, 'SERVICIOS ADUANALES DEL PACIFICO', '4567890-1', '7881-2200', 'info@sadpacifico.com', 'MIRNA AGUILAR'),
  (3, 'LOGISTICA Y ADUANAS RODRIGUEZ', '5678901-2', '2334-7788', 'lrodriguez@lyar.com.gt', 'LUIS RODRIGUEZ'),
  (4, 'AGENTES ADUANEROS ASOCIADOS, S.A.', '6789012-3', '2251-6060', 'despachos@aaasa.com.gt', 'SILVIA MONTERROSO'),
  (5, 'GESTIONES ADUANERAS D''LEON', '7890123-4', '2440-3131', 'dleon@gadleon.com', 'FERNANDO DE LEON');

INSERT INTO TiposDua (IdTipoDua, TipoDua) VALUES
  (1, 'IMPORTACION DEFINITIVA'), (2, 'IMPORTACION TEMPORAL'), (3, 'TRANSITO ADUANERO'), (4, 'DEPOSITO ADUANERO');

INSERT INTO Duas (IdDua, Dua, IdTipoDua, Fecha, Vence, IdGestorAduanal, IdAFiscal) VALUES
  (1, 'GT-2024-0001234', 1, '2024-09-02', '2024-12-01', 1, 1),
  (2, 'GT-2024-0001398', 1, '2024-09-16', '2024-12-15', 2, 4),
  (3, 'GT-2024-0001577', 2, '2024-10-01', '2025-03-30', 1, 2),
  (4, 'GT-2024-0001702', 3, '2024-10-14', '2024-11-13', 3, 5),
  (5, 'GT-2024-0001856', 4, '2024-10-28', '2025-04-26', 4, 3),
  (6, 'GT-2024-0001990', NULL, '2024-11-05', '2025-02-03', 5, 6),
  (7, 'GT-2024-0002041', 1, '2024-11-12', '2025-02-10', 2, 1),
  (8, 'GT-2024-0002117', 1, '2024-11-20', '2025-02-18', 1, 4);

INSERT INTO GastosCompra (IdGasto, Descripcion, IdCuenta, Tipo) VALUES
  (1, 'FLETE MARITIMO', '510101001', 'G'), (2, 'FLETE AEREO', '510101001', 'G'),
  (3, 'FLETE TERRESTRE LOCAL', '510101001', 'D'), (4, 'SEGURO DE TRANSPORTE', '510101002', 'G'),
  (5, 'DERECHOS ARANCELARIOS (DAI)', '510101003', 'R'), (6, 'IVA IMPORTACION', '510101003', 'R'),
  (7, 'HONORARIOS AGENTE ADUANAL', '510101003', 'G'), (8, 'ALMACENAJE FISCAL', '510101004', 'G'),
  (9, 'MANEJO Y DESCARGA PORTUARIA', '510101004', 'G'), (10, 'DEMORAS DE CONTENEDOR', '510101005', 'G'),
  (11, 'INSPECCION SANITARIA (MAGA)', '510101005', 'D'), (12, 'CERTIFICADO DE ORIGEN', '510101005', 'D'),
  (13, 'TRAMITE DE REGISTRO SANITARIO', '510101005', 'D'), (14, 'COMISION BANCARIA CARTA DE CREDITO', '510101006', 'D'),
  (15, 'CUSTODIA Y MONITOREO GPS', '510101005', 'D');

INSERT INTO ProveedoresGastos (IdProveedor, IdGasto, IdUsuario) VALUES
  ('P0003', 1, 'ana'), ('P0003', 4, 'ana'), ('P0004', 2, 'ana'), ('P0008', 3, 'ana');

INSERT INTO DOCUMENTOS_GASTOS (IDDOCGASTO, DESCRIPCION) VALUES
  (1, 'FACTURA'), (2, 'FACTURA ESPECIAL'), (3, 'RECIBO'), (4, 'NOTA DE DEBITO'),
  (5, 'POLIZA DE IMPORTACION'), (6, 'FACTURA DEL EXTERIOR'), (7, 'CONSTANCIA DE PAGO SAT');

INSERT INTO TCCompra (IdTC, Descripcion, Iniciales) VALUES
  (1, 'EX WORKS (EN FABRICA)', 'EXW'), (2, 'FRANCO TRANSPORTISTA', 'FCA'),
  (3, 'FRANCO AL COSTADO DEL BUQUE', 'FAS'), (4, 'FRANCO A BORDO', 'FOB'),
  (5, 'COSTO Y FLETE', 'CFR'), (6, 'COSTO, SEGURO Y FLETE', 'CIF'),
  (7, 'TRANSPORTE PAGADO HASTA', 'CPT'), (8, 'ENTREGADO EN DESTINO', 'DAP'),
  (9, 'ENTREGADO CON DERECHOS PAGADOS', 'DDP'), (10, 'PRECIO LOCAL PUESTO EN BODEGA', 'LOC');

INSERT INTO TPCompra (IdTP, Descripcion, Iniciales, Dias, PAnticipo, PContraDocumentos, PCredito) VALUES
  (1, 'CONTADO', 'CON', 0, 0, 0, 0), (2, 'CREDITO 30 DIAS', 'C30', 30, 0, 0, 100),
  (3, 'CREDITO 60 DIAS', 'C60', 60, 0, 0, 100), (4, 'CREDITO 90 DIAS', 'C90', 90, 0, 0, 100),
  (5, 'ANTICIPO 30% Y SALDO CONTRA DOCUMENTOS', 'A30', 0, 30, 70, 0),
  (6, 'ANTICIPO 50% Y SALDO A 30 DIAS', 'A50', 30, 50, 0, 50),
  (7, 'CARTA DE CREDITO A LA VISTA', 'LCV', 0, 0, 100, 0),
  (8, 'PAGO CONTRA DOCUMENTOS', 'CAD', 0, 0, 100, 0);

INSERT INTO DocumentosCompra (IdDocumento, Descripcion) VALUES
  (1, 'FACTURA COMERCIAL'), (2, 'CONOCIMIENTO DE EMBARQUE (B/L)'), (3, 'GUIA AEREA (AWB)'),
  (4, 'CARTA DE PORTE'), (5, 'LISTA DE EMPAQUE'), (6, 'CERTIFICADO DE ORIGEN'),
  (7, 'CERTIFICADO FITOSANITARIO'), (8, 'CERTIFICADO DE ANALISIS'), (9, 'POLIZA DE SEGURO'),
  (10, 'DECLARACION UNICA ADUANERA (DUA)'), (11, 'FORMULARIO ADUANERO UNICO CENTROAMERICANO (FAUCA)');

INSERT INTO TiposVentaOC (IdTV, TipoVenta) VALUES
  (1, 'VENTA LOCAL'), (2, 'VENTA A CADENAS'), (3, 'PEDIDO ESPECIAL DE CLIENTE'),
  (4, 'REPOSICION DE INVENTARIO'), (5, 'EXPORTACION');

INSERT INTO ArticulosCuotas (IdCuota, Descripcion, Anio, Cuota, IdMedida) VALUES
  (1, 'CONTINGENTE ARROZ 2024', 2024, 50000, 3),
  (2, 'CONTINGENTE LECHE EN POLVO 2024', 2024, 12000, 2),
  (3, 'CUOTA AZUCAR IMPORTADA 2024', 2024, 80000, 2);
INSERT INTO ArticulosCuotasDet (IdCuota, IdArticulo, IdTipoArticulo, IdUsuario) VALUES
  (1, '10001', 1, 'ana'), (1, '10002', 1, 'ana'), (2, '10007', 1, 'ana');

INSERT INTO FEActividades (Codigo, Actividad) VALUES
  ('01111', 'CULTIVO DE CEREALES EXCEPTO ARROZ Y PARA FORRAJE'),
  ('10612', 'ELABORACION DE HARINAS Y PRODUCTOS DE MOLINERIA'),
  ('10790', 'ELABORACION DE OTROS PRODUCTOS ALIMENTICIOS N.C.P.'),
  ('11042', 'ELABORACION DE BEBIDAS NO ALCOHOLICAS'),
  ('20231', 'FABRICACION DE JABONES Y DETERGENTES'),
  ('46302', 'VENTA AL POR MAYOR DE ALIMENTOS'),
  ('46510', 'VENTA AL POR MAYOR DE COMPUTADORAS Y EQUIPO'),
  ('46632', 'VENTA AL POR MAYOR DE ARTICULOS DE FERRETERIA'),
  ('49231', 'TRANSPORTE DE CARGA POR CARRETERA'),
  ('52291', 'AGENCIAS DE ADUANAS');
INSERT INTO FECodigosPostales (PostalCode, Region1Name, Locality) VALUES
  ('CP 1101', 'SAN SALVADOR', 'SAN SALVADOR'), ('CP 1119', 'SAN SALVADOR', 'SOYAPANGO'),
  ('CP 1501', 'LA LIBERTAD', 'SANTA TECLA'), ('CP 1502', 'LA LIBERTAD', 'ANTIGUO CUSCATLAN'),
  ('CP 2101', 'SANTA ANA', 'SANTA ANA'), ('CP 2301', 'SONSONATE', 'SONSONATE'),
  ('CP 2302', 'SONSONATE', 'ACAJUTLA'), ('CP 3301', 'SAN MIGUEL', 'SAN MIGUEL'),
  ('CP 3101', 'USULUTAN', 'USULUTAN'), ('CP 3401', 'LA UNION', 'LA UNION');
INSERT INTO FETiposDocumento (FEIdTipoDocumento, FETipoDocumento) VALUES
  ('13', 'DUI'), ('36', 'NIT'), ('02', 'CARNET DE RESIDENTE'), ('03', 'PASAPORTE'), ('37', 'OTRO');

INSERT INTO Proveedores (IDPROVEEDOR, NOMBRE, NIT, DIRECCION, TELEFONO, EMAIL, IdPais, CONTACTO, IdMoneda, IdTP, IdTC, Tipo) VALUES
  ('P0009', 'MOLINOS MODERNOS, S.A.', '1029384-7', 'Km 21 Carretera al Pacifico, Villa Nueva', '6629-4000', 'ventas@molinosmodernos.com.gt', 'GT', 'ESTUARDO BARRIOS', 'GTQ', '2', '10', 'L'),
  ('P0010', 'ARROCERA LOS CORRALES', '3847562-1', 'Km 52 Carretera a Escuintla', '7888-1200', 'pedidos@loscorrales.com', 'GT', 'HECTOR GODOY', 'GTQ', '2', '10', 'L'),
  ('P0011', 'BEBIDAS Y REFRESCOS DE GUATEMALA', '5647382-9', '18 Avenida 1-00 Zona 15', '2366-1100', 'compras@byr.com.gt', 'GT', 'NANCY ORELLANA', 'GTQ', '3', '10', 'L'),
  ('P0012', 'JABONERIA CENTROAMERICANA, S.A.', '6758493-0', 'Km 8.5 Carretera al Atlantico', '2254-3300', 'info@jabonca.com', 'GT', 'ROLANDO FUENTES', 'GTQ', '2', '10', 'L'),
  ('P0013', 'CAFE DE ALTURA HUEHUETENANGO', '7869504-2', '5a. Calle 2-30 Zona 1, Huehuetenango', '7764-2020', 'ventas@cafealtura.com.gt', 'GT', 'AURA MORALES', 'GTQ', '1', '10', 'L'),
  ('P0014', 'PLASTICOS INDUSTRIALES DE EL SALVADOR', 'SV-0614-010190-101-2', 'Blvd. del Ejercito Km 5, Soyapango', '+503 2277 1000', 'ventas@plasinsa.com.sv', 'SV', 'RICARDO MELENDEZ', 'USD', '2', '2', 'E'),
  ('P0015', 'LACTEOS DE HONDURAS, S.A.', 'HN-08019001234', 'Col. Kennedy, Tegucigalpa', '+504 2230 4400', 'export@lacteoshn.com', 'HN', 'DORA ZELAYA', 'USD', '5', '4', 'E'),
  ('P0016', 'COMERCIALIZADORA DEL ISTMO PANAMA', 'PA-155-2233-01', 'Zona Libre de Colon, Calle 16', '+507 441 2200', 'ventas@istmopa.com', 'PA', 'ALBERTO QUINTERO', 'USD', '6', '4', 'E'),
  ('P0017', 'GRUPO ALIMENTICIO DEL BAJIO', 'MX-GAB910312', 'Blvd. Lopez Mateos 1500, Leon Gto.', '+52 477 710 2000', 'exportaciones@gab.mx', 'MX', 'FERNANDA IBARRA', 'USD', '5', '2', 'E'),
  ('P0018', 'NINGBO HOMEWARE MANUFACTURING CO.', 'CN-3302-88221', 'Yinzhou District, Ningbo', '+86 574 8822 1100', 'sales@nbhomeware.cn', 'CN', 'ZHANG MIN', 'USD', '7', '4', 'E'),
  ('P0019', 'QINGDAO TOOLS INDUSTRY CO. LTD.', 'CN-3702-55419', 'Huangdao District, Qingdao', '+86 532 8699 3300', 'export@qdtools.cn', 'CN', 'WANG LEI', 'USD', '5', '4', 'E'),
  ('P0020', 'SUNRISE PACKAGING SOLUTIONS INC.', 'US-36-4455123', '2200 Industrial Pkwy, Chicago IL', '+1 312 555 0144', 'orders@sunrisepack.com', 'US', 'EMILY JOHNSON', 'USD', '2', '2', 'E'),
  ('P0021', 'ACEITES Y GRASAS DE COLOMBIA', 'CO-900123456-7', 'Zona Industrial Mamonal, Cartagena', '+57 5 668 1000', 'comercial@acegrascol.co', 'CO', 'ANDRES RESTREPO', 'USD', '8', '6', 'E'),
  ('P0022', 'VINICOLA DEL VALLE CENTRAL', 'CL-76543210-K', 'Camino a Pirque 2100, Santiago', '+56 2 2850 4000', 'export@vvcentral.cl', 'CL', 'CAMILA ROJAS', 'USD', '5', '4', 'E'),
  ('P0023', 'ACEITUNAS Y CONSERVAS DE SEVILLA, S.L.', 'ES-B41234567', 'Poligono Store, Sevilla', '+34 954 35 2000', 'export@acsevilla.es', 'ES', 'JAVIER NAVARRO', 'EUR', '7', '4', 'E'),
  ('P0024', 'DEUTSCHE WERKZEUG GMBH', 'DE-812345678', 'Industriestrasse 12, Stuttgart', '+49 711 555 2100', 'export@dwerkzeug.de', 'DE', 'KLAUS WEBER', 'EUR', '7', '1', 'E'),
  ('P0025', 'PASTIFICIO ROSSI S.P.A.', 'IT-01234560157', 'Via Emilia 400, Parma', '+39 0521 28 3000', 'export@pastificiorossi.it', 'IT', 'MARCO ROSSI', 'EUR', '5', '4', 'E'),
  ('P0026', 'DISTRIBUIDORA DE ETIQUETAS DEL SUR', '2938475-6', 'Km 12.5 Ruta al Atlantico', '2256-7070', 'ventas@etiquetasur.com.gt', 'GT', 'KAREN PAIZ', 'GTQ', '2', '10', 'L'),
  ('P0027', 'SEGUROS EL ROBLE, S.A.', '4756382-5', '7a. Avenida 5-10 Zona 4', '2420-3333', 'corporativo@elroble.com', 'GT', 'ALEJANDRA CANO', 'GTQ', '1', '10', 'L'),
  ('P0028', 'AGENCIA ADUANERA CENTROAMERICANA', '3456789-0', '5a. Avenida 5-55 Zona 14', '2360-4500', 'tramites@aacentro.com.gt', 'GT', 'EDGAR SOLIS', 'GTQ', '1', '10', 'L'),
  ('P0029', 'MAERSK GUATEMALA, S.A.', '2233445-6', 'Diagonal 6 10-01 Zona 10', '2422-3300', 'gt.import@maersk.com', 'GT', 'LUIS ARRIOLA', 'USD', '2', '10', 'L'),
  ('P0030', 'ALMACENADORA INTEGRADA, S.A.', '8765432-1', 'Km 16.5 Carretera al Pacifico', '2300-6600', 'facturacion@alinsa.com.gt', 'GT', 'GLORIA SANDOVAL', 'GTQ', '2', '10', 'L'),
  ('P0031', 'TOSTADURIA D''ANGELO', '9182736-4', '12 Calle 3-40 Zona 1', '2232-1919', 'ventas@dangelo.com.gt', 'GT', 'ROBERTO D''ANGELO', 'GTQ', '1', '10', 'L'),
  ('P0032', 'HARINERA TAIWAN ASIA PACIFIC', 'TW-22334455', 'Taichung Port Zone', '+886 4 2657 1100', 'export@htap.com.tw', 'TW', 'CHEN YU', 'USD', '7', '5', 'E');

INSERT INTO ContaCuentas (IdCuenta, Cuenta, Tipo) VALUES
  ('110201001', 'INVENTARIO DE MERCADERIA', 'D'), ('110201002', 'MERCADERIA EN TRANSITO', 'D'),
  ('110301003', 'ANTICIPOS PARA GASTOS DE IMPORTACION', 'D'),
  ('210102001', 'ACREEDORES POR GASTOS DE IMPORTACION', 'D'), ('210102002', 'AGENTES ADUANALES POR PAGAR', 'D'),
  ('510101004', 'ALMACENAJE Y MANEJO', 'D'), ('510101005', 'OTROS GASTOS DE IMPORTACION', 'D'),
  ('510101006', 'COMISIONES BANCARIAS DE IMPORTACION', 'D');
