-- Quotation-request tasks between buyers: the task with the quoted terms and
-- its message thread, and the catalogs the request and the task detail read.
-- Estado holds the state letter: A "Asignada" (new), C "Cotizada" (terms
-- stored), G "Generar OC", R "Rechazada", H "Historial", F "Finalizada"
-- (only the server sets it). Only the task's creator decides on a quoted task.
-- Follow-up flags: a new task and every message mark the other party with
-- "S" and clear the author's own flag.

-- @schema
CREATE TABLE TareasCompras (
  IdTareaCompra INTEGER PRIMARY KEY, FechaCrea TEXT NOT NULL DEFAULT (GETDATE()),
  IdUsuarioCrea TEXT NOT NULL COLLATE NOCASE, IdUsuarioAsignada TEXT NOT NULL COLLATE NOCASE,
  IdUsuarioCopia TEXT COLLATE NOCASE DEFAULT '', TipoOrigen TEXT, IdOrigen TEXT,
  IdArticulo TEXT COLLATE NOCASE, IdTipoArticulo INTEGER, IdEmpaque INTEGER DEFAULT 0, IdMedida INTEGER DEFAULT 0,
  IdProveedor TEXT COLLATE NOCASE, CantidadEmpaque REAL DEFAULT 0, CantidadGranel REAL DEFAULT 0,
  IdAgencia TEXT COLLATE NOCASE, Estado TEXT NOT NULL DEFAULT 'A',
  SeguimientoAsigna TEXT DEFAULT 'N', SeguimientoCrea TEXT DEFAULT 'N',
  CantidadC REAL DEFAULT 0, IdEmpaqueC INTEGER DEFAULT 0, IdMedidaC INTEGER DEFAULT 0, Precio REAL DEFAULT 0,
  IdTc INTEGER DEFAULT 0, Destino TEXT DEFAULT '', IdTp INTEGER DEFAULT 0, IdMoneda TEXT DEFAULT '',
  MinimoDespacho REAL DEFAULT 0, CantidadContenedor REAL DEFAULT 0, IdPais TEXT DEFAULT '',
  IdTransporte TEXT DEFAULT '', DiasDespacho INTEGER DEFAULT 0, DiasTransito INTEGER DEFAULT 0
);
CREATE TABLE TareasComprasMensajes (
  IdMensaje INTEGER PRIMARY KEY AUTOINCREMENT, IdTareaCompra INTEGER NOT NULL,
  IdUsuario TEXT COLLATE NOCASE, Fecha TEXT NOT NULL DEFAULT (GETDATE()), Mensaje TEXT
);
CREATE INDEX TareasComprasMensajesTarea ON TareasComprasMensajes (IdTareaCompra);

-- @demo
INSERT INTO TareasCompras (IdTareaCompra, FechaCrea, IdUsuarioCrea, IdUsuarioAsignada, IdUsuarioCopia, TipoOrigen, IdOrigen,
  IdArticulo, IdTipoArticulo, IdEmpaque, IdMedida, IdProveedor, CantidadEmpaque, CantidadGranel, IdAgencia, Estado,
  SeguimientoAsigna, SeguimientoCrea, CantidadC, IdEmpaqueC, IdMedidaC, Precio, IdTc, Destino, IdTp, IdMoneda,
  MinimoDespacho, CantidadContenedor, IdPais, IdTransporte, DiasDespacho, DiasTransito) VALUES
  (1, datetime('now', '-20 days'), 'ana', 'luis', '', 'R', '12', '10001', 1, 2, 3, 'P0001', 400, 4536, '01', 'A',
   'S', 'N', 0, 0, 0, 0, 0, '', 0, '', 0, 0, '', '', 0, 0),
  (2, datetime('now', '-15 days'), 'ana', 'luis', 'marta', 'R', '12', '10004', 1, 1, 4, 'P0004', 0, 12000, '01', 'C',
   'N', 'S', 1000, 1, 4, 14.25, 4, 'PUERTO QUETZAL', 5, 'USD', 200, 1200, 'US', '1', 15, 21),
  (3, datetime('now', '-12 days'), 'luis', 'ana', '', 'R', '14', '10006', 1, 1, 10, 'P0005', 300, 2400, '01', 'C',
   'N', 'N', 300, 1, 10, 9.8, 6, 'PUERTO QUETZAL', 7, 'USD', 100, 1500, 'MX', '2', 10, 12),
  (4, datetime('now', '-30 days'), 'marta', 'ana', 'luis', 'R', '9', '10005', 1, 2, 2, 'P0002', 0, 5000, '01', 'G',
   'N', 'S', 500, 2, 2, 165, 10, 'BODEGA CENTRAL', 2, 'GTQ', 50, 0, 'GT', '', 3, 0),
  (5, datetime('now', '-40 days'), 'ana', 'marta', '', 'R', '9', '10002', 1, 2, 3, 'P0001', 200, 2000, '01', 'R',
   'N', 'N', 200, 2, 3, 190, 10, 'BODEGA CENTRAL', 1, 'GTQ', 0, 0, 'GT', '', 2, 0),
  (6, datetime('now', '-45 days'), 'luis', 'marta', '', 'R', '7', '20001', 1, 1, 4, 'P0005', 150, 1800, '01', 'H',
   'N', 'N', 150, 1, 4, 11.1, 6, 'PUERTO QUETZAL', 7, 'USD', 0, 0, 'MX', '', 8, 12),
  (7, datetime('now', '-60 days'), 'marta', 'luis', '', 'R', '5', '10003', 1, 3, 3, 'P0002', 100, 5000, '01', 'F',
   'N', 'N', 100, 3, 3, 215, 10, 'BODEGA CENTRAL', 2, 'GTQ', 0, 0, 'GT', '', 1, 0),
  (8, datetime('now', '-2 days'), 'luis', 'marta', 'ana', 'R', '14', '10007', 1, 1, 10, 'P0004', 80, 691.2, '02', 'A',
   'S', 'N', 0, 0, 0, 0, 0, '', 0, '', 0, 0, '', '', 0, 0);

INSERT INTO TareasComprasMensajes (IdTareaCompra, IdUsuario, Fecha, Mensaje) VALUES
  (1, 'ana', datetime('now', '-20 days'), 'Cotizar: ARROZ BLANCO EXTRA 1 LB' || char(13) || 'Tarea asignada a: LUIS FERNANDO CASTILLO' || char(13)),
  (2, 'ana', datetime('now', '-15 days'), 'Cotizar: ACEITE DE SOYA 1 LT' || char(13) || 'Tarea asignada a: LUIS FERNANDO CASTILLO' || char(13)),
  (2, 'luis', datetime('now', '-14 days'), 'Solicite precio CIF y FOB, espero respuesta manana'),
  (2, 'luis', datetime('now', '-13 days'), 'He actualizado la informacion requerida'),
  (3, 'luis', datetime('now', '-12 days'), 'Cotizar: PASTA SPAGHETTI 400 GR' || char(13)),
  (3, 'ana', datetime('now', '-11 days'), 'He actualizado la informacion requerida'),
  (4, 'marta', datetime('now', '-30 days'), 'Cotizar: AZUCAR REFINADA 2.5 KG' || char(13)),
  (4, 'ana', datetime('now', '-29 days'), 'He actualizado la informacion requerida'),
  (4, 'marta', datetime('now', '-28 days'), 'Cotizacion Autorizada Generar Orden de Compra'),
  (5, 'ana', datetime('now', '-40 days'), 'Cotizar: ARROZ BLANCO EXTRA 5 LB' || char(13)),
  (5, 'marta', datetime('now', '-39 days'), 'He actualizado la informacion requerida'),
  (5, 'ana', datetime('now', '-38 days'), 'Rechace la Cotizacion por el motivo: precio alto'),
  (6, 'luis', datetime('now', '-45 days'), 'Cotizar: JUGO DE NARANJA 1 LT' || char(13)),
  (6, 'luis', datetime('now', '-43 days'), 'Envie la orden a Historial'),
  (7, 'marta', datetime('now', '-60 days'), 'Cotizar: HARINA DE TRIGO SUAVE 50 LB' || char(13)),
  (8, 'luis', datetime('now', '-2 days'), 'Cotizar: LECHE EN POLVO ENTERA 360 GR' || char(13));

INSERT OR REPLACE INTO Correlativos (TIPO, CORRELATIVO) VALUES ('TACO', 8);

-- More suppliers offer soy oil, so that a request goes to several of them.
INSERT INTO Presentaciones (IdArticulo, Descripcion, Ean, IdProveedor, CodigoProveedor, DescripcionProveedor,
  IdEmpaque, IdMedida, Factor, Kilos, IdArancel, UltimoPrecio) VALUES
  ('10004', 'CAJA 12 X 1 LT', '7401001000103', 'P0005', 'DMS-SOY1L', 'ACEITE SOYA 1L C/12', 1, 4, 12, 11.50, 3, 14.10),
  ('10004', 'TAMBO 200 LT', '7401001000110', 'P0002', 'LP-SOY200', 'ACEITE SOYA TAMBO 200 LT', 4, 4, 200, 184.00, 3, 2210.00);

-- @proc ruxGetTareasCompras 01
SELECT t.IdTareaCompra, t.IdUsuarioCrea, t.IdUsuarioAsignada, t.FechaCrea, IFNULL(p.NOMBRE, t.IdProveedor) AS Proveedor,
       t.CantidadEmpaque, IFNULL(e.Descripcion, '') AS Empaque, IFNULL(m.Descripcion, '') AS Medida, t.CantidadGranel,
       CASE t.Estado WHEN 'A' THEN 'Asignada' WHEN 'C' THEN 'Cotizada' WHEN 'G' THEN 'Generar OC' WHEN 'R' THEN 'Rechazada'
            WHEN 'H' THEN 'Historial' WHEN 'F' THEN 'Finalizada' ELSE t.Estado END AS EstadoTarea
  FROM TareasCompras t LEFT JOIN Proveedores p ON p.IDPROVEEDOR = t.IdProveedor
  LEFT JOIN Empaques e ON e.IdEmpaque = t.IdEmpaque LEFT JOIN Medidas m ON m.IdMedida = t.IdMedida
 WHERE t.IdArticulo = @IdArticulo AND t.IdTipoArticulo = @IdTipoArticulo
 ORDER BY t.IdTareaCompra DESC;

-- @proc ruxGetTareasCompras 02
-- The tasks the user created, is assigned or copied, but the closed ones.
SELECT t.IdTareaCompra, t.FechaCrea, t.IdUsuarioCrea, t.IdUsuarioAsignada,
       IFNULL(a.Descripcion, t.IdArticulo) AS Articulo, IFNULL(p.NOMBRE, t.IdProveedor) AS Proveedor,
       t.CantidadEmpaque, IFNULL(e.Descripcion, '') AS Empaque, IFNULL(m.Descripcion, '') AS Medida, t.CantidadGranel,
       IFNULL(g.Nombre, t.IdAgencia) AS Agencia,
       CASE t.Estado WHEN 'A' THEN 'Asignada' WHEN 'C' THEN 'Cotizada' WHEN 'G' THEN 'Generar OC' WHEN 'R' THEN 'Rechazada'
            WHEN 'H' THEN 'Historial' WHEN 'F' THEN 'Finalizada' ELSE t.Estado END AS EstadoTarea,
       t.IdAgencia, t.IdProveedor, t.SeguimientoAsigna, t.SeguimientoCrea
  FROM TareasCompras t LEFT JOIN Articulos a ON a.IdArticulo = t.IdArticulo
  LEFT JOIN Proveedores p ON p.IDPROVEEDOR = t.IdProveedor LEFT JOIN Empaques e ON e.IdEmpaque = t.IdEmpaque
  LEFT JOIN Medidas m ON m.IdMedida = t.IdMedida LEFT JOIN Agencias g ON g.IdAgencia = t.IdAgencia
 WHERE (t.IdUsuarioCrea = @IdUsuario OR t.IdUsuarioAsignada = @IdUsuario OR t.IdUsuarioCopia = @IdUsuario)
   AND t.Estado NOT IN ('R', 'H', 'F')
 ORDER BY t.IdTareaCompra DESC;

-- @proc ruxGetTareasCompras 03
SELECT IdUsuario, Fecha, Mensaje FROM TareasComprasMensajes WHERE IdTareaCompra = @IdTareaCompra
 ORDER BY Fecha, IdMensaje;

-- @proc ruxGetTareasCompras 04
SELECT t.CantidadC, t.IdEmpaqueC AS IdEmpaque, IFNULL(e.Descripcion, '') AS Empaque, t.IdMedidaC,
       IFNULL(m.Descripcion, '') AS Medida, t.Precio, t.IdTc, IFNULL(tc.Iniciales, '') AS TC, t.Destino,
       t.IdTp, IFNULL(tp.Descripcion, '') AS TP, t.IdMoneda, IFNULL(mo.DESCRIPCION, '') AS Moneda,
       t.MinimoDespacho, t.CantidadContenedor, t.IdPais, IFNULL(pa.Nombre, '') AS PAIS,
       t.IdTransporte, IFNULL(tr.Nombre, '') AS Transporte, t.DiasDespacho, t.DiasTransito,
       CASE t.Estado WHEN 'A' THEN 'Asignada' WHEN 'C' THEN 'Cotizada' WHEN 'G' THEN 'Generar OC' WHEN 'R' THEN 'Rechazada'
            WHEN 'H' THEN 'Historial' WHEN 'F' THEN 'Finalizada' ELSE t.Estado END AS EstadoTarea
  FROM TareasCompras t LEFT JOIN Empaques e ON e.IdEmpaque = t.IdEmpaqueC LEFT JOIN Medidas m ON m.IdMedida = t.IdMedidaC
  LEFT JOIN TCCompra tc ON tc.IdTC = t.IdTc LEFT JOIN TPCompra tp ON tp.IdTP = t.IdTp
  LEFT JOIN Monedas mo ON mo.IDMONEDA = t.IdMoneda LEFT JOIN Paises pa ON pa.IdPais = t.IdPais
  LEFT JOIN TransportesCompra tr ON CAST(tr.IdTransporte AS TEXT) = t.IdTransporte
 WHERE t.IdTareaCompra = @IdTareaCompra;

-- @proc ruxSetTareasCompras 01
INSERT INTO TareasCompras (IdTareaCompra, IdUsuarioCrea, IdUsuarioAsignada, IdUsuarioCopia, TipoOrigen, IdOrigen,
  IdArticulo, IdTipoArticulo, IdEmpaque, IdMedida, IdProveedor, CantidadEmpaque, CantidadGranel, IdAgencia, Estado,
  SeguimientoAsigna, SeguimientoCrea)
SELECT @IdTareaCompra, @IdUsuario, @IdUsuarioAsignada, IFNULL(@IdUsuarioCopia, ''), @TipoOrigen, @IdOrigen,
       @IdArticulo, @IdTipoArticulo, IFNULL(@IdEmpaque, 0), IFNULL(@IdMedida, 0), @IdProveedor,
       IFNULL(@CantidadEmpaque, 0), IFNULL(@CantidadGranel, 0), @IdAgencia, 'A',
       CASE WHEN @IdUsuarioAsignada = @IdUsuario THEN 'N' ELSE 'S' END, 'N'
 WHERE NOT EXISTS (SELECT 1 FROM TareasCompras WHERE IdTareaCompra = @IdTareaCompra);
INSERT INTO TareasComprasMensajes (IdTareaCompra, IdUsuario, Mensaje)
SELECT @IdTareaCompra, @IdUsuario, @Cuerpo WHERE changes() > 0;

-- @proc ruxSetTareasCompras 02
INSERT INTO TareasComprasMensajes (IdTareaCompra, IdUsuario, Mensaje)
SELECT @IdTareaCompra, @IdUsuario, @Cuerpo WHERE EXISTS (SELECT 1 FROM TareasCompras WHERE IdTareaCompra = @IdTareaCompra);
UPDATE TareasCompras
   SET SeguimientoAsigna = CASE WHEN IdUsuarioAsignada = @IdUsuario THEN 'N' ELSE 'S' END,
       SeguimientoCrea = CASE WHEN IdUsuarioCrea = @IdUsuario THEN 'N' ELSE 'S' END
 WHERE IdTareaCompra = @IdTareaCompra;

-- @proc ruxSetTareasCompras 03
UPDATE TareasCompras
   SET CantidadC = IFNULL(@CantidadC, 0), IdEmpaqueC = IFNULL(@IdEmpaque, 0), IdMedidaC = IFNULL(@IdMedida, 0),
       Precio = IFNULL(@Precio, 0), IdTc = IFNULL(@IdTc, 0), Destino = IFNULL(@Destino, ''), IdTp = IFNULL(@IdTp, 0),
       IdMoneda = IFNULL(@IdMoneda, ''), MinimoDespacho = IFNULL(@MinimoDespacho, 0),
       CantidadContenedor = IFNULL(@CantidadContenedor, 0), IdPais = IFNULL(@IdPais, ''),
       DiasDespacho = IFNULL(@DiasDespacho, 0), DiasTransito = IFNULL(@DiasTransito, 0),
       IdTransporte = IFNULL(@IdTransporte, ''),
       Estado = CASE WHEN Estado IN ('A', 'C') THEN 'C' ELSE Estado END
 WHERE IdTareaCompra = @IdTareaCompra AND Estado IN ('A', 'C');

-- @proc ruxSetTareasCompras 04
-- A quoted task is decided by its creator only.
UPDATE TareasCompras SET Estado = @EstadoTarea
 WHERE IdTareaCompra = @IdTareaCompra AND Estado = 'C' AND IdUsuarioCrea = @IdUsuario
   AND @EstadoTarea IN ('G', 'R', 'H');
SELECT CASE WHEN changes() > 0 THEN ''
            WHEN NOT EXISTS (SELECT 1 FROM TareasCompras WHERE IdTareaCompra = @IdTareaCompra) THEN 'No se encontro la tarea'
            WHEN NOT EXISTS (SELECT 1 FROM TareasCompras WHERE IdTareaCompra = @IdTareaCompra AND IdUsuarioCrea = @IdUsuario)
              THEN 'Solo el usuario que creo la tarea puede autorizarla, rechazarla o enviarla a historial'
            WHEN IFNULL(@EstadoTarea, '') NOT IN ('G', 'R', 'H') THEN 'Estado no valido'
            ELSE 'La tarea no esta cotizada' END AS Error;

-- @proc ruxGetProveedores 02
-- The suppliers of the article's presentations.
SELECT DISTINCT p.IDPROVEEDOR AS IdProveedor, p.NOMBRE AS Nombre
  FROM Presentaciones r JOIN Proveedores p ON p.IDPROVEEDOR = r.IdProveedor
  JOIN Articulos a ON a.IdArticulo = r.IdArticulo
 WHERE r.IdArticulo = @IdArticulo AND (@IdTipoArticulo IS NULL OR a.IdTipoArticulo = @IdTipoArticulo) AND r.Activo = 1
 ORDER BY p.NOMBRE;

-- @proc ruxGetAgencias D
SELECT Nombre, IdAgencia FROM Agencias WHERE IFNULL(Activa, 1) = 1 ORDER BY Indice, IdAgencia;

-- @proc ruxGetPaises A
SELECT IdPais, Nombre FROM Paises WHERE Activo = 1 ORDER BY Nombre;
