-- Carriers with their agencies and the agencies' contacts, ports, airports
-- and borders, customs brokers with their contacts, and the buyers with the
-- addresses notified for each. The carrier, port and broker tables are made
-- in catalogos.sql and the buyers in requisiciones.sql: this file adds their
-- columns, the rows under them, their catalog options and demo rows.
-- A carrier's key is the code the user types (at most five characters); the
-- blanks around a typed code are not part of it.

-- @schema
ALTER TABLE TransportesCompra ADD COLUMN WEB_SITE TEXT;
ALTER TABLE TransportesCompra ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE TransportesCompra ADD COLUMN FechaCrea TEXT;
ALTER TABLE TransportesCompra ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE TransportesCompra ADD COLUMN FechaModifica TEXT;
-- The agencies (offices) of a carrier, and the contacts of each agency.
CREATE TABLE TransportesAgencias (
  IdAgencia INTEGER PRIMARY KEY AUTOINCREMENT, IdTransporte TEXT NOT NULL COLLATE NOCASE,
  Agencia TEXT NOT NULL, Direccion TEXT, Telefonos TEXT, Fax TEXT, IdPais TEXT COLLATE NOCASE,
  IdUsuarioCrea TEXT, FechaCrea TEXT, IdUsuarioModifica TEXT, FechaModifica TEXT
);
CREATE INDEX IX_TransportesAgencias ON TransportesAgencias (IdTransporte);
CREATE TABLE TransportesContactos (
  IdContacto INTEGER PRIMARY KEY AUTOINCREMENT, IdAgencia INTEGER NOT NULL,
  Contacto TEXT NOT NULL, Puesto TEXT, Telefonos TEXT, eMail TEXT,
  IdUsuarioCrea TEXT, FechaCrea TEXT, IdUsuarioModifica TEXT, FechaModifica TEXT
);
CREATE INDEX IX_TransportesContactos ON TransportesContactos (IdAgencia);

ALTER TABLE Paf ADD COLUMN CodigoIntl TEXT;
ALTER TABLE Paf ADD COLUMN Aduana TEXT;
ALTER TABLE Paf ADD COLUMN CodigoAduana TEXT;
ALTER TABLE Paf ADD COLUMN IdUsuario TEXT;
ALTER TABLE Paf ADD COLUMN FechaModifica TEXT;

ALTER TABLE GestoresAduanales ADD COLUMN Direccion TEXT;
ALTER TABLE GestoresAduanales ADD COLUMN Telefonos TEXT;
ALTER TABLE GestoresAduanales ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE GestoresAduanales ADD COLUMN FechaCrea TEXT;
ALTER TABLE GestoresAduanales ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE GestoresAduanales ADD COLUMN FechaModifica TEXT;
CREATE TABLE GestoresAduanalesContactos (
  IdContacto INTEGER PRIMARY KEY AUTOINCREMENT, IdGestorAduanal INTEGER NOT NULL,
  Contacto TEXT NOT NULL, Nombre TEXT NOT NULL, Movil TEXT, Telefono TEXT, eMail TEXT,
  IdUsuarioCrea TEXT, FechaCrea TEXT, IdUsuarioModifica TEXT, FechaModifica TEXT
);
CREATE INDEX IX_GestoresAduanalesContactos ON GestoresAduanalesContactos (IdGestorAduanal);

ALTER TABLE Compradores ADD COLUMN eMail TEXT;
ALTER TABLE Compradores ADD COLUMN IdUsuarioCrea TEXT;
ALTER TABLE Compradores ADD COLUMN FechaCrea TEXT;
ALTER TABLE Compradores ADD COLUMN IdUsuarioModifica TEXT;
ALTER TABLE Compradores ADD COLUMN FechaModifica TEXT;

-- @demo
UPDATE TransportesCompra SET WEB_SITE = CASE IdTransporte
    WHEN '1' THEN 'www.maersk.com' WHEN '2' THEN 'www.cma-cgm.com' WHEN '3' THEN 'www.hapag-lloyd.com'
    WHEN '4' THEN 'www.msc.com' WHEN '5' THEN 'www.dhl.com' WHEN '6' THEN 'www.aviancacargo.com'
    ELSE NULL END,
  Email = lower(Email), IdUsuarioCrea = 'ana', FechaCrea = '2024-01-15 09:00:00';
-- One carrier of every coverage, and one that covers all three.
UPDATE TransportesCompra SET Tipo = 'AM' WHERE IdTransporte = '3';
INSERT INTO TransportesCompra (IdTransporte, Nombre, Email, WEB_SITE, IdPais, Tipo, Local, IdUsuarioCrea, FechaCrea) VALUES
  ('KN', 'KUEHNE + NAGEL, S.A.', 'gt.info@kuehne-nagel.com', 'www.kuehne-nagel.com', 'GT', 'AMT', 0, 'ana',
   '2024-02-01 10:30:00');

INSERT INTO TransportesAgencias (IdAgencia, IdTransporte, Agencia, Direccion, Telefonos, Fax, IdPais, IdUsuarioCrea, FechaCrea) VALUES
  (1, '1', 'MAERSK GUATEMALA', 'Diagonal 6 10-01 Zona 10', '2422-3300', '2422-3301', 'GT', 'ana', '2024-01-15 09:10:00'),
  (2, '1', 'MAERSK LINE MIAMI', '9300 NW 36th St, Doral FL', '+1 305 513 2000', NULL, 'US', 'ana', '2024-01-15 09:12:00'),
  (3, '5', 'DHL GLOBAL FORWARDING GUATEMALA', 'Aeropuerto La Aurora, Zona 13', '2379-1111', NULL, 'GT', 'ana',
   '2024-01-15 09:20:00'),
  (4, '5', 'DHL GLOBAL FORWARDING SHENZHEN', 'Futian Free Trade Zone, Shenzhen', '+86 755 8299 6000', NULL, 'CN', 'ana',
   '2024-01-15 09:25:00'),
  (5, '7', 'TRANSPORTES CASTILLO VILLA NUEVA', 'Km 17.5 Carretera al Pacifico', '6634-2200', '6634-2201', 'GT', 'ana',
   '2024-01-15 09:30:00'),
  (6, 'KN', 'KUEHNE + NAGEL GUATEMALA', '4a. Avenida 15-70 Zona 10', '2385-7000', NULL, 'GT', 'ana', '2024-02-01 10:40:00'),
  (7, 'KN', 'KUEHNE + NAGEL MEXICO', 'Av. Insurgentes Sur 1602, CDMX', '+52 55 5062 9000', NULL, 'MX', 'ana',
   '2024-02-01 10:45:00');
INSERT INTO TransportesContactos (IdContacto, IdAgencia, Contacto, Puesto, Telefonos, eMail, IdUsuarioCrea, FechaCrea) VALUES
  (1, 1, 'LUIS ARRIOLA', 'GERENTE DE IMPORTACIONES', '2422-3310', 'luis.arriola@maersk.com', 'ana', '2024-01-15 09:11:00'),
  (2, 1, 'ANDREA PINEDA', 'SERVICIO AL CLIENTE', '2422-3320', 'andrea.pineda@maersk.com', 'ana', '2024-01-15 09:11:30'),
  (3, 2, 'JOHN MILLER', 'SALES EXECUTIVE', '+1 305 513 2010', 'john.miller@maersk.com', 'ana', '2024-01-15 09:13:00'),
  (4, 3, 'PABLO HERRERA', 'EJECUTIVO DE CUENTA', '2379-1120', 'pablo.herrera@dhl.com', 'ana', '2024-01-15 09:21:00'),
  (5, 4, 'WEI ZHANG', 'EXPORT COORDINATOR', '+86 755 8299 6010', 'wei.zhang@dhl.com', 'ana', '2024-01-15 09:26:00'),
  (6, 5, 'MARIO CASTILLO', 'GERENTE GENERAL', '6634-2210', 'mario@castilloh.com.gt', 'ana', '2024-01-15 09:31:00'),
  (7, 6, 'SOFIA RAMIREZ', 'EJECUTIVA DE VENTAS', '2385-7010', 'sofia.ramirez@kuehne-nagel.com', 'ana', '2024-02-01 10:41:00');

UPDATE Paf SET CodigoIntl = CASE IdPaf
    WHEN 1 THEN 'GTPRQ' WHEN 2 THEN 'GTSTC' WHEN 3 THEN 'GTPBR' WHEN 4 THEN 'GTGUA' WHEN 5 THEN 'GTTCG'
    WHEN 10 THEN 'SVAQJ' WHEN 11 THEN 'HNPCR' WHEN 12 THEN 'MXZLO' WHEN 13 THEN 'USMIA' WHEN 14 THEN 'USHOU'
    WHEN 15 THEN 'CNYTN' WHEN 16 THEN 'CNSHA' ELSE NULL END;
UPDATE Paf SET Aduana = CASE IdPaf
    WHEN 1 THEN 'ADUANA PUERTO QUETZAL' WHEN 2 THEN 'ADUANA SANTO TOMAS DE CASTILLA' WHEN 3 THEN 'ADUANA PUERTO BARRIOS'
    WHEN 4 THEN 'ADUANA CENTRAL DE AVIACION' WHEN 5 THEN 'ADUANA TECUN UMAN' WHEN 6 THEN 'ADUANA PEDRO DE ALVARADO'
    WHEN 7 THEN 'ADUANA SAN CRISTOBAL' WHEN 8 THEN 'ADUANA AGUA CALIENTE' WHEN 9 THEN 'ADUANA EL CARMEN' ELSE NULL END,
  CodigoAduana = CASE IdPaf
    WHEN 1 THEN '05' WHEN 2 THEN '06' WHEN 3 THEN '07' WHEN 4 THEN '02' WHEN 5 THEN '08' WHEN 6 THEN '09'
    WHEN 7 THEN '10' WHEN 8 THEN '11' WHEN 9 THEN '12' ELSE NULL END;

UPDATE GestoresAduanales SET Telefonos = Telefono, IdUsuarioCrea = 'ana', FechaCrea = '2024-01-20 08:30:00',
  Direccion = CASE IdGestorAduanal
    WHEN 1 THEN '7a. Avenida 3-33 Zona 9, Guatemala' WHEN 2 THEN 'Barrio El Puerto, Puerto Quetzal'
    WHEN 3 THEN '12 Calle 2-25 Zona 10, Guatemala' WHEN 4 THEN 'Av. Petapa 42-01 Zona 12, Guatemala' ELSE NULL END;
UPDATE GestoresAduanales SET IdUsuarioModifica = 'luis', FechaModifica = '2024-06-03 16:45:10' WHERE IdGestorAduanal = 1;
INSERT INTO GestoresAduanalesContactos (IdContacto, IdGestorAduanal, Contacto, Nombre, Movil, Telefono, eMail, IdUsuarioCrea, FechaCrea) VALUES
  (1, 1, 'TRAMITADOR', 'EDGAR SOLIS', '5521-4400', '2360-4510', 'esolis@aacentro.com.gt', 'ana', '2024-01-20 08:40:00'),
  (2, 1, 'CONTABILIDAD', 'GLORIA MENDEZ', '5521-4411', '2360-4520', 'gmendez@aacentro.com.gt', 'ana', '2024-01-20 08:41:00'),
  (3, 2, 'GERENCIA', 'MIRNA AGUILAR', '4410-2200', '7881-2201', 'maguilar@sadpacifico.com', 'ana', '2024-01-20 08:50:00'),
  (4, 3, 'TRAMITADOR', 'LUIS RODRIGUEZ', '5900-7788', '2334-7789', NULL, 'ana', '2024-01-20 09:00:00');

UPDATE Compradores SET IdUsuarioCrea = 'ana', FechaCrea = '2024-01-08 08:00:00',
  eMail = CASE IdUsuario WHEN 'ana' THEN 'amorales@orvanta.com.gt' WHEN 'luis' THEN 'lcastillo@orvanta.com.gt'
    WHEN 'marta' THEN 'mgiron@orvanta.com.gt' END;
UPDATE Compradores SET IdUsuarioModifica = 'ana', FechaModifica = '2024-07-19 14:05:30' WHERE IdUsuario = 'marta';
INSERT OR IGNORE INTO CompradoresNotificaciones (IdUsuario, EMAIL) VALUES ('marta', 'compras@orvanta.com.gt');

-- ------------------------------------------------------------ carriers
-- @proc ruxGetTransportesCompra B
SELECT Nombre, IFNULL(Email, '') AS eMail, IFNULL(WEB_SITE, '') AS WEB_SITE, IFNULL(Tipo, '') AS Tipo
FROM TransportesCompra WHERE IdTransporte = TRIM(@IDTRANSPORTE);

-- @proc ruxGetTransportesCompra D
SELECT a.IdAgencia, IFNULL(a.IdPais, '') AS IdPais, a.Agencia, IFNULL(a.Direccion, '') AS Direccion,
       IFNULL(a.Telefonos, '') AS Telefonos, IFNULL(a.Fax, '') AS Fax, IFNULL(p.Nombre, '') AS Pais
FROM TransportesAgencias a LEFT JOIN Paises p ON p.IdPais = a.IdPais
WHERE a.IdTransporte = TRIM(@IdTransporte) ORDER BY a.IdAgencia;

-- @proc ruxGetTransportesCompra E
SELECT IdContacto, Contacto, IFNULL(Puesto, '') AS Puesto, IFNULL(Telefonos, '') AS Telefonos, IFNULL(eMail, '') AS eMail
FROM TransportesContactos WHERE IdAgencia = @IdAgencia ORDER BY IdContacto;

-- @proc ruxSetTransportesCompra A
INSERT INTO TransportesCompra (IdTransporte, Nombre, Email, WEB_SITE, Tipo, Local, IdUsuarioCrea, FechaCrea)
SELECT TRIM(@IDTRANSPORTE), @NOMBRE, @EMAIL, @WEB_SITE, @TIPO, 0, @IDUSUARIO, GETDATE()
WHERE TRIM(IFNULL(@IDTRANSPORTE, '')) <> ''
  AND NOT EXISTS (SELECT 1 FROM TransportesCompra WHERE IdTransporte = TRIM(@IDTRANSPORTE));
SELECT CASE WHEN changes() > 0 THEN ''
            WHEN TRIM(IFNULL(@IDTRANSPORTE, '')) = '' THEN 'El codigo de Transporte es un campo Obligatorio'
            ELSE 'Ya existe un transporte con el codigo ' || TRIM(@IDTRANSPORTE) END AS ERRDESC;

-- @proc ruxSetTransportesCompra B
UPDATE TransportesCompra SET Nombre = @NOMBRE, Email = @EMAIL, WEB_SITE = @WEB_SITE, Tipo = @TIPO,
  IdUsuarioModifica = @IDUSUARIO, FechaModifica = GETDATE()
WHERE IdTransporte = TRIM(@IDTRANSPORTE);
SELECT CASE WHEN changes() > 0 THEN '' ELSE 'No existe un transporte con el codigo ' || IFNULL(TRIM(@IDTRANSPORTE), '') END
  AS ERRDESC;

-- @proc ruxSetTransportesCompra C
-- A carrier that freight lines or follow-up data name stays.
SELECT CASE WHEN u.n > 0 THEN 1 ELSE 0 END AS ERR,
       CASE WHEN u.n > 0 THEN 'El transporte ' || TRIM(@IDTRANSPORTE)
                              || ' esta asignado a ordenes de compra y no se puede eliminar' ELSE '' END AS ERRDESC
FROM (SELECT (SELECT COUNT(*) FROM ORDEN_COMPRA_FLETES WHERE IdTransporte = TRIM(@IDTRANSPORTE))
           + (SELECT COUNT(*) FROM ORDEN_COMPRA_SEGUIMIENTO
               WHERE IDTRANSPORTE = TRIM(@IDTRANSPORTE) OR IDTRANSPORTELOCAL = TRIM(@IDTRANSPORTE)) AS n) u;
DELETE FROM TransportesContactos WHERE IdAgencia IN
  (SELECT IdAgencia FROM TransportesAgencias WHERE IdTransporte = TRIM(@IDTRANSPORTE))
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_FLETES WHERE IdTransporte = TRIM(@IDTRANSPORTE))
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_SEGUIMIENTO
                   WHERE IDTRANSPORTE = TRIM(@IDTRANSPORTE) OR IDTRANSPORTELOCAL = TRIM(@IDTRANSPORTE));
DELETE FROM TransportesAgencias WHERE IdTransporte = TRIM(@IDTRANSPORTE)
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_FLETES WHERE IdTransporte = TRIM(@IDTRANSPORTE))
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_SEGUIMIENTO
                   WHERE IDTRANSPORTE = TRIM(@IDTRANSPORTE) OR IDTRANSPORTELOCAL = TRIM(@IDTRANSPORTE));
DELETE FROM TransportesCompra WHERE IdTransporte = TRIM(@IDTRANSPORTE)
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_FLETES WHERE IdTransporte = TRIM(@IDTRANSPORTE))
  AND NOT EXISTS (SELECT 1 FROM ORDEN_COMPRA_SEGUIMIENTO
                   WHERE IDTRANSPORTE = TRIM(@IDTRANSPORTE) OR IDTRANSPORTELOCAL = TRIM(@IDTRANSPORTE));

-- @proc ruxSetTransportesCompra D
INSERT INTO TransportesAgencias (IdTransporte, Agencia, Direccion, Telefonos, Fax, IdPais, IdUsuarioCrea, FechaCrea)
SELECT IdTransporte, @Agencia, @Direccion, @Telefonos, @Fax, @IdPais, @IdUsuario, GETDATE()
FROM TransportesCompra WHERE IdTransporte = TRIM(@IdTransporte);

-- @proc ruxSetTransportesCompra E
UPDATE TransportesAgencias SET Agencia = @Agencia, Direccion = @Direccion, Telefonos = @Telefonos, Fax = @Fax,
  IdPais = @IdPais, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
WHERE IdAgencia = @IdAgencia;

-- @proc ruxSetTransportesCompra F
INSERT INTO TransportesContactos (IdAgencia, Contacto, Puesto, Telefonos, eMail, IdUsuarioCrea, FechaCrea)
SELECT IdAgencia, @Contacto, @Puesto, @TelCon, @eMail, @IdUsuario, GETDATE()
FROM TransportesAgencias WHERE IdAgencia = @IdAgencia;

-- @proc ruxSetTransportesCompra G
UPDATE TransportesContactos SET Contacto = @Contacto, Puesto = @Puesto, Telefonos = @TelCon, eMail = @eMail,
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
WHERE IdContacto = @IdContacto;

-- --------------------------------------------- ports, airports, borders
-- @proc ruxGetPaf A
SELECT IdPaf AS IdPAF, Paf AS PAF, Tipo, IFNULL(IdPais, '') AS IdPais FROM Paf WHERE Activo = 1 ORDER BY Paf;

-- @proc ruxGetPaf B
SELECT f.Paf AS PAF, IFNULL(f.CodigoIntl, '') AS CODIGOINTL, IFNULL(f.Aduana, '') AS ADUANA,
       IFNULL(f.CodigoAduana, '') AS CODIGOADUANA, IFNULL(f.IdPais, '') AS IDPAIS, IFNULL(p.Nombre, '') AS PAIS,
       f.Tipo AS TIPO
FROM Paf f LEFT JOIN Paises p ON p.IdPais = f.IdPais WHERE f.IdPaf = @IdPaf;

-- @proc ruxSetPaf A
INSERT INTO Paf (Paf, CodigoIntl, Aduana, CodigoAduana, IdPais, Tipo, IdUsuario, FechaModifica)
VALUES (@Paf, @CodigoIntl, @Aduana, @CodigoAduana, @IdPais, @Tipo, @IdUsuario, GETDATE());

-- @proc ruxSetPaf B
UPDATE Paf SET Paf = @Paf, CodigoIntl = @CodigoIntl, Aduana = @Aduana, CodigoAduana = @CodigoAduana,
  IdPais = @IdPais, Tipo = @Tipo, IdUsuario = @IdUsuario, FechaModifica = GETDATE()
WHERE IdPaf = @IdPaf;

-- ------------------------------------------------------ customs brokers
-- @proc ruxGetComprasGestorAduanal 02
SELECT GestorAduanal, IFNULL(Direccion, '') AS Direccion, IFNULL(Telefonos, '') AS Telefonos,
       IdUsuarioCrea, FechaCrea, IdUsuarioModifica, FechaModifica
FROM GestoresAduanales WHERE IdGestorAduanal = @IdGestorAduanal;

-- @proc ruxGetComprasGestorAduanal 03
SELECT IdContacto, Contacto, Nombre, IFNULL(Movil, '') AS Movil, IFNULL(Telefono, '') AS Telefono,
       IFNULL(eMail, '') AS eMail
FROM GestoresAduanalesContactos WHERE IdGestorAduanal = @IdGestorAduanal ORDER BY IdContacto;

-- @proc ruxSetComprasGestorAduanal 01
INSERT INTO GestoresAduanales (GestorAduanal, Direccion, Telefonos, IdUsuarioCrea, FechaCrea)
SELECT @GestorAduanal, @Direccion, @Telefonos, @IdUsuario, GETDATE()
WHERE NOT EXISTS (SELECT 1 FROM GestoresAduanales WHERE TRIM(GestorAduanal) = TRIM(@GestorAduanal) COLLATE NOCASE);
SELECT CASE WHEN g.IdGestorAduanal IS NULL THEN 'Ya existe un gestor aduanal con ese nombre' ELSE '' END AS Error,
       g.IdGestorAduanal, g.IdUsuarioCrea, g.FechaCrea, g.IdUsuarioModifica, g.FechaModifica
FROM (SELECT changes() AS n, last_insert_rowid() AS id) x
LEFT JOIN GestoresAduanales g ON x.n > 0 AND g.IdGestorAduanal = x.id;

-- @proc ruxSetComprasGestorAduanal 02
UPDATE GestoresAduanales SET GestorAduanal = @GestorAduanal, Direccion = @Direccion, Telefonos = @Telefonos,
  IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
WHERE IdGestorAduanal = @IdGestorAduanal
  AND NOT EXISTS (SELECT 1 FROM GestoresAduanales o WHERE o.IdGestorAduanal <> @IdGestorAduanal
                   AND TRIM(o.GestorAduanal) = TRIM(@GestorAduanal) COLLATE NOCASE);
SELECT CASE WHEN changes() > 0 THEN ''
            WHEN EXISTS (SELECT 1 FROM GestoresAduanales WHERE IdGestorAduanal = @IdGestorAduanal)
              THEN 'Ya existe un gestor aduanal con ese nombre'
            ELSE 'No se encontro el gestor aduanal' END AS Error;

-- @proc ruxSetComprasGestorAduanal 03
DELETE FROM GestoresAduanalesContactos WHERE IdContacto = @IdContacto;

-- @proc ruxSetComprasGestorAduanal 04
INSERT INTO GestoresAduanalesContactos (IdGestorAduanal, Contacto, Nombre, Movil, Telefono, eMail, IdUsuarioCrea, FechaCrea)
SELECT IdGestorAduanal, @Contacto, @Nombre, @Movil, @Telefono, @eMail, @IdUsuario, GETDATE()
FROM GestoresAduanales WHERE IdGestorAduanal = @IdGestorAduanal;

-- @proc ruxSetComprasGestorAduanal 05
UPDATE GestoresAduanalesContactos SET Contacto = @Contacto, Nombre = @Nombre, Movil = @Movil, Telefono = @Telefono,
  eMail = @eMail, IdUsuarioModifica = @IdUsuario, FechaModifica = GETDATE()
WHERE IdContacto = @IdContacto;

-- ---------------------------------------------------------------- buyers
-- @proc ruxGetCompradores 01
-- The active users that are not buyers yet.
SELECT u.IdUsuario, u.Nombre, IFNULL(u.Email, '') AS eMail FROM Usuarios u
WHERE u.Activo = 1 AND NOT EXISTS (SELECT 1 FROM Compradores c WHERE c.IdUsuario = u.IdUsuario)
ORDER BY u.Nombre;

-- @proc ruxGetCompradores 02
SELECT c.IdUsuario, IFNULL(u.Nombre, c.IdUsuario) AS Nombre, IFNULL(c.eMail, '') AS eMail, IFNULL(c.Estado, '') AS Estado,
       IFNULL(c.IdUsuarioCrea, '') AS IdUsuarioCrea, c.FechaCrea,
       IFNULL(c.IdUsuarioModifica, '') AS IdUsuarioModifica, c.FechaModifica
FROM Compradores c LEFT JOIN Usuarios u ON u.IdUsuario = c.IdUsuario
ORDER BY IFNULL(u.Nombre, c.IdUsuario);

-- @proc ruxGetCompradores 03
SELECT EMAIL AS eMail FROM CompradoresNotificaciones WHERE IdUsuario = @IdComprador ORDER BY EMAIL;

-- @proc ruxSetCompradores 01
INSERT INTO Compradores (IdUsuario, eMail, Estado, IdUsuarioCrea, FechaCrea)
SELECT u.IdUsuario, @email, IFNULL(@Estado, 'A'), @IdUsuario, GETDATE() FROM Usuarios u
WHERE u.IdUsuario = @IdComprador AND NOT EXISTS (SELECT 1 FROM Compradores c WHERE c.IdUsuario = @IdComprador);
SELECT CASE WHEN changes() > 0 THEN ''
            WHEN EXISTS (SELECT 1 FROM Compradores WHERE IdUsuario = @IdComprador) THEN 'El usuario ya es comprador'
            ELSE 'El usuario no existe' END AS Error;

-- @proc ruxSetCompradores 02
UPDATE Compradores SET eMail = @email, Estado = IFNULL(@Estado, Estado), IdUsuarioModifica = @IdUsuario,
  FechaModifica = GETDATE()
WHERE IdUsuario = @IdComprador;
SELECT CASE WHEN changes() > 0 THEN '' ELSE 'El comprador no existe' END AS Error;

-- @proc ruxSetCompradores 03
-- A buyer that a requisition names stays.
SELECT CASE WHEN EXISTS (SELECT 1 FROM REQUISICION_COMPRA WHERE IdComprador = @IdComprador)
            THEN 'El comprador tiene requisiciones y no se puede eliminar' ELSE '' END AS Error;
DELETE FROM CompradoresNotificaciones WHERE IdUsuario = @IdComprador
  AND NOT EXISTS (SELECT 1 FROM REQUISICION_COMPRA WHERE IdComprador = @IdComprador);
DELETE FROM Compradores WHERE IdUsuario = @IdComprador
  AND NOT EXISTS (SELECT 1 FROM REQUISICION_COMPRA WHERE IdComprador = @IdComprador);

-- @proc ruxSetCompradores 04
INSERT OR IGNORE INTO CompradoresNotificaciones (IdUsuario, EMAIL)
SELECT IdUsuario, @eMail FROM Compradores WHERE IdUsuario = @IdComprador AND IFNULL(@eMail, '') <> '';

-- @proc ruxSetCompradores 05
DELETE FROM CompradoresNotificaciones WHERE IdUsuario = @IdComprador AND EMAIL = @eMail;
