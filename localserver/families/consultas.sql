-- The reads of the pick lists and the writes they make on their opener's
-- behalf. The catalog tables are in catalogos.sql; the writes that check
-- something and answer an Error are in consultas.cpp.
-- A search text matches anywhere in the code or the name; rows come back in
-- the order the list shows them.

-- @schema
-- The apportionments (Prorrateos), whose declaration the lookup links, are
-- the apportionment family's (prorrateos.sql).
-- Follow-up data of a purchase order (one row per order number), as the
-- follow-up board edits it cell by cell.
CREATE TABLE IF NOT EXISTS ORDEN_COMPRA_SEGUIMIENTO (
  NUMERO INTEGER PRIMARY KEY, IDTRANSPORTE TEXT COLLATE NOCASE, IDBODEGA TEXT COLLATE NOCASE, IDAFISCAL INTEGER,
  IDPAF INTEGER, IDTRANSPORTELOCAL TEXT COLLATE NOCASE, IDGESTORADUANAL INTEGER, IDTV INTEGER,
  IdUsuario TEXT, FechaModifica TEXT
);

-- @demo

-- @proc ruxGetProveedores B
SELECT IDPROVEEDOR, NOMBRE, IFNULL(RazonSocial, '') AS RazonSocial, IFNULL(NIT, '') AS Nit FROM Proveedores
 WHERE Activo = 1 AND (NOMBRE LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR IDPROVEEDOR LIKE '%' || IFNULL(@CONSULTA, '') || '%')
 ORDER BY NOMBRE;

-- @proc ruxGetTCCompra B
SELECT IdTC AS IDTC, Descripcion AS DESCRIPCION, Iniciales AS INICIALES FROM TCCompra
 WHERE Activo = 1 AND (Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR Iniciales LIKE '%' || IFNULL(@CONSULTA, '') || '%')
 ORDER BY Descripcion;

-- @proc ruxGetTPCompra B
SELECT IdTP AS IDTP, Descripcion AS DESCRIPCION, Iniciales AS INICIALES FROM TPCompra
 WHERE Activo = 1 AND (Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR Iniciales LIKE '%' || IFNULL(@CONSULTA, '') || '%')
 ORDER BY Descripcion;

-- @proc ruxGetPaises C
SELECT IdPais, Nombre FROM Paises
 WHERE Activo = 1 AND (Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR IdPais LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY Nombre;

-- @proc ruxGetPaf C
SELECT f.IdPaf, f.Paf, IFNULL(p.Nombre, '') AS Pais FROM Paf f LEFT JOIN Paises p ON p.IdPais = f.IdPais
 WHERE f.Activo = 1 AND (f.Paf LIKE '%' || IFNULL(@Consulta, '') || '%' OR p.Nombre LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY f.Paf;

-- @proc ruxGetTransportesCompra C
SELECT IdTransporte, Nombre FROM TransportesCompra
 WHERE Activo = 1 AND Nombre LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY Nombre;

-- @proc ruxGetBodegas 05
SELECT IdBodega, Nombre FROM Bodegas
 WHERE Activo = 1 AND (Nombre LIKE '%' || IFNULL(@Consulta, '') || '%' OR IdBodega LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY IdBodega;

-- @proc ruxGetArt C
SELECT a.IdArticulo, a.Descripcion AS Articulo, a.IdTipoArticulo, t.Tipo FROM Articulos a
  JOIN TiposArticulo t ON t.IdTipoArticulo = a.IdTipoArticulo
 WHERE a.Activo = 1 AND (a.Descripcion LIKE '%' || IFNULL(@Consulta, '') || '%' OR a.IdArticulo LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY a.Descripcion;

-- @proc ruxGetArticulos B
SELECT IdArticulo AS IDARTICULO, Descripcion AS DESCRIPCION FROM Articulos
 WHERE Activo = 1 AND (Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%' OR IdArticulo LIKE '%' || IFNULL(@CONSULTA, '') || '%')
 ORDER BY IdArticulo;

-- @proc ruxGetAFiscal 01
SELECT IdAFiscal, AlmacenFiscal FROM AFiscal WHERE Activo = 1 ORDER BY AlmacenFiscal;

-- @proc ruxGetGastosCompra B
SELECT IdGasto, Descripcion FROM GastosCompra
 WHERE Activo = 1 AND Descripcion LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY Descripcion;

-- @proc ruxGetGastosCompra 05
SELECT IdGasto, Descripcion FROM GastosCompra
 WHERE Activo = 1 AND Descripcion LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY Descripcion;

-- @proc ruxGetComprasGestorAduanal 01
SELECT IdGestorAduanal, GestorAduanal FROM GestoresAduanales
 WHERE Activo = 1 AND GestorAduanal LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY GestorAduanal;

-- @proc ruxGetDuas 05
SELECT d.IdDua, d.Dua AS DUA, t.TipoDua, d.Fecha, d.Vence FROM Duas d
  LEFT JOIN TiposDua t ON t.IdTipoDua = d.IdTipoDua
 WHERE d.Activo = 1 AND d.Dua LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY d.Fecha DESC, d.Dua;

-- @proc ruxGetAranceles 04
SELECT IdArancel, Partida, Descripcion FROM Aranceles
 WHERE Activo = 1 AND (Partida LIKE '%' || IFNULL(@Consulta, '') || '%' OR Descripcion LIKE '%' || IFNULL(@Consulta, '') || '%')
 ORDER BY Partida;

-- @proc ruxGetOrdenesCompra 44
SELECT IdTV, TipoVenta FROM TiposVentaOC ORDER BY IdTV;

-- @proc ruxGetDocumentosCompra B
SELECT IdDocumento AS IDDOCUMENTO, Descripcion AS DESCRIPCION FROM DocumentosCompra
 WHERE Activo = 1 AND Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%'
 ORDER BY Descripcion;

-- @proc ruxGetEmpaques A
SELECT IdEmpaque AS IDEMPAQUE, Descripcion AS DESCRIPCION FROM Empaques
 WHERE Activo = 1 AND Descripcion LIKE '%' || IFNULL(@CONSULTA, '') || '%'
 ORDER BY Descripcion;

-- ruxGetMedidas 'A' is the quotations family's (units with their factor).

-- @proc ruxGetContaCuentas 03
SELECT IdCuenta, Cuenta, CASE Tipo WHEN 'M' THEN 'MAYOR' WHEN 'D' THEN 'DETALLE' ELSE IFNULL(Tipo, '') END AS TipoCuenta
  FROM ContaCuentas
 WHERE IdCuenta LIKE IFNULL(@Cuenta, '') || '%' OR Cuenta LIKE '%' || IFNULL(@Cuenta, '') || '%'
 ORDER BY IdCuenta;

-- @proc ruxGetFESalvador 1
SELECT Codigo, Actividad FROM FEActividades
 WHERE Codigo LIKE '%' || IFNULL(@Consulta, '') || '%' OR Actividad LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY Codigo;

-- @proc ruxGetFESalvador 3
SELECT PostalCode, Region1Name, Locality FROM FECodigosPostales
 WHERE PostalCode LIKE '%' || IFNULL(@Consulta, '') || '%' OR Region1Name LIKE '%' || IFNULL(@Consulta, '') || '%'
    OR Locality LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY Region1Name, Locality;

-- @proc ruxGetClientes 06
SELECT FEIdTipoDocumento, FETipoDocumento FROM FETiposDocumento
 WHERE FETipoDocumento LIKE '%' || IFNULL(@Consulta, '') || '%'
 ORDER BY FETipoDocumento;

-- @proc ruxSetAranceles 03
INSERT OR IGNORE INTO ArancelesArticulos (IdArancel, IdArticulo, IdTipoArticulo, IdUsuario, Fecha)
SELECT @IdArancel, @IdArticulo, @IdTipoArticulo, @IdUsuario, GETDATE()
 WHERE EXISTS (SELECT 1 FROM Aranceles WHERE IdArancel = @IdArancel)
   AND EXISTS (SELECT 1 FROM Articulos WHERE IdArticulo = @IdArticulo);

-- @proc ruxSetProveedores 07
INSERT OR IGNORE INTO ProveedoresGastos (IdProveedor, IdGasto, IdUsuario, Fecha)
SELECT @IdProveedor, @IdGasto, @IdUsuario, GETDATE()
 WHERE EXISTS (SELECT 1 FROM Proveedores WHERE IDPROVEEDOR = @IdProveedor)
   AND EXISTS (SELECT 1 FROM GastosCompra WHERE IdGasto = @IdGasto);
