-- Customer template family: the templates of articles to buy that the shoe
-- customer loads from a workbook, their lines, and the listing option. The
-- other options and the customer procedures that turn a template into
-- articles, lots, prices and received orders are C++ procedures in
-- localserver/plantillas_zandor.cpp. Estado moves CARGANDO -> CARGADA ->
-- ARTICULOS -> PRESENTACIONES -> LOTES -> CODIGOS -> ORDENES -> LINEAS ->
-- AUTORIZADA -> RECIBIDA -> INGRESADA.

-- @schema
CREATE TABLE PlantillasZ (
  IdPlantilla INTEGER PRIMARY KEY AUTOINCREMENT,
  Nombre TEXT NOT NULL,
  IdUsuario TEXT COLLATE NOCASE,
  Fecha TEXT NOT NULL DEFAULT (GETDATE()),
  Estado TEXT NOT NULL DEFAULT 'CARGANDO'
);
CREATE TABLE PlantillasZDet (
  IdLinea INTEGER PRIMARY KEY AUTOINCREMENT,
  IdPlantilla INTEGER NOT NULL,
  FamiliaID TEXT, SubFamiliaID TEXT, Descripcion TEXT, Tipo TEXT, Empaque TEXT,
  IdMarcaArticulo INTEGER, IdProveedor TEXT COLLATE NOCASE, Codigo_Proveedor TEXT, IdPais TEXT COLLATE NOCASE,
  Precio REAL, Costo REAL, EAN TEXT,
  IdArticulo TEXT, IdPresentacion INTEGER, Numero_Lote TEXT, NumeroOC INTEGER
);
CREATE INDEX IX_PlantillasZDet ON PlantillasZDet (IdPlantilla);

-- @demo OrvantaOne
INSERT INTO PlantillasZ (IdPlantilla, Nombre, IdUsuario, Fecha, Estado) VALUES
  (1, '/home/compras/plantillas/zapatos-temporada-1.xlsx', 'ana', datetime('now', 'localtime', '-12 days'), 'CARGADA'),
  (2, '/home/compras/plantillas/zapatos-escolares.xlsx', 'luis', datetime('now', 'localtime', '-30 days'), 'INGRESADA');
INSERT INTO PlantillasZDet (IdPlantilla, FamiliaID, SubFamiliaID, Descripcion, Tipo, Empaque, IdMarcaArticulo,
  IdProveedor, Codigo_Proveedor, IdPais, Precio, Costo, EAN) VALUES
  (1, 'ZAP', 'DEP', 'TENIS CORRER HOMBRE T42', 'DEPORTIVO', 'CAJA 1 PAR', 3, 'P0005', 'DMS-TC-42', 'MX', 450, 280, '7501000100421'),
  (1, 'ZAP', 'DEP', 'TENIS CORRER MUJER T37', 'DEPORTIVO', 'CAJA 1 PAR', 3, 'P0005', 'DMS-TC-37', 'MX', 440, 275, '7501000100377'),
  (1, 'ZAP', 'FOR', 'ZAPATO FORMAL NEGRO T41', 'FORMAL', 'CAJA 1 PAR', 5, 'P0007', 'OB-ZF-41', 'US', 620, 390, '0081000200419'),
  (2, 'ZAP', 'ESC', 'ZAPATO ESCOLAR NEGRO T34', 'ESCOLAR', 'CAJA 1 PAR', 2, 'P0005', 'DMS-ZE-34', 'MX', 210, 130, '7501000200342');

-- @proc ruxSetPlantillaZ 3
SELECT IdPlantilla, Nombre, Fecha, Estado FROM PlantillasZ ORDER BY IdPlantilla DESC;
